// Memory_grid: the string grid of the two memory windows: a fixed label
// column and data columns, small bold text, cells the user may edit (the
// edits are not read back).
#pragma once

#include <QString>

#include <functional>

class QTableWidget;
class QWidget;

namespace quarlo {

QTableWidget* Make_memory_grid(QWidget* parent, const QString& name, int columns, int rows, int column_width);
// Writes every cell: column 0 from `label(row)`, the others from
// `cell(row, column)`.
void Write_memory_grid(QTableWidget& grid, const std::function<QString(int)>& label,
                       const std::function<QString(int, int)>& cell);

}  // namespace quarlo
