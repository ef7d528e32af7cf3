// The study menu's commands on the learner's own data: メモクリア and
// 履歴クリア clear every memo or every mark history of both question sets,
// showing their progress in the wait window; 履歴・メモ一覧 opens the history
// and memo list on the set of the chosen question form.
#include "drill/QuestionWindows.h"
#include "main/BusyScope.h"
#include "main/Clearing.h"
#include "main/Globals.h"
#include "main/frmMenu.h"
#include "main/frmWait.h"
#include "platform/MsgBox.h"
#include "platform/Runtime.h"

#include <QElapsedTimer>
#include <QPointer>

using namespace tesserin;

namespace {

const QString kQuestionCaption = QStringLiteral("質問");
const QString kMemoQuestion = QStringLiteral("メモをクリアーします。よろしいですか？");
const QString kHistoryQuestion = QStringLiteral("履歴をクリアーします。よろしいですか？");
const QString kMemoFailed = QStringLiteral("メモをクリアーできませんでした。");
const QString kHistoryFailed = QStringLiteral("履歴をクリアーできませんでした。");
const QString kFailureCaption = QStringLiteral("警告");

// Window events run at most this often while a set is written: often enough
// for the wait window to repaint, rarely enough not to slow the writing down.
constexpr qint64 kYieldIntervalMs = 30;

// How one set is cleared and how its rows move the wait window's bar.
struct SetClearing {
    RecordsetPtr set;
    ClearingPlan plan;
    // The bar's value after row c of n, or nothing when this part leaves the
    // bar alone.
    std::function<double(int c, int n)> progress;
};

// rsTarget becomes the set, with no filter: every one of its rows.
void targetWholeSet(const RecordsetPtr &set)
{
    rsTarget = set;
    CurrentFilter = QString();
    if (rsTarget)
        rsTarget->Filter(CurrentFilter);
}

void runClearing(const QString &question, const QString &failure, const SetClearing (&parts)[2])
{
    const int answer = MsgBox(question, vbOKCancel, kQuestionCaption);
    // The wait window is shown and the main window disabled for the whole
    // command, whatever the answer was and however it ends.
    BusyScope scope(BusyScope::Wait::Shown);
    if (answer != vbOK)
        return;

    const QPointer<RealProgressBar> bar = scope.waitWindow().ProgressBar1;
    QElapsedTimer sinceYield;
    sinceYield.start();
    try {
        for (const SetClearing &part : parts) {
            targetWholeSet(part.set);
            // A set without rows is skipped; the other one is still cleared.
            if (!rsTarget || rsTarget->RecordCount() == 0)
                continue;
            clearFields(*rsTarget, part.plan, [&](int c, int n) {
                if (sinceYield.elapsed() >= kYieldIntervalMs) {
                    DoEvents();
                    sinceYield.restart();
                }
                if (part.progress && bar)
                    bar->setValue(part.progress(c, n));
            });
        }
    } catch (const DbError &e) {
        // The set being written is left as it was; a set cleared before it
        // stays cleared.
        scope.end();
        MsgBox(failure + QStringLiteral("\r\n") + e.message(), vbOKOnly | vbExclamation, kFailureCaption);
        return;
    }
}

} // namespace

void frmMenu::cmdMemoClear_Click()
{
    const SetClearing parts[2] = {
        {rsTakuitu, memoClearing(QStringLiteral("T")), [](int c, int n) { return double(c) / n * 100 / 2; }},
        {rsKijutu, memoClearing(QStringLiteral("K")), [](int c, int n) { return 50 + double(c) / n * 100 / 2; }},
    };
    runClearing(kMemoQuestion, kMemoFailed, parts);
}

void frmMenu::cmdRirekiClear_Click()
{
    // The multiple-choice rows alone fill the bar; the written rows leave it.
    const SetClearing parts[2] = {
        {rsTakuitu, takuituHistoryClearing(), [](int c, int n) { return double(c) / n * 100; }},
        {rsKijutu, kijutuHistoryClearing(), nullptr},
    };
    runClearing(kHistoryQuestion, kHistoryFailed, parts);
}

void frmMenu::cmdRirekiShow_Click()
{
    Write_Regist();
    rsTarget = optGosya->isChecked() || optItimon->isChecked() ? rsTakuitu : rsKijutu;
    rsTarget->Filter(CurrentFilter);
    // An empty set is the history window's to handle.
    openHistoryList();
    Hide();
}
