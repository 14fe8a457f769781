// The Integer_mulhigh unit: the members of ** (the high word, bits 16 to 31,
// of the 32-bit product of two operands of at most 16 bits) for the BYTE,
// constant, BIT and WORD kinds, and the shapes that every multiplication
// shares with it: Declare_multiply_work and the call of "m@py".
//
// "m@py" multiplies PP3H:PP3 by PP1H:PP1 into PP0H:PP0:PP2H:PP2 (PP2 the
// lowest byte). On the 14-bit and 16-bit cores it returns with W = PP2; on
// the 12-bit core W holds nothing and the product is read from PP2. A
// constant operand takes part with its low 16 bits, as the routine sees it.
// ** with a BIT operand is not supported (error 9 "MULTIPLY HIGH").
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "expressions/Div32_dividend.h"
#include "expressions/Operator_dispatch.h"

namespace quarlo {

inline constexpr std::string_view Multiply_required = "Multiply_required";            // m@py
inline constexpr std::string_view Long_multiply_required = "Long_multiply_required";  // al@mul
// Declares PP0, PP0H, PP1, PP1H, PP2, PP2H, PP3, PP3H, then PP4 (12-bit
// core) or PP6H, and sets Multiply_required.
void Declare_multiply_work();

// Which part of the 32-bit product a result takes: bits 0 to 31 (*),
// 8 to 23 (*/) or 16 to 31 (**), reduced to the result's width.
enum class Product_part : uint8_t { Low, Middle, High };

// The m@py call: op1 (BT, WD, DW read as its low word, or NM) into
// PP3:PP3H, op2 into PP1:PP1H, the call, then the part into the result (W,
// BYTE, BIT, WORD; a DWORD takes the whole product for the low part).
void Multiply_call(Kind_word_code op1_kind, const std::string& op1, Kind_word_code op2_kind, const std::string& op2,
                   Product_part part, Kind_word_code result_kind, const std::string& res, uint8_t bitr);

// One member of ** or */ (the signature's six letters, the member's
// arguments, unused places empty or 0).
void Product_part_member(Product_part part, std::string_view signature, const std::string& op1, uint8_t bit1,
                         const std::string& op2, uint8_t bit2, const std::string& res, uint8_t bitr);

void Mulhigh_BTBTWR(const std::string& op1, const std::string& op2);
void Mulhigh_BTBTBT(const std::string& op1, const std::string& op2, const std::string& res);
void Mulhigh_BTBTBI(const std::string& op1, const std::string& op2, const std::string& res, uint8_t bitr);
void Mulhigh_BTBTWD(const std::string& op1, const std::string& op2, const std::string& res);
void Mulhigh_BTNMWR(const std::string& op1, const std::string& op2);
void Mulhigh_BTNMBT(const std::string& op1, const std::string& op2, const std::string& res);
void Mulhigh_BTNMBI(const std::string& op1, const std::string& op2, const std::string& res, uint8_t bitr);
void Mulhigh_BTNMWD(const std::string& op1, const std::string& op2, const std::string& res);
void Mulhigh_BTBIWR(const std::string& op1, const std::string& op2, uint8_t bit2);
void Mulhigh_BTBIBT(const std::string& op1, const std::string& op2, uint8_t bit2, const std::string& res);
void Mulhigh_BTBIBI(const std::string& op1, const std::string& op2, uint8_t bit2, const std::string& res, uint8_t bitr);
void Mulhigh_BTBIWD(const std::string& op1, const std::string& op2, uint8_t bit2, const std::string& res);
void Mulhigh_BTWDWR(const std::string& op1, const std::string& op2);
void Mulhigh_BTWDBT(const std::string& op1, const std::string& op2, const std::string& res);
void Mulhigh_BTWDBI(const std::string& op1, const std::string& op2, const std::string& res, uint8_t bitr);
void Mulhigh_BTWDWD(const std::string& op1, const std::string& op2, const std::string& res);
void Mulhigh_NMBTWR(const std::string& op1, const std::string& op2);
void Mulhigh_NMBTBT(const std::string& op1, const std::string& op2, const std::string& res);
void Mulhigh_NMBTBI(const std::string& op1, const std::string& op2, const std::string& res, uint8_t bitr);
void Mulhigh_NMBTWD(const std::string& op1, const std::string& op2, const std::string& res);
void Mulhigh_NMNMWR(const std::string& op1, const std::string& op2);
void Mulhigh_NMNMBT(const std::string& op1, const std::string& op2, const std::string& res);
void Mulhigh_NMNMBI(const std::string& op1, const std::string& op2, const std::string& res, uint8_t bitr);
void Mulhigh_NMNMWD(const std::string& op1, const std::string& op2, const std::string& res);
void Mulhigh_NMBIWR(const std::string& op1, const std::string& op2, uint8_t bit2);
void Mulhigh_NMBIBT(const std::string& op1, const std::string& op2, uint8_t bit2, const std::string& res);
void Mulhigh_NMBIBI(const std::string& op1, const std::string& op2, uint8_t bit2, const std::string& res, uint8_t bitr);
void Mulhigh_NMBIWD(const std::string& op1, const std::string& op2, uint8_t bit2, const std::string& res);
void Mulhigh_NMWDWR(const std::string& op1, const std::string& op2);
void Mulhigh_NMWDBT(const std::string& op1, const std::string& op2, const std::string& res);
void Mulhigh_NMWDBI(const std::string& op1, const std::string& op2, const std::string& res, uint8_t bitr);
void Mulhigh_NMWDWD(const std::string& op1, const std::string& op2, const std::string& res);
void Mulhigh_BIBTWR(const std::string& op1, uint8_t bit1, const std::string& op2);
void Mulhigh_BIBTBT(const std::string& op1, uint8_t bit1, const std::string& op2, const std::string& res);
void Mulhigh_BIBTBI(const std::string& op1, uint8_t bit1, const std::string& op2, const std::string& res, uint8_t bitr);
void Mulhigh_BIBTWD(const std::string& op1, uint8_t bit1, const std::string& op2, const std::string& res);
void Mulhigh_BINMWR(const std::string& op1, uint8_t bit1, const std::string& op2);
void Mulhigh_BINMBT(const std::string& op1, uint8_t bit1, const std::string& op2, const std::string& res);
void Mulhigh_BINMBI(const std::string& op1, uint8_t bit1, const std::string& op2, const std::string& res, uint8_t bitr);
void Mulhigh_BINMWD(const std::string& op1, uint8_t bit1, const std::string& op2, const std::string& res);
void Mulhigh_BIBIWR(const std::string& op1, uint8_t bit1, const std::string& op2, uint8_t bit2);
void Mulhigh_BIBIBT(const std::string& op1, uint8_t bit1, const std::string& op2, uint8_t bit2, const std::string& res);
void Mulhigh_BIBIBI(const std::string& op1, uint8_t bit1, const std::string& op2, uint8_t bit2, const std::string& res, uint8_t bitr);
void Mulhigh_BIBIWD(const std::string& op1, uint8_t bit1, const std::string& op2, uint8_t bit2, const std::string& res);
void Mulhigh_BIWDWR(const std::string& op1, uint8_t bit1, const std::string& op2);
void Mulhigh_BIWDBT(const std::string& op1, uint8_t bit1, const std::string& op2, const std::string& res);
void Mulhigh_BIWDBI(const std::string& op1, uint8_t bit1, const std::string& op2, const std::string& res, uint8_t bitr);
void Mulhigh_BIWDWD(const std::string& op1, uint8_t bit1, const std::string& op2, const std::string& res);
void Mulhigh_WDBTWR(const std::string& op1, const std::string& op2);
void Mulhigh_WDBTBT(const std::string& op1, const std::string& op2, const std::string& res);
void Mulhigh_WDBTBI(const std::string& op1, const std::string& op2, const std::string& res, uint8_t bitr);
void Mulhigh_WDBTWD(const std::string& op1, const std::string& op2, const std::string& res);
void Mulhigh_WDNMWR(const std::string& op1, const std::string& op2);
void Mulhigh_WDNMBT(const std::string& op1, const std::string& op2, const std::string& res);
void Mulhigh_WDNMBI(const std::string& op1, const std::string& op2, const std::string& res, uint8_t bitr);
void Mulhigh_WDNMWD(const std::string& op1, const std::string& op2, const std::string& res);
void Mulhigh_WDBIWR(const std::string& op1, const std::string& op2, uint8_t bit2);
void Mulhigh_WDBIBT(const std::string& op1, const std::string& op2, uint8_t bit2, const std::string& res);
void Mulhigh_WDBIBI(const std::string& op1, const std::string& op2, uint8_t bit2, const std::string& res, uint8_t bitr);
void Mulhigh_WDBIWD(const std::string& op1, const std::string& op2, uint8_t bit2, const std::string& res);
void Mulhigh_WDWDWR(const std::string& op1, const std::string& op2);
void Mulhigh_WDWDBT(const std::string& op1, const std::string& op2, const std::string& res);
void Mulhigh_WDWDBI(const std::string& op1, const std::string& op2, const std::string& res, uint8_t bitr);
void Mulhigh_WDWDWD(const std::string& op1, const std::string& op2, const std::string& res);

}  // namespace quarlo
