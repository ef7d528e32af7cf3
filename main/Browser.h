#pragma once
// Showing a web page in the program's one browser window.
#include <QString>
#include <QUrl>

// Shows the address in the browser window BrowserWindow: an absolute address
// as it is, a relative one after the edition's base address (BaseUrl). The
// window navigates only when it is loaded by this call; a window that is
// already open comes to the front and keeps its page, so a caller that wants
// another page unloads it first (Forms::unload<frmBrowser>()).
void OpenUrl(const QString &url);

// ---- the address rules, without windows ----------------------------------------
// True when url is used as it stands: it begins with a scheme and "://" (any
// scheme, any letter case), or it is a path on a drive ("c:\", "C:\", or the
// drive the program folder lies on: its "X:\", or the root "/" of a folder
// written as a Unix path).
bool isAbsoluteAddress(const QString &url, const QString &programFolder);
// The address OpenUrl gives the browser window: url when absolute, else
// baseUrl followed directly by url (no separator is put between them).
QString browserAddress(const QString &url, const QString &baseUrl, const QString &programFolder);
// What the view is asked to load for an address: a web address as it stands,
// a file path as a file address of the native path.
QUrl browserUrl(const QString &address);
