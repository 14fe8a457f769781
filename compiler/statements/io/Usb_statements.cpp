/*
 * Turns USBINIT, USBIN and USBOUT into calls of assembler routines for the on-board USB module.
 * USBIN and USBOUT follow one path: the descriptor setting and the support files are checked, the
 * comma-separated arguments are read and classified in turn, and only then is the transfer
 * written, with FSR pointed at the buffer, the routine called and a jump taken on a clear carry. A
 * helper that returns false ends the statement there. USBINIT reads no arguments and writes a
 * start call followed by a wait loop.
 */
#include "statements/io/Usb_statements.h"

#include <cstdint>
#include <string>

#include "source/Compile_state.h"
#include "writer/Constant_loaders.h"
#include "writer/Flow_writers.h"
#include "symbols/Labels.h"
#include "source/Messages.h"
#include "writer/Mnemonics.h"
#include "symbols/Operand_classification.h"
#include "symbols/Ram_banks.h"
#include "writer/Requirement_flags.h"
#include "source/Scanner.h"
#include "symbols/Settings_record.h"
#include "symbols/System_variables.h"
#include "symbols/Variable_table.h"
#include "writer/Writer_context.h"
#include "symbols/Device_file.h"
#include "library/core14/Library_setup_section.h"

namespace quarlo {

namespace {

const char* const No_descriptor = "USB DECRIPTOR FILE has not been specified";

// One operand of the argument list: read, classified, and what followed it.
struct Usb_operand {
    // Read_argument fills the text; the other fields keep their defaults until Classify runs on
    // the same operand.
    std::string text;
    int32_t kind = 0;
    std::string name;
    int32_t address = 0;
};

// Reads one argument: a single word followed by a comma or the end of the
// statement. Anything else after the word makes it an expression, reported
// with `expression_text`; a missing argument is error 15. False when the
// statement ends.
bool Read_argument(Usb_operand& operand, const char* expression_text) {
    const char first = Peek_char();
    if (Is_statement_end(first) || first == ',') {
        Report_error_code(Error_value_missing);
        return false;
    }
    Get_token_dot();
    operand.text = Source.Token_buffer;
    const char next = Peek_char();
    // The comma and the statement end are ruled out before the operator test, so neither can be
    // taken for the start of an expression.
    if (operand.text.empty() || (next != ',' && !Is_statement_end(next) && Is_operator_char(next))) {
        Report_error(Error_text, expression_text);
        return false;
    }
    return true;
}

// Copies the result out of the shared Symbols.Current_operand, because classifying the next
// argument writes there again while this one is still needed.
void Classify(Usb_operand& operand) {
    Classify_operand(1, operand.text);
    operand.kind = Symbols.Current_operand.kind;
    operand.name = Symbols.Current_operand.assembler_name;
    operand.address = Symbols.Current_operand.address;
}

// Endpoint, buffer: shared by USBIN and USBOUT. Endpoint 1 or another.
bool Read_endpoint_and_buffer(bool& endpoint1, Usb_operand& buffer) {
    Usb_operand endpoint;
    if (!Read_argument(endpoint, "ENDPOINT value must be a single constant")) return false;
    Classify(endpoint);
    if (endpoint.kind != Kind_constant) {
        Report_error(Error_text, "ENDPOINT value must be a single constant");
        return false;
    }
    // Endpoint 1 has its own routines; a constant with another value, such as 3, selects GetUSB2
    // or PutUSB2.
    endpoint1 = Evaluate_constant(endpoint.name) == 1;
    if (!Expect_comma()) return false;
    if (!Read_argument(buffer, "BUFFER variable must be an ARRAY type")) return false;
    Classify(buffer);
    if (buffer.kind != Kind_byte_array && buffer.kind != Kind_word_array) {
        Report_error(Error_text, "BUFFER variable must be an ARRAY type");
        return false;
    }
    return Expect_comma() != 0;
}

// The label: a name the program defines.
bool Read_label(std::string& label) {
    Usb_operand operand;
    if (!Read_argument(operand, "LABEL must be a valid BASIC label name")) return false;
    // The caller's label is assigned only after the lookup succeeds, so a failed read leaves it
    // unchanged.
    if (Find_label(1, operand.text) != 1) return false;
    label = operand.text;
    return true;
}

// FSR (and IRP for an address above 255) at the buffer; on the 16-bit core
// FSR0L and FSR0H at its address.
void Point_at_buffer(const Usb_operand& buffer, const std::string& operand) {
    // The address is split into two bytes: a buffer at 291 puts 35 in FSR0L and 1 in FSR0H.
    if (Device.Device_core == Core_16bit) {
        Emit_movlw(std::to_string(buffer.address & 255));
        Emit_movwf("FSR0L");
        Emit_movlw(std::to_string((buffer.address >> 8) & 255));
        Emit_movwf("FSR0H");
        return;
    }
    // FSR holds eight address bits on this core, and STATUS bit 7 (IRP) supplies the ninth.
    if (Irp_needed_for(buffer.address)) Emit_bsf("STATUS", 7);
    Emit_movlw(operand);
    Emit_movwf("FSR");
}

// After a USB routine: bank 0 and IRP 0 again, then the label on failure
// (carry clear).
void Return_and_check(const std::string& routine, const std::string& label) {
    // The carry is tested only after the second call, and USBIN stores W later still, so i@nt has
    // to preserve both.
    Emit_call(routine);
    Emit_call("i@nt");
    Emit_bit_jump(0, "STATUS", 0, label);
}

}  // namespace

bool Usb_support_files_ready() {
    // The flag is set before the search, so a failed search gives false only once in the life of
    // the flag.
    if (Settings.Usb_files_checked_flag != 0) return true;
    Settings.Usb_files_checked_flag = 1;
    std::string first;
    std::string others;
    for (const auto& file : Find_usb_support_files()) {
        // A path that is not empty means the file was found.
        if (!file.path.empty()) continue;
        if (first.empty()) {
            // The descriptor may also lie beside the program, so its message names both places.
            first = file.name == Settings.USB_DESCRIPTOR
                        ? "Cannot find USB descriptor file " + file.name +
                              ". Make sure it's beside the program or in the INC/USB folder (" + Usb_folder() + ")"
                        : "Cannot find " + file.name + " file. Make sure it's in the INC/USB folder (" +
                              Usb_folder() + "): the USB support files do not come with the compiler";
        } else {
            others += (others.empty() ? "" : ", ") + file.name;
        }
    }
    if (first.empty()) return true;
    // If USB_DEFS.INC and then USB_CH9.ASM are found missing, the first gets the full sentence and
    // the second is added as "(also missing: USB_CH9.ASM)".
    Report_error(Error_text, others.empty() ? first : first + " (also missing: " + others + ")");
    return false;
}

void Compile_usbinit() {
    for (const char* pp : {"PP0", "PP0H", "PP1", "PP1H"}) Declare_system_variable(pp);
    Request_routine("Delayus_required");
    // The counter gives each USBINIT its own loop label, so several in one program do not clash.
    const std::string label = "us@lb" + std::to_string(Counters.Table_label_counter++);
    Emit_movlw("16");
    Emit_call("dl@us");
    Emit_call("Init@USB");
    Emit_label(label);
    // The wait lasts as long as the host takes, so the watchdog is cleared inside the loop;
    // otherwise it could reset the device first.
    if (Settings.WATCHDOG != 0) Emit_clrwdt();
    // USWSTAT and CONFIG#STATE belong to the USB support files, not to the
    // program's variables: written as they stand.
    Emit_line("\tMovfw USWSTAT");
    // Only the low two bits of USWSTAT are compared. The Xorlw gives zero on a match, and the jump
    // goes back to the label while the zero flag (STATUS bit 2) is clear.
    Emit_andlw("3");
    Emit_line("\tXorlw CONFIG#STATE");
    Emit_bit_jump(0, "STATUS", 2, label);
    Check_end_of_statement();
}

void Compile_usbin() {
    Compile.Usb_statement_flag = 1;
    // The empty setting is tested before the file search, so a program without a descriptor gets
    // this message instead of one about missing files.
    if (Settings.USB_DESCRIPTOR.empty()) return Report_error(Error_own_line, No_descriptor);
    if (!Usb_support_files_ready()) return;
    Emit_line_label();
    bool endpoint1 = true;
    Usb_operand buffer;
    if (!Read_endpoint_and_buffer(endpoint1, buffer)) return;
    Usb_operand count;
    if (!Read_argument(count, "BUFFER COUNT must be a single variable type")) return;
    Classify(count);
    if (count.kind != Kind_byte && count.kind != Kind_word && count.kind != Kind_dword) {
        Report_error(Error_text, "BUFFER COUNT variable must be of a suitable type");
        return;
    }
    if (!Expect_comma()) return;
    std::string label;
    if (!Read_label(label)) return;
    // The whole statement has been read by this point, so a bad argument or trailing text stops it
    // before any transfer code is written.
    if (Check_end_of_statement()) return;
    Request_routine("Fin_required");
    Point_at_buffer(buffer, buffer.name);
    // The failure jump comes before the store, so the count variable keeps its old value when the
    // routine returns with the carry clear.
    Return_and_check(endpoint1 ? "GetUSB1" : "GetUSB2", label);
    switch (count.kind) {
        case Kind_byte: Emit_store_w(count.name); break;
        case Kind_word: Store_w_to_word(count.name); break;
        default: Store_w_to_dword(count.name); break;
    }
}

void Compile_usbout() {
    Compile.Usb_statement_flag = 1;
    if (Settings.USB_DESCRIPTOR.empty()) return Report_error(Error_own_line, No_descriptor);
    if (!Usb_support_files_ready()) return;
    Emit_line_label();
    bool endpoint1 = true;
    Usb_operand buffer;
    if (!Read_endpoint_and_buffer(endpoint1, buffer)) return;
    Usb_operand length;
    if (!Read_argument(length, "BUFFER Length must be a single constant")) return;
    Classify(length);
    if (length.kind != Kind_constant) {
        Report_error(Error_text, "BUFFER Length must be a single constant");
        return;
    }
    if (!Expect_comma()) return;
    std::string label;
    if (!Read_label(label)) return;
    if (Check_end_of_statement()) return;
    Request_routine("Fin_required");
    Point_at_buffer(buffer, std::to_string(buffer.address));
    // The length goes in last because Point_at_buffer uses W for the address and would overwrite
    // it. Only the low byte is kept, as W is eight bits wide.
    Emit_movlw(std::to_string(Evaluate_constant(length.name) & 255u));
    Return_and_check(endpoint1 ? "PutUSB1" : "PutUSB2", label);
}

}  // namespace quarlo
