// TEPICPath: The EPIC programmer path dialog.
#pragma once

#include <QDialog>

namespace quarlo {

class TEPICPath : public QDialog {
    Q_OBJECT
public:
    explicit TEPICPath(QWidget* parent = nullptr);
};

}  // namespace quarlo
