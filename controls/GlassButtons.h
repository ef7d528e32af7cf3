#pragma once
// GlassButtons: a fixed-size picture button (93 x 32 pixels) whose whole face
// is one of four stored pictures (normal, pressed, glowing, disabled), with a
// caption label on top. While it is its window's default button its picture
// blinks between normal and glowing every 600 ms. It raises only Click: on
// the release of the left button over it, on the release of Space, and when
// Enter presses it as the default button.
//
// The pictures ("normal", "down", "glow", "disabled", and the same followed by
// "256" for the low-colour set chosen with LowColor 4) come from the controls'
// resources, drawn by the artwork program; the control takes the outline of
// the picture shown as the shape of its window.
//
// Properties follow the controls' convention (Q_PROPERTY with the design
// name, lower-camel getter, set<Name>() setter); geometry is in pixels.
#include <QBitmap>
#include <QImage>
#include <QLabel>
#include <QString>
#include <QTimer>
#include <QVariantMap>
#include <QWidget>

class QShortcut;

class GlassButtons : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QString Caption READ caption WRITE setCaption)
    Q_PROPERTY(bool Enabled READ enabledFlag WRITE setEnabled)
    Q_PROPERTY(int LowColor READ lowColor WRITE setLowColor)
    Q_PROPERTY(bool Default READ isDefault WRITE setDefault)

public:
    enum State { StateDisabled = 0, StateNormal = 1, StateDown = 2, StateGlow = 3 };
    static constexpr int FixedWidth = 93;  // 1395 twips
    static constexpr int FixedHeight = 32; // 480 twips
    static constexpr int BlinkMs = 600;

    explicit GlassButtons(QWidget *parent = nullptr);
    ~GlassButtons() override;

    // Writing the caption also takes the label's place as its resting place.
    QString caption() const { return m_caption; }
    void setCaption(const QString &caption);

    // The control's own flag; writing it disables the control and its label,
    // shows the "disabled" picture (False) or the "normal" one (True).
    bool enabledFlag() const { return !testAttribute(Qt::WA_ForceDisabled); }
    void setEnabled(bool enabled);

    // 0 (full colour) or 4 (the "256" pictures); any other value is ignored.
    int lowColor() const { return m_lowColor; }
    void setLowColor(int value);

    // The window's default button: shown as default it blinks, and Enter
    // (Return or keypad Enter) anywhere in its window presses it.
    bool isDefault() const { return m_default; }
    void setDefault(bool on);

    // The control's window.
    QWidget *iHandle() { return this; }

    // Stored settings (keys Caption, Enabled, LowColor, matched without regard
    // to case), each applied through its property in that order; missing keys
    // take the defaults "GlassButton", True and 0.
    void readProperties(const QVariantMap &bag);
    QVariantMap writeProperties() const;

    // State and components, for the windows' code and for tests.
    int state() const { return m_state; }
    bool hasFocusFlag() const { return m_focusFlag; }
    QLabel *lblCaption() const { return m_label; }
    QTimer *TimerGlowing() const { return m_timerGlowing; }
    // The key of the picture shown ("normal", "glow256", ...).
    QString pictureKey() const;
    // The face as shown: the picture with the focus rectangle when focused.
    const QImage &faceImage() const { return m_face; }
    // The focus rectangle around the label (right and bottom exclusive).
    QRect focusRect() const;

    // One blink step: normal becomes glowing and glowing normal; other
    // states stay. TimerGlowing calls it every 600 ms.
    void TimerGlowing_Timer();

    QSize sizeHint() const override { return QSize(FixedWidth, FixedHeight); }

public slots:
    // An access-key press (Enter on the default button): raises Click.
    void accessKeyPress();

signals:
    void Click();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    void Redraw();
    void ambientChanged();
    void userControlClick();

    int m_state = StateNormal;
    int m_lowColor = 0;
    bool m_focusFlag = false;
    bool m_clickedFlag = false;
    float m_captionTop = 0;
    float m_captionLeft = 0;
    bool m_default = false;
    bool m_secondPressOfDoubleClick = false;

    QLabel *m_label = nullptr;
    QTimer *m_timerGlowing = nullptr;
    QShortcut *m_enterShortcut = nullptr;
    QShortcut *m_keypadEnterShortcut = nullptr;
    // Alt + the caption's access key (as the command button derives it).
    QShortcut *m_accessShortcut = nullptr;
    QString m_caption;
    QImage m_face;
};
