/*
 * Study menu child window: three columns of selection buttons filled from label tables, option
 * groups, a keyword search and command buttons, all placed in twips on a fixed-size form.
 * Form_Load opens the question database into shared record sets and resets the question form to
 * multiple choice. It then reads the other options back from settings and fills the buttons. Each
 * selection builds a filter string into the shared CurrentFilter and calls go_mondai. go_mondai
 * saves the options, picks the multiple-choice or written set as rsTarget and filters it. It then
 * builds the random order and opens a question window.
 */
#include "main/frmMenu.h"
#include "platform/DesignFonts.h"

#include "controls/AnyShape.h"
#include "controls/SCommandButton.h"
#include "drill/QuestionWindows.h"
#include "main/BusyScope.h"
#include "main/CustomFont.h"
#include "main/Globals.h"
#include "main/PictureButton.h"
#include "series/QuestionSets.h"
#include "main/RandomOrder.h"
#include "main/Textbook.h"
#include "platform/WindowPictures.h"
#include "main/frmMain.h"
#include "platform/AppTitle.h"
#include "platform/BindingSource.h"
#include "platform/MsgBox.h"
#include "platform/OptionGroups.h"
#include "platform/Paths.h"
#include "platform/Runtime.h"
#include "platform/SettingKeys.h"
#include "platform/Settings.h"
#include "platform/Text.h"
#include "platform/TwipsWidgets.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

using namespace tesserin;

// A compile-time check that the two constants agree, so the shared random-order tables have room
// for every position.
static_assert(kRndSize == kRandomPositions, "the shared random-order tables hold every position");

namespace {

const QString kMenuCaption = QStringLiteral("学習メニュー");
// The edition that ships no written questions.
const QString kNoWrittenEdition = QStringLiteral("Qivora過去問題集");

// Each maker returns a widget with its object name, tooltip or picture and its geometry given in
// twips, owned by the parent.
QRadioButton *makeOption(QWidget *parent, const char *name, const QString &caption, const QString &tip, double l,
                         double t, double w, double h)
{
    auto *option = new QRadioButton(caption, parent);
    option->setObjectName(QString::fromLatin1(name));
    option->setToolTip(tip);
    setTwips(option, l, t, w, h);
    return option;
}

QLabel *makeImage(QWidget *parent, const char *name, const QString &picture, double l, double t, double w, double h)
{
    auto *image = new QLabel(parent);
    image->setObjectName(QString::fromLatin1(name));
    image->setPixmap(windowPicture(picture));
    image->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setTwips(image, l, t, w, h);
    return image;
}

QPushButton *makeSelectionButton(QWidget *parent, const QString &name, const QString &tip, double l, double t, double w,
                                 double h)
{
    auto *button = new QPushButton(parent);
    button->setObjectName(name);
    button->setToolTip(tip);
    setTwips(button, l, t, w, h);
    return button;
}

// Fills the buttons from the rows of a label table, in stored order, until
// the table or the buttons run out.
void fillFromTable(const RecordsetPtr &table, const QString &field, QPushButton *const *buttons, int count)
{
    // A null table leaves the buttons as fillButtons reset them: blank and disabled.
    if (!table)
        return;
    table->MoveFirst();
    // The loop stops at whichever runs out first. With 5 rows and 8 buttons, buttons 5 to 7 stay
    // blank and disabled.
    for (int i = 0; i < count && !table->isEOF(); ++i) {
        buttons[i]->setText(table->text(field));
        buttons[i]->setEnabled(true);
        table->MoveNext();
    }
}

} // namespace

frmMenu::frmMenu() : Form(Kind::MdiChild)
{
    setWindowTitle(kMenuCaption);
    // The client area is fixed in twips, and buildControls places every control in twips inside
    // it.
    setFixedClientTwips(11100, 9825);
    fillBackground(this, Qt::white);
    setFont(designPixelFont(12));
    buildControls();
}

void frmMenu::buildControls()
{
    // ---- the three selection columns ------------------------------------------
    Frame1 = twipsGroupBox(this, QStringLiteral("Frame1"), QStringLiteral("科目別学習"), 120, 120, 2415, 8415);
    Frame2 = twipsGroupBox(this, QStringLiteral("Frame2"), QStringLiteral("年度別学習"), 2760, 120, 2415, 8415);
    Frame3 = twipsGroupBox(this, QStringLiteral("Frame3"), QStringLiteral("選択学習"), 5400, 120, 2415, 8415);

    // Subject buttons are 375 twips high and 480 apart from 720 down. Example: button 3 has its
    // top at 720+3*480 = 2160.
    for (int i = 0; i < kSubjectButtons; ++i) {
        cmdKamoku[i] = makeSelectionButton(Frame1, QStringLiteral("cmdKamoku_%1").arg(i),
                                           QStringLiteral("科目別に出題されます"), 120, 720 + 480 * i, 2175, 375);
        connect(cmdKamoku[i], &QPushButton::clicked, this, [this, i] { cmdKamoku_Click(i); });
    }
    // The year column: the all-years button, then a second slot in which
    // buttons 1 to 8 lie on one another (button 1 hidden), then one slot per
    // button from 9 on.
    for (int i = 0; i < kYearButtons; ++i) {
        double top = 720, width = 2175, height = 375;
        // From button 9 on, each button gets its own slot: button 9 at 1680, button 10 at 2160.
        if (i >= 9) {
            top = 1680 + 480 * (i - 9);
        } else if (i == 1) {
            top = 1200, width = 2055, height = 180;
        } else if (i == 2) {
            top = 1320, width = 2055, height = 180;
        } else if (i == 3 || i == 4) {
            top = 1200, height = 180;
        } else if (i >= 5) {
            top = 1200;
        }
        cmdNendo[i] = makeSelectionButton(Frame2, QStringLiteral("cmdNendo_%1").arg(i),
                                          QStringLiteral("年度別に出題されます"), 120, top, width, height);
        // The year handler receives the button's index, not its caption, and yearFilter works from
        // that index.
        connect(cmdNendo[i], &QPushButton::clicked, this, [this, i] { cmdNendo_Click(i); });
    }
    cmdNendo[1]->setVisible(false);
    for (int i = 0; i < kThemeButtons; ++i) {
        cmdSentaku[i] = makeSelectionButton(Frame3, QStringLiteral("cmdSentaku_%1").arg(i),
                                            QStringLiteral("テーマ別に出題されます"), 120, 720 + 480 * i, 2175, 375);
        connect(cmdSentaku[i], &QPushButton::clicked, this, [this, i] { cmdSentaku_Click(i); });
    }

    // ---- options ----------------------------------------------------------------
    Frame4 = twipsGroupBox(this, QStringLiteral("Frame4"), QStringLiteral("オプション"), 8040, 120, 2895, 6735);
    Frame6 = twipsGroupBox(Frame4, QStringLiteral("Frame6"), QStringLiteral("出題形式"), 120, 600, 2655, 1095);
    optGosya = makeOption(Frame6, "optGosya", QStringLiteral("択一式"), QStringLiteral("択一形式で出題します"), 120,
                          360, 1815, 255);
    optKijutu =
        makeOption(Frame6, "optKijutu", QStringLiteral("記述式 or 選択式"),
                   QStringLiteral("記述式や選択式で出題します。自分で入力することもできます。"), 120, 720, 1695, 255);
    Frame8 = twipsGroupBox(Frame4, QStringLiteral("Frame8"), QStringLiteral("出題範囲"), 120, 1800, 2655, 1455);
    optAll = makeOption(Frame8, "optAll", QStringLiteral("全問題を出題"),
                        QStringLiteral("自己判定にかかわらず、すべての問題を出題します"), 120, 360, 1815, 255);
    optNotKanpeki = makeOption(Frame8, "optNotKanpeki", QStringLiteral("\"理解済\"問題を外す"),
                               QStringLiteral("自己判定で「完璧」だった問題を抜いて出題します（効果的な復習用！）"),
                               120, 720, 2175, 255);
    optBoro = makeOption(Frame8, "optBoro", QStringLiteral("\"未理解\"問題のみ出題"),
                         QStringLiteral("自己判定で「ボロボロ」だった問題のみを出題します（苦手問題克服用！）"), 120,
                         1080, 2295, 255);
    Frame9 = twipsGroupBox(Frame4, QStringLiteral("Frame9"), QStringLiteral("出題順序"), 120, 3360, 2655, 1095);
    optJunban = makeOption(Frame9, "optJunban", QStringLiteral("順番通り"), QStringLiteral("順番通り出題します"), 120,
                           360, 975, 255);
    optRandom = makeOption(Frame9, "optRandom", QStringLiteral("ランダム"), QStringLiteral("ランダムに出題します"), 120,
                           720, 975, 255);
    // The question-form, range and order options form three separate exclusive groups, and
    // optItimon stays out of them.
    optionGroup(this, {optGosya, optKijutu});
    optionGroup(this, {optAll, optNotKanpeki, optBoro});
    optionGroup(this, {optJunban, optRandom});

    txtKeyWord = new QLineEdit(Frame4);
    txtKeyWord->setObjectName(QStringLiteral("txtKeyWord"));
    setTwips(txtKeyWord, 120, 5520, 2655, 375);
    cmdKeyWord =
        twipsCommandButton(Frame4, QStringLiteral("cmdKeyWord"), QStringLiteral("検索実行"), 120, 6240, 2655, 375);

    // ---- commands along the bottom --------------------------------------------------
    cmdRirekiShow = twipsCommandButton(this, QStringLiteral("cmdRirekiShow"), QStringLiteral("履歴・メモ一覧"), 120,
                                       8640, 2415, 375);
    cmdWWW = twipsCommandButton(this, QStringLiteral("cmdWWW"), QStringLiteral("ホームページ"), 2760, 8640, 2415, 375);
    cmdHelp = twipsCommandButton(this, QStringLiteral("cmdHelp"), QStringLiteral("ヘルプ"), 5400, 8640, 2415, 375);
    cmdMemoClear =
        twipsCommandButton(this, QStringLiteral("cmdMemoClear"), QStringLiteral("メモクリア"), 120, 9120, 1155, 375);
    cmdRirekiClear =
        twipsCommandButton(this, QStringLiteral("cmdRirekiClear"), QStringLiteral("履歴クリア"), 1440, 9120, 1125, 375);
    cmdOP = twipsCommandButton(this, QStringLiteral("cmdOP"), QStringLiteral("オプション起動"), 2760, 9120, 2415, 375);
    cmdWWWSupport = twipsCommandButton(this, QStringLiteral("cmdWWWSupport"), QStringLiteral("お困りですか？"), 5400,
                                       9120, 2415, 375);

    // The end button is a picture shape, not a push button, with its picture at offset 0,0 and a
    // pointing-hand cursor.
    cmdEnd = new AnyShape(this);
    cmdEnd->setObjectName(QStringLiteral("cmdEnd"));
    cmdEnd->setCaption(QString());
    cmdEnd->setImageX(0);
    cmdEnd->setImageY(0);
    cmdEnd->setPicture(windowPicture(QStringLiteral("menu_end.png")));
    cmdEnd->setCursor(Qt::PointingHandCursor);
    setTwips(cmdEnd, 9120, 8640, 1815, 855);

    // ---- pictures ------------------------------------------------------------------
    Image1 = makeImage(Frame1, "Image1", QStringLiteral("menu_head_subject.png"), 0, 0, 2310, 510);
    Image2 = makeImage(Frame2, "Image2", QStringLiteral("menu_head_year.png"), 0, 0, 2310, 510);
    Image3 = makeImage(Frame3, "Image3", QStringLiteral("menu_head_theme.png"), 0, 0, 2310, 510);
    Image5 = makeImage(Frame4, "Image5", QStringLiteral("menu_head_option.png"), 0, 0, 2310, 510);
    Image4 = makeImage(Frame4, "Image4", QStringLiteral("menu_head_keyword.png"), 0, 4800, 2310, 510);
    Image7 = makeImage(this, "Image7", QStringLiteral("menu_note.png"), 8640, 6960, 2265, 780);

    // ---- beyond the right edge: not shown at the window's size, driven by code ----
    optItimon = makeOption(this, "optItimon", QStringLiteral("一問一答（○×式）"),
                           QStringLiteral("一問一答形式で出題します"), 11400, 2640, 1815, 180);
    // Alone on the window and in no group: its value does not depend on the
    // question-form group.
    optItimon->setAutoExclusive(false);
    Frame5 = twipsGroupBox(this, QStringLiteral("Frame5"), QStringLiteral("ﾚｸﾁｬｰ"), 11400, 1320, 1335, 1095);
    Frame5->setToolTip(QStringLiteral("講義パックをお使いの方だけ設定できます。先生が音声で解説をします。"));
    optKogiAri =
        makeOption(Frame5, "optKogiAri", QStringLiteral("あり"), QStringLiteral("先生の解説あり"), 120, 360, 735, 255);
    optKogiNashi = makeOption(Frame5, "optKogiNashi", QStringLiteral("なし"), QStringLiteral("先生の解説なし"), 120,
                              720, 735, 255);
    optionGroup(this, {optKogiAri, optKogiNashi});
    // Without a lecture, unless code checks the other option.
    optKogiNashi->setChecked(true);
    Frame7 = twipsGroupBox(this, QStringLiteral("Frame7"), QStringLiteral("オプション"), 11400, 480, 2655, 735);
    chkTimeLimit = new QCheckBox(QStringLiteral("時間制限付き"), Frame7);
    chkTimeLimit->setObjectName(QStringLiteral("chkTimeLimit"));
    chkTimeLimit->setToolTip(QStringLiteral("時間制限付きで出題します"));
    setTwips(chkTimeLimit, 120, 360, 1815, 255);
    cmdLMS = new PictureButton(this);
    cmdLMS->setObjectName(QStringLiteral("cmdLMS"));
    cmdLMS->setPicture(windowPicture(QStringLiteral("menu_lms.png")));
    cmdLMS->setToolTip(QStringLiteral("ネット上で高度な学習ができます"));
    setTwips(cmdLMS, 11520, 6600, 2295, 615);
    cmdLMS->setVisible(false);
    // With no focus, tabbing never lands on these controls that cannot be seen.
    for (QWidget *w :
         {static_cast<QWidget *>(optItimon), static_cast<QWidget *>(Frame5), static_cast<QWidget *>(optKogiAri),
          static_cast<QWidget *>(optKogiNashi), static_cast<QWidget *>(Frame7), static_cast<QWidget *>(chkTimeLimit),
          static_cast<QWidget *>(cmdLMS)})
        w->setFocusPolicy(Qt::NoFocus);

    // Each timeout adds one to ElapsedSec. The timer is not started here.
    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(1000);
    // openQuestionDatabase binds this source to rsTarget.
    Adodc1 = new BindingSource(this);
    Adodc1->setObjectName(QStringLiteral("Adodc1"));

    // ---- events ----------------------------------------------------------------------
    connect(cmdKeyWord, &SCommandButton::Click, this, &frmMenu::cmdKeyWord_Click);
    connect(cmdRirekiShow, &SCommandButton::Click, this, &frmMenu::cmdRirekiShow_Click);
    connect(cmdWWW, &SCommandButton::Click, this, &frmMenu::cmdWWW_Click);
    connect(cmdHelp, &SCommandButton::Click, this, &frmMenu::cmdHelp_Click);
    connect(cmdMemoClear, &SCommandButton::Click, this, &frmMenu::cmdMemoClear_Click);
    connect(cmdRirekiClear, &SCommandButton::Click, this, &frmMenu::cmdRirekiClear_Click);
    connect(cmdOP, &SCommandButton::Click, this, &frmMenu::cmdOP_Click);
    connect(cmdWWWSupport, &SCommandButton::Click, this, &frmMenu::cmdWWWSupport_Click);
    connect(cmdEnd, &AnyShape::Click, this, &frmMenu::cmdEnd_Click);
    connect(cmdLMS, &PictureButton::clicked, this, &frmMenu::cmdLMS_Click);
    // toggled fires on both on and off, and only on runs the handler. setOptionValue(optKijutu,
    // false) in Form_Load therefore does not run it.
    connect(optKijutu, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            optKijutu_Click();
    });
    connect(optKogiAri, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            optKogiAri_Click();
    });
    connect(Timer1, &QTimer::timeout, this, &frmMenu::Timer1_Timer);
}

// ---------------------------------------------------------------------------
// Loading
// ---------------------------------------------------------------------------

void frmMenu::Form_Load()
{
    ApplyCustomFont(this);
    // The form stays hidden while the data load, and the caller shows it afterwards.
    Hide();
    moveTwips(this, 0, 0);

    // This must come before fillButtons, which reads the label sets it assigns.
    openQuestionDatabase();

    // The question form always comes back as 択一式; it is not restored.
    setOptionValue(optGosya, true);
    // optItimon is in no group, so checking optGosya does not clear it; it is cleared explicitly.
    setOptionValue(optItimon, false);
    setOptionValue(optKijutu, false);
    restoreOptions();
    // A DbError from reading the label tables ends the program with a data error naming the
    // database file.
    try {
        fillButtons();
    } catch (const DbError &e) {
        // A label table without the field the buttons show: the edition's
        // data are damaged, and the menu cannot be offered without them.
        EndWithDataError(nativePath(DataPath + DbFileName), e.message());
    }
    // The keyword box and the shared filter are cleared, so rsTarget starts unfiltered.
    txtKeyWord->setText(QString());

    CurrentFilter = QString();
    rsTarget->Filter(CurrentFilter);
}

void frmMenu::openQuestionDatabase()
{
    // The same path is shown in the message if opening fails.
    const QString file = nativePath(DataPath + DbFileName);
    QuestionSets sets;
    try {
        // The connection of the last load stays open (the main window's
        // close is its only close); every set is read afresh all the same.
        sets = openQuestionSets(file, databasePassword(), cnQuestions);
    } catch (const DbError &) {
        // A missing or damaged database, or one that does not open with the
        // configured password: nothing of the menu can work without it.
        MsgBox(QStringLiteral("問題データベースを開けませんでした。停止します。\r\n") + file, vbOKOnly | vbCritical);
        EndProgram(1);
    }
    // Replacing the shared sets releases the previous connection and sets.
    cnQuestions = sets.connection;
    rsTakuitu = sets.takuitu;
    rsKijutu = sets.kijutu;
    rsKamoku = sets.kamoku;
    rsNendo = sets.nendo;
    rsSentaku = sets.sentaku;

    // rsTarget starts as the multiple-choice set, bound to Adodc1, moved to its first row and
    // unfiltered. go_mondai switches it later.
    rsTarget = rsTakuitu;
    Adodc1->setRecordset(rsTarget);
    rsTarget->MoveFirst();
    CurrentFilter = QString();
    rsTarget->Filter(CurrentFilter);
}

void frmMenu::restoreOptions()
{
    // Only range and order come back from settings. The question form was set in Form_Load.
    setOptionValue(optAll, readSettingFlag(Key::optAll));
    setOptionValue(optNotKanpeki, readSettingFlag(Key::optNotKanpeki));
    setOptionValue(optBoro, readSettingFlag(Key::optBoro));
    setOptionValue(optJunban, readSettingFlag(Key::optJunban));
    setOptionValue(optRandom, readSettingFlag(Key::optRandom));
    // 1 becomes checked, 2 partially checked and anything else unchecked. This is the reverse of
    // timeLimitValue, so the state survives being saved and read back.
    const int limit = int(readSettingNumber(Key::chkTimeLimit));
    chkTimeLimit->setCheckState(limit == 1 ? Qt::Checked : limit == 2 ? Qt::PartiallyChecked : Qt::Unchecked);
}

void frmMenu::fillButtons()
{
    // Every button is blanked and disabled first. A reload with fewer rows then leaves no stale
    // captions from the previous load.
    auto reset = [](QPushButton *const *buttons, int count) {
        for (int i = 0; i < count; ++i) {
            buttons[i]->setText(QString());
            buttons[i]->setEnabled(false);
        }
    };
    reset(cmdKamoku, kSubjectButtons);
    reset(cmdNendo, kYearButtons);
    reset(cmdSentaku, kThemeButtons);
    fillFromTable(rsKamoku, QStringLiteral("kamoku_mei"), cmdKamoku, kSubjectButtons);
    fillFromTable(rsNendo, QStringLiteral("Nendo"), cmdNendo, kYearButtons);
    fillFromTable(rsSentaku, QStringLiteral("Sentaku"), cmdSentaku, kThemeButtons);
}

// ---------------------------------------------------------------------------
// Options
// ---------------------------------------------------------------------------

QuestionForm frmMenu::questionForm() const
{
    // optItimon is tested first because, outside the group, it can be checked together with
    // optGosya. When nothing is checked, the result falls back to Gosya.
    if (optItimon->isChecked())
        return QuestionForm::Itimon;
    if (optGosya->isChecked())
        return QuestionForm::Gosya;
    if (optKijutu->isChecked())
        return QuestionForm::Kijutu;
    return QuestionForm::Gosya;
}

int frmMenu::timeLimitValue() const
{
    switch (chkTimeLimit->checkState()) {
    case Qt::Checked:
        return 1;
    case Qt::PartiallyChecked:
        return 2;
    default:
        return 0;
    }
}

void frmMenu::Write_Regist()
{
    SettingsBatch batch;
    // The question form is written too, though Form_Load does not read it back.
    writeSettingFlag(Key::optGosya, optGosya->isChecked());
    writeSettingFlag(Key::optItimon, optItimon->isChecked());
    writeSettingFlag(Key::optKijutu, optKijutu->isChecked());
    writeSettingFlag(Key::optAll, optAll->isChecked());
    writeSettingFlag(Key::optNotKanpeki, optNotKanpeki->isChecked());
    writeSettingFlag(Key::optBoro, optBoro->isChecked());
    writeSettingFlag(Key::optJunban, optJunban->isChecked());
    writeSettingFlag(Key::optRandom, optRandom->isChecked());
    // The time limit is stored as the text of 0, 1 or 2.
    writeSetting(Key::chkTimeLimit, QString::number(timeLimitValue()));
    // A commit that fails is reported once for the whole batch.
    if (!batch.commit())
        reportSettingsNotSaved();
}

void frmMenu::optKijutu_Click()
{
    // Only the edition whose AppTitle matches kNoWrittenEdition refuses the written form; any
    // other edition keeps it.
    if (AppTitle() != kNoWrittenEdition)
        return;
    MsgBox(QStringLiteral("記述問題はありません。"), vbOKOnly);
    // After the message, the written option is disabled and the multiple-choice option checked
    // again.
    optKijutu->setEnabled(false);
    setOptionValue(optGosya, true);
}

void frmMenu::Timer1_Timer() { ElapsedSec += 1; }

// ---------------------------------------------------------------------------
// Selections
// ---------------------------------------------------------------------------

void frmMenu::cmdKamoku_Click(int Index)
{
    // The subject filter is built from the button's caption, which fillFromTable took from the
    // kamoku_mei field.
    CurrentFilter = subjectFilter(cmdKamoku[Index]->text());
    go_mondai();
}

void frmMenu::cmdNendo_Click(int Index)
{
    CurrentFilter = yearFilter(Index);
    go_mondai();
}

void frmMenu::cmdSentaku_Click(int Index)
{
    // The set goes to its first row and then Index rows on, so button i stands for row i.
    rsSentaku->MoveFirst();
    rsSentaku->Move(Index);
    QStringList slotTexts;
    // An index past the last row leaves slotTexts empty. Fields beyond fieldCount become empty
    // strings, so an existing row always yields kThemeSlots entries.
    if (rsSentaku->hasCurrent()) {
        // The keywords are the row's fields 2 to 8.
        for (int j = 2; j < 2 + kThemeSlots; ++j)
            slotTexts << (j < rsSentaku->fieldCount() ? rsSentaku->value(j).toString() : QString());
    }
    CurrentFilter = themeFilter(slotTexts, questionForm());
    go_mondai();
}

void frmMenu::cmdKeyWord_Click()
{
    // The text is passed as typed, including an empty box.
    CurrentFilter = keywordFilter(txtKeyWord->text(), questionForm());
    go_mondai();
}

// ---------------------------------------------------------------------------
// Starting a question set
// ---------------------------------------------------------------------------

void frmMenu::MakeRandomOrder()
{
    // The order covers the record count of the filtered rsTarget. Tables, range and position are
    // passed by reference, with a clock-seeded generator and DoEvents handed over as a callback.
    makeRandomOrder(rsTarget->RecordCount(), RandomOrderTables{RndOrder, RndEdaNo, &RndRange, &RndPos},
                    clockSeededRandom(), DoEvents);
}

void frmMenu::go_mondai()
{
    // The main window (and with it the menu) is off while the set is
    // prepared, and on again however go_mondai is left.
    BusyScope busy;
    // The question form decides both which question window opens and which record set is filtered.
    const bool multipleChoice = isMultipleChoice(questionForm());
    // The time limit is on only for the checked state (1); the partially checked state (2) counts
    // as off here.
    QuestionWindowStart start(multipleChoice ? QuestionWindow::MultipleChoice : QuestionWindow::Written,
                              timeLimitValue() == 1);

    // The options are saved before filtering, so they are kept even when the filter finds nothing.
    Write_Regist();
    rsTarget = multipleChoice ? rsTakuitu : rsKijutu;
    rsTarget->Filter(CurrentFilter);
    // With no matching question, a warning is shown and the menu stays.
    if (rsTarget->RecordCount() == 0) {
        MsgBox(QStringLiteral("該当する問題がありません！"), vbOKOnly, QStringLiteral("警告"));
        return;
    }
    // The random order is built from the filtered count before the question window shows.
    MakeRandomOrder();
    start.show();
    Hide();
    // The main window is enabled again here, before the question window is activated and its clock
    // started.
    setMainWindowEnabled(true);
    start.activate();
    start.runClock();
}

// ---------------------------------------------------------------------------
// Ending and the commands that lead out of the menu
// ---------------------------------------------------------------------------

void frmMenu::Form_QueryUnload(int &cancel, int unloadMode)
{
    Q_UNUSED(cancel);
    Q_UNUSED(unloadMode);
    // Closing the menu ends the program the way the end button does.
    cmdEnd_Click();
}

// cmdEnd_Click, cmdHelp_Click, cmdLMS_Click, cmdWWW_Click,
// cmdWWWSupport_Click, cmdOP_Click and optKogiAri_Click: MenuCommands.cpp.
