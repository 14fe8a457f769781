// A gpsim module that ends gpsim at once, for the chip tests' command files.
//
// gpsim's quit deletes the processor, and the processor takes each symbol
// of the program out of the symbol table one at a time, each looked up from
// the start of the table: with the thousands of labels of a test program's
// .cod that takes longer than loading and running the program. A command
// file that needs nothing more of gpsim ends with
//     module library /path/libquarlo_exit.so
//     module load quarlo_exit quarlo_exit_now
//     quarlo_exit_now.now = 1
// instead of quit: the module writes out what gpsim printed and ends the
// process with status 0, as quit does, without deleting anything. A log
// file of the `log` command is completed by quit alone, so a command file
// that logs still ends with quit.
#include <gpsim/modules.h>
#include <gpsim/value.h>

#include <unistd.h>

#include <cstdio>
#include <iostream>

namespace {

[[noreturn]] void End_now() {
    std::cout.flush();
    std::cerr.flush();
    std::fflush(nullptr);
    ::_exit(0);
}

// Any value assigned ends gpsim.
class End_switch : public Integer {
public:
    End_switch() : Integer("now", 0, "assign any value: gpsim ends at once, with status 0") {}
    void set(gint64) override { End_now(); }
    void set(int) override { End_now(); }
    void set(double) override { End_now(); }
    void set(bool) override { End_now(); }
    void set(Value*) override { End_now(); }
    void set(Expression*) override { End_now(); }
    void set(const char*, int) override { End_now(); }
};

class Exit_module : public Module {
public:
    explicit Exit_module(const char* name) : Module(name, "ends gpsim at once") { addSymbol(new End_switch()); }
    static Module* Construct(const char* name) { return new Exit_module(name); }
};

Module_Types module_types[] = {
    {{"quarlo_exit", "quarlo_exit"}, Exit_module::Construct},
    {{nullptr, nullptr}, nullptr},
};

}  // namespace

extern "C" {
// gpsim looks this up when the library is loaded.
__attribute__((visibility("default"))) Module_Types* get_mod_list() { return module_types; }
}
