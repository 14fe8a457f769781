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

}  // namespace quarlo::test
