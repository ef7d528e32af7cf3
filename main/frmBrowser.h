#pragma once
// The browser window ("ホームページ"): the one embedded web browser of the
// program, a child window of the main window. It navigates once, when it is
// loaded, to StartingAddress; OpenUrl (main/Browser.h) is the way to open it.
#include "platform/Forms.h"

#include <QString>

class BrowserView;
class QTimer;

class frmBrowser : public Form {
    Q_OBJECT
public:
    frmBrowser();
    ~frmBrowser() override;

    // The address the window navigates to when it loads. Set only by OpenUrl;
    // changing it while the window is loaded changes nothing.
    static QString StartingAddress;

    void Form_Load() override;
    void Form_Resize() override;
    void Form_QueryUnload(int &cancel, int unloadMode) override;

    // Busy indicator, every 5 ms while a page loads.
    void timTimer_Timer();
    // A navigation (or a download inside it) has completed.
    void brwWebBrowser_NavigateComplete();

    BrowserView *brwWebBrowser = nullptr;
    QWidget *picAddress = nullptr; // empty strip along the top edge
    QTimer *timTimer = nullptr;

private:
    // The window's caption, on the window and on its frame in the main window.
    void setCaption(const QString &caption);
};
