// THEXList: the "Program Data" window, a grid of the whole program memory:
// a row for each 8 words, of a label (the address of the row's first word as
// the core's listing gives it, "%04X": the word address, on the 16-bit core
// the byte address) and the 8 words ("%04X"). Bounds: [CODE] HEX_WIDTH,
// HEX_LEFT, HEX_TOP, HEX_HEIGHT.
#pragma once

#include "LoadHexFile.h"
#include "Result_window.h"

class QTableView;

namespace quarlo {

class THEXList : public Result_window {
    Q_OBJECT
public:
    explicit THEXList(QWidget* parent = nullptr);

    // Reads the stored bounds (a default size when they are 0 or missing).
    void FormCreate();
    QTableView* Grid() const { return StringGrid1; }
    // The words of the image (kept by the window).
    void Fill(const Memory_image& image);

protected:
    void Store_bounds() override;

private:
    QTableView* StringGrid1 = nullptr;
    Memory_image Shown;
};

}  // namespace quarlo
