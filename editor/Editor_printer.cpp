#include "Editor_printer.h"

#include "Syntax_memo.h"

#include <QDate>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPainter>
#include <QPrinterInfo>

#include <cmath>

namespace quarlo {

Editor_printer::Editor_printer(PrinterMode mode) : QsciPrinter(mode) {
    setWrapMode(QsciScintilla::WrapWord);
    setColorMode(QPrinter::GrayScale);
    if (QPrinterInfo::availablePrinters().isEmpty())
        setPageSize(QPageSize(QPageSize::Letter));
}

void Editor_printer::formatPage(QPainter& painter, bool drawing, QRect& area, int pagenr) {
    area = area.marginsRemoved(Page_margins);
    QFont font(QStringLiteral("Arial"));
    font.setStyleHint(QFont::SansSerif);
    font.setPointSize(9);
    const QFontMetrics metrics(font, painter.device());
    const int height = metrics.height();
    if (drawing) {
        ++Drawn_pages;
        painter.save();
        painter.setFont(font);
        painter.setPen(Qt::black);
        const QRect line(area.left(), area.top(), area.width(), height);
        painter.drawText(line, Qt::AlignLeft | Qt::AlignVCenter, QFileInfo(Title).fileName());
        painter.drawText(line, Qt::AlignHCenter | Qt::AlignVCenter, QDate::currentDate().toString(Qt::ISODate));
        painter.drawText(line, Qt::AlignRight | Qt::AlignVCenter, QStringLiteral("Page %1").arg(pagenr));
        painter.drawLine(area.left(), area.top() + height + height / 4, area.right(), area.top() + height + height / 4);
        painter.restore();
    }
    area.setTop(area.top() + height * 2);
}

namespace {

// The control set up for printing while it lives: black on white, and
// without the right-margin guide line, which belongs to the screen only.
class Printing_setup {
public:
    explicit Printing_setup(Syntax_memo& control)
        : Control(control), Edge_mode(control.SendScintilla(QsciScintillaBase::SCI_GETEDGEMODE)) {
        Control.SendScintilla(QsciScintillaBase::SCI_SETPRINTCOLOURMODE,
                              (unsigned long)QsciScintillaBase::SC_PRINT_BLACKONWHITE);
        Control.SendScintilla(QsciScintillaBase::SCI_SETEDGEMODE, (unsigned long)QsciScintillaBase::EDGE_NONE);
    }
    ~Printing_setup() { Control.SendScintilla(QsciScintillaBase::SCI_SETEDGEMODE, (unsigned long)Edge_mode); }
    Printing_setup(const Printing_setup&) = delete;
    Printing_setup& operator=(const Printing_setup&) = delete;

private:
    Syntax_memo& Control;
    long Edge_mode;
};

}  // namespace

bool Print_document(Syntax_memo& control, Editor_printer& printer) {
    const Printing_setup setup(control);
    return printer.printRange(&control) != 0;
}

void Preview_printer::Paginate_Memo(Syntax_memo& control, const QString& title, const QPageLayout& layout) {
    Pages.clear();
    const QSizeF inches = layout.fullRect(QPageLayout::Inch).size();
    Paper = QSize(int(std::nearbyint(inches.width() * Reference_dpi)), int(std::nearbyint(inches.height() * Reference_dpi)));
    const QMarginsF margins = layout.margins(QPageLayout::Inch);
    constexpr double Dots_per_metre = Reference_dpi / 0.0254;
    // The control lays out its pages on the printer's page metrics: they
    // are the page images' (the whole paper, in its orientation, at the
    // reference resolution), so that text and header use the same width as
    // on the printed page.
    Editor_printer layout_printer(QPrinter::ScreenResolution);
    layout_printer.setOutputFormat(QPrinter::PdfFormat);
    layout_printer.setResolution(Reference_dpi);
    layout_printer.setFullPage(true);
    layout_printer.setPageLayout(QPageLayout(layout.pageSize(), layout.orientation(), QMarginsF(0, 0, 0, 0)));
    layout_printer.Title = title;
    layout_printer.Page_margins = QMargins(
        int(std::nearbyint(margins.left() * Reference_dpi)), int(std::nearbyint(margins.top() * Reference_dpi)),
        int(std::nearbyint(margins.right() * Reference_dpi)), int(std::nearbyint(margins.bottom() * Reference_dpi)));
    for (int number = 1;; ++number) {
        QImage page(Paper, QImage::Format_RGB32);
        page.setDotsPerMeterX(int(std::nearbyint(Dots_per_metre)));
        page.setDotsPerMeterY(int(std::nearbyint(Dots_per_metre)));
        page.fill(Qt::white);
        emit Status(QStringLiteral("Paginating page %1").arg(number), number, 0);
        layout_printer.Drawn_pages = 0;
        layout_printer.setFromTo(number, number);
        {
            QPainter painter(&page);
            const Printing_setup setup(control);
            layout_printer.printRange(&control, painter);
        }
        if (layout_printer.Drawn_pages == 0 && number > 1)
            break;  // the text ended on the page before
        Pages.append(page);
        if (layout_printer.Drawn_pages == 0)
            break;  // an empty text: one empty page
    }
    emit Status(QStringLiteral("Pagination Complete"), -1, 2);
}

bool Preview_printer::Print_Pages(Syntax_memo& control, Editor_printer& printer, int first, int last) {
    printer.setFromTo(first + 1, last + 1);
    for (int page = first; page <= last; ++page)
        emit Status(QStringLiteral("Printing page %1").arg(page + 1), page + 1, 1);
    const bool printed = Print_document(control, printer);
    printer.setFromTo(0, 0);
    emit Status(QStringLiteral("Print Job Complete"), -1, 3);
    return printed;
}

}  // namespace quarlo
