#include "writer/Runtime_bit_operations.h"

#include <string>
#include <vector>

#include "writer/Mnemonics.h"
#include "writer/Writer_context.h"

namespace quarlo {

namespace {

// Work bytes of each width, low to high.
std::vector<std::string> Work_bytes(int width) {
    static const char* const names[4] = {"PP0", "PP0H", "PP0HH", "PP0HHH"};
    return {names, names + width};
}

// The relative jump back to the first rotation: one word per instruction on
// the 12- and 14-bit cores, two bytes on the 16-bit core.
std::string Loop_back(int width) {
    const int words = width + 1;  // the rotations and Decfsz
    return "$ - " + std::to_string(Core_16() ? 2 * words : words);
}

std::string Fresh_label(const char* prefix) {
    return prefix + std::to_string(Counters.Expression_label_counter++);
}

// A rotation loop jumps back by label only on a 12- or 14-bit core whose code
// spans pages; elsewhere by a relative jump, and the label is "".
std::string Rotation_loop_label(const char* prefix) {
    if (!Core_16() && Writer_code_pages() > 1) return Fresh_label(prefix);
    return {};
}

// The end of a rotation loop: count down WREG (16-bit core) or GEN and jump
// back to the first rotation, to `label` when there is one.
void Emit_rotation_loop_end(int width, const std::string& label) {
    if (Core_16()) {
        Emit_decfsz_f("WREG");
        Emit_bra(Loop_back(width));
    } else if (!label.empty()) {
        Emit_decf_jump_if_not_zero("GEN", 1, label);
    } else {
        Emit_decfsz_f("GEN");
        Emit_goto(Loop_back(width));
    }
}

void Make_mask(int width) {
    Writer_declare_system_variable("GEN");
    const auto work = Work_bytes(width);
    for (const auto& name : work) Writer_declare_system_variable(name);
    // The count is the bit number plus one; the set carry enters bit 0 on the
    // first rotation and moves up one place on each further one.
    const std::string label = Rotation_loop_label("P@LB");
    for (const auto& name : work) Emit_clrf(name);
    Emit_incf_f(Core_16() ? "WREG" : "GEN");
    Emit_setc();
    if (!label.empty()) Emit_label(label);
    for (const auto& name : work) Emit_rlf_f(name);
    Emit_rotation_loop_end(width, label);
}

std::string Rank_part(std::string_view name, int rank) {
    static const char* const suffixes[4] = {"", "H", "HH", "HHH"};
    return std::string(name) + suffixes[rank];
}

void Set_bits(std::string_view variable, int width) {
    Make_mask(width);
    const auto work = Work_bytes(width);
    for (int rank = width - 1; rank >= 0; --rank) {
        Emit_movfw(work[static_cast<size_t>(rank)]);
        Emit_iorwf_f(Rank_part(variable, rank));
    }
}

void Clear_bits(std::string_view variable, int width) {
    Make_mask(width);
    const auto work = Work_bytes(width);
    for (int rank = width - 1; rank >= 0; --rank) {
        Emit_movfw(work[static_cast<size_t>(rank)]);
        Emit_xorlw("255");
        Emit_andwf_f(Rank_part(variable, rank));
    }
}

// After n + 1 rotations right through the carry, the carry holds bit n.
void Get_bit(uint8_t kind, int width) {
    const auto work = Work_bytes(width);
    const bool increment = kind != 11;
    const std::string label = Rotation_loop_label("GB@LB");
    if (increment) Emit_incf_f(Core_16() ? "WREG" : "GEN");
    if (!label.empty()) Emit_label(label);
    for (int rank = width - 1; rank >= 0; --rank) Emit_rrf_f(work[static_cast<size_t>(rank)]);
    Emit_rotation_loop_end(width, label);
    Emit_movlw("1");
    Emit_btfss("STATUS", 0);
    Emit_clrw();
}

}  // namespace

void Make_bit_mask_byte() { Make_mask(1); }
void Make_bit_mask_word() { Make_mask(2); }
void Make_bit_mask_dword() { Make_mask(4); }
void Set_bit_in_byte(std::string_view variable) { Set_bits(variable, 1); }
void Set_bit_in_word(std::string_view variable) { Set_bits(variable, 2); }
void Set_bit_in_dword(std::string_view variable) { Set_bits(variable, 4); }
void Clear_bit_in_byte(std::string_view variable) { Clear_bits(variable, 1); }
void Clear_bit_in_word(std::string_view variable) { Clear_bits(variable, 2); }
void Clear_bit_in_dword(std::string_view variable) { Clear_bits(variable, 4); }
void Get_bit_of_byte(uint8_t kind) { Get_bit(kind, 1); }
void Get_bit_of_word(uint8_t kind) { Get_bit(kind, 2); }
void Get_bit_of_dword(uint8_t kind) { Get_bit(kind, 4); }

}  // namespace quarlo
