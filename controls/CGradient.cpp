#include "controls/CGradient.h"

#include <QGuiApplication>
#include <QImage>
#include <QPalette>
#include <QPixmap>
#include <QWidget>
#include <QtDebug>
#include <algorithm>
#include <cmath>
#include <new>

namespace {

// a - floor(a / 360) * 360 in single precision: negative angles come out
// positive (-30 -> 330), whole turns vanish (360 -> 0).
float normalisedAngle(float a) { return a - std::floor(a / 360.0f) * 360.0f; }

int wholePixel(float v) { return roundToEven(double(v)); }

BgrColor storedColour(BgrColor color)
{
    BgrColor rgb = 0;
    if (isSystemColor(color) && translateColor(color, QGuiApplication::palette(), &rgb))
        return rgb;
    return color;
}

// Which edge a sweep runs towards; a line is finished with once both of its
// ends lie beyond that edge.
enum class StopEdge { Right, Left, Top, Bottom };

bool beyond(const QPoint &p, StopEdge edge, int w, int h)
{
    switch (edge) {
    case StopEdge::Right:
        return p.x() > w;
    case StopEdge::Left:
        return p.x() < 0;
    case StopEdge::Top:
        return p.y() < 0;
    case StopEdge::Bottom:
        return p.y() > h;
    }
    return true;
}

} // namespace

void CGradient::setColor1(BgrColor color) { m_color1 = storedColour(color); }

void CGradient::setColor2(BgrColor color) { m_color2 = storedColour(color); }

void CGradient::setAngle(float angle) { m_angle = normalisedAngle(angle); }

float CGradient::SafeDivide(float a, float b) { return b == 0.0f ? 0.0f : a / b; }

void CGradient::BlendColors(BgrColor lColor1, BgrColor lColor2, int lSteps, std::vector<BgrColor> &laRetColors)
{
    const int n = std::max(lSteps, 2);
    const int r1 = int(lColor1 & 255u), g1 = int((lColor1 & 0xFF00u) / 256u), b1 = int((lColor1 & 0xFF0000u) / 65536u);
    const int r2 = int(lColor2 & 255u), g2 = int((lColor2 & 0xFF00u) / 256u), b2 = int((lColor2 & 0xFF0000u) / 65536u);
    const float dR = SafeDivide(float(r2 - r1), float(n));
    const float dG = SafeDivide(float(g2 - g1), float(n));
    const float dB = SafeDivide(float(b2 - b1), float(n));

    laRetColors.assign(std::size_t(n), 0);
    laRetColors[0] = lColor1;
    laRetColors[std::size_t(n - 1)] = lColor2;
    for (int k = 1; k <= n - 2; ++k) {
        const int r = roundToEven(r1 + k * double(dR));
        const int g = roundToEven(g1 + k * double(dG));
        const int b = roundToEven(b1 + k * double(dB));
        laRetColors[std::size_t(k)] = BgrColor(b) * 65536u + BgrColor(g) * 256u + BgrColor(r);
    }
}

void CGradient::RotatePoint(const PointF &C, PointF &P, float angle)
{
    const float t = float(double(angle) * 0.017453292519943278);
    const double dx = double(P.x) - C.x;
    const double dy = double(P.y) - C.y;
    P.x = float(dy * std::sin(double(t)) + dx * std::cos(double(t)) + C.x);
    P.y = float(dy * std::cos(double(t)) - dx * std::sin(double(t)) + C.y);
}

std::vector<QPoint> CGradient::linePoints(int w, int h) const
{
    // A segment through the centre, longer than the rectangle's diagonal,
    // turned perpendicular to the gradient direction.
    const PointF C{float(w / 2), float(h / 2)};
    const double m = std::max(w, h);
    const float r = float((std::sqrt(m * m + m * m) + 2) / 2);
    PointF P0{C.x - r, C.y};
    PointF P1{C.x + r, C.y};
    const float turn = normalisedAngle(m_angle + 90.0f);
    RotatePoint(C, P0, turn);
    RotatePoint(C, P1, turn);

    // The sweep starts with the segment's near end just touching the edge
    // where it begins and moves one pixel per line towards the opposite edge.
    const bool steep = std::fabs(P0.y - P1.y) >= std::fabs(P0.x - P1.x);
    const int range = m_angle <= 90 ? 0 : m_angle <= 180 ? 1 : m_angle <= 270 ? 2 : 3;
    QPoint step;
    StopEdge stop;
    QPoint l0, l1;
    if (steep) {
        float offset;
        if (range == 0 || range == 3) {
            offset = -std::max(P0.x, P1.x);
            step = QPoint(1, 0);
            stop = StopEdge::Right;
        } else {
            offset = float(w) - std::min(P0.x, P1.x);
            step = QPoint(-1, 0);
            stop = StopEdge::Left;
        }
        l0 = QPoint(wholePixel(P0.x + offset), wholePixel(P0.y));
        l1 = QPoint(wholePixel(P1.x + offset), wholePixel(P1.y));
    } else {
        float offset;
        if (range == 0 || range == 1) {
            offset = float(h) - std::min(P0.y, P1.y);
            step = QPoint(0, -1);
            stop = StopEdge::Top;
        } else {
            offset = -std::max(P0.y, P1.y);
            step = QPoint(0, 1);
            stop = StopEdge::Bottom;
        }
        l0 = QPoint(wholePixel(P0.x), wholePixel(P0.y + offset));
        l1 = QPoint(wholePixel(P1.x), wholePixel(P1.y + offset));
    }

    // One point per turn; the sweep ends once the last two points added both
    // lie beyond the stop edge. The list grows in blocks of 1000.
    std::vector<QPoint> L;
    L.reserve(1000);
    L.push_back(l0);
    L.push_back(l1);
    std::size_t i = 2;
    do {
        if (i % 1000 == 0)
            L.reserve(i + 1000);
        L.push_back(L[i - 2] + step);
        ++i;
    } while (!(beyond(L[i - 1], stop, w, h) && beyond(L[i - 2], stop, w, h)));
    return L;
}

namespace {

// One line from a to b, the end point itself left out, on the pixels of the
// integer line algorithm: a steep line puts exactly one pixel on every row it
// crosses and a flat one on every column, and the same line moved by one
// pixel covers exactly the moved pixels. So a sweep of parallel lines one
// pixel apart leaves no gap (a line rasteriser that clips first and steps
// from the clipped ends does not keep that promise).
void drawLineExcludingEnd(QImage &dc, QPoint a, const QPoint &b, QRgb colour)
{
    const int w = dc.width(), h = dc.height();
    const int dx = std::abs(b.x() - a.x()), dy = std::abs(b.y() - a.y());
    const int sx = a.x() < b.x() ? 1 : -1, sy = a.y() < b.y() ? 1 : -1;
    int err = dx - dy;
    int x = a.x(), y = a.y();
    while (x != b.x() || y != b.y()) {
        if (x >= 0 && x < w && y >= 0 && y < h)
            reinterpret_cast<QRgb *>(dc.scanLine(y))[x] = colour;
        const int e2 = 2 * err;
        if (e2 > -dy) {
            err -= dy;
            x += sx;
        }
        if (e2 < dx) {
            err += dx;
            y += sy;
        }
    }
}

} // namespace

int CGradient::DrawGradient(QImage &dc, int w, int h) const
{
    const std::vector<QPoint> L = linePoints(w, h);
    const int i = int(L.size());
    std::vector<BgrColor> ramp;
    BlendColors(m_color1, m_color2, roundToEven(i / 2.0), ramp);
    for (int j = 0; j <= i - 2; j += 2) {
        const BgrColor c = ramp[std::size_t(j / 2)];
        drawLineExcludingEnd(dc, L[std::size_t(j)], L[std::size_t(j + 1)], qRgb(redOf(c), greenOf(c), blueOf(c)));
    }
    return i;
}

bool CGradient::Draw(QImage *image)
{
    if (!image || image->isNull())
        return false;
    const int w = image->width(), h = image->height();
    if (w <= 1 || h <= 1)
        return false;
    try {
        const QImage::Format format = image->format();
        const bool direct = format == QImage::Format_RGB32 || format == QImage::Format_ARGB32 ||
                            format == QImage::Format_ARGB32_Premultiplied;
        if (direct)
            return DrawGradient(*image, w, h) >= 1;
        QImage work = image->convertToFormat(QImage::Format_RGB32);
        const bool drawn = DrawGradient(work, w, h) >= 1;
        *image = work.convertToFormat(format);
        return drawn;
    } catch (const std::bad_alloc &) {
        qWarning("CGradient: out of memory drawing a %dx%d gradient", w, h);
        return false;
    }
}

bool CGradient::Draw(QWidget *picObj)
{
    if (!picObj)
        return false;
    // Hold off the widget's repaints while its picture is replaced.
    const bool updatesWereEnabled = picObj->updatesEnabled();
    picObj->setUpdatesEnabled(false);
    bool drawn = false;
    const int w = picObj->width(), h = picObj->height();
    if (w > 1 && h > 1) {
        QImage image(w, h, QImage::Format_RGB32);
        image.fill(picObj->palette().color(QPalette::Window));
        drawn = Draw(&image);
        if (drawn) {
            QPalette pal = picObj->palette();
            pal.setBrush(QPalette::Window, QBrush(QPixmap::fromImage(image)));
            picObj->setPalette(pal);
            picObj->setAutoFillBackground(true);
        }
    }
    picObj->setUpdatesEnabled(updatesWereEnabled);
    picObj->update();
    return drawn;
}
