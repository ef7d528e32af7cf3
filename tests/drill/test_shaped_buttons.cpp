// The picture buttons of the question windows, the history list and the
// study menu, as their windows set them up: each cuts away the mask colour
// of its kind, no pixel inside a picture's outline has that colour (it would
// be a hole the mouse falls through), the corners around the rounded
// outlines are cut away, and a real click in the middle of every button
// reaches it.
#include "controls/AnyShape.h"
#include "drill/frmKijutu.h"
#include "drill/frmRireki.h"
#include "drill/frmTakuitu.h"
#include "main/Globals.h"
#include "main/frmMain.h"
#include "main/frmMenu.h"
#include "platform/AudioPlayer.h"
#include "platform/Forms.h"
#include "support/EditionFixture.h"

#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <queue>
#include <vector>

using namespace tesserin;

namespace {

constexpr BgrColor kWhite = 0xFFFFFF;
constexpr BgrColor kMagenta = 0xFF00FF;

// The mask colour of each kind of picture button (the name before "_n").
const std::map<QString, BgrColor> kMaskOfKind = {
    {QStringLiteral("cmdPicture"), kWhite}, {QStringLiteral("cmdBT"), kWhite},
    {QStringLiteral("cmdKaisetu"), kWhite}, {QStringLiteral("cmdDirection"), kWhite},
    {QStringLiteral("cmdMemo"), kMagenta},  {QStringLiteral("cmdEnd"), kMagenta},
};

QString kindOf(const AnyShape *button) { return button->objectName().section(QLatin1Char('_'), 0, 0); }

QRgb rgbOf(BgrColor c) { return qRgb(int(c & 0xFF), int((c >> 8) & 0xFF), int((c >> 16) & 0xFF)); }

// The pixels of the mask colour that cannot be reached from the border of
// the face through pixels of that colour: holes in the button.
std::vector<QPoint> holesIn(const QImage &face, QRgb mask)
{
    const QImage img = face.convertToFormat(QImage::Format_RGB32);
    const int w = img.width(), h = img.height();
    auto isMask = [&](int x, int y) { return (img.pixel(x, y) & 0xFFFFFF) == (mask & 0xFFFFFF); };
    std::vector<char> outside(size_t(w) * size_t(h), 0);
    std::queue<QPoint> todo;
    auto reach = [&](int x, int y) {
        if (x < 0 || y < 0 || x >= w || y >= h || outside[size_t(y) * w + x] || !isMask(x, y))
            return;
        outside[size_t(y) * w + x] = 1;
        todo.push(QPoint(x, y));
    };
    for (int x = 0; x < w; ++x) {
        reach(x, 0);
        reach(x, h - 1);
    }
    for (int y = 0; y < h; ++y) {
        reach(0, y);
        reach(w - 1, y);
    }
    while (!todo.empty()) {
        const QPoint p = todo.front();
        todo.pop();
        reach(p.x() + 1, p.y());
        reach(p.x() - 1, p.y());
        reach(p.x(), p.y() + 1);
        reach(p.x(), p.y() - 1);
    }
    std::vector<QPoint> holes;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (isMask(x, y) && !outside[size_t(y) * w + x])
                holes.push_back(QPoint(x, y));
    return holes;
}

::testing::AssertionResult hasNoHoles(const AnyShape *button)
{
    const std::vector<QPoint> holes = holesIn(button->faceImage(), rgbOf(button->maskColor()));
    if (holes.empty())
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << holes.size()
                                         << " pixels of the mask colour inside the picture, the first at ("
                                         << holes.front().x() << ", " << holes.front().y() << ")";
}

::testing::AssertionResult cornersAreCut(const AnyShape *button)
{
    const QImage face = button->faceImage();
    const QRgb mask = rgbOf(button->maskColor()) & 0xFFFFFF;
    const QPoint corners[] = {
        {0, 0}, {face.width() - 1, 0}, {0, face.height() - 1}, {face.width() - 1, face.height() - 1}};
    for (const QPoint &c : corners) {
        if ((face.pixel(c) & 0xFFFFFF) != mask)
            return ::testing::AssertionFailure() << "corner (" << c.x() << ", " << c.y() << ") is drawn";
        if (button->hitTest(c))
            return ::testing::AssertionFailure() << "corner (" << c.x() << ", " << c.y() << ") takes the mouse";
    }
    return ::testing::AssertionSuccess();
}

class ShapedButtonTest : public fixtures::EditionTest {
protected:
    void SetUp() override
    {
        EditionTest::SetUp();
        setAudioPlayerFactory([] { return std::make_unique<RecordingAudioPlayer>(); });
        resetAudioPlayers();
        useEdition(fixtures::smallQuestionSet(true), 5);
    }
    void releaseSharedState() override
    {
        EditionTest::releaseSharedState();
        resetAudioPlayers();
        setAudioPlayerFactory({});
    }

    // The main window shown and large enough for every child window, so
    // that clicks go through it as a learner's do.
    static frmMain &shownMain()
    {
        frmMain &main = form<frmMain>();
        main.resize(1100, 900);
        main.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&main));
        return main;
    }

    // Checks every picture button of `window`; `kinds` counts the buttons
    // of each kind the window has.
    static void checkButtons(QWidget &window, const std::map<QString, int> &kinds)
    {
        std::map<QString, int> found;
        for (AnyShape *button : window.findChildren<AnyShape *>()) {
            const QString kind = kindOf(button);
            SCOPED_TRACE(button->objectName().toStdString());
            ++found[kind];
            ASSERT_TRUE(kMaskOfKind.count(kind)) << "a picture button of no known kind";
            EXPECT_EQ(button->maskColor(), kMaskOfKind.at(kind));
            ASSERT_FALSE(button->faceImage().isNull());
            EXPECT_TRUE(hasNoHoles(button));
            EXPECT_TRUE(cornersAreCut(button));
            EXPECT_TRUE(clickInTheMiddleReaches(button));
        }
        EXPECT_EQ(found, kinds);
    }

    // A press and release in the middle of the button, through its window,
    // so that Qt finds the widget under the pointer the way it does for the
    // learner. The window's own handler is taken off first: only whether the
    // button gets the click counts here.
    static ::testing::AssertionResult clickInTheMiddleReaches(AnyShape *button)
    {
        button->setVisible(true);
        QObject::disconnect(button, &AnyShape::Click, nullptr, nullptr);
        QSignalSpy clicks(button, &AnyShape::Click);
        QWidget *top = button->window();
        const QPoint middle = button->mapTo(top, QPoint(button->width() / 2, button->height() / 2));
        QWidget *under = top->childAt(middle);
        QTest::mouseMove(top->windowHandle(), middle);
        QTest::mouseClick(top->windowHandle(), Qt::LeftButton, {}, middle);
        if (clicks.count() == 1)
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << clicks.count() << " clicks; the middle belongs to "
                                             << (under ? under->objectName().toStdString() : "nothing");
    }
};

} // namespace

TEST_F(ShapedButtonTest, MultipleChoiceWindow)
{
    shownMain();
    frmMenu &m = menu();
    CurrentFilter.clear();
    m.go_mondai();
    frmTakuitu *t = Forms::loaded<frmTakuitu>();
    ASSERT_NE(t, nullptr);
    checkButtons(*t, {{QStringLiteral("cmdPicture"), 1},
                      {QStringLiteral("cmdBT"), 5},
                      {QStringLiteral("cmdMemo"), 5},
                      {QStringLiteral("cmdKaisetu"), 5},
                      {QStringLiteral("cmdDirection"), 4}});
}

TEST_F(ShapedButtonTest, WrittenAnswerWindow)
{
    shownMain();
    frmMenu &m = menu();
    m.optKijutu->setChecked(true);
    CurrentFilter.clear();
    m.go_mondai();
    frmKijutu *k = Forms::loaded<frmKijutu>();
    ASSERT_NE(k, nullptr);
    // The memo and explanation buttons show with the model answers.
    k->cmdMohan_Click();
    checkButtons(*k, {{QStringLiteral("cmdPicture"), 1},
                      {QStringLiteral("cmdMemo"), 5},
                      {QStringLiteral("cmdKaisetu"), 5},
                      {QStringLiteral("cmdDirection"), 4}});
}

TEST_F(ShapedButtonTest, HistoryListAndStudyMenu)
{
    shownMain();
    frmMenu &m = menu();
    checkButtons(m, {{QStringLiteral("cmdEnd"), 1}});
    press(m.cmdRirekiShow);
    frmRireki *r = Forms::loaded<frmRireki>();
    ASSERT_NE(r, nullptr);
    checkButtons(*r, {{QStringLiteral("cmdDirection"), 4}});
}
