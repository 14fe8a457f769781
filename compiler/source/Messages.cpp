/*
 * Words the compiler's errors and warnings and collects them, with the generated assembler lines,
 * in the shared Lists. The pass number decides what is kept: errors in pass 3, warnings after pass
 * 3, output lines in pass 4. Emitted lines go through the instruction trace in every pass, so its
 * state does not depend on whether the text is stored. Beside the output runs a list of source
 * places, from which an output index is traced back to its BASIC line.
 */
#include "source/Messages.h"

#include <algorithm>

#include "source/Compile_state.h"
#include "source/Instruction_trace.h"

namespace quarlo {

// Codes 0, 1 and 8 return the text unchanged, and a code without a case gives an empty string. The
// closing "!" is left to the caller: code 17 with "THEN" gives "THEN Missing" here and "*** THEN
// Missing! ***" in the finished line.
std::string Error_message(uint8_t code, std::string_view text) {
    const std::string t(text);
    switch (code) {
        case 0: case 1: case 8: return t;
        case 2: return t.empty() ? "General Syntax Error" : t + " Syntax Error";
        case 3: return "Comma missing, or command terminated incorrectly";
        case 4: return "'[' missing";
        case 5: return "']' missing";
        case 6: return "'{' missing";
        case 7: return "'}' missing";
        case 9: return "This type of expression not supported in " + t;
        case 10: return "ARRAY variables not supported in " + t;
        case 11: return t + " not supported with 12-bit core devices";
        case 12: return "Expressions not supported as a PIN declaration";
        case 13: return "Arrays not allowed as a PIN declaration";
        case 14: return "'" + t + "' is a PROTECTED keyword, and cannot be used at this position";
        case 15: return "Variable or Value is Missing";
        case 16: return t + " only supported on 16-bit core devices";
        case 17: return t + " Missing";
        case 18: return "Preceding parenthasis '(' missing";
        case 19: return "End parenthasis ')' missing";
        case 20: return t + " PIN variable/value required";
        case 21: return t + " is an unsupported variable type/value at this position";
        case 22: return "Array name is Missing";
        case 23: return "PICmicro device does not contain a USART";
        case 24: return "PICmicro device does not support USB";
        case 25: return "PICmicro device does not contain an MSSP module";
        case 26: return "Must be a BYTE ARRAY variable for STR";
        case 27: return "Must be a constant value for STR length";
        default: return "";
    }
}

static std::string Line_and_file() {
    return "Error at Line [" + std::to_string(Source.Source_line_number + 1) + "]\tIn file [" +
           Source.Current_file_name + "]";
}

std::string Error_line_at(std::string_view line, std::string_view file, std::string_view text) {
    return "Error at Line [" + std::string(line) + "]\tIn file [" + std::string(file) + "]\t\t*** " + std::string(text) +
           "! ***";
}

std::string Error_line(uint8_t code, std::string_view text) {
    if (code == Error_own_line) return "\t*** " + std::string(text) + " ***";
    if (code == Error_line_text) {
        // "12] FOR without NEXT": the message of line 12, in the usual form.
        const std::size_t close = text.find(']');
        // Without a "]" substr takes the whole text as the line number and the message stays
        // empty. The number is printed as given, with no 1 added.
        const std::string_view line = text.substr(0, close);
        std::string_view message = close == std::string_view::npos ? std::string_view() : text.substr(close + 1);
        while (!message.empty() && message.front() == ' ') message.remove_prefix(1);
        return Error_line_at(line, Source.Current_file_name, message);
    }
    return Line_and_file() + "\t\t*** " + Error_message(code, text) + "! ***";
}

static std::string Warning_line_at(int32_t line, std::string_view file, std::string_view message) {
    return "Warning! Line [" + std::to_string(line) + "]\tIn file [" + std::string(file) + "]\t\t*** " +
           std::string(message) + "! ***";
}

std::string Warning_line(uint8_t type, std::string_view text) {
    if (type == Warning_own_line) return "\tWarning!\t*** " + std::string(text) + " ***";
    // Stays empty for a type that none of the tests below names.
    std::string message;
    if (type == Warning_text) message = std::string(text);
    else if (type == Warning_two_part_mnemonic) message = std::string(text) + " is a two part mnemonic";
    else if (type == Warning_macro_mnemonic) message = std::string(text) + " is a multi instruction macro";
    return Warning_line_at(Source.Source_line_number + 1, Source.Current_file_name, message);
}

// The line number is printed as given, unlike in Report_warning, which adds 1 to the current one.
// Warning_flag is set in every pass, even when no text is stored.
void Report_warning_on_line(int32_t line, std::string_view file, std::string_view text) {
    Compile.Warning_flag = 1;
    if (Compile.Pass_number > 3) Lists.Message_list.append(Warning_line_at(line, file, text));
}

// The line uses, as a word, a name whose declaration was reported.
static bool Uses_reported_name(const std::string& upper) {
    if (Compile.Reported_declaration_names.empty()) return false;
    const auto name_char = [](char c) {
        return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '#' || c == '@';
    };
    // Compares whole runs of name characters, so a reported LED does not match LED1, while PORTB.1
    // is looked up as PORTB and then as 1. Lower-case letters end a run, which is why the text
    // must be in upper case.
    for (std::size_t i = 0; i < upper.size();) {
        if (!name_char(upper[i])) {
            ++i;
            continue;
        }
        std::size_t end = i;
        while (end < upper.size() && name_char(upper[end])) ++end;
        if (Compile.Reported_declaration_names.count(upper.substr(i, end - i)) != 0) return true;
        i = end;
    }
    return false;
}

// Line_error_flag holds a line to one error until it is cleared, and lines using a name whose
// declaration already failed are passed over as follow-on errors. The count is tested before it is
// raised, so the 21st error is the last one recorded.
bool Error_is_recorded_now() {
    return Compile.Pass_number == 3 && Compile.Line_error_flag == 0 &&
           static_cast<uint32_t>(Compile.Error_count) <= 20 && !Uses_reported_name(Source.Current_line.upper);
}

// ran_into_cut must be worked out before the cursor is moved to the end, because afterwards the
// place where the statement stopped is lost.
void Report_error(uint8_t code, std::string_view text) {
    auto& line = Source.Current_line;
    // A statement that ran into the end of a line cut at 250 characters
    // failed because of the cut: the message says so.
    const bool ran_into_cut = line.cut && line.At_end() && code != Error_own_line && code != Error_line_text;
    // The rest of the line is skipped in every pass: the caller stops reading.
    line.cursor = static_cast<uint32_t>(line.length);
    if (Error_is_recorded_now()) {
        Compile.Line_error_flag = 1;
        Compile.Error_count += 1;
        // For a cut line the message of the real code is spelled out first, since the line is then
        // built under Error_text instead of that code.
        Lists.Message_list.append(ran_into_cut ? Error_line(Error_text, "Line longer than 250 characters: " +
                                                                            Error_message(code, text))
                                               : Error_line(code, text));
    }
    Source.Current_line.cursor = static_cast<uint32_t>(Source.Current_line.length);
}

void Report_error_code(uint8_t code) { Report_error(code, ""); }

// Shares the pass and count limits of Report_error but neither tests nor sets Line_error_flag, so
// several such errors may stand beside the current line's own.
void Report_error_on_line(int32_t line, std::string_view file, std::string_view text) {
    if (Compile.Pass_number != 3 || static_cast<uint32_t>(Compile.Error_count) > 20) return;
    Compile.Error_count += 1;
    Lists.Message_list.append(Error_line_at(std::to_string(line), file, text));
}

void Report_warning(uint8_t type, std::string_view text) {
    Compile.Warning_flag = 1;
    if (Compile.Pass_number > 3) Lists.Message_list.append(Warning_line(type, text));
}

// Appends a line to the output list (pass 4), noting where it came from.
static void Append_output(std::string line) {
    static const std::string no_file;
    // Number 0 with an empty file name marks output written before any source line was read in
    // this pass.
    const int32_t number = Source.Line_read_in_pass ? Source.Source_line_number + 1 : 0;
    const std::string& file = number == 0 ? no_file : Source.Current_file_name;
    auto& places = Lists.Output_places;
    // A place is added only when the line or file changes, so each one covers a run of output
    // lines. It must be added before the append, while the list size is still the index of the new
    // line.
    if (places.empty() || places.back().line != number || places.back().file != file)
        places.push_back({static_cast<uint32_t>(Lists.Output_list.size()), number, file});
    Lists.Output_list.append(std::move(line));
}

void Emit_line(std::string_view text) {
    // The trace of the instructions is kept in every pass alike.
    if (text.find_first_of("\r\n") == std::string_view::npos) {
        // Noting comes first because the trace's Before_line hook may write a held-back line,
        // which has to land in the output ahead of this one.
        Note_emitted_line(text);
        if (Compile.Pass_number == 4) Append_output(std::string(text));
        return;
    }
    // Every line break separates two lines: "\r\n\tX\r\n" is an empty line,
    // the line "\tX" and another empty line.
    for (auto& line : Split_at_line_breaks(text)) {
        // Besides keeping that order, the line must be noted before its text is moved away.
        Note_emitted_line(line);
        if (Compile.Pass_number == 4) Append_output(std::move(line));
    }
}

// Bypasses the trace: the Before_line hook is not called, and neither the instruction counts nor
// the skip state change.
void Emit_directive_line(std::string_view text) {
    if (Compile.Pass_number == 4) Append_output(std::string(text));
}

// Finds the first place that starts beyond the index and steps back one: with starts 0, 3 and 7,
// index 5 stops at 7 and yields the place at 3. The result is null when there is no earlier place
// or its line is 0. The pointer leads into Output_places, so a later append may invalidate it.
const Output_place* Output_place_of(uint32_t index) {
    const auto& places = Lists.Output_places;
    const auto after = std::upper_bound(places.begin(), places.end(), index,
                                        [](uint32_t at, const Output_place& place) { return at < place.first; });
    if (after == places.begin()) return nullptr;
    const Output_place& place = *(after - 1);
    return place.line == 0 ? nullptr : &place;
}

}  // namespace quarlo
