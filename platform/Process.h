#pragma once
// Starting other programs: always a program and its list of arguments, never
// a command line handed to a shell, so no blank, quote or other character in
// an argument can change what is run.
#include <QString>
#include <QStringList>
#include <functional>
#include <stdexcept>
#include <vector>

// The interpreter of the scripts a delivery brings along (installers,
// updates): started as the program, with the script as its first argument.
inline constexpr const char *ScriptShell = "/bin/sh";

// Window styles of a started program.
enum : int {
    vbHide = 0,        // no window of its own
    vbNormalFocus = 1, // a normal window with the focus
};

// The program could not be started (missing, not executable).
class ProcessStartError : public std::runtime_error {
public:
    ProcessStartError(const QString &program, const QString &why);
    QString program;
    QString why;
};

// Starts the program and waits until it has ended, letting window events run
// all the while. The exit code is not looked at. windowStyle: vbHide or
// vbNormalFocus (a program here opens its own windows or none; the style is
// passed on to the runner). Throws ProcessStartError.
void RunAndWait(const QString &program, const QStringList &arguments, int windowStyle);
// Starts the program and returns at once. workingDirectory: the folder it
// starts in (native path); empty: ours. Throws ProcessStartError.
void StartDetached(const QString &program, const QStringList &arguments, const QString &workingDirectory = QString());

// ---- for tests ---------------------------------------------------------------
class ProcessRunner {
public:
    virtual ~ProcessRunner() = default;
    virtual void runAndWait(const QString &program, const QStringList &arguments, int windowStyle) = 0;
    virtual void startDetached(const QString &program, const QStringList &arguments,
                               const QString &workingDirectory) = 0;
};

// The runner RunAndWait and StartDetached use; nullptr restores the real one.
void setProcessRunner(ProcessRunner *runner);
ProcessRunner *processRunner();

struct ProcessCall {
    QString program;
    QStringList arguments;
    int windowStyle = vbNormalFocus;
    bool detached = false;
    QString workingDirectory; // detached starts only; empty: ours
};

// Records every start instead of starting anything; installed while alive.
// onCall, when set, plays the program's part (write a file, throw
// ProcessStartError for a missing program, ...).
class RecordingProcessRunner : public ProcessRunner {
public:
    RecordingProcessRunner();
    ~RecordingProcessRunner() override;
    void runAndWait(const QString &program, const QStringList &arguments, int windowStyle) override;
    void startDetached(const QString &program, const QStringList &arguments, const QString &workingDirectory) override;

    std::vector<ProcessCall> calls;
    std::function<void(const ProcessCall &)> onCall;

private:
    ProcessRunner *m_previous;
};
