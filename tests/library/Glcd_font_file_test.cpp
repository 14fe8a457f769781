// The graphic display library reads its font from GLCD_FONT.TXT in the INC
// folder: a line with more or fewer than five values is refused with the
// file and the line, before it can shift every later character.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "library/core14/Glcd_routines.h"
#include "library/core14/Library_writer_14.h"
#include "source/Compile_state.h"
#include "symbols/Settings_record.h"
#include "support/Test_support.h"

namespace quarlo::test {
namespace {

// The font file's lines, with line `number` (from 1) replaced by `text`.
std::string Font_with_line(int number, const std::string& text) {
    std::istringstream in(Read_file(Bin_folder() + "/INC/GLCD_FONT.TXT"));
    std::string line, out;
    for (int n = 1; std::getline(in, line); ++n) out += (n == number ? text : line) + "\n";
    return out;
}

// The lines of a text that start with the prefix.
int Lines_starting(const std::string& text, const std::string& prefix) {
    int n = 0;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) n += line.starts_with(prefix) ? 1 : 0;
    return n;
}

// Writes the font table from the file; returns the messages about the font
// file (the bare block names registers no program declared here) and the
// count of font lines written.
std::string Font_table_messages(const std::string& font_text, int& font_lines) {
    Compile.reset();
    Lists.reset();
    Settings.reset();
    Library.reset();
    Settings.INTERNAL_FONT = 1;  // the table in code memory, read from the file
    Temp_folder inc;
    inc.write("GLCD_FONT.TXT", font_text);
    Library.Inc_path = inc.path() + "/";
    Write_glcd_print_block_14();
    font_lines = Lines_starting(Library.Lines.text(), "\tDATA ");
    std::string messages;
    for (const auto& line : Lists.Message_list.lines())
        if (line.find("GLCD_FONT.TXT") != std::string::npos) messages += line + "\n";
    return messages;
}

TEST(Glcd_font_file, ALineWithAnotherCountOfValuesIsRefusedByItsNumber) {
    const struct {
        int line;
        std::string text;
        std::string message;
    } cases[] = {
        {12, "43: 0x08,0x08,0x3E,0x08", "GLCD_FONT.TXT in the INC folder: line 12 does not hold 5 values (4 found)"},
        {40, "71: 0x3E,0x41,0x49,0x49,0x7A,0x00", "GLCD_FONT.TXT in the INC folder: line 40 does not hold 5 values (6 found)"},
        {96, "127: 0x55,0x2A,,0x2A,0x55", "GLCD_FONT.TXT in the INC folder: line 96 does not hold 5 values (one is empty)"},
        {1, "32:", "GLCD_FONT.TXT in the INC folder: line 1 does not hold 5 values (0 found)"},
    };
    for (const auto& c : cases) {
        int font_lines = -1;
        const std::string messages = Font_table_messages(Font_with_line(c.line, c.text), font_lines);
        EXPECT_EQ(messages, c.message + "\n") << c.text;
        EXPECT_EQ(font_lines, 0) << c.text << ": no font table is written";
    }
}

TEST(Glcd_font_file, TheShippedFontIsTakenWhole) {
    int font_lines = -1;
    EXPECT_EQ(Font_table_messages(Read_file(Bin_folder() + "/INC/GLCD_FONT.TXT"), font_lines), "");
    EXPECT_EQ(font_lines, 96);
}

}  // namespace
}  // namespace quarlo::test
