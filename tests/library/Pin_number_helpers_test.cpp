// The pin-number and LOOKUPL helpers of the 14-bit library on the chip:
// pin numbers into port addresses and masks, bit masks from the table
// wherever it stands, DCD through c@bt, and LOOKUPL entries of every type.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Routine_bench_14.h"
#include "writer/Requirement_flags.h"
#include "library/core14/Bit_routines.h"
#include "library/core14/Pin_number_helpers.h"

namespace quarlo::test {
namespace {

constexpr uint8_t Porta = 5, Portb = 6;

// GEN to GEN2H and the port names beside the bench's registers.
void Declare_pin_registers() {
    int32_t address = 0x48;
    for (const char* name : {"GEN", "GENH", "GEN2", "GEN2H"}) {
        Variable_entry entry;
        entry.name = name;
        entry.base_name = name;
        entry.address = address++;
        entry.declaration_kind = Decl_system;
        Symbols.Variable_table.push_back(entry);
    }
}
const char* const Pin_equates =
    "GEN equ 0x48\nGENH equ 0x49\nGEN2 equ 0x4A\nGEN2H equ 0x4B\nPORTA equ 5\nPORTB equ 6\n";

void Pin_blocks() {
    Declare_pin_registers();
    Write_lookupl_block_14();
    Write_pin_gen_block_14();
    Write_pin_gen2_block_14();
    Write_pin_lookup_block_14();
    Write_conv_bit_block_14();
    Write_dcd_block_14();
}

Bench_case Pin_case(const char* routine, uint8_t number, uint8_t port, uint8_t mask) {
    Bench_case c;
    c.what = std::string(routine) + " with pin " + std::to_string(number);
    c.w_in = number;
    c.routine = routine;
    const std::string r(routine);
    if (r == "c@pin") {
        c.w_out = mask;
    } else {
        const std::string suffix = r == "p@gen2" ? "2" : "";
        c.expected = {{"GEN" + suffix, port}, {"GEN" + suffix + "H", mask}};
    }
    c.expected.push_back({"FSR", port});
    c.expected.push_back({"PP4", number});
    return c;
}

Bench_case Mask_case(uint8_t bit, uint8_t mask) {
    Bench_case c;
    c.what = "c@bt with PP4 = " + std::to_string(bit);
    c.inputs = {{"PP4", bit}};
    c.routine = "c@bt";
    c.w_out = mask;
    return c;
}

TEST(Pin_number_helpers_14, PinNumbersMasksAndDcd) {
    if (!Require_chip_tools()) return;
    std::vector<Bench_case> cases = {
        Pin_case("p@gen", 3, Portb, 8),   Pin_case("p@gen", 12, Porta, 16), Pin_case("p@gen", 21, Portb, 32),
        Pin_case("p@gen", 0, Portb, 1),   Pin_case("p@gen", 15, Porta, 128), Pin_case("p@gen2", 7, Portb, 128),
        Pin_case("p@gen2", 8, Porta, 1),  Pin_case("c@pin", 11, Porta, 8),   Pin_case("c@pin", 6, Portb, 64),
        Mask_case(7, 128),                Mask_case(9, 2),                   Mask_case(0, 1),
        Mask_case(131, 8),
    };
    for (uint8_t n : {0, 1, 7, 8, 9, 15, 16, 255}) {
        Bench_case c;
        c.what = "dc@d with " + std::to_string(n);
        c.w_in = n;
        c.routine = "dc@d";
        const uint32_t value = n < 16 ? 1u << n : 0u;  // no bit of the word from 16 up
        c.w_out = static_cast<uint8_t>(value);
        Put(c.expected, "PP0", value, 2);
        cases.push_back(c);
    }
    Routine_bench bench(Pin_blocks, Pin_equates);
    bench.Run(cases);
}

// c@bt is placed so that its table crosses a 256-word boundary at each
// possible point: every mask still comes back.
TEST(Pin_number_helpers_14, TheMaskTableWorksAcrossA256WordBoundary) {
    if (!Require_chip_tools()) return;
    for (int before = 0; before <= 9; ++before) {
        std::vector<Bench_case> cases;
        for (uint8_t bit = 0; bit < 8; ++bit) cases.push_back(Mask_case(bit, static_cast<uint8_t>(1u << bit)));
        // The routines stand after "goto main" at address 1; the fill puts
        // c@bt's table entries on both sides of address 256.
        Routine_bench bench([before] {
            for (int i = 0; i < 256 - 9 - before; ++i) Library_instruction("\tnop");
            Write_conv_bit_block_14();
        });
        bench.Run(cases);
        if (HasFailure()) {
            ADD_FAILURE() << "table entry " << before << " words before the boundary";
            return;
        }
    }
}

// A LOOKUPL entry: PP0H:PP0 the constant or the address, W the type.
Bench_case Lookup_case(const std::string& what, uint16_t operand, uint8_t type, uint16_t value) {
    Bench_case c;
    c.what = what;
    Put(c.inputs, "PP0", operand, 2);
    c.w_in = type;
    c.routine = "l@kl";
    Put(c.expected, "PP0", value, 2);
    return c;
}

TEST(Pin_number_helpers_14, LookuplEntriesOfEveryType) {
    if (!Require_chip_tools()) return;
    // Test data: a WORD of 513 at 0x60 (bank 0) and at 0x160 (bank 2, above
    // 255), a byte 0x08 at 0x62.
    std::vector<Bench_case> cases = {
        Lookup_case("a constant", 1234, 0, 1234),
        Lookup_case("a WORD variable", 0x60, 2, 513),
        Lookup_case("a BYTE variable", 0x60, 1, 1),
        Lookup_case("a set BIT (bit 3)", 0x62, 131, 1),
        Lookup_case("a clear BIT (bit 2)", 0x62, 130, 0),
        Lookup_case("a WORD variable above address 255", 0x160, 2, 513),
    };
    // Each case first stores the data, and after it IRP must be clear.
    for (auto& c : cases) {
        c.inputs.insert(c.inputs.begin(), {{"WDATA", 1}, {"WDATAH", 2}, {"BDATA", 8}});
        c.routine = "lk@t";
    }
    const std::string extra = std::string(Pin_equates) +
                              "WDATA equ 0x60\nWDATAH equ 0x61\nBDATA equ 0x62\n"
                              // The WORD above 255 and the IRP check around l@kl.
                              "lk@t\tmovwf PPZ\n\tbsf STATUS,6\n\tmovlw 1\n\tmovwf 0x160\n\tmovlw 2\n\tmovwf 0x161\n"
                              "\tbcf STATUS,6\n\tmovf PPZ,w\n\tcall l@kl\n\tbtfsc STATUS,7\n\tclrf PP0H\n\treturn\n";
    Routine_bench bench(Pin_blocks, extra);
    bench.Run(cases);
}

TEST(Pin_number_helpers_14, BlockSizes) {
    Routine_bench bench([] {
        Requirement_flags.reset();
        Pin_blocks();
        Write_toggle_block_14();
    });
    EXPECT_EQ(Library.Library_word_counter, Lookupl_block_words + 2 * Pin_gen_block_words + Pin_lookup_block_words +
                                                Conv_bit_block_words + Dcd_block_words + Toggle_block_words + 5u);
}

}  // namespace
}  // namespace quarlo::test
