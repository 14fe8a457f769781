// The main window's commands on the editor control and its small tools:
// the Edit menu and the control's context menu (undo, redo, clipboard,
// delete, select all, case, indent), bookmarks, Show all, the fonts and
// properties, the status bar's hints, find, replace, search again, go to
// line, printing and the print preview, and the terminal, calculator,
// help and ASCII table.
#include "TEditorMainForm.h"

#include "Dialog_service.h"
#include "Editor_printer.h"
#include "Editor_settings.h"
#include "Properties_dialog.h"
#include "Search_engine.h"
#include "Syntax_memo.h"
#include "TASCII.h"
#include "TEdFindDlg.h"
#include "TEdPersistent.h"
#include "TEdReplDlg.h"
#include "TGotoLineDialog.h"
#include "TParserRepository.h"
#include "TPreviewForm.h"
#include "Tarnic_highlighter.h"

#include <Qsci/qscilexer.h>

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QFontInfo>
#include <QLabel>
#include <QMenu>
#include <QPageSetupDialog>
#include <QPlainTextEdit>
#include <QPrintDialog>
#include <QPrinterInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QStatusTipEvent>
#include <QTimer>

#include <algorithm>

namespace quarlo {

namespace {

// The first of the programs found on PATH, else the first named.
QString First_on_path(const QStringList& programs) {
    for (const QString& program : programs)
        if (!QStandardPaths::findExecutable(program).isEmpty())
            return program;
    return programs.first();
}

}  // namespace

void TEditorMainForm::Connect_editing_commands() {
    Printer = std::make_unique<Editor_printer>();
    Preview = new Preview_printer(this);
    connect(Preview, &Preview_printer::Status, this, &TEditorMainForm::Preview_Progress);
    if (QMenu* edit = Action(Command::Edit1)->menu())
        connect(edit, &QMenu::aboutToShow, this, &TEditorMainForm::Edit1Click);
    connect(PopupMenu1, &QMenu::aboutToShow, this, &TEditorMainForm::PopupMenu1Popup);
    connect(SyntaxMemo1, &QsciScintilla::textChanged, this, &TEditorMainForm::SyntaxMemo1TextChange);
    FInfoTimer = new QTimer(this);
    FInfoTimer->setObjectName(QStringLiteral("FInfoTimer"));
    FInfoTimer->setSingleShot(true);
    FInfoTimer->setInterval(2000);
    connect(FInfoTimer, &QTimer::timeout, this, &TEditorMainForm::FInfoTimerTimer);
}

// --- Edit menu and the control's context menu --------------------------------

void TEditorMainForm::Edit1Click() {
    SyntaxMemo1Change();  // the buttons' states as of now
    for (auto [item, button] : {std::pair{Command::Undo1, Command::UndoButton}, std::pair{Command::Redo1, Command::RedoButton},
                                std::pair{Command::Paste1, Command::PasteButton}, std::pair{Command::Cut1, Command::CutButton},
                                std::pair{Command::Copy1, Command::CopyButton}})
        Action(item)->setEnabled(Action(button)->isEnabled());
    Action(Command::Delete1)->setEnabled(SyntaxMemo1->hasSelectedText());
}

void TEditorMainForm::PopupMenu1Popup() {
    SyntaxMemo1Change();
    for (auto [item, button] : {std::pair{Command::Paste2, Command::PasteButton}, std::pair{Command::Cut2, Command::CutButton},
                                std::pair{Command::Copy2, Command::CopyButton}})
        Action(item)->setEnabled(Action(button)->isEnabled());
    Action(Command::Delete2)->setEnabled(SyntaxMemo1->hasSelectedText());
}

void TEditorMainForm::UndoButtonClick() { SyntaxMemo1->undo(); }
void TEditorMainForm::RedoButtonClick() { SyntaxMemo1->redo(); }
void TEditorMainForm::CutButtonClick() { SyntaxMemo1->cut(); }
void TEditorMainForm::CopyButtonClick() { SyntaxMemo1->copy(); }
void TEditorMainForm::PasteButtonClick() { SyntaxMemo1->paste(); }

void TEditorMainForm::Delete1Click() {
    if (SyntaxMemo1->hasSelectedText())
        SyntaxMemo1->removeSelectedText();
}

void TEditorMainForm::SelectAll1Click() { SyntaxMemo1->selectAll(true); }

void TEditorMainForm::IndentButtonClick() { SyntaxMemo1->SendScintilla(QsciScintillaBase::SCI_TAB); }
void TEditorMainForm::UndentButtonClick() { SyntaxMemo1->SendScintilla(QsciScintillaBase::SCI_BACKTAB); }

void TEditorMainForm::Change_selection_case(QByteArray (*change)(const QByteArray&), bool needs_selection) {
    const int start = SyntaxMemo1->Selection_start();
    const int end = SyntaxMemo1->Selection_end();
    if (needs_selection && end <= start)
        return;
    // Only the bytes of A to Z and a to z change: every other byte, UTF-8
    // ones included, stays as it is.
    const QByteArray changed = change(SyntaxMemo1->Selected_bytes());
    SyntaxMemo1->Replace_selection_bytes(changed);
    // The changed text stays selected, ready for another case command.
    SyntaxMemo1->Set_selection_positions(start, start + int(changed.size()));
}

void TEditorMainForm::Upper1Click() { Change_selection_case(&Upper_ascii, false); }
void TEditorMainForm::Lower1Click() { Change_selection_case(&Lower_ascii, false); }
void TEditorMainForm::Capitalise1Click() { Change_selection_case(&Capitalise_ascii, true); }

// --- Bookmarks -------------------------------------------------------------------

namespace {

// The bookmark number of a menu item: the last character of its caption.
int Bookmark_number(const QAction* item) {
    if (item == nullptr || item->text().isEmpty())
        return -1;
    const QChar last = item->text().back();
    return last.isDigit() ? last.digitValue() : -1;
}

}  // namespace

void TEditorMainForm::Bookmark91Click(QAction* item) {
    const int number = Bookmark_number(item);
    if (number >= 0)
        SyntaxMemo1->Toggle_bookmark(number);
}

void TEditorMainForm::Bookmark92Click(QAction* item) {
    const int number = Bookmark_number(item);
    if (number >= 0)
        SyntaxMemo1->Go_to_bookmark(number);
}

// --- Show all ------------------------------------------------------------------

void TEditorMainForm::Showall1Click() {
    if (History_store == nullptr)
        return;
    if (History_store->Last_Search_Text().isEmpty()) {
        Find1Click();
        if (!History_store->Last_Search_Text().isEmpty())
            Showall1Click();
        return;
    }
    SyntaxMemo1->Mark_all(History_store->Last_Search_Text(), History_store->Last_Search_Options() | Search_flag::Silent);
    Marks_Shown = true;
}

void TEditorMainForm::Clear_Show_Marks() {
    SyntaxMemo1->Clear_marks();
    Marks_Shown = false;
}

void TEditorMainForm::SyntaxMemo1TextChange() {
    if (Marks_Shown)
        Clear_Show_Marks();
}

// --- Fonts and properties ----------------------------------------------------------

namespace {

// The font the control draws for a font it is given: the family by its name
// with the font's style hint and fixed pitch, which the system resolves
// together (Courier New with the Monospace hint, where it is not installed,
// to the system's monospaced face, not to Courier New's metric stand-in).
QFont Font_as_drawn(const QFont& font) {
    QFont by_name(font.family());
    by_name.setStyleHint(font.styleHint(), font.styleStrategy());
    by_name.setFixedPitch(font.fixedPitch());
    by_name.setPointSizeF(font.pointSizeF());
    by_name.setWeight(font.weight());
    by_name.setItalic(font.italic());
    // The face by the name the family gives it too ("Book", not "Normal"),
    // so that a font dialog selects that face and not another.
    const QFontInfo info(by_name);
    QFont drawn = font;
    drawn.setFamily(info.family());
    drawn.setStyleName(info.styleName());
    return drawn;
}

// Whether two fonts draw the text alike: same family drawn, size, weight
// and slant.
bool Draw_alike(const QFont& a, const QFont& b) {
    return Font_as_drawn(a).family() == Font_as_drawn(b).family() && a.pointSizeF() == b.pointSizeF() &&
           a.weight() == b.weight() && a.italic() == b.italic();
}

}  // namespace

void TEditorMainForm::Font1Click() {
    QsciLexer* parser = SyntaxMemo1->lexer();
    // The dialog opens on the font the plain text is drawn in, by the family
    // drawn: given a family it does not list it would open on another.
    const QFont in_use = parser != nullptr ? parser->font(int(Basic_style::Default)) : SyntaxMemo1->font();
    const QFont drawn = Font_as_drawn(in_use);
    const std::optional<QFont> chosen = Dialogs().choose_font(this, drawn);
    if (!chosen || Draw_alike(*chosen, drawn))
        return;  // OK without a change changes nothing, not even the name kept
    if (parser != nullptr) {
        // Every style takes the chosen font; the highlighter's design adds
        // each style's own weight and slant (bold keywords and labels,
        // italic comments), whatever fonts were chosen before.
        for (int style = 0; style <= QsciScintillaBase::STYLE_MAX; ++style) {
            if (parser->description(style).isEmpty())
                continue;
            const QFont design = parser->defaultFont(style);
            QFont font = *chosen;
            if (design.bold() && !font.bold()) {
                font.setStyleName(QString());  // the face is the weight and slant set here
                font.setWeight(design.weight());
            }
            if (design.italic() && !font.italic()) {
                font.setStyleName(QString());
                font.setItalic(true);
            }
            parser->setFont(font, style);
        }
        parser->setDefaultFont(parser->font(int(Basic_style::Default)));
    }
    SyntaxMemo1->setFont(*chosen);
    // Kept with the highlighter's settings, written now so that a store
    // that does not take them is said while the choice is fresh.
    if (parser != nullptr && Windows.parsers != nullptr)
        Windows.parsers->Save_Parser_Settings();
}

void TEditorMainForm::Linenumberfont1Click() {
    const std::optional<QFont> chosen = Dialogs().choose_font(this, SyntaxMemo1->Gutter_font());
    if (chosen)
        SyntaxMemo1->Set_gutter_font(*chosen);
}

void TEditorMainForm::Properties1Click() {
    Properties_dialog* dialog = Windows.properties;
    if (dialog == nullptr)
        return;
    dialog->Set_properties(SyntaxMemo1->Properties());
    if (!Dialogs().run_modal(*dialog))
        return;
    const Editor_properties chosen = dialog->Properties();
    SyntaxMemo1->Apply_properties(chosen);
    Save_editor_properties(this, chosen);
}

// --- Status bar hints ------------------------------------------------------------

void TEditorMainForm::Show_Hint(const QString& text) {
    if (FInfoTimer->isActive())
        FInfoTimer->stop();  // a hint is shown: the saved text stays
    else
        Saved_Hint_Text = StatusBar1[5]->text();
    StatusBar1[5]->setText(QStringLiteral("  ") + text);
    FInfoTimer->start();
    StatusBar1[5]->repaint();
}

void TEditorMainForm::FInfoTimerTimer() {
    StatusBar1[5]->setText(Saved_Hint_Text);
    FInfoTimer->stop();
    SyntaxMemo1Change();
}

bool TEditorMainForm::event(QEvent* event) {
    if (event->type() == QEvent::StatusTip) {
        // Application_Hint: a tool or menu item's hint; leaving it shows
        // nothing new, the timer brings the mode text back.
        const QString tip = static_cast<QStatusTipEvent*>(event)->tip();
        if (!tip.isEmpty())
            Show_Hint(tip);
        return true;
    }
    return QMainWindow::event(event);
}

// --- Find, replace, search again, go to line --------------------------------------

QString TEditorMainForm::Initial_search_text() const {
    const QString selected = SyntaxMemo1->Selected_characters();
    if (selected.isEmpty() && !History_store->Last_Search_Text().isEmpty())
        return History_store->Last_Search_Text();
    return selected;
}

void TEditorMainForm::Find1Click() {
    if (TEdFindDlg* dialog = Windows.find)
        dialog->Show_Find(Initial_search_text(), History_store->Last_Search_Options(), History_store.get(),
                          SyntaxMemo1);
}

void TEditorMainForm::Replace1Click() {
    if (TEdReplDlg* dialog = Windows.replace)
        dialog->Show_Replace(Initial_search_text(), History_store->Last_Search_Options(), History_store.get(),
                             SyntaxMemo1);
}

void TEditorMainForm::Searchagain1Click() {
    const QString text = History_store->Last_Search_Text();
    if (text.isEmpty())
        return;
    Find_and_select(this, *SyntaxMemo1, text, History_store->Last_Search_Options());
}

void TEditorMainForm::Gotolinenumber1Click() {
    TGotoLineDialog* dialog = Windows.go_to_line;
    if (dialog == nullptr || Current_Document == nullptr)
        return;
    const int lines = SyntaxMemo1->lines();
    dialog->Set_Min_Line(1);
    dialog->Set_Max_Line(lines + 1);
    dialog->Set_Line(SyntaxMemo1->Display_row_of_position(SyntaxMemo1->Caret_position()) + 1);
    if (!dialog->Run_Modal())
        return;
    // The line after the last one is the end of the text.
    const int line = dialog->Line() - 1;
    const int position = line < lines
                             ? int(SyntaxMemo1->SendScintilla(QsciScintillaBase::SCI_POSITIONFROMLINE, (unsigned long)line))
                             : int(SyntaxMemo1->SendScintilla(QsciScintillaBase::SCI_GETLENGTH));
    const int row = SyntaxMemo1->Display_row_of_position(position) + 1;  // counted from 1
    SyntaxMemo1->Set_selection_positions(position, position);
    SyntaxMemo1->SendScintilla(QsciScintillaBase::SCI_SETFIRSTVISIBLELINE,
                               (unsigned long)std::max(0, row - SyntaxMemo1->Rows_in_view() / 2));
}

// --- Printing ------------------------------------------------------------------

QString TEditorMainForm::Default_pdf_name() const {
    return QFileInfo(Current_Document->File_Name).completeBaseName() + QStringLiteral(".pdf");
}

bool TEditorMainForm::Printer_ready() {
    // An installed printer prints; without one the pages go to a PDF file
    // the user names for each print, so that an earlier PDF is never
    // overwritten without a question.
    Print_destination.clear();
    if (Printer->outputFormat() != QPrinter::PdfFormat && !QPrinterInfo::availablePrinters().isEmpty()) {
        Print_destination = Printer->printerName();
        return true;
    }
    File_dialog_request request;
    request.caption = QStringLiteral("Print to PDF file");
    request.folder = Dialog_folder();
    request.file_name = Default_pdf_name();
    request.filter = QStringLiteral("PDF files|*.pdf;");
    request.caller_confirms_overwrite = true;
    QString chosen = Dialogs().save_file(this, request);
    if (chosen.isEmpty())
        return false;
    if (QFileInfo(chosen).suffix().isEmpty())
        chosen += QStringLiteral(".pdf");
    chosen = QFileInfo(chosen).absoluteFilePath();
    if (QFileInfo::exists(chosen) && !Confirm_replacing(this, {chosen}))
        return false;
    Printer->setOutputFormat(QPrinter::PdfFormat);
    Printer->setOutputFileName(chosen);
    Print_destination = chosen;
    return true;
}

void TEditorMainForm::Show_printing_problem(const QString& problem) {
    Show_error(QStringLiteral("Problem Printing ") + Current_Document->File_Name +
               (problem.isEmpty() ? QString() : QStringLiteral("\r\n") + problem));
}

void TEditorMainForm::Show_print_destination() {
    if (!Print_destination.isEmpty())
        Show_Hint(QStringLiteral("Printed to ") + Print_destination);
}

void TEditorMainForm::PrintButtonClick() {
    if (Current_Document == nullptr || !Printer_ready())
        return;
    Printer->Title = Current_Document->File_Name;
    Printer->setDocName(QFileInfo(Current_Document->File_Name).fileName());
    Printer->setFromTo(0, 0);
    QString problem;
    bool cancelled = false;
    if (!Print_document(*SyntaxMemo1, *Printer, &problem, &cancelled)) {
        if (!cancelled)
            Show_printing_problem(problem);
        return;
    }
    Show_print_destination();
}

void TEditorMainForm::PrintSetup1Click() {
    QPageSetupDialog dialog(Printer.get(), this);
    Dialogs().run_modal(dialog);  // OK keeps the chosen paper, orientation and margins
}

void TEditorMainForm::PrintPreview1Click() {
    if (Current_Document == nullptr)
        return;
    // The first page shows at once; the preview measures the rest while open.
    Preview->Start_pagination(*SyntaxMemo1, Current_Document->File_Name, Printer->pageLayout());
    TPreviewForm form(*Preview, this);
    connect(&form, &TPreviewForm::Print_requested, this, [this, &form] { Print_from_preview(&form); });
    Dialogs().run_modal(form);
}

void TEditorMainForm::Print_from_preview(QWidget* parent) {
    // One dialog: the print dialog offers the pages 1 to the page count,
    // the copies and, without an installed printer, the PDF file (the
    // document's name in its folder at first). The chosen range is printed
    // once per copy, each copy a print job of its own, as the preview laid
    // the pages out. The pages not yet measured are measured first (with
    // the progress box; Cancel goes back to the preview).
    if (!Preview->Finish_pagination())
        return;
    if (Printer->outputFormat() == QPrinter::PdfFormat || QPrinterInfo::availablePrinters().isEmpty()) {
        Printer->setOutputFormat(QPrinter::PdfFormat);
        if (Printer->outputFileName().isEmpty())
            Printer->setOutputFileName(QDir(Dialog_folder()).filePath(Default_pdf_name()));
    }
    const int count = std::max(1, Preview->Page_Count());
    Printer->setFromTo(1, count);
    Printer->setCopyCount(1);
    QPrintDialog dialog(Printer.get(), parent);
    dialog.setMinMax(1, count);
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, true);
    dialog.setOption(QAbstractPrintDialog::PrintToFile, true);
    if (!Dialogs().run_modal(dialog))
        return;
    Print_destination = Printer->outputFormat() == QPrinter::PdfFormat ? Printer->outputFileName() : Printer->printerName();
    if (Print_destination.isEmpty())
        return;
    int first = 0;
    int last = count - 1;
    if (Printer->QPrinter::printRange() == QPrinter::PageRange && Printer->fromPage() > 0) {
        first = std::clamp(Printer->fromPage(), 1, count) - 1;
        last = std::clamp(Printer->toPage(), first + 1, count) - 1;
    }
    const int copies = std::max(1, Printer->copyCount());
    Printer->setCopyCount(1);
    Printer->Title = Current_Document->File_Name;
    for (int copy = 0; copy < copies; ++copy) {
        QString problem;
        if (!Preview->Print_Pages(*SyntaxMemo1, *Printer, first, last, &problem)) {
            if (!Preview->Was_cancelled())
                Show_printing_problem(problem);
            return;
        }
    }
    Show_print_destination();
}

void TEditorMainForm::Preview_Progress(const QString& message, int, int) { Show_Hint(message); }

// --- Terminal, calculator, help and the ASCII table -----------------------------------

QStringList TEditorMainForm::Tool_command(const char* key, const QStringList& defaults) const {
    // [TOOLS] TERMINAL, CALCULATOR and HELP hold a command line, split into
    // arguments as a shell would quote them but never given to a shell;
    // empty means the default. (By the settings file's rules a value that
    // starts and ends with a double quote loses both.)
    const QString setting = Read_setting(QStringLiteral("TOOLS"), QString::fromLatin1(key), QString()).trimmed();
    QStringList command = setting.isEmpty() ? defaults : QProcess::splitCommand(setting);
    if (command.isEmpty())
        command = defaults;
    return command;
}

void TEditorMainForm::Start_tool(const char* key, const QStringList& command) {
    ExecuteFile(command.first(), command.mid(1), Where_program_is_set("TOOLS", key, nullptr));
}

void TEditorMainForm::Terminal1Click() {
    Start_tool("TERMINAL", Tool_command("TERMINAL", {First_on_path({QStringLiteral("gtkterm"), QStringLiteral("cutecom"),
                                                        QStringLiteral("moserial")})}));
}

void TEditorMainForm::CalculatorItemClick() {
    Start_tool("CALCULATOR", Tool_command("CALCULATOR",
                            {First_on_path({QStringLiteral("gnome-calculator"), QStringLiteral("kcalc"),
                                            QStringLiteral("galculator"), QStringLiteral("qalculate-gtk"),
                                            QStringLiteral("xcalc")})}));
}

void TEditorMainForm::HelpMenuItemClick() {
    const QString help_file = QDir(Inc_folder).filePath(QStringLiteral("QUARLO_HELP.html"));
    const QStringList command = Tool_command("HELP", {QStringLiteral("xdg-open"), help_file});
    // The help file opens with the desktop's viewer for it; a missing file
    // is named rather than handed on.
    if (command.size() == 2 && command.last() == help_file && !QFileInfo(help_file).isFile()) {
        Show_error(QStringLiteral("Problem Running ") + help_file + QStringLiteral("\r\n") +
                   Where_program_is_set("TOOLS", "HELP", nullptr));
        return;
    }
    Start_tool("HELP", command);
}

void TEditorMainForm::ASCIITable1Click() {
    if (TASCII* table = Windows.ascii) {
        table->setEnabled(true);
        table->show();
        table->raise();
        // The table takes the keyboard, so that Escape closes it at once.
        table->activateWindow();
        table->ASCIIText->setFocus();
    }
}

}  // namespace quarlo
