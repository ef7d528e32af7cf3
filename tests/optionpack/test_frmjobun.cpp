// The statute search: the list, the choice, the search table, the failure
// cases of the list and the databases, keys and the size rule.
#include "optionpack/OpGlobals.h"
#include "optionpack/Statutes.h"
#include "optionpack/frmJobun.h"
#include "platform/MsgBox.h"
#include "platform/SettingKeys.h"
#include "platform/Settings.h"
#include "support/Fixtures.h"
#include "support/Waits.h"

#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QStringEncoder>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTextEdit>
#include <gtest/gtest.h>

using namespace tesserinop;

namespace {

// A statute database as the build writes it (table main with its index).
void writeStatute(const QString &file, const std::vector<std::tuple<int, int, QString>> &rows)
{
    // Each row is (article x, branch y, text), with y 0 for the article itself. Rows go in under
    // one transaction, and the connection is closed so the file is complete before the form opens
    // it.
    auto db = Connection::create(file, fixtures::password());
    db->exec(QStringLiteral("CREATE TABLE main (x INTEGER, y INTEGER, honbun TEXT)"));
    db->exec(QStringLiteral("CREATE INDEX main_x_y ON main (x, y)"));
    Connection::Transaction t(*db);
    for (const auto &[x, y, text] : rows)
        db->execBound(QStringLiteral("INSERT INTO main VALUES (?, ?, ?)"), {x, y, text});
    t.commit();
    db->close();
}

// Each test gets a fresh program folder holding three statute files and a tesserinop.ini that
// lists them.
class JobunTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        fixtures::useFixturePassword();
        writeStatute(folder.file(QStringLiteral("民法.dat")), {{1, 0, QStringLiteral("第1条 基本原則")},
                                                               {5, 0, QStringLiteral("第5条 虚偽表示\r\n２　第三者")},
                                                               {5, 2, QStringLiteral("第5条の2 詐欺")},
                                                               {12, 0, QStringLiteral("第12条 不法行為")}});
        writeStatute(folder.file(QStringLiteral("憲法.dat")), {{1, 0, QStringLiteral("憲法第1条")}});
        writeStatute(folder.file(QStringLiteral("規程.dat")), {{1, 0, QStringLiteral("規程第1条")}});
        // The list mixes a quoted entry, a comma-separated pair and a second line, and all three
        // count as entries.
        writeList("\"民法\",憲法\r\n規程\r\n");
    }
    // Writing " 0" restores the stored choice to the first statute, in the same space-padded form
    // the form itself writes. This keeps one test's choice from carrying into the next.
    void TearDown() override
    {
        Forms::clear();
        resetOpGlobals();
        writeSetting(Key::JobunIndex, QStringLiteral(" 0"));
    }

    // The QFile closes and flushes when it leaves scope, before any form reads the list.
    void writeList(const QByteArray &bytes)
    {
        QFile f(folder.file(QStringLiteral("tesserinop.ini")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
    }
    frmJobun &open() { return Forms::show<frmJobun>(); }
    // Returns the result box as plain text, in which the stored CR LF line breaks read as "\n".
    QString search(frmJobun &f, const QString &article, const QString &branch)
    {
        f.Text2->setText(article);
        f.Text3->setText(branch);
        QTest::mouseClick(f.cmdSearch, Qt::LeftButton);
        return f.RichTextBox1->toPlainText();
    }
    // The click handler, which opens the chosen statute and stores the index, is called by hand
    // after the index is set.
    void choose(frmJobun &f, int index)
    {
        f.cmbHourei->setCurrentIndex(index);
        f.cmbHourei_Click();
    }

    fixtures::ProgramFolder folder;
};

// The displayed form of notFoundText(): the same words, with its CR LF line break read back as
// "\n".
const QString kNotFound = QStringLiteral(
    "該当する条文の検索に失敗しました｡\n"
    "試験上重要でない条文は収録されていない場合がありますので、この場合は市販の法律書をご参照ください。");

} // namespace

// Opening the form opens the first entry straight away. It sets the article box to "1" and leaves
// the branch box empty.
TEST_F(JobunTest, LoadListsTheStatutesAndOpensTheFirst)
{
    frmJobun &f = open();
    EXPECT_EQ(f.windowTitle(), QStringLiteral("条文検索"));
    ASSERT_EQ(f.cmbHourei->count(), 3);
    EXPECT_EQ(f.cmbHourei->itemText(0), QStringLiteral("民法"));
    EXPECT_EQ(f.cmbHourei->itemText(2), QStringLiteral("規程"));
    EXPECT_EQ(f.cmbHourei->currentIndex(), 0);
    EXPECT_TRUE(cnJobun && rsJobun);
    EXPECT_EQ(f.Text2->text(), QStringLiteral("1"));
    EXPECT_TRUE(f.Text3->text().isEmpty());
    EXPECT_EQ(f.cmbHourei->toolTip(), QStringLiteral("参照したい法令を選択してください"));
    EXPECT_EQ(f.Text2->toolTip(), QStringLiteral("条文番号を入力してください"));
    EXPECT_EQ(f.Text3->toolTip(), QStringLiteral("条文番号を入力してください"));
    EXPECT_EQ(f.cmdSearch->text(), QStringLiteral("検索"));
    EXPECT_EQ(f.cmdSearch->toolTip(), QStringLiteral("条文を検索して表示します"));
    EXPECT_EQ(f.Label1->text(), QStringLiteral("第"));
    EXPECT_EQ(f.Label2->text(), QStringLiteral("条の"));
}

// Rows run in order on one form. Branch "1" and an empty branch both show the article itself (y
// 0), and branch "1" also empties the branch box. A non-numeric branch such as "x" shows the
// article too but stays in its box. An empty, non-numeric or fractional article fails, as does the
// missing branch 9, and the article box is never rewritten.
TEST_F(JobunTest, SearchTable)
{
    frmJobun &f = open();
    struct Case {
        QString article, branch, shown, branchAfter;
    } cases[] = {
        {QStringLiteral("5"), QStringLiteral("2"), QStringLiteral("第5条の2 詐欺"), QStringLiteral("2")},
        {QStringLiteral("5"), QStringLiteral("1"), QStringLiteral("第5条 虚偽表示\n２　第三者"), QString()},
        {QStringLiteral("12"), QString(), QStringLiteral("第12条 不法行為"), QString()},
        {QStringLiteral("abc"), QString(), kNotFound, QString()},
        {QString(), QString(), kNotFound, QString()},
        {QStringLiteral("5.5"), QString(), kNotFound, QString()},
        {QStringLiteral("5"), QStringLiteral("9"), kNotFound, QStringLiteral("9")},
        {QStringLiteral("5"), QStringLiteral("x"), QStringLiteral("第5条 虚偽表示\n２　第三者"), QStringLiteral("x")},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(search(f, c.article, c.branch), c.shown) << c.article.toStdString() << "/" << c.branch.toStdString();
        EXPECT_EQ(f.Text3->text(), c.branchAfter) << c.article.toStdString();
        EXPECT_EQ(f.Text2->text(), c.article);
    }
}

// The exact text carries a CR LF break and the halfwidth full stop U+FF61.
TEST_F(JobunTest, FailureTextIsExact)
{
    EXPECT_EQ(
        statutes::notFoundText(),
        QStringLiteral(
            "該当する条文の検索に失敗しました\uFF61\r\n"
            "試験上重要でない条文は収録されていない場合がありますので、この場合は市販の法律書をご参照ください。"));
}

// Choosing resets the boxes, clears the result and stores the index as " 2". A reopened form comes
// back on that statute.
TEST_F(JobunTest, ChoosingAnotherStatuteResetsTheBoxesAndIsRemembered)
{
    frmJobun &f = open();
    search(f, QStringLiteral("5"), QStringLiteral("2"));
    choose(f, 2);
    EXPECT_EQ(f.Text2->text(), QStringLiteral("1"));
    EXPECT_TRUE(f.Text3->text().isEmpty());
    EXPECT_TRUE(f.RichTextBox1->toPlainText().isEmpty());
    EXPECT_EQ(readSetting(Key::JobunIndex), QStringLiteral(" 2"));
    EXPECT_EQ(search(f, QStringLiteral("1"), QString()), QStringLiteral("規程第1条"));
    f.close();
    EXPECT_FALSE(Forms::isLoaded<frmJobun>());
    frmJobun &again = open();
    EXPECT_EQ(again.cmbHourei->currentIndex(), 2);
    EXPECT_EQ(search(again, QStringLiteral("1"), QString()), QStringLiteral("規程第1条"));
}

// " 5" lies past the three entries, "-1" below them, and "x" is no number. Each falls back to the
// first statute, and the stored value is rewritten as " 0".
TEST_F(JobunTest, StoredIndexOutsideTheListChoosesTheFirst)
{
    for (const QString &stored : {QStringLiteral(" 5"), QStringLiteral("-1"), QStringLiteral("x")}) {
        writeSetting(Key::JobunIndex, stored);
        frmJobun &f = open();
        EXPECT_EQ(f.cmbHourei->currentIndex(), 0) << stored.toStdString();
        EXPECT_EQ(readSetting(Key::JobunIndex), QStringLiteral(" 0"));
        Forms::clear();
    }
}

TEST_F(JobunTest, MissingListFileOrEmptyListGiveAMessageAndAnEmptyList)
{
    // With a null array the list file is removed, while the other array writes only blank lines.
    // Either way one message names tesserinop.ini, the list is empty, no set is open and a search
    // still gives the not-found text.
    for (const QByteArray &list : {QByteArray(), QByteArray("\r\n\r\n")}) {
        if (list.isNull())
            QFile::remove(folder.file(QStringLiteral("tesserinop.ini")));
        else
            writeList(list);
        ScriptedMsgBox boxes{vbOK};
        frmJobun &f = open();
        ASSERT_EQ(boxes.count(), 1);
        EXPECT_TRUE(boxes.last().text.contains(QStringLiteral("tesserinop.ini")));
        EXPECT_EQ(f.cmbHourei->count(), 0);
        EXPECT_FALSE(rsJobun);
        EXPECT_EQ(search(f, QStringLiteral("5"), QString()), kNotFound);
        Forms::clear();
    }
}

TEST_F(JobunTest, MissingOrDamagedDatabaseGivesAMessageAndNoOpenStatute)
{
    // The second entry has no file, the third is a file of plain bytes and the fourth is a path
    // into the parent folder. Choosing each raises exactly one message and leaves neither
    // connection nor set open.
    writeList("民法\r\n無い法\r\n壊れた法\r\n../民法\r\n");
    QFile bad(folder.file(QStringLiteral("壊れた法.dat")));
    ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
    bad.write("this is not a database at all, just some bytes to fail the open");
    bad.close();
    frmJobun &f = open();
    for (int index : {1, 2, 3}) {
        ScriptedMsgBox boxes{vbOK};
        choose(f, index);
        ASSERT_EQ(boxes.count(), 1) << index;
        EXPECT_FALSE(rsJobun) << index;
        EXPECT_FALSE(cnJobun) << index;
        EXPECT_EQ(search(f, QStringLiteral("5"), QString()), kNotFound);
    }
}

TEST_F(JobunTest, EmptyEntryClosesTheOpenStatute)
{
    // A quoted empty string is still an entry, so the list has two. The test keeps its own pointer
    // to the first connection to see that choosing the empty entry closes it and empties the
    // index.
    writeList("民法,\"\"\r\n");
    frmJobun &f = open();
    ASSERT_EQ(f.cmbHourei->count(), 2);
    ConnectionPtr before = cnJobun;
    ASSERT_TRUE(before && before->isOpen());
    choose(f, 1);
    EXPECT_FALSE(before->isOpen());
    EXPECT_FALSE(rsJobun);
    EXPECT_EQ(ixJobun.size(), 0);
    EXPECT_EQ(search(f, QStringLiteral("5"), QString()), kNotFound);
}

// ixJobun holds four entries once the 民法 file opens, matching the four rows written for it.
// resetOpGlobals drops the connection, the set and the index together.
TEST_F(JobunTest, TheSharedStateResetForgetsTheOpenStatute)
{
    open();
    ASSERT_EQ(ixJobun.size(), 4);
    Forms::clear();
    resetOpGlobals();
    EXPECT_FALSE(cnJobun);
    EXPECT_FALSE(rsJobun);
    EXPECT_EQ(ixJobun.size(), 0);
}

// The list is written in Shift_JIS. hasError is checked so that a failed encoding cannot pass for
// a reading failure.
TEST_F(JobunTest, Cp932List)
{
    auto encoder = QStringEncoder("Shift_JIS");
    const QByteArray list = encoder(QStringLiteral("憲法\r\n民法\r\n"));
    ASSERT_FALSE(encoder.hasError());
    writeList(list);
    frmJobun &f = open();
    ASSERT_EQ(f.cmbHourei->count(), 2);
    EXPECT_EQ(f.cmbHourei->itemText(0), QStringLiteral("憲法"));
    EXPECT_EQ(search(f, QStringLiteral("1"), QString()), QStringLiteral("憲法第1条"));
}

// Both Return and Enter run the search. Afterwards the whole text of the box the key was pressed
// in is selected.
TEST_F(JobunTest, EnterSearchesAndSelectsTheBox)
{
    frmJobun &f = open();
    f.Text2->setText(QStringLiteral("12"));
    QTest::keyClick(f.Text2, Qt::Key_Return);
    EXPECT_EQ(f.RichTextBox1->toPlainText(), QStringLiteral("第12条 不法行為"));
    EXPECT_EQ(f.Text2->selectedText(), QStringLiteral("12"));
    f.Text2->setText(QStringLiteral("5"));
    f.Text3->setText(QStringLiteral("2"));
    QTest::keyClick(f.Text3, Qt::Key_Enter);
    EXPECT_EQ(f.RichTextBox1->toPlainText(), QStringLiteral("第5条の2 詐欺"));
    EXPECT_EQ(f.Text3->selectedText(), QStringLiteral("2"));
}

TEST_F(JobunTest, SizeRuleAndGeometry)
{
    frmJobun &f = open();
    f.setTwipsGeometry(900, 1200, 6000, 1500);
    // The size rule is applied after the request, so the test waits for it: 6000 by 1500 twips
    // comes back as 7500 by 2025.
    EXPECT_TRUE(QTest::qWaitFor([&] { return f.Width() == 7500 && f.Height() == 2025; }, fixtures::kPatienceMs));
    EXPECT_EQ(f.Width(), 7500);
    EXPECT_EQ(f.Height(), 2025);
    f.setTwipsGeometry(900, 1200, 9000, 6000);
    // The result box keeps a fixed inset. At 9000 by 6000 twips it sits at (120, 1200) and
    // measures 8640 by 4140, that is, width minus 360 and height minus 1860.
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            return f.Width() == 9000 && f.Height() == 6000 &&
                   twipsRect(f.RichTextBox1) == QRect(120, 1200, 9000 - 360, 6000 - 1860);
        },
        fixtures::kPatienceMs));
    const QRect text = twipsRect(f.RichTextBox1);
    EXPECT_EQ(text.x(), 120);
    EXPECT_EQ(text.y(), 1200);
    EXPECT_EQ(text.width(), f.Width() - 360);
    EXPECT_EQ(text.height(), f.Height() - 1860);
    // Closing saves the geometry, and the reopened form takes its left, width and height from it.
    f.close();
    EXPECT_EQ(readSetting(Key::JobunLeft), QStringLiteral("900"));
    frmJobun &again = open();
    EXPECT_EQ(again.Left(), 900);
    EXPECT_EQ(again.Width(), 9000);
    EXPECT_EQ(again.Height(), 6000);
}

TEST_F(JobunTest, FocusSelectsTheWholeBox)
{
    frmJobun &f = open();
    // The window must be active before a focus change reaches the boxes.
    f.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
    // Focus moves to the button and back by mouse so each box gets a fresh focus-in, which is
    // expected to select all of "34". The wait covers late event delivery.
    for (QLineEdit *box : {f.Text2, f.Text3}) {
        box->setText(QStringLiteral("34"));
        box->deselect();
        f.cmdSearch->setFocus(Qt::MouseFocusReason);
        box->setFocus(Qt::MouseFocusReason);
        EXPECT_TRUE(QTest::qWaitFor([&] { return box->selectedText() == QStringLiteral("34"); }, fixtures::kPatienceMs))
            << box->objectName().toStdString();
    }
}
