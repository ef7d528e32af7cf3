/*
 * Starts the two question windows for the menu, unloads them and opens the history list, so that
 * callers never include the window headers. Each QuestionWindowStart step looks its window up
 * again through onWindow.
 */
#include "drill/QuestionWindows.h"

#include "drill/frmKijutu.h"
#include "drill/frmRireki.h"
#include "drill/frmTakuitu.h"
#include "platform/Forms.h"

namespace {

// A window that is already loaded is reused as it stands; otherwise Forms::hide provides it
// hidden.
template <class Window> Window &loadedOrHidden()
{
    if (Window *w = Forms::loaded<Window>())
        return *w;
    return Forms::hide<Window>();
}

// Runs step on the question window of the given kind.
template <class Step> void onWindow(QuestionWindow which, Step step)
{
    // Every value other than MultipleChoice selects the written window; step is instantiated for
    // both window classes.
    if (which == QuestionWindow::MultipleChoice)
        step(loadedOrHidden<frmTakuitu>());
    else
        step(loadedOrHidden<frmKijutu>());
}

} // namespace

QuestionWindowStart::QuestionWindowStart(QuestionWindow which, bool timeLimit) : m_which(which), m_timeLimit(timeLimit)
{
    onWindow(m_which, [this](auto &window) { window.ProgressBar1->setVisible(m_timeLimit); });
}

void QuestionWindowStart::show()
{
    onWindow(m_which, [](auto &window) {
        window.Form_Load();
        window.Show();
    });
}

void QuestionWindowStart::activate()
{
    onWindow(m_which, [](auto &window) { window.SetFocus(); });
}

void QuestionWindowStart::runClock()
{
    onWindow(m_which, [this](auto &window) {
        // Each call either starts or stops the timer, so it follows m_timeLimit at every step.
        if (m_timeLimit)
            window.Timer1->start();
        else
            window.Timer1->stop();
    });
}

void unloadQuestionWindows()
{
    Forms::unload<frmTakuitu>();
    Forms::unload<frmKijutu>();
}

void openHistoryList()
{
    frmRireki &rireki = form<frmRireki>();
    rireki.Form_Load();
    rireki.Show();
}
