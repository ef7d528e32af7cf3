#pragma once
// Every key of the settings store of both programs, declared once: its name,
// the application name it lives under and the text a missing value reads as.
// Windows read and write through readSetting / writeSetting below, so no key
// name or default is spelled anywhere else.
#include <QString>

// Which application name a key is stored under.
enum class SettingScope {
    Series,     // RegAppName alone: shared by every edition and by TesserinOp
    Edition,    // RegAppName & "_" & the application title: one set per edition
    OptionPack, // RegAppName & "_" & "オプションパック"
};

struct SettingKey {
    const char *name; // UTF-8
    SettingScope scope;
    const char *defaultText; // UTF-8; "" for keys that are only ever written
};

// A window's remembered position, and its size where it keeps one (width and
// height have a null name when it does not).
struct WindowGeometryKeys {
    SettingKey left, top, width, height;
    bool keepsSize() const { return width.name != nullptr; }
};

namespace Key {
// ---- series name alone ----------------------------------------------------
inline constexpr SettingKey AppPath{"app.path", SettingScope::Series, ""};
inline constexpr SettingKey NowRunning{"NowRunning", SettingScope::Series, "起動していません"};
inline constexpr SettingKey TopMenu_Left{"TopMenu_Left", SettingScope::Series, "1000"};
inline constexpr SettingKey TopMenu_Top{"TopMenu_Top", SettingScope::Series, "1000"};
// Password of the question and statute databases; "" means the password
// configured when the program was built.
inline constexpr SettingKey DbPassword{"DbPassword", SettingScope::Series, ""};
// Program started by the system-information button; "" means there is none.
inline constexpr SettingKey SysInfoPath{"SysInfoPath", SettingScope::Series, ""};
// Scheme and host of the question web pages, no trailing slash.
inline constexpr SettingKey QuestionPageServer{"QuestionPageServer", SettingScope::Series,
                                               "http://www.velbrio.example"};
// Learning-management site and the browser program started for it.
inline constexpr SettingKey LmsServer{"LmsServer", SettingScope::Series, "http://lms.velbrio.example"};
inline constexpr SettingKey LmsBrowserPath{"LmsBrowserPath", SettingScope::Series, "xdg-open"};

// ---- per edition -----------------------------------------------------------
inline constexpr SettingKey ShowTipsAtStartup{"Show Tips at Startup", SettingScope::Edition, "1"};
inline constexpr SettingKey VU{"VU", SettingScope::Edition, "0"};
inline constexpr SettingKey optAll{"optAll", SettingScope::Edition, "True"};
inline constexpr SettingKey optNotKanpeki{"optNotKanpeki", SettingScope::Edition, "False"};
inline constexpr SettingKey optBoro{"optBoro", SettingScope::Edition, "False"};
inline constexpr SettingKey optJunban{"optJunban", SettingScope::Edition, "True"};
inline constexpr SettingKey optRandom{"optRandom", SettingScope::Edition, "False"};
inline constexpr SettingKey chkTimeLimit{"chkTimeLimit", SettingScope::Edition, "0"};
inline constexpr SettingKey optGosya{"optGosya", SettingScope::Edition, ""};
inline constexpr SettingKey optItimon{"optItimon", SettingScope::Edition, ""};
inline constexpr SettingKey optKijutu{"optKijutu", SettingScope::Edition, ""};
// Key of the edition textbook's cipher; "" means the key configured when
// the program was built (see TextbookCipher.h).
inline constexpr SettingKey TextbookKey{"TextbookKey", SettingScope::Edition, ""};

inline constexpr SettingKey MainLeft{"MainLeft", SettingScope::Edition, "1000"};
inline constexpr SettingKey MainTop{"MainTop", SettingScope::Edition, "1000"};
inline constexpr SettingKey MainWidth{"MainWidth", SettingScope::Edition, "6500"};
inline constexpr SettingKey MainHeight{"MainHeight", SettingScope::Edition, "6500"};
inline constexpr SettingKey browserLeft{"browserLeft", SettingScope::Edition, "1000"};
inline constexpr SettingKey browserTop{"browserTop", SettingScope::Edition, "1000"};
inline constexpr SettingKey browserWidth{"browserWidth", SettingScope::Edition, "6500"};
inline constexpr SettingKey browserHeight{"browserHeight", SettingScope::Edition, "6500"};
inline constexpr SettingKey TakuituLeft{"TakuituLeft", SettingScope::Edition, "1000"};
inline constexpr SettingKey TakuituTop{"TakuituTop", SettingScope::Edition, "1000"};
inline constexpr SettingKey KijutuLeft{"KijutuLeft", SettingScope::Edition, "1000"};
inline constexpr SettingKey KijutuTop{"KijutuTop", SettingScope::Edition, "1000"};
inline constexpr SettingKey ListLeft{"ListLeft", SettingScope::Edition, "1000"};
inline constexpr SettingKey ListTop{"ListTop", SettingScope::Edition, "1000"};
inline constexpr SettingKey KaisetuLeft{"KaisetuLeft", SettingScope::Edition, "1000"};
inline constexpr SettingKey KaisetuTop{"KaisetuTop", SettingScope::Edition, "1000"};
inline constexpr SettingKey KaisetuWidth{"KaisetuWidth", SettingScope::Edition, "6500"};
inline constexpr SettingKey KaisetuHeight{"KaisetuHeight", SettingScope::Edition, "6500"};
inline constexpr SettingKey ViewLeft{"ViewLeft", SettingScope::Edition, "1000"};
inline constexpr SettingKey ViewTop{"ViewTop", SettingScope::Edition, "1000"};
inline constexpr SettingKey MemoLeft{"MemoLeft", SettingScope::Edition, "1000"};
inline constexpr SettingKey MemoTop{"MemoTop", SettingScope::Edition, "1000"};
inline constexpr SettingKey MemoWidth{"MemoWidth", SettingScope::Edition, "6500"};
inline constexpr SettingKey MemoHeight{"MemoHeight", SettingScope::Edition, "6500"};
inline constexpr SettingKey RirekiLeft{"RirekiLeft", SettingScope::Edition, "1000"};
inline constexpr SettingKey RirekiTop{"RirekiTop", SettingScope::Edition, "1000"};
inline constexpr SettingKey PictureLeft{"PictureLeft", SettingScope::Edition, "1000"};
inline constexpr SettingKey PictureTop{"PictureTop", SettingScope::Edition, "1000"};
inline constexpr SettingKey PictureWidth{"PictureWidth", SettingScope::Edition, "6500"};
inline constexpr SettingKey PictureHeight{"PictureHeight", SettingScope::Edition, "6500"};
inline constexpr SettingKey KogiLeft{"KogiLeft", SettingScope::Edition, "1000"};
inline constexpr SettingKey KogiTop{"KogiTop", SettingScope::Edition, "1000"};
inline constexpr SettingKey KogiWidth{"KogiWidth", SettingScope::Edition, "1680"};
inline constexpr SettingKey KogiHeight{"KogiHeight", SettingScope::Edition, "1800"};

// ---- option pack -----------------------------------------------------------
inline constexpr SettingKey OpMenuLeft{"OpMenuLeft", SettingScope::OptionPack, "1000"};
inline constexpr SettingKey OpMenuTop{"OpMenuTop", SettingScope::OptionPack, "1000"};
inline constexpr SettingKey KaisekiLeft{"KaisekiLeft", SettingScope::OptionPack, "1000"};
inline constexpr SettingKey KaisekiTop{"KaisekiTop", SettingScope::OptionPack, "1000"};
inline constexpr SettingKey KaisekiWidth{"KaisekiWidth", SettingScope::OptionPack, "6500"};
inline constexpr SettingKey KaisekiHeight{"KaisekiHeight", SettingScope::OptionPack, "6500"};
inline constexpr SettingKey PrevLeft{"PrevLeft", SettingScope::OptionPack, "1000"};
inline constexpr SettingKey PrevTop{"PrevTop", SettingScope::OptionPack, "1000"};
inline constexpr SettingKey PrintLeft{"PrintLeft", SettingScope::OptionPack, "1000"};
inline constexpr SettingKey PrintTop{"PrintTop", SettingScope::OptionPack, "1000"};
inline constexpr SettingKey JobunLeft{"JobunLeft", SettingScope::OptionPack, "1000"};
inline constexpr SettingKey JobunTop{"JobunTop", SettingScope::OptionPack, "1000"};
inline constexpr SettingKey JobunWidth{"JobunWidth", SettingScope::OptionPack, "7500"};
inline constexpr SettingKey JobunHeight{"JobunHeight", SettingScope::OptionPack, "7515"};
// Statute list index, stored with a leading blank (" 3").
inline constexpr SettingKey JobunIndex{"JobunIndex", SettingScope::OptionPack, "0"};
} // namespace Key

// Every key above, for checks over the whole table.
inline constexpr SettingKey AllSettingKeys[] = {
    Key::AppPath,
    Key::NowRunning,
    Key::TopMenu_Left,
    Key::TopMenu_Top,
    Key::DbPassword,
    Key::SysInfoPath,
    Key::QuestionPageServer,
    Key::LmsServer,
    Key::LmsBrowserPath,
    Key::ShowTipsAtStartup,
    Key::VU,
    Key::optAll,
    Key::optNotKanpeki,
    Key::optBoro,
    Key::optJunban,
    Key::optRandom,
    Key::chkTimeLimit,
    Key::optGosya,
    Key::optItimon,
    Key::optKijutu,
    Key::TextbookKey,
    Key::MainLeft,
    Key::MainTop,
    Key::MainWidth,
    Key::MainHeight,
    Key::browserLeft,
    Key::browserTop,
    Key::browserWidth,
    Key::browserHeight,
    Key::TakuituLeft,
    Key::TakuituTop,
    Key::KijutuLeft,
    Key::KijutuTop,
    Key::ListLeft,
    Key::ListTop,
    Key::KaisetuLeft,
    Key::KaisetuTop,
    Key::KaisetuWidth,
    Key::KaisetuHeight,
    Key::ViewLeft,
    Key::ViewTop,
    Key::MemoLeft,
    Key::MemoTop,
    Key::MemoWidth,
    Key::MemoHeight,
    Key::RirekiLeft,
    Key::RirekiTop,
    Key::PictureLeft,
    Key::PictureTop,
    Key::PictureWidth,
    Key::PictureHeight,
    Key::KogiLeft,
    Key::KogiTop,
    Key::KogiWidth,
    Key::KogiHeight,
    Key::OpMenuLeft,
    Key::OpMenuTop,
    Key::KaisekiLeft,
    Key::KaisekiTop,
    Key::KaisekiWidth,
    Key::KaisekiHeight,
    Key::PrevLeft,
    Key::PrevTop,
    Key::PrintLeft,
    Key::PrintTop,
    Key::JobunLeft,
    Key::JobunTop,
    Key::JobunWidth,
    Key::JobunHeight,
    Key::JobunIndex,
};

// The windows that keep a geometry, by the stem of their keys.
namespace Geometry {
inline constexpr SettingKey none{nullptr, SettingScope::Series, nullptr};
inline constexpr WindowGeometryKeys TopMenu{Key::TopMenu_Left, Key::TopMenu_Top, none, none};
inline constexpr WindowGeometryKeys Main{Key::MainLeft, Key::MainTop, Key::MainWidth, Key::MainHeight};
inline constexpr WindowGeometryKeys browser{Key::browserLeft, Key::browserTop, Key::browserWidth, Key::browserHeight};
inline constexpr WindowGeometryKeys Takuitu{Key::TakuituLeft, Key::TakuituTop, none, none};
inline constexpr WindowGeometryKeys Kijutu{Key::KijutuLeft, Key::KijutuTop, none, none};
inline constexpr WindowGeometryKeys List{Key::ListLeft, Key::ListTop, none, none};
inline constexpr WindowGeometryKeys Kaisetu{Key::KaisetuLeft, Key::KaisetuTop, Key::KaisetuWidth, Key::KaisetuHeight};
inline constexpr WindowGeometryKeys View{Key::ViewLeft, Key::ViewTop, none, none};
inline constexpr WindowGeometryKeys Memo{Key::MemoLeft, Key::MemoTop, Key::MemoWidth, Key::MemoHeight};
inline constexpr WindowGeometryKeys Rireki{Key::RirekiLeft, Key::RirekiTop, none, none};
inline constexpr WindowGeometryKeys Picture{Key::PictureLeft, Key::PictureTop, Key::PictureWidth, Key::PictureHeight};
inline constexpr WindowGeometryKeys Kogi{Key::KogiLeft, Key::KogiTop, Key::KogiWidth, Key::KogiHeight};
inline constexpr WindowGeometryKeys OpMenu{Key::OpMenuLeft, Key::OpMenuTop, none, none};
inline constexpr WindowGeometryKeys Kaiseki{Key::KaisekiLeft, Key::KaisekiTop, Key::KaisekiWidth, Key::KaisekiHeight};
inline constexpr WindowGeometryKeys Prev{Key::PrevLeft, Key::PrevTop, none, none};
inline constexpr WindowGeometryKeys Print{Key::PrintLeft, Key::PrintTop, none, none};
inline constexpr WindowGeometryKeys Jobun{Key::JobunLeft, Key::JobunTop, Key::JobunWidth, Key::JobunHeight};
} // namespace Geometry

// The section every value lives in.
QString settingsSection(); // "Settings"

// Application names.
QString regAppName();        // "Velbrio！シリーズ"
QString editionAppName();    // regAppName() & "_" & AppTitle()
QString optionPackAppName(); // regAppName() & "_" & "オプションパック"
QString settingApplication(SettingScope scope);

QString keyName(const SettingKey &key);
QString keyDefault(const SettingKey &key);

// Reads a key; a missing value reads as the key's default text. Nothing is
// written on a read.
QString readSetting(const SettingKey &key);
// Val of the text; a value that is not finite or lies outside the range of
// an int reads as the key's default.
double readSettingNumber(const SettingKey &key);
bool readSettingFlag(const SettingKey &key); // "True"/"False" or a number
// Writes a key at once; false when the file could not be written.
bool writeSetting(const SettingKey &key, const QString &text);
bool writeSettingFlag(const SettingKey &key, bool value);     // "True" / "False"
bool writeSettingNumber(const SettingKey &key, double value); // "1000", no leading blank
