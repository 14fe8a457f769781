#include "library/common/Keypad_routines.h"

#include <string>

#include "symbols/Settings_record.h"
#include "library/common/Library_file.h"
#include "library/common/Routine_template.h"

namespace quarlo {

namespace {

// The four rows: each pattern drives one row low; after the first three a
// set carry jumps to the line after the fourth call.
void Scan_rows(const char* scan_label) {
    const std::string call = std::string("\tcall ") + scan_label;
    const char* patterns[] = {"00001110b", "00001101b", "00001011b", "00000111b"};
    const int skips[] = {11, 7, 3};
    for (int row = 0; row < 4; ++row) {
        Library_instruction(std::string("\tmovlw ") + patterns[row]);
        Library_instruction(call);
        if (row == 3) break;
        Library_instruction("\tskpnc");
        Library_instruction("\tgoto $ + " + std::to_string(skips[row]));
    }
}

// The row routine: the carry stays set from "setc" when a column reads 0;
// every column passed counts one key.
void Scan_row_routine(const char* label, const std::string& counter, const char* leave) {
    const std::string& port = Settings.KEYPAD_PORT;
    Library_line(label);
    if (Settings.WATCHDOG != 0) Library_instruction("\tclrwdt");
    Library_instruction("\tsetc");
    Library_instruction("\tmovwf " + port);
    for (int bit = 4; bit < 8; ++bit) {
        Library_instruction("\tbtfss " + port + "," + std::to_string(bit));
        Library_instruction(std::string("\t") + leave);
        Library_instruction("\tincf " + counter + ",f");
    }
    Library_instruction("\tclrc");
    Library_instruction(std::string("\t") + leave);
}

}  // namespace

void Write_keypad_block_14() {
    const std::string& port = Settings.KEYPAD_PORT;
    const std::string counter = Library_register("PP7");
    // In bank 1 the port's address is its TRIS register.
    Write_template_line("inkey bsf {STATUS},5");
    Library_instruction("\tmovlw 11110000b");
    Library_instruction("\tmovwf " + port);
    if (port == "PORTB") Library_instruction("\tbcf Option_Reg,7");
    Write_template_line("\tbcf {STATUS},5");
    Library_instruction("\tclrf " + counter);
    Scan_rows("Scan@row");
    Library_instruction("\tmovf " + counter + ",w");
    Library_instruction("\tgoto i@nt");
    Scan_row_routine("Scan@row", counter, "return");
}

void Write_keypad_block_12() {
    const std::string counter = Library_register("PP0");
    Library_line("inkey");
    Library_line("\ttris_num_byte 240," + Settings.KEYPAD_PORT);
    Add_library_words(3);
    Library_instruction("\tclrf " + counter);
    Scan_rows("scan@row");
    Library_instruction("\tgoto i@nt");
    Scan_row_routine("scan@row", counter, "retlw 0");
}

}  // namespace quarlo
