#include "statements/functions/Peek_function.h"

#include <string>

#include "writer/Bank_selection.h"
#include "source/Compile_state.h"
#include "writer/Constant_loaders.h"
#include "writer/Float_format.h"
#include "writer/Handler_context.h"
#include "source/Messages.h"
#include "writer/Mnemonics.h"
#include "symbols/Operand_classification.h"
#include "symbols/Ram_banks.h"
#include "source/Scanner.h"
#include "writer/Typed_moves.h"
#include "symbols/Variable_table.h"
#include "writer/Writer_context.h"
#include "statements/Statement_operands.h"

namespace quarlo {

namespace {

// W := the byte at the RAM address, read through FSR and INDF, so that the
// bank selected for direct access does not matter. On the 14-bit core IRP
// reaches addresses from 256 and is cleared again; on the 12-bit core FSR's
// bank bits select the direct bank too, and are put back to the bank the
// code had selected.
void Read_address_into_w(int64_t address) {
    Emit_movlw(std::to_string(address & 255));
    Emit_movwf("FSR");
    const bool high = Irp_needed_for(static_cast<int32_t>(address));
    if (high) Emit_bsf("STATUS", 7);
    Emit_movfw("INDF");
    if (high) Emit_bcf("STATUS", 7);
    if (Writer_core() != Core_12bit || Bank.Current_bank == Unknown_bank) return;
    for (int bit : {5, 6}) {
        if (((Bank.Current_bank >> (bit - 5)) & 1) != 0) Emit_bsf("FSR", bit);
        else Emit_bcf("FSR", bit);
    }
}

void Store_w(int32_t kind, const std::string& name, int32_t bit) {
    switch (kind) {
        case Kind_byte: return Emit_store_w(name);
        case Kind_word: return Store_w_to_word(name);
        case Kind_dword: return Store_w_to_dword(name);
        case Kind_float: return Store_w_to_float(name);
        case Kind_bit: return Store_w_to_bit(name, bit);
        default: return;  // W and array-element targets keep W
    }
}

void Move_from(const std::string& source, int32_t kind, const std::string& name, int32_t bit) {
    switch (kind) {
        case Kind_byte: return Move_byte(source, name);
        case Kind_word: return Move_byte_to_word(source, name);
        case Kind_dword: return Move_byte_to_dword(source, name);
        case Kind_float: return Move_byte_to_float(source, name);
        case Kind_bit: return Copy_bit0_to_bit(source, name, bit);
        default: return Move_byte_to_w(source);
    }
}

}  // namespace

void Peek_function(int32_t kind, const std::string& name, int32_t bit) {
    const int32_t saved_kind = Symbols.Current_operand.kind;
    Peek_char();
    const uint32_t start = Source.Current_line.cursor;
    std::string text = Read_argument_text();
    const std::string token = text;
    if (text.empty()) {
        Report_error_code(Error_value_missing);
    } else {
        const auto& line = Source.Current_line;
        const std::string written = line.text.substr(start, line.cursor - start);
        Classify_statement_operand(text);
        const Operand_record operand = Symbols.Current_operand;
        switch (operand.kind) {
            case Kind_byte:
            case Kind_word:
            case Kind_dword:
            case Kind_float:
            case Kind_bit:  // the register that holds the bit
                Move_from(operand.assembler_name, kind, name, bit);
                break;
            case Kind_constant: {
                if (!Address_on_part(Constant_operand_value(operand), "PEEK " + written, token)) break;
                const int64_t address = Constant_operand_value(operand).bits;
                Note_register_address(address);
                if (Core_16()) {
                    Move_from(std::to_string(address), kind, name, bit);
                } else {
                    Read_address_into_w(address);
                    Store_w(kind, name, bit);
                }
                break;
            }
            default: Report_error(Error_unsupported_type, text); break;
        }
    }
    Symbols.Current_operand.kind = saved_kind;
}

}  // namespace quarlo
