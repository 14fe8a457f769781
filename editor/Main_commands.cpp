// The main window's command table and the building of the tool bar, the
// menu bar and the two context menus from it.
#include "Main_commands.h"

#include "TEditorMainForm.h"

#include <QAction>
#include <QActionGroup>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QStyle>
#include <QToolBar>
#include <QToolButton>

#include <map>
#include <string>
#include <string_view>

namespace quarlo {

namespace {

// A handler that takes no argument.
template <auto handler>
void Run(TEditorMainForm& form, QAction&) {
    (form.*handler)();
}

// A View toggle: a checkable item has already changed its mark when it is
// triggered; the handler decides from the mark as it was.
template <auto handler>
void Toggle(TEditorMainForm& form, QAction& item) {
    // QAction::setChecked does not emit triggered, so putting the mark back here cannot run the
    // slot a second time. For example, clicking an unmarked item marks it, this line unmarks it,
    // and the handler then reads "unmarked" and has to set the final mark itself.
    item.setChecked(!item.isChecked());
    (form.*handler)();
}

// A handler that reads the triggered item (a bookmark's number).
template <auto handler>
void Run_with_item(TEditorMainForm& form, QAction& item) {
    (form.*handler)(&item);
}

// The button's tip travels in the caption field and the tip field stays null: Build_commands uses
// the caption for both the tool tip and the status tip, and would overwrite the latter if tip were
// set.
Main_command Button_row(Command id, const char* tip, Command_slot slot, unsigned flags = 0) {
    return {.kind = Command_kind::Tool_button, .place = Tool_bar_place, .id = id, .name = Command_name(id),
            .caption = tip, .key = "", .slot = slot, .flags = flags, .group = nullptr, .tip = nullptr};
}

// The row keeps the pointers it is given and copies no text, so place, caption, key, group and tip
// must outlive the table; string literals do. The place must be one of the context menus or the
// name of a menu whose row comes earlier.
Main_command Item_row(const char* place, Command id, const char* caption, const char* key, Command_slot slot,
                      unsigned flags = 0, const char* group = nullptr, const char* tip = nullptr) {
    return {.kind = Command_kind::Item, .place = place, .id = id, .name = Command_name(id), .caption = caption,
            .key = key, .slot = slot, .flags = flags, .group = group, .tip = tip};
}

// The identifier's name is what later rows give as their place to sit inside this menu. The null
// slot makes Build_commands connect nothing to it.
Main_command Menu_row(const char* place, Command id, const char* caption, unsigned flags = 0) {
    return {.kind = Command_kind::Menu, .place = place, .id = id, .name = Command_name(id), .caption = caption,
            .key = "", .slot = nullptr, .flags = flags, .group = nullptr, .tip = nullptr};
}

// Without an identifier the separator gets an empty object name and no entry in Actions, so it
// cannot be looked up later. One that has to be shown or hidden at run time needs a Command of its
// own, as Option_Line13 has.
Main_command Line_row(const char* place, Command id = Command::Unnamed, unsigned flags = 0) {
    return {.kind = Command_kind::Separator, .place = place, .id = id, .name = Command_name(id), .caption = "",
            .key = "", .slot = nullptr, .flags = flags, .group = nullptr, .tip = nullptr};
}

using F = TEditorMainForm;

// The order of the rows is the order on screen within each menu, and a menu's row must precede the
// rows placed in it, because Build_commands creates everything in a single pass.
std::vector<Main_command> Build_table() {
    const char* const bar = Menu_bar_place;
    // A menu that carries this flag covers its items, so the rows under Edit1 or Search1 do not
    // repeat it. File1 stays without it, and its items are flagged one by one, because New, Open
    // and Exit are needed with no document open.
    const unsigned doc = With_document;
    const unsigned doc_run = With_document | Starts_program;
    // A tool button, a menu item and a context-menu item that run the same handler, such as
    // CutButton, Cut1 and Cut2, are still separate actions. Enabling, hiding or marking one does
    // not change the others.
    std::vector<Main_command> t = {
        Button_row(Command::NewButton, "Create a new file", &Run<&F::NewButtonClick>),
        Button_row(Command::OpenButton, "Open an existing file", &Run<&F::OpenButtonClick>),
        Button_row(Command::SaveButton, "Save current file", &Run<&F::SaveButtonClick>, doc),
        Button_row(Command::PrintButton, "Print current file", &Run<&F::PrintButtonClick>, doc),
        Button_row(Command::PreviewButton, "Preview print of current file", &Run<&F::PrintPreview1Click>, doc),
        Button_row(Command::CutButton, "Cut selection to clipboard", &Run<&F::CutButtonClick>, doc),
        Button_row(Command::CopyButton, "Copy selection to clipboard", &Run<&F::CopyButtonClick>, doc),
        Button_row(Command::PasteButton, "Paste clipboard to file", &Run<&F::PasteButtonClick>, doc),
        Button_row(Command::UndoButton, "Undo last action", &Run<&F::UndoButtonClick>, doc),
        Button_row(Command::RedoButton, "Redo last action", &Run<&F::RedoButtonClick>, doc),
        Button_row(Command::IndentButton, "Indent selected lines", &Run<&F::IndentButtonClick>, doc),
        Button_row(Command::UndentButton, "Un-indent selected lines", &Run<&F::UndentButtonClick>, doc),
        Button_row(Command::CompileButton, "Compile the BASIC Program", &Run<&F::CompileButtonClick>, doc_run),
        Button_row(Command::ProgramButton, "Program PIC device", &Run<&F::ProgramButtonClick>, doc_run),
        Button_row(Command::DownloadButton, "Download the HEX file Serially", &Run<&F::DownloadButtonClick>, doc_run),
        Button_row(Command::ASMButton, "Display compiled code", &Run<&F::ASMButtonClick>, doc),

        Menu_row(bar, Command::File1, "&File"),
        Item_row("File1", Command::New1, "&New", "", &Run<&F::NewButtonClick>),
        Item_row("File1", Command::Open1, "&Open...", "Ctrl+O", &Run<&F::OpenButtonClick>),
        Menu_row("File1", Command::Reopen1, "Re-open..."),
        Line_row("File1", Command::N2, doc),
        Item_row("File1", Command::Save1, "&Save", "Ctrl+S", &Run<&F::SaveButtonClick>, doc),
        Item_row("File1", Command::SaveAs1, "Save &As...", "Ctrl+Alt+S", &Run<&F::SaveAs1Click>, doc),
        Item_row("File1", Command::Close1, "&Close", "", &Run<&F::Close1Click>, doc),
        Item_row("File1", Command::CloseAll1, "Close Al&l", "", &Run<&F::CloseAll1Click>, doc),
        Line_row("File1", Command::N3, doc),
        Item_row("File1", Command::Print1, "&Print", "", &Run<&F::PrintButtonClick>, doc),
        Item_row("File1", Command::PrintSetup1, "Print Se&tup...", "", &Run<&F::PrintSetup1Click>, doc, nullptr,
             "Set printer options"),
        Item_row("File1", Command::PrintPreview1, "Print Preview...", "", &Run<&F::PrintPreview1Click>, doc | Disabled),
        Line_row("File1", Command::N4),
        Item_row("File1", Command::Exit1, "E&xit", "", &Run<&F::Exit1Click>),

        Menu_row(bar, Command::Edit1, "&Edit", doc),
        Item_row("Edit1", Command::Undo1, "&Undo", "", &Run<&F::UndoButtonClick>),
        Item_row("Edit1", Command::Redo1, "&Redo", "", &Run<&F::RedoButtonClick>),
        Line_row("Edit1", Command::N1),
        Item_row("Edit1", Command::Cut1, "Cu&t", "", &Run<&F::CutButtonClick>),
        Item_row("Edit1", Command::Copy1, "&Copy", "", &Run<&F::CopyButtonClick>),
        Item_row("Edit1", Command::Paste1, "&Paste", "", &Run<&F::PasteButtonClick>),
        Item_row("Edit1", Command::Delete1, "&Delete", "", &Run<&F::Delete1Click>),
        Item_row("Edit1", Command::SelectAll1, "Select &All", "Ctrl+A", &Run<&F::SelectAll1Click>),
        Line_row("Edit1", Command::N9),
        Item_row("Edit1", Command::Upper1, "Upper", "Ctrl+F5", &Run<&F::Upper1Click>),
        Item_row("Edit1", Command::Lower1, "Lower", "Shift+F5", &Run<&F::Lower1Click>),
        Item_row("Edit1", Command::Capitalise1, "Capitalise", "F5", &Run<&F::Capitalise1Click>),

        Menu_row(bar, Command::Search1, "&Search", doc),
        Item_row("Search1", Command::Find1, "&Find...", "Ctrl+F", &Run<&F::Find1Click>),
        Item_row("Search1", Command::Replace1, "&Replace...", "Ctrl+R", &Run<&F::Replace1Click>),
        Item_row("Search1", Command::Searchagain1, "&Search Again", "F3", &Run<&F::Searchagain1Click>),
        Item_row("Search1", Command::Showall1, "Show &all", "", &Run<&F::Showall1Click>),
        Item_row("Search1", Command::Gotolinenumber1, "&Goto line number", "Alt+G", &Run<&F::Gotolinenumber1Click>),

        Menu_row(bar, Command::Options1, "&Options", doc),
        Item_row("Options1", Command::Properties2, "&Properties...", "", &Run<&F::Properties1Click>),
        Item_row("Options1", Command::Font1, "&Font...", "", &Run<&F::Font1Click>),
        Item_row("Options1", Command::Linenumberfont1, "&Line number font...", "", &Run<&F::Linenumberfont1Click>),
        Line_row("Options1", Command::N10),
        Menu_row("Options1", Command::ChooseProg, "Choose Programmer..."),
        Item_row("ChooseProg", Command::EpicProg, "Epic", "", &Run<&F::EpicProgClick>, Checkable, "programmers"),
        Item_row("ChooseProg", Command::ExtProg, "Undefined", "", &Run<&F::ExtProgClick>, Checkable, "programmers"),
        Item_row("Options1", Command::ProgrammerPath, "Programmer Path...", "", &Run<&F::ProgrammerPathClick>),
        Item_row("Options1", Command::EPIC_Directory, "EPIC Path...", "", &Run<&F::EPIC_DirectoryClick>),
        Line_row("Options1", Command::N11),
        Menu_row("Options1", Command::ChooseBootloader1, "Choose Bootloader"),
        Item_row("ChooseBootloader1", Command::Standard_Bootloader_Option, "Standard", "",
             &Run<&F::Standard_Bootloader_OptionClick>, Checkable, "bootloaders"),
        Item_row("ChooseBootloader1", Command::MELoader_Option, "MELoader", "", &Run<&F::MELoader_OptionClick>, Checkable,
             "bootloaders"),
        Item_row("ChooseBootloader1", Command::QUARLO_IR_Bootloader_Option, "QUARLO IR", "",
             &Run<&F::QUARLO_IR_Bootloader_OptionClick>, Checkable | Hidden | Disabled, "bootloaders"),
        Item_row("ChooseBootloader1", Command::External_Bootloader_Option, "Undefined", "",
             &Run<&F::External_Bootloader_OptionClick>, Checkable, "bootloaders"),
        Item_row("Options1", Command::BootloaderPath, "Bootloader Path...", "", &Run<&F::BootloaderPathClick>),
        Item_row("Options1", Command::MELoaderPath, "MELOADER Path...", "", &Run<&F::MELoaderPathClick>),
        Line_row("Options1", Command::N15),
        Item_row("Options1", Command::DownloadItem, "Download", "F11", &Run<&F::DownloadButtonClick>, Starts_program),
        Item_row("Options1", Command::CompileBASIC, "Compile", "F9", &Run<&F::CompileButtonClick>, Starts_program),
        Item_row("Options1", Command::ProgramPIC, "Program", "F10", &Run<&F::ProgramButtonClick>, Starts_program),
        Line_row("Options1", Command::Option_Line13, Hidden),
        Menu_row("Options1", Command::Run_Program_Option, "Run", Hidden | Disabled),

        Menu_row(bar, Command::View1, "&View", doc),
        Item_row("View1", Command::ShowReport, "REPORT Window", "F1", &Toggle<&F::showReportClick>, Checkable),
        Item_row("View1", Command::ShowAsm, "ASSEMBLER Data", "F2", &Toggle<&F::ASMButtonClick>, Checkable),
        Item_row("View1", Command::ShowHEX, "PROGRAM Data", "F4", &Toggle<&F::showHEXClick>, Checkable),
        Item_row("View1", Command::ShowData, "EEPROM Data", "F6", &Toggle<&F::showDATAClick>, Checkable),
        Line_row("View1", Command::N7),
        Item_row("View1", Command::Terminal1, "Serial Terminal", "", &Run<&F::Terminal1Click>),
        Line_row("View1", Command::N12),
        Item_row("View1", Command::CalculatorItem, "Calculator", "", &Run<&F::CalculatorItemClick>),
        Item_row("View1", Command::ASCIITable1, "ASCII Table", "", &Run<&F::ASCIITable1Click>),

        Menu_row(bar, Command::Help1, "&Help"),
        Item_row("Help1", Command::HelpMenuItem, "Help", "", &Run<&F::HelpMenuItemClick>, 0, nullptr,
             "Load the compiler's help file"),
        Item_row("Help1", Command::About1, "&About", "", &Run<&F::About1Click>),

        Item_row(Control_menu_place, Command::Closepage1, "Close page", "Ctrl+F4", &Run<&F::Close1Click>, Window_key),
        Line_row(Control_menu_place),
        Item_row(Control_menu_place, Command::Cut2, "Cut", "", &Run<&F::CutButtonClick>),
        Item_row(Control_menu_place, Command::Copy2, "Copy", "", &Run<&F::CopyButtonClick>),
        Item_row(Control_menu_place, Command::Paste2, "Paste", "", &Run<&F::PasteButtonClick>),
        Item_row(Control_menu_place, Command::Delete2, "Delete", "", &Run<&F::Delete1Click>),
        Item_row(Control_menu_place, Command::Selectall2, "Select all", "", &Run<&F::SelectAll1Click>),
        Line_row(Control_menu_place),
        Menu_row(Control_menu_place, Command::Togglebookmark1, "Toggle bookmark"),
        Menu_row(Control_menu_place, Command::Gotobookmark1, "Goto bookmark"),
    };
    // The bookmark items: the number is the caption's last character.
    static const char* const mark_captions[10] = {"Bookmark &0", "Bookmark &1", "Bookmark &2", "Bookmark &3",
                                                  "Bookmark &4", "Bookmark &5", "Bookmark &6", "Bookmark &7",
                                                  "Bookmark &8", "Bookmark &9"};
    // The identifiers are computed by adding the number to the _0 command, so the ten names of
    // each series must stay consecutive and in rising order in QUARLO_MAIN_COMMANDS. With mark 3
    // the rows get Togglebookmark1_3 and Gotobookmark1_3, both captioned "Bookmark &3".
    for (int mark = 0; mark < 10; ++mark) {
        // One handler serves the ten toggle items, which is why they go through Run_with_item: the
        // triggered action is the only thing that tells it which bookmark is meant.
        t.push_back(Item_row("Togglebookmark1", Command(int(Command::Togglebookmark1_0) + mark), mark_captions[mark], "",
                             &Run_with_item<&F::Bookmark91Click>));
        // The "goto" series differs from the toggle series only in its submenu, its identifiers
        // and its handler, Bookmark92Click instead of Bookmark91Click. The captions are shared.
        t.push_back(Item_row("Gotobookmark1", Command(int(Command::Gotobookmark1_0) + mark), mark_captions[mark], "",
                             &Run_with_item<&F::Bookmark92Click>));
    }
    // These rows are kept apart so that they follow the bookmark rows, in step with the order of
    // the identifiers. On screen they come after the two bookmark submenus, since the bookmark
    // items go into those submenus and not into the context menu itself.
    const std::vector<Main_command> rest = {
        Line_row(Control_menu_place),
        Item_row(Control_menu_place, Command::Compile1, "Compile", "", &Run<&F::CompileButtonClick>, Starts_program),
        Item_row(Control_menu_place, Command::ProgramPIC1, "Program PIC", "", &Run<&F::ProgramButtonClick>, Starts_program),
        Item_row(Control_menu_place, Command::SerialDownloadProgram1, "Download Program", "", &Run<&F::DownloadButtonClick>,
             Starts_program),
        Line_row(Control_menu_place, Command::PoPup_Menu_Divider, Hidden),
        Menu_row(Control_menu_place, Command::PopUp_Menu_RUNLIST, "Run", Hidden | Disabled),

        Item_row(Tab_menu_place, Command::Closepage2, "Close page", "Ctrl+F4", &Run<&F::Closepage2Click>, Shown_key),
        Item_row(Tab_menu_place, Command::ReOpenFile, "Re-Open File", "", &Run<&F::ReOpenFileClick>),
    };
    // Copying the rows is cheap and leaves nothing dangling: they hold only numbers and pointers
    // to static text and functions.
    t.insert(t.end(), rest.begin(), rest.end());
    return t;
}

// Small pictures of our own for the tool buttons, used where the desktop's
// icon theme has no icon of the name asked for.
QIcon Drawn_icon(const char* picture) {
    // The coordinates below are pixels of this 24 x 24 square, the same size as the tool bar's
    // icons, so the picture is shown without scaling at normal resolution.
    QPixmap pixmap(24, 24);
    // A new pixmap has undefined contents. Without this fill the area around the drawing would
    // show stray pixels instead of the button's background.
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor ink(0x30, 0x30, 0x40);
    p.setPen(QPen(ink, 1.5));
    // With a string_view the comparisons below test the characters; comparing the bare pointers
    // would test addresses.
    const std::string_view name(picture);
    // Draws a white sheet that covers whatever lies under it, so the order of the calls decides
    // which shape is in front. It leaves the brush empty, and a filled shape drawn afterwards must
    // set its own.
    auto page = [&](QRectF r) {
        p.setBrush(Qt::white);
        p.drawRect(r);
        p.setBrush(Qt::NoBrush);
    };
    auto lines = [&](double x0, double x1, double y0, int count) {
        for (int i = 0; i < count; ++i)
            p.drawLine(QPointF(x0, y0 + i * 3), QPointF(x1, y0 + i * 3));
    };
    // A name that matches none of the branches draws nothing and yields a fully transparent icon,
    // so a new picture needs both a branch here and the same spelling in Tool_icon.
    if (name == "print") {  // a printer with its sheet
        // The back sheet comes first so that the body, starting at y = 10, hides its lower edge at
        // y = 11. The front sheet comes last and lies over the body.
        page(QRectF(7, 3, 10, 8));
        p.setBrush(QColor(0xB0, 0xB0, 0xB8));
        p.drawRoundedRect(QRectF(3, 10, 18, 8), 2, 2);
        page(QRectF(7, 15, 10, 6));
    } else if (name == "cut") {  // scissors
        // The blades cross at about (12, 10.5). No brush has been set yet, so the two circles
        // below them stay open rings.
        p.drawLine(QPointF(7, 3), QPointF(15, 15));
        p.drawLine(QPointF(17, 3), QPointF(9, 15));
        p.drawEllipse(QRectF(4, 15, 6, 6));
        p.drawEllipse(QRectF(14, 15, 6, 6));
    } else if (name == "copy") {  // two sheets
        // The second sheet is drawn over the lower right part of the first, which makes it the
        // front one; only that sheet gets text lines, at y = 11, 14 and 17.
        page(QRectF(3, 3, 12, 14));
        page(QRectF(9, 7, 12, 14));
        lines(11.5, 18.5, 11, 3);
    } else if (name == "paste") {  // a clipboard with a sheet
        // Drawn from back to front: the board, the clip over its top edge, then the sheet over its
        // lower right corner.
        p.setBrush(QColor(0xC8, 0xA0, 0x60));
        p.drawRoundedRect(QRectF(3, 4, 14, 17), 2, 2);
        p.setBrush(QColor(0x90, 0x90, 0x90));
        p.drawRect(QRectF(7, 2, 6, 4));
        page(QRectF(10, 9, 11, 13));
        lines(12, 19, 13, 3);
    } else if (name == "indent" || name == "undent") {  // lines and an arrow
        // The five lines lie at y = 5 to 17, so the arrow's shaft at y = 11 is level with the
        // middle one.
        lines(11, 21, 5, 5);
        const bool in = name == "indent";
        p.drawLine(QPointF(3, 11), QPointF(9, 11));
        // Only the tip of the arrow head depends on the direction: x = 9 points right for
        // "indent", x = 3 points left for "undent". The other ends of both strokes stay at x = 6,
        // three pixels above and below the shaft.
        p.drawLine(QPointF(in ? 9 : 3, 11), QPointF(6, 8));
        p.drawLine(QPointF(in ? 9 : 3, 11), QPointF(6, 14));
    } else if (name == "chip") {  // a device with its pins
        p.setBrush(QColor(0x38, 0x38, 0x38));
        p.drawRect(QRectF(7, 3, 10, 18));
        // Four pins on each side, at y = 5.5, 9.5, 13.5 and 17.5, joining the body's edges at x =
        // 7 and x = 17.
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

// The icon of a tool button.
QIcon Tool_icon(Command button, const QStyle& s) {
    // Ties a button to its freedesktop icon name and to the picture used when the theme lacks that
    // name.
    struct Picture {
        Command button;
        const char* theme;
        QIcon fallback;
    };
    // The list is not static because the standard icons come from the style passed in. Each call
    // therefore builds every fallback, the drawn ones included, and returns one entry's icon;
    // Build_commands calls this once for each tool button.
    const Picture pictures[] = {
        {Command::NewButton, "document-new", s.standardIcon(QStyle::SP_FileIcon)},
        {Command::OpenButton, "document-open", s.standardIcon(QStyle::SP_DirOpenIcon)},
        {Command::SaveButton, "document-save", s.standardIcon(QStyle::SP_DialogSaveButton)},
        {Command::PrintButton, "document-print", Drawn_icon("print")},
        {Command::PreviewButton, "document-print-preview", s.standardIcon(QStyle::SP_FileDialogContentsView)},
        {Command::CutButton, "edit-cut", Drawn_icon("cut")},
        {Command::CopyButton, "edit-copy", Drawn_icon("copy")},
        {Command::PasteButton, "edit-paste", Drawn_icon("paste")},
        {Command::UndoButton, "edit-undo", s.standardIcon(QStyle::SP_ArrowBack)},
        {Command::RedoButton, "edit-redo", s.standardIcon(QStyle::SP_ArrowForward)},
        {Command::IndentButton, "format-indent-more", Drawn_icon("indent")},
        {Command::UndentButton, "format-indent-less", Drawn_icon("undent")},
        {Command::CompileButton, "system-run", s.standardIcon(QStyle::SP_MediaPlay)},
        {Command::ProgramButton, "media-flash", Drawn_icon("chip")},
        {Command::DownloadButton, "go-down", s.standardIcon(QStyle::SP_ArrowDown)},
        {Command::ASMButton, "text-x-script", Drawn_icon("listing")},
    };
    for (const Picture& picture : pictures)
        if (button == picture.button)
            return Theme_icon(picture.theme, picture.fallback);
    // A button missing from the list gets an empty icon, so a new Tool_button row in the table
    // needs an entry above as well.
    return {};
}

}  // namespace

// The result points to static text, so the table rows and the menu map in Build_commands can keep
// it without copying.
const char* Command_name(Command id) {
    // The names come from the same macro list as the enumerators, so the two cannot get out of
    // step. The final "" stands at index Command_count, which is the value of Unnamed.
    static const char* const names[] = {
#define QUARLO_COMMAND_NAME(name) #name,
        QUARLO_MAIN_COMMANDS(QUARLO_COMMAND_NAME)
#undef QUARLO_COMMAND_NAME
        "",
    };
    // There is no range check: `id` must be one of the enumerators. A value computed by
    // arithmetic, as for the bookmarks, has to stay within its series.
    return names[std::size_t(id)];
}

// Built on the first call and kept until the program ends; later calls return the same vector, so
// references to its rows stay valid.
const std::vector<Main_command>& Main_command_table() {
    static const std::vector<Main_command> table = Build_table();
    return table;
}

// The window is the parent and deletes the action. The action is not visible anywhere until the
// caller adds it to a tool bar or menu.
QAction* TEditorMainForm::Make_action(Command id, const QString& caption) {
    auto* action = new QAction(caption, this);
    action->setObjectName(QString::fromLatin1(Command_name(id)));
    return action;
}

// Useful only after Build_commands has filled Actions. Unnamed separators are not stored there,
// and at() throws std::out_of_range for an index beyond the container.
QAction* TEditorMainForm::Action(Command id) const { return Actions.at(std::size_t(id)); }

// Creates the containers first, then walks the table once: each row makes its action, and the
// steps after the switch apply key, flags, group, tip and handler alike to whatever kind was made.
// It is meant to run once for a window, as another call would add a second tool bar and second
// copies of the menus.
void TEditorMainForm::Build_commands() {
    Toolpanel = addToolBar(QString::fromLatin1(Tool_bar_place));
    Toolpanel->setObjectName(QString::fromLatin1(Tool_bar_place));
    Toolpanel->setMovable(false);
    Toolpanel->setIconSize(QSize(24, 24));
    Toolpanel->setFixedHeight(34);
    QMenuBar* bar = menuBar();
    bar->setObjectName(QString::fromLatin1(Menu_bar_place));
    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QString::fromLatin1(Control_menu_place));
    PopupMenu2 = new QMenu(this);
    PopupMenu2->setObjectName(QString::fromLatin1(Tab_menu_place));
    // Maps a place name to its menu. It starts with the two context menus, which have no row of
    // their own, and grows with every Menu row. The keys are views of static text and so stay
    // valid during the pass.
    std::map<std::string_view, QMenu*> menus = {{Control_menu_place, PopupMenu1}, {Tab_menu_place, PopupMenu2}};
    std::map<std::string_view, QActionGroup*> groups;

    for (const Main_command& command : Main_command_table()) {
        const QString name = QString::fromLatin1(command.name);
        const QString caption = QString::fromLatin1(command.caption);
        const std::string_view place(command.place);
        // Null for the tool bar and the menu bar, whose branches below do not use it. The count
        // test keeps a lookup from inserting a null entry for such a place.
        QMenu* menu = menus.count(place) != 0 ? menus[place] : nullptr;
        QAction* action = nullptr;
        switch (command.kind) {
        case Command_kind::Tool_button: {
            action = Make_action(command.id, caption);
            action->setIcon(Tool_icon(command.id, *style()));
            action->setToolTip(caption);
            action->setStatusTip(caption);
            Toolpanel->addAction(action);
            // The tool bar creates the button widget itself when the action is added, so its look
            // can be set only now. The cast gives null if the widget is of another class.
            if (auto* button = qobject_cast<QToolButton*>(Toolpanel->widgetForAction(action))) {
                button->setAutoRaise(true);
                button->setFixedSize(24, 24);
            }
            break;
        }
        case Command_kind::Menu: {
            // The menu bar is a QMenuBar and cannot be in the map, hence the separate case. A
            // submenu such as ChooseProg finds its parent Options1 there because that row came
            // earlier.
            QMenu* created = place == Menu_bar_place ? bar->addMenu(caption) : menu->addMenu(caption);
            created->setObjectName(name);
            // From here on, rows whose place is this name land in the new menu.
            menus[command.name] = created;
            // A menu is hidden, disabled and looked up through the action that represents it in
            // its parent, so the flags below work on menus as they do on items.
            action = created->menuAction();
            break;
        }
        case Command_kind::Separator:
            // The menu makes and owns this action, unlike those of Make_action. It can still be
            // hidden like an item, as the Hidden separators are.
            action = menu->addSeparator();
            action->setObjectName(name);
            break;
        case Command_kind::Item:
            action = Make_action(command.id, caption);
            menu->addAction(action);
            break;
        }
        // Unnamed is not a slot of its own: several separators share it, and its value equals
        // Command_count.
        if (command.id != Command::Unnamed)
            Actions[std::size_t(command.id)] = action;
        // The first character is read without a null test, so a row without a key must hold "" and
        // not nullptr.
        if (*command.key != '\0')
            action->setShortcut(QKeySequence(QString::fromLatin1(command.key)));
        // Closepage1 and Closepage2 both carry Ctrl+F4. Qt treats a key that two active shortcuts
        // claim as ambiguous and triggers neither; limiting this one to its own widget leaves the
        // key to Closepage1.
        if ((command.flags & Shown_key) != 0)
            action->setShortcutContext(Qt::WidgetShortcut);
        // An action that sits only in a context menu is tied to that menu and not to the window,
        // so its shortcut would not respond while the menu is closed.
        if ((command.flags & Window_key) != 0)
            addAction(action);  // the key works while the window is active
        if ((command.flags & Checkable) != 0)
            action->setCheckable(true);
        if (command.group != nullptr) {
            // A reference to the map's entry: the first item of a group finds null there and
            // stores the new group, and later items of the same name find it. EpicProg and ExtProg
            // thus share one group. A QActionGroup is exclusive by default, so marking one unmarks
            // the other.
            QActionGroup*& group = groups[command.group];
            if (group == nullptr)
                group = new QActionGroup(this);
            group->addAction(action);
        }
        // Only the starting state is set here. With_document and Starts_program are not acted on
        // in this method, so an item with either flag starts visible and enabled unless Hidden or
        // Disabled says otherwise.
        if ((command.flags & Hidden) != 0)
            action->setVisible(false);
        if ((command.flags & Disabled) != 0)
            action->setEnabled(false);
        // Tool buttons have a null tip, so the status tip made from their caption above is kept.
        if (command.tip != nullptr)
            action->setStatusTip(QString::fromLatin1(command.tip));
        if (command.slot != nullptr) {
            const Command_slot slot = command.slot;
            // The lambda holds copies of the action and handler pointers, and naming the window as
            // context ends the connection when the window is destroyed. Since triggered comes from
            // user activation and not from setChecked, handlers may change marks without starting
            // themselves again.
            connect(action, &QAction::triggered, this, [this, action, slot] { slot(*this, *action); });
        }
    }
    // The text must match the identifier's name exactly: operator[] would insert and return a null
    // menu if no row had registered it. The menu is empty at this point, since the recent files
    // are added while the editor runs.
    Reopen1 = menus["Reopen1"];
}

}  // namespace quarlo
