/*
 * Shows a help file in a QTextBrowser, with a contents button and a back button. openContents
 * checks that the file can be read, stores its absolute path in m_file and clears the browser
 * history. After that, the contents button returns to that file, and the back button cannot step
 * into an earlier file. The title follows each loaded page's document title and falls back to
 * AppTitle().
 */
#include "main/HelpWindow.h"

#include "platform/AppTitle.h"
#include "platform/Paths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QPushButton>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

HelpWindow::HelpWindow(QWidget *owner) : QWidget(owner, Qt::Window)
{
    setObjectName(QStringLiteral("HelpWindow"));
    // Closing only hides the window, so the owner can show it again with its page and history.
    setAttribute(Qt::WA_DeleteOnClose, false);
    resize(680, 600);

    m_contents = new QPushButton(QStringLiteral("目次(&C)"), this);
    m_back = new QPushButton(QStringLiteral("戻る(&B)"), this);
    // Enabled later by backwardAvailable, once there is a page to go back to.
    m_back->setEnabled(false);
    m_browser = new QTextBrowser(this);
    // Links of the help file lead to its own sections only.
    m_browser->setOpenExternalLinks(false);

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(m_contents);
    buttons->addWidget(m_back);
    buttons->addStretch(1);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 6);
    layout->addLayout(buttons);
    layout->addWidget(m_browser, 1);

    connect(m_contents, &QPushButton::clicked, this, [this] {
        // Before any successful openContents, m_file is empty and the button does nothing.
        if (!m_file.isEmpty())
            m_browser->setSource(QUrl::fromLocalFile(m_file));
    });
    connect(m_back, &QPushButton::clicked, m_browser, &QTextBrowser::backward);
    connect(m_browser, &QTextBrowser::backwardAvailable, m_back, &QPushButton::setEnabled);
    connect(m_browser, &QTextBrowser::sourceChanged, this, [this] {
        const QString title = m_browser->documentTitle();
        setWindowTitle(title.isEmpty() ? AppTitle() : title);
    });
}

QString HelpWindow::helpFilePath() { return AppPath() + QStringLiteral("\\pack\\help.html"); }

bool HelpWindow::openContents(const QString &nativeFile, QString *error)
{
    QFile file(nativeFile);
    // The file is opened only to prove it is readable; a folder or unreadable file fails here and
    // leaves m_file and the browser unchanged.
    if (!QFileInfo(nativeFile).isFile() || !file.open(QIODevice::ReadOnly)) {
        if (error)
            *error = QStringLiteral("ヘルプファイル %1 を開けません。").arg(QDir::toNativeSeparators(nativeFile));
        return false;
    }
    file.close();
    m_file = QFileInfo(nativeFile).absoluteFilePath();
    m_browser->clearHistory();
    m_browser->setSource(QUrl::fromLocalFile(m_file));
    return true;
}
