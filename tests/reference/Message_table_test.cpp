// The reference's tables of messages walked row by row. Each row has, kept
// here beside its text (the row's first cell as the reader sees it, or its
// beginning), the input that gives it: a program on a part, with a file it
// includes or a source name where the message is about one; for the few
// messages no program alone can give, the compile's circumstance (gpasm
// past its time limit, a cancel, a compiler whose function words are not
// built). Each input's compile prints a message its row lists, as printed,
// and every message text of the row is printed by one of its inputs: a row
// whose text the compiler no longer writes for its cause, or writes in
// other words, fails here, and so does a row without an input.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "../statements/Chip_program.h"
#include "Reference_text.h"
#include "driver/Compile_driver.h"
#include "expressions/Expression_parser.h"
#include "source/Compile_state.h"
#include "source/Text_utils.h"
#include "support/Compile_fixture.h"

namespace quarlo::test {
namespace {

using Lines = std::vector<std::string>;

// ---- The rows ------------------------------------------------------------------------

struct Message_row {
    // Kept in HTML because Row_cells parses it again: the markup tells the fixed message texts
    // from the placeholders between them, which the plain text no longer shows.
    std::string cell;   // the first cell's HTML
    // The text the keys in Row_inputs are compared with, by Rows_named. The comparison is exact to
    // the character, so a key has to be written with single blanks, even where the HTML breaks the
    // line or indents.
    std::string plain;  // its text as the reader sees it, blanks run together
};

// Read once: the reference is large, and its rows are asked for by every
// case and by the list of cases.
const std::vector<Message_row>& Message_rows() {
    // A function-local static is filled by the first call and kept until the program ends, so the
    // returned reference stays valid and the indexes handed to the cases go on meaning the same
    // rows.
    static const std::vector<Message_row> read = [] {
        const std::string html = Reference_text();
        // If this heading is not in the reference, find gives npos and the substr below throws
        // std::out_of_range, so a renamed heading stops the run instead of leaving an empty table.
        const std::size_t start = html.find("<h2 id=\"messages\">");
        // The search for the closing heading starts at the opening one, so an earlier mention of
        // it cannot cut the range short. The second argument is a length, hence the subtraction.
        // Were the closing heading gone, the length would be larger than the text and substr would
        // take everything to the end.
        const std::string tables = html.substr(start, html.find("<h2 id=\"limits\">", start) - start);
        std::vector<Message_row> rows;
        // The pattern takes the first cell of a row, since <td> must follow <tr> directly; later
        // cells and heading rows built of <th> do not match. [\s\S] stands in for the dot, which
        // stops at a line end in this regex grammar, so a cell may run over several lines. The
        // lazy *? ends it at the nearest </td>; a greedy one would swallow the rest of the tables.
        const std::regex row("<tr><td>([\\s\\S]*?)</td>");
        // The iterator keeps pointers to both the text and the regex, so both are named locals
        // that outlive the loop. A default-made iterator marks the end. The rows come out in the
        // order of the reference, and that order gives each row its index.
        for (auto it = std::sregex_iterator(tables.begin(), tables.end(), row); it != std::sregex_iterator(); ++it) {
            const std::string cell = (*it)[1].str();
            // The plain text is derived once here, as Rows_named compares it with each input's key
            // in every case of the suite.
            rows.push_back({cell, Single_spaced(Plain_text(cell))});
        }
        // What the lambda returns becomes the static itself. Its html, tables and regex go away
        // here; the rows hold their own copies of the strings and do not point into them.
        return rows;
    }();
    return read;
}

// The rows a key names: the row whose text is the key, else those whose text
// begins with it.
std::vector<std::size_t> Rows_named(const std::vector<Message_row>& rows, const std::string& key) {
    // Stays empty when no row fits the key. The callers need exactly one index back: none means
    // the message has left the table, and two or more mean the key is too short to tell its rows
    // apart.
    std::vector<std::size_t> named;
    // An equal text wins before beginnings are tried. With rows "A" and "A B", the key "A" gives
    // the first row alone; the second loop by itself would give both, and the shorter row could
    // never be named. Of two rows with the same text this gives the first, so the tables need a
    // different text in each row.
    for (std::size_t i = 0; i < rows.size(); ++i)
        if (rows[i].plain == key) return {i};
    // Reached when no row equals the key. The whole table is searched and not just up to the first
    // hit, because the number of hits is what shows the caller an ambiguous key.
    for (std::size_t i = 0; i < rows.size(); ++i)
        if (rows[i].plain.starts_with(key)) named.push_back(i);
    // The indexes are in table order and hold no index twice, since one pass adds each row at most
    // once.
    return named;
}

// The row's cell cut into its parts, as Table_lists reads a table.
std::vector<std::vector<Message_part>> Row_cells(const Message_row& row) {
    // Message_table_cells takes a whole reference, so the one cell is dressed as a small one: the
    // same two headings that bound the tables in Message_rows, with a single one-cell row between
    // them. Reading it through the same function as a full table keeps one meaning for the parts.
    return Message_table_cells("<h2 id=\"messages\"><table><tr><td>" + row.cell + "</td></tr></table><h2 id=\"limits\">");
}

// The message texts of a row (its <code class="msg"> parts of three
// characters and more), each of which an input of the row must print.
std::vector<std::string> Row_texts(const Message_row& row) {
    // Collected with single blanks, the same form in which the case stores the printed messages,
    // so that a line break inside a cell does not make the later search miss.
    std::vector<std::string> texts;
    // A text counts when it has three characters or more after its blanks are run together. A
    // shorter piece, such as a lone bracket between two placeholders, would be found in nearly any
    // message and prove nothing. Placeholders are left out because their printed value changes
    // from program to program.
    for (const auto& parts : Row_cells(row))
        for (const Message_part& part : parts)
            if (part.kind == Message_part::fixed && Single_spaced(part.text).size() >= 3)
                texts.push_back(Single_spaced(part.text));
    // A row may give an empty list, when its fixed pieces are all under three characters. The case
    // then rests on Table_lists accepting a message of each input.
    return texts;
}

// ---- The inputs ----------------------------------------------------------------------

// What a compile needs besides its program.
enum class Circumstance {
    // The default: the program alone brings the message out, with the real tools and the compile's
    // own limits.
    none,
    // Result_of sets this up with Slow_gpasm, which changes PATH and the driver's limit for the
    // one compile.
    slow_assembler,          // gpasm runs past the compile's limit (1 second here)
    // Result_of sets this up by compiling with a Cancelling_display in place of the fixture's own.
    cancel,                  // the user cancels during pass 3
    // Result_of sets this up by putting another function into Factor_hooks for the one compile.
    // The program must use a function word for it to show, as SQR does in "B = B + SQR B".
    unbuilt_function_words,  // the function words' compilers are not installed
};

// What an input needs besides its program: the source's name, a file
// beside it ("NAME.INC", holding include_lines), the compile's circumstance.
struct Setting {
    // The name the program is written under. It matters just to the row about the source's own
    // name, which uses Named to put a quote character in it.
    std::string file = "prog.bas";
    // When empty, no second file is written. An input whose message is about a file that cannot be
    // found leaves it empty on purpose and names the file in its program.
    std::string include;
    // Has an effect only together with a name in include; Beside sets the two at once.
    Lines include_lines;
    // Picks the branch of the switch in Result_of.
    Circumstance circumstance = Circumstance::none;
    // When above 0: the input prints one message alone, on this line (the
    // DEVICE line is line 1), holding `naming` when that is not empty.
    int once_on = 0;
    // Looked at only when once_on is above 0. It pins down words that the row shows as a
    // placeholder or as an example, such as 'DEC-X' for a row whose text says 'DEC-5'; the
    // comparison with the row's own parts would not tell a wrong word there.
    std::string naming;
};

// One program and the row it belongs to. Several inputs may name the same row: each must then
// print a message the row lists, while the row's texts are looked for in what they print together.
// The constructor is there so that an entry of the table can leave out its last part and get a
// plain Setting.
struct Row_input {
    // The arguments are taken by value and moved on, so a list built by Numbered or Joined_lines,
    // some of them thousands of lines long, is not copied again inside the constructor.
    Row_input(std::string row_text, std::string part, Lines program, Setting extra = Setting())
        : row(std::move(row_text)), device(std::move(part)), lines(std::move(program)), setting(std::move(extra)) {}
    // Must name exactly one row by the rules of Rows_named. Letters, blanks and punctuation count,
    // the misspellings of the reference's text included; correcting one here would cut the input
    // off from its row.
    std::string row;     // the row's text, or its beginning
    // Put after "DEVICE " as it stands, so an entry can also hold something that is no part at
    // all: a name with PIC before it, or one in quotes, for the row about devices that are not
    // recognised.
    std::string device;  // the DEVICE line's part; "" for none
    Lines lines;
    // Taken from a default Setting when the entry ends after its program.
    Setting setting;
};

// The setting for a program that includes a file which has to exist. The name must be the one the
// program's INCLUDE line uses, since nothing else ties the two together.
Setting Beside(std::string file, Lines lines) {
    Setting setting;
    setting.include = std::move(file);
    setting.include_lines = std::move(lines);
    return setting;
}
// The setting for a program whose source name is itself the cause of the message. The name goes to
// the file system as given, so it must be one that can be created there.
Setting Named(std::string file) {
    Setting setting;
    setting.file = std::move(file);
    return setting;
}
// The input's one message, on the line given, holding the text given.
Setting Once_on(int line, std::string naming = "") {
    Setting setting;
    setting.once_on = line;
    setting.naming = std::move(naming);
    return setting;
}
// The setting for a message that hangs on how the compile runs. The program beside it can then be
// any that compiles far enough to meet the circumstance.
Setting During(Circumstance circumstance) {
    Setting setting;
    setting.circumstance = circumstance;
    return setting;
}

// Calls the function with 0 up to count - 1 and keeps the results in that order. Programs that
// pass a limit are built this way: Numbered(1001, ...) with "L" and the index gives the labels L0
// to L1000, which are 1001 and not 1000. A function that ignores its argument repeats one line.
Lines Numbered(int count, const std::function<std::string(int)>& line) {
    Lines lines;
    for (int i = 0; i < count; ++i) lines.push_back(line(i));
    return lines;
}

// Puts the parts one after another, so that a few fixed lines can stand before or after generated
// ones. The parts are copied, as the elements of an initializer_list are const and cannot be moved
// from.
Lines Joined_lines(std::initializer_list<Lines> parts) {
    Lines lines;
    for (const Lines& part : parts) lines.insert(lines.end(), part.begin(), part.end());
    return lines;
}

// A list statement of `count` items split over continued lines.
Lines Continued_list(const std::string& head, int count, const std::string& tail, const std::string& item = "1") {
    // Forty items go on a source line. For 128 items the breaks come after items 40, 80 and 120,
    // which gives four lines of 40, 40, 40 and 8. With the item "L1" a full line is about 170
    // characters, well under the 250 at which another row's message about long lines would come
    // instead.
    Lines lines;
    std::string line = head;
    for (int i = 0; i < count; ++i) {
        line += item;
        // Leaves before the comma is added, so the last item is followed by the tail. It also
        // comes before the test for a line break: a list of exactly 40 items ends on its first
        // line and does not leave an empty continued line behind.
        if (i + 1 == count) break;
        line += ", ";
        // The index starts at 0, so a remainder of 39 is the fortieth item of a line. The
        // underscore after the comma carries the statement on, and the next line begins with
        // blanks alone, without the head.
        if (i % 40 == 39) {
            lines.push_back(line + "_");
            line = "    ";
        }
    }
    // The last line, with whatever items followed the last break and no underscore. For a count of
    // 0 it is the head and the tail alone.
    lines.push_back(line + tail);
    return lines;
}

// The table of inputs, each tied to its row by the key in front. The order has no meaning for the
// tests. A row that is reworded in the reference needs its keys reworded here, and a new row needs
// at least one entry; the first test below fails until both are done.
const std::vector<Row_input>& Row_inputs() {
    // Built once, because every case walks the whole table to find its row's inputs, and some
    // entries are programs of thousands of generated lines.
    static const std::vector<Row_input> inputs = {
        {"General Syntax Error", "16F877A", {"= 5"}},
        {"Comma missing, or command", "16F877A", {"PULSOUT PORTB.0 100"}},
        {"'[' missing", "16F877A", {"DIM B AS BYTE", "HSEROUT B", "HSEROUT [B"}},
        {"'{' missing", "16F877A", {"DIM B AS BYTE", "LB:", "B = RSIN, LB", "B = RSIN, {LB"}},
        {"Preceding parenthasis", "16F877A", {"DIM B AS BYTE", "HSERIN [WAIT \"A\")]", "HSERIN [WAIT(\"A\"]"}},
        {"This type of expression not supported in", "16F877A", {"DIM B AS BYTE", "DIM F AS BIT", "B = B / F"}},
        {"ARRAY variables not supported in", "16F877A", {"DIM A[4] AS BYTE", "DIM B AS BYTE", "SWAP A[1], B"}},
        {"x not supported with 12-bit", "16F505", {"DIM F AS FLOAT"}},
        {"x only supported on 16-bit", "16F877A", {"BTG PORTB, 1", "LFSR 0, 100"}},
        {"Expressions not supported as a PIN declaration", "16F877A",
         {"DIM B AS BYTE", "DIM A[4] AS BYTE", "INPUT B + 1", "HIGH A[1]"}},
        {"x PIN variable", "16F877A", {"HIGH", "TOGGLE"}},
        {"'x' is a PROTECTED", "16F877A", {"DIM GOTO AS BYTE"}},
        {"Variable or Value is Missing", "16F877A", {"DIM B AS BYTE", "B = "}},
        {"x Missing", "16F877A", {"CONTEXT", "GOTO"}},
        {"x is an unsupported", "16F877A", {"DIM F AS FLOAT", "DIM B AS BYTE", "SWAP F, B"}},
        {"Array name is Missing", "16F877A", {"DIM B AS BYTE", "HSEROUT [STR]"}},
        {"PICmicro device does not contain a USART", "16F84", {"HRSOUT \"A\""}},
        {"PICmicro device does not support USB", "16F877A", {"USBINIT"}},
        {"PICmicro device does not contain an MSSP module", "16F84", {"DIM B AS BYTE", "HBUSOUT 160, 0, [B]"}},
        {"Must be a BYTE ARRAY variable for STR", "16F877A",
         {"DIM B AS BYTE", "DIM A[4] AS BYTE", "DIM N AS BYTE", "HSEROUT [STR B\\2]", "HSEROUT [STR A\\N]"}},
        {"Variable ' x ' not defined", "16F877A", {"HIHG PORTB.0"}},
        {"Assignment operator '=' missing", "16F877A", {"DIM B AS BYTE", "B 5"}},
        {"x cannot stand inside", "16F877A", {"DIM B AS BYTE", "B = B + LOOKUP B, [1, 2]"}},
        {"Cannot assign a Variable to a Numeric constant", "16F877A", {"SYMBOL K = 5", "K = 6"}},
        {"Assignment variable cannot be a LABEL", "16F877A", {"LB:", "LB = 5"}},
        {"Value will overflow a BYTE size variable", "16F877A",
         {"DIM B AS BYTE", "DIM W AS WORD", "B = 300", "W = 70000"}},
        {"Number x does not fit", "16F877A", {"DIM D AS DWORD", "D = 4294967296"}},
        {"FOR without NEXT", "16F877A", {"DIM B AS BYTE", "FOR B = 1 TO 5"}},
        {"Cannot complement a FLOAT type variable", "16F877A", {"DIM F AS FLOAT", "F = ~F", "F = ~2.5"}},
        {"Division by Zero error", "16F877A", {"DIM B AS BYTE", "B = B / 0"}},
        {"'x' cannot take CLEAR", "16F877A", {"DIM B AS BYTE", "CLEAR -B", "CLEAR 600"}},
        {"Unknown operator", "16F877A",
         {"DIM B AS BYTE", "DIM A[4] AS BYTE", "B = LOOKDOWNL B, ?[1, 2]", "STR A 1, 2", "B = (B + 1"}},
        {"Too many operands in expression", "16F877A",
         {"DIM B AS BYTE", "B = B + B + B + B + B + B + B + B + B + B + B + B + B + B + B + B + B + B + B + B + B + "
                           "B + B + B + B + B + B + B + B + B + B + B + B + B + B + B + B + B + B + B + B + B + B"}},
        {"Value Expected", "16F877A", {"DIM B AS BYTE", "B = 5 + --1", "B = B + "}},
        {"Not a Valid binary", "16F877A", {"DIM B AS BYTE", "B = %102"}},
        {"Duplicate Variable 'x'", "16F877A", {"DIM B AS BYTE", "DIM B AS WORD"}},
        {"'x' is a name the device", "16F877A", {"DIM EEADR AS BYTE"}},
        {"WORD Variable 'x' Crossing", "16F877A", {"DIM A[95] AS BYTE", "DIM W AS WORD", "W = 1"}},
        {"'x' lies across", "16F877A", {"DIM A[95] AS BYTE", "DIM X AS WORD", "DIM Y AS WORD", "NUM_WORD X + 1, Y"}},
        {"AT needs an address", "16F877A", {"DIM B AS BYTE", "DIM C AS BYTE AT B"}},
        {"AT address n is outside", "16F877A", {"DIM C AS BYTE AT 600"}},
        {"AT address n holds neither", "10F200", {"DIM C AS BYTE AT $0A"}},
        {"type Variable 'name' AT address n runs onto the device", "16F877A", {"DIM C AS WORD AT $7F"}},
        {"type Variable 'name' AT address n runs onto address", "16F628A",
         {"DIM C AS WORD AT $14F", "DIM A[4] AS BYTE AT $14E"}},
        {"type Variable 'name' AT address n runs past", "16F877A", {"DIM C AS WORD AT $1FF"}},
        {"AT address n is one of the interrupt", "16F877A",
         {"DIM C AS BYTE AT $7F", "ON_INTERRUPT GOTO ISR", "ISR:", "CONTEXT RESTORE"}},
        {"AT address n is one of the USB", "18F4550",
         {"DECLARE USB_DESCRIPTOR \"DESC.INC\"", "DIM C AS BYTE AT 250", "USBINIT"}},
        {"AT address n is one of the on-board", "18F4550",
         {"DECLARE USB_DESCRIPTOR \"DESC.INC\"", "DIM C AS BYTE AT $300", "USBINIT"}},
        {"Too many variables, constants and aliases", "16F877A",
         Numbered(5000, [](int i) { return "SYMBOL K" + std::to_string(i) + " = " + std::to_string(i); })},
        {"DIM statement requires an AS directive", "16F877A", {"DIM X = 5"}},
        {"BIT arrays not supported in this version", "16F877A",
         {"DIM BA[2] AS BIT", "BV VAR BIT[2]", "DIM FA[2] AS FLOAT", "FV VAR FLOAT[2]", "DIM DX[2] AS DWORD"}},
        {"Too many elements in ", "16F877A", {"DIM A[300] AS BYTE"}},
        {"Too few elements in BYTE", "16F877A", {"A VAR BYTE[0]", "DIM B[0] AS BYTE"}},
        {"A[5] is past", "16F877A", {"DIM A[4] AS BYTE", "A[5] = 1"}},
        {"Misplaced or Incorrect '", "16F877A", {"NEXT"}},
        {"Floating Point Division by Zero error", "16F877A", {"DIM F AS FLOAT", "F = F / 0.0"}},
        {"Floating point constant x is out", "16F877A", {"DIM F AS FLOAT", "F = 1.0E39"}},
        {"CDATA tables not suitable", "16F877A", {"T1: CDATA 1.5"}},
        {"Include file x Cannot", "16F877A", {"INCLUDE \"NO_SUCH.INC\""}},
        {"ORG address n is past", "16F877A", {"ORG 9000"}},
        {"ORG address n is odd", "18F452", {"ORG 101"}},
        {"Cannot decrement a numeric constant", "16F877A", {"DEC 5", "INC 5"}},
        {"BANK1_START n is outside", "16F877A", {"DECLARE BANK1_START 5", "DECLARE BANK5_START 5"}},
        {"SOUND2 command not available", "12F509", {"SOUND2 GPIO.0, GPIO.1, [10, 10, 10]"}},
        {"x not supported with 16-bit core devices", "18F452", {"OPTION"}},
        {"ERROR: (Line[n] CALL", "16F505",
         {"CALL SUB1", "SCALL SUB2", "END", "ORG 300", "SUB1:", "@ retlw 0", "ORG 600", "SUB2:", "@ retlw 0"}},
        {"CONFIG command not supported with 16-bit core devices", "18F452", {"CONFIG WDT_OFF"}},
        {"PEEKCODE command not supported", "16F877A", {"PEEKCODE 5", "POKECODE 5"}},
        {"SETF is a two part", "16F877A", {"DIM B AS BYTE", "SETF B"}},
        {"SIGN comparison on an unsigned variable. Two's", "16F877A", {"DIM B AS BYTE", "IF B = -1 THEN B = 2"}},
        {"SERIAL_BAUD n at x MHz", "16F877A", {"DECLARE SERIAL_BAUD 38400", "RSOUT \"A\""}},
        {"SERIAL_BAUD n at x MHz", "16F877A", {"SEROUT PORTB.0, 6, [\"A\"]"}},
        {"SERIAL_BAUD n cannot be timed", "16F877A", {"DECLARE SERIAL_BAUD 1000000", "RSOUT \"A\""}},
        {"SERIAL_BAUD n cannot be timed", "16F877A", {"DECLARE HSERIAL_BAUD 300", "DECLARE XTAL 20", "HRSOUT \"A\""}},
        {"Labels cannot start with a numeric value", "16F877A", {"1LOOP:"}},
        {"Label 'x' not found", "16F877A", {"GOTO NOWHERE"}},
        {"IF without corresponding ENDIF", "16F877A", {"DIM B AS BYTE", "IF B = 1 THEN", "B = 2"}},
        {"IF without corresponding ENDIF", "16F877A", {"DIM B AS BYTE", "WHILE B = 1", "B = 2"}},
        {"IF without corresponding ENDIF", "16F877A", {"DIM B AS BYTE", "REPEAT", "B = 2"}},
        {"STEP value of 0 never ends the loop", "16F877A",
         {"DIM B AS BYTE", "FOR B = 1 TO 5 STEP 0 : NEXT", "FOR B = 1 TO 5 STEP 300 : NEXT"}},
        {"TO value too large for a ", "16F877A",
         {"DIM B AS BYTE", "FOR B = 1 TO 300 : NEXT", "FOR B = 1 TO -300 : NEXT", "FOR B = 300 TO 5 : NEXT",
          "FOR B = -300 TO 5 : NEXT"}},
        {"FLOAT type variables are not valid in FOR-NEXT", "16F877A",
         {"DIM B AS BYTE", "DIM F AS FLOAT", "FOR B = 1 TO F : NEXT"}},
        {"SELECT...CASE is not part of this BASIC", "16F877A", {"DIM B AS BYTE", "SELECT B"}},
        {"Line longer than 250 characters", "16F877A", {"DIM B AS BYTE", "B = 1 ' " + std::string(260, 'X')}},
        {"End Quote Expected", "16F877A", {"DIM B AS BYTE", "HRSOUT \"ABC", "B = \"A"}},
        {"Declare 'x' Has already", "16F877A", {"DECLARE XTAL 4", "DECLARE XTAL 4"}},
        {"This DECLARE will override the previous one", "16F877A",
         {"DECLARE PIC_PAGES 2", "DECLARE PIC_PAGES 2", "DECLARE WATCHDOG ON", "DECLARE WATCHDOG ON"}},
        {"The watchdog that ends this ", "16F877A", {"CONFIG WDT_OFF", "SLEEP 1"}},
        {"CLRWDT writes nothing without DECLARE WATCHDOG ON", "16F877A", {"CLRWDT"}},
        {"This CONFIG leaves the watchdog on", "16F877A", {"CONFIG HS_OSC, WDT_ON"}},
        {"Invalid option value", "16F877A", {"DECLARE WATCHDOG MAYBE"}},
        {"option n is out of range", "16F877A", {"DECLARE XTAL 100"}},
        {"EWRITE address n is negative", "16F877A", {"DIM B AS BYTE", "EWRITE -1, [B]"}},
        {"'x' is no DECLARE option", "16F877A", {"DECLARE HSER_BAUD 9600"}},
        {"XTAL x is not a whole", "16F877A", {"DECLARE XTAL 3.6864"}},
        {"Invalid switch", "16F877A", {"ALL_DIGITAL MAYBE"}},
        {"The device has no PORTx.n for", "18F2520", {"DECLARE LCD_TYPE GRAPHIC", "DECLARE LCD_DTPORT PORTC", "CLS"}},
        {"The device has no PORTx.n for", "18F252", {"DECLARE LCD_TYPE GRAPHIC", "DECLARE LCD_DTPORT PORTC", "CLS"}},
        {"PORTx.n is analogue", "16F877A", {"HIGH PORTA.0"}},
        {"No A/D channel ANn", "16F877A", {"DIM B AS BYTE", "B = ADIN 20"}},
        {"A/D channel ANn is no pin", "16F876A", {"DIM B AS BYTE", "B = ADIN 5"}},
        {"Not a valid Port/Bit combination", "16F877A", {"DECLARE RSOUT_PIN PORTB", "DECLARE RSIN_PIN PORTB.9"}},
        {"Not a valid Port declaration", "16F877A", {"DECLARE LCD_DTPORT 5"}},
        {"Invalid LCD interface type", "16F877A", {"DECLARE LCD_INTERFACE 6"}},
        {"Invalid number of Lines", "16F877A", {"DECLARE LCD_LINES 3"}},
        {"Invalid Display Type", "16F877A", {"DECLARE LCD_TYPE 5"}},
        {"PRINT above DECLARE LCD_TYPE", "16F877A", {"PRINT \"A\"", "DECLARE LCD_TYPE GRAPHIC"}},
        {"Invalid device for internal font", "16C57", {"DECLARE INTERNAL_FONT ON"}},
        {"Invalid SLAVE Address for FONT eeprom", "16F877A", {"DECLARE FONT_ADDR 9"}},
        {"Invalid amount of SERIAL DATA bits", "16F877A", {"DECLARE SERIAL_DATA 10"}},
        {"PULSIN maximum count cannot be 0", "16F877A", {"DECLARE PULSIN_MAXIMUM 0"}},
        {"PULSIN maximum count cannot be 0", "16F877A", {"DECLARE PULSIN_MAXIMUM 70000"}},
        {"Invalid PIC type for ICD", "16F505", {"DECLARE ICD ON"}},
        {"Cursor row must be from 1 to 4", "16F877A", {"CURSOR 5, 1"}},
        {"Not Enough Pins for an LCD on this Device", "10F200", {"PRINT \"A\""}},
        {"Not Enough pins for a KEYPAD on this device", "12F675", {"DIM B AS BYTE", "B = INKEY"}},
        {"No A/D Converter on this Device", "16F628A", {"DIM B AS BYTE", "B = ADIN 0"}},
        {"No EEPROM memory on this device", "16F73", {"EDATA 1, 2", "DIM B AS BYTE", "B = EREAD 0"}},
        {"EDATA values exceed", "16F84", Continued_list("EDATA ", 70, "")},
        {"Only constant values allowed in an EDATA statement", "16F877A", {"DIM B AS BYTE", "EDATA B"}},
        {"There is NO data to READ", "16F877A", {"DIM B AS BYTE", "READ B", "RESTORE"}},
        {"No internal pullup resistors", "16F505", {"PORTB_PULLUPS ON"}},
        {"No on-board oscillator on this device", "16F877A", {"SET_OSCCAL"}},
        {"CONTEXT saving not required", "18F452",
         {"ON_INTERRUPT GOTO ISR", "GOTO MAIN", "ISR:", "CONTEXT SAVE", "CONTEXT RESTORE", "MAIN:", "END"}},
        {"Interrupt handler 'label' saves", "18F452",
         {"DIM B AS BYTE", "ON_INTERRUPT GOTO ISR", "GOTO MAIN", "ISR:", "B = B * 3", "ASM", "retfie", "ENDASM",
          "MAIN:", "END"}},
        {"LOW PRIORITY INTERRUPTS not supported", "16F877A", {"ON_LOW_INTERRUPT GOTO ISR", "ISR:"}},
        {"TIMEOUT must be used in conjunction", "16F877A", {"SEROUT PORTB.0, 84, 100, TO, [\"A\"]", "TO:"}},
        {"Macro parameter limit of 15 exceeded", "16F877A",
         {"M1 MACRO P0, P1, P2, P3, P4, P5, P6, P7, P8, P9, P10, P11, P12, P13, P14, P15", "ENDM"}},
        {"Too many macros: ", "16F877A", Numbered(402, [](int i) {
             // An even index opens a macro and the odd one after it closes it, so two lines make
             // one macro. 402 lines give 201 of them, M0 to M200.
             return i % 2 == 0 ? "M" + std::to_string(i / 2) + " MACRO" : std::string("ENDM");
         })},
        // The 201st MACRO line is the one error: its calls, as a statement
        // and as a value, and the macro after it say nothing.
        {"Too many macros: ", "16F877A",
         Joined_lines({{"DIM A AS BYTE"}, Numbered(404, [](int i) {
                           return i % 2 == 0 ? "M" + std::to_string(i / 2) + " MACRO" : std::string("ENDM");
                       }),
                       {"M200", "M200 1, 2", "A = M200 5", "M201", "M5"}}),
         Once_on(403, "'M200'")},
        {"Graphic LCD not supported with 12-bit", "16F505", {"DECLARE LCD_TYPE GRAPHIC", "PRINT \"A\""}},
        {"I2CWRITE command not supported", "16F877A", {"I2CWRITE"}},
        {"CERASE only supported with 18 series", "16F877A", {"CERASE 0"}},
        {"The Library has exceeded the first", "16F505",
         {"DIM B AS BYTE", "DIM W AS WORD",
          "W = W * W : W = W / B : B = SQR W : W = DCD B : B = NCD W : W = ABS W",
          "B = W DIG 2 : W = W REV 4 : B = SIN B : B = COS B : W = W MAX B : W = W MIN B",
          "RANDOM W : W = W << B : W = W >> B : SOUND PORTB.0, [10, 10]",
          "PULSIN PORTB.0, 1, W : PULSOUT PORTB.0, 10 : RCTIME PORTB.0, 1, W : POT PORTB.0, 100, B",
          "PWM PORTB.0, 100, 10 : BUTTON PORTB.1, 0, 255, 0, B, 1, LB", "LB:",
          "SHOUT PORTB.0, PORTB.1, 0, [B] : SHIN PORTB.0, PORTB.1, 0, [B] : RSOUT DEC W : RSIN B",
          "BUSOUT 160, 0, [B] : BUSIN 160, 0, [B]",
          "OWRITE PORTB.0, 1, [B] : OREAD PORTB.0, 1, [B] : COUNT PORTB.0, 100, W"}},
        // Nearly every routine of the 14-bit library.
        {"The Library has exceeded PAGE 0", "16F877A",
         {"DIM B AS BYTE",
          "DIM F AS FLOAT",
          "DIM W AS WORD",
          "DIM D AS DWORD",
          "DIM A[8] AS BYTE",
          "F = F * F : F = F / F : F = F + F : F = F - F",
          "D = D * D : D = D / D : D = D // D",
          "HRSOUT DEC F, DEC D, SDEC D, HEX D, BIN D, SHEX D, SBIN D, STR A, REP \"A\"\\3",
          "PRINT DEC F : PRINT AT 1, 1, \"A\"",
          "SEROUT PORTB.0, 84, [B] : SERIN PORTB.1, 84, [B] : RSOUT DEC W : RSIN B",
          "HSERIN [DEC W, HEX W, BIN W] : HRSIN B",
          "SOUND PORTB.0, [10, 10] : SOUND2 PORTB.0, PORTB.1, [10\\10\\10] : FREQOUT PORTB.0, 10, 100 : DTMFOUT PORTB.0, [1, 2]",
          "XOUT PORTA.0, PORTA.1, [B\\B] : XIN PORTA.0, PORTA.1, [B]",
          "PULSIN PORTB.0, 1, W : PULSOUT PORTB.0, 10 : RCTIME PORTB.0, 1, W : POT PORTB.0, 100, B",
          "PWM PORTB.0, 100, 10 : HPWM 1, 100, 1000 : BUTTON PORTB.1, 0, 255, 0, B, 1, LB",
          "LB:",
          "SHOUT PORTB.0, PORTB.1, 0, [B] : SHIN PORTB.0, PORTB.1, 0, [B]",
          "BUSOUT 160, 0, [B] : BUSIN 160, 0, [B] : HBUSOUT 160, 0, [B] : HBUSIN 160, 0, [B]",
          "OWRITE PORTB.0, 1, [B] : OREAD PORTB.0, 1, [B] : COUNT PORTB.0, 100, W : B = INKEY : B = ADIN 0",
          "W = SQR W : W = DCD B : B = NCD W : W = ABS W : B = W DIG 2 : W = W REV 4 : B = SIN B : B = COS B",
          "EWRITE 0, [B] : B = EREAD 0 : B = CREAD 0 : CWRITE 0, [B] : RANDOM W : W = W << B : SERVO PORTB.0, 100",
          "F = F * 2.5 + 1.5 : IF F > 2.5 THEN B = 1",
          "DELAYMS 1 : DELAYUS 5 : NAP 1 : SLEEP 1",
          "D = D >> B : D = D << B : D = D MAX W : D = D MIN W : W = W * W : W = W / W : W = W // W",
          "W = DIV32 W : HRSOUT DEC F, DEC4 F, CSTR TB",
          "TB: CDATA \"A\", 0",
          "B = LOOKUPL B, [1, 2, 3] : BRANCHL B, [LB] : B = LOOKDOWNL B, [1, 2]",
          "W = ABS D : D = ABS D : B = W ** W : B = W */ W : F = D : D = F : W = F",
          "CURSOR 1, 1 : CLS : LCDOUT \"A\"",
          "PRINT DEC W, HEX W, BIN W, SDEC W : F = F / 2.5 : F = ABS F",
          "BIN2BCD W, A : BCD2BIN A, W : SETBIT B, W : CLEARBIT B, W : LOADBIT B, W, 1 : B = GETBIT B, W",
          "SERIN2 PORTB.1, 84, [B] : SEROUT2 PORTB.0, 84, [B] : TOGGLE PORTB.3 : HIGH W : LOW W : INPUT W : OUTPUT W"}},
        {"SIGN comparison on an unsigned variable", "16F877A", {"DIM B AS BYTE", "IF B > -5 THEN B = 1"}},
        {"Initial state condition missing", "16F877A", {"PULSOUT PORTB.0, 100,"}},
        {"Initial state condition missing", "16F877A", {"DIM W AS WORD", "W = PULSIN PORTB.0"}, Once_on(3)},
        {"Initial state condition missing", "16F877A", {"DIM W AS WORD", "W = RCIN PORTB.0"}, Once_on(3)},
        {"Invalid 'initial state' condition", "16F877A", {"PULSOUT PORTB.0, 100, FOO"}},
        {"Invalid 'initial state' condition", "16F877A", {"DIM W AS WORD", "W = PULSIN PORTB.0, UP"}, Once_on(3)},
        {"Invalid 'initial state' condition", "16F877A", {"DIM W AS WORD", "W = RCIN PORTB.0, UP"}, Once_on(3)},
        {"Invalid 'initial state' condition", "16F877A", {"DIM W AS WORD", "PULSIN PORTB.0, UP, W"}, Once_on(3)},
        {"Must be a CONSTANT declaration for the STATE", "16F877A",
         {"DIM B AS BYTE", "PULSIN PORTB.0, B, B", "PULSIN PORTB.0, B + 1, B"}},
        {"Must be a CONSTANT declaration for the MODE", "16F877A", {"DIM B AS BYTE", "SHOUT PORTB.0, PORTB.1, B, [B]"}},
        {"Duplicate Declaration 'x'", "16F877A", {"SYMBOL K = 5", "SYMBOL K = 6"}},
        {"Duplicate LABEL and VARIABLE name found", "16F877A",
         {"DIM B1 AS BYTE", "B1:", "DIM M1 AS BYTE", "M1 MACRO", "ENDM"}},
        {"Variable type declaration missing or incorrect", "16F877A", {"DIM X AS FOO"}},
        {"Missing Variable name", "16F877A", {"DIM", "SYMBOL", "K1 CON", "K2 CON !", "K3 CON ."}},
        {"Unknown CONSTANT Declaration", "16F877A", {"LB:", "K1 CON LB.1"}},
        {"Cannot precede an alias with a sign", "16F877A", {"DIM B AS BYTE", "X VAR -B"}},
        {"Unrecognised Extention to variable", "16F877A", {"DIM W AS WORD", "X VAR W.FOO"}},
        {"Cannot extract a HIGHBYTE from a BYTE type Variable", "16F877A", {"DIM B AS BYTE", "X VAR B.HIGHBYTE"}},
        {"Bit value too large for variable", "16F877A", {"DIM B AS BYTE", "B.9 = 1"}},
        {"Too many values for the length of the ARRAY", "16F877A", {"DIM A[2] AS BYTE", "STR A = 1, 2, 3"}},
        {"ARRAYS not allowed as SYSTEM variables", "16F877A", {"A VAR BYTE[4] SYSTEM", "B VAR BYTE[4] NO_LIST"}},
        {"DWORD arrays not implemented yet. Hopefully, in the next release", "16F877A", {"DIM D[4] AS DWORD"}},
        {"The RAM bank of x", "16F877A",
         {"DIM X AS BYTE", "DIM A[100] AS BYTE", "DIM B AS BYTE", "X = 1", "BTFSC STATUS, 2", "CLRF B"}},
        // A one-letter variable is named as the program writes it, not _K.
        {"The RAM bank of x", "16F877A",
         {"DIM X AS BYTE", "DIM A[100] AS BYTE", "DIM K AS BYTE", "X = 1", "BTFSC STATUS, 2", "CLRF K"},
         Once_on(7, "The RAM bank of K cannot")},
        {"Name 'x' is too long", "16F877A", {"DIM " + std::string(40, 'A') + " AS BYTE"}},
        {"LABEL name missing", "16F877A", {"DIM B AS BYTE", "L1:", "BRANCH B, [, L1]", "GOTO"}},
        {"Label name 'x'", "16F877A", {std::string(40, 'A') + ":"}},
        {"TIMEOUT LABEL must be a valid BASIC label", "16F877A",
         {"DIM B AS BYTE", "XIN PORTA.0, PORTA.1, 100, B + 1, [B]", "B = HRSIN, {100, LB, B}", "LB:"}},
        {"Too many labels: ", "16F877A", Numbered(1001, [](int i) { return "L" + std::to_string(i) + ":"; })},
        {"Too many labels: ", "16F877A",
         Joined_lines({{"DIM B AS BYTE", "L1:"}, Continued_list("BRANCHL B, [", 128, "]", "L1")})},
        {"More than n entries", "16F877A", Joined_lines({{"DIM B AS BYTE"}, Continued_list("LOOKUP B, [", 256, "], B")})},
        {"Command or Assignment required after THEN", "16F877A", {"DIM B AS BYTE", "IF B = 1 THEN ="}},
        {"ON DEBUG GOTO has not been initialised", "16F877A", {"EXIT_DEBUG"}},
        {"ENABLE DEBUG without ON DEBUG", "16F877A", {"ENABLE DEBUG"}},
        {"GOTO after a skip instruction is more than one", "16F877A",
         {"DIM B AS BYTE", "DECFSZ B, F", "GOTO LB", "LB:"}},
        {"This statement after a skip instruction is more than one", "16F877A",
         {"DIM B AS BYTE", "DECFSZ B, F", "B = 7"}},
        {"The ASM block ends in a skip instruction", "16F877A",
         {"DIM A9 AS BYTE", "ASM", "bsf STATUS, RP0", "decfsz A9, f", "ENDASM", "GOTO (SB)", "SB:"}},
        {"SCALL after a skip instruction calls with the page bits", "16F877A",
         {"DIM MX AS WORD", "DIM Q AS WORD", "GOTO MAIN", "MAIN:", "Q = MX / Q", "BTFSC MX, 0", "SCALL SUB1", "END",
          "SUB1:", "RETURN"}},
        {"CALL label cannot come back", "16F505", {"DIM H AS BYTE", "CALL SUB1", "END", "SUB1:", "H = H + 1", "RETURN"}},
        {"Label 'x' is a label of an ASM block", "16F877A", {"GOTO HLAB", "ASM", "HLAB nop", "ENDASM"}},
        {"CONTEXT RESTORE must end the body of macro", "18F452",
         {"DIM T AS BYTE", "HB MACRO", "CONTEXT RESTORE", "T = 0", "ENDM", "ON_INTERRUPT ISR", "GOTO START", "ISR:",
          "HB", "START:", "STOP"}},
        {"Bit 8 is past the last bit of", "16F877A", {"DIM B AS BYTE", "BSF B, 8"}},
        {"An instruction reaches the one byte it names", "16F877A",
         {"DIM ARR[4] AS BYTE", "DIM I AS BYTE", "MOVWF ARR[I]"}},
        {"A whole array cannot be the operand of an instruction", "16F877A", {"DIM ARR[4] AS BYTE", "INCF ARR, F"}},
        {"Macro 'x' is called above its MACRO line", "16F877A",
         {"DIM A AS BYTE", "SHOW", "SHOW MACRO", "A = 1", "ENDM", "SHOW"}},
        {"Macro 'x' is called above its MACRO line", "16F877A",
         {"DIM A AS BYTE", "OUTER MACRO", "INNER", "ENDM", "OUTER", "INNER MACRO", "A = 1", "ENDM"}},
        {"Macro 'x' is declared twice", "16F877A",
         {"DIM A AS BYTE", "SHOW MACRO", "A = 1", "ENDM", "SHOW MACRO", "A = 2", "ENDM", "SHOW"}},
        {"#IF without #ENDIF before the end of its file", "16F877A", {"DIM A AS BYTE", "#IFDEF __16F877A", "A = 1"}},
        {"#IF without #ENDIF before the end of its file", "16F877A", {"DIM A AS BYTE", "#WHILE 0", "A = 1"}},
        {"DWORD type variables not supported in multi-part expressions", "16F877A",
         {"DIM D AS DWORD", "DIM F AS FLOAT", "D = D + D + D + D", "F = F + F + F + F"}},
        {"DIV32 has no product to divide: the multiplication", "16F877A",
         {"DIM D AS DWORD", "DIM W AS WORD", "D = D * W", "W = DIV32 W"}},
        {"DIV32 has no product to divide: no multiplication", "16F877A", {"DIM W AS WORD", "W = DIV32 W"}},
        {"Possible Arithmetic overflow in expression", "16F877A", {"DIM D AS DWORD", "D = D << 40", "D = D << 300"}},
        {"Constant expression e gives x, which does not fit in 32 bits", "16F877A",
         {"DIM D AS DWORD", "D = 4294967295 + 1"}},
        {"Expression too complex: too many pending operands", "16F877A",
         {"DIM B AS BYTE", "B = (((((((((B + (B + (B + (B + (B + (B + (B + (B + (B + (B + (B + (B + (B + (B + (B + "
                           "B)))))))))))))))))))))))"}},
        {"Values larger than 65535 not supported with", "16F877A", {"DIM B AS BYTE", "B = SQR 70000"}},
        {"Value out of range for", "16F877A", {"DIM W AS WORD", "LOOKUPL 1, [70000, 2], W"}},
        {"Constant value too large for", "16F877A", {"DIM B AS BYTE", "LOOKUP B, [1, 300], B"}},
        {"Values larger than 1 will be treated as 1", "16F877A", {"DIM F AS BIT", "F = 5"}},
        {"Floating point not supported with", "16F877A",
         {"DIM B AS BYTE", "DIM F AS FLOAT", "LOOKUP 1.5, [1, 2], B", "B = NCD F"}},
        {"DWORD type variables not supported with x", "16F877A", {"DIM D AS DWORD", "DIM B AS BYTE", "B = NCD D"}},
        {"DCD 20 sets bit 20", "16F877A", {"DIM W AS WORD", "DIM D AS DWORD", "W = DCD 20", "D = DCD 32"}},
        {"SQR takes W + 1 here", "16F877A", {"DIM W AS WORD", "DIM X AS WORD", "X = 2 * SQR W + 1"}},
        {"Unnecessary DIG expression of two constant", "16F877A", {"DIM B AS BYTE", "B = 1234 DIG 2", "B = 5 REV 3"}},
        {"Unsupported DIG operation", "16F505", {"DIM B AS BYTE", "B = 70000 DIG B"}},
        {"Maximum amount of shifts is 16", "16F877A", {"DIM D AS DWORD", "SHOUT PORTB.0, PORTB.1, 0, [D\\20]"}},
        {"Must be a CONSTANT declaration for the amount of shifts", "16F877A",
         {"DIM B AS BYTE", "SHOUT PORTB.0, PORTB.1, 0, [B\\B]"}},
        {"SIN command cannot return its value to a FLOAT", "16F877A", {"DIM F AS FLOAT", "F = SIN 5", "F = COS 5"}},
        {"Floating point constant values not supported in macros", "16F877A", {"M1 MACRO P1", "ENDM", "M1 2.5"}},
        {"Extra Comma found", "16F877A",
         {"DIM B AS BYTE", "HSEROUT [B, ]", "HIGH PORTB.0 PORTB.1", "HIGH PORTB.0 X", "LOOKUP B, [1, _"}},
        {"Command terminated incorrectly after a long list", "16F877A", Continued_list("DATA ", 256, "")},
        {"Seperator '\\' missing", "16F877A",
         {"DIM B AS BYTE", "SOUND2 PORTB.0, PORTB.1, [10 10 10]", "XOUT PORTA.0, PORTA.1, [B B]"}},
        {"SKIP count must be from 0 to 255", "16F877A", {"DIM B AS BYTE", "HSERIN [SKIP 300, B]"}},
        {"Arrays not supported with the WAIT modifier", "16F877A", {"DIM A[4] AS BYTE", "HSERIN [WAIT(A[1])]"}},
        {"Invalid REP modifier", "16F877A", {"DIM A[4] AS BYTE", "HRSOUT REP \"A\" 5", "HRSOUT REP \"A\"\\A[1]"}},
        {"Only DEC or DEC3 modifier supported with 12-bit", "16F505", {"DIM B AS BYTE", "RSOUT DEC5 B"}},
        {"Invalid DEC modifier: 'DEC-5'", "16F877A", {"DIM W AS WORD", "RSOUT DEC-5 W"}, Once_on(3, "'DEC-5'")},
        {"Invalid DEC modifier: 'DEC-5'", "16F877A", {"DIM W AS WORD", "RSOUT DEC-X W"}, Once_on(3, "'DEC-X'")},
        {"Invalid DEC modifier: 'DEC-5'", "16F877A", {"DIM W AS WORD", "RSOUT DEC- W"}, Once_on(3, "'DEC-'")},
        {"Invalid DEC modifier: 'DEC-5'", "16F877A", {"DIM W AS WORD", "RSOUT DEC~3 W"}, Once_on(3, "'DEC~3'")},
        {"Invalid DEC modifier: 'DEC-5'", "16F877A", {"DIM W AS WORD", "RSOUT HEX-2 W"}, Once_on(3, "HEX modifier: 'HEX-2'")},
        {"Invalid DEC modifier: 'DEC-5'", "16F505", {"DIM W AS WORD", "RSOUT DEC-5 W"}, Once_on(3, "'DEC-5'")},
        {"STR length must be from 1 to", "16F877A", {"DIM A[4] AS BYTE", "HSEROUT [STR A\\5]"}},
        {"Optional HIGH/LOW only allowed", "16F877A", {"PULSOUT 5, 100, HIGH"}},
        {"Must be a PORT.BIT declaration for the SERVO pin", "16F877A", {"SERVO 5, 100"}},
        {"Expressions not supported for the HPWM channel", "16F877A", {"DIM B AS BYTE", "HPWM B + 1, 100, 1000"}},
        {"User variable in BUTTON must be of a suitable type", "16F877A",
         {"DIM F AS BIT", "DIM B AS BYTE", "BUTTON PORTB.0, 0, 255, 0, F, 1, LB",
          "BUTTON PORTB.0, 0, 255, 0, B + 1, 1, LB", "LB:"}},
        {"TOGGLE does not support DWORD type variables", "16F877A", {"DIM D AS DWORD", "TOGGLE D"}},
        {"what n is outside", "16F877A",
         {"DIM W AS WORD", "HIGH 20", "DELAYMS 70000", "PULSOUT PORTB.0, 70000", "PWM PORTB.0, 300, 10",
          "PWM PORTB.0, 100, 70000", "HPWM 1, 300, 1000", "HPWM 1, 100, 10", "FREQOUT PORTB.0, 70000, 1000",
          "FREQOUT PORTB.0, 100, 70000", "DTMFOUT PORTB.0, 70000, 50, [1]", "DTMFOUT PORTB.0, 50, 70000, [1]",
          "COUNT PORTB.0, 70000, W", "HRSOUT REP \"A\"\\256"}},
        {"statement amount is 16 bits", "16F877A", {"DIM D AS DWORD", "DELAYMS D", "PULSOUT PORTB.0, D"}},
        {"REP count is 8 bits", "16F877A", {"DIM W AS WORD", "W = 300", "HRSOUT REP \"A\"\\W"}},
        {"BIT type variables are not valid for STEP", "16F877A",
         {"DIM B AS BYTE", "DIM F AS BIT", "DIM FL AS FLOAT", "FOR B = 1 TO 5 STEP F : NEXT",
          "FOR B = 1 TO 5 STEP FL : NEXT", "FOR B = 1 TO 5 STEP 1.5 : NEXT"}},
        {"flaoting point constants are not valid", "16F877A", {"DIM B AS BYTE", "FOR B = 1.5 TO 5 : NEXT"}},
        {"Invalid destination variable: ", "16F877A", {"DIM F AS FLOAT", "LOOKUP 1, [1, 2], F"}},
        {"Invalid index or value for ", "16F877A", {"DIM B AS BYTE", "LB:", "LOOKUP LB, [1, 2], B"}},
        {"BCD value must be held in a BYTE ARRAY", "16F877A",
         {"DIM B AS BYTE", "DIM W AS WORD", "BIN2BCD W, B", "BCD2BIN B, W"}},
        {"Address out of range", "16F877A", {"BUSIN 160, 0, [70000]"}},
        {"Label names not allowed as EWRITE address", "16F877A",
         {"DIM B AS BYTE", "LB:", "EWRITE LB, [B]", "B = EREAD LB"}},
        {"LABEL names not supported as part of expression in", "16F877A", {"LB: DATA 1, 2", "RESTORE LB + 1"}},
        {"LREAD at label", "16F877A", {"DIM B AS BYTE", "TB: LDATA 1, 2", "B = LREAD TB + 5"}},
        {"Value cannot be seperated into two 14-bit words", "16F877A", {"TB: CDATA 20000"}},
        {"Device not compatible with CREAD", "16F84",
         {"DIM B AS BYTE", "B = CREAD 0", "CWRITE 0, [B]", "PRINT CSTR TB", "TB: CDATA \"A\""}},
        {"PIC Device only allows I2C Slave mode", "16F73", {"DIM B AS BYTE", "HBUSOUT 160, 0, [B]"}},
        {"Invalid Fuse setting [ x", "16F877A", {"CONFIG FOO_ON"}},
        {"CONFIG fuse list is longer than 250", "16F877A",
         {"CONFIG HS_OSC, WDT_OFF, PWRTE_ON, BODEN_OFF, LVP_OFF, CPD_OFF, WRT_OFF, DEBUG_OFF, CP_OFF, HS_OSC, _",
          "    WDT_OFF, PWRTE_ON, BODEN_OFF, LVP_OFF, CPD_OFF, WRT_OFF, DEBUG_OFF, CP_OFF, HS_OSC, WDT_OFF, _",
          "    PWRTE_ON, BODEN_OFF, LVP_OFF, CPD_OFF, WRT_OFF, DEBUG_OFF, CP_OFF, HS_OSC, WDT_OFF, PWRTE_ON"}},
        {"Unknown PORT", "16F877A", {"HIGH STATUS.1", "DECLARE LCD_DTPORT TRISB"}},
        {"The device has no PORTx", "16F628A", {"HIGH PORTC.0"}},
        {"Blocks nested too deeply", "16F877A",
         Joined_lines({{"DIM B AS BYTE"}, Numbered(257, [](int) { return std::string("IF B = 1 THEN"); }),
                       Numbered(257, [](int) { return std::string("ENDIF"); })})},
        {"EXIT_DEBUG not supported with 16-bit", "18F452", {"EXIT_DEBUG"}},
        {"Number 'x' is too long", "16F877A", {"DIM D AS DWORD", "D = " + std::string(45, '1')}},
        {"Port name 'x'", "16F877A", {"DIM PORTXYZW AS BYTE", "DECLARE RSOUT_PIN PORTXYZW.0"}},
        {"Value will be truncated to n", "16F877A", {"DIM B AS BYTE", "HSERIN [WAIT(300), B]"}},
        {"DEC input reads", "16F877A", {"DIM D AS DWORD", "HSERIN [DEC D]"}},
        {"Quotes missing in INCLUDE directive", "16F877A", {"INCLUDE NOFILE.INC"}},
        {"Quotes missing in INCLUDE directive", "18F4550", {"DECLARE USB_DESCRIPTOR DESC.INC"}},
        {"ASCII modifier", "16F877A", {"DIM B AS BYTE", "BUSOUT 160, 0, [@B]"}},
        {"INVALID value for a BYTE ARRAY variable", "16F877A", {"DIM A[4] AS BYTE", "A[1] = 2.5"}},
        {"Variable must be a BYTE array", "16F877A", {"DIM B AS BYTE", "STR B = 1, 2"}},
        {"Only constants, texts and BYTE, WORD, DWORD or BIT", "16F877A",
         {"DIM F AS FLOAT", "DIM B AS BYTE", "LOOKUPL B, [F, 1], B"}},
        {"Only Constant values allowed in x", "16F877A", {"DIM B AS BYTE", "LOOKUP B, [B, 1], B"}},
        {"Expressions not supported at this position", "16F877A", {"DIM B AS BYTE", "HSERIN [WAIT(B + 1)]"}},
        {"Bit out of range. Only 0 to 31 allowed", "16F877A", {"DIM D AS DWORD", "SYMBOL X = D.40"}},
        {"Label not allowed along side DIM statement", "16F877A", {"LB: DIM B AS BYTE"}},
        {"Cannot assign a variable as a BIT", "16F877A", {"DIM B AS BYTE", "BSF B, B"}},
        {"Unknown or Illegal Assignment variable type", "16F877A",
         {"DIM B AS BYTE", "DIM F AS BIT", "F = B + B + B + B"}},
        {"BYTE ARRAY not large enough for BCD values", "16F877A",
         {"DIM A[2] AS BYTE", "DIM W AS WORD", "BIN2BCD W, A"}},
        {"Variable X.0 is already a BIT type", "16F877A", {"DIM B AS BYTE", "X VAR B.0 : Y VAR X.0"},
         Once_on(3, "Variable X.0 ")},
        {"Variable X.0 is already a BIT type", "16F877A", {"DIM B AS BYTE", "X VAR B.0", "X.1 = 1"},
         Once_on(4, "Variable X.1 ")},
        {"Cannot assign a bit to a Constant value", "16F877A",
         {"SYMBOL K = 5", "DIM F AS BIT", "X VAR K.1", "SYMBOL Y = K.1", "SYMBOL Z = F.1"}},
        {"Missing quotes", "16F877A", {"#ERROR FOO"}},
        {"BUFFER variable must be an ARRAY type", "18F4550",
         {"DECLARE USB_DESCRIPTOR \"DESC.INC\"", "DIM B AS BYTE", "DIM A[8] AS BYTE", "USBINIT", "USBIN 1, B, 8, LB",
          "USBIN 1, A, B + 1, LB", "USBOUT 1, A, B, LB", "USBIN B, A, 8, LB", "LB:"}},
        {"Macro 'x' calls itself", "16F877A", {"M1 MACRO", "M1", "ENDM", "M1"}},
        {"Macro name x", "16F877A", {std::string(40, 'A') + " MACRO", "ENDM"}},
        {"Macro name x", "16F877A",
         {"DIM A AS BYTE", std::string(33, 'M') + " MACRO", "A = 1", "ENDM", std::string(33, 'M'),
          std::string(33, 'M') + " 5", "A = " + std::string(33, 'M')},
         Once_on(3, std::string(33, 'M'))},
        {"EXITM inside a FOR, IF, WHILE or REPEAT block", "16F877A",
         {"DIM A AS BYTE", "SHOW MACRO", "IF A = 1 THEN EXITM", "A = 2", "ENDM", "SHOW"}, Once_on(4, "'SHOW'")},
        {"EXITM inside a FOR, IF, WHILE or REPEAT block", "18F452",
         {"DIM A AS BYTE", "SHOW MACRO", "WHILE A < 5", "  A = A + 1", "  EXITM", "WEND", "ENDM", "SHOW"},
         Once_on(6, "'SHOW'")},
        {"Unrecognised MACRO return type", "16F877A", {"M1 MACRO P1 \\ FOO", "ENDM"}},
        {"FLOAT type variables are not compatible with ASM mnemonics", "16F877A",
         {"DIM F AS FLOAT", "DIM G AS BIT", "MOVF F, W", "MOVF G, W"}},
        {"USB DECRIPTOR FILE has not been specified", "18F4550", {"USBINIT"}},
        {"BASIC interrupts cannot be implemented with USB", "18F4550",
         {"DECLARE USB_DESCRIPTOR \"DESC.INC\"", "ON INTERRUPT GOTO ISR", "USBINIT", "ISR:"}},
        {"Defaulting to HIDCLASS.ASM", "18F4550", {"DECLARE USB_DESCRIPTOR \"DESC.INC\"", "USBINIT", "USBINIT"}},
        {"DELAYUS, DELAYMS and the routines", "16F877A", {"DECLARE XTAL 7", "DELAYMS 5"}},
        {"DELAYUS, DELAYMS and the routines", "16F505", {"DECLARE XTAL 24", "DELAYMS 5"}},
        {"The first line of an included file is not compiled", "16F877A", {"INCLUDE \"INC1.INC\""},
         Beside("INC1.INC", {"B = 5"})},
        {"NUL character (byte 0) in the line", "16F877A", {"DIM B AS BYTE", std::string("B = 1 ") + '\0'}},
        {"The source's folder or file name", "16F877A", {"DIM B AS BYTE"}, Named("pro\"g.bas")},
        {"The program code does not fit in the PICmicro", "10F200",
         Numbered(300, [](int) { return std::string("HIGH GPIO.0 : LOW GPIO.0"); })},
        {"Not enough user RAM for all the variables used", "16F877A",
         {"DIM A[200] AS BYTE", "DIM B[200] AS BYTE", "B[1] = A[1]"}},
        // Declarations that fit the RAM until the library's work bytes are
        // added: the figures all the same.
        {"Not enough user RAM for all the variables used", "16F628A",
         {"DIM A[80] AS BYTE", "DIM B[80] AS BYTE", "DIM C[60] AS BYTE", "DIM D AS DWORD", "D = D * D", "D = D / D",
          "A[1] = B[1] + C[1]"}},
        {"Not enough user RAM for all the variables used", "10F200",
         {"DIM A[13] AS BYTE", "DIM W AS WORD", "W = W * W", "A[1] = 2"}},
        {"Not enough user RAM for all the variables used", "12F509",
         {"DIM X AS BYTE AT 31", "DIM A[22] AS BYTE", "DIM B[13] AS BYTE", "X = 1", "A[1] = 2", "B[1] = 3"}},
        {"Not enough user RAM for the interrupt handler", "18F452",
         {"DIM A[255] AS BYTE", "DIM B[255] AS BYTE", "DIM C[255] AS BYTE", "DIM D[255] AS BYTE",
          "DIM E[255] AS BYTE", "DIM F[230] AS BYTE", "DIM W AS WORD", "ON_INTERRUPT GOTO ISR", "GOTO MAIN", "ISR:",
          "W = W * W", "CONTEXT RESTORE", "MAIN:", "A[1] = B[1] + C[1]"}},
        {"GOSUB nesting reaches ", "16F505", {"GOSUB S1", "END", "S1: GOSUB S1 : RETURN"}},
        {"GOSUB nesting reaches ", "16F505",
         {"GOSUB S1", "END", "S1: GOSUB S2 : RETURN", "S2: GOSUB S3 : RETURN", "S3: GOSUB S4 : RETURN",
          "S4: GOSUB S5 : RETURN", "S5: RETURN"}},
        {"Too many SYSTEM variables.", "16F505", {"DIM A[16] AS BYTE AT 8", "DIM W AS WORD", "W = W * W"}},
        {"'name' PICmicro device not recognised", "PIC16F877A", {}},
        {"'name' PICmicro device not recognised", "\"16F877A\"", {}},
        {"'name' PICmicro device not recognised", "NOSUCHPART", {}},
        {"DEVICE b replaces", "16F877A", {"DEVICE 18F452"}},
        {"ASSEMBLER ERROR/s! HEX file NOT created", "16F877A", {"DIM B AS BYTE"},
         During(Circumstance::slow_assembler)},
        {"The assembler (gpasm) did not finish within", "16F877A", {"DIM B AS BYTE"},
         During(Circumstance::slow_assembler)},
        {"Warning! Code will overwrite", "16F818",
         Joined_lines({{"DECLARE BOOTLOADER ON"},
                       Numbered(50, [](int) { return std::string("HIGH PORTB.0 : LOW PORTB.0 : HIGH PORTB.1 : LOW PORTB.1"); })})},
        {"Compilation Cancelled!", "16F877A", {"DIM B AS BYTE"}, During(Circumstance::cancel)},
        {"Internal compiler error: ", "16F877A", {"DIM B AS BYTE", "B = B + SQR B"},
         During(Circumstance::unbuilt_function_words)},
    };
    // A reference to the static, so the callers can loop over it without copying the programs.
    return inputs;
}

// ---- Compiling an input ----------------------------------------------------------------

// A display whose user presses Cancel at the first pending-events point of
// pass 3.
class Cancelling_display : public Recording_progress {
public:
    // The base class does its own part first, so the display still behaves like a
    // Recording_progress up to the cancel. Passes 1 and 2 run to their end. The test stays true
    // for the whole of pass 3, so the request is repeated if the compile comes to another such
    // point in that pass.
    void Process_events() override {
        Recording_progress::Process_events();
        if (Compile.Pass_number == 3) Request_cancel();
    }
};

// A gpasm that runs on past the limit, first on PATH while it lives.
class Slow_gpasm {
public:
    Slow_gpasm() {
        // exec puts sleep in the place of the shell, so the process the driver started is the
        // sleeping one itself; without it, stopping the shell could leave a sleep behind. The 30
        // seconds are far above the limit of 1 set below, so a slow machine does not let the
        // script finish in time.
        tools_.write("gpasm", "#!/bin/sh\nexec sleep 30\n");
        // A file written as text has no execute permission. Without it the search along PATH would
        // pass this script over and go on to the installed gpasm, which would finish normally.
        std::filesystem::permissions(tools_.file("gpasm"), std::filesystem::perms::owner_all);
        // getenv gives a null pointer when PATH is not set, and a std::string must not be made
        // from one, hence the test on the next line.
        const char* path = std::getenv("PATH");
        // Copied into a string before setenv is called, because the pointer from getenv may no
        // longer be valid once the variable is changed.
        path_ = path != nullptr ? path : "";
        ::setenv("PATH", (tools_.path() + ":" + path_).c_str(), 1);
        // Read before the next line overwrites it; the other way round, the destructor would put
        // back the 1 second and later compiles would keep it.
        limit_ = Driver.Assembler_time_limit_seconds;
        // Small enough that the case waits about a second for the message, not the driver's usual
        // limit.
        Driver.Assembler_time_limit_seconds = 1;
    }
    // Puts the limit and PATH back, so that the inputs compiled later in the same process find the
    // installed gpasm again. The members go after this body has run, so PATH has stopped naming
    // the folder by the time tools_ is destroyed.
    ~Slow_gpasm() {
        Driver.Assembler_time_limit_seconds = limit_;
        ::setenv("PATH", path_.c_str(), 1);
    }
    // Copying is shut off because a copy's destructor would put the environment back while the
    // first object is still meant to hold it changed.
    Slow_gpasm(const Slow_gpasm&) = delete;
    Slow_gpasm& operator=(const Slow_gpasm&) = delete;

private:
    // Holds the script, and has to live as long as PATH names its folder; being a member, it does.
    Temp_folder tools_;
    // PATH as it was before, used both as the tail of the changed value, so that the other tools
    // are still found, and as the value to put back.
    std::string path_;
    // The driver's former limit in seconds. The 0 is replaced in the constructor before anything
    // reads it.
    int limit_ = 0;
};

// The result file of the input's compile.
Lines Result_of(const Row_input& input) {
    // A new program and fixture for each input, so that one input's files do not lie beside the
    // next one's.
    Chip_program program;
    Lines lines;
    if (!input.device.empty()) lines.push_back("DEVICE " + input.device);
    lines.insert(lines.end(), input.lines.begin(), input.lines.end());
    // Written before the switch, because the compile has to find the file on disk when it comes to
    // the INCLUDE line. It goes through the same fixture as the source.
    if (!input.setting.include.empty()) program.fixture.Write_source(input.setting.include, input.setting.include_lines);
    // Each circumstance has its own branch, and there is no default: a new enumerator needs a
    // branch here, or its inputs would reach the last line without having been compiled.
    switch (input.setting.circumstance) {
        case Circumstance::none: program.Compile(lines, input.setting.file); break;
        case Circumstance::slow_assembler: {
            // Must be a named object: an unnamed one would be destroyed at the end of its own
            // statement, before the compile starts. As it is, it lives to the end of the braces,
            // so PATH and the limit are changed during the compile and put back on leaving the
            // branch.
            const Slow_gpasm gpasm;
            program.Compile(lines, input.setting.file);
            break;
        }
        // The steps are written out here because Compile_program has to be given the cancelling
        // display, and the call of program.Compile used above passes none.
        case Circumstance::cancel: {
            program.source = program.fixture.Write_source(input.setting.file, lines);
            // Compile_program is handed nothing but the display, so the source has to be made
            // known beforehand. Called after it, this would come too late for the compile it is
            // meant for.
            Set_source_name(program.source);
            // A new display for this compile alone, so a cancel asked for here is not carried by
            // an object that a later input uses.
            Cancelling_display display;
            Compile_program(display);
            break;
        }
        case Circumstance::unbuilt_function_words: {
            // The replacement answers each word with an empty Value_compiler, which is how a
            // function word without a built compiler looks to the expression code. It has to be in
            // place before Compile_program runs.
            Factor_hooks.Function_word = [](std::string_view) { return Value_compiler{}; };
            program.source = program.fixture.Write_source(input.setting.file, lines);
            Set_source_name(program.source);
            // Compiled with the fixture's own display, since nothing is to be cancelled here.
            Compile_program(program.fixture.port);
            // Factor_hooks outlives this function, so the replacement must not stay in it: the
            // rows after this one use function words such as SQR and LOOKUP in the same process.
            Factor_hooks.reset();
            break;
        }
    }
    // Read after the switch, when the compile has ended in whichever way its circumstance brought
    // about, a cancel or an error included.
    return program.Result();
}

// The messages a result file prints: the text between "*** " and " ***" of
// an error or warning line; a line of the driver's own without them, as it
// stands (blanks, tabs and quotes around it dropped). The result's head
// (the outcome's word, the summary of a clean compile) is none.
Lines Printed_messages(const Lines& result) {
    // Holds each printed message in the order of the file. Lines that are not messages may get in
    // as well, which does no harm: the case needs one message that the row lists, and does not ask
    // that the others be listed.
    Lines messages;
    // Counted by index because the first line is treated differently from the rest.
    for (std::size_t i = 0; i < result.size(); ++i) {
        const std::string& line = result[i];
        // Tested ahead of the first-line rule below, so a marked message is taken even when it
        // stands on the very first line of the result.
        if (line.find("*** ") != std::string::npos) {
            messages.push_back(Printed_message(line));
            continue;
        }
        // An unmarked first line is the result's head and no message. Kept as one, it would be
        // compared with the rows like the driver's own lines.
        if (i == 0) continue;
        // From here on the line is one without marks. Blanks go first, because the quotes can be
        // recognised at the ends only after that.
        std::string text = Trim(line);
        // Both ends must be quotes, so a message that merely starts with a quoted name keeps it:
        // 'FOO' is unknown ends in n and stays whole. For 'abc', five characters long, substr(1,
        // 3) leaves abc. The size test keeps a single quote character from counting as both ends
        // at once.
        if (text.size() >= 2 && text.front() == '\'' && text.back() == '\'') text = text.substr(1, text.size() - 2);
        // Empty lines separate parts of the result and would otherwise be added as empty messages.
        if (!text.empty()) messages.push_back(text);
    }
    return messages;
}

// ---- The walk ---------------------------------------------------------------------------

// Every row has an input, and every input names one row.
TEST(Message_table, EveryRowHasAnInputAndEveryInputOneRow) {
    // This test compiles nothing and so does not ask for the chip tools; it checks the keys
    // against the reference even where the cases below cannot run.
    const std::vector<Message_row>& rows = Message_rows();
    // A floor, not the exact number, so that adding a row does not break it. If the row pattern no
    // longer fits the reference's markup, this one failure says so and stops the test, where going
    // on would report each input and hide the cause.
    ASSERT_GT(rows.size(), 200u);
    // One counter for each row, at the same index as the row.
    std::vector<int> inputs(rows.size(), 0);
    // The checks in this loop are EXPECT and not ASSERT, so one run reports each key that went
    // wrong, not just the first.
    for (const Row_input& input : Row_inputs()) {
        const std::vector<std::size_t> named = Rows_named(rows, input.row);
        EXPECT_EQ(named.size(), 1u) << "the input for \"" << input.row << "\" names " << named.size() << " rows";
        // A key that fits several rows counts for all of them. The line above has already reported
        // it, and the rows are not reported a second time as lacking an input.
        for (std::size_t i : named) ++inputs[i];
    }
    // Finds the rows left at 0, the usual state of a row newly added to the reference. Its text is
    // printed so that it can be copied as the key of the new input.
    for (std::size_t i = 0; i < rows.size(); ++i)
        EXPECT_GT(inputs[i], 0) << "no input gives the row \"" << rows[i].plain << "\"";
}

// The parameter is a row's index in Message_rows, so each row is a case of its own that can fail,
// or be run, alone.
class Message_table_row : public ::testing::TestWithParam<std::size_t> {};

// The inputs of a row print what it lists, each of its texts by one of them.
TEST_P(Message_table_row, ItsInputsPrintItsTexts) {
    const std::vector<Message_row>& rows = Message_rows();
    const std::size_t index = GetParam();
    // Checked before the index is used. It has to be ASSERT, which leaves the test on failure,
    // because the next line would otherwise read past the end of the vector.
    ASSERT_LT(index, rows.size()) << "the table has fewer rows";
    const Message_row& row = rows[index];
    // Stands before the first compile, since the inputs need the tools. When it answers false, the
    // case ends here and none of the checks below are made.
    if (!Require_chip_tools()) return;
    // Gathers the messages of all the row's inputs. The texts are looked for in this pool at the
    // end, so a row with several wordings can have each of them printed by a different input.
    std::string printed;
    // Tells a row without inputs from one whose inputs printed nothing useful, so that the two
    // fail with different words.
    bool any = false;
    for (const Row_input& input : Row_inputs()) {
        const std::vector<std::size_t> named = Rows_named(rows, input.row);
        // Passes over the inputs of other rows before anything is compiled, so a case costs no
        // more than its own row's compiles. A key that names several rows is used for none of
        // them; the test above reports it.
        if (named.size() != 1 || named[0] != index) continue;
        any = true;
        // Kept whole next to the messages cut from it, because the once_on checks need the line
        // numbers, and the failure texts show the full file.
        const Lines result = Result_of(input);
        const Lines messages = Printed_messages(result);
        // Set back for each input: every one of them must print a message the row lists, and a
        // good input does not cover for another that has stopped giving it.
        bool listed = false;
        for (const std::string& message : messages) {
            // Once one message is listed, the || skips further comparisons, but the loop goes on,
            // as the line below still has to collect the remaining messages.
            listed = listed || Table_lists(Row_cells(row), message);
            // Blanks are run together as in Row_texts, so the two can be compared. The line end
            // keeps the close of one message and the start of the next from reading as one text.
            printed += Single_spaced(message) + "\n";
        }
        // Two checks that work together: the first allows one marked line in the whole result, the
        // second asks that this line be the right one. Alone, the first would accept a message in
        // the wrong place, and the second would miss follow-on errors on other lines.
        if (input.setting.once_on > 0) {
            // Counts over the whole result and not on the given line alone, so a second message
            // caused by the first mistake is noticed wherever it stands.
            const auto marked = std::count_if(result.begin(), result.end(), [](const std::string& line) {
                return line.find("*** ") != std::string::npos;
            });
            // back() must not be called on an empty vector, so an input that sets once_on needs at
            // least one program line.
            EXPECT_EQ(marked, 1) << "the row \"" << row.plain << "\": its input \"" << input.lines.back()
                                           << "\" prints one message\n" << Compile_fixture::Joined(result);
            const std::string on_line = "Line [" + std::to_string(input.setting.once_on) + "]";
            std::size_t located = 0;
            // A line has to meet the three conditions at once. For an input without a naming text
            // the last one is met by itself, as find gives 0 for an empty string, so no separate
            // branch is needed.
            for (const std::string& line : result)
                if (line.find("*** ") != std::string::npos && line.find(on_line) != std::string::npos &&
                    line.find(input.setting.naming) != std::string::npos)
                    ++located;
            EXPECT_EQ(located, 1u) << "the row \"" << row.plain << "\": its input \"" << input.lines.back()
                                   << "\" prints it once on " << on_line << " naming \"" << input.setting.naming
                                   << "\"\n" << Compile_fixture::Joined(result);
        }
        // An input may have no program lines, as those for unknown devices do, so back() is called
        // only after the test for empty. The device is printed too, since the same program can
        // give different messages on different parts.
        EXPECT_TRUE(listed) << "the row \"" << row.plain << "\": its input \""
                            << (input.lines.empty() ? "" : input.lines.back()) << "\" on the " << input.device
                            << " printed\n"
                            << Compile_fixture::Joined(result);
    }
    // Stops the case here when nothing was compiled; the texts below would otherwise each be
    // reported as missing, with nothing printed to compare them with.
    ASSERT_TRUE(any) << "no input gives the row \"" << row.plain << "\"";
    // The texts are searched for as parts of the pool and not as whole messages, because a row's
    // placeholders cut its message into pieces. A piece such as " does not fit" stands in the
    // printed line between values that depend on the program.
    for (const std::string& text : Row_texts(row))
        EXPECT_NE(printed.find(text), std::string::npos)
            << "the row \"" << row.plain << "\": no input printed \"" << text << "\"; they printed\n"
            << printed;
}

// Makes one index for each row. gtest asks for these before any test runs, so this call may be the
// one that reads the reference, and a failure to read it shows up then and not inside a case.
std::vector<std::size_t> Row_indexes() {
    std::vector<std::size_t> indexes;
    const std::size_t count = Message_rows().size();
    for (std::size_t i = 0; i < count; ++i) indexes.push_back(i);
    return indexes;
}

// The number of cases follows the reference by itself: a row added there becomes a case without a
// change here, and fails until Row_inputs has an input for it. Cases are numbered in table order,
// so a row put in the middle shifts the numbers of those after it.
INSTANTIATE_TEST_SUITE_P(Rows, Message_table_row, ::testing::ValuesIn(Row_indexes()));

}  // namespace
}  // namespace quarlo::test
