// quarlo_cc: the compiler on a terminal.
//
//   quarlo_cc <source> [-q] [-m]
//
// Options may stand anywhere. A usage error prints to standard error and
// exits 2.
#include <cstdio>
#include <cstring>
#include <string>

namespace {

void Print_usage(std::FILE* to) {
    std::fprintf(to,
                 "Usage: quarlo_cc <source.bas> [-q] [-m]\n"
                 "  -q  print nothing after a compile without errors or warnings\n"
                 "  -m  do not print the report after a failed compile unless there are warnings\n");
}

}  // namespace

int main(int argc, char** argv) {
    std::string source;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        if (arg == "--help") {
            Print_usage(stdout);
            return 0;
        }
        if (arg == "--version") {
            std::printf("quarlo_cc %s\n", QUARLO_VERSION);
            return 0;
        }
        if (arg == "-q" || arg == "-Q" || arg == "-m" || arg == "-M") continue;
        if (!source.empty() || (arg.size() > 1 && arg[0] == '-')) {
            Print_usage(stderr);
            return 2;
        }
        source = arg;
    }
    if (source.empty()) {
        std::fprintf(stderr, "NO BASIC FILE LOADED\n");
        Print_usage(stderr);
        return 2;
    }
    std::fprintf(stderr, "quarlo_cc: the compile driver is not built yet\n");
    return 1;
}
