// Bit operations with a run-time bit number: the loops as text for each
// core and page count, and SETBIT, CLEARBIT and GETBIT run on the chip for
// every bit number of BYTE, WORD and DWORD, counted from a constant and from
// a variable.
#include "writer/Runtime_bit_operations.h"

#include <gtest/gtest.h>

#include "writer/Constant_loaders.h"
#include "writer/Mnemonics.h"
#include "writer/Typed_moves.h"
#include "Writer_test_support.h"

namespace quarlo::test {
namespace {

void Add_work_registers() {
    const int32_t base = Device.Device_core == 12 ? 0x08 : 0x60;
    Add_symbol("GEN", base);
    Add_symbol("PP0", base + 1);
    Add_symbol("PP0H", base + 2);
    Add_symbol("PP0HH", base + 3);
    Add_symbol("PP0HHH", base + 4);
}

using Bit_case = Output_case;

class Bit_output : public ::testing::TestWithParam<Bit_case> {};

TEST_P(Bit_output, Writes_the_expected_lines) {
    const Bit_case& c = GetParam();
    Start_writer(c.device);
    Add_core_registers();
    Add_work_registers();
    for (auto [name, address] : std::vector<std::pair<const char*, int32_t>>{
             {"V", 0x20}, {"VH", 0x21}, {"VHH", 0x22}, {"VHHH", 0x23}})
        Add_symbol(name, address);
    c.write();
    EXPECT_EQ(Output_text(), c.expected) << c.what;
}

const Bit_case Bit_cases[] = {
    {"SETBIT on a BYTE, one code page", Writer_device::pic16f877a_one_page, [] { Set_bit_in_byte("V"); },
     "\tClrf PP0\n\tIncf GEN,F\n\tSetc\n\tRlf PP0,F\n\tDecfsz GEN,F\n\tGoto $ - 2\n\tMovfw PP0\n\tIorwf V,F\n"},
    {"the 16-bit mask loop counts in WREG", Writer_device::pic18f452, [] { Make_bit_mask_byte(); },
     "\tClrf PP0\n\tIncf WREG,F\n\tSetc\n\tRlf PP0,F\n\tDecfsz WREG,F\n\tBra $ - 4\n"},
    {"the 16-bit DWORD mask", Writer_device::pic18f452, [] { Make_bit_mask_dword(); },
     "\tClrf PP0\n\tClrf PP0H\n\tClrf PP0HH\n\tClrf PP0HHH\n\tIncf WREG,F\n\tSetc\n\tRlf PP0,F\n\tRlf PP0H,F\n"
     "\tRlf PP0HH,F\n\tRlf PP0HHH,F\n\tDecfsz WREG,F\n\tBra $ - 10\n"},
    {"two code pages: a labelled loop", Writer_device::pic16f877a, [] { Make_bit_mask_byte(); },
     "\tClrf PP0\n\tIncf GEN,F\n\tSetc\nP@LB1\n\tRlf PP0,F\n\tDecf GEN,F\n\tset@page P@LB1\n\tBtfss STATUS,2\n"
     "\tGoto P@LB1\n"},
    {"CLEARBIT on a WORD", Writer_device::pic16f877a_one_page, [] { Clear_bit_in_word("V"); },
     "\tClrf PP0\n\tClrf PP0H\n\tIncf GEN,F\n\tSetc\n\tRlf PP0,F\n\tRlf PP0H,F\n\tDecfsz GEN,F\n\tGoto $ - 3\n"
     "\tMovfw PP0H\n\tXorlw 255\n\tAndwf VH,F\n\tMovfw PP0\n\tXorlw 255\n\tAndwf V,F\n"},
    {"SETBIT on a DWORD touches the variable's own bytes, highest first", Writer_device::pic16f877a_one_page,
     [] { Set_bit_in_dword("V"); },
     "\tClrf PP0\n\tClrf PP0H\n\tClrf PP0HH\n\tClrf PP0HHH\n\tIncf GEN,F\n\tSetc\n\tRlf PP0,F\n\tRlf PP0H,F\n"
     "\tRlf PP0HH,F\n\tRlf PP0HHH,F\n\tDecfsz GEN,F\n\tGoto $ - 5\n\tMovfw PP0HHH\n\tIorwf VHHH,F\n\tMovfw PP0HH\n"
     "\tIorwf VHH,F\n\tMovfw PP0H\n\tIorwf VH,F\n\tMovfw PP0\n\tIorwf V,F\n"},
    {"GETBIT with a constant bit number writes no Incf", Writer_device::pic16f877a_one_page,
     [] { Get_bit_of_word(11); },
     "\tRrf PP0H,F\n\tRrf PP0,F\n\tDecfsz GEN,F\n\tGoto $ - 3\n\tMovlw 1\n\tBtfss STATUS,0\n\tClrw\n"},
    {"GETBIT with a variable bit number on the 16-bit core", Writer_device::pic18f452, [] { Get_bit_of_byte(0); },
     "\tIncf WREG,F\n\tRrf PP0,F\n\tDecfsz WREG,F\n\tBra $ - 4\n\tMovlw 1\n\tBtfss STATUS,0\n\tClrw\n"},
    {"GETBIT on two code pages", Writer_device::pic12f509, [] { Get_bit_of_byte(0); },
     "\tIncf GEN,F\nGB@LB1\n\tRrf PP0,F\n\tDecf GEN,F\n\tset@page GB@LB1\n\tBtfss STATUS,2\n\tGoto GB@LB1\n"
     "\tMovlw 1\n\tBtfss STATUS,0\n\tClrw\n"},
};

INSTANTIATE_TEST_SUITE_P(Loops, Bit_output, ::testing::ValuesIn(Bit_cases),
                         [](const auto& info) { return Case_name(info.param.what); });

TEST(Bit_loops, Each_multi_page_loop_takes_one_label_number) {
    Start_writer(Writer_device::pic16f877a);
    Add_core_registers();
    Add_work_registers();
    Add_symbol("V", 0x20);
    Set_bit_in_byte("V");
    Get_bit_of_byte(0);
    EXPECT_EQ(Counters.Expression_label_counter, 3);
    EXPECT_NE(Output_text().find("P@LB1\n"), std::string::npos);
    EXPECT_NE(Output_text().find("GB@LB2\n"), std::string::npos);
}

// ---- On the chip -------------------------------------------------------------------------

enum class Operation { set, clear, get };
const char* Operation_name(Operation op) {
    return op == Operation::set ? "SETBIT" : op == Operation::clear ? "CLEARBIT" : "GETBIT";
}

constexpr uint32_t Get_source = 0xA5C3960Fu;

// Runs one operation for the given bit numbers, each on a variable of its
// own (SETBIT from 0, CLEARBIT from all ones; GETBIT stores W in a byte).
void Check_bits(Writer_device device, Operation op, int width, const std::vector<int>& numbers, bool constant) {
    Start_writer(device);
    Add_core_registers();
    Add_work_registers();
    const bool core12 = Device.Device_core == 12;
    const int32_t base = core12 ? 0x30 : 0x20;
    const int size = op == Operation::get ? 1 : width;
    const char* parts[] = {"", "H", "HH", "HHH"};
    std::string prelude;
    for (size_t i = 0; i < numbers.size(); ++i)
        for (int b = 0; b < size; ++b) {
            const std::string name = "R" + std::to_string(i) + parts[b];
            Add_symbol(name, base + static_cast<int32_t>(i) * size + b);
            prelude += Preset(name, op == Operation::clear ? 255 : 0x5A);
        }
    const int32_t source_base = core12 ? 0x10 : 0x70 - 8;
    for (int b = 0; b < 4; ++b) {
        Add_symbol(std::string("SRC") + parts[b], source_base + b);
        prelude += Preset(std::string("SRC") + parts[b], static_cast<int>(Get_source >> (8 * b)));
    }
    Add_symbol("BITNO", source_base + 4);
    for (size_t i = 0; i < numbers.size(); ++i) {
        const int n = numbers[i];
        const std::string target = "R" + std::to_string(i);
        if (op == Operation::set)
            for (int b = 0; b < size; ++b) Load_byte_constant("0", target + parts[b]);
        if (op == Operation::get) {
            const char* work[] = {"PP0", "PP0H", "PP0HH", "PP0HHH"};
            for (int b = width - 1; b >= 0; --b) Move_byte(std::string("SRC") + parts[b], work[b]);
        }
        // The bit number: a constant (GETBIT is handed the number plus one)
        // or a variable copied into the count register.
        if (constant) {
            Load_byte_constant(std::to_string(op == Operation::get ? n + 1 : n), "GEN");
        } else {
            Load_byte_constant(std::to_string(n), "BITNO");
            Move_byte("BITNO", "GEN");
        }
        const uint8_t kind = constant ? 11 : 0;
        switch (op) {
            case Operation::set:
                width == 1 ? Set_bit_in_byte(target) : width == 2 ? Set_bit_in_word(target) : Set_bit_in_dword(target);
                break;
            case Operation::clear:
                width == 1 ? Clear_bit_in_byte(target)
                           : width == 2 ? Clear_bit_in_word(target) : Clear_bit_in_dword(target);
                break;
            case Operation::get:
                width == 1 ? Get_bit_of_byte(kind) : width == 2 ? Get_bit_of_word(kind) : Get_bit_of_dword(kind);
                Emit_movwf(target);
                break;
        }
    }
    Reset_bank();
    Simulation sim = Simulate_assembler(Chip_program(prelude), Chip_options(device));
    ASSERT_TRUE(sim.ok() && sim.reached_label) << sim.assembler_errors << sim.log;
    for (size_t i = 0; i < numbers.size(); ++i) {
        const int n = numbers[i];
        const uint64_t mask = n < width * 8 ? (uint64_t{1} << n) : 0;
        const uint32_t all = width == 4 ? 0xFFFFFFFFu : (1u << (8 * width)) - 1;
        uint32_t expected;
        if (op == Operation::set) expected = static_cast<uint32_t>(mask);
        else if (op == Operation::clear) expected = all & ~static_cast<uint32_t>(mask);
        else expected = (Get_source >> n) & 1;
        const std::string target = "R" + std::to_string(i);
        EXPECT_EQ(sim.value(target, size), static_cast<int64_t>(expected))
            << Operation_name(op) << " of bit " << n << " on a " << (width == 1 ? "BYTE" : width == 2 ? "WORD" : "DWORD")
            << " with a " << (constant ? "constant" : "variable") << " bit number on " << Device_name(device)
            << (Device.PIC_PAGES > 1 ? " (several code pages)" : "");
    }
}

// edge_only: bits 0, 7, 8, 15, 16, 23, 24 and 31 that the width has (and 8 on a BYTE).
void Check_all_bits(Writer_device device, bool edge_only = false) {
    const int room = Device.Device_core == 12 ? 16 : 64;  // target bytes in one run
    for (Operation op : {Operation::set, Operation::clear, Operation::get}) {
        for (int width : {1, 2, 4}) {
            std::vector<int> numbers;
            for (int n = 0; n < width * 8; ++n)
                if (!edge_only || n % 8 == 0 || n % 8 == 7) numbers.push_back(n);
            if (width == 1 && op != Operation::get) numbers.push_back(8);  // mask 0: nothing changes
            const int size = op == Operation::get ? 1 : width;
            const size_t per_run = static_cast<size_t>(room / size);
            for (bool constant : {true, false})
                for (size_t first = 0; first < numbers.size(); first += per_run) {
                    std::vector<int> part(numbers.begin() + static_cast<long>(first),
                                          numbers.begin() + static_cast<long>(std::min(numbers.size(), first + per_run)));
                    Check_bits(device, op, width, part, constant);
                }
        }
    }
}

TEST(Bit_loops_on_the_chip, Every_bit_on_16F877A_with_one_code_page) {
    Start_writer(Writer_device::pic16f877a_one_page);
    Check_all_bits(Writer_device::pic16f877a_one_page);
}

TEST(Bit_loops_on_the_chip, Every_bit_on_16F877A_with_four_code_pages) {
    Start_writer(Writer_device::pic16f877a);
    Check_all_bits(Writer_device::pic16f877a);
}

TEST(Bit_loops_on_the_chip, Every_bit_on_12F509_with_one_code_page) {
    Start_writer(Writer_device::pic12f509_one_page);
    Check_all_bits(Writer_device::pic12f509_one_page);
}

TEST(Bit_loops_on_the_chip, Byte_edge_bits_on_12F509_with_two_code_pages) {
    Start_writer(Writer_device::pic12f509);
    Check_all_bits(Writer_device::pic12f509, true);
}

}  // namespace
}  // namespace quarlo::test
