#include "library/core14/Function_routines.h"

#include <cmath>
#include <numbers>
#include <string>

#include "symbols/Settings_record.h"
#include "symbols/System_variables.h"
#include "library/common/Library_emission.h"
#include "library/core14/Library_writer_14.h"

namespace quarlo {

namespace {

// Binary value of the conversions, low byte first; their BCD bytes are the
// FSR runs Bcd_output_run and Bcd_input_run (System_variables.h), most
// significant first.
constexpr const char* Value_bytes[4] = {"PP0", "PP0H", "PP0HH", "PP0HHH"};

}  // namespace

void Write_random_block_14() {
    // The state's low byte is named before its high byte: when the library
    // is the first to name the pair (no SEED or RANDOM statement did), it is
    // declared in that order, TNC@RND below TNC@RNDH.
    (void)Library_register_address("TNC@RND");
    T({"rn@dm\tmovf {TNC@RNDH},w",
       "\tiorwf {TNC@RND},w",
       "\tbtfsc {STATUS},2",
       "\tincf {TNC@RND},f",
       // Bit 7 of the high byte becomes bit 15 ^ bit 4 ^ bit 2 ^ bit 1.
       "\tmovlw 128"});
    for (int tap : {4, 2, 1}) {
        T({"\tbtfsc {TNC@RND}," + std::to_string(tap),
           "\txorwf {TNC@RNDH},f"});
    }
    // The combined bit into the carry, then the state one place left with
    // the carry entering bit 0.
    T({"\trlf {TNC@RNDH},w",
       "\trlf {TNC@RND},f",
       "\trlf {TNC@RNDH},f",
       "\tmovf {TNC@RND},w",
       "\tgoto i@nt"});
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

// The BCD bytes of a run one after the other through FSR and INDF: FSR :=
// the address of the first, PP6H := the run's length, then the body (which
// reaches the byte as INDF) once per byte, looping at `label`.
// The bytes are system variables that the RAM arrangement lays as one run
// in bank 0 (the access bank), one after another, round any AT claims, or
// refuses the program.
template <typename Body>
void For_each_bcd_byte(const Fsr_run& run, const std::string& label, Body body) {
    I("\tmovlw " + R(run.names[0]));
    T("\tmovwf {FSR}");
    I("\tmovlw " + std::to_string(run.Length()));
    T("\tmovwf {PP6H}");
    L(label);
    body();
    T({"\tincf {FSR},f",
       "\tdecfsz {PP6H},f"});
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
    const Fsr_run& bcd = Bcd_output_run;
    // The units byte first, then the run from its most significant byte.
    I("\tclrf " + R(bcd.names[bcd.Length() - 1]));
    for (std::size_t n = 0; n + 1 < bcd.Length(); ++n) I("\tclrf " + R(bcd.names[n]));
    L("bin@bcd2");
    For_each_bcd_byte(bcd, "bin@bcd3", [] {
        T({"\tmovlw 51",
           "\taddwf {INDF},f",
           "\tmovlw 51",
           "\tbtfsc {INDF},3",
           "\tandlw 240",
           "\tbtfsc {INDF},7",
           "\tandlw 15",
           "\tsubwf {INDF},f"});
    });
    for (const char* b : Value_bytes) I("\trlf " + R(b) + ",f");
    for (std::size_t n = bcd.Length(); n-- > 0;) I("\trlf " + R(bcd.names[n]) + ",f");
    T("\tdecfsz {PP6},f");
    I("\tgoto bin@bcd2");
    I("\tmovf " + R(bcd.names[bcd.Length() - 1]) + ",w");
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
    const Fsr_run& bcd = Bcd_input_run;
    for (std::size_t n = 0; n < bcd.Length(); ++n) I("\trrf " + R(bcd.names[n]) + ",f");
    for (int i = 3; i >= 0; --i) I("\trrf " + R(Value_bytes[i]) + ",f");
    For_each_bcd_byte(bcd, "bcd@bin3", [] {
        T({"\tclrw",
           "\tbtfsc {INDF},3",
           "\tiorlw 3",
           "\tbtfsc {INDF},7",
           "\tiorlw 48",
           "\tsubwf {INDF},f"});
    });
    T("\tdecfsz {PP6},f");
    I("\tgoto bcd@bin2");
    T("\tmovf {PP0},w");
    I("\tgoto i@nt");
}

void Write_cos_block_14() { I("cos\taddlw 64"); }

void Write_sin_block_14() {
    T({"sin\tmovwf {PP0}",
       "sin@a\tandlw 127",
       // The second and fourth quadrants fold 64..127 onto 64..1.
       "\tbtfsc {PP0},6",
       "\tsublw 128",
       "\tcall si@g",
       "\tbtfsc {PP0},7",
       "\tsublw 0",
       "\tmovwf {PP0}",
       "\treturn",
       "si@g\tclrf {PCLATH}",
       "\taddwf {PCL},f"});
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
