#include "driver/Compile_driver.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <filesystem>
#include <cstdio>
#include <fstream>
#include <optional>
#include <set>
#include <sstream>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>
#include <utility>
#include <vector>

#include "driver/Assembler_run.h"
#include "driver/Code_size_estimate.h"
#include "writer/Bank_selection.h"
#include "source/Compile_state.h"
#include "dispatch/Device_statements.h"
#include "writer/Handler_context.h"
#include "source/Message_boxes.h"
#include "driver/Compiler_services.h"
#include "symbols/Device_file.h"
#include "symbols/Part_memory.h"
#include "dispatch/Dispatch_table.h"
#include "source/File_paths.h"
#include "writer/Float_format.h"
#include "writer/Flow_writers.h"
#include "symbols/Hardware_registers.h"
#include "source/Keyword_table.h"
#include "symbols/Labels.h"
#include "statements/flow/Macros.h"
#include "dispatch/Directives.h"
#include "source/Messages.h"
#include "driver/Pass_agreement.h"
#include "expressions/Div32_dividend.h"
#include "driver/Pass_loop.h"
#include "driver/Pass_settings.h"
#include "writer/Requirement_flags.h"
#include "writer/Tris_shadows.h"
#include "source/Scanner.h"
#include "source/Source_loader.h"
#include "source/Text_list.h"
#include "source/Text_utils.h"
#include "symbols/System_variables.h"
#include "symbols/Variable_arranger.h"
#include "symbols/Variable_equates.h"
#include "symbols/Variable_table.h"
#include "writer/Writer_context.h"
#include "expressions/Expression_state.h"
#include "library/common/Library_file.h"
#include "library/common/Library_listing.h"
#include "library/Library_writers.h"
#include "statements/conditions/Condition_state.h"
#include "statements/tables/Branch_branchl.h"
#include "statements/tables/Data_statements.h"

namespace quarlo {

Driver_state Driver;
Driver_services Driver_hooks;

namespace {

std::atomic<bool> Cancel_requested{false};
Progress_port Silent_port;
Progress_port* Current_port = &Silent_port;

// The display of one compile, put back when the compile ends.
struct Port_scope {
    explicit Port_scope(Progress_port& port) {
        Current_port = &port;
        Message_box_hooks.Show = [&port](const std::string& text) { port.Message_box(text); };
    }
    ~Port_scope() {
        Current_port = &Silent_port;
        Message_box_hooks.Show = nullptr;
    }
    Port_scope(const Port_scope&) = delete;
    Port_scope& operator=(const Port_scope&) = delete;
};

}  // namespace

Progress_port& Progress() { return *Current_port; }

void Request_cancel() { Cancel_requested.store(true); }

const std::atomic<bool>& Cancel_request() { return Cancel_requested; }

void Cancel_compile() {
    Compile.Line_index = static_cast<uint32_t>(Compile.Loop_limit);
    Compile.Cancel_flag = 1;
    Lists.Output_list.clear();
    Compile.Assembled_flag = 0;
}

void Process_pending_events() {
    Current_port->Process_events();
    if (Cancel_requested.load() && Compile.Cancel_flag == 0) Cancel_compile();
}

void Set_source_name(const std::string& source) {
    Compile.Source_name = source;
    std::error_code ec;
    std::filesystem::path absolute = std::filesystem::absolute(source, ec);
    // The assembler file names its library by this path, so it must not
    // depend on the folder gpasm runs in.
    const std::string full = ec ? source : absolute.lexically_normal().string();
    Compile.Result_file_name = Change_extension(full, ".TNE");
    Compile.Asm_file_name = Change_extension(full, ".ASM");
    Compile.Library_file_name = Change_extension(full, ".TNC");
    Compile.Listing_file_name = Change_extension(full, ".LST");
    Driver.Hex_file_name = Change_extension(full, ".HEX");
    Driver.Error_file_name = Change_extension(full, ".ERR");
}

// Every table of a compile back to its state at program start; the file
// names and the command-line switches stay.
static void Reset_compile_tables() {
    Compile_state names = Compile;
    Compile.reset();
    Compile.Source_name = names.Source_name;
    Compile.Asm_file_name = names.Asm_file_name;
    Compile.Library_file_name = names.Library_file_name;
    Compile.Result_file_name = names.Result_file_name;
    Compile.Listing_file_name = names.Listing_file_name;
    Source.reset();
    Lists.reset();
    Writable_device_table().reset();
    Program_top.reset();
    Symbols.reset();
    Settings.reset();
    Bank.reset();
    Counters.reset();
    Shadow_state.reset();
    Requirement_flags.reset();
    Keyword_lookup.reset();
    Scanner.reset();
    Include_table.reset();
    Line_compiler.reset();
    Flow.reset();
    Reset_handler_regions();
    Float_constant.reset();
    Writer_settings.reset();
    Expressions.reset();
    Data_table_state.reset();
    Condition_state.reset();
    Branch_tables.reset();
    Pass_agreement.reset();
    // The library record: the driver reads its register addresses (the
    // address check) and its top-of-memory words (the fit check) even when
    // no library writer ran in this compile.
    Library.reset();
    Driver.Assembler_exit_status = 0;
    Driver.Report.clear();
    Driver.Result.clear();
    Driver.Refusal.clear();
    Driver.Refusal_place.clear();
}

// gpasm's symbol file (x.cod beside the assembler file), which a simulator
// or debugger loads and runs like the HEX.
static std::string Cod_file_name() { return Change_extension(Compile.Asm_file_name, ".cod"); }

// A refused compile leaves nothing a programmer, simulator or debugger would
// load: neither the HEX nor gpasm's .cod.
static void Delete_program_images() {
    Delete_file(Driver.Hex_file_name);
    Delete_file(Cod_file_name());
}

// What a compile does to an earlier file of an output's name.
enum class Earlier_file : uint8_t {
    Deleted,   // any entry but a folder goes before the compile
    Replaced,  // the result file stays until the new one replaces it
    Kept,      // the assembler's object file name: never touched
};

struct Compile_output {
    std::string path;
    const char* what;
    Earlier_file earlier;
};

// The names of the files the compile writes beside the source, and the
// assembler's object file name (gpasm clears it beside the files it writes,
// so it runs in a folder of its own, Assembler_run.h).
static std::vector<Compile_output> Compile_outputs() {
    return {{Compile.Asm_file_name, "assembler file", Earlier_file::Deleted},
            {Compile.Library_file_name, "library file", Earlier_file::Deleted},
            {Driver.Hex_file_name, "HEX file", Earlier_file::Deleted},
            {Compile.Listing_file_name, "listing file", Earlier_file::Deleted},
            {Driver.Error_file_name, "error file", Earlier_file::Deleted},
            {Cod_file_name(), "symbol file", Earlier_file::Deleted},
            {Compile.Result_file_name, "result file", Earlier_file::Replaced},
            {Change_extension(Compile.Asm_file_name, ".o"), "assembler object file", Earlier_file::Kept}};
}

// The output of this compile that the file at `path` is, one line naming
// it ("" when none): the file has the name of one in the source's folder, in
// any letter case, or it is the same file (device and inode) as one that
// exists. `file` says what the file is to the user ("the source").
static std::string Output_clash(const std::string& path, const std::string& file, const std::string& advice) {
    struct stat file_info {};
    const bool found = ::stat(path.c_str(), &file_info) == 0;
    // Every output stands in the source's folder.
    struct stat folder_info {}, source_folder_info {};
    const auto folder_of = [](const std::string& of) {
        const std::string folder = Extract_folder(of);
        return folder.empty() ? std::string(".") : folder;
    };
    const bool in_source_folder =
        path == Compile.Source_name ||
        (::stat(folder_of(path).c_str(), &folder_info) == 0 &&
         ::stat(folder_of(Compile.Source_name).c_str(), &source_folder_info) == 0 &&
         folder_info.st_dev == source_folder_info.st_dev && folder_info.st_ino == source_folder_info.st_ino);
    const std::string unchanged = "; nothing was compiled or changed. " + advice;
    for (const Compile_output& output : Compile_outputs()) {
        if (in_source_folder && Equal_ignore_case(Extract_name(path), Extract_name(output.path)))
            return file + " has the name of the compile's own " + std::string(output.what) + " (" +
                   Extract_name(output.path) + ")" + unchanged;
        struct stat info {};
        if (found && ::stat(output.path.c_str(), &info) == 0 && info.st_dev == file_info.st_dev &&
            info.st_ino == file_info.st_ino)
            return file + " is the same file as " + output.path + ", the compile's own " + std::string(output.what) +
                   unchanged;
    }
    return "";
}

std::string Source_output_clash() {
    return Output_clash(Compile.Source_name, "the source", "Give the source another name.");
}

// The same test for every file the loader read: an INCLUDE of one of the
// outputs would be deleted before it is read, or read and then overwritten.
// Refused on the INCLUDE's line; true when there was a clash.
static bool Refuse_included_output() {
    for (std::size_t k = 1; k < Include_table.Paths.size(); ++k) {
        const std::string& path = Include_table.Paths[k];
        std::string clash = Output_clash(path, "the included file " + path, "Give the included file another name.");
        if (clash.empty()) continue;
        const uint32_t parent = Include_table.Parent[k];
        Driver.Refusal_place = Include_table.Paths[parent] + ":" + std::to_string(Include_table.Include_lines[k]);
        Driver.Refusal = std::move(clash);
        return true;
    }
    return false;
}

// The result file while the compile runs: a compile that is killed outright
// leaves this, never the outcome of an earlier compile.
static void Mark_result_under_way() {
    Text_list under_way;
    under_way.append("ERROR");
    under_way.append("\tThe compile of " + Extract_name(Compile.Source_name) +
                     " did not finish: it is still running, or it was stopped before it wrote its result.");
    if (!under_way.save(Compile.Result_file_name) && File_exists(Compile.Result_file_name))
        Delete_file(Compile.Result_file_name);
}

// The outputs an earlier compile of this source left (assembler, library,
// HEX, listing, error and symbol files): whatever this compile does not
// write again must not be taken for its own, and the result file says the
// compile is under way. An entry of an output's name that is a link,
// dangling or not, a FIFO or a device goes as well: the compiler and gpasm
// write files of these names and must never write through one into a file
// elsewhere. A folder stays; saving over it fails with its reason.
static void Delete_earlier_outputs() {
    for (const Compile_output& output : Compile_outputs()) {
        if (output.earlier == Earlier_file::Kept) continue;
        std::error_code ec;
        const auto entry = std::filesystem::symlink_status(output.path, ec);
        if (ec || !std::filesystem::exists(entry) || std::filesystem::is_directory(entry)) continue;
        if (std::filesystem::is_regular_file(entry) && output.earlier == Earlier_file::Replaced) continue;
        if (!Delete_file(output.path)) Progress().Message_box("Unable to delete the old file " + output.path);
    }
    Mark_result_under_way();
}

// A fatal driver error: no further pass runs.
static void Fatal_driver_error(const std::string& message) {
    Compile.Error_count += 1;
    Compile.Loop_limit = 10;
    Progress().Set_gauge_max(10);
    Compile.Failed_flag = 1;
    Lists.Message_list.append(message);
}

// The assembler file names its library in a quoted #include line, which
// gpasm ends at the first double quote or line break: a source whose folder
// or file name holds one is refused before any pass. Every other character
// reaches gpasm as it stands (no shell runs it).
static std::string Path_fault_for_assembler() {
    const std::string& path = Compile.Library_file_name;
    const std::size_t at = path.find_first_of("\"\r\n");
    if (at == std::string::npos) return "";
    const std::string character = path[at] == '"' ? "the character '\"'" : path[at] == '\n' ? "a line break (LF)"
                                                                                            : "a carriage return (CR)";
    // The name is shown on one line, its line breaks written \r and \n.
    return "\tThe source's folder or file name " + Quoted_file_text(Compile.Source_name, std::string::npos) +
           " holds " + character +
           ", which the assembler cannot read in its #include line. Rename the folder or the file without it.";
}

static int32_t Variables_used() { return Symbols.User_variable_bytes + Symbols.System_variable_bytes; }

static void Assembler_failed() {
    Compile.Assembler_error_flag = 1;
    Lists.Message_list.append("ASSEMBLER ERROR/s! HEX file NOT created");
    Compile.Error_count += 1;
    // A HEX file of a failed run must never be programmed.
    Delete_program_images();
}

// The fit check holds what the listing shows, and what the compiler's own
// assembler text lays, against one limit: the program memory less 2 words
// (bytes on the 16-bit core, Program_fit_limit()), which every refusal
// names. A program does not fit
//   - when it counts more words than that, or its own code (what it lays
//     after the library's lines, Read_listing_code_size) ends past it, in
//     whatever shape the code got there: an ORG, a table that a page guard
//     moved to the next page (the gap before it holds no counted word),
//     plain instructions. The 12-bit reset vector on the last word and the
//     GOSUB return stubs below it are not the program's own code and stand
//     above the limit; code laid over the stubs counts past the end of
//     program memory (Code_end): the program needs every word up to its
//     highest one, the most of those figures;
//   - when its own code runs past the last word below the float routines
//     the library moved to the top: a limit of its own, the words below
//     that top are available;
//   - the same by the words the compiler's own assembler text lays, a
//     lower bound counted before the assembler runs: a program refused so
//     is never assembled, and needs at least that many words.
struct Fit_verdict {
    bool fits = true;
    int32_t needs = 0;
    int32_t available = 0;
    bool at_least = false;  // needs is the lower bound
};

static Fit_verdict Fit_check() {
    const int32_t limit = Program_fit_limit();
    const int32_t past_end = Compile.Code_end > Program_memory_end() ? Compile.Code_end : 0;
    if (const int32_t needs = std::max({Compile.Code_size, Compile.Own_code_end, past_end}); needs > limit)
        return {false, needs, limit};
    if (Program_top.Words_reserved > 0 && Compile.Own_code_end > Program_code_limit())
        return {false, Compile.Own_code_end, Program_code_limit()};
    if (Compile.Code_size_at_least > limit) return {false, Compile.Code_size_at_least, limit, true};
    return {};
}

// Counts what the library and assembler files lay at the least, from the
// lines this compile wrote into them (the library's as its writer left them,
// the assembler file's as saved); true when that already passes the end of
// program memory, and the fit check refuses the program without the
// assembler.
static bool Written_code_does_not_fit(const Text_list& program) {
    const int64_t at_least = Code_size_at_least(Library.Lines.lines(), program.lines(), Device.Device_core,
                                                Program_memory_end(), Writer_lines.lines);
    Compile.Code_size_at_least = static_cast<int32_t>(std::min<int64_t>(at_least, INT32_MAX));
    return !Fit_check().fits;
}

static bool Program_fits() { return Fit_check().fits; }

// An error line of the driver's own, on a line of a source file.
static std::string Error_at_line(int32_t line_number, const std::string& file_name, const std::string& text) {
    return "Error at Line [" + std::to_string(line_number) + "]\tIn file [" + file_name + "]\t\t*** " + text +
           "! ***";
}

// A BRANCH entry whose label the assembler placed out of the entry's reach
// would jump into other code (12- and 14-bit cores) or is refused by the
// assembler (16-bit core): each such statement gets one error on its line.
// True when there was one.
static bool Report_unreachable_branch_labels() {
    if (Branch_tables.records.empty()) return false;
    const auto symbols = Read_listing_symbols();
    const auto faults = Unreachable_branch_labels(
        Device.Device_core, [&symbols](const std::string& name) -> std::optional<uint32_t> {
            const auto found = symbols.find(To_upper(name));
            if (found == symbols.end()) return std::nullopt;
            return found->second;
        });
    if (faults.empty()) return false;
    for (const auto& fault : faults)
        Lists.Message_list.append(Error_at_line(fault.line_number, fault.file_name, Branch_reach_text(fault.label)));
    Compile.Error_count += static_cast<int32_t>(faults.size());
    Delete_program_images();
    return true;
}

// Why a run that ended without an error line failed (`errors`: what
// Count_assembler_errors gave): gpasm ends so when its own writes fail (a
// full disk).
static std::string Failure_without_error_line(int errors) {
    const std::string text =
        errors == 1 ? "\tThe assembler (gpasm) wrote no error file " + Driver.Error_file_name
        : Driver.Assembler_exit_status != 0
            ? "\tThe assembler (gpasm) ended with exit status " + std::to_string(Driver.Assembler_exit_status) +
                  " without an error line"
            : "\tThe assembler (gpasm) wrote no HEX file " + Driver.Hex_file_name;
    return text + ": the disk may be full. The program was not assembled.";
}

// Runs the assembler and reads its results: Assembled_flag,
// Assembler_error_flag and Code_size.
static void Assemble_program() {
    Process_pending_events();
    Compile.Assembled_flag =
        static_cast<uint8_t>(Driver_hooks.Run_assembler ? Driver_hooks.Run_assembler() : Run_assembler());
    Process_pending_events();
    if (Compile.Assembled_flag != 1) {
        Assembler_failed();
        return;
    }
    // An assembly counts only when gpasm says so in every way: no error
    // lines, an error file written, exit status 0 and a HEX file written by
    // this run (the old one was deleted first).
    int errors = Count_assembler_errors();
    if (errors != 0 || Driver.Assembler_exit_status != 0 || !File_exists(Driver.Hex_file_name)) {
        // A program past the end of program memory makes gpasm overwrite
        // the 12-bit reset vector, or the configuration word a CONFIG line
        // wrote: the fit check says what is wrong.
        Adjust_code_size(Device.Device_core, Settings.Eeprom_data_bytes);
        if (!Program_fits()) {
            Delete_program_images();
            return;
        }
        // The 16-bit core's assembler refuses a Bra out of reach: the BRANCH
        // line says which label.
        if (Report_unreachable_branch_labels()) return;
        if (errors != 2) Lists.Message_list.append(Failure_without_error_line(errors));
        Assembler_failed();
        return;
    }
    // gpasm ends well when its writes fail (a full disk): a cut output
    // fails the compile, and none of the program's images stays.
    if (const std::string unfinished = Unfinished_assembler_output(Device.Device_core); !unfinished.empty()) {
        Lists.Message_list.append(unfinished);
        Assembler_failed();
        return;
    }
    Adjust_code_size(Device.Device_core, Settings.Eeprom_data_bytes);
    Report_unreachable_branch_labels();
}

// Saves the assembler file and has the library written (step 10).
static void Write_outputs() {
    Progress().Show_device(Settings.Device_name);
    if (std::string reason; !Lists.Output_list.save(Compile.Asm_file_name, &reason)) {
        Lists.Message_list.append("\tUnable to write the assembler file " + Compile.Asm_file_name + ": " + reason);
        Compile.Error_count += 1;
    }
    // The saved lines leave the output list, kept for the count of the code
    // they lay once the library is written.
    Text_list program;
    std::swap(program, Lists.Output_list);
    if (Compile.Error_count == 0) {
        const auto core = Device.Device_core;
        if (core == 12 || core == 14) {
            const bool small = core == 12;
            const uint32_t limit = small ? 256 : 2048;
            int32_t words = Driver_hooks.Write_library ? Driver_hooks.Write_library(core)
                            : small                      ? Write_library_12()
                                                         : Write_library_14();
            if (static_cast<uint32_t>(words) > limit) {
                Lists.Output_list.clear();
                Lists.Message_list.clear();
                const std::string over = std::to_string(static_cast<uint32_t>(words) - limit);
                Lists.Message_list.append(
                    small ? "The Library has exceeded the first 256 bytes of memory by " + over +
                                " Words. Reduce the amount of commands, or switch to a 14-bit device."
                          : "The Library has exceeded PAGE 0 by " + over +
                                " Words. Reduce the amount of commands, or switch to a 16-bit device.");
                Compile.Error_count += 1;
                Compile.Warning_flag = 0;
                Compile.Assembled_flag = 0;
                return;
            }
        } else if (core == 18) {
            const int32_t bytes = Driver_hooks.Write_library ? Driver_hooks.Write_library(core) : Write_library_16();
            const int32_t limit = std::max<int32_t>(Program_memory_end(), 0);
            if (bytes > limit) {
                Lists.Output_list.clear();
                Lists.Message_list.clear();
                Lists.Message_list.append("The Library does not fit in the program memory of the " +
                                          Settings.Device_name + ": it needs " + std::to_string(bytes) +
                                          " bytes, and the device has " + std::to_string(limit) +
                                          ". Reduce the amount of commands, or switch to a larger device.");
                Compile.Error_count += 1;
                Compile.Warning_flag = 0;
                Compile.Assembled_flag = 0;
                return;
            }
        } else {
            // No library writer exists for this core: assembling would use a
            // library file this compile did not write.
            Lists.Message_list.append("\tNo runtime library is written for devices of core " + std::to_string(core) +
                                      ": the assembler file " + Compile.Asm_file_name +
                                      " was written, but the program was not assembled.");
            Compile.Error_count += 1;
        }
    }
    // A library that could not be written whole (a full disk) leaves neither
    // it nor the assembler file that includes it: no output of a failed
    // compile may look finished.
    if (Library.Unwritten) {
        Delete_file(Compile.Library_file_name);
        Delete_file(Compile.Asm_file_name);
    }
    // The library must reach its own bytes where its equates put them; a
    // disagreement is the compiler's fault, never the program's, and leaves
    // no output files.
    if (const std::string fault = Compile.Error_count == 0 ? Library_address_disagreement() : "";
        !fault.empty()) {
        Lists.Message_list.append("\t" + std::string(Internal_error_head) + fault);
        Compile.Error_count += 1;
        Delete_file(Compile.Asm_file_name);
        Delete_file(Compile.Library_file_name);
    }
    if (Compile.Error_count > 0 || Written_code_does_not_fit(program)) {
        Compile.Assembled_flag = 0;
        return;
    }
    Assemble_program();
}

// The fit check.
static void Check_code_fits() {
    if (const Fit_verdict verdict = Fit_check(); !verdict.fits) {
        Lists.Output_list.clear();
        Lists.Message_list.clear();
        const char* unit = Core_16() ? " bytes" : " words";
        Lists.Message_list.append(
            "The program code does not fit in the PICmicro. Reduce the program size, or switch to a larger device. "
            "The program needs " +
            std::string(verdict.at_least ? "at least " : "") + std::to_string(verdict.needs) + unit + "; at most " +
            std::to_string(verdict.available) + unit +
            " are available.");
        Compile.Error_count += 1;
        Compile.Warning_flag = 0;
    }
}

static void Report_success() {
    auto& port = Progress();
    const std::string& device = Settings.Device_name;
    const int32_t variables = Variables_used();
    Lists.Message_list.insert(0, Success_first_line(device, Compile.Code_size, variables));
    port.Show_state("COMPILE SUCCESSFUL");
    Lists.Message_list.append(std::string(Compile.Warning_flag == 1 ? "\tPROGRAM COMPILED WITH WARNINGS. "
                                                                    : "\tPROGRAM COMPILED OK. ") +
                              std::to_string(Compile.Code_size) +
                              (Core_16() ? " Bytes used" : " Words used"));
    port.Show_code_used(std::to_string(Compile.Code_size));
    Lists.Message_list.append("\t" + std::to_string(variables) +
                              (Compile.Default_device_flag == 1 ? " Variables used in the DEFAULT "
                                                                : " Variables used in the ") +
                              device + " from a possible " + std::to_string(Device.Variable_RAM_size));
    port.Show_variables_used(std::to_string(variables));
    if (Device.FLASH_CAPABLE != 0 && Settings.BOOTLOADER != 0) {
        const int32_t reserve = Core_16() ? 512 : 256;
        if (static_cast<uint32_t>(Compile.Code_size) > static_cast<uint32_t>(Program_memory_end() - reserve)) {
            Lists.Message_list.append("\tWarning! Code will overwrite bootloader routine at top of program area.");
            Compile.Warning_flag = 1;
        }
    }
    if (Compile.Warning_flag == 1) {
        port.Set_gauge_colour(Gauge_colour::Yellow);
        port.Show_state("THERE ARE WARNINGS");
        Lists.Message_list.append("\tTHERE ARE WARNINGS!");
    }
}

// An earlier result file stays until the new one replaces it. When the new
// one cannot be written (a full disk), the earlier one goes, which may make
// the room for the new one: an earlier compile's outcome never stands for
// this one.
static bool Save_result_file() {
    Driver.Result = Lists.Message_list.lines();
    std::string reason;
    if (Lists.Message_list.save(Compile.Result_file_name, &reason)) return true;
    if (File_exists(Compile.Result_file_name) && Delete_file(Compile.Result_file_name) &&
        Lists.Message_list.save(Compile.Result_file_name, &reason))
        return true;
    Progress().Message_box("Unable to write the result file " + Compile.Result_file_name + ": " + reason);
    return false;
}

// Why the device named could not be loaded. A missing INC folder is an
// incomplete installation, not an unknown device.
static std::string Device_not_loaded_text(const Device_load_result& device) {
    const std::string inc = Inc_folder();
    if (device.status == Device_load_status::Missing && !Folder_exists(inc))
        return "\tThe compiler's INC folder " + inc +
               " is missing, so no device file can be read. Reinstall the compiler or set QUARLO_BASE.";
    if (!device.message.empty()) return device.message;
    return "\t'" + Settings.Device_name + "' PICmicro device not recognised by the compiler.";
}

enum class Pass_2_end : uint8_t { Finished, Unfinished, Stopped };

// Pass 2, on the device file read afresh: Stopped when the device is
// unknown (the compile ends with its message), Unfinished when the pass did
// not reach the end of the program.
static Pass_2_end Run_pass_2(Progress_port& port) {
    Compile.Pass_number = 2;
    Reset_pass_settings();
    Settings.XTAL = 4;
    Compile.Error_count = 0;
    Device_load_result device = Load_device_file(Settings.Device_name);
    if (!device) {
        Lists.Message_list.clear();
        Lists.Output_list.clear();
        port.Show_device("Unknown");
        Fatal_driver_error(Device_not_loaded_text(device));
        return Pass_2_end::Stopped;
    }
    Clear_variable_table();
    Declare_hardware_registers();
    Allocate_all_system_variables();
    Arrange_variables();
    // The system names its statements ask for (the DATA table's pointer
    // opened at the start too), with its variables, foresee the arrangement
    // pass 3 runs on.
    System_names_asked.reset();
    System_names_asked.Recording = true;
    Begin_macro_pass();
    Open_data_table_at_start();
    const bool finished = Compile_pass();
    if (finished) Finish_interrupt_contexts();
    System_names_asked.Recording = false;
    return finished ? Pass_2_end::Finished : Pass_2_end::Unfinished;
}

// The passes; false when no later step but the summary may run.
static void Run_passes() {
    auto& port = Progress();
    // Pass 1: labels, macro names, DEVICE and the interrupt handlers.
    Compile.Pass_number = 1;
    Reset_pass_settings();
    Settings.XTAL = 4;
    Compile.Error_count = 0;
    Settings.Device_name = Default_device_name(Device.Device_core);
    Writable_device_table().Eeprom_data_address = 8448;
    Load_device_file(Settings.Device_name);
    Writable_device_table().Port_count = 1;
    Clear_variable_table();
    Declare_hardware_registers();
    Compile_pass();

    // Pass 2: the whole program with the full set of system variables.
    // What a pass learns of the program for the next one changes the code
    // and the work bytes of the next from its first line: a DIV32 makes
    // every multiplication before it leave its product where DIV32 reads it
    // (Div32_dividend.h); a READ before the DATA table opens the table at
    // the program's start (Data_tables.h). Pass 3 knows both from its first
    // line, so a pass 2 that learnt one runs again knowing it, and asks for
    // what pass 3 will declare.
    for (int run = 0; run < 2; ++run) {
        const bool div32_known = Div32_in_use();
        const Pass_2_end end = Run_pass_2(port);
        if (end != Pass_2_end::Finished) return;
        const auto& data = Data_table_state;
        const bool opens_later = data.Read_before_data && data.Table_present != 0 && !data.Open_at_start;
        if ((div32_known || !Div32_in_use()) && !opens_later) break;
    }

    // Pass 3: the only pass that records errors, run on the addresses the
    // arrangement of pass 4 gives.
    Run_checking_pass(
        [] {
            Compile.Variables_overflow_flag = 0;
            Compile.Pass_number = 3;
            Reset_pass_settings();
            Compile.Error_count = 0;
            Clear_variable_table();
            Declare_hardware_registers();
            Allocate_system_variables();
            Arrange_variables();
            Take_arranged_addresses();
            Declare_kept_system_variables();
        },
        [] {
            Begin_macro_pass();
            Open_data_table_at_start();
            Compile_pass();
            Finish_interrupt_contexts();
        });
    Report_unclosed_macro();
    Report_open_directives();

    // Pass 4: the output pass, on the symbols of pass 3.
    Compile.Pass_number = 4;
    Reset_pass_settings();
    for (const auto& line : Banner_lines()) Emit_line(line);
    Emit_line("NOLIST");
    Emit_line("\r\n\t#include \"" + Compile.Library_file_name + "\" \r\n");
    Emit_line("LIST");
    const auto checked_addresses = Checked_addresses();
    if (!Arrange_variables()) {
        // Errors of pass 3 name their lines, and a refused statement may be
        // what needed the bytes: they stand, without this message.
        if (Compile.Error_count > 0) return;
        Lists.Message_list.clear();
        Lists.Output_list.clear();
        port.Show_device(Settings.Device_name);
        Fatal_driver_error("\t'Too many SYSTEM variables. " + std::to_string(System_bank_size()) + " available. " +
                           std::to_string(Symbols.System_variable_count) + " used.'");
        if (const std::string claims = At_claims_in_system_bank_text(); !claims.empty())
            Lists.Message_list.append(claims);
        return;
    }
    Check_output_arrangement(checked_addresses);
    Write_variable_equates();
    Begin_macro_pass();
    Open_data_table_at_start();
    const std::size_t checked_entries = Symbols.Variable_table.size();
    if (Compile_pass()) {
        Place_data_end_label_at_program_end();
        Emit_line("\tEND\r\n");
        Source.Current_line.cursor = static_cast<uint32_t>(Source.Current_line.length);
        Source.Work_buffer.clear();
    }
    Check_output_declarations(checked_entries);
}

// The errors only the driver sees, after the passes.
static void Report_summary_errors() {
    // CALL, GOTO (...) and interrupt handler targets that neither the
    // program nor its ASM blocks define: gpasm would name only its own line.
    const auto undefined = Lists.Output_list.empty() ? std::vector<Assembler_target>{}
                                                     : Undefined_assembler_targets(Lists.Output_list.lines());
    if (!undefined.empty()) {
        Lists.Output_list.clear();
        Compile.Error_count += 1;
        for (const auto& target : undefined)
            Lists.Message_list.append(
                Error_at_line(target.Line_number, target.File_name, "Label '" + target.Name + "' not found"));
    }
    if (Compile.Misplaced_block_flag == 1) {
        Lists.Message_list.clear();
        Lists.Output_list.clear();
        Lists.Message_list.append("Error at Line [" + std::to_string(Source.Source_line_number + 1) + "]\tIn file [" +
                                  Source.Current_file_name + "]\t*** Misplaced or Incorrect '" +
                                  Source.Statement_word + "' command! ***");
        Compile.Warning_flag = 0;
        Compile.Error_count += 1;
    }
    if (Compile.Variables_overflow_flag == 1) {
        Lists.Message_list.clear();
        Lists.Output_list.clear();
        // When the variables fit and only the interrupt handler's save bytes
        // do not (16-bit core), the message says so.
        const int32_t saves = Symbols.Handler_saves_outside_ram;
        // The bytes the variables need, as the code refusal gives its words,
        // when they pass the RAM by count (else the split RAM's line says why).
        const int32_t needs = Symbols.Ram_bytes_needed;
        const std::string figures = needs > Device.Variable_RAM_size
                                        ? " The variables need " + std::to_string(needs) + " bytes; at most " +
                                              std::to_string(Device.Variable_RAM_size) + " bytes are available."
                                        : "";
        Lists.Message_list.append(
            saves > 0 ? "Not enough user RAM for the interrupt handler's save bytes (" + std::to_string(saves) +
                            " more bytes needed). Reduce the variables or the handler's work, or switch to a larger "
                            "device."
                      : "Not enough user RAM for all the variables used. Reduce the amount, or switch to a larger "
                        "device." + figures);
        if (const std::string split = saves > 0 ? "" : Ram_split_by_claims_text(); !split.empty())
            Lists.Message_list.append(split);
        Compile.Warning_flag = 0;
        Compile.Error_count += 1;
    }
    if (!Label_table.Duplicate_label_lines.empty()) {
        Lists.Output_list.clear();
        Compile.Error_count += 1;
        for (const auto& duplicate : Label_table.Duplicate_label_lines)
            Lists.Message_list.append("Error at Line [" + std::to_string(duplicate.Line_number) + "]\tIn file [" +
                                      duplicate.File_name + "]\t*** Duplicate Label Name Found" + "! ***");
    }
}

namespace {

// One compile at a time writes beside a source: two at once would delete and
// rewrite each other's outputs, and gpasm would read an assembler file the
// other compile is rewriting.
//
// The lock is an flock on the lock file ".quarlo-compile.lock" in the
// source's folder, a regular file of the user's own that no one else may
// open (mode 0600): only the user's own compiles can take it, so no other
// user can stall them (a lock on the folder itself, which anyone who may read
// the folder can take, holds nothing up). The system lets the lock go however
// the process ends. A compile holds it from before it touches an output
// until its result file is written, then removes the file (when it still
// names the file it locked, and holds no byte: a user's file of that name is
// never removed); a compile that meets a file its holder removed tries
// again on the file that has the name now. A second compile there waits,
// says what holds the lock (the process and its program, from the system's
// list of locks, /proc/locks), and can be cancelled while it waits.
//
// Where no such lock file can be had the compile goes on without the lock:
// a folder that takes no new file, or a name that holds a link, a FIFO,
// another user's file or a file others may open (left as it is).
class Folder_lock {
public:
    static constexpr const char* File_name = ".quarlo-compile.lock";

    Folder_lock() = default;
    Folder_lock(const Folder_lock&) = delete;
    Folder_lock& operator=(const Folder_lock&) = delete;
    // Lets the lock go, removing its file as above.
    ~Folder_lock();

    // Takes the lock of `folder` ("" for the current folder), waiting while
    // another compile holds it (said once); false when a cancel came while
    // it waited. True also when the compile goes on without the lock.
    bool Take(const std::string& folder);

private:
    void Close();

    int fd_ = -1;
    bool held_ = false;
    std::string path_;
};

// The process that holds an flock on the file `entry` describes, from the
// system's list of locks (lines such as "1: FLOCK  ADVISORY  WRITE 4242
// fe:00:5318306 0 EOF": the process, then the device's major and minor
// numbers in hexadecimal and the inode); 0 when none is listed.
long Flock_holder(const struct stat& entry) {
    std::ifstream locks("/proc/locks");
    char wanted[64];
    std::snprintf(wanted, sizeof wanted, "%02x:%02x:%llu", major(entry.st_dev), minor(entry.st_dev),
                  static_cast<unsigned long long>(entry.st_ino));
    std::string line;
    while (std::getline(locks, line)) {
        std::istringstream fields(line);
        std::string number, kind, advisory, access, file;
        long pid = 0;
        if (!(fields >> number >> kind) || kind == "->") continue;  // a waiter, not the holder
        if (kind != "FLOCK" || !(fields >> advisory >> access >> pid >> file)) continue;
        if (file == wanted && pid > 0) return pid;
    }
    return 0;
}

// The program a process runs, as the system names it ("" when not told).
std::string Program_of(long pid) {
    std::ifstream comm("/proc/" + std::to_string(pid) + "/comm");
    std::string name;
    std::getline(comm, name);
    return name;
}

// The message of a compile that waits for the lock of `folder` held on the
// open lock file `fd`: it names the holding process and its program when the
// system's list of locks tells them.
//   "Another compile (process 4242) is running in /w/: this compile waits for it to end."
//   "Process 4242 (make) holds the compile lock of /w/: this compile waits for it to end."
//   "Another compile is running in /w/: this compile waits for it to end."  (not told)
std::string Folder_lock_wait_text(const std::string& folder, int fd) {
    const std::string waits = ": this compile waits for it to end.";
    struct stat entry {};
    const long pid = ::fstat(fd, &entry) == 0 ? Flock_holder(entry) : 0;
    const std::string program = pid > 0 ? Program_of(pid) : "";
    if (program.empty()) return "Another compile is running in " + folder + waits;
    if (program == "quarlo_cc")
        return "Another compile (process " + std::to_string(pid) + ") is running in " + folder + waits;
    return "Process " + std::to_string(pid) + " (" + program + ") holds the compile lock of " + folder + waits;
}

bool Folder_lock::Take(const std::string& folder) {
    path_ = folder.empty() ? std::string(File_name) : folder + (folder.back() == '/' ? "" : "/") + File_name;
    bool told = false;
    // Each round opens the file that has the name now; a holder that let
    // the lock go may have removed the file this one waited on.
    for (int round = 0; round < 100; ++round) {
        // Never through a link, never waiting on a FIFO.
        fd_ = ::open(path_.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0600);
        if (fd_ < 0) return true;  // no lock file can be had here
        struct stat entry {};
        if (::fstat(fd_, &entry) != 0 || !S_ISREG(entry.st_mode) || entry.st_uid != ::geteuid() ||
            (entry.st_mode & 077) != 0) {
            Close();  // not a lock only the user's compiles can take: left as it is
            return true;
        }
        while (::flock(fd_, LOCK_EX | LOCK_NB) != 0) {
            if (errno != EWOULDBLOCK && errno != EINTR) {
                Close();  // a file system that cannot lock
                return true;
            }
            if (!told) {
                Progress().Message_box(Folder_lock_wait_text(folder, fd_));
                told = true;
            }
            Process_pending_events();
            if (Cancel_requested.load()) {
                Close();
                return false;
            }
            ::usleep(20000);
        }
        struct stat named {};
        if (::lstat(path_.c_str(), &named) == 0 && named.st_dev == entry.st_dev && named.st_ino == entry.st_ino) {
            held_ = true;
            return true;
        }
        Close();
    }
    return true;  // the name keeps changing under it: no lock to be had
}

void Folder_lock::Close() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    held_ = false;
}

Folder_lock::~Folder_lock() {
    if (held_) {
        // Removed while still held, so that a compile waiting on it finds
        // the name gone (or a new file there) and tries again.
        struct stat mine {};
        struct stat named {};
        if (::fstat(fd_, &mine) == 0 && mine.st_size == 0 && ::lstat(path_.c_str(), &named) == 0 &&
            named.st_dev == mine.st_dev && named.st_ino == mine.st_ino)
            ::unlink(path_.c_str());
    }
    Close();
}

}  // namespace

bool Compile_program(Progress_port& port) {
    Port_scope scope(port);
    Reset_compile_tables();
    Install_compiler_services();

    // Start.
    port.Set_state_colour(State_colour::Blue);
    port.Show_program_name(Extract_name(Compile.Source_name));
    Process_pending_events();
    Lists.Output_list.clear();

    Source_loader_hooks.File_markers_on = [] { return Settings.File_markers_flag != 0; };
    Source_loader_hooks.End_of_file = [](uint32_t file) { Close_file_directives(file); };
    // A refusal touches no file: the lock is taken, the source and then
    // every file it includes are held to the outputs' names, and only then
    // do the earlier outputs go.
    const auto refused = [](std::string why) {
        Driver.Refusal = std::move(why);
        Cancel_requested.store(false);
        return false;
    };
    Folder_lock lock;
    if (!lock.Take(Extract_folder(Compile.Result_file_name)))
        return refused("the compile was cancelled while it waited for the compile lock of " +
                       Extract_folder(Compile.Result_file_name) + "; nothing was compiled or changed.");
    if (std::string clash = Source_output_clash(); !clash.empty()) return refused(std::move(clash));

    // Empty the tables that live for the whole compile.
    Label_table.reset();
    Macros.reset();
    Compile.Hardware_interrupt_flag = 0;
    Compile.Usb_statement_flag = 0;

    const std::string path_fault = Path_fault_for_assembler();
    const bool loaded = path_fault.empty() && Load_source_files();
    if (Refuse_included_output()) return refused(Driver.Refusal);
    Delete_earlier_outputs();

    if (!path_fault.empty()) {
        Fatal_driver_error(path_fault);
    } else if (!loaded) {
        Fatal_driver_error(Include_table.Load_error_text);
    } else {
        Compile.Default_device_flag = 1;
        Compile.Line_count = static_cast<int32_t>(Source.Work_buffer.size()) - 2;
        Compile.Device_known_flag = 0;
        Clear_compile_requirement_flags();
        port.Show_state("COMPILING");
        if (Compile.Line_count > Compile.Loop_limit) {
            // Every line must be compiled: a program longer than a pass can
            // read is refused, never cut short.
            Fatal_driver_error("\tThe program has " + std::to_string(Compile.Line_count) +
                               " lines with its INCLUDE files. At most " + std::to_string(Compile.Loop_limit) +
                               " lines can be compiled.");
        } else {
            Run_passes();
            // The device the program named, whatever the passes found.
            if (Compile.Device_known_flag == 1) port.Show_device(Settings.Device_name);
            if (Compile.Failed_flag == 0) {
                Report_summary_errors();
                if (Compile.Error_count == 0 && Compile.Device_known_flag == 1 && Compile.Cancel_flag == 0)
                    Write_outputs();
                Check_code_fits();
                if (Compile.Error_count == 0 && Compile.Cancel_flag == 0) Report_success();
            }
        }
    }

    Cancel_requested.store(false);
    if (Compile.Cancel_flag == 1) {
        Lists.Message_list.clear();
        Lists.Message_list.append("ERROR");
        Lists.Message_list.append("\tCompilation Cancelled!");
        Save_result_file();
        Delete_file(Compile.Listing_file_name);
        Delete_program_images();
        return false;
    }
    if (Compile.Error_count == 0) {
        const bool saved = Save_result_file();
        Lists.Message_list.clear();
        if (saved) return true;
        // Without its result file the compile has no outcome the editor can
        // read: it failed, and shows no figure or state of a success.
        Compile.Failed_flag = 1;
        port.Set_state_colour(State_colour::Red);
        port.Set_gauge_colour(Gauge_colour::Red);
        port.Show_state("THERE ARE ERRORS");
        port.Show_code_used("");
        port.Show_variables_used("");
        Delete_file(Compile.Listing_file_name);
        Delete_program_images();
        return false;
    }
    Compile.Failed_flag = 1;
    port.Set_state_colour(State_colour::Red);
    if (Compile.Assembler_error_flag == 1) {
        port.Show_state("ASSEMBLER ERRORS");
        Lists.Message_list.insert(0, "ASSEMBLER ERROR");
    } else {
        port.Show_state("THERE ARE ERRORS");
        Lists.Message_list.insert(0, "ERROR");
    }
    Delete_file(Compile.Listing_file_name);
    // The HEX and .cod beside the source would not be this source's program.
    Delete_program_images();
    port.Set_gauge_colour(Gauge_colour::Red);
    port.Set_gauge_progress(Compile.Loop_limit);
    Save_result_file();
    Lists.Message_list.clear();
    return false;
}

int Show_report() {
    Driver.Report.clear();
    if (Compile.Cancel_flag == 1) return 0;
    Lists.Scratch_list.clear();
    if (Compile.Assembler_error_flag == 1) {
        Text_list report;
        report.append("ASSEMBLER ERRORS");
        const int errors = Count_assembler_errors();
        // An error on a line that a source line wrote names that line; the
        // expansions of a macro's body repeat its errors, one is shown.
        std::set<std::string> shown;
        for (const auto& line : Lists.Scratch_list.lines()) {
            const std::string located = Located_assembler_error(line, Compile.Asm_file_name);
            if (located != line && !shown.insert(located).second) continue;
            report.append(located);
            Process_pending_events();
        }
        if (errors != 2) {
            // No error line says what failed (gpasm could not run, wrote no
            // error file, or failed without one): the driver's lines say it.
            for (std::size_t i = 1; i < Driver.Result.size(); ++i) report.append(Driver.Result[i]);
        }
        if (std::string reason; !report.save(Compile.Result_file_name, &reason))
            Progress().Message_box("Unable to write the result file " + Compile.Result_file_name + ": " + reason);
        Driver.Report = report.lines();
        Lists.Scratch_list.clear();
        return 0;
    }
    Lists.Scratch_list.clear();
    // The result as this compile meant to write it: the folder may take no
    // file (then an earlier result file may still stand there).
    if (Driver.Result.empty()) return 0;
    Driver.Report.assign(Driver.Result.begin() + 1, Driver.Result.end());
    return 1;
}

}  // namespace quarlo
