// The text that DEC n of a FLOAT prints, from the four bytes the chip holds
// (the chip's float format: the exponent byte E, then the sign bit with
// mantissa bits 22 to 16, then bits 15 to 8 and 7 to 0), worked out exactly
// with integers: the value is M * 2^(E - 150), M the 24-bit mantissa with
// its leading 1 (also for E = 0, so four zero bytes print as 0.000...); a
// minus sign when the sign bit is set; the integer part truncated, 4294967295
// from 2^32 up; then a point and the first n digits of the fraction, cut, not
// rounded.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace quarlo::test {

// The chip's four bytes of an IEEE single's bit pattern.
inline std::array<int, 4> Float_bytes_of_bits(uint32_t bits) {
    return {static_cast<int>((bits >> 23) & 255u), static_cast<int>(((bits >> 24) & 0x80u) | ((bits >> 16) & 0x7Fu)),
            static_cast<int>((bits >> 8) & 255u), static_cast<int>(bits & 255u)};
}

inline std::string Float_printed_text(const std::array<int, 4>& bytes, int digits) {
    const int exponent = bytes[0];
    const uint64_t mantissa = 0x800000u | static_cast<uint64_t>(bytes[1] & 0x7F) << 16 |
                              static_cast<uint64_t>(bytes[2]) << 8 | static_cast<uint64_t>(bytes[3]);
    std::string text = (bytes[1] & 0x80) ? "-" : "";
    uint64_t whole = 0;
    uint64_t fraction_digits = 0;
    if (exponent >= 150) {
        const int left = exponent - 150;
        whole = left >= 9 ? 0x100000000ull : mantissa << left;  // 2^24 << 9 is 2^33
        if (whole > 0xFFFFFFFFull) whole = 0xFFFFFFFFull;
    } else {
        const int right = 150 - exponent;  // 1 .. 150
        whole = right >= 24 ? 0 : mantissa >> right;
        // The fraction is (M mod 2^right) / 2^right; its first digits are
        // the integer part of it times 10^digits (below 2^51, exact).
        const uint64_t numerator = right >= 24 ? mantissa : mantissa & ((uint64_t{1} << right) - 1);
        uint64_t scale = 1;
        for (int i = 0; i < digits; ++i) scale *= 10;
        fraction_digits = right >= 64 ? 0 : (numerator * scale) >> right;
    }
    text += std::to_string(whole) + ".";
    std::string fraction = std::to_string(fraction_digits);
    text += std::string(static_cast<std::size_t>(digits) - fraction.size(), '0') + fraction;
    return text;
}

}  // namespace quarlo::test
