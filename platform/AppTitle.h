#pragma once
// The application title: one text for the whole process. It starts as the
// series title; Tesserin makes it the edition title once the edition ini has
// been read, TesserinOp sets its own. Message boxes that name no caption show
// it, and the per-edition settings application name is built from it.
#include <QString>

// The series title as the windows show it: "Velbrio！シリーズ". It reads like
// the root name of the settings (regAppName()) but is not that name: a
// change to the one leaves the other alone.
QString seriesTitle();

QString AppTitle();
void setAppTitle(const QString &title);
