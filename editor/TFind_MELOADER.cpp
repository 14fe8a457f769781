#include "TFind_MELOADER.h"

namespace quarlo {

TFind_MELOADER::TFind_MELOADER(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("TFind_MELOADER"));
    setWindowTitle(QStringLiteral("Find MELOADER Directory Path"));
    setModal(true);
    hide();
}

}  // namespace quarlo
