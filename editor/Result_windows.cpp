// The result windows of the main window (the report, the assembler listing,
// the program and EEPROM data) and their View toggles: each window is tied
// to its View item, which carries its check mark, and shows the current
// document's result files.
#include "TEditorMainForm.h"

#include "Dialog_service.h"
#include "Editor_settings.h"
#include "LoadHexFile.h"
#include "Result_file.h"
#include "TASMList.h"
#include "TDATAList.h"
#include "THEXList.h"
#include "TReport.h"
#include "source/File_paths.h"
#include "symbols/Device_file.h"

#include <QAction>
#include <QFileInfo>
#include <QLayout>
#include <QStatusBar>
#include <QTimer>

#include <functional>

namespace quarlo {

std::vector<TEditorMainForm::Result_window_item> TEditorMainForm::Result_windows() const {
    return {{Windows.asm_list, Command::ShowAsm}, {Windows.hex, Command::ShowHEX}, {Windows.data, Command::ShowData},
            {Windows.report, Command::ShowReport}};
}

void TEditorMainForm::Connect_result_windows() {
    for (const Result_window_item& result : Result_windows()) {
        QAction* item = Action(result.item);
        Result_window* window = result.window;
        connect(window, &Result_window::Closed, item, [item] { item->setChecked(false); });
        // The check mark tells whether the window is visible, whoever
        // showed or hid it.
        connect(window, &Result_window::Shown_changed, item, [item](bool shown) { item->setChecked(shown); });
        // The menu keys (F1 to F11 and the others) reach the main window's
        // commands while this window is the active one.
        for (QAction* action : Actions)
            if (action != nullptr && !action->shortcuts().isEmpty() && action->shortcutContext() == Qt::WindowShortcut)
                window->addAction(action);
    }
    connect(Windows.report, &Result_window::Closed, this, [this] { Report_Wanted = false; });
    // Re-Assemble as asks before it writes another open program's outputs:
    // every program but the one whose assembler text the window holds
    // (which need not be the one shown, when the window kept an edit).
    Windows.asm_list->Open_programs = [this] {
        QStringList programs;
        const std::string own = To_std(Windows.asm_list->Asm_File_Name);
        for (const std::unique_ptr<TFileObject>& document : Tab_documents)
            if (document->File_Name != No_name && Change_extension(To_std(document->File_Name), ".ASM") != own)
                programs << document->File_Name;
        return programs;
    };
    // A Re-Assemble that failed shows the assembler's errors at once.
    connect(Windows.asm_list, &TASMList::Assembly_failed, this, [this](const QStringList& lines) {
        if (TReport* report = Report_window()) {
            report->setEnabled(true);
            Show_report_beside_status_bar();
            report->Set_lines(lines);
            // In front of the listing window the command was given in.
            report->raise();
        }
    });
    // One that succeeded says so in place of what the report showed (the
    // errors of an earlier run); it opens no report of its own.
    connect(Windows.asm_list, &TASMList::Assembly_succeeded, this, [this](const QStringList& lines) {
        if (TReport* report = Report_window())
            report->Set_lines(lines);
    });
}

void TEditorMainForm::Tie_listing_to_document(TASMList& listing) const {
    listing.Asm_File_Name = Asm_File_Name;
    listing.Document_has_file = !Asm_File_Name.isEmpty();
    listing.Update_commands();
}

void TEditorMainForm::Refresh_asm_window() {
    TASMList* listing = Asm_window();
    if (listing == nullptr)
        return;
    if (listing->Text_modified()) {
        // One question for an edit: after No the edit stays through the
        // refreshes of tab changes and opened files (a compile asks again),
        // and a refresh while the question is up (a file a later start
        // hands over) leaves the edit to its answer.
        if (listing->Edit_kept || Asking_about_listing)
            return;
        Asking_about_listing = true;
        const Message_answer answer = Dialogs().unasked_question(
            this, QStringLiteral("Confirm"), QStringLiteral("The assembler text has been changed\r\nDiscard the changes?"));
        Asking_about_listing = false;
        if (answer != Message_answer::Yes) {
            listing->Edit_kept = true;
            return;
        }
        if (Current_Document == nullptr)
            return;  // the last tab closed meanwhile: nothing to show
    }
    Tie_listing_to_document(*listing);
    listing->Load(Asm_File_Name);
}

void TEditorMainForm::Show_report_beside_status_bar() {
    TReport* report = Report_window();
    if (report == nullptr)
        return;
    auto place = [this, report] {
        const QStatusBar* bar = findChild<QStatusBar*>(QStringLiteral("StatusBar1"));
        if (bar == nullptr || !bar->isVisible() || !isVisible() || isMinimized())
            return;
        // The edit area may just have been shown again: its layout first.
        if (layout() != nullptr)
            layout()->activate();
        EditAreaPanel->layout()->activate();
        report->Keep_clear_of(QRect(bar->mapToGlobal(QPoint(0, 0)), bar->size()));
    };
    place();
    report->show();
    // Shown, the window has its frame, which may reach over the status bar
    // again; a window manager frames it a little later still.
    place();
    QTimer::singleShot(150, report, place);
}

void TEditorMainForm::ASMButtonClick() {
    Asm_File_Name = Output_file(QStringLiteral(".ASM"));
    if (TASMList* listing = Asm_window())
        Toggle_result_window(*Action(Command::ShowAsm), *listing, [this] { Refresh_asm_window(); });
}

void TEditorMainForm::showReportClick() {
    TReport* report = Report_window();
    if (report == nullptr)
        return;
    // The toggle goes by what the user sees: a visible report is hidden
    // (and stays hidden for this read of the result file), a hidden one shown.
    const bool hide = report->isVisible();
    Report_Wanted = !hide;
    report->setEnabled(!hide);
    if (hide)
        report->hide();
    else
        Show_report_beside_status_bar();
    Read_Result_File(!hide);
    activateWindow();
}

bool TEditorMainForm::Load_hex_file(const QString& file_name) {
    QStringList lines;
    if (!Read_text_lines(file_name, lines)) {
        Show_error(QStringLiteral("Cannot Find or Open File\r\"%1\"").arg(file_name));
        return false;
    }
    const Hex_read_result result = Load_Hex_Strings(lines, Device_core(), Device_program_bytes());
    if (!result.ok) {
        Show_error(QStringLiteral("Bad record in line %1 of \"%2\"\r%3").arg(result.error_line).arg(file_name, result.error));
        return false;
    }
    return true;
}

void TEditorMainForm::Show_hex_in_grid(Grid_step fill, Grid_step clear) {
    if (QFileInfo(Hex_File_Name).isFile()) {
        if (Load_hex_file(Hex_File_Name))
            (this->*fill)();
    } else {
        (this->*clear)();
    }
}

void TEditorMainForm::Toggle_grid_window(Command item, QWidget* window, Grid_step fill, Grid_step clear) {
    Hex_File_Name = Output_file(QStringLiteral(".HEX"));
    if (window != nullptr)
        Toggle_result_window(*Action(item), *window, [this, fill, clear] { Show_hex_in_grid(fill, clear); });
}

void TEditorMainForm::Toggle_result_window(QAction& item, QWidget& window, const std::function<void()>& fill) {
    if (item.isChecked()) {
        item.setChecked(false);
        window.setEnabled(false);
        window.hide();
        return;
    }
    item.setChecked(true);
    fill();
    window.setEnabled(true);
    window.show();
}

void TEditorMainForm::showHEXClick() {
    Toggle_grid_window(Command::ShowHEX, Hex_window(), &TEditorMainForm::Fill_Program_Grid,
                       &TEditorMainForm::Clear_Program_Grid);
}

void TEditorMainForm::showDATAClick() {
    Toggle_grid_window(Command::ShowData, Data_window(), &TEditorMainForm::Fill_EEPROM_Grid,
                       &TEditorMainForm::Clear_EEPROM_Grid);
}

void TEditorMainForm::Fill_Program_Grid() {
    if (THEXList* window = Hex_window())
        window->Fill(Memory_Image());
}

int TEditorMainForm::Device_core() const { return Result_Device.startsWith(QStringLiteral("18")) ? 18 : 14; }

int TEditorMainForm::Device_program_bytes() const {
    if (Device_core() != 18)
        return 0;
    Device_info device;
    if (!Read_device_file(Device_file_path(To_std(Result_Device.toUpper())), device) || device.Device_core != 18)
        return 0;
    return device.AVAILABLE_RAM;
}

void TEditorMainForm::Clear_Program_Grid() {
    Memory_image blank;
    Clear_Hex_Image(blank, Device_core(), Device_program_bytes());
    if (THEXList* window = Hex_window())
        window->Fill(blank);
}

void TEditorMainForm::Fill_EEPROM_Grid() {
    if (TDATAList* window = Data_window())
        window->Fill(Memory_Image());
}

void TEditorMainForm::Clear_EEPROM_Grid() {
    Memory_image blank;
    Clear_Hex_Image(blank, Device_core());
    if (TDATAList* window = Data_window())
        window->Fill(blank);
}

}  // namespace quarlo
