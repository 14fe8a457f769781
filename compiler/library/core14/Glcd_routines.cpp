#include "library/core14/Glcd_routines.h"

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "library/common/Glcd_display.h"
#include "library/common/Library_emission.h"
#include "library/common/Routine_template.h"
#include "library/common/Routine_timing.h"
#include "library/core14/Library_writer_14.h"
#include "library/core14/Startup_code.h"
#include "source/Text_list.h"
#include "symbols/Device_file.h"
#include "symbols/Settings_record.h"

namespace quarlo {

namespace {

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
    I(std::string(high ? "\tbsf " : "\tbcf ") + Pin(pin));
}

// The enable high time and the read delay in cycles.
int Enable_cycles() {
    return Cycles_lasting(Settings.GLCD_STROBE_DELAY > 0 ? int64_t{Settings.GLCD_STROBE_DELAY} * 1000 : 450);
}
int Read_cycles() {
    return Cycles_lasting(Settings.GLCD_READ_DELAY > 0 ? int64_t{Settings.GLCD_READ_DELAY} * 1000 : 320);
}

// Exactly `cycles` instruction cycles; W is lost, STATUS kept. A loop of m
// passes over GLCD_DLY takes 3m + 1 cycles.
void Delay_cycles(int cycles) {
    while (cycles > 6) {
        const int passes = std::min(255, (cycles - 1) / 3);
        I("\tmovlw " + std::to_string(passes));
        T("\tmovwf {GLCD_DLY}");
        T("\tdecfsz {GLCD_DLY},f");
        I("\tgoto $ - 1");
        cycles -= 3 * passes + 1;
    }
    for (; cycles >= 2; cycles -= 2) I("\tgoto $ + 1");
    if (cycles == 1) I("\tnop");
}

bool Eeprom_font() { return Settings.INTERNAL_FONT == 0; }

// The display's pins digital before they become outputs: a pin left
// analogue reads as 0, which would spoil every read-modify-write of its
// port and every read of the data bus and the busy flag.
void Digital_pins_14() { Write_digital_pins_14(Glcd_pin_bits(), "glcd@pc"); }

// An I2C line driven low or released (open drain: the latch low, the
// direction bit choosing), then half a bit time of 5 us.
void I2c_line(const std::string& label, const Port_pin& pin, bool release) {
    I(label + " bcf " + Pin(pin));
    T("\tbsf {STATUS},5");
    I(std::string(release ? "\tbsf " : "\tbcf ") + Pin(pin));
    T("\tbcf {STATUS},5");
    Delay_cycles(Cycles_lasting(5000));
    I("\treturn");
}

// The serial EEPROM font: glcd@fe reads the byte at GLCD_PTRH:GLCD_PTR
// into W: the address set by a write of two address bytes ended by a stop,
// then a read of one byte (not acknowledged) and a stop.
void Write_eeprom_font_reader() {
    const int control = 0xA0 | ((Settings.FONT_ADDR & 7) << 1);
    const std::string sda = Pin(Settings.SDA_PIN);
    I("glcd@fe call glcd@i2s");
    I("\tmovlw " + std::to_string(control));
    I("\tcall glcd@i2w");
    T("\tmovf {GLCD_PTRH},w");
    I("\tcall glcd@i2w");
    T("\tmovf {GLCD_PTR},w");
    I("\tcall glcd@i2w");
    // A stop, then a start for the read from the address just set.
    I("\tcall glcd@i2p");
    I("\tcall glcd@i2s");
    I("\tmovlw " + std::to_string(control | 1));
    I("\tcall glcd@i2w");
    // Eight bits in, most significant first, then no acknowledge and the stop.
    I("\tcall glcd@ih");
    I("\tmovlw 8");
    T("\tmovwf {GLCD_COUNT}");
    I("glcd@ir call glcd@kh");
    T("\tbcf {STATUS},0");
    I("\tbtfsc " + sda);
    T("\tbsf {STATUS},0");
    T("\trlf {GLCD_TEMP},f");
    I("\tcall glcd@kl");
    T("\tdecfsz {GLCD_COUNT},f");
    I("\tgoto glcd@ir");
    I("\tcall glcd@ih");
    I("\tcall glcd@kh");
    I("\tcall glcd@kl");
    I("\tcall glcd@i2p");
    T("\tmovf {GLCD_TEMP},w");
    I("\treturn");
    // Stop: SDA low, SCL released, then SDA released.
    I("glcd@i2p call glcd@il");
    I("\tcall glcd@kh");
    I("\tgoto glcd@ih");
    // Start (also repeated): SDA and SCL released, SDA low, then SCL low.
    I("glcd@i2s call glcd@ih");
    I("\tcall glcd@kh");
    I("\tcall glcd@il");
    I("\tgoto glcd@kl");
    // W out, most significant bit first, and the ninth clock for the
    // acknowledge (not looked at: a missing EEPROM reads as 255s).
    T("glcd@i2w movwf {GLCD_TEMP}");
    I("\tmovlw 8");
    T("\tmovwf {GLCD_COUNT}");
    T("glcd@iw rlf {GLCD_TEMP},f");
    T("\tbtfss {STATUS},0");
    I("\tcall glcd@il");
    T("\tbtfsc {STATUS},0");
    I("\tcall glcd@ih");
    I("\tcall glcd@kh");
    I("\tcall glcd@kl");
    T("\tdecfsz {GLCD_COUNT},f");
    I("\tgoto glcd@iw");
    I("\tcall glcd@ih");
    I("\tcall glcd@kh");
    I("\tgoto glcd@kl");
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
    I("\tnop");
    I("\tnop");
    T("\tbcf {STATUS},5");
    T("\tmovf {EEDAT},w");
    T("\tbcf {STATUS},6");
    I("\treturn");
}

// The library's font from INC: 96 lines "cc: b0,b1,b2,b3,b4". Empty after a
// failure (reported). A line with another count of bytes is refused: the
// table would put every later character off by the difference.
std::vector<std::string> Font_lines() {
    const std::string path = Library.Inc_path + "GLCD_FONT.TXT";
    Text_list file;
    if (!file.load(path)) {
        Library_file_failure("Cannot find GLCD_FONT.TXT file. Make sure it's in the INC folder");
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
            Library_file_failure("GLCD_FONT.TXT in the INC folder: line " + std::to_string(line_number) +
                                 " does not hold " + std::to_string(glcd::Glyph_columns) + " values (" +
                                 (values != glcd::Glyph_columns ? std::to_string(values) + " found)" : "one is empty)"));
            return {};
        }
        lines.push_back(bytes);
    }
    if (lines.size() != static_cast<std::size_t>(glcd::Font_characters)) {
        Library_file_failure("GLCD_FONT.TXT in the INC folder does not hold 96 characters");
        return {};
    }
    return lines;
}

// The library's font as DATA words, one a byte.
void Write_font_words_14(std::span<const std::string> font) {
    for (const std::string& bytes : font) {
        L("\tDATA " + bytes);
        Add_library_words(glcd::Glyph_columns);
    }
}

}  // namespace

std::span<const std::string_view> Glcd_work_registers() { return glcd::Work_registers; }

std::vector<const Port_pin*> Glcd_pins() {
    std::vector<const Port_pin*> pins = {&Settings.LCD_DTPIN, &Settings.LCD_RSPIN, &Settings.LCD_ENPIN,
                                         &Settings.LCD_RWPIN, &Settings.LCD_CS1PIN, &Settings.LCD_CS2PIN};
    if (Eeprom_font()) {
        pins.push_back(&Settings.SDA_PIN);
        pins.push_back(&Settings.SCL_PIN);
    }
    return pins;
}

std::vector<Port_pin> Glcd_pin_bits() {
    std::vector<Port_pin> bits;
    for (const Port_pin* pin : Glcd_pins()) {
        if (pin != &Settings.LCD_DTPIN) {
            bits.push_back(*pin);
            continue;
        }
        for (int bit = 0; bit < 8; ++bit) bits.push_back({pin->port, bit});
    }
    return bits;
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
    I("\treturn");
    digital_pins();
    // Enable low and both halves left before the pins become outputs, so
    // the display never sees a stray strobe.
    I("\tbcf " + Pin(Settings.LCD_ENPIN));
    Chip_select(cs1, false);
    Chip_select(cs2, false);
    I("\tbcf " + Pin(Settings.LCD_RWPIN));
    I("\tbcf " + Pin(Settings.LCD_RSPIN));
    T("\tbsf {STATUS},5");
    for (const Port_pin* pin : std::initializer_list<const Port_pin*>{&Settings.LCD_ENPIN, &cs1, &cs2, &Settings.LCD_RWPIN, &Settings.LCD_RSPIN})
        I("\tbcf " + Pin(*pin));
    I("\tclrf " + Data_port());
    T("\tbcf {STATUS},5");
    T("\tbsf " + Glcd_flag(glcd::Flag_ready));
    // Each half: display on, start line 0.
    for (int half = 0; half < 2; ++half) {
        Chip_select(half == 0 ? cs2 : cs1, false);
        Chip_select(half == 0 ? cs1 : cs2, true);
        I("\tmovlw " + Number(glcd::Display_on));
        I("\tcall glcd@ins");
        I("\tmovlw " + Number(glcd::Start_line));
        I(half == 0 ? "\tcall glcd@ins" : "\tgoto glcd@ins");
    }
}

void Write_glcd_strobe_block_14() {
    const std::string rs = Pin(Settings.LCD_RSPIN), en = Pin(Settings.LCD_ENPIN);
    T("glcd@ins movwf {GLCD_DATA}");
    I("\tcall glcd@bsy");
    I("\tbcf " + rs);
    I("\tgoto glcd@wr");
    T("glcd@dat movwf {GLCD_DATA}");
    I("\tcall glcd@bsy");
    I("\tbsf " + rs);
    I("glcd@wr bcf " + Pin(Settings.LCD_RWPIN));
    T("\tmovf {GLCD_DATA},w");
    I("\tmovwf " + Data_port());
    I("\tbsf " + en);
    Delay_cycles(Enable_cycles() - 1);
    I("\tbcf " + en);
    I("\treturn");
    // The status of the selected half until it is not busy, at most 256
    // reads; the watchdog (when on) is cleared at each, so a long drawing
    // never lets it run out.
    T("glcd@bsy clrf {GLCD_COUNT}");
    I("\tbcf " + rs);
    L("glcd@bs1");
    T("{WDT}");
    I("\tcall glcd@rdb");
    I("\tandlw " + Number(glcd::Status_busy));
    T("\tbtfsc {STATUS},2");
    I("\treturn");
    T("\tdecfsz {GLCD_COUNT},f");
    I("\tgoto glcd@bs1");
    I("\treturn");
}

void Write_glcd_readbyte_block_14() {
    const std::string en = Pin(Settings.LCD_ENPIN), rw = Pin(Settings.LCD_RWPIN), port = Data_port();
    const int read = Read_cycles(), high = Enable_cycles();
    // R/W high well before the enable rises (140 ns: two cycles at 40 MHz
    // on the 16-bit core); the display drives the bus only while enable is
    // high, so the port may still drive it meanwhile.
    I("glcd@rdb bsf " + rw);
    T("\tbsf {STATUS},5");
    I("\tmovlw 255");
    I("\tmovwf " + port);
    T("\tbcf {STATUS},5");
    I("\tbsf " + en);
    Delay_cycles(read - 1);
    I("\tmovf " + port + ",w");
    T("\tmovwf {GLCD_TEMP}");
    // Enable stays high for its whole time: (read - 1) + 3 cycles so far.
    Delay_cycles(std::max(0, high - read - 2));
    I("\tbcf " + en);
    I("\tbcf " + rw);
    T("\tbsf {STATUS},5");
    I("\tclrf " + port);
    T("\tbcf {STATUS},5");
    T("\tmovf {GLCD_TEMP},w");
    I("\treturn");
}

void Write_glcd_check_page_block_14() {
    const Port_pin& cs1 = Settings.LCD_CS1PIN;
    const Port_pin& cs2 = Settings.LCD_CS2PIN;
    T("glcd@adr btfsc {GLCD_COL}," + Number(Right_half_bit));
    I("\tgoto glcd@ad2");
    Chip_select(cs2, false);
    Chip_select(cs1, true);
    I("\tgoto glcd@ad3");
    L("glcd@ad2");
    Chip_select(cs1, false);
    Chip_select(cs2, true);
    T("glcd@ad3 movf {GLCD_PAGE},w");
    I("\tandlw " + Number(glcd::Page_bits));
    I("\tiorlw " + Number(glcd::Set_page));
    I("\tcall glcd@ins");
    T("\tmovf {GLCD_COL},w");
    I("\tandlw " + Number(glcd::Column_bits));
    I("\tiorlw " + Number(glcd::Set_column));
    I("\tgoto glcd@ins");
    T("glcd@lwa movwf {GLCD_COL}");
    T("\tmovf {GEN},w");
    T("\tmovwf {GLCD_PAGE}");
    I("\tandlw " + Number(Above(glcd::Last_page)));
    T("\tbtfss {STATUS},2");
    T("\tbsf {GLCD_COL}," + Number(Off_screen_bit));
    I("\treturn");
}

void Write_glcd_putbyte_block_14() {
    T("glcd@put movwf {GLCD_BYTE}");
    T("\tbtfsc {GLCD_COL}," + Number(Off_screen_bit));
    I("\treturn");
    I("\tcall glcd@set");
    I("\tcall glcd@adr");
    T("\tmovf {GLCD_BYTE},w");
    I("\tcall glcd@dat");
    T("\tincf {GLCD_COL},f");
    I("\treturn");
}

void Write_glcd_getbyte_block_14() {
    const std::string rs = Pin(Settings.LCD_RSPIN);
    I("glcd@lrd call glcd@lwa");
    T("glcd@get btfsc {GLCD_COL}," + Number(Off_screen_bit));
    I("\tretlw 0");
    I("\tcall glcd@set");
    I("\tcall glcd@adr");
    // A dummy read first: the controller gives its previous latch.
    I("\tcall glcd@bsy");
    I("\tbsf " + rs);
    I("\tcall glcd@rdb");
    I("\tcall glcd@bsy");
    I("\tbsf " + rs);
    I("\tgoto glcd@rdb");
}

void Write_glcd_getpos_block_14() {
    T("glcd@yx movwf {GLCD_COL}");
    T("\tmovf {GEN},w");
    I("\tandlw " + Number(Above(glcd::Last_y)));
    T("\tbtfss {STATUS},2");
    T("\tbsf {GLCD_COL}," + Number(Off_screen_bit));
    // The page: y shifted right three times (8 rows a page).
    static_assert(glcd::Page_rows == 8);
    T("\trrf {GEN},w");
    T("\tmovwf {GLCD_PAGE}");
    T("\trrf {GLCD_PAGE},f");
    T("\trrf {GLCD_PAGE},f");
    I("\tmovlw " + Number(glcd::Last_page));
    T("\tandwf {GLCD_PAGE},f");
    // GLCD_MASK := 1 shifted left by the row in the page.
    I("\tmovlw 1");
    T("\tmovwf {GLCD_MASK}");
    T("\tmovf {GEN},w");
    I("\tandlw " + Number(glcd::Page_rows - 1));
    T("\tmovwf {GLCD_COUNT}");
    T("\tincf {GLCD_COUNT},f");
    T("glcd@yx1 decfsz {GLCD_COUNT},f");
    I("\tgoto glcd@yx2");
    I("\treturn");
    T("glcd@yx2 bcf {STATUS},0");
    T("\trlf {GLCD_MASK},f");
    I("\tgoto glcd@yx1");
}

void Write_glcd_plot_block_14() {
    I("glcd@plt call glcd@yx");
    I("\tcall glcd@get");
    T("\tiorwf {GLCD_MASK},w");
    I("\tgoto glcd@put");
    I("glcd@unp call glcd@yx");
    I("\tcall glcd@get");
    T("\tmovwf {GLCD_BYTE}");
    T("\tcomf {GLCD_MASK},w");
    T("\tandwf {GLCD_BYTE},w");
    I("\tgoto glcd@put");
}

void Write_glcd_pixel_block_14() {
    I("glcd@pix call glcd@yx");
    I("\tcall glcd@get");
    T("\tandwf {GLCD_MASK},w");
    T("\tbtfss {STATUS},2");
    I("\tmovlw 1");
    I("\treturn");
}

void Write_glcd_cls_block_14() {
    I("GLcd@Cls call glcd@set");
    T("\tclrf {GLCD_XPOS}");
    T("\tclrf {GLCD_YPOS}");
    T("\tclrf {GLCD_PAGE}");
    // Each page of each half: its address once, then 64 zero bytes.
    T("glcd@cl1 clrf {GLCD_COL}");
    I("\tcall glcd@cl2");
    I("\tmovlw " + Number(glcd::Half_width));
    T("\tmovwf {GLCD_COL}");
    I("\tcall glcd@cl2");
    T("\tincf {GLCD_PAGE},f");
    T("\tbtfss {GLCD_PAGE}," + Number(Past_last_page_bit));
    I("\tgoto glcd@cl1");
    I("\treturn");
    I("glcd@cl2 call glcd@adr");
    I("\tmovlw " + Number(glcd::Half_width));
    T("\tmovwf {GLCD_I}");
    I("glcd@cl3 movlw 0");
    I("\tcall glcd@dat");
    T("\tdecfsz {GLCD_I},f");
    I("\tgoto glcd@cl3");
    I("\treturn");
}

void Write_glcd_cursor_block_14() {
    // Column: x = (column - 1) x 6 (three additions and a shift).
    static_assert(glcd::Cell_width == 6);
    T("glcd_cur movwf {GLCD_XPOS}");
    T("\tdecf {GLCD_XPOS},f");
    I("\tmovlw " + Number(glcd::Text_columns));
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
    I("\tandlw " + Number(Above(glcd::Text_rows - 1)));
    T("\tbtfss {STATUS},2");
    T("\tclrf {GLCD_YPOS}");
    I("\treturn");
}

void Write_glcd_print_block_14() { Write_glcd_print(Write_flash_font_reader_14, Write_font_words_14); }

void Write_glcd_print(void (*code_font_reader)(), void (*font_table)(std::span<const std::string>)) {
    const bool flash = Device.FLASH_CAPABLE != 0;
    const bool eeprom = Eeprom_font();
    T("glcd@chr movwf {GLCD_CHAR}");
    I("\tcall glcd@set");
    I("\tmovlw " + Number(glcd::First_character));
    T("\tsubwf {GLCD_CHAR},f");
    I("\tmovlw " + Number(glcd::Font_characters));
    T("\tsubwf {GLCD_CHAR},w");
    T("\tbtfsc {STATUS},0");
    I("\treturn");
    // Past the last column: the next row, after the last row the first.
    I("\tmovlw " + Number((glcd::Text_columns - 1) * glcd::Cell_width + 1));
    T("\tsubwf {GLCD_XPOS},w");
    T("\tbtfss {STATUS},0");
    I("\tgoto glcd@ch1");
    T("\tclrf {GLCD_XPOS}");
    T("\tincf {GLCD_YPOS},f");
    I("\tmovlw " + Number(glcd::Text_rows - 1));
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
        I("\tgoto glcd@ch2");
        T("\tmovf {GLCD_FONT},w");
        T("\taddwf {GLCD_PTR},f");
        T("\tbtfsc {STATUS},0");
        T("\tincf {GLCD_PTRH},f");
        T("\tmovf {GLCD_FONTH},w");
        T("\taddwf {GLCD_PTRH},f");
        I("\tgoto glcd@ch6");
    }
    L("glcd@ch2");
    if (!eeprom) {
        I("\tmovlw low glcd@fnt");
        T("\taddwf {GLCD_PTR},f");
        T("\tbtfsc {STATUS},0");
        T("\tincf {GLCD_PTRH},f");
        I("\tmovlw high glcd@fnt");
        T("\taddwf {GLCD_PTRH},f");
    }
    // Six columns: five of the font and a blank one.
    T("glcd@ch6 clrf {GLCD_I}");
    I("glcd@ch3 movlw " + Number(glcd::Glyph_columns));
    T("\tsubwf {GLCD_I},w");
    I("\tmovlw 0");
    T("\tbtfss {STATUS},0");
    I("\tcall glcd@fb");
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
    I("\tandlw " + Number(1 << glcd::Flag_or | 1 << glcd::Flag_xor));
    T("\tbtfsc {STATUS},2");
    I("\tgoto glcd@ch4");
    I("\tcall glcd@get");
    T("\tbtfss " + Glcd_flag(glcd::Flag_xor));
    T("\tiorwf {GLCD_GLYPH},f");
    T("\tbtfsc " + Glcd_flag(glcd::Flag_xor));
    T("\txorwf {GLCD_GLYPH},f");
    T("glcd@ch4 movf {GLCD_GLYPH},w");
    I("\tcall glcd@put");
    T("\tincf {GLCD_I},f");
    I("\tmovlw " + Number(glcd::Cell_width));
    T("\tsubwf {GLCD_I},w");
    T("\tbtfss {STATUS},2");
    I("\tgoto glcd@ch3");
    I("\tmovlw " + Number(glcd::Cell_width));
    T("\taddwf {GLCD_XPOS},f");
    I("\treturn");
    // One font byte into W; the pointer moves on.
    L("glcd@fb");
    if (flash && eeprom) {
        T("\tbtfss " + Glcd_flag(glcd::Flag_font_table));
        I("\tgoto glcd@fb2");
    }
    if (flash || !eeprom) {
        I("\tcall glcd@fr");
        I("\tgoto glcd@fb3");
    }
    if (eeprom) I("glcd@fb2 call glcd@fe");
    T("glcd@fb3 incf {GLCD_PTR},f");
    T("\tbtfsc {STATUS},2");
    T("\tincf {GLCD_PTRH},f");
    I("\treturn");
    if (flash || !eeprom) code_font_reader();
    if (eeprom) {
        Write_eeprom_font_reader();
        return;
    }
    const std::vector<std::string> font = Font_lines();
    if (font.empty()) return;
    L("glcd@fnt");
    font_table(font);
}

}  // namespace quarlo
