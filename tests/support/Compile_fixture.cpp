/*
 * Sets up a base folder of device files, compiles BASIC sources against it in-process and reads
 * back what the compile wrote. The compiler finds the folder through the QUARLO_BASE environment
 * variable, and tests swap its library and assembler steps through global hooks. Both are
 * process-wide state, so the constructor saves or resets them and the destructor puts them back.
 * Hooks are therefore installed after construction and before Compile.
 */
#include "support/Compile_fixture.h"

#include <cstdlib>
#include <filesystem>

#include <gtest/gtest.h>

#include "driver/Compile_driver.h"
#include "source/Compile_state.h"
#include "source/File_paths.h"
#include "driver/Pass_loop.h"
#include "source/Text_list.h"
#include "support/Fuzz_compile.h"

namespace quarlo::test {

// Builds a device file: numbered VALUE lines, a heading, then register addresses. An entry's
// position is its key (core becomes VALUE0, the EEPROM size VALUE8), so inserting one renumbers
// all that follow, and the loop bound must match the array size.
std::string Device_file_text(const Test_device& device) {
    const int values[25] = {device.core,
                            device.variable_ram,
                            device.program_words,
                            1,   // PIC_PAGES
                            1,   // ACTUAL_BANKS
                            2,   // Port_count
                            0,   // ONBOARD_ADC
                            0,   // ADC_RESOLUTION
                            64,  // EEPROM_SIZE
                            12, 79, 0, 0, 0, 0, 0, 0,  // banks 0 to 3
                            1,   // RAM_BANKS
                            0, device.usb,  // UART, USB
                            device.flash_capable,
                            0,     // MSSP_TYPE
                            8448,  // Eeprom_data_address
                            0, 0};
    std::string text;
    for (int i = 0; i < 25; ++i) text += "VALUE" + std::to_string(i) + " = " + std::to_string(values[i]) + "\r\n";
    text += "** HARDWARE REGISTERS **\r\n";
    static const char* const registers[] = {
        "INDF = 0",      "TMR0 = 1",    "PCL = 2",     "STATUS = 3",  "FSR = 4",    "PORTA = 5",
        "PORTB = 6",     "EEDATA = 8",  "EEADR = 9",   "PCLATH = 10", "INTCON = 11", "OPTION_REG = 129",
        "TRISA = 133",   "TRISB = 134", "EECON1 = 136", "EECON2 = 137"};
    for (const char* line : registers) text += std::string(line) + "\r\n";
    return text;
}

// The old QUARLO_BASE is copied into a string before setenv, which may invalidate the pointer
// getenv gave. had_base_ tells a variable that was unset from one set to an empty text.
Compile_fixture::Compile_fixture(const std::vector<Test_device>& devices) {
    for (const auto& device : devices) base.write("INC/P" + device.name + ".INF", Device_file_text(device));
    if (const char* old = std::getenv("QUARLO_BASE")) {
        had_base_ = true;
        old_base_ = old;
    }
    ::setenv("QUARLO_BASE", base.path().c_str(), 1);
    Driver_hooks.reset();
    Line_compiler_hooks.reset();
}

// Delegating with no devices still saves the environment and resets the hooks; only then is the
// variable pointed at Bin_folder instead.
Compile_fixture::Compile_fixture(Generated_inc) : Compile_fixture(std::vector<Test_device>{}) {
    ::setenv("QUARLO_BASE", Bin_folder().c_str(), 1);
}

Compile_fixture::~Compile_fixture() {
    if (had_base_)
        ::setenv("QUARLO_BASE", old_base_.c_str(), 1);
    else
        ::unsetenv("QUARLO_BASE");
    // Without this, a hook set by one test would still run in the next.
    Driver_hooks.reset();
    Line_compiler_hooks.reset();
}

std::string Compile_fixture::Write_source(const std::string& name, const std::vector<std::string>& lines) {
    std::string text;
    for (const auto& line : lines) text += line + "\r\n";
    return sources.write(name, text);
}

// The hook runs later, during the compile, so it captures text and words by value and looks up the
// library file name only then. The count it returns is the caller's figure, not one measured from
// the text.
void Compile_fixture::Use_library(const std::string& text, int32_t words) {
    Driver_hooks.Write_library = [text, words](int) {
        Text_list library;
        library.set_text(text);
        library.save(quarlo::Compile.Library_file_name);
        return words;
    };
}

void Compile_fixture::Use_assembler_stand_in() { Driver_hooks.Run_assembler = Assembler_stand_in; }

// Returns the driver's verdict alone. An internal error in the result file or a pass 3 fault is
// added as a non-fatal test failure, so a compile can return true in a test that still fails.
bool Compile_fixture::Compile(const std::string& source) {
    Set_source_name(source);
    // A fresh recorder keeps an earlier compile's messages out of this one's.
    port = Recording_progress{};
    bool ok = Compile_program(port);
    if (!ok) Show_report();
    // (A test may put a device in place of the result file.)
    const std::string result = Output(source, ".TNE");
    const std::string fault = std::filesystem::is_regular_file(result) ? Internal_error_in(Read_file(result)) : "";
    if (!fault.empty()) ADD_FAILURE() << source << ": " << fault << "\n" << Read_file(source);
    if (const std::string reruns = Pass_3_reruns_fault(); !reruns.empty())
        ADD_FAILURE() << source << ": " << reruns << "\n" << Read_file(source);
    return ok;
}

std::string Compile_fixture::Output(const std::string& source, const std::string& extension) {
    return Change_extension(source, extension);
}

// The brackets make empty lines and trailing spaces visible in a failure message.
std::string Compile_fixture::Joined(const std::vector<std::string>& lines) {
    std::string text;
    for (const auto& line : lines) text += "  [" + line + "]\n";
    return text;
}

// A file that cannot be loaded gives an empty list rather than a failure.
std::vector<std::string> Compile_fixture::Lines_of(const std::string& path) {
    Text_list list;
    if (!list.load(path)) return {};
    return list.lines();
}

}  // namespace quarlo::test
