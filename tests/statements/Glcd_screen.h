// The screen a graphic display program should leave, drawn by the test
// from the same rules as the library draws: pixels, column bytes of a page,
// and text in 6 x 8 cells with the cursor wrapping after column 21 and row 8,
// INVERSE, OR and XOR as the PRINT modifiers set them.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "support/Glcd_font.h"
#include "support/Glcd_model.h"

namespace quarlo::test {

struct Glcd_screen {
    Glcd_picture picture;
    int row = 0;     // text page 0..7
    int column = 0;  // text cell 0..20
    bool inverse = false, or_mode = false, xor_mode = false;

    void Plot(int y, int x, bool on = true) {
        if (y >= 0 && y < 64 && x >= 0 && x < 128) picture.set(x, y, on);
    }
    void Write(int page, int x, const std::vector<int>& bytes) {
        for (int byte : bytes)
            if (page >= 0 && page < 8 && x < 128) picture.set_column_byte(page, x++, byte);
    }
    void At(int r, int c) {
        row = r - 1;
        column = c - 1;
    }
    // A glyph of five column bytes, or a character of the library's font.
    void Glyph(const std::array<uint8_t, 5>& glyph) {
        if (column > 20) {
            column = 0;
            row = (row + 1) & 7;
        }
        for (int i = 0; i < 6; ++i) {
            const int x = column * 6 + i;
            int byte = i < 5 ? glyph[static_cast<size_t>(i)] : 0;
            if (inverse) byte = ~byte & 255;
            const int old = picture.column_byte(row, x);
            if (xor_mode) byte ^= old;
            else if (or_mode) byte |= old;
            picture.set_column_byte(row, x, byte);
        }
        column += 1;
    }
    void Text(const std::string& text) {
        for (unsigned char c : text)
            if (c >= 32 && c <= 127) Glyph(Glcd_font[static_cast<size_t>(c - 32)]);
    }
};

// The PRINT lines both cores' text tests run after their first row: every
// number form at several AT places, wrapping after column 21 and after row
// 8, CURSOR, and OR, XOR and INVERSE over drawn pixels. B = 251,
// W = 65531, D = 123456 and K a BYTE; `row_5_items` are the string items
// printed at row 5.
inline std::vector<std::string> Glcd_print_rows_2_to_8(const std::string& row_5_items) {
    return {"PRINT AT 2, 1, DEC W, \" \", SDEC W, \" \", HEX B, \" \", BIN 5", "PRINT AT 3, 19, \"wrap\"",
            "PRINT AT 4, 10, DEC3 7, IHEX B, ISDEC W, DEC D", "PRINT AT 5, 1, " + row_5_items, "K = 8",
            "CURSOR K, 21", "PRINT \"Yz\"",
            "LCDWRITE 5, 60, [255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255]",
            "PRINT AT 6, 11, OR 1, \"O\", OR 0, XOR 1, \"X\", XOR 0", "PRINT AT 6, 1, INVERSE 1, \"I\", INVERSE 0, \"n\"",
            "LCDWRITE 6, 0, [85, 85, 85, 85, 85, 85]", "PRINT AT 7, 1, XOR 1, \"X\"", "B = 0", "PRINT XOR B, \"x\"",
            "PRINT AT 8, 1, \"<\", AT 8, 3, \">\""};
}

// The screen those lines draw, `row_5_text` being what the row-5 items show.
inline void Draw_glcd_rows_2_to_8(Glcd_screen& s, const std::string& row_5_text) {
    s.At(2, 1);
    s.Text("65531 -5 FB 101");
    s.At(3, 19);
    s.Text("wrap");
    s.At(4, 10);
    s.Text("007$FB#-5123456");
    s.At(5, 1);
    s.Text(row_5_text);
    s.At(8, 21);
    s.Text("Yz");
    s.Write(5, 60, std::vector<int>(12, 255));
    s.At(6, 11);
    s.or_mode = true;
    s.Text("O");
    s.or_mode = false;
    s.xor_mode = true;
    s.Text("X");
    s.xor_mode = false;
    s.At(6, 1);
    s.inverse = true;
    s.Text("I");
    s.inverse = false;
    s.Text("n");
    s.Write(6, 0, {85, 85, 85, 85, 85, 85});
    s.At(7, 1);
    s.xor_mode = true;
    s.Text("X");
    s.xor_mode = false;
    s.Text("x");
    s.At(8, 1);
    s.Text("<");
    s.At(8, 3);
    s.Text(">");
}

}  // namespace quarlo::test
