#include "TReport.h"

#include "Editor_settings.h"

#include <QGuiApplication>
#include <QScreen>
#include <QSizeGrip>

namespace quarlo {

TReport::TReport(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("TReport"));
    setWindowTitle(QStringLiteral("Compiler Report"));
    setWindowFlags(Qt::Tool | Qt::FramelessWindowHint);
    setEnabled(false);
    new QSizeGrip(this);
    FormCreate();
    hide();
}

void TReport::FormCreate() {
    // [REPORT_FORM] TOP holds the window's height; 0 or missing gives a
    // quarter of the work area. The window spans the bottom of the work area.
    QRect area(0, 0, 1024, 768);
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        area = screen->availableGeometry();
    long height = Read_setting_integer(QStringLiteral("REPORT_FORM"), QStringLiteral("TOP"), 0);
    if (height <= 0 || height > area.height())
        height = area.height() / 4;
    setGeometry(area.left(), area.bottom() + 1 - int(height), area.width(), int(height));
}

}  // namespace quarlo
