#include "library/shared/Keypad_routines.h"

#include <string>

#include "symbols/Settings_record.h"
#include "library/common/Library_file.h"
#include "library/common/Routine_template.h"
#include "library/common/Library_emission.h"
#include "library/core12/Library_macros_12.h"

namespace quarlo {

namespace {

// The four rows: each pattern drives one row low; after the first three a
// set carry jumps to the line after the fourth call.
void Scan_rows(const char* scan_label) {
    const std::string call = std::string("\tcall ") + scan_label;
    const char* patterns[] = {"00001110b", "00001101b", "00001011b", "00000111b"};
    const int skips[] = {11, 7, 3};
    for (int row = 0; row < 4; ++row) {
        I(std::string("\tmovlw ") + patterns[row]);
        I(call);
        if (row == 3) break;
        I("\tskpnc");
        I("\tgoto $ + " + std::to_string(skips[row]));
    }
}

// The row routine: the carry stays set from "setc" when a column reads 0;
// every column passed counts one key.
void Scan_row_routine(const char* label, const std::string& counter, const char* leave) {
    const std::string& port = Settings.KEYPAD_PORT;
    L(label);
    if (Settings.WATCHDOG != 0) I("\tclrwdt");
    I("\tsetc");
    I("\tmovwf " + port);
    for (int bit = 4; bit < 8; ++bit) {
        I("\tbtfss " + port + "," + std::to_string(bit));
        I(std::string("\t") + leave);
        I("\tincf " + counter + ",f");
    }
    I("\tclrc");
    I(std::string("\t") + leave);
}

}  // namespace

void Write_keypad_block_14() {
    const std::string& port = Settings.KEYPAD_PORT;
    const std::string counter = Library_register("PP7");
    // In bank 1 the port's address is its TRIS register.
    T("inkey bsf {STATUS},5");
    I("\tmovlw 11110000b");
    I("\tmovwf " + port);
    if (port == "PORTB") I("\tbcf Option_Reg,7");
    T("\tbcf {STATUS},5");
    I("\tclrf " + counter);
    Scan_rows("Scan@row");
    I("\tmovf " + counter + ",w");
    I("\tgoto i@nt");
    Scan_row_routine("Scan@row", counter, "return");
}

void Write_keypad_block_12() {
    const std::string counter = Library_register("PP0");
    L("inkey");
    Macro_line(Tris_num_byte, "240," + Settings.KEYPAD_PORT);
    I("\tclrf " + counter);
    Scan_rows("scan@row");
    I("\tgoto i@nt");
    Scan_row_routine("scan@row", counter, "retlw 0");
}

}  // namespace quarlo
