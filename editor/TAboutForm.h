// TAboutForm: the about box (modal, borderless): the product's name,
// version, purpose and maker, with the build's own version beneath; OK or
// Escape hides it.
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

protected:
    // A thin grey edge, so that the borderless white box stands out from a
    // white window behind it.
    void paintEvent(QPaintEvent* event) override;

private:
    QList<QLabel*> Labels;
    QPushButton* BitBtn1 = nullptr;
};

}  // namespace quarlo
