// A WORD array element read as an operand, with an index the statement
// computes (IB + 1), a variable index (IB1) and a constant one (1): in a
// condition with every relation, on either side, under AND and OR, in WHILE
// and REPEAT, in an expression, an assignment, LOOKDOWNL; and into the very
// variable that holds its index (IW = AR[IW], IW = AR[IW.HIGHBYTE]).
//
// On the 12-bit core an array that a bank end splits is reached through
// find@address once for each byte of the element, each time from the index:
// the byte of the target that holds the index must be written last. A
// condition's operand is a temporary that first held its own index (IB + 1
// went into TNC@VAR0, and so did the element); it once took the element's
// low byte and read its high byte from the element that byte named.
//
// On the 12-bit core FSR's bank bits are also the selected bank: an array in
// one bank that begins in the bytes every bank shares (0x08 to 0x0F on the
// 16F505) selects no bank by its name, and once left FSR on the bank of the
// variable named between the element's two bytes (a result, a value).
//
// AR = 5, 258, 772: element 1 is $0102, and a high byte read from the element
// its low byte names (2) would make it $0302. IB = 0, IB1 = 1, W = 258,
// W2 = 300 before every row; WB = 4660, VB = 7 and IFAR = 1 are declared
// after the results (past bank 0 on the 16F505). Each part runs the rows with the array aimed
// across a bank end (AR#0 two bytes before it, element 1 split: 16F505 0x1F/0x30, 16F877A
// 0x7F/0xA0) and in one bank; the 18F452 reaches every array through FSR0.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "programs/Program_text.h"
#include "statements/Chip_program.h"
#include "support/Ram_padding.h"
#include "symbols/Variable_layout.h"

namespace quarlo::test {
namespace {

// One row: its lines ({I} the index, {R} its result), the result's type
// and the value worked out by hand. every_index: run with each index form,
// else once as written.
struct Element_operand_row {
    std::vector<std::string> lines;
    const char* type;
    int64_t expected;
    bool every_index = true;
};

const std::vector<Element_operand_row>& Element_operand_rows() {
    static const std::vector<Element_operand_row> rows = {
        // Each relation, the element on the left.
        {{"{R} = 0", "IF AR[{I}] = W THEN {R} = 1"}, "BYTE", 1},
        {{"{R} = 0", "IF AR[{I}] <> W THEN {R} = 1"}, "BYTE", 0},
        {{"{R} = 0", "IF AR[{I}] < 259 THEN {R} = 1"}, "BYTE", 1},
        {{"{R} = 0", "IF AR[{I}] > 300 THEN {R} = 1"}, "BYTE", 0},
        {{"{R} = 0", "IF AR[{I}] <= W THEN {R} = 1"}, "BYTE", 1},
        {{"{R} = 0", "IF AR[{I}] >= 259 THEN {R} = 1"}, "BYTE", 0},
        // On the right, beside a BYTE, under AND and OR, in a block.
        {{"{R} = 0", "IF W2 > AR[{I}] THEN {R} = 1"}, "BYTE", 1},
        {{"{R} = 0", "IF IB1 < AR[{I}] THEN {R} = 1"}, "BYTE", 1},
        {{"{R} = 0", "IF IB = 0 AND AR[{I}] = W THEN {R} = 1"}, "BYTE", 1},
        {{"{R} = 0", "IF AR[{I}] = 770 OR IB = 1 THEN {R} = 1"}, "BYTE", 0},
        {{"IF AR[{I}] = W THEN", "{R} = 1", "ELSE", "{R} = 2", "ENDIF"}, "BYTE", 1},
        // Loops: WHILE runs while it holds, REPEAT stops when it holds.
        {{"{R} = 0", "WHILE AR[{I}] = W AND {R} < 3", "{R} = {R} + 1", "WEND"}, "BYTE", 3},
        {{"{R} = 0", "REPEAT", "{R} = {R} + 1", "UNTIL AR[{I}] = W OR {R} = 3"}, "BYTE", 1},
        // Values.
        {{"{R} = AR[{I}]"}, "WORD", 258},
        {{"{R} = AR[{I}]"}, "BYTE", 2},
        {{"{R} = AR[{I}] + 1"}, "WORD", 259},
        {{"{R} = W2 - AR[{I}]"}, "WORD", 42},
        {{"LOOKDOWNL AR[{I}], [5, 258, 772], {R}"}, "BYTE", 1},
        // Stores of a value from another bank (WB, VB), then the element read.
        {{"AR[{I}] = WB", "{R} = AR[1]", "AR[1] = 258"}, "WORD", 4660},
        {{"AR[{I}] = VB", "{R} = AR[1]", "AR[1] = 258"}, "WORD", 7},
        {{"AR[{I}] = 4661", "{R} = AR[1]", "AR[1] = 258"}, "WORD", 4661},
        {{"{R} = 0", "IF AR[IFAR] = W THEN {R} = 1"}, "BYTE", 1, false},
        // A BYTE array after it (BR = 9, 2, 4): its element into a WORD, a
        // store of a value from another bank.
        {{"{R} = BR[{I}]"}, "WORD", 2},
        {{"{R} = 0", "IF BR[{I}] = 2 THEN {R} = 1"}, "BYTE", 1},
        {{"BR[{I}] = VB", "{R} = BR[1]", "BR[1] = 2"}, "BYTE", 7},
        // The target holds the index: its low byte, its high byte.
        {{"IW = 1", "IW = AR[IW]", "{R} = IW"}, "WORD", 258, false},
        {{"IW = 256", "IW = AR[IW.HIGHBYTE]", "{R} = IW"}, "WORD", 258, false},
        {{"IW = 2", "IW = AR[IW - 1]", "{R} = IW"}, "WORD", 258, false},
    };
    return rows;
}

const char* const Element_index_forms[] = {"IB + 1", "IB1", "1"};

// A row as it runs: its lines with the index form in place.
struct Element_case {
    const Element_operand_row* row;
    std::string index;  // "" for a row run as written
    std::string Text() const {
        std::string text;
        for (const auto& line : row->lines) text += (text.empty() ? "" : " : ") + line;
        return index.empty() ? text : text + "   with {I} = " + index;
    }
};

std::vector<Element_case> Element_cases() {
    std::vector<Element_case> cases;
    for (const auto& row : Element_operand_rows()) {
        if (!row.every_index) {
            cases.push_back({&row, ""});
            continue;
        }
        for (const char* form : Element_index_forms) cases.push_back({&row, form});
    }
    return cases;
}

std::string Element_replaced(std::string line, const std::string& from, const std::string& to) {
    for (std::size_t at = line.find(from); at != std::string::npos; at = line.find(from, at + to.size()))
        line.replace(at, from.size(), to);
    return line;
}

std::string Element_result(std::size_t n) { return "R" + std::to_string(n); }

struct Element_part {
    const char* device;
    int bank_end;  // the last byte of bank 0's general-purpose RAM; 0: no bank end to cross
    int cases;     // cases per program
};

const Element_part Element_parts[] = {
    {"16F505", 0x1F, 14},
    {"16F877A", 0x7F, 0},
    {"18F452", 0, 0},
};

// The declarations before the array, and the rest of a program of some cases.
Chip_program::Lines Element_head(const Element_part& part) { return {"DEVICE " + std::string(part.device)}; }

Chip_program::Lines Element_rest(const std::vector<Element_case>& cases, std::size_t first, std::size_t count) {
    Chip_program::Lines lines = {"DIM AR[3] AS WORD", "DIM BR[3] AS BYTE", "DIM IB AS BYTE", "DIM IB1 AS BYTE", "DIM W AS WORD",
                                 "DIM W2 AS WORD", "DIM IW AS WORD"};
    for (std::size_t n = first; n < first + count; ++n)
        lines.push_back("DIM " + Element_result(n) + " AS " + cases[n].row->type);
    // Declared after the results: on the 16F505 they lie past bank 0.
    lines.insert(lines.end(), {"DIM WB AS WORD", "DIM VB AS BYTE", "DIM IFAR AS BYTE", "WB = 4660 : VB = 7 : IFAR = 1",
                               "AR[0] = 5", "AR[1] = 258", "AR[2] = 772", "BR[0] = 9", "BR[1] = 2", "BR[2] = 4"});
    for (std::size_t n = first; n < first + count; ++n) {
        lines.push_back("IB = 0 : IB1 = 1 : W = 258 : W2 = 300");
        for (std::string line : cases[n].row->lines) {
            line = Element_replaced(line, "{I}", cases[n].index);
            lines.push_back(Element_replaced(line, "{R}", Element_result(n)));
        }
    }
    lines.insert(lines.end(), {"FIN:", "END"});
    return lines;
}

int Element_bytes(const char* type) { return std::string(type) == "WORD" ? 2 : 1; }

struct Element_layout {
    const Element_part* part;
    bool across;
};

void PrintTo(const Element_layout& layout, std::ostream* out) {
    *out << layout.part->device << (layout.across ? ", the array across a bank end" : ", the array in one bank");
}

class Element_operand_on : public ::testing::TestWithParam<Element_layout> {};

TEST_P(Element_operand_on, TheElementIsReadWhole) {
    if (!Require_chip_tools()) return;
    const Element_layout& layout = GetParam();
    const Element_part& part = *layout.part;
    const std::vector<Element_case> cases = Element_cases();
    const std::size_t per_program = part.cases > 0 ? static_cast<std::size_t>(part.cases) : cases.size();
    int shared_head = 0;  // programs with AR from the shared bytes on and WB past bank 0
    for (std::size_t first = 0; first < cases.size(); first += per_program) {
        const std::size_t count = std::min(per_program, cases.size() - first);
        const Chip_program::Lines rest = Element_rest(cases, first, count);
        Chip_program program;
        auto compile = [&](const Chip_program::Lines& lines) { return program.Compile(lines); };
        if (layout.across) {
            // Element 1 split: A#0 two bytes before the bank end.
            ASSERT_GE(Compile_aimed(compile, Element_head(part), rest, "AR#0", part.bank_end - 2), 0)
                << program.Report();
            ASSERT_FALSE(Layout_of_array("AR").In_one_bank()) << part.device;
            ASSERT_FALSE(Layout_of_element("AR", 1).In_one_bank()) << part.device << ": element 1 is split";
        } else {
            Chip_program::Lines lines = Element_head(part);
            lines.insert(lines.end(), rest.begin(), rest.end());
            ASSERT_TRUE(compile(lines)) << program.Report();
            ASSERT_TRUE(Layout_of_array("AR").In_one_bank()) << part.device;
            if (Address_after_compile("AR#0") <= 0x0F && Address_after_compile("WB") >= 0x30) ++shared_head;
        }
        const Simulation sim = program.Run(part.device, "FIN", 400000);
        ASSERT_TRUE(sim.ok() && sim.reached_label) << sim.log << program.Report();
        for (std::size_t n = first; n < first + count; ++n)
            EXPECT_EQ(Value_by_byte_names(sim, Element_result(n), Element_bytes(cases[n].row->type)),
                      cases[n].row->expected)
                << part.device << ": " << cases[n].Text();
    }
    if (!layout.across && std::string(part.device) == "16F505") {
        EXPECT_GT(shared_head, 0) << "no program has AR begin in the bytes every bank shares and WB past bank 0";
    }
}

INSTANTIATE_TEST_SUITE_P(Parts, Element_operand_on,
                         ::testing::Values(Element_layout{&Element_parts[0], true},
                                           Element_layout{&Element_parts[0], false},
                                           Element_layout{&Element_parts[1], true},
                                           Element_layout{&Element_parts[1], false},
                                           Element_layout{&Element_parts[2], false}),
                         [](const auto& info) {
                             return std::string("pic") + info.param.part->device +
                                    (info.param.across ? "_across" : "_one_bank");
                         });

}  // namespace
}  // namespace quarlo::test
