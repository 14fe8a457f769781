// The chip harness on hand-written programs with their own prelude: the
// generated .lpb include, variables placed by EQU in several banks, a loop,
// and a stop label.
#include "support/Simulator.h"

#include <gtest/gtest.h>
#include <gtest/gtest-spi.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "driver/Pass_agreement.h"
#include "source/File_paths.h"

namespace quarlo::test {
namespace {

// 16F877A: counts 1..10 into SUM (bank 0), writes a marker into each of
// banks 1 to 3 through RP0/RP1, and a word 0x1234 into WORDV.
const char* Loop_16f877a = R"(	LIST P = 16F877A, r = DEC
	#include "P16F877A.lpb"
	__CONFIG HS_OSC & WDT_OFF & LVP_OFF
SUM	EQU 32
COUNT	EQU 33
WORDV	EQU 34
INBANK1	EQU 160
INBANK2	EQU 272
INBANK3	EQU 400
	org 0
	clrf SUM
	movlw 10
	movwf COUNT
loop	movf COUNT,w
	addwf SUM,f
	decfsz COUNT,f
	goto loop
	movlw 0x34
	movwf WORDV
	movlw 0x12
	movwf WORDV+1
	bsf STATUS,RP0
	movlw 11
	movwf INBANK1
	bcf STATUS,RP0
	bsf STATUS,RP1
	movlw 22
	movwf INBANK2
	bsf STATUS,RP0
	movlw 33
	movwf INBANK3
	bcf STATUS,RP0
	bcf STATUS,RP1
	movlw 0x0F
	bsf STATUS,RP0
	movwf TRISB
	bcf STATUS,RP0
	movlw 0xA5
done	goto done
	end
)";

// 12F509: fills 0x10..0x14 with 5..1 and writes into bank 1 (0x30) through
// FSR bit 5.
const char* Loop_12f509 = R"(	LIST P = 12F509, r = DEC
	#include "P12F509.lpb"
	__CONFIG INTRC_OSC & WDT_OFF & MCLRE_OFF
TABLE	EQU 16
COUNT	EQU 7
HIGHV	EQU 48
	org 0
	movlw 5
	movwf COUNT
	movlw TABLE
	movwf FSR
again	movf COUNT,w
	movwf INDF
	incf FSR,f
	decfsz COUNT,f
	goto again
	bsf FSR,5
	movlw 99
	movwf HIGHV
	bcf FSR,5
	clrw
	tris PORTB
done	goto done
	end
)";

TEST(Simulator, runs_a_loop_on_16f877a_and_reads_every_bank) {
    Simulation sim = Simulate_assembler(Loop_16f877a, Simulation_options::For("16F877A", "done"));
    ASSERT_TRUE(sim.ok()) << sim.log << sim.assembler_errors;
    EXPECT_TRUE(sim.reached_label);
    EXPECT_EQ(sim.byte("SUM"), 55);
    EXPECT_EQ(sim.byte("COUNT"), 0);
    EXPECT_EQ(sim.value("WORDV", 2), 0x1234);
    EXPECT_EQ(sim.byte("INBANK1"), 11);
    EXPECT_EQ(sim.byte("INBANK2"), 22);
    EXPECT_EQ(sim.byte("INBANK3"), 33);
    EXPECT_EQ(sim.byte("TRISB"), 0x0F) << "a register by its name";
    EXPECT_EQ(sim.w, 0xA5);
    EXPECT_EQ(sim.pc, *sim.address("done"));
    // 2 + 10 loops of 4 cycles less one, + 2 for the final skip, then the rest
    EXPECT_GT(sim.cycles, 40u);
    EXPECT_LT(sim.cycles, 80u);
    EXPECT_EQ(sim.at(0x8F), -1) << "an unimplemented address";
}

TEST(Simulator, runs_a_loop_on_12f509_and_reads_bank_1) {
    Simulation sim = Simulate_assembler(Loop_12f509, Simulation_options::For("12F509", "DONE"));
    ASSERT_TRUE(sim.ok()) << sim.log << sim.assembler_errors;
    EXPECT_TRUE(sim.reached_label) << "the stop label in another case";
    for (int i = 0; i < 5; ++i) EXPECT_EQ(sim.byte("TABLE", i), 5 - i) << "TABLE+" << i;
    EXPECT_EQ(sim.byte("HIGHV"), 99);
    EXPECT_EQ(sim.byte("COUNT"), 0);
    EXPECT_EQ(sim.w, 0);
}

TEST(Simulator, stops_at_the_cycle_limit_when_the_label_is_never_reached) {
    const char* forever = R"(	LIST P = 16F84, r = DEC
	#include "P16F84.lpb"
	org 0
spin	goto spin
done	goto done
	end
)";
    Simulation sim = Simulate_assembler(forever, Simulation_options::For("16F84", "done", 500));
    EXPECT_TRUE(sim.assembled);
    EXPECT_FALSE(sim.reached_label);
    EXPECT_FALSE(sim.ok());
    EXPECT_GE(sim.cycles, 500u);
    EXPECT_LT(sim.cycles, 520u);

    Simulation by_cycles = Simulate_assembler(forever, Simulation_options::For("16F84", "", 300));
    EXPECT_TRUE(by_cycles.ok()) << by_cycles.log;
    EXPECT_GE(by_cycles.cycles, 300u);
}

TEST(Simulator, reports_assembler_errors) {
    const char* broken = "\tLIST P = 16F84, r = DEC\n\t#include \"P16F84.lpb\"\n\tmovwf NOWHERE\n\tend\n";
    Simulation sim = Simulate_assembler(broken, Simulation_options::For("16F84", "done"));
    EXPECT_FALSE(sim.assembled);
    EXPECT_FALSE(sim.ok());
    EXPECT_NE(sim.assembler_errors.find("Error["), std::string::npos) << sim.assembler_errors;
}

TEST(Simulator, unknown_stop_label_does_not_run) {
    Simulation sim = Simulate_assembler(Loop_16f877a, Simulation_options::For("16F877A", "nowhere"));
    EXPECT_TRUE(sim.assembled);
    EXPECT_FALSE(sim.ok());
    EXPECT_NE(sim.log.find("nowhere"), std::string::npos) << sim.log;
}

TEST(Simulator, runs_commands_after_the_run) {
    // 16F84: writes 0x5A to EEPROM address 3; "dump e" after the run shows it.
    const char* text = R"(	LIST P = 16F84, r = DEC
	#include "P16F84.lpb"
	org 0
	movlw 3
	movwf EEADR
	movlw 0x5A
	movwf EEDAT
	bsf STATUS,RP0
	bsf EECON1,WREN
	movlw 0x55
	movwf EECON2
	movlw 0xAA
	movwf EECON2
	bsf EECON1,WR
wait	btfsc EECON1,WR
	goto wait
	bcf STATUS,RP0
finished	goto finished
	end
)";
    Simulation_options options = Simulation_options::For("16F84", "finished", 100000);
    options.extra_commands = {"dump e"};
    Simulation sim = Simulate_assembler(text, options);
    ASSERT_TRUE(sim.ok()) << sim.log;
    EXPECT_NE(sim.extra_output.find("0000:  00 00 00 5a 00"), std::string::npos) << sim.extra_output;
}

TEST(Simulator, runs_a_cod_file_with_its_listing) {
    Temp_folder folder;
    Simulation first = Simulate_assembler(Loop_16f877a, Simulation_options::For("16F877A", "done"), folder.path());
    ASSERT_TRUE(first.ok()) << first.log;
    std::string cod = Find_file_in_folder(folder.path(), "TEST.cod");
    ASSERT_FALSE(cod.empty());
    // A path relative to the current folder works as well.
    std::error_code ec;
    const std::string here = std::filesystem::current_path(ec).string();
    ASSERT_FALSE(ec);
    std::filesystem::current_path(folder.path());
    Simulation again = Simulate_file("TEST.cod", Simulation_options::For("16F877A", "done"));
    std::filesystem::current_path(here);
    ASSERT_TRUE(again.ok()) << again.log;
    EXPECT_EQ(again.byte("SUM"), 55);
    EXPECT_EQ(again.cycles, first.cycles);
}

TEST(Simulator, basic_program_that_does_not_compile_is_not_run) {
    std::string output;
    Simulation sim = Simulate_basic("DEVICE 16F877A\r\n((( THIS IS NO BASIC\r\n", Simulation_options::For("16F877A", "done"),
                                    &output);
    EXPECT_FALSE(sim.assembled);
    EXPECT_FALSE(sim.ok());
    EXPECT_NE(sim.log.find("quarlo_cc exit status"), std::string::npos) << sim.log;
    EXPECT_FALSE(output.empty()) << "the compiler's report is handed back";
}

// A compile run as a child holds the one-run rule: the test program names
// the switch in its environment, quarlo_cc inherits it, and a compile whose
// pass 3 ran twice (played by quarlo_cc_two_runs, quarlo_cc with a statement
// that asks pass 3 for a byte pass 2 never declared) fails with an internal
// error, which fails the test. Without the switch the same compile is right
// and runs.
TEST(Simulator, a_child_compile_whose_pass_3_ran_twice_fails_the_test) {
    if (!Require_chip_tools()) return;
    ASSERT_NE(std::getenv(One_run_switch), nullptr) << "the test program sets the switch for its children";
    const std::string program = "DEVICE 16F877A\r\nDIM COUNTED AS BYTE\r\nCOUNTED = 7\r\nTWO_RUNS\r\ndone:\r\nEND\r\n";
    Simulation_options options = Simulation_options::For("16F877A", "done");
    options.compiler = "quarlo_cc_two_runs";
    std::string output;
    EXPECT_NONFATAL_FAILURE(Simulate_basic(program, options, &output),
                            "Internal compiler error: pass 3 ran 2 times");
    EXPECT_NE(output.find("Internal compiler error: pass 3 ran 2 times"), std::string::npos) << output;

    ::unsetenv(One_run_switch);
    const Simulation sim = Simulate_basic(program, options, &output);
    ::setenv(One_run_switch, "1", 1);
    ASSERT_TRUE(sim.ok() && sim.reached_label) << sim.log << output;
    EXPECT_EQ(sim.byte("COUNTED"), 7);
}

// 18F452: a byte in the access bank and one in bank 1 through BSR; the
// program counter and labels count bytes on this core.
TEST(Simulator, runs_an_18f452_program) {
    const char* text = R"(	LIST P = 18F452, r = DEC
	#include "P18F452.lpb"
VALA	EQU 0x10
VALB	EQU 0x123
	org 0
	movlw 77
	movwf VALA, 0
	movlb 1
	movlw 88
	movwf VALB, 1
stophere	bra stophere
	end
)";
    Simulation sim = Simulate_assembler(text, Simulation_options::For("18F452", "stophere"));
    ASSERT_TRUE(sim.ok()) << sim.log << sim.assembler_errors;
    EXPECT_EQ(sim.pc, 10);
    EXPECT_EQ(sim.byte("VALA"), 77);
    EXPECT_EQ(sim.byte("VALB"), 88);
    EXPECT_EQ(sim.byte("WREG"), 88);
    EXPECT_EQ(sim.w, 88);
}

}  // namespace
}  // namespace quarlo::test
