#pragma once
// Recording one self-evaluation, the same for both question windows.
#include <QChar>
#include <QStringList>

class Recordset;

// Appends the mark (◎ △ ×) to every history field of the current row of the
// set as the database holds it now, not as the snapshot read it: another
// program on the same database may have rated the question since, and its
// marks stay. The row (by ID) is read and written in one write transaction
// of the set's connection, taken before the read; an evaluation of another
// connection in the same instant waits for it (or it for that one) and both
// marks land. After the commit the snapshot holds what is stored, so the
// skip test and the memo window see it at once.
// Throws DbError (nothing written, snapshot unchanged) when the write fails,
// when no row is current, when the row is no longer stored or when the mark
// is not one of the three.
void recordEvaluation(Recordset &set, const QStringList &fields, QChar mark);
