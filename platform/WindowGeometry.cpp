#include "platform/WindowGeometry.h"

#include "platform/Settings.h"

#include <QMdiSubWindow>
#include <QWidget>
#include <QtMath>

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

} // namespace

int twipsToPixels(double twips)
{
    return qRound(twips / 15.0);
}

double pixelsToTwips(int pixels)
{
    return double(pixels) * 15.0;
}

void restoreWindowGeometry(QWidget *window, const WindowGeometryKeys &keys)
{
    if (!window)
        return;
    QWidget *target = placedWidget(window);
    const int left = twipsToPixels(readSettingNumber(keys.left));
    const int top = twipsToPixels(readSettingNumber(keys.top));
    target->move(left, top);
    if (keys.keepsSize()) {
        const int width = qMax(0, twipsToPixels(readSettingNumber(keys.width)));
        const int height = qMax(0, twipsToPixels(readSettingNumber(keys.height)));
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
