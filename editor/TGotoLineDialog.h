// TGotoLineDialog: The go-to-line dialog (modal).
#pragma once

#include <QDialog>

namespace quarlo {

class TGotoLineDialog : public QDialog {
    Q_OBJECT
public:
    explicit TGotoLineDialog(QWidget* parent = nullptr);
};

}  // namespace quarlo
