// The language reference the build ships as INC/QUARLO_HELP.html, held to
// the compiler it describes: every statement, function, operator word and
// DECLARE option has an entry, every example program in it compiles with
// quarlo_cc (those that name their output print it through the USART, or
// show it on the LCD, in gpsim), on the 16F877A and, the examples written
// for it that the reference does not mark as one core's, on the 18F452 as
// well, every message text it quotes is one the compiler writes, and its
// lists of function words and its table of reserved words are the
// compiler's own.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <ostream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "../programs/Pin_levels.h"
#include "../statements/Lcd_model.h"
#include "../statements/Chip_program.h"
#include "../statements/Port_write_log.h"
#include "../statements/Serial_wave.h"
#include "../statements/X10_line.h"
#include "Reference_text.h"
#include "expressions/Expression_parser.h"
#include "source/File_paths.h"
#include "source/Keyword_table.h"
#include "source/Messages.h"
#include "statements/functions/Function_dispatcher.h"
#include "support/Simulator.h"
#include "symbols/Settings_record.h"

namespace quarlo::test {
namespace {

// The registers the printing examples are read from: TXREG, where HRSOUT's
// bytes go, and PORTB, where the display examples' LCD is wired by default
// and where the serial examples send (bit 0, 9600 baud at 4 MHz, inverted:
// RSOUT's defaults); on the 16-bit core also LATB, which pin statements
// write there. PORTA and LATA: the ports of a display an example wires
// elsewhere follow them.
struct Example_device {
    const char* name;
    int txreg;
    int portb;
    int latb;  // -1: none
    int porta;
    int lata;  // -1: none
};
constexpr Example_device Example_16f877a = {"16F877A", 0x19, 6, -1, 5, -1};
constexpr Example_device Example_18f452 = {"18F452", 0xFAD, 0xF81, 0xF8A, 0xF80, 0xF89};

// A device parameter by its name in test listings.
void PrintTo(const Example_device& device, std::ostream* out) { *out << device.name; }

struct Example {
    std::string kind;  // the class: "example", or one core's ("example-14bit", "example-16bit")
    std::string program;
    std::string output;   // what it prints through HRSOUT, when the reference says
    std::string display;  // what the LCD shows, its lines split at '|', when the reference says
    std::string serial;   // what goes out on PORTB.0 at 9600 baud, inverted, when the reference says
    bool Checked_on_the_chip() const { return !output.empty() || !display.empty() || !serial.empty(); }
    std::string First_line() const { return program.substr(0, program.find('\n')); }
    // The examples written for the 16F877A run on the 18F452 as well, their
    // DEVICE line changed: the reference's programs hold on both cores
    // (those it marks as one core's excepted).
    bool Also_on_18f452() const {
        return kind == "example" && First_line() == "DEVICE 16F877A";
    }
    std::string Program_for(const Example_device& device) const {
        return device.name == Example_16f877a.name ? program
                                                   : "DEVICE " + std::string(device.name) + program.substr(program.find('\n'));
    }
};

std::vector<Example> Examples(const std::string& html) {
    std::vector<Example> examples;
    // An example that names its output shows it to the reader right after
    // the program: <p class="prints">Prints: <samp>output</samp></p>.
    const std::regex pre(
        "<pre class=\"(example|example-graphic|example-16bit|example-14bit)\"( data-(output|display|serial)=\"([^\"]*)\")?>"
        "([\\s\\S]*?)</pre>(\\s*<p class=\"prints\">(Prints|Shows|Sends): <samp>([^<]*)</samp>)?");
    for (auto it = std::sregex_iterator(html.begin(), html.end(), pre); it != std::sregex_iterator(); ++it) {
        const auto& match = *it;
        Example example;
        example.program = Plain_text(match[5].str());
        example.kind = match[1].str();
        const std::string kind = match[3].str();
        (kind == "display" ? example.display : kind == "serial" ? example.serial : example.output) =
            Plain_text(match[4].str());
        EXPECT_EQ(match[8].str(), match[4].str()) << "the output shown with example " << examples.size() + 1;
        examples.push_back(example);
    }
    return examples;
}

// Every keyword a program writes as a statement, function, operator word or
// option; the assembler words and directives are left to the assembler's
// own manual, except the statement words among them.
bool Needs_entry(const Keyword_entry& entry) {
    static const std::set<std::string_view> assembler_statements = {"ROL",  "ROR",  "DJNZ", "IJNZ", "DJZ",
                                                                    "IJZ",  "DJNC", "IJNC", "DJC",  "IJC"};
    if (entry.word_class == Keyword_assembler) return assembler_statements.contains(entry.word);
    return entry.word != "FILE_REF";
}

TEST(Language_reference, EveryKeywordAndDeclareOptionHasAnEntry) {
    const std::string html = Reference_text();
    ASSERT_FALSE(html.empty()) << "INC/QUARLO_HELP.html is not in the build";
    std::vector<std::string> missing;
    for (const Keyword_entry& entry : Keyword_table) {
        if (!Needs_entry(entry)) continue;
        if (html.find("id=\"kw-" + std::string(entry.word) + "\"") == std::string::npos)
            missing.emplace_back(entry.word);
    }
    // The other assembler words are listed among the reserved words.
    const std::set<std::string> reserved = Code_words_in(html, "<tr id=\"reserved-everywhere\">", "</tr>");
    for (const Keyword_entry& entry : Keyword_table) {
        if (Needs_entry(entry) || reserved.contains(std::string(entry.word))) continue;
        missing.push_back("reserved " + std::string(entry.word));
    }
    for (std::size_t i = 0; i < Declare_option_count(); ++i) {
        const std::string word(Declare_option_word(i));
        if (html.find("id=\"kw-" + word + "\"") == std::string::npos &&
            html.find("id=\"opt-" + word + "\"") == std::string::npos)
            missing.push_back("DECLARE " + word);
    }
    std::ostringstream list;
    for (const auto& word : missing) list << word << "\n";
    EXPECT_TRUE(missing.empty()) << "no entry in the reference for:\n" << list.str();
    // The contents and the index lead to entries that exist.
    const std::regex link("href=\"#([^\"]+)\"");
    for (auto it = std::sregex_iterator(html.begin(), html.end(), link); it != std::sregex_iterator(); ++it)
        EXPECT_NE(html.find("id=\"" + (*it)[1].str() + "\""), std::string::npos) << "a link to #" << (*it)[1];
}

// The function words the reference lists are the compiler's own: those
// that stand inside an expression are the expression parser's function
// words and their synonyms; those that give a value only as a whole operand
// are the words it refuses there. Every other keyword of the function class
// is an operator word or LOW.
TEST(Language_reference, TheFunctionWordListsAreTheCompilers) {
    const std::string html = Reference_text();
    std::set<std::string> in_expressions;
    std::set<std::string> whole_operand;
    for (const Function_word& word : Function_words) in_expressions.emplace(word.word);
    in_expressions.emplace(Lcdread_word.word);
    for (const Keyword_entry& entry : Keyword_table) {
        if (entry.word_class != Keyword_function) continue;
        if (Find_function_word(entry.word) != nullptr) in_expressions.emplace(entry.word);
        else if (Is_whole_operand_function_word(entry.word)) whole_operand.emplace(entry.word);
        else EXPECT_TRUE(entry.word == "LOW" || entry.word == "MAX" || entry.word == "MIN" || entry.word == "REV")
                 << entry.word << " is a function keyword the compiler compiles nowhere";
    }
    EXPECT_EQ(Out_of_step(Code_word_list(html, "<p id=\"function-words\">", "</p>"), in_expressions), "")
        << "the words that stand inside an expression";
    EXPECT_EQ(Out_of_step(Code_word_list(html, "<p id=\"whole-operand-functions\">", "</p>"), whole_operand), "")
        << "the words that stand only as a whole operand";
    // A whole-operand word has its compiler, for the statements that take it.
    for (const std::string& word : whole_operand)
        EXPECT_TRUE(Is_dispatched_function_word(word)) << word << " has no function compiler";
}

// The table of reserved words is the keyword table: its first row every word
// no name may take, its second every other keyword (a DIM or SYMBOL name
// cannot take it), each word once.
TEST(Language_reference, TheReservedWordTableIsTheKeywordTable) {
    const std::string html = Reference_text();
    std::set<std::string> reserved;
    std::set<std::string> other_keywords;
    for (const Keyword_entry& entry : Keyword_table)
        (Is_reserved_word(entry.word) ? reserved : other_keywords).emplace(entry.word);
    EXPECT_EQ(Out_of_step(Code_word_list(html, "<tr id=\"reserved-everywhere\">", "</tr>"), reserved), "")
        << "the words no name may take";
    EXPECT_EQ(Out_of_step(Code_word_list(html, "<tr id=\"reserved-for-variables\">", "</tr>"), other_keywords), "")
        << "the words no DIM or SYMBOL name may take";
}

// The bytes the program wrote to TXREG, as text.
std::string Usart_text(const Port_write_log& log, const Example_device& device) {
    std::string sent;
    for (const Port_write& write : log.Writes(device.txreg)) sent += static_cast<char>(write.value);
    return sent;
}

// The writes to PORTB and to its latch, in order: the levels of the pins.
std::vector<Port_write> Portb_writes(const Port_write_log& log, const Example_device& device) {
    return Pin_writes(log, device.portb, device.latb);
}

// An example's display: the ports of its data, select and enable lines
// (DECLARE LCD_DTPIN, LCD_RSPIN, LCD_ENPIN; PORTB by default) and the bits.
struct Example_lcd {
    char data = 'B', select = 'B', enable = 'B';
    Lcd_wiring wiring;
    bool One_port() const { return data == select && data == enable; }
};

Example_lcd Lcd_of(const std::string& program) {
    Example_lcd lcd;
    const std::regex pin("DECLARE (LCD_DTPIN|LCD_RSPIN|LCD_ENPIN) PORT([A-E])\\.([0-7])");
    for (auto it = std::sregex_iterator(program.begin(), program.end(), pin); it != std::sregex_iterator(); ++it) {
        const std::string what = (*it)[1].str();
        const char port = (*it)[2].str()[0];
        const int bit = std::stoi((*it)[3].str());
        if (what == "LCD_DTPIN") lcd.data = port, lcd.wiring.data_low_bit = bit;
        else if (what == "LCD_RSPIN") lcd.select = port, lcd.wiring.select_bit = bit;
        else lcd.enable = port, lcd.wiring.enable_bit = bit;
    }
    return lcd;
}

int Port_address(const Example_device& device, char port) { return device.porta + (port - 'A'); }
int Latch_address(const Example_device& device, char port) {
    return device.lata < 0 ? -1 : device.lata + (port - 'A');
}

std::vector<int> Lcd_registers(const Example_lcd& lcd, const Example_device& device) {
    std::vector<int> registers;
    for (char port : {lcd.data, lcd.select, lcd.enable}) {
        for (int address : {Port_address(device, port), Latch_address(device, port)})
            if (address >= 0 && std::find(registers.begin(), registers.end(), address) == registers.end())
                registers.push_back(address);
    }
    return registers;
}

// The display's lines as one port: after each write to one of its ports
// (or latches), the data bits of the data port, the select bit of the
// select port and the enable bit of the enable port, at their own bits.
std::vector<Port_write> Lcd_line_writes(const Port_write_log& log, const Example_lcd& lcd,
                                        const Example_device& device) {
    if (lcd.One_port())
        return Pin_writes(log, Port_address(device, lcd.data), Latch_address(device, lcd.data));
    std::vector<std::pair<Port_write, char>> writes;
    for (char port : {'A', 'B', 'C', 'D', 'E'}) {
        if (port != lcd.data && port != lcd.select && port != lcd.enable) continue;
        for (const Port_write& write : Pin_writes(log, Port_address(device, port), Latch_address(device, port)))
            writes.emplace_back(write, port);
    }
    std::stable_sort(writes.begin(), writes.end(),
                     [](const auto& a, const auto& b) { return a.first.cycle < b.first.cycle; });
    std::map<char, int> level;
    std::vector<Port_write> lines;
    const int data_bits = 15 << lcd.wiring.data_low_bit;
    for (const auto& [write, port] : writes) {
        level[port] = write.value;
        const int select = 1 << lcd.wiring.select_bit, enable = 1 << lcd.wiring.enable_bit;
        lines.push_back({write.cycle, (level[lcd.data] & data_bits) | (level[lcd.select] & select) |
                                          (level[lcd.enable] & enable)});
    }
    return lines;
}

// Every example is checked on the 16F877A (as it stands); those written
// for it on the 18F452 too. Each device is a test of its own.
bool Runs_on(const Example& example, const Example_device& device) {
    return device.name == Example_16f877a.name || example.Also_on_18f452();
}

class Language_reference_on : public ::testing::TestWithParam<Example_device> {};

// Compiles the example for the device as quarlo_cc does, in the folder; ""
// when it compiled, else what went wrong.
std::string Compile_example(const Temp_folder& folder, const std::string& name, const Example& example,
                            const Example_device& device = Example_16f877a) {
    const std::string program = example.Program_for(device);
    const std::string source = folder.write(name + ".bas", program);
    const int status = Quarlo_cc_in_process({source, "-q"}, folder.file(name + ".OUT"));
    if (status == 0) return "";
    return program + "\n" + Read_file(folder.file(name + ".TNE"));
}

std::string Example_place(int number, const Example& example) {
    return "example " + std::to_string(number) + " (" + example.First_line() + " ...)";
}

// The examples that name no output: each compiles (the printing ones are
// compiled by the next test, each example once).
TEST_P(Language_reference_on, EveryExampleCompiles) {
    const Example_device& device = GetParam();
    const std::vector<Example> examples = Examples(Reference_text());
    ASSERT_FALSE(examples.empty());
    if (!Require_chip_tools()) return;
    Temp_folder folder;
    int number = 0;
    for (const Example& example : examples) {
        ++number;
        if (example.Checked_on_the_chip() || !Runs_on(example, device)) continue;
        const std::string failure = Compile_example(folder, "EX" + std::to_string(number), example, device);
        EXPECT_EQ(failure, "") << Example_place(number, example) << " on the " << device.name;
    }
}

// The lines of the LCD, trailing blanks dropped, joined by '|'.
std::string Lcd_lines(const Lcd_model& lcd, int lines) {
    std::string shown;
    for (int row = 0; row < lines; ++row) {
        std::string text = lcd.Row(row);
        while (!text.empty() && text.back() == ' ') text.pop_back();
        shown += (row == 0 ? "" : "|") + text;
    }
    return shown;
}

// The examples that name their output print exactly that through the USART,
// or show it on the LCD.
TEST_P(Language_reference_on, PrintingExamplesPrintWhatTheySay) {
    const Example_device& device = GetParam();
    const std::vector<Example> examples = Examples(Reference_text());
    if (!Require_chip_tools()) return;
    Temp_folder folder;
    int number = 0;
    int printing = 0;
    for (const Example& example : examples) {
        ++number;
        if (!example.Checked_on_the_chip() || !Runs_on(example, device)) continue;
        ++printing;
        {
            const std::string place = Example_place(number, example) + " on the " + device.name;
            const std::string name = "EX" + std::to_string(number) + "_" + device.name;
            const std::string failure = Compile_example(folder, name, example, device);
            EXPECT_EQ(failure, "") << place;
            if (!failure.empty()) continue;
            Port_write_log log;
            const bool lcd = !example.display.empty();
            const bool usart = !example.output.empty();
            auto options = Simulation_options::For(device.name, "", lcd ? 400000 : 150000);
            const Example_lcd wired = Lcd_of(example.program);
            options.setup_commands =
                usart ? log.Commands(device.txreg)
                : lcd ? log.Commands(Lcd_registers(wired, device))
                      : log.Commands(device.latb >= 0 ? std::vector<int>{device.portb, device.latb}
                                                      : std::vector<int>{device.portb});
            if (example.program.find("ON INTERRUPT") != std::string::npos) {
                // The chip clears GIE when it takes an interrupt, which the
                // polled ON INTERRUPT check looks for; gpsim left it set on the
                // example's first one. The script does it there: a stop at the
                // interrupt vector (breakpoint 1, after the cycle limit's 0 and
                // before the log's), GIE cleared, the breakpoint removed.
                const char* vector = device.latb >= 0 ? "break e 8" : "break e 4";
                options.setup_commands.insert(options.setup_commands.begin(),
                                              {vector, "run", "intcon = intcon & 0x7f", "clear 1"});
            }
            const Simulation sim = Simulate_file(folder.file(name + ".cod"), options);
            ASSERT_TRUE(sim.ran) << place << "\n" << sim.log;
            if (usart) {
                EXPECT_EQ(Usart_text(log, device), example.output) << place;
                continue;
            }
            if (!lcd) {
                const Decoded_line line = Decode_serial(Portb_writes(log, device), 0, Cycles_per_bit(4, 9600), 0);
                EXPECT_EQ(line.Text(), example.serial) << place;
                EXPECT_EQ(line.error, "") << place;
                continue;
            }
            Lcd_model display(wired.wiring, 4);
            display.Decode(Lcd_line_writes(log, wired, device));
            EXPECT_EQ(Lcd_lines(display, 2), example.display) << place;
            EXPECT_TRUE(display.Faults().empty()) << place << ": " << display.Faults().front();
        }
    }
    EXPECT_GT(printing, 0) << "no example names its output";
}

// The examples whose pins start analogue on the 16F877A (PORTA) run on the
// chip as written: the 1-wire example's reads through a pull-up on its pin
// give 1s (0 while the pin is analogue), the X-10 example's XOUT sends its
// frame twice at the zero crossings (it waits for ever while the crossing
// pin reads 0).
TEST(Language_reference, TheExamplesOnAnaloguePinsRunOnTheChip) {
    const std::vector<Example> examples = Examples(Reference_text());
    if (!Require_chip_tools()) return;
    auto find = [&](const std::string& text) -> const Example* {
        for (const Example& example : examples)
            if (example.program.find(text) != std::string::npos) return &example;
        return nullptr;
    };
    Temp_folder folder;
    const Example* wire = find("OWRITE PORTA.1");
    ASSERT_NE(wire, nullptr);
    ASSERT_EQ(Compile_example(folder, "OW", *wire), "");
    auto options = Simulation_options::For("16F877A", "", 100000);
    options.setup_commands = {"module library libgpsim_modules", "module load pullup puw", "node nw",
                              "attach nw porta1 puw.pin"};
    const Simulation read = Simulate_file(folder.file("OW.cod"), options);
    ASSERT_TRUE(read.ran) << read.log;
    EXPECT_EQ(read.value("_T", 2), 0xFFFF) << "OREAD through the pull-up (T is _T in the assembler)";

    const Example* x10 = find("XOUT PORTA.0");
    ASSERT_NE(x10, nullptr);
    ASSERT_EQ(Compile_example(folder, "XT", *x10), "");
    Port_write_log log;
    options = Simulation_options::For("16F877A", "", 600000);
    options.setup_commands = X10_zero_crossings(4, "porta1");
    const auto logging = log.Commands(Example_16f877a.porta);
    options.setup_commands.insert(options.setup_commands.end(), logging.begin(), logging.end());
    const Simulation sent = Simulate_file(folder.file("XT.cod"), options);
    ASSERT_TRUE(sent.ran) << sent.log;
    EXPECT_EQ(X10_read_bursts(log.Writes(Example_16f877a.porta), 0, 4).halves,
              X10_frame(0, 1) + X10_trim(X10_frame(0, 1)))
        << "XOUT [0\\1]: house 0, key 1, twice";
}

INSTANTIATE_TEST_SUITE_P(Devices, Language_reference_on, ::testing::Values(Example_16f877a, Example_18f452),
                         [](const auto& info) { return std::string("pic") + info.param.name; });

// The texts of <code class="msg"> in the reference, each cut at its <var>
// parts into the fixed pieces the compiler writes.
std::vector<std::string> Message_pieces(const std::string& html) {
    std::vector<std::string> pieces;
    const std::regex code("<code class=\"msg\">([\\s\\S]*?)</code>");
    for (auto it = std::sregex_iterator(html.begin(), html.end(), code); it != std::sregex_iterator(); ++it) {
        const std::string inner = (*it)[1].str();
        const std::regex var("<var>[^<]*</var>");
        for (auto part = std::sregex_token_iterator(inner.begin(), inner.end(), var, -1);
             part != std::sregex_token_iterator(); ++part) {
            std::string piece = Plain_text(part->str());
            while (!piece.empty() && piece.front() == ' ') piece.erase(0, 1);
            while (!piece.empty() && piece.back() == ' ') piece.pop_back();
            if (piece.size() >= 3) pieces.push_back(piece);
        }
    }
    return pieces;
}

// Every string literal of the compiler's sources (not the quotes in its
// comments), adjacent literals joined as the C++ compiler joins them,
// escaped quotes and backslashes undone.
std::string Compiler_literals() {
    std::string all;
    for (const auto& file : std::filesystem::recursive_directory_iterator(Join_path(Source_folder(), "compiler"))) {
        const std::string extension = file.path().extension().string();
        if (extension != ".cpp" && extension != ".h") continue;
        std::string text = Read_file(file.path().string());
        text = std::regex_replace(text, std::regex("\"\\s+\""), "");
        // A string literal, or a comment or character literal passed over.
        const std::regex token("\"((?:[^\"\\\\\\n]|\\\\.)*)\"|//[^\\n]*|/\\*[\\s\\S]*?\\*/|'(?:[^'\\\\\\n]|\\\\.)+'");
        for (auto it = std::sregex_iterator(text.begin(), text.end(), token); it != std::sregex_iterator(); ++it) {
            if ((*it)[0].str().front() != '"') continue;
            std::string value = (*it)[1].str();
            value = std::regex_replace(value, std::regex("\\\\([\"\\\\'])"), "$1");
            all += value;
            all += '\n';
        }
    }
    return all;
}

TEST(Language_reference, EveryQuotedMessageIsTheCompilersAndTheCodedOnesAreQuoted) {
    const std::string html = Reference_text();
    const std::vector<std::string> pieces = Message_pieces(html);
    ASSERT_FALSE(pieces.empty());
    const std::string literals = Compiler_literals();
    for (const std::string& piece : pieces)
        EXPECT_NE(literals.find(piece), std::string::npos) << "the reference quotes \"" << piece
                                                           << "\", which the compiler never writes";
    // The messages of the error codes, each piece of them quoted.
    std::string quoted;
    for (const std::string& piece : pieces) quoted += piece + "\n";
    for (uint8_t code = Error_syntax; code <= Error_str_constant_length; ++code) {
        const std::string message = Error_message(code, "\x01");
        std::istringstream parts(message);
        std::string part;
        while (std::getline(parts, part, '\x01')) {
            while (!part.empty() && part.front() == ' ') part.erase(0, 1);
            while (!part.empty() && part.back() == ' ') part.pop_back();
            if (part.size() < 3) continue;
            EXPECT_NE(quoted.find(part), std::string::npos)
                << "error code " << int(code) << " (\"" << message << "\") has no entry among the messages";
        }
    }
}


// ---- The reference's claims that a program can show ------------------------

// The cell of a DECLARE option's row that gives its value (unit and range).
std::string Declare_value_cell(const std::string& html, const std::string& option) {
    const std::regex row("<td id=\"kw-" + option + "\">" + option + "</td><td>([^<]*)</td>");
    std::smatch match;
    return std::regex_search(html, match, row) ? match[1].str() : "";
}

// RSOUT_PACE is a pause in microseconds after each character: at 4 MHz
// (a microsecond a cycle) a pace of 1000 adds about 1000 cycles a character,
// and the characters still go out whole.
TEST(Language_reference_claims, RsoutPaceIsInMicroseconds) {
    const std::string html = Reference_text();
    EXPECT_EQ(Declare_value_cell(html, "RSOUT_PACE").rfind("microseconds", 0), 0u)
        << Declare_value_cell(html, "RSOUT_PACE");
    if (!Require_chip_tools()) return;
    uint64_t cycles[2] = {};
    for (int paced = 0; paced < 2; ++paced) {
        Port_write_log log;
        std::string failure;
        const Simulation sim = Run_serial_program(
            "16F877A", 4, {"DECLARE RSOUT_PACE " + std::string(paced ? "1000" : "0"), "RSOUT \"AB\""},
            log.Commands(Example_16f877a.portb), 400000, &failure);
        ASSERT_TRUE(sim.ran) << failure;
        cycles[paced] = sim.cycles;
        const Decoded_line line = Decode_serial(log.Writes(Example_16f877a.portb), 0, Cycles_per_bit(4, 9600), 0);
        EXPECT_EQ(line.Text(), "AB") << "pace " << paced * 1000;
        EXPECT_EQ(line.error, "");
    }
    const int64_t added = static_cast<int64_t>(cycles[1]) - static_cast<int64_t>(cycles[0]);
    EXPECT_GE(added, 2 * 1000) << "two characters, each followed by 1000 microseconds";
    EXPECT_LT(added, 2 * 1100) << "two characters, each followed by 1000 microseconds";
}

// HBUS_BITRATE is the bus clock in kHz (100 when not declared): the MSSP's
// reload value in SSPADD is XTAL x 1000 / (4 x kHz) - 1, 49 for 100 kHz and
// 11 for 400 kHz at 20 MHz (the example the reference gives).
TEST(Language_reference_claims, HbusBitrateIsInKilohertz) {
    const std::string html = Reference_text();
    EXPECT_EQ(Declare_value_cell(html, "HBUS_BITRATE").rfind("kHz", 0), 0u) << Declare_value_cell(html, "HBUS_BITRATE");
    EXPECT_NE(Plain_text(html).find("DECLARE HBUS_BITRATE 400 at 20 MHz loads 11"), std::string::npos);
    if (!Require_chip_tools()) return;
    const std::pair<const char*, int> cases[] = {{"", 49}, {"DECLARE HBUS_BITRATE 100", 49}, {"DECLARE HBUS_BITRATE 400", 11}};
    for (const auto& [declared, reload] : cases) {
        std::string failure;
        // The HBUSOUT is never reached: it only brings in the bus set-up.
        const Simulation sim = Run_serial_program(
            "16F877A", 20, {declared, "DIM HB AS BYTE", "GOTO DONE", "HBUSOUT $A0, 5, [HB]"}, {}, 100000, &failure);
        ASSERT_TRUE(sim.ran) << failure;
        EXPECT_EQ(sim.byte("SSPADD"), reload) << "\"" << declared << "\" at 20 MHz";
    }
}

// DIM without AS declares a BYTE (an array of BYTEs with a count); SET sets
// every bit of a BYTE and a WORD and gives a DWORD 2147483647 and a FLOAT
// the FLOAT nearest it (2147483648.0); a negative
// constant in = against a BYTE is compared as its two's complement.
TEST(Language_reference_claims, DimWithoutAsSetAndTheTwosComplementComparisonOnTheChip) {
    if (!Require_chip_tools()) return;
    Chip_program program;
    ASSERT_TRUE(program.Compile({"DEVICE 16F877A", "DIM XB", "DIM AR[3]", "DIM SB AS BYTE", "DIM SW AS WORD",
                                 "DIM SD AS DWORD", "DIM SF AS FLOAT", "DIM GF AS FLOAT", "DIM OUTCOME AS BYTE",
                                 "XB = 300 : AR[2] = 301", "SET SB : SET SW : SET SD : SET SF", "GF = 2147483648.0",
                                 "OUTCOME = 0", "IF SB = -1 THEN OUTCOME = 1", "DONE:", "END"}))
        << program.Report();
    const Simulation sim = program.Run("16F877A", "DONE");
    ASSERT_TRUE(sim.reached_label) << sim.log;
    EXPECT_EQ(sim.byte("XB"), 300 & 255) << "DIM XB is a BYTE";
    EXPECT_EQ(sim.byte("AR", 2), 301 & 255) << "DIM AR[3] is a BYTE array";
    EXPECT_EQ(sim.value("SB", 1), 255);
    EXPECT_EQ(sim.value("SW", 2), 65535);
    EXPECT_EQ(sim.value("SD", 4), 2147483647) << "SET of a DWORD";
    EXPECT_EQ(sim.value("SF", 4), sim.value("GF", 4)) << "SET of a FLOAT: 2147483647, held as 2147483648.0";
    EXPECT_EQ(sim.byte("OUTCOME"), 1) << "SB = -1 is SB = 255";
}

// The faults the reference names as errors are errors on their line; the
// = and <> forms of a negative constant only warn.
TEST(Language_reference_claims, OrderedComparisonWithANegativeConstantAndDimEqualsAreErrors) {
    Chip_program program;
    EXPECT_FALSE(program.Compile({"DEVICE 16F877A", "DIM V AS BYTE", "DIM VW AS WORD", "IF V > -5 THEN V = 1",
                                  "IF VW <= -1 THEN V = 2", "IF -3 < V THEN V = 3", "IF V <> -1 THEN V = 4",
                                  "DIM XE = 5", "V = 5"}));
    auto at = [](int line, const std::string& text) {
        return "Error at Line [" + std::to_string(line) + "]\tIn file [prog.bas]\t*** " + text + " ! ***";
    };
    const Chip_program::Lines errors = program.Result_lines_starting("Error at");
    const Chip_program::Lines expected = {at(4, "SIGN comparison on an unsigned variable"),
                                          at(5, "SIGN comparison on an unsigned variable"),
                                          at(6, "SIGN comparison on an unsigned variable"),
                                          "Error at Line [8]\tIn file [prog.bas]\t\t*** DIM statement requires an AS directive! ***"};
    EXPECT_EQ(errors, expected) << program.Report();
    Chip_program warned;
    EXPECT_TRUE(warned.Compile({"DEVICE 16F877A", "DIM V AS BYTE", "IF V = -5 THEN V = 1", "IF V <> -1 THEN V = 2"}))
        << warned.Report();
    EXPECT_EQ(warned.Result_lines_starting("Warning! Line").size(), 2u) << warned.Report();
}

// ---- Every message the table lists is one the compiler prints ----------------

struct Messages_case {
    const char* device;
    std::vector<std::string> lines;
};

// Programs with the faults a user meets: every message they print, error or
// warning, is in the table, as printed.
const Messages_case Message_programs[] = {
    {"16F877A", {"DIM B AS BYTE", "NEXT"}},
    {"16F877A", {"DIM B AS BYTE", "ELSE"}},
    {"16F877A", {"DIM B AS BYTE", "ENDIF"}},
    {"16F877A", {"DIM B AS BYTE", "WEND"}},
    {"16F877A", {"DIM B AS BYTE", "UNTIL B = 1"}},
    {"16F877A", {"INCLUDE \"NO_SUCH_FILE.INC\""}},
    {"16F877A",
     {"DIM F AS FLOAT", "DIM AR[4] AS BYTE", "DIM B AS BYTE", "DIM W AS WORD", "F = F / 0.0", "AR[5] = 1",
      "DIM BIG[300] AS BYTE", "DIM WBIG[200] AS WORD", "NONE VAR BYTE[0]", "DIM NN[0] AS WORD",
      "F = .00000000000000000000000000000000000001",  // 1E-38, below the smallest FLOAT
      "T1: CDATA 1.5", "DEC 5", "INC 5", "DECLARE BANK1_START 5", "DECLARE BANK5_START 5", "PEEKCODE 5",
      "POKECODE 5", "SETF B", "IF B = -1 THEN B = 2", "IF B > -5 THEN B = 3", "DIM XE = 5"}},
    {"16F877A",
     {"DIM BA[2] AS BIT", "BV VAR BIT[2]", "DIM FA[2] AS FLOAT", "FV VAR FLOAT[2]", "DIM DWA[2] AS DWORD",
      "DV VAR DWORD[2]", "PEEK VAR BYTE", "INKEY CON 5", "COUNT VAR WORD", "GOTO CLS", "CLS:", "ORG 9000",
      "DIM D AS DWORD", "DIM B AS BYTE", "B = NCD D"}},
    {"16F877A", {"DECLARE SERIAL_BAUD 38400", "DECLARE HSERIAL_BAUD 115200", "RSOUT \"A\"", "HRSOUT \"A\"",
                 "SEROUT PORTB.0, 6, [\"A\"]"}},
    {"12F509", {"DIM F AS FLOAT", "DIM A[3] AS BYTE", "DIM B AS BYTE", "BIN2BCD B, A", "SOUND2 GPIO.0, GPIO.1, [10,10,10]"}},
    {"18F452", {"CONFIG WDT_OFF"}},
    {"16F877A", {"CONFIG WDT_OFF", "SLEEP 1", "NAP 0"}},
    {"16F877A", {"CONFIG HS_OSC, WDT_ON", "CLRWDT"}},
    {"18F452", {"ORG 101", "ORG 32766"}},
    {"16F877A", {"DIM D AS DWORD", "D = D + D + D + D"}},
    {"16F877A", {"DIM F AS FLOAT", "F = F + F + F + F"}},
    {"16F877A", {"DIM D AS DWORD", "DIM W AS WORD", "DIM B AS BYTE", "D = D * W", "W = DIV32 W", "SETBIT B, 9"}},
    {"16F877A", {"DIM A9 AS BYTE", "DECFSZ A9, F", "A9 = 7", "ASM", "bsf STATUS, RP0", "decfsz A9, f", "ENDASM",
                 "GOTO (SB)", "SB:"}},
    {"16F877A", {"DIM ARR[4] AS BYTE", "DIM I AS BYTE", "DIM WV AS WORD", "MOVWF ARR[I]", "BSF WV, 16",
                 "GOTO HLAB", "ASM", "HLAB nop", "ENDASM"}},
    {"16F877A", {"DIM D AS DWORD", "DIM W AS WORD", "D = 4294967295 * 2", "FREQOUT PORTB.0, D, 1000",
                 "COUNT PORTB.0, D, W", "DELAYMS 60000 + 10000"}},
};

TEST(Language_reference, EveryMessageOfTheseProgramsIsInTheTableAsPrinted) {
    const auto cells = Message_table_cells(Reference_text());
    ASSERT_GT(cells.size(), 100u);
    for (const Messages_case& c : Message_programs) {
        Chip_program program;
        std::vector<std::string> lines = {"DEVICE " + std::string(c.device)};
        lines.insert(lines.end(), c.lines.begin(), c.lines.end());
        program.Compile(lines);
        int printed = 0;
        for (const std::string& line : program.Result()) {
            const std::string message = Printed_message(line);
            if (message.empty()) continue;
            ++printed;
            EXPECT_TRUE(Table_lists(cells, message)) << "the table lacks \"" << message << "\"";
        }
        EXPECT_GT(printed, 0) << c.lines.back() << "\n" << program.Report();
    }
}

// ---- No keyword names a variable, constant or label ---------------------------

// Each word of the second row of the reserved words (the function words and
// LOW), as the name of a VAR, of a CON and of a label, is refused on the
// line that declares it, the one error there.
TEST(Language_reference, VarConAndLabelRefuseEveryFunctionWord) {
    const std::vector<std::string> words =
        Code_word_list(Reference_text(), "<tr id=\"reserved-for-variables\">", "</tr>");
    ASSERT_GT(words.size(), 30u);
    for (const std::string& word : words) {
        for (const std::string& declaration : {word + " VAR BYTE", word + " CON 5", word + ":"}) {
            Chip_program program;
            EXPECT_FALSE(program.Compile({"DEVICE 16F877A", declaration, "DIM OTHER AS BYTE", "OTHER = 1"}));
            const Chip_program::Lines expected = {
                "Error at Line [2]\tIn file [prog.bas]\t\t*** '" + word +
                "' is a PROTECTED keyword, and cannot be used at this position! ***"};
            EXPECT_EQ(program.Result_lines_starting("Error at"), expected) << declaration << "\n" << program.Report();
        }
    }
    // A statement word written as a label is its statement (CLS: PRINT ...):
    // a jump to it names a keyword.
    Chip_program jump;
    EXPECT_FALSE(jump.Compile({"DEVICE 16F877A", "CLS:", "GOTO CLS"}));
    const Chip_program::Lines expected = {
        "Error at Line [3]\tIn file [prog.bas]\t\t*** 'CLS' is a PROTECTED keyword, and cannot be used at this position! ***"};
    EXPECT_EQ(jump.Result_lines_starting("Error at"), expected) << jump.Report();
}

}  // namespace
}  // namespace quarlo::test
