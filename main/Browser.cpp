/*
 * Decides whether an address is used as given or put after the base address, turns it into a QUrl
 * for the view, and hands it to the browser window through frmBrowser::StartingAddress; hasScheme
 * and driveOf feed the absolute-address test.
 */
#include "main/Browser.h"

#include "main/Globals.h"
#include "main/frmBrowser.h"
#include "platform/Forms.h"
#include "platform/Paths.h"

#include <QRegularExpression>

using namespace tesserin;

namespace {

bool hasScheme(const QString &url)
{
    static const QRegularExpression scheme(QStringLiteral("^[A-Za-z][A-Za-z0-9+.\\-]*://"));
    return scheme.match(url).hasMatch();
}

// "X:\" of a folder written with a drive letter, "/" of a Unix path, else "".
QString driveOf(const QString &folder)
{
    static const QRegularExpression drive(QStringLiteral("^[A-Za-z]:\\\\"));
    if (drive.match(folder).hasMatch())
        return folder.left(3);
    if (folder.startsWith(QLatin1Char('/')))
        return QStringLiteral("/");
    return QString();
}

bool isFilePath(const QString &address, const QString &programFolder)
{
    const QString head = address.left(3);
    // Drive C, in either case, is always a path; another drive counts only when the program folder
    // lies on it.
    if (head == QLatin1String("c:\\") || head == QLatin1String("C:\\"))
        return true;
    const QString drive = driveOf(programFolder);
    // A relative program folder adds nothing; a folder "/opt/app" makes every address starting
    // with "/" absolute.
    return !drive.isEmpty() && address.startsWith(drive);
}

} // namespace

bool isAbsoluteAddress(const QString &url, const QString &programFolder)
{
    return hasScheme(url) || isFilePath(url, programFolder);
}

QString browserAddress(const QString &url, const QString &baseUrl, const QString &programFolder)
{
    if (isAbsoluteAddress(url, programFolder))
        return url;
    return baseUrl + url;
}

QUrl browserUrl(const QString &address)
{
    if (hasScheme(address))
        return QUrl(address, QUrl::TolerantMode);
    static const QRegularExpression drivePath(QStringLiteral("^[A-Za-z]:\\\\"));
    if (address.startsWith(QLatin1Char('/')) || drivePath.match(address).hasMatch())
        return QUrl::fromLocalFile(nativePath(address));
    return QUrl(address, QUrl::TolerantMode);
}

void OpenUrl(const QString &url)
{
    frmBrowser::StartingAddress = browserAddress(url, BaseUrl, AppPath());
    // Loading the window navigates; a loaded window only comes to the front.
    Forms::show<frmBrowser>();
}
