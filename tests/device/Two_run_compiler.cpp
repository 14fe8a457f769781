// quarlo_cc with one statement more, for the test that a compile run as a
// child holds the one-run rule (Simulator_test): the entry of
// driver/Program_entry.cpp, with the line compiler's test hook playing a
// statement that breaks the rule. TWO_RUNS asks in pass 3 for a work byte
// pass 2 never declared, so that pass 3 runs twice.
#include <cstdlib>
#include <unistd.h>

#include "dispatch/Statement_dispatcher.h"
#include "driver/Pass_agreement.h"
#include "driver/Pass_loop.h"
#include "driver/Progress_display.h"
#include "driver/Terminal_front_end.h"
#include "source/Compile_state.h"
#include "symbols/System_variables.h"

int main(int argc, char** argv) {
    using namespace quarlo;
    Line_compiler_hooks.Compile_statement = [] {
        if (Source.Statement_word != "TWO_RUNS") {
            Compile_statement();
            return;
        }
        if (Compile.Pass_number == 3) Declare_system_variable("UNFORESEEN");
        Source.Current_line.cursor = static_cast<uint32_t>(Source.Current_line.length);
    };
    Pass_agreement_state::One_run_only = std::getenv(One_run_switch) != nullptr;
    Install_cancel_on_interrupt();
    Terminal_output output;
    output.status_line = ::isatty(STDERR_FILENO) == 1;
    output.editor_lines = ::isatty(STDOUT_FILENO) == 1;
    return Run_terminal_compiler(argc, argv, output);
}
