// Result_window: the shared behaviour of the editor's result windows (the
// listing, program data, EEPROM data and report windows): created hidden
// and disabled, they keep their bounds in the settings file, written when
// the window is closed and when another window becomes active; closing
// hides the window and tells the main window (Closed), which unmarks its
// View menu item. Every show and hide is reported (Shown_changed), so that
// the menu item's check mark always tells whether the window is visible.
#pragma once

#include <QDialog>

namespace quarlo {

class Result_window : public QDialog {
    Q_OBJECT
public:
    explicit Result_window(QWidget* parent = nullptr) : QDialog(parent) {}

signals:
    void Closed();
    void Shown_changed(bool shown);

protected:
    // Writes the window's bounds to the settings file.
    virtual void Store_bounds() = 0;
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    // Escape must not close the window without its bookkeeping.
    void reject() override;
};

}  // namespace quarlo
