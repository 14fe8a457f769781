// * on the chip: every member, edge values of each kind and every special
// constant of the multiply tables, against the product's low bits; with and
// without DIV32; the worked lines of the special forms.
#include <gtest/gtest.h>

#include "source/Messages.h"
#include "operators/Integer_multiply.h"
#include "operators/Operator_II_test_support.h"

namespace quarlo::test {
namespace {

// The list has small factors, powers of two up to 32768 and their neighbours such as 255 and 257.
// The last three values exceed 16 bits and so reach the 32-bit handling of constants.
const std::vector<uint32_t>& Special_constants() {
    static const std::vector<uint32_t> k = {0,   1,    2,    3,    4,    5,    6,    7,     8,     16,    32,
                                            64,  128,  255,  256,  257,  300,  511,  512,   1000,  1024,  2000,
                                            2048, 4096, 8192, 16384, 32768, 65535, 65536, 70000, 0xFFFFFFFFu};
    return k;
}

class Multiply_chip : public ::testing::TestWithParam<Op_device> {};

TEST_P(Multiply_chip, EveryMemberAgainstTheModel) {
    std::vector<Op2_case> cases = Op2_cases(Op2::Multiply, Special_constants());
    // The 12-bit core has no 32-bit multiply: DWORD results of a wide operand
    // are reported there (tested below) and left out of its run.
    if (GetParam() == Op_device::pic16f505)
        std::erase_if(cases, [](const Op2_case& c) {
            // An operand is wide if it is a DWORD or a constant above 65535, so a constant is
            // judged by its value and not by its kind.
            const auto wide = [](Kind_word_code k, uint32_t v) {
                return k == Kind_word_code::DW || (k == Kind_word_code::NM && v > 65535u);
            };
            // A case is dropped only if the result is a DWORD, neither operand is a BIT, the two
            // are not both constants, and at least one is wide. A WORD times 70000 into a DWORD
            // goes, a WORD times 1000 into a DWORD stays.
            return c.signature.result == Kind_word_code::DW && c.signature.op1 != Kind_word_code::BI &&
                   c.signature.op2 != Kind_word_code::BI && !(c.signature.op1 == Kind_word_code::NM &&
                                                              c.signature.op2 == Kind_word_code::NM) &&
                   (wide(c.signature.op1, c.a) || wide(c.signature.op2, c.b));
        });
    Run_op2_cases(GetParam(), cases);
}

QUARLO_OPERATOR_FULL_MATRIX_SUITE(Multiply_full_chip);

TEST_P(Multiply_full_chip, FullMatrixOfValuesAndPlacements) {
    std::vector<Op2_case> cases = Op2_full_cases(Op2::Multiply, Special_constants());
    // This filter is broader than the one in EveryMemberAgainstTheModel: on the 12-bit core every
    // DWORD result leaves the full matrix, even that of two narrow operands.
    if (GetParam() == Op_device::pic16f505)
        std::erase_if(cases, [](const Op2_case& c) { return c.signature.result == Kind_word_code::DW; });
    Run_op2_cases(GetParam(), cases);
}

INSTANTIATE_TEST_SUITE_P(Devices, Multiply_chip, Op_run_devices(), Op_device_name);

Op2_case Case(const char* member, uint32_t a, uint32_t b, Placement placement = Placement::same_bank) {
    Op2_case c;
    c.op = Op2::Multiply;
    c.member = member;
    c.signature = Signature_of(member);
    c.a = a;
    c.b = b;
    c.placement = placement;
    return c;
}

TEST(Multiply, EdgeProductsOnTheChip) {
    // Products that overflow keep their low bits: 65535 * 65535 gives 1 in a WORD and 0xFFFE0001
    // in a DWORD, 0xFFFFFFFF squared gives 1, and 7 * 40000 = 280000 gives 17856 in a WORD. The
    // last two cases also write the result over the WORD operand.
    const std::vector<Op2_case> cases = {
        Case("Mul_BTBTWD", 255, 255),        Case("Mul_WDWDWD", 65535, 65535),
        Case("Mul_WDWDDW", 65535, 65535),    Case("Mul_DWDWDW", 0xFFFFFFFFu, 0xFFFFFFFFu),
        Case("Mul_BTDWDW", 255, 0xFFFFFFFFu), Case("Mul_WDBTWD", 300, 200, Placement::res_is_op1),
        Case("Mul_BTWDWD", 7, 40000, Placement::res_is_op2)};
    for (Op_device device : {Op_device::pic16f877a_one_page, Op_device::pic16f877a}) Run_op2_cases(device, cases);
}

// The 16-bit core's hardware form of a BYTE times a WORD into a WORD reads
// every product before it writes the result, so W = W * B is right.
TEST(Multiply, HardwareFormWithTheResultInTheWordOperand) {
    // 0x1234 * 0x56 must leave 0x1D78, and 0xFF * 0xFFFF must leave 0xFF01. Writing the low result
    // byte before the last read of the WORD would spoil the remaining product.
    const std::vector<Op2_case> cases = {Case("Mul_WDBTWD", 0x1234, 0x56, Placement::res_is_op1),
                                         Case("Mul_BTWDWD", 0xFF, 0xFFFF, Placement::res_is_op2)};
    Run_op2_cases(Op_device::pic18f452, cases);
}

// With DIV32 in use every multiplication calls m@py, constants included.
TEST(Multiply, Div32MakesEveryFormCallTheRoutine) {
    for (Op_device device : {Op_device::pic16f505, Op_device::pic16f877a_one_page, Op_device::pic18f452}) {
        Start_op2_device(device);
        // The request must follow the device start, which clears the routine requests. A factor of
        // 2 would otherwise become a single rotate, as SpecialFormsWriteTheirLines shows, so
        // finding m@py proves the switch works.
        Request_routine("Div32_required");
        Mul_BTNMWD("S1", "2", "S2");
        bool called = false;
        for (const auto& line : Lists.Output_list.lines()) called = called || line.find("m@py") != std::string::npos;
        EXPECT_TRUE(called) << Op_device_text(device);
    }
    // On the chip (the 14-bit core), the product is right all the same.
    Start_op2_device(Op_device::pic16f877a_one_page);
    Install_operator_generators_II();
    Request_routine("Div32_word_required");
    Op2_program program(Op_device::pic16f877a_one_page);
    // These factors have special forms or a plain shift without DIV32. Results are still cut to
    // the WORD: 40001 * 4096 leaves 4096, and here it also overwrites its own operand.
    for (uint32_t k : {2u, 7u, 256u, 4096u}) {
        program.add(Case("Mul_BTNMWD", 201, k));
        program.add(Case("Mul_WDNMWD", 40001, k, Placement::res_is_op1));
    }
    program.run_and_check();
}

TEST(Multiply, SpecialFormsWriteTheirLines) {
    struct Row {
        const char* what;
        void (*run)();
        std::vector<std::string> lines;
    };
    // Clrc comes before Rlf because the rotate brings the carry into bit 0. For A * 7, W first
    // holds 2A and five additions of A follow. S1 must stay unchanged until the last one, so only
    // that one writes to F. Y * 1 in place needs no line at all.
    const std::vector<Row> rows = {
        {"B = A * 2", [] { Mul_BTNMBT("S1", "2", "S2"); }, {"\tClrc", "\tRlf S1,W", "\tMovwf S2"}},
        {"A = A * 2", [] { Mul_BTNMBT("S1", "2", "S1"); }, {"\tClrc", "\tRlf S1,F"}},
        {"A = A * 7",
         [] { Mul_BTNMBT("S1", "7", "S1"); },
         {"\tClrc", "\tRlf S1,W", "\tAddwf S1,W", "\tAddwf S1,W", "\tAddwf S1,W", "\tAddwf S1,W", "\tAddwf S1,F"}},
        {"Y = Y * 1", [] { Mul_WDNMWD("S1", "1", "S1"); }, {}},
        {"X = Y * 256", [] { Mul_WDNMWD("S1", "256", "S2"); }, {"\tMovfw S1", "\tMovwf S2H", "\tClrf S2"}},
    };
    for (const auto& row : rows) {
        Start_op2_device(Op_device::pic16f877a_one_page);
        row.run();
        EXPECT_EQ(Lists.Output_list.lines(), row.lines) << row.what;
    }
}

// 300 is 1 * 256 + 44. The 14-bit core passes both bytes to m@py and stores the low byte that
// comes back in W. For a BYTE result the 256 part adds nothing, so the 16-bit core multiplies by
// 44 alone.
TEST(Multiply, AByteByThreeHundredIntoAByte) {
    Start_op2_device(Op_device::pic16f877a_one_page);
    Mul_BTNMBT("S1", "300", "S2");
    const std::vector<std::string> plain = {"\tClrf PP3H", "\tMovfw S1", "\tMovwf PP3", "\tMovlw 1",
                                            "\tMovwf PP1H", "\tMovlw 44", "\tMovwf PP1", "\tCall m@py",
                                            "\tMovwf S2"};
    EXPECT_EQ(Lists.Output_list.lines(), plain) << "14-bit core";
    Start_op2_device(Op_device::pic18f452);
    Mul_BTNMBT("S1", "300", "S2");
    const std::vector<std::string> hardware = {"\tMovfw S1", "\tMullw 44", "\tMovff PRODL,S2"};
    std::vector<std::string> lines;
    // Only tab-indented lines other than the bank selection Movlb are kept, so the comparison
    // covers just the instructions that do the multiplying.
    for (const auto& line : Lists.Output_list.lines())
        if (line.starts_with("\t") && !line.starts_with("\tMovlb")) lines.push_back(line);
    EXPECT_EQ(lines, hardware) << "16-bit core";
}

// On the device with several code pages, multiplying by 8 must count its loop in PP0 with a plain
// Decf, which unlike Decfsz skips no instruction by itself.
TEST(Multiply, ConstantLoopsJumpPageSafely) {
    Start_op2_device(Op_device::pic16f877a);
    Mul_WDNMWD("S1", "8", "S2");
    bool decf = false;
    for (const auto& line : Lists.Output_list.lines()) decf = decf || line == "\tDecf PP0,F";
    EXPECT_TRUE(decf);
}

TEST(Multiply, FoldsKeepTheLowBitsAndCallNothing) {
    Start_op2_device(Op_device::pic16f877a_one_page);
    Mul_NMNMWD("300", "300", "S1");
    // 300 * 300 is 90000, or 0x15F90. The WORD keeps 0x5F90, which is 95 in the high byte and 144
    // in the low byte.
    const std::vector<std::string> expected = {"\tMovlw 95", "\tMovwf S1H", "\tMovlw 144", "\tMovwf S1"};
    EXPECT_EQ(Lists.Output_list.lines(), expected);
    EXPECT_FALSE(Routine_requested("Multiply_required"));
}

TEST(Multiply, DwordResultsCallTheLongMultiply) {
    Start_op2_device(Op_device::pic16f877a_one_page);
    Mul_BTBTDW("S1", "S2", "S3");
    EXPECT_TRUE(Routine_requested("Long_multiply_required"));
    // The restart also clears the request checked just above. Without it the last expectation
    // would see the flag left by the 14-bit core.
    Start_op2_device(Op_device::pic16f505);
    Compile.Pass_number = 3;
    Mul_DWBTDW("S1", "S2", "S3");
    EXPECT_EQ(Compile.Error_count, 1) << "a 32-bit operand on the 12-bit core is reported";
    EXPECT_FALSE(Routine_requested("Long_multiply_required"));
}

}  // namespace
}  // namespace quarlo::test
