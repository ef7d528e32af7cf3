#include "platform/Runtime.h"

#include "platform/Database.h"
#include "platform/MsgBox.h"
#include "platform/Settings.h"

#include <QApplication>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>
#include <QtGlobal>
#include <cstdio>
#include <cstdlib>
#include <sys/utsname.h>

namespace {

std::function<void()> &endHandler()
{
    static std::function<void()> handler;
    return handler;
}

std::function<void()> &endHook()
{
    static std::function<void()> hook;
    return hook;
}

void runEndHook()
{
    if (!endHook())
        return;
    try {
        endHook()();
    } catch (...) {
        // Nothing may keep the program from ending.
    }
}

int g_beeps = 0;
int g_lastStatus = 0;
bool g_reportingFatal = false;

std::function<QString()> &fatalErrorFile()
{
    static std::function<QString()> file;
    return file;
}

// Qt warns whenever an exception leaves one of its event loops. In tests the
// end of the program does exactly that on purpose.
int g_recorders = 0;
QtMessageHandler g_previousMessageHandler = nullptr;

void quietEndMessages(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (message.startsWith(QLatin1String("Qt has caught an exception thrown from an event handler")))
        return;
    if (g_previousMessageHandler)
        g_previousMessageHandler(type, context, message);
}

// A number of the kernel release text ("6.1.0-18-amd64"): index 0 gives 6,
// index 1 gives 1.
int releasePart(int index)
{
    struct utsname u {};
    if (uname(&u) != 0)
        return 0;
    const char *p = u.release;
    for (int i = 0; i <= index; ++i) {
        int value = 0;
        bool any = false;
        while (*p >= '0' && *p <= '9') {
            value = value * 10 + (*p - '0');
            any = true;
            ++p;
        }
        if (i == index)
            return any ? value : 0;
        if (*p != '.')
            return 0;
        ++p;
    }
    return 0;
}

} // namespace

ProgramEnded::ProgramEnded() : std::runtime_error("the program ended") {}

void EndProgram(int status)
{
    g_lastStatus = status;
    runEndHook();
    flushSettings();
    if (endHandler()) {
        endHandler()();
        throw ProgramEnded();
    }
    std::fflush(nullptr);
    // At once: no destructors of windows or globals, from however deep in
    // nested event loops we are.
    std::_Exit(status);
}

int EndProgramRecorder::status() const { return g_lastStatus; }

void setEndHook(std::function<void()> hook) { endHook() = std::move(hook); }

void setFatalErrorFile(std::function<QString()> file) { fatalErrorFile() = std::move(file); }

void EndWithDataError(const QString &file, const QString &reason)
{
    // A second error while the first is being told (an event handled under
    // the message box) ends at once: one message is enough.
    if (!g_reportingFatal) {
        g_reportingFatal = true;
        QString text = QStringLiteral("データを読み込めませんでした。停止します。");
        if (!file.isEmpty())
            text += QStringLiteral("\r\n") + file;
        if (!reason.isEmpty())
            text += QStringLiteral("\r\n") + reason;
        try {
            MsgBox(text, vbOKOnly | vbCritical);
        } catch (...) {
            g_reportingFatal = false;
            throw;
        }
        g_reportingFatal = false;
    }
    EndProgram(1);
}

void runGuarded(const std::function<void()> &work)
{
    QString reason;
    try {
        work();
        return;
    } catch (const ProgramEnded &) {
        throw;
    } catch (const MsgBoxNotScripted &) {
        throw;
    } catch (const DbError &e) {
        reason = e.message();
    } catch (const std::exception &e) {
        reason = QString::fromUtf8(e.what());
    }
    // Told outside the handler: the message box runs an event loop of its own.
    EndWithDataError(fatalErrorFile() ? fatalErrorFile()() : QString(), reason);
}

bool GuardedApplication::notify(QObject *receiver, QEvent *event)
{
    bool handled = false;
    runGuarded([&] { handled = QApplication::notify(receiver, event); });
    return handled;
}

void setEndProgramHandler(std::function<void()> handler) { endHandler() = std::move(handler); }

EndProgramRecorder::EndProgramRecorder()
{
    setEndProgramHandler([this] {
        ++m_count;
        throw ProgramEnded();
    });
    if (g_recorders++ == 0)
        g_previousMessageHandler = qInstallMessageHandler(quietEndMessages);
}

EndProgramRecorder::~EndProgramRecorder()
{
    setEndProgramHandler(nullptr);
    if (--g_recorders == 0) {
        qInstallMessageHandler(g_previousMessageHandler);
        g_previousMessageHandler = nullptr;
    }
}

void DoEvents() { QCoreApplication::processEvents(QEventLoop::AllEvents); }

void WaitSeconds(double seconds)
{
    QElapsedTimer clock; // monotonic: a wait over midnight or a clock change lasts as long
    clock.start();
    DoEvents();
    if (!(seconds > 0))
        return;
    const double limitNs = seconds * 1e9;
    // Sleeps until the next event or the end of the wait instead of spinning;
    // every event that arrives is handled at once.
    QTimer wake;
    wake.setSingleShot(true);
    wake.setTimerType(Qt::PreciseTimer);
    while (double(clock.nsecsElapsed()) < limitNs) {
        const double leftMs = (limitNs - double(clock.nsecsElapsed())) / 1e6;
        wake.start(int(qBound(1.0, leftMs + 0.5, 1000.0)));
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
    }
}

void Beep()
{
    ++g_beeps;
    QApplication::beep();
}

int beepCount() { return g_beeps; }

int GetOsPlatformId() { return 2; }

int GetOsMajorVersion() { return releasePart(0); }

int GetOsMinorVersion() { return releasePart(1); }
