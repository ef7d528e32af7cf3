#pragma once
// Password-protected single-file databases and static record sets over them.
//
// A Recordset is a snapshot: every row is read when it is opened and the read
// transaction ends at once, so another program may write the file meanwhile.
// Filter, Sort and the moves work on the snapshot; Update writes the one
// field of the current row to the database at once (bound parameters) and
// into the snapshot.
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QHash>
#include <memory>
#include <stdexcept>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;
class FilterExpr;
class Statement;
class Recordset;

class DbError : public std::runtime_error {
public:
    explicit DbError(const QString &message);
    QString message() const { return m_message; }

private:
    QString m_message;
};

// The password of the series' databases: setting DbPassword (bare series
// name, section Settings), else the value configured at build time.
QString databasePassword();

class Connection {
public:
    // Opens an existing database file (native path). Throws DbError when the
    // file is missing, is not a database or the password is wrong.
    static std::shared_ptr<Connection> open(const QString &nativeFile, const QString &password);
    // Opens an existing database file for reading only: nothing done through
    // the connection changes the file. A file with the journal of an
    // unfinished write beside it (which a writable connection would replay
    // into it) is refused as it stands, with DbError naming the journal.
    static std::shared_ptr<Connection> openReadOnly(const QString &nativeFile, const QString &password);
    // Creates (or opens) a database file for writing; used by tools and tests.
    static std::shared_ptr<Connection> create(const QString &nativeFile, const QString &password);
    ~Connection();
    Connection(const Connection &) = delete;
    Connection &operator=(const Connection &) = delete;

    QString fileName() const { return m_file; }
    void exec(const QString &sql); // throws DbError
    // Runs one statement with positional parameters (?), no result rows.
    void execBound(const QString &sql, const QVariantList &params);
    void close();
    bool isOpen() const { return m_db != nullptr; }

    // All-or-nothing group of writes; rolls back unless commit() ran. It
    // takes the write lock as it begins (BEGIN IMMEDIATE), so what is read
    // inside it stays as read until the commit. A lock another connection
    // holds is waited for, up to the busy timeout every connection has
    // (5 seconds), before DbError.
    class Transaction {
    public:
        explicit Transaction(Connection &c);
        ~Transaction();
        void commit();

    private:
        Connection &m_c;
        bool m_done = false;
    };

private:
    // The raw handle stays inside the database layer: every statement goes
    // through Statement, Recordset or exec.
    friend class Statement;
    friend class Recordset;
    sqlite3 *handle() const { return m_db; }
    Connection() = default;
    static std::shared_ptr<Connection> openWith(const QString &file, const QString &password, int flags);
    sqlite3 *m_db = nullptr;
    QString m_file;
};

// One prepared SQL statement of a connection, for writers that run the same
// statement for many rows. Parameters are bound by position (1-based) with the
// rule every writer of the series follows: an invalid QVariant is Null, a truth
// value is -1 or 0, whole numbers, real numbers, byte arrays and everything
// else as text. Bindings stay in place until they are bound again.
//
//     Connection::Transaction t(db);
//     Statement update(db, "UPDATE Main SET K_Hantei = ? WHERE ID = ?");
//     for (...) { update.bind(1, mark); update.bind(2, id); update.run(); }
//     t.commit();
class Statement {
public:
    Statement(Connection &c, const QString &sql); // throws DbError
    ~Statement();
    Statement(const Statement &) = delete;
    Statement &operator=(const Statement &) = delete;

    void bind(int position, const QVariant &value); // throws DbError
    // Binds the values to the positions 1, 2, ...
    void bindAll(const QVariantList &values);
    // Next result row: true while a row is ready for column(), false when the
    // statement has finished. Throws DbError.
    bool step();
    // Runs a statement that returns no rows and makes it ready to run again.
    void run();
    // Makes the statement ready to run again; bindings are kept.
    void reset();

    int columnCount() const;
    QString columnName(int index) const;
    // Column of the current row; Null gives an invalid QVariant.
    QVariant column(int index) const;

private:
    Connection &m_c;
    sqlite3_stmt *m_st = nullptr;
};

class Recordset : public QObject {
    Q_OBJECT
public:
    // source: "SELECT ..." or a bare table name. Throws DbError.
    static std::shared_ptr<Recordset> open(std::shared_ptr<Connection> connection, const QString &source,
                                           bool updatable = false);

    std::shared_ptr<Connection> connection() const { return m_conn; }
    QString source() const { return m_source; }

    // Rows visible through the filter, in the current order.
    int RecordCount() const { return int(m_view.size()); }
    // BOF / EOF of the record set (EOF is a C macro, hence the names).
    bool isBOF() const { return m_pos < 0 || m_view.empty(); }
    bool isEOF() const { return m_pos >= int(m_view.size()); }
    bool hasCurrent() const { return !isBOF() && !isEOF(); }
    // 0-based position in the filtered order; -1 before the first row,
    // RecordCount() after the last.
    int position() const { return m_pos; }
    void MoveFirst();
    void MoveLast();
    void MoveNext();
    void MovePrevious();
    // Moves by n rows from the current row; leaving either end stands before
    // the first or after the last row (never clamps to a row).
    void Move(int n);
    // Moves to the given 0-based position without any intermediate signal.
    void setPosition(int pos);

    int fieldCount() const { return int(m_fields.size()); }
    QString fieldName(int index) const { return m_fields.at(index); }
    int fieldIndex(const QString &name) const; // -1 when absent
    // Field of the current row; a Null field gives an invalid QVariant. Throws
    // DbError when no row is current or the field is unknown.
    QVariant value(const QString &field) const;
    QVariant value(int index) const;
    QString text(const QString &field) const; // Null as ""
    // Field of a row by its index in the unfiltered snapshot (hot loops).
    const QVariant &rawValue(int row, int index) const { return m_rows[size_t(row)][size_t(index)]; }
    int currentRawRow() const { return hasCurrent() ? m_view[size_t(m_pos)] : -1; }
    const std::vector<int> &view() const { return m_view; }

    // Writes one field of the current row at once. Throws DbError.
    void Update(const QString &field, const QVariant &value);
    // Puts a value into the snapshot only, for a writer that has already
    // stored it in the database itself (many rows in one transaction). row is
    // an index of the unfiltered snapshot (see view()). No signal is raised.
    void setRawValue(int row, int index, const QVariant &value) { m_rows[size_t(row)][size_t(index)] = value; }

    // Filter language: conditions "field op value" with =, <, >, <=, >=, <>
    // and like ("*" wildcards), joined by and / or. "" shows every row. The
    // first row of the filtered set becomes current. Throws DbError with the
    // text when it does not parse or names an unknown field; the set then
    // keeps its previous filter.
    void Filter(const QString &filterText);
    QString filterText() const { return m_filterText; }

    // "field [asc|desc] , field ..."; stable; "" gives back the stored order.
    void Sort(const QString &sortText);
    QString sortText() const { return m_sortText; }

    // Moves to the first row at or after the current one (or the first row
    // when none is current) that meets the condition; EOF when none does.
    bool Find(const QString &condition);

signals:
    // The current row changed (moves, filter, sort) or its fields changed.
    void currentChanged();

private:
    Recordset() = default;
    void rebuildView();
    void setPos(int pos);

    std::shared_ptr<Connection> m_conn;
    QString m_source;
    QString m_table; // table written by Update
    bool m_updatable = false;
    QStringList m_fields;
    QHash<QString, int> m_fieldIndex; // folded name -> index
    std::vector<std::vector<QVariant>> m_rows;
    std::vector<int> m_order; // snapshot rows in sort order
    std::vector<int> m_view;  // rows passing the filter, in sort order
    int m_pos = -1;
    QString m_filterText;
    QString m_sortText;
    std::shared_ptr<FilterExpr> m_filter;
};

using RecordsetPtr = std::shared_ptr<Recordset>;
using ConnectionPtr = std::shared_ptr<Connection>;
