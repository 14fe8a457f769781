#include "TGotoLineDialog.h"

namespace quarlo {

TGotoLineDialog::TGotoLineDialog(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("TGotoLineDialog"));
    setWindowTitle(QStringLiteral("Go to line number"));
    setModal(true);
    hide();
}

}  // namespace quarlo
