#pragma once
// SCommandButton: the program's own command button. It paints its whole face
// itself in one of two looks (raised, or gradient with StyleButton 1), shows a
// hot look under the mouse, a pressed look while a button is down and a
// default look when it is the window's default button, and raises Click when
// a mouse button goes DOWN on it (not on release), for every mouse button.
//
// Conventions of the control classes:
// - Properties carry the names the windows' design data uses (Caption,
//   ForeColor, StyleButton, ...) as Q_PROPERTY names; in C++ they are read
//   with a lower-camel getter (caption(), foreColor(), styleButton()) and
//   written with set<Name>() (setCaption(), setForeColor(), ...).
// - Events are Qt signals named as the design names them (Click, MouseDown, ...);
//   their Button and Shift arguments are the codes of controls/ControlEvents.h.
// - Colours are BgrColor values (0x00BBGGRR, system colours 0x800000nn
//   translated through the widget's palette); see ColorUtil.h.
// - Geometry is in pixels.
//
// Enabled is the control's own flag (QWidget::setEnabled(); read with
// enabledFlag()); the face shows the disabled look by that flag alone, while
// QWidget::isEnabled() also follows disabled ancestors.
#include <QImage>
#include <QPixmap>
#include <QRect>
#include <QString>
#include <QWidget>

class QTimer;

#include "controls/ColorUtil.h"
#include "controls/ControlEvents.h"

class QShortcut;

class SCommandButton : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QString Caption READ caption WRITE setCaption)
    Q_PROPERTY(bool Enabled READ enabledFlag WRITE setEnabled)
    Q_PROPERTY(bool Default READ isDefault WRITE setDefault)
    Q_PROPERTY(bool Cancel READ isCancel WRITE setCancel)
    Q_PROPERTY(quint32 ForeColor READ foreColor WRITE setForeColor)
    Q_PROPERTY(int StyleButton READ styleButton WRITE setStyleButton)
    Q_PROPERTY(int MousePointer READ mousePointer WRITE setMousePointer)
    Q_PROPERTY(QPixmap MouseIcon READ mouseIcon WRITE setMouseIcon)

public:
    // The look last drawn.
    enum LookState { LookNone = 0, LookNormal = 1, LookPressed = 2, LookHot = 3, LookDefault = 4 };
    // StyleButton values: 1 is the gradient look, every other value the raised look.
    enum ButtonStyle { StyleRaised = 0, StyleGradient = 1 };

    explicit SCommandButton(QWidget *parent = nullptr);
    ~SCommandButton() override;

    QString caption() const { return m_caption; }
    // Ignored when equal to the current caption; otherwise redraws the normal
    // look and derives the access key (Alt + that character) again.
    void setCaption(const QString &caption);

    bool enabledFlag() const { return m_enabledFlag; }
    // QWidget::setEnabled plus the redraw of the normal look; called through a
    // QWidget pointer the redraw still happens (changeEvent), except when the
    // value does not change.
    void setEnabled(bool enabled);

    // The window's default button: Enter (Return or keypad Enter) anywhere in
    // the window presses it, and it shows the default look at rest.
    bool isDefault() const { return m_default; }
    void setDefault(bool on);
    // The window's cancel button: Escape anywhere in the window presses it.
    bool isCancel() const { return m_cancel; }
    void setCancel(bool on);

    BgrColor foreColor() const { return m_foreColor; }
    void setForeColor(BgrColor color);

    int styleButton() const { return m_style; }
    void setStyleButton(int style);

    // Cursor shape number: 0 default, 1 arrow, 2 cross, 3 I-beam, 4 icon,
    // 5 size all, 6 size NE-SW, 7 size N-S, 8 size NW-SE, 9 size W-E,
    // 10 up arrow, 11 hourglass, 12 no drop, 13 arrow and hourglass,
    // 14 arrow and question mark, 15 size all, 99 custom (MouseIcon).
    int mousePointer() const { return m_mousePointer; }
    void setMousePointer(int shape);
    QPixmap mouseIcon() const { return m_mouseIcon; }
    void setMouseIcon(const QPixmap &icon);

    // Font: QWidget::font()/setFont(); a new font redraws the normal look.

    // The access key derived from the caption ("" when there is none).
    QString accessKey() const { return m_accessKey; }
    // The look last drawn (LookState).
    int lookState() const { return m_lookState; }
    // The face as last composed (what paintEvent shows).
    const QImage &faceImage() const { return m_face; }

    // The access key of a caption: the character after the last single "&"
    // ("&&" stands for a literal ampersand); with no single "&" the first
    // character. "A&&B&C" -> "C", "A&&B" -> "A", "&&B" -> "", "AB&" -> "",
    // "&" -> "", "ホームページ" -> "ホ".
    static QString accessKeyOf(const QString &caption);

public slots:
    // Raises Click as a press, the access key or the default/cancel key does,
    // when the control can take input (enabled with its ancestors).
    void click();

signals:
    void Click();
    void DblClick(); // declared for the windows' sake; never raised
    void KeyDown(int KeyCode, int Shift);
    void KeyPress(int KeyAscii);
    void KeyUp(int KeyCode, int Shift);
    void MouseDown(int Button, int Shift, float X, float Y);
    void MouseMove(int Button, int Shift, float X, float Y);
    void MouseUp(int Button, int Shift, float X, float Y);

protected:
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    // Drawing (into m_face; the redraw ends with one update()).
    void Redraw(int style, int state, bool pressedDefault);
    void drawRaisedLook(int state, bool pressedDefault);
    void drawGradientLook(int state, bool pressedDefault);
    void DrawLine(int x1, int y1, int x2, int y2, BgrColor c);
    void FillOrFrameRect(int x, int y, int w, int h, BgrColor c, bool frame);
    void DrawOutline(BgrColor c);
    void SetCornerPixels(BgrColor c);
    void DrawRaisedEdges(BgrColor base, int k1, int k2, int k3, int k4);
    void DrawShadowEdges(BgrColor base, int k1, int k2, int k3, int k4);
    void RoundCornersToParent();
    void DrawDoubleFrame(BgrColor c);
    void FillVerticalGradient(BgrColor top, BgrColor bottom, int x1, int y0, int x2, int n);
    void DrawCaption(BgrColor base);
    void CacheSystemColors();
    void setPixel(int x, int y, BgrColor c);

    // Behaviour.
    void pressHandling(int button, int shift, float x, float y);
    void finishInterruptedPress();
    void ambientChanged();
    void updateAccessKey();
    void updateShortcuts();
    void applyCursor();
    bool isOver(const QPoint &local) const;
    bool cursorIsOver() const;
    bool displayAsDefault() const;
    BgrColor containerBackColor() const;

    bool m_focusFlag = false;
    bool m_default = false;
    bool m_cancel = false;
    bool m_enabledFlag = true;
    int m_style = StyleRaised;
    QString m_caption = QStringLiteral("Caption");
    int m_height = 0;
    int m_width = 0;
    int m_lastButton = controls::ButtonRight;
    int m_lookState = LookNone;
    // While the hot look shows, a slow poll checks that the pointer is still
    // over the button: a modal box or a window raised above it takes the
    // leave event, and the button must not stay lit after it.
    QTimer *m_hoverPoll = nullptr;
    void checkHover();
    QRect m_captionRect;
    BgrColor m_foreColor = 0;
    BgrColor m_face3d = 0;     // button face
    BgrColor m_shadow = 0;     // button shadow
    BgrColor m_highlight = 0;  // button highlight
    BgrColor m_darkShadow = 0; // 3-D dark shadow
    BgrColor m_backColor = 0;  // what a redraw clears the face to
    QString m_accessKey;
    int m_mousePointer = 0;
    QPixmap m_mouseIcon;

    // The mouse button whose press is in progress (its release not seen yet).
    Qt::MouseButton m_heldButton = Qt::NoButton;
    bool m_heldFromMouse = false; // the press came from the mouse, not from code

    QImage m_face;
    QShortcut *m_accessShortcut = nullptr;
    QShortcut *m_enterShortcut = nullptr;
    QShortcut *m_keypadEnterShortcut = nullptr;
    QShortcut *m_escapeShortcut = nullptr;
};

// A command button as the windows place theirs: its design name as object
// name, its caption, at twips geometry (15 twips = 1 pixel).
SCommandButton *twipsCommandButton(QWidget *parent, const QString &name, const QString &caption, double l, double t,
                                   double w, double h);
