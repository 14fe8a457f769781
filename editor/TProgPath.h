// TProgPath: the user-defined programmer's name, path and command line ([EXT_PROG]).
#pragma once

#include "Path_dialogs.h"

namespace quarlo {

class TProgPath : public External_program_dialog {
    Q_OBJECT
public:
    explicit TProgPath(QWidget* parent = nullptr);
};

}  // namespace quarlo
