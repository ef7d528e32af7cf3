// The demo data as the build made them (never the program folder's copies,
// which the program writes into), checked through the program's own code:
// every year button of the study menu that finds multiple-choice questions
// finds written ones too, every article an explanation cites is found by the
// statute search, and the lecture pack that comes with an edition counts as
// installed.
#include "main/MenuCommands.h"
#include "main/MenuFilters.h"
#include "optionpack/Statutes.h"
#include "platform/Database.h"
#include "series/QuestionSets.h"

#include <QDir>
#include <QMap>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

struct DemoEdition {
    const char *code;
    bool hasLectures;
};

void PrintTo(const DemoEdition &e, std::ostream *os) { *os << e.code; }

QString demoDir() { return QStringLiteral(TESSERIN_DEMO_DIR); }

class DemoDataTest : public ::testing::TestWithParam<DemoEdition> {
protected:
    QString dataPath() const { return demoDir() + QStringLiteral("/_") + QLatin1String(GetParam().code); }
    QuestionSets openSets() const
    {
        return openQuestionSets(dataPath() + QStringLiteral("/%1.db").arg(QLatin1String(GetParam().code)),
                                databasePassword());
    }
};

TEST_P(DemoDataTest, EveryYearWithMultipleChoiceQuestionsHasWrittenOnes)
{
    const QuestionSets sets = openSets();
    const int nendo = sets.nendo->fieldIndex(QStringLiteral("Nendo"));
    bool anyYear = false;
    for (int button = 1; button < sets.nendo->RecordCount(); ++button) {
        const QString filter = yearFilter(button);
        sets.takuitu->Filter(filter);
        if (sets.takuitu->RecordCount() == 0)
            continue;
        anyYear = true;
        sets.kijutu->Filter(filter);
        EXPECT_GT(sets.kijutu->RecordCount(), 0)
            << sets.nendo->rawValue(sets.nendo->view()[size_t(button)], nendo).toString().toStdString();
    }
    EXPECT_TRUE(anyYear);
}

// The articles "<statute>N条" and "<statute>N条のB" an explanation cites. The
// statute is the longest of the known names the letters before the number
// end with ("…とともに憲法21条" cites 憲法); a citation that ends with none of
// them is returned with an empty statute.
struct Citation {
    QString statute;
    int article = 0;
    int branch = 0;
    QString text;
};

int digits(const QString &text)
{
    int n = 0;
    for (const QChar c : text)
        n = n * 10 + c.digitValue();
    return n;
}

std::vector<Citation> citations(const QString &text, const QStringList &statutes)
{
    static const QRegularExpression cite(
        QStringLiteral("([\\p{sc=Han}\\p{sc=Katakana}ー]+?)第?([0-9０-９]+)条(?:の([0-9０-９]+))?"));
    std::vector<Citation> found;
    for (auto it = cite.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        Citation c;
        for (const QString &name : statutes)
            if (m.captured(1).endsWith(name) && name.size() > c.statute.size())
                c.statute = name;
        c.article = digits(m.captured(2));
        c.branch = digits(m.captured(3));
        c.text = m.captured(0);
        found.push_back(c);
    }
    return found;
}

// The statute search's own road: the list file, then per entry its database
// read through "SELECT * FROM main" into the article index.
QMap<QString, statutes::ArticleIndex> demoStatutes()
{
    const QString folder = demoDir() + QStringLiteral("/tesserinop");
    const statutes::StatuteList list = statutes::readStatuteList(QDir(folder).filePath(statutes::listFileName()));
    EXPECT_EQ(list.status, statutes::ListStatus::Ok);
    QMap<QString, statutes::ArticleIndex> found;
    for (const QString &name : list.names) {
        EXPECT_TRUE(statutes::isPlainName(name)) << name.toStdString();
        auto connection = Connection::open(QDir(folder).filePath(name + QStringLiteral(".dat")), databasePassword());
        found.insert(name, statutes::ArticleIndex(*Recordset::open(connection, QStringLiteral("SELECT * FROM main"))));
    }
    return found;
}

TEST_P(DemoDataTest, EveryArticleAnExplanationCitesIsFoundByTheStatuteSearch)
{
    const QMap<QString, statutes::ArticleIndex> statutes = demoStatutes();
    const QuestionSets sets = openSets();
    const struct {
        RecordsetPtr set;
        const char *prefix;
    } forms[] = {{sets.takuitu, "T"}, {sets.kijutu, "K"}};
    bool anyCitation = false;
    for (const auto &form : forms) {
        const int id = form.set->fieldIndex(QStringLiteral("ID"));
        for (int row : form.set->view()) {
            for (int n = 1; n <= 5; ++n) {
                const QString field = QStringLiteral("%1%2_Kaisetu").arg(QLatin1String(form.prefix)).arg(n);
                const QString text = form.set->rawValue(row, form.set->fieldIndex(field)).toString();
                for (const Citation &c : citations(text, statutes.keys())) {
                    SCOPED_TRACE(QStringLiteral("question %1, %2: %3")
                                     .arg(form.set->rawValue(row, id).toString(), field, c.text)
                                     .toStdString());
                    anyCitation = true;
                    ASSERT_FALSE(c.statute.isEmpty()) << "no demo statute of that name";
                    EXPECT_TRUE(statutes[c.statute].find(c.article, c.branch).has_value());
                }
            }
        }
    }
    EXPECT_TRUE(anyCitation);
}

TEST_P(DemoDataTest, ShippedLecturesComeWithTheMarkerTheLectureOptionLooksFor)
{
    const bool lectures = QDir(dataPath() + QStringLiteral("/KOR")).exists();
    EXPECT_EQ(lectures, GetParam().hasLectures);
    EXPECT_EQ(lecturePackInstalled(dataPath()), lectures);
}

INSTANTIATE_TEST_SUITE_P(Demo, DemoDataTest, ::testing::Values(DemoEdition{"zop", true}, DemoEdition{"qiv", false}),
                         [](const auto &info) { return std::string(info.param.code); });

} // namespace
