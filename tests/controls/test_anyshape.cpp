// AnyShape: the picture and its holes, the pressed shift, frames, captions,
// the mouse sequences and the Click they make, enter and exit, the size
// limits, the tip and LaunchApp.
//
// Mouse input goes through the window (QTest on the QWindow), so Qt does the
// hit-testing against the control's shape for real.
#include <gtest/gtest.h>
#include "support/Fixtures.h"
#include "support/Waits.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDialog>
#include <QHelpEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPointer>
#include <QCursor>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QUrl>

#include <functional>

#include "controls/AnyShape.h"

namespace {

// The backdrop's fill: seen() returning it at a control point means that pixel is a hole.
const QColor kParentColour(0, 128, 0);
const QColor kRed(255, 0, 0);
const QColor kMagenta(255, 0, 255);

// The window the control lies on; it counts the presses that reach it.
class Backdrop : public QWidget {
public:
    // Presses that fall through a hole, or beside the control, end up here.
    int presses = 0;

protected:
    void mousePressEvent(QMouseEvent *event) override
    {
        ++presses;
        event->accept();
    }
};

// A 12 x 8 red picture with one white pixel at (3, 3) and one magenta pixel
// at (4, 3).
QPixmap testPicture()
{
    QImage img(12, 8, QImage::Format_RGB32);
    img.fill(kRed);
    // At ImageX 5 and ImageY 1, this pixel lands at control point (8, 4).
    img.setPixel(3, 3, qRgb(255, 255, 255));
    // Magenta equals the default mask colour, so at control point (9, 4) this pixel is a hole
    // inside the picture.
    img.setPixel(4, 3, qRgb(255, 0, 255));
    return QPixmap::fromImage(img);
}

struct ShapeWindow {
    Backdrop top;
    AnyShape *shape = nullptr;
    // The control's top-left in window coordinates; at() adds it to control points.
    const QPoint origin{40, 30};

    explicit ShapeWindow(bool withPicture = true)
    {
        QPalette pal = top.palette();
        pal.setColor(QPalette::Window, kParentColour);
        top.setPalette(pal);
        top.setAutoFillBackground(true);
        top.resize(200, 120);
        shape = new AnyShape(&top);
        shape->setGeometry(QRect(origin, QSize(30, 20)));
        // The default caption is "Caption"; clearing it leaves only picture pixels on the face.
        shape->setCaption(QString());
        if (withPicture)
            shape->setPicture(testPicture());
        top.show();
        // Grabs and synthetic mouse events need a window that is mapped.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&top));
    }
    // Parks the pointer off the control before the window goes.
    ~ShapeWindow() { QTest::mouseMove(win(), away()); }

    QWindow *win() { return top.windowHandle(); }
    // A point of the control, in window coordinates.
    QPoint at(int x, int y) const { return origin + QPoint(x, y); }
    // Control point (10, 5) is picture pixel (5, 4) once the offset of 5, 1 is taken off.
    QPoint onPicture() const { return at(10, 5); } // red
    // x = 2 lies left of the picture's first column, 5.
    QPoint inHole() const { return at(2, 15); }    // mask colour around the picture
    // Inside the 200 x 120 window but outside the control's span, 40..69 by 30..49.
    QPoint away() const { return QPoint(150, 100); }
    void move(QPoint p) { QTest::mouseMove(win(), p); }
    void press(QPoint p, Qt::MouseButton b = Qt::LeftButton) { QTest::mousePress(win(), b, {}, p); }
    void release(QPoint p, Qt::MouseButton b = Qt::LeftButton) { QTest::mouseRelease(win(), b, {}, p); }
    void doubleClick(QPoint p, Qt::MouseButton b = Qt::LeftButton) { QTest::mouseDClick(win(), b, {}, p); }
    // Renders the whole window, so holes show the backdrop colour.
    QColor seen(QPoint windowPoint) { return QColor(top.grab().toImage().pixel(windowPoint)); }
};

QColor faceAt(const AnyShape *s, int x, int y) { return QColor(s->faceImage().pixel(x, y)); }

// Returns the bounding box of every pixel of that colour, alpha ignored; an empty QRect when there
// is none.
QRect boundsOf(const QImage &image, const QColor &colour)
{
    QRect r;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if ((image.pixel(x, y) & 0xFFFFFF) == (colour.rgb() & 0xFFFFFF))
                r |= QRect(x, y, 1, 1);
    return r;
}

class PaintCounter : public QObject {
public:
    int paints = 0;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints;
        // Returning false lets the paint still reach the control.
        return false;
    }
};

} // namespace

// ---------------------------------------------------------------------------
// Picture and shape

TEST(AnyShapePicture, PlacedAtImageXAndImageY)
{
    ShapeWindow w;
    AnyShape *s = w.shape;
    // Defaults: ImageX 5, ImageY 1, MaskColor magenta.
    EXPECT_EQ(faceAt(s, 5, 1), kRed);
    // The last picture pixel: 5 + 12 - 1 = 16 and 1 + 8 - 1 = 8.
    EXPECT_EQ(faceAt(s, 16, 8), kRed);
    EXPECT_EQ(faceAt(s, 4, 1), kMagenta);
    EXPECT_EQ(faceAt(s, 5, 0), kMagenta);
    // One past the picture on each axis.
    EXPECT_EQ(faceAt(s, 17, 8), kMagenta);
    EXPECT_EQ(faceAt(s, 5, 9), kMagenta);

    // On screen the mask colour is a hole showing the window beneath.
    EXPECT_EQ(w.seen(w.at(5, 1)), kRed);
    EXPECT_EQ(w.seen(w.at(4, 1)), kParentColour);
    // The white pixel at picture (3, 3), moved by the offset 5, 1.
    EXPECT_EQ(w.seen(w.at(8, 4)), QColor(255, 255, 255));
    EXPECT_EQ(w.seen(w.at(9, 4)), kParentColour); // magenta inside the picture
    // hitTest takes control coordinates, not window ones.
    EXPECT_TRUE(s->hitTest(QPoint(5, 1)));
    EXPECT_FALSE(s->hitTest(QPoint(4, 1)));

    s->setImageX(0);
    s->setImageY(0);
    EXPECT_EQ(faceAt(s, 0, 0), kRed);
    // Column 12 is the first one past the 12-pixel-wide picture.
    EXPECT_EQ(faceAt(s, 12, 0), kMagenta);
    EXPECT_EQ(w.seen(w.at(0, 0)), kRed);
    EXPECT_EQ(w.seen(w.at(12, 0)), kParentColour);

    // A picture larger than the control is cut at the control's size.
    QImage big(100, 100, QImage::Format_RGB32);
    big.fill(kRed);
    s->setPicture(QPixmap::fromImage(big));
    // The face never grows past the control's 30 x 20.
    EXPECT_EQ(s->faceImage().size(), QSize(30, 20));
    EXPECT_EQ(w.seen(w.at(29, 19)), kRed);
}

TEST(AnyShapePicture, WhiteMaskCutsWhitePixelsButTheKeyColourStillHides)
{
    ShapeWindow w;
    AnyShape *s = w.shape;
    s->setMaskColor(0xFFFFFF);
    // The background is now white and cut out, so is the white pixel.
    EXPECT_EQ(faceAt(s, 0, 0), QColor(255, 255, 255));
    EXPECT_FALSE(s->hitTest(QPoint(0, 0)));
    // The white pixel at (8, 4) has left the shape along with the background.
    EXPECT_FALSE(s->hitTest(QPoint(8, 4)));
    EXPECT_EQ(w.seen(w.at(8, 4)), kParentColour);
    EXPECT_EQ(w.seen(w.at(0, 0)), kParentColour);
    // The magenta pixel belongs to the shape but is never drawn.
    EXPECT_TRUE(s->hitTest(QPoint(9, 4)));
    EXPECT_EQ(w.seen(w.at(9, 4)), kParentColour);
    EXPECT_EQ(w.seen(w.at(10, 4)), kRed);
}

TEST(AnyShapePicture, HolesPassClicksToTheWindowBelow)
{
    ShapeWindow w;
    QSignalSpy clicks(w.shape, &AnyShape::Click);
    QSignalSpy downs(w.shape, &AnyShape::MouseDown);

    // Three kinds of hole: beside the picture, just left of its first column, and the magenta
    // pixel inside it.
    for (QPoint hole : {w.inHole(), w.at(4, 1), w.at(9, 4)}) {
        const int before = w.top.presses;
        w.move(hole);
        w.press(hole);
        w.release(hole);
        EXPECT_EQ(w.top.presses, before + 1) << hole.x() << "," << hole.y();
    }
    EXPECT_EQ(clicks.count(), 0);
    EXPECT_EQ(downs.count(), 0);

    w.move(w.onPicture());
    w.press(w.onPicture());
    w.release(w.onPicture());
    EXPECT_EQ(clicks.count(), 1);
    // The press on the picture went to the control, so the backdrop still counts 3.
    EXPECT_EQ(w.top.presses, 3);

    // Without any picture there is nothing to click at all.
    w.shape->setPicture(QPixmap());
    // With no picture the whole control is a hole, so this press is the backdrop's fourth.
    w.press(w.onPicture());
    w.release(w.onPicture());
    EXPECT_EQ(clicks.count(), 1);
    EXPECT_EQ(w.top.presses, 4);
}

TEST(AnyShapePicture, PressShiftsThePictureByOnePixel)
{
    ShapeWindow w;
    AnyShape *s = w.shape;
    w.move(w.onPicture());
    w.press(w.onPicture());
    EXPECT_EQ(s->state(), AnyShape::StatePressed);
    // While pressed, the picture's origin moves from (5, 1) to (6, 2), and its last pixel from
    // (16, 8) to (17, 9).
    EXPECT_EQ(faceAt(s, 5, 1), kMagenta);
    EXPECT_EQ(faceAt(s, 6, 2), kRed);
    EXPECT_EQ(faceAt(s, 17, 9), kRed);
    EXPECT_EQ(w.seen(w.at(5, 1)), kParentColour);
    EXPECT_EQ(w.seen(w.at(17, 9)), kRed);
    EXPECT_EQ(w.seen(w.at(9, 5)), QColor(255, 255, 255)); // the white pixel moved here
    // The hit shape follows the shifted picture.
    EXPECT_TRUE(s->hitTest(QPoint(17, 9)));

    w.release(w.onPicture());
    EXPECT_EQ(s->state(), AnyShape::StateNormal);
    EXPECT_EQ(faceAt(s, 5, 1), kRed);
    // After release, (17, 9) is a hole again.
    EXPECT_EQ(w.seen(w.at(17, 9)), kParentColour);
}

TEST(AnyShapePicture, FramesWhileOverAndPressed)
{
    ShapeWindow w(false);
    AnyShape *s = w.shape; // 30 x 20, no picture: only the frame shows
    const QColor white(255, 255, 255), grey(130, 130, 130);
    s->setDisplayFrame(true);
    s->setCaption(QString());
    s->setPicture(testPicture()); // something to enter through
    w.move(w.onPicture());
    ASSERT_EQ(s->state(), AnyShape::StateOver);

    // Frame pixels swap colours between over and pressed: those white while over turn grey when
    // pressed, and the others the reverse.
    struct Px {
        int x, y;
        bool first; // colour A (white while over) or B
    } raised[] = {
        {1, 1, true},   {1, 10, true},   {10, 1, true},   {27, 1, true},  {29, 1, true},  {1, 19, true},
        {28, 1, false}, {28, 10, false}, {10, 18, false}, {1, 18, false}, {0, 18, false}, {28, 0, false},
    };
    for (const Px &p : raised)
        EXPECT_EQ(faceAt(s, p.x, p.y), p.first ? white : grey) << "over " << p.x << "," << p.y;

    w.press(w.onPicture());
    for (const Px &p : raised)
        EXPECT_EQ(faceAt(s, p.x, p.y), p.first ? grey : white) << "pressed " << p.x << "," << p.y;
    w.release(w.onPicture());

    // At rest there is no frame; without DisplayFrame there is none either.
    EXPECT_EQ(faceAt(s, 1, 1), kMagenta);
    s->setDisplayFrame(false);
    // Leaving and coming back repaints the face with DisplayFrame off.
    w.move(w.away());
    w.move(w.onPicture());
    ASSERT_EQ(s->state(), AnyShape::StateOver);
    EXPECT_EQ(faceAt(s, 1, 1), kMagenta);
}

TEST(AnyShapePicture, CaptionStyles)
{
    ShapeWindow w(false);
    AnyShape *s = w.shape;
    // 100 x 40 lies within the size limits, so it is kept as asked.
    s->resize(100, 40);
    QFont f = s->font();
    f.setPixelSize(16);
    f.setBold(true);
    s->setFont(f);
    s->setCaptionX(6);
    s->setCaptionY(4);
    const QColor black(0, 0, 0), white(255, 255, 255), blue(0, 0, 255);

    // An empty caption draws nothing, whatever the style.
    for (int style : {0, 1, 2}) {
        s->setCaptionStyle(style);
        // With an empty caption the whole face stays mask colour, whatever the style.
        EXPECT_TRUE(boundsOf(s->faceImage(), kMagenta) == s->faceImage().rect()) << style;
    }

    s->setCaption(QStringLiteral("Ab"));
    s->setCaptionStyle(0);
    const QRect text = boundsOf(s->faceImage(), black);
    ASSERT_FALSE(text.isEmpty());
    // Glyph bearing and ascent put the first ink a few pixels right of and below CaptionX 6,
    // CaptionY 4; the ranges allow for that.
    EXPECT_GE(text.left(), 6);
    EXPECT_LE(text.left(), 9);
    EXPECT_GE(text.top(), 4);
    EXPECT_LE(text.top(), 10);
    EXPECT_TRUE(boundsOf(s->faceImage(), white).isEmpty());

    s->setCaptionStyle(1);
    const QRect shadowUp = boundsOf(s->faceImage(), white);
    // Style 1 draws a white copy one pixel up and to the left of the text.
    EXPECT_EQ(shadowUp.topLeft(), text.topLeft() - QPoint(1, 1));
    s->setCaptionStyle(2);
    const QRect shadowDown = boundsOf(s->faceImage(), white);
    // In style 2, the white reaches 2 pixels right of and 1 below the text's bottom-right.
    EXPECT_EQ(shadowDown.bottomRight(), text.bottomRight() + QPoint(2, 1));

    // Over the control the caption takes MouseOverCaptionColor (blue by default).
    s->setCaptionStyle(0);
    // Finds a pixel of ink, because the rest of the face is a hole and the pointer can only enter
    // through the text.
    QPoint ink(-1, -1);
    for (int y = text.top(); y <= text.bottom() && ink.x() < 0; ++y)
        for (int x = text.left(); x <= text.right() && ink.x() < 0; ++x)
            if (faceAt(s, x, y) == black)
                ink = QPoint(x, y);
    ASSERT_GE(ink.x(), 0);
    w.move(w.at(ink.x(), ink.y()));
    ASSERT_EQ(s->state(), AnyShape::StateOver);
    EXPECT_TRUE(boundsOf(s->faceImage(), black).isEmpty());
    // The hover colour covers exactly the same glyphs.
    EXPECT_EQ(boundsOf(s->faceImage(), blue), text);

    // A new hover colour waits for the next paint; a new caption colour paints at once.
    s->setMouseOverCaptionColor(rgbColor(255, 0, 0));
    EXPECT_EQ(boundsOf(s->faceImage(), blue), text);
    s->setCaptionColor(rgbColor(0, 128, 0));
    // Repainting for the new caption colour also picks up the red hover colour, since the pointer
    // is still over the control.
    EXPECT_EQ(boundsOf(s->faceImage(), kRed), text);
    w.move(w.away());
    // At rest the new caption colour shows.
    EXPECT_EQ(boundsOf(s->faceImage(), QColor(0, 128, 0)), text);
}

// ---------------------------------------------------------------------------
// Mouse

TEST(AnyShapeMouse, ClicksOfEachMouseSequence)
{
    using Act = std::function<void(ShapeWindow &)>;
    // Each case gives the expected count of every signal; finalState defaults to at rest.
    struct Case {
        const char *name;
        Act act;
        int clicks, downs, ups, exits;
        int finalState = AnyShape::StateNormal;
    } cases[] = {
        {"left click",
         [](ShapeWindow &w) {
             w.move(w.onPicture());
             w.press(w.onPicture());
             w.release(w.onPicture());
         },
         1, 1, 1, 0},
        {"right click",
         [](ShapeWindow &w) {
             w.move(w.onPicture());
             w.press(w.onPicture(), Qt::RightButton);
             w.release(w.onPicture(), Qt::RightButton);
         },
         1, 1, 1, 0},
        {"middle click",
         [](ShapeWindow &w) {
             w.move(w.onPicture());
             w.press(w.onPicture(), Qt::MiddleButton);
             w.release(w.onPicture(), Qt::MiddleButton);
         },
         1, 1, 1, 0},
        {"double click",
         [](ShapeWindow &w) {
             w.move(w.onPicture());
             w.doubleClick(w.onPicture());
         },
         1, 1, 2, 0},
        {"press, drag out, release outside",
         [](ShapeWindow &w) {
             w.move(w.onPicture());
             w.press(w.onPicture());
             // Dragging off raises MouseExit, and the release outside makes no Click.
             w.move(w.away());
             w.release(w.away());
         },
         0, 1, 1, 1},
        {"press, out and back in, release on it",
         [](ShapeWindow &w) {
             w.move(w.onPicture());
             w.press(w.onPicture());
             w.move(w.away());
             // Coming back before release still makes the Click, after one MouseExit.
             w.move(w.onPicture());
             w.release(w.onPicture());
         },
         1, 1, 1, 1},
        {"press beside it, release on it",
         [](ShapeWindow &w) {
             w.move(w.away());
             w.press(w.away());
             w.move(w.onPicture());
             w.release(w.onPicture());
         },
         0, 0, 0, 0, AnyShape::StateOver}, // entered once the window's grab ends
        {"press in a hole",
         [](ShapeWindow &w) {
             w.move(w.inHole());
             w.press(w.inHole());
             w.release(w.inHole());
         },
         0, 0, 0, 0},
        {"disabled",
         [](ShapeWindow &w) {
             w.shape->setEnabled(false);
             w.move(w.onPicture());
             w.press(w.onPicture());
             w.release(w.onPicture());
         },
         0, 0, 0, 0},
    };
    for (const Case &c : cases) {
        // A fresh window for each case, so no state or pointer grab carries over.
        ShapeWindow w;
        QSignalSpy clicks(w.shape, &AnyShape::Click);
        QSignalSpy downs(w.shape, &AnyShape::MouseDown);
        QSignalSpy ups(w.shape, &AnyShape::MouseUp);
        QSignalSpy exits(w.shape, &AnyShape::MouseExit);
        QSignalSpy enters(w.shape, &AnyShape::MouseEnter);
        c.act(w);
        // Enter is checked only for the disabled case, which must raise nothing at all.
        if (!w.shape->isEnabled()) {
            EXPECT_EQ(enters.count(), 0) << c.name;
        }
        EXPECT_EQ(clicks.count(), c.clicks) << c.name;
        EXPECT_EQ(downs.count(), c.downs) << c.name;
        EXPECT_EQ(ups.count(), c.ups) << c.name;
        EXPECT_EQ(exits.count(), c.exits) << c.name;
        EXPECT_EQ(w.shape->state(), c.finalState) << c.name;
    }
}

TEST(AnyShapeMouse, ClickFollowsMouseUp)
{
    ShapeWindow w;
    QStringList order;
    QObject::connect(w.shape, &AnyShape::MouseDown, [&](int b, int, float x, float y) {
        order << QStringLiteral("down %1 %2 %3").arg(b).arg(x).arg(y);
    });
    QObject::connect(w.shape, &AnyShape::MouseUp,
                     [&](int b, int, float, float) { order << QStringLiteral("up %1").arg(b); });
    QObject::connect(w.shape, &AnyShape::Click, [&] { order << QStringLiteral("click"); });
    w.move(w.onPicture());
    w.press(w.onPicture());
    // Left button as 1 and control coordinates (10, 5), i.e. onPicture minus the origin.
    EXPECT_EQ(order, QStringList{QStringLiteral("down 1 10 5")});
    w.release(w.onPicture());
    // Click comes only after MouseUp.
    EXPECT_EQ(order, (QStringList{QStringLiteral("down 1 10 5"), QStringLiteral("up 1"), QStringLiteral("click")}));
}

// A modal window that comes up while the pointer is over the control takes
// the leave event, and the pointer moves away meanwhile; once the window has
// closed the control is back at rest and has raised MouseExit.
TEST(AnyShapeMouse, HoverEndsAfterAModalLoopTookTheLeave)
{
    ShapeWindow w;
    AnyShape *s = w.shape;
    QSignalSpy exits(s, &AnyShape::MouseExit);
    w.move(w.onPicture());
    ASSERT_EQ(s->state(), AnyShape::StateOver);
    fixtures::modalLoopMovingThePointer(w.top, w.away());
    // Waits, because the return to rest can arrive after the modal loop ends.
    EXPECT_TRUE(QTest::qWaitFor([&] { return s->state() == AnyShape::StateNormal; }, fixtures::kPatienceMs));
    EXPECT_EQ(exits.count(), 1);
}

TEST(AnyShapeMouse, EnterAndExit)
{
    ShapeWindow w;
    AnyShape *s = w.shape;
    QSignalSpy enters(s, &AnyShape::MouseEnter);
    QSignalSpy exits(s, &AnyShape::MouseExit);
    // Counts Paint events on the control, to show that moves cause no repaint.
    PaintCounter counter;
    s->installEventFilter(&counter);

    w.move(w.onPicture());
    EXPECT_EQ(enters.count(), 1);
    EXPECT_EQ(s->state(), AnyShape::StateOver);
    // Flushes the paints caused by entering before the baseline is taken.
    QApplication::processEvents();

    // Moving about over it raises nothing and paints nothing.
    const int paints = counter.paints;
    w.move(w.onPicture() + QPoint(1, 0));
    w.move(w.onPicture() + QPoint(2, 1));
    QApplication::processEvents();
    EXPECT_EQ(enters.count(), 1);
    EXPECT_EQ(exits.count(), 0);
    EXPECT_EQ(counter.paints, paints);

    // After a click the control is at rest, and the next move enters again.
    w.press(w.onPicture());
    w.release(w.onPicture());
    // After a click the control rests even with the pointer still over it.
    EXPECT_EQ(s->state(), AnyShape::StateNormal);
    w.move(w.onPicture() + QPoint(1, 1));
    EXPECT_EQ(enters.count(), 2);
    EXPECT_EQ(s->state(), AnyShape::StateOver);

    // A hole counts as outside.
    w.move(w.inHole());
    // Moving into a hole raises MouseExit.
    EXPECT_EQ(exits.count(), 1);
    EXPECT_EQ(s->state(), AnyShape::StateNormal);
    w.move(w.away());
    // From the hole, leaving raises no second exit.
    EXPECT_EQ(exits.count(), 1);
}

TEST(AnyShapeMouse, ModalBoxFromMouseDownLeavesNoPressedLook)
{
    ShapeWindow w;
    AnyShape *s = w.shape;
    QSignalSpy clicks(s, &AnyShape::Click);
    // MouseDown opens a modal dialog. The queued release arrives inside the dialog's loop, which
    // then closes.
    QObject::connect(s, &AnyShape::MouseDown, &w.top, [&] {
        QDialog box(&w.top);
        box.setModal(true);
        QTimer::singleShot(0, &box, [&] {
            QTest::mouseRelease(w.win(), Qt::LeftButton, {}, w.onPicture());
            box.accept();
        });
        box.exec();
    });
    w.move(w.onPicture());
    w.press(w.onPicture());
    // The release went by while the modal loop ran, so there is no Click and the picture is not
    // left shifted.
    EXPECT_EQ(s->state(), AnyShape::StateNormal);
    EXPECT_EQ(faceAt(s, 5, 1), kRed);
    EXPECT_EQ(clicks.count(), 0);
}

// ---------------------------------------------------------------------------
// Properties, size, tip, LaunchApp

TEST(AnyShapeProperties, Defaults)
{
    QWidget top;
    AnyShape s(&top);
    EXPECT_EQ(s.maskColor(), 0xFF00FFu);
    EXPECT_EQ(s.caption(), QStringLiteral("Caption"));
    EXPECT_EQ(s.captionColor(), 0u);
    EXPECT_EQ(s.mouseOverCaptionColor(), 0xFF0000u);
    EXPECT_EQ(s.captionX(), 1);
    EXPECT_EQ(s.captionY(), 20);
    EXPECT_EQ(s.captionStyle(), 0);
    EXPECT_EQ(s.mouseEnterSound(), QString());
    EXPECT_FALSE(s.displayFrame());
    EXPECT_EQ(s.imageX(), 5);
    EXPECT_EQ(s.imageY(), 1);
    EXPECT_FALSE(s.hasRestingFrame());
    EXPECT_EQ(s.toolTipForecolor(), systemColor(SysInfoText, s.palette()));
    EXPECT_EQ(s.toolTipBackcolor(), systemColor(SysInfoBackground, s.palette()));
    EXPECT_EQ(s.multilineToolTipString(), QString());
    EXPECT_TRUE(s.picture().isNull());
    // The property system reports the same MaskColor value.
    EXPECT_EQ(s.property("MaskColor").toUInt(), 0xFF00FFu);
}

TEST(AnyShapeProperties, SizeStaysBetween300And2000Twips)
{
    QWidget top;
    AnyShape s(&top);
    struct Case {
        QSize asked, got;
    } cases[] = {
        {{7, 7}, {20, 20}},       // 100 twips
        {{333, 333}, {133, 133}}, // 5000 twips
        {{20, 133}, {20, 133}},   {{60, 10}, {60, 20}}, {{500, 50}, {133, 50}},
    };
    for (const Case &c : cases) {
        s.resize(c.asked);
        EXPECT_EQ(s.size(), c.got) << c.asked.width() << "x" << c.asked.height();
        // setGeometry clamps the same way as resize.
        s.setGeometry(QRect(QPoint(0, 0), c.asked));
        EXPECT_EQ(s.size(), c.got) << c.asked.width() << "x" << c.asked.height();
    }
}

TEST(AnyShapeProperties, RestingFrameIsASingleLine)
{
    ShapeWindow w;
    AnyShape *s = w.shape;
    s->setHasRestingFrame(true);
    // The picture now lies inside the border.
    EXPECT_EQ(s->faceImage().size(), QSize(28, 18));
    // The single black border sits on the control's outer pixels.
    EXPECT_EQ(w.seen(w.at(0, 10)), QColor(0, 0, 0));
    EXPECT_EQ(w.seen(w.at(29, 0)), QColor(0, 0, 0));
    // The border moves the picture by one pixel: ImageX 5 + 1 = 6 and ImageY 1 + 1 = 2.
    EXPECT_EQ(w.seen(w.at(6, 2)), kRed);
    // Column 5 now lies outside the shifted picture.
    EXPECT_EQ(w.seen(w.at(5, 2)), kParentColour);
    // The border is part of the hit shape.
    EXPECT_TRUE(s->hitTest(QPoint(0, 10)));
}

TEST(AnyShapeProperties, TipShowsTheTextInItsColours)
{
    ShapeWindow w;
    AnyShape *s = w.shape;
    auto ask = [&] {
        // Sends the tooltip request directly, without waiting for a hover delay.
        QHelpEvent help(QEvent::ToolTip, QPoint(10, 5), s->mapToGlobal(QPoint(10, 5)));
        QApplication::sendEvent(s, &help);
    };
    ask();
    EXPECT_TRUE(!s->toolTipWindow() || !s->toolTipWindow()->isVisible()) << "no text, no tip";

    s->setToolTipForecolor(rgbColor(1, 2, 3));
    s->setToolTipBackcolor(rgbColor(250, 240, 200));
    s->setMultilineToolTipString(QStringLiteral("一行目\n二行目"));
    ask();
    auto *tip = qobject_cast<QLabel *>(s->toolTipWindow());
    ASSERT_TRUE(tip);
    EXPECT_TRUE(tip->isVisible());
    EXPECT_EQ(tip->text(), QStringLiteral("一行目\n二行目"));
    EXPECT_EQ(tip->palette().color(QPalette::Window), QColor(250, 240, 200));
    EXPECT_EQ(tip->palette().color(QPalette::WindowText), QColor(1, 2, 3));
    const int line = QFontMetrics(tip->font()).lineSpacing();
    // Two lines of text need at least two line spacings.
    EXPECT_GE(tip->height(), 2 * line);
    EXPECT_LE(tip->width(), 200);
    // Centred below the control.
    EXPECT_NEAR(tip->geometry().center().x(), s->mapToGlobal(QPoint(15, 0)).x(), 2);
    EXPECT_GE(tip->y(), s->mapToGlobal(QPoint(0, 20)).y());

    // A long line wraps at 200 pixels.
    s->setMultilineToolTipString(QString(80, QChar(0x3042)));
    // 80 characters with no spaces still wrap within 200 pixels.
    EXPECT_EQ(tip->text(), QString(80, QChar(0x3042)));
    EXPECT_LE(tip->width(), 200);
    EXPECT_GE(tip->height(), 2 * line);

    // Every line of a long tip fits: the window is as high as the label
    // needs at the width it wraps at.
    const QString sentences = QStringLiteral("クリックすると問題集のホームページを開きます。"
                                             "ﾌﾞﾗｳｻﾞが起動しますので、しばらくお待ちください。 "
                                             "A long tip in Latin letters wraps at word boundaries too.");
    s->setMultilineToolTipString(sentences);
    EXPECT_GE(tip->height(), tip->heightForWidth(tip->width()));

    w.move(w.onPicture());
    w.move(w.away());
    // Passing over the control and leaving it hides the tip.
    EXPECT_FALSE(tip->isVisible());
}

namespace {
// Records the URLs handed to the desktop; Q_OBJECT lets the "open" slot be found by name, hence
// the moc include at the end.
class UrlRecorder : public QObject {
    Q_OBJECT
public:
    QList<QUrl> urls;
public slots:
    void open(const QUrl &url) { urls << url; }
};
} // namespace

TEST(AnyShapeProperties, LaunchAppHandsThePathToTheDesktop)
{
    UrlRecorder recorder;
    for (const char *scheme : {"file", "https", "HTTP", "http"})
        QDesktopServices::setUrlHandler(QString::fromLatin1(scheme), &recorder, "open");
    QWidget top;
    AnyShape s(&top);

    EXPECT_TRUE(s.LaunchApp(0, QStringLiteral("https://example.com/q?id=1&x=2")));
    EXPECT_TRUE(s.LaunchApp(5, QStringLiteral("HTTP://Example.com/")));
    // Shell syntax is only a strange file name.
    EXPECT_TRUE(s.LaunchApp(0, QStringLiteral("/tmp/a b; rm -rf x.pdf")));
    // An empty path is refused, and nothing reaches the handlers.
    EXPECT_FALSE(s.LaunchApp(0, QString()));

    for (const char *scheme : {"file", "https", "HTTP", "http"})
        QDesktopServices::unsetUrlHandler(QString::fromLatin1(scheme));

    // Only the three accepted calls reached the handlers.
    ASSERT_EQ(recorder.urls.size(), 3);
    EXPECT_EQ(recorder.urls[0], QUrl(QStringLiteral("https://example.com/q?id=1&x=2")));
    // QUrl folds the host to lower case.
    EXPECT_EQ(recorder.urls[1].host(), QStringLiteral("example.com"));
    EXPECT_TRUE(recorder.urls[2].isLocalFile());
    // The whole string is kept as one local file path, not split up as shell syntax.
    EXPECT_EQ(recorder.urls[2].toLocalFile(), QStringLiteral("/tmp/a b; rm -rf x.pdf"));
}

#include "test_anyshape.moc"
