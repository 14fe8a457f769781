// The settings record: every compile setting the program chooses with
// DECLARE (or an option word alone), SET_DEFAULTS, REMARKS and MACRO_PARAMS,
// and the set-up state of DEVICE, CONFIG, SET_OSCCAL and the interrupt and
// debug statements.
//
// Lifetime. Before every pass Reset_settings_for_pass() returns the settings
// to their defaults and clears every given flag, so a setting holds from the
// statement that sets it to the end of the pass. Kept from pass to pass:
// XTAL, the Device_info values a DECLARE overrides, the USB file names,
// Device_name, Config_text, Osccal_value, the interrupt handler labels,
// Debug_record_flag, Debug_routine_label and Interrupt_check_label.
//
// DECLARE [option] [=] value. The 107 option words and their value forms:
//   constant   a constant expression          DECLARE XTAL 20
//   switch     ON TRUE 1 / OFF FALSE 0        DECLARE WATCHDOG ON
//   words      one of the option's words      DECLARE HSERIAL_PARITY EVEN
//   port.bit   a port with a bit below 8      DECLARE RSOUT_PIN PORTB.0
//   port       PORTA..PORTE or GPIO           DECLARE KEYPAD_PORT PORTB
//   quoted     a file name in quotes          DECLARE USB_DESCRIPTOR "DESC.ASM"
// The value is the whole rest of the statement. A value the option cannot
// take is one error naming the option and what it takes ("Invalid
// HSERIAL_PARITY value 'JUNK'. Only EVEN, ODD, 1 or 0 allowed"), and the
// option stays free: a word of no list, text after the value, a quote that
// opens no character, a number with letters that are none of its digits, a
// number with a fraction. A number past 32 bits is out of range ("XTAL
// 4294967296 is out of range. Only 1 to 64 allowed"), never wrapped. XTAL
// alone takes a fraction: the whole MHz below it are used, with a warning
// naming them.
// Repeat rule of an option within one pass: "once" options warn and ignore a
// second DECLARE; PIC_PAGES, WATCHDOG, BOOTLOADER and ICD warn and take it;
// BYTE_MATH, SHOW_SYSTEM_VARIABLES and BANK4_START..BANKA_END take every one.
// An option word that is none of the 107 is passed to the assembler as
// "\t#Define " + the rest of the statement as written.
#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <string_view>

namespace quarlo {

// A port and bit setting (PORTB.0): a port name of up to 6 characters.
struct Port_pin {
    std::string port;
    int32_t bit = 0;
};

inline constexpr std::size_t Port_name_max_length = 6;
inline constexpr std::size_t Usb_file_name_max_length = 49;
inline constexpr std::size_t Config_text_max_length = 250;
inline constexpr std::size_t Handler_label_max_length = 32;
// The cursor addresses of one alphanumeric display line: a column of PRINT AT
// or CURSOR is at most this, so that no line's base plus the column wraps
// round into another display command.
inline constexpr int Lcd_line_columns = 40;

// The watchdog as the program's CONFIG sets its enable field (the
// fuses' value, all ones where no fuse clears a bit, as an erased part
// holds them; Watchdog_fuse_field_of_part gives the field).
// A CONFIG statement gives it, and so do the __CONFIG and CONFIG lines of
// the program's assembler (ASM blocks, @ lines).
struct Config_watchdog {
    bool read = false;  // a CONFIG on a part whose fuses name the field
    bool on = false;    // the field as WDT_ON leaves it: the watchdog runs, asleep too
    bool off = false;   // the field as WDT_OFF leaves it
    std::string fuse;   // the fuse, as written, that took the field from on
    uint32_t bits = 0;  // the field's bits (read)
};

struct Settings_record {
    // ---- DECLARE options (defaults are the values at each pass start) ----
    int32_t XTAL = 4;              // MHz; not reset per pass (4 before passes 1 and 2)
    int32_t SERIAL_BAUD = 9600;
    int32_t RSOUT_PACE = 0;
    int32_t RSIN_TIMEOUT = 10000;
    int32_t RSOUT_MODE = 1;        // 0 true, 1 inverted
    int32_t RSIN_MODE = 1;
    int32_t SERIAL_DATA = 0;
    Port_pin RSOUT_PIN{"PORTB", 0};
    Port_pin RSIN_PIN{"PORTB", 1};
    Port_pin SDA_PIN{"PORTA", 0};  // PORTB on the 12-bit core
    Port_pin SCL_PIN{"PORTA", 1};
    uint8_t SLOW_BUS = 0;
    uint8_t INTERNAL_BUS = 0;
    uint8_t BUS_SCL = 0;
    int32_t HBUS_BITRATE = 9;      // XTAL * 1000 / 400 - 1 at the pass start
    Port_pin LCD_DTPIN{"PORTB", 4};
    Port_pin LCD_RSPIN{"PORTB", 3};
    Port_pin LCD_ENPIN{"PORTB", 2};
    Port_pin LCD_RWPIN{"PORTE", 0};
    Port_pin LCD_CS1PIN{"PORTE", 1};
    Port_pin LCD_CS2PIN{"PORTE", 2};
    int32_t LCD_INTERFACE = 4;
    int32_t LCD_LINES = 2;
    int32_t LCD_TYPE = 0;          // 0 alphanumeric, 1 graphic
    uint8_t INTERNAL_FONT = 0;
    int32_t FONT_ADDR = 0;
    uint8_t GLCD_CS_INVERT = 0;
    int32_t GLCD_STROBE_DELAY = 0;
    int32_t GLCD_READ_DELAY = 0;
    std::string KEYPAD_PORT = "PORTB";
    int32_t BUTTON_DELAY = 50;
    int32_t SHIFT_DELAYUS = 0;
    int32_t ADIN_TAD = 3;          // 0 2_FOSC, 1 8_FOSC, 2 32_FOSC, 3 FRC
    int32_t ADIN_STIME = 50;
    int32_t ADIN_RES = 0;          // 0: the device's resolution
    int32_t PULSIN_MAXIMUM = 0;
    uint8_t HSERIAL_PARITY = 0;    // 1 even, 0 odd
    int32_t HSERIAL_SPBRG = 32;
    int32_t HSERIAL_TXSTA = 32;
    int32_t HSERIAL_RCSTA = 144;
    int32_t HSERIAL_BAUD = 2400;
    uint8_t HSERIAL_CLEAR = 1;
    // Empty port: not declared, HPWM takes the part's own pin (Ccp_pins.h).
    Port_pin CCP1_PIN{};
    Port_pin CCP2_PIN{};
    uint8_t SIGNED_DWORD_TERMS = 0;
    uint8_t XIN_TRANSLATE = 0;
    uint8_t XOUT_TRANSLATE = 0;
    uint8_t Byte_math_flag = 0;    // BYTE_MATH
    uint8_t SHOW_SYSTEM_VARIABLES = 0;
    std::string USB_DESCRIPTOR;    // not reset per pass
    std::string USB_CLASS_FILE;    // not reset per pass
    uint8_t USB_SHOW_ENUM = 0;
    uint8_t USB_COUNT_ERRORS = 0;
    uint8_t LIBRARY = 1;
    uint8_t BOOTLOADER = 1;
    uint8_t Bootloader_low_memory = 0;
    uint8_t ICD = 0;
    uint8_t WATCHDOG = 0;
    uint8_t BANK_SELECT_SWITCH = 0;

    // One byte per "once" or "override" option word: taken in this pass.
    std::map<std::string, uint8_t, std::less<>> Declare_given_flags;
    // Where each option was last taken in this pass: its line (1-based) and
    // file, for the messages of the library writers that a DECLARE asked for
    // (and the DEVICE and ON_INTERRUPT statements, by their words).
    struct Declare_place {
        int32_t line = 0;
        std::string file;
    };
    std::map<std::string, Declare_place, std::less<>> Declare_places;
    // The first statement of this pass (line 0: none): where a failure of
    // the library writers that no DECLARE asked for is named.
    Declare_place First_statement;
    // The first statement of this pass compiled for an alphanumeric display
    // (PRINT, CLS or CURSOR on the 14- and 16-bit cores): its word and place
    // (line 0: none). A DECLARE LCD_TYPE GRAPHIC below it is an error at its
    // line: the library then writes no alphanumeric display routine.
    std::string Alphanumeric_display_word;
    Declare_place Alphanumeric_display_place;

    // ---- REMARKS and MACRO_PARAMS (1 at every pass start) ----
    uint8_t File_markers_flag = 1;
    uint8_t Macro_params_flag = 1;
    // 1 once ALL_DIGITAL has been compiled: ADIN then makes its channel analogue.
    uint8_t All_digital_used_flag = 0;
    // The addresses of the part's analogue-select registers (ANSEL ..., or
    // ADCON1's port configuration) that ALL_DIGITAL ON or an assignment has
    // written in this pass; those of the pass before are kept, so that the
    // analogue-pin warning knows the whole program. The pins it warned of in
    // this pass, each once.
    std::set<int32_t> Analogue_selects_written;
    std::set<int32_t> Analogue_selects_written_before;
    std::set<std::string> Analogue_pins_warned;
    // The bit times (bits 0 to 12 of the mode word) of the SERIN and SEROUT
    // statements whose mode word is one constant, and whether any takes its
    // mode word at run time, in this pass and the pass before: with one bit
    // time and none at run time the 16-bit library times every bit by
    // constants.
    std::set<int32_t> Serial_bit_times;
    std::set<int32_t> Serial_bit_times_before;
    bool Serial_mode_at_run_time = false;
    bool Serial_mode_at_run_time_before = false;

    // Ports_present_flags: the device has PORTA, PORTB (or GPIO), PORTC,
    // PORTD, PORTE; set from the device's ports at each pass start.
    uint8_t Port_a_present = 0;
    uint8_t Port_b_present = 0;
    uint8_t Port_c_present = 0;
    uint8_t Port_d_present = 0;
    uint8_t Port_e_present = 0;

    // ---- Set-up statements ----
    // The part the program is compiled for: the last DEVICE of pass 1 (at
    // most 19 characters), kept through the later passes.
    std::string Device_name = "16F84";
    std::string Device_statement_name;  // the name the last DEVICE of this pass gave
    std::string Config_text;            // "\t__CONFIG " + fuses joined by "&"
    uint8_t Config_given_flag = 0;      // CONFIG met in this pass
    // The watchdog as this pass's CONFIG leaves it, and as the pass before
    // left it at its end (the whole program's, for a statement above the
    // CONFIG and for pass 4's warnings).
    Config_watchdog Watchdog_config;
    Config_watchdog Watchdog_config_before;
    // Per macro (upper-case name), what the configuration lines of its
    // body (and of the macros it calls) leave the watchdog as: the
    // assembler writes them only where the macro is invoked.
    std::map<std::string, Config_watchdog> Macro_watchdog_configs;
    // WATCHDOG at the end of the pass before: the setting the library's
    // routines are written with.
    uint8_t WATCHDOG_before = 0;
    int32_t Osccal_value = 0;           // SET_OSCCAL value (12-bit core), 0..255
    // Interrupt_handler_labels: ON_INTERRUPT's label, its high-priority
    // copy and ON_LOW_INTERRUPT's label (16-bit core); all three kept from
    // pass to pass, so a handler is known wherever it stands.
    std::string Interrupt_label;
    std::string High_interrupt_label;
    std::string Low_interrupt_label;
    // Statement prologue: write a debug record / an interrupt-check call
    // before most statements.
    uint8_t Debug_record_flag = 0;
    uint8_t Interrupt_check_flag = 0;
    std::string Debug_routine_label;    // ON DEBUG's label
    // The first USB statement of the pass looked for the USB support files.
    uint8_t Usb_files_checked_flag = 0;
    // A SELECT was refused in this pass: its CASE and ENDSELECT lines pass.
    uint8_t Select_met_flag = 0;
    std::string Interrupt_check_label;  // "INT@LBL1" after ON INTERRUPT
    // Defaults files found missing and announced in this compile.
    std::set<std::string, std::less<>> Announced_missing_defaults;
    // EEPROM data bytes of the program in this pass (read by the driver).
    int32_t Eeprom_data_bytes = 0;

    void reset() { *this = Settings_record{}; }
};

extern Settings_record Settings;

// The watchdog record takes what a configuration line leaves (a field not
// worked out: {}): inside the body of `open_macro` (not "") that macro's
// record, which its invocations take; elsewhere the program's, and one
// that leaves the watchdog on while the library's loops do not clear it
// (WATCHDOG off at the program's end) is warned of on the cursor's line.
void Record_watchdog(const Config_watchdog& config, std::string_view open_macro);
// An invocation of `macro` (in the body of `open_macro`, or "") takes what
// its body's configuration lines leave the watchdog as, if any.
void Record_macro_watchdog(std::string_view macro, std::string_view open_macro);

// Records the statement at the cursor's line as the place of `word` in
// Declare_places.
void Note_declare_place(std::string_view word);

// Before every pass (called by Reset_pass_settings): every DECLARE setting
// but XTAL and the Device_info overrides takes its default, every given flag
// is cleared, Config_given_flag, Bootloader_low_memory, Byte_math_flag,
// Interrupt_check_flag and the ON_INTERRUPT label are cleared,
// File_markers_flag and the MACRO_PARAMS switch become 1, HBUS_BITRATE is
// computed from XTAL, the ports-present flags follow the device's ports
// (Device_has_port; port B is set for every device), and the DATA table
// state is emptied.
void Reset_settings_for_pass();

// The ports-present flag of a port letter 'A' to 'E' (B also stands for
// GPIO); false for any other letter.
bool Port_present(char letter);

// DECLARE: with_declare 1 after the word DECLARE (the option word is read
// next), 0 when the statement word is itself the option word.
void Compile_declare(bool with_declare);

// True when the word may open a DECLARE statement by itself (the option
// words accepted alone, in the dispatcher's order).
bool Is_declare_option_word(std::string_view word);

// The number of DECLARE option words (107).
std::size_t Declare_option_count();
// The option word at an index below Declare_option_count(), in the order
// DECLARE compares them.
std::string_view Declare_option_word(std::size_t index);

// "ON" "TRUE" "1" -> true; "OFF" "FALSE" "0" -> false; any other word
// reports "Invalid switch", an empty one error 15; both give false.
bool Parse_switch(std::string_view word);

// Reads a port.bit operand; true with the port and bit in `into` when it is
// a BIT operand with a bit below 8.
bool Parse_port_pin(Port_pin& into);

// "<option> <value> is out of range. Only <low> to <high> allowed": a DECLARE
// value, or a statement's constant that the same limits hold.
void Report_out_of_range(std::string_view option, std::string_view value, int64_t low, int64_t high);

// REMARKS [=] ON|OFF, MACRO_PARAMS [=] ON|OFF, DEFINE text.
void Compile_remarks();
void Compile_macro_params();
void Compile_define();

// Keeps the writer's view of WATCHDOG and BANK_SELECT_SWITCH in step with
// the record after a statement changed them.
void Sync_writer_settings();

}  // namespace quarlo
