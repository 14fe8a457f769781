// A register pair is read low byte first: reading TMR0L (Timer0 in 16-bit
// mode; TMR1L and TMR3L with RD16) copies the running high byte into the
// buffer that TMR0H then reads. Read high byte first, a WORD over the pair
// takes the buffer left by the last read, 256 short when the low byte has
// wrapped since. On the 18F4550 in gpsim: Timer0 set to $12F0, read 40 us
// later (past the wrap) into a WORD, a DWORD, a comparison and a serial
// output item. On the 16F877A and the 18F452, the assembler text of every
// such read of a WORD over TMR1L (and TMR3L) names the low byte first; a
// write names the high byte first.
#include <gtest/gtest.h>

#include <regex>
#include <set>
#include <string>
#include <vector>

#include "programs/Program_text.h"
#include "programs/Statement_words.h"
#include "statements/Chip_program.h"
#include "statements/Port_write_log.h"
#include "support/Simulator.h"

namespace quarlo::test {
namespace {

TEST(Register_pair_reads, TimerZeroReadAcrossALowByteWrapOnThe18F4550) {
    if (!Require_chip_tools()) return;
    // T0CON = %10001000: Timer0 on, 16 bits, the instruction clock, no
    // prescaler (1 us a count at 4 MHz).
    const std::vector<std::string> lines = {
        "DEVICE 18F4550", "DECLARE XTAL 4", "DECLARE HSERIAL_BAUD 9600", "DIM T0W AS WORD AT TMR0L",
        "DIM R AS WORD", "DIM D AS DWORD", "DIM PAST AS BYTE", "T0CON = %10001000",
        "T0W = $12F0 : DELAYUS 40 : R = T0W",
        "T0W = $12F0 : DELAYUS 40 : D = T0W",
        "T0W = $12F0 : DELAYUS 40 : IF T0W >= $1300 THEN PAST = 1",
        "T0W = $12F0 : DELAYUS 40 : HRSOUT DEC T0W",
        "DONE_HERE:", "END"};
    Port_write_log log;
    auto options = Simulation_options::For("18F4550", "DONE_HERE", 400000);
    options.setup_commands = log.Commands(0xFAD);  // TXREG
    std::string report;
    const Simulation sim = Simulate_basic(Program_text(lines), options, &report);
    ASSERT_TRUE(sim.ok() && sim.reached_label) << report << sim.log;
    // About $12F0 + 45: past $1300, well below $1400.
    auto near_wrap = [](int64_t value) { return value >= 0x1300 && value < 0x1340; };
    const int64_t r = Value_by_byte_names(sim, "_R", 2), d = Value_by_byte_names(sim, "_D", 4);
    EXPECT_TRUE(near_wrap(r)) << "R = T0W gave " << r;
    EXPECT_TRUE(near_wrap(d)) << "D = T0W gave " << d;
    EXPECT_EQ(sim.byte("PAST"), 1) << "IF T0W >= $1300";
    std::string sent;
    for (const Port_write& write : log.Writes()) sent += static_cast<char>(write.value);
    ASSERT_FALSE(sent.empty());
    EXPECT_TRUE(near_wrap(std::stoll(sent))) << "HRSOUT DEC T0W sent " << sent;
}

// A read of a timer pair handed to a library routine (the routine's W entry:
// the low byte in W, the high byte in PP0H or PP1H), negated, shifted,
// multiplied or exchanged. "@" stands
// for the pair, R for the row's own WORD result. The timer reads $1300 to
// $133F (read high byte first, 256 less); the result's range is worked out
// by hand from that.
struct Routine_read_row {
    const char* statement;
    int64_t low, high;  // the result lies in [low, high)
};

const Routine_read_row Routine_read_rows[] = {
    {"R = 0 MAX @", 0x1300, 0x1340},
    {"R = $FFFF MIN @", 0x1300, 0x1340},
    {"R = ABS @", 0x1300, 0x1340},
    {"R = SQR @", 69, 71},  // 69.7 to 70.2; read 256 short 67.9 to 68.4
    {"R = -@", 0x10000 - 0x1340, 0x10000 - 0x1300 + 1},
    {"BIN2BCD @, AB : BCD2BIN AB, R", 0x1300, 0x1340},
    // The product 1000000 stands for DIV32 only right after the
    // multiplication, whose time lets the timer reach up to $13FF: 195.3
    // to 205.6; read 256 short 205.6 to 217.
    {"R = P1 * P2 : R = DIV32 @", 195, 206},
    // Operators that read their operand's bytes in their own order, and
    // SWAP, which reads the pair into the other operand.
    {"R = @ >> 4", 0x130, 0x134},
    {"R = @ << 1", 0x2600, 0x2680},
    {"R = @ * 3", 0x3900, 0x39C0},
    {"R = 0 : SWAP R, @", 0x1300, 0x1340},
};

std::string Routine_read_statement(const char* text, const std::string& pair, const std::string& result) {
    std::string statement = text;
    for (std::size_t at = statement.find('@'); at != std::string::npos; at = statement.find('@'))
        statement.replace(at, 1, pair);
    const std::regex r_alone("\\bR\\b");
    return std::regex_replace(statement, r_alone, result);
}

TEST(Register_pair_reads, TimerPairsReadByRoutinesOperatorsAndSwapAcrossALowByteWrapOnThe18F4550) {
    if (!Require_chip_tools()) return;
    // Timer0 16 bits without prescaler and Timer1 with RD16 on the
    // instruction clock: 1 us a count at 4 MHz. Each row starts the timer at
    // $12F0 and reads it 40 us later, past the low byte's wrap. gpsim
    // buffers TMR0H only: the Timer1 rows hold the values, the order of its
    // reads is held by the assembler text below.
    struct Timer {
        const char* pair;
        const char* low;
        const char* control;
    };
    const Timer timers[] = {{"T0W", "TMR0L", "T0CON = %10001000"}, {"T1W", "TMR1L", "T1CON = %10000001"}};
    std::vector<std::string> lines = {"DEVICE 18F4550", "DECLARE XTAL 4", "DIM P1 AS WORD", "DIM P2 AS WORD",
                                      "DIM AB[3] AS BYTE", "P1 = 1000 : P2 = 1000"};
    for (const Timer& timer : timers) {
        lines.push_back(std::string("DIM ") + timer.pair + " AS WORD AT " + timer.low);
        lines.push_back(timer.control);
        for (std::size_t n = 0; n < std::size(Routine_read_rows); ++n)
            lines.push_back(std::string("DIM R") + timer.pair + "_" + std::to_string(n) + " AS WORD");
    }
    for (const Timer& timer : timers) {
        for (std::size_t n = 0; n < std::size(Routine_read_rows); ++n) {
            const Routine_read_row& row = Routine_read_rows[n];
            const std::string result = std::string("R") + timer.pair + "_" + std::to_string(n);
            lines.push_back(std::string(timer.pair) + " = $12F0 : DELAYUS 40 : " +
                            Routine_read_statement(row.statement, timer.pair, result));
        }
    }
    lines.insert(lines.end(), {"DONE_HERE:", "END"});
    std::string report;
    const Simulation sim =
        Simulate_basic(Program_text(lines), Simulation_options::For("18F4550", "DONE_HERE", 400000), &report);
    ASSERT_TRUE(sim.ok() && sim.reached_label) << report << sim.log;
    for (const Timer& timer : timers) {
        for (std::size_t n = 0; n < std::size(Routine_read_rows); ++n) {
            const Routine_read_row& row = Routine_read_rows[n];
            const int64_t got = Value_by_byte_names(sim, "R" + std::string(timer.pair) + "_" + std::to_string(n), 2);
            EXPECT_TRUE(got >= row.low && got < row.high)
                << Routine_read_statement(row.statement, timer.pair, "R") << " (" << timer.low << " from $12F0): gave "
                << got << ", expected " << row.low << " to " << row.high - 1;
        }
    }
}

// The line index of the first instruction that names the register as its
// first operand, or -1.
int First_naming(const std::vector<std::string>& instructions, const std::string& reg) {
    const std::regex names("^\\t\\w+ " + reg + "(,|$)");
    for (std::size_t n = 0; n < instructions.size(); ++n)
        if (std::regex_search(instructions[n], names)) return static_cast<int>(n);
    return -1;
}

// Movff's second operand: the register it writes.
int First_writing(const std::vector<std::string>& instructions, const std::string& reg) {
    const std::regex writes("^\\t(Movff \\w+,|Movwf )" + reg + "$");
    for (std::size_t n = 0; n < instructions.size(); ++n)
        if (std::regex_search(instructions[n], writes)) return static_cast<int>(n);
    return -1;
}

std::vector<std::string> Lines_of_text(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = text.find('\n', start);
        lines.push_back(text.substr(start, end - start));
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return lines;
}

TEST(Register_pair_reads, TimerOneAndThreeAreReadLowByteFirstOnThe14And16BitCores) {
    struct Pair_part {
        const char* device;
        std::vector<const char*> pairs;  // WORDs declared AT a timer's low byte
    };
    const Pair_part parts[] = {{"16F877A", {"TMR1L"}}, {"18F452", {"TMR1L", "TMR3L"}}};
    for (const Pair_part& part : parts) {
        for (const char* low : part.pairs) {
            // Into another pair (TW2 = TW) too; the routines' W entries
            // (MAX, MIN, ABS, SQR, NCD, BIN2BCD, DIV32, the delays), a
            // negation, a comparison whose value joins another, operators
            // that read the bytes in their own order, a FOR loop's limit, a
            // table's index, an array index, SWAP and a bus item. A DIV32
            // makes every product a library call: it has a program of its
            // own, so that R = TW * 3 keeps its inline form.
            const std::vector<std::vector<std::string>> programs = {
                {"R = TW", "D = TW", "IF TW > 1000 THEN B = 1", "IF 1000 < TW THEN B = 2", "HRSOUT DEC TW",
                 "TW2 = TW", "R = 0 MAX TW", "R = R MIN TW", "R = ABS TW", "R = SQR TW", "R = NCD TW", "R = -TW",
                 "BIN2BCD TW, AB", "IF R < TW AND B = 1 THEN B = 3", "DELAYUS TW", "PAUSE TW", "R = TW >> 1",
                 "R = TW << 4", "R = TW * 3", "FOR R = 0 TO TW : NEXT", "B = LOOKUP TW, [1, 2]",
                 "B = LOOKDOWN TW, [1, 2]", "R = LOOKUPL TW, [1, 2, 300]", "BRANCH TW, [PAST_READS]",
                 "AB[TW] = 1", "B = AB[TW]", "SWAP R, TW", "BUSOUT $A0, [TW]"},
                {"R = DIV32 TW"}};
            for (const auto& reads : programs) {
                std::vector<std::string> lines = {std::string("DEVICE ") + part.device,
                                                  "DECLARE HSERIAL_BAUD 9600",
                                                  std::string("DIM TW AS WORD AT ") + low,
                                                  "DIM R AS WORD",
                                                  "DIM D AS DWORD",
                                                  "DIM B AS BYTE",
                                                  "DIM AB[3] AS BYTE"};
                const bool second_pair = std::string(low) != "TMR1L";
                lines.push_back(second_pair ? "DIM TW2 AS WORD AT TMR1L" : "DIM TW2 AS WORD AT CCPR1L");
                for (const std::string& read : reads) {
                    if (read == "R = DIV32 TW") lines.push_back("R = R * D");
                    lines.push_back(read);
                }
                lines.insert(lines.end(), {"PAST_READS:", "TW2 = TW", "TW = R", "END"});
                Chip_program program;
                ASSERT_TRUE(program.Compile(lines)) << part.device << program.Report();
                const std::string where = std::string(part.device) + " (" + low + "): ";
                for (const std::string& read : reads) {
                    const auto text = Lines_of_text(program.Statement_text(read));
                    const int first_low = First_naming(text, "TW"), first_high = First_naming(text, "TWH");
                    EXPECT_GE(first_low, 0) << where << read;
                    EXPECT_GE(first_high, 0) << where << read;
                    EXPECT_LT(first_low, first_high) << where << read << "\n" << program.Statement_text(read);
                }
                // Into another pair: TW2's high byte written first all the same.
                const auto copy = Lines_of_text(program.Statement_text("TW2 = TW"));
                EXPECT_LT(First_writing(copy, "TW2H"), First_writing(copy, "TW2")) << where << "TW2 = TW";
                const auto write = Lines_of_text(program.Statement_text("TW = R"));
                EXPECT_LT(First_writing(write, "TWH"), First_writing(write, "TW")) << where << "TW = R";
            }
        }
    }
}

// The roads of every statement word that reads a WORD: each statement of
// the statement-words program (programs/Statement_words.h) with its BYTE
// and WORD variables (B, B2, W) taken by a WORD over TMR1L. Each that
// compiles alone, reads the pair's high byte and writes neither byte (a
// statement that changes the pair in place, or stores into it, writes its
// high byte first as every write does) reads the low byte first. A new
// statement word in that program is a new road here.
bool Writes_register(const std::vector<std::string>& instructions, const std::string& reg) {
    const std::regex writes("^\\t((Movwf|Clrf|Setf) " + reg + "|Movff \\w+," + reg + "|\\w+ " + reg + ",(F|1))$");
    for (const std::string& line : instructions)
        if (std::regex_search(line, writes)) return true;
    return false;
}

int First_reading(const std::vector<std::string>& instructions, const std::string& reg) {
    const std::regex reads("^\\t(?!Movwf|Clrf|Setf)\\w+ " + reg + "(,|$)");
    for (std::size_t n = 0; n < instructions.size(); ++n)
        if (std::regex_search(instructions[n], reads)) return static_cast<int>(n);
    return -1;
}

TEST(Register_pair_reads, EveryStatementWordThatReadsAWordReadsAPairLowByteFirst) {
    static const std::regex operand("\\b(B|B2|W)\\b");
    static const std::regex declared("^DIM (B|B2|W) AS");
    for (const char* device : {"16F877A", "18F452"}) {
        // The program with the pair for the variables; the lines the part
        // refuses are left out, and the rest compiled again.
        std::vector<std::string> lines;
        for (const std::string& line : Program_14) {
            if (line.rfind("DEVICE", 0) == 0) lines.push_back(std::string("DEVICE ") + device);
            else if (std::regex_search(line, declared) || line.rfind("ORG", 0) == 0) continue;
            else lines.push_back(std::regex_replace(line, operand, "TW"));
        }
        lines.insert(lines.begin() + 1, "DIM TW AS WORD AT TMR1L");
        Chip_program program;
        for (int attempt = 0; attempt < 4 && !program.Compile(lines); ++attempt) {
            std::set<std::size_t> refused;
            static const std::regex at_line(R"(^Error at Line \[(\d+)\])");
            for (const std::string& error : program.Result_lines_starting("Error at")) {
                std::smatch m;
                if (std::regex_search(error, m, at_line)) refused.insert(std::stoul(m[1].str()) - 1);
            }
            ASSERT_FALSE(refused.empty()) << device << program.Report();
            for (auto it = refused.rbegin(); it != refused.rend(); ++it)
                if (*it < lines.size()) lines[*it] = "REM " + lines[*it];
        }
        ASSERT_TRUE(program.Compile(lines)) << device << program.Report();
        int roads = 0;
        std::set<std::string> seen;
        for (const std::string& road : lines) {
            if (road.find("TW") == std::string::npos || road.rfind("DIM", 0) == 0 || road.rfind("REM", 0) == 0 ||
                !seen.insert(road).second)
                continue;
            const auto text = Lines_of_text(program.Statement_text(road));
            if (First_reading(text, "TWH") < 0 || Writes_register(text, "TW") || Writes_register(text, "TWH"))
                continue;
            ++roads;
            EXPECT_LT(First_reading(text, "TW"), First_reading(text, "TWH"))
                << device << ": " << road << "\n" << program.Statement_text(road);
        }
        // The words that read a WORD: the tables, the bus, serial, memory
        // and delay items, the comparisons, FOR, SWAP, BIN2BCD ...
        EXPECT_GE(roads, 10) << device << ": the roads taken from the statement words";
    }
}

}  // namespace
}  // namespace quarlo::test
