#pragma once
// The lecture window: a teacher picture that plays the recorded lecture of
// the statement or answer row the learner asked about.
//
// Lectures play through the lecture player (lecturePlayer()) in the
// background; a new lecture replaces the one playing, and the alarm's player
// is never touched. Double-clicking the teacher hides the window for the rest
// of the run; lectures still play.
#include "platform/Forms.h"

#include <QLabel>
#include <QPixmap>
#include <QTimer>

class frmKogi : public Form {
    Q_OBJECT
public:
    static constexpr int kTeacherFrames = 7;

    frmKogi();

    // Plays the lecture of row Index (0-based) of the current question.
    void Kogi_play(int Index);

    void Form_Load() override;
    void Form_Resize() override;
    void Form_QueryUnload(int &cancel, int unloadMode) override;

    void Timer1_Timer();
    void Image1_DblClick();

    // ---- controls, named as designed ------------------------------------------
    QLabel *Image1 = nullptr;
    QTimer *Timer1 = nullptr;

    // The picture number (1 to 7) shown now; 0 before the first picture.
    int shownPicture() const { return m_shown; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void loadPictures();
    void showPicture(int number);

    QPixmap m_pictures[kTeacherFrames];
    int m_shown = 0;
};
