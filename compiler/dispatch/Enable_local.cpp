/*
 * Turns library routines and debug records on by request, and writes Local lines to the output.
 * The list compiler reads one word at a time from the source line, maps it to the name of a
 * requirement flag and requests that routine, together with the registers it takes its values in.
 * The debug switch works on a flag in Settings instead, and depends on the debug routine's label
 * being known by then.
 */
#include "dispatch/Enable_local.h"

#include <algorithm>
#include <vector>

#include "source/Compile_state.h"
#include "symbols/Device_file.h"
#include "source/Messages.h"
#include "writer/Requirement_flags.h"
#include "source/Scanner.h"
#include "symbols/Settings_record.h"
#include "symbols/System_variables.h"
#include "source/Text_utils.h"
#include "library/Library_writers.h"

namespace quarlo {

// Enable_word_count must equal the number of entries: a larger count would pad the table with
// empty views, and an empty word would then be found.
const std::array<std::string_view, Enable_word_count> Enable_words = {
    "COS",          "SIN",          "REVERSE",       "REVERSE32",   "DIG",          "DIG32",
    "NEGATE",       "NEGATE32",     "LEFTSHIFT",     "RIGHTSHIFT",  "LEFTSHIFT32",  "RIGHTSHIFT32",
    "MULTIPLY",     "DIVIDE",       "LONG_DIVIDE",   "LONG_MODULUS", "LONG_MULTIPLY_REQ", "DIV32",
    "ABS",          "ABS32",        "BIN2BCD",       "BCD2BIN",     "DCD",          "NCD",
    "MAX",          "MIN",          "SQRL",          "TOGGLE",      "CSTR",         "HPWM",
    "BUTTON",       "RSINTO",       "RSIN",          "RSOUT",       "HRSIN",        "HRSOUT",
    "LCD_CLS",      "LCD_CURSOR",   "PRINT",         "OUTDEC",      "OUTBIN",       "OUTHEX",
    "OUTDEC32",     "OUTBIN32",     "OUTHEX32",      "LCD_PLOT",    "LCD_STROBE",   "LCD_CHECK_PAGE",
    "LCD_SETUP",    "LCD_READBYTE", "LCD_PUTBYTE",   "LCD_GETBYTE", "LCD_GETPOS",   "LCD_PIXEL_REQ",
    "GLCD_CURSOR",  "BUSOUT",       "BUSOUTB",       "BUSIN",       "BUSINB",       "BSTART",
    "HBUSOUT",      "HBUSOUTB",     "HBUSIN",        "HBUSINB",     "HBSTART",      "HBRESTART",
    "ADIN",         "SHOUT",        "SHIN",          "SLEEP",       "SNOOZE",       "DELAYMS",
    "DELAYUS",      "RCIN",         "POT",           "PULSIN",      "PULSOUT",      "COUNTER",
    "PWM",          "OREAD",        "OWRITE",        "OWRESET1",    "OWRESET2",     "KEYPAD",
    "RANDOM",       "SOUND",        "SOUND2",        "EREAD",       "EWRITE",       "CREAD",
    "READIT",       "CWRITE",       "CERASE",        "CONV_BIT",    "LOOKUPL",      "FIN",
};

// Derives the flag name from the word's spelling, so BIN2BCD gives Bin2bcd_required. A word
// outside the table gives an empty string.
std::string Enable_flag_name(std::string_view word) {
    if (std::find(Enable_words.begin(), Enable_words.end(), word) == Enable_words.end()) return {};
    std::string base(word);
    // These two words already end in _REQ; without the cut LCD_PIXEL_REQ would give
    // Lcd_pixel_req_required instead of Lcd_pixel_required.
    if (base == "LONG_MULTIPLY_REQ" || base == "LCD_PIXEL_REQ") base.resize(base.size() - 4);
    std::string flag = To_lower(base);
    flag[0] = static_cast<char>(flag[0] - 'a' + 'A');
    return flag + "_required";
}

namespace {

// A word without a flag is passed over with no message. Words beginning with HB, such as HBUSOUT
// or HBRESTART, also request Hbus_used.
void Enable_word(const std::string& word) {
    const std::string flag = Enable_flag_name(word);
    if (flag.empty()) return;
    std::vector<std::string> flags = {flag};
    if (word.starts_with("HB")) flags.emplace_back("Hbus_used");
    for (const auto& name : flags) Request_routine(name);
    if (word == "COS" || word == "SIN") {
        Declare_system_variable("PP0");
        if (Device.Device_core == 12) Declare_system_variable("PP0H");
    }
    // No statement calls the routine, so none declared the registers it
    // takes its values in.
    Declare_routine_registers(flags);
}

}  // namespace

void Compile_enable() {
    auto& line = Source.Current_line;
    for (;;) {
        Get_token();
        Enable_word(Source.Token_buffer);
        const char c = Peek_char();
        line.cursor += 1;
        // Tested after the step: with length 10, a character peeked at 9 gives 10 and counts,
        // while one at 10 gives 11 and lies past the end.
        const bool inside = line.cursor <= static_cast<uint32_t>(line.length);
        if (c == ',' && inside) continue;
        if (c != ',' && !Is_statement_end(c) && inside) {
            Report_error_code(Error_comma_missing);
            return;
        }
        break;
    }
    // The statement end stays for the line compiler.
    if (line.cursor > 0) line.cursor -= 1;
}

// Switching off needs no debug routine; switching on without one only warns and leaves the records
// off.
void Switch_debug_records(bool on) {
    // ON DEBUG names its routine in pass 2, whatever line it stands on, so
    // from then on an empty name means the program has none.
    if (on && Settings.Debug_routine_label.empty()) {
        Report_warning(Warning_text, "ENABLE DEBUG without ON DEBUG: no debug records are written");
        Settings.Debug_record_flag = 0;
        return;
    }
    Settings.Debug_record_flag = on ? 1 : 0;
}

// Passes the operand text on as written; an empty operand is an error and emits nothing.
void Compile_local() {
    Get_rest_of_statement();
    if (Source.Token_buffer.empty()) {
        Report_error_code(Error_value_missing);
        return;
    }
    Emit_line("\tLocal " + Source.Token_buffer);
}

}  // namespace quarlo
