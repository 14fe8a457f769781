// The compare dispatcher: every relation of a condition ends here. It checks
// a constant against the signedness of the other operand (warning, refusal,
// or a negative constant rewritten as its two's complement), then calls
// exactly one comparison generator by name:
//
//   mode 1  the value form of the key          Cpx_K1K2_value (left, right)
//   mode 2  the jump form of the opposite       Cp(opposite x)_K1K2_jump (..., label)
//   mode 3  the key's own jump form             Cpx_K1K2_jump (..., label)
//
// Keys are the operator word (CPE, CPNE, CPG, CPL, CPGE, CPLE) and the two
// kind words (BT, NM, BI, WD, D, FL); generator names write DWORD as DW
// (CPGEBTD calls Cpge_BTDW_...). Opposites: CPE/CPNE, CPG/CPLE, CPL/CPGE.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "statements/conditions/Comparison_frame.h"

namespace quarlo {

enum Compare_mode : uint8_t {
    Compare_value = 1,          // W := 1 when the relation holds, else 0
    Compare_jump_if_false = 2,  // IF and WHILE: jump when the relation fails
    Compare_jump_if_true = 3,   // UNTIL: jump when the relation holds
};

// The generator call as a replaceable hook (tests record the calls): the
// member's name, the operands (assembler name, bit number of a BIT, kind) and
// the label of a jump form (empty for a value form).
// Default: the comparison member of the key and mode, which reports
// "Internal compiler error: <member> not yet built" for a member that does
// not exist yet.
struct Compare_dispatch_services {
    std::function<void(const std::string& generator, const Compare_operand& left, const Compare_operand& right,
                       const std::string& label)>
        Call_generator;
    void reset() { *this = Compare_dispatch_services{}; }
};
extern Compare_dispatch_services Compare_dispatch_hooks;

// The operator word and the kind words of slots 1 and 2 joined into
// Condition_state.Compare_key.
void Build_compare_key();

// The generator a key and mode reach: "Cpne_BTNM_jump" for CPEBTNM in mode
// 2. Empty when the key is not one of the 216.
std::string Compare_generator_name(uint8_t mode, std::string_view key);

// Calls the generator of the key and mode for the operands (assembler names
// and bit numbers) and the label (jump forms).
void Dispatch_compare(uint8_t mode, const std::string& key, std::string left, int left_bit, std::string right,
                      int right_bit, const std::string& label);

inline constexpr std::string_view Sign_warning_text =
    "SIGN comparison on an unsigned variable. Two's compliment values will be operated on";
inline constexpr std::string_view Sign_error_text = "SIGN comparison on an unsigned variable";

}  // namespace quarlo
