#pragma once
// The keys of the small dialog-like windows (about, tips): Enter presses the
// push button that has the focus, else the default button; Escape presses the
// cancel button. Each window passes its key presses here first.
class QKeyEvent;
class QPushButton;
class QWidget;

// Handles Enter and Escape for `window` and returns true; any other key is
// left to the caller (returns false, event untouched).
bool handleDialogKeys(QWidget *window, QKeyEvent *event, QPushButton *defaultButton, QPushButton *cancelButton);
