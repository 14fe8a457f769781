#include "symbols/Float_constants.h"

#include <bit>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <string>

#include "source/Messages.h"

namespace quarlo {

Float_constant_record Float_constant;

namespace {

// The decimal number at the start of the text: blanks skipped, an optional
// sign, digits with an optional point and fraction digits, an optional
// exponent (E or e, an optional sign, digits). Empty when there is none.
std::string Number_prefix(std::string_view text) {
    size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
    const size_t start = i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    size_t digits = 0;
    while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]))) ++i, ++digits;
    if (i < text.size() && text[i] == '.') {
        ++i;
        while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]))) ++i, ++digits;
    }
    if (digits == 0) return "";
    if (i < text.size() && (text[i] == 'E' || text[i] == 'e')) {
        size_t j = i + 1;
        if (j < text.size() && (text[j] == '+' || text[j] == '-')) ++j;
        const size_t exponent_start = j;
        while (j < text.size() && std::isdigit(static_cast<unsigned char>(text[j]))) ++j;
        if (j > exponent_start) i = j;
    }
    return std::string(text.substr(start, i - start));
}

bool Has_nonzero_digit(const std::string& number) {
    for (char c : number) {
        if (c == 'E' || c == 'e') break;
        if (c >= '1' && c <= '9') return true;
    }
    return false;
}

// The low 32 bits of a truncated value, as a signed value.
int32_t Low_32_bits(double value) {
    if (!std::isfinite(value)) return 0;
    double t = std::trunc(value);
    double m = std::fmod(t, 4294967296.0);
    if (m < 0) m += 4294967296.0;
    return static_cast<int32_t>(static_cast<uint32_t>(m));
}

void Set_bytes(uint32_t exponent, uint32_t sign_high, uint32_t middle, uint32_t low) {
    Float_constant.Float_constant_bytes = {std::to_string(exponent), std::to_string(sign_high),
                                           std::to_string(middle), std::to_string(low)};
}

}  // namespace

double Float_text_value(std::string_view text) {
    const std::string number = Number_prefix(text);
    if (number.empty()) return 0;
    return std::strtod(number.c_str(), nullptr);
}

int32_t Float_text_to_integer(std::string_view text) { return Low_32_bits(Float_text_value(text)); }

std::array<uint8_t, 4> Float_constant_byte_values(std::string_view text) {
    Encode_float_constant(text);
    std::array<uint8_t, 4> bytes{};
    for (size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<uint8_t>(std::stoi(Float_constant.Float_constant_bytes[i]));
    return bytes;
}

int32_t Encode_float_constant(std::string_view text) {
    Float_constant.Out_of_range = false;
    const std::string number = Number_prefix(text);
    Set_bytes(0, 0, 0, 0);
    if (number.empty()) return 0;
    const int32_t integer = Float_text_to_integer(number);
    // strtof rounds the decimal text to the nearest single-precision value,
    // ties to even, straight from the digits (no double rounding).
    const float value = std::strtof(number.c_str(), nullptr);
    const int cls = std::fpclassify(value);
    const bool zero_text = !Has_nonzero_digit(number);
    if (cls == FP_ZERO && zero_text) return integer;
    if (cls == FP_INFINITE || cls == FP_SUBNORMAL || cls == FP_ZERO || cls == FP_NAN) {
        // No normal single-precision form: 2^128 and above, or below 2^-126.
        Float_constant.Out_of_range = true;
        Report_error(Error_text, "Floating point constant " + number + " is out of the range of a FLOAT");
        return integer;
    }
    const uint32_t bits = std::bit_cast<uint32_t>(value);
    const uint32_t sign = bits >> 31, exponent = (bits >> 23) & 0xFF, mantissa = bits & 0x7FFFFF;
    Set_bytes(exponent, sign * 128 + (mantissa >> 16), (mantissa >> 8) & 0xFF, mantissa & 0xFF);
    return integer;
}

}  // namespace quarlo
