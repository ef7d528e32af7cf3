#pragma once
// What every custom control shares: the codes its mouse and key events pass
// on (mouse button 1 left, 2 right, 4 middle; shift state 1 Shift, 2 Ctrl,
// 4 Alt), the stored-property lookup and the registration of its pictures.
#include <QString>
#include <QVariant>
#include <QVariantMap>
#include <Qt>

namespace controls {

enum MouseButtonCode { ButtonLeft = 1, ButtonRight = 2, ButtonMiddle = 4 };
enum ShiftCode { ShiftKey = 1, CtrlKey = 2, AltKey = 4 };

// The code of one button (0 for any other button).
int buttonCode(Qt::MouseButton button);
// The codes of every button held, or-ed together.
int buttonsCode(Qt::MouseButtons buttons);
int shiftCode(Qt::KeyboardModifiers modifiers);

// A stored property by name, without regard to letter case; invalid when absent.
QVariant lookupProperty(const QVariantMap &bag, const QString &key);

// The drawn pictures live in the controls' resources; a static library needs
// them registered by hand, once.
void loadControlPictures();

} // namespace controls
