#include "symbols/Operand_classification.h"
#include "source/Text_utils.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "source/Compile_state.h"
#include "symbols/Analogue_pins.h"
#include "symbols/Float_constants.h"
#include "symbols/Integer_operands.h"
#include "symbols/Labels.h"
#include "source/Messages.h"
#include "source/Scanner.h"
#include "symbols/System_variables.h"

namespace quarlo {

namespace {

// Number texts longer than this are refused (the evaluator's copy held 39).
constexpr size_t Max_number_text = 39;

constexpr std::array<std::string_view, 56> Builtin_system_names = {
    "GEN",        "GENH",        "GEN2",        "GEN2H",       "GEN3",       "GEN3H",      "GENL",
    "GEN2L",      "GPR",         "BPF",         "BPFH",        "PP0",        "PP0H",       "PP1",
    "PP1H",       "PP2",         "PP2H",        "PP3",         "PP3H",       "PP4",        "PP4H",
    "PP5",        "PP5H",        "PP6",         "PP6H",        "PP7",        "PP7H",       "GLCD_XPOS",
    "GLCD_FONT",  "GLCD_FLAG",   "PP7HH",       "PP7HHH",      "PP8",        "PP8H",       "TNC@VAR0",
    "TNC@VAR0H",  "TNC_AARG",    "TNC_AARGH",   "TNC_AARGHH",  "TNC_AARGHHH", "TNC_BARG",  "TNC_BARGH",
    "TNC_BARGHH", "TNC_BARGHHH", "_AARGB3",     "_AARGB4",     "_AARGB5",    "_BARGB3",    "_BARGB4",
    "_SIGN",      "_FP_FLAGS",   "_FP_TEMP",    "_FP_TEMPB0",  "_FP_TEMPB1", "_FP_TEMPB2", "_FP_TEMPB3",
};

bool Is_letter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
bool Is_digit(char c) { return c >= '0' && c <= '9'; }

// Fills Current_operand from a table entry.
void Describe_entry(const Variable_entry& entry) {
    auto& op = Symbols.Current_operand;
    op.kind = entry.kind;
    op.bit_number = entry.bit_number;
    op.address = entry.address;
    op.assembler_name = entry.base_name;
    op.source_name = entry.name;
    op.written_number.clear();
    // A constant declared as a complement (SYMBOL K = ~5) is described as
    // the number ~5 is classified: its value as the assembler name, its
    // written form in the record.
    if (entry.kind == Kind_constant && !entry.base_name.empty() && entry.base_name[0] == '~') {
        op.assembler_name = std::to_string(Constant_operand_value(Kind_constant, entry.base_name).written);
        op.written_number = entry.base_name;
    }
    Symbols.Declared_value = entry.address;
}

// For an element name NAME#n (or its high byte NAME#nH, n negative too) of a
// declared array that has no element n: "NAME[n] is past the end of NAME (k
// elements)";
// else "".
std::string Past_the_end_text(const std::string& element) {
    const std::size_t hash = element.find('#');
    if (hash == std::string::npos || hash == 0) return {};
    std::string digits = element.substr(hash + 1);
    if (!digits.empty() && digits.back() == 'H') digits.pop_back();
    // A negative index stands as written ("A#-5").
    const std::size_t first_digit = digits.starts_with('-') ? 1 : 0;
    if (digits.size() == first_digit || digits.find_first_not_of("0123456789", first_digit) != std::string::npos)
        return {};
    const std::string array = element.substr(0, hash);
    const int32_t found = Find_variable_entry(array);
    if (found < 0) return {};
    const Variable_entry& entry = Symbols.Variable_table[static_cast<size_t>(found)];
    if (entry.kind != Kind_byte_array && entry.kind != Kind_word_array) return {};
    const std::string shown = Shown_name(array);
    return shown + "[" + digits + "] is past the end of " + shown + " (" + std::to_string(entry.bit_number) +
           (entry.bit_number == 1 ? " element)" : " elements)");
}

// Lookup_variable on a name that receives the "_" prefix, as the table
// stores it.
bool Lookup_in_place(int report, std::string& name) {
    Symbols.Current_operand.source_name.clear();
    std::string given = name;
    std::string plain = name;
    if (!plain.empty() && (plain[0] == '-' || plain[0] == '~')) plain.erase(0, 1);
    Prefix_short_name_in_place(name);
    const int32_t index = Find_variable_entry(name);
    if (index >= 0) Describe_entry(Symbols.Variable_table[static_cast<size_t>(index)]);
    if (report == 0) return index >= 0;
    if (Compile.Pass_number < 4 && Is_builtin_system_name(plain)) {
        if (index < 0) {
            Declare_system_variable(plain);
            // Describe the entry just made, so that the first use of a
            // built-in name gets its own kind and address.
            const int32_t made = Find_variable_entry(plain);
            if (made >= 0) Describe_entry(Symbols.Variable_table[static_cast<size_t>(made)]);
        } else {
            Note_system_name_asked(plain);
        }
        return true;
    }
    if (index >= 0) return true;
    const std::string past_end = Past_the_end_text(name);
    // The name as the program writes it: a caller may hand it over with the
    // "_" a one-letter name takes in the assembler's text.
    Report_error(Error_text, past_end.empty() ? " Variable ' " + Shown_name(given) + " ' not defined" : past_end);
    return false;
}

std::string Decimal(int64_t value) { return std::to_string(value); }

}  // namespace

// Every variable name the program uses is asked about: the names are kept
// sorted for a binary search.
bool Is_builtin_system_name(std::string_view name) {
    static const auto sorted = [] {
        auto names = Builtin_system_names;
        std::sort(names.begin(), names.end());
        return names;
    }();
    return std::binary_search(sorted.begin(), sorted.end(), name);
}

std::string Shown_name(std::string_view stored) {
    return std::string(stored.size() == 2 && stored[0] == '_' ? stored.substr(1) : stored);
}

std::string Prefix_short_name(std::string_view name) {
    std::string result(name);
    Prefix_short_name_in_place(result);
    return result;
}

void Prefix_short_name_in_place(std::string& name) {
    if (name.size() >= 2 && name[1] == '#') {
        name.insert(0, "_");
        return;
    }
    if (name.size() == 1 && (Is_letter(name[0]) || name[0] == '_') && Find_label(0, name) != 1)
        name.insert(0, "_");
}

int32_t Hex_text_value(std::string_view text) {
    size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
    if (i + 1 < text.size() && text[i] == '0' && (text[i + 1] == 'x' || text[i + 1] == 'X')) i += 2;
    uint32_t value = 0;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        uint32_t digit;
        if (Is_digit(c)) digit = static_cast<uint32_t>(c - '0');
        else if (c >= 'A' && c <= 'F') digit = static_cast<uint32_t>(c - 'A' + 10);
        else if (c >= 'a' && c <= 'f') digit = static_cast<uint32_t>(c - 'a' + 10);
        else break;
        value = value * 16 + digit;
    }
    return static_cast<int32_t>(value);
}

int32_t Binary_text_value(std::string_view text) {
    const size_t length = text.size();
    uint32_t value = 0;
    for (size_t i = 0; i < length; ++i) {
        const char c = text[i];
        const size_t place = length - 1 - i;
        if (c == '1') {
            if (place < 32) value += uint32_t{1} << place;
        } else if (c != '0' && c != ' ') {
            Report_error(Error_text, "Not a Valid binary number");
            return 0;
        }
    }
    return static_cast<int32_t>(value);
}

size_t Number_text_length(std::string_view text) {
    size_t i = 0;
    bool hex = false;
    if (text.size() >= 2 && text[0] == '0' && (text[1] == 'X' || text[1] == 'B')) {
        hex = text[1] == 'X';
        i = 2;
    } else if (!text.empty() && (text[0] == '$' || text[0] == '%')) {
        hex = text[0] == '$';
        i = 1;
    }
    // Binary digits other than 0 and 1 are reported by Binary_text_value.
    const auto is_part = [hex](char c) {
        return Is_digit(c) || (hex && ((c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f')));
    };
    while (i < text.size() && is_part(text[i])) ++i;
    return i;
}

uint32_t Evaluate_constant(std::string_view text) {
    uint32_t value = 0;
    if (text.size() > Max_number_text) {
        Report_error(Error_text, "Number '" + std::string(text) + "' is too long. Maximum length is 39 characters");
    } else {
        std::string copy(text);
        if (copy.size() >= 2 && copy[0] == '0' && copy[1] == 'X') {
            copy[0] = copy[1] = ' ';
            value = static_cast<uint32_t>(Hex_text_value(copy));
        } else if (copy.size() >= 2 && copy[0] == '0' && copy[1] == 'B') {
            copy[0] = copy[1] = ' ';
            value = static_cast<uint32_t>(Binary_text_value(copy));
        } else if (!copy.empty() && copy[0] == '$') {
            copy[0] = ' ';
            value = static_cast<uint32_t>(Hex_text_value(copy));
        } else if (!copy.empty() && copy[0] == '%') {
            copy[0] = ' ';
            value = static_cast<uint32_t>(Binary_text_value(copy));
        } else {
            size_t i = 0;
            while (i < copy.size() && (copy[i] == ' ' || copy[i] == '\t')) ++i;
            bool negative = false;
            if (i < copy.size() && (copy[i] == '-' || copy[i] == '+')) negative = copy[i++] == '-';
            for (; i < copy.size() && Is_digit(copy[i]); ++i) value = value * 10 + static_cast<uint32_t>(copy[i] - '0');
            if (negative) value = 0u - value;
        }
    }
    return value;
}

Operand_constant Constant_operand_value(int32_t kind, std::string_view assembler_name) {
    Operand_constant value;
    if (kind == Kind_float_constant) {
        value.is_float = true;
        value.float_text = std::string(assembler_name);
        value.exact = Float_text_value(assembler_name);
        value.written = Float_text_to_integer(assembler_name);
        value.bits = static_cast<uint32_t>(value.written);
    } else if (kind == Kind_constant) {
        // A constant's assembler name is its value as written, in decimal
        // (an entry's base name, a classified number); a number text as a
        // statement wrote it ($FF, -5, ~5) is read the same way: a '-'
        // before the magnitude is kept as a sign, a '~' is the complement
        // at the magnitude's width. A magnitude past 32 bits is kept whole,
        // so that a reader can tell it from its low 32 bits.
        std::string_view rest = assembler_name;
        char sign = 0;
        if (!rest.empty() && (rest[0] == '-' || rest[0] == '~')) {
            sign = rest[0];
            rest.remove_prefix(1);
        }
        const uint32_t low = Evaluate_constant(rest);
        const uint64_t whole = Number_magnitude(rest);
        value.complement = sign == '~';
        if (value.complement) value.complemented = whole;
        if (whole > 0xFFFFFFFFull) {
            const auto magnitude = static_cast<int64_t>(whole);
            value.written = sign == 0 ? magnitude : sign == '-' ? -magnitude : -magnitude - 1;
            // Its bits are the low 32 bits of what was written.
            value.bits = sign == 0 ? low : sign == '-' ? 0u - low : ~low;
        } else {
            value.written = sign == '-' ? -static_cast<int64_t>(low) : Written_number_value(sign, low);
            value.bits = static_cast<uint32_t>(value.written);
        }
        value.exact = static_cast<double>(value.written);
    }
    return value;
}

Operand_constant Constant_operand_value(const Operand_record& operand) {
    if (operand.kind != Kind_constant || operand.written_number.empty())
        return Constant_operand_value(operand.kind, operand.assembler_name);
    // The number as written, while the assembler name is still the one
    // classified from it (a reader may have set the record since).
    const Operand_constant written = Constant_operand_value(operand.kind, operand.written_number);
    const Operand_constant taken = Constant_operand_value(operand.kind, operand.assembler_name);
    return written.past_32_bits() || written.as_number() == taken.bits ? written : taken;
}

uint32_t Operand_constant::as_number() const {
    if (written >= 0 || is_float || past_32_bits()) return bits;
    return Signed_number_value('-', static_cast<uint32_t>(0u - static_cast<uint64_t>(written)));
}

int64_t Wrapped_value(uint64_t v) {
    const auto signed_value = static_cast<int64_t>(v);
    if (signed_value >= -0x80000000ll && signed_value <= 0xFFFFFFFFll) return signed_value;
    return static_cast<uint32_t>(signed_value);
}

int64_t Operand_constant::folded() const {
    if (is_float) return written;
    const auto low = [](uint64_t magnitude) { return static_cast<uint64_t>(static_cast<uint32_t>(magnitude)); };
    if (complement) return Wrapped_value(~low(complemented));
    if (written < 0) return Wrapped_value(0u - low(0u - static_cast<uint64_t>(written)));
    return static_cast<int64_t>(low(static_cast<uint64_t>(written)));
}

std::string Operand_constant::as_written() const {
    if (is_float) return float_text;
    if (complement) return "~" + std::to_string(complemented);
    return std::to_string(written);
}

uint32_t Signed_number_value(char sign, uint32_t magnitude) {
    // A sign before zero is zero: no byte holds 256.
    if (magnitude < 256u) return sign == '-' ? (256u - magnitude) % 256u : 255u - magnitude;
    if (magnitude < 65536u) return sign == '-' ? 65536u - magnitude : 65535u - magnitude;
    return sign == '-' ? 0u - magnitude : ~magnitude;
}

int64_t Written_number_value(char sign, uint32_t magnitude) {
    if (sign == 0) return magnitude;
    if (magnitude < 65536u) return Signed_number_value(sign, magnitude);
    if (sign == '-') return -static_cast<int64_t>(magnitude);
    // The complement of a 32-bit magnitude is a 32-bit number, as a
    // constant expression folds it: negative below 2^31 (~70000 is
    // -70001), else the small number it leaves (~4294967040 is 255).
    return Wrapped_value(~static_cast<uint64_t>(magnitude));
}

bool Lookup_variable(int report, std::string_view name) {
    std::string copy(name);
    return Lookup_in_place(report, copy);
}

namespace {

// The length of the decimal number with a point at the start of a text:
// digits, the point, digits (".5" and "2." are numbers); 0 when no digit
// stands there.
size_t Float_text_length(std::string_view text) {
    size_t i = 0, digits = 0;
    while (i < text.size() && Is_digit(text[i])) ++i, ++digits;
    if (i < text.size() && text[i] == '.') ++i;
    while (i < text.size() && Is_digit(text[i])) ++i, ++digits;
    return digits == 0 ? 0 : i;
}

// An unsigned decimal exponent after a number with a point ("E3" of
// "1.5E3"): its length, 0 when none stands there. A signed exponent is never
// read: the expression reader ends the number before its '-' or '+'.
size_t Exponent_length(std::string_view text) {
    if (text.size() < 2 || (text[0] != 'E' && text[0] != 'e')) return 0;
    size_t i = 1;
    while (i < text.size() && Is_digit(text[i])) ++i;
    return i == text.size() ? i : 0;
}

// A number with a point is written in decimal, with at most an unsigned
// exponent, and at most 39 characters long: "1.5.5", "1..5", "1.5E", "$1.5",
// "%1.1" or a lone "." is reported at what follows the number
// ("Unrecognised character"), never read as the number in front of it.
void Check_float_text(std::string_view number) {
    if (number.size() > Max_number_text) {
        Report_error(Error_text, "Number '" + std::string(number) + "' is too long. Maximum length is 39 characters");
        return;
    }
    const bool radix = number[0] == '$' || number[0] == '%';
    const size_t length = radix ? Number_text_length(number) : Float_text_length(number);
    const std::string_view left = number.substr(length);
    if (left.empty() || (!radix && length > 0 && Exponent_length(left) == left.size())) return;
    Report_unrecognised(left);
}

// The digits a number text holds after its radix prefix ("$", "%", "0X",
// "0B"): a prefix alone is no number.
bool Number_has_digits(std::string_view number) {
    size_t prefix = 0;
    if (number.size() >= 2 && number[0] == '0' && (number[1] == 'X' || number[1] == 'B')) prefix = 2;
    else if (!number.empty() && (number[0] == '$' || number[0] == '%')) prefix = 1;
    return Number_text_length(number) > prefix;
}

// The value text of an integer constant named as a bit number, or "" when
// the name is no such constant (an extension word, a variable). The value
// is read from the constant's entry, never from the name.
std::string Named_constant_bit_number(const std::string& name) {
    const std::string stored = Prefix_short_name(name);
    const int32_t index = Find_variable_entry(stored);
    if (index < 0) return "";
    const Variable_entry& entry = Symbols.Variable_table[static_cast<size_t>(index)];
    if (entry.kind != Kind_constant) return "";
    return std::to_string(static_cast<uint32_t>(entry.address));
}

void Classify_text(int report, std::string_view text) {
    auto& op = Symbols.Current_operand;
    op.written_number.clear();
    std::string copy(text);
    char sign = 0;
    if (!copy.empty() && (copy[0] == '-' || copy[0] == '~')) {
        sign = copy[0];
        copy.erase(0, 1);
        // One sign: "--5" or "-~5" is no operand, with the expression
        // reader's message for a second sign.
        if (!copy.empty() && (copy[0] == '-' || copy[0] == '~')) return Report_error(Error_text, "Value Expected");
    }
    const size_t first_dot = copy.find('.');
    if (!copy.empty() && (Is_number_start(copy[0]) || copy[0] == '.') && first_dot != std::string::npos) {
        op.kind = Kind_float_constant;
        op.bit_number = 0;
        op.assembler_name = std::string(text);
        Check_float_text(copy);
        return;
    }

    // Base and suffix.
    std::string base = copy;
    std::string number_suffix;
    std::string word_suffix;
    bool has_number_suffix = false;
    bool has_word_suffix = false;
    if (first_dot != std::string::npos) {
        base = copy.substr(0, first_dot);
        const size_t start = first_dot + 1;
        const char c = start < copy.size() ? copy[start] : '\0';
        if (Is_number_start(c)) {
            has_number_suffix = true;
            number_suffix = copy.substr(start);
        } else if (Is_name_start(c)) {
            has_word_suffix = true;
            size_t end = start;
            while (end < copy.size() && (Is_name_char(copy[end]))) ++end;
            word_suffix = copy.substr(start, end - start);
        } else if (c == '.' || c == '\0') {
            // "B..5", "C..", "B.": a point that no suffix follows.
            return Report_unrecognised(copy.substr(first_dot));
        } else {
            // "PORTB.-5": a point before a sign or another character that
            // starts no suffix, refused as the expression reader refuses it.
            return Report_unrecognised(copy.substr(first_dot, 1));
        }
    }

    // A named integer constant as the bit number ("B2.KI" with KI = 3) is
    // taken as its value written there.
    if (has_word_suffix) {
        const std::string bit_number = Named_constant_bit_number(word_suffix);
        if (!bit_number.empty() && word_suffix.size() + first_dot + 1 == copy.size()) {
            has_word_suffix = false;
            has_number_suffix = true;
            number_suffix = bit_number;
        }
    }

    if (!base.empty() && Find_label(0, base) == 1) {
        op.kind = Kind_label;
        op.bit_number = 0;
        op.assembler_name = base;
        return;
    }

    if (has_word_suffix) {
        Lookup_in_place(report, base);
        const int32_t kind = op.kind;
        const std::string& w = word_suffix;
        const bool is_bit = kind == Kind_bit, is_byte = kind == Kind_byte, is_word = kind == Kind_word;
        const bool is_long = kind == Kind_dword || kind == Kind_float;
        if (w == "WORD") {
            op.kind = Kind_word;
            op.bit_number = 0;
            op.assembler_name = base;
        } else if (w == "LOWWORD" || w == "WORD0") {
            if (is_bit) return Report_error(Error_text, "Cannot extract a LOWWORD from a BIT type Variable");
            if (is_byte) return Report_error(Error_text, "Cannot extract a LOWWORD from a BYTE type Variable");
            op.kind = Kind_word;
            op.bit_number = 0;
            op.assembler_name = base;
        } else if (w == "HIGHWORD" || w == "WORD1") {
            if (is_bit) return Report_error(Error_text, "Cannot extract a HIGHWORD from a BIT type Variable");
            if (is_byte) return Report_error(Error_text, "Cannot extract a HIGHWORD from a BYTE type Variable");
            if (is_word) return Report_error(Error_text, "Cannot extract a HIGHWORD from a WORD type Variable");
            op.kind = Kind_word;
            op.bit_number = 0;
            op.assembler_name = base + "HH";
        } else if (w == "BYTE0" || w == "LOWBYTE") {
            if (is_bit) return Report_error(Error_text, "Cannot extract a LOWBYTE from a BIT type Variable");
            op.kind = Kind_byte;
            op.bit_number = 0;
        } else if (w == "HIGHBYTE") {
            if (is_bit) return Report_error(Error_text, "Cannot extract a HIGHBYTE from a BIT type Variable");
            if (is_byte) return Report_error(Error_text, "Cannot extract a HIGHBYTE from a BYTE type Variable");
            op.assembler_name += is_long ? "HHH" : "H";
            op.kind = Kind_byte;
            op.bit_number = 0;
        } else if (w == "BYTE1") {
            op.kind = Kind_byte;
            op.bit_number = 0;
            op.assembler_name = base + "H";
        } else if (w == "BYTE2" || w == "BYTE3") {
            if (!is_long)
                return Report_error(Error_text, "Cannot extract " + w +
                                                    " from a variable type other than DWORD, or FLOAT");
            op.kind = Kind_byte;
            op.bit_number = 0;
            op.assembler_name = base + (w == "BYTE2" ? "HH" : "HHH");
        } else {
            Report_error(Error_text, "Unrecognised Extention to variable");
        }
        return;
    }

    if (!base.empty() && Is_number_start(base[0])) {
        // A quote that encloses no one character ('"', '""', '"AB': the
        // readers turn a quoted character into its code) is no number, nor
        // is a radix prefix alone ("$", "%", "0X", "0B"); neither is read as
        // a neighbour's code or as 0.
        if (base[0] == '"') return Report_error(Error_text, "Missing Quote");
        if (!Number_has_digits(base)) return Report_error(Error_text, "Number '" + base + "' has no digits");
        // "1_000", "12AB", "$1G": what follows the digits is no part of the
        // number and is never dropped in silence.
        const std::string_view left = std::string_view(base).substr(Number_text_length(base));
        if (!left.empty()) Report_unrecognised(left);
        // The assembler name is the value a statement takes (-5 is 251,
        // 4294967336 its low 32 bits, 40); the record keeps the number as
        // written (-5, a magnitude past 32 bits whole).
        const int64_t v = Written_number_value(sign, Evaluate_constant(base));
        const Operand_constant value = Constant_operand_value(Kind_constant, sign == 0 ? base : sign + base);
        op.kind = Kind_constant;
        op.bit_number = 0;
        op.address = static_cast<int32_t>(static_cast<uint32_t>(v));
        op.assembler_name = Decimal(v);
        // A complement keeps its written form: the record tells it from the
        // negative number of the same bits (~5 from -6).
        op.written_number = sign == '~' ? sign + base : Decimal(value.written);
    } else if (!base.empty() && Is_name_start(base[0])) {
        // An unknown name has been reported (or is the caller's to report):
        // its bit number says nothing more.
        if (!Lookup_in_place(report, base)) return;
    } else {
        return;
    }

    if (!has_number_suffix) return;
    const std::string& token = Source.Token_buffer;
    // Named by the word read, or as written where no word was read (an
    // assignment's target: X.1 = 1).
    if (op.kind == Kind_bit)
        return Report_error(Error_text, "Variable " + (token.empty() ? Shown_name(base) + "." + number_suffix : token) +
                                            " is already a BIT type");
    if (op.kind == Kind_constant || op.kind == Kind_float_constant)
        return Report_error(Error_text, "Cannot assign a bit to a Constant value");
    // A bit position is a whole number: "BB.1.5" is refused, not bit 1.
    const std::string_view after_digits = std::string_view(number_suffix).substr(Number_text_length(number_suffix));
    if (!after_digits.empty() && after_digits[0] == '.')
        return (void)Refused_float_constant(Kind_float_constant, number_suffix);
    if (!after_digits.empty()) return Report_unrecognised(after_digits);
    uint32_t n = Evaluate_constant(number_suffix);
    const int32_t kind = op.kind;
    const bool is_long = kind == Kind_dword || kind == Kind_float;
    if ((kind == Kind_byte && n > 7) || (kind == Kind_word && n > 15) || (is_long && n > 31))
        // Named by the word read, or by the variable where no word was read
        // (an assignment's target: BB.9 = 1 and BB.K = 1 name BB alike).
        return Report_error(Error_text, "Bit value too large for variable " + (token.empty() ? Shown_name(base) : token));
    if ((kind == Kind_word || is_long) && n >= 8) {
        if (n < 16) {
            op.assembler_name += "H";
            n -= 8;
        } else if (n < 24) {
            op.assembler_name += "HH";
            n -= 16;
        } else {
            op.assembler_name += "HHH";
            n -= 24;
        }
    }
    op.kind = Kind_bit;
    op.bit_number = static_cast<int32_t>(n);
}

}  // namespace

// Every operand a statement reads or drives is classified here, so the
// warning of a port pin left analogue is given here, once for every form.
void Classify_operand(int report, std::string_view text) {
    Classify_text(report, text);
    if (report == 1) Warn_if_port_operand_left_analogue(Symbols.Current_operand);
}

void Classify_statement_operand(std::string& text) {
    Classify_operand(1, text);
    const auto& op = Symbols.Current_operand;
    const bool constant = op.kind == Kind_constant || op.kind == Kind_float_constant;
    if (!constant || text.empty() || !Is_name_start(text[0])) return;
    text = op.written_number.empty() ? op.assembler_name : op.written_number;
    Classify_operand(1, text);
}

int32_t Variable_address(std::string_view name) {
    auto& op = Symbols.Current_operand;
    const int32_t kind = op.kind, address = op.address, bit = op.bit_number;
    std::string assembler_name = op.assembler_name;
    Classify_operand(Report_name_only, name);
    const int32_t result = op.address;
    op.kind = kind;
    op.address = address;
    op.bit_number = bit;
    op.assembler_name = std::move(assembler_name);
    return result;
}

char Skip_unary_sign() {
    const char c = Peek_char();
    if (c == '-' || c == '~') ++Source.Current_line.cursor;
    return c;
}

bool Read_one_sign(char& sign) {
    sign = Skip_unary_sign();
    if (sign != '-' && sign != '~') {
        sign = 0;
        return true;
    }
    if (const char next = Peek_char(); next == '-' || next == '~') {
        Report_error(Error_text, "Value Expected");
        return false;
    }
    return true;
}

std::string Port_to_tris(std::string_view port_name) {
    if (port_name == "GPIO") return "TRISB";
    if (port_name.size() == 5 && port_name.substr(0, 4) == "PORT" && port_name[4] >= 'A' && port_name[4] <= 'G')
        return std::string("TRIS") + port_name[4];
    Report_error(Error_text, "Unknown PORT");
    return "TRISB";
}

std::string Port_to_latch(std::string_view port_name) {
    if (port_name.size() != 5 || port_name.substr(0, 4) != "PORT" || port_name[4] < 'A' || port_name[4] > 'K')
        return std::string(port_name);
    const std::string latch = std::string("LAT") + port_name[4];
    return Find_variable_entry(latch) >= 0 ? latch : std::string(port_name);
}

}  // namespace quarlo
