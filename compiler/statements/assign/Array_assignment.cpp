/*
 * Compiles an assignment whose target is one element of a BYTE or WORD array.
 * Compile_element_assignment parses the index into an Element_store, steps over the '=' and lets
 * Compile_right_side call back one of the road functions by the shape of the value. A road forms
 * the value, mostly in a temporary, and hands it to Store_element_member with the kept index. The
 * Element_store is shared by all these steps: it knows whether the index still sits in W, which
 * the next emitted code may overwrite, and it counts the temporaries to give back at the end.
 */
#include "statements/assign/Array_assignment.h"
#include "statements/Statement_operands.h"

#include "symbols/Array_index.h"
#include "source/Compile_state.h"
#include "writer/Constant_loaders.h"
#include "source/Keyword_table.h"
#include "statements/flow/Macros.h"
#include "writer/Mnemonics.h"
#include "source/Messages.h"
#include "symbols/Operand_classification.h"
#include "source/Scanner.h"
#include "symbols/System_variables.h"
#include "writer/Typed_moves.h"
#include "symbols/Variable_table.h"
#include "expressions/Div32_dividend.h"
#include "expressions/Expression_compiler.h"
#include "expressions/Expression_parser.h"
#include "expressions/Expression_prescan.h"
#include "expressions/Expression_state.h"
#include "expressions/Operator_dispatch.h"
#include "expressions/Unary_generators.h"
#include "statements/assign/Array_elements.h"
#include "statements/assign/Assignment_statement.h"
#include "statements/functions/Function_dispatcher.h"
#include "statements/tables/Table_front_end.h"

namespace quarlo {

namespace {

using F = Element_form;

// One assignment into an element: the target array, its kept index and the
// temporaries taken (given back in reverse order at the end).
struct Element_store {
    bool words = false;
    std::string array;
    Element_index index;
    // Free_temp_variable takes no name, so this count must match the temporaries taken: one missed
    // stays taken, one too many frees somebody else's.
    int temps = 0;

    int32_t Element_kind() const { return words ? Kind_word : Kind_byte; }
    F Element_value_form() const { return words ? F::WD : F::BT; }

    // Code is about to be written before the store: an index in W goes into
    // a BYTE temporary first.
    void Keep_index() {
        // Once saved, the form is BT and further calls emit nothing, so a road may call this, or
        // Value_temp, more than once.
        if (index.form != F::WR) return;
        const std::string temp = New_temp_variable(Kind_byte);
        ++temps;
        Emit_store_w(temp);
        index = {F::BT, temp, 0};
    }
    // The index is saved before the value's temporary is taken, so a road that starts here may
    // emit code that changes W.
    std::string Value_temp() {
        Keep_index();
        ++temps;
        return New_temp_variable(Element_kind());
    }
    void Store(F form, const std::string& value, int bit = 0) {
        Store_element_member(words, form, value, bit, array, index);
    }
    void Store_temp(const std::string& temp) { Store(Element_value_form(), temp); }
    // Meant to run once per assignment: the loop leaves temps at -1, not 0.
    void Release() {
        while (temps-- > 0) Free_temp_variable();
    }
};

// Source and destination are the same temporary at the element's own width. A sign of 0 emits
// nothing.
void Sign_in_place(char sign, const Element_store& e, const std::string& temp) {
    if (sign != '-' && sign != '~') return;
    const Kind_word_code word = e.words ? Kind_word_code::WD : Kind_word_code::BT;
    if (const Unary_member* member = Find_unary_member(sign, word, word)) member->call(temp, 0, temp, 0);
}

void Function_road(char sign, Element_store& e) {
    Get_token();
    const std::string word = Source.Token_buffer;
    if (!Is_dispatched_function_word(word) && Find_function_word(word) == nullptr)
        return Report_error(Error_unsupported_type, word);
    // Stays empty when no hook is installed or the hook has no compiler for the word. Both end in
    // the message below, before a temporary is taken.
    Value_compiler compiler;
    if (Factor_hooks.Function_word) compiler = Factor_hooks.Function_word(word);
    if (!compiler) return Report_error(Error_text, "'" + word + "' is not supported by this compiler yet");
    const std::string temp = e.Value_temp();
    // A table that yields nothing leaves the element as it was.
    Compile_function_then_store(
        word, compiler, e.Element_kind(), temp, 0,
        [&] {
            // The sign is worked into the temporary first, so the element is written once, with
            // its final value.
            Sign_in_place(sign, e, temp);
            e.Store_temp(temp);
        });
}

void Macro_road(char sign, Element_store& e) {
    Get_token();
    const std::string macro = Source.Token_buffer;
    const std::string temp = e.Value_temp();
    // The macro's result lands in the temporary and not in the element, which leaves the sign to
    // be applied before the one store.
    Compile_macro_call(1, macro, e.Element_kind(), temp, 0);
    Sign_in_place(sign, e, temp);
    e.Store_temp(temp);
}

// A lone operand in parentheses ("A[I] = (-X)", "A[I] = (ABS X)"): its
// value is formed in a temporary of the element's kind, as the assignment
// to a variable forms it, then stored.
void Parenthesised_operand_road(char sign, Element_store& e) {
    const std::string temp = e.Value_temp();
    Compile_lone_operand(sign, e.Element_kind(), temp, 0);
    e.Store_temp(temp);
}

// Takes no sign, unlike the other roads: the expression callback passes none.
void Expression_road(Element_store& e) {
    const std::string temp = e.Value_temp();
    Watch_folded_products();
    Compile_expression_into(e.Element_kind(), temp, 0);
    Leave_watched_product();
    e.Store_temp(temp);
}

// Another array's element as the value: loaded into a temporary (WORD when
// both arrays are WORD arrays), then stored.
void Element_copy(char sign, Element_store& e, int32_t source_kind) {
    const bool source_words = source_kind == Kind_word_array;
    // Loading the source element needs W and the address registers, so the target's index must
    // leave W before it.
    e.Keep_index();
    const bool both_words = e.words && source_words;
    // With mixed widths one byte is enough: a WORD source gives its low byte to a BYTE element,
    // and a BYTE source in a WORD element gets a high byte of 0 from the store.
    const std::string temp = New_temp_variable(both_words ? Kind_word : Kind_byte);
    ++e.temps;
    if (source_words) Load_word_array_element(both_words ? Kind_word : Kind_byte, temp, 0);
    else Load_byte_array_element(Kind_byte, temp, 0);
    // A second temporary is needed because the loaded one may be narrower than the element: minus
    // 5 is 251 in a byte but 65531 in a word.
    if (sign == '-' || sign == '~') {
        // The sign is applied at the element's width.
        const std::string value = e.Value_temp();
        const Kind_word_code from = both_words ? Kind_word_code::WD : Kind_word_code::BT;
        const Kind_word_code to = e.words ? Kind_word_code::WD : Kind_word_code::BT;
        if (const Unary_member* member = Find_unary_member(sign, from, to)) member->call(temp, 0, value, 0);
        return e.Store_temp(value);
    }
    e.Store(both_words ? F::WD : F::BT, temp);
}

void Single_operand_road(char sign, Element_store& e) {
    Right_side_operand read;
    if (!Read_right_side_operand(sign, e.Element_kind(), read)) return;
    const std::string& text = read.text;
    Operand_record source;
    source.kind = read.kind;
    source.assembler_name = read.name;
    source.bit_number = read.bit;
    const bool signed_value = sign == '-' || sign == '~';
    switch (source.kind) {
        case Kind_byte_array:
        case Kind_word_array: return Element_copy(sign, e, source.kind);
        case Kind_float_constant: return Report_error(Error_text, "INVALID value for a BYTE ARRAY variable");
        case Kind_float: return Report_error(Error_unsupported_type, "FLOAT");
        case Kind_label: {
            const std::string temp = e.Value_temp();
            // A WORD element takes the whole address, a BYTE element its low byte: 0x1234 is
            // stored as 0x34.
            if (e.words) Load_address_to_word(source.assembler_name, temp);
            else Load_low_to_byte(source.assembler_name, temp);
            Sign_in_place(sign, e, temp);
            return e.Store_temp(temp);
        }
        case Kind_wreg: {
            // The value is only in W: kept in a temporary before the store
            // forms the element's address.
            const std::string temp = e.Value_temp();
            Emit_store_w(temp);
            // W fills only the low byte. The high byte must be cleared before the sign is applied,
            // or it would hold whatever the temporary held before.
            if (e.words) Emit_clrf(temp + "H");
            Sign_in_place(sign, e, temp);
            return e.Store_temp(temp);
        }
        // These kinds leave the switch and are stored below, through a temporary only when signed.
        case Kind_constant:
        case Kind_byte:
        case Kind_word:
        case Kind_dword:
        case Kind_bit: break;
        default: return Report_error(Error_unsupported_type, text);
    }
    if (signed_value) {
        const std::string temp = e.Value_temp();
        // A constant has the form NM of its own. Kind_word_of is dereferenced unchecked, so a kind
        // added to the group above must have a word code.
        const Kind_word_code from =
            source.kind == Kind_constant ? Kind_word_code::NM : *Kind_word_of(source.kind);
        const Kind_word_code to = e.words ? Kind_word_code::WD : Kind_word_code::BT;
        if (const Unary_member* member = Find_unary_member(sign, from, to))
            member->call(source.assembler_name, source.bit_number, temp, 0);
        return e.Store_temp(temp);
    }
    // Without a sign no temporary is used, and the index may still be in W: the store generators
    // must then receive it before any other code is emitted.
    switch (source.kind) {
        case Kind_constant: return e.Store(F::NM, source.assembler_name);
        case Kind_byte: return e.Store(F::BT, source.assembler_name);
        case Kind_word: return e.Store(F::WD, source.assembler_name);
        // A DWORD's name addresses its lowest byte, so it is passed as a WORD or BYTE: 0x12345678
        // stores 0x5678 or 0x78.
        case Kind_dword: return e.Store(e.words ? F::WD : F::BT, source.assembler_name);
        default: return e.Store(F::BI, source.assembler_name, source.bit_number);
    }
}

}  // namespace

void Compile_element_assignment(int32_t array_kind, const std::string& array) {
    Element_store e;
    e.words = array_kind == Kind_word_array;
    e.array = array;
    Parse_array_index(2);
    // Copied because Symbols.Array_index is shared: an index read on the right side could replace
    // the target's.
    const Array_index_record record = Symbols.Array_index;
    if (!Element_index_form(record.kind, e.index.form)) return Report_error(Error_unsupported_type, "FLOAT");
    // An index in W has no register to name, so its text stays empty until Keep_index gives it
    // one.
    e.index.text = record.kind == Kind_expression_in_w ? "" : record.text;
    e.index.bit = record.bit_number;

    auto& line = Source.Current_line;
    if (Peek_char() != '=') return Report_error(Error_text, "Assignment operator '=' missing");
    line.cursor += 1;
    // The store's index check reads the high byte first.
    if (const Ordered_read read = Read_in_own_order(record.text, record.kind); read.temporary) {
        // Only the name changes, the form stays. The temporary was taken by Read_in_own_order but
        // is counted here, so Release gives it back too.
        e.index.text = read.name;
        ++e.temps;
    }
    Compile_right_side({
        .function_word = [&](char sign) { Function_road(sign, e); },
        .macro = [&](char sign) { Macro_road(sign, e); },
        .expression = [&] { Expression_road(e); },
        .lone_operand =
            [&](char sign) {
                // A constant expression, in parentheses too, is one number.
                Watch_folded_products();
                // Unsigned "(60000 + 10000)" is read by Single_operand_road as 70000. After a
                // sign, parentheses take the temporary road even around a constant.
                if (Peek_char() == '(' && (sign != 0 || !Constant_expression_ahead()))
                    Parenthesised_operand_road(sign, e);
                else Single_operand_road(sign, e);
                Leave_watched_product();
            },
    });
    // Reached after a road that reported an error as well, since roads return here. The early
    // returns above come before e counts any temporary.
    e.Release();
}

}  // namespace quarlo
