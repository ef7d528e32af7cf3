#pragma once
// The editions Tesserin knows, one per picture button of the edition chooser,
// and the paths of an edition. The edition ini reader lives in platform/ so
// that TesserinOp reads the same file the same way.
#include "platform/EditionIni.h"

#include <QString>

struct EditionEntry {
    int button;         // index of cmdButton in the edition chooser
    const char *folder; // looked for in the program folder: "\_qiv"
    const char *code;   // EditionCode; "" for an edition not on sale
    const char *title;  // written to NowRunning on choice; "" when not on sale
    bool onSale;        // false: the button shows the not-on-sale message

    QString folderName() const { return QString::fromUtf8(folder); }
    QString editionCode() const { return QString::fromUtf8(code); }
    QString runningTitle() const { return QString::fromUtf8(title); }
};

inline constexpr EditionEntry EditionTable[] = {
    {0, "\\_zop", "zop", "Zopora過去問題集", true},
    {1, "\\_qiv", "qiv", "Qivora過去問題集", true},
    {2, "\\_wym", "wym", "Wymora過去問題集", true},
    {3, "\\_zop_p", "", "", false},
    {4, "\\_qiv_p", "qiv_p", "Qivora過去問題集Grandel", true},
    {5, "\\_wym_p", "", "", false},
};
inline constexpr int EditionButtonCount = int(sizeof EditionTable / sizeof EditionTable[0]);

// The entry of picture button index, or nullptr outside 0 to 5.
const EditionEntry *editionForButton(int index);

// DataPath of an edition: the program folder followed by its folder ("\_qiv").
QString editionDataPath(const QString &programFolder, const EditionEntry &edition);
// The edition ini: DataPath & "\" & EditionCode & ".ini" (a "\"-path; turn it
// into a native one with nativePath()).
QString editionIniPath(const QString &dataPath, const QString &editionCode);
