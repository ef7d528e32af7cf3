#pragma once
// Layout of an edition's question database, and the one way questions are
// written into it (edition builder, test fixtures, the large benchmark edition).
//
// The question content lives in table Mondai; the learner's own fields (memos
// and mark histories) in table Main, one row per question with the same ID.
// The windows read and write the view Master, which joins the two; an
// INSTEAD OF UPDATE trigger sends writes of the sixteen user fields to Main.
// Kamoku, Nendo and Sentaku label the study menu's buttons in their stored
// row order.
#include "platform/Database.h"

#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

// Creates every table, view, trigger and index of a question database in an
// empty database. Throws DbError.
void createQuestionSchema(Connection &c);

// One question: the content (a Mondai row) and the learner's fields (its Main
// row). Arrays hold statement / answer row n at index n - 1. A null QString is
// stored as Null; an empty one as the empty text.
struct QuestionRecord {
    qint64 ID = 0;
    int Kitaku_Flag = 0; // 0 multiple-choice, 1 written
    int Main_Nendo = 0;  // exam year (western calendar)
    QString Nendo_Nendo; // label of that year's Nendo row
    int Kamoku_Code = 0;
    QString Kamoku_mei;
    int Mondai_No = 0;
    QString Kitaku; // question-kind label

    // multiple-choice form
    QString T_Syutudai;
    QString T_Mondai[5];
    bool T_Kaitou[5] = {false, false, false, false, false}; // stored -1 / 0
    bool Rev_Flag = false;                                  // stored -1 / 0
    QString T_Kaisetu[5];

    // written form
    QString K_Syutudai;
    QString K_Mondai;
    QString K_Kaitou[5];
    QString K_Kaisetu[5];

    // learner's fields (table Main); Null unless set
    QString T_Memo[5];
    QString K_Memo[5];
    QString T_Hantei[5];
    QString K_Hantei;
};

// Builds the K1_Kaitou text of a written question that offers a choice list:
// the model answer, "●", "/*", then each of the twenty choices followed by
// "/*" (missing choices are empty). Throws std::invalid_argument when more
// than twenty choices are given or a part contains "●" or "/*", since the
// readers of the field could no longer take it apart.
QString choiceListAnswer(const QString &modelAnswer, const QStringList &choices);

// Writes questions with two prepared statements. The caller groups a batch
// in one Connection::Transaction:
//
//     Connection::Transaction t(db);
//     QuestionWriter w(db);
//     for (const auto &q : batch) w.insert(q);
//     t.commit();
class QuestionWriter {
public:
    explicit QuestionWriter(Connection &c); // throws DbError
    ~QuestionWriter();
    QuestionWriter(const QuestionWriter &) = delete;
    QuestionWriter &operator=(const QuestionWriter &) = delete;

    // Inserts the Mondai row and its Main row. Throws DbError (for example
    // on a duplicate ID).
    void insert(const QuestionRecord &q);

private:
    std::unique_ptr<Statement> m_mondai;
    std::unique_ptr<Statement> m_main;
};

// Writes a whole batch in one transaction (all or nothing).
void insertQuestions(Connection &c, const std::vector<QuestionRecord> &questions);

// Label tables, rows appended in the order of the calls.
void insertSubject(Connection &c, int kamokuCode, const QString &kamokuMei);
void insertYear(Connection &c, const QString &label);
// keywords: up to seven; unused slots are stored as "*".
void insertTheme(Connection &c, int id, const QString &caption, const QStringList &keywords);

// Names of the fields, in the order of the Master view (content first, then
// the sixteen user fields).
const QStringList &mondaiFieldNames();
const QStringList &userFieldNames();
