#include "TAboutForm.h"

namespace quarlo {

TAboutForm::TAboutForm(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("TAboutForm"));
    setWindowTitle(QStringLiteral("QUARLO+"));
    setModal(true);
    hide();
}

}  // namespace quarlo
