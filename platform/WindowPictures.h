#pragma once
// The pictures stored with Tesserin's windows. The build draws them with the
// artwork program (tools/artwork, group "windows"; WindowArt.h there tells how
// to add one) and embeds them into this library under ":/windows/".
#include <QPixmap>
#include <QString>

// The picture of that file name ("select_back.png"); a null pixmap when the
// build has no such picture. Use this rather than the resource path alone:
// it makes sure the embedded pictures are registered, which a program that
// links this library statically does not do by itself.
QPixmap windowPicture(const QString &fileName);

// ":/windows/" followed by the file name (the embedded pictures are
// registered by this call as well).
QString windowPicturePath(const QString &fileName);

// Gives every window of the program (child windows, message boxes) the
// series' icon; call once after the application object exists.
void setProgramIcon();
