// THEXList: the "Program Data" window, a grid of the program memory:
// 1024 rows of a label (the row's first word address, "%04X") and 8 words
// ("%04X"). Bounds: [CODE] HEX_WIDTH, HEX_LEFT, HEX_TOP, HEX_HEIGHT.
#pragma once

#include "Result_window.h"

class QTableWidget;

namespace quarlo {

struct Memory_image;

class THEXList : public Result_window {
    Q_OBJECT
public:
    explicit THEXList(QWidget* parent = nullptr);

    // Reads the stored bounds (a default size when they are 0 or missing).
    void FormCreate();
    QTableWidget* Grid() const { return StringGrid1; }
    // The words of the image.
    void Fill(const Memory_image& image);

protected:
    void Store_bounds() override;

private:
    QTableWidget* StringGrid1 = nullptr;
};

}  // namespace quarlo
