#include "drill/logic/KihonText.h"

#include <QHash>
#include <QRegularExpression>

namespace {

using NarrowTable = QHash<char16_t, QString>;

// The one narrowing table, taken from the Unicode data of the half-width
// and full-width forms block: the Japanese half-width forms (U+FF61 to
// U+FF9F) name the full-width character they stand for, and the full-width
// Latin forms name their narrow one. Only these ranges take part, so
// half-width arrows, shapes and Hangul never replace anything.
NarrowTable buildNarrowTable()
{
    NarrowTable table;
    for (char16_t c = 0xFF01; c <= 0xFF5E; ++c) // ！ to ～
        table.insert(c, QString(QChar(char16_t(c - 0xFEE0))));
    for (char16_t c = 0xFFE0; c <= 0xFFE6; ++c) { // ￠ ￡ ￢ ￣ ￤ ￥ ￦
        const QChar wide(c);
        if (wide.decompositionTag() == QChar::Wide)
            table.insert(c, wide.decomposition());
    }
    table.insert(0x3000, QStringLiteral(" "));    // ideographic space
    for (char16_t c = 0xFF61; c <= 0xFF9F; ++c) { // ｡ to ﾟ
        const QChar half(c);
        if (half.decompositionTag() == QChar::Narrow && half.decomposition().size() == 1)
            table.insert(half.decomposition().at(0).unicode(), QString(half));
    }
    // The spacing sound marks narrow like the combining ones.
    table.insert(0x309B, QString(QChar(char16_t(0xFF9E))));
    table.insert(0x309C, QString(QChar(char16_t(0xFF9F))));
    // Voiced katakana: the narrow base followed by the narrow sound mark.
    for (char16_t c = 0x30A1; c <= 0x30FE; ++c) {
        const QChar kana(c);
        const QString parts = kana.decomposition();
        if (kana.decompositionTag() != QChar::Canonical || parts.size() != 2)
            continue;
        const auto base = table.constFind(parts.at(0).unicode());
        const auto mark = table.constFind(parts.at(1).unicode());
        if (base != table.constEnd() && mark != table.constEnd())
            table.insert(c, *base + *mark);
    }
    return table;
}

const NarrowTable &narrowTable()
{
    static const NarrowTable table = buildNarrowTable();
    return table;
}

// "." of the reference format never crosses a line feed.
const QRegularExpression &referencePattern()
{
    static const QRegularExpression pattern(QStringLiteral("##[^\\n]*?-[^\\n]*?##[^\\n]*?##"));
    return pattern;
}

} // namespace

QString narrowToHalfWidth(const QString &text)
{
    const NarrowTable &table = narrowTable();
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        const auto it = table.constFind(c.unicode());
        if (it == table.constEnd())
            out += c;
        else
            out += *it;
    }
    return out;
}

QString referenceNote(int n, const QString &reference)
{
    return QStringLiteral("　（※") + QString::number(n) + QStringLiteral("：") + reference + QStringLiteral("）");
}

KihonText kihonTextView(const QString &explanation)
{
    const QString narrowed = narrowToHalfWidth(explanation);
    KihonText result;
    qsizetype copiedUpTo = 0;
    auto matches = referencePattern().globalMatch(narrowed);
    while (matches.hasNext()) {
        const QRegularExpressionMatch m = matches.next();
        const QString reference = m.captured(0);
        result.references << reference;
        result.text += narrowed.mid(copiedUpTo, m.capturedStart(0) - copiedUpTo);
        result.text += referenceNote(int(result.references.size()), reference);
        copiedUpTo = m.capturedEnd(0);
    }
    result.text += narrowed.mid(copiedUpTo);
    return result;
}
