#include "Editor_printer.h"

#include "Syntax_memo.h"
#include "TFileObject.h"

#include <QBuffer>
#include <QDate>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinterInfo>

#include <algorithm>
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

namespace {

// The printer set up as the pagination lays out its pages: the reference
// resolution, the whole paper of `layout` as the device, its margins left
// out by the page format.
void Set_up_for_layout(Editor_printer& printer, const QPageLayout& layout) {
    const QMarginsF margins = layout.margins(QPageLayout::Inch);
    printer.setResolution(Preview_printer::Reference_dpi);
    printer.setFullPage(true);
    printer.setPageLayout(QPageLayout(layout.pageSize(), layout.orientation(), QMarginsF(0, 0, 0, 0)));
    const auto pixels = [](double inches) { return int(std::nearbyint(inches * Preview_printer::Reference_dpi)); };
    printer.Page_margins =
        QMargins(pixels(margins.left()), pixels(margins.top()), pixels(margins.right()), pixels(margins.bottom()));
}

// Lays out one page of the control's text from `start` (drawn when
// `render`) on the painter's whole device: the header, then the text as
// far as it goes; the position after the page's text.
int Format_page(Syntax_memo& control, Editor_printer& layout, QPainter& painter, bool render, int number, int start,
                int end) {
    QRect area(0, 0, painter.device()->width(), painter.device()->height());
    layout.formatPage(painter, render, area, number);
    return int(control.SendScintilla(QsciScintillaBase::SCI_FORMATRANGE, (unsigned long)render, &painter, area,
                                     long(start), long(end)));
}

// The control's print settings of the printer: wrapping and magnification.
void Set_print_options(Syntax_memo& control, const Editor_printer& printer) {
    control.SendScintilla(QsciScintillaBase::SCI_SETPRINTMAGNIFICATION, (unsigned long)printer.magnification());
    control.SendScintilla(QsciScintillaBase::SCI_SETPRINTWRAPMODE, (unsigned long)printer.wrapMode());
}

}  // namespace

void Preview_printer::Paginate_Memo(Syntax_memo& control, const QString& title, const QPageLayout& layout) {
    Pages.clear();
    Page_starts.clear();
    Title = title;
    Layout = layout;
    // The page images are the printer's pages at the reference resolution:
    // the same width for text and header, the same lines on each page.
    Editor_printer layout_printer(QPrinter::ScreenResolution);
    layout_printer.setOutputFormat(QPrinter::PdfFormat);
    Set_up_for_layout(layout_printer, layout);
    layout_printer.Title = title;
    Paper = QSize(layout_printer.width(), layout_printer.height());
    constexpr double Dots_per_metre = Reference_dpi / 0.0254;
    const Printing_setup setup(control);
    Set_print_options(control, layout_printer);
    const int end = int(control.SendScintilla(QsciScintillaBase::SCI_GETLENGTH));
    int position = 0;
    for (int number = 1;; ++number) {
        QImage page(Paper, QImage::Format_RGB32);
        page.setDotsPerMeterX(int(std::nearbyint(Dots_per_metre)));
        page.setDotsPerMeterY(int(std::nearbyint(Dots_per_metre)));
        page.fill(Qt::white);
        emit Status(QStringLiteral("Paginating page %1").arg(number), number, 0);
        Page_starts.append(position);
        if (position < end) {
            QPainter painter(&page);
            const int after = Format_page(control, layout_printer, painter, true, number, position, end);
            // A page that takes no text (no room at all) ends the text here.
            position = after > position ? after : end;
        }
        Pages.append(page);
        if (position >= end)
            break;  // an empty text: one empty page
    }
    Page_starts.append(end);
    emit Status(QStringLiteral("Pagination Complete"), -1, 2);
}

int Preview_printer::Page_first_line(Syntax_memo& control, int index) const {
    return int(control.SendScintilla(QsciScintillaBase::SCI_LINEFROMPOSITION, (unsigned long)Page_starts.at(index)));
}

int Preview_printer::Page_last_line(Syntax_memo& control, int index) const {
    const int start = Page_starts.at(index);
    const int end = Page_starts.at(index + 1);
    if (end <= start)
        return -1;
    return int(control.SendScintilla(QsciScintillaBase::SCI_LINEFROMPOSITION, (unsigned long)(end - 1)));
}

bool Preview_printer::Print_Pages(Syntax_memo& control, Editor_printer& printer, int first, int last,
                                  QString* problem) {
    first = std::clamp(first, 0, Page_Count() - 1);
    last = std::clamp(last, first, Page_Count() - 1);
    // The printer's own settings come back after the job.
    const QPageLayout saved_layout = printer.pageLayout();
    const bool saved_full_page = printer.fullPage();
    const int saved_resolution = printer.resolution();
    const QMargins saved_margins = printer.Page_margins;
    const QString saved_title = printer.Title;
    Set_up_for_layout(printer, Layout);
    printer.Title = Title;
    // Draws the pages on a device (the printer, or the PDF writer).
    const auto draw = [&](QPagedPaintDevice& device) {
        QPainter painter;
        if (!painter.begin(&device))
            return false;
        const Printing_setup setup(control);
        Set_print_options(control, printer);
        for (int page = first; page <= last; ++page) {
            emit Status(QStringLiteral("Printing page %1").arg(page + 1), page + 1, 1);
            if (page > first)
                device.newPage();
            const int start = Page_starts.at(page);
            const int end = Page_starts.at(page + 1);
            if (start < end)
                Format_page(control, printer, painter, true, page + 1, start, end);
        }
        return painter.end();
    };
    bool printed = false;
    if (printer.outputFormat() == QPrinter::PdfFormat) {
        // The PDF engine reports no failed write of its file (a full disk
        // leaves a cut file and a success): the PDF is made in memory, then
        // written as the editor writes every file, each step checked, and
        // the file it replaces stays whole when one fails.
        QBuffer pdf;
        pdf.open(QIODevice::WriteOnly);
        QPdfWriter writer(&pdf);
        writer.setPdfVersion(printer.pdfVersion());
        writer.setResolution(printer.resolution());
        writer.setPageLayout(printer.pageLayout());
        writer.setTitle(printer.docName());
        writer.setCreator(printer.creator());
        printed = draw(writer);
        if (printed) {
            const QString error = Write_file_atomically(printer.outputFileName(), pdf.data(), At_link::Write_target);
            if (!error.isEmpty()) {
                printed = false;
                if (problem != nullptr)
                    *problem = QStringLiteral("Cannot write file \"%1\"\r%2").arg(printer.outputFileName(), error);
            }
        }
    } else {
        printed = draw(printer);
    }
    printer.setResolution(saved_resolution);
    printer.setFullPage(saved_full_page);
    printer.setPageLayout(saved_layout);
    printer.Page_margins = saved_margins;
    printer.Title = saved_title;
    emit Status(QStringLiteral("Print Job Complete"), -1, 3);
    return printed;
}

bool Print_document(Syntax_memo& control, Editor_printer& printer, QString* problem) {
    // The pages are the preview's: laid out on the printer's paper, margins
    // and orientation exactly as the preview lays them out, then printed as
    // laid out, so that Print and the preview break the text at the same
    // lines.
    Preview_printer pages;
    pages.Paginate_Memo(control, printer.Title, printer.pageLayout());
    int first = 0;
    int last = pages.Page_Count() - 1;
    if (printer.fromPage() > 0) {
        first = std::clamp(printer.fromPage(), 1, pages.Page_Count()) - 1;
        last = std::clamp(printer.toPage(), first + 1, pages.Page_Count()) - 1;
    }
    printer.Drawn_pages = 0;
    return pages.Print_Pages(control, printer, first, last, problem);
}

}  // namespace quarlo
