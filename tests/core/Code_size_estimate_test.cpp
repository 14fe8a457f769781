// The lower bound of the program memory an assembler text takes, counted
// before the assembler runs: what counts (instructions of the core, the
// unconditional lines of a macro the text defined, two-word 16-bit
// instructions as 4 bytes) and what does not (IF blocks, data, a macro with
// EXITM, lines after an ORG out of program memory or to an expression,
// lines after END). Each text is assembled by gpasm as well: the bound is
// never above the size its listing gives.
#include <gtest/gtest.h>

#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "driver/Code_size_estimate.h"
#include "driver/Process_runner.h"
#include "source/File_paths.h"
#include "source/Text_utils.h"
#include "writer/Bank_selection.h"
#include "writer/Mnemonics.h"
#include "support/Test_support.h"

namespace quarlo::test {
namespace {

std::vector<std::string> Lines_of(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

struct Estimate_case {
    const char* what;
    const char* device;  // gpasm's processor
    int core;
    int64_t end;          // program memory: words, bytes on the 16-bit core
    const char* library;  // read first, as the assembler file includes it at its top
    const char* program;
    int64_t expected;
};

// The size gpasm's listing gives for the text ("Program Memory Words Used",
// bytes on the 16-bit core); -1 when it does not assemble.
int64_t Gpasm_size(const Estimate_case& c) {
    Temp_folder folder;
    const std::string source = folder.write(
        "T.ASM", std::string("\tlist p=") + c.device + "\n" + c.library + c.program + "\tend\n");
    Process_options options;
    options.discard_output = true;
    options.time_limit_seconds = 30;
    if (Run_process({"gpasm", "-i", "-w", "2", "-r", "dec", source}, options) != 0) return -1;
    std::smatch figure;
    const std::string listing = Read_file(folder.file("T.lst"));
    if (!std::regex_search(listing, figure, std::regex(R"(Program Memory (Words|Bytes) Used:\s+(\d+))"))) return -1;
    return std::stoll(figure[2].str());
}

TEST(Code_size_estimate, CountsWhatEveryAssemblyLaysAndNeverMoreThanGpasm) {
    const Estimate_case cases[] = {
        {"instructions, labels and a mnemonic in the first column", "16f877a", 14, 8192, "",
         "start\n\tmovlw 5\n\tMovwf 32\nlbl\tnop\nnop\nnext: clrw\n", 5},
        {"comments, equates, data and unknown words count nothing", "16f877a", 14, 8192, "",
         "X = 5\nY equ 6\n\tnop ; movlw 1\n; movlw 2\n\tdt 1,2,3\n\tdw 7\n\tLIST\n", 1},
        {"a macro's lines outside IF count on each expansion", "16f877a", 14, 8192,
         "m@c macro dest\n\tif (dest < 1)\n\tbcf 10,3\n\telse\n\tbsf 10,3\n\tendif\n\tcall dest\n\tendm\n",
         "x\tm@c x\n\tM@C x\n", 2},
        {"a macro with EXITM counts nothing", "16f877a", 14, 8192,
         "e@x macro\n\tnop\n\texitm\n\tnop\n\tendm\n", "\te@x\n\tnop\n", 1},
        {"lines inside IF and WHILE count nothing", "16f877a", 14, 8192, "",
         "\tif 1\n\tnop\n\tendif\n\tifdef NONE\n\tnop\n\telse\n\tnop\n\tendif\n\tnop\n", 1},
        {"after an ORG into the EEPROM data, nothing counts until an ORG back", "16f877a", 14, 8192, "",
         "\tnop\n\torg 0x2100\n\tde 1, 2\n\tretlw 5\n\torg 10\n\tnop\n", 2},
        {"an ORG to an expression pauses; to a name placed by $ goes on", "16f877a", 14, 8192,
         "\tnop\nhere = $\n\torg here + 50\n\tnop\n\torg here\n\tnop\n", "\tnop\n", 3},
        {"END ends the count", "16f877a", 14, 8192, "", "\tnop\n\tend\n\tnop\n\tnop\n", 1},
        {"two-word instructions are four bytes", "18f452", 18, 32768, "",
         "\tgoto 0\n\tcall 0\n\tmovff 1, 2\n\tlfsr 0, 5\n\tnop\n\tbra $\n\tmovlw 1\n", 22},
        {"a macro of the library shadows an instruction", "18f452", 18, 32768, "movfw macro reg\n\tmovf reg,W\n\tendm\n",
         "\tMovfw 5\n\trlcf 5,f\n", 4},
        {"the 12-bit core's OPTION and TRIS", "12f509", 12, 1024, "", "\tmovlw 1\n\toption\n\ttris 6\n", 3},
    };
    const bool gpasm = Require_chip_tools();
    for (const Estimate_case& c : cases) {
        const int64_t at_least = Code_size_at_least(Lines_of(c.library), Lines_of(c.program), c.core, c.end);
        EXPECT_EQ(at_least, c.expected) << c.what;
        if (!gpasm) continue;
        const int64_t listed = Gpasm_size(c);
        ASSERT_GE(listed, 0) << c.what << ": gpasm did not assemble it";
        EXPECT_LE(at_least, listed) << c.what;
    }
}

// The driver counts the lines as the compiler wrote them into its lists,
// where one piece may hold several lines: each line break (CR LF, LF or CR)
// starts a line, as in the saved file.
TEST(Code_size_estimate, APieceHoldingLineBreaksCountsEachOfItsLines) {
    const std::vector<std::string> library = {"m@c macro\r\n\tnop\r\n\tnop\r\n\tendm"};
    const std::vector<std::string> program = {"\r\n\tm@c\r\n", "\tnop\n\tnop\r\tnop", "\tend\r\n\tnop"};
    EXPECT_EQ(Code_size_at_least(library, program, 14, 8192), 5);
}

// The notes the compiler takes of the lines its writer put into the output
// list: each program line of a known mnemonic after a tab is noted with its
// row, each "ram_bank = n" line without one, and any other line with the
// row of Nop, as a note that no longer fits its line would be.
std::vector<Written_line> Notes_of(const std::vector<std::string>& program) {
    std::vector<Written_line> notes;
    for (std::size_t n = 0; n < program.size(); ++n) {
        const std::string& line = program[n];
        const auto index = static_cast<uint32_t>(n);
        if (line.starts_with(Bank_line)) {
            notes.push_back({index, nullptr});
            continue;
        }
        const std::string word = line.starts_with("\t") ? line.substr(1, line.find(' ') - 1) : "";
        const Instruction_row* row = Find_instruction(word);
        notes.push_back({index, row != nullptr ? row : Find_instruction("Nop")});
    }
    return notes;
}

// A line the writer noted is counted from its row, without reading it,
// where it lays its row's words: the count is the count of the lines read
// one by one, inside an IF block, a macro's body, after an ORG out of
// program memory or END, where a macro took an instruction's name or the
// bank line's, and for a note whose line reads otherwise (a label before
// the instruction, other letters after it, another case).
TEST(Code_size_estimate, TheWritersNotedLinesCountAsTheyRead) {
    const Estimate_case cases[] = {
        {"instructions, an IF block, a label, a bank line, other letters, another case", "16f877a", 14, 8192, "",
         "\tMovlw 5\n\tif 1\n\tNop\n\tendif\n\tNop\nram_bank = 1\nlbl\tNop\n\tNopx\n\tmovlw 1\n", 4},
        {"a macro's body counts where the macro is named", "16f877a", 14, 8192, "", "m@x macro\n\tNop\n\tNop\n\tendm\n\tm@x\n\tm@x\n", 4},
        {"after an ORG into the EEPROM data, until an ORG back", "16f877a", 14, 8192, "",
         "\tNop\n\torg 0x2100\n\tNop\n\torg 10\n\tNop\n", 2},
        {"after END", "16f877a", 14, 8192, "", "\tNop\n\tend\n\tNop\n", 1},
        {"a macro of the library takes an instruction's name", "16f877a", 14, 8192,
         "movfw: macro reg\n\tmovf reg,W\n\tmovf reg,W\n\tendm\n", "\tMovfw 5\n\tNop\n", 3},
        {"a macro of the library takes the bank line's name", "16f877a", 14, 8192, "ram_bank macro\n\tnop\n\tendm\n",
         "ram_bank = 1\n\tNop\n", 2},
        {"two-word instructions of the 16-bit core", "18f452", 18, 32768, "", "\tMovff A,B\n\tGoto x\n\tNop\nram_bank = 0\n", 10},
    };
    for (const Estimate_case& c : cases) {
        const std::vector<std::string> library = Lines_of(c.library), program = Lines_of(c.program);
        EXPECT_EQ(Code_size_at_least(library, program, c.core, c.end), c.expected) << c.what;
        EXPECT_EQ(Code_size_at_least(library, program, c.core, c.end, Notes_of(program)), c.expected) << c.what;
    }
}

}  // namespace
}  // namespace quarlo::test
