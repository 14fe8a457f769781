// Print Preview and printing to a PDF file over a long text, as the editor
// runs them on its control (offscreen): prints the wall seconds and the
// process's peak resident memory.
//
//   print_bench preview|pdf [lines] [pdf file]     (default 20000 lines)
//
// "preview" measures the first page and draws it, as the preview window
// shows it at once (the time to the first page), then measures the other
// pages in steps, as the open preview does; "pdf" prints every page to the PDF file (default
// /tmp/print_bench.pdf). Run each measure in a process of its own: the
// peak is the whole process's.
#include "Editor_printer.h"
#include "Syntax_memo.h"
#include "Tarnic_highlighter.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QImage>

#include <sys/resource.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

double Peak_megabytes() {
    rusage usage{};
    ::getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_maxrss) / 1024.0;  // kilobytes on Linux
}

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    const bool preview = argc < 2 || std::strcmp(argv[1], "pdf") != 0;
    const int lines = argc > 2 ? std::atoi(argv[2]) : 20000;
    const QString pdf = argc > 3 ? QString::fromLocal8Bit(argv[3]) : QStringLiteral("/tmp/print_bench.pdf");

    QByteArray text;
    for (int i = 0; i < lines; ++i)
        text += "    Count = Count + " + QByteArray::number(i % 97) + "   ' line " + QByteArray::number(i + 1) + "\r\n";
    quarlo::Syntax_memo control;
    control.setLexer(new quarlo::Tarnic_lexer(&control));
    control.resize(1000, 700);
    control.show();
    control.Set_text_bytes(text);
    QApplication::processEvents();
    const double before = Peak_megabytes();

    QElapsedTimer timer;
    timer.start();
    int pages = 0;
    double first_page_seconds = 0;
    if (preview) {
        quarlo::Preview_printer printer;
        printer.Start_pagination(control, QStringLiteral("BENCH.bas"), quarlo::Editor_printer().pageLayout());
        const QImage first = printer.Page(0);
        if (first.isNull())
            return 1;
        first_page_seconds = double(timer.nsecsElapsed()) / 1e9;
        while (!printer.Paginate_step()) {
        }
        pages = printer.Page_Count();
    } else {
        quarlo::Editor_printer printer;
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        printer.Title = QStringLiteral("BENCH.bas");
        QString problem;
        if (!quarlo::Print_document(control, printer, &problem)) {
            std::printf("not printed: %s\n", qPrintable(problem));
            return 1;
        }
        pages = printer.Drawn_pages;
    }
    const double seconds = double(timer.nsecsElapsed()) / 1e9;
    std::printf("%s lines %d pages %d: %.2f s%s, peak %.0f MB (%.0f MB with the text loaded)%s\n",
                preview ? "preview" : "pdf", lines, pages, seconds,
                preview ? qPrintable(QStringLiteral(", first page shown after %1 s").arg(first_page_seconds, 0, 'f', 3)) : "",
                Peak_megabytes(), before,
                preview ? "" : qPrintable(QStringLiteral(", file %1 MB").arg(QFileInfo(pdf).size() / 1048576.0, 0, 'f', 1)));
    return 0;
}
