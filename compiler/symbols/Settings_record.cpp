/*
 * Holds the settings of a compile and handles the statements that change them. Compile_declare
 * finds the option in a table built once, checks the value's text against the option's form, lets
 * the option's reader store it, then records that and where it was given. A word that is no option
 * goes to the assembler as a #define. The readers keep references to fields of Settings and of the
 * device table, so Reset_settings_for_pass refills Settings in place. The other handlers set two
 * compiler flags, pass raw define lines through and follow what CONFIG lines say about the
 * watchdog, also through macros.
 */
#include "symbols/Settings_record.h"
#include "source/Text_utils.h"

#include <algorithm>
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "source/Compile_state.h"
#include "symbols/Device_file.h"
#include "symbols/Hardware_registers.h"
#include "source/Keyword_table.h"
#include "source/Messages.h"
#include "symbols/Operand_classification.h"
#include "source/Scanner.h"
#include "symbols/Symbol_services.h"
#include "symbols/System_variables.h"
#include "symbols/Variable_table.h"
#include "symbols/Writer_settings.h"

namespace quarlo {

Settings_record Settings;

// Writer_settings has its own copy of these two switches, so a change of either field in Settings
// must be followed by this call.
void Sync_writer_settings() {
    Writer_settings.watchdog = Settings.WATCHDOG != 0;
    Writer_settings.bank_select_switch = Settings.BANK_SELECT_SWITCH != 0;
}

// A later DECLARE of the same option replaces the place, so the record names the last one taken.
void Note_declare_place(std::string_view word) {
    Settings.Declare_places[std::string(word)] = {Source.Source_line_number + 1, Source.Current_file_name};
}

// Builds a default record, copies over what must last and moves it back. A field that is not
// copied returns to its default; this includes Declare_given_flags, without which the options that
// are taken once would be ignored in the next pass. A new field that has to outlive a pass needs a
// line here.
void Reset_settings_for_pass() {
    Settings_record fresh;
    auto& s = Settings;
    // Kept from pass to pass.
    fresh.XTAL = s.XTAL;
    fresh.USB_DESCRIPTOR = s.USB_DESCRIPTOR;
    fresh.USB_CLASS_FILE = s.USB_CLASS_FILE;
    fresh.Device_name = s.Device_name;
    fresh.Config_text = s.Config_text;
    fresh.Osccal_value = s.Osccal_value;
    // The handler labels: a handler written above its ON_INTERRUPT line is
    // known from the pass before when its label is met.
    fresh.Interrupt_label = s.Interrupt_label;
    fresh.High_interrupt_label = s.High_interrupt_label;
    fresh.Low_interrupt_label = s.Low_interrupt_label;
    fresh.Debug_record_flag = s.Debug_record_flag;
    fresh.Debug_routine_label = s.Debug_routine_label;
    fresh.Interrupt_check_label = s.Interrupt_check_label;
    fresh.Announced_missing_defaults = s.Announced_missing_defaults;
    // From here on, findings of the pass just ended move to fields ending in _before. The fields
    // they came from start again at their defaults, so the coming pass can collect anew and still
    // consult the old result.
    fresh.Analogue_selects_written_before = s.Analogue_selects_written;
    fresh.Serial_bit_times_before = s.Serial_bit_times;
    fresh.Serial_mode_at_run_time_before = s.Serial_mode_at_run_time;
    fresh.Watchdog_config_before = s.Watchdog_config;
    fresh.WATCHDOG_before = s.WATCHDOG;
    // Set from the device and never cleared during a compile.
    fresh.Port_a_present = s.Port_a_present;
    fresh.Port_b_present = s.Port_b_present;
    fresh.Port_c_present = s.Port_c_present;
    fresh.Port_d_present = s.Port_d_present;
    fresh.Port_e_present = s.Port_e_present;
    // The move assigns into the same object. The readers in the option table refer to its fields,
    // so Settings must keep its address.
    s = std::move(fresh);

    // Works out the default bus rate from the clock carried over above: XTAL 4 gives 4000 / 400 -
    // 1 = 9, XTAL 20 gives 49. It has to follow the move, or the fresh record would overwrite it.
    s.HBUS_BITRATE = static_cast<int32_t>(static_cast<uint32_t>(s.XTAL) * 1000u / 400u - 1u);
    // Default bus pins: bit 0 for data and bit 1 for the clock. A DECLARE of SDA_PIN, SCL_PIN or
    // INTERNAL_BUS in the coming pass replaces them.
    const std::string bus_port = Device.Device_core == 12 ? "PORTB" : "PORTA";
    s.SDA_PIN = Port_pin{bus_port, 0};
    s.SCL_PIN = Port_pin{bus_port, 1};

    // A device with at least one port is taken to have port B; the other letters are asked for one
    // by one. These lines only ever set a flag, so a flag carried over stays set.
    if (Device.Port_count >= 1) s.Port_b_present = 1;
    if (Device_has_port('A')) s.Port_a_present = 1;
    if (Device_has_port('C')) s.Port_c_present = 1;
    if (Device_has_port('D')) s.Port_d_present = 1;
    if (Device_has_port('E')) s.Port_e_present = 1;
    // The reset has put WATCHDOG and BANK_SELECT_SWITCH back to their defaults, so the writer's
    // copies are stale until this call.
    Sync_writer_settings();
}

// Takes the upper-case letters A to E; a lower-case letter or any other character gives false.
bool Port_present(char letter) {
    switch (letter) {
        case 'A': return Settings.Port_a_present != 0;
        case 'B': return Settings.Port_b_present != 0;
        case 'C': return Settings.Port_c_present != 0;
        case 'D': return Settings.Port_d_present != 0;
        case 'E': return Settings.Port_e_present != 0;
        default: return false;
    }
}

// False means OFF and also a word that was just reported, so a caller cannot tell the two apart.
// On the DECLARE path Value_is_acceptable has already refused every word that is neither ON nor
// OFF in one of its spellings. The comparison is with upper-case text.
bool Parse_switch(std::string_view word) {
    if (word == "ON" || word == "TRUE" || word == "1") return true;
    if (word == "OFF" || word == "FALSE" || word == "0") return false;
    if (word.empty())
        Report_error_code(Error_value_missing);
    else
        Report_error(Error_text, "Invalid switch");
    return false;
}

// The target is written only after all three checks have passed, so a refused pin leaves the
// earlier one in place.
bool Parse_port_pin(Port_pin& into) {
    Get_token_dot();
    Classify_operand(Report_name_only, Source.Token_buffer);
    // This refers to the shared operand record, not to a copy, so its fields must be used before
    // anything else is classified.
    const auto& op = Symbols.Current_operand;
    if (op.kind != Kind_bit) {
        Report_error(Error_text, "Not a valid Port/Bit combination");
        return false;
    }
    if (op.bit_number >= 8) {
        Report_error(Error_text, "Invalid bit number");
        return false;
    }
    // The message spells the limit out, so a change of Port_name_max_length needs a change of the
    // text as well.
    if (op.assembler_name.size() > Port_name_max_length) {
        Report_error(Error_text, "Port name '" + op.assembler_name + "' is longer than 6 characters");
        return false;
    }
    into.port = op.assembler_name;
    into.bit = op.bit_number;
    return true;
}

// Gives texts such as "XTAL 100 is out of range. Only 1 to 64 allowed". The value comes as text so
// that a literal too wide for a number can be shown as it was written.
void Report_out_of_range(std::string_view option, std::string_view value, int64_t low, int64_t high) {
    Report_error(Error_text, std::string(option) + " " + std::string(value) + " is out of range. Only " +
                                 std::to_string(low) + " to " + std::to_string(high) + " allowed");
}

namespace {

// What happens when an option comes again in the same pass. With once, the later line is ignored
// with a warning. The two override rules take it with a warning and differ only in the spelling of
// that warning. With every, it is taken in silence and no given flag is set.
enum class Repeat_rule { once, override_warn, override_warn_misspelt, every };

// What an option's value may be. Compile_declare refuses a value of the
// wrong form before the option's reader sees it.
enum class Value_form {
    constant,           // a constant expression of whole numbers
    whole_mhz,          // a constant whose fraction is cut off, with a warning (XTAL)
    switch_word,        // ON TRUE 1 / OFF FALSE 0
    words,              // one of the option's words
    words_or_constant,  // one of the option's words or a constant expression
    port_bit,           // a port with a bit: its reader checks it
    port,               // a port name: its reader checks it
    quoted,             // a file name in double quotes
};

// One DECLARE option: its word, its repeat rule, the form of its value and
// the reader of the value, which returns whether the option counts as taken.
struct Declare_option {
    // This is a view, not a copy: the text behind it must live as long as the table. Literals do;
    // the composed bank names are kept in a static array for this reason.
    std::string_view word;
    Repeat_rule rule;
    Value_form form;
    // Runs with the cursor before the value and should use all of it, as Compile_declare refuses
    // text that is left over. False means the option is not marked as given, so a later DECLARE
    // can still set it.
    std::function<bool()> read;
    // words, words_or_constant: the words the value may be.
    std::vector<std::string_view> words = {};
    // What the option takes, as a refusal names it, when the form alone
    // does not say it.
    std::string_view takes = {};
    // Constant forms with a range of their own (the reader checks it).
    bool ranged = false;
    int64_t low = 0;
    // The largest unsigned 32-bit value, shown as the upper bound when a literal past 32 bits is
    // refused for an option without a range of its own.
    int64_t high = 4294967295;
};

// Must match the words Parse_switch knows. A word added only here would pass the check and then be
// reported as an invalid switch. The order is the one a refusal shows.
constexpr std::array<std::string_view, 6> Switch_words = {"ON", "OFF", "TRUE", "FALSE", "1", "0"};

// "A, B or C".
std::string Word_list(const std::vector<std::string_view>& words) {
    std::string list;
    for (std::size_t i = 0; i < words.size(); ++i) {
        // The separator goes before each word but the first: a comma, or "or" before the last. Two
        // words give "A or B", one word stands alone.
        if (i > 0) list += i + 1 == words.size() ? " or " : ", ";
        list += words[i];
    }
    return list;
}

// An option's own text wins, then the text of its form. The two constant forms leave the switch
// and are described by their range: XTAL reads "a whole number from 1 to 64".
std::string Takes(const Declare_option& option) {
    if (!option.takes.empty()) return std::string(option.takes);
    switch (option.form) {
        case Value_form::switch_word: return Word_list({Switch_words.begin(), Switch_words.end()});
        case Value_form::words: return Word_list(option.words);
        case Value_form::words_or_constant: {
            // A copy, because the extra entry must not become one of the words the option accepts.
            // ADIN_TAD reads "2_FOSC, 8_FOSC, 32_FOSC, FRC or a whole number".
            std::vector<std::string_view> forms = option.words;
            forms.push_back("a whole number");
            return Word_list(forms);
        }
        case Value_form::port_bit: return "a port bit such as PORTB.0";
        case Value_form::port: return "a port such as PORTB";
        case Value_form::quoted: return "a file name in quotes";
        case Value_form::constant:
        case Value_form::whole_mhz: break;
    }
    return option.ranged ? "a whole number from " + std::to_string(option.low) + " to " + std::to_string(option.high)
                         : std::string("a whole number");
}

// A value the option cannot take: one error that names the option and what
// it takes.
void Refuse_value(std::string_view option, std::string_view value, std::string_view takes) {
    Report_error(Error_text, "Invalid " + std::string(option) + " value '" + std::string(value) + "'. Only " +
                                 std::string(takes) + " allowed");
}

void Refuse_value(const Declare_option& option, std::string_view value) {
    Refuse_value(option.word, value, Takes(option));
}

// The value as written (upper case) from the cursor to the end of the
// statement, without the blanks around it; the cursor does not move.
std::string Value_text() {
    auto& line = Source.Current_line;
    const uint32_t start = line.cursor;
    Peek_char();
    const uint32_t from = line.cursor;
    // Used only to find where the statement ends. The characters up to there are copied, and the
    // cursor goes back so that the option's reader can scan the same value.
    Skip_rest_of_statement();
    std::string text;
    for (uint32_t i = from; i < line.cursor; ++i) text += line.Upper_at(i);
    line.cursor = start;
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.erase(0, 1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.pop_back();
    return text;
}

bool Is_digit_char(char c) { return c >= '0' && c <= '9'; }
// The dot belongs to the set so that 4.5 is picked up as one literal and its fraction is seen.
// Only upper-case letters count, since the text checked has been put in upper case.
bool Is_literal_char(char c) { return Is_digit_char(c) || (c >= 'A' && c <= 'Z') || c == '_' || c == '.'; }

// The first literal of a constant value that the evaluator would take
// otherwise than it is written: a quote that opens no character ("A"), a
// number with letters that are no digits of it (the evaluator takes the
// digits before them), a number past 32 bits (which would wrap) or a number
// with a fraction (which would be cut).
struct Literal_fault {
    enum Kind { none, quote, not_a_number, wide, fraction } kind = none;
    std::string literal;
};

// A whole number text: decimal, $ or 0X hex, % or 0B binary.
Literal_fault::Kind Whole_number_fault(std::string_view text) {
    const auto [base, literal] = Split_number_base(text);
    // A base sign with nothing after it is not a number.
    if (literal.empty()) return Literal_fault::not_a_number;
    constexpr uint64_t past_32_bits = 0x100000000ull;
    uint64_t value = 0;
    for (const char c : literal) {
        // A character that can be no digit in any base is given the value of the base itself, so
        // the next line refuses it along with digits that are too large. In decimal, A becomes 10
        // and fails; in binary, 2 fails.
        const int digit = Is_digit_char(c) ? c - '0' : c >= 'A' && c <= 'F' ? c - 'A' + 10 : base;
        if (digit >= base) return Literal_fault::not_a_number;
        // The cap at 2^32 in each round keeps a literal of any length from overflowing the 64-bit
        // value, and it sticks: once reached, the result stays there. So 4294967295 passes and
        // 4294967296 is wide.
        value = std::min(value * static_cast<uint64_t>(base) + static_cast<uint64_t>(digit), past_32_bits);
    }
    return value == past_32_bits ? Literal_fault::wide : Literal_fault::none;
}

// Goes from left to right and returns the first fault. Operators, blanks, names and quoted
// characters are stepped over; only number literals are examined closely. A default result, with
// kind none, means that the text is read as written.
Literal_fault Find_literal_fault(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size()) {
        const char c = text[i];
        if (c == '"') {
            // A quoted character is exactly three characters long: quote, character, quote.
            // Anything else that begins with a quote is returned up to the end of the text.
            if (i + 2 >= text.size() || text[i + 2] != '"') return {Literal_fault::quote, std::string(text.substr(i))};
            i += 3;
            continue;
        }
        // A name is passed over whole, dots and digits included, so that the 1 in LEVEL1 or the 0
        // in PORTB.0 is not examined as a number.
        if (Is_name_start(c)) {
            while (i < text.size() && (Is_literal_char(text[i]) || text[i] == '#')) ++i;
            continue;
        }
        // A dot starts a number only when a digit follows, so .5 is caught as a fraction while a
        // lone dot is stepped over.
        const bool number = Is_digit_char(c) || c == '$' || c == '%' ||
                            (c == '.' && i + 1 < text.size() && Is_digit_char(text[i + 1]));
        if (!number) {
            ++i;
            continue;
        }
        std::size_t end = i + 1;
        while (end < text.size() && Is_literal_char(text[end])) ++end;
        const std::string literal(text.substr(i, end - i));
        i = end;
        // The dot has to be looked for first: Whole_number_fault would call 4.5 no number at all,
        // and the XTAL case that lets a fraction pass would not be reached.
        if (literal.find('.') != std::string::npos) return {Literal_fault::fraction, literal};
        if (const auto kind = Whole_number_fault(literal); kind != Literal_fault::none) return {kind, literal};
    }
    return {};
}

// Refuses a value of the wrong form before the reader sees it; a fraction
// of a whole_mhz value is let through into `fault` for the warning.
bool Value_is_acceptable(const Declare_option& option, const std::string& value, Literal_fault& fault) {
    if (value.empty()) {
        Report_error_code(Error_value_missing);
        return false;
    }
    // Works for both the fixed switch words and an option's own list. The match is exact, so the
    // value must be in upper case.
    const auto one_of = [&value](auto&& words) {
        return std::find(words.begin(), words.end(), std::string_view(value)) != words.end();
    };
    switch (option.form) {
        case Value_form::switch_word:
            if (one_of(Switch_words)) return true;
            Refuse_value(option, value);
            return false;
        case Value_form::words:
            if (one_of(option.words)) return true;
            Refuse_value(option, value);
            return false;
        case Value_form::words_or_constant: {
            if (one_of(option.words)) return true;
            // A word that is none of them and no name the program declared.
            const bool name = std::all_of(value.begin(), value.end(), [](char c) { return Is_literal_char(c); }) &&
                              Is_name_start(value.front());
            // A single unknown name is refused here with the list of words, so a misspelt word
            // does not reach the constant evaluator. A name the program has declared goes on, and
            // so does an expression such as A+1, whose plus sign makes it no plain name.
            if (name && Find_variable_entry(Prefix_short_name(value)) < 0) {
                Refuse_value(option, value);
                return false;
            }
            break;
        }
        case Value_form::quoted: {
            // No opening quote is the reader's "Quotes missing"; an opening
            // quote needs a name and a closing quote at the end.
            if (value.front() != '"') return true;
            // Needs at least one character between the quotes, and the first quote after the
            // opening one must be the last character. An empty pair of quotes and text after the
            // closing quote are both refused.
            const bool closed = value.size() >= 3 && value.back() == '"' &&
                                value.find('"', 1) == value.size() - 1;
            if (!closed) Refuse_value(option, value);
            return closed;
        }
        case Value_form::port_bit:
        case Value_form::port: return true;
        case Value_form::constant:
        case Value_form::whole_mhz: break;
    }
    // Reached by the constant forms, and by words_or_constant when the value is none of its words.
    fault = Find_literal_fault(value);
    switch (fault.kind) {
        case Literal_fault::none: return true;
        case Literal_fault::wide: Report_out_of_range(option.word, fault.literal, option.low, option.high); return false;
        case Literal_fault::fraction:
            // Only whole_mhz takes a fraction. The fault stays set for the caller, which warns
            // once the value has been stored.
            if (option.form == Value_form::whole_mhz) return true;
            Refuse_value(option, value);
            return false;
        case Literal_fault::quote:
        case Literal_fault::not_a_number: Refuse_value(option, value); return false;
    }
    return false;
}

// A constant expression; the cursor ends on the character that ended it.
int32_t Read_constant() {
    const int32_t value = Symbol_evaluate_constant_expression();
    auto& line = Source.Current_line;
    // The evaluator stops one past the character that ended the expression. Without the step back,
    // the test for the end of the statement in Compile_declare would miss that character. The
    // guard keeps the unsigned cursor from wrapping below 0.
    if (line.cursor > 0) line.cursor -= 1;
    return value;
}

std::string Read_word() {
    Get_token();
    return Source.Token_buffer;
}

bool Read_switch() { return Parse_switch(Read_word()); }

// A value outside low..high is refused on its line: false after the report.
bool In_declare_range(std::string_view option, int32_t value, int64_t low, int64_t high) {
    // The value is widened to 64 bits for the comparison, so bounds above the int32_t range work
    // and a negative value stays negative.
    if (value >= low && value <= high) return true;
    Report_out_of_range(option, std::to_string(value), low, high);
    return false;
}

// A constant that the library uses as a number of its own width (a delay, a
// count, a register value): outside low..high, negative values included,
// it is refused on its line and the field keeps its value.
std::function<bool()> Ranged_constant_into(int32_t& field, std::string_view option, int64_t low, int64_t high) {
    // The lambda keeps a reference to the field and a view of the option's name. Both must outlive
    // the option table, which is why fields of global records and lasting strings are passed in.
    return [&field, option, low, high] {
        const int32_t value = Read_constant();
        if (!In_declare_range(option, value, low, high)) return false;
        field = value;
        return true;
    };
}

// The table row of a constant option with a range: its reader and its
// refusals name the same bounds.
Declare_option Ranged_option(std::string_view word, Repeat_rule rule, int32_t& field, int64_t low, int64_t high,
                             Value_form form = Value_form::constant) {
    return {.word = word,
            .rule = rule,
            .form = form,
            .read = Ranged_constant_into(field, word, low, high),
            .ranged = true,
            .low = low,
            .high = high};
}

// BANKn_START / BANKn_END: 0 (no RAM in the bank) or an address of bank n.
std::function<bool()> Bank_bound_into(int32_t& field, std::string_view option, int bank) {
    return [&field, option, bank] {
        const int32_t value = Read_constant();
        // The limits are worked out when the line is read, not when the table is built, so they
        // follow the core in force at that moment. With 128-byte banks, bank 1 takes 128 to 255.
        const int64_t low = static_cast<int64_t>(bank) * Ram_bank_size();
        const int64_t high = low + Ram_bank_size() - 1;
        // The bank is checked against the core before anything is stored, so even a 0 is refused
        // for a bank the core does not have.
        if (bank >= Core_ram_banks() || (value != 0 && (value < low || value > high))) {
            Report_error(Error_text, bank >= Core_ram_banks()
                                         ? std::string(option) + " names a RAM bank this device's core does not have"
                                         : std::string(option) + " " + std::to_string(value) +
                                               " is outside RAM bank " + std::to_string(bank) + ". Only 0, or " +
                                               std::to_string(low) + " to " + std::to_string(high) + " allowed");
            return false;
        }
        field = value;
        return true;
    };
}

std::function<bool()> Switch_into(uint8_t& field) {
    return [&field] {
        field = Read_switch() ? 1 : 0;
        return true;
    };
}

// The twin of Switch_into for the device table, whose switches are int32_t where those of Settings
// are uint8_t.
std::function<bool()> Device_switch_into(int32_t& field) {
    return [&field] {
        field = Read_switch() ? 1 : 0;
        return true;
    };
}

std::function<bool()> Port_pin_into(Port_pin& field) {
    return [&field] {
        Port_pin value;
        // A refused pin leaves the field alone, but the option still counts as given, so a second
        // DECLARE of it in the same pass is ignored.
        if (Parse_port_pin(value)) field = value;
        return true;
    };
}

// "TRUE" or "0" gives 0, "INVERTED" or "1" gives 1.
std::function<bool()> Serial_mode_into(int32_t& field) {
    return [&field] {
        const std::string word = Read_word();
        // Just four words get past the value check, so whatever is not TRUE or 0 here is INVERTED
        // or 1.
        field = word == "TRUE" || word == "0" ? 0 : 1;
        return true;
    };
}

// A port name: a BYTE register that the device has.
std::function<bool()> Port_name_into(std::string& field) {
    return [&field] {
        Get_token_dot();
        const std::string word = Source.Token_buffer;
        if (word.empty()) {
            Report_error_code(Error_value_missing);
            return false;
        }
        Classify_operand(Report_name_only, word);
        if (Symbols.Current_operand.kind != Kind_byte) {
            Report_error(Error_text, "Not a valid Port declaration");
            return false;
        }
        if (!Check_port_name(word)) return false;
        // Stored only after the word has proved to be a byte operand and passed Check_port_name;
        // before that, each failure leaves the old name in place.
        field = word;
        return true;
    };
}

// A quoted file name, copied from the upper-case line up to the closing
// quote (not consumed) or the end of the line; an apostrophe is copied and
// ends the name.
std::function<bool()> Quoted_name_into(std::string& field, std::string_view option) {
    return [&field, option] {
        auto& line = Source.Current_line;
        // Value_is_acceptable lets a value without an opening quote through, so that this more
        // exact message is the one reported.
        if (Peek_char() != '"') {
            Report_error(Error_text, "Quotes missing in " + std::string(option) + " declare!");
            return false;
        }
        line.cursor += 1;
        std::string name;
        while (!line.At_end()) {
            const char c = line.Upper_at(line.cursor);
            if (c == '"') break;
            name += c;
            line.cursor += 1;
            if (c == '\'') break;
        }
        // The closing quote is stepped over, so that Compile_declare finds the end of the
        // statement behind the name and not a leftover character.
        if (line.Upper_at(line.cursor) == '"') line.cursor += 1;
        // The length is checked before the field is written, so a name that is too long does not
        // replace an earlier one.
        if (name.size() > Usb_file_name_max_length) {
            Report_error(Error_text, std::string(option) + " file name is longer than 49 characters");
            return false;
        }
        field = name;
        return true;
    };
}

// Builds one row per option, with readers bound to Settings and the device table by reference.
// Values that depend on the device, such as a limit set by the core, must be fetched inside a
// reader, since this code runs once and the table is then kept for every pass.
std::vector<Declare_option> Build_options() {
    auto& s = Settings;
    auto& d = Writable_device_table();
    std::vector<Declare_option> o;
    // For rows that need only a word, a rule, a form and a reader. Rows with words, a range or a
    // text of their own go through add_row.
    auto add = [&o](std::string_view word, Repeat_rule rule, Value_form form, std::function<bool()> read) {
        o.push_back({.word = word, .rule = rule, .form = form, .read = std::move(read)});
    };
    auto add_row = [&o](Declare_option option) { o.push_back(std::move(option)); };
    using R = Repeat_rule;
    using F = Value_form;
    // The one option with the whole_mhz form: a fraction is cut off with a warning, not refused.
    add_row(Ranged_option("XTAL", R::once, s.XTAL, 1, 64, F::whole_mhz));
    add_row(Ranged_option("SERIAL_BAUD", R::once, s.SERIAL_BAUD, 1, 1000000));
    add_row(Ranged_option("RSOUT_PACE", R::once, s.RSOUT_PACE, 0, 65535));
    add_row(Ranged_option("RSIN_TIMEOUT", R::once, s.RSIN_TIMEOUT, 0, 65535));
    static const std::vector<std::string_view> mode_words = {"TRUE", "INVERTED", "0", "1"};
    for (auto [word, field] : {std::pair{"RSOUT_MODE", &s.RSOUT_MODE}, std::pair{"RSIN_MODE", &s.RSIN_MODE}})
        add_row({.word = word, .rule = R::once, .form = F::words, .read = Serial_mode_into(*field), .words = mode_words});
    add("SERIAL_DATA", R::once, F::constant, [&s] {
        s.SERIAL_DATA = Read_constant();
        if (s.SERIAL_DATA < 4 || s.SERIAL_DATA > 9)
            Report_error(Error_text, "Invalid amount of SERIAL DATA bits (4 - 9) only");
        return true;
    });
    add("RSOUT_PIN", R::once, F::port_bit, Port_pin_into(s.RSOUT_PIN));
    add("RSIN_PIN", R::once, F::port_bit, Port_pin_into(s.RSIN_PIN));
    add("SDA_PIN", R::once, F::port_bit, Port_pin_into(s.SDA_PIN));
    add("SCL_PIN", R::once, F::port_bit, Port_pin_into(s.SCL_PIN));
    // Its value is checked as any delay's; nothing reads it.
    add_row({.word = "BUS_DELAYMS", .rule = R::once, .form = F::constant, .read = [] {
        return In_declare_range("BUS_DELAYMS", Read_constant(), 0, 65535);
    }, .ranged = true, .low = 0, .high = 65535});
    add("SLOW_BUS", R::once, F::switch_word, Switch_into(s.SLOW_BUS));
    add("INTERNAL_BUS", R::once, F::switch_word, [&s] {
        s.INTERNAL_BUS = Read_switch() ? 1 : 0;
        // The bus pins move to PORTB.6 and PORTB.7 with this line, so a DECLARE of SDA_PIN or
        // SCL_PIN holds only when it stands below.
        s.SDA_PIN = Port_pin{"PORTB", 6};
        s.SCL_PIN = Port_pin{"PORTB", 7};
        return true;
    });
    add("BUS_SCL", R::once, F::switch_word, Switch_into(s.BUS_SCL));
    // Replaces the value that Reset_settings_for_pass derives from XTAL. It is stored as given,
    // without the conversion done there.
    add_row(Ranged_option("HBUS_BITRATE", R::once, s.HBUS_BITRATE, 1, 10000));
    add("LCD_DTPIN", R::once, F::port_bit, Port_pin_into(s.LCD_DTPIN));
    add("LCD_RSPIN", R::once, F::port_bit, Port_pin_into(s.LCD_RSPIN));
    add("LCD_ENPIN", R::once, F::port_bit, Port_pin_into(s.LCD_ENPIN));
    // Replaces only the port half of LCD_DTPIN; the bit stays as the default or an earlier
    // LCD_DTPIN left it.
    add("LCD_DTPORT", R::once, F::port, Port_name_into(s.LCD_DTPIN.port));
    add("LCD_RWPIN", R::once, F::port_bit, Port_pin_into(s.LCD_RWPIN));
    add("LCD_CS1PIN", R::once, F::port_bit, Port_pin_into(s.LCD_CS1PIN));
    add("LCD_CS2PIN", R::once, F::port_bit, Port_pin_into(s.LCD_CS2PIN));
    add_row({.word = "LCD_INTERFACE", .rule = R::once, .form = F::constant, .read = [&s] {
        const int32_t value = Read_constant();
        // The two widths are no continuous range, so the reader tests them itself, and the row's
        // own text tells a refusal what to name.
        if (value != 4 && value != 8) {
            Report_error(Error_text, "Invalid LCD interface type");
            return false;
        }
        s.LCD_INTERFACE = value;
        return true;
    }, .takes = "4 or 8"});
    add_row({.word = "LCD_LINES", .rule = R::once, .form = F::constant, .read = [&s] {
        const int32_t value = Read_constant();
        if (value != 1 && value != 2 && value != 4) {
            Report_error(Error_text, "Invalid number of Lines. 1, 2 or 4 only");
            return false;
        }
        s.LCD_LINES = value;
        return true;
    }, .takes = "1, 2 or 4"});
    // GRAPHIC 1; ALNUM, ALPHA, ALPHANUMERIC 0; or a constant, stored, then
    // refused when it is neither.
    add_row({.word = "LCD_TYPE", .rule = R::once, .form = F::words_or_constant, .read = [&s] {
        // Looks at the word without taking it, so that a constant can still be read from its first
        // character.
        Peek_token();
        const std::string word = Source.Token_buffer;
        int32_t value = 0;
        if (word == "GRAPHIC" || word == "ALNUM" || word == "ALPHA" || word == "ALPHANUMERIC") {
            Get_token();
            value = word == "GRAPHIC" ? 1 : 0;
        } else {
            value = Read_constant();
        }
        s.LCD_TYPE = value;
        const auto& text_display = s.Alphanumeric_display_place;
        // A line of 0 means that no text display statement has been met. Otherwise the error goes
        // to that earlier line, since its code has already been produced for the other kind of
        // display.
        if (value == 1 && text_display.line != 0)
            Report_error_on_line(text_display.line, text_display.file,
                                 s.Alphanumeric_display_word + " above DECLARE LCD_TYPE GRAPHIC is compiled for an "
                                 "alphanumeric display. DECLARE LCD_TYPE GRAPHIC above it");
        if (value != 0 && value != 1) {
            Report_error(Error_text, "Invalid Display Type");
            return false;
        }
        return true;
    }, .words = {"GRAPHIC", "ALPHA", "ALNUM", "ALPHANUMERIC"}, .takes = "GRAPHIC, ALPHA, ALNUM, ALPHANUMERIC, 1 or 0"});
    add("INTERNAL_FONT", R::once, F::switch_word, [&s, &d] {
        s.INTERNAL_FONT = Read_switch() ? 1 : 0;
        // The flag is read when the line is met, so the device's FLASH_CAPABLE must be set before
        // this option is used.
        if (d.FLASH_CAPABLE == 0) {
            Report_error(Error_text, "Invalid device for internal font");
            return false;
        }
        return true;
    });
    add_row({.word = "FONT_ADDR", .rule = R::once, .form = F::constant, .read = [&s] {
        s.FONT_ADDR = Read_constant();
        // Seen as unsigned, a negative value becomes very large (-1 is 4294967295), so one
        // comparison refuses both ends of the range.
        if (static_cast<uint32_t>(s.FONT_ADDR) > 7) {
            Report_error(Error_text, "Invalid SLAVE Address for FONT eeprom");
            return false;
        }
        return true;
    }, .takes = "a whole number from 0 to 7"});
    add("GLCD_CS_INVERT", R::once, F::switch_word, Switch_into(s.GLCD_CS_INVERT));
    add("GLCD_FAST_STROBE", R::once, F::switch_word, [&s] {
        // ON clears both delays and OFF leaves them as they are. A delay DECLARE further down sets
        // its own field again.
        if (Read_switch()) {
            s.GLCD_STROBE_DELAY = 0;
            s.GLCD_READ_DELAY = 0;
        }
        return true;
    });
    add_row(Ranged_option("GLCD_STROBE_DELAY", R::once, s.GLCD_STROBE_DELAY, 0, 65535));
    add_row(Ranged_option("GLCD_READ_DELAY", R::once, s.GLCD_READ_DELAY, 0, 65535));
    add("KEYPAD_PORT", R::once, F::port, Port_name_into(s.KEYPAD_PORT));
    // BUTTON's debounce is a movlw literal.
    add_row(Ranged_option("BUTTON_DELAY", R::once, s.BUTTON_DELAY, 0, 255));
    add_row(Ranged_option("SHIFT_DELAYUS", R::once, s.SHIFT_DELAYUS, 0, 65535));
    // The position in this list is the value stored: 2_FOSC is 0, 8_FOSC 1, 32_FOSC 2 and FRC 3,
    // so the order must not change. The list is static because the reader uses it long after
    // Build_options has returned.
    static const std::vector<std::string_view> clocks = {"2_FOSC", "8_FOSC", "32_FOSC", "FRC"};
    add_row({.word = "ADIN_TAD", .rule = R::once, .form = F::words_or_constant, .read = [&s] {
        Peek_token();
        const auto clock = std::find(clocks.begin(), clocks.end(), Source.Token_buffer);
        if (clock != clocks.end()) {
            Get_token();
            s.ADIN_TAD = static_cast<int32_t>(clock - clocks.begin());
        } else {
            // The A/D clock select bits: three at most.
            const int32_t value = Read_constant();
            if (!In_declare_range("ADIN_TAD", value, 0, 7)) return false;
            s.ADIN_TAD = value;
        }
        return true;
    }, .words = clocks, .ranged = true, .low = 0, .high = 7});
    add_row(Ranged_option("ADIN_STIME", R::once, s.ADIN_STIME, 0, 65535));
    // 0 takes the device's resolution.
    add_row(Ranged_option("ADIN_RES", R::once, s.ADIN_RES, 0, 12));
    add_row({.word = "PULSIN_MAXIMUM", .rule = R::once, .form = F::constant, .read = [&s] {
        s.PULSIN_MAXIMUM = Read_constant();
        if (s.PULSIN_MAXIMUM <= 0) {
            Report_error(Error_text, "PULSIN maximum count cannot be 0");
            return false;
        }
        if (s.PULSIN_MAXIMUM > 65535) {
            Report_error(Error_text, "PULSIN maximum count cannot be over 65535");
            return false;
        }
        return true;
    }, .takes = "a whole number from 1 to 65535"});
    add_row({.word = "HSERIAL_PARITY", .rule = R::once, .form = F::words, .read = [&s] {
        const std::string word = Read_word();
        s.HSERIAL_PARITY = word == "EVEN" || word == "1" ? 1 : 0;
        return true;
    }, .words = {"EVEN", "ODD", "1", "0"}});
    // SPBRG is 8 bits; the PIC18 parts with a 16-bit baud rate generator
    // take 16 (the library refuses a wide value for a part without one).
    add_row({.word = "HSERIAL_SPBRG", .rule = R::once, .form = F::constant, .read = [&s, &d] {
        const int32_t value = Read_constant();
        // The limit follows the core at the time of the line: 300 is taken on the 16-bit core and
        // refused on the others. The row's 65535 serves only the refusal of a literal past 32
        // bits.
        if (!In_declare_range("HSERIAL_SPBRG", value, 0, d.Device_core == 18 ? 65535 : 255)) return false;
        s.HSERIAL_SPBRG = value;
        return true;
    }, .ranged = true, .low = 0, .high = 65535});
    add_row(Ranged_option("HSERIAL_TXSTA", R::once, s.HSERIAL_TXSTA, 0, 255));
    add_row(Ranged_option("HSERIAL_RCSTA", R::once, s.HSERIAL_RCSTA, 0, 255));
    add_row(Ranged_option("HSERIAL_BAUD", R::once, s.HSERIAL_BAUD, 1, 10000000));
    add("HSERIAL_CLEAR", R::once, F::switch_word, Switch_into(s.HSERIAL_CLEAR));
    add("CCP1_PIN", R::once, F::port_bit, Port_pin_into(s.CCP1_PIN));
    add("CCP2_PIN", R::once, F::port_bit, Port_pin_into(s.CCP2_PIN));
    add("SIGNED_DWORD_TERMS", R::once, F::switch_word, Switch_into(s.SIGNED_DWORD_TERMS));
    add("XIN_TRANSLATE", R::once, F::switch_word, Switch_into(s.XIN_TRANSLATE));
    add("XOUT_TRANSLATE", R::once, F::switch_word, Switch_into(s.XOUT_TRANSLATE));
    // Taken every time it occurs, so a program can switch it on and off again between statements.
    add("BYTE_MATH", R::every, F::switch_word, Switch_into(s.Byte_math_flag));
    // Once on, a later one is passed over in silence.
    add("SHOW_SYSTEM_VARIABLES", R::every, F::switch_word, [&s] {
        // The value still has to be passed over when it is ignored, because Compile_declare
        // refuses a statement whose value was not read to the end.
        if (s.SHOW_SYSTEM_VARIABLES == 0) s.SHOW_SYSTEM_VARIABLES = Read_switch() ? 1 : 0;
        else Skip_rest_of_statement();
        return true;
    });
    add("USB_DESCRIPTOR", R::once, F::quoted, Quoted_name_into(s.USB_DESCRIPTOR, "USB_DESCRIPTOR"));
    add("USB_CLASS_FILE", R::once, F::quoted, Quoted_name_into(s.USB_CLASS_FILE, "USB_CLASS_FILE"));
    add("USB_SHOW_ENUM", R::once, F::switch_word, Switch_into(s.USB_SHOW_ENUM));
    add("USB_COUNT_ERRORS", R::once, F::switch_word, Switch_into(s.USB_COUNT_ERRORS));
    add("LIBRARY", R::once, F::switch_word, Switch_into(s.LIBRARY));
    add_row({.word = "BOOTLOADER", .rule = R::override_warn_misspelt, .form = F::words, .read = [&s] {
        const std::string word = Read_word();
        bool high = false;
        // The LOW words select low memory. The HIGH words and a plain ON, TRUE or 1 share the high
        // branch below, and what remains after the value check is OFF, FALSE or 0.
        if (word == "LOW_MEMORY" || word == "LOW_MEM" || word == "LOW") {
            s.BOOTLOADER = 1;
            s.Bootloader_low_memory = 1;
        } else if (word == "HIGH_MEMORY" || word == "HIGH_MEM" || word == "HIGH") {
            high = true;
        } else if (Parse_switch(word)) {
            high = true;
        } else {
            s.BOOTLOADER = 0;
        }
        if (high) {
            s.BOOTLOADER = 1;
            s.Bootloader_low_memory = 0;
            // Declared for the high placement only; neither low memory nor OFF asks for this
            // variable.
            Declare_system_variable("BPF");
        }
        return true;
    }, .words = {"ON", "OFF", "TRUE", "FALSE", "1", "0", "LOW_MEMORY", "LOW_MEM", "LOW", "HIGH_MEMORY", "HIGH_MEM", "HIGH"}});
    add("ICD", R::override_warn_misspelt, F::switch_word, [&s, &d] {
        if (d.Device_core == 12) {
            Report_error(Error_text, "Invalid PIC type for ICD");
            return true;
        }
        s.ICD = Read_switch() ? 1 : 0;
        if (s.ICD != 0) {
            Declare_system_variable("AAAAAA_");
            Declare_system_variable("AAAAAAH_");
        }
        return true;
    });
    add("WATCHDOG", R::override_warn_misspelt, F::switch_word, Switch_into(s.WATCHDOG));
    add("BANK_SELECT_SWITCH", R::once, F::switch_word, Switch_into(s.BANK_SELECT_SWITCH));
    add_row({.word = "CORE", .rule = R::once, .form = F::constant, .read = [&d] {
        const int32_t value = Read_constant();
        if (value != 12 && value != 14 && value != 16) {
            Refuse_value("CORE", std::to_string(value), "12, 14 or 16");
            return false;
        }
        // The 16-bit core is written as 16 in the DECLARE but held as 18, the number that the core
        // tests in this code compare with.
        d.Device_core = static_cast<uint8_t>(value == 16 ? 18 : value);
        return true;
    }, .takes = "12, 14 or 16"});
    // The upper bound is 0x200000, where the 16-bit core's data area begins, so the program memory
    // cannot run into it.
    add_row(Ranged_option("AVAILABLE_RAM", R::once, d.AVAILABLE_RAM, 1, 2097152));
    add_row(Ranged_option("ADC_RESOLUTION", R::once, d.ADC_RESOLUTION, 0, 12));
    add_row(Ranged_option("EEPROM_SIZE", R::once, d.EEPROM_SIZE, 0, 65536));
    // The value is the highest bank number and not a count, hence the bound of one less than the
    // table size.
    add_row(Ranged_option("ACTUAL_BANKS", R::once, d.ACTUAL_BANKS, 0, Device_info::Max_banks - 1));
    // The reader is made anew each time a line is read, so that Core_ram_banks() is asked then. A
    // plain Ranged_option would fix the bound at the moment the table is built.
    add("RAM_BANKS", R::once, F::constant, [&d] { return Ranged_constant_into(d.RAM_BANKS, "RAM_BANKS", 1, Core_ram_banks())(); });
    // 0 none, 1 I2C slave only, 2 master.
    add_row(Ranged_option("MSSP_TYPE", R::once, d.MSSP_TYPE, 0, 2));
    add("ONBOARD_ADC", R::once, F::switch_word, Device_switch_into(d.ONBOARD_ADC));
    add("ONBOARD_UART", R::once, F::switch_word, Device_switch_into(d.ONBOARD_UART));
    add("ONBOARD_USB", R::once, F::switch_word, Device_switch_into(d.ONBOARD_USB));
    add("FLASH_CAPABLE", R::once, F::switch_word, Device_switch_into(d.FLASH_CAPABLE));
    add_row(Ranged_option("PIC_PAGES", R::override_warn, d.PIC_PAGES, 1, 256));
    // Static because the rows hold views of these strings; a local array would leave them dangling
    // after the return.
    static const std::array<std::string, 2 * Device_info::Max_banks> bank_words = [] {
        std::array<std::string, 2 * Device_info::Max_banks> words;
        for (int bank = 0; bank < Device_info::Max_banks; ++bank) {
            // The start of bank n is at index 2n and its end at 2n + 1, so bank 3 uses 6 and 7.
            // The loop further down relies on this layout.
            words[2 * bank] = "BANK" + std::to_string(bank) + "_START";
            words[2 * bank + 1] = "BANK" + std::to_string(bank) + "_END";
        }
        return words;
    }();
    for (int bank = 0; bank < Device_info::Max_banks; ++bank) {
        // Banks 0 to 3 take one DECLARE a pass; the others every one.
        const R rule = bank < 4 ? R::once : R::every;
        add(bank_words[2 * bank], rule, F::constant, Bank_bound_into(d.BANK_START[bank], bank_words[2 * bank], bank));
        add(bank_words[2 * bank + 1], rule, F::constant, Bank_bound_into(d.BANK_END[bank], bank_words[2 * bank + 1], bank));
    }
    add_row(Ranged_option("BANKA_START", R::every, d.BANKA_START, 0, 255));
    add_row(Ranged_option("BANKA_END", R::every, d.BANKA_END, 0, 255));
    return o;
}

const std::vector<Declare_option>& Options() {
    // Built on the first call and then kept. The readers stay valid because the records they refer
    // to are changed in place and not replaced.
    static const std::vector<Declare_option> options = Build_options();
    return options;
}

// The option words accepted alone, in the order the dispatcher tries them;
// false: compared by keyword code, true: compared as text.
struct Alone_word {
    std::string_view word;
    bool literal;
    // Stays -1 for a word compared as text, so it can never equal the code of a real keyword.
    int code = -1;  // keyword code of a word compared by code
};

// An option that may stand without the word DECLARE needs an entry here besides its row in
// Build_options. The bank bounds, BANKA's included, are gathered from the option table by their
// prefix. BANK_SELECT_SWITCH shares the prefix but is left out there, because it is compared by
// keyword code and added at the end.
const std::vector<Alone_word>& Alone_words() {
    static const std::vector<Alone_word> words = [] {
        std::vector<Alone_word> w;
        for (std::string_view word :
             {"BYTE_MATH", "SHOW_SYSTEM_VARIABLES", "USB_DESCRIPTOR", "USB_SHOW_ENUM", "USB_COUNT_ERRORS",
              "USB_CLASS_FILE", "CCP1_PIN", "CCP2_PIN", "BOOTLOADER", "ICD"})
            w.push_back({word, false});
        w.push_back({"LIBRARY", true});
        for (std::string_view word :
             {"RSOUT_PIN",     "RSIN_PIN",       "SERIAL_BAUD",    "RSOUT_MODE",       "RSIN_MODE",
              "RSOUT_PACE",    "RSIN_TIMEOUT",   "SERIAL_DATA",    "SDA_PIN",          "SCL_PIN",
              "BUS_DELAYMS",   "SLOW_BUS",       "HBUS_BITRATE",   "HSERIAL_PARITY",   "HSERIAL_CLEAR",
              "HSERIAL_SPBRG", "HSERIAL_TXSTA",  "HSERIAL_RCSTA",  "HSERIAL_BAUD",     "INTERNAL_BUS",
              "LCD_DTPIN",     "LCD_RSPIN",      "LCD_ENPIN",      "LCD_DTPORT",       "LCD_RWPIN",
              "LCD_CS1PIN",    "LCD_CS2PIN",     "LCD_INTERFACE",  "LCD_LINES",        "LCD_TYPE",
              "INTERNAL_FONT", "FONT_ADDR",      "GLCD_CS_INVERT", "GLCD_FAST_STROBE", "GLCD_STROBE_DELAY",
              "GLCD_READ_DELAY", "KEYPAD_PORT",  "SHIFT_DELAYUS",  "ADIN_TAD",         "ADIN_STIME",
              "ADIN_RES",      "BUTTON_DELAY",   "PULSIN_MAXIMUM", "WATCHDOG",         "XTAL"})
            w.push_back({word, false});
        // The bank bounds, bank by bank, compared as text.
        for (const auto& option : Options())
            if (option.word.starts_with("BANK") && option.word != "BANK_SELECT_SWITCH") w.push_back({option.word, true});
        for (std::string_view word : {"PIC_PAGES", "RAM_BANKS", "AVAILABLE_RAM", "CORE", "ONBOARD_ADC",
                                      "ADC_RESOLUTION", "EEPROM_SIZE", "ACTUAL_BANKS", "ONBOARD_UART",
                                      "ONBOARD_USB", "FLASH_CAPABLE", "MSSP_TYPE", "BANK_SELECT_SWITCH"})
            w.push_back({word, false});
        // The codes are looked up once, so that a test of a word needs a single lookup of its own.
        for (auto& alone : w)
            if (!alone.literal) alone.code = Keyword_code_of(alone.word);
        return w;
    }();
    return words;
}

}  // namespace

std::size_t Declare_option_count() { return Options().size(); }

// The index runs from 0 to Declare_option_count() - 1; at() throws std::out_of_range for one
// beyond.
std::string_view Declare_option_word(std::size_t index) { return Options().at(index).word; }

bool Is_declare_option_word(std::string_view word) {
    if (word.empty()) return false;
    // A word that is no keyword gets a negative code. The test for 0 or more in the loop keeps it
    // from matching an entry whose own code is negative.
    const int code = Keyword_code_of(word);
    for (const auto& alone : Alone_words()) {
        if (alone.word == word) return true;
        // A keyword matches every word of its synonym group.
        if (!alone.literal && code >= 0 && alone.code == code) return true;
    }
    return false;
}

// With with_declare true the option word is still to be read; otherwise it has been read as the
// statement's first word. The steps then run in a fixed order: the repeat rule, the check of the
// value's form, the reader, the test for leftover text, and last the given flag and the place. An
// option is marked as given only when all of them went through.
void Compile_declare(bool with_declare) {
    auto& line = Source.Current_line;
    // Kept from before the option word is read, because the #define branch at the end needs the
    // text from the name on.
    const uint32_t start = line.cursor;
    if (with_declare) Get_token();
    else Source.Token_buffer = Source.Statement_word;
    const std::string word = Source.Token_buffer;
    // The equals sign is optional: XTAL = 20 and XTAL 20 are read alike.
    if (Peek_char() == '=') line.cursor += 1;

    for (const auto& option : Options()) {
        if (option.word != word) continue;
        auto given = Settings.Declare_given_flags.find(word);
        const bool was_given = given != Settings.Declare_given_flags.end() && given->second != 0;
        if (option.rule == Repeat_rule::once && was_given) {
            Report_warning(Warning_text, "Declare '" + word +
                                             "' Has already been used in the program. "
                                             "This declaration will be ignored");
            // Its value is passed over unread, as the warning says.
            Skip_rest_of_statement();
            // Returns before the reader runs, so the first value and the place recorded for it
            // stay.
            return;
        }
        if ((option.rule == Repeat_rule::override_warn || option.rule == Repeat_rule::override_warn_misspelt) &&
            was_given)
            Report_warning(Warning_text, option.rule == Repeat_rule::override_warn
                                             ? "This DECLARE will override the previous one"
                                             : "This DECLARE will overide the previous one");
        // The value is the whole rest of the statement.
        const std::string value = Value_text();
        Literal_fault fault;
        // A refused value is not marked as given, so a correct DECLARE further down is taken
        // without a repeat warning.
        if (!Value_is_acceptable(option, value, fault)) return;
        bool taken = option.read();
        // Text left after the value makes the line an error. The reader may have stored its part
        // already, but the option is not marked as given and its place is not recorded.
        if (!At_statement_end()) {
            Refuse_value(option, value);
            taken = false;
        }
        if (taken && fault.kind == Literal_fault::fraction)
            Report_warning(Warning_text, word + " " + value + " is not a whole number of MHz. Delays and baud rates are "
                                         "computed for " + std::to_string(Settings.XTAL) + " MHz");
        // Options with the every rule get no flag, as nothing would consult it. The place in the
        // next line is recorded for them too.
        if (taken && option.rule != Repeat_rule::every) Settings.Declare_given_flags[word] = 1;
        if (taken) Note_declare_place(word);
        // Done after any option whose reader ran, because WATCHDOG or BANK_SELECT_SWITCH may have
        // changed.
        Sync_writer_settings();
        return;
    }

    // Not an option: the assembler gets it as a #define, so it must start
    // with a name the assembler takes.
    line.cursor = start;
    Get_rest_of_statement();
    // A reference to the scanner's buffer and not a copy, so no other token may be read until the
    // line has been emitted.
    const std::string& text = Source.Token_buffer;
    const auto is_letter = [](char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_'; };
    bool valid = !text.empty() && is_letter(text[0]);
    // Checks the name alone, up to the first blank: LIMIT 5 passes with the rest unchecked, while
    // 2X and A-B are refused.
    for (std::size_t i = 0; valid && i < text.size() && text[i] != ' ' && text[i] != '\t'; ++i)
        valid = is_letter(text[i]) || (text[i] >= '0' && text[i] <= '9');
    if (!valid) {
        Report_error(Error_text, text.empty() ? std::string("DECLARE without an option name")
                                              : "DECLARE '" + text + "' is no DECLARE option and no name to define");
        return;
    }
    // Taken, as a #define may be meant; a misspelt option (HSER_BAUD for
    // HSERIAL_BAUD) would otherwise leave its setting at the default unseen.
    const std::string name = text.substr(0, text.find_first_of(" \t"));
    Report_warning(Warning_text, "'" + name + "' is no DECLARE option. It is passed to the assembler as a #Define");
    // The whole text is passed on, so whatever followed the name becomes the value of the #define.
    Emit_line("\t#Define " + text);
}

void Compile_remarks() {
    if (Peek_char() == '=') Source.Current_line.cursor += 1;
    const std::string word = Read_word();
    // Cleared before the word is looked at, so a missing or unknown word leaves the markers off.
    Settings.File_markers_flag = 0;
    if (word.empty()) {
        Report_error_code(Error_value_missing);
        return;
    }
    if (word == "ON" || word == "TRUE" || word == "1") Settings.File_markers_flag = 1;
    Check_end_of_statement();
}

void Compile_macro_params() {
    if (Peek_char() == '=') Source.Current_line.cursor += 1;
    const std::string word = Read_word();
    if (word.empty()) {
        Report_error_code(Error_value_missing);
        return;
    }
    // Unlike Compile_remarks, this leaves the flag as it was when the word is neither an ON nor an
    // OFF word.
    if (word == "ON" || word == "TRUE" || word == "1") Settings.Macro_params_flag = 1;
    else if (word == "OFF" || word == "FALSE" || word == "0") Settings.Macro_params_flag = 0;
}

// The whole line goes to the assembler as written: nothing of it is left.
void Compile_define() {
    Emit_line("\t#" + Source.Raw_line);
    Source.Current_line.cursor = static_cast<uint32_t>(Source.Current_line.length);
}

void Record_watchdog(const Config_watchdog& config, std::string_view open_macro) {
    // A CONFIG inside a macro definition does not take effect yet. It is kept under the macro's
    // name, without a warning, until Record_macro_watchdog is called for a use of the macro.
    if (!open_macro.empty()) {
        Settings.Macro_watchdog_configs[To_upper(open_macro)] = config;
        return;
    }
    Settings.Watchdog_config = config;
    // Uses the switch as the pass before left it, so a DECLARE WATCHDOG ON that stands below the
    // CONFIG is known here. A later CONFIG replaces the record above, so the last one counts.
    if (config.on && Settings.WATCHDOG_before == 0)
        Report_warning(Warning_text, "This CONFIG leaves the watchdog on without DECLARE WATCHDOG ON: the library's "
                                     "loops and CLRWDT do not clear it, and it resets the part");
}

void Record_macro_watchdog(std::string_view macro, std::string_view open_macro) {
    const auto found = Settings.Macro_watchdog_configs.find(To_upper(macro));
    // Both sides put the name in upper case, so the letter case of the macro does not matter. A
    // macro without a CONFIG changes nothing.
    if (found == Settings.Macro_watchdog_configs.end()) return;
    // Copied out first, because the call writes to the same map when the macro is used inside the
    // definition of another one. The outer macro then carries the setting on to its own uses.
    const Config_watchdog config = found->second;
    Record_watchdog(config, open_macro);
}

}  // namespace quarlo
