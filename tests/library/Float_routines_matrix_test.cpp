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

// upper_page: the include sits in the top code page (org 1800h) and every
// call of a routine goes there through PCLATH, as from the paging macro.
std::string Program(const std::vector<Random_section>& sections, const std::vector<Chip_float>& edges,
                    const std::vector<uint32_t>& integers, bool upper_page) {
    // The watchdog off: the runs take longer than its period.
    std::string t = "\tprocessor 16f877a\n\tradix dec\n\terrorlevel -302\n\t__config 0x3FFB\n";
    for (const auto& info : Routines) t += std::string(info.label) + "_REQ = 1\n";
    int address = 0x20;
    for (const auto& name : Register_names()) t += name + " equ " + std::to_string(address++) + "\n";
    t += "LOG equ " + std::to_string(Log_address) + "\n";
    address = 0x61;
    for (const char* name : {"RND", "RNDH", "RNDHH", "RNDHHH", "RCNT", "CNT", "CNTH", "EI", "EJ", "EX", "TMP"})
        t += std::string(name) + " equ " + std::to_string(address++) + "\n";
    // The tables come first: a computed jump within the first 256 words.
    t += "\torg 0\n\tgoto main\nedge@t\taddwf 2,f\n";
    for (const auto& e : edges)
        t += "\tretlw " + Db(e.e) + "\n\tretlw " + Db(e.h) + "\n\tretlw " + Db(e.m) + "\n\tretlw " + Db(e.l) + "\n";
    EXPECT_LT(edges.size() * 4 + integers.size() * 4 + 3, 256u) << "both tables in the first 256 words";
    t += "int@t\taddwf 2,f\n";
    for (uint32_t v : integers)
        for (int shift : {24, 16, 8, 0}) t += "\tretlw " + Db((v >> shift) & 255u) + "\n";
    const std::string include = "\t#include \"" + Bin_folder() + "/INC/FL14SC.INC\"\n";
    if (upper_page) t += "lib@here = $\n\torg 0x1800\n" + include + "\torg lib@here\n";
    else t += include;
    t += Harness_text(Words_14);
    t += R"(; A from edge EI, B from edge EJ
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
main	bcf 3,5
	bcf 3,6
	movlw 0x5A
	movwf RND
	movlw 0xC3
	movwf RNDH
	movlw 0x17
	movwf RNDHH
	movlw 0xE9
	movwf RNDHHH
)";
    auto call_logged = [upper_page](Routine r) {
        const std::string label = Label_of(r);
        const std::string call = upper_page ? "\tmovlw high " + label + "\n\tmovwf 10\n\tcall " + label + "\n\tclrf 10\n"
                                            : "\tcall " + label + "\n";
        return "\tmovlw " + std::to_string(static_cast<int>(r)) + "\n\tcall log@in\n" + call + "\tcall log@out\n";
    };
    int section = 0;
    for (const auto& s : sections) {
        // The two-byte count loop runs count & 255 + 256 * (count >> 8) times
        // only with a low byte that is not 0.
        EXPECT_NE(s.count & 255, 0) << Label_of(s.routine);
        const std::string loop = "rs@" + std::to_string(section++);
        t += "\tmovlw " + Db(static_cast<uint32_t>(s.count) & 255u) + "\n\tmovwf CNT\n\tmovlw " +
             Db(static_cast<uint32_t>(s.count) >> 8) + "\n\tmovwf CNTH\n\tincf CNTH,f\n";
        t += loop + "\tcall " + s.operands + "\n" + call_logged(s.routine);
        t += "\tdecfsz CNT,f\n\tgoto " + loop + "\n\tdecfsz CNTH,f\n\tgoto " + loop + "\n";
    }
    // Every edge pair through the two-operand routines, every edge through
    // INT@3232, every edge integer through the conversions.
    t += "\tclrf EI\ned@i\tclrf EJ\ned@j\n";
    for (Routine r : Edge_pair_routines) t += "\tcall ld@fl\n" + call_logged(r);
    t += "\tincf EJ,f\n\tmovf EJ,w\n\txorlw " + Db(static_cast<uint32_t>(edges.size())) + "\n\tbtfss 3,2\n\tgoto ed@j\n";
    t += "\tcall ld@fl\n" + call_logged(Routine::Int);
    t += "\tincf EI,f\n\tmovf EI,w\n\txorlw " + Db(static_cast<uint32_t>(edges.size())) + "\n\tbtfss 3,2\n\tgoto ed@i\n";
    t += "\tclrf EI\nei@i\n";
    for (Routine r : Conversion_routines) t += "\tcall ld@int\n" + call_logged(r);
    t += "\tincf EI,f\n\tmovf EI,w\n\txorlw " + Db(static_cast<uint32_t>(integers.size())) + "\n\tbtfss 3,2\n\tgoto ei@i\n";
    t += "done\tgoto done\n\tend\n";
    return t;
}

// Runs the program and checks every logged call; prints the calls and the
// largest error per routine.
void Run_and_check(const std::vector<Random_section>& sections, const std::vector<Chip_float>& edges,
                   const std::vector<uint32_t>& integers, bool upper_page) {
    Temp_folder folder;
    const std::string log_path = folder.file("FLOAT.LOG");
    auto options = Simulation_options::For("16F877A", "done", 400000000);
    options.timeout_seconds = 1200;
    options.setup_commands = {"log on \"" + log_path + "\"", "log w " + std::to_string(Log_address)};
    const Simulation sim = Simulate_assembler(Program(sections, edges, integers, upper_page), options);
    ASSERT_TRUE(sim.assembled) << sim.assembler_errors;
    ASSERT_TRUE(sim.ok() && sim.reached_label) << sim.log;
    if (upper_page) {
        EXPECT_GE(*sim.address("FPA@32"), 0x1800);
        EXPECT_GE(*sim.address("TAGTB@32"), 0x1800);
    }

    Check_logged_calls(Logged_register_values(log_path, Log_address),
                       Expected_calls(sections, edges.size(), integers.size()));
    std::printf("%llu cycles\n", static_cast<unsigned long long>(sim.cycles));
}

TEST(Float_routines_14, EveryRoutineAgainstTheHostOnRandomAndEdgeOperands) {
    if (!Have_chip_tools()) GTEST_SKIP() << "gpasm or gpsim is not installed";
    Run_and_check(Sections(Full_matrix_wanted() ? 10000 : 2000), Edge_floats(), Edge_integers(), false);
}

// Every pair of the values that reach the rare paths, through every
// two-operand routine.
TEST(Float_routines_14, ThePairsOfRarePaths) {
    if (!Have_chip_tools()) GTEST_SKIP() << "gpasm or gpsim is not installed";
    Run_and_check({}, Rare_path_floats(), Edge_integers(), false);
}

// The include in the top code page, entered with PCLATH pointing there: its
// own jumps and calls stay in that page.
TEST(Float_routines_14, EveryRoutineInTheTopCodePage) {
    if (!Have_chip_tools()) GTEST_SKIP() << "gpasm or gpsim is not installed";
    auto edges = Edge_floats();
    edges.resize(12);
    Run_and_check(Sections(200), edges, Edge_integers(), true);
}

}  // namespace
}  // namespace quarlo::test::float_model
