/*
 * Builds the widgets and small behaviours both question windows share: picture buttons, the row of
 * self-evaluation buttons, the row of direction buttons and the time-limit timer, plus helpers
 * that map menu options to navigation options, report a move, record an evaluation, close the side
 * windows and return to the menu. The button rows are written into arrays the caller owns, and
 * each button's Click is forwarded as onClick(index), so the window alone decides what an index
 * means.
 */
#include "drill/QuestionWindowParts.h"

#include "controls/AnyShape.h"
#include "controls/ColorUtil.h"
#include "controls/SCommandButton.h"
#include "drill/frmKogi.h"
#include "drill/frmKaisetu.h"
#include "drill/frmMemo.h"
#include "main/MenuSeam.h"
#include "platform/AudioPlayer.h"
#include "platform/Database.h"
#include "platform/Forms.h"
#include "platform/MsgBox.h"
#include "platform/Runtime.h"
#include "platform/WindowPictures.h"

#include <QTimer>

namespace questionwindow {

namespace {

// Left edges in twips of the four direction buttons, in the index order onClick receives; at 15
// twips per pixel, 10200 is pixel 680.
const double kDirectionLefts[4] = {10200, 11040, 11760, 12600};
// Caption i, colour i and the index passed to onClick all belong to the same button.
const char *const kHyoukaCaptions[3] = {"●　理解済", "▲　要復習", "×　未理解"};
const BgrColor kHyoukaColours[3] = {rgbColor(0, 0, 255), rgbColor(0, 128, 0), rgbColor(255, 0, 0)};

} // namespace

AnyShape *pictureButton(QWidget *parent, const QString &name, const char *picture, double l, double t, double w,
                        double h, BgrColor maskColor)
{
    auto *button = new AnyShape(parent);
    button->setObjectName(name);
    button->setCaption(QString());
    button->setMaskColor(maskColor);
    button->setImageX(0);
    button->setImageY(0);
    button->setPicture(windowPicture(QString::fromLatin1(picture)));
    setTwips(button, l, t, w, h);
    return button;
}

void buildHyoukaButtons(QWidget *parent, SCommandButton *(&buttons)[3], const double (&lefts)[3], double top,
                        const std::function<void(int)> &onClick)
{
    // Each button is 1935 by 375 twips, which is 129 by 25 pixels.
    for (int i = 0; i < 3; ++i) {
        buttons[i] = twipsCommandButton(parent, QStringLiteral("cmdHyouka_%1").arg(i),
                                        QString::fromUtf8(kHyoukaCaptions[i]), lefts[i], top, 1935, 375);
        buttons[i]->setForeColor(kHyoukaColours[i]);
        // The lambda captures i by value, so each button reports its own index; with parent as the
        // context object, the connection ends when the parent is destroyed.
        QObject::connect(buttons[i], &SCommandButton::Click, parent, [onClick, i] { onClick(i); });
    }
}

void buildDirectionButtons(QWidget *parent, AnyShape *(&buttons)[4], const char *const (&pictures)[4], double top,
                           const std::function<void(int)> &onClick)
{
    for (int i = 0; i < 4; ++i) {
        // Each direction button is 855 by 735 twips, which is 57 by 49 pixels, and is placed at
        // its kDirectionLefts entry.
        buttons[i] = pictureButton(parent, QStringLiteral("cmdDirection_%1").arg(i), pictures[i], kDirectionLefts[i],
                                   top, 855, 735);
        QObject::connect(buttons[i], &AnyShape::Click, parent, [onClick, i] { onClick(i); });
    }
}

QTimer *timeLimitTimer(QWidget *parent)
{
    auto *timer = new QTimer(parent);
    timer->setObjectName(QStringLiteral("Timer1"));
    // One tick per second; runClock of QuestionWindowStart starts or stops it.
    timer->setInterval(1000);
    return timer;
}

nav::Options navigationOptions(const MenuOptions &menu)
{
    nav::Options o;
    o.order = menu.optRandom ? nav::Order::Random : nav::Order::Sequential;
    // When both options are set, NotKanpeki wins over Boro; with neither set, no question is
    // skipped.
    o.filter = menu.optNotKanpeki ? nav::SkipFilter::NotKanpeki
               : menu.optBoro     ? nav::SkipFilter::Boro
                                  : nav::SkipFilter::None;
    return o;
}

void reportMove(nav::Outcome outcome)
{
    switch (outcome) {
    case nav::Outcome::Beeped:
        Beep();
        break;
    case nav::Outcome::NothingLeft:
        MsgBox(QStringLiteral("出題できる問題はありません！"), vbOKOnly, QStringLiteral("お知らせ"));
        break;
    // A move that lands or stays on a question needs no message.
    case nav::Outcome::Moved:
    case nav::Outcome::Stayed:
        break;
    }
}

bool evaluationRecorded(const std::function<void()> &record)
{
    // Only DbError is caught and reported; any other exception passes to the caller, and the memo
    // refresh happens only after a successful record.
    try {
        record();
    } catch (const DbError &e) {
        MsgBox(QStringLiteral("評価を記録できませんでした。\n%1").arg(e.message()), vbOKOnly | vbExclamation,
               QStringLiteral("警告"));
        return false;
    }
    if (frmMemo *memo = Forms::loaded<frmMemo>())
        memo->Memo_Change();
    return true;
}

void closeSideWindows()
{
    // The memo and explanation windows are only hidden, while the lecture window is unloaded; the
    // player is stopped only if it already exists, so closing never creates one.
    Forms::hide<frmMemo>();
    Forms::hide<frmKaisetu>();
    Forms::unload<frmKogi>();
    if (AudioPlayer *lecture = lecturePlayerIfMade())
        lecture->stop();
}

void returnToMenuOnce(bool &returned)
{
    if (returned)
        return;
    // The flag is set before the reload, so a call made again during the reload itself returns at
    // once.
    returned = true;
    reloadAndShowMenu();
}

} // namespace questionwindow
