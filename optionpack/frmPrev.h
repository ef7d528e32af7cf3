#pragma once
// The preview of the question cards: one page of Pages at a time, with the
// page box and the buttons to move, print and close. The option menu's
// preview button opens it through previewCards, which lays the cards out
// while the preview shows their progress and holds the option menu it
// disabled; the preview enables that menu again when it closes, or hands it
// on to the print window.
#include "optionpack/CardLayout.h"
#include "platform/Forms.h"
#include <QPointer>
#include <functional>

class QLineEdit;
class QPushButton;
class QTextEdit;

class frmPrev : public Form {
    Q_OBJECT
public:
    frmPrev();

    // The option menu's preview button, in its order: the preview opens with
    // the wait text, the option menu (optionMenu) is disabled, pointAndFilter
    // points rsTarget at the chosen set, filters it and returns it, the cards
    // are laid out into Pages with their count in the page box, and the
    // preview shows page 1. A layout past the page limit, or one a damaged
    // set ends, says so in a message; the pages built so far stay. The option
    // menu is enabled again when the preview (or the print window it hands
    // over to) closes.
    static void previewCards(QWidget *optionMenu, const cards::CardOptions &options,
                             const std::function<RecordsetPtr()> &pointAndFilter);

    void Form_Load() override;
    void Form_QueryUnload(int &cancel, int unloadMode) override;

    void cmdFirst_Click();
    void cmdBack_Click();
    void cmdFwd_Click();
    void cmdLast_Click();
    void cmdPrint_Click();
    void cmdEnd_Click();

    // Shows page n: its number in the page box and its text in the page area.
    void showPage(int n);
    // The window enabled again (and focused) when the preview closes.
    void setOptionMenu(QWidget *optionMenu) { m_optionMenu = optionMenu; }
    QWidget *optionMenu() const { return m_optionMenu; }

    // The page shown.
    int C = 1;

    QPushButton *cmdFirst = nullptr;
    QPushButton *cmdBack = nullptr;
    QLineEdit *Text1 = nullptr;
    QPushButton *cmdFwd = nullptr;
    QPushButton *cmdLast = nullptr;
    QPushButton *cmdPrint = nullptr;
    QPushButton *cmdEnd = nullptr;
    QTextEdit *RichTextBox1 = nullptr;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QPointer<QWidget> m_optionMenu;
};

// The page number a typed page box gives: its numeric value when that is
// above 0 and below 10000, else 1.
int pageFromBox(const QString &text);

// A push button of the card windows: caption, tool tip, 9 point, at twips
// geometry.
QPushButton *captionButton(QWidget *parent, const char *name, const QString &caption, const QString &tip, double l,
                           double t, double w, double h);

// Enables the option menu window again and gives it the focus (nullptr: none).
void enableOptionMenu(QWidget *optionMenu);
