// The result windows: the Program Data and Eeprom Data grids from the HEX
// file, the assembler listing with Re-Assemble through a fake gpasm, the
// window bounds in the settings file, and screenshots.
#include "Editor_window_support.h"
#include "TASMList.h"
#include "TDATAList.h"
#include "THEXList.h"
#include "TReport.h"

#include <Qsci/qsciscintilla.h>

#include <QAction>
#include <QCloseEvent>
#include <QDir>
#include <QImage>
#include <QMenu>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTableView>

#include <algorithm>
#include <optional>
#include <utility>

#include "Memory_grid.h"
#include "support/Small_disk.h"
#include "support/Test_support.h"

using namespace quarlo;

namespace {

// What the fake gpasm writes: each file it is given (none where none
// is given). A whole run by default: a HEX file with its end record and
// a listing with its size line.
struct Fake_outputs {
    std::optional<QByteArray> errors;
    std::optional<QByteArray> hex = QByteArray(":00000001FF\r\n");
    std::optional<QByteArray> listing = QByteArray("Program Memory Words Used:     1\r\n");
    std::optional<QByteArray> cod;
};

class Result_windows : public test::Editor_window {
protected:
    static THEXList* Hex_window(const TEditorMainForm& form) { return form.Forms().hex; }
    static TDATAList* Data_window(const TEditorMainForm& form) { return form.Forms().data; }
    static TASMList* Asm_window(const TEditorMainForm& form) { return form.Forms().asm_list; }
    static QString Cell(QTableView* grid, int row, int column) {
        if (row < 0 || row >= grid->model()->rowCount() || column < 0 || column >= grid->model()->columnCount())
            return QStringLiteral("<none>");
        return Memory_grid_text(*grid, row, column);
    }
    // A fake gpasm first on PATH: logs its arguments and writes the
    // lower-case outputs gpasm writes beside the file.
    void Install_assembler(const Fake_outputs& outputs = {}) {
        const QString bin = base + QStringLiteral("/bin");
        QDir().mkpath(bin);
        const std::pair<const char*, const std::optional<QByteArray>*> written[] = {
            {"err", &outputs.errors}, {"hex", &outputs.hex}, {"lst", &outputs.listing}, {"cod", &outputs.cod}};
        for (const auto& [extension, bytes] : written) {
            const QString file = bin + QStringLiteral("/out.") + QString::fromLatin1(extension);
            QFile::remove(file);
            if (bytes->has_value())
                test::Write_bytes(file, **bytes);
        }
        Write_script(bin + QStringLiteral("/gpasm"),
                     "dir=$(dirname \"$0\")\n"
                     "for a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"$dir/gpasm.log\"\n"
                     // Its outputs go where "-o" names, else beside the
                     // file; like gpasm it clears the object file name.
                     "out=''; previous=''\n"
                     "for last in \"$@\"; do\n"
                     "  if [ \"$previous\" = -o ]; then out=\"$last\"; fi\n"
                     "  previous=\"$last\"\n"
                     "done\n"
                     "if [ -n \"$out\" ]; then stem=\"${out%.*}\"; else stem=\"${last%.*}\"; fi\n"
                     "rm -f \"$stem.o\"\n"
                     "for extension in err hex lst cod; do\n"
                     "  if [ -f \"$dir/out.$extension\" ]; then cat \"$dir/out.$extension\" > \"$stem.$extension\"; fi\n"
                     "done\n"
                     "exit 0\n");
        qputenv("PATH", (bin + QStringLiteral(":") + QString::fromLocal8Bit(saved_path)).toLocal8Bit());
    }
    void TearDown() override {
        qputenv("PATH", saved_path);
        Editor_window::TearDown();
    }
    QByteArray saved_path = qgetenv("PATH");
};

TEST_F(Result_windows, TheProgramGridShowsTheHexFile) {
    const QString source = Work_file(QStringLiteral("PROG.bas"), "END\r\n");
    Work_file(QStringLiteral("PROG.HEX"), ":040010008A30FF3FF4\r\n:02420000341276\r\n:00000001FF\r\n");
    auto form = Start(source);
    form->showHEXClick();
    THEXList* window = Hex_window(*form);
    ASSERT_TRUE(window->isVisible());
    EXPECT_TRUE(window->isEnabled());
    EXPECT_TRUE(form->Action(Command::ShowHEX)->isChecked());
    QTableView* grid = window->Grid();
    EXPECT_EQ(grid->model()->columnCount(), 9);
    EXPECT_EQ(grid->model()->rowCount(), 1024);
    EXPECT_EQ(Cell(grid, 1, 0), QStringLiteral("0008"));
    EXPECT_EQ(Cell(grid, 1, 1), QStringLiteral("308A"));
    EXPECT_EQ(Cell(grid, 1, 2), QStringLiteral("3FFF"));
    EXPECT_EQ(Cell(grid, 0, 1), QStringLiteral("3FFF"));
    EXPECT_EQ(Cell(grid, 1023, 0), QStringLiteral("1FF8"));
    EXPECT_EQ(Cell(grid, 1023, 8), QStringLiteral("3FFF"));
    // The EEPROM window reads the same file.
    form->showDATAClick();
    QTableView* eeprom = Data_window(*form)->Grid();
    EXPECT_EQ(eeprom->model()->columnCount(), 17);
    EXPECT_EQ(eeprom->model()->rowCount(), 8);
    EXPECT_EQ(Cell(eeprom, 0, 0), QStringLiteral("2100"));
    EXPECT_EQ(Cell(eeprom, 0, 1), QStringLiteral("34"));
    EXPECT_EQ(Cell(eeprom, 0, 2), QStringLiteral("FF"));
    EXPECT_EQ(Cell(eeprom, 7, 0), QStringLiteral("2170"));
    // The toggle hides it again.
    form->showHEXClick();
    EXPECT_FALSE(window->isVisible());
    EXPECT_FALSE(window->isEnabled());
    EXPECT_FALSE(form->Action(Command::ShowHEX)->isChecked());
}

TEST_F(Result_windows, WithoutAHexFileTheGridsAreBlankAndABadFileKeepsTheGrid) {
    const QString source = Work_file(QStringLiteral("PROG.bas"), "END\r\n");
    auto form = Start(source);
    form->showHEXClick();
    form->showDATAClick();
    QTableView* grid = Hex_window(*form)->Grid();
    EXPECT_EQ(Cell(grid, 2, 0), QStringLiteral("0010"));
    EXPECT_EQ(Cell(grid, 2, 5), QStringLiteral("3FFF"));
    EXPECT_EQ(Cell(Data_window(*form)->Grid(), 3, 16), QStringLiteral("FF"));
    // A refresh with a file that holds a bad record reports it and leaves
    // the grid as it was.
    Work_file(QStringLiteral("PROG.HEX"), ":0200000005302C\r\n:02000200G530C7\r\n");
    dialogs.answers = {};
    form->Refresh_Listings();
    ASSERT_FALSE(dialogs.shown.isEmpty());
    EXPECT_TRUE(dialogs.shown[0].text.startsWith(QStringLiteral("Bad record in line 2 of")));
    EXPECT_EQ(Cell(grid, 0, 1), QStringLiteral("3FFF"));
}

TEST_F(Result_windows, ThePic18GridsShowItsEepromAndBlankWords) {
    // gpasm's INHX32 file for an 18F452 program with "de 0x11, 0x22, 0x33"
    // at 0xF00000.
    const QByteArray pic18_hex = ":020000040000FA\r\n:0600000002EF00F0000019\r\n:0200000400F00A\r\n"
                                 ":0300000011223397\r\n:00000001FF\r\n";
    const struct {
        const char* name;
        QByteArray hex;     // "" for none
        QByteArray result;  // the result file, "" for none
        const char* eeprom_label;
        const char* eeprom_cells[4];
        const char* program_cells[4];
    } cases[] = {
        {"a PIC18 HEX with EDATA", pic18_hex, "", "F00000", {"11", "22", "33", "FF"}, {"EF02", "F000", "0000", "FFFF"}},
        {"no HEX after a compile for a PIC18", "", "18F452,6,0,\r\n", "F00000", {"FF", "FF", "FF", "FF"},
         {"FFFF", "FFFF", "FFFF", "FFFF"}},
        {"a 14-bit HEX", ":02420000341276\r\n:00000001FF\r\n", "16F877A,1,0,\r\n", "2100", {"34", "FF", "FF", "FF"},
         {"3FFF", "3FFF", "3FFF", "3FFF"}},
    };
    for (const auto& c : cases) {
        QFile::remove(work + QStringLiteral("/PROG.HEX"));
        QFile::remove(work + QStringLiteral("/PROG.TNE"));
        const QString source = Work_file(QStringLiteral("PROG.bas"), "END\r\n");
        if (!c.hex.isEmpty())
            Work_file(QStringLiteral("PROG.HEX"), c.hex);
        if (!c.result.isEmpty())
            Work_file(QStringLiteral("PROG.TNE"), c.result);
        auto form = Start(source);
        form->Refresh_Listings();
        form->showDATAClick();
        form->showHEXClick();
        QTableView* eeprom = Data_window(*form)->Grid();
        QTableView* program = Hex_window(*form)->Grid();
        EXPECT_EQ(Cell(eeprom, 0, 0), QString::fromLatin1(c.eeprom_label)) << c.name;
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(Cell(eeprom, 0, i + 1), QString::fromLatin1(c.eeprom_cells[i])) << c.name << ", EEPROM cell " << i;
            EXPECT_EQ(Cell(program, 0, i + 1), QString::fromLatin1(c.program_cells[i])) << c.name << ", word " << i;
        }
        EXPECT_EQ(Cell(eeprom, 7, 16), QStringLiteral("FF")) << c.name;
        // The label column shows the whole label.
        EXPECT_GE(eeprom->columnWidth(0), eeprom->fontMetrics().horizontalAdvance(Cell(eeprom, 0, 0))) << c.name;
        EXPECT_TRUE(dialogs.shown.isEmpty()) << c.name;
        form->close();
    }
}

TEST_F(Result_windows, ThePic18ProgramGridShowsTheWholeProgramMemoryByByteAddress) {
    // Words at 0x4000 and 0x7FFE, beyond the 16 KB the grid used to end at,
    // as an 18F452 program of more than 16 KB puts them.
    const QByteArray hex = ":020000040000FA\r\n:0400000002EF00F01B\r\n:0440000012345678A8\r\n"
                           ":027FFE00ABCD09\r\n:00000001FF\r\n";
    // The 18F452's device file as the compiler's INC folder holds it.
    const QString device_file = QStringLiteral(QUARLO_TEST_BIN_DIR "/INC/P18F452.INF");
    if (!QFileInfo(device_file).isFile())
        GTEST_SKIP() << "no " << device_file.toStdString();
    const struct {
        const char* name;
        bool device_file;  // the 18F452's device file in INC
        QByteArray hex;
        int rows;
        const char* last_label;
    } cases[] = {
        {"the 18F452's 32 KB", true, hex, 2048, "7FF0"},
        {"no HEX: the 18F452's 32 KB, blank", true, "", 2048, "7FF0"},
        {"a device file that cannot be read: every byte of the HEX", false, hex, 2048, "7FF0"},
        {"a HEX past the device's memory: every byte of the HEX",
         true, hex.left(hex.size() - 13) + ":020000040001F9\r\n:02000000EEFF11\r\n:00000001FF\r\n", 4097, "10000"},
    };
    for (const auto& c : cases) {
        QFile::remove(work + QStringLiteral("/PROG.HEX"));
        QFile::remove(base + QStringLiteral("/INC/P18F452.INF"));
        if (c.device_file) {
            ASSERT_TRUE(QFile::copy(device_file, base + QStringLiteral("/INC/P18F452.INF")));
        }
        const QString source = Work_file(QStringLiteral("PROG.bas"), "DEVICE 18F452\r\nEND\r\n");
        Work_file(QStringLiteral("PROG.TNE"), "18F452,24016,10,\r\n");
        if (!c.hex.isEmpty())
            Work_file(QStringLiteral("PROG.HEX"), c.hex);
        auto form = Start(source);
        form->showHEXClick();
        QTableView* grid = Hex_window(*form)->Grid();
        EXPECT_EQ(grid->model()->rowCount(), c.rows) << c.name;
        EXPECT_EQ(Cell(grid, c.rows - 1, 0), QString::fromLatin1(c.last_label)) << c.name;
        // Row labels are byte addresses, as the PIC18 listing gives them.
        EXPECT_EQ(Cell(grid, 1, 0), QStringLiteral("0010")) << c.name;
        EXPECT_EQ(Cell(grid, 0x400, 0), QStringLiteral("4000")) << c.name;
        EXPECT_EQ(Cell(grid, 0x7FF, 0), QStringLiteral("7FF0")) << c.name;
        const bool blank = c.hex.isEmpty();
        EXPECT_EQ(Cell(grid, 0, 1), QString::fromLatin1(blank ? "FFFF" : "EF02")) << c.name;
        EXPECT_EQ(Cell(grid, 0x400, 1), QString::fromLatin1(blank ? "FFFF" : "3412")) << c.name;
        EXPECT_EQ(Cell(grid, 0x400, 2), QString::fromLatin1(blank ? "FFFF" : "7856")) << c.name;
        EXPECT_EQ(Cell(grid, 0x7FF, 8), QString::fromLatin1(blank ? "FFFF" : "CDAB")) << c.name;
        if (c.rows > 2048) {
            EXPECT_EQ(Cell(grid, 0x1000, 1), QStringLiteral("FFEE")) << c.name;
        }
        // The label column shows the whole label.
        EXPECT_GE(grid->columnWidth(0), grid->fontMetrics().horizontalAdvance(Cell(grid, c.rows - 1, 0))) << c.name;
        EXPECT_TRUE(dialogs.shown.isEmpty()) << c.name << ": " << Message_texts().join('|').toStdString();
        form->close();
    }
}

TEST_F(Result_windows, AnotherProgramsImageIsShownFromItsFirstRow) {
    // A PIC18 program of 2048 rows, then a 14-bit one of 1024.
    const QString pic18 = Work_file(QStringLiteral("BIG.bas"), "DEVICE 18F452\r\nEND\r\n");
    Work_file(QStringLiteral("BIG.TNE"), "18F452,24016,10,\r\n");
    Work_file(QStringLiteral("BIG.HEX"), ":020000040000FA\r\n:0400000002EF00F01B\r\n:027FFE00ABCD09\r\n:00000001FF\r\n");
    const QString pic16 = Work_file(QStringLiteral("SMALL.bas"), "DEVICE 16F877A\r\nEND\r\n");
    Work_file(QStringLiteral("SMALL.TNE"), "16F877A,1,0,\r\n");
    Work_file(QStringLiteral("SMALL.HEX"), ":020000008A3044\r\n:00000001FF\r\n");
    auto form = Start(pic18);
    form->showHEXClick();
    QTableView* grid = Hex_window(*form)->Grid();
    ASSERT_EQ(grid->model()->rowCount(), 2048);
    // The user scrolls far down the PIC18 program.
    grid->scrollTo(grid->model()->index(1990, 1), QAbstractItemView::PositionAtTop);
    QCoreApplication::processEvents();
    ASSERT_GT(grid->rowAt(0), 900);
    // The 14-bit program opens at its first row.
    ASSERT_TRUE(form->OpenFile(pic16));
    QCoreApplication::processEvents();
    ASSERT_EQ(grid->model()->rowCount(), 1024);
    EXPECT_EQ(grid->verticalScrollBar()->value(), 0);
    EXPECT_EQ(grid->rowAt(0), 0);
    EXPECT_EQ(Cell(grid, grid->rowAt(0), 1), QStringLiteral("308A"));
    EXPECT_TRUE(dialogs.shown.isEmpty()) << Message_texts().join('|').toStdString();
}

TEST_F(Result_windows, TheAssemblerWindowShowsTheFileAndAsksBeforeDroppingEdits) {
    const QString source = Work_file(QStringLiteral("PROG.bas"), "END\r\n");
    Work_file(QStringLiteral("PROG.ASM"), "\tnop\r\n");
    auto form = Start(source);
    form->ASMButtonClick();
    TASMList* listing = Asm_window(*form);
    ASSERT_TRUE(listing->isVisible());
    EXPECT_EQ(listing->Text()->text(), QStringLiteral("\tnop\r\n"));
    EXPECT_EQ(form->Asm_file_name(), work + QStringLiteral("/PROG.ASM"));
    // An edit, then a refresh: No keeps the edit, Yes reloads.
    listing->Text()->insert(QStringLiteral("; mine\r\n"));
    dialogs.answers = {Message_answer::No};
    form->Refresh_Listings();
    ASSERT_EQ(dialogs.shown.size(), 1);
    EXPECT_EQ(dialogs.shown[0].text, QStringLiteral("The assembler text has been changed\r\nDiscard the changes?"));
    // The refresh comes unasked (from a tab change, a compile, a reload):
    // no typed key answers it (Listing_question_test shows that on the
    // screen).
    EXPECT_TRUE(dialogs.shown[0].unasked);
    EXPECT_TRUE(listing->Text()->text().startsWith(QStringLiteral("; mine")));
    // Asked once: the next refresh keeps the edit unasked, until it changes
    // again; then Yes reloads.
    dialogs.shown.clear();
    form->Refresh_Listings();
    EXPECT_TRUE(dialogs.shown.isEmpty()) << Message_texts().join('|').toStdString();
    EXPECT_TRUE(listing->Text()->text().startsWith(QStringLiteral("; mine")));
    listing->Text()->insert(QStringLiteral("; more\r\n"));
    dialogs.answers = {Message_answer::Yes};
    form->Refresh_Listings();
    EXPECT_EQ(dialogs.shown.size(), 1);
    EXPECT_EQ(listing->Text()->text(), QStringLiteral("\tnop\r\n"));
    // A document without its ASM file shows an empty text.
    form->NewButtonClick();
    EXPECT_EQ(listing->Text()->text(), QString());
}

// An edit of the listing kept on a tab change (No to the question) stays
// with the assembler file it came from: Re-Assemble writes that file, never
// the one of the program now shown, and Re-Assemble as asks before it
// writes the program now shown's outputs. Shown again with the View item,
// the window asks again; Yes then shows the program now shown.
TEST_F(Result_windows, AListingEditKeptOnATabChangeStaysWithItsOwnFile) {
    Install_assembler();
    const QString a = Work_file(QStringLiteral("A.bas"), "END\r\n");
    const QString b = Work_file(QStringLiteral("B.bas"), "END\r\n");
    const QString a_asm = Work_file(QStringLiteral("A.ASM"), "\tnop\r\n");
    const QString b_asm = Work_file(QStringLiteral("B.ASM"), "\tclrw\r\n");
    auto form = Start(a);
    ASSERT_TRUE(form->OpenFile(b));
    form->ASMButtonClick();
    TASMList* listing = Asm_window(*form);
    ASSERT_EQ(listing->Text()->text(), QStringLiteral("\tclrw\r\n"));
    EXPECT_EQ(listing->windowTitle(), QStringLiteral("ASSEMBLER Listing - B.ASM"));
    listing->Text()->setText(QStringLiteral("\tsleep\r\n"));  // B's listing, edited
    dialogs.answers = {Message_answer::No};
    form->Tabs()->setCurrentIndex(0);
    Settle();
    ASSERT_EQ(form->Current()->File_Name, a);
    ASSERT_EQ(dialogs.shown.size(), 1);
    EXPECT_TRUE(dialogs.shown[0].unasked);
    EXPECT_EQ(listing->Text()->text(), QStringLiteral("\tsleep\r\n"));
    // A's tab is shown; the title still names the file the text came from.
    EXPECT_EQ(listing->windowTitle(), QStringLiteral("ASSEMBLER Listing - B.ASM"));
    // Re-Assemble as onto A's file: A is another program open in the editor.
    dialogs.shown.clear();
    dialogs.save_answers = {a_asm};
    dialogs.answers = {Message_answer::No};
    EXPECT_FALSE(listing->Assemble_ASClick());
    ASSERT_EQ(dialogs.shown.size(), 1);
    EXPECT_TRUE(dialogs.shown[0].text.startsWith(QStringLiteral("\"%1\" names the output files of \"%2\"").arg(a_asm, a)))
        << dialogs.shown[0].text.toStdString();
    EXPECT_TRUE(listing->Assemble1Click());
    EXPECT_EQ(test::Read_bytes(b_asm), QByteArray("\tsleep\r\n"));
    EXPECT_EQ(test::Read_bytes(a_asm), QByteArray("\tnop\r\n"));
    EXPECT_FALSE(QFileInfo::exists(work + QStringLiteral("/A.HEX")));
    // Edited again and hidden: the View item asks before it shows A's file.
    listing->Text()->setText(QStringLiteral("\tsleep\r\n\tsleep\r\n"));
    form->ASMButtonClick();
    ASSERT_FALSE(listing->isVisible());
    dialogs.shown.clear();
    dialogs.answers = {Message_answer::Yes};
    form->ASMButtonClick();
    ASSERT_EQ(dialogs.shown.size(), 1);
    EXPECT_TRUE(dialogs.shown[0].unasked);
    EXPECT_EQ(listing->Text()->text(), QStringLiteral("\tnop\r\n"));
    EXPECT_EQ(listing->Asm_File_Name, a_asm);
    EXPECT_EQ(listing->windowTitle(), QStringLiteral("ASSEMBLER Listing - A.ASM"));
}

// An edit of B's listing kept with No is asked about once: the tab
// changes, the files opened and the files later starts hand over while the
// question is up ask nothing more (never two questions at once); a compile,
// whose listing replaces it, asks again.
TEST_F(Result_windows, AKeptListingEditIsAskedAboutOnceUntilACompileReplacesIt) {
    Write_script(base + QStringLiteral("/quarlo_cc"), "printf '16F84,10,2,\\r\\n' > \"${1%.*}.TNE\"\n");
    const QString a = Work_file(QStringLiteral("A.bas"), "END\r\n");
    const QString b = Work_file(QStringLiteral("B.bas"), "END\r\n");
    Work_file(QStringLiteral("A.ASM"), "\tnop\r\n");
    Work_file(QStringLiteral("B.ASM"), "\tclrw\r\n");
    QStringList others;
    for (const char* name : {"C.bas", "D.bas", "E.bas", "F.bas", "G.bas"}) {
        others << Work_file(QString::fromLatin1(name), "END\r\n");
        Work_file(QString::fromLatin1(name).replace(QStringLiteral(".bas"), QStringLiteral(".ASM")), "\tsleep\r\n");
    }
    auto form = Start(a);
    ASSERT_TRUE(form->OpenFile(b));
    form->ASMButtonClick();
    TASMList* listing = Asm_window(*form);
    listing->Text()->insert(QStringLiteral("; mine\r\n"));
    const QString edited = listing->Text()->text();
    const QString question = QStringLiteral("The assembler text has been changed\r\nDiscard the changes?");
    int up = 0;
    int most_up = 0;
    bool handed_over = false;
    dialogs.while_shown = [&](const Scripted_dialogs::Shown_message&) {
        most_up = std::max(most_up, ++up);
        if (!handed_over) {
            // Two files handed over by later starts of the editor while the
            // first question is up.
            handed_over = true;
            EXPECT_TRUE(form->OpenFile(others[0], TEditorMainForm::Open_origin::Later_start));
            EXPECT_TRUE(form->OpenFile(others[1], TEditorMainForm::Open_origin::Later_start));
        }
        --up;
    };
    dialogs.answers = {Message_answer::No};
    form->Tabs()->setCurrentIndex(0);
    Settle();
    // Tab changes and three files opened.
    form->Tabs()->setCurrentIndex(1);
    Settle();
    form->Tabs()->setCurrentIndex(0);
    Settle();
    for (int i = 2; i < 5; ++i)
        ASSERT_TRUE(form->OpenFile(others[i]));
    EXPECT_EQ(Message_texts(), QStringList{question});
    EXPECT_EQ(most_up, 1);
    EXPECT_EQ(listing->Text()->text(), edited);
    EXPECT_EQ(listing->Asm_File_Name, work + QStringLiteral("/B.ASM"));
    EXPECT_EQ(form->Document_count(), 7);
    // The compile of the program shown asks again; Yes shows its listing.
    dialogs.shown.clear();
    dialogs.answers = {Message_answer::Yes};
    form->CompileButtonClick();
    EXPECT_EQ(Message_texts(), QStringList{question});
    EXPECT_EQ(listing->Text()->text(), QStringLiteral("\tsleep\r\n"));
    EXPECT_EQ(listing->Asm_File_Name, work + QStringLiteral("/G.ASM"));
    EXPECT_EQ(form->Panel_text(2), QStringLiteral("DEVICE 16F84"));
    dialogs.while_shown = nullptr;
}

// While Exit asks about a modified program, the status panels, the report
// and the Program Data window show that program's result, not the one of
// the tab shown before or closed before.
TEST_F(Result_windows, WhileExitAsksAboutAProgramItsResultIsShown) {
    const struct {
        const char* name;
        QByteArray result;
        QByteArray hex;
        QString device;
        QString word;
    } programs[] = {
        {"ONE", "16F877,245,12,\r\n", ":020000000530C9\r\n:00000001FF\r\n", "DEVICE 16F877", "3005"},
        {"TWO", "16F84,10,2,\r\n", ":020000000528D1\r\n:00000001FF\r\n", "DEVICE 16F84", "2805"},
        {"THREE", "16F628A,20,3,\r\n", ":020000000130CD\r\n:00000001FF\r\n", "DEVICE 16F628A", "3001"},
    };
    std::unique_ptr<TEditorMainForm> form;
    for (const auto& program : programs) {
        const QString name = QString::fromLatin1(program.name);
        const QString source = Work_file(name + QStringLiteral(".bas"), "END\r\n");
        Work_file(name + QStringLiteral(".TNE"), program.result);
        Work_file(name + QStringLiteral(".HEX"), program.hex);
        if (!form)
            form = Start(source);
        else
            ASSERT_TRUE(form->OpenFile(source));
        form->Control()->insert(QStringLiteral("' typed\r\n"));
    }
    form->showHEXClick();
    ASSERT_EQ(form->Panel_text(2), QStringLiteral("DEVICE 16F628A"));
    QStringList seen;
    dialogs.while_shown = [&](const Scripted_dialogs::Shown_message& shown) {
        seen << shown.text.section(QLatin1Char('"'), 1, 1).section(QLatin1Char('/'), -1) + QStringLiteral(": ") +
                    form->Panel_text(2) + QStringLiteral(", ") + Cell(Hex_window(*form)->Grid(), 0, 1);
    };
    dialogs.answers = {Message_answer::No, Message_answer::No, Message_answer::No};
    form->close();
    dialogs.while_shown = nullptr;
    EXPECT_FALSE(form->isVisible());
    QStringList expected;
    for (const auto& program : programs)
        expected << QString::fromLatin1(program.name) + QStringLiteral(".bas: ") + program.device + QStringLiteral(", ") +
                        program.word;
    EXPECT_EQ(seen, expected);
}

TEST_F(Result_windows, ReAssembleSavesTheTextAndRunsGpasmWithTheCompilersOptions) {
    Install_assembler();
    const QString source = Work_file(QStringLiteral("PROG.bas"), "END\r\n");
    Work_file(QStringLiteral("PROG.ASM"), "\tnop\r\n");
    auto form = Start(source);
    form->ASMButtonClick();
    TASMList* listing = Asm_window(*form);
    listing->Text()->setText(QStringLiteral("\tclrw\r\n\tend\r\n"));
    ASSERT_TRUE(listing->Assemble1Click());
    const QString asm_file = work + QStringLiteral("/PROG.ASM");
    EXPECT_EQ(test::Read_bytes(asm_file), QByteArray("\tclrw\r\n\tend\r\n"));
    // The compiler's switches and the file; the outputs are written in a
    // folder of the run's own beside it and moved back.
    const QStringList logged = Logged_arguments(base + QStringLiteral("/bin/gpasm.log"));
    ASSERT_EQ(logged.size(), 11) << logged.join(' ').toStdString();
    EXPECT_EQ(logged.mid(0, 8), (QStringList{"-i", "-k", "-a", "inhx8m", "-w", "2", "-r", "dec"}));
    EXPECT_EQ(logged[8], QStringLiteral("-o"));
    EXPECT_TRUE(QRegularExpression(QRegularExpression::anchoredPattern(
                                       QRegularExpression::escape(work) + QStringLiteral("/\\.quarlo-gpasm-[^/]+/PROG\\.hex")))
                    .match(logged[9])
                    .hasMatch())
        << logged[9].toStdString();
    EXPECT_EQ(logged[10], asm_file);
    EXPECT_TRUE(QFileInfo::exists(work + QStringLiteral("/PROG.HEX")));
    EXPECT_TRUE(QFileInfo::exists(work + QStringLiteral("/PROG.LST")));
    EXPECT_FALSE(QFileInfo::exists(work + QStringLiteral("/PROG.hex")));
    EXPECT_TRUE(QDir(work).entryList({QStringLiteral(".quarlo-gpasm-*")}, QDir::AllEntries | QDir::Hidden).isEmpty());
    // The user's PROG.o beside it stays (gpasm clears the object file name
    // beside the files it writes).
    Work_file(QStringLiteral("PROG.o"), "mine\r\n");
    ASSERT_TRUE(listing->Assemble1Click());
    EXPECT_EQ(test::Read_bytes(work + QStringLiteral("/PROG.o")), QByteArray("mine\r\n"));

    // Re-Assemble as: the chosen file is written and assembled; the
    // document's own file stays.
    QDir().mkpath(work + QStringLiteral("/other dir"));
    const QString other = work + QStringLiteral("/other dir/b c.asm");
    dialogs.save_answers = {other};
    listing->Text()->setText(QStringLiteral("\tsleep\r\n"));
    ASSERT_TRUE(listing->Assemble_ASClick());
    ASSERT_EQ(dialogs.save_requests.size(), 1);
    EXPECT_EQ(dialogs.save_requests[0].filter, QStringLiteral("ASSEMBLER files|*.asm"));
    EXPECT_EQ(dialogs.save_requests[0].file_name, asm_file);
    EXPECT_EQ(test::Read_bytes(other), QByteArray("\tsleep\r\n"));
    EXPECT_EQ(test::Read_bytes(asm_file), QByteArray("\tclrw\r\n\tend\r\n"));
    EXPECT_EQ(Logged_arguments(base + QStringLiteral("/bin/gpasm.log")).last(), other);
    EXPECT_TRUE(QFileInfo::exists(work + QStringLiteral("/other dir/b c.HEX")));
}

// Re-Assemble as with a name typed bare: ".ASM" is added, as the compiler
// names its files; the files of that name that the assembly replaces (the
// file itself and another program's HEX, listing, error and code files) are
// named in one question first. No keeps every one of them and runs nothing;
// Yes assembles. A name with nothing of its own asks nothing.
TEST_F(Result_windows, ReAssembleAsABareNameAddsAsmAndAsksBeforeReplacingAnotherProgramsFiles) {
    Install_assembler();
    const QString source = Work_file(QStringLiteral("blink.bas"), "END\r\n");
    Work_file(QStringLiteral("blink.ASM"), "\tnop\r\n");
    const QStringList theirs = {QStringLiteral("ee.ASM"), QStringLiteral("ee.HEX"), QStringLiteral("ee.LST"),
                                QStringLiteral("ee.ERR"), QStringLiteral("ee.cod")};
    for (const QString& name : theirs)
        Work_file(name, "ee's " + name.toLatin1() + "\r\n");
    auto form = Start(source);
    form->ASMButtonClick();
    TASMList* listing = Asm_window(*form);
    listing->Text()->setText(QStringLiteral("\tsleep\r\n"));
    QString question = QStringLiteral("These files already exist\r\n");
    for (const QString& name : theirs)
        question += QStringLiteral("\"%1/%2\"\r\n").arg(work, name);
    question += QStringLiteral("Do you wish to replace them?");
    const QString gpasm_log = base + QStringLiteral("/bin/gpasm.log");
    // No: nothing is written and nothing runs.
    dialogs.save_answers = {work + QStringLiteral("/ee")};
    dialogs.answers = {Message_answer::No};
    EXPECT_FALSE(listing->Assemble_ASClick());
    ASSERT_EQ(dialogs.save_requests.size(), 1);
    EXPECT_TRUE(dialogs.save_requests[0].caller_confirms_overwrite);
    EXPECT_EQ(Message_texts(), QStringList{question});
    for (const QString& name : theirs)
        EXPECT_EQ(test::Read_bytes(work + QStringLiteral("/") + name), "ee's " + name.toLatin1() + "\r\n") << name.toStdString();
    EXPECT_FALSE(QFileInfo::exists(work + QStringLiteral("/ee")));
    EXPECT_FALSE(QFileInfo::exists(gpasm_log));
    // Yes: the text goes to ee.ASM, which is assembled.
    dialogs.shown.clear();
    dialogs.save_answers = {work + QStringLiteral("/ee")};
    dialogs.answers = {Message_answer::Yes};
    EXPECT_TRUE(listing->Assemble_ASClick());
    EXPECT_EQ(Message_texts(), QStringList{question});
    EXPECT_EQ(test::Read_bytes(work + QStringLiteral("/ee.ASM")), QByteArray("\tsleep\r\n"));
    EXPECT_EQ(Logged_arguments(gpasm_log).last(), work + QStringLiteral("/ee.ASM"));
    EXPECT_EQ(test::Read_bytes(work + QStringLiteral("/ee.HEX")), QByteArray(":00000001FF\r\n"));
    EXPECT_FALSE(QFileInfo::exists(work + QStringLiteral("/ee")));
    EXPECT_EQ(test::Read_bytes(work + QStringLiteral("/blink.ASM")), QByteArray("\tnop\r\n"));
    // A bare name with no files of its own: no question.
    dialogs.shown.clear();
    dialogs.save_answers = {work + QStringLiteral("/ff")};
    EXPECT_TRUE(listing->Assemble_ASClick());
    EXPECT_TRUE(dialogs.shown.isEmpty()) << Message_texts().join('|').toStdString();
    EXPECT_EQ(test::Read_bytes(work + QStringLiteral("/ff.ASM")), QByteArray("\tsleep\r\n"));
    EXPECT_TRUE(QFileInfo::exists(work + QStringLiteral("/ff.HEX")));
}

// Re-Assemble as onto the name of a program open in another tab that was
// never compiled: its output files do not exist yet, but they are that
// program's (its Program command would take the HEX file), so the editor
// asks first, naming both. No writes nothing and runs nothing; Yes
// assembles. Once the tab is closed the name asks nothing.
TEST_F(Result_windows, ReAssembleAsOntoTheNameOfAProgramOpenInAnotherTabAsks) {
    Install_assembler();
    const QString bad = Work_file(QStringLiteral("bad.bas"), "END\r\n");
    const QString source = Work_file(QStringLiteral("blink.bas"), "END\r\n");
    Work_file(QStringLiteral("blink.ASM"), "\tnop\r\n");
    auto form = Start(bad);
    ASSERT_TRUE(form->OpenFile(source));
    form->ASMButtonClick();
    TASMList* listing = Asm_window(*form);
    listing->Text()->setText(QStringLiteral("\tsleep\r\n"));
    const QString gpasm_log = base + QStringLiteral("/bin/gpasm.log");
    const struct {
        const char* typed;
        const char* asm_file;  // the file Re-Assemble as writes
    } cases[] = {
        {"bad", "bad.ASM"},
        {"bad.asm", "bad.asm"},  // another assembler file, the same HEX file
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        dialogs.shown.clear();
        dialogs.save_answers = {work + QStringLiteral("/") + QString::fromLatin1(c.typed)};
        dialogs.answers = {Message_answer::No};
        EXPECT_FALSE(listing->Assemble_ASClick());
        EXPECT_EQ(Message_texts(),
                  QStringList{QStringLiteral("\"%1/%2\" names the output files of \"%3\", which is open in the editor\r\n"
                                             "Its HEX file would then hold this code, not that program's\r\n"
                                             "Do you wish to write them?")
                                  .arg(work, QString::fromLatin1(c.asm_file), bad)});
        EXPECT_EQ(dialogs.shown.first().kind, Message_kind::Confirmation);
        EXPECT_EQ(QDir(work).entryList(QDir::Files, QDir::Name),
                  (QStringList{"bad.bas", "blink.ASM", "blink.bas"}));
        EXPECT_FALSE(QFileInfo::exists(gpasm_log));
    }
    // Yes: written and assembled.
    dialogs.shown.clear();
    dialogs.save_answers = {work + QStringLiteral("/bad")};
    dialogs.answers = {Message_answer::Yes};
    EXPECT_TRUE(listing->Assemble_ASClick());
    EXPECT_EQ(dialogs.shown.size(), 1);
    EXPECT_EQ(test::Read_bytes(work + QStringLiteral("/bad.ASM")), QByteArray("\tsleep\r\n"));
    EXPECT_EQ(Logged_arguments(gpasm_log).last(), work + QStringLiteral("/bad.ASM"));
    // With bad.bas's tab closed only files that exist are asked about.
    form->Tabs()->setCurrentIndex(0);
    Settle();
    ASSERT_EQ(form->Current()->File_Name, bad);
    ASSERT_TRUE(form->Close1Click());
    form->ASMButtonClick();
    if (!listing->isVisible())
        form->ASMButtonClick();
    QFile::remove(work + QStringLiteral("/bad.ASM"));
    for (const char* extension : {".HEX", ".LST", ".ERR", ".cod"})
        QFile::remove(work + QStringLiteral("/bad") + QString::fromLatin1(extension));
    dialogs.shown.clear();
    dialogs.save_answers = {work + QStringLiteral("/bad")};
    EXPECT_TRUE(listing->Assemble_ASClick());
    EXPECT_TRUE(dialogs.shown.isEmpty()) << Message_texts().join('|').toStdString();
}

// A Re-Assemble fails when gpasm reports an error, writes no HEX file, or
// leaves an output that is not whole (gpasm ends well when its writes fail
// on a full disk): the report names the first such file, and the run's HEX,
// listing and .cod files go, so the Program Data window shows nothing of
// them and no cut listing stays beside the source.
TEST_F(Result_windows, AFailedReAssembleShowsWhyAndLeavesNoProgramImage) {
    const QString source = Work_file(QStringLiteral("PROG.bas"), "END\r\n");
    const QString hex = work + QStringLiteral("/PROG.HEX");
    const QString cod = work + QStringLiteral("/PROG.cod");
    const QString listing_file = work + QStringLiteral("/PROG.LST");
    // One word, 0x3005 at address 0; the same cut before its end record.
    const QByteArray whole_hex = ":020000000530C9\r\n:00000001FF\r\n";
    const QByteArray cut_hex = ":020000000530C9\r\n";
    // A .cod of three blocks whose directory names the third as its first
    // code block; cut after its second block, as a full disk leaves it.
    QByteArray whole_cod(3 * 512, '\0');
    whole_cod[0] = 2;
    const QByteArray cut_cod = whole_cod.left(2 * 512);
    const QString disk_full = QStringLiteral(": the disk may be full.");
    const auto outputs = [&](std::optional<QByteArray> errors, std::optional<QByteArray> hex_bytes,
                             std::optional<QByteArray> listing, std::optional<QByteArray> cod_bytes) {
        Fake_outputs made;
        made.errors = std::move(errors);
        made.hex = std::move(hex_bytes);
        made.listing = std::move(listing);
        made.cod = std::move(cod_bytes);
        return made;
    };
    const QByteArray words_line = "Program Memory Words Used:     1\r\n";
    const QByteArray bytes_line = "Program Memory Bytes Used:     2\r\n";
    const struct {
        const char* name;
        Fake_outputs written;
        QByteArray result;  // the result file of the last compile ("" none)
        bool assembled;
        QStringList report;  // the report window's lines ({} hidden)
    } cases[] = {
        {"an error", outputs("Error[113]   PROG.ASM 3 : Symbol not previously defined (FOO)\r\n", {}, words_line, {}), "",
         false, {"Error[113]   PROG.ASM 3 : Symbol not previously defined (FOO)"}},
        {"an error beside a warning",
         outputs("Warning[202] PROG.ASM 1 : Argument out of range\r\nError[108]   PROG.ASM 2 : Illegal character\r\n", {},
                 words_line, {}),
         "", false, {"Warning[202] PROG.ASM 1 : Argument out of range", "Error[108]   PROG.ASM 2 : Illegal character"}},
        {"no HEX file and no error file", outputs({}, {}, words_line, {}), "", false,
         {QStringLiteral("The assembler wrote no HEX file \"%1\"").arg(hex)}},
        {"a HEX file without its end record", outputs({}, cut_hex, words_line, whole_cod), "", false,
         {QStringLiteral("The assembler's HEX file %1 is incomplete (it has no end record)").arg(hex) + disk_full}},
        {"a listing without its size line", outputs({}, whole_hex, "listing\r\n", whole_cod), "", false,
         {QStringLiteral("The assembler's listing file %1 is incomplete (it has no \"Program Memory Words Used\" line)")
              .arg(listing_file) +
          disk_full}},
        {"a 16-bit core's listing with a words line", outputs({}, whole_hex, words_line, {}), "18F452,2,0,\r\n", false,
         {QStringLiteral("The assembler's listing file %1 is incomplete (it has no \"Program Memory Bytes Used\" line)")
              .arg(listing_file) +
          disk_full}},
        {"a .cod cut after a whole block", outputs({}, whole_hex, words_line, cut_cod), "", false,
         {QStringLiteral("The assembler's symbol file %1 is incomplete (it lacks blocks that its directory names)").arg(cod) +
          disk_full}},
        {"a .cod cut to nothing", outputs({}, whole_hex, words_line, QByteArray()), "", false,
         {QStringLiteral("The assembler's symbol file %1 is incomplete (it lacks blocks that its directory names)").arg(cod) +
          disk_full}},
        {"a warning only", outputs("Warning[202] PROG.ASM 1 : Argument out of range\r\n", whole_hex, words_line, whole_cod),
         "", true, {}},
        {"no messages", outputs({}, whole_hex, words_line, whole_cod), "", true, {}},
        {"a 16-bit core's whole outputs", outputs({}, whole_hex, bytes_line, whole_cod), "18F452,2,0,\r\n", true, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Install_assembler(c.written);
        Work_file(QStringLiteral("PROG.ASM"), "\tnop\r\n");
        QFile::remove(work + QStringLiteral("/PROG.TNE"));
        if (!c.result.isEmpty())
            Work_file(QStringLiteral("PROG.TNE"), c.result);
        auto form = Start(source);
        form->ASMButtonClick();
        TASMList* listing = Asm_window(*form);
        TReport* report = form->Forms().report;
        ASSERT_FALSE(report->isVisible());
        EXPECT_EQ(listing->Assemble1Click(), c.assembled);
        EXPECT_EQ(report->isVisible(), !c.report.isEmpty());
        if (!c.report.isEmpty()) {
            EXPECT_EQ(report->Lines(), c.report);
        }
        // A failed run leaves no HEX, listing or .cod file (a cut listing
        // among them); a whole one all three.
        EXPECT_EQ(QFileInfo::exists(hex), c.assembled);
        EXPECT_EQ(QFileInfo::exists(listing_file), c.assembled);
        EXPECT_EQ(QFileInfo::exists(cod), c.assembled && c.written.cod.has_value());
        EXPECT_TRUE(dialogs.shown.isEmpty()) << Message_texts().join('|').toStdString();
        form->showHEXClick();
        const QString blank = c.result.startsWith("18") ? QStringLiteral("FFFF") : QStringLiteral("3FFF");
        EXPECT_EQ(Cell(Hex_window(*form)->Grid(), 0, 1), c.assembled ? QStringLiteral("3005") : blank);
        form->close();
    }
}

// Each Re-Assemble's outcome replaces the report: a run that succeeds after
// one that failed says so, and the old error goes.
TEST_F(Result_windows, AReAssembleThatSucceedsAfterAFailedOneReplacesItsReport) {
    const QString source = Work_file(QStringLiteral("PROG.bas"), "END\r\n");
    Work_file(QStringLiteral("PROG.ASM"), "\tnop\r\n");
    const QString hex = work + QStringLiteral("/PROG.HEX");
    const QByteArray whole_hex = ":020000000530C9\r\n:00000001FF\r\n";
    const QByteArray listing = "Program Memory Words Used:     1\r\n";
    const QByteArray error = "Error[122]   PROG.ASM 1 : Illegal opcode (FROB)\r\n";
    const QByteArray warning = "Warning[202] PROG.ASM 1 : Argument out of range\r\n";
    const struct {
        const char* name;
        std::optional<QByteArray> errors;  // the error file of the run
        bool assembled;
        QStringList report;
    } runs[] = {
        {"the first run fails", error, false, {"Error[122]   PROG.ASM 1 : Illegal opcode (FROB)"}},
        {"the second succeeds", std::nullopt, true, {QStringLiteral("\tRE-ASSEMBLED OK. HEX file \"%1\"").arg(hex)}},
        {"the third fails again", error, false, {"Error[122]   PROG.ASM 1 : Illegal opcode (FROB)"}},
        {"the fourth succeeds with a warning", warning, true,
         {QStringLiteral("\tRE-ASSEMBLED WITH WARNINGS. HEX file \"%1\"").arg(hex),
          "Warning[202] PROG.ASM 1 : Argument out of range"}},
    };
    auto form = Start(source);
    form->ASMButtonClick();
    TASMList* window = Asm_window(*form);
    TReport* report = form->Forms().report;
    for (const auto& run : runs) {
        SCOPED_TRACE(run.name);
        Fake_outputs made;
        made.errors = run.errors;
        made.hex = run.assembled ? std::optional<QByteArray>(whole_hex) : std::nullopt;
        made.listing = listing;
        Install_assembler(made);
        EXPECT_EQ(window->Assemble1Click(), run.assembled);
        EXPECT_TRUE(report->isVisible());
        EXPECT_EQ(report->Lines(), run.report);
        EXPECT_EQ(QFileInfo::exists(hex), run.assembled);
    }
    EXPECT_TRUE(dialogs.shown.isEmpty()) << Message_texts().join('|').toStdString();
}

// An output the run cannot move beside the assembler file (a folder of the
// .cod's name stands there, which the deletion before the run leaves) fails
// the Re-Assemble: the report names it and why, no HEX file stays, and the
// folder is left as it is.
TEST_F(Result_windows, AReAssembleWhoseOutputCannotBeMovedBackFails) {
    const QString source = Work_file(QStringLiteral("PROG.bas"), "END\r\n");
    const QString cod = work + QStringLiteral("/PROG.cod");
    ASSERT_TRUE(QDir(work).mkdir(QStringLiteral("PROG.cod")));
    Fake_outputs made;
    made.hex = QByteArray(":020000000530C9\r\n:00000001FF\r\n");
    made.listing = QByteArray("Program Memory Words Used:     1\r\n");
    made.cod = QByteArray(512, '\0');
    Install_assembler(made);
    Work_file(QStringLiteral("PROG.ASM"), "\tnop\r\n");
    auto form = Start(source);
    form->ASMButtonClick();
    TASMList* listing = Asm_window(*form);
    TReport* report = form->Forms().report;
    EXPECT_FALSE(listing->Assemble1Click());
    EXPECT_TRUE(report->isVisible());
    EXPECT_EQ(report->Lines(),
              QStringList{QStringLiteral("The assembler's output %1 cannot be written: Is a directory").arg(cod)});
    EXPECT_FALSE(QFileInfo::exists(work + QStringLiteral("/PROG.HEX")));
    EXPECT_TRUE(QFileInfo(cod).isDir());
    EXPECT_TRUE(dialogs.shown.isEmpty()) << Message_texts().join('|').toStdString();
    form->close();
}

// Re-Assemble with the real gpasm while the disk fills, from no room up to
// room for every output: each run either gives the outputs a run with room
// gives (the same HEX file, a listing and a .cod of the same size) or fails
// with a reason, leaving no HEX, listing or .cod file; gpasm itself ends well when
// its writes fail.
TEST_F(Result_windows, ReAssembleOnAFillingDiskNeverTakesACutOutput) {
    if (!test::Require_chip_tools())
        return;
    test::Small_disk disk((work + QStringLiteral("/disk")).toStdString(), 256);
    const auto on_disk = [&disk](const char* name) { return QString::fromStdString(disk.File(name)); };
    test::Write_bytes(on_disk("PROG.bas"), "END\r\n");
    // Outputs of several pages each (a .cod of 20 blocks), so that the
    // disk fills within each of them.
    QByteArray program = "\tLIST P=16F84\r\n\tORG 0\r\n";
    for (int i = 1; i <= 400; ++i)
        program += "l" + QByteArray::number(i) + "\tnop\r\n";
    test::Write_bytes(on_disk("PROG.ASM"), program + "\tgoto l1\r\n\tEND\r\n");
    const char* const outputs[] = {"PROG.HEX", "PROG.LST", "PROG.ERR", "PROG.cod"};
    auto form = Start(on_disk("PROG.bas"));
    form->ASMButtonClick();
    TASMList* listing = Asm_window(*form);
    TReport* report = form->Forms().report;
    ASSERT_TRUE(listing->Assemble1Click()) << report->Lines().join('|').toStdString();
    const QByteArray whole_hex = test::Read_bytes(on_disk("PROG.HEX"));
    const qint64 listing_size = QFileInfo(on_disk("PROG.LST")).size();
    const qint64 cod_size = QFileInfo(on_disk("PROG.cod")).size();
    ASSERT_TRUE(whole_hex.trimmed().endsWith(":00000001FF"));
    ASSERT_GT(cod_size, 0);
    int failed = 0;
    bool assembled = false;
    for (long long pages = 0; !assembled && pages <= 64; ++pages) {
        SCOPED_TRACE(pages);
        for (const char* name : outputs)
            QFile::remove(on_disk(name));
        disk.Free_room();
        report->Set_lines({});
        dialogs.shown.clear();
        disk.While_room_for(pages * test::Small_disk::Page, [&] { assembled = listing->Assemble1Click(); });
        if (assembled) {
            EXPECT_EQ(test::Read_bytes(on_disk("PROG.HEX")), whole_hex);
            EXPECT_EQ(QFileInfo(on_disk("PROG.LST")).size(), listing_size);
            EXPECT_EQ(QFileInfo(on_disk("PROG.cod")).size(), cod_size);
            EXPECT_EQ(report->Lines(),
                      QStringList{QStringLiteral("\tRE-ASSEMBLED OK. HEX file \"%1\"").arg(on_disk("PROG.HEX"))});
            continue;
        }
        ++failed;
        // The reason: the report's line, or the box of a text that could
        // not be saved.
        EXPECT_EQ(report->Lines().size() + dialogs.shown.size(), 1)
            << report->Lines().join('|').toStdString() << Message_texts().join('|').toStdString();
        EXPECT_FALSE(QFileInfo::exists(on_disk("PROG.HEX")));
        EXPECT_FALSE(QFileInfo::exists(on_disk("PROG.LST")));
        EXPECT_FALSE(QFileInfo::exists(on_disk("PROG.cod")));
    }
    EXPECT_TRUE(assembled);
    EXPECT_GT(failed, 0);
    disk.Free_room();
    form->close();
}

TEST_F(Result_windows, ReAssembleIsOfferedOnlyForADocumentWithAFile) {
    Install_assembler();
    auto form = Start();
    form->ASMButtonClick();
    TASMList* listing = Asm_window(*form);
    listing->ASM_POPUPPopup();
    auto* item = listing->Popup()->findChild<QAction*>(QStringLiteral("Assemble1"));
    ASSERT_NE(item, nullptr);
    EXPECT_FALSE(item->isEnabled());
    EXPECT_FALSE(listing->Assemble1Click());
    EXPECT_FALSE(QFileInfo::exists(base + QStringLiteral("/bin/gpasm.log")));
}

TEST_F(Result_windows, AMissingAssemblerIsReported) {
    qputenv("PATH", "/nonexistent");
    const QString source = Work_file(QStringLiteral("PROG.bas"), "END\r\n");
    auto form = Start(source);
    form->ASMButtonClick();
    EXPECT_FALSE(Asm_window(*form)->Assemble1Click());
    EXPECT_EQ(Message_texts(), QStringList{QStringLiteral("Problem Running gpasm")});
}

TEST_F(Result_windows, BoundsAreWrittenOnCloseAndReadBack) {
    const QString source = Work_file(QStringLiteral("PROG.bas"), "END\r\n");
    {
        auto form = Start(source);
        form->showHEXClick();
        THEXList* window = Hex_window(*form);
        window->setGeometry(40, 50, 300, 200);
        window->close();
        EXPECT_FALSE(form->Action(Command::ShowHEX)->isChecked());
        EXPECT_FALSE(window->isVisible());
        form->showReportClick();
        TReport* report = form->Forms().report;
        report->resize(report->width(), 123);
        report->close();
        EXPECT_FALSE(form->Action(Command::ShowReport)->isChecked());
    }
    EXPECT_EQ(Read_setting_integer(QStringLiteral("CODE"), QStringLiteral("HEX_WIDTH"), 0), 300);
    EXPECT_EQ(Read_setting_integer(QStringLiteral("CODE"), QStringLiteral("HEX_HEIGHT"), 0), 200);
    EXPECT_EQ(Read_setting_integer(QStringLiteral("REPORT_FORM"), QStringLiteral("TOP"), 0), 123);
    auto form = Start(source);
    EXPECT_EQ(Hex_window(*form)->size(), QSize(300, 200));
    EXPECT_EQ(form->Forms().report->height(), 123);
    // The compiler's keys in the same section are kept.
    EXPECT_EQ(Read_setting(QStringLiteral("REPORT_FORM"), QStringLiteral("TOP"), QString()), QStringLiteral("123"));
}

TEST_F(Result_windows, ClosingTheLastDocumentHidesTheWindows) {
    const QString source = Work_file(QStringLiteral("PROG.bas"), "END\r\n");
    auto form = Start(source);
    form->showHEXClick();
    form->showDATAClick();
    form->ASMButtonClick();
    ASSERT_TRUE(form->Close1Click());
    const auto& windows = form->Forms();
    for (const QWidget* window : std::initializer_list<const QWidget*>{windows.hex, windows.data, windows.asm_list, windows.report})
        EXPECT_FALSE(window->isVisible()) << window->objectName().toStdString();
    for (const Command name : {Command::ShowHEX, Command::ShowData, Command::ShowAsm, Command::ShowReport})
        EXPECT_FALSE(form->Action(name)->isChecked()) << Command_name(name);
}

TEST_F(Result_windows, Screenshots) {
    const QString source = Work_file(QStringLiteral("PROG.bas"), "DEVICE 16F877\r\nEND\r\n");
    Work_file(QStringLiteral("PROG.HEX"), ":10000000000000308A0004280530A00063008A0147\r\n:020010000628C0\r\n"
                                          ":02420000341276\r\n:00000001FF\r\n");
    Work_file(QStringLiteral("PROG.ASM"), "; banner\r\n\tLIST\r\nStart@\r\n\tMovlw 5\r\n\tMovwf _A ; store\r\n"
                                          "\t__CONFIG 0x3F72\r\n\tEND\r\n");
    Work_file(QStringLiteral("PROG.TNE"), "16F877,9,1,\r\n\tPROGRAM COMPILED OK. 9 Words used\r\n"
                                          "\t1 Variables used in the 16F877 from a possible 368\r\n");
    auto form = Start(source);
    form->resize(900, 500);
    form->showReportClick();
    EXPECT_EQ(form->Panel_text(2), QStringLiteral("DEVICE 16F877"));
    form->showHEXClick();
    form->showDATAClick();
    form->ASMButtonClick();
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
    const QString folder = QStringLiteral(QUARLO_TEST_ARTIFACTS_DIR);
    QDir().mkpath(folder);
    const struct {
        QWidget* window;
        const char* file;
    } shots[] = {
        {form.get(), "editor-compiled.png"},
        {Hex_window(*form), "editor-program-data.png"},
        {Data_window(*form), "editor-eeprom-data.png"},
        {Asm_window(*form), "editor-asm.png"},
        {form->Forms().report, "editor-report.png"},
        {form->Forms().wait, "editor-wait.png"},
        {form->Forms().programmer_path, "editor-programmer-dialog.png"},
        {form->Forms().epic_path, "editor-epic-dialog.png"},
    };
    for (const auto& s : shots) {
        ASSERT_NE(s.window, nullptr) << s.file;
        if (qobject_cast<Result_window*>(s.window) == nullptr && s.window != form.get())
        {
            s.window->setEnabled(true);
            s.window->adjustSize();  // the dialogs, never shown here
        }
        const QImage shot = s.window->grab().toImage();
        EXPECT_FALSE(shot.isNull()) << s.file;
        EXPECT_TRUE(shot.save(folder + QStringLiteral("/") + QString::fromLatin1(s.file))) << s.file;
    }
}

}  // namespace
