/*
 * Main top-level window: a multiple-document area under a menu bar, with free layout functions
 * that turn window sizes and limits into rectangles. Arrange collects the shown child windows in
 * stacking order and converts each into an ArrangedWindow. It passes them to cascadeLayout,
 * tileLayout or iconLayout and applies the returned rectangles in the same order. The window
 * menu's list of open windows is thrown away and rebuilt every time the menu opens. Closing the
 * window saves its geometry, closes the shared question connection and ends the program. The
 * text-folder command goes through a replaceable opener held in a function-local static.
 */
#include "main/frmMain.h"

#include "drill/QuestionWindows.h"
#include "main/Browser.h"
#include "main/CustomFont.h"
#include "main/Globals.h"
#include "main/HelpWindow.h"
#include "main/WebEngineBrowserView.h"
#include "platform/WindowPictures.h"
#include "main/frmAbout.h"
#include "main/frmMenu.h"
#include "platform/MsgBox.h"
#include "platform/Paths.h"
#include "platform/Runtime.h"
#include "platform/AppTitle.h"
#include "platform/SettingKeys.h"
#include "platform/WindowGeometry.h"

#include <QAction>
#include <QDesktopServices>
#include <QFileDialog>
#include <QIcon>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QStyle>
#include <QVBoxLayout>
#include <algorithm>

using namespace tesserin;

namespace {

// The one edition that ships a text folder.
const QString kTextFolderEdition = QStringLiteral("qiv_p");

// The opener is a function-local static, so it is shared by every frmMain and outlives any one of
// them. It starts empty, and mnuTextFolder_Click falls back to QDesktopServices while it stays
// empty.
frmMain::FolderOpener &folderOpener()
{
    static frmMain::FolderOpener opener;
    return opener;
}

// Each dimension is clamped into [minimum, maximum]. Negative minimums are raised to 0, and the
// upper bound is lifted to the minimum when the maximum is smaller. Example: wanted 600x450,
// minimum 200x100, maximum 400x1000 gives 400x450.
QSize clampSize(const QSize &wanted, const ArrangedWindow &w)
{
    const int width =
        std::clamp(wanted.width(), std::max(0, w.minimum.width()), std::max(w.minimum.width(), w.maximum.width()));
    const int height =
        std::clamp(wanted.height(), std::max(0, w.minimum.height()), std::max(w.minimum.height(), w.maximum.height()));
    return QSize(std::max(0, width), std::max(0, height));
}

// The child windows that take part in an arrangement: shown ones, bottom of
// the stack first, so the window in front stays in front.
QList<QMdiSubWindow *> shownSubWindows(QMdiArea *area, bool minimized)
{
    QList<QMdiSubWindow *> out;
    for (QMdiSubWindow *sub : area->subWindowList(QMdiArea::StackingOrder)) {
        // The flag picks one population: true keeps only minimized windows, which are arranged as
        // icons; false keeps only the others.
        if (sub->isHidden() || sub->isMinimized() != minimized)
            continue;
        out.append(sub);
    }
    return out;
}

// Converts a child window into the plain limits the layout functions work on, so the layouts
// themselves need no widgets.
ArrangedWindow arrangedWindow(QMdiSubWindow *sub)
{
    ArrangedWindow w;
    w.size = sub->size();
    // expandedTo takes the larger value per dimension, so a window is never sized below what its
    // own layout asks for even when its set minimum is smaller.
    w.minimum = sub->minimumSize().expandedTo(sub->minimumSizeHint());
    w.maximum = sub->maximumSize();
    // A fixed window (its form cannot be resized) keeps its size.
    if (auto *form = qobject_cast<Form *>(sub->widget()); form && form->isFixedSize()) {
        w.minimum = sub->size();
        w.maximum = sub->size();
    }
    return w;
}

} // namespace

// ---------------------------------------------------------------------------
// Arrangement geometry
// ---------------------------------------------------------------------------

std::vector<QRect> cascadeLayout(const std::vector<ArrangedWindow> &windows, const QSize &area, int step)
{
    std::vector<QRect> out;
    // A step of at least 1 keeps the division in perRun from dividing by zero.
    step = std::max(1, step);
    // After half the area's height the cascade starts again at the top left.
    const int perRun = std::max(1, std::max(0, area.height()) / 2 / step + 1);
    // Example: an 800x600 area gives 600x450. clampSize then keeps fixed windows at their own
    // size.
    const QSize usual(std::max(0, area.width() * 3 / 4), std::max(0, area.height() * 3 / 4));
    for (size_t i = 0; i < windows.size(); ++i) {
        // Window i lands (i mod perRun) steps right and down. With 13 per run and a step of 24,
        // window 14 sits at offset 24.
        const int offset = int(i % size_t(perRun)) * step;
        out.emplace_back(QPoint(offset, offset), clampSize(usual, windows[i]));
    }
    return out;
}

std::vector<QRect> tileLayout(const std::vector<ArrangedWindow> &windows, const QSize &area, bool horizontal)
{
    std::vector<QRect> out;
    const int n = int(windows.size());
    // No windows gives an empty result, so n is never zero in the divisions below.
    if (n == 0)
        return out;
    const int width = std::max(0, area.width());
    const int height = std::max(0, area.height());
    for (int i = 0; i < n; ++i) {
        if (horizontal) {
            // One above the other: the full width, an equal share of the height.
            const int top = height * i / n;
            // Edges come from height*i/n, so the slices cover the whole height with no gap and
            // differ by at most one pixel. Example: height 100 and n=3 give tops 0, 33, 66 and
            // heights 33, 33, 34. A window clamped larger than its slice still starts at the slice
            // edge.
            const int bottom = height * (i + 1) / n;
            out.emplace_back(QPoint(0, top), clampSize(QSize(width, bottom - top), windows[size_t(i)]));
        } else {
            // Same edge rule across the width for side-by-side tiling.
            const int left = width * i / n;
            const int right = width * (i + 1) / n;
            out.emplace_back(QPoint(left, 0), clampSize(QSize(right - left, height), windows[size_t(i)]));
        }
    }
    return out;
}

std::vector<QRect> iconLayout(const std::vector<QSize> &icons, const QSize &area)
{
    std::vector<QRect> out;
    int x = 0;
    // bottom is the lower edge of the current row. It starts at the area's bottom and moves up one
    // row height on each wrap.
    int bottom = std::max(0, area.height());
    int rowHeight = 0;
    for (const QSize &icon : icons) {
        // A row wraps only when x is past 0, so an icon wider than the area still takes the first
        // place of a row instead of wrapping forever. The new row sits above the tallest icon of
        // the row before.
        if (x > 0 && x + icon.width() > area.width()) {
            x = 0;
            bottom -= rowHeight;
            rowHeight = 0;
        }
        rowHeight = std::max(rowHeight, icon.height());
        // Icons of one row share their bottom edge, and no top goes above 0. Example: an area 300
        // high with 160x30 icons puts the first at (0,270); the second does not fit beside it and
        // goes to (0,240).
        out.emplace_back(QPoint(x, std::max(0, bottom - icon.height())), icon);
        x += icon.width();
    }
    return out;
}

// ---------------------------------------------------------------------------
// The window
// ---------------------------------------------------------------------------

frmMain::frmMain() : Form(Kind::TopLevel)
{
    setObjectName(QStringLiteral("frmMain"));
    // The series title, whatever edition runs in the frame.
    setWindowTitle(seriesTitle());
    const QPixmap icon = windowPicture(QStringLiteral("tesserin_icon_256.png"));
    if (!icon.isNull())
        setWindowIcon(QIcon(icon));

    m_area = new QMdiArea(this);
    m_area->setObjectName(QStringLiteral("mdiArea"));
    m_area->setBackground(QColor(0, 64, 0));
    m_area->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_area->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);

    menuBar = new QMenuBar(this);
    menuBar->setObjectName(QStringLiteral("menuBar"));
    // The menu bar belongs to this window even on desktops with a global menu.
    menuBar->setNativeMenuBar(false);

    // The object name is set on both the menu and its menu action, so a lookup by name finds
    // either of them.
    auto addMenu = [this](const char *name, const QString &caption) {
        QMenu *menu = menuBar->addMenu(caption);
        menu->setObjectName(QLatin1String(name));
        menu->menuAction()->setObjectName(QLatin1String(name));
        return menu;
    };
    auto addItem = [](QMenu *menu, const char *name, const QString &caption) {
        QAction *action = menu->addAction(caption);
        action->setObjectName(QLatin1String(name));
        return action;
    };

    // The & in each caption marks the mnemonic key of that menu or item.
    mnuFile = addMenu("mnuFile", QStringLiteral("ﾌｧｲﾙ(&F)"));
    mnuMenu = addItem(mnuFile, "mnuMenu", QStringLiteral("メニュー(&M)"));
    mnuFileExit = addItem(mnuFile, "mnuFileExit", QStringLiteral("終了(&X)"));

    mnuView = addMenu("mnuView", QStringLiteral("表示(&V)"));
    mnuViewStatusBar = addItem(mnuView, "mnuViewStatusBar", QStringLiteral("ｽﾃｰﾀｽ ﾊﾞｰ(&B)"));
    mnuViewWebBrowser = addItem(mnuView, "mnuViewWebBrowser", QStringLiteral("ホームページ(&W)"));

    mnuWindow = addMenu("mnuWindow", QStringLiteral("ｳｨﾝﾄﾞｳ(&W)"));
    mnuWindowCascade = addItem(mnuWindow, "mnuWindowCascade", QStringLiteral("重ねて表示(&C)"));
    mnuWindowTileHorizontal = addItem(mnuWindow, "mnuWindowTileHorizontal", QStringLiteral("上下に並べて表示(&H)"));
    mnuWindowTileVertical = addItem(mnuWindow, "mnuWindowTileVertical", QStringLiteral("左右に並べて表示(&V)"));
    mnuWindowArrangeIcons = addItem(mnuWindow, "mnuWindowArrangeIcons", QStringLiteral("ｱｲｺﾝの整列(&A)"));

    mnuText = addMenu("mnuText", QStringLiteral("ﾃｷｽﾄ(&T)"));
    mnuTextFolder = addItem(mnuText, "mnuTextFolder", QStringLiteral("ﾃｷｽﾄﾌｧｲﾙがあるﾌｫﾙﾀﾞｰの表示(&V)"));

    mnuHelp = addMenu("mnuHelp", QStringLiteral("ﾍﾙﾌﾟ(&H)"));
    mnuHelpContents = addItem(mnuHelp, "mnuHelpContents", QStringLiteral("目次(&C)"));
    mnuHelpBar0 = mnuHelp->addSeparator();
    mnuHelpBar0->setObjectName(QStringLiteral("mnuHelpBar0"));
    mnuHelpAbout = addItem(mnuHelp, "mnuHelpAbout", QStringLiteral("ﾊﾞｰｼﾞｮﾝ情報(&A)"));

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // The menu bar is set as the layout's menu bar rather than added as an item, so it stays above
    // the area. Zero margins and spacing let the area fill the rest.
    layout->setMenuBar(menuBar);
    layout->addWidget(m_area);
    prepareWindowForWebView(this);

    // Each connection uses this as its context, so it is dropped when the window is destroyed.
    connect(mnuMenu, &QAction::triggered, this, [this] { mnuMenu_Click(); });
    connect(mnuFileExit, &QAction::triggered, this, [this] { mnuFileExit_Click(); });
    connect(mnuViewStatusBar, &QAction::triggered, this, [this] { mnuViewStatusBar_Click(); });
    connect(mnuViewWebBrowser, &QAction::triggered, this, [this] { mnuViewWebBrowser_Click(); });
    connect(mnuWindowCascade, &QAction::triggered, this, [this] { mnuWindowCascade_Click(); });
    connect(mnuWindowTileHorizontal, &QAction::triggered, this, [this] { mnuWindowTileHorizontal_Click(); });
    connect(mnuWindowTileVertical, &QAction::triggered, this, [this] { mnuWindowTileVertical_Click(); });
    connect(mnuWindowArrangeIcons, &QAction::triggered, this, [this] { mnuWindowArrangeIcons_Click(); });
    connect(mnuTextFolder, &QAction::triggered, this, [this] { mnuTextFolder_Click(); });
    connect(mnuHelpContents, &QAction::triggered, this, [this] { mnuHelpContents_Click(); });
    connect(mnuHelpAbout, &QAction::triggered, this, [this] { mnuHelpAbout_Click(); });
    // The list of open windows is rebuilt on aboutToShow, so it matches the child windows present
    // at the moment the menu opens.
    connect(mnuWindow, &QMenu::aboutToShow, this, [this] { refreshWindowList(); });

    // Initial size only; Form_Load later restores the saved geometry over it.
    resize(twipsToPixels(6500), twipsToPixels(6500));
}

frmMain::~frmMain() = default;

void frmMain::Form_Load()
{
    ApplyCustomFont(this);
    // The font is applied before the geometry is restored.
    restoreWindowGeometry(this, Geometry::Main);
    // The menu widget itself is switched, not only its action: a menu re-enables
    // its action whenever its window is enabled again (go_mondai disables and
    // enables the main window around every start).
    const bool textFolder = EditionCode == kTextFolderEdition;
    mnuText->setEnabled(textFolder);
    mnuText->menuAction()->setEnabled(textFolder);
}

void frmMain::Form_QueryUnload(int &cancel, int unloadMode)
{
    Q_UNUSED(unloadMode);
    // The close is never cancelled: whatever started it, the program ends
    // here. The settings store writes what it still holds on the way out.
    cancel = 0;
    // A position the settings file does not take is no reason for a message
    // here: the store keeps it and writes it again as the program ends.
    if (WindowState() != vbMinimized)
        (void)saveWindowGeometry(this, Geometry::Main);
    // cnQuestions is the shared connection that frmMenu::openQuestionDatabase assigns; it is
    // closed only if one was opened.
    if (cnQuestions)
        cnQuestions->close();
    EndProgram();
}

// ---- ﾌｧｲﾙ -----------------------------------------------------------------

void frmMain::mnuMenu_Click()
{
    // Each question window returns to the menu in its own unload handling
    // when it was open; a window that is not open is left alone.
    unloadQuestionWindows();
    // Form_Load is called every time the menu is reached this way, so the database is reopened,
    // the options are read back and the buttons refilled before the menu shows.
    frmMenu &menu = form<frmMenu>();
    menu.Form_Load();
    menu.Show();
}

void frmMain::mnuFileExit_Click()
{
    // At once: no position is saved and the database is left to the end of
    // the process.
    EndProgram();
}

// ---- 表示 -------------------------------------------------------------------

void frmMain::mnuViewStatusBar_Click()
{
    // The program has no status bar; the item does nothing.
}

void frmMain::mnuViewWebBrowser_Click() { OpenUrl(QString()); }

// ---- ｳｨﾝﾄﾞｳ ------------------------------------------------------------------

void frmMain::mnuWindowCascade_Click() { Arrange(vbCascade); }

void frmMain::mnuWindowTileHorizontal_Click() { Arrange(vbTileHorizontal); }

void frmMain::mnuWindowTileVertical_Click() { Arrange(vbTileVertical); }

void frmMain::mnuWindowArrangeIcons_Click() { Arrange(vbArrangeIcons); }

void frmMain::Arrange(int arrangement)
{
    // The viewport size excludes the area's scroll bars, and every layout is computed inside it.
    const QSize area = m_area->viewport()->size();
    if (arrangement == vbArrangeIcons) {
        // Only minimized shown windows are moved, and their sizes stay as they are.
        const QList<QMdiSubWindow *> icons = shownSubWindows(m_area, true);
        std::vector<QSize> sizes;
        for (QMdiSubWindow *sub : icons)
            sizes.push_back(sub->size());
        const std::vector<QRect> places = iconLayout(sizes, area);
        for (int i = 0; i < icons.size(); ++i)
            icons[i]->move(places[size_t(i)].topLeft());
        return;
    }
    // Any other code is ignored.
    if (arrangement != vbCascade && arrangement != vbTileHorizontal && arrangement != vbTileVertical)
        return;

    const QList<QMdiSubWindow *> subs = shownSubWindows(m_area, false);
    if (subs.isEmpty())
        return;
    // The active window is remembered because raising each window in turn below changes the
    // stacking.
    QMdiSubWindow *active = m_area->activeSubWindow();
    std::vector<ArrangedWindow> windows;
    for (QMdiSubWindow *sub : subs) {
        // A maximized window is restored first, so arrangedWindow reads its normal size and
        // limits.
        if (sub->isMaximized())
            sub->showNormal();
        windows.push_back(arrangedWindow(sub));
    }
    std::vector<QRect> places;
    if (arrangement == vbCascade) {
        // The step is the style's title-bar height, but at least 8 pixels, so each cascaded title
        // bar stays visible below the next window.
        const int step =
            std::max(8, subs.first()->style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, subs.first()));
        places = cascadeLayout(windows, area, step);
    } else {
        places = tileLayout(windows, area, arrangement == vbTileHorizontal);
    }
    // The windows are raised bottom first in stacking order, which keeps their order in front of
    // one another.
    for (int i = 0; i < subs.size(); ++i) {
        subs[i]->setGeometry(places[size_t(i)]);
        subs[i]->raise();
    }
    // The remembered window is raised last and made active again, unless it is hidden by now.
    if (active && !active->isHidden()) {
        active->raise();
        m_area->setActiveSubWindow(active);
    }
}

void frmMain::refreshWindowList()
{
    // The entries and separator of the last build are removed and deleted first, so repeated
    // openings do not pile up entries.
    for (QAction *a : std::as_const(m_windowList)) {
        mnuWindow->removeAction(a);
        delete a;
    }
    m_windowList.clear();
    if (m_windowListSeparator) {
        mnuWindow->removeAction(m_windowListSeparator);
        delete m_windowListSeparator;
        m_windowListSeparator = nullptr;
    }

    QList<QMdiSubWindow *> shown;
    // Creation order keeps each window's number stable from one opening to the next.
    for (QMdiSubWindow *sub : m_area->subWindowList(QMdiArea::CreationOrder)) {
        if (!sub->isHidden())
            shown.append(sub);
    }
    // No shown windows means no separator and no entries.
    if (shown.isEmpty())
        return;

    m_windowListSeparator = mnuWindow->addSeparator();
    QMdiSubWindow *active = m_area->activeSubWindow();
    int number = 0;
    for (QMdiSubWindow *sub : shown) {
        ++number;
        QString caption = sub->windowTitle();
        // Doubling & makes a title show literally instead of turning its next letter into a
        // mnemonic.
        caption.replace(QLatin1Char('&'), QLatin1String("&&"));
        // Windows 1 to 9 get &1 to &9 as mnemonics. From 10 on, the number is plain text.
        const QString text = number < 10 ? QStringLiteral("&%1 %2").arg(number).arg(caption)
                                         : QStringLiteral("%1 %2").arg(number).arg(caption);
        QAction *action = mnuWindow->addAction(text);
        action->setCheckable(true);
        // A check mark at the active window.
        action->setChecked(sub == active);
        // QPointer turns null if the window is closed after the menu was built, and the action
        // then does nothing.
        QPointer<QMdiSubWindow> target(sub);
        connect(action, &QAction::triggered, this, [this, target] {
            if (!target)
                return;
            if (target->isMinimized())
                target->showNormal();
            m_area->setActiveSubWindow(target);
            target->raise();
        });
        m_windowList.append(action);
    }
}

// ---- ﾃｷｽﾄ -------------------------------------------------------------------

void frmMain::setFolderOpener(FolderOpener opener) { folderOpener() = std::move(opener); }

void frmMain::mnuTextFolder_Click()
{
    // The desktop's file browser opens the folder; it reports a missing
    // folder itself. No shell is involved.
    const QUrl folder = QUrl::fromLocalFile(nativePath(DataPath + QStringLiteral("\\text")));
    // An opener set through setFolderOpener takes the place of the desktop call, and its bool
    // result is not used here.
    if (folderOpener())
        folderOpener()(folder);
    else
        QDesktopServices::openUrl(folder);
}

// ---- ﾍﾙﾌﾟ -------------------------------------------------------------------

void frmMain::mnuHelpContents_Click()
{
    // One help window is made and reused. m_help is a QPointer, so if the window is destroyed the
    // next call makes a new one.
    if (!m_help)
        m_help = new HelpWindow(this);
    QString error;
    // When the contents fail to open, the error text is shown and the window is not shown or
    // raised.
    if (!m_help->openContents(nativePath(HelpWindow::helpFilePath()), &error)) {
        MsgBox(error, vbOKOnly);
        return;
    }
    m_help->show();
    m_help->raise();
    m_help->activateWindow();
}

void frmMain::mnuHelpAbout_Click() { form<frmAbout>().showModal(this); }

// Null until help has been opened, and again after the help window is destroyed.
HelpWindow *frmMain::helpWindow() const { return m_help.data(); }

QFileDialog *frmMain::dlgCommonDialog()
{
    // The dialog is made on first use and kept for later calls.
    if (!m_dialog) {
        m_dialog = new QFileDialog(this);
        m_dialog->setObjectName(QStringLiteral("dlgCommonDialog"));
        // ExistingFile lets the user pick exactly one file that already exists.
        m_dialog->setFileMode(QFileDialog::ExistingFile);
        m_dialog->setAcceptMode(QFileDialog::AcceptOpen);
    }
    return m_dialog;
}
