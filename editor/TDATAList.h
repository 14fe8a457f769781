// TDATAList: the "Eeprom Data" window, a grid of the first 128 EEPROM
// bytes: 8 rows of a label (0x2100 + 16 x row, "%04X") and 16 bytes
// ("%02X"). Bounds: [EEPROM] DATA_WIDTH, DATA_LEFT, DATA_TOP, DATA_HEIGHT.
#pragma once

#include "LoadHexFile.h"
#include "Result_window.h"

class QTableView;

namespace quarlo {

class TDATAList : public Result_window {
    Q_OBJECT
public:
    explicit TDATAList(QWidget* parent = nullptr);

    // Reads the stored bounds (a default size when they are 0 or missing).
    void FormCreate();
    QTableView* Grid() const { return EEPROMGrid; }
    // The first 128 EEPROM cells of the image (kept by the window).
    void Fill(const Memory_image& image);

protected:
    void Store_bounds() override;

private:
    QTableView* EEPROMGrid = nullptr;
    Memory_image Shown;
};

}  // namespace quarlo
