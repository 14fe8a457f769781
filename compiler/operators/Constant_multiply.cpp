/*
 * Writes PIC code that multiplies a BYTE or WORD variable by a constant, choosing the instruction
 * sequence by table lookup. Multiply_by_constant reduces the constant to the result's width,
 * gathers the operand names in a Step_context and asks Forms_for for the table that fits the
 * operand kinds and the core. The first row that matches wins, so rows for single values have to
 * stand before the ranges that contain them, and every table closes with a row that takes any
 * constant. Run_steps then cuts the row's text at its semicolons, and Run_step turns each piece
 * into a call of the instruction writer. Steps within a row pass values on through W, the carry
 * and the PROD registers, so their order is part of the form.
 */
#include "operators/Constant_multiply.h"

#include <span>
#include <string_view>
#include <vector>

#include "writer/Constant_loaders.h"
#include "writer/Flow_writers.h"
#include "writer/Mnemonics.h"
#include "symbols/System_variables.h"
#include "writer/Typed_moves.h"
#include "writer/Writer_context.h"
#include "operators/Integer_mulhigh.h"
#include "operators/Operator_conventions.h"
#include "operators/Shift_patterns.h"

namespace quarlo {

namespace {

// Which constants a row serves.
enum class Match : uint8_t {
    Exact,     // k equal to the row's value
    Below256,  // k from 0 to 255 (rows before it take their own values)
    // The high byte of such a k is 1, so its share of the product is op1 itself, added to the
    // result's high byte without a second multiplication.
    High_one,  // k from 256 to 511
    // Belongs in the last row of a table, since rows after it could not be reached.
    Any,       // every k
};

// One special form. Steps are separated by ";" and written through the
// instruction writer (which selects banks): a mnemonic and its operands,
// where op1, op1H, res, resH stand for the member's names, X and XH for res
// when the result shares op1's register and for op1 otherwise, and klo, khi
// for the bytes of k. Pseudo-steps:
//   Store r        Emit_store_w(r)
//   Copyword       Move_word_to_word(op1, res)
//   Copybyte       Move_byte_to_word(op1, res)
//   Bit0           Copy_bit0_to_bit(op1, res, bitr)
//   Loop n         res, resH shifted left n times in a counted loop (M@LB
//                  label, counter PP0)
//   Highpart       "Mullw khi", "Movfw PRODL" when khi is above 1
//   Shiftw n       W := op1 shifted left n (Byte_shift_into_w: op1 is read,
//                  never written)
//   Mpy            the call of m@py
// An empty "same" text means the row's "other" steps serve both cases.
struct Constant_form {
    Match match;
    // Read for Exact rows alone; the other kinds of match carry a 0 here that is never compared.
    uint32_t k;
    std::string_view same;   // the result shares op1's register
    std::string_view other;  // it does not
};

// BYTE times k into W (12- and 14-bit cores): the products the BYTE result
// forms inline, formed in W and PP2.
constexpr Constant_form Byte_into_w[] = {
    {Match::Exact, 0, "", "Clrw"},
    {Match::Exact, 1, "", "Movfw op1"},
    {Match::Exact, 2, "", "Clrc; Rlf op1,W"},
    {Match::Exact, 3, "", "Clrc; Rlf op1,W; Addwf op1,W"},
    {Match::Exact, 4, "", "Shiftw 2"},
    {Match::Exact, 5, "", "Clrc; Rlf op1,W; Addwf op1,W; Addwf op1,W; Addwf op1,W"},
    {Match::Exact, 6, "", "Clrc; Rlf op1,W; Addwf op1,W; Movwf PP2; Addwf PP2,W"},
    {Match::Exact, 8, "", "Shiftw 3"},
    {Match::Exact, 16, "", "Shiftw 4"},
    {Match::Exact, 32, "", "Shiftw 5"},
    {Match::Exact, 64, "", "Shiftw 6"},
    {Match::Exact, 128, "", "Shiftw 7"},
    {Match::Any, 0, "", "Mpy"},
};

// BYTE times k into BYTE.
constexpr Constant_form Byte_into_byte[] = {
    {Match::Exact, 0, "", "Clrf res"},
    {Match::Exact, 1, "Movfw res; Movwf res", "Movfw op1; Movwf res"},
    {Match::Exact, 2, "Clrc; Rlf res,F", "Clrc; Rlf op1,W; Movwf res"},
    {Match::Exact, 3, "Clrc; Rlf res,W; Addwf res,F", "Clrc; Rlf op1,W; Addwf op1,W; Movwf res"},
    {Match::Exact, 4, "Clrc; Rlf res,F; Clrc; Rlf res,F", "Clrc; Rlf op1,W; Movwf res; Clrc; Rlf res,F"},
    {Match::Exact, 5, "Clrc; Rlf res,W; Addwf res,W; Addwf res,W; Addwf res,F",
     "Clrc; Rlf op1,W; Addwf op1,W; Addwf op1,W; Addwf op1,W; Movwf res"},
    {Match::Exact, 6, "Clrc; Rlf res,W; Addwf res,F; Clrc; Rlf res,F",
     "Clrc; Rlf op1,W; Addwf op1,W; Movwf res; Clrc; Rlf res,F"},
    {Match::Exact, 7, "Clrc; Rlf res,W; Addwf res,W; Addwf res,W; Addwf res,W; Addwf res,W; Addwf res,F", "Mpy"},
    {Match::Exact, 8, "Clrc; Rlf res,F; Clrc; Rlf res,F; Clrc; Rlf res,F",
     "Clrc; Rlf op1,W; Movwf res; Clrc; Rlf res,F; Clrc; Rlf res,F"},
    {Match::Exact, 16, "", "Swapf X,W; Andlw 240; Movwf res"},
    {Match::Exact, 32, "", "Swapf X,W; Andlw 240; Movwf res; Clrc; Rlf res,F"},
    {Match::Exact, 64, "Rrf res,F; Rrf res,F; Rrf res,F; Movlw 192; Andwf res,F",
     "Rrf op1,W; Movwf res; Rrf res,F; Rrf res,F; Movlw 192; Andwf res,F"},
    {Match::Exact, 128, "Rrf res,F; Rrf res,F; Movlw 128; Andwf res,F", "Rrf op1,W; Rrf res,F; Movlw 128; Andwf res,F"},
    {Match::Any, 0, "", "Mpy"},
};

// BYTE times k into BIT, every core.
constexpr Constant_form Byte_into_bit[] = {
    {Match::Exact, 1, "", "Bit0"},
    {Match::Any, 0, "", "Mpy"},
};

// BYTE times k into WORD (12- and 14-bit cores).
constexpr Constant_form Byte_into_word[] = {
    {Match::Exact, 0, "", "Clrf res; Clrf resH"},
    {Match::Exact, 1, "", "Copybyte"},
    {Match::Exact, 2, "", "Clrc; Rlf op1,W; Store res; Clrf resH; Rlf resH,F"},
    {Match::Exact, 4, "", "Movfw op1; Movwf res; Clrf resH; Clrc; Rlf res,F; Rlf resH,F; Rlf res,F; Rlf resH,F"},
    {Match::Exact, 256, "", "Movfw op1; Movwf resH; Clrf res"},
    {Match::Exact, 512, "", "Movfw op1; Movwf resH; Clrf res; Clrc; Rlf resH,F"},
    {Match::Exact, 1024, "", "Movfw op1; Movwf resH; Clrf res; Clrc; Rlf resH,F; Clrc; Rlf resH,F"},
    {Match::Exact, 2048, "", "Movfw op1; Movwf resH; Clrf res; Clrc; Rlf resH,F; Clrc; Rlf resH,F; Clrc; Rlf resH,F"},
    {Match::Any, 0, "", "Mpy"},
};

// WORD times k into WORD (12- and 14-bit cores).
constexpr Constant_form Word_into_word[] = {
    {Match::Exact, 0, "", "Clrf res; Clrf resH"},
    {Match::Exact, 1, "", "Copyword"},
    {Match::Exact, 2, "Clrc; Rlf res,F; Rlf resH,F", "Clrc; Rlf op1,W; Movwf res; Rlf op1H,W; Movwf resH"},
    {Match::Exact, 4, "Clrc; Rlf res,F; Rlf resH,F; Clrc; Rlf res,F; Rlf resH,F",
     "Clrc; Rlf op1,W; Movwf res; Rlf op1H,W; Movwf resH; Clrc; Rlf res,F; Rlf resH,F"},
    {Match::Exact, 8, "Loop 3", "Movfw op1H; Movwf resH; Movfw op1; Movwf res; Loop 3"},
    {Match::Exact, 16, "Loop 4", "Movfw op1H; Movwf resH; Movfw op1; Movwf res; Loop 4"},
    {Match::Exact, 32, "Loop 5", "Movfw op1H; Movwf resH; Movfw op1; Movwf res; Loop 5"},
    {Match::Exact, 64, "Loop 6", "Movfw op1H; Movwf resH; Movfw op1; Movwf res; Loop 6"},
    {Match::Exact, 128, "", "Rrf XH,W; Rrf X,W; Movwf resH; Clrf res; Rrf res,F"},
    {Match::Exact, 256, "", "Movfw X; Movwf resH; Clrf res"},
    {Match::Exact, 512, "", "Movfw X; Movwf resH; Clrf res; Clrc; Rlf resH,F"},
    {Match::Exact, 1024, "", "Movfw X; Movwf resH; Clrf res; Clrc; Rlf resH,F; Clrc; Rlf resH,F"},
    {Match::Exact, 2048, "Loop 11",
     "Movfw op1; Movwf resH; Clrf res; Clrc; Rlf resH,F; Clrc; Rlf resH,F; Clrc; Rlf resH,F"},
    {Match::Exact, 4096, "", "Swapf op1,W; Andlw 240; Movwf resH; Clrf res"},
    {Match::Exact, 8192, "", "Swapf X,W; Andlw 240; Movwf resH; Clrc; Rlf resH,F; Clrf res"},
    {Match::Exact, 16384, "", "Rrf X,W; Movwf resH; Rrf resH,F; Rrf resH,F; Movlw 192; Andwf resH,F; Clrf res"},
    {Match::Exact, 32768, "", "Rrf X,W; Rrf resH,F; Movlw 128; Andwf resH,F; Clrf res"},
    {Match::Any, 0, "", "Mpy"},
};

// The 16-bit core's hardware forms.
constexpr Constant_form Byte_into_w_hardware[] = {
    {Match::Any, 0, "", "Movfw op1; Mullw klo; Movfw PRODL"},
};
// Mullw leaves a 16-bit product in PRODH:PRODL and a BYTE keeps just PRODL. One row serves every
// k, 0 and 1 included, and op1 is in W before res is written, so a shared register does no harm.
constexpr Constant_form Byte_into_byte_hardware[] = {
    {Match::Any, 0, "", "Movfw op1; Mullw klo; Movff PRODL,res"},
};
// The steps rely on Mullw and Movff leaving W alone, so op1 is still there for the high byte of k.
// With k = 300 (klo 44, khi 1) and op1 = 10, the first product 440 gives resH 1 and res 184;
// adding W makes resH 11, and 11 * 256 + 184 = 3000. The row for 256 has to precede High_one,
// which would match it too.
constexpr Constant_form Byte_into_word_hardware[] = {
    {Match::Exact, 256, "", "Movff op1,resH; Clrf res"},
    {Match::Exact, 512, "", "Movff op1,resH; Clrf res; Clrc; Rlf resH,F"},
    {Match::Below256, 0, "", "Movfw op1; Mullw klo; Movff PRODL,res; Movff PRODH,resH"},
    {Match::High_one, 0, "", "Movfw op1; Mullw klo; Movff PRODL,res; Movff PRODH,resH; Addwf resH,F"},
    {Match::Any, 0, "",
     "Movfw op1; Mullw klo; Movff PRODL,res; Movff PRODH,resH; Mullw khi; Movfw PRODL; Addwf resH,F"},
};
// The Below256 row takes the high byte first, so one text also serves a shared register: op1H is
// finished with before resH is written, and op1 before res. With k = 10 and op1 = 304 (bytes 1 and
// 48), resH becomes 10, then 480 puts 224 in res and adds 1 to resH, giving 11 * 256 + 224 = 3040.
// The last row needs op1's low byte twice, so its shared form first saves both bytes in PP4H:PP4.
constexpr Constant_form Word_into_word_hardware[] = {
    {Match::Exact, 0, "", "Clrf res; Clrf resH"},
    {Match::Exact, 1, "", "Copyword"},
    {Match::Exact, 2, "Clrc; Rlf res,F; Rlf resH,F", "Clrc; Rlf op1,W; Movwf res; Rlf op1H,W; Movwf resH"},
    {Match::Exact, 4, "Clrc; Rlf res,F; Rlf resH,F; Clrc; Rlf res,F; Rlf resH,F",
     "Clrc; Rlf op1,W; Movwf res; Rlf op1H,W; Movwf resH; Clrc; Rlf res,F; Rlf resH,F"},
    {Match::Exact, 128, "", "Rrf op1H,W; Rrf op1,W; Movwf resH; Clrf res; Rrf res,F"},
    {Match::Below256, 0, "",
     "Movfw op1H; Mullw klo; Movff PRODL,resH; Movfw op1; Mullw klo; Movff PRODL,res; Movfw PRODH; Addwf resH,F"},
    {Match::Exact, 256, "", "Movff X,resH; Clrf res"},
    {Match::Exact, 512, "", "Movff X,resH; Clrf res; Clrc; Rlf resH,F"},
    {Match::Exact, 1024, "", "Movff X,resH; Clrf res; Clrc; Rlf resH,F; Clrc; Rlf resH,F"},
    {Match::Exact, 2048, "", "Movff X,resH; Clrf res; Clrc; Rlf resH,F; Clrc; Rlf resH,F; Clrc; Rlf resH,F"},
    {Match::Exact, 4096, "", "Swapf op1,W; Andlw 240; Movwf resH; Clrf res"},
    {Match::Exact, 8192, "", "Swapf X,W; Andlw 240; Movwf resH; Clrc; Rlf resH,F; Clrf res"},
    {Match::Exact, 16384, "", "Rrf X,W; Movwf resH; Rrf resH,F; Rrf resH,F; Movlw 192; Andwf resH,F; Clrf res"},
    {Match::Exact, 32768, "", "Rrf X,W; Rrf resH,F; Movlw 128; Andwf resH,F; Clrf res"},
    {Match::Any, 0,
     "Movff resH,PP4H; Movfw res; Movwf PP4; Mullw klo; Movff PRODL,res; Movff PRODH,resH; Movfw PP4H; Mullw klo; "
     "Movfw PRODL; Addwf resH,F; Movfw PP4; Highpart; Addwf resH,F",
     "Movfw op1; Mullw klo; Movff PRODL,res; Movff PRODH,resH; Movfw op1H; Mullw klo; Movfw PRODL; Addwf resH,F; "
     "Movfw op1; Highpart; Addwf resH,F"},
};

// Expects k already reduced to the result's width. The ranges overlap the exact values, so the
// answer says only that a row could serve; the order of the table settles which one does.
bool Matches(const Constant_form& form, uint32_t k) {
    switch (form.match) {
        case Match::Exact: return k == form.k;
        case Match::Below256: return k < 256u;
        case Match::High_one: return (k >> 8) == 1u;
        case Match::Any: return true;
    }
    // Reached only by a value outside the four enumerators.
    return false;
}

// What the steps of one multiplication can refer to, filled once and then only read. op1H and resH
// are formed for byte operands as well, where the byte tables simply do not name the half that has
// no meaning.
struct Step_context {
    Kind_word_code op1_kind;
    std::string op1, op1H, res, resH, X, XH;
    // Source of klo and khi, and the value rows are matched against.
    uint32_t k;         // reduced to the result's width
    // Differs from k when the constant is wider than the result: 258 into a BYTE is matched as 2,
    // yet a call of m@py still receives 258.
    uint32_t constant;  // as written, for the call of m@py
    Kind_word_code result_kind;
    // The bit number within res, used by the Bit0 and Mpy steps.
    uint8_t bitr;
};

// Strips blanks only, no tabs, and returns a view into the same text; a text of blanks alone comes
// back empty.
std::string_view Trim(std::string_view text) {
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    return text;
}

// Compares whole tokens, so op1 is never mistaken for the start of op1H. Whatever is not a
// placeholder, such as PP2, PRODL or the literal 240, passes through unchanged, and a substituted
// name is not looked up again.
std::string Name(const Step_context& c, std::string_view token) {
    if (token == "op1") return c.op1;
    if (token == "op1H") return c.op1H;
    if (token == "res") return c.res;
    if (token == "resH") return c.resH;
    if (token == "X") return c.X;
    if (token == "XH") return c.XH;
    if (token == "klo") return std::to_string(c.k & 255u);
    if (token == "khi") return std::to_string(c.k >> 8);
    return std::string(token);
}

// res, resH shifted left n times: Movlw n, Movwf PP0, the label, Clrc and
// the rotations, then the count test back to the label. The label line
// returns to bank 0, so both ways into the loop see the same bank.
void Counted_word_loop(const Step_context& c, int n) {
    // The shared counter gives each loop its own label, so several loops can stand in one program.
    const std::string label = "M@LB" + std::to_string(Counters.Expression_label_counter++);
    Declare_system_variable("PP0");
    // n has to be at least 1: the count is tested after a pass, so a 0 would wrap and run 256
    // passes.
    Emit_movlw(std::to_string(n));
    Emit_movwf("PP0");
    Emit_label(label);
    // Cleared on every pass, because the rotation of resH leaves its old top bit in carry, and
    // that bit would otherwise enter bit 0 of res.
    Emit_clrc();
    // Low byte first, so that its bit 7 travels through carry into resH. Shifting 33 three times
    // gives 66, 132 and 264; in the last pass res becomes 8 and the carry makes resH 1.
    Emit_rlf_f(c.res);
    Emit_rlf_f(c.resH);
    // Decfsz skips a single instruction, which suits a bare goto. With several code pages a jump
    // may need page bits set as well, so the count and the jump are left to the flow writer.
    if (Writer_code_pages() > 1) {
        Emit_decf_jump_if_not_zero("PP0", 1, label);
    } else {
        Emit_decfsz_f("PP0");
        Emit_goto(label);
    }
}

// Splits a step into its word, a first operand and the text after the comma, then dispatches on
// the word. A mnemonic newly used in a table needs a branch here, since a word without one emits
// nothing.
void Run_step(const Step_context& c, std::string_view step) {
    const std::size_t blank = step.find(' ');
    const std::string_view word = step.substr(0, blank);
    const std::string_view rest = blank == std::string_view::npos ? std::string_view{} : Trim(step.substr(blank + 1));
    const std::size_t comma = rest.find(',');
    const std::string a = Name(c, rest.substr(0, comma));
    // Taken as it stands, without trimming, so the tables write no blank after the comma; " F"
    // would not be recognised as F.
    const std::string_view d = comma == std::string_view::npos ? std::string_view{} : rest.substr(comma + 1);
    // Any destination other than F, a missing one included, means W.
    const uint8_t to_f = d == "F" ? 1 : 0;
    // Tested after substitution and before the instruction is written, so a work register is
    // declared by the first step that names it.
    if (a.starts_with("PP")) Declare_system_variable(a);
    if (word == "Clrc") Emit_clrc();
    else if (word == "Clrw") Emit_clrw();
    else if (word == "Clrf") Emit_clrf(a);
    else if (word == "Movfw") Emit_movfw(a);
    else if (word == "Movwf") Emit_movwf(a);
    else if (word == "Store") Emit_store_w(a);
    else if (word == "Movlw") Emit_movlw(a);
    else if (word == "Andlw") Emit_andlw(a);
    else if (word == "Mullw") Emit_mullw(a);
    else if (word == "Rlf") Emit_rlf(a, to_f);
    else if (word == "Rrf") Emit_rrf(a, to_f);
    else if (word == "Addwf") Emit_addwf(a, to_f);
    else if (word == "Andwf") Emit_andwf(a, to_f);
    else if (word == "Swapf") Emit_swapf(a, to_f);
    else if (word == "Movff") {
        // For Movff the text after the comma is a second register, not a W or F destination, so it
        // needs the same substitution and declaration as the first.
        const std::string b = Name(c, d);
        if (b.starts_with("PP")) Declare_system_variable(b);
        Move_byte(a, b);
    } else if (word == "Copyword") Move_word_to_word(c.op1, c.res);
    else if (word == "Copybyte") Move_byte_to_word(c.op1, c.res);
    else if (word == "Bit0") Copy_bit0_to_bit(c.op1, c.res, c.bitr);
    else if (word == "Loop") Counted_word_loop(c, std::stoi(std::string(rest)));
    else if (word == "Shiftw") Byte_shift_into_w(Shift_direction::Left, c.op1, std::stoi(std::string(rest)));
    else if (word == "Highpart") {
        // The step before leaves op1's low byte in W. If khi is 1, that byte already is the
        // partial product and nothing is written; if it is 3, Mullw 3 replaces W with the low byte
        // of three times op1. A khi of 0 does not get here, as the Below256 row takes it first.
        if ((c.k >> 8) > 1u) {
            Emit_mullw(std::to_string(c.k >> 8));
            Emit_movfw("PRODL");
        }
    } else if (word == "Mpy") {
        // Passes the constant as written rather than the reduced k, so m@py works on its full
        // value.
        Multiply_call(c.op1_kind, c.op1, Kind_word_code::NM, std::to_string(c.constant), Product_part::Low, c.result_kind,
                      c.res, c.bitr);
    }
}

// Runs the steps from left to right. An empty text writes nothing, and blanks around a step or a
// semicolon at the end are harmless.
void Run_steps(const Step_context& c, std::string_view steps) {
    while (!steps.empty()) {
        const std::size_t semicolon = steps.find(';');
        const std::string_view step = Trim(steps.substr(0, semicolon));
        if (!step.empty()) Run_step(c, step);
        // The last step has no semicolon after it. Without this exit npos + 1 would wrap to 0,
        // nothing would be removed, and the same step would repeat forever.
        if (semicolon == std::string_view::npos) break;
        steps.remove_prefix(semicolon + 1);
    }
}

// The returned span views a constant table, so it stays valid after the call. A WORD operand is
// decided first and its result kind is not looked at, which relies on callers asking only for a
// WORD result.
std::span<const Constant_form> Forms_for(Kind_word_code op1_kind, Kind_word_code result_kind, bool hardware) {
    if (op1_kind == Kind_word_code::WD) return hardware ? std::span<const Constant_form>(Word_into_word_hardware)
                                                        : std::span<const Constant_form>(Word_into_word);
    switch (result_kind) {
        case Kind_word_code::WR: return hardware ? std::span<const Constant_form>(Byte_into_w_hardware)
                                                 : std::span<const Constant_form>(Byte_into_w);
        case Kind_word_code::BT: return hardware ? std::span<const Constant_form>(Byte_into_byte_hardware)
                                                 : std::span<const Constant_form>(Byte_into_byte);
        // One table for both cores; the hardware choice makes no difference to a BIT result.
        case Kind_word_code::BI: return Byte_into_bit;
        // A WORD result lands here, as would any kind not listed above.
        default: return hardware ? std::span<const Constant_form>(Byte_into_word_hardware)
                                 : std::span<const Constant_form>(Byte_into_word);
    }
}

}  // namespace

void Multiply_by_constant(Kind_word_code op1_kind, const std::string& op1, uint32_t k, Kind_word_code result_kind,
                          const std::string& res, uint8_t bitr) {
    const uint32_t constant = k;
    // W, BYTE and BIT results all keep the low eight bits. 257 into a BIT thus becomes 1 and is
    // served by a plain copy of bit 0, while for a WORD it stays 257.
    k &= result_kind == Kind_word_code::WD ? 65535u : 255u;
    Step_context c{op1_kind, op1, Byte_name(op1, 1), res, Byte_name(res, 1), "", "", k, constant, result_kind, bitr};
    // A result in W occupies no file register, so it is never compared with op1 and the row's
    // "other" steps are used.
    const bool same = result_kind != Kind_word_code::WR && Same_register(op1, res);
    c.X = same ? c.res : c.op1;
    c.XH = same ? c.resH : c.op1H;
    // Has to come before the lookup, because the short forms write just the result and leave no
    // whole product behind.
    if (Div32_in_use()) {
        Run_steps(c, "Mpy");
        return;
    }
    const bool hardware = Core_16();
    for (const Constant_form& form : Forms_for(op1_kind, result_kind, hardware)) {
        if (!Matches(form, k)) continue;
        // A row without a "same" text must be done with op1 by the time it overwrites that
        // register, as in copying X to resH before clearing res.
        Run_steps(c, same && !form.same.empty() ? form.same : form.other);
        return;
    }
}

}  // namespace quarlo
