#include "statements/Statement_operands.h"

#include "source/Compile_state.h"
#include "source/Messages.h"
#include "source/Scanner.h"
#include "symbols/Device_file.h"
#include "symbols/Integer_operands.h"
#include "symbols/Part_memory.h"
#include "symbols/Settings_record.h"
#include "expressions/Expression_prescan.h"

namespace quarlo {

bool Port_missing(const std::string& text) {
    const std::string base = text.substr(0, text.find('.'));
    if (base.size() != 5 || base.rfind("PORT", 0) != 0 || base[4] < 'A' || base[4] > 'K') return false;
    if (Device_has_port(base[4]) || Lookup_variable(0, base)) return false;
    Report_error(Error_text, "The " + Settings.Device_name + " has no " + base);
    return true;
}

Statement_operand Read_argument_operand(std::string* text, Operand_record* operand) {
    if (Is_statement_end(Peek_char())) {
        Report_error_code(Error_value_missing);
        return Statement_operand::missing;
    }
    // The port is checked before the expression scan classifies the name.
    const uint32_t start = Source.Current_line.cursor;
    Get_token_dot();
    const std::string first = Source.Token_buffer;
    Source.Current_line.cursor = start;
    if (Port_missing(first)) return Statement_operand::missing;
    if (Prescan_expression() > 1) return Statement_operand::expression;
    Get_token_dot();
    *text = Source.Token_buffer;
    if (text->empty()) {
        Report_error_code(Error_value_missing);
        return Statement_operand::missing;
    }
    Classify_statement_operand(*text);
    *operand = Symbols.Current_operand;
    // A float constant is refused; the message quotes its value, a SYMBOL's
    // too, as if written in its place.
    if (Refused_float_constant(operand->kind, *text)) return Statement_operand::missing;
    return Statement_operand::operand;
}

bool Read_line_operand(Line_operand& operand) {
    Peek_char();
    operand.start = Source.Current_line.cursor;
    Get_token_dot();
    operand.text = Source.Token_buffer;
    if (operand.text.empty()) {
        Report_error_code(Error_value_missing);
        return false;
    }
    Classify_statement_operand(operand.text);
    const auto& op = Symbols.Current_operand;
    operand.kind = op.kind;
    operand.name = op.assembler_name;
    operand.bit = op.bit_number;
    operand.written_constant = Constant_operand_value(op);
    return true;
}



// The refusal of an address the part has no RAM or register at.
void Report_no_ram_at(const std::string& statement, const std::string& number) {
    Report_error(Error_text, statement + ": the " + Settings.Device_name + " has no RAM at address " + number);
}

bool Address_within_32_bits(const Operand_constant& address, const std::string& what, std::string_view written) {
    if (!address.past_32_bits()) return true;
    // A named constant is quoted as the number written in its place (POKE K
    // as POKE 4294967336), where `what` ends with the name.
    std::string statement = what;
    std::string number(written);
    if (!written.empty() && Is_name_start(written[0])) {
        number = address.as_written();
        if (statement.ends_with(written)) statement.replace(statement.size() - written.size(), written.size(), number);
    }
    Report_no_ram_at(statement, number);
    return false;
}

bool Address_on_part(const Operand_constant& address, const std::string& what, std::string_view written) {
    if (!Address_within_32_bits(address, what, written)) return false;
    if (!address.negative() && address.bits < static_cast<uint32_t>(Data_memory_size()) &&
        Data_place_of(static_cast<int32_t>(address.bits)) != Data_place::Nothing)
        return true;
    const int64_t named = address.negative() ? address.written : static_cast<int64_t>(address.bits);
    Report_no_ram_at(what, std::to_string(named));
    return false;
}

}  // namespace quarlo
