// TProgPath: The user programmer's path and command line dialog.
#pragma once

#include <QDialog>

namespace quarlo {

class TProgPath : public QDialog {
    Q_OBJECT
public:
    explicit TProgPath(QWidget* parent = nullptr);
};

}  // namespace quarlo
