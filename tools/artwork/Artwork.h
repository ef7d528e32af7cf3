#pragma once
// The artwork program's table of pictures.
//
// Every picture the build draws has a group (which part of the program uses
// it), a file name (its extension chooses PNG or BMP) and a function that
// draws it. A group lives in its own source file and hands its table to the
// group list in ArtGroups.cpp.
#include <QImage>
#include <QString>
#include <functional>
#include <vector>

struct ArtPicture {
    QString file;                 // file name in the output folder, e.g. "glass_normal.png"
    std::function<QImage()> draw; // draws the picture
};

struct ArtGroup {
    const char *name;                      // chosen with --group on the command line
    std::vector<ArtPicture> (*pictures)(); // the group's table
};

// All groups, in the order they are listed by --list.
const std::vector<ArtGroup> &artGroups();

// Groups (one source file each).
std::vector<ArtPicture> controlsPictures(); // controls_art.cpp
std::vector<ArtPicture> windowsPictures();  // windows_art.cpp (see WindowArt.h)
std::vector<ArtPicture> teacherPictures();  // teacher_art.cpp (pack/teacher1.bmp ... teacher7.bmp)
std::vector<ArtPicture> packPictures();     // pack_art.cpp (files of the program folder's pack/)
