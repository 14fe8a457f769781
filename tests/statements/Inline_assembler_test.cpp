// '@' lines, ASM .. ENDASM blocks and comments: the text they put into the
// assembler file (each line as written, its leading blanks removed), and an
// inline block on the chip.
#include <gtest/gtest.h>

#include "Chip_program.h"

namespace quarlo::test {
namespace {

// The assembler file's lines from the first one that starts with `from`
// up to (not including) the first one that starts with `to`.
std::vector<std::string> Lines_between(const std::string& text, const std::string& from, const std::string& to) {
    std::vector<std::string> lines;
    bool inside = false;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find("\r\n", start);
        if (end == std::string::npos) end = text.size();
        const std::string line = text.substr(start, end - start);
        start = end + 2;
        if (!inside && line.starts_with(from)) inside = true;
        if (inside && !to.empty() && line.starts_with(to)) break;
        if (inside) lines.push_back(line);
    }
    return lines;
}

TEST(Inline_assembler, AnAtLineKeepsItsCaseAndLosesTheAt) {
    Chip_program program;
    program.fixture.Use_library("", 1);
    program.Compile({"DEVICE 16F84", "@ MovLW 7 ; Seven", "    @bsf PortB,1"});
    const std::string text = program.Asm();
    EXPECT_NE(text.find("\r\n  MovLW 7 ; Seven\r\n"), std::string::npos) << text;
    EXPECT_NE(text.find("\r\n bsf PortB,1\r\n"), std::string::npos) << text;
}

TEST(Inline_assembler, ABlockIsCopiedAsWrittenWithItsRemarks) {
    struct Case {
        const char* what;
        const char* remarks;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {"REMARKS on",
         "REMARKS ON",
         {"; Start of Inline Code.", "Here_1 movlw 5", "MovWF Tally  ; keep it", "; End of Inline Code."}},
        {"REMARKS off", "REMARKS OFF", {"Here_1 movlw 5", "MovWF Tally  ; keep it"}},
    };
    for (const auto& c : cases) {
        Chip_program program;
        program.fixture.Use_library("", 1);
        program.Compile({"DEVICE 16F84", "TALLY VAR BYTE", c.remarks, "ASM", "Here_1 movlw 5", "",
                         "  MovWF Tally  ; keep it", "ENDASM", "TALLY = 1"});
        const std::string text = program.Asm();
        const auto lines = Lines_between(text, c.expected.front(), "\tMovlw 1");
        const std::size_t last = c.expected.size();
        ASSERT_GE(lines.size(), last) << c.what << "\n" << text;
        EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.begin() + static_cast<long>(last)), c.expected)
            << c.what << "\n" << text;
    }
}

TEST(Inline_assembler, ABlockWithoutEndasmRunsToTheLastLine) {
    Chip_program program;
    program.fixture.Use_library("", 1);
    program.Compile({"DEVICE 16F84", "REMARKS OFF", "ASM", "\tnop", "TALLY = 1", "\tclrw"});
    const std::string text = program.Asm();
    EXPECT_NE(text.find("\r\nnop\r\nTALLY = 1\r\nclrw\r\n\tEND"), std::string::npos)
        << "the loader's end-of-file line is no program text\n"
        << text;
}

// A block leaves bank 0 selected, as ASM and ENDASM tell the compiled code
// around it.
TEST(Inline_assembler, ABlockRunsOnTheChipAndTheCodeAfterItFindsItsBank) {
    if (!Have_chip_tools()) GTEST_SKIP() << "gpasm or gpsim is not installed";
    Chip_program program;
    ASSERT_TRUE(program.Compile({"DEVICE 16F877A", "DIM TALLY AS BYTE", "DIM FAR_BYTE AS BYTE AT $A0",
                                 "DIM COPY AS BYTE", "FAR_BYTE = 1", "ASM", "\tmovlw 21", "\tbanksel TALLY",
                                 "\tmovwf TALLY", "ENDASM", "COPY = TALLY", "FAR_BYTE = 9",
                                 "' a comment", "REM another", "DONE_HERE:", "END"}))
        << program.Report() << program.Asm();
    const Simulation sim = program.Run("16F877A", "DONE_HERE");
    ASSERT_TRUE(sim.ok() && sim.reached_label) << sim.log;
    EXPECT_EQ(sim.byte("TALLY"), 21);
    EXPECT_EQ(sim.byte("COPY"), 21);
    EXPECT_EQ(sim.at(0xA0), 9);
}

}  // namespace
}  // namespace quarlo::test
