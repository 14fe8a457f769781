#include "TEditorMainForm.h"

#include "Dialog_service.h"
#include "Editor_printer.h"
#include "Editor_settings.h"
#include "Single_instance.h"
#include "Syntax_memo.h"
#include "TASCII.h"
#include "TASMList.h"
#include "TAboutForm.h"
#include "TBootloader_Parameters.h"
#include "TDATAList.h"
#include "TDummy_Virtual_Form.h"
#include "TEPICPath.h"
#include "TEdFindDlg.h"
#include "TEdPersistent.h"
#include "TEdReplDlg.h"
#include "TFileObject.h"
#include "TFind_MELOADER.h"
#include "TGotoLineDialog.h"
#include "THEXList.h"
#include "TParserRepository.h"
#include "TProgPath.h"
#include "TReport.h"
#include "Main_commands.h"
#include "Process_launcher.h"
#include "Properties_dialog.h"
#include "source/File_paths.h"
#include "source/Text_list.h"

#include <cerrno>
#include <cstring>
#include <optional>
#include <sys/stat.h>

#include <Qsci/qscicommand.h>
#include <Qsci/qscicommandset.h>
#include <Qsci/qscilexer.h>

#include <QAction>
#include <QCloseEvent>
#include <QFocusEvent>
#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QMenu>
#include <QStatusBar>
#include <QTabBar>
#include <QTimer>
#include <QVBoxLayout>

namespace quarlo {

namespace {

const QString Open_filter = QStringLiteral(
    "TARNIC files|*.bas;|INCLUDE files|*.inc;|ASM files|*.asm;|TNC files|*.tnc;|All files|*.*");
const QString Save_filter = QStringLiteral("TARNIC files|*.bas;|INCLUDE files|*.inc;|All files|*.*");
const QString No_document_caption = QStringLiteral("QUARLO+ Compiler");

// The folder of a file without trailing separator (except for the root).
QString Folder_of(const QString& file_name) {
    QString folder = QFileInfo(file_name).absolutePath();
    return folder;
}

// The text of a tab: the file name without folder ("&" shown as itself).
QString Tab_text(const QString& file_name) {
    QString text = QFileInfo(file_name).fileName();
    text.replace('&', QStringLiteral("&&"));
    return text;
}

// The largest document the editor opens: the largest source the compiler
// reads. A larger file would take the editor's memory and every unsaved
// text with it.
constexpr qint64 Largest_document = qint64(Text_list::Max_text_file_bytes);

// The message of a file that cannot be found or opened: its name, and the
// reason when one is known.
QString Unopened_text(const QString& file_name, const QString& reason) {
    QString text = QStringLiteral("Cannot Find or Open File\r\"%1\"").arg(file_name);
    if (!reason.isEmpty())
        text += QStringLiteral("\r") + reason.left(1).toUpper() + reason.mid(1) + QStringLiteral(".");
    return text;
}

// The message that refuses a file of `size` bytes, its first line saying
// why ("" when it may be opened).
QString Too_large_text(const QString& file_name, qint64 size) {
    if (size <= Largest_document)
        return QString();
    return QStringLiteral("File \"%1\" is larger than %2 MB, the largest file the editor opens")
        .arg(file_name)
        .arg(Largest_document >> 20);
}

}  // namespace

std::optional<QByteArray> Read_document(QFile& file, QString* refusal) {
    *refusal = Too_large_text(file.fileName(), file.size());
    if (!refusal->isEmpty())
        return std::nullopt;
    QByteArray bytes = file.read(Largest_document + 1);
    *refusal = Too_large_text(file.fileName(), bytes.size());
    if (!refusal->isEmpty())
        return std::nullopt;
    if (file.error() != QFileDevice::NoError) {
        *refusal = Unopened_text(file.fileName(), file.errorString());
        return std::nullopt;
    }
    return bytes;
}

namespace {

// The width a status panel needs to show a text whole in its own font.
int Panel_width_for(const QLabel& panel, const QString& text) {
    return panel.fontMetrics().horizontalAdvance(text) + 2 * panel.frameWidth() + 8;
}


}  // namespace

int Find_Tab_Of_File(const QString& file_name, const std::vector<std::unique_ptr<TFileObject>>& tabs) {
    for (std::size_t i = 0; i < tabs.size(); ++i)
        if (tabs[i]->File_Name == file_name)
            return int(i);
    return -1;
}

TEditorMainForm::TEditorMainForm(const QString& command_line_file, const QString& command_line_problem, QWidget* parent)
    : QMainWindow(parent), Command_Line_File(command_line_file), Command_Line_Problem(command_line_problem) {
    setObjectName(QStringLiteral("TEditorMainForm"));
    setWindowTitle(QStringLiteral("QUARLO+"));
    setMinimumSize(400, 200);
    resize(900, 650);
    FormCreate();
}

TEditorMainForm::~TEditorMainForm() {
    // FormDestroy: the documents and the history store go with the window.
    if (SyntaxMemo1 != nullptr)
        SyntaxMemo1->setLexer(nullptr);
    Tab_documents.clear();
    History_store.reset();
}

void TEditorMainForm::FormCreate() {
    Dropped_Open = false;
    Editor_folder = QString::fromLocal8Bit(Base_folder().c_str());
    Start_Folder = QDir::currentPath();
    Inc_folder = QString::fromLocal8Bit(quarlo::Inc_folder().c_str());
    Result_Device = QStringLiteral("16F84");
    Marks_Shown = false;

    EditAreaPanel = new QWidget(this);
    EditAreaPanel->setObjectName(QStringLiteral("EditAreaPanel"));
    auto* layout = new QVBoxLayout(EditAreaPanel);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    OpenFilesTab = new QTabBar(EditAreaPanel);
    OpenFilesTab->setObjectName(QStringLiteral("OpenFilesTab"));
    OpenFilesTab->setExpanding(false);
    OpenFilesTab->setUsesScrollButtons(true);
    OpenFilesTab->setDocumentMode(true);
    OpenFilesTab->setContextMenuPolicy(Qt::CustomContextMenu);
    layout->addWidget(OpenFilesTab);
    SyntaxMemo1 = new Syntax_memo(EditAreaPanel);
    SyntaxMemo1->setObjectName(QStringLiteral("SyntaxMemo1"));
    SyntaxMemo1->setContextMenuPolicy(Qt::CustomContextMenu);
    layout->addWidget(SyntaxMemo1, 1);
    Build_status_bar();
    setCentralWidget(EditAreaPanel);

    Build_commands();
    Connect_editing_commands();
    Prune_control_keys();
    connect(&Process_launcher::Instance(), &Process_launcher::Running_changed, this,
            &TEditorMainForm::Update_busy_commands);

    connect(OpenFilesTab, &QTabBar::currentChanged, this, [this](int) {
        if (!Selecting_tab)
            OpenFilesTabChange();
    });
    connect(OpenFilesTab, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { PopupMenu2->popup(OpenFilesTab->mapToGlobal(at)); });
    connect(SyntaxMemo1, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { PopupMenu1->popup(SyntaxMemo1->mapToGlobal(at)); });
    connect(SyntaxMemo1, &QsciScintilla::textChanged, this, &TEditorMainForm::SyntaxMemo1Change);
    connect(SyntaxMemo1, &QsciScintilla::cursorPositionChanged, this, &TEditorMainForm::SyntaxMemo1Change);
    connect(SyntaxMemo1, &QsciScintilla::selectionChanged, this, &TEditorMainForm::SyntaxMemo1Change);
    connect(SyntaxMemo1, &QsciScintilla::modificationChanged, this, &TEditorMainForm::SyntaxMemo1Change);
    connect(SyntaxMemo1, &Syntax_memo::Overwrite_mode_changed, this, &TEditorMainForm::SyntaxMemo1Change);
    connect(SyntaxMemo1, &Syntax_memo::Files_dropped, this, &TEditorMainForm::SyntaxMemo1FilesDropped);
    // Files changed by another program are looked for whenever the editor
    // gets the keyboard back: the application or the main window becoming
    // active, and the text taking the focus (after a click in it).
    SyntaxMemo1->installEventFilter(this);
    connect(qApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
        if (state == Qt::ApplicationActive && Shown_once)
            QTimer::singleShot(Disk_check_delay(), this, &TEditorMainForm::Check_files_on_disk);
    });

    // The first document; FormShow closes it again.
    auto first = std::make_unique<TFileObject>();
    SyntaxMemo1->File_Name = No_name;
    TFileObject* document = first.get();
    Add_tab(std::move(first));
    Select_tab(0);
    Current_Document = document;
    Keep_current_state();
    document->Restore_State(*SyntaxMemo1);
    Marks_Shown = document->Marks;

    History_store = std::make_unique<TEdPersistent>(History_file_path());
    if (!History_store->Load_Problem().isEmpty())
        Report_unreadable_file(this, History_store->Store_Path(), History_store->Load_Problem(),
                               QStringLiteral("without the remembered histories and recent files"));
    else if (!QFileInfo(History_store->Store_Path()).isFile())
        Show_error(QStringLiteral("Cannot create file \"%1\"").arg(History_store->Store_Path()));
    History_store->Set_Last_Search_Text(QString());
    History_store->Set_Last_Search_Options(0);

    Recent_Files.clear();
    Update_MRUList();
}

void TEditorMainForm::Create_forms() {
    Windows.parsers = new TParserRepository(this);
    Windows.find = new TEdFindDlg(this);
    Windows.replace = new TEdReplDlg(this);
    Windows.go_to_line = new TGotoLineDialog(this);
    Windows.asm_list = new TASMList(this);
    Windows.programmer_path = new TProgPath(this);
    Windows.hex = new THEXList(this);
    Windows.report = new TReport(this);
    Windows.epic_path = new TEPICPath(this);
    Windows.data = new TDATAList(this);
    Windows.about = new TAboutForm(this);
    Windows.ascii = new TASCII(this);
    Windows.bootloader_path = new TBootloader_Parameters(this);
    Windows.meloader_path = new TFind_MELOADER(this);
    Windows.wait = new TDummy_Virtual_Form(this);
    Windows.properties = new Properties_dialog(this);
    Connect_result_windows();
}

void TEditorMainForm::Build_status_bar() {
    auto* bar = new QStatusBar(EditAreaPanel);
    bar->setObjectName(QStringLiteral("StatusBar1"));
    bar->setSizeGripEnabled(false);
    QFont font(QStringLiteral("Tahoma"), 8);
    font.setBold(true);
    // Each panel is as wide as the classic layout made it, or wider when the
    // longest text it shows needs more room in the font in use.
    const int widths[6] = {89, 96, 100, 90, 60, 50};
    const char* const samples[6] = {"999999:9999", "Modified", "DEVICE 18LF46K22", "CODE 99999", "RAM 9999",
                                    " Overwrite"};
    for (int i = 0; i < 6; ++i) {
        auto* panel = new QLabel(bar);
        panel->setObjectName(QStringLiteral("Panel%1").arg(i));
        panel->setFont(font);
        panel->setFrameShape(QFrame::Panel);
        panel->setFrameShadow(QFrame::Sunken);
        const int width = std::max(widths[i], Panel_width_for(*panel, QString::fromLatin1(samples[i])));
        if (i < 5) {
            panel->setFixedWidth(width);
            panel->setAlignment(Qt::AlignCenter);
            bar->addWidget(panel);
        } else {
            panel->setMinimumWidth(width);
            bar->addWidget(panel, 1);
        }
        StatusBar1.push_back(panel);
    }
    EditAreaPanel->layout()->addWidget(bar);
}

void TEditorMainForm::Set_panel_text(int panel, const QString& text) {
    QLabel* label = StatusBar1[std::size_t(panel)];
    label->setText(text);
    const int needed = Panel_width_for(*label, text);
    if (label->minimumWidth() < needed && label->minimumWidth() == label->maximumWidth())
        label->setFixedWidth(needed);
}

void TEditorMainForm::Prune_control_keys() {
    // The control's own key bindings must not take the keys of the menus.
    QList<int> taken;
    for (const QAction* action : Actions)
        for (const QKeySequence& key : action->shortcuts())
            if (!key.isEmpty())
                taken << key[0].toCombined();
    for (QsciCommand* command : SyntaxMemo1->standardCommands()->commands()) {
        if (taken.contains(command->key()))
            command->setKey(0);
        if (taken.contains(command->alternateKey()))
            command->setAlternateKey(0);
    }
}

QString TEditorMainForm::Panel_text(int panel) const {
    return panel >= 0 && panel < int(StatusBar1.size()) ? StatusBar1[std::size_t(panel)]->text() : QString();
}

bool TEditorMainForm::Edit_area_visible() const { return !EditAreaPanel->isHidden(); }

TFileObject* TEditorMainForm::Document_of_tab(int index) const {
    return index >= 0 && index < int(Tab_documents.size()) ? Tab_documents[std::size_t(index)].get() : nullptr;
}

void TEditorMainForm::Select_tab(int index) {
    Selecting_tab = true;
    OpenFilesTab->setCurrentIndex(index);
    Selecting_tab = false;
}

int TEditorMainForm::Add_tab(std::unique_ptr<TFileObject> document) {
    const QString text = Tab_text(document->File_Name);
    Tab_documents.push_back(std::move(document));
    Selecting_tab = true;
    const int index = OpenFilesTab->addTab(text);
    OpenFilesTab->setTabToolTip(index, Tab_documents.back()->File_Name);
    Selecting_tab = false;
    return index;
}

void TEditorMainForm::Remove_tab(int index) {
    Selecting_tab = true;
    OpenFilesTab->removeTab(index);
    Selecting_tab = false;
    Tab_documents.erase(Tab_documents.begin() + index);
}

void TEditorMainForm::Give_control_parser() {
    if (TParserRepository* repository = TParserRepository::Instance())
        if (QsciLexer* parser = repository->Find_Parser(QStringLiteral("TARNIC")))
            if (SyntaxMemo1->lexer() != parser)
                SyntaxMemo1->setLexer(parser);
}

void TEditorMainForm::Show_error(const QString& text) {
    Dialogs().message(this, Message_kind::Error, QStringLiteral("Error"), text, Message_buttons::Ok);
}

void TEditorMainForm::Show_not_saved(const QString& file_name, const QString& problem) {
    Show_error(problem + QStringLiteral("\r\n\"%1\" has not been saved; Save As can save the text under another name.")
                             .arg(file_name));
}

bool TEditorMainForm::Size_agreed(const QString& file_name, qint64 size) {
    if (size <= Largest_document)
        return true;
    // Saved so, the file is one the editor refuses to open: said before it
    // is written, and the user chooses.
    return Dialogs().message(this, Message_kind::Warning, QStringLiteral("Warning"),
                             QStringLiteral("File \"%1\" would be %2 bytes, larger than %3 MB, the largest file the "
                                            "editor opens: the editor could not open it again\r\n"
                                            "Save it all the same?")
                                 .arg(file_name, QString::number(size))
                                 .arg(Largest_document >> 20),
                             Message_buttons::Yes_no) == Message_answer::Yes;
}

void TEditorMainForm::Show_not_found(const QString& file_name, const QString& reason) {
    Show_error(Unopened_text(file_name, reason));
}

void TEditorMainForm::Serve_later_starts(Single_instance& instance) {
    instance.Set_main_window(this);
    connect(&instance, &Single_instance::Open_requested, this, [this](const QString& file_name) { OpenFile(file_name, Open_origin::Later_start); });
    connect(&instance, &Single_instance::Open_refused, this,
            [this](const QString& file_name) { Show_not_found(file_name); });
}

void TEditorMainForm::Write_working_folder() {
    Store_settings(this, {{QStringLiteral("WORKING_DIRECTORY"), QStringLiteral("PATHNAME"), Working_Folder}},
                   Failure_notice::Once);
}

bool TEditorMainForm::Remember_recent(const QString& file_name, bool say_failure) {
    if (file_name != No_name && !Recent_Files.contains(file_name, Qt::CaseInsensitive))
        Recent_Files.prepend(file_name);
    if (History_store->Save_MRU_List(Recent_Files))
        return true;
    if (say_failure)
        Report_history_not_saved(this, History_store->Store_Error(), Failure_notice::Each_time);
    return false;
}

void TEditorMainForm::Keep_current_state() {
    if (Current_Document == nullptr)
        return;
    Current_Document->Save_State(*SyntaxMemo1);
    Current_Document->Marks = Marks_Shown;
}

void TEditorMainForm::Show_document(TFileObject& document) {
    Keep_current_state();
    Current_Document = &document;
    document.Restore_State(*SyntaxMemo1);
    Marks_Shown = document.Marks;
}

bool TEditorMainForm::Save_if_wanted(TFileObject& document) {
    const QString change = document.Gone_From_Disk && document.Missing_On_Disk()
                               ? QStringLiteral("has been deleted outside the editor")
                               : QStringLiteral("has been modified");
    const Message_answer answer = Dialogs().message(
        this, Message_kind::Confirmation, QStringLiteral("Confirm"),
        QStringLiteral("File \"%1\" %2\r\nSave changes ?").arg(document.File_Name, change),
        Message_buttons::Yes_no_cancel);
    if (answer == Message_answer::Cancel)
        return false;
    return answer != Message_answer::Yes || SaveButtonClick();  // unsaved text is never dropped
}

void TEditorMainForm::Show_Edit_Area() {
    if (EditAreaPanel->isHidden())
        EditAreaPanel->show();
}

void TEditorMainForm::NewButtonClick() {
    Keep_current_state();
    auto document = std::make_unique<TFileObject>();
    TFileObject* created = document.get();
    Current_Document = created;
    created->Clear_Into_Memo(*SyntaxMemo1);
    created->Restore_State(*SyntaxMemo1);
    Add_tab(std::move(document));
    Select_tab(OpenFilesTab->count() - 1);
    Show_Edit_Area();
    SyntaxMemo1Change();
    SyntaxMemo1->setFocus();
    Give_control_parser();
    Refresh_Listings();
}

void TEditorMainForm::OpenButtonClick() {
    Working_Folder = Read_setting(QStringLiteral("WORKING_DIRECTORY"), QStringLiteral("PATHNAME"), Working_Folder);
    File_dialog_request request;
    request.caption = QStringLiteral("Open");
    request.folder = Dialog_folder();
    request.filter = Open_filter;
    const QString chosen = Dialogs().open_file(this, request);
    if (chosen.isEmpty())
        return;
    OpenFile(chosen);
    Give_control_parser();
}

QString TEditorMainForm::Dialog_folder() const {
    if (Current_Document != nullptr && Current_Document->File_Name != No_name)
        return Folder_of(Current_Document->File_Name);
    if (!Working_Folder.isEmpty() && QFileInfo(Working_Folder).isDir())
        return Working_Folder;
    return Start_Folder;
}

bool TEditorMainForm::OpenFile(const QString& name, Open_origin origin) {
    // Documents, tabs and recent files hold absolute paths, so that they
    // mean the same file from any folder.
    const QString file_name = name.isEmpty() || name == No_name ? name : QFileInfo(name).absoluteFilePath();
    if (!QFileInfo(file_name).isFile()) {
        Show_not_found(file_name);
        return false;
    }
    // Refused before a document of the same file is closed for the reload.
    if (const QString refusal = Too_large_text(file_name, QFileInfo(file_name).size()); !refusal.isEmpty()) {
        Show_error(refusal);
        return false;
    }
    const int open_at = Find_Tab_Of_File(file_name, Tab_documents);
    if (open_at >= 0) {
        Bring_To_Foreground(this);
        SyntaxMemo1->setFocus();
        const QString question = QStringLiteral("File \"%1\" is already open\rDo you wish to reload ?").arg(file_name);
        const Message_answer answer =
            origin == Open_origin::Later_start
                ? Dialogs().unasked_question(this, QStringLiteral("Information"), question)
                : Dialogs().message(this, Message_kind::Information, QStringLiteral("Information"), question,
                                    Message_buttons::Yes_no_cancel);
        if (answer != Message_answer::Yes)
            return false;
        Select_tab(open_at);
        OpenFilesTabChange();
        if (!Close1Click())
            return false;  // the document stays open: nothing to reload
    }
    // The file is read before anything changes, so a failed read leaves every
    // document and tab as it was.
    QFile file(file_name);
    if (!file.open(QIODevice::ReadOnly)) {
        Show_not_found(file_name);
        return false;
    }
    QString refusal;
    const std::optional<QByteArray> read = Read_document(file, &refusal);
    file.close();
    if (!read) {
        Show_error(refusal);
        return false;
    }
    const QByteArray& bytes = *read;

    if (Current_Document != nullptr && !Current_Document->Is_Modified(SyntaxMemo1) &&
        Current_Document->File_Name == No_name && OpenFilesTab->currentIndex() <= 0)
        Close1Click();
    Keep_current_state();
    auto document = std::make_unique<TFileObject>();
    TFileObject* opened = document.get();
    opened->Load_Into_Memo(file_name, bytes, *SyntaxMemo1);
    opened->Restore_State(*SyntaxMemo1);
    Marks_Shown = opened->Marks;
    const int index = Add_tab(std::move(document));
    Select_tab(index);
    Show_Edit_Area();
    SyntaxMemo1->setFocus();
    Current_Document = opened;
    opened->Marks = false;
    SyntaxMemo1Change();

    Working_Folder = Folder_of(file_name);
    if (!Dropped_Open)
        Write_working_folder();
    Dropped_Open = false;
    Refresh_Listings();
    return true;
}

bool TEditorMainForm::SaveButtonClick() { return Save_document(); }

bool TEditorMainForm::Save_document(bool* overwrite_declined) {
    if (Current_Document == nullptr)
        return false;
    if (Current_Document->File_Name == No_name && !SaveAs1Click())
        return false;
    const QString file_name = Current_Document->File_Name;
    if (Current_Document->Changed_On_Disk()) {
        // Another program's newer text would be lost to a reflex Return:
        // guarded as the reload question is, no typed key answers it.
        const Message_answer answer = Dialogs().unasked_question(
            this, QStringLiteral("Confirm"),
            QStringLiteral("File \"%1\" has been changed on disk since it was loaded or saved\r\n"
                           "Overwrite it with the text in the editor?")
                .arg(file_name));
        Keyboard_to_text();
        if (answer != Message_answer::Yes) {
            if (overwrite_declined != nullptr)
                *overwrite_declined = true;
            return false;
        }
    }
    const QByteArray bytes = Current_Document->File_bytes(*SyntaxMemo1);
    if (!Size_agreed(file_name, bytes.size()))
        return false;
    // A program the user may not write is not saved, and no back-up copy is
    // made for it: the editor's own copy never stands in the way of a later
    // save.
    if (const QString reason = Unwritable_reason(file_name); !reason.isEmpty()) {
        Show_not_saved(file_name, QStringLiteral("Cannot write file \"%1\"\r%2").arg(file_name, reason));
        return false;
    }
    // The back-up copy holds the file as it is on disk; without an old file
    // there is nothing to back up. When the back-up cannot be made the file
    // is not overwritten: its contents would be in no file afterwards. The
    // document stays modified; Save As can still save the text elsewhere.
    const QString backup =
        QString::fromLocal8Bit(Change_extension(file_name.toLocal8Bit().toStdString(), ".BAK").c_str());
    // After a save in place that failed, the file holds part of the text
    // and the back-up copy its old text: that copy stays.
    const bool cut = Current_Document->Cut_Version && Current_Document->Cut_Version == Disk_version_of(file_name);
    bool backed_up = cut;
    if (QFileInfo(file_name).isFile() && !cut) {
        QFile old(file_name);
        QString problem;
        if (!old.open(QIODevice::ReadOnly)) {
            problem = QStringLiteral("Cannot read file \"%1\" for its back-up copy\r%2").arg(file_name, old.errorString());
        } else {
            // The copy is the editor's: replaced whatever its permissions,
            // and left writable by the user. It is readable by no one the
            // file itself is not (an older copy narrower than the file keeps
            // its narrower bits), and never run.
            struct stat file_entry {};
            const unsigned bits = ::fstat(old.handle(), &file_entry) == 0 ? unsigned(file_entry.st_mode) & 0666 : 0600;
            const QByteArray bytes = old.readAll();
            old.close();
            const QString error =
                backup != file_name
                    ? Write_file_atomically(backup, bytes, At_link::Replace_entry,
                                            File_mode{.for_new = bits | 0200, .at_most = bits | 0200,
                                                      .at_least = (bits & 0600) | 0200})
                    : QString();
            if (!error.isEmpty())
                problem = QStringLiteral("Cannot write the back-up copy \"%1\"\r%2").arg(backup, error);
            backed_up = error.isEmpty() && backup != file_name;
        }
        if (!problem.isEmpty()) {
            Show_not_saved(file_name, problem);
            return false;
        }
    }
    // The file stays the file it is: its owner, group and other links stay.
    // Where a rename would change them it is written in place, which only
    // a back-up copy of its old text allows.
    const File_identity identity = backed_up ? File_identity::Keep : File_identity::Replace;
    const bool in_place =
        backed_up && Renaming_changes_file(QFile::encodeName(Entry_written(file_name, At_link::Write_target)).toStdString());
    QString error;
    if (!Current_Document->Save_To_File(file_name, bytes, *SyntaxMemo1, error, identity)) {
        QString problem = QStringLiteral("Cannot write file \"%1\"\r%2").arg(file_name, error);
        if (in_place && Current_Document->Loaded_Version != Disk_version_of(file_name)) {
            // The file was cut: it is not offered for reloading nor taken
            // for another program's text, and the next save keeps the copy.
            problem += QStringLiteral("\r\nIts text before this save is in the back-up copy \"%1\".").arg(backup);
            Current_Document->Loaded_Version = Disk_version_of(file_name);
            Current_Document->Cut_Version = Current_Document->Loaded_Version;
        }
        Show_not_saved(file_name, problem);
        return false;
    }
    SyntaxMemo1Change();
    return true;
}

bool TEditorMainForm::SaveAs1Click() {
    if (Current_Document == nullptr)
        return false;
    Write_working_folder();
    const int index = OpenFilesTab->currentIndex();
    const QString old_name = Current_Document->File_Name;
    File_dialog_request request;
    request.caption = QStringLiteral("Save As");
    request.file_name = old_name;
    request.folder = Dialog_folder();
    request.filter = Save_filter;
    // The name saved may differ from the one typed (".bas" is added), so the
    // replace question is asked here, about the name as it will be saved.
    request.caller_confirms_overwrite = true;
    QString chosen = Dialogs().save_file(this, request);
    if (chosen.isEmpty())
        return false;
    if (QFileInfo(chosen).suffix().isEmpty())
        chosen += QStringLiteral(".bas");
    chosen = QFileInfo(chosen).absoluteFilePath();
    // Saving over a file that another tab holds would leave two documents
    // for one file, and closing one would drop the other's text.
    const QString target = QFileInfo(chosen).absoluteFilePath();
    const QString canonical = QFileInfo(chosen).canonicalFilePath();
    for (int i = 0; i < int(Tab_documents.size()); ++i) {
        if (i == index)
            continue;
        const QFileInfo other(Tab_documents[std::size_t(i)]->File_Name);
        if (other.absoluteFilePath() == target || (!canonical.isEmpty() && other.canonicalFilePath() == canonical)) {
            Show_error(QStringLiteral("File \"%1\" is open in another tab\rClose it before saving over it.").arg(chosen));
            return false;
        }
    }
    const QFileInfo existing(chosen);
    if (existing.isDir()) {
        // A folder is never replaced: said before any question.
        Show_not_saved(
            chosen, QStringLiteral("Cannot write file \"%1\"\r%2").arg(chosen, QString::fromLocal8Bit(std::strerror(EISDIR))));
        return false;
    }
    if ((existing.exists() || existing.isSymLink()) && !Confirm_replacing(this, {chosen}))
        return false;
    const QByteArray bytes = Current_Document->File_bytes(*SyntaxMemo1);
    if (!Size_agreed(chosen, bytes.size()))
        return false;
    QString error;
    if (!Current_Document->Save_To_File(chosen, bytes, *SyntaxMemo1, error)) {
        Show_not_saved(chosen, QStringLiteral("Cannot write file \"%1\"\r%2").arg(chosen, error));
        return false;
    }
    if (Current_Document->File_Name != old_name) {
        OpenFilesTab->setTabText(index, Tab_text(chosen));
        OpenFilesTab->setTabToolTip(index, chosen);
        Select_tab(index);
    }
    SyntaxMemo1Change();
    return true;
}

bool TEditorMainForm::Close1Click() {
    if (Current_Document == nullptr)
        return true;
    const int index = OpenFilesTab->currentIndex();
    TFileObject* document = Current_Document;
    Note_file_gone(*document);  // a text whose file is gone is not dropped unasked
    if (document->Is_Modified(SyntaxMemo1) && !Save_if_wanted(*document))
        return false;
    Remember_recent(document->File_Name);
    document->Save_State(*SyntaxMemo1);
    Remove_tab(index);
    if (!Tab_documents.empty()) {
        const int next = index < int(Tab_documents.size()) ? index : int(Tab_documents.size()) - 1;
        Current_Document = Tab_documents[std::size_t(next)].get();
        Current_Document->Restore_State(*SyntaxMemo1);
        Marks_Shown = Current_Document->Marks;
        SyntaxMemo1->setFocus();
        Select_tab(next);
        SyntaxMemo1Change();
    } else {
        Current_Document = nullptr;
        SyntaxMemo1Change();
    }
    Refresh_Listings();
    Give_control_parser();
    Update_MRUList();
    return true;
}

void TEditorMainForm::Closepage2Click() { Close1Click(); }

bool TEditorMainForm::CloseAll1Click() {
    while (Current_Document != nullptr)
        if (!Close1Click())
            return false;  // Cancel or a failed save ends Close All
    return true;
}

void TEditorMainForm::ReOpenFileClick() {
    if (Current_Document != nullptr)
        OpenFile(Current_Document->File_Name);
}

void TEditorMainForm::OpenFilesTabChange() {
    const int index = OpenFilesTab->currentIndex();
    TFileObject* selected = Document_of_tab(index);
    if (selected == nullptr || selected == Current_Document)
        return;
    Show_document(*selected);
    Give_control_parser();
    SyntaxMemo1->setFocus();
    setWindowTitle(selected->File_Name);
    SyntaxMemo1Change();
    Refresh_Listings();
    // The file of the document now shown may have been changed while its
    // tab was in the background; asked after the change, as the question
    // opens a window of its own.
    QTimer::singleShot(0, this, &TEditorMainForm::Check_shown_file_on_disk);
}

void TEditorMainForm::Update_MRUList() {
    Reopen1->clear();
    QAction* none = Reopen1->addAction(QStringLiteral("<No entries>"));
    none->setEnabled(false);
    none->setVisible(false);
    Recent_Files = History_store->MRU_List();
    for (const QString& entry : Recent_Files) {
        QString caption = entry;
        caption.replace('&', QStringLiteral("&&"));
        QAction* item = Reopen1->addAction(caption);
        item->setData(entry);
        connect(item, &QAction::triggered, this, [this, entry] { MRUItemClick(entry); });
        if (none != nullptr) {
            Reopen1->removeAction(none);
            delete none;
            none = nullptr;
        }
    }
}

void TEditorMainForm::MRUItemClick(const QString& file_name) {
    if (file_name != QStringLiteral("<No entries>"))
        OpenFile(file_name);
}

void TEditorMainForm::SyntaxMemo1FilesDropped(const QStringList& files, const QPoint&) {
    SyntaxMemo1->Set_selection_positions(0, 0);
    if (files.isEmpty() || !QFileInfo(files.first()).isFile())
        return;
    Dropped_Open = true;
    OpenFile(files.first());
    Dropped_Open = false;
    Bring_To_Foreground(this);
}

bool TEditorMainForm::FormClose(QString* history_problem) {
    if (Current_Document == nullptr)
        return true;
    Keep_current_state();
    QString problem;  // why the history file took no write, if it did not
    while (!Tab_documents.empty()) {
        TFileObject* document = Tab_documents.front().get();
        Current_Document = document;
        Note_file_gone(*document);  // a text whose file is gone is not dropped unasked
        if (document->Store_Is_Modified()) {
            document->Restore_State(*SyntaxMemo1);
            Marks_Shown = document->Marks;
            Select_tab(0);
            SyntaxMemo1Change();
            // The status panels and the result windows show the program
            // asked about (the listing keeps what the Exit question left).
            Refresh_result_views(false);
            if (!Save_if_wanted(*document)) {
                // The document stays current, in the control, and the
                // editor open.
                if (!problem.isEmpty())
                    Report_history_not_saved(this, problem, Failure_notice::Each_time);
                return false;
            }
            document->Save_State(*SyntaxMemo1);
        }
        if (!Remember_recent(document->File_Name, history_problem == nullptr))
            problem = History_store->Store_Error();
        Remove_tab(0);
    }
    if (history_problem != nullptr)
        *history_problem = problem;
    Current_Document = nullptr;
    if (Windows.parsers != nullptr)
        Windows.parsers->Save_Parser_Settings(Failure_notice::At_exit);
    const QList<QAction*> items = Reopen1->actions();
    for (qsizetype i = 1; i < items.size(); ++i) {
        Reopen1->removeAction(items[i]);
        delete items[i];
    }
    return true;
}

void TEditorMainForm::Exit1Click() { close(); }

void TEditorMainForm::About1Click() {
    if (Windows.about != nullptr)
        Dialogs().run_modal(*Windows.about);
}

void TEditorMainForm::SyntaxMemo1Change() {
    const QString programmer_name = Read_setting(QStringLiteral("EXT_PROG"), QStringLiteral("NAME"), QStringLiteral("Undefined"));
    const QString loader_name = Read_setting(QStringLiteral("EXT_BOOTLOADER"), QStringLiteral("NAME"), QStringLiteral("Undefined"));
    const QString programmer = Read_setting(QStringLiteral("PROGRAMMER"), QStringLiteral("TYPE"), QStringLiteral("EPIC"));
    const QString loader = Read_setting(QStringLiteral("BOOTLOADER"), QStringLiteral("TYPE"), QStringLiteral("STANDARD"));
    Action(Command::ExtProg)->setText(Menu_caption(programmer_name));
    if (programmer == QStringLiteral("EPIC"))
        Action(Command::EpicProg)->setChecked(true);
    else if (programmer == QStringLiteral("OTHER"))
        Action(Command::ExtProg)->setChecked(true);
    Action(Command::External_Bootloader_Option)->setText(Menu_caption(loader_name));
    if (loader == QStringLiteral("STANDARD"))
        Action(Command::Standard_Bootloader_Option)->setChecked(true);
    else if (loader == QStringLiteral("QUARLO_IR") && Action(Command::QUARLO_IR_Bootloader_Option)->isEnabled())
        Action(Command::QUARLO_IR_Bootloader_Option)->setChecked(true);
    else if (loader == QStringLiteral("MELOADER"))
        Action(Command::MELoader_Option)->setChecked(true);
    else if (loader == QStringLiteral("OTHER"))
        Action(Command::External_Bootloader_Option)->setChecked(true);

    const bool open = OpenFilesTab->count() > 0;
    for (const Main_command& command : Main_command_table())
        if ((command.flags & With_document) != 0)
            Action(command.id)->setVisible(open);
    if (open) {
        Show_Edit_Area();
        Action(Command::SaveButton)->setEnabled(true);
        Action(Command::ProgramButton)->setEnabled(!Process_launcher::Instance().Running());
        Action(Command::DownloadButton)->setEnabled(!Process_launcher::Instance().Running());
        Action(Command::Searchagain1)->setEnabled(History_store != nullptr && !History_store->Last_Search_Text().isEmpty());
        int line = 0;
        int column = 0;
        SyntaxMemo1->getCursorPosition(&line, &column);
        StatusBar1[0]->setText(QString::asprintf("%6d:%4d", line + 1, column + 1));
        const bool modified = Current_Document != nullptr && Current_Document->Is_Modified(SyntaxMemo1);
        StatusBar1[1]->setText(modified ? QStringLiteral("Modified") : QString());
        const bool selection = SyntaxMemo1->hasSelectedText();
        Action(Command::UndoButton)->setEnabled(SyntaxMemo1->Text_modified());
        Action(Command::RedoButton)->setEnabled(SyntaxMemo1->isRedoAvailable());
        Action(Command::PasteButton)->setEnabled(SyntaxMemo1->SendScintilla(QsciScintillaBase::SCI_CANPASTE) != 0);
        Action(Command::CutButton)->setEnabled(selection);
        Action(Command::CopyButton)->setEnabled(selection);
        Action(Command::IndentButton)->setEnabled(selection);
        Action(Command::UndentButton)->setEnabled(selection);
        StatusBar1[5]->setText(SyntaxMemo1->isReadOnly() ? QStringLiteral(" Read only")
                               : SyntaxMemo1->overwriteMode() ? QStringLiteral(" Overwrite")
                                                              : QStringLiteral(" Insert"));
        if (Current_Document != nullptr)
            setWindowTitle(Current_Document->File_Name);
    } else {
        EditAreaPanel->hide();
        for (const Result_window_item& result : Result_windows()) {
            if (result.window != nullptr)
                result.window->hide();
            Action(result.item)->setChecked(false);
        }
        Report_Wanted = false;
        setWindowTitle(No_document_caption);
    }
}

void TEditorMainForm::FormShow() {
    Close1Click();
    if (Windows.parsers != nullptr)
        Windows.parsers->Load_Parser_Settings();
    SyntaxMemo1->Apply_properties(Load_editor_properties());
}

void TEditorMainForm::FormActivate() {
    if (Activated_once)
        return;
    Activated_once = true;
    // A file that cannot be opened is reported (by OpenFile), and the usual
    // new document opens beside the message, as at a start without a file;
    // the start-up goes on with the rest either way.
    bool opened = false;
    if (!Command_Line_Problem.isEmpty())
        Show_not_found(Command_Line_File, Command_Line_Problem);
    else if (!Command_Line_File.isEmpty())
        opened = OpenFile(Command_Line_File);
    if (!opened)
        NewButtonClick();
    if (Windows.parsers != nullptr)
        Windows.parsers->Load_Parser_Settings();
    if (!Find_file_in_folder(Inc_folder.toLocal8Bit().toStdString(), "QUARIR_BOOT.EXE").empty()) {
        Action(Command::QUARLO_IR_Bootloader_Option)->setEnabled(true);
        Action(Command::QUARLO_IR_Bootloader_Option)->setVisible(true);
    }
    Set_up_user_tools();
}

void TEditorMainForm::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    if (Shown_once)
        return;
    Shown_once = true;
    FormShow();
    QTimer::singleShot(0, this, &TEditorMainForm::FormActivate);
}

void TEditorMainForm::changeEvent(QEvent* event) {
    QMainWindow::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && Shown_once && !isActiveWindow())
        Keyboard_lost_once = true;
    if (event->type() == QEvent::ActivationChange && isActiveWindow() && Shown_once) {
        FormActivate();
        // After the event, and after the click that may have activated the
        // window: the questions open windows of their own.
        QTimer::singleShot(Disk_check_delay(), this, &TEditorMainForm::Check_files_on_disk);
    }
}

bool TEditorMainForm::eventFilter(QObject* watched, QEvent* event) {
    if (watched == SyntaxMemo1 && event->type() == QEvent::FocusIn && Shown_once) {
        // After the focus change; when the focus came with the window's
        // activation, after the click that may have activated it too.
        const bool with_activation = static_cast<QFocusEvent*>(event)->reason() == Qt::ActiveWindowFocusReason;
        QTimer::singleShot(with_activation ? Disk_check_delay() : 0, this, &TEditorMainForm::Check_files_on_disk);
    }
    return QMainWindow::eventFilter(watched, event);
}

bool TEditorMainForm::Reload_question_due(const TFileObject& document) const {
    // Asked once for each version of the file.
    return document.Changed_On_Disk() && Disk_version_of(document.File_Name) != document.Declined_Version;
}

void TEditorMainForm::Keyboard_to_text() {
    // A question hands the keyboard back to whatever had it before, which
    // may be the menu bar that Escape left holding it after closing a menu:
    // the user goes on in the text (typing, or the Undo the question offers).
    if (Current_Document != nullptr && EditAreaPanel->isVisible())
        SyntaxMemo1->setFocus(Qt::OtherFocusReason);
}

bool TEditorMainForm::Note_file_gone(TFileObject& document) {
    if (document.Gone_From_Disk || !document.Missing_On_Disk())
        return false;
    document.Gone_From_Disk = true;
    if (&document == Current_Document)
        SyntaxMemo1Change();
    return true;
}

void TEditorMainForm::Check_document_on_disk(TFileObject& document) {
    if (!Note_file_gone(document)) {
        Offer_reload(document);
        return;
    }
    // Save writes the file back into its folder; without the folder only
    // Save As can keep the text.
    const bool folder_gone = !QFileInfo(QFileInfo(document.File_Name).absolutePath()).isDir();
    Dialogs().message(this, Message_kind::Warning, QStringLiteral("Warning"),
                      QStringLiteral("File \"%1\" has been deleted outside the editor\r\n%2")
                          .arg(document.File_Name,
                               folder_gone ? QStringLiteral("Its folder is gone too: the text is kept as modified, and "
                                                            "Save As saves it under another name.")
                                           : QStringLiteral("The text is kept as modified: Save writes it back.")),
                      Message_buttons::Ok);
    Keyboard_to_text();
}

void TEditorMainForm::Offer_reload(TFileObject& document) {
    if (!Reload_question_due(document))
        return;
    const bool shown = &document == Current_Document;
    const std::optional<Disk_version> now = Disk_version_of(document.File_Name);
    const bool modified = shown ? document.Is_Modified(SyntaxMemo1) : document.Store_Is_Modified();
    // The user did not ask for this question and may be typing on as it
    // comes: no typed key answers it.
    const Message_answer answer = Dialogs().unasked_question(
        this, QStringLiteral("Confirm"),
        QStringLiteral("File \"%1\" has been changed outside the editor\r\n%2Do you wish to reload it?")
            .arg(document.File_Name,
                 modified ? QStringLiteral("The changes made in the editor can be brought back with Undo.\r\n")
                          : QString()));
    Keyboard_to_text();
    QFile file(document.File_Name);
    const bool kept = answer != Message_answer::Yes;
    QString refusal;
    std::optional<QByteArray> read;
    if (!kept && file.open(QIODevice::ReadOnly))
        read = Read_document(file, &refusal);
    if (!read) {
        // The text is no longer the file's: it counts as modified, so that
        // a save or compile writes it (asking first).
        document.Declined_Version = now;
        SyntaxMemo1Change();
        if (!refusal.isEmpty())
            Show_error(refusal);  // the text stays as it was
        return;
    }
    const QByteArray& bytes = *read;
    if (shown) {
        document.Reload_Into_Memo(bytes, *SyntaxMemo1);
        SyntaxMemo1Change();
        Refresh_Listings();
        return;
    }
    // A document of another tab takes its new text where it is: its text
    // passes through the control and the document shown comes back, with
    // no event (and so no paint) in between.
    TFileObject* shown_document = Current_Document;
    Show_document(document);
    document.Reload_Into_Memo(bytes, *SyntaxMemo1);
    Show_document(*shown_document);
    SyntaxMemo1Change();
}

int TEditorMainForm::Disk_check_delay() const {
    // The first time the window gets the keyboard no click can be under way.
    return Keyboard_lost_once ? Click_settle_ms : 0;
}

bool TEditorMainForm::May_check_disk() const {
    return !Checking_disk && !In_compile && QApplication::activeModalWidget() == nullptr &&
           QApplication::activePopupWidget() == nullptr;
}

void TEditorMainForm::Check_shown_file_on_disk() {
    if (QGuiApplication::mouseButtons() != Qt::NoButton) {
        // The click that changed the tab is not over yet: its release must
        // not fall to the question.
        QTimer::singleShot(Click_settle_ms, this, &TEditorMainForm::Check_shown_file_on_disk);
        return;
    }
    if (Current_Document == nullptr || !May_check_disk())
        return;
    Checking_disk = true;
    const std::unique_ptr<bool, void (*)(bool*)> done(&Checking_disk, [](bool* flag) { *flag = false; });
    Check_document_on_disk(*Current_Document);
}

void TEditorMainForm::Check_files_on_disk() {
    if (QApplication::activePopupWidget() != nullptr || QGuiApplication::mouseButtons() != Qt::NoButton) {
        // A menu is open, or a click is under way (a click on a tab that
        // brought the editor back): the questions wait until it is over,
        // so that the click is not lost to a question and its tab is the
        // one shown when they are asked.
        QTimer::singleShot(Click_settle_ms, this, &TEditorMainForm::Check_files_on_disk);
        return;
    }
    if (!May_check_disk())
        return;
    Checking_disk = true;
    const std::unique_ptr<bool, void (*)(bool*)> done(&Checking_disk, [](bool* flag) { *flag = false; });
    // Each document is asked about where it is: the user stays on the tab
    // they are working in.
    for (std::size_t i = 0; i < Tab_documents.size(); ++i)
        Check_document_on_disk(*Tab_documents[i]);
}

void TEditorMainForm::closeEvent(QCloseEvent* event) {
    if (Process_launcher::Instance().Running()) {
        const Message_answer answer = Dialogs().message(
            this, Message_kind::Confirmation, QStringLiteral("Confirm"),
            QStringLiteral("A program started by the editor is still running\r\nStop it and close the editor?"),
            Message_buttons::Yes_no);
        if (answer == Message_answer::No) {
            event->ignore();
            return;
        }
    }
    // An edit of the assembler listing would go with the editor: asked
    // before the tabs, as a changed tab is (the user's own Exit, so the
    // ordinary box). No keeps the editor open with the edit.
    if (const TASMList* listing = Asm_window(); listing != nullptr && listing->Text_modified() &&
        Dialogs().message(this, Message_kind::Confirmation, QStringLiteral("Confirm"),
                          QStringLiteral("The assembler text has been changed\r\nDiscard the changes?"),
                          Message_buttons::Yes_no) != Message_answer::Yes) {
        event->ignore();
        return;
    }
    QString history_problem;
    if (FormClose(&history_problem)) {
        Process_launcher::Instance().Kill_child();
        // An open find or replace dialog writes its histories as it closes.
        for (Search_dialog* dialog : {static_cast<Search_dialog*>(Windows.find), static_cast<Search_dialog*>(Windows.replace)})
            if (dialog != nullptr && dialog->isVisible() && !dialog->Close_at_exit())
                history_problem = History_store->Store_Error();
        // What the history file did not take is lost now: said once.
        if (!history_problem.isEmpty())
            Report_history_not_saved(this, history_problem, Failure_notice::At_exit);
        event->accept();
    } else {
        event->ignore();
    }
}

}  // namespace quarlo
