#include "TDATAList.h"

#include "Editor_settings.h"
#include "LoadHexFile.h"
#include "Memory_grid.h"

#include <QTableView>
#include <QVBoxLayout>

namespace quarlo {

TDATAList::TDATAList(QWidget* parent) : Result_window(parent) {
    setObjectName(QStringLiteral("TDATAList"));
    setWindowTitle(QStringLiteral("Eeprom Data"));
    // A framed tool window of the main window: kept above it by the window
    // manager, movable and closable.
    setWindowFlags(Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    EEPROMGrid = Make_memory_grid(this, QStringLiteral("EEPROMGrid"), 17, 8, 18, QStringLiteral("00"));
    layout->addWidget(EEPROMGrid);
    setEnabled(false);
    FormCreate();
    hide();
}

void TDATAList::FormCreate() {
    // Without stored bounds it opens right of the screen's centre and the
    // program data window left of it, so that the two do not cover each other.
    Restore_window_bounds(*this, QStringLiteral("EEPROM"), QStringLiteral("DATA"), Memory_grid_size(*EEPROMGrid, 8),
                          Default_place::Right_of_centre);
}

void TDATAList::Store_bounds() { Store_window_bounds(*this, QStringLiteral("EEPROM"), QStringLiteral("DATA")); }

void TDATAList::Fill(const Memory_image& image) {
    Shown = image;
    Write_memory_grid(
        *EEPROMGrid, 8, [this](int row) { return Eeprom_row_label(Shown, row); },
        [this](int row, int column) { return Eeprom_cell(Shown, row, column); });
}

}  // namespace quarlo
