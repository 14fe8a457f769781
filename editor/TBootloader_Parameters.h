// TBootloader_Parameters: the user-defined bootloader's name, path and command line ([EXT_BOOTLOADER]).
#pragma once

#include "Path_dialogs.h"

namespace quarlo {

class TBootloader_Parameters : public External_program_dialog {
    Q_OBJECT
public:
    explicit TBootloader_Parameters(QWidget* parent = nullptr);
};

}  // namespace quarlo
