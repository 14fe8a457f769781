// The screen a graphic display program should leave, drawn by the test
// from the same rules as the library draws: pixels, column bytes of a page,
// and text in 6 x 8 cells with the cursor wrapping after column 21 and row 8,
// INVERSE, OR and XOR as the PRINT modifiers set them.
#pragma once

#include <gtest/gtest.h>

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

// PLOT of a border and a diagonal, UNPLOT of part of them, LCDWRITE across
// the half boundary and past the last column (bytes, a WORD, STR), values
// out of range at run time, PIXEL and LCDREAD reading back on both halves
// into READS[0] to READS[11]. The program declares X, Y (BYTE), W (WORD),
// A[3] and READS first.
struct Glcd_drawing_case {
    std::vector<std::string> lines;
    Glcd_screen screen;
    std::array<int, 12> reads;
};

inline Glcd_drawing_case Glcd_drawing_program() {
    Glcd_drawing_case c;
    c.lines = {"CLS", "FOR X = 0 TO 127", "PLOT 0, X", "PLOT 63, X", "NEXT", "FOR Y = 1 TO 62", "PLOT Y, 0",
               "PLOT Y, 127", "NEXT", "FOR X = 0 TO 63", "PLOT X, X + 32", "NEXT", "FOR X = 40 TO 49",
               "UNPLOT X, X + 32", "NEXT", "UNPLOT 63, 127", "LCDWRITE 2, 60, [1, 2, 4, 8, 16, 32, 64, 128]",
               "A[0] = 129", "A[1] = 66", "A[2] = 36", "W = 1023", "LCDWRITE 5, 126, [STR A, W]", "Y = 64",
               "PLOT Y, 5", "X = 128", "PLOT 5, X", "Y = 8", "LCDWRITE Y, 0, [255]", "READS[0] = PIXEL 30, 62",
               "READS[1] = PIXEL 30, 63", "READS[2] = PIXEL 45, 77", "READS[3] = LCDREAD 2, 63",
               "READS[4] = LCDREAD 2, 64", "READS[5] = LCDREAD 5, 127", "READS[6] = PIXEL 63, 126",
               "READS[7] = PIXEL 63, 127", "Y = 64", "READS[8] = PIXEL Y, 0", "X = 9", "READS[9] = LCDREAD 0, X",
               "READS[10] = PIXEL 0, 64 + X", "READS[11] = LCDREAD 2, 60 + 7"};
    Glcd_screen& s = c.screen;
    for (int x = 0; x < 128; ++x) s.Plot(0, x), s.Plot(63, x);
    for (int y = 1; y < 63; ++y) s.Plot(y, 0), s.Plot(y, 127);
    for (int x = 0; x < 64; ++x) s.Plot(x, x + 32);
    for (int x = 40; x < 50; ++x) s.Plot(x, x + 32, false);
    s.Plot(63, 127, false);
    s.Write(2, 60, {1, 2, 4, 8, 16, 32, 64, 128});
    s.Write(5, 126, {129, 66});
    c.reads = {1, 0, 0, 8, 16, 66, 1, 0, 0, 1, 1, 128};
    return c;
}

// The font in a serial EEPROM (gpsim's 24xx256 model, filled by the test)
// at slave address 3 on the default I2C pins (RA0 SDA, RA1 SCL, pulled up):
// character c at (c - 32) x 5. The EEPROM holds glyphs of the test's own,
// so the screen shows they were read from it, at the right places.
struct Glcd_eeprom_font_case {
    std::vector<std::string> setup;  // the gpsim commands of the EEPROM
    std::vector<std::string> lines;  // the program
    Glcd_screen screen;              // what it draws
};

inline Glcd_eeprom_font_case Glcd_eeprom_font() {
    Glcd_eeprom_font_case c;
    c.setup = {"module library libgpsim_modules", "module load e24xx256 font",
               "module load pullup pu_sda",       "module load pullup pu_scl",
               "module load pullup pu_a0",        "module load pullup pu_a1",
               "module load pulldown pd_a2",      "node i2c_sda",
               "attach i2c_sda porta0 font.SDA pu_sda.pin", "node i2c_scl",
               "attach i2c_scl porta1 font.SCL pu_scl.pin", "node ee_a0",
               "attach ee_a0 font.A0 pu_a0.pin", "node ee_a1", "attach ee_a1 font.A1 pu_a1.pin",
               "node ee_a2", "attach ee_a2 font.A2 pd_a2.pin"};
    const std::array<uint8_t, 5> a_glyph = {1, 2, 3, 4, 5}, b_glyph = {64, 32, 16, 8, 127}, wide = {127, 0, 127, 0, 127};
    auto fill = [&c](char ch, const std::array<uint8_t, 5>& glyph) {
        for (int i = 0; i < 5; ++i)
            c.setup.push_back("font.eeData[" + std::to_string((ch - 32) * 5 + i) + "] = " + std::to_string(glyph[i]));
    };
    fill('A', a_glyph);
    fill('B', b_glyph);
    fill('~', wide);
    c.lines = {"DECLARE FONT_ADDR 3", "DIM B AS BYTE", "B = 66", "CLS", "PRINT \"AB\", B, AT 3, 20, \"~A~\""};
    c.screen.Glyph(a_glyph);
    c.screen.Glyph(b_glyph);
    c.screen.Glyph(b_glyph);
    c.screen.At(3, 20);
    c.screen.Glyph(wide);
    c.screen.Glyph(a_glyph);
    c.screen.Glyph(wide);
    return c;
}

// The display at its default pins on PORTE (RW RE0, CS1 RE1, CS2 RE2:
// AN5..AN7 of the 16F877A and the 18F452) beside ADIN 0 at 2.5 V on RA0:
// the display's set-up makes its own pins digital and leaves AN0..AN4 to
// the converter (PCFG 0010), ADCON1's ADFM kept (right justified: 511).
// With ALL_DIGITAL ON first every pin stays digital (PCFG 011x): RA0 reads
// its pull-up. The set-up's write of 7 (every pin digital) made ADIN 0 read
// 0 and lost ADFM.
struct Glcd_analogue_case {
    std::string first;  // the line before the display's first statement
    int pcfg;           // ADCON1's PCFG after the display's set-up
    bool adin;          // ADIN 0 read, else RA0 read as a pin
};
inline const std::vector<std::string> Glcd_analogue_setup = Voltage_sources({{"porta0", 2.5}});
inline const Glcd_analogue_case Glcd_analogue_cases[] = {{"ADCON1 = %10000000", 2, true},
                                                          {"ALL_DIGITAL ON", 7, false}};

inline std::vector<std::string> Glcd_analogue_lines(const Glcd_analogue_case& c) {
    return {"DECLARE INTERNAL_FONT ON", "DECLARE ADIN_STIME 20", "DIM W0 AS WORD", "DIM SEL AS BYTE",
            "DIM PA AS BYTE", c.first, "PRINT AT 1, 1, \"A\"", "SEL = ADCON1",
            c.adin ? "W0 = ADIN 0" : "PA = PORTA & 1"};
}

inline void Expect_glcd_analogue(const Glcd_run& run, const Glcd_analogue_case& c) {
    Glcd_screen s;
    s.Text("A");
    EXPECT_TRUE(Same_picture(run.picture, s.picture));
    EXPECT_EQ(run.sim.byte("SEL") & 15, c.pcfg) << "ADCON1's PCFG after the display's set-up";
    if (c.adin) {
        EXPECT_EQ(run.sim.byte("SEL") & 128, 128) << "ADFM kept";
        EXPECT_EQ(run.sim.value("W0", 2), 511) << "ADIN 0 at 2.5 V";
    } else {
        EXPECT_EQ(run.sim.byte("PA"), 1) << "RA0 digital";
    }
}

}  // namespace quarlo::test
