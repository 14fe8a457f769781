// SETBIT, CLEARBIT, LOADBIT and GETBIT at a run-time position: the position
// is taken modulo the variable's width (its low 3, 4 or 5 bits), whatever
// road the statement takes. A WORD or DWORD that a bank end splits is
// worked through a mask that names each of its bytes; there LOADBIT once
// counted the mask's rotations from the whole position, so that 20 in a
// WORD set bit 3 and 100 set bit 15 (the 17 places of the WORD and the
// carry). GETBIT copies the variable into PP0 (and PP0H ...) first and once
// asked where the variable lay before it declared PP0H, which took a
// second run of pass 3 (every compile of the tests is held to one).
//
// Each row sets the subject, runs one statement with the position in XP (or
// computed from it), and counts a result that is not the one the rule gives
// in FAILS, naming the last such row in BAD. The subjects: XB (BYTE), XW
// (WORD), XD (DWORD, not on the 12-bit core), each in a program of its
// own, the WORD and the DWORD once aimed across bank 0's end (one byte
// before it) and once where the arrangement puts them; GETBIT into a BYTE,
// a WORD, a BIT and a DWORD.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "programs/Program_text.h"
#include "statements/Chip_program.h"
#include "support/Ram_padding.h"
#include "symbols/Variable_layout.h"

namespace quarlo::test {
namespace {

struct Bit_subject {
    const char* name;
    const char* type;
    int width;
    std::vector<int> positions;
};

const Bit_subject Bit_subjects[] = {
    {"XB", "BYTE", 8, {3, 9, 20, 255}},
    {"XW", "WORD", 16, {3, 15, 20, 100, 255}},
    {"XD", "DWORD", 32, {3, 31, 40, 100, 255}},
};

// A row: its lines and the check that follows them, as text.
struct Bit_row {
    std::vector<std::string> lines;
    std::string checked;  // a variable
    uint64_t expected;
    std::string Text() const {
        std::string text;
        for (const auto& line : lines) text += (text.empty() ? "" : " : ") + line;
        return text + "   (" + checked + " should be " + std::to_string(expected) + ")";
    }
};

std::vector<Bit_row> Bit_rows(const Bit_subject& s, bool dwords) {
    const uint64_t all = s.width == 32 ? 0xFFFFFFFFu : (1u << s.width) - 1;
    const std::string x = s.name;
    std::vector<Bit_row> rows;
    for (int p : s.positions) {
        const uint64_t bit = uint64_t{1} << (p & (s.width - 1));
        const std::string at = std::to_string(p), one = std::to_string(bit), rest = std::to_string(all ^ bit);
        const std::string before = std::to_string(p - 1);
        rows.push_back({{x + " = 0", "XP = " + at, "SETBIT " + x + ", XP"}, x, bit});
        rows.push_back({{x + " = " + std::to_string(all), "XP = " + at, "CLEARBIT " + x + ", XP"}, x, all ^ bit});
        rows.push_back({{x + " = 0", "XP = " + at, "LOADBIT " + x + ", XP, 1"}, x, bit});
        rows.push_back({{x + " = " + std::to_string(all), "XP = " + at, "LOADBIT " + x + ", XP, 0"}, x, all ^ bit});
        rows.push_back({{x + " = 0", "XP = " + before, "LOADBIT " + x + ", XP + 1, 1"}, x, bit});
        rows.push_back({{x + " = " + one, "XP = " + at, "R = GETBIT " + x + ", XP"}, "R", 1});
        rows.push_back({{x + " = " + rest, "XP = " + at, "RW = GETBIT " + x + ", XP"}, "RW", 0});
        rows.push_back({{x + " = " + one, "XP = " + before, "RT = GETBIT " + x + ", XP + 1"}, "RT", 1});
        if (dwords) rows.push_back({{x + " = " + one, "XP = " + at, "RDW = GETBIT " + x + ", XP"}, "RDW", 1});
    }
    return rows;
}

struct Bit_part {
    const char* device;
    int bank_end;  // bank 0's last general-purpose byte
    std::size_t per_program;
};

const Bit_part Bit_parts[] = {
    {"16F505", 0x1F, 12},
    {"16F877A", 0x7F, 100},
    {"18F452", 0, 100},
};

bool Bit_dwords(const Bit_part& part) { return std::string(part.device) != "16F505"; }

Chip_program::Lines Bit_rest(const Bit_part& part, const Bit_subject& s, const std::vector<Bit_row>& rows,
                             std::size_t first, std::size_t count) {
    Chip_program::Lines lines = {"DIM " + std::string(s.name) + " AS " + s.type, "DIM XP AS BYTE", "DIM R AS BYTE",
                                 "DIM RW AS WORD", "DIM RT AS BIT", "DIM FAILS AS BYTE", "DIM BAD AS BYTE"};
    if (Bit_dwords(part)) lines.push_back("DIM RDW AS DWORD");
    lines.push_back("FAILS = 0 : BAD = 0");
    for (std::size_t n = first; n < first + count; ++n) {
        lines.insert(lines.end(), rows[n].lines.begin(), rows[n].lines.end());
        lines.push_back("IF " + rows[n].checked + " <> " + std::to_string(rows[n].expected) +
                        " THEN BAD = " + std::to_string(n + 1) + " : FAILS = FAILS + 1");
    }
    lines.insert(lines.end(), {"FIN:", "END"});
    return lines;
}

struct Bit_layout {
    const Bit_part* part;
    const Bit_subject* subject;
    bool across;
};

void PrintTo(const Bit_layout& layout, std::ostream* out) {
    *out << layout.part->device << ", " << layout.subject->type << (layout.across ? " across a bank end" : "");
}

class Bit_position_on : public ::testing::TestWithParam<Bit_layout> {};

TEST_P(Bit_position_on, ARunTimePositionIsTakenModuloTheWidth) {
    if (!Require_chip_tools()) return;
    const Bit_layout& layout = GetParam();
    const Bit_part& part = *layout.part;
    const Bit_subject& s = *layout.subject;
    const std::vector<Bit_row> rows = Bit_rows(s, Bit_dwords(part));
    for (std::size_t first = 0; first < rows.size(); first += part.per_program) {
        const std::size_t count = std::min(part.per_program, rows.size() - first);
        const Chip_program::Lines head = {"DEVICE " + std::string(part.device)};
        const Chip_program::Lines rest = Bit_rest(part, s, rows, first, count);
        Chip_program program;
        auto compile = [&](const Chip_program::Lines& lines) { return program.Compile(lines); };
        if (layout.across) {
            ASSERT_GE(Compile_aimed(compile, head, rest, s.name, part.bank_end), 0) << program.Report();
            ASSERT_FALSE(Layout_of(s.name).Contiguous()) << s.name << " lies across the bank end";
        } else {
            Chip_program::Lines lines = head;
            lines.insert(lines.end(), rest.begin(), rest.end());
            ASSERT_TRUE(compile(lines)) << program.Report();
        }
        const Simulation sim = program.Run(part.device, "FIN", 400000);
        ASSERT_TRUE(sim.ok() && sim.reached_label) << sim.log << program.Report();
        const int bad = sim.byte("BAD");
        EXPECT_EQ(sim.byte("FAILS"), 0) << part.device << ": the last row that failed: "
                                        << (bad > 0 ? rows[static_cast<std::size_t>(bad - 1)].Text() : "none");
    }
}

std::vector<Bit_layout> Bit_layouts() {
    std::vector<Bit_layout> layouts;
    for (const Bit_part& part : Bit_parts)
        for (const Bit_subject& s : Bit_subjects) {
            if (s.width == 32 && !Bit_dwords(part)) continue;
            layouts.push_back({&part, &s, false});
            if (s.width > 8 && part.bank_end > 0) layouts.push_back({&part, &s, true});
        }
    return layouts;
}

INSTANTIATE_TEST_SUITE_P(Parts, Bit_position_on, ::testing::ValuesIn(Bit_layouts()), [](const auto& info) {
    return std::string("pic") + info.param.part->device + "_" + info.param.subject->type +
           (info.param.across ? "_across" : "");
});

// GETBIT at a run-time position alone in a program, into each kind of
// target, of each kind of variable: one run of pass 3 (the fixture fails a
// compile that takes more), and the bit it reads.
TEST(Bit_position_programs, GetbitAloneTakesOneRunOfPassThree) {
    if (!Require_chip_tools()) return;
    for (const Bit_part& part : Bit_parts)
        for (const Bit_subject& s : Bit_subjects) {
            if (s.width == 32 && !Bit_dwords(part)) continue;
            for (const char* target : {"BYTE", "WORD", "BIT", "DWORD"}) {
                if (std::string(target) == "DWORD" && !Bit_dwords(part)) continue;
                const std::string where = std::string(part.device) + ": " + target + " = GETBIT " + s.type;
                Chip_program program;
                ASSERT_TRUE(program.Compile({"DEVICE " + std::string(part.device),
                                             "DIM XV AS " + std::string(s.type), "DIM XP AS BYTE",
                                             "DIM GV AS " + std::string(target), "DIM HV AS " + std::string(target),
                                             "DIM OKG AS BYTE", "DIM OKH AS BYTE", "XV = 6 : XP = 2",
                                             "GV = GETBIT XV, XP", "XP = 3", "HV = GETBIT XV, XP",
                                             "OKG = 0 : OKH = 0", "IF GV = 1 THEN OKG = 1", "IF HV = 0 THEN OKH = 1",
                                             "FIN:", "END"}))
                    << where << program.Report();
                const Simulation sim = program.Run(part.device, "FIN", 100000);
                ASSERT_TRUE(sim.ok() && sim.reached_label) << where << sim.log;
                EXPECT_EQ(sim.byte("OKG"), 1) << where << ": bit 2 of 6";
                EXPECT_EQ(sim.byte("OKH"), 1) << where << ": bit 3 of 6";
            }
        }
}

}  // namespace
}  // namespace quarlo::test
