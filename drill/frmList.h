#pragma once
// The choice list: the twenty choices of the written question shown, in
// numbered rows. A choice box is a drag source: a press on it starts a drag
// at once (no text cursor), with the pencil as the drag pointer, and the
// answer boxes of the written-answer window take the choice when it is
// dropped on them. The rows change only through frmList_refresh; before the
// first refresh they show their design texts and drag nothing.
#include "platform/Forms.h"

#include <QLineEdit>
#include <QPixmap>
#include <functional>

class QLabel;
class QMimeData;

// ---- what a dragged choice carries -------------------------------------------
// The data of a drag that starts on one of our choice boxes: the choice text,
// marked as coming from this very process, so an answer box can refuse every
// other drag (plain text from another program, files, another instance).
QMimeData *choiceDragData(const QString &choice);
// Whether a drag carries a choice of ours; choice receives its text.
bool isChoiceDrag(const QMimeData *data, QString *choice = nullptr);

// A choice box of the list.
class ChoiceBox : public QLineEdit {
    Q_OBJECT
public:
    using QLineEdit::QLineEdit;
    // Automatic drag: a left press starts a drag instead of placing a cursor.
    void setAutoDrag(bool on) { m_autoDrag = on; }
    bool autoDrag() const { return m_autoDrag; }
    // The pointer shown while the drag runs (a null picture: the default one).
    void setDragIcon(const QPixmap &icon) { m_dragIcon = icon; }

    // Runs a drag the box started (the data and the pointer picture); the
    // program's own runs the platform's drag. Tests put a recorder here.
    using DragRunner = std::function<void(ChoiceBox *source, QMimeData *data, const QPixmap &icon)>;
    static void setDragRunner(DragRunner runner);

protected:
    void mousePressEvent(QMouseEvent *event) override;

private:
    bool m_autoDrag = false;
    QPixmap m_dragIcon;
};

class frmList : public Form {
    Q_OBJECT
public:
    static constexpr int kRows = 20;

    frmList();

    void Form_Load() override;
    void Form_QueryUnload(int &cancel, int unloadMode) override;

    // Fills the rows from ChoiceList and makes the choice boxes draggable.
    void frmList_refresh();

    // ---- controls, named as designed ------------------------------------------
    QLineEdit *txtNo[kRows] = {};
    ChoiceBox *txtChr[kRows] = {};
    QLabel *Label1 = nullptr;

private:
    // The pencil of pack/, read once for the window; null when it is missing.
    const QPixmap &pencil();
    QPixmap m_pencil;
    bool m_pencilRead = false;
};
