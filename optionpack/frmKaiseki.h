#pragma once
// The learning-progress analysis: for every question of the chosen form that
// passes the chosen narrowing, the marks of its histories counted, the
// achievement worked out and a coloured bar drawn, one grid row per question
// (written form) or per statement (multiple choice), in the chosen order.
// The option menu loads the window, hands it its choices as a plain value
// (analyse) and shows it; the option menu stays disabled until the window
// closes.
#include "optionpack/Analysis.h"
#include "platform/Database.h"
#include "platform/Forms.h"

#include <QAbstractTableModel>
#include <QFont>
#include <QPointer>

class QTableView;

// The grid's rows over the analysed rows. Labels are read from the set's
// snapshot when a cell is painted; no object is kept per cell.
class KaisekiModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit KaisekiModel(QObject *parent = nullptr);

    void setRows(RecordsetPtr set, std::vector<analysis::Row> rows);
    void clear();
    const std::vector<analysis::Row> &rows() const { return m_rows; }
    void setBoldFont(const QFont &font) { m_bold = font; }

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    // The text of a cell as the grid shows it.
    QString cellText(int row, int column) const;

private:
    RecordsetPtr m_set;
    int m_labelFields[4] = {-1, -1, -1, -1}; // Nendo_Nendo, Kamoku_mei, Kitaku, Mondai_No
    std::vector<analysis::Row> m_rows;
    QFont m_bold;
};

class frmKaiseki : public Form {
    Q_OBJECT
public:
    frmKaiseki();

    void Form_Load() override;
    void Form_QueryUnload(int &cancel, int unloadMode) override;
    void Form_Resize() override;

    // Points rsTarget at the chosen form's set, narrows and orders it, and
    // fills the grid from it. A set that cannot be analysed leaves the grid
    // empty, with a message.
    void analyse(const analysis::Options &options);
    // The window enabled again when the analysis closes (nullptr: none).
    void setOptionMenu(QWidget *optionMenu) { m_optionMenu = optionMenu; }

    QTableView *Grid = nullptr;
    KaisekiModel *model() const { return m_model; }

private:
    void prepareGrid();
    void placeGrid();
    RecordsetPtr chosenSet(const analysis::Options &options);

    KaisekiModel *m_model = nullptr;
    QPointer<QWidget> m_optionMenu;
};
