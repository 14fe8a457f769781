#include "symbols/System_variables.h"

#include <algorithm>
#include <initializer_list>
#include <span>

#include "source/Compile_state.h"
#include "symbols/Device_file.h"
#include "source/Messages.h"
#include "symbols/Operand_classification.h"
#include "symbols/Part_memory.h"
#include "symbols/Symbol_services.h"
#include "symbols/Variable_table.h"

namespace quarlo {

const char* const Usb_system_names[Usb_system_bytes] = {
    "_BUFFER_DESCRIPTOR", "_BUFFER_DESCRIPTOR#1", "_BUFFER_DESCRIPTOR#2", "_BUFFER_DATA", "_BUFFER_DATA#1",
    "_BUFFER_DATA#2", "_BUFFER_DATA#3", "_BUFFER_DATA#4", "_BUFFER_DATA#5", "_BUFFER_DATA#6", "_BUFFER_DATA#7",
    "_USBMASKEDINTERRUPTS", "_USB_CURR_CONFIG", "_USB_STATUS_DEVICE", "_USB_DEV_REQ", "_USB_ADDRESS_PENDING",
    "_USBMASKEDERRORS", "_PIDS", "EP0_START", "EP0_STARTH", "_EP0_END", "_EP0_MAXLENGTH", "TEMP2", "_BUF_INDEX",
    "_USB_INTERFACE", "_USB_INTERFACE#1", "_USB_INTERFACE#2", "_USB_INNER", "_USB_OUTER", "_DEST_PTR",
    "_SOURCE_PTR", "_HID_DEST_PTR", "_HID_SOURCE_PTR", "_USB_COUNTER", "_BYTE_COUNTER", "_RP_SAVE", "_IS_IDLE",
    "_USB_USTAT", "_USB_PID_ERR", "_USB_PID_ERRH", "_USB_CRC5_ERR", "_USB_CRC5_ERRH", "_USB_CRC16_ERR",
    "_USB_CRC16_ERRH", "_USB_DFN8_ERR", "_USB_DFN8_ERRH", "_USB_BTO_ERR", "_USB_BTO_ERRH", "_USB_WRT_ERR",
    "_USB_WRT_ERRH", "_USB_OWN_ERR", "_USB_OWN_ERRH", "_USB_BTS_ERR", "_USB_BTS_ERRH",
};

System_names_record System_names_asked;

void Note_system_name_asked(std::string_view name) {
    auto& record = System_names_asked;
    if (!record.Recording) return;
    // insert, not emplace: a name already seen (most are) is looked up
    // without making a node for it first.
    std::string key(name);
    if (record.Seen.insert(key).second) record.Names.push_back(std::move(key));
}

namespace {

// Context-save bytes are reserved with an interrupt handler on the 12- and
// 14-bit cores, and with a USB statement on a part with on-board USB
// (Part_memory.h).
bool Needs_context_save() { return Context_save_byte_count() > 0; }

// A counted system entry of the given kind at Allocation_pointer, which then
// rises by one.
void Add_system_entry(const std::string& name, int32_t kind, uint8_t declaration_kind = Decl_system) {
    auto& op = Symbols.Current_operand;
    op.kind = kind;
    op.assembler_name = name;
    Add_variable(true, name, declaration_kind, 0);
    ++Symbols.Allocation_pointer;
}

// The parts of a multi-byte system name after its first byte.
struct System_part {
    const char* suffix;
    int32_t kind;
};
std::span<const System_part> System_parts_of(int32_t kind) {
    static constexpr System_part Word[] = {{"H", Kind_byte}};
    static constexpr System_part Long[] = {{"H", Kind_byte}, {"HH", Kind_word}, {"HHH", Kind_byte}};
    if (kind == Kind_word) return Word;
    if (kind == Kind_dword || kind == Kind_float) return Long;
    return {};
}

// Declares the parts of a multi-byte system name that are missing.
void Add_missing_parts(const std::string& name, int32_t kind) {
    for (const System_part& part : System_parts_of(kind)) {
        const std::string part_name = name + part.suffix;
        Note_system_name_asked(part_name);
        if (!Lookup_variable(0, part_name)) Add_system_entry(part_name, part.kind);
    }
}

void Add_fixed(std::initializer_list<const char*> names, uint8_t declaration_kind) {
    for (const char* name : names) {
        Add_register_symbol(name, declaration_kind);
        ++Symbols.Allocation_pointer;
    }
}

// The direction shadow of every port the device has, each named after its
// port: TRISB (also the GPIO's) first, then those of ports A, C, D and E.
void Add_12bit_shadows() {
    Add_fixed({"TRISB", "PP4"}, Decl_system);
    for (const char* tris : {"TRISA", "TRISC", "TRISD", "TRISE"})
        if (Symbol_port_present(tris[4])) Add_fixed({tris}, Decl_system);
    Add_fixed({"OPTION_REG"}, Decl_system);
}

// The context-save bytes at the top of bank 0, above the last byte the
// arrangement hands out (Variable_bank_end): WSAVE on the bank's last byte,
// TEMP and _GP_TEMP lowest with on-board USB; then W's copy at the top of
// each bank that keeps one (W_save_copy). Returns how many.
int32_t Add_context_save_bytes() {
    const int32_t saved = Symbols.Allocation_pointer;
    Symbols.Allocation_pointer = Variable_bank_end(0) + 1;
    if (Usb_save_bytes_kept()) Add_fixed({"TEMP", "_GP_TEMP"}, Decl_context_save);
    Add_fixed({"FSRSAVE", "PSAVE", "SSAVE", "WSAVE"}, Decl_context_save);
    static constexpr const char* W_copy_names[] = {"WSAVE#1", "WSAVE#2", "WSAVE#3"};
    for (int bank = 1; bank <= 3; ++bank) {
        if (W_save_copy(bank) < 0) continue;
        Symbols.Allocation_pointer = W_save_copy(bank);
        Add_fixed({W_copy_names[bank - 1]}, Decl_context_save);
    }
    Symbols.Allocation_pointer = saved;
    return Context_save_byte_count() + W_save_copy_count();
}

void Add_usb_block(int32_t from) {
    const int32_t saved = Symbols.Allocation_pointer;
    Symbols.Allocation_pointer = from;
    for (const char* name : Usb_system_names) {
        Add_register_symbol(name, Decl_usb);
        ++Symbols.Allocation_pointer;
    }
    Symbols.Allocation_pointer = saved;
}

}  // namespace

void Declare_system_variable(std::string_view name) {
    const Operand_record saved = Symbols.Current_operand;
    Symbols.Current_operand.kind = Kind_byte;
    Note_system_name_asked(name);
    if (!Lookup_variable(0, name)) {
        Symbols.Current_operand.kind = Kind_byte;
        Symbols.Current_operand.bit_number = 0;
        Add_system_entry(std::string(name), Kind_byte);
    }
    Symbols.Current_operand = saved;
}

void Declare_system_variables(std::initializer_list<const char*> names) {
    for (const char* name : names) Declare_system_variable(name);
}

void Declare_handler_save_byte(std::string_view name) {
    const Operand_record saved = Symbols.Current_operand;
    Note_system_name_asked(name);
    if (!Lookup_variable(0, name)) {
        Symbols.Current_operand.bit_number = 0;
        Add_system_entry(std::string(name), Kind_byte, Decl_handler_save);
    }
    Symbols.Current_operand = saved;
}

void Note_typed_system_name_asked(int32_t kind, std::string_view name) {
    Note_system_name_asked(name);
    for (const System_part& part : System_parts_of(kind)) Note_system_name_asked(std::string(name) + part.suffix);
}

void Declare_typed_system_variable(int32_t kind, std::string_view name) {
    const Operand_record saved = Symbols.Current_operand;
    const std::string text(name);
    Note_system_name_asked(text);
    if (!Lookup_variable(0, name)) {
        Symbols.Current_operand.bit_number = 0;
        Add_system_entry(text, kind);
    }
    // A name declared narrower before (a temporary used as a BYTE by an
    // earlier statement) is widened: the parts the kind needs are added.
    Add_missing_parts(text, kind);
    Symbols.Current_operand = saved;
}

std::string New_temp_variable(int32_t kind) {
    auto& op = Symbols.Current_operand;
    const int32_t saved_kind = op.kind & 255;
    const int32_t saved_bit = op.bit_number & 255;
    const std::string saved_name = op.assembler_name;
    Symbols.Temp_name = "TNC@VAR" + std::to_string(Symbols.Temp_depth);
    const std::string name = Symbols.Temp_name;
    Note_system_name_asked(name);
    if (!Lookup_variable(0, name)) {
        op.bit_number = 0;
        Add_system_entry(name, kind);
    }
    // A FLOAT temporary has the four bytes of the float format, like a DWORD.
    Add_missing_parts(name, kind);
    ++Symbols.Temp_depth;
    op.kind = saved_kind;
    op.bit_number = saved_bit;
    op.assembler_name = saved_name;
    return Symbols.Temp_name;
}

void Free_temp_variable() {
    --Symbols.Temp_depth;
    if (Symbols.Temp_depth < 0) {
        Report_error(Error_text, "Compiler's internal STACK underflow");
        Symbols.Temp_depth = 0;
    }
}

void Keep_system_entries_of_table() {
    auto& kept = Symbols.Kept_system_entries;
    for (const auto& entry : Symbols.Variable_table) {
        if (entry.declaration_kind != Decl_system && entry.declaration_kind != Decl_handler_save) continue;
        const bool known =
            std::any_of(kept.begin(), kept.end(), [&](const Variable_entry& k) { return k.name == entry.name; });
        if (!known) kept.push_back(entry);
    }
}

void Declare_kept_system_variables() {
    const Operand_record saved = Symbols.Current_operand;
    for (const Variable_entry& entry : Symbols.Kept_system_entries) {
        if (Find_variable_entry(entry.name) >= 0) continue;
        Symbols.Current_operand.bit_number = 0;
        Add_system_entry(entry.name, entry.kind, entry.declaration_kind);
    }
    Symbols.Current_operand = saved;
}

void Allocate_all_system_variables() {
    Symbols.Current_operand.kind = Kind_byte;
    Symbols.Current_operand.bit_number = 0;
    Symbols.Allocation_pointer = System_bank_first();

    // The context-save bytes where pass 3 puts them, each counted as a
    // byte the program uses: an AT declaration on one of their addresses is
    // then the same in both passes.
    if (Needs_context_save()) Symbols.User_variable_bytes += Add_context_save_bytes();

    switch (Device.Device_core) {
        case 12:
            Add_12bit_shadows();
            Add_fixed({"S@ST", "S@ST1", "S@ST2", "S@ST3", "S@STP", "GEN", "GENH", "PP0", "PP0H", "PP1", "PP1H",
                       "PP2", "PP2H", "PP3", "PP3H", "GPR", "BPF", "BPFH"},
                      Decl_system);
            break;
        case 18:
            Add_fixed({"GENL", "GEN", "GENH", "GEN2L", "GEN2", "GEN2H", "GEN3", "GEN3H", "GEN4", "GEN4H", "PP0",
                       "PP0H", "PP1", "PP1H", "PP2", "PP2H", "PP3", "PP3H", "PP4", "PP4H", "PP5", "PP5H", "PP6",
                       "PP6H", "PP7", "PP7H", "GPR", "BPF", "BPFH"},
                      Decl_system);
            break;
        default:
            Add_fixed({"GEN", "GENH", "GEN2", "GEN2H", "GEN3", "GEN3H", "GEN4", "GEN4H", "PP0", "PP0H", "PP1",
                       "PP1H", "PP2", "PP2H", "PP3", "PP3H", "PP4", "PP4H", "PP5", "PP5H", "PP6", "PP6H", "PP7",
                       "PP7H", "PP7HH", "PP7HHH", "GPR", "BPF", "BPFH", "RPFH"},
                      Decl_system);
            if (Device.ONBOARD_USB != 0) Add_usb_block(Usb_block_first());
            break;
    }
}

void Allocate_system_variables() {
    auto& op = Symbols.Current_operand;
    const int32_t xtal = Symbol_xtal();
    op.kind = Kind_constant;
    op.bit_number = 0;
    op.address = xtal;
    op.assembler_name = std::to_string(xtal);
    Symbols.Declared_value = xtal;
    Add_variable(false, "XTAL", Decl_register, 0);
    Symbols.System_variable_bytes = 0;

    op.kind = Kind_byte;
    op.bit_number = 0;
    Symbols.Allocation_pointer = System_bank_first();
    if (Device.Device_core == 12) Add_12bit_shadows();

    if (Needs_context_save()) Add_context_save_bytes();
    if (Device.ONBOARD_USB != 0) Add_usb_block(Usb_block_first());
}

}  // namespace quarlo
