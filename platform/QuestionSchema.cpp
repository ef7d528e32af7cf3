/*
 * Defines the layout of the question database once and derives everything else from it.
 * mondaiFields() gives the 37 content columns in stored order and userFieldNames() the 16 learner
 * columns. createQuestionSchema turns them into tables, the joining view Master and its update
 * trigger, and QuestionWriter turns them into prepared INSERT statements. QuestionWriter::insert
 * binds the fields of a QuestionRecord in exactly those orders, so a field added, removed or moved
 * in either list must be changed the same way in insert. The label tables Kamoku, Nendo and
 * Sentaku are written by their own small functions.
 */
#include "platform/QuestionSchema.h"

#include <stdexcept>

namespace {

enum class FieldType { Integer, Text };

// The type decides the column type: INTEGER or TEXT in the CREATE TABLE of Mondai.
struct FieldDef {
    QString name;
    FieldType type;
};

// Builds names such as numbered("T", 3, "_Mondai") = "T3_Mondai".
QString numbered(const char *prefix, int n, const char *suffix)
{
    return QString::fromLatin1(prefix) + QString::number(n) + QString::fromLatin1(suffix);
}

// Content fields of a question in stored order; ID comes first.
const std::vector<FieldDef> &mondaiFields()
{
    // Built once on the first call; the lambda lists 9 single fields, then the five-row groups,
    // for 37 in all.
    static const std::vector<FieldDef> fields = [] {
        std::vector<FieldDef> f;
        auto add = [&f](const QString &name, FieldType type) { f.push_back({name, type}); };
        add(QStringLiteral("ID"), FieldType::Integer);
        add(QStringLiteral("Kitaku_Flag"), FieldType::Integer);
        add(QStringLiteral("Main_Nendo"), FieldType::Integer);
        add(QStringLiteral("Nendo_Nendo"), FieldType::Text);
        add(QStringLiteral("Kamoku_Code"), FieldType::Integer);
        add(QStringLiteral("Kamoku_mei"), FieldType::Text);
        add(QStringLiteral("Mondai_No"), FieldType::Integer);
        add(QStringLiteral("Kitaku"), FieldType::Text);
        add(QStringLiteral("T_Syutudai"), FieldType::Text);
        for (int n = 1; n <= 5; ++n)
            add(numbered("T", n, "_Mondai"), FieldType::Text);
        for (int n = 1; n <= 5; ++n)
            add(numbered("T", n, "_Kaitou"), FieldType::Integer);
        add(QStringLiteral("Rev_Flag"), FieldType::Integer);
        for (int n = 1; n <= 5; ++n)
            add(numbered("T", n, "_Kaisetu"), FieldType::Text);
        add(QStringLiteral("K_Syutudai"), FieldType::Text);
        add(QStringLiteral("K_Mondai"), FieldType::Text);
        for (int n = 1; n <= 5; ++n)
            add(numbered("K", n, "_Kaitou"), FieldType::Text);
        for (int n = 1; n <= 5; ++n)
            add(numbered("K", n, "_Kaisetu"), FieldType::Text);
        return f;
    }();
    return fields;
}

// 16 names: T1..T5_Memo, K1..K5_Memo, T1..T5_Hantei, then K_Hantei. The second half of insert
// binds in exactly this order.
QStringList makeUserFieldNames()
{
    QStringList names;
    for (int n = 1; n <= 5; ++n)
        names << numbered("T", n, "_Memo");
    for (int n = 1; n <= 5; ++n)
        names << numbered("K", n, "_Memo");
    for (int n = 1; n <= 5; ++n)
        names << numbered("T", n, "_Hantei");
    names << QStringLiteral("K_Hantei");
    return names;
}

// A null text is stored as Null, an empty one as "".
void bindText(Statement &st, int index, const QString &value)
{
    st.bind(index, value.isNull() ? QVariant() : QVariant(value));
}

void bindInt(Statement &st, int index, qint64 value) { st.bind(index, value); }

void bindFlag(Statement &st, int index, bool value) { st.bind(index, value); }

// choiceListAnswer puts this separator after the model answer and this marker after each choice;
// neither may appear inside a part.
const QString kChoiceSeparator = QStringLiteral("●");
const QString kChoiceMarker = QStringLiteral("/*");
constexpr int kMaxChoices = 20;

} // namespace

const QStringList &mondaiFieldNames()
{
    // Taken from mondaiFields(), so the names and the stored types cannot disagree.
    static const QStringList names = [] {
        QStringList n;
        for (const FieldDef &f : mondaiFields())
            n << f.name;
        return n;
    }();
    return names;
}

const QStringList &userFieldNames()
{
    static const QStringList names = makeUserFieldNames();
    return names;
}

void createQuestionSchema(Connection &c)
{
    QStringList columns;
    for (const FieldDef &f : mondaiFields()) {
        // ID is the only content field marked as the primary key; the others get their column type
        // from FieldDef.
        if (f.name == QLatin1String("ID"))
            columns << QStringLiteral("ID INTEGER PRIMARY KEY");
        else
            columns << f.name + (f.type == FieldType::Integer ? QStringLiteral(" INTEGER") : QStringLiteral(" TEXT"));
    }
    // Main repeats ID as its key and stores all 16 learner fields as TEXT.
    QStringList mainColumns{QStringLiteral("ID INTEGER PRIMARY KEY")};
    for (const QString &name : userFieldNames())
        mainColumns << name + QStringLiteral(" TEXT");

    // Master lists every content field, then the learner's fields, under
    // their own names; a question without a Main row shows Null there.
    QStringList viewColumns;
    for (const QString &name : mondaiFieldNames())
        viewColumns << QStringLiteral("Mondai.%1 AS %1").arg(name);
    for (const QString &name : userFieldNames())
        viewColumns << QStringLiteral("Main.%1 AS %1").arg(name);

    // Only the learner's fields can be written through Master. A write to a
    // content field would otherwise vanish without a word, so it fails.
    QStringList contentChanged;
    // IS NOT treats Null as a value: Null to Null is no change, while Null to "" is one and makes
    // the trigger fail.
    for (const QString &name : mondaiFieldNames())
        contentChanged << QStringLiteral("NEW.%1 IS NOT OLD.%1").arg(name);
    // Every user field is copied from NEW. A column an UPDATE does not name carries its old value
    // in NEW, so that column is written back unchanged.
    QStringList assignments;
    for (const QString &name : userFieldNames())
        assignments << QStringLiteral("%1 = NEW.%1").arg(name);

    // If any exec throws, commit is skipped, so the schema is made either completely or not at all
    // within this transaction.
    Connection::Transaction t(c);
    c.exec(QStringLiteral("CREATE TABLE Mondai (%1)").arg(columns.join(QStringLiteral(", "))));
    c.exec(QStringLiteral("CREATE TABLE Main (%1)").arg(mainColumns.join(QStringLiteral(", "))));
    c.exec(QStringLiteral("CREATE VIEW Master AS SELECT %1 FROM Mondai LEFT JOIN Main ON Main.ID = Mondai.ID")
               .arg(viewColumns.join(QStringLiteral(", "))));
    // The order of the steps matters. The check aborts before anything is written. INSERT OR
    // IGNORE gives a question without a Main row an empty one, since otherwise the UPDATE would
    // match no row and the write would be lost. Only then are the fields set.
    c.exec(QStringLiteral("CREATE TRIGGER Master_Update INSTEAD OF UPDATE ON Master BEGIN "
                          "SELECT RAISE(ABORT, 'Master: only memo and history fields can be written') WHERE %1; "
                          "INSERT OR IGNORE INTO Main (ID) VALUES (OLD.ID); "
                          "UPDATE Main SET %2 WHERE ID = OLD.ID; "
                          "END")
               .arg(contentChanged.join(QStringLiteral(" OR ")), assignments.join(QStringLiteral(", "))));
    // Covers the four columns in this order, with the year descending.
    c.exec(
        QStringLiteral("CREATE INDEX Mondai_Order ON Mondai (Kitaku_Flag, Main_Nendo DESC, Kamoku_Code, Mondai_No)"));
    // Kamoku and Nendo have no key, so every insert appends a row, duplicates included.
    c.exec(QStringLiteral("CREATE TABLE Kamoku (kamoku_code INTEGER, kamoku_mei TEXT)"));
    c.exec(QStringLiteral("CREATE TABLE Nendo (Nendo TEXT)"));
    // ID, Sentaku and Key1..Key7 make nine columns, matching the nine placeholders of insertTheme.
    QStringList sentaku{QStringLiteral("ID INTEGER"), QStringLiteral("Sentaku TEXT")};
    for (int k = 1; k <= 7; ++k)
        sentaku << QStringLiteral("Key%1 TEXT").arg(k);
    c.exec(QStringLiteral("CREATE TABLE Sentaku (%1)").arg(sentaku.join(QStringLiteral(", "))));
    t.commit();
}

QString choiceListAnswer(const QString &modelAnswer, const QStringList &choices)
{
    // The count is checked before any text is built.
    if (choices.size() > kMaxChoices)
        throw std::invalid_argument("a choice list holds at most twenty choices");
    auto check = [](const QString &part) {
        if (part.contains(kChoiceSeparator) || part.contains(kChoiceMarker))
            throw std::invalid_argument("a model answer or choice must not contain \"●\" or \"/*\"");
    };
    check(modelAnswer);
    QString text = modelAnswer + kChoiceSeparator + kChoiceMarker;
    for (int j = 0; j < kMaxChoices; ++j) {
        // Slots past the given choices are null texts; they pass the check and add only their
        // marker.
        const QString choice = j < choices.size() ? choices.at(j) : QString();
        check(choice);
        text += choice + kChoiceMarker;
    }
    return text;
}

QuestionWriter::QuestionWriter(Connection &c)
{
    // One "?" per content name, 37 in all, in the order insert binds them.
    const QStringList content = mondaiFieldNames();
    QStringList marks;
    for (int i = 0; i < content.size(); ++i)
        marks << QStringLiteral("?");
    m_mondai =
        std::make_unique<Statement>(c, QStringLiteral("INSERT INTO Mondai (%1) VALUES (%2)")
                                           .arg(content.join(QStringLiteral(", ")), marks.join(QStringLiteral(", "))));

    // ID followed by the 16 user fields gives 17 placeholders.
    QStringList user{QStringLiteral("ID")};
    user += userFieldNames();
    marks.clear();
    for (int i = 0; i < user.size(); ++i)
        marks << QStringLiteral("?");
    m_main =
        std::make_unique<Statement>(c, QStringLiteral("INSERT INTO Main (%1) VALUES (%2)")
                                           .arg(user.join(QStringLiteral(", ")), marks.join(QStringLiteral(", "))));
}

QuestionWriter::~QuestionWriter() = default;

void QuestionWriter::insert(const QuestionRecord &q)
{
    // Parameters follow mondaiFields() exactly.
    int i = 1;
    // Parameter indices start at 1; after the last content field, i stands at 38.
    bindInt(*m_mondai, i++, q.ID);
    bindInt(*m_mondai, i++, q.Kitaku_Flag);
    bindInt(*m_mondai, i++, q.Main_Nendo);
    bindText(*m_mondai, i++, q.Nendo_Nendo);
    bindInt(*m_mondai, i++, q.Kamoku_Code);
    bindText(*m_mondai, i++, q.Kamoku_mei);
    bindInt(*m_mondai, i++, q.Mondai_No);
    bindText(*m_mondai, i++, q.Kitaku);
    bindText(*m_mondai, i++, q.T_Syutudai);
    for (const QString &s : q.T_Mondai)
        bindText(*m_mondai, i++, s);
    for (bool key : q.T_Kaitou)
        bindFlag(*m_mondai, i++, key);
    bindFlag(*m_mondai, i++, q.Rev_Flag);
    for (const QString &s : q.T_Kaisetu)
        bindText(*m_mondai, i++, s);
    bindText(*m_mondai, i++, q.K_Syutudai);
    bindText(*m_mondai, i++, q.K_Mondai);
    for (const QString &s : q.K_Kaitou)
        bindText(*m_mondai, i++, s);
    for (const QString &s : q.K_Kaisetu)
        bindText(*m_mondai, i++, s);
    // The Mondai row is written before its Main row; when the Main insert throws, the Mondai row
    // remains unless the caller's transaction goes uncommitted.
    m_mondai->run();

    // Parameters follow "ID" + userFieldNames().
    int j = 1;
    bindInt(*m_main, j++, q.ID);
    for (const QString &s : q.T_Memo)
        bindText(*m_main, j++, s);
    for (const QString &s : q.K_Memo)
        bindText(*m_main, j++, s);
    for (const QString &s : q.T_Hantei)
        bindText(*m_main, j++, s);
    bindText(*m_main, j++, q.K_Hantei);
    m_main->run();
}

void insertQuestions(Connection &c, const std::vector<QuestionRecord> &questions)
{
    Connection::Transaction t(c);
    // The writer is made inside the open transaction and destroyed before it, and commit runs only
    // after the last insert succeeded.
    QuestionWriter writer(c);
    for (const QuestionRecord &q : questions)
        writer.insert(q);
    t.commit();
}

void insertSubject(Connection &c, int kamokuCode, const QString &kamokuMei)
{
    // The code is bound as an integer and the name as text, in the order the columns are listed.
    c.execBound(QStringLiteral("INSERT INTO Kamoku (kamoku_code, kamoku_mei) VALUES (?, ?)"), {kamokuCode, kamokuMei});
}

void insertYear(Connection &c, const QString &label)
{
    c.execBound(QStringLiteral("INSERT INTO Nendo (Nendo) VALUES (?)"), {label});
}

void insertTheme(Connection &c, int id, const QString &caption, const QStringList &keywords)
{
    // Checked before anything is bound; seven is the number of Key columns in Sentaku.
    if (keywords.size() > 7)
        throw std::invalid_argument("a theme holds at most seven keywords");
    QVariantList params{id, caption};
    // Example: two keywords fill Key1 and Key2, and Key3..Key7 get "*".
    for (int k = 0; k < 7; ++k)
        params << (k < keywords.size() ? keywords.at(k) : QStringLiteral("*"));
    c.execBound(QStringLiteral("INSERT INTO Sentaku (ID, Sentaku, Key1, Key2, Key3, Key4, Key5, Key6, Key7) "
                               "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                params);
}
