#include "driver/Assembler_run.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string_view>
#include <system_error>

#include "driver/Compile_driver.h"
#include "source/Compile_state.h"
#include "symbols/Device_file.h"
#include "symbols/Part_memory.h"
#include "source/File_paths.h"
#include "source/Messages.h"
#include "driver/Process_runner.h"
#include "library/core12/Gosub_stack_12.h"
#include "source/Text_utils.h"

namespace quarlo {

std::vector<std::string> Assembler_arguments(const std::string& asm_file, int core, const std::string& hex_file) {
    std::vector<std::string> arguments = {"gpasm", "-i", "-k", "-a", core == 18 ? "inhx32" : "inhx8m",
                                          "-w", "2", "-r", "dec"};
    if (!hex_file.empty()) arguments.insert(arguments.end(), {"-o", hex_file});
    arguments.push_back(asm_file);
    return arguments;
}

Assembler_run_folder::Assembler_run_folder(const std::string& asm_file) : Asm_file_(asm_file) {
    std::string pattern = Extract_folder(asm_file) + ".quarlo-gpasm-XXXXXX";
    if (::mkdtemp(pattern.data()) == nullptr) {
        Failure_ = std::strerror(errno);
        return;
    }
    Folder_ = pattern;
}

Assembler_run_folder::~Assembler_run_folder() {
    if (Folder_.empty()) return;
    std::error_code ec;
    std::filesystem::remove_all(Folder_, ec);
}

std::string Assembler_run_folder::Written(const char* extension) const {
    return Join_path(Folder_, Extract_name(Change_extension(Asm_file_, extension)));
}

std::vector<std::string> Assembler_run_folder::Arguments(int core) const {
    return Assembler_arguments(Asm_file_, core, Written(".hex"));
}

std::string Assembler_run_folder::Move_outputs_back() const {
    std::string failure;
    for (const Assembler_output_name& output : Assembler_output_names) {
        const std::string written = Written(output.written);
        if (!File_exists(written)) continue;
        const std::string kept = Change_extension(Asm_file_, output.kept);
        if (std::string reason; !Rename_file(written, kept, &reason) && failure.empty())
            failure = "The assembler's output " + kept + " cannot be written: " + reason;
    }
    return failure;
}

int Run_assembler() {
    Driver.Assembler_exit_status = -1;
    if (const std::string clash = Source_output_clash(); !clash.empty()) {
        Progress().Message_box(clash);
        return 0;
    }
    const std::string& asm_file = Compile.Asm_file_name;
    // No output of an earlier run may stand for this one, whether gpasm runs
    // or not. Each name is cleared whatever stands there (a link, dangling
    // or not, included): the outputs are moved onto these names.
    for (const Assembler_output_name& output : Assembler_output_names) {
        const std::string kept = Change_extension(asm_file, output.kept);
        // Why is told in the result file, where the report and the editor
        // read it; a folder of the name is the user's and stays.
        if (std::error_code ec; std::filesystem::is_directory(std::filesystem::symlink_status(kept, ec))) {
            Lists.Message_list.append("\tThe assembler's output " + kept +
                                      " cannot be written: a folder of that name stands there. The program was "
                                      "not assembled.");
            return 0;
        }
        if (!Delete_file(kept)) {
            Lists.Message_list.append("\tUnable to delete the old file " + kept + ". The program was not assembled.");
            return 0;
        }
    }
    if (Find_on_path("gpasm").empty()) {
        Progress().Message_box(Assembler_missing_text);
        return 0;
    }
    const Assembler_run_folder folder(asm_file);
    if (!folder.Failure().empty()) {
        Lists.Message_list.append("\tUnable to make the assembler's working folder beside " + asm_file + ": " +
                                  folder.Failure() + ". The program was not assembled.");
        return 0;
    }
    Process_options options;
    options.discard_output = true;
    options.cancel = &Cancel_request();
    options.time_limit_seconds = Driver.Assembler_time_limit_seconds;
    int status = Run_process(folder.Arguments(Device.Device_core), options);
    Driver.Assembler_exit_status = status;
    if (status == Process_timed_out) {
        Lists.Message_list.append("\tThe assembler (gpasm) did not finish within " +
                                  std::to_string(Driver.Assembler_time_limit_seconds) +
                                  " seconds and was stopped. The program was not assembled.");
        return 0;
    }
    if (status == -1) {
        Progress().Message_box(Assembler_start_text);
        return 0;
    }
    // A run stopped by a cancel leaves nothing beside the source.
    if (Cancel_request().load()) return 1;
    if (const std::string failure = folder.Move_outputs_back(); !failure.empty()) {
        Lists.Message_list.append("\t" + failure + ". The program was not assembled.");
        return 0;
    }
    return 1;
}

bool Hex_file_is_whole(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back())) != 0) text.pop_back();
    const std::size_t line = text.find_last_of("\r\n");
    return text.substr(line == std::string::npos ? 0 : line + 1) == ":00000001FF";
}

// A .cod file is blocks of 512 bytes. Its directory block (the first, and
// the blocks its "next directory" numbers chain on) names the blocks of the
// code (128 numbers at its start) and of its tables (first and last block
// of each): a file cut short lacks some of them.
static bool Cod_file_is_whole(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    constexpr std::size_t block = 512;
    if (bytes.empty() || bytes.size() % block != 0) return false;
    const std::size_t blocks = bytes.size() / block;
    const auto number = [&bytes](std::size_t at) {
        return static_cast<std::size_t>(static_cast<uint8_t>(bytes[at])) |
               static_cast<std::size_t>(static_cast<uint8_t>(bytes[at + 1])) << 8;
    };
    // The tables: symbols, names, listing, memory map, local variables,
    // long symbols, messages.
    constexpr std::size_t tables[] = {426, 430, 434, 443, 447, 462, 466};
    constexpr std::size_t next_directory = 441;
    std::size_t directory = 0;
    for (std::size_t seen = 0; seen < blocks; ++seen) {
        const std::size_t base = directory * block;
        for (std::size_t i = 0; i < 128; ++i)
            if (number(base + 2 * i) >= blocks) return false;
        for (const std::size_t table : tables)
            if (number(base + table) >= blocks || number(base + table + 2) >= blocks) return false;
        directory = number(base + next_directory);
        if (directory == 0) return true;
        if (directory >= blocks) return false;
    }
    return false;  // a chain that runs in a circle
}

// What the listing's size line holds, in upper case.
static std::string Size_line_key(int core) { return core == 18 ? "MEMORY BYTES USED" : "MEMORY WORDS USED"; }

static bool Listing_has_size_line(const std::string& listing_file, int core) {
    Text_list listing;
    if (!File_exists(listing_file) || !listing.load(listing_file)) return false;
    const std::string key = Size_line_key(core);
    return std::any_of(listing.lines().begin(), listing.lines().end(), [&key](const std::string& line) {
        return To_upper(std::string_view(line).substr(0, 249)).find(key) != std::string::npos;
    });
}

std::string Unfinished_assembler_output(const std::string& hex_file, const std::string& listing_file,
                                        const std::string& cod_file, int core) {
    const auto unfinished = [](const std::string& what, const std::string& path, const std::string& why) {
        return "The assembler's " + what + " " + path + " is incomplete (" + why + "): the disk may be full.";
    };
    if (!Hex_file_is_whole(hex_file)) return unfinished("HEX file", hex_file, "it has no end record");
    if (!Listing_has_size_line(listing_file, core))
        return unfinished("listing file", listing_file,
                          std::string("it has no \"Program Memory ") + (core == 18 ? "Bytes" : "Words") +
                              " Used\" line");
    if (File_exists(cod_file) && !Cod_file_is_whole(cod_file))
        return unfinished("symbol file", cod_file, "it lacks blocks that its directory names");
    return "";
}

std::string Unfinished_assembler_output(int core) {
    const std::string why = Unfinished_assembler_output(Driver.Hex_file_name, Compile.Listing_file_name,
                                                        Change_extension(Compile.Asm_file_name, ".cod"), core);
    return why.empty() ? why : "\t" + why + " The program was not assembled.";
}

int Count_assembler_errors() {
    Lists.Scratch_list.clear();
    if (!File_exists(Driver.Error_file_name) || !Lists.Scratch_list.load(Driver.Error_file_name)) return 1;
    for (const auto& line : Lists.Scratch_list.lines())
        if (line.size() >= 2 && line[0] == 'E' && line[1] == 'r') return 2;
    return 0;
}

std::string Located_assembler_error(const std::string& line, const std::string& asm_file) {
    static constexpr std::string_view head = "Error[";
    if (line.rfind(head, 0) != 0) return line;
    std::size_t at = line.find(']', head.size());
    if (at == std::string::npos) return line;
    at = line.find_first_not_of(' ', at + 1);
    if (at == std::string::npos || line.compare(at, asm_file.size(), asm_file) != 0) return line;
    at += asm_file.size();
    if (at >= line.size() || line[at] != ' ') return line;
    std::size_t end = at + 1;
    uint32_t number = 0;
    while (end < line.size() && line[end] >= '0' && line[end] <= '9' && number < 100000000)
        number = number * 10 + static_cast<uint32_t>(line[end++] - '0');
    static constexpr std::string_view separator = " : ";
    if (end == at + 1 || number == 0 || line.compare(end, separator.size(), separator) != 0) return line;
    const Output_place* place = Output_place_of(number - 1);
    if (place == nullptr) return line;
    return Error_line_at(std::to_string(place->line), place->file,
                         line.substr(end + separator.size()) + " (" + Extract_name(asm_file) + " line " +
                             std::to_string(number) + ")");
}

// The listing's leading hex number of at least four digits followed by
// `after` (the map's " : ", a code line's blanks), or -1.
static int64_t Leading_address(const std::string& line, std::string_view after) {
    std::size_t digits = 0;
    int64_t address = 0;
    while (digits < line.size() && digits < 8 && std::isxdigit(static_cast<unsigned char>(line[digits])) != 0) {
        const char c = line[digits++];
        address = address * 16 + (c <= '9' ? c - '0' : (c | 0x20) - 'a' + 10);
    }
    if (digits < 4 || line.compare(digits, after.size(), after) != 0) return -1;
    return address;
}

// What gpasm's memory usage map shows of the program; a map line is
// "HHHH : " and four groups of 16 marks ('X' used).
struct Memory_map {
    int32_t words = 0;      // marked below the configuration area
    int64_t past_end = -1;  // the highest marked at or past the ID, configuration and EEPROM data words
    int64_t highest = -1;   // the highest program address marked
};

// The map of the listing: `limit` is where the ID, configuration and EEPROM
// data words begin, `beyond` where they end. The ID words of a 12-bit part
// stand right after its program memory, inside the map's program range: the
// words an __idlocs line placed are no program.
static Memory_map Read_memory_map(const std::vector<std::string>& listing, uint32_t limit, uint32_t beyond) {
    Memory_map map;
    std::vector<int64_t> id_words;
    bool in_map = false;
    for (const auto& line : listing) {
        if (line.rfind("MEMORY USAGE MAP", 0) == 0) {
            in_map = true;
            continue;
        }
        if (!in_map) {
            if (To_upper(line).find("__IDLOCS") == std::string::npos) continue;
            if (const int64_t at = Leading_address(line, " "); at >= 0) id_words.push_back(at);
            continue;
        }
        int64_t address = Leading_address(line, " : ");
        if (address < 0) continue;
        const std::size_t marks = line.find(" : ") + 3;
        for (std::size_t i = marks; i < line.size(); ++i) {
            if (line[i] == ' ') continue;
            if (line[i] == 'X') {
                if (address < limit) ++map.words;
                if (address >= beyond) map.past_end = address;
                const bool id = std::any_of(id_words.begin(), id_words.end(),
                                            [address](int64_t at) { return address >= at && address < at + 4; });
                // The highest of all: the 16-bit core's map shows its
                // configuration bytes after the program, at low addresses.
                if ((address < limit || address >= beyond) && !id) map.highest = std::max(map.highest, address);
            }
            ++address;
        }
    }
    return map;
}

// The listing's symbol table: each name in upper case with its value.
static std::map<std::string, uint32_t> Symbols_of(const std::vector<std::string>& listing) {
    std::map<std::string, uint32_t> symbols;
    bool in_table = false;
    for (const auto& line : listing) {
        if (line.rfind("SYMBOL TABLE", 0) == 0) in_table = true;
        if (line.rfind("MEMORY USAGE MAP", 0) == 0) break;
        if (!in_table) continue;
        // "NAME    0000084F"; page headers and the column heads have other shapes.
        std::istringstream fields(line);
        std::string name, value, more;
        if (!(fields >> name >> value) || (fields >> more) || value.size() != 8 ||
            !std::all_of(value.begin(), value.end(), [](char c) { return std::isxdigit(static_cast<unsigned char>(c)); }))
            continue;
        symbols[To_upper(name)] = static_cast<uint32_t>(std::stoul(value, nullptr, 16));
    }
    return symbols;
}

// The program words the listing lays at the addresses from `first` to below
// `end`: its lines "AAAA   WWWW ..." (address, word), one word a line;
// a word laid twice on one address counts twice.
static int64_t Listed_words(const std::vector<std::string>& listing, int64_t first, int64_t end) {
    int64_t words = 0;
    for (const auto& line : listing) {
        const int64_t address = Leading_address(line, " ");
        if (address < first || address >= end) continue;
        std::size_t at = line.find_first_not_of(' ', 4);
        std::size_t digits = 0;
        while (at != std::string::npos && at + digits < line.size() &&
               std::isxdigit(static_cast<unsigned char>(line[at + digits])) != 0)
            ++digits;
        if (digits == 4 && at + 4 < line.size() && line[at + 4] == ' ') ++words;
    }
    return words;
}

// One line of the listing that lays program words (bytes on the 16-bit
// core): "AAAA   WWWW WWWW ...  LLLLL  source" (address, object groups,
// source line number or M for a macro's line, the source text), the object
// groups of its continuation lines ("       WWWW", no address) added.
struct Listed_object {
    std::size_t line = 0;   // the listing line's index
    int64_t address = 0;
    int64_t units = 0;      // words (12- and 14-bit cores) or bytes laid; bytes while read
    bool byte_groups = false;  // its own line's groups are bytes (two hex digits)
    std::string statement;    // the source text's first word: its directive or mnemonic, or a label
    std::string after_label;  // the word after a first word in the source's first column
};

// True for a group of the object column: two or four hex digits.
static bool Is_object_group(std::string_view token) {
    return (token.size() == 2 || token.size() == 4) &&
           std::all_of(token.begin(), token.end(), [](char c) { return std::isxdigit(static_cast<unsigned char>(c)) != 0; });
}

// The bytes an object group lays: a word group two, a byte group one.
static int64_t Bytes_of_group(std::string_view group) { return static_cast<int64_t>(group.size() / 2); }

// The units of the bytes an object laid: bytes on the 16-bit core, whose
// addresses count bytes; words, two bytes each, on the 12- and 14-bit cores.
//
// There gpasm lists the words it lays in the part's data EEPROM area (the
// 16F877A's 0x2100, the 12F519's flash data at 0x400) as bytes, two to a
// word, at byte addresses counted from the area's start: the words 0x2100
// to 0x217F of the 16F877A stand as its 256 bytes 0x2100 to 0x21FF, and
// the listing goes on at the word 0x2180 (its memory map marks the words
// themselves). An object whose line lists bytes there is placed at its
// word.
static void In_units(Listed_object& object, int core) {
    if (core == 18) return;
    object.units = (object.units + 1) / 2;
    if (!object.byte_groups || Device.EEPROM_SIZE <= 0) return;
    const int64_t first = Eeprom_data_start();
    if (object.address >= first && object.address < first + Device.EEPROM_SIZE)
        object.address = first + (object.address - first) / 2;
}

// The lines of the listing that lay program words, up to its symbol table.
static std::vector<Listed_object> Listed_objects(const std::vector<std::string>& listing, int core) {
    std::vector<Listed_object> objects;
    bool continues = false;  // the line before laid objects: groups alone continue it
    for (std::size_t index = 0; index < listing.size(); ++index) {
        const std::string& line = listing[index];
        if (line.rfind("SYMBOL TABLE", 0) == 0) break;
        std::istringstream fields(line);
        std::string token;
        const int64_t address = Leading_address(line, " ");
        if (address < 0) {
            int64_t units = 0;
            bool only_groups = !line.empty() && line[0] == ' ';
            while (only_groups && fields >> token) {
                only_groups = Is_object_group(token);
                units += Bytes_of_group(token);
            }
            if (continues && only_groups && units > 0) objects.back().units += units;
            else continues = false;
            continue;
        }
        fields >> token;  // the address
        Listed_object object;
        object.line = index;
        object.address = address;
        while (fields >> token && Is_object_group(token)) {
            object.units += Bytes_of_group(token);
            object.byte_groups = token.size() == 2;
        }
        continues = object.units > 0;
        if (object.units == 0) continue;
        // token is the line number (or M); the source text follows: a label
        // in its first column, then the statement.
        std::string source;
        std::getline(fields, source);
        if (!source.empty() && source[0] == ' ') source.erase(0, 1);
        // A word in the first column is a label, or a directive written
        // there (an ASM block's "__idlocs" line): the statement is the
        // first word, or the second after a label.
        std::istringstream words(source);
        words >> object.statement;
        if (!source.empty() && source[0] != ' ' && source[0] != '\t') words >> object.after_label;
        objects.push_back(std::move(object));
    }
    for (Listed_object& object : objects) In_units(object, core);
    return objects;
}

// True when the object lays program, not the part's data words
// (Part_memory.h).
static bool Lays_program(const Listed_object& object, int core) {
    return !Holds_part_data(core, object.statement, object.address) &&
           !Holds_part_data(core, object.after_label, object.address);
}

// One past the highest address at which the listing lays program: every
// object line but those that lay the part's data words. 0 when there is
// none.
static int64_t Listed_code_end(const std::vector<Listed_object>& objects, int core) {
    int64_t end = 0;
    for (const Listed_object& object : objects)
        if (Lays_program(object, core)) end = std::max(end, object.address + object.units);
    return end;
}

// Where the GOSUB return stubs of a 12-bit program lie: from their first
// word up to the reset vector on the last word; first == end when the
// program has none.
struct Gosub_stubs {
    int64_t first = 0;
    int64_t end = 0;
    bool Holds(int64_t address) const { return address >= first && address < end; }
};

static Gosub_stubs Gosub_stubs_of_12(const std::vector<std::string>& listing) {
    const auto symbols = Symbols_of(listing);
    const auto gosubs = symbols.find("G@C");
    if (gosubs == symbols.end() || gosubs->second == 0 || gosubs->second > 4096) return {};
    const auto count = static_cast<int32_t>(gosubs->second);
    const int64_t first = std::max<int32_t>(Gosub_stubs_start_12(count), 0);
    return {first, first + static_cast<int64_t>(count) * Gosub_stub_words_12()};
}

// The GOSUB return stubs of a 12-bit program lie at the top of its memory,
// and its own code may reach up to their first address. Code laid over them
// (gpasm reports the overwriting, and its memory map shows the words once)
// shows as more words at their addresses than the stubs have: the program
// needs those words again past the end of memory. 0 when nothing lies over
// the stubs.
static int32_t End_past_gosub_stubs_12(const std::vector<std::string>& listing, Gosub_stubs stubs) {
    const int64_t stub_words = stubs.end - stubs.first;
    if (stub_words == 0) return 0;
    const int64_t over = Listed_words(listing, stubs.first, stubs.end) - stub_words;
    return over > 0 ? static_cast<int32_t>(Program_memory_end() + over) : 0;
}

// The line number of the assembler file's first "LIST" line: the one after
// the library file's include, from where the assembler file holds the
// program's own text. 0 when the file has none.
static int64_t Program_text_line() {
    std::ifstream file(Compile.Asm_file_name, std::ios::binary);
    std::string line;
    for (int64_t number = 1; std::getline(file, line); ++number)
        if (Trim(line) == "LIST") return number;
    return 0;
}

// The index of the listing's first line after that LIST line (its line
// number column, then the text alone): the library file's lines stand
// before it, the program's from there on. 0 when it is missing.
static std::size_t Program_text_start(const std::vector<std::string>& listing) {
    const int64_t number = Program_text_line();
    if (number == 0) return 0;
    for (std::size_t index = 0; index < listing.size(); ++index) {
        const std::string& line = listing[index];
        if (line.rfind("SYMBOL TABLE", 0) == 0) break;
        std::istringstream fields(line);
        std::string column, text, more;
        if (!(fields >> column >> text) || (fields >> more) || text != "LIST" || column.size() != 5 ||
            !std::all_of(column.begin(), column.end(), [](char c) { return c >= '0' && c <= '9'; }))
            continue;
        if (std::stoll(column) == number) return index + 1;
    }
    return 0;
}

// One past the last word of the program's own code: the highest end among
// the words the listing lays after the library file's lines (which lay the
// 12-bit reset vector and the 14-bit float routines moved to the top), the
// part's data words left out, and on the 12-bit core the GOSUB return
// stubs (the program's GOSUBs lay them, at the top of memory; code laid
// over them shows in End_past_gosub_stubs_12).
static int64_t Own_code_end(const std::vector<Listed_object>& objects, std::size_t program_start, int core,
                            Gosub_stubs stubs) {
    int64_t end = 0;
    for (const Listed_object& object : objects)
        if (object.line >= program_start && Lays_program(object, core) && !stubs.Holds(object.address))
            end = std::max(end, object.address + object.units);
    return end;
}

int Read_listing_code_size(int core) {
    Text_list listing;
    if (!File_exists(Compile.Listing_file_name) || !listing.load(Compile.Listing_file_name)) {
        Compile.Code_size = 0;
        Compile.Code_end = 0;
        Compile.Own_code_end = 0;
        return 0;
    }
    const std::string key = Size_line_key(core);
    // A listing without the line says nothing of the size: 0, as at the start
    // of a compile.
    Compile.Code_size = 0;
    for (const auto& whole : listing.lines()) {
        // Lines are read up to 249 characters.
        std::string line = To_upper(std::string_view(whole).substr(0, 249));
        if (line.find(key) == std::string::npos) continue;
        std::size_t colon = line.find(':');
        if (colon == std::string::npos) continue;
        std::size_t pos = colon + 2;
        while (pos < line.size() && (line[pos] == ' ' || line[pos] == '\t')) ++pos;
        int32_t value = 0;
        while (pos < line.size() && line[pos] >= '0' && line[pos] <= '9' && value < 100000000)
            value = value * 10 + (line[pos++] - '0');
        Compile.Code_size = value;
    }
    // Where the ID, configuration and EEPROM data words lie (Part_memory.h):
    // 0xFFF on the 12-bit core, 0x2000 to 0x21FF on the 14-bit core. The
    // 16-bit core's map counts bytes and writes each address's low 16 bits
    // only: its ID, configuration and EEPROM data bytes show at low
    // addresses, below the end of any program memory, and a part of more
    // than 64 KB shows no address past its end.
    const Program_data_area data = Program_data_area_of(core);
    const uint32_t limit = core == 18 ? 0x200000 : static_cast<uint32_t>(data.first);
    const uint32_t beyond = core == 18 ? UINT32_MAX : static_cast<uint32_t>(data.end);
    const Memory_map map = Read_memory_map(listing.lines(), limit, beyond);
    // A program too large for the device, laid out from address 0 on, needs
    // every word up to its last one, whatever gpasm counts.
    if (core == 12 || core == 14)
        Compile.Code_size =
            std::max(Compile.Code_size, map.past_end < 0 ? map.words
                                                         : std::max(map.words, static_cast<int32_t>(map.past_end + 1)));
    // The map cannot tell code that ran on into the ID, configuration or
    // EEPROM data words (or, on the 16-bit core, past 64 KB) from those
    // words: the listing's lines can, by what lays them.
    const std::vector<Listed_object> objects = Listed_objects(listing.lines(), core);
    const Gosub_stubs stubs = core == 12 ? Gosub_stubs_of_12(listing.lines()) : Gosub_stubs{};
    Compile.Code_end = static_cast<int32_t>(std::max<int64_t>(map.highest + 1, Listed_code_end(objects, core)));
    if (core == 12) Compile.Code_end = std::max(Compile.Code_end, End_past_gosub_stubs_12(listing.lines(), stubs));
    Compile.Own_code_end = static_cast<int32_t>(
        std::min<int64_t>(Own_code_end(objects, Program_text_start(listing.lines()), core, stubs), INT32_MAX));
    return 1;
}

std::map<std::string, uint32_t> Read_listing_symbols() {
    Text_list listing;
    if (!File_exists(Compile.Listing_file_name) || !listing.load(Compile.Listing_file_name)) return {};
    return Symbols_of(listing.lines());
}

void Adjust_code_size(int core, int32_t eeprom_data_bytes) {
    Read_listing_code_size(core);
    // gpasm counts each EEPROM data byte as one program byte on this core.
    if (core == 18) {
        Compile.Code_size -= eeprom_data_bytes;
        if (Compile.Code_size < 0) Compile.Code_size = 0;
    }
}

std::string Success_first_line(const std::string& device_name, int32_t code_size, int32_t variables_used) {
    std::string name = device_name;
    if (name == "16C765_USB" || name == "16C745_USB") name = name.substr(0, 6);
    return name + "," + std::to_string(code_size) + "," + std::to_string(variables_used) + ",";
}

}  // namespace quarlo
