#include "core/Statement_dispatcher.h"

#include <string>

#include "core/Compile_state.h"
#include "core/Messages.h"
#include "core/Pass_loop.h"
#include "core/Source_loader.h"

namespace quarlo {

void Compile_statement() {
    const std::string word = Source.Statement_word;
    if (word.empty()) return;
    const bool acts_in_pass_1 = word == "ON_INTERRUPT" || word == "ON_LOW_INTERRUPT" || word == "DEVICE";
    if (Compile.Pass_number == 1 && !acts_in_pass_1) return;
    // The pass loop returns to the open block at these words.
    if (Is_block_end_word(word)) return;
    if (word == "FILE_REF") {
        Compile_file_ref();
        return;
    }
    // Comments and INCLUDE lines compile to nothing.
    if (word == "REM" || word == "INCLUDE") {
        Source.Current_line.cursor = static_cast<uint32_t>(Source.Current_line.length);
        return;
    }
    Report_error(Error_text, "'" + word + "' is not supported by this compiler yet");
}

}  // namespace quarlo
