// The start-up road at 10,000 questions: Main from its call until the study
// menu is on the screen, on a program folder whose one edition is the large
// one, the chooser's edition button clicked as soon as the chooser waits.
//
// The start keeps the splash up until the menu's one-second timer has ticked
// twice, a wait of about two seconds by design. StartupToMenu is the whole
// road; StartupToMenuLessSplashWait is the same road less the time spent in
// that wait (from the splash being shown to the second tick), which leaves
// the work of the start itself. The iterations are starts after the first one
// of the process; first_start_ms is the same figure for that first start,
// which pays once for what any first window pays. The other counters split
// the road: before the wait (data steps, chooser, ini, the menu loaded on the
// database, the splash loaded), the wait, and after it (splash gone, main
// window and menu shown).
#include "bench/BenchSupport.h"
#include "bench/LargeEdition.h"
#include "series/Edition.h"
#include "main/Globals.h"
#include "main/PictureButton.h"
#include "main/Startup.h"
#include "main/frmMenu.h"
#include "main/frmSelect.h"
#include "main/frmSplash.h"
#include "platform/AppTitle.h"
#include "platform/Forms.h"
#include "platform/MsgBox.h"
#include "platform/Runtime.h"
#include "platform/Settings.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEvent>
#include <QFile>
#include <QMouseEvent>
#include <QPointer>
#include <QTemporaryDir>
#include <QTimer>
#include <benchmark/benchmark.h>

#include <stdexcept>

using namespace tesserin;

namespace {

// The chooser's button of the edition the benchmark lays out.
constexpr int kEditionButton = 1;
// A start that has not reached the menu by then hangs somewhere.
constexpr int kWatchdogMs = 120000;

const EditionEntry &benchEdition() { return *editionForButton(kEditionButton); }

// A program folder as a delivery leaves it: the large edition in the folder
// and under the ini name the chooser's button stands for, the question data
// installed, the pictures folder. Built once per process.
const QString &startupProgramFolder()
{
    static QTemporaryDir folder;
    static const QString path = [] {
        QString error;
        if (!writeLargeProgramFolder(folder.path(), benchPassword(), benchQuestionCount(), &error))
            qFatal("cannot build the large edition: %s", qPrintable(error));
        const EditionEntry &edition = benchEdition();
        const QString editionFolder = edition.folderName().mid(1); // without the leading "\"
        QDir dir(folder.path());
        if (!dir.rename(QStringLiteral("_big"), editionFolder) ||
            !dir.rename(editionFolder + QStringLiteral("/big.ini"),
                        editionFolder + QLatin1Char('/') + edition.editionCode() + QStringLiteral(".ini")))
            qFatal("cannot lay out the edition folder %s", qPrintable(editionFolder));
        QFile stamp(dir.filePath(QStringLiteral("install_timestamp.txt")));
        if (!stamp.open(QIODevice::WriteOnly) || stamp.write("2024/04/01\r\n") < 0)
            qFatal("cannot write the install timestamp");
        stamp.close();
        dir.mkpath(QStringLiteral("pack"));
        return folder.path();
    }();
    return path;
}

// A mouse click in the middle of the button, as the learner gives it.
void clickLikeTheMouse(QWidget *button)
{
    const QPointF local = QRectF(button->rect()).center();
    const QPointF global = button->mapToGlobal(local);
    QMouseEvent press(QEvent::MouseButtonPress, local, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(button, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, local, global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(button, &release);
}

// What a fresh process has before Main: no window, nothing chosen, the series
// title, no question database open, an empty settings store but for the
// benchmark database password, and the notice never drawn.
void freshStart()
{
    Forms::clear();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QFile::remove(settingsFilePath());
    resetSettingsStore();
    useBenchProgramFolder(startupProgramFolder());
    setAppTitle(RegAppName);
    DataPath.clear();
    EditionCode.clear();
    EditionTitle.clear();
    DbFileName.clear();
    cnQuestions.reset();
    rsTakuitu.reset();
    rsKijutu.reset();
    rsKamoku.reset();
    rsNendo.reset();
    rsSentaku.reset();
    rsTarget.reset();
    CurrentFilter.clear();
    ElapsedSec = 0;
    setNoticeRandom([] { return 0.999999; });
}

// Moments of one run of Main, in nanoseconds from its call (-1: not reached).
struct StartupMoments {
    qint64 splashShown = -1; // the splash on the screen: the wait loop begins
    qint64 waitEnded = -1;   // the menu's timer ticked the second time
    qint64 menuShown = -1;   // the study menu on the screen

    qint64 splashWait() const { return waitEnded - splashShown; }
    qint64 lessSplashWait() const { return menuShown - splashWait(); }
};

// Watches the windows of one run: answers the chooser once it is shown and
// takes the moments from the splash, the menu's timer and the menu.
class StartupWatch : public QObject {
public:
    explicit StartupWatch(const QElapsedTimer &clock) : m_clock(clock) { qApp->installEventFilter(this); }
    ~StartupWatch() override { qApp->removeEventFilter(this); }

    StartupMoments moments;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::Show)
            return false;
        if (auto *select = qobject_cast<frmSelect *>(watched)) {
            if (!m_chooserAnswered) {
                m_chooserAnswered = true;
                // Clicked from the chooser's own wait, once it has begun.
                QTimer::singleShot(0, this, [target = QPointer<frmSelect>(select)] {
                    if (target)
                        clickLikeTheMouse(target->cmdButton[kEditionButton]);
                });
            }
        } else if (qobject_cast<frmSplash *>(watched) && moments.splashShown < 0) {
            moments.splashShown = m_clock.nsecsElapsed();
            // The menu is loaded (hidden) and its timer runs by now.
            if (frmMenu *menu = Forms::loaded<frmMenu>()) {
                // Connected after the menu's own handler, so the count is up to date here.
                connect(menu->Timer1, &QTimer::timeout, this, [this] {
                    if (ElapsedSec >= 2 && moments.waitEnded < 0)
                        moments.waitEnded = m_clock.nsecsElapsed();
                });
                connect(menu, &Form::visibilityChanged, this, [this](bool visible) {
                    if (visible && moments.waitEnded >= 0 && moments.menuShown < 0)
                        moments.menuShown = m_clock.nsecsElapsed();
                });
            }
        }
        return false;
    }

private:
    const QElapsedTimer &m_clock;
    bool m_chooserAnswered = false;
};

// One start from a fresh state; an empty text, or why the start went wrong.
QString startOnce(StartupMoments *moments)
{
    freshStart();
    ScriptedMsgBox boxes; // no box belongs on this road
    EndProgramRecorder ends;
    QElapsedTimer clock;
    StartupWatch watch(clock);
    QTimer watchdog;
    watchdog.setSingleShot(true);
    QObject::connect(&watchdog, &QTimer::timeout,
                     [] { qFatal("the start did not reach the study menu within %d ms", kWatchdogMs); });
    watchdog.start(kWatchdogMs);

    QString error;
    clock.start();
    try {
        Main();
    } catch (const ProgramEnded &) {
        error = QStringLiteral("the start ended the program");
    } catch (const MsgBoxNotScripted &e) {
        error = QStringLiteral("unexpected message box: ") + e.box.text;
    } catch (const std::exception &e) {
        error = QString::fromUtf8(e.what());
    }
    watchdog.stop();
    *moments = watch.moments;

    if (error.isEmpty()) {
        const frmMenu *menu = Forms::loaded<frmMenu>();
        if (!menu || !menu->Visible())
            error = QStringLiteral("the study menu is not shown");
        else if (Forms::isLoaded<frmSplash>())
            error = QStringLiteral("the splash is still loaded");
        else if (EditionCode != benchEdition().editionCode() || !rsTakuitu || rsTakuitu->RecordCount() == 0)
            error = QStringLiteral("the large edition was not opened");
        else if (moments->splashShown < 0 || moments->waitEnded < 0 || moments->menuShown < 0)
            error = QStringLiteral("a moment of the start was not seen");
    }
    Forms::clear();
    return error;
}

// The first start of the process pays once for what any first window pays
// (fonts, styles, the first database connection); a real start always does.
// It runs untimed before the first benchmark, so the iterations of both
// benchmarks are alike whatever runs first, and its figures are counters.
const StartupMoments *firstStart(QString *error)
{
    static QString firstError;
    static const StartupMoments first = [] {
        StartupMoments m;
        firstError = startOnce(&m);
        return m;
    }();
    *error = firstError;
    return firstError.isEmpty() ? &first : nullptr;
}

double toMs(qint64 ns) { return double(ns) / 1e6; }

void runStartup(benchmark::State &state, bool lessSplashWait)
{
    startupProgramFolder();
    QString error;
    const StartupMoments *first = firstStart(&error);
    if (!first) {
        state.SkipWithError(("first start: " + error).toStdString().c_str());
        return;
    }
    double beforeWait = 0, wait = 0, afterWait = 0;
    int runs = 0;
    for (auto _ : state) {
        StartupMoments m;
        error = startOnce(&m);
        if (!error.isEmpty()) {
            state.SkipWithError(error.toStdString().c_str());
            break;
        }
        state.SetIterationTime(double(lessSplashWait ? m.lessSplashWait() : m.menuShown) / 1e9);
        beforeWait += toMs(m.splashShown);
        wait += toMs(m.splashWait());
        afterWait += toMs(m.menuShown - m.waitEnded);
        ++runs;
    }
    if (runs > 0) {
        state.counters["before_wait_ms"] = beforeWait / runs;
        state.counters["splash_wait_ms"] = wait / runs;
        state.counters["after_wait_ms"] = afterWait / runs;
    }
    state.counters["first_start_ms"] = toMs(lessSplashWait ? first->lessSplashWait() : first->menuShown);
}

// The whole road: call of Main to the study menu shown.
void BM_StartupToMenu(benchmark::State &state) { runStartup(state, false); }
BENCHMARK(BM_StartupToMenu)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);

// The same road less the designed splash wait.
void BM_StartupToMenuLessSplashWait(benchmark::State &state) { runStartup(state, true); }
BENCHMARK(BM_StartupToMenuLessSplashWait)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);

} // namespace

int main(int argc, char **argv)
{
    // The start removes a left-over deciphered textbook from the runtime
    // folder: one of the benchmark's own, never the user's.
    QTemporaryDir runtime;
    qputenv("XDG_RUNTIME_DIR", runtime.path().toLocal8Bit());
    return runWindowBenchmarks(argc, argv);
}
