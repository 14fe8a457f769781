// TFind_MELOADER: The MELOADER path dialog.
#pragma once

#include <QDialog>

namespace quarlo {

class TFind_MELOADER : public QDialog {
    Q_OBJECT
public:
    explicit TFind_MELOADER(QWidget* parent = nullptr);
};

}  // namespace quarlo
