#include "platform/SettingKeys.h"
#include "platform/AppTitle.h"
#include "platform/Settings.h"
#include "platform/Text.h"

QString settingsSection()
{
    return QStringLiteral("Settings");
}

QString regAppName()
{
    return QStringLiteral("Velbrio！シリーズ");
}

QString editionAppName()
{
    return regAppName() + QLatin1Char('_') + AppTitle();
}

QString optionPackAppName()
{
    return regAppName() + QLatin1Char('_') + QStringLiteral("オプションパック");
}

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
    return regAppName();
}

QString keyName(const SettingKey &key)
{
    return QString::fromUtf8(key.name);
}

QString keyDefault(const SettingKey &key)
{
    return key.defaultText ? QString::fromUtf8(key.defaultText) : QString();
}

QString readSetting(const SettingKey &key)
{
    return ReadSetting(settingApplication(key.scope), settingsSection(), keyName(key), keyDefault(key));
}

double readSettingNumber(const SettingKey &key)
{
    return Val(readSetting(key));
}

bool readSettingFlag(const SettingKey &key)
{
    return textFlag(readSetting(key));
}

bool writeSetting(const SettingKey &key, const QString &text)
{
    return WriteSetting(settingApplication(key.scope), settingsSection(), keyName(key), text);
}

bool writeSettingFlag(const SettingKey &key, bool value)
{
    return writeSetting(key, flagText(value));
}

bool writeSettingNumber(const SettingKey &key, double value)
{
    return writeSetting(key, numberText(value));
}
