// The element generators: one composer for stores and one for loads, built
// from the address part (array kind x index form x core), the value or read
// part and the library roads; every named member is a call of a composer.
#include <cstdint>
#include <string>

#include "writer/Bank_selection.h"
#include "writer/Constant_loaders.h"
#include "writer/Flow_writers.h"
#include "writer/Mnemonics.h"
#include "symbols/Operand_classification.h"
#include "symbols/Ram_banks.h"
#include "symbols/Variable_layout.h"
#include "symbols/System_variables.h"
#include "writer/Typed_moves.h"
#include "symbols/Variable_table.h"
#include "writer/Writer_context.h"
#include "library/common/Requirement_table.h"
#include "statements/assign/Array_elements.h"

namespace quarlo {

namespace {

using F = Element_form;
using T = Element_target;

struct Array_shape {
    int32_t address = 0;
    int32_t count = 0;
};

// The array's address and element count, Current_operand kept.
Array_shape Shape_of(const std::string& array) {
    const Operand_record saved = Symbols.Current_operand;
    Classify_operand(1, array);
    Array_shape shape{Symbols.Current_operand.address, Symbols.Current_operand.bit_number};
    Symbols.Current_operand = saved;
    return shape;
}

std::string High(const std::string& name) { return name + "H"; }

// The element A#n; the index, a constant's value text, is read as the number
// written in its place (a named -5 as -5, which is 251) and written in decimal.
// An index that names no element keeps the value written (A#-5), so that the
// message quotes the index as the program wrote it, literal or named.
std::string Element_name(const std::string& array, const std::string& index, bool high = false) {
    const Operand_constant value = Constant_operand_value(Kind_constant, index);
    const int32_t entry = Find_variable_entry(array);
    const bool past_end = entry >= 0 && value.as_number() >= static_cast<uint32_t>(
                                            Symbols.Variable_table[static_cast<size_t>(entry)].bit_number);
    return array + "#" + (past_end ? std::to_string(value.written) : std::to_string(value.as_number())) +
           (high ? "H" : "");
}

// 12-bit bank mapping of find@address: bank 0 holds addresses 0..31 and every
// further bank adds its 16 banked bytes, so a banked address is lowered by
// 16 per bank.
int32_t Linear_address_12(int32_t address) { return address - 16 * Ram_bank_of(address); }

// ---- Arrays from bank 2 into bank 3 (14-bit core) --------------------------------
//
// The library routines take only the low byte of an array's address, so an
// array that begins at 256 or above and runs from bank 2 into bank 3 is
// reached inline: FSR (with IRP) is formed as for one bank and then moved
// over the gap when it lies past bank 2's end.

struct Bank_two_crossing {
    bool active = false;
    std::string end_low;  // low byte of BANK2_END + 1
    std::string gap;      // BANK3_START - BANK2_END - 1
};
Bank_two_crossing Crossing;

// IRP selects banks 2 and 3 for indirect addressing.
bool Irp_needed(const std::string& a) { return Irp_needed_for(Shape_of(a).address); }

bool Crosses_from_bank_two(const std::string& a) {
    return Irp_needed(a) && !Array_in_one_bank(a);
}

void Begin_crossing(const std::string& a) {
    Crossing.active = Crosses_from_bank_two(a);
    Crossing.end_low = std::to_string((Writer_bank_end(2) + 1) & 255);
    Crossing.gap = std::to_string(Writer_bank_start(3) - Writer_bank_end(2) - 1);
}

// W := the gap when the status bit test holds, else 0; then added to FSR.
void Add_gap_when(int status_bit, bool when_set) {
    Emit_movlw(Crossing.gap);
    if (when_set) Emit_btfss("STATUS", status_bit);
    else Emit_btfsc("STATUS", status_bit);
    Emit_clrw();
    Emit_addwf_f("FSR");
}

// After the element's first byte address is in FSR.
void Fix_first_byte() {
    if (!Crossing.active) return;
    Emit_movlw(Crossing.end_low);
    Emit_subwf_w("FSR");
    Add_gap_when(0, true);
}

// FSR onto the element's high byte: a byte that lands just past bank 2's
// end moves over the gap.
void Next_element_byte() {
    Emit_incf_f("FSR");
    if (!Crossing.active) return;
    Emit_movlw(Crossing.end_low);
    Emit_xorwf_w("FSR");
    Add_gap_when(2, true);
}

// ---- Address parts -------------------------------------------------------------

// The element's address into FSR (12/14-bit) or FSR0H:FSR0L (16-bit).
// mark_bank: on the 12-bit core record A's bank (the value is read from a
// variable afterwards) instead of selecting it.
void Address_part(bool words, const std::string& a, const Element_index& i, bool mark_bank) {
    const std::string step = words ? "2" : "1";
    switch (Writer_core()) {
        case Core_14bit:
            switch (i.form) {
                case F::WR:
                    if (words) {
                        Declare_system_variable("PP0H");
                        Emit_store_w("PP0H");
                        Emit_clrc();
                        Emit_rlf_w("PP0H");
                    }
                    break;
                case F::BI:
                    Emit_movlw(a);
                    Select_bank(i.text);
                    Emit_btfsc(i.text, i.bit);
                    Emit_addlw(step);
                    Emit_movwf("FSR");
                    return Fix_first_byte();
                default:
                    if (words) {
                        Emit_clrc();
                        Emit_rlf_w(i.text);
                    } else {
                        Emit_movfw(i.text);
                    }
            }
            Emit_addlw(a);
            Emit_movwf("FSR");
            return Fix_first_byte();
        case Core_12bit: {
            // Movwf FSR gives FSR the element's bank bits, the array's. An
            // array that begins in the bytes every bank shares selects no
            // bank by its name: its bank is recorded as selected.
            auto bank_of_a = [&] {
                if (mark_bank || Is_unbanked_register(a)) Mark_bank_of(a);
                else Select_bank(a);
            };
            std::string index = i.text;
            if (i.form == F::WR) {
                Declare_system_variable("PP0H");
                Emit_store_w("PP0H");
                index = "PP0H";
            }
            Emit_movlw(a);
            if (i.form == F::BI) {
                Select_bank(i.text);
                Emit_btfsc(i.text, i.bit);
                Emit_movlw(a + " + " + step);
            } else {
                Emit_addwf_w(index);
                if (words) Emit_addwf_w(index);
            }
            bank_of_a();
            Emit_movwf("FSR");
            return;
        }
        default:
            break;
    }
    // 16-bit core.
    const std::string a_high = a + " >> 8";
    if (!words) {
        switch (i.form) {
            case F::WR: Emit_addlw(a); break;
            case F::BI:
                Emit_clrc();
                Emit_movlw(a);
                Select_bank(i.text);
                Emit_btfsc(i.text, i.bit);
                Emit_addlw("1");
                break;
            default: Emit_movfw(i.text); Emit_addlw(a);
        }
        Emit_movwf("FSR0L");
        Emit_movlw(a_high);
        if (i.form == F::WD) {
            Emit_addwfc_w(High(i.text));
            Emit_movwf("FSR0H");
        } else {
            Emit_clrf("FSR0H");
            Emit_addwfc_f("FSR0H");
        }
        return;
    }
    switch (i.form) {
        case F::WR:
            Declare_system_variable("PP0H");
            Emit_store_w("PP0H");
            Emit_clrc();
            Emit_rlf_w("PP0H");
            Emit_movwf("FSR0L");
            Emit_clrf("FSR0H");
            Emit_rlf_f("FSR0H");
            break;
        case F::BI:
            Emit_clrw();
            Select_bank(i.text);
            Emit_btfsc(i.text, i.bit);
            Emit_movlw("2");
            Emit_movwf("FSR0L");
            Emit_clrf("FSR0H");
            break;
        case F::WD:
            Emit_clrc();
            Emit_rlf_w(i.text);
            Emit_movwf("FSR0L");
            Emit_rlf_w(High(i.text));
            Emit_movwf("FSR0H");
            break;
        default:
            Emit_clrc();
            Emit_rlf_w(i.text);
            Emit_movwf("FSR0L");
            Emit_clrf("FSR0H");
            Emit_rlf_f("FSR0H");
    }
    Emit_movlw(a);
    Emit_addwf_f("FSR0L");
    Emit_movlw(a_high);
    Emit_addwfc_f("FSR0H");
}

// On the 12-bit core the bank bits of FSR, which points at the element, are
// the selected bank: after another variable is named, the array's bank is
// selected again by its last byte. Its head may lie in the bytes every bank
// shares (0x08 to 0x0F on the 16F505), which selects no bank and would leave
// FSR on the other variable's bank; the array lies in one bank, so its last
// byte's bank is every banked element's.
void Select_array_bank_12(const std::string& a) {
    const Variable_layout bytes = Layout_of_array(a);
    Select_bank(bytes.Size() > 0 ? bytes.Name_of_byte(bytes.Size() - 1) : a);
}

// ---- Values ---------------------------------------------------------------------

struct Value {
    F form = F::BT;  // BT, NM, BI or WD
    std::string text;
    int bit = 0;
};

std::string Low_text(const Value& v) { return std::to_string(Evaluate_constant(v.text) & 255u); }
std::string High_text(const Value& v) { return std::to_string((Evaluate_constant(v.text) >> 8) & 255u); }

// The value part of the inline roads: FSR (FSR0) addresses the element.
void Value_part(bool words, const Value& v, const std::string& a) {
    const int32_t core = Writer_core();
    if (core == Core_16bit) {
        switch (v.form) {
            case F::NM:
                Load_byte_constant(words ? Low_text(v) : v.text, "INDF0");
                if (words) Load_byte_constant(High_text(v), "PREINC0");
                return;
            case F::BI: Move_bit_to_byte(v.text, v.bit, "INDF0"); break;
            default: Move_byte(v.text, "INDF0");
        }
        if (!words) return;
        if (v.form == F::WD) Move_byte(High(v.text), "PREINC0");
        else Emit_clrf("PREINC0");
        return;
    }
    const bool twelve = core == Core_12bit;
    switch (v.form) {
        case F::NM:
            Emit_movlw(words ? Low_text(v) : v.text);
            Emit_movwf("INDF");
            if (!words) return;
            Next_element_byte();
            Emit_movlw(High_text(v));
            Emit_movwf("INDF");
            return;
        case F::BI:
            if (twelve) {
                Move_bit_to_w(v.text, v.bit);
                Select_array_bank_12(a);
                Emit_movwf("INDF");
            } else {
                Emit_clrf("INDF");
                Select_bank(v.text);
                Emit_btfsc(v.text, v.bit);
                Emit_incf_f("INDF");
            }
            break;
        default:
            Emit_movfw(v.text);
            if (twelve) Select_array_bank_12(a);
            Emit_movwf("INDF");
    }
    if (!words) return;
    Next_element_byte();
    if (v.form == F::WD) {
        Emit_movfw(High(v.text));
        if (twelve) Select_array_bank_12(a);
        Emit_movwf("INDF");
    } else {
        Emit_clrf("INDF");
    }
}

// ---- Index helpers ----------------------------------------------------------------

// The index into a register: W, a BYTE variable's or a WORD's low byte, or a
// bit as 0 or 1.
void Index_into(const Element_index& i, const std::string& reg) {
    switch (i.form) {
        case F::WR: Emit_store_w(reg); return;
        case F::BI: Move_bit_to_byte(i.text, i.bit, reg); return;
        default: Move_byte(i.text, reg);
    }
}

void Index_into_w(const Element_index& i) {
    if (i.form == F::BI) Move_bit_to_w(i.text, i.bit);
    else Move_byte_to_w(i.text);
}

// A store's index check: a variable index past the last element jumps over
// the store. An index in W is kept in PP0H for the check and the store. A
// WORD index is past the end whenever its high byte is not 0, on every core:
// the store itself takes the low byte only on the 12- and 14-bit cores, so
// index 258 would land on element 2.
// Returns the label to write after the store ("" when no check is needed).
std::string Index_check(bool words, const std::string& a, Element_index& i) {
    const int32_t count = Shape_of(a).count;
    if (i.form == F::BI && count >= 2) return "";
    if (!words && count >= 256 && i.form != F::WD) return "";
    if (!words && count >= 256 && !Core_16()) return "";
    ++Counters.Label_counter;
    const std::string skip = "ar@lb" + std::to_string(Counters.Label_counter);
    if (i.form == F::WR) {
        Declare_system_variable("PP0H");
        Emit_store_w("PP0H");
        i = {F::BT, "PP0H", 0};
    }
    if (i.form == F::BI) {
        Emit_bit_jump(1, i.text, i.bit, skip);
        return skip;
    }
    if (i.form == F::WD) {
        Emit_test_register(High(i.text));
        Emit_bit_jump(0, "STATUS", 2, skip);
    }
    if (count < 256) {
        Emit_movlw(std::to_string(count));
        Emit_subwf_w(i.text);
        Emit_bit_jump(1, "STATUS", 0, skip);
    }
    return skip;
}

// ---- 12-bit library road ------------------------------------------------------------

// find@address leaves FSR on the element, its bank bits included, while the
// code's bank record says bank 0: every access through INDF is followed by
// clearing those bits, so the record holds again.
void Clear_fsr_bank_bits_12() {
    Emit_bcf("FSR", 5);
    Emit_bcf("FSR", 6);
}

// Puts the value into the element. A value read from banked RAM travels
// with the element's bank bits held in the carry and digit-carry flags.

void Put_into_element_12(F form, const std::string& text, int bit) {
    if (form == F::NM || Is_unbanked_register(text)) {
        if (form == F::NM) Load_byte_constant(text, "INDF");
        else if (form == F::BI) Move_bit_to_byte(text, bit, "INDF");
        else Move_byte(text, "INDF");
        return Clear_fsr_bank_bits_12();
    }
    Emit_bcf("STATUS", 0);
    Emit_btfsc("FSR", 5);
    Emit_bsf("STATUS", 0);
    Emit_bcf("STATUS", 1);
    Emit_btfsc("FSR", 6);
    Emit_bsf("STATUS", 1);
    Clear_fsr_bank_bits_12();
    if (form == F::BI) Move_bit_to_w(text, bit);
    else Move_byte_to_w(text);
    Reset_bank();
    Emit_btfsc("STATUS", 0);
    Emit_bsf("FSR", 5);
    Emit_btfsc("STATUS", 1);
    Emit_bsf("FSR", 6);
    Emit_movwf("INDF");
    Clear_fsr_bank_bits_12();
}

// The element into W, then FSR's bank bits back to 0 (the bank record's).
void Take_from_element_12() {
    Emit_movfw("INDF");
    Clear_fsr_bank_bits_12();
}

// FSR onto byte `high` (0 low, 1 high) of element i: PP4 := offset, W := the
// array's linear address, then find@address (find@addressw for the low byte
// of a WORD element, the offset doubled with the carry clear).
void Find_element_12(bool words, const std::string& a, const Element_index& i, bool high) {
    Index_into(i, "PP4");
    if (words && high) {
        Emit_clrc();
        Emit_rlf_f("PP4");
        Emit_incf_f("PP4");
    } else if (words) {
        Emit_clrc();
    }
    Load_w_constant(std::to_string(Linear_address_12(Shape_of(a).address)));
    Emit_call(words && !high ? "find@addressw" : "find@address");
}

void Store_library_12(bool words, const Value& v, const std::string& a, Element_index i) {
    Request_find_address();
    if (words) Set_flag("Find_addressw_required");
    if (words && i.form == F::WR) {
        Declare_system_variable("PP0H");
        Emit_store_w("PP0H");
        i = {F::BT, "PP0H", 0};
    }
    Find_element_12(words, a, i, false);
    const F low_form = v.form == F::WD ? F::BT : v.form;
    Put_into_element_12(low_form, v.form == F::NM && words ? Low_text(v) : v.text, v.bit);
    if (!words) return;
    Find_element_12(words, a, i, true);
    if (v.form == F::WD) Put_into_element_12(F::BT, High(v.text), 0);
    else Put_into_element_12(F::NM, v.form == F::NM ? High_text(v) : "0", 0);
}

// ---- 14-bit library road --------------------------------------------------------------

std::string Base_low_text(const std::string& a) { return std::to_string(Shape_of(a).address & 255); }

void Store_library_14(bool words, const Value& v, const std::string& a, const Element_index& i) {
    if (words) Request_put_warray();
    else Request_put_array();
    Index_into(i, "GEN4H");
    Load_byte_constant(Base_low_text(a), "GEN4");
    // put@warray takes the high byte in PP0: a value held in PP0 itself
    // (READ and SHIFTIN read into PP0H:PP0) hands its low byte over in PP3
    // first, which put@warrayw takes as put@warray takes W.
    if (words && v.form == F::WD && Writer_same_register(v.text, "PP0")) {
        Move_byte(v.text, "PP3");
        Move_byte(High(v.text), "PP0");
        return Emit_call("put@warrayw");
    }
    if (words) {
        switch (v.form) {
            case F::NM: Load_byte_constant(High_text(v), "PP0"); break;
            case F::WD: Move_byte(High(v.text), "PP0"); break;
            default: Emit_clrf("PP0");
        }
    }
    switch (v.form) {
        case F::NM: Load_w_constant(words ? Low_text(v) : v.text); break;
        case F::BI: Move_bit_to_w(v.text, v.bit); break;
        default: Move_byte_to_w(v.text);
    }
    Emit_call(words ? "put@warray" : "put@array");
}

// ---- The store composer ---------------------------------------------------------------

void Store_constant_index(bool words, const Value& v, const std::string& a, const std::string& n) {
    const std::string element = Element_name(a, n);
    if (!words) {
        switch (v.form) {
            case F::NM: return Load_byte_constant(v.text, element);
            case F::BI: return Move_bit_to_byte(v.text, v.bit, element);
            case F::WD: return Move_byte_to_byte(v.text, element);
            default: return Move_byte(v.text, element);
        }
    }
    switch (v.form) {
        case F::NM: return Load_word_constant(v.text, element);
        case F::BI: return Move_bit_to_word(v.text, v.bit, element);
        case F::WD: return Move_word_to_word(v.text, element);
        default: return Move_byte_to_word(v.text, element);
    }
}

// An index in W is kept in PP0H by every 12-bit road but the BYTE library
// road and by the 14-bit WORD roads: declared whichever road the array's
// placement chooses.
void Declare_index_in_w_byte(bool words, const Element_index& i) {
    const int32_t core = Writer_core();
    if (i.form == F::WR && core != Core_16bit && (words || core == Core_12bit)) Declare_system_variable("PP0H");
}

void Store(bool words, const Value& value, const std::string& a, Element_index i) {
    if (i.form == F::NM) return Store_constant_index(words, value, a, i.text);
    Declare_element_road_bytes(words, false);
    Declare_index_in_w_byte(words, i);
    const int32_t core = Writer_core();
    // A BYTE array's element takes a WORD value's low byte.
    Value v = value;
    if (!words && v.form == F::WD) v.form = F::BT;
    const std::string skip = Index_check(words, a, i);
    // Past the check, the 12- and 14-bit stores take a WORD index's low byte.
    if (i.form == F::WD && core != Core_16bit) i.form = F::BT;
    Begin_crossing(a);
    if (core == Core_16bit || Crossing.active || Array_in_one_bank(a)) {
        Address_part(words, a, i, v.form != F::NM);
        const bool irp = Irp_needed(a);
        if (irp) Emit_bsf("STATUS", 7);
        Value_part(words, v, a);
        if (irp) Emit_bcf("STATUS", 7);
    } else if (core == Core_14bit) {
        Store_library_14(words, v, a, i);
    } else {
        Store_library_12(words, v, a, i);
    }
    if (!skip.empty()) Emit_label(skip);
}

// ---- Loads --------------------------------------------------------------------------------

struct Load_target {
    T kind = T::WR;
    std::string name;
    int bit = 0;
};

// The 12-bit copy of INDF bit 0 into a bit variable; across a 32-byte bank
// change the bit travels in the digit-carry flag.
void Bit_copy_12(const std::string& a, const Load_target& t) {
    std::string reg = "INDF";
    int bit = 0;
    if (Ram_bank_of(Shape_of(a).address) != Ram_bank_of(static_cast<int32_t>(Writer_address_of(t.name)))) {
        Emit_bcf("STATUS", 1);
        Emit_btfsc("INDF", 0);
        Emit_bsf("STATUS", 1);
        Select_bank(t.name);
        reg = "STATUS";
        bit = 1;
    } else {
        Select_bank(t.name);
    }
    Emit_btfsc(reg, bit);
    Emit_bsf(t.name, t.bit);
    Emit_btfss(reg, bit);
    Emit_bcf(t.name, t.bit);
}

// The read part of the inline roads: FSR (FSR0) addresses the element.
void Read_part(bool words, const Load_target& t, const std::string& a) {
    const int32_t core = Writer_core();
    if (core == Core_16bit) {
        switch (t.kind) {
            case T::WR: Emit_movfw("INDF0"); return;
            case T::BT: Move_byte("INDF0", t.name); return;
            case T::BI: Copy_bit0_to_bit("INDF0", t.name, t.bit); return;
            default:
                if (!words) return Move_byte_to_word("INDF0", t.name);
                Move_byte("INDF0", t.name);
                Move_byte("PREINC0", High(t.name));
                return;
        }
    }
    switch (t.kind) {
        case T::WR: Emit_movfw("INDF"); return;
        case T::BT: Emit_movfw("INDF"); Emit_movwf(t.name); return;
        case T::BI:
            if (core == Core_12bit) return Bit_copy_12(a, t);
            Select_bank(t.name);
            Emit_btfsc("INDF", 0);
            Emit_bsf(t.name, t.bit);
            Emit_btfss("INDF", 0);
            Emit_bcf(t.name, t.bit);
            return;
        default:
            Emit_movfw("INDF");
            Emit_movwf(t.name);
            if (!words) return Emit_clrf(High(t.name));
            if (core == Core_12bit) Select_array_bank_12(a);
            Next_element_byte();
            Emit_movfw("INDF");
            Emit_movwf(High(t.name));
    }
}

// W holds the element (its low byte): into the target.
void W_into_target(bool words, const Load_target& t) {
    switch (t.kind) {
        case T::WR: return;
        case T::BT: return Emit_store_w(t.name);
        case T::BI: return Store_w_to_bit(t.name, t.bit);
        default:
            if (!words) return Store_w_to_word(t.name);
            Emit_store_w(t.name);
    }
}

void Load_library_14(bool words, const Load_target& t, const std::string& a, const Element_index& i) {
    if (words) Request_get_warray();
    else Request_get_array();
    if (i.form == F::WR) {
        Emit_store_w("PP3");
        Load_byte_constant(Base_low_text(a), "GEN3H");
        Emit_call(words ? "get@warrayW" : "get@arrayW");
    } else {
        Load_byte_constant(Base_low_text(a), "GEN3H");
        Index_into_w(i);
        Emit_call(words ? "get@warray" : "get@array");
    }
    W_into_target(words, t);
    if (words && t.kind == T::WD) Move_byte("PP0H", High(t.name));
}

void Load_library_12(bool words, const Load_target& t, const std::string& a, Element_index i) {
    Request_find_address();
    if (words) Set_flag("Find_addressw_required");
    if (words && i.form == F::WR) {
        Declare_system_variable("PP0H");
        Emit_store_w("PP0H");
        i = {F::BT, "PP0H", 0};
    }
    if (!(words && t.kind == T::WD)) {
        Find_element_12(words, a, i, false);
        Take_from_element_12();
        return W_into_target(words, t);
    }
    // The index is read again for each byte of the element, so the target
    // byte the index lies in is written last: the index may be a byte of
    // the target (VW = A[VW], or a condition's temporary that held its
    // index and now takes the element). The high byte comes first unless
    // the index is the target's high byte.
    const bool index_in_high = Writer_same_register(i.text, High(t.name));
    for (const bool high : {!index_in_high, index_in_high}) {
        Find_element_12(words, a, i, high);
        Take_from_element_12();
        Emit_store_w(high ? High(t.name) : t.name);
    }
}

void Load_constant_index(bool words, const Load_target& t, const std::string& a, const std::string& n) {
    const std::string element = Element_name(a, n);
    switch (t.kind) {
        case T::WR: return Move_byte_to_w(element);
        case T::BT: return words ? Move_byte_to_byte(element, t.name) : Move_byte(element, t.name);
        case T::BI: return Move_byte_to_bit(element, t.name, t.bit);
        case T::DW: return Move_word_to_dword(element, t.name);
        default:
            if (!words) return Move_byte_to_word(element, t.name);
            Move_byte(element, t.name);
            Move_byte(Element_name(a, n, true), High(t.name));
    }
}

void Load(bool words, const Load_target& t, const std::string& a, Element_index i) {
    if (i.form == F::NM) return Load_constant_index(words, t, a, i.text);
    Declare_element_road_bytes(words, true);
    Declare_index_in_w_byte(words, i);
    if (t.kind == T::DW) {
        Load(words, {T::WD, t.name, 0}, a, i);
        Emit_clrf(t.name + "HH");
        Emit_clrf(t.name + "HHH");
        return;
    }
    const int32_t core = Writer_core();
    if (i.form == F::WD && core != Core_16bit) i.form = F::BT;
    Begin_crossing(a);
    if (core == Core_16bit || Crossing.active || Array_in_one_bank(a)) {
        Address_part(words, a, i, true);
        const bool irp = Irp_needed(a);
        if (irp) Emit_bsf("STATUS", 7);
        Read_part(words, t, a);
        if (irp) Emit_bcf("STATUS", 7);
    } else if (core == Core_14bit) {
        Load_library_14(words, t, a, i);
    } else {
        Load_library_12(words, t, a, i);
    }
}

Element_index Idx(F form, const std::string& text = "", int bit = 0) { return {form, text, bit}; }

void Sb(F value, const std::string& x, int xb, const std::string& a, const Element_index& i) {
    Store(false, {value, x, xb}, a, i);
}
void Sw(F value, const std::string& x, int xb, const std::string& a, const Element_index& i) {
    Store(true, {value, x, xb}, a, i);
}
void Lb(T target, const std::string& t, int tb, const std::string& a, const Element_index& i) {
    Load(false, {target, t, tb}, a, i);
}
void Lw(T target, const std::string& t, int tb, const std::string& a, const Element_index& i) {
    Load(true, {target, t, tb}, a, i);
}

}  // namespace

// ---- Store members ------------------------------------------------------------------------
// clang-format off
void Store_byte_element_BT_WR(const std::string& x, const std::string& a) { Sb(F::BT, x, 0, a, Idx(F::WR)); }
void Store_byte_element_BT_BT(const std::string& x, const std::string& a, const std::string& i) { Sb(F::BT, x, 0, a, Idx(F::BT, i)); }
void Store_byte_element_BT_NM(const std::string& x, const std::string& a, const std::string& n) { Sb(F::BT, x, 0, a, Idx(F::NM, n)); }
void Store_byte_element_BT_WD(const std::string& x, const std::string& a, const std::string& i) { Sb(F::BT, x, 0, a, Idx(F::WD, i)); }
void Store_byte_element_BT_BI(const std::string& x, const std::string& a, const std::string& v, int b) { Sb(F::BT, x, 0, a, Idx(F::BI, v, b)); }
void Store_byte_element_NM_WR(const std::string& k, const std::string& a) { Sb(F::NM, k, 0, a, Idx(F::WR)); }
void Store_byte_element_NM_BT(const std::string& k, const std::string& a, const std::string& i) { Sb(F::NM, k, 0, a, Idx(F::BT, i)); }
void Store_byte_element_NM_NM(const std::string& k, const std::string& a, const std::string& n) { Sb(F::NM, k, 0, a, Idx(F::NM, n)); }
void Store_byte_element_NM_WD(const std::string& k, const std::string& a, const std::string& i) { Sb(F::NM, k, 0, a, Idx(F::WD, i)); }
void Store_byte_element_NM_BI(const std::string& k, const std::string& a, const std::string& v, int b) { Sb(F::NM, k, 0, a, Idx(F::BI, v, b)); }
void Store_byte_element_WD_WR(const std::string& x, const std::string& a) { Sb(F::WD, x, 0, a, Idx(F::WR)); }
void Store_byte_element_WD_BT(const std::string& x, const std::string& a, const std::string& i) { Sb(F::WD, x, 0, a, Idx(F::BT, i)); }
void Store_byte_element_WD_NM(const std::string& x, const std::string& a, const std::string& n) { Sb(F::WD, x, 0, a, Idx(F::NM, n)); }
void Store_byte_element_WD_WD(const std::string& x, const std::string& a, const std::string& i) { Sb(F::WD, x, 0, a, Idx(F::WD, i)); }
void Store_byte_element_WD_BI(const std::string& x, const std::string& a, const std::string& v, int b) { Sb(F::WD, x, 0, a, Idx(F::BI, v, b)); }
void Store_byte_element_BI_WR(const std::string& x, int xb, const std::string& a) { Sb(F::BI, x, xb, a, Idx(F::WR)); }
void Store_byte_element_BI_BT(const std::string& x, int xb, const std::string& a, const std::string& i) { Sb(F::BI, x, xb, a, Idx(F::BT, i)); }
void Store_byte_element_BI_NM(const std::string& x, int xb, const std::string& a, const std::string& n) { Sb(F::BI, x, xb, a, Idx(F::NM, n)); }
void Store_byte_element_BI_WD(const std::string& x, int xb, const std::string& a, const std::string& i) { Sb(F::BI, x, xb, a, Idx(F::WD, i)); }
void Store_byte_element_BI_BI(const std::string& x, int xb, const std::string& a, const std::string& v, int b) { Sb(F::BI, x, xb, a, Idx(F::BI, v, b)); }

void Store_word_element_BT_WR(const std::string& x, const std::string& a) { Sw(F::BT, x, 0, a, Idx(F::WR)); }
void Store_word_element_BT_BT(const std::string& x, const std::string& a, const std::string& i) { Sw(F::BT, x, 0, a, Idx(F::BT, i)); }
void Store_word_element_BT_NM(const std::string& x, const std::string& a, const std::string& n) { Sw(F::BT, x, 0, a, Idx(F::NM, n)); }
void Store_word_element_BT_WD(const std::string& x, const std::string& a, const std::string& i) { Sw(F::BT, x, 0, a, Idx(F::WD, i)); }
void Store_word_element_BT_BI(const std::string& x, const std::string& a, const std::string& v, int b) { Sw(F::BT, x, 0, a, Idx(F::BI, v, b)); }
void Store_word_element_NM_WR(const std::string& k, const std::string& a) { Sw(F::NM, k, 0, a, Idx(F::WR)); }
void Store_word_element_NM_BT(const std::string& k, const std::string& a, const std::string& i) { Sw(F::NM, k, 0, a, Idx(F::BT, i)); }
void Store_word_element_NM_NM(const std::string& k, const std::string& a, const std::string& n) { Sw(F::NM, k, 0, a, Idx(F::NM, n)); }
void Store_word_element_NM_WD(const std::string& k, const std::string& a, const std::string& i) { Sw(F::NM, k, 0, a, Idx(F::WD, i)); }
void Store_word_element_NM_BI(const std::string& k, const std::string& a, const std::string& v, int b) { Sw(F::NM, k, 0, a, Idx(F::BI, v, b)); }
void Store_word_element_WD_WR(const std::string& x, const std::string& a) { Sw(F::WD, x, 0, a, Idx(F::WR)); }
void Store_word_element_WD_BT(const std::string& x, const std::string& a, const std::string& i) { Sw(F::WD, x, 0, a, Idx(F::BT, i)); }
void Store_word_element_WD_NM(const std::string& x, const std::string& a, const std::string& n) { Sw(F::WD, x, 0, a, Idx(F::NM, n)); }
void Store_word_element_WD_WD(const std::string& x, const std::string& a, const std::string& i) { Sw(F::WD, x, 0, a, Idx(F::WD, i)); }
void Store_word_element_WD_BI(const std::string& x, const std::string& a, const std::string& v, int b) { Sw(F::WD, x, 0, a, Idx(F::BI, v, b)); }
void Store_word_element_BI_WR(const std::string& x, int xb, const std::string& a) { Sw(F::BI, x, xb, a, Idx(F::WR)); }
void Store_word_element_BI_BT(const std::string& x, int xb, const std::string& a, const std::string& i) { Sw(F::BI, x, xb, a, Idx(F::BT, i)); }
void Store_word_element_BI_NM(const std::string& x, int xb, const std::string& a, const std::string& n) { Sw(F::BI, x, xb, a, Idx(F::NM, n)); }
void Store_word_element_BI_WD(const std::string& x, int xb, const std::string& a, const std::string& i) { Sw(F::BI, x, xb, a, Idx(F::WD, i)); }
void Store_word_element_BI_BI(const std::string& x, int xb, const std::string& a, const std::string& v, int b) { Sw(F::BI, x, xb, a, Idx(F::BI, v, b)); }

// ---- Load members -------------------------------------------------------------------------
void Load_byte_element_WR_WR(const std::string& a) { Lb(T::WR, "", 0, a, Idx(F::WR)); }
void Load_byte_element_BT_WR(const std::string& a, const std::string& t) { Lb(T::BT, t, 0, a, Idx(F::WR)); }
void Load_byte_element_WR_BT(const std::string& a, const std::string& i) { Lb(T::WR, "", 0, a, Idx(F::BT, i)); }
void Load_byte_element_WR_NM(const std::string& a, const std::string& n) { Lb(T::WR, "", 0, a, Idx(F::NM, n)); }
void Load_byte_element_WR_WD(const std::string& a, const std::string& i) { Lb(T::WR, "", 0, a, Idx(F::WD, i)); }
void Load_byte_element_BT_BT(const std::string& a, const std::string& i, const std::string& t) { Lb(T::BT, t, 0, a, Idx(F::BT, i)); }
void Load_byte_element_BT_NM(const std::string& a, const std::string& n, const std::string& t) { Lb(T::BT, t, 0, a, Idx(F::NM, n)); }
void Load_byte_element_BT_WD(const std::string& a, const std::string& i, const std::string& t) { Lb(T::BT, t, 0, a, Idx(F::WD, i)); }
void Load_byte_element_WR_BI(const std::string& a, const std::string& v, int b) { Lb(T::WR, "", 0, a, Idx(F::BI, v, b)); }
void Load_byte_element_BT_BI(const std::string& a, const std::string& v, int b, const std::string& t) { Lb(T::BT, t, 0, a, Idx(F::BI, v, b)); }
void Load_byte_element_WD_BI(const std::string& a, const std::string& v, int b, const std::string& t) { Lb(T::WD, t, 0, a, Idx(F::BI, v, b)); }

void Load_word_element_BT_WR(const std::string& a, const std::string& t) { Lw(T::BT, t, 0, a, Idx(F::WR)); }
void Load_word_element_WD_WR(const std::string& a, const std::string& t) { Lw(T::WD, t, 0, a, Idx(F::WR)); }
void Load_word_element_WR_BT(const std::string& a, const std::string& i) { Lw(T::WR, "", 0, a, Idx(F::BT, i)); }
void Load_word_element_WR_NM(const std::string& a, const std::string& n) { Lw(T::WR, "", 0, a, Idx(F::NM, n)); }
void Load_word_element_WR_WD(const std::string& a, const std::string& i) { Lw(T::WR, "", 0, a, Idx(F::WD, i)); }
void Load_word_element_BT_BT(const std::string& a, const std::string& i, const std::string& t) { Lw(T::BT, t, 0, a, Idx(F::BT, i)); }
void Load_word_element_WD_BT(const std::string& a, const std::string& i, const std::string& t) { Lw(T::WD, t, 0, a, Idx(F::BT, i)); }
void Load_word_element_DW_BT(const std::string& a, const std::string& i, const std::string& t) { Lw(T::DW, t, 0, a, Idx(F::BT, i)); }
void Load_word_element_BT_NM(const std::string& a, const std::string& n, const std::string& t) { Lw(T::BT, t, 0, a, Idx(F::NM, n)); }
void Load_word_element_WD_NM(const std::string& a, const std::string& n, const std::string& t) { Lw(T::WD, t, 0, a, Idx(F::NM, n)); }
void Load_word_element_DW_NM(const std::string& a, const std::string& n, const std::string& t) { Lw(T::DW, t, 0, a, Idx(F::NM, n)); }
void Load_word_element_BT_WD(const std::string& a, const std::string& i, const std::string& t) { Lw(T::BT, t, 0, a, Idx(F::WD, i)); }
void Load_word_element_WD_WD(const std::string& a, const std::string& i, const std::string& t) { Lw(T::WD, t, 0, a, Idx(F::WD, i)); }
void Load_word_element_DW_WD(const std::string& a, const std::string& i, const std::string& t) { Lw(T::DW, t, 0, a, Idx(F::WD, i)); }
void Load_word_element_BI_BT(const std::string& a, const std::string& i, const std::string& t, int tb) { Lw(T::BI, t, tb, a, Idx(F::BT, i)); }
void Load_word_element_BI_NM(const std::string& a, const std::string& n, const std::string& t, int tb) { Lw(T::BI, t, tb, a, Idx(F::NM, n)); }
void Load_word_element_BI_WD(const std::string& a, const std::string& i, const std::string& t, int tb) { Lw(T::BI, t, tb, a, Idx(F::WD, i)); }
void Load_word_element_WR_BI(const std::string& a, const std::string& v, int b) { Lw(T::WR, "", 0, a, Idx(F::BI, v, b)); }
void Load_word_element_BT_BI(const std::string& a, const std::string& v, int b, const std::string& t) { Lw(T::BT, t, 0, a, Idx(F::BI, v, b)); }
void Load_word_element_WD_BI(const std::string& a, const std::string& v, int b, const std::string& t) { Lw(T::WD, t, 0, a, Idx(F::BI, v, b)); }
void Load_word_element_DW_BI(const std::string& a, const std::string& v, int b, const std::string& t) { Lw(T::DW, t, 0, a, Idx(F::BI, v, b)); }
void Load_word_element_BI_BI(const std::string& a, const std::string& v, int b, const std::string& t, int tb) { Lw(T::BI, t, tb, a, Idx(F::BI, v, b)); }
// clang-format on

}  // namespace quarlo
