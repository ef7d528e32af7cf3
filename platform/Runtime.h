#pragma once
// Small runtime services every window uses: ending the program, yielding to
// window events, timed waits, the beep and the operating-system version.
// Starting other programs is in Process.h.
#include <QApplication>
#include <QString>

#include <functional>
#include <stdexcept>

// ---- ending the program -------------------------------------------------------
// Writes what the settings store still holds, then leaves the process at once
// with the given status (0 for a normal end, non-zero after a fatal error),
// from any depth of nested event loops. No window gets an unload event.
// The end hook runs first, on every road out (the fatal-error road too).
[[noreturn]] void EndProgram(int status = 0);

// Work that must be done however the program ends, given by a layer above
// this one (a file that must not outlive the program). It must not end the
// program itself; an error it throws does not stop the end. nullptr: none.
void setEndHook(std::function<void()> hook);

// Thrown by EndProgram in tests, so the test unwinds instead of the process
// ending.
class ProgramEnded : public std::runtime_error {
public:
    ProgramEnded();
};

// Called by EndProgram instead of leaving the process; when it returns,
// EndProgram throws ProgramEnded. nullptr restores the real end.
void setEndProgramHandler(std::function<void()> handler);

// Test helper: while alive, EndProgram counts the end and throws ProgramEnded.
// It also keeps Qt's complaint about an exception passing through an event
// loop out of the test output.
class EndProgramRecorder {
public:
    EndProgramRecorder();
    ~EndProgramRecorder();
    EndProgramRecorder(const EndProgramRecorder &) = delete;
    EndProgramRecorder &operator=(const EndProgramRecorder &) = delete;
    int count() const { return m_count; }
    bool ended() const { return m_count > 0; }
    // The status the last end asked for.
    int status() const;

private:
    int m_count = 0;
};

// ---- errors that reach the top -------------------------------------------------
// Bad data (a damaged database, a table without a field a window reads) can
// surface as an exception deep inside a window's handler. None of them may
// end the program with an abort: they end it with a message instead.

// Shows the message of a fatal error naming the file and the reason, then
// ends the program with status 1.
[[noreturn]] void EndWithDataError(const QString &file, const QString &reason);

// Names the file the program is working on, for errors that do not say
// which (the question database once an edition is chosen). nullptr: none.
void setFatalErrorFile(std::function<QString()> file);

// Runs work; a DbError or any other std::exception that leaves it ends the
// program through EndWithDataError. The end of the program itself
// (ProgramEnded) and a test's unexpected message box pass through.
void runGuarded(const std::function<void()> &work);

// The application object of both programs: every event handler runs under
// the same guard as runGuarded.
class GuardedApplication : public QApplication {
public:
    using QApplication::QApplication;
    bool notify(QObject *receiver, QEvent *event) override;
};

// ---- yielding and waiting ---------------------------------------------------
// Lets the window events that are waiting run once.
void DoEvents();
// Lets `seconds` pass on the monotonic clock while window events keep running
// (clicks, paints, timer ticks). 0 or less: one pass of events.
void WaitSeconds(double seconds);

// ---- beep --------------------------------------------------------------------
void Beep();
// How many times Beep has sounded in this process (tests of the places that beep).
int beepCount();

// ---- operating-system version ------------------------------------------------
// Platform identifier: 2 (the family whose lectures play through the program's
// own audio player).
int GetOsPlatformId();
// Major and minor number of the running kernel (6 and 1 for "6.1.0-18-amd64").
int GetOsMajorVersion();
int GetOsMinorVersion();
