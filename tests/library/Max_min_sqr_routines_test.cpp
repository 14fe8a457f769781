// MAX, MIN and SQR routines of the 14-bit library on the chip, against the
// host. The comparison routines t@lt and t@gt that ma@x and mi@n call are
// written here to their contract: W into PP1, PP0H:PP0 compared with
// PP1H:PP1 unsigned, W = 1 with the zero flag clear when the relation holds,
// else W = 0 with the zero flag set; out through i@nt.
#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "Routine_bench_14.h"
#include "writer/Requirement_flags.h"
#include "library/core14/Max_min_sqr_routines.h"
#include "library/common/Requirement_table.h"

namespace quarlo::test {
namespace {

// Builds small programs around the library's extremum and square-root blocks, runs them through
// Routine_bench and compares W and the PP registers with results computed on the host. Each
// Bench_case carries the inputs, the entry to call and the expected outputs; the bench takes a
// callback that writes the blocks, so requirement flags must be set inside it. In the text below,
// clrw sets the zero flag but leaves carry alone, so the borrow of the last subtraction still
// decides whether iorlw 1 runs.
const char* const Comparisons =
    "t@lt\tmovwf PP1\n\tmovf PP1H,w\n\tsubwf PP0H,w\n\tbtfss STATUS,2\n\tgoto $ + 3\n\tmovf PP1,w\n\tsubwf PP0,w\n"
    "\tclrw\n\tbtfss STATUS,0\n\tiorlw 1\n\tgoto i@nt\n"
    "t@gt\tmovwf PP1\n\tmovf PP0H,w\n\tsubwf PP1H,w\n\tbtfss STATUS,2\n\tgoto $ + 3\n\tmovf PP0,w\n\tsubwf PP1,w\n"
    "\tclrw\n\tbtfss STATUS,0\n\tiorlw 1\n\tgoto i@nt\n";

void Max_min_blocks() {
    Requirement_flags.reset();
    // Set before the max blocks are written, because the flag test below sees
    // Max_min_jump_required set with this writer and clear when ma@x is written by itself.
    Set_flag("Min_required");
    Write_max_byte_block_14();
    Write_max_word_block_14();
    Write_max_block_14();
    Write_min_byte_block_14();
    Write_min_word_block_14();
    Write_min_block_14();
    Write_max_min_block_14();
}

// The entry's name picks the expectation: "ma" means maximum, "@b" makes both operands bytes, "@w"
// only the second. For max@b with 256 and 255 the first operand is masked to 0, so 255 is
// expected.
Bench_case Extremum(const char* entry, uint32_t first, uint32_t second) {
    const std::string e(entry);
    const bool max = e.starts_with("ma");
    Bench_case c;
    c.what = e + " " + std::to_string(first) + ", " + std::to_string(second);
    const bool byte_entry = e.ends_with("@b"), word_entry = e.ends_with("@w");
    if (byte_entry) {
        first &= 255;
        c.inputs.push_back({"PP0", static_cast<uint8_t>(first)});
        c.inputs.push_back({"PP0H", 0x5A});  // cleared by the entry
    } else {
        Put(c.inputs, "PP0", first, 2);
    }
    if (byte_entry || word_entry) {
        second &= 255;
        c.inputs.push_back({"PP1H", 0xA5});  // cleared by the entry
    } else {
        c.inputs.push_back({"PP1H", static_cast<uint8_t>(second >> 8)});
    }
    c.w_in = static_cast<uint8_t>(second);
    c.routine = e;
    const uint32_t result = max ? std::max(first, second) : std::min(first, second);
    // W returns only the low byte: max@w of 256 and 255 expects W = 0 while the PP0 pair holds
    // 256.
    c.w_out = static_cast<uint8_t>(result);
    Put(c.expected, "PP0", result, 2);
    return c;
}

TEST(Max_min_routines_14, EveryEntryOnEqualAndDifferentValues) {
    if (!Require_chip_tools()) return;
    std::vector<Bench_case> cases;
    // 256 against 255 has low bytes ordered opposite to the words, and 0x1234 against 0x2234
    // differs only in the high byte, so comparing low bytes alone would fail.
    const std::pair<uint32_t, uint32_t> pairs[] = {{5, 200}, {200, 5}, {300, 300}, {256, 255}, {255, 256},
                                                   {0, 0},   {0x1234, 0x2234}, {0x2234, 0x1234}, {65535, 0}, {0, 65535}};
    for (const char* entry : {"max@b", "max@w", "ma@x", "min@b", "min@w", "mi@n"})
        for (auto [a, b] : pairs) cases.push_back(Extremum(entry, a, b));
    Routine_bench bench(Max_min_blocks, Comparisons);
    bench.Run(cases);
}

TEST(Max_min_routines_14, MaxJumpsToTheTailOnlyWhenMinStandsBetween) {
    // Constructing the bench is enough to run the writer and set the flags; nothing is simulated,
    // so the chip tools are not required.
    Routine_bench with_min(Max_min_blocks);
    EXPECT_TRUE(Flag_is_set("Max_min_jump_required"));
    Routine_bench max_only([] {
        Requirement_flags.reset();
        Write_max_block_14();
    });
    EXPECT_FALSE(Flag_is_set("Max_min_jump_required"));
    EXPECT_EQ(Library.Library_word_counter, 1u + 5u);  // ma@x alone, then i@nt
}

TEST(Sqr_routines_14, IntegerSquareRootAgainstTheHost) {
    if (!Require_chip_tools()) return;
    std::vector<Bench_case> cases;
    auto root = [](uint32_t v) { return static_cast<uint32_t>(std::floor(std::sqrt(static_cast<double>(v)))); };
    // Values sit on both sides of perfect squares: 65025 gives 255 with remainder 0, 65024 gives
    // 254 with remainder 508, which needs both bytes of PP2.
    std::vector<uint32_t> values = {0, 1, 2, 3, 4, 99, 100, 65024, 65025, 65535, 255, 256, 16383, 16384};
    // The fixed seed repeats the same twenty values on every run.
    std::mt19937 random(153);
    for (int i = 0; i < 20; ++i) values.push_back(random() & 0xFFFF);
    for (uint32_t v : values) {
        Bench_case c;
        c.what = "sqr@p " + std::to_string(v);
        Put(c.inputs, "PP0", v, 2);
        c.routine = "sqr@p";
        c.w_out = static_cast<uint8_t>(root(v));
        Put(c.expected, "PP2", v - root(v) * root(v), 2);
        cases.push_back(c);
    }
    Bench_case byte;
    byte.what = "sq@r 200";
    byte.w_in = 200;
    // Junk the byte entry must ignore: with 0x77 as high byte the root would be 175, not 14.
    byte.inputs.push_back({"PP0H", 0x77});
    byte.routine = "sq@r";
    byte.w_out = 14;
    cases.push_back(byte);
    Routine_bench bench([] {
        Write_sqr_byte_block_14();
        Write_sqr_word_block_14();
    });
    bench.Run(cases);
}

}  // namespace
}  // namespace quarlo::test
