#pragma once
// What both question windows share beyond the widget factories of
// platform/TwipsWidgets.h and controls/SCommandButton.h (twipsCommandButton).
#include "controls/AnyShape.h"
#include "drill/logic/Navigation.h"

#include <QColor>
#include <QString>

#include <functional>

class QTimer;
class QWidget;
class SCommandButton;
struct MenuOptions;

namespace questionwindow {

// A button showing one of the window's pictures from its top left corner, at
// twips geometry. The picture stands on the button's mask colour, which the
// button cuts away: white for most buttons, the default magenta for the memo
// buttons (AnyShape::kDefaultMaskColor).
AnyShape *pictureButton(QWidget *parent, const QString &name, const char *picture, double l, double t, double w,
                        double h, BgrColor maskColor = AnyShape::kWhiteMaskColor);

// The three self-evaluation buttons (understood, review, not understood) in
// a row at `top`, each starting at its left; a click calls onClick(index).
void buildHyoukaButtons(QWidget *parent, SCommandButton *(&buttons)[3], const double (&lefts)[3], double top,
                        const std::function<void(int)> &onClick);
// The four direction buttons (jump back, previous, next, jump forward) at
// `top`, showing their pictures; a click calls onClick(index).
void buildDirectionButtons(QWidget *parent, AnyShape *(&buttons)[4], const char *const (&pictures)[4], double top,
                           const std::function<void(int)> &onClick);
// The one-second timer of the time limit (Timer1), not started.
QTimer *timeLimitTimer(QWidget *parent);

// Order and skip filter of the moves as the menu's options set them.
nav::Options navigationOptions(const MenuOptions &menu);
// What the window tells the learner after a move: a beep, or that no
// question is left to show.
void reportMove(nav::Outcome outcome);
// Runs `record` (which writes the learner's mark); a database error is shown
// and gives false, else a loaded memo window re-reads its marks and it gives true.
bool evaluationRecorded(const std::function<void()> &record);
// Hides the explanation and memo windows and ends the lecture.
void closeSideWindows();

// Back to the study menu: its Form_Load, then show it. The button, the close
// box and the unload all lead here; `returned` makes one return reload the
// menu once (a load reads the whole question database afresh, which takes a
// while on a large edition). The window clears the flag in its own load.
void returnToMenuOnce(bool &returned);

} // namespace questionwindow
