// THEXList: The program-memory window; hidden and disabled until shown.
#pragma once

#include <QDialog>

namespace quarlo {

class THEXList : public QDialog {
    Q_OBJECT
public:
    explicit THEXList(QWidget* parent = nullptr);

    // Reads the stored bounds (a default size when they are 0 or missing).
    void FormCreate();
};

}  // namespace quarlo
