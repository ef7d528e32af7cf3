#pragma once
// What both question windows share beyond the platform's widget factories
// (platform/TwipsWidgets.h).

namespace questionwindow {

// Back to the study menu: its Form_Load, then show it. The button, the close
// box and the unload all lead here; `returned` makes one return reload the
// menu once (a load reads the whole question database afresh, which takes a
// while on a large edition). The window clears the flag in its own load.
void returnToMenuOnce(bool &returned);

} // namespace questionwindow
