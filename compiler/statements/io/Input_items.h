// The input items that the serial receive statements share (RSIN, HRSIN,
// SERIN, HSERIN): each byte comes from one receive routine, called once per
// byte, and the number items go through the library's number input
// routines, which receive through ch@rcv from the channel in RPFH.
//
//   variable           one byte into the variable (its kind decides the store)
//   STR array[\n]      n bytes into the BYTE array's elements 0 to n - 1
//                      (n = 1 to the element count; all of them when left out)
//   SKIP n             n bytes received and dropped
//   WAIT("text")       waits for the text in sequence (a wrong byte is
//   WAIT(value)        matched again against the text's start that the
//                      bytes before it end with), or for one value
//   HEX[n] / DEC[n] / BIN[n] variable
//                      a number written in characters (at most n digits:
//                      HEX 4, DEC 5, BIN 16; 0 or none: no limit), read as
//                      16 bits (a DWORD or FLOAT target warns)
//
// With a time-out label every receive is followed by a jump to it when the
// carry is clear; with a parity label by a jump to it when PP4 bit 0 is set.
#pragma once

#include <cstdint>
#include <string>

#include "symbols/Variable_table.h"

namespace quarlo {

// One receive channel of a statement, kept for the statement's items.
struct Input_channel {
    std::string routine;          // the receive routine called per byte
    std::string routine_flag;     // its requirement flag
    bool timeout = false;
    std::string timeout_label;
    bool parity = false;
    std::string parity_label;
    int32_t mask = 0;             // Input_channel_mask of the number items
    bool mask_loaded = false;     // RPFH loaded in this statement
    bool twelve_bit = false;      // the byte only in PP1 after the call
    // The byte is in W after the call and copied into PP1 for the STR items
    // and array targets (the USART routines), instead of being in PP1 too.
    bool copy_to_pp1 = false;
    // Written before every call (the 12-bit rsin2 time-out into PP3:PP3H).
    void (*before_call)() = nullptr;
};

// The item forms a statement accepts.
struct Input_item_forms {
    bool str = true;          // STR items (error 11 "STR modifier" when not)
    bool numbers = true;      // HEX, DEC and BIN (error 11 "DEC modifier" ... when not)
    const char* statement = "";
};

// A call of the channel's routine, then its time-out and parity jumps.
// keep_byte: the byte is wanted in PP1 afterwards.
void Receive_step(const Input_channel& channel, bool keep_byte = false);
// The time-out and parity jumps after a receive call.
void Receive_jumps(const Input_channel& channel);

// One item of the list at the cursor. False after a report (the statement
// ends; the items before stay written).
bool Compile_input_item(Input_channel& channel, const Input_item_forms& forms);

// The STR loop: length bytes into array[0 .. length - 1] through the
// routine, the byte taken from value_register after each call.
void Receive_string_item(const std::string& array, const std::string& routine, const std::string& value_register,
                         const Input_channel& channel, int32_t length);
// SKIP: GEN4H bytes received and dropped (the count already in GEN4H).
void Input_skip_item(const Input_channel& channel);
// The number modifiers: the cursor on HEX, DEC or BIN. False after a report.
bool Input_hex_item(Input_channel& channel);
bool Input_dec_item(Input_channel& channel);
bool Input_bin_item(Input_channel& channel);
// The call of the number routine, its jumps and the store of PP2H:PP2.
bool Input_number_tail(const char* routine, const Input_channel& channel);

// The received byte (in W, or in PP1 on the 12-bit core) into a variable of
// the kind, as the function forms of RSIN and HRSIN store it: W and BYTE
// array element targets keep it in W.
bool Store_received_function_byte(const Input_channel& channel, int32_t kind, const std::string& name, int32_t bit);

// A time-out label at the cursor: read and looked up (error 15 when there
// is none, "Label ... not found"). False after a report.
bool Read_timeout_label(std::string* label);

// "{" label "}" after a statement word or a function: the label read and
// checked (error 17 "TIMEOUT LABEL Missing", "Label ... not found", error 7).
// The cursor on the "{". False after a report.
bool Read_braced_label(std::string* label);

}  // namespace quarlo
