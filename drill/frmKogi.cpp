/*
 * Shows an animated teacher picture and plays recorded lectures in the background. The constructor
 * makes the picture label and a 300 ms timer. Form_Load sizes the picture, reads the seven frames
 * from the pack folder, shows frame 1 and starts the timer, whose ticks cycle the frames. A
 * double-click hides the window and clears ShowTeacher. Kogi_play either brings the window forward
 * or hides it, depending on that flag, then resolves the current question's ID and restarts the
 * lecture player on that file. Closing saves the geometry unless the window is minimized, stops
 * the timer and closes the lecture player only if it exists.
 */
#include "drill/frmKogi.h"

#include "drill/LectureFile.h"
#include "main/CustomFont.h"
#include "main/Globals.h"
#include "platform/AudioPlayer.h"
#include "platform/Database.h"
#include "platform/Paths.h"
#include "platform/WindowGeometry.h"

#include <QEvent>
#include <QMouseEvent>

using namespace tesserin;

namespace {

// Margins the picture leaves to the window's right and bottom edges, in the units of Width() and
// Height().
constexpr double kPictureRightMargin = 120;
constexpr double kPictureBottomMargin = 360;
// Form_Resize takes a new picture size only while the window size minus its margin exceeds this.
constexpr double kSmallest = 100;

} // namespace

frmKogi::frmKogi() : Form(Kind::MdiChild)
{
    setObjectName(QStringLiteral("frmKogi"));
    setWindowTitle(QStringLiteral("先生！"));

    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setScaledContents(true);
    Image1->setToolTip(
        QStringLiteral("バーチャル先生です。一緒に頑張りましょう！！（ダブルクリックすると消えます。）"));
    Image1->installEventFilter(this);

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    // At 300 ms per frame, the seven frames make one full loop in 2.1 seconds.
    Timer1->setInterval(300);
    connect(Timer1, &QTimer::timeout, this, &frmKogi::Timer1_Timer);
}

void frmKogi::Form_Load()
{
    ApplyCustomFont(this);
    restoreWindowGeometry(this, Geometry::Kogi);
    // std::max keeps the size at zero or above: a Height of 300 gives a picture height of 0, not
    // -60.
    setTwips(Image1, 0, 0, std::max(0.0, Width() - kPictureRightMargin),
             std::max(0.0, Height() - kPictureBottomMargin));
    loadPictures();
    TeacherFrame = 0;
    showPicture(1);
    Timer1->start();
    // The window stays hidden if the learner dismissed it earlier in the run; the timer still
    // animates.
    if (!ShowTeacher)
        Hide();
}

void frmKogi::loadPictures()
{
    for (int i = 0; i < kTeacherFrames; ++i) {
        const QString file =
            nativePath(AppPath() + QStringLiteral("\\pack\\teacher") + QString::number(i + 1) + QStringLiteral(".bmp"));
        // A missing file gives a null pixmap, which showPicture skips.
        m_pictures[i] = QPixmap(file);
    }
}

void frmKogi::showPicture(int number)
{
    // A frame the pack lacks is skipped: the picture before it stays.
    const QPixmap &picture = m_pictures[number - 1];
    if (picture.isNull())
        return;
    Image1->setPixmap(picture);
    m_shown = number;
}

void frmKogi::Timer1_Timer()
{
    TeacherFrame += 1;
    // The counter wraps so it stays small; after the wrap, counter 0 shows picture 1, and counter
    // 9 shows 9 % 7 + 1 = 3.
    if (TeacherFrame > 10000)
        TeacherFrame = 0;
    showPicture(TeacherFrame % kTeacherFrames + 1);
}

void frmKogi::Image1_DblClick()
{
    Hide();
    ShowTeacher = false;
}

bool frmKogi::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == Image1 && event->type() == QEvent::MouseButtonDblClick) {
        Image1_DblClick();
        // Returning true consumes the double-click so it goes no further.
        return true;
    }
    return Form::eventFilter(watched, event);
}

void frmKogi::Form_Resize()
{
    // A window made too small keeps the picture's last size in that direction.
    const QRect picture = twipsRect(Image1);
    double width = picture.width();
    double height = picture.height();
    // Example: a Width of 1000 leaves 880, which exceeds 100, so the width becomes 880; a Width of
    // 200 leaves 80, so the old width stays.
    if (Width() - kPictureRightMargin > kSmallest)
        width = Width() - kPictureRightMargin;
    if (Height() - kPictureBottomMargin > kSmallest)
        height = Height() - kPictureBottomMargin;
    setTwips(Image1, 0, 0, width, height);
}

void frmKogi::Kogi_play(int Index)
{
    if (ShowTeacher)
        SetFocus();
    else
        Hide();
    // With the counter reset, the next tick shows picture 2.
    TeacherFrame = 0;

    // Without a current question the ID is unknown; the pack's general
    // lecture plays then.
    double id = -1;
    try {
        if (rsTarget && rsTarget->hasCurrent())
            id = rsTarget->value(QStringLiteral("ID")).toDouble();
    } catch (const DbError &) {
        id = -1;
    }
    const QString file = nativePath(lectureFilePath(DataPath, id, Index));

    // GetOsPlatformId() is 2 here: the background player, "Close" first so
    // a new lecture replaces the one playing.
    AudioPlayer &player = lecturePlayer();
    player.close();
    player.open(file);
    player.prev();
    player.play();
}

void frmKogi::Form_QueryUnload(int &cancel, int unloadMode)
{
    Q_UNUSED(unloadMode);
    cancel = 0;
    if (WindowState() != vbMinimized)
        saveWindowGeometry(this, Geometry::Kogi);
    Timer1->stop();
    // The player is closed only if it was ever made, so closing the window never creates one.
    if (AudioPlayer *lecture = lecturePlayerIfMade())
        lecture->close();
}
