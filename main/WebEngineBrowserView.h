#pragma once
// The browser window's real web view: Qt WebEngine.
#include "platform/BrowserView.h"

class QWebEngineView;

class WebEngineBrowserView : public BrowserView {
    Q_OBJECT
public:
    explicit WebEngineBrowserView(QWidget *parent = nullptr);

    void navigate(const QUrl &url) override;
    QUrl currentUrl() const override;
    bool isBusy() const override { return m_loading; }

private:
    QWebEngineView *m_view = nullptr;
    bool m_loading = false;
};

// The web view draws through OpenGL where the platform offers it. A top-level
// window that receives such a child after it has been shown gets a new native
// window (its first click is lost and it flickers); a hidden OpenGL child from
// the start gives the window the right surface before it is first shown.
// Where no OpenGL context can be made the web view draws in software, the
// window needs no such surface, and an OpenGL child would break its painting:
// nothing is added there. Does nothing either when the browser windows get
// another view (tests).
void prepareWindowForWebView(QWidget *topLevel);

// The engine's informational start-up lines and the pages' console notes stay
// off the terminal; warnings and errors still show. Call before the
// application object exists.
void quietWebEngineLogging();
