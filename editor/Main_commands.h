// Main_commands: the main window's command table. One row for each tool
// button, menu, menu item, separator and context-menu item, in the order
// they are shown: where it sits, its name (TEditorMainForm::Action(name)),
// its caption (a tool button's tip), its key and the handler that
// triggering it runs. TEditorMainForm::Build_commands makes the tool bar,
// the menu bar and the two context menus from it and connects each item to
// its handler; nothing else creates or connects a command.
//
// The recent-files items and the user tools' items are made while the
// editor runs (Update_MRUList, Fill_run_menu) and are not in the table.
#pragma once

#include <vector>

class QAction;

namespace quarlo {

class TEditorMainForm;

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
    const char* name;     // object name, "" for an unnamed separator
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
