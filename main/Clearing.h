#pragma once
// Clearing the learner's own data over a whole question set: the memo
// clearing writes a text of one blank into every memo field, the history
// clearing writes Null into every mark history. Both commands of the study
// menu go through clearFields, which writes a set in one transaction with
// one prepared statement and then puts the values into the set's snapshot.
#include "series/Fields.h"
#include "platform/Database.h"

#include <QStringList>
#include <QVariant>
#include <functional>

// The fields a clearing writes in the rows of one question set, and the
// value it writes into each of them.
struct ClearingPlan {
    QStringList fields;
    QVariant value;
};

// All five memo fields ("T" for multiple-choice rows, "K" for written rows),
// whatever the edition's number of statements; value " ".
ClearingPlan memoClearing(const QString &prefix);
// T1_Hantei to T5_Hantei; value Null.
ClearingPlan takuituHistoryClearing();
// K_Hantei; value Null.
ClearingPlan kijutuHistoryClearing();

// Writes plan.value into plan.fields of every row the set shows, through the
// view Master, all in one transaction. afterRow(c, n) runs after row c
// (counted from 0) of the n rows has been written, before the commit; it may
// yield to window events. Once the transaction is committed the values go
// into the set's snapshot and the set stands after its last row.
// Throws DbError (or whatever afterRow throws): the database and the snapshot
// are then as they were, and the set has not moved.
void clearFields(Recordset &rs, const ClearingPlan &plan, const std::function<void(int c, int n)> &afterRow);
