// Tesserin's entry: the application object, the designed fonts mapped to the
// installed ones, the start-up sequence, then the windows' event loop. The
// program reads neither its command line nor its environment.
#include "main/DesignFonts.h"
#include "main/Startup.h"

#include <QApplication>
#include <unistd.h>

int main(int argc, char **argv)
{
    // The web engine of the browser window refuses to start its sandbox for
    // the root user; only then does it run without one.
    if (geteuid() == 0 && !qEnvironmentVariableIsSet("QTWEBENGINE_DISABLE_SANDBOX"))
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    QApplication app(argc, argv);
    installDesignFontSubstitutes();
    Main();
    return app.exec();
}
