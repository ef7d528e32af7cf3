/*
 * Turns the key table of the header into calls on the generic settings store. Each key's scope
 * picks the application name, every key lives in the one shared section, and a missing value reads
 * as the key's default text. Number and flag reads and writes convert through Val, numberText,
 * flagText and textFlag.
 */
#include "platform/SettingKeys.h"
#include "platform/AppTitle.h"
#include "platform/Settings.h"
#include "platform/Text.h"

#include <cmath>
#include <limits>

QString settingsSection() { return QStringLiteral("Settings"); }

QString regAppName() { return QStringLiteral("Velbrio！シリーズ"); }

QString editionAppName() { return regAppName() + QLatin1Char('_') + AppTitle(); }

QString optionPackAppName() { return regAppName() + QLatin1Char('_') + QStringLiteral("オプションパック"); }

// Each scope is a separate application name in the store, so the same key name under two scopes
// holds two separate values.
QString settingApplication(SettingScope scope)
{
    switch (scope) {
    case SettingScope::Series:
        return regAppName();
    case SettingScope::Edition:
        return editionAppName();
    case SettingScope::OptionPack:
        return optionPackAppName();
    }
    // Reached only for a value outside the three enumerators, which then reads and writes under
    // the series name.
    return regAppName();
}

QString keyName(const SettingKey &key) { return QString::fromUtf8(key.name); }

// A null default, as Geometry::none carries, reads as an empty string instead of being
// dereferenced.
QString keyDefault(const SettingKey &key) { return key.defaultText ? QString::fromUtf8(key.defaultText) : QString(); }

QString readSetting(const SettingKey &key)
{
    return ReadSetting(settingApplication(key.scope), settingsSection(), keyName(key), keyDefault(key));
}

double readSettingNumber(const SettingKey &key)
{
    // Every number of the store ends up in an int (twips, pixels, indexes,
    // check states). A damaged or hand-edited file can hold anything; what
    // no int can hold reads as the key's default instead.
    const double value = Val(readSetting(key));
    // For example, a file holding 3000000000 that Val reads as 3e9 exceeds the int maximum of
    // 2147483647, so a position key such as MainLeft reads its default 1000 instead.
    if (std::isfinite(value) && value >= double(std::numeric_limits<int>::min()) &&
        value <= double(std::numeric_limits<int>::max()))
        return value;
    return Val(keyDefault(key));
}

bool readSettingFlag(const SettingKey &key) { return textFlag(readSetting(key)); }

bool writeSetting(const SettingKey &key, const QString &text)
{
    return WriteSetting(settingApplication(key.scope), settingsSection(), keyName(key), text);
}

bool writeSettingFlag(const SettingKey &key, bool value) { return writeSetting(key, flagText(value)); }

bool writeSettingNumber(const SettingKey &key, double value) { return writeSetting(key, numberText(value)); }
