/*
 * Emits the call to the keypad routine and the moves that bring its byte into the caller's target.
 * The port checks come before the routine is requested, so a refused INKEY emits no call. The core
 * then splits the work: the 12-bit branch copies the key out of PP0, the other branch stores it
 * from W, so each has its own switch over the target kind.
 */
#include "statements/functions/Inkey_function.h"

#include "source/Compile_state.h"
#include "writer/Constant_loaders.h"
#include "symbols/Device_file.h"
#include "writer/Flow_writers.h"
#include "source/Messages.h"
#include "writer/Requirement_flags.h"
#include "symbols/Settings_record.h"
#include "symbols/System_variables.h"
#include "writer/Typed_moves.h"
#include "symbols/Variable_table.h"
#include "writer/Writer_context.h"
#include "statements/io/Pin_commands.h"

namespace quarlo {

void Inkey_function(int32_t kind, const std::string& target, int32_t bit) {
    // Put back at the end, so the expression around INKEY finds the operand kind it had before the
    // moves below.
    const int32_t found_kind = Symbols.Current_operand.kind;
    Emit_line_label();
    if (Device.Port_count < 2) {
        Report_error(Error_text, "Not Enough pins for a KEYPAD on this device");
        return;
    }
    if (!Declared_port_present(Settings.KEYPAD_PORT, "KEYPAD_PORT")) return;
    // The scan drives bits 0 to 3 of the keypad's port and reads bits 4 to 7.
    for (int pin = 0; pin < 8; ++pin) Warn_if_pin_analogue(Settings.KEYPAD_PORT, pin);
    const bool twelve = Writer_core() == Core_12bit;
    Declare_system_variable(twelve ? "PP0" : "PP7");
    Request_routine("Keypad_required");
    Emit_call("inkey");
    if (twelve) {
        // The key is in PP0; W-register targets receive it in W.
        switch (kind) {
            case Kind_byte: Move_byte("PP0", target); break;
            case Kind_word:
            case Kind_word_array: Move_byte_to_word("PP0", target); break;
            case Kind_dword: Move_byte_to_dword("PP0", target); break;
            case Kind_bit: Copy_bit0_to_bit("PP0", target, bit); break;
            case Kind_byte_array:
            case Kind_wreg: Move_byte_to_w("PP0"); break;
            // A FLOAT target ends here, as this branch has no case for it; the W branch below
            // does.
            default: Report_error(Error_unsupported_type, target); break;
        }
    } else {
        switch (kind) {
            case Kind_byte: Emit_store_w(target); break;
            case Kind_word:
            case Kind_word_array: Store_w_to_word(target); break;
            case Kind_dword: Store_w_to_dword(target); break;
            case Kind_float: Store_w_to_float(target); break;
            case Kind_bit: Store_w_to_bit(target, bit); break;
            // A BYTE array element counts as W here: the caller stores it from there.
            default: break;  // the key stays in W
        }
    }
    Symbols.Current_operand.kind = found_kind;
}

}  // namespace quarlo
