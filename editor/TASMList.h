// TASMList: The assembler listing window; hidden and disabled until shown.
#pragma once

#include <QDialog>

namespace quarlo {

class TASMList : public QDialog {
    Q_OBJECT
public:
    explicit TASMList(QWidget* parent = nullptr);

    // Reads the stored bounds (a default size when they are 0 or missing).
    void FormCreate();
};

}  // namespace quarlo
