#include "platform/WindowGeometry.h"

#include "platform/Settings.h"

#include <QMdiSubWindow>
#include <QWidget>
#include <QGuiApplication>
#include <QScreen>
#include <QtMath>

#include <cmath>
#include <limits>

namespace {

// The widget that is actually placed: the sub-window frame of a child of the
// multiple-document area, otherwise the window itself.
QWidget *placedWidget(QWidget *window)
{
    if (auto *sub = qobject_cast<QMdiSubWindow *>(window->parentWidget())) {
        if (sub->widget() == window)
            return sub;
    }
    return window;
}

// The smallest restored width or height in pixels: below it a window has no
// room for its frame buttons.
constexpr int kMinimumSide = 100;

// The part of the screen windows may use (without panels), of the screen the
// window is on, else of the primary one.
QSize availableDesktop(QWidget *window)
{
    QScreen *screen = window->screen();
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry().size() : QSize(kMinimumSide, kMinimumSide);
}

} // namespace

int twipsToPixels(double twips)
{
    // Any double may come from the settings file; what no int can hold is
    // pinned to the int range rather than converted with undefined result.
    const double pixels = std::round(twips / 15.0);
    if (!std::isfinite(pixels))
        return pixels > 0 ? std::numeric_limits<int>::max() : (pixels < 0 ? std::numeric_limits<int>::min() : 0);
    return int(qBound(double(std::numeric_limits<int>::min()), pixels, double(std::numeric_limits<int>::max())));
}

double pixelsToTwips(int pixels) { return double(pixels) * 15.0; }

void restoreWindowGeometry(QWidget *window, const WindowGeometryKeys &keys)
{
    if (!window)
        return;
    QWidget *target = placedWidget(window);
    const int left = twipsToPixels(readSettingNumber(keys.left));
    const int top = twipsToPixels(readSettingNumber(keys.top));
    target->move(left, top);
    if (keys.keepsSize()) {
        // A size larger than the desktop can only come from a damaged file,
        // and a window of tens of thousands of pixels takes gigabytes to
        // paint; one too small to see cannot be grabbed to be made larger.
        const QSize desktop = availableDesktop(target);
        const int width =
            qBound(kMinimumSide, twipsToPixels(readSettingNumber(keys.width)), qMax(kMinimumSide, desktop.width()));
        const int height =
            qBound(kMinimumSide, twipsToPixels(readSettingNumber(keys.height)), qMax(kMinimumSide, desktop.height()));
        target->resize(width, height);
    }
}

bool saveWindowGeometry(QWidget *window, const WindowGeometryKeys &keys)
{
    if (!window)
        return true;
    QWidget *target = placedWidget(window);
    if (target->isMinimized() || window->isMinimized())
        return true;
    SettingsBatch batch;
    bool ok = writeSettingNumber(keys.left, pixelsToTwips(target->x()));
    ok = writeSettingNumber(keys.top, pixelsToTwips(target->y())) && ok;
    if (keys.keepsSize()) {
        ok = writeSettingNumber(keys.width, pixelsToTwips(target->width())) && ok;
        ok = writeSettingNumber(keys.height, pixelsToTwips(target->height())) && ok;
    }
    return batch.commit() && ok;
}
