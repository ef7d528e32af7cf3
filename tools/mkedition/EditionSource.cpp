/*
 * Reads an edition's source folder into one EditionSource. readIni loads the ini through the
 * program's own reader, parseSourceText splits each *.txt into blocks of key/value entries, and
 * readEditionSource walks the pooled blocks in two passes. The first pass takes the single [years]
 * block, because each question turns its year into a row label; the second handles [subject],
 * [theme] and [question] blocks, with a subject applying only to the rest of its own file. Entries
 * checks each block's keys against the set its kind allows, and every failed check throws
 * SourceError carrying a "file:line" prefix.
 */
#include "tools/mkedition/EditionSource.h"

#include "platform/EditionIni.h"
#include "platform/Text.h"
#include "series/Hantei.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <QSet>

#include <algorithm>
#include <map>
#include <set>
#include <tuple>

namespace {

constexpr int kFirstYear = 1993; // Nendo row k stands for exam year 1993 + k
constexpr int kMaxYearRows = 23; // the menu has 23 year buttons
constexpr int kMaxSubjects = 16;
constexpr int kMaxThemes = 16;
// Each theme ends up with exactly this many keywords, padded with "*" when fewer are given.
constexpr int kKeywordSlots = 7;

// Only space and tab count as blanks in the source format, so other whitespace such as U+3000
// stays part of a value.
bool isAsciiBlank(QChar c) { return c == QLatin1Char(' ') || c == QLatin1Char('\t'); }

QString stripAsciiLeft(const QString &s)
{
    int i = 0;
    while (i < s.size() && isAsciiBlank(s.at(i)))
        ++i;
    return s.mid(i);
}

QString stripAsciiRight(QString s)
{
    while (!s.isEmpty() && isAsciiBlank(s.back()))
        s.chop(1);
    return s;
}

// Every validation failure goes through here, so each message reads "file:line: what".
[[noreturn]] void fail(const QString &where, const QString &what)
{
    throw SourceError(where + QStringLiteral(": ") + what);
}

// Surrounding whitespace is trimmed first, so " 12 " gives 12, while "12a" or an empty text throws
// with the field's name and the raw text.
int toInt(const QString &text, const QString &where, const QString &what)
{
    bool ok = false;
    const int v = text.trimmed().toInt(&ok);
    if (!ok)
        fail(where, QStringLiteral("%1 is not a whole number: \"%2\"").arg(what, text));
    return v;
}

// Entries of one block by key, with the keys a block of its kind may hold.
class Entries {
public:
    // Any key outside allowed, or any key repeated within the block, is rejected with the line of
    // its first occurrence; m_block is held by reference, so the SourceBlock must outlive this
    // object.
    Entries(const SourceBlock &b, const QSet<QString> &allowed) : m_block(b)
    {
        for (size_t i = 0; i < b.entries.size(); ++i) {
            const QString &key = b.entries[i].first;
            if (!allowed.contains(key))
                fail(b.where(key), QStringLiteral("unknown key \"%1\" in [%2]").arg(key, b.kind));
            if (m_values.contains(key))
                fail(b.where(key), QStringLiteral("key \"%1\" given twice").arg(key));
            m_values.insert(key, b.entries[i].second);
        }
    }
    bool has(const QString &key) const { return m_values.contains(key); }
    // Null QString when absent.
    QString get(const QString &key) const { return m_values.value(key); }
    // A key given with an empty value fails the same way as an absent key, because both give an
    // empty QString here; the error points at the block header.
    QString required(const QString &key) const
    {
        const QString v = m_values.value(key);
        if (v.isEmpty())
            fail(m_block.where(), QStringLiteral("[%1 %2] needs \"%3\"").arg(m_block.kind, m_block.argument, key));
        return v;
    }
    QString where(const QString &key) const { return m_block.where(key); }

private:
    const SourceBlock &m_block;
    QHash<QString, QString> m_values;
};

// For example, prefix "memo" gives memo1 to memo5, matching the loops over rows 1 to 5 below.
QSet<QString> numberedKeys(const QString &prefix)
{
    QSet<QString> keys;
    for (int n = 1; n <= 5; ++n)
        keys.insert(prefix + QString::number(n));
    return keys;
}

// Every character must pass hantei::isMark, so an empty history passes; the value is returned
// unchanged so callers can assign it in one step.
QString checkHistory(const QString &value, const QString &where)
{
    for (const QChar c : value) {
        if (!hantei::isMark(c))
            fail(where, QStringLiteral("a history holds only the marks %1 %2 %3: \"%4\"")
                            .arg(hantei::kUnderstood)
                            .arg(hantei::kReview)
                            .arg(hantei::kNotYet)
                            .arg(value));
    }
    return value;
}

// An absent key (a null QString) counts as no; only the exact spellings "yes" and "no" are
// accepted, so "Yes" throws.
bool yesNo(const QString &value, const QString &where)
{
    if (value.isNull() || value == QLatin1String("no"))
        return false;
    if (value == QLatin1String("yes"))
        return true;
    fail(where, QStringLiteral("expected yes or no: \"%1\"").arg(value));
}

// The multiple-choice or written form of a question block.
void readQuestion(const SourceBlock &b, const Subject &subject, const EditionSource &edition, QuestionRecord &q)
{
    QSet<QString> allowed{QStringLiteral("form"), QStringLiteral("year"), QStringLiteral("number"),
                          QStringLiteral("kind")};
    const QString formWhere = b.where(QStringLiteral("form"));
    QString form;
    // The form is read straight from the entries, before Entries exists, because the set of
    // allowed keys depends on it; a block without a form leaves it null and fails the check below.
    for (const auto &[key, value] : b.entries) {
        if (key == QLatin1String("form"))
            form = value;
    }
    const bool written = form == QLatin1String("written");
    if (!written && form != QLatin1String("choice"))
        fail(formWhere, QStringLiteral("form must be choice or written, not \"%1\"").arg(form));
    if (written) {
        allowed +=
            {QStringLiteral("heading"), QStringLiteral("text"), QStringLiteral("choices"), QStringLiteral("history")};
        allowed += numberedKeys(QStringLiteral("a"));
    } else {
        allowed += {QStringLiteral("stem"), QStringLiteral("answer"), QStringLiteral("reverse")};
        allowed += numberedKeys(QStringLiteral("s"));
        allowed += numberedKeys(QStringLiteral("history"));
    }
    allowed += numberedKeys(QStringLiteral("e"));
    allowed += numberedKeys(QStringLiteral("memo"));
    const Entries e(b, allowed);

    // The ID comes from the header argument, e.g. "[question 17]" gives 17.
    q.ID = toInt(b.argument, b.where(), QStringLiteral("question ID"));
    if (q.ID <= 0)
        fail(b.where(), QStringLiteral("a question ID is a positive number"));
    q.Kitaku_Flag = written ? 1 : 0;
    q.Main_Nendo = toInt(e.required(QStringLiteral("year")), e.where(QStringLiteral("year")), QStringLiteral("year"));
    // For example, year 2000 gives row 7, labelled edition.years[7]; row 0 is the "all" row, so
    // the earliest year a question can use is 1994.
    const int row = q.Main_Nendo - kFirstYear;
    if (row < 1 || row >= edition.years.size())
        fail(e.where(QStringLiteral("year")), QStringLiteral("year %1 has no row in [years]").arg(q.Main_Nendo));
    q.Nendo_Nendo = edition.years.at(row);
    q.Kamoku_Code = subject.code;
    q.Kamoku_mei = subject.title;
    q.Mondai_No = toInt(e.required(QStringLiteral("number")), e.where(QStringLiteral("number")),
                        QStringLiteral("question number"));
    // The written window's label reads 記述 even for selection questions.
    q.Kitaku = e.has(QStringLiteral("kind")) ? e.get(QStringLiteral("kind"))
                                             : (written ? QStringLiteral("記述") : QStringLiteral("択一"));

    const int count = edition.choiceCount;
    // Explanation and memo rows past ChoiceCount are rejected; rows within it that are absent are
    // stored as null strings, into the K_ arrays for written questions and the T_ arrays
    // otherwise.
    for (int n = 1; n <= 5; ++n) {
        const QString ek = QStringLiteral("e%1").arg(n);
        const QString mk = QStringLiteral("memo%1").arg(n);
        if (n > count && (e.has(ek) || e.has(mk)))
            fail(e.where(e.has(ek) ? ek : mk), QStringLiteral("row %1 is beyond ChoiceCount %2").arg(n).arg(count));
        (written ? q.K_Kaisetu : q.T_Kaisetu)[n - 1] = e.get(ek);
        (written ? q.K_Memo : q.T_Memo)[n - 1] = e.get(mk);
    }

    if (written) {
        q.K_Syutudai = e.required(QStringLiteral("heading"));
        q.K_Mondai = e.required(QStringLiteral("text"));
        // Called only for its check that a1 is present; the value itself is stored by the loop
        // below.
        e.required(QStringLiteral("a1"));
        for (int n = 1; n <= 5; ++n) {
            const QString ak = QStringLiteral("a%1").arg(n);
            if (n > count && e.has(ak))
                fail(e.where(ak), QStringLiteral("row %1 is beyond ChoiceCount %2").arg(n).arg(count));
            // For example, a1 and a3 without a2 fails at the a3 line.
            if (n > 1 && e.has(ak) && !e.has(QStringLiteral("a%1").arg(n - 1)))
                fail(e.where(ak), QStringLiteral("answer rows are used from a1 on without gaps"));
            q.K_Kaitou[n - 1] = e.get(ak);
        }
        if (e.has(QStringLiteral("choices"))) {
            // "choices: term / term / ..." becomes the choice list carried by K1_Kaitou.
            QStringList choices = e.get(QStringLiteral("choices")).split(QLatin1Char('/'));
            for (QString &c : choices)
                c = c.trimmed();
            try {
                // The result replaces the first model answer; an invalid_argument from
                // choiceListAnswer is rethrown as SourceError at the choices line.
                q.K_Kaitou[0] = choiceListAnswer(q.K_Kaitou[0], choices);
            } catch (const std::invalid_argument &ex) {
                fail(e.where(QStringLiteral("choices")), QString::fromUtf8(ex.what()));
            }
            // The raw a1 entry is compared with the trimmed choices, so it must match one of them
            // exactly.
            if (!choices.contains(e.get(QStringLiteral("a1"))))
                fail(e.where(QStringLiteral("choices")),
                     QStringLiteral("the model answer a1 is not among the choices"));
        }
        if (e.has(QStringLiteral("history")))
            q.K_Hantei = checkHistory(e.get(QStringLiteral("history")), e.where(QStringLiteral("history")));
        return;
    }

    q.T_Syutudai = e.required(QStringLiteral("stem"));
    q.Rev_Flag = yesNo(e.get(QStringLiteral("reverse")), e.where(QStringLiteral("reverse")));
    for (int n = 1; n <= 5; ++n) {
        const QString sk = QStringLiteral("s%1").arg(n);
        const QString hk = QStringLiteral("history%1").arg(n);
        // Statements up to ChoiceCount are required, and beyond it neither a statement nor its
        // history may appear; a history within range stays optional.
        if (n <= count)
            q.T_Mondai[n - 1] = e.required(sk);
        else if (e.has(sk) || e.has(hk))
            fail(e.where(e.has(sk) ? sk : hk),
                 QStringLiteral("statement %1 is beyond ChoiceCount %2").arg(n).arg(count));
        if (e.has(hk))
            q.T_Hantei[n - 1] = checkHistory(e.get(hk), e.where(hk));
    }
    const int answer =
        toInt(e.required(QStringLiteral("answer")), e.where(QStringLiteral("answer")), QStringLiteral("answer"));
    // With ChoiceCount 4, answer 3 sets T_Kaitou[2]; only that one flag is set here.
    if (answer < 1 || answer > count)
        fail(e.where(QStringLiteral("answer")), QStringLiteral("answer must be 1 to %1").arg(count));
    q.T_Kaitou[answer - 1] = true;
}

// The ini is read with the program's own reader, so an edition that builds is
// an edition the program can start.
void readIni(const QString &folder, EditionSource &edition)
{
    // The ini is named after the folder's last component, so folder data/abc reads
    // data/abc/abc.ini.
    const QString code = QFileInfo(folder).fileName();
    const QString iniFile = QDir(folder).filePath(code + QStringLiteral(".ini"));
    EditionIni ini;
    QString error;
    if (!readEditionIni(iniFile, &ini, &error))
        throw SourceError(error);
    // The value is converted to int and compared against the original, so a value the int cannot
    // reproduce is rejected.
    edition.choiceCount = int(ini.ChoiceCount);
    if (ini.ChoiceCount != edition.choiceCount)
        throw SourceError(iniFile + QStringLiteral(": ChoiceCount must be a whole number"));
    edition.dbFileName = ini.DbFileName;
    // The name needs the leading backslash and at least one character after it; run() strips that
    // backslash to get the expected output file name.
    if (!edition.dbFileName.startsWith(QLatin1Char('\\')) || edition.dbFileName.size() < 2)
        throw SourceError(iniFile + QStringLiteral(": the database file name must begin with \"\\\""));
}

} // namespace

QString SourceBlock::where() const { return QStringLiteral("%1:%2").arg(file).arg(line); }

// Uses the line of the first entry with that key, falling back to the block's header line when the
// key is absent, as it is for a missing required key.
QString SourceBlock::where(const QString &key) const
{
    for (size_t i = 0; i < entries.size(); ++i) {
        if (entries[i].first == key)
            return QStringLiteral("%1:%2").arg(file).arg(entryLines[i]);
    }
    return where();
}

std::vector<SourceBlock> parseSourceText(const QString &text, const QString &fileName)
{
    std::vector<SourceBlock> blocks;
    // Splitting on '\n' and chopping a trailing '\r' below accepts both LF and CRLF sources.
    const QStringList lines = text.split(QLatin1Char('\n'));
    // For example, "[question 17]" gives kind "question" and argument "17", while "[years]" gives
    // an empty argument; a kind holds only ASCII letters.
    static const QRegularExpression header(QStringLiteral("^\\[([A-Za-z]+)(?:[ \\t]+([^\\]]*?))?[ \\t]*\\]$"));
    // A key starts with a letter or digit and may contain hyphens, e.g. "s1: text" gives key s1
    // and value " text" before stripping.
    static const QRegularExpression keyLine(QStringLiteral("^([A-Za-z0-9][A-Za-z0-9-]*)[ \\t]*:(.*)$"));
    for (int i = 0; i < lines.size(); ++i) {
        QString line = lines.at(i);
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        const QString where = QStringLiteral("%1:%2").arg(fileName).arg(i + 1);
        // Blank lines are skipped even inside a multi-line value; only a '#' in the first column
        // marks a comment, so an indented '#' line is continuation text.
        if (stripAsciiLeft(line).isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        // The stripped line is appended after a newline to the last entry of the last block; a
        // block header with no entries yet above it is an error.
        if (isAsciiBlank(line.at(0))) {
            // Continuation: one more line of the value above.
            if (blocks.empty() || blocks.back().entries.empty())
                fail(where, QStringLiteral("indented line without a key above it"));
            QString &value = blocks.back().entries.back().second;
            value += QLatin1Char('\n') + stripAsciiRight(stripAsciiLeft(line));
            continue;
        }
        const auto h = header.match(line);
        if (h.hasMatch()) {
            SourceBlock b;
            b.file = fileName;
            b.line = i + 1;
            b.kind = h.captured(1);
            b.argument = h.captured(2).trimmed();
            blocks.push_back(std::move(b));
            continue;
        }
        const auto k = keyLine.match(line);
        if (!k.hasMatch())
            fail(where, QStringLiteral("expected \"[block]\", \"key: value\" or an indented continuation"));
        if (blocks.empty())
            fail(where, QStringLiteral("a key outside any [block]"));
        // entryLines is pushed in step with entries, so both vectors always share their indices
        // for where(key).
        blocks.back().entries.emplace_back(k.captured(1), stripAsciiRight(stripAsciiLeft(k.captured(2))));
        blocks.back().entryLines.push_back(i + 1);
    }
    return blocks;
}

EditionSource readEditionSource(const QString &folder)
{
    EditionSource edition;
    readIni(folder, edition);

    // Every block of every file, in file-name order.
    std::vector<SourceBlock> blocks;
    const QDir dir(folder);
    // QDir::Name sorting fixes block order, and with it the order of themes and questions in the
    // result.
    const QStringList files = dir.entryList({QStringLiteral("*.txt")}, QDir::Files, QDir::Name);
    if (files.isEmpty())
        throw SourceError(folder + QStringLiteral(": no *.txt sources"));
    for (const QString &name : files) {
        QString text;
        if (!readTextFile(dir.filePath(name), &text))
            throw SourceError(dir.filePath(name) + QStringLiteral(": cannot be read"));
        auto fileBlocks = parseSourceText(text, name);
        for (auto &b : fileBlocks)
            blocks.push_back(std::move(b));
    }

    // Years first: questions take their labels from them.
    bool haveYears = false;
    // First pass: a second [years] block is an error, and its position among the files does not
    // matter.
    for (const SourceBlock &b : blocks) {
        if (b.kind != QLatin1String("years"))
            continue;
        if (haveYears)
            fail(b.where(), QStringLiteral("[years] given twice"));
        haveYears = true;
        for (size_t i = 0; i < b.entries.size(); ++i) {
            const QString &key = b.entries[i].first;
            const QString where = QStringLiteral("%1:%2").arg(b.file).arg(b.entryLines[i]);
            const int row = int(i);
            // Row 0 must be keyed "all" and row k the year 1993 + k, e.g. the third entry (row 2)
            // must be "1995".
            const bool ok = row == 0 ? key == QLatin1String("all") : key == QString::number(kFirstYear + row);
            if (!ok)
                fail(where, row == 0 ? QStringLiteral("the first row is \"all\"")
                                     : QStringLiteral("row %1 is the year %2").arg(row).arg(kFirstYear + row));
            if (b.entries[i].second.isEmpty())
                fail(where, QStringLiteral("empty year label"));
            edition.years << b.entries[i].second;
        }
        // Checked after the whole block has been read, so the error points at the block header
        // rather than at the row past the limit.
        if (edition.years.size() > kMaxYearRows)
            fail(b.where(), QStringLiteral("at most %1 year rows").arg(kMaxYearRows));
    }
    if (!haveYears)
        throw SourceError(folder + QStringLiteral(": no [years] block"));

    const Subject *current = nullptr;
    QString currentFile;
    std::map<int, Subject> subjects;
    std::set<qint64> ids;
    std::set<std::tuple<int, int, int, int>> numbers; // form, year, subject, number
    // Second pass: current is reset whenever the file changes, so a question needs a [subject]
    // earlier in its own file.
    for (const SourceBlock &b : blocks) {
        if (b.file != currentFile) {
            current = nullptr;
            currentFile = b.file;
        }
        if (b.kind == QLatin1String("years"))
            continue;
        if (b.kind == QLatin1String("subject")) {
            const Entries e(b, {QStringLiteral("name"), QStringLiteral("title")});
            Subject s;
            s.code = toInt(b.argument, b.where(), QStringLiteral("subject code"));
            s.name = e.required(QStringLiteral("name"));
            s.title = e.has(QStringLiteral("title")) ? e.get(QStringLiteral("title")) : s.name;
            // The subject buttons select by "Kamoku_mei like '*name*'".
            if (!s.title.contains(s.name))
                fail(e.where(QStringLiteral("title")), QStringLiteral("the title must contain the name"));
            if (subjects.count(s.code))
                fail(b.where(), QStringLiteral("subject %1 given twice").arg(s.code));
            // The pointer into the std::map stays valid, because later emplaces do not move
            // existing nodes.
            current = &subjects.emplace(s.code, s).first->second;
        } else if (b.kind == QLatin1String("theme")) {
            const Entries e(b, {QStringLiteral("caption"), QStringLiteral("keywords")});
            Theme t;
            t.id = toInt(b.argument, b.where(), QStringLiteral("theme number"));
            t.caption = e.required(QStringLiteral("caption"));
            // Keywords may be separated by spaces, tabs or the ideographic space U+3000.
            static const QRegularExpression blanks(QStringLiteral("[ \\t\\x{3000}]+"));
            t.keywords = e.get(QStringLiteral("keywords")).split(blanks, Qt::SkipEmptyParts);
            if (t.keywords.size() > kKeywordSlots)
                fail(e.where(QStringLiteral("keywords")), QStringLiteral("at most seven keywords"));
            while (t.keywords.size() < kKeywordSlots)
                t.keywords << QStringLiteral("*");
            edition.themes.push_back(t);
        } else if (b.kind == QLatin1String("question")) {
            if (!current)
                fail(b.where(), QStringLiteral("a question before the [subject] of its file"));
            QuestionRecord q;
            readQuestion(b, *current, edition, q);
            // IDs must be unique across every file of the folder, not only within one subject.
            if (!ids.insert(q.ID).second)
                fail(b.where(), QStringLiteral("question ID %1 used twice").arg(q.ID));
            // The same number may repeat across forms, years or subjects, but not for all four
            // values at once.
            if (!numbers.insert({q.Kitaku_Flag, q.Main_Nendo, q.Kamoku_Code, q.Mondai_No}).second)
                fail(b.where(),
                     QStringLiteral("question number %1 used twice for this year, subject and form").arg(q.Mondai_No));
            edition.questions.push_back(std::move(q));
        } else {
            fail(b.where(), QStringLiteral("unknown block [%1]").arg(b.kind));
        }
    }
    // The limits on subjects and themes are checked only after every block has been read, so these
    // errors name the folder rather than a line.
    if (subjects.size() > size_t(kMaxSubjects))
        throw SourceError(folder + QStringLiteral(": at most %1 subjects").arg(kMaxSubjects));
    if (edition.themes.size() > size_t(kMaxThemes))
        throw SourceError(folder + QStringLiteral(": at most %1 themes").arg(kMaxThemes));
    // Iterating the std::map yields subjects in ascending code order, whatever order the files
    // gave them.
    for (const auto &[code, s] : subjects)
        edition.subjects.push_back(s);
    // A folder with subjects and themes but no [question] block is still rejected.
    if (edition.questions.empty())
        throw SourceError(folder + QStringLiteral(": no questions"));
    return edition;
}
