// The Integer_addition unit: the generators of the operator + for the integer kinds,
// one member per Kind_signature (op1, op2 and result kind words), in the
// member grid order. Each member takes op1, [bit1], op2, [bit2], [res],
// [bitr] and writes result = op1 + op2 through the instruction writer;
// a BIT counts as 0 or 1 and every result is the exact value truncated to
// the result's width (integer operators are unsigned).
#pragma once

#include <cstdint>
#include <string>

namespace quarlo {

// The grid has 5 op1 kinds, 5 op2 kinds and 5 result kinds, so 125 members. The first 64, down to
// Add_WDWDWD, are the signatures without DW; the other 61 each have a DW in at least one place. A
// WR member takes no res because its result stays in W, which holds one byte: 200 + 100 = 300
// leaves 44 there.
void Add_BTBTWR(const std::string& op1, const std::string& op2);
// The byte in res keeps only the low eight bits, so the carry out is dropped: 200 + 100 = 0x12C
// stores 0x2C, which is 44.
void Add_BTBTBT(const std::string& op1, const std::string& op2, const std::string& res);
// bitr is the bit position inside res and belongs to the result, not to an operand. Truncating to
// one bit keeps bit 0 of the sum, so 3 + 4 = 7 gives 1 but 3 + 5 = 8 gives 0; this is not a test
// for a nonzero sum.
void Add_BTBTBI(const std::string& op1, const std::string& op2, const std::string& res, uint8_t bitr);
// Two bytes can't overflow a WORD, but their carry has to reach its high byte: 255 + 255 = 510 is
// stored as 0x01FE.
void Add_BTBTWD(const std::string& op1, const std::string& op2, const std::string& res);
// NM occurs only as an operand kind and WR only as a result kind, so no signature ends in NM and
// none has WR in its first two places.
void Add_BTNMWR(const std::string& op1, const std::string& op2);
void Add_BTNMBT(const std::string& op1, const std::string& op2, const std::string& res);
void Add_BTNMBI(const std::string& op1, const std::string& op2, const std::string& res, uint8_t bitr);
void Add_BTNMWD(const std::string& op1, const std::string& op2, const std::string& res);
// A bit number directly follows the name of its own operand. Both operands are plain strings, so
// the C++ compiler can't tell a BT name from a BI name; the caller has to pick the member whose
// signature matches.
void Add_BTBIWR(const std::string& op1, const std::string& op2, uint8_t bit2);
void Add_BTBIBT(const std::string& op1, const std::string& op2, uint8_t bit2, const std::string& res);
// bit2 goes with op2 and bitr goes with res. With op1 = 255 and the op2 bit set, the sum is 256,
// whose bit 0 is 0, so the result bit is cleared.
void Add_BTBIBI(const std::string& op1, const std::string& op2, uint8_t bit2, const std::string& res, uint8_t bitr);
void Add_BTBIWD(const std::string& op1, const std::string& op2, uint8_t bit2, const std::string& res);
void Add_BTWDWR(const std::string& op1, const std::string& op2);
void Add_BTWDBT(const std::string& op1, const std::string& op2, const std::string& res);
void Add_BTWDBI(const std::string& op1, const std::string& op2, const std::string& res, uint8_t bitr);
// The carry from the low byte must be added into the high byte, and a carry out of the WORD is
// lost: 0xFF + 0xFF01 = 0x10000 stores 0x0000.
void Add_BTWDWD(const std::string& op1, const std::string& op2, const std::string& res);
void Add_NMBTWR(const std::string& op1, const std::string& op2);
void Add_NMBTBT(const std::string& op1, const std::string& op2, const std::string& res);
void Add_NMBTBI(const std::string& op1, const std::string& op2, const std::string& res, uint8_t bitr);
void Add_NMBTWD(const std::string& op1, const std::string& op2, const std::string& res);
void Add_NMNMWR(const std::string& op1, const std::string& op2);
void Add_NMNMBT(const std::string& op1, const std::string& op2, const std::string& res);
void Add_NMNMBI(const std::string& op1, const std::string& op2, const std::string& res, uint8_t bitr);
void Add_NMNMWD(const std::string& op1, const std::string& op2, const std::string& res);
void Add_NMBIWR(const std::string& op1, const std::string& op2, uint8_t bit2);
void Add_NMBIBT(const std::string& op1, const std::string& op2, uint8_t bit2, const std::string& res);
void Add_NMBIBI(const std::string& op1, const std::string& op2, uint8_t bit2, const std::string& res, uint8_t bitr);
void Add_NMBIWD(const std::string& op1, const std::string& op2, uint8_t bit2, const std::string& res);
void Add_NMWDWR(const std::string& op1, const std::string& op2);
void Add_NMWDBT(const std::string& op1, const std::string& op2, const std::string& res);
void Add_NMWDBI(const std::string& op1, const std::string& op2, const std::string& res, uint8_t bitr);
void Add_NMWDWD(const std::string& op1, const std::string& op2, const std::string& res);
// With a BI first operand the bit number comes second, before op2, so the argument order differs
// from that of the BTBI members although the sum is the same.
void Add_BIBTWR(const std::string& op1, uint8_t bit1, const std::string& op2);
void Add_BIBTBT(const std::string& op1, uint8_t bit1, const std::string& op2, const std::string& res);
void Add_BIBTBI(const std::string& op1, uint8_t bit1, const std::string& op2, const std::string& res, uint8_t bitr);
void Add_BIBTWD(const std::string& op1, uint8_t bit1, const std::string& op2, const std::string& res);
void Add_BINMWR(const std::string& op1, uint8_t bit1, const std::string& op2);
void Add_BINMBT(const std::string& op1, uint8_t bit1, const std::string& op2, const std::string& res);
void Add_BINMBI(const std::string& op1, uint8_t bit1, const std::string& op2, const std::string& res, uint8_t bitr);
void Add_BINMWD(const std::string& op1, uint8_t bit1, const std::string& op2, const std::string& res);
// The sum of two bits is 0, 1 or 2, so W can hold the value 2 here; it is not cut down to one bit.
void Add_BIBIWR(const std::string& op1, uint8_t bit1, const std::string& op2, uint8_t bit2);
void Add_BIBIBT(const std::string& op1, uint8_t bit1, const std::string& op2, uint8_t bit2, const std::string& res);
// This signature uses all six arguments. Since 1 + 1 = 2 has bit 0 clear, the result bit is set
// only when exactly one of the operand bits is set.
void Add_BIBIBI(const std::string& op1, uint8_t bit1, const std::string& op2, uint8_t bit2, const std::string& res, uint8_t bitr);
void Add_BIBIWD(const std::string& op1, uint8_t bit1, const std::string& op2, uint8_t bit2, const std::string& res);
void Add_BIWDWR(const std::string& op1, uint8_t bit1, const std::string& op2);
void Add_BIWDBT(const std::string& op1, uint8_t bit1, const std::string& op2, const std::string& res);
void Add_BIWDBI(const std::string& op1, uint8_t bit1, const std::string& op2, const std::string& res, uint8_t bitr);
void Add_BIWDWD(const std::string& op1, uint8_t bit1, const std::string& op2, const std::string& res);
// WDBT gives the same values as BTWD because addition commutes, yet it is a member of its own: the
// name fixes which argument is the WORD and which is the BYTE.
void Add_WDBTWR(const std::string& op1, const std::string& op2);
void Add_WDBTBT(const std::string& op1, const std::string& op2, const std::string& res);
void Add_WDBTBI(const std::string& op1, const std::string& op2, const std::string& res, uint8_t bitr);
void Add_WDBTWD(const std::string& op1, const std::string& op2, const std::string& res);
void Add_WDNMWR(const std::string& op1, const std::string& op2);
void Add_WDNMBT(const std::string& op1, const std::string& op2, const std::string& res);
void Add_WDNMBI(const std::string& op1, const std::string& op2, const std::string& res, uint8_t bitr);
void Add_WDNMWD(const std::string& op1, const std::string& op2, const std::string& res);
void Add_WDBIWR(const std::string& op1, const std::string& op2, uint8_t bit2);
void Add_WDBIBT(const std::string& op1, const std::string& op2, uint8_t bit2, const std::string& res);
void Add_WDBIBI(const std::string& op1, const std::string& op2, uint8_t bit2, const std::string& res, uint8_t bitr);
void Add_WDBIWD(const std::string& op1, const std::string& op2, uint8_t bit2, const std::string& res);
// Only the low byte of the sum fits in W, so the high bytes of both operands have no effect:
// 0x12F0 + 0x0020 = 0x1310 leaves 0x10.
void Add_WDWDWR(const std::string& op1, const std::string& op2);
void Add_WDWDBT(const std::string& op1, const std::string& op2, const std::string& res);
void Add_WDWDBI(const std::string& op1, const std::string& op2, const std::string& res, uint8_t bitr);
// The sum wraps at 16 bits, so 0xFFFF + 0x0001 stores 0x0000.
void Add_WDWDWD(const std::string& op1, const std::string& op2, const std::string& res);
// The DW signatures start here with seven WR members. The two that pair DW with BI, Add_BIDWWR and
// Add_DWBIWR, stand further down with the rest of their BIDW and DWBI groups.
void Add_BTDWWR(const std::string& op1, const std::string& op2);
void Add_NMDWWR(const std::string& op1, const std::string& op2);
void Add_WDDWWR(const std::string& op1, const std::string& op2);
void Add_DWBTWR(const std::string& op1, const std::string& op2);
void Add_DWNMWR(const std::string& op1, const std::string& op2);
void Add_DWWDWR(const std::string& op1, const std::string& op2);
void Add_DWDWWR(const std::string& op1, const std::string& op2);
// A DWORD result is exact for byte operands, and its unused upper bytes must read as zero: 255 +
// 255 gives 0x000001FE.
void Add_BTBTDW(const std::string& op1, const std::string& op2, const std::string& res);
void Add_BTNMDW(const std::string& op1, const std::string& op2, const std::string& res);
void Add_BTBIDW(const std::string& op1, const std::string& op2, uint8_t bit2, const std::string& res);
void Add_BTWDDW(const std::string& op1, const std::string& op2, const std::string& res);
// Carries move only upward, so a byte result depends on the low byte of the DWORD alone: 0x90 +
// 0x12345678 has the low byte 0x78 + 0x90 = 0x108, stored as 0x08.
void Add_BTDWBT(const std::string& op1, const std::string& op2, const std::string& res);
void Add_BTDWBI(const std::string& op1, const std::string& op2, const std::string& res, uint8_t bitr);
void Add_BTDWWD(const std::string& op1, const std::string& op2, const std::string& res);
// A narrow op1 can still change every byte of the result, since the carry may run through the
// whole DWORD: 0x01 + 0x00FFFFFF = 0x01000000.
void Add_BTDWDW(const std::string& op1, const std::string& op2, const std::string& res);
void Add_NMBTDW(const std::string& op1, const std::string& op2, const std::string& res);
void Add_NMNMDW(const std::string& op1, const std::string& op2, const std::string& res);
void Add_NMBIDW(const std::string& op1, const std::string& op2, uint8_t bit2, const std::string& res);
void Add_NMWDDW(const std::string& op1, const std::string& op2, const std::string& res);
void Add_NMDWBT(const std::string& op1, const std::string& op2, const std::string& res);
void Add_NMDWBI(const std::string& op1, const std::string& op2, const std::string& res, uint8_t bitr);
void Add_NMDWWD(const std::string& op1, const std::string& op2, const std::string& res);
void Add_NMDWDW(const std::string& op1, const std::string& op2, const std::string& res);
void Add_BIBTDW(const std::string& op1, uint8_t bit1, const std::string& op2, const std::string& res);
void Add_BINMDW(const std::string& op1, uint8_t bit1, const std::string& op2, const std::string& res);
void Add_BIBIDW(const std::string& op1, uint8_t bit1, const std::string& op2, uint8_t bit2, const std::string& res);
void Add_BIWDDW(const std::string& op1, uint8_t bit1, const std::string& op2, const std::string& res);
void Add_WDBTDW(const std::string& op1, const std::string& op2, const std::string& res);
void Add_WDNMDW(const std::string& op1, const std::string& op2, const std::string& res);
void Add_WDBIDW(const std::string& op1, const std::string& op2, uint8_t bit2, const std::string& res);
// Two WORDs can need a 17th bit, so the upper half of res can't simply be cleared: 0xFFFF + 0xFFFF
// = 0x0001FFFE.
void Add_WDWDDW(const std::string& op1, const std::string& op2, const std::string& res);
void Add_WDDWBT(const std::string& op1, const std::string& op2, const std::string& res);
void Add_WDDWBI(const std::string& op1, const std::string& op2, const std::string& res, uint8_t bitr);
// The upper half of op2 doesn't reach a WORD result: 0x0001 + 0x0001FFFF = 0x00020000 stores
// 0x0000.
void Add_WDDWWD(const std::string& op1, const std::string& op2, const std::string& res);
void Add_WDDWDW(const std::string& op1, const std::string& op2, const std::string& res);
void Add_DWBTBT(const std::string& op1, const std::string& op2, const std::string& res);
void Add_DWBTBI(const std::string& op1, const std::string& op2, const std::string& res, uint8_t bitr);
void Add_DWBTWD(const std::string& op1, const std::string& op2, const std::string& res);
void Add_DWBTDW(const std::string& op1, const std::string& op2, const std::string& res);
// The BIDW group is kept together with all five results, WR first; the DWBI group after it is laid
// out the same way, with the bit number moved behind op2.
void Add_BIDWWR(const std::string& op1, uint8_t bit1, const std::string& op2);
void Add_BIDWBT(const std::string& op1, uint8_t bit1, const std::string& op2, const std::string& res);
void Add_BIDWBI(const std::string& op1, uint8_t bit1, const std::string& op2, const std::string& res, uint8_t bitr);
void Add_BIDWWD(const std::string& op1, uint8_t bit1, const std::string& op2, const std::string& res);
void Add_BIDWDW(const std::string& op1, uint8_t bit1, const std::string& op2, const std::string& res);
void Add_DWBIWR(const std::string& op1, const std::string& op2, uint8_t bit2);
void Add_DWBIBT(const std::string& op1, const std::string& op2, uint8_t bit2, const std::string& res);
void Add_DWBIBI(const std::string& op1, const std::string& op2, uint8_t bit2, const std::string& res, uint8_t bitr);
void Add_DWBIWD(const std::string& op1, const std::string& op2, uint8_t bit2, const std::string& res);
void Add_DWBIDW(const std::string& op1, const std::string& op2, uint8_t bit2, const std::string& res);
void Add_DWNMBT(const std::string& op1, const std::string& op2, const std::string& res);
void Add_DWNMBI(const std::string& op1, const std::string& op2, const std::string& res, uint8_t bitr);
void Add_DWNMWD(const std::string& op1, const std::string& op2, const std::string& res);
void Add_DWNMDW(const std::string& op1, const std::string& op2, const std::string& res);
void Add_DWWDBT(const std::string& op1, const std::string& op2, const std::string& res);
void Add_DWWDBI(const std::string& op1, const std::string& op2, const std::string& res, uint8_t bitr);
void Add_DWWDWD(const std::string& op1, const std::string& op2, const std::string& res);
void Add_DWWDDW(const std::string& op1, const std::string& op2, const std::string& res);
void Add_DWDWBT(const std::string& op1, const std::string& op2, const std::string& res);
void Add_DWDWBI(const std::string& op1, const std::string& op2, const std::string& res, uint8_t bitr);
void Add_DWDWWD(const std::string& op1, const std::string& op2, const std::string& res);
// The widest signature wraps at 32 bits: 0xFFFFFFFF + 0x00000002 stores 0x00000001.
void Add_DWDWDW(const std::string& op1, const std::string& op2, const std::string& res);

// Installs every member above into the generator registry.
void Install_addition_generators();

}  // namespace quarlo
