// The arithmetic, comparison, trigonometry, pin, clear, LOOKUPL and
// computed-jump routines of the 12-bit library on the chip: each case loads
// the routine's registers, calls it and compares the registers with a C++
// model of the routine.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <numbers>

#include "Library_12_support.h"
#include "symbols/Device_file.h"

namespace quarlo::test {
namespace {

// The routines of each test, few enough that the library stays within the
// 256 words a call can reach.
const std::vector<std::string> Division_flags = {"Divide_required", "Multiply_required", "Sqr_required",
                                                 "Div32_required"};
const std::vector<std::string> Bit_flags = {"Random_required", "Leftshift_required", "Rightshift_required",
                                            "Reverse_required", "Negate_required"};
const std::vector<std::string> Function_flags = {"Abs_required", "Dcd_required", "Ncd_required",
                                                 "Max_byte_required", "Min_byte_required", "Dig_required"};
const std::vector<std::string> Compare_flags = {"Cos_required", "Compare_eq_byte_required",
                                                "Compare_ge_byte_required", "Compare_gt_byte_required",
                                                "Compare_le_byte_required", "Compare_lt_byte_required"};

// Masks the value to eight bits, so 300 is stored as 44. The byte travels through W, so W is lost
// and loads have to come before the routine's own W argument is set.
std::string Load_byte(const std::string& reg, int value) {
    return "\tmovlw " + std::to_string(value & 255) + "\n\tmovwf " + reg + "\n";
}
// Splits a word over reg and reg + "H"; Load_byte masks both halves. 40000 is 0x9C40, so PP0 gets
// 64 and PP0H gets 156.
std::string Load_word(const std::string& reg, int value) {
    return Load_byte(reg, value) + Load_byte(reg + "H", value >> 8);
}
// Sets W as the last step before the call, because many of these routines take a byte argument
// there. Append it after the register loads, which overwrite W.
std::string Call(const std::string& routine, int w) {
    return "\tmovlw " + std::to_string(w & 255) + "\n\tcall " + routine + "\n";
}

// One simulator run: assembly text to execute, and the bytes to find afterwards. The label in what
// is printed when a check fails.
struct Routine_case {
    std::string what;
    std::string body;                                      // loads and the call
    // A name that starts with "@" is a decimal data address, so "@26" means address 26; other
    // names are looked up in the library's symbols.
    std::vector<std::pair<std::string, int>> expected;     // register (byte) -> value
};

// Runs every case on one library; a word result is checked as its two bytes.
void Run_cases(const std::string& device, const std::vector<std::string>& flags,
               const std::vector<Routine_case>& cases) {
    Library_12 library(device);
    ASSERT_TRUE(library.compiled) << library.program.Report();
    library.Write(flags);
    ASSERT_EQ(Compile.Error_count, 0) << library.Messages();
    // A 12-bit CALL carries eight address bits and clears the ninth, so a routine entry past word
    // 255 could not be called. A new flag in one of the lists above can trip this limit.
    ASSERT_LE(library.result, 256u);
    for (const auto& c : cases) {
        const Simulation sim = library.Run(c.body);
        // A failed ASSERT leaves only Run_cases, not the test that called it, and drops the
        // remaining cases. A wrong register is an EXPECT, so the other registers and cases are
        // still checked.
        ASSERT_TRUE(sim.ok()) << c.what << "\n" << sim.log << sim.assembler_errors;
        ASSERT_TRUE(sim.reached_label) << c.what << "\n" << sim.log;
        for (const auto& [reg, value] : c.expected) {
            const int address = reg.starts_with("@") ? std::stoi(reg.substr(1)) : library.Address(reg);
            EXPECT_EQ(sim.at(address), value & 255) << c.what << ": " << reg;
        }
    }
}

// Expands a word into its low byte under reg and its high byte under reg + "H", the same layout
// Load_word writes, since the simulator is compared byte by byte.
std::vector<std::pair<std::string, int>> Word(const std::string& reg, int value) {
    return {{reg, value & 255}, {reg + "H", (value >> 8) & 255}};
}
std::vector<std::pair<std::string, int>> Words(std::initializer_list<std::pair<std::string, int>> words) {
    std::vector<std::pair<std::string, int>> out;
    for (const auto& [reg, value] : words)
        for (const auto& byte : Word(reg, value)) out.push_back(byte);
    return out;
}

// ---- Models ------------------------------------------------------------------------------

uint16_t Random_next(uint16_t value) {
    // With all bits zero the feedback bit is zero too and the sequence would stay at 0, so a zero
    // seed counts as 1 and gives 2.
    if (value == 0) value = 1;
    const int bit = ((value >> 15) ^ (value >> 4) ^ (value >> 2) ^ (value >> 1)) & 1;
    // The shift is done in int; the cast drops the old bit 15, which has already gone into the
    // feedback bit.
    return static_cast<uint16_t>((value << 1) | bit);
}

// A double holds these 16-bit values exactly. The largest result is 255, for 65535, so callers
// check a single byte.
int Sqrt_floor(int value) { return static_cast<int>(std::floor(std::sqrt(static_cast<double>(value)))); }

TEST(Arithmetic_routines_12, DivisionMultiplicationAndSquareRoot) {
    if (!Require_chip_tools()) return;
    std::vector<Routine_case> cases;
    for (auto [a, b] : std::vector<std::pair<int, int>>{
             {1000, 7}, {65535, 1}, {12345, 0}, {65535, 65535}, {5, 10}, {40000, 300}, {65535, 40000}}) {
        // Division by zero has a defined result in the model: quotient 65535, and the dividend as
        // remainder. 12345 / 0 expects PP0 = 65535 and PP2 = 12345, and the C++ division is never
        // evaluated.
        const int q = b == 0 ? 65535 : a / b;
        const int r = b == 0 ? a : a % b;
        cases.push_back({"d@vd " + std::to_string(a) + " / " + std::to_string(b),
                         Load_word("PP0", a) + Load_word("PP1", b) + "\tcall d@vd\n", Words({{"PP0", q}, {"PP2", r}})});
    }
    for (auto [a, b] : std::vector<std::pair<uint32_t, uint32_t>>{{65535, 65535}, {1234, 567}, {0, 999}, {255, 256}}) {
        // Unsigned 32-bit arithmetic is needed: 65535 x 65535 is 0xFFFE0001, too large for int.
        // The low word, 1, is expected in PP2 and the high word, 0xFFFE, in PP0.
        const uint32_t p = a * b;
        cases.push_back({"m@py " + std::to_string(a) + " x " + std::to_string(b),
                         Load_word("PP1", static_cast<int>(a)) + Load_word("PP3", static_cast<int>(b)) + "\tcall m@py\n",
                         Words({{"PP2", static_cast<int>(p & 0xFFFF)}, {"PP0", static_cast<int>(p >> 16)}})});
    }
    // 255 and 256 lie on both sides of a perfect square, with roots 15 and 16, so a rounding error
    // of one shows up.
    for (int value : {0, 1, 15, 255, 256, 65535, 40000}) {
        cases.push_back({"sqr@p " + std::to_string(value), Load_word("PP0", value) + "\tcall sqr@p\n",
                         {{"PP0", Sqrt_floor(value)}}});
    }
    // This entry takes its operand from W, so PP0 is not loaded; 200 gives 14.
    cases.push_back({"sq@r of a byte", Call("sq@r", 200), {{"PP0", Sqrt_floor(200)}}});
    // 32-bit dividends whose quotient fits 16 bits, divisors on both sides of 32768.
    for (auto [high, low, divisor] : std::vector<std::tuple<uint32_t, uint32_t, uint32_t>>{
             {40000, 12345, 50000}, {65534, 65535, 65535}, {1, 0, 40000}, {100, 5, 1000}, {0, 1000, 7}}) {
        // PP0 holds the high word and PP2 the low word. The quotient fits 16 bits as long as the
        // high word is below the divisor, so keep that for new rows: 1:0 is 65536, and over 40000
        // it gives 1, remainder 25536.
        const uint64_t dividend = (static_cast<uint64_t>(high) << 16) | low;
        cases.push_back({"dv@32p " + std::to_string(dividend) + " / " + std::to_string(divisor),
                         Load_word("PP0", static_cast<int>(high)) + Load_word("PP2", static_cast<int>(low)) +
                             Load_word("PP1", static_cast<int>(divisor)) + "\tcall dv@32p\n",
                         Words({{"PP0", static_cast<int>(dividend / divisor)},
                                {"PP2", static_cast<int>(dividend % divisor)}})});
    }
    // Here the divisor comes in W and PP1 is not loaded. The dividend 3:7 is 196615, which over
    // 200 gives quotient 983 and remainder 15.
    cases.push_back({"dv@32 with a byte divisor", Load_word("PP0", 3) + Load_word("PP2", 7) + Call("dv@32", 200),
                     Words({{"PP0", static_cast<int>(((3u << 16) | 7u) / 200)},
                            {"PP2", static_cast<int>(((3u << 16) | 7u) % 200)}})});
    Run_cases("12F509", Division_flags, cases);
}

TEST(Arithmetic_routines_12, RandomShiftsReverseAndNegation) {
    if (!Require_chip_tools()) return;
    std::vector<Routine_case> cases;
    for (int seed : {0, 1, 2, 0x8000, 0xACE1, 65535})
        cases.push_back({"rn@dm from " + std::to_string(seed), Load_word("PP0", seed) + "\tcall rn@dm\n",
                         Word("PP0", Random_next(static_cast<uint16_t>(seed)))});
    // The sequence from a seed: six steps from 1 give 2, 5, 11, 23, 47, 94.
    uint16_t value = 1;
    // PP0 is loaded once; each call then continues from the word the previous one left there, so
    // the case also checks that the routine keeps its state in PP0.
    std::string body = Load_word("PP0", 1);
    for (int step = 0; step < 6; ++step) body += "\tcall rn@dm\n", value = Random_next(value);
    // Checks the model itself against a known number, so that model and routine cannot agree on
    // the same wrong sequence unnoticed.
    EXPECT_EQ(value, 94);
    cases.push_back({"six steps of rn@dm from 1", body, Word("PP0", value)});
    for (int count : {0, 1, 15, 16, 200}) {
        for (int start : {1, 0xBEEF}) {
            // Counts from 16 up are handled apart because all bits have left the word, and because
            // shifting an int by 200 is undefined in C++. The mask cuts what a left shift moves
            // past bit 15.
            const int left = count >= 16 ? 0 : (start << count) & 0xFFFF;
            const int right = count >= 16 ? 0 : start >> count;
            cases.push_back({"l@sh " + std::to_string(start) + " by " + std::to_string(count),
                             Load_word("PP0", start) + Call("l@sh", count), Word("PP0", left)});
            cases.push_back({"r@sh " + std::to_string(start) + " by " + std::to_string(count),
                             Load_word("PP0", start) + Call("r@sh", count), Word("PP0", right)});
        }
    }
    // A count past 16 shifts the result on; nothing comes round again.
    auto reverse = [](int v, int n) {
        // Bit i moves to n - 1 - i and is dropped if that lies past bit 15. 11 over 4 turns 1011
        // into 1101, which is 13; 0xFFFF over 20 keeps only bits 4 to 15, 0xFFF0; a count of 0
        // gives 0.
        int out = 0;
        for (int i = 0; i < n && i < 16; ++i)
            if (n - 1 - i < 16) out |= ((v >> i) & 1) << (n - 1 - i);
        return out;
    };
    for (auto [v, n] : std::vector<std::pair<int, int>>{
             {1, 4}, {1, 0}, {11, 4}, {0x1234, 16}, {0xFFFF, 3}, {0x1234, 17}, {0xFFFF, 20}, {1, 255}})
        cases.push_back({"r@bs " + std::to_string(v) + " over " + std::to_string(n),
                         Load_word("PP0", v) + Call("r@bs", n), Word("PP0", reverse(v, n))});
    // The mask brings 65536 - 0 back to 0. 32768 is its own negation in 16 bits.
    for (int v : {0, 1, 32768, 12345})
        cases.push_back({"n@gt " + std::to_string(v), Load_word("PP0", v) + "\tcall n@gt\n", Word("PP0", (65536 - v) & 0xFFFF)});
    Run_cases("12F509", Bit_flags, cases);
}

TEST(Arithmetic_routines_12, AbsDcdNcdMaxMinAndDig) {
    if (!Require_chip_tools()) return;
    std::vector<Routine_case> cases;
    // The cast reads the byte as signed: 254 is -2 and gives 2. 128 is -128, whose magnitude 128
    // still fits the unsigned result byte.
    for (int b : {254, 128, 5, 0})
        cases.push_back({"ab@s " + std::to_string(b), Call("ab@s", b), {{"PP0", std::abs(static_cast<int8_t>(b))}}});
    for (int w : {65535, 32768, 300})
        cases.push_back({"abs@p " + std::to_string(w), Load_word("PP0", w) + "\tcall abs@p\n",
                         Word("PP0", std::abs(static_cast<int16_t>(w)) & 0xFFFF)});
    // Bit numbers from 16 up, 255 included, must give an empty word instead of wrapping to a lower
    // bit; 9 gives 512.
    for (int n : {3, 9, 17, 15, 0, 16, 255})
        cases.push_back({"dc@d " + std::to_string(n), Call("dc@d", n), Word("PP0", n < 16 ? 1 << n : 0)});
    // The position of the highest set bit counted from 1: 256 gives 9 and 65535 gives 16. Zero is
    // taken out first because its logarithm is minus infinity, which cannot be cast to int.
    auto ncd = [](int v) { return v == 0 ? 0 : static_cast<int>(std::floor(std::log2(v))) + 1; };
    for (int v : {0, 1, 3, 256, 65535, 32768})
        cases.push_back({"ncd@p " + std::to_string(v), Load_word("PP0", v) + "\tcall ncd@p\n", {{"PP0", ncd(v)}}});
    cases.push_back({"nc@d of a byte", Call("nc@d", 100), {{"PP0", ncd(100)}}});
    // The second operand is split: its high byte goes to PP1H and its low byte to W. The pair 256,
    // 255 has the larger low byte in the smaller number, so a comparison of low bytes alone would
    // fail; 1, 65535 fails if the words are taken as signed.
    for (auto [a, b] : std::vector<std::pair<int, int>>{{1, 65535}, {65535, 1}, {300, 300}, {256, 255}}) {
        const std::string load = Load_word("PP0", a) + Load_byte("PP1H", b >> 8);
        cases.push_back({"ma@x " + std::to_string(a) + "," + std::to_string(b), load + Call("ma@x", b),
                         Word("PP0", std::max(a, b))});
        cases.push_back({"mi@n " + std::to_string(a) + "," + std::to_string(b), load + Call("mi@n", b),
                         Word("PP0", std::min(a, b))});
    }
    // The result is checked as a word although only the byte PP0 is loaded, so PP0H must end as 0.
    cases.push_back({"max@b", Load_byte("PP0", 7) + Call("max@b", 200), Word("PP0", 200)});
    cases.push_back({"min@w", Load_word("PP0", 1000) + Call("min@w", 200), Word("PP0", 200)});
    // Digits are counted from the units: 0 gives 5, 1 gives 4 and 4 gives 1. Position 5 lies
    // beyond the number and gives 0. The result is expected in PP2.
    for (int n : {0, 1, 4, 5})
        cases.push_back({"dig " + std::to_string(n) + " of 12345", Load_word("PP0", 12345) + Call("dig", n),
                         {{"PP2", (12345 / static_cast<int>(std::pow(10, n))) % 10}}});
    Run_cases("12F509", Function_flags, cases);
}

TEST(Trig_compare_routines_12, ComparisonsAndSine) {
    if (!Require_chip_tools()) return;
    // Pairs a routine's entry label with the C++ relation that predicts its answer.
    struct Operator {
        const char* entry;
        std::function<bool(int, int)> holds;
    };
    const Operator operators[] = {{"t@e", std::equal_to<int>()},
                                  {"t@ge", std::greater_equal<int>()},
                                  {"t@gt", std::greater<int>()},
                                  {"t@le", std::less_equal<int>()},
                                  {"t@lt", std::less<int>()}};
    std::vector<Routine_case> cases;
    // Z clear when the relation holds: GPR := 1 then.
    const std::string z_to_gpr = "\tmovlw 0\n\tbtfss 3,2\n\tmovlw 1\n\tmovwf GPR\n";
    // The flag test works because movlw leaves Z alone: btfss skips the second movlw when Z is
    // set, so GPR stays 0. 300, 300 separates the strict relations from the others, and 256 with
    // 511 share a high byte, so the low byte decides.
    for (const auto& op : operators)
        for (auto [a, b] : std::vector<std::pair<int, int>>{{65535, 1}, {1, 65535}, {300, 300}, {256, 511}, {511, 256}})
            cases.push_back({std::string(op.entry) + " " + std::to_string(a) + "," + std::to_string(b),
                             Load_word("PP0", a) + Load_byte("PP1H", b >> 8) + Call(op.entry, b) + z_to_gpr,
                             {{"GPR", op.holds(a, b) ? 1 : 0}}});
    // The high bytes 3 and 9 are there as bait: as bytes 5 > 4 holds, but as words 0x0305 > 0x0904
    // would not.
    cases.push_back({"t@gtb compares bytes", Load_word("PP0", 0x0305) + Load_byte("PP1H", 9) + Call("t@gtb", 4) + z_to_gpr,
                     {{"GPR", 1}}});
    // PP1H holds a 9 that must not count. 256 <= 200 is false, while B read as 0x09C8 would make
    // it true.
    cases.push_back({"t@lew takes a byte B", Load_word("PP0", 0x0100) + Load_byte("PP1H", 9) + Call("t@lew", 200) + z_to_gpr,
                     {{"GPR", 0}}});
    // A full turn is 256 steps and the amplitude is 127. Angle 192 gives -127, which the callers
    // mask to the byte 129.
    auto sine = [](int angle) {
        return static_cast<int>(std::lround(127.0 * std::sin(angle * 2.0 * std::numbers::pi / 256.0)));
    };
    for (int angle : {0, 64, 128, 192, 10, 100, 200})
        cases.push_back({"sin " + std::to_string(angle), Call("sin", angle), {{"PP0", sine(angle) & 255}}});
    // Cosine is the sine a quarter turn, 64 steps, further on: cos 0 expects 127 and cos 64
    // expects 0.
    for (int angle : {0, 64, 100})
        cases.push_back({"cos " + std::to_string(angle), Call("cos", angle), {{"PP0", sine(angle + 64) & 255}}});
    Run_cases("12F509", Compare_flags, cases);
}

TEST(Pin_routines_12, PinsNameTheirPortAndBit) {
    if (!Require_chip_tools()) return;
    const std::vector<std::string> flags = {"Pin_gen_required", "Pin_gen2_required", "Toggle_required",
                                            "High_required",    "Low_required",      "Input_required",
                                            "Output_required"};
    {
        Library_12 library("16C55");
        ASSERT_TRUE(library.compiled);
        library.Write(flags);
        ASSERT_EQ(Compile.Error_count, 0) << library.Messages();
        // Pins 0 to 7 are port B at address 6 and pins from 8 on port A at address 5, with 16 back
        // at port B. The name register gets the address and its H byte the bit mask. A clear TRIS
        // bit is an output, so 0xE7 means pins 3 and 4 drive; pin 2, toggled twice, ends low.
        const std::vector<Routine_case> cases = {
            {"p@gen of pin 9 names PORTA bit 1", Call("p@gen", 9), {{"GEN", 5}, {"GENH", 2}}},
            {"p@gen2 of pin 3 names PORTB bit 3", Call("p@gen2", 3), {{"PP2", 6}, {"PP2H", 8}}},
            {"p@gen of pin 16 names PORTB bit 0", Call("p@gen", 16), {{"GEN", 6}, {"GENH", 1}}},
            {"high@n 9: PORTA bit 1 set and an output", Call("high@n", 9), {{"@5", 2}, {"TRISA", 0xFD}}},
            {"high@n 3 then low@n 3", Call("high@n", 3) + Call("high@n", 4) + Call("low@n", 3),
             {{"@6", 16}, {"TRISB", 0xE7}}},
            {"output 12 then input 12", Call("output", 12) + Call("input", 12), {{"TRISA", 0xFF}}},
            {"toggle of an input makes it an output", Call("t@gl", 1) + Call("t@gl", 2) + Call("t@gl", 2),
             {{"@6", 2}, {"TRISB", 0xF9}}},
        };
        // Checked here and not through Run_cases, because the registers that hold a port address
        // need their own mask.
        for (const auto& c : cases) {
            const Simulation sim = library.Run(c.body);
            ASSERT_TRUE(sim.ok() && sim.reached_label) << c.what << sim.log;
            for (const auto& [reg, value] : c.expected) {
                const int address = reg.starts_with("@") ? std::stoi(reg.substr(1)) : library.Address(reg);
                // FSR's unused top bits read as 1 on a one-bank part: the port
                // address is its low five bits.
                const int mask = reg == "GEN" || reg == "PP2" ? 31 : 255;
                EXPECT_EQ(sim.at(address) & mask, value) << c.what << ": " << reg;
            }
        }
    }
    // One port: every pin number names port B, never address 5 (OSCCAL).
    Library_12 one("12F509");
    ASSERT_TRUE(one.compiled);
    one.Write(flags);
    ASSERT_EQ(Compile.Error_count, 0) << one.Messages();
    EXPECT_EQ(one.text.find("PORTA"), std::string::npos);
    // The entry i@bi must run straight into in@b, whose first instruction ORs the TRISB register
    // into W, with no instruction between them that selects a port.
    EXPECT_EQ(Lines_from(one.lines, "i@bi", 2), (Lines{"i@bi", "in@b iorwf " + std::to_string(one.Address("TRISB")) + ",w"}));
    // Pin 9 wraps to bit 1 of the single port: address 6 gets the value 2 and TRISB loses bit 1,
    // giving 0xFD.
    const Simulation sim = one.Run(Call("high@n", 9));
    ASSERT_TRUE(sim.ok() && sim.reached_label) << sim.log;
    EXPECT_EQ(sim.at(6) & 2, 2) << "GPIO bit 1";
    EXPECT_EQ(sim.at(one.Address("TRISB")), 0xFD);
}

TEST(Clear_lookup_routines_12, ClearLookuplAndTheComputedJump) {
    if (!Require_chip_tools()) return;
    for (const char* device : {"12F509", "16C55"}) {
        Library_12 library(device);
        ASSERT_TRUE(library.compiled);
        library.Write({"Clear_required", "Lookupl_required", "Vector_jump_used"});
        ASSERT_EQ(Compile.Error_count, 0) << library.Messages();
        // Device describes the part chosen last, so it is read after the library for this device
        // has been built. The extra goto must be present on the banked part and absent on the
        // other.
        const bool banks = Device.RAM_BANKS > 1;
        EXPECT_EQ(Has_line(library.lines, "\tgoto $ + 13"), banks) << device;
        const int gpr = library.Address("GPR"), bpf = library.Address("BPF");
        // 85 into 26 .. 31 through FSR; cl@r from 29 clears 29 .. 31 only.
        std::string fill;
        // Register 4 is FSR and register 0 the byte it points to. Filling with 85 lets the zeros
        // from cl@r stand out, and addresses 26 and 28 show that nothing below the start is
        // touched.
        for (int address = 26; address <= 31; ++address)
            fill += "\tmovlw " + std::to_string(address) + "\n\tmovwf 4\n\tmovlw 85\n\tmovwf 0\n";
        // W selects what l@kl does: 0 takes PP0 as the value, 1 and 2 read a byte or word at the
        // address in PP0, and 128 + n reads bit n there. For v@g, PP4 gets the low address byte
        // and W gets address bits 9 and 10 moved to 5 and 6, the page bits of STATUS. The first
        // goto keeps execution from running into the retlw, whose 42 comes back in W.
        const std::vector<Routine_case> cases = {
            {"cl@r to the end of the block", fill + Call("cl@r", 29),
             {{"@26", 85}, {"@28", 85}, {"@29", 0}, {"@30", 0}, {"@31", 0}}},
            {"l@kl constant", Load_word("PP0", 0x1234) + Call("l@kl", 0), Word("PP0", 0x1234)},
            {"l@kl byte", Load_byte("GPR", 77) + Load_byte("PP0", gpr) + Call("l@kl", 1), Word("PP0", 77)},
            {"l@kl word", Load_byte("GPR", 0x34) + Load_byte("BPF", 0x12) + Load_byte("PP0", gpr) + Call("l@kl", 2),
             bpf == gpr + 1 ? Word("PP0", 0x1234) : Word("PP0", 0x34 + (0 << 8))},
            {"l@kl bit set", Load_byte("GPR", 8) + Load_byte("PP0", gpr) + Call("l@kl", 128 + 3), Word("PP0", 1)},
            {"l@kl bit clear", Load_byte("GPR", 0xF7) + Load_byte("PP0", gpr) + Call("l@kl", 128 + 3), Word("PP0", 0)},
            {"v@g lands on the table entry",
             "\tgoto skip@tbl\ntbl@entry\n\tretlw 42\nskip@tbl\n\tmovlw tbl@entry & 255\n\tmovwf PP4\n"
             "\tmovlw (tbl@entry >> 4) & 96\n\tcall v@g\n\tmovwf GPR\n",
             {{"GPR", 42}}},
        };
        for (const auto& c : cases) {
            // The word is stored as GPR and BPF but read from two consecutive addresses, so the
            // case only means something if BPF directly follows GPR.
            if (c.what == "l@kl word" && bpf != gpr + 1) continue;
            const Simulation sim = library.Run(c.body);
            ASSERT_TRUE(sim.ok() && sim.reached_label) << device << ", " << c.what << sim.log;
            for (const auto& [reg, value] : c.expected) {
                const int address = reg.starts_with("@") ? std::stoi(reg.substr(1)) : library.Address(reg);
                EXPECT_EQ(sim.at(address) & 255, value) << device << ", " << c.what << ": " << reg;
            }
        }
    }
}

}  // namespace
}  // namespace quarlo::test
