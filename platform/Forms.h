#pragma once
// The forms runtime the windows are written against.
//
// A window is a Form: a QWidget whose behaviour sits in the event procedures
// Form_Load, Form_QueryUnload, Form_Unload and Form_Resize. Each window class
// has at most one instance, kept by the registry below:
//
//   form<frmMenu>()            the window, loaded first when it is not loaded
//                              (constructor, then Form_Load); a child of the
//                              main window is also put into the main window's
//                              multiple-document area and shown
//   Forms::hide<frmMenu>()     hides it; a window that is not loaded is loaded
//                              hidden
//   Forms::unload<frmMenu>()   Form_QueryUnload (may cancel), Form_Unload (may
//                              cancel), then the instance is destroyed, so the
//                              next reference loads a fresh one; does nothing
//                              when the window is not loaded
//   Forms::isLoaded<frmMenu>() / Forms::loaded<frmMenu>() look without loading
//
// Constructors build the controls and make every signal connection; load
// handlers never connect anything, because they may run more than once
// (windows call each other's public Form_Load to refresh).
//
// Geometry is given in twips (15 twips = 1 pixel). For a window, left and top
// are those of its frame: on the screen for a top-level window, inside the
// main window's multiple-document area for a child window.
#include <QRect>
#include <QWidget>
#include <functional>
#include <typeindex>
#include <typeinfo>

class QMdiArea;
class QMdiSubWindow;

// Why a window is being unloaded (the unloadMode of Form_QueryUnload).
enum : int {
    vbFormControlMenu = 0, // the learner closed it (close box, Alt+F4)
    vbFormCode = 1,        // the program unloaded it
    vbAppWindows = 2,
    vbAppTaskManager = 3,
    vbFormMDIForm = 4, // the main window it lives in is closing
    vbFormOwner = 5,
};

// Window states.
enum : int { vbNormal = 0, vbMinimized = 1, vbMaximized = 2 };

// Screen mouse pointer values.
enum : int { vbDefault = 0, vbArrow = 1, vbHourglass = 11 };

class Form : public QWidget {
    Q_OBJECT
public:
    enum class Kind {
        TopLevel, // a window of its own on the screen
        MdiChild, // lives in the main window's multiple-document area
    };

    explicit Form(Kind kind = Kind::TopLevel);
    ~Form() override;

    // ---- event procedures (all empty by default) --------------------------
    virtual void Form_Load() {}
    // Set cancel to non-zero to keep the window.
    virtual void Form_QueryUnload(int &cancel, int unloadMode)
    {
        Q_UNUSED(cancel);
        Q_UNUSED(unloadMode);
    }
    virtual void Form_Unload(int &cancel) { Q_UNUSED(cancel); }
    // The client size changed (only while the window is loaded).
    virtual void Form_Resize() {}

    // ---- what the windows do with themselves and each other -----------------
    Kind kind() const { return m_kind; }
    bool isMdiChild() const { return m_kind == Kind::MdiChild; }
    // True from the start of Form_Load until the window is unloaded.
    bool isLoadedForm() const { return m_loaded; }

    // Shows the window (non-modal), brings it to the front and activates it.
    void Show();
    // Hides the window; it stays loaded.
    void Hide();
    // Shows the window modally and returns when it has been hidden or
    // unloaded. owner: the window it belongs to (kept in front of it).
    void showModal(QWidget *owner = nullptr);
    bool isShownModal() const { return m_modalDepth > 0; }
    // Unload Me: the unload procedure with unloadMode vbFormCode. True when
    // the window was unloaded, false when a handler cancelled.
    bool Unload();
    // The Visible property: the window is shown (also while minimized).
    bool Visible() const;
    // Activates the window (for a child window: makes it the active child).
    void SetFocus();
    // vbNormal, vbMinimized or vbMaximized.
    int WindowState() const;

    // The widget that is placed and framed: the sub-window of a child window
    // that lives in the area, otherwise the form itself.
    QWidget *outerWidget() const;
    QMdiSubWindow *subWindow() const { return m_sub; }

    // Frame geometry in twips (see setTwips), and the client size.
    void setTwipsGeometry(double left, double top, double width, double height);
    void moveTwipsGeometry(double left, double top);
    QRect twipsGeometry() const;
    int Left() const { return twipsGeometry().x(); }
    int Top() const { return twipsGeometry().y(); }
    int Width() const { return twipsGeometry().width(); }
    int Height() const { return twipsGeometry().height(); }
    int ScaleWidth() const;
    int ScaleHeight() const;

    // A fixed window: its client area has this size in twips and the learner
    // cannot resize it.
    void setFixedClientTwips(double width, double height);
    bool isFixedSize() const { return m_fixed; }
    // Client size of a resizable window, in twips.
    void setClientTwips(double width, double height);

    void setVisible(bool visible) override;

signals:
    // The window was hidden (not minimized) or shown.
    void visibilityChanged(bool visible);
    // The unload procedure went through; the instance is destroyed soon after.
    void unloaded();

protected:
    void closeEvent(QCloseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    friend struct FormsRegistry;
    // The unload procedure; true when the window was unloaded.
    bool runUnload(int unloadMode);
    bool queryUnload(int unloadMode);
    bool finishUnload();
    void setOuterGeometry(const QRect &pixels, bool withSize);
    void wrapInto(QMdiArea *area);
    void markOutsideControls();

    Kind m_kind;
    bool m_loaded = false;
    bool m_unloading = false;
    bool m_fixed = false;
    bool m_outsideMarked = false;
    bool m_inSetVisible = false;
    bool m_registered = false;
    int m_modalDepth = 0;
    QMdiSubWindow *m_sub = nullptr;
    // Frame geometry asked for before the window was put into the area.
    QRect m_pendingOuter;
    bool m_pendingHasSize = false;
    bool m_hasPendingOuter = false;
};

// ---- geometry in twips ----------------------------------------------------
// Places a control relative to its container, or a window's frame (a child
// window relative to the multiple-document area). A fixed window keeps its
// client size: only left and top are used.
void setTwips(QWidget *widget, double left, double top, double width, double height);
void moveTwips(QWidget *widget, double left, double top);
// The geometry setTwips takes, read back.
QRect twipsRect(const QWidget *widget);

// Gives Qt::NoFocus to every control of the window that lies entirely outside
// its client area (they exist and keep their values; Tab must not reach
// them). The registry does this for every fixed window after construction.
void noFocusOutsideClient(QWidget *window);

// ---- the screen mouse pointer ------------------------------------------------
// vbHourglass shows the busy pointer over every window of the program,
// vbDefault (or any other value) gives the normal pointer back.
void setScreenMousePointer(int pointer);
int screenMousePointer();

// ---- the registry -----------------------------------------------------------
namespace Forms {
namespace detail {
Form *find(std::type_index key);
Form *load(std::type_index key, const std::function<Form *()> &make, bool hidden);
bool unload(std::type_index key);
// area(load): the main window's area; load: load (and show) it when needed.
void setMainType(std::type_index key, const std::function<QMdiArea *(bool load)> &area);
} // namespace detail

// The window of class T, loaded first when it is not loaded.
template <class T> T &get()
{
    if (Form *f = detail::find(typeid(T)))
        return static_cast<T &>(*f);
    return static_cast<T &>(*detail::load(
        typeid(T), [] { return new T; }, false));
}

// The window of class T when it is loaded, else nullptr (never loads).
template <class T> T *loaded() { return static_cast<T *>(detail::find(typeid(T))); }

template <class T> bool isLoaded() { return detail::find(typeid(T)) != nullptr; }

// Hides the window; a window that is not loaded is loaded hidden.
template <class T> T &hide()
{
    Form *f = detail::find(typeid(T));
    if (!f)
        f = detail::load(
            typeid(T), [] { return new T; }, true);
    else
        f->Hide();
    return static_cast<T &>(*f);
}

// Shows the window (loading it first when needed).
template <class T> T &show()
{
    T &f = get<T>();
    f.Show();
    return f;
}

// Unloads the window; nothing happens when it is not loaded. True when the
// window is not loaded afterwards.
template <class T> bool unload() { return detail::unload(typeid(T)); }

// The main window of the program: a Form of class T with a member
// `QMdiArea *mdiArea()`. It is loaded and shown when the first child window
// is loaded.
template <class T> void registerMainWindow()
{
    detail::setMainType(typeid(T), [](bool load) -> QMdiArea * {
        T *main = load ? &get<T>() : loaded<T>();
        if (!main)
            return nullptr;
        if (load && main->isHidden())
            main->Show();
        return main->mdiArea();
    });
}

// Uses an area that no Form owns (tests, or a program without a main Form);
// replaces a registered main window, and nullptr forgets both.
void setMdiArea(QMdiArea *area);
// The area child windows go into, when it exists (never loads anything).
QMdiArea *mdiArea();

// Every loaded window, in the order they were loaded.
QList<Form *> loadedForms();

// Destroys every loaded window at once, without running unload handlers
// (tests between cases). The registered main window stays registered.
void clear();
} // namespace Forms

// The window of class T, loaded on first reference: form<frmMenu>().optRandom.
template <class T> T &form() { return Forms::get<T>(); }
