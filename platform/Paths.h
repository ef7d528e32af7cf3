#pragma once
// Program folder and the data's "\"-separated paths.
#include <QString>

// The program folder (the executable's folder unless a test points it elsewhere);
// no trailing separator.
QString AppPath();
void setAppPath(const QString &folder);

// Turns a path written with "\" (as the program builds them: AppPath() & "\_qiv")
// into a native path. Each name part that does not exist as written is
// resolved against the existing entries without regard to letter case.
QString nativePath(const QString &path);

bool fileExists(const QString &path); // "\"-path or native path
bool dirExists(const QString &path);
