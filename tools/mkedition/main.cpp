// mkedition: builds an edition's encrypted question database from its text
// sources.
//
//     mkedition SOURCE_FOLDER OUTPUT_DB
//
// SOURCE_FOLDER is data/<code> (the edition ini <code>.ini and the *.txt
// sources); OUTPUT_DB must carry the file name of the ini's database item.
// The database password is the one configured for the build; it is never
// printed. The file is written under a temporary name and renamed into place,
// so an interrupted build never leaves a half-written database behind.
#include "platform/Database.h"
#include "platform/QuestionSchema.h"
#include "tools/mkedition/EditionSource.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cstdio>

#ifndef MKEDITION_DB_PASSWORD_HEX
#error "MKEDITION_DB_PASSWORD_HEX must be defined by the build"
#endif

namespace {

QString buildPassword() { return QString::fromUtf8(QByteArray::fromHex(MKEDITION_DB_PASSWORD_HEX)); }

void writeEdition(const EditionSource &edition, const QString &file)
{
    auto db = Connection::create(file, buildPassword());
    createQuestionSchema(*db);
    Connection::Transaction t(*db);
    for (const Subject &s : edition.subjects)
        insertSubject(*db, s.code, s.name);
    for (const QString &label : edition.years)
        insertYear(*db, label);
    for (const Theme &theme : edition.themes)
        insertTheme(*db, theme.id, theme.caption, theme.keywords);
    QuestionWriter writer(*db);
    for (const QuestionRecord &q : edition.questions)
        writer.insert(q);
    t.commit();
    db->close();
}

int run(const QString &source, const QString &output)
{
    const EditionSource edition = readEditionSource(source);
    const QString expected = edition.dbFileName.mid(1);
    if (QFileInfo(output).fileName().compare(expected, Qt::CaseInsensitive) != 0) {
        std::fprintf(stderr, "mkedition: the ini names the database \"%s\", not \"%s\"\n", qPrintable(expected),
                     qPrintable(QFileInfo(output).fileName()));
        return 1;
    }
    QDir().mkpath(QFileInfo(output).absolutePath());
    const QString temporary = output + QStringLiteral(".part");
    QFile::remove(temporary);
    try {
        writeEdition(edition, temporary);
    } catch (...) {
        QFile::remove(temporary);
        throw;
    }
    // rename() replaces the old database in one step.
    if (std::rename(QFile::encodeName(temporary).constData(), QFile::encodeName(output).constData()) != 0) {
        QFile::remove(temporary);
        std::fprintf(stderr, "mkedition: cannot move the database into place: %s\n", qPrintable(output));
        return 1;
    }
    int choice = 0;
    for (const QuestionRecord &q : edition.questions)
        choice += q.Kitaku_Flag == 0 ? 1 : 0;
    std::printf("mkedition: %s: %d multiple-choice and %d written questions, %d subjects, %d years, %d themes\n",
                qPrintable(QFileInfo(output).fileName()), choice, int(edition.questions.size()) - choice,
                int(edition.subjects.size()), int(edition.years.size()), int(edition.themes.size()));
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 3) {
        std::fprintf(stderr, "usage: mkedition SOURCE_FOLDER OUTPUT_DB\n");
        return 2;
    }
    try {
        return run(args.at(1), args.at(2));
    } catch (const SourceError &e) {
        std::fprintf(stderr, "mkedition: %s\n", e.what());
    } catch (const DbError &e) {
        std::fprintf(stderr, "mkedition: %s\n", qPrintable(e.message()));
    }
    return 1;
}
