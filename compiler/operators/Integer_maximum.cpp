/*
 * Emits the PIC assembly for the MAX operator over every pairing of BYTE, constant, BIT, WORD and
 * DWORD operands, and holds the generator that does the same for MIN. Each thin member hands its
 * six-letter signature to Max_min_member, which sorts the work into three paths: constants folded
 * at compile time, an inline 32-bit comparison when an operand is a DWORD, and otherwise a call to
 * a 16-bit library routine. The routine path must load PP0 first and W last, call, and only then
 * store from W or PP0. Registers and routine flags are requested along the way, and fresh label
 * numbers come from the shared Counters. Install_maximum_generators registers the MAX members.
 */
#include "operators/Integer_maximum.h"

#include <optional>

#include "writer/Constant_loaders.h"
#include "writer/Flow_writers.h"
#include "source/Messages.h"
#include "writer/Mnemonics.h"
#include "writer/Requirement_flags.h"
#include "symbols/System_variables.h"
#include "writer/Typed_moves.h"
#include "writer/Writer_context.h"
#include "expressions/Operator_dispatch.h"
#include "operators/Operator_conventions.h"

namespace quarlo {

namespace {

using K = Kind_word_code;

// MAX and MIN name the same registers, so one list serves both prologues. The DWORD path does not
// use it, because it needs PP2 and the upper bytes of PP0 instead of PP1.
void Declare_max_min_registers() {
    for (const char* name : {"PP0", "PP0H", "PP1", "PP1H", "GPR"}) Declare_system_variable(name);
}

// The routine operand in PP0 (and PP0H): a byte copy (PP0H untouched), a
// byte or bit widened to a word, a word, or a constant's low 16 bits.
enum class First_load : uint8_t { Byte, Byte_word, Word, Constant, Bit_byte, Bit_word };

// The bit number is read only in the two Bit cases; callers pass 0 for the others. This load has
// to come before Load_second, since moving a value into PP0 goes through W and would destroy a
// second operand already waiting there.
void Load_first(First_load how, const std::string& operand, uint8_t bit) {
    switch (how) {
        case First_load::Byte: Move_byte(operand, "PP0"); break;
        case First_load::Byte_word: Move_byte_to_word(operand, "PP0"); break;
        case First_load::Word: Move_word_to_word(operand, "PP0"); break;
        case First_load::Constant: Load_word_constant(operand, "PP0"); break;
        case First_load::Bit_byte: Move_bit_to_byte(operand, bit, "PP0"); break;
        case First_load::Bit_word: Move_bit_to_word(operand, bit, "PP0"); break;
    }
}

// The second routine operand into W (a WORD also into PP1H).
void Load_second(K kind, const std::string& operand, uint8_t bit) {
    // There is no case for a constant: Max_min_into_w always places a constant first, in PP0. The
    // default therefore stands for a WORD, whose low byte goes to W and whose high byte goes to
    // PP1H, the form the Full entry expects.
    switch (kind) {
        case K::BT: Move_word_to_w(operand); break;
        case K::BI: Move_bit_to_w(operand, bit); break;
        default: Load_word_to_w_pair(operand, "PP1"); break;
    }
}

// Chosen by operand width: Byte takes a byte in PP0 and one in W, Word takes a 16-bit value in
// PP0:PP0H and a byte or bit in W, Full takes two 16-bit values. The enumerators index the label
// and flag tables below, so their order must match those tables.
enum class Entry : uint8_t { Byte, Word, Full };

// The enumerator value is the array index, so Max with Word gives index 1 and the label max@w. A
// new entry needs a label here and a flag in Entry_flag at the same position.
const char* Entry_label(Extremum which, Entry entry) {
    static const char* const max_labels[] = {"max@b", "max@w", "ma@x"};
    static const char* const min_labels[] = {"min@b", "min@w", "mi@n"};
    return (which == Extremum::Max ? max_labels : min_labels)[static_cast<int>(entry)];
}

// Runs parallel to Entry_label, so that the flag requested belongs to the label called. If the two
// tables drift apart, the program calls one entry while asking for another.
std::string_view Entry_flag(Extremum which, Entry entry) {
    static constexpr std::string_view max_flags[] = {Max_byte_required, Max_word_required, Max_required};
    static constexpr std::string_view min_flags[] = {Min_byte_required, Min_word_required, Min_required};
    return (which == Extremum::Max ? max_flags : min_flags)[static_cast<int>(entry)];
}

// One routine call: prologue, entry flag, the two loads, the call, and on
// the 12-bit core "Movfw PP0".
void Call_entry(Extremum which, Entry entry, First_load how, const std::string& first, uint8_t first_bit,
                K second_kind, const std::string& second, uint8_t second_bit) {
    // The prologue already requests the flag of the Full entry, so a Byte or Word call ends up
    // with two flags set, the general one and its own. For Full the second request names the same
    // flag again.
    if (which == Extremum::Max) Declare_max_work();
    else Declare_min_work();
    Request_routine(Entry_flag(which, entry));
    // The order of the two loads is fixed: the second operand travels in W, and W must reach the
    // call unchanged.
    Load_first(how, first, first_bit);
    Load_second(second_kind, second, second_bit);
    Emit_call(Entry_label(which, entry));
    // The 12-bit core returns from a call only through Retlw, which overwrites W with a literal.
    // The low byte of the result is therefore fetched again from PP0, so that Store_result can
    // rely on W on every core.
    if (Writer_core() == Core_12bit) Move_word_to_w("PP0");
}

// The WR shape: which operand goes where and which entry is called.
void Max_min_into_w(Extremum which, K k1, const std::string& op1, uint8_t bit1, K k2, const std::string& op2,
                    uint8_t bit2) {
    // Needed only for two BIT operands, the single pairing where MAX and MIN use different
    // entries.
    const bool max = which == Extremum::Max;
    switch (k1) {
        case K::BT:
            switch (k2) {
                case K::BT: return Call_entry(which, Entry::Byte, First_load::Byte, op1, 0, K::BT, op2, 0);
                // The operands are swapped here: the constant goes to PP0 and the BYTE to W. That
                // is allowed because MAX and MIN do not depend on operand order, and needed
                // because Load_second cannot load a constant.
                case K::NM: return Call_entry(which, Entry::Word, First_load::Constant, op2, 0, K::BT, op1, 0);
                // The BYTE is widened so that PP0H is defined, since the Word entry reads PP0 as a
                // 16-bit value. With the plain Byte load, PP0H would keep whatever it held before.
                case K::BI: return Call_entry(which, Entry::Word, First_load::Byte_word, op1, 0, K::BI, op2, bit2);
                // A WORD must sit in PP0:PP0H for the Word entry, so op2 is loaded first and the
                // BYTE op1 becomes the W operand.
                default: return Call_entry(which, Entry::Word, First_load::Word, op2, 0, K::BT, op1, 0);
            }
        case K::NM:
            switch (k2) {
                case K::BT: return Call_entry(which, Entry::Word, First_load::Constant, op1, 0, K::BT, op2, 0);
                case K::BI: return Call_entry(which, Entry::Word, First_load::Constant, op1, 0, K::BI, op2, bit2);
                // The default means a WORD op2 only. Two constants must never arrive here, because
                // op2 would then be read as a WORD variable; Max_min_member settles that pairing
                // before it calls this function.
                default: return Call_entry(which, Entry::Full, First_load::Constant, op1, 0, K::WD, op2, 0);
            }
        case K::BI:
            switch (k2) {
                case K::BT: return Call_entry(which, Entry::Byte, First_load::Bit_byte, op1, bit1, K::BT, op2, 0);
                case K::NM: return Call_entry(which, Entry::Word, First_load::Constant, op2, 0, K::BI, op1, bit1);
                case K::BI:
                    // MAX widens the first bit to a word and calls max@w, while MIN loads it as a
                    // byte and calls min@b. Keep load and entry paired when changing either one:
                    // the byte load leaves PP0H undefined for a Word entry.
                    return max ? Call_entry(which, Entry::Word, First_load::Bit_word, op1, bit1, K::BI, op2, bit2)
                               : Call_entry(which, Entry::Byte, First_load::Bit_byte, op1, bit1, K::BI, op2, bit2);
                default: return Call_entry(which, Entry::Word, First_load::Word, op2, 0, K::BI, op1, bit1);
            }
        // Here op1 is a WORD. DWORD operands also lack a case of their own, but Max_min_member has
        // already sent them to Max_min_dword.
        default:
            switch (k2) {
                case K::BT: return Call_entry(which, Entry::Word, First_load::Word, op1, 0, K::BT, op2, 0);
                // Both sides are 16 bits wide, so the Full entry is used. The constant takes PP0
                // although it is op2, and the WORD op1 goes to W and PP1H.
                case K::NM: return Call_entry(which, Entry::Full, First_load::Constant, op2, 0, K::WD, op1, 0);
                case K::BI: return Call_entry(which, Entry::Word, First_load::Word, op1, 0, K::BI, op2, bit2);
                default: return Call_entry(which, Entry::Full, First_load::Word, op1, 0, K::WD, op2, 0);
            }
    }
}

// MIN of two constants at run time through "mi@n".
void Min_of_two_constants(const std::string& op1, const std::string& op2) {
    // The caller folds the pair when either constant is above 65535, so k2 fits in 16 bits here
    // and its high part fits in one Movlw.
    const uint32_t k2 = Constant_value_unsigned(op2);
    // No separate entry flag is requested, because the flag this prologue sets is the one
    // Entry_flag gives for the Full entry, which is the entry called below.
    Declare_min_work();
    Load_word_constant(op1, "PP0");
    // The high byte passes through W into PP1H first, so that W ends up holding the low byte for
    // the call. For 1000 this emits 3, stored in PP1H, and then 232, left in W.
    Emit_line("\tMovlw " + std::to_string(k2 >> 8));
    Emit_store_w("PP1H");
    Emit_line("\tMovlw " + std::to_string(k2 & 255u));
    Emit_call("mi@n");
    if (Writer_core() == Core_12bit) Move_word_to_w("PP0");
}

// A DWORD result: the byte-sized pairs store W, the others the word PP0.
bool Byte_sized_result(Extremum which, K k1, K k2) {
    // A BIT is at most 1 and a BYTE at most 255, so either result of such a pair fits in W alone.
    auto byte_like = [](K k) { return k == K::BT || k == K::BI; };
    if (byte_like(k1) && byte_like(k2)) return true;
    // The smaller of a BYTE and a constant cannot exceed the BYTE: MIN of 200 and 1000 is 200 and
    // fits in W. MAX of the same pair is 1000 and needs the whole word, so only MIN counts as
    // byte-sized here.
    return which == Extremum::Min && ((k1 == K::BT && k2 == K::NM) || (k1 == K::NM && k2 == K::BT));
}

// Expects the state Call_entry leaves behind, with the low byte in W and the word in PP0, and must
// follow it directly. A BYTE result keeps only the low byte, so a maximum of 300 is stored as 44.
// For WR nothing is emitted, because the value is already in W.
void Store_result(Extremum which, K k1, K k2, K result, const std::string& res, uint8_t bitr) {
    switch (result) {
        case K::WR: break;
        case K::BT: Emit_store_w(res); break;
        case K::BI: Store_w_to_bit(res, bitr); break;
        case K::WD: Store_w_pair_to_word("PP0", res); break;
        default:
            // The kinds are passed in source order, not in the order in which Max_min_into_w
            // loaded them. Byte_sized_result gives the same answer either way round.
            if (Byte_sized_result(which, k1, k2)) Store_w_to_dword(res);
            else Move_word_to_dword("PP0", res);
            break;
    }
}

// MAX and MIN with a DWORD operand, over all 32 bits, in the signed order
// a comparison with a DWORD takes (IF D < E), and without a routine: both
// operands widened into PP0.. and PP2.. (a BYTE, WORD or BIT with zeros, a
// constant as its 32-bit image), the sign bits of their top bytes flipped
// so that the unsigned order of the images is the signed order of the
// values, compared from the top byte down (the first byte that differs
// decides through the carry of op2 - op1), op2 copied over op1 where it
// wins, the winner's sign bit put back, and PP0.. stored.
void Max_min_dword(Extremum which, const Kind_signature& s, const std::string& op1, uint8_t bit1,
                   const std::string& op2, uint8_t bit2, const Integer_result& result) {
    // These are declared here and not through the work prologues, and no routine flag is
    // requested, because the whole comparison is written inline and calls nothing from the max or
    // min routines.
    for (const char* name : {"PP0", "PP0H", "PP0HH", "PP0HHH", "PP2", "PP2H", "PP2HH", "PP2HHH"})
        Declare_system_variable(name);
    Load_value_to_dword(s.op1, op1, bit1, "PP0");
    Load_value_to_dword(s.op2, op2, bit2, "PP2");
    // Flipping bit 7 of the top byte turns signed order into unsigned order. The top byte of -1
    // goes from 255 to 127 and that of 1 from 0 to 128, so -1 ranks below 1. W still holds 128 for
    // the second Xorwf, since the result of the first goes to the register.
    Emit_movlw("128");
    Emit_xorwf_f("PP0HHH");
    Emit_xorwf_f("PP2HHH");
    // Each expansion takes two numbers from the running counter, so that several MAX or MIN
    // operations in one program never define the same label twice.
    const std::string decide = "MX@LB" + std::to_string(Counters.Expression_label_counter++);
    const std::string done = "MX@LB" + std::to_string(Counters.Expression_label_counter++);
    for (int byte = 3; byte >= 0; --byte) {
        // Subwf leaves op2 minus op1 in W and sets the flags: Z when the bytes are equal, carry
        // when there was no borrow. Only the flags matter; the difference itself is dropped.
        Emit_movfw(Byte_name("PP0", byte));
        Emit_subwf_w(Byte_name("PP2", byte));
        // Leaves the comparison at the first unequal byte, where Z is clear. For op1 256 and op2
        // 255 the two upper bytes match, then 0 minus 1 borrows and jumps with carry clear, so the
        // larger low byte 255 is never looked at. After byte 0 the code falls through to the
        // label, so no jump is needed.
        if (byte > 0) Emit_bit_jump(0, "STATUS", 2, decide);
    }
    Emit_label(decide);
    // Carry set: op2 >= op1. MAX keeps op1 when it is clear, MIN when set.
    Emit_bit_jump(which == Extremum::Max ? 0 : 1, "STATUS", 0, done);
    // The copy brings the winner into PP0 in both cases, so a single sign repair and a single
    // store are enough.
    Move_dword_to_dword("PP2", "PP0");
    Emit_label(done);
    // Both operands were flipped, so one more flip of PP0HHH restores whichever won. It stands
    // after the done label so that both paths pass through it, and 128 is loaded again because the
    // comparison has overwritten W.
    Emit_movlw("128");
    Emit_xorwf_f("PP0HHH");
    Store_dword_result("PP0", result);
}

}  // namespace

// Prologue for MAX calls. Call_entry runs it before each one, whichever entry is used, so the
// general MAX flag accompanies the byte and word flags too.
void Declare_max_work() {
    Declare_max_min_registers();
    Request_routine(Max_required);
}

// Min_of_two_constants depends on this function for its only routine flag, so the request cannot
// be moved out into Call_entry.
void Declare_min_work() {
    Declare_max_min_registers();
    Request_routine(Min_required);
}

// Compares without sign over the full 32 bits, so 70000 beats 5 and nothing is cut to 16 bits. The
// inline DWORD comparison, by contrast, treats an image with its top bit set as negative.
uint32_t Max_of_constants(std::string_view text1, std::string_view text2) {
    const uint32_t a = Constant_value_unsigned(text1), b = Constant_value_unsigned(text2);
    return a > b ? a : b;
}

// The order of the tests matters: DWORD operands leave first, then pairs of constants, then a
// constant too wide for 16 bits. What remains fits the routines, and Max_min_into_w relies on
// that. The bit numbers count only where the matching kind is BIT.
void Max_min_member(Extremum which, std::string_view signature, const std::string& op1, uint8_t bit1,
                    const std::string& op2, uint8_t bit2, const std::string& res, uint8_t bitr) {
    const std::optional<Kind_signature> parsed = Kind_signature_from_text(signature);
    // A signature that does not parse emits no code and reports nothing from here, so the text in
    // each member has to be exact.
    if (!parsed) return;
    const Kind_signature s = *parsed;
    const bool max = which == Extremum::Max;
    // Bundles the destination for the folded and DWORD paths. The routine path passes the same
    // three values separately to Store_result.
    const Integer_result result{s.result, res, bitr};
    // A DWORD is never compared by its low word alone.
    if (s.op1 == K::DW || s.op2 == K::DW) return Max_min_dword(which, s, op1, bit1, op2, bit2, result);
    if (s.op1 == K::NM && s.op2 == K::NM) {
        const uint32_t a = Constant_value_unsigned(op1), b = Constant_value_unsigned(op2);
        // MAX of two constants always folds. MIN folds only when a constant exceeds 16 bits: MIN
        // of 70000 and 12 becomes the constant 12, while MIN of 7 and 12 is still computed at run
        // time through mi@n.
        if (max || a > 65535u || b > 65535u) {
            Load_folded_result(max ? Max_of_constants(op1, op2) : (a < b ? a : b), result);
            return;
        }
        Min_of_two_constants(op1, op2);
        Store_result(which, s.op1, s.op2, s.result, res, bitr);
        return;
    }
    // A constant above 65535 beside a 16-bit operand: MAX is the constant;
    // MIN is the operand, computed as MIN with 65535.
    const bool wide1 = s.op1 == K::NM && Constant_value_unsigned(op1) > 65535u;
    const bool wide2 = s.op2 == K::NM && Constant_value_unsigned(op2) > 65535u;
    // Only one of the two can be wide, since pairs of constants have already returned. A BYTE, BIT
    // or WORD is at most 65535, so the wide constant wins without any comparison.
    if ((wide1 || wide2) && max) {
        Load_folded_result(Constant_value_unsigned(wide1 ? op1 : op2), result);
        return;
    }
    // Reached with a wide constant only for MIN. No 16-bit operand exceeds 65535, so the operand
    // always wins. Loading just the low 16 bits of 70000 would give 4464, and a WORD of 5000 would
    // wrongly lose to it. The kind stays constant, so the substitute text is loaded as one.
    const std::string first = wide1 ? "65535" : op1, second = wide2 ? "65535" : op2;
    Max_min_into_w(which, s.op1, first, bit1, s.op2, second, bit2);
    Store_result(which, s.op1, s.op2, s.result, res, bitr);
}

// Pattern for the members that follow: the name ends in the signature, which lists op1, op2 and
// result, and the same six letters are passed on. Operands that are not BIT get bit number 0, and
// a WR member passes an empty result name because its value stays in W. Name, text and arguments
// must change together.
void Max_BTBTWR(const std::string& op1, const std::string& op2) {
    Max_min_member(Extremum::Max, "BTBTWR", op1, 0, op2, 0, "", 0);
}

void Max_BTBTBT(const std::string& op1, const std::string& op2, const std::string& res) {
    Max_min_member(Extremum::Max, "BTBTBT", op1, 0, op2, 0, res, 0);
}

void Max_BTBTBI(const std::string& op1, const std::string& op2, const std::string& res, uint8_t bitr) {
    Max_min_member(Extremum::Max, "BTBTBI", op1, 0, op2, 0, res, bitr);
}

void Max_BTBTWD(const std::string& op1, const std::string& op2, const std::string& res) {
    Max_min_member(Extremum::Max, "BTBTWD", op1, 0, op2, 0, res, 0);
}

void Max_BTNMWR(const std::string& op1, const std::string& op2) {
    Max_min_member(Extremum::Max, "BTNMWR", op1, 0, op2, 0, "", 0);
}

// Stores only W, so the maximum of a BYTE 10 and the constant 1000 reaches the BYTE result as 232,
// the low byte of 1000.
void Max_BTNMBT(const std::string& op1, const std::string& op2, const std::string& res) {
    Max_min_member(Extremum::Max, "BTNMBT", op1, 0, op2, 0, res, 0);
}

void Max_BTNMBI(const std::string& op1, const std::string& op2, const std::string& res, uint8_t bitr) {
    Max_min_member(Extremum::Max, "BTNMBI", op1, 0, op2, 0, res, bitr);
}

void Max_BTNMWD(const std::string& op1, const std::string& op2, const std::string& res) {
    Max_min_member(Extremum::Max, "BTNMWD", op1, 0, op2, 0, res, 0);
}

// The BYTE is widened into PP0 and the bit goes to W for max@w, while the mirrored Max_BIBTWR uses
// max@b with the bit in PP0.
void Max_BTBIWR(const std::string& op1, const std::string& op2, uint8_t bit2) {
    Max_min_member(Extremum::Max, "BTBIWR", op1, 0, op2, bit2, "", 0);
}

void Max_BTBIBT(const std::string& op1, const std::string& op2, uint8_t bit2, const std::string& res) {
    Max_min_member(Extremum::Max, "BTBIBT", op1, 0, op2, bit2, res, 0);
}

void Max_BTBIBI(const std::string& op1, const std::string& op2, uint8_t bit2, const std::string& res, uint8_t bitr) {
    Max_min_member(Extremum::Max, "BTBIBI", op1, 0, op2, bit2, res, bitr);
}

void Max_BTBIWD(const std::string& op1, const std::string& op2, uint8_t bit2, const std::string& res) {
    Max_min_member(Extremum::Max, "BTBIWD", op1, 0, op2, bit2, res, 0);
}

// The WORD op2 takes PP0 and the BYTE op1 takes W, the reverse of the order in the signature.
void Max_BTWDWR(const std::string& op1, const std::string& op2) {
    Max_min_member(Extremum::Max, "BTWDWR", op1, 0, op2, 0, "", 0);
}

void Max_BTWDBT(const std::string& op1, const std::string& op2, const std::string& res) {
    Max_min_member(Extremum::Max, "BTWDBT", op1, 0, op2, 0, res, 0);
}

void Max_BTWDBI(const std::string& op1, const std::string& op2, const std::string& res, uint8_t bitr) {
    Max_min_member(Extremum::Max, "BTWDBI", op1, 0, op2, 0, res, bitr);
}

void Max_BTWDWD(const std::string& op1, const std::string& op2, const std::string& res) {
    Max_min_member(Extremum::Max, "BTWDWD", op1, 0, op2, 0, res, 0);
}

void Max_NMBTWR(const std::string& op1, const std::string& op2) {
    Max_min_member(Extremum::Max, "NMBTWR", op1, 0, op2, 0, "", 0);
}

void Max_NMBTBT(const std::string& op1, const std::string& op2, const std::string& res) {
    Max_min_member(Extremum::Max, "NMBTBT", op1, 0, op2, 0, res, 0);
}

void Max_NMBTBI(const std::string& op1, const std::string& op2, const std::string& res, uint8_t bitr) {
    Max_min_member(Extremum::Max, "NMBTBI", op1, 0, op2, 0, res, bitr);
}

void Max_NMBTWD(const std::string& op1, const std::string& op2, const std::string& res) {
    Max_min_member(Extremum::Max, "NMBTWD", op1, 0, op2, 0, res, 0);
}

// For two constants MAX emits no call: the larger value is folded by Max_min_member and loaded as
// the result.
void Max_NMNMWR(const std::string& op1, const std::string& op2) {
    Max_min_member(Extremum::Max, "NMNMWR", op1, 0, op2, 0, "", 0);
}

void Max_NMNMBT(const std::string& op1, const std::string& op2, const std::string& res) {
    Max_min_member(Extremum::Max, "NMNMBT", op1, 0, op2, 0, res, 0);
}

void Max_NMNMBI(const std::string& op1, const std::string& op2, const std::string& res, uint8_t bitr) {
    Max_min_member(Extremum::Max, "NMNMBI", op1, 0, op2, 0, res, bitr);
}

void Max_NMNMWD(const std::string& op1, const std::string& op2, const std::string& res) {
    Max_min_member(Extremum::Max, "NMNMWD", op1, 0, op2, 0, res, 0);
}

void Max_NMBIWR(const std::string& op1, const std::string& op2, uint8_t bit2) {
    Max_min_member(Extremum::Max, "NMBIWR", op1, 0, op2, bit2, "", 0);
}

void Max_NMBIBT(const std::string& op1, const std::string& op2, uint8_t bit2, const std::string& res) {
    Max_min_member(Extremum::Max, "NMBIBT", op1, 0, op2, bit2, res, 0);
}

void Max_NMBIBI(const std::string& op1, const std::string& op2, uint8_t bit2, const std::string& res, uint8_t bitr) {
    Max_min_member(Extremum::Max, "NMBIBI", op1, 0, op2, bit2, res, bitr);
}

void Max_NMBIWD(const std::string& op1, const std::string& op2, uint8_t bit2, const std::string& res) {
    Max_min_member(Extremum::Max, "NMBIWD", op1, 0, op2, bit2, res, 0);
}

// Calls ma@x with the constant in PP0 and the WORD in W and PP1H. If the constant is above 65535
// it is the answer, and no call is emitted.
void Max_NMWDWR(const std::string& op1, const std::string& op2) {
    Max_min_member(Extremum::Max, "NMWDWR", op1, 0, op2, 0, "", 0);
}

void Max_NMWDBT(const std::string& op1, const std::string& op2, const std::string& res) {
    Max_min_member(Extremum::Max, "NMWDBT", op1, 0, op2, 0, res, 0);
}

void Max_NMWDBI(const std::string& op1, const std::string& op2, const std::string& res, uint8_t bitr) {
    Max_min_member(Extremum::Max, "NMWDBI", op1, 0, op2, 0, res, bitr);
}

void Max_NMWDWD(const std::string& op1, const std::string& op2, const std::string& res) {
    Max_min_member(Extremum::Max, "NMWDWD", op1, 0, op2, 0, res, 0);
}

void Max_BIBTWR(const std::string& op1, uint8_t bit1, const std::string& op2) {
    Max_min_member(Extremum::Max, "BIBTWR", op1, bit1, op2, 0, "", 0);
}

void Max_BIBTBT(const std::string& op1, uint8_t bit1, const std::string& op2, const std::string& res) {
    Max_min_member(Extremum::Max, "BIBTBT", op1, bit1, op2, 0, res, 0);
}

void Max_BIBTBI(const std::string& op1, uint8_t bit1, const std::string& op2, const std::string& res, uint8_t bitr) {
    Max_min_member(Extremum::Max, "BIBTBI", op1, bit1, op2, 0, res, bitr);
}

void Max_BIBTWD(const std::string& op1, uint8_t bit1, const std::string& op2, const std::string& res) {
    Max_min_member(Extremum::Max, "BIBTWD", op1, bit1, op2, 0, res, 0);
}

void Max_BINMWR(const std::string& op1, uint8_t bit1, const std::string& op2) {
    Max_min_member(Extremum::Max, "BINMWR", op1, bit1, op2, 0, "", 0);
}

void Max_BINMBT(const std::string& op1, uint8_t bit1, const std::string& op2, const std::string& res) {
    Max_min_member(Extremum::Max, "BINMBT", op1, bit1, op2, 0, res, 0);
}

void Max_BINMBI(const std::string& op1, uint8_t bit1, const std::string& op2, const std::string& res, uint8_t bitr) {
    Max_min_member(Extremum::Max, "BINMBI", op1, bit1, op2, 0, res, bitr);
}

void Max_BINMWD(const std::string& op1, uint8_t bit1, const std::string& op2, const std::string& res) {
    Max_min_member(Extremum::Max, "BINMWD", op1, bit1, op2, 0, res, 0);
}

// Both bit numbers count here: op1 is widened into PP0, op2 goes to W, and max@w is called.
void Max_BIBIWR(const std::string& op1, uint8_t bit1, const std::string& op2, uint8_t bit2) {
    Max_min_member(Extremum::Max, "BIBIWR", op1, bit1, op2, bit2, "", 0);
}

void Max_BIBIBT(const std::string& op1, uint8_t bit1, const std::string& op2, uint8_t bit2, const std::string& res) {
    Max_min_member(Extremum::Max, "BIBIBT", op1, bit1, op2, bit2, res, 0);
}

void Max_BIBIBI(const std::string& op1, uint8_t bit1, const std::string& op2, uint8_t bit2, const std::string& res, uint8_t bitr) {
    Max_min_member(Extremum::Max, "BIBIBI", op1, bit1, op2, bit2, res, bitr);
}

void Max_BIBIWD(const std::string& op1, uint8_t bit1, const std::string& op2, uint8_t bit2, const std::string& res) {
    Max_min_member(Extremum::Max, "BIBIWD", op1, bit1, op2, bit2, res, 0);
}

void Max_BIWDWR(const std::string& op1, uint8_t bit1, const std::string& op2) {
    Max_min_member(Extremum::Max, "BIWDWR", op1, bit1, op2, 0, "", 0);
}

void Max_BIWDBT(const std::string& op1, uint8_t bit1, const std::string& op2, const std::string& res) {
    Max_min_member(Extremum::Max, "BIWDBT", op1, bit1, op2, 0, res, 0);
}

void Max_BIWDBI(const std::string& op1, uint8_t bit1, const std::string& op2, const std::string& res, uint8_t bitr) {
    Max_min_member(Extremum::Max, "BIWDBI", op1, bit1, op2, 0, res, bitr);
}

void Max_BIWDWD(const std::string& op1, uint8_t bit1, const std::string& op2, const std::string& res) {
    Max_min_member(Extremum::Max, "BIWDWD", op1, bit1, op2, 0, res, 0);
}

void Max_WDBTWR(const std::string& op1, const std::string& op2) {
    Max_min_member(Extremum::Max, "WDBTWR", op1, 0, op2, 0, "", 0);
}

void Max_WDBTBT(const std::string& op1, const std::string& op2, const std::string& res) {
    Max_min_member(Extremum::Max, "WDBTBT", op1, 0, op2, 0, res, 0);
}

void Max_WDBTBI(const std::string& op1, const std::string& op2, const std::string& res, uint8_t bitr) {
    Max_min_member(Extremum::Max, "WDBTBI", op1, 0, op2, 0, res, bitr);
}

void Max_WDBTWD(const std::string& op1, const std::string& op2, const std::string& res) {
    Max_min_member(Extremum::Max, "WDBTWD", op1, 0, op2, 0, res, 0);
}

// Loads the same registers as Max_NMWDWR, because the constant goes to PP0 on whichever side it is
// written.
void Max_WDNMWR(const std::string& op1, const std::string& op2) {
    Max_min_member(Extremum::Max, "WDNMWR", op1, 0, op2, 0, "", 0);
}

void Max_WDNMBT(const std::string& op1, const std::string& op2, const std::string& res) {
    Max_min_member(Extremum::Max, "WDNMBT", op1, 0, op2, 0, res, 0);
}

void Max_WDNMBI(const std::string& op1, const std::string& op2, const std::string& res, uint8_t bitr) {
    Max_min_member(Extremum::Max, "WDNMBI", op1, 0, op2, 0, res, bitr);
}

void Max_WDNMWD(const std::string& op1, const std::string& op2, const std::string& res) {
    Max_min_member(Extremum::Max, "WDNMWD", op1, 0, op2, 0, res, 0);
}

void Max_WDBIWR(const std::string& op1, const std::string& op2, uint8_t bit2) {
    Max_min_member(Extremum::Max, "WDBIWR", op1, 0, op2, bit2, "", 0);
}

void Max_WDBIBT(const std::string& op1, const std::string& op2, uint8_t bit2, const std::string& res) {
    Max_min_member(Extremum::Max, "WDBIBT", op1, 0, op2, bit2, res, 0);
}

void Max_WDBIBI(const std::string& op1, const std::string& op2, uint8_t bit2, const std::string& res, uint8_t bitr) {
    Max_min_member(Extremum::Max, "WDBIBI", op1, 0, op2, bit2, res, bitr);
}

void Max_WDBIWD(const std::string& op1, const std::string& op2, uint8_t bit2, const std::string& res) {
    Max_min_member(Extremum::Max, "WDBIWD", op1, 0, op2, bit2, res, 0);
}

// Keeps the source order: op1 in PP0 and PP0H, op2 in W and PP1H, then ma@x.
void Max_WDWDWR(const std::string& op1, const std::string& op2) {
    Max_min_member(Extremum::Max, "WDWDWR", op1, 0, op2, 0, "", 0);
}

void Max_WDWDBT(const std::string& op1, const std::string& op2, const std::string& res) {
    Max_min_member(Extremum::Max, "WDWDBT", op1, 0, op2, 0, res, 0);
}

void Max_WDWDBI(const std::string& op1, const std::string& op2, const std::string& res, uint8_t bitr) {
    Max_min_member(Extremum::Max, "WDWDBI", op1, 0, op2, 0, res, bitr);
}

void Max_WDWDWD(const std::string& op1, const std::string& op2, const std::string& res) {
    Max_min_member(Extremum::Max, "WDWDWD", op1, 0, op2, 0, res, 0);
}

// From here a DWORD operand selects the inline signed comparison. The BYTE is widened with zeros
// and is never negative, so the maximum of 3 and a DWORD holding -5 is 3.
void Max_BTDWWR(const std::string& op1, const std::string& op2) {
    Max_min_member(Extremum::Max, "BTDWWR", op1, 0, op2, 0, "", 0);
}

void Max_NMDWWR(const std::string& op1, const std::string& op2) {
    Max_min_member(Extremum::Max, "NMDWWR", op1, 0, op2, 0, "", 0);
}

void Max_WDDWWR(const std::string& op1, const std::string& op2) {
    Max_min_member(Extremum::Max, "WDDWWR", op1, 0, op2, 0, "", 0);
}

void Max_DWBTWR(const std::string& op1, const std::string& op2) {
    Max_min_member(Extremum::Max, "DWBTWR", op1, 0, op2, 0, "", 0);
}

// The constant is compared as its full 32-bit image, and the 65535 limit of the routine path does
// not apply.
void Max_DWNMWR(const std::string& op1, const std::string& op2) {
    Max_min_member(Extremum::Max, "DWNMWR", op1, 0, op2, 0, "", 0);
}

void Max_DWWDWR(const std::string& op1, const std::string& op2) {
    Max_min_member(Extremum::Max, "DWWDWR", op1, 0, op2, 0, "", 0);
}

void Max_DWDWWR(const std::string& op1, const std::string& op2) {
    Max_min_member(Extremum::Max, "DWDWWR", op1, 0, op2, 0, "", 0);
}

// Only the result is a DWORD, so the operands still go through max@b, and the byte in W is widened
// on storing.
void Max_BTBTDW(const std::string& op1, const std::string& op2, const std::string& res) {
    Max_min_member(Extremum::Max, "BTBTDW", op1, 0, op2, 0, res, 0);
}

// The constant may win and exceed 255, so the word in PP0 is widened instead of W. A constant
// above 65535 is folded and reaches the DWORD with all its bits.
void Max_BTNMDW(const std::string& op1, const std::string& op2, const std::string& res) {
    Max_min_member(Extremum::Max, "BTNMDW", op1, 0, op2, 0, res, 0);
}

void Max_BTBIDW(const std::string& op1, const std::string& op2, uint8_t bit2, const std::string& res) {
    Max_min_member(Extremum::Max, "BTBIDW", op1, 0, op2, bit2, res, 0);
}

void Max_BTWDDW(const std::string& op1, const std::string& op2, const std::string& res) {
    Max_min_member(Extremum::Max, "BTWDDW", op1, 0, op2, 0, res, 0);
}

void Max_BTDWBT(const std::string& op1, const std::string& op2, const std::string& res) {
    Max_min_member(Extremum::Max, "BTDWBT", op1, 0, op2, 0, res, 0);
}

void Max_BTDWBI(const std::string& op1, const std::string& op2, const std::string& res, uint8_t bitr) {
    Max_min_member(Extremum::Max, "BTDWBI", op1, 0, op2, 0, res, bitr);
}

void Max_BTDWWD(const std::string& op1, const std::string& op2, const std::string& res) {
    Max_min_member(Extremum::Max, "BTDWWD", op1, 0, op2, 0, res, 0);
}

void Max_BTDWDW(const std::string& op1, const std::string& op2, const std::string& res) {
    Max_min_member(Extremum::Max, "BTDWDW", op1, 0, op2, 0, res, 0);
}

void Max_NMBTDW(const std::string& op1, const std::string& op2, const std::string& res) {
    Max_min_member(Extremum::Max, "NMBTDW", op1, 0, op2, 0, res, 0);
}

void Max_NMNMDW(const std::string& op1, const std::string& op2, const std::string& res) {
    Max_min_member(Extremum::Max, "NMNMDW", op1, 0, op2, 0, res, 0);
}

void Max_NMBIDW(const std::string& op1, const std::string& op2, uint8_t bit2, const std::string& res) {
    Max_min_member(Extremum::Max, "NMBIDW", op1, 0, op2, bit2, res, 0);
}

void Max_NMWDDW(const std::string& op1, const std::string& op2, const std::string& res) {
    Max_min_member(Extremum::Max, "NMWDDW", op1, 0, op2, 0, res, 0);
}

void Max_NMDWBT(const std::string& op1, const std::string& op2, const std::string& res) {
    Max_min_member(Extremum::Max, "NMDWBT", op1, 0, op2, 0, res, 0);
}

void Max_NMDWBI(const std::string& op1, const std::string& op2, const std::string& res, uint8_t bitr) {
    Max_min_member(Extremum::Max, "NMDWBI", op1, 0, op2, 0, res, bitr);
}

void Max_NMDWWD(const std::string& op1, const std::string& op2, const std::string& res) {
    Max_min_member(Extremum::Max, "NMDWWD", op1, 0, op2, 0, res, 0);
}

void Max_NMDWDW(const std::string& op1, const std::string& op2, const std::string& res) {
    Max_min_member(Extremum::Max, "NMDWDW", op1, 0, op2, 0, res, 0);
}

void Max_BIBTDW(const std::string& op1, uint8_t bit1, const std::string& op2, const std::string& res) {
    Max_min_member(Extremum::Max, "BIBTDW", op1, bit1, op2, 0, res, 0);
}

void Max_BINMDW(const std::string& op1, uint8_t bit1, const std::string& op2, const std::string& res) {
    Max_min_member(Extremum::Max, "BINMDW", op1, bit1, op2, 0, res, 0);
}

// The Word entry is called, yet the result is stored from W, because the maximum of two bits is 0
// or 1.
void Max_BIBIDW(const std::string& op1, uint8_t bit1, const std::string& op2, uint8_t bit2, const std::string& res) {
    Max_min_member(Extremum::Max, "BIBIDW", op1, bit1, op2, bit2, res, 0);
}

void Max_BIWDDW(const std::string& op1, uint8_t bit1, const std::string& op2, const std::string& res) {
    Max_min_member(Extremum::Max, "BIWDDW", op1, bit1, op2, 0, res, 0);
}

void Max_WDBTDW(const std::string& op1, const std::string& op2, const std::string& res) {
    Max_min_member(Extremum::Max, "WDBTDW", op1, 0, op2, 0, res, 0);
}

void Max_WDNMDW(const std::string& op1, const std::string& op2, const std::string& res) {
    Max_min_member(Extremum::Max, "WDNMDW", op1, 0, op2, 0, res, 0);
}

void Max_WDBIDW(const std::string& op1, const std::string& op2, uint8_t bit2, const std::string& res) {
    Max_min_member(Extremum::Max, "WDBIDW", op1, 0, op2, bit2, res, 0);
}

// Neither operand is byte-sized, so the 16-bit result in PP0 is widened into the DWORD.
void Max_WDWDDW(const std::string& op1, const std::string& op2, const std::string& res) {
    Max_min_member(Extremum::Max, "WDWDDW", op1, 0, op2, 0, res, 0);
}

void Max_WDDWBT(const std::string& op1, const std::string& op2, const std::string& res) {
    Max_min_member(Extremum::Max, "WDDWBT", op1, 0, op2, 0, res, 0);
}

void Max_WDDWBI(const std::string& op1, const std::string& op2, const std::string& res, uint8_t bitr) {
    Max_min_member(Extremum::Max, "WDDWBI", op1, 0, op2, 0, res, bitr);
}

void Max_WDDWWD(const std::string& op1, const std::string& op2, const std::string& res) {
    Max_min_member(Extremum::Max, "WDDWWD", op1, 0, op2, 0, res, 0);
}

void Max_WDDWDW(const std::string& op1, const std::string& op2, const std::string& res) {
    Max_min_member(Extremum::Max, "WDDWDW", op1, 0, op2, 0, res, 0);
}

void Max_DWBTBT(const std::string& op1, const std::string& op2, const std::string& res) {
    Max_min_member(Extremum::Max, "DWBTBT", op1, 0, op2, 0, res, 0);
}

void Max_DWBTBI(const std::string& op1, const std::string& op2, const std::string& res, uint8_t bitr) {
    Max_min_member(Extremum::Max, "DWBTBI", op1, 0, op2, 0, res, bitr);
}

void Max_DWBTWD(const std::string& op1, const std::string& op2, const std::string& res) {
    Max_min_member(Extremum::Max, "DWBTWD", op1, 0, op2, 0, res, 0);
}

void Max_DWBTDW(const std::string& op1, const std::string& op2, const std::string& res) {
    Max_min_member(Extremum::Max, "DWBTDW", op1, 0, op2, 0, res, 0);
}

// The bit enters the comparison as a 32-bit 0 or 1, so it beats any negative DWORD.
void Max_BIDWWR(const std::string& op1, uint8_t bit1, const std::string& op2) {
    Max_min_member(Extremum::Max, "BIDWWR", op1, bit1, op2, 0, "", 0);
}

void Max_BIDWBT(const std::string& op1, uint8_t bit1, const std::string& op2, const std::string& res) {
    Max_min_member(Extremum::Max, "BIDWBT", op1, bit1, op2, 0, res, 0);
}

void Max_BIDWBI(const std::string& op1, uint8_t bit1, const std::string& op2, const std::string& res, uint8_t bitr) {
    Max_min_member(Extremum::Max, "BIDWBI", op1, bit1, op2, 0, res, bitr);
}

void Max_BIDWWD(const std::string& op1, uint8_t bit1, const std::string& op2, const std::string& res) {
    Max_min_member(Extremum::Max, "BIDWWD", op1, bit1, op2, 0, res, 0);
}

void Max_BIDWDW(const std::string& op1, uint8_t bit1, const std::string& op2, const std::string& res) {
    Max_min_member(Extremum::Max, "BIDWDW", op1, bit1, op2, 0, res, 0);
}

void Max_DWBIWR(const std::string& op1, const std::string& op2, uint8_t bit2) {
    Max_min_member(Extremum::Max, "DWBIWR", op1, 0, op2, bit2, "", 0);
}

void Max_DWBIBT(const std::string& op1, const std::string& op2, uint8_t bit2, const std::string& res) {
    Max_min_member(Extremum::Max, "DWBIBT", op1, 0, op2, bit2, res, 0);
}

void Max_DWBIBI(const std::string& op1, const std::string& op2, uint8_t bit2, const std::string& res, uint8_t bitr) {
    Max_min_member(Extremum::Max, "DWBIBI", op1, 0, op2, bit2, res, bitr);
}

void Max_DWBIWD(const std::string& op1, const std::string& op2, uint8_t bit2, const std::string& res) {
    Max_min_member(Extremum::Max, "DWBIWD", op1, 0, op2, bit2, res, 0);
}

void Max_DWBIDW(const std::string& op1, const std::string& op2, uint8_t bit2, const std::string& res) {
    Max_min_member(Extremum::Max, "DWBIDW", op1, 0, op2, bit2, res, 0);
}

void Max_DWNMBT(const std::string& op1, const std::string& op2, const std::string& res) {
    Max_min_member(Extremum::Max, "DWNMBT", op1, 0, op2, 0, res, 0);
}

void Max_DWNMBI(const std::string& op1, const std::string& op2, const std::string& res, uint8_t bitr) {
    Max_min_member(Extremum::Max, "DWNMBI", op1, 0, op2, 0, res, bitr);
}

void Max_DWNMWD(const std::string& op1, const std::string& op2, const std::string& res) {
    Max_min_member(Extremum::Max, "DWNMWD", op1, 0, op2, 0, res, 0);
}

void Max_DWNMDW(const std::string& op1, const std::string& op2, const std::string& res) {
    Max_min_member(Extremum::Max, "DWNMDW", op1, 0, op2, 0, res, 0);
}

void Max_DWWDBT(const std::string& op1, const std::string& op2, const std::string& res) {
    Max_min_member(Extremum::Max, "DWWDBT", op1, 0, op2, 0, res, 0);
}

void Max_DWWDBI(const std::string& op1, const std::string& op2, const std::string& res, uint8_t bitr) {
    Max_min_member(Extremum::Max, "DWWDBI", op1, 0, op2, 0, res, bitr);
}

void Max_DWWDWD(const std::string& op1, const std::string& op2, const std::string& res) {
    Max_min_member(Extremum::Max, "DWWDWD", op1, 0, op2, 0, res, 0);
}

void Max_DWWDDW(const std::string& op1, const std::string& op2, const std::string& res) {
    Max_min_member(Extremum::Max, "DWWDDW", op1, 0, op2, 0, res, 0);
}

void Max_DWDWBT(const std::string& op1, const std::string& op2, const std::string& res) {
    Max_min_member(Extremum::Max, "DWDWBT", op1, 0, op2, 0, res, 0);
}

void Max_DWDWBI(const std::string& op1, const std::string& op2, const std::string& res, uint8_t bitr) {
    Max_min_member(Extremum::Max, "DWDWBI", op1, 0, op2, 0, res, bitr);
}

void Max_DWDWWD(const std::string& op1, const std::string& op2, const std::string& res) {
    Max_min_member(Extremum::Max, "DWDWWD", op1, 0, op2, 0, res, 0);
}

// The only member whose operands and result are all 32 bits wide, so nothing is widened before the
// comparison or narrowed after it.
void Max_DWDWDW(const std::string& op1, const std::string& op2, const std::string& res) {
    Max_min_member(Extremum::Max, "DWDWDW", op1, 0, op2, 0, res, 0);
}

// Registers one member for each of the five kinds of op1, five kinds of op2 and five kinds of
// result, 125 in all, in the order in which they are defined above. A new member needs its own
// line here, since defining it does not install it.
void Install_maximum_generators() {
    QUARLO_INSTALL_GENERATOR(Max_BTBTWR);
    QUARLO_INSTALL_GENERATOR(Max_BTBTBT);
    QUARLO_INSTALL_GENERATOR(Max_BTBTBI);
    QUARLO_INSTALL_GENERATOR(Max_BTBTWD);
    QUARLO_INSTALL_GENERATOR(Max_BTNMWR);
    QUARLO_INSTALL_GENERATOR(Max_BTNMBT);
    QUARLO_INSTALL_GENERATOR(Max_BTNMBI);
    QUARLO_INSTALL_GENERATOR(Max_BTNMWD);
    QUARLO_INSTALL_GENERATOR(Max_BTBIWR);
    QUARLO_INSTALL_GENERATOR(Max_BTBIBT);
    QUARLO_INSTALL_GENERATOR(Max_BTBIBI);
    QUARLO_INSTALL_GENERATOR(Max_BTBIWD);
    QUARLO_INSTALL_GENERATOR(Max_BTWDWR);
    QUARLO_INSTALL_GENERATOR(Max_BTWDBT);
    QUARLO_INSTALL_GENERATOR(Max_BTWDBI);
    QUARLO_INSTALL_GENERATOR(Max_BTWDWD);
    QUARLO_INSTALL_GENERATOR(Max_NMBTWR);
    QUARLO_INSTALL_GENERATOR(Max_NMBTBT);
    QUARLO_INSTALL_GENERATOR(Max_NMBTBI);
    QUARLO_INSTALL_GENERATOR(Max_NMBTWD);
    QUARLO_INSTALL_GENERATOR(Max_NMNMWR);
    QUARLO_INSTALL_GENERATOR(Max_NMNMBT);
    QUARLO_INSTALL_GENERATOR(Max_NMNMBI);
    QUARLO_INSTALL_GENERATOR(Max_NMNMWD);
    QUARLO_INSTALL_GENERATOR(Max_NMBIWR);
    QUARLO_INSTALL_GENERATOR(Max_NMBIBT);
    QUARLO_INSTALL_GENERATOR(Max_NMBIBI);
    QUARLO_INSTALL_GENERATOR(Max_NMBIWD);
    QUARLO_INSTALL_GENERATOR(Max_NMWDWR);
    QUARLO_INSTALL_GENERATOR(Max_NMWDBT);
    QUARLO_INSTALL_GENERATOR(Max_NMWDBI);
    QUARLO_INSTALL_GENERATOR(Max_NMWDWD);
    QUARLO_INSTALL_GENERATOR(Max_BIBTWR);
    QUARLO_INSTALL_GENERATOR(Max_BIBTBT);
    QUARLO_INSTALL_GENERATOR(Max_BIBTBI);
    QUARLO_INSTALL_GENERATOR(Max_BIBTWD);
    QUARLO_INSTALL_GENERATOR(Max_BINMWR);
    QUARLO_INSTALL_GENERATOR(Max_BINMBT);
    QUARLO_INSTALL_GENERATOR(Max_BINMBI);
    QUARLO_INSTALL_GENERATOR(Max_BINMWD);
    QUARLO_INSTALL_GENERATOR(Max_BIBIWR);
    QUARLO_INSTALL_GENERATOR(Max_BIBIBT);
    QUARLO_INSTALL_GENERATOR(Max_BIBIBI);
    QUARLO_INSTALL_GENERATOR(Max_BIBIWD);
    QUARLO_INSTALL_GENERATOR(Max_BIWDWR);
    QUARLO_INSTALL_GENERATOR(Max_BIWDBT);
    QUARLO_INSTALL_GENERATOR(Max_BIWDBI);
    QUARLO_INSTALL_GENERATOR(Max_BIWDWD);
    QUARLO_INSTALL_GENERATOR(Max_WDBTWR);
    QUARLO_INSTALL_GENERATOR(Max_WDBTBT);
    QUARLO_INSTALL_GENERATOR(Max_WDBTBI);
    QUARLO_INSTALL_GENERATOR(Max_WDBTWD);
    QUARLO_INSTALL_GENERATOR(Max_WDNMWR);
    QUARLO_INSTALL_GENERATOR(Max_WDNMBT);
    QUARLO_INSTALL_GENERATOR(Max_WDNMBI);
    QUARLO_INSTALL_GENERATOR(Max_WDNMWD);
    QUARLO_INSTALL_GENERATOR(Max_WDBIWR);
    QUARLO_INSTALL_GENERATOR(Max_WDBIBT);
    QUARLO_INSTALL_GENERATOR(Max_WDBIBI);
    QUARLO_INSTALL_GENERATOR(Max_WDBIWD);
    QUARLO_INSTALL_GENERATOR(Max_WDWDWR);
    QUARLO_INSTALL_GENERATOR(Max_WDWDBT);
    QUARLO_INSTALL_GENERATOR(Max_WDWDBI);
    QUARLO_INSTALL_GENERATOR(Max_WDWDWD);
    // The first 64 lines cover the signatures without a DWORD; from here on each signature has one
    // as an operand, as the result, or both.
    QUARLO_INSTALL_GENERATOR(Max_BTDWWR);
    QUARLO_INSTALL_GENERATOR(Max_NMDWWR);
    QUARLO_INSTALL_GENERATOR(Max_WDDWWR);
    QUARLO_INSTALL_GENERATOR(Max_DWBTWR);
    QUARLO_INSTALL_GENERATOR(Max_DWNMWR);
    QUARLO_INSTALL_GENERATOR(Max_DWWDWR);
    QUARLO_INSTALL_GENERATOR(Max_DWDWWR);
    QUARLO_INSTALL_GENERATOR(Max_BTBTDW);
    QUARLO_INSTALL_GENERATOR(Max_BTNMDW);
    QUARLO_INSTALL_GENERATOR(Max_BTBIDW);
    QUARLO_INSTALL_GENERATOR(Max_BTWDDW);
    QUARLO_INSTALL_GENERATOR(Max_BTDWBT);
    QUARLO_INSTALL_GENERATOR(Max_BTDWBI);
    QUARLO_INSTALL_GENERATOR(Max_BTDWWD);
    QUARLO_INSTALL_GENERATOR(Max_BTDWDW);
    QUARLO_INSTALL_GENERATOR(Max_NMBTDW);
    QUARLO_INSTALL_GENERATOR(Max_NMNMDW);
    QUARLO_INSTALL_GENERATOR(Max_NMBIDW);
    QUARLO_INSTALL_GENERATOR(Max_NMWDDW);
    QUARLO_INSTALL_GENERATOR(Max_NMDWBT);
    QUARLO_INSTALL_GENERATOR(Max_NMDWBI);
    QUARLO_INSTALL_GENERATOR(Max_NMDWWD);
    QUARLO_INSTALL_GENERATOR(Max_NMDWDW);
    QUARLO_INSTALL_GENERATOR(Max_BIBTDW);
    QUARLO_INSTALL_GENERATOR(Max_BINMDW);
    QUARLO_INSTALL_GENERATOR(Max_BIBIDW);
    QUARLO_INSTALL_GENERATOR(Max_BIWDDW);
    QUARLO_INSTALL_GENERATOR(Max_WDBTDW);
    QUARLO_INSTALL_GENERATOR(Max_WDNMDW);
    QUARLO_INSTALL_GENERATOR(Max_WDBIDW);
    QUARLO_INSTALL_GENERATOR(Max_WDWDDW);
    QUARLO_INSTALL_GENERATOR(Max_WDDWBT);
    QUARLO_INSTALL_GENERATOR(Max_WDDWBI);
    QUARLO_INSTALL_GENERATOR(Max_WDDWWD);
    QUARLO_INSTALL_GENERATOR(Max_WDDWDW);
    QUARLO_INSTALL_GENERATOR(Max_DWBTBT);
    QUARLO_INSTALL_GENERATOR(Max_DWBTBI);
    QUARLO_INSTALL_GENERATOR(Max_DWBTWD);
    QUARLO_INSTALL_GENERATOR(Max_DWBTDW);
    QUARLO_INSTALL_GENERATOR(Max_BIDWWR);
    QUARLO_INSTALL_GENERATOR(Max_BIDWBT);
    QUARLO_INSTALL_GENERATOR(Max_BIDWBI);
    QUARLO_INSTALL_GENERATOR(Max_BIDWWD);
    QUARLO_INSTALL_GENERATOR(Max_BIDWDW);
    QUARLO_INSTALL_GENERATOR(Max_DWBIWR);
    QUARLO_INSTALL_GENERATOR(Max_DWBIBT);
    QUARLO_INSTALL_GENERATOR(Max_DWBIBI);
    QUARLO_INSTALL_GENERATOR(Max_DWBIWD);
    QUARLO_INSTALL_GENERATOR(Max_DWBIDW);
    QUARLO_INSTALL_GENERATOR(Max_DWNMBT);
    QUARLO_INSTALL_GENERATOR(Max_DWNMBI);
    QUARLO_INSTALL_GENERATOR(Max_DWNMWD);
    QUARLO_INSTALL_GENERATOR(Max_DWNMDW);
    QUARLO_INSTALL_GENERATOR(Max_DWWDBT);
    QUARLO_INSTALL_GENERATOR(Max_DWWDBI);
    QUARLO_INSTALL_GENERATOR(Max_DWWDWD);
    QUARLO_INSTALL_GENERATOR(Max_DWWDDW);
    QUARLO_INSTALL_GENERATOR(Max_DWDWBT);
    QUARLO_INSTALL_GENERATOR(Max_DWDWBI);
    QUARLO_INSTALL_GENERATOR(Max_DWDWWD);
    QUARLO_INSTALL_GENERATOR(Max_DWDWDW);
}

}  // namespace quarlo
