// Memory_grid: the string grid of the two memory windows: a fixed label
// column and data columns, small bold text, cells the user may edit (the
// edits are not read back).
#pragma once

#include <QSize>
#include <QString>

#include <functional>

class QTableWidget;
class QWidget;

namespace quarlo {

// `sample` is the widest data text ("0000" or "00"); columns are made wide
// enough for it in the grid's font, and at least `column_width` pixels.
QTableWidget* Make_memory_grid(QWidget* parent, const QString& name, int columns, int rows, int column_width,
                               const QString& sample);
// The size that shows every column and about `rows` rows.
QSize Memory_grid_size(const QTableWidget& grid, int rows);
// Writes every cell: column 0 from `label(row)`, the others from
// `cell(row, column)`.
void Write_memory_grid(QTableWidget& grid, const std::function<QString(int)>& label,
                       const std::function<QString(int, int)>& cell);

}  // namespace quarlo
