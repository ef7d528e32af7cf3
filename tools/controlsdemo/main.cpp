// Renders SCommandButton, AnyShape, KdeButton, GlassButtons and the CGradient
// painter in every state side by side into one PNG (actual size, and enlarged
// four times for the pixel work), so their looks can be checked by eye.
//
//   controlsdemo [output.png]      (default: controlsdemo.png)
#include <QApplication>
#include <QElapsedTimer>
#include <QFont>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QPolygon>
#include <QWidget>

#include <functional>
#include <vector>

#include "controls/AnyShape.h"
#include "controls/CGradient.h"
#include "controls/GlassButtons.h"
#include "controls/KdeButton.h"
#include "controls/SCommandButton.h"

namespace {

// One shot for the sheet: the grab of the whole stage, margin included, and the label drawRow
// prints under it.
struct Cell {
    QString label;
    QImage image;
};

// Starts from the application palette and fixes the button face, bevel greys and button text. The
// controls' raised and sunken edges then come out in the same greys whatever the platform palette
// holds for these roles.
QPalette classicPalette()
{
    QPalette pal = QApplication::palette();
    pal.setColor(QPalette::Button, QColor(212, 208, 200));
    pal.setColor(QPalette::Window, QColor(212, 208, 200));
    pal.setColor(QPalette::Dark, QColor(128, 128, 128));
    pal.setColor(QPalette::Light, QColor(255, 255, 255));
    pal.setColor(QPalette::Shadow, QColor(64, 64, 64));
    pal.setColor(QPalette::Midlight, QColor(212, 208, 200));
    pal.setColor(QPalette::ButtonText, QColor(0, 0, 0));
    return pal;
}

void sendMouse(QWidget *w, QEvent::Type type, Qt::MouseButton button, Qt::MouseButtons buttons)
{
    // The event is aimed at the widget's centre. sendEvent delivers it synchronously, so the
    // widget has handled it before this function returns.
    const QPointF pos(w->width() / 2.0, w->height() / 2.0);
    QMouseEvent e(type, pos, w->mapToGlobal(pos), button, buttons, Qt::NoModifier);
    QApplication::sendEvent(w, &e);
}

// Focus and default looks depend on the window being active. This pumps events until the stage is
// active or 2000 ms have passed, then runs one more round so pending show and paint events are
// handled even when the loop ends at once.
void waitActive(QWidget *w)
{
    w->show();
    w->activateWindow();
    QElapsedTimer t;
    t.start();
    while (!w->isActiveWindow() && t.elapsed() < 2000)
        QApplication::processEvents();
    QApplication::processEvents();
}

// A stage the size of the control plus a margin, in the window colour, so
// the rounded corners and the holes show against it.
Cell shoot(const QString &label, const QPalette &pal, QSize size, const std::function<QWidget *(QWidget *)> &make,
           const std::function<void(QWidget *)> &pose)
{
    // The stage lives on the stack. The spare and the control are its children and go with it when
    // shoot returns, which is after the grab.
    QWidget stage;
    stage.setPalette(pal);
    stage.setAutoFillBackground(true);
    // A 6-pixel margin on each side: a 120 x 24 control sits at (6, 6) on a 132 x 36 stage.
    stage.resize(size + QSize(12, 12));
    auto *spare = new QWidget(&stage); // takes the focus unless the pose gives it away
    spare->setFocusPolicy(Qt::StrongFocus);
    spare->setGeometry(0, 0, 1, 1);
    QWidget *control = make(&stage);
    control->setGeometry(QRect(QPoint(6, 6), size));
    waitActive(&stage);
    // Focus moves to the spare only once the window is active, so every control starts unfocused
    // and only the poses that call setFocus give it focus.
    spare->setFocus();
    QApplication::processEvents();
    // The pose runs on a shown, settled stage. The following processEvents lets the repaints it
    // triggers happen before the grab.
    pose(control);
    QApplication::processEvents();
    return Cell{label, stage.grab().toImage()};
}

// A 40 x 30 blue arrow on the given background. The shaft runs from x 2 to 22 between y 10 and 20,
// and the head runs from x 22 to its tip at (37, 15). Callers pass the AnyShape mask colour as the
// background.
QPixmap arrowPicture(const QColor &back)
{
    QImage img(40, 30, QImage::Format_RGB32);
    img.fill(back);
    QPainter p(&img);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(30, 80, 200));
    p.drawPolygon(QPolygon(
        {QPoint(2, 10), QPoint(22, 10), QPoint(22, 2), QPoint(37, 15), QPoint(22, 28), QPoint(22, 20), QPoint(2, 20)}));
    p.setBrush(QColor(255, 255, 255));
    p.drawRect(6, 13, 10, 4); // white: a hole when the mask colour is white
    return QPixmap::fromImage(img);
}

// Prints the title, then the cells left to right, each scaled by zoom and labelled underneath.
// Each column is at least 90 pixels wide so labels fit, plus a 12-pixel gap. For example, a 132 x
// 36 shot at x4 becomes 528 x 144, takes a 540-pixel column and gives a row height of 164.
void drawRow(QPainter &p, int &y, const QString &title, const std::vector<Cell> &cells, int zoom)
{
    p.setPen(Qt::black);
    QFont bold = p.font();
    bold.setBold(true);
    p.setFont(bold);
    p.drawText(10, y + 14, title + (zoom > 1 ? QStringLiteral("  (x%1)").arg(zoom) : QString()));
    bold.setBold(false);
    p.setFont(bold);
    y += 22;
    int x = 10;
    int rowHeight = 0;
    for (const Cell &c : cells) {
        const QImage img =
            zoom > 1 ? c.image.scaled(c.image.size() * zoom, Qt::IgnoreAspectRatio, Qt::FastTransformation) : c.image;
        p.drawImage(x, y, img);
        p.drawText(QRect(x, y + img.height() + 2, qMax(img.width(), 90), 16), Qt::AlignLeft, c.label);
        x += qMax(img.width(), 90) + 12;
        rowHeight = qMax(rowHeight, img.height() + 20);
    }
    // y is passed by reference, so successive calls stack rows: the tallest cell with its label,
    // then a 10-pixel gap.
    y += rowHeight + 10;
}

} // namespace

int main(int argc, char **argv)
{
    // The offscreen platform is used only when the caller has not chosen one. It must be set
    // before QApplication is built, which reads it then.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QFont uiFont(QStringLiteral("IPAPGothic"));
    uiFont.setPointSize(9);
    QApplication::setFont(uiFont);
    const QString out = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("controlsdemo.png");
    const QPalette classic = classicPalette();

    // Returns a factory with the caption, colour and style captured by value, so each shoot call
    // builds a fresh SCommandButton on its own stage.
    auto button = [](const QString &caption, BgrColor fore, int style) {
        return [=](QWidget *parent) -> QWidget * {
            auto *b = new SCommandButton(parent);
            b->setCaption(caption);
            b->setForeColor(fore);
            b->setStyleButton(style);
            return b;
        };
    };
    auto none = [](QWidget *) {};
    auto hot = [](QWidget *w) { sendMouse(w, QEvent::MouseMove, Qt::NoButton, Qt::NoButton); };
    auto pressed = [](QWidget *w) {
        // Qt gives click focus on a press, so the NoFocus policy keeps focus out of this pose,
        // unlike pressedFocused.
        w->setFocusPolicy(Qt::NoFocus); // the pressed look alone
        sendMouse(w, QEvent::MouseButtonPress, Qt::LeftButton, Qt::LeftButton);
    };
    auto pressedFocused = [](QWidget *w) {
        w->setFocus();
        sendMouse(w, QEvent::MouseButtonPress, Qt::LeftButton, Qt::LeftButton);
    };
    auto focused = [](QWidget *w) { w->setFocus(); };
    auto disabled = [](QWidget *w) { w->setEnabled(false); };
    // The static_cast holds only because these poses are paired with the SCommandButton factory.
    auto isDefault = [](QWidget *w) { static_cast<SCommandButton *>(w)->setDefault(true); };
    auto defaultPressed = [](QWidget *w) {
        static_cast<SCommandButton *>(w)->setDefault(true);
        w->setFocus();
        sendMouse(w, QEvent::MouseButtonPress, Qt::LeftButton, Qt::LeftButton);
    };

    struct Pose {
        const char *label;
        std::function<void(QWidget *)> pose;
    };
    // Each of the eight poses is shot per style twice: 120 x 24 with a caption for the actual-size
    // row, and 24 x 16 without one for the x4 row.
    const std::vector<Pose> poses = {
        {"normal", none},
        {"hot", hot},
        {"pressed", pressed},
        {"pressed+focus", pressedFocused},
        {"focused", focused},
        {"default", isDefault},
        {"default pressed", defaultPressed},
        {"disabled", disabled},
    };

    // Rows are drawn at actual size first, then all zoomed rows at x4 below them.
    std::vector<std::pair<QString, std::vector<Cell>>> rows;
    std::vector<std::pair<QString, std::vector<Cell>>> zoomed;
    for (int style : {0, 1}) {
        std::vector<Cell> cells, small;
        for (const Pose &p : poses) {
            cells.push_back(shoot(QString::fromLatin1(p.label), classic, QSize(120, 24),
                                  button(QStringLiteral("●　理解済"), rgbColor(0, 0, 255), style), p.pose));
            small.push_back(
                shoot(QString::fromLatin1(p.label), classic, QSize(24, 16), button(QString(), 0, style), p.pose));
        }
        const QString name = style == 0 ? QStringLiteral("SCommandButton, raised look")
                                        : QStringLiteral("SCommandButton, gradient look (StyleButton 1)");
        rows.emplace_back(name, cells);
        zoomed.emplace_back(name, small);
    }
    {
        // The evaluation buttons and a menu button as the windows place them,
        // on the program's own palette.
        std::vector<Cell> cells;
        const QPalette plain = QApplication::palette();
        cells.push_back(shoot(QStringLiteral("cmdHyouka(0)"), plain, QSize(110, 26),
                              button(QStringLiteral("●　理解済"), rgbColor(0, 0, 255), 0), none));
        cells.push_back(shoot(QStringLiteral("cmdHyouka(1)"), plain, QSize(110, 26),
                              button(QStringLiteral("▲　要復習"), rgbColor(0, 128, 0), 0), none));
        cells.push_back(shoot(QStringLiteral("cmdHyouka(2)"), plain, QSize(110, 26),
                              button(QStringLiteral("×　未理解"), rgbColor(255, 0, 0), 0), none));
        cells.push_back(shoot(QStringLiteral("cmdHyouka(2) disabled"), plain, QSize(110, 26),
                              button(QStringLiteral("×　未理解"), rgbColor(255, 0, 0), 0), disabled));
        cells.push_back(shoot(QStringLiteral("cmdWWW hot"), plain, QSize(110, 26),
                              button(QStringLiteral("ホームページ"), systemColorValue(SysButtonText), 0), hot));
        rows.emplace_back(QStringLiteral("SCommandButton on the application palette"), cells);
    }
    {
        // The picture's background is white for a white mask and magenta otherwise, matching the
        // mask. The picture sits at (2, 2), and the caption at y 32 starts right under its
        // 30-pixel height.
        auto shape = [](BgrColor mask, bool frame, const QString &caption, int captionStyle) {
            return [=](QWidget *parent) -> QWidget * {
                auto *s = new AnyShape(parent);
                s->setMaskColor(mask);
                s->setPicture(arrowPicture(mask == 0xFFFFFF ? QColor(255, 255, 255) : QColor(255, 0, 255)));
                s->setImageX(2);
                s->setImageY(2);
                s->setDisplayFrame(frame);
                s->setCaption(caption);
                s->setCaptionStyle(captionStyle);
                s->setCaptionX(4);
                s->setCaptionY(32);
                s->setCaptionColor(rgbColor(0, 0, 0));
                return s;
            };
        };
        QPalette teal = QApplication::palette();
        teal.setColor(QPalette::Window, QColor(0, 128, 128));
        // Point (20, 15) is picture pixel (18, 13), given the (2, 2) offset. That pixel lies in
        // the blue shaft and outside the white rectangle from x 6 to 16, so the enter lands on the
        // arrow, not on a hole.
        auto over = [](QWidget *w) {
            QEnterEvent e(QPointF(20, 15), QPointF(20, 15), w->mapToGlobal(QPointF(20, 15)));
            QApplication::sendEvent(w, &e);
        };
        // The press uses the same point as over, on the blue shaft.
        auto down = [](QWidget *w) {
            const QPointF pos(20, 15);
            QMouseEvent e(QEvent::MouseButtonPress, pos, w->mapToGlobal(pos), Qt::LeftButton, Qt::LeftButton,
                          Qt::NoModifier);
            QApplication::sendEvent(w, &e);
        };
        std::vector<Cell> cells;
        cells.push_back(
            shoot(QStringLiteral("rest, white mask"), teal, QSize(46, 50), shape(0xFFFFFF, true, QString(), 0), none));
        // With a white mask the white lines of the frame are holes as well.
        cells.push_back(
            shoot(QStringLiteral("over, white mask"), teal, QSize(46, 50), shape(0xFFFFFF, true, QString(), 0), over));
        cells.push_back(
            shoot(QStringLiteral("over, frame"), teal, QSize(46, 50), shape(0xFF00FF, true, QString(), 0), over));
        cells.push_back(
            shoot(QStringLiteral("pressed, frame"), teal, QSize(46, 50), shape(0xFF00FF, true, QString(), 0), down));
        cells.push_back(
            shoot(QStringLiteral("magenta mask"), teal, QSize(46, 50), shape(0xFF00FF, false, QString(), 0), none));
        cells.push_back(shoot(QStringLiteral("caption 0"), teal, QSize(46, 50),
                              shape(0xFF00FF, false, QStringLiteral("次へ"), 0), none));
        cells.push_back(shoot(QStringLiteral("caption 1"), teal, QSize(46, 50),
                              shape(0xFF00FF, false, QStringLiteral("次へ"), 1), none));
        cells.push_back(shoot(QStringLiteral("caption 2 over"), teal, QSize(46, 50),
                              shape(0xFF00FF, false, QStringLiteral("次へ"), 2), over));
        rows.emplace_back(QStringLiteral("AnyShape (teal window behind; holes show it)"), cells);
        // Only the first five cells, those without a caption, are repeated at x4.
        zoomed.emplace_back(QStringLiteral("AnyShape"), std::vector<Cell>(cells.begin(), cells.begin() + 5));
    }

    {
        // The gradient label button: at rest, pressed (colours swapped, the
        // caption one blank to the right) and disabled.
        auto kde = [](const QString &caption) {
            return [=](QWidget *parent) -> QWidget * {
                auto *k = new KdeButton(parent);
                k->setCaption(caption);
                return k;
            };
        };
        // The press is sent to the widget Label2 returns, not to the KdeButton itself.
        auto kdePressed = [](QWidget *w) {
            sendMouse(static_cast<KdeButton *>(w)->Label2(), QEvent::MouseButtonPress, Qt::LeftButton, Qt::LeftButton);
        };
        auto kdeDisabled = [](QWidget *w) { static_cast<KdeButton *>(w)->setEnabled(false); };
        std::vector<Cell> cells;
        cells.push_back(shoot(QStringLiteral("rest"), classic, QSize(100, 28), kde(QStringLiteral("KButton")), none));
        cells.push_back(
            shoot(QStringLiteral("pressed"), classic, QSize(100, 28), kde(QStringLiteral("KButton")), kdePressed));
        cells.push_back(
            shoot(QStringLiteral("disabled"), classic, QSize(100, 28), kde(QStringLiteral("KButton")), kdeDisabled));
        cells.push_back(
            shoot(QStringLiteral("rest, wide"), classic, QSize(160, 40), kde(QStringLiteral("次の問題へ")), none));
        rows.emplace_back(QStringLiteral("KdeButton"), cells);
        zoomed.emplace_back(QStringLiteral("KdeButton"), std::vector<Cell>(cells.begin(), cells.begin() + 2));
    }
    {
        // The glass button in each of its pictures, full and low colour.
        auto glass = [](const QString &caption, int lowColor) {
            return [=](QWidget *parent) -> QWidget * {
                auto *g = new GlassButtons(parent);
                g->setCaption(caption);
                g->setLowColor(lowColor);
                return g;
            };
        };
        auto glassPressed = [](QWidget *w) {
            w->setFocusPolicy(Qt::NoFocus); // the pressed picture alone
            sendMouse(w, QEvent::MouseButtonPress, Qt::LeftButton, Qt::LeftButton);
        };
        // Calls TimerGlowing_Timer once directly, so the shot needs no waiting.
        auto glow = [](QWidget *w) { static_cast<GlassButtons *>(w)->TimerGlowing_Timer(); };
        auto glassDisabled = [](QWidget *w) { static_cast<GlassButtons *>(w)->setEnabled(false); };
        // The stage follows the control's fixed size from FixedWidth and FixedHeight.
        const QSize size(GlassButtons::FixedWidth, GlassButtons::FixedHeight);
        std::vector<Cell> cells;
        // LowColor 0 and 4 give five cells each. The ten cells are split into two rows at their
        // midpoint below.
        for (int low : {0, 4}) {
            const QString suffix = low ? QStringLiteral(" 256") : QString();
            cells.push_back(
                shoot(QStringLiteral("normal") + suffix, classic, size, glass(QStringLiteral("開始"), low), none));
            cells.push_back(shoot(QStringLiteral("down") + suffix, classic, size, glass(QStringLiteral("開始"), low),
                                  glassPressed));
            cells.push_back(
                shoot(QStringLiteral("glow") + suffix, classic, size, glass(QStringLiteral("開始"), low), glow));
            cells.push_back(
                shoot(QStringLiteral("focused") + suffix, classic, size, glass(QStringLiteral("開始"), low), focused));
            cells.push_back(shoot(QStringLiteral("disabled") + suffix, classic, size,
                                  glass(QStringLiteral("開始"), low), glassDisabled));
        }
        rows.emplace_back(QStringLiteral("GlassButtons"), std::vector<Cell>(cells.begin(), cells.begin() + 5));
        rows.emplace_back(QStringLiteral("GlassButtons, LowColor 4"),
                          std::vector<Cell>(cells.begin() + 5, cells.end()));
        // Cells 0 and 3 are the full-colour normal and focused shots.
        zoomed.emplace_back(QStringLiteral("GlassButtons"), std::vector<Cell>{cells[0], cells[3]});
    }
    {
        // The gradient painter on a plain widget at a few angles.
        auto painted = [](float angle) {
            return [=](QWidget *parent) -> QWidget * {
                auto *w = new QWidget(parent);
                // The angle rides on the widget as a dynamic property, because the paint pose only
                // receives a QWidget pointer.
                w->setProperty("gradientAngle", angle);
                return w;
            };
        };
        auto paint = [](QWidget *w) {
            CGradient g;
            g.setAngle(w->property("gradientAngle").toFloat());
            g.setColor1(rgbColor(255, 255, 255));
            g.setColor2(rgbColor(0, 64, 160));
            g.Draw(w);
        };
        std::vector<Cell> cells;
        for (float angle : {0.0f, 81.0f, 90.0f, 135.0f, 315.0f})
            cells.push_back(
                shoot(QStringLiteral("angle %1").arg(double(angle)), classic, QSize(90, 40), painted(angle), paint));
        rows.emplace_back(QStringLiteral("CGradient (white to blue)"), cells);
    }

    // The sheet has a fixed 1400 x 2400 canvas; anything drawn past it is cut off, and the height
    // is cropped afterwards.
    QImage sheet(1400, 2400, QImage::Format_RGB32);
    sheet.fill(QColor(250, 250, 250));
    int y = 10;
    {
        // The painter is scoped so it has ended before the sheet is replaced by its cropped copy.
        QPainter p(&sheet);
        p.setFont(uiFont);
        for (const auto &row : rows)
            drawRow(p, y, row.first, row.second, 1);
        for (const auto &row : zoomed)
            drawRow(p, y, row.first, row.second, 4);
    }
    // The crop keeps 10 pixels below the last row, capped at the canvas height of 2400.
    sheet = sheet.copy(0, 0, sheet.width(), qMin(sheet.height(), y + 10));
    // QImage::save picks the format from the file suffix. On failure the tool warns and exits with
    // status 1.
    if (!sheet.save(out)) {
        qWarning("cannot write %s", qPrintable(out));
        return 1;
    }
    return 0;
}
