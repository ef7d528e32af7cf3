/*
 * Generates a synthetic question database and the program folder that holds it. writeLargeEdition
 * recreates the file and writes the schema, 16 subjects, a catch-all year plus the years 1994 to
 * 2016, and 16 themes. It then builds every question in memory and inserts them in one batch. A
 * fixed seed makes the contents identical for a given count. writeLargeProgramFolder writes the
 * edition's ini first, then the database; a DbError becomes a false return carrying its message.
 */
#include "bench/LargeEdition.h"
#include "platform/QuestionSchema.h"
#include "series/Hantei.h"

#include <QDir>
#include <QFile>
#include <random>

namespace {
const char *const kSubjects[16] = {"民法総則", "物権法",   "債権総論",     "債権各論", "親族法", "相続法",
                                   "憲法",     "行政法",   "地方自治法",   "商法",     "会社法", "基礎法学",
                                   "一般知識", "情報通信", "個人情報保護", "文章理解"};
const char *const kWords[] = {"代理", "時効", "抵当権", "契約", "解除",   "損害賠償", "相続", "遺言",
                              "条例", "処分", "取消し", "株主", "取締役", "登記",     "占有", "債務不履行"};
} // namespace

bool writeLargeEdition(const QString &nativeFile, const QString &password, int questions, QString *error)
{
    try {
        // Any file left at this path is deleted first; a failed removal, as when there is none, is
        // ignored.
        QFile::remove(nativeFile);
        auto c = Connection::create(nativeFile, password);
        createQuestionSchema(*c);
        for (int k = 0; k < 16; ++k)
            insertSubject(*c, k + 1, QString::fromUtf8(kSubjects[k]));
        insertYear(*c, QStringLiteral("全年度"));
        for (int y = 1994; y <= 2016; ++y)
            insertYear(*c, QStringLiteral("%1年度").arg(y));
        for (int t = 0; t < 16; ++t)
            insertTheme(*c, t + 1, QStringLiteral("テーマ%1").arg(t + 1),
                        {QString::fromUtf8(kWords[t]), QString::fromUtf8(kWords[(t + 3) % 16])});

        // A fixed seed gives the same sequence on every run, but each value depends on the order
        // of the rng() calls below; adding or moving one call changes every later question.
        std::mt19937 rng(12345);
        const QChar marks[] = {hantei::kUnderstood, hantei::kReview, hantei::kNotYet};
        std::vector<QuestionRecord> batch;
        batch.reserve(size_t(questions));
        for (int i = 0; i < questions; ++i) {
            QuestionRecord q;
            q.ID = i + 1;
            // Every tenth question is a written one (i = 9 gives ID 10). At 10,000 questions that
            // makes 1,000 written and 9,000 multiple choice.
            q.Kitaku_Flag = (i % 10 == 9) ? 1 : 0;
            // rng() % 22 is 0 to 21, so the years run from 1995 to 2016.
            q.Main_Nendo = 1995 + int(rng() % 22);
            q.Nendo_Nendo = QStringLiteral("%1年度").arg(q.Main_Nendo);
            q.Kamoku_Code = int(rng() % 16) + 1;
            q.Kamoku_mei = QString::fromUtf8(kSubjects[q.Kamoku_Code - 1]);
            // Question numbers cycle from 1 to 60.
            q.Mondai_No = i % 60 + 1;
            q.Kitaku = q.Kitaku_Flag ? QStringLiteral("記述式") : QStringLiteral("択一式");
            const QString w = QString::fromUtf8(kWords[rng() % 16]);
            q.T_Syutudai = QStringLiteral("%1に関する次の記述のうち、正しいものはどれか。").arg(w);
            // Exactly one statement of the five is correct: the one at index key (0 to 4).
            const int key = int(rng() % 5);
            for (int n = 0; n < 5; ++n) {
                q.T_Mondai[n] = QStringLiteral("第%1問の記述%2。%3について、当事者の合意があれば、"
                                               "その効力は第三者にも及ぶとするのが判例である。")
                                    .arg(i + 1)
                                    .arg(n + 1)
                                    .arg(QString::fromUtf8(kWords[(i + n) % 16]));
                q.T_Kaitou[n] = n == key;
                q.T_Kaisetu[n] = QStringLiteral("解説%1。条文の趣旨から考えると、この記述は%2。[テキスト p.%3]")
                                     .arg(n + 1)
                                     .arg(n == key ? QStringLiteral("正しい") : QStringLiteral("誤り"))
                                     .arg(rng() % 400 + 1);
                // Histories are 0 to 60 marks long. An empty one leaves T_Hantei[n] untouched
                // rather than assigning an empty string.
                const int len = int(rng() % 61);
                QString h;
                for (int m = 0; m < len; ++m)
                    h += marks[rng() % 3];
                if (len > 0)
                    q.T_Hantei[n] = h;
                // About one statement in twenty gets a memo.
                if (rng() % 20 == 0)
                    q.T_Memo[n] = QStringLiteral("メモ %1").arg(i);
            }
            if (q.Kitaku_Flag) {
                q.K_Syutudai = QStringLiteral("記述式問題");
                q.K_Mondai = QStringLiteral("%1について40字程度で記述しなさい。").arg(w);
                for (int n = 0; n < 5; ++n)
                    q.K_Kaitou[n] = QStringLiteral("模範解答%1").arg(n + 1);
                // A written question's history is a copy of its first statement's.
                q.K_Hantei = q.T_Hantei[0];
            }
            batch.push_back(std::move(q));
        }
        insertQuestions(*c, batch);
        return true;
    } catch (const DbError &e) {
        if (error)
            *error = e.message();
        return false;
    }
}

bool writeLargeProgramFolder(const QString &folder, const QString &password, int questions, QString *error)
{
    QDir().mkpath(folder + QStringLiteral("/_big"));
    QFile ini(folder + QStringLiteral("/_big/big.ini"));
    if (!ini.open(QIODevice::WriteOnly)) {
        if (error)
            *error = ini.errorString();
        return false;
    }
    // The lines end in CRLF, and DbFileName begins with a backslash, as largeProgramFolder's
    // DbFileName does.
    ini.write("\"EditionTitle=Benchmark Edition\"\r\n"
              "ChoiceCount =5\r\n"
              "DbFileName  =\\big.db\r\n"
              "BaseUrl     =http://localhost/\r\n"
              "TimeItimon  =30\r\nTimeGosya   =120\r\nTimeKijutu  =300\r\n"
              "SoundFile   =\\alarm.wav\r\nNoticeRate  =0\r\nDataVersion =1.5\r\n");
    ini.close();
    // The database is written to the big.db that the ini names, inside _big.
    return writeLargeEdition(folder + QStringLiteral("/_big/big.db"), password, questions, error);
}
