// ADIN on the 14-bit parts whose channel field is ADCON0 bits 5..2 (CHS3..0),
// through a whole compile and gpsim: the 16F887 (clock in ADCON0 bits 7..6)
// and the 16F690 (clock in ADCON1, ADCON0 bits 7..6 the justification and
// reference). Each channel's pin carries its own voltage, so a conversion of
// the wrong channel, or against the wrong reference, reads another value.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <initializer_list>
#include <map>
#include <regex>
#include <set>
#include <sstream>

#include "Chip_program.h"

namespace quarlo::test {
namespace {

struct Adin_channel {
    int channel;
    const char* pin;  // gpsim's name of the channel's pin
    double volts;
};

struct Adin_channels_case {
    const char* device;
    const char* adfm;  // the bit that justifies the result right
    std::vector<Adin_channel> channels;
    int adcon0_after;  // ADCON0 after the last conversion, GO_DONE clear
};

TEST(Adin_channels, EachChannelOfAFourBitFieldReadsItsOwnPin) {
    if (!Require_chip_tools()) return;
    const Adin_channels_case cases[] = {
        // ADCS 11 (FRC), CHS 1101, ADON.
        {"16F887", "ADCON1.7",
         {{0, "porta0", 1.0}, {1, "porta1", 2.0}, {5, "porte0", 3.0}, {8, "portb2", 4.0}, {13, "portb5", 0.5}},
         0xC0 | (13 << 2) | 1},
        // ADFM set by the program, VCFG 0, CHS 1011, ADON.
        {"16F690", "ADCON0.7",
         {{0, "porta0", 1.0}, {1, "porta1", 2.0}, {5, "portc1", 3.0}, {8, "portc6", 4.0}, {11, "portb5", 0.5}},
         0x80 | (11 << 2) | 1},
    };
    for (const Adin_channels_case& c : cases) {
        SCOPED_TRACE(c.device);
        std::vector<std::string> lines = {"DECLARE ADIN_STIME 20", "DIM RCON AS BYTE", std::string(c.adfm) + " = 1"};
        std::vector<Pin_voltage> sources;
        for (const Adin_channel& ch : c.channels) {
            const std::string n = std::to_string(ch.channel);
            sources.push_back({ch.pin, ch.volts});
            lines.insert(lines.end(), {"DIM W" + n + " AS WORD", "ADIN " + n + ", W" + n});
        }
        lines.push_back("RCON = ADCON0");
        const std::vector<std::string> setup = Voltage_sources(sources);
        std::string failure;
        const Simulation sim = Run_at_crystal(c.device, 4, lines, setup, 200000, &failure);
        ASSERT_TRUE(sim.ok()) << failure;
        for (const Adin_channel& ch : c.channels)
            EXPECT_NEAR(sim.value("W" + std::to_string(ch.channel), 2), ch.volts / 5.0 * 1023, 2)
                << "ADIN " << ch.channel << " at " << ch.volts << " V";
        EXPECT_EQ(sim.byte("RCON"), c.adcon0_after) << "ADCON0 after the last conversion";
    }
}

// Compiles ALL_DIGITAL ON and one ADIN on the part; false after a failure.
bool Compile_adin_after_all_digital(Chip_program& program, const char* device) {
    const bool compiled =
        program.Compile({std::string("DEVICE ") + device, "DIM B AS BYTE", "ALL_DIGITAL ON", "ADIN 3, B"});
    EXPECT_TRUE(compiled) << program.Report();
    return compiled;
}

// The library's rd@ad from its label on, a line each without CR, up to the
// first line that holds one of the stops; empty when it has no rd@ad.
std::vector<std::string> Adin_routine_lines(const std::string& library, std::initializer_list<const char*> stops) {
    std::vector<std::string> lines;
    const std::size_t from = library.find("rd@ad\r\n");
    if (from == std::string::npos) return lines;
    std::istringstream text(library.substr(from));
    for (std::string line; std::getline(text, line);) {
        if (std::any_of(stops.begin(), stops.end(), [&](const char* stop) { return line.find(stop) != std::string::npos; }))
            break;
        lines.push_back(line.substr(0, line.find('\r')));
    }
    return lines;
}

// After ALL_DIGITAL ON, rd@ad makes its channel's pin analogue again. On
// the parts with an ANSEL register a port (16F727: AN3 on RA3, AN8..13 on
// port B; 16F720 and 12F752: AN3 on RA4, AN4..9 on port C) gpsim has no
// model, so the routine's channel test (xorlw, btfsc STATUS,Z, bsf) is run
// here for every channel: each sets the one select bit of its pin, in the
// bank of the ANSEL registers, and ALL_DIGITAL ON cleared them before.
// The PIC18 K-series (18F26K22: ports A..C; 18F45K22: A..E, AN20..27 on
// port D) go on to AN27; gpsim converts their pins whether or not the
// select is set, so the select is checked here too. Their ANSELx lie in
// bank 15, below the access bank: BSR selects it.
TEST(Adin_channels, AfterAllDigitalTheChannelsPinIsAnalogueAgainOnPartsWithAnselPerPort) {
    if (!Require_chip_tools()) return;
    constexpr int A = 389, B = 390, C = 391, E = 393;  // ANSELA .. ANSELE in bank 3
    constexpr int A18 = 56, B18 = 57, C18 = 58, D18 = 59, E18 = 60;  // the same in bank 15 (PIC18)
    const std::vector<std::string> bank_3 = {"\tbsf 3,5", "\tbsf 3,6"}, bank_15 = {"\tmovlb 15"};
    struct Case {
        const char* device;
        std::map<int, std::pair<int, int>> selects;  // channel -> register, bit
        const std::vector<std::string>& bank;        // the lines that select the registers' bank
        const char* end;                             // the line after the channel test (W := PP7)
    };
    const std::map<int, std::pair<int, int>> k22 = {
        {0, {A18, 0}},  {1, {A18, 1}},  {2, {A18, 2}},  {3, {A18, 3}},  {4, {A18, 5}},  {8, {B18, 2}},
        {9, {B18, 3}},  {10, {B18, 1}}, {11, {B18, 4}}, {12, {B18, 0}}, {13, {B18, 5}}, {14, {C18, 2}},
        {15, {C18, 3}}, {16, {C18, 4}}, {17, {C18, 5}}, {18, {C18, 6}}, {19, {C18, 7}}};
    auto k22_40 = k22;
    for (int n = 0; n < 3; ++n) k22_40[5 + n] = {E18, n};
    for (int n = 0; n < 8; ++n) k22_40[20 + n] = {D18, n};
    const Case cases[] = {
        {"16F727",
         {{0, {A, 0}}, {1, {A, 1}}, {2, {A, 2}}, {3, {A, 3}}, {4, {A, 5}}, {5, {E, 0}}, {6, {E, 1}}, {7, {E, 2}},
          {8, {B, 2}}, {9, {B, 3}}, {10, {B, 1}}, {11, {B, 4}}, {12, {B, 0}}, {13, {B, 5}}},
         bank_3, "movf 36,w"},
        {"16F720",
         {{0, {A, 0}}, {1, {A, 1}}, {2, {A, 2}}, {3, {A, 4}}, {4, {C, 0}}, {5, {C, 1}}, {6, {C, 2}}, {7, {C, 3}},
          {8, {C, 6}}, {9, {C, 7}}, {10, {B, 4}}, {11, {B, 5}}},
         bank_3, "movf 36,w"},
        {"12F752", {{0, {A, 0}}, {1, {A, 1}}, {2, {A, 2}}, {3, {A, 4}}}, bank_3, "movf 36,w"},
        {"18F26K22", k22, bank_15, "movf 4,w"},
        {"18F45K22", k22_40, bank_15, "movf 4,w"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.device);
        Chip_program program;
        ASSERT_TRUE(Compile_adin_after_all_digital(program, c.device));
        EXPECT_NE(program.Asm().find("ANSELA"), std::string::npos) << "ALL_DIGITAL ON writes ANSELA";
        // The lines of rd@ad from its label to the end of the channel test.
        const std::vector<std::string> chain = Adin_routine_lines(program.Library(), {c.end});
        ASSERT_GE(chain.size(), 4u);
        EXPECT_EQ(std::vector<std::string>(chain.begin() + 2, chain.begin() + 2 + c.bank.size()), c.bank)
            << "the registers' bank selected";
        if (&c.bank == &bank_15) {
            EXPECT_EQ(chain.back(), "\tmovlb 0") << "BSR back to 0";
        }
        for (int channel = 0; channel < 32; ++channel) {
            std::set<std::pair<int, int>> set;
            int w = channel;
            bool zero = false;
            for (const std::string& line : chain) {
                int reg = 0, bit = 0, value = 0;
                if (std::sscanf(line.c_str(), "\txorlw %d", &value) == 1) {
                    w ^= value;
                    zero = w == 0;
                } else if (std::sscanf(line.c_str(), "\tbsf %d,%d", &reg, &bit) == 2 && reg != 3) {
                    if (zero) set.insert({reg, bit});
                }
            }
            const auto expected = c.selects.find(channel);
            if (expected == c.selects.end()) {
                EXPECT_TRUE(set.empty()) << "channel " << channel << " has no pin";
            } else {
                EXPECT_EQ(set, (std::set<std::pair<int, int>>{expected->second})) << "channel " << channel;
            }
        }
    }
}

// A constant channel is taken when the part's channel field (its header's
// CHSn bits) holds it, and refused, naming it, only when the field cannot:
// the 16F877A's three bits stop at 7, the 16F887's four at 15, the
// 18F26K22's five at 31, the 12F675's two at 3. A number the field holds
// that is no pin of the part (the 28-pin 16F876A and 16F886 have no port
// E, the 18F26K22 no AN5..AN7, the 16F690 and 16F720 stop at AN11) is
// taken with a warning naming it as the converter's own channel; the
// converter's own inputs known by part (16F616 12 and 13, 16F690 12 and 13,
// 16F72x 15, 16F887 14 and 15, 18F14K22 and 18F K20 14 and 15, 18F K22 28
// to 30) and any channel of a part whose pins are not known here (the
// 12F615's header names no ANSn bit) without one. The 18F1220's one PCFG
// bit a pin stops at AN6; the 12-bit parts have AN0, AN1 and, where ADCON0
// codes the pins in nested sets (12F510, 16F506, 16F526), AN2, and the
// 0.6 V reference at the last code: the 10F22x's 2, their 3 being a
// reserved code. The parts that select their channels in groups (18F2331,
// 18F2431, 18F4331, 18F4431) take the codes of the four group selects, 0
// to 15: those that are no pin (the 28-pin parts' AN5 to AN8, the
// reserved selects from 9) warn. The statement and the function form
// alike.
TEST(Adin_channels, AConstantChannelIsTakenWhenTheChannelFieldHoldsIt) {
    struct Case {
        const char* device;
        const char* line;
        const char* error;    // "": compiles
        const char* warning;  // the channel the warning names, "": none
    };
    const Case cases[] = {
        {"18F26K22", "ADIN 4, V", "", ""},
        {"18F26K22", "ADIN 19, V", "", ""},
        {"18F26K22", "ADIN 5, V", "", "5"},
        {"18F26K22", "V = ADIN 7", "", "7"},
        {"18F26K22", "ADIN 27, V", "", "27"},
        {"18F26K22", "ADIN 29, V", "", ""},
        {"18F26K22", "V = ADIN 30", "", ""},
        {"18F26K22", "ADIN 31, V", "", "31"},
        {"18F26K22", "ADIN 32, V", "No A/D channel AN32 on this device", ""},
        {"16F876A", "ADIN 5, V", "", "5"},
        {"16F877A", "ADIN 7, V", "", ""},
        {"16F877A", "ADIN 8, V", "No A/D channel AN8 on this device", ""},
        {"16F886", "V = ADIN 6", "", "6"},
        {"16F886", "ADIN 13, V", "", ""},
        {"16F690", "ADIN 12, V", "", ""},
        {"16F690", "V = ADIN 13", "", ""},
        {"16F690", "ADIN 14, V", "", "14"},
        {"16F690", "V = ADIN 16", "No A/D channel AN16 on this device", ""},
        {"16F887", "ADIN 14, V", "", ""},
        {"16F887", "V = ADIN 15", "", ""},
        {"16F887", "ADIN 16, V", "No A/D channel AN16 on this device", ""},
        {"16F720", "ADIN 11, V", "", ""},
        {"16F720", "ADIN 12, V", "", "12"},
        {"16F616", "ADIN 12, V", "", ""},
        {"16F616", "V = ADIN 13", "", ""},
        {"16F616", "ADIN 14, V", "", "14"},
        {"16F616", "ADIN 16, V", "No A/D channel AN16 on this device", ""},
        {"16F722", "V = ADIN 15", "", ""},
        {"16F722", "ADIN 14, V", "", "14"},
        {"18F14K22", "ADIN 14, V", "", ""},
        {"18F14K22", "V = ADIN 15", "", ""},
        {"18F14K22", "ADIN 12, V", "", "12"},
        {"18F14K22", "ADIN 16, V", "No A/D channel AN16 on this device", ""},
        {"18F26K20", "ADIN 14, V", "", ""},
        {"18F26K20", "V = ADIN 15", "", ""},
        {"18F26K20", "V = ADIN 16", "No A/D channel AN16 on this device", ""},
        {"18F45K50", "ADIN 19, V", "", ""},
        {"18F45K50", "ADIN 32, V", "No A/D channel AN32 on this device", ""},
        {"18F25K50", "V = ADIN 32", "No A/D channel AN32 on this device", ""},
        {"12F615", "ADIN 3, V", "", ""},
        {"12F615", "ADIN 5, V", "", ""},
        {"12F615", "ADIN 8, V", "No A/D channel AN8 on this device", ""},
        {"12F675", "ADIN 3, V", "", ""},
        {"12F675", "ADIN 4, V", "No A/D channel AN4 on this device", ""},
        {"18F1220", "V = ADIN 6", "", ""},
        {"18F1220", "ADIN 7, V", "", "7"},
        {"18F1320", "V = ADIN 7", "", "7"},
        {"10F220", "ADIN 1, V", "", ""},
        {"10F220", "V = ADIN 2", "", ""},
        {"10F220", "ADIN 3, V", "", "3"},
        {"10F222", "V = ADIN 3", "", "3"},
        {"12F510", "ADIN 2, V", "", ""},
        {"16F506", "V = ADIN 3", "", ""},
        {"16F526", "ADIN 3, V", "", ""},
        {"10F220", "ADIN 4, V", "No A/D channel AN4 on this device", ""},
        {"18F2331", "ADIN 4, V", "", ""},
        {"18F2331", "V = ADIN 5", "", "5"},
        {"18F2431", "ADIN 8, V", "", "8"},
        {"18F2431", "ADIN 15, V", "", "15"},
        {"18F4331", "ADIN 8, V", "", ""},
        {"18F4331", "V = ADIN 9", "", "9"},
        {"18F4431", "V = ADIN 5", "", ""},
        {"18F4431", "ADIN 12, V", "", "12"},
        {"18F4431", "ADIN 16, V", "No A/D channel AN16 on this device", ""},
        {"18F2331", "V = ADIN 16", "No A/D channel AN16 on this device", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.device) + ": " + c.line);
        const std::vector<std::string> lines = {std::string("DEVICE ") + c.device, "DIM V AS WORD", c.line};
        if (*c.error != 0) {
            const std::string error = Only_error(lines);
            EXPECT_TRUE(Has_error_text(error, c.error)) << error;
            continue;
        }
        Chip_program program;
        EXPECT_TRUE(program.Compile(lines)) << program.Report();
        std::vector<std::string> warnings;
        if (*c.warning != 0)
            warnings.push_back(std::string("Warning! Line [3]\tIn file [prog.bas]\t\t*** A/D channel AN") + c.warning +
                               " is no pin of this device: ADIN reads the converter's own channel " + c.warning +
                               "! ***");
        EXPECT_EQ(program.Result_lines_starting("Warning"), warnings);
    }
}

// The converter's own inputs on the parts the constant used to be refused
// on, through a whole compile and gpasm: the statement loads the channel
// into W and rd@ad keeps every bit of it when it writes ADCON0's channel
// field (its mask holds the channel). The 18F14K22 is run in gpsim above
// (Adin_port_configuration); gpsim has no model of the others.
TEST(Adin_channels, TheConvertersOwnInputsAreWrittenWholeIntoTheChannelField) {
    struct Case {
        const char* device;
        int channel;
        int mask;  // rd@ad's mask of the channel: the field
    };
    const Case cases[] = {
        {"16F616", 12, 15}, {"16F616", 13, 15}, {"18F14K22", 14, 15}, {"18F14K22", 15, 15},
        {"18F26K20", 14, 15}, {"18F26K20", 15, 15}, {"16F722", 15, 15}, {"12F615", 5, 7},
    };
    for (const Case& c : cases) {
        const std::string channel = std::to_string(c.channel);
        SCOPED_TRACE(std::string(c.device) + ", ADIN " + channel);
        Chip_program program;
        ASSERT_TRUE(program.Compile({std::string("DEVICE ") + c.device, "DIM V AS WORD", "V = ADIN " + channel}))
            << program.Report();
        EXPECT_TRUE(std::filesystem::exists(Compile_fixture::Output(program.source, ".HEX"))) << "assembled";
        const std::string code = program.Statement_text("V = ADIN " + channel);
        EXPECT_NE(code.find("\tMovlw " + channel + "\n"), std::string::npos) << code;
        const std::string library = program.Library();
        const std::size_t routine = library.find("rd@ad");
        ASSERT_NE(routine, std::string::npos);
        int mask = -1;
        const std::size_t andlw = library.find("andlw ", routine);
        ASSERT_NE(andlw, std::string::npos);
        ASSERT_EQ(std::sscanf(library.c_str() + andlw, "andlw %d", &mask), 1);
        EXPECT_EQ(mask, c.mask) << "the channel's mask in rd@ad";
        EXPECT_EQ(c.channel & mask, c.channel);
    }
}

// After ALL_DIGITAL ON, rd@ad makes its channel's pin analogue again on the
// parts with one ANSn bit a channel: channels 0..7 in ANSEL, 8 and up in
// ANSELH (ANSEL1 on the 16F785, 147). On a part with ANSEL alone (16F616,
// 16F88) a channel from 8 is one of the converter's own inputs and no pin
// is made analogue for it. gpsim has no model of the 16F616 and the 16F785:
// the routine's lines up to the channel's write are run here for each
// channel (the one-hot bit, the tests of the channel's bits, the jumps).
TEST(Adin_channels, AfterAllDigitalTheChannelsAnselBitAndNoneForTheConvertersOwnInputs) {
    struct Case {
        const char* device;
        int ansel;  // its address
        int high;   // the address of ANSELH or ANSEL1; 0: ANSEL alone
        int last;   // the last channel the field holds
    };
    const Case cases[] = {
        {"16F616", 145, 0, 15}, {"16F785", 145, 147, 15}, {"16F690", 286, 287, 15}, {"16F88", 155, 0, 7}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.device);
        Chip_program program;
        ASSERT_TRUE(Compile_adin_after_all_digital(program, c.device));
        // Up to the channel's write (its mask, or the 16F88's shift).
        const std::vector<std::string> lines = Adin_routine_lines(program.Library(), {"andlw", "rlf"});
        ASSERT_GE(lines.size(), 4u);
        for (int channel = 0; channel <= c.last; ++channel) {
            std::map<int, int> f;  // register -> value, the ANSEL registers from 0
            int w = channel;
            bool skip = false;
            for (std::size_t at = 0; at < lines.size(); ++at) {
                const std::string& line = lines[at];
                if (skip) {
                    skip = false;
                    continue;
                }
                int a = 0, b = 0;
                char label[32] = {};
                if (std::sscanf(line.c_str(), "\tmovwf %d", &a) == 1) f[a] = w;
                else if (std::sscanf(line.c_str(), "\tmovlw %d", &a) == 1) w = a;
                else if (std::sscanf(line.c_str(), "\tbtfsc %d,%d", &a, &b) == 2) skip = a != 3 && ((f[a] >> b) & 1) == 0;
                else if (std::sscanf(line.c_str(), "\tbtfss %d,%d", &a, &b) == 2) skip = a != 3 && ((f[a] >> b) & 1) == 1;
                else if (std::sscanf(line.c_str(), "\taddwf %d,f", &a) == 1) f[a] = (f[a] + w) & 255;
                else if (std::sscanf(line.c_str(), "\tiorwf %d,f", &a) == 1) f[a] |= w;
                else if (std::sscanf(line.c_str(), "\tswapf %d,f", &a) == 1) f[a] = ((f[a] << 4) | (f[a] >> 4)) & 255;
                else if (std::sscanf(line.c_str(), "\tmovf %d,w", &a) == 1) w = f[a];
                else if (std::sscanf(line.c_str(), "\tgoto %31s", label) == 1) {
                    const auto target = std::find(lines.begin(), lines.end(), label);
                    ASSERT_NE(target, lines.end()) << line;
                    at = static_cast<std::size_t>(target - lines.begin());
                } else if (line.rfind("\tbsf 3,", 0) != 0 && line.rfind("\tbcf 3,", 0) != 0 && line.rfind("rd@", 0) != 0)
                    FAIL() << "a line the walk does not know: " << line;
            }
            std::map<int, int> selects;
            for (const auto& [reg, value] : f)
                if (value != 0 && (reg == c.ansel || reg == c.high)) selects[reg] = value;
            std::map<int, int> expected;
            if (channel < 8) expected[c.ansel] = 1 << channel;
            else if (c.high != 0) expected[c.high] = 1 << (channel - 8);
            EXPECT_EQ(selects, expected) << "channel " << channel;
        }
    }
}

// The result registers rd@ad reads after the conversion, by their datasheet
// addresses: ADIN_RES 8 reads ADRESH where the converter is wider (the top
// eight bits, justified left) and ADRES on an 8-bit converter; ADIN_RES 10
// reads ADRESH, then ADRESL with its bank selected only where it lies in
// bank 1. The 12F752 and 16F753 keep both in bank 0 (ADRESL 0x1C, ADRESH
// 0x1D), and their headers name ADRESL ADRES as well; the 16F877A has
// ADRESH at 0x1E, ADRESL at 0x9E; the 16F716's 8-bit ADRES is at 0x1E.
TEST(Adin_channels, TheResultIsReadFromTheConvertersOwnRegistersInTheirBank) {
    struct Case {
        const char* device;
        int res;
        std::vector<std::string> reads;  // the movf and bank lines from the wait's end to i@nt
    };
    const Case cases[] = {
        {"12F752", 8, {"\tmovf 29,w"}},
        {"16F753", 8, {"\tmovf 29,w"}},
        {"12F752", 10, {"\tmovf 29,w", "\tmovf 28,w"}},
        {"16F877A", 8, {"\tmovf 30,w"}},
        {"16F877A", 10, {"\tmovf 30,w", "\tbsf 3,5", "\tmovf 158,w", "\tbcf 3,5"}},
        {"16F716", 8, {"\tmovf 30,w"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.device) + ", ADIN_RES " + std::to_string(c.res));
        Chip_program program;
        ASSERT_TRUE(program.Compile({std::string("DEVICE ") + c.device, "DECLARE ADIN_RES " + std::to_string(c.res),
                                     "DIM V AS WORD", "V = ADIN 0"}))
            << program.Report();
        const std::string library = program.Library();
        const std::size_t wait = library.find("GO_DONE\r\n\tgoto $ - 1\r\n");
        ASSERT_NE(wait, std::string::npos) << library;
        std::istringstream text(library.substr(library.find('\n', library.find('\n', wait) + 1) + 1));
        std::vector<std::string> reads;
        for (std::string line; std::getline(text, line) && line.find("i@nt") == std::string::npos;) {
            line = line.substr(0, line.find('\r'));
            if (line.rfind("\tmovf ", 0) == 0 || line.rfind("\tbsf 3,", 0) == 0 || line.rfind("\tbcf 3,", 0) == 0)
                reads.push_back(line);
        }
        EXPECT_EQ(reads, c.reads);
    }
}

// ---- The 12-bit parts with a converter --------------------------------------------------

// The 10F220 and 10F222 (8-bit converter, AN0 on GP0, AN1 on GP1, the
// 0.6 V reference as channel 2) through a whole compile and gpsim, Vdd 5 V:
// each count within one of the voltage's. After ALL_DIGITAL ON (ANS1..0
// cleared) rd@ad makes the channel's pin analogue again and keeps the other
// pins: ADCON0 holds ANS0 after ADIN 0, ANS1 and ANS0 after ADIN 1 (a
// channel in a variable). The constant road and the variable road both.
TEST(Adin_channels, TheTwelveBitPartsReadEachChannel) {
    if (!Require_chip_tools()) return;
    const std::vector<std::string> setup = Voltage_sources({{"gpio0", 1.0}, {"gpio1", 3.0}});
    for (const char* device : {"10F220", "10F222"}) {
        SCOPED_TRACE(device);
        std::string failure;
        const Simulation sim = Run_at_crystal(
            device, 4,
            {"DECLARE ADIN_STIME 20", "DIM A0 AS BYTE", "DIM A1 AS WORD", "DIM AR AS BYTE", "DIM CH AS BYTE",
             "DIM R0 AS BYTE", "DIM R1 AS BYTE", "ALL_DIGITAL ON", "A0 = ADIN 0", "R0 = ADCON0", "CH = 1",
             "ADIN CH, A1", "R1 = ADCON0", "AR = ADIN 2"},
            setup, 20000, &failure);
        ASSERT_TRUE(sim.ok()) << failure;
        EXPECT_NEAR(sim.byte("A0"), 1.0 / 5.0 * 255, 1) << "ADIN 0 at 1 V";
        EXPECT_NEAR(sim.value("A1", 2), 3.0 / 5.0 * 255, 1) << "ADIN CH (1) at 3 V into a WORD";
        EXPECT_NEAR(sim.byte("AR"), 0.6 / 5.0 * 255, 1) << "ADIN 2: the 0.6 V reference";
        EXPECT_EQ(sim.byte("R0"), 0x41) << "ADCON0 after ADIN 0: ANS0, CHS 00, ADON";
        EXPECT_EQ(sim.byte("R1"), 0xC5) << "ADCON0 after ADIN 1: ANS1, ANS0, CHS 01, ADON";
    }
}

// gpsim's 12F510 model never ends a conversion: it has no converter (its
// symbol table names no ADCON0 or ADRES, as its 10F220's does; address 8
// keeps what is written), so GO_DONE stays set and rd@ad (and this
// hand-written program) waits for ever. The same program ends on its
// 10F220. When the model is mended this fails: the 12F510 then joins the
// chip rows above.
TEST(Adin_channels, GpsimsTwelveF510NeverEndsAConversion) {
    if (!Require_chip_tools()) return;
    const auto program = [](const char* device, int adcon0) {
        return std::string("\tLIST P = ") + device + ", r = DEC\n\t#include \"P" + device +
               ".lpb\"\n\t__CONFIG WDT_OFF & MCLRE_OFF\n\torg 0\n\tmovlw " + std::to_string(adcon0) +
               "\n\tmovwf ADCON0\n\tmovlw 40\n\tmovwf 16\n\tdecfsz 16,f\n\tgoto $ - 1\n\tbsf ADCON0,1\n"
               "wait\tbtfsc ADCON0,1\n\tgoto wait\ndone\tgoto done\n\tEND\n";
    };
    // ANS 11, CHS 00, ADON (ADCS 11, INTOSC/4, on the 12F510).
    const Simulation f220 = Simulate_assembler(program("10F220", 0xC1), Simulation_options::For("10F220", "DONE", 5000));
    ASSERT_TRUE(f220.ok()) << f220.log;
    EXPECT_TRUE(f220.reached_label) << "the 10F220 ends its conversion";
    const Simulation f510 = Simulate_assembler(program("12F510", 0xF1), Simulation_options::For("12F510", "DONE", 5000));
    ASSERT_TRUE(f510.assembled) << f510.log;
    EXPECT_FALSE(f510.reached_label) << "gpsim's 12F510 now ends a conversion: run rd@ad on it";
    EXPECT_EQ(f510.at(8), 0xF3) << "ADCON0 with GO_DONE still set after 5000 cycles";
}

// On the parts without a gpsim model, and on the 12F510, the routine is
// checked by its text: the clock (ADIN_TAD FRC: ADCS 11, INTOSC/4; 8_FOSC:
// 01; the 10F22x have no clock field) and ADON in one iorlw; with
// ALL_DIGITAL, the nested pin sets (01 AN2, 10 AN0 and AN2, 11 all: the
// larger of the channel's and ADCON0's) or the 10F22x's one bit a pin.
// Every part's program assembles.
TEST(Adin_channels, TheTwelveBitRoutineFollowsThePartsAdcon0) {
    struct Case {
        const char* device;
        const char* tad;
        std::vector<std::string> lines;  // in the library, in this order
    };
    const std::vector<std::string> nested = {"\tmovlw 128", "\tmovlw 192", "\txorlw 192", "\tandlw 192",
                                             "\tbtfss 3,0"};
    const Case cases[] = {
        {"12F510", "FRC", {"rd@ad andlw 3", "\tiorlw 49", "\tbsf 8,1", "\tmovf 9,w"}},
        {"16F506", "8_FOSC", {"rd@ad andlw 3", "\tiorlw 17", "\tbsf 9,1", "\tmovf 10,w"}},
        {"16F526", "32_FOSC", {"rd@ad andlw 3", "\tiorlw 1", "\tbsf 9,1", "\tmovf 10,w"}},
        {"10F222", "FRC", {"rd@ad andlw 3", "\tmovlw 64", "\tmovlw 128", "\tmovlw 0", "\tandlw 192", "\tiorlw 1"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.device);
        Chip_program program;
        ASSERT_TRUE(program.Compile({std::string("DEVICE ") + c.device, std::string("DECLARE ADIN_TAD ") + c.tad,
                                     "DIM V AS BYTE", "ALL_DIGITAL ON", "V = ADIN 2"}))
            << program.Report();
        std::vector<std::string> want = c.lines;
        if (std::string(c.device) != "10F222") want.insert(want.begin() + 1, nested.begin(), nested.end());
        const std::string library = program.Library();
        std::size_t at = library.find("rd@ad andlw 3");
        ASSERT_NE(at, std::string::npos);
        for (const std::string& line : want) {
            at = library.find(line + "\r\n", at);
            EXPECT_NE(at, std::string::npos) << line;
            if (at == std::string::npos) break;
        }
    }
}

// ---- The PIC18 layouts ------------------------------------------------------------------

// rd@ad on every converter layout of the PIC18 parts, against the parts'
// own assembler headers (gputils), and on the chip where gpsim models the
// part: the channel lands in the CHSn bits and the clock in the ADCSn bits
// of the register the header names them in (18F452: CHS2..0 ADCON0 5..3,
// ADCS1..0 ADCON0 7..6, ADCS2 ADCON1; 18F4520, 18F1320, the K-series:
// CHS ADCON0 from bit 2, ADCS ADCON2; the J11 and J50 parts: CHS3..0
// ADCON0 5..2 below VCFG1..0, ADCS2..0 ADCON1 2..0 below ACQT and ADCAL),
// and every other named bit of ADCON0..ADCON2 keeps what the program wrote.
// After ALL_DIGITAL ON, a channel that is no pin of a PCFG3..0 part makes
// no pin analogue.

// A part's header: each register's address and, for the registers of the
// converter, each bit name's register and bit number.
struct Header_bits {
    std::map<std::string, int> address;                        // ADCON0 -> 4034
    std::map<std::string, std::pair<std::string, int>> bits;   // CHS0 -> ADCON0, 2
};

Header_bits Read_header(const std::string& device) {
    std::string lower = device;
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    std::ifstream file("/usr/share/gputils/header/p" + lower + ".inc");
    Header_bits header;
    std::string section;
    const std::regex section_line(R"(^;-+\s+(\w+) Bits)"), equ(R"(^(\w+)\s+EQU\s+H'([0-9A-Fa-f]+)')");
    for (std::string line; std::getline(file, line);) {
        std::smatch m;
        if (std::regex_search(line, m, section_line)) {
            section = m[1];
        } else if (std::regex_search(line, m, equ)) {
            const int value = std::stoi(m[2], nullptr, 16);
            if (section.empty()) header.address.emplace(m[1], value);
            else if (section.starts_with("ADCON")) header.bits.emplace(m[1], std::make_pair(section, value));
        }
    }
    return header;
}

// The lines of rd@ad from its label up to rd@adg, without CR.
std::vector<std::string> Routine_to_sampling(const std::string& library) {
    std::vector<std::string> lines;
    std::istringstream text(library.substr(library.find("rd@ad\r\n")));
    for (std::string line; std::getline(text, line) && line.rfind("rd@adg", 0) != 0;)
        lines.push_back(line.substr(0, line.find('\r')));
    return lines;
}

// Runs the straight PIC18 lines of the routine on the register file with
// the channel in W; false (a test failure) on a line it does not know.
bool Run_lines(const std::vector<std::string>& lines, const Header_bits& header, int w, std::map<int, int>& f) {
    for (const std::string& line : lines) {
        int a = 0, k = 0;
        char bit[32] = {};
        if (line == "rd@ad") continue;
        if (std::sscanf(line.c_str(), "\tandlw %d", &k) == 1) w &= k;
        else if (std::sscanf(line.c_str(), "\tiorlw %d", &k) == 1) w |= k;
        else if (std::sscanf(line.c_str(), "\tmovwf %d", &a) == 1) f[a] = w;
        else if (std::sscanf(line.c_str(), "\tmovf %d,w", &a) == 1) w = f[a];
        else if (std::sscanf(line.c_str(), "\tiorwf %d,w", &a) == 1) w |= f[a];
        else if (std::sscanf(line.c_str(), "\trlncf %d,%c", &a, bit) == 2) {
            const int r = ((f[a] << 1) | (f[a] >> 7)) & 255;
            (bit[0] == 'f' ? f[a] : w) = r;
        } else if (std::sscanf(line.c_str(), "\tb%*[cs]f %d,%31s", &a, bit) == 2) {
            const auto named = header.bits.find(bit);
            const int n = named != header.bits.end() ? named->second.second : std::atoi(bit);
            if (line[2] == 's') f[a] |= 1 << n;
            else f[a] &= ~(1 << n);
        } else {
            ADD_FAILURE() << "a line the run does not know: " << line;
            return false;
        }
    }
    return true;
}

// The layouts of the device list, a part or more of each: the J11 and J50
// parts (28-, 44-, 64- and 80-pin, ADCON0 and ADCON1 shared with ANCON1 and
// ANCON0 on the last), the 18F452 and 18F4520 families, the 18F1320 (VCFG
// in ADCON0), the K20, K22 and K80 parts, the 18F86J72 (ADCAL in ADCON0)
// and a 64-pin PCFG part. Each with a clock of ADCS2 set (5: 101) and one
// of it clear (2: 010), every channel its field holds.
TEST(Adin_layouts_16, TheChannelAndTheClockLandInTheBitsTheHeaderNames) {
    const char* devices[] = {"18F24J11", "18F46J11", "18F26J50", "18F46J50", "18F26J13", "18F47J53",
                             "18F87J11", "18F87J50", "18F66J50", "18F452",   "18F252",   "18F4520",
                             "18F2520",  "18F4550",  "18F1320",  "18F14K22", "18F26K20", "18F26K22",
                             "18F45K22", "18F25K80", "18F86J72", "18F6520"};
    const std::set<std::string> written = {"ADON", "GO", "GO_DONE", "GODONE", "DONE", "NOT_DONE", "GO_NOT_DONE",
                                           "CHS0", "CHS1", "CHS2", "CHS3", "CHS4", "ADCS0", "ADCS1", "ADCS2"};
    for (const char* device : devices) {
        const Header_bits header = Read_header(device);
        ASSERT_TRUE(header.bits.contains("CHS0")) << device;
        int field = 0;
        while (header.bits.contains("CHS" + std::to_string(field))) ++field;
        for (int tad : {5, 2}) {
            SCOPED_TRACE(std::string(device) + ", ADIN_TAD " + std::to_string(tad));
            Chip_program program;
            ASSERT_TRUE(program.Compile({"DEVICE " + std::string(device), "DECLARE ADIN_TAD " + std::to_string(tad),
                                         "DIM V AS WORD", "DIM CH AS BYTE", "V = ADIN CH"}))
                << program.Report();
            EXPECT_TRUE(std::filesystem::exists(Compile_fixture::Output(program.source, ".HEX"))) << "assembled";
            const std::vector<std::string> lines = Routine_to_sampling(program.Library());
            // Before: every named bit of ADCON0..ADCON2 that rd@ad does not
            // own set, as a program may have set it (references, ADFM, ADCAL,
            // the acquisition time, the port configuration).
            std::map<int, int> before;
            for (const auto& [name, place] : header.bits)
                if (!written.contains(name)) before[header.address.at(place.first)] |= 1 << place.second;
            for (int channel = 0; channel < (1 << field); ++channel) {
                std::map<int, int> f = before;
                ASSERT_TRUE(Run_lines(lines, header, channel, f)) << "channel " << channel;
                std::map<int, int> expected = before;
                auto put = [&](const std::string& name, int value) {
                    const auto& [reg, bit] = header.bits.at(name);
                    expected[header.address.at(reg)] |= value << bit;
                };
                for (int n = 0; n < field; ++n) put("CHS" + std::to_string(n), (channel >> n) & 1);
                for (int n = 0; n < 3; ++n) {
                    const std::string adcs = "ADCS" + std::to_string(n);
                    if (header.bits.contains(adcs)) put(adcs, (tad >> n) & 1);
                }
                put("ADON", 1);
                for (const char* reg : {"ADCON0", "ADCON1", "ADCON2"}) {
                    if (!header.address.contains(reg)) continue;
                    const int address = header.address.at(reg);
                    EXPECT_EQ(f[address], expected[address]) << reg << " for channel " << channel;
                }
            }
        }
    }
}

// The 18F24K50, 18F25K50 and 18F45K50, whose headers name no CHS bits:
// their ADCON0 is the K22's, CHS4..0 in bits 6..2 (the data sheet), so
// every channel from 0 to 31 lands there whole, ADCON0's bit 7 kept, ADON
// set.
TEST(Adin_layouts_16, TheK50PartsTakeAFiveBitChannelField) {
    for (const char* device : {"18F24K50", "18F25K50", "18F45K50"}) {
        SCOPED_TRACE(device);
        const Header_bits header = Read_header(device);
        ASSERT_FALSE(header.bits.contains("CHS0")) << "the header names the field now";
        Chip_program program;
        ASSERT_TRUE(program.Compile({"DEVICE " + std::string(device), "DIM V AS WORD", "DIM CH AS BYTE",
                                     "V = ADIN CH"}))
            << program.Report();
        const std::vector<std::string> lines = Routine_to_sampling(program.Library());
        const int adcon0 = header.address.at("ADCON0");
        for (int channel = 0; channel < 32; ++channel) {
            std::map<int, int> f = {{adcon0, 0x80}};
            ASSERT_TRUE(Run_lines(lines, header, channel, f)) << "channel " << channel;
            EXPECT_EQ(f[adcon0], 0x80 | channel << 2 | 1) << "ADCON0 for channel " << channel;
        }
    }
}

// ADIN of channels that are no pin after ALL_DIGITAL ON, in gpsim: RA0
// (AN0) and a second pin held high (pullups); after each read (a name and
// its statement) RA0, the second pin (`second`, its value in BASIC) and
// ADCON1 are kept (A<name>, S<name>, C<name>) and checked: both pins read
// 1 as digital inputs, PCFG3..0 still `digital`. The lines after the reads
// follow (ADFM set by `adfm` after ALL_DIGITAL); the run is returned for
// their checks.
struct No_pin_reads {
    const char* device;
    const char* second_pin;  // gpsim's name
    const char* second;      // its value in BASIC, 0 or 1
    const char* adfm;
    int digital;
    std::vector<std::pair<std::string, std::string>> reads;
    std::vector<std::string> after;
};

Simulation Run_no_pin_reads(const No_pin_reads& c) {
    const std::vector<std::string> setup = {"module library libgpsim_modules", "module load pullup pa",
                                            "module load pullup pb", "node na", "node nb", "attach na pa.pin porta0",
                                            "attach nb pb.pin " + std::string(c.second_pin)};
    // OWN and NOPIN: the channels the SYMBOL roads take.
    std::vector<std::string> lines = {"DECLARE ADIN_STIME 20", "SYMBOL OWN = 14", "SYMBOL NOPIN = 6", "DIM W AS WORD",
                                      "DIM W0 AS WORD",        "DIM CH AS BYTE",  "DIM C0 AS BYTE",   "TRISA = 255",
                                      "TRISB = 255",           "ALL_DIGITAL ON",  c.adfm};
    for (const auto& [name, statement] : c.reads)
        lines.insert(lines.end(), {"DIM A" + name + " AS BYTE", "DIM S" + name + " AS BYTE",
                                   "DIM C" + name + " AS BYTE", statement, "A" + name + " = PORTA & 1",
                                   "S" + name + " = " + c.second, "C" + name + " = ADCON1"});
    lines.insert(lines.end(), c.after.begin(), c.after.end());
    std::string failure;
    Simulation sim = Run_at_crystal(c.device, 4, lines, setup, 200000, &failure);
    EXPECT_TRUE(sim.ok()) << failure;
    if (!sim.ok()) return sim;
    for (const auto& [name, statement] : c.reads) {
        EXPECT_EQ(sim.byte("A" + name), 1) << "RA0 after " << statement;
        EXPECT_EQ(sim.byte("S" + name), 1) << c.second_pin << " after " << statement;
        EXPECT_EQ(sim.byte("C" + name) & 15, c.digital) << "PCFG after " << statement;
    }
    return sim;
}

// After ALL_DIGITAL ON (PCFG3..0 1111), ADIN of a channel that is no pin
// of the part leaves ADCON1's configuration as it is on the PCFG3..0 parts
// gpsim models: the converter's own channels 13 and 14 (14 - n would make
// every pin analogue), and on the 28-pin parts AN5..AN7, which have no
// pin there (14 - n would make AN0..AN4 analogue). RA0 (AN0) and RB0
// (AN12), held high, read 1 after each as digital inputs. ADIN 0 then
// makes AN0 alone analogue (1110) and reads RA0's 5 V; ADIN 8, after
// ALL_DIGITAL ON again, AN0..AN8 (0110), past the 28-pin parts' gap. The
// literal, a SYMBOL constant and a variable channel alike.
TEST(Adin_layouts_16, AChannelThatIsNoPinMakesNoPinAnalogueOnTheChip) {
    if (!Require_chip_tools()) return;
    struct Case {
        const char* device;
        bool port_e;  // 40 pins: AN5..AN7 on RE0..RE2
    };
    const Case cases[] = {{"18F4520", true}, {"18F2520", false}, {"18F4550", true}, {"18F2455", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.device);
        No_pin_reads run{.device = c.device,
                         .second_pin = "portb0",
                         .second = "PORTB & 1",
                         .adfm = "ADCON2.7 = 1",
                         .digital = 15,
                         .reads = {{"13", "ADIN 13, W"}, {"OWN", "W = ADIN OWN"}, {"CH14", "CH = 14 : ADIN CH, W"}},
                         .after = {"ADIN 0, W0", "C0 = ADCON1", "DIM C8 AS BYTE", "ALL_DIGITAL ON", "CH = 8",
                                   "ADIN CH, W", "C8 = ADCON1"}};
        if (!c.port_e) run.reads.insert(run.reads.end(), {{"5", "ADIN 5, W"}, {"CH7", "CH = 7 : W = ADIN CH"}});
        const Simulation sim = Run_no_pin_reads(run);
        if (!sim.ok()) continue;
        EXPECT_EQ(sim.byte("C0") & 15, 14) << "PCFG after ADIN 0";
        EXPECT_NEAR(sim.value("W0", 2), 1023, 2) << "ADIN 0 at 5 V";
        EXPECT_EQ(sim.byte("C8") & 15, 6) << "PCFG after ADIN 8 (RB2): AN0..AN8";
    }
}

// After ALL_DIGITAL ON (PCFG 0111), ADIN of a channel that is no pin of
// the part leaves ADCON1's nested configuration as it is on the parts gpsim
// models, 14-bit and 16-bit alike: AN5..AN7 of the 28-pin parts (the rank
// those need, 1001 or 0000, makes AN0..AN4 analogue), and a channel past
// the last pin (9, through a variable). RA0 (AN0) and RA5 (AN4), held high,
// read 1 after each as digital inputs. ADIN 0 then makes AN0 alone
// analogue (1110) and reads RA0's 5 V; ADIN 4, after ALL_DIGITAL ON again,
// AN0..AN4 (0010) and reads RA5's. The literal, a SYMBOL constant and a
// variable channel alike.
TEST(Adin_channels, AChannelThatIsNoPinLeavesTheNestedConfigurationOnTheChip) {
    if (!Require_chip_tools()) return;
    struct Case {
        const char* device;
        bool port_e;  // 40 pins: AN5..AN7 on RE0..RE2
    };
    const Case cases[] = {{"16F876A", false}, {"16F873A", false}, {"18F252", false}, {"18F452", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.device);
        No_pin_reads run{.device = c.device,
                         .second_pin = "porta5",
                         .second = "(PORTA >> 5) & 1",
                         .adfm = "ADCON1.7 = 1",
                         .digital = 7,
                         .reads = {{"CH9", "CH = 9 : W = ADIN CH"}},
                         .after = {"DIM W4 AS WORD", "DIM C4 AS BYTE", "ADIN 0, W0", "C0 = ADCON1", "ALL_DIGITAL ON",
                                   "ADCON1.7 = 1", "CH = 4", "ADIN CH, W4", "C4 = ADCON1"}};
        if (!c.port_e)
            run.reads.insert(run.reads.end(),
                             {{"5", "ADIN 5, W"}, {"OWN", "W = ADIN NOPIN"}, {"CH7", "CH = 7 : ADIN CH, W"}});
        const Simulation sim = Run_no_pin_reads(run);
        if (!sim.ok()) continue;
        EXPECT_EQ(sim.byte("C0") & 15, 14) << "PCFG after ADIN 0";
        EXPECT_NEAR(sim.value("W0", 2), 1023, 2) << "ADIN 0 at 5 V";
        EXPECT_EQ(sim.byte("C4") & 15, 2) << "PCFG after ADIN 4";
        EXPECT_NEAR(sim.value("W4", 2), 1023, 2) << "ADIN 4 at 5 V";
    }
}

// ---- ANCON0 and ANCON1 -----------------------------------------------------------------

// The selects of a part with ANCON0 and ANCON1, from its gputils header:
// each PCFGn (1 digital: J11, J13, J50, J53) or ANSELn (1 analogue: K80)
// bit's register and bit number by channel, the registers' other named
// bits (VBGEN), and WDTCON's ADSHR where ANCON0 and ANCON1 share ADCON1's
// and ADCON0's addresses.
struct Ancon_header {
    std::map<std::string, int> address;
    std::map<int, std::pair<int, int>> select;  // channel -> ANCON0 or 1, bit
    int others[2] = {0, 0};
    bool set_is_digital = false;
    int adshr = -1;
    std::map<std::string, int> bit;  // every bit name's number (the first section that names it)
};

Ancon_header Read_ancon_header(const std::string& device) {
    std::string lower = device;
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    std::ifstream file("/usr/share/gputils/header/p" + lower + ".inc");
    Ancon_header header;
    std::string section;
    const std::regex section_line(R"(^;-+\s+(\w+) Bits)"), equ(R"(^(\w+)\s+EQU\s+H'([0-9A-Fa-f]+)')"),
        select(R"((PCFG|ANSEL)(\d+))");
    for (std::string line; std::getline(file, line);) {
        std::smatch m, n;
        if (std::regex_search(line, m, section_line)) {
            section = m[1];
        } else if (std::regex_search(line, m, equ)) {
            const int value = std::stoi(m[2], nullptr, 16);
            const std::string name = m[1];
            if (!section.empty()) header.bit.emplace(name, value);
            if (section.empty()) {
                header.address.emplace(name, value);
            } else if (section == "WDTCON" && name == "ADSHR") {
                header.adshr = value;
            } else if (section == "ANCON0" || section == "ANCON1") {
                const int reg = section == "ANCON0" ? 0 : 1;
                if (std::regex_match(name, n, select)) {
                    header.select[std::stoi(n[2])] = {reg, value};
                    header.set_is_digital = n[1] == "PCFG";
                } else {
                    header.others[reg] |= 1 << value;
                }
            }
        }
    }
    return header;
}

// A PIC18 register file for the ALL_DIGITAL statement's lines and rd@ad's:
// registers by address, a name resolved through the header, BSR for a
// banked operand (",1", or a name below the access bank's SFRs), and
// ADCON1's and ADCON0's addresses reaching ANCON0 and ANCON1 (kept apart,
// at 0x10000 up) while WDTCON's ADSHR is set. A call (the sampling time's
// delay) returns at once; "goto i@nt", the library's return, ends the run;
// `go`, when set, is the converter: called on a bsf of ADCON0's GO_DONE.
struct Pic18_file {
    explicit Pic18_file(const Ancon_header& part) : header(part) {}
    const Ancon_header& header;
    std::map<int, int> f;
    int w = 0, bsr = 0;
    std::function<void(Pic18_file&)> go;

    int Address(const std::string& operand, bool banked) const {
        const auto named = header.address.find(operand);
        int address = named != header.address.end() ? named->second : std::stoi(operand);
        if (banked || (address >= 0x60 && address < 0xF60)) address = bsr * 256 + (address & 255);
        const bool shared = header.adshr >= 0 && header.address.at("ANCON0") == header.address.at("ADCON1");
        const bool swapped = shared && (f.count(header.address.at("WDTCON")) != 0) &&
                             ((f.at(header.address.at("WDTCON")) >> header.adshr) & 1) != 0;
        if (swapped && (address == header.address.at("ADCON1") || address == header.address.at("ADCON0")))
            address += 0x10000;
        return address;
    }
    int& Ancon(int n) {
        const int address = header.address.at(n == 0 ? "ANCON0" : "ANCON1");
        const bool shared = address == header.address.at(n == 0 ? "ADCON1" : "ADCON0");
        return f[shared ? address + 0x10000 : address];
    }

    // Runs the lines from the first with W as given; false (a test failure)
    // on a line it does not know or a loop.
    bool Run(const std::vector<std::string>& lines) {
        std::map<std::string, std::size_t> labels;
        for (std::size_t i = 0; i < lines.size(); ++i)
            if (!lines[i].empty() && lines[i][0] != '\t' && lines[i][0] != ' ') labels[lines[i]] = i;
        const std::regex instruction(R"(^\s+(\w+)\s*([^,\s]*)(?:,(\w+))?(?:,(\w+))?)");
        int steps = 0;
        for (std::size_t i = 0; i < lines.size(); ++i) {
            if (++steps > 1000) return ADD_FAILURE() << "no end", false;
            std::smatch m;
            if (!std::regex_search(lines[i], m, instruction)) continue;  // a label
            std::string op = m[1], a = m[2], b = m[3], c = m[4];
            std::transform(op.begin(), op.end(), op.begin(), [](unsigned char x) { return std::tolower(x); });
            auto literal = [&] { return std::stoi(a) & 255; };
            auto reg = [&]() -> int& { return f[Address(a, c == "1")]; };
            auto bit = [&] {
                if (b == "ADSHR") return header.adshr;
                if (const auto named = header.bit.find(b); named != header.bit.end()) return named->second;
                return std::stoi(b);
            };
            auto to = [&](int value) { (b == "w" || b == "W" ? w : reg()) = value & 255; };
            if (lines[i].find('=') != std::string::npos) continue;  // ram_bank = n
            if (op == "movlw") w = literal();
            else if (op == "andlw") w &= literal();
            else if (op == "iorlw") w |= literal();
            else if (op == "xorlw") w ^= literal();
            else if (op == "movlb") bsr = literal();
            else if (op == "movwf") reg() = w;
            else if (op == "movf") to(reg());
            else if (op == "andwf") to(reg() & w);
            else if (op == "iorwf") to(reg() | w);
            else if (op == "addwf") to(reg() + w);
            else if (op == "swapf") to(((reg() << 4) | (reg() >> 4)) & 255);
            else if (op == "rlncf") to((reg() << 1) | (reg() >> 7));
            else if (op == "rrncf") to((reg() >> 1) | (reg() << 7));
            else if (op == "comf") to(~reg());
            else if (op == "clrf") reg() = 0;
            else if (op == "movff") f[Address(b, false)] = f[Address(a, false)];
            else if (op == "bsf") {
                reg() |= 1 << bit();
                if (go && Address(a, c == "1") == header.address.at("ADCON0") && bit() == header.bit.at("GO_DONE")) go(*this);
            } else if (op == "bcf") reg() &= ~(1 << bit());
            else if (op == "btfsc" || op == "btfss") {
                if (((reg() >> bit()) & 1) == (op == "btfss" ? 1 : 0)) ++i;
            } else if (op == "goto" || op == "bra") {
                if (a == "i@nt") return true;
                if (!labels.contains(a)) return ADD_FAILURE() << "no label " << a, false;
                i = labels.at(a);
            } else if (op == "call" || op == "nop" || op == "clrwdt") {
                continue;
            } else {
                return ADD_FAILURE() << "a line the run does not know: " << lines[i], false;
            }
        }
        return true;
    }
};

std::vector<std::string> Lines_of(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// The PIC18 parts whose pins are made digital in ANCON0 and ANCON1, a part
// or more of each family and size, against their headers: ALL_DIGITAL ON
// makes every select bit digital (PCFGn set on the J parts, ANSELn cleared
// on the K80), OFF every one analogue; ADIN after ALL_DIGITAL ON makes its
// channel's bit alone analogue again, and a channel without one (AN5..AN7
// of the 28-pin parts, the converter's own inputs) none. Both keep the
// registers' other bits (VBGEN), ADCON0 and ADCON1 (on the 64- and 80-pin
// J parts reached through ADSHR, which is clear again after); rd@ad
// leaves BSR 0. No warning.
TEST(Adin_layouts_16, OnPartsWithAnconAllDigitalAndAdinWriteTheSelects) {
    for (const char* device : {"18F24J11", "18F46J11", "18F26J50", "18F46J50", "18F26J13", "18F47J53", "18F65J50",
                               "18F87J11", "18F87J50", "18F66J50", "18F25K80", "18F46K80", "18F66K80"}) {
        SCOPED_TRACE(device);
        const Ancon_header header = Read_ancon_header(device);
        ASSERT_FALSE(header.select.empty());
        Chip_program on, off;
        ASSERT_TRUE(on.Compile({"DEVICE " + std::string(device), "DIM V AS WORD", "DIM CH AS BYTE", "ALL_DIGITAL ON",
                                "V = ADIN CH"}))
            << on.Report();
        ASSERT_TRUE(off.Compile({"DEVICE " + std::string(device), "ALL_DIGITAL OFF"})) << off.Report();
        EXPECT_TRUE(on.Result_lines_starting("Warning").empty()) << on.Report();
        EXPECT_TRUE(std::filesystem::exists(Compile_fixture::Output(on.source, ".HEX"))) << "assembled";
        // A select's register and bit at the level that makes it digital or
        // analogue.
        auto with = [&](std::map<int, int> selects, bool digital) {
            for (const auto& [channel, place] : header.select) {
                const int level = digital == header.set_is_digital ? 1 : 0;
                selects[place.first] = (selects[place.first] & ~(1 << place.second)) | (level << place.second);
            }
            return selects;
        };
        // Before: every select analogue (as after a reset), the other named
        // bits set, ADCON0 and ADCON1 marked.
        Pic18_file start(header);
        const std::map<int, int> analogue = with({{0, header.others[0]}, {1, header.others[1]}}, false);
        start.Ancon(0) = analogue.at(0);
        start.Ancon(1) = analogue.at(1);
        start.f[header.address.at("ADCON0")] = 0x80;
        start.f[header.address.at("ADCON1")] = 0x85;
        auto expect_file = [&](Pic18_file& file, const std::map<int, int>& ancon, const std::string& after) {
            EXPECT_EQ(file.Ancon(0), ancon.at(0)) << "ANCON0 after " << after;
            EXPECT_EQ(file.Ancon(1), ancon.at(1)) << "ANCON1 after " << after;
            EXPECT_EQ(file.f[header.address.at("WDTCON")], 0) << "WDTCON after " << after;
        };
        Pic18_file digital = start;
        ASSERT_TRUE(digital.Run(Lines_of(on.Statement_text("ALL_DIGITAL ON"))));
        const std::map<int, int> all_digital = with(analogue, true);
        expect_file(digital, all_digital, "ALL_DIGITAL ON");
        EXPECT_EQ(digital.f[header.address.at("ADCON0")], 0x80);
        EXPECT_EQ(digital.f[header.address.at("ADCON1")], 0x85);
        Pic18_file back = digital;
        ASSERT_TRUE(back.Run(Lines_of(off.Statement_text("ALL_DIGITAL OFF"))));
        expect_file(back, analogue, "ALL_DIGITAL OFF");
        // rd@ad up to its sampling, every channel its field holds.
        std::vector<std::string> routine = Routine_to_sampling(on.Library());
        const int field = header.address.contains("ADCON0") && Read_header(device).bits.contains("CHS4") ? 32 : 16;
        for (int channel = 0; channel < field; ++channel) {
            Pic18_file file = digital;
            file.w = channel;
            ASSERT_TRUE(file.Run(routine)) << "channel " << channel;
            std::map<int, int> expected = all_digital;
            if (const auto select = header.select.find(channel); select != header.select.end()) {
                const auto [reg, bit] = select->second;
                expected[reg] ^= 1 << bit;
            }
            expect_file(file, expected, "ADIN " + std::to_string(channel));
            EXPECT_EQ(file.bsr, 0) << "BSR after ADIN " << channel;
            EXPECT_EQ((file.f[header.address.at("ADCON0")] >> 2) & (field - 1), channel) << "the channel selected";
        }
    }
}

// ---- The grouped converter ---------------------------------------------------------------

// A handler that converts on the 18F4431 keeps what rd@ad writes there
// besides ADCON0..ADCON2 and the result (ADRESL is ADRES there): the group
// selects (ADCHS) and the analogue selects (ANSEL0, ANSEL1), so the
// program's conversion that it interrupts reads its own channel.
TEST(Adin_channels, AHandlerThatConvertsOnTheGroupedConverterKeepsItsSelects) {
    Chip_program program;
    ASSERT_TRUE(program.Compile({"DEVICE 18F4431", "DIM V AS WORD", "DIM H AS WORD", "ON_INTERRUPT ISR", "GOTO START",
                                 "ISR:", "H = ADIN 6", "RETFIE", "START:", "ALL_DIGITAL ON", "V = ADIN 1", "STOP"}))
        << program.Report();
    const std::string text = program.Asm();
    for (const char* reg : {"ADCON0", "ADCON1", "ADCON2", "ADCHS", "ANSEL0", "ANSEL1", "ADRES", "ADRESH"})
        EXPECT_NE(text.find(std::string("HS@") + reg), std::string::npos) << reg;
}

// rd@ad on the parts whose converter selects channels in groups (18F2331,
// 18F2431: AN0..AN4; 18F4331, 18F4431: AN0..AN8), run on a register model
// built from the part's header (gpsim models none of them), for every
// channel after ALL_DIGITAL ON. The channels fall in four groups, A (AN0,
// AN4, AN8), B (AN1, AN5), C (AN2, AN6) and D (AN3, AN7), each with its
// field in ADCHS (GASEL bits 1..0, GCSEL 3..2, GBSEL 5..4, GDSEL 7..6); the
// converter of the model converts, on GO, the channel that ADCON0's ACMOD
// names in single-channel, single-shot mode (ACSCH and ACONV clear) and the
// group's field of ADCHS selects, into ADRESH:ADRESL (justified right, ADFM
// set) while FIFOEN is clear; with FIFOEN set the result goes into the
// FIFO and ADRESH:ADRESL keep an old one; a pin made digital converts to 0.
// The model starts as a program may leave the converter: a continuous
// sequential mode in ADCON0, every group's select at a reserved 11, FIFOEN
// and the references set in ADCON1, the acquisition time in ADCON2. After
// the routine: the result (PP7H:PP7) is the channel's, ADCON0 names its
// group alone (single channel, single shot, ADON), ADCHS holds its select
// in its group's field and the other fields as they were, ADCON1 has FIFOEN
// clear and the references kept, ADCON2 the clock below the acquisition
// time, and ANSEL0 and ANSEL1 the channel's bit alone; BSR 0. The program
// assembles, each constant channel and the variable one reach the routine
// in W, no warning.
TEST(Adin_layouts_16, TheGroupedConverterReadsEachChannelInItsGroupsSingleChannelMode) {
    for (const char* device : {"18F2331", "18F2431", "18F4331", "18F4431"}) {
        SCOPED_TRACE(device);
        const Ancon_header header = Read_ancon_header(device);
        const int channels = header.address.contains("ANSEL1") ? 9 : 5;
        std::vector<std::string> lines = {"DEVICE " + std::string(device), "DECLARE ADIN_TAD 5", "DIM V AS WORD",
                                          "DIM CH AS BYTE", "ALL_DIGITAL ON"};
        for (int channel = 0; channel < channels; ++channel) lines.push_back("ADIN " + std::to_string(channel) + ", V");
        lines.push_back("V = ADIN CH");
        Chip_program program;
        ASSERT_TRUE(program.Compile(lines)) << program.Report();
        EXPECT_TRUE(program.Result_lines_starting("Warning").empty()) << program.Report();
        EXPECT_TRUE(std::filesystem::exists(Compile_fixture::Output(program.source, ".HEX"))) << "assembled";
        for (int channel = 0; channel < channels; ++channel) {
            const std::string text = program.Statement_text("ADIN " + std::to_string(channel) + ", V");
            EXPECT_NE(text.find(channel == 0 ? "\tClrw\n" : "\tMovlw " + std::to_string(channel) + "\n"),
                      std::string::npos)
                << text;
        }
        EXPECT_NE(program.Statement_text("V = ADIN CH").find("\tMovfw CH\n"), std::string::npos)
            << program.Statement_text("V = ADIN CH");
        const std::map<std::string, int64_t> symbols = Read_listing_symbols(program.Listing());
        ASSERT_TRUE(symbols.contains("PP7") && symbols.contains("PP7H"));
        std::vector<std::string> routine;
        const std::string library = program.Library();
        ASSERT_NE(library.find("rd@ad\r\n"), std::string::npos);
        for (std::string line : Lines_of(library.substr(library.find("rd@ad\r\n")))) {
            if (!line.empty() && line.back() == '\r') line.pop_back();
            routine.push_back(line);
        }
        auto at = [&](const char* name) { return header.address.at(name); };
        const int field_shift[] = {0, 4, 2, 6};  // groups A, B, C, D
        // The value the model converts on each channel: ten bits, each its own.
        auto volts = [](int channel) { return 0x155 + 37 * channel; };
        for (int channel = 0; channel < channels; ++channel) {
            const int group = channel & 3, select = channel >> 2;
            Pic18_file file(header);
            file.f[at("ADCON0")] = 0x3C;
            file.f[at("ADCHS")] = 0xFF;
            file.f[at("ADCON1")] = 0xD0;
            file.f[at("ADCON2")] = 0x80 | 0x28;
            file.f[at("ADRESH")] = 0xAA;
            file.f[at("ADRESL")] = 0x55;
            int conversions = 0;
            file.go = [&](Pic18_file& model) {
                ++conversions;
                const int adcon0 = model.f[at("ADCON0")];
                model.f[at("ADCON0")] &= ~2;
                if ((adcon0 & 1) == 0 || (adcon0 & 0x30) != 0) return;
                const int on = (adcon0 >> 2) & 3;
                const int picked = on + 4 * ((model.f[at("ADCHS")] >> field_shift[on]) & 3);
                const int ansel1 = header.address.contains("ANSEL1") ? model.f[at("ANSEL1")] : 0;
                const int ansel = model.f[at("ANSEL0")] | ansel1 << 8;
                const int value = picked < channels && ((ansel >> picked) & 1) != 0 ? volts(picked) : 0;
                if ((model.f[at("ADCON1")] & 0x10) != 0) return;
                model.f[at("ADRESH")] = value >> 8;
                model.f[at("ADRESL")] = value & 255;
            };
            file.w = channel;
            ASSERT_TRUE(file.Run(routine)) << "channel " << channel;
            const std::string what = "ADIN " + std::to_string(channel);
            EXPECT_EQ(conversions, 1) << what;
            EXPECT_EQ(file.f[static_cast<int>(symbols.at("PP7H"))] * 256 + file.f[static_cast<int>(symbols.at("PP7"))],
                      volts(channel))
                << what << ": the result";
            EXPECT_EQ(file.f[at("ADCON0")], group << 2 | 1) << what << ": ADCON0";
            EXPECT_EQ(file.f[at("ADCHS")], (0xFF & ~(3 << field_shift[group])) | select << field_shift[group])
                << what << ": ADCHS";
            EXPECT_EQ(file.f[at("ADCON1")], 0xC0) << what << ": ADCON1";
            EXPECT_EQ(file.f[at("ADCON2")], 0x80 | 0x28 | 5) << what << ": ADCON2";
            EXPECT_EQ(file.f[at("ANSEL0")], channel < 8 ? 1 << channel : 0) << what << ": ANSEL0";
            if (header.address.contains("ANSEL1")) {
                EXPECT_EQ(file.f[at("ANSEL1")], channel == 8 ? 1 : 0) << what << ": ANSEL1";
            }
            EXPECT_EQ(file.bsr, 0) << what;
        }
    }
}

}  // namespace
}  // namespace quarlo::test
