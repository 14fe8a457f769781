// TEPICPath: the path of the EPIC programmer ([EPIC] PATHNAME).
#pragma once

#include "Path_dialogs.h"

namespace quarlo {

class TEPICPath : public Program_path_dialog {
    Q_OBJECT
public:
    explicit TEPICPath(QWidget* parent = nullptr);
};

}  // namespace quarlo
