// Main_commands: the main window's command table. One row for each tool
// button, menu, menu item, separator and context-menu item, in the order
// they are shown: where it sits, its identifier (a Command, which
// TEditorMainForm::Action(Command::Undo1) takes; the object name is the
// identifier's name), its caption (a tool button's tip), its key and the
// handler that triggering it runs. TEditorMainForm::Build_commands makes the tool bar,
// the menu bar and the two context menus from it and connects each item to
// its handler; nothing else creates or connects a command.
//
// The recent-files items and the user tools' items are made while the
// editor runs (Update_MRUList, Fill_run_menu) and are not in the table.
#pragma once

#include <cstddef>
#include <vector>

class QAction;

namespace quarlo {

class TEditorMainForm;

// The named commands, in table order; each row's object name is its
// identifier's name.
#define QUARLO_MAIN_COMMANDS(X) \
    X(NewButton) X(OpenButton) X(SaveButton) X(PrintButton) X(PreviewButton) X(CutButton) X(CopyButton) \
    X(PasteButton) X(UndoButton) X(RedoButton) X(IndentButton) X(UndentButton) X(CompileButton) X(ProgramButton) \
    X(DownloadButton) X(ASMButton) X(File1) X(New1) X(Open1) X(Reopen1) X(N2) X(Save1) X(SaveAs1) X(Close1) \
    X(CloseAll1) X(N3) X(Print1) X(PrintSetup1) X(PrintPreview1) X(N4) X(Exit1) X(Edit1) X(Undo1) X(Redo1) X(N1) \
    X(Cut1) X(Copy1) X(Paste1) X(Delete1) X(SelectAll1) X(N9) X(Upper1) X(Lower1) X(Capitalise1) X(Search1) X(Find1) \
    X(Replace1) X(Searchagain1) X(Showall1) X(Gotolinenumber1) X(Options1) X(Properties2) X(Font1) X(Linenumberfont1) \
    X(N10) X(ChooseProg) X(EpicProg) X(ExtProg) X(ProgrammerPath) X(EPIC_Directory) X(N11) X(ChooseBootloader1) \
    X(Standard_Bootloader_Option) X(MELoader_Option) X(QUARLO_IR_Bootloader_Option) X(External_Bootloader_Option) \
    X(BootloaderPath) X(MELoaderPath) X(N15) X(DownloadItem) X(CompileBASIC) X(ProgramPIC) X(Option_Line13) \
    X(Run_Program_Option) X(View1) X(ShowReport) X(ShowAsm) X(ShowHEX) X(ShowData) X(N7) X(Terminal1) X(N12) \
    X(CalculatorItem) X(ASCIITable1) X(Help1) X(HelpMenuItem) X(About1) X(Closepage1) X(Cut2) X(Copy2) X(Paste2) \
    X(Delete2) X(Selectall2) X(Togglebookmark1) X(Gotobookmark1) X(Togglebookmark1_0) X(Togglebookmark1_1) \
    X(Togglebookmark1_2) X(Togglebookmark1_3) X(Togglebookmark1_4) X(Togglebookmark1_5) X(Togglebookmark1_6) \
    X(Togglebookmark1_7) X(Togglebookmark1_8) X(Togglebookmark1_9) X(Gotobookmark1_0) X(Gotobookmark1_1) \
    X(Gotobookmark1_2) X(Gotobookmark1_3) X(Gotobookmark1_4) X(Gotobookmark1_5) X(Gotobookmark1_6) X(Gotobookmark1_7) \
    X(Gotobookmark1_8) X(Gotobookmark1_9) X(Compile1) X(ProgramPIC1) X(SerialDownloadProgram1) X(PoPup_Menu_Divider) \
    X(PopUp_Menu_RUNLIST) X(Closepage2) X(ReOpenFile)

enum class Command {
#define QUARLO_COMMAND_ID(name) name,
    QUARLO_MAIN_COMMANDS(QUARLO_COMMAND_ID)
#undef QUARLO_COMMAND_ID
    Unnamed,  // a separator without a name
};
inline constexpr std::size_t Command_count = std::size_t(Command::Unnamed);

// The object name of a command ("" for Unnamed).
const char* Command_name(Command id);

// Places that are not themselves rows of the table.
inline constexpr const char* Menu_bar_place = "MainMenu1";
inline constexpr const char* Tool_bar_place = "Toolpanel";
inline constexpr const char* Control_menu_place = "PopupMenu1";
inline constexpr const char* Tab_menu_place = "PopupMenu2";

enum class Command_kind {
    Tool_button,  // a button of the tool bar; its caption is its tip
    Item,         // a menu item
    Menu,         // a menu (of the menu bar) or a submenu: the place of later rows
    Separator,
};

// What a command is besides its caption and key.
enum Command_flag : unsigned {
    Checkable = 1u << 0,       // carries a check mark
    Hidden = 1u << 1,          // hidden at start
    Disabled = 1u << 2,        // disabled at start
    Window_key = 1u << 3,      // a context-menu item whose key works anywhere in the main window
    Shown_key = 1u << 4,       // the key is only shown in the menu (another item serves it)
    With_document = 1u << 5,   // shown only while a document is open
    Starts_program = 1u << 6,  // disabled while a program the editor started runs
};

// The handler of a command: the window and the item that was triggered.
using Command_slot = void (*)(TEditorMainForm& form, QAction& item);

struct Main_command {
    Command_kind kind;
    const char* place;    // the menu bar, tool bar, context menu or menu it is in
    Command id;
    const char* name;     // object name: Command_name(id)
    const char* caption;  // menu text or tool button tip
    const char* key;      // shortcut, "" for none
    Command_slot slot;    // nullptr: nothing runs (menus, separators)
    unsigned flags;       // Command_flag
    const char* group;    // items of one group exclude each other; nullptr: none
    const char* tip;      // status-bar tip of a menu item; nullptr: none
};

// Every command of the main window, in menu order.
const std::vector<Main_command>& Main_command_table();

}  // namespace quarlo
