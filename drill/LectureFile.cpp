#include "drill/LectureFile.h"

#include "platform/Paths.h"
#include "platform/Text.h"

namespace {

QString lectureFolder(const QString &dataPath) { return dataPath + QStringLiteral("\\KOR\\"); }

} // namespace

QString lectureExtension(const QString &dataPath)
{
    // fileExists resolves every part of the path without regard to letter
    // case, so "kor\000-0.dat", "KOR\000-0.DAT" and the like are all found.
    return fileExists(dataPath + QStringLiteral("\\kor\\000-0.dat")) ? QStringLiteral(".dat") : QStringLiteral(".mp3");
}

QString lectureFileName(double id, int index, const QString &extension)
{
    const QString idText = Trim(Str(id));
    const QString row = Trim(Str(index + 1));
    // Five-digit IDs would lose their leading digit to the cut below.
    if (id >= 10000)
        return idText + QStringLiteral("-") + row + extension;
    const QString full = QStringLiteral("000") + idText + QStringLiteral("-") + row + extension;
    return full.right(id < 1000 ? 9 : 10);
}

QString lectureFilePath(const QString &dataPath, double id, int index)
{
    const QString extension = lectureExtension(dataPath);
    QString file = lectureFileName(id, index, extension);
    if (!fileExists(lectureFolder(dataPath) + file))
        file = QStringLiteral("000-0") + extension;
    return lectureFolder(dataPath) + file;
}
