#include "controls/KdeButton.h"
#include "controls/ControlEvents.h"

#include <QEvent>
#include <QFontMetrics>
#include <QMouseEvent>
#include <QPalette>
#include <QPixmap>
#include <algorithm>

using namespace controls;

namespace {

constexpr double TwipsPerPixel = 15.0;
constexpr double FrameTwips = 45.0; // corners and edge thickness of the frame pictures

} // namespace

KdeButton::KdeButton(QWidget *parent) : QWidget(parent)
{
    loadControlPictures();

    m_picture1 = new QWidget(this);
    m_picture1->setObjectName(QStringLiteral("Picture1"));

    // The frame pieces: corners 3 x 3 pixels, edges 3 pixels thick and
    // stretched along their side. Created in order, so the later pieces lie
    // over the earlier ones where the layout rules let them overlap.
    for (int n = 1; n <= 8; ++n) {
        QLabel *image = new QLabel(m_picture1);
        image->setObjectName(QStringLiteral("Image%1").arg(n));
        image->setPixmap(QPixmap(QStringLiteral(":/controls/kde_frame%1.png").arg(n)));
        image->setScaledContents(true);
        image->setAttribute(Qt::WA_TransparentForMouseEvents);
        m_image[std::size_t(n - 1)] = image;
        img(n) = TwipRect{0, 0, FrameTwips, FrameTwips};
    }
    img(2).top = FrameTwips;  // left edge, below the top-left corner
    img(4).left = FrameTwips; // bottom edge, right of the bottom-left corner

    // Then the caption labels, the disabled copy under the caption: one pixel
    // to the right in the highlight colour, with the caption greyed by the
    // disabled palette, the two read as an engraved caption.
    for (int i : {1, 0}) {
        QLabel *label = new QLabel(m_picture1);
        label->setObjectName(QStringLiteral("Label1_%1").arg(i));
        label->setAlignment(Qt::AlignCenter);
        label->setTextFormat(Qt::PlainText);
        label->setAttribute(Qt::WA_TransparentForMouseEvents);
        m_label1[std::size_t(i)] = label;
    }
    {
        QPalette pal = m_label1[1]->palette();
        pal.setColor(QPalette::WindowText, toQColor(systemColorValue(SysButtonHighlight), palette()));
        m_label1[1]->setPalette(pal);
    }
    m_label1[1]->hide();

    // Last and on top, the layer that takes the mouse.
    m_label2 = new QWidget(m_picture1);
    m_label2->setObjectName(QStringLiteral("Label2"));
    m_label2->setMouseTracking(true);
    m_label2->installEventFilter(this);

    setBackColor(m_backColor);
    applyForeColor(m_foreColor);
    showCaption();
    resize(sizeHint());
    layoutControl();
}

KdeButton::~KdeButton() = default;

void KdeButton::setBackColor(BgrColor color)
{
    m_backColor = color;
    QPalette pal = palette();
    pal.setColor(QPalette::Window, toQColor(color, pal));
    setPalette(pal);
}

BgrColor KdeButton::foreColor() const
{
    return fromQColor(m_label1[0]->palette().color(QPalette::Active, QPalette::WindowText));
}

void KdeButton::setForeColor(BgrColor color)
{
    m_foreColor = color;
    applyForeColor(color);
}

void KdeButton::setEnabled(bool enabled)
{
    QWidget::setEnabled(enabled);
    m_label1[1]->setVisible(!enabled);
}

void KdeButton::setCaption(const QString &caption)
{
    m_caption = caption;
    showCaption();
}

// The caption label shows the caption, led by one blank while pressed; the
// disabled copy always shows the caption itself.
void KdeButton::showCaption()
{
    m_label1[0]->setText(m_pressed ? QLatin1Char(' ') + m_caption : m_caption);
    m_label1[1]->setText(m_caption);
}

// Only the caption's enabled look takes the colour; disabled, it greys as
// every disabled label does.
void KdeButton::applyForeColor(BgrColor color)
{
    QPalette pal = m_label1[0]->palette();
    const QColor c = toQColor(color, palette());
    pal.setColor(QPalette::Active, QPalette::WindowText, c);
    pal.setColor(QPalette::Inactive, QPalette::WindowText, c);
    m_label1[0]->setPalette(pal);
}

void KdeButton::drawGradient(bool pressed)
{
    if (!m_gradient)
        m_gradient = std::make_unique<CGradient>();
    m_gradient->setAngle(GradientAngle);
    m_gradient->setColor1(pressed ? RestColor2 : RestColor1);
    m_gradient->setColor2(pressed ? RestColor1 : RestColor2);
    m_gradient->Draw(m_picture1);
    m_picture1->update();
}

void KdeButton::press(int button, int shift, float x, float y)
{
    emit MouseDown(button, shift, x, y);
    drawGradient(true);
    applyForeColor(rgbColor(0, 0, 0));
    m_pressed = true;
    showCaption();
}

void KdeButton::release(int button, int shift, float x, float y)
{
    emit MouseUp(button, shift, x, y);
    img(7).top = img(8).height;
    place(m_image[6], img(7));
    drawGradient(false);
    applyForeColor(rgbColor(0, 0, 0));
    m_pressed = false;
    showCaption();
}

bool KdeButton::eventFilter(QObject *watched, QEvent *event)
{
    // Filters see events before a disabled widget drops them.
    if (watched != m_label2 || !m_label2->isEnabled())
        return QWidget::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        auto *me = static_cast<QMouseEvent *>(event);
        m_secondPressOfDoubleClick = false;
        press(buttonCode(me->button()), shiftCode(me->modifiers()), float(me->position().x()),
              float(me->position().y()));
        return true;
    }
    case QEvent::MouseButtonDblClick:
        // The second press of a double click is only a double click: no
        // MouseDown, no pressed look, and no Click after its release.
        m_secondPressOfDoubleClick = true;
        emit DblClick();
        return true;
    case QEvent::MouseButtonRelease: {
        auto *me = static_cast<QMouseEvent *>(event);
        const bool second = m_secondPressOfDoubleClick;
        m_secondPressOfDoubleClick = false;
        release(buttonCode(me->button()), shiftCode(me->modifiers()), float(me->position().x()),
                float(me->position().y()));
        const bool clickButton = me->button() == Qt::LeftButton || me->button() == Qt::RightButton;
        if (!second && clickButton && m_label2->rect().contains(me->position().toPoint()))
            emit Click();
        return true;
    }
    case QEvent::MouseMove: {
        auto *me = static_cast<QMouseEvent *>(event);
        emit MouseMove(buttonsCode(me->buttons()), shiftCode(me->modifiers()), float(me->position().x()),
                       float(me->position().y()));
        return true;
    }
    default:
        return QWidget::eventFilter(watched, event);
    }
}

void KdeButton::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    layoutControl();
}

void KdeButton::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::FontChange) {
        layoutControl();
    } else if (event->type() == QEvent::EnabledChange && !isEnabled() && m_pressed) {
        // A control disabled in the middle of a press never sees the release:
        // put the resting look back rather than leave it pressed.
        m_pressed = false;
        drawGradient(false);
        showCaption();
    }
}

void KdeButton::place(QWidget *w, const TwipRect &r)
{
    w->setGeometry(qRound(r.left / TwipsPerPixel), qRound(r.top / TwipsPerPixel),
                   qRound(std::max(0.0, r.width) / TwipsPerPixel), qRound(std::max(0.0, r.height) / TwipsPerPixel));
}

void KdeButton::layoutControl()
{
    const double W = width() * TwipsPerPixel;
    const double H = height() * TwipsPerPixel;

    m_picture1->setGeometry(0, 0, width(), height());
    m_label2->setGeometry(0, 0, width(), height());

    TwipRect &l0 = m_label1Twips[0];
    l0.top = H / 2 - 100;
    l0.width = W;
    l0.height = QFontMetrics(font()).height() * TwipsPerPixel;
    TwipRect &l1 = m_label1Twips[1];
    l1.top = l0.top;
    l1.width = W;
    l1.height = l0.height;
    l1.left = l0.left + 10;
    place(m_label1[0], l0);
    place(m_label1[1], l1);
    m_label1[1]->setText(m_caption);

    // The frame: corners stay their size, edges stretch; no size below 0.
    img(1).top = H - img(1).height;
    img(2).height = std::max(0.0, H - 2 * img(1).height);
    img(4).width = std::max(0.0, W - 2 * img(1).width + 10);
    img(4).top = H - img(4).height;
    img(5).top = H - img(5).height;
    img(5).left = W - img(5).width;
    img(6).left = img(3).width;
    img(6).width = std::max(0.0, W - img(5).width);
    img(8).left = W - img(8).width;
    img(7).left = W - img(7).width;
    img(7).height = std::max(0.0, H - img(8).height - img(5).height);
    img(7).top = img(8).height;
    for (int n = 1; n <= 8; ++n)
        place(m_image[std::size_t(n - 1)], img(n));

    drawGradient(false);
}

void KdeButton::readProperties(const QVariantMap &bag)
{
    auto value = [&bag](const char *key, const QVariant &fallback) {
        const QVariant v = lookupProperty(bag, QLatin1String(key));
        return v.isValid() ? v : fallback;
    };
    setBackColor(value("BackColor", systemColorValue(SysButtonFace)).toUInt());
    setForeColor(value("ForeColor", systemColorValue(SysButtonText)).toUInt());
    QWidget::setEnabled(value("Enabled", true).toBool());
    const QVariant font = lookupProperty(bag, QStringLiteral("Font"));
    if (font.canConvert<QFont>())
        setFont(font.value<QFont>());
    setCaption(value("Caption", QStringLiteral("KButton")).toString());
}

QVariantMap KdeButton::writeProperties() const
{
    QVariantMap bag;
    bag.insert(QStringLiteral("BackColor"), m_backColor);
    bag.insert(QStringLiteral("ForeColor"), m_foreColor);
    bag.insert(QStringLiteral("Enabled"), enabledFlag());
    bag.insert(QStringLiteral("Font"), font());
    bag.insert(QStringLiteral("Caption"), m_caption);
    return bag;
}
