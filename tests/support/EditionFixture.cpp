/*
 * Implements the window-test fixtures. AppTest points XDG_CONFIG_HOME at a private folder, resets
 * the settings store and writes the fixture password into it, then undoes this in TearDown.
 * EditionTest writes editions into its program folder, sets the edition globals the way the
 * program's start-up does, and gives the menu, button presses and a direct read of the user
 * fields. Order matters: the store is reset only after the environment changes, and windows are
 * unloaded before shared state is released.
 */
#include "support/EditionFixture.h"

#include "controls/SCommandButton.h"
#include "platform/DesignFonts.h"
#include "main/Globals.h"
#include "main/frmMain.h"
#include "main/frmMenu.h"
#include "platform/AppTitle.h"
#include "platform/Forms.h"
#include "platform/Paths.h"
#include "platform/Settings.h"
#include "series/DatabaseInUse.h"

#include <QCoreApplication>
#include <QTest>

using namespace tesserin;

namespace fixtures {

QString editionCode() { return QStringLiteral("tst"); }
QString editionTitle() { return QStringLiteral("試験用過去問題集"); }

void AppTest::SetUp()
{
    installDesignFontSubstitutes();
    resetSharedState();
    InitGlobals();
    // Saved so TearDown can put it back; the store is reset after the change so it reads from the
    // new folder.
    m_previousConfig = qgetenv("XDG_CONFIG_HOME");
    qputenv("XDG_CONFIG_HOME", m_config.path().toLocal8Bit());
    resetSettingsStore();
    useFixturePassword();
    Forms::registerMainWindow<frmMain>();
}

void AppTest::TearDown()
{
    // Windows are unloaded first so none of them can use state that the following steps release or
    // reset.
    Forms::clear();
    releaseSharedState();
    resetSharedState();
    // The claims a test's windows took on its databases go with them, as
    // they would with the program.
    releaseDatabasesInUse();
    qputenv("XDG_CONFIG_HOME", m_previousConfig);
    resetSettingsStore();
}

// chooseEdition overwrites the application title, so each test ends by putting the series title
// back.
void EditionTest::releaseSharedState() { setAppTitle(QStringLiteral("Velbrio！シリーズ")); }

void EditionTest::useEdition(const QString &code, const QString &title, const std::vector<QuestionRecord> &questions,
                             int choiceCount)
{
    writeEdition(folder.path(), code, title, choiceCount, questions);
    chooseEdition(code, title, choiceCount);
}

void EditionTest::useEdition(const std::vector<QuestionRecord> &questions, int choiceCount)
{
    useEdition(editionCode(), editionTitle(), questions, choiceCount);
}

void EditionTest::chooseEdition(const QString &code, const QString &title, int choiceCount)
{
    EditionCode = code;
    EditionTitle = title;
    setAppTitle(title);
    // Built with backslashes as the program's own paths are, and turned native by dbFile; for code
    // "tst" this gives DataPath AppPath()+"\_tst" and DbFileName "\tst.db".
    DataPath = AppPath() + QStringLiteral("\\_") + code;
    DbFileName = QStringLiteral("\\") + code + QStringLiteral(".db");
    ChoiceCount = choiceCount;
}

QString EditionTest::dbFile() const { return nativePath(DataPath + DbFileName); }

UserData EditionTest::userData() const
{
    // Opens a connection of its own, apart from any connection the windows hold.
    auto c = Connection::open(dbFile(), password());
    auto rs = Recordset::open(c, QStringLiteral("SELECT * FROM Master ORDER BY ID"));
    UserData data;
    // Every user field of each Master row is stored under that row's ID.
    for (rs->MoveFirst(); !rs->isEOF(); rs->MoveNext())
        for (const QString &field : userFieldNames())
            data[rs->value(QStringLiteral("ID")).toLongLong()][field] = rs->value(field);
    return data;
}

frmMenu &EditionTest::menu()
{
    frmMenu &m = form<frmMenu>();
    m.Show();
    return m;
}

void EditionTest::press(SCommandButton *button)
{
    // A full press and release is sent, although Click already fires on the press.
    QTest::mousePress(button, Qt::LeftButton);
    QTest::mouseRelease(button, Qt::LeftButton);
}

void EditionTest::flushDeletes() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

} // namespace fixtures
