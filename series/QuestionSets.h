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

// Opens the database file (native path) with the series password and the
// five sets. Throws DbError.
QuestionSets openQuestionSets(const QString &nativeDbFile, const QString &password);
