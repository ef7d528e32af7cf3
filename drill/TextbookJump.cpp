#include "drill/TextbookJump.h"

#include "drill/TextbookWindow.h"
#include "main/Globals.h"
#include "main/Textbook.h"
#include "platform/MsgBox.h"
#include "platform/Paths.h"
#include "platform/TextbookCipher.h"

#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPdfDocument>
#include <QPointer>

#include <sys/stat.h>
#include <unistd.h>

using namespace tesserin;

namespace {

QPointer<TextbookWindow> &windowSlot()
{
    static QPointer<TextbookWindow> window;
    return window;
}

void closeWindow()
{
    if (TextbookWindow *window = windowSlot().data()) {
        windowSlot().clear();
        window->close();
        delete window;
    }
}

bool fail(const QString &reason)
{
    MsgBox(QStringLiteral("テキストを開けませんでした。\n") + reason, vbOKOnly + vbExclamation);
    return false;
}

// A fresh private work folder: only its owner may enter it, and it is a
// real folder, not a link planted in its place.
bool makeWorkFolder(const QString &folder)
{
    if (!QDir().mkpath(folder))
        return false;
    if (::chmod(QFile::encodeName(folder).constData(), S_IRWXU) != 0)
        return false;
    struct stat st {};
    return ::lstat(QFile::encodeName(folder).constData(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == ::getuid();
}

// Deciphers the edition's textbook into the private work folder, piece by
// piece, into a file readable by its owner alone and created new, so nothing
// that stood at its name is followed or reused. Whatever fails, no plain
// content stays behind.
TextbookCipherError decipherIntoWorkFolder(QFile &in, const QString &folder, const QString &file)
{
    QFile out(file);
    if (folder.isEmpty() || !makeWorkFolder(folder) ||
        !out.open(QIODevice::WriteOnly | QIODevice::NewOnly, QFileDevice::ReadOwner | QFileDevice::WriteOwner)) {
        removeTextbookLeftovers();
        return TextbookCipherError::WriteFailed;
    }
    TextbookCipherError error = decipherTextbook(in, out, textbookKey());
    if (error == TextbookCipherError::None && !out.flush())
        error = TextbookCipherError::WriteFailed;
    out.close();
    if (error != TextbookCipherError::None) {
        out.remove();
        removeTextbookLeftovers();
    }
    return error;
}

QString cipherReason(TextbookCipherError error, const QString &file, const QString &folder)
{
    switch (error) {
    case TextbookCipherError::WrongKey:
        return QStringLiteral("テキストの鍵（設定 TextbookKey）が正しくありません。");
    case TextbookCipherError::NotATextbook:
    case TextbookCipherError::Damaged:
        return QStringLiteral("テキストのファイル（%1）が壊れています。").arg(file);
    case TextbookCipherError::ReadFailed:
        return QStringLiteral("テキストのファイル（%1）を読めません。").arg(file);
    case TextbookCipherError::WriteFailed:
        return QStringLiteral("作業フォルダ（%1）に書き込めません。").arg(folder);
    case TextbookCipherError::CipherFailed:
    case TextbookCipherError::None:
        break;
    }
    return QStringLiteral("テキストの復号に失敗しました。");
}

} // namespace

QString decipheredTextbookFile()
{
    const QString folder = textbookWorkFolder();
    return folder.isEmpty() ? QString() : QDir(folder).filePath(QStringLiteral("bt.pdf"));
}

TextbookWindow *textbookWindow() { return windowSlot().data(); }

bool openTextbookAt(const QString &referenceText)
{
    // Every jump deciphers the book afresh into an emptied work folder.
    closeWindow();
    removeTextbookLeftovers();

    const QString source = nativePath(DataPath + QStringLiteral("\\bt"));
    const QFileInfo sourceInfo(source);
    if (!sourceInfo.isFile())
        return fail(QStringLiteral("テキストのファイル（%1）が見つかりません。").arg(source));
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly))
        return fail(QStringLiteral("テキストのファイル（%1）を読めません。").arg(source));

    const QString folder = textbookWorkFolder();
    const QString file = decipheredTextbookFile();
    const TextbookCipherError error = decipherIntoWorkFolder(in, folder, file);
    in.close();
    if (error != TextbookCipherError::None)
        return fail(cipherReason(error, source, folder));

    auto *window = new TextbookWindow;
    window->setAttribute(Qt::WA_DeleteOnClose);
    if (!window->openFile(file)) {
        delete window;
        removeTextbookLeftovers();
        return fail(QStringLiteral("テキストのファイル（%1）をPDFとして読み込めません。").arg(source));
    }
    windowSlot() = window;
    // The plain book lives no longer than the window showing it.
    QObject::connect(window, &TextbookWindow::closed, window, [window] {
        if (windowSlot().data() != window)
            return; // closed by closeWindow(), whose caller removes the book
        windowSlot().clear();
        window->document()->close();
        removeTextbookLeftovers();
    });

    // The reference stays on the clipboard, so the learner can search it
    // again by hand.
    QClipboard *clipboard = QGuiApplication::clipboard();
    clipboard->clear();
    clipboard->setText(referenceText);

    window->show();
    window->raise();
    window->activateWindow();
    window->findText(referenceText);
    return true;
}

void closeTextbook()
{
    closeWindow();
    removeTextbookLeftovers();
}
