#include "drill/QuestionWindowParts.h"
#include "platform/DesignFonts.h"
#include "main/MenuSeam.h"
#include "platform/Forms.h"

#include <QLineEdit>
#include <QPalette>
#include <QTextEdit>

namespace questionwindow {

QFont designFont(double points)
{
    return designPointFont(points, false);
}

QLineEdit *displayBox(QWidget *parent, const char *name, double l, double t, double w, double h)
{
    auto *box = new QLineEdit(parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setReadOnly(true);
    box->setAlignment(Qt::AlignCenter);
    setTwips(box, l, t, w, h);
    return box;
}

QTextEdit *richBox(QWidget *parent, const char *name, double l, double t, double w, double h)
{
    auto *box = new QTextEdit(parent);
    box->setObjectName(QString::fromLatin1(name));
    // The learner reads these; what they show is only ever written by the
    // program's own commands.
    box->setReadOnly(true);
    setTwips(box, l, t, w, h);
    return box;
}

void setBoxColours(QWidget *box, const QColor &background, const QColor &text)
{
    QPalette pal = box->palette();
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

void returnToMenuOnce(bool &returned)
{
    if (returned)
        return;
    returned = true;
    reloadAndShowMenu();
}

} // namespace questionwindow
