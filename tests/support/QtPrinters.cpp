#include "support/QtPrinters.h"

#include <ostream>
#include <string>

namespace {

// Quote marks, backslashes and control characters are escaped as GoogleTest
// escapes those of a std::string: two texts that differ by a CR or a tab
// must show where. The bytes of other characters go out as they are, so
// Japanese text stays readable.
void putEscaped(std::ostream &os, char c)
{
    const auto byte = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\')
        os << '\\' << c;
    else if (c == '\n')
        os << "\\n";
    else if (c == '\r')
        os << "\\r";
    else if (c == '\t')
        os << "\\t";
    else if (byte < 0x20 || byte == 0x7f)
        os << "\\x"
           << "0123456789ABCDEF"[byte >> 4] << "0123456789ABCDEF"[byte & 0xf];
    else
        os << c;
}

} // namespace

void PrintTo(const QString &text, std::ostream *os)
{
    *os << '"';
    for (const char c : text.toStdString())
        putEscaped(*os, c);
    *os << '"';
}

void PrintTo(MigrationClaim::State state, std::ostream *os)
{
    switch (state) {
    case MigrationClaim::State::Taken:
        *os << "Taken";
        return;
    case MigrationClaim::State::InUse:
        *os << "InUse";
        return;
    case MigrationClaim::State::Migrating:
        *os << "Migrating";
        return;
    case MigrationClaim::State::NoFile:
        *os << "NoFile";
        return;
    }
    *os << "MigrationClaim::State(" << int(state) << ')';
}
