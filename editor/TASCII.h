// TASCII: The ASCII table window.
#pragma once

#include <QDialog>

namespace quarlo {

class TASCII : public QDialog {
    Q_OBJECT
public:
    explicit TASCII(QWidget* parent = nullptr);
};

}  // namespace quarlo
