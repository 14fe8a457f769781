// Where the variables lie, on the chip: whole programs whose variables the
// RAM arrangement puts at bank ends (padding arrays before them), compiled in
// the test process and run in gpsim.
//   - LOADBIT on a WORD or DWORD split by a bank end: pass 3 and pass 4 see
//     the same addresses, and the work bytes of every road the statement
//     chooses by placement are declared whichever road is taken, so each has
//     a byte of its own (the loop counter once shared one with them and the
//     loop never ended).
//   - STR output of an array that the arrangement runs from bank 2 into
//     bank 3, with a DEC item after it.
//   - AT claims are holes in free RAM: the bytes around a claimed byte hold
//     the variables that fit there, and no variable lands on a claimed byte.
//   - The messages of the RAM arrangement and the declarations: one
//     crossing warning per variable under the program's name, a device
//     register's name refused as the assembler header's, the 10F parts'
//     16 bytes holding their system bytes.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "programs/Program_text.h"
#include "statements/Chip_program.h"
#include "statements/Port_write_log.h"
#include "support/Ram_padding.h"
#include "support/Simulator.h"
#include "symbols/Operand_classification.h"
#include "symbols/Variable_arranger.h"
#include "symbols/Variable_layout.h"
#include "symbols/Variable_table.h"

namespace quarlo::test {
namespace {

using Lines = std::vector<std::string>;

// Every variable byte the arrangement placed lies on a byte of its own, and
// none on a byte an AT declaration claims: "" or the first clash.
std::string Shared_byte() {
    std::map<int32_t, std::string> owner;
    for (const Variable_entry& entry : Symbols.Variable_table) {
        switch (entry.declaration_kind) {
            case Decl_byte_array_head: case Decl_word_array_head: case Decl_word_array_head_high: continue;
            default: break;
        }
        if (!Is_arranged_kind(entry.declaration_kind)) continue;
        const auto [at, fresh] = owner.emplace(entry.address, entry.name);
        if (!fresh) return entry.name + " and " + at->second + " share " + std::to_string(entry.address);
    }
    for (const Variable_entry& entry : Symbols.Variable_table) {
        if (entry.declaration_kind != Decl_at && entry.declaration_kind != Decl_at_byte_array_element &&
            entry.declaration_kind != Decl_at_word_array_element)
            continue;
        const auto at = owner.find(entry.address);
        if (at != owner.end()) return at->second + " lies on " + entry.name + "'s claimed byte " + std::to_string(at->first);
    }
    return "";
}

// Whether the variable whose low byte is `low` and high byte `high` lies
// across the end of the bank that ends at `end` (the next bank's first
// general-purpose byte lies 0x21 bytes on, as on the 16F877A).
bool Lies_across(const std::string& low, const std::string& high, int end) {
    const int32_t first = Address_after_compile(low);
    return first >= 0 && first <= end && Address_after_compile(high) >= end + 0x21;
}

// LOADBIT X, I, B for I = 0 to 15 with B = I AND 1 on a WORD or DWORD X aimed
// at each bank end of the 16F877A and at the bytes beside it: X = $AAAA,
// the loop ends (I = 16) and every byte, the work bytes of the statement's
// road included, lies on a byte of its own. A variable split by a bank end
// takes the mask road, whose loop count once sat on PP0H's byte (the loop
// never ended), and pass 3 once saw other addresses than pass 4. Among the
// aims at each bank end one splits X across it.
TEST(Ram_layout_programs, LoadbitOnAWordOrDwordAimedAtEveryBankEnd) {
    if (!Require_chip_tools()) return;
    struct Loadbit_aims {
        const char* type;
        int bytes;
        const char* high_byte;
        std::vector<int> offsets;  // from the bank end
    };
    const Loadbit_aims table[] = {{"WORD", 2, "_XH", {-1, 0, 1}}, {"DWORD", 4, "_XHHH", {-3, -1, 0}}};
    for (const Loadbit_aims& row : table) {
        const Lines rest = {"DIM X AS " + std::string(row.type), "DIM I AS BYTE", "DIM B AS BYTE", "X = 0",
                            "FOR I = 0 TO 15", "B = I & 1", "LOADBIT X, I, B", "NEXT", "FIN:", "GOTO FIN"};
        for (int end : {0x7F, 0xEF, 0x16F}) {
            int across = 0;
            for (int offset : row.offsets) {
                const int aim = end + offset;
                const std::string where = std::string(row.type) + " X aimed at " + std::to_string(aim);
                Chip_program program;
                const int at = Compile_aimed([&](const Lines& lines) { return program.Compile(lines); },
                                             {"DEVICE 16F877A"}, rest, "X", aim);
                ASSERT_GE(at, 0) << where << program.Report();
                across += Lies_across("_X", row.high_byte, end);
                EXPECT_EQ(Shared_byte(), "") << where << ", X at " << at;
                const Simulation sim = program.Run("16F877A", "FIN", 100000);
                ASSERT_TRUE(sim.ok() && sim.reached_label) << where << ": the loop never ends\n" << sim.log;
                // X read byte by byte: aimed at a bank end it lies split.
                EXPECT_EQ(Value_by_byte_names(sim, "_X", row.bytes), 0xAAAA) << where << ", X at " << at;
                EXPECT_EQ(sim.byte("_I"), 16) << where;
            }
            EXPECT_GT(across, 0) << row.type << ": no aim splits X across the bank end " << end;
        }
    }
}

// A BYTE array that the arrangement runs from bank 2 into bank 3 (no AT),
// sent by HSEROUT with STR and a DEC item after it: the characters arrive as
// stored, the send loop's counter on a byte of its own (it once sat on BPF's
// byte, which the DEC item uses).
TEST(Ram_layout_programs, StrOutputOfAnArrayRunFromBankTwoIntoBankThree) {
    if (!Require_chip_tools()) return;
    constexpr int Txreg = 0x19;
    const Lines rest = {"DIM AR[6] AS BYTE", "DIM K AS BYTE", "DIM B AS BYTE", "DECLARE HSERIAL_BAUD 9600",
                        "FOR K = 0 TO 5", "AR[K] = \"A\" + K", "NEXT", "AR[5] = 0", "B = 123",
                        "HSEROUT [STR AR, \"!\", DEC B]", "FIN:", "GOTO FIN"};
    int across = 0;
    for (int aim : {0x16B, 0x16C, 0x16E, 0x16F}) {
        const std::string where = "AR aimed at " + std::to_string(aim);
        Chip_program program;
        ASSERT_GE(Compile_aimed([&](const Lines& lines) { return program.Compile(lines); }, {"DEVICE 16F877A"}, rest,
                                "AR", aim),
                  0)
            << where << program.Report();
        if (!Layout_of_array("AR").In_one_bank()) ++across;
        EXPECT_EQ(Shared_byte(), "") << where;
        Port_write_log log;
        auto options = Simulation_options::For("16F877A", "FIN", 400000);
        options.setup_commands = log.Commands(std::vector<int>{Txreg});
        const Simulation sim = Simulate_file(Compile_fixture::Output(program.source, ".cod"), options);
        ASSERT_TRUE(sim.ok() && sim.reached_label) << where << sim.log;
        std::string sent;
        for (const Port_write& write : log.Writes(Txreg)) sent += static_cast<char>(write.value);
        EXPECT_EQ(sent, "ABCDE!123") << where;
    }
    EXPECT_GT(across, 0) << "an array from bank 2 into bank 3 among them";
}

struct At_program {
    const char* device;
    int claimed;            // the byte FLAGS claims
    Lines arrays;           // DIMs after FLAGS
    const char* in_hole;    // an array that fits below the claim
    std::map<std::string, int> sizes;
};

// FLAGS AT a byte among the free RAM, then arrays that do not all fit on one
// side of it: on the 16F877A the arrays of 100, 100 and 80 bytes (281 of 368
// bytes with FLAGS), on the 18F452 the bytes before an AT $100 hold the
// array that fits there. Every element is written and read back in gpsim;
// FLAGS keeps its value.
TEST(Ram_layout_programs, AtClaimsAreHolesInFreeRam) {
    if (!Require_chip_tools()) return;
    const At_program programs[] = {
        {"16F877A", 0xA0, {"DIM A1[100]", "DIM A2[100]", "DIM A3[80]"}, "A3", {{"A1", 100}, {"A2", 100}, {"A3", 80}}},
        {"18F452", 0x100, {"DIM A1[200]", "DIM A2[60]", "DIM A3[20]"}, "A3", {{"A1", 200}, {"A2", 60}, {"A3", 20}}},
    };
    for (const At_program& p : programs) {
        const std::string where = p.device;
        Lines lines = {"DEVICE " + std::string(p.device), "FLAGS VAR BYTE AT " + std::to_string(p.claimed)};
        lines.insert(lines.end(), p.arrays.begin(), p.arrays.end());
        lines.insert(lines.end(), {"DIM I AS BYTE", "FLAGS = 7"});
        int base = 1;
        for (const auto& [array, size] : p.sizes) {
            lines.insert(lines.end(), {"FOR I = 0 TO " + std::to_string(size - 1),
                                       array + "[I] = I + " + std::to_string(base), "NEXT"});
            base += 10;
        }
        lines.insert(lines.end(), {"FIN:", "GOTO FIN"});
        Chip_program program;
        ASSERT_TRUE(program.Compile(lines)) << where << program.Report();
        EXPECT_EQ(Shared_byte(), "") << where;
        EXPECT_LT(Address_after_compile(p.in_hole), p.claimed) << where << ": " << p.in_hole << " below the claim";
        const Simulation sim = program.Run(p.device, "FIN", 400000);
        ASSERT_TRUE(sim.ok() && sim.reached_label) << where << sim.log;
        EXPECT_EQ(sim.byte("FLAGS"), 7) << where;
        base = 1;
        for (const auto& [array, size] : p.sizes) {
            for (int i = 0; i < size; ++i)
                EXPECT_EQ(sim.byte(array + "#" + std::to_string(i)), (i + base) & 255) << where << " " << array << "[" << i << "]";
            base += 10;
        }
    }
}

// One warning per split variable, under the name the program gave it: a
// DWORD split 2 + 2 is not warned about again for its upper word, a
// one-letter WORD keeps its letter.
TEST(Ram_layout_programs, CrossingWarningsNameTheProgramsVariableOnce) {
    struct Crossing_case {
        const char* declaration;
        const char* target;
        int address;
        const char* warning;
    };
    const Crossing_case cases[] = {
        {"DIM SD AS DWORD", "SD", 0xEE, "\tWarning!\t*** DWORD Variable 'SD' Crossing Bank boundary 1-2 ***"},
        {"DIM W AS WORD", "W", 0x7F, "\tWarning!\t*** WORD Variable 'W' Crossing Bank boundary 0-1 ***"},
        {"DIM F AS FLOAT", "F", 0x16D, "\tWarning!\t*** FLOAT Variable 'F' Crossing Bank boundary 2-3 ***"},
    };
    for (const Crossing_case& c : cases) {
        Chip_program program;
        ASSERT_EQ(Compile_aimed([&](const Lines& lines) { return program.Compile(lines); }, {"DEVICE 16F877A"},
                                {c.declaration, "END"}, c.target, c.address),
                  c.address)
            << c.declaration << program.Report();
        Lines warnings;
        for (const auto& line : program.Result())
            if (line.find("Warning!") != std::string::npos) warnings.push_back(line);
        EXPECT_EQ(warnings, Lines{c.warning}) << c.declaration << program.Report();
    }
}

// A name of a device register declared as a variable: the message the
// assembler header's other names get, on the 14- and the 16-bit core.
TEST(Ram_layout_programs, ADeviceRegistersNameIsTheAssemblerHeaders) {
    struct Name_case {
        const char* device;
        const char* declaration;
        const char* error;
    };
    const Name_case cases[] = {
        {"16F648A", "DIM EEADR AS WORD",
         "Error at Line [2]\tIn file [prog.bas]\t\t*** 'EEADR' is a name the 16F648A assembler header already "
         "defines. Choose another name! ***"},
        {"16F648A", "EEADR VAR BYTE",
         "Error at Line [2]\tIn file [prog.bas]\t\t*** 'EEADR' is a name the 16F648A assembler header already "
         "defines. Choose another name! ***"},
        {"18F452", "DIM EEADR AS WORD",
         "Error at Line [2]\tIn file [prog.bas]\t\t*** 'EEADR' is a name the 18F452 assembler header already "
         "defines. Choose another name! ***"},
    };
    for (const Name_case& c : cases)
        EXPECT_EQ(Only_error({"DEVICE " + std::string(c.device), c.declaration, "EEADR = 1", "END"}), c.error)
            << c.device << ": " << c.declaration;
}

// The 12-bit GOSUB stack is reached through FSR from its first slot: an AT
// claim on any byte where the stack would lie leaves the stack whole (its
// slots one after another, past the claim), so three nested GOSUBs return
// in order and the claimed byte keeps its value (12F509: the stack's slots
// lie from 10 when nothing is claimed).
TEST(Ram_layout_programs, AnAtClaimLeavesThe12BitGosubStackWhole) {
    if (!Require_chip_tools()) return;
    for (int claimed = 9; claimed <= 15; ++claimed) {
        SCOPED_TRACE("Y AT " + std::to_string(claimed));
        Chip_program program;
        ASSERT_TRUE(program.Compile({"DEVICE 12F509", "DIM Y AS BYTE AT " + std::to_string(claimed),
                                     "DIM T AS BYTE", "Y = 77", "T = 0", "GOSUB S1", "T = T * 4 + 4", "FIN:",
                                     "GOTO FIN", "S1:", "T = T * 4 + 1", "GOSUB S2", "T = T * 4 + 3", "RETURN",
                                     "S2:", "GOSUB S3", "RETURN", "S3:", "T = T * 4 + 2", "RETURN"}))
            << program.Report();
        const Simulation sim = program.Run("12F509", "FIN", 20000);
        ASSERT_TRUE(sim.ok() && sim.reached_label) << sim.log;
        EXPECT_EQ(sim.byte("_T"), ((1 * 4 + 2) * 4 + 3) * 4 + 4) << "the trail of the returns";
        EXPECT_EQ(sim.byte("_Y"), 77);
        const auto first = sim.address("S@ST");
        ASSERT_TRUE(first.has_value());
        for (int slot = 1; slot <= 3; ++slot)
            EXPECT_EQ(sim.address("S@ST" + std::to_string(slot)), *first + slot) << "slot " << slot;
    }
}

// The 10F200, 10F204 and 10F220 hold their three system bytes (the TRIS and
// OPTION shadows and the GOSUB work byte) in their 16 general-purpose bytes,
// and their 256 words of program memory take the reset vector's word at the
// top: the program assembles and runs.
TEST(Ram_layout_programs, TheSmallest12BitPartsHoldTheirSystemBytes) {
    if (!Require_chip_tools()) return;
    for (const char* device : {"10F200", "10F204", "10F220"}) {
        SCOPED_TRACE(device);
        Chip_program program;
        ASSERT_TRUE(program.Compile({"DEVICE " + std::string(device), "DIM B AS BYTE", "HIGH GPIO.0", "B = 7",
                                     "FIN:", "GOTO FIN"}))
            << program.Report();
        const Lines result = program.Result();
        ASSERT_GE(result.size(), 3u) << program.Report();
        EXPECT_EQ(result[2], "\t4 Variables used in the " + std::string(device) + " from a possible 16");
        const Simulation sim = program.Run(device, "FIN", 10000);
        ASSERT_TRUE(sim.ok() && sim.reached_label) << sim.log;
        EXPECT_EQ(sim.byte("_B"), 7);
    }
}

}  // namespace
}  // namespace quarlo::test
