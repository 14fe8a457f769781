/*
 * Lays down pin routines that run into one another; high and low write the latch before TRIS, so a
 * pin starts driving at its new level.
 */
#include "library/core14/Pin_command_routines.h"

#include "library/common/Routine_template.h"
#include "library/common/Library_emission.h"

namespace quarlo {

void Write_high_block_14() { T("high@n call c@pin"); }

void Write_high_core_block_14() { T({"b@hi iorwf {INDF},f", "\tgoto out@t"}); }

void Write_low_block_14() { T("low@n call c@pin"); }

// The mask is inverted here, so the jump must pass out@t, which would invert it back.
void Write_low_core_block_14() { T({"b@lo xorlw 255", "\tandwf {INDF},f", "\tgoto o@bi"}); }

void Write_input_block_14() { T("input call c@pin"); }

void Write_ibi_block_14() { T({"i@bi bsf {FSR},7", "\tiorwf {INDF},f", "\tgoto i@nt"}); }

void Write_output_block_14() { T("output call c@pin"); }

// Mask 8 becomes 247, so the AND in o@bi clears bit 3 alone.
void Write_outt_block_14() { T("out@t xorlw 255"); }

void Write_obi_block_14() { T({"o@bi bsf {FSR},7", "\tandwf {INDF},f"}); }

}  // namespace quarlo
