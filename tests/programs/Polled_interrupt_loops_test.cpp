// The polled BASIC interrupt (ON INTERRUPT) in loops, through a whole
// compile: every loop's jump back checks the interrupt flag inside the loop,
// so a loop whose body is empty, waiting on a variable the handler changes,
// still reaches the handler. gpsim cannot clear GIE as the chip's interrupt
// does, so the check is read in the written program.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "statements/Chip_program.h"

namespace quarlo::test {
namespace {

using Lines = std::vector<std::string>;

struct Polled_loop_case {
    const char* what;
    Lines loop;       // the loop's lines; the first one opens it
    const char* top;  // the prefix of the loop's own labels: bc@ll (blocks) or fr@lb (FOR)
};

std::vector<std::string> Polled_split_lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
    }
    return lines;
}

// The lines from the loop's top label (the first label of its kind after
// the marker of its first line) to the jump back to it; empty when either
// is missing.
std::vector<std::string> Polled_loop_body(const std::string& text, const Polled_loop_case& c) {
    const std::vector<std::string> lines = Polled_split_lines(text);
    std::size_t at = 0;
    while (at < lines.size() && lines[at].find("] " + c.loop.front()) == std::string::npos) ++at;
    while (at < lines.size() && lines[at].rfind(c.top, 0) != 0) ++at;
    if (at >= lines.size()) return {};
    const std::string top = lines[at];
    for (std::size_t end = lines.size(); end-- > at + 1;) {
        const std::string& line = lines[end];
        if (!line.empty() && line[0] == '\t' && line.size() >= top.size() &&
            line.compare(line.size() - top.size(), top.size(), top) == 0)
            return {lines.begin() + static_cast<std::ptrdiff_t>(at),
                    lines.begin() + static_cast<std::ptrdiff_t>(end) + 1};
    }
    return {};
}

TEST(Polled_interrupt_loops, EveryLoopsJumpBackChecksTheInterruptFlag) {
    const Polled_loop_case cases[] = {
        {.what = "an empty WHILE block", .loop = {"WHILE TICKS < 6", "WEND"}, .top = "bc@ll"},
        {.what = "a one-line empty WHILE", .loop = {"WHILE TICKS < 6 : WEND"}, .top = "bc@ll"},
        {.what = "a WHILE with a body", .loop = {"WHILE TICKS < 6", "  K = K + 1", "WEND"}, .top = "bc@ll"},
        {.what = "an empty REPEAT", .loop = {"REPEAT", "UNTIL TICKS > 5"}, .top = "bc@ll"},
        {.what = "an empty FOR", .loop = {"FOR K = 1 TO 200", "NEXT"}, .top = "fr@lb"},
    };
    for (const char* device : {"16F877A", "18F452"}) {
        for (const Polled_loop_case& c : cases) {
            const std::string what = std::string(device) + ", " + c.what;
            Lines p = {"DEVICE " + std::string(device), "DIM TICKS AS BYTE", "DIM K AS BYTE",
                       "ON INTERRUPT GOTO HANDLER", "INTCON = %10100000"};
            p.insert(p.end(), c.loop.begin(), c.loop.end());
            p.insert(p.end(), {"DONE_HERE:", "STOP", "HANDLER:", "TICKS = TICKS + 1", "RESUME"});
            Chip_program chip;
            ASSERT_TRUE(chip.Compile(p)) << what << chip.Report();
            const std::vector<std::string> body = Polled_loop_body(chip.Asm(), c);
            ASSERT_FALSE(body.empty()) << what << "\n" << chip.Asm();
            std::string text;
            for (const std::string& line : body) text += line + "\n";
            // The check stands inside the loop, before the jump back.
            EXPECT_NE(text.find("INT@LBL1"), std::string::npos) << what << "\n" << text;
        }
    }
}

// A debug routine is called before statements, not at WEND: the loop's
// check adds no debug record.
TEST(Polled_interrupt_loops, WendChecksTheInterruptWithoutADebugRecord) {
    Chip_program chip;
    ASSERT_TRUE(chip.Compile({"DEVICE 16F877A", "DIM TICKS AS BYTE", "ON DEBUG GOTO DEBUGGER",
                              "ON INTERRUPT GOTO HANDLER", "WHILE TICKS < 6", "WEND", "DONE_HERE:", "STOP",
                              "DEBUGGER:", "EXIT_DEBUG", "HANDLER:", "TICKS = TICKS + 1", "RESUME"}))
        << chip.Report();
    const std::string text = chip.Asm();
    const std::size_t loop = text.find("] WHILE TICKS < 6"), wend = text.find("] WEND");
    ASSERT_TRUE(loop < wend && wend != std::string::npos) << text;
    const std::string body = text.substr(loop, wend - loop);
    EXPECT_NE(body.find("INT@LBL1"), std::string::npos) << body;
    EXPECT_EQ(body.find("DEBUGGER"), std::string::npos) << body;
}

}  // namespace
}  // namespace quarlo::test
