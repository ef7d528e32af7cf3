#include "controls/GlassButtons.h"
#include "controls/SCommandButton.h"
#include "controls/ControlEvents.h"

#include <QHash>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPalette>
#include <QShortcut>

#include "controls/ColorUtil.h"

using namespace controls;

namespace {

// Where the caption label sits at rest (the focus rectangle reaches three
// pixels past its sides and two below it, still inside the face).
const QRect LabelPlace(8, 8, 77, 16);

struct Picture {
    QImage image;
    QBitmap mask;
};

// The pictures of the image list, loaded once, with the window shape of each.
const Picture &picture(const QString &key)
{
    static QHash<QString, Picture> cache;
    auto it = cache.find(key);
    if (it == cache.end()) {
        Picture p;
        p.image = QImage(QStringLiteral(":/controls/glass_%1.png").arg(key)).convertToFormat(QImage::Format_ARGB32);
        if (!p.image.isNull())
            p.mask = QBitmap::fromImage(p.image.createAlphaMask());
        it = cache.insert(key, p);
    }
    return it.value();
}

} // namespace

GlassButtons::GlassButtons(QWidget *parent) : QWidget(parent)
{
    loadControlPictures();
    setFixedSize(FixedWidth, FixedHeight);
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_TranslucentBackground);

    m_label = new QLabel(this);
    m_label->setObjectName(QStringLiteral("lblCaption"));
    m_label->setGeometry(LabelPlace);
    m_label->setAlignment(Qt::AlignCenter);
    m_label->setTextFormat(Qt::PlainText);
    // The label's mouse is the control's mouse.
    m_label->setAttribute(Qt::WA_TransparentForMouseEvents);
    QPalette pal = m_label->palette();
    pal.setColor(QPalette::Active, QPalette::WindowText, Qt::white);
    pal.setColor(QPalette::Inactive, QPalette::WindowText, Qt::white);
    pal.setColor(QPalette::Disabled, QPalette::WindowText, QColor(96, 98, 104));
    m_label->setPalette(pal);

    m_timerGlowing = new QTimer(this);
    m_timerGlowing->setObjectName(QStringLiteral("TimerGlowing"));
    m_timerGlowing->setInterval(BlinkMs);
    connect(m_timerGlowing, &QTimer::timeout, this, &GlassButtons::TimerGlowing_Timer);

    m_enterShortcut = new QShortcut(QKeySequence(Qt::Key_Return), this);
    m_keypadEnterShortcut = new QShortcut(QKeySequence(Qt::Key_Enter), this);
    for (QShortcut *s : {m_enterShortcut, m_keypadEnterShortcut}) {
        s->setContext(Qt::WindowShortcut);
        s->setEnabled(false);
        connect(s, &QShortcut::activated, this, &GlassButtons::accessKeyPress);
    }

    // Blink stopped, state normal, full colour; the caption through its
    // property so that its resting place is taken.
    setCaption(QStringLiteral("GlassButton"));
    Redraw();
}

GlassButtons::~GlassButtons() = default;

namespace {
// The caption as the label shows it: "&&" is one "&", a single "&" only
// marks the access key.
QString shownCaption(const QString &caption)
{
    QString shown;
    shown.reserve(caption.size());
    for (qsizetype i = 0; i < caption.size(); ++i) {
        if (caption.at(i) == QLatin1Char('&')) {
            if (i + 1 < caption.size() && caption.at(i + 1) == QLatin1Char('&'))
                shown += QLatin1Char('&');
            else
                continue;
            ++i;
            continue;
        }
        shown += caption.at(i);
    }
    return shown;
}
} // namespace

void GlassButtons::setCaption(const QString &caption)
{
    m_caption = caption;
    m_label->setText(shownCaption(caption));
    delete m_accessShortcut;
    m_accessShortcut = nullptr;
    const QString key = SCommandButton::accessKeyOf(caption);
    if (!key.isEmpty()) {
        // With Alt, as every access key of the program: a bare key would
        // press the button while the learner types into a text box.
        m_accessShortcut =
            new QShortcut(QKeySequence(QKeyCombination(Qt::AltModifier, Qt::Key(key.at(0).toUpper().unicode()))), this);
        m_accessShortcut->setContext(Qt::WindowShortcut);
        connect(m_accessShortcut, &QShortcut::activated, this, &GlassButtons::accessKeyPress);
    }
    // The label is shifted while the face is pressed; its resting place is
    // where it goes back to, not where it stands at that moment.
    const QPoint shift = m_state == StateDown ? QPoint(2, 2) : QPoint(0, 0);
    m_captionTop = float(m_label->y() - shift.y());
    m_captionLeft = float(m_label->x() - shift.x());
}

void GlassButtons::setEnabled(bool enabled)
{
    QWidget::setEnabled(enabled);
    m_state = enabled ? StateNormal : StateDisabled;
    Redraw();
}

void GlassButtons::setLowColor(int value)
{
    if (value == 0 || value == 4)
        m_lowColor = value;
    Redraw();
}

void GlassButtons::setDefault(bool on)
{
    m_default = on;
    m_enterShortcut->setEnabled(on);
    m_keypadEnterShortcut->setEnabled(on);
    ambientChanged();
}

// The blink runs exactly while the control is shown as the default button.
// When it stops the face goes back to normal rather than stay lit.
void GlassButtons::ambientChanged()
{
    if (m_default) {
        if (!m_timerGlowing->isActive())
            m_timerGlowing->start();
    } else {
        m_timerGlowing->stop();
        if (m_state == StateGlow)
            m_state = StateNormal;
    }
    Redraw();
}

void GlassButtons::TimerGlowing_Timer()
{
    if (m_state == StateNormal)
        m_state = StateGlow;
    else if (m_state == StateGlow)
        m_state = StateNormal;
    else
        return;
    Redraw();
}

QString GlassButtons::pictureKey() const
{
    static const char *const names[] = {"disabled", "normal", "down", "glow"};
    QString key = QLatin1String(names[m_state]);
    if (m_lowColor == 4)
        key += QLatin1String("256");
    return key;
}

QRect GlassButtons::focusRect() const
{
    const float left = float(m_label->x()) - 3;
    const float top = float(m_label->y());
    const float right = float(m_label->x() + m_label->width()) + 3;
    const float bottom = float(m_label->y() + m_label->height()) + 2;
    const int l = roundToEven(left), t = roundToEven(top), r = roundToEven(right), b = roundToEven(bottom);
    return QRect(QPoint(l, t), QPoint(r - 1, b - 1));
}

void GlassButtons::Redraw()
{
    const Picture &pic = picture(pictureKey());
    m_face = pic.image.isNull() ? QImage(FixedWidth, FixedHeight, QImage::Format_ARGB32) : pic.image;
    if (pic.image.isNull())
        m_face.fill(Qt::transparent);
    if (!pic.mask.isNull())
        setMask(pic.mask);

    const int d = m_state == StateDown ? 2 : 0;
    m_label->move(roundToEven(m_captionLeft) + d, roundToEven(m_captionTop) + d);

    if (m_focusFlag) {
        // A dotted rectangle that inverts every other pixel of the face.
        const QRect r = focusRect().intersected(m_face.rect());
        auto invert = [this](int x, int y) {
            const QRgb p = m_face.pixel(x, y);
            m_face.setPixel(x, y, (p & 0xFF000000u) | (~p & 0x00FFFFFFu));
        };
        if (r.isValid()) {
            for (int x = r.left(); x <= r.right(); x += 2) {
                invert(x, r.top());
                if (r.bottom() != r.top())
                    invert(x, r.bottom());
            }
            for (int y = r.top() + 2; y < r.bottom(); y += 2) {
                invert(r.left(), y);
                if (r.right() != r.left())
                    invert(r.right(), y);
            }
        }
    }
    update();
}

void GlassButtons::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.drawImage(0, 0, m_face);
}

void GlassButtons::mousePressEvent(QMouseEvent *event)
{
    m_secondPressOfDoubleClick = false;
    if (event->button() == Qt::LeftButton) {
        m_state = StateDown;
        Redraw();
    }
}

// The second press of a double click is a double click only: no pressed
// face, and its release raises no Click.
void GlassButtons::mouseDoubleClickEvent(QMouseEvent *) { m_secondPressOfDoubleClick = true; }

void GlassButtons::mouseReleaseEvent(QMouseEvent *event)
{
    m_clickedFlag = event->button() == Qt::LeftButton;
    m_state = StateNormal;
    Redraw();
    const bool second = m_secondPressOfDoubleClick;
    m_secondPressOfDoubleClick = false;
    const QPoint pos = event->position().toPoint();
    const bool over = rect().contains(pos) && (mask().isEmpty() || mask().contains(pos));
    if (!second && over)
        userControlClick();
}

// A click on the control (a press and a release over it) raises Click only
// when the release was the left button's.
void GlassButtons::userControlClick()
{
    const bool clicked = m_clickedFlag;
    m_clickedFlag = false;
    if (clicked)
        emit Click();
}

void GlassButtons::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Space) {
        m_state = StateDown;
        Redraw();
        return;
    }
    QWidget::keyPressEvent(event);
}

void GlassButtons::keyReleaseEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Space) {
        // A held key repeats its press only; the one release raises Click.
        if (event->isAutoRepeat())
            return;
        m_state = StateNormal;
        Redraw();
        emit Click();
        return;
    }
    QWidget::keyReleaseEvent(event);
}

void GlassButtons::accessKeyPress()
{
    if (isEnabled())
        emit Click();
}

void GlassButtons::focusInEvent(QFocusEvent *event)
{
    QWidget::focusInEvent(event);
    m_focusFlag = true;
    Redraw();
}

void GlassButtons::focusOutEvent(QFocusEvent *event)
{
    QWidget::focusOutEvent(event);
    m_focusFlag = false;
    Redraw();
}

void GlassButtons::readProperties(const QVariantMap &bag)
{
    auto value = [&bag](const char *key, const QVariant &fallback) {
        const QVariant v = lookupProperty(bag, QLatin1String(key));
        return v.isValid() ? v : fallback;
    };
    setCaption(value("Caption", QStringLiteral("GlassButton")).toString());
    setEnabled(value("Enabled", true).toBool());
    setLowColor(value("LowColor", 0).toInt());
}

QVariantMap GlassButtons::writeProperties() const
{
    QVariantMap bag;
    bag.insert(QStringLiteral("Caption"), caption());
    bag.insert(QStringLiteral("Enabled"), enabledFlag());
    bag.insert(QStringLiteral("LowColor"), m_lowColor);
    return bag;
}
