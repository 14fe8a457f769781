#include "TASCII.h"

namespace quarlo {

TASCII::TASCII(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("TASCII"));
    setWindowTitle(QStringLiteral("ASCII Table"));
    setWindowFlags(Qt::Tool);
    setModal(false);
    hide();
}

}  // namespace quarlo
