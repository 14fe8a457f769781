// TAboutForm: the about box (modal): the product's name, version, purpose
// and maker, with the build's own version beneath; OK or closing the window
// hides it.
#pragma once

#include <QDialog>

class QLabel;
class QPushButton;

namespace quarlo {

class TAboutForm : public QDialog {
    Q_OBJECT
public:
    explicit TAboutForm(QWidget* parent = nullptr);

    // The texts shown, top to bottom.
    QStringList Lines() const;
    QPushButton* Ok_button() const { return BitBtn1; }

    void BitBtn1Click();

private:
    QList<QLabel*> Labels;
    QPushButton* BitBtn1 = nullptr;
};

}  // namespace quarlo
