#pragma once
// Texts the tests write in their own UTF-8 source: u("択一問題") is that text
// as a QString.
#include <QString>

inline QString u(const char *utf8) { return QString::fromUtf8(utf8); }
