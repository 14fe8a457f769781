// The array element layer: the four entry points, the bank test, the scratch
// declarations and requests, and the member dispatch by index form.
#include <string>

#include "source/Compile_state.h"
#include "writer/Constant_loaders.h"
#include "symbols/Array_index.h"
#include "writer/Typed_moves.h"
#include "source/Messages.h"
#include "symbols/Part_memory.h"
#include "symbols/Operand_classification.h"
#include "source/Scanner.h"
#include "symbols/System_variables.h"
#include "symbols/Variable_layout.h"
#include "symbols/Variable_table.h"
#include "writer/Handler_context.h"
#include "writer/Writer_context.h"
#include "expressions/Expression_parser.h"
#include "library/common/Requirement_table.h"
#include "statements/assign/Array_elements.h"

namespace quarlo {

namespace {

using F = Element_form;
using T = Element_target;

// Reads the index after the array's name: an expression is compiled into W.
// Gives the index as the generators take it; false after a FLOAT index,
// which is reported.
bool Read_element_index(Element_index& index) {
    // The peek must come first: the kind it leaves in Symbols.Array_index picks the argument for
    // the parse, 2 for an index that has to be computed into W and 0 for the others.
    Peek_array_index();
    Parse_array_index(Symbols.Array_index.kind == Kind_expression_in_w ? 2 : 0);
    // A copy, so the steps below work from the index as parsed and not from shared state that a
    // later call could change.
    const Array_index_record record = Symbols.Array_index;
    // On failure index keeps its defaults and must not be used; both callers then write no element
    // access but still restore what they saved.
    if (!Element_index_form(record.kind, index.form)) {
        Report_error(Error_unsupported_type, "FLOAT");
        return false;
    }
    // W has no variable name, so the text stays empty for a computed index and the WR generators
    // are called without it.
    index.text = record.kind == Kind_expression_in_w ? "" : record.text;
    index.bit = record.bit_number;
    // The index check tests the high byte first. A temporary read here is
    // given back at once: the element is reached before anything reuses it.
    if (const Ordered_read read = Read_in_own_order(record.text, record.kind); read.temporary) {
        // Only the text changes: the form found above still holds, so the generator reads the
        // temporary as it would have read the variable itself.
        index.text = read.name;
        Free_temp_variable();
    }
    return true;
}

// The value form of a store's value kind; false for kinds no store takes.
bool Value_form(bool words, int32_t kind, F& form) {
    switch (kind) {
        case Kind_constant: form = F::NM; return true;
        case Kind_byte: form = F::BT; return true;
        case Kind_word: form = F::WD; return true;
        // A DWORD is handed over under its own name and read as a narrower variable, so no
        // conversion is written before the store.
        case Kind_dword: form = words ? F::WD : F::BT; return true;
        case Kind_bit: form = F::BI; return true;
        default: return false;
    }
}

// Shared body of the two store entry points. The index is read before the value is looked at, so
// the cursor has moved past the index even when the value kind is then refused.
void Store_entry(bool words, int32_t value_kind, const std::string& value, int32_t value_bit) {
    auto& op = Symbols.Current_operand;
    const int32_t saved_kind = op.kind;
    // Copied before Read_element_index, because reading the index may classify another operand
    // over the array's entry.
    const std::string array = op.assembler_name;
    // Steps past the array's name where the caller left the cursor before it. The token is not
    // used for the name, which is already held in array.
    Get_token();
    Element_index index;
    if (Read_element_index(index)) {
        F form = F::BT;
        // A DWORD value goes in as its low byte: into a WORD array with a
        // high byte of 0.
        if (value_kind == Kind_dword && words) {
            // For example, a DWORD of $12345678 stored in a WORD element leaves $0078 there. This
            // test has to stand before Value_form, which would answer WD for the same pair.
            Store_element_member(words, F::BT, value, 0, array, index);
        } else if (Value_form(words, value_kind, form)) {
            Store_element_member(words, form, value, value_bit, array, index);
        } else {
            // Reached for the kinds Value_form refuses: a FLOAT variable is reported by name, and
            // whatever else is left is reported as LABEL.
            Report_error(Error_unsupported_type, value_kind == Kind_float ? "FLOAT" : "LABEL");
        }
    }
    // Runs on the error paths too. Only the kind is put back; the other fields of Current_operand
    // stay as the index left them.
    op.kind = saved_kind;
}

// Shared body of the two load entry points. It takes the array's name from Token_buffer, where the
// store takes it from Current_operand, so the token must still be the name on entry.
void Load_entry(bool words, int32_t target_kind, const std::string& target, int32_t target_bit) {
    auto& op = Symbols.Current_operand;
    const int32_t saved_kind = op.kind;
    // Reading the index overwrites the token, so the caller's word is kept here and put back at
    // the end, while the cursor stays past the index.
    const std::string saved_token = Source.Token_buffer;
    const std::string array = Prefix_short_name(Source.Token_buffer);
    Element_index index;
    if (Read_element_index(index)) {
        if (!words) {
            // A BYTE element passes through W whatever the target is, so one generator per index
            // form is enough and the switch below only has to move W.
            Load_element_member(false, T::WR, "", 0, array, index);
            if (target != "NONE") {
                switch (target_kind) {
                    case Kind_byte: case Kind_byte_array: Emit_store_w(target); break;
                    case Kind_word: case Kind_word_array: Store_w_to_word(target); break;
                    case Kind_dword: Store_w_to_dword(target); break;
                    case Kind_bit: Store_w_to_bit(target, target_bit); break;
                    // A W target ends here with the element already in place. A FLOAT target is
                    // not converted here: Element_source_move loads the element into PP0 and
                    // converts it from there.
                    default: break;
                }
            }
        } else {
            // The WORD loads into W, a DWORD or a BIT have no member for an index in W. Left as
            // WR, such an index would fall to their BT default with an empty variable name.
            if (index.form == F::WR) {
                // The computed index goes through a BYTE temporary, given back
                // at once: the load is written before anything reuses it.
                const std::string temp = New_temp_variable(Kind_byte);
                // This has to be the first code written after the index, since W is the only place
                // that holds it.
                Emit_store_w(temp);
                Free_temp_variable();
                // From here on the load is the same as one indexed by a BYTE variable.
                index = {F::BT, temp, 0};
            }
            const std::string name = target == "NONE" ? std::string() : target;
            // The name "NONE" wins over target_kind: called with "NONE" and Kind_word, this still
            // takes the Kind_wreg case and leaves the low byte in W.
            switch (target == "NONE" ? Kind_wreg : target_kind) {
                case Kind_byte: Load_element_member(true, T::BT, name, 0, array, index); break;
                case Kind_word: Load_element_member(true, T::WD, name, 0, array, index); break;
                case Kind_dword: Load_element_member(true, T::DW, name, 0, array, index); break;
                case Kind_bit: Load_element_member(true, T::BI, name, target_bit, array, index); break;
                case Kind_wreg: Load_element_member(true, T::WR, name, 0, array, index); break;
                default: break;
            }
        }
    }
    op.kind = saved_kind;
    Source.Token_buffer = saved_token;
}

}  // namespace

// ---- Entry points -------------------------------------------------------------------

void Load_byte_array_element(int32_t target_kind, const std::string& target, int32_t target_bit) {
    Load_entry(false, target_kind, target, target_bit);
}
void Load_word_array_element(int32_t target_kind, const std::string& target, int32_t target_bit) {
    Load_entry(true, target_kind, target, target_bit);
}
void Store_byte_array_element(int32_t value_kind, const std::string& value, int32_t value_bit) {
    Store_entry(false, value_kind, value, value_bit);
}
void Store_word_array_element(int32_t value_kind, const std::string& value, int32_t value_bit) {
    Store_entry(true, value_kind, value, value_bit);
}

bool Array_in_one_bank(std::string_view array) {
    // Answered before the layout is looked up, as the banks do not matter to the element roads of
    // this core.
    if (Core_16()) return true;
    const Variable_layout layout = Layout_of_array(array);
    // For an array in ordinary RAM this test decides alone. Consecutive addresses do not help it
    // below, because the last return also asks that the first byte lie outside RAM.
    if (layout.In_one_bank()) return true;
    // An array AT a register (the EEPROM's, a port's) lies straight, its
    // bytes one after the other as FSR counts them: no bank gap to step over.
    return layout.Contiguous() && Data_place_of(layout.bytes.front().address) != Data_place::Ram;
}

namespace {

// The work bytes of the 14-bit element routines.
void Declare_byte_store_bytes() { Declare_system_variables({"PP3", "PP3H", "GEN4", "GEN4H", "PP6", "PP6H"}); }
// Each list belongs to one library routine and has to agree with the bytes that routine works in.
// The Request functions and Declare_element_road_bytes share the lists, so both declare the same
// set.
void Declare_byte_load_bytes() { Declare_system_variables({"GEN3H", "PP3", "PP3H", "PP6", "PP6H"}); }
void Declare_word_store_bytes() { Declare_system_variables({"PP0", "PP3", "PP3H", "PP6", "PP6H", "GEN4", "GEN4H"}); }
void Declare_word_load_bytes() { Declare_system_variables({"PP0", "PP0H", "PP3", "PP3H", "PP6", "PP6H", "GEN3H"}); }

}  // namespace

void Declare_element_road_bytes(bool words, bool load) {
    // Both conditions are needed: the lists are for the 14-bit routines, and without a bank 1 no
    // array can be split by a bank end.
    if (Writer_core() != Core_14bit || !Ram_bank_exists(1)) return;
    Note_road_that_calls();
    // Only the bytes are declared here. The flag that asks for the routine itself is set by the
    // Request functions, so calling this does not request it.
    if (load) words ? Declare_word_load_bytes() : Declare_byte_load_bytes();
    else words ? Declare_word_store_bytes() : Declare_byte_store_bytes();
}

// The bytes and the flag go together: a routine requested by its flag alone could be left without
// declarations for its work bytes. The flag is known by its string, so the spelling must match
// wherever it is tested.
void Request_put_array() {
    Declare_byte_store_bytes();
    Set_flag("Put_array_required");
}
void Request_get_array() {
    Declare_byte_load_bytes();
    Set_flag("Get_array_required");
}
void Request_put_warray() {
    Declare_word_store_bytes();
    Set_flag("Put_warray_required");
}
void Request_get_warray() {
    Declare_word_load_bytes();
    Set_flag("Get_warray_required");
}
// The single work byte is declared directly, as no other function here shares it.
void Request_find_address() {
    Declare_system_variable("PP4");
    Set_flag("Find_address_required");
}

bool Element_index_form(int32_t index_kind, Element_form& form) {
    switch (index_kind) {
        case Kind_expression_in_w: form = F::WR; return true;
        case Kind_constant: form = F::NM; return true;
        // A DWORD index is used through its low byte only, as a BYTE variable of the same name: an
        // index of 258, which is $102, selects element 2.
        case Kind_byte: case Kind_dword: form = F::BT; return true;
        case Kind_word: form = F::WD; return true;
        case Kind_bit: form = F::BI; return true;
        // form is left untouched here, so a caller may read it only after a true result.
        default: return false;
    }
}

// ---- Member dispatch ------------------------------------------------------------------

void Store_element_member(bool words, F value, const std::string& x, int xb, const std::string& a,
                          const Element_index& i) {
    const std::string& n = i.text;
    // The array width is settled first, then the value form, then the index form, in the order the
    // generator names are built. BT is the default at both inner levels, so each path ends in one
    // generator.
    if (!words) {
        switch (value) {
            case F::NM:
                switch (i.form) {
                    // Stores have a WR member for each value form and both widths, which is why
                    // Store_entry can pass an index in W straight on without the temporary
                    // Load_entry needs.
                    case F::WR: return Store_byte_element_NM_WR(x, a);
                    case F::NM: return Store_byte_element_NM_NM(x, a, n);
                    case F::BI: return Store_byte_element_NM_BI(x, a, n, i.bit);
                    case F::WD: return Store_byte_element_NM_WD(x, a, n);
                    default: return Store_byte_element_NM_BT(x, a, n);
                }
            case F::BI:
                switch (i.form) {
                    case F::WR: return Store_byte_element_BI_WR(x, xb, a);
                    case F::NM: return Store_byte_element_BI_NM(x, xb, a, n);
                    // Two bit numbers are in play: xb belongs to the value and i.bit to the index.
                    // With value bit 3 and index bit 6, xb is 3 and i.bit is 6; swapping them
                    // would still compile.
                    case F::BI: return Store_byte_element_BI_BI(x, xb, a, n, i.bit);
                    case F::WD: return Store_byte_element_BI_WD(x, xb, a, n);
                    default: return Store_byte_element_BI_BT(x, xb, a, n);
                }
            case F::WD:
                switch (i.form) {
                    case F::WR: return Store_byte_element_WD_WR(x, a);
                    case F::NM: return Store_byte_element_WD_NM(x, a, n);
                    case F::BI: return Store_byte_element_WD_BI(x, a, n, i.bit);
                    case F::WD: return Store_byte_element_WD_WD(x, a, n);
                    default: return Store_byte_element_WD_BT(x, a, n);
                }
            default:
                switch (i.form) {
                    case F::WR: return Store_byte_element_BT_WR(x, a);
                    case F::NM: return Store_byte_element_BT_NM(x, a, n);
                    case F::BI: return Store_byte_element_BT_BI(x, a, n, i.bit);
                    case F::WD: return Store_byte_element_BT_WD(x, a, n);
                    default: return Store_byte_element_BT_BT(x, a, n);
                }
        }
    }
    switch (value) {
        case F::NM:
            switch (i.form) {
                case F::WR: return Store_word_element_NM_WR(x, a);
                case F::NM: return Store_word_element_NM_NM(x, a, n);
                case F::BI: return Store_word_element_NM_BI(x, a, n, i.bit);
                case F::WD: return Store_word_element_NM_WD(x, a, n);
                default: return Store_word_element_NM_BT(x, a, n);
            }
        case F::BI:
            switch (i.form) {
                case F::WR: return Store_word_element_BI_WR(x, xb, a);
                case F::NM: return Store_word_element_BI_NM(x, xb, a, n);
                case F::BI: return Store_word_element_BI_BI(x, xb, a, n, i.bit);
                case F::WD: return Store_word_element_BI_WD(x, xb, a, n);
                default: return Store_word_element_BI_BT(x, xb, a, n);
            }
        case F::WD:
            switch (i.form) {
                case F::WR: return Store_word_element_WD_WR(x, a);
                case F::NM: return Store_word_element_WD_NM(x, a, n);
                case F::BI: return Store_word_element_WD_BI(x, a, n, i.bit);
                case F::WD: return Store_word_element_WD_WD(x, a, n);
                default: return Store_word_element_WD_BT(x, a, n);
            }
        // Besides BYTE variables, this takes the DWORD values that Store_entry passes as BT.
        default:
            switch (i.form) {
                case F::WR: return Store_word_element_BT_WR(x, a);
                case F::NM: return Store_word_element_BT_NM(x, a, n);
                case F::BI: return Store_word_element_BT_BI(x, a, n, i.bit);
                case F::WD: return Store_word_element_BT_WD(x, a, n);
                default: return Store_word_element_BT_BT(x, a, n);
            }
    }
}

void Load_element_member(bool words, T target, const std::string& t, int tb, const std::string& a,
                         const Element_index& i) {
    const std::string& n = i.text;
    // The load generators take the array and index first and the target last, the reverse of the
    // stores. As the names are all strings, a wrong order would not be caught by the compiler.
    if (!words) {
        switch (target) {
            case T::WR:
                switch (i.form) {
                    case F::WR: return Load_byte_element_WR_WR(a);
                    case F::NM: return Load_byte_element_WR_NM(a, n);
                    case F::BI: return Load_byte_element_WR_BI(a, n, i.bit);
                    case F::WD: return Load_byte_element_WR_WD(a, n);
                    default: return Load_byte_element_WR_BT(a, n);
                }
            case T::BT:
                switch (i.form) {
                    case F::WR: return Load_byte_element_BT_WR(a, t);
                    case F::NM: return Load_byte_element_BT_NM(a, n, t);
                    case F::BI: return Load_byte_element_BT_BI(a, n, i.bit, t);
                    case F::WD: return Load_byte_element_BT_WD(a, n, t);
                    default: return Load_byte_element_BT_BT(a, n, t);
                }
            default:
                // Other BYTE-array targets: the element in W, then moved.
                Load_element_member(false, T::WR, "", 0, a, i);
                // The recursion above goes one level deep, since the WR target returns straight
                // from its own case. W must not be touched between that load and these moves; the
                // target left for the last line is a BIT.
                if (target == T::WD) return Store_w_to_word(t);
                if (target == T::DW) return Store_w_to_dword(t);
                return Store_w_to_bit(t, tb);
        }
    }
    switch (target) {
        // There is no case for an index in W here, nor under the DW and BI targets below. A caller
        // must first put such an index in a BYTE variable, as Load_entry does.
        case T::WR:
            switch (i.form) {
                case F::NM: return Load_word_element_WR_NM(a, n);
                case F::BI: return Load_word_element_WR_BI(a, n, i.bit);
                case F::WD: return Load_word_element_WR_WD(a, n);
                default: return Load_word_element_WR_BT(a, n);
            }
        case T::BT:
            switch (i.form) {
                // The BT and WD targets do have a member for an index in W, so a direct caller may
                // pass one here without a temporary.
                case F::WR: return Load_word_element_BT_WR(a, t);
                case F::NM: return Load_word_element_BT_NM(a, n, t);
                case F::BI: return Load_word_element_BT_BI(a, n, i.bit, t);
                case F::WD: return Load_word_element_BT_WD(a, n, t);
                default: return Load_word_element_BT_BT(a, n, t);
            }
        case T::WD:
            switch (i.form) {
                case F::WR: return Load_word_element_WD_WR(a, t);
                case F::NM: return Load_word_element_WD_NM(a, n, t);
                case F::BI: return Load_word_element_WD_BI(a, n, i.bit, t);
                case F::WD: return Load_word_element_WD_WD(a, n, t);
                default: return Load_word_element_WD_BT(a, n, t);
            }
        case T::DW:
            switch (i.form) {
                case F::NM: return Load_word_element_DW_NM(a, n, t);
                case F::BI: return Load_word_element_DW_BI(a, n, i.bit, t);
                case F::WD: return Load_word_element_DW_WD(a, n, t);
                default: return Load_word_element_DW_BT(a, n, t);
            }
        default:
            switch (i.form) {
                case F::NM: return Load_word_element_BI_NM(a, n, t, tb);
                // i.bit selects the element and tb the bit written: with index bit 2 and target
                // bit 5, the element is 0 or 1 by bit 2 of the index variable, and the result goes
                // to bit 5 of the target.
                case F::BI: return Load_word_element_BI_BI(a, n, i.bit, t, tb);
                case F::WD: return Load_word_element_BI_WD(a, n, t, tb);
                default: return Load_word_element_BI_BT(a, n, t, tb);
            }
    }
}

// This has to run before the expression parser meets an array element, since the parser reaches
// the entry points only through these hooks.
void Install_array_services() {
    // The expression parser and the macro arguments call the loads with the
    // cursor on the array's name.
    Factor_hooks.Load_byte_array_element = [](int32_t kind, const std::string& target, int32_t bit) {
        // Load_entry expects the name in Token_buffer and the cursor at the bracket, and this call
        // brings that about. Callers that have already read the name, such as Element_source_move,
        // call the entry point directly.
        Get_token();
        Load_byte_array_element(kind, target, bit);
    };
    Factor_hooks.Load_word_array_element = [](int32_t kind, const std::string& target, int32_t bit) {
        Get_token();
        Load_word_array_element(kind, target, bit);
    };
    // The store hooks read no token first, because Store_entry does that itself and takes the
    // array from Current_operand.
    Factor_hooks.Store_byte_array_element = [](int32_t kind, const std::string& value, int32_t bit) {
        Store_byte_array_element(kind, value, bit);
    };
    Factor_hooks.Store_word_array_element = [](int32_t kind, const std::string& value, int32_t bit) {
        Store_word_array_element(kind, value, bit);
    };
}

}  // namespace quarlo
