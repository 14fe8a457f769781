#include "Memory_grid.h"

#include <algorithm>

#include <QFontMetrics>
#include <QHeaderView>
#include <QScrollBar>
#include <QTableWidget>

namespace quarlo {

QTableWidget* Make_memory_grid(QWidget* parent, const QString& name, int columns, int rows, int column_width,
                               const QString& sample) {
    auto* grid = new QTableWidget(rows, columns, parent);
    grid->setObjectName(name);
    grid->horizontalHeader()->hide();
    grid->verticalHeader()->hide();
    grid->horizontalHeader()->setDefaultSectionSize(column_width);
    grid->horizontalHeader()->setMinimumSectionSize(10);
    grid->verticalHeader()->setDefaultSectionSize(16);
    grid->verticalHeader()->setMinimumSectionSize(10);
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setPixelSize(11);
    font.setBold(true);
    grid->setFont(font);
    const QFontMetrics metrics(font);
    column_width = std::max(column_width, metrics.horizontalAdvance(sample) + 10);
    grid->horizontalHeader()->setDefaultSectionSize(column_width);
    grid->setColumnWidth(0, std::max(column_width, metrics.horizontalAdvance(QStringLiteral("0000")) + 12));
    grid->verticalHeader()->setDefaultSectionSize(std::max(16, metrics.height() + 2));
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed);
    return grid;
}

QSize Memory_grid_size(const QTableWidget& grid, int rows) {
    int width = 2 * grid.frameWidth() + grid.verticalScrollBar()->sizeHint().width() + 2;
    for (int column = 0; column < grid.columnCount(); ++column)
        width += grid.columnWidth(column);
    const int height = 2 * grid.frameWidth() + rows * grid.verticalHeader()->defaultSectionSize() + 2;
    return {width, height};
}

void Write_memory_grid(QTableWidget& grid, const std::function<QString(int)>& label,
                       const std::function<QString(int, int)>& cell) {
    grid.setUpdatesEnabled(false);
    const QBrush fixed = grid.palette().button();
    const QFontMetrics metrics(grid.font());
    int label_width = grid.columnWidth(0);
    for (int row = 0; row < grid.rowCount(); ++row) {
        for (int column = 0; column < grid.columnCount(); ++column) {
            const QString text = column == 0 ? label(row) : cell(row, column);
            QTableWidgetItem* item = grid.item(row, column);
            if (item == nullptr) {
                item = new QTableWidgetItem;
                item->setTextAlignment(Qt::AlignCenter);
                if (column == 0) {
                    item->setFlags(Qt::ItemIsEnabled);
                    item->setBackground(fixed);
                }
                grid.setItem(row, column, item);
            }
            item->setText(text);
            if (column == 0)
                label_width = std::max(label_width, metrics.horizontalAdvance(text) + 12);
        }
    }
    // A longer label (the 16-bit core's EEPROM addresses) widens its column.
    grid.setColumnWidth(0, label_width);
    grid.setUpdatesEnabled(true);
}

}  // namespace quarlo
