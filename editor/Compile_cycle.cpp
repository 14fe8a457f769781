// The compile cycle of the main window: saving and compiling the current
// document with the "Please Wait" window shown, reading the result file into
// the status panels and the report, refreshing the result windows, and the
// commands that are disabled while a program the editor started runs.
#include "TEditorMainForm.h"

#include "Command_builder.h"
#include "Dialog_service.h"
#include "Editor_settings.h"
#include "Main_commands.h"
#include "Process_launcher.h"
#include "Result_file.h"
#include "Syntax_memo.h"
#include "TASMList.h"
#include "TDATAList.h"
#include "TDummy_Virtual_Form.h"
#include "THEXList.h"
#include "TReport.h"
#include "source/File_paths.h"

#include <QAction>
#include <QCoreApplication>
#include <QFileInfo>
#include <QLabel>

#include <memory>
#include <optional>
#include <vector>

namespace quarlo {

QString TEditorMainForm::Output_file(const QString& extension) const {
    if (Current_Document == nullptr || Current_Document->File_Name == No_name ||
        !QFileInfo(Current_Document->File_Name).isFile())
        return {};
    return From_std(Change_extension(To_std(Current_Document->File_Name), To_std(extension)));
}


void TEditorMainForm::Update_busy_commands(bool running) {
    for (const Main_command& command : Main_command_table())
        if ((command.flags & Starts_program) != 0)
            Action(command.id)->setEnabled(!running);
    for (const Command id : {Command::Run_Program_Option, Command::PopUp_Menu_RUNLIST}) {
        QAction* menu = Action(id);
        if (running) {
            Run_menus_enabled[id] = menu->isEnabled();
            menu->setEnabled(false);
        } else if (const auto saved = Run_menus_enabled.find(id); saved != Run_menus_enabled.end()) {
            menu->setEnabled(saved->second);
            Run_menus_enabled.erase(saved);
        }
    }
}

bool TEditorMainForm::ExecuteAndWait(const QString& program, const QStringList& arguments) {
    return Process_launcher::Instance().Execute_and_wait(program, arguments) != Wait_outcome::Failed_to_start;
}

bool TEditorMainForm::Is_stale_result(const QString& file_name) const {
    const auto found = Kept_results.find(file_name);
    return found != Kept_results.end() && !found->second.stopped && Disk_version_of(file_name) == found->second.version;
}

bool TEditorMainForm::Was_stopped_over(const QString& file_name) const {
    const auto found = Kept_results.find(file_name);
    return found != Kept_results.end() && found->second.stopped && Disk_version_of(file_name) == found->second.version;
}

namespace {

// The most of the compiler's standard error a message shows: its last lines.
constexpr qsizetype Reason_lines_shown = 10;

// The last line of a text that holds more than blanks, trimmed ("" for none).
QString Last_line(const QString& text) {
    const QStringList lines = text.split(QLatin1Char('\n'));
    for (auto line = lines.crbegin(); line != lines.crend(); ++line)
        if (const QString trimmed = line->trimmed(); !trimmed.isEmpty())
            return trimmed;
    return {};
}

}  // namespace

QString TEditorMainForm::No_result_text(const QString& result_file, const QString& compiler_said) {
    QString text = QStringLiteral("The compiler wrote no result file\r\"%1\"").arg(result_file);
    QStringList reason = compiler_said.split('\n', Qt::SkipEmptyParts);
    for (QString& line : reason)
        line = line.trimmed();
    reason.removeAll(QString());
    if (reason.size() > Reason_lines_shown)
        reason = reason.mid(reason.size() - Reason_lines_shown);
    if (!reason.isEmpty())
        text += QStringLiteral("\r") + reason.join(QStringLiteral("\r"));
    // A folder that takes no file (read-only, or not the user's): the program
    // compiles only from another folder.
    const QString folder = QFileInfo(result_file).absolutePath();
    if (!QFileInfo(folder).isWritable())
        text += QStringLiteral("\rThe folder \"%1\" cannot be written: Save As saves the program into another "
                               "folder, where it can be compiled.")
                    .arg(folder);
    return text;
}

void TEditorMainForm::CompileButtonClick() {
    if (Current_Document == nullptr || Process_launcher::Instance().Running() || In_compile)
        return;
    // The windows stay live during the compile; a second compile asked for
    // meanwhile is refused.
    In_compile = true;
    const std::unique_ptr<bool, void (*)(bool*)> end_of_compile(&In_compile, [](bool* flag) { *flag = false; });
    const QString file_name = Current_Document->File_Name;
    if (QFileInfo(file_name).suffix().toUpper() != QStringLiteral("BAS")) {
        const Message_answer answer = Dialogs().message(
            this, Message_kind::Confirmation, QStringLiteral("Confirm"),
            QStringLiteral("File \"%1\" is not a BASIC program\r\nDo you still wish to compile the code?")
                .arg(QFileInfo(file_name).fileName()),
            Message_buttons::Yes_no);
        if (answer == Message_answer::No)
            return;
    }
    if (file_name != No_name) {
        // The compiler reads the file, so the file must hold the text shown.
        // A file someone else changed is offered for reload first; then the
        // text shown is saved when the file does not hold it, as Save saves
        // it: the other program's text is written over only on Yes to the
        // same question. An unchanged text leaves the file alone.
        Offer_reload(*Current_Document);
        const bool differs = Current_Document->Is_Modified(SyntaxMemo1) || !QFileInfo(file_name).isFile();
        bool overwrite_declined = false;
        if (differs && !Save_document(&overwrite_declined)) {
            // The compiler would read another text than the one shown.
            if (overwrite_declined)
                Dialogs().message(
                    this, Message_kind::Information, QStringLiteral("Information"),
                    QStringLiteral("\"%1\" has not been compiled: the compiler reads the file, which was changed "
                                   "outside the editor and does not hold the text shown\r\n"
                                   "Reload the file, or save the text over it, to compile.")
                        .arg(file_name),
                    Message_buttons::Ok);
            return;
        }
    } else {
        const Message_answer answer = Dialogs().message(
            this, Message_kind::Confirmation, QStringLiteral("Confirm"),
            QStringLiteral("BASIC Program must be given a name other than NO_NAME.BAS\r\nBefore compilation may commence."),
            Message_buttons::Ok_cancel);
        if (answer == Message_answer::Cancel)
            return;
        SaveAs1Click();
    }
    if (Current_Document == nullptr || Current_Document->File_Name == No_name)
        return;

    const QString source = Current_Document->File_Name;
    const QString result_file = From_std(Change_extension(To_std(source), ".TNE"));
    const std::optional<Disk_version> result_before = Disk_version_of(result_file);
    Process_launcher& launcher = Process_launcher::Instance();
    TDummy_Virtual_Form* wait_window = Windows.wait;
    std::vector<QMetaObject::Connection> while_waiting;
    if (wait_window != nullptr) {
        wait_window->Start_waiting();
        // What the compiler says as it runs (that it waits for another
        // compile of the folder) is shown at once; Cancel or Escape in the
        // wait window stops it.
        while_waiting.push_back(connect(&launcher, &Process_launcher::Standard_error_changed, wait_window,
                                        [wait_window](const QString& text) { wait_window->Show_note(Last_line(text)); }));
        while_waiting.push_back(
            connect(wait_window, &TDummy_Virtual_Form::Cancel_requested, &launcher, &Process_launcher::Stop_child));
    }
    QCoreApplication::processEvents();
    const QString compiler = From_std(Join_path(To_std(Editor_folder), "quarlo_cc"));
    QString compiler_said;  // its standard error: why it wrote no result, if it did not
    const Wait_outcome outcome = launcher.Execute_and_wait(compiler, Compiler_arguments(source), &compiler_said);
    for (const QMetaObject::Connection& connection : while_waiting)
        disconnect(connection);
    if (wait_window != nullptr)
        wait_window->Stop_waiting();
    QCoreApplication::processEvents();

    // Without a new result file the old one must not stand for this
    // compile. A compile the user stopped before it wrote anything leaves
    // the outputs beside the program as they were: their result file still
    // stands for them (its device is the one the HEX file was built for).
    const std::optional<Disk_version> result_after = Disk_version_of(result_file);
    const bool no_result = outcome == Wait_outcome::Failed_to_start || !result_after || result_after == result_before;
    if (no_result && result_after)
        Kept_results[result_file] = {*result_after, outcome == Wait_outcome::Stopped};
    else
        Kept_results.erase(result_file);
    if (outcome == Wait_outcome::Failed_to_start)
        Show_error(QStringLiteral("Problem Running ") + compiler);
    else if (outcome == Wait_outcome::Stopped)
        Dialogs().message(this, Message_kind::Information, QStringLiteral("Information"),
                          QStringLiteral("The compile of \"%1\" was stopped.").arg(source), Message_buttons::Ok);
    else if (no_result && outcome != Wait_outcome::Killed)  // stopped by closing the editor
        Show_error(No_result_text(result_file, compiler_said));
    // The compile's listing replaces an edit of the old one kept before: the
    // question about it comes again.
    if (TASMList* listing = Asm_window())
        listing->Edit_kept = false;
    Refresh_Listings();
}

void TEditorMainForm::Refresh_Listings() {
    if (Current_Document == nullptr)
        return;
    Asm_File_Name = Output_file(QStringLiteral(".ASM"));
    if (TASMList* listing = Asm_window()) {
        if (listing->isVisible())
            Refresh_asm_window();
        else if (!listing->Text_modified())
            Tie_listing_to_document(*listing);  // a hidden edit is asked about when the window shows
    }
    Refresh_result_views();
}

void TEditorMainForm::Refresh_result_views(bool may_open_report) {
    if (Current_Document == nullptr)
        return;
    Read_Result_File(may_open_report);
    Hex_File_Name = Output_file(QStringLiteral(".HEX"));
    if (THEXList* hex = Hex_window(); hex != nullptr && hex->isVisible())
        Show_hex_in_grid(&TEditorMainForm::Fill_Program_Grid, &TEditorMainForm::Clear_Program_Grid);
    if (TDATAList* data = Data_window(); data != nullptr && data->isVisible())
        Show_hex_in_grid(&TEditorMainForm::Fill_EEPROM_Grid, &TEditorMainForm::Clear_EEPROM_Grid);
}

void TEditorMainForm::Read_Result_File(bool may_open_report) {
    const QString file_name = Output_file(QStringLiteral(".TNE"));
    Result_Device.clear();
    Last_Result_Summary = false;
    for (int panel = 2; panel <= 4; ++panel)
        StatusBar1[std::size_t(panel)]->clear();
    TReport* report = Report_window();
    QStringList lines;
    const bool exists = !file_name.isEmpty() && QFileInfo(file_name).isFile() && !Is_stale_result(file_name) &&
                        Read_text_lines(file_name, lines);
    const Result_file_contents result = Parse_result_file(lines, exists);
    if (result.kind == Result_kind::Missing) {
        if (report != nullptr && report->isVisible())
            report->Set_lines({});
        return;
    }
    if (result.kind == Result_kind::Error || result.kind == Result_kind::Assembler_errors) {
        if (report != nullptr && may_open_report) {
            report->setEnabled(true);
            Show_report_beside_status_bar();
        }
    } else if (result.kind == Result_kind::Summary) {
        // The device travels to programmers: only a plain device name counts.
        Result_Device = Is_plain_device_name(result.device) ? result.device : QString();
        Last_Result_Summary = true;
        Set_panel_text(2, QStringLiteral("DEVICE ") + result.device);
        Set_panel_text(3, QStringLiteral("CODE ") + result.code);
        Set_panel_text(4, QStringLiteral("RAM ") + result.ram);
        if (report != nullptr) {
            // After a success the report shows when the user asked for it.
            report->setEnabled(Report_Wanted);
            if (Report_Wanted)
                Show_report_beside_status_bar();
            else
                report->hide();
        }
    }
    if (report != nullptr && report->isVisible())
        report->Set_lines(result.report);
    if (TASMList* listing = Asm_window())
        listing->Core = Device_core();
    activateWindow();
}

}  // namespace quarlo
