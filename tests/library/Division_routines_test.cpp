// The division routines of the 14-bit library on the chip, against the host:
// d@vd and d@vd2 (with the remainder bit above 16 kept), dv@32, DIG, the
// unsigned 32-bit division of inc/DIV32_SRC.INC and the signed 32-bit
// division written with SIGNED_DWORD_TERMS.
#include <gtest/gtest.h>

#include <random>

#include "Routine_bench_14.h"
#include "library/core14/Division_routines.h"

namespace quarlo::test {
namespace {

// Runs the 14-bit library's division routines on a simulated chip and compares quotients,
// remainders and digits with the host's arithmetic. Small builders turn operands into bench cases:
// they place the inputs in the registers an entry expects and work out its results, including
// those for a zero divisor. The tests join worked examples with random operands from fixed seeds
// and hand them to one bench per group of blocks. The 32-bit include is also checked for its
// counted size and for the message given when it cannot be found.
void Word_blocks() {
    Write_dig_block_14();
    Write_div32_byte_block_14();
    Write_div32_word_block_14();
    Write_divide_block_14();
}

// The dividend goes in PP0 and the divisor in PP1; the quotient replaces the dividend, with its
// low byte also in W, and the remainder comes back in PP2. The divisor must survive.
Bench_case Divide_16(uint32_t a, uint32_t b) {
    Bench_case c;
    c.what = "d@vd " + std::to_string(a) + " / " + std::to_string(b);
    Put(c.inputs, "PP0", a, 2);
    Put(c.inputs, "PP1", b, 2);
    c.routine = "d@vd";
    // Division by zero has a fixed answer: 1234 / 0 gives 65535 with remainder 1234. The test for
    // 0 also keeps the host from dividing by it.
    const uint32_t q = b == 0 ? 65535 : a / b, r = b == 0 ? a : a % b;
    c.w_out = static_cast<uint8_t>(q);
    Put(c.expected, "PP0", q, 2);
    Put(c.expected, "PP2", r, 2);
    Put(c.expected, "PP1", b, 2);
    return c;
}

// The 32-bit dividend as m@py leaves it, divided by a word divisor.
Bench_case Divide_32_by_16(uint32_t dividend, uint32_t divisor) {
    Bench_case c;
    c.what = "dv@32w " + std::to_string(dividend) + " / " + std::to_string(divisor);
    // The high word goes in PP0 and the low word in PP2: 1000000 is 0xF4240, so PP0 gets 15 and
    // PP2 0x4240. Only 16 bits of quotient are compared, so callers must choose a nonzero divisor
    // and a quotient of at most 65535.
    Put(c.inputs, "PP0", dividend >> 16, 2);
    Put(c.inputs, "PP2", dividend & 65535u, 2);
    // This must stay the last input, because the byte-divisor case removes it with pop_back.
    c.inputs.push_back({"PP1H", static_cast<uint8_t>(divisor >> 8)});
    c.w_in = static_cast<uint8_t>(divisor);
    c.routine = "dv@32w";
    const uint32_t q = dividend / divisor;
    c.w_out = static_cast<uint8_t>(q);
    Put(c.expected, "PP0", q, 2);
    Put(c.expected, "PP2", dividend % divisor, 2);
    return c;
}

Bench_case Digit(uint32_t value, uint8_t n) {
    Bench_case c;
    c.what = "dig " + std::to_string(value) + " digit " + std::to_string(n);
    Put(c.inputs, "PP0", value, 2);
    c.w_in = n;
    c.routine = "dig";
    // Digits count from 0 at the right: for 12345, digit 0 is 5 and digit 4 is 1. A word has at
    // most five digits, so a larger n gives 0, and the loop ends early once nothing is left, even
    // for n = 255.
    uint32_t v = value;
    for (int i = 0; i < n && v != 0; ++i) v /= 10;
    c.w_out = static_cast<uint8_t>(n > 4 ? 0 : v % 10);
    c.expected.push_back({"PP2", *c.w_out});
    return c;
}

TEST(Division_routines_14, WordDivisionDig32By16AndTheirWorkedExamples) {
    if (!Require_chip_tools()) return;
    // Divisors above 32767, such as 40000, let the shifted partial remainder pass 16 bits, so
    // these cases fail if the bit above is dropped.
    std::vector<Bench_case> cases = {Divide_16(1000, 7),  Divide_16(65535, 40000), Divide_16(1234, 0),
                                     Divide_16(0, 1),     Divide_16(65535, 1),     Divide_16(65535, 65535),
                                     Divide_16(40000, 32768), Divide_16(65535, 255), Divide_16(256, 256)};
    std::mt19937 random(14);
    for (int i = 0; i < 40; ++i) cases.push_back(Divide_16(random() & 65535u, (random() >> (random() % 16)) & 65535u));
    // The 32-bit product of m@py divided: 1000 x 1000 by 100, 20; the
    // seventeenth remainder bit: 3,000,000 / 50,000 = 60; 1000 / 775.
    for (uint32_t d : {100u, 20u, 50000u, 775u, 65535u, 40000u, 32769u})
        cases.push_back(Divide_32_by_16(1000000u, d));
    cases.push_back(Divide_32_by_16(3000000u, 50000u));
    cases.push_back(Divide_32_by_16(1000u, 775u));
    for (int i = 0; i < 30; ++i) {
        // Quotient and remainder are drawn first and the dividend built from them, so the quotient
        // fits 16 bits. The largest dividend, 65535 x 65535 + 65534 = 4294901759, still fits 32
        // bits.
        const uint32_t d = 1 + random() % 65535u, q = random() & 65535u, r = random() % d;
        cases.push_back(Divide_32_by_16(q * d + r, d));
    }
    {
        // dv@32 takes a byte divisor in W.
        Bench_case c = Divide_32_by_16(1000000u, 100);
        c.what = "dv@32 1000000 / 100";
        c.routine = "dv@32";
        // Drops the PP1H input, so the divisor 100 arrives in W alone.
        c.inputs.pop_back();
        cases.push_back(c);
    }
    for (uint32_t value : {12345u, 65535u, 0u, 9u, 10u, 60708u})
        for (uint8_t n = 0; n <= 5; ++n) cases.push_back(Digit(value, n));
    cases.push_back(Digit(12345, 255));
    Routine_bench bench(Word_blocks);
    bench.Run(cases);
}

Bench_case Divide_32(uint32_t a, uint32_t b, bool is_signed) {
    Bench_case c;
    c.what = std::string(is_signed ? "signed " : "") + "l@div " + std::to_string(a) + " / " + std::to_string(b);
    Put(c.inputs, "PP0", a, 4);
    Put(c.inputs, "PP2", b, 4);
    c.routine = "l@div";
    uint32_t q, r;
    if (is_signed) {
        // Host division rounds toward zero and gives the remainder the dividend's sign: -100 / 7
        // is -14 with remainder -2. The signed form answers a zero divisor with 0 for both,
        // whereas the unsigned form gives all ones and returns the dividend.
        const int64_t sa = static_cast<int32_t>(a), sb = static_cast<int32_t>(b);
        q = sb == 0 ? 0 : static_cast<uint32_t>(sa / sb);
        r = sb == 0 ? 0 : static_cast<uint32_t>(sa % sb);
    } else {
        q = b == 0 ? 0xFFFFFFFFu : a / b;
        r = b == 0 ? a : a % b;
    }
    Put(c.expected, "PP0", q, 4);
    Put(c.expected, "PP2", r, 4);
    return c;
}

std::vector<Bench_case> Long_cases(bool is_signed) {
    std::vector<Bench_case> cases;
    const uint32_t edges[] = {0u, 1u, 2u, 7u, 100u, 255u, 256u, 65535u, 65536u, 70000u, 0x7FFFFFFFu, 0x80000000u,
                              0xFFFFFFFFu, 0xFFFFFF9Cu /* -100 */, 0xFFFFFFF9u /* -7 */};
    for (uint32_t a : edges)
        for (uint32_t b : {0u, 1u, 7u, 0xFFFFFFF9u, 65536u, 0x80000000u, 0xFFFFFFFFu}) cases.push_back(Divide_32(a, b, is_signed));
    std::mt19937 random(is_signed ? 32 : 23);
    for (int i = 0; i < 120; ++i) {
        // A shift of 0 to 31 bits varies the operands' lengths, so small divisors and dividends
        // shorter than the divisor turn up as well as full 32-bit values.
        const uint32_t a = random() >> (random() % 32);
        const uint32_t b = random() >> (random() % 32);
        cases.push_back(Divide_32(a, b, is_signed));
    }
    return cases;
}

TEST(Division_routines_14, TheUnsignedIncludeAgainstTheHost) {
    if (!Require_chip_tools()) return;
    Routine_bench bench([] { Write_long_divide_block_14(); });
    bench.Run(Long_cases(false));
}

TEST(Division_routines_14, TheIncludeIsCountedWithItsRealSize) {
    if (!Require_chip_tools()) return;
    uint32_t counted = 0;
    Routine_bench bench([&counted] {
        // Taking the difference leaves out words that the bench itself adds to the counter.
        const uint32_t before = Library.Library_word_counter;
        Write_long_divide_block_14();
        counted = Library.Library_word_counter - before;
    });
    EXPECT_EQ(counted, Div32_source_words);
    std::string text = "\tprocessor 16f877a\n\tradix dec\n\terrorlevel -302\n";
    // All the registers may share address 32, because only the length of the assembled code
    // matters here and not what it computes.
    for (const char* base : {"PP0", "PP2", "PP3", "PPZ"})
        for (const char* suffix : {"", "H", "HH", "HHH"}) text += std::string(base) + suffix + " equ 32\n";
    text += "\torg 0\nlib@first\n\t#include \"" + Bin_folder() + "/INC/DIV32_SRC.INC\"\nlib@after\ni@nt\treturn\ndone\tgoto done\n\tend\n";
    const Simulation sim = Simulate_assembler(text, Simulation_options::For("16F877A", "done", 10));
    ASSERT_TRUE(sim.assembled) << sim.assembler_errors;
    // The two labels enclose the include, so the distance between their addresses is its true
    // length in program words.
    EXPECT_EQ(*sim.address("LIB@AFTER") - *sim.address("LIB@FIRST"), static_cast<int64_t>(Div32_source_words));
}

TEST(Division_routines_14, TheSignedFormAgainstTheHost) {
    if (!Require_chip_tools()) return;
    Routine_bench bench([] {
        // The setting has to be in place before the block is written, since it selects the signed
        // form at that moment.
        Settings.SIGNED_DWORD_TERMS = 1;
        Write_long_divide_block_14();
    });
    // -2147483648 / -1 overflows: the quotient keeps its bits (the host
    // divides in 64 bits and keeps the low 32).
    std::vector<Bench_case> cases = Long_cases(true);
    bench.Run(cases);
}

TEST(Division_routines_14, AMissingIncludeIsReported) {
    Routine_bench bench([] {
        Library.Inc_path = "/nonexistent/";
        Write_long_divide_block_14();
    });
    EXPECT_TRUE(bench.failed_to_write());
    // Stops the test on an empty list, where back() below would be undefined.
    ASSERT_FALSE(Lists.Message_list.lines().empty());
    EXPECT_NE(Lists.Message_list.lines().back().find("Cannot find DIV32_SRC.INC file. Make sure it's in the INC folder"),
              std::string::npos);
}

}  // namespace
}  // namespace quarlo::test
