#include "Result_window.h"

#include <QCloseEvent>
#include <QHideEvent>
#include <QShowEvent>

namespace quarlo {

void Result_window::closeEvent(QCloseEvent* event) {
    // QDialog's own close handling would go through reject(), which comes
    // back here; the window simply hides.
    Store_bounds();
    event->accept();
    setEnabled(false);
    emit Closed();
}

void Result_window::changeEvent(QEvent* event) {
    QDialog::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isVisible() && !isActiveWindow())
        Store_bounds();  // FormDeactivate
}

void Result_window::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    emit Shown_changed(true);
}

void Result_window::hideEvent(QHideEvent* event) {
    QDialog::hideEvent(event);
    if (!event->spontaneous())  // not for a minimised main window
        emit Shown_changed(false);
}

void Result_window::reject() { close(); }

}  // namespace quarlo
