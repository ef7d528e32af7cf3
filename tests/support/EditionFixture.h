#pragma once
// Fixtures of the tests that drive Tesserin's windows: a settings store of
// the test's own holding the fixture password, the main window registered,
// and (EditionTest) an edition written into a fixture program folder and
// chosen the way the start-up road chooses it, the study menu shown and its
// buttons pressed. Links Tesserin's window library (tesserin_app).
#include "support/Fixtures.h"

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>
#include <QVariant>
#include <gtest/gtest.h>
#include <map>
#include <vector>

class SCommandButton;
class frmMenu;

namespace fixtures {

// The edition the window tests use unless they need another: "_tst" beside
// the program, titled 試験用過去問題集.
QString editionCode();
QString editionTitle();

// Every user field of every question, read through Master: ID -> field -> value.
using UserData = std::map<qlonglong, std::map<QString, QVariant>>;

// Fonts substituted, globals initialised, XDG_CONFIG_HOME pointed at a
// private folder holding the fixture password, frmMain registered as the main
// window. TearDown unloads every window, then releases what the test holds
// besides the shared variables (releaseSharedState), then resets the shared
// variables (resetSharedState) and puts the settings store back.
class AppTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    // Runs after the windows are unloaded and before the settings store is
    // put back; nothing by default.
    virtual void releaseSharedState() {}

private:
    QTemporaryDir m_config;
    QByteArray m_previousConfig;
};

// An AppTest with a fixture program folder in which editions are written and
// chosen. Puts the application title back after each test.
class EditionTest : public AppTest {
protected:
    using UserData = fixtures::UserData;

    void releaseSharedState() override;

    // Writes the edition _<code> into the program folder and chooses it.
    void useEdition(const QString &code, const QString &title, const std::vector<QuestionRecord> &questions,
                    int choiceCount = 5);
    // The same for the edition editionCode() titled editionTitle().
    void useEdition(const std::vector<QuestionRecord> &questions, int choiceCount = 5);
    // Makes _<code> the chosen edition: EditionCode, EditionTitle (also the
    // application title), DataPath, DbFileName and ChoiceCount.
    void chooseEdition(const QString &code, const QString &title, int choiceCount = 5);

    // The chosen edition's database, native path.
    QString dbFile() const;
    // The user fields of the chosen edition's database, read through a
    // connection of the test's own.
    UserData userData() const;

    // The study menu, loaded and shown.
    frmMenu &menu();
    // The menu's buttons raise Click when the mouse button goes down.
    static void press(SCommandButton *button);
    // Runs the deletions the unloads left behind.
    static void flushDeletes();

    ProgramFolder folder;
};

} // namespace fixtures
