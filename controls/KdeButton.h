#pragma once
// KdeButton: a button made of a caption over a gradient background, framed by
// eight small edge pictures. Pressing it swaps the gradient's colours and
// shifts the caption by one blank; releasing it restores both.
//
// Components, named as the control was designed: Picture1 (the background,
// painted by a CGradient at 81 degrees, from RGB (200, 200, 200) at the bottom
// to RGB (255, 250, 255) at the top at rest), Label1(0) (the caption),
// Label1(1) (a copy of the caption one pixel to the right, shown while the
// control is disabled, under the greyed caption), Label2 (an invisible layer
// over everything that takes the mouse) and Image1 to Image8 (the frame:
// 1 bottom-left, 2 left edge, 3 top-left, 4 bottom edge, 5 bottom-right,
// 6 top edge, 7 right edge, 8 top-right). The frame pictures come from the
// controls' resources (drawn by the artwork program).
//
// Properties follow the controls' convention (Q_PROPERTY with the design
// name, lower-camel getter, set<Name>() setter); geometry is in pixels, while
// the layout rules are worked in twips (15 to the pixel) as they were designed.
// The caption is kept in a member, so the caption shown while pressed (with
// its leading blank) is never taken for the caption itself.
#include <QLabel>
#include <QString>
#include <QVariantMap>
#include <QWidget>
#include <array>
#include <memory>

#include "controls/CGradient.h"
#include "controls/ColorUtil.h"

class KdeButton : public QWidget {
    Q_OBJECT
    Q_PROPERTY(quint32 BackColor READ backColor WRITE setBackColor)
    Q_PROPERTY(quint32 ForeColor READ foreColor WRITE setForeColor)
    Q_PROPERTY(bool Enabled READ enabledFlag WRITE setEnabled)
    Q_PROPERTY(QString Caption READ caption WRITE setCaption)

public:
    // Gradient colours at rest (pressed, the two are swapped).
    static constexpr BgrColor RestColor1 = rgbColor(200, 200, 200);
    static constexpr BgrColor RestColor2 = rgbColor(255, 250, 255);
    // Written as the angle before every drawing; stored as 81 degrees.
    static constexpr float GradientAngle = -9999.0f;

    explicit KdeButton(QWidget *parent = nullptr);
    ~KdeButton() override;

    BgrColor backColor() const { return m_backColor; }
    void setBackColor(BgrColor color);

    // The caption's colour at rest; a press or release paints it black.
    // The colour of the caption label, as it stands.
    BgrColor foreColor() const;
    void setForeColor(BgrColor color);

    // The control's own flag. Writing it also shows the caption's disabled
    // copy Label1(1) when False and hides it when True (a QWidget::setEnabled
    // through a base pointer does not).
    bool enabledFlag() const { return !testAttribute(Qt::WA_ForceDisabled); }
    void setEnabled(bool enabled);

    // The caption as written (without the blank shown while pressed).
    QString caption() const { return m_caption; }
    void setCaption(const QString &caption);

    // Font: QWidget::font()/setFont(); the caption labels follow it.

    // Stored settings (keys BackColor, ForeColor, Enabled, Font, Caption,
    // matched without regard to case), read in that order with the defaults
    // of a new control for missing keys. Enabled goes straight to the window:
    // reading False disables the control without showing Label1(1).
    void readProperties(const QVariantMap &bag);
    QVariantMap writeProperties() const;

    // Components, for the windows' code and for tests.
    QWidget *Picture1() const { return m_picture1; }
    QLabel *Label1(int index) const { return m_label1[std::size_t(index)]; }
    QWidget *Label2() const { return m_label2; }
    QLabel *Image(int n) const { return m_image[std::size_t(n - 1)]; }
    // The gradient painter (null until the first drawing).
    const CGradient *gradient() const { return m_gradient.get(); }
    bool isPressed() const { return m_pressed; }

    QSize sizeHint() const override { return QSize(80, 25); }

signals:
    // Raised when Label2 receives the same event, with the values it received
    // (Button 1 left, 2 right, 4 middle, or their sum for MouseMove; Shift 1
    // Shift, 2 Ctrl, 4 Alt; X and Y in pixels).
    void Click();
    void DblClick();
    void MouseDown(int Button, int Shift, float X, float Y);
    void MouseMove(int Button, int Shift, float X, float Y);
    void MouseUp(int Button, int Shift, float X, float Y);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    // Geometry in twips, as the layout rules are written.
    struct TwipRect {
        double left = 0, top = 0, width = 0, height = 0;
    };

    void press(int button, int shift, float x, float y);
    void release(int button, int shift, float x, float y);
    void drawGradient(bool pressed);
    void applyForeColor(BgrColor color);
    void showCaption();
    void layoutControl();
    void place(QWidget *w, const TwipRect &r);
    TwipRect &img(int n) { return m_imageTwips[std::size_t(n - 1)]; }

    BgrColor m_backColor = systemColorValue(SysButtonFace);
    BgrColor m_foreColor = systemColorValue(SysButtonText);
    QString m_caption = QStringLiteral("KButton");
    bool m_pressed = false;
    bool m_secondPressOfDoubleClick = false;

    std::unique_ptr<CGradient> m_gradient;
    QWidget *m_picture1 = nullptr;
    std::array<QLabel *, 2> m_label1{};
    QWidget *m_label2 = nullptr;
    std::array<QLabel *, 8> m_image{};
    std::array<TwipRect, 8> m_imageTwips{};
    TwipRect m_label1Twips[2];
};
