#pragma once
// The lecture window: a teacher picture that plays the recorded lecture of
// the statement or answer row the learner asked about.
#include "platform/Forms.h"

class frmKogi : public Form {
    Q_OBJECT
public:
    frmKogi();

    // Plays the lecture of row Index (0-based) of the current question.
    void Kogi_play(int Index);
};
