#include "TBootloader_Parameters.h"

namespace quarlo {

TBootloader_Parameters::TBootloader_Parameters(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("TBootloader_Parameters"));
    setWindowTitle(QStringLiteral("Bootloader Directory Path"));
    setModal(true);
    hide();
}

}  // namespace quarlo
