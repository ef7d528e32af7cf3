#pragma once
// Our own window for the edition's textbook: shows the PDF page by page,
// searches a text in it and shows the first place found, highlighted.
#include <QList>
#include <QPointer>
#include <QRectF>
#include <QWidget>

class QCloseEvent;
class QPdfDocument;
class QPdfSearchModel;
class QScrollArea;
class TextbookPages;

class TextbookWindow : public QWidget {
    Q_OBJECT
public:
    explicit TextbookWindow(QWidget *parent = nullptr);
    ~TextbookWindow() override;

    // Loads the PDF file; false (and nothing shown) when it is no readable PDF.
    bool openFile(const QString &nativeFile);
    // Searches the text; the first place found is shown once the search has
    // reached it (the search runs in the background, page by page).
    void findText(const QString &text);

    QString searchText() const { return m_searchText; }
    int pageCount() const;
    // The place shown: its page (-1 while nothing is found) and its boxes in
    // page points.
    int hitPage() const { return m_hitPage; }
    QList<QRectF> hitRectangles() const { return m_hitRects; }
    QPdfDocument *document() const { return m_document; }

signals:
    // The first place of the searched text is shown.
    void hitShown(int page);
    // The window was closed (its close box or close()).
    void closed();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void showFirstHit();

    QPdfDocument *m_document = nullptr;
    QPdfSearchModel *m_search = nullptr;
    QScrollArea *m_scroll = nullptr;
    TextbookPages *m_pages = nullptr;
    QString m_searchText;
    int m_hitPage = -1;
    QList<QRectF> m_hitRects;
};
