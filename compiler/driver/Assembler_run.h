// Running the assembler (gpasm) and reading its results.
//
// gpasm is looked up on PATH and run with an argument vector, never a shell:
//   gpasm -i -k -a inhx8m -w 2 -r dec -o <folder>/x.hex <X.ASM>
// (inhx32 on the 16-bit core) with its standard output discarded. Before the
// run the old X.ERR, X.HEX, X.LST and x.cod are deleted, so no stale file can
// report a success. gpasm clears names beside the files it writes that the
// user may own (x.o, x.hxl, x.hxh): it writes into a private folder of its
// own run (Assembler_run_folder), made beside the assembler file, and only
// its outputs x.err, x.hex, x.lst and x.cod are moved back, as X.ERR, X.HEX,
// X.LST and x.cod. The assembler file is named as it stands, so the error
// file, the listing and the .cod name the source lines by their own path.
//
// A run counts only when its outputs are whole (Unfinished_assembler_output):
// gpasm ends with status 0 when its writes fail on a full disk.
//
// Error file: one message a line, no header; a line beginning "Er"
// ("Error[113]   X.ASM 3 : ...") is an error, "Warning[...]" lines are not.
// Listing: the line holding "MEMORY WORDS USED" ("MEMORY BYTES USED" on the
// 16-bit core), compared in upper case; gpasm writes
// "Program Memory Words Used:     7". The number stands after the first
// ":" and the character after it; the last such line counts.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace quarlo {

// Message boxes of the assembler run.
inline constexpr const char* Assembler_missing_text = "Unable to Find gpasm\r\nMake sure gputils is installed and gpasm is on the PATH";
inline constexpr const char* Assembler_start_text = "Unable to Run gpasm\r\nMake sure gputils is installed and gpasm is on the PATH";

// The argument vector for an assembler file on a core (12, 14 or 18); with
// `hex_file`, gpasm writes its outputs under that name ("-o").
std::vector<std::string> Assembler_arguments(const std::string& asm_file, int core,
                                             const std::string& hex_file = "");

// What gpasm writes (lower-case extensions) and the names they are given
// beside the assembler file.
struct Assembler_output_name {
    const char* written;
    const char* kept;
};
inline constexpr Assembler_output_name Assembler_output_names[] = {
    {".err", ".ERR"}, {".hex", ".HEX"}, {".lst", ".LST"}, {".cod", ".cod"}};

// The private folder of one assembler run, made beside the assembler file
// (on its file system, so the outputs move back by a rename) under a fresh
// name that nothing of the user's can hold; removed with what is left in it
// when the object goes.
class Assembler_run_folder {
public:
    explicit Assembler_run_folder(const std::string& asm_file);
    ~Assembler_run_folder();
    Assembler_run_folder(const Assembler_run_folder&) = delete;
    Assembler_run_folder& operator=(const Assembler_run_folder&) = delete;

    // Why the folder could not be made ("" when it was).
    const std::string& Failure() const { return Failure_; }
    // gpasm's argument vector, its outputs written in the folder.
    std::vector<std::string> Arguments(int core) const;
    // Moves the outputs gpasm wrote to their names beside the assembler
    // file, each it can. The first that could not be moved (a folder of its
    // name made during the run, a folder that takes no file), as a sentence
    // naming it and why: "The assembler's output X.cod cannot be written:
    // Is a directory"; "" when every one moved. A caller reports it as a
    // failed run: the output is not where the program's tools look for it.
    [[nodiscard]] std::string Move_outputs_back() const;

private:
    std::string Written(const char* extension) const;

    std::string Asm_file_;
    std::string Folder_;
    std::string Failure_;
};

// Runs gpasm on Asm_file_name; 1 when it ran to its end (whatever its exit
// status, kept in Driver.Assembler_exit_status), 0 when it could not be found
// or started (a message box says which) or an old output could not be
// deleted.
int Run_assembler();

// Why an output of an assembler run that ended well is not whole, one
// sentence naming the first such file ("" when every one is): the HEX file
// must end with its end record, the listing hold its "MEMORY WORDS USED"
// line ("BYTES" on the 16-bit core `core`), a .cod reach every block its
// directory names. A missing .cod is no fault here (a fake assembler writes
// none); a missing HEX or listing is not whole. The compile and the
// editor's Re-Assemble both check their outputs through this.
std::string Unfinished_assembler_output(const std::string& hex_file, const std::string& listing_file,
                                        const std::string& cod_file, int core);

// The same for this compile's outputs, as a result-file line (a tab, the
// sentence and "The program was not assembled."); a missing HEX is found
// before.
std::string Unfinished_assembler_output(int core);

// True when the HEX file ends with its end record (":00000001FF").
bool Hex_file_is_whole(const std::string& path);

// Loads the error file into the scratch list: 0 no error lines, 2 error
// lines, 1 no error file.
int Count_assembler_errors();

// An error line of the error file ("Error[113]   X.ASM 45 : text") on a line
// of the assembler file `asm_file` that a source line wrote (an ASM block's
// line, a macro body's, an @ line; Output_place_of): the error in the
// usual form on that source line, the assembler's text followed by the
// assembler file's line ("Error at Line [12]\tIn file [prog.bas]\t\t***
// text (X.ASM line 45)! ***"). Any other line as it stands.
std::string Located_assembler_error(const std::string& line, const std::string& asm_file);

// Reads Code_size from the listing file (0 when the listing or its size
// line is missing) and Code_end: one past the highest program address used,
// from its memory map (ID, configuration and EEPROM data words left out)
// and from its lines, which also show code that ran on into those words
// (any line that lays words but the directives that write the part's data
// words, Part_memory.h); 1 when the listing exists. `core` selects the words or
// bytes line. gpasm's size line never counts past the program memory: on
// the 12- and 14-bit cores the words its memory map marks used below the
// configuration area count when they are more, so a program too large for
// the device shows its whole size. On the 12-bit core a program's code laid
// over the GOSUB return stubs at the top of memory (gpasm overwrites them)
// sets Code_end past the end, by the words laid over them. Words that
// gpasm lists as bytes in the part's data EEPROM area (code run on to the
// 16F877A's 0x2100, the 12F519's 0x400) count as the words they are, at
// their word addresses.
// Also Own_code_end: one past the highest word of the program's own code,
// the words the listing lays after the assembler file's first LIST line
// (the library file is included before it, and lays the 12-bit reset
// vector and the 14-bit float routines moved to the top), without the
// part's data words and the 12-bit GOSUB return stubs.
int Read_listing_code_size(int core);

// The listing's symbol table: each name (in upper case: the assembler runs
// without regard to case) with its value, a label's its address (bytes on
// the 16-bit core). Empty when there is no listing.
std::map<std::string, uint32_t> Read_listing_symbols();

// Read_listing_code_size, then on the 16-bit core the EEPROM data bytes
// (which gpasm counts among the program bytes) are taken off, never below 0.
void Adjust_code_size(int core, int32_t eeprom_data_bytes);

// The first line of a successful result file: device name (without a
// "_USB" suffix of 16C765_USB and 16C745_USB), code size and variables used,
// each followed by ",".
std::string Success_first_line(const std::string& device_name, int32_t code_size, int32_t variables_used);

}  // namespace quarlo
