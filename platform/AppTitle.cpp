#include "platform/AppTitle.h"
#include "platform/SettingKeys.h"

namespace {
QString &title()
{
    static QString value = regAppName();
    return value;
}
} // namespace

QString AppTitle() { return title(); }

void setAppTitle(const QString &newTitle) { title() = newTitle; }
