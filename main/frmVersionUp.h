#pragma once
// Carrying the learner's memos and marks into a newly delivered question
// database. The start-up calls versionup once, after the edition ini has
// been read and before the study menu opens the database.
//
// The files (main/Migration.h): DB is the database in use, NEW the delivered
// one beside it and BAK the backup, named after DB less its last three
// characters ("\zop.new" and "\zop.bak" for "\zop.mdb", "\qivnew" and
// "\qivbak" for "\qiv.db").
//   - no NEW: nothing happens;
//   - NEW without DB: NEW becomes DB, DB is copied to BAK, NEW is deleted;
//   - both: the learner's fields of every ID of DB are copied into a copy of
//     NEW made beside DB; DB is copied to BAK and the copy renamed over DB;
//     NEW is deleted;
//   - both, NEW already applied (DB was made from it, or is a copy of it):
//     NEW is deleted and nothing else changes, so BAK stays the learner's
//     old database.
// NEW and the finished copy are checked in full (every page and every index),
// read-only, before anything is replaced; a refused NEW stays as it was. A
// failure on the way leaves DB (the learner's data) and NEW as they were,
// says so in a message, and the start goes on with DB. Work files of a
// migration that was cut short are removed by the next start.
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

private:
    // Both databases exist: carries the fields and swaps the files.
    void migrate(const QString &db, const QString &newDb, const QString &bak);
};
