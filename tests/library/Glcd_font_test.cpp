// The graphic display library's 5 x 7 font: the text file in INC that the
// library code is made from and the table the tests draw expected pictures
// with hold the same bytes; every character fits its 6 x 8 cell.
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "source/File_paths.h"
#include "support/Glcd_font.h"
#include "support/Test_support.h"

namespace quarlo::test {
namespace {

// Parses the font text into glyphs indexed by character code, keeping rejected lines aside so that
// reading goes on to the end of the text. One test holds the parsed glyphs of two copies of the
// file against the compiled table; the other checks the table alone, without the parser.
struct Font_file {
    std::array<std::array<int, 5>, 96> glyphs{};
    std::set<int> codes;
    std::vector<std::string> faults;  // lines that are not "cc: b0,b1,b2,b3,b4"
    int lines = 0;
};

Font_file Read_font_file(const std::string& text) {
    Font_file font;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        ++font.lines;
        std::istringstream fields(line);
        int code = -1;
        char colon = 0;
        // The order of the tests matters: a code enters the set only once it is known to be in
        // range, so it can index glyphs below. A repeated code fails the insert, and the glyph
        // read first stays.
        if (!(fields >> code >> colon) || colon != ':' || code < Glcd_font_first || code > Glcd_font_last ||
            !font.codes.insert(code).second) {
            font.faults.push_back(line);
            continue;
        }
        std::string rest;
        std::getline(fields, rest);
        std::istringstream bytes(rest);
        std::string byte;
        int n = 0;
        while (std::getline(bytes, byte, ',')) {
            char* end = nullptr;
            // Base 0 lets strtol take both 0x3E and 62. An empty field between two commas converts
            // nothing, leaves end at the start and is refused.
            const long value = std::strtol(byte.c_str(), &end, 0);
            // The count is tested before the store, so a sixth value never writes past the glyph;
            // -1 then makes the check after the loop record the line once.
            if (n >= 5 || end == byte.c_str() || value < 0 || value > 255) {
                n = -1;
                break;
            }
            font.glyphs[static_cast<size_t>(code - Glcd_font_first)][static_cast<size_t>(n++)] = static_cast<int>(value);
        }
        // A line of four values ends with n at 4 and lands here, though its code and those four
        // bytes are already stored. The count of codes alone would not show it.
        if (n != 5) font.faults.push_back(line);
    }
    return font;
}

TEST(Glcd_font, TheIncludeFileAndTheTableAgree) {
    for (const std::string& path : {Join_path(Source_folder(), "inc/GLCD_FONT.TXT"), Join_path(Bin_folder(), "INC/GLCD_FONT.TXT")}) {
        SCOPED_TRACE(path);
        const Font_file font = Read_font_file(Read_file(path));
        EXPECT_EQ(font.lines, 96);
        EXPECT_TRUE(font.faults.empty()) << "not a font line: " << (font.faults.empty() ? "" : font.faults.front());
        EXPECT_EQ(font.codes.size(), 96u);
        for (int code = Glcd_font_first; code <= Glcd_font_last; ++code)
            for (int column = 0; column < 5; ++column)
                EXPECT_EQ(font.glyphs[static_cast<size_t>(code - 32)][static_cast<size_t>(column)],
                          Glcd_font[static_cast<size_t>(code - 32)][static_cast<size_t>(column)])
                    << "character " << code << " column " << column;
    }
}

TEST(Glcd_font, EveryCharacterDrawnWithinSevenRowsAndNoTwoAlike) {
    std::set<std::array<uint8_t, 5>> seen;
    for (int code = Glcd_font_first; code <= Glcd_font_last; ++code) {
        const auto& glyph = Glcd_font[static_cast<size_t>(code - Glcd_font_first)];
        int pixels = 0;
        for (uint8_t column : glyph) {
            // Each byte is one column and bit 7 its bottom row, so 0x7F is the fullest column
            // allowed.
            EXPECT_EQ(column & 0x80, 0) << "character " << code << " reaches the cell's blank bottom row";
            for (int bit = 0; bit < 8; ++bit) pixels += (column >> bit) & 1;
        }
        if (code == ' ') EXPECT_EQ(pixels, 0);
        else EXPECT_GT(pixels, 0) << "character " << code << " draws nothing";
        EXPECT_TRUE(seen.insert(glyph).second) << "character " << code << " looks like an earlier one";
    }
}

}  // namespace
}  // namespace quarlo::test
