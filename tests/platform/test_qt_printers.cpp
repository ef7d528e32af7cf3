// The test programs' printers of Qt's texts and of a migration claim's
// state (tests/support/QtPrinters.h): a failing comparison must say which
// values, or nobody can read why it failed.
#include "series/DatabaseInUse.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>
#include <vector>

namespace {

// Texts print as UTF-8 in double quotes. Quotes and backslashes get a backslash, CR, LF and tab
// print as \r, \n and \t, and other control characters print as \x with two upper-case hex digits,
// so U+007F prints as \x7F. Lists print as { a, b }.
TEST(QtPrinters, TextsPrintAsQuotedUtf8WithTheirLineEndsShown)
{
    const struct {
        const char *name;
        std::string printed;
        const char *expected;
    } cases[] = {
        {"Japanese text", ::testing::PrintToString(QStringLiteral("読めません")), "\"読めません\""},
        {"an empty text", ::testing::PrintToString(QString()), "\"\""},
        {"quotes, CR LF and a tab", ::testing::PrintToString(QStringLiteral("「\"a\\b\"」\r\n\t")),
         "\"「\\\"a\\\\b\\\"」\\r\\n\\t\""},
        {"other control characters", ::testing::PrintToString(QStringLiteral("a\x01\x7f")), "\"a\\x01\\x7F\""},
        {"a QStringList", ::testing::PrintToString(QStringList{QStringLiteral("◎"), QStringLiteral("△ ×")}),
         "{ \"◎\", \"△ ×\" }"},
        {"a QList of texts", ::testing::PrintToString(QList<QString>{QStringLiteral("民法")}), "{ \"民法\" }"},
        {"a vector of texts", ::testing::PrintToString(std::vector<QString>{QStringLiteral("憲法"), QString()}),
         "{ \"憲法\", \"\" }"},
    };
    // The name is streamed so a failure says which case broke.
    for (const auto &c : cases)
        EXPECT_EQ(c.printed, c.expected) << c.name;
}

// EXPECT_NONFATAL_FAILURE checks that the inner comparison fails and that its message holds the
// given text. It passes only if the second value is printed after "Which is:".
TEST(QtPrinters, AFailingComparisonOfTextsNamesBothTexts)
{
    EXPECT_NONFATAL_FAILURE(EXPECT_EQ(QStringLiteral("読めません"), QStringLiteral("書き込めません")),
                            "Which is: \"書き込めません\"");
    EXPECT_NONFATAL_FAILURE(EXPECT_EQ(QStringList{QStringLiteral("qiv.db")}, QStringList{QStringLiteral("qivbak")}),
                            "Which is: { \"qivbak\" }");
}

TEST(QtPrinters, AClaimsStatePrintsByItsName)
{
    // A state prints as its enumerator's name, not as a number.
    EXPECT_NONFATAL_FAILURE(EXPECT_EQ(MigrationClaim::State::Taken, MigrationClaim::State::InUse), "Which is: InUse");
    EXPECT_EQ(::testing::PrintToString(MigrationClaim::State::Taken), "Taken");
    EXPECT_EQ(::testing::PrintToString(MigrationClaim::State::Migrating), "Migrating");
    EXPECT_EQ(::testing::PrintToString(MigrationClaim::State::NoFile), "NoFile");
}

} // namespace
