// The main window's commands: every tool button, menu item and context-menu
// item the user sees, with its caption and key, and each one connected to
// the handler its row of the command table names.
#include "Editor_window_support.h"
#include "Main_commands.h"
#include "TEditorMainForm.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>

#include <algorithm>
#include <functional>
#include <vector>

using namespace quarlo;

// Checks the running window's commands against two descriptions: the literal listing in
// Expected_commands and the rows of Main_command_table(). Walk serves both, as it returns the
// commands as lines of text and also collects the actions themselves. The first test compares the
// lines, the second looks up a table row for each collected action, and the third goes the other
// way, from each identifier to its action. Each test starts its own window, which must live as
// long as the actions taken from it are used.
class Main_commands : public test::Editor_window {
protected:
    // A command as shown.
    struct Shown {
        // Borrowed from the window, so an entry must not outlive the form given to Walk.
        QAction* action;
        // For an item in a submenu this is the submenu, not the menu bar. Together with the name
        // it picks the table row.
        QString place;  // the object name of its tool bar or menu
    };

    // The menus whose items the editor makes while it runs (recent files,
    // user tools): their items are not commands of the table.
    static bool Filled_while_running(const QString& menu) {
        // The menu itself is still listed and must have its table row; only its items are left
        // out.
        return menu == QStringLiteral("Reopen1") || menu == QStringLiteral("Run_Program_Option") ||
               menu == QStringLiteral("PopUp_Menu_RUNLIST");
    }

    // Walks the tool bar, the menu bar and the two context menus depth
    // first in the order shown; one line for each entry: indented by depth,
    // the object name, the caption in quotes, the key, "->" for a menu,
    // "-" for a separator.
    static QStringList Walk(TEditorMainForm& form, std::vector<Shown>& shown) {
        QStringList lines;
        // The lambda calls itself for submenus. It needs a declared type for that, as a lambda
        // held by auto cannot name itself in its own initialiser.
        std::function<void(const QList<QAction*>&, const QString&, int)> walk =
            [&](const QList<QAction*>& actions, const QString& place, int depth) {
                for (QAction* action : actions) {
                    QString line;
                    QMenu* menu = action->menu();
                    // An action that opens a menu is known by the menu's object name. The tests
                    // below repeat this choice, and the two must agree for the table lookup to
                    // work.
                    const QString name = menu != nullptr ? menu->objectName() : action->objectName();
                    if (action->isSeparator()) {
                        // A separator without a name leaves "- " here; trimmed() below cuts it to
                        // the "-" that the expected text holds.
                        line += QStringLiteral("- %1").arg(name);
                    } else {
                        // Passing both strings in one arg() call replaces them together, so a
                        // percent sign in a name or caption is not taken for a place marker.
                        line += QStringLiteral("%1 \"%2\"").arg(name, action->text());
                        if (!action->shortcut().isEmpty())
                            line += QStringLiteral(" ") + action->shortcut().toString();
                        if (menu != nullptr)
                            line += QStringLiteral(" ->");
                    }
                    // Trimming comes before the indent is added; the other way round it would
                    // remove the depth.
                    lines << QString(depth * 2, ' ') + line.trimmed();
                    // Separators and menu titles are collected as well, since the table has rows
                    // for them and the sizes are compared.
                    shown.push_back({action, place});
                    if (menu != nullptr && !Filled_while_running(name))
                        walk(menu->actions(), name, depth + 1);
                }
            };
        // The four headings go only into the lines, not into `shown`: the tool bar and the top
        // menus are places, not commands.
        lines << QStringLiteral("Toolpanel");
        walk(form.findChild<QToolBar*>(QStringLiteral("Toolpanel"))->actions(), QStringLiteral("Toolpanel"), 1);
        lines << QStringLiteral("MainMenu1");
        walk(form.menuBar()->actions(), QStringLiteral("MainMenu1"), 1);
        lines << QStringLiteral("PopupMenu1");
        walk(form.Control_menu()->actions(), QStringLiteral("PopupMenu1"), 1);
        lines << QStringLiteral("PopupMenu2");
        walk(form.Tab_menu()->actions(), QStringLiteral("PopupMenu2"), 1);
        return lines;
    }
};

namespace {

// What the user sees, as the editor's menus are specified: a command lost,
// moved, renamed or given another caption or key shows here.
const char* const Expected_commands = R"(Toolpanel
  NewButton "Create a new file"
  OpenButton "Open an existing file"
  SaveButton "Save current file"
  PrintButton "Print current file"
  PreviewButton "Preview print of current file"
  CutButton "Cut selection to clipboard"
  CopyButton "Copy selection to clipboard"
  PasteButton "Paste clipboard to file"
  UndoButton "Undo last action"
  RedoButton "Redo last action"
  IndentButton "Indent selected lines"
  UndentButton "Un-indent selected lines"
  CompileButton "Compile the BASIC Program"
  ProgramButton "Program PIC device"
  DownloadButton "Download the HEX file Serially"
  ASMButton "Display compiled code"
MainMenu1
  File1 "&File" ->
    New1 "&New"
    Open1 "&Open..." Ctrl+O
    Reopen1 "Re-open..." ->
    - N2
    Save1 "&Save" Ctrl+S
    SaveAs1 "Save &As..." Ctrl+Alt+S
    Close1 "&Close"
    CloseAll1 "Close Al&l"
    - N3
    Print1 "&Print"
    PrintSetup1 "Print Se&tup..."
    PrintPreview1 "Print Preview..."
    - N4
    Exit1 "E&xit"
  Edit1 "&Edit" ->
    Undo1 "&Undo"
    Redo1 "&Redo"
    - N1
    Cut1 "Cu&t"
    Copy1 "&Copy"
    Paste1 "&Paste"
    Delete1 "&Delete"
    SelectAll1 "Select &All" Ctrl+A
    - N9
    Upper1 "Upper" Ctrl+F5
    Lower1 "Lower" Shift+F5
    Capitalise1 "Capitalise" F5
  Search1 "&Search" ->
    Find1 "&Find..." Ctrl+F
    Replace1 "&Replace..." Ctrl+R
    Searchagain1 "&Search Again" F3
    Showall1 "Show &all"
    Gotolinenumber1 "&Goto line number" Alt+G
  Options1 "&Options" ->
    Properties2 "&Properties..."
    Font1 "&Font..."
    Linenumberfont1 "&Line number font..."
    - N10
    ChooseProg "Choose Programmer..." ->
      EpicProg "Epic"
      ExtProg "Undefined"
    ProgrammerPath "Programmer Path..."
    EPIC_Directory "EPIC Path..."
    - N11
    ChooseBootloader1 "Choose Bootloader" ->
      Standard_Bootloader_Option "Standard"
      MELoader_Option "MELoader"
      QUARLO_IR_Bootloader_Option "QUARLO IR"
      External_Bootloader_Option "Undefined"
    BootloaderPath "Bootloader Path..."
    MELoaderPath "MELOADER Path..."
    - N15
    DownloadItem "Download" F11
    CompileBASIC "Compile" F9
    ProgramPIC "Program" F10
    - Option_Line13
    Run_Program_Option "Run" ->
  View1 "&View" ->
    ShowReport "REPORT Window" F1
    ShowAsm "ASSEMBLER Data" F2
    ShowHEX "PROGRAM Data" F4
    ShowData "EEPROM Data" F6
    - N7
    Terminal1 "Serial Terminal"
    - N12
    CalculatorItem "Calculator"
    ASCIITable1 "ASCII Table"
  Help1 "&Help" ->
    HelpMenuItem "Help"
    About1 "&About"
PopupMenu1
  Closepage1 "Close page" Ctrl+F4
  -
  Cut2 "Cut"
  Copy2 "Copy"
  Paste2 "Paste"
  Delete2 "Delete"
  Selectall2 "Select all"
  -
  Togglebookmark1 "Toggle bookmark" ->
    Togglebookmark1_0 "Bookmark &0"
    Togglebookmark1_1 "Bookmark &1"
    Togglebookmark1_2 "Bookmark &2"
    Togglebookmark1_3 "Bookmark &3"
    Togglebookmark1_4 "Bookmark &4"
    Togglebookmark1_5 "Bookmark &5"
    Togglebookmark1_6 "Bookmark &6"
    Togglebookmark1_7 "Bookmark &7"
    Togglebookmark1_8 "Bookmark &8"
    Togglebookmark1_9 "Bookmark &9"
  Gotobookmark1 "Goto bookmark" ->
    Gotobookmark1_0 "Bookmark &0"
    Gotobookmark1_1 "Bookmark &1"
    Gotobookmark1_2 "Bookmark &2"
    Gotobookmark1_3 "Bookmark &3"
    Gotobookmark1_4 "Bookmark &4"
    Gotobookmark1_5 "Bookmark &5"
    Gotobookmark1_6 "Bookmark &6"
    Gotobookmark1_7 "Bookmark &7"
    Gotobookmark1_8 "Bookmark &8"
    Gotobookmark1_9 "Bookmark &9"
  -
  Compile1 "Compile"
  ProgramPIC1 "Program PIC"
  SerialDownloadProgram1 "Download Program"
  - PoPup_Menu_Divider
  PopUp_Menu_RUNLIST "Run" ->
PopupMenu2
  Closepage2 "Close page" Ctrl+F4
  ReOpenFile "Re-Open File")";

}  // namespace

TEST_F(Main_commands, TheToolBarMenusAndContextMenusShowEveryCommandWithItsCaptionAndKey) {
    auto form = Start();
    std::vector<Shown> shown;
    const QStringList lines = Walk(*form, shown);
    // The literal starts right after its opening bracket and has no newline at its end, so the
    // split gives no empty first or last line that Walk would have to match.
    const QStringList expected = QString::fromUtf8(Expected_commands).split('\n');
    // Line by line, so that a difference names the command.
    for (qsizetype i = 0; i < std::max(lines.size(), expected.size()); ++i)
        ASSERT_EQ(i < lines.size() ? lines[i].toStdString() : "(none)",
                  i < expected.size() ? expected[i].toStdString() : "(none)")
            << "line " << i + 1;
}

TEST_F(Main_commands, EveryShownCommandIsARowOfTheTableAndTriggersItsHandler) {
    auto form = Start();
    std::vector<Shown> shown;
    // Only the collected actions are needed here; the returned lines are dropped.
    Walk(*form, shown);
    const std::vector<Main_command>& table = Main_command_table();
    // The loop below goes from shown actions to rows, so a row that is never shown would pass
    // unnoticed without this count.
    ASSERT_EQ(shown.size(), table.size()) << "every row is shown once, and nothing else";
    int connected = 0;
    for (const Shown& entry : shown) {
        QAction* action = entry.action;
        const QString name = action->menu() != nullptr ? action->menu()->objectName() : action->objectName();
        SCOPED_TRACE(name.toStdString() + " in " + entry.place.toStdString());
        // The search does not stop at the first match. The nameless separators of PopupMenu1 share
        // name, place and kind, so their rows cannot be told apart and the last one serves for
        // each.
        const Main_command* row = nullptr;
        for (const Main_command& command : table)
            if (QString::fromLatin1(command.name) == name && QString::fromLatin1(command.place) == entry.place &&
                (command.kind == Command_kind::Separator) == action->isSeparator())
                row = &command;
        // Stops the test here, because the row is dereferenced from now on.
        ASSERT_NE(row, nullptr) << "no row of the table";
        // Its identifier names it and finds it.
        EXPECT_EQ(name, QString::fromLatin1(Command_name(row->id)));
        // Rows marked Unnamed have no identifier of their own to look an action up by.
        if (row->id != Command::Unnamed) {
            EXPECT_EQ(form->Action(row->id), action) << "found by its identifier";
        }
        // The remaining checks concern caption, key and handler, which apply to items and menus
        // only.
        if (action->isSeparator())
            continue;
        EXPECT_FALSE(action->text().isEmpty());
        EXPECT_EQ(action->text(), QString::fromLatin1(row->caption));
        // An empty key text makes an empty key sequence, which equals the shortcut of an action
        // that has none.
        EXPECT_EQ(action->shortcut(), QKeySequence(QString::fromLatin1(row->key)));
        const bool has_handler = row->slot != nullptr;
        EXPECT_EQ(has_handler, action->menu() == nullptr) << "every item runs a handler, no menu does";
        // Triggering the item reaches the window: breaking the connection
        // finds one exactly where the table names a handler.
        EXPECT_EQ(QObject::disconnect(action, &QAction::triggered, form.get(), nullptr), has_handler);
        connected += has_handler ? 1 : 0;
    }
    // A lower bound, not the exact number: the listing above has 97 items that open no menu, so a
    // few may go without a change here.
    EXPECT_GE(connected, 90);
}

TEST_F(Main_commands, EveryIdentifierHasItsCommandUnderItsName) {
    auto form = Start();
    // Identifiers serve as indexes, so their values must run from 0 to Command_count - 1. Unnamed
    // is skipped below because several rows may share it.
    std::vector<int> rows(Command_count, 0);
    for (const Main_command& row : Main_command_table())
        if (row.id != Command::Unnamed)
            ++rows[std::size_t(row.id)];
    for (std::size_t i = 0; i < Command_count; ++i) {
        const Command id = Command(i);
        // Catches both an identifier without a row (0) and one used by two rows (2).
        EXPECT_EQ(rows[i], 1) << id << ": one row of the table";
        QAction* action = form->Action(id);
        ASSERT_NE(action, nullptr) << id;
        const QString name = action->menu() != nullptr ? action->menu()->objectName() : action->objectName();
        EXPECT_EQ(name, QString::fromLatin1(Command_name(id)));
    }
}
