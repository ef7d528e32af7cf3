/*
 * Keeps at most one live instance per window class in a process-wide registry keyed by type, and
 * runs the load, show, modal wait and unload sequences around a Form's event procedures. Loading
 * builds the form through the given factory, records it, marks out-of-client controls on a fixed
 * window, wraps a child window in a sub-window of the area (loading the main window first), then
 * runs Form_Load. Unloading runs Form_QueryUnload and then Form_Unload, and either can cancel; a
 * registered form then deletes its outer widget later. Geometry calls convert twips and act on the
 * sub-window when there is one, otherwise on the form itself. The file also keeps the state of one
 * program-wide override cursor.
 */
#include "platform/Forms.h"

#include "platform/WindowGeometry.h"

#include <QCloseEvent>
#include <QEventLoop>
#include <QGuiApplication>
#include <QLayout>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QResizeEvent>
#include <QWindow>
#include <algorithm>
#include <vector>

// ---------------------------------------------------------------------------
// Registry
// ---------------------------------------------------------------------------

struct FormsRegistry {
    // The guarded pointer turns null when the form is destroyed elsewhere, so an entry never
    // dangles.
    struct Entry {
        std::type_index key;
        QPointer<Form> form;
    };

    static std::vector<Entry> &entries()
    {
        static std::vector<Entry> list;
        return list;
    }

    // Either a registered main type with a callback that returns its area, or a fixedArea from
    // setMdiArea; setMainType and setMdiArea each clear the other's fields.
    struct MainWindow {
        bool registered = false;
        std::type_index key = typeid(void);
        std::function<QMdiArea *(bool)> area;
        QPointer<QMdiArea> fixedArea;
    };
    static MainWindow &main()
    {
        static MainWindow m;
        return m;
    }

    // Removes only entries whose guarded pointer is already null; it is called from the destructor
    // of a registered form.
    static void prune()
    {
        auto &list = entries();
        list.erase(std::remove_if(list.begin(), list.end(), [](const Entry &e) { return e.form.isNull(); }),
                   list.end());
    }

    // Linear search that returns the first live entry for the key, or null when the class was
    // never loaded or its form is gone.
    static Form *find(std::type_index key)
    {
        for (const Entry &e : entries()) {
            if (e.key == key && e.form)
                return e.form.data();
        }
        return nullptr;
    }

    // Also clears m_registered, so the form's destructor no longer prunes and clear() no longer
    // sees it.
    static void forget(Form *f)
    {
        auto &list = entries();
        list.erase(std::remove_if(list.begin(), list.end(),
                                  [f](const Entry &e) { return e.form.isNull() || e.form.data() == f; }),
                   list.end());
        f->m_registered = false;
    }

    // Only a live instance of the registered main type counts, so no form is the main window while
    // setMdiArea is in use.
    static bool isMain(const Form *f)
    {
        const MainWindow &m = main();
        return m.registered && find(m.key) == f;
    }

    // fixedArea wins over the callback; load=true lets the callback load and show the main window,
    // while load=false only looks. Returns null when neither is set.
    static QMdiArea *area(bool load)
    {
        MainWindow &m = main();
        if (m.fixedArea)
            return m.fixedArea.data();
        if (m.registered && m.area)
            return m.area(load);
        return nullptr;
    }

    static void clear()
    {
        // The list is swapped out first, so the registry is already empty while the forms are
        // being destroyed. The flags are cleared so that their destructors do not prune.
        std::vector<Entry> list;
        list.swap(entries());
        // Children were registered before the main window they live in; going
        // backwards deletes the main window (and with it its children) first,
        // and the guarded pointers skip what is already gone.
        for (auto it = list.rbegin(); it != list.rend(); ++it) {
            if (!it->form)
                continue;
            Form *f = it->form.data();
            f->m_loaded = false;
            f->m_registered = false;
            // For a child in the area this deletes its sub-window, which takes the form with it.
            delete f->outerWidget();
        }
    }

    // The entry is recorded before Form_Load, so code in Form_Load that refers to the same class
    // finds this instance instead of loading a second one.
    static Form *load(std::type_index key, const std::function<Form *()> &make, bool hidden)
    {
        Form *f = make();
        f->m_registered = true;
        entries().push_back(Entry{key, f});
        // Runs after the constructor, when every control exists; it does nothing for a resizable
        // window.
        f->markOutsideControls();
        // Wrapping comes before Form_Load, so geometry set in the constructor is still pending and
        // is replayed onto the new sub-window.
        if (f->isMdiChild()) {
            // Loading a child brings the main window into existence first.
            if (QMdiArea *a = area(true))
                f->wrapInto(a);
        }
        // Form_Load may unload or destroy the form, and the guard and flag checks keep it from
        // being shown then. Only children are shown here, and hidden=true from Forms::hide skips
        // that; a top-level window waits for Show.
        QPointer<Form> guard(f);
        f->m_loaded = true;
        f->Form_Load();
        if (guard && guard->m_loaded && !guard->m_unloading && guard->isMdiChild() && !hidden)
            guard->Show();
        return f;
    }
};

namespace Forms {
namespace detail {

Form *find(std::type_index key) { return FormsRegistry::find(key); }

Form *load(std::type_index key, const std::function<Form *()> &make, bool hidden)
{
    return FormsRegistry::load(key, make, hidden);
}

// A window that is not loaded counts as unloaded, so the answer is true.
bool unload(std::type_index key)
{
    Form *f = FormsRegistry::find(key);
    if (!f)
        return true;
    return f->Unload();
}

// Registering a main type drops any fixed area.
void setMainType(std::type_index key, const std::function<QMdiArea *(bool)> &area)
{
    auto &m = FormsRegistry::main();
    m.registered = true;
    m.key = key;
    m.area = area;
    m.fixedArea = nullptr;
}

} // namespace detail

// Passing nullptr leaves neither, so mdiArea() returns null and new children are not wrapped.
void setMdiArea(QMdiArea *area)
{
    auto &m = FormsRegistry::main();
    m.registered = false;
    m.area = nullptr;
    m.key = typeid(void);
    m.fixedArea = area;
}

// Passes false, so it never loads the main window.
QMdiArea *mdiArea() { return FormsRegistry::area(false); }

// Registry order is load order; dead entries are skipped here but not removed.
QList<Form *> loadedForms()
{
    QList<Form *> out;
    for (const auto &e : FormsRegistry::entries()) {
        if (e.form)
            out.append(e.form.data());
    }
    return out;
}

void clear() { FormsRegistry::clear(); }

} // namespace Forms

// ---------------------------------------------------------------------------
// Form
// ---------------------------------------------------------------------------

Form::Form(Kind kind) : QWidget(nullptr), m_kind(kind) {}

Form::~Form()
{
    if (m_registered)
        FormsRegistry::prune();
}

void Form::markOutsideControls()
{
    // Once, when the controls are all there: after the constructor when the
    // registry loads the window, or when a window made by hand is first shown.
    if (!m_fixed || m_outsideMarked)
        return;
    m_outsideMarked = true;
    noFocusOutsideClient(this);
}

// Placement, window state and deletion all go through this widget.
QWidget *Form::outerWidget() const
{
    if (m_sub)
        return m_sub;
    return const_cast<Form *>(this);
}

// Called once, from load, before Form_Load.
void Form::wrapInto(QMdiArea *area)
{
    auto *sub = new QMdiSubWindow;
    if (m_fixed) {
        // A fixed window has a title bar and a close box, nothing to resize
        // or maximize it with.
        sub->setWindowFlags(Qt::SubWindow | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                            Qt::WindowCloseButtonHint);
    }
    // Closing the frame must not delete it; the sub-window is deleted only through finishUnload's
    // deleteLater or clear().
    sub->setAttribute(Qt::WA_DeleteOnClose, false);
    sub->setWidget(this);
    // The fixed-size constraint keeps the frame sized to the fixed form.
    if (m_fixed && sub->layout())
        sub->layout()->setSizeConstraint(QLayout::SetFixedSize);
    area->addSubWindow(sub);
    // Starts hidden; load shows it after Form_Load unless it was loaded hidden.
    sub->hide();
    m_sub = sub;
    // Geometry requested before m_sub existed is applied now, so it lands on the sub-window.
    if (m_hasPendingOuter) {
        m_hasPendingOuter = false;
        setOuterGeometry(m_pendingOuter, m_pendingHasSize);
    }
}

namespace {
// Walks the activation history from most recent backwards and activates the first other sub-window
// that is still shown; it does nothing when there is none.
void activateLastUsed(QMdiArea *area, QMdiSubWindow *leaving)
{
    const QList<QMdiSubWindow *> used = area->subWindowList(QMdiArea::ActivationHistoryOrder);
    for (auto it = used.crbegin(); it != used.crend(); ++it) {
        if (*it != leaving && !(*it)->isHidden()) {
            area->setActiveSubWindow(*it);
            return;
        }
    }
}
} // namespace

void Form::setVisible(bool visible)
{
    // Showing the sub-window shows its widget again, which re-enters here; the flag sends that
    // nested call straight to QWidget, so there is no second signal or sub-window step.
    if (m_inSetVisible) {
        QWidget::setVisible(visible);
        return;
    }
    // The sub-window hides its widget itself while it is minimized or
    // shaded; that is not the window being hidden.
    const bool byFrame = m_sub && (m_sub->isMinimized() || m_sub->isShaded());
    // Compared afterwards, so visibilityChanged is emitted only on a real change.
    const bool wasVisible = Visible();
    if (visible)
        markOutsideControls();
    m_inSetVisible = true;
    QWidget::setVisible(visible);
    // The frame follows the form: showing or hiding the form also shows or hides its sub-window.
    if (m_sub && !byFrame) {
        if (visible && m_sub->isHidden()) {
            m_sub->show();
        } else if (!visible && !m_sub->isHidden()) {
            QMdiArea *area = m_sub->mdiArea();
            const bool wasActive = area && area->activeSubWindow() == m_sub;
            m_sub->hide();
            // The area leaves no window active when the active one hides:
            // the window used before it takes the keys again.
            if (wasActive)
                activateLastUsed(area, m_sub);
        }
    }
    m_inSetVisible = false;
    // Changes made by minimizing or shading emit nothing.
    if (!byFrame && wasVisible != Visible())
        emit visibilityChanged(visible);
}

bool Form::Visible() const
{
    // A child's hidden flag is its sub-window's, so a minimized child still counts as visible.
    if (m_sub)
        return !m_sub->isHidden();
    return !isHidden();
}

void Form::Show()
{
    setVisible(true);
    // A child is activated and raised inside the area; a top-level window is raised and activated
    // on the screen.
    if (m_sub) {
        if (QMdiArea *a = m_sub->mdiArea())
            a->setActiveSubWindow(m_sub);
        m_sub->raise();
    } else if (isWindow()) {
        // The window-less test platform cannot stack windows and says so
        // every time.
        if (QGuiApplication::platformName() != QLatin1String("offscreen"))
            raise();
        activateWindow();
    }
}

void Form::Hide() { setVisible(false); }

void Form::SetFocus()
{
    if (m_sub) {
        if (QMdiArea *a = m_sub->mdiArea())
            a->setActiveSubWindow(m_sub);
    } else if (isWindow()) {
        activateWindow();
    }
    // When no control inside has focus, the form itself takes it.
    if (!focusWidget())
        setFocus();
}

int Form::WindowState() const
{
    // Read from the outer widget, so a child reports its sub-window's state.
    const QWidget *o = outerWidget();
    if (o->isMinimized())
        return vbMinimized;
    if (o->isMaximized())
        return vbMaximized;
    return vbNormal;
}

void Form::showModal(QWidget *owner)
{
    // The guard covers a form that is destroyed while the loop runs.
    QPointer<Form> self(this);
    // A window that is already shown becomes modal only by showing it anew.
    if (Visible())
        Hide();
    QWidget *outer = outerWidget();
    const Qt::WindowModality previous = outer->windowModality();
    outer->setWindowModality(Qt::ApplicationModal);
    if (owner && isWindow()) {
        // create() makes the native window, so that windowHandle() exists for setTransientParent.
        create();
        QWidget *ownerWindow = owner->window();
        if (windowHandle() && ownerWindow->windowHandle())
            windowHandle()->setTransientParent(ownerWindow->windowHandle());
    }

    // Puts things back however the wait ends (also when the program ends
    // inside it in a test).
    struct Restore {
        QPointer<Form> form;
        QPointer<QWidget> outer;
        Qt::WindowModality modality;
        ~Restore()
        {
            if (form)
                --form->m_modalDepth;
            if (outer)
                outer->setWindowModality(modality);
        }
    } restore{self, outer, previous};
    // Counted, so that nested modal shows keep isShownModal true until the last one ends; Restore
    // undoes it on every exit.
    ++m_modalDepth;

    QEventLoop loop;
    // Hide and unload both emit visibilityChanged(false) and end the wait; minimizing emits
    // nothing and keeps waiting.
    connect(this, &Form::visibilityChanged, &loop, [&loop](bool visible) {
        if (!visible)
            loop.quit();
    });
    connect(this, &Form::unloaded, &loop, &QEventLoop::quit);
    connect(this, &QObject::destroyed, &loop, &QEventLoop::quit);
    Show();
    // When Show destroyed the form or left it hidden, nothing would ever quit the loop, so it
    // returns without waiting.
    if (!self || !Visible())
        return;
    loop.exec(QEventLoop::DialogExec);
}

bool Form::Unload() { return runUnload(vbFormCode); }

bool Form::queryUnload(int unloadMode)
{
    // Starts at zero; any non-zero value from the handler keeps the window.
    int cancel = 0;
    Form_QueryUnload(cancel, unloadMode);
    return cancel == 0;
}

bool Form::runUnload(int unloadMode)
{
    // A second request during an unload returns false. This covers a handler that calls Unload or
    // a close event caused by hiding. Reset clears the flag on every return while the form lives.
    if (m_unloading)
        return false;
    QPointer<Form> self(this);
    struct Reset {
        QPointer<Form> form;
        ~Reset()
        {
            if (form)
                form->m_unloading = false;
        }
    } reset{self};
    m_unloading = true;

    if (!queryUnload(unloadMode))
        return false;
    // Form_QueryUnload may have destroyed the form, which then counts as unloaded.
    if (!self)
        return true;

    if (FormsRegistry::isMain(this)) {
        // The children are asked first, then unloaded, then the main window.
        std::vector<QPointer<Form>> children;
        for (Form *f : Forms::loadedForms()) {
            if (f != this && f->m_sub)
                children.emplace_back(f);
        }
        for (auto &child : children) {
            if (child && !child->m_unloading && !child->queryUnload(vbFormMDIForm))
                return false;
        }
        for (auto &child : children) {
            if (!child || child->m_unloading)
                continue;
            // Set so that the child's hide and its handlers do not start its own unload procedure
            // again.
            child->m_unloading = true;
            const bool done = child->finishUnload();
            if (child)
                child->m_unloading = false;
            if (!done)
                return false;
        }
        // A child's handler may have destroyed the main window.
        if (!self)
            return true;
    }
    return finishUnload();
}

bool Form::finishUnload()
{
    QPointer<Form> self(this);
    int cancel = 0;
    // Returns true when the handler destroyed the form.
    Form_Unload(cancel);
    if (!self)
        return true;
    if (cancel != 0)
        return false;

    // Cleared first, so Form_Resize stops and isLoadedForm is false for the steps that follow.
    m_loaded = false;
    // Captured before forget clears the flag. A form that was never registered is hidden and
    // reports unloaded but is not deleted.
    const bool owned = m_registered;
    if (m_registered)
        FormsRegistry::forget(this);
    // Emits visibilityChanged(false), which ends a modal wait, before unloaded is emitted.
    setVisible(false);
    emit unloaded();
    if (self && owned)
        outerWidget()->deleteLater();
    return true;
}

void Form::closeEvent(QCloseEvent *event)
{
    // Closing caused by the unload itself goes through without asking again.
    if (m_unloading) {
        event->accept();
        return;
    }
    // Ignoring the event keeps the window open when a handler cancelled.
    if (runUnload(vbFormControlMenu))
        event->accept();
    else
        event->ignore();
}

void Form::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // Resizes during construction or after unload are not reported.
    if (m_loaded)
        Form_Resize();
}

void Form::setFixedClientTwips(double width, double height)
{
    // Sets m_fixed before sizing; from then on geometry calls drop sizes, and markOutsideControls
    // acts on this window. Negative sizes clamp to zero.
    m_fixed = true;
    setFixedSize(qMax(0, twipsToPixels(width)), qMax(0, twipsToPixels(height)));
}

void Form::setClientTwips(double width, double height)
{
    resize(qMax(0, twipsToPixels(width)), qMax(0, twipsToPixels(height)));
}

// The client size comes from the form's own size, not its frame; int() truncates.
int Form::ScaleWidth() const { return int(pixelsToTwips(width())); }

int Form::ScaleHeight() const { return int(pixelsToTwips(height())); }

QRect Form::twipsGeometry() const
{
    QRect px;
    // For a sub-window this is area coordinates, for a top-level window its frame on the screen,
    // otherwise the geometry inside the parent.
    if (m_sub)
        px = m_sub->geometry();
    else if (isWindow())
        px = frameGeometry();
    else
        px = geometry();
    return QRect(int(pixelsToTwips(px.x())), int(pixelsToTwips(px.y())), int(pixelsToTwips(px.width())),
                 int(pixelsToTwips(px.height())));
}

void Form::setTwipsGeometry(double left, double top, double width, double height)
{
    setOuterGeometry(
        QRect(twipsToPixels(left), twipsToPixels(top), qMax(0, twipsToPixels(width)), qMax(0, twipsToPixels(height))),
        true);
}

void Form::moveTwipsGeometry(double left, double top)
{
    setOuterGeometry(QRect(QPoint(twipsToPixels(left), twipsToPixels(top)), outerWidget()->size()), false);
}

void Form::setOuterGeometry(const QRect &px, bool withSize)
{
    // A fixed window keeps its size, so only the position is used.
    if (m_fixed)
        withSize = false;
    if (m_sub) {
        if (withSize)
            m_sub->setGeometry(px);
        else
            m_sub->move(px.topLeft());
        return;
    }
    // A child that is not yet in the area stores the request for wrapInto, and it is still applied
    // to the form below.
    if (isMdiChild() && !m_loaded) {
        // Not in the area yet: applied when the window is put there.
        m_pendingOuter = px;
        m_pendingHasSize = withSize;
        m_hasPendingOuter = true;
    }
    // px is the frame rectangle; the frame thickness is taken off before resizing. For example, a
    // frame that adds 16 by 39 pixels turns a 400 by 300 request into a 384 by 261 client.
    if (isWindow()) {
        move(px.topLeft());
        if (withSize) {
            const QSize frame = frameGeometry().size() - size();
            resize(qMax(0, px.width() - frame.width()), qMax(0, px.height() - frame.height()));
        }
    } else if (withSize) {
        setGeometry(px);
    } else {
        move(px.topLeft());
    }
}

// ---------------------------------------------------------------------------
// Geometry helpers
// ---------------------------------------------------------------------------

void setTwips(QWidget *widget, double left, double top, double width, double height)
{
    if (!widget)
        return;
    // Forms take the frame-geometry path, with its fixed-size, sub-window and pending handling;
    // other widgets get the rectangle directly, with the size clamped at zero.
    if (auto *f = qobject_cast<Form *>(widget)) {
        f->setTwipsGeometry(left, top, width, height);
        return;
    }
    widget->setGeometry(twipsToPixels(left), twipsToPixels(top), qMax(0, twipsToPixels(width)),
                        qMax(0, twipsToPixels(height)));
}

void moveTwips(QWidget *widget, double left, double top)
{
    if (!widget)
        return;
    if (auto *f = qobject_cast<Form *>(widget)) {
        f->moveTwipsGeometry(left, top);
        return;
    }
    widget->move(twipsToPixels(left), twipsToPixels(top));
}

QRect twipsRect(const QWidget *widget)
{
    if (!widget)
        return QRect();
    if (auto *f = qobject_cast<const Form *>(widget))
        return f->twipsGeometry();
    // Plain widgets read their geometry inside the parent, converted back with each value
    // truncated.
    const QRect px = widget->geometry();
    return QRect(int(pixelsToTwips(px.x())), int(pixelsToTwips(px.y())), int(pixelsToTwips(px.width())),
                 int(pixelsToTwips(px.height())));
}

namespace {

// Covers the whole subtree, the widget included.
void noFocusAll(QWidget *w)
{
    w->setFocusPolicy(Qt::NoFocus);
    for (QWidget *child : w->findChildren<QWidget *>())
        child->setFocusPolicy(Qt::NoFocus);
}

// clip: the part of the window's client area the parent shows, in window
// coordinates; offset: where the parent's origin lies in the window.
void markOutside(QWidget *parent, const QRect &clip, const QPoint &offset)
{
    for (QObject *o : parent->children()) {
        auto *child = qobject_cast<QWidget *>(o);
        if (!child || child->isWindow())
            continue;
        // Each child's rectangle is moved into window coordinates and cut by what its parent
        // shows. A child wholly outside loses focus with its whole subtree; one partly inside is
        // checked again with the narrower clip. With a 300-wide window, a child at x=280 of width
        // 100 shows 280–300; a grandchild at x=30 lies at 310 and loses focus.
        const QRect inWindow = child->geometry().translated(offset);
        const QRect shown = inWindow & clip;
        if (shown.isEmpty())
            noFocusAll(child);
        else
            markOutside(child, shown, inWindow.topLeft());
    }
}

// g_pointer is the last value set; g_overridden is whether this code has pushed one override
// cursor onto Qt's stack.
int g_pointer = vbDefault;
bool g_overridden = false;

} // namespace

void noFocusOutsideClient(QWidget *window)
{
    if (!window)
        return;
    markOutside(window, window->rect(), QPoint(0, 0));
}

void setScreenMousePointer(int pointer)
{
    if (pointer == vbHourglass || pointer == vbArrow) {
        const Qt::CursorShape shape = pointer == vbHourglass ? Qt::WaitCursor : Qt::ArrowCursor;
        // An override already in place is changed rather than pushed again, so one restore always
        // undoes it.
        if (g_overridden) {
            QGuiApplication::changeOverrideCursor(QCursor(shape));
        } else {
            QGuiApplication::setOverrideCursor(QCursor(shape));
            g_overridden = true;
        }
        g_pointer = pointer;
        return;
    }
    // Any other value pops the override and is recorded as vbDefault.
    if (g_overridden) {
        QGuiApplication::restoreOverrideCursor();
        g_overridden = false;
    }
    g_pointer = vbDefault;
}

int screenMousePointer() { return g_pointer; }
