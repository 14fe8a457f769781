// PRINT and RSOUT on 12-bit cores: one item loop over the 12-bit library's
// own character and decimal routines, with a reduced item set
//
//   "text"          one call of the channel's character routine per character
//   value           one character: a single operand in W to the W routine,
//                   a computed value (expression, function, macro) through
//                   the channel's register to its register routine
//   DEC value       the decimal digits of a WORD; DEC3 value those of a BYTE
//   @value, #value  the decimal digits, a constant up to 255 as a BYTE
//   CLS             the display's clear command (254, 1) and a 30 ms wait
//   CSTR label      the text at a code label (PRINT only)
//
// Every other modifier is refused with the item's name. A text channel names
// the routines and flags of one statement.
#pragma once

#include <string_view>
#include <vector>

namespace quarlo {

struct Text_channel_12 {
    std::string_view statement_flag;           // set at the start and by CLS
    std::vector<std::string_view> registers;   // declared at the start
    std::string_view text_routine;             // a quoted character and CLS, in W
    std::string_view w_routine;                // a single operand, in W
    std::string_view register_routine;         // a computed character, in `character_register`
    std::string_view character_register;
    std::string_view word_routine, word_flag;  // the decimal digits of PP2H:PP2
    std::string_view byte_routine, byte_flag;  // the decimal digits of PP2
    std::string_view cls_delay_flag;           // the flag of the wait after CLS
    bool lcd_words = false;                    // CSTR taken, INVERSE, FONT, XOR, OR reported
};

extern const Text_channel_12 Print_channel_12;
extern const Text_channel_12 Rsout_channel_12;

// The items at the cursor up to the end of the statement.
void Compile_text_items_12(const Text_channel_12& channel);

// CLS through the channel: 254 and 1 to the character routine, then the
// 30000-microsecond wait the display's clear needs.
void Clear_screen_12(const Text_channel_12& channel);

}  // namespace quarlo
