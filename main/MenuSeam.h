#pragma once
// What the question windows (drill/) see of the study menu, and all of it:
// the menu's options as they stand at the moment of the call, its data
// control, and the road back to it. drill/ includes this header and never a
// window header of main/.
class BindingSource;

// The option buttons of the study menu, each with its own state, read live:
// the windows see the options as they stand at every click. The question
// form follows from optGosya / optItimon / optKijutu, but the windows derive
// it differently (the history list counts any multiple-choice option, the
// multiple-choice window only asks optItimon), so all three are handed out.
struct MenuOptions {
    bool optGosya = false;      // 択一式 (all statements)
    bool optItimon = false;     // 一問一答 (one statement)
    bool optKijutu = false;     // 記述式 or 選択式
    bool optAll = false;        // range: all questions
    bool optNotKanpeki = false; // range: skip questions last rated ◎
    bool optBoro = false;       // range: skip questions last rated ◎ or △
    bool optJunban = false;     // order: in order
    bool optRandom = false;     // order: random
    bool optKogiAri = false;    // lectures on
    int chkTimeLimit = 0;       // 0, 1 or 2, as the check box holds it
};

// The options of the study menu at this moment (loads the menu if needed).
MenuOptions menuOptions();

// The menu's data control Adodc1: the binding source of every question-side
// window; its record set is rsTarget.
BindingSource *menuBinding();

// Back to the study menu: its Form_Load (every set read afresh), then shown.
void reloadAndShowMenu();
