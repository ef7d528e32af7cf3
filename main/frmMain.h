#pragma once
// The main window: the multiple-document frame every child window of
// Tesserin lives in, with the program's menu bar. Closing it is one of the
// ways the program ends (position saved, question database closed); its exit
// command ends at once.
//
// The start-up registers it as the forms runtime's main window
// (Forms::registerMainWindow<frmMain>()), so loading the first child window
// loads and shows it.
#include "platform/Forms.h"

#include <QPointer>
#include <QRect>
#include <QUrl>
#include <functional>
#include <vector>

class QAction;
class QFileDialog;
class QMdiArea;
class QMenu;
class QMenuBar;
class HelpWindow;

// Codes of the window arrangement.
enum : int { vbCascade = 0, vbTileHorizontal = 1, vbTileVertical = 2, vbArrangeIcons = 3 };

// Where arranged child windows go, as plain geometry (pixels inside the
// area). One entry per window, in the order given.
struct ArrangedWindow {
    QSize size;    // current outer size
    QSize minimum; // smallest outer size it accepts
    QSize maximum; // largest outer size it accepts (fixed windows: their size)
};
// Cascade: each window one step further right and down; resizable windows
// take three quarters of the area.
std::vector<QRect> cascadeLayout(const std::vector<ArrangedWindow> &windows, const QSize &area, int step);
// Tiling: one above the other (horizontal) or side by side (vertical), each
// window an equal share of the area. No size below zero.
std::vector<QRect> tileLayout(const std::vector<ArrangedWindow> &windows, const QSize &area, bool horizontal);
// Icons of minimized windows: a row along the bottom edge, left to right,
// a new row above when one is full.
std::vector<QRect> iconLayout(const std::vector<QSize> &icons, const QSize &area);

class frmMain : public Form {
    Q_OBJECT
public:
    frmMain();
    ~frmMain() override;

    // The area the child windows live in (the forms runtime asks for it).
    QMdiArea *mdiArea() const { return m_area; }

    // ---- event procedures ---------------------------------------------------
    void Form_Load() override;                                   // MDIForm_Load
    void Form_QueryUnload(int &cancel, int unloadMode) override; // MDIForm_QueryUnload

    void mnuMenu_Click();
    void mnuFileExit_Click();
    void mnuViewStatusBar_Click();
    void mnuViewWebBrowser_Click();
    void mnuWindowCascade_Click();
    void mnuWindowTileHorizontal_Click();
    void mnuWindowTileVertical_Click();
    void mnuWindowArrangeIcons_Click();
    void mnuTextFolder_Click();
    void mnuHelpContents_Click();
    void mnuHelpAbout_Click();

    // Arranges the child windows: vbCascade, vbTileHorizontal,
    // vbTileVertical or vbArrangeIcons.
    void Arrange(int arrangement);

    // The file-open dialog of the data installation (made on first use).
    QFileDialog *dlgCommonDialog();

    // The help window, once help has been opened (tests).
    HelpWindow *helpWindow() const;

    // ---- menu bar, named as designed ------------------------------------------
    QMenuBar *menuBar = nullptr;
    QMenu *mnuFile = nullptr;
    QAction *mnuMenu = nullptr;
    QAction *mnuFileExit = nullptr;
    QMenu *mnuView = nullptr;
    QAction *mnuViewStatusBar = nullptr;
    QAction *mnuViewWebBrowser = nullptr;
    QMenu *mnuWindow = nullptr;
    QAction *mnuWindowCascade = nullptr;
    QAction *mnuWindowTileHorizontal = nullptr;
    QAction *mnuWindowTileVertical = nullptr;
    QAction *mnuWindowArrangeIcons = nullptr;
    QMenu *mnuText = nullptr;
    QAction *mnuTextFolder = nullptr;
    QMenu *mnuHelp = nullptr;
    QAction *mnuHelpContents = nullptr;
    QAction *mnuHelpBar0 = nullptr;
    QAction *mnuHelpAbout = nullptr;

    // The entries of the ｳｨﾝﾄﾞｳ menu that list the open child windows, as
    // they were last built (the menu rebuilds them each time it opens).
    QList<QAction *> windowListActions() const { return m_windowList; }
    void refreshWindowList();

    // How the text folder is handed to the desktop's file browser (tests
    // replace it; nullptr gives the desktop's own back).
    using FolderOpener = std::function<bool(const QUrl &)>;
    static void setFolderOpener(FolderOpener opener);

private:
    QMdiArea *m_area = nullptr;
    QFileDialog *m_dialog = nullptr;
    QPointer<HelpWindow> m_help;
    QAction *m_windowListSeparator = nullptr;
    QList<QAction *> m_windowList;
};
