/*
 * Folds case, compares, searches and trims byte strings, and turns number texts into values. Case
 * folding changes ASCII letters alone, so bytes above 127 are compared as they are. Both number
 * readers turn to Split_number_base for a prefix, but Number_magnitude stops quietly at the first
 * character that is no digit of the base, while Assembler_number refuses the whole text with -1.
 * No state is kept between calls.
 */
#include "source/Text_utils.h"

namespace quarlo {

static char Upper_char(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 32) : c; }
static char Lower_char(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 32) : c; }
// The cast matters where char is signed: a byte such as 0xE9 would be negative, pass as 32 or less
// and be trimmed away.
static bool Is_trimmed(char c) { return static_cast<unsigned char>(c) <= 32; }

std::string To_upper(std::string_view text) {
    std::string out(text);
    for (auto& c : out) c = Upper_char(c);
    return out;
}

std::string To_lower(std::string_view text) {
    std::string out(text);
    for (auto& c : out) c = Lower_char(c);
    return out;
}

bool Equal_ignore_case(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (Upper_char(a[i]) != Upper_char(b[i])) return false;
    return true;
}

bool Contains_ignore_case(std::string_view text, std::string_view word) {
    if (word.empty()) return true;
    if (word.size() > text.size()) return false;
    const char first = Upper_char(word.front());
    // The size test above keeps this unsigned subtraction from wrapping. The last start is
    // included: "AB" in "XAB" is tried at 0 and 1.
    const std::size_t last = text.size() - word.size();
    for (std::size_t at = 0; at <= last; ++at) {
        if (Upper_char(text[at]) != first) continue;
        std::size_t i = 1;
        while (i < word.size() && Upper_char(text[at + i]) == Upper_char(word[i])) ++i;
        if (i == word.size()) return true;
    }
    return false;
}

std::string Trim_left(std::string_view text) {
    std::size_t b = 0;
    while (b < text.size() && Is_trimmed(text[b])) ++b;
    return std::string(text.substr(b));
}

std::string Trim_right(std::string_view text) {
    std::size_t e = text.size();
    while (e > 0 && Is_trimmed(text[e - 1])) --e;
    return std::string(text.substr(0, e));
}

std::string Trim(std::string_view text) { return Trim_left(Trim_right(text)); }

// The digits are a view into the given text, which must outlive the result. Just the capital forms
// 0X and 0B match, so Assembler_number passes its upper-case copy.
Number_text Split_number_base(std::string_view text) {
    if (text.starts_with("0X") || text.starts_with("0B")) return {text[1] == 'X' ? 16 : 2, text.substr(2)};
    if (text.starts_with("$") || text.starts_with("%")) return {text[0] == '$' ? 16 : 2, text.substr(1)};
    return {10, text};
}

uint64_t Number_magnitude(std::string_view text) {
    constexpr uint64_t Largest = uint64_t{1} << 62;
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    if (text.starts_with("-") || text.starts_with("+")) text.remove_prefix(1);
    const auto [base, digits] = Split_number_base(text);
    uint64_t value = 0;
    for (const char c : digits) {
        // A character that is no digit gets the value of the base itself, so the test below ends
        // the scan: "12X" gives 12.
        const int digit = c >= '0' && c <= '9' ? c - '0'
                          : c >= 'A' && c <= 'F' ? c - 'A' + 10
                          : c >= 'a' && c <= 'f' ? c - 'a' + 10
                                                 : base;
        if (digit >= base) break;
        if (value >= Largest / 16) return Largest;
        value = value * static_cast<uint64_t>(base) + static_cast<uint64_t>(digit);
    }
    return value;
}

int64_t Assembler_number(std::string_view text) {
    // The digits viewed below point into this copy, so it has to live until the function returns.
    const std::string upper = To_upper(text);
    std::string_view digits = upper;
    int base = 10;
    // The base a letter names: before a quoted number (H'1F') or after the
    // digits (1FH, which starts with a digit); 0 for another letter.
    const auto base_letter = [](char letter) {
        switch (letter) {
            case 'H': return 16;
            case 'D': return 10;
            case 'O':
            case 'Q': return 8;
            case 'B': return 2;
            default: return 0;
        }
    };
    const bool quoted = digits.size() > 3 && digits[1] == '\'' && digits.back() == '\'';
    const bool digit_first = !digits.empty() && digits[0] >= '0' && digits[0] <= '9';
    if (quoted && base_letter(digits[0]) != 0) {
        base = base_letter(digits[0]);
        // Drops the letter and both quotes: H'1F' has 5 characters, so 2 are kept from index 2,
        // "1F", which gives 31.
        digits = digits.substr(2, digits.size() - 3);
    } else if (digits.starts_with(".")) {
        digits.remove_prefix(1);
    } else if (digits.size() > 1 && digit_first && base_letter(digits.back()) != 0 && !digits.starts_with("0X")) {
        base = base_letter(digits.back());
        digits.remove_suffix(1);
    } else {
        const Number_text split = Split_number_base(digits);
        base = split.base;
        digits = split.digits;
    }
    if (digits.empty() || digits.size() > 32) return -1;
    int64_t value = 0;
    for (const char c : digits) {
        const int digit = c >= '0' && c <= '9' ? c - '0' : c >= 'A' && c <= 'F' ? c - 'A' + 10 : base;
        if (digit >= base) return -1;
        value = value * base + digit;
        // Checking after each digit keeps the next step, at most 16 times a 32-bit value plus 15,
        // far inside int64_t.
        if (value > 0xFFFFFFFFLL) return -1;
    }
    return value;
}

}  // namespace quarlo
