/*
 * Builds the program's read-only boxes, labels and group boxes. Each factory creates the widget
 * under its parent and gives it its object name and reading options, then places it with setTwips
 * before returning it. The colour helpers change a copy of the widget's palette and set it back,
 * so the roles they leave alone keep their values.
 */
#include "platform/TwipsWidgets.h"

#include "platform/Forms.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QTextEdit>

QLineEdit *twipsDisplayBox(QWidget *parent, const QString &name, double l, double t, double w, double h,
                           Qt::Alignment alignment)
{
    // When a parent is given, it owns the new box through Qt's object tree; the caller keeps only
    // the returned pointer.
    auto *box = new QLineEdit(parent);
    box->setObjectName(name);
    box->setReadOnly(true);
    box->setAlignment(alignment);
    setTwips(box, l, t, w, h);
    return box;
}

QTextEdit *twipsTextBox(QWidget *parent, const QString &name, double l, double t, double w, double h)
{
    auto *box = new QTextEdit(parent);
    box->setObjectName(name);
    box->setReadOnly(true);
    box->setAcceptRichText(false);
    setTwips(box, l, t, w, h);
    return box;
}

QLabel *twipsLabel(QWidget *parent, const QString &name, const QString &text, const QFont &font, double l, double t,
                   double w, double h)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setFont(font);
    // Wrapping lets a long caption break over lines inside the fixed twips height instead of being
    // cut off at the right edge.
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    setTwips(label, l, t, w, h);
    return label;
}

QLabel *twipsLabel(QWidget *parent, const QString &name, const QString &text, const QFont &font, const QColor &colour,
                   double l, double t, double w, double h)
{
    // The coloured variant builds on the plain one, so both share name, font, wrapping and
    // alignment; only WindowText, the role a label draws its text with, changes.
    QLabel *label = twipsLabel(parent, name, text, font, l, t, w, h);
    QPalette pal = label->palette();
    pal.setColor(QPalette::WindowText, colour);
    label->setPalette(pal);
    return label;
}

QGroupBox *twipsGroupBox(QWidget *parent, const QString &name, const QString &caption, double l, double t, double w,
                         double h)
{
    auto *box = new QGroupBox(caption, parent);
    box->setObjectName(name);
    setTwips(box, l, t, w, h);
    return box;
}

void setBoxColours(QWidget *box, const QColor &background, const QColor &text)
{
    QPalette pal = box->palette();
    // Base and Text are the background and text roles of edit boxes, so the Window role of the
    // widget stays as it was.
    pal.setColor(QPalette::Base, background);
    pal.setColor(QPalette::Text, text);
    box->setPalette(pal);
}

void setBoxBackground(QWidget *box, const QColor &background)
{
    QPalette pal = box->palette();
    pal.setColor(QPalette::Base, background);
    box->setPalette(pal);
}

void fillBackground(QWidget *widget, const QColor &colour)
{
    // Without auto-fill, a child widget does not paint its Window colour, and the colour set below
    // would not show.
    widget->setAutoFillBackground(true);
    QPalette pal = widget->palette();
    pal.setColor(QPalette::Window, colour);
    widget->setPalette(pal);
}
