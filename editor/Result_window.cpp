#include "Result_window.h"

#include <QCloseEvent>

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

void Result_window::reject() { close(); }

}  // namespace quarlo
