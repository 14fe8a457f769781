#include "library/Library_writers.h"

#include <cctype>
#include <string>
#include <vector>

#include "source/Compile_state.h"
#include "library/core12/Library_writer_12.h"
#include "library/core14/Library_writer_14.h"
#include "library/common/Requirement_table.h"
#include "library/core16/Library_writer_16.h"
#include "library/Routine_rows_12.h"
#include "library/Routine_rows_14.h"
#include "source/File_paths.h"
#include "source/Text_list.h"
#include "symbols/Device_file.h"
#include "symbols/Settings_record.h"
#include "symbols/System_variables.h"
#include "writer/Requirement_flags.h"

namespace quarlo {

int32_t Write_library_14() { return static_cast<int32_t>(Write_library_file_14(Library_rows_14())); }

int32_t Write_library_12() { return static_cast<int32_t>(Write_library_file_12(Library_rows_12())); }

int32_t Write_library_16() { return static_cast<int32_t>(Write_library_file_16(Library_rows_16())); }


namespace {

// Declares every work register a line names by its name (the routines
// that write names, not addresses, and the include files they pull in).
void Declare_named_work_registers(const std::string& line) {
    std::string word;
    auto take = [&word] {
        if (Is_library_work_register(word)) Declare_system_variable(word);
        word.clear();
    };
    for (char c : line) {
        const bool name_char = std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '@' || c == '_';
        if (name_char) word.push_back(static_cast<char>(std::toupper(static_cast<unsigned char>(c))));
        else take();
    }
    take();
}

void Declare_work_registers_of_lines(const std::vector<std::string>& lines) {
    for (const auto& line : lines) {
        Declare_named_work_registers(line);
        const auto include = line.find("#include \"");
        if (include == std::string::npos) continue;
        const auto start = include + 10;
        const auto end = line.find('"', start);
        Text_list file;
        if (end != std::string::npos && file.load(line.substr(start, end - start)))
            for (const auto& included : file.lines()) Declare_named_work_registers(included);
    }
}

}  // namespace

void Declare_routine_registers(std::span<const std::string> flags) {
    const int core = Device.Device_core;
    if (core != 12 && core != 14 && core != 18) return;
    const Library_file_record library = Library;
    const Library_12_record library_12 = Library12;
    const Requirement_flags_record requested = Requirement_flags;
    const Settings_record settings = Settings;
    Library.reset();
    Library12.reset();
    // With what the program requested so far: a shared block (ch@snd, which
    // names the channel mask for each output routine requested beside it)
    // names registers only in company.
    for (const auto& flag : flags) Request_routine(flag);
    // The set-up section adds the parity routine to the USART's when
    // HSERIAL_PARITY is declared, which may come later in the program: its
    // registers are declared with theirs in any case.
    if (Any_flag_set("Hrsout_required Hrsin_required Hrsin_timeout_required"))
        Request_routine("Hserial_parity_required");
    Library.Declaring_registers = true;
    Set_library_inc_path();
    if (core == 12) Write_routine_blocks_12(Library_rows_12());
    else if (core == 18) Write_routine_blocks_16(Library_rows_16());
    else Write_routine_blocks_14(Library_rows_14());
    Declare_work_registers_of_lines(Library.Lines.lines());
    Library = library;
    Library12 = library_12;
    Requirement_flags = requested;
    Settings = settings;
}

}  // namespace quarlo
