#include "Editor_printer.h"

#include "Syntax_memo.h"
#include "TFileObject.h"
#include "source/File_replace.h"

#include <QApplication>
#include <QDate>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QIODevice>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinterInfo>
#include <QProgressDialog>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <limits>

namespace quarlo {

namespace {

// The PDF engine's output: its bytes go to an open descriptor in blocks, and
// the first failed write is kept (the engine itself goes on and reports
// success), so that a cut file is never taken for a whole one.
class Descriptor_output : public QIODevice {
public:
    explicit Descriptor_output(int fd) : Fd(fd) { open(QIODevice::WriteOnly | QIODevice::Unbuffered); }

    // Writes what is still held; 0 or the errno of the first failed write.
    int Finish() {
        Write_out();
        return Error;
    }

protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char* data, qint64 length) override {
        if (Error != 0)
            return -1;
        Held.append(data, length);
        if (Held.size() >= Block)
            Write_out();
        return Error == 0 ? length : -1;
    }

private:
    static constexpr qsizetype Block = 64 * 1024;
    void Write_out() {
        if (Error == 0)
            Error = Write_all_bytes(Fd, std::string_view(Held.constData(), std::size_t(Held.size())));
        Held.clear();
    }
    int Fd;
    int Error = 0;
    QByteArray Held;
};

}  // namespace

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

namespace {

// The progress of a pagination or a print: after Shown_after_ms a modal box
// with the page reached and Cancel (Escape cancels too); until then nothing
// is shown and no input is taken, so a short run looks as it always did.
class Work_progress {
public:
    static constexpr int Shown_after_ms = 400;

    // `pages` is the number of pages to print, or 0 while they are counted.
    Work_progress(const QString& title, int pages) : Box(QApplication::activeWindow()) {
        Box.setObjectName(QStringLiteral("Printing_progress"));
        Box.setWindowTitle(title);
        Box.setWindowModality(Qt::ApplicationModal);
        Box.setAutoReset(false);
        Box.setAutoClose(false);
        Box.setMinimumDuration(std::numeric_limits<int>::max());  // shown here, not by the box's own guess
        Box.setRange(0, pages);
        Clock.start();
    }
    // Shows `text` with `done` of the pages; false once the user cancelled.
    bool Step(const QString& text, int done) {
        if (!Box.isVisible() && Clock.elapsed() >= Shown_after_ms && !Box.wasCanceled())
            Box.show();
        if (Box.isVisible()) {
            Box.setLabelText(text);
            if (Box.maximum() > 0)
                Box.setValue(done);
            // The box answers its Cancel and Escape; the editor's other
            // windows are blocked by it.
            QApplication::processEvents();
        }
        return !Box.wasCanceled();
    }

private:
    QProgressDialog Box;
    QElapsedTimer Clock;
};

}  // namespace

Preview_printer::Preview_printer(QObject* parent) : QObject(parent) {}

Preview_printer::~Preview_printer() = default;

bool Preview_printer::Paginate_Memo(Syntax_memo& control, const QString& title, const QPageLayout& layout) {
    Start_pagination(control, title, layout);
    if (Finish_pagination())
        return true;
    Page_starts.clear();
    Complete = false;
    return false;
}

void Preview_printer::Start_pagination(Syntax_memo& control, const QString& title, const QPageLayout& layout) {
    Page_starts.clear();
    Drawn.clear();
    Cancelled = false;
    Complete = false;
    Title = title;
    Layout = layout;
    Control = &control;
    // The pages are the printer's pages at the reference resolution: the
    // same width for text and header, the same lines on each page.
    Page_format = std::make_unique<Editor_printer>(QPrinter::ScreenResolution);
    Page_format->setOutputFormat(QPrinter::PdfFormat);
    Set_up_for_layout(*Page_format, layout);
    Page_format->Title = title;
    Paper = QSize(Page_format->width(), Page_format->height());
    // One page to lay out on: measured, never drawn.
    Measure = QImage(Paper, QImage::Format_RGB32);
    constexpr double Dots_per_metre = Reference_dpi / 0.0254;
    Measure.setDotsPerMeterX(int(std::nearbyint(Dots_per_metre)));
    Measure.setDotsPerMeterY(int(std::nearbyint(Dots_per_metre)));
    End = int(control.SendScintilla(QsciScintillaBase::SCI_GETLENGTH));
    Page_starts.append(0);
    Paginate_step();
}

void Preview_printer::Measure_page() {
    const int number = int(Page_starts.size());
    emit Status(QStringLiteral("Paginating page %1").arg(number), number, 0);
    const int position = Page_starts.last();
    int after = End;
    if (position < End) {
        QPainter painter(&Measure);
        after = Format_page(*Control, *Page_format, painter, false, number, position, End);
        // A page that takes no text (no room at all) ends the text here.
        if (after <= position)
            after = End;
    }
    Page_starts.append(after);  // an empty text: one empty page
    if (after >= End) {
        Complete = true;
        Measure = QImage();
        emit Status(QStringLiteral("Pagination Complete"), -1, 2);
    }
}

bool Preview_printer::Paginate_step() {
    if (Complete || Control == nullptr)
        return true;
    const Printing_setup setup(*Control);
    Set_print_options(*Control, *Page_format);
    QElapsedTimer clock;
    clock.start();
    do
        Measure_page();
    while (!Complete && clock.elapsed() < Step_ms);
    return Complete;
}

bool Preview_printer::Finish_pagination() {
    Cancelled = false;
    if (Complete || Control == nullptr)
        return true;
    const Printing_setup setup(*Control);
    Set_print_options(*Control, *Page_format);
    Work_progress progress(QStringLiteral("Print Preview"), 0);
    while (!Complete) {
        const int number = int(Page_starts.size());
        if (!progress.Step(QStringLiteral("Paginating page %1").arg(number), number)) {
            Cancelled = true;
            return false;
        }
        Measure_page();
    }
    return true;
}

QImage Preview_printer::Page(int index) const {
    for (const auto& [drawn, image] : Drawn)
        if (drawn == index)
            return image;
    QImage page(Paper, QImage::Format_RGB32);
    constexpr double Dots_per_metre = Reference_dpi / 0.0254;
    page.setDotsPerMeterX(int(std::nearbyint(Dots_per_metre)));
    page.setDotsPerMeterY(int(std::nearbyint(Dots_per_metre)));
    page.fill(Qt::white);
    const int start = Page_starts.at(index);
    const int end = Page_starts.at(index + 1);
    if (start < end && Control != nullptr) {
        const Printing_setup setup(*Control);
        Set_print_options(*Control, *Page_format);
        QPainter painter(&page);
        Format_page(*Control, *Page_format, painter, true, index + 1, start, end);
    }
    // Two views and a repaint or two: four pages are plenty.
    Drawn.prepend({index, page});
    if (Drawn.size() > 4)
        Drawn.removeLast();
    return page;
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
    Cancelled = false;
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
        Work_progress progress(QStringLiteral("Print"), last - first + 1);
        for (int page = first; page <= last; ++page) {
            const QString message = QStringLiteral("Printing page %1").arg(page + 1);
            emit Status(message, page + 1, 1);
            if (!progress.Step(message, page - first)) {
                Cancelled = true;
                if (auto* job = dynamic_cast<QPrinter*>(&device))
                    job->abort();  // the pages sent so far are not printed
                painter.end();
                return false;
            }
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
        // leaves a cut file and a success): the PDF is written as it is made
        // into a new file beside the name, each write checked, and takes the
        // name only when whole; the file it replaces stays as it was when a
        // write fails or the print is cancelled.
        const QString error = Write_file_atomically(
            printer.outputFileName(),
            [&](int fd) {
                Descriptor_output file(fd);
                QPdfWriter writer(&file);
                writer.setPdfVersion(printer.pdfVersion());
                writer.setResolution(printer.resolution());
                writer.setPageLayout(printer.pageLayout());
                writer.setTitle(printer.docName());
                writer.setCreator(printer.creator());
                printed = draw(writer);
                const int written = file.Finish();
                if (written != 0)
                    return written;
                return printed ? 0 : ECANCELED;
            },
            At_link::Write_target);
        if (!error.isEmpty() && printed) {
            printed = false;
            if (problem != nullptr)
                *problem = QStringLiteral("Cannot write file \"%1\"\r%2").arg(printer.outputFileName(), error);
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

bool Print_document(Syntax_memo& control, Editor_printer& printer, QString* problem, bool* cancelled) {
    // The pages are the preview's: laid out on the printer's paper, margins
    // and orientation exactly as the preview lays them out, then printed as
    // laid out, so that Print and the preview break the text at the same
    // lines.
    Preview_printer pages;
    const bool laid_out = pages.Paginate_Memo(control, printer.Title, printer.pageLayout());
    bool printed = false;
    if (laid_out) {
        int first = 0;
        int last = pages.Page_Count() - 1;
        if (printer.fromPage() > 0) {
            first = std::clamp(printer.fromPage(), 1, pages.Page_Count()) - 1;
            last = std::clamp(printer.toPage(), first + 1, pages.Page_Count()) - 1;
        }
        printer.Drawn_pages = 0;
        printed = pages.Print_Pages(control, printer, first, last, problem);
    }
    if (cancelled != nullptr)
        *cancelled = pages.Was_cancelled();
    return printed;
}

}  // namespace quarlo
