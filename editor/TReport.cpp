#include "TReport.h"

#include "Editor_settings.h"

#include <QFontMetricsF>
#include <QGuiApplication>
#include <QPlainTextEdit>
#include <QScreen>
#include <QVBoxLayout>

#include <algorithm>

namespace quarlo {

TReport::TReport(QWidget* parent) : Result_window(parent) {
    setObjectName(QStringLiteral("TReport"));
    setWindowTitle(QStringLiteral("Compiler Report"));
    // A tool window of the main window: framed, movable, closable, and kept
    // above the main window only as its window manager keeps tool windows.
    setWindowFlags(Qt::Tool);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->setSpacing(0);
    ReportMemo = new QPlainTextEdit(this);
    ReportMemo->setObjectName(QStringLiteral("ReportMemo"));
    ReportMemo->setReadOnly(true);
    ReportMemo->setFrameShape(QFrame::NoFrame);
    ReportMemo->setLineWrapMode(QPlainTextEdit::NoWrap);
    ReportMemo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setPixelSize(13);
    font.setBold(true);
    ReportMemo->setFont(font);
    ReportMemo->setTabStopDistance(QFontMetricsF(font).horizontalAdvance(QLatin1Char(' ')) * 8);
    layout->addWidget(ReportMemo, 1);
    setEnabled(false);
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

void TReport::Keep_clear_of(const QRect& kept) {
    const QRect frame = frameGeometry();
    if (!frame.intersects(kept))
        return;
    int top_limit = 0;
    if (const QScreen* screen = QGuiApplication::screenAt(kept.center()))
        top_limit = screen->availableGeometry().top();
    // The frame's decoration is kept; only the window's own height gives way.
    const int decoration = frame.height() - height();
    const int room = kept.top() - top_limit;  // frame height that fits above
    if (frame.height() > room)
        resize(width(), std::max(minimumSizeHint().height(), room - decoration));
    move(frame.left(), kept.top() - frameGeometry().height());
}

void TReport::Store_bounds() {
    Store_settings(this, {{QStringLiteral("REPORT_FORM"), QStringLiteral("TOP"), QString::number(height())}},
                   Failure_notice::Once);
}

void TReport::Set_lines(const QStringList& lines) { ReportMemo->setPlainText(lines.join('\n')); }

QStringList TReport::Lines() const {
    const QString text = ReportMemo->toPlainText();
    return text.isEmpty() ? QStringList() : text.split('\n');
}

}  // namespace quarlo
