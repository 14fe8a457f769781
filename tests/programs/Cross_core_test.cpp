// The cross-core check: tables of small BASIC programs, each run on the
// 14-bit core (16F877A) and on the 16-bit core (18F452; the rows whose
// library routines index RAM through FSR0H also on the 18F26K22 with every
// variable placed above bank 0), in gpsim. Each row names the library's
// routine family it runs. Its RAM results, or the TXREG, LCD, serial, pulse,
// pin and bus traffic of the I/O rows, or the graphic display's picture,
// must equal the values worked out by hand on every core, and so the cores
// agree. The rows are batched: one RAM program per device (three on the
// 16F877A, whose RAM is small), one I/O program per device, one graphic
// display run per device and one program per interrupt row.
//
// On the 16-bit cores the RAM program places WORDs and DWORDs across the
// bank boundaries 0x100 and 0x200, and ends with guard arrays filled with
// $55 that must come back untouched: a routine that indexes through FSR0L
// alone writes somewhere in them.
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "programs/Pin_levels.h"
#include "programs/Program_text.h"
#include "statements/Chip_program.h"
#include "statements/Lcd_model.h"
#include "statements/Port_write_log.h"
#include "statements/Serial_wave.h"
#include "statements/Shift_register_model.h"
#include "statements/Glcd_screen.h"
#include "support/Glcd_model.h"
#include "support/Simulator.h"

namespace quarlo::test {
namespace {

using Lines = std::vector<std::string>;

// ---- the table ----------------------------------------------------------------------

struct Cross_result {
    std::string name;  // the listing's symbol: a variable or an array element ("BC_A#2")
    int size;          // bytes
    int64_t value;     // worked out by hand
    int64_t tolerance = 0;  // a time: how far from the value it may lie
};

struct Cross_row {
    std::string family;  // the library's routine family the row runs
    std::string what;    // the row's name: unique, used by the lists below
    Lines dims;          // its declarations
    Lines body;          // its statements, in the main program
    Lines tail;          // after the main program's STOP: subroutines and tables (DATA lines go
                         // before the main program, where READ finds them)
    std::vector<Cross_result> results;
    bool fsr0h = false;  // its routines index RAM: also on the 18F26K22 above bank 0
};

// One step of RANDOM: the state shifted left, bit 0 = bit 15 ^ bit 4 ^ bit
// 2 ^ bit 1; a state of 0 is made 1 first.
uint16_t Random_step(uint16_t s) {
    if (s == 0) s = 1;
    const unsigned bit = ((s >> 15) ^ (s >> 4) ^ (s >> 2) ^ (s >> 1)) & 1u;
    return static_cast<uint16_t>((s << 1) | bit);
}

std::vector<Cross_result> Elements(const std::string& array, const std::vector<int64_t>& values) {
    std::vector<Cross_result> results;
    for (std::size_t i = 0; i < values.size(); ++i)
        results.push_back({array + "#" + std::to_string(i), 1, values[i]});
    return results;
}

std::vector<Cross_result> operator+(std::vector<Cross_result> a, const std::vector<Cross_result>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// The shifts of the placement row, each of the straddling variable in
// place (the counted loop rotates the variable it writes), copied out:
// every constant from 2 up takes the loop (a shift by 1 is written out).
Lines Straddle_shift_lines() {
    Lines lines;
    for (int n : {2, 3, 7, 9, 15})
        lines.insert(lines.end(), {"SS_W = 30068", "SS_W = SS_W << " + std::to_string(n), "SS_WR" + std::to_string(n) + " = SS_W"});
    for (int n : {2, 3, 9, 17, 31})
        lines.insert(lines.end(), {"SS_D = 30068", "SS_D = SS_D << " + std::to_string(n), "SS_DR" + std::to_string(n) + " = SS_D"});
    lines.insert(lines.end(), {"SS_D = 30068", "SS_D = SS_D >> 3", "SS_DL = SS_D"});
    return lines;
}

std::vector<Cross_result> Straddle_shift_results() {
    std::vector<Cross_result> r;
    for (int n : {2, 3, 7, 9, 15}) r.push_back({"SS_WR" + std::to_string(n), 2, U16(30068LL << n)});
    for (int n : {2, 3, 9, 17, 31}) r.push_back({"SS_DR" + std::to_string(n), 4, U32(30068LL << n)});
    r.push_back({"SS_DL", 4, 30068 >> 3});
    return r;
}

Lines Straddle_shift_dims() {
    Lines dims;
    for (int n : {2, 3, 7, 9, 15}) dims.push_back("DIM SS_WR" + std::to_string(n) + " AS WORD");
    for (int n : {2, 3, 9, 17, 31}) dims.push_back("DIM SS_DR" + std::to_string(n) + " AS DWORD");
    dims.push_back("DIM SS_DL AS DWORD");
    return dims;
}

// The rows whose results are RAM values.
const std::vector<Cross_row>& Ram_rows() {
    static const std::vector<Cross_row> rows = [] {
        std::vector<Cross_row> r;
        r.push_back({"multiply, divide and modulo (8, 16 and 32 bits)",
                     "products, quotients and remainders",
                     {"DIM AR_A AS BYTE", "DIM AR_W1 AS WORD", "DIM AR_W2 AS WORD", "DIM AR_D1 AS DWORD",
                      "DIM AR_R1 AS WORD", "DIM AR_R2 AS WORD", "DIM AR_R3 AS WORD", "DIM AR_R4 AS DWORD",
                      "DIM AR_R5 AS DWORD", "DIM AR_R6 AS DWORD", "DIM AR_R7 AS WORD", "DIM AR_R8 AS WORD",
                      "DIM AR_R9 AS BYTE", "DIM AR_R10 AS DWORD", "DIM AR_R11 AS DWORD"},
                     {"AR_A = 7", "AR_W1 = 60000", "AR_W2 = 1234", "AR_D1 = 100000", "AR_R1 = AR_W1 * AR_W2",
                      "AR_R2 = AR_W1 / AR_W2", "AR_R3 = AR_W1 // AR_W2", "AR_R4 = AR_D1 * AR_W2",
                      "AR_R5 = AR_D1 / AR_A", "AR_R6 = AR_D1 // 999", "AR_R7 = AR_W1 ** AR_W2",
                      "AR_R8 = AR_W1 */ AR_W2", "AR_R9 = 200 / AR_A", "AR_R10 = AR_D1 / AR_W2",
                      "AR_R11 = AR_D1 // AR_W2"},
                     {},
                     {{"AR_R1", 2, U16(60000LL * 1234)},
                      {"AR_R2", 2, 60000 / 1234},
                      {"AR_R3", 2, 60000 % 1234},
                      {"AR_R4", 4, U32(100000LL * 1234)},
                      {"AR_R5", 4, 100000 / 7},
                      {"AR_R6", 4, 100000 % 999},
                      {"AR_R7", 2, U16((60000LL * 1234) >> 16)},
                      {"AR_R8", 2, U16((60000LL * 1234) >> 8)},
                      {"AR_R9", 1, 200 / 7},
                      {"AR_R10", 4, 100000 / 1234},
                      {"AR_R11", 4, 100000 % 1234}}});
        r.push_back({"BIN2BCD, BCD2BIN",
                     "BIN2BCD and BCD2BIN of a DWORD and a WORD",
                     {"DIM BC_D AS DWORD", "DIM BC_A[5] AS BYTE", "DIM BC_S AS DWORD", "DIM BC_W AS WORD",
                      "DIM BC_B[3] AS BYTE", "DIM BC_T AS WORD"},
                     {"BC_D = 123456789", "BIN2BCD BC_D, BC_A", "BCD2BIN BC_A, BC_S", "BC_W = 65535",
                      "BIN2BCD BC_W, BC_B", "BCD2BIN BC_B, BC_T"},
                     {},
                     Elements("BC_A", {0x01, 0x23, 0x45, 0x67, 0x89}) + Elements("BC_B", {0x06, 0x55, 0x35}) +
                         std::vector<Cross_result>{{"BC_S", 4, 123456789}, {"BC_T", 2, 65535}},
                     true});
        r.push_back({"DIV32",
                     "DIV32 by every divisor form",
                     {"DIM DV_A AS WORD", "DIM DV_B AS WORD", "DIM DV_X AS WORD", "DIM DV_C AS WORD",
                      "DIM DV_K AS BYTE", "DIM DV_R1 AS WORD", "DIM DV_R2 AS WORD", "DIM DV_R3 AS WORD",
                      "DIM DV_R4 AS WORD", "DIM DV_R5 AS WORD"},
                     {"DV_A = 300", "DV_B = 400", "DV_X = DV_A * DV_B", "DV_R1 = DIV32 7", "DV_X = DV_A * DV_B",
                      "DV_R2 = DIV32 1000", "DV_C = 1000", "DV_X = DV_A * DV_B", "DV_R3 = DIV32 DV_C", "DV_K = 250",
                      "DV_X = DV_A * DV_B", "DV_R4 = DIV32 DV_K", "DV_C = 1007", "DV_X = DV_A * DV_B",
                      "DV_R5 = DIV32 DV_C + 1"},
                     {},
                     {{"DV_R1", 2, 120000 / 7},
                      {"DV_R2", 2, 120},
                      {"DV_R3", 2, 120},
                      {"DV_R4", 2, 480},
                      {"DV_R5", 2, 120000 / 1008},
                      {"DV_X", 2, U16(120000)}}});
        r.push_back({"DIG, REV, SQR, NCD, DCD, ABS",
                     "the integer functions",
                     {"DIM FN_W AS WORD", "DIM FN_D AS DWORD", "DIM FN_B AS BYTE", "DIM FN_I AS WORD",
                      "DIM FN_R1 AS BYTE", "DIM FN_R2 AS BYTE", "DIM FN_R3 AS BYTE", "DIM FN_R4 AS WORD",
                      "DIM FN_R5 AS BYTE", "DIM FN_R6 AS BYTE", "DIM FN_R7 AS WORD", "DIM FN_R8 AS WORD",
                      "DIM FN_R9 AS DWORD", "DIM FN_R10 AS WORD", "DIM FN_R11 AS BYTE"},
                     {"FN_W = 12345", "FN_D = 100000", "FN_B = 77", "FN_I = -1000", "FN_R1 = DIG FN_W, 2",
                      "FN_R2 = FN_W DIG 4", "FN_R3 = FN_B REV 4", "FN_R4 = SQR FN_W", "FN_R5 = NCD FN_W",
                      "FN_R6 = NCD FN_B", "FN_R7 = DCD 9", "FN_R8 = ABS FN_I", "FN_R9 = ABS -70000",
                      "FN_R10 = SQR 65535", "FN_R11 = FN_W REV 12"},
                     {},
                     {{"FN_R1", 1, 3},
                      {"FN_R2", 1, 1},
                      {"FN_R3", 1, 11},  // 77 = %01001101: the low 4 bits 1101 reversed
                      {"FN_R4", 2, 111},
                      {"FN_R5", 1, 14},
                      {"FN_R6", 1, 7},
                      {"FN_R7", 2, 512},
                      {"FN_R8", 2, 1000},
                      {"FN_R9", 4, 70000},
                      {"FN_R10", 2, 255},
                      // 12345 = %0011 0000 0011 1001: the low 12 bits reversed.
                      {"FN_R11", 1, U8(0x9C0)}},
                     true});
        {
            uint16_t s = Random_step(12345);
            const uint16_t w1 = s;
            s = Random_step(s);
            const uint16_t w2 = s;
            s = Random_step(s);
            r.push_back({"SEED, RANDOM",
                         "RANDOM from a seed",
                         {"DIM RN_W1 AS WORD", "DIM RN_W2 AS WORD", "DIM RN_B AS BYTE"},
                         {"SEED 12345", "RN_W1 = RANDOM", "RN_W2 = RANDOM", "RANDOM RN_B"},
                         {},
                         {{"RN_W1", 2, w1}, {"RN_W2", 2, w2}, {"RN_B", 1, s & 255}}});
        }
        r.push_back({"FLOAT arithmetic and conversion",
                     "float arithmetic",
                     {"DIM FL_A AS FLOAT", "DIM FL_B AS FLOAT", "DIM FL_C AS FLOAT", "DIM FL_W1 AS WORD",
                      "DIM FL_W2 AS WORD", "DIM FL_D AS DWORD", "DIM FL_H AS BYTE"},
                     {"FL_A = 2.5", "FL_B = 4", "FL_C = FL_A * FL_B + 1.5", "FL_W1 = FL_C", "FL_C = FL_B / FL_A",
                      "FL_W2 = FL_C * 1000", "FL_C = FL_A - FL_B", "FL_D = FL_C * 100", "FL_H = 0",
                      "IF FL_A < FL_B THEN FL_H = FL_H + 1", "IF FL_A = 2.5 THEN FL_H = FL_H + 2"},
                     {},
                     {{"FL_W1", 2, 11}, {"FL_W2", 2, 1600}, {"FL_D", 4, U32(-150)}, {"FL_H", 1, 3}}});
        r.push_back({"BYTE and WORD arrays by index, across banks",
                     "arrays by run-time index",
                     {"DIM AY_B[70] AS BYTE", "DIM AY_W[30] AS WORD", "DIM AY_I AS BYTE", "DIM AY_S AS WORD",
                      "DIM AY_E AS BYTE", "DIM AY_V AS WORD"},
                     {"FOR AY_I = 0 TO 69", "  AY_B[AY_I] = AY_I ^ $5A", "NEXT", "FOR AY_I = 0 TO 29",
                      "  AY_W[AY_I] = AY_I * 1000", "NEXT", "AY_S = 0", "AY_E = 0", "FOR AY_I = 0 TO 69",
                      "  AY_S = AY_S + AY_B[AY_I]", "NEXT", "FOR AY_I = 0 TO 29",
                      "  IF AY_W[AY_I] <> AY_I * 1000 THEN AY_E = AY_E + 1", "NEXT", "AY_I = 29",
                      "AY_V = AY_W[AY_I]"},
                     {},
                     [] {
                         int sum = 0;
                         for (int i = 0; i < 70; ++i) sum += i ^ 0x5A;
                         return std::vector<Cross_result>{
                             {"AY_S", 2, U16(sum)}, {"AY_E", 1, 0}, {"AY_V", 2, 29000}, {"AY_B#69", 1, 69 ^ 0x5A}};
                     }(),
                     true});
        r.push_back({"STR and string copies",
                     "STR values, texts and copies",
                     {"DIM SR_A[8] AS BYTE", "DIM SR_B[4] AS BYTE", "DIM SR_C[30] AS BYTE", "DIM SR_F[30] AS BYTE",
                      "DIM SR_V AS BYTE", "DIM SR_W AS WORD", "DIM SR_S AS WORD", "DIM SR_I AS BYTE"},
                     [] {
                         Lines body = {"SR_V = 7", "SR_W = $1234", "STR SR_A = \"AAB\", SR_V, SR_W, 300",
                                       "STR SR_B = \"It's\""};
                         std::string fill = "STR SR_C = 100";
                         for (int i = 1; i < 30; ++i) fill += ", " + std::to_string(100 + i);
                         body.push_back(fill);
                         body.insert(body.end(), {"STR SR_F = STR SR_C", "SR_S = 0", "FOR SR_I = 0 TO 29",
                                                  "  SR_S = SR_S + SR_F[SR_I]", "NEXT"});
                         return body;
                     }(),
                     {},
                     Elements("SR_A", {65, 65, 66, 7, 0x34, 44}) + Elements("SR_B", {'I', 't', '\'', 's'}) +
                         std::vector<Cross_result>{{"SR_S", 2, 30 * 100 + 29 * 30 / 2}},
                     true});
        r.push_back({"LOOKUP, LOOKUPL, LOOKDOWN, LOOKDOWNL, BRANCH, BRANCHL",
                     "tables and computed jumps",
                     {"DIM TB_B AS BYTE", "DIM TB_W AS WORD", "DIM TB_W2 AS WORD", "DIM TB_R1 AS BYTE",
                      "DIM TB_R2 AS WORD", "DIM TB_R3 AS BYTE", "DIM TB_R4 AS BYTE", "DIM TB_R5 AS BYTE",
                      "DIM TB_R6 AS BYTE"},
                     {"TB_B = 3", "TB_R1 = LOOKUP TB_B, [10, 20, 30, 40, 50]", "TB_W2 = 4321", "TB_B = 2",
                      "TB_R2 = LOOKUPL TB_B, [1000, 2000, TB_W2, 65535]", "TB_B = 30",
                      "TB_R3 = LOOKDOWN TB_B, [10, 20, 30, 40]", "TB_W = 2000",
                      "TB_R4 = LOOKDOWNL TB_W, [1000, 2000, 3000]", "TB_B = 2",
                      "BRANCH TB_B, [TB_L0, TB_L1, TB_L2]", "TB_L0: TB_R5 = 10 : GOTO TB_END",
                      "TB_L1: TB_R5 = 11 : GOTO TB_END", "TB_L2: TB_R5 = 12", "TB_END:", "TB_B = 1",
                      "BRANCHL TB_B, [TB_M0, TB_M1]", "TB_M0: TB_R6 = 20 : GOTO TB_MEND", "TB_M1: TB_R6 = 21",
                      "TB_MEND:"},
                     {},
                     {{"TB_R1", 1, 40},
                      {"TB_R2", 2, 4321},
                      {"TB_R3", 1, 2},
                      {"TB_R4", 1, 1},
                      {"TB_R5", 1, 12},
                      {"TB_R6", 1, 21}}});
        r.push_back({"DATA, READ, RESTORE",
                     "DATA with READ and RESTORE",
                     {"DIM DT_B AS BYTE", "DIM DT_W AS WORD", "DIM DT_C AS BYTE", "DIM DT_D AS BYTE"},
                     {"RESTORE", "READ DT_B", "READ DT_W", "READ DT_C", "RESTORE 1", "READ DT_D"},
                     {"DATA 10, 300, \"AB\", 0"},
                     {{"DT_B", 1, 10}, {"DT_W", 2, 300}, {"DT_C", 1, 'A'}, {"DT_D", 1, 44}}});
        r.push_back({"DATA, READ, RESTORE",
                     "DATA over lines of odd length",
                     // Its table follows the six bytes of the row before.
                     {"DIM DO_R[5] AS BYTE", "DIM DO_I AS BYTE"},
                     {"RESTORE 6", "FOR DO_I = 0 TO 4", "  READ DO_R[DO_I]", "NEXT"},
                     {"DATA 1, 2, 3", "DATA 4, 5"},
                     Elements("DO_R", {1, 2, 3, 4, 5})});
        // Before the CREAD row: on the 16F877A gpsim takes EEADRH, which CREAD
        // leaves set, into a data EEPROM write's address (the chip ignores it)
        // and the write never ends.
        r.push_back({"EDATA, EREAD, EWRITE",
                     "EEPROM",
                     {"DIM EE_B AS BYTE", "DIM EE_W AS WORD", "DIM EE_V AS WORD", "DIM EE_C AS BYTE"},
                     {"EE_B = EREAD 0", "EE_W = EREAD 1", "EE_V = 51234", "EWRITE 20, [EE_V, 99]",
                      "EE_V = EREAD 20", "EE_C = EREAD 22"},
                     {},
                     {{"EE_B", 1, 7}, {"EE_W", 2, 8 + 9 * 256}, {"EE_V", 2, 51234}, {"EE_C", 1, 99}}});
        r.push_back({"LDATA, LREAD, CDATA, CREAD",
                     "code memory tables",
                     {"DIM CM_B AS BYTE", "DIM CM_C AS BYTE", "DIM CM_L AS BYTE", "DIM CM_M AS BYTE"},
                     {"CM_L = LREAD CM_LT", "CM_M = LREAD CM_LT + 2", "CM_B = CREAD CM_CT", "CM_C = CREAD CM_CT + 2"},
                     {"CM_LT:", "LDATA 5, 6, 7, 8", "CM_CT:", "CDATA 1, 2, 3, 4"},
                     {{"CM_L", 1, 5}, {"CM_M", 1, 7}, {"CM_B", 1, 1}, {"CM_C", 1, 3}}});
        r.push_back({"SETBIT, CLEARBIT, GETBIT, LOADBIT",
                     "bits by run-time position",
                     {"DIM BT_V AS WORD", "DIM BT_N AS BYTE", "DIM BT_G AS BYTE"},
                     {"BT_V = 0", "BT_N = 9", "SETBIT BT_V, BT_N", "BT_N = 3", "SETBIT BT_V, BT_N", "BT_N = 9",
                      "BT_G = GETBIT BT_V, BT_N", "BT_N = 3", "CLEARBIT BT_V, BT_N"},
                     {},
                     {{"BT_V", 2, 512}, {"BT_G", 1, 1}}});
        r.push_back({"SETBIT, CLEARBIT, GETBIT, LOADBIT",
                     "LOADBIT with a run-time bit position",
                     {"DIM LB_V AS WORD", "DIM LB_N AS BYTE"},
                     {"LB_V = 0", "LB_N = 10", "LOADBIT LB_V, LB_N, 1", "LB_N = 2", "LOADBIT LB_V, LB_N, 1",
                      "LB_N = 10", "LOADBIT LB_V, LB_N, 0"},
                     {},
                     {{"LB_V", 2, 4}}});
        // 50 ms at 20 MHz: 31250 counts of Timer 1 at 1:8, within 0.5 % (the
        // 16F877A's takes 0.48 % more).
        r.push_back({"HSERIN, HRSIN (USART input with a time-out)",
                     "the HSERIN time-out",
                     {"DIM HS_B AS BYTE", "DIM HS_F AS BYTE", "DIM HS_C AS WORD"},
                     {"HS_F = 0", "T1CON = %00110000", "TMR1H = 0", "TMR1L = 0", "T1CON.0 = 1", "HSERIN 50, HS_OUT, [HS_B]",
                      "HS_F = 1", "HS_OUT:", "T1CON.0 = 0", "HS_C.LOWBYTE = TMR1L", "HS_C.HIGHBYTE = TMR1H"},
                     {},
                     {{"HS_F", 1, 0}, {"HS_C", 2, 31250, 156}}});
        r.push_back({"WORD and DWORD arithmetic placed across 0x100",
                     "a WORD and a DWORD straddling 0x100",
                     {},
                     {"SD_W = 1234", "SD_W = SD_W * 3 + 1", "SD_D = 100000", "SD_D = SD_D + SD_W",
                      "SD_D = SD_D * 3", "SD_W = SD_W - 5", "SD_R = SD_D / SD_W", "SD_W = SD_W << 1",
                      "SD_D = SD_D >> 1"},
                     {},
                     {{"SD_W", 2, U16((1234 * 3 + 1 - 5) << 1)},
                      {"SD_D", 4, U32(((100000 + 3703) * 3) >> 1)},
                      {"SD_R", 4, ((100000 + 3703) * 3) / 3698}},
                     true});
        r.push_back({"shifts by a constant (counted loop)",
                     "a WORD and a DWORD straddling 0x100 shifted by every loop-form constant",
                     Straddle_shift_dims(),
                     Straddle_shift_lines(),
                     {},
                     Straddle_shift_results(),
                     true});
        return r;
    }();
    return rows;
}

// Differences between the cores that are meant, each with its reason;
// nothing above depends on them (the rows read code memory by label, with
// byte tables, and time nothing).
struct Intended_difference {
    const char* what;
    const char* reason;
};

const Intended_difference intended_differences[] = {
    {"cycle counts of statements and routines",
     "the cores' instruction sets differ; delays, PAUSE, pulses and baud rates are timed to the crystal on both, "
     "within the tolerance the I/O rows allow"},
    {"numeric code memory addresses (CREAD, CWRITE, LREAD, labels' values)",
     "the 16-bit core addresses code memory by byte, the 14-bit core by word: CREAD LABEL + n reads the same byte "
     "of a CDATA byte table on both, a numeric address names different places"},
    {"RAM addresses of variables",
     "the 14-bit core has no RAM at 0x100 and banks of 80 to 96 bytes; the 16-bit core 256-byte banks"},
};

// ---- the RAM program ----------------------------------------------------------------

struct Placement {
    Lines head;   // declarations before every row's
    Lines guard;  // declarations after every row's
    Lines fill;   // fills the guard arrays with $55
    int guards = 0;
};

constexpr int Guard_size = 250;

// `shift`: the bytes of the library's own variables, which the 16-bit
// core places before the program's.
Placement Placement_for(const std::string& device, int shift) {
    Placement p;
    // The variables of the straddle rows (SD_, SS_).
    if (device == "16F877A") {
        p.head = {"DIM SD_D AS DWORD", "DIM SD_W AS WORD", "DIM SS_D AS DWORD", "DIM SS_W AS WORD",
                  "DIM SD_R AS DWORD"};
        return p;
    }
    // The 16-bit core places the program's variables in the order declared.
    // 18F452: the DWORDs across 0x100 and 0x200; 18F26K22: every row's
    // variables above bank 0, the WORDs across 0x100 and 0x200.
    if (device == "18F452") {
        p.head = {"DIM PAD_A[" + std::to_string(254 - shift) + "] AS BYTE", "DIM SS_D AS DWORD", "DIM SD_W AS WORD",
                  "DIM SD_R AS DWORD", "DIM PAD_B[" + std::to_string(0x1FE - 0x108) + "] AS BYTE", "DIM SD_D AS DWORD",
                  "DIM SS_W AS WORD"};
        p.guards = 2;
    } else {
        p.head = {"DIM PAD_A[" + std::to_string(250 - shift) + "] AS BYTE", "DIM PAD_B[5] AS BYTE",
                  "DIM SS_W AS WORD", "DIM SD_D AS DWORD", "DIM SD_R AS DWORD",
                  "DIM PAD_C[" + std::to_string(0x1FF - 0x109) + "] AS BYTE", "DIM SD_W AS WORD",
                  "DIM SS_D AS DWORD"};
        p.guards = 10;
    }
    for (int g = 0; g < p.guards; ++g) {
        const std::string name = "GUARD" + std::to_string(g);
        p.guard.push_back("DIM " + name + "[" + std::to_string(Guard_size) + "] AS BYTE");
        p.fill.insert(p.fill.end(), {"FOR CX_I = 0 TO " + std::to_string(Guard_size - 1), "  " + name + "[CX_I] = $55",
                                     "NEXT"});
    }
    return p;
}

bool On_device(const Cross_row& row, const std::string& device) {
    if (device == "16F877A") return true;
    return device != "18F26K22" || row.fsr0h;
}

// The rows of one program: the 16F877A's RAM takes the table in three
// programs, each a third of it (the two DATA rows stay together: the second
// reads past the first's six bytes).
std::vector<const Cross_row*> Rows_of_batch(const std::string& device, int batch, int batches) {
    std::vector<const Cross_row*> rows;
    const std::size_t n = Ram_rows().size();
    for (std::size_t i = n * batch / batches; i < n * (batch + 1) / batches; ++i)
        if (On_device(Ram_rows()[i], device)) rows.push_back(&Ram_rows()[i]);
    return rows;
}

Lines Ram_program(const std::string& device, const Placement& placement, const std::vector<const Cross_row*>& rows) {
    Lines p = {"DEVICE " + device, "XTAL = 20"};
    p.insert(p.end(), placement.head.begin(), placement.head.end());
    p.push_back("DIM CX_I AS BYTE");
    for (const Cross_row* row : rows) p.insert(p.end(), row->dims.begin(), row->dims.end());
    p.insert(p.end(), placement.guard.begin(), placement.guard.end());
    p.push_back("EDATA 7, 8, 9, 250");
    // DATA comes before the READ statements that read it.
    for (const Cross_row* row : rows)
        for (const auto& line : row->tail)
            if (line.starts_with("DATA ")) p.push_back(line);
    p.insert(p.end(), placement.fill.begin(), placement.fill.end());
    for (const Cross_row* row : rows) p.insert(p.end(), row->body.begin(), row->body.end());
    p.insert(p.end(), {"CX_FIN:", "STOP"});
    for (const Cross_row* row : rows)
        for (const auto& line : row->tail)
            if (!line.starts_with("DATA ")) p.push_back(line);
    return p;
}

int64_t Read_result(const Simulation& sim, const Cross_result& r) {
    if (r.name.find('#') != std::string::npos) return sim.byte(r.name);
    return Value_by_byte_names(sim, r.name, r.size);
}

// Each device's results by row, kept for the comparison between the cores.
using Row_values = std::map<std::string, std::vector<int64_t>>;

// The address the compile gave a variable, from the library file's
// variable listing (";NAME,0123,DT_BYTE,FE"); -1 when not listed.
int Listed_address(const std::string& library, const std::string& name) {
    const std::size_t at = library.find(";" + name + ",");
    return at == std::string::npos ? -1 : std::stoi(library.substr(at + name.size() + 2, 4), nullptr, 16);
}

void Run_ram_batch(const std::string& device, const std::vector<const Cross_row*>& rows, Row_values& values) {
    // A first compile finds where the library's variables end, the second
    // places the program's after them as the rows want.
    Placement placement = Placement_for(device, 0);
    Chip_program program;
    if (placement.guards > 0) {
        ASSERT_TRUE(program.Compile(Ram_program(device, placement, rows))) << device << program.Report();
        placement = Placement_for(device, Listed_address(program.Library(), "PAD_A"));
    }
    ASSERT_TRUE(program.Compile(Ram_program(device, placement, rows))) << device << program.Report();
    const Simulation sim = program.Run(device, "CX_FIN", 3000000);
    ASSERT_TRUE(sim.ok() && sim.reached_label) << device << "\n" << sim.assembler_errors << sim.log;
    for (const Cross_row* row : rows) {
        for (const auto& r : row->results) {
            const int64_t got = Read_result(sim, r);
            const std::string where = device + ", " + row->family + ": " + row->what + ": " + r.name;
            if (r.tolerance > 0) {
                EXPECT_NEAR(static_cast<double>(got), static_cast<double>(r.value), static_cast<double>(r.tolerance))
                    << where;
                continue;  // times differ between the cores within the tolerance
            }
            values[row->what].push_back(got);
            EXPECT_EQ(got, r.value) << where;
        }
    }
    // The placement did what it is for.
    const auto straddles = [&](const std::string& name, int size) {
        const auto a = sim.address(name);
        return a && (*a & ~0xFF) != ((*a + size - 1) & ~0xFF);
    };
    if (device == "18F452") {
        for (const char* name : {"SS_D", "SD_D"}) EXPECT_TRUE(straddles(name, 4)) << name << " lies across a bank: " << sim.address(name).value_or(-1);
    }
    if (device == "18F26K22") {
        for (const char* name : {"SS_W", "SD_W"}) EXPECT_TRUE(straddles(name, 2)) << name << " lies across a bank: " << sim.address(name).value_or(-1);
        EXPECT_GE(sim.address("CX_I").value_or(0), 0x100) << "the rows' variables lie above bank 0";
    }
    for (int g = 0; g < placement.guards; ++g) {
        const std::string name = "GUARD" + std::to_string(g);
        int changed = 0, first = -1;
        for (int i = 0; i < Guard_size; ++i)
            if (sim.byte(name, i) != 0x55 && changed++ == 0) first = i;
        EXPECT_EQ(changed, 0) << device << ": " << changed << " bytes of " << name << " at 0x" << std::hex
                              << sim.address(name).value_or(0) << " changed, the first at offset " << std::dec
                              << first;
    }
}

Row_values Run_ram_program(const std::string& device) {
    Row_values values;
    const int batches = device == "16F877A" ? 3 : 1;
    for (int batch = 0; batch < batches; ++batch) Run_ram_batch(device, Rows_of_batch(device, batch, batches), values);
    return values;
}

const char* const Ram_devices[] = {"16F877A", "18F452", "18F26K22"};

TEST(Cross_core, RamResultsOfEveryRowMatchTheHandValuesOnEveryCore) {
    if (!Require_chip_tools()) return;
    std::map<std::string, Row_values> by_device;
    for (const char* device : Ram_devices) by_device[device] = Run_ram_program(device);
    // Row by row, the cores agree (the hand values above already say so;
    // this names the row that parts them).
    for (const auto& row : Ram_rows())
        for (const char* device : {"18F452", "18F26K22"}) {
            const auto other = by_device[device].find(row.what);
            if (other == by_device[device].end()) continue;
            EXPECT_EQ(other->second, by_device["16F877A"][row.what]) << row.what << ": 16F877A against " << device;
        }
}

// ---- the I/O program ----------------------------------------------------------------

// Where an I/O row's output is read: the bytes written to TXREG, the text
// the LCD on PORTB shows, the bytes RSOUT sends on PORTD.0 (9600 baud, true
// levels), the widths in cycles of the pulses on PORTD.2, the levels PORTD.3
// takes, the data bits of the clock pulses on PORTD.4 (data) and PORTD.5
// (clock), and the values read back from gpsim's I2C EEPROM on RB0 (SDA)
// and RB1 (SCL).
enum class Channel { Txreg, Lcd, Serial, Pulses, Pin, Shout, Bus };

struct Io_row {
    std::string family;
    std::string what;
    Lines lines;
    Channel channel;
    std::string expected;  // the channel's output as text: characters, or numbers and bits joined
};

const std::vector<Io_row>& Io_rows() {
    static const std::vector<Io_row> rows = {
        {"DEC, HEX, BIN, HEX4 number output (HSEROUT)",
         "numbers through the USART",
         {"IO_W = 1234", "IO_B = 5", "HSEROUT [DEC IO_W, \" \", HEX IO_W, \" \", BIN IO_B, \" \", HEX4 IO_W, \" \"]"},
         Channel::Txreg,
         "1234 4D2 101 04D2 "},
        {"FLOAT output", "a float through the USART", {"IO_F = -0.5", "IO_F = IO_F * 3", "HSEROUT [DEC2 IO_F, \" \"]"},
         Channel::Txreg, "-1.50 "},
        {"STR, CSTR and text output",
         "texts through the USART",
         {"STR IO_S = \"Abc\", 0", "HSEROUT [STR IO_S\\3, CSTR IO_MSG, \"!\"]"},
         Channel::Txreg,
         "AbcYo!"},
        {"PRINT on the text LCD", "numbers and text on the LCD", {"IO_W = 42", "PRINT \"AB\", DEC IO_W, \" \", HEX IO_W"},
         Channel::Lcd, "AB42 2A"},
        {"RSOUT (software serial)", "bytes through RSOUT", {"HIGH PORTD.0", "IO_B = 85", "RSOUT \"Hi\", DEC IO_B"},
         Channel::Serial, "Hi85"},
        {"PULSOUT", "pulses of constant and variable counts", {"LOW PORTD.2", "IO_W = 30", "PULSOUT PORTD.2, 100", "PULSOUT PORTD.2, IO_W"},
         Channel::Pulses, "1000,300"},
        {"HIGH, LOW, TOGGLE and port pins", "pin levels", {"LOW PORTD.3", "HIGH PORTD.3", "TOGGLE PORTD.3", "TOGGLE PORTD.3", "PORTD.3 = 0"},
         Channel::Pin, "1010"},
        {"SHOUT (synchronous serial bus)", "bits through SHOUT", {"LOW PORTD.5", "IO_B = $A5", "SHOUT PORTD.4, PORTD.5, MSBFIRST, [IO_B, 3\\2]"},
         Channel::Shout, "1010010111"},
        // gpsim's EEPROM does not answer a repeated start after the word
        // address: the read starts from the address a write of it alone set.
        {"BUSOUT, BUSIN, BSTART, BSTOP (software I2C)",
         "an EEPROM written and read back over I2C",
         {"IO_W = $1234", "BUSOUT $A0, $10, [IO_W, \"Hi\"]", "DELAYMS 10", "BSTART", "BUSOUT $A0", "BUSOUT $10", "BSTOP",
          "BUSIN $A0, [IO_R, STR IO_S\\3]"},
         Channel::Bus,
         "18,52,72,105"},
    };
    return rows;
}

struct Io_registers {
    int txreg, portb, latb, portd, latd;  // -1: none
};

// The registers' addresses as the assembler took them from the device's
// header: the symbol table of the program's listing.
Io_registers Registers_of(const Chip_program& program) {
    const auto symbols = Read_listing_symbols(program.Listing());
    const auto at = [&symbols](const char* name) {
        const auto found = symbols.find(name);
        return found == symbols.end() ? -1 : static_cast<int>(found->second);
    };
    return {at("TXREG"), at("PORTB"), at("LATB"), at("PORTD"), at("LATD")};
}

std::string Joined(const std::vector<uint64_t>& numbers) {
    std::string text;
    for (uint64_t n : numbers) text += (text.empty() ? "" : ",") + std::to_string(n);
    return text;
}

// Each channel's output on the device.
std::map<Channel, std::string> Run_io_program(const std::string& device) {
    std::map<Channel, std::string> out;
    Lines p = {"DEVICE " + device, "DECLARE XTAL 4", "DECLARE HSERIAL_BAUD 9600", "DECLARE SERIAL_BAUD 9600",
               "DECLARE RSOUT_PIN PORTD.0", "DECLARE RSOUT_MODE 0", "DIM IO_W AS WORD", "DIM IO_B AS BYTE",
               "DIM IO_F AS FLOAT", "DIM IO_S[4] AS BYTE", "DIM IO_R AS BYTE", "DECLARE SDA_PIN PORTB.0",
               "DECLARE SCL_PIN PORTB.1", "GOTO IO_MAIN", "IO_MSG: CDATA \"Yo\", 0", "IO_MAIN:"};
    for (const auto& row : Io_rows()) p.insert(p.end(), row.lines.begin(), row.lines.end());
    p.insert(p.end(), {"CX_FIN:", "STOP"});
    Chip_program program;
    EXPECT_TRUE(program.Compile(p)) << device << program.Report();
    if (::testing::Test::HasFailure()) return out;
    const Io_registers r = Registers_of(program);
    EXPECT_TRUE(r.txreg >= 0 && r.portb >= 0 && r.portd >= 0) << device << ": TXREG, PORTB, PORTD in the listing";
    EXPECT_EQ(r.latb < 0, r.latd < 0) << device << ": LATB and LATD";
    if (::testing::Test::HasFailure()) return out;
    Port_write_log log;
    std::vector<int> logged = {r.txreg, r.portb, r.portd};
    for (int latch : {r.latb, r.latd})
        if (latch >= 0) logged.push_back(latch);
    auto options = Simulation_options::For(device, "CX_FIN", 2000000);
    options.setup_commands = log.Commands(logged);
    // gpsim's 24xx024 EEPROM with pull-ups on the two bus lines.
    for (const char* command :
         {"module library libgpsim_modules", "module load e24xx024 ee", "module load pullup pusda",
          "module load pullup puscl", "node nsda", "node nscl", "attach nsda portb0 ee.SDA pusda.pin",
          "attach nscl portb1 ee.SCL puscl.pin"})
        options.setup_commands.push_back(command);
    const Simulation sim = Simulate_file(Compile_fixture::Output(program.source, ".cod"), options);
    EXPECT_TRUE(sim.ok() && sim.reached_label) << device << "\n" << sim.log;
    if (!sim.ok()) return out;
    for (const Port_write& w : log.Writes(r.txreg)) out[Channel::Txreg] += static_cast<char>(w.value);
    Lcd_model lcd(Lcd_wiring{}, 4);
    lcd.Decode(Pin_writes(log, r.portb, r.latb));
    out[Channel::Lcd] = lcd.Text();
    for (const auto& fault : lcd.Faults()) ADD_FAILURE() << device << ": the LCD: " << fault;
    const auto portd = Pin_writes(log, r.portd, r.latd);
    const Decoded_line line = Decode_serial(portd, 0, Cycles_per_bit(4, 9600), 1);
    EXPECT_EQ(line.error, "") << device << ": RSOUT";
    out[Channel::Serial] = line.Text();
    out[Channel::Pulses] = Joined(Bit_pulse_widths(portd, 2, 0));
    for (const Bit_change& c : Bit_changes(portd, 3, 0)) out[Channel::Pin] += std::to_string(c.level);
    for (const Clock_pulse& c : Clock_pulses(portd, 4, 5)) out[Channel::Shout] += std::to_string(c.data);
    out[Channel::Bus] = std::to_string(sim.byte("IO_R"));
    for (int i = 0; i < 3; ++i) out[Channel::Bus] += "," + std::to_string(sim.byte("IO_S", i));
    return out;
}

TEST(Cross_core, IoRowsSendTheSameBytesPulsesAndLevelsOnBothCores) {
    if (!Require_chip_tools()) return;
    std::map<Channel, std::string> expected;
    for (const auto& row : Io_rows()) expected[row.channel] += row.expected;
    std::map<std::string, std::map<Channel, std::string>> by_device;
    for (const char* device : {"16F877A", "18F452"}) {
        by_device[device] = Run_io_program(device);
        for (const auto& [channel, text] : expected) {
            std::string families;
            for (const auto& row : Io_rows())
                if (row.channel == channel) families += "[" + row.family + "] ";
            EXPECT_EQ(by_device[device][channel], text) << device << ": " << families;
        }
    }
    EXPECT_EQ(by_device["16F877A"], by_device["18F452"]) << "the cores part";
}

// ---- graphic text -------------------------------------------------------------------

// PRINT and PLOT on the graphic LCD: the same picture on both cores and on
// parts whose display pins start analogue (the 16F887's RB2, RB3 and RE0..2;
// every pin of the 18F14K22's and 18F26K22's wiring), which the display's
// set-up makes digital, with ALL_DIGITAL and without. Three PLOTs in one
// display byte each read the byte back over the data port. The display
// model wires to PORTD (data), RB3 (RS), RB2 (E), RE0 (R/W), RE1 and RE2
// (the halves) unless the row says otherwise.
TEST(Cross_core, GraphicTextDrawsTheSamePictureOnEveryCoreAndWiring) {
    if (!Require_chip_tools(true)) return;
    Glcd_screen expected;
    expected.At(1, 1);
    expected.Text("Ab 1234");
    expected.At(3, 5);
    expected.Text("4D2 -7");
    for (int y : {41, 43, 46}) expected.Plot(y, 100);
    struct Wiring {
        const char* device;
        Lines declares;
        Glcd_options glcd;
    };
    const Wiring wirings[] = {
        {"16F877A", {"DECLARE LCD_DTPIN PORTD.0"}, Glcd_options{}},
        {"18F452", {"DECLARE LCD_DTPIN PORTD.0"}, Glcd_options{}},
        // An erased 16F887 runs its watchdog (17 ms).
        {"16F887", {"CONFIG HS_OSC, WDT_OFF, LVP_OFF", "DECLARE LCD_DTPIN PORTD.0"}, Glcd_options{}},
        {"18F26K22",
         {"DECLARE LCD_DTPIN PORTB.0", "DECLARE LCD_RSPIN PORTA.0", "DECLARE LCD_ENPIN PORTA.1",
          "DECLARE LCD_RWPIN PORTA.2", "DECLARE LCD_CS1PIN PORTA.3", "DECLARE LCD_CS2PIN PORTA.5"},
         {.data_port = "portb", .rs_pin = "porta0", .enable_pin = "porta1", .rw_pin = "porta2", .cs1_pin = "porta3",
          .cs2_pin = "porta5"}},
        {"18F14K22",
         {"DECLARE LCD_DTPIN PORTC.0", "DECLARE LCD_RSPIN PORTA.0", "DECLARE LCD_ENPIN PORTA.1",
          "DECLARE LCD_RWPIN PORTA.2", "DECLARE LCD_CS1PIN PORTB.4", "DECLARE LCD_CS2PIN PORTB.5"},
         {.data_port = "portc", .rs_pin = "porta0", .enable_pin = "porta1", .rw_pin = "porta2", .cs1_pin = "portb4",
          .cs2_pin = "portb5"}},
    };
    for (const Wiring& wiring : wirings) {
        for (const bool all_digital : {false, true}) {
            const std::string what = std::string(wiring.device) + (all_digital ? " with ALL_DIGITAL" : "");
            Lines lines = {"DEVICE " + std::string(wiring.device), "DECLARE XTAL 20", "DECLARE LCD_TYPE GRAPHIC",
                           "DECLARE INTERNAL_FONT ON"};
            lines.insert(lines.end(), wiring.declares.begin(), wiring.declares.end());
            if (all_digital) lines.push_back("ALL_DIGITAL ON");
            lines.insert(lines.end(), {"DIM GT_W AS WORD", "DIM GT_I AS WORD", "GT_W = 1234", "GT_I = -7", "CLS",
                                       "PRINT AT 1, 1, \"Ab \", DEC GT_W",
                                       "PRINT AT 3, 5, HEX GT_W, \" \", SDEC GT_I", "PLOT 41, 100", "PLOT 43, 100",
                                       "PLOT 46, 100", "CX_FIN:", "END"});
            Chip_program program;
            ASSERT_TRUE(program.Compile(lines)) << what << program.Report();
            const Glcd_run run = Simulate_glcd_file(Compile_fixture::Output(program.source, ".cod"),
                                                    Simulation_options::For(wiring.device, "CX_FIN", 2000000),
                                                    wiring.glcd);
            ASSERT_TRUE(run.ok() && run.sim.reached_label) << what << "\n" << run.sim.log;
            EXPECT_TRUE(Same_picture(run.picture, expected.picture, what)) << what;
            for (const char* timing : {"enable_errors", "read_errors", "busy_errors"})
                EXPECT_EQ(run.counter(timing), 0) << what << ": " << timing;
        }
    }
}

// ---- interrupt handlers --------------------------------------------------------------

// Rows that run on the 16-bit core only, with the reason: an intended
// difference, which the language reference states for the 14-bit core.
const std::map<std::string, std::string> pic18_only = {
    {"an interrupt handler ended by CONTEXT RESTORE that calls the library while the main program does",
     "the 14-bit vector keeps W, STATUS, PCLATH and FSR only, so a 14-bit handler may not call the library "
     "while the main program uses it (the handler's multiply would clear m@py's loop count under the main "
     "program's); the 16-bit handler keeps the library's work registers it uses"},
};

struct Interrupt_row {
    std::string family;
    std::string what;
    Lines handler;  // after clearing Timer 0's flag, before CONTEXT RESTORE
    Lines check;    // the main program's check of one pass, inside its FOR IR_N loop
};

const std::vector<Interrupt_row>& Interrupt_rows() {
    static const std::vector<Interrupt_row> rows = {
        {"interrupt handler with arrays (FSR)",
         "an interrupt handler ended by CONTEXT RESTORE that stores into an array while the main program copies one",
         {"IR_LOG[IR_K] = IR_T", "IR_K = IR_K + 1", "IF IR_K > 7 THEN IR_K = 0"},
         {"FOR IR_I = 0 TO 31", "  IF IR_DST[IR_I] <> IR_SRC[IR_I] THEN IR_BAD = IR_BAD + 1", "NEXT"}},
        {"interrupt handler with multiply and divide (library work registers)",
         "an interrupt handler ended by CONTEXT RESTORE that calls the library while the main program does",
         {"IR_LOG[IR_K] = IR_T", "IR_K = IR_K + 1", "IF IR_K > 7 THEN IR_K = 0", "IR_P = IR_T * 300 / 7"},
         {"FOR IR_I = 0 TO 31", "  IF IR_DST[IR_I] <> IR_I * 7 + 1 THEN IR_BAD = IR_BAD + 1", "NEXT",
          "IR_M = IR_N * 200 / 3", "IF IR_N * 200 - IR_M * 3 > 2 THEN IR_BAD = IR_BAD + 1"}},
    };
    return rows;
}

// Timer 0 interrupts every 2048 cycles; the handler ends with CONTEXT
// RESTORE on both cores; the main program copies a 32-byte array by index
// 300 times and checks each copy. Only the timer's and the watchdog's
// set-up differ (the cores' registers; the 14-bit watchdog loses its
// prescaler to Timer 0 and would reset the part after 18 ms).
Lines Interrupt_program(const std::string& device, const Interrupt_row& row) {
    const bool pic18 = device != "16F877A";
    Lines p = {"DEVICE " + device, "DECLARE XTAL 20"};
    if (pic18) p.insert(p.end(), {"ASM", "__CONFIG _CONFIG2H, _WDT_OFF_2H", "ENDASM"});
    else p.push_back("CONFIG HS_OSC, WDT_OFF, LVP_OFF");
    p.insert(p.end(), {"DIM IR_SRC[32] AS BYTE", "DIM IR_DST[32] AS BYTE", "DIM IR_LOG[8] AS WORD", "DIM IR_T AS WORD",
                       "DIM IR_K AS BYTE", "DIM IR_P AS WORD", "DIM IR_I AS BYTE", "DIM IR_N AS WORD",
                       "DIM IR_BAD AS WORD", "DIM IR_M AS WORD", "ON_INTERRUPT GOTO IR_ISR", "GOTO IR_MAIN", "IR_ISR:",
                       "INTCON.2 = 0", "IR_T = IR_T + 1"});
    p.insert(p.end(), row.handler.begin(), row.handler.end());
    p.insert(p.end(), {"CONTEXT RESTORE", "IR_MAIN:", "FOR IR_I = 0 TO 31", "  IR_SRC[IR_I] = IR_I * 7 + 1", "NEXT",
                       pic18 ? "T0CON = %11000010" : "OPTION_REG = %10000010", "INTCON = %10100000",
                       "FOR IR_N = 1 TO 300", "FOR IR_I = 0 TO 31", "  IR_DST[IR_I] = 0", "NEXT",
                       "FOR IR_I = 0 TO 31", "  IR_DST[IR_I] = IR_SRC[IR_I]", "NEXT"});
    p.insert(p.end(), row.check.begin(), row.check.end());
    p.insert(p.end(), {"NEXT", "INTCON = 0", "CX_FIN:", "STOP"});
    return p;
}

TEST(Cross_core, InterruptHandlersLeaveTheMainProgramItsValues) {
    if (!Require_chip_tools()) return;
    for (const auto& row : Interrupt_rows())
        for (const char* device : {"16F877A", "18F452"}) {
            const std::string where = std::string(device) + ", " + row.family + ": " + row.what;
            if (std::string(device) == "16F877A" && pic18_only.contains(row.what)) continue;
            Chip_program program;
            ASSERT_TRUE(program.Compile(Interrupt_program(device, row))) << where << program.Report();
            const Simulation sim = program.Run(device, "CX_FIN", 20000000);
            ASSERT_TRUE(sim.ok() && sim.reached_label) << where << "\n" << sim.log;
            EXPECT_EQ(Value_by_byte_names(sim, "IR_BAD", 2), 0) << where << ": values the handler disturbed";
            // The count of interrupts depends on the cores' timing: only that
            // the handler ran often is checked.
            EXPECT_GT(Value_by_byte_names(sim, "IR_T", 2), 100) << where << ": the handler ran";
        }
}

}  // namespace
}  // namespace quarlo::test
