// Chip matrix for the shift and multiplication generators (<< >> * ** */).
//
// Built on the operator matrix of Operator_test_support.h (devices, RAM
// placements, edge values): a case is a member, two operand values and a
// placement; its pass-4 text runs on gpsim between lines that set the
// operands and lines that check the result and the untouched operands
// against a small reference model. The program also holds the library
// routines the members call: the blocks of the 14-bit and of the 12-bit
// library. On the 16-bit core, which has no library, cases whose text calls
// a routine are left out.
#pragma once

#include "symbols/Settings_record.h"
#include "library/core12/Arithmetic_routines_12.h"
#include "library/core14/Library_macros.h"
#include "library/core14/Library_writer_14.h"
#include "library/core14/Long_shift_routines.h"
#include "library/core14/Multiply_routines.h"
#include "library/core12/Pin_routines_12.h"
#include "operators/Operator_generators_II.h"
#include "operators/Operator_test_support.h"

namespace quarlo::test {

enum class Op2 { Shift_left, Shift_right, Multiply, Mulhigh, Mulmiddle };

inline const char* Op2_symbol(Op2 op) {
    switch (op) {
        case Op2::Shift_left: return "<<";
        case Op2::Shift_right: return ">>";
        case Op2::Multiply: return "*";
        case Op2::Mulhigh: return "**";
        case Op2::Mulmiddle: return "*/";
    }
    return "";
}

inline std::string_view Op2_family(Op2 op) {
    switch (op) {
        case Op2::Shift_left: return "Integer_shiftleft";
        case Op2::Shift_right: return "Integer_shiftright";
        case Op2::Multiply: return "Integer_multiply";
        case Op2::Mulhigh: return "Integer_mulhigh";
        case Op2::Mulmiddle: return "Integer_mulmiddle";
    }
    return "";
}

// The reference model: unsigned, logical shifts (a count of 32 or more
// gives 0), the product's low 32 bits, the high and middle words of the
// product of the operands' low 16 bits; reduced to the result's width.
inline uint32_t Model2(Op2 op, uint32_t a, uint32_t b, Kind_word_code result) {
    uint32_t v = 0;
    const uint64_t product16 = static_cast<uint64_t>(a & 0xFFFFu) * (b & 0xFFFFu);
    switch (op) {
        case Op2::Shift_left: v = b >= 32 ? 0 : a << b; break;
        case Op2::Shift_right: v = b >= 32 ? 0 : a >> b; break;
        case Op2::Multiply: v = a * b; break;
        case Op2::Mulhigh: v = static_cast<uint32_t>(product16 >> 16); break;
        case Op2::Mulmiddle: v = static_cast<uint32_t>(product16 >> 8); break;
    }
    return v & Width_mask(result);
}

struct Op2_case {
    Op2 op = Op2::Multiply;
    std::string member;
    Kind_signature signature;
    uint32_t a = 0;
    uint32_t b = 0;
    Placement placement = Placement::same_bank;

    std::string words() const {
        return member + "(" + std::to_string(a) + ", " + std::to_string(b) + ") " + Placement_text(placement);
    }
};

inline void Set_symbol_address(const std::string& name, int32_t address) {
    for (auto& entry : Symbols.Variable_table)
        if (entry.name == name) {
            entry.address = address;
            return;
        }
    Add_op_symbol(name, address);
}

inline void Place_variable(const std::string& name, int32_t address) {
    for (int i = 0; i < 4; ++i) Set_symbol_address(Byte_name(name, i), address + i);
}

// The operator matrix's device with the further system variables of the
// routines (and PRODL, PRODH on the 16-bit core). On the 12-bit core the
// routines' registers take bank 0 and the test variables move to banks 1
// to 3.
inline void Start_op2_device(Op_device device) {
    Start_op_device(device);
    switch (Op_core(device)) {
        case 12:
            Place_variable("PP0", 0x10);
            Place_variable("PP2", 0x14);
            Set_symbol_address("PP1", 0x18);
            Set_symbol_address("PP1H", 0x19);
            Set_symbol_address("PP4H", 0x1A);
            Set_symbol_address("PP6H", 0x1B);
            Place_variable("PPZ", 0x1C);
            Place_variable("S1", 0x30);
            Place_variable("S2", 0x34);
            Place_variable("S3", 0x38);
            Place_variable("X1", 0x3C);
            Place_variable("X2", 0x50);
            Place_variable("X3", 0x70);
            break;
        case 14:
            Place_variable("PP0", 0x40);
            Set_symbol_address("PP1", 0x44);
            Set_symbol_address("PP1H", 0x45);
            Set_symbol_address("PP4H", 0x46);
            Set_symbol_address("PP6H", 0x47);
            Place_variable("PPZ", 0x48);
            break;
        default:
            Place_variable("PP0", 0x10);
            Set_symbol_address("PP1", 0x14);
            Set_symbol_address("PP1H", 0x15);
            Set_symbol_address("PP4H", 0x16);
            Set_symbol_address("PP6H", 0x17);
            Place_variable("PPZ", 0x18);
            Set_symbol_address("PRODL", 0xFF3);
            Set_symbol_address("PRODH", 0xFF4);
            break;
    }
}

// The text of one 14-bit library block (and the words it counted).
inline std::string Block_text(void (*writer)(), uint32_t* words = nullptr) {
    Library.reset();
    writer();
    if (words != nullptr) *words = Library.Library_word_counter;
    std::string text;
    for (const auto& line : Library.Lines.lines()) text += line + "\n";
    return text;
}

// The routines a program of the core may call.
inline std::string Routine_text(int core) {
    if (core == 14) {
        std::string t;
        for (auto writer : {&Write_long_multiply_block_14, &Write_multiply_block_14, &Write_left_shift32_block_14,
                            &Write_right_shift32_block_14, &Write_left_shift_block_14, &Write_right_shift_block_14,
                            &Write_interrupt_exit})
            t += Block_text(writer);
        return t;
    }
    if (core == 12) {
        std::string t;
        for (auto writer : {&Write_left_shift_block_12, &Write_right_shift_block_12, &Write_multiply_block_12,
                            &Write_fin_block_12})
            t += Block_text(writer);
        return t;
    }
    // The 16-bit library's blocks of the flags the members set.
    return Library_16_routines();
}

class Op2_program {
public:
    explicit Op2_program(Op_device device) : device_(device), core_(Op_core(device)) {}

    // The member's text for the case, or false when it cannot run here.
    bool add(const Op2_case& c) {
        const bool cross = c.placement != Placement::same_bank;
        const std::string n1 = cross ? "X1" : "S1", n2 = cross ? "X2" : "S2";
        std::string nr = cross ? "X3" : "S3";
        if (c.placement == Placement::res_is_op1) nr = n1;
        if (c.placement == Placement::res_is_op2) nr = n2;
        const Kind_signature& s = c.signature;
        const int id = static_cast<int>(cases_.size()) + 1;

        Lists.Output_list.clear();
        Bank.Current_bank = 0;
        Generator_call call;
        call.signature = s;
        call.op1 = s.op1 == Kind_word_code::NM ? std::to_string(c.a) : n1;
        call.bit1 = Bit1;
        call.op2 = s.op2 == Kind_word_code::NM ? std::to_string(c.b) : n2;
        call.bit2 = Bit2;
        call.res = s.result == Kind_word_code::WR ? "" : nr;
        call.bitr = (c.placement == Placement::res_is_op1 && s.op1 == Kind_word_code::BI)   ? Bit1
                    : (c.placement == Placement::res_is_op2 && s.op2 == Kind_word_code::BI) ? Bit2
                                                                                          : Bitr;
        const Generator_function member = Installed_generator(c.member);
        if (member == nullptr) {
            missing_ += c.member + " ";
            return false;
        }
        member(call);
        std::string body;
        for (const auto& line : Lists.Output_list.lines()) {
            body += line + "\n";
        }
        cases_.push_back(c);

        const uint32_t expected = Model2(c.op, c.a, c.b, s.result);
        std::map<std::string, uint8_t> image;
        auto set_bytes = [&](const std::string& name, uint32_t value, int bytes) {
            for (int i = 0; i < bytes; ++i) image[Byte_name(name, i)] = static_cast<uint8_t>(value >> (8 * i));
        };
        const uint32_t pattern = 0xC3A55A3Cu ^ (static_cast<uint32_t>(id) * 0x01010101u);
        if (nr != n1 && nr != n2 && s.result != Kind_word_code::WR) {
            set_bytes(nr, pattern, 4);
            if (s.result == Kind_word_code::BI)
                image[nr] = static_cast<uint8_t>(expected ? image[nr] & ~(1u << Bitr) : image[nr] | (1u << Bitr));
        }
        auto set_operand = [&](Kind_word_code kind, const std::string& name, uint32_t value, uint8_t bit) {
            if (kind == Kind_word_code::NM) return;
            if (kind == Kind_word_code::BI) {
                uint8_t byte = static_cast<uint8_t>(0x96 ^ id);
                image[name] = value ? byte | (1u << bit) : byte & ~(1u << bit);
                return;
            }
            set_bytes(name, value, Kind_bytes(kind));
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

        std::map<std::string, uint8_t> after = image;
        std::string w_check;
        switch (s.result) {
            case Kind_word_code::WR: w_check = std::to_string(expected & 255u); break;
            case Kind_word_code::BI: {
                uint8_t byte = image.count(nr) ? image[nr] : 0;
                after[nr] = expected ? byte | (1u << call.bitr) : byte & ~(1u << call.bitr);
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
    const std::string& missing() const { return missing_; }

    std::string text() const {
        std::string t = Chip_program_head(core_, Op_processor(device_));
        if (core_ != 18) {
            t += "F@Call macro dest\n\tpagesel dest\n\tcall dest\n\tpagesel $\n\tendm\n";
            t += "F@Jump macro dest\n\tpagesel dest\n\tgoto dest\n\tendm\n";
        }
        t += "\torg 0\n";
        t += core_ == 18 ? "\tgoto start\n" : "\tpagesel start\n\tgoto start\n";
        t += Routine_text(core_);
        t += "start\n";
        t += Bank_reset_text();
        t += "\tclrf FAILED\n\tclrf CASES\n";
        t += text_;
        if (core_ != 18) t += "\tpagesel done\n";
        t += "done\n\tgoto done\n\tend\n";
        return t;
    }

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
            const Op2_case& c = cases_[static_cast<std::size_t>(failed - 1)];
            ADD_FAILURE() << Op_device_text(device_) << ": " << c.words() << " (" << c.a << " " << Op2_symbol(c.op)
                          << " " << c.b << " into " << Kind_word_text(c.signature.result) << ") expected "
                          << Model2(c.op, c.a, c.b, c.signature.result)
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
    void Bank_of_variable(const std::string& name, std::string& selected) {
        std::string base = name;
        while (base.size() > 2 && base.back() == 'H') base.pop_back();
        if (base == selected) return;
        selected = base;
        text_ += "\tbanksel " + name + "\n";
    }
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
    std::vector<Op2_case> cases_;
    std::string text_;
    std::string missing_;
    int words_ = 0;
};

// Runs cases in programs that fit the device.
inline void Run_op2_cases(Op_device device, const std::vector<Op2_case>& cases) {
    if (!Op_everyday_device(device) && !Full_matrix_wanted())
        GTEST_SKIP() << "runs with the full matrix: set QUARLO_FULL_MATRIX=1";
    const int limit = Op_core(device) == 12 ? 700 : device == Op_device::pic16f877a_one_page ? 1600 : 6500;
    Start_op2_device(device);
    Install_operator_generators_II();
    Op2_program program(device);
    for (const auto& c : cases) {
        program.add(c);
        if (program.words() > limit || program.size() >= 250) {
            program.run_and_check();
            program = Op2_program(device);
        }
    }
    program.run_and_check();
}

// A member runs on the chip unless it is an error stub (a BIT operand of a
// shift or of **).
inline bool Runs_on_chip(Op2 op, const Kind_signature& s) {
    const bool bit = s.op1 == Kind_word_code::BI || s.op2 == Kind_word_code::BI;
    if (!bit) return true;
    if (op == Op2::Shift_left) return s.op1 == Kind_word_code::BT && s.result == Kind_word_code::DW;
    return op == Op2::Multiply || op == Op2::Mulmiddle;
}

// The test-name word of each device in these families' suites.
inline std::string Op2_device_name(const ::testing::TestParamInfo<Op_device>& info) {
    switch (info.param) {
        case Op_device::pic16f505: return "PIC16F505";
        case Op_device::pic16f877a_one_page: return "PIC16F877A_one_page";
        case Op_device::pic16f877a: return "PIC16F877A_four_pages";
        case Op_device::pic18f452: return "PIC18F452";
        case Op_device::pic18f4520: return "PIC18F4520";
        case Op_device::pic18f26k22: return "PIC18F26K22";
    }
    return std::string();
}

// The counts both shift families run: 0 to 17, 31, 32, 255 and 256.
inline std::vector<uint32_t> Shift_counts() {
    std::vector<uint32_t> counts;
    for (uint32_t i = 0; i <= 17; ++i) counts.push_back(i);
    for (uint32_t c : {31u, 32u, 255u, 256u}) counts.push_back(c);
    return counts;
}

// Cases of one family: every member that runs, each operand's edge values
// against the other's, the counts and constants the operator cares for,
// placements in turn.
inline std::vector<Op2_case> Op2_cases(Op2 op, const std::vector<uint32_t>& counts_or_constants) {
    std::vector<Op2_case> cases;
    int turn = 0;
    for (const auto& member : Family_members(Op2_family(op))) {
        const Kind_signature s = Signature_of(member);
        if (!Runs_on_chip(op, s)) continue;
        std::vector<std::pair<uint32_t, uint32_t>> pairs;
        const auto e1 = Edge_values(s.op1), e2 = Edge_values(s.op2);
        const bool shift = op == Op2::Shift_left || op == Op2::Shift_right;
        if (shift) {
            // Every count of the list against a few values.
            const std::vector<uint32_t> values = {e1.back(), e1[e1.size() / 2], 1, 0x5A5A5A5Au};
            std::size_t i = 0;
            for (uint32_t count : counts_or_constants) {
                if (s.op2 == Kind_word_code::BI && count > 1) continue;
                pairs.push_back({values[i++ % values.size()], count});
            }
            pairs.push_back({e1.back(), 65536});
            pairs.push_back({e1.back(), 0x01000003u});
        } else {
            const std::size_t n = std::max(e1.size(), e2.size());
            for (std::size_t i = 0; i < n; ++i) pairs.push_back({e1[i % e1.size()], e2[(i * 3 + 1) % e2.size()]});
            pairs.push_back({e1.back(), e2.back()});
            if (s.op2 == Kind_word_code::NM || s.op1 == Kind_word_code::NM)
                for (uint32_t k : counts_or_constants) pairs.push_back({0xB7E1A5C3u, k});
        }
        for (auto [a, b] : pairs) {
            Op2_case c;
            c.op = op;
            c.member = member;
            c.signature = s;
            // A constant list value goes to whichever operand is the constant.
            if (!shift && s.op1 == Kind_word_code::NM && s.op2 != Kind_word_code::NM && a == 0xB7E1A5C3u)
                std::swap(a, b);
            auto fit = [](Kind_word_code k, uint32_t v) { return k == Kind_word_code::NM ? v : v & Width_mask(k); };
            c.a = fit(s.op1, a);
            c.b = fit(s.op2, b);
            for (int k = 0; k < 4; ++k) {
                const auto placement = static_cast<Placement>((turn + k) % 4);
                if (Placement_fits(s, placement)) {
                    c.placement = placement;
                    break;
                }
            }
            ++turn;
            cases.push_back(c);
        }
    }
    return cases;
}

// The full matrix: every edge value of op1 against every count (shifts) or
// every edge value and constant of op2 (products), in every placement.
inline std::vector<Op2_case> Op2_full_cases(Op2 op, const std::vector<uint32_t>& counts_or_constants) {
    std::vector<Op2_case> cases;
    const bool shift = op == Op2::Shift_left || op == Op2::Shift_right;
    for (const auto& member : Family_members(Op2_family(op))) {
        const Kind_signature s = Signature_of(member);
        if (!Runs_on_chip(op, s)) continue;
        std::vector<uint32_t> seconds = Edge_values(s.op2);
        if (shift && s.op2 != Kind_word_code::BI) seconds = counts_or_constants;
        if (!shift && s.op2 == Kind_word_code::NM) seconds.insert(seconds.end(), counts_or_constants.begin(), counts_or_constants.end());
        for (uint32_t a : Edge_values(s.op1))
            for (uint32_t b : seconds)
                for (int p = 0; p < 4; ++p) {
                    const auto placement = static_cast<Placement>(p);
                    if (!Placement_fits(s, placement)) continue;
                    Op2_case c;
                    c.op = op;
                    c.member = member;
                    c.signature = s;
                    c.a = a;
                    c.b = s.op2 == Kind_word_code::NM ? b : b & Width_mask(s.op2);
                    c.placement = placement;
                    cases.push_back(c);
                }
    }
    return cases;
}

}  // namespace quarlo::test
