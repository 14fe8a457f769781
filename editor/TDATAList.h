// TDATAList: The EEPROM data window; hidden and disabled until shown.
#pragma once

#include <QDialog>

namespace quarlo {

class TDATAList : public QDialog {
    Q_OBJECT
public:
    explicit TDATAList(QWidget* parent = nullptr);

    // Reads the stored bounds (a default size when they are 0 or missing).
    void FormCreate();
};

}  // namespace quarlo
