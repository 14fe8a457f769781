// Bit reversal, absolute value, negation and NCD routines of the 14-bit
// library on the chip, against the host; the run-time bit position
// routines a@bit and c2@fb on every bit of a DWORD.
#include <gtest/gtest.h>

#include <random>

#include "Routine_bench_14.h"
#include "library/core14/Bit_routines.h"
#include "library/core14/Pin_number_helpers.h"

namespace quarlo::test {
namespace {

// The low n bits of value reversed, as far as they stay below bit 32.
uint32_t Reversed(uint32_t value, int n) {
    // Both bounds keep the shift counts below 32, where C++ defines them. Bit i goes to n - 1 - i:
    // 1 over 17 gives 0x10000, and 1 over 33 gives 0.
    uint32_t r = 0;
    for (int i = 0; i < n && i < 32; ++i)
        if ((value & (1u << i)) != 0 && n - 1 - i < 32) r |= 1u << (n - 1 - i);
    return r;
}

// The value goes in PP0 and the count in W; the low byte of the result is expected in W as well as
// in PP0. Only two bytes are compared, so 1 over 17, whose bit lands at 16, expects 0.
Bench_case Reverse_16(uint32_t value, uint8_t n) {
    Bench_case c;
    c.what = "r@bs " + std::to_string(value) + " REV " + std::to_string(n);
    Put(c.inputs, "PP0", value, 2);
    c.w_in = n;
    c.routine = "r@bs";
    const uint32_t r = Reversed(value, n);
    c.w_out = static_cast<uint8_t>(r);
    Put(c.expected, "PP0", r, 2);
    return c;
}

// Unlike the 16-bit case, the operand is passed in PP2 and the result comes back in PP0, so the
// two must not be mixed up when cases are added.
Bench_case Reverse_32(uint32_t value, uint8_t n) {
    Bench_case c;
    c.what = "r@bs32 " + std::to_string(value) + " REV " + std::to_string(n);
    Put(c.inputs, "PP2", value, 4);
    c.w_in = n;
    c.routine = "r@bs32";
    const uint32_t r = Reversed(value, n);
    c.w_out = static_cast<uint8_t>(r);
    Put(c.expected, "PP0", r, 4);
    return c;
}

// Routine_bench gets this function as the writer of its library, so a routine named by a case
// below needs its block written here.
void All_blocks() {
    Write_reverse32_block_14();
    Write_reverse_block_14();
    Write_abs32_block_14();
    Write_abs_byte_block_14();
    Write_abs_word_block_14();
    Write_negate32_block_14();
    Write_negate_block_14();
    Write_inc_pp0_block_14();
    Write_ncd_byte_block_14();
    Write_ncd_word_block_14();
}

TEST(Bit_routines_14, ReversalAbsoluteValueNegationAndNcd) {
    if (!Require_chip_tools()) return;
    std::vector<Bench_case> cases;
    // Counts past the width shift the result on; nothing comes round again.
    for (uint8_t n : {0, 1, 4, 8, 15, 16, 17, 20, 31, 255}) {
        cases.push_back(Reverse_16(0x1234, n));
        cases.push_back(Reverse_16(0xFFFF, n));
        cases.push_back(Reverse_16(1, n));
    }
    // The fixed seed makes each run of a build repeat the same cases, so a failure can be
    // reproduced. The remainder by 17 keeps the counts within 0 to 16.
    std::mt19937 random(152);
    for (int i = 0; i < 10; ++i) cases.push_back(Reverse_16(random() & 0xFFFF, static_cast<uint8_t>(random() % 17)));
    // The counts sit around the width: 0xFFFFFFFF over 63 leaves only bit 31, and over 64 nothing.
    for (uint8_t n : {0, 1, 8, 16, 17, 31, 32, 33, 40, 63, 64, 255}) {
        cases.push_back(Reverse_32(0x12345678u, n));
        cases.push_back(Reverse_32(1, n));
        cases.push_back(Reverse_32(0xFFFFFFFFu, n));
    }
    // ab@s: a signed byte; abs@w: a signed word in PP0H and W.
    for (int v : {255, 128, 5, 0, 127}) {
        Bench_case c;
        c.what = "ab@s " + std::to_string(v);
        c.w_in = static_cast<uint8_t>(v);
        c.routine = "ab@s";
        // 128 stands for -128 and keeps the magnitude 128, which fits an unsigned byte; 255 gives
        // 1.
        const int magnitude = v >= 128 ? 256 - v : v;
        c.w_out = static_cast<uint8_t>(magnitude);
        cases.push_back(c);
    }
    for (uint32_t v : {0xFFFFu, 0x8000u, 5u, 0u, 0x7FFFu, 0xFF00u}) {
        Bench_case c;
        c.what = "abs@w " + std::to_string(v);
        c.inputs.push_back({"PP0H", static_cast<uint8_t>(v >> 8)});
        c.w_in = static_cast<uint8_t>(v);
        c.routine = "abs@w";
        // The low byte arrives in W and the high byte in PP0H. 0xFF00 becomes 0x0100, which is
        // right only if the carry out of the zero low byte reaches the high byte.
        const uint32_t magnitude = (v & 0x8000u) ? (0x10000u - v) & 0xFFFFu : v;
        c.w_out = static_cast<uint8_t>(magnitude);
        Put(c.expected, "PP0", magnitude, 2);
        cases.push_back(c);
    }
    for (uint32_t v : {0u, 1u, 0xFFFFFFFFu, 0x80000000u, 0x12345678u, 0x00010000u}) {
        Bench_case c;
        c.what = "abs@p32 " + std::to_string(v);
        Put(c.inputs, "PP0", v, 4);
        c.routine = "abs@p32";
        // Unsigned subtraction wraps, so 0x80000000 maps to itself without the overflow a signed
        // negation would have.
        const uint32_t magnitude = (v & 0x80000000u) ? 0u - v : v;
        c.w_out = static_cast<uint8_t>(magnitude);
        Put(c.expected, "PP0", magnitude, 4);
        cases.push_back(c);
        // Runs the same values through plain negation; w_out stays unset because only PP0 is
        // compared.
        Bench_case n;
        n.what = "n@gt32 " + std::to_string(v);
        Put(n.inputs, "PP0", v, 4);
        n.routine = "n@gt32";
        Put(n.expected, "PP0", 0u - v, 4);
        cases.push_back(n);
    }
    for (uint32_t v : {0u, 1u, 255u, 256u, 0xFFFFu}) {
        Bench_case c;
        c.what = "n@gt " + std::to_string(v);
        Put(c.inputs, "PP0", v, 2);
        c.routine = "n@gt";
        Put(c.expected, "PP0", (0x10000u - v) & 0xFFFFu, 2);
        cases.push_back(c);
    }
    // Counts shifts until nothing is left, which is the highest set bit counted from 1: 0x0400
    // gives 11 and 0 gives 0.
    auto position = [](uint32_t v) {
        int p = 0;
        while (v) {
            ++p;
            v >>= 1;
        }
        return p;
    };
    for (uint32_t v : {0u, 1u, 128u, 255u, 2u}) {
        Bench_case c;
        c.what = "nc@d " + std::to_string(v);
        c.w_in = static_cast<uint8_t>(v);
        c.routine = "nc@d";
        c.w_out = static_cast<uint8_t>(position(v));
        cases.push_back(c);
    }
    for (uint32_t v : {32768u, 65535u, 256u, 0u, 1u, 0x0400u}) {
        Bench_case c;
        c.what = "ncd@p " + std::to_string(v);
        Put(c.inputs, "PP0", v, 2);
        c.routine = "ncd@p";
        c.w_out = static_cast<uint8_t>(position(v));
        // The answer has to be in PP0 as well as in W.
        c.expected.push_back({"PP0", *c.w_out});
        cases.push_back(c);
    }
    Routine_bench bench(All_blocks);
    bench.Run(cases);
}

// The bench's registers from 0x20 on, four bytes each: PP0, PP1, PP2, PP3,
// PP4, then PPZ..PPZHHH, the DWORD the cases work on.
constexpr uint8_t Ppz_address = 0x20 + 5 * 4;

TEST(Bit_routines_14, RunTimeBitPositionLocatesAndStoresEveryBit) {
    std::vector<Bench_case> cases;
    // All zeros reveals a bit wrongly set and all ones a bit wrongly cleared; the third value has
    // four different bytes, so reading the wrong byte shows.
    const uint32_t patterns[] = {0u, 0xFFFFFFFFu, 0x5A3C96E1u};
    for (uint32_t v : patterns) {
        for (uint8_t n = 0; n < 32; ++n) {
            // The low three bits of n choose the mask and the rest the byte: bit 13 is mask 32 in
            // byte 1.
            const uint8_t mask = static_cast<uint8_t>(1u << (n & 7));
            const uint8_t byte = static_cast<uint8_t>(v >> (8 * (n / 8)));
            // a@bit: W = the byte AND the mask, PP4 = the mask, FSR on the byte.
            Bench_case locate;
            locate.what = "a@bit " + std::to_string(v) + " bit " + std::to_string(n);
            Put(locate.inputs, "PPZ", v, 4);
            // The same precondition that lb@t meets with its bcf before it calls a@bit.
            locate.inputs.push_back({"STATUS", 0});  // the carry clear
            locate.inputs.push_back({"FSR", Ppz_address});
            locate.w_in = n;
            locate.routine = "a@bit";
            locate.w_out = static_cast<uint8_t>(byte & mask);
            locate.expected = {{"PP4", mask}, {"FSR", static_cast<uint8_t>(Ppz_address + n / 8)}};
            cases.push_back(locate);
            // a@bit then c2@fb with the carry from bit 0 of GPR.
            for (uint8_t value : {0, 1, 2, 3}) {
                // Only bit 0 of the value may count, so 2 must clear the bit and 3 must set it.
                // Comparing the whole DWORD also shows that the other 31 bits are kept.
                Bench_case store;
                store.what = "LOADBIT " + std::to_string(v) + ", " + std::to_string(n) + ", " + std::to_string(value);
                Put(store.inputs, "PPZ", v, 4);
                store.inputs.push_back({"GPR", value});
                store.inputs.push_back({"FSR", Ppz_address});
                store.w_in = n;
                store.routine = "lb@t";
                const uint32_t after = (value & 1) != 0 ? v | (1u << n) : v & ~(1u << n);
                Put(store.expected, "PPZ", after, 4);
                cases.push_back(store);
            }
        }
    }
    // lb@t joins the two routines. a@bit runs first and leaves the mask in PP4 and the address in
    // FSR; rrf then moves bit 0 of GPR into the carry, with its result going to W so that GPR is
    // unchanged, and c2@fb must follow before the carry is altered.
    Routine_bench bench(
        [] {
            Write_abit_block_14();
            Write_c2fb_block_14();
            Write_conv_bit_block_14();
        },
        "lb@t\tbcf STATUS,0\n\tcall a@bit\n\trrf GPR,w\n\tcall c2@fb\n\treturn\n");
    bench.Run(cases);
}

}  // namespace
}  // namespace quarlo::test
