#pragma once
// What the study menu and the main window (main/) see of the question windows,
// and all of it: starting a question set in its window, unloading both question
// windows, and opening the history and memo list. main/ includes this header
// and never a window header of drill/; drill/ sees the menu only through
// main/MenuSeam.h.

enum class QuestionWindow {
    MultipleChoice, // 択一式 and 一問一答
    Written,        // 記述式 and 選択式
};

// Starts a question set in its window, in the steps go_mondai takes around
// the menu's own work:
//
//     QuestionWindowStart start(QuestionWindow::Written, timeLimit);
//     ... save the options, filter the set, stop on an empty set ...
//     start.show();
//     ... hide the menu, the main window on again ...
//     start.activate();
//     start.runClock();
//
// The window is looked up at every step, so a window unloaded in between is
// loaded again rather than reached through a stale reference.
class QuestionWindowStart {
public:
    // Loads the window hidden when it is not loaded yet (it shows only once
    // its set is known to hold questions) and shows or hides its time-limit
    // display.
    QuestionWindowStart(QuestionWindow which, bool timeLimit);
    // The window's Form_Load (the set's first question), then shown.
    void show();
    // Makes the shown window the active child window with the keyboard
    // focus. Call it once the main window takes input again: a child shown
    // while the main window is disabled is not activated.
    void activate();
    // Starts the window's time-limit timer, or stops it without a time limit.
    void runClock();

private:
    QuestionWindow m_which;
    bool m_timeLimit;
};

// Unloads the multiple-choice and the written window; each one that was
// open returns to the menu in its own unload handling.
void unloadQuestionWindows();

// Loads the history and memo list for rsTarget as it is filtered now and
// shows it (an empty set is the list's own to handle).
void openHistoryList();
