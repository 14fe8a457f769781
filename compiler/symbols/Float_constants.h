// Float constants: a decimal text encoded as the four bytes of a FLOAT (the
// format is described in writer/Float_format.h).
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace quarlo {

struct Float_constant_record {
    // Exponent byte, sign-and-high mantissa byte, middle byte, low byte, as
    // decimal texts: the last encoding, overwritten by each call.
    std::array<std::string, 4> Float_constant_bytes{"0", "0", "0", "0"};
    // The last text had no normal single-precision form (too small but not
    // zero, or too large); the encoder reported it.
    bool Out_of_range = false;

    void reset() { *this = Float_constant_record{}; }
};
extern Float_constant_record Float_constant;

// Reads a decimal number (blanks, sign, digits, point, fraction, exponent),
// rounds it to the nearest single-precision value (ties to even) and fills
// Float_constant_bytes. Returns the number truncated toward zero to 32 bits.
// A value with no normal single-precision form is reported as an error and
// encodes as four zero bytes.
int32_t Encode_float_constant(std::string_view text);
// The four FLOAT bytes of a float constant text (Encode_float_constant),
// exponent byte first, then the byte with the sign, then the two lower
// mantissa bytes: the order of a FLOAT's bytes in RAM, which a table item or
// an EEPROM or program-memory write of the constant lays down.
std::array<uint8_t, 4> Float_constant_byte_values(std::string_view text);
// The number a float constant text starts with, as written (a double, not
// rounded to single precision); 0 without a number.
double Float_text_value(std::string_view text);
// The number a float constant text starts with, truncated toward zero to a
// 32-bit integer (the low 32 bits of a larger magnitude); 0 without a number.
int32_t Float_text_to_integer(std::string_view text);

}  // namespace quarlo
