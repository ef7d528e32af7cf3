#pragma once
// Recording one self-evaluation, the same for both question windows.
#include <QChar>
#include <QStringList>

class Recordset;

// Appends the mark (◎ △ ×) to every history field of the current row of the
// set, all in one transaction of the set's connection; the snapshot takes the
// new values only after the commit, so the skip test sees them at once.
// Throws DbError (nothing written, snapshot unchanged) when the write fails,
// when no row is current or when the mark is not one of the three.
void recordEvaluation(Recordset &set, const QStringList &fields, QChar mark);
