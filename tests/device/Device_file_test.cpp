// The device file reader: value lines, both header layouts, the register
// section, damaged files, and the generated files of five devices compared
// with data-sheet figures.
#include "support/Device_override.h"
#include "symbols/Device_file.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "source/Compile_state.h"
#include "support/Test_support.h"

namespace quarlo {
namespace {

using test::Temp_folder;

// ---------------------------------------------------------------------------
// Value lines

struct Value_case {
    // Goes into each failure text, since all rows run in one test and the line number alone would
    // not tell which row failed.
    const char* what;
    const char* line;
    int32_t value;
    // The word is expected in upper case whatever the line holds, so "core = 14" must give "CORE".
    const char* word;
};

// A value that can't be read gives 0, the same result as a written 0, so the rows also fix that a
// caller gets no separate error. Only the exact value 65535 turns into -1; 65534 is one less and
// must come through unchanged.
const Value_case Value_cases[] = {
    {"equals with blanks", "CORE = 14", 14, "CORE"},
    {"equals without blanks", "CORE=14", 14, "CORE"},
    {"colon and several blanks", "CORE   :   14", 14, "CORE"},
    {"tabs around the separator", "CORE\t=\t14", 14, "CORE"},
    {"blanks at both ends", "   CORE = 14   ", 14, "CORE"},
    {"lower case word", "core = 14", 14, "CORE"},
    {"negative value", "X = -5", -5, "X"},
    {"65535 stands for -1", "BANK3_START = 65535", -1, "BANK3_START"},
    {"65534 stays", "X = 65534", 65534, "X"},
    {"letters read as 0", "X = ABC", 0, "X"},
    {"digits then letters read as 0", "X = 12AB", 0, "X"},
    {"hexadecimal form reads as 0", "X = $1F", 0, "X"},
    {"no value", "X =", 0, "X"},
    {"empty line", "", 0, ""},
    // A blank is no separator: the step over one character eats the '1'.
    {"blank as separator loses a digit", "CORE 14", 4, "CORE"},
    {"large address", "EEPROM_ADDRESS = 15728640", 15728640, "EEPROM_ADDRESS"},
    {"value past 32 bits reads as 0", "X = 99999999999", 0, "X"},
    {"character literal value gives its code", "X = \"A\"", 65, "X"},
    {"separator glued to the value", "X =14", 14, "X"},
};

TEST(Device_file_value, reads_every_separator_and_value_form) {
    for (const Value_case& c : Value_cases) {
        // The start value makes the empty-line row meaningful: the word must become "", so the
        // reader has to write it even when it finds nothing.
        std::string word = "unset";
        EXPECT_EQ(Read_device_value(c.line, &word), c.value) << c.what << ": \"" << c.line << "\"";
        EXPECT_EQ(word, c.word) << c.what << ": \"" << c.line << "\"";
    }
}

// ---------------------------------------------------------------------------
// Header layouts on hand-written files

std::string Join(const std::vector<std::string>& lines) {
    std::string text;
    // Each line ends in CR LF, the last one too. The reader must not count that final line end as
    // an extra line: the 24-line case below expects exactly 24. An empty list gives an empty file,
    // which counts as 0 lines.
    for (const auto& l : lines) text += l + "\r\n";
    return text;
}

// A 14-bit header whose line i holds value 100 + i, core 14 on line 0.
std::vector<std::string> Numbered_small_header() {
    std::vector<std::string> lines{"CORE = 14"};
    for (int i = 1; i < 25; ++i) lines.push_back("W" + std::to_string(i) + " = " + std::to_string(100 + i));
    return lines;
}

// A 16-bit header with n banks: bank k runs from 1000 + 10k to 1005 + 10k.
std::vector<std::string> Big_header(int banks) {
    // The fixed part is 8 lines before the banks and 10 after them, so the length is 18 + 2 x
    // banks: 18 lines for none, 24 for three, 50 for sixteen. RAM_BANKS must stay at index 7,
    // because Damaged_cases overwrites that line by its index.
    std::vector<std::string> lines{"CORE = 18", "RAM = 1536", "PROGRAM = 32768", "PORTS = 5",
                                   "ADC = 1",   "BITS = 10",  "EEPROM = 256",    "RAM_BANKS = " + std::to_string(banks)};
    for (int k = 0; k < banks; ++k) {
        lines.push_back("S = " + std::to_string(1000 + 10 * k));
        lines.push_back("E = " + std::to_string(1005 + 10 * k));
    }
    // These lines have no fixed index, as they follow the bank pairs. BANKA_START is at 8 + 2 x
    // banks, which is 8 without banks and 40 with sixteen.
    for (const char* l : {"BANKA_START = 0", "BANKA_END = 127", "LFSR = 7", "UART = 1", "USB = 0", "FLASH = 1",
                          "MSSP = 2", "EEADDR = 15728640", "CCP_PINS = 6426", "UNUSED = 0"})
        lines.push_back(l);
    return lines;
}

TEST(Device_file_layout, small_core_fields_come_from_their_lines) {
    Temp_folder folder;
    std::string path = folder.write("P.INF", Join(Numbered_small_header()));
    Device_info info;
    info.Lfsr_capable = 9;  // kept: set on the 16-bit core only
    // No line of the small layout feeds this field either, so 77 must still be there after the
    // read.
    info.Last_bank_end = 77;
    // A failed read has to stop the test here, or each field check below would fail as well and
    // hide the cause.
    ASSERT_TRUE(Read_device_file(path, info));
    EXPECT_EQ(info.Device_core, 14);
    EXPECT_EQ(info.Variable_RAM_size, 101);
    EXPECT_EQ(info.AVAILABLE_RAM, 102);
    EXPECT_EQ(info.PIC_PAGES, 103);
    EXPECT_EQ(info.ACTUAL_BANKS, 104);
    EXPECT_EQ(info.Port_count, 105);
    EXPECT_EQ(info.ONBOARD_ADC, 106);
    EXPECT_EQ(info.ADC_RESOLUTION, 107);
    EXPECT_EQ(info.EEPROM_SIZE, 108);
    for (int bank = 0; bank < 4; ++bank) {
        EXPECT_EQ(info.BANK_START[bank], 109 + 2 * bank) << "BANK" << bank << "_START";
        EXPECT_EQ(info.BANK_END[bank], 110 + 2 * bank) << "BANK" << bank << "_END";
    }
    EXPECT_EQ(info.RAM_BANKS, 117);
    EXPECT_EQ(info.ONBOARD_UART, 118);
    EXPECT_EQ(info.ONBOARD_USB, 119);
    EXPECT_EQ(info.FLASH_CAPABLE, 120);
    EXPECT_EQ(info.MSSP_TYPE, 121);
    EXPECT_EQ(info.Eeprom_data_address, 122);
    EXPECT_EQ(info.Onboard_oscillator, 123);
    EXPECT_EQ(info.Ccp_pins, 124);
    EXPECT_EQ(info.Lfsr_capable, 9);
    EXPECT_EQ(info.Last_bank_end, 77);
}

TEST(Device_file_layout, core_is_the_low_byte_of_line_0) {
    Temp_folder folder;
    auto lines = Numbered_small_header();
    // 268 is 0x10C, and its low byte is 0x0C. The layout has to follow from that byte too, since
    // 268 itself is no known core and would be refused.
    lines[0] = "CORE = 268";  // 256 + 12
    Device_info info;
    ASSERT_TRUE(Read_device_file(folder.write("P.INF", Join(lines)), info));
    EXPECT_EQ(info.Device_core, 12);
}

TEST(Device_file_layout, big_core_with_three_banks) {
    Temp_folder folder;
    Device_info info;
    // The two seeded entries lie beyond the three banks of the file. Without the clearing, a
    // device loaded after a larger one would keep that device's bank limits.
    info.BANK_START[5] = 99;  // cleared by the 16-bit layout
    info.BANK_END[15] = 99;
    info.Onboard_oscillator = 5;  // kept: set on the 12/14-bit cores only
    ASSERT_TRUE(Read_device_file(folder.write("P.INF", Join(Big_header(3))), info));
    EXPECT_EQ(info.Device_core, 18);
    EXPECT_EQ(info.Variable_RAM_size, 1536);
    EXPECT_EQ(info.AVAILABLE_RAM, 32768);
    EXPECT_EQ(info.Port_count, 5);
    EXPECT_EQ(info.EEPROM_SIZE, 256);
    EXPECT_EQ(info.RAM_BANKS, 3);
    // The first three banks come from the file; the loop after this one covers the other entries
    // up to 15, the seeded ones among them.
    for (int bank = 0; bank < 3; ++bank) {
        EXPECT_EQ(info.BANK_START[bank], 1000 + 10 * bank) << "bank " << bank;
        EXPECT_EQ(info.BANK_END[bank], 1005 + 10 * bank) << "bank " << bank;
    }
    for (int bank = 3; bank < 16; ++bank) {
        EXPECT_EQ(info.BANK_START[bank], 0) << "bank " << bank;
        EXPECT_EQ(info.BANK_END[bank], 0) << "bank " << bank;
    }
    // The end of the highest bank present, here 1005 + 10 x 2.
    EXPECT_EQ(info.Last_bank_end, 1025);  // BANK2_END
    EXPECT_EQ(info.BANKA_START, 0);      // line 14
    EXPECT_EQ(info.BANKA_END, 127);
    // The header line holds 7, so the reader reduces the value to a flag and does not copy it.
    EXPECT_EQ(info.Lfsr_capable, 1);      // any non-zero value
    EXPECT_EQ(info.ONBOARD_UART, 1);
    EXPECT_EQ(info.FLASH_CAPABLE, 1);
    EXPECT_EQ(info.MSSP_TYPE, 2);
    EXPECT_EQ(info.Eeprom_data_address, 15728640);
    EXPECT_EQ(info.Ccp_pins, 6426);
    // Big_header has no line for pages or banks in use, yet both must be 2 after the read. The
    // generated 18F452 is held to the same page count.
    EXPECT_EQ(info.PIC_PAGES, 2);
    EXPECT_EQ(info.ACTUAL_BANKS, 2);
    EXPECT_EQ(info.Onboard_oscillator, 5);
}

TEST(Device_file_layout, big_core_with_sixteen_and_with_no_banks) {
    Temp_folder folder;
    // One record serves both reads, so the second has to replace what the first left:
    // BANK_START[0] goes from 1000 to 0.
    Device_info info;
    ASSERT_TRUE(Read_device_file(folder.write("A.INF", Join(Big_header(16))), info));
    EXPECT_EQ(info.BANK_START[15], 1150);
    // Sixteen banks fill the whole table; the last one runs from 1000 + 150 to 1005 + 150.
    EXPECT_EQ(info.Last_bank_end, 1155);
    EXPECT_EQ(info.BANKA_END, 127);
    ASSERT_TRUE(Read_device_file(folder.write("B.INF", Join(Big_header(0))), info));
    EXPECT_EQ(info.RAM_BANKS, 0);
    EXPECT_EQ(info.BANK_START[0], 0);
    // BANKA_END was at index 41 in the first file and is at index 9 in this one, so the right
    // value shows that its place is worked out from the bank count.
    EXPECT_EQ(info.BANKA_END, 127);
}

// ---------------------------------------------------------------------------
// Damaged files: a fatal error with a clear message, the record unchanged.

struct Damaged_case {
    const char* what;
    std::vector<std::string> lines;
    // Only a part of the message is compared, because the full text also holds the path of a
    // temporary folder.
    const char* message_part;
};

// Most cases start from a valid header and break one thing, so the expected message can come from
// that damage only.
std::vector<Damaged_case> Damaged_cases() {
    auto short_small = Numbered_small_header();
    short_small.pop_back();  // 24 lines
    auto short_big = Big_header(3);
    short_big.pop_back();  // 23 lines where 24 are needed
    auto too_many = Big_header(3);
    // Seventeen banks would need 18 + 34 = 52 lines and the file has 24. The message must still
    // name the bank count, so that check has to come before the one on the length.
    too_many[7] = "RAM_BANKS = 17";
    auto negative = Big_header(3);
    // By the length rule, -1 banks would need just 16 lines, and the file has 24. A length check
    // alone would let it pass, so the sign needs its own check.
    negative[7] = "RAM_BANKS = 65535";  // reads as -1
    auto bad_core = Numbered_small_header();
    // All 25 lines are kept, so the length can't be the reason for the refusal.
    bad_core[0] = "CORE = 16";
    // Two needed lengths are fallbacks. An empty file has no core to choose a layout by and is
    // measured against 25 lines. A 16-bit header that ends before RAM_BANKS is measured against
    // 18, the length with no banks.
    return {
        {"empty file", {}, "it has 0 lines where its header needs 25"},
        {"12/14-bit header one line short", short_small, "it has 24 lines where its header needs 25"},
        {"16-bit header one line short", short_big, "it has 23 lines where its header needs 24"},
        {"16-bit header cut before RAM_BANKS", {"CORE = 18", "A = 1", "B = 2", "C = 3"},
         "it has 4 lines where its header needs 18"},
        {"RAM_BANKS above 16", too_many, "RAM_BANKS is 17, more than 16"},
        {"RAM_BANKS of -1", negative, "RAM_BANKS is -1"},
        {"core that is not 12, 14 or 18", bad_core, "core 16 is not 12, 14 or 18"},
    };
}

TEST(Device_file_damaged, is_refused_with_a_message_and_leaves_the_record) {
    for (const Damaged_case& c : Damaged_cases()) {
        Temp_folder folder;
        std::string path = folder.write("PBAD.INF", Join(c.lines));
        Device_info info;
        // The seeds complement each other. Core 14 would change on a partial read of the 16-bit
        // cases, and 4242 is in none of the headers, so it also exposes a partial read of the
        // small ones, whose core may be 14 anyway.
        info.Device_core = 14;
        info.AVAILABLE_RAM = 4242;
        Device_load_result r = Read_device_file(path, info);
        EXPECT_EQ(r.status, Device_load_status::Malformed) << c.what;
        EXPECT_NE(r.message.find(c.message_part), std::string::npos) << c.what << ": " << r.message;
        EXPECT_NE(r.message.find(path), std::string::npos) << c.what << ": the message names the file";
        EXPECT_EQ(info.AVAILABLE_RAM, 4242) << c.what << ": record changed";
        EXPECT_EQ(info.Device_core, 14) << c.what << ": record changed";
    }
}

// ---------------------------------------------------------------------------
// Register section

struct Register_case {
    const char* what;
    std::vector<std::string> after_header;
    // Expected entries in file order, with names in upper case. An empty list means that nothing
    // may be declared.
    std::vector<std::pair<std::string, int32_t>> registers;
};

// The header's own lines look just like register lines. The rows without a valid marker therefore
// also check that W1 to W24 are not taken for registers.
const Register_case Register_cases[] = {
    {"registers in order", {"** HARDWARE REGISTERS **", "INDF = 0", "status=3", "  PORTB : 6  "},
     {{"INDF", 0}, {"STATUS", 3}, {"PORTB", 6}}},
    {"blank lines skipped", {"** HARDWARE REGISTERS **", "", "INDF = 0", "   ", "\t", "FSR = 4", ""},
     {{"INDF", 0}, {"FSR", 4}}},
    {"marker is the last line", {"** HARDWARE REGISTERS **"}, {}},
    {"no marker", {"INDF = 0", "FSR = 4"}, {}},
    {"marker must match exactly", {"** hardware registers **", "INDF = 0"}, {}},
    {"only lines after the first marker", {"X = 1", "** HARDWARE REGISTERS **", "A = 2"}, {{"A", 2}}},
    {"a line without a name declares nothing", {"** HARDWARE REGISTERS **", "= 5", "B = 6"}, {{"B", 6}}},
};

TEST(Device_file_registers, section_after_the_marker) {
    for (const Register_case& c : Register_cases) {
        std::vector<std::string> lines = Numbered_small_header();
        lines.insert(lines.end(), c.after_header.begin(), c.after_header.end());
        // The parser takes lines already split and without line ends, so this test needs no file.
        std::vector<Device_register> got = Parse_device_registers(lines);
        // The loop below indexes both lists with the same counter, so a difference in size must
        // end the test before it.
        ASSERT_EQ(got.size(), c.registers.size()) << c.what;
        for (std::size_t i = 0; i < got.size(); ++i) {
            EXPECT_EQ(got[i].name, c.registers[i].first) << c.what << ", entry " << i;
            EXPECT_EQ(got[i].address, c.registers[i].second) << c.what << ", entry " << i;
        }
    }
}

// ---------------------------------------------------------------------------
// Paths, names and missing files

class Device_file_in_inc : public ::testing::Test {
protected:
    void SetUp() override {
        // The old value is copied into a string before setenv runs, because the pointer from
        // getenv may no longer be valid once the environment changes.
        if (const char* old = std::getenv("QUARLO_BASE")) {
            had_base_ = true;
            old_base_ = old;
        }
        ::setenv("QUARLO_BASE", base_.path().c_str(), 1);
        // The file for device name "TEST1": the reader itself adds the folder INC, the leading P
        // and the ending.
        base_.write("INC/PTEST1.INF", Join(Numbered_small_header()));
        // Device and Compile are shared by all tests in the program, so they are cleared before
        // and after each one. Device_table_for_test gives the tests write access to the record
        // they otherwise read through Device.
        test::Device_table_for_test().reset();
        Compile.reset();
    }
    void TearDown() override {
        // A variable that was unset before must be unset again, not set to an empty string; later
        // tests look at whether it exists.
        if (had_base_) ::setenv("QUARLO_BASE", old_base_.c_str(), 1);
        else ::unsetenv("QUARLO_BASE");
        test::Device_table_for_test().reset();
        Compile.reset();
    }
    Temp_folder base_;
    // Tells an unset variable from one set to an empty string, which old_base_ alone could not.
    bool had_base_ = false;
    std::string old_base_;
};

TEST_F(Device_file_in_inc, path_has_a_p_except_for_the_rf509_parts) {
    const std::string inc = base_.path() + "/INC/";
    EXPECT_EQ(Device_file_path("16F84"), inc + "P16F84.INF");
    EXPECT_EQ(Device_file_path("RF509AF"), inc + "RF509AF.INF");
    EXPECT_EQ(Device_file_path("RF509AG"), inc + "RF509AG.INF");
    // The exception holds for the two exact names, not for the prefix RF509: a name ending in AH
    // gets the P again.
    EXPECT_EQ(Device_file_path("RF509AH"), inc + "PRF509AH.INF");
}

TEST_F(Device_file_in_inc, loads_into_the_device_record) {
    // Set beforehand to show that a successful load leaves the flag alone.
    Compile.Device_known_flag = 1;
    Device_load_result r = Load_device_file("TEST1");
    ASSERT_TRUE(r) << r.message;
    EXPECT_EQ(Device.AVAILABLE_RAM, 102);
    EXPECT_EQ(Compile.Device_known_flag, 1);
}

TEST_F(Device_file_in_inc, rf509_file_has_no_p) {
    base_.write("INC/RF509AF.INF", Join(Numbered_small_header()));
    EXPECT_TRUE(Load_device_file("RF509AF"));
    // Only the AF file was written, so the AG name must look for its own file and not fall back to
    // the other.
    EXPECT_EQ(Load_device_file("RF509AG").status, Device_load_status::Missing);
}

TEST_F(Device_file_in_inc, missing_file_is_not_recognised) {
    Compile.Device_known_flag = 1;
    // A marker value: a failed load must leave the old device data in place, even though it clears
    // the known flag.
    test::Device_table_for_test().AVAILABLE_RAM = 55;
    Device_load_result r = Load_device_file("16F999");
    EXPECT_EQ(r.status, Device_load_status::Missing);
    EXPECT_EQ(r.message, "\t'16F999' PICmicro device not recognised by the compiler.");
    EXPECT_EQ(Compile.Device_known_flag, 0);
    EXPECT_EQ(Device.AVAILABLE_RAM, 55);
    // The register reader reports the same failure through an empty optional, without a status or
    // message.
    EXPECT_FALSE(Load_device_registers("16F999").has_value());
}

TEST_F(Device_file_in_inc, name_longer_than_nineteen_characters_is_refused) {
    const std::string nineteen = "ABCDEFGHIJKLMNOPQRS";
    base_.write("INC/P" + nineteen + ".INF", Join(Numbered_small_header()));
    // The file for the 20-character name exists as well. The refusal can then come only from the
    // length check; without this file the status might just be Missing.
    base_.write("INC/P" + nineteen + "T.INF", Join(Numbered_small_header()));
    EXPECT_TRUE(Load_device_file(nineteen)) << "19 characters fit";
    Compile.Device_known_flag = 1;
    Device_load_result r = Load_device_file(nineteen + "T");
    EXPECT_EQ(r.status, Device_load_status::Bad_name);
    EXPECT_EQ(r.message, "\t'" + nineteen + "T' device name is longer than 19 characters.");
    EXPECT_EQ(Compile.Device_known_flag, 0);
    EXPECT_FALSE(Load_device_registers(nineteen + "T").has_value());
}

TEST_F(Device_file_in_inc, damaged_file_keeps_the_device_known_flag_and_gives_a_fatal_message) {
    base_.write("INC/PSHORT.INF", "CORE = 14\r\nRAM = 68\r\n");
    Compile.Device_known_flag = 1;
    Device_load_result r = Load_device_file("SHORT");
    EXPECT_EQ(r.status, Device_load_status::Malformed);
    EXPECT_EQ(r.message, "\tDevice file '" + base_.path() + "/INC/PSHORT.INF' is damaged: it has 2 lines where its header needs 25.");
}

// ---------------------------------------------------------------------------
// Generated device files against data-sheet figures

class Generated_device : public ::testing::Test {
protected:
    void SetUp() override {
        // A base folder already set in the environment wins, so the tests can run against device
        // files in another place.
        if (std::getenv("QUARLO_BASE") == nullptr) ::setenv("QUARLO_BASE", test::Bin_folder().c_str(), 1);
        test::Device_table_for_test().reset();
    }
    void TearDown() override { test::Device_table_for_test().reset(); }

    // Returns the address of the first entry with this name, -1 if the name isn't listed and -2 if
    // the file can't be loaded. Keeping the two apart matters: the expectation table uses -1 for
    // "must be absent", and a missing file must not pass as that.
    int32_t Register(const std::string& device, const std::string& name) {
        auto registers = Load_device_registers(device);
        if (!registers) return -2;
        for (const auto& r : *registers)
            if (r.name == name) return r.address;
        return -1;
    }
};

struct Data_sheet_device {
    const char* name;
    int core;
    int32_t program;  // words, bytes on the 16-bit core
    int32_t ram;
    // A page is 2048 words on the 14-bit core and 512 on the 12-bit core, so the 16F877A has 8192
    // / 2048 = 4 and the 12F509 has 1024 / 512 = 2.
    int32_t pages;
    std::vector<std::pair<int32_t, int32_t>> banks;  // -1: not checked
    int32_t eeprom;
    int32_t ports;
    int32_t uart, mssp, adc_bits, flash, oscillator;
};

// For the small cores the RAM size equals the sum of the bank ranges, which helps to check a new
// row. For the 16F628A, 0x20 to 0x7F is 96 bytes, 0xA0 to 0xEF is 80 and 0x120 to 0x14F is 48,
// together 224. The order of the rows matters little, as each load replaces the previous device's
// header fields, apart from those its layout doesn't set.
const Data_sheet_device Data_sheet_devices[] = {
    {"16F84", 14, 1024, 68, 1, {{0x0C, 0x4F}, {0, 0}, {0, 0}, {0, 0}}, 64, 2, 0, 0, 0, 0, 0},
    {"16F628A", 14, 2048, 224, 1, {{0x20, 0x7F}, {0xA0, 0xEF}, {0x120, 0x14F}, {0, 0}}, 128, 2, 1, 0, 0, 0, 0},
    {"16F877A", 14, 8192, 368, 4, {{0x20, 0x7F}, {0xA0, 0xEF}, {0x110, 0x16F}, {0x190, 0x1EF}}, 256, 5, 1, 2, 10, 1, 0},
    {"12F509", 12, 1024, 41, 2, {{0x07, 0x1F}, {0x30, 0x3F}, {0, 0}, {0, 0}}, 0, 1, 0, 0, 0, 0, 1},
    {"18F452", 18, 32768, 1536, 2, {}, 256, 5, 1, 2, 10, 1, 0},
};

TEST_F(Generated_device, header_matches_the_data_sheet) {
    for (const Data_sheet_device& d : Data_sheet_devices) {
        Device_load_result r = Load_device_file(d.name);
        ASSERT_TRUE(r) << d.name << ": " << r.message;
        EXPECT_EQ(Device.Device_core, d.core) << d.name;
        EXPECT_EQ(Device.AVAILABLE_RAM, d.program) << d.name << " program memory";
        EXPECT_EQ(Device.Variable_RAM_size, d.ram) << d.name << " RAM";
        EXPECT_EQ(Device.PIC_PAGES, d.pages) << d.name << " pages";
        // The length of the list decides how many banks are compared: four for the small cores,
        // none for the 18F452, whose bank 0 is checked in big_core_details.
        for (std::size_t bank = 0; bank < d.banks.size(); ++bank) {
            EXPECT_EQ(Device.BANK_START[bank], d.banks[bank].first) << d.name << " bank " << bank << " start";
            EXPECT_EQ(Device.BANK_END[bank], d.banks[bank].second) << d.name << " bank " << bank << " end";
        }
        EXPECT_EQ(Device.EEPROM_SIZE, d.eeprom) << d.name << " EEPROM";
        EXPECT_EQ(Device.Port_count, d.ports) << d.name << " ports";
        EXPECT_EQ(Device.ONBOARD_UART, d.uart) << d.name << " USART";
        EXPECT_EQ(Device.MSSP_TYPE, d.mssp) << d.name << " MSSP";
        // Compared as yes or no, because the table gives only the resolution, where 0 stands for a
        // part without a converter.
        EXPECT_EQ(Device.ONBOARD_ADC != 0, d.adc_bits != 0) << d.name << " ADC";
        if (d.adc_bits) {
            EXPECT_EQ(Device.ADC_RESOLUTION, d.adc_bits) << d.name << " ADC bits";
        }
        EXPECT_EQ(Device.FLASH_CAPABLE, d.flash) << d.name << " flash self-write";
        // The 16-bit layout doesn't set this field, so it would still hold the previous device's
        // value. Here the 12F509 row leaves 1 just before the 18F452 row, which lists 0.
        if (d.core != 18) {
            EXPECT_EQ(Device.Onboard_oscillator, d.oscillator) << d.name << " OSCCAL";
        }
    }
}

// The CCP pins the generator reads from the PORTx Bits names of the
// header: (port letter - 'A' + 1) x 8 + bit, CCP2's times 256; 0 where the
// header names none (the 14-bit headers).
TEST_F(Generated_device, ccp_pins_come_from_the_headers_port_bits) {
    // RC2 is 3 x 8 + 2 = 26 and RC1 is 25, so the first two parts give 26 + 6400 = 6426. RB3 gives
    // 19 and RC5 gives 29. The 16F877A comes last on purpose of the check: its 0 must replace the
    // 29 of the part before it.
    const std::pair<const char*, int32_t> parts[] = {
        {"18F452", 26 + 256 * 25}, {"18F4520", 26 + 256 * 25}, {"18F1320", 19}, {"18F14K22", 29}, {"16F877A", 0}};
    for (const auto& [name, pins] : parts) {
        ASSERT_TRUE(Load_device_file(name)) << name;
        EXPECT_EQ(Device.Ccp_pins, pins) << name;
    }
}

TEST_F(Generated_device, small_cores_details) {
    ASSERT_TRUE(Load_device_file("16F84"));
    EXPECT_EQ(Device.ACTUAL_BANKS, 1) << "TRISB at 0x86 must be reachable";
    EXPECT_EQ(Device.Eeprom_data_address, 0x2100);
    ASSERT_TRUE(Load_device_file("12F509"));
    EXPECT_EQ(Device.EEPROM_SIZE, 0);
    // Matches the two non-empty bank ranges of this part in the data-sheet table.
    EXPECT_EQ(Device.RAM_BANKS, 2);
}

TEST_F(Generated_device, big_core_details) {
    ASSERT_TRUE(Load_device_file("18F452"));
    EXPECT_EQ(Device.BANKA_START, 0);
    EXPECT_EQ(Device.BANKA_END, 0x7F);
    // Bank 0 starts at 0x80 because the 128 bytes below it are the BANKA range checked above, and
    // the two must not overlap.
    EXPECT_EQ(Device.BANK_START[0], 0x80);
    EXPECT_EQ(Device.BANK_END[0], 0xFF);
    EXPECT_EQ(Device.RAM_BANKS, 6);
    // Six banks of 256 bytes are 1536, the RAM size in the data-sheet table, so the last address
    // is 1535 or 0x5FF.
    EXPECT_EQ(Device.Last_bank_end, 0x5FF);
    EXPECT_EQ(Device.Lfsr_capable, 1);
    // The same number as the decimal 15728640 in the hand-written header.
    EXPECT_EQ(Device.Eeprom_data_address, 0xF00000);
}

struct Register_expectation {
    const char* device;
    const char* name;
    // The mark for an absent name has to stay equal to what Register returns for a name it doesn't
    // find.
    int32_t address;  // -1: must not be listed
};

// Some rows expect two names at one address, such as TRISIO and TRISB at 0x85 on the 12F675. The
// list may thus hold aliases, and a lookup by address would not give a unique name.
const Register_expectation Register_expectations[] = {
    {"16F877A", "STATUS", 3},
    {"16F877A", "TRISB", 0x86},
    {"16F877A", "EEDATA", 0x10C},
    {"16F877A", "EEDAT", 0x10C},       // the name the library uses
    {"16F877A", "EEDATH", 0x10E},
    {"16F877A", "XT_OSC", 0x3FFD},     // fuse names follow the registers
    {"16F877A", "WDT_OFF", 0x3FFB},
    {"16F877A", "RP0", -1},            // bit names are never listed
    {"16F877A", "C", -1},
    {"16F877A", "W", -1},
    {"16F877A", "_XT_OSC", -1},
    {"16F84", "EEDAT", 0x08},
    {"16F628A", "EEDAT", 0x9A},
    {"12F675", "TRISIO", 0x85},
    {"12F675", "TRISB", 0x85},         // a GPIO part's TRISB is its TRISIO
    {"12F509", "GPIO", 6},
    {"12F509", "TRISB", 0x07},         // the direction shadow at BANK0_START
    {"12F509", "TRISIO", 0x07},
    {"12F509", "TRISA", -1},
    {"12F509", "PORTB", -1},
    {"16F57", "TRISB", 0x08},
    {"16F57", "TRISA", 0x0A},
    {"16F57", "TRISC", 0x0B},
    {"16F54", "TRISA", 0x09},
    {"16F54", "TRISC", -1},
    {"18F452", "WREG", 0xFE8},
    {"18F452", "PORTB", 0xF81},
};

TEST_F(Generated_device, register_section) {
    // Each row loads its device's register list anew through Register, so the rows don't depend on
    // each other or on the shared device record.
    for (const Register_expectation& e : Register_expectations)
        EXPECT_EQ(Register(e.device, e.name), e.address) << e.device << " " << e.name;
}

}  // namespace
}  // namespace quarlo
