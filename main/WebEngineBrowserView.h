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

    QWebEngineView *engineView() const { return m_view; }

private:
    QWebEngineView *m_view = nullptr;
    bool m_loading = false;
};
