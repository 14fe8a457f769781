// TEditorMainForm: the editor's main window. A tool bar, the tab strip of
// open documents over the one editor control, the six-panel status bar, the
// menus and the two context menus; the documents and tabs commands (New,
// Open, Save, Save As, Close, Close All, re-open, recent files, dropped
// files, closing the window with its questions) and the state update that
// keeps tool bar, menus, status bar and caption in step with the control.
//
// Window states: no document (Current_Document null, edit area hidden,
// caption "QUARLO+ Compiler") or at least one (edit area visible, the
// current document is the one of the selected tab and its text is in the
// control). Every command that changes the control's text first takes the
// state of the current document out of it.
//
// The members are implemented by subject: this window, its documents and
// tabs (TEditorMainForm.cpp); the command table and the tool bar and menus
// made from it (Main_commands.cpp); the editing commands and small tools
// (Editor_commands.cpp); the compile cycle (Compile_cycle.cpp); the result
// windows (Result_windows.cpp); the programmer and bootloader launch
// (Programmer_launch.cpp); the user tools (User_tools.cpp).
#pragma once

#include "Main_commands.h"
#include "TFileObject.h"

#include <QMainWindow>
#include <QString>
#include <QStringList>

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

class QAction;
class QDialog;
class QFile;
class QLabel;
class QMenu;
class QTabBar;
class QTimer;
class QToolBar;

namespace quarlo {

class Editor_printer;
class Preview_printer;
class Syntax_memo;
class TEdPersistent;
class TFileObject;
class TParserRepository;
class TEdFindDlg;
class TEdReplDlg;
class TGotoLineDialog;
class TASMList;
class TProgPath;
class THEXList;
class TReport;
class TEPICPath;
class TDATAList;
class TAboutForm;
class TASCII;
class TBootloader_Parameters;
class TFind_MELOADER;
class TDummy_Virtual_Form;
class Properties_dialog;
class Result_window;
class Single_instance;

// The whole of an open file, or nothing with the message that says why in
// *refusal ("File ... is larger than 64 MB, the largest file the editor
// opens", or why it could not be read): a file that is (or grows while it
// is read) above the largest document the editor opens is not read.
std::optional<QByteArray> Read_document(QFile& file, QString* refusal);
// Index of the first tab whose document has exactly this file name
// (case-sensitive full path), or -1.
int Find_Tab_Of_File(const QString& file_name, const std::vector<std::unique_ptr<TFileObject>>& tabs);
// The user's tools folder, and the programs in it (executable regular files
// of the folder itself, by name).
QString User_tools_folder();
QStringList User_tool_programs(const QString& folder);
// The second line of a "Problem Running" message: the settings-file key that
// chooses the program, and the Options dialog that sets it (nullptr: none).
QString Where_program_is_set(const char* section, const char* key, const char* dialog);
// The caption of a menu item that shows a name the user gave (their own
// programmer or bootloader): the name as typed, an "&" shown as itself.
QString Menu_caption(const QString& name);
// What a menu item shows of its caption: "&&" shows one "&", a lone "&"
// only underlines the letter after it.
QString Shown_caption(const QString& caption);


class TEditorMainForm : public QMainWindow {
    Q_OBJECT
public:
    // `command_line_file` is the first command-line argument ("" for none);
    // `command_line_problem`, when given, is why it cannot be opened, which
    // the first activation says in place of opening it.
    explicit TEditorMainForm(const QString& command_line_file = QString(),
                             const QString& command_line_problem = QString(), QWidget* parent = nullptr);
    ~TEditorMainForm() override;

    // Creates the other windows of the editor (the highlighter repository
    // and the dialogs and result windows), owned by this window.
    void Create_forms();

    // Documents and tabs. The commands that can be refused or fail return
    // false then (a Cancel, a cancelled dialog, a file that could not be
    // read or written); nothing the user typed is lost by a false result.
    void NewButtonClick();
    void OpenButtonClick();
    // Who asked for a file to be opened: the user in this editor, or a
    // later start of the editor that handed its file over (the user may be
    // typing elsewhere as the editor comes to the front with a question).
    enum class Open_origin { Editor, Later_start };
    // Opens a file in a new tab; a relative name is taken from the current
    // folder and kept as an absolute path. A file open already is reloaded
    // on Yes to a question, one that no typed key answers when a later
    // start asked for it.
    bool OpenFile(const QString& name, Open_origin origin = Open_origin::Editor);
    bool SaveButtonClick();
    bool SaveAs1Click();
    bool Close1Click();
    void Closepage2Click();
    bool CloseAll1Click();
    void ReOpenFileClick();
    // Later starts of the editor hand their files to this window: it comes
    // to the front, opens each readable file and names each other one in
    // the message OpenFile gives for a file it cannot find or read.
    void Serve_later_starts(Single_instance& instance);
    void OpenFilesTabChange();
    void Update_MRUList();
    void MRUItemClick(const QString& file_name);
    void Show_Edit_Area();
    void SyntaxMemo1FilesDropped(const QStringList& files, const QPoint& point);
    // True when the window may close (every modified document was saved or
    // its changes dropped on the user's answer). The recent files are
    // written as each document closes; a history file that does not take
    // them is said at once, or, given `history_problem`, left there (the
    // reason) for the caller to say once as the editor closes. When the
    // window stays open after all, it is said here.
    bool FormClose(QString* history_problem = nullptr);
    void Exit1Click();
    void About1Click();

    // The state update: tool bar, menus, status panels and caption.
    void SyntaxMemo1Change();

    // The compile cycle. CompileButtonClick saves the current document,
    // runs the compiler on it (quarlo_cc <source> -m -q, from the editor's
    // folder) with the "Please Wait" window shown, and refreshes the result
    // windows. A compiler that cannot be started, or that leaves the result
    // file as it was, is reported and its old result is not shown.
    void CompileButtonClick();
    // Starts a program with an argument list and waits for it while the
    // windows stay live; false when it could not be started.
    bool ExecuteAndWait(const QString& program, const QStringList& arguments);
    // Starts a program without waiting; "Problem Running " + program and
    // false when it could not be started. `chosen_by` (a second line of the
    // message) names the setting that chooses the program.
    bool ExecuteFile(const QString& program, const QStringList& arguments, const QString& chosen_by = QString(),
                     const QString& working_folder = QString());
    // Reloads the result windows and the status panels for the current
    // document.
    void Refresh_Listings();
    // The same without the listing window: the status panels, the report
    // (opened after a failed compile only when `may_open_report`) and the
    // memory windows.
    void Refresh_result_views(bool may_open_report = true);
    // Reads <document>.TNE into the panels DEVICE, CODE, RAM, Result_Device
    // and the report window. A failed compile's result opens the report
    // unless `may_open_report` is false (the user has just hidden it).
    void Read_Result_File(bool may_open_report = true);
    // Offers to reload each document whose file someone else changed since
    // it was loaded or saved (once per version of the file), each where it
    // is: the document shown stays shown. Runs when the application or the
    // main window becomes active and when the text takes the focus, never
    // while a menu is open or a mouse button is down (it waits for the menu
    // to close and the click to end, so that a click on a tab is carried
    // out first). After a change of tab the document shown is checked.
    void Check_files_on_disk();
    // How long a check of the files waits after the window got the
    // keyboard back, and between looks while a click or a menu is under
    // way: a click that activates the window comes a moment after the
    // activation, and must reach its tab before any question opens (a
    // question would take the click's release and the click would be lost).
    static constexpr int Click_settle_ms = 250;

    // The result windows and their View toggles.
    void ASMButtonClick();
    void showReportClick();
    void showHEXClick();
    void showDATAClick();
    // Clear shows the blank values of the last compiled device's core.
    void Fill_Program_Grid();
    void Clear_Program_Grid();
    void Fill_EEPROM_Grid();
    void Clear_EEPROM_Grid();

    // 18 when the last compiled device has the 16-bit core, else 14.
    int Device_core() const;
    // The program memory in bytes of the last compiled device when it has
    // the 16-bit core and its device file can be read, else 0.
    int Device_program_bytes() const;

    // Programmers and bootloaders.
    void ProgramButtonClick();
    void DownloadButtonClick();
    void EpicProgClick();
    void ExtProgClick();
    void Standard_Bootloader_OptionClick();
    void MELoader_OptionClick();
    void QUARLO_IR_Bootloader_OptionClick();
    void External_Bootloader_OptionClick();
    void EPIC_DirectoryClick();
    void ProgrammerPathClick();
    void MELoaderPathClick();
    void BootloaderPathClick();

    void FormShow();
    void FormActivate();

    // Editing commands, bookmarks, show-all marks, fonts and properties.
    void Edit1Click();
    void PopupMenu1Popup();
    void UndoButtonClick();
    void RedoButtonClick();
    void CutButtonClick();
    void CopyButtonClick();
    void PasteButtonClick();
    void Delete1Click();
    void SelectAll1Click();
    void IndentButtonClick();
    void UndentButtonClick();
    void Upper1Click();
    void Lower1Click();
    void Capitalise1Click();
    // Toggle and go to: the bookmark number is the last character of the
    // menu item's caption.
    void Bookmark91Click(QAction* item);
    void Bookmark92Click(QAction* item);
    void Showall1Click();
    void Clear_Show_Marks();
    void SyntaxMemo1TextChange();
    void Font1Click();
    void Linenumberfont1Click();
    void Properties1Click();
    // Shows a text in status panel 5 for 2000 ms; then the panel's earlier
    // text comes back.
    void Show_Hint(const QString& text);
    void FInfoTimerTimer();
    bool Marks_shown() const { return Marks_Shown; }

    // Find and replace, search again and go to line.
    void Find1Click();
    void Replace1Click();
    void Searchagain1Click();
    void Gotolinenumber1Click();

    // The user tools menu: built once at the first activation from the
    // tools folder; an item runs its tool, waits, and inserts its result.
    void Set_up_user_tools();
    void Update_RUNList(const QStringList& programs);
    void Update_POPUP_RUNList(const QStringList& programs);
    void Run_External_Program(QAction* item);

    // Printing: Print prints the whole text on the current printer (without
    // a printer installed, into a PDF file the user names each time, asked
    // before an existing file is replaced); Print Setup is
    // the page set-up dialog; the preview paginates and shows the pages.
    void PrintButtonClick();
    void PrintSetup1Click();
    void PrintPreview1Click();
    void Preview_Progress(const QString& message, int page, int type);
    Editor_printer& Current_printer() const { return *Printer; }
    Preview_printer& Preview_pages() const { return *Preview; }

    // Terminal, calculator, help and the ASCII table.
    void Terminal1Click();
    void CalculatorItemClick();
    void HelpMenuItemClick();
    void ASCIITable1Click();

    // Read access for the rest of the editor and for tests.
    Syntax_memo* Control() const { return SyntaxMemo1; }
    QTabBar* Tabs() const { return OpenFilesTab; }
    TFileObject* Current() const { return Current_Document; }
    TFileObject* Document_of_tab(int index) const;
    int Document_count() const { return int(Tab_documents.size()); }
    QString Panel_text(int panel) const;
    bool Edit_area_visible() const;
    // The action of a command of the table (never null once the window is made).
    QAction* Action(Command id) const;
    QMenu* Reopen_menu() const { return Reopen1; }
    QMenu* Control_menu() const { return PopupMenu1; }
    QMenu* Tab_menu() const { return PopupMenu2; }
    TEdPersistent* History() const { return History_store.get(); }
    const QStringList& Recent() const { return Recent_Files; }
    // The windows Create_forms made (null before it).
    struct Editor_windows {
        TParserRepository* parsers = nullptr;
        TEdFindDlg* find = nullptr;
        TEdReplDlg* replace = nullptr;
        TGotoLineDialog* go_to_line = nullptr;
        TASMList* asm_list = nullptr;
        TProgPath* programmer_path = nullptr;
        THEXList* hex = nullptr;
        TReport* report = nullptr;
        TEPICPath* epic_path = nullptr;
        TDATAList* data = nullptr;
        TAboutForm* about = nullptr;
        TASCII* ascii = nullptr;
        TBootloader_Parameters* bootloader_path = nullptr;
        TFind_MELOADER* meloader_path = nullptr;
        TDummy_Virtual_Form* wait = nullptr;
        Properties_dialog* properties = nullptr;
    };
    const Editor_windows& Forms() const { return Windows; }
    const QString& Result_device() const { return Result_Device; }
    const QString& Asm_file_name() const { return Asm_File_Name; }
    const QString& Hex_file_name() const { return Hex_File_Name; }
    // Whether the last read of the current document's result file found a
    // summary line (a successful compile).
    bool Last_result_succeeded() const { return Last_Result_Summary; }

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void FormCreate();
    // The tool bar, the menu bar and the two context menus, made and
    // connected from the command table (Main_commands.h).
    void Build_commands();
    void Build_status_bar();
    // Sets a status panel's text, widening the panel when the text needs it.
    void Set_panel_text(int panel, const QString& text);
    void Prune_control_keys();
    QAction* Make_action(Command id, const QString& caption);
    void Select_tab(int index);
    int Add_tab(std::unique_ptr<TFileObject> document);
    void Remove_tab(int index);
    void Give_control_parser();
    // Adds the file to the recent files and writes them to the history
    // file; false when the file did not take them (said here when
    // `say_failure`).
    bool Remember_recent(const QString& file_name, bool say_failure = true);
    // Keeps the control's state and the marks setting in the current
    // document before another document takes the control.
    void Keep_current_state();
    // Saves the current document as Save does: a file someone else changed
    // since it was loaded or saved is overwritten only on Yes to a question
    // (No: false, and *overwrite_declined set when given); the file as it is
    // on disk goes to the back-up copy first, and without that copy nothing
    // is written (false, reported).
    bool Save_document(bool* overwrite_declined = nullptr);
    // Whether the document's file was changed by someone else in a version
    // the user has not been asked about.
    bool Reload_question_due(const TFileObject& document) const;
    // Notes that a document's file has gone from the disk (once for each
    // loss): the text is kept and counts as modified. True when noted now.
    bool Note_file_gone(TFileObject& document);
    // Gives the keyboard back to the text after a question.
    void Keyboard_to_text();
    // Asks whether to reload a document when the reload question is due,
    // without changing the document shown; Yes gives the document the
    // file's text (the editor's text stays in Undo), No keeps its text,
    // which then counts as modified (as it does when the file cannot be
    // read after a Yes), so that a save asks before it overwrites the file.
    void Offer_reload(TFileObject& document);
    // Says that the document's file has gone from the disk when that is new
    // (the text is kept and counts as modified), else offers the reload.
    void Check_document_on_disk(TFileObject& document);
    // Makes a document the current one, its text and view state in the
    // control, after keeping those of the one shown; the tabs are left as
    // they are.
    void Show_document(TFileObject& document);
    // Whether a check of the files on disk may ask now (none under way, no
    // compile, no modal window or menu open).
    bool May_check_disk() const;
    // How long the check of the files waits after the window got the
    // keyboard back: Click_settle_ms, but not after the window's first
    // activation.
    int Disk_check_delay() const;
    // Offers to reload the document shown.
    void Check_shown_file_on_disk();
    // Asks whether to save a modified document and saves it on Yes; false
    // on Cancel or when the save fails, so that no unsaved text is dropped.
    bool Save_if_wanted(TFileObject& document);
    void Write_working_folder();
    // Where the Open and Save As dialogs start: the current document's
    // folder, else the working folder, else the folder the editor started in.
    QString Dialog_folder() const;
    void Show_error(const QString& text);
    // Asks before a file above the largest the editor opens is written;
    // true when it is not above it, or on Yes.
    bool Size_agreed(const QString& file_name, qint64 size);
    // A save that failed: the problem, then that the file has not been
    // saved and that Save As can save the text under another name.
    void Show_not_saved(const QString& file_name, const QString& problem);
    // "Cannot Find or Open File" with the file's name, and the reason when
    // one is known.
    void Show_not_found(const QString& file_name, const QString& reason = QString());

    // <document path> with the extension changed; "" without a document or
    // for a document that has no file yet.
    QString Output_file(const QString& extension) const;
    // The result windows.
    TASMList* Asm_window() const { return Windows.asm_list; }
    THEXList* Hex_window() const { return Windows.hex; }
    TDATAList* Data_window() const { return Windows.data; }
    TReport* Report_window() const { return Windows.report; }
    // Each result window with its View item.
    struct Result_window_item {
        Result_window* window;
        Command item;
    };
    std::vector<Result_window_item> Result_windows() const;
    // Ties the result windows to their View items and the main window's keys.
    void Connect_result_windows();
    // Reads the HEX file into the memory image; false (the error reported)
    // when the file could not be read or holds a bad record.
    bool Load_hex_file(const QString& file_name);
    // A memory grid's fill or clear member.
    using Grid_step = void (TEditorMainForm::*)();
    // Fills a memory grid from the HEX file, or clears it when there is no
    // HEX file; a grid whose file cannot be read keeps what it shows.
    void Show_hex_in_grid(Grid_step fill, Grid_step clear);
    // The View toggle of a memory grid window.
    void Toggle_grid_window(Command item, QWidget* window, Grid_step fill, Grid_step clear);
    // The View toggle of a result window: hides a shown window, or fills and
    // shows a hidden one, checking its menu item to match.
    void Toggle_result_window(QAction& item, QWidget& window, const std::function<void()>& fill);
    // Loads the current document's assembler file into the listing window,
    // which then belongs to that document. An edit made in the window is
    // dropped only on Yes to a question that no typed key answers: the
    // refresh comes from a tab change, a compile, a reload or the View
    // item, never from a key meant for it. On No the window keeps its edit
    // and the file it came from, the one its Re-Assemble writes.
    void Refresh_asm_window();
    // Gives the listing window the current document's assembler file.
    void Tie_listing_to_document(TASMList& listing) const;
    // Shows the report window clear of the main window's status bar, so
    // that the line, column, device, code and RAM figures stay in view.
    void Show_report_beside_status_bar();
    // Whether the HEX file (Hex_File_Name) exists; when it does not, says so
    // (and why, from the last compile's result).
    bool Hex_file_ready();
    // Asks before a HEX file that may not be this program's goes to a
    // programmer or bootloader (the last compile was stopped or did not
    // succeed, or the program is newer); false when the user says No.
    bool Confirm_hex_is_current(const QString& verb);
    // The device the HEX file was built for: the one recorded in the result
    // file its compile wrote beside it (the file a later compile that was
    // stopped or wrote nothing left as it was); "" when that names none.
    QString Hex_device() const;
    // Says that the device the HEX file was built for is not known, so it
    // goes to no program that must be told the device.
    void Say_device_unknown();
    // Runs one of the path dialogs modally; true on OK.
    bool Run_dialog(QDialog* dialog);
    // Starts the programmer or bootloader set in [section] `key`, asking
    // for it with its path dialog `ask` first when none is set (nothing runs
    // when that is cancelled); `dialog` names the dialog in the "Problem
    // Running" message. The arguments are made after the dialog (none: the
    // program is not started, and `arguments` has said why), then the HEX
    // file is confirmed as current (`verb`: "Program" or "Download").
    void Start_chosen_program(const char* section, const char* key, void (TEditorMainForm::*ask)(), const char* dialog,
                              const QString& verb, const std::function<std::optional<QStringList>()>& arguments);
    // A user-defined program's arguments: the HEX file and [section]
    // CMD_LINE; none (said) when it names the device and that is not known.
    std::optional<QStringList> User_command(const char* section);
    void Choose_programmer(const char* type);
    // Says that [section] TYPE names a `what` the editor does not know,
    // which TYPE values it knows (`known`), and the Options item that
    // chooses one (`menu`).
    void Say_unknown_type(const char* section, const char* what, const char* known, const char* menu);
    void Choose_bootloader(const char* type);
    // Commands that start programs are disabled while a child runs.
    void Update_busy_commands(bool running);
    // The editing commands' companions: the printers, the Edit and context
    // menus' state updates, the hint timer.
    void Connect_editing_commands();
    // Replaces the selection by its changed form and selects that.
    void Change_selection_case(QByteArray (*change)(const QByteArray&), bool needs_selection);
    // The find and replace dialogs' first text: the selection, or without
    // one the last search text.
    QString Initial_search_text() const;
    // A tool's command: the [TOOLS] setting split into arguments, or the
    // default; started without waiting.
    QStringList Tool_command(const char* key, const QStringList& defaults) const;
    // Starts a tool of [TOOLS] `key`.
    void Start_tool(const char* key, const QStringList& command);
    void Fill_run_menu(QMenu* menu, const QStringList& programs);
    // False when there is no printer and the user cancelled the PDF file or
    // declined to replace an existing one.
    bool Printer_ready();
    // The document's name with ".pdf".
    QString Default_pdf_name() const;
    // Status panel 5 names where the last print went.
    void Show_print_destination();
    // "Problem Printing " and the document, then the problem when known.
    void Show_printing_problem(const QString& problem);
    void Print_from_preview(QWidget* parent);
    // Whether the result file is one the last compile left unchanged without
    // being stopped (it stands for no outcome of that compile).
    bool Is_stale_result(const QString& file_name) const;
    // Whether the result file is one the last compile, stopped by the user,
    // left unchanged (it still stands for the outputs beside the program).
    bool Was_stopped_over(const QString& file_name) const;
    // The error of a compile that left no result file: the file, the
    // compiler's own reason from its standard error, and, for a folder that
    // takes no file, that Save As into another folder is the way on.
    static QString No_result_text(const QString& result_file, const QString& compiler_said);

    // Paths fixed at creation.
    QString Editor_folder;
    QString Inc_folder;

    // Editor-wide state.
    TFileObject* Current_Document = nullptr;
    QString Working_Folder;
    QString Start_Folder;
    QString Command_Line_File;
    QString Command_Line_Problem;
    bool Dropped_Open = false;
    bool Marks_Shown = false;
    QStringList Recent_Files;
    QString Saved_Hint_Text;
    std::unique_ptr<TEdPersistent> History_store;
    QString Result_Device;
    QString Asm_File_Name;
    QString Hex_File_Name;
    QString External_Programmer_Name;
    QString External_Bootloader_Name;
    bool Last_Result_Summary = false;
    QString Print_destination;  // the printer or PDF file of the print under way
    bool In_compile = false;  // from the first question to the end of the refresh
    bool Checking_disk = false;
    bool Asking_about_listing = false;  // the question before a listing edit is dropped is up
    // Whether the user wants the report window after a successful compile
    // (set and cleared by its View item and by closing the window).
    bool Report_Wanted = false;
    // Result files a compile left unchanged, with their version then and
    // whether that compile was stopped by the user.
    struct Kept_result {
        Disk_version version;
        bool stopped = false;
    };
    std::map<QString, Kept_result> Kept_results;
    std::map<Command, bool> Run_menus_enabled;

    std::vector<std::unique_ptr<TFileObject>> Tab_documents;  // one per tab, in tab order
    bool Selecting_tab = false;
    bool Shown_once = false;
    bool Activated_once = false;
    bool Keyboard_lost_once = false;  // the window has been active and lost the keyboard since

    // Parts of the window.
    QToolBar* Toolpanel = nullptr;
    QWidget* EditAreaPanel = nullptr;
    QTabBar* OpenFilesTab = nullptr;
    Syntax_memo* SyntaxMemo1 = nullptr;
    std::vector<QLabel*> StatusBar1;
    QTimer* FInfoTimer = nullptr;
    std::unique_ptr<Editor_printer> Printer;
    Preview_printer* Preview = nullptr;
    QMenu* Reopen1 = nullptr;
    QMenu* PopupMenu1 = nullptr;
    QMenu* PopupMenu2 = nullptr;
    std::array<QAction*, Command_count> Actions{};  // by Command

    // The other windows of the editor, made by Create_forms and owned by
    // this window.
    Editor_windows Windows;
};

}  // namespace quarlo
