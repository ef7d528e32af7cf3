#pragma once
// Custom-font substitution that the load handlers of the windows run first.
// It only acts when UseCustomFont is switched on and the font CustomFontName
// is installed; InitGlobals leaves it switched off, so every window keeps the
// fonts it was designed with.
class QWidget;

// Gives every control of the window the font CustomFontName at its old size
// plus FontSizeDelta. Controls already in that font keep their size. Child
// windows inside the window (sub-windows of a multiple-document area) and
// menus are not controls of the window and stay as they are.
void ApplyCustomFont(QWidget *form);
