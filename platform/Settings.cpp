/*
 * Keeps a process-wide, mutex-guarded cache of one INI-style settings file, organised as
 * application, section and key, all matched case-folded. Every read and write first stats the file
 * and re-parses it when its identity, size or times changed, then lays the writes not yet saved
 * back over it. A write updates the cache, queues the entry and, outside a batch, rewrites the
 * whole file under an exclusive lock file through a synced temporary renamed over the target. A
 * failed write keeps the queue, so the next write, flush or batch end tries again.
 */
#include "platform/Settings.h"
#include "platform/MsgBox.h"
#include "platform/Text.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QMutex>
#include <QMutexLocker>
#include <QVector>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

// The file, as both programs write it:
//
//   ; comment
//   [application/section]
//   key=value
//
// Names are stored case-folded. In names, "\", "/", "[", "]", "=", ";", "#",
// line breaks and blanks at either end are written as \uXXXX; in values only
// "\" (as \\), line breaks (\n, \r) and NUL. Everything after "=" is the value,
// blanks included (" 3" keeps its blank).

namespace {

// Identity, size and change times of the settings file as last read or written; refresh compares a
// fresh stat against it to decide whether to re-parse. A rename over the file gives it a new
// inode, so a rewrite by either program shows as a change.
struct FileStamp {
    bool exists = false;
    dev_t dev = 0;
    ino_t ino = 0;
    off_t size = 0;
    timespec mtime{};
    timespec ctime{};

    static FileStamp of(const struct stat &st)
    {
        FileStamp s;
        s.exists = true;
        s.dev = st.st_dev;
        s.ino = st.st_ino;
        s.size = st.st_size;
        s.mtime = st.st_mtim;
        s.ctime = st.st_ctim;
        return s;
    }
    // Two missing files are equal whatever their other fields hold; otherwise every field must
    // match, times to the nanosecond.
    bool operator==(const FileStamp &o) const
    {
        if (exists != o.exists)
            return false;
        if (!exists)
            return true;
        return dev == o.dev && ino == o.ino && size == o.size && mtime.tv_sec == o.mtime.tv_sec &&
               mtime.tv_nsec == o.mtime.tv_nsec && ctime.tv_sec == o.ctime.tv_sec && ctime.tv_nsec == o.ctime.tv_nsec;
    }
    bool operator!=(const FileStamp &o) const { return !(*this == o); }
};

using KeyValues = QMap<QString, QString>;     // folded key -> value
using Sections = QMap<QString, KeyValues>;    // folded section -> keys
using Applications = QMap<QString, Sections>; // folded application -> sections

// One queued write: the names are already folded so apply can index the maps directly, and the
// value is kept as given.
struct Entry {
    QString application, section, key, value; // names folded
};

// Case folding rather than lower-casing, so names that differ only in letter case land on the same
// map key.
QString fold(const QString &name) { return name.toCaseFolded(); }

QString escapeName(const QString &name)
{
    QString out;
    out.reserve(name.size());
    for (qsizetype i = 0; i < name.size(); ++i) {
        const QChar c = name.at(i);
        // Blanks at either end would be lost to the trimming of the reader.
        const bool edgeBlank = c.isSpace() && (i == 0 || i == name.size() - 1);
        if (edgeBlank || c == QLatin1Char('\\') || c == QLatin1Char('/') || c == QLatin1Char('[') ||
            c == QLatin1Char(']') || c == QLatin1Char('=') || c == QLatin1Char(';') || c == QLatin1Char('#') ||
            c == QLatin1Char('\n') || c == QLatin1Char('\r') || c.unicode() == 0) {
            out += QStringLiteral("\\u%1").arg(int(c.unicode()), 4, 16, QLatin1Char('0'));
        } else {
            out += c;
        }
    }
    return out;
}

// Values keep their blanks and '=' signs, since the parser takes everything after the first '='.
// Only what would break the line or be misread by unescape is escaped, so a\b is written as a\\b.
QString escapeValue(const QString &value)
{
    QString out;
    out.reserve(value.size());
    for (const QChar c : value) {
        if (c == QLatin1Char('\\'))
            out += QLatin1String("\\\\");
        else if (c == QLatin1Char('\n'))
            out += QLatin1String("\\n");
        else if (c == QLatin1Char('\r'))
            out += QLatin1String("\\r");
        else if (c.unicode() == 0)
            out += QLatin1String("\\u0000");
        else
            out += c;
    }
    return out;
}

QString unescape(const QString &text)
{
    if (!text.contains(QLatin1Char('\\')))
        return text;
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c != QLatin1Char('\\') || i + 1 >= text.size()) {
            out += c;
            continue;
        }
        const QChar next = text.at(i + 1);
        if (next == QLatin1Char('\\')) {
            out += QLatin1Char('\\');
            ++i;
        } else if (next == QLatin1Char('n')) {
            out += QLatin1Char('\n');
            ++i;
        } else if (next == QLatin1Char('r')) {
            out += QLatin1Char('\r');
            ++i;
        } else if (next == QLatin1Char('u') && i + 5 < text.size()) {
            bool ok = false;
            const ushort code = text.mid(i + 2, 4).toUShort(&ok, 16);
            if (ok) {
                out += QChar(code);
                i += 5;
            } else {
                out += c;
            }
        } else {
            out += c; // not an escape this file writes: keep it as it stands
        }
    }
    return out;
}

// Builds the three-level map from the file text. Keys before the first usable group, or under a
// group without '/', are dropped. A repeated group merges into the earlier one, and a repeated key
// keeps the value of its last line.
Applications parse(const QString &text)
{
    Applications apps;
    KeyValues *current = nullptr;
    const QStringList lines = text.split(QLatin1Char('\n'));
    for (QString line : lines) {
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        const QString trimmed = line.trimmed();
        if (trimmed.isEmpty() || trimmed.startsWith(QLatin1Char(';')) || trimmed.startsWith(QLatin1Char('#')))
            continue;
        if (trimmed.startsWith(QLatin1Char('[')) && trimmed.endsWith(QLatin1Char(']'))) {
            const QString inner = trimmed.mid(1, trimmed.size() - 2);
            // The first slash splits application from section; both names escape '/' when written,
            // so no raw slash appears inside either of them.
            const qsizetype slash = inner.indexOf(QLatin1Char('/'));
            if (slash < 0) {
                current = nullptr; // not a group this store writes
                continue;
            }
            const QString app = fold(unescape(inner.left(slash).trimmed()));
            const QString section = fold(unescape(inner.mid(slash + 1).trimmed()));
            current = &apps[app][section];
            continue;
        }
        // Searched in the raw line, not the trimmed one, so the value keeps its leading blanks. A
        // line starting with '=' has no key and is skipped.
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        if (eq <= 0 || !current)
            continue;
        const QString key = fold(unescape(line.left(eq).trimmed()));
        if (key.isEmpty())
            continue;
        current->insert(key, unescape(line.mid(eq + 1)));
    }
    return apps;
}

// Writes the cache back as text in QMap order, which sorts by folded name, under one fixed comment
// line. Sections with no keys are left out, and names come out folded, so capitals typed by hand
// do not survive a rewrite.
QByteArray serialize(const Applications &apps)
{
    QString out = QStringLiteral("; Velbrio settings (Tesserin, TesserinOp). UTF-8; names are compared"
                                 " without regard to letter case.\n");
    for (auto a = apps.cbegin(); a != apps.cend(); ++a) {
        for (auto s = a.value().cbegin(); s != a.value().cend(); ++s) {
            if (s.value().isEmpty())
                continue;
            out += QLatin1Char('\n');
            out +=
                QLatin1Char('[') + escapeName(a.key()) + QLatin1Char('/') + escapeName(s.key()) + QLatin1String("]\n");
            for (auto k = s.value().cbegin(); k != s.value().cend(); ++k)
                out += escapeName(k.key()) + QLatin1Char('=') + escapeValue(k.value()) + QLatin1Char('\n');
        }
    }
    return out.toUtf8();
}

QString errnoText(int err) { return QString::fromLocal8Bit(std::strerror(err)); }

// write may take fewer bytes than asked, so this loops until every byte is out. A call cut short
// by a signal is retried; any other error returns false with errno still set for the caller.
bool writeAll(int fd, const QByteArray &bytes)
{
    const char *p = bytes.constData();
    qsizetype left = bytes.size();
    while (left > 0) {
        const ssize_t n = ::write(fd, p, size_t(left));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        p += n;
        left -= n;
    }
    return true;
}

// Every public member takes the mutex first, so all threads share one cache. m_values mirrors the
// file plus the pending entries; m_pending lists the writes not yet on disk, in order, and is
// cleared only after a successful rename.
class SettingsStore {
public:
    // Refreshes from disk first, so a value the other program has just saved is seen. A missing
    // level at any depth gives defaultValue, and nothing is added to the cache.
    QString read(const QString &application, const QString &section, const QString &key, const QString &defaultValue)
    {
        QMutexLocker lock(&m_mutex);
        refresh();
        const auto a = m_values.constFind(fold(application));
        if (a == m_values.cend())
            return defaultValue;
        const auto s = a->constFind(fold(section));
        if (s == a->cend())
            return defaultValue;
        const auto k = s->constFind(fold(key));
        return k == s->cend() ? defaultValue : k.value();
    }

    bool write(const QString &application, const QString &section, const QString &key, const QString &value)
    {
        QMutexLocker lock(&m_mutex);
        refresh();
        const Entry entry{fold(application), fold(section), fold(key), value};
        // The shortcut holds only while the cache matches the file. With unsaved entries or a
        // failed read, an equal cached value does not show that the file holds it, so the write
        // goes through.
        if (m_pending.isEmpty() && !m_readFailed) {
            const auto &keys = m_values.value(entry.application).value(entry.section);
            const auto found = keys.constFind(entry.key);
            if (found != keys.cend() && found.value() == value)
                return true; // already stored as it is
        }
        m_pending.append(entry);
        apply(entry);
        // Inside a batch the entry waits in the cache and the queue until endBatch writes them all
        // at once.
        if (m_batchDepth > 0)
            return true;
        return writeOut();
    }

    void beginBatch()
    {
        QMutexLocker lock(&m_mutex);
        ++m_batchDepth;
    }

    // The depth never drops below zero, so an extra end is harmless. The file is written only when
    // the outermost batch ends with something queued.
    bool endBatch()
    {
        QMutexLocker lock(&m_mutex);
        if (m_batchDepth > 0)
            --m_batchDepth;
        if (m_batchDepth > 0 || m_pending.isEmpty())
            return true;
        return writeOut();
    }

    // Reached through flushSettings, which EndProgram calls before the process leaves; true at
    // once when nothing is queued.
    bool flush()
    {
        QMutexLocker lock(&m_mutex);
        if (m_pending.isEmpty())
            return true;
        return writeOut();
    }

    QString error()
    {
        QMutexLocker lock(&m_mutex);
        return m_error;
    }

    QString filePath()
    {
        QMutexLocker lock(&m_mutex);
        resolvePath();
        return m_path;
    }

    // Forgets path, cache, queue and error without writing anything. The next call resolves the
    // path from the environment again and rereads the file.
    void reset()
    {
        QMutexLocker lock(&m_mutex);
        m_path.clear();
        m_values.clear();
        m_pending.clear();
        m_stamp = FileStamp();
        m_loaded = false;
        m_readFailed = false;
        m_readErrno = 0;
        m_error.clear();
        m_batchDepth = 0;
    }

private:
    // Uses XDG_CONFIG_HOME when it holds an absolute path, otherwise ~/.config. The result is kept
    // until reset, so a later change of the variable has no effect.
    void resolvePath()
    {
        if (!m_path.isEmpty())
            return;
        QString base = QString::fromLocal8Bit(qgetenv("XDG_CONFIG_HOME"));
        if (base.isEmpty() || !QDir::isAbsolutePath(base))
            base = QDir::homePath() + QStringLiteral("/.config");
        m_path = base + QStringLiteral("/Velbrio/settings.ini");
    }

    // Any stat failure, not only a missing file, gives the stamp of a missing file.
    FileStamp statPath() const
    {
        struct stat st;
        if (::stat(QFile::encodeName(m_path).constData(), &st) != 0)
            return FileStamp();
        return FileStamp::of(st);
    }

    // operator[] creates the application and section maps when they are missing.
    void apply(const Entry &e) { m_values[e.application][e.section][e.key] = e.value; }

    // Brings the cache up to the file on disk when the file changed since it
    // was last read or written (the other program may have written it).
    void refresh()
    {
        resolvePath();
        const FileStamp now = statPath();
        // m_loaded keeps the first call from trusting the default stamp, which equals the stamp of
        // a missing file.
        if (m_loaded && now == m_stamp)
            return;
        const QByteArray path = QFile::encodeName(m_path);
        const int fd = ::open(path.constData(), O_RDONLY | O_CLOEXEC);
        if (fd < 0) {
            // A missing file is not an error: the store reads as empty, and the next write creates
            // the file.
            if (errno == ENOENT) {
                m_values.clear();
                m_readFailed = false;
                m_stamp = FileStamp();
            } else {
                m_readFailed = true;
                m_readErrno = errno;
                m_error = QStringLiteral("設定ファイルを読み込めません: %1 (%2)").arg(m_path, errnoText(m_readErrno));
                qWarning("%s", qPrintable(m_error));
                // The stamp of the failed attempt is kept, so the read is retried only once the
                // file changes. Meanwhile the cache keeps its earlier values and m_readFailed
                // blocks writing.
                m_stamp = now;
            }
        } else {
            struct stat st;
            QByteArray bytes;
            bool ok = ::fstat(fd, &st) == 0;
            if (ok) {
                char buffer[16384];
                for (;;) {
                    const ssize_t n = ::read(fd, buffer, sizeof buffer);
                    if (n < 0 && errno == EINTR)
                        continue;
                    if (n < 0) {
                        ok = false;
                        break;
                    }
                    if (n == 0)
                        break;
                    bytes.append(buffer, n);
                }
            }
            // Saved before close can change errno; it is used only when the read failed.
            const int err = errno;
            ::close(fd);
            if (ok) {
                if (bytes.startsWith("\xEF\xBB\xBF"))
                    bytes.remove(0, 3);
                m_values = parse(QString::fromUtf8(bytes));
                m_readFailed = false;
                m_stamp = FileStamp::of(st);
            } else {
                m_readFailed = true;
                m_readErrno = err;
                m_error = QStringLiteral("設定ファイルを読み込めません: %1 (%2)").arg(m_path, errnoText(err));
                qWarning("%s", qPrintable(m_error));
                m_stamp = now;
            }
        }
        m_loaded = true;
        // Queued writes are laid over whatever was read, so a re-read never loses a value this
        // process has not saved yet.
        for (const Entry &e : qAsConst(m_pending))
            apply(e);
    }

    // Records the message that settingsError returns, and returns false so callers can return its
    // result directly.
    bool fail(const QString &what, int err)
    {
        m_error = QStringLiteral("設定を保存できません: %1 (%2: %3)").arg(m_path, what, errnoText(err));
        qWarning("%s", qPrintable(m_error));
        return false;
    }

    // Writes the whole store to a new file beside the settings file and
    // renames it over it. A lock file keeps the two programs from writing at
    // the same moment; the file is re-read under the lock so that values the
    // other program wrote meanwhile are kept.
    bool writeOut()
    {
        resolvePath();
        const QString dir = QFileInfo(m_path).absolutePath();
        // The folder is created with its parents and then limited to its owner, since the file can
        // hold the database password.
        if (!QFileInfo(dir).isDir()) {
            if (!QDir().mkpath(dir))
                return fail(QStringLiteral("mkdir"), errno);
            ::chmod(QFile::encodeName(dir).constData(), 0700);
        }
        const QByteArray lockPath = QFile::encodeName(m_path + QStringLiteral(".lock"));
        const int lockFd = ::open(lockPath.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
        if (lockFd < 0)
            return fail(QStringLiteral("lock"), errno);
        // flock waits while the other program holds the lock. Only an interruption by a signal is
        // retried; any other failure closes the lock file and gives up.
        while (::flock(lockFd, LOCK_EX) != 0) {
            if (errno != EINTR) {
                const int err = errno;
                ::close(lockFd);
                return fail(QStringLiteral("lock"), err);
            }
        }
        const bool ok = writeLocked();
        ::close(lockFd); // releases the lock
        return ok;
    }

    bool writeLocked()
    {
        // Re-read under the lock: values the other program saved since this process last looked
        // are taken in, and this process's queued entries are laid on top.
        refresh();
        if (m_readFailed) {
            // Writing now would replace values that could not be read.
            return fail(QStringLiteral("read"), m_readErrno);
        }
        removeAbandonedTemporaries();
        const QByteArray bytes = serialize(m_values);
        const QByteArray target = QFile::encodeName(m_path);
        // mkostemp replaces the six X's with a unique suffix, the same length that
        // removeAbandonedTemporaries matches.
        QByteArray temp = target + ".XXXXXX";
        const int fd = ::mkostemp(temp.data(), O_CLOEXEC); // created 0600
        if (fd < 0)
            return fail(QStringLiteral("create"), errno);
        // Synced before the rename, so the name never points at a file whose
        // contents did not reach the disk.
        if (!writeAll(fd, bytes) || ::fsync(fd) != 0) {
            const int err = errno;
            ::close(fd);
            ::unlink(temp.constData());
            return fail(QStringLiteral("write"), err);
        }
        if (::close(fd) != 0) {
            const int err = errno;
            ::unlink(temp.constData());
            return fail(QStringLiteral("write"), err);
        }
        // rename replaces the target in one step, so a reader sees either the old complete file or
        // the new one. On any failure up to here m_pending stays, and a later write tries again.
        if (::rename(temp.constData(), target.constData()) != 0) {
            const int err = errno;
            ::unlink(temp.constData());
            return fail(QStringLiteral("rename"), err);
        }
        // The folder is not synced: after a power cut the rename may be lost,
        // which leaves the previous complete file, and syncing it costs ten
        // times the write itself.
        m_pending.clear();
        // Taking the new stamp keeps the next refresh from re-reading the file just written.
        m_stamp = statPath();
        m_loaded = true;
        m_error.clear();
        return true;
    }

    // A writer killed between creating its new file and renaming it leaves
    // "settings.ini.XXXXXX" behind, with every value in it (the database
    // password among them). Under the lock no other writer is half-way, so
    // whatever matches that name now is abandoned.
    void removeAbandonedTemporaries()
    {
        // The six '?' match any six characters after "settings.ini.", the length of the mkostemp
        // suffix.
        const QFileInfo info(m_path);
        const QString prefix = info.fileName() + QLatin1Char('.');
        const QStringList names =
            QDir(info.absolutePath())
                .entryList({prefix + QStringLiteral("??????")}, QDir::Files | QDir::Hidden | QDir::System);
        for (const QString &name : names) {
            if (name == prefix + QStringLiteral("lock"))
                continue;
            ::unlink(QFile::encodeName(info.absolutePath() + QLatin1Char('/') + name).constData());
        }
    }

    QMutex m_mutex;
    QString m_path;
    Applications m_values;
    QVector<Entry> m_pending; // written to the cache, not yet to the file
    // Stamp of the file as last read or written, or of the failed read; refresh compares against
    // it.
    FileStamp m_stamp;
    bool m_loaded = false;
    // Set while the file exists but could not be read; writeLocked refuses to write until a later
    // read succeeds.
    bool m_readFailed = false;
    int m_readErrno = 0;
    // Number of open batches; writes reach the file only at depth zero.
    int m_batchDepth = 0;
    QString m_error;
};

// One store per process, built on first use; every free function below goes through it.
SettingsStore &store()
{
    static SettingsStore instance;
    return instance;
}

} // namespace

QString ReadSetting(const QString &application, const QString &section, const QString &key, const QString &defaultValue)
{
    return store().read(application, section, key, defaultValue);
}

bool WriteSetting(const QString &application, const QString &section, const QString &key, const QString &value)
{
    return store().write(application, section, key, value);
}

bool flushSettings() { return store().flush(); }

// Each batch raises the depth once and lowers it once, since commit reaches endBatch only while
// m_open is true.
SettingsBatch::SettingsBatch() { store().beginBatch(); }

SettingsBatch::~SettingsBatch() { commit(); }

// A second commit, including the one in the destructor, returns true without touching the store.
// Only the first result tells whether the file was written.
bool SettingsBatch::commit()
{
    if (!m_open)
        return true;
    m_open = false;
    return store().endBatch();
}

QString settingsError() { return store().error(); }

// Shows the message left by the last failed read or write; a successful write clears it.
void reportSettingsNotSaved()
{
    MsgBox(QStringLiteral("設定を保存できませんでした。\r\n") + settingsError(), vbOKOnly | vbExclamation,
           QStringLiteral("注意"));
}

QString settingsFilePath() { return store().filePath(); }

void resetSettingsStore() { store().reset(); }

QString flagText(bool value) { return value ? QStringLiteral("True") : QStringLiteral("False"); }

// Accepts True and False in any letter case with blanks trimmed, so " TRUE " gives true. Any other
// text counts as true only when parseNumber accepts it and gives a non-zero number.
bool textFlag(const QString &text)
{
    const QString t = text.trimmed();
    if (t.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0)
        return true;
    if (t.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0)
        return false;
    double number = 0;
    return parseNumber(t, &number) && number != 0.0;
}
