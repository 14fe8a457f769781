// The statements of the split-variable test (Split_variables_matrix_test):
// each case reaches a WORD, DWORD, FLOAT or array by name, one of the
// subjects below, which the test places across a RAM bank end, and leaves
// one result in its own variable, written {R} in the lines. Every expected
// value is worked out by hand.
//
// Subjects: SW a WORD, SD a DWORD, SF a FLOAT, SA a WORD array of 3
// (its element 1 is the one the index 1 reaches), SB a BYTE array of 6.
// Helpers, never split: IX (BYTE index), BT (BIT), SRCB, SRCW, SRCD, SRCF,
// DG3 and DG5 (BYTE arrays of BCD digits). {DATA} and {CLOCK} are the
// SHIFTIN pins, {DATA} held high by a pull-up. The DATA table holds 196,
// 112 (the WORD 28868), then 120, 86, 52, 18 (the DWORD 305419896), then
// the FLOAT 12.5; the EEPROM holds the same bytes from address 0.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace quarlo::test {

struct Split_case {
    std::vector<std::string> lines;
    int width;          // the result's bytes: 1, 2 or 4
    int64_t expected;   // the result, by hand
    bool twelve;        // runs on the 12-bit core too (no DWORD, FLOAT, DATA, EEPROM, BCD or STR there)
    std::string sent = "";  // the characters the case sends through the USART
};

// clang-format off
inline const std::vector<Split_case> Split_cases = {
    // ---- Register moves into and out of a WORD, the constant forms, both BIT forms.
    {{"SW = 2741", "NUM_WORD 4660, SW", "{R} = SW"}, 2, 4660, true},
    {{"SW = 0", "NUM_WORD $ABCD, SW", "{R} = SW"}, 2, 0xABCD, true},
    {{"SW = 0", "NUM_WORD %1011010110100110, SW", "{R} = SW"}, 2, 0xB5A6, true},
    {{"SW = 0", "NUM_WORD 0b1100101011111110, SW", "{R} = SW"}, 2, 0xCAFE, true},
    {{"SRCB = 200", "SW = 4660", "BYTE_WORD SRCB, SW", "{R} = SW"}, 2, 200, true},
    {{"SW = 4660", "WORD_WORD SW, {R}"}, 2, 4660, true},
    {{"SRCW = 43981", "SW = 0", "WORD_WORD SRCW, SW", "{R} = SW"}, 2, 43981, true},
    {{"SW = 4660", "WORD_BYTE SW, {R}"}, 1, 0x34, true},
    {{"SW = 4661", "{R} = 0", "WORD_BIT SW, {R}, 3"}, 1, 8, true},
    {{"SW = 4660", "WORD_WREG SW", "WREG_BYTE {R}"}, 1, 0x34, true},
    {{"SW = 4660", "SRCB = 10", "BIT_WORD SRCB, 1, SW", "{R} = SW"}, 2, 1, true},
    {{"SW = 2741", "BT = 1", "BIT_WORD BT, SW", "{R} = SW"}, 2, 1, true},
    {{"SW = 2741", "BT = 0", "BIT_WORD BT, SW", "{R} = SW"}, 2, 0, true},
    {{"SW = 4660", "NUM_WREG 200", "WREG_WORD SW", "{R} = SW"}, 2, 200, true},
    {{"SW = 4660", "NUM_BYTE 7, SW", "{R} = SW"}, 2, 0x1207, true},
    {{"SW = 4660", "BYTE_BYTE SW, {R}"}, 1, 0x34, true},
    {{"SW = 4660", "BYTE_BYTE SWH, {R}"}, 1, 0x12, true},
    {{"SW = 4660", "BYTE_WREG SW", "WREG_BYTE {R}"}, 1, 0x34, true},
    {{"SW = 4661", "{R} = 0", "BYTE_BIT SW, {R}, 6"}, 1, 64, true},
    {{"SW = 4660", "BIT_WREG SW, 2", "WREG_BYTE {R}"}, 1, 1, true},
    {{"SW = 4660", "BIT_BYTE SW, 4, {R}"}, 1, 1, true},
    {{"SW = 4660", "{R} = 0", "BIT_BIT SW, 5, {R}, 7"}, 1, 128, true},
    {{"SW = 4660", "NUM_BIT 1, SW, 0", "{R} = SW"}, 2, 4661, true},
    {{"SW = 4660", "NUM_WREG 9", "WREG_BIT SW, 1", "{R} = SW"}, 2, 4662, true},
    {{"SW = 4660", "NUM_WREG 99", "WREG_BYTE SW", "{R} = SW"}, 2, 0x1263, true},
    {{"SW = 4660", "WORD_DWORD SW, {R}"}, 4, 4660, false},
    {{"SRCD = 305419896", "SW = 0", "DWORD_WORD SRCD, SW", "{R} = SW"}, 2, 0x5678, false},
    // ---- Register moves into and out of a DWORD.
    {{"SD = 0", "NUM_DWORD 305419896, SD", "{R} = SD"}, 4, 305419896, false},
    {{"SD = 0", "NUM_DWORD $89ABCDEF, SD", "{R} = SD"}, 4, 0x89ABCDEF, false},
    {{"SRCB = 200", "SD = 305419896", "BYTE_DWORD SRCB, SD", "{R} = SD"}, 4, 200, false},
    {{"SRCW = 43981", "SD = 305419896", "WORD_DWORD SRCW, SD", "{R} = SD"}, 4, 43981, false},
    {{"SRCB = 10", "SD = 305419896", "BIT_DWORD SRCB, 3, SD", "{R} = SD"}, 4, 1, false},
    {{"BT = 1", "SD = 305419896", "BIT_DWORD BT, SD", "{R} = SD"}, 4, 1, false},
    {{"BT = 0", "SD = 305419896", "BIT_DWORD BT, SD", "{R} = SD"}, 4, 0, false},
    {{"SD = 305419896", "NUM_WREG 77", "WREG_DWORD SD", "{R} = SD"}, 4, 77, false},
    {{"SD = 305419896", "DWORD_WREG SD", "WREG_BYTE {R}"}, 1, 0x78, false},
    {{"SD = 305419896", "DWORD_BYTE SD, {R}"}, 1, 0x78, false},
    {{"SD = 305419896", "DWORD_WORD SD, {R}"}, 2, 0x5678, false},
    {{"SD = 305419896", "WORD_WORD SD, {R}"}, 2, 0x5678, false},
    {{"SD = 305419896", "DWORD_DWORD SD, {R}"}, 4, 305419896, false},
    {{"SRCD = 4294967295", "SD = 0", "DWORD_DWORD SRCD, SD", "{R} = SD"}, 4, 4294967295, false},
    {{"SD = 305419897", "{R} = 0", "DWORD_BIT SD, {R}, 2"}, 1, 4, false},
    // ---- LOOKUPL and LOOKDOWNL: a split entry, result, value and index.
    {{"SW = 4660", "IX = 1", "LOOKUPL IX, [100, SW, 300], {R}"}, 2, 4660, true},
    {{"SW = 4660", "{R} = LOOKUPL 0, [SW, 100, 300]"}, 2, 4660, true},
    {{"SW = 4660", "LOOKDOWNL 4660, [100, SW, 300], {R}"}, 1, 1, true},
    {{"SW = 4660", "LOOKDOWNL 300, [100, SW, 300], {R}"}, 1, 2, true},
    {{"SW = 0", "IX = 2", "LOOKUPL IX, [100, 200, 4661], SW", "{R} = SW"}, 2, 4661, true},
    {{"SW = 0", "IX = 1", "SW = LOOKUPL IX, [100, 4662, 300]", "{R} = SW"}, 2, 4662, true},
    {{"SW = 4663", "LOOKDOWNL SW, [100, 4663, 300], {R}"}, 1, 1, true},
    {{"SW = 2", "LOOKUPL SW, [100, 200, 4664], {R}"}, 2, 4664, true},
    {{"SW = 258", "{R} = 7", "LOOKUPL SW, [100, 200, 4664], {R}"}, 2, 7, true},
    {{"SD = 305419896", "IX = 1", "LOOKUPL IX, [100, SD, 300], {R}"}, 2, 0x5678, false},
    {{"SD = 0", "IX = 1", "LOOKUPL IX, [100, 4665, 300], SD", "{R} = SD"}, 4, 4665, false},
    {{"SD = 22136", "LOOKDOWNL SD, [100, 22136, 300], {R}"}, 1, 1, false},
    {{"SA[1] = 0", "IX = 1", "LOOKUPL 2, [1, 2, 4667], SA[IX]", "{R} = SA[1]"}, 2, 4667, true},
    // ---- LOADBIT and GETBIT with a run-time bit number, and a constant one.
    {{"SW = 0", "IX = 9", "LOADBIT SW, IX, 1", "{R} = SW"}, 2, 512, true},
    {{"SW = 65535", "IX = 3", "LOADBIT SW, IX, 0", "{R} = SW"}, 2, 65527, true},
    {{"SW = 0", "IX = 15", "BT = 1", "LOADBIT SW, IX, BT", "{R} = SW"}, 2, 32768, true},
    {{"SW = 0", "LOADBIT SW, 12, 1", "{R} = SW"}, 2, 4096, true},
    {{"SW = 512", "IX = 9", "{R} = GETBIT SW, IX"}, 1, 1, true},
    {{"SW = 512", "IX = 8", "{R} = GETBIT SW, IX"}, 1, 0, true},
    {{"SD = 0", "IX = 20", "LOADBIT SD, IX, 1", "{R} = SD"}, 4, 1048576, false},
    {{"SD = 1048576", "IX = 20", "{R} = GETBIT SD, IX"}, 1, 1, false},
    // ---- SWAP.
    {{"SW = 4660", "{R} = 43981", "SWAP SW, {R}"}, 2, 4660, true},
    {{"SW = 4660", "SRCW = 43981", "SWAP SW, SRCW", "{R} = SW"}, 2, 43981, true},
    {{"SW = 4660", "SRCB = 9", "SWAP SRCB, SW", "{R} = SW"}, 2, 9, true},
    {{"SD = 305419896", "SRCD = 4294967295", "SWAP SD, SRCD", "{R} = SD"}, 4, 4294967295, false},
    {{"SD = 305419896", "SW = 4660", "SWAP SW, SD", "{R} = SD"}, 4, 4660, false},
    {{"SD = 305419896", "SW = 4660", "SWAP SW, SD", "{R} = SW"}, 2, 0x5678, false},
    {{"SF = 12", "SRCF = 34", "SWAP SF, SRCF", "{R} = SF"}, 4, 34, false},
    // ---- INC and DEC, with a carry into every byte.
    {{"SW = 255", "INC SW", "{R} = SW"}, 2, 256, true},
    {{"SW = 256", "DEC SW", "{R} = SW"}, 2, 255, true},
    {{"SW = 65535", "INC SW", "{R} = SW"}, 2, 0, true},
    {{"SD = 16777215", "INC SD", "{R} = SD"}, 4, 16777216, false},
    {{"SD = 65536", "DEC SD", "{R} = SD"}, 4, 65535, false},
    {{"IX = 1", "SA[1] = 255", "INC SA[IX]", "{R} = SA[1]"}, 2, 256, true},
    // ---- Negation and complement into and out of a WORD, a DWORD and a WORD
    // array element: a BYTE of 0 leaves a negated WORD 0, any other value
    // sets every upper byte.
    {{"SRCB = 31", "SW = 4660", "SW = -SRCB", "{R} = SW"}, 2, 65505, true},
    {{"SRCB = 0", "SW = 4660", "SW = -SRCB", "{R} = SW"}, 2, 0, true},
    {{"SRCB = 1", "SW = 4660", "SW = -SRCB", "{R} = SW"}, 2, 65535, true},
    {{"SRCB = 31", "SW = 4660", "SW = ~SRCB", "{R} = SW"}, 2, 65504, true},
    {{"BT = 1", "SW = 4660", "SW = -BT", "{R} = SW"}, 2, 65535, true},
    {{"BT = 1", "SW = 4660", "SW = ~BT", "{R} = SW"}, 2, 65534, true},
    {{"SW = 4660", "SW = -5", "{R} = SW"}, 2, 65531, true},
    {{"SW = 1000", "SW = -SW", "{R} = SW"}, 2, 64536, true},
    {{"SW = 256", "SW = -SW", "{R} = SW"}, 2, 65280, true},
    {{"SW = 1000", "SW = ~SW", "{R} = SW"}, 2, 64535, true},
    {{"SRCW = 1000", "SW = 4660", "SW = -SRCW", "{R} = SW"}, 2, 64536, true},
    {{"SRCW = 0", "SW = 4660", "SW = -SRCW", "{R} = SW"}, 2, 0, true},
    {{"SRCW = 1000", "SW = 4660", "SW = ~SRCW", "{R} = SW"}, 2, 64535, true},
    {{"SW = 1000", "{R} = -SW"}, 2, 64536, true},
    {{"SW = 1000", "{R} = ~SW"}, 2, 64535, true},
    {{"SW = 1000", "{R} = -SW"}, 1, 24, true},
    {{"SRCB = 31", "SA[1] = 4660", "SA[1] = -SRCB", "{R} = SA[1]"}, 2, 65505, true},
    {{"SRCB = 31", "SD = 305419896", "SD = -SRCB", "{R} = SD"}, 4, 4294967265, false},
    {{"SW = 1000", "SD = -SW", "{R} = SD"}, 4, 4294966296, false},
    {{"SD = 305419896", "SD = -SD", "{R} = SD"}, 4, 3989547400, false},
    {{"SD = 305419896", "SD = ~SD", "{R} = SD"}, 4, 3989547399, false},
    // ---- FOR counters, limits and steps.
    {{"{R} = 0", "FOR SW = 250 TO 260", "{R} = {R} + 1", "NEXT"}, 1, 11, true},
    {{"FOR SW = 250 TO 260", "NEXT", "{R} = SW"}, 2, 261, true},
    {{"{R} = 0", "FOR SW = 260 TO 250 STEP -1", "{R} = {R} + 1", "NEXT"}, 1, 11, true},
    {{"SRCW = 300", "{R} = 0", "FOR SW = 0 TO 1000 STEP SRCW", "{R} = {R} + 1", "NEXT"}, 1, 4, true},
    {{"SW = 260", "{R} = 0", "FOR SRCW = 250 TO SW", "{R} = {R} + 1", "NEXT"}, 1, 11, true},
    {{"{R} = 0", "FOR SD = 65534 TO 65537", "{R} = {R} + 1", "NEXT"}, 1, 4, false},
    // ---- READ, EREAD and SHIFTIN into a WORD, DWORD, FLOAT and WORD array element.
    {{"SW = 0", "RESTORE", "READ SW", "{R} = SW"}, 2, 28868, false},
    {{"SD = 0", "RESTORE 2", "READ SD", "{R} = SD"}, 4, 305419896, false},
    {{"SF = 0", "RESTORE 6", "READ SF", "{R} = SF"}, 4, 12, false},
    {{"IX = 1", "SA[1] = 0", "RESTORE", "READ SA[IX]", "{R} = SA[1]"}, 2, 28868, false},
    {{"IX = 2", "SA[2] = 0", "RESTORE 4", "READ SA[IX]", "{R} = SA[2]"}, 2, 0x1234, false},
    {{"SW = 0", "SW = EREAD 0", "{R} = SW"}, 2, 28868, false},
    {{"SD = 0", "SD = EREAD 2", "{R} = SD"}, 4, 305419896, false},
    {{"SF = 0", "SF = EREAD 6", "{R} = SF"}, 4, 12, false},
    {{"SW = 4660", "SHIFTIN {DATA}, {CLOCK}, MSBPRE, [SW\\16]", "{R} = SW"}, 2, 65535, true},
    {{"SW = 4660", "SHIFTIN {DATA}, {CLOCK}, MSBPRE, [SW\\12]", "{R} = SW"}, 2, 4095, true},
    {{"SD = 305419896", "SHIFTIN {DATA}, {CLOCK}, MSBPRE, [SD\\16]", "{R} = SD"}, 4, 65535, false},
    {{"SF = 3", "SHIFTIN {DATA}, {CLOCK}, MSBPRE, [SF\\16]", "{R} = SF"}, 4, 65535, false},
    {{"IX = 1", "SA[1] = 4660", "SHIFTIN {DATA}, {CLOCK}, MSBPRE, [SA[IX]\\12]", "{R} = SA[1]"}, 2, 4095, true},
    // ---- BIN2BCD, BCD2BIN and DIG.
    {{"SW = 4321", "BIN2BCD SW, DG3", "{R} = DG3[1] * 256 + DG3[2]"}, 2, 0x4321, false},
    {{"DG3[0] = 0", "DG3[1] = $12", "DG3[2] = $34", "SW = 0", "BCD2BIN DG3, SW", "{R} = SW"}, 2, 1234, false},
    {{"SD = 12345678", "BIN2BCD SD, DG5", "{R} = DG5[2] * 256 + DG5[3]"}, 2, 0x3456, false},
    {{"DG5[0] = 0", "DG5[1] = $98", "DG5[2] = $76", "DG5[3] = $54", "DG5[4] = $32", "SD = 0", "BCD2BIN DG5, SD",
      "{R} = SD"}, 4, 98765432, false},
    {{"SW = 4321", "{R} = SW DIG 2"}, 1, 3, true},
    {{"SD = 305419896", "{R} = SD DIG 5"}, 1, 4, false},
    // ---- STR into and out of a BYTE array.
    {{"STR SB = \"HELLO!\"", "{R} = SB[4]"}, 1, 'O', false},
    {{"STR SB = \"HELLO!\"", "{R} = 1", "HSEROUT [STR SB\\5, STR SB]"}, 1, 1, false, "HELLOHELLO!"},
    {{"IX = 3", "SB[IX] = 90", "{R} = SB[3]"}, 1, 90, true},
    {{"SB[4] = 66", "IX = 4", "{R} = SB[IX]"}, 1, 66, true},
    // ---- WORD array elements with a variable index.
    {{"IX = 1", "SW = 4660", "SA[IX] = SW", "{R} = SA[1]"}, 2, 4660, true},
    {{"IX = 1", "SA[1] = 43981", "{R} = SA[IX]"}, 2, 43981, true},
    {{"IX = 1", "SA[IX] = 4661", "{R} = SA[1]"}, 2, 4661, true},
    {{"IX = 0", "SA[IX] = 4662", "{R} = SA[0]"}, 2, 4662, true},
    {{"IX = 2", "SA[2] = 4663", "SW = SA[IX]", "{R} = SW"}, 2, 4663, true},
    {{"SRCW = 1", "SA[SRCW] = 4664", "{R} = SA[1]"}, 2, 4664, true},
    {{"BT = 1", "SA[1] = 4665", "{R} = SA[BT]"}, 2, 4665, true},
    {{"IX = 1", "SD = 305419896", "SA[IX] = SD", "{R} = SA[1]"}, 2, 0x5678, false},
    {{"IX = 1", "SA[1] = 43981", "SD = SA[IX]", "{R} = SD"}, 4, 43981, false},
    // ---- A FLOAT by name in ordinary statements.
    {{"SF = 12", "SF = SF * 3", "{R} = SF"}, 4, 36, false},
    {{"SW = 1000", "SF = SW", "{R} = SF"}, 4, 1000, false},
};
// clang-format on

}  // namespace quarlo::test
