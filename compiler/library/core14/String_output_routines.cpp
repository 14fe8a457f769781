/*
 * Emits the assembler text of loops that fetch one character at a time and hand it to ch@snd,
 * which jumps on to the send routine picked at run time by a bit of BPFH. Channels the program
 * does not use get no test at all. When sro@t is in use, the loops other than mb@strout also treat
 * the carry as the result of a send: set beforehand, and ending the output early if it comes back
 * clear.
 */
#include "library/core14/String_output_routines.h"

#include <string>

#include "symbols/Part_memory.h"
#include "library/core14/Library_writer_14.h"
#include "library/common/Requirement_table.h"
#include "library/common/Routine_template.h"
#include "library/common/Library_emission.h"

namespace quarlo {

namespace {

bool Timeouts() { return Flag_is_set("Sro_t_required"); }

struct Channel_row {
    int bit;
    const char* flag;
    const char* routine;
};
// Row order is test order, so a mask with bits 7 and 2 both set reaches only a bit 7 routine.
constexpr Channel_row Channels[] = {
    {7, "Print_required", "print"},  {7, "Glcd_print_required", "glcd@chr"}, {6, "Rsout_required", "rsout@"}, {5, "Serout_required", "serout"},
    {4, "Sro_f_required", "sro@f"},  {3, "Sro_t_required", "sro@t"},  {2, "Hrsout_required", "hrsout"},
};

}  // namespace

void Write_char_send_block_14() {
    L("ch@snd");
    for (const Channel_row& row : Channels) {
        if (!Flag_is_set(row.flag)) continue;
        T("\tbtfsc {BPFH}," + std::to_string(row.bit));
        // A goto, not a call: the send routine's return goes straight back to the caller of ch@snd
        // and no extra stack level is used.
        I(std::string("\tgoto ") + row.routine);
    }
    // A mask of no channel the program uses sends nothing.
    I("\treturn");
}

void Write_sbstrout_block_14() {
    const bool irp = Ram_bank_exists(2);
    T("sb@strout movwf {PP2}");
    L("sb@stroutlp");
    // Set ahead of the count test, so that a count of 0 also leaves with the carry set. Nothing
    // from here to ch@snd changes it.
    if (Timeouts()) T("\tbsf {STATUS},0");
    T({"\tmovf {GEN4},f", "\tbtfsc {STATUS},2"});
    I("\tgoto i@nt");
    // STATUS bit 7 extends FSR to nine bits: for address 0x120, PP2H bit 0 is 1 and FSR takes
    // 0x20. Clearing it after the read leaves Z as the byte set it, for the test that follows.
    if (irp) T({"\tbtfsc {PP2H},0", "\tbsf {STATUS},7"});
    T({"\tmovf {PP2},w", "\tmovwf {FSR}", "\tmovf {INDF},w"});
    if (irp) T("\tbcf {STATUS},7");
    T("\tbtfsc {STATUS},2");
    I("\tgoto i@nt");
    I("\tcall ch@snd");
    if (Timeouts()) {
        T("\tbtfss {STATUS},0");
        I("\treturn");
    }
    T({"\tincf {PP2},f", "\tdecf {GEN4},f"});
    I("\tgoto sb@stroutlp");
}

void Write_mbstrout_block_14() {
    T({"mb@strout movwf {PP2}", "\tclrf {GEN4H}", "mb@stroutlp movf {GEN4},f", "\tbtfsc {STATUS},2"});
    I("\tgoto i@nt");
    T({"\tmovf {PP2},w", "\tmovwf {GEN3H}", "\tmovf {GEN4H},w"});
    I("\tcall get@array");
    // Sets Z from the character without changing W, so the test does not depend on the flags
    // get@array leaves.
    I("\tiorlw 0");
    T("\tbtfsc {STATUS},2");
    I("\tgoto i@nt");
    I("\tcall ch@snd");
    T({"\tincf {GEN4H},f", "\tdecf {GEN4},f"});
    I("\tgoto mb@stroutlp");
}

void Write_sombst_block_14() {
    T({"somb@st movwf {PP2}", "\tclrf {GEN4H}"});
    L("somb@stlp");
    if (Timeouts()) T("\tbsf {STATUS},0");
    T({"\tmovf {GEN4},f", "\tbtfsc {STATUS},2"});
    I("\tgoto i@nt");
    T({"\tmovf {GEN3H},w", "\tmovwf {PP4H}", "\tmovf {PP2},w", "\tmovwf {GEN3H}",
                          "\tmovf {GEN4H},w"});
    I("\tcall get@array");
    // The pause back in GEN3H before the zero test, so that a 0 element
    // leaves it for the items after the string too.
    T({"\tmovwf {PP2H}", "\tmovf {PP4H},w", "\tmovwf {GEN3H}"});
    // Set again because the carry is not relied on across get@array; the earlier one serves the
    // exit on a count of 0.
    if (Timeouts()) T("\tbsf {STATUS},0");
    T({"\tmovf {PP2H},w", "\tbtfsc {STATUS},2"});
    I("\tgoto i@nt");
    I("\tcall ch@snd");
    if (Timeouts()) {
        T("\tbtfss {STATUS},0");
        I("\treturn");
    }
    T({"\tincf {GEN4H},f", "\tdecf {GEN4},f"});
    I("\tgoto somb@stlp");
}

void Write_cstr_block_14() {
    // The string's program address into EEADR:EEADRH (bank 2 stays
    // selected for c@read, which selects its banks itself); at most 256
    // characters, counted in CSTR@CT.
    T({"c@strout movwf {GEN4}", "\tclrf {CSTR@CT}"});
    L("c@stroutlp");
    // GEN4 and GEN4H are read with STATUS bit 6 clear and EEADR and EEADRH written with it set, so
    // W carries each byte across the bank switch.
    T({"\tmovf {GEN4},w", "\tbsf {STATUS},6", "\tmovwf {EEADR}", "\tbcf {STATUS},6",
                          "\tmovf {GEN4H},w", "\tbsf {STATUS},6", "\tmovwf {EEADRH}"});
    I("\tcall c@read");
    T("\tbtfsc {STATUS},2");
    I("\tgoto i@nt");
    if (Timeouts()) T("\tbsf {STATUS},0");
    I("\tcall ch@snd");
    if (Timeouts()) {
        T("\tbtfss {STATUS},0");
        I("\tgoto i@nt");
    }
    // A low byte that wraps carries into GEN4H, as from 0x12FF to 0x1300. CSTR@CT wraps to 0 on
    // the 256th character, which skips the jump back.
    T({"\tincf {GEN4},f", "\tbtfsc {STATUS},2", "\tincf {GEN4H},f", "\tincfsz {CSTR@CT},f"});
    I("\tgoto c@stroutlp");
    I("\tgoto i@nt");
}

void Write_rep_block_14() {
    T("rep movwf {GEN4}");
    L("rep@lp");
    if (Timeouts()) T("\tbsf {STATUS},0");
    T({"\tmovf {GEN4H},f", "\tbtfsc {STATUS},2"});
    I("\tgoto i@nt");
    T("\tmovf {GEN4},w");
    I("\tcall ch@snd");
    if (Timeouts()) {
        T("\tbtfss {STATUS},0");
        I("\tgoto i@nt");
    }
    T("\tdecf {GEN4H},f");
    I("\tgoto rep@lp");
}

}  // namespace quarlo
