// The comparison routines and COUNT of the 14-bit library on the chip:
// every entry of the five operators against the host, the zero flag with W,
// and MAX and MIN from BASIC through the compiler program.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "Routine_bench_14.h"
#include "writer/Requirement_flags.h"
#include "library/core14/Comparison_routines.h"
#include "library/core14/Multiply_routines.h"
#include "library/core14/Pin_number_helpers.h"
#include "library/common/Requirement_table.h"
#include "library/Routine_rows_14.h"

namespace quarlo::test {
namespace {

// Checks the comparison, MAX/MIN and COUNT routines by writing their blocks into a bench, running
// the assembled result in a simulator and comparing registers with values worked out on the host.
// The operator table supplies both the entry names and the host's answer; each entry is called
// through a small wrapper that saves the zero flag beside W, since the flag would not outlive the
// steps that follow. Other tests check only what is written: the order of labels and the counted
// words. COUNT is run in a program put together by hand, with Timer 0 or a fixed RAM byte in place
// of a pin. MAX and MIN are also compiled from BASIC source.
struct Operator_case {
    const char* stem;
    bool (*holds)(uint32_t, uint32_t);
};
const Operator_case Operators[] = {
    {"t@e", [](uint32_t a, uint32_t b) { return a == b; }},
    {"t@ge", [](uint32_t a, uint32_t b) { return a >= b; }},
    {"t@gt", [](uint32_t a, uint32_t b) { return a > b; }},
    {"t@le", [](uint32_t a, uint32_t b) { return a <= b; }},
    {"t@lt", [](uint32_t a, uint32_t b) { return a < b; }},
};

// Each operator is written byte entry first, then word, then full, because a shorter entry runs on
// into the next one; the shared tail comes after all of them.
void Comparison_blocks() {
    Write_compare_eq_byte_block_14();
    Write_compare_eq_word_block_14();
    Write_compare_eq_block_14();
    Write_compare_ge_byte_block_14();
    Write_compare_ge_word_block_14();
    Write_compare_ge_block_14();
    Write_compare_gt_byte_block_14();
    Write_compare_gt_word_block_14();
    Write_compare_gt_block_14();
    Write_compare_le_byte_block_14();
    Write_compare_le_word_block_14();
    Write_compare_le_block_14();
    Write_compare_lt_byte_block_14();
    Write_compare_lt_word_block_14();
    Write_compare_lt_block_14();
    Write_compare_tail_block_14();
}

// For each entry X a routine z@X: calls X, keeps W in PPZH and sets PPZ to
// 1 when the zero flag came back clear.
std::string Zero_flag_wrappers() {
    std::string text;
    for (const auto& op : Operators)
        for (const char* suffix : {"b", "w", ""}) {
            const std::string entry = std::string(op.stem) + suffix;
            // The call leaves its answer in W and in the zero flag. movwf and movlw do not touch
            // that flag, so it still holds the entry's answer at btfsc. The last movf does change
            // it, but by then PPZ is stored and W is only being given back.
            text += "z" + entry + "\tcall " + entry + "\n\tmovwf PPZH\n\tmovlw 1\n\tbtfsc STATUS,2\n\tmovlw 0\n" +
                    "\tmovwf PPZ\n\tmovf PPZH,w\n\treturn\n";
        }
    return text;
}

// Builds one case for the entry named by stem and suffix. Suffix b compares two bytes, w a word
// with a byte, and the empty suffix two words; the operands are cut to those widths before the
// host judges them, so both sides compare the same numbers.
Bench_case Comparison(const Operator_case& op, const char* suffix, uint32_t left, uint32_t right) {
    const std::string s(suffix);
    Bench_case c;
    if (s == "b") {
        // With 0x0100 and 0xFF the byte entry compares 0 with 255, so t@ltb holds although the
        // uncut pair would not. The stray 0x5A would turn a left side of 5 into 0x5A05 if it were
        // left in place.
        left &= 255;
        c.inputs.push_back({"PP0H", 0x5A});  // cleared by the entry
    }
    if (s == "b" || s == "w") {
        // For the word entry 0x1234 against 0x2234 becomes 0x1234 against 0x34, so greater-than
        // holds here and fails in the full entry.
        right &= 255;
        c.inputs.push_back({"PP1H", 0xA5});  // cleared by the entry
    } else {
        // Only the full entry takes the right side's high byte from the caller; the low byte
        // travels in W for all three.
        c.inputs.push_back({"PP1H", static_cast<uint8_t>(right >> 8)});
    }
    // The byte form puts a single byte, so the stray value already listed for PP0H stays in force.
    Put(c.inputs, "PP0", left, s == "b" ? 1 : 2);
    c.w_in = static_cast<uint8_t>(right);
    c.routine = "z" + std::string(op.stem) + s;
    c.what = std::string(op.stem) + s + " with " + std::to_string(left) + " and " + std::to_string(right);
    const uint8_t result = op.holds(left, right) ? 1 : 0;
    c.w_out = result;
    // PPZ must equal the result: a true comparison returns 1 with the zero flag clear, a false one
    // 0 with it set. PP1 must hold the low byte that came in W.
    c.expected = {{"PPZ", result}, {"PP1", static_cast<uint8_t>(right)}};
    return c;
}

TEST(Comparison_routines_14, EveryEntryOfEveryOperatorAgainstTheHost) {
    if (!Require_chip_tools()) return;
    // The pairs cover equality, both orders, and words whose high bytes or low bytes match. In
    // 0x0100 against 0xFF the low bytes alone would give the opposite order, and 0x8000 against
    // 0x7FFF would turn round if the top bit were taken as a sign. Five operators, three entries
    // and 14 pairs make 210 cases.
    const std::pair<uint32_t, uint32_t> pairs[] = {{5, 5},       {5, 200},    {200, 5},      {0, 0},
                                                   {0x0100, 0xFF}, {0xFF, 0x0100}, {0x1234, 0x2234}, {0x2234, 0x1234},
                                                   {0x1234, 0x1235}, {0x1235, 0x1234}, {65535, 0}, {0, 65535},
                                                   {300, 300},   {0x8000, 0x7FFF}};
    std::vector<Bench_case> cases;
    for (const auto& op : Operators)
        for (const char* suffix : {"b", "w", ""})
            for (auto [a, b] : pairs) cases.push_back(Comparison(op, suffix, a, b));
    Routine_bench bench(Comparison_blocks, Zero_flag_wrappers());
    bench.Run(cases);
}

TEST(Comparison_routines_14, TheWorkedExamples) {
    if (!Require_chip_tools()) return;
    // These call the entry directly, without a wrapper, so W is the only result compared.
    auto byte_case = [](const char* entry, uint8_t result) {
        Bench_case c;
        c.what = std::string(entry) + " with PP0 = 5 and W = 5";
        c.inputs = {{"PP0", 5}};
        c.w_in = 5;
        c.routine = entry;
        c.w_out = result;
        return c;
    };
    // The low bytes alone, 0x00 against 0xFF, would answer 1. The expected 0 can come only from
    // the high bytes, 0x01 against 0x00.
    Bench_case high_bytes_decide;
    high_bytes_decide.what = "t@lt with 0x0100 against 0x00FF: the high bytes decide";
    high_bytes_decide.inputs = {{"PP0", 0x00}, {"PP0H", 0x01}, {"PP1H", 0}};
    high_bytes_decide.w_in = 0xFF;
    high_bytes_decide.routine = "t@lt";
    high_bytes_decide.w_out = 0;
    Routine_bench bench(Comparison_blocks);
    bench.Run({byte_case("t@eb", 1), byte_case("t@gtb", 0), byte_case("t@geb", 1), high_bytes_decide});
}

TEST(Comparison_routines_14, EachOperatorsEntriesFallIntoOneAnotherAndTheTail) {
    struct Case {
        const char* flag;
        // Each label keeps the space or tab that ends it in the listing, so the expected text must
        // match that character too.
        std::vector<std::string> labels;
    };
    const Case cases[] = {
        {"Compare_eq_byte_required", {"t@eb ", "t@ew ", "t@e ", "t@st ", "i@nt "}},
        {"Compare_lt_word_required", {"t@ltw ", "t@lt ", "t@st ", "i@nt "}},
        {"Max_required", {"t@lt ", "t@st ", "ma@x\t", "max@min\t", "i@nt "}},
        {"Min_byte_required", {"t@gt ", "t@st ", "min@b\t", "min@w\t", "mi@n\t", "max@min\t", "i@nt "}},
    };
    for (const auto& c : cases) {
        // Starts from one flag and walks the library's rows once, in order, as the only source of
        // what is written. A block is written when its flag is set by the time the walk reaches
        // it, so a follow-on block has to stand later than the block that asks for it.
        Routine_bench bench([&] {
            Requirement_flags.reset();
            Set_flag(c.flag);
            for (const auto& row : Library_routine_rows()) {
                if (!row.preset_flag.empty() && Any_flag_set(row.preset_flag)) Set_flag(row.preset_sets);
                for (const auto& block : row.blocks) {
                    if (!Flag_is_set(block.flag) || block.flag == "Fin_required") continue;
                    // The block's own follow-on flags are set before it is written, and also when
                    // it has no writer, so later blocks in the same pass can see them.
                    Set_flags_in_turn(block.flag);
                    if (block.writer != nullptr) block.writer();
                }
            }
        });
        std::vector<std::string> labels;
        // Instructions begin with a tab, so a line starting with anything else is taken as a
        // label. The cut keeps the first space or tab; a line with neither gives an empty string,
        // because npos + 1 wraps to 0.
        for (const auto& line : Library.Lines.lines())
            if (!line.empty() && line[0] != '\t') labels.push_back(line.substr(0, line.find_first_of(" \t") + 1));
        EXPECT_EQ(labels, c.labels) << c.flag;
    }
}

TEST(Comparison_routines_14, BlockSizes) {
    Routine_bench bench([] {
        Requirement_flags.reset();
        Comparison_blocks();
    });
    // For each of the five operators the byte and word entries have the same size and the full
    // entry its own; the tail is counted once because all operators share it.
    EXPECT_EQ(Library.Library_word_counter, 5 * (2 * Compare_entry_words + Compare_full_entry_words) +
                                                 Compare_tail_words + 5u);  // + i@nt
}

// ---- COUNT ------------------------------------------------------------------------------

TEST(Counter_routines_14, PassesPerMillisecondFollowTheCrystal) {
    // An instruction cycle is four clocks, so 4 MHz gives 1000 cycles a millisecond, and 1000 / 20
    // cycles a pass is 50. In the same way 20 MHz gives 5000 / 20 = 250.
    EXPECT_EQ(Counter_passes_per_ms(4), 50u);
    EXPECT_EQ(Counter_passes_per_ms(20), 250u);
    EXPECT_EQ(Counter_passes_per_ms(10), 125u);
    for (int xtal : {4, 20}) {
        Routine_bench bench([&] {
            Settings.XTAL = xtal;
            Write_counter_core_block_14();
        });
        const auto& lines = Library.Lines.lines();
        // The whole line must match, so the pass count has to appear as the literal of a movlw and
        // not merely inside another number.
        EXPECT_NE(std::find(lines.begin(), lines.end(), "\tmovlw " + std::to_string(Counter_passes_per_ms(xtal))),
                  lines.end())
            << xtal;
        EXPECT_EQ(Library.Library_word_counter, Counter_core_block_words + 5u) << xtal;
    }
}

// Above 20 MHz a pass lasts a multiple of 20 cycles so that 65535 ms of
// passes fit the 24-bit count; the padding's words are added to the block.
TEST(Counter_routines_14, FastCrystalsStretchThePassSoTheLongestPeriodFits) {
    struct Stretch_row {
        int xtal;
        uint32_t stretch, passes, padding_words;
    };
    // 0xFFFFFF / 65535 allows at most 256 passes a millisecond, and the stretch is the smallest
    // that stays within it. At 41 MHz there are 10250 cycles, and 10250 / 40 gives 256, which just
    // fits; at 42 MHz 10500 / 40 would be 262, so the pass grows to 60 cycles and the count falls
    // to 175. Fractions are dropped: 15500 / 80 at 62 MHz gives 193.
    const Stretch_row rows[] = {{4, 1, 50, 0},   {20, 1, 250, 0}, {21, 2, 131, 5}, {24, 2, 150, 5},
                                {40, 2, 250, 5}, {41, 2, 256, 5}, {42, 3, 175, 4}, {48, 3, 200, 4},
                                {61, 3, 254, 4}, {62, 4, 193, 5}, {64, 4, 200, 5}};
    for (const Stretch_row& row : rows) {
        EXPECT_EQ(Counter_pass_stretch(row.xtal), row.stretch) << row.xtal;
        EXPECT_EQ(Counter_window_passes_per_ms(row.xtal), row.passes) << row.xtal;
        EXPECT_LE(65535ull * Counter_window_passes_per_ms(row.xtal), 0xFFFFFFull) << row.xtal;
        EXPECT_EQ(Count_pass_padding(row.xtal).size(), row.padding_words) << row.xtal;
        Routine_bench bench([&] {
            Settings.XTAL = row.xtal;
            Write_counter_core_block_14();
        });
        // A high byte of the passes takes a movlw more than its clrf.
        const uint32_t high_byte = row.passes > 255 ? 1u : 0u;
        // Of these rows only 41 MHz needs the extra high-byte word: its block grows by 5 words of
        // padding and 1 for the movlw, before the 5 of i@nt.
        EXPECT_EQ(Library.Library_word_counter, Counter_core_block_words + row.padding_words + high_byte + 5u)
            << row.xtal;
    }
}

// COUNT on the chip. Timer 0 counting instruction cycles stands in for the
// pin: its bit 7 rises once every 256 cycles, so a loop of 20 cycles a pass
// counts about 20 x passes / 256 edges (one more or less by the phase).
struct Count_run {
    // -1 marks a field that the run did not read: a run stopped at the pass count fills only this
    // one, a full run only the other three.
    int64_t passes = -1;
    int edges = -1;
    int w = -1;
    int trisb = -1;
};

// `source` is "timer" (TMR0 bit 7), "high" or "low" (a RAM byte that stays
// so, bit 0), or "pin" (c@ntn with pin 3, PORTB.3 with TRISB cleared first).
// `stop_at_passes` ends the run where c@nt has its pass count (after m@py,
// before the countdown starts), read from PP0:PP2H:PP2 into `passes`.
Count_run Run_count(int xtal, uint16_t period, const std::string& source, bool watchdog = false,
                    bool stop_at_passes = false) {
    Count_run run;
    Routine_bench bench([xtal, watchdog] {
        // The three registers get consecutive addresses, 0x48 to 0x4A, which keeps them below the
        // STEADY byte at 0x50.
        int32_t address = 0x48;
        for (const char* name : {"GEN", "GENH", "PP6H"}) {
            Variable_entry entry;
            entry.name = name;
            entry.base_name = name;
            entry.address = address++;
            entry.declaration_kind = Decl_system;
            Symbols.Variable_table.push_back(entry);
        }
        Settings.XTAL = xtal;
        // The same choice also decides whether the program text below carries its __config line.
        Settings.WATCHDOG = watchdog ? 1 : 0;
        Write_counter_block_14();
        Write_counter_core_block_14();
        Write_pin_lookup_block_14();
        Write_conv_bit_block_14();
        Write_multiply_block_14();
    });
    EXPECT_FALSE(bench.failed_to_write());
    // The bench's registers: PP1 at 0x24, PP1H at 0x25.
    std::string text = std::string("\tprocessor 16f877a\n\tradix dec\n\terrorlevel -302\nPORTA equ 5\nPORTB equ 6\n"
                       "CNTL equ 0x70\nCNTH equ 0x71\nWOUT equ 0x72\nTRISV equ 0x73\nSTEADY equ 0x50\n") +
                       (watchdog ? "" : "\t__config 0x3FFB\n") + "\torg 0\n\tgoto main\n" +
                       Library.Lines.text() +
                       "main\tbsf 3,5\n\tmovlw 0x88\n\tmovwf 1\n\tclrf 6\n\tbcf 3,5\n"  // TMR0 counts cycles
                       "\tmovlw " + std::to_string(period & 255) + "\n\tmovwf 0x24\n\tmovlw " +
                       std::to_string(period >> 8) + "\n\tmovwf 0x25\n";
    if (stop_at_passes) {
        // The search starts at the c@nt label so that it finds the multiply call inside that
        // routine. A jump to done goes in on the next line, so the product is still untouched when
        // the simulation stops; c@nt never returns in such a run.
        const std::size_t call = text.find("call m@py", text.find("c@nt "));
        const std::size_t at = text.find('\n', call);
        EXPECT_NE(at, std::string::npos);
        if (call != std::string::npos && at != std::string::npos) text.insert(at + 1, "\tgoto done\n");
    }
    // Register 4 is FSR, so c@nt is given the address of TMR0, which is 1, and a mask of 128 for
    // bit 7.
    if (source == "timer") text += "\tmovlw 1\n\tmovwf 4\n\tmovlw 128\n\tcall c@nt\n";
    if (source == "high" || source == "low")
        text += std::string("\tmovlw ") + (source == "high" ? "255" : "0") +
                "\n\tmovwf STEADY\n\tmovlw STEADY\n\tmovwf 4\n\tmovlw 1\n\tcall c@nt\n";
    // Here W carries a pin number instead of a mask. The start of main cleared TRISB, so a bit
    // found set afterwards was set by the call.
    if (source == "pin") text += "\tmovlw 3\n\tcall c@ntn\n";
    // W is saved first because the next move overwrites it. The 16-bit count is then copied from
    // PP1 and PP1H, and TRISB is read with bank 1 selected before the bank is switched back.
    text += "\tmovwf WOUT\n\tmovf 0x24,w\n\tmovwf CNTL\n\tmovf 0x25,w\n\tmovwf CNTH\n"
            "\tbsf 3,5\n\tmovf 6,w\n\tbcf 3,5\n\tmovwf TRISV\ndone\tgoto done\n\tend\n";
    const Simulation sim = Simulate_assembler(text, Simulation_options::For("16F877A", "done", 4000000));
    EXPECT_TRUE(sim.assembled) << sim.assembler_errors;
    EXPECT_TRUE(sim.ok() && sim.reached_label) << sim.log;
    if (stop_at_passes) {
        // The bench's PP0 at 0x20, PP2 at 0x28, PP2H at 0x29.
        const auto at = [&sim](int address) { return static_cast<int64_t>(sim.ram.at(address)); };
        // The product's bytes do not lie in order: PP0 is the top, PP2H the middle and PP2 the
        // bottom. For 65535 ms at 4 MHz, 3276750 is 0x31FFCE, read as 0x31, 0xFF and 0xCE.
        run.passes = at(0x20) * 65536 + at(0x29) * 256 + at(0x28);
        return run;
    }
    run.edges = static_cast<int>(sim.value("CNTL", 2));
    run.w = sim.byte("WOUT");
    run.trisb = sim.byte("TRISV");
    return run;
}

TEST(Counter_routines_14, EdgesCountedOverTheLoopPasses) {
    if (!Require_chip_tools()) return;
    struct Case {
        const char* what;
        int xtal;
        uint16_t period;
        double passes;
    };
    // 6400 is 0x1900 and 12800 is 0x3200; a zero low byte is where a countdown done byte by byte
    // can easily be 256 passes out. 70000 is above 65535, so it needs the third byte.
    const Case cases[] = {
        {"a period of 0 runs no pass", 4, 0, 0},
        {"1 ms at 4 MHz: 50 passes", 4, 1, 50},
        {"128 ms at 4 MHz (the pass count's low byte 0): 6400 passes", 4, 128, 6400},
        {"256 ms at 4 MHz (the pass count's low byte 0): 12800 passes", 4, 256, 12800},
        {"3 ms at 20 MHz: 750 passes", 20, 3, 750},
        {"1400 ms at 4 MHz: 70000 passes, the third counter byte", 4, 1400, 70000},
        {"128 ms at 4 MHz with the watchdog running", 4, 128, 6400},
    };
    for (const auto& c : cases) {
        // The watchdog is chosen by the last word of the description, so rewording that text would
        // change what is tested.
        const bool watchdog = std::string(c.what).ends_with("running");
        const Count_run run = Run_count(c.xtal, c.period, "timer", watchdog);
        // 6400 passes of 20 cycles are 128000 cycles, or 500 edges. The timer's phase at the start
        // can shift the count by one, hence the tolerance of 1.5.
        const double expected = c.passes * 20 / 256;
        EXPECT_LE(std::abs(run.edges - expected), 1.5) << c.what << ": " << run.edges << " edges";
        // W must return the low byte of the count, which for 500 edges is 244.
        EXPECT_EQ(run.w, run.edges & 255) << c.what;
    }
}

// The longest period, 65535 ms, is given its whole pass count at every
// crystal (read where the countdown starts): above 20 MHz the stretched
// passes keep it within 24 bits, where 20-cycle passes would lose its top.
TEST(Counter_routines_14, TheLongestPeriodGetsItsWholePassCountAtEveryCrystal) {
    if (!Require_chip_tools()) return;
    // The list takes in stretches 1 to 4 and the 256-pass limit at 41 MHz. There 256 stands for
    // 256.25, a loss of about 0.1 percent, inside the 0.2 percent allowed for the duration below.
    for (int xtal : {4, 20, 24, 40, 41, 48, 64}) {
        const Count_run run = Run_count(xtal, 65535, "timer", false, true);
        EXPECT_EQ(run.passes, 65535 * static_cast<int64_t>(Counter_window_passes_per_ms(xtal))) << xtal << " MHz";
        // The passes last the period: passes x stretch x 20 cycles = 65535 ms.
        EXPECT_NEAR(static_cast<double>(run.passes) * Counter_pass_stretch(xtal) * 20, 65535.0 * xtal * 250,
                    65535.0 * xtal * 250 * 0.002)
            << xtal << " MHz";
    }
}

TEST(Counter_routines_14, ASteadyPinCountsNoEdgeAndThePinBecomesAnInput) {
    if (!Require_chip_tools()) return;
    // A level that is already high must not count as a rise, so the first sample may only serve as
    // the starting level.
    EXPECT_EQ(Run_count(4, 2, "high").edges, 0) << "a pin high from the start";
    EXPECT_EQ(Run_count(4, 2, "low").edges, 0) << "a pin that stays low";
    // A period of 0 runs no pass, yet the direction must still be set. The value 8 is bit 3 alone,
    // so the other seven bits stay cleared.
    EXPECT_EQ(Run_count(4, 0, "pin").trisb, 8) << "c@ntn with pin 3 sets TRISB bit 3 only";
}

// ---- From BASIC -------------------------------------------------------------------------

TEST(Comparison_routines_14, MaxAndMinFromBasicThroughTheCompilerProgram) {
    if (!Require_chip_tools()) return;
    struct Case {
        const char* type;
        uint32_t a, b;
    };
    // For 0x01FF and 0x0200 the low bytes order the opposite way from the words, so a choice made
    // on low bytes would swap MAX and MIN. The equal pairs must give the same value for both.
    const Case cases[] = {{"BYTE", 7, 200}, {"BYTE", 200, 7},     {"BYTE", 9, 9},       {"WORD", 300, 300},
                          {"WORD", 0x1234, 0x2234}, {"WORD", 0x2234, 0x1234}, {"WORD", 0x01FF, 0x0200},
                          {"WORD", 65535, 1}};
    std::string source = "DEVICE 16F877A\n";
    // Each case has its own variables, such as A3, B3, X3 and N3, so one program holds all results
    // at the end and no case overwrites another.
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const std::string n = std::to_string(i);
        for (const char* v : {"A", "B", "X", "N"}) source += "DIM " + std::string(v) + n + " AS " + cases[i].type + "\n";
    }
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const std::string n = std::to_string(i);
        source += "A" + n + " = " + std::to_string(cases[i].a) + "\nB" + n + " = " + std::to_string(cases[i].b) + "\n";
        source += "X" + n + " = A" + n + " MAX B" + n + "\nN" + n + " = A" + n + " MIN B" + n + "\n";
    }
    // The program ends in a loop on its own label, which is where the simulation stops.
    source += "FINISHED:\nGOTO FINISHED\n";
    std::string output;
    const Simulation sim = Simulate_basic(source, Simulation_options::For("16F877A", "FINISHED", 400000), &output);
    ASSERT_TRUE(sim.ok() && sim.reached_label) << output << sim.assembler_errors << sim.log;
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const auto& c = cases[i];
        // A BYTE result is read as one byte, since the byte after it belongs to something else.
        const int size = std::string(c.type) == "WORD" ? 2 : 1;
        const std::string n = std::to_string(i);
        const std::string words = std::string(c.type) + " " + std::to_string(c.a) + " and " + std::to_string(c.b);
        EXPECT_EQ(sim.value("X" + n, size), static_cast<int64_t>(std::max(c.a, c.b))) << "MAX of " << words;
        EXPECT_EQ(sim.value("N" + n, size), static_cast<int64_t>(std::min(c.a, c.b))) << "MIN of " << words;
    }
}

}  // namespace
}  // namespace quarlo::test
