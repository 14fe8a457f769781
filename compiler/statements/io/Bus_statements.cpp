/*
 * Compiles the I2C read and write statements and their function forms, with one body of code for
 * two buses. The entry points set Bus to the software or MSSP table, and the shared code takes its
 * routine names and flags from there, so Bus must be set first. A full transfer sends the control
 * byte, then an optional address, then walks the bracketed items. Multi-byte variables travel high
 * byte first. The last byte of a list goes through a routine of its own, so an item has to learn
 * whether ']' follows before it emits that byte.
 */
#include "statements/io/Bus_statements.h"

#include <functional>
#include <string>
#include <vector>

#include "source/Compile_state.h"
#include "symbols/Device_file.h"
#include "writer/Constant_loaders.h"
#include "writer/Float_format.h"
#include "writer/Flow_writers.h"
#include "source/Messages.h"
#include "writer/Mnemonics.h"
#include "symbols/Operand_classification.h"
#include "writer/Requirement_flags.h"
#include "source/Scanner.h"
#include "symbols/Settings_record.h"
#include "symbols/System_variables.h"
#include "writer/Typed_moves.h"
#include "symbols/Variable_table.h"
#include "writer/Writer_context.h"
#include "expressions/Expression_compiler.h"
#include "expressions/Expression_prescan.h"
#include "expressions/Expression_state.h"
#include "statements/assign/Array_elements.h"
#include "statements/io/Memory_operands.h"
#include "statements/Statement_operands.h"
#include "statements/assign/Str_operand.h"
#include "statements/io/Pin_commands.h"

namespace quarlo {

namespace {

// An empty operand (the list or statement ends, or a comma follows):
// "Variable or Value is Missing".
bool Operand_missing() {
    // Consumes no operand: on false the caller still has it to read.
    const char c = Peek_char();
    if (c != ']' && c != ',' && !Is_statement_end(c)) return false;
    Report_error_code(Error_value_missing);
    return true;
}

// The routines and flags of one bus: software I2C (BUSIN, BUSOUT) or the
// MSSP module (HBUSIN, HBUSOUT).
struct Bus_kind {
    const char* busout;
    // Takes the place of busout for the last byte of a list; Send chooses between them.
    const char* busout2;
    // Writes a byte that stands alone, with no address or item list after it.
    const char* busoutb;
    const char* busin;
    // Takes the place of busin for the last byte received; Receive chooses between them.
    const char* busin2;
    // The bare read of the function form; the STR form of the statement uses the next field.
    const char* businb_function;
    const char* businb_str;
    // Called between two bytes of a bare read, not after the last.
    const char* ack;
    // Ends a BUSOUT list whose last item is STR, because those bytes all go through busout.
    const char* stop;
    const char* busin_flag;
    // Requested in addition to busin_flag when the bare read is used.
    const char* businb_flag;
    const char* busout_flag;
    const char* busoutb_flag;
    const char* out_word;         // in the modifier messages
    const char* expression_text;  // an expression as a BUSIN item
    // True skips the SDA and SCL pin checks, adds the Hbus_used request and turns off the PP1 path
    // of the 12-bit core.
    bool hardware;
};

constexpr Bus_kind Software_bus{"Busout",          "Busout2",          "Busoutb",
                                "Busin",           "Busin2",           "businb",
                                "Businb",          "bus@ack",          "bus@stp",
                                "Busin_required",  "Businb_required",  "Busout_required",
                                "Busoutb_required", "BUSOUT",          "Expressions cannot be used in this position",
                                false};
constexpr Bus_kind Mssp_bus{"HBusout",          "HBusout2",          "HBusoutb",
                            "HBusin",           "HBusin2",           "Hbusinb",
                            "HBusinb",          "Hbus@ack",          "Hbus@stp",
                            "Hbusin_required",  "Hbusinb_required",  "Hbusout_required",
                            "Hbusoutb_required", "HBUSOUT",          "Expressions not supported at this position",
                            true};

// Shared by all the helpers below and left as the last entry point set it, so a new entry point
// must assign it before calling any of them.
const Bus_kind* Bus = &Software_bus;

// The MSSP bus keeps every received byte in W: no 12-bit device has one.
bool Software_bus_12() { return !Bus->hardware && Writer_core() == Core_12bit; }

void Compile_bus_in();
void Compile_bus_out();
void Bus_in_function(int32_t kind, const std::string& name, int32_t bit);

// The MSSP statements need an I2C master.
bool Mssp_master() {
    // Type 0 is reported as no module and type 1 as slave only; other values pass.
    if (Device.MSSP_TYPE == 0) {
        Report_error_code(Error_no_mssp);
        return false;
    }
    if (Device.MSSP_TYPE == 1) {
        Report_error(Error_text, "PIC Device only allows I2C Slave mode");
        return false;
    }
    return true;
}

void Request_bus(const char* flag) {
    Request_routine(flag);
    if (Bus->hardware) Request_routine("Hbus_used");
}

using Byte_load = std::function<void()>;  // puts one byte into W

// Ordered from the highest byte down. A value of n bytes starts at index 4 - n, so a WORD uses
// entries 2 and 3, "H" and then the plain name.
const char* const Part_suffix[4] = {"HHH", "HH", "H", ""};

// A received byte (in PP1 on the 12-bit core, also in W on the others)
// into a byte register.
void Store_received(const std::string& target) {
    if (Software_bus_12()) Move_byte("PP1", target);
    else Emit_store_w(target);
}

void Receive(bool last) { Emit_call(last ? Bus->busin2 : Bus->busin); }
void Send(bool last) { Emit_call(last ? Bus->busout2 : Bus->busout); }

// Each load is followed at once by its send, since W holds one byte at a time. A WORD in the
// middle of a list uses busout twice; as the last item it uses busout, then busout2.
void Send_loads(const std::vector<Byte_load>& loads, bool last_item) {
    for (size_t i = 0; i < loads.size(); ++i) {
        loads[i]();
        Send(last_item && i + 1 == loads.size());
    }
}

// The size follows from the value, and there is no three-byte form: 200 sends one byte, 300 sends
// 1 and 44, and 65536 sends 0, 1, 0, 0.
std::vector<Byte_load> Constant_loads(uint32_t v) {
    std::vector<Byte_load> loads;
    const int bytes = v < 256 ? 1 : v < 65536 ? 2 : 4;
    for (int i = bytes - 1; i >= 0; --i)
        loads.push_back([v, i] { Load_w_constant(std::to_string((v >> (8 * i)) & 255u)); });
    return loads;
}

// Loads the top byte first: a WORD named V gives VH, then V.
std::vector<Byte_load> Variable_loads(const std::string& name, int bytes) {
    std::vector<Byte_load> loads;
    for (int i = 4 - bytes; i < 4; ++i) loads.push_back([name, i] { Move_byte_to_w(name + Part_suffix[i]); });
    return loads;
}

// The character after the expression the last pre-scan read.
char Prescan_end_char() {
    // Valid only while Expression_end still belongs to the item in question, so call it directly
    // after the pre-scan. The cursor is not moved.
    auto& line = Source.Current_line;
    uint32_t at = static_cast<uint32_t>(Expressions.Expression_end);
    while (Is_blank(line.Text_at(at))) ++at;
    return line.Text_at(at);
}

// The operands of the item at the cursor (the pre-scan's count, at least 1;
// a constant expression is one number, read as the number it folds to)
// and whether the item is the last of the list; -1 after a report.
int32_t Item_operands(bool* last) {
    if (Operand_missing()) return -1;
    // The pre-scan has to run before the end character is looked up, because it sets the position
    // that lookup starts from.
    const int32_t operands = Prescan_expression();
    *last = Prescan_end_char() == ']';
    // Folding a constant expression to a count of 1 sends 2 + 3 down the single-operand path
    // instead of having it refused or computed at run time.
    if (operands > 0) return Expressions.Prescan.Expression_is_constant ? 1 : operands;
    Report_error_code(Error_value_missing);
    return -1;
}

// An expression of the address or of a BUSOUT item into PP7 (a DWORD when
// a DWORD takes part), sent high byte first.
void Send_expression(bool last_item) {
    // This flag belongs to the latest pre-scan, so no other expression may be pre-scanned between
    // the check of the item and this call.
    const bool dword = Expressions.Prescan.Expression_has_dword;
    Declare_system_variable("PP7");
    Declare_system_variable("PP7H");
    if (dword) {
        Declare_system_variable("PP7HH");
        Declare_system_variable("PP7HHH");
    }
    // The result is a WORD at least, so even a small computed value goes out as two bytes.
    Compile_expression_into(dword ? Kind_dword : Kind_word, "PP7", 0);
    Send_loads(Variable_loads("PP7", dword ? 4 : 2), last_item);
}

// One operand already read, sent by its kind; the last byte with Busout2
// when last_item. Float constants go as their four encoded bytes.
void Send_operand(const Line_operand& x, bool last_item) {
    switch (x.kind) {
        case Kind_constant: return Send_loads(Constant_loads(x.value().bits), last_item);
        case Kind_float_constant: {
            // Fills the shared Float_constant record, from which the loop below takes the byte
            // texts, starting at index 3.
            Encode_float_constant(x.value().float_text);
            std::vector<Byte_load> loads;
            for (int i = 3; i >= 0; --i)
                loads.push_back([text = Float_constant.Float_constant_bytes[static_cast<size_t>(i)]] {
                    Load_w_constant(text);
                });
            return Send_loads(loads, last_item);
        }
        case Kind_byte_array:
            Load_array_operand(x, Kind_wreg, "");
            return Send(last_item);
        case Kind_word_array: {
            // W can carry one byte only, so the element is copied to a temporary and sent from
            // there as two bytes.
            const std::string temp = New_temp_variable(Kind_word);
            Load_array_operand(x, Kind_word, temp);
            Free_temp_variable();
            return Send_loads(Variable_loads(temp, 2), last_item);
        }
        case Kind_byte: return Send_loads(Variable_loads(x.name, 1), last_item);
        case Kind_word:
        case Kind_dword:
        {
            // Sent high byte first.
            const Ordered_read read = Read_in_own_order(x.name, x.kind);
            if (read.temporary) Free_temp_variable();
            return Send_loads(Variable_loads(read.name, x.kind == Kind_word ? 2 : 4), last_item);
        }
        case Kind_float: return Send_loads(Variable_loads(x.name, 4), last_item);
        case Kind_bit:
            Move_bit_to_w(x.name, x.bit);
            return Send(last_item);
        default: return Report_error(Error_unsupported_type, x.text);
    }
}

}  // namespace

// The control byte, or a bare BUSOUT value.
bool Load_value_byte_into_w(bool parentheses) {
    if (Operand_missing()) return false;
    // The value is computed straight into W, and the parenthesis handling below is not reached.
    if (Argument_is_computed()) {
        Compile_expression_into(Kind_wreg, "NONE", 0);
        return true;
    }
    auto& cursor = Source.Current_line.cursor;
    // BUSOUT allows a parenthesis around its value, the read forms do not. The closing one is
    // skipped only if the opening one was.
    const bool open = parentheses && Peek_char() == '(';
    if (open) cursor += 1;
    Line_operand x;
    if (!Read_line_operand(x)) return false;
    switch (x.kind) {
        // Keeps the low byte: 300 loads 44.
        case Kind_constant: Load_w_constant(std::to_string(x.value().bits & 255u)); break;
        case Kind_float_constant: Load_w_float_constant(x.value().float_text); break;
        case Kind_byte_array:
        case Kind_word_array: Load_array_operand(x, Kind_wreg, ""); break;
        case Kind_byte:
        case Kind_word:
        // The plain name is the low byte of a WORD or DWORD, so one move serves all three kinds.
        case Kind_dword: Move_byte_to_w(x.name); break;
        case Kind_float: Move_float_to_w(x.name); break;
        case Kind_bit: Move_bit_to_w(x.name, x.bit); break;
        default: Report_error(Error_unsupported_type, x.text); return false;
    }
    if (open && Peek_char() == ')') cursor += 1;
    return true;
}

// True means a modifier was found and reported, so the caller must stop; false means the operand
// can be read as usual.
bool Refuse_output_modifier(const std::string& statement) {
    const char c = Peek_char();
    if (c == '@' || c == '#') {
        Report_error(Error_text, "ASCII modifier not supported with " + statement);
        return true;
    }
    static const char* const modifiers[] = {"SDEC", "SBIN", "SHEX", "IBIN", "ISBIN", "IHEX", "ISHEX",
                                            "IDEC", "ISDEC", "HEX",  "BIN",  "DEC",  "REP"};
    for (const char* word : modifiers) {
        // The whole run of letters has to match, so a name such as BINARY is not taken for BIN and
        // the order of the table does not matter.
        if (!Letters_at_cursor_are(word)) continue;
        Report_error(Error_text, std::string(word) + " modifier not supported with " + statement);
        return true;
    }
    return false;
}

namespace {

// The address after the control byte, every byte through Busout. An
// expression is one of more than one operand, not all constants. False
// after a report.
bool Send_address() {
    if (Operand_missing()) return false;
    // An address of several operands is computed into PP7 first; a single operand is sent
    // according to its own kind. Both pass false for the last item, because data still follows.
    if (Argument_is_computed()) {
        Send_expression(false);
        return true;
    }
    Line_operand x;
    if (!Read_line_operand(x)) return false;
    Send_operand(x, false);
    return true;
}

// ---- BUSIN items ---------------------------------------------------------------

bool Busin_item() {
    if (Letters_at_cursor_are("STR")) {
        std::vector<std::string> elements;
        if (!Read_str_item(false, &elements)) return false;
        // Can be tested only now that the STR operand has been read and the cursor stands behind
        // it.
        const bool last_item = Peek_char() == ']';
        for (size_t i = 0; i < elements.size(); ++i) {
            Receive(last_item && i + 1 == elements.size());
            Store_received(elements[i]);
        }
        return true;
    }
    bool last = false;
    // Counted before the operand is read, because the first receive may already be the last and
    // has to use the right routine.
    const int32_t operands = Item_operands(&last);
    if (operands < 0) return false;
    if (operands > 1) {
        Report_error(Error_text, Bus->expression_text);
        return false;
    }
    Line_operand x;
    if (!Read_line_operand(x)) return false;
    switch (x.kind) {
        case Kind_float_constant: Report_error(Error_unsupported_type, "Floating Point contant"); return false;
        case Kind_constant: {
            const uint32_t v = x.value().bits;
            if (v >= 65535u) {
                Report_error(Error_text, "Address out of range");
                return false;
            }
            if (v >= 256u) {
                Receive(false);
                Store_received(std::to_string(v >> 8));
            }
            Receive(last);
            Store_received(std::to_string(v & 255u));
            return true;
        }
        case Kind_byte_array:
            Declare_system_variable("PP1");
            Receive(last);  // the byte is in PP1 on every core
            // The element is stored from PP1, so the byte need not survive in W until then.
            Store_byte_array_element(Kind_byte, "PP1", 0);
            return true;
        case Kind_word_array: {
            // Both bytes are gathered in a temporary so that the element is written once, as a
            // WORD. The first receive is never the last, since the low byte is still to come.
            const std::string temp = New_temp_variable(Kind_word);
            Receive(false);
            Store_received(temp + "H");
            Receive(last);
            Store_received(temp);
            Store_word_array_element(Kind_word, temp, 0);
            Free_temp_variable();
            return true;
        }
        case Kind_byte:
        case Kind_word:
        case Kind_dword:
        case Kind_float: {
            const int bytes = x.kind == Kind_byte ? 1 : x.kind == Kind_word ? 2 : 4;
            for (int i = 4 - bytes; i < 4; ++i) {
                // Index 3 is the low byte, the final one of the item. A DWORD at the end of the
                // list uses busin for HHH, HH and H, and busin2 for the plain name.
                Receive(last && i == 3);
                Store_received(x.name + Part_suffix[i]);
            }
            return true;
        }
        case Kind_bit:
            Receive(last);
            if (Software_bus_12()) Copy_bit0_to_bit("PP1", x.name, x.bit);
            else Store_w_to_bit(x.name, x.bit);
            return true;
        default: Report_error(Error_unsupported_type, x.text); return false;
    }
}

// ---- BUSOUT items --------------------------------------------------------------

bool Busout_item() {
    if (Letters_at_cursor_are("STR")) {
        std::vector<std::string> elements;
        // The software bus refuses STR on the 12-bit core; the MSSP bus passes false, so the check
        // is skipped.
        if (!Read_str_item(!Bus->hardware, &elements)) return false;
        for (const std::string& element : elements) {
            Move_byte_to_w(element);
            Send(false);
        }
        // None of the elements went through busout2, so the list needs a separate stop call when
        // it ends here.
        if (Peek_char() == ']') Emit_call(Bus->stop);
        return true;
    }
    // Must come before the operand is read, or a word such as DEC would be taken for an operand.
    if (Refuse_output_modifier(Bus->out_word)) return false;
    if (Peek_char() == '"') {
        std::string text;
        if (!Read_quoted_text(text)) return false;
        // Known only once the closing quote has been read, which is why the text is collected
        // before any character is sent.
        const bool last = Peek_char() == ']';
        for (size_t i = 0; i < text.size(); ++i) {
            Emit_movlw(Text_char_literal(text[i]));
            Send(last && i + 1 == text.size());
        }
        return true;
    }
    bool last = false;
    const int32_t operands = Item_operands(&last);
    if (operands < 0) return false;
    // Unlike a BUSIN item, an output item may be computed. Send_expression relies on the pre-scan
    // that Item_operands has just made.
    if (operands > 1) {
        Send_expression(last);
        return true;
    }
    Line_operand x;
    if (!Read_line_operand(x)) return false;
    Send_operand(x, last);
    return true;
}

// After the control byte (sent): ", [items]" or ", address, [items]".
void Address_and_items(bool (*item)()) {
    if (Expect_comma() == 0) return;
    // A bracket directly after the comma means that there is no address, and the items follow the
    // control byte at once.
    if (Peek_char() == '[') return Compile_item_list(item);
    if (!Send_address()) return;
    Compile_bracketed_items(item);
}

// The bare read of n bytes into the byte registers, high first: businb,
// with an acknowledge between two bytes.
void Bare_read(const std::vector<std::string>& targets, const char* routine) {
    // A WORD gives read, store, acknowledge, read, store. Each byte is stored before the next
    // call, which delivers the following byte in the same place.
    for (size_t i = 0; i < targets.size(); ++i) {
        if (i > 0) Emit_call(Bus->ack);
        Emit_call(routine);
        Store_received(targets[i]);
    }
}

}  // namespace

void Declare_bus_variables() {
    for (const char* name : {"BPF", "GPR", "PP1", "PP1H", "PP3", "PP4"}) Declare_system_variable(name);
}

bool Bus_pins_ready() {
    // The SCL pin is looked at only when the SDA pin is declared, and the analogue warnings only
    // when both are.
    if (!Declared_pin_present(Settings.SDA_PIN, "SDA_PIN") || !Declared_pin_present(Settings.SCL_PIN, "SCL_PIN"))
        return false;
    Warn_if_pin_analogue(Settings.SDA_PIN);
    Warn_if_pin_analogue(Settings.SCL_PIN);
    return true;
}

// When the first character matches, Source.Token_buffer is overwritten, so a caller must not rely
// on a token it peeked earlier.
bool Letters_at_cursor_are(const std::string& word) {
    if (Peek_char() != word[0]) return false;
    Peek_letters();
    return Source.Token_buffer == word;
}

std::string Text_char_literal(char c) {
    // The unsigned cast keeps codes above 127 positive: code 233 is written as 233, not as -23.
    const auto code = static_cast<unsigned char>(c);
    if (code < 32 || code > 126) return std::to_string(code);
    return Assembler_char_literal(c);
}

// Replaces the contents of elements with one name per byte, from index 0 up to the length of the
// operand. On false the vector is unchanged.
bool Read_str_item(bool twelve_bit_refused, std::vector<std::string>* elements) {
    if (twelve_bit_refused && Writer_core() == Core_12bit) {
        Report_error(Error_not_12bit, "STR modifier");
        return false;
    }
    Str_operand str;
    if (!Read_str_operand(str)) return false;
    const std::string& array = str.array;
    const int length = str.length;
    elements->clear();
    for (int i = 0; i < length; ++i) elements->push_back(Byte_array_element(array, i));
    return true;
}

// The value is written only when the result is true; an operand that is no constant is reported
// with the caller's own text.
bool Read_constant_word(const std::string& not_constant, uint32_t* value) {
    Line_operand operand;
    if (!Read_low_bits_operand(operand)) return false;
    if (operand.kind != Kind_constant) {
        Report_error(Error_text, not_constant);
        return false;
    }
    *value = operand.value().bits;
    return true;
}

void Compile_busin() {
    Bus = &Software_bus;
    Compile_bus_in();
}

void Compile_hbusin() {
    // Checked before Bus is switched, so a refused statement emits nothing and leaves Bus alone.
    if (!Mssp_master()) return;
    Bus = &Mssp_bus;
    Compile_bus_in();
}

void Compile_busout() {
    Bus = &Software_bus;
    Compile_bus_out();
}

void Compile_hbusout() {
    if (!Mssp_master()) return;
    Bus = &Mssp_bus;
    Compile_bus_out();
}

void Busin_function(int32_t kind, const std::string& name, int32_t bit) {
    Bus = &Software_bus;
    Bus_in_function(kind, name, bit);
}

// The check the statements make, too: without it the library would need
// MSSP registers the device lacks.
void Hbusin_function(int32_t kind, const std::string& name, int32_t bit) {
    if (!Mssp_master()) return;
    Bus = &Mssp_bus;
    auto& cursor = Source.Current_line.cursor;
    // The parentheses may enclose the whole argument list, control byte and address together, so
    // they are handled here and not by Load_value_byte_into_w.
    const bool open = Peek_char() == '(';
    if (open) cursor += 1;
    Bus_in_function(kind, name, bit);
    if (open && Peek_char() == ')') cursor += 1;
}

namespace {

void Compile_bus_in() {
    Emit_line_label();
    Declare_bus_variables();
    if (!Bus->hardware && !Bus_pins_ready()) return;
    Request_bus(Bus->busin_flag);
    // STR directly after the word is the bare read: no control byte or address is sent, and the
    // array is filled through the businb routine.
    if (Letters_at_cursor_are("STR")) {
        Request_bus(Bus->businb_flag);
        std::vector<std::string> targets;
        if (!Read_str_item(false, &targets)) return;
        return Bare_read(targets, Bus->businb_str);
    }
    if (!Load_value_byte_into_w(false)) return;
    // The control byte never ends the transfer, so it goes through busout; the items then decide
    // which byte is the last.
    Send(false);
    Address_and_items(Busin_item);
}

void Compile_bus_out() {
    Emit_line_label();
    Declare_bus_variables();
    if (!Bus->hardware && !Bus_pins_ready()) return;
    Request_bus(Bus->busout_flag);
    if (Letters_at_cursor_are("STR")) {
        Request_bus(Bus->busoutb_flag);
        std::vector<std::string> elements;
        if (!Read_str_item(!Bus->hardware, &elements)) return;
        for (const std::string& element : elements) {
            Move_byte_to_w(element);
            Emit_call(Bus->busoutb);
        }
        return;
    }
    if (!Load_value_byte_into_w(true)) return;
    // The comma decides what the byte now in W is. Without one it is a bare value and goes out
    // through busoutb; with one it is the control byte of a full transfer.
    if (Peek_char() != ',') {
        Request_bus(Bus->busoutb_flag);
        Emit_call(Bus->busoutb);
        return;
    }
    Send(false);
    Address_and_items(Busout_item);
}

void Bus_in_function(int32_t kind, const std::string& name, int32_t bit) {
    const int32_t saved_kind = Symbols.Current_operand.kind;
    Emit_line_label();
    Declare_bus_variables();
    if (!Bus->hardware && !Bus_pins_ready()) return;
    Request_bus(Bus->busin_flag);
    std::vector<std::string> targets;
    // Lists the registers to fill, high byte first: a WORD target V gives VH, V. The list stays
    // empty when a single byte is to be delivered as a bit or in W.
    switch (kind) {
        case Kind_byte: targets = {name}; break;
        case Kind_word:
        case Kind_word_array: targets = {name + "H", name}; break;
        case Kind_dword:
        case Kind_float: targets = {name + "HHH", name + "HH", name + "H", name}; break;
        default: break;  // BIT, W, a BYTE array element: one byte
    }
    // An empty token means that nothing follows the word, which selects the bare read.
    Peek_token();
    const bool bare = Source.Token_buffer.empty();
    if (bare) {
        Request_bus(Bus->businb_flag);
        if (targets.empty()) {
            Emit_call(Bus->businb_function);
        } else {
            Bare_read(targets, Bus->businb_function);
        }
    } else {
        if (!Load_value_byte_into_w(false)) return;
        Send(false);
        // Here the comma and the address are both required, while the statement may go straight to
        // its item list.
        if (Expect_comma() == 0 || !Send_address()) return;
        for (size_t i = 0; i < targets.size(); ++i) {
            Receive(i + 1 == targets.size());
            Store_received(targets[i]);
        }
        // With no register to fill, one byte is still read, and being the last it uses busin2.
        if (targets.empty()) Receive(true);
    }
    // Serves the bare and the addressed read alike: the single byte is in PP1 on the 12-bit
    // software bus and in W otherwise, where a W target needs no further move.
    if (targets.empty()) {
        if (kind == Kind_bit) {
            if (Software_bus_12()) Copy_bit0_to_bit("PP1", name, bit);
            else Store_w_to_bit(name, bit);
        } else if (Software_bus_12()) {
            Move_byte_to_w("PP1");
        }
    }
    Symbols.Current_operand.kind = saved_kind;
}

}  // namespace

}  // namespace quarlo
