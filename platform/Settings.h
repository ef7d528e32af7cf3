#pragma once
// Per-user settings store shared by Tesserin and TesserinOp: one INI file at
// $XDG_CONFIG_HOME/Velbrio/settings.ini. Application, section and key names
// are compared without regard to letter case; every value is text.
#include <QString>

QString ReadSetting(const QString &application, const QString &section, const QString &key,
                    const QString &defaultValue);
void WriteSetting(const QString &application, const QString &section, const QString &key,
                  const QString &value);
// Writes pending values to disk (called before the program ends).
void flushSettings();
// Path of the settings file in use.
QString settingsFilePath();
// Forgets cached state so the next call reads the file again (tests that
// change XDG_CONFIG_HOME).
void resetSettingsStore();

// Value forms.
QString flagText(bool value);              // "True" / "False"
bool textFlag(const QString &text);        // "True" (any case) or a non-zero number
