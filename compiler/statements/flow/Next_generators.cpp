// The NEXT code of FOR loops: add (subtract) the step and jump back to the
// head while the loop variable does not overflow (borrow); a DWORD loop
// variable overflows as a signed value.
//
// Every jump goes through Emit_bit_jump, which leaves from bank 0, so the
// head and the inner labels are entered in bank 0 on every path. Skips are
// written after the bank of the instruction they guard is selected, so that
// nothing stands between a skip and its instruction.
//
// The 12-bit core has no Addlw: there the WORD forms that need the carry of
// the low byte propagate it into the high byte first and then add the step's
// high byte; an overflow of the high byte by that carry still adds the step's
// high byte before it ends the loop, so the variable holds its wrapped sum.
#include <array>

#include "writer/Bank_selection.h"
#include "writer/Constant_loaders.h"
#include "writer/Flow_writers.h"
#include "source/Messages.h"
#include "writer/Mnemonics.h"
#include "symbols/Variable_table.h"
#include "writer/Writer_context.h"
#include "operators/Integer_addition.h"
#include "operators/Integer_subtraction.h"
#include "statements/flow/For_next.h"

namespace quarlo {

namespace {

constexpr int Carry = 0;
constexpr int Zero = 2;

std::string High(const std::string& name) { return name + "H"; }
std::string Upper(const std::string& name) { return name + "HH"; }
std::string Top(const std::string& name) { return name + "HHH"; }

std::string Inner_label() {
    Counters.Next_label_counter += 1;
    return "n@lb" + std::to_string(Counters.Next_label_counter);
}

// An inner label: every jump to it and the path falling into it are in bank 0.
void Place(const std::string& label) { Emit_label_line(label); }

void Jump_when(int flag, bool set, const std::string& label) { Emit_bit_jump(set ? 1 : 0, "STATUS", flag, label); }

// The short branches the 16-bit core has for the inner labels.
void Jump_carry_set_to_inner(const std::string& label) {
    if (Core_16()) return Emit_bc(label);
    Jump_when(Carry, true, label);
}
void Jump_not_zero_to_inner(const std::string& label) {
    if (Core_16()) return Emit_bnz(label);
    Jump_when(Zero, false, label);
}

uint32_t Step_value(const std::string& step) { return static_cast<uint32_t>(Constant_value(step)); }

// VH + 1 after the low byte carried, back to the head unless VH wrapped. On
// one code page with VH in bank 0 Incfsz VH,F and Goto head, else Incf and
// a jump when not zero. A skip before it guards the whole first instruction.
void Carry_into_high(const std::string& vh, const std::string& head, bool after_skip) {
    Select_bank(vh);
    if (after_skip) Emit_skpnz();
    if (Writer_code_pages() <= 1 && Bank.Current_bank == 0) {
        Emit_line(Instruction_line("Incfsz", vh + ",F"));
        Emit_goto(head);
        return;
    }
    Emit_line(Instruction_line("Incf", vh + ",F"));
    Jump_when(Zero, false, head);
}

// Jumps to the label when any of the step's upper word bytes is set: such a
// step overflows any BYTE or WORD loop variable.
void Leave_on_upper_word(const std::string& step, const std::string& out) {
    Emit_movfw(Upper(step));
    Emit_iorwf_w(Top(step));
    Jump_when(Zero, false, out);
}

// BYTE loop, BYTE-wide step in W already: add or subtract, and the jump.
void Byte_step(const std::string& v, bool down, const std::string& head) {
    if (down) Emit_subwf_f(v);
    else Emit_addwf_f(v);
    Jump_when(Carry, down, head);
}

// BYTE loop with a WORD step S (its high byte must be 0 to go on).
void Byte_loop_word_step(const std::string& v, const std::string& s, const std::string& head, bool down,
                         const std::string& out) {
    Emit_movfw(s);
    if (down) Emit_subwf_f(v);
    else Emit_addwf_f(v);
    Emit_movfw(High(s));
    Jump_not_zero_to_inner(out);
    Jump_when(Carry, down, head);
}

// 12-bit WORD loop: the carry of V into VH, then the high byte of the step
// (loaded by load_high) added. Leaves to out when VH overflows, by the carry
// or by the step's high byte.
void Word_up_carry_first(const std::string& v, const std::string& head, const std::string& out,
                         void (*load_high)(const std::string&), const std::string& high_arg) {
    const std::string add_high = Inner_label();
    Jump_when(Carry, false, add_high);
    Emit_incf_f(High(v));
    Jump_when(Zero, false, add_high);
    load_high(high_arg);
    Emit_addwf_f(High(v));
    Emit_jump(out);
    Place(add_high);
    load_high(high_arg);
    Emit_addwf_f(High(v));
    Jump_when(Carry, false, head);
}

// 12-bit WORD loop counting down: the borrow of V out of VH, then the step's
// high byte subtracted. Leaves to out when VH borrows, by the low byte's
// borrow or by the step's high byte.
void Word_down_borrow_first(const std::string& v, const std::string& head, const std::string& out,
                            void (*load_high)(const std::string&), const std::string& high_arg) {
    const std::string subtract_high = Inner_label();
    Jump_when(Carry, true, subtract_high);
    Emit_movlw("1");
    Emit_subwf_f(High(v));
    Jump_when(Carry, true, subtract_high);
    load_high(high_arg);
    Emit_subwf_f(High(v));
    Emit_jump(out);
    Place(subtract_high);
    load_high(high_arg);
    Emit_subwf_f(High(v));
    Jump_when(Carry, true, head);
}

void Load_high_of_variable(const std::string& s) { Emit_movfw(High(s)); }
void Load_literal(const std::string& k) { Emit_movlw(k); }

// WORD loop, WORD step (the step's upper word, when it is a DWORD, checked
// by the caller).
void Word_loop_word_step(const std::string& v, const std::string& s, const std::string& head, bool down,
                         const std::string& l1, const std::string& l2) {
    Emit_movfw(s);
    if (down) Emit_subwf_f(v);
    else Emit_addwf_f(v);
    if (Core_12()) {
        if (down) Word_down_borrow_first(v, head, l2, Load_high_of_variable, s);
        else Word_up_carry_first(v, head, l1, Load_high_of_variable, s);
        return;
    }
    Emit_movfw(High(s));
    if (down) {
        Jump_carry_set_to_inner(l1);
        Emit_addlw("1");
        Jump_carry_set_to_inner(l2);
        Place(l1);
        Emit_subwf_f(High(v));
        Jump_when(Carry, true, head);
        return;
    }
    Emit_skpnc();
    Emit_addlw("1");
    Jump_carry_set_to_inner(l1);
    Emit_addwf_f(High(v));
    Jump_when(Carry, false, head);
}

// Flips the top bit of a DWORD; neither Movlw nor Xorwf (nor a bank
// selection) touches the carry.
void Flip_sign(const std::string& v) {
    Emit_movlw("128");
    Select_bank(Top(v));
    Emit_xorwf_f(Top(v));
}

// A DWORD loop is signed: with the top bit flipped the signed order is the
// unsigned one, so the carry (borrow) of the step on the flipped variable
// tells a sum past 2147483647 (below -2147483648). The flip is undone
// before the jump.
//
// On the 12- and 14-bit cores a step whose top byte is 0 reaches the top
// byte by Incf (Decf) after the carry (borrow) of the byte below, which
// stays in C: the top byte carried only when it also wrapped, to 0 (0xFF)
// flipped, 0x80 (0x7F) as it now stands.
void Dword_step(void (*operation)(const std::string&, const std::string&, const std::string&),
                const std::string& v, const std::string& s, bool step_top_zero, bool down,
                const std::string& head) {
    Flip_sign(v);
    operation(v, s, v);
    Flip_sign(v);
    Jump_when(Carry, down, head);
    if (Core_16() || !step_top_zero) return;
    Emit_movfw(Top(v));
    Emit_xorlw(down ? "127" : "128");
    Jump_when(Zero, false, head);
}

bool Constant_top_zero(const std::string& step) { return (Step_value(step) >> 24) == 0; }

}  // namespace

// ---- Upward -----------------------------------------------------------------------

void Next_BTBT_up(const std::string& v, const std::string& s, const std::string& head) {
    Emit_movfw(s);
    Byte_step(v, false, head);
}

void Next_BTNM_up(const std::string& v, const std::string& s, const std::string& head) {
    const uint32_t k = Step_value(s);
    if (k == 1) {
        // Incfsz V,F and Goto head when the Goto leaves from bank 0.
        Select_bank(v);
        if (Writer_code_pages() <= 1 && Bank.Current_bank == 0) {
            Emit_incfsz_f(v);
            return Emit_goto(head);
        }
        Emit_incf_f(v);
        return Jump_when(Zero, false, head);
    }
    Emit_movlw(std::to_string(k & 255));
    Byte_step(v, false, head);
}

void Next_BTWD_up(const std::string& v, const std::string& s, const std::string& head) {
    const std::string out = Inner_label();
    Byte_loop_word_step(v, s, head, false, out);
    Place(out);
}

void Next_BTDW_up(const std::string& v, const std::string& s, const std::string& head) {
    const std::string out = Inner_label();
    Leave_on_upper_word(s, out);
    Byte_loop_word_step(v, s, head, false, out);
    Place(out);
}

void Next_WDBT_up(const std::string& v, const std::string& s, const std::string& head) {
    Emit_movfw(s);
    Emit_addwf_f(v);
    Jump_when(Carry, false, head);
    Carry_into_high(High(v), head, false);
}

void Next_WDNM_up(const std::string& v, const std::string& s, const std::string& head) {
    const std::string l = Inner_label();
    const uint32_t k = Step_value(s) & 0xFFFF;
    if (k == 1) {
        Emit_incf_f(v);
        return Carry_into_high(High(v), head, true);
    }
    if (k <= 255) {
        Load_w_constant(std::to_string(k));
        Emit_addwf_f(v);
        Jump_when(Carry, false, head);
        return Carry_into_high(High(v), head, false);
    }
    const std::string low = std::to_string(k & 255);
    const std::string high = std::to_string(k >> 8);
    if (Core_12()) {
        Emit_movlw(low);
        Emit_addwf_f(v);
        Word_up_carry_first(v, head, l, Load_literal, high);
        return Place(l);
    }
    Select_bank(High(v));
    Emit_movlw(low);
    Emit_addwf_f(v);
    Emit_movlw(high);
    Emit_skpnc();
    Emit_addlw("1");
    Jump_carry_set_to_inner(l);
    Emit_addwf_f(High(v));
    Jump_when(Carry, false, head);
    Place(l);
}

void Next_WDWD_up(const std::string& v, const std::string& s, const std::string& head) {
    const std::string l = Inner_label();
    Word_loop_word_step(v, s, head, false, l, l);
    Place(l);
}

void Next_WDDW_up(const std::string& v, const std::string& s, const std::string& head) {
    const std::string l = Inner_label();
    Leave_on_upper_word(s, l);
    Word_loop_word_step(v, s, head, false, l, l);
    Place(l);
}

void Next_DWBT_up(const std::string& v, const std::string& s, const std::string& head) {
    Dword_step(Add_DWBTDW, v, s, true, false, head);
}
void Next_DWNM_up(const std::string& v, const std::string& s, const std::string& head) {
    Dword_step(Add_DWNMDW, v, s, Constant_top_zero(s), false, head);
}
void Next_DWWD_up(const std::string& v, const std::string& s, const std::string& head) {
    Dword_step(Add_DWWDDW, v, s, true, false, head);
}
void Next_DWDW_up(const std::string& v, const std::string& s, const std::string& head) {
    Dword_step(Add_DWDWDW, v, s, false, false, head);
}

// ---- Downward ---------------------------------------------------------------------

void Next_BTBT_down(const std::string& v, const std::string& s, const std::string& head) {
    Emit_movfw(s);
    Byte_step(v, true, head);
}

void Next_BTNM_down(const std::string& v, const std::string& s, const std::string& head) {
    Load_w_constant(std::to_string(Step_value(s) & 255));
    Byte_step(v, true, head);
}

void Next_BTWD_down(const std::string& v, const std::string& s, const std::string& head) {
    const std::string out = Inner_label();
    Byte_loop_word_step(v, s, head, true, out);
    Place(out);
}

void Next_BTDW_down(const std::string& v, const std::string& s, const std::string& head) {
    const std::string out = Inner_label();
    Leave_on_upper_word(s, out);
    Byte_loop_word_step(v, s, head, true, out);
    Place(out);
}

void Next_WDBT_down(const std::string& v, const std::string& s, const std::string& head) {
    Emit_movfw(s);
    Emit_subwf_f(v);
    Emit_movlw("1");
    Select_bank(High(v));
    Emit_skpc();
    Emit_subwf_f(High(v));
    Jump_when(Carry, true, head);
}

void Next_WDNM_down(const std::string& v, const std::string& s, const std::string& head) {
    const std::string l1 = Inner_label();
    const std::string l2 = Inner_label();
    const uint32_t k = Step_value(s) & 0xFFFF;
    if (k == 1) {
        Emit_movlw("1");
        Emit_subwf_f(v);
        Jump_when(Carry, true, l1);
        Emit_subwf_f(High(v));
        Place(l1);
        return Jump_when(Carry, true, head);
    }
    const std::string low = std::to_string(k & 255);
    const std::string high = std::to_string(k >> 8);
    Emit_movlw(low);
    Emit_subwf_f(v);
    if (Core_12()) {
        Word_down_borrow_first(v, head, l2, Load_literal, high);
        return Place(l2);
    }
    Emit_movlw(high);
    Jump_carry_set_to_inner(l1);
    Emit_addlw("1");
    Jump_carry_set_to_inner(l2);
    Place(l1);
    Emit_subwf_f(High(v));
    Jump_when(Carry, true, head);
    Place(l2);
}

void Next_WDWD_down(const std::string& v, const std::string& s, const std::string& head) {
    const std::string l1 = Inner_label();
    const std::string l2 = Inner_label();
    Word_loop_word_step(v, s, head, true, l1, l2);
    Place(l2);
}

void Next_WDDW_down(const std::string& v, const std::string& s, const std::string& head) {
    const std::string l1 = Inner_label();
    const std::string l2 = Inner_label();
    Leave_on_upper_word(s, l2);
    Word_loop_word_step(v, s, head, true, l1, l2);
    Place(l2);
}

void Next_DWBT_down(const std::string& v, const std::string& s, const std::string& head) {
    Dword_step(Sub_DWBTDW, v, s, true, true, head);
}
void Next_DWNM_down(const std::string& v, const std::string& s, const std::string& head) {
    Dword_step(Sub_DWNMDW, v, s, Constant_top_zero(s), true, head);
}
void Next_DWWD_down(const std::string& v, const std::string& s, const std::string& head) {
    Dword_step(Sub_DWWDDW, v, s, true, true, head);
}
void Next_DWDW_down(const std::string& v, const std::string& s, const std::string& head) {
    Dword_step(Sub_DWDWDW, v, s, false, true, head);
}

Next_generator Find_next_generator(int32_t loop_kind, int32_t step_kind, bool down) {
    // [loop BT WD DW][step BT NM WD DW][up, down]
    static constexpr std::array<std::array<std::array<Next_generator, 2>, 4>, 3> table = {{
        {{{Next_BTBT_up, Next_BTBT_down}, {Next_BTNM_up, Next_BTNM_down}, {Next_BTWD_up, Next_BTWD_down},
          {Next_BTDW_up, Next_BTDW_down}}},
        {{{Next_WDBT_up, Next_WDBT_down}, {Next_WDNM_up, Next_WDNM_down}, {Next_WDWD_up, Next_WDWD_down},
          {Next_WDDW_up, Next_WDDW_down}}},
        {{{Next_DWBT_up, Next_DWBT_down}, {Next_DWNM_up, Next_DWNM_down}, {Next_DWWD_up, Next_DWWD_down},
          {Next_DWDW_up, Next_DWDW_down}}},
    }};
    auto index = [](int32_t kind) -> int {
        switch (kind) {
            case Kind_byte: return 0;
            case Kind_constant: return 1;
            case Kind_word: return 2;
            case Kind_dword: return 3;
            default: return -1;
        }
    };
    const int loop = index(loop_kind);
    const int step = index(step_kind);
    if (loop < 0 || loop == 1 || step < 0) return nullptr;
    return table[static_cast<size_t>(loop == 0 ? 0 : loop - 1)][static_cast<size_t>(step)][down ? 1 : 0];
}

}  // namespace quarlo
