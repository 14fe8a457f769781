#include "library/core14/Function_routines.h"

#include <cmath>
#include <numbers>
#include <string>

#include "symbols/Settings_record.h"
#include "library/common/Library_emission.h"
#include "library/core14/Library_writer_14.h"

namespace quarlo {

namespace {

// Binary value and BCD bytes of the conversions, most significant BCD first.
constexpr const char* Value_bytes[4] = {"PP0", "PP0H", "PP0HH", "PP0HHH"};
constexpr const char* Bcd_out[5] = {"PP7", "PP7H", "PP7HH", "PP7HHH", "PP8"};
constexpr const char* Bcd_in[5] = {"PP2", "PP2H", "PP2HH", "PP2HHH", "PP3"};

}  // namespace

void Write_random_block_14() {
    const std::string S = R("STATUS"), L = R("TNC@RND"), H = R("TNC@RNDH");
    I("rn@dm\tmovf " + H + ",w");
    I("\tiorwf " + L + ",w");
    I("\tbtfsc " + S + ",2");
    I("\tincf " + L + ",f");
    // Bit 7 of the high byte becomes bit 15 ^ bit 4 ^ bit 2 ^ bit 1.
    I("\tmovlw 128");
    for (int tap : {4, 2, 1}) {
        I("\tbtfsc " + L + "," + std::to_string(tap));
        I("\txorwf " + H + ",f");
    }
    // The combined bit into the carry, then the state one place left with
    // the carry entering bit 0.
    I("\trlf " + H + ",w");
    I("\trlf " + L + ",f");
    I("\trlf " + H + ",f");
    I("\tmovf " + L + ",w");
    I("\tgoto i@nt");
}

void Write_bin2bcd8_block_14() {
    T("bin@bcd8\tclrf {PP0HHH}");
    T("\tclrf {PP0HH}");
    T("\tclrf {PP0H}");
    T("\tmovwf {PP0}");
    I("\tgoto bin@bcd32");
}

void Write_bin2bcd16_block_14() {
    T("bin@bcd16b\tmovf {PP0},w");
    T("bin@bcd16\tclrf {PP0HHH}");
    T("\tclrf {PP0HH}");
    T("\tmovwf {PP0}");
}

namespace {

// The five BCD bytes one after the other through FSR and INDF: W := the
// address of the first, then the body once per byte, looping at `label`.
// The bytes are system variables, allocated in the order of their names, so
// they stand at consecutive addresses in bank 0.
template <typename Body>
void For_each_bcd_byte(const char* first, const std::string& label, Body body) {
    I("\tmovlw " + R(first));
    T("\tmovwf {FSR}");
    I("\tmovlw 5");
    T("\tmovwf {PP6H}");
    L(label);
    body(R("INDF"));
    T("\tincf {FSR},f");
    T("\tdecfsz {PP6H},f");
    I("\tgoto " + label);
}

// The first line (clrwdt with the watchdog option), then PP6 := 32.
void Bit_count_32(const std::string& label) {
    I(label + "\t" + (Settings.WATCHDOG != 0 ? "clrwdt" : "movlw 32"));
    if (Settings.WATCHDOG != 0) I("\tmovlw 32");
    T("\tmovwf {PP6}");
}

}  // namespace

// Shift and add 3: before each of the 32 shifts every digit of 5 or more
// gets 3 added, so that the shift carries it into the next digit.
void Write_bin2bcd32_block_14() {
    Bit_count_32("bin@bcd32");
    for (const char* b : {"PP8", "PP7", "PP7H", "PP7HH", "PP7HHH"}) I("\tclrf " + R(b));
    L("bin@bcd2");
    For_each_bcd_byte(Bcd_out[0], "bin@bcd3", [](const std::string& x) {
        I("\tmovlw 51");
        I("\taddwf " + x + ",f");
        I("\tmovlw 51");
        I("\tbtfsc " + x + ",3");
        I("\tandlw 240");
        I("\tbtfsc " + x + ",7");
        I("\tandlw 15");
        I("\tsubwf " + x + ",f");
    });
    for (const char* b : Value_bytes) I("\trlf " + R(b) + ",f");
    for (int i = 4; i >= 0; --i) I("\trlf " + R(Bcd_out[i]) + ",f");
    T("\tdecfsz {PP6},f");
    I("\tgoto bin@bcd2");
    T("\tmovf {PP8},w");
    I("\tgoto i@nt");
}

void Write_bcd2bin16_block_14() {
    T("bcd@bin16\tclrf {PP2}");
    T("\tclrf {PP2H}");
    T("\tmovwf {PP2HH}");
}

// Shift and subtract 3: after each of the 32 right shifts every digit of 8
// or more loses 3.
void Write_bcd2bin32_block_14() {
    Bit_count_32("bcd@bin32");
    L("bcd@bin2");
    T("\tbcf {STATUS},0");
    for (const char* b : Bcd_in) I("\trrf " + R(b) + ",f");
    for (int i = 3; i >= 0; --i) I("\trrf " + R(Value_bytes[i]) + ",f");
    For_each_bcd_byte(Bcd_in[0], "bcd@bin3", [](const std::string& x) {
        I("\tclrw");
        I("\tbtfsc " + x + ",3");
        I("\tiorlw 3");
        I("\tbtfsc " + x + ",7");
        I("\tiorlw 48");
        I("\tsubwf " + x + ",f");
    });
    T("\tdecfsz {PP6},f");
    I("\tgoto bcd@bin2");
    T("\tmovf {PP0},w");
    I("\tgoto i@nt");
}

void Write_cos_block_14() { I("cos\taddlw 64"); }

void Write_sin_block_14() {
    const std::string P0 = R("PP0");
    I("sin\tmovwf " + P0);
    I("sin@a\tandlw 127");
    // The second and fourth quadrants fold 64..127 onto 64..1.
    I("\tbtfsc " + P0 + ",6");
    I("\tsublw 128");
    I("\tcall si@g");
    I("\tbtfsc " + P0 + ",7");
    I("\tsublw 0");
    I("\tmovwf " + P0);
    I("\treturn");
    T("si@g\tclrf {PCLATH}");
    T("\taddwf {PCL},f");
    Write_sine_table();
}

void Write_sine_table() {
    Add_library_words(65);
    int index = 0;
    for (int count : {11, 10, 10, 9, 9, 8, 8}) {
        std::string line = "\tdt ";
        for (int k = 0; k < count; ++k, ++index) {
            if (k > 0) line += ",";
            line += std::to_string(std::lround(127.0 * std::sin(index * std::numbers::pi / 128.0)));
        }
        L(line);
    }
}

}  // namespace quarlo
