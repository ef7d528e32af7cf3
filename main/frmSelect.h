#pragma once
// The edition chooser: the first window of the program. One picture button
// per edition folder found beside the program; a click on an edition that is
// on sale sets DataPath and EditionCode and hands its title to the option
// pack (NowRunning). Every other way out of the window ends the program.
#include "platform/Forms.h"

#include <QPixmap>

class QLabel;
class PictureButton;

class frmSelect : public Form {
    Q_OBJECT
public:
    frmSelect();

    void Form_Load() override;
    void Form_QueryUnload(int &cancel, int unloadMode) override;
    void cmdButton_Click(int Index);

    // Controls, named as designed.
    PictureButton *cmdButton[6] = {};
    QLabel *Label1 = nullptr;
    QLabel *Label2 = nullptr;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QPixmap m_background;
};
