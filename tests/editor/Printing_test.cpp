// Printing the current document to a PDF file (QPrinter's PDF output) and
// the print preview: page count and page text checked with poppler's
// pdfinfo and pdftotext, the preview's pages, navigation, zoom list, zoom
// clicks, its progress in the status bar and printing a range with copies.
#include "Editor_printer.h"
#include "Editor_window_support.h"
#include "Syntax_memo.h"
#include "TPreviewForm.h"
#include "support/Small_disk.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QPrintDialog>
#include <QPrinterInfo>
#include <QProcess>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QToolButton>

#include <functional>

using namespace quarlo;

namespace {

// Prints real documents through the editor window to PDF files and compares the result with the
// preview's pagination. The helpers prepare a document with a known number of pages and read the
// PDF back with outside programs; tests that need those programs skip when they are missing. The
// text is numbered lines, so a line found on a page tells which part of the document was printed
// there. Dialogs do not wait for a user: the fixture's `dialogs` takes queued answers, records
// requests and messages, and hands modal dialogs to a handler the test sets.
class Printing : public test::Editor_window {
protected:
    // The text of `lines` numbered lines.
    static QByteArray Numbered_lines(int lines) {
        // The last line ends in CR LF too, so the editor counts one more, empty line than asked
        // for; a test that wants the last number subtracts one.
        QByteArray text;
        for (int i = 1; i <= lines; ++i)
            text += "PRINT \"line " + QByteArray::number(i) + "\"\r\n";
        return text;
    }
    // Letter paper with half-inch margins, printed to `pdf` (the name the
    // user gives when the print asks for the file).
    void Print_to(TEditorMainForm& form, const QString& pdf) {
        Editor_printer& printer = form.Current_printer();
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        // The name is given twice because there are two ways to print. The Print button asks for a
        // file and takes this queued answer, while printing from the preview shows a print dialog
        // that works on the printer itself.
        dialogs.save_answers << pdf;
        printer.setPageLayout(QPageLayout(QPageSize(QPageSize::Letter), QPageLayout::Portrait,
                                          QMarginsF(0.5, 0.5, 0.5, 0.5), QPageLayout::Inch));
    }
    // Gives the document numbered lines that make `pages` preview pages,
    // with lines well inside the last.
    static void Fill_pages(TEditorMainForm& form, const QString& name, int pages) {
        // The number of lines on a page depends on the fonts, so it is found by trial. The loop
        // notes the first and the last line count that give the wanted number of pages.
        int fewest = 0;
        int most = 0;
        // Steps of four lines are fine enough to hit the range of one page. The limit of 200 lines
        // a page only ends the search if the wanted count is never passed.
        for (int lines = 40; lines < 200 * pages; lines += 4) {
            form.Control()->Set_text_bytes(Numbered_lines(lines));
            form.Preview_pages().Paginate_Memo(*form.Control(), name, form.Current_printer().pageLayout());
            const int count = form.Preview_pages().Page_Count();
            if (count == pages && fewest == 0)
                fewest = lines;
            if (count == pages)
                most = lines;
            if (count > pages)
                break;
        }
        // Still 0 if no tried count gave exactly `pages` pages, in which case the middle below
        // would mean nothing.
        EXPECT_GT(fewest, 0);
        // The middle of the range keeps the text away from both page limits: if 100 to 148 lines
        // gave three pages, 124 are used. The pages are not laid out again here, so
        // Preview_pages() still holds the last text tried until the next pagination.
        form.Control()->Set_text_bytes(Numbered_lines((fewest + most) / 2));
    }
    // A document of three preview pages, with lines well inside the third.
    std::unique_ptr<TEditorMainForm> Three_page_document(QString& pdf) {
        // `pdf` is filled in for the caller. The file starts empty because Fill_pages replaces the
        // text.
        pdf = work + QStringLiteral("/out.pdf");
        auto form = Start(Work_file(QStringLiteral("THREE.bas"), ""));
        Print_to(*form, pdf);
        Fill_pages(*form, QStringLiteral("THREE.bas"), 3);
        return form;
    }
    // Waits up to 30 seconds and returns standard output only. The exit code is not looked at: a
    // program that cannot start gives an empty string, which the callers see as a missing page
    // count or text.
    static QString Run(const QString& program, const QStringList& arguments) {
        QProcess process;
        process.start(program, arguments);
        process.waitForFinished(30000);
        return QString::fromUtf8(process.readAllStandardOutput());
    }
    static int Pdf_pages(const QString& pdf) {
        // pdfinfo prints one "Name: value" line for each property. "Pages:" is six characters
        // long, hence mid(6), and the colon keeps "Page size:" from matching.
        const QString info = Run(QStringLiteral("pdfinfo"), {pdf});
        for (const QString& line : info.split('\n'))
            if (line.startsWith(QStringLiteral("Pages:")))
                return line.mid(6).trimmed().toInt();
        // No document has -1 pages, so output that could not be read fails any comparison with an
        // expected count.
        return -1;
    }
    // Pages count from 1. The same number as first and last page limits the text to that page, and
    // the final "-" sends it to standard output, where Run reads it.
    static QString Pdf_page_text(const QString& pdf, int page) {
        return Run(QStringLiteral("pdftotext"),
                   {QStringLiteral("-f"), QString::number(page), QStringLiteral("-l"), QString::number(page),
                    QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    }
    static bool Have_poppler() {
        // Both programs must be on the path, since the tests use the page count and the page text
        // together.
        return !QStandardPaths::findExecutable(QStringLiteral("pdfinfo")).isEmpty() &&
               !QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty();
    }
};

TEST_F(Printing, AThreePageDocumentPrintsThreePagesWithTheirTextAndHeaders) {
    if (!Have_poppler())
        GTEST_SKIP() << "pdfinfo and pdftotext (poppler-utils) are not installed";
    QString pdf;
    auto form = Three_page_document(pdf);
    form->Action(Command::PrintButton)->trigger();
    ASSERT_TRUE(QFileInfo::exists(pdf));
    EXPECT_EQ(Pdf_pages(pdf), 3);
    const QString first = Pdf_page_text(pdf, 1);
    EXPECT_TRUE(first.contains(QStringLiteral("THREE.bas"))) << first.toStdString();
    EXPECT_TRUE(first.contains(QStringLiteral("Page 1"))) << first.toStdString();
    EXPECT_TRUE(first.contains(QStringLiteral("PRINT \"line 1\""))) << first.toStdString();
    const QString third = Pdf_page_text(pdf, 3);
    EXPECT_TRUE(third.contains(QStringLiteral("Page 3"))) << third.toStdString();
    // The control counts the empty line after the last CR LF, so the last number printed is one
    // less.
    const int lines = form->Control()->lines() - 1;
    EXPECT_TRUE(third.contains(QStringLiteral("PRINT \"line %1\"").arg(lines))) << third.toStdString();
    EXPECT_FALSE(third.contains(QStringLiteral("PRINT \"line 1\"\n"))) << third.toStdString();
    EXPECT_TRUE(dialogs.shown.isEmpty());
}

TEST_F(Printing, WithoutAPrinterThePagesGoToAPdfFileTheUserNames) {
    if (!QPrinterInfo::availablePrinters().isEmpty())
        GTEST_SKIP() << "a printer is installed here";
    auto form = Start(Work_file(QStringLiteral("ONE.bas"), "END\r\n"));
    form->PrintButtonClick();  // cancelled: nothing printed
    // Even the cancelled print has made its request, so the proposed name and folder can be
    // checked: the document's folder and its name with the extension changed to .pdf.
    ASSERT_EQ(dialogs.save_requests.size(), 1);
    EXPECT_EQ(dialogs.save_requests[0].filter, QStringLiteral("PDF files|*.pdf;"));
    EXPECT_EQ(dialogs.save_requests[0].file_name, QStringLiteral("ONE.pdf"));
    EXPECT_EQ(dialogs.save_requests[0].folder, work);
    const QString pdf = work + QStringLiteral("/chosen.pdf");
    dialogs.save_answers = {pdf};
    form->PrintButtonClick();
    EXPECT_TRUE(QFileInfo(pdf).size() > 0);
    EXPECT_TRUE(dialogs.shown.isEmpty());
    EXPECT_EQ(form->Panel_text(5), QStringLiteral("  Printed to ") + pdf);
}

TEST_F(Printing, EachPrintAsksForItsPdfFileAndAnExistingOneIsReplacedOnlyOnYes) {
    if (!QPrinterInfo::availablePrinters().isEmpty())
        GTEST_SKIP() << "a printer is installed here";
    auto form = Start(Work_file(QStringLiteral("ONE.bas"), "' one\r\nEND\r\n"));
    const QString pdf = work + QStringLiteral("/out.pdf");
    dialogs.save_answers = {pdf};
    form->Action(Command::PrintButton)->trigger();
    // Kept to show later that answering No leaves the file unchanged byte for byte, and that Yes
    // does not.
    const QByteArray first = test::Read_bytes(pdf);
    ASSERT_FALSE(first.isEmpty());
    EXPECT_EQ(form->Panel_text(5), QStringLiteral("  Printed to ") + pdf);
    // Another document: its own name is proposed, and the earlier PDF is
    // not overwritten without a question; No prints nothing.
    ASSERT_TRUE(form->OpenFile(Work_file(QStringLiteral("TWO.bas"), "' two, a longer text\r\nEND\r\n")));
    dialogs.save_answers = {pdf};
    dialogs.answers = {Message_answer::No};
    form->Action(Command::PrintButton)->trigger();
    ASSERT_EQ(dialogs.save_requests.size(), 2);
    EXPECT_EQ(dialogs.save_requests[1].file_name, QStringLiteral("TWO.pdf"));
    // The editor puts the overwrite question itself, as the message checked next shows, and the
    // request says so.
    EXPECT_TRUE(dialogs.save_requests[1].caller_confirms_overwrite);
    EXPECT_EQ(Message_texts(),
              QStringList{QStringLiteral("File \"%1\" already exists\r\nDo you wish to replace it?").arg(pdf)});
    EXPECT_EQ(test::Read_bytes(pdf), first);
    // Yes replaces it; a name typed without extension gets ".pdf".
    dialogs.save_answers = {pdf};
    dialogs.answers = {Message_answer::Yes};
    form->Action(Command::PrintButton)->trigger();
    EXPECT_EQ(dialogs.save_requests.size(), 3);
    EXPECT_NE(test::Read_bytes(pdf), first);
    dialogs.save_answers = {work + QStringLiteral("/plain")};
    form->Action(Command::PrintButton)->trigger();
    EXPECT_GT(QFileInfo(work + QStringLiteral("/plain.pdf")).size(), 0);
    EXPECT_EQ(form->Panel_text(5), QStringLiteral("  Printed to ") + work + QStringLiteral("/plain.pdf"));
    // Cancelling the file prints nothing.
    const int asked = int(dialogs.save_requests.size());
    form->Action(Command::PrintButton)->trigger();
    EXPECT_EQ(dialogs.save_requests.size(), asked + 1);
}

namespace page_image {

// Splits the grey scale in the middle, so smoothed edges of text and lines count as dark only when
// they are more black than white. The point must lie inside the image.
bool Dark(const QImage& page, int x, int y) { return qGray(page.pixel(x, y)) < 128; }

// The longest run of dark pixels in a row.
QPair<int, int> Longest_run(const QImage& page, int y) {
    // Both ends are inclusive. {0, -1} stands for no run: its difference of -1 is beaten even by a
    // single dark pixel, whose difference is 0.
    QPair<int, int> best{0, -1};
    int start = -1;
    // Goes one step past the last pixel, which counts as light, so a run that touches the right
    // edge is closed too. In a row 10 wide with 3 to 9 dark, the run {3, 9} is stored at x = 10.
    // Of two equal runs the left one stays.
    for (int x = 0; x <= page.width(); ++x) {
        const bool dark = x < page.width() && Dark(page, x, y);
        if (dark && start < 0)
            start = x;
        if (!dark && start >= 0) {
            if (x - 1 - start > best.second - best.first)
                best = {start, x - 1};
            start = -1;
        }
    }
    return best;
}

}  // namespace page_image

TEST_F(Printing, ThePreviewPagesRuleTheHeaderOverTheTextWidthAndLeaveOutTheMarginGuide) {
    auto form = Start(Work_file(QStringLiteral("RULE.bas"), ""));
    QByteArray text;
    for (int i = 0; i < 20; ++i)
        text += "A\r\n";
    form->Control()->Set_text_bytes(text);
    // The guide must be on in the editor at first; otherwise its absence from the page would prove
    // nothing.
    ASSERT_EQ(form->Control()->edgeMode(), QsciScintilla::EdgeLine);
    ASSERT_EQ(form->Control()->edgeColumn(), 80);
    for (const QPageLayout::Orientation orientation : {QPageLayout::Portrait, QPageLayout::Landscape}) {
        const QPageLayout layout(QPageSize(QPageSize::Letter), orientation, QMarginsF(1, 1, 1, 1), QPageLayout::Inch);
        form->Preview_pages().Paginate_Memo(*form->Control(), QStringLiteral("RULE.bas"), layout);
        ASSERT_EQ(form->Preview_pages().Page_Count(), 1);
        const QImage page = form->Preview_pages().Page(0);
        const int dpi = Preview_printer::Reference_dpi;
        // Letter paper is 8.5 by 11 inches; 17 * dpi / 2 gives the 8.5 inches in whole numbers.
        EXPECT_EQ(page.width(), orientation == QPageLayout::Landscape ? 11 * dpi : 17 * dpi / 2);
        // The rule under the header: the longest dark run of the top of the
        // page runs from margin to margin.
        QPair<int, int> rule{0, -1};
        int rule_row = -1;
        // The top margin is one inch, so the header and its rule are looked for in the inch below
        // it.
        for (int y = dpi; y < 2 * dpi; ++y) {
            const QPair<int, int> run = page_image::Longest_run(page, y);
            // Only a longer run replaces the stored one, so for a rule several pixels thick
            // rule_row is its uppermost longest row.
            if (run.second - run.first > rule.second - rule.first) {
                rule = run;
                rule_row = y;
            }
        }
        EXPECT_NEAR(rule.first, dpi, 2) << orientation;
        // The right margin starts at width - dpi, so the last pixel of the text width is one less.
        // Both ends may be off by two pixels for rounding.
        EXPECT_NEAR(rule.second, page.width() - dpi - 1, 2) << orientation;
        // No guide line: below the header only the short lines' text is
        // dark, nothing in a column far to the right of it.
        int guide_columns = 0;
        // The text is a single letter at the left margin, so from three inches on the columns up
        // to the right margin should be empty.
        for (int x = 3 * dpi; x < page.width() - dpi; ++x) {
            int dark = 0;
            // Starts a quarter inch below the rule so that the rule itself is not counted, and
            // covers the next 2.75 inches.
            for (int y = rule_row + dpi / 4; y < rule_row + 3 * dpi; ++y)
                dark += page_image::Dark(page, x, y);
            // A column counts as a guide only with more than an inch of dark pixels in that strip;
            // a few stray ones do not matter.
            guide_columns += dark > dpi;
        }
        EXPECT_EQ(guide_columns, 0) << orientation;
    }
    // The guide line stays on the screen.
    EXPECT_EQ(form->Control()->edgeMode(), QsciScintilla::EdgeLine);
}

TEST_F(Printing, ThePreviewOpensMaximised) {
    auto form = Start(Work_file(QStringLiteral("ONE.bas"), "END\r\n"));
    // Stays false if the preview never reaches the handler, so a preview that does not open fails
    // the test as well.
    bool maximised = false;
    dialogs.modal_handler = [&](QDialog& dialog) {
        if (auto* preview = qobject_cast<TPreviewForm*>(&dialog)) {
            preview->show();
            // The window state is settled by events after show(), so they must run before it is
            // read.
            QCoreApplication::processEvents();
            maximised = preview->isMaximized();
            preview->hide();
        }
        // The handler's result stands for how the dialog was closed; false means it was not
        // accepted.
        return false;
    };
    form->Action(Command::PreviewButton)->trigger();
    EXPECT_TRUE(maximised);
}

TEST_F(Printing, ThePreviewShowsThePagesAndPrintsARangeOnceForEachCopy) {
    QString pdf;
    auto form = Three_page_document(pdf);
    QStringList statuses;
    QObject::connect(&form->Preview_pages(), &Preview_printer::Status,
                     [&](const QString& message, int, int) { statuses << message; });
    QStringList seen;
    // One handler serves three dialogs and is entered again while it is still running: clicking
    // PageNumSpeed opens the page number dialog and PrintBut the print dialog, both from inside
    // the preview's branch. True accepts a dialog with the values just set.
    dialogs.modal_handler = [&](QDialog& dialog) {
        if (auto* go_to = qobject_cast<TGoPageForm*>(&dialog)) {
            EXPECT_EQ(go_to->windowTitle(), QStringLiteral("Go to Page Number"));
            EXPECT_EQ(go_to->PageNum->maximum(), 3);
            // The dialog starts at the page being shown, which is still the first one.
            EXPECT_EQ(go_to->PageNum->value(), 1);
            go_to->PageNum->setValue(3);
            return true;
        }
        if (auto* print = qobject_cast<QPrintDialog*>(&dialog)) {
            // The user picks pages 2 to 3 and two copies.
            print->printer()->setPrintRange(QPrinter::PageRange);
            print->printer()->setFromTo(2, 3);
            print->printer()->setCopyCount(2);
            return true;
        }
        auto* preview = qobject_cast<TPreviewForm*>(&dialog);
        if (preview == nullptr)
            return false;
        seen << preview->CurPageLabel->text();
        // On the first page there is nothing to go back to, so the previous-page button and speed
        // button are both off.
        EXPECT_FALSE(preview->PrevPageBut->isEnabled());
        EXPECT_FALSE(preview->PrevPageSpeed->isEnabled());
        EXPECT_TRUE(preview->NextPageBut->isEnabled());
        EXPECT_TRUE(preview->PageNumSpeed->isEnabled());
        preview->PageNumSpeed->click();
        seen << preview->CurPageLabel->text();
        // Goes back to page 1 without noting the label, so that the later step to the last page is
        // a real move and not a repeat of page 3.
        preview->FirstPageSpeedClick();
        EXPECT_EQ(preview->ZoomBox->count(), 12);
        EXPECT_EQ(preview->ZoomBox->itemText(0), QStringLiteral("Fit To Page"));
        EXPECT_EQ(preview->ZoomBox->itemText(11), QStringLiteral("400%"));
        preview->LastPageSpeedClick();
        seen << preview->CurPageLabel->text();
        EXPECT_FALSE(preview->NextPageBut->isEnabled());
        preview->PrevPageButClick();
        seen << preview->CurPageLabel->text();
        // 100%, then a left click zooms to 150% ("Custom"), a right click back.
        preview->ZoomBox->setCurrentIndex(6);
        // Lays the pages out at once, so that Zoom() is read for the newly chosen entry.
        preview->Layout_pages();
        EXPECT_DOUBLE_EQ(preview->Zoom(), 1.0);
        preview->Zoom_click(true);
        EXPECT_DOUBLE_EQ(preview->Zoom(), 1.5);
        EXPECT_EQ(preview->ZoomBox->currentText(), QStringLiteral("Custom"));
        EXPECT_EQ(preview->ZoomLabel->text(), QStringLiteral("150%"));
        preview->Zoom_click(false);
        EXPECT_DOUBLE_EQ(preview->Zoom(), 1.0);
        // At 400% the hand tool moves the page under the mouse.
        preview->resize(600, 500);
        preview->show();
        QCoreApplication::processEvents();
        preview->ZoomBox->setCurrentIndex(11);
        preview->Layout_pages();
        QCoreApplication::processEvents();
        preview->HandCursorBut->click();
        EXPECT_TRUE(preview->Hand_tool());
        auto* area = preview->findChild<QScrollArea*>(QStringLiteral("ScrollBox1"));
        // Taken after the zoom and its events are done, so that the difference below comes from
        // Pan_by alone. The bars must move by exactly the given 40 and 70.
        const QPoint before(area->horizontalScrollBar()->value(), area->verticalScrollBar()->value());
        preview->Pan_by(40, 70);
        EXPECT_EQ(QPoint(area->horizontalScrollBar()->value(), area->verticalScrollBar()->value()),
                  before + QPoint(40, 70));
        preview->hide();
        // Drops the pagination messages, so that what follows in the list comes from the print
        // job.
        statuses.clear();
        preview->PrintBut->click();
        return false;
    };
    form->Action(Command::PreviewButton)->trigger();
    EXPECT_EQ(form->Preview_pages().Page_Count(), 3);
    // In order: at opening, after going to page 3, after Last, and after one step back.
    EXPECT_EQ(seen, (QStringList{"Page 1 of 3", "Page 3 of 3", "Page 3 of 3", "Page 2 of 3"}));
    // Two copies are two complete jobs, each with pages 2 and 3 and its own closing message, not
    // one job with every page doubled.
    EXPECT_EQ(statuses, (QStringList{"Printing page 2", "Printing page 3", "Print Job Complete", "Printing page 2",
                                     "Printing page 3", "Print Job Complete"}));
    EXPECT_EQ(form->Panel_text(5), QStringLiteral("  Printed to ") + pdf);
    if (Have_poppler()) {
        EXPECT_EQ(Pdf_pages(pdf), 2);  // the last job's file
        // The first page of the PDF is page 2 of the document, and its header keeps the document's
        // number.
        EXPECT_TRUE(Pdf_page_text(pdf, 1).contains(QStringLiteral("Page 2")));
    }
}

TEST_F(Printing, TwoPagesSideBySideArePairedAsThePrintedPages) {
    auto form = Start(Work_file(QStringLiteral("FOUR.bas"), ""));
    Print_to(*form, work + QStringLiteral("/out.pdf"));
    Fill_pages(*form, QStringLiteral("FOUR.bas"), 4);
    // Whether a page view shows a page: anything but the blank window colour.
    const auto painted = [](QWidget* view) {
        // Looks at every second pixel in both directions, which is enough to find a page and saves
        // time. grab() draws the view into an image, so nothing has to be read from the screen.
        const QImage image = view->grab().toImage();
        const QRgb blank = view->palette().window().color().rgb();
        for (int y = 0; y < image.height(); y += 2)
            for (int x = 0; x < image.width(); x += 2)
                if (image.pixel(x, y) != blank)
                    return true;
        return false;
    };
    // Whether a view is framed as the current page: its edge in the
    // highlight colour.
    const auto framed = [](QWidget* view) {
        const QImage image = view->grab().toImage();
        const QRgb highlight = view->palette().highlight().color().rgb();
        // Tests one pixel inside the view, at the middle of the left edge and of the top edge.
        // Both must have the highlight colour, so a lone coloured spot is not taken for a frame.
        return image.pixel(1, image.height() / 2) == highlight && image.pixel(image.width() / 2, 1) == highlight;
    };
    // Each look: the page label, the pages of the two views (from 0),
    // whether the right one shows a page, which view is framed, and whether
    // the views changed since the last look.
    QStringList seen;
    dialogs.modal_handler = [&](QDialog& dialog) {
        auto* preview = qobject_cast<TPreviewForm*>(&dialog);
        if (preview == nullptr)
            return false;
        preview->resize(900, 600);
        preview->show();
        QCoreApplication::processEvents();
        preview->TwoPageBut->click();
        QCoreApplication::processEvents();
        auto* left = preview->findChild<QWidget*>(QStringLiteral("PB1"));
        auto* right = preview->findChild<QWidget*>(QStringLiteral("PB2"));
        EXPECT_TRUE(left != nullptr && right != nullptr && right->isVisible());
        // The ASSERT macros return nothing and cannot be used in a lambda that returns bool, so
        // the failure is noted above and the handler leaves before it uses a null view.
        if (left == nullptr || right == nullptr)
            return false;
        // The starting pictures, so that the first look already has something to be compared with.
        QImage last_left = left->grab().toImage();
        QImage last_right = right->grab().toImage();
        const auto look = [&] {
            const QImage now_left = left->grab().toImage();
            const QImage now_right = right->grab().toImage();
            const QString framing = framed(left) ? (framed(right) ? "both framed" : "left framed")
                                                 : (framed(right) ? "right framed" : "none framed");
            // Page numbers of the views count from 0 and the label from 1: at "Page 4 of 4" the
            // views hold 2 and 3.
            seen << QStringLiteral("%1: %2 %3 %4, %5, %6")
                        .arg(preview->CurPageLabel->text())
                        .arg(preview->Left_page())
                        .arg(preview->Right_page())
                        .arg(painted(right) ? QStringLiteral("painted") : QStringLiteral("blank"), framing,
                             now_left != last_left || now_right != last_right ? QStringLiteral("changed")
                                                                               : QStringLiteral("unchanged"));
            // Moves the comparison on, so "changed" means since the previous look and not since
            // the preview opened.
            last_left = now_left;
            last_right = now_right;
        };
        // The walk covers both kinds of move. From page 4 to 3, and from 2 to 1, the same pair
        // stays and only the frame moves; from 3 to 2 the pair itself changes from 2 3 to 0 1.
        preview->LastPageSpeedClick();
        look();
        preview->PrevPageButClick();
        look();
        preview->PrevPageButClick();
        look();
        preview->FirstPageSpeedClick();
        look();
        preview->hide();
        return false;
    };
    form->Action(Command::PreviewButton)->trigger();
    ASSERT_EQ(form->Preview_pages().Page_Count(), 4);
    // Every move changes what the user sees, a move inside a pair too.
    EXPECT_EQ(seen, (QStringList{"Page 4 of 4: 2 3 painted, right framed, changed",
                                 "Page 3 of 4: 2 3 painted, left framed, changed",
                                 "Page 2 of 4: 0 1 painted, right framed, changed",
                                 "Page 1 of 4: 0 1 painted, left framed, changed"}));
}

TEST_F(Printing, PrintingFromThePreviewPrintsThePreviewsPagesAndAsksForThePdfOnce) {
    if (!Have_poppler())
        GTEST_SKIP() << "pdfinfo and pdftotext (poppler-utils) are not installed";
    const struct {
        const char* name;
        QPageLayout::Orientation orientation;
        QMarginsF margins;  // millimetres
        int first;          // the pages chosen in the print dialog (from 1; 0 all)
        int last;
    } cases[] = {
        {"portrait, no margins", QPageLayout::Portrait, {0, 0, 0, 0}, 0, 0},
        {"landscape, 25 mm top margin", QPageLayout::Landscape, {10, 25, 10, 10}, 0, 0},
        {"landscape, pages 2 to 3", QPageLayout::Landscape, {10, 25, 10, 10}, 2, 3},
    };
    for (const auto& c : cases) {
        const QString pdf = work + QStringLiteral("/printed.pdf");
        // Removed before each case, so that the PDF of an earlier case cannot be taken for this
        // one's output.
        QFile::remove(pdf);
        auto form = Start(Work_file(QStringLiteral("LINES.bas"), Numbered_lines(130)));
        Editor_printer& printer = form->Current_printer();
        printer.setOutputFormat(QPrinter::PdfFormat);
        // With no name set on the printer, the one the print dialog offers below must come from
        // the document.
        printer.setOutputFileName(QString());
        printer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), c.orientation, c.margins, QPageLayout::Millimeter));
        // The fixture's dialog records last for the whole test, so they are emptied for the counts
        // of each case.
        dialogs.modal_shown.clear();
        dialogs.save_requests.clear();
        dialogs.modal_handler = [&](QDialog& dialog) {
            if (auto* print = qobject_cast<QPrintDialog*>(&dialog)) {
                // The one dialog offers the document's PDF name; the user
                // keeps the folder and names the file.
                EXPECT_EQ(print->printer()->outputFileName(), work + QStringLiteral("/LINES.pdf")) << c.name;
                // Set on the dialog's printer, so no separate save request is needed; the empty
                // save_requests below confirms that none was made.
                print->printer()->setOutputFileName(pdf);
                if (c.first > 0) {
                    print->printer()->setPrintRange(QPrinter::PageRange);
                    print->printer()->setFromTo(c.first, c.last);
                }
                return true;
            }
            if (auto* preview = qobject_cast<TPreviewForm*>(&dialog))
                preview->PrintBut->click();
            return false;
        };
        form->Action(Command::PreviewButton)->trigger();
        EXPECT_TRUE(dialogs.save_requests.isEmpty()) << c.name;
        EXPECT_EQ(dialogs.modal_shown.size(), 2) << c.name;  // the preview and the print dialog
        const Preview_printer& pages = form->Preview_pages();
        // The last case prints pages 2 to 3, so the document must have at least three.
        ASSERT_GE(pages.Page_Count(), 3) << c.name;
        // The dialog counts pages from 1 and the preview from 0. Pages 2 to 3 become 1 and 2,
        // which makes 2 - 1 + 1 = 2 pages in the PDF; a first page of 0 means the whole document.
        const int first = c.first > 0 ? c.first - 1 : 0;
        const int last = c.first > 0 ? c.last - 1 : pages.Page_Count() - 1;
        ASSERT_EQ(Pdf_pages(pdf), last - first + 1) << c.name;
        for (int page = first; page <= last; ++page) {
            // The numbers of the lines printed on the PDF page.
            QList<int> printed;
            // The brackets catch the number alone, and the quotes around the text make sure that
            // the whole number is read.
            const QRegularExpression numbered(QStringLiteral("PRINT \"line ([0-9]+)\""));
            for (auto match = numbered.globalMatch(Pdf_page_text(pdf, page - first + 1)); match.hasNext();)
                printed << match.next().captured(1).toInt();
            ASSERT_FALSE(printed.isEmpty()) << c.name << ", page " << page + 1;
            Syntax_memo& control = *form->Control();
            // The preview counts lines from 0 and the printed text from 1. The PDF page is found
            // relative to the first one printed: with pages 2 to 3 chosen, preview page 1 is PDF
            // page 1.
            EXPECT_EQ(printed.first(), pages.Page_first_line(control, page) + 1) << c.name << ", page " << page + 1;
            EXPECT_EQ(printed.last(), pages.Page_last_line(control, page) + 1) << c.name << ", page " << page + 1;
            // The number of lines found must fit the span from first to last, so a line lost in
            // the middle of a page shows here: 40 to 89 needs 50 lines.
            EXPECT_EQ(printed.size(), printed.last() - printed.first() + 1) << c.name << ", page " << page + 1;
        }
        form->close();
    }
}

TEST_F(Printing, PrintAndThePreviewBreakTheTextAtTheSameLines) {
    if (!Have_poppler())
        GTEST_SKIP() << "pdfinfo and pdftotext (poppler-utils) are not installed";
    const struct {
        const char* name;
        QPageLayout layout;
    } cases[] = {
        {"Letter, half-inch margins",
         QPageLayout(QPageSize(QPageSize::Letter), QPageLayout::Portrait, QMarginsF(0.5, 0.5, 0.5, 0.5), QPageLayout::Inch)},
        {"A4 landscape, 25 mm top margin",
         QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Landscape, QMarginsF(10, 25, 10, 10), QPageLayout::Millimeter)},
        {"A4, no margins", QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(), QPageLayout::Millimeter)},
    };
    for (const auto& c : cases) {
        const QString pdf = work + QStringLiteral("/printed.pdf");
        QFile::remove(pdf);
        auto form = Start(Work_file(QStringLiteral("LINES.bas"), Numbered_lines(164)));
        Print_to(*form, pdf);
        // Replaces the Letter layout that Print_to has just set, so this must come after it.
        form->Current_printer().setPageLayout(c.layout);
        dialogs.answers = {Message_answer::Yes};  // an earlier PDF of the name is replaced
        form->Action(Command::PrintButton)->trigger();
        // The preview of the same text on the same page set-up.
        Preview_printer& pages = form->Preview_pages();
        // Uses the layout of the printer that has just printed, so any difference in the breaks
        // comes from the pagination and not from the page set-up.
        pages.Paginate_Memo(*form->Control(), QStringLiteral("LINES.bas"), form->Current_printer().pageLayout());
        // One page would have no break to compare.
        ASSERT_GE(pages.Page_Count(), 2) << c.name;
        ASSERT_EQ(Pdf_pages(pdf), pages.Page_Count()) << c.name;
        const QRegularExpression numbered(QStringLiteral("PRINT \"line ([0-9]+)\""));
        for (int page = 0; page < pages.Page_Count(); ++page) {
            // The first numbered line of each page is enough: with equal page counts, equal first
            // lines mean that every break falls at the same place.
            const auto match = numbered.match(Pdf_page_text(pdf, page + 1));
            ASSERT_TRUE(match.hasMatch()) << c.name << ", page " << page + 1;
            EXPECT_EQ(match.captured(1).toInt(), pages.Page_first_line(*form->Control(), page) + 1)
                << c.name << ", page " << page + 1;
        }
        form->close();
    }
}

TEST_F(Printing, PaginationReportsEachPageAndAnEmptyTextIsOnePage) {
    auto form = Start(Work_file(QStringLiteral("EMPTY.bas"), ""));
    QStringList statuses;
    // Connected before the pagination starts, because the messages are sent while it runs.
    QObject::connect(&form->Preview_pages(), &Preview_printer::Status,
                     [&](const QString& message, int, int) { statuses << message; });
    form->Preview_pages().Paginate_Memo(*form->Control(), QStringLiteral("EMPTY.bas"),
                                        form->Current_printer().pageLayout());
    EXPECT_EQ(form->Preview_pages().Page_Count(), 1);
    // An empty text still gives one page and its progress message, followed by the closing one.
    EXPECT_EQ(statuses, (QStringList{"Paginating page 1", "Pagination Complete"}));
    // Without a printer the paper is 8.5 by 11 inches.
    if (QPrinterInfo::availablePrinters().isEmpty()) {
        // At 96 dots an inch: 8.5 * 96 = 816 and 11 * 96 = 1056.
        EXPECT_EQ(form->Preview_pages().Paper_size(), QSize(816, 1056));
    }
    EXPECT_EQ(form->Panel_text(5), QStringLiteral("  Pagination Complete"));
}

// A PDF file that does not fit on the disk: "Problem Printing" with the file
// and the reason, never "Printed to"; an older PDF of that name keeps its
// bytes and no part of the new one stays. Printed with the Print button and
// from the preview.
TEST_F(Printing, APdfWithoutRoomOnTheDiskIsAProblemAndTheOlderFileStays) {
    const struct {
        const char* name;
        bool from_preview;
    } cases[] = {
        {"the Print button", false},
        {"printing from the preview", true},
    };
    int n = 0;
    for (const auto& c : cases) {
        // Each case gets its own directory. The disk is declared before the form, so it is
        // destroyed after the form in each round.
        test::Small_disk disk((work + QStringLiteral("/disk%1").arg(n++)).toStdString());
        const QString pdf = QString::fromStdString(disk.File("LINES.pdf"));
        // Short enough to fit, and unlike anything the editor prints, so a comparison tells at
        // once whether the old file was touched.
        const QByteArray older = "%PDF-1.4 an older print\n";
        test::Write_bytes(pdf, older);
        auto form = Start(Work_file(QStringLiteral("LINES.bas"), Numbered_lines(60)));
        Print_to(*form, pdf);
        dialogs.answers = {Message_answer::Yes};  // replace the older PDF
        // Clicking PrintBut in the preview opens the print dialog, for which the same handler runs
        // again and returns true to accept it. The preview itself gets false.
        dialogs.modal_handler = [&](QDialog& dialog) {
            if (auto* preview = qobject_cast<TPreviewForm*>(&dialog))
                preview->PrintBut->click();
            return qobject_cast<QPrintDialog*>(&dialog) != nullptr;
        };
        // Room for a page of the disk: less than the PDF takes.
        disk.While_room_for(test::Small_disk::Page, [&] {
            form->Action(c.from_preview ? Command::PreviewButton : Command::PrintButton)->trigger();
        });
        // The reason is the system's own error text. A mounted small disk runs full, while without
        // one the write is stopped by a limit on the file size, which the system words
        // differently. The message names the document first and then the PDF.
        const QString problem = QStringLiteral("Problem Printing %1\r\nCannot write file \"%2\"\r%3")
                                    .arg(work + QStringLiteral("/LINES.bas"), pdf,
                                         disk.Mounted() ? "No space left on device" : "File too large");
        // last() must not be called on an empty list, so a missing message is compared as an empty
        // string and fails with a readable difference.
        EXPECT_EQ(dialogs.shown.isEmpty() ? QString() : dialogs.shown.last().text, problem) << c.name;
        EXPECT_FALSE(form->Panel_text(5).contains(QStringLiteral("Printed to"))) << c.name;
        EXPECT_EQ(test::Read_bytes(pdf), older) << c.name;
        // The older PDF must be the only entry: a temporary or half-written file left beside it
        // would appear here.
        EXPECT_EQ(disk.Entries(), std::vector<std::string>{"LINES.pdf"}) << c.name;
        // With room again the PDF is printed.
        disk.Free_room();
        // The problem message from the first attempt is dropped, so the next check sees only the
        // messages of the second.
        dialogs.shown.clear();
        dialogs.answers = {Message_answer::Yes};
        dialogs.save_answers = {pdf};
        form->Action(c.from_preview ? Command::PreviewButton : Command::PrintButton)->trigger();
        // The Print button asks before it replaces the older file. Printing from the preview
        // brings no such message of the editor, as the file is settled in the print dialog.
        EXPECT_EQ(Message_texts(), c.from_preview ? QStringList{}
                                                  : QStringList{QStringLiteral("File \"%1\" already exists\r\n"
                                                                               "Do you wish to replace it?").arg(pdf)})
            << c.name;
        EXPECT_TRUE(test::Read_bytes(pdf).startsWith("%PDF-")) << c.name;
        // Shows that the first attempt really lacked room: a PDF of one page of the disk or less
        // would have fitted.
        EXPECT_GT(test::Read_bytes(pdf).size(), test::Small_disk::Page) << c.name << ": larger than the room it had";
        EXPECT_EQ(form->Panel_text(5), QStringLiteral("  Printed to ") + pdf) << c.name;
        form->close();
        // The handler captures by reference, so it is taken away before this round's variables go
        // out of scope.
        dialogs.modal_handler = nullptr;
    }
}

}  // namespace
