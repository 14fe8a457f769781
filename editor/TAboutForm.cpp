/*
 * Builds a white, fixed-size box of centred labels, an OK button and a black band, and paints a
 * grey outline on its own background. The constructor does nearly all the work and collects the
 * labels in Labels, which serves both to work out the box's width and to give the texts back in
 * Lines. The size is fixed near the end because it depends on the finished layout.
 */
#include "TAboutForm.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

#ifndef QUARLO_VERSION
// Has to be a string literal, as the constructor joins it to the text before it at compile time.
#define QUARLO_VERSION "unknown"
#endif

namespace quarlo {

namespace {

QFont Arial(int pixels, bool bold, bool italic = false) {
    QFont font(QStringLiteral("Arial"));
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(pixels);
    font.setBold(bold);
    font.setItalic(italic);
    return font;
}

}  // namespace

TAboutForm::TAboutForm(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("TAboutForm"));
    setWindowTitle(QStringLiteral("QUARLO+"));
    // Borderless: OK, Enter or Escape closes it.
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setModal(true);
    setAutoFillBackground(true);
    QPalette ground = palette();
    ground.setColor(QPalette::Window, Qt::white);
    ground.setColor(QPalette::WindowText, Qt::black);
    setPalette(ground);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 16, 0, 0);
    auto add_label = [&](const QString& text, const QFont& font, const QColor& colour) {
        auto* label = new QLabel(text, this);
        label->setAlignment(Qt::AlignCenter);
        label->setFont(font);
        QPalette p = label->palette();
        p.setColor(QPalette::WindowText, colour);
        label->setPalette(p);
        layout->addWidget(label);
        // The order of the calls is therefore the order in which Lines gives the texts.
        Labels << label;
        return label;
    };
    add_label(QStringLiteral("QUARLO+ Compiler"), Arial(40, true), Qt::red);
    add_label(QStringLiteral("Version 2.0"), Arial(40, true), Qt::red);
    add_label(QStringLiteral("BASIC compiler for the 12, 14 and 16-bit core devices"), Arial(19, true), Qt::black);
    add_label(QStringLiteral("Written by Ned Harlowe."), Arial(16, true), Qt::black);
    add_label(QStringLiteral("quarlo_ide " QUARLO_VERSION), Arial(12, false), Qt::darkGray);

    BitBtn1 = new QPushButton(QStringLiteral("OK"), this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    BitBtn1->setToolTip(QStringLiteral("Return to the Compiler."));
    BitBtn1->setDefault(true);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(BitBtn1);
    buttons->addStretch(1);
    layout->addLayout(buttons);
    layout->addStretch(1);

    // The maker's band: white on black.
    auto* band = new QWidget(this);
    // Without this the band would not fill its area from the black palette set below.
    band->setAutoFillBackground(true);
    QPalette black = band->palette();
    black.setColor(QPalette::Window, Qt::black);
    band->setPalette(black);
    auto* band_layout = new QHBoxLayout(band);
    auto* maker = new QLabel(QStringLiteral("Brackwood"), band);
    QFont trebuchet(QStringLiteral("Trebuchet MS"));
    trebuchet.setPixelSize(19);
    trebuchet.setItalic(true);
    maker->setFont(trebuchet);
    QPalette white = maker->palette();
    white.setColor(QPalette::WindowText, Qt::white);
    maker->setPalette(white);
    maker->setCursor(Qt::PointingHandCursor);
    band_layout->addWidget(maker);
    band_layout->addStretch(1);
    layout->addWidget(band);
    // Added here because this label does not go through add_label; it comes last in Lines and
    // counts in the width below.
    Labels << maker;

    // The classic 508 x 397 box, wider or taller when its texts need it in
    // the fonts this desktop has.
    int width = 508;
    // A label that asks for 500 pixels widens the box to 532; one of 476 or less leaves it at 508.
    for (const QLabel* label : Labels)
        width = std::max(width, label->sizeHint().width() + 32);
    setFixedSize(width, std::max(397, layout->sizeHint().height()));

    connect(BitBtn1, &QPushButton::clicked, this, &TAboutForm::BitBtn1Click);
    hide();
}

QStringList TAboutForm::Lines() const {
    QStringList lines;
    for (const QLabel* label : Labels)
        lines << label->text();
    return lines;
}

// Hides the box with the result Accepted, whereas Escape, handled by QDialog, gives Rejected.
void TAboutForm::BitBtn1Click() { accept(); }

void TAboutForm::paintEvent(QPaintEvent* event) {
    QDialog::paintEvent(event);
    QPainter painter(this);
    painter.setPen(Qt::gray);
    // A one-pixel outline reaches one pixel beyond the rectangle's width and height, so it is
    // shrunk by one: in a 508 x 397 box the far lines fall on pixels 507 and 396.
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

}  // namespace quarlo
