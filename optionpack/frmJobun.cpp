/*
 * Runs the statute search window. On load it fills the list from the pack's list file and reopens
 * the statute chosen last; a choice opens that statute's database, and a search looks the two
 * typed numbers up in the index built at the open. The open statute lives in the shared cnJobun,
 * rsJobun and ixJobun, and closeStatute empties all three together. Return in either number box
 * searches as the button does.
 */
#include "optionpack/frmJobun.h"

#include "optionpack/OpGlobals.h"
#include "optionpack/Statutes.h"
#include "platform/DesignFonts.h"
#include "platform/MsgBox.h"
#include "platform/Paths.h"
#include "platform/SettingKeys.h"
#include "platform/Text.h"
#include "platform/WindowGeometry.h"

#include <QComboBox>
#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTextEdit>
#include <QTimer>

using namespace tesserinop;

namespace {

// These are the smallest client size in twips that Form_Resize allows; the text box's first width
// is derived from the same width.
constexpr int kMinWidth = 7500;
constexpr int kMinHeight = 2025;

// The recordset is dropped before its connection is closed. The index is replaced by an empty one,
// so no text of the previous statute can still be found.
void closeStatute()
{
    rsJobun.reset();
    if (cnJobun)
        cnJobun->close();
    cnJobun.reset();
    ixJobun = statutes::ArticleIndex();
}

// Database text and notFoundText use CR LF line ends; only LF reaches the text box.
QString displayText(QString text) { return text.replace(QStringLiteral("\r\n"), QStringLiteral("\n")); }

QLineEdit *numberBox(QWidget *parent, const char *name, double l, double t)
{
    auto *e = new QLineEdit(parent);
    e->setObjectName(QLatin1String(name));
    e->setToolTip(QStringLiteral("条文番号を入力してください"));
    e->setFont(designPointFont(9, false));
    e->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    setTwips(e, l, t, 900, 330);
    return e;
}

QLabel *lineLabel(QWidget *parent, const char *name, const QString &text, double l, double w)
{
    auto *lbl = new QLabel(text, parent);
    lbl->setObjectName(QLatin1String(name));
    lbl->setFont(designPointFont(9, false));
    lbl->setAlignment(Qt::AlignCenter);
    setTwips(lbl, l, 120, w, 330);
    return lbl;
}

} // namespace

frmJobun::frmJobun()
{
    setWindowTitle(QStringLiteral("条文検索"));
    cmbHourei = new QComboBox(this);
    cmbHourei->setObjectName(QStringLiteral("cmbHourei"));
    cmbHourei->setToolTip(QStringLiteral("参照したい法令を選択してください"));
    cmbHourei->setFont(designPointFont(9, false));
    setTwips(cmbHourei, 120, 120, 3000, 330);
    Label1 = lineLabel(this, "Label1", QStringLiteral("第"), 3240, 300);
    Text2 = numberBox(this, "Text2", 3540, 120);
    Label2 = lineLabel(this, "Label2", QStringLiteral("条の"), 4440, 600);
    Text3 = numberBox(this, "Text3", 5040, 120);
    cmdSearch = new QPushButton(QStringLiteral("検索"), this);
    cmdSearch->setObjectName(QStringLiteral("cmdSearch"));
    cmdSearch->setToolTip(QStringLiteral("条文を検索して表示します"));
    cmdSearch->setFont(designPointFont(9, false));
    setTwips(cmdSearch, 3540, 600, 2400, 450);
    RichTextBox1 = new QTextEdit(this);
    RichTextBox1->setObjectName(QStringLiteral("RichTextBox1"));
    RichTextBox1->setReadOnly(true);
    RichTextBox1->setAcceptRichText(false);
    RichTextBox1->setFont(designPointFont(11, false));
    setTwips(RichTextBox1, 120, 1200, kMinWidth - 360, 7515 - 1860);

    connect(cmbHourei, qOverload<int>(&QComboBox::activated), this, [this] { cmbHourei_Click(); });
    connect(cmdSearch, &QPushButton::clicked, this, &frmJobun::cmdSearch_Click);
    Text2->installEventFilter(this);
    Text3->installEventFilter(this);
}

QString frmJobun::packFolder() { return AppPath(); }

void frmJobun::Form_Load()
{
    restoreWindowGeometry(this, Geometry::Jobun);
    cmbHourei->clear();
    const QString listPath = nativePath(packFolder() + QLatin1Char('\\') + statutes::listFileName());
    const statutes::StatuteList list = statutes::readStatuteList(listPath);
    if (list.status == statutes::ListStatus::Missing) {
        MsgBox(QStringLiteral("法令の一覧（%1）が見つかりません。").arg(listPath), vbOKOnly + vbExclamation);
        return;
    }
    if (list.status == statutes::ListStatus::Empty) {
        MsgBox(QStringLiteral("法令の一覧（%1）に法令がありません。").arg(listPath), vbOKOnly + vbExclamation);
        return;
    }
    cmbHourei->addItems(list.names);
    // Val gives 0 for a missing or non-numeric setting. Any value outside the list, such as 5 when
    // three statutes are listed, also falls back to the first one.
    qint64 index = roundHalfEven(Val(readSetting(Key::JobunIndex)));
    if (index < 0 || index >= cmbHourei->count())
        index = 0;
    cmbHourei->setCurrentIndex(int(index));
    // setCurrentIndex does not emit activated, which fires only on a user's choice, so the handler
    // is called directly to open the statute.
    cmbHourei_Click();
}

void frmJobun::cmbHourei_Click()
{
    const int index = cmbHourei->currentIndex();
    // The position is saved before the open, so a statute that fails to open is still the one
    // chosen next time.
    writeSetting(Key::JobunIndex, Str(index));
    const QString name = cmbHourei->itemText(index);
    // With no current item the index is -1 and the text is empty, which closes any open statute
    // instead of opening a file.
    if (name.isEmpty())
        closeStatute();
    else
        openStatute(name);
    // Each new choice resets the boxes to article 1 with no branch and clears the previous
    // article's text.
    Text2->setText(QStringLiteral("1"));
    Text3->clear();
    RichTextBox1->clear();
}

void frmJobun::openStatute(const QString &name)
{
    closeStatute();
    const QString path = nativePath(statutes::databasePath(packFolder(), name));
    // The name is checked before the file, so a list entry with a separator or ".." gets the same
    // not-found message and no file outside the pack folder is opened.
    if (!statutes::isPlainName(name) || !fileExists(path)) {
        MsgBox(QStringLiteral("法令のデータ（%1）が見つかりません。").arg(path), vbOKOnly + vbExclamation);
        return;
    }
    try {
        ConnectionPtr connection = Connection::open(path, databasePassword());
        RecordsetPtr rows = Recordset::open(connection, QStringLiteral("SELECT * FROM main"));
        // The index is built before the shared handles are set. If the open or the read throws,
        // none of them points at a half-opened statute.
        ixJobun = statutes::ArticleIndex(*rows);
        cnJobun = connection;
        rsJobun = rows;
    } catch (const DbError &) {
        closeStatute();
        MsgBox(QStringLiteral("法令のデータ（%1）を開くことができません。").arg(path), vbOKOnly + vbExclamation);
    }
}

void frmJobun::cmdSearch_Click()
{
    // A branch number of 1 means the article itself.
    if (statutes::boxNumber(Text3->text()) == 1)
        Text3->clear();
    // Once the clearing is done, branch 1 typed in Text3 gives y = 0, so article 5 branch 1 finds
    // the row stored as (5, 0).
    const double x = statutes::boxNumber(Text2->text());
    const double y = statutes::boxNumber(Text3->text());
    // With no statute open the index is not consulted, and the not-found text is shown.
    const std::optional<QString> found = rsJobun ? ixJobun.find(x, y) : std::nullopt;
    RichTextBox1->setPlainText(displayText(found ? *found : statutes::notFoundText()));
}

void frmJobun::Form_Resize()
{
    if (WindowState() == vbMinimized)
        return;
    const QRect g = twipsGeometry();
    int width = g.width();
    int height = g.height();
    // A window smaller than the minimum in either direction is set back to it, keeping its
    // position.
    if (width < kMinWidth || height < kMinHeight) {
        width = qMax(width, kMinWidth);
        height = qMax(height, kMinHeight);
        setTwipsGeometry(g.x(), g.y(), width, height);
    }
    // The text box keeps a 120-twip margin on each side and 1200 twips above it for the controls;
    // for example, a width of 7500 gives a box 7140 wide.
    setTwips(RichTextBox1, 120, 1200, qMax(0, width - 360), qMax(0, height - 1860));
}

void frmJobun::Form_QueryUnload(int &cancel, int unloadMode)
{
    Q_UNUSED(cancel);
    Q_UNUSED(unloadMode);
    saveWindowGeometry(this, Geometry::Jobun);
}

bool frmJobun::eventFilter(QObject *watched, QEvent *event)
{
    auto *box = qobject_cast<QLineEdit *>(watched);
    if (box && (box == Text2 || box == Text3)) {
        if (event->type() == QEvent::FocusIn) {
            // The selection is deferred until the event loop runs again, after the focus change
            // has been handled, so the whole number is selected and typing replaces it.
            QTimer::singleShot(0, box, [box] { box->selectAll(); });
        } else if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent *>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                cmdSearch_Click();
                box->selectAll();
                // Returning true keeps the Return key from reaching the box or the window.
                return true;
            }
        }
    }
    return Form::eventFilter(watched, event);
}
