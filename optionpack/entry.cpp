// TesserinOp's entry: the guarded application object, the designed fonts mapped to
// the installed ones, the start-up sequence, then the windows' event loop
// until the last window has closed. The program reads neither its command
// line nor its environment.
#include "optionpack/OpMain.h"
#include "platform/DesignFonts.h"
#include "platform/Runtime.h"
#include "platform/Settings.h"
#include "platform/WindowPictures.h"

#include <QApplication>

int main(int argc, char **argv)
{
    // Every event handler, and the start below, runs under the guard that
    // turns an error escaping a window (damaged edition data) into a message
    // and a clean end instead of an abort.
    GuardedApplication app(argc, argv);
    installDesignFontSubstitutes();
    setProgramIcon();
    runGuarded(tesserinop::Main);
    const int result = app.exec();
    flushSettings();
    return result;
}
