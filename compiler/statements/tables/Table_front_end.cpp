/*
 * Reads the operands of the table statements from the source line and emits the code that
 * surrounds their tables. The readers share the cursor of the current line and run in the order
 * the statement is written: first operand, bracketed entries, destination; a false return ends the
 * statement. Found_label then gives the jump target that follows a successful store, and
 * Close_table must come last, because it places the labels those jumps need. A computed first
 * operand is handed on only as the name of the place holding it.
 */
#include "statements/tables/Table_front_end.h"

#include "writer/Bank_selection.h"
#include "source/Compile_state.h"
#include "writer/Constant_loaders.h"
#include "symbols/Device_file.h"
#include "writer/Flow_writers.h"
#include "writer/Handler_context.h"
#include "source/Keyword_table.h"
#include "source/Messages.h"
#include "writer/Mnemonics.h"
#include "symbols/Operand_classification.h"
#include "source/Scanner.h"
#include "symbols/System_variables.h"
#include "writer/Typed_moves.h"
#include "symbols/Variable_table.h"
#include "writer/Writer_context.h"
#include "expressions/Expression_character_reader.h"
#include "expressions/Expression_compiler.h"
#include "expressions/Expression_parser.h"
#include "expressions/Expression_prescan.h"
#include "statements/functions/Function_dispatcher.h"
#include "statements/io/Memory_operands.h"
#include "statements/Statement_operands.h"

namespace quarlo {

std::string Draw_table_label(std::string_view prefix) {
    return std::string(prefix) + std::to_string(Counters.Table_label_counter++);
}

// Jumps to the end label unless the bytes above the low byte of a WORD or
// DWORD index are 0 (with high_byte false: the bytes above its low WORD).
void Check_high_bytes(const Table_operand& x, const std::string& end, bool high_byte) {
    // A nonzero byte clears Z (STATUS bit 2) when it is read, so the jump is taken at the first
    // nonzero byte. A WORD index of 256 has 1 in its H byte and leaves for the end label, where
    // its low byte alone would pass for index 0. Other kinds, computed values and constants
    // included, emit nothing here.
    if (x.kind == Kind_dword)
        for (const char* suffix : {"HHH", "HH"}) {
            Emit_movfw(x.name + suffix);
            Emit_bit_jump(0, "STATUS", 2, end);
        }
    if (high_byte && (x.kind == Kind_word || x.kind == Kind_dword)) {
        Emit_movfw(x.name + "H");
        Emit_bit_jump(0, "STATUS", 2, end);
    }
}

bool Read_table_operand(std::string_view statement, Table_operand& operand, const std::string& word_target) {
    Peek_token();
    const std::string word = Source.Token_buffer;
    // A computed value goes into a BYTE temporary; the table code reads it
    // back from there, so a value the expression stored without W (a folded
    // 0 is written with Clrf) is still the index.
    const int32_t kind = word_target.empty() ? Kind_byte : Kind_word;
    // Runs the given compile step into the caller's WORD target or into a new BYTE temporary. The
    // temporary is given back before the table code is emitted, so that code must read it before
    // another temporary is drawn.
    const auto computed = [&operand, &word_target](auto&& compile) {
        if (!word_target.empty()) {
            compile(word_target);
            operand = {word_target, Kind_computed, 0};
            return true;
        }
        const std::string temp = New_temp_variable(Kind_byte);
        compile(temp);
        Free_temp_variable();
        operand = {temp, Kind_computed, 0};
        return true;
    };
    // Function words are tried before general expressions, and both before the plain operand,
    // since Read_line_operand is the reader for an operand that needs no code of its own.
    if (!word.empty() && Keyword_code_of(word) >= 0 && Is_dispatched_function_word(word))
        return computed([&word, kind](const std::string& temp) { Compile_function_term(word, kind, temp, 0); });
    if (Argument_is_computed())
        return computed([kind](const std::string& temp) { Compile_expression_into(kind, temp, 0); });
    Line_operand x;
    if (!Read_line_operand(x)) return false;
    if (x.kind == Kind_float || x.kind == Kind_float_constant) {
        Report_error(Error_text, "Floating point not supported with " + std::string(statement));
        return false;
    }
    if (x.kind == Kind_byte_array || x.kind == Kind_word_array)
        return computed([&x, kind](const std::string& temp) { Load_array_operand(x, kind, temp); });
    // The table code tests the high bytes first: a temporary read here is
    // given back at once, as a computed value's is.
    const Ordered_read read = Read_in_own_order(x.name, x.kind);
    if (read.temporary) {
        operand = {read.name, x.kind, 0, x.text};
        Free_temp_variable();
        return true;
    }
    operand = {x.name, x.kind, x.bit, x.text, x.written_constant};
    if (x.kind != Kind_constant && x.kind != Kind_byte && x.kind != Kind_word && x.kind != Kind_dword &&
        x.kind != Kind_bit) {
        Report_error(Error_text, "Invalid index or value for " + std::string(statement) + ": " + x.text);
        return false;
    }
    return true;
}

uint64_t Constant_entry_value(const Operand_constant& value, int bytes) {
    // One more than the largest 32-bit value, so a caller's range check refuses it at either entry
    // width.
    constexpr uint64_t Past_every_range = uint64_t{1} << 32;
    if (value.past_32_bits()) return Past_every_range;
    // A complement is taken at the entry's width too (~5 is 250 in a byte
    // entry, 65530 in a 16-bit one, as -6 is).
    if (value.complement && bytes == 2)
        return value.complemented <= 65535 ? 65535 - value.complemented : Past_every_range;
    if (!value.negative()) return value.bits;
    if (bytes == 1) return value.as_number();
    // For -6 the magnitude is 6 and the entry 65530. The lowest number accepted is -65535, which
    // gives 1.
    const auto magnitude = static_cast<uint64_t>(-value.written);
    return magnitude <= 65535 ? 65536 - magnitude : Past_every_range;
}

namespace {

// A quoted text at the cursor (on the opening quote), one entry a character.
bool Read_text_entries(std::vector<int>& entries) {
    std::string text;
    if (!Read_quoted_text(text)) return false;
    // The cast keeps characters above 127 positive where char is signed: byte 233 becomes entry
    // 233, not -23.
    for (const char c : text) entries.push_back(static_cast<unsigned char>(c));
    return true;
}

// A number with a point is read whole: 2.5 is a float constant refused as
// a named one is, not 2 followed by junk; a constant expression is the
// number it folds to.
bool Read_constant_entry(std::string_view statement, std::string_view long_form, std::vector<int>& entries) {
    // A constant written as an expression is the entry it folds to.
    const std::string text = Read_argument_text();
    if (text.empty()) {
        Report_error_code(Error_value_missing);
        return false;
    }
    // The result comes back in the shared Symbols.Current_operand, so it must be used before
    // anything else is classified.
    Classify_operand(1, text);
    if (Symbols.Current_operand.kind != Kind_constant) {
        Report_error(Error_text, "Only Constant values allowed in " + std::string(statement) + " table");
        return false;
    }
    const uint64_t value = Constant_entry_value(Constant_operand_value(Symbols.Current_operand), 1);
    // Compared while still 64 bits wide; narrowing to int first could bring an oversized value
    // back into range.
    if (value > 255) {
        Report_error(Error_text, "Constant value too large for " + std::string(statement) + " command. Use " +
                                     std::string(long_form) + " instead");
        return false;
    }
    entries.push_back(static_cast<int>(value));
    return true;
}

}  // namespace

bool Read_byte_entries(std::string_view statement, std::string_view long_form, std::vector<int>& entries) {
    if (!Expect_comma() || !Expect_open_bracket()) return false;
    Scanner.Argument_count = 0;
    while (true) {
        const bool ok = Peek_char() == '"' ? Read_text_entries(entries)
                                           : Read_constant_entry(statement, long_form, entries);
        if (!ok) return false;
        const char c = Peek_char();
        // The end of the statement also leaves the loop, so a list without its bracket is judged
        // by Expect_close_bracket and not taken as another item.
        if (c == ']' || Is_statement_end(c)) break;
        if (!Next_list_item()) return false;
    }
    if (!Expect_close_bracket(Peek_char())) return false;
    Source.Current_line.cursor += 1;
    if (entries.empty()) {
        Report_error_code(Error_value_missing);
        return false;
    }
    // Texts add several entries an item; the computed jump reaches 255.
    if (entries.size() > 255) {
        Report_error(Error_text, "More than 255 entries in " + std::string(statement) + " table");
        return false;
    }
    return true;
}

bool Destination_kind_supported(int32_t kind) {
    return kind == Kind_byte || kind == Kind_word || kind == Kind_dword || kind == Kind_bit || kind == Kind_wreg;
}

bool Read_table_destination(Table_destination& destination) {
    if (!Expect_comma()) return false;
    Line_operand x;
    if (!Read_line_operand(x)) return false;
    destination = {x.name, x.kind, x.bit};
    if (x.kind == Kind_byte_array || x.kind == Kind_word_array) {
        // From here on the workers see a plain BYTE or WORD named PP7. The element's own text is
        // only marked by its cursor, to be compiled later in Store_destination_element.
        destination.array_kind = x.kind;
        destination.element_at = x.start;
        destination.kind = x.kind == Kind_byte_array ? Kind_byte : Kind_word;
        destination.name = "PP7";
        destination.bit = 0;
        Declare_system_variable("PP7");
        if (x.kind == Kind_word_array) Declare_system_variable("PP7H");
        return true;
    }
    if (x.kind == Kind_wreg) destination.name = "WREG";
    if (!Destination_kind_supported(destination.kind)) {
        Report_error(Error_text, "Invalid destination variable: " + x.text);
        return false;
    }
    return true;
}

void Store_w_to_destination(const Table_destination& d) {
    switch (d.kind) {
        case Kind_byte: Emit_store_w(d.name); break;
        case Kind_word: Store_w_to_word(d.name); break;
        case Kind_dword: Store_w_to_dword(d.name); break;
        case Kind_bit: Store_w_to_bit(d.name, d.bit); break;
        // W itself needs no move, as the value is already there.
        default: break;
    }
}

void Store_destination_element(const Table_destination& d) {
    if (d.array_kind < 0) return;
    // The element is compiled from its text a second time, so the cursor goes back to it and
    // afterwards returns to at least where parsing had got to; otherwise the rest of the line
    // would be read again.
    const uint32_t resume = Source.Current_line.cursor;
    Source.Current_line.cursor = d.element_at;
    const bool word = d.array_kind == Kind_word_array;
    const Value_compiler& store = word ? Factor_hooks.Store_word_array_element : Factor_hooks.Store_byte_array_element;
    if (store) store(word ? Kind_word : Kind_byte, "PP7", 0);
    if (Source.Current_line.cursor < resume) Source.Current_line.cursor = resume;
}

void Plan_found_road(Table_destination& d, const std::string& end, const Found_store& found_store) {
    // Swaps the first two characters of the end label for Lf and keeps the rest, so an end label
    // XX12 gives Lf12. The end label must therefore have a prefix of exactly two characters.
    if (found_store || d.array_kind >= 0) d.found = "Lf" + end.substr(2);
}

const std::string& Found_label(const Table_destination& d, const std::string& end) {
    // The result refers to one of the two arguments, so both must outlive its use.
    return d.found.empty() ? end : d.found;
}

void Close_table(const Table_destination& d, const std::string& end, const Found_store& found_store) {
    if (!d.found.empty()) {
        // A road that found nothing jumps to the end label and so passes over the store. The
        // caller's store takes precedence over the element store.
        Emit_label(d.found);
        if (found_store) found_store();
        else Store_destination_element(d);
    }
    Emit_label(end);
}

void Emit_computed_jump_guard(int words) {
    if (Device.Device_core != 12) return Emit_table_page_guard(std::to_string(words));
    const std::string label = "so@lb" + std::to_string(Counters.Label_counter++);
    // The assembler decides this, as only it knows the address. At offset 250 with 10 words the
    // sum is 260, so a Goto leads to the next multiple of 512; with 5 words the sum is 255 and the
    // table stays.
    Emit_line("\tif (($ & 511) + " + std::to_string(words) + ") > 255");
    Emit_goto(label);
    Emit_line("\tOrg (($ + 511) & 65024)");
    Emit_label_line(label);
    Emit_line("\tendif");
}

void Emit_table_jump(const std::string& table, int words, const std::function<void()>& load_offset) {
    if (Device.Device_core == 12) {
        // Moves address bits 9 and 10 to STATUS bits 5 and 6: a table at 512 gives 32, one at 1024
        // gives 64.
        Emit_movlw("(" + table + " >> 4) & 96");
        Emit_movwf("STATUS");
    } else {
        Emit_movlw("high " + table);
        Emit_movwf("PCLATH");
    }
    // The offset is loaded after the page, which also passes through W, and must survive in W
    // until the Addwf. The guard stands directly before the Addwf because it measures from the
    // current address.
    load_offset();
    Reset_bank();
    Emit_computed_jump_guard(words);
    const Own_computed_jump into_table;
    Emit_addwf_f("PCL");
    Emit_label_line(table);
}

void Emit_address_16(const std::string& at, const char* upper, const char* high, const char* low) {
    // The brackets make the shift apply to the whole expression, such as a label plus an offset.
    // For a jump the low byte must be last: writing PCL performs it, with the upper bytes taken
    // from their latches.
    Emit_movlw("(" + at + ") >> 16");
    Emit_movwf(upper);
    Emit_movlw("low ((" + at + ") >> 8)");
    Emit_movwf(high);
    Emit_movlw("low (" + at + ")");
    Emit_movwf(low);
}

void Load_index_to_w(const Table_operand& index) {
    switch (index.kind) {
        // Only the low byte is loaded, so 300 would become 44; a constant's range has to be
        // settled before this point.
        case Kind_constant: Load_w_constant(std::to_string(Evaluate_constant(index.name) & 255u)); break;
        case Kind_bit: Move_bit_to_w(index.name, index.bit); break;
        // Covers the computed value, read back from its temporary, and the low byte of a WORD or
        // DWORD, which has the bare name.
        default: Emit_movfw(index.name); break;
    }
}

}  // namespace quarlo
