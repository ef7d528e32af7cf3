// Entry of every test program: a QApplication on the offscreen platform and a
// private settings folder, so that no test needs a display or touches the
// user's own settings.
#include "platform/BrowserView.h"
#include "platform/Runtime.h"

#include <QApplication>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <cstdlib>
#include <cstring>
#include <optional>

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // A death test's child runs this program again and may leave the process
    // without destructors: it works in the folders of its parent, which
    // removes them, instead of making folders of its own nobody removes.
    bool deathTestChild = false;
    for (int i = 1; i < argc; ++i)
        deathTestChild = deathTestChild || std::strncmp(argv[i], "--gtest_internal_run_death_test", 31) == 0;
    std::optional<QTemporaryDir> configHome, runtimeDir;
    if (!deathTestChild) {
        configHome.emplace();
        qputenv("XDG_CONFIG_HOME", configHome->path().toLocal8Bit());
        if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR")) {
            runtimeDir.emplace();
            qputenv("XDG_RUNTIME_DIR", runtimeDir->path().toLocal8Bit());
        }
    }
    // The programs' own application object: an exception that leaves an
    // event handler becomes a message and an end, as in the programs.
    GuardedApplication app(argc, argv);
    // No test starts the web engine: browser windows get a recording view.
    setBrowserViewFactory([](QWidget *parent) -> BrowserView * { return new RecordingBrowserView(parent); });
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
