#pragma once
// Per-user settings store shared by Tesserin and TesserinOp: one INI file at
// $XDG_CONFIG_HOME/Velbrio/settings.ini. Application, section and key names
// are compared without regard to letter case; every value is text.
#include <QString>

QString ReadSetting(const QString &application, const QString &section, const QString &key,
                    const QString &defaultValue);
// Written through to the file at once (a new file is written beside it and
// renamed over it, so an abrupt end never leaves half a file). Returns false,
// with settingsError() telling why, when the file could not be written; the
// value is then kept in memory and flushSettings() tries again.
bool WriteSetting(const QString &application, const QString &section, const QString &key, const QString &value);
// Writes values that an earlier write could not store (called before the
// program ends). True when nothing is left unwritten.
bool flushSettings();
// Why the last write failed ("" after a successful one).
QString settingsError();
// Tells the learner that a setting could not be stored and why (the message
// box "設定を保存できませんでした。" with settingsError()). For writes the learner
// asked for or that another program relies on; the values stay in memory
// and are written again when the program ends.
void reportSettingsNotSaved();
// Groups several writes into one write of the file (a window saving its four
// geometry values, the study menu saving its options). Values written while a
// batch is open are readable at once and reach the file when the outermost
// batch commits or goes out of scope.
class SettingsBatch {
public:
    SettingsBatch();
    ~SettingsBatch();
    SettingsBatch(const SettingsBatch &) = delete;
    SettingsBatch &operator=(const SettingsBatch &) = delete;
    // Ends the batch; false when the file could not be written.
    bool commit();

private:
    bool m_open = true;
};
// Path of the settings file in use.
QString settingsFilePath();
// Forgets cached state so the next call reads the file again (tests that
// change XDG_CONFIG_HOME).
void resetSettingsStore();

// Value forms.
QString flagText(bool value);       // "True" / "False"
bool textFlag(const QString &text); // "True" (any case) or a non-zero number
