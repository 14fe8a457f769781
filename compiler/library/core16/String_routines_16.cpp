/*
 * Writes the assembly text of two string-sending loops, one reading data memory through FSR0 and
 * one reading code memory with TBLRD, and lists both writers in a table under their requirement
 * flags. Each loop keeps its position in its own registers and passes bytes to ch@snd in W.
 */
#include "library/core16/String_routines_16.h"

#include "library/common/Requirement_table.h"
#include "library/common/Routine_template.h"
#include "library/common/Library_file.h"
#include "library/common/Library_emission.h"

namespace quarlo {

void Write_sbstrout_block_16() {
    const bool timeouts = Flag_is_set("Sro_t_required");
    T("sb@strout movwf {PP2}");
    L("sb@stroutlp");
    // Movf and movff leave carry alone, so the count's end or a 0 byte reaches i@nt with carry
    // set.
    if (timeouts) T("\tbsf {STATUS},0");
    // The count is tested before the read, so a GEN4 of 0 sends nothing.
    T({"\tmovf {GEN4},f", "\tbtfsc {STATUS},2", "\tgoto i@nt", "\tmovff {PP2H},FSR0H",
                          "\tmovff {PP2},FSR0L", "\tmovf INDF0,w", "\tbtfsc {STATUS},2", "\tgoto i@nt",
                          "\tcall ch@snd"});
    if (timeouts) T({"\tbtfss {STATUS},0", "\treturn"});
    // The address counts on across a 256-byte boundary.
    T({"\tinfsnz {PP2},f", "\tincf {PP2H},f", "\tdecf {GEN4},f", "\tbra sb@stroutlp"});
}

void Write_cstr_block_16() {
    const bool timeouts = Flag_is_set("Sro_t_required");
    T({"c@strout movwf {GEN4}", "\tclrf {CSTR@CT}"});
    L("c@stroutlp");
    // TBLPTR is set anew for each byte: a send routine may read code
    // memory itself (a graphic font).
    I("\tclrf TBLPTRU");
    T({"\tmovff {GEN4H},TBLPTRH", "\tmovff {GEN4},TBLPTRL"});
    I("\ttblrd*");
    I("\tmovf TABLAT,w");
    T("\tbtfsc {STATUS},2");
    I("\tgoto i@nt");
    if (timeouts) T("\tbsf {STATUS},0");
    I("\tcall ch@snd");
    if (timeouts) {
        T("\tbtfss {STATUS},0");
        I("\tgoto i@nt");
    }
    // GEN4H steps only when GEN4 wraps, as from 0x12FF to 0x1300. CSTR@CT starts at 0, so its
    // 256th increment wraps to 0 and skips the branch back.
    T({"\tinfsnz {GEN4},f", "\tincf {GEN4H},f", "\tincfsz {CSTR@CT},f"});
    I("\tbra c@stroutlp");
    I("\tgoto i@nt");
}

namespace {

const Native_block_16 String_blocks[] = {
    {.flag = "Sbstrout_required",
     .writer = Write_sbstrout_block_16,
     .why = "the 14-bit block selects the bank through IRP, which this core has not: FSR0 takes the whole address"},
    {.flag = "Cstr_required",
     .writer = Write_cstr_block_16,
     .why = "code-memory strings are read with TBLRD, not by a computed jump"},
};

}  // namespace

std::span<const Native_block_16> String_native_blocks_16() { return String_blocks; }

}  // namespace quarlo
