#pragma once
// Remembered window positions and sizes. Values are twips (15 twips = 1
// pixel) stored as decimal text under keys named after the window
// (MainLeft, MainTop, MainWidth, MainHeight); see Geometry:: in SettingKeys.h.
//
// A window inside the main window's multiple-document area is placed through
// its sub-window frame. Positions are those of the window frame; sizes are
// the window's own size (for a child window, its frame inside the area).
#include "platform/SettingKeys.h"

class QWidget;

int twipsToPixels(double twips);
double pixelsToTwips(int pixels);

// Applies Left and Top, and Width and Height where the window keeps its size.
// Stored positions are applied as they are, also off the screen; a stored
// size is limited to the available desktop and to at least 100 pixels a
// side. A stored number that is not finite or beyond an int reads as the
// key's default.
void restoreWindowGeometry(QWidget *window, const WindowGeometryKeys &keys);
// Writes the current values back, unless the window is minimized (then the
// previously stored values stay). A maximized window writes what it has now.
// False when the settings file could not be written.
bool saveWindowGeometry(QWidget *window, const WindowGeometryKeys &keys);
