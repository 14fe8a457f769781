#include "THEXList.h"

#include "Editor_settings.h"
#include "LoadHexFile.h"
#include "Memory_grid.h"

#include <QTableView>
#include <QVBoxLayout>

namespace quarlo {

THEXList::THEXList(QWidget* parent) : Result_window(parent) {
    setObjectName(QStringLiteral("THEXList"));
    setWindowTitle(QStringLiteral("Program Data"));
    // A framed tool window of the main window: kept above it by the window
    // manager, movable and closable.
    setWindowFlags(Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    StringGrid1 = Make_memory_grid(this, QStringLiteral("StringGrid1"), 9, 1024, 34, QStringLiteral("0000"));
    layout->addWidget(StringGrid1);
    setEnabled(false);
    FormCreate();
    hide();
}

void THEXList::FormCreate() {
    // Without stored bounds it opens left of the screen's centre and the
    // EEPROM window right of it, so that the two do not cover each other.
    Restore_window_bounds(*this, QStringLiteral("CODE"), QStringLiteral("HEX"), Memory_grid_size(*StringGrid1, 24),
                          Default_place::Left_of_centre);
}

void THEXList::Store_bounds() { Store_window_bounds(*this, QStringLiteral("CODE"), QStringLiteral("HEX")); }

void THEXList::Fill(const Memory_image& image) {
    Shown = image;
    Write_memory_grid(
        *StringGrid1, Program_row_count(Shown), [this](int row) { return Program_row_label(Shown, row); },
        [this](int row, int column) { return Program_cell(Shown, row, column); });
}

}  // namespace quarlo
