// TAboutForm: The about box (modal).
#pragma once

#include <QDialog>

namespace quarlo {

class TAboutForm : public QDialog {
    Q_OBJECT
public:
    explicit TAboutForm(QWidget* parent = nullptr);
};

}  // namespace quarlo
