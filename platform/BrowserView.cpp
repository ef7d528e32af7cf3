/*
 * Holds the browser view factory in one function-local static and supplies the recording view for
 * tests. RecordingBrowserViews installs its own factory on construction and puts the previous one
 * back on destruction, so nested instances unwind in reverse order.
 */
#include "platform/BrowserView.h"

namespace {

BrowserViewFactory &factoryInUse()
{
    static BrowserViewFactory factory;
    return factory;
}

} // namespace

BrowserViewFactory browserViewFactory() { return factoryInUse(); }

void setBrowserViewFactory(BrowserViewFactory factory) { factoryInUse() = std::move(factory); }

RecordingBrowserView::RecordingBrowserView(QWidget *parent) : BrowserView(parent)
{
    setObjectName(QStringLiteral("RecordingBrowserView"));
}

void RecordingBrowserView::navigate(const QUrl &url)
{
    m_navigations.append(url);
    m_url = url;
    // It stays busy until finishLoad, so the test decides when and how the load ends.
    m_busy = true;
    emit loadStarted();
}

void RecordingBrowserView::finishLoad(bool ok)
{
    m_busy = false;
    emit loadFinished(ok);
}

// The factory in force is saved before this one replaces it, so the destructor restores exactly
// that one.
RecordingBrowserViews::RecordingBrowserViews() : m_previous(browserViewFactory())
{
    setBrowserViewFactory([this](QWidget *parent) -> BrowserView * {
        auto *view = new RecordingBrowserView(parent);
        m_views.append(QPointer<RecordingBrowserView>(view));
        return view;
    });
}

RecordingBrowserViews::~RecordingBrowserViews() { setBrowserViewFactory(m_previous); }

RecordingBrowserView *RecordingBrowserViews::last() const
{
    // A view destroyed with its window leaves a null pointer here, so this gives nullptr and never
    // an earlier view.
    return m_views.isEmpty() ? nullptr : m_views.last().data();
}
