#pragma once
// Small pieces both question windows build their controls from.
#include <QColor>
#include <QFont>
#include <QString>

class QLineEdit;
class QTextEdit;
class QWidget;

namespace questionwindow {

// The designed font of the question windows at a point size (at the 96 dots
// per inch their twips are laid out for).
QFont designFont(double points = 9);
// A display-only, centred text box at twips geometry.
QLineEdit *displayBox(QWidget *parent, const char *name, double l, double t, double w, double h);
// A read-only rich text box at twips geometry.
QTextEdit *richBox(QWidget *parent, const char *name, double l, double t, double w, double h);
void setBoxColours(QWidget *box, const QColor &background, const QColor &text);
// Only the background; the text keeps its colour.
void setBoxBackground(QWidget *box, const QColor &background);

// Back to the study menu: its Form_Load, then show it. The button, the close
// box and the unload all lead here; `returned` makes one return reload the
// menu once (a load reopens the whole question database, which takes a while
// on a large edition). The window clears the flag in its own load.
void returnToMenuOnce(bool &returned);

} // namespace questionwindow
