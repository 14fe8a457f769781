// Memory_grid: the grid of the two memory windows: a fixed label column and
// data columns, small bold text, cells the user may edit (the edits are not
// read back). The texts are made as the rows come into view, so a grid of
// the largest program memories costs no more than a small one.
#pragma once

#include <QAbstractTableModel>
#include <QSize>
#include <QString>

#include <functional>
#include <map>
#include <utility>

class QTableView;
class QWidget;

namespace quarlo {

// The texts of a memory grid: column 0 from `label(row)`, the others from
// `cell(row, column)`; a cell the user edited shows the edit until the next
// fill.
class Memory_grid_model : public QAbstractTableModel {
    Q_OBJECT
public:
    Memory_grid_model(int columns, int rows, QObject* parent);

    void Fill(int rows, std::function<QString(int)> label, std::function<QString(int, int)> cell);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
    int Columns;
    int Rows;
    std::function<QString(int)> Label;
    std::function<QString(int, int)> Cell;
    std::map<std::pair<int, int>, QString> Edits;
};

// `sample` is the widest data text ("0000" or "00"); columns are made wide
// enough for it in the grid's font, and at least `column_width` pixels.
QTableView* Make_memory_grid(QWidget* parent, const QString& name, int columns, int rows, int column_width,
                             const QString& sample);
// The size that shows every column and about `rows` rows.
QSize Memory_grid_size(const QTableView& grid, int rows);
// Gives the grid `rows` rows and its texts, shown from the first row; the
// functions are kept and asked as rows are shown, so what they read must live
// as long as the grid shows it.
void Write_memory_grid(QTableView& grid, int rows, std::function<QString(int)> label,
                       std::function<QString(int, int)> cell);
// The text a cell shows.
QString Memory_grid_text(const QTableView& grid, int row, int column);

}  // namespace quarlo
