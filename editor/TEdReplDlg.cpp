#include "TEdReplDlg.h"

namespace quarlo {

TEdReplDlg::TEdReplDlg(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("TEdReplDlg"));
    setWindowTitle(QStringLiteral("Find and replace text..."));
    setWindowFlags(Qt::Tool);
    setModal(false);
    hide();
}

}  // namespace quarlo
