#pragma once
// The application title: one text for the whole process. It starts as the
// series title "Velbrio！シリーズ"; Tesserin makes it the edition title once the
// edition ini has been read, TesserinOp sets its own. Message boxes that name
// no caption show it, and the per-edition settings application name is built
// from it.
#include <QString>

QString AppTitle();
void setAppTitle(const QString &title);
