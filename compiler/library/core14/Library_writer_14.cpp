#include "library/core14/Library_writer_14.h"

#include <algorithm>
#include <cstdio>

#include "source/Compile_state.h"
#include "source/Message_boxes.h"
#include "source/Messages.h"
#include "symbols/Device_file.h"
#include "symbols/Part_memory.h"
#include "source/File_paths.h"
#include "symbols/Settings_record.h"
#include "writer/Requirement_flags.h"
#include "source/Source_loader.h"
#include "symbols/Variable_table.h"
#include "library/common/Library_listing.h"
#include "library/core14/Glcd_routines.h"
#include "library/core14/Library_macros.h"
#include "library/core14/Library_setup_section.h"
#include "library/common/Requirement_table.h"
#include "library/core14/Startup_code.h"
#include "library/common/Library_emission.h"
#include "symbols/System_variables.h"

namespace quarlo {

namespace {

void Write_device_selection() {
    // Assembler variables are defined from column 0: gpasm refuses them
    // indented.
    if (Settings.Config_given_flag != 0) L("CONFIG_REQ = 1");
    if (Settings.WATCHDOG != 0) L("WATCHDOG_REQ = 1");
    L("\tLIST  P = " + Settings.Device_name +
                 ",f = INHX8M ,w = 2, x = on, r = DEC, mm = ON, n = 0, c = 255");
    L("\t#include \"" + Library.Inc_path + "P" + Settings.Device_name + ".lpb\"");
}

}  // namespace

namespace {

// Pieces of the floating-point include (inc/FL14SC.INC) shared by several
// routines, and their sizes in words. P: normalising, rounding and packing a
// result; N: negating the 32-bit integer in A; C: the three-way float
// comparison.
constexpr Float_piece Float_pieces[] = {
    {'P', 61, ""},
    {'N', 12, ""},
    {'C', 43, ""},
};

// Each routine's own words in the include and the pieces it needs; the sum
// is exactly what the include assembles for the equates written.
constexpr Float_equate Float_equates[] = {
    {"TAEQB@32_REQ = 1", "Compare32_eq_required", 21, ""},
    {"TAGEB@32_REQ = 1", "Compare32_ge_required", 6, "C"},
    {"TAGTB@32_REQ = 1", "Compare32_gt_required", 6, "C"},
    {"FPS@32_REQ = 1", "Float_sub_required", 2, ""},
    {"FPA@32_REQ = 1", "Float_add_required", 130, "P"},
    {"FPD@32_REQ = 1", "Float_div_required", 78, "P"},
    {"FPM@32_REQ = 1", "Float_mul_required", 57, "P"},
    {"INT@3232_REQ = 1", "Float_to_int_required", 41, "N"},
    {"FLO@0832U_REQ = 1", "Byte_to_float_required", 8, ""},
    {"FLO@1632U_REQ = 1", "Word_to_float_required", 9, ""},
    {"FLO@3232S_REQ = 1", "Dword_to_float_required", 15, "PN"},
};

}  // namespace

namespace {

uint8_t Page_size_code_of(int32_t pages) {
    if (pages == 1) return 2;
    if (pages == 2) return 4;
    if (pages == 3 || pages == 4) return 8;
    return 0;
}

}  // namespace

namespace {

// The floating-point include: in page 0 when it fits, else at the top of
// program memory. False when the file is missing.
bool Write_float_include() {
    if (!Library.Float_library_needed) return true;
    const std::string path = Library.Inc_path + "FL14SC.INC";
    if (!File_exists(path)) {
        Library_file_failure("Cannot find FL14SC.INC file. Make sure it's in the INC folder");
        return false;
    }
    const uint32_t size = Library.Float_library_size;
    Program_top.reset();
    if (Program_memory_end() <= 2048 || size + Library.Library_word_counter <= 2048) {
        Add_library_words(size);
        L("\t#include \"" + path + "\"");
        return true;
    }
    L("org@thispoint = $");
    Program_top.Words_reserved = 1023;
    Program_top.Words_laid = static_cast<int32_t>(size);
    L("\torg " + std::to_string(Program_code_limit()));
    L("\t#include \"" + path + "\"");
    L("\torg org@thispoint");
    return true;
}

}  // namespace

namespace {

void Cache_first_registers() {
    for (std::string_view name : {"INDF", "PCL", "STATUS", "FSR", "PCLATH"}) (void)Library_register_address(name);
}

// One writing of the file; `start` gets the address of Start@.
uint32_t Write_library_pass(const Library_rows& rows, bool page_to_start, uint32_t& start) {
    Library.reset();
    Set_library_inc_path();

    // The file is written as a whole at the end; it must be creatable now,
    // so an older file never stands for this compile's library.
    if (!Save_library_file()) {
        Show_message_box("Unable to Create " + Compile.Library_file_name + "\r\nMake sure it's not Write Protected");
        return 0;
    }
    Cache_first_registers();

    Write_library_file_list();
    Write_library_variable_listing();
    Write_library_banner();
    Write_device_selection();
    Write_library_device_equates();
    Write_float_equates(Float_equates, Float_pieces);
    Library.Page_size_code = Page_size_code_of(Device.PIC_PAGES);
    if (Settings.Config_given_flag != 0 && !Settings.Config_text.empty()) L(Settings.Config_text);
    Write_library_macros();
    if (!Write_register_moves_include()) return Close_after_failure(10);
    Write_system_variable_equates();
    Cache_system_registers();
    if (!Write_serial_bus_usb_section()) return Close_after_failure(10);
    Write_eeprom_data();
    if (!Write_vectors(page_to_start)) {
        Save_library_file();
        return 0;
    }
    Apply_preset_rules();
    Write_routine_rows(rows.routine);
    if (!Write_float_include()) return Close_after_failure(10);
    const uint32_t result = Library.Library_word_counter;
    Write_routine_rows(rows.late);
    start = Library.Library_word_counter;
    Write_startup_code();
    if (!Save_library_file()) return 0;
    return result;
}

}  // namespace

void Write_routine_blocks_14(const Library_rows& rows) {
    Apply_preset_rules();
    Write_routine_rows(rows.routine);
    Write_routine_rows(rows.late);
}

uint32_t Write_library_file_14(const Library_rows& rows) {
    const Settings_record settings = Settings;
    const Requirement_flags_record flags = Requirement_flags;
    const int32_t errors = Compile.Error_count;
    uint32_t start = 0;
    const uint32_t result = Write_library_pass(rows, false, start);
    // The reset vector's goto reaches the first code page only. When the
    // routines push Start@ past it (and no bootloader form loads PCLATH),
    // the file is written again from the same state with a reset vector
    // that loads PCLATH: every later word moves by two, so each placement
    // decision is taken anew.
    const bool failed = Library.Failed || Compile.Error_count != errors || result == 0;
    if (failed || start < 2048 || Settings.BOOTLOADER != 0) return result;
    Settings = settings;
    Requirement_flags = flags;
    return Write_library_pass(rows, true, start);
}

}  // namespace quarlo
