#pragma once
// The wait window: a small child window of the main window with a progress
// bar and "しばらくお待ちください", shown while the menu clears memos or
// histories and while user data moves into a new question database. The
// commands that use it show, hide and drive it themselves; it is loaded at
// its first showing, centred once on the main window's size at that moment,
// and afterwards only hidden, so the bar keeps its last value until the next
// command sets a new one. It keeps no geometry.
#include "platform/Forms.h"

#include <QGroupBox>
#include <QLabel>
#include <QProgressBar>

// A progress bar whose value is a real number (0 to 100), as the commands
// compute it; the bar shows it rounded down to a whole step.
class RealProgressBar : public QProgressBar {
    Q_OBJECT
public:
    explicit RealProgressBar(QWidget *parent = nullptr);
    void setValue(double value);
    double value() const { return m_value; }

private:
    double m_value = 0;
};

class frmWait : public Form {
    Q_OBJECT
public:
    frmWait();

    void Form_Load() override;

    // ---- controls, named as designed ------------------------------------------
    QGroupBox *Frame1 = nullptr;
    QLabel *Label1 = nullptr; // しばらくお待ちください
    RealProgressBar *ProgressBar1 = nullptr;
};
