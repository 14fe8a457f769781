// TBootloader_Parameters: The user bootloader's path and command line dialog.
#pragma once

#include <QDialog>

namespace quarlo {

class TBootloader_Parameters : public QDialog {
    Q_OBJECT
public:
    explicit TBootloader_Parameters(QWidget* parent = nullptr);
};

}  // namespace quarlo
