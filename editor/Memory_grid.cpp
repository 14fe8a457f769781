/*
 * Shows a table of texts without storing them: the model keeps two functions and calls them when
 * the view asks for a cell. One function builds the view with its font and sizes, another hands
 * the model a new row count and new functions. What the user types goes into a map that is looked
 * up before the functions and is emptied by the next fill. Write_memory_grid casts the view's
 * model without a check, so it needs a view made by Make_memory_grid.
 */
#include "Memory_grid.h"

#include <algorithm>

#include <QApplication>
#include <QFontMetrics>
#include <QHeaderView>
#include <QPalette>
#include <QScrollBar>
#include <QTableView>

namespace quarlo {

Memory_grid_model::Memory_grid_model(int columns, int rows, QObject* parent)
    : QAbstractTableModel(parent), Columns(columns), Rows(rows) {}

// The reset calls must enclose the whole change: the view then drops its old indexes and asks for
// the texts again. The edits go too, since their row and column keys would cover texts of the new
// image.
void Memory_grid_model::Fill(int rows, std::function<QString(int)> label, std::function<QString(int, int)> cell) {
    beginResetModel();
    Rows = rows;
    Label = std::move(label);
    Cell = std::move(cell);
    Edits.clear();
    endResetModel();
}

// A valid parent is a cell, and a cell in a table has no children, so the answer there is 0.
int Memory_grid_model::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : Rows; }

int Memory_grid_model::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : Columns; }

QVariant Memory_grid_model::data(const QModelIndex& index, int role) const {
    if (!index.isValid())
        return {};
    const int row = index.row();
    const int column = index.column();
    switch (role) {
        case Qt::DisplayRole:
        case Qt::EditRole: {
            // The edit is looked up first and so hides the function's text. Before the first Fill
            // both functions are empty, and the cells show an empty string.
            if (const auto edit = Edits.find({row, column}); edit != Edits.end())
                return edit->second;
            if (column == 0)
                return Label ? Label(row) : QString();
            return Cell ? Cell(row, column) : QString();
        }
        case Qt::TextAlignmentRole:
            return int(Qt::AlignCenter);
        case Qt::BackgroundRole:
            // The label column is fixed: drawn as the grid's buttons are.
            return column == 0 ? QVariant(QApplication::palette().button()) : QVariant();
        default:
            return {};
    }
}

bool Memory_grid_model::setData(const QModelIndex& index, const QVariant& value, int role) {
    // Column 0 is refused here as well as in flags(), so a direct call cannot replace a label
    // either.
    if (!index.isValid() || index.column() == 0 || role != Qt::EditRole)
        return false;
    Edits[{index.row(), index.column()}] = value.toString();
    emit dataChanged(index, index, {Qt::DisplayRole, Qt::EditRole});
    return true;
}

Qt::ItemFlags Memory_grid_model::flags(const QModelIndex& index) const {
    if (!index.isValid())
        return Qt::NoItemFlags;
    if (index.column() == 0)
        return Qt::ItemIsEnabled;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable;
}

QTableView* Make_memory_grid(QWidget* parent, const QString& name, int columns, int rows, int column_width,
                             const QString& sample) {
    auto* grid = new QTableView(parent);
    grid->setObjectName(name);
    grid->setModel(new Memory_grid_model(columns, rows, grid));
    grid->horizontalHeader()->hide();
    grid->verticalHeader()->hide();
    grid->horizontalHeader()->setMinimumSectionSize(10);
    grid->verticalHeader()->setMinimumSectionSize(10);
    // Every row as high as the others: no row is measured.
    grid->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setPixelSize(11);
    font.setBold(true);
    grid->setFont(font);
    const QFontMetrics metrics(font);
    // A sample 28 pixels wide with a column_width of 30 gives max(30, 38) = 38 pixels. Column 0
    // starts from this result and may be wider.
    column_width = std::max(column_width, metrics.horizontalAdvance(sample) + 10);
    grid->horizontalHeader()->setDefaultSectionSize(column_width);
    grid->setColumnWidth(0, std::max(column_width, metrics.horizontalAdvance(QStringLiteral("0000")) + 12));
    grid->verticalHeader()->setDefaultSectionSize(std::max(16, metrics.height() + 2));
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed);
    return grid;
}

QSize Memory_grid_size(const QTableView& grid, int rows) {
    // The scroll bar's width is counted whether or not it is showing, so its appearance does not
    // cover the last column.
    int width = 2 * grid.frameWidth() + grid.verticalScrollBar()->sizeHint().width() + 2;
    for (int column = 0; column < grid.model()->columnCount(); ++column)
        width += grid.columnWidth(column);
    // One section size times the row count is enough because the rows have a fixed height.
    const int height = 2 * grid.frameWidth() + rows * grid.verticalHeader()->defaultSectionSize() + 2;
    return {width, height};
}

void Write_memory_grid(QTableView& grid, int rows, std::function<QString(int)> label,
                       std::function<QString(int, int)> cell) {
    // A longer label (the 16-bit core's addresses) widens its column; the
    // last row's is the longest.
    const QFontMetrics metrics(grid.font());
    // Starting from the present width means the label column grows but does not shrink from one
    // image to the next.
    int label_width = grid.columnWidth(0);
    for (int row : {0, rows - 1})
        if (row >= 0)
            label_width = std::max(label_width, metrics.horizontalAdvance(label(row)) + 12);
    // The labels are measured before this call because `label` is moved from here and cannot be
    // called afterwards.
    static_cast<Memory_grid_model*>(grid.model())->Fill(rows, std::move(label), std::move(cell));
    grid.setColumnWidth(0, label_width);
    // A new image is shown from its first row, not where the last one was
    // left.
    grid.scrollToTop();
}

QString Memory_grid_text(const QTableView& grid, int row, int column) {
    return grid.model()->index(row, column).data().toString();
}

}  // namespace quarlo
