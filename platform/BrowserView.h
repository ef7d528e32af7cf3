#pragma once
// The embedded web view of the browser window, behind a small interface: the
// window only navigates to an address, asks whether a page is loading and
// listens for the start and the end of a load.
//
// The program's real view (Qt WebEngine) lives with the browser window in
// Tesserin; this layer only holds the interface, the hook that chooses which
// view a window gets, and a recording view for tests, so that no test ever
// starts the web engine.
#include <QList>
#include <QPointer>
#include <QUrl>
#include <QWidget>
#include <functional>

class BrowserView : public QWidget {
    Q_OBJECT
public:
    explicit BrowserView(QWidget *parent = nullptr) : QWidget(parent) {}

    // Starts loading the address; the view reports a page that cannot be
    // loaded inside itself (its own error page).
    virtual void navigate(const QUrl &url) = 0;
    // The address of the page shown (or being loaded).
    virtual QUrl currentUrl() const = 0;
    // True from the start of a load until it has finished.
    virtual bool isBusy() const = 0;

signals:
    void loadStarted();
    // A navigation (or a download inside it) has completed; ok is false when
    // the page could not be loaded.
    void loadFinished(bool ok);
};

// Makes the view for a browser window (parent: the window).
using BrowserViewFactory = std::function<BrowserView *(QWidget *parent)>;

// The factory in use; empty means the program's own web engine view.
BrowserViewFactory browserViewFactory();
// Replaces it; an empty factory gives the program's own view back.
void setBrowserViewFactory(BrowserViewFactory factory);

// A view that loads nothing: it records every address it is asked for and
// stays busy until the test finishes the load.
class RecordingBrowserView : public BrowserView {
    Q_OBJECT
public:
    explicit RecordingBrowserView(QWidget *parent = nullptr);

    void navigate(const QUrl &url) override;
    QUrl currentUrl() const override { return m_url; }
    bool isBusy() const override { return m_busy; }

    // Every address navigate was given, oldest first.
    const QList<QUrl> &navigations() const { return m_navigations; }
    // Ends the load under way: not busy any more, loadFinished(ok).
    void finishLoad(bool ok = true);

private:
    QUrl m_url;
    bool m_busy = false;
    QList<QUrl> m_navigations;
};

// While alive, browser windows get recording views; the views made are kept
// here in the order they were made (a view destroyed with its window drops
// out as a null pointer). Instances nest.
class RecordingBrowserViews {
public:
    RecordingBrowserViews();
    ~RecordingBrowserViews();
    RecordingBrowserViews(const RecordingBrowserViews &) = delete;
    RecordingBrowserViews &operator=(const RecordingBrowserViews &) = delete;

    int count() const { return int(m_views.size()); }
    // The last view made, or nullptr when none was made or it is gone.
    RecordingBrowserView *last() const;

private:
    QList<QPointer<RecordingBrowserView>> m_views;
    BrowserViewFactory m_previous;
};
