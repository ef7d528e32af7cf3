// mkstatute: builds statute databases for the statute search.
//
//     mkstatute SOURCE.txt OUTPUT.dat      one statute database
//     mkstatute --list OUTPUT.ini SOURCE.txt...   the statute list, in order
//
// A source is UTF-8 text: "name: <statute name>", then articles, each under
// a line "[article N]" or "[article N-B]" (article N, branch B), its text
// being the lines up to the next article (surrounding blank lines dropped,
// lines joined by CR LF). Lines starting with "#" are comments. The database
// holds table main(x, y, honbun) with an index on (x, y) and is enciphered
// with the password configured for the build; it is written under a
// temporary name and renamed into place.
#include "platform/Database.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStringList>

#include <cstdio>
#include <functional>
#include <stdexcept>
#include <vector>

#ifndef MKSTATUTE_DB_PASSWORD_HEX
#error "MKSTATUTE_DB_PASSWORD_HEX must be defined by the build"
#endif

namespace {

// x is the article number and y its branch, 0 when the header has none; lines hold the raw text
// until they are trimmed.
struct Article {
    int x = 0;
    int y = 0;
    QStringList lines;
};

struct Statute {
    QString name;
    std::vector<Article> articles;
};

// The message takes the form "file:line: why", with a 1-based line number.
QString fail(const QString &file, int line, const QString &why)
{
    return QStringLiteral("%1:%2: %3").arg(file).arg(line).arg(why);
}

Statute readSource(const QString &file)
{
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly))
        throw std::runtime_error(qPrintable(QStringLiteral("cannot read %1").arg(file)));
    const QStringList lines = QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'));
    // The header must fill the whole line: "[article 12-3]" gives x = 12, y = 3, and "[article
    // 12]" gives y = 0; a header with trailing spaces is not matched and counts as text.
    static const QRegularExpression header(QStringLiteral("^\\[article (\\d+)(?:-(\\d+))?\\]$"));
    Statute s;
    for (int i = 0; i < lines.size(); ++i) {
        QString line = lines[i];
        // Lines are split on LF alone, so removing CR lets CR LF sources parse the same way.
        line.remove(QLatin1Char('\r'));
        if (line.startsWith(QLatin1Char('#')))
            continue;
        // "name:" counts only before the first article, and a later one overrides an earlier one;
        // after that, such a line is article text.
        if (s.articles.empty() && line.startsWith(QStringLiteral("name:"))) {
            s.name = line.mid(5).trimmed();
            continue;
        }
        const QRegularExpressionMatch m = header.match(line);
        if (m.hasMatch()) {
            Article a;
            a.x = m.captured(1).toInt();
            a.y = m.captured(2).isEmpty() ? 0 : m.captured(2).toInt();
            s.articles.push_back(a);
            continue;
        }
        // Blank lines before the first article are allowed; any other text there is an error.
        if (s.articles.empty()) {
            if (!line.trimmed().isEmpty())
                throw std::runtime_error(
                    qPrintable(fail(file, i + 1, QStringLiteral("text before the first article"))));
            continue;
        }
        s.articles.back().lines.append(line);
    }
    if (s.name.isEmpty())
        throw std::runtime_error(qPrintable(fail(file, 1, QStringLiteral("no \"name:\" line"))));
    for (Article &a : s.articles) {
        // Only leading and trailing blank lines are dropped; blank lines inside an article stay.
        while (!a.lines.isEmpty() && a.lines.first().trimmed().isEmpty())
            a.lines.removeFirst();
        while (!a.lines.isEmpty() && a.lines.last().trimmed().isEmpty())
            a.lines.removeLast();
        if (a.lines.isEmpty())
            throw std::runtime_error(
                qPrintable(QStringLiteral("%1: article %2-%3 has no text").arg(file).arg(a.x).arg(a.y)));
    }
    return s;
}

// The build supplies the password as hex, which is decoded and read as UTF-8.
QString buildPassword() { return QString::fromUtf8(QByteArray::fromHex(MKSTATUTE_DB_PASSWORD_HEX)); }

void writeDatabase(const Statute &s, const QString &file)
{
    auto db = Connection::create(file, buildPassword());
    db->exec(QStringLiteral("CREATE TABLE main (x INTEGER NOT NULL, y INTEGER NOT NULL, honbun TEXT NOT NULL)"));
    db->exec(QStringLiteral("CREATE INDEX main_x_y ON main (x, y)"));
    // The schema is created outside the transaction; all inserts are committed together.
    Connection::Transaction t(*db);
    for (const Article &a : s.articles)
        db->execBound(QStringLiteral("INSERT INTO main (x, y, honbun) VALUES (?, ?, ?)"),
                      {a.x, a.y, a.lines.join(QStringLiteral("\r\n"))});
    t.commit();
    db->close();
}

// Writes bytes under a temporary name and renames them into place.
bool replaceFile(const QString &output, const std::function<void(const QString &)> &write)
{
    // The output's folder is created first so the temporary file can be opened.
    QDir().mkpath(QFileInfo(output).absolutePath());
    const QString temporary = output + QStringLiteral(".part");
    // A leftover ".part" file from an earlier failed run is removed before writing.
    QFile::remove(temporary);
    try {
        write(temporary);
    } catch (...) {
        QFile::remove(temporary);
        // The partial file is deleted and the exception passed on for main to report.
        throw;
    }
    // If the rename fails, the temporary file is removed and false is returned instead of
    // throwing.
    if (std::rename(QFile::encodeName(temporary).constData(), QFile::encodeName(output).constData()) != 0) {
        QFile::remove(temporary);
        std::fprintf(stderr, "mkstatute: cannot move into place: %s\n", qPrintable(output));
        return false;
    }
    return true;
}

int buildStatute(const QString &source, const QString &output)
{
    const Statute s = readSource(source);
    // completeBaseName strips only the last suffix, so "a.b.dat" must hold "name: a.b".
    if (QFileInfo(output).completeBaseName() != s.name) {
        std::fprintf(stderr, "mkstatute: %s names the statute \"%s\", not \"%s\"\n", qPrintable(source),
                     qPrintable(s.name), qPrintable(QFileInfo(output).completeBaseName()));
        return 1;
    }
    if (!replaceFile(output, [&](const QString &tmp) { writeDatabase(s, tmp); }))
        return 1;
    std::printf("mkstatute: %s: %d articles\n", qPrintable(QFileInfo(output).fileName()), int(s.articles.size()));
    return 0;
}

int buildList(const QString &output, const QStringList &sources)
{
    QStringList names;
    for (const QString &source : sources)
        names.append(QLatin1Char('"') + readSource(source).name + QLatin1Char('"'));
    // Every name, the last included, ends in CR LF; with no sources the file holds just CR LF.
    const QByteArray bytes = (names.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toUtf8();
    return replaceFile(output,
                       [&](const QString &tmp) {
                           QFile f(tmp);
                           // A short write or a failed flush throws, so replaceFile discards the
                           // file.
                           if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size() || !f.flush())
                               throw std::runtime_error(qPrintable(QStringLiteral("cannot write %1").arg(tmp)));
                       })
               ? 0
               : 1;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    // The program name is dropped, so args[0] is the first real argument.
    const QStringList args = app.arguments().mid(1);
    try {
        // "--list OUTPUT" with no sources is accepted.
        if (args.size() >= 2 && args[0] == QStringLiteral("--list"))
            return buildList(args[1], args.mid(2));
        if (args.size() == 2)
            return buildStatute(args[0], args[1]);
    } catch (const DbError &e) {
        std::fprintf(stderr, "mkstatute: %s\n", qPrintable(e.message()));
        return 1;
    } catch (const std::exception &e) {
        std::fprintf(stderr, "mkstatute: %s\n", e.what());
        return 1;
    }
    // Any other argument shape falls through to the usage message and exit code 2.
    std::fprintf(stderr, "usage: mkstatute SOURCE.txt OUTPUT.dat | mkstatute --list OUTPUT.ini SOURCE.txt...\n");
    return 2;
}
