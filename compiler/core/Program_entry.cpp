// quarlo_cc: the compiler on a terminal (see Terminal_front_end.h).
#include <cstdio>
#include <unistd.h>

#include "core/Progress_display.h"
#include "core/Terminal_front_end.h"

int main(int argc, char** argv) {
    quarlo::Install_cancel_on_interrupt();
    return quarlo::Run_terminal_compiler(argc, argv, stdout, stderr, ::isatty(STDERR_FILENO) == 1);
}
