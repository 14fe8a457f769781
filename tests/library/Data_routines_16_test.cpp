// The code-memory, EEPROM and LOOKUPL routines of the 16-bit library on the
// chip: one program per device calls them on a table, on the data EEPROM and
// on RAM above 255, and the RAM it leaves holds every result. gpsim does not
// carry out a program-memory write or erase on these parts (WR never
// clears), so c@write, C@erase and C@erase2 are assembled with the others
// but not run.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "library/core16/Data_routines_16.h"
#include "Routine_bench_16.h"

namespace quarlo::test {
namespace {

// The table and memory blocks (find@address, whose registers the bench
// does not declare, is the array routines').
void Write_data_blocks() {
    for (const auto& block : Data_native_blocks_16())
        if (block.flag != "Find_address_required") block.writer();
}

struct Expected_byte {
    const char* what;
    int address;
    int value;
};

// Results go to 0x40 on; the LOOKUPL variables lie in bank 1 (0x1F0..).
const char* const Program_body = R"(	clrf TBLPTRH
	movlw low b@tab
	movwf TBLPTRL
	movlw high b@tab
	movwf TBLPTRH
	call c@read
	movwf 0x40
	movff TABLAT,0x41
	incf TBLPTRL,f
	call c@read
	movwf 0x42
	movff TABLAT,0x43
	movlw high b@tab
	movwf PP8H
	movlw low b@tab + 5
	movwf PP8
	call read@dat
	movwf 0x44
	movlw 5
	movwf EEADR
	bsf INTCON,7
	movlw 90
	call ee_wr
	movf INTCON,W
	andlw 128
	movwf 0x47
	bcf INTCON,7
	movlw 6
	movwf EEADR
	movlw 165
	call ee_wr@w
	movf INTCON,W
	andlw 128
	movwf 0x48
	movlw 5
	call ee_rd
	movwf 0x45
	incf EEADR,W
	call ee_rd
	movwf 0x46
	movlb 1
	movlw 0x34
	movwf 0xF0,1
	movlw 0x12
	movwf 0xF1,1
	movlw 0x28
	movwf 0xF2,1
	movlb 0
	movlw 0xF0
	movwf PP0
	movlw 1
	movwf PP0H
	movlw 2
	call l@kl
	movff PP0,0x50
	movff PP0H,0x51
	movlw 0xF2
	movwf PP0
	movlw 1
	movwf PP0H
	movlw 1
	call l@kl
	movff PP0,0x52
	movff PP0H,0x53
	movlw 0xF2
	movwf PP0
	movlw 1
	movwf PP0H
	movlw 128 + 3
	call l@kl
	movff PP0,0x54
	movff PP0H,0x55
	movlw 0xF2
	movwf PP0
	movlw 1
	movwf PP0H
	movlw 128 + 2
	call l@kl
	movff PP0,0x56
	movlw 0xF2
	movwf PP0
	movlw 1
	movwf PP0H
	movlw 128 + 5
	call l@kl
	movff PP0,0x57
	movlw 0xD2
	movwf PP0
	movlw 0x04
	movwf PP0H
	movlw 0
	call l@kl
	movff PP0,0x58
	movff PP0H,0x59
	bra b@done
b@tab	db 1, 2, 3, 4, 5, 6
)";

const std::vector<Expected_byte> Expected = {
    {"c@read: the first byte in W", 0x40, 1},
    {"c@read: the next byte in TABLAT", 0x41, 2},
    {"c@read after adding 1: the third byte", 0x42, 3},
    {"c@read after adding 1: the fourth byte", 0x43, 4},
    {"read@dat: the sixth byte", 0x44, 6},
    {"ee_wr then ee_rd at 5", 0x45, 90},
    {"ee_wr@w at 6, read by the next-address entry", 0x46, 165},
    {"ee_wr gives GIE back set", 0x47, 128},
    {"ee_wr@w leaves GIE clear", 0x48, 0},
    {"l@kl: a WORD above 255, low byte", 0x50, 0x34},
    {"l@kl: a WORD above 255, high byte", 0x51, 0x12},
    {"l@kl: a BYTE", 0x52, 0x28},
    {"l@kl: a BYTE clears PP0H", 0x53, 0},
    {"l@kl: BIT 3 of 0x28 is set", 0x54, 1},
    {"l@kl: a BIT clears PP0H", 0x55, 0},
    {"l@kl: BIT 2 of 0x28 is clear", 0x56, 0},
    {"l@kl: BIT 5 of 0x28 is set", 0x57, 1},
    {"l@kl: a constant stays, low byte", 0x58, 0xD2},
    {"l@kl: a constant stays, high byte", 0x59, 0x04},
};

TEST(Data_routines_16, TablesEepromProgramMemoryAndLookuplOnTheChip) {
    if (!Require_chip_tools()) return;
    for (const char* device : {"18f26k22", "18f452"}) {
        for (bool watchdog : {false, true}) {
            const std::string label = std::string(device) + (watchdog ? " with the watchdog: " : ": ");
            const Bench_16_text text = Write_bench_16(Write_data_blocks, 20, watchdog);
            ASSERT_FALSE(text.failed) << label;
            const Simulation sim = Simulate_assembler(Bench_16_program(device, text.routines, Program_body),
                                                      Simulation_options::For(device, "b@done", 2000000));
            ASSERT_TRUE(sim.assembled) << label << sim.assembler_errors;
            ASSERT_TRUE(sim.ok() && sim.reached_label) << label << sim.log;
            for (const auto& e : Expected) EXPECT_EQ(sim.at(e.address), e.value) << label << e.what;
        }
    }
}

}  // namespace
}  // namespace quarlo::test
