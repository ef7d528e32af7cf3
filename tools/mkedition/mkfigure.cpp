// mkfigure: draws the numbered figures of the questions ("図表") from their
// text sources into the pictures of the pack folder.
//
//     mkfigure SOURCE.txt OUTPUT.bmp
//
// A source holds one [figure] block: "title:" and either "flow:" (steps
// separated by "|", drawn top to bottom with arrows) or one "row:" per table
// row (cells separated by "|", the first row is the heading); "note:" lines
// are printed under the drawing.
#include "tools/mkedition/EditionSource.h"

#include "platform/Text.h"

#include <QFont>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <algorithm>
#include <cstdio>

namespace {

// The drawing area inside the margins is kWidth - 2 * kMargin = 592 px wide, and every width below
// is carved out of that.
constexpr int kWidth = 640;
constexpr int kMargin = 24;
const QColor kInk(32, 32, 32);
const QColor kRule(96, 96, 96);
const QColor kHeading(220, 228, 240);
const QColor kBox(240, 244, 250);

// After readFigure, exactly one of flow and rows holds entries; rows[0] is the heading row.
struct Figure {
    QString title;
    QStringList flow;
    std::vector<QStringList> rows;
    QStringList notes;
};

// Qt keeps empty parts by default, so "a | b |" gives "a", "b" and an empty third cell, which
// still counts as a column.
QStringList cells(const QString &text)
{
    QStringList parts = text.split(QLatin1Char('|'));
    for (QString &p : parts)
        p = p.trimmed();
    return parts;
}

// Repeated "title:" or "flow:" lines overwrite the earlier value; "row:" and "note:" lines
// accumulate in source order.
Figure readFigure(const QString &file)
{
    QString text;
    if (!readTextFile(file, &text))
        throw SourceError(file + QStringLiteral(": cannot be read"));
    const auto blocks = parseSourceText(text, file);
    if (blocks.size() != 1 || blocks.front().kind != QLatin1String("figure"))
        throw SourceError(file + QStringLiteral(": one [figure] block expected"));
    Figure f;
    const SourceBlock &b = blocks.front();
    for (size_t i = 0; i < b.entries.size(); ++i) {
        const auto &[key, value] = b.entries[i];
        if (key == QLatin1String("title"))
            f.title = value;
        else if (key == QLatin1String("flow"))
            f.flow = cells(value);
        else if (key == QLatin1String("row"))
            f.rows.push_back(cells(value));
        else if (key == QLatin1String("note"))
            f.notes << value;
        else
            throw SourceError(QStringLiteral("%1:%2: unknown key \"%3\"").arg(file).arg(b.entryLines[i]).arg(key));
    }
    // Comparing the two emptiness tests rejects both cases at once: no flow and no rows (true ==
    // true), and flow together with rows (false == false).
    if (f.title.isEmpty() || (f.flow.isEmpty() == f.rows.empty()))
        throw SourceError(file + QStringLiteral(": a title and either flow or rows are needed"));
    return f;
}

QFont figureFont(int pixelSize, bool bold)
{
    QFont font;
    // The families are tried in order, so the first installed Japanese font is used.
    font.setFamilies({QStringLiteral("IPAPGothic"), QStringLiteral("IPAGothic"), QStringLiteral("Noto Sans CJK JP")});
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    return font;
}

// Column widths that follow the widest cell of each column and together fill
// the drawing width.
std::vector<int> columnWidths(const Figure &f, int columns, int inner, int pad)
{
    // Natural width is the text advance plus both paddings plus 2 px, with the heading row
    // measured in bold; every cell is at least 18 px wide, so total is never zero.
    std::vector<double> natural(size_t(columns), 0.0);
    for (size_t i = 0; i < f.rows.size(); ++i) {
        const QFontMetrics fm(figureFont(16, i == 0));
        for (int c = 0; c < f.rows[i].size(); ++c)
            natural[size_t(c)] =
                std::max(natural[size_t(c)], double(fm.horizontalAdvance(f.rows[i].at(c)) + 2 * pad + 2));
    }
    double total = 0;
    for (double w : natural)
        total += w;
    std::vector<int> widths;
    int used = 0;
    for (int c = 0; c < columns; ++c) {
        // Columns get shares in proportion to their natural widths, and the last takes the
        // remainder so truncation never leaves a gap: natural 100 and 300 give int(100 / 400 *
        // 592) = 148 and 592 - 148 = 444.
        const int w = c + 1 == columns ? inner - used : int(natural[size_t(c)] / total * inner);
        widths.push_back(w);
        used += w;
    }
    return widths;
}

// Height of a text wrapped to the given width.
int wrappedHeight(const QFont &font, int width, const QString &text)
{
    // The 10000 px tall rectangle only leaves room for the wrap; the width is what decides the
    // line breaks.
    return QFontMetrics(font).boundingRect(QRect(0, 0, width, 10000), Qt::TextWordWrap, text).height();
}

// The image height is measured first and the image is then painted with the same fonts, widths and
// rowHeights; if the two passes disagree, text is clipped or runs past the bottom.
QImage draw(const Figure &f)
{
    const QFont titleFont = figureFont(20, true);
    const QFont bodyFont = figureFont(16, false);
    const QFont headFont = figureFont(16, true);
    const int inner = kWidth - 2 * kMargin;
    const int pad = 8;

    // Measure first, then paint on an image of the right height.
    int height = kMargin + wrappedHeight(titleFont, inner, f.title) + 16;
    std::vector<int> rowHeights;
    int columns = 0;
    std::vector<int> widths;
    if (!f.flow.isEmpty()) {
        for (const QString &step : f.flow)
            rowHeights.push_back(wrappedHeight(bodyFont, inner - 160 - 2 * pad, step) + 2 * pad);
        for (int h : rowHeights)
            height += h + 36;
        // Each box is followed by a 36 px gap for its arrow, but the last box has none: three 40
        // px boxes need 3 * 40 + 2 * 36 = 192 px.
        height -= 36;
    } else {
        for (const QStringList &r : f.rows)
            columns = std::max(columns, int(r.size()));
        widths = columnWidths(f, columns, inner, pad);
        for (size_t i = 0; i < f.rows.size(); ++i) {
            int h = 0;
            for (int c = 0; c < f.rows[i].size(); ++c)
                h = std::max(h,
                             wrappedHeight(i == 0 ? headFont : bodyFont, widths[size_t(c)] - 2 * pad, f.rows[i].at(c)));
            // A row is as tall as its tallest wrapped cell plus padding, with the heading row
            // measured in bold.
            rowHeights.push_back(h + 2 * pad);
            height += h + 2 * pad;
        }
    }
    // Each note costs a 12 px gap plus its wrapped height, matching the painting loop below.
    for (const QString &note : f.notes)
        height += 12 + wrappedHeight(bodyFont, inner, note);
    height += kMargin;

    QImage image(kWidth, height, QImage::Format_RGB888);
    image.fill(Qt::white);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.setPen(kInk);

    int y = kMargin;
    p.setFont(titleFont);
    const int titleHeight = wrappedHeight(titleFont, inner, f.title);
    p.drawText(QRect(kMargin, y, inner, titleHeight), Qt::TextWordWrap, f.title);
    y += titleHeight + 16;

    if (!f.flow.isEmpty()) {
        // Only the left edge and width of this rectangle are used; each box supplies its own y and
        // height.
        const QRect column(kMargin + 80, 0, inner - 160, 0);
        for (int i = 0; i < f.flow.size(); ++i) {
            const QRect box(column.left(), y, column.width(), rowHeights[size_t(i)]);
            p.setPen(QPen(kRule, 2));
            p.setBrush(kBox);
            p.drawRoundedRect(box, 8, 8);
            p.setPen(kInk);
            p.setFont(bodyFont);
            p.drawText(box.adjusted(pad, pad, -pad, -pad), Qt::AlignCenter | Qt::TextWordWrap, f.flow.at(i));
            y += box.height();
            if (i + 1 < f.flow.size()) {
                const int x = box.center().x();
                p.setPen(QPen(kRule, 2));
                // The shaft runs from 4 to 30 px below the box and the head's tip reaches 32, all
                // inside the reserved 36 px gap.
                p.drawLine(x, y + 4, x, y + 30);
                p.setBrush(kRule);
                const QPointF head[3] = {QPointF(x - 7, y + 22), QPointF(x + 7, y + 22), QPointF(x, y + 32)};
                p.drawPolygon(head, 3);
                y += 36;
            }
        }
    } else {
        for (size_t i = 0; i < f.rows.size(); ++i) {
            const int h = rowHeights[i];
            int x = kMargin;
            for (int c = 0; c < columns; ++c) {
                const QRect cell(x, y, widths[size_t(c)], h);
                x += widths[size_t(c)];
                p.setPen(QPen(kRule, 1));
                p.setBrush(i == 0 ? kHeading : QColor(Qt::white));
                p.drawRect(cell);
                p.setPen(kInk);
                p.setFont(i == 0 ? headFont : bodyFont);
                // Short rows are padded with empty cells so that every row draws all columns.
                const QString text = c < f.rows[i].size() ? f.rows[i].at(c) : QString();
                // Heading cells are centred; body cells are left aligned and centred vertically.
                p.drawText(cell.adjusted(pad, pad, -pad, -pad),
                           (i == 0 ? Qt::AlignCenter : Qt::AlignLeft | Qt::AlignVCenter) | Qt::TextWordWrap, text);
            }
            y += h;
        }
    }

    p.setFont(bodyFont);
    p.setPen(kInk);
    for (const QString &note : f.notes) {
        y += 12;
        const int h = wrappedHeight(bodyFont, inner, note);
        p.drawText(QRect(kMargin, y, inner, h), Qt::TextWordWrap, note);
        y += h;
    }
    // Painting is ended before the image is returned, so the painter no longer holds it.
    p.end();
    return image;
}

} // namespace

int main(int argc, char **argv)
{
    // Drawing text needs the font database; no display is wanted.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // A QGuiApplication must exist before any QFont or QPainter is used.
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    // The argument list includes the program name, so SOURCE and OUTPUT make three.
    if (args.size() != 3) {
        std::fprintf(stderr, "usage: mkfigure SOURCE.txt OUTPUT.bmp\n");
        return 2;
    }
    try {
        const QImage image = draw(readFigure(args.at(1)));
        // The format is forced to BMP whatever the output file's extension.
        if (!image.save(args.at(2), "BMP")) {
            std::fprintf(stderr, "mkfigure: cannot write %s\n", qPrintable(args.at(2)));
            return 1;
        }
    } catch (const SourceError &e) {
        std::fprintf(stderr, "mkfigure: %s\n", e.what());
        return 1;
    }
    return 0;
}
