/*
 * Gives each combination of operand and result kinds for a left shift its own function, and sends
 * all of them through one local helper to Shift_member with the direction Left. A member adds two
 * things to its parameters: its signature as a literal, and fillers for the places its kinds do
 * not use, 0 for a bit number and an empty string for a WR result. There is no state and no order
 * of calls here; the work itself is done in Shift_member. What must hold is that function name,
 * literal and filled places agree, since nothing in this unit checks it.
 */
#include "operators/Integer_shiftleft.h"

#include "operators/Shift_patterns.h"

namespace quarlo {

namespace {

// Takes the widest shape any signature needs: three names, each followed by its bit number. The
// names share one type and the bit numbers another, so exchanging op1 with op2, or bit2 with bitr,
// still compiles and goes unnoticed. Internal linkage keeps the name from clashing with a helper
// of the same name in another unit.
void Shift_left(std::string_view signature, const std::string& op1, uint8_t bit1, const std::string& op2, uint8_t bit2,
          const std::string& res, uint8_t bitr) {
    // The direction is set in this one place, so no member can pass a different one. The other
    // arguments go on in the same order and unchanged, without comparing the signature to the
    // places filled.
    Shift_member(Shift_direction::Left, signature, op1, bit1, op2, bit2, res, bitr);
}

}  // namespace

// A WR result has no destination, so res is filled with an empty string and bitr with 0. The
// temporary string made from the literal lives until the whole call expression ends, which covers
// the nested call to Shift_member but no reference kept after it.
void Shiftleft_BTBTWR(const std::string& op1, const std::string& op2) {
    Shift_left("BTBTWR", op1, 0, op2, 0, "", 0);
}

// The first member with a real destination: res takes the place of the empty string, while all
// three bit numbers remain fillers.
void Shiftleft_BTBTBT(const std::string& op1, const std::string& op2, const std::string& res) {
    Shift_left("BTBTBT", op1, 0, op2, 0, res, 0);
}

// bitr is the bit number of res and goes last. A value of 0 here means bit 0 of res, while the
// same 0 in BTBTBT means nothing; only the last pair of the signature tells the two apart.
void Shiftleft_BTBTBI(const std::string& op1, const std::string& op2, const std::string& res, uint8_t bitr) {
    Shift_left("BTBTBI", op1, 0, op2, 0, res, bitr);
}

// Passes the same arguments as BTBTBT apart from the literal. The literal is therefore the only
// thing that tells a WD result from a BT one, and a copied line with the old literal would compile
// and select the wrong kind.
void Shiftleft_BTBTWD(const std::string& op1, const std::string& op2, const std::string& res) {
    Shift_left("BTBTWD", op1, 0, op2, 0, res, 0);
}

// A constant count arrives as text in op2, just as a variable's name does. NM in the second pair
// is the one sign of the difference.
void Shiftleft_BTNMWR(const std::string& op1, const std::string& op2) {
    Shift_left("BTNMWR", op1, 0, op2, 0, "", 0);
}

void Shiftleft_BTNMBT(const std::string& op1, const std::string& op2, const std::string& res) {
    Shift_left("BTNMBT", op1, 0, op2, 0, res, 0);
}

void Shiftleft_BTNMBI(const std::string& op1, const std::string& op2, const std::string& res, uint8_t bitr) {
    Shift_left("BTNMBI", op1, 0, op2, 0, res, bitr);
}

void Shiftleft_BTNMWD(const std::string& op1, const std::string& op2, const std::string& res) {
    Shift_left("BTNMWD", op1, 0, op2, 0, res, 0);
}

// bit2 goes in the place after op2, and the 0 after op1 is a filler. With bit2 = 3 the helper
// receives op1, 0, op2, 3, an empty string, 0.
void Shiftleft_BTBIWR(const std::string& op1, const std::string& op2, uint8_t bit2) {
    Shift_left("BTBIWR", op1, 0, op2, bit2, "", 0);
}

void Shiftleft_BTBIBT(const std::string& op1, const std::string& op2, uint8_t bit2, const std::string& res) {
    Shift_left("BTBIBT", op1, 0, op2, bit2, res, 0);
}

// Two bit numbers of the same type arrive here for different names: bit2 selects within op2 and
// bitr within res. Exchanging them would compile and address two wrong bits.
void Shiftleft_BTBIBI(const std::string& op1, const std::string& op2, uint8_t bit2, const std::string& res, uint8_t bitr) {
    Shift_left("BTBIBI", op1, 0, op2, bit2, res, bitr);
}

void Shiftleft_BTBIWD(const std::string& op1, const std::string& op2, uint8_t bit2, const std::string& res) {
    Shift_left("BTBIWD", op1, 0, op2, bit2, res, 0);
}

// Differs from BTBTWR only in the second pair of the literal, so the width of the count is known
// further on from the signature alone.
void Shiftleft_BTWDWR(const std::string& op1, const std::string& op2) {
    Shift_left("BTWDWR", op1, 0, op2, 0, "", 0);
}

void Shiftleft_BTWDBT(const std::string& op1, const std::string& op2, const std::string& res) {
    Shift_left("BTWDBT", op1, 0, op2, 0, res, 0);
}

void Shiftleft_BTWDBI(const std::string& op1, const std::string& op2, const std::string& res, uint8_t bitr) {
    Shift_left("BTWDBI", op1, 0, op2, 0, res, bitr);
}

void Shiftleft_BTWDWD(const std::string& op1, const std::string& op2, const std::string& res) {
    Shift_left("BTWDWD", op1, 0, op2, 0, res, 0);
}

// From here the value to shift is the constant. The argument list is the same as for BTBTWR, so
// the first pair of the literal has to carry that fact.
void Shiftleft_NMBTWR(const std::string& op1, const std::string& op2) {
    Shift_left("NMBTWR", op1, 0, op2, 0, "", 0);
}

void Shiftleft_NMBTBT(const std::string& op1, const std::string& op2, const std::string& res) {
    Shift_left("NMBTBT", op1, 0, op2, 0, res, 0);
}

void Shiftleft_NMBTBI(const std::string& op1, const std::string& op2, const std::string& res, uint8_t bitr) {
    Shift_left("NMBTBI", op1, 0, op2, 0, res, bitr);
}

void Shiftleft_NMBTWD(const std::string& op1, const std::string& op2, const std::string& res) {
    Shift_left("NMBTWD", op1, 0, op2, 0, res, 0);
}

// Both operands are constants, yet nothing is computed here: the two texts go on like any others.
void Shiftleft_NMNMWR(const std::string& op1, const std::string& op2) {
    Shift_left("NMNMWR", op1, 0, op2, 0, "", 0);
}

void Shiftleft_NMNMBT(const std::string& op1, const std::string& op2, const std::string& res) {
    Shift_left("NMNMBT", op1, 0, op2, 0, res, 0);
}

void Shiftleft_NMNMBI(const std::string& op1, const std::string& op2, const std::string& res, uint8_t bitr) {
    Shift_left("NMNMBI", op1, 0, op2, 0, res, bitr);
}

void Shiftleft_NMNMWD(const std::string& op1, const std::string& op2, const std::string& res) {
    Shift_left("NMNMWD", op1, 0, op2, 0, res, 0);
}

// The bit number of the count keeps its place after op2 whatever the kind of op1, so this call
// matches BTBIWR except for the literal.
void Shiftleft_NMBIWR(const std::string& op1, const std::string& op2, uint8_t bit2) {
    Shift_left("NMBIWR", op1, 0, op2, bit2, "", 0);
}

void Shiftleft_NMBIBT(const std::string& op1, const std::string& op2, uint8_t bit2, const std::string& res) {
    Shift_left("NMBIBT", op1, 0, op2, bit2, res, 0);
}

void Shiftleft_NMBIBI(const std::string& op1, const std::string& op2, uint8_t bit2, const std::string& res, uint8_t bitr) {
    Shift_left("NMBIBI", op1, 0, op2, bit2, res, bitr);
}

void Shiftleft_NMBIWD(const std::string& op1, const std::string& op2, uint8_t bit2, const std::string& res) {
    Shift_left("NMBIWD", op1, 0, op2, bit2, res, 0);
}

void Shiftleft_NMWDWR(const std::string& op1, const std::string& op2) {
    Shift_left("NMWDWR", op1, 0, op2, 0, "", 0);
}

// A constant value, a word count and a byte result meet here, three different kinds behind three
// plain names.
void Shiftleft_NMWDBT(const std::string& op1, const std::string& op2, const std::string& res) {
    Shift_left("NMWDBT", op1, 0, op2, 0, res, 0);
}

void Shiftleft_NMWDBI(const std::string& op1, const std::string& op2, const std::string& res, uint8_t bitr) {
    Shift_left("NMWDBI", op1, 0, op2, 0, res, bitr);
}

void Shiftleft_NMWDWD(const std::string& op1, const std::string& op2, const std::string& res) {
    Shift_left("NMWDWD", op1, 0, op2, 0, res, 0);
}

// bit1 is the second parameter here, directly after op1. BTBIWR has the same three parameter types
// but with the number at the end, so a caller that mixes up the two orders while passing a uint8_t
// variable is stopped by the compiler.
void Shiftleft_BIBTWR(const std::string& op1, uint8_t bit1, const std::string& op2) {
    Shift_left("BIBTWR", op1, bit1, op2, 0, "", 0);
}

void Shiftleft_BIBTBT(const std::string& op1, uint8_t bit1, const std::string& op2, const std::string& res) {
    Shift_left("BIBTBT", op1, bit1, op2, 0, res, 0);
}

// bit1 and bitr are both real and only the count's place is a filler. The filler must stay between
// op2 and res, or every later argument would move one place.
void Shiftleft_BIBTBI(const std::string& op1, uint8_t bit1, const std::string& op2, const std::string& res, uint8_t bitr) {
    Shift_left("BIBTBI", op1, bit1, op2, 0, res, bitr);
}

void Shiftleft_BIBTWD(const std::string& op1, uint8_t bit1, const std::string& op2, const std::string& res) {
    Shift_left("BIBTWD", op1, bit1, op2, 0, res, 0);
}

void Shiftleft_BINMWR(const std::string& op1, uint8_t bit1, const std::string& op2) {
    Shift_left("BINMWR", op1, bit1, op2, 0, "", 0);
}

void Shiftleft_BINMBT(const std::string& op1, uint8_t bit1, const std::string& op2, const std::string& res) {
    Shift_left("BINMBT", op1, bit1, op2, 0, res, 0);
}

void Shiftleft_BINMBI(const std::string& op1, uint8_t bit1, const std::string& op2, const std::string& res, uint8_t bitr) {
    Shift_left("BINMBI", op1, bit1, op2, 0, res, bitr);
}

void Shiftleft_BINMWD(const std::string& op1, uint8_t bit1, const std::string& op2, const std::string& res) {
    Shift_left("BINMWD", op1, bit1, op2, 0, res, 0);
}

// Both operands bring a bit number, so the only fillers left are the two result places.
void Shiftleft_BIBIWR(const std::string& op1, uint8_t bit1, const std::string& op2, uint8_t bit2) {
    Shift_left("BIBIWR", op1, bit1, op2, bit2, "", 0);
}

void Shiftleft_BIBIBT(const std::string& op1, uint8_t bit1, const std::string& op2, uint8_t bit2, const std::string& res) {
    Shift_left("BIBIBT", op1, bit1, op2, bit2, res, 0);
}

// The one signature that needs no filler: three names and three bit numbers all come from the
// caller. It is the reason the helper takes as many parameters as it does.
void Shiftleft_BIBIBI(const std::string& op1, uint8_t bit1, const std::string& op2, uint8_t bit2, const std::string& res, uint8_t bitr) {
    Shift_left("BIBIBI", op1, bit1, op2, bit2, res, bitr);
}

// bit1 and bit2 are passed on, but bitr goes back to 0 because a WD result is given by its name
// alone.
void Shiftleft_BIBIWD(const std::string& op1, uint8_t bit1, const std::string& op2, uint8_t bit2, const std::string& res) {
    Shift_left("BIBIWD", op1, bit1, op2, bit2, res, 0);
}

void Shiftleft_BIWDWR(const std::string& op1, uint8_t bit1, const std::string& op2) {
    Shift_left("BIWDWR", op1, bit1, op2, 0, "", 0);
}

void Shiftleft_BIWDBT(const std::string& op1, uint8_t bit1, const std::string& op2, const std::string& res) {
    Shift_left("BIWDBT", op1, bit1, op2, 0, res, 0);
}

void Shiftleft_BIWDBI(const std::string& op1, uint8_t bit1, const std::string& op2, const std::string& res, uint8_t bitr) {
    Shift_left("BIWDBI", op1, bit1, op2, 0, res, bitr);
}

void Shiftleft_BIWDWD(const std::string& op1, uint8_t bit1, const std::string& op2, const std::string& res) {
    Shift_left("BIWDWD", op1, bit1, op2, 0, res, 0);
}

// Has the same parameters as BTWDWR with the first two pairs exchanged. A shift is not symmetric
// in its operands, so using the other literal would swap the kinds of value and count.
void Shiftleft_WDBTWR(const std::string& op1, const std::string& op2) {
    Shift_left("WDBTWR", op1, 0, op2, 0, "", 0);
}

void Shiftleft_WDBTBT(const std::string& op1, const std::string& op2, const std::string& res) {
    Shift_left("WDBTBT", op1, 0, op2, 0, res, 0);
}

void Shiftleft_WDBTBI(const std::string& op1, const std::string& op2, const std::string& res, uint8_t bitr) {
    Shift_left("WDBTBI", op1, 0, op2, 0, res, bitr);
}

void Shiftleft_WDBTWD(const std::string& op1, const std::string& op2, const std::string& res) {
    Shift_left("WDBTWD", op1, 0, op2, 0, res, 0);
}

// A word shifted by a constant: op1 and op2 look alike to the compiler, and their order is the
// only thing that marks which one is the count.
void Shiftleft_WDNMWR(const std::string& op1, const std::string& op2) {
    Shift_left("WDNMWR", op1, 0, op2, 0, "", 0);
}

void Shiftleft_WDNMBT(const std::string& op1, const std::string& op2, const std::string& res) {
    Shift_left("WDNMBT", op1, 0, op2, 0, res, 0);
}

void Shiftleft_WDNMBI(const std::string& op1, const std::string& op2, const std::string& res, uint8_t bitr) {
    Shift_left("WDNMBI", op1, 0, op2, 0, res, bitr);
}

void Shiftleft_WDNMWD(const std::string& op1, const std::string& op2, const std::string& res) {
    Shift_left("WDNMWD", op1, 0, op2, 0, res, 0);
}

void Shiftleft_WDBIWR(const std::string& op1, const std::string& op2, uint8_t bit2) {
    Shift_left("WDBIWR", op1, 0, op2, bit2, "", 0);
}

void Shiftleft_WDBIBT(const std::string& op1, const std::string& op2, uint8_t bit2, const std::string& res) {
    Shift_left("WDBIBT", op1, 0, op2, bit2, res, 0);
}

// Only the place after op1 is a filler here. The same five parameters occur in BTBIBI and NMBIBI,
// so the three calls can be told apart by the first pair alone.
void Shiftleft_WDBIBI(const std::string& op1, const std::string& op2, uint8_t bit2, const std::string& res, uint8_t bitr) {
    Shift_left("WDBIBI", op1, 0, op2, bit2, res, bitr);
}

void Shiftleft_WDBIWD(const std::string& op1, const std::string& op2, uint8_t bit2, const std::string& res) {
    Shift_left("WDBIWD", op1, 0, op2, bit2, res, 0);
}

void Shiftleft_WDWDWR(const std::string& op1, const std::string& op2) {
    Shift_left("WDWDWR", op1, 0, op2, 0, "", 0);
}

void Shiftleft_WDWDBT(const std::string& op1, const std::string& op2, const std::string& res) {
    Shift_left("WDWDBT", op1, 0, op2, 0, res, 0);
}

void Shiftleft_WDWDBI(const std::string& op1, const std::string& op2, const std::string& res, uint8_t bitr) {
    Shift_left("WDWDBI", op1, 0, op2, 0, res, bitr);
}

// Ends the regular block of 4*4*4 = 64 signatures built from BT, NM, BI and WD operands with WR,
// BT, BI and WD results. Those with DW in any position follow.
void Shiftleft_WDWDWD(const std::string& op1, const std::string& op2, const std::string& res) {
    Shift_left("WDWDWD", op1, 0, op2, 0, res, 0);
}

// Seven signatures with a DW operand and a WR result start here, passing the same fillers as
// BTBTWR. The BI and DW pairs are missing from this run; BIDWWR and DWBIWR stand with their own
// groups below.
void Shiftleft_BTDWWR(const std::string& op1, const std::string& op2) {
    Shift_left("BTDWWR", op1, 0, op2, 0, "", 0);
}

void Shiftleft_NMDWWR(const std::string& op1, const std::string& op2) {
    Shift_left("NMDWWR", op1, 0, op2, 0, "", 0);
}

void Shiftleft_WDDWWR(const std::string& op1, const std::string& op2) {
    Shift_left("WDDWWR", op1, 0, op2, 0, "", 0);
}

// From here DW moves from the count to the value, which again shows only in the literal.
void Shiftleft_DWBTWR(const std::string& op1, const std::string& op2) {
    Shift_left("DWBTWR", op1, 0, op2, 0, "", 0);
}

void Shiftleft_DWNMWR(const std::string& op1, const std::string& op2) {
    Shift_left("DWNMWR", op1, 0, op2, 0, "", 0);
}

void Shiftleft_DWWDWR(const std::string& op1, const std::string& op2) {
    Shift_left("DWWDWR", op1, 0, op2, 0, "", 0);
}

// The last of the seven: both operands are DW, and the result has neither a name nor a bit number.
void Shiftleft_DWDWWR(const std::string& op1, const std::string& op2) {
    Shift_left("DWDWWR", op1, 0, op2, 0, "", 0);
}

// DW as a result kind starts here. It needs res but no bit number, so the call has the shape of
// BTBTBT.
void Shiftleft_BTBTDW(const std::string& op1, const std::string& op2, const std::string& res) {
    Shift_left("BTBTDW", op1, 0, op2, 0, res, 0);
}

void Shiftleft_BTNMDW(const std::string& op1, const std::string& op2, const std::string& res) {
    Shift_left("BTNMDW", op1, 0, op2, 0, res, 0);
}

// Adding DW as the result leaves the bit number of the count where it was: bit2 follows op2, and
// the final 0 is a filler.
void Shiftleft_BTBIDW(const std::string& op1, const std::string& op2, uint8_t bit2, const std::string& res) {
    Shift_left("BTBIDW", op1, 0, op2, bit2, res, 0);
}

void Shiftleft_BTWDDW(const std::string& op1, const std::string& op2, const std::string& res) {
    Shift_left("BTWDDW", op1, 0, op2, 0, res, 0);
}

// A DW count with a byte value and a byte result. No conversion takes place here, so any handling
// of the different widths has to follow from the signature.
void Shiftleft_BTDWBT(const std::string& op1, const std::string& op2, const std::string& res) {
    Shift_left("BTDWBT", op1, 0, op2, 0, res, 0);
}

void Shiftleft_BTDWBI(const std::string& op1, const std::string& op2, const std::string& res, uint8_t bitr) {
    Shift_left("BTDWBI", op1, 0, op2, 0, res, bitr);
}

void Shiftleft_BTDWWD(const std::string& op1, const std::string& op2, const std::string& res) {
    Shift_left("BTDWWD", op1, 0, op2, 0, res, 0);
}

void Shiftleft_BTDWDW(const std::string& op1, const std::string& op2, const std::string& res) {
    Shift_left("BTDWDW", op1, 0, op2, 0, res, 0);
}

// Repeats the eight signatures of the BT group with a constant value, in the same order: four with
// a DW result, then four with a DW count.
void Shiftleft_NMBTDW(const std::string& op1, const std::string& op2, const std::string& res) {
    Shift_left("NMBTDW", op1, 0, op2, 0, res, 0);
}

void Shiftleft_NMNMDW(const std::string& op1, const std::string& op2, const std::string& res) {
    Shift_left("NMNMDW", op1, 0, op2, 0, res, 0);
}

void Shiftleft_NMBIDW(const std::string& op1, const std::string& op2, uint8_t bit2, const std::string& res) {
    Shift_left("NMBIDW", op1, 0, op2, bit2, res, 0);
}

void Shiftleft_NMWDDW(const std::string& op1, const std::string& op2, const std::string& res) {
    Shift_left("NMWDDW", op1, 0, op2, 0, res, 0);
}

void Shiftleft_NMDWBT(const std::string& op1, const std::string& op2, const std::string& res) {
    Shift_left("NMDWBT", op1, 0, op2, 0, res, 0);
}

void Shiftleft_NMDWBI(const std::string& op1, const std::string& op2, const std::string& res, uint8_t bitr) {
    Shift_left("NMDWBI", op1, 0, op2, 0, res, bitr);
}

void Shiftleft_NMDWWD(const std::string& op1, const std::string& op2, const std::string& res) {
    Shift_left("NMDWWD", op1, 0, op2, 0, res, 0);
}

void Shiftleft_NMDWDW(const std::string& op1, const std::string& op2, const std::string& res) {
    Shift_left("NMDWDW", op1, 0, op2, 0, res, 0);
}

// Only the DW results of the BI values are grouped here. Unlike BT, NM and WD, their DW counts
// form a separate group, BIDWWR to BIDWDW.
void Shiftleft_BIBTDW(const std::string& op1, uint8_t bit1, const std::string& op2, const std::string& res) {
    Shift_left("BIBTDW", op1, bit1, op2, 0, res, 0);
}

void Shiftleft_BINMDW(const std::string& op1, uint8_t bit1, const std::string& op2, const std::string& res) {
    Shift_left("BINMDW", op1, bit1, op2, 0, res, 0);
}

// Both operand bits are real, and the result place takes a filler because a DW destination has no
// bit number.
void Shiftleft_BIBIDW(const std::string& op1, uint8_t bit1, const std::string& op2, uint8_t bit2, const std::string& res) {
    Shift_left("BIBIDW", op1, bit1, op2, bit2, res, 0);
}

void Shiftleft_BIWDDW(const std::string& op1, uint8_t bit1, const std::string& op2, const std::string& res) {
    Shift_left("BIWDDW", op1, bit1, op2, 0, res, 0);
}

// The group of eight for word values, in the same order as for BT and NM.
void Shiftleft_WDBTDW(const std::string& op1, const std::string& op2, const std::string& res) {
    Shift_left("WDBTDW", op1, 0, op2, 0, res, 0);
}

void Shiftleft_WDNMDW(const std::string& op1, const std::string& op2, const std::string& res) {
    Shift_left("WDNMDW", op1, 0, op2, 0, res, 0);
}

void Shiftleft_WDBIDW(const std::string& op1, const std::string& op2, uint8_t bit2, const std::string& res) {
    Shift_left("WDBIDW", op1, 0, op2, bit2, res, 0);
}

void Shiftleft_WDWDDW(const std::string& op1, const std::string& op2, const std::string& res) {
    Shift_left("WDWDDW", op1, 0, op2, 0, res, 0);
}

void Shiftleft_WDDWBT(const std::string& op1, const std::string& op2, const std::string& res) {
    Shift_left("WDDWBT", op1, 0, op2, 0, res, 0);
}

// The count is the widest operand and the result a single bit: bitr is the only real bit number,
// and it goes with res, not with op2.
void Shiftleft_WDDWBI(const std::string& op1, const std::string& op2, const std::string& res, uint8_t bitr) {
    Shift_left("WDDWBI", op1, 0, op2, 0, res, bitr);
}

void Shiftleft_WDDWWD(const std::string& op1, const std::string& op2, const std::string& res) {
    Shift_left("WDDWWD", op1, 0, op2, 0, res, 0);
}

void Shiftleft_WDDWDW(const std::string& op1, const std::string& op2, const std::string& res) {
    Shift_left("WDDWDW", op1, 0, op2, 0, res, 0);
}

// Lists four results where five exist, because DWBTWR is already defined among the seven above.
// Adding it again would be a redefinition.
void Shiftleft_DWBTBT(const std::string& op1, const std::string& op2, const std::string& res) {
    Shift_left("DWBTBT", op1, 0, op2, 0, res, 0);
}

void Shiftleft_DWBTBI(const std::string& op1, const std::string& op2, const std::string& res, uint8_t bitr) {
    Shift_left("DWBTBI", op1, 0, op2, 0, res, bitr);
}

void Shiftleft_DWBTWD(const std::string& op1, const std::string& op2, const std::string& res) {
    Shift_left("DWBTWD", op1, 0, op2, 0, res, 0);
}

void Shiftleft_DWBTDW(const std::string& op1, const std::string& op2, const std::string& res) {
    Shift_left("DWBTDW", op1, 0, op2, 0, res, 0);
}

// This pair appears with all five results together, beginning with WR. bit1 is real in each of
// them.
void Shiftleft_BIDWWR(const std::string& op1, uint8_t bit1, const std::string& op2) {
    Shift_left("BIDWWR", op1, bit1, op2, 0, "", 0);
}

void Shiftleft_BIDWBT(const std::string& op1, uint8_t bit1, const std::string& op2, const std::string& res) {
    Shift_left("BIDWBT", op1, bit1, op2, 0, res, 0);
}

void Shiftleft_BIDWBI(const std::string& op1, uint8_t bit1, const std::string& op2, const std::string& res, uint8_t bitr) {
    Shift_left("BIDWBI", op1, bit1, op2, 0, res, bitr);
}

void Shiftleft_BIDWWD(const std::string& op1, uint8_t bit1, const std::string& op2, const std::string& res) {
    Shift_left("BIDWWD", op1, bit1, op2, 0, res, 0);
}

void Shiftleft_BIDWDW(const std::string& op1, uint8_t bit1, const std::string& op2, const std::string& res) {
    Shift_left("BIDWDW", op1, bit1, op2, 0, res, 0);
}

// The mirror of the BIDW group: the bit number now belongs to the count, so it moves from second
// parameter to the place after op2, and the filler moves to op1.
void Shiftleft_DWBIWR(const std::string& op1, const std::string& op2, uint8_t bit2) {
    Shift_left("DWBIWR", op1, 0, op2, bit2, "", 0);
}

void Shiftleft_DWBIBT(const std::string& op1, const std::string& op2, uint8_t bit2, const std::string& res) {
    Shift_left("DWBIBT", op1, 0, op2, bit2, res, 0);
}

// bit2 and bitr stand on either side of res in the parameter list and keep that order in the call.
void Shiftleft_DWBIBI(const std::string& op1, const std::string& op2, uint8_t bit2, const std::string& res, uint8_t bitr) {
    Shift_left("DWBIBI", op1, 0, op2, bit2, res, bitr);
}

void Shiftleft_DWBIWD(const std::string& op1, const std::string& op2, uint8_t bit2, const std::string& res) {
    Shift_left("DWBIWD", op1, 0, op2, bit2, res, 0);
}

void Shiftleft_DWBIDW(const std::string& op1, const std::string& op2, uint8_t bit2, const std::string& res) {
    Shift_left("DWBIDW", op1, 0, op2, bit2, res, 0);
}

// DW values with a constant count; the WR result of this pair is again in the run of seven, as it
// is for DWWD and DWDW below.
void Shiftleft_DWNMBT(const std::string& op1, const std::string& op2, const std::string& res) {
    Shift_left("DWNMBT", op1, 0, op2, 0, res, 0);
}

void Shiftleft_DWNMBI(const std::string& op1, const std::string& op2, const std::string& res, uint8_t bitr) {
    Shift_left("DWNMBI", op1, 0, op2, 0, res, bitr);
}

void Shiftleft_DWNMWD(const std::string& op1, const std::string& op2, const std::string& res) {
    Shift_left("DWNMWD", op1, 0, op2, 0, res, 0);
}

void Shiftleft_DWNMDW(const std::string& op1, const std::string& op2, const std::string& res) {
    Shift_left("DWNMDW", op1, 0, op2, 0, res, 0);
}

void Shiftleft_DWWDBT(const std::string& op1, const std::string& op2, const std::string& res) {
    Shift_left("DWWDBT", op1, 0, op2, 0, res, 0);
}

void Shiftleft_DWWDBI(const std::string& op1, const std::string& op2, const std::string& res, uint8_t bitr) {
    Shift_left("DWWDBI", op1, 0, op2, 0, res, bitr);
}

void Shiftleft_DWWDWD(const std::string& op1, const std::string& op2, const std::string& res) {
    Shift_left("DWWDWD", op1, 0, op2, 0, res, 0);
}

void Shiftleft_DWWDDW(const std::string& op1, const std::string& op2, const std::string& res) {
    Shift_left("DWWDDW", op1, 0, op2, 0, res, 0);
}

void Shiftleft_DWDWBT(const std::string& op1, const std::string& op2, const std::string& res) {
    Shift_left("DWDWBT", op1, 0, op2, 0, res, 0);
}

// Two DW operands with a result of one bit: both operand places get 0, and bitr goes with res.
void Shiftleft_DWDWBI(const std::string& op1, const std::string& op2, const std::string& res, uint8_t bitr) {
    Shift_left("DWDWBI", op1, 0, op2, 0, res, bitr);
}

void Shiftleft_DWDWWD(const std::string& op1, const std::string& op2, const std::string& res) {
    Shift_left("DWDWWD", op1, 0, op2, 0, res, 0);
}

// The last of 125 signatures, five kinds in each of three positions. A new kind would need a
// member for each new combination, with the literal, the parameter list and the fillers changed
// together.
void Shiftleft_DWDWDW(const std::string& op1, const std::string& op2, const std::string& res) {
    Shift_left("DWDWDW", op1, 0, op2, 0, res, 0);
}
}  // namespace quarlo
