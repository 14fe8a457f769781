#include "TDATAList.h"

#include "Editor_settings.h"

namespace quarlo {

TDATAList::TDATAList(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("TDATAList"));
    setWindowTitle(QStringLiteral("Eeprom Data"));
    setWindowFlags(Qt::Window);
    setEnabled(false);
    FormCreate();
    hide();
}

void TDATAList::FormCreate() {
    Restore_window_bounds(*this, QStringLiteral("EEPROM"), QStringLiteral("DATA"), QSize(520, 240));
}

}  // namespace quarlo
