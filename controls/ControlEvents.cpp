/*
 * Maps Qt mouse buttons and modifiers to the controls' bit codes, finds stored properties
 * regardless of letter case, and registers the picture resources a single time.
 */
#include "controls/ControlEvents.h"

namespace controls {

// Any other button, such as Qt::BackButton, gives 0, so it sets no bit.
int buttonCode(Qt::MouseButton button)
{
    switch (button) {
    case Qt::LeftButton:
        return ButtonLeft;
    case Qt::RightButton:
        return ButtonRight;
    case Qt::MiddleButton:
        return ButtonMiddle;
    default:
        return 0;
    }
}

int buttonsCode(Qt::MouseButtons buttons)
{
    // Each held button adds its bit: left and middle together give 1 | 4 = 5.
    return (buttons & Qt::LeftButton ? ButtonLeft : 0) | (buttons & Qt::RightButton ? ButtonRight : 0) |
           (buttons & Qt::MiddleButton ? ButtonMiddle : 0);
}

int shiftCode(Qt::KeyboardModifiers modifiers)
{
    return (modifiers & Qt::ShiftModifier ? ShiftKey : 0) | (modifiers & Qt::ControlModifier ? CtrlKey : 0) |
           (modifiers & Qt::AltModifier ? AltKey : 0);
}

QVariant lookupProperty(const QVariantMap &bag, const QString &key)
{
    // A linear scan; among keys differing only in case, the first in map order wins.
    for (auto it = bag.cbegin(); it != bag.cend(); ++it)
        if (it.key().compare(key, Qt::CaseInsensitive) == 0)
            return it.value();
    return QVariant();
}

} // namespace controls

// Q_INIT_RESOURCE must stand outside any namespace.
static void registerControlPictures() { Q_INIT_RESOURCE(controls_art); }

void controls::loadControlPictures()
{
    // A function-local static is initialized on the first call only, so later calls skip
    // registration.
    static const bool loaded = [] {
        registerControlPictures();
        return true;
    }();
    (void)loaded;
}
