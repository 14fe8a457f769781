// FOR..NEXT loops.
//
//   FOR var = start TO limit [STEP [-]step]
//     body
//   NEXT [var]
//
// The loop variable is a BYTE, WORD or DWORD variable. The start is any
// value (expression, function word, macro, array element, variable or
// constant); the limit is held as the exit test reads it (For_operand), in a
// temporary when it must be computed. Layout:
//
//   start into var; fr@lbN: exit test (var > limit, or var < limit when
//   counting down: jump to nx@lbM); body; NEXT code (add or subtract the
//   step, jump back to fr@lbN unless the variable overflowed); nx@lbM:
//
// The NEXT code leaves the loop on the carry (or borrow) out of the loop
// variable, so a loop whose limit is the type's maximum (or 0 counting down)
// ends. A limit of 0 counting down needs no exit test; counting up, the
// variable is above 0 when it is not 0. A DWORD loop is signed, as DWORD
// comparisons are: its head test compares signed, and its NEXT leaves when
// the step takes the variable past 2147483647 (below -2147483648). A
// constant start or limit with a sign is read at the loop variable's width. The body is a one-line body
// ("FOR ... : body : NEXT") or the following lines up to NEXT; loops nest as
// calls.
//
// Refused beside the messages of the statement: a FLOAT limit ("FLOAT type
// variables are not valid in FOR-NEXT"), a constant STEP of 0 ("STEP value
// of 0 never ends the loop"), a constant STEP past the loop variable's width
// (above 255, 65535 or 4294967295: "STEP value too large for a BYTE loop
// variable", "... WORD ...", "... DWORD ...") and a second sign before the
// step ("STEP --1": "Value Expected", as an expression refuses it).
#pragma once

#include <cstdint>
#include <string>

namespace quarlo {

// The limit as the exit test reads it; overwritten by every FOR.
struct For_operand_record {
    std::string name;          // variable, constant text or temporary
    int32_t kind = 11;         // Operand_kind: 0, 1, 4, 11 (8 and 22 are refused)
    int32_t bit = 0;

    void reset() { *this = For_operand_record{}; }
};
extern For_operand_record For_operand;

// The statement compiler; the cursor stands after FOR.
void Compile_for();
// Reads the limit at the cursor into For_operand and writes the code that
// computes it, if any; a constant or expression limit takes the loop
// variable's width (loop_kind).
void Compile_for_operand(int32_t loop_kind);
// NEXT [var]: the step code and the exit label. step_kind is 0, 1, 4 or 11.
void Compile_next(const std::string& step, int32_t step_kind, bool down, const std::string& variable,
                  int32_t loop_kind, const std::string& exit_label, const std::string& head_label);

// The NEXT code for each loop kind (BT, WD, DW), step kind (BT, NM, WD, DW)
// and direction: add (subtract) the step and jump back to the head while the
// variable does not overflow (borrow).
using Next_generator = void (*)(const std::string& variable, const std::string& step, const std::string& head);
void Next_BTBT_up(const std::string& v, const std::string& s, const std::string& head);
void Next_BTNM_up(const std::string& v, const std::string& s, const std::string& head);
void Next_BTWD_up(const std::string& v, const std::string& s, const std::string& head);
void Next_BTDW_up(const std::string& v, const std::string& s, const std::string& head);
void Next_WDBT_up(const std::string& v, const std::string& s, const std::string& head);
void Next_WDNM_up(const std::string& v, const std::string& s, const std::string& head);
void Next_WDWD_up(const std::string& v, const std::string& s, const std::string& head);
void Next_WDDW_up(const std::string& v, const std::string& s, const std::string& head);
void Next_DWBT_up(const std::string& v, const std::string& s, const std::string& head);
void Next_DWNM_up(const std::string& v, const std::string& s, const std::string& head);
void Next_DWWD_up(const std::string& v, const std::string& s, const std::string& head);
void Next_DWDW_up(const std::string& v, const std::string& s, const std::string& head);
void Next_BTBT_down(const std::string& v, const std::string& s, const std::string& head);
void Next_BTNM_down(const std::string& v, const std::string& s, const std::string& head);
void Next_BTWD_down(const std::string& v, const std::string& s, const std::string& head);
void Next_BTDW_down(const std::string& v, const std::string& s, const std::string& head);
void Next_WDBT_down(const std::string& v, const std::string& s, const std::string& head);
void Next_WDNM_down(const std::string& v, const std::string& s, const std::string& head);
void Next_WDWD_down(const std::string& v, const std::string& s, const std::string& head);
void Next_WDDW_down(const std::string& v, const std::string& s, const std::string& head);
void Next_DWBT_down(const std::string& v, const std::string& s, const std::string& head);
void Next_DWNM_down(const std::string& v, const std::string& s, const std::string& head);
void Next_DWWD_down(const std::string& v, const std::string& s, const std::string& head);
void Next_DWDW_down(const std::string& v, const std::string& s, const std::string& head);

// The generator of a loop kind, step kind (Operand_kind) and direction;
// nullptr for kinds that have none.
Next_generator Find_next_generator(int32_t loop_kind, int32_t step_kind, bool down);

}  // namespace quarlo
