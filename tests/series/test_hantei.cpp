/*
 * Checks the hantei helpers: which three code points count as evaluation marks and in what index
 * order, how a history string grows by appending and is read back from its latest end, and how a
 * history is tallied into counts and an achievement percentage. Anything that is not one of the
 * three marks is ignored by the tally.
 */
#include "series/Hantei.h"

#include <gtest/gtest.h>

using namespace hantei;

TEST(Hantei, MarksAreTheStoredCodePoints)
{
    EXPECT_EQ(markForIndex(0), QChar(0x25CE));
    EXPECT_EQ(markForIndex(1), QChar(0x25B3));
    EXPECT_EQ(markForIndex(2), QChar(0x00D7));
    EXPECT_TRUE(markForIndex(3).isNull());
    EXPECT_TRUE(markForIndex(-1).isNull());
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(isMark(markForIndex(i)));
    EXPECT_FALSE(isMark(QChar(0x25CB))); // the answer-key ○ is no evaluation
    EXPECT_FALSE(isMark(QChar()));
}

TEST(Hantei, AppendLatestAndKthLatest)
{
    // An empty QVariant counts as an empty history, so appending to it gives a one-mark string.
    EXPECT_EQ(appended(QVariant(), kUnderstood), QStringLiteral("◎"));
    const QString h = appended(QStringLiteral("△×"), kUnderstood);
    EXPECT_EQ(h, QStringLiteral("△×◎"));
    EXPECT_EQ(count(h), 3);
    EXPECT_EQ(latest(h), kUnderstood);
    // kthLatest counts from the end: in "△×◎" the 1st latest is ◎, the 2nd ×, the 3rd △, and
    // asking for a 4th gives a null QChar.
    EXPECT_EQ(kthLatest(h, 2), kNotYet);
    EXPECT_EQ(kthLatest(h, 3), kReview);
    EXPECT_TRUE(kthLatest(h, 4).isNull());
    EXPECT_TRUE(latest(historyText(QVariant())).isNull());
}

TEST(Hantei, TallyAndAchievement)
{
    struct Case {
        QString history;
        int understood, review, notYet, achievement;
    };
    // Worked numbers: "◎△×◎" tallies 2, 1, 1 with achievement 62; an empty history gives 0
    // throughout; in "◎x○◎" the x and the answer-key ○ are skipped, so only the two ◎ count and
    // achievement is 100.
    const Case cases[] = {
        {QStringLiteral("◎△×◎"), 2, 1, 1, 62},  {QString(4, kUnderstood) + QString(21, kReview), 4, 21, 0, 58},
        {QStringLiteral("××"), 0, 0, 2, 0},     {QString(), 0, 0, 0, 0},
        {QStringLiteral("◎x○◎"), 2, 0, 0, 100},
    };
    for (const Case &c : cases) {
        const Tally t = tally(c.history);
        EXPECT_EQ(t.understood, c.understood) << c.history.toStdString();
        EXPECT_EQ(t.review, c.review) << c.history.toStdString();
        EXPECT_EQ(t.notYet, c.notYet) << c.history.toStdString();
        EXPECT_EQ(achievement(t), c.achievement) << c.history.toStdString();
    }
}
