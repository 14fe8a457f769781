#include "statements/tables/Branch_branchl.h"

#include <functional>
#include <string>
#include <vector>

#include "writer/Bank_selection.h"
#include "source/Compile_state.h"
#include "writer/Constant_loaders.h"
#include "symbols/Device_file.h"
#include "writer/Flow_writers.h"
#include "writer/Handler_context.h"
#include "symbols/Labels.h"
#include "source/Messages.h"
#include "writer/Mnemonics.h"
#include "symbols/Operand_classification.h"
#include "source/Scanner.h"
#include "symbols/System_variables.h"
#include "writer/Typed_moves.h"
#include "symbols/Variable_table.h"
#include "statements/tables/Table_front_end.h"

namespace quarlo {

Branch_tables_state Branch_tables;

namespace {

std::string Num(long v) { return std::to_string(v); }
int Core() { return Device.Device_core; }
void Jump_if_carry(uint8_t set, const std::string& label) { Emit_bit_jump(set, "STATUS", 0, label); }
// 16-bit range-check jump to E, `words` instruction words after it: Bnc
// reaches 127 words forward, a longer way takes the bit test and a Goto.
void Jump_if_no_carry_16(int words, const std::string& end) {
    if (words <= 127) Emit_bnc(end);
    else Jump_if_carry(0, end);
}

// The words each 16-bit form writes between its range-check jump and its
// table (Jump_to_offset_16 writes 9, or 8 with `upper`).
constexpr int Branch_byte_tail_16 = 12;   // Clrf, 2 x Rlf, the jump to the offset
constexpr int Branch_bit_tail_16 = 11;    // Rlf, Clrf, the jump to the offset
constexpr int Branchl_byte_tail_16 = 15;  // Clrf, Clrc, 4 x Rlf, the jump to the offset
constexpr int Branchl_word_tail_16 = 16;  // Clrf, Clrc, 6 x Rlf, the jump to the offset

// The generators and the helpers that write a table's computed jump return
// the table label; a generator that writes no table returns nothing.

// 16-bit: PC := table + PP0 (PCLATH:PP0 already hold the offset's low bytes,
// PCLATU the upper byte when `upper` is set).
std::string Jump_to_offset_16(const std::string& table, bool upper) {
    Emit_movlw("(" + table + " & 255)");
    Emit_addwf_f("PP0");
    Emit_movlw("((" + table + " >> 8) & 255)");
    Emit_addwfc_f("PCLATH");
    if (!upper) Emit_clrf("PCLATU");
    Emit_movlw(table + " >> 16");
    Emit_addwfc_f("PCLATU");
    Emit_movfw("PP0");
    const Own_computed_jump into_table;
    Emit_movwf("PCL");
    Emit_label_line(table);
    return table;
}

// 16-bit constant index: the whole address of entry k (bytes apart).
std::string Jump_to_constant_16(const std::string& table, long offset) {
    const Own_computed_jump into_table;
    Emit_address_16(Num(offset) + " + " + table, "PCLATU", "PCLATH", "PCL");
    Emit_label_line(table);
    return table;
}

// Range check of a BYTE (or computed) index x against n, 12/14-bit.
void Check_byte_index(const std::string& x, int n, const std::string& end) {
    if (Core() == 12) {
        Emit_movlw(Num(256 - n));
        Emit_addwf_w(x);
        Jump_if_carry(1, end);
    } else {
        Emit_movfw(x);
        Emit_sublw(Num(n - 1));
        Jump_if_carry(0, end);
    }
}

// 16-bit WORD index: PCLATH:PP0 := the index; a 16-bit comparison with n
// whose last step (the carry of the high-byte Sublw) the caller tests.
void Word_range_check_16(const std::string& x, int n, const std::string& end, const std::string& skip) {
        Declare_system_variable("PP0");
        Emit_movfw(x);
        Emit_movwf("PP0");
        Emit_sublw(Num(n & 255));
        Emit_movfw(x + "H");
        Emit_movwf("PCLATH");
        Emit_bc(skip);
        Emit_addlw("1");
        Jump_if_carry(1, end);
        Emit_label_line(skip);
        Emit_sublw(Num(n >> 8));
}

// ---- BRANCH -------------------------------------------------------------

std::string Branch_BT(const std::string& x, int n, const std::string& end) {
    const std::string table = Draw_table_label("jp@lb");
    if (Core() == 18) {
        Declare_system_variable("PP0");
        Emit_movfw(x);
        Emit_movwf("PP0");
        Emit_sublw(Num(n - 1));
        Jump_if_no_carry_16(Branch_byte_tail_16 + n, end);
        Emit_clrf("PCLATH");
        Emit_rlf_f("PP0");
        Emit_rlf_f("PCLATH");
        return Jump_to_offset_16(table, false);
    }
    Check_byte_index(x, n, end);
    Emit_table_jump(table, n, [&x] { Emit_movfw(x); });
    return table;
}

std::string Branch_NM(const std::string& k_text, int n, const std::string& end) {
    const std::string table = Draw_table_label("jp@lb");
    Reset_bank();
    const uint32_t k = Evaluate_constant(k_text);
    if (k >= static_cast<uint32_t>(n)) {
        Emit_jump(end);
        return "";
    }
    if (Core() == 18) return Jump_to_constant_16(table, 2L * k);
    Emit_table_jump(table, n, [k] { Load_w_constant(Num(k)); });
    return table;
}

std::string Branch_BI(const std::string& x, int b, int n, const std::string& end) {
    const std::string table = Draw_table_label("jp@lb");
    if (Core() == 18) {
        Declare_system_variable("PP0");
        Move_bit_to_w(x, b);
        Emit_movwf("PP0");
        Emit_sublw(Num(n - 1));
        Jump_if_no_carry_16(Branch_bit_tail_16 + n, end);
        Emit_rlf_f("PP0");
        Emit_clrf("PCLATH");
        return Jump_to_offset_16(table, false);
    }
    if (Core() == 14) {
        Move_bit_to_w(x, b);
        Emit_sublw(Num(n - 1));
        Jump_if_carry(0, end);
    }
    // 12-bit: no check; with one label index 1 lands on E, right after it.
    Emit_table_jump(table, n == 1 ? 2 : n, [&x, b] { Move_bit_to_w(x, b); });
    return table;
}

// A WORD or DWORD index: a DWORD from 65536 is past the list as well.
std::string Branch_WD(const Table_operand& index, int n, const std::string& end) {
    const std::string& x = index.name;
    const std::string table = Draw_table_label("jp@lb");
    const std::string skip = Draw_table_label("b@lb");
    if (Core() == 18) {
        Check_high_bytes(index, end, false);
        Word_range_check_16(x, n, end, skip);
        Jump_if_carry(0, end);
        Emit_rlf_f("PP0");
        Emit_rlf_f("PCLATH");
        return Jump_to_offset_16(table, false);
    }
    Check_byte_index(x, n, end);
    Check_high_bytes(index, end);
    Emit_table_jump(table, n, [&x] { Emit_movfw(x); });
    return table;
}

// ---- BRANCHL ------------------------------------------------------------

// 14-bit: PP0H = 2 x index + 1 (the carry of the passing check); the routine
// B reads the entry's low then high address byte, then PC := the address.
std::string Branchl_read_14(const std::string& table, const std::string& routine, int n) {
    const Own_computed_jump into_table;
    Emit_rlf_f("PP0H");
    Emit_call(routine);
    Emit_movwf("PP0");
    Emit_bcf("PP0H", 0);
    Emit_call(routine);
    Emit_movwf("PCLATH");
    Emit_movfw("PP0");
    Emit_movwf("PCL");
    Emit_label_line(routine);
    Emit_movlw("high " + table);
    Emit_movwf("PCLATH");
    Emit_movfw("PP0H");
    Reset_bank();
    Emit_computed_jump_guard(2 * n);
    Emit_addwf_f("PCL");
    Emit_label_line(table);
    return table;
}

void Declare_branchl_14() {
    Declare_system_variable("PP0");
    Declare_system_variable("PP0H");
}

// 16-bit: PCLATH:PP0 = 4 x index, entries are two-word Gotos.
void Branchl_shift_16(bool upper) {
    Emit_clrc();
    for (int twice = 0; twice < 2; ++twice) {
        Emit_rlf_f("PP0");
        Emit_rlf_f("PCLATH");
        if (upper) Emit_rlf_f("PCLATU");
    }
}

// 16-bit BYTE or BIT index: PP0 := W (the index), the range check, then
// PCLATH:PP0 = 4 x index into the table of two-word Gotos.
std::string Branchl_byte_index_16(const std::string& table, int n, const std::string& end,
                                  const std::function<void()>& load_w) {
    Declare_system_variable("PP0");
    load_w();
    Emit_movwf("PP0");
    Emit_sublw(Num(n - 1));
    Jump_if_no_carry_16(Branchl_byte_tail_16 + 2 * n, end);
    Emit_clrf("PCLATH");
    Branchl_shift_16(false);
    return Jump_to_offset_16(table, false);
}

std::string Branchl_BT(const std::string& x, int n, const std::string& end) {
    const std::string table = Draw_table_label("jp@lb");
    const std::string routine = Draw_table_label("b@lb");
    if (Core() == 18) return Branchl_byte_index_16(table, n, end, [&x] { Emit_movfw(x); });
    if (Core() == 14) {
        Declare_branchl_14();
        Move_byte(x, "PP0H");
        Emit_sublw(Num(n - 1));
        Jump_if_carry(0, end);
        return Branchl_read_14(table, routine, n);
    }
    Check_byte_index(x, n, end);
    Emit_table_jump(table, 3 * n, [&x] {
        Emit_rlf_w(x);
        Emit_addwf_w(x);
    });
    return table;
}

std::string Branchl_NM(const std::string& k_text, int n, const std::string& end) {
    const std::string table = Draw_table_label("jp@lb");
    const std::string routine = Draw_table_label("b@lb");
    Reset_bank();
    const uint32_t k = Evaluate_constant(k_text);
    if (k >= static_cast<uint32_t>(n)) {
        Emit_jump(end);
        return "";
    }
    if (Core() == 18) return Jump_to_constant_16(table, 4L * k);
    if (Core() == 14) {
        Declare_branchl_14();
        Emit_movlw(Num(k));
        Emit_movwf("PP0H");
        Emit_setc();
        return Branchl_read_14(table, routine, n);
    }
    Emit_table_jump(table, 3 * n, [k] { Emit_movlw(Num(3L * k)); });
    return table;
}

std::string Branchl_BI(const std::string& x, int b, int n, const std::string& end) {
    const std::string table = Draw_table_label("jp@lb");
    const std::string routine = Draw_table_label("b@lb");
    if (Core() == 18) return Branchl_byte_index_16(table, n, end, [&x, b] { Move_bit_to_w(x, b); });
    if (Core() == 14) {
        Declare_branchl_14();
        Move_bit_to_byte(x, b, "PP0H");
        Emit_sublw(Num(n - 1));
        Jump_if_carry(0, end);
        return Branchl_read_14(table, routine, n);
    }
    // 12-bit: no check; with one label index 1 lands on E, right after it.
    Emit_table_jump(table, n == 1 ? 4 : 3 * n, [&x, b] {
        Emit_clrw();
        Emit_btfsc(x, b);
        Emit_movlw("3");
    });
    return table;
}

std::string Branchl_WD(const Table_operand& index, int n, const std::string& end) {
    const std::string& x = index.name;
    const std::string table = Draw_table_label("jp@lb");
    const std::string skip = Draw_table_label("b@lb");
    if (Core() == 18) {
        Check_high_bytes(index, end, false);
        Word_range_check_16(x, n, end, skip);
        Jump_if_no_carry_16(Branchl_word_tail_16 + 2 * n, end);
        Emit_clrf("PCLATU");
        Branchl_shift_16(true);
        return Jump_to_offset_16(table, true);
    }
    if (Core() == 14) {
        Declare_branchl_14();
        Check_high_bytes(index, end);
        Move_byte(x, "PP0H");
        Emit_sublw(Num(n - 1));
        Jump_if_carry(0, end);
        return Branchl_read_14(table, skip, n);
    }
    Check_byte_index(x, n, end);
    Check_high_bytes(index, end);
    Emit_table_jump(table, 3 * n, [&x] {
        Emit_rlf_w(x);
        Emit_addwf_w(x);
    });
    return table;
}

// ---- Front end ----------------------------------------------------------

struct Branch_family {
    const char* statement;
    bool long_form;
};

bool Read_label_list(std::vector<std::string>& labels) {
    if (!Expect_comma() || !Expect_open_bracket()) return false;
    Scanner.Argument_count = 0;
    while (true) {
        Get_token();
        const std::string name = Source.Token_buffer;
        if (name.empty()) {
            Report_error(Error_text, "LABEL name missing");
            return false;
        }
        if (Find_label(1, name) != 1 && Compile.Pass_number >= 3) return false;
        labels.push_back(name);
        const char c = Peek_char();
        if (c == ']' || Is_statement_end(c)) break;
        if (!Next_list_item()) return false;
    }
    if (!Expect_close_bracket(Peek_char())) return false;
    Source.Current_line.cursor += 1;
    return Check_end_of_statement() == 0;
}

// The most labels each computed jump reaches: its table must fit the 255
// words after the jump.
int Label_limit(bool long_form) {
    if (!long_form || Core() == 18) return 255;
    return Core() == 14 ? 127 : 85;
}

// Records a BRANCH table for the reach check after the assembly, at the
// line where the statement starts (its list may go on over continued lines);
// a constant index takes its one entry only.
void Record_branch_table(Branch_table_record record, const Table_operand& x, const std::vector<std::string>& labels) {
    const int only = x.kind == Kind_constant ? static_cast<int>(Evaluate_constant(x.name)) : -1;
    for (int i = 0; i < static_cast<int>(labels.size()); ++i)
        if (only < 0 || i == only) record.entries.emplace_back(i, labels[static_cast<std::size_t>(i)]);
    Branch_tables.records.push_back(std::move(record));
}

void Compile_branch_family(const Branch_family& f) {
    if (f.long_form) {
        Declare_system_variable("PP0");
        Declare_system_variable("PP1");
    }
    Emit_line_label();
    Branch_table_record record{"", {}, Source.Source_line_number + 1, Source.Current_file_name};
    const std::string end = Draw_table_label("Je@lb");
    Table_operand x;
    if (!Read_table_operand(f.statement, x)) return;
    std::vector<std::string> labels;
    if (!Read_label_list(labels)) return;
    const int n = static_cast<int>(labels.size());
    if (n > Label_limit(f.long_form))
        return Report_error(Error_text, "Too many labels for " + std::string(f.statement) + ": at most " +
                                            Num(Label_limit(f.long_form)));
    std::string& table = record.table;
    switch (x.kind) {
        case Kind_constant: table = (f.long_form ? Branchl_NM : Branch_NM)(x.name, n, end); break;
        case Kind_bit: table = (f.long_form ? Branchl_BI : Branch_BI)(x.name, x.bit, n, end); break;
        case Kind_word:
        case Kind_dword: table = (f.long_form ? Branchl_WD : Branch_WD)(x, n, end); break;
        default: table = (f.long_form ? Branchl_BT : Branch_BT)(x.name, n, end); break;
    }
    if (!f.long_form && !table.empty() && Compile.Pass_number == 4) Record_branch_table(std::move(record), x, labels);
    for (const auto& label : labels) {
        Note_jump_target(label);
        if (Core() == 18) {
            if (f.long_form) Emit_goto(label);
            else Emit_bra(label);
        } else if (!f.long_form) {
            Emit_goto(label);
        } else if (Core() == 14) {
            Emit_retlw("high " + label);
            Emit_retlw("low " + label);
        } else {
            Emit_movlw("(" + label + " >> 4) & 96");
            Emit_movwf("STATUS");
            Emit_goto(label);
        }
    }
    Emit_label(end);
}

// Whether entry `index` of the table at `table` reaches `label`: the Goto
// of the 12-bit core holds 9 address bits and the table's page (512 words)
// the rest, the 14-bit core's 11 bits and the page (2048 words); the 16-bit
// core's Bra, two bytes an entry, reaches -1024 to 1023 words from the
// entry after it.
bool Entry_reaches(int core, uint32_t table, int index, uint32_t label) {
    if (core == 12) return (table >> 9) == (label >> 9);
    if (core == 14) return (table >> 11) == (label >> 11);
    const int64_t after = static_cast<int64_t>(table) + 2 * static_cast<int64_t>(index) + 2;
    const int64_t words = (static_cast<int64_t>(label) - after) / 2;
    return words >= -1024 && words <= 1023;
}

}  // namespace

std::vector<Branch_reach_fault> Unreachable_branch_labels(
    int core, const std::function<std::optional<uint32_t>(const std::string&)>& address) {
    std::vector<Branch_reach_fault> faults;
    for (const auto& record : Branch_tables.records) {
        const auto table = address(record.table);
        if (!table) continue;
        for (const auto& [index, label] : record.entries) {
            const auto at = address(label);
            if (!at || Entry_reaches(core, *table, index, *at)) continue;
            faults.push_back({label, record.line_number, record.file_name});
            break;
        }
    }
    return faults;
}

std::string Branch_reach_text(const std::string& label) {
    return "Label '" + label + "' is out of reach of BRANCH. Use BRANCHL instead";
}

void Compile_branch() { Compile_branch_family({"BRANCH", false}); }
void Compile_branchl() { Compile_branch_family({"BRANCHL", true}); }

}  // namespace quarlo
