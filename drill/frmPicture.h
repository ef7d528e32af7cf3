#pragma once
// The figure window: the learner types the number of a figure or table a
// question refers to and sees the picture <n>.bmp of the program's pack
// folder, stretched to the window. It knows nothing of the question shown.
#include "platform/Forms.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

class frmPicture : public Form {
    Q_OBJECT
public:
    frmPicture();

    void Form_Load() override;
    void Form_Resize() override;
    void Form_QueryUnload(int &cancel, int unloadMode) override;

    // 表示: shows the figure whose number is typed; a missing or unreadable
    // file leaves the figure shown before. The number box is emptied.
    void cmdGo_Click();

    // ---- controls, named as designed ------------------------------------------
    QLineEdit *txtInput = nullptr;
    QPushButton *cmdGo = nullptr; // Enter in txtInput presses it
    QLabel *Label1 = nullptr;
    QFrame *Frame1 = nullptr;
    QLabel *Image1 = nullptr; // stretches its picture to its own size
};
