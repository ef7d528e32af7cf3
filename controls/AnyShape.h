#pragma once
// AnyShape: the program's picture button. It shows a picture and takes the
// outline of that picture as its own shape: pixels of MaskColor are cut out
// of the control, so they neither show nor take the mouse (a click there
// goes to whatever lies below). While the mouse is over it or presses it,
// it can show a raised or sunken frame (DisplayFrame) and its caption in the
// hover colour; while pressed the picture moves one pixel right and down.
// Click is raised when a mouse button is pressed AND released on the control.
//
// Conventions (as for SCommandButton): Q_PROPERTY names are the design names
// (Picture, MaskColor, Caption, ...); C++ getters are lower-camel (picture(),
// maskColor(), caption(), ...), setters set<Name>(). Events are signals named
// as the design names them. Colours are BgrColor (0x00BBGGRR, see
// ColorUtil.h); geometry is in pixels. The control keeps its outer size
// between 20 and 133 pixels (300 and 2000 twips) each way.
#include <QImage>
#include <QPixmap>
#include <QRegion>
#include <QString>
#include <QWidget>

class QTimer;

#include "controls/ColorUtil.h"

class QLabel;

class AnyShape : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QPixmap Picture READ picture WRITE setPicture)
    Q_PROPERTY(quint32 MaskColor READ maskColor WRITE setMaskColor)
    Q_PROPERTY(QString Caption READ caption WRITE setCaption)
    Q_PROPERTY(quint32 CaptionColor READ captionColor WRITE setCaptionColor)
    Q_PROPERTY(quint32 MouseOverCaptionColor READ mouseOverCaptionColor WRITE setMouseOverCaptionColor)
    Q_PROPERTY(int CaptionX READ captionX WRITE setCaptionX)
    Q_PROPERTY(int CaptionY READ captionY WRITE setCaptionY)
    Q_PROPERTY(int CaptionStyle READ captionStyle WRITE setCaptionStyle)
    Q_PROPERTY(QString MouseEnterSound READ mouseEnterSound WRITE setMouseEnterSound)
    Q_PROPERTY(bool DisplayFrame READ displayFrame WRITE setDisplayFrame)
    Q_PROPERTY(int ImageX READ imageX WRITE setImageX)
    Q_PROPERTY(int ImageY READ imageY WRITE setImageY)
    Q_PROPERTY(bool HasRestingFrame READ hasRestingFrame WRITE setHasRestingFrame)
    Q_PROPERTY(quint32 ToolTipForecolor READ toolTipForecolor WRITE setToolTipForecolor)
    Q_PROPERTY(quint32 ToolTipBackcolor READ toolTipBackcolor WRITE setToolTipBackcolor)
    Q_PROPERTY(QString MultilineToolTipString READ multilineToolTipString WRITE setMultilineToolTipString)

public:
    enum ShapeState { StateNormal = 0, StateOver = 1, StatePressed = 2 };
    // Caption styles: 1 and 2 draw a white copy behind the caption.
    enum CaptionStyleValue { CaptionPlain = 0, CaptionRaisedShadow = 1, CaptionDropShadow = 2 };

    // The mask colour of a new control (magenta) and the white most of the
    // windows' pictures stand on.
    static constexpr BgrColor kDefaultMaskColor = 0xFF00FF;
    static constexpr BgrColor kWhiteMaskColor = 0xFFFFFF;

    // Size limits in pixels (300 and 2000 twips).
    static constexpr int kMinSide = 20;
    static constexpr int kMaxSide = 133;

    explicit AnyShape(QWidget *parent = nullptr);
    ~AnyShape() override;

    QPixmap picture() const { return m_picture; }
    void setPicture(const QPixmap &picture);
    BgrColor maskColor() const { return m_maskColor; }
    void setMaskColor(BgrColor color);
    QString caption() const { return m_caption; }
    void setCaption(const QString &caption);
    BgrColor captionColor() const { return m_captionColor; }
    void setCaptionColor(BgrColor color);
    BgrColor mouseOverCaptionColor() const { return m_mouseOverCaptionColor; }
    void setMouseOverCaptionColor(BgrColor color); // used at the next paint
    int captionX() const { return m_captionX; }
    void setCaptionX(int x);
    int captionY() const { return m_captionY; }
    void setCaptionY(int y);
    int captionStyle() const { return m_captionStyle; }
    void setCaptionStyle(int style);
    QString mouseEnterSound() const { return m_mouseEnterSound; }
    void setMouseEnterSound(const QString &file); // stored only; nothing plays it
    bool displayFrame() const { return m_displayFrame; }
    void setDisplayFrame(bool on); // used at the next paint
    int imageX() const { return m_imageX; }
    void setImageX(int x);
    int imageY() const { return m_imageY; }
    void setImageY(int y);
    bool hasRestingFrame() const { return m_hasRestingFrame; }
    void setHasRestingFrame(bool on);
    BgrColor toolTipForecolor() const { return m_toolTipForecolor; }
    void setToolTipForecolor(BgrColor color);
    BgrColor toolTipBackcolor() const { return m_toolTipBackcolor; }
    void setToolTipBackcolor(BgrColor color);
    QString multilineToolTipString() const { return m_toolTipText; }
    void setMultilineToolTipString(const QString &text);
    // Font: QWidget::font()/setFont(); a new font repaints.

    // Opens sPath (a file, folder or scheme:// address) with the desktop's
    // handler for it; AppType is not used. Returns whether the desktop took it.
    bool LaunchApp(int AppType, const QString &sPath);

    int state() const { return m_state; }
    // The face as last composed, before the holes are cut (mask colour kept).
    const QImage &faceImage() const { return m_face; }
    // The tip window while it exists (nullptr before the first tip).
    QWidget *toolTipWindow() const;
    // Whether a point (control coordinates) belongs to the control's shape.
    bool hitTest(const QPoint &local) const;

public slots:
    // Raises Click as a press and release on the control would, when the
    // control can take input.
    void click();

signals:
    void Click();
    void MouseEnter();
    void MouseExit();
    void MouseDown(int Button, int Shift, float X, float Y);
    void MouseUp(int Button, int Shift, float X, float Y);

protected:
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    void Paint();
    void enterControl();
    void exitControl();
    void showTip();
    void hideTip();
    QRect innerRect() const;

    int m_state = StateNormal;
    QString m_caption = QStringLiteral("Caption");
    QString m_toolTipText;
    BgrColor m_toolTipBackcolor = 0;
    BgrColor m_toolTipForecolor = 0;
    bool m_hasRestingFrame = false;
    int m_imageX = 5;
    int m_imageY = 1;
    bool m_displayFrame = false;
    QString m_mouseEnterSound;
    int m_captionStyle = CaptionPlain;
    int m_captionY = 20;
    int m_captionX = 1;
    BgrColor m_mouseOverCaptionColor = 0xFF0000;
    BgrColor m_captionColor = 0;
    BgrColor m_maskColor = kDefaultMaskColor;
    QPixmap m_picture;
    QImage m_pictureImage;

    // Whether the cursor counts as being over the control (MouseEnter raised,
    // MouseExit not yet).
    bool m_entered = false;
    // While entered, a slow poll checks that the pointer is still over the
    // shape: a modal box opened meanwhile takes the leave event.
    QTimer *m_hoverPoll = nullptr;
    void checkHover();
    bool pointerIsOver() const;
    // The button whose press began on the control (a release of it inside
    // the shape makes a Click).
    Qt::MouseButton m_pressedButton = Qt::NoButton;

    QImage m_face;    // composed face, mask colour kept
    QImage m_display; // what paintEvent draws: holes and the key colour transparent
    QRegion m_shape;  // current window shape in control coordinates
    bool m_shapeApplied = false;
    QLabel *m_tip = nullptr;
};
