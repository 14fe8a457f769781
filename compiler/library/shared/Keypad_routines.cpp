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
// every column passed counts one key in the register named `counter`.
void Scan_row_routine(const char* label, const char* counter, const char* leave) {
    const std::string& port = Settings.KEYPAD_PORT;
    L(label);
    if (Settings.WATCHDOG != 0) I("\tclrwdt");
    I("\tsetc");
    I("\tmovwf " + port);
    for (int bit = 4; bit < 8; ++bit) {
        I("\tbtfss " + port + "," + std::to_string(bit));
        I(std::string("\t") + leave);
        T("\tincf {" + std::string(counter) + "},f");
    }
    I("\tclrc");
    I(std::string("\t") + leave);
}

}  // namespace

void Write_keypad_block_14() {
    const std::string& port = Settings.KEYPAD_PORT;
    // In bank 1 the port's address is its TRIS register.
    T("inkey bsf {STATUS},5");
    I("\tmovlw 11110000b");
    I("\tmovwf " + port);
    if (port == "PORTB") I("\tbcf Option_Reg,7");
    T("\tbcf {STATUS},5");
    T("\tclrf {PP7}");
    Scan_rows("Scan@row");
    T({"\tmovf {PP7},w", "\tgoto i@nt"});
    Scan_row_routine("Scan@row", "PP7", "return");
}

void Write_keypad_block_12() {
    L("inkey");
    Macro_line(Tris_num_byte, "240," + Settings.KEYPAD_PORT);
    T("\tclrf {PP0}");
    Scan_rows("scan@row");
    I("\tgoto i@nt");
    Scan_row_routine("scan@row", "PP0", "retlw 0");
}

}  // namespace quarlo
