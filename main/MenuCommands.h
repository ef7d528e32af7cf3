#pragma once
// The study menu's commands that lead out of the drill: the end button, help,
// the learning-management site, the home and support pages, the option pack
// and the lecture pack. The handlers themselves are members of frmMenu (in
// MenuCommands.cpp); what they decide (which file lies where, which road to
// take, which address to open) is here, free of windows.
//
// Files, found without regard to letter case:
//   <program folder>/TESSERINOP_PACK.sh      installer of the option pack
//   <program folder>/tesserinop/tesserinop   the option pack
//   <edition folder>/KOR.dat                 there when the lecture pack is
//   <edition folder>/KOR_PACK_<code>.sh      installer of the edition's lecture pack
//   <program folder>/kor, kor.dat            what that installer leaves behind;
//                                            moved into the edition folder
// Installers are delivered scripts, run by ScriptShell (platform/Process.h)
// with their path as the one argument; nothing goes through a command line.
#include <QString>

namespace MenuCommands {
inline constexpr const char *OptionPackInstaller = "TESSERINOP_PACK.sh";
inline constexpr const char *OptionPackFolder = "tesserinop";
inline constexpr const char *OptionPackProgram = "tesserinop";
inline constexpr const char *LecturePackMarker = "KOR.dat";
inline constexpr const char *LecturePackFolder = "kor";
inline constexpr const char *LecturePackMarkerLeft = "kor.dat";
} // namespace MenuCommands

// The address of the learning-management site: the server (scheme and host)
// followed by "/LMS/". Slashes the server already ends with are not doubled.
QString lmsAddress(const QString &server);

// ---- option pack ---------------------------------------------------------------

struct OptionPackRoad {
    enum Kind {
        Install, // the installer lies in the program folder: run it
        Start,   // the option pack is installed: start it
        Missing, // neither: ask the learner to install it
    };
    Kind kind = Missing;
    QString installer;     // Install: the installer (native path)
    QString program;       // Start: the option pack (native path)
    QString workingFolder; // Start: its folder (native path)
};

// The road of the option-pack button for a program folder ("\"-path or
// native). The installer wins over an installed option pack.
OptionPackRoad optionPackRoad(const QString &programFolder);

// True when the option pack is installed in the program folder.
bool optionPackInstalled(const QString &programFolder);

// ---- lecture pack ---------------------------------------------------------------

// "KOR_PACK_" & code & ".sh".
QString lecturePackInstallerName(const QString &editionCode);

struct LecturePackRoad {
    enum Kind {
        Installed, // KOR.dat lies in the edition folder
        Install,   // the edition's installer lies there: run it
        Missing,   // neither
    };
    Kind kind = Missing;
    QString installer; // Install: the installer (native path)
};

// The road of the lecture option for an edition folder ("\"-path) and code.
LecturePackRoad lecturePackRoad(const QString &dataPath, const QString &editionCode);

// True when the lecture pack is installed in the edition folder.
bool lecturePackInstalled(const QString &dataPath);

// Deletes the folder "kor" of the edition folder with everything in it (an
// old, half-installed pack), when there is one.
void removeOldLecturePack(const QString &dataPath);

// Moves what the lecture-pack installer left in the program folder ("kor"
// and "kor.dat") into the edition folder. A move that fails is passed over:
// the pack stays where the installer put it.
void moveLecturePackIntoEdition(const QString &programFolder, const QString &dataPath);
