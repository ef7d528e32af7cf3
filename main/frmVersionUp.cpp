#include "main/frmVersionUp.h"
#include "platform/DesignFonts.h"

#include "main/BusyScope.h"
#include "main/Globals.h"
#include "main/Migration.h"
#include "main/frmWait.h"
#include "platform/Database.h"
#include "platform/MsgBox.h"
#include "platform/Runtime.h"
#include "platform/Text.h"

#include <QElapsedTimer>
#include <QPlainTextEdit>
#include <QPointer>
#include <optional>

using namespace tesserin;

namespace {

const char *const kStartText = "コンバート開始\n";

// How often window events run during the copy, in milliseconds.
constexpr qint64 kEventsEveryMs = 15;

QString warningCaption() { return QStringLiteral("警告"); }

void tellFailure(const QString &what, const QString &detail)
{
    MsgBox(what + QStringLiteral("\r\n\r\n") + detail, vbOKOnly | vbExclamation, warningCaption());
}

} // namespace

frmVersionUp::frmVersionUp() : Form(Kind::MdiChild)
{
    setObjectName(QStringLiteral("frmVersionUp"));
    setWindowTitle(QStringLiteral("データをコンバートしています"));
    // A fixed single border: no resizing, no minimize or maximize.
    setFixedClientTwips(5400, 1215);
    setFont(designPixelFont(12, false));

    txtMsg = new QPlainTextEdit(this);
    txtMsg->setObjectName(QStringLiteral("txtMsg"));
    txtMsg->setReadOnly(true);
    txtMsg->setFocusPolicy(Qt::NoFocus);
    txtMsg->setPlainText(QString::fromUtf8(kStartText));
    // The main window is disabled while the text changes; the progress stays
    // as legible as in an enabled window.
    QPalette palette = txtMsg->palette();
    for (QPalette::ColorRole role : {QPalette::Text, QPalette::Base, QPalette::WindowText, QPalette::Window})
        palette.setColor(QPalette::Disabled, role, palette.color(QPalette::Active, role));
    txtMsg->setPalette(palette);
    setTwips(txtMsg, 120, 120, 5160, 975);
}

QString frmVersionUp::progressText(int visited, int total)
{
    // The count shown runs one ahead of the rows handled, as it always has.
    return QStringLiteral("コンバート進行中　・・・　") + Str(visited + 1) + QStringLiteral(" /") + Str(total);
}

double frmVersionUp::progressValue(int visited, int total) { return double(visited) / double(total + 2) * 100.0; }

namespace {

// What the window shows of a migration: itself with the start text, and
// while the rows are carried the main window off, the wait window up and
// the progress in both.
class WindowProgress : public MigrationProgress {
public:
    bool begun() const { return m_begun; }

    void migrationBegins() override
    {
        m_begun = true;
        // Showing the child window brings the main window up around it.
        m_window = &form<frmVersionUp>();
        m_window->Show();
        m_window->txtMsg->setPlainText(QString::fromUtf8(kStartText));
    }

    void carryBegins() override
    {
        // The main window off and the wait window up for the time of the
        // copy; carryEnds gives them back on every road out.
        m_busy.emplace(BusyScope::Wait::Shown);
        m_busy->waitWindow().ProgressBar1->setValue(0.0);
        m_progressAt = 0;
        m_sinceEvents.start();
    }

    void rowVisited(int visited, int total, bool carried) override
    {
        // Window events run at the first and the last ID and every few
        // milliseconds in between: often enough for the windows to stay
        // responsive and the progress to move smoothly, seldom enough that
        // repainting does not outweigh the copying. The progress is set after
        // the events ran, so the first repaint still shows the start text.
        if (carried || visited == total)
            m_progressAt = visited; // the last ID carried (or the last one visited)
        if (visited != 1 && visited != total && m_sinceEvents.elapsed() < kEventsEveryMs)
            return;
        DoEvents();
        m_sinceEvents.restart();
        if (m_progressAt > 0 && m_busy && m_window) {
            m_busy->waitWindow().ProgressBar1->setValue(frmVersionUp::progressValue(m_progressAt, total));
            m_window->txtMsg->setPlainText(frmVersionUp::progressText(m_progressAt, total));
        }
    }

    void carryEnds() override { m_busy.reset(); }

private:
    bool m_begun = false;
    QPointer<frmVersionUp> m_window;
    std::optional<BusyScope> m_busy;
    QElapsedTimer m_sinceEvents;
    int m_progressAt = 0;
};

// The designed message of each road that has one.
void tellOutcome(const VersionUpOutcome &outcome)
{
    switch (outcome.road) {
    case VersionUpRoad::NothingDelivered:
        break;
    case VersionUpRoad::Placed:
        if (outcome.deliveredLeft) {
            tellFailure(QStringLiteral("新しい問題データは使える状態になりましたが、"
                                       "届いたファイルを削除できませんでした。\r\n"
                                       "このファイルは削除してください。"),
                        outcome.reason);
        }
        break;
    case VersionUpRoad::NotPlaced:
        tellFailure(QStringLiteral("新しい問題データを使える状態にできませんでした。\r\n"
                                   "新しい問題データのファイルは残してあります。"),
                    outcome.reason);
        break;
    case VersionUpRoad::AlreadyApplied:
    case VersionUpRoad::Migrated:
        if (outcome.deliveredLeft) {
            tellFailure(QStringLiteral("新しい問題データへの引き継ぎは終わりましたが、"
                                       "届いたファイルを削除できませんでした。\r\n"
                                       "このファイルは削除してください。"),
                        outcome.reason);
        }
        break;
    case VersionUpRoad::InUseElsewhere:
        MsgBox(QStringLiteral("新しい問題データが届いていますが、問題データを開いているほかのウィンドウがあるため、"
                              "今は切り替えられません。\r\n"
                              "これまでの問題データをそのまま使います。\r\n"
                              "新しい問題データのファイルは残してあります。ほかのウィンドウをすべて閉じてから"
                              "起動し直すと、新しい問題データに切り替わります。\r\n\r\n"
                              "開かれている問題データ:\r\n") +
                   outcome.reason,
               vbOKOnly | vbInformation);
        break;
    case VersionUpRoad::NotMigrated:
        tellFailure(QStringLiteral("新しい問題データに学習履歴とメモを引き継げませんでした。\r\n"
                                   "これまでの問題データをそのまま使います。\r\n"
                                   "新しい問題データのファイルは残してあります。"),
                    outcome.reason);
        break;
    }
}

} // namespace

int frmVersionUp::versionup()
{
    WindowProgress progress;
    const VersionUpOutcome outcome = runVersionUp(migrationFiles(DataPath, DbFileName), databasePassword(), progress);
    // The messages come while the migration window is still up.
    tellOutcome(outcome);
    if (progress.begun())
        Forms::unload<frmVersionUp>();
    return 1;
}
