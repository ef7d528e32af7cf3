#pragma once
// A plain command button that shows a picture instead of a caption: a raised
// frame around the button face with the picture centred on it; while pressed
// the frame is sunken and the picture moves one pixel down and right. Clicked
// like any button (mouse press and release on it, or the space key when it
// has the focus), which emits clicked().
#include <QAbstractButton>
#include <QPixmap>

class PictureButton : public QAbstractButton {
    Q_OBJECT
public:
    explicit PictureButton(QWidget *parent = nullptr);

    void setPicture(const QPixmap &picture);
    QPixmap picture() const { return m_picture; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QPixmap m_picture;
};
