#include "main/WebEngineBrowserView.h"

#include <QLoggingCategory>
#include <QOpenGLContext>
#include <QOpenGLWidget>
#include <QVBoxLayout>
#include <QWebEngineView>

namespace {

// The window has no tabs and no second window: a link that asks for a new
// window opens its page in the same view.
class SingleWindowEngineView : public QWebEngineView {
public:
    using QWebEngineView::QWebEngineView;

protected:
    QWebEngineView *createWindow(QWebEnginePage::WebWindowType) override { return this; }
};

// True when the platform can make an OpenGL context. Only then can a window
// draw an OpenGL child: without one (the offscreen platform, a display
// without OpenGL) the child cannot get a context and the window's painting
// breaks as soon as it is shown. Trying to make a context asks exactly that,
// the platform's OpenGL support and a working driver behind it; the probe is
// dropped at once.
bool platformMakesOpenGLContexts()
{
    QOpenGLContext probe;
    return probe.create();
}

} // namespace

WebEngineBrowserView::WebEngineBrowserView(QWidget *parent) : BrowserView(parent)
{
    setObjectName(QStringLiteral("WebEngineBrowserView"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_view = new SingleWindowEngineView(this);
    layout->addWidget(m_view);

    // A page that cannot be reached ends its load too (ok false) and the
    // engine shows its own error page in the view.
    connect(m_view, &QWebEngineView::loadStarted, this, [this] {
        m_loading = true;
        emit loadStarted();
    });
    connect(m_view, &QWebEngineView::loadFinished, this, [this](bool ok) {
        m_loading = false;
        emit loadFinished(ok);
    });
}

void WebEngineBrowserView::navigate(const QUrl &url)
{
    // Busy from the moment of the request: the engine reports the start of
    // the load a little later, and the busy indicator must not stop before.
    m_loading = true;
    m_view->load(url);
}

QUrl WebEngineBrowserView::currentUrl() const { return m_view->url(); }

void prepareWindowForWebView(QWidget *topLevel)
{
    if (browserViewFactory() || !platformMakesOpenGLContexts())
        return;
    auto *surface = new QOpenGLWidget(topLevel);
    surface->setObjectName(QStringLiteral("webViewSurface"));
    surface->setGeometry(0, 0, 0, 0);
    surface->setFocusPolicy(Qt::NoFocus);
    surface->hide();
}

void quietWebEngineLogging()
{
    // Qt's own categories of the engine: the start-up information and the
    // JavaScript console of the pages. Rules the user gives in
    // QT_LOGGING_RULES or a logging configuration file come after these and
    // win. (Set through the registry itself: the environment is read once,
    // possibly before main runs.)
    QLoggingCategory::setFilterRules(QStringLiteral("qt.webenginecontext.info=false\n"
                                                    "js.info=false\njs.debug=false\njs.warning=false"));
    // The engine's own log: warnings and errors only.
    if (!qEnvironmentVariableIsSet("QTWEBENGINE_CHROMIUM_FLAGS"))
        qputenv("QTWEBENGINE_CHROMIUM_FLAGS", "--log-level=1");
}
