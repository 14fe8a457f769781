#include "TASMList.h"

#include "Editor_settings.h"

namespace quarlo {

TASMList::TASMList(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("TASMList"));
    setWindowTitle(QStringLiteral("ASSEMBLER Listing"));
    setWindowFlags(Qt::Window);
    setEnabled(false);
    FormCreate();
    hide();
}

void TASMList::FormCreate() {
    Restore_window_bounds(*this, QStringLiteral("EDITOR"), QStringLiteral("ASM"), QSize(640, 480));
}

}  // namespace quarlo
