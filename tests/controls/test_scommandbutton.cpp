// SCommandButton: faces pixel by pixel, the mouse sequences and the Click
// events they raise, access keys, caption and Enabled changes, focus and keys.
//
// Mouse input goes through the window (QTest on the QWindow), so Qt does the
// hit-testing, the implicit grab and the double-click detection for real.
#include <gtest/gtest.h>
#include "support/Fixtures.h"
#include "support/Waits.h"

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QCursor>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>
#include <sstream>
#include <vector>

#include "controls/ControlEvents.h"
#include "controls/SCommandButton.h"

namespace {

// Faces for the palette of classicPalette(), container colour RGB(10, 120, 200);
// each row lists the pixels left to right as RRGGBB.
const char *const kNormal[] = {
    "0A78C8 0A78C8 555555 555555 555555 555555 555555 555555 0A78C8 0A78C8",
    "0A78C8 555555 FFFFFF FFFFFF FFFFFF FFFFFF FFFFFF FFFFFF 555555 0A78C8",
    "555555 FAFAF4 FFFFFF FFFFFF FFFFFF FFFFFF FFFFFF FFFFFF DBDBCC 555555",
    "555555 FAFAF4 F5F5ED F7F7F0 F7F7F0 F7F7F0 F7F7F0 E7E7DB DBDBCC 555555",
    "555555 FAFAF4 F5F5ED F5F5ED F5F5ED F5F5ED F5F5ED E7E7DB DBDBCC 555555",
    "555555 FAFAF4 F5F5ED F3F3EB F3F3EB F3F3EB F3F3EB E7E7DB DBDBCC 555555",
    "555555 FAFAF4 F5F5ED F0F0E7 F0F0E7 F0F0E7 F0F0E7 E7E7DB DBDBCC 555555",
    "555555 FAFAF4 DFDFD1 DFDFD1 DFDFD1 DFDFD1 DFDFD1 DFDFD1 DBDBCC 555555",
    "0A78C8 555555 CFCFBC CFCFBC CFCFBC CFCFBC CFCFBC CFCFBC 555555 0A78C8",
    "0A78C8 0A78C8 555555 555555 555555 555555 555555 555555 0A78C8 0A78C8",
};
// Pressed face while the button also holds the focus; a left press both presses and focuses the
// button, so RaisedLookInEveryState and LookFollowsPressDragAndRelease compare against this table
// right after the press or after dragging back inside.
const char *const kPressedFocused[] = {
    "0A78C8 0A78C8 202020 202020 202020 202020 202020 202020 0A78C8 0A78C8",
    "0A78C8 202020 70704B 70704B 70704B 70704B 70704B 70704B 202020 0A78C8",
    "202020 70704B 78784F 78784F 78784F 78784F 78784F 78784F 95955C 202020",
    "202020 70704B 7A7A50 868656 868656 868656 868656 90905A 95955C 202020",
    "202020 70704B 7A7A50 878756 878756 878756 878756 90905A 95955C 202020",
    "202020 70704B 7A7A50 888857 888857 888857 888857 90905A 95955C 202020",
    "202020 70704B 7A7A50 8A8A58 8A8A58 8A8A58 8A8A58 90905A 95955C 202020",
    "202020 70704B 9A9A5E 9A9A5E 9A9A5E 9A9A5E 9A9A5E 9A9A5E 95955C 202020",
    "0A78C8 202020 A0A061 A0A061 A0A061 A0A061 A0A061 A0A061 202020 0A78C8",
    "0A78C8 0A78C8 202020 202020 202020 202020 202020 202020 0A78C8 0A78C8",
};
// Face while the pointer is over the button and no mouse button is held, which lookState() reports
// as LookHot.
const char *const kHot[] = {
    "0A78C8 0A78C8 555555 555555 555555 555555 555555 555555 0A78C8 0A78C8",
    "0A78C8 555555 D0D0B8 D0D0B8 D0D0B8 D0D0B8 D0D0B8 D0D0B8 555555 0A78C8",
    "555555 BBBBA6 CACAB2 CACAB2 CACAB2 CACAB2 CACAB2 CACAB2 9C9C8B 555555",
    "555555 BBBBA6 B6B6A2 B8B8A3 B8B8A3 B8B8A3 B8B8A3 A8A895 9C9C8B 555555",
    "555555 BBBBA6 B6B6A2 B6B6A2 B6B6A2 B6B6A2 B6B6A2 A8A895 9C9C8B 555555",
    "555555 BBBBA6 B6B6A2 B4B4A0 B4B4A0 B4B4A0 B4B4A0 A8A895 9C9C8B 555555",
    "555555 BBBBA6 B6B6A2 B1B19D B1B19D B1B19D B1B19D A8A895 9C9C8B 555555",
    "555555 BBBBA6 A0A08E A0A08E A0A08E A0A08E A0A08E A0A08E 9C9C8B 555555",
    "0A78C8 555555 909080 909080 909080 909080 909080 909080 555555 0A78C8",
    "0A78C8 0A78C8 555555 555555 555555 555555 555555 555555 0A78C8 0A78C8",
};
// Rest face of a button that keeps the focus after the pointer has gone. It is also expected while
// a left press is dragged outside: lookState() still says LookPressed there, but the drawn face is
// this one.
const char *const kFocused[] = {
    "0A78C8 0A78C8 202020 202020 202020 202020 202020 202020 0A78C8 0A78C8",
    "0A78C8 202020 FFFFFF FFFFFF FFFFFF FFFFFF FFFFFF FFFFFF 202020 0A78C8",
    "202020 FAFAF4 FFFFFF FFFFFF FFFFFF FFFFFF FFFFFF FFFFFF DBDBCC 202020",
    "202020 FAFAF4 F5F5ED F7F7F0 F7F7F0 F7F7F0 F7F7F0 E7E7DB DBDBCC 202020",
    "202020 FAFAF4 F5F5ED F5F5ED F5F5ED F5F5ED F5F5ED E7E7DB DBDBCC 202020",
    "202020 FAFAF4 F5F5ED F3F3EB F3F3EB F3F3EB F3F3EB E7E7DB DBDBCC 202020",
    "202020 FAFAF4 F5F5ED F0F0E7 F0F0E7 F0F0E7 F0F0E7 E7E7DB DBDBCC 202020",
    "202020 FAFAF4 DFDFD1 DFDFD1 DFDFD1 DFDFD1 DFDFD1 DFDFD1 DBDBCC 202020",
    "0A78C8 202020 CFCFBC CFCFBC CFCFBC CFCFBC CFCFBC CFCFBC 202020 0A78C8",
    "0A78C8 0A78C8 202020 202020 202020 202020 202020 202020 0A78C8 0A78C8",
};
// Face after setEnabled(false). EnabledIsTheButtonsOwnFlag expects the same table when the flag is
// cleared through a plain QWidget pointer.
const char *const kDisabled[] = {
    "0A78C8 0A78C8 ABAB8D ABAB8D ABAB8D ABAB8D ABAB8D ABAB8D 0A78C8 0A78C8",
    "0A78C8 B7B79D E7E7DB E7E7DB E7E7DB E7E7DB E7E7DB E7E7DB B7B79D 0A78C8",
    "ABAB8D E7E7DB E7E7DB E7E7DB E7E7DB E7E7DB E7E7DB E7E7DB E7E7DB ABAB8D",
    "ABAB8D E7E7DB E7E7DB E7E7DB E7E7DB E7E7DB E7E7DB E7E7DB E7E7DB ABAB8D",
    "ABAB8D E7E7DB E7E7DB E7E7DB E7E7DB E7E7DB E7E7DB E7E7DB E7E7DB ABAB8D",
    "ABAB8D E7E7DB E7E7DB E7E7DB E7E7DB E7E7DB E7E7DB E7E7DB E7E7DB ABAB8D",
    "ABAB8D E7E7DB E7E7DB E7E7DB E7E7DB E7E7DB E7E7DB E7E7DB E7E7DB ABAB8D",
    "ABAB8D E7E7DB E7E7DB E7E7DB E7E7DB E7E7DB E7E7DB E7E7DB E7E7DB ABAB8D",
    "0A78C8 B7B79D E7E7DB E7E7DB E7E7DB E7E7DB E7E7DB E7E7DB B7B79D 0A78C8",
    "0A78C8 0A78C8 ABAB8D ABAB8D ABAB8D ABAB8D ABAB8D ABAB8D 0A78C8 0A78C8",
};
// Face of a button after setDefault(true), with the pointer away and no press.
const char *const kDefaultAtRest[] = {
    "0A78C8 0A78C8 555555 555555 555555 555555 555555 555555 0A78C8 0A78C8",
    "0A78C8 555555 FFFFFF FFFFFF FFFFFF FFFFFF FFFFFF FFFFFF 555555 0A78C8",
    "555555 FAFAF9 FFFFFF FFFFFF FFFFFF FFFFFF FFFFFF FFFFFF DBDBD0 555555",
    "555555 FAFAF9 F5F5F2 FFFFFF FFFFFF FFFFFF FFFFFF E7E7E0 DBDBD0 555555",
    "555555 FAFAF9 F5F5F2 FFFFFF FFFFFF FFFFFF FFFFFF E7E7E0 DBDBD0 555555",
    "555555 FAFAF9 F5F5F2 FFFFFF FFFFFF FFFFFF FFFFFF E7E7E0 DBDBD0 555555",
    "555555 FAFAF9 F5F5F2 FFFFFF FFFFFF FFFFFF FFFFFF E7E7E0 DBDBD0 555555",
    "555555 DFDFD5 DFDFD5 DFDFD5 DFDFD5 DFDFD5 DFDFD5 DFDFD5 DBDBD0 555555",
    "0A78C8 555555 CFCFC0 CFCFC0 CFCFC0 CFCFC0 CFCFC0 CFCFC0 555555 0A78C8",
    "0A78C8 0A78C8 555555 555555 555555 555555 555555 555555 0A78C8 0A78C8",
};
// Face of a default button pressed with the left mouse button, which also gives it the focus.
// lookState() stays LookDefault here instead of LookPressed.
const char *const kDefaultPressedFocused[] = {
    "0A78C8 0A78C8 202020 202020 202020 202020 202020 202020 0A78C8 0A78C8",
    "0A78C8 202020 DFDFD5 DFDFD5 DFDFD5 DFDFD5 DFDFD5 DFDFD5 202020 0A78C8",
    "202020 DFDFD5 E7E7E0 E7E7E0 E7E7E0 E7E7E0 E7E7E0 E7E7E0 FFFFFF 202020",
    "202020 DFDFD5 E9E9E2 EDEDE8 EDEDE8 EDEDE8 EDEDE8 FFFFFF FFFFFF 202020",
    "202020 DFDFD5 E9E9E2 F0F0EC F0F0EC F0F0EC F0F0EC FFFFFF FFFFFF 202020",
    "202020 DFDFD5 E9E9E2 F3F3F0 F3F3F0 F3F3F0 F3F3F0 FFFFFF FFFFFF 202020",
    "202020 DFDFD5 E9E9E2 F5F5F2 F5F5F2 F5F5F2 F5F5F2 FFFFFF FFFFFF 202020",
    "202020 DFDFD5 FFFFFF FFFFFF FFFFFF FFFFFF FFFFFF FFFFFF FFFFFF 202020",
    "0A78C8 202020 FFFFFF FFFFFF FFFFFF FFFFFF FFFFFF FFFFFF 202020 0A78C8",
    "0A78C8 0A78C8 202020 202020 202020 202020 202020 202020 0A78C8 0A78C8",
};
// The gradient tables are 16 columns by 14 rows, matching the QSize(16, 14) button built in
// GradientLook.
const char *const kGradientNormal[] = {
    "0A78C8 0A78C8 555555 555555 555555 555555 555555 555555 555555 555555 555555 555555 555555 555555 0A78C8 0A78C8",
    "0A78C8 555555 D9D5CD D9D5CD D9D5CD D9D5CD D9D5CD D9D5CD D9D5CD D9D5CD D9D5CD D9D5CD D9D5CD D9D5CD 555555 0A78C8",
    "555555 D6D2CA D6D2CA D6D2CA D6D2CA D6D2CA D6D2CA D6D2CA D6D2CA D6D2CA D6D2CA D6D2CA D6D2CA D6D2CA D6D2CA 555555",
    "555555 B0B0B0 B0B0B0 B0B0B0 B0B0B0 555555 555555 555555 555555 555555 555555 B0B0B0 B0B0B0 B0B0B0 B0B0B0 555555",
    "555555 B8B8B8 B8B8B8 B8B8B8 555555 FFFFFF FFFFFF FFFFFF FFFFFF FFFFFF FFFFFF 555555 B8B8B8 B8B8B8 B8B8B8 555555",
    "555555 C0C0C0 C0C0C0 555555 FFFFFF FFFFFF FFFFFF FFFFFF FFFFFF FFFFFF FFFFFF FFFFFF 555555 C0C0C0 C0C0C0 555555",
    "555555 C8C8C8 C8C8C8 555555 D8D8D8 D8D8D8 D8D8D8 D8D8D8 D8D8D8 D8D8D8 D8D8D8 D8D8D8 555555 C8C8C8 C8C8C8 555555",
    "555555 D1D1D1 D1D1D1 555555 B0B0B0 B0B0B0 B0B0B0 B0B0B0 B0B0B0 B0B0B0 B0B0B0 B0B0B0 555555 D1D1D1 D1D1D1 555555",
    "555555 D9D9D9 D9D9D9 555555 8F8F8F 8F8F8F 8F8F8F 8F8F8F 8F8F8F 8F8F8F 8F8F8F 8F8F8F 555555 D9D9D9 D9D9D9 555555",
    "555555 E1E1E1 E1E1E1 E1E1E1 555555 8C8C8C 8C8C8C 8C8C8C 8C8C8C 8C8C8C 8C8C8C 555555 E1E1E1 E1E1E1 E1E1E1 555555",
    "555555 E9E9E9 E9E9E9 E9E9E9 E9E9E9 555555 555555 555555 555555 555555 555555 E9E9E9 E9E9E9 E9E9E9 E9E9E9 555555",
    "555555 C4C0B8 C4C0B8 C4C0B8 C4C0B8 C4C0B8 C4C0B8 C4C0B8 C4C0B8 C4C0B8 C4C0B8 C4C0B8 C4C0B8 C4C0B8 C4C0B8 555555",
    "0A78C8 555555 BCB8B0 BCB8B0 BCB8B0 BCB8B0 BCB8B0 BCB8B0 BCB8B0 BCB8B0 BCB8B0 BCB8B0 BCB8B0 BCB8B0 555555 0A78C8",
    "0A78C8 0A78C8 555555 555555 555555 555555 555555 555555 555555 555555 555555 555555 555555 555555 0A78C8 0A78C8",
};
// Gradient style, pressed with the left button and therefore focused.
const char *const kGradientPressedFocused[] = {
    "0A78C8 0A78C8 202020 202020 202020 202020 202020 202020 202020 202020 202020 202020 202020 202020 0A78C8 0A78C8",
    "0A78C8 202020 D9D5CD D9D5CD D9D5CD D9D5CD D9D5CD D9D5CD D9D5CD D9D5CD D9D5CD D9D5CD D9D5CD D9D5CD 202020 0A78C8",
    "202020 D6D2CA D6D2CA D6D2CA D6D2CA D6D2CA D6D2CA D6D2CA D6D2CA D6D2CA D6D2CA D6D2CA D6D2CA D6D2CA D6D2CA 202020",
    "202020 999997 999997 999997 999997 202020 202020 202020 202020 202020 202020 999997 999997 999997 999997 202020",
    "202020 A4A3A1 A4A3A1 A4A3A1 202020 FFFFFF FFFFFF FFFFFF FFFFFF FFFFFF FFFFFF 202020 A4A3A1 A4A3A1 A4A3A1 202020",
    "202020 AFADAA AFADAA 202020 FFFFFF FFFFFF FFFFFF FFFFFF FFFFFF FFFFFF FFFFFF FFFFFF 202020 AFADAA AFADAA 202020",
    "202020 B9B7B4 B9B7B4 202020 C8C8C8 C8C8C8 C8C8C8 C8C8C8 C8C8C8 C8C8C8 C8C8C8 C8C8C8 202020 B9B7B4 B9B7B4 202020",
    "202020 C4C2BD C4C2BD 202020 919191 919191 919191 919191 919191 919191 919191 919191 202020 C4C2BD C4C2BD 202020",
    "202020 CECCC7 CECCC7 202020 606060 606060 606060 606060 606060 606060 606060 606060 202020 CECCC7 CECCC7 202020",
    "202020 D9D6D0 D9D6D0 D9D6D0 202020 5D5D5D 5D5D5D 5D5D5D 5D5D5D 5D5D5D 5D5D5D 202020 D9D6D0 D9D6D0 D9D6D0 202020",
    "202020 E4E0DA E4E0DA E4E0DA E4E0DA 202020 202020 202020 202020 202020 202020 E4E0DA E4E0DA E4E0DA E4E0DA 202020",
    "202020 C4C0B8 C4C0B8 C4C0B8 C4C0B8 C4C0B8 C4C0B8 C4C0B8 C4C0B8 C4C0B8 C4C0B8 C4C0B8 C4C0B8 C4C0B8 C4C0B8 202020",
    "0A78C8 202020 BCB8B0 BCB8B0 BCB8B0 BCB8B0 BCB8B0 BCB8B0 BCB8B0 BCB8B0 BCB8B0 BCB8B0 BCB8B0 BCB8B0 202020 0A78C8",
    "0A78C8 0A78C8 202020 202020 202020 202020 202020 202020 202020 202020 202020 202020 202020 202020 0A78C8 0A78C8",
};
// Gradient style with the pointer over the button and no mouse button held.
const char *const kGradientHot[] = {
    "0A78C8 0A78C8 555555 555555 555555 555555 555555 555555 555555 555555 555555 555555 555555 555555 0A78C8 0A78C8",
    "0A78C8 555555 D9D5CD D9D5CD D9D5CD D9D5CD D9D5CD D9D5CD D9D5CD D9D5CD D9D5CD D9D5CD D9D5CD D9D5CD 555555 0A78C8",
    "555555 D6D2CA D6D2CA D6D2CA D6D2CA D6D2CA D6D2CA D6D2CA D6D2CA D6D2CA D6D2CA D6D2CA D6D2CA D6D2CA D6D2CA 555555",
    "555555 B4B0AA B4B0AA B4B0AA B4B0AA 555555 555555 555555 555555 555555 555555 B4B0AA B4B0AA B4B0AA B4B0AA 555555",
    "555555 BCB9B3 BCB9B3 BCB9B3 555555 FFFFFF FFFFFF FFFFFF FFFFFF FFFFFF FFFFFF 555555 BCB9B3 BCB9B3 BCB9B3 555555",
    "555555 C4C2BD C4C2BD 555555 FFFFFF FFFFFF FFFFFF FFFFFF FFFFFF FFFFFF FFFFFF FFFFFF 555555 C4C2BD C4C2BD 555555",
    "555555 CDCBC6 CDCBC6 555555 D9D7D5 D9D7D5 D9D7D5 D9D7D5 D9D7D5 D9D7D5 D9D7D5 D9D7D5 555555 CDCBC6 CDCBC6 555555",
    "555555 D5D3D0 D5D3D0 555555 B2B0AA B2B0AA B2B0AA B2B0AA B2B0AA B2B0AA B2B0AA B2B0AA 555555 D5D3D0 D5D3D0 555555",
    "555555 DEDCD9 DEDCD9 555555 928E86 928E86 928E86 928E86 928E86 928E86 928E86 928E86 555555 DEDCD9 DEDCD9 555555",
    "555555 E6E5E3 E6E5E3 E6E5E3 555555 8F8B83 8F8B83 8F8B83 8F8B83 8F8B83 8F8B83 555555 E6E5E3 E6E5E3 E6E5E3 555555",
    "555555 EEEEEC EEEEEC EEEEEC EEEEEC 555555 555555 555555 555555 555555 555555 EEEEEC EEEEEC EEEEEC EEEEEC 555555",
    "555555 C4C0B8 C4C0B8 C4C0B8 C4C0B8 C4C0B8 C4C0B8 C4C0B8 C4C0B8 C4C0B8 C4C0B8 C4C0B8 C4C0B8 C4C0B8 C4C0B8 555555",
    "0A78C8 555555 BCB8B0 BCB8B0 BCB8B0 BCB8B0 BCB8B0 BCB8B0 BCB8B0 BCB8B0 BCB8B0 BCB8B0 BCB8B0 BCB8B0 555555 0A78C8",
    "0A78C8 0A78C8 555555 555555 555555 555555 555555 555555 555555 555555 555555 555555 555555 555555 0A78C8 0A78C8",
};
// Gradient style after setEnabled(false), taken with the pointer away and the focus back on the
// first text box.
const char *const kGradientDisabled[] = {
    "0A78C8 0A78C8 A09C92 A09C92 A09C92 A09C92 A09C92 A09C92 A09C92 A09C92 A09C92 A09C92 A09C92 A09C92 0A78C8 0A78C8",
    "0A78C8 A09C92 D9D5CD D9D5CD D9D5CD D9D5CD D9D5CD D9D5CD D9D5CD D9D5CD D9D5CD D9D5CD D9D5CD D9D5CD A09C92 0A78C8",
    "A09C92 D6D2CA D6D2CA D6D2CA D6D2CA D6D2CA D6D2CA D6D2CA D6D2CA D6D2CA D6D2CA D6D2CA D6D2CA D6D2CA D6D2CA A09C92",
    "A09C92 D5D1C9 D5D1C9 D5D1C9 D5D1C9 A09C92 A09C92 A09C92 A09C92 A09C92 A09C92 D5D1C9 D5D1C9 D5D1C9 D5D1C9 A09C92",
    "A09C92 D6D2CA D6D2CA D6D2CA A09C92 FFFFF8 FFFFF8 FFFFF8 FFFFF8 FFFFF8 FFFFF8 A09C92 D6D2CA D6D2CA D6D2CA A09C92",
    "A09C92 D8D4CC D8D4CC A09C92 FFFDF5 FFFDF5 FFFDF5 FFFDF5 FFFDF5 FFFDF5 FFFDF5 FFFDF5 A09C92 D8D4CC D8D4CC A09C92",
    "A09C92 D9D5CD D9D5CD A09C92 EDE9E1 EDE9E1 EDE9E1 EDE9E1 EDE9E1 EDE9E1 EDE9E1 EDE9E1 A09C92 D9D5CD D9D5CD A09C92",
    "A09C92 DBD7CF DBD7CF A09C92 DDD9D1 DDD9D1 DDD9D1 DDD9D1 DDD9D1 DDD9D1 DDD9D1 DDD9D1 A09C92 DBD7CF DBD7CF A09C92",
    "A09C92 DCD8D0 DCD8D0 A09C92 D4D0C8 D4D0C8 D4D0C8 D4D0C8 D4D0C8 D4D0C8 D4D0C8 D4D0C8 A09C92 DCD8D0 DCD8D0 A09C92",
    "A09C92 DEDAD2 DEDAD2 DEDAD2 A09C92 D1CDC5 D1CDC5 D1CDC5 D1CDC5 D1CDC5 D1CDC5 A09C92 DEDAD2 DEDAD2 DEDAD2 A09C92",
    "A09C92 DFDBD3 DFDBD3 DFDBD3 DFDBD3 A09C92 A09C92 A09C92 A09C92 A09C92 A09C92 DFDBD3 DFDBD3 DFDBD3 DFDBD3 A09C92",
    "A09C92 C4C0B8 C4C0B8 C4C0B8 C4C0B8 C4C0B8 C4C0B8 C4C0B8 C4C0B8 C4C0B8 C4C0B8 C4C0B8 C4C0B8 C4C0B8 C4C0B8 A09C92",
    "0A78C8 A09C92 BCB8B0 BCB8B0 BCB8B0 BCB8B0 BCB8B0 BCB8B0 BCB8B0 BCB8B0 BCB8B0 BCB8B0 BCB8B0 BCB8B0 A09C92 0A78C8",
    "0A78C8 0A78C8 A09C92 A09C92 A09C92 A09C92 A09C92 A09C92 A09C92 A09C92 A09C92 A09C92 A09C92 A09C92 0A78C8 0A78C8",
};
// Only 11 rows, for the button resized to 16x11 in GradientLook.
const char *const kGradientLow[] = {
    "0A78C8 0A78C8 555555 555555 555555 555555 555555 555555 555555 555555 555555 555555 555555 555555 0A78C8 0A78C8",
    "0A78C8 555555 D9D5CD D9D5CD D9D5CD D9D5CD D9D5CD D9D5CD D9D5CD D9D5CD D9D5CD D9D5CD D9D5CD D9D5CD 555555 0A78C8",
    "555555 D6D2CA D6D2CA D6D2CA D6D2CA D6D2CA D6D2CA D6D2CA D6D2CA D6D2CA D6D2CA D6D2CA D6D2CA D6D2CA D6D2CA 555555",
    "555555 B6B6B6 B6B6B6 B6B6B6 B6B6B6 555555 555555 555555 555555 555555 555555 B6B6B6 B6B6B6 B6B6B6 B6B6B6 555555",
    "555555 C1C1C1 C1C1C1 C1C1C1 555555 FFFFFF FFFFFF FFFFFF FFFFFF FFFFFF FFFFFF 555555 C1C1C1 C1C1C1 C1C1C1 555555",
    "555555 CCCCCC CCCCCC 555555 8F8F8F 8F8F8F 8F8F8F 8F8F8F 8F8F8F 8F8F8F 8F8F8F 8F8F8F 555555 CCCCCC CCCCCC 555555",
    "555555 D8D8D8 D8D8D8 D8D8D8 555555 8C8C8C 8C8C8C 8C8C8C 8C8C8C 8C8C8C 8C8C8C 555555 D8D8D8 D8D8D8 D8D8D8 555555",
    "555555 E3E3E3 E3E3E3 E3E3E3 E3E3E3 555555 555555 555555 555555 555555 555555 E3E3E3 E3E3E3 E3E3E3 E3E3E3 555555",
    "555555 C4C0B8 C4C0B8 C4C0B8 C4C0B8 C4C0B8 C4C0B8 C4C0B8 C4C0B8 C4C0B8 C4C0B8 C4C0B8 C4C0B8 C4C0B8 C4C0B8 555555",
    "0A78C8 555555 BCB8B0 BCB8B0 BCB8B0 BCB8B0 BCB8B0 BCB8B0 BCB8B0 BCB8B0 BCB8B0 BCB8B0 BCB8B0 BCB8B0 555555 0A78C8",
    "0A78C8 0A78C8 555555 555555 555555 555555 555555 555555 555555 555555 555555 555555 555555 555555 0A78C8 0A78C8",
};

// Set as QPalette::Button in classicPalette(). The disabled caption colour checked in
// CaptionColours is described as a shade of this face colour.
const QColor kFace(212, 208, 200);
// Set as QPalette::Window in classicPalette(); CornersTakeTheContainerColour swaps it for another
// colour to show the corners follow the container.
const QColor kContainer(10, 120, 200);

// Starts from the application palette, so every role not set here keeps its application value.
// Only the roles below are fixed, and the face tables were taken with exactly these.
QPalette classicPalette()
{
    QPalette pal = QApplication::palette();
    pal.setColor(QPalette::Button, kFace);
    pal.setColor(QPalette::Dark, QColor(128, 128, 128));
    pal.setColor(QPalette::Light, QColor(255, 255, 255));
    pal.setColor(QPalette::Shadow, QColor(64, 64, 64));
    pal.setColor(QPalette::Window, kContainer);
    pal.setColor(QPalette::ButtonText, QColor(0, 0, 0));
    return pal;
}

// The array reference lets the compiler deduce N, so a table is passed without a separate row
// count. Only the row pointers are copied, never the strings.
template <size_t N> std::vector<const char *> rowsOf(const char *const (&rows)[N])
{
    return std::vector<const char *>(rows, rows + N);
}

// Compares a picture with a table of RRGGBB rows; names the first pixels that differ.
::testing::AssertionResult faceIs(const QImage &image, const std::vector<const char *> &rows)
{
    // Converting to RGB32 gives one pixel layout whatever format grab() produced, so pixel() can
    // be masked to RRGGBB below.
    const QImage img = image.convertToFormat(QImage::Format_RGB32);
    std::vector<QStringList> table;
    for (const char *row : rows)
        table.push_back(QString::fromLatin1(row).split(QLatin1Char(' ')));
    // Height is the number of rows; width is taken from the first row alone.
    const int h = int(table.size());
    const int w = int(table.front().size());
    // A size mismatch is reported on its own, before any pixel is compared, so a wrong-sized face
    // yields one clear message instead of a flood of pixel errors.
    if (img.width() != w || img.height() != h)
        return ::testing::AssertionFailure()
               << "size " << img.width() << "x" << img.height() << ", expected " << w << "x" << h;
    int wrong = 0;
    std::ostringstream out;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            // Each entry is parsed as base-16, e.g. "0A78C8" gives 0x0A78C8. An entry that fails
            // to parse yields 0 and so expects black.
            const QRgb expected = table[y][x].toUInt(nullptr, 16);
            // RGB32 stores 0xFF in the top byte, so it is masked off before comparing with the
            // alpha-free table value.
            const QRgb actual = img.pixel(x, y) & 0xFFFFFF;
            if (actual != expected) {
                // Every differing pixel is counted, but only the first eight in row-major order
                // are described, which keeps the failure message short.
                if (++wrong <= 8)
                    out << " (" << x << "," << y << ") "
                        << QString::number(actual, 16).rightJustified(6, QLatin1Char('0')).toUpper().toStdString()
                        << " expected " << table[y][x].toStdString() << ";";
            }
        }
    }
    if (wrong)
        return ::testing::AssertionFailure() << wrong << " pixels differ:" << out.str();
    return ::testing::AssertionSuccess();
}

// grab() renders the widget into a pixmap through its own paint code, so the result does not
// depend on what is on screen over it.
QImage shot(QWidget *w) { return w->grab().toImage(); }

// A window with a text box, the button and a second text box, in that tab order.
struct ButtonWindow {
    // Held by value, so it and every child created with it as parent are destroyed with the
    // ButtonWindow. The raw pointers below are owned by it.
    QWidget top;
    QLineEdit *edit = nullptr;
    SCommandButton *button = nullptr;
    QLineEdit *edit2 = nullptr;

    // The children are created in tab order, which Qt uses as the default focus chain. Without a
    // caption argument the button gets an empty one, replacing the default "Caption", so the face
    // tables show no text.
    explicit ButtonWindow(QSize buttonSize = QSize(10, 10), const QString &caption = QString())
    {
        // Children inherit this palette. setAutoFillBackground makes the top widget paint its
        // Window colour, which the corner pixels take up.
        top.setPalette(classicPalette());
        top.setAutoFillBackground(true);
        top.resize(240, 140);
        edit = new QLineEdit(&top);
        // Both text boxes sit below and right of the button, so away() at (5, 130) lands on the
        // top widget alone, not on a text box or the button.
        edit->setGeometry(100, 100, 60, 24);
        button = new SCommandButton(&top);
        button->setCaption(caption);
        // With the button at (20, 20) and the default 10x10 size, the button covers window pixels
        // 20 to 29 on both axes.
        button->setGeometry(QRect(QPoint(20, 20), buttonSize));
        edit2 = new QLineEdit(&top);
        edit2->setGeometry(170, 100, 60, 24);
        // The window must be exposed and active before QTest mouse and key events reach it as real
        // input. A failure here is recorded but does not stop the constructor.
        top.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&top));
        top.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&top));
        // The focus starts on the first text box, so the button begins unfocused and should match
        // kNormal.
        edit->setFocus();
        // Lets the focus change and pending paints settle before the test takes its first shot.
        QApplication::processEvents();
    }
    // The destructor body runs before the members are destroyed, so win() still refers to a live
    // window here.
    ~ButtonWindow()
    {
        // Leave no button held for the next test.
        QTest::mouseMove(win(), away());
    }

    // windowHandle() is only non-null once the widget has been shown, which the constructor has
    // done.
    QWindow *win() { return top.windowHandle(); }
    // For the default button, QRect(20, 20, 10, 10).center() is (24, 24), which is (4, 4) inside
    // the button. ClickComesWithThePressNotTheRelease checks that value.
    QPoint inside() const { return button->geometry().center(); }
    QPoint away() const { return QPoint(5, 130); }
    void move(QPoint p) { QTest::mouseMove(win(), p); }
    // Positions are in window coordinates, so Qt hit-tests them. {} means no keyboard modifiers.
    void press(QPoint p, Qt::MouseButton b = Qt::LeftButton) { QTest::mousePress(win(), b, {}, p); }
    void release(QPoint p, Qt::MouseButton b = Qt::LeftButton) { QTest::mouseRelease(win(), b, {}, p); }
    void doubleClick(QPoint p, Qt::MouseButton b = Qt::LeftButton) { QTest::mouseDClick(win(), b, {}, p); }
};

} // namespace

// ---------------------------------------------------------------------------
// Faces

TEST(SCommandButtonFace, RaisedLookInEveryState)
{
    // The steps run in sequence and each one starts from the state the previous step left, so
    // reordering them changes what is expected.
    ButtonWindow w;
    SCommandButton *b = w.button;
    EXPECT_TRUE(faceIs(shot(b), rowsOf(kNormal))) << "normal";
    EXPECT_EQ(b->lookState(), SCommandButton::LookNormal);

    // A move with no button held is enough to give the hot look.
    w.move(w.inside());
    EXPECT_EQ(b->lookState(), SCommandButton::LookHot);
    EXPECT_TRUE(faceIs(shot(b), rowsOf(kHot))) << "hot";

    // The press gives the button the focus, so its outline darkens too.
    w.press(w.inside());
    EXPECT_EQ(b->lookState(), SCommandButton::LookPressed);
    EXPECT_TRUE(b->hasFocus());
    EXPECT_TRUE(faceIs(shot(b), rowsOf(kPressedFocused))) << "pressed";
    // Releasing with the pointer still inside returns to hot, not normal.
    w.release(w.inside());
    EXPECT_EQ(b->lookState(), SCommandButton::LookHot);

    // lookState() drops to normal, but the face is kFocused because the press left the focus on
    // the button.
    w.move(w.away());
    EXPECT_EQ(b->lookState(), SCommandButton::LookNormal);
    EXPECT_TRUE(faceIs(shot(b), rowsOf(kFocused))) << "focused";

    // Only the focus changes here and the face goes back to kNormal, so the focus outline is
    // separate from lookState().
    w.edit->setFocus();
    EXPECT_TRUE(faceIs(shot(b), rowsOf(kNormal))) << "focus gone";

    // Enabling again must restore kNormal exactly, with no trace of the earlier hot or focused
    // state.
    b->setEnabled(false);
    EXPECT_TRUE(faceIs(shot(b), rowsOf(kDisabled))) << "disabled";
    b->setEnabled(true);
    EXPECT_TRUE(faceIs(shot(b), rowsOf(kNormal))) << "enabled again";
}

TEST(SCommandButtonFace, DefaultButtonLooks)
{
    ButtonWindow w;
    SCommandButton *b = w.button;
    // Only the default flag changes, and it alone turns the rest state into LookDefault.
    b->setDefault(true);
    EXPECT_EQ(b->lookState(), SCommandButton::LookDefault);
    EXPECT_TRUE(faceIs(shot(b), rowsOf(kDefaultAtRest))) << "default at rest";
    w.move(w.inside());
    w.press(w.inside());
    // Unlike a plain button, the default button reports LookDefault while pressed, and its pressed
    // face is its own table.
    EXPECT_EQ(b->lookState(), SCommandButton::LookDefault);
    EXPECT_TRUE(faceIs(shot(b), rowsOf(kDefaultPressedFocused))) << "default pressed";
    // Releases the press so the button is not left held when the window is destroyed.
    w.release(w.inside());
}

TEST(SCommandButtonFace, GradientLook)
{
    // 16x14 to match the gradient tables.
    ButtonWindow w(QSize(16, 14));
    SCommandButton *b = w.button;
    b->setStyleButton(SCommandButton::StyleGradient);
    EXPECT_TRUE(faceIs(shot(b), rowsOf(kGradientNormal))) << "normal";
    w.move(w.inside());
    EXPECT_TRUE(faceIs(shot(b), rowsOf(kGradientHot))) << "hot";
    w.press(w.inside());
    EXPECT_TRUE(faceIs(shot(b), rowsOf(kGradientPressedFocused))) << "pressed";
    w.release(w.inside());
    // The pointer goes away and the focus goes back to the text box, so the disabled face shows
    // neither hot nor focus.
    w.move(w.away());
    w.edit->setFocus();
    b->setEnabled(false);
    EXPECT_TRUE(faceIs(shot(b), rowsOf(kGradientDisabled))) << "disabled";

    // Below 12 pixels there is no room for the inner gradient.
    b->setEnabled(true);
    // The height drops to 11 and the width stays 16, so the 11-row kGradientLow table applies.
    b->resize(16, 11);
    EXPECT_TRUE(faceIs(shot(b), rowsOf(kGradientLow))) << "low";
}

TEST(SCommandButtonFace, CornersTakeTheContainerColour)
{
    // At 30x20, the three pixels in each corner are at columns 0 to 1 and 28 to 29, and rows 0 to
    // 1 and 18 to 19.
    ButtonWindow w(QSize(30, 20));
    // The container colour is changed after the window is shown; the next grab must already use
    // the new colour.
    QPalette pal = w.top.palette();
    pal.setColor(QPalette::Window, QColor(1, 200, 3));
    w.top.setPalette(pal);
    const QImage face = shot(w.button);
    // At each corner the test checks the corner pixel and its two neighbours along the edges,
    // twelve pixels in all.
    for (QPoint p : {QPoint(0, 0), QPoint(1, 0), QPoint(0, 1), QPoint(29, 0), QPoint(28, 0), QPoint(29, 1),
                     QPoint(0, 19), QPoint(0, 18), QPoint(1, 19), QPoint(29, 19), QPoint(28, 19), QPoint(29, 18)})
        EXPECT_EQ(QColor(face.pixel(p)), QColor(1, 200, 3)) << p.x() << "," << p.y();
    // Next to the corner the outline begins.
    EXPECT_EQ(QColor(face.pixel(2, 0)), QColor(85, 85, 85));

    // A button without a container has black corners.
    SCommandButton alone;
    // This button has no parent and is never shown; faceImage() renders its face anyway.
    alone.resize(20, 10);
    EXPECT_EQ(QColor(alone.faceImage().pixel(0, 0)), QColor(0, 0, 0));
}

TEST(SCommandButtonFace, NoSizeIsDrawnAs255)
{
    // A zero width or height is drawn as 255 while the other dimension is kept as given.
    ButtonWindow w;
    w.button->resize(0, 12);
    EXPECT_EQ(w.button->faceImage().size(), QSize(255, 12));
    w.button->resize(30, 0);
    EXPECT_EQ(w.button->faceImage().size(), QSize(30, 255));
}

namespace {
// Counts pixels that exactly match the colour, ignoring alpha. Antialiased text edges blend with
// the face and are not counted, so the callers only demand more than 20 matches.
int countPixels(const QImage &image, const QColor &colour)
{
    const QImage img = image.convertToFormat(QImage::Format_RGB32);
    int n = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if ((img.pixel(x, y) & 0xFFFFFF) == (colour.rgb() & 0xFFFFFF))
                ++n;
    return n;
}
} // namespace

TEST(SCommandButtonFace, CaptionColours)
{
    // The caption mixes symbols, a full-width space and kanji. A 24-pixel bold font on a 140x40
    // button gives enough solid text pixels for the counts below.
    ButtonWindow w(QSize(140, 40), QStringLiteral("×　未理解"));
    SCommandButton *b = w.button;
    QFont f = b->font();
    f.setPixelSize(24);
    f.setBold(true);
    b->setFont(f);
    b->setForeColor(rgbColor(255, 0, 0));
    EXPECT_GT(countPixels(shot(b), QColor(255, 0, 0)), 20);

    // A system colour is taken from the palette.
    b->setForeColor(systemColorValue(SysButtonText));
    EXPECT_EQ(countPixels(shot(b), QColor(255, 0, 0)), 0);
    EXPECT_GT(countPixels(shot(b), QColor(0, 0, 0)), 20);

    // Disabled: ShadeColor(ShadeColor(Face, 48), -104) whatever ForeColor is.
    b->setForeColor(rgbColor(255, 0, 0));
    b->setEnabled(false);
    EXPECT_EQ(countPixels(shot(b), QColor(255, 0, 0)), 0);
    EXPECT_GT(countPixels(shot(b), QColor(151, 151, 115)), 20);

    // An empty caption draws no text at all.
    b->setEnabled(true);
    // The ForeColor is still red, so finding no red pixels means no text was drawn at all.
    b->setCaption(QString());
    EXPECT_EQ(countPixels(shot(b), QColor(255, 0, 0)), 0);
}

// ---------------------------------------------------------------------------
// Mouse

TEST(SCommandButtonMouse, ClicksOfEachMouseSequence)
{
    using Act = std::function<void(ButtonWindow &)>;
    // Expected counts of Click, MouseDown and MouseUp for each sequence; DblClick is checked
    // separately and must never fire.
    struct Case {
        const char *name;
        Act act;
        // Counts of Click, MouseDown and MouseUp, in that order.
        int clicks, downs, ups;
    } cases[] = {
        {"left click",
         [](ButtonWindow &w) {
             w.move(w.inside());
             w.press(w.inside());
             w.release(w.inside());
         },
         1, 1, 1},
        {"right click",
         [](ButtonWindow &w) {
             w.move(w.inside());
             w.press(w.inside(), Qt::RightButton);
             w.release(w.inside(), Qt::RightButton);
         },
         1, 1, 1},
        {"middle click",
         [](ButtonWindow &w) {
             w.move(w.inside());
             w.press(w.inside(), Qt::MiddleButton);
             w.release(w.inside(), Qt::MiddleButton);
         },
         1, 1, 1},
        {"left double click",
         [](ButtonWindow &w) {
             w.move(w.inside());
             // A left double click is expected to count as two clicks with two downs and two ups.
             w.doubleClick(w.inside());
         },
         2, 2, 2},
        {"right double click",
         [](ButtonWindow &w) {
             w.move(w.inside());
             // For a right or middle double click, the second press raises neither Click nor
             // MouseDown, but both releases raise MouseUp.
             w.doubleClick(w.inside(), Qt::RightButton);
         },
         1, 1, 2},
        {"middle double click",
         [](ButtonWindow &w) {
             w.move(w.inside());
             w.doubleClick(w.inside(), Qt::MiddleButton);
         },
         1, 1, 2},
        {"left press, drag out, release outside",
         [](ButtonWindow &w) {
             w.move(w.inside());
             w.press(w.inside());
             // Still one Click, because Click is raised by the press, not the release.
             w.move(w.away());
             w.release(w.away());
         },
         1, 1, 1},
        {"two separate left clicks",
         [](ButtonWindow &w) {
             w.move(w.inside());
             w.press(w.inside());
             w.release(w.inside());
             w.press(w.inside());
             w.release(w.inside());
         },
         2, 2, 2},
        {"press beside the button, release on it",
         [](ButtonWindow &w) {
             // The press lands on the top widget, whose implicit grab keeps the release too, so
             // the button sees nothing even though the release is over it.
             w.move(w.away());
             w.press(w.away());
             w.move(w.inside());
             w.release(w.inside());
         },
         0, 0, 0},
        {"disabled button",
         [](ButtonWindow &w) {
             // Even the double click afterwards raises nothing on a disabled button.
             w.button->setEnabled(false);
             w.move(w.inside());
             w.press(w.inside());
             w.release(w.inside());
             w.doubleClick(w.inside());
         },
         0, 0, 0},
        {"disabled container",
         [](ButtonWindow &w) {
             // The frame sits at the window origin, so the button's geometry relative to the frame
             // still equals window coordinates and inside() stays valid after reparenting.
             auto *frame = new QWidget(&w.top);
             frame->setGeometry(0, 0, 100, 80);
             w.button->setParent(frame);
             w.button->move(20, 20);
             frame->show();
             // A widget moved to a new parent is hidden, so both have to be shown again.
             w.button->show();
             // Disabling only the frame blocks the button's input; EnabledIsTheButtonsOwnFlag
             // shows that the button's own flag stays set.
             frame->setEnabled(false);
             w.move(w.inside());
             w.press(w.inside());
             w.release(w.inside());
         },
         0, 0, 0},
    };
    // A fresh window for each case keeps focus, hover and press state from carrying over, and the
    // spies are attached before the sequence runs.
    for (const Case &c : cases) {
        ButtonWindow w;
        QSignalSpy clicks(w.button, &SCommandButton::Click);
        QSignalSpy dbl(w.button, &SCommandButton::DblClick);
        QSignalSpy downs(w.button, &SCommandButton::MouseDown);
        QSignalSpy ups(w.button, &SCommandButton::MouseUp);
        c.act(w);
        EXPECT_EQ(clicks.count(), c.clicks) << c.name;
        EXPECT_EQ(downs.count(), c.downs) << c.name;
        EXPECT_EQ(ups.count(), c.ups) << c.name;
        EXPECT_EQ(dbl.count(), 0) << c.name;
    }
}

TEST(SCommandButtonMouse, ClickComesWithThePressNotTheRelease)
{
    ButtonWindow w;
    QSignalSpy clicks(w.button, &SCommandButton::Click);
    QSignalSpy downs(w.button, &SCommandButton::MouseDown);
    w.move(w.inside());
    w.press(w.inside());
    // Click has already fired while the button is still held down.
    EXPECT_EQ(clicks.count(), 1);
    ASSERT_EQ(downs.count(), 1);
    // The third MouseDown argument, checked next, is the position inside the button: window x 24
    // minus the button's x of 20 gives 4.
    EXPECT_EQ(downs.at(0).at(0).toInt(), controls::ButtonLeft);
    EXPECT_FLOAT_EQ(downs.at(0).at(2).toFloat(), 4.0f); // the centre of a 10-pixel button
    w.release(w.inside());
    // The release adds no second Click.
    EXPECT_EQ(clicks.count(), 1);

    // The second press of a left double click reports fixed values.
    w.doubleClick(w.inside());
    // The double click raised two more MouseDown signals, bringing the total from 1 to 3; index 2
    // is its second press.
    ASSERT_EQ(downs.count(), 3);
    const QList<QVariant> second = downs.at(2);
    EXPECT_EQ(second.at(0).toInt(), 1);
    EXPECT_EQ(second.at(1).toInt(), 1);
    EXPECT_FLOAT_EQ(second.at(2).toFloat(), 1.0f);
    EXPECT_FLOAT_EQ(second.at(3).toFloat(), 1.0f);
}

TEST(SCommandButtonMouse, LookFollowsPressDragAndRelease)
{
    ButtonWindow w;
    SCommandButton *b = w.button;
    w.move(w.inside());
    EXPECT_EQ(b->lookState(), SCommandButton::LookHot);

    // Right press: the face does not change.
    w.press(w.inside(), Qt::RightButton);
    EXPECT_EQ(b->lookState(), SCommandButton::LookHot);
    w.release(w.inside(), Qt::RightButton);
    EXPECT_EQ(b->lookState(), SCommandButton::LookHot);

    // Middle press draws the pressed look.
    w.press(w.inside(), Qt::MiddleButton);
    EXPECT_EQ(b->lookState(), SCommandButton::LookPressed);
    w.release(w.inside(), Qt::MiddleButton);
    EXPECT_EQ(b->lookState(), SCommandButton::LookHot);

    // Left press, out and back in with the button held: normal outside,
    // pressed again inside.
    w.press(w.inside());
    // Dragged outside, lookState() still reports LookPressed, but the face drawn is the unpressed
    // focused one.
    w.move(w.away());
    EXPECT_TRUE(faceIs(shot(b), rowsOf(kFocused))) << "dragged out";
    EXPECT_EQ(b->lookState(), SCommandButton::LookPressed);
    w.move(w.inside());
    EXPECT_TRUE(faceIs(shot(b), rowsOf(kPressedFocused))) << "dragged back";
    w.release(w.inside());
    EXPECT_EQ(b->lookState(), SCommandButton::LookHot);

    // Released outside: normal.
    w.press(w.inside());
    w.move(w.away());
    w.release(w.away());
    EXPECT_EQ(b->lookState(), SCommandButton::LookNormal);

    // A default button released outside shows the default look.
    b->setDefault(true);
    w.move(w.inside());
    w.press(w.inside());
    w.move(w.away());
    w.release(w.away());
    EXPECT_EQ(b->lookState(), SCommandButton::LookDefault);
}

TEST(SCommandButtonMouse, HotLookEndsWhenTheMouseLeaves)
{
    // Leaving right after a release, or after the focus moved away while
    // hot, must not leave the hot look behind.
    ButtonWindow w;
    SCommandButton *b = w.button;
    // A full click first, then leaving right after the release.
    w.move(w.inside());
    w.press(w.inside());
    w.release(w.inside());
    EXPECT_EQ(b->lookState(), SCommandButton::LookHot);
    w.move(w.away());
    EXPECT_EQ(b->lookState(), SCommandButton::LookNormal);

    w.move(w.inside());
    EXPECT_EQ(b->lookState(), SCommandButton::LookHot);
    // The Tab key is sent to the button itself, so the focus moves away while the pointer is still
    // over it.
    QTest::keyClick(b, Qt::Key_Tab);
    EXPECT_FALSE(b->hasFocus());
    w.move(w.away());
    EXPECT_EQ(b->lookState(), SCommandButton::LookNormal);
    // After leaving, the button shows neither hot nor focus.
    EXPECT_TRUE(faceIs(shot(b), rowsOf(kNormal)));
}

// A modal window that comes up while the pointer is over the button takes
// the leave event, and the pointer moves away meanwhile (the learner answers
// the box with the mouse). Once it has closed, the button must not stay lit.
TEST(SCommandButtonMouse, HotLookEndsAfterAModalLoopTookTheLeave)
{
    ButtonWindow w;
    SCommandButton *b = w.button;
    w.move(w.inside());
    ASSERT_EQ(b->lookState(), SCommandButton::LookHot);
    fixtures::modalLoopMovingThePointer(w.top, w.away());
    // qWaitFor keeps processing events until the lambda is true or the timeout passes, so a late
    // leave or move can still arrive.
    EXPECT_TRUE(QTest::qWaitFor([&] { return b->lookState() == SCommandButton::LookNormal; }, fixtures::kPatienceMs));
    // Shown again with the pointer away from it: at rest.
    b->hide();
    b->show();
    EXPECT_EQ(b->lookState(), SCommandButton::LookNormal);
}

TEST(SCommandButtonMouse, ModalBoxFromClickLeavesNoPressedLook)
{
    ButtonWindow w;
    SCommandButton *b = w.button;
    int boxes = 0;
    // The handler runs during the press, because Click comes with it, so exec() below spins a
    // nested event loop while the mouse button is still down.
    QObject::connect(b, &SCommandButton::Click, &w.top, [&] {
        ++boxes;
        QDialog box(&w.top);
        box.setModal(true);
        box.resize(60, 40);
        box.move(w.top.mapToGlobal(QPoint(120, 10)));
        // The zero-delay timer fires inside exec()'s loop. The release goes to the main window
        // while the modal dialog blocks it, and then the dialog is accepted, which ends exec().
        QTimer::singleShot(0, &box, [&] {
            // The learner lets go of the button while the box is up: the
            // release goes nowhere near the button.
            QTest::mouseRelease(w.win(), Qt::LeftButton, {}, w.inside());
            box.accept();
        });
        box.exec();
    });
    w.move(w.inside());
    w.press(w.inside());
    // The handler ran exactly once for the single press.
    EXPECT_EQ(boxes, 1);
    EXPECT_NE(b->lookState(), SCommandButton::LookPressed);
    w.move(w.away());
    EXPECT_EQ(b->lookState(), SCommandButton::LookNormal);
    // The test does not fix where the focus ends after the dialog, so the expected table follows
    // hasFocus().
    EXPECT_TRUE(faceIs(shot(b), b->hasFocus() ? rowsOf(kFocused) : rowsOf(kNormal)));
}

// Click handlers that open a box while the mouse button is still down, as
// the windows' commands do: the release goes to the blocked window, and the
// pointer is elsewhere when the box closes. Some of them also switch the
// window off for a while (the work the box asked for, or a search that ends
// in a box). Whatever the road, the button ends in its rest face.
TEST(SCommandButtonMouse, ClickHandlersThatOpenABoxEndInTheRestFace)
{
    // Box runs the fixture's modal box; WindowOff and WindowOn disable and enable the whole
    // window.
    enum Step { Box, WindowOff, WindowOn };
    struct Road {
        const char *name;
        std::vector<Step> steps;
    } roads[] = {
        {"a box", {Box}},
        {"a box, then the window off and on", {Box, WindowOff, WindowOn}},
        {"the window off, a box, the window on", {WindowOff, Box, WindowOn}},
        {"the window off and on, then a box", {WindowOff, WindowOn, Box}},
        {"two boxes with the window off between", {Box, WindowOff, WindowOn, Box}},
    };
    // SCOPED_TRACE adds the road's name to every failure inside the loop body.
    for (const Road &road : roads) {
        SCOPED_TRACE(road.name);
        ButtonWindow w;
        SCommandButton *b = w.button;
        // Connected with w.top as context, so the connection ends when this iteration's window is
        // destroyed. The references to road and w only live as long as that.
        QObject::connect(b, &SCommandButton::Click, &w.top, [&] {
            for (Step step : road.steps) {
                if (step == Box)
                    fixtures::modalBoxTakingTheRelease(w.top, w.away());
                else
                    w.top.setEnabled(step == WindowOn);
            }
        });
        w.move(w.inside());
        w.press(w.inside());
        // These checks run once the press has returned, by which time every step of the road has
        // run inside it.
        EXPECT_EQ(b->lookState(), SCommandButton::LookNormal);
        EXPECT_TRUE(faceIs(shot(b), b->hasFocus() ? rowsOf(kFocused) : rowsOf(kNormal)));
    }
}

TEST(SCommandButtonMouse, HiddenByItsOwnClickShowsAtRestAgain)
{
    // A Click handler that hides the button (its window moves on to the
    // next question, say) while the mouse button is still down.
    ButtonWindow w;
    SCommandButton *b = w.button;
    QSignalSpy clicks(b, &SCommandButton::Click);
    // The handler hides the button during the press, so the following release does not reach a
    // visible button.
    QObject::connect(b, &SCommandButton::Click, &w.top, [b] { b->hide(); });
    w.move(w.inside());
    w.press(w.inside());
    w.release(w.inside());
    // The pointer has not moved, yet after showing again the button must be at rest, not hot.
    b->show();
    QApplication::processEvents();
    EXPECT_EQ(b->lookState(), SCommandButton::LookNormal);
    EXPECT_TRUE(faceIs(shot(b), b->hasFocus() ? rowsOf(kFocused) : rowsOf(kNormal)));
    // Moves one pixel so the pointer position changes before the next press.
    w.move(w.inside() + QPoint(1, 0));
    w.press(w.inside());
    // The second press counts as a Click even though the earlier one ended while the button was
    // hidden.
    EXPECT_EQ(clicks.count(), 2);
    // Normal again because the handler hid the button once more during this press.
    EXPECT_EQ(b->lookState(), SCommandButton::LookNormal); // hidden again by the handler
    // Releases so no mouse button is left held.
    w.release(w.inside());
}

// ---------------------------------------------------------------------------
// Keys

TEST(SCommandButtonKeys, AccessKeyOfCaptions)
{
    // Each caption is paired with the key accessKeyOf() must return, or an empty string when there
    // should be none.
    struct Case {
        QString caption;
        QString key;
    } cases[] = {
        {QStringLiteral("A&&B&C"), QStringLiteral("C")},
        {QStringLiteral("A&&B"), QStringLiteral("A")},
        {QStringLiteral("&&B"), QString()},
        {QStringLiteral("AB&"), QString()},
        {QStringLiteral("&"), QString()},
        {QString(), QString()},
        {QStringLiteral("ホームページ"), QStringLiteral("ホ")},
        {QStringLiteral("検索実行"), QStringLiteral("検")},
        {QStringLiteral("●　理解済"), QStringLiteral("●")},
        {QStringLiteral("&Save"), QStringLiteral("S")},
        {QStringLiteral("Op&en"), QStringLiteral("e")},
        {QStringLiteral("a&b&c"), QStringLiteral("c")},
        {QStringLiteral("&&"), QString()},
        {QStringLiteral("&&&A"), QStringLiteral("&")},
    };
    // accessKeyOf is static, so no widget is needed for these checks.
    for (const Case &c : cases)
        EXPECT_EQ(SCommandButton::accessKeyOf(c.caption), c.key) << c.caption.toStdString();
}

TEST(SCommandButtonKeys, AltAndTheAccessKeyPressTheButton)
{
    ButtonWindow w(QSize(80, 24), QStringLiteral("&Save"));
    SCommandButton *b = w.button;
    QSignalSpy clicks(b, &SCommandButton::Click);
    EXPECT_EQ(b->accessKey(), QStringLiteral("S"));

    // The Alt key combination goes to the focused text box, yet it presses the button.
    QTest::keyClick(w.edit, Qt::Key_S, Qt::AltModifier);
    EXPECT_EQ(clicks.count(), 1);
    // The bare key is typing, never a button press.
    QTest::keyClicks(w.edit, QStringLiteral("sS"));
    EXPECT_EQ(w.edit->text(), QStringLiteral("sS"));
    EXPECT_EQ(clicks.count(), 1);

    b->setEnabled(false);
    // A disabled button ignores its access key.
    QTest::keyClick(w.edit, Qt::Key_S, Qt::AltModifier);
    EXPECT_EQ(clicks.count(), 1);
    b->setEnabled(true);

    // Changing the caption replaces the key, so Alt+S no longer presses the button and Alt+E does.
    b->setCaption(QStringLiteral("Op&en"));
    EXPECT_EQ(b->accessKey(), QStringLiteral("e"));
    QTest::keyClick(w.edit, Qt::Key_S, Qt::AltModifier);
    EXPECT_EQ(clicks.count(), 1);
    QTest::keyClick(w.edit, Qt::Key_E, Qt::AltModifier);
    EXPECT_EQ(clicks.count(), 2);

    // A caption without "&" gives its first character.
    b->setCaption(QStringLiteral("検索実行"));
    // The key event carries the character as its text along with Alt.
    QTest::sendKeyEvent(QTest::Click, w.edit, Qt::Key(0x691C), QStringLiteral("検"), Qt::AltModifier);
    EXPECT_EQ(clicks.count(), 3);

    // A hidden button takes no key.
    b->hide();
    // Once hidden, the button no longer answers its access key.
    QTest::sendKeyEvent(QTest::Click, w.edit, Qt::Key(0x691C), QStringLiteral("検"), Qt::AltModifier);
    EXPECT_EQ(clicks.count(), 3);
}

TEST(SCommandButtonKeys, EnterPressesTheDefaultButtonEscapeTheCancelButton)
{
    ButtonWindow w(QSize(80, 24), QStringLiteral("OK"));
    // A multi-line editor on the same window, used to show that it keeps the Return key.
    auto *memo = new QPlainTextEdit(&w.top);
    memo->setGeometry(120, 10, 100, 60);
    memo->show();
    SCommandButton *b = w.button;
    QSignalSpy clicks(b, &SCommandButton::Click);

    // Without the default flag, Return in a text box presses nothing.
    QTest::keyClick(w.edit, Qt::Key_Return);
    EXPECT_EQ(clicks.count(), 0) << "not the default button";

    b->setDefault(true);
    QTest::keyClick(w.edit, Qt::Key_Return);
    EXPECT_EQ(clicks.count(), 1);
    // Keypad Enter acts the same as Return.
    QTest::keyClick(w.edit, Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_EQ(clicks.count(), 2);
    // A multi-line box keeps its Enter.
    memo->setFocus();
    QTest::keyClick(memo, Qt::Key_Return);
    EXPECT_EQ(clicks.count(), 2);
    // The editor took the Return key as text and the default button did not fire.
    EXPECT_EQ(memo->toPlainText(), QStringLiteral("\n"));

    b->setDefault(false);
    b->setCancel(true);
    // With only the cancel flag set, Escape from the text box presses the button.
    QTest::keyClick(w.edit, Qt::Key_Escape);
    EXPECT_EQ(clicks.count(), 3);

    // With the focus on another command button, Enter presses that one and
    // not the default button.
    b->setCancel(false);
    b->setDefault(true);
    // This second button is new, so it keeps the default caption and has no default or cancel flag
    // of its own.
    auto *other = new SCommandButton(&w.top);
    other->setGeometry(10, 80, 80, 24);
    other->show();
    QSignalSpy otherClicks(other, &SCommandButton::Click);
    other->setFocus();
    // Return goes to the focused button; the default button's Click count stays at 3.
    QTest::keyClick(other, Qt::Key_Return);
    EXPECT_EQ(otherClicks.count(), 1);
    EXPECT_EQ(clicks.count(), 3);
}

TEST(SCommandButtonKeys, ArrowKeysMoveTheFocusThenRaiseKeyDown)
{
    ButtonWindow w(QSize(80, 24), QStringLiteral("OK"));
    SCommandButton *b = w.button;
    QSignalSpy downs(b, &SCommandButton::KeyDown);
    QSignalSpy presses(b, &SCommandButton::KeyPress);
    QSignalSpy ups(b, &SCommandButton::KeyUp);
    QSignalSpy clicks(b, &SCommandButton::Click);

    struct Case {
        Qt::Key key;
        int code;
        // A pointer to a ButtonWindow member names which text box should hold the focus after the
        // key.
        QLineEdit *ButtonWindow::*next;
    } cases[] = {
        {Qt::Key_Right, 39, &ButtonWindow::edit2},
        {Qt::Key_Down, 40, &ButtonWindow::edit2},
        {Qt::Key_Left, 37, &ButtonWindow::edit},
        {Qt::Key_Up, 38, &ButtonWindow::edit},
    };
    for (const Case &c : cases) {
        // Each case starts again from the button, and the spy is cleared so only this key's
        // KeyDown is checked.
        b->setFocus();
        downs.clear();
        QTest::keyPress(b, c.key);
        // The focus has already moved, yet the button still raised exactly one KeyDown carrying
        // the key code and a second argument of 0 for no modifier.
        EXPECT_TRUE((w.*(c.next))->hasFocus()) << c.code;
        ASSERT_EQ(downs.count(), 1) << c.code;
        EXPECT_EQ(downs.at(0).at(0).toInt(), c.code);
        EXPECT_EQ(downs.at(0).at(1).toInt(), 0);
    }

    // Space means nothing to the button itself; Enter on the focused button
    // presses it (it is drawn as the button Enter presses), as a click.
    b->setFocus();
    downs.clear();
    QTest::keyClick(b, Qt::Key_Space);
    // Space raises no Click, only its KeyDown with code 32.
    EXPECT_EQ(clicks.count(), 0);
    ASSERT_EQ(downs.count(), 1);
    EXPECT_EQ(downs.at(0).at(0).toInt(), 32);
    QTest::keyClick(b, Qt::Key_Return);
    EXPECT_EQ(clicks.count(), 1);
    // Return on the focused button clicks it without adding a KeyDown.
    EXPECT_EQ(downs.count(), 1);
    QTest::keyClick(b, Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_EQ(clicks.count(), 2);
    // Clicks are cleared here, but nothing after this point reads them.
    clicks.clear();
    // Shift+A (QTest presses and releases Shift around it).
    downs.clear();
    ups.clear();
    QTest::sendKeyEvent(QTest::Click, b, Qt::Key_A, QStringLiteral("A"), Qt::ShiftModifier);
    // Looks for a signal with the given code and shift value anywhere in the spy, so the order of
    // the Shift and A events does not matter.
    auto has = [](const QSignalSpy &spy, int code, int shift) {
        for (const QList<QVariant> &args : spy)
            if (args.at(0).toInt() == code && args.at(1).toInt() == shift)
                return true;
        return false;
    };
    // The Shift key itself comes as code 16, already carrying the Shift flag.
    EXPECT_TRUE(has(downs, 16, controls::ShiftKey));
    EXPECT_TRUE(has(downs, 65, controls::ShiftKey));
    EXPECT_TRUE(has(ups, 65, controls::ShiftKey));
    ASSERT_FALSE(presses.isEmpty());
    // KeyPress carries the character code, so the shifted key gives 'A'.
    EXPECT_EQ(presses.last().at(0).toInt(), int('A'));
}

// ---------------------------------------------------------------------------
// Caption and Enabled

TEST(SCommandButtonProperties, CaptionChangesRedrawTheNormalLook)
{
    ButtonWindow w(QSize(80, 24), QStringLiteral("選択肢ON"));
    SCommandButton *b = w.button;
    w.move(w.inside());
    EXPECT_EQ(b->lookState(), SCommandButton::LookHot);
    const QImage hot = shot(b);

    // The same caption again: no redraw, the key stays.
    b->setCaption(QStringLiteral("選択肢ON"));
    EXPECT_EQ(b->lookState(), SCommandButton::LookHot);
    EXPECT_EQ(shot(b), hot);
    EXPECT_EQ(b->accessKey(), QStringLiteral("選"));

    // A different caption drops the look to LookNormal, even though the pointer is still over the
    // button.
    b->setCaption(QStringLiteral("選択肢OFF"));
    EXPECT_EQ(b->caption(), QStringLiteral("選択肢OFF"));
    EXPECT_EQ(b->lookState(), SCommandButton::LookNormal);
    EXPECT_NE(shot(b), hot);
    // The caption is also readable through the Qt property system under the name "Caption".
    EXPECT_EQ(b->property("Caption").toString(), QStringLiteral("選択肢OFF"));
}

TEST(SCommandButtonProperties, EnabledIsTheButtonsOwnFlag)
{
    ButtonWindow w;
    SCommandButton *b = w.button;
    QSignalSpy clicks(b, &SCommandButton::Click);

    // Through a plain QWidget pointer, as a window holding it generically would.
    static_cast<QWidget *>(b)->setEnabled(false);
    EXPECT_FALSE(b->enabledFlag());
    EXPECT_TRUE(faceIs(shot(b), rowsOf(kDisabled)));
    // While the flag is clear, click() raises no Click.
    b->click();
    EXPECT_EQ(clicks.count(), 0);

    // Setting the "Enabled" property restores the flag, the face and click().
    b->setProperty("Enabled", true);
    EXPECT_TRUE(b->enabledFlag());
    EXPECT_TRUE(faceIs(shot(b), rowsOf(kNormal)));
    b->click();
    EXPECT_EQ(clicks.count(), 1);

    // A disabled container takes the input away but not the button's look.
    w.top.setEnabled(false);
    EXPECT_TRUE(b->enabledFlag());
    EXPECT_TRUE(faceIs(shot(b), rowsOf(kNormal)));
    b->click();
    EXPECT_EQ(clicks.count(), 1);
    w.top.setEnabled(true);
}

TEST(SCommandButtonProperties, DefaultsOfANewButton)
{
    // The parent is never shown, so these are the values a button has right after construction.
    QWidget top;
    top.setPalette(classicPalette());
    SCommandButton b(&top);
    EXPECT_EQ(b.caption(), QStringLiteral("Caption"));
    EXPECT_EQ(b.accessKey(), QStringLiteral("C"));
    EXPECT_TRUE(b.enabledFlag());
    EXPECT_FALSE(b.isDefault());
    EXPECT_EQ(b.styleButton(), 0);
    EXPECT_EQ(b.mousePointer(), 0);
    // classicPalette() sets ButtonText to black, which is the value the ForeColor takes on at
    // construction.
    EXPECT_EQ(b.foreColor(), rgbColor(0, 0, 0)); // the button text colour as read then
    EXPECT_EQ(b.font(), top.font());

    // MousePointer 11 maps to Qt's wait cursor.
    b.setMousePointer(11);
    EXPECT_EQ(b.cursor().shape(), Qt::WaitCursor);
    b.setMousePointer(0);
    // Setting 0 again removes the button's own cursor, so the WA_SetCursor attribute is cleared
    // and the cursor is inherited once more.
    EXPECT_FALSE(b.testAttribute(Qt::WA_SetCursor));
}
