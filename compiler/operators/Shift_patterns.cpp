#include "operators/Shift_patterns.h"

#include "writer/Bank_selection.h"
#include "writer/Constant_loaders.h"
#include "writer/Flow_writers.h"
#include "source/Messages.h"
#include "writer/Mnemonics.h"
#include "writer/Requirement_flags.h"
#include "symbols/System_variables.h"
#include "writer/Typed_moves.h"
#include "writer/Writer_context.h"
#include "expressions/Byte_part_names.h"
#include "operators/Operator_conventions.h"

namespace quarlo {

namespace {

// The value shifted: a register of 1, 2 or 4 bytes, or a constant (whose
// width is that of its value).
struct Shift_value {
    bool constant = false;
    std::string name;
    uint32_t value = 0;
    int width = 1;

    std::string byte(int i) const { return Byte_name(name, i); }
};

int Result_bytes(Kind_word_code kind) {
    switch (kind) {
        case Kind_word_code::WD: return 2;
        case Kind_word_code::DW: return 4;
        default: return 1;
    }
}

int Register_bytes(Kind_word_code kind) {
    switch (kind) {
        case Kind_word_code::WD: return 2;
        case Kind_word_code::DW: return 4;
        default: return 1;
    }
}

Shift_value Value_of(Kind_word_code kind, const std::string& text) {
    Shift_value v;
    if (kind == Kind_word_code::NM) {
        v.constant = true;
        v.value = Constant_value_unsigned(text);
        v.width = v.value <= 255u ? 1 : v.value <= 65535u ? 2 : 4;
        return v;
    }
    v.name = text;
    v.width = Register_bytes(kind);
    return v;
}

void Clear_result(Kind_word_code kind, const std::string& res, uint8_t bitr) {
    switch (kind) {
        case Kind_word_code::WR: Emit_clrw(); break;
        case Kind_word_code::BI: Emit_bcf_banked(res, bitr); break;
        default:
            for (int i = Result_bytes(kind) - 1; i >= 0; --i) Emit_clrf(Byte_name(res, i));
    }
}

void Declare_work_bytes(int bytes) {
    if (bytes == 1) Declare_system_variable("PP2");
    else if (bytes == 2) Declare_pp2_word();
    else Declare_pp2_dword();
}

void Copy_byte(const std::string& source, const std::string& target) {
    if (Same_register(source, target)) return;
    Move_byte(source, target);
}

// Rotating bytes by r is unrolled (Rotate_bytes) when that is short.
bool Unrolled(int r, int bytes) { return r * (bytes + 1) <= bytes + 7; }

// Words of r rotations of bytes (unrolled, or the counted loop).
int Rotation_words(int r, int bytes) { return r == 0 ? 0 : Unrolled(r, bytes) ? r * (bytes + 1) : bytes + 5; }

// The first of r rotations may read the value into W and store each byte:
// one word more than copying the bytes first, so it pays when the other
// rotations take at least two words less than all r would.
bool Unrolled_after_first(int r, int bytes) {
    return r > 0 && Rotation_words(r - 1, bytes) + 1 < Rotation_words(r, bytes);
}

// The shift forms that read the value into W and store each byte replace a
// copy of two words (Movfw, Movwf); the 16-bit core copies a byte in one.
bool W_forms() { return !Core_16(); }

// r rotations of the bytes from..to (upward for a left shift, downward for a
// right one), each after "Clrc": unrolled while that is short, else a
// counted loop with the counter PP4 and one SL@LB label, whose label line
// returns to bank 0 so that both ways into the loop see the same bank.
void Rotate_bytes(Shift_direction direction, const std::string& target, int low, int high, int r) {
    const int bytes = high - low + 1;
    auto rotate_once = [&] {
        Emit_clrc();
        if (direction == Shift_direction::Left) {
            for (int i = low; i <= high; ++i) Emit_rlf_f(Byte_name(target, i));
        } else {
            for (int i = high; i >= low; --i) Emit_rrf_f(Byte_name(target, i));
        }
    };
    if (Unrolled(r, bytes)) {
        for (; r > 0; --r) rotate_once();
        return;
    }
    Declare_system_variable("PP4");
    const std::string label = Make_shift_label();
    Emit_movlw(std::to_string(r));
    Emit_movwf("PP4");
    Emit_label(label);
    rotate_once();
    if (Writer_code_pages() > 1 || Core_16()) {
        Emit_decf_jump_if_not_zero("PP4", 1, label);
    } else {
        Emit_decfsz_f("PP4");
        Emit_goto(label);
    }
}

// dst := (src shifted by r) & 255 for r from 1 to 7, src and dst different
// registers: the first step reads src into W, so no copy comes first. Six
// and seven rotate the 9-bit ring of carry and byte the other way and mask;
// four and five swap the nibbles and mask.
void Byte_shift_to(Shift_direction direction, const std::string& src, const std::string& dst, int r) {
    const bool left = direction == Shift_direction::Left;
    auto toward = [&](const std::string& reg, bool to_f) {  // one rotation in the shift's direction
        if (left) Emit_rlf(reg, to_f);
        else Emit_rrf(reg, to_f);
    };
    auto against = [&](const std::string& reg, bool to_f) {
        if (left) Emit_rrf(reg, to_f);
        else Emit_rlf(reg, to_f);
    };
    if (r >= 6) {
        // The first rotation only moves the edge bit into the carry when r
        // is 7; the next one brings it into dst.
        against(src, false);
        if (r == 6) {
            Emit_movwf(dst);
            against(dst, true);
        }
        against(dst, true);
        Emit_movlw(left ? (r == 6 ? "192" : "128") : (r == 6 ? "3" : "1"));
        Emit_andwf_f(dst);
        return;
    }
    if (r >= 4) {
        Emit_swapf_w(src);
        Emit_andlw(left ? "240" : "15");
        Emit_movwf(dst);
        r -= 4;
    } else {
        Emit_clrc();
        toward(src, false);
        Emit_movwf(dst);
        --r;
    }
    for (; r > 0; --r) {
        Emit_clrc();
        toward(dst, true);
    }
}

}  // namespace

void Byte_shift_into_w(Shift_direction direction, const std::string& src, int r) {
    const bool left = direction == Shift_direction::Left;
    auto toward = [&](const std::string& reg, bool to_f) {
        if (left) Emit_rlf(reg, to_f);
        else Emit_rrf(reg, to_f);
    };
    auto against = [&](const std::string& reg, bool to_f) {
        if (left) Emit_rrf(reg, to_f);
        else Emit_rlf(reg, to_f);
    };
    const unsigned mask = left ? (255u << r) & 255u : 255u >> r;
    if (r == 1) {
        Emit_clrc();
        toward(src, false);
        return;
    }
    if (r == 4) {
        Emit_swapf_w(src);
        Emit_andlw(std::to_string(mask));
        return;
    }
    Declare_system_variable("PP2");
    if (r >= 6) {
        // The 9-bit ring of carry and byte turned the other way; for 7 the
        // first rotation only moves the edge bit into the carry, and the
        // byte the second one reads is masked away.
        against(src, false);
        if (r == 6) {
            Emit_movwf("PP2");
            against("PP2", true);
        }
        against("PP2", false);
    } else if (r == 5) {
        Emit_swapf_w(src);
        Emit_movwf("PP2");
        toward("PP2", false);
    } else {
        toward(src, false);
        Emit_movwf("PP2");
        for (int i = 2; i < r; ++i) toward("PP2", true);
        toward("PP2", false);
    }
    Emit_andlw(std::to_string(mask));
}

namespace {

// dst := bits r to r + 7 of the 16-bit value hi:lo (r from 1 to 7), without
// copying the value: its bits are rotated into W a step at a time, the
// spilled byte kept in PP4 (right by 1 to 3, left by 8 - r for 5 to 7) or
// the two nibbles joined (4). With dst empty the result is left in W.
void Two_bytes_to_byte(const std::string& lo, const std::string& hi, const std::string& dst, int r) {
    if (r == 4) {
        const std::string d = dst.empty() ? "PP4" : dst;
        if (dst.empty()) Declare_system_variable("PP4");
        Emit_swapf_w(lo);
        Emit_andlw("15");
        Emit_movwf(d);
        Emit_swapf_w(hi);
        Emit_andlw("240");
        Emit_iorwf(d, dst.empty() ? 0 : 1);
        return;
    }
    const bool right = r < 4;
    const int steps = right ? r : 8 - r;
    // First into W: right: hi's bit 0 into the carry, then lo rotated right;
    // left: lo's bit 7 into the carry, then hi rotated left.
    if (steps > 1) Declare_system_variable("PP4");
    const std::string d = dst.empty() && steps > 1 ? "PP2" : dst;
    if (d == "PP2") Declare_system_variable("PP2");
    if (right) Emit_rrf_w(hi);
    else Emit_rlf_w(lo);
    if (steps > 1) Emit_movwf("PP4");
    if (right) Emit_rrf_w(lo);
    else Emit_rlf_w(hi);
    if (d.empty()) return;
    Emit_movwf(d);
    for (int i = 1; i < steps; ++i) {
        // Into W the last rotation of the work byte leaves it there.
        const bool to_f = !dst.empty() || i + 1 < steps;
        if (right) {
            Emit_rrf_f("PP4");
            Emit_rrf(d, to_f);
        } else {
            Emit_rlf_f("PP4");
            Emit_rlf(d, to_f);
        }
    }
}

// res := value shifted by the constant count k; the value is a register.
void Constant_shift(Shift_direction direction, const Shift_value& v, uint32_t k, Kind_word_code kind,
                    const std::string& res, uint8_t bitr) {
    if (kind == Kind_word_code::BI) {
        if (direction == Shift_direction::Left) {
            if (k == 0) Copy_bit0_to_bit(v.name, res, bitr);
            else Emit_bcf_banked(res, bitr);
        } else if (k >= static_cast<uint32_t>(v.width) * 8u) {
            Emit_bcf_banked(res, bitr);
        } else {
            Move_bit_to_bit(v.byte(static_cast<int>(k / 8)), static_cast<int>(k % 8), res, bitr);
        }
        return;
    }
    const int result_bytes = Result_bytes(kind);
    // Bytes of the value that reach the result.
    const int n = direction == Shift_direction::Left ? result_bytes : v.width;
    if (k >= static_cast<uint32_t>(n) * 8u) {
        Clear_result(kind, res, bitr);
        return;
    }
    if (kind == Kind_word_code::WR && (k == 1 || (k == 4 && v.width == 1))) {
        // Short forms straight into W.
        if (k == 4) {
            Emit_swapf_w(v.name);
            Emit_andlw(direction == Shift_direction::Left ? "240" : "15");
            return;
        }
        // Right by one from two or more bytes, the bit the carry brings in
        // lands above the byte W keeps.
        if (direction == Shift_direction::Left || v.width == 1) Emit_clrc();
        if (direction == Shift_direction::Left) {
            Emit_rlf_w(v.name);
        } else {
            for (int i = v.width - 1; i >= 0; --i) Emit_rrf_w(v.byte(i));
        }
        return;
    }
    if (kind == Kind_word_code::WR && k % 8 != 0 &&
        (direction == Shift_direction::Left ? k < 8u : k / 8 + 1 == static_cast<uint32_t>(n))) {
        // One live byte of the value into W: the low byte left by k, the top
        // byte right by k modulo 8.
        const int q = direction == Shift_direction::Left ? 0 : static_cast<int>(k / 8);
        Byte_shift_into_w(direction, v.byte(q), static_cast<int>(k % 8));
        return;
    }
    if (direction == Shift_direction::Right && k % 8 == 0 && result_bytes < n) {
        // Whole bytes into a narrower result: only the bytes it keeps move.
        const int q = static_cast<int>(k / 8);
        if (kind == Kind_word_code::WR) {
            Emit_movfw(v.byte(q));
            return;
        }
        for (int i = 0; i < result_bytes; ++i) {
            if (i + q < n) Copy_byte(v.byte(i + q), Byte_name(res, i));
            else Emit_clrf(Byte_name(res, i));
        }
        return;
    }
    if ((W_forms() || kind == Kind_word_code::WR) && direction == Shift_direction::Right && result_bytes == 1 &&
        k % 8 != 0 && k / 8 + 1 < static_cast<uint32_t>(n) &&
        (kind == Kind_word_code::WR || !Same_register(v.byte(static_cast<int>(k / 8) + 1), res))) {
        // One result byte from two bytes of the value.
        const int q = static_cast<int>(k / 8);
        Two_bytes_to_byte(v.byte(q), v.byte(q + 1), kind == Kind_word_code::WR ? "" : res, static_cast<int>(k % 8));
        return;
    }
    if (W_forms() && direction == Shift_direction::Right && kind == Kind_word_code::BT && k % 8 != 0 &&
        k / 8 + 1 == static_cast<uint32_t>(n) &&
        !Same_register(v.byte(n - 1), res)) {
        // The value's top byte shifted into the BYTE res.
        Byte_shift_to(direction, v.byte(n - 1), res, static_cast<int>(k % 8));
        return;
    }
    const bool direct = kind != Kind_word_code::WR && result_bytes >= n;
    const std::string target = direct ? res : "PP2";
    if (!direct) Declare_work_bytes(n);
    auto t = [&](int i) { return Byte_name(target, i); };
    const int q = static_cast<int>(k / 8);
    int r = static_cast<int>(k % 8);
    if (direction == Shift_direction::Left) {
        if (W_forms() && n - q == 1 && r > 0 && !Same_register(v.byte(0), t(q))) {
            // One live byte shifted from the value into its place.
            // Read before the bytes below are cleared (res may be op1).
            Byte_shift_to(direction, v.byte(0), t(q), r);
            for (int i = q - 1; i >= 0; --i) Emit_clrf(t(i));
            r = 0;
        } else if (W_forms() && n - q == 2 && r >= 4 && v.width == 1 && (r == 4 || !Same_register(v.name, target))) {
            // One byte into two: the nibbles by 4, else the byte rotated right
            // by 8 - r into the upper byte, its low bits carried into the lower.
            const std::string lo = t(q), hi = t(q + 1);
            if (r == 4) {
                Emit_swapf_w(v.byte(0));
                Emit_andlw("15");
                Emit_movwf(hi);
                Emit_swapf_w(v.byte(0));
                Emit_andlw("240");
                Emit_movwf(lo);
            } else {
                Emit_clrc();
                Emit_rrf_w(v.byte(0));
                Emit_movwf(hi);
                Emit_clrf(lo);
                Emit_rrf_f(lo);
                for (int i = r; i < 7; ++i) {
                    Emit_rrf_f(hi);
                    Emit_rrf_f(lo);
                }
            }
            for (int i = q - 1; i >= 0; --i) Emit_clrf(t(i));
            r = 0;
        } else if (W_forms() && n - q == 2 && r == 7 && v.width >= 2) {
            // Two live bytes by 7: right by one through the carry, one byte up.
            Emit_rrf_w(v.byte(1));
            Emit_rrf_w(v.byte(0));
            Emit_movwf(t(q + 1));
            for (int i = q; i >= 0; --i) Emit_clrf(t(i));
            Emit_rrf_f(t(q));
            r = 0;
        } else if (W_forms() && n - q > 1 && Unrolled_after_first(r, n - q) && !Same_register(v.name, target)) {
            // The first rotation reads the value's bytes into W, lowest first
            // (each read before its own byte of res is written); the bytes
            // above the value are cleared first and rotated in place.
            for (int i = q + v.width; i < n; ++i) Emit_clrf(t(i));
            Emit_clrc();
            for (int i = q; i < n; ++i) {
                if (i - q >= v.width) {
                    Emit_rlf_f(t(i));
                    continue;
                }
                Emit_rlf_w(v.byte(i - q));
                Emit_movwf(t(i));
            }
            for (int i = q - 1; i >= 0; --i) Emit_clrf(t(i));
            --r;
        } else {
        // Highest byte first: a byte is read before it is overwritten.
        for (int i = n - 1; i >= q; --i) {
            if (i - q < v.width) Copy_byte(v.byte(i - q), t(i));
            else Emit_clrf(t(i));
        }
        for (int i = q - 1; i >= 0; --i) Emit_clrf(t(i));
        }
        if (r >= 6 && n - q == 1) {
            // Rotating the 9-bit ring of carry and byte right by 9 - r
            // brings the low bits to the top; the mask clears the rest.
            for (int i = r; i < 9; ++i) Emit_rrf_f(t(q));
            Emit_movlw(r == 6 ? "192" : "128");
            Emit_andwf_f(t(q));
            r = 0;
        }
        if (r >= 4 && n - q == 1) {
            Emit_swapf_f(t(q));
            Emit_movlw("240");
            Emit_andwf_f(t(q));
            r -= 4;
        }
        Rotate_bytes(direction, target, q, n - 1, r);
    } else {
        const int top = n - 1 - q;
        if (W_forms() && top == 0 && r > 0 && !Same_register(v.byte(q), t(0))) {
            Byte_shift_to(direction, v.byte(q), t(0), r);
            for (int i = 1; i < n; ++i) Emit_clrf(t(i));
            r = 0;
        } else if (W_forms() && top == 1 && r == 7) {
            // Two live bytes by 7: left by one through the carry, one byte down.
            Emit_rlf_w(v.byte(q));
            Emit_rlf_w(v.byte(q + 1));
            Emit_movwf(t(0));
            for (int i = 1; i < n; ++i) Emit_clrf(t(i));
            Emit_rlf_f(t(1));
            r = 0;
        } else if (W_forms() && top > 0 && Unrolled_after_first(r, top + 1) && !Same_register(v.name, target)) {
            // The first rotation reads the value's bytes into W, highest first.
            Emit_clrc();
            for (int i = top; i >= 0; --i) {
                Emit_rrf_w(v.byte(i + q));
                Emit_movwf(t(i));
            }
            for (int i = n - q; i < n; ++i) Emit_clrf(t(i));
            --r;
        } else {
            // Lowest byte first.
            for (int i = 0; i + q < n; ++i) Copy_byte(v.byte(i + q), t(i));
            for (int i = n - q; i < n; ++i) Emit_clrf(t(i));
        }
        if (r >= 6 && top == 0) {
            for (int i = r; i < 9; ++i) Emit_rlf_f(t(0));
            Emit_movlw(r == 6 ? "3" : "1");
            Emit_andwf_f(t(0));
            r = 0;
        }
        if (r >= 4 && top == 0) {
            Emit_swapf_f(t(0));
            Emit_movlw("15");
            Emit_andwf_f(t(0));
            r -= 4;
        }
        Rotate_bytes(direction, target, 0, top, r);
    }
    if (direct) {
        for (int i = n; i < result_bytes; ++i) Emit_clrf(Byte_name(res, i));
        return;
    }
    switch (kind) {
        case Kind_word_code::WR: Emit_movfw("PP2"); break;
        case Kind_word_code::BT: Move_byte("PP2", res); break;
        default:
            Move_byte("PP2H", Byte_name(res, 1));
            Move_byte("PP2", res);
    }
}

// The value into PP0, PP0H (16 bits, zero-extended or its low word).
void Load_word_work(const Shift_value& v) {
    if (v.constant) Load_word_constant(std::to_string(v.value & 65535u), "PP0");
    else if (v.width == 1) Move_byte_to_word(v.name, "PP0");
    else Move_word_to_word(v.name, "PP0");
}

// The value into PP2 .. PP2HHH, zero-extended.
void Load_dword_work(const Shift_value& v) {
    if (v.constant) Load_dword_constant(std::to_string(static_cast<int32_t>(v.value)), "PP2");
    else if (v.width == 1) Move_byte_to_dword(v.name, "PP2");
    else if (v.width == 2) Move_word_to_dword(v.name, "PP2");
    else Move_dword_to_dword(v.name, "PP2");
}

void Store_dword_work(Kind_word_code kind, const std::string& res, uint8_t bitr) {
    switch (kind) {
        case Kind_word_code::WR: Move_dword_to_w("PP2"); break;
        case Kind_word_code::BT: Move_dword_to_byte("PP2", res); break;
        case Kind_word_code::BI: Move_dword_to_bit("PP2", res, bitr); break;
        case Kind_word_code::WD: Move_dword_to_word("PP2", res); break;
        default: Move_dword_to_dword("PP2", res); break;
    }
}

// A 16-bit value shifted by "l@sh" or "r@sh".
void Word_shift_call(Shift_direction direction, const Shift_value& v, Kind_word_code count_kind,
                     const std::string& count, Kind_word_code kind, const std::string& res, uint8_t bitr) {
    const bool core12 = Writer_core() == Core_12bit;
    Declare_system_variable("PP0");
    Declare_system_variable("PP0H");
    if (core12) Declare_system_variable("PP2");
    Request_routine(direction == Shift_direction::Left ? Leftshift_required : Rightshift_required);
    Load_word_work(v);
    Load_shift_count_w(count_kind, count);
    Emit_call(direction == Shift_direction::Left ? "l@sh" : "r@sh");
    Store_routine_word_result(kind, res, bitr);
    if (kind == Kind_word_code::DW) {
        Emit_clrf(Byte_name(res, 2));
        Emit_clrf(Byte_name(res, 3));
    }
}

// A 32-bit value shifted by "ll@sll" or "ll@slr".
void Long_shift_call(Shift_direction direction, const Shift_value& v, Kind_word_code count_kind,
                     const std::string& count, Kind_word_code kind, const std::string& res, uint8_t bitr) {
    Declare_system_variable("PP4");
    Declare_pp2_dword();
    Request_routine(direction == Shift_direction::Left ? Leftshift32_required : Rightshift32_required);
    Load_dword_work(v);
    Load_shift_count_w(count_kind, count);
    Emit_call(direction == Shift_direction::Left ? "ll@sll" : "ll@slr");
    Store_dword_work(kind, res, bitr);
}

// A 32-bit value shifted in a counted loop (the 12-bit library has no
// 32-bit shift routines). PP4 holds the count + 1 and is decremented before
// each pass, so the body runs exactly count times for 0 to 255.
void Long_shift_loop(Shift_direction direction, const Shift_value& v, Kind_word_code count_kind,
                     const std::string& count, Kind_word_code kind, const std::string& res, uint8_t bitr) {
    Declare_system_variable("PP4");
    Declare_pp2_dword();
    Load_dword_work(v);
    Load_shift_count_w(count_kind, count);
    Emit_movwf("PP4");
    Emit_incf_f("PP4");
    const std::string body = Make_shift_label();
    const std::string test = Make_shift_label();
    Emit_jump(test);
    Emit_label(body);
    Emit_clrc();
    if (direction == Shift_direction::Left) {
        for (int i = 0; i < 4; ++i) Emit_rlf_f(Byte_name("PP2", i));
    } else {
        for (int i = 3; i >= 0; --i) Emit_rrf_f(Byte_name("PP2", i));
    }
    Emit_label(test);
    Emit_decf_jump_if_not_zero("PP4", 1, body);
    Store_dword_work(kind, res, bitr);
}

void Runtime_shift(Shift_direction direction, const Shift_value& v, Kind_word_code count_kind,
                   const std::string& count, Kind_word_code kind, const std::string& res, uint8_t bitr) {
    // A left shift needs as many value bits as the result holds, a right
    // shift all the bits of the value.
    const bool wide = direction == Shift_direction::Left ? kind == Kind_word_code::DW : v.width > 2;
    if (!wide) Word_shift_call(direction, v, count_kind, count, kind, res, bitr);
    else if (Writer_core() == Core_12bit) Long_shift_loop(direction, v, count_kind, count, kind, res, bitr);
    else Long_shift_call(direction, v, count_kind, count, kind, res, bitr);
}

}  // namespace

uint32_t Fold_shift(Shift_direction direction, uint32_t value, uint32_t count) {
    if (count >= 32u) return 0;
    return direction == Shift_direction::Left ? value << count : value >> count;
}

std::string Make_shift_label() { return "SL@LB" + std::to_string(++Counters.Expression_label_counter); }

void Load_shift_count_w(Kind_word_code kind, const std::string& count) {
    Emit_movfw(count);
    for (int i = 1; i < Register_bytes(kind); ++i) {
        // Movf x,F sets the zero flag and leaves W; the bank line (if any)
        // comes before the test, the guarded line names no register.
        Emit_movf(Byte_name(count, i), 1);
        Emit_skpz();
        Emit_movlw("255");
    }
}

void Shift_member(Shift_direction direction, std::string_view signature, const std::string& op1, uint8_t bit1,
                  const std::string& op2, uint8_t bit2, const std::string& res, uint8_t bitr) {
    (void)bit1;
    const std::optional<Kind_signature> s = Kind_signature_from_text(signature);
    if (!s) return;
    const char* word = direction == Shift_direction::Left ? "SHIFT LEFT" : "SHIFT RIGHT";
    if (s->op1 == Kind_word_code::BI || s->op2 == Kind_word_code::BI) {
        // A BYTE shifted left by a BIT into a DWORD: the bit staged as the count.
        if (direction == Shift_direction::Left && s->op1 == Kind_word_code::BT && s->result == Kind_word_code::DW) {
            const std::string staged = Stage_bit(op2, bit2, "PP3");
            Runtime_shift(direction, Value_of(Kind_word_code::BT, op1), Kind_word_code::BT, staged, s->result, res,
                          bitr);
            return;
        }
        Report_error(Error_expression_type, word);
        return;
    }
    if (s->op1 == Kind_word_code::NM && s->op2 == Kind_word_code::NM) {
        const uint32_t value = Fold_shift(direction, Constant_value_unsigned(op1), Constant_value_unsigned(op2));
        Load_folded_result(value, Integer_result{s->result, res, bitr});
        return;
    }
    const Shift_value v = Value_of(s->op1, op1);
    if (s->op2 != Kind_word_code::NM) {
        Runtime_shift(direction, v, s->op2, op2, s->result, res, bitr);
        return;
    }
    const uint32_t k = Constant_value_unsigned(op2);
    if (s->op1 == Kind_word_code::DW && s->result == Kind_word_code::DW && k >= 32u && k <= 255u)
        Report_warning(Warning_text, "Possible Arithmetic overflow in expression");
    Constant_shift(direction, v, k, s->result, res, bitr);
}

}  // namespace quarlo
