#include "library/core14/Glcd_routines.h"

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "library/common/Glcd_display.h"
#include "library/common/Library_emission.h"
#include "library/common/Routine_template.h"
#include "library/core14/Library_writer_14.h"
#include "source/Text_list.h"
#include "symbols/Device_file.h"
#include "symbols/Settings_record.h"

namespace quarlo {

namespace {

constexpr std::array<std::string_view, 19> Work_registers = {
    "GLCD_FLAG", "GLCD_XPOS", "GLCD_YPOS", "GLCD_FONT", "GLCD_FONTH", "GLCD_PAGE", "GLCD_COL",
    "GLCD_BYTE", "GLCD_MASK", "GLCD_DATA", "GLCD_TEMP", "GLCD_COUNT", "GLCD_DLY",  "GLCD_CHAR",
    "GLCD_I",    "GLCD_PTR",  "GLCD_PTRH", "GLCD_GLYPH", "GEN",
};

// A bit of GLCD_FLAG as a template operand.
std::string Glcd_flag(int bit) { return "{GLCD_FLAG}," + std::to_string(bit); }

// The byte routines' bits of GLCD_COL and GLCD_PAGE: a column from 128 up
// is off the screen, a column from 64 up in the right half; a page
// counted up to 8 has passed the last.
constexpr int Off_screen_bit = 7;
constexpr int Right_half_bit = 6;
constexpr int Past_last_page_bit = 3;
static_assert(1 << Off_screen_bit == glcd::Width && 1 << Right_half_bit == glcd::Half_width &&
              1 << Past_last_page_bit == glcd::Pages);

// The bits above a limit of the form 2^n - 1: any set, the value is past it.
int Above(int limit) { return 0xFF & ~limit; }

// The data port's name: the port of LCD_DTPIN.
const std::string& Data_port() { return Settings.LCD_DTPIN.port; }

// The line of a chip select driven to select (on) or leave its half.
void Chip_select(const Port_pin& pin, bool on) {
    const bool high = on != (Settings.GLCD_CS_INVERT != 0);
    Library_instruction(std::string(high ? "\tbsf " : "\tbcf ") + Pin(pin));
}

// Instruction cycles at XTAL that last at least `nanoseconds`.
int Cycles_for(int64_t nanoseconds) {
    const int64_t xtal = std::max<int64_t>(Settings.XTAL, 1);
    return static_cast<int>(std::max<int64_t>(1, (nanoseconds * xtal + 3999) / 4000));
}

// The enable high time and the read delay in cycles.
int Enable_cycles() {
    return Cycles_for(Settings.GLCD_STROBE_DELAY > 0 ? int64_t{Settings.GLCD_STROBE_DELAY} * 1000 : 450);
}
int Read_cycles() {
    return Cycles_for(Settings.GLCD_READ_DELAY > 0 ? int64_t{Settings.GLCD_READ_DELAY} * 1000 : 320);
}

// Exactly `cycles` instruction cycles; W is lost, STATUS kept. A loop of m
// passes over GLCD_DLY takes 3m + 1 cycles.
void Delay_cycles(int cycles) {
    while (cycles > 6) {
        const int passes = std::min(255, (cycles - 1) / 3);
        Library_instruction("\tmovlw " + std::to_string(passes));
        T("\tmovwf {GLCD_DLY}");
        T("\tdecfsz {GLCD_DLY},f");
        Library_instruction("\tgoto $ - 1");
        cycles -= 3 * passes + 1;
    }
    for (; cycles >= 2; cycles -= 2) Library_instruction("\tgoto $ + 1");
    if (cycles == 1) Library_instruction("\tnop");
}

bool Eeprom_font() { return Settings.INTERNAL_FONT == 0; }

// Pins on PORTA or PORTE share the A/D inputs: they read as 0 while
// analogue, which would spoil every read-modify-write of their port.
void Digital_pins_14() {
    const std::vector<const Port_pin*> pins = Glcd_pins();
    const bool shared = std::any_of(pins.begin(), pins.end(),
                                    [](const Port_pin* pin) { return pin->port == "PORTA" || pin->port == "PORTE"; });
    if (!shared || !Library_has_register("ADCON1")) return;
    T("\tbsf {STATUS},5");
    Library_instruction("\tmovlw 7");
    T("\tmovwf {ADCON1}");
    T("\tbcf {STATUS},5");
}

// An I2C line driven low or released (open drain: the latch low, the
// direction bit choosing), then half a bit time of 5 us.
void I2c_line(const std::string& label, const Port_pin& pin, bool release) {
    Library_instruction(label + " bcf " + Pin(pin));
    T("\tbsf {STATUS},5");
    Library_instruction(std::string(release ? "\tbsf " : "\tbcf ") + Pin(pin));
    T("\tbcf {STATUS},5");
    Delay_cycles(Cycles_for(5000));
    Library_instruction("\treturn");
}

// The serial EEPROM font: glcd@fe reads the byte at GLCD_PTRH:GLCD_PTR
// into W: the address set by a write of two address bytes ended by a stop,
// then a read of one byte (not acknowledged) and a stop.
void Write_eeprom_font_reader() {
    const int control = 0xA0 | ((Settings.FONT_ADDR & 7) << 1);
    const std::string sda = Pin(Settings.SDA_PIN);
    Library_instruction("glcd@fe call glcd@i2s");
    Library_instruction("\tmovlw " + std::to_string(control));
    Library_instruction("\tcall glcd@i2w");
    T("\tmovf {GLCD_PTRH},w");
    Library_instruction("\tcall glcd@i2w");
    T("\tmovf {GLCD_PTR},w");
    Library_instruction("\tcall glcd@i2w");
    // A stop, then a start for the read from the address just set.
    Library_instruction("\tcall glcd@i2p");
    Library_instruction("\tcall glcd@i2s");
    Library_instruction("\tmovlw " + std::to_string(control | 1));
    Library_instruction("\tcall glcd@i2w");
    // Eight bits in, most significant first, then no acknowledge and the stop.
    Library_instruction("\tcall glcd@ih");
    Library_instruction("\tmovlw 8");
    T("\tmovwf {GLCD_COUNT}");
    Library_instruction("glcd@ir call glcd@kh");
    T("\tbcf {STATUS},0");
    Library_instruction("\tbtfsc " + sda);
    T("\tbsf {STATUS},0");
    T("\trlf {GLCD_TEMP},f");
    Library_instruction("\tcall glcd@kl");
    T("\tdecfsz {GLCD_COUNT},f");
    Library_instruction("\tgoto glcd@ir");
    Library_instruction("\tcall glcd@ih");
    Library_instruction("\tcall glcd@kh");
    Library_instruction("\tcall glcd@kl");
    Library_instruction("\tcall glcd@i2p");
    T("\tmovf {GLCD_TEMP},w");
    Library_instruction("\treturn");
    // Stop: SDA low, SCL released, then SDA released.
    Library_instruction("glcd@i2p call glcd@il");
    Library_instruction("\tcall glcd@kh");
    Library_instruction("\tgoto glcd@ih");
    // Start (also repeated): SDA and SCL released, SDA low, then SCL low.
    Library_instruction("glcd@i2s call glcd@ih");
    Library_instruction("\tcall glcd@kh");
    Library_instruction("\tcall glcd@il");
    Library_instruction("\tgoto glcd@kl");
    // W out, most significant bit first, and the ninth clock for the
    // acknowledge (not looked at: a missing EEPROM reads as 255s).
    T("glcd@i2w movwf {GLCD_TEMP}");
    Library_instruction("\tmovlw 8");
    T("\tmovwf {GLCD_COUNT}");
    T("glcd@iw rlf {GLCD_TEMP},f");
    T("\tbtfss {STATUS},0");
    Library_instruction("\tcall glcd@il");
    T("\tbtfsc {STATUS},0");
    Library_instruction("\tcall glcd@ih");
    Library_instruction("\tcall glcd@kh");
    Library_instruction("\tcall glcd@kl");
    T("\tdecfsz {GLCD_COUNT},f");
    Library_instruction("\tgoto glcd@iw");
    Library_instruction("\tcall glcd@ih");
    Library_instruction("\tcall glcd@kh");
    Library_instruction("\tgoto glcd@kl");
    I2c_line("glcd@il", Settings.SDA_PIN, false);
    I2c_line("glcd@ih", Settings.SDA_PIN, true);
    I2c_line("glcd@kl", Settings.SCL_PIN, false);
    I2c_line("glcd@kh", Settings.SCL_PIN, true);
}

// The code-memory font: W = the word at GLCD_PTRH:GLCD_PTR, read as CREAD
// reads.
void Write_flash_font_reader_14() {
    T("glcd@fr movf {GLCD_PTR},w");
    T("\tbsf {STATUS},6");
    T("\tmovwf {EEADR}");
    T("\tbcf {STATUS},6");
    T("\tmovf {GLCD_PTRH},w");
    T("\tbsf {STATUS},6");
    T("\tmovwf {EEADRH}");
    T("\tbsf {STATUS},5");
    T("\tbsf {EECON1},7");
    T("\tbsf {EECON1},0");
    Library_instruction("\tnop");
    Library_instruction("\tnop");
    T("\tbcf {STATUS},5");
    T("\tmovf {EEDAT},w");
    T("\tbcf {STATUS},6");
    Library_instruction("\treturn");
}

// The library's font from INC: 96 lines "cc: b0,b1,b2,b3,b4". Empty after a
// failure (reported). A line with another count of bytes is refused: the
// table would put every later character off by the difference.
std::vector<std::string> Font_lines() {
    const std::string path = Library.Inc_path + "GLCD_FONT.TXT";
    Text_list file;
    if (!file.load(path)) {
        Library_failure("Cannot find GLCD_FONT.TXT file. Make sure it's in the INC folder");
        return {};
    }
    std::vector<std::string> lines;
    int line_number = 0;
    for (const std::string& line : file.lines()) {
        ++line_number;
        const auto colon = line.find(':');
        if (colon == std::string::npos) continue;
        std::string bytes = line.substr(colon + 1);
        bytes.erase(std::remove_if(bytes.begin(), bytes.end(), [](char c) { return c == ' ' || c == '\t' || c == '\r'; }),
                    bytes.end());
        // The values between the commas; each must be there.
        const int values = bytes.empty() ? 0 : static_cast<int>(std::count(bytes.begin(), bytes.end(), ',')) + 1;
        const bool empty_value = bytes.empty() || bytes.front() == ',' || bytes.back() == ',' ||
                                 bytes.find(",,") != std::string::npos;
        if (values != glcd::Glyph_columns || empty_value) {
            Library_failure("GLCD_FONT.TXT in the INC folder: line " + std::to_string(line_number) +
                            " does not hold " + std::to_string(glcd::Glyph_columns) + " values (" +
                            (values != glcd::Glyph_columns ? std::to_string(values) + " found)" : "one is empty)"));
            return {};
        }
        lines.push_back(bytes);
    }
    if (lines.size() != static_cast<std::size_t>(glcd::Font_characters)) {
        Library_failure("GLCD_FONT.TXT in the INC folder does not hold 96 characters");
        return {};
    }
    return lines;
}

// The library's font as DATA words, one a byte.
void Write_font_words_14(std::span<const std::string> font) {
    for (const std::string& bytes : font) {
        Library_line("\tDATA " + bytes);
        Add_library_words(glcd::Glyph_columns);
    }
}

}  // namespace

std::span<const std::string_view> Glcd_work_registers() { return Work_registers; }

std::vector<const Port_pin*> Glcd_pins() {
    std::vector<const Port_pin*> pins = {&Settings.LCD_DTPIN, &Settings.LCD_RSPIN, &Settings.LCD_ENPIN,
                                         &Settings.LCD_RWPIN, &Settings.LCD_CS1PIN, &Settings.LCD_CS2PIN};
    if (Eeprom_font()) {
        pins.push_back(&Settings.SDA_PIN);
        pins.push_back(&Settings.SCL_PIN);
    }
    return pins;
}

void Write_glcd_startup_14() {
    // The set-up flag and the text cursor start at 0. A program that only
    // plots (#ENABLE of one routine) has no cursor registers to clear.
    for (const char* name : {"GLCD_FLAG", "GLCD_XPOS", "GLCD_YPOS"})
        if (Library_has_register(name)) T(std::string("\tclrf {") + name + "}");
}

void Write_glcd_setup_block_14() { Write_glcd_setup(Digital_pins_14); }

void Write_glcd_setup(void (*digital_pins)()) {
    const Port_pin& cs1 = Settings.LCD_CS1PIN;
    const Port_pin& cs2 = Settings.LCD_CS2PIN;
    T("glcd@set btfsc " + Glcd_flag(glcd::Flag_ready));
    Library_instruction("\treturn");
    digital_pins();
    // Enable low and both halves left before the pins become outputs, so
    // the display never sees a stray strobe.
    Library_instruction("\tbcf " + Pin(Settings.LCD_ENPIN));
    Chip_select(cs1, false);
    Chip_select(cs2, false);
    Library_instruction("\tbcf " + Pin(Settings.LCD_RWPIN));
    Library_instruction("\tbcf " + Pin(Settings.LCD_RSPIN));
    T("\tbsf {STATUS},5");
    for (const Port_pin* pin : std::initializer_list<const Port_pin*>{&Settings.LCD_ENPIN, &cs1, &cs2, &Settings.LCD_RWPIN, &Settings.LCD_RSPIN})
        Library_instruction("\tbcf " + Pin(*pin));
    Library_instruction("\tclrf " + Data_port());
    T("\tbcf {STATUS},5");
    T("\tbsf " + Glcd_flag(glcd::Flag_ready));
    // Each half: display on, start line 0.
    for (int half = 0; half < 2; ++half) {
        Chip_select(half == 0 ? cs2 : cs1, false);
        Chip_select(half == 0 ? cs1 : cs2, true);
        Library_instruction("\tmovlw " + Number(glcd::Display_on));
        Library_instruction("\tcall glcd@ins");
        Library_instruction("\tmovlw " + Number(glcd::Start_line));
        Library_instruction(half == 0 ? "\tcall glcd@ins" : "\tgoto glcd@ins");
    }
}

void Write_glcd_strobe_block_14() {
    const std::string rs = Pin(Settings.LCD_RSPIN), en = Pin(Settings.LCD_ENPIN);
    T("glcd@ins movwf {GLCD_DATA}");
    Library_instruction("\tcall glcd@bsy");
    Library_instruction("\tbcf " + rs);
    Library_instruction("\tgoto glcd@wr");
    T("glcd@dat movwf {GLCD_DATA}");
    Library_instruction("\tcall glcd@bsy");
    Library_instruction("\tbsf " + rs);
    Library_instruction("glcd@wr bcf " + Pin(Settings.LCD_RWPIN));
    T("\tmovf {GLCD_DATA},w");
    Library_instruction("\tmovwf " + Data_port());
    Library_instruction("\tbsf " + en);
    Delay_cycles(Enable_cycles() - 1);
    Library_instruction("\tbcf " + en);
    Library_instruction("\treturn");
    // The status of the selected half until it is not busy, at most 256
    // reads; the watchdog (when on) is cleared at each, so a long drawing
    // never lets it run out.
    T("glcd@bsy clrf {GLCD_COUNT}");
    Library_instruction("\tbcf " + rs);
    Library_line("glcd@bs1");
    T("{WDT}");
    Library_instruction("\tcall glcd@rdb");
    Library_instruction("\tandlw " + Number(glcd::Status_busy));
    T("\tbtfsc {STATUS},2");
    Library_instruction("\treturn");
    T("\tdecfsz {GLCD_COUNT},f");
    Library_instruction("\tgoto glcd@bs1");
    Library_instruction("\treturn");
}

void Write_glcd_readbyte_block_14() {
    const std::string en = Pin(Settings.LCD_ENPIN), rw = Pin(Settings.LCD_RWPIN), port = Data_port();
    const int read = Read_cycles(), high = Enable_cycles();
    // R/W high well before the enable rises (140 ns: two cycles at 40 MHz
    // on the 16-bit core); the display drives the bus only while enable is
    // high, so the port may still drive it meanwhile.
    Library_instruction("glcd@rdb bsf " + rw);
    T("\tbsf {STATUS},5");
    Library_instruction("\tmovlw 255");
    Library_instruction("\tmovwf " + port);
    T("\tbcf {STATUS},5");
    Library_instruction("\tbsf " + en);
    Delay_cycles(read - 1);
    Library_instruction("\tmovf " + port + ",w");
    T("\tmovwf {GLCD_TEMP}");
    // Enable stays high for its whole time: (read - 1) + 3 cycles so far.
    Delay_cycles(std::max(0, high - read - 2));
    Library_instruction("\tbcf " + en);
    Library_instruction("\tbcf " + rw);
    T("\tbsf {STATUS},5");
    Library_instruction("\tclrf " + port);
    T("\tbcf {STATUS},5");
    T("\tmovf {GLCD_TEMP},w");
    Library_instruction("\treturn");
}

void Write_glcd_check_page_block_14() {
    const Port_pin& cs1 = Settings.LCD_CS1PIN;
    const Port_pin& cs2 = Settings.LCD_CS2PIN;
    T("glcd@adr btfsc {GLCD_COL}," + Number(Right_half_bit));
    Library_instruction("\tgoto glcd@ad2");
    Chip_select(cs2, false);
    Chip_select(cs1, true);
    Library_instruction("\tgoto glcd@ad3");
    Library_line("glcd@ad2");
    Chip_select(cs1, false);
    Chip_select(cs2, true);
    T("glcd@ad3 movf {GLCD_PAGE},w");
    Library_instruction("\tandlw " + Number(glcd::Page_bits));
    Library_instruction("\tiorlw " + Number(glcd::Set_page));
    Library_instruction("\tcall glcd@ins");
    T("\tmovf {GLCD_COL},w");
    Library_instruction("\tandlw " + Number(glcd::Column_bits));
    Library_instruction("\tiorlw " + Number(glcd::Set_column));
    Library_instruction("\tgoto glcd@ins");
    T("glcd@lwa movwf {GLCD_COL}");
    T("\tmovf {GEN},w");
    T("\tmovwf {GLCD_PAGE}");
    Library_instruction("\tandlw " + Number(Above(glcd::Last_page)));
    T("\tbtfss {STATUS},2");
    T("\tbsf {GLCD_COL}," + Number(Off_screen_bit));
    Library_instruction("\treturn");
}

void Write_glcd_putbyte_block_14() {
    T("glcd@put movwf {GLCD_BYTE}");
    T("\tbtfsc {GLCD_COL}," + Number(Off_screen_bit));
    Library_instruction("\treturn");
    Library_instruction("\tcall glcd@set");
    Library_instruction("\tcall glcd@adr");
    T("\tmovf {GLCD_BYTE},w");
    Library_instruction("\tcall glcd@dat");
    T("\tincf {GLCD_COL},f");
    Library_instruction("\treturn");
}

void Write_glcd_getbyte_block_14() {
    const std::string rs = Pin(Settings.LCD_RSPIN);
    Library_instruction("glcd@lrd call glcd@lwa");
    T("glcd@get btfsc {GLCD_COL}," + Number(Off_screen_bit));
    Library_instruction("\tretlw 0");
    Library_instruction("\tcall glcd@set");
    Library_instruction("\tcall glcd@adr");
    // A dummy read first: the controller gives its previous latch.
    Library_instruction("\tcall glcd@bsy");
    Library_instruction("\tbsf " + rs);
    Library_instruction("\tcall glcd@rdb");
    Library_instruction("\tcall glcd@bsy");
    Library_instruction("\tbsf " + rs);
    Library_instruction("\tgoto glcd@rdb");
}

void Write_glcd_getpos_block_14() {
    T("glcd@yx movwf {GLCD_COL}");
    T("\tmovf {GEN},w");
    Library_instruction("\tandlw " + Number(Above(glcd::Last_y)));
    T("\tbtfss {STATUS},2");
    T("\tbsf {GLCD_COL}," + Number(Off_screen_bit));
    // The page: y shifted right three times (8 rows a page).
    static_assert(glcd::Page_rows == 8);
    T("\trrf {GEN},w");
    T("\tmovwf {GLCD_PAGE}");
    T("\trrf {GLCD_PAGE},f");
    T("\trrf {GLCD_PAGE},f");
    Library_instruction("\tmovlw " + Number(glcd::Last_page));
    T("\tandwf {GLCD_PAGE},f");
    // GLCD_MASK := 1 shifted left by the row in the page.
    Library_instruction("\tmovlw 1");
    T("\tmovwf {GLCD_MASK}");
    T("\tmovf {GEN},w");
    Library_instruction("\tandlw " + Number(glcd::Page_rows - 1));
    T("\tmovwf {GLCD_COUNT}");
    T("\tincf {GLCD_COUNT},f");
    T("glcd@yx1 decfsz {GLCD_COUNT},f");
    Library_instruction("\tgoto glcd@yx2");
    Library_instruction("\treturn");
    T("glcd@yx2 bcf {STATUS},0");
    T("\trlf {GLCD_MASK},f");
    Library_instruction("\tgoto glcd@yx1");
}

void Write_glcd_plot_block_14() {
    Library_instruction("glcd@plt call glcd@yx");
    Library_instruction("\tcall glcd@get");
    T("\tiorwf {GLCD_MASK},w");
    Library_instruction("\tgoto glcd@put");
    Library_instruction("glcd@unp call glcd@yx");
    Library_instruction("\tcall glcd@get");
    T("\tmovwf {GLCD_BYTE}");
    T("\tcomf {GLCD_MASK},w");
    T("\tandwf {GLCD_BYTE},w");
    Library_instruction("\tgoto glcd@put");
}

void Write_glcd_pixel_block_14() {
    Library_instruction("glcd@pix call glcd@yx");
    Library_instruction("\tcall glcd@get");
    T("\tandwf {GLCD_MASK},w");
    T("\tbtfss {STATUS},2");
    Library_instruction("\tmovlw 1");
    Library_instruction("\treturn");
}

void Write_glcd_cls_block_14() {
    Library_instruction("GLcd@Cls call glcd@set");
    T("\tclrf {GLCD_XPOS}");
    T("\tclrf {GLCD_YPOS}");
    T("\tclrf {GLCD_PAGE}");
    // Each page of each half: its address once, then 64 zero bytes.
    T("glcd@cl1 clrf {GLCD_COL}");
    Library_instruction("\tcall glcd@cl2");
    Library_instruction("\tmovlw " + Number(glcd::Half_width));
    T("\tmovwf {GLCD_COL}");
    Library_instruction("\tcall glcd@cl2");
    T("\tincf {GLCD_PAGE},f");
    T("\tbtfss {GLCD_PAGE}," + Number(Past_last_page_bit));
    Library_instruction("\tgoto glcd@cl1");
    Library_instruction("\treturn");
    Library_instruction("glcd@cl2 call glcd@adr");
    Library_instruction("\tmovlw " + Number(glcd::Half_width));
    T("\tmovwf {GLCD_I}");
    Library_instruction("glcd@cl3 movlw 0");
    Library_instruction("\tcall glcd@dat");
    T("\tdecfsz {GLCD_I},f");
    Library_instruction("\tgoto glcd@cl3");
    Library_instruction("\treturn");
}

void Write_glcd_cursor_block_14() {
    // Column: x = (column - 1) x 6 (three additions and a shift).
    static_assert(glcd::Cell_width == 6);
    T("glcd_cur movwf {GLCD_XPOS}");
    T("\tdecf {GLCD_XPOS},f");
    Library_instruction("\tmovlw " + Number(glcd::Text_columns));
    T("\tsubwf {GLCD_XPOS},w");
    T("\tbtfsc {STATUS},0");
    T("\tclrf {GLCD_XPOS}");
    T("\tmovf {GLCD_XPOS},w");
    T("\taddwf {GLCD_XPOS},f");
    T("\taddwf {GLCD_XPOS},f");
    T("\tbcf {STATUS},0");
    T("\trlf {GLCD_XPOS},f");
    // Row: page = row - 1.
    T("\tdecf {GEN},w");
    T("\tmovwf {GLCD_YPOS}");
    Library_instruction("\tandlw " + Number(Above(glcd::Text_rows - 1)));
    T("\tbtfss {STATUS},2");
    T("\tclrf {GLCD_YPOS}");
    Library_instruction("\treturn");
}

void Write_glcd_print_block_14() { Write_glcd_print(Write_flash_font_reader_14, Write_font_words_14); }

void Write_glcd_print(void (*code_font_reader)(), void (*font_table)(std::span<const std::string>)) {
    const bool flash = Device.FLASH_CAPABLE != 0;
    const bool eeprom = Eeprom_font();
    T("glcd@chr movwf {GLCD_CHAR}");
    Library_instruction("\tcall glcd@set");
    Library_instruction("\tmovlw " + Number(glcd::First_character));
    T("\tsubwf {GLCD_CHAR},f");
    Library_instruction("\tmovlw " + Number(glcd::Font_characters));
    T("\tsubwf {GLCD_CHAR},w");
    T("\tbtfsc {STATUS},0");
    Library_instruction("\treturn");
    // Past the last column: the next row, after the last row the first.
    Library_instruction("\tmovlw " + Number((glcd::Text_columns - 1) * glcd::Cell_width + 1));
    T("\tsubwf {GLCD_XPOS},w");
    T("\tbtfss {STATUS},0");
    Library_instruction("\tgoto glcd@ch1");
    T("\tclrf {GLCD_XPOS}");
    T("\tincf {GLCD_YPOS},f");
    Library_instruction("\tmovlw " + Number(glcd::Text_rows - 1));
    T("\tandwf {GLCD_YPOS},f");
    // The font pointer: (c - 32) x 5 from the font's start (x 4 + c).
    static_assert(glcd::Glyph_columns == 5);
    T("glcd@ch1 movf {GLCD_CHAR},w");
    T("\tmovwf {GLCD_PTR}");
    T("\tclrf {GLCD_PTRH}");
    T("\tbcf {STATUS},0");
    T("\trlf {GLCD_PTR},f");
    T("\trlf {GLCD_PTRH},f");
    T("\trlf {GLCD_PTR},f");
    T("\trlf {GLCD_PTRH},f");
    T("\tmovf {GLCD_CHAR},w");
    T("\taddwf {GLCD_PTR},f");
    T("\tbtfsc {STATUS},0");
    T("\tincf {GLCD_PTRH},f");
    if (flash) {
        T("\tbtfss " + Glcd_flag(glcd::Flag_font_table));
        Library_instruction("\tgoto glcd@ch2");
        T("\tmovf {GLCD_FONT},w");
        T("\taddwf {GLCD_PTR},f");
        T("\tbtfsc {STATUS},0");
        T("\tincf {GLCD_PTRH},f");
        T("\tmovf {GLCD_FONTH},w");
        T("\taddwf {GLCD_PTRH},f");
        Library_instruction("\tgoto glcd@ch6");
    }
    Library_line("glcd@ch2");
    if (!eeprom) {
        Library_instruction("\tmovlw low glcd@fnt");
        T("\taddwf {GLCD_PTR},f");
        T("\tbtfsc {STATUS},0");
        T("\tincf {GLCD_PTRH},f");
        Library_instruction("\tmovlw high glcd@fnt");
        T("\taddwf {GLCD_PTRH},f");
    }
    // Six columns: five of the font and a blank one.
    T("glcd@ch6 clrf {GLCD_I}");
    Library_instruction("glcd@ch3 movlw " + Number(glcd::Glyph_columns));
    T("\tsubwf {GLCD_I},w");
    Library_instruction("\tmovlw 0");
    T("\tbtfss {STATUS},0");
    Library_instruction("\tcall glcd@fb");
    T("\tmovwf {GLCD_GLYPH}");
    T("\tbtfsc " + Glcd_flag(glcd::Flag_inverse));
    T("\tcomf {GLCD_GLYPH},f");
    T("\tmovf {GLCD_YPOS},w");
    T("\tmovwf {GLCD_PAGE}");
    T("\tmovf {GLCD_XPOS},w");
    T("\taddwf {GLCD_I},w");
    T("\tmovwf {GLCD_COL}");
    // OR adds the character's pixels to those on the screen, XOR toggles them.
    T("\tmovf {GLCD_FLAG},w");
    Library_instruction("\tandlw " + Number(1 << glcd::Flag_or | 1 << glcd::Flag_xor));
    T("\tbtfsc {STATUS},2");
    Library_instruction("\tgoto glcd@ch4");
    Library_instruction("\tcall glcd@get");
    T("\tbtfss " + Glcd_flag(glcd::Flag_xor));
    T("\tiorwf {GLCD_GLYPH},f");
    T("\tbtfsc " + Glcd_flag(glcd::Flag_xor));
    T("\txorwf {GLCD_GLYPH},f");
    T("glcd@ch4 movf {GLCD_GLYPH},w");
    Library_instruction("\tcall glcd@put");
    T("\tincf {GLCD_I},f");
    Library_instruction("\tmovlw " + Number(glcd::Cell_width));
    T("\tsubwf {GLCD_I},w");
    T("\tbtfss {STATUS},2");
    Library_instruction("\tgoto glcd@ch3");
    Library_instruction("\tmovlw " + Number(glcd::Cell_width));
    T("\taddwf {GLCD_XPOS},f");
    Library_instruction("\treturn");
    // One font byte into W; the pointer moves on.
    Library_line("glcd@fb");
    if (flash && eeprom) {
        T("\tbtfss " + Glcd_flag(glcd::Flag_font_table));
        Library_instruction("\tgoto glcd@fb2");
    }
    if (flash || !eeprom) {
        Library_instruction("\tcall glcd@fr");
        Library_instruction("\tgoto glcd@fb3");
    }
    if (eeprom) Library_instruction("glcd@fb2 call glcd@fe");
    T("glcd@fb3 incf {GLCD_PTR},f");
    T("\tbtfsc {STATUS},2");
    T("\tincf {GLCD_PTRH},f");
    Library_instruction("\treturn");
    if (flash || !eeprom) code_font_reader();
    if (eeprom) {
        Write_eeprom_font_reader();
        return;
    }
    const std::vector<std::string> font = Font_lines();
    if (font.empty()) return;
    Library_line("glcd@fnt");
    font_table(font);
}

}  // namespace quarlo
