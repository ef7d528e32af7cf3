#include "platform/Paths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace {

QString &appPathOverride()
{
    static QString folder;
    return folder;
}

QString withoutTrailingSeparator(QString folder)
{
    while (folder.size() > 1 && (folder.endsWith(QLatin1Char('/')) || folder.endsWith(QLatin1Char('\\'))))
        folder.chop(1);
    return folder;
}

// The entry of folder whose name equals name without regard to letter case;
// an empty text when there is none. Several matches: the first in name order,
// so the choice does not depend on the order the file system lists them.
QString findEntryIgnoringCase(const QString &folder, const QString &name)
{
    const QDir dir(folder.isEmpty() ? QStringLiteral(".") : folder);
    const QStringList entries =
        dir.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
    for (const QString &entry : entries) {
        if (entry.compare(name, Qt::CaseInsensitive) == 0)
            return entry;
    }
    return QString();
}

} // namespace

QString AppPath()
{
    const QString &folder = appPathOverride();
    if (!folder.isEmpty())
        return folder;
    if (QCoreApplication::instance())
        return withoutTrailingSeparator(QCoreApplication::applicationDirPath());
    return withoutTrailingSeparator(QDir::currentPath());
}

void setAppPath(const QString &folder)
{
    appPathOverride() = folder.isEmpty() ? QString() : withoutTrailingSeparator(QDir::fromNativeSeparators(folder));
}

QString nativePath(const QString &path)
{
    if (path.isEmpty())
        return path;
    QString unified = path;
    unified.replace(QLatin1Char('\\'), QLatin1Char('/'));
    const bool absolute = unified.startsWith(QLatin1Char('/'));
    const QStringList parts = unified.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    const QString prefix = absolute ? QStringLiteral("/") : QString();

    // Most paths exist exactly as written: one look at the disk.
    const QString asWritten = prefix + parts.join(QLatin1Char('/'));
    if (asWritten.isEmpty() || QFileInfo::exists(asWritten))
        return asWritten;

    QString result = prefix;
    bool resolving = true;
    for (const QString &part : parts) {
        const QString folder = result;
        if (!result.isEmpty() && !result.endsWith(QLatin1Char('/')))
            result += QLatin1Char('/');
        if (resolving && part != QLatin1String(".") && part != QLatin1String("..") &&
            !QFileInfo::exists(result + part)) {
            const QString found = findEntryIgnoringCase(folder, part);
            if (found.isEmpty()) {
                // Nothing of that name: the rest cannot exist either and is
                // kept as written (a file about to be created, a missing one).
                resolving = false;
                result += part;
            } else {
                result += found;
            }
        } else {
            result += part;
        }
    }
    return result;
}

bool fileExists(const QString &path)
{
    const QFileInfo info(nativePath(path));
    return info.exists() && !info.isDir();
}

bool dirExists(const QString &path) { return QFileInfo(nativePath(path)).isDir(); }
