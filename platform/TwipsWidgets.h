#pragma once
// The widgets every window builds its controls from, placed in twips
// (15 twips = 1 pixel) as the windows are designed.
#include <QColor>
#include <QFont>
#include <QString>

class QGroupBox;
class QLabel;
class QLineEdit;
class QTextEdit;
class QWidget;

// A display-only text box (read-only line edit) at twips geometry, its text
// centred unless another alignment is given.
QLineEdit *twipsDisplayBox(QWidget *parent, const QString &name, double l, double t, double w, double h,
                           Qt::Alignment alignment = Qt::AlignCenter);
// A read-only plain-text box of several lines (a QTextEdit that takes no rich
// text) at twips geometry. The learner reads these; what they show is only
// ever written by the program's own commands.
QTextEdit *twipsTextBox(QWidget *parent, const QString &name, double l, double t, double w, double h);
// A word-wrapping label, left and vertically centred, at twips geometry.
QLabel *twipsLabel(QWidget *parent, const QString &name, const QString &text, const QFont &font, double l, double t,
                   double w, double h);
// The same in a text colour of its own.
QLabel *twipsLabel(QWidget *parent, const QString &name, const QString &text, const QFont &font, const QColor &colour,
                   double l, double t, double w, double h);

// A group box (a frame with a caption, none when it is empty) at twips geometry.
QGroupBox *twipsGroupBox(QWidget *parent, const QString &name, const QString &caption, double l, double t, double w,
                         double h);

// Background and text colour of a box; setBoxBackground leaves the text colour.
void setBoxColours(QWidget *box, const QColor &background, const QColor &text);
void setBoxBackground(QWidget *box, const QColor &background);
// Fills a widget's own background (a window, frame or group box) with a colour.
void fillBackground(QWidget *widget, const QColor &colour);
