#pragma once
// Opening the question database and its five record sets, as the study menu
// does on every load.
#include "platform/Database.h"

// The two question-set queries, exactly as sent.
extern const QString kTakuituSource;
extern const QString kKijutuSource;

struct QuestionSets {
    ConnectionPtr connection;
    RecordsetPtr takuitu;
    RecordsetPtr kijutu;
    RecordsetPtr kamoku;
    RecordsetPtr nendo;
    RecordsetPtr sentaku;
};

// Opens the database file (native path) with the series password and reads
// the five sets afresh. First it claims the database for as long as this
// program runs (holdDatabaseInUse): while a migration holds it, it waits
// for the migration to end and opens the file that has the name by then.
// An open connection to the same file passed as `reuse` is kept instead of
// opening a new one: the sets are still read anew (marks and memos always
// current), but the key derivation is not paid again and the pages already
// read stay in the connection's cache. The page cache is sized to the file
// (within bounds), so a return to the menu decrypts each page once. Throws
// DbError.
QuestionSets openQuestionSets(const QString &nativeDbFile, const QString &password,
                              const ConnectionPtr &reuse = nullptr);

// What a question database lacks of the tables and fields the two programs
// read and write: the view Master with every question field and the
// learner's fields, table Main with ID and the learner's fields (the
// migration carries them there), and the label tables Kamoku, Nendo and
// Sentaku with the field each labels its buttons from. One line per missing
// table or field, in that order; a table whose fields cannot be read (a view
// over a missing table) is named with the reason. Empty when the database
// has everything.
QStringList missingQuestionFields(Connection &c);

// The page cache (KiB) a connection to a database file of that size gets:
// the whole file, at least 32 MiB, at most 512 MiB.
qint64 pageCacheKiB(qint64 fileBytes);
