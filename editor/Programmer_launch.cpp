// The programmer and bootloader launch of the main window: Program and
// Download with the HEX file of the current document (asked about when it
// may not be this program's) and the device it was built for (a program
// that must be told the device is not started when that is not known), the
// choice of programmer and bootloader, their path dialogs, and starting a
// program with the "Problem Running" message.
#include "TEditorMainForm.h"

#include "Command_builder.h"
#include "Dialog_service.h"
#include "Editor_settings.h"
#include "Process_launcher.h"
#include "Result_file.h"
#include "TBootloader_Parameters.h"
#include "TEPICPath.h"
#include "TFind_MELOADER.h"
#include "TProgPath.h"
#include "source/File_paths.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>

#include <optional>
#include <string_view>

namespace quarlo {

// Starts the program without waiting for it. The result tells whether it started, not how it
// ended; on failure `chosen_by` is added as a second line, so the user learns where the path was
// set.
bool TEditorMainForm::ExecuteFile(const QString& program, const QStringList& arguments, const QString& chosen_by,
                                  const QString& working_folder) {
    if (Process_launcher::Execute_file(program, arguments, working_folder))
        return true;
    Show_error(QStringLiteral("Problem Running ") + program + (chosen_by.isEmpty() ? QString() : QStringLiteral("\r\n") + chosen_by));
    return false;
}

// Makes the sentence that ExecuteFile adds to its error. A null `dialog` leaves out the menu path
// and names the settings key alone. The texts go to arg() in one call, so a percent sign in the
// settings path is not taken for a placeholder.
QString Where_program_is_set(const char* section, const char* key, const char* dialog) {
    const QString in_file = QStringLiteral("the key %1 in section [%2] of \"%3\"")
                                .arg(QString::fromLatin1(key), QString::fromLatin1(section), Settings_file_path());
    if (dialog == nullptr)
        return QStringLiteral("The program is set by %1.").arg(in_file);
    return QStringLiteral("The program is set in Options > %1 (%2).").arg(QString::fromLatin1(dialog), in_file);
}

// A menu takes a single ampersand as the mark of a shortcut letter, so the user's name has it
// doubled: "R&D" becomes "R&&D" and is shown as "R&D".
QString Menu_caption(const QString& name) {
    QString caption = name;
    caption.replace('&', QStringLiteral("&&"));
    return caption;
}

// The reverse of Menu_caption, for quoting a menu item in a message. An ampersand is skipped and
// the character after it is copied unseen, so "&Own R&&D" gives "Own R&D". A lone ampersand at the
// end stops the loop before it reads past the text.
QString Shown_caption(const QString& caption) {
    QString shown;
    for (qsizetype i = 0; i < caption.size(); ++i) {
        if (caption[i] == '&' && ++i == caption.size())
            break;
        shown += caption[i];
    }
    return shown;
}

// Needs Current_Document and Hex_File_Name, which both button handlers set up first. When there is
// no HEX file, the message depends on the result file: without one the program counts as never
// compiled, and with one Last_Result_Summary picks the advice.
bool TEditorMainForm::Hex_file_ready() {
    if (QFileInfo(Hex_File_Name).isFile())
        return true;
    // Nothing to hand on; a failed compile deletes the HEX file it would
    // have replaced.
    const QString result_file = From_std(Change_extension(To_std(Current_Document->File_Name), ".TNE"));
    const QString text =
        !QFileInfo(result_file).isFile()
            ? QStringLiteral("The program \"%1\" has not been compiled\r\nCompile it (F9) first.")
                  .arg(QFileInfo(Current_Document->File_Name).fileName())
            : QStringLiteral("The HEX file does not exist\r\n\"%1\"\r\n%2")
                  .arg(Hex_File_Name, Last_Result_Summary
                                          ? QStringLiteral("Compile the program (F9) again.")
                                          : QStringLiteral("The last compile of this program did not succeed: "
                                                           "correct it and compile it (F9) again."));
    Dialogs().message(this, Message_kind::Information, QStringLiteral("Information"), text, Message_buttons::Ok);
    return false;
}

// Gives the first reason that applies, from a stopped compile through a failed one to an outdated
// HEX file, and asks once. With no reason it returns true without a question.
bool TEditorMainForm::Confirm_hex_is_current(const QString& verb) {
    QString reason;
    const QString result_file = From_std(Change_extension(To_std(Current_Document->File_Name), ".TNE"));
    if (Was_stopped_over(result_file))
        reason = QStringLiteral("The last compile of this program was stopped: the HEX file is the one an earlier "
                                "compile made.");
    else if (!Last_Result_Summary)
        reason = QStringLiteral("The last compile of this program did not succeed.");
    else if (QFileInfo(Hex_File_Name).lastModified() < QFileInfo(Current_Document->File_Name).lastModified() ||
             Current_Document->Is_Modified(SyntaxMemo1))  // the text shown is newer than any compile of it
        reason = QStringLiteral("The HEX file is older than the program.");
    if (reason.isEmpty())
        return true;
    const Message_answer answer = Dialogs().message(
        this, Message_kind::Warning, QStringLiteral("Warning"),
        QStringLiteral("%1\r\n%2 \"%3\" all the same?").arg(reason, verb, Hex_File_Name), Message_buttons::Yes_no);
    return answer != Message_answer::No;
}

// An empty result stands for every way of not knowing the device: no result file, one that cannot
// be read, one that is not a summary, or a name that fails the plain-name test. Callers test for
// empty and do not learn which it was.
QString TEditorMainForm::Hex_device() const {
    // A compile that writes a HEX file records its device in the result
    // file beside it; one that fails deletes the HEX file.
    const QString result_file = Output_file(QStringLiteral(".TNE"));
    QStringList lines;
    if (result_file.isEmpty() || !QFileInfo(result_file).isFile() || !Read_text_lines(result_file, lines))
        return {};
    const Result_file_contents result = Parse_result_file(lines);
    return result.kind == Result_kind::Summary && Is_plain_device_name(result.device) ? result.device : QString();
}

void TEditorMainForm::Say_device_unknown() {
    Dialogs().message(this, Message_kind::Information, QStringLiteral("Information"),
                      QStringLiteral("The device the HEX file was built for is not known\r\n\"%1\"\r\n"
                                     "The result file beside it names none: compile the program (F9) again.")
                          .arg(Hex_File_Name),
                      Message_buttons::Ok);
}

// A dialog that does not exist counts as cancelled, so callers need no test of their own.
bool TEditorMainForm::Run_dialog(QDialog* dialog) {
    if (dialog == nullptr)
        return false;
    // Path_dialog leaves itself disabled when built, so it has to be enabled for the run; it is
    // disabled again afterwards to restore that state.
    dialog->setEnabled(true);
    const bool ok = Dialogs().run_modal(*dialog);
    dialog->setEnabled(false);
    return ok;
}

// Settles three things in order before anything starts: the path, the arguments, and the user's
// consent to an outdated HEX file. Giving up at any of them ends the launch. The order also means
// no question about the HEX file is put when the arguments cannot be made.
void TEditorMainForm::Start_chosen_program(const char* section, const char* key, void (TEditorMainForm::*ask)(),
                                           const char* dialog, const QString& verb,
                                           const std::function<std::optional<QStringList>()>& arguments) {
    const auto path_set = [&] { return Read_setting(QString::fromLatin1(section), QString::fromLatin1(key), QString()); };
    QString path = path_set();
    if (path.isEmpty()) {
        (this->*ask)();
        // `ask` returns nothing, so the setting is read again to learn whether the dialog stored a
        // path.
        path = path_set();
        if (path.isEmpty())
            return;  // the path dialog was cancelled
    }
    // No value means the launch must stop, and the lambdas passed here have already told the user
    // why. An empty list is different: it is a valid command line, and the program starts without
    // arguments.
    const std::optional<QStringList> made = arguments();
    if (!made || !Confirm_hex_is_current(verb))
        return;
    // Programmers and bootloaders run in the HEX file's folder, where
    // %FILENAME names it.
    ExecuteFile(path, *made, Where_program_is_set(section, key, dialog), QFileInfo(Hex_File_Name).absolutePath());
}

// Shared by the user's own programmer and bootloader, which differ in the settings section. The
// device may be empty when passed on; a missing result is reported as an unknown device, so the
// caller can stop without a further message.
std::optional<QStringList> TEditorMainForm::User_command(const char* section) {
    const QString parameters = Read_setting(QString::fromLatin1(section), QStringLiteral("CMD_LINE"), QString());
    std::optional<QStringList> arguments = User_program_arguments(parameters, Hex_File_Name, Hex_device());
    if (!arguments)
        Say_device_unknown();
    return arguments;
}

void TEditorMainForm::ProgramButtonClick() {
    // The window still answers while a child is waited for, so the click can arrive then and is
    // ignored.
    if (Current_Document == nullptr || Process_launcher::Instance().Running())
        return;
    // Worked out anew on each click, and before the helpers run, since they read this member and
    // would otherwise use the previous document's HEX file.
    Hex_File_Name = From_std(Change_extension(To_std(Current_Document->File_Name), ".HEX"));
    if (!Hex_file_ready())
        return;
    const QString verb = QStringLiteral("Program");
    if (Action(Command::EpicProg)->isChecked()) {
        Start_chosen_program("EPIC", "PATHNAME", &TEditorMainForm::EPIC_DirectoryClick, "EPIC Path...", verb,
                             [this]() -> std::optional<QStringList> {
                                 // Runs after the path is settled, so a user who cancels the path
                                 // dialog is not also told about the device. EPIC needs the
                                 // device, and an empty one stops the launch here.
                                 const QString device = Hex_device();
                                 if (device.isEmpty()) {
                                     Say_device_unknown();
                                     return std::nullopt;
                                 }
                                 return Epic_arguments(Hex_File_Name, device);
                             });
    } else if (Action(Command::ExtProg)->isChecked()) {
        Start_chosen_program("EXT_PROG", "EXT_PATH", &TEditorMainForm::ProgrammerPathClick, "Programmer Path...", verb,
                             [this] { return User_command("EXT_PROG"); });
    } else {
        Say_unknown_type("PROGRAMMER", "programmer", "neither EPIC nor OTHER", "Choose Programmer...");
    }
}

// Reads TYPE again to show the user the very text that was not recognised, with the settings file
// and the menu where it can be put right.
void TEditorMainForm::Say_unknown_type(const char* section, const char* what, const char* known, const char* menu) {
    Dialogs().message(
        this, Message_kind::Information, QStringLiteral("Information"),
        QStringLiteral("No %1 is chosen: the key TYPE in section [%2] of \"%3\" holds \"%4\", which is %5.\r\n"
                       "Choose one in Options > %6")
            .arg(QString::fromLatin1(what), QString::fromLatin1(section), Settings_file_path(),
                 Read_setting(QString::fromLatin1(section), QStringLiteral("TYPE"), QString()),
                 QString::fromLatin1(known), QString::fromLatin1(menu)),
        Message_buttons::Ok);
}

void TEditorMainForm::DownloadButtonClick() {
    if (Current_Document == nullptr || Process_launcher::Instance().Running())
        return;
    Hex_File_Name = From_std(Change_extension(To_std(Current_Document->File_Name), ".HEX"));
    const std::string inc = To_std(Inc_folder);
    // Gives the path found in the folder, or the folder joined with the plain name when there is
    // none, so there is still a full path to try and to name in an error.
    auto inc_program = [&](const char* name) {
        const std::string found = Find_file_in_folder(inc, name);
        return From_std(found.empty() ? Join_path(inc, name) : found);
    };
    QAction* ir = Action(Command::QUARLO_IR_Bootloader_Option);
    // When the infrared program is missing, its menu item is withdrawn and the standard one is
    // checked. The click ends there without downloading; the next click uses the new choice.
    if (ir->isChecked() && Find_file_in_folder(inc, "QUARIR_BOOT.EXE").empty()) {
        ir->setChecked(false);
        ir->setEnabled(false);
        ir->setVisible(false);
        Action(Command::Standard_Bootloader_Option)->setChecked(true);
        Dialogs().message(this, Message_kind::Information, QStringLiteral("Information"),
                          QStringLiteral("Cannot Find QUARLO IR bootloader\r\nDefaulting to standard bootloader."),
                          Message_buttons::Ok);
        return;
    }
    const bool any = Action(Command::Standard_Bootloader_Option)->isChecked() || ir->isChecked() ||
                     Action(Command::MELoader_Option)->isChecked() || Action(Command::External_Bootloader_Option)->isChecked();
    if (!any) {
        // The settings name a bootloader the editor does not know (an
        // infrared bootloader that is not installed starts nothing, unsaid).
        const QString type = Read_setting(QStringLiteral("BOOTLOADER"), QStringLiteral("TYPE"), QString());
        // The comparison is exact, including case: "standard" would be reported as unknown.
        if (!QStringList{"STANDARD", "MELOADER", "QUARLO_IR", "OTHER"}.contains(type))
            Say_unknown_type("BOOTLOADER", "bootloader", "none of STANDARD, MELOADER, QUARLO_IR and OTHER",
                             "Choose Bootloader");
        return;
    }
    // Comes after the choice of bootloader is settled, so a missing choice is reported before a
    // missing HEX file.
    if (!Hex_file_ready())
        return;
    const QString verb = QStringLiteral("Download");
    if (Action(Command::Standard_Bootloader_Option)->isChecked() || ir->isChecked()) {
        // The infrared program is not looked for again, because the earlier test has already
        // returned when it was absent.
        if (!ir->isChecked() && Find_file_in_folder(inc, "BOOTLOAD.EXE").empty()) {
            // The standard serial bootloader is a Windows program that no
            // Linux system has: say how to choose one that exists.
            Dialogs().message(
                this, Message_kind::Information, QStringLiteral("Information"),
                QStringLiteral("No standard bootloader is installed (BOOTLOAD.EXE in \"%1\").\r\n"
                               "Choose Options > Choose Bootloader > \"%2\" (the item for a bootloader of your own) "
                               "and set its program in Options > Bootloader Path... (the key EXT_PATH in section "
                               "[EXT_BOOTLOADER] of \"%3\").")
                    .arg(QDir::cleanPath(Inc_folder), Shown_caption(Action(Command::External_Bootloader_Option)->text()),
                         Settings_file_path()),
                Message_buttons::Ok);
            return;
        }
        if (!Confirm_hex_is_current(verb))
            return;
        const QString program = inc_program(ir->isChecked() ? "QUARIR_BOOT.EXE" : "BOOTLOAD.EXE");
        // This branch goes through ExecuteAndWait and not Start_chosen_program, so it has to ask
        // about the HEX file and report a failed start itself.
        if (!ExecuteAndWait(program, {Hex_File_Name}))
            Show_error(QStringLiteral("Problem Running ") + program);
    } else if (Action(Command::MELoader_Option)->isChecked()) {
        // The HEX file is the single argument. No device is looked up, so an unknown one does not
        // stop this bootloader.
        Start_chosen_program("MELOADER", "PATHNAME", &TEditorMainForm::MELoaderPathClick, "MELOADER Path...", verb,
                             [this] { return std::optional<QStringList>{QStringList{Hex_File_Name}}; });
    } else if (Action(Command::External_Bootloader_Option)->isChecked()) {
        Start_chosen_program("EXT_BOOTLOADER", "EXT_PATH", &TEditorMainForm::BootloaderPathClick, "Bootloader Path...",
                             verb, [this] { return User_command("EXT_BOOTLOADER"); });
    }
}

// The string_view makes the comparison one of text; comparing the pointers would compare
// addresses. Any type other than "EPIC" checks the external programmer's item, while the setting
// receives the type exactly as given.
void TEditorMainForm::Choose_programmer(const char* type) {
    Action(std::string_view(type) == "EPIC" ? Command::EpicProg : Command::ExtProg)->setChecked(true);
    Store_settings(this, {{QStringLiteral("PROGRAMMER"), QStringLiteral("TYPE"), QString::fromLatin1(type)}});
}

// The last branch takes whatever the three named types do not match, which is how "OTHER" reaches
// the external bootloader. The words passed by the click handlers are the same four that
// DownloadButtonClick accepts as known types.
void TEditorMainForm::Choose_bootloader(const char* type) {
    const std::string_view chosen(type);
    const Command item = chosen == "STANDARD"    ? Command::Standard_Bootloader_Option
                         : chosen == "MELOADER"  ? Command::MELoader_Option
                         : chosen == "QUARLO_IR" ? Command::QUARLO_IR_Bootloader_Option
                                                 : Command::External_Bootloader_Option;
    Action(item)->setChecked(true);
    Store_settings(this, {{QStringLiteral("BOOTLOADER"), QStringLiteral("TYPE"), QString::fromLatin1(type)}});
}

void TEditorMainForm::EpicProgClick() { Choose_programmer("EPIC"); }
void TEditorMainForm::ExtProgClick() { Choose_programmer("OTHER"); }
void TEditorMainForm::Standard_Bootloader_OptionClick() { Choose_bootloader("STANDARD"); }
void TEditorMainForm::MELoader_OptionClick() { Choose_bootloader("MELOADER"); }
void TEditorMainForm::QUARLO_IR_Bootloader_OptionClick() { Choose_bootloader("QUARLO_IR"); }
void TEditorMainForm::External_Bootloader_OptionClick() { Choose_bootloader("OTHER"); }

// The result is dropped here: Start_chosen_program, which also calls these two, finds out from the
// settings whether a path was stored.
void TEditorMainForm::EPIC_DirectoryClick() { Run_dialog(Windows.epic_path); }
void TEditorMainForm::MELoaderPathClick() { Run_dialog(Windows.meloader_path); }

// The name is copied only after OK, when OKButtonClick has already put it in Name_field; a
// cancelled dialog leaves the old one. The caption is set in either case, with "Undefined" for an
// empty name and ampersands doubled by Menu_caption.
void TEditorMainForm::ProgrammerPathClick() {
    if (Run_dialog(Windows.programmer_path))
        External_Programmer_Name = Windows.programmer_path->Name_field;
    Action(Command::ExtProg)
        ->setText(Menu_caption(External_Programmer_Name.isEmpty() ? QStringLiteral("Undefined") : External_Programmer_Name));
}

// Follows the same steps as ProgrammerPathClick for the bootloader's item. DownloadButtonClick
// reads this caption back through Shown_caption, so the message names the item as the menu shows
// it.
void TEditorMainForm::BootloaderPathClick() {
    if (Run_dialog(Windows.bootloader_path))
        External_Bootloader_Name = Windows.bootloader_path->Name_field;
    Action(Command::External_Bootloader_Option)
        ->setText(Menu_caption(External_Bootloader_Name.isEmpty() ? QStringLiteral("Undefined") : External_Bootloader_Name));
}

}  // namespace quarlo
