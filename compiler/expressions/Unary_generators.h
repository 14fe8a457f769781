// The unary generators: "~" (one's complement) and "-" (two's complement
// negation), one member per source and result kind:
//   Complement_WRWR, and Complement_<src><res> for src BT NM BI WD DW and
//   res WR BT BI WD DW (26 members);
//   Negate_WRWR, Negate_<src><res> likewise, and Negate_FLBT, Negate_FLBI,
//   Negate_FLFL (29 members).
// Arguments: the source (none for WR; a decimal text for NM), the source bit
// for BI, the result unless WR, the result bit for BI. A DWORD source into a
// narrower result reads only its low bytes. A FLOAT negation inverts the sign
// bit of a non-zero value. Each member writes its lines through the
// instruction writer; in place (source and result at one address) where the
// forms allow it.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "expressions/Operator_dispatch.h"

namespace quarlo {

using Name = std::string_view;

void Complement_WRWR();
void Complement_BTWR(Name x);
void Complement_BTBT(Name x, Name r);
void Complement_BTBI(Name x, Name r, int b2);
void Complement_BTWD(Name x, Name r);
void Complement_BTDW(Name x, Name r);
void Complement_NMWR(Name x);
void Complement_NMBT(Name x, Name r);
void Complement_NMBI(Name x, Name r, int b2);
void Complement_NMWD(Name x, Name r);
void Complement_NMDW(Name x, Name r);
void Complement_BIWR(Name x, int b1);
void Complement_BIBT(Name x, int b1, Name r);
void Complement_BIBI(Name x, int b1, Name r, int b2);
void Complement_BIWD(Name x, int b1, Name r);
void Complement_BIDW(Name x, int b1, Name r);
void Complement_WDWR(Name x);
void Complement_WDBT(Name x, Name r);
void Complement_WDBI(Name x, Name r, int b2);
void Complement_WDWD(Name x, Name r);
void Complement_WDDW(Name x, Name r);
void Complement_DWWR(Name x);
void Complement_DWBT(Name x, Name r);
void Complement_DWBI(Name x, Name r, int b2);
void Complement_DWWD(Name x, Name r);
void Complement_DWDW(Name x, Name r);

void Negate_WRWR();
void Negate_BTWR(Name x);
void Negate_BTBT(Name x, Name r);
void Negate_BTBI(Name x, Name r, int b2);
void Negate_BTWD(Name x, Name r);
void Negate_BTDW(Name x, Name r);
void Negate_NMWR(Name x);
void Negate_NMBT(Name x, Name r);
void Negate_NMBI(Name x, Name r, int b2);
void Negate_NMWD(Name x, Name r);
void Negate_NMDW(Name x, Name r);
void Negate_BIWR(Name x, int b1);
void Negate_BIBT(Name x, int b1, Name r);
void Negate_BIBI(Name x, int b1, Name r, int b2);
void Negate_BIWD(Name x, int b1, Name r);
void Negate_BIDW(Name x, int b1, Name r);
void Negate_WDWR(Name x);
void Negate_WDBT(Name x, Name r);
void Negate_WDBI(Name x, Name r, int b2);
void Negate_WDWD(Name x, Name r);
void Negate_WDDW(Name x, Name r);
void Negate_DWWR(Name x);
void Negate_DWBT(Name x, Name r);
void Negate_DWBI(Name x, Name r, int b2);
void Negate_DWWD(Name x, Name r);
void Negate_DWDW(Name x, Name r);
void Negate_FLBT(Name x, Name r);
void Negate_FLBI(Name x, Name r, int b2);
void Negate_FLFL(Name x, Name r);

// The members as data: operator ('-' or '~'), source and result words, and a
// uniform call taking every argument (unused ones are ignored).
struct Unary_member {
    std::string_view name;
    char sign;
    Kind_word_code source;
    Kind_word_code result;
    void (*call)(Name x, int b1, Name r, int b2);
};
extern const std::array<Unary_member, 55> Unary_members;

// The member for a sign and the two words; nullptr when there is none.
const Unary_member* Find_unary_member(char sign, Kind_word_code source, Kind_word_code result);

}  // namespace quarlo
