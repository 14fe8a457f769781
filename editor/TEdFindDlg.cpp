#include "TEdFindDlg.h"

namespace quarlo {

TEdFindDlg::TEdFindDlg(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("TEdFindDlg"));
    setWindowTitle(QStringLiteral("Find text..."));
    setWindowFlags(Qt::Tool);
    setModal(false);
    hide();
}

}  // namespace quarlo
