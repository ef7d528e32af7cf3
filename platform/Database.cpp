/*
 * Wraps SQLCipher in three layers. Connection opens and keys a file and runs plain or bound SQL;
 * Statement prepares one statement and converts values between QVariant and SQLite; Recordset
 * reads a whole result into memory under one savepoint. Recordset keeps rows in stored order
 * (m_rows), a sort over them (m_order) and the filtered part of that sort (m_view). m_pos indexes
 * m_view, -1 before the first row and m_view.size() after the last, and moves go through setPos,
 * which emits currentChanged. Failures of every layer surface as DbError carrying the message.
 */
#include "platform/Database.h"
#include "platform/Filter.h"
#include "platform/SettingKeys.h"

#include <QFileInfo>
#include <QRegularExpression>
#include <algorithm>
#include <sqlcipher/sqlite3.h>

#ifndef TESSERIN_DB_PASSWORD_DEFAULT
#define TESSERIN_DB_PASSWORD_DEFAULT ""
#endif

DbError::DbError(const QString &message) : std::runtime_error(message.toStdString()), m_message(message) {}

QString databasePassword()
{
    // A stored setting wins; only an empty or absent one falls back to the build-time value.
    const QString stored = readSetting(Key::DbPassword);
    return stored.isEmpty() ? QStringLiteral(TESSERIN_DB_PASSWORD_DEFAULT) : stored;
}

namespace {

// The handle can be null when the open could not even allocate one; then there is no message to
// give.
QString sqliteMessage(sqlite3 *db) { return db ? QString::fromUtf8(sqlite3_errmsg(db)) : QString(); }

// Integers come back as qlonglong, which Update and compareValues rely on, and SQL NULL as an
// invalid QVariant; text is read with its byte length, so it is not cut at an embedded zero byte.
QVariant columnValue(sqlite3_stmt *st, int i)
{
    switch (sqlite3_column_type(st, i)) {
    case SQLITE_INTEGER:
        return QVariant(qlonglong(sqlite3_column_int64(st, i)));
    case SQLITE_FLOAT:
        return QVariant(sqlite3_column_double(st, i));
    case SQLITE_TEXT:
        return QVariant(
            QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st, i)), sqlite3_column_bytes(st, i)));
    case SQLITE_BLOB:
        return QVariant(QByteArray(static_cast<const char *>(sqlite3_column_blob(st, i)), sqlite3_column_bytes(st, i)));
    default:
        return QVariant();
    }
}

// Inner quotes are doubled, e.g. a"b becomes "a""b", so any name stays one identifier.
QString quoteIdent(const QString &name)
{
    QString q = name;
    q.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + q + QLatin1Char('"');
}

// Only names that match this take the bare-table path in Recordset::open; anything else is run as
// SQL.
bool isPlainIdentifier(const QString &s)
{
    static const QRegularExpression re(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    return re.match(s).hasMatch();
}

// Field lookups go through this folding, so id, Id and ID find the same column.
QString fold(const QString &name) { return name.toCaseFolded(); }

} // namespace

// ---------------------------------------------------------------- Connection

std::shared_ptr<Connection> Connection::openWith(const QString &file, const QString &password, int flags)
{
    sqlite3 *db = nullptr;
    const QByteArray path = QFile::encodeName(file);
    // On failure SQLite may still hand back a handle that holds the error message, so the message
    // is read before the handle is closed.
    if (sqlite3_open_v2(path.constData(), &db, flags, nullptr) != SQLITE_OK) {
        const QString why = sqliteMessage(db);
        sqlite3_close(db);
        throw DbError(QStringLiteral("データベースを開けません: %1\n%2").arg(file, why));
    }
    // A lock held elsewhere is waited for up to 5000 ms before a call fails as busy.
    sqlite3_busy_timeout(db, 5000);
    QString pw = password;
    // The key goes inside a string literal, so quotes are doubled, e.g. it's becomes it''s.
    pw.replace(QLatin1Char('\''), QStringLiteral("''"));
    const QByteArray keySql = QStringLiteral("PRAGMA key = '%1';").arg(pw).toUtf8();
    int rc = sqlite3_exec(db, keySql.constData(), nullptr, nullptr, nullptr);
    // 4 KiB pages: a question row (stem, five statements, explanations and
    // histories) then fits on one page instead of a chain of overflow pages,
    // which makes reading a whole question set several times faster. Every
    // database of the series is written and read with this page size.
    if (rc == SQLITE_OK)
        rc = sqlite3_exec(db, "PRAGMA cipher_page_size = 4096;", nullptr, nullptr, nullptr);
    // The key is only checked when the first page is read.
    if (rc == SQLITE_OK)
        rc = sqlite3_exec(db, "SELECT count(*) FROM sqlite_master;", nullptr, nullptr, nullptr);
    // A failure of the key, of the page size or of the test read closes the handle before
    // throwing, so no half-opened connection is returned.
    if (rc != SQLITE_OK) {
        // Only a read-only connection meets a hot journal it may not replay.
        const bool unfinishedWrite = sqlite3_extended_errcode(db) == SQLITE_READONLY_ROLLBACK;
        sqlite3_close(db);
        if (unfinishedWrite)
            throw DbError(QStringLiteral("データベースへの書き込みが途中で止まったままです: %1-journal が残っています")
                              .arg(file));
        throw DbError(
            QStringLiteral("データベースを開けません。パスワードが違うか、ファイルが壊れています: %1").arg(file));
    }
    // The question sets walk the content in year order, not in stored order:
    // a page cache that holds a whole edition keeps each page from being
    // deciphered more than once while the snapshot is read.
    sqlite3_exec(db, "PRAGMA cache_size = -32768;", nullptr, nullptr, nullptr);
    // The constructor is private, which std::make_shared cannot reach, so the raw new is wrapped
    // at once.
    std::shared_ptr<Connection> c(new Connection);
    c->m_db = db;
    c->m_file = file;
    return c;
}

std::shared_ptr<Connection> Connection::open(const QString &nativeFile, const QString &password)
{
    // Checking first gives a missing file its own message instead of the generic open failure.
    if (!QFileInfo(nativeFile).isFile())
        throw DbError(QStringLiteral("データベースが見つかりません: %1").arg(nativeFile));
    return openWith(nativeFile, password, SQLITE_OPEN_READWRITE);
}

std::shared_ptr<Connection> Connection::openReadOnly(const QString &nativeFile, const QString &password)
{
    if (!QFileInfo(nativeFile).isFile())
        throw DbError(QStringLiteral("データベースが見つかりません: %1").arg(nativeFile));
    return openWith(nativeFile, password, SQLITE_OPEN_READONLY);
}

std::shared_ptr<Connection> Connection::create(const QString &nativeFile, const QString &password)
{
    return openWith(nativeFile, password, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
}

Connection::~Connection() { close(); }

void Connection::close()
{
    if (m_db) {
        // sqlite3_close_v2 delays the real close until every Statement still prepared on the
        // handle is finalized; clearing m_db makes exec and Statement refuse further use.
        sqlite3_close_v2(m_db);
        m_db = nullptr;
    }
}

void Connection::exec(const QString &sql)
{
    if (!m_db)
        throw DbError(QStringLiteral("データベースは閉じられています"));
    char *err = nullptr;
    // sqlite3_exec runs every statement in the text in turn, so several statements separated by
    // semicolons are allowed here.
    const int rc = sqlite3_exec(m_db, sql.toUtf8().constData(), nullptr, nullptr, &err);
    if (rc != SQLITE_OK) {
        // The message sqlite3_exec wrote is preferred; it is freed either way, and freeing a null
        // pointer does nothing.
        const QString why = err ? QString::fromUtf8(err) : sqliteMessage(m_db);
        sqlite3_free(err);
        throw DbError(QStringLiteral("データベースに書き込めません: %1").arg(why));
    }
}

void Connection::execBound(const QString &sql, const QVariantList &params)
{
    if (!m_db)
        throw DbError(QStringLiteral("データベースは閉じられています"));
    // The statement is finalized when it leaves scope, also when bind or step throws; a result
    // row, if any, is ignored.
    Statement st(*this, sql);
    st.bindAll(params);
    st.step();
}

// Taking the write lock at BEGIN makes a second writer wait here, within the busy timeout, instead
// of failing at its first write.
Connection::Transaction::Transaction(Connection &c) : m_c(c) { m_c.exec(QStringLiteral("BEGIN IMMEDIATE")); }

Connection::Transaction::~Transaction()
{
    // A destructor must not throw, so the result of the rollback is not checked; a closed
    // connection has nothing to roll back.
    if (!m_done && m_c.isOpen())
        sqlite3_exec(m_c.handle(), "ROLLBACK", nullptr, nullptr, nullptr);
}

void Connection::Transaction::commit()
{
    // m_done is set only after COMMIT succeeded, so a failed commit still rolls back when the
    // Transaction is destroyed.
    m_c.exec(QStringLiteral("COMMIT"));
    m_done = true;
}

// ----------------------------------------------------------------- Statement

Statement::Statement(Connection &c, const QString &sql) : m_c(c)
{
    if (!c.isOpen())
        throw DbError(QStringLiteral("データベースは閉じられています"));
    const QByteArray utf8 = sql.toUtf8();
    // The byte length bounds the UTF-8 buffer; with no tail pointer only the first statement of
    // sql is prepared and the rest is ignored.
    if (sqlite3_prepare_v2(c.handle(), utf8.constData(), utf8.size(), &m_st, nullptr) != SQLITE_OK) {
        const QString why = sqliteMessage(c.handle());
        // A failed prepare may leave m_st null; finalizing null does nothing, and clearing it
        // keeps the destructor harmless.
        sqlite3_finalize(m_st);
        m_st = nullptr;
        throw DbError(QStringLiteral("SQL を実行できません: %1\n%2").arg(sql, why));
    }
}

Statement::~Statement() { sqlite3_finalize(m_st); }

void Statement::bind(int position, const QVariant &v)
{
    int rc;
    // An invalid QVariant and a typed null one both bind SQL NULL.
    if (!v.isValid() || v.isNull()) {
        rc = sqlite3_bind_null(m_st, position);
    } else {
        switch (v.typeId()) {
        case QMetaType::Bool:
            // True is stored as -1, the series' truth value; columnValue reads it back as the
            // integer -1, not as a bool.
            rc = sqlite3_bind_int64(m_st, position, v.toBool() ? -1 : 0);
            break;
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::LongLong:
        case QMetaType::ULongLong:
            rc = sqlite3_bind_int64(m_st, position, v.toLongLong());
            break;
        case QMetaType::Double:
        case QMetaType::Float:
            rc = sqlite3_bind_double(m_st, position, v.toDouble());
            break;
        case QMetaType::QByteArray: {
            const QByteArray b = v.toByteArray();
            // SQLITE_TRANSIENT makes SQLite copy the bytes, since b is destroyed at the end of
            // this block.
            rc = sqlite3_bind_blob(m_st, position, b.constData(), b.size(), SQLITE_TRANSIENT);
            break;
        }
        default: {
            // Strings, dates and every other type go in as their toString text.
            const QByteArray b = v.toString().toUtf8();
            rc = sqlite3_bind_text(m_st, position, b.constData(), b.size(), SQLITE_TRANSIENT);
            break;
        }
        }
    }
    if (rc != SQLITE_OK)
        throw DbError(QStringLiteral("データベースに書き込めません: %1").arg(sqliteMessage(m_c.handle())));
}

void Statement::bindAll(const QVariantList &values)
{
    for (int i = 0; i < values.size(); ++i)
        bind(i + 1, values.at(i));
}

bool Statement::step()
{
    // SQLITE_ROW means a row is ready, SQLITE_DONE that the statement finished; every other code
    // throws.
    const int rc = sqlite3_step(m_st);
    if (rc == SQLITE_ROW)
        return true;
    if (rc == SQLITE_DONE)
        return false;
    // A statement that only reads (a query, a check) failed to read: the
    // file cannot be read or is damaged, nothing was to be written.
    if (sqlite3_stmt_readonly(m_st))
        throw DbError(QStringLiteral("データベースを読めません: %1").arg(sqliteMessage(m_c.handle())));
    // Any other failure belongs to a statement that writes and is reported as a failed write.
    throw DbError(QStringLiteral("データベースに書き込めません: %1").arg(sqliteMessage(m_c.handle())));
}

void Statement::run()
{
    // The reset happens on both paths, so even a failed run leaves the statement ready to run
    // again with its bindings kept.
    try {
        step();
    } catch (...) {
        sqlite3_reset(m_st);
        throw;
    }
    sqlite3_reset(m_st);
}

void Statement::reset() { sqlite3_reset(m_st); }

int Statement::columnCount() const { return sqlite3_column_count(m_st); }

QString Statement::columnName(int index) const { return QString::fromUtf8(sqlite3_column_name(m_st, index)); }

QVariant Statement::column(int index) const { return columnValue(m_st, index); }

// ----------------------------------------------------------------- Recordset

std::shared_ptr<Recordset> Recordset::open(std::shared_ptr<Connection> connection, const QString &source,
                                           bool updatable)
{
    // A null or closed connection throws before anything is read.
    if (!connection || !connection->isOpen())
        throw DbError(QStringLiteral("データベースが開かれていません"));
    const QString trimmed = source.trimmed();
    QString sql = trimmed;
    QString table;
    // A bare name such as Main is read as SELECT * FROM "Main" and becomes the table Update
    // writes; for SQL the first plain name after FROM is taken, e.g. SELECT a FROM Main WHERE b =
    // 1 gives Main, and a quoted or missing name leaves the table empty, so Update refuses.
    if (isPlainIdentifier(trimmed)) {
        table = trimmed;
        sql = QStringLiteral("SELECT * FROM ") + quoteIdent(trimmed);
    } else {
        static const QRegularExpression from(QStringLiteral("\\bFROM\\s+([A-Za-z_][A-Za-z0-9_]*)"),
                                             QRegularExpression::CaseInsensitiveOption);
        const auto m = from.match(trimmed);
        if (m.hasMatch())
            table = m.captured(1);
    }

    std::shared_ptr<Recordset> rs(new Recordset);
    rs->m_conn = connection;
    rs->m_source = source;
    rs->m_table = table;
    rs->m_updatable = updatable;

    sqlite3 *db = connection->handle();
    // One read transaction for the whole snapshot, ended before returning.
    sqlite3_exec(db, "SAVEPOINT snapshot_read", nullptr, nullptr, nullptr);
    try {
        Statement st(*connection, sql);
        const int n = st.columnCount();
        for (int i = 0; i < n; ++i) {
            const QString name = st.columnName(i);
            rs->m_fields << name;
            // With duplicate column names, as a join can give, the first keeps the name and later
            // ones are reached only by index.
            if (!rs->m_fieldIndex.contains(fold(name)))
                rs->m_fieldIndex.insert(fold(name), i);
        }
        try {
            while (st.step()) {
                std::vector<QVariant> row;
                row.reserve(size_t(n));
                for (int i = 0; i < n; ++i)
                    row.push_back(st.column(i));
                rs->m_rows.push_back(std::move(row));
            }
        } catch (const DbError &) {
            // A failed step is rethrown with the source and the connection's message, replacing
            // step's own text.
            throw DbError(QStringLiteral("データを読み込めません: %1\n%2").arg(source, sqliteMessage(db)));
        }
    } catch (...) {
        // The savepoint is released on the error path too, so a throw does not leave the read
        // transaction open.
        sqlite3_exec(db, "RELEASE snapshot_read", nullptr, nullptr, nullptr);
        throw;
    }
    sqlite3_exec(db, "RELEASE snapshot_read", nullptr, nullptr, nullptr);

    // The order starts as the identity, 0, 1, 2, ..., so with no sort or filter view index and
    // snapshot index agree.
    rs->m_order.resize(rs->m_rows.size());
    for (size_t i = 0; i < rs->m_order.size(); ++i)
        rs->m_order[i] = int(i);
    rs->m_view = rs->m_order;
    rs->m_pos = 0; // first row current; an empty set is at BOF and EOF at once
    return rs;
}

int Recordset::fieldIndex(const QString &name) const { return m_fieldIndex.value(fold(name), -1); }

// The position is stored unchecked, so callers keep it within -1 to size; the signal is emitted
// even when the position is unchanged.
void Recordset::setPos(int pos)
{
    // An empty set has no row to stand before or after: whatever the move,
    // it is at BOF and EOF at once.
    m_pos = m_view.empty() ? 0 : pos;
    emit currentChanged();
}

void Recordset::MoveFirst() { setPos(0); }
// On an empty set this passes -1, which setPos turns into 0.
void Recordset::MoveLast() { setPos(int(m_view.size()) - 1); }

void Recordset::MoveNext()
{
    // MoveNext from the last row reaches EOF (position equal to the count); only a further
    // MoveNext throws.
    if (isEOF())
        throw DbError(QStringLiteral("カレント レコードがありません"));
    setPos(m_pos + 1);
}

void Recordset::MovePrevious()
{
    if (isBOF())
        throw DbError(QStringLiteral("カレント レコードがありません"));
    setPos(m_pos - 1);
}

void Recordset::Move(int n)
{
    // Move(0) on a current row only announces it again.
    if (n == 0 && hasCurrent()) {
        emit currentChanged();
        return;
    }
    // Only an empty set throws; from BOF or EOF of a non-empty set the move counts from -1 or from
    // the count.
    if (!hasCurrent() && m_view.empty())
        throw DbError(QStringLiteral("カレント レコードがありません"));
    // The sum is taken in long long so a large n cannot overflow; e.g. with 5 rows at position 3,
    // Move(4) gives 7, clamped to 5 (EOF), and Move(-10) gives -1 (BOF).
    long long target = (long long)(m_pos < 0 ? -1 : m_pos) + n;
    if (target < 0)
        target = -1;
    if (target > (long long)m_view.size())
        target = (long long)m_view.size();
    setPos(int(target));
}

void Recordset::setPosition(int pos)
{
    // Out-of-range positions are clamped to BOF (-1) or EOF (the count).
    if (pos < -1)
        pos = -1;
    if (pos > int(m_view.size()))
        pos = int(m_view.size());
    setPos(pos);
}

QVariant Recordset::value(int index) const
{
    if (!hasCurrent())
        throw DbError(QStringLiteral("カレント レコードがありません"));
    if (index < 0 || index >= int(m_fields.size()))
        throw DbError(QStringLiteral("フィールド番号 %1 はありません").arg(index));
    // The position indexes the filtered view, which gives the row's index in the unfiltered
    // snapshot.
    return m_rows[size_t(m_view[size_t(m_pos)])][size_t(index)];
}

QVariant Recordset::value(const QString &field) const
{
    const int i = fieldIndex(field);
    if (i < 0)
        throw DbError(QStringLiteral("フィールド \"%1\" はありません").arg(field));
    return value(i);
}

QString Recordset::text(const QString &field) const
{
    const QVariant v = value(field);
    return v.isNull() ? QString() : v.toString();
}

void Recordset::Update(const QString &field, const QVariant &value)
{
    const int i = fieldIndex(field);
    if (i < 0)
        throw DbError(QStringLiteral("フィールド \"%1\" はありません").arg(field));
    if (!hasCurrent())
        throw DbError(QStringLiteral("カレント レコードがありません"));
    // Only an updatable set with a known table can write, and the row is identified by the value
    // of its ID column in the snapshot.
    if (!m_updatable || m_table.isEmpty())
        throw DbError(QStringLiteral("このレコードセットは更新できません: %1").arg(m_source));
    const int key = fieldIndex(QStringLiteral("ID"));
    if (key < 0)
        throw DbError(QStringLiteral("更新するレコードを特定できません: %1").arg(m_source));
    const int row = m_view[size_t(m_pos)];
    const QVariant id = m_rows[size_t(row)][size_t(key)];
    // Field and table names come from the snapshot's own columns, never from outside text.
    m_conn->execBound(
        QStringLiteral("UPDATE %1 SET %2 = ? WHERE ID = ?").arg(quoteIdent(m_table), quoteIdent(m_fields.at(i))),
        {value, id});
    // The snapshot keeps the value as a fresh read would return it: a bool as -1 or 0 and an int
    // as qlonglong, so compareValues and later reads see the same type; other types stay as given.
    QVariant stored = value;
    if (stored.typeId() == QMetaType::Bool)
        stored = QVariant(qlonglong(stored.toBool() ? -1 : 0));
    else if (stored.typeId() == QMetaType::Int)
        stored = QVariant(qlonglong(stored.toInt()));
    m_rows[size_t(row)][size_t(i)] = stored;
    emit currentChanged();
}

void Recordset::rebuildView()
{
    // With no filter the view is the whole sort order.
    if (!m_filter) {
        m_view = m_order;
        return;
    }
    m_view.clear();
    for (int r : m_order)
        if (m_filter->matches(m_rows[size_t(r)]))
            m_view.push_back(r);
}

void Recordset::Filter(const QString &filterText)
{
    // A blank filter leaves expr null, which rebuildView takes as every row.
    std::shared_ptr<FilterExpr> expr;
    if (!filterText.trimmed().isEmpty()) {
        QString error;
        expr = FilterExpr::parse(
            filterText, [this](const QString &n) { return fieldIndex(n); }, &error);
        // Throwing before the assignments keeps the old filter, its text and the view.
        if (!expr)
            throw DbError(QStringLiteral("抽出条件が正しくありません: %1\n%2").arg(filterText, error));
    }
    m_filter = expr;
    m_filterText = filterText;
    rebuildView();
    // After a new filter the first visible row becomes current, or BOF and EOF together when none
    // passes.
    setPos(0);
}

namespace {
// Null first, then numbers, then texts.
int compareValues(const QVariant &a, const QVariant &b)
{
    // E.g. Null sorts before 2, 2 before 10, and 10 before the text "abc".
    const bool an = a.isNull() || !a.isValid(), bn = b.isNull() || !b.isValid();
    if (an || bn)
        return an == bn ? 0 : (an ? -1 : 1);
    const auto numeric = [](const QVariant &v) {
        const int t = v.typeId();
        return t == QMetaType::LongLong || t == QMetaType::Double || t == QMetaType::Int;
    };
    const bool anum = numeric(a), bnum = numeric(b);
    if (anum && bnum) {
        // Two integers are compared exactly; if either side is a double, both are compared as
        // doubles.
        if (a.typeId() == QMetaType::LongLong && b.typeId() == QMetaType::LongLong) {
            const qlonglong x = a.toLongLong(), y = b.toLongLong();
            return x < y ? -1 : (x > y ? 1 : 0);
        }
        const double x = a.toDouble(), y = b.toDouble();
        return x < y ? -1 : (x > y ? 1 : 0);
    }
    if (anum != bnum)
        return anum ? -1 : 1;
    // Texts compare case-insensitively, and a blob compares by its toString text.
    return QString::compare(a.toString(), b.toString(), Qt::CaseInsensitive);
}
} // namespace

void Recordset::Sort(const QString &sortText)
{
    struct Key {
        int field;
        bool desc;
    };
    std::vector<Key> keys;
    // E.g. "id desc, year" gives the keys id descending and year ascending.
    const QStringList parts = sortText.split(QLatin1Char(','), Qt::SkipEmptyParts);
    for (const QString &part : parts) {
        const QStringList words = part.simplified().split(QLatin1Char(' '), Qt::SkipEmptyParts);
        if (words.isEmpty())
            continue;
        const int f = fieldIndex(words.at(0));
        // An unknown field, more than two words or a direction other than asc or desc throws
        // before the order is touched, e.g. "id up".
        if (f < 0 || words.size() > 2 ||
            (words.size() == 2 && words.at(1).compare(QLatin1String("asc"), Qt::CaseInsensitive) != 0 &&
             words.at(1).compare(QLatin1String("desc"), Qt::CaseInsensitive) != 0))
            throw DbError(QStringLiteral("並べ替えの指定が正しくありません: %1").arg(sortText));
        keys.push_back({f, words.size() == 2 && words.at(1).compare(QLatin1String("desc"), Qt::CaseInsensitive) == 0});
    }
    // The current row is saved as a snapshot index, because the position means something else once
    // the order changes.
    const int current = currentRawRow();
    // The order is rebuilt from stored order every time, so sorts do not build on each other and
    // "" gives back the stored order.
    for (size_t i = 0; i < m_order.size(); ++i)
        m_order[i] = int(i);
    if (!keys.empty()) {
        // The stable sort keeps stored order among ties, and desc reverses the result of the
        // comparison.
        std::stable_sort(m_order.begin(), m_order.end(), [&](int a, int b) {
            for (const Key &k : keys) {
                int c = compareValues(m_rows[size_t(a)][size_t(k.field)], m_rows[size_t(b)][size_t(k.field)]);
                if (c != 0)
                    return k.desc ? c > 0 : c < 0;
            }
            return false;
        });
    }
    m_sortText = sortText;
    rebuildView();
    // The current row stays current where it is still in the set.
    int pos = 0;
    // A row the filter now hides, or no current row, leaves the first row current.
    if (current >= 0) {
        const auto it = std::find(m_view.begin(), m_view.end(), current);
        if (it != m_view.end())
            pos = int(it - m_view.begin());
    }
    setPos(pos);
}

bool Recordset::Find(const QString &condition)
{
    QString error;
    auto expr = FilterExpr::parse(
        condition, [this](const QString &n) { return fieldIndex(n); }, &error);
    if (!expr)
        throw DbError(QStringLiteral("検索条件が正しくありません: %1\n%2").arg(condition, error));
    // At BOF the search starts at row 0; at EOF start is the count, so the loop does not run and
    // the set stays at EOF.
    int start = hasCurrent() ? m_pos : 0;
    if (isEOF())
        start = int(m_view.size());
    // The current row itself is tested first, so a Find that matches it does not move.
    for (int p = start; p < int(m_view.size()); ++p) {
        if (expr->matches(m_rows[size_t(m_view[size_t(p)])])) {
            setPos(p);
            return true;
        }
    }
    // With no match the set stands at EOF.
    setPos(int(m_view.size()));
    return false;
}
