// The group "windows": every picture registered with TESSERIN_WINDOW_PICTURE
// in this folder (see WindowArt.h).
#include "WindowArt.h"

#include <algorithm>

namespace {

struct Entry {
    QString file;
    QImage (*draw)();
};

std::vector<Entry> &registry()
{
    static std::vector<Entry> entries;
    return entries;
}

} // namespace

WindowPictureRegistration::WindowPictureRegistration(const char *file, QImage (*draw)())
{
    registry().push_back({QString::fromUtf8(file), draw});
}

QFont windowArtFont(int pixelSize, int weight)
{
    QFont font;
    font.setFamilies({QStringLiteral("IPAPGothic"), QStringLiteral("Noto Sans CJK JP")});
    font.setPixelSize(pixelSize);
    font.setWeight(QFont::Weight(weight));
    font.setStyleStrategy(QFont::PreferAntialias);
    return font;
}

std::vector<ArtPicture> windowsPictures()
{
    // Registration runs in the order the files happen to be linked; the
    // table is sorted so the output never depends on it.
    std::vector<Entry> entries = registry();
    std::sort(entries.begin(), entries.end(), [](const Entry &a, const Entry &b) { return a.file < b.file; });
    std::vector<ArtPicture> table;
    for (const Entry &e : entries)
        table.push_back({e.file, e.draw});
    return table;
}
