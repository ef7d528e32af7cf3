/*
 * Keeps the process-wide title in a function-local static that starts as the series title until
 * setAppTitle replaces it.
 */
#include "platform/AppTitle.h"

namespace {
QString &title()
{
    static QString value = seriesTitle();
    return value;
}
} // namespace

QString seriesTitle() { return QStringLiteral("Velbrio！シリーズ"); }

QString AppTitle() { return title(); }

void setAppTitle(const QString &newTitle) { title() = newTitle; }
