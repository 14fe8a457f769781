// Routine blocks written natively for the 16-bit core.
//
// The 16-bit library is built from the same routine rows as the 14-bit one
// (library/Routine_rows_14.h). Each block's text is passed through the line
// translation (Line_translation_16.h), which rewrites the 14-bit forms into
// PIC18 instructions. Where the translation cannot be exact, or the core
// serves better (the hardware multiplier, table reads, FSR0 with Lfsr,
// cycle-exact loops), a native block replaces the block's writer: the
// routine rows of the 16-bit core (Routine_rows_16.h) take the writer of the
// native block registered for the flag.
//
// A native writer writes its lines the way the 14-bit writers do, with the
// shorthand of Library_emission.h: labels, equates and directives with L,
// instructions with I, and every line that names a register as a template
// line with T ({NAME} stands for the RAM address of NAME). The text is PIC18
// code and is written as it stands, untranslated (a native writer that
// writes a shared 14-bit block as part of its own translates that part with
// Translate_library_lines_16, or runs it through Write_shared_block_16).
// Sizes are counted in bytes from the written text (two per instruction,
// four for Movff, Lfsr, Goto and Call), so a native writer counts nothing
// itself.
//
// The register contracts of the 14-bit routine hold for the native one:
// the same argument and result registers, the result in W where the 14-bit
// routine leaves it there, the carry where it sets it.
#pragma once

#include <string_view>

namespace quarlo {

struct Native_block_16 {
    std::string_view flag;  // the requirement flag of the block it replaces
    void (*writer)();
    // Why the 14-bit block is not translated, in a line, so a fix knows
    // whether it must be made in both writers: "shared: ..." when the
    // native writer runs the 14-bit writer itself (Write_shared_block_16).
    std::string_view why;
};

}  // namespace quarlo
