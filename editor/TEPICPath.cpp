#include "TEPICPath.h"

namespace quarlo {

TEPICPath::TEPICPath(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("TEPICPath"));
    setWindowTitle(QStringLiteral("Find EPIC Directory Path"));
    setModal(true);
    hide();
}

}  // namespace quarlo
