// The multiplication and shift blocks of the 14-bit library on the chip:
// known products and shifts, and the words each block counts against the
// words gpasm lays down, alone and together.
#include <gtest/gtest.h>

#include "symbols/Settings_record.h"
#include "library/core14/Library_macros.h"
#include "library/core14/Library_writer_14.h"
#include "library/core14/Long_shift_routines.h"
#include "library/core14/Multiply_routines.h"
#include "operators/Operator_II_test_support.h"

namespace quarlo::test {
namespace {

// Assembles library blocks into small programs for the 16F877A, then checks register results after
// a call and block sizes against the assembler's addresses. Program wraps block text with the
// symbol table, the interrupt exit and a start and done section; the product test fills the start
// section with register loads and a call, while the size tests leave it empty and read only label
// addresses. Device and settings must be in place before Block_text runs a writer, since they
// shape the text. A register value here spans the given number of bytes from the named register.
struct Register_value {
    const char* name;
    uint32_t value;
    int bytes;
};

struct Multiply_case {
    const char* what;
    void (*writer)();
    const char* label;
    // Copied to Settings.SIGNED_DWORD_TERMS before the writer runs, so it selects the code that is
    // generated, not how the results are compared.
    bool signed_terms;
    std::vector<Register_value> in;
    int w_in;
    std::vector<Register_value> out;
    int w_out;  // -1: not checked
};

// Variable_table supplies the equ lines, so the device must be started before this is called. The
// blocks come ahead of the start label, and the interrupt exit follows them so that their jumps to
// it resolve.
std::string Program(const std::string& blocks, const std::string& start) {
    // The errorlevel line silences gpasm's message 302 about operands outside bank 0.
    std::string t = "\tprocessor 16f877a\n\tradix dec\n\terrorlevel -302\n";
    for (const auto& entry : Symbols.Variable_table) t += entry.name + " equ " + std::to_string(entry.address) + "\n";
    // Without the goto at address 0 the chip would fall from reset into the first block. The
    // closing loop at done gives the simulation a fixed place to stop.
    t += "\torg 0\n\tgoto start\n" + blocks + Block_text(&Write_interrupt_exit) + "start\n" + start +
         "done\n\tgoto done\n\tend\n";
    return t;
}

TEST(Library_routines, KnownProductsAndShifts) {
    // m@py leaves the high word in PP0 and the low word in PP2, with W equal to the low byte: 300
    // x 200 = 60000 = 0xEA60, so W is 0x60 = 96. al@mul puts the low half in PP0 and the high half
    // in PPZ: 255 x 4294967295 gives 4294967041 and 254. Signed rows check the low half only; -3 x
    // 5 = -15 reads back as 4294967281. The shift rows take their count from W, and counts at or
    // past the width must give 0.
    const std::vector<Multiply_case> cases = {
        {"m@py 65535 x 65535", &Write_multiply_block_14, "m@py", false,
         {{"PP3", 65535, 2}, {"PP1", 65535, 2}}, 0, {{"PP0", 65534, 2}, {"PP2", 1, 2}, {"PP1", 65535, 2}}, 1},
        {"m@py 300 x 200", &Write_multiply_block_14, "m@py", false,
         {{"PP3", 300, 2}, {"PP1", 200, 2}}, 0, {{"PP0", 0, 2}, {"PP2", 60000, 2}}, 96},
        {"al@mul 255 x 4294967295", &Write_long_multiply_block_14, "al@mul", false,
         {{"PP0", 255, 4}, {"PP2", 0xFFFFFFFFu, 4}}, 0, {{"PP0", 4294967041u, 4}, {"PPZ", 254, 4}}, -1},
        {"al@mul 4294967295 squared", &Write_long_multiply_block_14, "al@mul", false,
         {{"PP0", 0xFFFFFFFFu, 4}, {"PP2", 0xFFFFFFFFu, 4}}, 0,
         {{"PP0", 1, 4}, {"PPZ", 4294967294u, 4}, {"PP2", 0xFFFFFFFFu, 4}}, -1},
        {"signed al@mul 255 x 4294967295", &Write_long_multiply_block_14, "al@mul", true,
         {{"PP0", 255, 4}, {"PP2", 0xFFFFFFFFu, 4}}, 0, {{"PP0", 4294967041u, 4}}, -1},
        {"signed al@mul -3 x 5", &Write_long_multiply_block_14, "al@mul", true,
         {{"PP0", 0xFFFFFFFDu, 4}, {"PP2", 5, 4}}, 0, {{"PP0", 4294967281u, 4}}, -1},
        {"signed al@mul 0 x 7", &Write_long_multiply_block_14, "al@mul", true,
         {{"PP0", 0, 4}, {"PP2", 7, 4}}, 0, {{"PP0", 0, 4}}, -1},
        {"signed al@mul 4294967295 squared", &Write_long_multiply_block_14, "al@mul", true,
         {{"PP0", 0xFFFFFFFFu, 4}, {"PP2", 0xFFFFFFFFu, 4}}, 0, {{"PP0", 1, 4}}, -1},
        {"l@sh 1 by 15", &Write_left_shift_block_14, "l@sh", false, {{"PP0", 1, 2}}, 15, {{"PP0", 32768, 2}}, 0},
        {"l@sh 1 by 16", &Write_left_shift_block_14, "l@sh", false, {{"PP0", 1, 2}}, 16, {{"PP0", 0, 2}}, 0},
        {"l@sh 1 by 0", &Write_left_shift_block_14, "l@sh", false, {{"PP0", 1, 2}}, 0, {{"PP0", 1, 2}}, 1},
        {"l@sh by 255", &Write_left_shift_block_14, "l@sh", false, {{"PP0", 0xFFFF, 2}}, 255, {{"PP0", 0, 2}}, 0},
        {"r@sh 32768 by 15", &Write_right_shift_block_14, "r@sh", false, {{"PP0", 32768, 2}}, 15, {{"PP0", 1, 2}}, 1},
        {"r@sh 40000 by 1", &Write_right_shift_block_14, "r@sh", false, {{"PP0", 40000, 2}}, 1, {{"PP0", 20000, 2}}, 32},
        {"ll@sll 1 by 31", &Write_left_shift32_block_14, "ll@sll", false, {{"PP2", 1, 4}}, 31,
         {{"PP2", 2147483648u, 4}, {"PP4", 0, 1}}, -1},
        {"ll@sll 1 by 32", &Write_left_shift32_block_14, "ll@sll", false, {{"PP2", 1, 4}}, 32, {{"PP2", 0, 4}}, -1},
        {"ll@sll 1 by 0", &Write_left_shift32_block_14, "ll@sll", false, {{"PP2", 1, 4}}, 0, {{"PP2", 1, 4}}, -1},
        {"ll@slr 4294967295 by 4", &Write_right_shift32_block_14, "ll@slr", false, {{"PP2", 0xFFFFFFFFu, 4}}, 4,
         {{"PP2", 268435455u, 4}}, -1},
        {"ll@slr by 255", &Write_right_shift32_block_14, "ll@slr", false, {{"PP2", 0xFFFFFFFFu, 4}}, 255,
         {{"PP2", 0, 4}}, -1},
    };
    for (const auto& c : cases) {
        Start_op2_device(Op_device::pic16f877a_one_page);
        // Assigned on every pass, so a signed case cannot leave its setting to the next one.
        Settings.SIGNED_DWORD_TERMS = c.signed_terms ? 1 : 0;
        std::string start;
        // Values are loaded low byte first: 300 over two bytes becomes 44, then 1.
        for (const auto& r : c.in)
            for (int i = 0; i < r.bytes; ++i)
                start += "\tmovlw " + std::to_string((r.value >> (8 * i)) & 255u) + "\n\tmovwf " + Byte_name(r.name, i) + "\n";
        // W is loaded last because each register load above passes through it.
        start += "\tmovlw " + std::to_string(c.w_in) + "\n\tcall " + c.label + "\n";
        const Simulation sim =
            Simulate_assembler(Program(Block_text(c.writer), start), Simulation_options::For("16F877A", "done"));
        // A program that fails to assemble or never reaches done ends the whole test here, since
        // its registers would mean nothing.
        ASSERT_TRUE(sim.ok() && sim.reached_label) << c.what << "\n" << sim.assembler_errors << sim.log;
        for (const auto& r : c.out) {
            // The cast from uint32_t keeps 4294967295 positive, so signed products are compared by
            // their unsigned bit pattern.
            EXPECT_EQ(sim.value(r.name, r.bytes), static_cast<int64_t>(r.value)) << c.what << ": " << r.name;
        }
        if (c.w_out >= 0) {
            EXPECT_EQ(sim.w, c.w_out) << c.what << ": W";
        }
    }
}

struct Block_row {
    const char* label;
    void (*writer)();
    bool signed_terms;
    bool watchdog;
    // Expected size in program words for this combination of settings, taken from the library's
    // own constants.
    uint32_t words;
};

// One table serves both size tests. A writer appears again where a setting changes its size: the
// watchdog adds one word to each 32-bit shift, and signed terms give al@mul a different count.
const std::vector<Block_row>& Blocks() {
    static const std::vector<Block_row> rows = {
        {"al@mul", &Write_long_multiply_block_14, false, false, Long_multiply_unsigned_words},
        {"al@mul", &Write_long_multiply_block_14, true, false, Long_multiply_signed_words},
        {"m@py", &Write_multiply_block_14, false, false, Multiply_block_words},
        {"ll@sll", &Write_left_shift32_block_14, false, false, Shift32_block_words},
        {"ll@sll", &Write_left_shift32_block_14, false, true, Shift32_block_words + 1},
        {"ll@slr", &Write_right_shift32_block_14, false, false, Shift32_block_words},
        {"ll@slr", &Write_right_shift32_block_14, false, true, Shift32_block_words + 1},
        {"l@sh", &Write_left_shift_block_14, false, false, Shift16_block_words},
        {"r@sh", &Write_right_shift_block_14, false, false, Shift16_block_words},
    };
    return rows;
}

// Each block alone: the words it counts are the words gpasm lays down.
TEST(Library_routines, WordCountsMatchTheAssemblerAlone) {
    for (const auto& row : Blocks()) {
        Start_op2_device(Op_device::pic16f877a_one_page);
        Settings.SIGNED_DWORD_TERMS = row.signed_terms ? 1 : 0;
        Settings.WATCHDOG = row.watchdog ? 1 : 0;
        // Block_text reports the words the writer counted through this pointer, apart from the
        // text it returns.
        uint32_t counted = 0;
        // The two labels enclose only the block, so the goto at address 0 and the interrupt exit
        // stay out of the measured span.
        const std::string block = "blk@s\n" + Block_text(row.writer, &counted) + "blk@e\n";
        const Simulation sim = Simulate_assembler(Program(block, ""), Simulation_options::For("16F877A", "done"));
        const std::string what = std::string(row.label) + (row.signed_terms ? " signed" : "") +
                                 (row.watchdog ? " with the watchdog" : "");
        ASSERT_TRUE(sim.assembled) << what << "\n" << sim.assembler_errors;
        // The count is checked twice: against the constant here, then against the assembled span,
        // so a wrong constant and a wrong counter show up separately.
        EXPECT_EQ(counted, row.words) << what;
        // Program addresses on the 14-bit core count words, so the difference of the labels needs
        // no scaling.
        EXPECT_EQ(*sim.address("blk@e") - *sim.address("blk@s"), static_cast<int64_t>(counted)) << what;
    }
}

// All blocks together, in the library's order, assemble and add up.
TEST(Library_routines, BlocksAssembleTogether) {
    Start_op2_device(Op_device::pic16f877a_one_page);
    std::string blocks = "blk@s\n";
    uint32_t total = 0;
    for (const auto& row : Blocks()) {
        // The signed and watchdog rows repeat labels of the plain rows, and defining al@mul or
        // ll@sll twice would stop the assembly.
        if (row.signed_terms || row.watchdog) continue;
        uint32_t counted = 0;
        blocks += Block_text(row.writer, &counted);
        total += counted;
    }
    blocks += "blk@e\n";
    const Simulation sim = Simulate_assembler(Program(blocks, ""), Simulation_options::For("16F877A", "done"));
    ASSERT_TRUE(sim.assembled) << sim.assembler_errors;
    // The span equals the sum only if every block keeps its size when its neighbours are present
    // and nothing is placed between them.
    EXPECT_EQ(*sim.address("blk@e") - *sim.address("blk@s"), static_cast<int64_t>(total));
}

}  // namespace
}  // namespace quarlo::test
