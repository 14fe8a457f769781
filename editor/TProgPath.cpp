#include "TProgPath.h"

namespace quarlo {

TProgPath::TProgPath(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("TProgPath"));
    setWindowTitle(QStringLiteral("Programmer Directory Path"));
    setModal(true);
    hide();
}

}  // namespace quarlo
