// Every generated device: its INF reads back into a consistent record whose
// port aliases resolve, and its RAM and shadows are the part's (the .lpb
// files are assembled in Device_lpb_matrix_test.cpp).
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <sstream>

#include "support/Device_override.h"
#include "symbols/Device_file.h"
#include "source/File_paths.h"
#include "source/Text_list.h"
#include "source/Text_utils.h"
#include "support/Test_support.h"
#include "Generated_devices.h"

namespace quarlo {
namespace {

TEST(Device_data, the_starter_devices_are_generated) {
    std::vector<std::string> devices = Generated_devices();
    for (const char* name : {"16F84", "16F628A", "16F877A", "12F508", "12F509", "18F452", "RF509AF"}) {
        EXPECT_TRUE(std::binary_search(devices.begin(), devices.end(), name)) << name;
        EXPECT_TRUE(File_exists(Stem(name) + ".lpb")) << name;
    }
    // The USB parts of both cores carry the USB flag.
    for (const char* name : {"16C745", "16C765", "18F2455", "18F4550"}) {
        Loaded_device d;
        std::string why;
        ASSERT_TRUE(Load(name, d, why)) << name << ": " << why;
        EXPECT_EQ(d.info.ONBOARD_USB, 1) << name;
    }
    // Parts with ports A and C, or one port named PORTA, are described; so
    // are the 12-bit parts with ports B and C, with one port named PORTB,
    // and with ports A to E.
    for (const char* name : {"16F630", "16F676", "16F684", "10F320", "12F609", "12F519", "16F505", "16F506",
                             "16F526", "16C505", "12F520", "16F59"})
        EXPECT_TRUE(std::binary_search(devices.begin(), devices.end(), name)) << name;
    // Enhanced parts do not fit the bank model: LEFT_OUT.TXT says why.
    const std::string left_out = test::Read_file(Inc() + "/LEFT_OUT.TXT");
    for (const char* name : {"16F505", "16F506", "16F526", "16C505", "12F520", "16F59"})
        EXPECT_EQ(left_out.find(std::string(name) + "\t"), std::string::npos) << name;
    for (const char* line : {"16F1827\tenhanced mid-range devices are not supported\r\n",
                             "16F527\tenhanced baseline devices are not supported\r\n"}) {
        EXPECT_NE(left_out.find(line), std::string::npos) << line;
        const std::string name = std::string(line).substr(0, std::string(line).find('\t'));
        EXPECT_FALSE(File_exists(Inc() + "/P" + name + ".INF")) << name;
    }
}

// The 12-bit parts whose ports are not A, B and C: each port the part has
// is listed, its direction shadow follows TRISB and PP4 at the start of
// bank 0 in the order A, C, D, E, and the port list names exactly them.
TEST(Device_data, baseline_parts_keep_a_shadow_for_each_port_they_have) {
    struct Case {
        const char* name;
        int ports;
        std::string letters;     // Port_letters read back
        std::string shadows;     // shadows after TRISB and PP4, in order
        int program_words;
    };
    for (const Case& c : {Case{"16F505", 3, "BC", "C", 1024}, Case{"16F506", 3, "BC", "C", 1024},
                          Case{"16F526", 3, "BC", "C", 1024}, Case{"16C505", 3, "BC", "C", 1024},
                          Case{"12F520", 1, "B", "", 1024}, Case{"16F59", 5, "ABCDE", "ACDE", 2048},
                          Case{"16F57", 3, "ABC", "AC", 2048}}) {
        Loaded_device d;
        std::string why;
        ASSERT_TRUE(Load(c.name, d, why)) << c.name << ": " << why;
        const Device_info& info = d.info;
        EXPECT_EQ(info.Port_count, c.ports) << c.name;
        EXPECT_EQ(info.Port_letters, c.letters) << c.name;
        EXPECT_EQ(info.AVAILABLE_RAM, c.program_words) << c.name;
        EXPECT_LE(info.ACTUAL_BANKS, 3) << c.name;
        Text_list file;
        file.load(Stem(c.name) + ".INF");
        std::map<std::string, int32_t> address;
        for (const auto& reg : Parse_device_registers(file.lines())) address[reg.name] = reg.address;
        const int32_t base = info.BANK_START[0];
        EXPECT_EQ(address["TRISB"], base) << c.name;
        for (std::size_t i = 0; i < c.shadows.size(); ++i)
            EXPECT_EQ(address[std::string("TRIS") + c.shadows[i]], base + 2 + static_cast<int32_t>(i))
                << c.name << " TRIS" << c.shadows[i];
        for (char letter : std::string("ACDE"))
            if (c.shadows.find(letter) == std::string::npos) {
                EXPECT_EQ(address.count(std::string("TRIS") + letter), 0u) << c.name << " TRIS" << letter;
            }
        // Device_has_port follows the list.
        {
            test::Device_override device;
            *device = info;
            for (char letter : std::string("ABCDE")) {
                const bool has = letter == 'B' || c.letters.find(letter) != std::string::npos;
                EXPECT_EQ(Device_has_port(letter), has && (c.ports > 1 || letter == 'B')) << c.name << " " << letter;
            }
        }
    }
}

// The record read back from each INF is consistent with the RAM model the
// compiler uses, and every name the port aliases stand for is a register.
TEST(Device_data, every_device_file_reads_back_consistently) {
    std::vector<std::string> devices = Generated_devices();
    ASSERT_GT(devices.size(), 100u);
    for (const std::string& name : devices) {
        Loaded_device d;
        std::string why;
        ASSERT_TRUE(Load(name, d, why)) << name << ": " << why;
        const Device_info& info = d.info;
        EXPECT_GT(info.AVAILABLE_RAM, 0) << name;
        EXPECT_GE(info.Port_count, 1) << name;

        int64_t ram = 0;
        const int bank_size = info.Device_core == 12 ? 32 : info.Device_core == 14 ? 128 : 256;
        const int banks = info.Device_core == 18 ? info.RAM_BANKS : 4;
        for (int k = 0; k < banks; ++k) {
            int32_t start = info.BANK_START[k], end = info.BANK_END[k];
            if (start == 0) {
                EXPECT_EQ(end, 0) << name << " bank " << k << ": an absent bank has no end";
                continue;
            }
            ram += end - start + 1;
            EXPECT_LE(start, end) << name << " bank " << k;
            EXPECT_EQ(start / bank_size, k) << name << " bank " << k << " start " << start;
            EXPECT_EQ(end / bank_size, k) << name << " bank " << k << " end " << end;
            EXPECT_LT(k, info.RAM_BANKS) << name << " bank " << k;
            if (info.Device_core != 18) {
                EXPECT_LE(k, info.ACTUAL_BANKS) << name << " bank " << k << " unreachable";
            }
            if (info.Device_core == 12) {
                // The library finds a 12-bit variable's bank from these bounds.
                EXPECT_EQ(end, k * 32 + 31) << name << " bank " << k;
                if (k > 0) {
                    EXPECT_EQ(start, k * 32 + 16) << name << " bank " << k;
                }
            }
        }
        EXPECT_NE(info.BANK_START[0] + (info.Device_core == 18 ? 1 : 0), 0) << name << ": bank 0";
        if (info.Device_core == 18) {
            EXPECT_EQ(info.BANKA_START, 0) << name;
            EXPECT_TRUE(info.BANKA_END == 0x5F || info.BANKA_END == 0x7F) << name << " " << info.BANKA_END;
            ram += info.BANKA_END - info.BANKA_START + 1;
            EXPECT_EQ(info.Lfsr_capable, 1) << name;
            EXPECT_EQ(info.Last_bank_end, info.BANK_END[info.RAM_BANKS - 1]) << name;
        } else {
            EXPECT_LE(info.RAM_BANKS, 4) << name;
            EXPECT_GE(info.PIC_PAGES, 1) << name;
        }
        EXPECT_EQ(info.Variable_RAM_size, ram) << name << ": RAM size is the sum of the banks";
        // 12-bit parts keep their data memory where gpasm places it.
        if (info.EEPROM_SIZE > 0 && info.Device_core != 12) {
            EXPECT_EQ(info.Eeprom_data_address, info.Device_core == 18 ? 0xF00000 : 0x2100) << name;
        }

        // A part without port B pairs port A with port C.
        const bool port_b = d.registers.count("PORTB") != 0;
        std::vector<std::string> aliases =
            info.Port_count == 1 ? std::vector<std::string>{"GPIO", "TRISIO", "TRISB"}
            : info.Port_count == 2 ? std::vector<std::string>{"PORTA", "PORTB", "TRISA", "TRISB"}
            : port_b               ? std::vector<std::string>{"PORTB", "PORTC", "TRISB", "TRISC"}
                                   : std::vector<std::string>{"PORTA", "PORTC", "TRISA", "TRISC"};
        for (const std::string& alias : aliases)
            EXPECT_TRUE(d.registers.count(alias)) << name << ": port alias " << alias << " is no register";
        for (const char* bit : {"C", "Z", "DC", "RP0", "NOT_TO", "W", "F"})
            EXPECT_FALSE(d.registers.count(bit)) << name << ": bit name " << bit << " listed as a register";
        if (info.EEPROM_SIZE > 0 && info.Device_core == 14) {
            EXPECT_TRUE(d.registers.count("EEDAT")) << name << ": EEDAT";
        }
        // Every part with the USB module (UCON on the 16-bit core, USWSTAT
        // on the 14-bit one) is flagged, and no other.
        const bool usb_module = d.registers.count("UCON") != 0 || d.registers.count("USWSTAT") != 0;
        EXPECT_EQ(info.ONBOARD_USB, usb_module ? 1 : 0) << name << ": ONBOARD_USB";
    }
}

// ---------------------------------------------------------------------------
// RAM against the part's assembler header

// The addresses the header's __BADRAM lines mark unimplemented
// ("__BADRAM H'0110'-H'011F'", or a list "__BADRAM H'07'-H'09', H'30'").
std::set<int32_t> Unimplemented_bytes(const std::string& header_text) {
    std::set<int32_t> bad;
    std::istringstream lines(header_text);
    std::string line;
    auto number = [](std::string text) {
        text = Trim(text);
        return static_cast<int32_t>(std::stol(text.substr(2, text.size() - 3), nullptr, 16));
    };
    while (std::getline(lines, line)) {
        line = Trim(line.substr(0, line.find(';')));
        if (line.rfind("__BADRAM", 0) != 0) continue;
        std::istringstream items(line.substr(8));
        std::string item;
        while (std::getline(items, item, ',')) {
            const std::size_t dash = item.find('-');
            const int32_t first = number(item.substr(0, dash));
            const int32_t last = dash == std::string::npos ? first : number(item.substr(dash + 1));
            for (int32_t a = first; a <= last; ++a) bad.insert(a);
        }
    }
    return bad;
}

TEST(Device_data, no_ram_byte_is_one_the_header_marks_unimplemented) {
    int checked = 0;
    for (const std::string& name : Generated_devices()) {
        Text_list header;
        const std::string path = "/usr/share/gputils/header/p" + To_lower(name) + ".inc";
        if (!File_exists(path)) continue;
        header.load(path);
        std::string text;
        for (const std::string& l : header.lines()) text += l + "\n";
        std::set<int32_t> bad = Unimplemented_bytes(text);
        // The 18F66J60 family's 0xF00-0xF5F is RAM by its data sheet and
        // linker scripts; its headers alone mark it unimplemented.
        static const std::set<std::string> j60_family = {"18F66J60", "18F66J65", "18F67J60", "18F86J60", "18F86J65",
                                                         "18F87J60", "18F96J60", "18F96J65", "18F97J60"};
        if (j60_family.contains(name))
            for (int32_t a = 0xF00; a <= 0xF5F; ++a) bad.erase(a);
        Loaded_device d;
        std::string why;
        ASSERT_TRUE(Load(name, d, why)) << name << ": " << why;
        const Device_info& info = d.info;
        auto expect_implemented = [&](int32_t start, int32_t end, const char* what) {
            if (end == 0) return;
            for (int32_t a = start; a <= end; ++a)
                if (bad.count(a)) {
                    ADD_FAILURE() << name << ": " << what << " byte " << a << " is unimplemented in the header";
                    return;
                }
        };
        for (int k = 0; k < Device_info::Max_banks; ++k) expect_implemented(info.BANK_START[k], info.BANK_END[k], "bank");
        if (info.Device_core == 18) expect_implemented(info.BANKA_START, info.BANKA_END, "access bank");
        ++checked;
    }
    EXPECT_GT(checked, 400);
}

// Each part's RAM against the device files: the parts whose linker script
// lists more than they have (banks 2 and 3 of the 16F873 family mirror
// banks 0 and 1, as their data sheet gives), the 18F66J60 family, whose
// headers mark 0xF00-0xF5F unimplemented where their data sheet and linker
// scripts give RAM (3808 bytes: banks 0 to 13, 0xE00-0xE7F and
// 0xF00-0xF5F), and their siblings, which were right.
TEST(Device_data, each_part_has_the_ram_it_has) {
    struct Row {
        const char* device;
        int32_t ram;
        int32_t banks;  // RAM_BANKS
    };
    for (const Row& row : std::vector<Row>{{"16F873", 192, 2},
                                           {"16F873A", 192, 2},
                                           {"16F874", 192, 2},
                                           {"16F874A", 192, 2},
                                           {"16F876A", 368, 4},
                                           {"16F877A", 368, 4},
                                           {"16F73", 192, 2},
                                           {"16F628A", 224, 3},
                                           {"16F88", 368, 4},
                                           {"16F887", 368, 4},
                                           {"16F84A", 68, 1},
                                           {"18F452", 1536, 6},
                                           {"18F66J60", 3808, 16},
                                           {"18F66J65", 3808, 16},
                                           {"18F67J60", 3808, 16},
                                           {"18F86J60", 3808, 16},
                                           {"18F86J65", 3808, 16},
                                           {"18F87J60", 3808, 16},
                                           {"18F96J60", 3808, 16},
                                           {"18F96J65", 3808, 16},
                                           {"18F97J60", 3808, 16}}) {
        Loaded_device d;
        std::string why;
        ASSERT_TRUE(Load(row.device, d, why)) << row.device << ": " << why;
        EXPECT_EQ(d.info.Variable_RAM_size, row.ram) << row.device;
        EXPECT_EQ(d.info.RAM_BANKS, row.banks) << row.device;
    }
    // The 16F873A: bank 1 runs to 0xFF (its top is its own, not bank 0's
    // 0x70-0x7F), and no bank 2 or 3.
    Loaded_device d;
    std::string why;
    ASSERT_TRUE(Load("16F873A", d, why)) << why;
    EXPECT_EQ(d.info.BANK_START[1], 0xA0);
    EXPECT_EQ(d.info.BANK_END[1], 0xFF);
    EXPECT_EQ(d.info.BANK_END[2], 0);
    EXPECT_EQ(d.info.BANK_END[3], 0);
    // The 18F97J60: bank 14 up to 0xE7F, bank 15 0xF00-0xF5F.
    ASSERT_TRUE(Load("18F97J60", d, why)) << why;
    EXPECT_EQ(d.info.BANK_START[14], 0xE00);
    EXPECT_EQ(d.info.BANK_END[14], 0xE7F);
    EXPECT_EQ(d.info.BANK_START[15], 0xF00);
    EXPECT_EQ(d.info.BANK_END[15], 0xF5F);
}

}  // namespace
}  // namespace quarlo
