#include "dispatch/Small_statements.h"

#include <string>
#include <string_view>

#include "statements/flow/Jump_statements.h"
#include "statements/io/Bus_statements.h"
#include "symbols/Analogue_pins.h"
#include "symbols/Hardware_registers.h"
#include "writer/Bank_selection.h"
#include "source/Compile_state.h"
#include "writer/Constant_loaders.h"
#include "symbols/Device_file.h"
#include "dispatch/Device_statements.h"
#include "dispatch/Dispatch_table.h"
#include "dispatch/Enable_local.h"
#include "statements/flow/Macros.h"
#include "writer/Flow_writers.h"
#include "source/Messages.h"
#include "writer/Mnemonics.h"
#include "symbols/Operand_classification.h"
#include "writer/Requirement_flags.h"
#include "source/Scanner.h"
#include "symbols/Settings_record.h"
#include "writer/Typed_moves.h"
#include "writer/Writer_context.h"
#include "statements/io/Usb_statements.h"

namespace quarlo {

namespace {

bool Basic_interrupts_used() { return Routine_requested("Basic_interrupts_used"); }

void Skip_equals() {
    if (Peek_char() == '=') Source.Current_line.cursor += 1;
}

bool Is_on_word(const std::string& w) { return w == "ON" || w == "TRUE" || w == "1"; }
bool Is_off_word(const std::string& w) { return w == "OFF" || w == "FALSE" || w == "0"; }

// ENABLE (on) and DISABLE (off) take one word after them, which is read
// whatever it is: without ON INTERRUPT an unknown word is passed over.
void Switch_interrupts(bool on, const char* unknown_text) {
    Emit_line_label();
    Get_token_dot();
    const std::string word = Source.Token_buffer;
    if (word == "DEBUG") return Switch_debug_records(on);
    if (!Basic_interrupts_used()) return;
    if (word.empty() || word == "INTERRUPT" || word == "INTERRUPTS") {
        Settings.Interrupt_check_flag = on ? 1 : 0;
        if (Device.Device_core == 12) {
            Report_error(Error_not_12bit, "Interrupts");
            Settings.Interrupt_check_flag = 0;
        }
        return;
    }
    Report_error(Error_text, unknown_text);
}

}  // namespace

void Compile_on() {
    Get_token();
    const std::string word = Source.Token_buffer;
    if (word.empty()) return Report_error_code(Error_value_missing);
    if (word == "INTERRUPT") return Compile_on_soft_interrupt();
    if (word == "DEBUG") return Compile_on_debug();
    Report_error(Error_missing, "INTERRUPT or DEBUG command");
}

void Compile_enable_statement() { Switch_interrupts(true, "Unknown ENABLE request"); }
void Compile_disable_statement() { Switch_interrupts(false, "Unknown DISABLE request"); }

void Compile_resume() {
    if (!Basic_interrupts_used()) return;
    if (Device.Device_core == 12) {
        Report_error(Error_not_12bit, "Interrupts");
        Settings.Interrupt_check_flag = 0;
        return;
    }
    Emit_line_label();
    Reset_bank();
    Emit_retfie();
}

// A macro body leaves bank 0 selected, as its caller expects.
void Compile_endm() {
    Reset_bank();
    Emit_line("\tEndm");
    End_macro_body();
    Settings.File_markers_flag = 1;
}

void Compile_exitm() {
    if (!Check_exitm_place()) return;
    Reset_bank();
    Emit_line("\tExitm");
}

void Compile_portb_pullups() {
    Skip_equals();
    Emit_line_label();
    Get_token();
    const std::string word = Source.Token_buffer;
    if (word.empty()) return Report_error_code(Error_value_missing);
    const bool on = Is_on_word(word);
    if (!on && !Is_off_word(word)) return;
    switch (Device.Device_core) {
        case 12:
            if (Device.Port_count != 1) {
                Report_warning(Warning_text, "No internal pullup resistors on this device. Command will be ignored");
                return;
            }
            if (Settings.Debug_record_flag) Emit_debug_record(Settings.Debug_routine_label);
            Load_bit_constant(on ? "0" : "1", "OPTION_REG", 6);
            return;
        case 18:
            Write_statement_prologue(Prologue::debug_and_check);
            if (on) Emit_bcf_banked("INTCON2", 7);
            else Emit_bsf_banked("INTCON2", 7);
            return;
        default:
            Write_statement_prologue(Prologue::debug_and_check);
            if (on) Emit_bcf_banked("OPTION_REG", 7);
            else Emit_bsf_banked("OPTION_REG", 7);
            return;
    }
}

// ALL_DIGITAL on a 12-bit part: each analogue switch the part has cleared
// (ON) or set (OFF). False when the part has none.
static bool All_digital_12(bool on) {
    bool any = false;
    for (const auto& sw : Analogue_switches_12) {
        if (!Lookup_variable(0, sw.reg)) continue;
        Load_bit_constant(on ? "0" : "1", sw.reg, sw.bit);
        any = true;
    }
    return any;
}

// ANCON0 and ANCON1 (the PIC18 J11, J13, J50, J53 and K80 parts): ON
// makes every select bit digital (PCFGn set, ANSELn cleared), OFF
// analogue, the registers' other bits (VBGEN) kept; through WDTCON's ADSHR
// where they share ADCON1's and ADCON0's addresses, cleared after.
static void All_digital_ancon(const Ancon_selects& ancon, bool on) {
    if (ancon.shared) Emit_bsf_banked("WDTCON", Adshr_bit);
    const char* registers[] = {"ANCON0", "ANCON1"};
    for (int n = 0; n < 2; ++n) {
        if (ancon.mask[n] == 0) continue;
        if (on == ancon.set_is_digital) {
            Emit_movlw(std::to_string(ancon.mask[n]));
            Emit_iorwf_f(registers[n]);
        } else {
            Emit_movlw(std::to_string(255 & ~ancon.mask[n]));
            Emit_andwf_f(registers[n]);
        }
    }
    if (ancon.shared) Emit_bcf_banked("WDTCON", Adshr_bit);
}

// ALL_DIGITAL on a 14- or 16-bit part, by the part's analogue selects.
// Parts with ANSEL registers (ANSEL, ANSELH, the K-series ANSELA..): each
// cleared (ON: digital) or set to its power-on value (OFF: analogue), ADCON1
// left alone (it holds the clock and references there). Where ANSEL also
// holds the A/D clock (the 14-bit parts without ADCON1: 12F675, 12F683) OFF
// writes 15, its power-on value. Otherwise ADCON1's port configuration
// (PCFG bits; on the 14-bit core only where ADCON1 has them): ON writes the
// all-digital value of its layout (PCFG6..PCFG0 one bit a pin: 127; PCFG3..0
// beside ADCON2: 15; the others: 7, PCFG 011x), OFF 0 (every pin analogue,
// as after a reset). ANCON0 and ANCON1 (All_digital_ancon) where the part
// has them. CMCON, where the part has it, takes 7 (ON: comparators
// off) or 0 (OFF: comparators reset, their pins analogue). True when the
// part has any. ON counts as the program's own setting of the selects it
// writes: their pins are not warned of.
static bool All_digital_selects(bool on) {
    const bool core14 = Device.Device_core == 14;
    const bool adcon1 = Lookup_variable(0, "ADCON1");
    bool any = false;
    for (const std::string& reg : Analogue_select_registers()) {
        Load_byte_constant(on ? "0" : core14 && !adcon1 ? "15" : "255", reg);
        if (on) Note_analogue_select_written(reg);
        any = true;
    }
    if (const std::optional<int> digital = Port_configuration_digital_value()) {
        Load_byte_constant(on ? std::to_string(*digital) : "0", "ADCON1");
        if (on) Note_analogue_select_written("ADCON1");
        any = true;
    }
    if (const std::optional<Ancon_selects> ancon = Part_ancon_selects()) {
        All_digital_ancon(*ancon, on);
        any = true;
    }
    if (Lookup_variable(0, "CMCON")) {
        Load_byte_constant(on ? "7" : "0", "CMCON");
        any = true;
    }
    // The LCD module holds its bias pins at reset (VLCDEN, LCDCON bit 4,
    // set: VLCD1..3 on RC0..RC2 of the 16F913/914/916/917 and 16F946 read
    // 0): ON gives them to the port, OFF back to the module.
    if (Lookup_variable(0, "LCDCON") && Device.Assembler_names.contains("VLCDEN")) {
        Load_bit_constant(on ? "0" : "1", "LCDCON", 4);
        any = true;
    }
    return any;
}

void Compile_all_digital() {
    static constexpr const char* no_analogue = "No analogue ports on this device. ALL_DIGITAL Command ignored";
    Skip_equals();
    Emit_line_label();
    Get_token();
    const std::string word = Source.Token_buffer;
    if (word.empty()) return Report_error_code(Error_value_missing);
    const bool on = Parse_switch(word);
    Settings.All_digital_used_flag = 1;
    const bool any = Device.Device_core == 12 ? All_digital_12(on) : All_digital_selects(on);
    if (!any) Report_warning(Warning_text, no_analogue);
}

void Compile_exit_debug() {
    switch (Device.Device_core) {
        case 12: return Report_error(Error_not_12bit, "EXIT_DEBUG");
        case 18: return Report_error(Error_text, "EXIT_DEBUG not supported with 16-bit devices");
        default: break;
    }
    if (!Lookup_variable(0, "DBG@ADDR")) {
        Report_warning(Warning_text, "ON DEBUG GOTO has not been initialised");
        return;
    }
    Emit_line_label();
    Move_byte("DBG@ADDRH", "PCLATH");
    Move_byte("DBG@ADDR", "PCL");
}

void Compile_bus_primitive(std::string_view word) {
    struct Primitive {
        std::string_view word;
        bool hardware;
        bool prologue;
        const char* routine;
    };
    static constexpr Primitive primitives[8] = {
        {"BSTART", false, true, "bus@strt"},    {"BRESTART", false, false, "bus@strt"},
        {"BSTOP", false, false, "bus@stp"},     {"BUSACK", false, false, "bus@ack"},
        {"HBSTART", true, true, "Hbus@strt"},   {"HBRESTART", true, false, "Hbus@restrt"},
        {"HBSTOP", true, false, "Hbus@stp"},    {"HBUSACK", true, false, "Hbus@ack"},
    };
    for (const auto& p : primitives) {
        if (p.word != word) continue;
        if (p.hardware) {
            if (Device.MSSP_TYPE == 0) return Report_error_code(Error_no_mssp);
            if (Device.MSSP_TYPE == 1) return Report_error(Error_text, "PIC Device only allows I2C Slave mode");
            if (word == "HBRESTART") Request_routine("Hbrestart_required");
            if (word == "HBUSACK") Request_routine("Hbusin_required");
            Request_routine("Hbusout_required");
            Request_routine("Hbus_used");
        } else {
            if (word == "BSTART" || word == "BRESTART") Request_routine("Bstart_required");
            // bus@ack stands in the read block.
            if (word == "BUSACK") Request_routine("Busin_required");
            Request_routine("Busout_required");
        }
        if (p.prologue) Write_statement_prologue(Prologue::debug_and_check);
        Emit_line_label();
        Declare_bus_variables();
        if (!p.hardware && !Bus_pins_ready()) return;
        Emit_call(p.routine);
        return;
    }
}

void Compile_end() {
    Emit_line_label();
    const std::string label = Place_unique_label();
    Write_statement_prologue(Prologue::debug_and_check);
    Emit_clrwdt();
    Emit_line("\tSleep");
    Emit_jump(label);
}

void Compile_stop() {
    Emit_line_label();
    const std::string label = Place_unique_label();
    Emit_clrwdt();
    Write_statement_prologue(Prologue::debug_and_check);
    Emit_jump(label);
}

void Compile_let() {
    Emit_line_label();
    Get_token();
    Source.Statement_word = Source.Token_buffer;
    Write_statement_prologue(Prologue::debug_and_check);
    Compile_assignment_stand_in();
}

void Compile_usbinit_statement() {
    // The program uses the USB support (its save bytes are kept) whether or
    // not its files are found.
    Compile.Usb_statement_flag = 1;
    if (Settings.USB_DESCRIPTOR.empty())
        return Report_error(Error_own_line, "USB DECRIPTOR FILE has not been specified");
    if (!Usb_support_files_ready()) return;
    if (Settings.USB_CLASS_FILE.empty())
        Report_warning(Warning_own_line, "Defaulting to HIDCLASS.ASM for USB CLASS File");
    if (Settings.Debug_record_flag) Emit_debug_record(Settings.Debug_routine_label);
    Emit_line_label();
    Compile_usbinit();
}

}  // namespace quarlo
