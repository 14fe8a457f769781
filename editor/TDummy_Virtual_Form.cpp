#include "TDummy_Virtual_Form.h"

#include <QLabel>
#include <QVBoxLayout>

namespace quarlo {

TDummy_Virtual_Form::TDummy_Virtual_Form(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("TDummy_Virtual_Form"));
    setWindowTitle(QStringLiteral("Initiate Virtual Machine"));
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setModal(false);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Initiating Virtual Machine"), this), 0, Qt::AlignCenter);
    layout->addWidget(new QLabel(QStringLiteral("Please Wait"), this), 0, Qt::AlignCenter);
    hide();
}

}  // namespace quarlo
