#include "main/Textbook.h"

#include "platform/Paths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

QString textbookWorkFolder()
{
    // The runtime folder is created by the platform with mode 0700 and
    // checked to belong to the user, so no other account can plant a link
    // or read the deciphered file there.
    const QString runtime = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (runtime.isEmpty())
        return QString();
    return QDir(runtime).filePath(QStringLiteral("tesserin_bt"));
}

QString legacyTextbookFile() { return AppPath() + QStringLiteral("\\bt.pdf"); }

namespace {

// Removes a file or a link (never what a link points to).
bool removeEntry(const QFileInfo &info)
{
    QFile file(info.absoluteFilePath());
    if (!file.remove()) {
        // A read-only file: make it writable for us, then try again.
        file.setPermissions(file.permissions() | QFileDevice::WriteOwner);
        return file.remove();
    }
    return true;
}

bool removeFolder(const QString &folder)
{
    const QFileInfo info(folder);
    if (!info.exists() && !info.isSymLink())
        return true;
    // A link in place of the folder is removed itself; the folder it points
    // to is not ours to empty.
    if (info.isSymLink() || !info.isDir())
        return removeEntry(info);
    QDir dir(folder);
    // Make every folder inside enterable and writable first, so a folder
    // that was made read-only cannot stop the removal.
    dir.setFilter(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    QFile::setPermissions(folder, QFile::permissions(folder) | QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                      QFileDevice::ExeOwner);
    const QFileInfoList entries = dir.entryInfoList();
    bool ok = true;
    for (const QFileInfo &entry : entries) {
        if (entry.isDir() && !entry.isSymLink())
            ok = removeFolder(entry.absoluteFilePath()) && ok;
        else
            ok = removeEntry(entry) && ok;
    }
    return QDir().rmdir(folder) && ok;
}

} // namespace

bool removeTextbookLeftovers()
{
    bool ok = true;
    // The name is matched without regard to letter case, as the program
    // folder's files always were.
    const QFileInfo legacy(nativePath(legacyTextbookFile()));
    if ((legacy.exists() || legacy.isSymLink()) && !legacy.isDir())
        ok = removeEntry(legacy);
    const QString folder = textbookWorkFolder();
    if (!folder.isEmpty())
        ok = removeFolder(folder) && ok;
    return ok;
}
