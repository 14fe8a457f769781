// Chip matrix for the integer operator generators.
//
// One case is a member (Add_BTWDDW ...), two operand values, and a placement
// of the operands and the result in RAM. The generator's pass-4 text for the
// case runs on gpsim between lines that set the operands and lines that
// check, in the program itself, the result and the operands left unchanged
// against a small reference model: the exact value of the operation on the
// operands taken unsigned (a BIT as 0 or 1), truncated to the result's width
// (a BIT result is bit 0). Many cases share one program: each case counts
// itself in CASES, and a failed check writes the case's number into FAILED.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <initializer_list>
#include <map>
#include <string>
#include <vector>

#include "support/Device_override.h"
#include "writer/Bank_selection.h"
#include "source/Compile_state.h"
#include "symbols/Device_file.h"
#include "writer/Flow_writers.h"
#include "writer/Requirement_flags.h"
#include "symbols/Settings_record.h"
#include "symbols/Variable_table.h"
#include "writer/Writer_context.h"
#include "support/Writer_state.h"
#include "expressions/Operator_dispatch.h"
#include "operators/Operator_conventions.h"
#include "operators/Operator_generators.h"
#include "support/Device_part.h"
#include "support/Library_16_text.h"
#include "support/Simulator.h"

namespace quarlo::test {

// Devices of the matrix: a 12-bit part with four banks and two pages, the
// 14-bit part as one page and as four pages (four banks), and three 16-bit
// parts: the 18F452, the 18F4520 and the K-series 18F26K22 (whose access
// bank ends at 0x5F).
enum class Op_device { pic16f505, pic16f877a_one_page, pic16f877a, pic18f452, pic18f4520, pic18f26k22 };

// What the tests need of each device. The everyday run takes every member
// on one device of each core, the 14-bit one with its code across four
// pages (banks and pages); the one-page 14-bit device and the 18F4520 and
// 18F26K22 run with the full matrix (QUARLO_FULL_MATRIX).
struct Op_device_row {
    Op_device device;
    const char* text;       // in failure messages
    const char* processor;  // the name gpasm and gpsim take
    const char* part;       // the name of its device file
    const char* test_name;  // the word of the parameterised tests' names
    int core;
    bool everyday;
};

inline constexpr Op_device_row Op_device_rows[] = {
    {.device = Op_device::pic16f505, .text = "16F505", .processor = "16f505", .part = "16F505", .test_name = "pic16f505", .core = 12,
     .everyday = true},
    {.device = Op_device::pic16f877a_one_page, .text = "16F877A (one page)", .processor = "16f877a", .part = "16F877A",
     .test_name = "pic16f877a_one_page", .core = 14, .everyday = false},
    {.device = Op_device::pic16f877a, .text = "16F877A (four pages)", .processor = "16f877a", .part = "16F877A",
     .test_name = "pic16f877a_four_pages", .core = 14, .everyday = true},
    {.device = Op_device::pic18f452, .text = "18F452", .processor = "18f452", .part = "18F452", .test_name = "pic18f452", .core = 18,
     .everyday = true},
    {.device = Op_device::pic18f4520, .text = "18F4520", .processor = "18f4520", .part = "18F4520", .test_name = "pic18f4520",
     .core = 18, .everyday = false},
    {.device = Op_device::pic18f26k22, .text = "18F26K22", .processor = "18f26k22", .part = "18F26K22", .test_name = "pic18f26k22",
     .core = 18, .everyday = false},
};

inline const Op_device_row& Op_row(Op_device device) {
    for (const Op_device_row& row : Op_device_rows)
        if (row.device == device) return row;
    ADD_FAILURE() << "no row for device " << static_cast<int>(device);
    return Op_device_rows[0];
}

inline const char* Op_device_text(Op_device device) { return Op_row(device).text; }
inline std::string Op_processor(Op_device device) { return Op_row(device).processor; }
inline int Op_core(Op_device device) { return Op_row(device).core; }
inline bool Op_everyday_device(Op_device device) { return Op_row(device).everyday; }

// The devices of this run, for INSTANTIATE_TEST_SUITE_P (of `only`, when it
// names some): the everyday ones, and every one with the full matrix
// (QUARLO_FULL_MATRIX). A device the run leaves out is no test of it at all,
// rather than a test that starts only to skip. And the test-name word of each.
inline auto Op_run_devices(std::initializer_list<Op_device> only = {}) {
    std::vector<Op_device> devices;
    for (const Op_device_row& row : Op_device_rows) {
        const bool named = only.size() == 0 || std::find(only.begin(), only.end(), row.device) != only.end();
        if (named && (row.everyday || Full_matrix_wanted())) devices.push_back(row.device);
    }
    return ::testing::ValuesIn(devices);
}

// The devices of a full matrix's suite: every one with the full matrix,
// none in the everyday run (the suite allows no instance), so that the
// everyday run starts no test that only skips.
inline auto Op_full_matrix_devices() {
    std::vector<Op_device> devices;
    if (Full_matrix_wanted())
        for (const Op_device_row& row : Op_device_rows) devices.push_back(row.device);
    return ::testing::ValuesIn(devices);
}

inline std::string Op_device_name(const ::testing::TestParamInfo<Op_device>& info) {
    return Op_row(info.param).test_name;
}

// Where the operands and the result lie.
enum class Placement { same_bank, cross_bank, res_is_op1, res_is_op2 };

inline const char* Placement_text(Placement placement) {
    switch (placement) {
        case Placement::same_bank: return "same bank";
        case Placement::cross_bank: return "other banks";
        case Placement::res_is_op1: return "result = op1";
        case Placement::res_is_op2: return "result = op2";
    }
    return "";
}

inline void Add_op_symbol(const std::string& name, int32_t address) {
    Variable_entry entry;
    entry.name = name;
    entry.base_name = name;
    entry.address = address;
    entry.declaration_kind = Decl_register;
    Symbols.Variable_table.push_back(entry);
}

// A four-byte variable X, XH, XHH, XHHH.
inline void Add_op_variable(const std::string& name, int32_t address) {
    for (int i = 0; i < 4; ++i) Add_op_symbol(Byte_name(name, i), address + i);
}

// Fresh writer state in pass 4 for the device, with the test variables:
// S1..S3 in one bank, X1..X3 in three different banks, the system
// variables, and FAILED and CASES in RAM that every bank reaches.
inline void Start_op_device(Op_device device) {
    Reset_writer_state(4);
    Load_device_layout(Op_row(device).part);
    std::vector<const char*> registers;  // at the addresses of the device file
    switch (device) {
        case Op_device::pic16f505:
            Settings.Port_b_present = Settings.Port_c_present = 1;
            registers = {"INDF", "PCL", "STATUS", "FSR", "PORTB", "PORTC"};
            for (auto [name, address] : std::vector<std::pair<const char*, int32_t>>{
                     {"FAILED", 0x08}, {"CASES", 0x09}, {"PP3", 0x0A}, {"PP3H", 0x0B}, {"PP4", 0x0C}})
                Add_op_symbol(name, address);
            Add_op_variable("PP2", 0x1C);
            Add_op_variable("S1", 0x10);
            Add_op_variable("S2", 0x14);
            Add_op_variable("S3", 0x18);
            Add_op_variable("X1", 0x30);
            Add_op_variable("X2", 0x50);
            Add_op_variable("X3", 0x70);
            break;
        case Op_device::pic16f877a_one_page:
        case Op_device::pic16f877a:
            // The one-page variant: the same part with calls and jumps that
            // need no page handling.
            if (device == Op_device::pic16f877a_one_page) test::Device_table_for_test().PIC_PAGES = 1;
            Settings.Port_a_present = Settings.Port_b_present = Settings.Port_c_present = 1;
            registers = {"INDF", "PCL", "STATUS", "FSR", "PORTA", "PORTB", "PCLATH", "INTCON"};
            for (auto [name, address] : std::vector<std::pair<const char*, int32_t>>{
                     {"FAILED", 0x70}, {"CASES", 0x71}, {"PP3", 0x24}, {"PP3H", 0x25}, {"PP4", 0x26}})
                Add_op_symbol(name, address);
            Add_op_variable("PP2", 0x20);
            Add_op_variable("S1", 0x30);
            Add_op_variable("S2", 0x34);
            Add_op_variable("S3", 0x38);
            Add_op_variable("X1", 0xA0);
            Add_op_variable("X2", 0x110);
            Add_op_variable("X3", 0x190);
            break;
        case Op_device::pic18f452:
        case Op_device::pic18f4520:
        case Op_device::pic18f26k22:
            // Bank selection reaches the banks the test variables take (up to
            // bank 3, above the access bank, which ends at 0x5F on the
            // K-series part); a compile sets this from its variables.
            test::Device_table_for_test().ACTUAL_BANKS = 5;
            registers = {"STATUS", "WREG", "BSR", "PORTB"};
            for (auto [name, address] : std::vector<std::pair<const char*, int32_t>>{
                     {"FAILED", 0x08}, {"CASES", 0x09}, {"PP3", 0x04}, {"PP3H", 0x05}, {"PP4", 0x06}})
                Add_op_symbol(name, address);
            Add_op_variable("PP2", 0x00);
            Add_op_variable("S1", 0x100);
            Add_op_variable("S2", 0x104);
            Add_op_variable("S3", 0x108);
            Add_op_variable("X1", 0x180);
            Add_op_variable("X2", 0x280);
            Add_op_variable("X3", 0x380);
            break;
    }
    for (const char* name : registers) Add_op_symbol(name, Register_address(name));
}

// ------------------------------------------------------------ reference model

inline int Kind_bytes(Kind_word_code kind) {
    switch (kind) {
        case Kind_word_code::WD: return 2;
        case Kind_word_code::DW: return 4;
        case Kind_word_code::NM: return 4;
        default: return 1;
    }
}

inline uint32_t Width_mask(Kind_word_code kind) {
    switch (kind) {
        case Kind_word_code::BI: return 1u;
        case Kind_word_code::BT:
        case Kind_word_code::WR: return 0xFFu;
        case Kind_word_code::WD: return 0xFFFFu;
        default: return 0xFFFFFFFFu;
    }
}

// The model: the exact result, unsigned, truncated to the result's width.
inline uint32_t Model(Integer_operator op, uint32_t a, uint32_t b, Kind_word_code result) {
    return Fold_integer_operation(op, a, b) & Width_mask(result);
}

// ---------------------------------------------------------------- one case

// A case of an operator family whose operators are of type Op.
template <class Op>
struct Operator_case {
    Op op{};
    std::string member;          // "Add_BTWDDW"
    Kind_signature signature;
    uint32_t a = 0;              // operand values, already within their kinds' widths
    uint32_t b = 0;
    Placement placement = Placement::same_bank;

    std::string words() const {
        return member + "(" + std::to_string(a) + ", " + std::to_string(b) + ") " + Placement_text(placement);
    }
};

using Op_case = Operator_case<Integer_operator>;

inline const char* Operator_symbol(Integer_operator op) {
    switch (op) {
        case Integer_operator::Add: return "+";
        case Integer_operator::Sub: return "-";
        case Integer_operator::And: return "&";
        case Integer_operator::Or: return "|";
        case Integer_operator::Xor: return "^";
    }
    return "";
}

// Whether the placement makes sense for the signature (a constant is no
// register; a W result has no place).
inline bool Placement_fits(const Kind_signature& s, Placement placement) {
    if (placement == Placement::res_is_op1)
        return s.result != Kind_word_code::WR && s.op1 != Kind_word_code::NM;
    if (placement == Placement::res_is_op2)
        return s.result != Kind_word_code::WR && s.op2 != Kind_word_code::NM;
    return true;
}

// Placements in turn over the cases of a matrix: the turn's own, or the
// next that fits the signature.
inline Placement Placement_in_turn(const Kind_signature& s, int turn) {
    for (int k = 0; k < 4; ++k) {
        const auto placement = static_cast<Placement>((turn + k) % 4);
        if (Placement_fits(s, placement)) return placement;
    }
    return Placement::same_bank;
}

// The head of a test program: processor, equates of every table entry, the
// bank variable, and the macros the generators' text names: on the 16-bit
// core the library's own, elsewhere a stand-in set@page.
inline std::string Chip_program_head(int core, const std::string& processor) {
    std::string t = "\tprocessor " + processor + "\n";
    t += "\tradix dec\n\terrorlevel -302\n\terrorlevel -305\n\terrorlevel -306\n";
    for (const auto& entry : Symbols.Variable_table) t += entry.name + " equ " + std::to_string(entry.address) + "\n";
    t += "ram_bank = 0\n";
    if (core == 18) {
        t += Library_16_macros();
    } else {
        t += "set@page macro dest\n\tpagesel dest\n\tendm\n";
    }
    return t;
}

// Bit numbers of the BIT places.
inline constexpr uint8_t Bit1 = 3, Bit2 = 6, Bitr = 5;

// The generator call of a case: a constant operand as its value, the others
// by name, their bits Bit1 and Bit2; res "" for a result in W.
inline Generator_call Member_call(const Kind_signature& s, uint32_t a, uint32_t b, const std::string& n1,
                                  const std::string& n2, const std::string& res, uint8_t bitr) {
    Generator_call call;
    call.signature = s;
    call.op1 = s.op1 == Kind_word_code::NM ? std::to_string(a) : n1;
    call.bit1 = Bit1;
    call.op2 = s.op2 == Kind_word_code::NM ? std::to_string(b) : n2;
    call.bit2 = Bit2;
    call.res = res;
    call.bitr = bitr;
    return call;
}

// The text a member writes for the call, from bank 0.
inline std::string Member_text(Generator_function member, const Generator_call& call) {
    Lists.Output_list.clear();
    Bank.Current_bank = 0;
    member(call);
    std::string text;
    for (const auto& line : Lists.Output_list.lines()) text += line + "\n";
    return text;
}

// Program text of a batch of cases of one case type (Op_case here, the
// shift and product cases of Operator_II_test_support.h). A case type has
// op, member, signature, a, b, placement and words(); Model(op, a, b,
// result) and Operator_symbol(op) give its expected value and its sign.
// The routines the members call follow the jump to the cases, written
// when the text is asked for (the members ask for them as they run).
template <class Case_type>
class Case_program {
public:
    using Case = Case_type;
    using Routines = std::string (*)(int core);

    Case_program(Op_device device, Routines routines) : device_(device), core_(Op_core(device)), routines_(routines) {}

    // Adds a case: writes its presets, runs the member, writes its checks.
    // False when the member is not installed (the run then fails).
    bool add(const Case& c) {
        const bool cross = c.placement != Placement::same_bank;
        const std::string n1 = cross ? "X1" : "S1", n2 = cross ? "X2" : "S2";
        std::string nr = cross ? "X3" : "S3";
        if (c.placement == Placement::res_is_op1) nr = n1;
        if (c.placement == Placement::res_is_op2) nr = n2;
        const Kind_signature& s = c.signature;
        const int id = static_cast<int>(cases_.size()) + 1;

        // The member's own text.
        const uint8_t bitr = (c.placement == Placement::res_is_op1 && s.op1 == Kind_word_code::BI)   ? Bit1
                             : (c.placement == Placement::res_is_op2 && s.op2 == Kind_word_code::BI) ? Bit2
                                                                                                   : Bitr;
        const Generator_function member = Installed_generator(c.member);
        if (member == nullptr) {
            missing_ += c.member + " ";
            return false;
        }
        const std::string body =
            Member_text(member, Member_call(s, c.a, c.b, n1, n2, s.result == Kind_word_code::WR ? "" : nr, bitr));
        cases_.push_back(c);

        // Register images before the case: operands, then a result pattern.
        const uint32_t expected = Model(c.op, c.a, c.b, s.result);
        std::map<std::string, uint8_t> image;
        auto set_bytes = [&](const std::string& name, uint32_t value, int bytes) {
            for (int i = 0; i < bytes; ++i) image[Byte_name(name, i)] = static_cast<uint8_t>(value >> (8 * i));
        };
        const uint32_t result_pattern = 0xC3A55A3Cu ^ (static_cast<uint32_t>(id) * 0x01010101u);
        if (nr != n1 && nr != n2 && s.result != Kind_word_code::WR) {
            set_bytes(nr, result_pattern, 4);
            // A bit result starts opposite to what it must become.
            if (s.result == Kind_word_code::BI)
                image[nr] = static_cast<uint8_t>(expected ? image[nr] & ~(1u << Bitr) : image[nr] | (1u << Bitr));
        }
        auto set_operand = [&](Kind_word_code kind, const std::string& name, uint32_t value, uint8_t bit) {
            if (kind == Kind_word_code::NM) return;
            if (kind == Kind_word_code::BI) {
                const uint8_t byte = static_cast<uint8_t>(0x96 ^ id);
                image[name] = static_cast<uint8_t>(value ? byte | (1u << bit) : byte & ~(1u << bit));
                return;
            }
            set_bytes(name, value, Kind_bytes(kind));
            // Bytes above the operand's width hold noise that must not count.
            for (int i = Kind_bytes(kind); i < 4; ++i)
                image[Byte_name(name, i)] = static_cast<uint8_t>(0x5A + i * 17 + id);
        };
        set_operand(s.op1, n1, c.a, Bit1);
        set_operand(s.op2, n2, c.b, Bit2);

        text_ += "; case " + std::to_string(id) + ": " + c.words() + "\n";
        text_ += Bank_reset_text() + "\tincf CASES,F\n";
        std::string selected;
        for (const auto& [name, value] : image) {
            Bank_of_variable(name, selected);
            text_ += "\tmovlw " + std::to_string(value) + "\n\tmovwf " + name + "\n";
        }
        text_ += Bank_reset_text();
        text_ += body;

        // The expected registers after the case.
        std::map<std::string, uint8_t> after = image;
        std::string w_check;
        switch (s.result) {
            case Kind_word_code::WR: w_check = std::to_string(expected & 255u); break;
            case Kind_word_code::BI: {
                const uint8_t byte = image.count(nr) ? image[nr] : 0;
                after[nr] = static_cast<uint8_t>(expected ? byte | (1u << bitr) : byte & ~(1u << bitr));
                break;
            }
            default:
                for (int i = 0; i < Kind_bytes(s.result); ++i)
                    after[Byte_name(nr, i)] = static_cast<uint8_t>(expected >> (8 * i));
        }
        if (!w_check.empty())
            text_ += "\txorlw " + w_check + "\n\tmovlw " + std::to_string(id) + "\n\tbtfss STATUS,2\n\tmovwf FAILED\n";
        text_ += Bank_reset_text();
        selected.clear();
        for (const auto& [name, value] : after) {
            Bank_of_variable(name, selected);
            text_ += "\tmovf " + name + ",W\n\txorlw " + std::to_string(value) + "\n\tmovlw " + std::to_string(id) +
                     "\n\tbtfss STATUS,2\n\tmovwf FAILED\n";
        }
        text_ += Bank_reset_text();
        Count_words();
        return true;
    }

    std::size_t size() const { return cases_.size(); }
    int words() const { return words_; }
    const std::vector<Case>& cases() const { return cases_; }
    const std::string& missing() const { return missing_; }

    std::string text() const {
        std::string t = Chip_program_head(core_, Op_processor(device_));
        if (core_ != 18) {
            t += "F@Call macro dest\n\tpagesel dest\n\tcall dest\n\tpagesel $\n\tendm\n";
            t += "F@Jump macro dest\n\tpagesel dest\n\tgoto dest\n\tendm\n";
        }
        t += "\torg 0\n";
        t += core_ == 18 ? "\tgoto start\n" : "\tpagesel start\n\tgoto start\n";
        t += routines_(core_);
        t += "start\n";
        t += Bank_reset_text();
        t += "\tclrf FAILED\n\tclrf CASES\n";
        t += text_;
        if (core_ != 18) t += "\tpagesel done\n";
        t += "done\n\tgoto done\n\tend\n";
        return t;
    }

    // Runs the program; reports the failing case in words.
    void run_and_check() const {
        ASSERT_TRUE(missing_.empty()) << "members not installed: " << missing_;
        if (cases_.empty()) return;
        const Simulation sim = Simulate_assembler(text(), Simulation_options::For(Op_processor(device_), "done", 4000000));
        ASSERT_TRUE(sim.assembled) << Op_device_text(device_) << ": assembler errors\n"
                                   << sim.assembler_errors << "\n"
                                   << sim.log;
        ASSERT_TRUE(sim.ok() && sim.reached_label) << Op_device_text(device_) << ": did not reach the end\n" << sim.log;
        EXPECT_EQ(sim.byte("CASES"), static_cast<int>(cases_.size() & 255)) << Op_device_text(device_) << ": cases run";
        const int failed = sim.byte("FAILED");
        if (failed > 0 && failed <= static_cast<int>(cases_.size())) {
            const Case& c = cases_[static_cast<std::size_t>(failed - 1)];
            ADD_FAILURE() << Op_device_text(device_) << ": " << c.words() << " (" << c.a << " " << Operator_symbol(c.op)
                          << " " << c.b << " into " << Kind_word_text(c.signature.result) << ") expected "
                          << Model(c.op, c.a, c.b, c.signature.result)
                          << ", or an operand or a neighbouring bit was changed";
        } else {
            EXPECT_EQ(failed, 0) << Op_device_text(device_);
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

    // Selects the bank of a test variable's byte unless the bytes of the same
    // variable (one bank) were the last selected.
    void Bank_of_variable(const std::string& name, std::string& selected) {
        std::string base = name;
        while (base.size() > 2 && base.back() == 'H') base.pop_back();
        if (base == selected) return;
        selected = base;
        text_ += "\tbanksel " + name + "\n";
    }

    // Program words of the cases so far: banksel, page selection, Movff and
    // the F@ macros may take two words (F@Call five: a page selection before
    // and after the call), every other instruction line is taken as two on
    // the 16-bit core and one elsewhere, which overestimates safely.
    void Count_words() {
        words_ = 0;
        std::size_t start = 0;
        while (start < text_.size()) {
            std::size_t end = text_.find('\n', start);
            if (end == std::string::npos) end = text_.size();
            if (text_[start] == '\t') {
                const std::string_view line(text_.data() + start, end - start);
                const bool wide = line.starts_with("\tbanksel") || line.starts_with("\tset@page") ||
                                  line.starts_with("\tpagesel") || line.starts_with("\tMovff") ||
                                  line.starts_with("\tF@");
                words_ += wide ? (line.starts_with("\tF@Call") ? 5 : 2) : 1;
            }
            start = end + 1;
        }
    }

    Op_device device_;
    int core_;
    Routines routines_;
    std::vector<Case> cases_;
    std::string text_;
    std::string missing_;
    int words_ = 0;
};

// The integer operators call no routine on the 12- and 14-bit cores; on
// the 16-bit core the library's blocks of the flags the members set.
inline std::string Integer_operator_routines(int core) { return core == 18 ? Library_16_routines() : std::string(); }

// The words a batch of one device may fill: a 12-bit program stays within
// one page pair, a 14-bit one within one page (the one-page device) or the
// first of four; the routines a program holds come off the limit.
struct Batch_limits {
    int core_12;
    int one_page;
    int other;

    int of(Op_device device) const {
        return Op_core(device) == 12 ? core_12 : device == Op_device::pic16f877a_one_page ? one_page : other;
    }
};

class Op_program : public Case_program<Op_case> {
public:
    explicit Op_program(Op_device device) : Case_program(device, Integer_operator_routines) {}

    static constexpr Batch_limits limits{.core_12 = 800, .one_page = 1750, .other = 7000};
    // The device's writer state and the members installed.
    static void Start(Op_device device) {
        Start_op_device(device);
        Install_operator_generators();
    }
};

// Runs cases in programs of at most `limit` words and 250 cases.
template <class Program, class Case>
void Run_in_batches(Op_device device, const std::vector<Case>& cases, int limit) {
    Program program(device);
    for (const auto& c : cases) {
        program.add(c);
        if (program.words() > limit || program.size() >= 250) {
            program.run_and_check();
            program = Program(device);
        }
    }
    program.run_and_check();
}

// The share of a member's cases the everyday run takes on the 12-bit part:
// its 1024 words hold about ten cases a program, so a family's cases take a
// hundred and more gpsim runs there. Every member keeps every fifth of its
// cases, each member from another start, so that together the members still
// meet every value; the full matrix runs them all.
inline constexpr std::size_t Everyday_stride_12 = 5;

template <class Case>
std::vector<Case> Everyday_share_12(const std::vector<Case>& cases) {
    std::vector<Case> kept;
    std::size_t member = 0, first = 0;
    for (std::size_t i = 0; i < cases.size(); ++i) {
        if (cases[i].member != cases[first].member) {
            ++member;
            first = i;
        }
        const std::size_t position = i - first;
        const bool last_of_member = i + 1 == cases.size() || cases[i + 1].member != cases[i].member;
        const bool none_yet = kept.empty() || kept.back().member != cases[i].member;
        // Every member keeps one case at least.
        if (position % Everyday_stride_12 == member % Everyday_stride_12 || (last_of_member && none_yet))
            kept.push_back(cases[i]);
    }
    return kept;
}

// Runs cases of a Program on a device of the everyday run (the others with
// the full matrix), in programs that fit the device.
template <class Program>
void Run_program_cases(Op_device device, const std::vector<typename Program::Case>& cases) {
    if (!Op_everyday_device(device) && !Full_matrix_wanted())
        GTEST_SKIP() << "runs with the full matrix: set QUARLO_FULL_MATRIX=1";
    Program::Start(device);
    const bool share = Op_core(device) == 12 && !Full_matrix_wanted();
    Run_in_batches<Program>(device, share ? Everyday_share_12(cases) : cases, Program::limits.of(device));
}

inline void Run_cases(Op_device device, const std::vector<Op_case>& cases) { Run_program_cases<Op_program>(device, cases); }

// ---------------------------------------------------------------- values

// Edge values of a kind.
inline std::vector<uint32_t> Edge_values(Kind_word_code kind) {
    switch (kind) {
        case Kind_word_code::BI: return {0, 1};
        case Kind_word_code::BT: return {0, 1, 127, 128, 255};
        case Kind_word_code::WD: return {0, 1, 255, 256, 32767, 32768, 65535};
        case Kind_word_code::DW: return {0, 1, 255, 256, 65535, 65536, 0x7FFFFFFFu, 0x80000000u, 0xFFFFFFFFu};
        default: return {0, 1, 127, 128, 255, 256, 32767, 32768, 65535, 65536, 0x80000000u, 0xFFFFFFFFu};
    }
}

// Bit patterns of a kind, masked to its width.
inline std::vector<uint32_t> Pattern_values(Kind_word_code kind) {
    const uint32_t mask = kind == Kind_word_code::NM ? 0xFFFFFFFFu : Width_mask(kind);
    return {0x55555555u & mask, 0xAAAAAAAAu & mask, 0x12345678u & mask, 0xFFFFFFFFu & mask};
}

inline Kind_signature Signature_of(const std::string& member) {
    return *Kind_signature_from_text(member.substr(member.find('_') + 1));
}

// The quick matrix of one family: every member, each edge value of each
// operand against a few partners, every carry (borrow) chain, the bit
// patterns; placements taken in turn.
inline std::vector<Op_case> Quick_cases(Integer_operator op, std::string_view family) {
    std::vector<Op_case> cases;
    int turn = 0;
    for (const auto& member : Family_members(family)) {
        const Kind_signature s = Signature_of(member);
        auto max_of = [](Kind_word_code k) { return k == Kind_word_code::NM ? 0xFFFFFFFFu : Width_mask(k); };
        std::vector<std::pair<uint32_t, uint32_t>> pairs = {
            {max_of(s.op1), 1}, {1, max_of(s.op2)}, {max_of(s.op1), max_of(s.op2)}, {0, 1}, {0, 0}};
        const auto e1 = Edge_values(s.op1), e2 = Edge_values(s.op2);
        // Each edge value of either operand meets some edge value of the other.
        const std::size_t n = std::max(e1.size(), e2.size());
        for (std::size_t i = 0; i < n; ++i) pairs.push_back({e1[i % e1.size()], e2[(i * 3 + 1) % e2.size()]});
        const auto p1 = Pattern_values(s.op1), p2 = Pattern_values(s.op2);
        pairs.push_back({p1[0], p2[1]});
        pairs.push_back({p1[2], p2[3]});
        for (auto [a, b] : pairs) {
            Op_case c;
            c.op = op;
            c.member = member;
            c.signature = s;
            c.a = s.op1 == Kind_word_code::NM ? a : a & Width_mask(s.op1);
            c.b = s.op2 == Kind_word_code::NM ? b : b & Width_mask(s.op2);
            c.placement = Placement_in_turn(s, turn++);
            cases.push_back(c);
        }
    }
    return cases;
}

// The full matrix: every edge value against every edge value, every placement.
inline std::vector<Op_case> Full_cases(Integer_operator op, std::string_view family) {
    std::vector<Op_case> cases;
    for (const auto& member : Family_members(family)) {
        const Kind_signature s = Signature_of(member);
        for (uint32_t a : Edge_values(s.op1))
            for (uint32_t b : Edge_values(s.op2))
                for (int p = 0; p < 4; ++p) {
                    const auto placement = static_cast<Placement>(p);
                    if (!Placement_fits(s, placement)) continue;
                    Op_case c;
                    c.op = op;
                    c.member = member;
                    c.signature = s;
                    c.a = a;
                    c.b = b;
                    c.placement = placement;
                    cases.push_back(c);
                }
    }
    return cases;
}

}  // namespace quarlo::test

// A suite of a full matrix on every device (Op_full_matrix_devices): it has
// instances only when the full matrix is wanted. Its cases follow as TEST_P.
#define QUARLO_OPERATOR_FULL_MATRIX_SUITE(Suite)                                                  \
    class Suite : public ::testing::TestWithParam<::quarlo::test::Op_device> {};                  \
    INSTANTIATE_TEST_SUITE_P(Devices, Suite, ::quarlo::test::Op_full_matrix_devices(),            \
                             ::quarlo::test::Op_device_name);                                     \
    GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(Suite)

// The chip matrix of one Integer_operator family on every device: every
// member against the model, and (suite <Suite>_full, instantiated only when
// it is wanted) the full matrix of edge values and placements. Suite names
// the test class, op the Integer_operator, family the members' common name
// ("Integer_addition").
#define QUARLO_INTEGER_OPERATOR_CHIP_MATRIX(Suite, op, family)                                        \
    class Suite : public ::testing::TestWithParam<::quarlo::test::Op_device> {};                      \
    TEST_P(Suite, every_member_against_the_model) {                                                   \
        ::quarlo::test::Run_cases(GetParam(), ::quarlo::test::Quick_cases(op, family));               \
    }                                                                                                 \
    INSTANTIATE_TEST_SUITE_P(Devices, Suite, ::quarlo::test::Op_run_devices(), ::quarlo::test::Op_device_name); \
    QUARLO_OPERATOR_FULL_MATRIX_SUITE(Suite##_full);                                                  \
    TEST_P(Suite##_full, full_matrix_of_edge_values_and_placements) {                                 \
        ::quarlo::test::Run_cases(GetParam(), ::quarlo::test::Full_cases(op, family));                \
    }
