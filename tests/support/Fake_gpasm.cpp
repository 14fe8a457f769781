/*
 * Turns a chosen assembler outcome into files in a temporary folder, with a generated shell script
 * that copies them beside the assembler file, and builds sample listing, HEX and .cod contents.
 * The object and the script's runs share that folder alone: a run overwrites arguments and adds a
 * line to runs, which Arguments and Runs read back, and Make_folder_in_the_way leaves a file that
 * later runs look for.
 */
#include "support/Fake_gpasm.h"

#include <cstdlib>
#include <sys/stat.h>

namespace quarlo::test {

Fake_gpasm::Fake_gpasm(const Fake_gpasm_outcome& outcome, const std::optional<std::string>& cod) {
    const std::string dir = folder_.path();
    if (outcome.error_file) folder_.write("out.err", *outcome.error_file);
    if (outcome.listing) folder_.write("out.lst", *outcome.listing);
    if (outcome.hex) folder_.write("out.hex", *outcome.hex);
    if (cod) folder_.write("out.cod", *cod);
    // The loop ends with last holding the final argument, so -o OUT.hex T.ASM gives the base OUT,
    // while T.ASM alone gives T.
    std::string script =
        "#!/bin/sh\n"
        "dir='" + dir + "'\n"
        "printf '%s\\n' \"$@\" > \"$dir/arguments\"\n"
        "echo x >> \"$dir/runs\"\n"
        "out=''; previous=''\n"
        "for last; do\n"
        "  if [ \"$previous\" = -o ]; then out=\"$last\"; fi\n"
        "  previous=\"$last\"\n"
        "done\n"
        "if [ -n \"$out\" ]; then base=\"${out%.*}\"; else base=\"${last%.*}\"; fi\n"
        "rm -f \"$base.o\"\n"
        "for ext in err lst hex cod; do\n"
        "  if [ -f \"$dir/out.$ext\" ]; then cp \"$dir/out.$ext\" \"$base.$ext\"; fi\n"
        "done\n"
        "if [ -f \"$dir/in_the_way\" ]; then mkdir -p \"${last%.*}$(cat \"$dir/in_the_way\")\"; fi\n"
        "exit " + std::to_string(outcome.exit_status) + "\n";
    const std::string program = folder_.write("gpasm", script);
    ::chmod(program.c_str(), 0755);
    const char* path = std::getenv("PATH");
    // An unset PATH gets this default, since the script itself needs cp, rm, mkdir and cat.
    old_path_ = path != nullptr ? path : "/usr/bin:/bin";
    ::setenv("PATH", (dir + ":" + old_path_).c_str(), 1);
}

// Puts back the whole saved string, so nested fakes must end in reverse order of construction, or
// PATH names a folder that is gone.
Fake_gpasm::~Fake_gpasm() { ::setenv("PATH", old_path_.c_str(), 1); }

std::vector<std::string> Fake_gpasm::Arguments() const {
    std::vector<std::string> arguments;
    std::string text = Read_file(folder_.file("arguments"));
    std::size_t start = 0;
    // For the text "a", newline, "b", newline, start goes 0, 2, 4 and stops at the size, so the
    // final newline adds no empty argument.
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        arguments.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return arguments;
}

void Fake_gpasm::Make_folder_in_the_way(const std::string& extension) { folder_.write("in_the_way", extension); }

int Fake_gpasm::Runs() const {
    std::string text = Read_file(folder_.file("runs"));
    int runs = 0;
    for (char c : text) runs += c == '\n';
    return runs;
}

std::string Listing_with_size(int used, bool bytes) {
    return "gpasm-1.4.0 listing\n"
           "MEMORY USAGE MAP ('X' = Used,  '-' = Unused)\n"
           "\n"
           "All other memory blocks unused.\n"
           "\n"
           "Program Memory " + std::string(bytes ? "Bytes" : "Words") + " Used:  " + std::to_string(used) + "\n"
           "Program Memory " + std::string(bytes ? "Bytes" : "Words") + " Free:  100\n";
}

std::string Listing_for_every_core(int used) {
    return Listing_with_size(used) + "Program Memory Bytes Used:  " + std::to_string(used) + "\n";
}

std::string Small_hex() { return ":020000000000FE\r\n:00000001FF\r\n"; }

std::string Small_cod() {
    std::string cod(1024, '\0');
    cod[0] = 1;  // the first code block
    return cod;
}

}  // namespace quarlo::test
