// The float include inc/FL14SC.INC on the chip, against the host's IEEE
// single arithmetic carried over to the chip's float format.
//
// One 16F877A program holds every routine and runs them all: thousands of
// operand pairs from a 32-bit LFSR on the chip, and every pair of a table of
// edge values. Each call is logged through writes to one register (gpsim's
// "log w"): the routine's number, the operands, then W and accumulator A
// after the call. The host reads the log back and checks every record
// (Float_model.h: every result correctly rounded, 0 units of the last place).
//
// QUARLO_FULL_MATRIX set: more random pairs and a larger edge table.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "../statements/Chip_program.h"
#include "../statements/Port_write_log.h"
#include "Float_model.h"
#include "support/Simulator.h"
#include "support/Test_support.h"

namespace quarlo::test::float_model {
namespace {

// ---------------------------------------------------------------- the program

// The 16F877A's part of the matrix program: the tables as computed jumps
// (RETLW) within the first 256 words. upper_page: the include sits in the
// top code page (org 1800h) and every call of a routine goes there through
// PCLATH, as from the paging macro.
Matrix_core Core_14(const std::vector<Chip_float>& edges, const std::vector<uint32_t>& integers, bool upper_page) {
    Matrix_core core;
    core.words = Words_14;
    // The watchdog off: the runs take longer than its period.
    core.processor_lines = "\tprocessor 16f877a\n\tradix dec\n\terrorlevel -302\n\t__config 0x3FFB\n";
    core.tables = "edge@t\taddwf 2,f\n";
    for (const auto& e : edges)
        core.tables += "\tretlw " + Db(e.e) + "\n\tretlw " + Db(e.h) + "\n\tretlw " + Db(e.m) + "\n\tretlw " + Db(e.l) + "\n";
    EXPECT_LT(edges.size() * 4 + integers.size() * 4 + 3, 256u) << "both tables in the first 256 words";
    core.tables += "int@t\taddwf 2,f\n";
    for (uint32_t v : integers)
        for (int shift : {24, 16, 8, 0}) core.tables += "\tretlw " + Db((v >> shift) & 255u) + "\n";
    core.loaders = R"(; A from edge EI, B from edge EJ
ld@fl	movf EI,w
	movwf EX
	bcf 3,0
	rlf EX,f
	rlf EX,f
	call ld@byte
	movwf _AEXP
	call ld@byte
	movwf TNC_AARGHHH
	call ld@byte
	movwf TNC_AARGHH
	call ld@byte
	movwf TNC_AARGH
	clrf TNC_AARG
	movf EJ,w
	movwf EX
	bcf 3,0
	rlf EX,f
	rlf EX,f
	call ld@byte
	movwf _BEXP
	call ld@byte
	movwf TNC_BARGHHH
	call ld@byte
	movwf TNC_BARGHH
	call ld@byte
	movwf TNC_BARGH
	return
ld@byte	movf EX,w
	incf EX,f
	goto edge@t
; A as an integer from integer EI
ld@int	movf EI,w
	movwf EX
	bcf 3,0
	rlf EX,f
	rlf EX,f
	call ld@ib
	movwf TNC_AARGHHH
	call ld@ib
	movwf TNC_AARGHH
	call ld@ib
	movwf TNC_AARGH
	call ld@ib
	movwf TNC_AARG
	return
ld@ib	movf EX,w
	incf EX,f
	goto int@t
)";
    core.bank_select = "\tbcf 3,5\n\tbcf 3,6\n";
    core.include_at = upper_page ? 0x1800 : -1;
    core.far_calls = upper_page;
    return core;
}

void Run_and_check(const std::vector<Random_section>& sections, const std::vector<Chip_float>& edges,
                   const std::vector<uint32_t>& integers, bool upper_page) {
    Run_matrix("16F877A", Core_14(edges, integers, upper_page), sections, edges.size(), integers.size(),
               Bin_folder() + "/INC/FL14SC.INC");
}

TEST(Float_routines_14, EveryRoutineAgainstTheHostOnRandomAndEdgeOperands) {
    if (!Require_chip_tools()) return;
    Run_and_check(Sections(Full_matrix_wanted() ? 10000 : 2000), Edge_floats(), Edge_integers(), false);
}

// Every pair of the values that reach the rare paths, through every
// two-operand routine.
TEST(Float_routines_14, ThePairsOfRarePaths) {
    if (!Require_chip_tools()) return;
    Run_and_check({}, Rare_path_floats(), Edge_integers(), false);
}

// The include in the top code page, entered with PCLATH pointing there: its
// own jumps and calls stay in that page.
TEST(Float_routines_14, EveryRoutineInTheTopCodePage) {
    if (!Require_chip_tools()) return;
    auto edges = Edge_floats();
    edges.resize(12);
    Run_and_check(Sections(200), edges, Edge_integers(), true);
}

}  // namespace
}  // namespace quarlo::test::float_model
