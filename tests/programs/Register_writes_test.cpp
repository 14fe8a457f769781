// A device register is written once, with the finished value: an
// expression assigned to a port, TXREG, a timer or any other register forms
// its value in W or the compiler's temporaries, and the register is written
// by one instruction (one per byte of a WORD over a register pair, one set or
// clear of a BIT). A value worked in the register itself shows every step on
// the pins, reads a port's pins back instead of its latch, queues a byte on
// the serial port at each step and clears the timer's prescaler at each.
//
// The statements that store a value into a variable given as their target
// (READ, LOOKUP, ADIN, the serial and bus inputs, SWAP ...) do the same with
// a register as that target, and a bit of a register is set or cleared once.
//
// Two checks:
//   - on the chip (gpsim), each row into a register and into a RAM variable
//     gives the value worked out by hand: on the 18F4550, whose RB0..RB4 are
//     analogue at reset and read 0 (the value read back from LATB), on the
//     16F877A with port B's pins inputs (the value read back after the pins
//     are made outputs), and on the 12-bit 16F505 (TMR0, which counts nothing
//     from reset, and a pin of port B);
//   - in the generated assembler text, every member of the family of
//     operators, signs and function words written into PORTB, TXREG, TMR0, a
//     WORD over TMR1L:TMR1H and (12-bit) GPIO names its destination in
//     exactly one instruction that writes it, on the three cores.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <string>
#include <vector>

#include "programs/Pin_levels.h"
#include "programs/Program_text.h"
#include "statements/Chip_program.h"
#include "statements/Port_write_log.h"
#include "support/Simulator.h"

namespace quarlo::test {
namespace {

// ---- On the chip ---------------------------------------------------------------

enum class Once_kind { byte, word, bit };

struct Once_row {
    Once_kind kind;
    const char* right;  // the right side, or a whole statement with "@" for its target
    int64_t expected;   // worked out by hand, at the destination's width (a BIT: 0 or 1)
    // Statements with "@" for the target run first (after the row's mark),
    // for a statement that keeps part of the value it finds; their one write
    // is counted with the row's.
    const char* before = nullptr;
};

bool Is_statement_row(const Once_row& row) { return std::string(row.right).find('@') != std::string::npos; }

// Statements with the destination put in for each "@".
std::string Once_put_in(std::string text, const std::string& destination) {
    for (std::size_t at = text.find('@'); at != std::string::npos; at = text.find('@', at + destination.size()))
        text.replace(at, 1, destination);
    return text;
}

// The row's statement into the destination: the right side assigned, or
// the statement with the destination put in for "@".
std::string Once_statement(const Once_row& row, const std::string& destination) {
    if (!Is_statement_row(row)) return destination + " = " + row.right;
    return Once_put_in(row.right, destination);
}

// B2 = 200, B3 = 201, W2 = 1234, BT = 1 before every row.
const std::vector<Once_row>& Once_rows() {
    static const std::vector<Once_row> rows = {
        // The rows of the report: shifts that rotated the port in place, a
        // sign applied in place, the complement, a function word, and
        // one-step operators as the control.
        {Once_kind::byte, "B2 >> 1", 100},
        {Once_kind::byte, "B2 >> 6", 3},
        {Once_kind::byte, "B2 << 1", U8(200 << 1)},
        {Once_kind::byte, "-(B2 + 1)", U8(-201)},
        {Once_kind::byte, "~B2", U8(~200)},
        {Once_kind::byte, "ABS B2", 56},  // 200 is -56 as a signed byte
        {Once_kind::byte, "-ABS B2", U8(-56)},
        {Once_kind::byte, "B2 + 1", 201},
        {Once_kind::byte, "B2 - B3", U8(-1)},
        // Every rotation count each way from one byte, the WORD's bytes
        // into a BYTE, and the products and quotients that are shifts.
        {Once_kind::byte, "B2 >> 2", 50},
        {Once_kind::byte, "B2 >> 3", 25},
        {Once_kind::byte, "B2 >> 4", 12},
        {Once_kind::byte, "B3 >> 5", 6},
        {Once_kind::byte, "B3 >> 7", 1},
        {Once_kind::byte, "B3 << 2", U8(201 << 2)},
        {Once_kind::byte, "B3 << 3", U8(201 << 3)},
        {Once_kind::byte, "B3 << 4", U8(201 << 4)},
        {Once_kind::byte, "B3 << 5", U8(201 << 5)},
        {Once_kind::byte, "B3 << 6", U8(201 << 6)},
        {Once_kind::byte, "B3 << 7", U8(201 << 7)},
        {Once_kind::byte, "B2 >> 5", 200 >> 5},
        {Once_kind::byte, "B3 >> 6", 201 >> 6},
        {Once_kind::byte, "B2 >> 7", 1},
        {Once_kind::byte, "B3 << 1", U8(201 << 1)},
        {Once_kind::byte, "W2 >> 1", U8(1234 >> 1)},
        {Once_kind::byte, "W2 >> 2", U8(1234 >> 2)},
        {Once_kind::byte, "W2 >> 4", U8(1234 >> 4)},
        {Once_kind::byte, "W2 >> 5", U8(1234 >> 5)},
        {Once_kind::byte, "W2 >> 7", U8(1234 >> 7)},
        {Once_kind::byte, "W2 >> 3", U8(1234 >> 3)},
        {Once_kind::byte, "W2 >> 6", U8(1234 >> 6)},
        {Once_kind::byte, "W2 >> 9", 1234 >> 9},
        {Once_kind::byte, "W2 << 3", U8(1234 << 3)},
        {Once_kind::byte, "B3 * 3", U8(201 * 3)},
        {Once_kind::byte, "B3 * 4", U8(201 * 4)},
        {Once_kind::byte, "B3 * 5", U8(201 * 5)},
        {Once_kind::byte, "B3 * 6", U8(201 * 6)},
        {Once_kind::byte, "B3 * 8", U8(201 * 8)},
        {Once_kind::byte, "B3 * 16", U8(201 * 16)},
        {Once_kind::byte, "B3 * 32", U8(201 * 32)},
        {Once_kind::byte, "B3 * 64", U8(201 * 64)},
        {Once_kind::byte, "B3 * 128", U8(201 * 128)},
        {Once_kind::byte, "B2 / 4", 50},
        {Once_kind::byte, "B2 / 8", 25},
        {Once_kind::byte, "B2 / 32", 6},
        {Once_kind::byte, "B2 / 64", 3},
        {Once_kind::byte, "B2 / 128", 1},
        {Once_kind::byte, "W2 / 4", U8(1234 / 4)},
        {Once_kind::byte, "W2 / 16", U8(1234 / 16)},
        // Signs on a step, on a lone operand and on function words; longer
        // expressions; the operand in parentheses.
        {Once_kind::byte, "-(B2 >> 2)", U8(-50)},
        {Once_kind::byte, "~(B3 << 1)", U8(~(201 << 1))},
        {Once_kind::byte, "-B2", U8(-200)},
        {Once_kind::byte, "-(~B2)", U8(-U8(~200))},
        {Once_kind::byte, "~(B2 & B3)", U8(~(200 & 201))},
        {Once_kind::byte, "-(B2 * B3)", U8(-(200 * 201))},
        {Once_kind::byte, "(B2 >> 6)", 3},
        {Once_kind::byte, "-DIG W2, 2", U8(-2)},
        {Once_kind::byte, "~GETBIT B2, 3", U8(~1)},
        {Once_kind::byte, "-NCD B2", U8(-8)},
        {Once_kind::byte, "B2 MAX B3", 201},
        {Once_kind::byte, "B2 ^ B3", 1},
        {Once_kind::byte, "B3 DIG 2", 2},
        {Once_kind::byte, "B2 + B3 * 2 - 1", U8(200 + 2 * 201 - 1)},
        {Once_kind::byte, "-(B2 + B3 + 1)", U8(-(200 + 201 + 1))},
        // A WORD over TMR1L:TMR1H (14- and 16-bit cores).
        {Once_kind::word, "W2 >> 3", 1234 >> 3},
        {Once_kind::word, "W2 + 5", 1239},
        {Once_kind::word, "-W2", U16(-1234)},
        {Once_kind::word, "~W2", U16(~1234)},
        {Once_kind::word, "-ABS W2", U16(-1234)},
        {Once_kind::word, "B2 * 300", 60000},
        {Once_kind::word, "W2 << 3", U16(1234 << 3)},
        {Once_kind::word, "-(W2 + 1)", U16(-1235)},
        {Once_kind::word, "W2 / 4", 1234 / 4},
        // A pin: the complement of the whole value, set or cleared once.
        {Once_kind::bit, "~(B3 & 1)", 0},
        {Once_kind::bit, "~(B2 & 1)", 1},
        {Once_kind::bit, "~(B3 >> 1)", 1},
        {Once_kind::bit, "~GETBIT B3, 0", 0},
        {Once_kind::bit, "B3 >> 3", 1},
        // SWAP with a register: the register written once with the other
        // operand's value (its low part, its bit 0, a bit as 0 or 1).
        {Once_kind::byte, "SWAP @, B3", 201},
        {Once_kind::byte, "SWAP B3, @", 201},
        {Once_kind::byte, "SWAP @, W2", U8(1234)},
        {Once_kind::byte, "SWAP @, BT", 1},
        {Once_kind::byte, "SWAP B3.1, @", 0},
        {Once_kind::word, "SWAP @, W2", 1234},
        {Once_kind::word, "SWAP B3, @", 201},
        {Once_kind::word, "SWAP @, BT", 1},
        {Once_kind::bit, "SWAP @, B3", 1},
        {Once_kind::bit, "SWAP B2, @", 0},
        {Once_kind::bit, "SWAP @, BT", 1},
        // A bit at a run-time position (201 & 7 = 1) of a port: the byte
        // formed and written once, the pin never through the other level.
        {Once_kind::byte, "LOADBIT @, B3, BT", 8 | 2, "TRISB = 0 : @ = 8"},
        {Once_kind::byte, "LOADBIT @, B3, 0", 11 & ~2, "TRISB = 0 : @ = 11"},
    };
    return rows;
}

struct Once_part {
    const char* device;
    const char* byte_register;  // the BYTE rows' destination
    int byte_address;           // its address
    int port;                   // port B: the BIT rows' pin 0, read back after each row
    int latch;                  // its latch, -1 when none
    const char* port_read;      // what port B's value is read back from
    bool outputs_for_reading;   // port B's pins (inputs from reset) made outputs to read the latch back
    int tmr1l;                  // a WORD T1 over TMR1L:TMR1H (-1: none)
    int tmr1h;
    int mark;                   // port C, written at the start of each row
    int mark_latch;             // its latch, -1 when none
    bool writes_logged;         // gpsim logs every write to the registers (see below)
    const char* setup;          // the program's first statement ("" for none)
};

// The 18F4550's RB0..RB4 are analogue at reset and read 0. The 12-bit
// start-up makes RC5 a digital pin, which clears T0CS: the 16F505's TMR0
// then counts the instruction clock. OPTION_REG = $FF gives T0CKI its pin
// back (no edges come), so TMR0 keeps what is written until it is read.
// gpsim's log misses a write to a register of the 12-bit core made through
// another bank's mirror of it (FSR's bank bits set for a variable above bank
// 0), so on the 16F505 the values are checked, not the count of writes.
constexpr Once_part Once_parts[] = {
    {"18F4550", "PORTB", 0xF81, 0xF81, 0xF8A, "LATB", false, 0xFCE, 0xFCF, 0xF82, 0xF8B, true, ""},
    {"16F877A", "PORTB", 0x06, 0x06, -1, "PORTB", true, 0x0E, 0x0F, 0x07, -1, true, ""},
    {"16F505", "TMR0", 0x01, 0x06, -1, "PORTB", true, -1, -1, 0x07, -1, false, "OPTION_REG = $FF"},
};

std::string Once_name(char what, std::size_t n) { return std::string(1, what) + std::to_string(n); }

bool Once_row_runs(const Once_part& part, const Once_row& row) { return row.kind != Once_kind::word || part.tmr1l >= 0; }

// The operands' values again before a row's statement into RAM (a SWAP
// changed one), without a mark.
constexpr const char* Once_values_again = "B2 = 200 : B3 = 201 : W2 = 1234 : BT = 1";

// Each row writes port C (the mark gpsim's log divides the rows by), writes
// the register (a statement: into it), reads the value back into V<n>, and
// writes the same right side (the same statement) into the RAM variable R<n>.
std::vector<std::string> Once_program(const Once_part& part, const std::vector<std::size_t>& rows) {
    std::vector<std::string> lines = {std::string("DEVICE ") + part.device, "DIM B2 AS BYTE", "DIM B3 AS BYTE",
                                      "DIM W2 AS WORD", "DIM BT AS BIT"};
    if (part.tmr1l >= 0) lines.push_back("DIM T1 AS WORD AT TMR1L");
    if (*part.setup != 0) lines.push_back(part.setup);
    for (std::size_t n : rows) {
        const char* type = Once_rows()[n].kind == Once_kind::word ? " AS WORD" : " AS BYTE";
        lines.push_back("DIM " + Once_name('V', n) + type);
        lines.push_back("DIM " + Once_name('R', n) + type);
    }
    auto read_port = [&](const std::string& into, const std::string& tail) {
        if (part.outputs_for_reading) lines.push_back("TRISB = 0");
        lines.push_back(into + " = " + part.port_read + tail);
        if (part.outputs_for_reading) lines.push_back("TRISB = 255");
    };
    for (std::size_t n : rows) {
        const Once_row& row = Once_rows()[n];
        const std::string v = Once_name('V', n), r = Once_name('R', n);
        lines.push_back("PORTC = 1 : B2 = 200 : B3 = 201 : W2 = 1234 : BT = 1");
        switch (row.kind) {
            case Once_kind::byte:
                if (row.before) lines.push_back(Once_put_in(row.before, part.byte_register));
                lines.push_back(Once_statement(row, part.byte_register));
                if (part.byte_address == part.port) read_port(v, "");
                else lines.push_back(v + " = " + part.byte_register);
                break;
            case Once_kind::word:
                lines.push_back(Once_statement(row, "T1"));
                lines.push_back(v + " = T1");
                break;
            case Once_kind::bit:
                lines.push_back(Once_statement(row, "PORTB.0"));
                read_port(v, " & 1");
                lines.push_back(r + " = 0");
                lines.push_back(Once_values_again);
                lines.push_back(Once_statement(row, r + ".0"));
                continue;
        }
        lines.push_back(Once_values_again);
        if (row.before) lines.push_back(Once_put_in(row.before, r));
        lines.push_back(Once_statement(row, r));
    }
    lines.insert(lines.end(), {"DONE_HERE:", "END"});
    return lines;
}

// The writes gpsim logged between one mark and the next.
std::vector<Port_write> Once_between(const std::vector<Port_write>& writes, uint64_t from, uint64_t to) {
    std::vector<Port_write> kept;
    for (const Port_write& write : writes)
        if (write.cycle >= from && write.cycle < to) kept.push_back(write);
    return kept;
}

std::string Once_values(const std::vector<Port_write>& writes) {
    std::string text;
    for (const Port_write& write : writes) text += (text.empty() ? "" : ", ") + std::to_string(write.value);
    return "(" + text + ")";
}

// The writes a row made to its register, between its mark and the next:
// one, of the finished value (a WORD: one to each byte; a BIT: one write
// of the port, bit 0 the value).
void Once_check_writes(const Port_write_log& log, const Once_part& part, const Once_row& row,
                       const std::vector<Port_write>& pins, const std::vector<Port_write>& bytes, uint64_t from,
                       uint64_t to, const std::string& what) {
    if (row.kind == Once_kind::word) {
        const auto low = Once_between(log.Writes(part.tmr1l), from, to);
        const auto high = Once_between(log.Writes(part.tmr1h), from, to);
        EXPECT_EQ(low.size(), 1u) << what << ": TMR1L written " << Once_values(low);
        EXPECT_EQ(high.size(), 1u) << what << ": TMR1H written " << Once_values(high);
        if (low.size() == 1 && high.size() == 1) {
            EXPECT_EQ(low[0].value + 256 * high[0].value, row.expected) << what << ": the value written";
        }
        return;
    }
    const auto writes = Once_between(row.kind == Once_kind::bit ? pins : bytes, from, to);
    const std::size_t count = row.before ? 2 : 1;
    EXPECT_EQ(writes.size(), count) << what << ": written " << Once_values(writes);
    if (writes.size() == count) {
        const int value = writes.back().value & (row.kind == Once_kind::bit ? 1 : 255);
        EXPECT_EQ(value, row.expected) << what << ": the value written";
    }
}

TEST(Register_written_once, EachRowWritesTheRegisterOnceWithTheValueItGivesInRam) {
    if (!Require_chip_tools()) return;
    for (const Once_part& part : Once_parts) {
        // One program on each of the larger parts; the 12-bit part's RAM
        // takes the rows a few at a time.
        const bool small = std::string(part.device) == "16F505";
        const auto batches = Row_batches(
            Once_rows().size(), [&](std::size_t n) { return Once_row_runs(part, Once_rows()[n]); },
            [](std::size_t n) { return Once_rows()[n].kind == Once_kind::word ? 4 : 2; }, small ? 36 : 0);
        for (const auto& batch : batches) {
            Chip_program program;
            ASSERT_TRUE(program.Compile(Once_program(part, batch))) << part.device << "\n" << program.Report();
            std::vector<int> logged = {part.mark, part.byte_address, part.port};
            for (int address : {part.mark_latch, part.latch, part.tmr1l, part.tmr1h})
                if (address >= 0) logged.push_back(address);
            Port_write_log log;
            auto options = Simulation_options::For(part.device, "DONE_HERE", 400000);
            options.setup_commands = log.Commands(logged);
            const Simulation sim = Simulate_file(Compile_fixture::Output(program.source, ".cod"), options);
            ASSERT_TRUE(sim.ok() && sim.reached_label) << part.device << "\n" << sim.log << program.Report();
            const auto marks = Pin_writes(log, part.mark, part.mark_latch);
            if (part.writes_logged) {
                ASSERT_EQ(marks.size(), batch.size()) << part.device;
            }
            const auto pins = Pin_writes(log, part.port, part.latch);
            const auto bytes = part.byte_address == part.port ? pins : log.Writes(part.byte_address);
            for (std::size_t i = 0; i < batch.size(); ++i) {
                const std::size_t n = batch[i];
                const Once_row& row = Once_rows()[n];
                const std::string into = row.kind == Once_kind::word  ? "T1"
                                         : row.kind == Once_kind::bit ? "PORTB.0"
                                                                      : part.byte_register;
                const std::string what = std::string(part.device) + ": " + into + " = " + row.right;
                if (part.writes_logged) {
                    const uint64_t to = i + 1 < marks.size() ? marks[i + 1].cycle : UINT64_MAX;
                    Once_check_writes(log, part, row, pins, bytes, marks[i].cycle, to, what);
                }
                // The value read back from the register, and the same right
                // side into RAM.
                const int bytes_wide = row.kind == Once_kind::word ? 2 : 1;
                const int64_t mask = row.kind == Once_kind::bit ? 1 : -1;
                EXPECT_EQ(Value_by_byte_names(sim, Once_name('V', n), bytes_wide), row.expected) << what;
                EXPECT_EQ(Value_by_byte_names(sim, Once_name('R', n), bytes_wide) & mask, row.expected)
                    << part.device << ": a RAM " << (row.kind == Once_kind::word ? "WORD" : "BYTE") << " = "
                    << row.right;
            }
        }
    }
}

// On the 16-bit core Movff writes no byte of the program counter or of the
// top of the return stack (the assembler refuses PCL, TOSL, TOSH and TOSU
// as its target): a store into one goes through W. PCL = HL jumps where
// PCLATU:PCLATH:HL point (over HR = 1); TOSL written with its own value
// inside a subroutine leaves its return as it was.
TEST(Register_written_once, AStoreIntoPclOrTheReturnStackOnThe16BitCoreGoesThroughW) {
    if (!Require_chip_tools()) return;
    Chip_program program;
    ASSERT_TRUE(program.Compile({"DEVICE 18F452", "DIM HL AS BYTE", "DIM HR AS BYTE", "DIM HT AS BYTE",
                                 "DIM PX AS BYTE AT $FF9", "HR = 0", "GOSUB SUB", "ASM",
                                 "  movlw upper THERE", "  movwf PCLATU", "  movlw high THERE", "  movwf PCLATH",
                                 "  movlw low THERE", "  movwf HL", "ENDASM", "PCL = HL", "HR = 1", "THERE:",
                                 "HR = HR + 2", "DONE_HERE:", "STOP", "SUB:", "HT = TOSL", "TOSL = HT", "TOSH = TOSH",
                                 "TOSU = TOSU", "RETURN", "NEVER:", "PX = HL", "RETURN"}))
        << program.Report();
    for (const char* store : {"PCL = HL", "TOSL = HT", "PX = HL"})
        EXPECT_EQ(program.Statement_text(store).find("Movff"), std::string::npos) << store;
    const Simulation sim = program.Run("18F452", "DONE_HERE", 10000);
    ASSERT_TRUE(sim.ok() && sim.reached_label) << sim.log;
    EXPECT_EQ(sim.value("HR", 1), 2);
}

// ---- Running timers ---------------------------------------------------------------

// SWAP with TMR0 and TMR1 counting the instruction clock, and a copy into
// the bit that runs TMR1: each register written once, with the value the
// statement gives. Worked in place, the count between the exchange's two
// reads of the timer went into the value written, and the copy ran TMR1 for
// a cycle before it stopped it.
TEST(Register_written_once, ASwapWithARunningTimerWritesTheOtherOperandsValue) {
    if (!Require_chip_tools()) return;
    const struct {
        const char* device;
        const char* tmr0;     // its name
        int tmr0_address;
        const char* control;  // the register that sets TMR0 counting the instruction clock
        int tmr1l, tmr1h, t1con;
    } parts[] = {
        {"16F877A", "TMR0", 0x01, "OPTION_REG", 0x0E, 0x0F, 0x10},
        {"18F452", "TMR0L", 0xFD6, "T0CON", 0xFCE, 0xFCF, 0xFCD},
    };
    for (const auto& part : parts) {
        const std::string tmr0 = part.tmr0;
        Chip_program program;
        // $C8: no prescaler, the instruction clock (and on the PIC18 TMR0 on,
        // 8 bits); T1CON = 1: TMR1 on, the instruction clock.
        ASSERT_TRUE(program.Compile({std::string("DEVICE ") + part.device, "DIM B2 AS BYTE", "DIM B3 AS BYTE",
                                     "DIM W2 AS WORD", "DIM BT AS BIT", "DIM T1 AS WORD AT TMR1L",
                                     std::string(part.control) + " = $C8", "T1CON = 1",
                                     "B3 = 201 : B2 = 77 : W2 = 1234 : BT = 0", "DELAYUS 50", "SWAP " + tmr0 + ", B3",
                                     "SWAP B2, " + tmr0, "SWAP T1, W2", "T1CON.0 = BT", "DONE_HERE:", "END"}))
            << part.device << "\n" << program.Report();
        Port_write_log log;
        auto options = Simulation_options::For(part.device, "DONE_HERE", 100000);
        options.setup_commands = log.Commands({part.tmr0_address, part.tmr1l, part.tmr1h, part.t1con});
        const Simulation sim = Simulate_file(Compile_fixture::Output(program.source, ".cod"), options);
        ASSERT_TRUE(sim.ok() && sim.reached_label) << part.device << "\n" << sim.log << program.Report();
        EXPECT_EQ(Once_values(log.Writes(part.tmr0_address)), "(201, 77)") << part.device << ": " << tmr0;
        const auto low = log.Writes(part.tmr1l), high = log.Writes(part.tmr1h);
        EXPECT_EQ(Once_values(high), "(4)") << part.device << ": TMR1H";
        EXPECT_EQ(Once_values(low), "(210)") << part.device << ": TMR1L";
        if (low.size() == 1 && high.size() == 1) {
            EXPECT_LT(high[0].cycle, low[0].cycle) << part.device << ": the high byte first";
        }
        EXPECT_EQ(Once_values(log.Writes(part.t1con)), "(1, 0)") << part.device << ": T1CON";
        // The operands took the counts read: TMR1 had counted past the
        // 50 microseconds of the delay.
        EXPECT_GT(Value_by_byte_names(sim, "W2", 2), 40) << part.device;
    }
}

// ---- In the assembler text -----------------------------------------------------

// The mnemonic (lower case) and operands of an instruction line; empty for
// labels, bank lines and comments.
struct Once_instruction {
    std::string mnemonic;
    std::vector<std::string> operands;
};

Once_instruction Once_parse(const std::string& line) {
    Once_instruction instruction;
    if (line.empty() || line[0] != '\t') return instruction;
    std::size_t at = 1;
    while (at < line.size() && !std::isspace(static_cast<unsigned char>(line[at]))) {
        instruction.mnemonic += static_cast<char>(std::tolower(static_cast<unsigned char>(line[at])));
        ++at;
    }
    std::string operand;
    for (++at; at <= line.size(); ++at) {
        if (at == line.size() || line[at] == ',' || line[at] == ';') {
            instruction.operands.push_back(operand);
            operand.clear();
            if (at < line.size() && line[at] == ';') break;
            continue;
        }
        if (!std::isspace(static_cast<unsigned char>(line[at])))
            operand += static_cast<char>(std::toupper(static_cast<unsigned char>(line[at])));
    }
    return instruction;
}

// True when the instruction writes the register (its name as the text
// writes it): a store, a clear or set, a byte copied into it, a bit set,
// cleared or toggled, or any operation whose result goes to the register
// (",F"), including the rotations, complements, increments and masks that
// work a value in place.
bool Once_writes(const Once_instruction& i, const std::string& reg) {
    const auto& o = i.operands;
    if (o.empty() || i.mnemonic.empty()) return false;
    if (i.mnemonic == "movff") return o.size() > 1 && o[1] == reg;
    if (o[0] != reg) return false;
    static const char* const whole[] = {"movwf", "clrf", "setf", "negf", "bsf", "bcf", "btg"};
    for (const char* m : whole)
        if (i.mnemonic == m) return true;
    if (i.mnemonic == "btfsc" || i.mnemonic == "btfss") return false;
    return o.size() > 1 && (o[1] == "F" || o[1] == "1");
}

// True when the instruction that writes the register stores a value formed
// elsewhere (W, another register, nothing): a write that reads the register
// too (an add, a rotation, a complement in place) works a value in it.
bool Once_stores(const Once_instruction& i) {
    for (const char* m : {"movwf", "movff", "clrf", "setf"})
        if (i.mnemonic == m) return true;
    return false;
}

// The instructions that skip the next one on a condition.
bool Once_skips(const Once_instruction& i) {
    for (const char* m : {"btfsc", "btfss", "skpz", "skpnz", "skpc", "skpnc", "skpdc", "skpndc"})
        if (i.mnemonic == m) return true;
    return false;
}

// The instructions of a statement's text, labels and comments left out.
std::vector<Once_instruction> Once_instructions(const std::string& text) {
    std::vector<Once_instruction> instructions;
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = text.find('\n', start);
        Once_instruction instruction = Once_parse(text.substr(start, end - start));
        if (!instruction.mnemonic.empty()) instructions.push_back(std::move(instruction));
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return instructions;
}

// "" when the statement writes each byte of the register once, by a store;
// else what it does.
std::string Once_byte_fault(const std::string& text, const std::string& reg) {
    int writes = 0;
    std::string fault;
    for (const Once_instruction& i : Once_instructions(text)) {
        if (!Once_writes(i, reg)) continue;
        ++writes;
        if (!Once_stores(i)) fault = "works a value in " + reg + " (" + i.mnemonic + ")";
    }
    if (writes != 1) return "writes " + reg + " " + std::to_string(writes) + " times";
    return fault;
}

// "" when the statement sets or clears the register's bit once: every write
// of the register a set or clear of that bit, and when there are two (a set
// and a clear), each under a skip, so that one of them runs.
std::string Once_bit_fault(const std::string& text, const std::string& reg, const std::string& bit) {
    const std::vector<Once_instruction> instructions = Once_instructions(text);
    int writes = 0;
    bool unguarded = false;
    for (std::size_t n = 0; n < instructions.size(); ++n) {
        const Once_instruction& i = instructions[n];
        if (!Once_writes(i, reg)) continue;
        ++writes;
        if ((i.mnemonic != "bsf" && i.mnemonic != "bcf") || i.operands.size() != 2 || i.operands[1] != bit)
            return "writes " + reg + " otherwise than by a set or clear of bit " + bit + " (" + i.mnemonic + ")";
        if (n == 0 || !Once_skips(instructions[n - 1])) unguarded = true;
    }
    if (writes == 0) return "never writes " + reg + "." + bit;
    if (writes > 2 || (writes == 2 && unguarded)) return "sets and clears " + reg + "." + bit + " in turn";
    return "";
}

struct Once_destination {
    const char* name;                 // as the program writes it
    std::vector<std::string> bytes;   // the names its bytes are written by
};

struct Once_core {
    const char* device;
    std::vector<Once_destination> destinations;
    bool twelve_bit;
};

const Once_core Once_cores[] = {
    {"16F877A", {{"PORTB", {"PORTB"}}, {"TXREG", {"TXREG"}}, {"TMR0", {"TMR0"}}, {"T1", {"T1", "T1H"}}}, false},
    {"18F452",
     {{"PORTB", {"PORTB"}}, {"LATB", {"LATB"}}, {"TXREG", {"TXREG"}}, {"TMR0L", {"TMR0L"}}, {"T1", {"T1", "T1H"}}},
     false},
    {"12F509", {{"GPIO", {"GPIO"}}, {"TMR0", {"TMR0"}}}, true},
};

// The family: every operator with BYTE, WORD and constant operands, the
// constant shifts, products and quotients of every shape, the signs on a
// step, on a lone operand and on function words, and every function word
// that gives a value. `pin` names a pin of the part; the 12-bit core has no
// DWORD or FLOAT, and no A/D converter, EEPROM, flash reads, DATA, keypad
// pins or USART on the 12F509.
std::vector<std::string> Once_family(bool twelve_bit) {
    std::vector<std::string> rows;
    const char* operators[] = {"+", "-", "*", "/", "//", "&", "|", "^", "<<", ">>", "MAX", "MIN", "DIG", "REV", "**", "*/"};
    for (const char* op : operators) {
        const std::string o = op;
        for (const char* shape : {"B2 @ B3", "B2 @ 3", "W2 @ B3", "W2 @ 5", "3 @ B2", "-(B2 @ B3)", "~(W2 @ 3)"}) {
            std::string row = shape;
            row.replace(row.find('@'), 1, o);
            rows.push_back(row);
        }
        if (!twelve_bit && o != "**" && o != "*/") {  // no DWORD operand in the middle products
            rows.push_back("D2 " + o + " 3");
            rows.push_back("-(D2 " + o + " B3)");
        }
    }
    for (int k = 1; k <= 7; ++k) {
        for (const char* value : {"B2", "W2"}) {
            rows.push_back(std::string(value) + " >> " + std::to_string(k));
            rows.push_back(std::string(value) + " << " + std::to_string(k));
        }
    }
    for (int k : {9, 12, 15}) rows.push_back("W2 >> " + std::to_string(k));
    for (int k : {2, 3, 4, 5, 6, 7, 8, 10, 16, 32, 64, 128, 300}) rows.push_back("B2 * " + std::to_string(k));
    for (int k : {2, 3, 4, 8, 10, 16, 32, 64, 128, 256, 1024}) rows.push_back("W2 / " + std::to_string(k));
    if (!twelve_bit) {
        for (const char* row : {"D2 >> 5", "D2 >> 20", "D2 << 9", "F2 * 2", "F2 + B2", "-F2", "-(F2 * 2)", "-D2",
                                "~D2", "B2 + F2"})
            rows.push_back(row);
    }
    for (const char* row : {"-B2", "~B2", "-W2", "~W2", "-(B2)", "-(-B2)", "-(~B2)", "~(~B2)", "(B2 >> 6)",
                            "-(B2 >> 2)", "~(B2 << 1)", "B2 + B3 * 2 - 1", "(B2 + 1) * (B3 + 2)", "-(B2 + B3 + 1)",
                            "B2 + -B3", "B3 - ~B2", "BT + 1", "-BT", "~BT", "AR[B3] >> 6", "-AR[1]", "-(AR[1] + 1)"})
        rows.push_back(row);
    // Words that stand inside an expression, and words that give a value
    // only as the whole right side (with a sign before them).
    std::vector<std::string> inside = {"ABS B2", "ABS W2", "ABS (W2 - 5)", "DCD B3", "NCD W2", "SQR W2", "SIN B2",
                                       "COS B2", "DIG W2, 2", "GETBIT B2, 3", "RANDOM", "DIV32 7", "RSIN",
                                       "POT pin, 100", "RCIN pin, 1", "PULSIN pin, 1", "OREAD pin, 0", "BUSIN 160, 0"};
    const std::vector<std::string> whole = {"LOOKUP B3, [1, 2, 4, 8]", "LOOKDOWN B2, [1, 200, 4]",
                                            "LOOKUPL B3, [1, 300, 4]", "LOOKDOWNL W2, [1, 1234, 4]", "PEEK 20",
                                            "COUNT pin, 10", "SHIN pin, pin2, 0, [8]"};
    if (!twelve_bit) {
        for (const char* word : {"ADIN 0", "EREAD 0", "CREAD 100", "READ 0", "INKEY", "HRSIN"}) inside.push_back(word);
    }
    const std::string pin = twelve_bit ? "GPIO.1" : "PORTB.1", pin2 = twelve_bit ? "GPIO.2" : "PORTB.2";
    auto with_pins = [&](std::string word) {
        for (const auto& [from, to] : {std::pair<std::string, std::string>{"pin2", pin2}, {"pin", pin}})
            for (std::size_t at = word.find(from); at != std::string::npos; at = word.find(from))
                word.replace(at, from.size(), to);
        return word;
    };
    for (const std::string& w : inside) {
        const std::string word = with_pins(w);
        for (const std::string& row : {word, "-" + word, "~" + word, "-(" + word + ")", "B3 + " + word,
                                       "(" + word + ") + 1"})
            rows.push_back(row);
    }
    for (const std::string& w : whole) {
        const std::string word = with_pins(w);
        for (const std::string& row : {word, "-" + word, "~" + word}) rows.push_back(row);
    }
    return rows;
}

std::vector<std::string> Once_head(const Once_core& core) {
    std::vector<std::string> head = {std::string("DEVICE ") + core.device, "DIM B2 AS BYTE", "DIM B3 AS BYTE",
                                     "DIM W2 AS WORD", "DIM BT AS BIT", "DIM AR[4] AS BYTE"};
    if (!core.twelve_bit)
        head.insert(head.end(), {"DIM D2 AS DWORD", "DIM F2 AS FLOAT", "DIM T1 AS WORD AT TMR1L", "DATA 1, 2, 3"});
    return head;
}

class Register_written_once_in : public ::testing::TestWithParam<std::size_t> {};

TEST_P(Register_written_once_in, EveryOperatorSignAndFunctionWord) {
    const Once_core& core = Once_cores[GetParam()];
    const std::vector<std::string> family = Once_family(core.twelve_bit);
    // The 12-bit part's program memory takes the rows a few dozen at a time.
    const std::size_t per_program = core.twelve_bit ? 10 : family.size();
    for (const Once_destination& destination : core.destinations) {
        for (std::size_t first = 0; first < family.size(); first += per_program) {
            std::vector<std::string> statements;
            for (std::size_t n = first; n < family.size() && n < first + per_program; ++n)
                statements.push_back(std::string(destination.name) + " = " + family[n]);
            std::vector<std::string> lines = Once_head(core);
            lines.insert(lines.end(), statements.begin(), statements.end());
            lines.push_back("END");
            Chip_program program;
            ASSERT_TRUE(program.Compile(lines)) << core.device << ": " << statements.front() << " ..\n" << program.Report();
            for (const std::string& statement : statements) {
                const std::string text = program.Statement_text(statement);
                for (const std::string& byte : destination.bytes)
                    EXPECT_EQ(Once_byte_fault(text, byte), "") << core.device << ": " << statement << "\n" << text;
            }
        }
    }
}

// The statements that store a value into a variable given as their target,
// "@" standing for it: tables, DATA, the A/D converter, the pulse, serial,
// bus, shift, 1-wire and X-10 inputs, SWAP with every kind, RANDOM and
// BUTTON's workspace (the 12-bit core: those it has).
std::vector<std::string> Once_statement_family(bool twelve_bit) {
    std::vector<std::string> rows = {"LOOKUP B3, [1, 2, 4, 8], @", "LOOKDOWN B2, [1, 200, 4], @",
                                     "LOOKUPL B3, [1, 300, 4], @", "LOOKDOWNL W2, [1, 1234, 4], @",
                                     "LOOKDOWNL 300, < [500, 400, 299], @", "PULSIN pin, 1, @", "POT pin, 255, @",
                                     "RCIN pin, 1, @", "COUNT pin, 10, @", "BUSIN $A0, 0, [@]",
                                     "BUSIN $A0, [B2, @]", "RSIN @", "RSIN {TL}, B2, @",
                                     "SHIN pin, pin2, MSBPRE, [@]", "SHIN pin, pin2, LSBPOST, [B2, @\\4]",
                                     "OREAD pin, 0, [@]", "OREAD pin, 0, [B2, @]", "SWAP @, B2", "SWAP B2, @",
                                     "SWAP @, W2", "SWAP W2, @", "SWAP @, BT", "SWAP BT, @", "SWAP @, B2.1",
                                     "SWAP B2.1, @", "RANDOM @"};
    if (!twelve_bit) {
        for (const char* row : {"READ @", "ADIN 0, @", "BCD2BIN AR, @", "HBUSIN $A0, 0, [@]", "HBUSIN $A0, [B2, @]",
                                "HSERIN [@]", "HSERIN [DEC @]", "HSERIN [HEX @]", "HSERIN [BIN @]",
                                "HSERIN 100, TL, [WAIT(\"A\"), SKIP 2, B2, @]", "HRSIN @", "HRSIN {100, TL}, B2, @",
                                "SERIN pin, 84, [@]", "SERIN pin, 84, [DEC @]", "SERIN pin, 84, 100, TL, [B2, @]",
                                "XIN pin, pin2, [@]", "SWAP @, D2", "SWAP D2, @"})
            rows.push_back(row);
    }
    return rows;
}

// A statement of the family with the part's pins put in.
std::string Once_with_pins(std::string row, bool twelve_bit) {
    const std::string pin = twelve_bit ? "GPIO.1" : "PORTB.1", pin2 = twelve_bit ? "GPIO.2" : "PORTB.2";
    for (const auto& [from, to] : {std::pair<std::string, std::string>{"pin2", pin2}, {"pin", pin}})
        for (std::size_t at = row.find(from); at != std::string::npos; at = row.find(from)) row.replace(at, from.size(), to);
    return row;
}

// The program of a core's head, the statements and the label they jump to.
std::vector<std::string> Once_statement_program(const Once_core& core, const std::vector<std::string>& statements) {
    std::vector<std::string> lines = Once_head(core);
    lines.insert(lines.end(), statements.begin(), statements.end());
    lines.insert(lines.end(), {"TL:", "END"});
    return lines;
}

TEST_P(Register_written_once_in, EveryStatementThatStoresIntoItsTarget) {
    const Once_core& core = Once_cores[GetParam()];
    const std::vector<std::string> family = Once_statement_family(core.twelve_bit);
    const std::size_t per_program = core.twelve_bit ? 3 : family.size();
    for (const Once_destination& destination : core.destinations) {
        const bool word = destination.bytes.size() > 1;
        for (std::size_t first = 0; first < family.size(); first += per_program) {
            std::vector<std::string> statements;
            std::vector<std::string> rows(family.begin() + static_cast<std::ptrdiff_t>(first),
                                          family.begin() + static_cast<std::ptrdiff_t>(
                                                               std::min(family.size(), first + per_program)));
            // BUTTON's workspace is a BYTE.
            if (!word && first == 0) rows.push_back("BUTTON pin, 0, 255, 10, @, 1, TL");
            for (const std::string& row : rows) {
                std::string statement = Once_with_pins(row, core.twelve_bit);
                statements.push_back(statement.replace(statement.find('@'), 1, destination.name));
            }
            Chip_program program;
            ASSERT_TRUE(program.Compile(Once_statement_program(core, statements)))
                << core.device << ": " << statements.front() << " ..\n" << program.Report();
            for (const std::string& statement : statements) {
                const std::string text = program.Statement_text(statement);
                for (const std::string& byte : destination.bytes)
                    EXPECT_EQ(Once_byte_fault(text, byte), "") << core.device << ": " << statement << "\n" << text;
            }
        }
    }
}

// A bit of a port, its latch or another register (the bit that runs TMR1,
// the interrupts' global enable) set or cleared once by every form that
// writes a bit: an assignment from a bit, a BYTE or W, a complement, and the
// statements that store into a bit.
struct Once_bit_destination {
    const char* name;  // as the program writes it
    const char* reg;   // the register the text names
    const char* bit;
};

TEST_P(Register_written_once_in, EveryBitIsSetOrClearedOnce) {
    const Once_core& core = Once_cores[GetParam()];
    const std::vector<Once_bit_destination> destinations =
        core.twelve_bit ? std::vector<Once_bit_destination>{{"GPIO.0", "GPIO", "0"}, {"TMR0.0", "TMR0", "0"}}
        : std::string(core.device) == "18F452"
            ? std::vector<Once_bit_destination>{{"LATB.0", "LATB", "0"}, {"T1CON.0", "T1CON", "0"},
                                                {"INTCON.7", "INTCON", "7"}, {"BT1", "T1CON", "0"}}
            : std::vector<Once_bit_destination>{{"PORTB.0", "PORTB", "0"}, {"T1CON.0", "T1CON", "0"},
                                                {"INTCON.7", "INTCON", "7"}, {"BT1", "T1CON", "0"}};
    std::vector<std::string> forms = {"@ = BT",        "@ = B2",     "@ = B2.1",      "@ = W2",
                                      "@ = ~BT",       "@ = B2 & 1", "@ = ~(B3 >> 1)", "@ = GETBIT B2, 3",
                                      "@ = 1",         "@ = 0",      "LOOKUP B3, [0, 1], @", "RSIN @",
                                      "COUNT pin, 10, @", "SWAP @, BT", "SWAP BT, @", "SWAP @, B2",
                                      "SWAP B2.1, @"};
    if (!core.twelve_bit)
        for (const char* form : {"@ = D2", "READ @", "ADIN 0, @", "HSERIN [@]", "LOOKDOWNL W2, [1, 1234], @"})
            forms.push_back(form);
    const std::size_t per_program = core.twelve_bit ? 8 : forms.size();
    for (const Once_bit_destination& destination : destinations) {
        for (std::size_t first = 0; first < forms.size(); first += per_program) {
            std::vector<std::string> statements;
            for (std::size_t n = first; n < forms.size() && n < first + per_program; ++n) {
                std::string row = Once_with_pins(forms[n], core.twelve_bit);
                statements.push_back(row.replace(row.find('@'), 1, destination.name));
            }
            std::vector<std::string> lines = Once_head(core);
            if (!core.twelve_bit) lines.push_back("SYMBOL BT1 = T1CON.0");
            const std::vector<std::string> body = Once_statement_program(core, statements);
            lines.insert(lines.end(), body.begin() + static_cast<std::ptrdiff_t>(Once_head(core).size()), body.end());
            Chip_program program;
            ASSERT_TRUE(program.Compile(lines)) << core.device << ": " << statements.front() << " ..\n" << program.Report();
            for (const std::string& statement : statements) {
                const std::string text = program.Statement_text(statement);
                EXPECT_EQ(Once_bit_fault(text, destination.reg, destination.bit), "")
                    << core.device << ": " << statement << "\n" << text;
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Cores, Register_written_once_in, ::testing::Values(0u, 1u, 2u),
                         [](const auto& info) { return std::string("pic") + Once_cores[info.param].device; });

}  // namespace
}  // namespace quarlo::test
