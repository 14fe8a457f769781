// Float format: the constant encoder against the host's float arithmetic,
// the worked examples, out-of-range constants, and the accumulator loads,
// stores and FLOAT moves as text.
#include "writer/Float_format.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdio>
#include <random>

#include "writer/Constant_loaders.h"
#include "writer/Typed_moves.h"
#include "Writer_test_support.h"

namespace quarlo::test {
namespace {

using Bytes = std::array<int, 4>;

// Encode_float_constant leaves its result in the shared Float_constant as four decimal strings, so
// the bytes must be read before another constant is encoded. They come in the order exponent, sign
// with the top seven fraction bits, middle fraction byte, low fraction byte.
Bytes Encoded(const std::string& text) {
    Encode_float_constant(text);
    Bytes bytes;
    for (int i = 0; i < 4; ++i) bytes[static_cast<size_t>(i)] = std::stoi(Float_constant.Float_constant_bytes[static_cast<size_t>(i)]);
    return bytes;
}

// The format computed from a float's value by arithmetic: exponent k with
// 2^k <= m < 2^(k+1), the 23 fraction bits of m / 2^k - 1.
Bytes Expected_bytes(float value) {
    // Zero has no leading one bit. Without this return, frexp would give fraction 0 and the
    // mantissa line would convert a negative number to unsigned. Minus zero compares equal to 0
    // and so loses its sign here too.
    if (value == 0) return {0, 0, 0, 0};
    const int sign = std::signbit(value) ? 1 : 0;
    int e = 0;
    const double fraction = std::frexp(std::fabs(static_cast<double>(value)), &e);  // [0.5, 1)
    // frexp scales to [0.5, 1) while the format wants [1, 2), so the exponent drops by one and the
    // fraction is doubled below. For 2.5, frexp gives 0.625 and e = 2, so k = 1 and the fraction
    // part is 0.25.
    const int k = e - 1;
    // The product is a whole number for every normal float, so the cast drops nothing. For 2.5 it
    // is 0.25 * 8388608 = 2097152, or 200000h.
    const auto mantissa = static_cast<uint32_t>((fraction * 2 - 1) * 8388608.0);
    // The mantissa stays below 2^23, so its top part is at most 127 and bit 7 is free for the
    // sign. 2.5 gives 128,32,0,0 and -2.5 gives 128,160,0,0. The exponent byte is meaningful for
    // normal floats only.
    return {k + 127, sign * 128 + static_cast<int>(mantissa >> 16), static_cast<int>((mantissa >> 8) & 255),
            static_cast<int>(mantissa & 255)};
}

// The exact decimal text of a double (glibc prints every digit).
std::string Exact_text(double value) {
    // 1100 decimals hold any double's fraction exactly, as the smallest one ends after 1074. The
    // buffer then has room for 97 digits before the point, and the largest value used here has 39.
    char buffer[1200];
    std::snprintf(buffer, sizeof buffer, "%.1100f", value);
    std::string text = buffer;
    // The format always prints a decimal point, so the stripping stops there at the latest and the
    // zeros of a whole number survive: 100.000 becomes "100." and then "100".
    text.erase(text.find_last_not_of('0') + 1);
    if (text.back() == '.') text.pop_back();
    return text;
}

// Comparing the joined text instead of the array makes a failed check print all four bytes in
// decimal.
std::string Show(const Bytes& b) {
    return std::to_string(b[0]) + "," + std::to_string(b[1]) + "," + std::to_string(b[2]) + "," + std::to_string(b[3]);
}

// For 0.1 = 1.6 * 2^-4 the exponent byte is 123, and 0.6 * 2^23 = 5033164.8 rounds up to 5033165,
// which is the bytes 76,204,205. The last rows fix how text is read: leading blanks are skipped,
// reading stops at the first character that does not fit, and text with no number gives zero.
TEST(Encode_float_constant, Worked_examples) {
    const std::pair<const char*, Bytes> cases[] = {
        {"1.0", {127, 0, 0, 0}},     {"-1.0", {127, 128, 0, 0}},   {"0.5", {126, 0, 0, 0}},
        {"2.5", {128, 32, 0, 0}},    {"-2.5", {128, 160, 0, 0}},   {"100.0", {133, 72, 0, 0}},
        {"0.1", {123, 76, 204, 205}}, {"16777215.0", {150, 127, 255, 255}}, {"1023.9999", {136, 127, 255, 254}},
        {"0", {0, 0, 0, 0}},         {"0.0", {0, 0, 0, 0}},        {"-0.0", {0, 0, 0, 0}},
        {"abc", {0, 0, 0, 0}},       {"  2.5E1xyz", {131, 72, 0, 0}}, {"1e", {127, 0, 0, 0}},
    };
    for (const auto& [text, bytes] : cases) EXPECT_EQ(Show(Encoded(text)), Show(bytes)) << "constant " << text;
}

// Besides filling the bytes, the encoder returns the whole part as a 32-bit integer. A whole part
// that is too large keeps its low 32 bits: 4294967298 is 2^32 + 2 and returns 2.
TEST(Encode_float_constant, Returns_the_value_truncated_toward_zero) {
    const std::pair<const char*, int32_t> cases[] = {
        {"3.75", 3}, {"-3.75", -3}, {"abc", 0}, {"1e3", 1000}, {"4294967298.5", 2}, {"-0.9", 0}};
    for (auto [text, value] : cases) EXPECT_EQ(Encode_float_constant(text), value) << "constant " << text;
}

// Every double here is a decimal text exactly; the host's conversion of the
// double to float rounds to nearest, ties to even, once.
TEST(Encode_float_constant, Matches_the_host_float_for_many_values) {
    // The fixed seed gives the same number sequence on each run, so a failing constant can be
    // reproduced.
    std::mt19937_64 random(20261212);
    std::vector<double> values;
    for (int i = 0; i < 3000; ++i) {
        // A random float's neighbourhood: the float itself, halfway to the
        // next one (a tie) and a little either side of halfway.
        const float f = std::ldexp(static_cast<float>(random() % 16777216) / 16777216.0f + 0.5f,
                                   static_cast<int>(random() % 200) - 100);
        const double next = std::nextafter(static_cast<double>(f), 1e300);
        // This is the float overload, so it steps to the next float and not to the next double. It
        // steps upward because f stays below 1.5 * 2^99, about 9.5e29, which is under the 1e30
        // target.
        const double up = std::nextafter(f, 1e30f);
        // The midpoint of two neighbouring floats needs just one more bit than a float has, so a
        // double holds it exactly and it is a true tie.
        const double half = (static_cast<double>(f) + up) / 2;
        (void)next;
        // The double just below the midpoint must round to f and the one just above it to the next
        // float. An encoder that drops low digits before rounding would take both for ties.
        for (double v : {static_cast<double>(f), half, std::nextafter(half, 0.0), std::nextafter(half, 1e300)})
            values.push_back(random() % 2 ? -v : v);
    }
    // The fixed values include the smallest normal float, the largest float, and 123456789, which
    // needs 27 bits and therefore has to be rounded.
    for (double v : {1.0, 3.0, 1e-37, 1.17549435082228750797e-38, 3.40282346638528859812e38, 123456789.0})
        values.push_back(v);
    int failures = 0;
    for (double v : values) {
        const std::string text = Exact_text(v);
        const float expected = static_cast<float>(v);
        const Bytes got = Encoded(text);
        // The counter rises on each mismatch but only the first nine are printed, so a broken
        // encoder does not flood the log with thousands of lines. The check after the loop still
        // sees the full count.
        if (Show(got) != Show(Expected_bytes(expected)) && ++failures < 10)
            ADD_FAILURE() << "constant " << text.substr(0, 60) << ": got " << Show(got) << ", expected "
                          << Show(Expected_bytes(expected));
    }
    EXPECT_EQ(failures, 0);
}

TEST(Encode_float_constant, Ties_go_to_the_even_mantissa) {
    // 1 + 2^-24 lies halfway between 1 and 1 + 2^-23: even is 1.
    EXPECT_EQ(Show(Encoded("1.000000059604644775390625")), "127,0,0,0");
    // 1 + 3 * 2^-24 lies halfway between 1 + 2^-23 and 1 + 2^-22: even is the latter.
    EXPECT_EQ(Show(Encoded("1.000000178813934326171875")), "127,0,0,2");
}

// The limits are those of normal floats, about 1.175e-38 to 3.403e38 in magnitude. 1e-39 and 1e-45
// are refused although the host could hold them as subnormals.
TEST(Encode_float_constant, A_constant_without_a_normal_single_form_is_an_error) {
    const char* cases[] = {"1e39", "3.5e38", "-1e39", "1e-39", "1e-45", "-2e-40"};
    for (const char* text : cases) {
        Start_writer(Writer_device::pic16f877a);
        Compile.Pass_number = 3;
        Encoded(text);
        EXPECT_TRUE(Float_constant.Out_of_range) << "constant " << text;
        // This encodes the same constant a second time, yet the next check wants exactly one
        // message. A repeat of the error must therefore add no further line.
        EXPECT_EQ(Show(Encoded(text)), "0,0,0,0") << "constant " << text;
        ASSERT_EQ(Lists.Message_list.size(), 1u) << "constant " << text;
        EXPECT_NE(Lists.Message_list[0].find("out of the range of a FLOAT"), std::string::npos)
            << Lists.Message_list[0];
    }
    // 1.17549435e-38 lies a little below the smallest normal float but rounds up to it, so the
    // range has to be judged after rounding and not on the text's own value.
    for (const char* text : {"1.17549435e-38", "3.4028234e38", "1e-30"}) {
        Start_writer(Writer_device::pic16f877a);
        Compile.Pass_number = 3;
        Encoded(text);
        EXPECT_FALSE(Float_constant.Out_of_range) << "constant " << text;
        EXPECT_EQ(Lists.Message_list.size(), 0u) << "constant " << text;
    }
}

using Float_case = Output_case;

class Float_output : public ::testing::TestWithParam<Float_case> {};

// The symbols must exist before c.write() runs, since the writers are handed names only. F to FHHH
// get 40h to 43h and V to VHHH 44h to 47h. All of them lie in bank 0, so no bank switches appear
// in the expected text.
TEST_P(Float_output, Writes_the_expected_lines) {
    const Float_case& c = GetParam();
    Start_writer(c.device);
    Add_core_registers();
    const char* parts[] = {"", "H", "HH", "HHH"};
    for (int i = 0; i < 4; ++i) {
        Add_symbol(std::string("F") + parts[i], 0x40 + i);
        Add_symbol(std::string("V") + parts[i], 0x44 + i);
    }
    c.write();
    EXPECT_EQ(Output_text(), c.expected) << c.what;
}

// A FLOAT variable and an accumulator number their bytes in opposite directions. F holds the
// exponent, FH the sign and top fraction bits and FHHH the lowest byte, while TNC_AARGHHH is the
// top byte and TNC_AARGH the lowest. The moves therefore pair TNC_AARGH with FHHH. Zero bytes are
// written with Clrf, and the exponent goes last when a constant is loaded.
const Float_case Float_cases[] = {
    {"A from the constant 1.0", Writer_device::pic16f877a, [] { Load_aarg_constant("1.0"); },
     "\tClrf TNC_AARGH\n\tClrf TNC_AARGHH\n\tClrf TNC_AARGHHH\n\tMovlw 127\n\tMovwf _AEXP\n"},
    {"A from the constant 2.0", Writer_device::pic16f877a, [] { Load_aarg_constant("2.0"); },
     "\tClrf TNC_AARGH\n\tClrf TNC_AARGHH\n\tClrf TNC_AARGHHH\n\tMovlw 128\n\tMovwf _AEXP\n"},
    {"A from the constant minus 1.0", Writer_device::pic16f877a, [] { Load_aarg_constant("-1.0"); },
     "\tClrf TNC_AARGH\n\tClrf TNC_AARGHH\n\tMovlw 128\n\tMovwf TNC_AARGHHH\n\tMovlw 127\n\tMovwf _AEXP\n"},
    {"B from the constant 0.1 reuses W", Writer_device::pic16f877a, [] { Load_barg_constant("0.1"); },
     "\tMovlw 205\n\tMovwf TNC_BARGH\n\tMovlw 204\n\tMovwf TNC_BARGHH\n\tMovlw 76\n\tMovwf TNC_BARGHHH\n"
     "\tMovlw 123\n\tMovwf _BEXP\n"},
    {"a float constant into a FLOAT", Writer_device::pic16f877a, [] { Load_float_constant("-2.5", "F"); },
     "\tClrf FHHH\n\tClrf FHH\n\tMovlw 160\n\tMovwf FH\n\tMovlw 128\n\tMovwf F\n"},
    {"byte to FLOAT", Writer_device::pic16f877a_one_page, [] { Move_byte_to_float("V", "F"); },
     "\tMovfw V\n\tMovwf TNC_AARG\n\tCall FLO@0832U\n\tMovfw TNC_AARGH\n\tMovwf FHHH\n\tMovfw TNC_AARGHH\n"
     "\tMovwf FHH\n\tMovfw TNC_AARGHHH\n\tMovwf FH\n\tMovfw _AEXP\n\tMovwf F\n"},
    // One placement everywhere: the word's low byte in TNC_AARG, its high
    // byte in TNC_AARGH.
    {"word to FLOAT", Writer_device::pic16f877a_one_page, [] { Move_word_to_float("V", "F"); },
     "\tMovfw V\n\tMovwf TNC_AARG\n\tMovfw VH\n\tMovwf TNC_AARGH\n\tCall FLO@1632U\n\tMovfw TNC_AARGH\n"
     "\tMovwf FHHH\n\tMovfw TNC_AARGHH\n\tMovwf FHH\n\tMovfw TNC_AARGHHH\n\tMovwf FH\n\tMovfw _AEXP\n\tMovwf F\n"},
    {"A from a word", Writer_device::pic16f877a_one_page, [] { Load_aarg_from_word("V"); },
     "\tMovfw V\n\tMovwf TNC_AARG\n\tMovfw VH\n\tMovwf TNC_AARGH\n\tCall FLO@1632U\n"},
    {"FLOAT to a word", Writer_device::pic16f877a, [] { Move_float_to_word("F", "V"); },
     "\tMovfw F\n\tMovwf _AEXP\n\tMovfw FH\n\tMovwf TNC_AARGHHH\n\tMovfw FHH\n\tMovwf TNC_AARGHH\n\tMovfw FHHH\n"
     "\tMovwf TNC_AARGH\n\tF@Call INT@3232\n\tMovfw TNC_AARGH\n\tMovwf VH\n\tMovfw TNC_AARG\n\tMovwf V\n"},
    {"B from a byte goes through A", Writer_device::pic16f877a_one_page, [] { Load_barg_from_byte("V"); },
     "\tMovfw V\n\tMovwf TNC_AARG\n\tCall FLO@0832U\n\tMovfw TNC_AARGH\n\tMovwf TNC_BARGH\n\tMovfw TNC_AARGHH\n"
     "\tMovwf TNC_BARGHH\n\tMovfw TNC_AARGHHH\n\tMovwf TNC_BARGHHH\n\tMovfw _AEXP\n\tMovwf _BEXP\n"},
};

// The row's description becomes the test name through Case_name, and gtest needs those names to be
// unique within the suite.
INSTANTIATE_TEST_SUITE_P(Accumulators, Float_output, ::testing::ValuesIn(Float_cases),
                         [](const auto& info) { return Case_name(info.param.what); });

// Add_core_registers is left out here on purpose of the check: the accumulator names can only come
// from the moves themselves. A negative index from Find_variable_entry means the name is absent.
TEST(Float_moves, Request_their_routines_and_declare_the_registers) {
    Start_writer(Writer_device::pic16f877a);
    Add_symbol("V", 0x20);
    Add_symbol("F", 0x30);
    Move_byte_to_float("V", "F");
    EXPECT_TRUE(Routine_requested("FLO@0832U"));
    // A byte move must ask for its own conversion routine and not for the word one, which is
    // requested only by the move that follows.
    EXPECT_FALSE(Routine_requested("FLO@1632U"));
    Move_word_to_float("V", "F");
    Move_dword_to_float("V", "F");
    Move_float_to_byte("F", "V");
    for (const char* routine : {"FLO@1632U", "FLO@3232S", "INT@3232"})
        EXPECT_TRUE(Routine_requested(routine)) << routine;
    for (const char* name : {"_SIGN", "_FP_FLAGS", "_FP_TEMP", "_AEXP", "TNC_AARGHHH", "TNC_AARGHH", "TNC_AARGH",
                             "TNC_AARG", "TNC_BARGHHH", "TNC_BARGHH", "TNC_BARGH", "TNC_BARG", "_AARGB4"})
        EXPECT_GE(Find_variable_entry(name), 0) << name << " declared";
}

}  // namespace
}  // namespace quarlo::test
