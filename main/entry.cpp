// Tesserin's entry: the application object, the designed fonts mapped to the
// installed ones, the start-up sequence, then the windows' event loop, all
// under the guard against errors that escape a window. The program reads
// neither its command line nor its environment.
#include "platform/DesignFonts.h"
#include "main/Startup.h"
#include "main/WebEngineBrowserView.h"
#include "platform/Runtime.h"
#include "platform/WindowPictures.h"

#include <QApplication>
#include <unistd.h>

int main(int argc, char **argv)
{
    // The web engine of the browser window refuses to start its sandbox for
    // the root user; only then does it run without one.
    if (geteuid() == 0 && !qEnvironmentVariableIsSet("QTWEBENGINE_DISABLE_SANDBOX"))
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    quietWebEngineLogging();
    // Every event handler, and the start below, runs under the guard that
    // turns an error escaping a window into a message and a clean end.
    GuardedApplication app(argc, argv);
    // Tesserin ends only through its own end roads (EndProgram): the chooser
    // closing before the main window exists must not stop the event loop.
    QApplication::setQuitOnLastWindowClosed(false);
    installDesignFontSubstitutes();
    setProgramIcon();
    runGuarded(tesserin::Main);
    return app.exec();
}
