// The 12-bit core's TRIS and OPTION registers are written only by Tris and
// Option, from W; the program changes a RAM shadow of each. Every change of
// a shadow reaches the chip: a whole-value store, and a change worked in the
// shadow itself (an operator with the shadow on both sides, INC, DEC, SWAP,
// ROL, a bit at a run-time position). On the 12F509, the 16F505 and the
// 10F200, gpsim shows the direction register and OPTION after each row, once
// after the change made as a whole-value store of the value the row must
// give and once after the row's own statement (from a start value stored
// whole); Timer0's count after each OPTION row shows the timer running or
// not, alike for both forms.
#include <gtest/gtest.h>

#include <cstdint>
#include <regex>
#include <string>
#include <vector>

#include "programs/Program_text.h"
#include "statements/Chip_program.h"
#include "support/Simulator.h"

namespace quarlo::test {
namespace {

// "@" stands for the shadow; B = 2, J = 1 and I = 5 before every row.
struct Shadow_row {
    bool option;          // OPTION_REG, else the port's direction shadow
    int start;            // stored whole before the statement
    const char* statement;
    int expected;         // worked out by hand
};

const std::vector<Shadow_row>& Shadow_rows() {
    static const std::vector<Shadow_row> rows = {
        {false, 0x3F, "@ = @ & %110101", 0x35},
        {false, 0x3F, "@ = @ & %111110", 0x3E},
        {false, 0x30, "@ = @ ^ 1", 0x31},
        {false, 0x30, "@ = @ + 1", 0x31},
        {false, 0x31, "@ = @ - 1", 0x30},
        {false, 0x30, "@ = @ | B", 0x32},
        {false, 0x0C, "@ = @ << 1", 0x18},
        {false, 0x0C, "@ = @ >> 2", 0x03},
        {false, 0xC3, "@ = ~@", 0x3C},
        {false, 0xFF, "@ = -@", 0x01},
        {false, 0x10, "INC @", 0x11},
        {false, 0x11, "DEC @", 0x10},
        {false, 0x3F, "SWAP @, B", 0x02},
        {false, 0x10, "SETBIT @, J", 0x12},
        {false, 0x3F, "CLEARBIT @, J", 0x3D},
        {false, 0x10, "LOADBIT @, J, 1", 0x12},
        {false, 0x88, "ROL @, CLEAR", 0x10},
        {false, 0x11, "ROR @, SET", 0x88},
        // OPTION: T0CS (bit 5) cleared starts Timer0 on the instruction
        // clock; PSA (bit 3) cleared gives it the prescaler (1:2 at %000).
        {true, 0xFF, "@ = @ & %11011111", 0xDF},
        {true, 0xFF, "@ = @ & %11010000", 0xD0},
        {true, 0xFF, "@ = @ ^ %00100000", 0xDF},
        {true, 0xFF, "CLEARBIT @, I", 0xDF},
        {true, 0xDF, "SETBIT @, I", 0xFF},
    };
    return rows;
}

struct Shadow_part {
    const char* device;
    const char* tris;        // the program's name of the direction shadow
    const char* gpsim_tris;  // gpsim's name of the direction register
    int pins;                // the direction bits the part has
    std::size_t per_program; // rows a program takes (the 10F200 has 256 words)
};

constexpr Shadow_part Shadow_parts[] = {
    {"12F509", "TRISIO", "tris", 0x3F, 32},
    {"16F505", "TRISB", "trisb", 0x3F, 32},
    {"10F200", "TRISIO", "tris", 0x0F, 3},
};

std::string Shadow_name(const Shadow_part& part, const Shadow_row& row) {
    return row.option ? "OPTION_REG" : part.tris;
}

std::string Shadow_statement(const Shadow_row& row, const std::string& shadow) {
    std::string text = row.statement;
    for (std::size_t at = text.find('@'); at != std::string::npos; at = text.find('@')) text.replace(at, 1, shadow);
    return text;
}

// Label names: the whole-value store of row n, then its own statement.
std::string Shadow_label(char form, std::size_t n) { return std::string("SH") + form + std::to_string(n); }

// After each OPTION row, Timer0 cleared and read back 40 us later into the
// row's count byte (C<form><n>).
std::vector<std::string> Shadow_program(const Shadow_part& part, const std::vector<std::size_t>& rows) {
    std::vector<std::string> lines = {std::string("DEVICE ") + part.device, "DIM B AS BYTE", "DIM I AS BYTE",
                                      "DIM J AS BYTE"};
    for (std::size_t n : rows)
        if (Shadow_rows()[n].option) lines.insert(lines.end(), {"DIM CW" + std::to_string(n) + " AS BYTE",
                                                                "DIM CS" + std::to_string(n) + " AS BYTE"});
    for (std::size_t n : rows) {
        const Shadow_row& row = Shadow_rows()[n];
        const std::string shadow = Shadow_name(part, row);
        for (char form : {'W', 'S'}) {
            lines.push_back("B = 2 : J = 1 : I = 5");
            if (form == 'W') {
                lines.push_back(shadow + " = " + std::to_string(row.expected));
            } else {
                lines.push_back(shadow + " = " + std::to_string(row.start));
                lines.push_back(Shadow_statement(row, shadow));
            }
            lines.push_back(Shadow_label(form, n) + ":");
            if (row.option)
                lines.push_back("TMR0 = 0 : DELAYUS 40 : C" + std::string(1, form) + std::to_string(n) + " = TMR0");
        }
    }
    // The last label and the stop label lie apart.
    lines.insert(lines.end(), {"B = 0", "DONE_HERE:", "END"});
    return lines;
}

// gpsim's value of a register ("tris = 0x3e") printed after the marker.
int Shadow_register_after(const std::string& output, const std::string& marker, const std::string& name) {
    const std::size_t at = output.find(marker + "\n");
    if (at == std::string::npos) return -1;
    std::smatch m;
    const std::string rest = output.substr(at + marker.size());
    if (!std::regex_search(rest, m, std::regex("\\b" + name + " = 0x([0-9a-f]+)"))) return -1;
    return std::stoi(m[1], nullptr, 16);
}

std::string Shadow_hex(int value) {
    char text[8];
    std::snprintf(text, sizeof text, "$%02X", value);
    return text;
}

TEST(Shadow_changes_12, EveryChangeOfATrisOrOptionShadowReachesTheChip) {
    if (!Require_chip_tools()) return;
    for (const Shadow_part& part : Shadow_parts) {
        std::vector<std::vector<std::size_t>> batches(1);
        for (std::size_t n = 0; n < Shadow_rows().size(); ++n) {
            if (batches.back().size() == part.per_program) batches.emplace_back();
            batches.back().push_back(n);
        }
        for (const auto& batch : batches) {
            Chip_program program;
            ASSERT_TRUE(program.Compile(Shadow_program(part, batch))) << part.device << "\n" << program.Report();
            const auto symbols = Read_listing_symbols(program.Listing());
            auto options = Simulation_options::For(part.device, "DONE_HERE", 100000);
            std::vector<std::string> runs;
            for (std::size_t n : batch) {
                for (char form : {'W', 'S'}) {
                    const std::string label = Shadow_label(form, n);
                    ASSERT_TRUE(symbols.count(label)) << part.device << ": " << label;
                    char address[32];
                    std::snprintf(address, sizeof address, "0x%llx",
                                  static_cast<unsigned long long>(symbols.at(label)));
                    options.setup_commands.push_back(std::string("break e ") + address);
                    runs.insert(runs.end(), {"run", "echo AT-" + label, part.gpsim_tris, "option"});
                }
            }
            options.setup_commands.insert(options.setup_commands.end(), runs.begin(), runs.end());
            const Simulation sim = Simulate_file(Compile_fixture::Output(program.source, ".cod"), options);
            ASSERT_TRUE(sim.ok() && sim.reached_label) << part.device << "\n" << sim.log << program.Report();
            for (std::size_t n : batch) {
                const Shadow_row& row = Shadow_rows()[n];
                const std::string shadow = Shadow_name(part, row);
                const std::string what = std::string(part.device) + ": " + Shadow_statement(row, shadow) + " from " +
                                         Shadow_hex(row.start);
                const std::string gpsim_name = row.option ? "option" : part.gpsim_tris;
                const int mask = row.option ? 0xFF : part.pins;
                const int whole = Shadow_register_after(sim.log, "AT-" + Shadow_label('W', n), gpsim_name);
                const int own = Shadow_register_after(sim.log, "AT-" + Shadow_label('S', n), gpsim_name);
                EXPECT_EQ(Shadow_hex(whole & mask), Shadow_hex(row.expected & mask))
                    << what << ": the whole-value store " << shadow << " = " << Shadow_hex(row.expected);
                EXPECT_EQ(Shadow_hex(own & mask), Shadow_hex(row.expected & mask)) << what;
                if (!row.option) continue;
                // Timer0 after the change: stopped (T0CS set: no edge on
                // T0CKI) or counting, the same for both forms.
                const int counted_whole = sim.byte("CW" + std::to_string(n));
                const int counted_own = sim.byte("CS" + std::to_string(n));
                EXPECT_EQ(counted_own, counted_whole) << what << ": Timer0's count";
                EXPECT_EQ(counted_whole > 0, (row.expected & 0x20) == 0) << what << ": Timer0 counted "
                                                                         << counted_whole;
            }
        }
    }
}

// A FOR loop whose variable is the shadow: each value it takes (the start,
// then each step of NEXT) reaches the chip before the body runs. The
// direction register is read in gpsim at a label in the body, each pass;
// OPTION's prescaler, stepped 1:2, 1:4, 1:8, is read as Timer0's count in
// the body, against the same values stored whole in a loop of its own.
struct Loop_row {
    const char* head;   // "@" stands for the shadow
    std::vector<int> directions;  // the direction register in each pass
};

const Loop_row Loop_rows[] = {
    {"FOR @ = %001100 TO %001110", {0x0C, 0x0D, 0x0E}},
    {"FOR @ = %001111 TO %001011 STEP -2", {0x0F, 0x0D, 0x0B}},
};

TEST(Shadow_changes_12, AForLoopOverAShadowPutsEachValueIntoEffectInItsBody) {
    if (!Require_chip_tools()) return;
    for (const Shadow_part& part : Shadow_parts) {
        std::vector<std::string> lines = {std::string("DEVICE ") + part.device, "DIM I AS BYTE", "DIM K AS BYTE",
                                          "DIM CW[3] AS BYTE", "DIM CS[3] AS BYTE"};
        for (std::size_t n = 0; n < std::size(Loop_rows); ++n) {
            std::string head = Loop_rows[n].head;
            head.replace(head.find('@'), 1, part.tris);
            lines.insert(lines.end(), {head, "LB" + std::to_string(n) + ":", "I = I + 1", "NEXT"});
        }
        // OPTION: Timer0 on the instruction clock with the prescaler.
        lines.insert(lines.end(), {"I = 0", "FOR K = 0 TO 2", "OPTION_REG = %11010000 + K",
                                   "TMR0 = 0 : DELAYUS 40 : CW[I] = TMR0 : I = I + 1", "NEXT", "I = 0",
                                   "FOR OPTION_REG = %11010000 TO %11010010",
                                   "TMR0 = 0 : DELAYUS 40 : CS[I] = TMR0 : I = I + 1", "NEXT", "DONE_HERE:",
                                   "END"});
        Chip_program program;
        ASSERT_TRUE(program.Compile(lines)) << part.device << "\n" << program.Report();
        const auto symbols = Read_listing_symbols(program.Listing());
        auto options = Simulation_options::For(part.device, "DONE_HERE", 100000);
        std::vector<std::string> runs;
        for (std::size_t n = 0; n < std::size(Loop_rows); ++n) {
            const std::string label = "LB" + std::to_string(n);
            ASSERT_TRUE(symbols.count(label)) << part.device << ": " << label;
            char address[32];
            std::snprintf(address, sizeof address, "0x%llx", static_cast<unsigned long long>(symbols.at(label)));
            options.setup_commands.push_back(std::string("break e ") + address);
            for (std::size_t pass = 0; pass < Loop_rows[n].directions.size(); ++pass)
                runs.insert(runs.end(), {"run", "echo AT-" + label + "-" + std::to_string(pass), part.gpsim_tris});
        }
        options.setup_commands.insert(options.setup_commands.end(), runs.begin(), runs.end());
        const Simulation sim = Simulate_file(Compile_fixture::Output(program.source, ".cod"), options);
        ASSERT_TRUE(sim.ok() && sim.reached_label) << part.device << "\n" << sim.log << program.Report();
        for (std::size_t n = 0; n < std::size(Loop_rows); ++n) {
            std::string head = Loop_rows[n].head;
            head.replace(head.find('@'), 1, part.tris);
            for (std::size_t pass = 0; pass < Loop_rows[n].directions.size(); ++pass) {
                const int seen = Shadow_register_after(
                    sim.log, "AT-LB" + std::to_string(n) + "-" + std::to_string(pass), part.gpsim_tris);
                EXPECT_EQ(Shadow_hex(seen & part.pins), Shadow_hex(Loop_rows[n].directions[pass] & part.pins))
                    << part.device << ": " << head << ", pass " << pass + 1;
            }
        }
        for (int pass = 0; pass < 3; ++pass) {
            const std::string element = "#" + std::to_string(pass);
            const int whole = sim.byte(pass == 0 ? "CW" : "CW" + element);
            const int own = sim.byte(pass == 0 ? "CS" : "CS" + element);
            EXPECT_EQ(own, whole) << part.device << ": FOR OPTION_REG, pass " << pass + 1 << ": Timer0's count";
            if (pass > 0) {
                EXPECT_LT(whole, sim.byte(pass == 1 ? "CW" : "CW#1")) << part.device << ": the prescaler doubled";
            }
        }
    }
}

}  // namespace
}  // namespace quarlo::test
