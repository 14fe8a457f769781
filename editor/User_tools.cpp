// The user tools menu: every executable file in the user's tools folder
// ("EXTERNAL PROGRAMS" in the editor's per-user folder, beside TNC.INI),
// as the window's file scanner "FileScan" lists it once at the first
// activation, becomes an item of the two "Run" submenus. Choosing one runs it without
// arguments and waits for it; when it ran, the text it left in
// RES_FILE.TXT of that folder goes into the current document at the caret
// (in place of the selection), and the file is emptied. Only a plain file of
// that name is taken: a link there is neither read nor written through. A
// file above the largest the editor opens is not read: the user is asked
// whether to empty it.
//
// The folder is the user's own: programs that run under the user's account
// are never taken from the shared INC folder.
#include "User_tools.h"

#include "TEditorMainForm.h"

#include "Dialog_service.h"
#include "Editor_settings.h"
#include "Process_launcher.h"
#include "Syntax_memo.h"
#include "TFileObject.h"
#include "TFileScan.h"

#include <QAction>
#include <QFile>
#include <QFileInfo>
#include <QMenu>

namespace quarlo {

QString User_tools_folder() {
    return QFileInfo(Settings_file_path()).absolutePath() + QStringLiteral("/EXTERNAL PROGRAMS");
}

namespace {

// The settings of the tools folder's scan: a program here is a file the user
// may run, of any name, in the folder itself, hidden files left out.
void Set_tools_scan_settings(TFileScan& scan) {
    scan.FileSpecs = QStringLiteral("*");
    scan.FileType = ftExecutable;
    scan.IncSubDir = false;
    scan.CurrInfoLabel.clear();  // no label shows the files examined
}

}  // namespace

TFileScan& Tools_file_scan(QObject& window) {
    auto* scan = window.findChild<TFileScan*>(QStringLiteral("FileScan"), Qt::FindDirectChildrenOnly);
    if (scan == nullptr) {
        scan = new TFileScan(&window);
        scan->setObjectName(QStringLiteral("FileScan"));
        Set_tools_scan_settings(*scan);
    }
    return *scan;
}

QStringList Scan_tools_folder(TFileScan& scan, const QString& folder) {
    scan.Directory = folder + QStringLiteral("/");
    scan.Set_StartScan(true);
    const QStringList programs = scan.Found_List;
    scan.AppendItems = false;
    scan.Found_List.clear();
    scan.Set_StartScan(false);
    return programs;
}

QStringList User_tool_programs(const QString& folder) {
    TFileScan scan;
    Set_tools_scan_settings(scan);
    return Scan_tools_folder(scan, folder);
}

void TEditorMainForm::Set_up_user_tools() {
    const QStringList File_ListBox = Scan_tools_folder(Tools_file_scan(*this), User_tools_folder());
    if (File_ListBox.isEmpty())
        return;  // the "Run" submenus stay hidden
    for (const Command id : {Command::Option_Line13, Command::Run_Program_Option, Command::PoPup_Menu_Divider,
                             Command::PopUp_Menu_RUNLIST}) {
        Action(id)->setEnabled(!Process_launcher::Instance().Running());
        Action(id)->setVisible(true);
    }
    Update_RUNList(File_ListBox);
    Update_POPUP_RUNList(File_ListBox);
}

void TEditorMainForm::Fill_run_menu(QMenu* menu, const QStringList& programs) {
    menu->clear();
    for (const QString& program : programs) {
        QString caption = QFileInfo(program).fileName();
        caption.replace('&', QStringLiteral("&&"));
        QAction* item = menu->addAction(caption);
        item->setData(QFileInfo(program).fileName());
        connect(item, &QAction::triggered, this, [this, item] { Run_External_Program(item); });
    }
}

void TEditorMainForm::Update_RUNList(const QStringList& programs) {
    Fill_run_menu(Action(Command::Run_Program_Option)->menu(), programs);
}

void TEditorMainForm::Update_POPUP_RUNList(const QStringList& programs) {
    Fill_run_menu(Action(Command::PopUp_Menu_RUNLIST)->menu(), programs);
}

void TEditorMainForm::Run_External_Program(QAction* item) {
    if (item == nullptr || item->data().toString().isEmpty() || Process_launcher::Instance().Running())
        return;
    const QString folder = User_tools_folder();
    const QString program = folder + QStringLiteral("/") + item->data().toString();
    if (!QFileInfo(program).isFile()) {
        Show_error(QStringLiteral("Problem Running ") + program);
        return;
    }
    if (!ExecuteAndWait(program, {})) {
        Show_error(QStringLiteral("Problem Running ") + program);
        return;
    }
    // The tool's text goes into the document that is current now; without
    // one it stays in the file for the next run.
    const QString result_file = folder + QStringLiteral("/RES_FILE.TXT");
    const QFileInfo result(result_file);
    if (Current_Document == nullptr || (!result.exists() && !result.isSymLink()))
        return;
    // Only a file of the folder itself is taken: a link's target elsewhere is
    // neither read into the document nor emptied.
    if (result.isSymLink() || !result.isFile()) {
        Show_error(QStringLiteral("\"%1\" is not a plain file\rIts text is not inserted.").arg(result_file));
        return;
    }
    QFile file(result_file);
    if (!file.open(QIODevice::ReadOnly)) {
        Show_error(QStringLiteral("Cannot Find or Open File\r\"%1\"").arg(result_file));
        return;
    }
    // Held to the largest file the editor opens, before it is read: a
    // larger one would take the editor's memory and time. Nothing of it is
    // inserted; it is emptied only on Yes, else it waits for the next run.
    const auto empty_result_file = [&] {
        const QString error = Write_file_atomically(result_file, QByteArray(), At_link::Replace_entry);
        if (!error.isEmpty())
            Show_error(QStringLiteral("Cannot write file \"%1\"\r%2").arg(result_file, error));
    };
    QString refusal;
    const std::optional<QByteArray> read = Read_document(file, &refusal);
    file.close();
    if (!read) {
        if (Dialogs().message(this, Message_kind::Warning, QStringLiteral("Warning"),
                              refusal + QStringLiteral("\r\nIts text is not inserted. Empty the file?"),
                              Message_buttons::Yes_no) == Message_answer::Yes)
            empty_result_file();
        return;
    }
    // The lines as they are (bytes), each ended as the document ends its lines.
    QByteArray text = With_line_ends(*read, Current_Document->Line_End);
    if (!text.isEmpty() && !text.endsWith(Current_Document->Line_End))
        text += Current_Document->Line_End;
    SyntaxMemo1->Replace_selection_bytes(text);
    empty_result_file();
    SyntaxMemo1Change();
}

}  // namespace quarlo
