// mktextbook: lays out a textbook source as a PDF (A5 pages, Japanese text).
//
//   mktextbook SOURCE.txt OUT.pdf
//
// The source is UTF-8 text:
//   title: <the book's title>          once, first
//   ##<part A>-<part B>##<part C>##    starts a section; the line is printed
//                                      as it stands (explanations cite it)
//   <any other line>                   a paragraph of the section
//   # ...                              a comment; empty lines are skipped
// Every section starts on a new page when the page has less than a third left.
#include <QFile>
#include <QFont>
#include <QGuiApplication>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QStringList>
#include <QTextStream>
#include <cstdio>

namespace {

QFont textFont(double points, bool bold = false)
{
    QFont font;
    font.setFamilies({QStringLiteral("IPAPGothic"), QStringLiteral("Noto Sans CJK JP")});
    font.setPointSizeF(points);
    font.setBold(bold);
    return font;
}

class Layout {
public:
    Layout(QPdfWriter &writer) : m_writer(writer), m_painter(&writer)
    {
        m_width = writer.width();
        m_height = writer.height();
    }

    bool ok() const { return m_painter.isActive(); }

    void title(const QString &text)
    {
        block(text, textFont(16, true), Qt::AlignHCenter, 0.6);
        rule();
    }

    void section(const QString &reference, const QString &heading)
    {
        if (m_y > m_height * 2 / 3)
            newPage();
        m_y += lineGap(textFont(10));
        block(reference, textFont(9), Qt::AlignLeft, 0.1, QColor(90, 90, 90));
        block(heading, textFont(12, true), Qt::AlignLeft, 0.4, QColor(20, 50, 120));
    }

    void paragraph(const QString &text) { block(QStringLiteral("　") + text, textFont(10), Qt::AlignLeft, 0.5); }

    void finish() { m_painter.end(); }

private:
    int lineGap(const QFont &font) { return QFontMetrics(font, &m_writer).height(); }

    void rule()
    {
        m_painter.setPen(QPen(QColor(20, 50, 120), 4));
        m_painter.drawLine(0, m_y, m_width, m_y);
        m_y += lineGap(textFont(10)) / 2;
    }

    void newPage()
    {
        m_writer.newPage();
        m_y = 0;
    }

    void block(const QString &text, const QFont &font, Qt::Alignment align, double gapAfter,
               const QColor &colour = Qt::black)
    {
        m_painter.setFont(font);
        m_painter.setPen(colour);
        const int flags = int(align) | Qt::TextWordWrap;
        QRect needed = m_painter.boundingRect(QRect(0, 0, m_width, m_height), flags, text);
        if (m_y + needed.height() > m_height)
            newPage();
        m_painter.drawText(QRect(0, m_y, m_width, needed.height()), flags, text);
        m_y += needed.height() + int(lineGap(font) * gapAfter);
    }

    QPdfWriter &m_writer;
    QPainter m_painter;
    int m_width = 0;
    int m_height = 0;
    int m_y = 0;
};

} // namespace

int main(int argc, char **argv)
{
    // A batch tool: text layout needs a platform plugin even without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList args = QGuiApplication::arguments().mid(1);
    if (args.size() != 2) {
        std::fprintf(stderr, "usage: mktextbook SOURCE.txt OUT.pdf\n");
        return 2;
    }
    QFile source(args.at(0));
    if (!source.open(QIODevice::ReadOnly | QIODevice::Text)) {
        std::fprintf(stderr, "mktextbook: cannot read %s\n", qPrintable(args.at(0)));
        return 1;
    }
    QTextStream in(&source);
    in.setEncoding(QStringConverter::Utf8);

    QPdfWriter writer(args.at(1));
    writer.setResolution(300);
    writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A5), QPageLayout::Portrait, QMarginsF(15, 15, 15, 15),
                                     QPageLayout::Millimeter));
    writer.setCreator(QStringLiteral("mktextbook"));
    Layout layout(writer);
    if (!layout.ok()) {
        std::fprintf(stderr, "mktextbook: cannot write %s\n", qPrintable(args.at(1)));
        return 1;
    }
    while (!in.atEnd()) {
        const QString line = in.readLine().trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1String("# ")))
            continue;
        if (line.startsWith(QLatin1String("title:"))) {
            writer.setTitle(line.mid(6).trimmed());
            layout.title(line.mid(6).trimmed());
        } else if (line.startsWith(QLatin1String("##"))) {
            // "##第2章-3節##表現の自由##": the heading reads "第2章 3節　表現の自由".
            const QStringList parts = line.split(QStringLiteral("##"), Qt::SkipEmptyParts);
            QString heading = parts.value(0);
            heading.replace(QLatin1Char('-'), QLatin1Char(' '));
            if (parts.size() > 1)
                heading += QStringLiteral("　") + parts.at(1);
            layout.section(line, heading);
        } else {
            layout.paragraph(line);
        }
    }
    layout.finish();
    return 0;
}
