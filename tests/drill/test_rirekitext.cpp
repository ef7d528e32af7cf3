// The text the history and memo list makes of a question's fields.
#include "drill/RirekiText.h"
#include "support/Utf8.h"

#include <QString>
#include <QVariant>
#include <gtest/gtest.h>

TEST(RirekiText, HistoryLineListsTheMarksNewestFirstEachFollowedByTheArrow)
{
    struct Case {
        QString history;
        QString line;
    };
    // A null or empty field gives an empty line. Otherwise the marks are reversed and each is
    // followed by kHistoryArrow: "◎△×" gives "× ← △ ← ◎ ← ".
    const Case cases[] = {
        {QString(), QString()},
        {u(""), QString()},
        {u("◎"), u("◎ ← ")},
        // Oldest first in the field: ◎, then △, then ×.
        {u("◎△×"), u("× ← △ ← ◎ ← ")},
        {u("××◎"), u("◎ ← × ← × ← ")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.history.toStdString());
        EXPECT_EQ(historyLine(c.history), c.line);
    }
    // The arrow is U+2190 between two ordinary blanks.
    EXPECT_EQ(kHistoryArrow, QString(QChar(0x20)) + QChar(0x2190) + QChar(0x20));
}

TEST(RirekiText, HistoryLineOfALongHistoryKeepsEveryMark)
{
    // 40 of ◎ with △ last makes 41 marks, the newest being △.
    const QString history = QString(u("◎")).repeated(40) + u("△");
    const QString line = historyLine(history);
    // Each mark adds four characters (mark, blank, arrow, blank), so 41 × 4 = 164 shows that no
    // mark is cut.
    EXPECT_EQ(line.size(), 41 * 4);
    EXPECT_TRUE(line.startsWith(u("△ ← ◎ ← ")));
    EXPECT_TRUE(line.endsWith(u("◎ ← ")));
}

TEST(RirekiText, CountTextIsTheNumberOfMarksWithItsLeadingBlank)
{
    struct Case {
        QString history;
        QString text;
    };
    // The count is the number of marks, with a blank before it and 回 after it; a null field counts
    // 0.
    const Case cases[] = {
        {QString(), u(" 0回")},
        {u("◎"), u(" 1回")},
        {u("×△◎"), u(" 3回")},
        {QString(u("△")).repeated(12), u(" 12回")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.history.toStdString());
        EXPECT_EQ(historyCountText(c.history), c.text);
    }
}

TEST(RirekiText, AnswerMarkShowsTheStoredKeyOnly)
{
    struct Case {
        const char *what;
        QVariant field;
        QString mark;
    };
    // Only -1 gives ○, whatever type carries it (integer, real or text). Null, empty text, 0, 1
    // and any other text all give ×.
    const Case cases[] = {
        {"-1", QVariant(qlonglong(-1)), u("○")},
        {"-1 as int", QVariant(-1), u("○")},
        {"-1 as real", QVariant(-1.0), u("○")},
        {"-1 as text", QVariant(u("-1")), u("○")},
        {"0", QVariant(qlonglong(0)), u("×")},
        {"1", QVariant(qlonglong(1)), u("×")},
        {"Null", QVariant(), u("×")},
        {"empty text", QVariant(QString()), u("×")},
        {"other text", QVariant(u("正")), u("×")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(answerMark(c.field), c.mark);
    }
}

TEST(RirekiText, ModelAnswerIsCutAtTheLastSeparator)
{
    struct Case {
        QString field;
        QString shown;
    };
    const Case cases[] = {
        {u("A●B●C"), u("A●B")},
        {u("模範解答"), u("模範解答")},
        {QString(), QString()},
        {u("●"), QString()},
        {u("解答●/*甲/*乙/*"), u("解答")},
        // A plain model answer ending in the separator loses only that.
        {u("解答●"), u("解答")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.field.toStdString());
        EXPECT_EQ(modelAnswerText(c.field), c.shown);
    }
}
