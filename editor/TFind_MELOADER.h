// TFind_MELOADER: the path of the MELOADER bootloader ([MELOADER] PATHNAME).
#pragma once

#include "Path_dialogs.h"

namespace quarlo {

class TFind_MELOADER : public Program_path_dialog {
    Q_OBJECT
public:
    explicit TFind_MELOADER(QWidget* parent = nullptr);
};

}  // namespace quarlo
