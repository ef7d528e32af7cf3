/*
 * Shows a loaded PDF as one scrolling column of page images and marks the first place a search
 * finds on it. TextbookWindow owns the document, a search model on that document, and a scroll
 * area whose widget is a TextbookPages. openFile loads the document and hands it to the pages,
 * which lay out one rectangle per page. findText clears the old hit and sets the search string.
 * showFirstHit then runs on each rowsInserted or modelReset of the search model until a valid
 * first result arrives; it stores that result, passes it to the pages for painting, scrolls it
 * into view and emits hitShown.
 */
#include "drill/TextbookWindow.h"
#include "platform/TwipsWidgets.h"

#include <QCloseEvent>
#include <QHash>
#include <QImage>
#include <QPaintEvent>
#include <QPainter>
#include <QPdfDocument>
#include <QPdfLink>
#include <QPdfSearchModel>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

// The pages, one under the other, drawn from the document at a fixed scale;
// the place found is painted over its page.
class TextbookPages : public QWidget {
public:
    // A page's size in points times this gives its size in widget pixels: a 600 by 800 point page
    // becomes 750 by 1000 pixels.
    static constexpr double kScale = 1.25; // pixels per point
    static constexpr int kMargin = 12;
    static constexpr int kSpacing = 12;

    explicit TextbookPages(QWidget *parent) : QWidget(parent) { fillBackground(this, QColor(128, 128, 128)); }

    void setDocument(QPdfDocument *document)
    {
        m_document = document;
        // Cached images and page rectangles belong to the previous document, so both are dropped
        // before the new layout is built.
        m_cache.clear();
        m_pageRects.clear();
        // Pages stack down from the top margin, each one kSpacing below the one before. Pages 800
        // and 900 pixels high get tops 12 and 824, and the widget becomes 12+800+12+900+12 = 1736
        // pixels high.
        int y = kMargin;
        int width = 0;
        for (int page = 0; page < document->pageCount(); ++page) {
            const QSizeF points = document->pagePointSize(page);
            const QSize size(qRound(points.width() * kScale), qRound(points.height() * kScale));
            m_pageRects << QRect(QPoint(kMargin, y), size);
            y += size.height() + kSpacing;
            width = std::max(width, size.width());
        }
        // Every page starts at x = kMargin, and the width comes from the widest page, so narrower
        // pages sit against the left margin of that column.
        resize(width + 2 * kMargin, y - kSpacing + kMargin);
        update();
    }

    void setHit(int page, const QList<QRectF> &rects)
    {
        m_hitPage = page;
        m_hitRects = rects;
        update();
    }

    // The place found in widget pixels.
    QRect hitArea() const
    {
        // With no hit (page -1), or a page past the current layout, the area is empty.
        if (m_hitPage < 0 || m_hitPage >= m_pageRects.size())
            return QRect();
        QRectF area;
        for (const QRectF &r : m_hitRects)
            area = area.united(toWidget(m_hitPage, r));
        return area.toAlignedRect();
    }

protected:
    void paintEvent(QPaintEvent *event) override
    {
        QPainter p(this);
        for (int page = 0; page < m_pageRects.size(); ++page) {
            const QRect rect = m_pageRects.at(page);
            // Only pages that meet the exposed region are drawn, so a page is rendered the first
            // time it scrolls into view.
            if (!rect.intersects(event->rect()))
                continue;
            p.fillRect(rect, Qt::white);
            p.drawImage(rect, pageImage(page));
            if (page == m_hitPage) {
                p.setPen(QPen(QColor(230, 120, 0), 2));
                p.setBrush(QColor(255, 220, 0, 110));
                for (const QRectF &r : hitLines())
                    p.drawRect(toWidget(page, r).adjusted(-3, -3, 3, 3));
            }
        }
    }

private:
    // The search reports a box per character; boxes on one line are joined,
    // so the place reads as one marked span.
    QList<QRectF> hitLines() const
    {
        QList<QRectF> lines;
        for (const QRectF &r : m_hitRects) {
            bool joined = false;
            for (QRectF &line : lines) {
                // Two boxes share a line when their centres differ by less than half the taller
                // height. For heights 10 and 12 with centres 100 and 104, the gap of 4 is under 6,
                // so they join; a box centred at 115 starts a new line. A box joins only the first
                // line that matches it.
                if (std::abs(line.center().y() - r.center().y()) < std::max(line.height(), r.height()) / 2) {
                    line = line.united(r);
                    joined = true;
                    break;
                }
            }
            if (!joined)
                lines << r;
        }
        return lines;
    }

    QRectF toWidget(int page, const QRectF &points) const
    {
        const QPoint origin = m_pageRects.at(page).topLeft();
        return QRectF(origin.x() + points.x() * kScale, origin.y() + points.y() * kScale, points.width() * kScale,
                      points.height() * kScale);
    }

    QImage pageImage(int page)
    {
        auto it = m_cache.find(page);
        if (it != m_cache.end())
            return it.value();
        const qreal ratio = devicePixelRatioF();
        // The page is rendered at device pixels and then tagged with the ratio. At ratio 2, a page
        // laid out 750 pixels wide is rendered 1500 pixels wide but still painted into its 750
        // pixel rectangle.
        QImage image = m_document->render(page, (QSizeF(m_pageRects.at(page).size()) * ratio).toSize());
        image.setDevicePixelRatio(ratio);
        // The cache keeps every page rendered so far; only setDocument clears it.
        m_cache.insert(page, image);
        return image;
    }

    QPdfDocument *m_document = nullptr;
    QList<QRect> m_pageRects;
    QHash<int, QImage> m_cache;
    int m_hitPage = -1;
    QList<QRectF> m_hitRects;
};

TextbookWindow::TextbookWindow(QWidget *parent) : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("TextbookWindow"));
    setWindowTitle(QStringLiteral("基本テキスト"));
    m_document = new QPdfDocument(this);
    m_search = new QPdfSearchModel(this);
    m_search->setDocument(m_document);

    m_scroll = new QScrollArea(this);
    m_scroll->setObjectName(QStringLiteral("pages"));
    m_scroll->setAlignment(Qt::AlignHCenter);
    m_pages = new TextbookPages(m_scroll);
    // The pages widget sets its own size in setDocument, and the scroll area scrolls over that
    // size.
    m_scroll->setWidget(m_pages);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_scroll);
    resize(800, 900);

    // The search model reports its results page by page as it goes.
    connect(m_search, &QAbstractItemModel::rowsInserted, this, &TextbookWindow::showFirstHit);
    connect(m_search, &QAbstractItemModel::modelReset, this, &TextbookWindow::showFirstHit);
}

TextbookWindow::~TextbookWindow()
{
    // The search model must let go of the document before it goes.
    m_search->setDocument(nullptr);
}

bool TextbookWindow::openFile(const QString &nativeFile)
{
    // The old hit is cleared before loading, so a failed load leaves no earlier place marked.
    m_hitPage = -1;
    m_hitRects.clear();
    // A file that loads but has no pages counts as a failure too.
    if (m_document->load(nativeFile) != QPdfDocument::Error::None || m_document->pageCount() <= 0)
        return false;
    m_pages->setDocument(m_document);
    return true;
}

void TextbookWindow::closeEvent(QCloseEvent *event)
{
    QWidget::closeEvent(event);
    // closed is emitted only when the close was accepted, so a refused close leaves the book in
    // place.
    if (event->isAccepted())
        emit closed();
}

int TextbookWindow::pageCount() const { return m_document->pageCount(); }

void TextbookWindow::findText(const QString &text)
{
    m_searchText = text;
    m_hitPage = -1;
    m_hitRects.clear();
    m_pages->setHit(-1, {});
    m_search->setSearchString(text);
    // Run once at once in case the model already holds results for this string.
    showFirstHit();
}

void TextbookWindow::showFirstHit()
{
    // Once a hit is shown, later results from the ongoing search leave the view alone; findText
    // resets m_hitPage to -1 to allow a new first hit.
    if (m_hitPage >= 0 || m_search->rowCount(QModelIndex()) <= 0)
        return;
    const QPdfLink hit = m_search->resultAtIndex(0);
    if (!hit.isValid())
        return;
    m_hitPage = hit.page();
    m_hitRects = hit.rectangles();
    m_pages->setHit(m_hitPage, m_hitRects);
    const QRect area = m_pages->hitArea();
    // The horizontal margin of half the hit's width plus 40 keeps the whole span in view. The
    // vertical margin of a third of the viewport keeps the hit's centre away from the top and
    // bottom edges: in a 900 pixel viewport, at least 300 pixels stay above and below it.
    m_scroll->ensureVisible(area.center().x(), area.center().y(), area.width() / 2 + 40,
                            m_scroll->viewport()->height() / 3);
    emit hitShown(m_hitPage);
}
