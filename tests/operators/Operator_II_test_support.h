// Chip matrix for the shift and multiplication generators (<< >> * ** */).
//
// Built on the operator matrix of Operator_test_support.h (devices, RAM
// placements, edge values): a case is a member, two operand values and a
// placement; its pass-4 text runs on gpsim between lines that set the
// operands and lines that check the result and the untouched operands
// against a small reference model. The program also holds the library
// routines the members call: the shift and multiply blocks of the 12-bit
// and of the 14-bit library, and on the 16-bit core the blocks of the 16-bit
// library that the members' requirement flags ask for.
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

inline const char* Operator_symbol(Op2 op) {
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
inline uint32_t Model(Op2 op, uint32_t a, uint32_t b, Kind_word_code result) {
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

using Op2_case = Operator_case<Op2>;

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

class Op2_program : public Case_program<Op2_case> {
public:
    explicit Op2_program(Op_device device) : Case_program(device, Routine_text) {}

    // Smaller than the integer operators' limits: the routines share the page.
    static constexpr Batch_limits limits{.core_12 = 700, .one_page = 1600, .other = 6500};
    static void Start(Op_device device) {
        Start_op2_device(device);
        Install_operator_generators_II();
    }
};

inline void Run_op2_cases(Op_device device, const std::vector<Op2_case>& cases) {
    Run_program_cases<Op2_program>(device, cases);
}

// A member runs on the chip unless it is an error stub (a BIT operand of a
// shift or of **).
inline bool Runs_on_chip(Op2 op, const Kind_signature& s) {
    const bool bit = s.op1 == Kind_word_code::BI || s.op2 == Kind_word_code::BI;
    if (!bit) return true;
    if (op == Op2::Shift_left) return s.op1 == Kind_word_code::BT && s.result == Kind_word_code::DW;
    return op == Op2::Multiply || op == Op2::Mulmiddle;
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
            c.placement = Placement_in_turn(s, turn++);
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
