#pragma once
// The learning-progress analysis: for every question of the chosen form that
// passes the option menu's narrowing, the marks of its histories counted, the
// achievement worked out and a coloured bar drawn, one grid row per question
// (written form) or per statement (multiple choice), in the order the option
// menu chose. All of the work happens while the window loads; the option
// menu stays disabled until it closes.
#include "optionpack/Analysis.h"
#include "platform/Database.h"
#include "platform/Forms.h"

#include <QAbstractTableModel>
#include <QFont>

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

    QTableView *Grid = nullptr;
    KaisekiModel *model() const { return m_model; }

private:
    void prepareGrid();
    void placeGrid();
    RecordsetPtr chosenSet();
    void setStatus(const QString &text);

    KaisekiModel *m_model = nullptr;
};

// The status line the option menu shows while an analysis runs.
extern const QString kAnalysingMessage;
