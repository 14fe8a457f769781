#include "TASMList.h"

#include "Asm_highlighter.h"
#include "Dialog_service.h"
#include "Editor_settings.h"
#include "Process_launcher.h"
#include "Result_file.h"
#include "TFileObject.h"
#include "driver/Assembler_run.h"
#include "source/File_paths.h"

#include <Qsci/qsciscintilla.h>

#include <QAction>
#include <QFile>
#include <QFileInfo>
#include <QMenu>
#include <QVBoxLayout>

#include <algorithm>

namespace quarlo {

namespace {

// The outputs of assembling `asm_file` that exist now (gpasm writes them in
// a folder of its own run, Assembler_run.h; these are the names they are
// moved to).
QStringList Existing_outputs(const QString& asm_file) {
    QStringList found;
    for (const char* extension : {".HEX", ".LST", ".ERR", ".cod"}) {
        const QString file = From_std(Change_extension(To_std(asm_file), extension));
        if (QFileInfo::exists(file) || QFileInfo(file).isSymLink())
            found << file;
    }
    return found;
}

}  // namespace

TASMList::TASMList(QWidget* parent) : Result_window(parent) {
    setObjectName(QStringLiteral("TASMList"));
    setWindowTitle(QStringLiteral("ASSEMBLER Listing"));
    // A framed tool window of the main window: kept above it by the window
    // manager, movable and closable.
    setWindowFlags(Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    ASMText = new QsciScintilla(this);
    ASMText->setObjectName(QStringLiteral("ASMText"));
    ASMText->setLexer(new Asm_lexer(ASMText));
    ASMText->setAutoIndent(true);
    ASMText->setIndentationsUseTabs(true);
    ASMText->setTabWidth(8);
    ASMText->setMarginType(0, QsciScintilla::NumberMargin);
    ASMText->setMarginWidth(0, QStringLiteral("000000"));
    ASMText->setMarginLineNumbers(0, true);
    ASMText->setEolMode(QsciScintilla::EolWindows);
    ASMText->setContextMenuPolicy(Qt::CustomContextMenu);
    layout->addWidget(ASMText);

    ASM_POPUP = new QMenu(this);
    ASM_POPUP->setObjectName(QStringLiteral("ASM_POPUP"));
    QAction* undo = ASM_POPUP->addAction(QStringLiteral("Undo"));
    undo->setObjectName(QStringLiteral("Undo1"));
    QAction* redo = ASM_POPUP->addAction(QStringLiteral("Redo"));
    redo->setObjectName(QStringLiteral("Redo1"));
    ASM_POPUP->addSeparator();
    QAction* cut = ASM_POPUP->addAction(QStringLiteral("Cut"));
    cut->setObjectName(QStringLiteral("Cut1"));
    QAction* copy = ASM_POPUP->addAction(QStringLiteral("Copy"));
    copy->setObjectName(QStringLiteral("Copy1"));
    QAction* paste = ASM_POPUP->addAction(QStringLiteral("Paste"));
    paste->setObjectName(QStringLiteral("Paste1"));
    ASM_POPUP->addSeparator();
    Assemble1 = ASM_POPUP->addAction(QStringLiteral("Re-Assemble"));
    Assemble1->setObjectName(QStringLiteral("Assemble1"));
    Assemble_AS = ASM_POPUP->addAction(QStringLiteral("Re-Assemble as..."));
    Assemble_AS->setObjectName(QStringLiteral("Assemble_AS"));
    connect(undo, &QAction::triggered, ASMText, &QsciScintilla::undo);
    connect(redo, &QAction::triggered, ASMText, &QsciScintilla::redo);
    connect(cut, &QAction::triggered, ASMText, &QsciScintilla::cut);
    connect(copy, &QAction::triggered, ASMText, &QsciScintilla::copy);
    connect(paste, &QAction::triggered, ASMText, &QsciScintilla::paste);
    connect(Assemble1, &QAction::triggered, this, [this] { Assemble1Click(); });
    connect(Assemble_AS, &QAction::triggered, this, [this] { Assemble_ASClick(); });
    connect(ASMText, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        ASM_POPUPPopup();
        ASM_POPUP->popup(ASMText->mapToGlobal(at));
    });
    connect(&Process_launcher::Instance(), &Process_launcher::Running_changed, this, [this] { Update_commands(); });
    // A change after the edit was kept is asked about again.
    connect(ASMText, &QsciScintilla::textChanged, this, [this] { Edit_kept = false; });

    setEnabled(false);
    FormCreate();
    hide();
}

void TASMList::FormCreate() {
    Restore_window_bounds(*this, QStringLiteral("EDITOR"), QStringLiteral("ASM"), QSize(640, 480));
}

void TASMList::Store_bounds() { Store_window_bounds(*this, QStringLiteral("EDITOR"), QStringLiteral("ASM")); }

void TASMList::Load(const QString& file_name) {
    QByteArray bytes;
    QFile file(file_name);
    if (!file_name.isEmpty() && QFileInfo(file_name).isFile() && file.open(QIODevice::ReadOnly))
        bytes = file.readAll();
    ASMText->setText(QString::fromLocal8Bit(bytes));
    // The title names the file the text came from: after a kept edit the
    // window may hold another program's listing than the tab shown.
    setWindowTitle(file_name.isEmpty() ? QStringLiteral("ASSEMBLER Listing")
                                       : QStringLiteral("ASSEMBLER Listing - ") + QFileInfo(file_name).fileName());
    ASMText->setModified(false);
    ASMText->SendScintilla(QsciScintillaBase::SCI_EMPTYUNDOBUFFER);
}

bool TASMList::Text_modified() const { return ASMText->isModified(); }

void TASMList::Update_commands() {
    const bool free = !Process_launcher::Instance().Running();
    Assemble1->setEnabled(free && Document_has_file);
    Assemble_AS->setEnabled(free && Document_has_file);
}

void TASMList::ASM_POPUPPopup() {
    const bool selection = ASMText->hasSelectedText();
    ASM_POPUP->findChild<QAction*>(QStringLiteral("Cut1"))->setEnabled(selection);
    ASM_POPUP->findChild<QAction*>(QStringLiteral("Copy1"))->setEnabled(selection);
    ASM_POPUP->findChild<QAction*>(QStringLiteral("Paste1"))
        ->setEnabled(ASMText->SendScintilla(QsciScintillaBase::SCI_CANPASTE) != 0);
    Update_commands();
}

bool TASMList::ExecuteAndWait(const QString& program, const QStringList& arguments) {
    return Process_launcher::Instance().Execute_and_wait(program, arguments) != Wait_outcome::Failed_to_start;
}

bool TASMList::Assemble_file(const QString& file_name) {
    // The document's assembler file is the compiler's output and takes its
    // name as any output does; a file chosen in Re-Assemble as is the user's.
    const QString error = Write_file_atomically(file_name, ASMText->text().toLocal8Bit(),
                                                file_name == Asm_File_Name ? At_link::Replace_entry : At_link::Write_target);
    if (!error.isEmpty()) {
        Dialogs().message(this, Message_kind::Error, QStringLiteral("Error"),
                          QStringLiteral("Cannot write file \"%1\"\r%2").arg(file_name, error), Message_buttons::Ok);
        return false;
    }
    if (file_name == Asm_File_Name)
        ASMText->setModified(false);
    Edit_kept = false;  // the run's outputs replace what the edit was kept over
    // No output of an earlier run may stand for this one.
    const std::string asm_file = To_std(file_name);
    for (const Assembler_output_name& output : Assembler_output_names)
        Delete_file(Change_extension(asm_file, output.kept));
    // gpasm runs in a folder of its own, so it clears no file of the user's
    // (an x.o beside the assembler file stays).
    const Assembler_run_folder folder(asm_file);
    if (!folder.Failure().empty()) {
        Dialogs().message(this, Message_kind::Error, QStringLiteral("Error"),
                          QStringLiteral("Cannot make the assembler's working folder beside \"%1\"\r%2")
                              .arg(file_name, From_std(folder.Failure())),
                          Message_buttons::Ok);
        return false;
    }
    std::vector<std::string> argv = folder.Arguments(Core);
    const QString program = Resolve_program(From_std(argv.front()));
    QStringList arguments;
    for (std::size_t i = 1; i < argv.size(); ++i)
        arguments << From_std(argv[i]);
    if (program.isEmpty() || !ExecuteAndWait(program, arguments)) {
        Dialogs().message(this, Message_kind::Error, QStringLiteral("Error"),
                          QStringLiteral("Problem Running ") + (program.isEmpty() ? From_std(argv.front()) : program),
                          Message_buttons::Ok);
        return false;
    }
    if (const std::string failure = folder.Move_outputs_back(); !failure.empty())
        return Assembly_failed_with(asm_file, QStringList{From_std(failure)});
    QStringList errors;
    const QString error_file = From_std(Change_extension(asm_file, ".ERR"));
    const bool error_read = QFileInfo(error_file).isFile() && Read_text_lines(error_file, errors);
    const bool failed = std::any_of(errors.cbegin(), errors.cend(),
                                    [](const QString& line) { return line.startsWith(QStringLiteral("Er")); });
    const std::string hex_file = Change_extension(asm_file, ".HEX");
    if (failed || !QFileInfo(From_std(hex_file)).isFile()) {
        if (!error_read || errors.isEmpty())
            errors = QStringList{QStringLiteral("The assembler wrote no HEX file \"%1\"").arg(From_std(hex_file))};
        return Assembly_failed_with(asm_file, errors);
    }
    // gpasm ends well when its writes fail (a full disk): the run counts
    // only when every output is whole, as a compile's does.
    if (const std::string unfinished = Unfinished_assembler_output(hex_file, Change_extension(asm_file, ".LST"),
                                                                   Change_extension(asm_file, ".cod"), Core);
        !unfinished.empty())
        return Assembly_failed_with(asm_file, QStringList{From_std(unfinished)});
    errors.removeAll(QString());
    emit Assembly_succeeded(QStringList{QStringLiteral("\tRE-ASSEMBLED %1. HEX file \"%2\"")
                                            .arg(errors.isEmpty() ? QStringLiteral("OK") : QStringLiteral("WITH WARNINGS"),
                                                 From_std(hex_file))} +
                            errors);
    return true;
}

bool TASMList::Assembly_failed_with(const std::string& asm_file, const QStringList& lines) {
    // The HEX and .cod of a failed run must never be programmed or loaded,
    // and its listing may be cut (a full disk) or list code that was not
    // assembled: none of them stays, as after a failed compile.
    for (const char* extension : {".HEX", ".LST", ".cod"})
        Delete_file(Change_extension(asm_file, extension));
    emit Assembly_failed(lines);
    return false;
}

bool TASMList::Assemble1Click() {
    Update_commands();
    if (!Assemble1->isEnabled() || Asm_File_Name.isEmpty())
        return false;
    return Assemble_file(Asm_File_Name);
}

QString TASMList::Open_program_named(const QString& asm_file) const {
    if (!Open_programs)
        return {};
    const std::string hex = Change_extension(To_std(asm_file), ".HEX");
    for (const QString& program : Open_programs())
        if (Change_extension(To_std(program), ".HEX") == hex)
            return program;
    return {};
}

bool TASMList::Assemble_ASClick() {
    Update_commands();
    if (!Assemble_AS->isEnabled())
        return false;
    File_dialog_request request;
    request.caption = QStringLiteral("Save As");
    request.file_name = Asm_File_Name;
    request.folder = QFileInfo(Asm_File_Name).absolutePath();
    request.filter = QStringLiteral("ASSEMBLER files|*.asm");
    // The files replaced are more than the one named: asked here.
    request.caller_confirms_overwrite = true;
    QString chosen = Dialogs().save_file(this, request);
    if (chosen.isEmpty())
        return false;
    // A name typed without an extension names an assembler file, as the
    // compiler names its own.
    if (QFileInfo(chosen).suffix().isEmpty())
        chosen += QStringLiteral(".ASM");
    chosen = QFileInfo(chosen).absoluteFilePath();
    if (chosen != Asm_File_Name) {
        // The file and its HEX, listing, error and code files may be another
        // program's: nothing of theirs is replaced unasked. A program open
        // in the editor owns its output names before it is ever compiled
        // (its Program command would take this HEX file).
        const QString program = Open_program_named(chosen);
        if (!program.isEmpty()) {
            const Message_answer answer = Dialogs().message(
                this, Message_kind::Confirmation, QStringLiteral("Confirm"),
                QStringLiteral("\"%1\" names the output files of \"%2\", which is open in the editor\r\n"
                               "Its HEX file would then hold this code, not that program's\r\n"
                               "Do you wish to write them?")
                    .arg(chosen, program),
                Message_buttons::Yes_no);
            if (answer != Message_answer::Yes)
                return false;
        } else {
            QStringList replaced = Existing_outputs(chosen);
            if (QFileInfo::exists(chosen) || QFileInfo(chosen).isSymLink())
                replaced.prepend(chosen);
            if (!Confirm_replacing(this, replaced))
                return false;
        }
    }
    return Assemble_file(chosen);
}

}  // namespace quarlo
