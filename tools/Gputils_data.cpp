/*
 * Reads gputils' text into plain structs: the gpasm summary, the processor header and the linker
 * script each have their own parser. They share no state, but the caller needs the summary first,
 * since its header_file and linker_script fields say which texts to load for the other two. All
 * three go through the text line by line and pass over what they don't recognise. Their numbers
 * are converted by Parse_gputils_number, where nullopt means unreadable and is kept apart from a
 * real 0.
 */
#include "Gputils_data.h"

#include <map>
#include <sstream>

#include "source/Text_list.h"
#include "source/Text_utils.h"

namespace quarlo::tools {

namespace {

// Digits accumulate from the left: "1F" in base 16 gives 1 * 16 + 15 = 31. An empty string, a
// sign, or a digit too large for the base, such as 8 in octal, rejects the whole text instead of
// returning the part read so far.
std::optional<int64_t> Parse_digits(const std::string& digits, int base) {
    if (digits.empty()) return std::nullopt;
    int64_t value = 0;
    for (char c : digits) {
        int d = -1;
        if (c >= '0' && c <= '9') d = c - '0';
        else if (c >= 'a' && c <= 'f') d = c - 'a' + 10;
        else if (c >= 'A' && c <= 'F') d = c - 'A' + 10;
        if (d < 0 || d >= base) return std::nullopt;
        value = value * base + d;
    }
    return value;
}

// "Bank Size      : 128 bytes" -> key "Bank Size", value "128 bytes".
bool Split_field(const std::string& line, std::string& key, std::string& value) {
    // The separator includes its spaces, so a colon without a space on both sides does not split
    // the line.
    std::size_t colon = line.find(" : ");
    if (colon == std::string::npos) return false;
    key = Trim(line.substr(0, colon));
    value = Trim(line.substr(colon + 3));
    return true;
}

// "0x2100 - 0x21FF"
std::optional<Address_range> Parse_range(const std::string& text) {
    std::size_t dash = text.find(" - ");
    if (dash == std::string::npos) return std::nullopt;
    auto start = Parse_gputils_number(Trim(text.substr(0, dash)));
    auto end = Parse_gputils_number(Trim(text.substr(dash + 3)));
    // The end is inclusive, so equal bounds are a valid range of one address. A reversed pair is
    // rejected, which lets users of the range rely on start <= end.
    if (!start || !end || *end < *start) return std::nullopt;
    return Address_range{*start, *end};
}

// Reads the first word and ignores the unit: "128 bytes" gives 128. Empty or unreadable text gives
// 0, the same value the summary fields use for "not given".
int64_t Leading_number(const std::string& text) {
    std::istringstream in(text);
    std::string first;
    in >> first;
    return Parse_gputils_number(first).value_or(0);
}

// "NAME EQU value ; comment" -> symbol.
std::optional<Header_symbol> Parse_equ(const std::string& line) {
    // The comment goes first, so that its words cannot be taken for the name, EQU or value.
    // Without a ';' find returns npos and substr keeps the whole line.
    std::string code = line.substr(0, line.find(';'));
    std::istringstream in(code);
    std::string name, equ, value;
    if (!(in >> name >> equ >> value) || To_upper(equ) != "EQU") return std::nullopt;
    auto number = Parse_gputils_number(value);
    if (!number) return std::nullopt;
    return Header_symbol{name, *number};
}

}  // namespace

std::optional<int64_t> Parse_gputils_number(const std::string& text) {
    std::string t = Trim(text);
    if (t.size() >= 3 && t[1] == '\'' && t.back() == '\'') {
        // The 3 characters left out are the base letter and the two quotes: H'1F' has 5
        // characters, leaving the 2 digits "1F". H'' leaves none and is rejected by Parse_digits.
        std::string digits = t.substr(2, t.size() - 3);
        switch (t[0]) {
            case 'H': case 'h': return Parse_digits(digits, 16);
            case 'D': case 'd': return Parse_digits(digits, 10);
            case 'B': case 'b': return Parse_digits(digits, 2);
            case 'O': case 'o': return Parse_digits(digits, 8);
            default: return std::nullopt;
        }
    }
    if (t.size() > 2 && t[0] == '0' && (t[1] == 'x' || t[1] == 'X')) return Parse_digits(t.substr(2), 16);
    // Without a prefix the number is decimal, even with a leading zero: "010" is 10.
    return Parse_digits(t, 10);
}

std::optional<Gpasm_summary> Parse_gpasm_summary(const std::string& text) {
    Gpasm_summary s;
    for (const std::string& line : Split_lines(text)) {
        std::string key, value;
        if (!Split_field(line, key, value)) continue;
        if (key == "Names") {
            // "pic16f877a, p16f877a, 16f877a": the last is the plain name.
            std::size_t comma = value.rfind(',');
            s.name = Trim(comma == std::string::npos ? value : value.substr(comma + 1));
        } else if (key == "Class") {
            s.core_class = value;
        } else if (key == "Bank Size") {
            s.bank_size = Leading_number(value);
        } else if (key == "Bank Number") {
            s.bank_count = Leading_number(value);
        } else if (key == "Common RAM") {
            s.common_ram = Parse_range(value);
        } else if (key == "Page Number") {
            s.page_count = Leading_number(value);
        } else if (key == "Program Size") {
            s.program_size = Leading_number(value);
            // The number is stored unconverted, so program_size has to be read together with this
            // flag.
            s.program_size_in_bytes = value.find("bytes") != std::string::npos;
        } else if (key == "EEPROM Range") {
            s.eeprom = Parse_range(value);
        } else if (key == "Header File") {
            s.header_file = value;
        } else if (key == "Linker Script") {
            s.linker_script = value;
        }
    }
    // Name and class are the two required fields. Others that are absent keep their defaults, and
    // the caller skips a processor when it gets nullopt.
    if (s.name.empty() || s.core_class.empty()) return std::nullopt;
    return s;
}

// Works as a small state machine: a ";-----" heading sets the section, and the section decides
// where the EQU lines after it are stored. Config words are settled after the loop, because the
// address symbols they are matched with can appear anywhere in the text.
Header_facts Parse_header(const std::string& text) {
    Header_facts facts;
    enum class Section { Other, Registers, Fuses, Port_bits } section = Section::Other;
    // Set once the register block has been left, so a second "Register Files" heading cannot
    // reopen it and add more registers.
    bool register_block_done = false;
    char port = 0;  // the letter of the PORTx Bits section
    // ";   CONFIG1L        300000h" in the configuration comment, and the
    // "_CONFIG..." address EQUs: some headers name a word's address symbol
    // differently from its option heading (CONFIG1L Options, _CONFIG0).
    std::map<std::string, int64_t> word_addresses;
    std::vector<Header_symbol> address_symbols;
    for (const std::string& raw : Split_lines(text)) {
        std::string line = Trim(raw);
        if (line.rfind(";   CONFIG", 0) == 0) {
            std::istringstream in(line.substr(1));
            std::string word, address;
            if (in >> word >> address && address.size() > 1 && (address.back() == 'h' || address.back() == 'H')) {
                address.pop_back();
                // Rewrites the suffix form as a prefix form the number parser knows: "300000h"
                // becomes H'300000'. The key gets a "_" to match the config_word built from the
                // option heading.
                if (auto value = Parse_gputils_number("H'" + address + "'")) word_addresses["_" + word] = *value;
            }
            continue;
        }
        if (line.rfind(";-----", 0) == 0) {
            // ";----- Register Files ---", ";-----Bank1---", ";----- STATUS Bits ---",
            // ";----- CONFIG1H Options ---"
            std::string title = Trim(line.substr(6));
            while (!title.empty() && title.back() == '-') title.pop_back();
            title = Trim(title);
            if (title == "Register Files" && !register_block_done) {
                section = Section::Registers;
                facts.has_register_block = true;
            } else if (section == Section::Registers && title.rfind("Bank", 0) == 0) {
                // a bank heading inside the register block
            } else if (title.size() > 8 && title.rfind("CONFIG", 0) == 0 &&
                       title.find(" Options") != std::string::npos) {
                if (section == Section::Registers) register_block_done = true;
                section = Section::Fuses;
                // The name is provisional: "CONFIG1L Options" gives "_CONFIG1L", which the loop at
                // the end checks against the header's EQUs.
                facts.fuse_groups.push_back(Fuse_group{"_" + title.substr(0, title.find(' ')), {}});
            } else {
                // Any other heading ends the register block. A plain row of dashes does too, since
                // its title is empty.
                if (section == Section::Registers) register_block_done = true;
                // "PORTC Bits" is exactly 10 characters: PORT, the letter at index 4, and " Bits"
                // from index 5.
                const bool port_bits = title.size() == 10 && title.rfind("PORT", 0) == 0 &&
                                       title.compare(5, 5, " Bits") == 0 && title[4] >= 'A' && title[4] <= 'K';
                section = port_bits ? Section::Port_bits : Section::Other;
                if (port_bits) port = title[4];
            }
            continue;
        }
        if (To_upper(line).rfind("__BADRAM", 0) == 0) {
            // "__BADRAM H'0110'-H'011F'", or a list: "__BADRAM H'07'-H'09', H'30'-H'7F'".
            std::string list = line.substr(8, line.find(';') == std::string::npos ? std::string::npos : line.find(';') - 8);
            std::istringstream items(list);
            std::string item;
            while (std::getline(items, item, ',')) {
                const std::size_t dash = item.find('-');
                auto first = Parse_gputils_number(Trim(item.substr(0, dash)));
                // An item without a dash is a single address, so it is both first and last. An
                // unreadable item is skipped without losing the rest of the list.
                auto last = dash == std::string::npos ? first : Parse_gputils_number(Trim(item.substr(dash + 1)));
                if (!first || !last) continue;
                for (int64_t a = *first; a <= *last; ++a) facts.bad_ram.insert(a);
            }
            continue;
        }
        auto symbol = Parse_equ(line);
        if (!symbol) continue;
        // Names are stored in upper case whatever the section, so Has must be given an upper-case
        // name. The registers and fuses below keep their spelling.
        facts.names.insert(To_upper(symbol->name));
        // A last fuse group exists here, because the Fuses section is entered only in the branch
        // that adds one. For port bits, emplace leaves an earlier entry of the same name in place.
        if (section == Section::Registers) facts.registers.push_back(*symbol);
        else if (section == Section::Fuses) facts.fuse_groups.back().fuses.push_back(*symbol);
        else if (section == Section::Port_bits && symbol->value >= 0 && symbol->value < 8)
            facts.port_bits.emplace(To_upper(symbol->name), std::pair<char, int>{port, static_cast<int>(symbol->value)});
        if (To_upper(symbol->name).rfind("_CONFIG", 0) == 0) address_symbols.push_back(*symbol);
    }
    // A heading name that is also an EQU stays. Otherwise the word's address from the comment is
    // looked up among the _CONFIG symbols: CONFIG1L at 300000h with _CONFIG0 EQU H'300000' gives
    // "_CONFIG0". With no match the name becomes empty.
    for (Fuse_group& group : facts.fuse_groups) {
        if (facts.Has(To_upper(group.config_word))) continue;
        std::string symbol;
        auto address = word_addresses.find(group.config_word);
        if (address != word_addresses.end())
            for (const Header_symbol& s : address_symbols)
                if (s.value == address->second) {
                    symbol = s.name;
                    break;
                }
        group.config_word = symbol;
    }
    return facts;
}

Linker_facts Parse_linker_script(const std::string& text) {
    Linker_facts facts;
    // #IFDEF blocks test symbols a plain link does not define: the #ELSE
    // part is the one in force.
    std::vector<bool> active{true};
    for (const std::string& raw : Split_lines(text)) {
        std::string line = Trim(raw.substr(0, raw.find("//")));
        if (line.empty()) continue;
        std::string upper = To_upper(line);
        if (upper.rfind("#IFDEF", 0) == 0) {
            active.push_back(false);
            continue;
        }
        if (upper.rfind("#ELSE", 0) == 0) {
            // An #ELSE part can be in force only if the block around it is, so an #ELSE nested
            // inside a skipped part stays skipped.
            bool outer = active.size() < 2 || active[active.size() - 2];
            active.back() = outer && !active.back();
            continue;
        }
        if (upper.rfind("#FI", 0) == 0) {
            // The bottom entry stands for the text outside all blocks and is never popped.
            if (active.size() > 1) active.pop_back();
            continue;
        }
        bool in_force = true;
        for (bool a : active) in_force = in_force && a;
        if (!in_force) continue;

        std::istringstream in(line);
        std::string kind, word, name;
        in >> kind;
        if (kind != "DATABANK" && kind != "SHAREBANK" && kind != "ACCESSBANK") continue;
        std::optional<int64_t> start, end;
        bool is_protected = false;
        while (in >> word) {
            std::string u = To_upper(word);
            // Keywords match in any case, but the value is cut from the original word, because the
            // name tests below are case-sensitive.
            if (u.rfind("NAME=", 0) == 0) name = word.substr(5);
            else if (u.rfind("START=", 0) == 0) start = Parse_gputils_number(word.substr(6));
            else if (u.rfind("END=", 0) == 0) end = Parse_gputils_number(word.substr(4));
            else if (u == "PROTECTED") is_protected = true;
        }
        // Both bounds must be present and in order. For example, START=0x20 END=0x7F is kept as 32
        // to 127, which is 96 bytes.
        if (is_protected || !start || !end || *end < *start) continue;
        Address_range range{*start, *end};
        if (kind == "ACCESSBANK") {
            if (name == "accessram") facts.access_ram = range;
        } else if (name.rfind("gpr", 0) == 0) {
            // Ranges are kept in script order, neither merged nor sorted.
            facts.gpr.push_back(range);
        }
    }
    return facts;
}

}  // namespace quarlo::tools
