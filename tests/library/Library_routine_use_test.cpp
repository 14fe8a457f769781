// The 14-bit library writes a routine only where the program or another
// written routine calls it: the DWORD division and modulus, signed or not,
// get their routine but not the DWORD negation, which they never call.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../statements/Chip_program.h"
#include "Library_text_lines.h"

namespace quarlo::test {
namespace {

struct Use_case {
    std::vector<std::string> lines;
    std::string label;  // a routine label, written at the start of a line
    bool written;
};

// A line of the text begins with the label, alone or before a tab.
bool Defines(const std::string& text, const std::string& label) {
    for (const auto& line : Split(text))
        if (line == label || line.rfind(label + "\t", 0) == 0) return true;
    return false;
}

bool Calls(const std::string& text, const std::string& label) {
    return text.find("call " + label) != std::string::npos || text.find("goto " + label) != std::string::npos ||
           text.find("Call " + label) != std::string::npos || text.find("Goto " + label) != std::string::npos;
}

TEST(Library_routine_use, TheDwordDivisionBringsNoNegation) {
    if (!Require_chip_tools()) return;
    auto with = [](std::vector<std::string> extra) {
        std::vector<std::string> lines = {"DEVICE 16F877A"};
        if (extra.size() > 1) lines.push_back(extra.front());  // the DECLARE line
        lines.push_back("DIM D AS DWORD");
        lines.push_back("DIM E AS DWORD");
        lines.push_back(extra.back());
        return lines;
    };
    const std::vector<Use_case> cases = {
        {with({"D = D / E"}), "n@gt32", false},
        {with({"DECLARE SIGNED_DWORD_TERMS ON", "D = D / E"}), "n@gt32", false},
        {with({"D = D // E"}), "n@gt32", false},
        {with({"DECLARE SIGNED_DWORD_TERMS ON", "D = D // E"}), "n@gt32", false},
        {with({"DECLARE SIGNED_DWORD_TERMS ON", "D = D / E"}), "l@div", true},
    };
    for (const auto& c : cases) {
        Chip_program program;
        ASSERT_TRUE(program.Compile(c.lines)) << program.Report();
        const std::string library = program.Library();
        std::string program_text;
        for (const auto& line : c.lines) program_text += line + " | ";
        EXPECT_EQ(Defines(library, c.label), c.written) << c.label << " in " << program_text;
        if (Defines(library, c.label)) {
            EXPECT_TRUE(Calls(library, c.label) || Calls(program.Asm(), c.label))
                << c.label << " written but never called in " << program_text;
        }
    }
}

}  // namespace
}  // namespace quarlo::test
