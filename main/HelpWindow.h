#pragma once
// The help contents window: the program's help file (pack\help.html in the
// program folder) in a window of its own, owned by the main window.
#include <QWidget>

class QPushButton;
class QTextBrowser;

class HelpWindow : public QWidget {
    Q_OBJECT
public:
    explicit HelpWindow(QWidget *owner);

    // The help file, "\"-path beside the program: AppPath() & "\pack\help.html".
    static QString helpFilePath();

    // Opens the file (native path) at its contents. False, with *error set to
    // a description for the learner, when it cannot be read.
    bool openContents(const QString &nativeFile, QString *error);

    QTextBrowser *browser() const { return m_browser; }
    QPushButton *backButton() const { return m_back; }

private:
    QTextBrowser *m_browser = nullptr;
    QPushButton *m_contents = nullptr;
    QPushButton *m_back = nullptr;
    QString m_file;
};
