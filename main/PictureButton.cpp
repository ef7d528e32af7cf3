/*
 * A push button that shows a pixmap centred on a plain face inside a hand-drawn two-pixel bevelled
 * frame. setPicture stores the pixmap, then asks layouts to re-read sizeHint and the widget to
 * repaint. paintEvent draws the face, the picture, the frame and the focus rectangle in that
 * order. While the button is down or checked, the picture shifts by one pixel and the bevel
 * colours swap.
 */
#include "main/PictureButton.h"

#include <QPainter>
#include <QStyle>
#include <QStyleOptionFocusRect>

PictureButton::PictureButton(QWidget *parent) : QAbstractButton(parent)
{
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_OpaquePaintEvent, false);
}

void PictureButton::setPicture(const QPixmap &picture)
{
    m_picture = picture;
    updateGeometry();
    update();
}

QSize PictureButton::sizeHint() const
{
    if (m_picture.isNull())
        return QSize(75, 25);
    // Adds 3 pixels on each side. For example, a 64x64 pixmap at device pixel ratio 2 has a
    // device-independent size of 32x32, which gives a hint of 38x38.
    return m_picture.deviceIndependentSize().toSize() + QSize(6, 6);
}

void PictureButton::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    const QRect r = rect();
    const bool down = isDown() || isChecked();
    const QPalette &pal = palette();

    p.fillRect(r, pal.color(QPalette::Button));

    // The picture, centred (and clipped) inside the face.
    if (!m_picture.isNull()) {
        const QSize size = m_picture.deviceIndependentSize().toSize();
        // In a 38x38 rect a 32x32 picture starts at (3,3); an odd leftover rounds down.
        QPoint at((r.width() - size.width()) / 2, (r.height() - size.height()) / 2);
        if (down)
            at += QPoint(1, 1);
        p.save();
        // The clip keeps an oversized picture off the two frame pixels.
        p.setClipRect(r.adjusted(2, 2, -2, -2));
        if (!isEnabled())
            p.setOpacity(0.4);
        p.drawPixmap(at, m_picture);
        p.restore();
    }

    // Two-pixel frame: light above and left, shadow below and right; the
    // other way round while pressed.
    const QColor light = down ? pal.color(QPalette::Shadow) : pal.color(QPalette::Light);
    const QColor midLight = down ? pal.color(QPalette::Dark) : pal.color(QPalette::Midlight);
    const QColor dark = down ? pal.color(QPalette::Light) : pal.color(QPalette::Shadow);
    const QColor mid = down ? pal.color(QPalette::Midlight) : pal.color(QPalette::Dark);
    // right() and bottom() are the last pixels inside, so the lines stay on the widget.
    const int x0 = r.left(), y0 = r.top(), x1 = r.right(), y1 = r.bottom();
    p.setPen(light);
    p.drawLine(x0, y0, x1 - 1, y0);
    p.drawLine(x0, y0, x0, y1 - 1);
    p.setPen(dark);
    p.drawLine(x0, y1, x1, y1);
    p.drawLine(x1, y0, x1, y1);
    p.setPen(midLight);
    p.drawLine(x0 + 1, y0 + 1, x1 - 2, y0 + 1);
    p.drawLine(x0 + 1, y0 + 1, x0 + 1, y1 - 2);
    p.setPen(mid);
    p.drawLine(x0 + 1, y1 - 1, x1 - 1, y1 - 1);
    p.drawLine(x1 - 1, y0 + 1, x1 - 1, y1 - 1);

    if (hasFocus()) {
        QStyleOptionFocusRect focus;
        focus.initFrom(this);
        focus.rect = r.adjusted(4, 4, -4, -4);
        focus.backgroundColor = pal.color(QPalette::Button);
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, &p, this);
    }
}
