// Ending the program, yielding, timed waits, starting programs and the
// version queries.
#include "platform/Database.h"
#include "platform/Forms.h"
#include "platform/MsgBox.h"
#include "platform/Process.h"
#include "platform/Runtime.h"
#include "platform/Settings.h"
#include "support/Waits.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QPushButton>
#include <QSysInfo>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <QtTest/QTest>
#include <gtest/gtest.h>

namespace {

// Does Qt still run timers and queued calls normally? A timer that ticks
// again and a queued call, however late a busy machine runs them.
bool eventsStillRun()
{
    int ticks = 0;
    bool queued = false;
    QTimer timer;
    QObject::connect(&timer, &QTimer::timeout, [&] { ++ticks; });
    timer.start(5);
    QMetaObject::invokeMethod(
        qApp, [&] { queued = true; }, Qt::QueuedConnection);
    return QTest::qWaitFor([&] { return ticks >= 2 && queued; }, fixtures::kPatienceMs);
}

// A shell program that waits for the file $1, then writes the file $2 and
// ends; when it gives up (after ten seconds at the least) it writes $3
// instead. Whether it ran to its end, and when, is then told by files, not by
// the clock.
QStringList waitingForFile(const QString &go, const QString &done, const QString &gaveUp)
{
    return {QStringLiteral("-c"),
            QStringLiteral("i=0; while [ ! -e \"$1\" ]; do"
                           " if [ $i -ge 1000 ]; then touch \"$3\"; exit 1; fi; sleep 0.01; i=$((i + 1)); done;"
                           " touch \"$2\""),
            QStringLiteral("sh"),
            go,
            done,
            gaveUp};
}

bool writeFile(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly);
}

// ---- ending the program ------------------------------------------------------

TEST(EndProgramTest, WritesTheSettingsStoreBeforeEnding)
{
    bool valueOnDisk = false;
    setEndProgramHandler([&] {
        QFile f(settingsFilePath());
        valueOnDisk = f.open(QIODevice::ReadOnly) && f.readAll().contains("end-flush-check-42");
    });
    {
        // Inside a batch nothing reaches the file until the end writes it.
        SettingsBatch batch;
        ASSERT_TRUE(WriteSetting(QStringLiteral("EndTest"), QStringLiteral("Settings"), QStringLiteral("Flushed"),
                                 QStringLiteral("end-flush-check-42")));
        EXPECT_THROW(EndProgram(), ProgramEnded);
    }
    setEndProgramHandler(nullptr);
    EXPECT_TRUE(valueOnDisk);
}

TEST(EndProgramTest, TheEndHookRunsOnEveryRoadOutAndCannotStopTheEnd)
{
    struct Road {
        const char *name;
        std::function<void()> end;
        int boxes;
    };
    const Road roads[] = {
        {"a normal end", [] { EndProgram(); }, 0},
        {"an end after an error", [] { EndProgram(1); }, 0},
        {"a data error", [] { EndWithDataError(QStringLiteral("/data/_zop/zop.db"), QStringLiteral("壊れています")); },
         1},
        {"an exception escaping guarded work", [] { runGuarded([] { throw std::runtime_error("bad row"); }); }, 1},
    };
    for (const Road &r : roads) {
        SCOPED_TRACE(r.name);
        int hooks = 0;
        setEndHook([&] { ++hooks; });
        EndProgramRecorder recorder;
        ScriptedMsgBox boxes;
        for (int i = 0; i < r.boxes; ++i)
            boxes.answer(vbOK);
        EXPECT_THROW(r.end(), ProgramEnded);
        EXPECT_EQ(hooks, 1);
        EXPECT_EQ(recorder.count(), 1);

        // A hook that fails does not keep the program from ending.
        setEndHook([] { throw std::runtime_error("hook failed"); });
        for (int i = 0; i < r.boxes; ++i)
            boxes.answer(vbOK);
        EXPECT_THROW(r.end(), ProgramEnded);
        EXPECT_EQ(recorder.count(), 2);
    }
    setEndHook(nullptr);
}

TEST(EndProgramTest, UnwindsFromNestedLoopsAndEventsRunAfterwards)
{
    EndProgramRecorder recorder;
    // Modal window -> timed wait inside it -> the end from a timer tick.
    class Dialog : public Form {
    public:
        Dialog() { resize(200, 100); }
    };
    Dialog dialog;
    QTimer::singleShot(10, [] {
        QTimer::singleShot(20, [] { EndProgram(); });
        WaitSeconds(30);
        ADD_FAILURE() << "the wait went on after the end";
    });
    EXPECT_THROW(dialog.showModal(), ProgramEnded);
    EXPECT_EQ(recorder.count(), 1);
    EXPECT_EQ(QThread::currentThread()->loopLevel(), 0);
    EXPECT_EQ(dialog.windowModality(), Qt::NonModal);
    EXPECT_FALSE(dialog.isShownModal());
    EXPECT_TRUE(eventsStillRun());

    // A click on a button of a modal window, twice in a row.
    for (int round = 1; round <= 2; ++round) {
        Dialog modal;
        auto *end = new QPushButton(QStringLiteral("終了"), &modal);
        QObject::connect(end, &QPushButton::clicked, [] { EndProgram(); });
        QTimer::singleShot(10, end, [end] { QTest::mouseClick(end, Qt::LeftButton); });
        EXPECT_THROW(modal.showModal(), ProgramEnded);
        EXPECT_EQ(recorder.count(), 1 + round);
        EXPECT_TRUE(eventsStillRun());
    }
}

TEST(EndProgramDeathTest, LeavesTheProcessFromANestedLoopWithItsStatus)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The child runs in this process's folders (the test entry makes none of
    // its own for it), so its end without destructors leaves nothing behind.
    for (int status : {0, 1}) {
        EXPECT_EXIT(
            {
                setEndProgramHandler(nullptr);
                QEventLoop outer;
                QTimer::singleShot(0, [status] {
                    QEventLoop inner;
                    QTimer::singleShot(0, [status] { EndProgram(status); });
                    inner.exec();
                });
                outer.exec();
                std::exit(3);
            },
            ::testing::ExitedWithCode(status), "");
    }
}

// ---- errors that reach the top -------------------------------------------------

// An object whose event handler fails the way a window's does on bad data.
class Throwing : public QObject {
public:
    explicit Throwing(std::function<void()> fail) : m_fail(std::move(fail)) {}
    bool event(QEvent *e) override
    {
        if (e->type() == QEvent::User)
            m_fail();
        return QObject::event(e);
    }

private:
    std::function<void()> m_fail;
};

TEST(FatalErrorTest, AnExceptionFromAnEventHandlerEndsWithAMessageNamingTheFileAndTheReason)
{
    struct Case {
        const char *name;
        std::function<void()> fail;
        const char *reason;
    };
    const Case cases[] = {
        {"DbError", [] { throw DbError(QStringLiteral("フィールド \"kamoku_mei\" はありません")); },
         "フィールド \"kamoku_mei\" はありません"},
        {"std::exception", [] { throw std::runtime_error("bad row"); }, "bad row"},
    };
    setFatalErrorFile([] { return QStringLiteral("/data/_zop/zop.db"); });
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EndProgramRecorder recorder;
        ScriptedMsgBox boxes{vbOK};
        Throwing object(c.fail);
        // Sent directly, and posted and handled by an event loop.
        QEvent direct(QEvent::User);
        EXPECT_THROW(QCoreApplication::sendEvent(&object, &direct), ProgramEnded);
        ASSERT_EQ(boxes.count(), 1);
        EXPECT_EQ(boxes.last().text,
                  QStringLiteral("データを読み込めませんでした。停止します。\r\n/data/_zop/zop.db\r\n") +
                      QString::fromUtf8(c.reason));
        EXPECT_EQ(boxes.last().buttons, vbOKOnly | vbCritical);
        EXPECT_EQ(recorder.count(), 1);
        EXPECT_EQ(recorder.status(), 1);

        boxes.answer(vbOK);
        QCoreApplication::postEvent(&object, new QEvent(QEvent::User));
        QEventLoop loop;
        EXPECT_THROW(loop.exec(), ProgramEnded);
        EXPECT_EQ(boxes.count(), 2);
        EXPECT_EQ(recorder.count(), 2);
        EXPECT_EQ(recorder.status(), 1);
    }
    setFatalErrorFile(nullptr);
}

TEST(FatalErrorTest, TheStartRoadIsGuardedAndTheEndItselfPassesThrough)
{
    EndProgramRecorder recorder;
    ScriptedMsgBox boxes{vbOK};
    EXPECT_THROW(runGuarded([] { throw DbError(QStringLiteral("壊れています")); }), ProgramEnded);
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_EQ(boxes.last().text, QStringLiteral("データを読み込めませんでした。停止します。\r\n壊れています"));
    EXPECT_EQ(recorder.status(), 1);

    // A normal end inside the guarded work is no error: no message, its own status.
    EXPECT_THROW(runGuarded([] { EndProgram(); }), ProgramEnded);
    EXPECT_EQ(boxes.count(), 1);
    EXPECT_EQ(recorder.status(), 0);
    EXPECT_EQ(recorder.count(), 2);

    // Work that ends normally goes on.
    bool ran = false;
    runGuarded([&] { ran = true; });
    EXPECT_TRUE(ran);
}

// ---- yielding and waiting ------------------------------------------------------

TEST(WaitTest, DoEventsRunsWhatIsWaiting)
{
    int calls = 0;
    QMetaObject::invokeMethod(
        qApp, [&] { ++calls; }, Qt::QueuedConnection);
    DoEvents();
    EXPECT_EQ(calls, 1);
}

TEST(WaitTest, WaitLastsTheTimeOnTheMonotonicClockAndTimersTick)
{
    int ticks = 0;
    QTimer timer;
    QObject::connect(&timer, &QTimer::timeout, [&] { ++ticks; });
    timer.start(5);
    QElapsedTimer clock;
    clock.start();
    EXPECT_TRUE(clock.isMonotonic());
    WaitSeconds(1.5);
    const qint64 ms = clock.elapsed();
    EXPECT_GE(ms, 1500);
    EXPECT_LT(ms, 3000);
    // The windows go on while it waits: the timer ticks all along, not only
    // at the start and the end, nor only between naps. A late timer ticks
    // once however many of its times it missed, so a wait that slept 150 ms
    // between passes of events would get one tick per 150 ms at the most
    // (eleven in all). A wait that hands the windows each event as it comes
    // gets about 300, and well over 250 beside busy loops on every core.
    EXPECT_GE(ticks, 40);
}

TEST(WaitTest, ZeroOrNegativeMakesOnePass)
{
    for (double seconds : {0.0, -5.0}) {
        // One pass of the events that wait, and no waiting before or after
        // it. Whether it waited is told by a timer of the windows due 500 ms
        // after the start: it has not gone off by the pass of events right
        // after the wait. A busy machine may hold the test back that long
        // now and then, so one try in five is enough; a wait that lasts lets
        // the timer go off every time.
        bool returnedBeforeTheTimer = false;
        qint64 shortestMs = -1;
        for (int attempt = 0; attempt < 5 && !returnedBeforeTheTimer; ++attempt) {
            int calls = 0;
            QMetaObject::invokeMethod(
                qApp, [&] { ++calls; }, Qt::QueuedConnection);
            bool due = false;
            QTimer later;
            later.setSingleShot(true);
            QObject::connect(&later, &QTimer::timeout, [&] { due = true; });
            QElapsedTimer clock;
            clock.start();
            later.start(500);
            WaitSeconds(seconds);
            const qint64 ms = clock.elapsed();
            EXPECT_EQ(calls, 1) << seconds;
            DoEvents();
            returnedBeforeTheTimer = !due;
            if (shortestMs < 0 || ms < shortestMs)
                shortestMs = ms;
        }
        EXPECT_TRUE(returnedBeforeTheTimer)
            << "WaitSeconds(" << seconds << ") let a timer due in 500 ms go off in each of 5 tries;"
            << " the shortest took " << shortestMs << " ms";
    }
}

TEST(WaitTest, AWaitStartedInsideAWaitEndsFirst)
{
    QStringList order;
    // Queued: the outer wait runs it in its first pass, however late.
    QMetaObject::invokeMethod(
        qApp,
        [&] {
            WaitSeconds(0.2);
            order << QStringLiteral("inner");
        },
        Qt::QueuedConnection);
    QElapsedTimer clock;
    clock.start();
    WaitSeconds(0.05);
    order << QStringLiteral("outer");
    EXPECT_EQ(order, (QStringList{"inner", "outer"}));
    EXPECT_GE(clock.elapsed(), 200);
}

// ---- starting programs -----------------------------------------------------------

TEST(ProcessTest, FakeRunnerRecordsInsteadOfStarting)
{
    RecordingProcessRunner runner;
    QStringList played;
    runner.onCall = [&](const ProcessCall &c) {
        played << c.program;
        if (c.program == QStringLiteral("/missing/installer.sh"))
            throw ProcessStartError(c.program, QStringLiteral("No such file"));
    };
    RunAndWait(QStringLiteral("/opt/update.sh"), {QStringLiteral("a b"), QStringLiteral("\"q\"")}, vbHide);
    StartDetached(QStringLiteral("tesserinop/tesserinop"), {});
    EXPECT_THROW(RunAndWait(QStringLiteral("/missing/installer.sh"), {}, vbNormalFocus), ProcessStartError);

    ASSERT_EQ(runner.calls.size(), 3u);
    EXPECT_EQ(runner.calls[0].program, QStringLiteral("/opt/update.sh"));
    EXPECT_EQ(runner.calls[0].arguments, (QStringList{"a b", "\"q\""}));
    EXPECT_EQ(runner.calls[0].windowStyle, int(vbHide));
    EXPECT_FALSE(runner.calls[0].detached);
    EXPECT_TRUE(runner.calls[1].detached);
    EXPECT_EQ(runner.calls[2].windowStyle, int(vbNormalFocus));
    EXPECT_EQ(played.size(), 3);
}

TEST(ProcessTest, RealProgramRunsToItsEndWhateverItsExitCode)
{
    for (const char *program : {"/bin/true", "/bin/false"}) {
        QElapsedTimer clock;
        clock.start();
        EXPECT_NO_THROW(RunAndWait(QString::fromLatin1(program), {}, vbHide)) << program;
        EXPECT_LT(clock.elapsed(), 5000) << program;
    }
}

TEST(ProcessTest, ArgumentsReachTheProgramIntactWithoutAShell)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // Blanks, both quotes, a semicolon, $ and a backslash: each would change
    // what a shell does with a command line.
    const QString name = dir.filePath(QStringLiteral("bt file \"q\" 'x'; $HOME \\ & .txt"));
    RunAndWait(QStringLiteral("/usr/bin/touch"), {name}, vbHide);
    EXPECT_TRUE(QFileInfo::exists(name));
    const QStringList entries = QDir(dir.path()).entryList(QDir::Files);
    EXPECT_EQ(entries, QStringList{QFileInfo(name).fileName()});
}

TEST(ProcessTest, WindowsKeepWorkingWhileAProgramRuns)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString ticked = dir.filePath(QStringLiteral("ticked"));
    const QString ended = dir.filePath(QStringLiteral("ended"));
    const QString gaveUp = dir.filePath(QStringLiteral("gave up"));
    // The program runs until the windows' timer has ticked five times: the
    // fifth tick writes the file it waits for.
    int ticks = 0;
    QTimer timer;
    QObject::connect(&timer, &QTimer::timeout, [&] {
        if (++ticks == 5) {
            EXPECT_TRUE(writeFile(ticked));
        }
    });
    timer.start(20);
    RunAndWait(QStringLiteral("/bin/sh"), waitingForFile(ticked, ended, gaveUp), vbNormalFocus);
    EXPECT_GE(ticks, 5);
    EXPECT_TRUE(QFileInfo::exists(ended)) << "the wait returned before the program's end";
    EXPECT_FALSE(QFileInfo::exists(gaveUp)) << "no tick reached the program while it ran";
}

TEST(ProcessTest, AProgramThatCannotStartIsReported)
{
    EXPECT_THROW(RunAndWait(QStringLiteral("/nonexistent/install_files.sh"), {}, vbHide), ProcessStartError);
    EXPECT_THROW(StartDetached(QStringLiteral("/nonexistent/tesserinop"), {}), ProcessStartError);
}

TEST(ProcessTest, StartDetachedReturnsAtOnce)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString go = dir.filePath(QStringLiteral("go"));
    const QString gaveUp = dir.filePath(QStringLiteral("gave up"));
    const QString marker = dir.filePath(QStringLiteral("started by \"tesserin\""));
    // The program cannot end before this test lets it go, which it does only
    // once StartDetached has returned: a start that waited for the program
    // would return after the program gave up.
    StartDetached(QStringLiteral("/bin/sh"), waitingForFile(go, marker, gaveUp));
    EXPECT_FALSE(QFileInfo::exists(gaveUp)) << "StartDetached waited for the program";
    EXPECT_FALSE(QFileInfo::exists(marker));
    ASSERT_TRUE(writeFile(go));
    EXPECT_TRUE(QTest::qWaitFor([&] { return QFileInfo::exists(marker); }, fixtures::kPatienceMs));
}

// ---- beep and version ---------------------------------------------------------------

TEST(RuntimeTest, BeepIsCounted)
{
    const int before = beepCount();
    Beep();
    Beep();
    EXPECT_EQ(beepCount(), before + 2);
}

TEST(RuntimeTest, VersionQueriesReportThePlatformAndTheKernel)
{
    EXPECT_EQ(GetOsPlatformId(), 2);
    const QStringList parts = QSysInfo::kernelVersion().split(QLatin1Char('.'));
    ASSERT_GE(parts.size(), 2);
    EXPECT_EQ(GetOsMajorVersion(), parts[0].toInt());
    bool ok = false;
    const int minor = parts[1].toInt(&ok);
    if (ok) {
        EXPECT_EQ(GetOsMinorVersion(), minor);
    }
    EXPECT_EQ(GetOsMajorVersion(), GetOsMajorVersion());
    EXPECT_EQ(GetOsMinorVersion(), GetOsMinorVersion());
}

} // namespace
