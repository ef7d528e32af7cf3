// Another program using a question database, for the tests of files in use:
// a lock is seen by F_GETLK only from a process other than the one holding
// it, so the test program starts this one beside it.
//
//   database_user write <file>   opens the database with SQLCipher and
//                                begins a write: BEGIN, a new table Newer
//                                filled with the IDs of Main. Prints
//                                "writing", then commits on the input line
//                                "commit" and prints "committed".
//   database_user read <file>    opens the database with SQLCipher and reads
//                                it in a transaction it keeps open: BEGIN and
//                                a count of Main. Prints "reading".
//   database_user use <file>     opens the database as the study menu does
//                                (its claim first, then its sets) and prints
//                                "open <the question text of ID 1>".
//
// The first line of standard input is the database password (kept off the
// command line, which every user can read). Each mode then keeps the
// database open until its standard input ends, closes it and exits 0. A
// failure prints its reason to standard error and exits 1.
#include "platform/Database.h"
#include "series/QuestionSets.h"

#include <QString>
#include <iostream>
#include <string>

namespace {

void say(const std::string &line) { std::cout << line << std::endl; }

// Waits until standard input has a line, or ends; false at its end.
bool nextLine(std::string *line) { return bool(std::getline(std::cin, *line)); }

void write(const QString &file, const QString &password)
{
    const ConnectionPtr c = Connection::open(file, password);
    c->exec(QStringLiteral("BEGIN"));
    c->exec(QStringLiteral("CREATE TABLE Newer (a)"));
    c->exec(QStringLiteral("INSERT INTO Newer SELECT ID FROM Main"));
    say("writing");
    std::string line;
    while (nextLine(&line)) {
        if (line == "commit") {
            c->exec(QStringLiteral("COMMIT"));
            say("committed");
        }
    }
}

void read(const QString &file, const QString &password)
{
    const ConnectionPtr c = Connection::open(file, password);
    c->exec(QStringLiteral("BEGIN"));
    Statement count(*c, QStringLiteral("SELECT count(*) FROM Main"));
    count.step();
    say("reading");
    std::string line;
    while (nextLine(&line)) {
    }
}

void use(const QString &file, const QString &password)
{
    const QuestionSets sets = openQuestionSets(file, password);
    Statement stem(*sets.connection, QStringLiteral("SELECT T_Syutudai FROM Master WHERE ID = 1"));
    say("open " + (stem.step() ? stem.column(0).toString().toStdString() : std::string()));
    std::string line;
    while (nextLine(&line)) {
    }
}

} // namespace

int main(int argc, char **argv)
{
    const std::string mode = argc == 3 ? argv[1] : "";
    std::string password;
    if ((mode != "write" && mode != "read" && mode != "use") || !nextLine(&password)) {
        std::cerr << "usage: database_user write|read|use <file>, with the password on standard input\n";
        return 2;
    }
    const QString file = QString::fromLocal8Bit(argv[2]);
    try {
        if (mode == "write")
            write(file, QString::fromStdString(password));
        else if (mode == "read")
            read(file, QString::fromStdString(password));
        else
            use(file, QString::fromStdString(password));
    } catch (const DbError &e) {
        std::cerr << e.message().toStdString() << '\n';
        return 1;
    }
    return 0;
}
