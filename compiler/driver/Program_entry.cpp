// quarlo_cc: the compiler on a terminal (see Terminal_front_end.h).
#include <cstdio>
#include <cstdlib>
#include <unistd.h>

#include "driver/Pass_agreement.h"
#include "driver/Progress_display.h"
#include "driver/Terminal_front_end.h"

int main(int argc, char** argv) {
    // The tests' switch: one run of pass 3 or an internal error.
    quarlo::Pass_agreement_state::One_run_only = std::getenv(quarlo::One_run_switch) != nullptr;
    quarlo::Install_cancel_on_interrupt();
    quarlo::Terminal_output output;
    output.status_line = ::isatty(STDERR_FILENO) == 1;
    output.editor_lines = ::isatty(STDOUT_FILENO) == 1;
    return quarlo::Run_terminal_compiler(argc, argv, output);
}
