#pragma once
// The main window switched off (and with it every child window) for the time
// of a command, and given back on every road out, exceptions included. With
// the wait window, that window is shown and focused for the same time and
// hidden at the end; its bar keeps whatever value it had, the command sets
// its own.
class frmWait;

// Enables or disables the main window when it is loaded; nothing otherwise.
void setMainWindowEnabled(bool enabled);

class BusyScope {
public:
    enum class Wait { None, Shown };
    explicit BusyScope(Wait wait = Wait::None);
    ~BusyScope();
    BusyScope(const BusyScope &) = delete;
    BusyScope &operator=(const BusyScope &) = delete;

    // Ends the scope before its end: the wait window hidden, the main window
    // enabled. The destructor then does nothing.
    void end();
    // The wait window (loaded and shown with Wait::Shown).
    frmWait &waitWindow();

private:
    Wait m_wait;
    bool m_ended = false;
};
