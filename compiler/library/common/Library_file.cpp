/*
 * Collects the library file as lines in one global record, counts its program words and saves the
 * lines at the end. Routine writers append through the line sink and turn register names into
 * addresses through a cache, which the equate check later reads back. The same writers can run in
 * a declaring pass, where missing work registers are declared and failures stay silent. The
 * sections chosen by flags set further flags as they go, so the order of their tables decides what
 * gets written.
 */
#include "library/common/Library_file.h"

#include <algorithm>

#include "library/common/Library_listing.h"
#include "library/common/Glcd_display.h"
#include "source/Compile_state.h"
#include "source/File_paths.h"
#include "source/Message_boxes.h"
#include "source/Messages.h"
#include "source/Source_loader.h"
#include "symbols/Device_file.h"
#include "symbols/Part_memory.h"
#include "symbols/Settings_record.h"
#include "symbols/System_variables.h"
#include "symbols/Variable_table.h"
#include "writer/Requirement_flags.h"

namespace quarlo {

Library_file_record Library;
Library_services Library_hooks;

void Count_library_word() { Library.Library_word_counter += 1; }

void Add_library_words(uint32_t words) { Library.Library_word_counter += words; }

void Library_line(std::string_view text) { Library.Lines.append(std::string(text)); }

// The count rises by one whatever the text holds. A line that assembles to several words, such as
// a macro call, goes through Library_line instead, with Add_library_words for its size.
void Library_instruction(std::string_view text) {
    Count_library_word();
    Library.Lines.append(std::string(text));
}

void Library_failure(const std::string& text) { Library_option_failure({}, text); }

void Library_file_failure(const std::string& message) {
    // In a declaring pass the writers run only for the names they use, so nothing may reach the
    // message list or the error count.
    if (Library.Declaring_registers) return;
    Lists.Message_list.append(message);
    Compile.Error_count += 1;
}

void Library_option_failure(std::initializer_list<std::string_view> options, const std::string& text) {
    if (Library.Declaring_registers) return;
    const Settings_record::Declare_place* place = nullptr;
    for (const std::string_view option : options) {
        // The order of options decides, not their order in the source: the first one with a
        // recorded place wins.
        if (const auto found = Settings.Declare_places.find(option); found != Settings.Declare_places.end()) {
            place = &found->second;
            break;
        }
    }
    // With no declared option the first statement gives the place. If its line is 0, place stays
    // null and the message is written without a line number.
    if (place == nullptr && Settings.First_statement.line > 0) place = &Settings.First_statement;
    Lists.Message_list.append(place != nullptr ? Error_line_at(std::to_string(place->line), place->file, text)
                                               : "\t" + text + ".");
    Compile.Error_count += 1;
}

void Library_warning(const std::string& text) {
    if (Library.Declaring_registers) return;
    const auto& lines = Lists.Message_list.lines();
    // The finished line is the key, so a repeat is dropped only when its text is identical.
    if (std::find(lines.begin(), lines.end(), Warning_line(Warning_own_line, text)) != lines.end()) return;
    Report_warning(Warning_own_line, text);
}

void Set_library_inc_path() {
    Library.Inc_path = Inc_folder();
    // An empty path stays empty, since a slash added to it would name the root folder.
    if (!Library.Inc_path.empty() && Library.Inc_path.back() != '/') Library.Inc_path.push_back('/');
}

bool Library_has_register(std::string_view name) { return Find_variable_entry(name) >= 0; }

std::string Library_port(std::string_view port) {
    const bool named_by_letter = port == "PORTA" || port == "PORTB";
    // The part's own register of that name, not the compiler's other name
    // of its GPIO.
    const int32_t index = Find_variable_entry(port);
    const bool own = index >= 0 && Symbols.Variable_table[static_cast<size_t>(index)].base_name == port;
    // On a one-port part with GPIO and no PORTB of its own, PORTB gives GPIO. With more ports, or
    // for a name such as PORTC, the name comes back unchanged.
    if (Device.Port_count == 1 && named_by_letter && !own && Library_has_register("GPIO")) return "GPIO";
    return std::string(port);
}

// Asks the cache first, then the variable table, and stores what it finds, so a name keeps one
// address until the record is reset. In a declaring pass an undeclared work register is declared
// and 0 is returned without being cached, so a later call looks the name up again instead of
// reading a stale 0.
int32_t Library_register_address(std::string_view name) {
    const std::string key(name);
    if (auto cached = Library.Register_cache.find(key); cached != Library.Register_cache.end()) return cached->second;
    const int32_t index = Find_variable_entry(name);
    if (Library.Declaring_registers && Is_library_work_register(name)) {
        if (index < 0) {
            Declare_system_variable(name);
            return 0;
        }
        // A register already in the table is not declared again; only the request is noted. Names
        // answered from the cache do not get this far.
        Note_system_name_asked(name);
    }
    // Other undeclared names also give an uncached 0 here, which leaves the error to a pass that
    // writes the file.
    if (index < 0 && Library.Declaring_registers) return 0;
    if (index < 0) {
        // Told once: the lines that name it again write 0 without a new report.
        Library_failure("The library needs the register " + key + ", which is not declared for this program");
        Library.Register_cache[key] = 0;
        return 0;
    }
    int32_t address = Symbols.Variable_table[static_cast<std::size_t>(index)].address;
    // The hook's answer is what gets cached, so Library_address_disagreement compares that
    // address, not the table's, with the equate.
    if (Library_hooks.Register_address) address = Library_hooks.Register_address(name, address);
    Library.Register_cache[key] = address;
    return address;
}

std::string Library_register(std::string_view name) { return std::to_string(Library_register_address(name)); }

// Tries the fixed names first, then strips the stem and its digit and accepts only a known byte
// suffix. GEN2H leaves H and PP7HHH leaves HHH, so both match. GEN5 leaves 5, and PP9 fails the
// digit test, so neither does.
bool Is_library_work_register(std::string_view name) {
    for (std::string_view fixed : {"GPR", "BPF", "BPFH", "RPFH", "CSTR@CT", "TNC@RND", "TNC@RNDH", "SLP@F"})
        if (name == fixed) return true;
    for (std::string_view glcd : glcd::Work_registers)
        if (name == glcd) return true;
    // GENL and GEN2L: the high byte of a port's address on the 16-bit core.
    if (name == "GENL" || name == "GEN2L") return true;
    // GEN, GEN2 .. GEN4 or PP0 .. PP8, PPZ, then H, HH or HHH.
    std::string_view rest;
    if (name.starts_with("GEN")) {
        rest = name.substr(3);
        if (!rest.empty() && rest[0] >= '2' && rest[0] <= '4') rest.remove_prefix(1);
    } else if (name.starts_with("PP") && name.size() > 2 && ((name[2] >= '0' && name[2] <= '8') || name[2] == 'Z')) {
        rest = name.substr(3);
    } else {
        return false;
    }
    return rest.empty() || rest == "H" || rest == "HH" || rest == "HHH";
}

namespace {

// An empty result means no line. Listed_entry_line deals with arrays and bits before it asks here,
// but the loop over system variables calls this directly, so a system array or bit gets no line
// from that loop.
std::string Sized_line(const Variable_entry& entry) {
    const std::string head = Listing_head(entry);
    switch (entry.kind) {
        case Kind_byte: return head + ",DT_BYTE,1";
        case Kind_word: return head + ",DT_WORD,2";
        case Kind_dword: return head + ",DT_DWORD,4";
        case Kind_float: return head + ",DT_IEEE_FLOAT,4";
        default: return {};
    }
}

bool Is_system_declaration(uint8_t kind) {
    return kind == Decl_system || kind == Decl_no_list || kind == Decl_context_save || kind == Decl_usb ||
           kind == Decl_handler_save;
}

}  // namespace

// Walks the cache in name order and stops at the first mismatch. It has to run while
// Register_cache still holds the names of the file just written; with an empty cache it finds
// nothing to compare and returns an empty string.
std::string Library_address_disagreement() {
    for (const auto& cached : Library.Register_cache) {
        const std::string& name = cached.first;
        const int32_t address = cached.second;
        const auto& table = Symbols.Variable_table;
        const auto equate = std::find_if(table.begin(), table.end(), [&name](const Variable_entry& entry) {
            return entry.name == name && Is_system_declaration(entry.declaration_kind);
        });
        // A cached name with no system entry in the table has no equate to disagree with, so it is
        // passed over.
        if (equate == table.end() || equate->address == address) continue;
        return "the library writes its byte " + name + " at address " + std::to_string(address) +
               ", but the library file's equate puts " + name + " at " + std::to_string(equate->address) +
               ". Please report this program.";
    }
    return "";
}

void Write_library_file_list() {
    Library_line("LIST");
    Library_line(";{");
    Library_line(";FILE F1 = " + Compile.Source_name);
    // F1 is the source, so includes start at index 1 and print one higher: Paths[1] is F2. The
    // second bound keeps the index inside Paths should Count be larger.
    for (uint32_t i = 1; i < Include_table.Count && i < Include_table.Paths.size(); ++i)
        Library_line(";FILE F" + std::to_string(i + 1) + " = " + Include_table.Paths[i]);
    Library_line(";}");
}

void Write_library_variable_listing() {
    Library_line(";[Variable Listing]");
    if (Settings.SHOW_SYSTEM_VARIABLES != 0)
        for (const auto& entry : Symbols.Variable_table)
            if (Is_system_declaration(entry.declaration_kind))
                if (std::string line = Sized_line(entry); !line.empty()) Library_line(line);
    for (const auto& entry : Symbols.Variable_table) {
        if (entry.listed == 0) continue;
        if (std::string line = Listed_entry_line(entry, Sized_line); !line.empty()) Library_line(line);
    }
    Library_line(";[End Listing]");
}

// The banner: the assembler file's own, between NOLIST and LIST.
void Write_library_banner() {
    Library_line("NOLIST");
    const auto& banner = Banner_lines();
    Library_line(banner.front());
    Library_line("");
    Library_line("");
    // Indexes 2 and 3 are the lines with the compiler's name and its purpose, placed between the
    // two borders. Reordering Banner_lines changes what is copied here.
    Library_line(banner[2]);
    Library_line(banner[3]);
    Library_line(banner.back());
    Library_line("LIST");
}

void Write_library_device_equates() {
    // Equates go through Library_line, so they add nothing to the word count.
    auto equate = [](std::string_view name, int32_t value) {
        Library_line(std::string(name) + " = " + std::to_string(value));
    };
    equate("XTAL", Settings.XTAL);
    equate("_CORE", Device.Device_core);
    equate("_MAXMEM", Device.AVAILABLE_RAM);
    equate("_ADC", Device.ONBOARD_ADC);
    equate("_ADC_RES", Device.ADC_RESOLUTION);
    equate("_EEPROM", Device.EEPROM_SIZE);
    equate("_PAGES", Device.PIC_PAGES);
    equate("_BANKS", Device.ACTUAL_BANKS);
    equate("RAM_BANKS", Device.RAM_BANKS);
    equate("_USART", Device.ONBOARD_UART);
    equate("_USB", Device.ONBOARD_USB);
    equate("_FLASH", Device.FLASH_CAPABLE);
    Write_library_bank_equates();
    Library_line("ram_bank = 0");
}

void Write_library_bank_equates() {
    for (int bank = 0; bank <= 3; ++bank) {
        const int32_t start = Device.BANK_START[static_cast<std::size_t>(bank)];
        // Bank 0 is written without asking. A bank the part lacks is skipped without ending the
        // loop, so the numbers in the names still match the banks after a gap.
        if (bank > 0 && !Ram_bank_exists(bank)) continue;
        const std::string name = "BANK" + std::to_string(bank);
        Library_line(name + "_START = " + std::to_string(start));
        Library_line(name + "_END = " + std::to_string(Variable_bank_end(bank)));
    }
}

// The first loop writes the chosen equates and gathers their pieces; the last adds the words of
// each gathered piece once. Two routines of 10 and 20 words that share a piece of 5 add 35, not
// 40. A flag set along the way is seen only by equates still to come, so an equate that another
// one pulls in must stand after it.
void Write_float_equates(std::span<const Float_equate> equates, std::span<const Float_piece> pieces) {
    std::string selected;
    // Follows the needs depth first. A piece is marked before its needs are visited, so pieces
    // that need each other cannot recurse without end. The lambda receives itself as self because
    // it has no name of its own to call.
    auto select = [&selected, pieces](auto& self, char piece) -> void {
        if (selected.find(piece) != std::string::npos) return;
        selected.push_back(piece);
        for (const auto& p : pieces)
            if (p.name == piece)
                for (char need : p.needs) self(self, need);
    };
    for (const auto& equate : equates) {
        if (!Flag_is_set(equate.flag)) continue;
        Library_line(equate.line);
        Library.Float_library_needed = true;
        // The total is held in 16 bits, so routines and pieces together must stay below 65536
        // words.
        Library.Float_library_size = static_cast<uint16_t>(Library.Float_library_size + equate.words);
        for (char piece : equate.pieces) select(select, piece);
        if (equate.flag == "Float_sub_required") Set_flag("Float_add_required");
        if (equate.flag == "Byte_to_float_required" || equate.flag == "Word_to_float_required")
            Set_flag("Dword_to_float_required");
    }
    for (const auto& piece : pieces)
        if (selected.find(piece.name) != std::string::npos)
            Library.Float_library_size = static_cast<uint16_t>(Library.Float_library_size + piece.words);
}

// Rows and blocks run in table order, and each flag is tested just before its block. A block that
// raises the flag of another must therefore stand before it, or the second is left out.
void Write_routine_rows(std::span<const Library_row> rows, Block_writer write_block) {
    for (const auto& row : rows) {
        // This comes before the row's blocks because the flag it sets may select one of them.
        if (!row.preset_flag.empty() && Any_flag_set(row.preset_flag)) Set_flag(row.preset_sets);
        for (const auto& block : row.blocks) {
            if (!Flag_is_set(block.flag)) continue;
            if (block.writer == nullptr) {
                // The loop goes on after the error, so one run reports each requested routine that
                // has no writer.
                Library_failure("The runtime library routine '" + std::string(block.entry_label) + "' (" +
                                std::string(block.flag) + ") is not available in this compiler yet");
                continue;
            }
            Set_flags_in_turn(block.flag);
            if (write_block != nullptr) write_block(block);
            else block.writer();
        }
    }
}

// Overwrites the word counter with result, so the record and the returned size agree. The save's
// own outcome is not returned; a failed save shows in Library.Unwritten.
uint32_t Close_after_failure(uint32_t result) {
    Library.Failed = true;
    Library.Library_word_counter = result;
    Save_library_file();
    return result;
}

bool Save_library_file() {
    std::string reason;
    if (Library.Lines.save(Compile.Library_file_name, &reason)) return true;
    // Set before the report, and so also in a declaring pass, where the message itself is dropped.
    Library.Unwritten = true;
    Library_file_failure("Unable to Create Library file " + Compile.Library_file_name + ": " + reason);
    return false;
}

}  // namespace quarlo
