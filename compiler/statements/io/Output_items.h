// The item list of the text output statements (PRINT, RSOUT, HRSOUT,
// HSEROUT, SEROUT): quoted text, plain values, CSTR, STR, REP, the number
// modifiers (DEC, HEX, BIN, SDEC, SHEX, SBIN, their I-forms with a '#', '$'
// or '%' prefix, an optional digit count) and "@value" / "#value".
//
// One loop serves every statement; a channel record configures it. The
// library's number, string and REP routines send through ch@snd, which
// picks the statement's send routine by the Output_channel_mask the
// statement keeps in BPFH:
//
//   PRINT 128 (bit 7, print)   RSOUT 64 (6, rsout@)   SEROUT 32 (5, serout)
//   SEROUT with a flow pin 16 (4, sro@f), and a timeout 8 (3, sro@t)
//   HRSOUT and HSEROUT 4 (2, hrsout)
//
// Quoted text and plain values call the statement's send routine directly
// with the character in W.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace quarlo {

struct Output_item_loop;

// What a statement's own item hook did with the item at the cursor.
enum class Item_result { not_mine, done, failed };

struct Output_channel {
    uint8_t mask = 128;                 // Output_channel_mask loaded into BPFH
    std::string_view channel_bit = "7";  // the BPFH bit number as text
    std::string_view send_routine = "Print";
    // AT row, column: with two constants W := the set-address command and a
    // call of this routine; otherwise row into GEN, column into W and a call
    // of "Cursor". Empty: AT is no item of the statement.
    std::string_view cursor_routine = "LCD@crs";
    bool bracketed = false;             // items inside [ ... ] (SEROUT)
    bool mask_at_start = false;         // BPFH loaded before the first item
    uint8_t timeout = 0;                // 1: a jump to timeout_label after each library call on a clear carry
    // SEROUT: GEN3H holds the pause between characters, so a STR array
    // across RAM banks goes to somb@st, which keeps it, not mb@strout.
    bool keeps_gen3h = false;
    std::string timeout_label = "NO_LABEL";
    // The statement's own words (PRINT's CLS, INVERSE ...), asked first for
    // each item; nullptr when there are none.
    Item_result (*statement_item)(Output_item_loop& loop) = nullptr;
};

// The state of one statement's item loop.
struct Output_item_loop {
    const Output_channel& channel;
    bool mask_loaded = false;

    // BPFH := the channel's mask, once per statement.
    void Load_mask();
};

// Compiles the items at the cursor (after the statement word, or after the
// statement's own arguments and comma) up to the end of the statement.
// False after an error (reported).
bool Compile_output_items(const Output_channel& channel);

// ---- The item formatters ----------------------------------------------------
// Each expects the cursor on the item's first character and leaves it after
// the item; 1 when done, 0 after a reported error.

// Quoted text: one call of the send routine per character; the cursor
// passes the closing quote. A text left open is "End Quote Expected": false.
bool Output_quoted_text(std::string_view send_routine);
int Output_value_item(uint8_t timeout, std::string_view label, std::string_view channel_bit,
                      std::string_view send_routine);
int Output_cstr_item(uint8_t timeout, std::string_view label);
int Output_str_item(const Output_channel& channel, int mode);
// mode 1: the whole array to sb@strout / mb@strout (somb@st with
// keeps_gen3h), through ch@snd; mode 0: an element loop calling the send
// routine with each element in the target.
void Send_string_item(int mode, const std::string& array, std::string_view send_routine, const std::string& target,
                      int32_t target_kind, int length, bool keeps_gen3h = false);
int Output_rep_item(uint8_t timeout, std::string_view label, std::string_view channel_bit);
// After a '@' or '#' prefix (stepped over by the caller): free-width decimal.
int Output_default_dec_item(uint8_t timeout, std::string_view label, std::string_view channel_bit);

// ---- Cursor placement and argument loads ------------------------------------

// AT row, column with two numeric constants: W := the set-address command
// (row base 128, 192, 148, 212 plus column - 1) and a call of the routine.
// True when written or after an error; false when an argument is no
// constant (nothing written, the cursor back at the row).
bool Output_cursor_move(std::string_view routine);

// One argument into a BYTE system variable, into W, or into a WORD system
// variable (name and name + "H"). False after an error (reported).
bool Load_argument_byte(std::string_view target);
bool Load_argument_w();
// A WORD slot's `what` (as "time-out"): a DWORD variable there is warned
// of, "<statement> <what> is 16 bits: the DWORD <name> is cut to its low 16
// bits".
bool Load_argument_word(std::string_view target, std::string_view what);
// A cursor row into a BYTE system variable, a column into W: as the loads
// above, but a WORD or DWORD variable and a constant by their whole value,
// 255 for any past it, which the cursor routine takes as past the last row
// or column (PRINT AT with a column of 257 lands in the last column, as 41
// does). False after an error (reported).
bool Load_place_byte(std::string_view target);
bool Load_place_w();

// The AT item of a statement (the word AT at the cursor): the cursor move
// with the channel's cursor routine, or row into GEN, column into W and a
// call of "Cursor".
int Output_at_item(Output_item_loop& loop);

// At "{name}" with name a macro: its call with the value delivered into the
// target, of the kind that kind_of gives for the macro's return type, the
// braces stepped over; the kind used. Otherwise -1, nothing read.
int32_t Compile_braced_macro(int32_t (*kind_of)(uint8_t return_type), const std::string& target);

// The assembler literal for one character of a quoted text: 'c', with '\''
// and '\\' escaped, and the decimal code for anything outside printable
// ASCII.
std::string Quoted_char_literal(unsigned char c);

}  // namespace quarlo
