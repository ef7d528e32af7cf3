#include "main/CustomFont.h"

#include "main/Globals.h"

#include <QFontDatabase>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QWidget>
#include <utility>
#include <vector>

using namespace tesserin;

namespace {

// The window's controls in creation order, depth first. Another window that
// lives inside this one (an MDI child, a dialog owned by it) is not one of
// its controls, and menus draw with the desktop's menu font.
void collectControls(QWidget *parent, std::vector<QWidget *> *out)
{
    for (QObject *child : parent->children()) {
        auto *w = qobject_cast<QWidget *>(child);
        if (!w || w->isWindow() || qobject_cast<QMdiSubWindow *>(w) || qobject_cast<QMenu *>(w) ||
            qobject_cast<QMenuBar *>(w))
            continue;
        out->push_back(w);
        collectControls(w, out);
    }
}

// A font with every attribute set explicitly, so that a later change of a
// container's font cannot reach the control through inheritance.
QFont pinnedFont(const QFont &from, const QString &family, double pointSize)
{
    QFont f(family);
    if (pointSize > 0)
        f.setPointSizeF(pointSize);
    else if (from.pixelSize() > 0)
        f.setPixelSize(from.pixelSize());
    f.setWeight(from.weight());
    f.setItalic(from.italic());
    f.setUnderline(from.underline());
    f.setStrikeOut(from.strikeOut());
    return f;
}

} // namespace

void ApplyCustomFont(QWidget *form)
{
    if (!UseCustomFont || !form)
        return;
    if (!QFontDatabase::families().contains(CustomFontName, Qt::CaseSensitive))
        return;

    std::vector<QWidget *> controls;
    collectControls(form, &controls);

    // Each control is judged by the font it had before any change: with Qt's
    // font inheritance a frame turned first would otherwise hand its new
    // font to the controls inside it before they are looked at.
    std::vector<std::pair<QWidget *, QFont>> before;
    before.reserve(controls.size());
    for (QWidget *w : controls)
        before.emplace_back(w, w->font());

    for (const auto &[w, old] : before) {
        const double size = old.pointSizeF();
        if (old.family() == CustomFontName)
            w->setFont(pinnedFont(old, old.family(), size));
        else
            w->setFont(pinnedFont(old, CustomFontName, size > 0 ? size + FontSizeDelta : size));
    }
}
