#include "statements/tables/Lookup_lookdown.h"
#include "writer/Writer_context.h"

#include <functional>
#include <utility>
#include <vector>

#include "writer/Bank_selection.h"
#include "writer/Constant_loaders.h"
#include "symbols/Device_file.h"
#include "writer/Flow_writers.h"
#include "source/Messages.h"
#include "writer/Mnemonics.h"
#include "symbols/Operand_classification.h"
#include "writer/Requirement_flags.h"
#include "symbols/System_variables.h"
#include "writer/Typed_moves.h"
#include "symbols/Variable_layout.h"
#include "symbols/Variable_table.h"
#include "source/Compile_state.h"
#include "source/Scanner.h"
#include "expressions/Expression_character_reader.h"
#include "statements/io/Memory_operands.h"
#include "statements/io/Pin_commands.h"
#include "statements/Statement_operands.h"
#include "statements/tables/Table_front_end.h"

namespace quarlo {

namespace {

std::string Lookup_number(long v) { return std::to_string(v); }
void Lookup_jump_if_carry(uint8_t set, const std::string& label) { Emit_bit_jump(set, "STATUS", 0, label); }
void Lookup_jump_if_not_zero(const std::string& label) { Emit_bit_jump(0, "STATUS", 2, label); }

// The 12-bit call of a table routine through v@g, which sets the page bits
// and writes PCL (the routine stands in the lower half of a 512-word page).
void Vector_call(const std::string& routine, const char* spelling) {
    Request_routine("Vector_goto_required");
    Declare_system_variable("PP4");
    Emit_movlw("low " + routine);
    Emit_movwf("PP4");
    Emit_movlw("(" + routine + " >> 4) & 96");
    Emit_call(spelling);
}

// The table-reading routine: its label, then the computed jump into the
// table (on the 12-bit core in the lower half of a 512-word page, which v@g
// reaches).
void Table_routine(const std::string& routine, const std::string& table, int words,
                   const std::function<void()>& load_offset) {
    if (Device.Device_core == 12) Emit_even_page_align();
    Emit_label_line(routine);
    Emit_table_jump(table, words, load_offset);
}

// The 16-bit table address: TBLPTR := table + offset.
void Table_pointer_add(const std::string& table) {
    Emit_movlw("low " + table);
    Emit_addwf_f("TBLPTRL");
    Emit_movlw("low (" + table + " >> 8)");
    Emit_addwfc_f("TBLPTRH");
    Emit_movlw(table + " >> 16");
    Emit_addwfc_f("TBLPTRU");
}

void Store_byte_to_destination(const std::string& source, const Table_destination& d) {
    switch (d.kind) {
        case Kind_wreg: Emit_movfw(source); break;
        case Kind_byte: Move_byte(source, d.name); break;
        case Kind_word: Move_byte_to_word(source, d.name); break;
        case Kind_dword: Move_byte_to_dword(source, d.name); break;
        case Kind_bit: Copy_bit0_to_bit(source, d.name, d.bit); break;
        default: break;
    }
}

void Compile_lookup_16(const Table_operand& x, int n, const std::string& end, const std::string& table,
                       const std::string& second, const Table_destination& d) {
    if (x.kind == Kind_constant) {
        // The whole address is the assembler's: low applies to the shifted sum.
        Emit_address_16(Lookup_number(2L * Evaluate_constant(x.name)) + " + " + table, "TBLPTRU", "TBLPTRH", "TBLPTRL");
    } else if (x.kind == Kind_word || x.kind == Kind_dword) {
        // The low WORD is checked against the table's length below.
        Check_high_bytes(x, end, false);
        Emit_movfw(x.name);
        Emit_movwf("TBLPTRL");
        Emit_sublw(Lookup_number(n - 1));
        Emit_movfw(x.name + "H");
        Emit_movwf("TBLPTRH");
        // Both roads to `second` leave the index's bank for bank 0, the bank
        // the code after the label is written in.
        Reset_bank();
        Emit_bc(second);
        Emit_addlw("1");
        Lookup_jump_if_carry(1, end);
        Emit_label_line(second + "\tSublw " + Lookup_number(n >> 8));
        Lookup_jump_if_carry(0, end);
        Emit_clrf("TBLPTRU");
        Emit_clrc();
        for (const char* r : {"TBLPTRL", "TBLPTRH", "TBLPTRU"}) Emit_rlf_f(r);
        Table_pointer_add(table);
    } else {
        Load_index_to_w(x);
        Emit_movwf("TBLPTRL");
        Emit_sublw(Lookup_number(n - 1));
        Lookup_jump_if_carry(0, end);
        Emit_clrf("TBLPTRH");
        Emit_clrf("TBLPTRU");
        Emit_clrc();
        Emit_rlf_f("TBLPTRL");
        Emit_rlf_f("TBLPTRH");
        Table_pointer_add(table);
    }
    Emit_line("\tTblrd *");
    if (d.kind == Kind_wreg) Emit_movfw("TABLAT");
    else Store_byte_to_destination("TABLAT", d);
    Emit_jump(Found_label(d, end));
    Emit_label_line(table);
}

// LOOKUP: the range check, the table access and the store, up to the line T.
void Compile_lookup(const Table_operand& x, int n, const std::string& end, const Table_destination& d) {
    const std::string table = Draw_table_label("lk@lb");
    const std::string routine = Draw_table_label("l@lb");
    if (x.kind == Kind_constant && Evaluate_constant(x.name) >= static_cast<uint32_t>(n)) return Emit_jump(end);
    if (Core_16()) return Compile_lookup_16(x, n, end, table, routine, d);
    // Range check: an index past the table continues at E (with a W
    // destination as well; the table routine loads the index again).
    Check_high_bytes(x, end);
    if (x.kind == Kind_bit) {
        if (n == 1) Emit_bit_jump(1, x.name, x.bit, end);
    } else if (x.kind != Kind_constant) {
        if (Device.Device_core == 12) {
            Emit_movlw(Lookup_number(256 - n));
            Emit_addwf_w(x.name);
            Lookup_jump_if_carry(1, end);
        } else {
            Emit_movfw(x.name);
            Emit_sublw(Lookup_number(n - 1));
            Lookup_jump_if_carry(0, end);
        }
    }
    if (Device.Device_core == 12) Vector_call(routine, "V@G");
    else Emit_call(routine);
    Store_w_to_destination(d);
    Emit_jump(Found_label(d, end));
    Table_routine(routine, table, n, [&x] { Load_index_to_w(x); });
}

// LOOKDOWN: a search loop over the table, PP1 the position tried.
void Compile_lookdown(const Table_operand& v, int n, const std::string& end, const Table_destination& d) {
    const std::string loop = Draw_table_label("lk@lp");
    const std::string routine = Draw_table_label("lk@lb");
    const std::string table = Draw_table_label("l@lb");
    Declare_system_variable("PP1");
    // A value above 255 equals no entry.
    if (v.kind == Kind_constant && Evaluate_constant(v.name) > 255) return Emit_jump(end);
    if (v.kind == Kind_word) Check_high_bytes(v, end);
    const auto compare = [&v] {
        if (v.kind == Kind_constant) {
            if (Device.Device_core == 12) {
                Emit_movwf("PP4");
                Emit_movlw(Lookup_number(Evaluate_constant(v.name)));
                Emit_subwf_w("PP4");
            } else {
                Emit_sublw(Lookup_number(Evaluate_constant(v.name)));
            }
        } else {
            Emit_subwf_w(v.name);
        }
    };
    if (Core_16()) {
        Emit_movlw("low " + table);
        Emit_movwf("TBLPTRL");
        Emit_movlw("low (" + table + " >> 8)");
        Emit_movwf("TBLPTRH");
        Emit_movlw(table + " >> 16");
        Emit_movwf("TBLPTRU");
    }
    Load_byte_constant("255", "PP1");
    Reset_bank();
    Emit_label(loop);
    Emit_incf_f("PP1");
    if (Device.Device_core == 12) {
        Emit_movlw(Lookup_number(256 - n));
        Emit_addwf_w("PP1");
        Lookup_jump_if_carry(1, end);
        Vector_call(routine, "v@g");
    } else {
        Emit_movfw("PP1");
        Emit_sublw(Lookup_number(n - 1));
        Lookup_jump_if_carry(0, end);
        if (Core_16()) {
            Emit_line("\tTblrd *+");
            Emit_movfw("TABLAT");
            Emit_line("\tTblrd *+");
        } else {
            Emit_call(routine);
        }
    }
    compare();
    if (Core_16()) {
        // The loop's head is written in bank 0 (the Reset_bank before its
        // label), and so is every road out of it: back there before the
        // branch (Movlb leaves Z as it is).
        Reset_bank();
        Emit_bnz(loop);
    } else {
        Lookup_jump_if_not_zero(loop);
    }
    Store_byte_to_destination("PP1", d);
    Emit_jump(Found_label(d, end));
    if (Core_16()) return Emit_label_line(table);
    Table_routine(routine, table, n, [] { Emit_movfw("PP1"); });
}

// The destination: read from the line (statement form) or given by the
// caller (function form).
bool Read_destination_form(int function_form, int32_t kind, const std::string& name, int32_t bit,
                           Table_destination& d) {
    d = {kind == Kind_wreg ? std::string("WREG") : name, kind, bit};
    if (function_form == 0) return Read_table_destination(d);
    if (Destination_kind_supported(kind)) return true;
    Report_error(Error_text, "Invalid destination variable: " + name);
    return false;
}

struct Byte_table_family {
    const char* statement;
    const char* long_form;
    const char* end_prefix;
    void (*worker)(const Table_operand&, int, const std::string&, const Table_destination&);
};

const Byte_table_family Lookup_family{"LOOKUP", "LOOKUPL", "Le@lb", Compile_lookup};
const Byte_table_family Lookdown_family{"LOOKDOWN", "LOOKDOWNL", "Ld@lb", Compile_lookdown};

void Parse_byte_table(const Byte_table_family& f, int function_form, int32_t kind, const std::string& name,
                      int32_t bit, const Found_store& found_store) {
    const bool lookdown = &f == &Lookdown_family;
    if (lookdown) Declare_system_variable("PP1");
    Emit_line_label();
    const std::string end = Draw_table_label(f.end_prefix);
    Table_operand x;
    if (!Read_table_operand(f.statement, x)) return;
    if (lookdown && (x.kind == Kind_dword || x.kind == Kind_bit)) {
        const char* what = x.kind == Kind_dword ? "DWORD" : "BIT";
        return Report_error(Error_text, std::string(what) + " type variables not supported with LOOKDOWN");
    }
    std::vector<int> entries;
    if (!Read_byte_entries(f.statement, f.long_form, entries)) return;
    Table_destination d;
    if (!Read_destination_form(function_form, kind, name, bit, d)) return;
    Plan_found_road(d, end, found_store);
    f.worker(x, static_cast<int>(entries.size()), end, d);
    for (int entry : entries) Emit_retlw(Lookup_number(entry));
    Close_table(d, end, found_store);
}

// ---- Sixteen-bit entries ----------------------------------------------

// One entry of LOOKUPL: the constant, character or variable address, and
// the type code l@kl reads it by (0 constant, 1 BYTE, 2 WORD, 128 + bit).
// l@kl reads a WORD's high byte at the address after its low byte; for a
// WORD or DWORD whose low two bytes a bank end splits the record is a
// BYTE's (l@kl reads the low byte only) and the table code loads the value
// by the names of its two bytes (split_low, split_high) in its place.
struct Long_entry {
    Long_entry(std::string entry_text, int entry_code, std::string low = "", std::string high = "")
        : text(std::move(entry_text)), code(entry_code), split_low(std::move(low)), split_high(std::move(high)) {}

    std::string text;
    int code = 0;
    std::string split_low;
    std::string split_high;

    bool Split() const { return !split_high.empty(); }
};

Long_entry Word_entry(const std::string& name) {
    const Variable_layout low_word = Layout_of(name, 2);
    if (!low_word.Known() || low_word.Contiguous()) return {name, 2};
    return {name, 1, low_word.Name_of_byte(0), low_word.Name_of_byte(1)};
}

// The loads of the split entries: for each, the offset register compared
// with the entry's record offset (3 x its position), and a jump to a block
// of its own when they are equal. The blocks are written later by
// Write_split_loads, after the statement's jump to its end.
struct Split_loads {
    std::vector<std::pair<std::string, const Long_entry*>> blocks;  // label, entry
};

Split_loads Test_split_entries(const std::vector<Long_entry>& entries, const std::string& offset) {
    Split_loads loads;
    for (size_t k = 0; k < entries.size(); ++k) {
        if (!entries[k].Split()) continue;
        const std::string label = Draw_table_label("ls@lb");
        Emit_movlw(Lookup_number(static_cast<long>(3 * k)));
        Emit_xorwf_w(offset);
        Emit_bit_jump(1, "STATUS", 2, label);
        loads.blocks.emplace_back(label, &entries[k]);
    }
    return loads;
}

// Each block: the entry's value into PP0H:PP0 by its bytes' names, then
// back to the code after l@kl (`resume`).
void Write_split_loads(const Split_loads& loads, const std::string& resume) {
    for (const auto& [label, entry] : loads.blocks) {
        Emit_label(label);
        Move_byte(entry->split_low, "PP0");
        Move_byte(entry->split_high, "PP0H");
        Emit_jump(resume);
    }
}

// The most entries the 12- and 14-bit record offset (3 x index in one byte)
// reaches.
constexpr int Long_entry_limit_8bit_offset = 85;

bool Read_long_entry(std::string_view statement, std::vector<Long_entry>& entries) {
    if (Peek_char() == '"') {
        std::string text;
        if (!Read_quoted_text(text)) return false;
        for (const char c : text) entries.push_back({Assembler_char_literal(c), 0});
        return true;
    }
    Line_operand x;
    if (!Read_line_operand(x, true)) return false;
    switch (x.kind) {
        case Kind_constant: {
            const uint64_t value = Constant_entry_value(x.written_constant, 2);
            if (value > 65535) {
                Report_error(Error_text, "Value out of range for " + std::string(statement));
                return false;
            }
            entries.push_back({Lookup_number(static_cast<long>(value)), 0});
            return true;
        }
        case Kind_byte: entries.push_back({x.name, 1}); return true;
        case Kind_dword:
            Report_warning(1, "Only 8 or 16-bit variables supported in " + std::string(statement) +
                                  ". The extra bytes will be ignored");
            [[fallthrough]];
        case Kind_word: entries.push_back(Word_entry(x.name)); return true;
        case Kind_bit: entries.push_back({x.name, 128 + x.bit}); return true;
        default:
            // Anything else has no record the routine could read.
            Report_error(Error_text, "Only constants, texts and BYTE, WORD, DWORD or BIT variables allowed in " +
                                         std::string(statement) + " table");
            return false;
    }
}

bool Read_long_entries(std::string_view statement, std::vector<Long_entry>& entries) {
    if (!Expect_open_bracket()) return false;
    Scanner.Argument_count = 0;
    while (true) {
        if (!Read_long_entry(statement, entries)) return false;
        const char c = Peek_char();
        if (c == ']' || Is_statement_end(c)) break;
        if (!Next_list_item()) return false;
    }
    if (!Expect_close_bracket(Peek_char())) return false;
    Source.Current_line.cursor += 1;
    if (entries.empty()) {
        Report_error_code(Error_value_missing);
        return false;
    }
    const int limit = Core_16() ? 255 : Long_entry_limit_8bit_offset;
    if (static_cast<int>(entries.size()) > limit) {
        Report_error(Error_text,
                "More than " + Lookup_number(limit) + " entries in " + std::string(statement) + " table");
        return false;
    }
    return true;
}

void Write_long_entries(const std::vector<Long_entry>& entries) {
    for (const auto& e : entries) {
        if (Core_16()) {
            Emit_line("\tDB low " + e.text + ",high " + e.text);
            Emit_line("\tDB " + Lookup_number(e.code) + ",0");
        } else {
            Emit_retlw("low " + e.text);
            Emit_retlw("high " + e.text);
            Emit_retlw(Lookup_number(e.code));
        }
    }
}

void Declare_long_work() {
    for (const char* name : {"PP0", "PP0H", "PP1", "PP4"}) Declare_system_variable(name);
    // The 12-bit l@kl keeps the address and the bit mask in PP1 and PP1H.
    if (Device.Device_core == 12) Declare_system_variable("PP1H");
}

void Store_value_to_destination(const Table_destination& d) {
    switch (d.kind) {
        case Kind_wreg: Emit_movfw("PP0"); break;
        case Kind_byte: Move_byte_to_byte("PP0", d.name); break;
        case Kind_word: Move_word_to_word("PP0", d.name); break;
        case Kind_dword: Move_word_to_dword("PP0", d.name); break;
        case Kind_bit: Move_byte_to_bit("PP0", d.name, d.bit); break;
        default: break;
    }
}

// Past the last of n entries a jump to E; the index is in W and in the
// register `index` (the 12-bit core has no Sublw: it adds 256 - n to the
// register's copy).
void Jump_past_last_entry(int n, const std::string& index, const std::string& end) {
    if (Device.Device_core == 12) {
        Emit_movlw(Lookup_number(256 - n));
        Emit_addwf_w(index);
        return Lookup_jump_if_carry(1, end);
    }
    Emit_sublw(Lookup_number(n - 1));
    Lookup_jump_if_carry(0, end);
}

// The record read of the 12- and 14-bit cores, the index in W: stored in
// `offset`, past the last entry a jump to E, then offset := 3 x index, the
// record's offset; the split entries' tests; the record's low and high byte
// into PP0 and PP0H and its type code into W by the table routine (whose W
// entry reads `offset`). The caller calls l@kl next.
Split_loads Read_record_8bit(const std::vector<Long_entry>& entries, const std::string& offset,
                             const std::string& routine, const std::string& end) {
    Emit_movwf(offset);
    Jump_past_last_entry(static_cast<int>(entries.size()), offset, end);
    if (Device.Device_core != 12) Emit_clrc();
    Emit_rlf_w(offset);
    Emit_addwf_f(offset);
    Split_loads split = Test_split_entries(entries, offset);
    const char* into[] = {"PP0", "PP0H", nullptr};
    for (const char* target : into) {
        if (Device.Device_core == 12) Vector_call(routine, "v@g");
        else Emit_call(routine);
        if (target == nullptr) break;
        Emit_movwf(target);
        Emit_incf_f(offset);
    }
    return split;
}

// The record fetch of the 16-bit core: TBLPTR at the record.
void Read_record_16() {
    Emit_line("\ttblrd *+");
    Emit_movff("TABLAT", "PP0");
    Emit_line("\ttblrd *+");
    Emit_movff("TABLAT", "PP0H");
    Emit_line("\ttblrd *");
    Emit_movfw("TABLAT");
}

// LOOKUPL: range check, the three record bytes, l@kl, the store.
void Compile_lookupl(const Table_operand& x, const std::vector<Long_entry>& entries, const std::string& end,
                     const Table_destination& d) {
    const int n = static_cast<int>(entries.size());
    if (x.kind == Kind_constant && Evaluate_constant(x.name) >= static_cast<uint32_t>(n)) return Emit_jump(end);
    const std::string table = Draw_table_label("lk@lb");
    const std::string routine = Draw_table_label("l@lb");
    Declare_long_work();
    Check_high_bytes(x, end);
    if (Core_16()) {
        if (x.kind == Kind_constant) {
            Emit_address_16(Lookup_number(4L * Evaluate_constant(x.name)) + " + " + table, "TBLPTRU", "TBLPTRH",
                            "TBLPTRL");
        } else {
            Load_index_to_w(x);
            Emit_movwf("TBLPTRL");
            Jump_past_last_entry(n, "TBLPTRL", end);
            Emit_clrf("TBLPTRH");
            Emit_clrf("TBLPTRU");
            Emit_clrc();
            for (int twice = 0; twice < 2; ++twice) {
                Emit_rlf_f("TBLPTRL");
                Emit_rlf_f("TBLPTRH");
            }
            Table_pointer_add(table);
        }
        Read_record_16();
        Emit_call("l@kl");
        Store_value_to_destination(d);
        Emit_jump(Found_label(d, end));
        return Emit_label_line(table);
    }
    Load_index_to_w(x);
    const Split_loads split = Read_record_8bit(entries, "PP1", routine, end);
    Emit_call("l@kl");
    const std::string loaded = split.blocks.empty() ? "" : Draw_table_label("lv@lb");
    if (!loaded.empty()) Emit_label(loaded);
    Store_value_to_destination(d);
    Emit_jump(Found_label(d, end));
    Write_split_loads(split, loaded);
    Table_routine(routine, table, 3 * n, [] { Emit_movfw("PP1"); });
}

// A constant search value at the 16 bits the search compares, as an entry
// is taken (-1 is 65535, ~5 65530); one past them gives its low 16 bits.
uint32_t Search_value_16(const Operand_constant& value) {
    const uint64_t at_width = Constant_entry_value(value, 2);
    return at_width <= 65535 ? static_cast<uint32_t>(at_width) : value.bits & 65535u;
}

// LOOKDOWNL: the first entry in the relation (a set of outcomes: 1 entry
// greater than the value, 2 equal, 4 less) to the value; PP2 the position
// tried, PP2H the record offset.
void Compile_lookdownl(const Table_operand& v, const std::vector<Long_entry>& entries, const std::string& end,
                       int relation, const Table_destination& d) {
    const int n = static_cast<int>(entries.size());
    Request_routine("Compare_tail_required");
    Request_routine("Lookupl_required");
    const std::string loop = Draw_table_label("lk@lp");
    const std::string routine = Draw_table_label("lk@lb");
    const std::string table = Draw_table_label("l@lb");
    const int core = Device.Device_core;
    if (core != 12) Declare_system_variable("GPR");
    for (const char* name : {"PP1", "PP1H", "PP0", "PP0H", "PP2", "PP2H", "PP4"}) Declare_system_variable(name);
    // The 12-bit l@kl works in PP1 and PP1H: the value waits in PP3.
    const std::string value = core == 12 ? "PP3" : "PP1";
    if (core == 12) {
        Declare_system_variable("PP3");
        Declare_system_variable("PP3H");
    }
    switch (v.kind) {
        case Kind_constant: Load_word_constant(Lookup_number(static_cast<long>(Search_value_16(v.constant))), value); break;
        case Kind_byte: Move_byte_to_word(v.name, value); break;
        case Kind_word: Move_word_to_word(v.name, value); break;
        case Kind_dword: Move_dword_to_word(v.name, value); break;
        case Kind_bit: Move_bit_to_word(v.name, v.bit, value); break;
        default:
            if (v.name != value) Move_word_to_word(v.name, value);
            break;
    }
    std::string loaded;
    const auto record_test = [&] {
        Emit_call("l@kl");
        if (!loaded.empty()) Emit_label(loaded);
        if (core == 12) Move_word_to_word("PP3", "PP1");
        Emit_movlw(Lookup_number(relation));
        Emit_call("t@st");
    };
    if (core == 18) {
        Emit_movlw("low " + table);
        Emit_movwf("TBLPTRL");
        Emit_movlw("low (" + table + " >> 8)");
        Emit_movwf("TBLPTRH");
        Emit_movlw(table + " >> 16");
        Emit_movwf("TBLPTRU");
    }
    Load_byte_constant("255", "PP2");
    Reset_bank();
    Emit_label(loop);
    Emit_incf_f("PP2");
    Split_loads split;
    if (core == 18) {
        Emit_movfw("PP2");
        Jump_past_last_entry(n, "PP2", end);
        Emit_line("\tTblrd *+");
        Emit_movff("TABLAT", "PP0");
        Emit_line("\tTblrd *+");
        Emit_movff("TABLAT", "PP0H");
        Emit_line("\tTblrd *+");
        Emit_movfw("TABLAT");
        Emit_line("\tTblrd *+");
        record_test();
        Emit_bz(loop);
    } else {
        Emit_movfw("PP2");
        split = Read_record_8bit(entries, "PP2H", routine, end);
        if (!split.blocks.empty()) loaded = Draw_table_label("lv@lb");
        record_test();
        Emit_bit_jump(1, "STATUS", 2, loop);
    }
    Store_byte_to_destination("PP2", d);
    Emit_jump(Found_label(d, end));
    if (core == 18) return Emit_label_line(table);
    Write_split_loads(split, loaded);
    Table_routine(routine, table, 3 * n, [] { Emit_movfw("PP2H"); });
}

// The relation written before "[": "" or "=" 2, ">" 1, ">=" "=>" 3, "<" 4,
// "<>" "!=" 5, "<=" "=<" 6. -1: unknown.
int Read_relation() {
    auto& line = Source.Current_line;
    const char c = Peek_char();
    if (c == '[') return 2;
    const char next = line.At_end() ? '\0' : line.Text_at(line.cursor + 1);
    const std::string pair{c, next};
    static const std::pair<const char*, int> pairs[] = {{"!=", 5}, {"<>", 5}, {">=", 3}, {"=>", 3},
                                                        {"<=", 6}, {"=<", 6}};
    for (const auto& [text, code] : pairs)
        if (pair == text) {
            line.cursor += 2;
            return code;
        }
    const int single = c == '<' ? 4 : c == '>' ? 1 : c == '=' ? 2 : -1;
    if (single > 0) line.cursor += 1;
    return single;
}

// The search is a 16-bit compare: a constant past 65535 (written or
// named) and a DWORD value are taken at their low 16 bits, warned of on
// the line as in every 16-bit slot.
void Warn_wide_search_value(const Table_operand& v) {
    if (v.kind == Kind_dword) return Warn_dword_amount("LOOKDOWNL value", v.text);
    if (v.kind != Kind_constant) return;
    const Operand_constant& value = v.constant;
    if (Constant_entry_value(value, 2) > 65535)
        Report_warning(Warning_text, "LOOKDOWNL value is 16 bits: " + value.as_written() + " is cut to its low 16 bits");
}

}  // namespace

void Parse_lookdownl(int function_form, int32_t kind, const std::string& name, int32_t bit,
                     const Found_store& found_store) {
    for (const char* work : {"PP0", "PP0H", "PP1", "PP1H", "PP2", "PP2H"}) Declare_system_variable(work);
    Emit_line_label();
    const std::string end = Draw_table_label("Le@lb");
    Table_operand v;
    if (!Read_table_operand("LOOKDOWNL", v, "PP1")) return;
    Warn_wide_search_value(v);
    if (!Expect_comma()) return;
    const int relation = Read_relation();
    if (relation < 0) return Report_error(Error_text, "Unknown operator");
    std::vector<Long_entry> entries;
    if (!Read_long_entries("LOOKDOWNL", entries)) return;
    Table_destination d;
    if (!Read_destination_form(function_form, kind, name, bit, d)) return;
    Plan_found_road(d, end, found_store);
    Compile_lookdownl(v, entries, end, relation, d);
    Write_long_entries(entries);
    Close_table(d, end, found_store);
}

void Parse_lookupl(int function_form, int32_t kind, const std::string& name, int32_t bit,
                   const Found_store& found_store) {
    Declare_long_work();
    Emit_line_label();
    Request_routine("Lookupl_required");
    const std::string end = Draw_table_label("Le@lb");
    Table_operand x;
    if (!Read_table_operand("LOOKUPL", x)) return;
    std::vector<Long_entry> entries;
    if (!Expect_comma() || !Read_long_entries("LOOKUPL", entries)) return;
    Table_destination d;
    if (!Read_destination_form(function_form, kind, name, bit, d)) return;
    Plan_found_road(d, end, found_store);
    Compile_lookupl(x, entries, end, d);
    Write_long_entries(entries);
    Close_table(d, end, found_store);
}

void Parse_lookup(int function_form, int32_t kind, const std::string& name, int32_t bit,
                  const Found_store& found_store) {
    Parse_byte_table(Lookup_family, function_form, kind, name, bit, found_store);
}

void Parse_lookdown(int function_form, int32_t kind, const std::string& name, int32_t bit,
                    const Found_store& found_store) {
    Parse_byte_table(Lookdown_family, function_form, kind, name, bit, found_store);
}

}  // namespace quarlo
