#include "main/frmBrowser.h"

#include "main/Browser.h"
#include "main/CustomFont.h"
#include "main/Globals.h"
#include "main/WebEngineBrowserView.h"
#include "platform/BrowserView.h"
#include "platform/WindowGeometry.h"

#include <QMdiSubWindow>
#include <QTimer>

using namespace tesserin;

namespace {

// Designed place of the browser control, twips.
constexpr double kBrowserLeft = 120;
constexpr double kBrowserTop = 240;
constexpr double kAddressHeight = 195;
constexpr double kMargin = 100;

const QString kBusyCaption = QStringLiteral("作業中...");

BrowserView *makeBrowserView(QWidget *parent)
{
    if (const BrowserViewFactory factory = browserViewFactory()) {
        if (BrowserView *view = factory(parent))
            return view;
    }
    return new WebEngineBrowserView(parent);
}

} // namespace

QString frmBrowser::StartingAddress;

frmBrowser::frmBrowser() : Form(Kind::MdiChild)
{
    setObjectName(QStringLiteral("frmBrowser"));
    setWindowTitle(QStringLiteral("ホームページ"));
    setClientTwips(6500, 6500);

    picAddress = new QWidget(this);
    picAddress->setObjectName(QStringLiteral("picAddress"));
    setTwips(picAddress, 0, 0, pixelsToTwips(width()), kAddressHeight);

    brwWebBrowser = makeBrowserView(this);
    brwWebBrowser->setObjectName(QStringLiteral("brwWebBrowser"));
    setTwips(brwWebBrowser, kBrowserLeft, kBrowserTop, 6000, 6000);

    timTimer = new QTimer(this);
    timTimer->setObjectName(QStringLiteral("timTimer"));
    timTimer->setInterval(5);

    connect(timTimer, &QTimer::timeout, this, [this] { timTimer_Timer(); });
    connect(brwWebBrowser, &BrowserView::loadFinished, this, [this](bool) { brwWebBrowser_NavigateComplete(); });

    // BrowserWindow names the loaded window only: after an unload the next
    // OpenUrl loads a new one.
    BrowserWindow = this;
    connect(this, &Form::unloaded, this, [this] {
        if (BrowserWindow == this)
            BrowserWindow = nullptr;
    });
}

frmBrowser::~frmBrowser() = default;

void frmBrowser::Form_Load()
{
    ApplyCustomFont(this);
    restoreWindowGeometry(this, Geometry::browser);
    Show();
    Form_Resize();
    if (!StartingAddress.isEmpty()) {
        timTimer->start();
        brwWebBrowser->navigate(browserUrl(StartingAddress));
    }
}

void frmBrowser::Form_Resize()
{
    const double innerWidth = ScaleWidth();
    const double innerHeight = ScaleHeight();
    const QRect strip = twipsRect(picAddress);
    setTwips(picAddress, strip.x(), strip.y(), innerWidth, strip.height());

    // A window too small for the layout keeps the browser's last size in the
    // direction that does not fit.
    const QRect browser = twipsRect(brwWebBrowser);
    double browserWidth = innerWidth - kMargin;
    double browserHeight = innerHeight - (strip.y() + strip.height()) - kMargin;
    if (browserWidth < 0)
        browserWidth = browser.width();
    if (browserHeight < 0)
        browserHeight = browser.height();
    setTwips(brwWebBrowser, kBrowserLeft, kBrowserTop, browserWidth, browserHeight);
}

void frmBrowser::Form_QueryUnload(int &cancel, int unloadMode)
{
    Q_UNUSED(unloadMode);
    cancel = 0;
    // A position the settings file does not take is no reason for a message
    // on closing: the store keeps it and writes it again as the program ends.
    if (WindowState() != vbMinimized)
        (void)saveWindowGeometry(this, Geometry::browser);
}

void frmBrowser::timTimer_Timer()
{
    if (brwWebBrowser->isBusy()) {
        setCaption(kBusyCaption);
    } else {
        timTimer->stop();
        setCaption(QString());
    }
}

void frmBrowser::brwWebBrowser_NavigateComplete() { setCaption(QString()); }

void frmBrowser::setCaption(const QString &caption)
{
    setWindowTitle(caption);
    // The frame copies a child's title only when it is not empty; an empty
    // caption has to be given to the frame itself.
    if (QWidget *frame = subWindow())
        frame->setWindowTitle(caption);
}
