// The user tools menu: every executable file in the user's tools folder
// ("EXTERNAL PROGRAMS" in the editor's per-user folder, beside TNC.INI)
// becomes an item of the two "Run" submenus. Choosing one runs it without
// arguments and waits for it; when it ran, the text it left in
// RES_FILE.TXT of that folder goes into the current document at the caret
// (in place of the selection), and the file is emptied.
//
// The folder is the user's own: programs that run under the user's account
// are never taken from the shared INC folder.
#include "TEditorMainForm.h"

#include "Editor_settings.h"
#include "Process_launcher.h"
#include "Syntax_memo.h"
#include "TFileObject.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMenu>

namespace quarlo {

QString User_tools_folder() {
    return QFileInfo(Settings_file_path()).absolutePath() + QStringLiteral("/EXTERNAL PROGRAMS");
}

QStringList User_tool_programs(const QString& folder) {
    // Regular, executable, visible files of the folder itself, by name.
    QStringList programs;
    const QFileInfoList entries =
        QDir(folder).entryInfoList(QDir::Files | QDir::Executable, QDir::Name | QDir::IgnoreCase);
    for (const QFileInfo& entry : entries)
        if (entry.isFile() && entry.isExecutable() && !entry.isHidden())
            programs << entry.absoluteFilePath();
    return programs;
}

void TEditorMainForm::Set_up_user_tools() {
    const QStringList programs = User_tool_programs(User_tools_folder());
    if (programs.isEmpty())
        return;  // the "Run" submenus stay hidden
    for (const char* name : {"Option_Line13", "Run_Program_Option", "PoPup_Menu_Divider", "PopUp_Menu_RUNLIST"}) {
        Action(QString::fromLatin1(name))->setEnabled(!Process_launcher::Instance().Running());
        Action(QString::fromLatin1(name))->setVisible(true);
    }
    Update_RUNList(programs);
    Update_POPUP_RUNList(programs);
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
    Fill_run_menu(Action("Run_Program_Option")->menu(), programs);
}

void TEditorMainForm::Update_POPUP_RUNList(const QStringList& programs) {
    Fill_run_menu(Action("PopUp_Menu_RUNLIST")->menu(), programs);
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
    if (Current_Document == nullptr || !QFileInfo(result_file).isFile())
        return;
    QFile file(result_file);
    if (!file.open(QIODevice::ReadOnly)) {
        Show_error(QStringLiteral("Cannot Find or Open File\r\"%1\"").arg(result_file));
        return;
    }
    // The lines as they are (bytes), each ended as the document ends its lines.
    QByteArray text = With_line_ends(file.readAll(), Current_Document->Line_End);
    file.close();
    if (!text.isEmpty() && !text.endsWith(Current_Document->Line_End))
        text += Current_Document->Line_End;
    SyntaxMemo1->Replace_selection(QString::fromLatin1(text));
    const QString error = Write_file_atomically(result_file, QByteArray());
    if (!error.isEmpty())
        Show_error(QStringLiteral("Cannot write file \"%1\"\r%2").arg(result_file, error));
    SyntaxMemo1Change();
}

}  // namespace quarlo
