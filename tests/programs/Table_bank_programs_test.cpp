// LOOKDOWN, LOOKDOWNL, LOOKUP and LOOKUPL of a variable outside bank 0, by
// every road out of the statement (found, not found, a WORD past the
// table's reach): the code after the statement is written for bank 0, and
// it must find bank 0 selected.
//
// On the 16-bit core LOOKDOWN's search loop branched back to its head with
// the value's bank selected, and the head is written for bank 0: a search
// that found nothing left BSR at the value's bank, and the next statement
// wrote into that bank. LOOKUP of a WORD index went to its second range
// check with the index's bank selected by the same kind of branch.
//
// Each row: R2 (a byte of bank 0 that needs the bank selected: $90 on the
// 18F452, where $00-$7F is the access bank) is cleared, the statement runs,
// then R2 = the row's number; the bank is then selected by hand (an
// instruction line, which the compiler follows) and R2 read back. The row's
// own result must be the one worked out by hand. The searched variables lie
// in the part's last bank: XV (BYTE), XW (WORD), XD (DWORD, not on the
// 12-bit core).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "programs/Program_text.h"
#include "statements/Chip_program.h"

namespace quarlo::test {
namespace {

struct Table_bank_row {
    const char* set;        // the searched variable's value
    const char* statement;  // leaves its result in R ("R = 99" before it)
    int expected;           // R afterwards
    bool dword = false;     // needs a DWORD (not on the 12-bit core)
};

const Table_bank_row Table_bank_rows[] = {
    // LOOKDOWN: not found, found; a WORD past 255 and within it.
    {"XV = 7", "LOOKDOWN XV, [15, 16], R", 99},
    {"XV = 16", "LOOKDOWN XV, [15, 16], R", 1},
    {"XW = 300", "LOOKDOWN XW, [15, 16], R", 99},
    {"XW = 16", "LOOKDOWN XW, [15, 16], R", 1},
    {"XW = 7", "LOOKDOWN XW, [15, 16], R", 99},
    {"XV = 7", "R = LOOKDOWN XV, [15, 16]", 99},
    {"XV = 15", "IF LOOKDOWN XV, [15, 16] = 0 THEN R = 3", 3},
    // LOOKDOWNL, plain and with each kind of relation.
    {"XV = 7", "LOOKDOWNL XV, [15, 16], R", 99},
    {"XW = 300", "LOOKDOWNL XW, [15, 300], R", 1},
    {"XV = 7", "LOOKDOWNL XV, < [15, 16, 3], R", 2},
    {"XV = 7", "LOOKDOWNL XV, > [1, 2], R", 99},
    {"XV = 7", "LOOKDOWNL XV, <> [7, 7], R", 99},
    // LOOKUP and LOOKUPL: within the table, past it, a WORD past 255.
    {"XV = 2", "LOOKUP XV, [15, 16, 17], R", 17},
    {"XV = 3", "LOOKUP XV, [15, 16, 17], R", 99},
    {"XW = 1", "LOOKUP XW, [15, 16, 17], R", 16},
    {"XW = 3", "LOOKUP XW, [15, 16, 17], R", 99},
    {"XW = 300", "LOOKUP XW, [15, 16, 17], R", 99},
    {"XW = 1", "LOOKUPL XW, [15, 16, 17], R", 16},
    {"XW = 256", "LOOKUPL XW, [15, 16, 17], R", 99},
    // A DWORD index: its upper WORD counts.
    {"XD = 2", "LOOKUP XD, [15, 16, 17], R", 17, true},
    {"XD = 65537", "LOOKUP XD, [15, 16, 17], R", 99, true},
    {"XD = 65536", "LOOKUPL XD, [15, 16, 17], R", 99, true},
};

struct Table_bank_part {
    const char* device;
    const char* xv;  // the AT addresses in the last bank
    const char* xw;
    const char* xd;  // "" on the 12-bit core
    const char* r2;  // AT for R2 ("" where the arrangement puts it in bank 0)
    std::vector<std::string> bank_zero;  // the instruction lines that select bank 0
    std::size_t per_program;             // rows a program holds (the 12-bit tables stand in page halves)
};

const Table_bank_part Table_bank_parts[] = {
    {"18F452", "$508", "$50A", "$50C", "AT $90", {"@ Movlb 0"}, 30},
    {"16F877A", "$1A0", "$1A2", "$1A4", "", {"@ Bcf STATUS,5", "@ Bcf STATUS,6"}, 30},
    {"16F505", "$70", "$72", "", "", {"@ Bcf FSR,5", "@ Bcf FSR,6"}, 3},
};

void PrintTo(const Table_bank_part& part, std::ostream* out) { *out << part.device; }

std::string Table_bank_result(std::size_t n) { return "RS" + std::to_string(n); }
std::string Table_bank_back(std::size_t n) { return "BK" + std::to_string(n); }

class Table_bank_on : public ::testing::TestWithParam<Table_bank_part> {};

TEST_P(Table_bank_on, EveryRoadOutLeavesBankZeroSelected) {
    if (!Require_chip_tools()) return;
    const Table_bank_part& part = GetParam();
    const bool dwords = *part.xd != '\0';
    std::vector<std::size_t> rows;
    for (std::size_t n = 0; n < std::size(Table_bank_rows); ++n)
        if (dwords || !Table_bank_rows[n].dword) rows.push_back(n);
    for (std::size_t first = 0; first < rows.size(); first += part.per_program) {
        const std::vector<std::size_t> batch(rows.begin() + static_cast<std::ptrdiff_t>(first),
                                             rows.begin() + static_cast<std::ptrdiff_t>(
                                                                std::min(rows.size(), first + part.per_program)));
        Chip_program::Lines lines = {"DEVICE " + std::string(part.device),
                                     "DIM XV AS BYTE AT " + std::string(part.xv),
                                     "DIM XW AS WORD AT " + std::string(part.xw),
                                     "DIM R AS BYTE",
                                     "DIM R2 AS BYTE " + std::string(part.r2)};
        if (dwords) lines.push_back("DIM XD AS DWORD AT " + std::string(part.xd));
        for (std::size_t n : batch) {
            lines.push_back("DIM " + Table_bank_result(n) + " AS BYTE");
            lines.push_back("DIM " + Table_bank_back(n) + " AS BYTE");
        }
        for (std::size_t n : batch) {
            const Table_bank_row& row = Table_bank_rows[n];
            lines.insert(lines.end(), {"R = 99 : R2 = 0", row.set, row.statement, "R2 = " + std::to_string(n + 1)});
            lines.insert(lines.end(), part.bank_zero.begin(), part.bank_zero.end());
            lines.push_back(Table_bank_back(n) + " = R2 : " + Table_bank_result(n) + " = R");
        }
        lines.insert(lines.end(), {"FIN:", "END"});
        Chip_program program;
        ASSERT_TRUE(program.Compile(lines)) << program.Report();
        const Simulation sim = program.Run(part.device, "FIN", 400000);
        ASSERT_TRUE(sim.ok() && sim.reached_label) << sim.log << program.Report();
        for (std::size_t n : batch) {
            const Table_bank_row& row = Table_bank_rows[n];
            EXPECT_EQ(sim.byte(Table_bank_result(n)), row.expected)
                << part.device << ": " << row.set << " : " << row.statement;
            EXPECT_EQ(sim.byte(Table_bank_back(n)), static_cast<int>(n + 1))
                << part.device << ": after " << row.set << " : " << row.statement
                << " the next statement wrote another bank";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Parts, Table_bank_on, ::testing::ValuesIn(Table_bank_parts),
                         [](const auto& info) { return std::string("pic") + info.param.device; });

}  // namespace
}  // namespace quarlo::test
