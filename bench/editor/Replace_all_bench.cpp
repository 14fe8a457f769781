// Replace All over a large text, as the replace dialog runs it on the
// editor control (offscreen, with the BASIC highlighter): prints the wall
// seconds of each run and their median.
//
//   replace_all_bench [lines] [runs]        (default 20000 lines, 3 runs)
//
// The text is `lines` lines of a BASIC program, each holding the word
// "Count" once; every run replaces it by "Total" (20,000 replacements for
// 20,000 lines), then undoes the change (one step) for the next run.
#include "Dialog_service.h"
#include "Syntax_memo.h"
#include "TEdReplDlg.h"
#include "Tarnic_highlighter.h"

#include <QApplication>
#include <QComboBox>
#include <QCheckBox>
#include <QElapsedTimer>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    const int lines = argc > 1 ? std::atoi(argv[1]) : 20000;
    const int runs = argc > 2 ? std::atoi(argv[2]) : 3;
    quarlo::Scripted_dialogs dialogs;  // the count message is answered at once
    quarlo::Install_dialog_service(&dialogs);

    QByteArray text;
    for (int i = 0; i < lines; ++i)
        text += "    Count = Count + " + QByteArray::number(i % 97) + "   ' line " + QByteArray::number(i + 1) + "\r\n";
    // The same word twice on a line would count twice: keep one a line.
    text.replace("Count + ", "Step + ");

    quarlo::Syntax_memo control;
    control.setLexer(new quarlo::Tarnic_lexer(&control));
    control.resize(1000, 700);
    control.show();
    control.Set_text_bytes(text);
    QApplication::processEvents();

    quarlo::TEdReplDlg dialog;
    dialog.Show_Replace(QStringLiteral("Count"), 0, nullptr, &control);
    QApplication::processEvents();
    dialog.FindHistoryBox->setEditText(QStringLiteral("Count"));
    dialog.ReplHistoryBox->setEditText(QStringLiteral("Total"));
    dialog.PromptOnReplBox->setChecked(false);

    std::vector<double> seconds;
    for (int run = 0; run < runs; ++run) {
        QElapsedTimer timer;
        timer.start();
        const int replaced = dialog.ReplaceAllButtonClick();
        QApplication::processEvents();  // the repaint after the change
        seconds.push_back(double(timer.nsecsElapsed()) / 1e9);
        std::printf("run %d: %d replaced in %.3f s\n", run + 1, replaced, seconds.back());
        control.undo();
        if (control.Text_bytes() != text) {
            std::printf("undo did not restore the text\n");
            return 1;
        }
    }
    std::sort(seconds.begin(), seconds.end());
    std::printf("lines %d, median %.3f s\n", lines, seconds[seconds.size() / 2]);
    return 0;
}
