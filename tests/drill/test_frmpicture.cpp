// The figure window: the figure of the typed number from the program's pack
// folder (the name found whatever its letter case), Enter pressing 表示, a
// missing or unreadable file changing nothing but the emptied box, the
// picture stretched to the frame, and its geometry kept.
#include "SideWindowTest.h"

#include "drill/frmPicture.h"
#include "platform/Forms.h"
#include "platform/SettingKeys.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QMdiSubWindow>
#include <QPainter>
#include <QTest>
#include <gtest/gtest.h>

using namespace sidewindows;

namespace {

class PictureTest : public fixtures::AppTest {
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        // A small table drawn for the test, saved under an upper-case name.
        QImage figure(120, 80, QImage::Format_RGB32);
        figure.fill(Qt::white);
        QPainter p(&figure);
        p.setPen(Qt::black);
        for (int x = 0; x <= 120; x += 40)
            p.drawLine(x, 0, x, 79);
        for (int y = 0; y <= 80; y += 20)
            p.drawLine(0, y, 119, y);
        p.fillRect(41, 21, 39, 19, QColor(255, 200, 0));
        p.end();
        ASSERT_TRUE(figure.save(folder.file(QStringLiteral("pack/12.BMP")), "BMP"));
        QFile broken(folder.file(QStringLiteral("pack/13.bmp")));
        ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
        broken.write("not a picture");
    }

    static void typeAndEnter(frmPicture &w, const QString &text)
    {
        w.txtInput->setFocus();
        QTest::keyClicks(w.txtInput, text);
        QTest::keyClick(w.txtInput, Qt::Key_Return);
    }

    // Equal cache keys mean the label still holds the same pixmap, while any reload, even of the
    // same file, shows up as a new key.
    static qint64 shown(const frmPicture &w) { return w.Image1->pixmap().cacheKey(); }

    fixtures::ProgramFolder folder;
};

} // namespace

TEST_F(PictureTest, TypedNumberAndEnterShowTheFigureStretchedAndEmptyTheBox)
{
    frmPicture &w = form<frmPicture>();
    EXPECT_TRUE(w.isMdiChild());
    EXPECT_EQ(w.windowTitle(), u("図表"));
    EXPECT_TRUE(w.Image1->pixmap().isNull()) << "each load starts empty";

    typeAndEnter(w, QStringLiteral("12"));
    EXPECT_EQ(w.txtInput->text(), QString());
    ASSERT_FALSE(w.Image1->pixmap().isNull());
    EXPECT_EQ(w.Image1->pixmap().size(), QSize(120, 80));
    EXPECT_TRUE(w.Image1->hasScaledContents());
    EXPECT_EQ(twipsRect(w.Image1).size(), twipsRect(w.Frame1).size());
    keepShot(w.subWindow(), QStringLiteral("frmPicture.png"));

    // Nothing anew: the figure stays, the box is emptied.
    const qint64 figure = shown(w);
    // None of these inputs changes the figure, and each one empties the box: 99 has no file, 13
    // cannot be read, the empty text names nothing, and the two relative paths, one per separator
    // style, do not reach pack/12.
    for (const QString &typed : {QStringLiteral("99"), QStringLiteral("13"), QString(), QStringLiteral("../pack/12"),
                                 QStringLiteral("..\\pack\\12")}) {
        SCOPED_TRACE(typed.toStdString());
        typeAndEnter(w, typed);
        EXPECT_EQ(shown(w), figure);
        EXPECT_EQ(w.txtInput->text(), QString());
    }
    // 表示 by the mouse does the same as Enter.
    w.txtInput->setText(QStringLiteral("12"));
    // Clicking 表示 reads figure 12 again, which gives a new pixmap and a different key.
    QTest::mouseClick(w.cmdGo, Qt::LeftButton);
    EXPECT_NE(shown(w), figure) << "read again";
    EXPECT_EQ(w.txtInput->text(), QString());
}

TEST_F(PictureTest, ControlsGeometryAndTheResizeRule)
{
    frmPicture &w = form<frmPicture>();
    struct Place {
        QWidget *c;
        QRect twips;
    };
    const Place places[] = {
        {w.txtInput, {120, 240, 3015, 375}}, {w.cmdGo, {3480, 240, 975, 375}},   {w.Label1, {120, 720, 3060, 180}},
        {w.Frame1, {120, 960, 6140, 4340}},  {w.Image1, {120, 120, 6140, 4340}},
    };
    for (const Place &p : places)
        EXPECT_EQ(pixels(twipsRect(p.c)), pixels(p.twips)) << p.c->objectName().toStdString();
    EXPECT_EQ(pixels(w.twipsGeometry()), pixels(QRect(1000, 1000, 6500, 6500)));
    EXPECT_EQ(w.cmdGo->text(), u("表示"));
    EXPECT_EQ(w.Label1->text(), u("指示された図表番号を入力してください。"));

    struct Step {
        int width, height;
        QSize frame;
    };
    // At 9000×7005 the frame is 8640×4845, which is 360 narrower and 2160 shorter than the window.
    // At 450×2250 both dimensions are under their limits and the last size stays. At 465×2265 the
    // frame is 105×105. Image1 follows the frame at every step.
    const Step steps[] = {
        {9000, 7005, {8640, 4845}},
        {450, 2250, {8640, 4845}}, // both under their limits: the frame keeps its size
        {465, 2265, {105, 105}},
    };
    for (const Step &s : steps) {
        SCOPED_TRACE(QStringLiteral("%1 x %2").arg(s.width).arg(s.height).toStdString());
        w.setTwipsGeometry(w.Left(), w.Top(), s.width, s.height);
        ASSERT_EQ(w.twipsGeometry().size(), QSize(s.width, s.height));
        EXPECT_EQ(pixels(twipsRect(w.Frame1).size()), pixels(s.frame));
        EXPECT_EQ(pixels(twipsRect(w.Image1).size()), pixels(s.frame));
    }

    w.setTwipsGeometry(1200, 900, 8010, 7005);
    w.close();
    // Posted deferred deletions are run, so the closed form is gone before the settings are read.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(readSetting(Key::PictureLeft), u("1200"));
    EXPECT_EQ(readSetting(Key::PictureTop), u("900"));
    EXPECT_EQ(readSetting(Key::PictureWidth), u("8010"));
    EXPECT_EQ(readSetting(Key::PictureHeight), u("7005"));
    frmPicture &again = form<frmPicture>();
    EXPECT_EQ(again.twipsGeometry(), QRect(1200, 900, 8010, 7005));
    // The reopened frame follows the rule: 8010 − 360 = 7650 and 7005 − 2160 = 4845.
    EXPECT_EQ(twipsRect(again.Frame1).size(), QSize(7650, 4845));

    // Closing while minimized leaves the stored left at 1200.
    again.subWindow()->showMinimized();
    again.close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(readSetting(Key::PictureLeft), u("1200"));
}
