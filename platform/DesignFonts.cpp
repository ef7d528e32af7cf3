/*
 * Maps the family names the windows were designed with to ordered lists of installed families
 * through Qt's font substitution table, and builds fonts of the designed proportional gothic
 * family at exact pixel sizes. installDesignFontSubstitutes has to run before fonts made by
 * designPixelFont or designPointFont resolve, because those fonts ask for the designed name and
 * rely on the table to find a real family.
 */
#include "platform/DesignFonts.h"

#include <QFont>
#include <QStringList>

void installDesignFontSubstitutes()
{
    // Pairs one designed family name, held as UTF-8 so the full-width names survive, with the
    // installed families to try for it, in order of preference.
    struct Substitute {
        const char *designed;
        QStringList installed;
    };
    const QStringList proportionalGothic{QStringLiteral("IPAPGothic"), QStringLiteral("IPA Pゴシック"),
                                         QStringLiteral("Noto Sans CJK JP")};
    const QStringList fixedGothic{QStringLiteral("IPAGothic"), QStringLiteral("IPAゴシック"),
                                  QStringLiteral("Noto Sans Mono CJK JP"), QStringLiteral("Noto Sans CJK JP")};
    // The mincho lists end with a gothic family of the same kind, proportional or fixed, so a
    // system without the serif families still keeps the designed widths.
    const QStringList proportionalMincho{QStringLiteral("IPAPMincho"), QStringLiteral("IPA P明朝"),
                                         QStringLiteral("Noto Serif CJK JP"), QStringLiteral("IPAPGothic")};
    const QStringList fixedMincho{QStringLiteral("IPAMincho"), QStringLiteral("IPA明朝"),
                                  QStringLiteral("Noto Serif CJK JP"), QStringLiteral("IPAGothic")};
    const Substitute table[] = {
        {"ＭＳ Ｐゴシック", proportionalGothic},
        {"MS PGothic", proportionalGothic},
        {"MS UI Gothic", proportionalGothic},
        {"ＭＳ ゴシック", fixedGothic},
        {"MS Gothic", fixedGothic},
        {"ＭＳ Ｐ明朝", proportionalMincho},
        {"MS PMincho", proportionalMincho},
        {"ＭＳ 明朝", fixedMincho},
        {"MS Mincho", fixedMincho},
    };
    // Each designed name, in both its full-width and its Latin spelling, gets the whole list; Qt
    // tries the substitutes in list order.
    for (const Substitute &s : table)
        QFont::insertSubstitutions(QString::fromUtf8(s.designed), s.installed);
}

QFont designPixelFont(int pixelSize, bool bold)
{
    // Asks for the designed name itself; the substitutions installed earlier pick the installed
    // family.
    QFont font(QStringLiteral("ＭＳ Ｐゴシック"));
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    return font;
}

// Converts at 96 pixels per inch and rounds to the nearest pixel: 9 points give 12 pixels, 11
// points give 14.67 and so 15.
QFont designPointFont(double points, bool bold) { return designPixelFont(qRound(points * 96.0 / 72.0), bold); }
