// TDummy_Virtual_Form: The borderless wait window shown while the compiler runs.
#pragma once

#include <QDialog>

namespace quarlo {

class TDummy_Virtual_Form : public QDialog {
    Q_OBJECT
public:
    explicit TDummy_Virtual_Form(QWidget* parent = nullptr);
};

}  // namespace quarlo
