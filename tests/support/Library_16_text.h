// The 16-bit library's own text for test programs on a PIC18 that run
// generated code: the macros that code names, and the routine blocks of the
// requirement flags the generators set, both written by the library writer.
#pragma once

#include <string>

#include "library/core14/Library_writer_14.h"
#include "library/core16/Library_writer_16.h"
#include "library/Routine_rows_14.h"
#include "source/Compile_state.h"
#include "support/Test_support.h"

namespace quarlo::test {

namespace library_16_text_detail {

// The lines one writer adds, the library record left as it was.
template <typename Writer>
std::string Written(Writer writer) {
    const Library_file_record saved = Library;
    Library.reset();
    Library.Inc_path = Bin_folder() + "/INC/";
    writer();
    std::string text;
    for (const auto& line : Library.Lines.lines()) text += line + "\n";
    Library = saved;
    return text;
}

}  // namespace library_16_text_detail

// The macros; they name STATUS, which the test's variable table declares.
inline std::string Library_16_macros() { return library_16_text_detail::Written(Write_library_macros_16); }

// The routine blocks of the flags set now (with the blocks they call). A
// register a routine names that the test did not declare is reported in the
// message list with an error, as in a compile.
inline std::string Library_16_routines() {
    return library_16_text_detail::Written([] { Write_routine_blocks_16(Library_rows_16()); });
}

}  // namespace quarlo::test
