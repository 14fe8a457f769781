#include "library/core16/Library_writer_16.h"

#include <string>

#include "library/common/Requirement_table.h"
#include "library/common/Routine_template.h"
#include "library/core14/Library_macros.h"
#include "library/core14/Library_setup_section.h"
#include "library/common/Library_file.h"
#include "library/core16/Io_routines_16.h"
#include "library/core16/Line_translation_16.h"
#include "library/core16/Register_moves_16.h"
#include "library/core16/Routine_rows_16.h"
#include "library/core16/Setup_section_16.h"
#include "library/common/Library_emission.h"
#include "source/Compile_state.h"
#include "source/File_paths.h"
#include "symbols/Device_file.h"
#include "symbols/Settings_record.h"
#include "symbols/Variable_table.h"
#include "writer/Conversion_macros.h"
#include "writer/Flow_writers.h"
#include "writer/Requirement_flags.h"
#include "symbols/Part_memory.h"

namespace quarlo {

namespace {

// The routines of inc/FL16SC.INC and its shared pieces, in program words
// (two for a Movff), as the include's header gives them.
constexpr Float_piece Float_pieces_16[] = {
    {'P', 67, ""},
    {'N', 9, ""},
    {'C', 40, ""},
};

constexpr Float_equate Float_equates_16[] = {
    {"TAEQB@32_REQ = 1", "Compare32_eq_required", 16, ""},
    {"TAGEB@32_REQ = 1", "Compare32_ge_required", 4, "C"},
    {"TAGTB@32_REQ = 1", "Compare32_gt_required", 4, "C"},
    {"FPS@32_REQ = 1", "Float_sub_required", 1, ""},
    {"FPA@32_REQ = 1", "Float_add_required", 127, "P"},
    {"FPD@32_REQ = 1", "Float_div_required", 67, "P"},
    {"FPM@32_REQ = 1", "Float_mul_required", 98, "P"},
    {"INT@3232_REQ = 1", "Float_to_int_required", 49, "N"},
    {"FLO@0832U_REQ = 1", "Byte_to_float_required", 8, ""},
    {"FLO@1632U_REQ = 1", "Word_to_float_required", 9, ""},
    {"FLO@3232S_REQ = 1", "Dword_to_float_required", 15, "PN"},
};

// The routines name the indirect registers of the 14-bit core; on this core
// they are FSR0L and INDF0. STATUS, PCL and PCLATH keep their names.
void Cache_first_registers_16() {
    for (std::string_view name : {"STATUS", "PCL", "PCLATH", "WREG"})
        if (Library_has_register(name)) (void)Library_register_address(name);
    if (Library_has_register("FSR0L")) Library.Register_cache["FSR"] = Library_register_address("FSR0L");
    if (Library_has_register("INDF0")) Library.Register_cache["INDF"] = Library_register_address("INDF0");
}

void Write_device_selection_16() {
    if (Settings.Config_given_flag != 0) L("CONFIG_REQ = 1");
    if (Settings.WATCHDOG != 0) L("WATCHDOG_REQ = 1");
    L("\tLIST  P = " + Settings.Device_name +
                 ",f = INHX32 ,w = 2, x = on, r = DEC, mm = ON, n = 0, c = 255");
    L("\t#include \"" + Library.Inc_path + "P" + Settings.Device_name + ".lpb\"");
}

}  // namespace

// The macros the code of this core names: the generators write some 14-bit
// words on every core; here each is the PIC18 form of Pic18_forms_16 that
// does the same (f@call, f@jump, go@to, g@oto, chk@slf, set@page, movfw,
// rlf, rrf), one instruction wherever a skip may stand before it.
void Write_library_macros_16() {
    for (const Pic18_form_16& form : Pic18_forms_16()) {
        if (!form.macro) continue;
        L(std::string(form.form_14) + " macro " + std::string(form.parameters));
        if (!form.watchdog_only || Settings.WATCHDOG != 0)
            for (const auto& line : Lines_of_form_16(form, "", std::string(form.parameters)))
                L(Expand_template_line(line));
        L("\tendm");
    }
}

namespace {

// EDATA's bytes at the data-EEPROM address of the part.
void Write_eeprom_data_16() {
    if (!Flag_is_set("Edata_required")) return;
    const std::vector<uint8_t> bytes = Library_hooks.Eeprom_data ? Library_hooks.Eeprom_data() : std::vector<uint8_t>{};
    L("\tOrg " + std::to_string(Eeprom_data_start()));
    for (uint8_t byte : bytes) L("\tDE " + std::to_string(byte));
}

// The reset vector at 0, the high-priority vector at 8 and the low-priority
// vector at 0x18. The core saves W, STATUS and BSR in its shadow registers
// on every interrupt. ON_INTERRUPT's handler serves both vectors unless
// ON_LOW_INTERRUPT names one of its own (without priorities every
// interrupt comes to the high vector). The polled BASIC interrupt returns
// at once with the global enable left clear, which the poll reads.
bool Write_vectors_16() {
    if (Device.FLASH_CAPABLE == 0) Settings.BOOTLOADER = 0;
    L("\torg 0");
    if (Settings.LIBRARY == 0) return false;
    if (Settings.ICD != 0 && Settings.BOOTLOADER == 0) I("\tnop");
    I("\tgoto Start@");
    const std::string high = Settings.High_interrupt_label.empty() ? Settings.Interrupt_label
                                                                    : Settings.High_interrupt_label;
    const std::string low = Settings.Low_interrupt_label.empty() ? high : Settings.Low_interrupt_label;
    const bool hardware = Compile.Hardware_interrupt_flag != 0 && !high.empty();
    if (hardware || !Settings.Low_interrupt_label.empty()) {
        L("\torg 8");
        if (Settings.WATCHDOG != 0) I("\tclrwdt");
        I(high.empty() ? "\tretfie" : "\tgoto " + high);
        L("\torg 24");
        if (!Settings.Low_interrupt_label.empty()) {
            // The low handler's context: its RETFIE gives it back (Emit_interrupt_return_16).
            I("\tmovff WREG," + R(Low_interrupt_save_registers[0]));
            I("\tmovff STATUS," + R(Low_interrupt_save_registers[1]));
            I("\tmovff BSR," + R(Low_interrupt_save_registers[2]));
        }
        if (Settings.WATCHDOG != 0) I("\tclrwdt");
        I(low.empty() ? "\tretfie" : "\tgoto " + low);
    } else if (Flag_is_set("Basic_interrupts_used")) {
        L("\torg 8");
        I("\treturn");
        L("\torg 24");
        I("\treturn");
    }
    return true;
}

// Start@: all of the RAM cleared through FSR0 (up to the end of the last
// bank), the float flags, the USART and the MSSP loaded, then the program.
void Write_startup_code_16() {
    L("Start@");
    const int32_t end = Device.Last_bank_end > 0 ? Device.Last_bank_end + 1 : Device.Variable_RAM_size;
    if (end > 0) {
        I("\tlfsr 0,0");
        L("r@clr");
        I("\tclrf POSTINC0");
        I("\tmovlw " + std::to_string(end & 255));
        I("\tcpfseq FSR0L");
        I("\tbra r@clr");
        I("\tmovlw " + std::to_string((end >> 8) & 255));
        I("\tcpfseq FSR0H");
        I("\tbra r@clr");
    }
    if (Library_has_register("_FP_FLAGS")) {
        I("\tbsf _FP_FLAGS,6");
        I("\tbsf _FP_FLAGS,7");
    }
    Write_serial_bus_startup_16();
}

// The float include, anywhere in program memory (its branches are
// relative). False when the file is missing.
bool Write_float_include_16() {
    if (!Library.Float_library_needed) return true;
    const std::string path = Library.Inc_path + "FL16SC.INC";
    if (!File_exists(path)) {
        Library_file_failure("Cannot find FL16SC.INC file. Make sure it's in the INC folder");
        return false;
    }
    L("\t#include \"" + path + "\"");
    return true;
}

// A shared block's 14-bit text goes through the one adapter of shared
// blocks; a native block's text is PIC18 code as it stands (its PCLATH
// loads are meant).
void Write_block_16(const Library_block& block) {
    if (Find_native_block_16(block.flag) == nullptr) Write_shared_block_16(block.writer);
    else block.writer();
}

uint32_t Bytes_of_lines(std::size_t from, std::size_t to) {
    uint32_t bytes = 0;
    for (std::size_t i = from; i < to && i < Library.Lines.size(); ++i) bytes += Line_bytes_16(Library.Lines[i]);
    return bytes;
}

uint32_t Write_library_pass_16(const Library_rows& rows) {
    Library.reset();
    Set_library_inc_path();
    if (!Save_library_file()) return 0;
    Cache_first_registers_16();
    Write_library_file_list();
    Write_library_variable_listing();
    Write_library_banner();
    Write_device_selection_16();
    Write_library_device_equates();
    Write_float_equates(Float_equates_16, Float_pieces_16);
    if (Settings.Config_given_flag != 0 && !Settings.Config_text.empty()) L(Settings.Config_text);
    Write_library_macros_16();
    if (Routine_requested(Register_moves_required)) Write_register_moves_16();
    Write_system_variable_equates();
    Cache_system_registers();
    if (!Write_serial_bus_usb_section_16()) return Close_after_failure(10);
    Write_eeprom_data_16();
    const std::size_t code_start = Library.Lines.size();
    if (!Write_vectors_16()) {
        Save_library_file();
        return 0;
    }
    Apply_preset_rules();
    Write_routine_rows(rows.routine, Write_block_16);
    if (!Write_float_include_16()) return Close_after_failure(10);
    const uint32_t result = Bytes_of_lines(code_start, Library.Lines.size()) + 2u * Library.Float_library_size;
    Write_routine_rows(rows.late, Write_block_16);
    Write_startup_code_16();
    if (!Save_library_file()) return 0;
    return result;
}

}  // namespace

void Write_routine_blocks_16(const Library_rows& rows) {
    Cache_first_registers_16();
    Apply_preset_rules();
    Write_routine_rows(rows.routine, Write_block_16);
    Write_routine_rows(rows.late, Write_block_16);
}

uint32_t Write_library_file_16(const Library_rows& rows) { return Write_library_pass_16(rows); }

}  // namespace quarlo
