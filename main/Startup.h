#pragma once
// The start of Tesserin: Main runs once, right after the application object
// exists, and returns when the study menu is on the screen; from then on the
// program lives in its windows until one of them ends it.
#include "main/RandomOrder.h"

namespace tesserin {

// The start-up sequence: shared constants, the program folder in the
// settings, removal of a left-over deciphered textbook, data installation and
// update, the edition chooser, the edition ini, migration, the study menu
// behind the splash, the main window, the tips and the home-page notice.
// Any of the steps up to the study menu may end the program.
void Main();

// The last part of Main: the home-page notice. With the probability NoticeRate it
// offers to open the edition's home page; VU decides whether the learner can
// decline.
void homePageNotice();

// The draw of the home-page notice (a uniform number in [0, 1)). By default
// the program's generator seeded from the clock; tests give their own, an
// empty function restores the default.
void setNoticeRandom(UniformRandom draw);

} // namespace tesserin
