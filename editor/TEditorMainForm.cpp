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
#include "Command_builder.h"
#include "LoadHexFile.h"
#include "Path_dialogs.h"
#include "Process_launcher.h"
#include "Properties_dialog.h"
#include "Result_file.h"
#include "source/File_paths.h"

#include <optional>
#include <string_view>

#include <Qsci/qscicommand.h>
#include <Qsci/qscicommandset.h>
#include <Qsci/qscilexer.h>

#include <QAction>
#include <QActionGroup>
#include <QCloseEvent>
#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QMenuBar>
#include <QPainter>
#include <QStatusBar>
#include <QStyle>
#include <QTabBar>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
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

// The width a status panel needs to show a text whole in its own font.
int Panel_width_for(const QLabel& panel, const QString& text) {
    return panel.fontMetrics().horizontalAdvance(text) + 2 * panel.frameWidth() + 8;
}

// Small pictures of our own for the tool buttons, used where the desktop's
// icon theme has no icon of the name asked for.
QIcon Drawn_icon(const char* picture) {
    QPixmap pixmap(24, 24);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor ink(0x30, 0x30, 0x40);
    p.setPen(QPen(ink, 1.5));
    const std::string_view name(picture);
    auto page = [&](QRectF r) {
        p.setBrush(Qt::white);
        p.drawRect(r);
        p.setBrush(Qt::NoBrush);
    };
    auto lines = [&](double x0, double x1, double y0, int count) {
        for (int i = 0; i < count; ++i)
            p.drawLine(QPointF(x0, y0 + i * 3), QPointF(x1, y0 + i * 3));
    };
    if (name == "print") {  // a printer with its sheet
        page(QRectF(7, 3, 10, 8));
        p.setBrush(QColor(0xB0, 0xB0, 0xB8));
        p.drawRoundedRect(QRectF(3, 10, 18, 8), 2, 2);
        page(QRectF(7, 15, 10, 6));
    } else if (name == "cut") {  // scissors
        p.drawLine(QPointF(7, 3), QPointF(15, 15));
        p.drawLine(QPointF(17, 3), QPointF(9, 15));
        p.drawEllipse(QRectF(4, 15, 6, 6));
        p.drawEllipse(QRectF(14, 15, 6, 6));
    } else if (name == "copy") {  // two sheets
        page(QRectF(3, 3, 12, 14));
        page(QRectF(9, 7, 12, 14));
        lines(11.5, 18.5, 11, 3);
    } else if (name == "paste") {  // a clipboard with a sheet
        p.setBrush(QColor(0xC8, 0xA0, 0x60));
        p.drawRoundedRect(QRectF(3, 4, 14, 17), 2, 2);
        p.setBrush(QColor(0x90, 0x90, 0x90));
        p.drawRect(QRectF(7, 2, 6, 4));
        page(QRectF(10, 9, 11, 13));
        lines(12, 19, 13, 3);
    } else if (name == "indent" || name == "undent") {  // lines and an arrow
        lines(11, 21, 5, 5);
        const bool in = name == "indent";
        p.drawLine(QPointF(3, 11), QPointF(9, 11));
        p.drawLine(QPointF(in ? 9 : 3, 11), QPointF(6, 8));
        p.drawLine(QPointF(in ? 9 : 3, 11), QPointF(6, 14));
    } else if (name == "chip") {  // a device with its pins
        p.setBrush(QColor(0x38, 0x38, 0x38));
        p.drawRect(QRectF(7, 3, 10, 18));
        for (int i = 0; i < 4; ++i) {
            p.drawLine(QPointF(3, 5.5 + i * 4), QPointF(7, 5.5 + i * 4));
            p.drawLine(QPointF(17, 5.5 + i * 4), QPointF(21, 5.5 + i * 4));
        }
    } else if (name == "listing") {  // a sheet of code lines
        page(QRectF(5, 2, 14, 20));
        lines(8, 16, 6, 5);
    }
    return QIcon(pixmap);
}

// The desktop theme's icon of a freedesktop name, else the fallback.
QIcon Theme_icon(const char* name, const QIcon& fallback) {
    return QIcon::fromTheme(QString::fromLatin1(name), fallback);
}

}  // namespace

int Find_Tab_Of_File(const QString& file_name, const std::vector<std::unique_ptr<TFileObject>>& tabs) {
    for (std::size_t i = 0; i < tabs.size(); ++i)
        if (tabs[i]->File_Name == file_name)
            return int(i);
    return -1;
}

TEditorMainForm::TEditorMainForm(const QString& command_line_file, QWidget* parent)
    : QMainWindow(parent), Command_Line_File(command_line_file) {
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

    Build_tool_bar();
    Build_menus();
    Build_context_menus();
    Connect_result_commands();
    Connect_editing_commands();
    Prune_control_keys();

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
    connect(SyntaxMemo1, &Syntax_memo::Files_dropped, this, &TEditorMainForm::SyntaxMemo1FilesDropped);
    // Files changed by another program are looked for whenever the editor
    // gets the keyboard back: the application or the main window becoming
    // active, and the text taking the focus (after a click in it).
    SyntaxMemo1->installEventFilter(this);
    connect(qApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
        if (state == Qt::ApplicationActive && Shown_once)
            QTimer::singleShot(0, this, &TEditorMainForm::Check_files_on_disk);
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
    if (!QFileInfo(History_store->Store_Path()).isFile())
        Show_error(QStringLiteral("Cannot create file \"%1\"").arg(History_store->Store_Path()));
    History_store->Set_Last_Search_Text(QString());
    History_store->Set_Last_Search_Options(0);

    Recent_Files.clear();
    Update_MRUList();
}

void TEditorMainForm::Create_forms() {
    ParserRepository = new TParserRepository(this);
    Forms[QStringLiteral("TParserRepository")] = ParserRepository;
    const std::vector<QWidget*> forms = {
        new TEdFindDlg(this),  new TEdReplDlg(this),     new TGotoLineDialog(this),
        new TASMList(this),    new TProgPath(this),      new THEXList(this),
        new TReport(this),     new TEPICPath(this),      new TDATAList(this),
        new TAboutForm(this),  new TASCII(this),         new TBootloader_Parameters(this),
        new TFind_MELOADER(this), new TDummy_Virtual_Form(this), new Properties_dialog(this),
    };
    for (QWidget* form : forms)
        Forms[form->objectName()] = form;
    for (auto [form, check] : {std::pair{"TASMList", "ShowAsm"}, std::pair{"THEXList", "ShowHEX"},
                               std::pair{"TDATAList", "ShowData"}, std::pair{"TReport", "ShowReport"}}) {
        QAction* item = Action(QString::fromLatin1(check));
        if (auto* window = qobject_cast<Result_window*>(Form(QString::fromLatin1(form)))) {
            connect(window, &Result_window::Closed, item, [item] { item->setChecked(false); });
            // The check mark tells whether the window is visible, whoever
            // showed or hid it.
            connect(window, &Result_window::Shown_changed, item, [item](bool shown) { item->setChecked(shown); });
            // The menu keys (F1 to F11 and the others) reach the main
            // window's commands while this window is the active one.
            for (const auto& [name, action] : Actions)
                if (!action->shortcuts().isEmpty() && action->shortcutContext() == Qt::WindowShortcut)
                    window->addAction(action);
        }
    }
    if (TReport* report = Report_window())
        connect(report, &Result_window::Closed, this, [this] { Report_Wanted = false; });
    // A Re-Assemble that failed shows the assembler's errors at once.
    if (TASMList* listing = Asm_window())
        connect(listing, &TASMList::Assembly_failed, this, [this](const QStringList& lines) {
            if (TReport* report = Report_window()) {
                report->setEnabled(true);
                Show_report_beside_status_bar();
                report->Set_lines(lines);
            }
        });
}

QWidget* TEditorMainForm::Form(const QString& class_name) const {
    const auto found = Forms.find(class_name);
    return found == Forms.end() ? nullptr : found->second;
}

QAction* TEditorMainForm::Make_action(const QString& name, const QString& caption, const QString& shortcut) {
    auto* action = new QAction(caption, this);
    action->setObjectName(name);
    if (!shortcut.isEmpty())
        action->setShortcut(QKeySequence(shortcut));
    Actions[name] = action;
    return action;
}

QAction* TEditorMainForm::Action(const QString& name) const {
    const auto found = Actions.find(name);
    return found == Actions.end() ? nullptr : found->second;
}

void TEditorMainForm::Build_tool_bar() {
    Toolpanel = addToolBar(QStringLiteral("Toolpanel"));
    Toolpanel->setObjectName(QStringLiteral("Toolpanel"));
    Toolpanel->setMovable(false);
    Toolpanel->setIconSize(QSize(24, 24));
    Toolpanel->setFixedHeight(34);
    QStyle* s = style();
    struct Button {
        const char* name;
        const char* tip;
        QIcon icon;
    };
    const std::vector<Button> buttons = {
        {"NewButton", "Create a new file", Theme_icon("document-new", s->standardIcon(QStyle::SP_FileIcon))},
        {"OpenButton", "Open an existing file", Theme_icon("document-open", s->standardIcon(QStyle::SP_DirOpenIcon))},
        {"SaveButton", "Save current file", Theme_icon("document-save", s->standardIcon(QStyle::SP_DialogSaveButton))},
        {"PrintButton", "Print current file", Theme_icon("document-print", Drawn_icon("print"))},
        {"PreviewButton", "Preview print of current file",
         Theme_icon("document-print-preview", s->standardIcon(QStyle::SP_FileDialogContentsView))},
        {"CutButton", "Cut selection to clipboard", Theme_icon("edit-cut", Drawn_icon("cut"))},
        {"CopyButton", "Copy selection to clipboard", Theme_icon("edit-copy", Drawn_icon("copy"))},
        {"PasteButton", "Paste clipboard to file", Theme_icon("edit-paste", Drawn_icon("paste"))},
        {"UndoButton", "Undo last action", Theme_icon("edit-undo", s->standardIcon(QStyle::SP_ArrowBack))},
        {"RedoButton", "Redo last action", Theme_icon("edit-redo", s->standardIcon(QStyle::SP_ArrowForward))},
        {"IndentButton", "Indent selected lines", Theme_icon("format-indent-more", Drawn_icon("indent"))},
        {"UndentButton", "Un-indent selected lines", Theme_icon("format-indent-less", Drawn_icon("undent"))},
        {"CompileButton", "Compile the BASIC Program",
         Theme_icon("system-run", s->standardIcon(QStyle::SP_MediaPlay))},
        {"ProgramButton", "Program PIC device", Theme_icon("media-flash", Drawn_icon("chip"))},
        {"DownloadButton", "Download the HEX file Serially", Theme_icon("go-down", s->standardIcon(QStyle::SP_ArrowDown))},
        {"ASMButton", "Display compiled code", Theme_icon("text-x-script", Drawn_icon("listing"))},
    };
    for (const Button& b : buttons) {
        QAction* action = Make_action(QString::fromLatin1(b.name), QString::fromLatin1(b.tip));
        action->setIcon(b.icon);
        action->setToolTip(QString::fromUtf8(b.tip));
        action->setStatusTip(QString::fromUtf8(b.tip));
        Toolpanel->addAction(action);
        if (auto* button = qobject_cast<QToolButton*>(Toolpanel->widgetForAction(action))) {
            button->setAutoRaise(true);
            button->setFixedSize(24, 24);
        }
    }
    connect(Action("NewButton"), &QAction::triggered, this, &TEditorMainForm::NewButtonClick);
    connect(Action("OpenButton"), &QAction::triggered, this, &TEditorMainForm::OpenButtonClick);
    connect(Action("SaveButton"), &QAction::triggered, this, [this] { SaveButtonClick(); });
}

void TEditorMainForm::Build_menus() {
    QMenuBar* bar = menuBar();
    bar->setObjectName(QStringLiteral("MainMenu1"));

    QMenu* file = bar->addMenu(QStringLiteral("&File"));
    file->setObjectName(QStringLiteral("File1"));
    file->addAction(Make_action(QStringLiteral("New1"), QStringLiteral("&New")));
    file->addAction(Make_action(QStringLiteral("Open1"), QStringLiteral("&Open..."), QStringLiteral("Ctrl+O")));
    Reopen1 = file->addMenu(QStringLiteral("Re-open..."));
    Reopen1->setObjectName(QStringLiteral("Reopen1"));
    Actions[QStringLiteral("Reopen1")] = Reopen1->menuAction();
    Actions[QStringLiteral("N2")] = file->addSeparator();
    file->addAction(Make_action(QStringLiteral("Save1"), QStringLiteral("&Save"), QStringLiteral("Ctrl+S")));
    file->addAction(Make_action(QStringLiteral("SaveAs1"), QStringLiteral("Save &As..."), QStringLiteral("Ctrl+Alt+S")));
    file->addAction(Make_action(QStringLiteral("Close1"), QStringLiteral("&Close")));
    file->addAction(Make_action(QStringLiteral("CloseAll1"), QStringLiteral("Close Al&l")));
    Actions[QStringLiteral("N3")] = file->addSeparator();
    file->addAction(Make_action(QStringLiteral("Print1"), QStringLiteral("&Print")));
    file->addAction(Make_action(QStringLiteral("PrintSetup1"), QStringLiteral("Print Se&tup...")));
    QAction* preview = Make_action(QStringLiteral("PrintPreview1"), QStringLiteral("Print Preview..."));
    preview->setEnabled(false);
    file->addAction(preview);
    Actions[QStringLiteral("N4")] = file->addSeparator();
    file->addAction(Make_action(QStringLiteral("Exit1"), QStringLiteral("E&xit")));

    QMenu* edit = bar->addMenu(QStringLiteral("&Edit"));
    edit->setObjectName(QStringLiteral("Edit1"));
    Actions[QStringLiteral("Edit1")] = edit->menuAction();
    edit->addAction(Make_action(QStringLiteral("Undo1"), QStringLiteral("&Undo")));
    edit->addAction(Make_action(QStringLiteral("Redo1"), QStringLiteral("&Redo")));
    Actions[QStringLiteral("N1")] = edit->addSeparator();
    edit->addAction(Make_action(QStringLiteral("Cut1"), QStringLiteral("Cu&t")));
    edit->addAction(Make_action(QStringLiteral("Copy1"), QStringLiteral("&Copy")));
    edit->addAction(Make_action(QStringLiteral("Paste1"), QStringLiteral("&Paste")));
    edit->addAction(Make_action(QStringLiteral("Delete1"), QStringLiteral("&Delete")));
    edit->addAction(Make_action(QStringLiteral("SelectAll1"), QStringLiteral("Select &All"), QStringLiteral("Ctrl+A")));
    Actions[QStringLiteral("N9")] = edit->addSeparator();
    edit->addAction(Make_action(QStringLiteral("Upper1"), QStringLiteral("Upper"), QStringLiteral("Ctrl+F5")));
    edit->addAction(Make_action(QStringLiteral("Lower1"), QStringLiteral("Lower"), QStringLiteral("Shift+F5")));
    edit->addAction(Make_action(QStringLiteral("Capitalise1"), QStringLiteral("Capitalise"), QStringLiteral("F5")));

    QMenu* search = bar->addMenu(QStringLiteral("&Search"));
    search->setObjectName(QStringLiteral("Search1"));
    Actions[QStringLiteral("Search1")] = search->menuAction();
    search->addAction(Make_action(QStringLiteral("Find1"), QStringLiteral("&Find..."), QStringLiteral("Ctrl+F")));
    search->addAction(Make_action(QStringLiteral("Replace1"), QStringLiteral("&Replace..."), QStringLiteral("Ctrl+R")));
    search->addAction(Make_action(QStringLiteral("Searchagain1"), QStringLiteral("&Search Again"), QStringLiteral("F3")));
    search->addAction(Make_action(QStringLiteral("Showall1"), QStringLiteral("Show &all")));
    search->addAction(Make_action(QStringLiteral("Gotolinenumber1"), QStringLiteral("&Goto line number"), QStringLiteral("Alt+G")));

    QMenu* options = bar->addMenu(QStringLiteral("&Options"));
    options->setObjectName(QStringLiteral("Options1"));
    Actions[QStringLiteral("Options1")] = options->menuAction();
    options->addAction(Make_action(QStringLiteral("Properties2"), QStringLiteral("&Properties...")));
    options->addAction(Make_action(QStringLiteral("Font1"), QStringLiteral("&Font...")));
    options->addAction(Make_action(QStringLiteral("Linenumberfont1"), QStringLiteral("&Line number font...")));
    Actions[QStringLiteral("N10")] = options->addSeparator();
    QMenu* choose_prog = options->addMenu(QStringLiteral("Choose Programmer..."));
    choose_prog->setObjectName(QStringLiteral("ChooseProg"));
    Actions[QStringLiteral("ChooseProg")] = choose_prog->menuAction();
    auto* programmers = new QActionGroup(this);
    for (QAction* a : {Make_action(QStringLiteral("EpicProg"), QStringLiteral("Epic")),
                       Make_action(QStringLiteral("ExtProg"), QStringLiteral("Undefined"))}) {
        a->setCheckable(true);
        programmers->addAction(a);
        choose_prog->addAction(a);
    }
    options->addAction(Make_action(QStringLiteral("ProgrammerPath"), QStringLiteral("Programmer Path...")));
    options->addAction(Make_action(QStringLiteral("EPIC_Directory"), QStringLiteral("EPIC Path...")));
    Actions[QStringLiteral("N11")] = options->addSeparator();
    QMenu* choose_boot = options->addMenu(QStringLiteral("Choose Bootloader"));
    choose_boot->setObjectName(QStringLiteral("ChooseBootloader1"));
    Actions[QStringLiteral("ChooseBootloader1")] = choose_boot->menuAction();
    auto* loaders = new QActionGroup(this);
    for (QAction* a : {Make_action(QStringLiteral("Standard_Bootloader_Option"), QStringLiteral("Standard")),
                       Make_action(QStringLiteral("MELoader_Option"), QStringLiteral("MELoader")),
                       Make_action(QStringLiteral("QUARLO_IR_Bootloader_Option"), QStringLiteral("QUARLO IR")),
                       Make_action(QStringLiteral("External_Bootloader_Option"), QStringLiteral("Undefined"))}) {
        a->setCheckable(true);
        loaders->addAction(a);
        choose_boot->addAction(a);
    }
    Action(QStringLiteral("QUARLO_IR_Bootloader_Option"))->setVisible(false);
    Action(QStringLiteral("QUARLO_IR_Bootloader_Option"))->setEnabled(false);
    options->addAction(Make_action(QStringLiteral("BootloaderPath"), QStringLiteral("Bootloader Path...")));
    options->addAction(Make_action(QStringLiteral("MELoaderPath"), QStringLiteral("MELOADER Path...")));
    Actions[QStringLiteral("N15")] = options->addSeparator();
    options->addAction(Make_action(QStringLiteral("DownloadItem"), QStringLiteral("Download"), QStringLiteral("F11")));
    options->addAction(Make_action(QStringLiteral("CompileBASIC"), QStringLiteral("Compile"), QStringLiteral("F9")));
    options->addAction(Make_action(QStringLiteral("ProgramPIC"), QStringLiteral("Program"), QStringLiteral("F10")));
    QAction* tools_line = options->addSeparator();
    Actions[QStringLiteral("Option_Line13")] = tools_line;
    tools_line->setVisible(false);
    QMenu* run = options->addMenu(QStringLiteral("Run"));
    run->setObjectName(QStringLiteral("Run_Program_Option"));
    Actions[QStringLiteral("Run_Program_Option")] = run->menuAction();
    run->menuAction()->setVisible(false);
    run->menuAction()->setEnabled(false);

    QMenu* view = bar->addMenu(QStringLiteral("&View"));
    view->setObjectName(QStringLiteral("View1"));
    Actions[QStringLiteral("View1")] = view->menuAction();
    for (auto [name, caption, key] : {std::tuple{"ShowReport", "REPORT Window", "F1"},
                                      std::tuple{"ShowAsm", "ASSEMBLER Data", "F2"},
                                      std::tuple{"ShowHEX", "PROGRAM Data", "F4"},
                                      std::tuple{"ShowData", "EEPROM Data", "F6"}}) {
        QAction* a = Make_action(QString::fromLatin1(name), QString::fromLatin1(caption), QString::fromLatin1(key));
        a->setCheckable(true);
        view->addAction(a);
    }
    Actions[QStringLiteral("N7")] = view->addSeparator();
    view->addAction(Make_action(QStringLiteral("Terminal1"), QStringLiteral("Serial Terminal")));
    Actions[QStringLiteral("N12")] = view->addSeparator();
    view->addAction(Make_action(QStringLiteral("CalculatorItem"), QStringLiteral("Calculator")));
    view->addAction(Make_action(QStringLiteral("ASCIITable1"), QStringLiteral("ASCII Table")));

    QMenu* help = bar->addMenu(QStringLiteral("&Help"));
    help->setObjectName(QStringLiteral("Help1"));
    help->addAction(Make_action(QStringLiteral("HelpMenuItem"), QStringLiteral("Help")));
    help->addAction(Make_action(QStringLiteral("About1"), QStringLiteral("&About")));

    connect(Action("New1"), &QAction::triggered, this, &TEditorMainForm::NewButtonClick);
    connect(Action("Open1"), &QAction::triggered, this, &TEditorMainForm::OpenButtonClick);
    connect(Action("Save1"), &QAction::triggered, this, [this] { SaveButtonClick(); });
    connect(Action("SaveAs1"), &QAction::triggered, this, [this] { SaveAs1Click(); });
    connect(Action("Close1"), &QAction::triggered, this, [this] { Close1Click(); });
    connect(Action("CloseAll1"), &QAction::triggered, this, [this] { CloseAll1Click(); });
    connect(Action("Exit1"), &QAction::triggered, this, &TEditorMainForm::Exit1Click);
    connect(Action("About1"), &QAction::triggered, this, &TEditorMainForm::About1Click);
}

void TEditorMainForm::Build_context_menus() {
    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    QAction* close_page = Make_action(QStringLiteral("Closepage1"), QStringLiteral("Close page"), QStringLiteral("Ctrl+F4"));
    PopupMenu1->addAction(close_page);
    addAction(close_page);  // the shortcut works while the window is active
    PopupMenu1->addSeparator();
    PopupMenu1->addAction(Make_action(QStringLiteral("Cut2"), QStringLiteral("Cut")));
    PopupMenu1->addAction(Make_action(QStringLiteral("Copy2"), QStringLiteral("Copy")));
    PopupMenu1->addAction(Make_action(QStringLiteral("Paste2"), QStringLiteral("Paste")));
    PopupMenu1->addAction(Make_action(QStringLiteral("Delete2"), QStringLiteral("Delete")));
    PopupMenu1->addAction(Make_action(QStringLiteral("Selectall2"), QStringLiteral("Select all")));
    PopupMenu1->addSeparator();
    QMenu* toggle = PopupMenu1->addMenu(QStringLiteral("Toggle bookmark"));
    toggle->setObjectName(QStringLiteral("Togglebookmark1"));
    Actions[QStringLiteral("Togglebookmark1")] = toggle->menuAction();
    QMenu* go_to = PopupMenu1->addMenu(QStringLiteral("Goto bookmark"));
    go_to->setObjectName(QStringLiteral("Gotobookmark1"));
    Actions[QStringLiteral("Gotobookmark1")] = go_to->menuAction();
    for (int mark = 0; mark < 10; ++mark) {
        toggle->addAction(Make_action(QStringLiteral("Togglebookmark1_%1").arg(mark), QStringLiteral("Bookmark &%1").arg(mark)));
        go_to->addAction(Make_action(QStringLiteral("Gotobookmark1_%1").arg(mark), QStringLiteral("Bookmark &%1").arg(mark)));
    }
    PopupMenu1->addSeparator();
    PopupMenu1->addAction(Make_action(QStringLiteral("Compile1"), QStringLiteral("Compile")));
    PopupMenu1->addAction(Make_action(QStringLiteral("ProgramPIC1"), QStringLiteral("Program PIC")));
    PopupMenu1->addAction(Make_action(QStringLiteral("SerialDownloadProgram1"), QStringLiteral("Download Program")));
    QAction* divider = PopupMenu1->addSeparator();
    Actions[QStringLiteral("PoPup_Menu_Divider")] = divider;
    divider->setVisible(false);
    QMenu* run = PopupMenu1->addMenu(QStringLiteral("Run"));
    run->setObjectName(QStringLiteral("PopUp_Menu_RUNLIST"));
    Actions[QStringLiteral("PopUp_Menu_RUNLIST")] = run->menuAction();
    run->menuAction()->setVisible(false);
    run->menuAction()->setEnabled(false);

    connect(close_page, &QAction::triggered, this, [this] { Close1Click(); });

    PopupMenu2 = new QMenu(this);
    PopupMenu2->setObjectName(QStringLiteral("PopupMenu2"));
    QAction* close_page2 = Make_action(QStringLiteral("Closepage2"), QStringLiteral("Close page"));
    close_page2->setShortcut(QKeySequence(QStringLiteral("Ctrl+F4")));
    close_page2->setShortcutContext(Qt::WidgetShortcut);  // shown in the menu; Closepage1 serves the key
    PopupMenu2->addAction(close_page2);
    PopupMenu2->addAction(Make_action(QStringLiteral("ReOpenFile"), QStringLiteral("Re-Open File")));
    connect(close_page2, &QAction::triggered, this, &TEditorMainForm::Closepage2Click);
    connect(Action("ReOpenFile"), &QAction::triggered, this, &TEditorMainForm::ReOpenFileClick);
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
    for (const auto& [name, action] : Actions)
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

void TEditorMainForm::Write_working_folder() {
    Write_setting(QStringLiteral("WORKING_DIRECTORY"), QStringLiteral("PATHNAME"), Working_Folder);
}

void TEditorMainForm::Remember_recent(const QString& file_name) {
    if (file_name != No_name && !Recent_Files.contains(file_name, Qt::CaseInsensitive))
        Recent_Files.prepend(file_name);
    if (!History_store->Save_MRU_List(Recent_Files))
        Show_error(QStringLiteral("Cannot write file \"%1\"").arg(History_store->Store_Path()));
}

void TEditorMainForm::Keep_current_state() {
    if (Current_Document == nullptr)
        return;
    Current_Document->Save_State(*SyntaxMemo1);
    Current_Document->Marks = Marks_Shown;
}

bool TEditorMainForm::Save_if_wanted(TFileObject& document) {
    const Message_answer answer = Dialogs().message(
        this, Message_kind::Confirmation, QStringLiteral("Confirm"),
        QStringLiteral("File \"%1\" has been modified\r\nSave changes ?").arg(document.File_Name),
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

bool TEditorMainForm::OpenFile(const QString& name) {
    // Documents, tabs and recent files hold absolute paths, so that they
    // mean the same file from any folder.
    const QString file_name = name.isEmpty() || name == No_name ? name : QFileInfo(name).absoluteFilePath();
    const QString not_found = QStringLiteral("Cannot Find or Open File\r\"%1\"").arg(file_name);
    if (!QFileInfo(file_name).isFile()) {
        Dialogs().message(this, Message_kind::Error, QStringLiteral("Error"), not_found, Message_buttons::Ok);
        return false;
    }
    const int open_at = Find_Tab_Of_File(file_name, Tab_documents);
    if (open_at >= 0) {
        Bring_To_Foreground(this);
        SyntaxMemo1->setFocus();
        const Message_answer answer = Dialogs().message(
            this, Message_kind::Information, QStringLiteral("Information"),
            QStringLiteral("File \"%1\" is already open\rDo you wish to reload ?").arg(file_name),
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
        Dialogs().message(this, Message_kind::Error, QStringLiteral("Error"), not_found, Message_buttons::Ok);
        return false;
    }
    const QByteArray bytes = file.readAll();
    file.close();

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

bool TEditorMainForm::SaveButtonClick() {
    if (Current_Document == nullptr)
        return false;
    if (Current_Document->File_Name == No_name && !SaveAs1Click())
        return false;
    const QString file_name = Current_Document->File_Name;
    if (Current_Document->Changed_On_Disk()) {
        const Message_answer answer = Dialogs().message(
            this, Message_kind::Confirmation, QStringLiteral("Confirm"),
            QStringLiteral("File \"%1\" has been changed on disk since it was loaded or saved\r\n"
                           "Overwrite it with the text in the editor?")
                .arg(file_name),
            Message_buttons::Yes_no);
        if (answer != Message_answer::Yes)
            return false;
    }
    // The back-up copy holds the file as it is on disk; without an old file
    // there is nothing to back up, and a failed back-up does not stop the save.
    if (QFileInfo(file_name).isFile()) {
        const QString backup = QString::fromLocal8Bit(Change_extension(file_name.toLocal8Bit().toStdString(), ".BAK").c_str());
        QFile old(file_name);
        QString error;
        if (!old.open(QIODevice::ReadOnly)) {
            error = old.errorString();
        } else {
            const QByteArray bytes = old.readAll();
            old.close();
            if (backup != file_name)
                error = Write_file_atomically(backup, bytes);
        }
        if (!error.isEmpty())
            Show_error(QStringLiteral("Cannot write the back-up copy \"%1\"\r%2").arg(backup, error));
    }
    QString error;
    if (!Current_Document->Save_To_File(file_name, *SyntaxMemo1, error)) {
        Show_error(QStringLiteral("Cannot write file \"%1\"\r%2").arg(file_name, error));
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
    QString error;
    if (!Current_Document->Save_To_File(chosen, *SyntaxMemo1, error)) {
        Show_error(QStringLiteral("Cannot write file \"%1\"\r%2").arg(chosen, error));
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
    Keep_current_state();
    Current_Document = selected;
    selected->Restore_State(*SyntaxMemo1);
    Marks_Shown = selected->Marks;
    Give_control_parser();
    SyntaxMemo1->setFocus();
    setWindowTitle(selected->File_Name);
    SyntaxMemo1Change();
    Refresh_Listings();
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

bool TEditorMainForm::FormClose() {
    if (Current_Document == nullptr)
        return true;
    Keep_current_state();
    while (!Tab_documents.empty()) {
        TFileObject* document = Tab_documents.front().get();
        Current_Document = document;
        if (document->Store_Is_Modified()) {
            document->Restore_State(*SyntaxMemo1);
            Marks_Shown = document->Marks;
            Select_tab(0);
            SyntaxMemo1Change();
            if (!Save_if_wanted(*document))
                return false;  // the document stays current, in the control
            document->Save_State(*SyntaxMemo1);
        }
        Remember_recent(document->File_Name);
        Remove_tab(0);
    }
    Current_Document = nullptr;
    if (ParserRepository != nullptr)
        ParserRepository->Save_Parser_Settings();
    const QList<QAction*> items = Reopen1->actions();
    for (qsizetype i = 1; i < items.size(); ++i) {
        Reopen1->removeAction(items[i]);
        delete items[i];
    }
    return true;
}

void TEditorMainForm::Exit1Click() { close(); }

void TEditorMainForm::About1Click() {
    if (auto* about = qobject_cast<QDialog*>(Form(QStringLiteral("TAboutForm"))))
        Dialogs().run_modal(*about);
}

void TEditorMainForm::SyntaxMemo1Change() {
    const QString programmer_name = Read_setting(QStringLiteral("EXT_PROG"), QStringLiteral("NAME"), QStringLiteral("Undefined"));
    const QString loader_name = Read_setting(QStringLiteral("EXT_BOOTLOADER"), QStringLiteral("NAME"), QStringLiteral("Undefined"));
    const QString programmer = Read_setting(QStringLiteral("PROGRAMMER"), QStringLiteral("TYPE"), QStringLiteral("EPIC"));
    const QString loader = Read_setting(QStringLiteral("BOOTLOADER"), QStringLiteral("TYPE"), QStringLiteral("STANDARD"));
    Action("ExtProg")->setText(programmer_name);
    if (programmer == QStringLiteral("EPIC"))
        Action("EpicProg")->setChecked(true);
    else if (programmer == QStringLiteral("OTHER"))
        Action("ExtProg")->setChecked(true);
    Action("External_Bootloader_Option")->setText(loader_name);
    if (loader == QStringLiteral("STANDARD"))
        Action("Standard_Bootloader_Option")->setChecked(true);
    else if (loader == QStringLiteral("QUARLO_IR") && Action("QUARLO_IR_Bootloader_Option")->isEnabled())
        Action("QUARLO_IR_Bootloader_Option")->setChecked(true);
    else if (loader == QStringLiteral("MELOADER"))
        Action("MELoader_Option")->setChecked(true);
    else if (loader == QStringLiteral("OTHER"))
        Action("External_Bootloader_Option")->setChecked(true);

    static const char* const document_items[] = {
        "SaveButton", "CutButton", "CopyButton", "PasteButton", "UndoButton", "RedoButton",
        "PrintButton", "PreviewButton", "IndentButton", "UndentButton", "Save1", "SaveAs1",
        "Close1", "CloseAll1", "Edit1", "Search1", "Options1", "PrintSetup1", "PrintPreview1",
        "Print1", "N2", "N3", "View1"};
    static const char* const compile_buttons[] = {"CompileButton", "ProgramButton", "DownloadButton", "ASMButton"};
    const bool open = OpenFilesTab->count() > 0;
    for (const char* name : document_items)
        Action(QString::fromLatin1(name))->setVisible(open);
    for (const char* name : compile_buttons)
        Action(QString::fromLatin1(name))->setVisible(open);
    if (open) {
        Show_Edit_Area();
        Action("SaveButton")->setEnabled(true);
        Action("ProgramButton")->setEnabled(!Process_launcher::Instance().Running());
        Action("DownloadButton")->setEnabled(!Process_launcher::Instance().Running());
        Action("Searchagain1")->setEnabled(History_store != nullptr && !History_store->Last_Search_Text().isEmpty());
        int line = 0;
        int column = 0;
        SyntaxMemo1->getCursorPosition(&line, &column);
        StatusBar1[0]->setText(QString::asprintf("%6d:%4d", line + 1, column + 1));
        const bool modified = Current_Document != nullptr && Current_Document->Is_Modified(SyntaxMemo1);
        StatusBar1[1]->setText(modified ? QStringLiteral("Modified") : QString());
        const bool selection = SyntaxMemo1->hasSelectedText();
        Action("UndoButton")->setEnabled(SyntaxMemo1->Text_modified());
        Action("RedoButton")->setEnabled(SyntaxMemo1->isRedoAvailable());
        Action("PasteButton")->setEnabled(SyntaxMemo1->SendScintilla(QsciScintillaBase::SCI_CANPASTE) != 0);
        Action("CutButton")->setEnabled(selection);
        Action("CopyButton")->setEnabled(selection);
        Action("IndentButton")->setEnabled(selection);
        Action("UndentButton")->setEnabled(selection);
        StatusBar1[5]->setText(SyntaxMemo1->isReadOnly() ? QStringLiteral(" Read only")
                               : SyntaxMemo1->overwriteMode() ? QStringLiteral(" Overwrite")
                                                              : QStringLiteral(" Insert"));
        if (Current_Document != nullptr)
            setWindowTitle(Current_Document->File_Name);
    } else {
        EditAreaPanel->hide();
        for (auto [form, check] : {std::pair{"TASMList", "ShowAsm"}, std::pair{"THEXList", "ShowHEX"},
                                   std::pair{"TDATAList", "ShowData"}, std::pair{"TReport", "ShowReport"}}) {
            if (QWidget* window = Form(QString::fromLatin1(form)))
                window->hide();
            Action(QString::fromLatin1(check))->setChecked(false);
        }
        Report_Wanted = false;
        setWindowTitle(No_document_caption);
    }
}

void TEditorMainForm::FormShow() {
    Close1Click();
    if (ParserRepository != nullptr)
        ParserRepository->Load_Parser_Settings();
    SyntaxMemo1->Apply_properties(Load_editor_properties());
}

void TEditorMainForm::FormActivate() {
    if (Activated_once)
        return;
    Activated_once = true;
    // A file that cannot be opened is reported by OpenFile; the start-up
    // goes on with the rest either way.
    if (!Command_Line_File.isEmpty())
        OpenFile(Command_Line_File);
    else
        NewButtonClick();
    if (ParserRepository != nullptr)
        ParserRepository->Load_Parser_Settings();
    if (!Find_file_in_folder(Inc_folder.toLocal8Bit().toStdString(), "QUARIR_BOOT.EXE").empty()) {
        Action("QUARLO_IR_Bootloader_Option")->setEnabled(true);
        Action("QUARLO_IR_Bootloader_Option")->setVisible(true);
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
    if (event->type() == QEvent::ActivationChange && isActiveWindow() && Shown_once) {
        FormActivate();
        // After the event: the questions open windows of their own.
        QTimer::singleShot(0, this, &TEditorMainForm::Check_files_on_disk);
    }
}

bool TEditorMainForm::eventFilter(QObject* watched, QEvent* event) {
    if (watched == SyntaxMemo1 && event->type() == QEvent::FocusIn && Shown_once)
        QTimer::singleShot(0, this, &TEditorMainForm::Check_files_on_disk);  // after the focus change
    return QMainWindow::eventFilter(watched, event);
}

void TEditorMainForm::Check_files_on_disk() {
    if (Checking_disk || In_compile || QApplication::activeModalWidget() != nullptr)
        return;
    Checking_disk = true;
    const std::unique_ptr<bool, void (*)(bool*)> done(&Checking_disk, [](bool* flag) { *flag = false; });
    for (std::size_t i = 0; i < Tab_documents.size(); ++i) {
        TFileObject* document = Tab_documents[i].get();
        if (!document->Changed_On_Disk())
            continue;
        const std::optional<Disk_version> now = Disk_version_of(document->File_Name);
        if (now == document->Declined_Version)
            continue;  // asked about this version already
        if (document != Current_Document) {
            Select_tab(int(i));
            OpenFilesTabChange();
        }
        const bool modified = document->Is_Modified(SyntaxMemo1);
        const Message_answer answer = Dialogs().message(
            this, Message_kind::Confirmation, QStringLiteral("Confirm"),
            QStringLiteral("File \"%1\" has been changed outside the editor\r\n%2Do you wish to reload it?")
                .arg(document->File_Name,
                     modified ? QStringLiteral("The changes made in the editor can be brought back with Undo.\r\n")
                              : QString()),
            Message_buttons::Yes_no);
        QFile file(document->File_Name);
        if (answer != Message_answer::Yes || !file.open(QIODevice::ReadOnly)) {
            document->Declined_Version = now;
            continue;
        }
        document->Reload_Into_Memo(file.readAll(), *SyntaxMemo1);
        SyntaxMemo1Change();
        Refresh_Listings();
    }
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
    if (FormClose()) {
        Process_launcher::Instance().Kill_child();
        // An open find or replace dialog writes its histories as it closes.
        for (const char* name : {"TEdFindDlg", "TEdReplDlg"})
            if (QWidget* dialog = Form(QString::fromLatin1(name)); dialog != nullptr && dialog->isVisible())
                dialog->close();
        event->accept();
    } else {
        event->ignore();
    }
}

// ---------------------------------------------------------------------------
// Compile cycle, result windows, programmers and bootloaders.

namespace {

QString Std_to_q(const std::string& text) { return QString::fromLocal8Bit(text.c_str()); }
std::string Q_to_std(const QString& text) { return text.toLocal8Bit().toStdString(); }

}  // namespace

QString TEditorMainForm::Output_file(const QString& extension) const {
    if (Current_Document == nullptr || Current_Document->File_Name == No_name ||
        !QFileInfo(Current_Document->File_Name).isFile())
        return {};
    return Std_to_q(Change_extension(Q_to_std(Current_Document->File_Name), Q_to_std(extension)));
}

TASMList* TEditorMainForm::Asm_window() const { return qobject_cast<TASMList*>(Form(QStringLiteral("TASMList"))); }
THEXList* TEditorMainForm::Hex_window() const { return qobject_cast<THEXList*>(Form(QStringLiteral("THEXList"))); }
TDATAList* TEditorMainForm::Data_window() const { return qobject_cast<TDATAList*>(Form(QStringLiteral("TDATAList"))); }
TReport* TEditorMainForm::Report_window() const { return qobject_cast<TReport*>(Form(QStringLiteral("TReport"))); }

void TEditorMainForm::Connect_result_commands() {
    // A checkable menu item has already changed its mark when `triggered`
    // arrives; the toggles decide from the mark as it was.
    auto toggle = [this](const char* name, void (TEditorMainForm::*handler)()) {
        QAction* action = Action(QString::fromLatin1(name));
        connect(action, &QAction::triggered, this, [this, action, handler] {
            action->setChecked(!action->isChecked());
            (this->*handler)();
        });
    };
    toggle("ShowAsm", &TEditorMainForm::ASMButtonClick);
    toggle("ShowReport", &TEditorMainForm::showReportClick);
    toggle("ShowHEX", &TEditorMainForm::showHEXClick);
    toggle("ShowData", &TEditorMainForm::showDATAClick);
    connect(Action("ASMButton"), &QAction::triggered, this, &TEditorMainForm::ASMButtonClick);
    for (const char* name : {"CompileButton", "CompileBASIC", "Compile1"})
        connect(Action(QString::fromLatin1(name)), &QAction::triggered, this, &TEditorMainForm::CompileButtonClick);
    for (const char* name : {"ProgramButton", "ProgramPIC", "ProgramPIC1"})
        connect(Action(QString::fromLatin1(name)), &QAction::triggered, this, &TEditorMainForm::ProgramButtonClick);
    for (const char* name : {"DownloadButton", "DownloadItem", "SerialDownloadProgram1"})
        connect(Action(QString::fromLatin1(name)), &QAction::triggered, this, &TEditorMainForm::DownloadButtonClick);
    connect(Action("EpicProg"), &QAction::triggered, this, &TEditorMainForm::EpicProgClick);
    connect(Action("ExtProg"), &QAction::triggered, this, &TEditorMainForm::ExtProgClick);
    connect(Action("Standard_Bootloader_Option"), &QAction::triggered, this,
            &TEditorMainForm::Standard_Bootloader_OptionClick);
    connect(Action("MELoader_Option"), &QAction::triggered, this, &TEditorMainForm::MELoader_OptionClick);
    connect(Action("QUARLO_IR_Bootloader_Option"), &QAction::triggered, this,
            &TEditorMainForm::QUARLO_IR_Bootloader_OptionClick);
    connect(Action("External_Bootloader_Option"), &QAction::triggered, this,
            &TEditorMainForm::External_Bootloader_OptionClick);
    connect(Action("EPIC_Directory"), &QAction::triggered, this, &TEditorMainForm::EPIC_DirectoryClick);
    connect(Action("ProgrammerPath"), &QAction::triggered, this, &TEditorMainForm::ProgrammerPathClick);
    connect(Action("MELoaderPath"), &QAction::triggered, this, &TEditorMainForm::MELoaderPathClick);
    connect(Action("BootloaderPath"), &QAction::triggered, this, &TEditorMainForm::BootloaderPathClick);
    connect(&Process_launcher::Instance(), &Process_launcher::Running_changed, this,
            &TEditorMainForm::Update_busy_commands);
}

void TEditorMainForm::Update_busy_commands(bool running) {
    for (const char* name : {"CompileButton", "CompileBASIC", "Compile1", "ProgramButton", "ProgramPIC", "ProgramPIC1",
                             "DownloadButton", "DownloadItem", "SerialDownloadProgram1"})
        Action(QString::fromLatin1(name))->setEnabled(!running);
    for (const char* name : {"Run_Program_Option", "PopUp_Menu_RUNLIST"}) {
        QAction* menu = Action(QString::fromLatin1(name));
        if (running) {
            Run_menus_enabled[QString::fromLatin1(name)] = menu->isEnabled();
            menu->setEnabled(false);
        } else if (const auto saved = Run_menus_enabled.find(QString::fromLatin1(name)); saved != Run_menus_enabled.end()) {
            menu->setEnabled(saved->second);
            Run_menus_enabled.erase(saved);
        }
    }
}

bool TEditorMainForm::ExecuteAndWait(const QString& program, const QStringList& arguments) {
    return Process_launcher::Instance().Execute_and_wait(program, arguments) != Wait_outcome::Failed_to_start;
}

bool TEditorMainForm::ExecuteFile(const QString& program, const QStringList& arguments, const QString& chosen_by) {
    if (Process_launcher::Execute_file(program, arguments))
        return true;
    Show_error(QStringLiteral("Problem Running ") + program + (chosen_by.isEmpty() ? QString() : QStringLiteral("\r\n") + chosen_by));
    return false;
}

QString Where_program_is_set(const char* section, const char* key, const char* dialog) {
    const QString in_file = QStringLiteral("the key %1 in section [%2] of \"%3\"")
                                .arg(QString::fromLatin1(key), QString::fromLatin1(section), Settings_file_path());
    if (dialog == nullptr)
        return QStringLiteral("The program is set by %1.").arg(in_file);
    return QStringLiteral("The program is set in Options > %1 (%2).").arg(QString::fromLatin1(dialog), in_file);
}

bool TEditorMainForm::Is_stale_result(const QString& file_name) const {
    const auto found = Stale_results.find(file_name);
    return found != Stale_results.end() && Disk_version_of(file_name) == found->second;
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
        // Only a changed text is saved: an unchanged one is what the file
        // holds, or a newer version someone else wrote, which must stay.
        if (Current_Document->Is_Modified(SyntaxMemo1) && !SaveButtonClick())
            return;  // the compiler would read an older text than the one shown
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
    const QString result_file = Std_to_q(Change_extension(Q_to_std(source), ".TNE"));
    const std::optional<Disk_version> result_before = Disk_version_of(result_file);
    QWidget* wait_window = Form(QStringLiteral("TDummy_Virtual_Form"));
    if (wait_window != nullptr) {
        wait_window->setEnabled(true);
        wait_window->show();
        wait_window->raise();
    }
    QCoreApplication::processEvents();
    const QString compiler = Std_to_q(Join_path(Q_to_std(Editor_folder), "quarlo_cc"));
    const Wait_outcome outcome = Process_launcher::Instance().Execute_and_wait(compiler, Compiler_arguments(source));
    if (wait_window != nullptr) {
        wait_window->hide();
        wait_window->setEnabled(false);
    }
    QCoreApplication::processEvents();

    // Without a new result file the old one must not stand for this compile.
    const std::optional<Disk_version> result_after = Disk_version_of(result_file);
    const bool no_result = outcome == Wait_outcome::Failed_to_start || !result_after || result_after == result_before;
    if (no_result && result_after)
        Stale_results[result_file] = *result_after;
    else
        Stale_results.erase(result_file);
    if (outcome == Wait_outcome::Failed_to_start)
        Show_error(QStringLiteral("Problem Running ") + compiler);
    else if (no_result && outcome != Wait_outcome::Killed)  // stopped by closing the editor
        Show_error(QStringLiteral("The compiler wrote no result file\r\"%1\"").arg(result_file));
    Refresh_Listings();
}

void TEditorMainForm::Refresh_Listings() {
    if (Current_Document == nullptr)
        return;
    Asm_File_Name = Output_file(QStringLiteral(".ASM"));
    if (TASMList* listing = Asm_window()) {
        listing->Asm_File_Name = Asm_File_Name;
        listing->Document_has_file = !Asm_File_Name.isEmpty();
        listing->Update_commands();
        if (listing->isVisible())
            Refresh_asm_window();
    }
    Read_Result_File();
    Hex_File_Name = Output_file(QStringLiteral(".HEX"));
    if (THEXList* hex = Hex_window(); hex != nullptr && hex->isVisible())
        Show_hex_in_grid(&TEditorMainForm::Fill_Program_Grid, &TEditorMainForm::Clear_Program_Grid);
    if (TDATAList* data = Data_window(); data != nullptr && data->isVisible())
        Show_hex_in_grid(&TEditorMainForm::Fill_EEPROM_Grid, &TEditorMainForm::Clear_EEPROM_Grid);
}

void TEditorMainForm::Refresh_asm_window() {
    TASMList* listing = Asm_window();
    if (listing == nullptr)
        return;
    if (listing->Text_modified()) {
        const Message_answer answer = Dialogs().message(
            this, Message_kind::Confirmation, QStringLiteral("Confirm"),
            QStringLiteral("The assembler text has been changed\r\nDiscard the changes?"), Message_buttons::Yes_no);
        if (answer == Message_answer::No)
            return;
    }
    listing->Load(Asm_File_Name);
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
    TASMList* listing = Asm_window();
    QAction* item = Action("ShowAsm");
    if (listing == nullptr)
        return;
    listing->Asm_File_Name = Asm_File_Name;
    listing->Document_has_file = !Asm_File_Name.isEmpty();
    listing->Update_commands();
    if (item->isChecked()) {
        item->setChecked(false);
        listing->setEnabled(false);
        listing->hide();
        return;
    }
    item->setChecked(true);
    Refresh_asm_window();
    listing->setEnabled(true);
    listing->show();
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
    const Hex_read_result result = Load_Hex_Strings(lines, Device_core());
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

void TEditorMainForm::Toggle_grid_window(const QString& action_name, QWidget* window, Grid_step fill,
                                         Grid_step clear) {
    Hex_File_Name = Output_file(QStringLiteral(".HEX"));
    QAction* item = Action(action_name);
    if (window == nullptr)
        return;
    if (item->isChecked()) {
        item->setChecked(false);
        window->setEnabled(false);
        window->hide();
        return;
    }
    item->setChecked(true);
    Show_hex_in_grid(fill, clear);
    window->setEnabled(true);
    window->show();
}

void TEditorMainForm::showHEXClick() {
    Toggle_grid_window(QStringLiteral("ShowHEX"), Hex_window(), &TEditorMainForm::Fill_Program_Grid,
                       &TEditorMainForm::Clear_Program_Grid);
}

void TEditorMainForm::showDATAClick() {
    Toggle_grid_window(QStringLiteral("ShowData"), Data_window(), &TEditorMainForm::Fill_EEPROM_Grid,
                       &TEditorMainForm::Clear_EEPROM_Grid);
}

void TEditorMainForm::Fill_Program_Grid() {
    if (THEXList* window = Hex_window())
        window->Fill(Memory_Image());
}

int TEditorMainForm::Device_core() const { return Result_Device.startsWith(QStringLiteral("18")) ? 18 : 14; }

void TEditorMainForm::Clear_Program_Grid() {
    Memory_image blank;
    Clear_Hex_Image(blank, Device_core());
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

bool TEditorMainForm::Confirm_hex_is_current(const QString& verb) {
    QString reason;
    const QFileInfo hex(Hex_File_Name);
    const QString result_file = Std_to_q(Change_extension(Q_to_std(Current_Document->File_Name), ".TNE"));
    if (!hex.isFile() && !QFileInfo(result_file).isFile()) {
        Dialogs().message(this, Message_kind::Information, QStringLiteral("Information"),
                          QStringLiteral("The program \"%1\" has not been compiled\r\nCompile it (F9) first.")
                              .arg(QFileInfo(Current_Document->File_Name).fileName()),
                          Message_buttons::Ok);
        return false;
    }
    if (!Last_Result_Summary)
        reason = QStringLiteral("The last compile of this program did not succeed.");
    else if (Hex_File_Name.isEmpty() || !hex.isFile())
        reason = QStringLiteral("The HEX file does not exist.");
    else if (hex.lastModified() < QFileInfo(Current_Document->File_Name).lastModified())
        reason = QStringLiteral("The HEX file is older than the program.");
    if (reason.isEmpty())
        return true;
    const Message_answer answer = Dialogs().message(
        this, Message_kind::Warning, QStringLiteral("Warning"),
        QStringLiteral("%1\r\n%2 \"%3\" all the same?").arg(reason, verb, Hex_File_Name), Message_buttons::Yes_no);
    return answer != Message_answer::No;
}

bool TEditorMainForm::Run_dialog(const QString& class_name) {
    auto* dialog = qobject_cast<QDialog*>(Form(class_name));
    if (dialog == nullptr)
        return false;
    dialog->setEnabled(true);
    const bool ok = Dialogs().run_modal(*dialog);
    dialog->setEnabled(false);
    return ok;
}

void TEditorMainForm::ProgramButtonClick() {
    if (Current_Document == nullptr || Process_launcher::Instance().Running())
        return;
    Hex_File_Name = Std_to_q(Change_extension(Q_to_std(Current_Document->File_Name), ".HEX"));
    if (!Confirm_hex_is_current(QStringLiteral("Program")))
        return;
    if (Action("EpicProg")->isChecked()) {
        QString path = Read_setting(QStringLiteral("EPIC"), QStringLiteral("PATHNAME"), QString());
        if (path.isEmpty()) {
            EPIC_DirectoryClick();
            path = Read_setting(QStringLiteral("EPIC"), QStringLiteral("PATHNAME"), QString());
            if (path.isEmpty())
                return;  // the path dialog was cancelled
        }
        ExecuteFile(path, Epic_arguments(Hex_File_Name, Result_Device),
                    Where_program_is_set("EPIC", "PATHNAME", "EPIC Path..."));
    } else if (Action("ExtProg")->isChecked()) {
        QString path = Read_setting(QStringLiteral("EXT_PROG"), QStringLiteral("EXT_PATH"), QString());
        if (path.isEmpty()) {
            ProgrammerPathClick();
            path = Read_setting(QStringLiteral("EXT_PROG"), QStringLiteral("EXT_PATH"), QString());
            if (path.isEmpty())
                return;  // the path dialog was cancelled
        }
        const QString parameters = Read_setting(QStringLiteral("EXT_PROG"), QStringLiteral("CMD_LINE"), QString());
        ExecuteFile(path, User_program_arguments(parameters, Hex_File_Name, Result_Device),
                    Where_program_is_set("EXT_PROG", "EXT_PATH", "Programmer Path..."));
    }
}

void TEditorMainForm::DownloadButtonClick() {
    if (Current_Document == nullptr || Process_launcher::Instance().Running())
        return;
    Hex_File_Name = Std_to_q(Change_extension(Q_to_std(Current_Document->File_Name), ".HEX"));
    const std::string inc = Q_to_std(Inc_folder);
    auto inc_program = [&](const char* name) {
        const std::string found = Find_file_in_folder(inc, name);
        return Std_to_q(found.empty() ? Join_path(inc, name) : found);
    };
    QAction* ir = Action("QUARLO_IR_Bootloader_Option");
    if (ir->isChecked() && Find_file_in_folder(inc, "QUARIR_BOOT.EXE").empty()) {
        ir->setChecked(false);
        ir->setEnabled(false);
        ir->setVisible(false);
        Action("Standard_Bootloader_Option")->setChecked(true);
        Dialogs().message(this, Message_kind::Information, QStringLiteral("Information"),
                          QStringLiteral("Cannot Find QUARLO IR bootloader\r\nDefaulting to standard bootloader."),
                          Message_buttons::Ok);
        return;
    }
    const bool any = Action("Standard_Bootloader_Option")->isChecked() || ir->isChecked() ||
                     Action("MELoader_Option")->isChecked() || Action("External_Bootloader_Option")->isChecked();
    if (!any || !Confirm_hex_is_current(QStringLiteral("Download")))
        return;
    if (Action("Standard_Bootloader_Option")->isChecked() || ir->isChecked()) {
        if (!ir->isChecked() && Find_file_in_folder(inc, "BOOTLOAD.EXE").empty()) {
            // The standard serial bootloader is a Windows program that no
            // Linux system has: say how to choose one that exists.
            Dialogs().message(
                this, Message_kind::Information, QStringLiteral("Information"),
                QStringLiteral("No standard bootloader is installed (BOOTLOAD.EXE in \"%1\").\r\n"
                               "Choose Options > Choose Bootloader > %2 and set its program in "
                               "Options > Bootloader Path... (the key EXT_PATH in section [EXT_BOOTLOADER] of \"%3\").")
                    .arg(QDir::cleanPath(Inc_folder), Action("External_Bootloader_Option")->text(), Settings_file_path()),
                Message_buttons::Ok);
            return;
        }
        const QString program = inc_program(ir->isChecked() ? "QUARIR_BOOT.EXE" : "BOOTLOAD.EXE");
        if (!ExecuteAndWait(program, {Hex_File_Name}))
            Show_error(QStringLiteral("Problem Running ") + program);
    } else if (Action("MELoader_Option")->isChecked()) {
        QString path = Read_setting(QStringLiteral("MELOADER"), QStringLiteral("PATHNAME"), QString());
        if (path.isEmpty()) {
            MELoaderPathClick();
            path = Read_setting(QStringLiteral("MELOADER"), QStringLiteral("PATHNAME"), QString());
            if (path.isEmpty())
                return;  // the path dialog was cancelled
        }
        ExecuteFile(path, {Hex_File_Name}, Where_program_is_set("MELOADER", "PATHNAME", "MELOADER Path..."));
    } else if (Action("External_Bootloader_Option")->isChecked()) {
        QString path = Read_setting(QStringLiteral("EXT_BOOTLOADER"), QStringLiteral("EXT_PATH"), QString());
        if (path.isEmpty()) {
            BootloaderPathClick();
            path = Read_setting(QStringLiteral("EXT_BOOTLOADER"), QStringLiteral("EXT_PATH"), QString());
            if (path.isEmpty())
                return;  // the path dialog was cancelled
        }
        const QString parameters = Read_setting(QStringLiteral("EXT_BOOTLOADER"), QStringLiteral("CMD_LINE"), QString());
        ExecuteFile(path, User_program_arguments(parameters, Hex_File_Name, Result_Device),
                    Where_program_is_set("EXT_BOOTLOADER", "EXT_PATH", "Bootloader Path..."));
    }
}

void TEditorMainForm::Choose_programmer(const char* type) {
    Action(std::string_view(type) == "EPIC" ? "EpicProg" : "ExtProg")->setChecked(true);
    Write_setting(QStringLiteral("PROGRAMMER"), QStringLiteral("TYPE"), QString::fromLatin1(type));
}

void TEditorMainForm::Choose_bootloader(const char* type) {
    const std::string_view chosen(type);
    const char* item = chosen == "STANDARD"   ? "Standard_Bootloader_Option"
                       : chosen == "MELOADER" ? "MELoader_Option"
                       : chosen == "QUARLO_IR" ? "QUARLO_IR_Bootloader_Option"
                                              : "External_Bootloader_Option";
    Action(QString::fromLatin1(item))->setChecked(true);
    Write_setting(QStringLiteral("BOOTLOADER"), QStringLiteral("TYPE"), QString::fromLatin1(type));
}

void TEditorMainForm::EpicProgClick() { Choose_programmer("EPIC"); }
void TEditorMainForm::ExtProgClick() { Choose_programmer("OTHER"); }
void TEditorMainForm::Standard_Bootloader_OptionClick() { Choose_bootloader("STANDARD"); }
void TEditorMainForm::MELoader_OptionClick() { Choose_bootloader("MELOADER"); }
void TEditorMainForm::QUARLO_IR_Bootloader_OptionClick() { Choose_bootloader("QUARLO_IR"); }
void TEditorMainForm::External_Bootloader_OptionClick() { Choose_bootloader("OTHER"); }

void TEditorMainForm::EPIC_DirectoryClick() { Run_dialog(QStringLiteral("TEPICPath")); }
void TEditorMainForm::MELoaderPathClick() { Run_dialog(QStringLiteral("TFind_MELOADER")); }

void TEditorMainForm::ProgrammerPathClick() {
    if (Run_dialog(QStringLiteral("TProgPath")))
        if (auto* dialog = qobject_cast<External_program_dialog*>(Form(QStringLiteral("TProgPath"))))
            External_Programmer_Name = dialog->Name_field;
    Action("ExtProg")->setText(External_Programmer_Name.isEmpty() ? QStringLiteral("Undefined") : External_Programmer_Name);
}

void TEditorMainForm::BootloaderPathClick() {
    if (Run_dialog(QStringLiteral("TBootloader_Parameters")))
        if (auto* dialog = qobject_cast<External_program_dialog*>(Form(QStringLiteral("TBootloader_Parameters"))))
            External_Bootloader_Name = dialog->Name_field;
    Action("External_Bootloader_Option")
        ->setText(External_Bootloader_Name.isEmpty() ? QStringLiteral("Undefined") : External_Bootloader_Name);
}

}  // namespace quarlo
