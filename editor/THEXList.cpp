#include "THEXList.h"

#include "Editor_settings.h"

namespace quarlo {

THEXList::THEXList(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("THEXList"));
    setWindowTitle(QStringLiteral("Program Data"));
    setWindowFlags(Qt::Window);
    setEnabled(false);
    FormCreate();
    hide();
}

void THEXList::FormCreate() {
    Restore_window_bounds(*this, QStringLiteral("CODE"), QStringLiteral("HEX"), QSize(560, 420));
}

}  // namespace quarlo
