/*
 * Fills the shared Settings record from a named INI file when a program asks for a group of
 * defaults. The statement handler takes the name from the source line, builds the path and, if the
 * file exists, has its keys read one by one through small typed readers that supply the fallback
 * for a missing key. After the last key the writer's settings are synchronised. If the file does
 * not exist, Settings keeps its configuration values and only the set of announced names may
 * change.
 */
#include "dispatch/Defaults_files.h"

#include "source/Message_boxes.h"
#include "source/Compile_state.h"
#include "symbols/Device_file.h"
#include "source/File_paths.h"
#include "source/Ini_file.h"
#include "source/Messages.h"
#include "source/Scanner.h"
#include "symbols/Settings_record.h"

namespace quarlo {

// The parts are joined as they stand, so Inc_folder() has to end in a separator.
std::string Defaults_folder() { return Inc_folder() + "DEFAULTS/"; }

namespace {

int32_t Read_int(const Ini_file& ini, const char* section, const char* key, long fallback) {
    return static_cast<int32_t>(ini.read_integer(section, key, fallback));
}

// Any nonzero integer is stored as 1: a key of 2 or -1 gives the same flag as 1.
uint8_t Read_flag(const Ini_file& ini, const char* section, const char* key, long fallback) {
    return ini.read_integer(section, key, fallback) != 0 ? 1 : 0;
}

// A port text longer than the port field keeps the key's default, with a
// warning naming the file.
std::string Read_port(const Ini_file& ini, const char* section, const char* key, const std::string& fallback) {
    std::string port = ini.read_string(section, key, fallback);
    // Only a length above the limit is refused: PORTB (5 characters) passes, a name of 8 gives the
    // fallback. Whether the device has such a port is not checked here.
    if (port.size() > Port_name_max_length) {
        Report_warning(Warning_text, "Port name '" + port + "' of " + key + " in " + Extract_name(ini.path()) +
                                         " is longer than 6 characters. " + fallback + " used");
        return fallback;
    }
    return port;
}

// A pin setting: its port key (read as Read_port does) and its bit key.
Port_pin Read_pin(const Ini_file& ini, const char* section, const char* port_key, const std::string& port_fallback,
                  const char* bit_key, long bit_fallback) {
    // The two keys fall back independently: SDA_PORT=PORTC with no SDA_PIN key gives PORTC, bit 0.
    Port_pin pin;
    pin.port = Read_port(ini, section, port_key, port_fallback);
    pin.bit = Read_int(ini, section, bit_key, bit_fallback);
    return pin;
}

}  // namespace

void Read_defaults_file(const std::string& path) {
    const Ini_file ini(path);
    auto& s = Settings;
    s.XTAL = Read_int(ini, "GENERAL", "XTAL", 4);
    s.BOOTLOADER = Read_flag(ini, "GENERAL", "BOOTLOADER_REQ", 1);
    s.Macro_params_flag = Read_flag(ini, "GENERAL", "DISPLAY_PARAMS", 1);
    s.File_markers_flag = Read_flag(ini, "GENERAL", "REMARKS_REQ", 1);
    s.WATCHDOG = Read_flag(ini, "GENERAL", "WATCHDOG", 0);
    // The choice follows the device data held at the time of the call, so the same file can give
    // different I2C pins on another core.
    const std::string bus_port = Device.Device_core == 12 ? "PORTB" : "PORTA";
    s.SDA_PIN = Read_pin(ini, "I2C", "SDA_PORT", bus_port, "SDA_PIN", 0);
    s.SCL_PIN = Read_pin(ini, "I2C", "SCL_PORT", bus_port, "SCL_PIN", 1);
    s.LCD_DTPIN = Read_pin(ini, "LCD", "LCD_DTPORT", "PORTB", "LCD_DTPIN", 4);
    s.LCD_RSPIN = Read_pin(ini, "LCD", "LCD_RSPORT", "PORTB", "LCD_RSPIN", 3);
    s.LCD_ENPIN = Read_pin(ini, "LCD", "LCD_ENPORT", "PORTB", "LCD_ENPIN", 2);
    s.LCD_INTERFACE = Read_int(ini, "LCD", "LCD_INTERFACE", 4);
    s.LCD_LINES = Read_int(ini, "LCD", "LCD_LINES", 2);
    s.LCD_TYPE = Read_int(ini, "LCD", "LCD_TYPE", 0);
    s.LCD_RWPIN = Read_pin(ini, "LCD", "LCD_RWPORT", "PORTE", "LCD_RWPIN", 0);
    s.LCD_CS1PIN = Read_pin(ini, "LCD", "LCD_CS1PORT", "PORTE", "LCD_CS1PIN", 1);
    s.LCD_CS2PIN = Read_pin(ini, "LCD", "LCD_CS2PORT", "PORTE", "LCD_CS2PIN", 2);
    s.INTERNAL_FONT = Read_flag(ini, "LCD", "INTERNAL_FONT", 0);
    s.GLCD_CS_INVERT = Read_flag(ini, "LCD", "GLCD_INVERT_CS_REQ", 0);
    s.RSOUT_MODE = Read_int(ini, "SERIAL", "RSOUT_MODE", 1);
    s.RSIN_MODE = Read_int(ini, "SERIAL", "RSIN_MODE", 1);
    s.RSOUT_PACE = Read_int(ini, "SERIAL", "RSOUT_PACE", 0);
    s.RSIN_TIMEOUT = Read_int(ini, "SERIAL", "RSIN_TIMEOUT", 10000);
    s.SERIAL_BAUD = Read_int(ini, "SERIAL", "SERIAL_BAUD", 9600);
    s.RSOUT_PIN = Read_pin(ini, "SERIAL", "RSOUT_PORT", "PORTB", "RSOUT_PIN", 0);
    s.RSIN_PIN = Read_pin(ini, "SERIAL", "RSIN_PORT", "PORTB", "RSIN_PIN", 1);
    s.KEYPAD_PORT = Read_port(ini, "KEYPAD", "KEYPAD_PORT", "PORTB");
    s.HSERIAL_SPBRG = Read_int(ini, "SERIAL", "HSER_SPBRG", 32);
    s.HSERIAL_TXSTA = Read_int(ini, "SERIAL", "HSER_TXSTA", 32);
    s.HSERIAL_RCSTA = Read_int(ini, "SERIAL", "HSER_RCSTA", 144);
    s.HSERIAL_BAUD = Read_int(ini, "SERIAL", "HSER_BAUD", 2400);
    s.HBUS_BITRATE = Read_int(ini, "HI2C", "HBUS_BITRATE", 9);
    // Comes after the last assignment, so that the writer is synchronised with the complete group;
    // Compile_config likewise calls it after changing WATCHDOG.
    Sync_writer_settings();
}

void Compile_set_defaults() {
    if (Peek_char() == '=') Source.Current_line.cursor += 1;
    Get_token();
    const std::string name = Source.Token_buffer;
    if (name.empty()) {
        Report_error(Error_missing, "FILE NAME");
        return;
    }
    const std::string path = Defaults_folder() + name + ".INI";
    // This has no pass test, so the settings are loaded again each time the statement is compiled.
    if (File_exists(path)) {
        Read_defaults_file(path);
        return;
    }
    // Announced in the output pass only, once per name in a compile.
    if (Compile.Pass_number != 4) return;
    // insert() gives false in second for a name already in the set. The pass test has to come
    // first: otherwise an earlier pass would enter the name and the output pass would stay silent.
    if (!Settings.Announced_missing_defaults.insert(name).second) return;
    Show_message_box("Unrecognised DEFAULT file '" + name + "'\r\nUsing Compiler Defaults.");
}

}  // namespace quarlo
