// TEdFindDlg: The find dialog: modeless, on top of the main window.
#pragma once

#include <QDialog>

namespace quarlo {

class TEdFindDlg : public QDialog {
    Q_OBJECT
public:
    explicit TEdFindDlg(QWidget* parent = nullptr);
};

}  // namespace quarlo
