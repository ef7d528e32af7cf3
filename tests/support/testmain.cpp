// Entry of every test program: a QApplication on the offscreen platform and a
// private settings folder, so that no test needs a display or touches the
// user's own settings.
#include "platform/BrowserView.h"

#include <QApplication>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <cstdlib>

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir configHome;
    qputenv("XDG_CONFIG_HOME", configHome.path().toLocal8Bit());
    QTemporaryDir runtimeDir;
    if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR"))
        qputenv("XDG_RUNTIME_DIR", runtimeDir.path().toLocal8Bit());
    QApplication app(argc, argv);
    // No test starts the web engine: browser windows get a recording view.
    setBrowserViewFactory([](QWidget *parent) -> BrowserView * { return new RecordingBrowserView(parent); });
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
