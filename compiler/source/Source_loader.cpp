#include "source/Source_loader.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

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

// True when the file at path is file number from, or a file that includes
// it directly or indirectly.
bool Includes_itself(const std::string& path, uint32_t from) {
    const std::string key = Same_file_key(path);
    for (uint32_t file = from;; file = Include_table.Parent[file]) {
        const std::string& open_path = file == 0 ? Compile.Source_name : Include_table.Paths[file];
        if (Same_file_key(open_path) == key) return true;
        if (file == 0) return false;
    }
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

}  // namespace

bool Load_source_files() {
    Text_list& buffer = Source.Work_buffer;
    buffer.clear();
    Lists.Scratch_list.clear();
    Include_table.reset();
    Include_table.Paths.assign(1, Compile.Source_name);
    Include_table.Parent.assign(1, 0);

    const std::string main_name = Extract_name(Compile.Source_name);
    const std::string end_line = Main_file_line(0, "FILE_REF E 1," + main_name);
    if (!Load_source_text(Lists.Scratch_list, Compile.Source_name)) {
        Include_table.Load_error_text = "\tSource file " + Compile.Source_name + " Cannot be opened!";
        buffer.append(end_line);
        return false;
    }
    const auto n = static_cast<uint32_t>(Lists.Scratch_list.size());
    buffer.append(Main_file_line(0, "FILE_REF S 1," + main_name));
    for (uint32_t i = 0; i <= n; ++i) buffer.append(Main_file_line(i, Lists.Scratch_list[i]));
    Lists.Scratch_list.clear();

    bool loaded = true;
    // The bound is read again after every insertion, so included lines are
    // scanned too and nested INCLUDEs expand at any depth.
    for (std::size_t index = 0; index < buffer.size(); ++index) {
        const std::string entry = buffer[index];
        const std::string upper = To_upper(entry);
        std::size_t p = 0;
        for (int field = 0; field < 3 && p != std::string::npos; ++field) {
            p = upper.find(']', p);
            if (p != std::string::npos) ++p;
        }
        if (p == std::string::npos) continue;
        while (p < upper.size() && Is_blank(upper[p])) ++p;
        std::size_t word_end = p;
        while (word_end < upper.size() && Is_upper_letter_or_digit(upper[word_end])) ++word_end;
        if (upper.compare(p, word_end - p, "INCLUDE") != 0) continue;

        p = word_end;
        while (p < upper.size() && Is_blank(upper[p])) ++p;
        if (p >= upper.size() || upper[p] != '"') {
            Include_table.Load_error_text = Include_error(entry, "Quotes missing in INCLUDE directive");
            loaded = false;
            break;
        }
        // The name runs to the closing quote; an apostrophe ends it too and
        // stays its last character. A name the line ends before closing is
        // refused as a missing quote: the file it would take is a guess.
        std::string name;
        for (++p; p < entry.size() && entry[p] != '"'; ++p) {
            name.push_back(entry[p]);
            if (entry[p] == '\'') break;
        }
        if (p >= entry.size()) {
            Include_table.Load_error_text = Include_error(entry, "Quotes missing in INCLUDE directive");
            loaded = false;
            break;
        }
        std::string lookup_name = name;
        for (char& c : lookup_name)
            if (c == '\\') c = '/';

        const std::string path = Find_include_file(lookup_name);
        if (path.empty()) {
            Include_table.Load_error_text = Include_error(entry, "Include file " + name + " Cannot be found");
            loaded = false;
            break;
        }
        const uint32_t including_file = Leading_number(Split_prefix(entry).number);
        if (including_file < Include_table.Count && Includes_itself(path, including_file)) {
            Include_table.Load_error_text = Include_error(entry, "Include file " + name + " includes itself");
            loaded = false;
            break;
        }
        if (Load_include_file(index + 1, path, including_file, Extract_name(lookup_name)) == 0) {
            Include_table.Load_error_text = Include_error(entry, "Include file " + name + " Cannot be opened");
            loaded = false;
            break;
        }
    }
    buffer.append(end_line);
    return loaded;
}

std::size_t Load_include_file(std::size_t insert_position, const std::string& path, uint32_t parent,
                              const std::string& shown_name) {
    Text_list& buffer = Source.Work_buffer;
    const uint32_t k = Include_table.Count;
    const std::string name = shown_name.empty() ? Extract_name(path) : shown_name;
    const std::string number = std::to_string(k + 1);

    Lists.Scratch_list.clear();
    if (!Load_source_text(Lists.Scratch_list, path)) return 0;
    const auto m = static_cast<uint32_t>(Lists.Scratch_list.size());

    std::size_t position = insert_position;
    buffer.insert(position++, Included_line(k, name, 0, "FILE_REF S " + number + "," + name));
    if (m < 2) {
        buffer.insert(position++, Included_line(k, name, 1, ""));
    } else {
        for (uint32_t i = 1; i < m; ++i) buffer.insert(position++, Included_line(k, name, i, Lists.Scratch_list[i]));
    }
    buffer.insert(position++, Included_line(k, name, m < 2 ? 2 : m, "FILE_REF E " + number + "," + name));
    const std::string first_line = m > 0 ? Lists.Scratch_list[0] : "";
    Lists.Scratch_list.clear();

    if (Include_table.Paths.size() <= k) Include_table.Paths.resize(k + 1);
    if (Include_table.Parent.size() <= k) Include_table.Parent.resize(k + 1, 0);
    if (Include_table.First_lines.size() <= k) Include_table.First_lines.resize(k + 1);
    Include_table.Paths[k] = path;
    Include_table.Parent[k] = parent;
    Include_table.First_lines[k] = first_line;
    Include_table.Count = k + 1;
    return position - insert_position;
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
            Report_warning(Warning_text, "The first line of an included file is not compiled: " + Trim(first) +
                                             ". Keep a comment there");
    }
    // The marker line is the loader's own: its file name is read in full.
    line.cursor = static_cast<uint32_t>(line.length);
}

}  // namespace quarlo
