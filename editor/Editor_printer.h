// Editor_printer: printing the current document. The editor control lays
// out and draws the pages itself (long lines wrapped, line numbers); above
// the text of each page stand the file name, the date and "Page %d".
//
// Pagination for the preview lays out the pages once, at a reference
// resolution (96 pixels per inch) on the printer's paper (8.5 by 11 inches
// when no printer is installed), and keeps only where each page's text
// starts: a page is drawn from its text when it is shown or printed, so the
// memory taken does not grow with the number of pages. Printing from the
// preview draws exactly those pages, the same text on each, at the same
// resolution and paper. Progress is reported through Status: "Paginating
// page %d" (type 0), "Printing page %d" (1), "Pagination Complete" (2) and
// "Print Job Complete" (3), the last two with page -1. A pagination or a
// print that takes more than a moment shows its progress in a box whose
// Cancel (or Escape) stops it; while the box is up the editor's other
// windows take no input.
//
// The preview does not wait for the whole pagination: Start_pagination
// measures the first pages (at least one), the preview shows them, and
// Paginate_step measures more pages in short steps on the event loop until
// the last; the page count grows as pages are found.
#pragma once

#include <Qsci/qsciprinter.h>

#include <QImage>
#include <QList>
#include <QObject>
#include <QPageLayout>

#include <memory>

namespace quarlo {

class Syntax_memo;

// The printer with the page header.
class Editor_printer : public QsciPrinter {
public:
    // Without an installed printer the paper is 8.5 by 11 inches.
    explicit Editor_printer(PrinterMode mode = QPrinter::HighResolution);
    // The title of the header (the document's file name).
    QString Title;
    // The pages drawn by the last Print_document, counted from 1 (a page
    // only measured is not counted).
    int Drawn_pages = 0;
    // Margins inside the painter's device (for a device that is the whole
    // paper; a printer applies its page layout's margins itself).
    QMargins Page_margins;
    void formatPage(QPainter& painter, bool drawing, QRect& area, int pagenr) override;
};

// Prints the control's pages (all of them, or the printer's from-to range)
// in black on white, paginated as the preview paginates them on the
// printer's page layout; false when the printer could not be used or the
// PDF file could not be written (then *problem, when given, names the file
// and the reason), or when the user cancelled (then *cancelled, when given,
// is true, and a PDF file it would have replaced keeps its bytes).
bool Print_document(Syntax_memo& control, Editor_printer& printer, QString* problem = nullptr,
                    bool* cancelled = nullptr);

class Preview_printer : public QObject {
    Q_OBJECT
public:
    static constexpr int Reference_dpi = 96;

    explicit Preview_printer(QObject* parent = nullptr);
    ~Preview_printer() override;

    // Lays out every page of the control's text (an empty text gives one
    // page) on the paper, orientation and margins of `layout`; false, with
    // no page, when the user cancelled. The pages are drawn from the
    // control's text: it must not change while they are used.
    bool Paginate_Memo(Syntax_memo& control, const QString& title, const QPageLayout& layout);
    // The same pagination in steps: Start_pagination measures the first
    // page, and more for up to Step_ms; each Paginate_step measures at least
    // one page more, and more for up to Step_ms; true once every page is
    // measured (Pagination_complete). Finish_pagination measures the rest
    // with the progress box; false when the user cancelled it (the pages
    // found so far stay, and the steps can go on).
    static constexpr int Step_ms = 40;
    void Start_pagination(Syntax_memo& control, const QString& title, const QPageLayout& layout);
    bool Paginate_step();
    bool Finish_pagination();
    bool Pagination_complete() const { return Complete; }
    // The pages measured so far (all of them once the pagination is complete).
    int Page_Count() const { return int(Page_starts.size()) - 1 > 0 ? int(Page_starts.size()) - 1 : 0; }
    // A page drawn at the reference resolution (the last few drawn are
    // kept, for the preview's repaints).
    QImage Page(int index) const;
    // The paper of the pages, in reference pixels.
    QSize Paper_size() const { return Paper; }
    // The text's lines on a page (from 0; the last is -1 on an empty page).
    int Page_first_line(Syntax_memo& control, int index) const;
    int Page_last_line(Syntax_memo& control, int index) const;

    // Prints pages first..last (from 0) as the last pagination laid them
    // out, as one job; false when the printer could not be used or the user
    // cancelled (Was_cancelled). A PDF file is written whole or not at all:
    // false when it could not be, with "Cannot write file ..." in *problem
    // when given, and a file it would have replaced keeps its bytes.
    bool Print_Pages(Syntax_memo& control, Editor_printer& printer, int first, int last, QString* problem = nullptr);
    // Whether the last pagination or print was stopped by the user.
    bool Was_cancelled() const { return Cancelled; }

signals:
    void Status(const QString& message, int page, int type);

private:
    QSize Paper;
    QString Title;
    QPageLayout Layout;
    // Where each page's text starts (byte positions), then the text's end.
    QList<int> Page_starts;
    // The pagination under way: the page laid out on to measure, the text's
    // end, and whether the last page is measured.
    QImage Measure;
    int End = 0;
    bool Complete = false;
    // Measures the next page (its start is Page_starts' last).
    void Measure_page();
    // The control and page format the pages are drawn with.
    Syntax_memo* Control = nullptr;
    std::unique_ptr<Editor_printer> Page_format;
    // The pages drawn last, newest first.
    mutable QList<std::pair<int, QImage>> Drawn;
    bool Cancelled = false;
};

}  // namespace quarlo
