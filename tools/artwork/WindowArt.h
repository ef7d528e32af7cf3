#pragma once
// Pictures stored with Tesserin's windows: the group "windows".
//
// The build draws them into one folder and embeds them into tesserin_app as
// the Qt resource "windows_art", each under ":/windows/<file name>"; a window
// loads one with windowPicture("<file name>") (platform/WindowPictures.h).
//
// Adding a picture takes one line, in any source file of this folder (keep a
// window's pictures in a file of its own, e.g. menu_art.cpp):
//
//   TESSERIN_WINDOW_PICTURE("menu_end.png", drawMenuEnd);
//
// where drawMenuEnd is a function `QImage drawMenuEnd()` of that file. The
// extension of the file name chooses the format (PNG or BMP). Nothing else
// has to change: the next build draws and embeds the new picture.
#include "Artwork.h"

#include <QFont>
#include <QImage>
#include <QString>

struct WindowPictureRegistration {
    WindowPictureRegistration(const char *file, QImage (*draw)());
};

#define TESSERIN_WINDOW_PICTURE_CAT2(a, b) a##b
#define TESSERIN_WINDOW_PICTURE_CAT(a, b) TESSERIN_WINDOW_PICTURE_CAT2(a, b)
#define TESSERIN_WINDOW_PICTURE(file, drawFunction)                                                                    \
    static const WindowPictureRegistration TESSERIN_WINDOW_PICTURE_CAT(windowPicture_, __LINE__)(file, drawFunction)

// The Japanese UI font of the pictures (IPA P Gothic, Noto Sans CJK JP as the
// fallback) at a pixel size.
QFont windowArtFont(int pixelSize, int weight = QFont::Normal);
