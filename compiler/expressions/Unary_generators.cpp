// Unary complement and negation members, written over a few shared shapes:
//   Comf_into        Comf x,W and the store of W into r
//   Set_255          upper result bytes set to 255 (Setf on the 16-bit core)
//   Negate_into_w    W := -x (Comf/Addlw 1; 12-bit: Comf, Movwf PP4, Incf PP4,W)
//   Negate_into      r := -x, one byte
//   Increment_chain  Incf r,F then each upper byte incremented while Z says
//                    the byte below wrapped
//   Add_carry_chain  W := ~x + carry for each upper byte (cores with Addlw)
// A constant source is computed here and loaded; it never emits arithmetic.
#include "expressions/Unary_generators.h"

#include <string>

#include "writer/Bank_selection.h"
#include "writer/Constant_loaders.h"
#include "writer/Float_format.h"
#include "source/Messages.h"
#include "writer/Flow_writers.h"
#include "writer/Mnemonics.h"
#include "writer/Requirement_flags.h"
#include "symbols/System_variables.h"
#include "writer/Typed_moves.h"
#include "writer/Writer_context.h"
#include "expressions/Byte_part_names.h"

namespace quarlo {

namespace {

bool Core12() { return Writer_core() == Core_12bit; }
bool Core16() { return Core_16(); }

// The operand and the result are one byte of RAM (the writer's answer, the
// same in every pass): then the value is negated in place.
bool Same_address(Name x, Name r) { return Writer_same_register(x, r); }

// The value of a constant source: a decimal text, optionally signed, as 32 bits.
uint32_t Value_of(Name text) {
    // Works modulo 2^32: "-5" gives 4294967291. Reading stops at the first character that is no
    // digit, and a text with no digits gives 0.
    std::size_t i = 0;
    bool negative = false;
    if (i < text.size() && text[i] == '-') {
        negative = true;
        ++i;
    }
    uint32_t v = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) v = v * 10u + static_cast<uint32_t>(text[i] - '0');
    return negative ? 0u - v : v;
}

// A 32-bit value as the signed decimal text the constant loaders read.
std::string Signed_decimal(uint32_t v) { return std::to_string(static_cast<int32_t>(v)); }
std::string Byte_text(uint32_t v) { return std::to_string(v & 255u); }

void Comf_into(Name x, Name r) {
    Emit_comf_w(x);
    Emit_store_w(r);
}

// Upper bytes of a result set to 255.
void Set_255(std::initializer_list<std::string> names) {
    // Setf leaves W alone while the other path leaves 255 in it, so callers cannot count on W
    // afterwards.
    if (Core16()) {
        for (const auto& n : names) Emit_setf(n);
        return;
    }
    Emit_movlw("255");
    for (const auto& n : names) Emit_movwf(n);
}

// W := -(byte x).
void Negate_into_w(Name x) {
    // Uses -x = ~x + 1: 5 gives 250 + 1 = 251, and 0 gives 255 + 1, which wraps to 0.
    Emit_comf_w(x);
    if (Core12()) {
        // Without Addlw the 1 is added by an increment, which needs a register: PP4 is overwritten
        // here.
        Declare_system_variable("PP4");
        Emit_movwf("PP4");
        Emit_incf_w("PP4");
    } else {
        Emit_addlw("1");
    }
}

// r := -(byte x), one byte.
void Negate_into(Name x, Name r) {
    if (Same_address(x, r)) {
        Emit_comf_f(r);
        Emit_incf_f(r);
        return;
    }
    Emit_comf_w(x);
    if (Core12()) {
        // Here r is its own scratch register, so PP4 stays free. W is left holding ~x and not the
        // result.
        Emit_store_w(r);
        Emit_incf_f(r);
    } else {
        Emit_addlw("1");
        Emit_store_w(r);
    }
}

// Incf of the low byte, then each upper byte while the one below wrapped to 0.
void Increment_chain(Name low, std::initializer_list<std::string> uppers) {
    // With 255 in the low byte and 0 above, the low byte wraps to 0 and sets Z, the next byte
    // becomes 1 and clears Z, and all further increments are skipped.
    Emit_incf_f(low);
    for (const auto& upper : uppers) {
        // The bank is selected before the skip, because Btfsc skips just one instruction and that
        // must be the Incf.
        Select_bank(upper);
        Emit_btfsc("STATUS", 2);
        Emit_incf_f(upper);
    }
}

// W := ~source byte + carry of the byte below; stored into the result byte.
void Add_carry_step(const std::string& source, const std::string& result) {
    // Carry comes from the byte below and Comf leaves it alone. A clear carry skips the Addlw and
    // so stays clear for the bytes above; otherwise the addition sets it anew. Negating the word
    // 256: the low byte gives 255 + 1 = 0 with carry, the high byte 254 + 1 = 255 without, which
    // is 65280.
    Emit_comf_w(source);
    Emit_btfsc("STATUS", 0);
    Emit_addlw("1");
    Emit_movwf(result);
}

// Multi-byte negation of x into r; bytes counts 2 or 4.
void Negate_bytes(Name x, Name r, int bytes) {
    const std::string xs(x), rs(r);
    const std::string xu[3] = {Byte_part_name_H2(x), Byte_part_name_HH4(x), Byte_part_name_HHH4(x)};
    const std::string ru[3] = {Byte_part_name_H1(r), Byte_part_name_HH3(r), Byte_part_name_HHH3(r)};
    const int uppers = bytes - 1;
    if (Same_address(x, r)) {
        // Every byte must be complemented before the increment starts: the chain adds 1 to the
        // finished complement, and a Comf in its midst would also change the Z it reads.
        for (int i = uppers - 1; i >= 0; --i) Emit_comf_f(ru[i]);
        Emit_comf_f(rs);
        if (uppers == 1) Increment_chain(rs, {ru[0]});
        else Increment_chain(rs, {ru[0], ru[1], ru[2]});
        return;
    }
    if (Core12()) {
        // The complement is copied to r first and the 1 is then added in r, so neither Addlw nor
        // PP4 is needed.
        Comf_into(xs, rs);
        for (int i = 0; i < uppers; ++i) {
            Emit_comf_w(xu[i]);
            Emit_movwf(ru[i]);
        }
        if (uppers == 1) Increment_chain(rs, {ru[0]});
        else Increment_chain(rs, {ru[0], ru[1], ru[2]});
        return;
    }
    // The low byte carries only when it was 0. The store must leave that carry for the first step
    // of the loop, which has to run from the lowest upper byte to the highest.
    Emit_comf_w(xs);
    Emit_addlw("1");
    Emit_store_w(rs);
    for (int i = 0; i < uppers; ++i) Add_carry_step(xu[i], ru[i]);
}

// Inverts the sign bit of a float whose exponent byte is `exponent` and whose
// sign byte is `sign_byte`; a zero (exponent 0) stays as it is.
void Toggle_float_sign(const std::string& exponent, const std::string& sign_byte) {
    // W takes the mask before the test, and the test has to leave it there. Nothing between the
    // test and the skip may disturb Z: Btfss passes over the Xorwf when Z is set, that is for
    // exponent 0.
    Emit_movlw("128");
    Emit_test_register(exponent);
    Select_bank(sign_byte);
    Emit_btfss("STATUS", 2);
    Emit_xorwf_f(sign_byte);
}

void Negate_float_into_accumulator(Name x) {
    for (const char* name : {"_SIGN", "_FP_FLAGS", "_AEXP", "TNC_AARGHHH", "TNC_AARGHH", "TNC_AARGH", "TNC_AARG",
                             "_AARGB4"})
        Declare_system_variable(name);
    Request_routine("INT@3232");
    Load_aarg_from_float(x);
    // The sign is flipped in the accumulator, after the load and before the call, so x keeps its
    // own value.
    Toggle_float_sign("_AEXP", "TNC_AARGHHH");
    Emit_call("INT@3232");
}

}  // namespace

// ------------------------------------------------------------ complement

void Complement_WRWR() {
    if (Core12()) {
        Declare_system_variable("PP4");
        Emit_movwf("PP4");
        Emit_comf_w("PP4");
        return;
    }
    Emit_xorlw("255");
}
void Complement_BTWR(Name x) { Emit_comf_w(x); }
void Complement_BTBT(Name x, Name r) {
    if (Same_address(x, r)) {
        Emit_comf_f(r);
        return;
    }
    Comf_into(x, r);
}
void Complement_BTBI(Name x, Name r, int b2) {
    Emit_comf_w(x);
    Store_w_to_bit(r, b2);
}
void Complement_BTWD(Name x, Name r) {
    Comf_into(x, r);
    // x counts as a word with a zero upper byte, whose complement is 255: 5 gives 65530.
    Emit_movlw("255");
    Emit_movwf(Byte_part_name_H1(r));
}
void Complement_BTDW(Name x, Name r) {
    Comf_into(x, r);
    Set_255({Byte_part_name_H3(r), Byte_part_name_HH3(r), Byte_part_name_HHH3(r)});
}
void Complement_NMWR(Name x) { Emit_movlw(Byte_text(~Value_of(x))); }
void Complement_NMBT(Name x, Name r) { Load_byte_constant(Byte_text(~Value_of(x)), r); }
void Complement_NMBI(Name x, Name r, int b2) {
    // Complement turns bit 0 over, so an odd constant clears the bit and an even one sets it.
    if (Value_of(x) & 1u) Emit_bcf_banked(r, b2);
    else Emit_bsf_banked(r, b2);
}
void Complement_NMWD(Name x, Name r) { Load_word_constant(Signed_decimal(~Value_of(x)), r); }
void Complement_NMDW(Name x, Name r) { Load_dword_constant(Signed_decimal(~Value_of(x)), r); }
void Complement_BIWR(Name x, int b1) {
    Emit_movlw("255");
    Emit_btfsc_banked(x, b1);
    Emit_movlw("254");
}
void Complement_BIBT(Name x, int b1, Name r) {
    Complement_BIWR(x, b1);
    Emit_store_w(r);
}
void Complement_BIBI(Name x, int b1, Name r, int b2) {
    // Z carries the source bit to the end: Clrw sets it, and a clear source bit makes W 1 and so
    // clears it. Z set thus means that the source was 1.
    Emit_clrw();
    Emit_btfss_banked(x, b1);
    // W is 0 here, so Xorlw gives the same 1 and the same Z as Addlw, which the 12-bit core lacks.
    if (Core12()) Emit_xorlw("1");
    else Emit_addlw("1");
    Select_bank(r);
    // Z is tested both ways and Bcf does not change it, so exactly one of Bcf and Bsf runs and the
    // result bit is written once. The bank is selected ahead of both skips.
    Emit_btfsc("STATUS", 2);
    Emit_bcf(r, b2);
    Emit_btfss("STATUS", 2);
    Emit_bsf(r, b2);
}
void Complement_BIWD(Name x, int b1, Name r) {
    Complement_BIBT(x, b1, r);
    Emit_movlw("255");
    Emit_movwf(Byte_part_name_H1(r));
}
void Complement_BIDW(Name x, int b1, Name r) {
    Complement_BIBT(x, b1, r);
    Set_255({Byte_part_name_H3(r), Byte_part_name_HH3(r), Byte_part_name_HHH3(r)});
}
void Complement_WDWR(Name x) { Emit_comf_w(x); }
// Complement has no carry between bytes, so a narrower result needs the low byte only.
void Complement_WDBT(Name x, Name r) { Comf_into(x, r); }
void Complement_WDBI(Name x, Name r, int b2) { Complement_BTBI(x, r, b2); }
void Complement_WDWD(Name x, Name r) {
    if (Same_address(x, r)) {
        Emit_comf_f(r);
        Emit_comf_f(Byte_part_name_H1(r));
        return;
    }
    Comf_into(x, r);
    Emit_comf_w(Byte_part_name_H2(x));
    Emit_movwf(Byte_part_name_H1(r));
}
void Complement_WDDW(Name x, Name r) {
    Complement_WDWD(x, r);
    Set_255({Byte_part_name_HH3(r), Byte_part_name_HHH3(r)});
}
void Complement_DWWR(Name x) { Complement_WDWR(x); }
void Complement_DWBT(Name x, Name r) { Complement_WDBT(x, r); }
void Complement_DWBI(Name x, Name r, int b2) { Complement_WDBI(x, r, b2); }
// A result of two bytes depends on the lower two bytes of the source alone, so the WORD member
// serves.
void Complement_DWWD(Name x, Name r) { Complement_WDWD(x, r); }
void Complement_DWDW(Name x, Name r) {
    const std::string ru[3] = {Byte_part_name_H3(r), Byte_part_name_HH3(r), Byte_part_name_HHH3(r)};
    if (Same_address(x, r)) {
        Emit_comf_f(r);
        for (const auto& u : ru) Emit_comf_f(u);
        return;
    }
    const std::string xu[3] = {Byte_part_name_H4(x), Byte_part_name_HH4(x), Byte_part_name_HHH4(x)};
    Comf_into(x, r);
    for (int i = 0; i < 3; ++i) {
        Emit_comf_w(xu[i]);
        Emit_movwf(ru[i]);
    }
}

// -------------------------------------------------------------- negation

void Negate_WRWR() {
    if (Core12()) {
        Declare_system_variable("PP4");
        Emit_xorlw("255");
        Emit_movwf("PP4");
        Emit_incf_w("PP4");
        return;
    }
    Emit_sublw("0");
}
void Negate_BTWR(Name x) { Negate_into_w(x); }
void Negate_BTBT(Name x, Name r) { Negate_into(x, r); }
// -x and x have the same lowest bit, so negating into a bit is a plain copy of bit 0.
void Negate_BTBI(Name x, Name r, int b2) { Copy_bit0_to_bit(x, r, b2); }
void Negate_BTWD(Name x, Name r) {
    const std::string rh = Byte_part_name_H1(r);
    Emit_comf_w(x);
    if (Core12()) {
        // r := ~x and rH := 0; then r plus 1, and rH less 1 unless r
        // wrapped to 0 (x was 0).
        Store_w_to_word(r);
        if (Bank_line_free_after(r, rh)) {
            // rH is reached in r's bank: the skip guards rH's line directly.
            Emit_incfsz_f(r);
            // The high byte goes from 0 to 255 unless Incfsz skipped this line: 5 gives 250 + 1 =
            // 251 with 255 above, which is 65531.
            Emit_decf_f(rh);
            return;
        }
        // A word across a bank end: rH's bank is selected after the
        // increment and before the skip, which then reads Z.
        Emit_incf_f(r);
        Select_bank(rh);
        Emit_btfss("STATUS", 2);
        Emit_decf_f(rh);
        return;
    }
    // The sum carries only for x = 0. The carry has to survive the store and the bank selection,
    // and then skips the decrement, so 0 stays 0 and other values get 255 in rH.
    Emit_addlw("1");
    Store_w_to_word(r);
    Select_bank(rh);
    Emit_btfss("STATUS", 0);
    Emit_decf_f(rh);
}
void Negate_BTDW(Name x, Name r) {
    const std::string rh = Byte_part_name_H3(r);
    // x is widened to a word in r, negated there by complement and increment, then sign-extended.
    // No Addlw is involved, so one sequence serves the cores alike.
    Emit_movfw(x);
    Emit_movwf(r);
    Emit_clrf(rh);
    Emit_comf_f(r);
    Emit_comf_f(rh);
    Emit_incf_f(r);
    Select_bank(rh);
    Emit_btfsc("STATUS", 2);
    Emit_incf_f(rh);
    // rH is 0 for x = 0 and 255 otherwise, so its bit 7 tells whether the upper word gets 0 or 255
    // in each byte. The test uses the bank of rH still selected from above.
    Emit_movlw("0");
    Emit_btfsc(rh, 7);
    Emit_movlw("255");
    Emit_movwf(Byte_part_name_HH3(r));
    Emit_movwf(Byte_part_name_HHH3(r));
}
// -0 is 0, loaded as 0 is.
void Negate_NMWR(Name x) {
    if (Value_of(x) == 0) return Load_w_constant("0");
    Emit_movlw(Byte_text(0u - Value_of(x)));
}
void Negate_NMBT(Name x, Name r) {
    if (Value_of(x) == 0) return Load_byte_constant("0", r);
    Emit_movlw(Byte_text(0u - Value_of(x)));
    Emit_store_w(r);
}
void Negate_NMBI(Name x, Name r, int b2) {
    if (Value_of(x) & 1u) Emit_bsf_banked(r, b2);
    else Emit_bcf_banked(r, b2);
}
void Negate_NMWD(Name x, Name r) { Load_word_constant(Signed_decimal(0u - Value_of(x)), r); }
void Negate_NMDW(Name x, Name r) { Load_dword_constant(Signed_decimal(0u - Value_of(x)), r); }
void Negate_BIWR(Name x, int b1) {
    Emit_clrw();
    Emit_btfsc_banked(x, b1);
    Emit_movlw("255");
}
void Negate_BIBT(Name x, int b1, Name r) {
    Negate_BIWR(x, b1);
    Emit_store_w(r);
}
void Negate_BIBI(Name x, int b1, Name r, int b2) { Move_bit_to_bit(x, b1, r, b2); }
void Negate_BIWD(Name x, int b1, Name r) {
    Negate_BIBT(x, b1, r);
    // W still holds 0 or 255 from the byte member, and -1 has 255 in each byte, so the same W
    // fills the upper byte. This needs the store to leave W unchanged.
    Emit_movwf(Byte_part_name_H1(r));
}
void Negate_BIDW(Name x, int b1, Name r) {
    Negate_BIBT(x, b1, r);
    Emit_movwf(Byte_part_name_H3(r));
    Emit_movwf(Byte_part_name_HH3(r));
    Emit_movwf(Byte_part_name_HHH3(r));
}
void Negate_WDWR(Name x) { Negate_into_w(x); }
void Negate_WDBT(Name x, Name r) { Negate_into(x, r); }
void Negate_WDBI(Name x, Name r, int b2) { Move_byte_to_bit(x, r, b2); }
void Negate_WDWD(Name x, Name r) { Negate_bytes(x, r, 2); }
void Negate_WDDW(Name x, Name r) {
    // The 16-bit negation, then the upper word 255 unless the result is 0.
    const std::string rh = Byte_part_name_H3(r);
    Negate_bytes(x, r, 2);
    // The test is for zero and not for bit 15: 40000 negated gives 25536 in the lower word, with
    // bit 15 clear, yet the upper word must be 65535.
    Emit_movfw(r);
    Emit_iorwf_w(rh);
    Emit_movlw("255");
    Emit_btfsc("STATUS", 2);
    Emit_movlw("0");
    Emit_movwf(Byte_part_name_HH3(r));
    Emit_movwf(Byte_part_name_HHH3(r));
}
void Negate_DWWR(Name x) { Negate_WDWR(x); }
void Negate_DWBT(Name x, Name r) { Negate_WDBT(x, r); }
void Negate_DWBI(Name x, Name r, int b2) { Negate_WDBI(x, r, b2); }
void Negate_DWWD(Name x, Name r) { Negate_WDWD(x, r); }
void Negate_DWDW(Name x, Name r) { Negate_bytes(x, r, 4); }
void Negate_FLBT(Name x, Name r) {
    Negate_float_into_accumulator(x);
    Store_aarg_to_byte(r);
}
void Negate_FLBI(Name x, Name r, int b2) {
    Negate_float_into_accumulator(x);
    Store_aarg_to_bit(r, b2);
}
void Negate_FLFL(Name x, Name r) {
    const auto xs = Byte_part_names_6(x);
    const auto rs = Byte_part_names_5(r);
    // All four bytes are in r before the sign is flipped, as the toggle reads the exponent from r
    // and changes the sign byte in place.
    if (!Same_address(x, r)) {
        Move_byte(xs.HHH, rs.HHH);
        Move_byte(xs.HH, rs.HH);
        Move_byte(xs.H, rs.H);
        Move_byte(x, r);
    }
    Toggle_float_sign(std::string(r), rs.H);
}

// ------------------------------------------------------------------ table

namespace {

using K = Kind_word_code;

// The Call_ templates give members of seven parameter shapes one common signature, so that the
// table can hold one pointer type; arguments a member does not take are dropped.
template <void (*F)()>
void Call_none(Name, int, Name, int) { F(); }
template <void (*F)(Name)>
void Call_x(Name x, int, Name, int) { F(x); }
template <void (*F)(Name, Name)>
void Call_xr(Name x, int, Name r, int) { F(x, r); }
template <void (*F)(Name, Name, int)>
void Call_xrb(Name x, int, Name r, int b2) { F(x, r, b2); }
template <void (*F)(Name, int)>
void Call_xb(Name x, int b1, Name, int) { F(x, b1); }
template <void (*F)(Name, int, Name)>
void Call_xbr(Name x, int b1, Name r, int) { F(x, b1, r); }
template <void (*F)(Name, int, Name, int)>
void Call_all(Name x, int b1, Name r, int b2) { F(x, b1, r, b2); }

// The text and the function pointer come from the same name, so they cannot drift apart. A shape
// that does not fit the member's parameters fails to compile, but the kinds are not checked
// against the name.
#define UNARY_ROW(sign, name, src, res, shape) \
    Unary_member { #name, sign, K::src, K::res, &shape<&name> }

}  // namespace

// Holds 26 complements and 29 negations. An FL source has negations into BT, BI and FL and no
// complement.
const std::array<Unary_member, 55> Unary_members = {{
    UNARY_ROW('~', Complement_WRWR, WR, WR, Call_none),
    UNARY_ROW('~', Complement_BTWR, BT, WR, Call_x),
    UNARY_ROW('~', Complement_BTBT, BT, BT, Call_xr),
    UNARY_ROW('~', Complement_BTBI, BT, BI, Call_xrb),
    UNARY_ROW('~', Complement_BTWD, BT, WD, Call_xr),
    UNARY_ROW('~', Complement_BTDW, BT, DW, Call_xr),
    UNARY_ROW('~', Complement_NMWR, NM, WR, Call_x),
    UNARY_ROW('~', Complement_NMBT, NM, BT, Call_xr),
    UNARY_ROW('~', Complement_NMBI, NM, BI, Call_xrb),
    UNARY_ROW('~', Complement_NMWD, NM, WD, Call_xr),
    UNARY_ROW('~', Complement_NMDW, NM, DW, Call_xr),
    UNARY_ROW('~', Complement_BIWR, BI, WR, Call_xb),
    UNARY_ROW('~', Complement_BIBT, BI, BT, Call_xbr),
    UNARY_ROW('~', Complement_BIBI, BI, BI, Call_all),
    UNARY_ROW('~', Complement_BIWD, BI, WD, Call_xbr),
    UNARY_ROW('~', Complement_BIDW, BI, DW, Call_xbr),
    UNARY_ROW('~', Complement_WDWR, WD, WR, Call_x),
    UNARY_ROW('~', Complement_WDBT, WD, BT, Call_xr),
    UNARY_ROW('~', Complement_WDBI, WD, BI, Call_xrb),
    UNARY_ROW('~', Complement_WDWD, WD, WD, Call_xr),
    UNARY_ROW('~', Complement_WDDW, WD, DW, Call_xr),
    UNARY_ROW('~', Complement_DWWR, DW, WR, Call_x),
    UNARY_ROW('~', Complement_DWBT, DW, BT, Call_xr),
    UNARY_ROW('~', Complement_DWBI, DW, BI, Call_xrb),
    UNARY_ROW('~', Complement_DWWD, DW, WD, Call_xr),
    UNARY_ROW('~', Complement_DWDW, DW, DW, Call_xr),
    UNARY_ROW('-', Negate_WRWR, WR, WR, Call_none),
    UNARY_ROW('-', Negate_BTWR, BT, WR, Call_x),
    UNARY_ROW('-', Negate_BTBT, BT, BT, Call_xr),
    UNARY_ROW('-', Negate_BTBI, BT, BI, Call_xrb),
    UNARY_ROW('-', Negate_BTWD, BT, WD, Call_xr),
    UNARY_ROW('-', Negate_BTDW, BT, DW, Call_xr),
    UNARY_ROW('-', Negate_NMWR, NM, WR, Call_x),
    UNARY_ROW('-', Negate_NMBT, NM, BT, Call_xr),
    UNARY_ROW('-', Negate_NMBI, NM, BI, Call_xrb),
    UNARY_ROW('-', Negate_NMWD, NM, WD, Call_xr),
    UNARY_ROW('-', Negate_NMDW, NM, DW, Call_xr),
    UNARY_ROW('-', Negate_BIWR, BI, WR, Call_xb),
    UNARY_ROW('-', Negate_BIBT, BI, BT, Call_xbr),
    UNARY_ROW('-', Negate_BIBI, BI, BI, Call_all),
    UNARY_ROW('-', Negate_BIWD, BI, WD, Call_xbr),
    UNARY_ROW('-', Negate_BIDW, BI, DW, Call_xbr),
    UNARY_ROW('-', Negate_WDWR, WD, WR, Call_x),
    UNARY_ROW('-', Negate_WDBT, WD, BT, Call_xr),
    UNARY_ROW('-', Negate_WDBI, WD, BI, Call_xrb),
    UNARY_ROW('-', Negate_WDWD, WD, WD, Call_xr),
    UNARY_ROW('-', Negate_WDDW, WD, DW, Call_xr),
    UNARY_ROW('-', Negate_DWWR, DW, WR, Call_x),
    UNARY_ROW('-', Negate_DWBT, DW, BT, Call_xr),
    UNARY_ROW('-', Negate_DWBI, DW, BI, Call_xrb),
    UNARY_ROW('-', Negate_DWWD, DW, WD, Call_xr),
    UNARY_ROW('-', Negate_DWDW, DW, DW, Call_xr),
    UNARY_ROW('-', Negate_FLBT, FL, BT, Call_xr),
    UNARY_ROW('-', Negate_FLBI, FL, BI, Call_xrb),
    UNARY_ROW('-', Negate_FLFL, FL, FL, Call_xr),
}};

// A pair without a member gives nullptr, for example '~' with an FL source. The pointer refers to
// the constant table and stays valid.
const Unary_member* Find_unary_member(char sign, Kind_word_code source, Kind_word_code result) {
    for (const auto& m : Unary_members)
        if (m.sign == sign && m.source == source && m.result == result) return &m;
    return nullptr;
}

}  // namespace quarlo
