// TEdReplDlg: The replace dialog: modeless, on top of the main window.
#pragma once

#include <QDialog>

namespace quarlo {

class TEdReplDlg : public QDialog {
    Q_OBJECT
public:
    explicit TEdReplDlg(QWidget* parent = nullptr);
};

}  // namespace quarlo
