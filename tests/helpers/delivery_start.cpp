// A start of Tesserin applying a delivered database, for the tests of two
// starts side by side: the test holds this one at a file step while it runs
// a start of its own beside it, or kills it there.
//
// Standard input: the data path and the database file name as
// migrationFiles takes them, the database password (kept off the command
// line, which every user can read), the file step to stop at and a user id
// to run as, each an empty line for none (only a start run by root becomes
// that user, with no rights beyond a learner's).
// At the step it says "at <step>" and goes on once it reads the line "go"
// (or its input ends). Standard output ends with the number of the road
// runVersionUp took, 1 or 0 for whether the delivered file was left, and
// the reason.
#include "main/Migration.h"

#include <QString>
#include <grp.h>
#include <iostream>
#include <string>
#include <unistd.h>

namespace {

bool nextLine(QString *line)
{
    std::string text;
    if (!std::getline(std::cin, text))
        return false;
    *line = QString::fromStdString(text);
    return true;
}

// Becomes the user uid (with the group of the same number), where root.
bool runAs(const QString &uid)
{
    if (uid.isEmpty() || ::geteuid() != 0)
        return true;
    const unsigned id = uid.toUInt();
    return ::setgroups(0, nullptr) == 0 && ::setgid(gid_t(id)) == 0 && ::setuid(uid_t(id)) == 0;
}

} // namespace

int main()
{
    QString dataPath, dbFileName, password, step, uid;
    if (!nextLine(&dataPath) || !nextLine(&dbFileName) || !nextLine(&password) || !nextLine(&step) || !nextLine(&uid)) {
        std::cerr << "expected the data path, the database file name, the password, a step and a user id "
                     "on standard input\n";
        return 2;
    }
    if (!runAs(uid)) {
        std::cerr << "cannot run as user " << uid.toStdString() << '\n';
        return 2;
    }
    setMigrationFileHook([&](const QString &at) {
        if (at != step)
            return;
        std::cout << "at " << at.toStdString() << std::endl;
        QString line;
        while (nextLine(&line) && line != QLatin1String("go")) {
        }
    });
    MigrationProgress quiet;
    const VersionUpOutcome outcome = runVersionUp(migrationFiles(dataPath, dbFileName), password, quiet);
    std::cout << int(outcome.road) << '\n'
              << int(outcome.deliveredLeft) << '\n'
              << outcome.reason.toStdString() << std::flush;
    return 0;
}
