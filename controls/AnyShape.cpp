#include "controls/AnyShape.h"
#include "controls/ControlEvents.h"

#include <QDesktopServices>
#include <QEnterEvent>
#include <QFileInfo>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QHelpEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QTimer>
#include <QApplication>
#include <QCursor>
#include <QRegularExpression>
#include <QUrl>
#include <QVector>

#include <utility>

#include "platform/Paths.h"

using controls::buttonCode;
using controls::shiftCode;

namespace {

// Pixels of this colour are never copied onto the control, whatever the mask
// colour is.
constexpr QRgb kKeyColor = 0xFFFF00FFu; // RGB(255, 0, 255)

// The tip is at most this wide; longer lines wrap and line breaks in the
// text start new lines.
constexpr int kTipMaxWidth = 200;
constexpr int kTipMargin = 3;

} // namespace

AnyShape::AnyShape(QWidget *parent) : QWidget(parent)
{
    setMouseTracking(true);
    setFocusPolicy(Qt::NoFocus);
    setMinimumSize(kMinSide, kMinSide);
    setMaximumSize(kMaxSide, kMaxSide);
    m_toolTipForecolor = systemColor(SysInfoText, palette());
    m_toolTipBackcolor = systemColor(SysInfoBackground, palette());
    Paint();
}

AnyShape::~AnyShape() = default;

// ---------------------------------------------------------------------------
// Properties

void AnyShape::setPicture(const QPixmap &picture)
{
    m_picture = picture;
    m_pictureImage = picture.isNull() ? QImage() : picture.toImage();
    Paint();
}

void AnyShape::setMaskColor(BgrColor color)
{
    m_maskColor = color;
    Paint();
}

void AnyShape::setCaption(const QString &caption)
{
    m_caption = caption;
    Paint();
}

void AnyShape::setCaptionColor(BgrColor color)
{
    m_captionColor = color;
    Paint();
}

void AnyShape::setMouseOverCaptionColor(BgrColor color) { m_mouseOverCaptionColor = color; }

void AnyShape::setCaptionX(int x)
{
    m_captionX = x;
    Paint();
}

void AnyShape::setCaptionY(int y)
{
    m_captionY = y;
    Paint();
}

void AnyShape::setCaptionStyle(int style)
{
    m_captionStyle = style;
    Paint();
}

void AnyShape::setMouseEnterSound(const QString &file) { m_mouseEnterSound = file; }

void AnyShape::setDisplayFrame(bool on) { m_displayFrame = on; }

void AnyShape::setImageX(int x)
{
    m_imageX = x;
    Paint();
}

void AnyShape::setImageY(int y)
{
    m_imageY = y;
    Paint();
}

void AnyShape::setHasRestingFrame(bool on)
{
    m_hasRestingFrame = on;
    Paint();
}

void AnyShape::setToolTipForecolor(BgrColor color) { m_toolTipForecolor = color; }

void AnyShape::setToolTipBackcolor(BgrColor color) { m_toolTipBackcolor = color; }

void AnyShape::setMultilineToolTipString(const QString &text)
{
    m_toolTipText = text;
    if (m_tip && m_tip->isVisible())
        showTip();
}

QWidget *AnyShape::toolTipWindow() const { return m_tip; }

bool AnyShape::LaunchApp(int AppType, const QString &sPath)
{
    Q_UNUSED(AppType);
    if (sPath.isEmpty())
        return false;
    // Handed to the desktop's handler for the address or file type; never
    // run through a shell.
    static const QRegularExpression schemePattern(QStringLiteral("^[A-Za-z][A-Za-z0-9+.-]*://"));
    QUrl url;
    if (schemePattern.match(sPath).hasMatch())
        url = QUrl(sPath);
    else
        url = QUrl::fromLocalFile(QFileInfo(nativePath(sPath)).absoluteFilePath());
    if (!url.isValid())
        return false;
    return QDesktopServices::openUrl(url);
}

void AnyShape::click()
{
    if (!isEnabled())
        return;
    emit Click();
}

// ---------------------------------------------------------------------------
// Painting

QRect AnyShape::innerRect() const { return m_hasRestingFrame ? rect().adjusted(1, 1, -1, -1) : rect(); }

bool AnyShape::hitTest(const QPoint &local) const { return m_shape.contains(local); }

void AnyShape::Paint()
{
    const QRect inner = innerRect();
    const int W = inner.width();
    const int H = inner.height();
    QRegion shape;
    QImage inside;
    if (W > 0 && H > 0) {
        const QRgb maskRgb = toQRgb(translatedColor(m_maskColor, palette()));
        QImage face(W, H, QImage::Format_RGB32);
        face.fill(maskRgb);
        const int d = m_state == StatePressed ? 1 : 0;
        if (!m_pictureImage.isNull()) {
            QPainter painter(&face);
            painter.drawImage(QPoint(m_imageX + d, m_imageY + d), m_pictureImage, QRect(0, 0, W, H));
        }
        if (m_displayFrame && (m_state == StateOver || m_state == StatePressed)) {
            QRgb a = qRgb(255, 255, 255);
            QRgb b = qRgb(130, 130, 130);
            if (m_state == StatePressed)
                std::swap(a, b);
            auto put = [&face](int x, int y, QRgb c) {
                if (x >= 0 && y >= 0 && x < face.width() && y < face.height())
                    reinterpret_cast<QRgb *>(face.scanLine(y))[x] = c;
            };
            // A box with both corners included.
            auto box = [&put](int x1, int y1, int x2, int y2, QRgb c) {
                for (int x = x1; x <= x2; ++x) {
                    put(x, y1, c);
                    put(x, y2, c);
                }
                for (int y = y1; y <= y2; ++y) {
                    put(x1, y, c);
                    put(x2, y, c);
                }
            };
            box(1, 1, W, H, a);
            box(-1, -1, W - 2, H - 2, b);
        }
        if (!m_caption.isEmpty()) {
            QPainter painter(&face);
            QFont f = font();
            // Crisp text: smoothed edges would leave near-mask-coloured
            // pixels around the letters.
            f.setStyleStrategy(QFont::NoAntialias);
            painter.setFont(f);
            const int ascent = QFontMetrics(f).ascent();
            painter.setPen(QColor(255, 255, 255));
            if (m_captionStyle == CaptionRaisedShadow)
                painter.drawText(QPoint(m_captionX - 1, m_captionY - 1 + ascent), m_caption);
            else if (m_captionStyle == CaptionDropShadow)
                painter.drawText(QPoint(m_captionX + 2, m_captionY + 1 + ascent), m_caption);
            const BgrColor colour = m_state != StateNormal ? m_mouseOverCaptionColor : m_captionColor;
            painter.setPen(toQColor(colour, palette()));
            painter.drawText(QPoint(m_captionX, m_captionY + ascent), m_caption);
        }
        m_face = face;

        // What shows: every pixel but those of the mask colour (cut out of
        // the shape) and those of the key colour (skipped by the copy).
        QImage display(W, H, QImage::Format_ARGB32);
        QVector<QRect> runs;
        for (int y = 0; y < H; ++y) {
            const QRgb *src = reinterpret_cast<const QRgb *>(face.constScanLine(y));
            QRgb *dst = reinterpret_cast<QRgb *>(display.scanLine(y));
            int runStart = -1;
            for (int x = 0; x <= W; ++x) {
                const bool inShape = x < W && (src[x] | 0xFF000000u) != (maskRgb | 0xFF000000u);
                if (x < W) {
                    const QRgb px = src[x] | 0xFF000000u;
                    dst[x] = (inShape && px != kKeyColor) ? px : 0u;
                }
                if (inShape && runStart < 0)
                    runStart = x;
                else if (!inShape && runStart >= 0) {
                    runs.append(QRect(inner.left() + runStart, inner.top() + y, x - runStart, 1));
                    runStart = -1;
                }
            }
        }
        inside = display;
        if (!runs.isEmpty())
            shape.setRects(runs.constData(), int(runs.size()));
    } else {
        m_face = QImage();
    }

    // The whole control as it shows: the single-line border, if any, and the
    // face inside it.
    m_display = QImage(size(), QImage::Format_ARGB32_Premultiplied);
    m_display.fill(Qt::transparent);
    if (!m_display.isNull()) {
        QPainter painter(&m_display);
        if (m_hasRestingFrame) {
            painter.setPen(QColor(0, 0, 0));
            painter.drawRect(rect().adjusted(0, 0, -1, -1));
            shape += QRegion(rect()).subtracted(QRegion(inner));
        }
        if (!inside.isNull())
            painter.drawImage(inner.topLeft(), inside);
    }

    if (!m_shapeApplied || shape != m_shape) {
        m_shapeApplied = true;
        m_shape = shape;
        if (shape.isEmpty()) {
            // Nothing of the control is left: it shows nothing and takes no
            // mouse input (an empty mask would mean "no mask" to Qt).
            clearMask();
            setAttribute(Qt::WA_TransparentForMouseEvents, true);
        } else {
            setAttribute(Qt::WA_TransparentForMouseEvents, false);
            setMask(shape);
        }
    }
    update();
}

void AnyShape::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.drawImage(0, 0, m_display);
}

void AnyShape::resizeEvent(QResizeEvent *) { Paint(); }

// ---------------------------------------------------------------------------
// Events

bool AnyShape::event(QEvent *event)
{
    if (event->type() == QEvent::ToolTip) {
        // A disabled control takes no mouse, so it shows no tip either.
        if (isEnabled())
            showTip();
        return true;
    }
    return QWidget::event(event);
}

void AnyShape::changeEvent(QEvent *event)
{
    switch (event->type()) {
    case QEvent::FontChange:
    case QEvent::PaletteChange:
        Paint();
        break;
    case QEvent::EnabledChange:
        if (!isEnabled()) {
            // No input reaches a disabled control: do not keep a hover or
            // pressed look from before.
            m_pressedButton = Qt::NoButton;
            m_entered = false;
            hideTip();
            if (m_state != StateNormal) {
                m_state = StateNormal;
                Paint();
            }
        }
        break;
    default:
        break;
    }
    QWidget::changeEvent(event);
}

void AnyShape::hideEvent(QHideEvent *event)
{
    // Hidden under the mouse: the next showing starts at rest.
    hideTip();
    m_pressedButton = Qt::NoButton;
    m_entered = false;
    if (m_state != StateNormal) {
        m_state = StateNormal;
        Paint();
    }
    QWidget::hideEvent(event);
}

bool AnyShape::pointerIsOver() const
{
    // The window shape leaves holes out, so the widget under the pointer is
    // this control only over its shape.
    return QApplication::widgetAt(QCursor::pos()) == this;
}

void AnyShape::checkHover()
{
    if (!m_entered) {
        m_hoverPoll->stop();
        return;
    }
    if (m_pressedButton == Qt::NoButton && !pointerIsOver()) {
        hideTip();
        exitControl();
    }
}

void AnyShape::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (!m_entered && isEnabled() && pointerIsOver())
        enterControl();
}

void AnyShape::enterControl()
{
    if (!m_hoverPoll) {
        m_hoverPoll = new QTimer(this);
        m_hoverPoll->setInterval(50);
        connect(m_hoverPoll, &QTimer::timeout, this, &AnyShape::checkHover);
    }
    m_hoverPoll->start();
    m_entered = true;
    m_state = StateOver;
    Paint();
    emit MouseEnter();
}

void AnyShape::exitControl()
{
    if (m_hoverPoll)
        m_hoverPoll->stop();
    m_entered = false;
    m_state = StateNormal;
    Paint();
    emit MouseExit();
}

void AnyShape::mousePressEvent(QMouseEvent *event)
{
    if (!buttonCode(event->button())) {
        event->ignore();
        return;
    }
    event->accept();
    hideTip();
    if (event->flags() & Qt::MouseEventCreatedDoubleClick) {
        // Where a platform reports the second press of a double click both
        // as a press and as a double click: not a press (see below).
        m_pressedButton = Qt::NoButton;
        return;
    }
    m_pressedButton = event->button();
    m_state = StatePressed;
    Paint();
    const QPointF pos = event->position();
    QPointer<AnyShape> alive(this);
    emit MouseDown(buttonCode(event->button()), shiftCode(event->modifiers()), float(pos.x()), float(pos.y()));
    if (!alive)
        return;
    // A MouseDown handler that opened a modal box swallowed the release:
    // end the press here instead of keeping the pressed look.
    if (m_pressedButton != Qt::NoButton && event->spontaneous() &&
        !(QGuiApplication::mouseButtons() & m_pressedButton)) {
        m_pressedButton = Qt::NoButton;
        m_state = StateNormal;
        m_entered = false;
        Paint();
    }
}

void AnyShape::mouseDoubleClickEvent(QMouseEvent *event)
{
    // The second press of a double click arrives as this notification
    // instead of a press. It is not a press for this control: no MouseDown,
    // no pressed look, and its release makes no second Click (QWidget would
    // treat it as another press).
    event->accept();
    m_pressedButton = Qt::NoButton;
}

void AnyShape::mouseReleaseEvent(QMouseEvent *event)
{
    const int button = buttonCode(event->button());
    if (!button) {
        event->ignore();
        return;
    }
    event->accept();
    const bool ownPress = event->button() == m_pressedButton;
    if (ownPress)
        m_pressedButton = Qt::NoButton;
    m_state = StateNormal;
    m_entered = false; // the next move over the control enters it again
    Paint();
    const QPointF pos = event->position();
    QPointer<AnyShape> alive(this);
    emit MouseUp(button, shiftCode(event->modifiers()), float(pos.x()), float(pos.y()));
    // A click needs the control's own press and the release on the control
    // itself (not in one of its holes, not outside).
    if (alive && ownPress && hitTest(pos.toPoint()) && isEnabled())
        emit Click();
}

void AnyShape::mouseMoveEvent(QMouseEvent *event)
{
    const QPoint pos = event->position().toPoint();
    if (!rect().contains(pos)) {
        if (m_entered)
            exitControl();
    } else if (!m_entered) {
        enterControl();
    }
    // A move over the control that is already entered changes nothing.
}

void AnyShape::enterEvent(QEnterEvent *event)
{
    // Qt reports entering even to a disabled widget; a disabled control
    // takes no mouse input at all.
    if (!m_entered && isEnabled())
        enterControl();
    QWidget::enterEvent(event);
}

void AnyShape::leaveEvent(QEvent *event)
{
    // Qt reports leaving the shape (a hole counts as outside) when no button
    // is held on the control.
    hideTip();
    if (m_entered)
        exitControl();
    QWidget::leaveEvent(event);
}

// ---------------------------------------------------------------------------
// Tip

void AnyShape::showTip()
{
    if (m_toolTipText.isEmpty()) {
        hideTip();
        return;
    }
    if (!m_tip) {
        m_tip = new QLabel(this, Qt::ToolTip | Qt::BypassGraphicsProxyWidget);
        m_tip->setTextFormat(Qt::PlainText);
        m_tip->setWordWrap(true);
        m_tip->setFrameStyle(QFrame::Box | QFrame::Plain);
        m_tip->setLineWidth(1);
        m_tip->setMargin(kTipMargin - 1);
        m_tip->setAutoFillBackground(true);
        m_tip->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    }
    QPalette pal = m_tip->palette();
    const QColor fore = toQColor(m_toolTipForecolor, palette());
    const QColor back = toQColor(m_toolTipBackcolor, palette());
    pal.setColor(QPalette::Window, back);
    pal.setColor(QPalette::ToolTipBase, back);
    pal.setColor(QPalette::WindowText, fore);
    pal.setColor(QPalette::ToolTipText, fore);
    m_tip->setPalette(pal);
    m_tip->setFont(font());
    m_tip->setText(m_toolTipText);
    const QFontMetrics fm(m_tip->font());
    const int inside = kTipMaxWidth - 2 * kTipMargin;
    const QRect text =
        fm.boundingRect(QRect(0, 0, inside, 100000), Qt::TextWordWrap | Qt::TextExpandTabs, m_toolTipText);
    // The height is the label's own for the width it wraps at: measured any
    // other way, the last line can fall below the window.
    const int tipWidth = qMin(kTipMaxWidth, text.width() + 2 * kTipMargin);
    const QSize size(tipWidth, qMax(m_tip->heightForWidth(tipWidth), text.height() + 2 * kTipMargin));
    m_tip->resize(size);
    // Centred below the control.
    const QPoint below = mapToGlobal(QPoint(width() / 2, height()));
    m_tip->move(below.x() - size.width() / 2, below.y() + 2);
    m_tip->show();
}

void AnyShape::hideTip()
{
    if (m_tip)
        m_tip->hide();
}
