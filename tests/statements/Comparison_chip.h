// Chip matrix of the comparison jump forms.
//
// One case is a member (Cpg_BTWD_jump ...), reached through the registry as
// the compare dispatcher reaches it (mode 3: the key's own jump form; mode
// 2: the key of the opposite operator, whose mode-2 call runs the member),
// two operand values and a placement of the operands in RAM. The member's
// pass-4 text runs on gpsim between lines that set the operands and lines
// that check, in the program itself:
//   - the outcome (jumped to its label or fell through) against the oracle
//     below; a wrong one writes the case's number into FAILED;
//   - the RAM bank actually selected against the bank the writer tracks
//     (at the label: bank 0); a wrong one writes the number into BADBANK.
// Some cases turn the jump into W = 1 or 0 through the value tail
// (Emit_true_false_value) and check W. Many cases share one program; each
// case counts itself in CASES.
//
// The oracle holds the specified semantics: BYTE and WORD unsigned, BIT 0
// or 1, a DWORD signed 32-bit with a constant as its 32-bit image; beside a
// BYTE, BIT or WORD a constant is an unsigned 32-bit number (a negative one
// is above every value, and a constant above 1 never equals a BIT, in the
// jump forms as in the value forms); two constants compare exactly, as
// the unsigned 32-bit values they fold to. BYTE and WORD stay unsigned
// against the constant 0 too: X > 0 holds for every X but 0, X >= 0
// always, 0 > X never, 0 >= X for 0.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <iterator>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "support/Device_override.h"
#include "../operators/Operator_test_support.h"
#include "library/core12/Library_writer_12.h"
#include "library/core14/Library_writer_14.h"
#include "library/Routine_rows_12.h"
#include "library/Routine_rows_14.h"
#include "support/Library_16_text.h"
#include "source/Text_utils.h"
#include "statements/conditions/Comparison_registry.h"

namespace quarlo::test {

// ---------------------------------------------------------------- devices

// A 12-bit part (two pages, four banks); the 16F628A (one page, three
// banks); the 16F877A with the code on pages 1 to 3 (four banks); the
// 18F452 with variables outside bank 0 and with every variable in bank 0; the
// 18F4520 and the K-series 18F26K22 (access bank to 0x5F) with variables
// outside bank 0.
enum class Cmp_device { pic16f505, pic16f628a, pic16f877a_pages, pic18f452, pic18f452_bank0, pic18f4520, pic18f26k22 };

inline std::string Cmp_device_text(Cmp_device device) {
    switch (device) {
        case Cmp_device::pic16f505: return "pic16f505";
        case Cmp_device::pic16f628a: return "pic16f628a";
        case Cmp_device::pic16f877a_pages: return "pic16f877a_pages_1_to_3";
        case Cmp_device::pic18f452: return "pic18f452";
        case Cmp_device::pic18f452_bank0: return "pic18f452_all_in_bank0";
        case Cmp_device::pic18f4520: return "pic18f4520";
        case Cmp_device::pic18f26k22: return "pic18f26k22";
    }
    return "";
}

// One test's share of a device's cases: every `parts`-th case from `part`.
// The 12-bit part holds few cases a program, so its everyday run is split
// in three tests (and the 18F452's in two) that ctest runs side by side,
// none long.
struct Cmp_run {
    Cmp_device device;
    int part = 0;
    int parts = 1;
};

inline std::string Cmp_run_name(const ::testing::TestParamInfo<Cmp_run>& info) {
    const Cmp_run& run = info.param;
    std::string name = Cmp_device_text(run.device);
    if (run.parts > 1) name += "_part_" + std::to_string(run.part + 1) + "_of_" + std::to_string(run.parts);
    return name;
}

// The full matrix runs each device whole, as one test.
inline std::string Cmp_device_name(const ::testing::TestParamInfo<Cmp_device>& info) {
    return Cmp_device_text(info.param);
}

// The everyday run takes every member on one device of each core, the 14-bit
// one with its code on pages 1 to 3; the 16F628A, the 18F452 with every
// variable in bank 0, the 18F4520 and the 18F26K22 run with the full matrix
// (QUARLO_FULL_MATRIX).
inline bool Cmp_everyday_device(Cmp_device device) {
    return device != Cmp_device::pic16f628a && device != Cmp_device::pic18f452_bank0 &&
           device != Cmp_device::pic18f4520 && device != Cmp_device::pic18f26k22;
}

inline constexpr Cmp_device Cmp_devices[] = {Cmp_device::pic16f505,  Cmp_device::pic16f628a,
                                             Cmp_device::pic16f877a_pages, Cmp_device::pic18f452,
                                             Cmp_device::pic18f452_bank0, Cmp_device::pic18f4520,
                                             Cmp_device::pic18f26k22};

// The devices of the full matrix: every one when it is wanted, none in the
// everyday run (its suites allow no instance).
inline auto Cmp_full_matrix_devices() {
    std::vector<Cmp_device> devices;
    if (Full_matrix_wanted()) devices.assign(std::begin(Cmp_devices), std::end(Cmp_devices));
    return ::testing::ValuesIn(devices);
}

// The everyday matrix's runs of this run: the everyday devices' shares, every
// device's with the full matrix. A device the run leaves out is no test of
// it, rather than a test that starts only to skip.
inline std::vector<Cmp_run> Cmp_runs() {
    std::vector<Cmp_run> runs;
    for (Cmp_device device : Cmp_devices) {
        if (!Cmp_everyday_device(device) && !Full_matrix_wanted()) continue;
        const int parts = device == Cmp_device::pic16f505 ? 3 : device == Cmp_device::pic18f452 ? 2 : 1;
        for (int part = 0; part < parts; ++part) runs.push_back({device, part, parts});
    }
    return runs;
}

inline int Cmp_core(Cmp_device device) {
    switch (device) {
        case Cmp_device::pic16f505: return 12;
        case Cmp_device::pic16f628a:
        case Cmp_device::pic16f877a_pages: return 14;
        default: return 18;
    }
}

inline const char* Cmp_processor(Cmp_device device) {
    switch (device) {
        case Cmp_device::pic16f505: return "16F505";
        case Cmp_device::pic16f628a: return "16F628A";
        case Cmp_device::pic16f877a_pages: return "16F877A";
        case Cmp_device::pic18f4520: return "18F4520";
        case Cmp_device::pic18f26k22: return "18F26K22";
        default: return "18F452";
    }
}

// Where the two operands lie: both in bank 0, both in the highest bank,
// each in a bank of its own.
enum class Cmp_placement { bank0, high_bank, cross_bank };

inline const char* Cmp_placement_text(Cmp_placement placement) {
    switch (placement) {
        case Cmp_placement::bank0: return "both in bank 0";
        case Cmp_placement::high_bank: return "both in the highest bank";
        case Cmp_placement::cross_bank: return "in different banks";
    }
    return "";
}

// Fresh writer state in pass 4 with the test variables: S1, S2 in bank 0,
// T1, T2 in the highest bank, X1, X2 in two other banks; the scratch the
// members declare; FAILED, CASES and BADBANK where every bank reaches them.
inline void Start_cmp_device(Cmp_device device) {
    Reset_writer_state(4);
    Load_device_layout(Cmp_processor(device));
    std::vector<const char*> registers;  // at the addresses of the device file
    std::vector<std::pair<const char*, int32_t>> bytes, dwords;
    switch (device) {
        case Cmp_device::pic16f505:
            registers = {"INDF", "PCL", "STATUS", "FSR"};
            // The library arguments in the RAM every bank reaches.
            bytes = {{"FAILED", 0x08}, {"CASES", 0x09}, {"BADBANK", 0x0A}, {"PP4", 0x0B},
                     {"PP0", 0x0C},    {"PP0H", 0x0D},  {"PP1", 0x0E},     {"PP1H", 0x0F}};
            dwords = {{"PP2", 0x1C}, {"S1", 0x10}, {"S2", 0x14}, {"T1", 0x70}, {"T2", 0x74}, {"X1", 0x30}, {"X2", 0x58}};
            break;
        case Cmp_device::pic16f628a:
        case Cmp_device::pic16f877a_pages: {
            const bool big = device == Cmp_device::pic16f877a_pages;
            registers = {"INDF", "PCL", "STATUS", "FSR", "PCLATH"};
            bytes = {{"FAILED", 0x70}, {"CASES", 0x71}, {"BADBANK", 0x72}, {"PP4", 0x73}, {"GPR", 0x74},
                     {"PP0", 0x75},    {"PP0H", 0x76},  {"PP1", 0x77},     {"PP1H", 0x78}};
            dwords = {{"PP2", 0x20}, {"S1", 0x30}, {"S2", 0x34}, {"X1", 0xA0}};
            if (big) dwords.insert(dwords.end(), {{"T1", 0x1A0}, {"T2", 0x1A4}, {"X2", 0x110}});
            else dwords.insert(dwords.end(), {{"T1", 0x120}, {"T2", 0x124}, {"X2", 0x130}});
            break;
        }
        case Cmp_device::pic18f452:
        case Cmp_device::pic18f452_bank0:
        case Cmp_device::pic18f4520:
        case Cmp_device::pic18f26k22: {
            const bool bank0 = device == Cmp_device::pic18f452_bank0;
            // Bank selection reaches the banks the test variables take (up to
            // bank 3, above the access bank, which ends at 0x5F on the
            // K-series part); a compile sets this from its variables.
            test::Device_table_for_test().ACTUAL_BANKS = 5;
            registers = {"STATUS", "WREG", "BSR"};
            bytes = {{"FAILED", 0x08}, {"CASES", 0x09}, {"BADBANK", 0x0A}, {"PP4", 0x0B}, {"GPR", 0x0C},
                     {"PP0", 0x0D},    {"PP0H", 0x0E},  {"PP1", 0x0F},     {"PP1H", 0x10}};
            dwords = {{"PP2", 0x00}};
            if (bank0)
                dwords.insert(dwords.end(),
                              {{"S1", 0x20}, {"S2", 0x24}, {"T1", 0x90}, {"T2", 0x94}, {"X1", 0x40}, {"X2", 0xA0}});
            else
                dwords.insert(dwords.end(), {{"S1", 0x100}, {"S2", 0x104}, {"T1", 0x380}, {"T2", 0x384},
                                             {"X1", 0x180}, {"X2", 0x280}});
            break;
        }
    }
    test::Device_table_for_test().Variable_RAM_size = 4096;  // room for what the members declare
    for (const char* name : registers) Add_op_symbol(name, Register_address(name));
    for (auto [name, address] : bytes) Add_op_symbol(name, address);
    for (auto [name, address] : dwords) Add_op_variable(name, address);
    Symbols.Variables_in_bank0_flag = device == Cmp_device::pic18f452_bank0 ? 1 : 0;
}

// ---------------------------------------------------------------- oracle

// The relation of the values, a constant given by its value, a DWORD by its
// signed value; the jump and value forms give the same answer (a constant
// above 1 never equals a BIT).
inline bool Plain_relation(Compare_operator op, Compare_kind lk, int64_t a, Compare_kind rk, int64_t b) {
    const bool dword = lk == Compare_kind::D || rk == Compare_kind::D;
    auto image = [dword](Compare_kind kind, int64_t v) -> int64_t {
        if (kind != Compare_kind::NM) return v;
        if (dword) return static_cast<int32_t>(static_cast<uint32_t>(v));
        return static_cast<int64_t>(static_cast<uint32_t>(v));
    };
    int64_t x = image(lk, a), y = image(rk, b);
    if (lk == Compare_kind::NM && rk == Compare_kind::NM)
        x = static_cast<uint32_t>(a), y = static_cast<uint32_t>(b);
    switch (op) {
        case Compare_operator::E: return x == y;
        case Compare_operator::NE: return x != y;
        case Compare_operator::G: return x > y;
        case Compare_operator::L: return x < y;
        case Compare_operator::GE: return x >= y;
        case Compare_operator::LE: return x <= y;
    }
    return false;
}

// ---------------------------------------------------------------- cases

struct Cmp_case {
    Compare_operator op = Compare_operator::E;  // the member's own operator
    Compare_kind left = Compare_kind::BT;
    Compare_kind right = Compare_kind::BT;
    int64_t a = 0;  // values; a DWORD signed, a constant its value
    int64_t b = 0;
    int mode = 3;   // 3: the key's own jump form; 2: through the opposite key; 1: the value form
    Cmp_placement placement = Cmp_placement::bank0;
    uint8_t left_bit = 3;
    uint8_t right_bit = 6;
    bool value_tail = false;  // W from the jump through Emit_true_false_value

    std::string member() const { return Compare_member_name(op, left, right, mode != 1); }
    // The key the dispatcher holds for this call.
    std::string key() const { return Compare_key_text(mode == 2 ? Opposite_operator(op) : op, left, right); }
    bool expected() const {
        return Plain_relation(op, left, a, right, b);
    }
    std::string words() const {
        std::string text = member() + "(" + std::to_string(a) + ", " + std::to_string(b) + ") through " + key() +
                           " in mode " + std::to_string(mode) + ", operands " + Cmp_placement_text(placement);
        if (left == Compare_kind::BI || right == Compare_kind::BI)
            text += ", bits " + std::to_string(left_bit) + " and " + std::to_string(right_bit);
        if (value_tail || mode == 1) return text + ", expected W = " + (expected() ? "1" : "0");
        return text + ": expected " + (expected() ? "a jump" : "no jump");
    }
};

// ---------------------------------------------------------------- programs

// The library's routine blocks of the flags the members set so far, as the
// core's library writer writes them.
inline std::string Cmp_library_routines(int core) {
    if (core == 18) return Library_16_routines();
    if (core == 12) return library_16_text_detail::Written([] { Write_routine_blocks_12(Library_rows_12()); });
    return library_16_text_detail::Written([] { Write_routine_blocks_14(Library_rows_14()); });
}

class Cmp_program {
public:
    explicit Cmp_program(Cmp_device device) : device_(device), core_(Cmp_core(device)) {}

    void add(const Cmp_case& c) {
        cases_.push_back(c);
        const int id = static_cast<int>(cases_.size());
        const std::string idt = std::to_string(id);
        const std::string n1 = c.placement == Cmp_placement::bank0       ? "S1"
                               : c.placement == Cmp_placement::high_bank ? "T1"
                                                                         : "X1";
        const std::string n2 = c.placement == Cmp_placement::bank0       ? "S2"
                               : c.placement == Cmp_placement::high_bank ? "T2"
                                                                         : "X2";
        std::map<std::string, uint8_t> image;
        auto set_operand = [&](Compare_kind kind, const std::string& name, int64_t value, uint8_t bit) {
            const auto v = static_cast<uint32_t>(value);
            switch (kind) {
                case Compare_kind::NM:
                case Compare_kind::FL: return;
                case Compare_kind::BI: {
                    uint8_t byte = static_cast<uint8_t>(0x96 ^ (id * 37));
                    image[name] = value ? byte | (1u << bit) : byte & ~(1u << bit);
                    return;
                }
                default: {
                    const int bytes = kind == Compare_kind::BT ? 1 : kind == Compare_kind::WD ? 2 : 4;
                    for (int i = 0; i < 4; ++i)
                        image[Byte_name(name, i)] =
                            i < bytes ? static_cast<uint8_t>(v >> (8 * i)) : static_cast<uint8_t>(0x5A + 17 * i + id);
                }
            }
        };
        set_operand(c.left, n1, c.a, c.left_bit);
        set_operand(c.right, n2, c.b, c.right_bit);

        text_ += "; case " + idt + ": " + c.words() + "\n";
        text_ += Bank_reset_text();
        text_ += "\tincf CASES,F\n";
        std::string selected;
        for (const auto& [name, value] : image) {
            std::string base = name;
            while (base.size() > 2 && base.back() == 'H') base.pop_back();
            if (base != selected) text_ += "\tbanksel " + name + "\n";
            selected = base;
            text_ += "\tmovlw " + std::to_string(value) + "\n\tmovwf " + name + "\n";
        }
        text_ += Bank_reset_text();

        // The member's text, reached as the dispatcher reaches it.
        Lists.Output_list.clear();
        Bank.Current_bank = 0;
        const std::string taken = "tk@" + idt, joined = "jn@" + idt;
        const Compare_operand left{c.left == Compare_kind::NM ? std::to_string(c.a) : n1, c.left_bit, c.left};
        const Compare_operand right{c.right == Compare_kind::NM ? std::to_string(c.b) : n2, c.right_bit, c.right};
        if (!Call_compare_member(c.mode, c.key(), left, right, taken)) unknown_ += c.key() + " ";
        if (c.value_tail || c.mode == 1) {
            // W := 1 when the jump form jumped, else 0 (the value form leaves
            // it so itself); then W and the bank.
            if (c.mode != 1) Emit_true_false_value(taken);
            for (const auto& line : Lists.Output_list.lines()) text_ += line + "\n";
            text_ += "\txorlw " + std::string(c.expected() ? "1" : "0") + "\n\tmovlw " + idt +
                     "\n\tbtfss STATUS,2\n\tmovwf FAILED\n";
            text_ += Bank_check(Bank.Current_bank, id);
            return Count_words();
        }
        for (const auto& line : Lists.Output_list.lines()) text_ += line + "\n";
        const int tracked = Bank.Current_bank;

        // Fell through: the bank must be the tracked one, the outcome no jump.
        text_ += Bank_check(tracked, id);
        text_ += "\tmovlw 0\n";
        text_ += Goto_text(joined);
        text_ += taken + "\n";
        text_ += Bank_check(0, id);
        text_ += "\tmovlw 1\n";
        text_ += joined + "\n";
        text_ += "\txorlw " + std::string(c.expected() ? "1" : "0") + "\n\tmovlw " + idt +
                 "\n\tbtfss STATUS,2\n\tmovwf FAILED\n";
        Count_words();
    }

    std::size_t size() const { return cases_.size(); }
    int words() const { return words_; }

    std::string text() const {
        std::string t = Chip_program_head(core_, To_lower(Cmp_processor(device_)));
        if (core_ != 18) {
            t += "F@Jump macro dest\n\tpagesel dest\n\tgoto dest\n\tendm\n";
            t += "F@Call macro dest\n\tpagesel dest\n\tcall dest\n\tendm\n";
        }
        t += "\torg 0\n";
        // The library routines the members call (t@geb, t@e ...) at the
        // start of page 0, where a 12-bit call reaches them; on the 16-bit
        // core after the program.
        if (core_ != 18) t += "\tpagesel start\n\tgoto start\n" + Cmp_library_routines(core_);
        if (device_ == Cmp_device::pic16f877a_pages) t += "\torg 2048\n";
        t += "start\n";
        t += Bank_reset_text();
        t += "\tclrf FAILED\n\tclrf CASES\n\tclrf BADBANK\n";
        t += text_;
        if (core_ != 18) t += "\tpagesel done\n";
        t += "done\n\tgoto done\n";
        if (core_ == 18) t += Cmp_library_routines(core_);
        t += "\tend\n";
        return t;
    }

    // Runs the program; reports a failing case in words.
    void run_and_check() const {
        ASSERT_TRUE(unknown_.empty()) << "keys the registry does not know: " << unknown_;
        if (cases_.empty()) return;
        const Simulation sim = Simulate_assembler(text(), Simulation_options::For(Cmp_processor(device_), "done", 4000000));
        ASSERT_TRUE(sim.assembled) << Cmp_processor(device_) << ": assembler errors\n" << sim.assembler_errors;
        ASSERT_TRUE(sim.ok() && sim.reached_label) << Cmp_processor(device_) << ": did not reach the end\n" << sim.log;
        EXPECT_EQ(sim.byte("CASES"), static_cast<int>(cases_.size() & 255)) << Cmp_processor(device_) << ": cases run";
        for (const char* log : {"FAILED", "BADBANK"}) {
            const int failed = sim.byte(log);
            if (failed == 0) continue;
            if (failed > 0 && failed <= static_cast<int>(cases_.size()))
                ADD_FAILURE() << Cmp_processor(device_) << ": "
                              << (std::string(log) == "FAILED" ? "wrong outcome" : "wrong RAM bank after it") << ": "
                              << cases_[static_cast<std::size_t>(failed - 1)].words();
            else
                ADD_FAILURE() << Cmp_processor(device_) << ": " << log << " holds " << failed;
        }
    }

private:
    std::string Bank_reset_text() const {
        switch (core_) {
            case 12: return "\tbcf FSR,5\n\tbcf FSR,6\n";
            case 14: return "\tbcf STATUS,5\n\tbcf STATUS,6\n";
            default: return "\tmovlb 0\n";
        }
    }

    // BADBANK := id when the selected bank is not the given one.
    std::string Bank_check(int bank, int id) const {
        std::string t;
        switch (core_) {
            case 12: t = "\tmovf FSR,W\n\tandlw 96\n\txorlw " + std::to_string(bank << 5) + "\n"; break;
            case 14: t = "\tmovf STATUS,W\n\tandlw 96\n\txorlw " + std::to_string(bank << 5) + "\n"; break;
            default: t = "\tmovf BSR,W\n\txorlw " + std::to_string(bank) + "\n"; break;
        }
        return t + "\tmovlw " + std::to_string(id) + "\n\tbtfss STATUS,2\n\tmovwf BADBANK\n";
    }

    std::string Goto_text(const std::string& label) const {
        return (core_ == 18 ? "" : "\tpagesel " + label + "\n") + "\tgoto " + label + "\n";
    }

    // Program words so far, overestimated: macro and bank lines count three,
    // every instruction two on the 16-bit core. Counts the text added since
    // the last call.
    void Count_words() {
        std::size_t start = counted_;
        while (start < text_.size()) {
            std::size_t end = text_.find('\n', start);
            if (end == std::string::npos) end = text_.size();
            const std::string_view line(text_.data() + start, end - start);
            if (!line.empty() && line[0] == '\t') {
                const bool macro = line.starts_with("\tbanksel") || line.starts_with("\tset@page") ||
                                   line.starts_with("\tpagesel") || line.starts_with("\tF@") ||
                                   line.starts_with("\tG@") || line.starts_with("\tGo@");
                words_ += macro ? 3 : core_ == 18 ? 2 : 1;
            } else if (line.find(" Movlw ") != std::string_view::npos) {
                words_ += 1;
            }
            start = end + 1;
        }
        counted_ = text_.size();
    }

    Cmp_device device_;
    int core_;
    std::vector<Cmp_case> cases_;
    std::string text_;
    std::string unknown_;
    int words_ = 0;
    std::size_t counted_ = 0;
};

// Runs cases in programs that fit the device's code space.
inline void Run_cmp_cases(const Cmp_run& run, const std::vector<Cmp_case>& all_cases) {
    const Cmp_device device = run.device;
    std::vector<Cmp_case> cases;
    for (std::size_t i = static_cast<std::size_t>(run.part); i < all_cases.size(); i += static_cast<std::size_t>(run.parts))
        cases.push_back(all_cases[i]);
    if (!Cmp_everyday_device(device) && !Full_matrix_wanted())
        GTEST_SKIP() << "runs with the full matrix: set QUARLO_FULL_MATRIX=1";
    const int limit = device == Cmp_device::pic16f505           ? 880
                      : device == Cmp_device::pic16f628a        ? 1900
                      : device == Cmp_device::pic16f877a_pages ? 5900
                                                                : 12000;
    Start_cmp_device(device);
    auto program = std::make_unique<Cmp_program>(device);
    for (const auto& c : cases) {
        program->add(c);
        if (program->words() > limit || program->size() >= 250) {
            program->run_and_check();
            program = std::make_unique<Cmp_program>(device);
        }
    }
    program->run_and_check();
}

// ---------------------------------------------------------------- values

// Edge values of a kind (a DWORD signed).
inline std::vector<int64_t> Cmp_edge_values(Compare_kind kind) {
    switch (kind) {
        case Compare_kind::BI: return {0, 1};
        case Compare_kind::BT: return {0, 1, 127, 128, 254, 255};
        case Compare_kind::WD: return {0, 1, 255, 256, 32767, 32768, 65534, 65535};
        case Compare_kind::D:
            return {-2147483648LL, -1, 0, 1, 255, 256, 65535, 65536, 2147483647LL};
        default: return {};
    }
}

// Constants, each selecting its own code path somewhere: 0, 1, 2, 254,
// 255, 256, 257, low bytes 0, 1 and 255, 65534, 65535, above 65535, with
// zero and nonzero upper bytes, and negative constants.
inline std::vector<int64_t> Cmp_constants() {
    return {0,   1,    2,    127,   128,   254,   255,      256,        257,        510,       511,
            512, 513,  767,  1000,  4660,  32767, 32768,    65534,      65535,      65536,     70000,
            16777216, 305419896, 2147483647LL, -1, -5, -65536, -2147483648LL};
}

inline std::vector<int64_t> Cmp_values(Compare_kind kind) {
    return kind == Compare_kind::NM ? Cmp_constants() : Cmp_edge_values(kind);
}

// The jump members without a FLOAT operand, in key order.
inline std::vector<Cmp_case> Cmp_members() {
    std::vector<Cmp_case> members;
    for (Compare_operator op : {Compare_operator::E, Compare_operator::NE, Compare_operator::G, Compare_operator::L,
                                Compare_operator::GE, Compare_operator::LE})
        for (int l = 0; l < 5; ++l)
            for (int r = 0; r < 5; ++r) {
                Cmp_case c;
                c.op = op;
                c.left = static_cast<Compare_kind>(l);
                c.right = static_cast<Compare_kind>(r);
                members.push_back(c);
            }
    return members;
}

// The everyday matrix: every member in both modes, every value of each
// side against a rotating partner, the partner equal to it where the other
// kind can hold it, placements and bit numbers in turn.
inline std::vector<Cmp_case> Cmp_quick_cases() {
    std::vector<Cmp_case> cases;
    int turn = 0;
    for (const Cmp_case& member : Cmp_members()) {
        const auto lv = Cmp_values(member.left), rv = Cmp_values(member.right);
        std::vector<std::pair<int64_t, int64_t>> pairs;
        for (std::size_t i = 0; i < lv.size(); ++i) pairs.push_back({lv[i], rv[(i * 5 + 3) % rv.size()]});
        for (std::size_t i = 0; i < rv.size(); ++i) pairs.push_back({lv[(i * 3 + 1) % lv.size()], rv[i]});
        // Equal operands and neighbours, where both kinds hold the value.
        for (int64_t v : lv)
            for (int64_t w : rv)
                if (w == v || (w == v + 1 && turn % 3 == 0)) pairs.push_back({v, w});
        for (auto [a, b] : pairs) {
            Cmp_case c = member;
            c.a = a;
            c.b = b;
            c.mode = turn % 2 == 0 ? 3 : 2;
            c.placement = static_cast<Cmp_placement>(turn % 3);
            c.right_bit = turn % 4 == 0 ? 3 : 6;
            c.value_tail = turn % 7 == 0;
            ++turn;
            cases.push_back(c);
        }
    }
    return cases;
}

// The full matrix: every value against every value, both modes, every
// placement.
inline std::vector<Cmp_case> Cmp_full_cases() {
    std::vector<Cmp_case> cases;
    for (const Cmp_case& member : Cmp_members())
        for (int64_t a : Cmp_values(member.left))
            for (int64_t b : Cmp_values(member.right))
                for (int mode : {2, 3})
                    for (int p = 0; p < 3; ++p) {
                        Cmp_case c = member;
                        c.a = a;
                        c.b = b;
                        c.mode = mode;
                        c.placement = static_cast<Cmp_placement>(p);
                        c.right_bit = p == 0 ? 3 : 6;
                        cases.push_back(c);
                    }
    return cases;
}

// The same cases run as value forms (mode 1): one per value pair and
// placement.
inline std::vector<Cmp_case> As_value_forms(const std::vector<Cmp_case>& cases) {
    std::vector<Cmp_case> values;
    for (Cmp_case c : cases) {
        if (c.mode == 2) continue;
        c.mode = 1;
        c.value_tail = false;
        values.push_back(c);
    }
    return values;
}

}  // namespace quarlo::test
