/*
 * Enter clicks the focused push button, else the default button. Escape clicks the cancel button.
 * Both accept the event.
 */
#include "platform/DialogKeys.h"

#include <QKeyEvent>
#include <QPushButton>
#include <QWidget>

bool handleDialogKeys(QWidget *window, QKeyEvent *event, QPushButton *defaultButton, QPushButton *cancelButton)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // qobject_cast yields null when the focus is on something other than a push button, or
        // nowhere.
        if (auto *focused = qobject_cast<QPushButton *>(window->focusWidget()))
            focused->click();
        else
            defaultButton->click();
        event->accept();
        return true;
    case Qt::Key_Escape:
        cancelButton->click();
        event->accept();
        return true;
    default:
        return false;
    }
}
