// W stores and constant loaders: the worked examples as text, the float
// truncation warnings, and the loaders run on the chip into every bank.
#include "writer/Constant_loaders.h"

#include <gtest/gtest.h>

#include "writer/Mnemonics.h"
#include "Writer_test_support.h"

namespace quarlo::test {
namespace {

// The table's rows drive one parameterized test. `write` is a plain function pointer, so the
// lambdas in the table cannot capture anything: they name their target as text and leave their
// result in the writer's shared output and message list, where the test reads it.
struct Loader_case {
    const char* what;
    Writer_device device;
    void (*write)();
    const char* expected;
    // Given without the "*** " and "! ***" around them, which the test adds. An empty list is a
    // check as well: the row then fails on any message.
    std::vector<std::string> warnings;  // texts of the warnings, in order
};

class Loader_output : public ::testing::TestWithParam<Loader_case> {};

TEST_P(Loader_output, Writes_the_expected_lines_and_warnings) {
    const Loader_case& c = GetParam();
    // `c.write()` passes no device to the loaders, so the device has to be chosen here, before the
    // symbols are added and the row runs.
    Start_writer(c.device);
    Add_core_registers();
    // T to THHH are the four bytes of one target, lowest byte at the lowest address, so the same T
    // serves the bit, byte, word and dword rows. A name that is already known keeps its address,
    // because only missing ones are added.
    for (auto [name, address] : std::vector<std::pair<const char*, int32_t>>{
             {"T", 0x10}, {"TH", 0x11}, {"THH", 0x12}, {"THHH", 0x13}, {"TRISB", 0x0A}, {"OPTION_REG", 0x0B}})
        if (Find_variable_entry(name) < 0) Add_symbol(name, address);
    c.write();
    EXPECT_EQ(Output_text(), c.expected) << c.what;
    // This has to stop the test on a mismatch: the loop below indexes the message list by the
    // expected count and would read past the end of a shorter list.
    ASSERT_EQ(Lists.Message_list.size(), c.warnings.size()) << c.what;
    for (size_t i = 0; i < c.warnings.size(); ++i)
        EXPECT_NE(Lists.Message_list[i].find("*** " + c.warnings[i] + "! ***"), std::string::npos)
            << c.what << ": " << Lists.Message_list[i];
}

const Loader_case Loader_cases[] = {
    {"byte 0 into TRISB on the 12-bit core", Writer_device::pic12f509, [] { Load_byte_constant("0", "TRISB"); },
     "\tClrf TRISB\n\tClrw\n\tTris PORTB\n", {}},
    {"byte 5 into OPTION_REG on the 12-bit core", Writer_device::pic12f509,
     [] { Load_byte_constant("5", "OPTION_REG"); }, "\tMovlw 5\n\tMovwf OPTION_REG\n\tOption\n", {}},
    {"byte 255 on the 14-bit core", Writer_device::pic16f877a, [] { Load_byte_constant("255", "T"); },
     "\tMovlw 255\n\tMovwf T\n", {}},
    {"byte 255 on the 16-bit core", Writer_device::pic18f452, [] { Load_byte_constant("255", "T"); }, "\tSetf T\n", {}},
    {"byte 256: only the low byte counts", Writer_device::pic16f877a, [] { Load_byte_constant("256", "T"); },
     "\tClrf T\n", {}},
    {"byte -1 is 255", Writer_device::pic16f877a, [] { Load_byte_constant("-1", "T"); },
     "\tMovlw 255\n\tMovwf T\n", {}},
    {"a text that is no number counts as 0", Writer_device::pic16f877a, [] { Load_byte_constant("12AB", "T"); },
     "\tClrf T\n", {}},
    {"word with two equal bytes", Writer_device::pic16f877a, [] { Load_word_constant("4626", "T"); },
     "\tMovlw 18\n\tMovwf TH\n\tMovwf T\n", {}},
    {"word 255 on the 16-bit core", Writer_device::pic18f452, [] { Load_word_constant("255", "T"); },
     "\tClrf TH\n\tSetf T\n", {}},
    {"word 65535 on the 14-bit core", Writer_device::pic16f877a, [] { Load_word_constant("65535", "T"); },
     "\tMovlw 255\n\tMovwf TH\n\tMovwf T\n", {}},
    {"dword 1,0,0,255 on the 14-bit core", Writer_device::pic16f877a, [] { Load_dword_constant("16777471", "T"); },
     "\tMovlw 1\n\tMovwf THHH\n\tClrf THH\n\tClrf TH\n\tMovlw 255\n\tMovwf T\n", {}},
    {"dword -1 on the 16-bit core", Writer_device::pic18f452, [] { Load_dword_constant("-1", "T"); },
     "\tSetf THHH\n\tSetf THH\n\tSetf TH\n\tSetf T\n", {}},
    {"dword -1 on the 14-bit core", Writer_device::pic16f877a, [] { Load_dword_constant("-1", "T"); },
     "\tMovlw 255\n\tMovwf THHH\n\tMovwf THH\n\tMovwf TH\n\tMovwf T\n", {}},
    // W keeps its byte across a Clrf, so the third byte needs no Movlw.
    {"dword 5,0,5,0 reuses W across a Clrf", Writer_device::pic16f877a, [] { Load_dword_constant("83887360", "T"); },
     "\tMovlw 5\n\tMovwf THHH\n\tClrf THH\n\tMovwf TH\n\tClrf T\n", {}},
    {"dword 255,255,0,255 on the 16-bit core: Setf leaves W alone", Writer_device::pic18f452,
     [] { Load_dword_constant("-65281", "T"); }, "\tSetf THHH\n\tSetf THH\n\tClrf TH\n\tSetf T\n", {}},
    {"bit constant 3", Writer_device::pic16f877a, [] { Load_bit_constant("3", "T", 2); }, "\tBsf T,2\n",
     {"Values larger than 1 will be treated as 1"}},
    {"bit constant 0", Writer_device::pic16f877a, [] { Load_bit_constant("0", "T", 2); }, "\tBcf T,2\n", {}},
    {"bit constant into a 12-bit shadow", Writer_device::pic12f509, [] { Load_bit_constant("1", "TRISB", 4); },
     "\tBsf TRISB,4\n\tMovfw TRISB\n\tTris PORTB\n", {}},
    {"float 2.5 into a bit", Writer_device::pic16f877a, [] { Load_bit_float_constant("2.5", "T", 1); }, "\tBsf T,1\n",
     {"Value will be truncated to 1 in order to fit a BIT variable", "Values larger than 1 will be treated as 1"}},
    {"float 300.7 into a byte", Writer_device::pic16f877a, [] { Load_byte_float_constant("300.7", "T"); },
     "\tMovlw 44\n\tMovwf T\n", {"Value will be truncated to 44 in order to fit a BYTE variable"}},
    {"float 0.4 into W", Writer_device::pic16f877a, [] { Load_w_float_constant("0.4"); }, "\tClrw\n",
     {"Value will be truncated to 0"}},
    {"float -3.75 into a word", Writer_device::pic16f877a, [] { Load_word_float_constant("-3.75", "T"); },
     "\tMovlw 255\n\tMovwf TH\n\tMovlw 253\n\tMovwf T\n",
     {"Value will be truncated to 65533 in order to fit a WORD variable"}},
    {"float 70000.9 into a dword", Writer_device::pic16f877a, [] { Load_dword_float_constant("70000.9", "T"); },
     "\tClrf THHH\n\tMovlw 1\n\tMovwf THH\n\tMovlw 17\n\tMovwf TH\n\tMovlw 112\n\tMovwf T\n",
     {"Value will be truncated to 70000 in order to fit a DWORD variable"}},
    // Nothing cut, nothing said: a whole float that the target holds.
    {"float 250.0 into a byte", Writer_device::pic16f877a, [] { Load_byte_float_constant("250.0", "T"); },
     "\tMovlw 250\n\tMovwf T\n", {}},
    {"float 1.5E3 into a word", Writer_device::pic16f877a, [] { Load_word_float_constant("1.5E3", "T"); },
     "\tMovlw 5\n\tMovwf TH\n\tMovlw 220\n\tMovwf T\n", {}},
    {"float -2.0 into a dword", Writer_device::pic16f877a, [] { Load_dword_float_constant("-2.0", "T"); },
     "\tMovlw 255\n\tMovwf THHH\n\tMovwf THH\n\tMovwf TH\n\tMovlw 254\n\tMovwf T\n", {}},
    {"float 1.0 into a bit", Writer_device::pic16f877a, [] { Load_bit_float_constant("1.0", "T", 1); },
     "\tBsf T,1\n", {}},
    {"float 7.0 into W", Writer_device::pic16f877a, [] { Load_w_float_constant("7.0"); }, "\tMovlw 7\n", {}},
    // A whole float the target cannot hold is cut.
    {"float 300.0 into a byte", Writer_device::pic16f877a, [] { Load_byte_float_constant("300.0", "T"); },
     "\tMovlw 44\n\tMovwf T\n", {"Value will be truncated to 44 in order to fit a BYTE variable"}},
    {"float -2.0 into a word", Writer_device::pic16f877a, [] { Load_word_float_constant("-2.0", "T"); },
     "\tMovlw 255\n\tMovwf TH\n\tMovlw 254\n\tMovwf T\n",
     {"Value will be truncated to 65534 in order to fit a WORD variable"}},
    {"W constant 0 and 300", Writer_device::pic16f877a, [] { Load_w_constant("0"); Load_w_constant("300"); },
     "\tClrw\n\tMovlw 44\n", {}},
    {"W into OPTION_REG on the 12-bit core", Writer_device::pic12f509, [] { Emit_store_w("OPTION_REG"); },
     "\tMovwf OPTION_REG\n\tOption\n", {}},
    {"W into OPTION_REG on the 14-bit core", Writer_device::pic16f877a, [] { Emit_store_w("OPTION_REG"); },
     "\tBsf STATUS,5\nram_bank = 1\n\tMovwf OPTION_REG\n", {}},
    {"W to a bit on the 16-bit core leaves W", Writer_device::pic18f452, [] { Store_w_to_bit("T", 3); },
     "\tBtfsc WREG,0\n\tBsf T,3\n\tBtfss WREG,0\n\tBcf T,3\n", {}},
    {"W to a bit on the 14-bit core", Writer_device::pic16f877a, [] { Store_w_to_bit("T", 3); },
     "\tAndlw 1\n\tSkpnz\n\tBcf T,3\n\tSkpz\n\tBsf T,3\n", {}},
    {"W to a 12-bit shadow bit", Writer_device::pic12f509, [] { Store_w_to_bit("TRISB", 3); },
     "\tAndlw 1\n\tBtfsc STATUS,2\n\tBcf TRISB,3\n\tBtfss STATUS,2\n\tBsf TRISB,3\n\tMovfw TRISB\n\tTris PORTB\n", {}},
    {"W to a word and a dword", Writer_device::pic16f877a, [] { Store_w_to_word("T"); Store_w_to_dword("T"); },
     "\tClrf TH\n\tMovwf T\n\tClrf THHH\n\tClrf THH\n\tClrf TH\n\tMovwf T\n", {}},
};

// Each row becomes a test of its own, named from its `what` text. GoogleTest wants these names
// unique within the suite, so two rows must not share a text.
INSTANTIATE_TEST_SUITE_P(Loaders, Loader_output, ::testing::ValuesIn(Loader_cases),
                         [](const auto& info) { return Case_name(info.param.what); });

// Unsigned 32-bit texts give their bit pattern: 4294967295 loads as -1 does.
TEST(Constant_value, Reads_signed_and_unsigned_32_bit_decimals_only) {
    // The accepted range runs from -2147483648 to 4294967295. One step beyond either end gives 0,
    // just as a text that is no number does, so a result of 0 does not tell the two apart from a
    // real "0". Values above 2147483647 wrap by 2^32: 3000000000 - 4294967296 = -1294967296.
    // Blanks around the digits are accepted.
    const std::pair<const char*, int32_t> cases[] = {
        {"0", 0}, {"255", 255}, {"-1", -1}, {"+7", 7}, {"2147483647", 2147483647}, {"-2147483648", INT32_MIN},
        {"2147483648", INT32_MIN}, {"4294967295", -1}, {"3000000000", -1294967296}, {"4294967296", 0},
        {"-2147483649", 0}, {"1.5", 0}, {"", 0}, {"X", 0}, {" 12 ", 12}};
    for (auto [text, value] : cases) EXPECT_EQ(Constant_value(text), value) << "text \"" << text << "\"";
}

// ---- On the chip -------------------------------------------------------------------------

struct Chip_constant {
    // W stands for a constant that is loaded into W first and then stored from there, which takes
    // two calls instead of one.
    enum { Byte, Word, Dword, W } kind;
    const char* text;
    // The bits expected in the target after the cut to its size, not the number in `text`: "-1" is
    // 255 for a Byte but 0xFFFFFFFF for a Dword, and "4294967295" is 0xFFFF for a Word.
    uint32_t value;
};

// A row's index also names its target, K0, K1 and so on, and a run takes rows in sequence from
// where the last one stopped. No expected byte is 0xA5, the fill pattern; a new row should keep to
// that, or an unwritten byte could pass.
const Chip_constant Chip_constants[] = {
    {Chip_constant::Byte, "0", 0},         {Chip_constant::Byte, "255", 255},
    {Chip_constant::Byte, "-1", 255},      {Chip_constant::Byte, "256", 0},
    {Chip_constant::Byte, "129", 129},     {Chip_constant::W, "0", 0},
    {Chip_constant::W, "200", 200},        {Chip_constant::Word, "0", 0},
    {Chip_constant::Word, "255", 255},     {Chip_constant::Word, "65535", 65535},
    {Chip_constant::Word, "4626", 0x1212}, {Chip_constant::Word, "65280", 0xFF00},
    {Chip_constant::Word, "-2", 0xFFFE},   {Chip_constant::Dword, "0", 0},
    {Chip_constant::Dword, "-1", 0xFFFFFFFFu}, {Chip_constant::Dword, "16777471", 0x010000FF},
    {Chip_constant::Dword, "83887360", 0x05000500}, {Chip_constant::Dword, "2139062143", 0x7F7F7F7F},
    {Chip_constant::Dword, "-2147483648", 0x80000000u}, {Chip_constant::Dword, "305419896", 0x12345678},
    {Chip_constant::Dword, "4294967295", 0xFFFFFFFFu}, {Chip_constant::Dword, "3000000000", 3000000000u},
    {Chip_constant::Word, "4294967295", 0xFFFF},
};

// Byte and W both take one byte, since W is 8 bits wide.
int Chip_size(const Chip_constant& c) {
    return c.kind == Chip_constant::Word ? 2 : c.kind == Chip_constant::Dword ? 4 : 1;
}

// Loads the constants from `first` on that fit the bank; returns how many.
size_t Check_loader_run(Writer_device device, size_t bank, std::pair<int32_t, int32_t> range, size_t first) {
    // Targets filled with a pattern first, so that an unwritten byte shows.
    Start_writer(device);
    Add_core_registers();
    int32_t next = range.first;
    std::vector<int32_t> addresses;
    std::string prelude;
    const char* parts[] = {"", "H", "HH", "HHH"};
    const size_t total = std::size(Chip_constants);
    size_t last = first;
    for (; last < total; ++last) {
        const auto& c = Chip_constants[last];
        // Both ends of the range belong to the bank, hence the - 1. In 0x10 to 0x1F the first 11
        // rows use 15 bytes, so the next word would need 0x1F and 0x20 and the run ends. Stopping,
        // rather than looking for a smaller row, keeps the rows of a run consecutive, so their
        // count is enough to resume.
        if (next + Chip_size(c) - 1 > range.second) break;
        addresses.push_back(next);
        for (int i = 0; i < Chip_size(c); ++i) {
            // The loaders are given only the base name, so the other bytes must exist under the
            // suffixed names: a dword in row 13 needs K13, K13H, K13HH and K13HHH at rising
            // addresses.
            const std::string name = "K" + std::to_string(last) + parts[i];
            Add_symbol(name, next + i);
            prelude += Preset(name, 0xA5);
        }
        next += Chip_size(c);
    }
    // All loads of a run go into one program, back to back, so each starts with the W and the bank
    // that the load before it left behind.
    for (size_t i = first; i < last; ++i) {
        const auto& c = Chip_constants[i];
        const std::string target = "K" + std::to_string(i);
        switch (c.kind) {
            case Chip_constant::Byte: Load_byte_constant(c.text, target); break;
            case Chip_constant::W: Load_w_constant(c.text); Emit_store_w(target); break;
            case Chip_constant::Word: Load_word_constant(c.text, target); break;
            case Chip_constant::Dword: Load_dword_constant(c.text, target); break;
        }
    }
    Reset_bank();
    Simulation sim = Simulate_assembler(Chip_program(prelude), Chip_options(device));
    // GoogleTest's ASSERT macros need a function that returns void, and this one returns a count.
    // After a failed simulation the byte checks below therefore still run and may fail too.
    EXPECT_TRUE(sim.ok() && sim.reached_label) << sim.assembler_errors << sim.log;
    for (size_t i = first; i < last; ++i) {
        const auto& c = Chip_constants[i];
        // Compares from the low byte up: for 0x12345678 the first address must hold 0x78 and the
        // fourth 0x12.
        for (int b = 0; b < Chip_size(c); ++b)
            EXPECT_EQ(sim.at(addresses[i - first] + b), static_cast<int>((c.value >> (8 * b)) & 255))
                << "constant " << c.text << " in bank " << bank << " on " << Device_name(device) << ", byte " << b;
    }
    return last - first;
}

// Repeats runs over the same bank until each row has been loaded there, then starts again from row
// 0 in the next bank.
void Check_loaders(Writer_device device, std::vector<std::pair<int32_t, int32_t>> banks) {
    for (size_t bank = 0; bank < banks.size(); ++bank) {
        size_t first = 0;
        while (first < std::size(Chip_constants)) {
            const size_t done = Check_loader_run(device, bank, banks[bank], first);
            // A bank too small for the next row gives 0, and `first` would then never advance. The
            // assertion ends the function instead of looping forever.
            ASSERT_GT(done, 0u);
            first += done;
        }
    }
}

// The rows need 57 bytes together and the smallest range here has 80, so one run per bank is
// enough. The ranges stop short of the last 16 bytes of each bank, which on this chip are the same
// memory in all four banks.
TEST(Loaders_on_the_chip, Load_every_constant_into_every_bank_of_16F877A) {
    Check_loaders(Writer_device::pic16f877a, {{0x20, 0x6F}, {0xA0, 0xEF}, {0x110, 0x16F}, {0x190, 0x1EF}});
}

// Each bank needs four runs, of 11, 5, 4 and 3 rows.
TEST(Loaders_on_the_chip, Load_every_constant_into_both_banks_of_12F509) {
    // A bank of 16 bytes takes the constants in several runs.
    Check_loaders(Writer_device::pic12f509, {{0x10, 0x1F}, {0x30, 0x3F}});
}

}  // namespace
}  // namespace quarlo::test
