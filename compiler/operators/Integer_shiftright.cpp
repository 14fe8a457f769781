/*
 * Implements the right shift for the integer kinds as one free function per combination: five
 * kinds for op1, five for op2 and five result forms, 125 in all. None of them shifts anything
 * itself. Each spells its own combination as six letters and hands its arguments to Shift_right,
 * which adds the direction and passes everything on to Shift_member. The functions return no
 * value, and they keep no state of their own between calls.
 */
#include "operators/Integer_shiftright.h"

#include "operators/Shift_patterns.h"

namespace quarlo {

namespace {

// Brings the differing parameter lists to one fixed list in which each string is followed by a
// bit, whether or not its kind has one. Callers put 0 where their kind has no bit and an empty
// literal where they have no res. The unnamed namespace keeps the helper local to this source, so
// another unit can define its own Shift_right without a clash at link time. signature is only a
// view; the callers pass string literals, which outlive the call.
void Shift_right(std::string_view signature, const std::string& op1, uint8_t bit1, const std::string& op2, uint8_t bit2,
          const std::string& res, uint8_t bitr) {
    // The direction is the one argument that does not come from the caller, and fixing it here
    // means no member can select another. The rest keeps its order. Exchanging bit1 and bit2 would
    // still compile and would attach each bit to the other operand.
    Shift_member(Shift_direction::Right, signature, op1, bit1, op2, bit2, res, bitr);
}

}  // namespace

// The definitions sit inside namespace quarlo without a qualifier. One moved outside it would
// define a different function and leave the declared one without a body.
void Shiftright_BTBTWR(const std::string& op1, const std::string& op2) {
    // A WR member has no res parameter, so a literal fills that slot. The temporary std::string
    // built from it lives until the whole call expression has finished, which covers the nested
    // call to Shift_member.
    Shift_right("BTBTWR", op1, 0, op2, 0, "", 0);
}

// res says where the result goes and is not itself an output of this C++ function: it is a const
// reference, so the caller's string is not changed through it.
void Shiftright_BTBTBT(const std::string& op1, const std::string& op2, const std::string& res) {
    // The text has to equal the letters after the underscore in the function's name. The compiler
    // does not compare them: with "BTBTWD" in this place the code would still build, and
    // Shift_member would be asked for a different result kind.
    Shift_right("BTBTBT", op1, 0, op2, 0, res, 0);
}

// Traced through, Shiftright_BTBTBI("A", "B", "C", 5) calls Shift_right("BTBTBI", "A", 0, "B", 0,
// "C", 5), which calls Shift_member with Shift_direction::Right in front of the same seven values.
void Shiftright_BTBTBI(const std::string& op1, const std::string& op2, const std::string& res, uint8_t bitr) {
    Shift_right("BTBTBI", op1, 0, op2, 0, res, bitr);
}

void Shiftright_BTBTWD(const std::string& op1, const std::string& op2, const std::string& res) {
    Shift_right("BTBTWD", op1, 0, op2, 0, res, 0);
}

void Shiftright_BTNMWR(const std::string& op1, const std::string& op2) {
    // Apart from the signature this call equals the one in BTBTWR, so the kind of op2 reaches
    // Shift_member through these letters alone.
    Shift_right("BTNMWR", op1, 0, op2, 0, "", 0);
}

void Shiftright_BTNMBT(const std::string& op1, const std::string& op2, const std::string& res) {
    Shift_right("BTNMBT", op1, 0, op2, 0, res, 0);
}

void Shiftright_BTNMBI(const std::string& op1, const std::string& op2, const std::string& res, uint8_t bitr) {
    Shift_right("BTNMBI", op1, 0, op2, 0, res, bitr);
}

void Shiftright_BTNMWD(const std::string& op1, const std::string& op2, const std::string& res) {
    Shift_right("BTNMWD", op1, 0, op2, 0, res, 0);
}

void Shiftright_BTBIWR(const std::string& op1, const std::string& op2, uint8_t bit2) {
    // The 0 after op1 fills the bit1 slot, since BT has no bit, and bit2 is the caller's value. If
    // the caller's bit2 is 0 as well, both slots hold 0 and only the signature tells which operand
    // is BI.
    Shift_right("BTBIWR", op1, 0, op2, bit2, "", 0);
}

void Shiftright_BTBIBT(const std::string& op1, const std::string& op2, uint8_t bit2, const std::string& res) {
    Shift_right("BTBIBT", op1, 0, op2, bit2, res, 0);
}

void Shiftright_BTBIBI(const std::string& op1, const std::string& op2, uint8_t bit2, const std::string& res, uint8_t bitr) {
    // The 0 between op1 and op2 has to stay. Without it op2 would land in a uint8_t slot, and the
    // call would not compile.
    Shift_right("BTBIBI", op1, 0, op2, bit2, res, bitr);
}

void Shiftright_BTBIWD(const std::string& op1, const std::string& op2, uint8_t bit2, const std::string& res) {
    Shift_right("BTBIWD", op1, 0, op2, bit2, res, 0);
}

void Shiftright_BTWDWR(const std::string& op1, const std::string& op2) {
    Shift_right("BTWDWR", op1, 0, op2, 0, "", 0);
}

void Shiftright_BTWDBT(const std::string& op1, const std::string& op2, const std::string& res) {
    Shift_right("BTWDBT", op1, 0, op2, 0, res, 0);
}

void Shiftright_BTWDBI(const std::string& op1, const std::string& op2, const std::string& res, uint8_t bitr) {
    Shift_right("BTWDBI", op1, 0, op2, 0, res, bitr);
}

void Shiftright_BTWDWD(const std::string& op1, const std::string& op2, const std::string& res) {
    Shift_right("BTWDWD", op1, 0, op2, 0, res, 0);
}

// None of the members checks that a string really is of the kind its name promises. The strings
// are forwarded as given, so picking the member that fits the operands is up to the caller.
void Shiftright_NMBTWR(const std::string& op1, const std::string& op2) {
    Shift_right("NMBTWR", op1, 0, op2, 0, "", 0);
}

void Shiftright_NMBTBT(const std::string& op1, const std::string& op2, const std::string& res) {
    Shift_right("NMBTBT", op1, 0, op2, 0, res, 0);
}

void Shiftright_NMBTBI(const std::string& op1, const std::string& op2, const std::string& res, uint8_t bitr) {
    Shift_right("NMBTBI", op1, 0, op2, 0, res, bitr);
}

void Shiftright_NMBTWD(const std::string& op1, const std::string& op2, const std::string& res) {
    Shift_right("NMBTWD", op1, 0, op2, 0, res, 0);
}

// Even with two NM operands nothing is worked out ahead at this level; both go on as text, as in
// the other members.
void Shiftright_NMNMWR(const std::string& op1, const std::string& op2) {
    Shift_right("NMNMWR", op1, 0, op2, 0, "", 0);
}

void Shiftright_NMNMBT(const std::string& op1, const std::string& op2, const std::string& res) {
    Shift_right("NMNMBT", op1, 0, op2, 0, res, 0);
}

void Shiftright_NMNMBI(const std::string& op1, const std::string& op2, const std::string& res, uint8_t bitr) {
    Shift_right("NMNMBI", op1, 0, op2, 0, res, bitr);
}

void Shiftright_NMNMWD(const std::string& op1, const std::string& op2, const std::string& res) {
    Shift_right("NMNMWD", op1, 0, op2, 0, res, 0);
}

void Shiftright_NMBIWR(const std::string& op1, const std::string& op2, uint8_t bit2) {
    Shift_right("NMBIWR", op1, 0, op2, bit2, "", 0);
}

void Shiftright_NMBIBT(const std::string& op1, const std::string& op2, uint8_t bit2, const std::string& res) {
    Shift_right("NMBIBT", op1, 0, op2, bit2, res, 0);
}

void Shiftright_NMBIBI(const std::string& op1, const std::string& op2, uint8_t bit2, const std::string& res, uint8_t bitr) {
    // With bit2 = 3 and bitr = 5 the three bit slots become 0, 3, 5. There is no range check on
    // the way: a uint8_t holds 0 to 255, and a value such as 200 would be forwarded unchanged.
    Shift_right("NMBIBI", op1, 0, op2, bit2, res, bitr);
}

void Shiftright_NMBIWD(const std::string& op1, const std::string& op2, uint8_t bit2, const std::string& res) {
    Shift_right("NMBIWD", op1, 0, op2, bit2, res, 0);
}

void Shiftright_NMWDWR(const std::string& op1, const std::string& op2) {
    Shift_right("NMWDWR", op1, 0, op2, 0, "", 0);
}

void Shiftright_NMWDBT(const std::string& op1, const std::string& op2, const std::string& res) {
    // op1 and res are separate const references, so a caller can pass the same string for both.
    // This layer neither compares them nor treats that case differently.
    Shift_right("NMWDBT", op1, 0, op2, 0, res, 0);
}

void Shiftright_NMWDBI(const std::string& op1, const std::string& op2, const std::string& res, uint8_t bitr) {
    Shift_right("NMWDBI", op1, 0, op2, 0, res, bitr);
}

void Shiftright_NMWDWD(const std::string& op1, const std::string& op2, const std::string& res) {
    Shift_right("NMWDWD", op1, 0, op2, 0, res, 0);
}

void Shiftright_BIBTWR(const std::string& op1, uint8_t bit1, const std::string& op2) {
    // The mirror image of BTBIWR: there the 0 fills the first bit slot, here the second. Writing
    // 0, op2, bit1 instead would compile and give the bit of op1 to op2.
    Shift_right("BIBTWR", op1, bit1, op2, 0, "", 0);
}

void Shiftright_BIBTBT(const std::string& op1, uint8_t bit1, const std::string& op2, const std::string& res) {
    Shift_right("BIBTBT", op1, bit1, op2, 0, res, 0);
}

void Shiftright_BIBTBI(const std::string& op1, uint8_t bit1, const std::string& op2, const std::string& res, uint8_t bitr) {
    // Called with bit1 = 2 and bitr = 7, this fills the bit slots with 2, 0, 7. The middle 0
    // belongs to op2, whose kind BT has no bit.
    Shift_right("BIBTBI", op1, bit1, op2, 0, res, bitr);
}

void Shiftright_BIBTWD(const std::string& op1, uint8_t bit1, const std::string& op2, const std::string& res) {
    Shift_right("BIBTWD", op1, bit1, op2, 0, res, 0);
}

void Shiftright_BINMWR(const std::string& op1, uint8_t bit1, const std::string& op2) {
    Shift_right("BINMWR", op1, bit1, op2, 0, "", 0);
}

void Shiftright_BINMBT(const std::string& op1, uint8_t bit1, const std::string& op2, const std::string& res) {
    Shift_right("BINMBT", op1, bit1, op2, 0, res, 0);
}

void Shiftright_BINMBI(const std::string& op1, uint8_t bit1, const std::string& op2, const std::string& res, uint8_t bitr) {
    Shift_right("BINMBI", op1, bit1, op2, 0, res, bitr);
}

void Shiftright_BINMWD(const std::string& op1, uint8_t bit1, const std::string& op2, const std::string& res) {
    Shift_right("BINMWD", op1, bit1, op2, 0, res, 0);
}

void Shiftright_BIBIWR(const std::string& op1, uint8_t bit1, const std::string& op2, uint8_t bit2) {
    // Both operand bits come from the caller. Only the last slot gets a 0, because there is no res
    // for a bit to belong to.
    Shift_right("BIBIWR", op1, bit1, op2, bit2, "", 0);
}

void Shiftright_BIBIBT(const std::string& op1, uint8_t bit1, const std::string& op2, uint8_t bit2, const std::string& res) {
    Shift_right("BIBIBT", op1, bit1, op2, bit2, res, 0);
}

void Shiftright_BIBIBI(const std::string& op1, uint8_t bit1, const std::string& op2, uint8_t bit2, const std::string& res, uint8_t bitr) {
    // The only member that fills no slot by itself: all six parameters go on as received, in the
    // order in which Shift_right takes them.
    Shift_right("BIBIBI", op1, bit1, op2, bit2, res, bitr);
}

void Shiftright_BIBIWD(const std::string& op1, uint8_t bit1, const std::string& op2, uint8_t bit2, const std::string& res) {
    Shift_right("BIBIWD", op1, bit1, op2, bit2, res, 0);
}

void Shiftright_BIWDWR(const std::string& op1, uint8_t bit1, const std::string& op2) {
    Shift_right("BIWDWR", op1, bit1, op2, 0, "", 0);
}

void Shiftright_BIWDBT(const std::string& op1, uint8_t bit1, const std::string& op2, const std::string& res) {
    Shift_right("BIWDBT", op1, bit1, op2, 0, res, 0);
}

void Shiftright_BIWDBI(const std::string& op1, uint8_t bit1, const std::string& op2, const std::string& res, uint8_t bitr) {
    Shift_right("BIWDBI", op1, bit1, op2, 0, res, bitr);
}

void Shiftright_BIWDWD(const std::string& op1, uint8_t bit1, const std::string& op2, const std::string& res) {
    Shift_right("BIWDWD", op1, bit1, op2, 0, res, 0);
}

// WD has no bit, so the slot after op1 is 0 again from here on. A bit1 left over from copying a BI
// member would not compile, since no such parameter exists here.
void Shiftright_WDBTWR(const std::string& op1, const std::string& op2) {
    Shift_right("WDBTWR", op1, 0, op2, 0, "", 0);
}

void Shiftright_WDBTBT(const std::string& op1, const std::string& op2, const std::string& res) {
    Shift_right("WDBTBT", op1, 0, op2, 0, res, 0);
}

void Shiftright_WDBTBI(const std::string& op1, const std::string& op2, const std::string& res, uint8_t bitr) {
    Shift_right("WDBTBI", op1, 0, op2, 0, res, bitr);
}

void Shiftright_WDBTWD(const std::string& op1, const std::string& op2, const std::string& res) {
    Shift_right("WDBTWD", op1, 0, op2, 0, res, 0);
}

void Shiftright_WDNMWR(const std::string& op1, const std::string& op2) {
    Shift_right("WDNMWR", op1, 0, op2, 0, "", 0);
}

void Shiftright_WDNMBT(const std::string& op1, const std::string& op2, const std::string& res) {
    Shift_right("WDNMBT", op1, 0, op2, 0, res, 0);
}

void Shiftright_WDNMBI(const std::string& op1, const std::string& op2, const std::string& res, uint8_t bitr) {
    Shift_right("WDNMBI", op1, 0, op2, 0, res, bitr);
}

void Shiftright_WDNMWD(const std::string& op1, const std::string& op2, const std::string& res) {
    Shift_right("WDNMWD", op1, 0, op2, 0, res, 0);
}

void Shiftright_WDBIWR(const std::string& op1, const std::string& op2, uint8_t bit2) {
    // The parameters are those of BTBIWR and NMBIWR, so to the compiler the three functions are
    // interchangeable. The leading WD is what sets this request apart for Shift_member.
    Shift_right("WDBIWR", op1, 0, op2, bit2, "", 0);
}

void Shiftright_WDBIBT(const std::string& op1, const std::string& op2, uint8_t bit2, const std::string& res) {
    Shift_right("WDBIBT", op1, 0, op2, bit2, res, 0);
}

void Shiftright_WDBIBI(const std::string& op1, const std::string& op2, uint8_t bit2, const std::string& res, uint8_t bitr) {
    Shift_right("WDBIBI", op1, 0, op2, bit2, res, bitr);
}

void Shiftright_WDBIWD(const std::string& op1, const std::string& op2, uint8_t bit2, const std::string& res) {
    Shift_right("WDBIWD", op1, 0, op2, bit2, res, 0);
}

// Equal kinds do not make the operands interchangeable. They are told apart by position alone, and
// because the signature reads the same both ways round, it could not reveal an exchange of the
// two.
void Shiftright_WDWDWR(const std::string& op1, const std::string& op2) {
    Shift_right("WDWDWR", op1, 0, op2, 0, "", 0);
}

void Shiftright_WDWDBT(const std::string& op1, const std::string& op2, const std::string& res) {
    Shift_right("WDWDBT", op1, 0, op2, 0, res, 0);
}

void Shiftright_WDWDBI(const std::string& op1, const std::string& op2, const std::string& res, uint8_t bitr) {
    Shift_right("WDWDBI", op1, 0, op2, 0, res, bitr);
}

void Shiftright_WDWDWD(const std::string& op1, const std::string& op2, const std::string& res) {
    Shift_right("WDWDWD", op1, 0, op2, 0, res, 0);
}

// The seven WR members that pair DW with BT, NM, WD or DW itself stand together here, before the
// DW members that have a res. BIDWWR and DWBIWR are with their own groups further down.
void Shiftright_BTDWWR(const std::string& op1, const std::string& op2) {
    Shift_right("BTDWWR", op1, 0, op2, 0, "", 0);
}

void Shiftright_NMDWWR(const std::string& op1, const std::string& op2) {
    Shift_right("NMDWWR", op1, 0, op2, 0, "", 0);
}

void Shiftright_WDDWWR(const std::string& op1, const std::string& op2) {
    Shift_right("WDDWWR", op1, 0, op2, 0, "", 0);
}

// The counterpart of BTDWWR with the kinds of op1 and op2 reversed. The parameter lists are equal,
// so only the name and the signature keep the two cases apart.
void Shiftright_DWBTWR(const std::string& op1, const std::string& op2) {
    Shift_right("DWBTWR", op1, 0, op2, 0, "", 0);
}

void Shiftright_DWNMWR(const std::string& op1, const std::string& op2) {
    Shift_right("DWNMWR", op1, 0, op2, 0, "", 0);
}

void Shiftright_DWWDWR(const std::string& op1, const std::string& op2) {
    Shift_right("DWWDWR", op1, 0, op2, 0, "", 0);
}

void Shiftright_DWDWWR(const std::string& op1, const std::string& op2) {
    Shift_right("DWDWWR", op1, 0, op2, 0, "", 0);
}

void Shiftright_BTBTDW(const std::string& op1, const std::string& op2, const std::string& res) {
    // BTBTBT, BTBTWD and this member receive the same three strings and forward the same zeros.
    // The last two letters alone carry the result kind.
    Shift_right("BTBTDW", op1, 0, op2, 0, res, 0);
}

void Shiftright_BTNMDW(const std::string& op1, const std::string& op2, const std::string& res) {
    Shift_right("BTNMDW", op1, 0, op2, 0, res, 0);
}

void Shiftright_BTBIDW(const std::string& op1, const std::string& op2, uint8_t bit2, const std::string& res) {
    // The final 0 belongs to res, because DW has no bit, and bit2 stays next to op2.
    Shift_right("BTBIDW", op1, 0, op2, bit2, res, 0);
}

void Shiftright_BTWDDW(const std::string& op1, const std::string& op2, const std::string& res) {
    Shift_right("BTWDDW", op1, 0, op2, 0, res, 0);
}

void Shiftright_BTDWBT(const std::string& op1, const std::string& op2, const std::string& res) {
    Shift_right("BTDWBT", op1, 0, op2, 0, res, 0);
}

void Shiftright_BTDWBI(const std::string& op1, const std::string& op2, const std::string& res, uint8_t bitr) {
    // The 25 members whose signature ends in BI, one for each operand pair, are the ones that
    // forward bitr. The others put 0 in the last slot.
    Shift_right("BTDWBI", op1, 0, op2, 0, res, bitr);
}

void Shiftright_BTDWWD(const std::string& op1, const std::string& op2, const std::string& res) {
    Shift_right("BTDWWD", op1, 0, op2, 0, res, 0);
}

void Shiftright_BTDWDW(const std::string& op1, const std::string& op2, const std::string& res) {
    Shift_right("BTDWDW", op1, 0, op2, 0, res, 0);
}

void Shiftright_NMBTDW(const std::string& op1, const std::string& op2, const std::string& res) {
    Shift_right("NMBTDW", op1, 0, op2, 0, res, 0);
}

void Shiftright_NMNMDW(const std::string& op1, const std::string& op2, const std::string& res) {
    Shift_right("NMNMDW", op1, 0, op2, 0, res, 0);
}

// Third of its four, since op2 runs BT, NM, BI, WD in the groups with a DW result. The order has
// no effect at run time, but it matches the left-shift declarations suffix by suffix, which lets
// the two sets be compared entry by entry.
void Shiftright_NMBIDW(const std::string& op1, const std::string& op2, uint8_t bit2, const std::string& res) {
    Shift_right("NMBIDW", op1, 0, op2, bit2, res, 0);
}

void Shiftright_NMWDDW(const std::string& op1, const std::string& op2, const std::string& res) {
    Shift_right("NMWDDW", op1, 0, op2, 0, res, 0);
}

void Shiftright_NMDWBT(const std::string& op1, const std::string& op2, const std::string& res) {
    Shift_right("NMDWBT", op1, 0, op2, 0, res, 0);
}

void Shiftright_NMDWBI(const std::string& op1, const std::string& op2, const std::string& res, uint8_t bitr) {
    Shift_right("NMDWBI", op1, 0, op2, 0, res, bitr);
}

void Shiftright_NMDWWD(const std::string& op1, const std::string& op2, const std::string& res) {
    Shift_right("NMDWWD", op1, 0, op2, 0, res, 0);
}

void Shiftright_NMDWDW(const std::string& op1, const std::string& op2, const std::string& res) {
    Shift_right("NMDWDW", op1, 0, op2, 0, res, 0);
}

// The other BIBT members, ending in WR, BT, BI and WD, are defined much further up. A change meant
// for the whole operand pair has to reach both places.
void Shiftright_BIBTDW(const std::string& op1, uint8_t bit1, const std::string& op2, const std::string& res) {
    Shift_right("BIBTDW", op1, bit1, op2, 0, res, 0);
}

void Shiftright_BINMDW(const std::string& op1, uint8_t bit1, const std::string& op2, const std::string& res) {
    Shift_right("BINMDW", op1, bit1, op2, 0, res, 0);
}

void Shiftright_BIBIDW(const std::string& op1, uint8_t bit1, const std::string& op2, uint8_t bit2, const std::string& res) {
    // Two of the three bit slots are the caller's. The pairs are op1 with bit1, op2 with bit2, and
    // res with 0.
    Shift_right("BIBIDW", op1, bit1, op2, bit2, res, 0);
}

void Shiftright_BIWDDW(const std::string& op1, uint8_t bit1, const std::string& op2, const std::string& res) {
    Shift_right("BIWDDW", op1, bit1, op2, 0, res, 0);
}

void Shiftright_WDBTDW(const std::string& op1, const std::string& op2, const std::string& res) {
    Shift_right("WDBTDW", op1, 0, op2, 0, res, 0);
}

void Shiftright_WDNMDW(const std::string& op1, const std::string& op2, const std::string& res) {
    Shift_right("WDNMDW", op1, 0, op2, 0, res, 0);
}

void Shiftright_WDBIDW(const std::string& op1, const std::string& op2, uint8_t bit2, const std::string& res) {
    Shift_right("WDBIDW", op1, 0, op2, bit2, res, 0);
}

void Shiftright_WDWDDW(const std::string& op1, const std::string& op2, const std::string& res) {
    Shift_right("WDWDDW", op1, 0, op2, 0, res, 0);
}

void Shiftright_WDDWBT(const std::string& op1, const std::string& op2, const std::string& res) {
    // Nothing is truncated or widened at this level. The letters BT at the end are what tells
    // Shift_member which result kind is wanted.
    Shift_right("WDDWBT", op1, 0, op2, 0, res, 0);
}

void Shiftright_WDDWBI(const std::string& op1, const std::string& op2, const std::string& res, uint8_t bitr) {
    Shift_right("WDDWBI", op1, 0, op2, 0, res, bitr);
}

void Shiftright_WDDWWD(const std::string& op1, const std::string& op2, const std::string& res) {
    Shift_right("WDDWWD", op1, 0, op2, 0, res, 0);
}

void Shiftright_WDDWDW(const std::string& op1, const std::string& op2, const std::string& res) {
    Shift_right("WDDWDW", op1, 0, op2, 0, res, 0);
}

// DWBTWR is not repeated in this group, as it stands with the earlier WR members. A second
// definition would be a redefinition error, unlike a repeated declaration.
void Shiftright_DWBTBT(const std::string& op1, const std::string& op2, const std::string& res) {
    Shift_right("DWBTBT", op1, 0, op2, 0, res, 0);
}

void Shiftright_DWBTBI(const std::string& op1, const std::string& op2, const std::string& res, uint8_t bitr) {
    Shift_right("DWBTBI", op1, 0, op2, 0, res, bitr);
}

void Shiftright_DWBTWD(const std::string& op1, const std::string& op2, const std::string& res) {
    Shift_right("DWBTWD", op1, 0, op2, 0, res, 0);
}

void Shiftright_DWBTDW(const std::string& op1, const std::string& op2, const std::string& res) {
    Shift_right("DWBTDW", op1, 0, op2, 0, res, 0);
}

// This group holds all five result forms, the WR one included. For example, Shiftright_BIDWWR("A",
// 4, "B") becomes Shift_right("BIDWWR", "A", 4, "B", 0, "", 0).
void Shiftright_BIDWWR(const std::string& op1, uint8_t bit1, const std::string& op2) {
    Shift_right("BIDWWR", op1, bit1, op2, 0, "", 0);
}

void Shiftright_BIDWBT(const std::string& op1, uint8_t bit1, const std::string& op2, const std::string& res) {
    Shift_right("BIDWBT", op1, bit1, op2, 0, res, 0);
}

void Shiftright_BIDWBI(const std::string& op1, uint8_t bit1, const std::string& op2, const std::string& res, uint8_t bitr) {
    // bit1 is the third argument of Shift_right and bitr the seventh. Exchanged, they would still
    // compile, and op1 and res would each receive the other's bit.
    Shift_right("BIDWBI", op1, bit1, op2, 0, res, bitr);
}

void Shiftright_BIDWWD(const std::string& op1, uint8_t bit1, const std::string& op2, const std::string& res) {
    Shift_right("BIDWWD", op1, bit1, op2, 0, res, 0);
}

void Shiftright_BIDWDW(const std::string& op1, uint8_t bit1, const std::string& op2, const std::string& res) {
    Shift_right("BIDWDW", op1, bit1, op2, 0, res, 0);
}

// Here the bit is the caller's third argument and belongs to op2; in BIDWWR it is the second and
// belongs to op1. Mixing up the two forms fails to compile, because a string and a uint8_t would
// trade places.
void Shiftright_DWBIWR(const std::string& op1, const std::string& op2, uint8_t bit2) {
    Shift_right("DWBIWR", op1, 0, op2, bit2, "", 0);
}

void Shiftright_DWBIBT(const std::string& op1, const std::string& op2, uint8_t bit2, const std::string& res) {
    Shift_right("DWBIBT", op1, 0, op2, bit2, res, 0);
}

void Shiftright_DWBIBI(const std::string& op1, const std::string& op2, uint8_t bit2, const std::string& res, uint8_t bitr) {
    // With bit2 = 0 and bitr = 0 all three bit slots are 0, exactly as in DWWDWD. The kinds cannot
    // be worked out from the values, so the signature has to carry them.
    Shift_right("DWBIBI", op1, 0, op2, bit2, res, bitr);
}

void Shiftright_DWBIWD(const std::string& op1, const std::string& op2, uint8_t bit2, const std::string& res) {
    Shift_right("DWBIWD", op1, 0, op2, bit2, res, 0);
}

void Shiftright_DWBIDW(const std::string& op1, const std::string& op2, uint8_t bit2, const std::string& res) {
    Shift_right("DWBIDW", op1, 0, op2, bit2, res, 0);
}

void Shiftright_DWNMBT(const std::string& op1, const std::string& op2, const std::string& res) {
    Shift_right("DWNMBT", op1, 0, op2, 0, res, 0);
}

void Shiftright_DWNMBI(const std::string& op1, const std::string& op2, const std::string& res, uint8_t bitr) {
    Shift_right("DWNMBI", op1, 0, op2, 0, res, bitr);
}

void Shiftright_DWNMWD(const std::string& op1, const std::string& op2, const std::string& res) {
    Shift_right("DWNMWD", op1, 0, op2, 0, res, 0);
}

void Shiftright_DWNMDW(const std::string& op1, const std::string& op2, const std::string& res) {
    Shift_right("DWNMDW", op1, 0, op2, 0, res, 0);
}

void Shiftright_DWWDBT(const std::string& op1, const std::string& op2, const std::string& res) {
    // Empty strings are not tested for at this level. An empty res from a caller is forwarded just
    // like the literal of a WR member, and the last two letters keep the two cases apart.
    Shift_right("DWWDBT", op1, 0, op2, 0, res, 0);
}

void Shiftright_DWWDBI(const std::string& op1, const std::string& op2, const std::string& res, uint8_t bitr) {
    Shift_right("DWWDBI", op1, 0, op2, 0, res, bitr);
}

void Shiftright_DWWDWD(const std::string& op1, const std::string& op2, const std::string& res) {
    Shift_right("DWWDWD", op1, 0, op2, 0, res, 0);
}

void Shiftright_DWWDDW(const std::string& op1, const std::string& op2, const std::string& res) {
    Shift_right("DWWDDW", op1, 0, op2, 0, res, 0);
}

// Together with DWDWWR further up, these four members give the pair DW, DW its five result forms.
void Shiftright_DWDWBT(const std::string& op1, const std::string& op2, const std::string& res) {
    Shift_right("DWDWBT", op1, 0, op2, 0, res, 0);
}

void Shiftright_DWDWBI(const std::string& op1, const std::string& op2, const std::string& res, uint8_t bitr) {
    Shift_right("DWDWBI", op1, 0, op2, 0, res, bitr);
}

void Shiftright_DWDWWD(const std::string& op1, const std::string& op2, const std::string& res) {
    Shift_right("DWDWWD", op1, 0, op2, 0, res, 0);
}

// NM has no result form and WR no operand form, which leaves five choices in each place. One more
// kind usable in all three places would raise 5 x 5 x 5 = 125 to 6 x 6 x 6 = 216, so it would need
// 91 new members here.
void Shiftright_DWDWDW(const std::string& op1, const std::string& op2, const std::string& res) {
    Shift_right("DWDWDW", op1, 0, op2, 0, res, 0);
}
}  // namespace quarlo
