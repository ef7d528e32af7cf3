#pragma once
// Carrying the learner's memos and marks into a newly delivered question
// database. The start-up calls versionup once, after the edition ini has
// been read and before the study menu opens the database.
//
// The sequence itself, with its roads and files, is runVersionUp
// (main/Migration.h). This window shows it: itself with the start text and
// then the progress while a migration runs (the main window off and the wait
// window up while the rows are carried), and afterwards the message of a
// road that failed or left the delivered file behind. The start goes on
// with the database in use on every road.
#include "platform/Forms.h"

class QPlainTextEdit;

class frmVersionUp : public Form {
    Q_OBJECT
public:
    frmVersionUp();

    // Migrates when a new database lies beside the one in use; returns 1 on
    // every road. The window is shown only while a migration runs, so the
    // call itself does not load it.
    static int versionup();

    // ---- controls, named as designed ------------------------------------------
    QPlainTextEdit *txtMsg = nullptr;

    // The text txtMsg shows while a migration carries the visited-th of total
    // rows.
    static QString progressText(int visited, int total);
    // The value the wait window's bar takes at the same moment.
    static double progressValue(int visited, int total);
};
