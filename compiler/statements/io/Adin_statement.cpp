// ADIN channel, variable and ADIN channel as a function: one conversion of
// the A/D converter through the library routine rd@ad, which takes the
// channel in W and leaves the result in W and PP7 (low byte) and PP7H.
#include <cstdint>
#include <string>

#include "source/Compile_state.h"
#include "writer/Constant_loaders.h"
#include "symbols/Analogue_pins.h"
#include "symbols/Device_file.h"
#include "writer/Flow_writers.h"
#include "writer/Float_format.h"
#include "source/Messages.h"
#include "symbols/Operand_classification.h"
#include "writer/Requirement_flags.h"
#include "source/Scanner.h"
#include "symbols/Settings_record.h"
#include "symbols/System_variables.h"
#include "writer/Typed_moves.h"
#include "symbols/Variable_table.h"
#include "expressions/Expression_compiler.h"
#include "expressions/Expression_parser.h"
#include "expressions/Expression_prescan.h"
#include "statements/io/Memory_operands.h"
#include "statements/Statement_operands.h"
#include "statements/io/Memory_statements.h"

namespace quarlo {

namespace {

// The channel into W. A constant channel past the part's channel field is
// refused; one the field holds that is no pin of the part is the
// converter's own input (a reference), taken with a warning and no pin
// made analogue for it. False when the statement ends.
bool Load_channel() {
    if (Argument_is_computed()) {
        Compile_expression_into(Kind_wreg, "NONE", 0);
        return true;
    }
    Line_operand x;
    if (!Read_line_operand(x)) return false;
    switch (x.kind) {
        case Kind_byte: Move_byte_to_w(x.name); break;
        case Kind_word: Move_word_to_w(x.name); break;
        case Kind_dword: Move_dword_to_w(x.name); break;
        case Kind_bit: Move_bit_to_w(x.name, x.bit); break;
        case Kind_constant: {
            const int64_t channel = x.value().bits;
            const std::string number = std::to_string(channel);
            switch (Adc_channel_presence(channel)) {
                case Channel_presence::past_field:
                    Report_error(Error_text, "No A/D channel AN" + number + " on this device");
                    return false;
                case Channel_presence::own_input:
                    Report_warning(Warning_text, "A/D channel AN" + number +
                                                     " is no pin of this device: ADIN reads the converter's own "
                                                     "channel " + number);
                    break;
                case Channel_presence::pin: break;
            }
            Load_w_constant(std::to_string(channel & 255u));
            break;
        }
        case Kind_float_constant: Load_w_float_constant(x.value().float_text); break;
        case Kind_byte_array: Load_array_operand(x, Kind_wreg, ""); break;
        case Kind_word_array: Load_array_operand(x, Kind_wreg, "WREG"); break;
        case Kind_float: Move_float_to_w(x.name); break;
        default: break;
    }
    return true;
}

void Store_adin_element(bool word, int32_t source_kind) {
    const Value_compiler& store = word ? Factor_hooks.Store_word_array_element : Factor_hooks.Store_byte_array_element;
    if (store) return store(source_kind, "PP7", 0);
    Report_error(Error_text, std::string("Internal compiler error: ") +
                                 (word ? "Store_word_array_element" : "Store_byte_array_element") + " not yet built");
}

// The result into the target; wide: the converter gives more than 8 bits.
void Store_result(bool is_function, bool wide, int32_t kind, const std::string& name, int32_t bit) {
    switch (kind) {
        case Kind_byte: Emit_store_w(name); break;
        case Kind_word:
            if (wide) Store_w_pair_to_word("PP7", name);
            else Store_w_to_word(name);
            break;
        case Kind_dword:
            if (wide) Move_word_to_dword("PP7", name);
            else Store_w_to_dword(name);
            break;
        case Kind_bit: Store_w_to_bit(name, bit); break;
        case Kind_float:
            if (wide) Move_word_to_float("PP7", name);
            else Store_w_to_float(name);
            break;
        case Kind_byte_array:
            if (!is_function) Store_adin_element(false, Kind_byte);
            break;
        case Kind_word_array:
            if (!is_function) Store_adin_element(true, wide ? Kind_word : Kind_byte);
            else if (wide) Store_w_pair_to_word("PP7", name);
            break;
        default: break;  // W: the low byte stays there
    }
}

}  // namespace

void Compile_adin(int is_function, int32_t kind, const std::string& name, int32_t bit) {
    const int32_t saved_kind = Symbols.Current_operand.kind;
    for (const char* pp : {"PP0", "PP0H", "PP3", "PP4", "PP7", "PP7H"}) Declare_system_variable(pp);
    Emit_line_label();
    if (Device.ONBOARD_ADC == 0) return Report_error(Error_text, "No A/D Converter on this Device");
    if (Settings.ADIN_RES == 0) Settings.ADIN_RES = Device.ADC_RESOLUTION;
    Request_routine(Adin_required);
    if (!Load_channel()) return;
    Emit_call("rd@ad");
    // A 12-bit routine returns through retlw: the result is in PP7.
    if (Device.Device_core == 12) Move_byte_to_w("PP7");
    int32_t target_kind = kind;
    std::string target = name;
    int32_t target_bit = bit;
    if (is_function == 0) {
        if (!Expect_comma()) return;
        Line_operand x;
        if (!Read_line_operand(x)) return;
        target_kind = x.kind;
        target = x.name;
        target_bit = x.bit;
        if (x.kind == Kind_byte_array || x.kind == Kind_word_array) {
            // The element is read from the line again by the store.
            Source.Current_line.cursor = x.start;
        }
    }
    Store_result(is_function != 0, Settings.ADIN_RES > 8, target_kind, target, target_bit);
    Symbols.Current_operand.kind = saved_kind;
    if (is_function == 0) Check_end_of_statement();
}

}  // namespace quarlo
