// TReport: The compiler report window at the bottom of the work area; hidden and disabled until shown.
#pragma once

#include <QDialog>

namespace quarlo {

class TReport : public QDialog {
    Q_OBJECT
public:
    explicit TReport(QWidget* parent = nullptr);

    // Reads the stored bounds (a default size when they are 0 or missing).
    void FormCreate();
};

}  // namespace quarlo
