/*
 * Disables the main window for a scope and optionally shows the wait window; end runs once, from
 * the caller or the destructor, to undo both.
 */
#include "main/BusyScope.h"

#include "main/frmMain.h"
#include "main/frmWait.h"
#include "platform/Forms.h"

void setMainWindowEnabled(bool enabled)
{
    if (frmMain *main = Forms::loaded<frmMain>())
        main->setEnabled(enabled);
}

BusyScope::BusyScope(Wait wait) : m_wait(wait)
{
    if (m_wait == Wait::Shown) {
        frmWait &w = form<frmWait>();
        w.Show();
        w.SetFocus();
    }
    setMainWindowEnabled(false);
}

BusyScope::~BusyScope() { end(); }

void BusyScope::end()
{
    // The flag makes the destructor's call after an explicit end() do nothing.
    if (m_ended)
        return;
    m_ended = true;
    if (m_wait == Wait::Shown) {
        if (frmWait *w = Forms::loaded<frmWait>())
            w->Hide();
    }
    setMainWindowEnabled(true);
}

frmWait &BusyScope::waitWindow() { return form<frmWait>(); }
