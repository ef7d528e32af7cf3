#pragma once
// The two data steps of the start: finishing an interrupted installation of
// the question data and offering an on-line update. Either may end the
// program; they return when the start is to go on.
//
// Files in the program folder:
//   install_timestamp.txt      item 1: date of the installed question data;
//                              missing: the data were never installed
//   install_timestamp_web.txt  item 1: date of the newest data on the web,
//                              further items: the lines of the release note
//                              (left there by install_wget_check.sh)
//   install_move_exec.sh       installs the question data:
//                              <installer> <program folder> <yyyyMMdd>
//   install_wget_check.sh      fetches the web timestamp: <program folder>
//   install_wget_exec.sh       downloads and installs the update:
//                              <program folder> <yyyyMMdd>
// The scripts belong to the delivery and are run by ScriptShell
// (platform/Process.h) with their arguments as a list. The data installer is
// install_files.sh, looked for in InstallRoot/dat first, otherwise chosen by
// the learner.
#include <QDate>
#include <QDateTime>
#include <QString>
#include <functional>

// Returns when the question data are installed; otherwise hands over to the
// installation and ends the program.
void ContinueDataInstall();

// Returns unless the learner accepts an offered update, which ends the
// program.
void CheckForUpdate();

// ---- the parts, for tests ------------------------------------------------------
namespace DataInstall {
inline constexpr const char *TimestampFile = "install_timestamp.txt";
inline constexpr const char *WebTimestampFile = "install_timestamp_web.txt";
inline constexpr const char *MoveExecScript = "install_move_exec.sh";
inline constexpr const char *WgetCheckScript = "install_wget_check.sh";
inline constexpr const char *WgetExecScript = "install_wget_exec.sh";
inline constexpr const char *InstallerFile = "install_files.sh";
} // namespace DataInstall

// A date item of a timestamp file: year first ("2009/04/01", "2009-4-1",
// "20090401", optionally followed by a time "12:30[:15]", optionally in
// "#" as written by data tools), read the same whatever the locale. An
// invalid result for anything else.
QDateTime timestampDate(const QString &item);

// Item 1 of a timestamp file (native path) as a date; the zero date (an
// invalid QDateTime, earlier than any real date) when the file is missing or
// unreadable or its first item is no date.
QDateTime readTimestamp(const QString &nativeFile);

// True when the installed date is earlier than the newest one, the zero date
// counting as earlier than any real date (two zero dates are equal).
bool updateIsNewer(const QDateTime &installed, const QDateTime &newest);

// The release note of the web timestamp text: every item after the first,
// each followed by a line break (CR LF).
QString releaseNote(const QString &webTimestampText);

// Today's date as the scripts take it: yyyyMMdd in digits, whatever the
// locale.
QString dateArgument(const QDate &date);

// True when the path names the data installer: its file name is exactly
// install_files.sh (letter case counts).
bool isInstallerPath(const QString &path);

// Shows the file-open dialog for the data installer with the given filter
// and returns the chosen file (native path), or an empty text when the
// learner cancelled. The default uses the main window's dlgCommonDialog;
// tests replace it (nullptr gives the default back).
using InstallerChooser = std::function<QString(const QString &filter)>;
void setInstallerChooser(InstallerChooser chooser);
