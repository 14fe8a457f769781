/*
 * Gives each combination of operand and result codes its own function for emitting a minimum
 * operation, and holds no selection logic itself. Each wrapper forwards to the shared
 * Max_min_member with Extremum::Min, a six-letter code and six slots: name and bit for the first
 * operand, the second operand and the result. The code is three two-letter pairs in that same
 * order, matching the suffix of the function name. Slots a form does not use are filled with 0 or
 * an empty string, so the code tells the shared routine which slots count.
 * Install_minimum_generators then passes every wrapper to the installation macro, and must run
 * before anything relies on these forms being installed.
 */
#include "operators/Integer_minimum.h"

#include "expressions/Operator_dispatch.h"
#include "operators/Integer_maximum.h"

namespace quarlo {

// A form ending in WR has no result parameter, so the result name goes down as an empty string and
// its bit as 0. Both operand bits are 0 too, because neither operand pair is BI.
void Min_BTBTWR(const std::string& op1, const std::string& op2) {
    Max_min_member(Extremum::Min, "BTBTWR", op1, 0, op2, 0, "", 0);
}

// With BT in last place the caller names the result, and res takes the slot that the WR form
// leaves empty. The bit slots stay 0.
void Min_BTBTBT(const std::string& op1, const std::string& op2, const std::string& res) {
    Max_min_member(Extremum::Min, "BTBTBT", op1, 0, op2, 0, res, 0);
}

// A BI in last place adds bitr, which goes into the final slot. For example, Min_BTBTBI("a", "b",
// "c", 3) forwards "a", 0, "b", 0, "c", 3.
void Min_BTBTBI(const std::string& op1, const std::string& op2, const std::string& res, uint8_t bitr) {
    Max_min_member(Extremum::Min, "BTBTBI", op1, 0, op2, 0, res, bitr);
}

// The arguments match those of Min_BTBTBT exactly; only the last pair of the code differs. The
// code string is therefore the one thing that tells the shared routine to treat res as WD and not
// BT.
void Min_BTBTWD(const std::string& op1, const std::string& op2, const std::string& res) {
    Max_min_member(Extremum::Min, "BTBTWD", op1, 0, op2, 0, res, 0);
}

// NM appears as a first or second pair but not as a result pair. The operand still travels as text
// in the ordinary name slot, and nothing here parses or converts it.
void Min_BTNMWR(const std::string& op1, const std::string& op2) {
    Max_min_member(Extremum::Min, "BTNMWR", op1, 0, op2, 0, "", 0);
}

void Min_BTNMBT(const std::string& op1, const std::string& op2, const std::string& res) {
    Max_min_member(Extremum::Min, "BTNMBT", op1, 0, op2, 0, res, 0);
}

// The only bit number is the result's, so it must land in the last slot. Putting it in the slot
// after op2 would also compile, as both are given small integers, but would attach it to the wrong
// operand.
void Min_BTNMBI(const std::string& op1, const std::string& op2, const std::string& res, uint8_t bitr) {
    Max_min_member(Extremum::Min, "BTNMBI", op1, 0, op2, 0, res, bitr);
}

void Min_BTNMWD(const std::string& op1, const std::string& op2, const std::string& res) {
    Max_min_member(Extremum::Min, "BTNMWD", op1, 0, op2, 0, res, 0);
}

// BI in second place adds bit2 straight after op2. Each bit number in these signatures follows the
// name it belongs to, and the forwarding call keeps that pairing.
void Min_BTBIWR(const std::string& op1, const std::string& op2, uint8_t bit2) {
    Max_min_member(Extremum::Min, "BTBIWR", op1, 0, op2, bit2, "", 0);
}

void Min_BTBIBT(const std::string& op1, const std::string& op2, uint8_t bit2, const std::string& res) {
    // The 0 after op1 fills the bit slot of a BT operand, while bit2 is a real bit number. Since
    // bit2 may itself be 0, the shared routine cannot tell the two apart by value and has to go by
    // the code.
    Max_min_member(Extremum::Min, "BTBIBT", op1, 0, op2, bit2, res, 0);
}

// Two bit numbers are in play: bit2 selects within op2 and bitr within res. Min_BTBIBI("a", "b",
// 2, "c", 5) forwards "a", 0, "b", 2, "c", 5.
void Min_BTBIBI(const std::string& op1, const std::string& op2, uint8_t bit2, const std::string& res, uint8_t bitr) {
    Max_min_member(Extremum::Min, "BTBIBI", op1, 0, op2, bit2, res, bitr);
}

void Min_BTBIWD(const std::string& op1, const std::string& op2, uint8_t bit2, const std::string& res) {
    Max_min_member(Extremum::Min, "BTBIWD", op1, 0, op2, bit2, res, 0);
}

// A WD operand brings no extra argument, so the signature equals that of the BT and NM forms. A
// caller that picks the wrong one of these functions gets no compile error, since only the code
// changes.
void Min_BTWDWR(const std::string& op1, const std::string& op2) {
    Max_min_member(Extremum::Min, "BTWDWR", op1, 0, op2, 0, "", 0);
}

void Min_BTWDBT(const std::string& op1, const std::string& op2, const std::string& res) {
    Max_min_member(Extremum::Min, "BTWDBT", op1, 0, op2, 0, res, 0);
}

// bitr belongs to the result alone; the WD operand in second place leaves its bit slot at 0.
void Min_BTWDBI(const std::string& op1, const std::string& op2, const std::string& res, uint8_t bitr) {
    Max_min_member(Extremum::Min, "BTWDBI", op1, 0, op2, 0, res, bitr);
}

void Min_BTWDWD(const std::string& op1, const std::string& op2, const std::string& res) {
    Max_min_member(Extremum::Min, "BTWDWD", op1, 0, op2, 0, res, 0);
}

// Mirror of Min_BTNMWR. A minimum does not depend on operand order, yet the operands are not
// swapped here: op1 stays first and the code says NMBT, so the shared routine sees the order the
// caller used.
void Min_NMBTWR(const std::string& op1, const std::string& op2) {
    Max_min_member(Extremum::Min, "NMBTWR", op1, 0, op2, 0, "", 0);
}

void Min_NMBTBT(const std::string& op1, const std::string& op2, const std::string& res) {
    Max_min_member(Extremum::Min, "NMBTBT", op1, 0, op2, 0, res, 0);
}

void Min_NMBTBI(const std::string& op1, const std::string& op2, const std::string& res, uint8_t bitr) {
    Max_min_member(Extremum::Min, "NMBTBI", op1, 0, op2, 0, res, bitr);
}

void Min_NMBTWD(const std::string& op1, const std::string& op2, const std::string& res) {
    Max_min_member(Extremum::Min, "NMBTWD", op1, 0, op2, 0, res, 0);
}

// Both operands are NM, and there is no separate shortcut at this level: the pair goes through the
// shared routine like any other, with nothing compared or folded here.
void Min_NMNMWR(const std::string& op1, const std::string& op2) {
    Max_min_member(Extremum::Min, "NMNMWR", op1, 0, op2, 0, "", 0);
}

void Min_NMNMBT(const std::string& op1, const std::string& op2, const std::string& res) {
    Max_min_member(Extremum::Min, "NMNMBT", op1, 0, op2, 0, res, 0);
}

void Min_NMNMBI(const std::string& op1, const std::string& op2, const std::string& res, uint8_t bitr) {
    Max_min_member(Extremum::Min, "NMNMBI", op1, 0, op2, 0, res, bitr);
}

void Min_NMNMWD(const std::string& op1, const std::string& op2, const std::string& res) {
    Max_min_member(Extremum::Min, "NMNMWD", op1, 0, op2, 0, res, 0);
}

// Only the second operand carries a bit, so the call is op1, 0, op2, bit2. The pair order in NMBI
// decides this; the BINM forms place the bit after op1 instead.
void Min_NMBIWR(const std::string& op1, const std::string& op2, uint8_t bit2) {
    Max_min_member(Extremum::Min, "NMBIWR", op1, 0, op2, bit2, "", 0);
}

void Min_NMBIBT(const std::string& op1, const std::string& op2, uint8_t bit2, const std::string& res) {
    Max_min_member(Extremum::Min, "NMBIBT", op1, 0, op2, bit2, res, 0);
}

// The first bit slot is a filler and the other two are live. With bit2 = 0 and bitr = 7 the slots
// read 0, 0, 7, where the first 0 means nothing and the second 0 is a bit number.
void Min_NMBIBI(const std::string& op1, const std::string& op2, uint8_t bit2, const std::string& res, uint8_t bitr) {
    Max_min_member(Extremum::Min, "NMBIBI", op1, 0, op2, bit2, res, bitr);
}

void Min_NMBIWD(const std::string& op1, const std::string& op2, uint8_t bit2, const std::string& res) {
    Max_min_member(Extremum::Min, "NMBIWD", op1, 0, op2, bit2, res, 0);
}

// No name is supplied for the result, so the WR code and the empty string must stay together.
// Changing one without the other would leave the code and the result slot disagreeing.
void Min_NMWDWR(const std::string& op1, const std::string& op2) {
    Max_min_member(Extremum::Min, "NMWDWR", op1, 0, op2, 0, "", 0);
}

void Min_NMWDBT(const std::string& op1, const std::string& op2, const std::string& res) {
    Max_min_member(Extremum::Min, "NMWDBT", op1, 0, op2, 0, res, 0);
}

void Min_NMWDBI(const std::string& op1, const std::string& op2, const std::string& res, uint8_t bitr) {
    Max_min_member(Extremum::Min, "NMWDBI", op1, 0, op2, 0, res, bitr);
}

// Takes the same three strings as the other forms without BI that name a result. All three share
// one type, so swapped arguments compile, and the caller must keep the order first operand, second
// operand, result.
void Min_NMWDWD(const std::string& op1, const std::string& op2, const std::string& res) {
    Max_min_member(Extremum::Min, "NMWDWD", op1, 0, op2, 0, res, 0);
}

// First of the forms with BI in first place. bit1 sits between op1 and op2 in the signature, so
// the argument positions shift by one against the BT, NM and WD forms.
void Min_BIBTWR(const std::string& op1, uint8_t bit1, const std::string& op2) {
    Max_min_member(Extremum::Min, "BIBTWR", op1, bit1, op2, 0, "", 0);
}

void Min_BIBTBT(const std::string& op1, uint8_t bit1, const std::string& op2, const std::string& res) {
    Max_min_member(Extremum::Min, "BIBTBT", op1, bit1, op2, 0, res, 0);
}

// bit1 and bitr are used while the middle slot stays 0. Min_BIBTBI("a", 4, "b", "c", 6) forwards
// "a", 4, "b", 0, "c", 6.
void Min_BIBTBI(const std::string& op1, uint8_t bit1, const std::string& op2, const std::string& res, uint8_t bitr) {
    Max_min_member(Extremum::Min, "BIBTBI", op1, bit1, op2, 0, res, bitr);
}

void Min_BIBTWD(const std::string& op1, uint8_t bit1, const std::string& op2, const std::string& res) {
    Max_min_member(Extremum::Min, "BIBTWD", op1, bit1, op2, 0, res, 0);
}

// An NM second operand has no bit, so 0 follows op2 even though the first operand supplies one.
// The filler is decided pair by pair and not for the call as a whole.
void Min_BINMWR(const std::string& op1, uint8_t bit1, const std::string& op2) {
    Max_min_member(Extremum::Min, "BINMWR", op1, bit1, op2, 0, "", 0);
}

void Min_BINMBT(const std::string& op1, uint8_t bit1, const std::string& op2, const std::string& res) {
    Max_min_member(Extremum::Min, "BINMBT", op1, bit1, op2, 0, res, 0);
}

void Min_BINMBI(const std::string& op1, uint8_t bit1, const std::string& op2, const std::string& res, uint8_t bitr) {
    Max_min_member(Extremum::Min, "BINMBI", op1, bit1, op2, 0, res, bitr);
}

void Min_BINMWD(const std::string& op1, uint8_t bit1, const std::string& op2, const std::string& res) {
    Max_min_member(Extremum::Min, "BINMWD", op1, bit1, op2, 0, res, 0);
}

// Both operands carry a bit and the result is unnamed, so the live slots are the first four. op1
// and op2 may be the same name with different bits, as nothing here compares them.
void Min_BIBIWR(const std::string& op1, uint8_t bit1, const std::string& op2, uint8_t bit2) {
    Max_min_member(Extremum::Min, "BIBIWR", op1, bit1, op2, bit2, "", 0);
}

void Min_BIBIBT(const std::string& op1, uint8_t bit1, const std::string& op2, uint8_t bit2, const std::string& res) {
    Max_min_member(Extremum::Min, "BIBIBT", op1, bit1, op2, bit2, res, 0);
}

// The fullest form: every slot is live and there is no filler. Min_BIBIBI("a", 1, "b", 2, "c", 3)
// forwards "a", 1, "b", 2, "c", 3, which makes it the clearest guide to the slot order of
// Max_min_member.
void Min_BIBIBI(const std::string& op1, uint8_t bit1, const std::string& op2, uint8_t bit2, const std::string& res, uint8_t bitr) {
    Max_min_member(Extremum::Min, "BIBIBI", op1, bit1, op2, bit2, res, bitr);
}

void Min_BIBIWD(const std::string& op1, uint8_t bit1, const std::string& op2, uint8_t bit2, const std::string& res) {
    Max_min_member(Extremum::Min, "BIBIWD", op1, bit1, op2, bit2, res, 0);
}

// bit1 qualifies the BI operand only. The operand widths implied by the code are not reconciled
// here; the pair of codes is handed down for the shared routine to act on.
void Min_BIWDWR(const std::string& op1, uint8_t bit1, const std::string& op2) {
    Max_min_member(Extremum::Min, "BIWDWR", op1, bit1, op2, 0, "", 0);
}

void Min_BIWDBT(const std::string& op1, uint8_t bit1, const std::string& op2, const std::string& res) {
    Max_min_member(Extremum::Min, "BIWDBT", op1, bit1, op2, 0, res, 0);
}

void Min_BIWDBI(const std::string& op1, uint8_t bit1, const std::string& op2, const std::string& res, uint8_t bitr) {
    Max_min_member(Extremum::Min, "BIWDBI", op1, bit1, op2, 0, res, bitr);
}

void Min_BIWDWD(const std::string& op1, uint8_t bit1, const std::string& op2, const std::string& res) {
    Max_min_member(Extremum::Min, "BIWDWD", op1, bit1, op2, 0, res, 0);
}

// A WD operand in first place again needs just its name, so the argument list shrinks back to
// plain strings and all three bit slots are 0.
void Min_WDBTWR(const std::string& op1, const std::string& op2) {
    Max_min_member(Extremum::Min, "WDBTWR", op1, 0, op2, 0, "", 0);
}

void Min_WDBTBT(const std::string& op1, const std::string& op2, const std::string& res) {
    Max_min_member(Extremum::Min, "WDBTBT", op1, 0, op2, 0, res, 0);
}

// bitr is passed through unchanged as an eight-bit unsigned value; this layer neither shifts it
// nor turns it into a mask.
void Min_WDBTBI(const std::string& op1, const std::string& op2, const std::string& res, uint8_t bitr) {
    Max_min_member(Extremum::Min, "WDBTBI", op1, 0, op2, 0, res, bitr);
}

void Min_WDBTWD(const std::string& op1, const std::string& op2, const std::string& res) {
    Max_min_member(Extremum::Min, "WDBTWD", op1, 0, op2, 0, res, 0);
}

void Min_WDNMWR(const std::string& op1, const std::string& op2) {
    Max_min_member(Extremum::Min, "WDNMWR", op1, 0, op2, 0, "", 0);
}

void Min_WDNMBT(const std::string& op1, const std::string& op2, const std::string& res) {
    Max_min_member(Extremum::Min, "WDNMBT", op1, 0, op2, 0, res, 0);
}

void Min_WDNMBI(const std::string& op1, const std::string& op2, const std::string& res, uint8_t bitr) {
    Max_min_member(Extremum::Min, "WDNMBI", op1, 0, op2, 0, res, bitr);
}

void Min_WDNMWD(const std::string& op1, const std::string& op2, const std::string& res) {
    Max_min_member(Extremum::Min, "WDNMWD", op1, 0, op2, 0, res, 0);
}

// The order WDBI puts the live bit in the second operand's slot. Reusing the body of a BIWD form
// here would move the bit to op1 and leave op2 with the filler.
void Min_WDBIWR(const std::string& op1, const std::string& op2, uint8_t bit2) {
    Max_min_member(Extremum::Min, "WDBIWR", op1, 0, op2, bit2, "", 0);
}

void Min_WDBIBT(const std::string& op1, const std::string& op2, uint8_t bit2, const std::string& res) {
    Max_min_member(Extremum::Min, "WDBIBT", op1, 0, op2, bit2, res, 0);
}

// Same slot layout as Min_BTBIBI and Min_NMBIBI, because the first pair affects the layout only
// when it is BI.
void Min_WDBIBI(const std::string& op1, const std::string& op2, uint8_t bit2, const std::string& res, uint8_t bitr) {
    Max_min_member(Extremum::Min, "WDBIBI", op1, 0, op2, bit2, res, bitr);
}

void Min_WDBIWD(const std::string& op1, const std::string& op2, uint8_t bit2, const std::string& res) {
    Max_min_member(Extremum::Min, "WDBIWD", op1, 0, op2, bit2, res, 0);
}

// Both operands have the same pair, yet the code still spells it twice. Six letters are needed in
// every case, as the second and third pairs are found by their place in the string.
void Min_WDWDWR(const std::string& op1, const std::string& op2) {
    Max_min_member(Extremum::Min, "WDWDWR", op1, 0, op2, 0, "", 0);
}

void Min_WDWDBT(const std::string& op1, const std::string& op2, const std::string& res) {
    Max_min_member(Extremum::Min, "WDWDBT", op1, 0, op2, 0, res, 0);
}

void Min_WDWDBI(const std::string& op1, const std::string& op2, const std::string& res, uint8_t bitr) {
    Max_min_member(Extremum::Min, "WDWDBI", op1, 0, op2, 0, res, bitr);
}

// Last of the 64 forms made from BT, NM, BI and WD operands with WR, BT, BI and WD results. The DW
// forms that follow bring the total to 125.
void Min_WDWDWD(const std::string& op1, const std::string& op2, const std::string& res) {
    Max_min_member(Extremum::Min, "WDWDWD", op1, 0, op2, 0, res, 0);
}

// DW behaves like WD as far as the arguments go: a single name and no bit. All that sets this call
// apart from Min_BTWDWR is the middle pair of the code.
void Min_BTDWWR(const std::string& op1, const std::string& op2) {
    Max_min_member(Extremum::Min, "BTDWWR", op1, 0, op2, 0, "", 0);
}

void Min_NMDWWR(const std::string& op1, const std::string& op2) {
    Max_min_member(Extremum::Min, "NMDWWR", op1, 0, op2, 0, "", 0);
}

void Min_WDDWWR(const std::string& op1, const std::string& op2) {
    Max_min_member(Extremum::Min, "WDDWWR", op1, 0, op2, 0, "", 0);
}

// DW is now the first pair and the result is still WR. This run of DW operand forms with a WR
// result leaves out the two involving BI, Min_BIDWWR and Min_DWBIWR, which are defined further
// down.
void Min_DWBTWR(const std::string& op1, const std::string& op2) {
    Max_min_member(Extremum::Min, "DWBTWR", op1, 0, op2, 0, "", 0);
}

void Min_DWNMWR(const std::string& op1, const std::string& op2) {
    Max_min_member(Extremum::Min, "DWNMWR", op1, 0, op2, 0, "", 0);
}

void Min_DWWDWR(const std::string& op1, const std::string& op2) {
    Max_min_member(Extremum::Min, "DWWDWR", op1, 0, op2, 0, "", 0);
}

// Two DW operands with a WR result. The result code is independent of the operand codes, so
// nothing in this layer widens the result to match.
void Min_DWDWWR(const std::string& op1, const std::string& op2) {
    Max_min_member(Extremum::Min, "DWDWWR", op1, 0, op2, 0, "", 0);
}

// DW in last place takes a named result, as BT and WD do. Only the name is passed, with no length
// or second name, so the code alone conveys that the result is DW.
void Min_BTBTDW(const std::string& op1, const std::string& op2, const std::string& res) {
    Max_min_member(Extremum::Min, "BTBTDW", op1, 0, op2, 0, res, 0);
}

void Min_BTNMDW(const std::string& op1, const std::string& op2, const std::string& res) {
    Max_min_member(Extremum::Min, "BTNMDW", op1, 0, op2, 0, res, 0);
}

// bit2 stays with op2 and comes before res in the parameter list. The result bit is 0 because DW,
// unlike BI, does not take one.
void Min_BTBIDW(const std::string& op1, const std::string& op2, uint8_t bit2, const std::string& res) {
    Max_min_member(Extremum::Min, "BTBIDW", op1, 0, op2, bit2, res, 0);
}

void Min_BTWDDW(const std::string& op1, const std::string& op2, const std::string& res) {
    Max_min_member(Extremum::Min, "BTWDDW", op1, 0, op2, 0, res, 0);
}

void Min_BTDWBT(const std::string& op1, const std::string& op2, const std::string& res) {
    Max_min_member(Extremum::Min, "BTDWBT", op1, 0, op2, 0, res, 0);
}

// A DW operand can be combined with a BI result; the call shape is the same as for Min_BTWDBI,
// with bitr as the only live bit.
void Min_BTDWBI(const std::string& op1, const std::string& op2, const std::string& res, uint8_t bitr) {
    Max_min_member(Extremum::Min, "BTDWBI", op1, 0, op2, 0, res, bitr);
}

void Min_BTDWWD(const std::string& op1, const std::string& op2, const std::string& res) {
    Max_min_member(Extremum::Min, "BTDWWD", op1, 0, op2, 0, res, 0);
}

// The three pairs are read strictly in order: BT for op1, DW for op2 and DW for res. BTDWDW and
// DWBTDW therefore describe different calls even when they are given the same names.
void Min_BTDWDW(const std::string& op1, const std::string& op2, const std::string& res) {
    Max_min_member(Extremum::Min, "BTDWDW", op1, 0, op2, 0, res, 0);
}

// The NM forms with DW repeat the pattern of the BT group: four operand pairings with a DW result,
// then a DW second operand with each named result kind.
void Min_NMBTDW(const std::string& op1, const std::string& op2, const std::string& res) {
    Max_min_member(Extremum::Min, "NMBTDW", op1, 0, op2, 0, res, 0);
}

void Min_NMNMDW(const std::string& op1, const std::string& op2, const std::string& res) {
    Max_min_member(Extremum::Min, "NMNMDW", op1, 0, op2, 0, res, 0);
}

// Needs four arguments, with bit2 in third position. Min_NMBIDW("a", "b", 6, "c") forwards "a", 0,
// "b", 6, "c", 0.
void Min_NMBIDW(const std::string& op1, const std::string& op2, uint8_t bit2, const std::string& res) {
    Max_min_member(Extremum::Min, "NMBIDW", op1, 0, op2, bit2, res, 0);
}

void Min_NMWDDW(const std::string& op1, const std::string& op2, const std::string& res) {
    Max_min_member(Extremum::Min, "NMWDDW", op1, 0, op2, 0, res, 0);
}

void Min_NMDWBT(const std::string& op1, const std::string& op2, const std::string& res) {
    Max_min_member(Extremum::Min, "NMDWBT", op1, 0, op2, 0, res, 0);
}

// Takes three names followed by bitr. The argument types are the same as for Min_NMBTBI, so the
// function chosen, and not its arguments, settles how op2 is interpreted.
void Min_NMDWBI(const std::string& op1, const std::string& op2, const std::string& res, uint8_t bitr) {
    Max_min_member(Extremum::Min, "NMDWBI", op1, 0, op2, 0, res, bitr);
}

void Min_NMDWWD(const std::string& op1, const std::string& op2, const std::string& res) {
    Max_min_member(Extremum::Min, "NMDWWD", op1, 0, op2, 0, res, 0);
}

void Min_NMDWDW(const std::string& op1, const std::string& op2, const std::string& res) {
    Max_min_member(Extremum::Min, "NMDWDW", op1, 0, op2, 0, res, 0);
}

// The first operand is qualified by bit1 while res is a plain name, so the two trailing zeros
// belong to op2 and to the result.
void Min_BIBTDW(const std::string& op1, uint8_t bit1, const std::string& op2, const std::string& res) {
    Max_min_member(Extremum::Min, "BIBTDW", op1, bit1, op2, 0, res, 0);
}

void Min_BINMDW(const std::string& op1, uint8_t bit1, const std::string& op2, const std::string& res) {
    Max_min_member(Extremum::Min, "BINMDW", op1, bit1, op2, 0, res, 0);
}

// Two bits on the operand side and none on the result. Min_BIBIDW("a", 0, "b", 7, "c") forwards
// "a", 0, "b", 7, "c", 0, where the first 0 is a bit number and the last is a filler.
void Min_BIBIDW(const std::string& op1, uint8_t bit1, const std::string& op2, uint8_t bit2, const std::string& res) {
    Max_min_member(Extremum::Min, "BIBIDW", op1, bit1, op2, bit2, res, 0);
}

void Min_BIWDDW(const std::string& op1, uint8_t bit1, const std::string& op2, const std::string& res) {
    Max_min_member(Extremum::Min, "BIWDDW", op1, bit1, op2, 0, res, 0);
}

void Min_WDBTDW(const std::string& op1, const std::string& op2, const std::string& res) {
    Max_min_member(Extremum::Min, "WDBTDW", op1, 0, op2, 0, res, 0);
}

void Min_WDNMDW(const std::string& op1, const std::string& op2, const std::string& res) {
    Max_min_member(Extremum::Min, "WDNMDW", op1, 0, op2, 0, res, 0);
}

// Despite WD and DW on either side, only the BI pair in the middle adds an argument, which is why
// bit2 stands between op2 and res.
void Min_WDBIDW(const std::string& op1, const std::string& op2, uint8_t bit2, const std::string& res) {
    Max_min_member(Extremum::Min, "WDBIDW", op1, 0, op2, bit2, res, 0);
}

void Min_WDWDDW(const std::string& op1, const std::string& op2, const std::string& res) {
    Max_min_member(Extremum::Min, "WDWDDW", op1, 0, op2, 0, res, 0);
}

// The result pair may differ from both operand pairs, here BT against WD and DW. No range check is
// made at this level on whether the minimum fits res.
void Min_WDDWBT(const std::string& op1, const std::string& op2, const std::string& res) {
    Max_min_member(Extremum::Min, "WDDWBT", op1, 0, op2, 0, res, 0);
}

void Min_WDDWBI(const std::string& op1, const std::string& op2, const std::string& res, uint8_t bitr) {
    Max_min_member(Extremum::Min, "WDDWBI", op1, 0, op2, 0, res, bitr);
}

void Min_WDDWWD(const std::string& op1, const std::string& op2, const std::string& res) {
    Max_min_member(Extremum::Min, "WDDWWD", op1, 0, op2, 0, res, 0);
}

// WDDW operands are kept distinct from DWWD, so a caller with a DW first operand must use
// Min_DWWDDW and should not reorder its arguments to suit this one.
void Min_WDDWDW(const std::string& op1, const std::string& op2, const std::string& res) {
    Max_min_member(Extremum::Min, "WDDWDW", op1, 0, op2, 0, res, 0);
}

// With DW first and BT as the result, the call carries the same values as Min_BTBTBT would. The
// first pair of the code is what changes.
void Min_DWBTBT(const std::string& op1, const std::string& op2, const std::string& res) {
    Max_min_member(Extremum::Min, "DWBTBT", op1, 0, op2, 0, res, 0);
}

void Min_DWBTBI(const std::string& op1, const std::string& op2, const std::string& res, uint8_t bitr) {
    Max_min_member(Extremum::Min, "DWBTBI", op1, 0, op2, 0, res, bitr);
}

void Min_DWBTWD(const std::string& op1, const std::string& op2, const std::string& res) {
    Max_min_member(Extremum::Min, "DWBTWD", op1, 0, op2, 0, res, 0);
}

void Min_DWBTDW(const std::string& op1, const std::string& op2, const std::string& res) {
    Max_min_member(Extremum::Min, "DWBTDW", op1, 0, op2, 0, res, 0);
}

// Completes the WR results for a BI first operand. The empty result name is paired with 0, and
// bit1 is the single live bit.
void Min_BIDWWR(const std::string& op1, uint8_t bit1, const std::string& op2) {
    Max_min_member(Extremum::Min, "BIDWWR", op1, bit1, op2, 0, "", 0);
}

void Min_BIDWBT(const std::string& op1, uint8_t bit1, const std::string& op2, const std::string& res) {
    Max_min_member(Extremum::Min, "BIDWBT", op1, bit1, op2, 0, res, 0);
}

// Two live bits with a DW operand between them: bit1 for op1 and bitr for res. The 0 after op2
// must remain, or the later arguments would move one slot to the left.
void Min_BIDWBI(const std::string& op1, uint8_t bit1, const std::string& op2, const std::string& res, uint8_t bitr) {
    Max_min_member(Extremum::Min, "BIDWBI", op1, bit1, op2, 0, res, bitr);
}

void Min_BIDWWD(const std::string& op1, uint8_t bit1, const std::string& op2, const std::string& res) {
    Max_min_member(Extremum::Min, "BIDWWD", op1, bit1, op2, 0, res, 0);
}

void Min_BIDWDW(const std::string& op1, uint8_t bit1, const std::string& op2, const std::string& res) {
    Max_min_member(Extremum::Min, "BIDWDW", op1, bit1, op2, 0, res, 0);
}

// Counterpart of Min_BIDWWR with the operands the other way round; the bit follows BI to second
// place and becomes bit2.
void Min_DWBIWR(const std::string& op1, const std::string& op2, uint8_t bit2) {
    Max_min_member(Extremum::Min, "DWBIWR", op1, 0, op2, bit2, "", 0);
}

void Min_DWBIBT(const std::string& op1, const std::string& op2, uint8_t bit2, const std::string& res) {
    Max_min_member(Extremum::Min, "DWBIBT", op1, 0, op2, bit2, res, 0);
}

// bit2 and bitr are both eight-bit values separated by res in the parameter list, which makes it
// harder to swap them by accident than if they stood side by side.
void Min_DWBIBI(const std::string& op1, const std::string& op2, uint8_t bit2, const std::string& res, uint8_t bitr) {
    Max_min_member(Extremum::Min, "DWBIBI", op1, 0, op2, bit2, res, bitr);
}

void Min_DWBIWD(const std::string& op1, const std::string& op2, uint8_t bit2, const std::string& res) {
    Max_min_member(Extremum::Min, "DWBIWD", op1, 0, op2, bit2, res, 0);
}

// The last form that carries a bit for its second operand. From here on only BI results add a bit
// argument.
void Min_DWBIDW(const std::string& op1, const std::string& op2, uint8_t bit2, const std::string& res) {
    Max_min_member(Extremum::Min, "DWBIDW", op1, 0, op2, bit2, res, 0);
}

// NM as second operand with DW first. The WR case of this pairing is defined earlier, with the
// other WR forms, so this run starts at a BT result.
void Min_DWNMBT(const std::string& op1, const std::string& op2, const std::string& res) {
    Max_min_member(Extremum::Min, "DWNMBT", op1, 0, op2, 0, res, 0);
}

void Min_DWNMBI(const std::string& op1, const std::string& op2, const std::string& res, uint8_t bitr) {
    Max_min_member(Extremum::Min, "DWNMBI", op1, 0, op2, 0, res, bitr);
}

void Min_DWNMWD(const std::string& op1, const std::string& op2, const std::string& res) {
    Max_min_member(Extremum::Min, "DWNMWD", op1, 0, op2, 0, res, 0);
}

void Min_DWNMDW(const std::string& op1, const std::string& op2, const std::string& res) {
    Max_min_member(Extremum::Min, "DWNMDW", op1, 0, op2, 0, res, 0);
}

// DW with WD, in named-result forms only; Min_DWWDWR stands in the earlier WR group. When adding
// or checking a form, search by the full six letters and do not rely on its neighbours.
void Min_DWWDBT(const std::string& op1, const std::string& op2, const std::string& res) {
    Max_min_member(Extremum::Min, "DWWDBT", op1, 0, op2, 0, res, 0);
}

void Min_DWWDBI(const std::string& op1, const std::string& op2, const std::string& res, uint8_t bitr) {
    Max_min_member(Extremum::Min, "DWWDBI", op1, 0, op2, 0, res, bitr);
}

void Min_DWWDWD(const std::string& op1, const std::string& op2, const std::string& res) {
    Max_min_member(Extremum::Min, "DWWDWD", op1, 0, op2, 0, res, 0);
}

void Min_DWWDDW(const std::string& op1, const std::string& op2, const std::string& res) {
    Max_min_member(Extremum::Min, "DWWDDW", op1, 0, op2, 0, res, 0);
}

void Min_DWDWBT(const std::string& op1, const std::string& op2, const std::string& res) {
    Max_min_member(Extremum::Min, "DWDWBT", op1, 0, op2, 0, res, 0);
}

// Even with two DW operands the BI result needs just one extra argument, bitr, and both operand
// bits remain 0.
void Min_DWDWBI(const std::string& op1, const std::string& op2, const std::string& res, uint8_t bitr) {
    Max_min_member(Extremum::Min, "DWDWBI", op1, 0, op2, 0, res, bitr);
}

void Min_DWDWWD(const std::string& op1, const std::string& op2, const std::string& res) {
    Max_min_member(Extremum::Min, "DWDWWD", op1, 0, op2, 0, res, 0);
}

// One of the 64 forms with no BI pair, in which all three bit slots are 0. It closes the set: five
// first pairs by five second pairs by five result pairs gives 125.
void Min_DWDWDW(const std::string& op1, const std::string& op2, const std::string& res) {
    Max_min_member(Extremum::Min, "DWDWDW", op1, 0, op2, 0, res, 0);
}

// Installs all 125 wrappers, one macro line per function, in the order they are defined above. The
// wrappers come in twelve different parameter lists, from two strings up to three strings with
// three bits, so each is installed separately and not through one array of function pointers. A
// new wrapper needs its own line here, because defining the function does not install it.
void Install_minimum_generators() {
    QUARLO_INSTALL_GENERATOR(Min_BTBTWR);
    QUARLO_INSTALL_GENERATOR(Min_BTBTBT);
    QUARLO_INSTALL_GENERATOR(Min_BTBTBI);
    QUARLO_INSTALL_GENERATOR(Min_BTBTWD);
    QUARLO_INSTALL_GENERATOR(Min_BTNMWR);
    QUARLO_INSTALL_GENERATOR(Min_BTNMBT);
    QUARLO_INSTALL_GENERATOR(Min_BTNMBI);
    QUARLO_INSTALL_GENERATOR(Min_BTNMWD);
    QUARLO_INSTALL_GENERATOR(Min_BTBIWR);
    QUARLO_INSTALL_GENERATOR(Min_BTBIBT);
    QUARLO_INSTALL_GENERATOR(Min_BTBIBI);
    QUARLO_INSTALL_GENERATOR(Min_BTBIWD);
    QUARLO_INSTALL_GENERATOR(Min_BTWDWR);
    QUARLO_INSTALL_GENERATOR(Min_BTWDBT);
    QUARLO_INSTALL_GENERATOR(Min_BTWDBI);
    QUARLO_INSTALL_GENERATOR(Min_BTWDWD);
    QUARLO_INSTALL_GENERATOR(Min_NMBTWR);
    QUARLO_INSTALL_GENERATOR(Min_NMBTBT);
    QUARLO_INSTALL_GENERATOR(Min_NMBTBI);
    QUARLO_INSTALL_GENERATOR(Min_NMBTWD);
    QUARLO_INSTALL_GENERATOR(Min_NMNMWR);
    QUARLO_INSTALL_GENERATOR(Min_NMNMBT);
    QUARLO_INSTALL_GENERATOR(Min_NMNMBI);
    QUARLO_INSTALL_GENERATOR(Min_NMNMWD);
    QUARLO_INSTALL_GENERATOR(Min_NMBIWR);
    QUARLO_INSTALL_GENERATOR(Min_NMBIBT);
    QUARLO_INSTALL_GENERATOR(Min_NMBIBI);
    QUARLO_INSTALL_GENERATOR(Min_NMBIWD);
    QUARLO_INSTALL_GENERATOR(Min_NMWDWR);
    QUARLO_INSTALL_GENERATOR(Min_NMWDBT);
    QUARLO_INSTALL_GENERATOR(Min_NMWDBI);
    QUARLO_INSTALL_GENERATOR(Min_NMWDWD);
    QUARLO_INSTALL_GENERATOR(Min_BIBTWR);
    QUARLO_INSTALL_GENERATOR(Min_BIBTBT);
    QUARLO_INSTALL_GENERATOR(Min_BIBTBI);
    QUARLO_INSTALL_GENERATOR(Min_BIBTWD);
    QUARLO_INSTALL_GENERATOR(Min_BINMWR);
    QUARLO_INSTALL_GENERATOR(Min_BINMBT);
    QUARLO_INSTALL_GENERATOR(Min_BINMBI);
    QUARLO_INSTALL_GENERATOR(Min_BINMWD);
    QUARLO_INSTALL_GENERATOR(Min_BIBIWR);
    QUARLO_INSTALL_GENERATOR(Min_BIBIBT);
    QUARLO_INSTALL_GENERATOR(Min_BIBIBI);
    QUARLO_INSTALL_GENERATOR(Min_BIBIWD);
    QUARLO_INSTALL_GENERATOR(Min_BIWDWR);
    QUARLO_INSTALL_GENERATOR(Min_BIWDBT);
    QUARLO_INSTALL_GENERATOR(Min_BIWDBI);
    QUARLO_INSTALL_GENERATOR(Min_BIWDWD);
    QUARLO_INSTALL_GENERATOR(Min_WDBTWR);
    QUARLO_INSTALL_GENERATOR(Min_WDBTBT);
    QUARLO_INSTALL_GENERATOR(Min_WDBTBI);
    QUARLO_INSTALL_GENERATOR(Min_WDBTWD);
    QUARLO_INSTALL_GENERATOR(Min_WDNMWR);
    QUARLO_INSTALL_GENERATOR(Min_WDNMBT);
    QUARLO_INSTALL_GENERATOR(Min_WDNMBI);
    QUARLO_INSTALL_GENERATOR(Min_WDNMWD);
    QUARLO_INSTALL_GENERATOR(Min_WDBIWR);
    QUARLO_INSTALL_GENERATOR(Min_WDBIBT);
    QUARLO_INSTALL_GENERATOR(Min_WDBIBI);
    QUARLO_INSTALL_GENERATOR(Min_WDBIWD);
    QUARLO_INSTALL_GENERATOR(Min_WDWDWR);
    QUARLO_INSTALL_GENERATOR(Min_WDWDBT);
    QUARLO_INSTALL_GENERATOR(Min_WDWDBI);
    QUARLO_INSTALL_GENERATOR(Min_WDWDWD);
    // From here the list covers the forms that involve DW, in the same order as their definitions,
    // so the two lists can be compared line by line.
    QUARLO_INSTALL_GENERATOR(Min_BTDWWR);
    QUARLO_INSTALL_GENERATOR(Min_NMDWWR);
    QUARLO_INSTALL_GENERATOR(Min_WDDWWR);
    QUARLO_INSTALL_GENERATOR(Min_DWBTWR);
    QUARLO_INSTALL_GENERATOR(Min_DWNMWR);
    QUARLO_INSTALL_GENERATOR(Min_DWWDWR);
    QUARLO_INSTALL_GENERATOR(Min_DWDWWR);
    QUARLO_INSTALL_GENERATOR(Min_BTBTDW);
    QUARLO_INSTALL_GENERATOR(Min_BTNMDW);
    QUARLO_INSTALL_GENERATOR(Min_BTBIDW);
    QUARLO_INSTALL_GENERATOR(Min_BTWDDW);
    QUARLO_INSTALL_GENERATOR(Min_BTDWBT);
    QUARLO_INSTALL_GENERATOR(Min_BTDWBI);
    QUARLO_INSTALL_GENERATOR(Min_BTDWWD);
    QUARLO_INSTALL_GENERATOR(Min_BTDWDW);
    QUARLO_INSTALL_GENERATOR(Min_NMBTDW);
    QUARLO_INSTALL_GENERATOR(Min_NMNMDW);
    QUARLO_INSTALL_GENERATOR(Min_NMBIDW);
    QUARLO_INSTALL_GENERATOR(Min_NMWDDW);
    QUARLO_INSTALL_GENERATOR(Min_NMDWBT);
    QUARLO_INSTALL_GENERATOR(Min_NMDWBI);
    QUARLO_INSTALL_GENERATOR(Min_NMDWWD);
    QUARLO_INSTALL_GENERATOR(Min_NMDWDW);
    QUARLO_INSTALL_GENERATOR(Min_BIBTDW);
    QUARLO_INSTALL_GENERATOR(Min_BINMDW);
    QUARLO_INSTALL_GENERATOR(Min_BIBIDW);
    QUARLO_INSTALL_GENERATOR(Min_BIWDDW);
    QUARLO_INSTALL_GENERATOR(Min_WDBTDW);
    QUARLO_INSTALL_GENERATOR(Min_WDNMDW);
    QUARLO_INSTALL_GENERATOR(Min_WDBIDW);
    QUARLO_INSTALL_GENERATOR(Min_WDWDDW);
    QUARLO_INSTALL_GENERATOR(Min_WDDWBT);
    QUARLO_INSTALL_GENERATOR(Min_WDDWBI);
    QUARLO_INSTALL_GENERATOR(Min_WDDWWD);
    QUARLO_INSTALL_GENERATOR(Min_WDDWDW);
    QUARLO_INSTALL_GENERATOR(Min_DWBTBT);
    QUARLO_INSTALL_GENERATOR(Min_DWBTBI);
    QUARLO_INSTALL_GENERATOR(Min_DWBTWD);
    QUARLO_INSTALL_GENERATOR(Min_DWBTDW);
    // The BI and DW pairings are listed as two full groups of five, WR result included, unlike the
    // neighbouring DW groups, whose WR forms are installed further up.
    QUARLO_INSTALL_GENERATOR(Min_BIDWWR);
    QUARLO_INSTALL_GENERATOR(Min_BIDWBT);
    QUARLO_INSTALL_GENERATOR(Min_BIDWBI);
    QUARLO_INSTALL_GENERATOR(Min_BIDWWD);
    QUARLO_INSTALL_GENERATOR(Min_BIDWDW);
    QUARLO_INSTALL_GENERATOR(Min_DWBIWR);
    QUARLO_INSTALL_GENERATOR(Min_DWBIBT);
    QUARLO_INSTALL_GENERATOR(Min_DWBIBI);
    QUARLO_INSTALL_GENERATOR(Min_DWBIWD);
    QUARLO_INSTALL_GENERATOR(Min_DWBIDW);
    QUARLO_INSTALL_GENERATOR(Min_DWNMBT);
    QUARLO_INSTALL_GENERATOR(Min_DWNMBI);
    QUARLO_INSTALL_GENERATOR(Min_DWNMWD);
    QUARLO_INSTALL_GENERATOR(Min_DWNMDW);
    QUARLO_INSTALL_GENERATOR(Min_DWWDBT);
    QUARLO_INSTALL_GENERATOR(Min_DWWDBI);
    QUARLO_INSTALL_GENERATOR(Min_DWWDWD);
    QUARLO_INSTALL_GENERATOR(Min_DWWDDW);
    QUARLO_INSTALL_GENERATOR(Min_DWDWBT);
    QUARLO_INSTALL_GENERATOR(Min_DWDWBI);
    QUARLO_INSTALL_GENERATOR(Min_DWDWWD);
    QUARLO_INSTALL_GENERATOR(Min_DWDWDW);
}

}  // namespace quarlo
