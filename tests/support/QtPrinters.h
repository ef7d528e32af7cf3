#pragma once
// How a failing comparison shows Qt's texts: as quoted UTF-8 text, not as
// the bytes of each QChar. GoogleTest looks PrintTo up by the argument's
// namespace, and QString lives in the global one, so the printer does too;
// a QStringList, a QList or a std::vector of texts prints its items through
// it. The state of a migration's claim on a database prints by its name.
//
// tests/CMakeLists.txt puts this header ahead of every test source, also of
// those that include no other support header: a source that compared texts
// without it would build GoogleTest's printer of QString differently from
// one that had it, and the program would keep whichever came first.
#include "series/DatabaseInUse.h"

#include <QString>
#include <iosfwd>

void PrintTo(const QString &text, std::ostream *os);
void PrintTo(MigrationClaim::State state, std::ostream *os);
