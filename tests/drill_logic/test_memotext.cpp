// What the memo window shows above a memo, and the fields it uses.
#include "drill/logic/MemoText.h"
#include "series/Hantei.h"
#include "support/Utf8.h"

#include <QVariant>
#include <gtest/gtest.h>

// Marks are stored oldest first. The count text gives the number of marks, and the three marks
// shown run newest first, padded with a blank. For example, ◎△×◎◎ gives count 5 and ◎, ◎, ×.
TEST(MemoText, CountAndLastThreeMarksNewestFirst)
{
    struct Case {
        const char *name;
        QVariant field;
        QString count;
        std::array<QString, 3> marks;
    };
    const Case cases[] = {
        {"Null", QVariant(), u("第 0回目"), {u(" "), u(" "), u(" ")}},
        {"empty", QVariant(QString()), u("第 0回目"), {u(" "), u(" "), u(" ")}},
        {"one mark", QVariant(u("◎")), u("第 1回目"), {u("◎"), u(" "), u(" ")}},
        {"five marks, oldest first", QVariant(u("◎△×◎◎")), u("第 5回目"), {u("◎"), u("◎"), u("×")}},
        {"twelve marks", QVariant(u("××××××××△△△◎")), u("第 12回目"), {u("◎"), u("△"), u("△")}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Null and an empty string both reach the memo helpers as no history, so both give count 0
        // and three blanks.
        const QString history = hantei::historyText(c.field);
        EXPECT_EQ(memoCountText(history), c.count);
        EXPECT_EQ(memoLastMarks(history), c.marks);
    }
}

TEST(MemoText, FieldsByFormAndSlot)
{
    // The slot is zero-based: slot 0 names field 1, and slot 4 names field 5.
    EXPECT_EQ(memoField(false, 0), u("T1_Memo"));
    EXPECT_EQ(memoField(false, 2), u("T3_Memo"));
    EXPECT_EQ(memoField(true, 4), u("K5_Memo"));
    EXPECT_EQ(memoHistoryField(false, 2), u("T3_Hantei"));
    // Every answer row of a written question shares the question's history.
    EXPECT_EQ(memoHistoryField(true, 0), u("K_Hantei"));
    EXPECT_EQ(memoHistoryField(true, 3), u("K_Hantei"));
}
