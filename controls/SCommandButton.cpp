#include "controls/SCommandButton.h"

#include <QTimer>
#include "controls/ControlEvents.h"
#include "platform/Forms.h"

#include <QApplication>
#include <QCursor>
#include <QFocusEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QShortcut>

#include <cstdlib>

using controls::buttonCode;
using controls::ButtonLeft;
using controls::ButtonRight;
using controls::buttonsCode;
using controls::shiftCode;

namespace {

// The key codes the windows' key handlers compare with (arrows 37 to 40,
// letters and digits as their upper-case character code, ...).
int keyCodeOf(int key)
{
    if ((key >= Qt::Key_A && key <= Qt::Key_Z) || (key >= Qt::Key_0 && key <= Qt::Key_9) || key == Qt::Key_Space)
        return key;
    if (key >= Qt::Key_F1 && key <= Qt::Key_F24)
        return 112 + (key - Qt::Key_F1);
    switch (key) {
    case Qt::Key_Backspace:
        return 8;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        return 9;
    case Qt::Key_Clear:
        return 12;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return 13;
    case Qt::Key_Shift:
        return 16;
    case Qt::Key_Control:
        return 17;
    case Qt::Key_Alt:
        return 18;
    case Qt::Key_Pause:
        return 19;
    case Qt::Key_CapsLock:
        return 20;
    case Qt::Key_Escape:
        return 27;
    case Qt::Key_PageUp:
        return 33;
    case Qt::Key_PageDown:
        return 34;
    case Qt::Key_End:
        return 35;
    case Qt::Key_Home:
        return 36;
    case Qt::Key_Left:
        return 37;
    case Qt::Key_Up:
        return 38;
    case Qt::Key_Right:
        return 39;
    case Qt::Key_Down:
        return 40;
    case Qt::Key_Print:
        return 44;
    case Qt::Key_Insert:
        return 45;
    case Qt::Key_Delete:
        return 46;
    case Qt::Key_Help:
        return 47;
    case Qt::Key_NumLock:
        return 144;
    case Qt::Key_ScrollLock:
        return 145;
    default:
        return key & 0xFFFF;
    }
}

} // namespace

SCommandButton::SCommandButton(QWidget *parent) : QWidget(parent)
{
    // Every pixel of the face is drawn by the control (the corners take the
    // container's colour), so Qt need not paint the parent beneath it.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::StrongFocus);
    // Move events without a button held drive the hot look.
    setMouseTracking(true);

    m_lastButton = ButtonRight;
    CacheSystemColors();
    m_foreColor = systemColor(SysButtonText, palette());
    m_backColor = m_face3d;
    m_enabledFlag = !testAttribute(Qt::WA_ForceDisabled);
    m_width = width();
    m_height = height();
    m_captionRect = QRect(0, 0, m_width, m_height);
    updateAccessKey();

    // The default button's face follows which control holds the focus
    // (the focused button is the one shown as the button Enter presses).
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget *old, QWidget *now) {
        if (!m_default)
            return;
        QWidget *win = window();
        if ((old && old->window() == win) || (now && now->window() == win))
            ambientChanged();
    });

    Redraw(m_style, LookNormal, false);
}

SCommandButton::~SCommandButton() = default;

// ---------------------------------------------------------------------------
// Properties

void SCommandButton::setCaption(const QString &caption)
{
    if (caption == m_caption)
        return;
    m_caption = caption;
    Redraw(m_style, LookNormal, false);
    updateAccessKey();
}

void SCommandButton::setEnabled(bool enabled)
{
    QWidget::setEnabled(enabled);
    m_enabledFlag = !testAttribute(Qt::WA_ForceDisabled);
    Redraw(m_style, LookNormal, false);
    updateShortcuts();
}

void SCommandButton::setDefault(bool on)
{
    m_default = on;
    Redraw(m_style, LookNormal, false);
    updateShortcuts();
}

void SCommandButton::setCancel(bool on)
{
    m_cancel = on;
    updateShortcuts();
}

void SCommandButton::setForeColor(BgrColor color)
{
    m_foreColor = color;
    Redraw(m_style, LookNormal, false);
}

void SCommandButton::setStyleButton(int style)
{
    m_style = style;
    Redraw(m_style, LookNormal, false);
}

void SCommandButton::setMousePointer(int shape)
{
    m_mousePointer = qint16(shape);
    applyCursor();
}

void SCommandButton::setMouseIcon(const QPixmap &icon)
{
    m_mouseIcon = icon;
    applyCursor();
}

void SCommandButton::applyCursor()
{
    static const Qt::CursorShape shapes[] = {
        Qt::ArrowCursor,     // 0 (not used: default cursor)
        Qt::ArrowCursor,     // 1 arrow
        Qt::CrossCursor,     // 2 cross
        Qt::IBeamCursor,     // 3 I-beam
        Qt::ArrowCursor,     // 4 icon
        Qt::SizeAllCursor,   // 5 size
        Qt::SizeBDiagCursor, // 6 size NE-SW
        Qt::SizeVerCursor,   // 7 size N-S
        Qt::SizeFDiagCursor, // 8 size NW-SE
        Qt::SizeHorCursor,   // 9 size W-E
        Qt::UpArrowCursor,   // 10 up arrow
        Qt::WaitCursor,      // 11 hourglass
        Qt::ForbiddenCursor, // 12 no drop
        Qt::BusyCursor,      // 13 arrow and hourglass
        Qt::WhatsThisCursor, // 14 arrow and question mark
        Qt::SizeAllCursor,   // 15 size all
    };
    if (m_mousePointer == 99 && !m_mouseIcon.isNull())
        setCursor(QCursor(m_mouseIcon));
    else if (m_mousePointer >= 1 && m_mousePointer <= 15)
        setCursor(shapes[m_mousePointer]);
    else
        unsetCursor();
}

// ---------------------------------------------------------------------------
// Access key, default and cancel keys

QString SCommandButton::accessKeyOf(const QString &caption)
{
    const int n = int(caption.size());
    if (n == 0)
        return QString();
    int searchPos = n; // 1-based position the search for "&" starts from
    for (;;) {
        const int p = int(caption.lastIndexOf(QLatin1Char('&'), searchPos - 1)) + 1; // 0 when none
        if (p == 1)
            return n >= 2 ? caption.mid(1, 1) : QString();
        if (p == n)
            return QString();
        if (p > 1 && caption.at(p - 2) == QLatin1Char('&')) {
            // "&&" is a literal ampersand: look further left.
            searchPos = p - 2;
            if (searchPos == 0)
                return QString();
            continue;
        }
        return caption.mid(p, 1); // the character after p; the first one when p is 0
    }
}

void SCommandButton::updateAccessKey()
{
    m_accessKey = accessKeyOf(m_caption);
    delete m_accessShortcut;
    m_accessShortcut = nullptr;
    if (!m_accessKey.isEmpty()) {
        // Always with Alt: a bare key would press the button while the
        // learner types into a text box of the same window.
        const QChar key = m_accessKey.at(0).toUpper();
        m_accessShortcut = new QShortcut(QKeySequence(QKeyCombination(Qt::AltModifier, Qt::Key(key.unicode()))), this);
        m_accessShortcut->setContext(Qt::WindowShortcut);
        connect(m_accessShortcut, &QShortcut::activated, this, &SCommandButton::click);
        // Two controls with the same key: each press moves the focus to the
        // next of them instead of pressing one at random.
        connect(m_accessShortcut, &QShortcut::activatedAmbiguously, this,
                [this] { setFocus(Qt::ShortcutFocusReason); });
    }
    updateShortcuts();
}

void SCommandButton::updateShortcuts()
{
    auto ensure = [this](QShortcut *&shortcut, bool wanted, QKeyCombination key) {
        if (wanted && !shortcut) {
            shortcut = new QShortcut(QKeySequence(key), this);
            shortcut->setContext(Qt::WindowShortcut);
            connect(shortcut, &QShortcut::activated, this, &SCommandButton::click);
        } else if (!wanted && shortcut) {
            delete shortcut;
            shortcut = nullptr;
        }
    };
    ensure(m_enterShortcut, m_default, QKeyCombination(Qt::Key_Return));
    ensure(m_keypadEnterShortcut, m_default, Qt::KeypadModifier | Qt::Key_Enter);
    ensure(m_escapeShortcut, m_cancel, QKeyCombination(Qt::Key_Escape));
    // A disabled control takes no keys; its shortcuts must not compete with
    // those of enabled controls either.
    const bool on = isEnabled();
    for (QShortcut *s : {m_accessShortcut, m_enterShortcut, m_keypadEnterShortcut, m_escapeShortcut})
        if (s)
            s->setEnabled(on);
}

void SCommandButton::click()
{
    if (!isEnabled())
        return;
    emit Click();
}

// ---------------------------------------------------------------------------
// Events

void SCommandButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.drawImage(0, 0, m_face);
}

void SCommandButton::resizeEvent(QResizeEvent *)
{
    m_width = width();
    m_height = height();
    m_captionRect = QRect(0, 0, m_width, m_height);
    Redraw(m_style, LookNormal, false);
}

void SCommandButton::changeEvent(QEvent *event)
{
    switch (event->type()) {
    case QEvent::EnabledChange: {
        const bool own = !testAttribute(Qt::WA_ForceDisabled);
        if (!isEnabled())
            m_heldButton = Qt::NoButton;
        if (own != m_enabledFlag) {
            m_enabledFlag = own;
            Redraw(m_style, LookNormal, false);
        }
        updateShortcuts();
        break;
    }
    case QEvent::FontChange:
        Redraw(m_style, LookNormal, false);
        break;
    case QEvent::PaletteChange:
        // New system colours or a new container colour.
        CacheSystemColors();
        ambientChanged();
        break;
    case QEvent::ParentChange:
        ambientChanged();
        break;
    default:
        break;
    }
    QWidget::changeEvent(event);
}

void SCommandButton::pressHandling(int button, int shift, float x, float y)
{
    m_lastButton = button;
    if (button != ButtonRight && m_enabledFlag) {
        if (m_default)
            Redraw(m_style, LookDefault, true);
        else
            Redraw(m_style, LookPressed, false);
    }
    QPointer<SCommandButton> alive(this);
    emit MouseDown(button, shift, x, y);
    if (!alive)
        return;
    emit Click();
    if (!alive)
        return;
    // The Click handler may have opened a modal box, which swallowed the
    // release, or switched the window off for a while, which ended the press:
    // either way the release never reaches us, so the press ends here rather
    // than leaving the pressed look on the face. (Only a press that came from
    // the mouse can be compared with the mouse's buttons.)
    const bool stillHeld =
        m_heldButton != Qt::NoButton && (!m_heldFromMouse || (QGuiApplication::mouseButtons() & m_heldButton));
    if (!stillHeld)
        finishInterruptedPress();
}

void SCommandButton::finishInterruptedPress()
{
    m_heldButton = Qt::NoButton;
    // A release that did arrive has drawn the rest look already.
    const bool pressedLook = m_lookState == LookPressed || m_lookState == LookDefault;
    if (pressedLook && m_enabledFlag)
        Redraw(m_style, cursorIsOver() ? LookHot : LookNormal, false);
}

void SCommandButton::mousePressEvent(QMouseEvent *event)
{
    const int button = buttonCode(event->button());
    if (!button) {
        event->ignore();
        return;
    }
    event->accept();
    if (event->flags() & Qt::MouseEventCreatedDoubleClick) {
        // Where a platform reports the second press of a double click both
        // as a press and as a double click, the double click is the one
        // that counts.
        return;
    }
    m_heldButton = event->button();
    m_heldFromMouse = event->spontaneous();
    const QPointF pos = event->position();
    pressHandling(button, shiftCode(event->modifiers()), float(pos.x()), float(pos.y()));
}

void SCommandButton::mouseDoubleClickEvent(QMouseEvent *event)
{
    // The second press of a double click arrives as this notification
    // instead of a press. Only a left double click counts as a press, with
    // the fixed values below; QWidget would treat it as a plain press.
    if (!buttonCode(event->button())) {
        event->ignore();
        return;
    }
    event->accept();
    m_heldButton = event->button();
    m_heldFromMouse = event->spontaneous();
    if (m_lastButton == ButtonLeft) {
        pressHandling(ButtonLeft, 1, 1.0f, 1.0f);
        update();
    }
}

void SCommandButton::mouseReleaseEvent(QMouseEvent *event)
{
    const int button = buttonCode(event->button());
    if (!button) {
        event->ignore();
        return;
    }
    event->accept();
    if (event->button() == m_heldButton || event->buttons() == Qt::NoButton)
        m_heldButton = Qt::NoButton;
    const QPointF pos = event->position();
    if (button != ButtonRight && m_enabledFlag)
        Redraw(m_style, isOver(pos.toPoint()) ? LookHot : LookNormal, false);
    update();
    emit MouseUp(button, shiftCode(event->modifiers()), float(pos.x()), float(pos.y()));
}

void SCommandButton::mouseMoveEvent(QMouseEvent *event)
{
    const QPointF pos = event->position();
    const int buttons = buttonsCode(event->buttons());
    if (!isOver(pos.toPoint())) {
        // Draw the normal look but remember the state, so that a pressed
        // button dragged out and back in shows pressed again.
        const int remembered = m_lookState;
        Redraw(m_style, LookNormal, false);
        m_lookState = remembered;
    } else if (buttons != ButtonLeft) {
        Redraw(m_style, LookHot, false);
    } else {
        Redraw(m_style, m_lookState, m_default);
    }
    emit MouseMove(buttons, shiftCode(event->modifiers()), float(pos.x()), float(pos.y()));
    update();
}

void SCommandButton::leaveEvent(QEvent *event)
{
    // The mouse has left without a button held on us: back to the normal
    // look, whatever happened in between (focus change, a release over us,
    // a modal box opening above us).
    if (m_heldButton == Qt::NoButton && m_lookState != LookNormal)
        Redraw(m_style, LookNormal, false);
    QWidget::leaveEvent(event);
}

void SCommandButton::hideEvent(QHideEvent *event)
{
    // Hidden under the mouse (a Click handler that hides its window, say):
    // the release will not come to us, and once hidden the mouse cannot be
    // over us, so the next showing starts at rest.
    m_heldButton = Qt::NoButton;
    if (m_lookState != LookNormal && m_lookState != LookNone)
        Redraw(m_style, LookNormal, false);
    QWidget::hideEvent(event);
}

bool SCommandButton::event(QEvent *event)
{
    // Enter on the focused button is the button's own key, ahead of the
    // window's default-button shortcut.
    if (event->type() == QEvent::ShortcutOverride) {
        auto *key = static_cast<QKeyEvent *>(event);
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) &&
            !(key->modifiers() & ~Qt::KeypadModifier)) {
            event->accept();
            return true;
        }
    }
    return QWidget::event(event);
}

void SCommandButton::showEvent(QShowEvent *event)
{
    // Shown again (after a modal loop hid or covered it, say): lit only when
    // the pointer is really over it.
    if (m_heldButton == Qt::NoButton && (m_lookState == LookHot || m_lookState == LookNormal) && m_enabledFlag)
        Redraw(m_style, cursorIsOver() ? LookHot : LookNormal, false);
    QWidget::showEvent(event);
}

void SCommandButton::keyPressEvent(QKeyEvent *event)
{
    const int key = event->key();
    // Enter goes to the focused button, which is drawn as the one Enter
    // presses (see displayAsDefault); the container delivers it as a click.
    if ((key == Qt::Key_Return || key == Qt::Key_Enter) && !(event->modifiers() & ~Qt::KeypadModifier)) {
        event->accept();
        click();
        return;
    }
    if (key == Qt::Key_Right || key == Qt::Key_Down)
        focusNextPrevChild(true);
    else if (key == Qt::Key_Left || key == Qt::Key_Up)
        focusNextPrevChild(false);
    QPointer<SCommandButton> alive(this);
    emit KeyDown(keyCodeOf(key), shiftCode(event->modifiers()));
    if (alive && !event->text().isEmpty())
        emit KeyPress(event->text().at(0).unicode());
    event->accept();
}

void SCommandButton::keyReleaseEvent(QKeyEvent *event)
{
    emit KeyUp(keyCodeOf(event->key()), shiftCode(event->modifiers()));
    update();
    event->accept();
}

void SCommandButton::focusInEvent(QFocusEvent *event)
{
    m_focusFlag = true;
    Redraw(m_style, m_lookState, m_default);
    QWidget::focusInEvent(event);
}

void SCommandButton::focusOutEvent(QFocusEvent *event)
{
    // Drawn while the focus flag is still set; the look no longer counts as
    // the one Enter presses, since the focus is elsewhere.
    Redraw(m_style, m_lookState, m_default);
    m_focusFlag = false;
    update();
    QWidget::focusOutEvent(event);
}

void SCommandButton::ambientChanged() { Redraw(m_style, LookNormal, false); }

// ---------------------------------------------------------------------------
// Hit tests and the container

bool SCommandButton::isOver(const QPoint &local) const
{
    if (!rect().contains(local))
        return false;
    if (isWindow())
        return true;
    // Another control lying over this one takes the mouse there.
    QWidget *win = window();
    return win->childAt(mapTo(win, local)) == this;
}

bool SCommandButton::cursorIsOver() const
{
    const QPoint global = QCursor::pos();
    return QApplication::widgetAt(global) == this;
}

bool SCommandButton::displayAsDefault() const
{
    // The button Enter would press: the focused button, else the default
    // button while no other button holds the focus.
    if (hasFocus())
        return true;
    if (!m_default)
        return false;
    QWidget *focused = QApplication::focusWidget();
    return !(focused && focused != this && focused->window() == window() &&
             qobject_cast<const SCommandButton *>(focused));
}

BgrColor SCommandButton::containerBackColor() const
{
    const QWidget *container = parentWidget();
    if (!container)
        return 0;
    return fromQColor(container->palette().color(container->backgroundRole()));
}

void SCommandButton::CacheSystemColors()
{
    const QPalette &pal = palette();
    m_face3d = systemColor(SysButtonFace, pal);
    m_shadow = systemColor(SysButtonShadow, pal);
    m_highlight = systemColor(SysButtonHighlight, pal);
    m_darkShadow = systemColor(SysDarkShadow3D, pal);
}

// ---------------------------------------------------------------------------
// Painting

void SCommandButton::setPixel(int x, int y, BgrColor c)
{
    if (x < 0 || y < 0 || x >= m_face.width() || y >= m_face.height())
        return;
    reinterpret_cast<QRgb *>(m_face.scanLine(y))[x] = toQRgb(c);
}

void SCommandButton::DrawLine(int x1, int y1, int x2, int y2, BgrColor c)
{
    // From (x1, y1) toward (x2, y2); the end point itself is not drawn.
    if (y1 == y2) {
        const int step = x2 > x1 ? 1 : -1;
        for (int x = x1; x != x2; x += step)
            setPixel(x, y1, c);
        return;
    }
    if (x1 == x2) {
        const int step = y2 > y1 ? 1 : -1;
        for (int y = y1; y != y2; y += step)
            setPixel(x1, y, c);
        return;
    }
    const int dx = std::abs(x2 - x1), sx = x1 < x2 ? 1 : -1;
    const int dy = -std::abs(y2 - y1), sy = y1 < y2 ? 1 : -1;
    int err = dx + dy;
    int x = x1, y = y1;
    while (x != x2 || y != y2) {
        setPixel(x, y, c);
        const int e2 = 2 * err;
        if (e2 >= dy) {
            err += dy;
            x += sx;
        }
        if (e2 <= dx) {
            err += dx;
            y += sy;
        }
    }
}

void SCommandButton::FillOrFrameRect(int x, int y, int w, int h, BgrColor c, bool frame)
{
    if (w <= 0 || h <= 0)
        return;
    if (frame) {
        DrawLine(x, y, x + w, y, c);
        DrawLine(x, y + h - 1, x + w, y + h - 1, c);
        DrawLine(x, y, x, y + h, c);
        DrawLine(x + w - 1, y, x + w - 1, y + h, c);
        return;
    }
    for (int yy = y; yy < y + h; ++yy)
        for (int xx = x; xx < x + w; ++xx)
            setPixel(xx, yy, c);
}

void SCommandButton::DrawOutline(BgrColor c)
{
    const int W = m_face.width(), H = m_face.height();
    DrawLine(2, 0, W - 2, 0, c);
    DrawLine(2, H - 1, W - 2, H - 1, c);
    DrawLine(0, 2, 0, H - 2, c);
    DrawLine(W - 1, 2, W - 1, H - 2, c);
}

void SCommandButton::SetCornerPixels(BgrColor c)
{
    const int W = m_face.width(), H = m_face.height();
    setPixel(1, 1, c);
    setPixel(1, H - 2, c);
    setPixel(W - 2, 1, c);
    setPixel(W - 2, H - 2, c);
}

void SCommandButton::DrawRaisedEdges(BgrColor base, int k1, int k2, int k3, int k4)
{
    const int W = m_face.width(), H = m_face.height();
    DrawLine(2, 1, W - 2, 1, ShadeColor(base, k1));
    DrawLine(1, 2, W - 2, 2, ShadeColor(base, k2));
    DrawLine(1, 2, 1, H - 2, ShadeColor(base, k3));
    DrawLine(2, 3, 2, H - 3, ShadeColor(base, k4));
}

void SCommandButton::DrawShadowEdges(BgrColor base, int k1, int k2, int k3, int k4)
{
    const int W = m_face.width(), H = m_face.height();
    DrawLine(2, H - 2, W - 2, H - 2, ShadeColor(base, k1));
    DrawLine(1, H - 3, W - 2, H - 3, ShadeColor(base, k2));
    DrawLine(W - 2, 2, W - 2, H - 2, ShadeColor(base, k3));
    DrawLine(W - 3, 3, W - 3, H - 3, ShadeColor(base, k4));
}

void SCommandButton::RoundCornersToParent()
{
    const int W = m_face.width(), H = m_face.height();
    const BgrColor c = containerBackColor();
    const QPoint corners[] = {
        {0, 0},     {1, 0},     {0, 1},     {W - 1, 0},     {W - 2, 0},     {W - 1, 1},
        {0, H - 1}, {0, H - 2}, {1, H - 1}, {W - 1, H - 1}, {W - 2, H - 1}, {W - 1, H - 2},
    };
    for (const QPoint &p : corners)
        setPixel(p.x(), p.y(), c);
}

void SCommandButton::DrawDoubleFrame(BgrColor c)
{
    const int W = m_face.width(), H = m_face.height();
    DrawLine(2, 0, W - 2, 0, c);
    DrawLine(2, H - 1, W - 2, H - 1, c);
    DrawLine(0, 2, 0, H - 2, c);
    DrawLine(W - 1, 2, W - 1, H - 2, c);
    DrawLine(5, 3, W - 5, 3, c);
    DrawLine(5, H - 4, W - 5, H - 4, c);
    DrawLine(3, 5, 3, H - 5, c);
    DrawLine(W - 4, 5, W - 4, H - 5, c);
    setPixel(1, 1, c);
    setPixel(1, H - 2, c);
    setPixel(W - 2, 1, c);
    setPixel(W - 2, H - 2, c);
    setPixel(4, 4, c);
    setPixel(4, H - 5, c);
    setPixel(W - 5, 4, c);
    setPixel(W - 5, H - 5, c);
}

void SCommandButton::FillVerticalGradient(BgrColor top, BgrColor bottom, int x1, int y0, int x2, int n)
{
    if (n <= 0)
        return;
    auto channel = [n](int from, int to, int i) { return roundToEven(from + double(to - from) * i / n); };
    for (int i = 0; i <= n; ++i) {
        const BgrColor c = rgbColor(channel(redOf(top), redOf(bottom), i), channel(greenOf(top), greenOf(bottom), i),
                                    channel(blueOf(top), blueOf(bottom), i));
        DrawLine(x1, y0 + i, x2, y0 + i, c);
    }
}

void SCommandButton::DrawCaption(BgrColor base)
{
    const BgrColor colour = m_enabledFlag ? translatedColor(m_foreColor, palette()) : ShadeColor(base, -104);
    QPainter painter(&m_face);
    painter.setFont(font());
    painter.setPen(toQColor(colour));
    painter.drawText(m_captionRect,
                     Qt::AlignHCenter | Qt::AlignVCenter | Qt::TextSingleLine | Qt::TextShowMnemonic |
                         Qt::TextExpandTabs,
                     m_caption);
}

void SCommandButton::Redraw(int style, int state, bool pressedDefault)
{
    if (state == LookNormal && m_default) {
        state = LookDefault;
        pressedDefault = false;
    }
    const int W = m_width < 1 ? 255 : m_width;
    const int H = m_height < 1 ? 255 : m_height;
    if (m_face.size() != QSize(W, H))
        m_face = QImage(W, H, QImage::Format_RGB32);
    m_face.fill(toQColor(translatedColor(m_backColor, palette())));

    if (style == StyleGradient) {
        drawGradientLook(state, pressedDefault);
    } else {
        m_backColor = containerBackColor();
        drawRaisedLook(state, pressedDefault);
    }
    m_lookState = state;
    if (state == LookHot) {
        if (!m_hoverPoll) {
            m_hoverPoll = new QTimer(this);
            m_hoverPoll->setInterval(50);
            connect(m_hoverPoll, &QTimer::timeout, this, &SCommandButton::checkHover);
        }
        m_hoverPoll->start();
    } else if (m_hoverPoll) {
        m_hoverPoll->stop();
    }
    update();
}

void SCommandButton::checkHover()
{
    if (m_heldButton == Qt::NoButton && m_lookState == LookHot && !cursorIsOver())
        Redraw(m_style, LookNormal, false);
}

void SCommandButton::drawRaisedLook(int state, bool pressedDefault)
{
    const int W = m_face.width(), H = m_face.height();
    BgrColor base = 0;
    if (m_enabledFlag) {
        FillOrFrameRect(0, 0, W, H, m_face3d, false);
        float step = 0.0f;
        bool topDown = true;
        bool rows = true;
        enum Edges { NoEdges, RaisedOut, PressedIn, DefaultRest } edges = NoEdges;
        switch (state) {
        case LookNormal:
            base = ShadeColor(m_face3d, 48);
            step = 25.0f / float(H);
            edges = RaisedOut;
            break;
        case LookPressed:
            base = ShadeColor(m_darkShadow, 80);
            step = 15.0f / float(H);
            topDown = false;
            edges = PressedIn;
            break;
        case LookHot:
            base = ShadeColor(m_shadow, 64);
            step = 25.0f / float(H);
            edges = RaisedOut;
            break;
        case LookDefault:
            if (pressedDefault) {
                base = ShadeColor(m_face3d, 118);
                step = 25.0f / float(H);
                topDown = false;
                edges = PressedIn;
            } else {
                base = ShadeColor(m_face3d, 144);
                step = -8.0f / float(H);
                edges = DefaultRest;
            }
            break;
        default:
            rows = false;
            break;
        }
        if (rows) {
            for (int i = 1; i <= H; ++i) {
                // Single precision, as the shading steps were tuned with it.
                const float r = -step * float(i);
                const BgrColor c = ShadeColor(base, roundToEven(double(r)));
                const int y = topDown ? i : H - i;
                DrawLine(0, y, W, y, c);
            }
        }
        switch (edges) {
        case RaisedOut:
            DrawShadowEdges(base, -48, -32, -36, -24);
            DrawRaisedEdges(base, 16, 10, -5, -10);
            break;
        case PressedIn:
            DrawShadowEdges(base, 16, 10, 5, 0);
            DrawRaisedEdges(base, -32, -24, -32, -22);
            break;
        case DefaultRest:
            DrawRaisedEdges(base, 16, 10, -5, -10);
            DrawShadowEdges(base, -48, -32, -36, -24);
            break;
        case NoEdges:
            break;
        }
        const BgrColor outline =
            (displayAsDefault() && m_focusFlag) ? OffsetColor(m_darkShadow, -32) : OffsetColor(m_darkShadow, 21);
        DrawOutline(outline);
        SetCornerPixels(outline);
    } else {
        base = ShadeColor(m_face3d, 48);
        FillOrFrameRect(0, 0, W, H, ShadeColor(base, -24), false);
        DrawOutline(ShadeColor(base, -84));
        SetCornerPixels(ShadeColor(base, -72));
    }
    RoundCornersToParent();
    DrawCaption(base);
}

void SCommandButton::drawGradientLook(int state, bool pressedDefault)
{
    const int W = m_face.width(), H = m_face.height();
    BgrColor c1 = 0, c2 = 0;
    if (!m_enabledFlag) {
        c1 = OffsetColor(m_face3d, -5);
        c2 = OffsetColor(m_face3d, -21);
    } else {
        switch (state) {
        case LookNormal:
            c1 = OffsetColor(m_highlight, -6);
            c2 = OffsetColor(m_shadow, -6);
            break;
        case LookPressed:
            c1 = OffsetColor(m_face3d, 37);
            c2 = OffsetColor(m_shadow, -53);
            break;
        case LookHot:
            c1 = BrightenQuantized(m_highlight);
            c2 = OffsetColor(m_face3d, -87);
            break;
        case LookDefault:
            if (pressedDefault) {
                c1 = OffsetColor(m_face3d, 37);
                c2 = OffsetColor(m_shadow, -53);
            } else {
                c1 = OffsetColor(m_face3d, -53);
                c2 = OffsetColor(m_face3d, -21);
            }
            break;
        default:
            break;
        }
    }
    FillVerticalGradient(BrightenQuantized(c2), BrightenQuantized(c1), 1, 1, W - 1, H - 3);
    FillVerticalGradient(OffsetColor(c1, 45), OffsetColor(c2, 15), 4, 5, W - 3, H - 11);
    DrawLine(2, 1, W - 2, 1, OffsetColor(m_face3d, 5));
    DrawLine(1, 2, W - 1, 2, OffsetColor(m_face3d, 2));
    DrawLine(5, 4, W - 4, 4, OffsetColor(c1, 53));
    DrawLine(4, 5, W - 4, 5, OffsetColor(c1, 50));
    DrawLine(1, H - 3, W - 1, H - 3, OffsetColor(m_face3d, -16));
    DrawLine(1, H - 2, W - 1, H - 2, OffsetColor(m_face3d, -24));
    DrawLine(4, H - 6, W - 4, H - 6, OffsetColor(c2, 21));
    DrawLine(5, H - 5, W - 4, H - 5, OffsetColor(c2, 18));
    BgrColor frame;
    if (!m_enabledFlag)
        frame = ShadeColor(m_face3d, -52);
    else if (displayAsDefault() && m_focusFlag)
        frame = OffsetColor(m_darkShadow, -32);
    else
        frame = OffsetColor(m_darkShadow, 21);
    DrawDoubleFrame(frame);
    RoundCornersToParent();
    DrawCaption(ShadeColor(m_face3d, 48));
}

SCommandButton *twipsCommandButton(QWidget *parent, const QString &name, const QString &caption, double l, double t,
                                   double w, double h)
{
    auto *button = new SCommandButton(parent);
    button->setObjectName(name);
    button->setCaption(caption);
    setTwips(button, l, t, w, h);
    return button;
}
