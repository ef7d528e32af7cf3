/*
 * Starts other programs through QProcess, either waiting for the end while our events keep running
 * or detached. The free functions RunAndWait and StartDetached always go through processRunner(),
 * which is the real QtProcessRunner unless a test has installed another runner.
 * RecordingProcessRunner installs itself for its lifetime and records each call instead of
 * starting anything, passing a copy of the call to onCall.
 */
#include "platform/Process.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QProcess>
#include <QTimer>

namespace {

class QtProcessRunner : public ProcessRunner {
public:
    void runAndWait(const QString &program, const QStringList &arguments, int windowStyle) override
    {
        Q_UNUSED(windowStyle);
        // Both paths set the program, arguments and standard input through prepare, so a real
        // start and a recorded one see the same program and list.
        QProcess process;
        prepare(process, program, arguments);
        // Output goes where ours goes, so a talkative program never stalls
        // on a full pipe.
        process.setProcessChannelMode(QProcess::ForwardedChannels);
        process.start();
        // A timeout of -1 waits without limit, so only a real start failure gets here.
        if (!process.waitForStarted(-1))
            throw ProcessStartError(program, process.errorString());
        // The end of the process wakes the event loop; the timer only makes
        // sure the state is looked at now and then whatever happens.
        QTimer poll;
        poll.start(100);
        // Our own windows and timers keep running inside this loop, so user actions can be handled
        // while the child runs.
        while (process.state() != QProcess::NotRunning)
            QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
    }

    void startDetached(const QString &program, const QStringList &arguments, const QString &workingDirectory) override
    {
        QProcess process;
        prepare(process, program, arguments);
        if (!workingDirectory.isEmpty())
            process.setWorkingDirectory(workingDirectory);
        // A false return means nothing was started; the local QProcess object may go once the
        // detached child is running.
        if (!process.startDetached())
            throw ProcessStartError(program, process.errorString());
    }

private:
    static void prepare(QProcess &process, const QString &program, const QStringList &arguments)
    {
        process.setProgram(program);
        process.setArguments(arguments);
        // A child that reads its input gets end of file at once instead of waiting on ours.
        process.setStandardInputFile(QProcess::nullDevice());
    }
};

QtProcessRunner g_realRunner;
// Null means no test runner is installed; processRunner() then hands out g_realRunner.
ProcessRunner *g_runner = nullptr;

} // namespace

ProcessStartError::ProcessStartError(const QString &prog, const QString &reason)
    : std::runtime_error(QStringLiteral("cannot start %1: %2").arg(prog, reason).toStdString()), program(prog),
      why(reason)
{
}

void setProcessRunner(ProcessRunner *runner) { g_runner = runner; }

ProcessRunner *processRunner() { return g_runner ? g_runner : &g_realRunner; }

void RunAndWait(const QString &program, const QStringList &arguments, int windowStyle)
{
    processRunner()->runAndWait(program, arguments, windowStyle);
}

void StartDetached(const QString &program, const QStringList &arguments, const QString &workingDirectory)
{
    processRunner()->startDetached(program, arguments, workingDirectory);
}

// The runner in place before is kept and put back by the destructor, so nested recorders must be
// destroyed in reverse order of creation.
RecordingProcessRunner::RecordingProcessRunner() : m_previous(g_runner) { setProcessRunner(this); }

RecordingProcessRunner::~RecordingProcessRunner() { setProcessRunner(m_previous); }

void RecordingProcessRunner::runAndWait(const QString &program, const QStringList &arguments, int windowStyle)
{
    calls.push_back(ProcessCall{program, arguments, windowStyle, false, QString()});
    if (onCall) {
        // onCall works on a copy because it may start another program, which pushes onto calls and
        // can move the vector's elements.
        const ProcessCall call = calls.back();
        onCall(call);
    }
}

void RecordingProcessRunner::startDetached(const QString &program, const QStringList &arguments,
                                           const QString &workingDirectory)
{
    // startDetached takes no window style, so vbNormalFocus is recorded for every detached start.
    calls.push_back(ProcessCall{program, arguments, vbNormalFocus, true, workingDirectory});
    if (onCall) {
        const ProcessCall call = calls.back();
        onCall(call);
    }
}
