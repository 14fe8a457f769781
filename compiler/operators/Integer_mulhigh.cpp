/*
 * Writes the code that multiplies two operands of up to 16 bits and delivers one part of the
 * 32-bit product: its low end, its middle (bits 8 to 23) or its high half (bits 16 to 31). Each
 * Mulhigh member only passes its signature as text to Mulhigh, which asks Product_part_member for
 * the high half. That function folds two constants, turns BIT operands aside, and sends the rest
 * through Multiply_call, which loads the operands, calls m@py and stores the wanted bytes. The
 * product lies in PP2, PP2H, PP0, PP0H, lowest byte first, and the store helpers depend on that
 * order.
 */
#include "operators/Integer_mulhigh.h"

#include "writer/Constant_loaders.h"
#include "writer/Flow_writers.h"
#include "source/Messages.h"
#include "writer/Mnemonics.h"
#include "writer/Requirement_flags.h"
#include "symbols/System_variables.h"
#include "writer/Typed_moves.h"
#include "writer/Writer_context.h"
#include "operators/Operator_conventions.h"

namespace quarlo {

namespace {

// A 16-bit operand of m@py into its register pair.
void Load_multiply_operand(Kind_word_code kind, const std::string& text, const char* pair) {
    // The multiplication is 16 by 16 bits, so a constant is cut to its low word (65537 multiplies
    // as 1) and a byte is widened to fill the pair. Any remaining kind is moved as a word, so a
    // BIT must be dealt with before this point.
    switch (kind) {
        case Kind_word_code::NM: Load_word_constant(std::to_string(Constant_value_unsigned(text) & 65535u), pair); break;
        case Kind_word_code::BT: Move_byte_to_word(text, pair); break;
        default: Move_word_to_word(text, pair); break;
    }
}

// Stores the product from its lowest byte up, right after the call to m@py. On the 12-bit core
// everything is read from PP2; on the other cores W is taken to hold the low byte already, which
// is why the WR case writes nothing there. No instruction that changes W may therefore come
// between the call and this store.
void Store_low_part(Kind_word_code kind, const std::string& res, uint8_t bitr) {
    const bool core12 = Writer_core() == Core_12bit;
    switch (kind) {
        case Kind_word_code::WR:
            if (core12) Move_word_to_w("PP2");
            break;
        case Kind_word_code::BT:
            if (core12) Move_byte("PP2", res);
            else Emit_store_w(res);
            break;
        case Kind_word_code::BI:
            if (core12) Copy_bit0_to_bit("PP2", res, bitr);
            else Store_w_to_bit(res, bitr);
            break;
        // Off the 12-bit core the low byte comes from W and only the high byte has to be fetched
        // from the PP2 pair.
        case Kind_word_code::WD:
            if (core12) Move_word_to_word("PP2", res);
            else Store_w_pair_to_word("PP2", res);
            break;
        // A DW receives the whole product, highest byte first. For 300 * 500 = 150000 = 0x000249F0
        // the four moves carry 0x00, 0x02, 0x49 and 0xF0.
        default:
            Move_byte("PP0H", Byte_name(res, 3));
            Move_byte("PP0", Byte_name(res, 2));
            Move_byte("PP2H", Byte_name(res, 1));
            Move_byte("PP2", res);
            break;
    }
}

// The part whose low byte is in `low` and high byte in `high`.
void Store_part(const char* low, const char* high, Kind_word_code kind, const std::string& res, uint8_t bitr) {
    // Stores a 16-bit part from any two bytes of the product. Narrow results take only the low
    // one: a BT its eight bits, a BI just its bit 0, which is product bit 8 for the middle part
    // and bit 16 for the high part.
    switch (kind) {
        case Kind_word_code::WR: Move_word_to_w(low); break;
        case Kind_word_code::BT: Move_byte(low, res); break;
        case Kind_word_code::BI: Copy_bit0_to_bit(low, res, bitr); break;
        default:
            // ** copies the word high byte first, */ its two bytes low first.
            if (std::string_view(low) == "PP0") {
                // The string_view compares the characters; comparing the two char pointers
                // directly would not be a reliable test of the name.
                Move_byte(high, Byte_name(res, 1));
                Move_byte(low, res);
            } else {
                Move_byte(low, res);
                Move_byte(high, Byte_name(res, 1));
            }
            // The part is only 16 bits wide, so the upper two bytes of a DW are cleared; otherwise
            // they would keep their former contents.
            if (kind == Kind_word_code::DW) {
                Emit_clrf(Byte_name(res, 2));
                Emit_clrf(Byte_name(res, 3));
            }
            break;
    }
}

// The result of a BIT times an operand under */ (its bits 8 to 23): W holds
// the byte, the BIT decides between it and 0.
void Store_w_result(Kind_word_code kind, const std::string& res, uint8_t bitr) {
    Complete_w_result(Integer_result{kind, res, bitr});
}

// Writes bits 8 to 23 of BIT times operand without calling m@py. The product is either 0 or the
// operand itself, so the wanted bits are the operand's high byte or 0: 0x1234 gives 0x12 when the
// bit is 1.
void Middle_with_bit(const Kind_signature& s, const std::string& op1, uint8_t bit1, const std::string& op2,
                     uint8_t bit2, const std::string& res, uint8_t bitr) {
    // The operands are sorted into the bit (b, n) and the other one, since the product does not
    // depend on their order. When both are BITs, op1 counts as the bit and op2 falls into the zero
    // case below.
    const bool bit_first = s.op1 == Kind_word_code::BI;
    const std::string& b = bit_first ? op1 : op2;
    const uint8_t n = bit_first ? bit1 : bit2;
    const Kind_word_code other_kind = bit_first ? s.op2 : s.op1;
    const std::string& other = bit_first ? op2 : op1;
    switch (other_kind) {
        case Kind_word_code::BT:
        case Kind_word_code::BI:
            // The product is below 256: its bits 8 to 23 are 0.
            switch (s.result) {
                case Kind_word_code::WR: Emit_clrw(); break;
                case Kind_word_code::BT: Emit_clrf(res); break;
                case Kind_word_code::BI: Emit_bcf_banked(res, bitr); break;
                default: Load_word_constant("0", res); break;
            }
            return;
        case Kind_word_code::NM: {
            // Only the high byte of the constant's low word can reach the result: 0x0300 gives m =
            // 3.
            const uint32_t m = (Constant_value_unsigned(other) & 65535u) >> 8;
            if (s.result == Kind_word_code::BI) {
                // A BI result is bit 0 of m AND the operand bit, so it needs no test at run time:
                // for 0x0300 the bit is copied, for 0x0200 (m = 2) the result is simply cleared.
                if (m & 1u) Move_bit_to_bit(b, n, res, bitr);
                else Emit_bcf_banked(res, bitr);
                return;
            }
            Load_w_constant(std::to_string(m));
            break;
        }
        // For a word operand the high byte is fetched into W before the bit is tested.
        default: Emit_movfw(Byte_name(other, 1)); break;
    }
    // btfss skips the next instruction when the bit is 1, so W keeps the high byte then and is
    // cleared when the bit is 0. The clrw has to stay the single instruction directly after the
    // test.
    Emit_btfss_banked(b, n);
    Emit_clrw();
    Store_w_result(s.result, res, bitr);
}

}  // namespace

// Declares the work variables and requests the multiply routine. The ninth variable depends on the
// core: PP4 on the 12-bit core, PP6H elsewhere. Code that names the PP variables or calls m@py
// needs this first.
void Declare_multiply_work() {
    for (const char* name : {"PP0", "PP0H", "PP1", "PP1H", "PP2", "PP2H", "PP3", "PP3H"}) Declare_system_variable(name);
    Declare_system_variable(Writer_core() == Core_12bit ? "PP4" : "PP6H");
    Request_routine(Multiply_required);
}

// Writes a full run-time multiplication: op1 into the PP3 pair, op2 into the PP1 pair, the call,
// then the wanted part. As PP3 is filled first, op2 must not itself lie in that pair. BIT operands
// must not be passed, because the loader has no case for them.
void Multiply_call(Kind_word_code op1_kind, const std::string& op1, Kind_word_code op2_kind, const std::string& op2,
                   Product_part part, Kind_word_code result_kind, const std::string& res, uint8_t bitr) {
    Declare_multiply_work();
    Load_multiply_operand(op1_kind, op1, "PP3");
    Load_multiply_operand(op2_kind, op2, "PP1");
    Emit_call("m@py");
    // Noted once the call is written, since from here on the PP variables hold a real product.
    Note_multiplication(true);
    // The parts overlap. For 1000 * 1000 = 0x000F4240 the low word is 0x4240, the middle 0x0F42 =
    // 3906 and the high 0x000F = 15.
    switch (part) {
        case Product_part::Low: Store_low_part(result_kind, res, bitr); break;
        case Product_part::Middle: Store_part("PP2H", "PP0", result_kind, res, bitr); break;
        case Product_part::High: Store_part("PP0", "PP0H", result_kind, res, bitr); break;
    }
}

// Chooses how a middle or high product is made: folded for two constants, a special road for a
// BIT, m@py for the rest. The low part does not belong here, because anything other than High is
// shifted by 8.
void Product_part_member(Product_part part, std::string_view signature, const std::string& op1, uint8_t bit1,
                         const std::string& op2, uint8_t bit2, const std::string& res, uint8_t bitr) {
    const std::optional<Kind_signature> s = Kind_signature_from_text(signature);
    // A signature text that cannot be read writes nothing and leaves the multiplication note as it
    // was.
    if (!s) return;
    // Only the roads through m@py leave the product DIV32 divides.
    Note_multiplication(false);
    const unsigned shift = part == Product_part::High ? 16u : 8u;
    if (s->op1 == Kind_word_code::NM && s->op2 == Kind_word_code::NM) {
        // The operands as m@py sees them: their low 16 bits.
        const uint32_t product = (Constant_value_unsigned(op1) & 65535u) * (Constant_value_unsigned(op2) & 65535u);
        // Two 16-bit factors give at most 65535 * 65535 = 4294836225, which still fits the
        // uint32_t. The mask matters for the middle part, where the shift leaves 24 bits: 4096 *
        // 4096 = 0x01000000 shifts to 0x10000 and is cut to 0.
        Load_folded_result((product >> shift) & 65535u, Integer_result{s->result, res, bitr});
        Leave_folded_product(Constant_value_unsigned(op1), Constant_value_unsigned(op2));
        return;
    }
    if (s->op1 == Kind_word_code::BI || s->op2 == Kind_word_code::BI) {
        // A BIT times a 16-bit operand is at most 65535, so bits 16 to 31 could only be 0. The
        // high half is therefore reported as an error and no code is written, while the middle
        // part still has a meaning.
        if (part == Product_part::High) Report_error(Error_expression_type, "MULTIPLY HIGH");
        else Middle_with_bit(*s, op1, bit1, op2, bit2, res, bitr);
        return;
    }
    Multiply_call(s->op1, op1, s->op2, op2, part, s->result, res, bitr);
}

namespace {

// Fixes the part to High for the members below. The text must name the kinds in the order op1,
// op2, result, matching the member's parameters, as it alone decides how the operands are read.
void Mulhigh(std::string_view signature, const std::string& op1, uint8_t bit1, const std::string& op2, uint8_t bit2,
             const std::string& res, uint8_t bitr) {
    Product_part_member(Product_part::High, signature, op1, bit1, op2, bit2, res, bitr);
}

}  // namespace

// Two bytes give at most 255 * 255 = 65025, so the high half is 0 for every BTBT member; the
// multiplication is written all the same.
void Mulhigh_BTBTWR(const std::string& op1, const std::string& op2) {
    Mulhigh("BTBTWR", op1, 0, op2, 0, "", 0);
}

void Mulhigh_BTBTBT(const std::string& op1, const std::string& op2, const std::string& res) {
    Mulhigh("BTBTBT", op1, 0, op2, 0, res, 0);
}

void Mulhigh_BTBTBI(const std::string& op1, const std::string& op2, const std::string& res, uint8_t bitr) {
    Mulhigh("BTBTBI", op1, 0, op2, 0, res, bitr);
}

void Mulhigh_BTBTWD(const std::string& op1, const std::string& op2, const std::string& res) {
    Mulhigh("BTBTWD", op1, 0, op2, 0, res, 0);
}

// With a constant as the other factor the high half can be nonzero: 200 * 1000 = 200000 gives 3.
void Mulhigh_BTNMWR(const std::string& op1, const std::string& op2) {
    Mulhigh("BTNMWR", op1, 0, op2, 0, "", 0);
}

void Mulhigh_BTNMBT(const std::string& op1, const std::string& op2, const std::string& res) {
    Mulhigh("BTNMBT", op1, 0, op2, 0, res, 0);
}

void Mulhigh_BTNMBI(const std::string& op1, const std::string& op2, const std::string& res, uint8_t bitr) {
    Mulhigh("BTNMBI", op1, 0, op2, 0, res, bitr);
}

void Mulhigh_BTNMWD(const std::string& op1, const std::string& op2, const std::string& res) {
    Mulhigh("BTNMWD", op1, 0, op2, 0, res, 0);
}

// The BTBI members all end in the MULTIPLY HIGH error, whatever the result kind.
void Mulhigh_BTBIWR(const std::string& op1, const std::string& op2, uint8_t bit2) {
    Mulhigh("BTBIWR", op1, 0, op2, bit2, "", 0);
}

void Mulhigh_BTBIBT(const std::string& op1, const std::string& op2, uint8_t bit2, const std::string& res) {
    Mulhigh("BTBIBT", op1, 0, op2, bit2, res, 0);
}

void Mulhigh_BTBIBI(const std::string& op1, const std::string& op2, uint8_t bit2, const std::string& res, uint8_t bitr) {
    Mulhigh("BTBIBI", op1, 0, op2, bit2, res, bitr);
}

void Mulhigh_BTBIWD(const std::string& op1, const std::string& op2, uint8_t bit2, const std::string& res) {
    Mulhigh("BTBIWD", op1, 0, op2, bit2, res, 0);
}

void Mulhigh_BTWDWR(const std::string& op1, const std::string& op2) {
    Mulhigh("BTWDWR", op1, 0, op2, 0, "", 0);
}

// A byte result is wide enough here: the largest product, 255 * 65535 = 0x00FEFF01, has the high
// half 254.
void Mulhigh_BTWDBT(const std::string& op1, const std::string& op2, const std::string& res) {
    Mulhigh("BTWDBT", op1, 0, op2, 0, res, 0);
}

void Mulhigh_BTWDBI(const std::string& op1, const std::string& op2, const std::string& res, uint8_t bitr) {
    Mulhigh("BTWDBI", op1, 0, op2, 0, res, bitr);
}

void Mulhigh_BTWDWD(const std::string& op1, const std::string& op2, const std::string& res) {
    Mulhigh("BTWDWD", op1, 0, op2, 0, res, 0);
}

// The mirror of the BTNM members: the constant now goes into PP3 and the byte into PP1, with the
// same product.
void Mulhigh_NMBTWR(const std::string& op1, const std::string& op2) {
    Mulhigh("NMBTWR", op1, 0, op2, 0, "", 0);
}

void Mulhigh_NMBTBT(const std::string& op1, const std::string& op2, const std::string& res) {
    Mulhigh("NMBTBT", op1, 0, op2, 0, res, 0);
}

void Mulhigh_NMBTBI(const std::string& op1, const std::string& op2, const std::string& res, uint8_t bitr) {
    Mulhigh("NMBTBI", op1, 0, op2, 0, res, bitr);
}

void Mulhigh_NMBTWD(const std::string& op1, const std::string& op2, const std::string& res) {
    Mulhigh("NMBTWD", op1, 0, op2, 0, res, 0);
}

// Both factors are known, so the NMNM members write no call to m@py, only the load of the folded
// value: 1000 and 1000 give 15.
void Mulhigh_NMNMWR(const std::string& op1, const std::string& op2) {
    Mulhigh("NMNMWR", op1, 0, op2, 0, "", 0);
}

void Mulhigh_NMNMBT(const std::string& op1, const std::string& op2, const std::string& res) {
    Mulhigh("NMNMBT", op1, 0, op2, 0, res, 0);
}

void Mulhigh_NMNMBI(const std::string& op1, const std::string& op2, const std::string& res, uint8_t bitr) {
    Mulhigh("NMNMBI", op1, 0, op2, 0, res, bitr);
}

void Mulhigh_NMNMWD(const std::string& op1, const std::string& op2, const std::string& res) {
    Mulhigh("NMNMWD", op1, 0, op2, 0, res, 0);
}

void Mulhigh_NMBIWR(const std::string& op1, const std::string& op2, uint8_t bit2) {
    Mulhigh("NMBIWR", op1, 0, op2, bit2, "", 0);
}

void Mulhigh_NMBIBT(const std::string& op1, const std::string& op2, uint8_t bit2, const std::string& res) {
    Mulhigh("NMBIBT", op1, 0, op2, bit2, res, 0);
}

void Mulhigh_NMBIBI(const std::string& op1, const std::string& op2, uint8_t bit2, const std::string& res, uint8_t bitr) {
    Mulhigh("NMBIBI", op1, 0, op2, bit2, res, bitr);
}

void Mulhigh_NMBIWD(const std::string& op1, const std::string& op2, uint8_t bit2, const std::string& res) {
    Mulhigh("NMBIWD", op1, 0, op2, bit2, res, 0);
}

// A constant factor makes the high half a scaled word: 32768 times 1001 gives 500, half of the
// word rounded down.
void Mulhigh_NMWDWR(const std::string& op1, const std::string& op2) {
    Mulhigh("NMWDWR", op1, 0, op2, 0, "", 0);
}

void Mulhigh_NMWDBT(const std::string& op1, const std::string& op2, const std::string& res) {
    Mulhigh("NMWDBT", op1, 0, op2, 0, res, 0);
}

void Mulhigh_NMWDBI(const std::string& op1, const std::string& op2, const std::string& res, uint8_t bitr) {
    Mulhigh("NMWDBI", op1, 0, op2, 0, res, bitr);
}

void Mulhigh_NMWDWD(const std::string& op1, const std::string& op2, const std::string& res) {
    Mulhigh("NMWDWD", op1, 0, op2, 0, res, 0);
}

// From here to Mulhigh_BIWDWD op1 is a BIT, so these sixteen members report the error before any
// operand is loaded.
void Mulhigh_BIBTWR(const std::string& op1, uint8_t bit1, const std::string& op2) {
    Mulhigh("BIBTWR", op1, bit1, op2, 0, "", 0);
}

void Mulhigh_BIBTBT(const std::string& op1, uint8_t bit1, const std::string& op2, const std::string& res) {
    Mulhigh("BIBTBT", op1, bit1, op2, 0, res, 0);
}

void Mulhigh_BIBTBI(const std::string& op1, uint8_t bit1, const std::string& op2, const std::string& res, uint8_t bitr) {
    Mulhigh("BIBTBI", op1, bit1, op2, 0, res, bitr);
}

void Mulhigh_BIBTWD(const std::string& op1, uint8_t bit1, const std::string& op2, const std::string& res) {
    Mulhigh("BIBTWD", op1, bit1, op2, 0, res, 0);
}

void Mulhigh_BINMWR(const std::string& op1, uint8_t bit1, const std::string& op2) {
    Mulhigh("BINMWR", op1, bit1, op2, 0, "", 0);
}

void Mulhigh_BINMBT(const std::string& op1, uint8_t bit1, const std::string& op2, const std::string& res) {
    Mulhigh("BINMBT", op1, bit1, op2, 0, res, 0);
}

void Mulhigh_BINMBI(const std::string& op1, uint8_t bit1, const std::string& op2, const std::string& res, uint8_t bitr) {
    Mulhigh("BINMBI", op1, bit1, op2, 0, res, bitr);
}

void Mulhigh_BINMWD(const std::string& op1, uint8_t bit1, const std::string& op2, const std::string& res) {
    Mulhigh("BINMWD", op1, bit1, op2, 0, res, 0);
}

void Mulhigh_BIBIWR(const std::string& op1, uint8_t bit1, const std::string& op2, uint8_t bit2) {
    Mulhigh("BIBIWR", op1, bit1, op2, bit2, "", 0);
}

void Mulhigh_BIBIBT(const std::string& op1, uint8_t bit1, const std::string& op2, uint8_t bit2, const std::string& res) {
    Mulhigh("BIBIBT", op1, bit1, op2, bit2, res, 0);
}

void Mulhigh_BIBIBI(const std::string& op1, uint8_t bit1, const std::string& op2, uint8_t bit2, const std::string& res, uint8_t bitr) {
    Mulhigh("BIBIBI", op1, bit1, op2, bit2, res, bitr);
}

void Mulhigh_BIBIWD(const std::string& op1, uint8_t bit1, const std::string& op2, uint8_t bit2, const std::string& res) {
    Mulhigh("BIBIWD", op1, bit1, op2, bit2, res, 0);
}

void Mulhigh_BIWDWR(const std::string& op1, uint8_t bit1, const std::string& op2) {
    Mulhigh("BIWDWR", op1, bit1, op2, 0, "", 0);
}

void Mulhigh_BIWDBT(const std::string& op1, uint8_t bit1, const std::string& op2, const std::string& res) {
    Mulhigh("BIWDBT", op1, bit1, op2, 0, res, 0);
}

void Mulhigh_BIWDBI(const std::string& op1, uint8_t bit1, const std::string& op2, const std::string& res, uint8_t bitr) {
    Mulhigh("BIWDBI", op1, bit1, op2, 0, res, bitr);
}

void Mulhigh_BIWDWD(const std::string& op1, uint8_t bit1, const std::string& op2, const std::string& res) {
    Mulhigh("BIWDWD", op1, bit1, op2, 0, res, 0);
}

void Mulhigh_WDBTWR(const std::string& op1, const std::string& op2) {
    Mulhigh("WDBTWR", op1, 0, op2, 0, "", 0);
}

void Mulhigh_WDBTBT(const std::string& op1, const std::string& op2, const std::string& res) {
    Mulhigh("WDBTBT", op1, 0, op2, 0, res, 0);
}

void Mulhigh_WDBTBI(const std::string& op1, const std::string& op2, const std::string& res, uint8_t bitr) {
    Mulhigh("WDBTBI", op1, 0, op2, 0, res, bitr);
}

void Mulhigh_WDBTWD(const std::string& op1, const std::string& op2, const std::string& res) {
    Mulhigh("WDBTWD", op1, 0, op2, 0, res, 0);
}

// The constant counts only by its low 16 bits, so a factor of 65536 acts as 0 and gives 0.
void Mulhigh_WDNMWR(const std::string& op1, const std::string& op2) {
    Mulhigh("WDNMWR", op1, 0, op2, 0, "", 0);
}

void Mulhigh_WDNMBT(const std::string& op1, const std::string& op2, const std::string& res) {
    Mulhigh("WDNMBT", op1, 0, op2, 0, res, 0);
}

void Mulhigh_WDNMBI(const std::string& op1, const std::string& op2, const std::string& res, uint8_t bitr) {
    Mulhigh("WDNMBI", op1, 0, op2, 0, res, bitr);
}

void Mulhigh_WDNMWD(const std::string& op1, const std::string& op2, const std::string& res) {
    Mulhigh("WDNMWD", op1, 0, op2, 0, res, 0);
}

// The last four BIT members; they too stop at the error.
void Mulhigh_WDBIWR(const std::string& op1, const std::string& op2, uint8_t bit2) {
    Mulhigh("WDBIWR", op1, 0, op2, bit2, "", 0);
}

void Mulhigh_WDBIBT(const std::string& op1, const std::string& op2, uint8_t bit2, const std::string& res) {
    Mulhigh("WDBIBT", op1, 0, op2, bit2, res, 0);
}

void Mulhigh_WDBIBI(const std::string& op1, const std::string& op2, uint8_t bit2, const std::string& res, uint8_t bitr) {
    Mulhigh("WDBIBI", op1, 0, op2, bit2, res, bitr);
}

void Mulhigh_WDBIWD(const std::string& op1, const std::string& op2, uint8_t bit2, const std::string& res) {
    Mulhigh("WDBIWD", op1, 0, op2, bit2, res, 0);
}

// The widest case: 65535 * 65535 = 0xFFFE0001 has the high half 65534, so all 16 bits of the part
// may be used.
void Mulhigh_WDWDWR(const std::string& op1, const std::string& op2) {
    Mulhigh("WDWDWR", op1, 0, op2, 0, "", 0);
}

// A byte keeps only the low half of that part: of 65534 = 0xFFFE, 254 remains.
void Mulhigh_WDWDBT(const std::string& op1, const std::string& op2, const std::string& res) {
    Mulhigh("WDWDBT", op1, 0, op2, 0, res, 0);
}

// The bit stored is bit 16 of the product, which is 0 for 0xFFFE0001.
void Mulhigh_WDWDBI(const std::string& op1, const std::string& op2, const std::string& res, uint8_t bitr) {
    Mulhigh("WDWDBI", op1, 0, op2, 0, res, bitr);
}

void Mulhigh_WDWDWD(const std::string& op1, const std::string& op2, const std::string& res) {
    Mulhigh("WDWDWD", op1, 0, op2, 0, res, 0);
}

}  // namespace quarlo
