#pragma once
// Small runtime services every window uses: ending the program, yielding to
// window events, timed waits, the beep and the operating-system version.
// Starting other programs is in Process.h.
#include <functional>
#include <stdexcept>

// ---- ending the program -------------------------------------------------------
// Writes what the settings store still holds, then leaves the process at once
// (exit code 0), from any depth of nested event loops. No window gets an
// unload event.
[[noreturn]] void EndProgram();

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

private:
    int m_count = 0;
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
