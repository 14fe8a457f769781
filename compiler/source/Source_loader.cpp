#include "source/Source_loader.h"

#include <algorithm>
#include <filesystem>
#include <string_view>
#include <system_error>
#include <unordered_map>

#include "source/Compile_state.h"
#include "source/File_paths.h"
#include "source/Messages.h"
#include "source/Scanner.h"
#include "source/Text_utils.h"

namespace quarlo {

Include_table_record Include_table;
Source_loader_services Source_loader_hooks;

namespace {

bool Is_digit(char c) { return c >= '0' && c <= '9'; }
bool Is_upper_letter_or_digit(char c) { return (c >= 'A' && c <= 'Z') || Is_digit(c); }

// The decimal value of the leading digits of a text (0 when none).
uint32_t Leading_number(std::string_view text) {
    uint32_t value = 0;
    for (char c : text) {
        if (!Is_digit(c)) break;
        value = value * 10 + static_cast<uint32_t>(c - '0');
    }
    return value;
}

// The three prefix fields of a work-buffer line and the text after them.
struct Prefix_fields {
    std::string number;
    std::string name;
    std::string line;
    std::size_t text_start = 0;
};

Prefix_fields Split_prefix(const std::string& entry) {
    Prefix_fields fields;
    std::string* parts[3] = {&fields.number, &fields.name, &fields.line};
    std::size_t p = 0;
    for (std::string* part : parts) {
        if (p >= entry.size() || entry[p] != '[') break;
        std::size_t close = entry.find(']', p + 1);
        if (close == std::string::npos) break;
        *part = entry.substr(p + 1, close - p - 1);
        p = close + 1;
    }
    fields.text_start = p;
    return fields;
}

// A path in a form that two spellings of one file share.
std::string Same_file_key(const std::string& path) {
    std::error_code ec;
    auto canonical = std::filesystem::weakly_canonical(path, ec);
    return ec ? path : canonical.string();
}

std::string Main_file_line(uint32_t line_number, const std::string& text) {
    return "[][][" + std::to_string(line_number) + "]" + text;
}

std::string Included_line(uint32_t k, const std::string& name, uint32_t line_number, const std::string& text) {
    return "[" + std::to_string(k) + "][" + name + "][" + std::to_string(line_number) + "]" + text;
}

// The file an INCLUDE names: an absolute path stands for itself; else
// beside the main file, in the base folder, in the INC folder. "" when it is
// in none of them.
std::string Find_include_file(const std::string& name) {
    if (!name.empty() && name.front() == '/') return Find_file_in_folder(Extract_folder(name), Extract_name(name));
    const std::string folders[] = {Extract_folder(Compile.Source_name), Base_folder(), Inc_folder()};
    for (const std::string& folder : folders) {
        std::string path = Find_file_in_folder(folder, name);
        if (!path.empty()) return path;
    }
    return "";
}

// Loads a source or INCLUDE file into the list; a UTF-8 byte-order mark at
// its start is no part of the program.
bool Load_source_text(Text_list& list, const std::string& path) {
    if (!list.load(path)) return false;
    constexpr std::string_view Byte_order_mark = "\xEF\xBB\xBF";
    if (list.size() > 0 && list[0].rfind(Byte_order_mark, 0) == 0) list.at(0).erase(0, Byte_order_mark.size());
    return true;
}

// A failed INCLUDE line's message: where the INCLUDE stands and what failed.
std::string Include_error(const std::string& entry, const std::string& text) {
    const Prefix_fields fields = Split_prefix(entry);
    const std::string file = Extract_name(fields.name.empty() ? Compile.Source_name : fields.name);
    return "Error at Line [" + std::to_string(Leading_number(fields.line) + 1) + "]\tIn file [" + file +
           "]\t\t*** " + text + "! ***";
}

// The work-buffer lines of included file k (start line, lines 1 to m-1, end
// line), recorded in the include table; false, with nothing recorded, when
// the file cannot be read.
bool Read_include_file(const std::string& path, uint32_t parent, uint32_t include_line, const std::string& name,
                       std::vector<std::string>& lines) {
    Text_list file;
    if (!Load_source_text(file, path)) return false;
    const uint32_t k = Include_table.Count;
    const std::string number = std::to_string(k + 1);
    const auto m = static_cast<uint32_t>(file.size());
    lines.clear();
    lines.reserve(m + 2);
    lines.push_back(Included_line(k, name, 0, "FILE_REF S " + number + "," + name));
    if (m < 2) lines.push_back(Included_line(k, name, 1, ""));
    for (uint32_t i = 1; i < m; ++i) lines.push_back(Included_line(k, name, i, file[i]));
    lines.push_back(Included_line(k, name, m < 2 ? 2 : m, "FILE_REF E " + number + "," + name));
    Include_table.Paths.push_back(path);
    Include_table.Parent.push_back(parent);
    Include_table.Include_lines.push_back(include_line);
    Include_table.First_lines.push_back(m > 0 ? file[0] : "");
    Include_table.Count = k + 1;
    return true;
}

// A file being expanded: its work-buffer lines, the next one to take, and
// the key of its path (a file may not include itself, directly or through
// the files it includes: the files open at one time are this stack).
struct Open_file {
    std::vector<std::string> lines;
    std::size_t next = 0;
    std::string key;
};

// The name an INCLUDE line names, or the failure: Quotes_missing when the
// line is an INCLUDE without its quotes, Not_include when it is no INCLUDE.
enum class Include_word : uint8_t { Not_include, Quotes_missing, Named };

Include_word Include_name(const std::string& entry, std::string& name) {
    const std::string upper = To_upper(entry);
    std::size_t p = 0;
    for (int field = 0; field < 3 && p != std::string::npos; ++field) {
        p = upper.find(']', p);
        if (p != std::string::npos) ++p;
    }
    if (p == std::string::npos) return Include_word::Not_include;
    while (p < upper.size() && Is_blank(upper[p])) ++p;
    std::size_t word_end = p;
    while (word_end < upper.size() && Is_upper_letter_or_digit(upper[word_end])) ++word_end;
    if (upper.compare(p, word_end - p, "INCLUDE") != 0) return Include_word::Not_include;

    p = word_end;
    while (p < upper.size() && Is_blank(upper[p])) ++p;
    if (p >= upper.size() || upper[p] != '"') return Include_word::Quotes_missing;
    // The name runs to the closing quote; an apostrophe ends it too and
    // stays its last character. A name the line ends before closing is
    // refused as a missing quote: the file it would take is a guess.
    name.clear();
    for (++p; p < entry.size() && entry[p] != '"'; ++p) {
        name.push_back(entry[p]);
        if (entry[p] == '\'') break;
    }
    return p >= entry.size() ? Include_word::Quotes_missing : Include_word::Named;
}

}  // namespace

std::string Quoted_file_text(std::string_view text, std::size_t limit) {
    static constexpr char digits[] = "0123456789ABCDEF";
    std::string shown;
    std::size_t characters = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        // The later bytes of a character of several bytes count with it.
        if (i == 0 || (byte & 0xC0) != 0x80) {
            if (characters == limit) return shown + "...";
            ++characters;
        }
        if (byte == '\t') shown += "\\t";
        else if (byte == '\r') shown += "\\r";
        else if (byte == '\n') shown += "\\n";
        else if (byte < 0x20 || byte == 0x7F) shown += std::string("\\x") + digits[byte >> 4] + digits[byte & 15];
        else shown.push_back(text[i]);
    }
    return shown;
}

bool Load_source_files() {
    Text_list& buffer = Source.Work_buffer;
    buffer.clear();
    Lists.Scratch_list.clear();
    Include_table.reset();
    Include_table.Paths.assign(1, Compile.Source_name);
    Include_table.Parent.assign(1, 0);
    Include_table.Include_lines.assign(1, 0);
    Include_table.First_lines.assign(1, "");

    const std::string main_name = Extract_name(Compile.Source_name);
    const std::string end_line = Main_file_line(0, "FILE_REF E 1," + main_name);
    Text_list main_file;
    if (!Load_source_text(main_file, Compile.Source_name)) {
        Include_table.Load_error_text = "\tSource file " + Compile.Source_name + " Cannot be opened!";
        buffer.append(end_line);
        return false;
    }
    // Each file's lines are taken in order and an included file's lines
    // follow its INCLUDE line, at any depth: the buffer is written once from
    // its start to its end, whatever the number and depth of the files.
    std::vector<Open_file> open(1);
    open[0].key = Same_file_key(Compile.Source_name);
    open[0].lines.reserve(main_file.size() + 2);
    open[0].lines.push_back(Main_file_line(0, "FILE_REF S 1," + main_name));
    for (uint32_t i = 0; i <= main_file.size(); ++i) open[0].lines.push_back(Main_file_line(i, main_file[i]));
    main_file.clear();
    std::unordered_map<std::string, uint32_t> keys_open{{open[0].key, 1}};
    // The file number of each open file (0 the main file).
    std::vector<uint32_t> numbers{0};

    bool loaded = true;
    const auto fail = [&loaded](const std::string& entry, const std::string& text) {
        Include_table.Load_error_text = Include_error(entry, text);
        loaded = false;
    };
    while (loaded && !open.empty()) {
        Open_file& file = open.back();
        if (file.next == file.lines.size()) {
            if (--keys_open[file.key] == 0) keys_open.erase(file.key);
            open.pop_back();
            numbers.pop_back();
            continue;
        }
        buffer.append(std::move(file.lines[file.next++]));
        const std::string& entry = buffer[buffer.size() - 1];
        std::string name;
        const Include_word word = Include_name(entry, name);
        if (word == Include_word::Not_include) continue;
        if (word == Include_word::Quotes_missing) {
            fail(entry, "Quotes missing in INCLUDE directive");
            break;
        }
        std::string lookup_name = name;
        for (char& c : lookup_name)
            if (c == '\\') c = '/';
        const std::string path = Find_include_file(lookup_name);
        if (path.empty()) {
            fail(entry, "Include file " + name + " Cannot be found");
            break;
        }
        std::string key = Same_file_key(path);
        if (keys_open.contains(key)) {
            fail(entry, "Include file " + name + " includes itself");
            break;
        }
        Open_file included;
        const uint32_t include_line = Leading_number(Split_prefix(entry).line) + 1;
        if (!Read_include_file(path, numbers.back(), include_line, Extract_name(lookup_name), included.lines)) {
            fail(entry, "Include file " + name + " Cannot be opened");
            break;
        }
        ++keys_open[key];
        included.key = std::move(key);
        numbers.push_back(Include_table.Count - 1);
        open.push_back(std::move(included));
    }
    buffer.append(end_line);
    return loaded;
}

bool Read_source_line() {
    Current_line_record& line = Source.Current_line;
    line.upper.clear();
    line.text.clear();
    Source.Raw_line.clear();
    if (Compile.Line_index >= static_cast<uint32_t>(Compile.Loop_limit) ||
        Compile.Line_index >= Source.Work_buffer.size()) {
        line.length = 0;
        return false;
    }

    const std::string& entry = Source.Work_buffer[Compile.Line_index];
    const Prefix_fields fields = Split_prefix(entry);
    Source.Current_file_number = Leading_number(fields.number);
    Source.Current_file_name = Extract_name(fields.name.empty() ? Compile.Source_name : fields.name);
    Source.Source_line_number = static_cast<int32_t>(Leading_number(fields.line));
    Source.Line_read_in_pass = true;

    // The scanner reads a zero byte as the end of the line: a NUL in the
    // source would cut the statement in silence. It is read as a blank and
    // is the line's one error (the line is still compiled, so that its block
    // words pair).
    std::string source_text(std::string_view(entry).substr(fields.text_start));
    line.had_nul = source_text.find('\0') != std::string::npos;
    if (line.had_nul) std::replace(source_text.begin(), source_text.end(), '\0', ' ');
    Source.Raw_line = Trim_left(source_text);
    const std::string text = Trim_right(Source.Raw_line);
    int32_t length = static_cast<int32_t>(text.size());
    // The loader's FILE_REF lines carry a file name, which may be longer
    // than a program line: they are not source lines and are not cut.
    const bool file_marker = text.rfind("FILE_REF ", 0) == 0;
    line.cut = !file_marker && length > Max_line_length;
    if (!file_marker && length >= Max_line_length) {
        length = Max_line_length;
        Report_warning(Warning_text, "Line longer than 250 characters. Any characters after 250 will be ignored");
    }
    line.length = length;
    if (line.had_nul) {
        // The error belongs to the line just read, whatever the last one had.
        Compile.Line_error_flag = 0;
        line.cursor = 0;
        Report_error(Error_text, "NUL character (byte 0) in the line");
    }
    if (length == 0) return false;
    line.text = text.substr(0, static_cast<std::size_t>(length));
    line.upper = To_upper(line.text);
    return true;
}

namespace {

// A first line that says nothing: blank, or a comment (', ; or REM).
bool Is_comment_or_blank(std::string_view text) {
    const std::string line = To_upper(Trim(text));
    if (line.empty() || line.front() == '\'' || line.front() == ';') return true;
    return line.rfind("REM", 0) == 0 && (line.size() == 3 || Is_blank(line[3]));
}

}  // namespace

void Compile_file_ref() {
    Current_line_record& line = Source.Current_line;
    const std::string suffix = Peek_char() == 'E' ? "_EOF" : "_SOF";
    line.cursor++;
    std::string number(1, Peek_char());
    line.cursor++;
    while (Is_digit(line.Upper_at(line.cursor))) {
        number.push_back(line.Upper_at(line.cursor));
        line.cursor++;
    }
    line.cursor++;  // the comma
    Peek_token();
    const bool markers_on = Source_loader_hooks.File_markers_on ? Source_loader_hooks.File_markers_on() : true;
    if (markers_on) Emit_line("F" + number + suffix + " equ $ ; " + Source.Token_buffer);
    // An included file's first line stands for its header and is not
    // compiled: a statement written there would be lost without a word.
    const uint32_t file = Leading_number(number);
    if (suffix == "_SOF" && file >= 2 && file - 1 < Include_table.First_lines.size()) {
        const std::string& first = Include_table.First_lines[file - 1];
        if (!Is_comment_or_blank(first))
            Report_warning(Warning_text, "The first line of an included file is not compiled: " +
                                             Quoted_file_text(Trim(first)) + ". Keep a comment there");
    }
    if (suffix == "_EOF" && file >= 1 && Source_loader_hooks.End_of_file) Source_loader_hooks.End_of_file(file - 1);
    // The marker line is the loader's own: its file name is read in full.
    line.cursor = static_cast<uint32_t>(line.length);
}

}  // namespace quarlo
