/*
 * Shows the result of one learning-progress analysis in a grid. frmKaiseki::analyse points the
 * shared rsTarget at the chosen form's set, narrows and sorts it, has the analysis module turn it
 * into rows, and hands those rows with the set to KaisekiModel. The model keeps the analysed rows
 * and the field positions of the four label columns: label cells are read from the set by record
 * when painted, and the other cells come from each row's tally. Closing the window saves its
 * geometry and enables the option menu again.
 */
#include "optionpack/frmKaiseki.h"
#include "optionpack/OpGlobals.h"
#include "platform/DesignFonts.h"
#include "platform/MsgBox.h"
#include "platform/WindowGeometry.h"
#include "series/Hantei.h"

#include <QHeaderView>
#include <algorithm>
#include <QTableView>

using namespace tesserinop;

namespace {

// This is the shortest window height Form_Resize allows, in twips; the width is not limited.
constexpr int kMinimumHeightTwips = 1410;
constexpr double kGridLeft = 120;
constexpr double kGridTop = 120;

// The grid's column headers; the three tally columns are headed by their marks.
const QString kHeaders[] = {QStringLiteral("年度"),       QStringLiteral("科目"),   QStringLiteral("形式"),
                            QStringLiteral("問番"),       QStringLiteral("肢"),     QStringLiteral("計"),
                            QString(hantei::kUnderstood), QString(hantei::kReview), QString(hantei::kNotYet),
                            QStringLiteral("達成度")};
// headerData gives an empty header for any column past these ten.
constexpr int kHeaderCount = int(sizeof kHeaders / sizeof kHeaders[0]);

// Column widths of the grid in twips.
int columnTwips(int column)
{
    // Columns 0 to 3 hold the labels and column 9 the achievement. Every other column, including
    // the branch, total and count columns, is 300 twips wide.
    switch (column) {
    case 0:
        return 1200;
    case 1:
        return 3000;
    case 2:
    case 3:
        return 600;
    case 9:
        return 900;
    default:
        return 300;
    }
}

} // namespace

// ---- the grid's model ---------------------------------------------------------

KaisekiModel::KaisekiModel(QObject *parent) : QAbstractTableModel(parent) {}

void KaisekiModel::setRows(RecordsetPtr set, std::vector<analysis::Row> rows)
{
    // The reset brackets the swap of set and rows, so the view drops its cached rows and sizes at
    // once.
    beginResetModel();
    m_set = std::move(set);
    const char *const fields[] = {"Nendo_Nendo", "Kamoku_mei", "Kitaku", "Mondai_No"};
    for (int k = 0; k < 4; ++k)
        m_labelFields[k] = m_set ? m_set->fieldIndex(QString::fromLatin1(fields[k])) : -1;
    m_rows = std::move(rows);
    endResetModel();
}

void KaisekiModel::clear() { setRows(nullptr, {}); }

int KaisekiModel::rowCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : int(m_rows.size()); }

int KaisekiModel::columnCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : analysis::kColumnCount; }

QString KaisekiModel::cellText(int row, int column) const
{
    if (row < 0 || row >= int(m_rows.size()))
        return QString();
    const analysis::Row &r = m_rows[size_t(row)];
    switch (column) {
    case 0:
    case 1:
    case 2:
    case 3: {
        // A label left Null shows as an empty cell.
        const int field = m_labelFields[column];
        return field < 0 ? QString() : m_set->rawValue(r.record, field).toString();
    }
    case 4:
        return analysis::edaText(r.eda);
    case 5:
        return QString::number(r.tally.total());
    case 6:
        return QString::number(r.tally.understood);
    case 7:
        return QString::number(r.tally.review);
    case 8:
        return QString::number(r.tally.notYet);
    case 9:
        return analysis::achievementText(r.achievement);
    default:
        return QString();
    }
}

QVariant KaisekiModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid())
        return QVariant();
    const int column = index.column();
    const analysis::Row &r = m_rows[size_t(index.row())];
    switch (role) {
    case Qt::DisplayRole:
        return column < analysis::kFirstBarColumn - 1 ? QVariant(cellText(index.row(), column)) : QVariant();
    case Qt::TextAlignmentRole:
        return int(Qt::AlignCenter);
    case Qt::BackgroundRole: {
        // The column is passed relative to the first bar column, so label and count columns give a
        // negative position. barColour decides from the tally which columns are filled, and an
        // invalid colour leaves the default background.
        const QColor colour = analysis::barColour(r.tally, column - analysis::kFirstBarColumn);
        return colour.isValid() ? QVariant(colour) : QVariant();
    }
    case Qt::ForegroundRole: {
        const QColor colour = analysis::countColour(column);
        // Count colours and the bold font apply only to rows with at least one mark, so a question
        // never answered shows its zero counts plainly.
        return colour.isValid() && r.tally.total() > 0 ? QVariant(colour) : QVariant();
    }
    case Qt::FontRole:
        return analysis::countColour(column).isValid() && r.tally.total() > 0 ? QVariant(m_bold) : QVariant();
    default:
        return QVariant();
    }
}

QVariant KaisekiModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal)
        return QVariant();
    if (role == Qt::DisplayRole)
        return section >= 0 && section < kHeaderCount ? kHeaders[section] : QString();
    if (role == Qt::TextAlignmentRole)
        return int(Qt::AlignCenter);
    return QVariant();
}

// ---- the window -----------------------------------------------------------------

frmKaiseki::frmKaiseki()
{
    setObjectName(QStringLiteral("frmKaiseki"));
    setWindowTitle(QStringLiteral("学習進度解析"));
    setFont(designPixelFont(12));
    m_model = new KaisekiModel(this);
    m_model->setBoldFont(designPixelFont(12, true));
    Grid = new QTableView(this);
    Grid->setObjectName(QStringLiteral("Grid"));
    Grid->setModel(m_model);
    Grid->setToolTip(QStringLiteral("学習進度解析画面です"));
    Grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Grid->setSelectionMode(QAbstractItemView::NoSelection);
    Grid->setWordWrap(false);
    // Two-digit counts fill the narrow count columns: shown whole, never
    // shortened to an ellipsis.
    Grid->setTextElideMode(Qt::ElideNone);
    Grid->verticalHeader()->hide();
    Grid->verticalHeader()->setMinimumSectionSize(1);
    // Rows are fixed at 18 pixels, and a minimum section size of 1 lets the narrow columns go
    // below the style's default minimum.
    Grid->verticalHeader()->setDefaultSectionSize(18);
    Grid->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    Grid->horizontalHeader()->setMinimumSectionSize(1);
    Grid->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    Grid->horizontalHeader()->setHighlightSections(false);
}

void frmKaiseki::prepareGrid()
{
    for (int column = 0; column < analysis::kColumnCount; ++column)
        Grid->setColumnWidth(column, twipsToPixels(columnTwips(column)));
}

void frmKaiseki::placeGrid()
{
    // The grid fills the window less 360 twips across and 960 down, never less than zero.
    setTwips(Grid, kGridLeft, kGridTop, std::max(0, Width() - 360), std::max(0, Height() - 960));
}

RecordsetPtr frmKaiseki::chosenSet(const analysis::Options &options)
{
    // rsTarget is shared with the option menu's card preview. After an analysis it stays on the
    // chosen form's set.
    rsTarget = options.form == analysis::Form::Takuitu ? rsTakuitu : rsKijutu;
    if (!rsTarget)
        return rsTarget;
    // The narrowing is applied to the shared set itself and stays on it after the analysis.
    analysis::narrow(*rsTarget, options.narrowing);
    // The order is left on the shared set on purpose: the card layout walks
    // the same form's set as it finds it, so the cards come in the order of
    // the last analysis of their form.
    rsTarget->Sort(QString());
    // The earlier Sort with an empty text cleared any previous order. An order whose sort text is
    // empty therefore leaves the set unsorted here.
    const QString order = analysis::sortText(options.order);
    if (!order.isEmpty())
        rsTarget->Sort(order);
    return rsTarget;
}

void frmKaiseki::Form_Load()
{
    restoreWindowGeometry(this, Geometry::Kaiseki);
    placeGrid();
    prepareGrid();
}

void frmKaiseki::analyse(const analysis::Options &options)
{
    // The grid is emptied first, so an empty set or a failed read never leaves the previous
    // analysis on show.
    m_model->clear();
    try {
        const RecordsetPtr set = chosenSet(options);
        // A missing set, or one left with no rows after narrowing, gives an empty grid and no
        // message.
        if (set && set->RecordCount() > 0) {
            std::vector<analysis::Row> rows = analysis::analyse(*set, options.form, ChoiceCount);
            // The weakest-first order is applied to the analysed rows themselves, after the set's
            // own sort.
            if (options.order == analysis::Order::WeakestFirst)
                analysis::sortWeakestFirst(rows);
            m_model->setRows(set, std::move(rows));
        }
    } catch (const DbError &e) {
        MsgBox(QStringLiteral("学習進度を解析できません。") + QStringLiteral("\r\n") + e.message(),
               vbOKOnly | vbExclamation);
    }
}

void frmKaiseki::Form_Resize()
{
    if (WindowState() == vbMinimized)
        return;
    // A window below the minimum height is raised to 1410 twips, keeping its width and position,
    // and this pass returns without placing the grid.
    if (Height() < kMinimumHeightTwips) {
        setTwipsGeometry(Left(), Top(), Width(), kMinimumHeightTwips);
        return;
    }
    placeGrid();
}

void frmKaiseki::Form_QueryUnload(int &, int)
{
    saveWindowGeometry(this, Geometry::Kaiseki);
    // m_optionMenu is a QPointer, so a menu that has already been destroyed reads as null and is
    // skipped.
    if (m_optionMenu)
        m_optionMenu->setEnabled(true);
}
