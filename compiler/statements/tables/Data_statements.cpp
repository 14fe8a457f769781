#include "statements/tables/Data_statements.h"
#include "statements/Statement_operands.h"

#include <cctype>
#include <optional>
#include <string>
#include <string_view>

#include "source/Compile_state.h"
#include "source/Instruction_trace.h"
#include "writer/Constant_loaders.h"
#include "symbols/Device_file.h"
#include "symbols/Data_tables.h"
#include "symbols/Float_constants.h"
#include "writer/Flow_writers.h"
#include "writer/Handler_context.h"
#include "symbols/Labels.h"
#include "source/Messages.h"
#include "writer/Mnemonics.h"
#include "symbols/Operand_classification.h"
#include "source/Scanner.h"
#include "symbols/Symbol_services.h"
#include "symbols/System_variables.h"
#include "writer/Typed_moves.h"
#include "symbols/Variable_table.h"
#include "writer/Writer_context.h"
#include "library/common/Requirement_table.h"
#include "writer/Requirement_flags.h"
#include "expressions/Expression_parser.h"
#include "expressions/Expression_prescan.h"
#include "expressions/Expression_state.h"
#include "expressions/Integer_constant_evaluator.h"
#include "statements/assign/Array_elements.h"
#include "statements/io/Memory_statements.h"

namespace quarlo {

namespace {

// The quoted text as assembler text lines of at most 70 source characters:
// prefix, blank, the text in double quotes; an apostrophe and a backslash
// are escaped for the assembler.
void Write_text_lines(const std::string& prefix, const std::string& text) {
    for (std::size_t from = 0; from < text.size(); from += 70) {
        std::string chunk;
        for (char c : text.substr(from, 70)) {
            if (c == '\'' || c == '\\') chunk.push_back('\\');
            chunk.push_back(c);
        }
        Emit_line("\t" + prefix + " \"" + chunk + "\"");
    }
}

// A written line that takes a place in program memory (or names one): an
// instruction, a directive, a label. Comments, equates ("F1_.. equ $") and
// bank notes ("ram_bank = n") do not.
bool Takes_place(std::string_view line) {
    const std::size_t first = line.find_first_not_of(" \t");
    if (first == std::string_view::npos || line[first] == ';') return false;
    std::string upper(line);
    for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return upper.find(" EQU ") == std::string::npos && upper.find("RAM_BANK") == std::string::npos;
}

// The held-back byte is written (the assembler pads it to a whole word)
// before the first line after the tables that takes a place.
void Write_pending_byte(std::string_view line) {
    auto& data = Data_table_state;
    if (data.Pending_byte < 0 || !Takes_place(line)) return;
    const int byte = data.Pending_byte;
    data.Pending_byte = -1;
    Instruction_trace.Before_line = nullptr;
    Emit_line("\tDB " + std::to_string(byte));
}

// 16-bit tables: the bytes as DB lines of at most 20, each an even count
// (the assembler pads a DB line to a whole word): an odd last byte is held
// back and leads the next table statement's bytes, so the statements' bytes
// lie as written, one after the other.
void Write_db_lines(std::vector<uint8_t> bytes) {
    auto& data = Data_table_state;
    if (data.Pending_byte >= 0) bytes.insert(bytes.begin(), static_cast<uint8_t>(data.Pending_byte));
    data.Pending_byte = -1;
    Instruction_trace.Before_line = nullptr;
    if (bytes.size() % 2 == 1) {
        data.Pending_byte = bytes.back();
        bytes.pop_back();
    }
    for (std::size_t from = 0; from < bytes.size(); from += 20) {
        std::string line = "\tDB ";
        for (std::size_t i = from; i < bytes.size() && i < from + 20; ++i)
            line += (i == from ? "" : ",") + std::to_string(bytes[i]);
        Emit_line(line);
    }
    if (data.Pending_byte >= 0) Instruction_trace.Before_line = Write_pending_byte;
}

// The items of a DATA or LDATA statement up to its end or up to a
// reported error, into `items`.
void Read_table_items(std::vector<Table_item>& items) {
    Scanner.Argument_count = 0;
    while (!Is_statement_end(Peek_char())) {
        Table_item item;
        if (!Read_table_item(false, item)) return;
        items.push_back(std::move(item));
        if (Next_argument() == 0) return;
    }
}

// Table items as Retlw lines (texts as DT lines) on the 14-bit core, DB
// lines on the 16-bit core.
void Write_table_items(const std::vector<Table_item>& items) {
    if (!Core_16()) {
        for (const Table_item& item : items) {
            if (item.is_text) {
                Write_text_lines("DT", item.text);
            } else {
                for (uint8_t byte : item.bytes) Emit_retlw(std::to_string(byte));
            }
        }
        return;
    }
    std::vector<uint8_t> gathered;
    for (const Table_item& item : items) {
        if (item.is_text) {
            gathered.insert(gathered.end(), item.text.begin(), item.text.end());
        } else {
            gathered.insert(gathered.end(), item.bytes.begin(), item.bytes.end());
        }
    }
    Write_db_lines(std::move(gathered));
}

// The bytes an item lays in an LDATA table (16-bit core: in any table).
int64_t Item_bytes(const Table_item& item) {
    return static_cast<int64_t>(item.is_text ? item.text.size() : item.bytes.size());
}

// The items of a table statement, written where it stands; the table at
// its labels takes their bytes.
void Compile_table_items() {
    std::vector<Table_item> items;
    Read_table_items(items);
    Write_table_items(items);
    int64_t bytes = 0;
    for (const Table_item& item : items) bytes += Item_bytes(item);
    Data_table_state.Code_tables.Laid(bytes);
}

// The address at the cursor as a table's label and a constant offset: the
// label alone, or the label + a constant expression of + - * / alone (no
// operator that the sum after the label would work on first, so the offset
// is the expression's value). The cursor stays.
struct Table_offset {
    std::string label;    // upper case
    std::string written;  // the address as written
    int64_t offset = 0;
};

std::optional<Table_offset> Constant_table_offset() {
    auto& line = Source.Current_line;
    const uint32_t start = line.cursor;
    Peek_char();
    const uint32_t from = line.cursor;
    const bool expression = Prescan_expression() > 1;
    const auto end = static_cast<uint32_t>(Expressions.Expression_end);
    Get_token_dot();
    Table_offset at{Source.Token_buffer, "", 0};
    bool constant = !at.label.empty() && Find_label(0, at.label) == 1;
    if (constant && expression) {
        const std::string rest = line.text.substr(line.cursor, end > line.cursor ? end - line.cursor : 0);
        constant = Peek_char() == '+' && rest.find_first_of("=<>") == std::string::npos;
        if (constant) {
            line.cursor += 1;
            const int32_t operands = Prescan_expression();
            const Prescan_answers answers = Expressions.Prescan;
            constant = operands >= 1 && answers.Expression_is_constant && !answers.Expression_has_integer_operator &&
                       static_cast<uint32_t>(Expressions.Expression_end) == end;
            if (constant) at.offset = Evaluate_written_constant_expression();
        }
    }
    const uint32_t last = expression ? end : line.cursor;
    at.written = line.text.substr(from, last > from ? last - from : 0);
    while (!at.written.empty() && Is_blank(at.written.back())) at.written.pop_back();
    line.cursor = start;
    if (!constant) return std::nullopt;
    return at;
}

// The reader of the DATA table: the byte at T@Start + pointer into W, the
// pointer advanced.
void Write_reader(const std::string& pointer) {
    const std::string high = pointer + "H";
    if (!Core_16()) {
        Emit_movlw("high T@Start");
        Emit_addwf_w(high);
        Emit_movwf("PCLATH");
        Emit_movlw("low T@Start");
        Emit_addwf_w(pointer);
        Emit_skpnc();
        Emit_incf_f("PCLATH");
        Emit_incf_f(pointer);
        Emit_skpnz();
        Emit_incf_f(high);
        const Own_computed_jump into_table;
        Emit_movwf("PCL");
        return;
    }
    Set_flag(Cread_required);
    if (Code_above_64k()) {
        // All 21 bits of T@Start + pointer, for c@read, which leaves
        // TBLPTRU as loaded on such a part.
        Emit_movlw("low T@Start");
        Emit_addwf_w(pointer);
        Emit_movwf("TBLPTRL");
        Emit_movlw("high T@Start");
        Emit_addwfc_w(high);
        Emit_movwf("TBLPTRH");
        Emit_clrf("TBLPTRU");
        Emit_movlw("T@Start >> 16");
        Emit_addwfc_f("TBLPTRU");
        Emit_incf_f(pointer);
        Emit_skpnz();
        Emit_incf_f(high);
        Emit_jump("c@read");
        return;
    }
    Declare_system_variable("DT@STORE");
    Emit_movlw("high T@Start");
    Emit_addwf_w(high);
    Emit_movwf("DT@STORE");
    Emit_movlw("low T@Start");
    Emit_addwf_w(pointer);
    Emit_movwf("TBLPTRL");
    Emit_movfw("DT@STORE");
    Emit_skpnc();
    Emit_addlw("1");
    Emit_movwf("TBLPTRH");
    Emit_incf_f(pointer);
    Emit_skpnz();
    Emit_incf_f(high);
    Emit_jump("c@read");
}

// A label name among the words of the rest of the statement.
bool Names_a_label() {
    const auto& line = Source.Current_line;
    std::string word;
    for (uint32_t at = line.cursor; at <= static_cast<uint32_t>(line.length); ++at) {
        const char c = line.Upper_at(at);
        if (std::isalnum(static_cast<unsigned char>(c)) || c == '_') {
            word.push_back(c);
            continue;
        }
        if (!word.empty() && !std::isdigit(static_cast<unsigned char>(word[0])) && Find_label(0, word) == 1)
            return true;
        word.clear();
        if (Is_statement_end(c)) break;
    }
    return false;
}

// The reader's label and the pointer, set to 0.
void Take_pointer() {
    auto& data = Data_table_state;
    data.Reader_label = "Dat@rd1";
    data.Pointer = New_temp_variable(Kind_word);
    Load_word_constant("0", data.Pointer);
}

// True when READ and RESTORE have a table to work on: one whose first DATA
// statement came before, or one the pass opened at the program's start. A
// reading statement before the first DATA statement is noted for the next
// pass.
bool Table_to_read() {
    auto& data = Data_table_state;
    if (data.Table_present == 0) data.Read_before_data = true;
    return !data.Pointer.empty();
}

// One byte of the table through the reader into W.
void Read_byte() { Emit_call(Data_table_state.Reader_label); }

// A single operand (already in Token_buffer, classified as `source`) as a
// WORD into `into`; false for a kind that gives no such value.
bool Operand_into_word(const Operand_record& source, const std::string& text, const std::string& into) {
    switch (source.kind) {
        case Kind_constant: Load_word_constant(source.assembler_name, into); return true;
        case Kind_float_constant: Load_word_float_constant(text, into); return true;
        case Kind_byte: Move_byte_to_word(source.assembler_name, into); return true;
        case Kind_word: Move_word_to_word(source.assembler_name, into); return true;
        case Kind_dword: Move_dword_to_word(source.assembler_name, into); return true;
        case Kind_float: Move_float_to_word(source.assembler_name, into); return true;
        case Kind_bit: Move_bit_to_word(source.assembler_name, source.bit_number, into); return true;
        case Kind_byte_array: Load_byte_array_element(Kind_word, into, 0); return true;
        case Kind_word_array: Load_word_array_element(Kind_word, into, 0); return true;
        default: return false;
    }
}

// The offset of RESTORE or of the READ function into the pointer: an
// expression or a single operand; a label is refused (LREAD reads by label).
void Offset_into_pointer(const std::string& statement) {
    const std::string& pointer = Data_table_state.Pointer;
    if (Symbol_prescan_expression() > 1) {
        if (Names_a_label())
            return Report_error(Error_text, "LABEL names not supported as part of expression in " + statement +
                                                ". Use LREAD instead");
        return Symbol_compile_expression_into(Kind_word, pointer, 0);
    }
    Get_token_dot();
    const std::string text = Source.Token_buffer;
    if (text.empty()) return Report_error_code(Error_value_missing);
    if (Find_label(0, text) == 1)
        return Report_error(Error_text,
                            "LABEL names not supported as variable with " + statement + ". Use LREAD instead");
    Classify_operand(1, text);
    if (!Operand_into_word(Symbols.Current_operand, text, pointer)) Report_error(Error_unsupported_type, text);
}

}  // namespace

int64_t Read_bytes(int32_t kind) {
    switch (kind) {
        case Kind_word: case Kind_word_array: return 2;
        case Kind_dword: case Kind_float: return 4;
        default: return 1;
    }
}

namespace {

// W holds byte 0 of a value; each further byte comes from `next`. Stores the
// value into a target of the given kind (W: nothing stored).
template <typename Next>
void Store_read_value(int32_t kind, const std::string& name, int32_t bit, Next next) {
    static const char* const parts[] = {"", "H", "HH", "HHH"};
    switch (kind) {
        case Kind_wreg: case Kind_byte_array: return;
        case Kind_bit: return Store_w_to_bit(name, bit);
        default: break;
    }
    for (int64_t i = 0; i < Read_bytes(kind); ++i) {
        if (i > 0) next();
        Emit_store_w(name + parts[i]);
    }
}

// The address register of LREAD + 1.
void Step_address(const std::string& reg) {
    Emit_incf_f(reg);
    Emit_skpnz();
    Emit_incf_f(reg + "H");
}

}  // namespace

bool Table_read_within(std::string_view statement, int64_t places, std::string_view unit) {
    const std::optional<Table_offset> at = Constant_table_offset();
    if (!at) return true;
    const int64_t length = Data_table_state.Code_tables.Places_at(at->label);
    if (length < 0 || (at->offset >= 0 && at->offset + places <= length)) return true;
    auto counted = [unit](int64_t n) { return std::to_string(n) + " " + std::string(unit) + (n == 1 ? "" : "s"); };
    const std::string label = at->written.substr(0, at->label.size());
    const std::string offsets = length == 0   ? "no offset"
                                : length == 1 ? "offset 0"
                                              : "offsets 0 to " + std::to_string(length - 1);
    Report_error(Error_text, std::string(statement) + " at " + at->written + " reads " + counted(places) + ": " +
                                 label + " holds " + counted(length) + " (" + offsets + ")");
    return false;
}

std::vector<uint8_t> Value_bytes(uint32_t value) {
    const int count = value < 256 ? 1 : value < 65536 ? 2 : 4;
    std::vector<uint8_t> bytes;
    for (int i = 0; i < count; ++i) bytes.push_back(static_cast<uint8_t>(value >> (8 * i)));
    return bytes;
}

bool Read_table_item(bool constants_only, Table_item& item) {
    if (Peek_char() == '"') {
        item.is_text = true;
        return Read_quoted_text(item.text);
    }
    // A constant written as an expression lays the bytes of the number it
    // folds to, as that number written does (0 - 3 the byte 253).
    const std::optional<std::string> folded = Read_folded_constant();
    if (!folded && Symbol_prescan_expression() > 1) {
        item.value = static_cast<uint32_t>(Symbol_evaluate_constant_expression());
        if (Source.Current_line.cursor > 0) --Source.Current_line.cursor;
        item.bytes = Value_bytes(item.value);
        return true;
    }
    if (!folded) Get_token_dot();
    const std::string text = folded ? *folded : Source.Token_buffer;
    if (text.empty()) {
        Report_error_code(Error_value_missing);
        return false;
    }
    const bool label = Find_label(0, text) == 1;
    // A variable is the item's address, never read.
    if (!label) Classify_operand(Report_name_only, text);
    const int32_t kind = label ? Kind_label : Symbols.Current_operand.kind;
    if (kind == Kind_constant || kind == Kind_float_constant) {
        // A named constant lays the bytes of its value, never of its name:
        // a negative one takes its literal's width (-3 the byte 253, -1000
        // the word 64536), so the items after it do not move.
        const Operand_constant value = Constant_operand_value(Symbols.Current_operand);
        if (value.is_float) {
            item.is_float = true;
            const auto bytes = Float_constant_byte_values(value.float_text);
            item.bytes.assign(bytes.begin(), bytes.end());
            return true;
        }
        item.value = value.as_number();
        item.bytes = Value_bytes(item.value);
        return true;
    }
    if (constants_only) {
        Report_error(Error_text, "Only constant values allowed in an EDATA statement");
        return false;
    }
    // A variable stands for its RAM address, a label for 0.
    item.value = label ? 0 : static_cast<uint32_t>(Variable_address(Symbols.Current_operand.assembler_name));
    item.bytes = Value_bytes(item.value);
    return true;
}

// A DATA statement after the table's end label was placed stands apart:
// its bytes would lie where the code runs. Its items are noted instead, and
// in the next pass the last DATA statement before the end label writes the
// noted items after its own, so they follow the table's other bytes in
// source order and the jump over the table passes them as well.
void Compile_data() {
    Emit_line_label();
    auto& data = Data_table_state;
    const bool apart = data.Table_present != 0 && data.End_label_placed != 0;
    if (data.Table_present == 0) {
        data.Table_present = 1;
        data.End_label = "Dat@end" + std::to_string(Counters.Label_counter);
        ++Counters.Label_counter;
        if (data.Pointer.empty()) Take_pointer();
        Emit_jump(data.End_label);
        Emit_label_line(data.Reader_label);
        Write_reader(data.Pointer);
        Emit_label_line("T@Start");
    }
    std::vector<Table_item> items;
    Read_table_items(items);
    if (apart) {
        if (data.Apart.Together_statements < 0) data.Apart.Together_statements = data.Data_statements;
        ++data.Data_statements;
        for (auto& item : items) data.Apart.Items.push_back(std::move(item));
        return;
    }
    ++data.Data_statements;
    if (data.Data_statements == data.Earlier_apart.Together_statements)
        items.insert(items.end(), data.Earlier_apart.Items.begin(), data.Earlier_apart.Items.end());
    Write_table_items(items);
}

void Open_data_table_at_start() {
    if (Data_table_state.Open_at_start) Take_pointer();
}

void Compile_ldata() {
    Emit_line_label();
    Compile_table_items();
}

void Compile_cdata() {
    Emit_line_label();
    if (Core_16()) return Compile_table_items();
    // The table at the labels takes the program words laid (a text one a
    // character, a float four, a value one or two).
    int64_t words = 0;
    Scanner.Argument_count = 0;
    while (!Is_statement_end(Peek_char())) {
        Table_item item;
        if (!Read_table_item(false, item)) break;
        if (item.is_text || item.is_float) {
            if (item.is_text) {
                Write_text_lines("DE", item.text);
            } else {
                Report_warning(Warning_text, "CDATA tables not suitable for floating point because of the 14-bit "
                                             "limit. Use LDATA instead");
                for (uint8_t byte : item.bytes) Emit_line("\tDATA " + std::to_string(byte));
            }
            words += Item_bytes(item);
        } else if (!Fits_14bit_words(item.value)) {
            Report_error(Error_text, "Value cannot be seperated into two 14-bit words");
            break;
        } else if (item.value <= 0x3FFF) {
            Emit_line("\tDATA " + std::to_string(item.value));
            words += 1;
        } else {
            Emit_line("\tDATA " + std::to_string(item.value >> 16));
            Emit_line("\tDATA " + std::to_string(item.value & 0xFFFF));
            words += 2;
        }
        if (Next_argument() == 0) break;
    }
    Data_table_state.Code_tables.Laid(words);
}

void Compile_read() {
    Emit_line_label();
    if (!Table_to_read()) return Report_error(Error_text, "There is NO data to READ");
    Get_token_dot();
    const std::string text = Source.Token_buffer;
    if (text.empty()) return Report_error_code(Error_value_missing);
    Classify_operand(1, text);
    const Operand_record target = Symbols.Current_operand;
    const std::string& name = target.assembler_name;
    auto read_bytes = [](const std::string& into, int count) {
        static const char* const parts[] = {"", "H", "HH", "HHH"};
        for (int i = 0; i < count; ++i) {
            Read_byte();
            Emit_store_w(into + parts[i]);
        }
    };
    switch (target.kind) {
        case Kind_byte: read_bytes(name, 1); break;
        case Kind_word: read_bytes(name, 2); break;
        case Kind_dword: case Kind_float: read_bytes(name, 4); break;
        case Kind_bit: Read_byte(); Store_w_to_bit(name, target.bit_number); break;
        case Kind_constant: case Kind_float_constant: Read_byte(); Emit_movwf(text); break;
        case Kind_byte_array:
            Declare_system_variable("PP0");
            read_bytes("PP0", 1);
            Store_byte_array_element(Kind_byte, "PP0", 0);
            break;
        case Kind_word_array:
            Declare_typed_system_variable(Kind_word, "PP0");
            read_bytes("PP0", 2);
            Store_word_array_element(Kind_word, "PP0", 0);
            break;
        default: return Report_error(Error_unsupported_type, text);
    }
    Check_end_of_statement();
}

void Compile_restore() {
    Emit_line_label();
    const auto& data = Data_table_state;
    if (!Table_to_read()) return Report_error(Error_text, "There is NO data to RESTORE");
    const std::string& pointer = data.Pointer;
    // No offset: the statement ends there, at ELSE or ENDIF too.
    if (At_statement_end()) {
        Load_word_constant("0", pointer);
        Check_end_of_statement();
        return;
    }
    Offset_into_pointer("RESTORE");
    Check_end_of_statement();
}

void Read_function(int32_t kind, const std::string& target, int32_t bit) {
    Emit_line_label();
    if (Writer_core() == Core_12bit) return Report_error(Error_not_12bit, "READ");
    if (!Table_to_read()) return Report_error(Error_text, "There is NO data to READ");
    Peek_token();
    if (Peek_char() == '(' || !Source.Token_buffer.empty()) Offset_into_pointer("READ");
    Read_byte();
    Store_read_value(kind, target, bit, [] { Read_byte(); });
}

void Lread_function(int32_t kind, const std::string& target, int32_t bit) {
    if (Writer_core() == Core_12bit) return Report_error(Error_not_12bit, "LREAD");
    const int32_t saved_kind = Symbols.Current_operand.kind;
    const bool sixteen = Core_16();
    if (!sixteen) Declare_typed_system_variable(Kind_word, "PP8");
    const std::string address = sixteen ? "TBLPTRL" : "PP8";
    // A part of more than 64 KB: TBLPTRU from the address's upper bits too.
    const bool wide = Code_above_64k();
    Emit_line_label();
    Table_read_within("LREAD", Read_bytes(kind), "byte");
    if (Symbol_prescan_expression() > 1) {
        if (wide) Compile_wide_address();
        else Symbol_compile_expression_into(Kind_word, address, 0);
    } else {
        Get_token_dot();
        const std::string text = Source.Token_buffer;
        if (text.empty()) return Report_error(Error_missing, "LDATA LABEL");
        if (Find_label(0, text) == 1) {
            Load_address_to_word(text, address);
            if (wide) Load_upper_address(Kind_label, text);
        } else {
            Classify_operand(1, text);
            const Operand_record operand = Symbols.Current_operand;
            if (!Operand_into_word(operand, text, address)) Report_error(Error_unsupported_type, text);
            else if (wide) Load_upper_address(operand.kind, operand.assembler_name);
        }
    }
    if (!sixteen) {
        Set_flag("Readit_required");
        Emit_call("Read@dat");
        Store_read_value(kind, target, bit, [&] {
            Step_address(address);
            Emit_call("Read@dat");
        });
    } else {
        Set_flag(Cread_required);
        Emit_call("c@read");
        Store_read_value(kind, target, bit, [&, byte = 0]() mutable {
            // c@read leaves the low byte in W and the next in TABLAT.
            if (++byte % 2 == 1) return Emit_movfw("TABLAT");
            if (wide) Step_table_pointer();
            else Step_address(address);
            Emit_call("c@read");
        });
    }
    Symbols.Current_operand.kind = saved_kind;
}

}  // namespace quarlo
