#include "symbols/Variable_equates.h"

#include <string>

#include "symbols/Device_file.h"
#include "source/Messages.h"
#include "symbols/Operand_classification.h"
#include "symbols/Part_memory.h"
#include "symbols/Ram_banks.h"
#include "symbols/Variable_layout.h"
#include "symbols/Variable_table.h"

namespace quarlo {

namespace {

constexpr int Elements_per_line = 6;

bool Is_element_kind(uint8_t kind) {
    return kind == Decl_byte_array_element || kind == Decl_word_array_element ||
           kind == Decl_at_byte_array_element || kind == Decl_at_word_array_element;
}

bool Is_storage_kind(uint8_t kind) {
    switch (kind) {
        case Decl_user: case Decl_byte_array_head: case Decl_word_array_head: case Decl_word_array_head_high:
        case Decl_at: case Decl_at_byte_array_head: case Decl_at_word_array_head:
            return true;
        default: return false;
    }
}

// Warns about an array head above address 255 whose bytes run over the end
// of bank 2 or bank 3.
void Warn_array_over_bank(const Variable_entry& head) {
    if (head.address <= 255) return;
    const Variable_layout bytes = Layout_of_array(head.name);
    if (!bytes.Known()) return;
    const int32_t last = bytes.Address_of_byte(bytes.Size() - 1);
    // An array that runs onto a mirror is refused on its DIM line
    // (Refused_mirror_element): that error is the whole answer.
    for (std::size_t n = 0; n < bytes.Size(); ++n)
        if (Is_mirror_byte(bytes.Address_of_byte(n))) return;
    const char* prefix = head.declaration_kind == Decl_byte_array_head   ? "BYTE array ' "
                         : head.declaration_kind == Decl_at_byte_array_head ? "Array ' "
                                                                             : "WORD array ' ";
    auto warn = [&](int into) {
        Report_warning(Warning_own_line, prefix + Shown_name(head.name) + " ' is declared at address " +
                                             std::to_string(head.address) +
                                             ". Which is over the 255 RAM address boundary and crosses BANK" +
                                             std::to_string(into) + " boundary");
    };
    // On the 16-bit core the warning names the bank the array runs into,
    // once for each bank end it crosses. On the 14-bit core (banks 2 and 3
    // above 255) it names bank 3 when the array leaves the general-purpose
    // bytes of its first byte's bank.
    if (Device.Device_core == 18) {
        for (int32_t bank = Ram_bank_of(head.address); bank < Ram_bank_of(last); ++bank) warn(bank + 1);
        return;
    }
    const int32_t bank = Table_bank_of(head.address);
    if (bank >= 2 && Table_bank_of(last) != bank) warn(3);
}

}  // namespace

void Write_variable_equates() {
    const auto& table = Symbols.Variable_table;
    size_t i = 0;
    while (i < table.size() && !table[i].name.empty()) {
        const Variable_entry& entry = table[i];
        const uint8_t kind = entry.declaration_kind;
        if ((Is_storage_kind(kind) || Is_element_kind(kind)) && entry.kind == Kind_bit) {
            Emit_line("\t#Define " + entry.name + " " + entry.base_name + "," + std::to_string(entry.bit_number));
            ++i;
            continue;
        }
        if (Is_element_kind(kind)) {
            // A run of elements of one declaration kind, six to a line.
            std::string line;
            int on_line = 0;
            while (i < table.size() && !table[i].name.empty() && table[i].declaration_kind == kind &&
                   table[i].kind != Kind_bit) {
                line += (on_line == 0 ? "Variable " : ",") + table[i].name + "=" + std::to_string(table[i].address);
                if (++on_line == Elements_per_line) {
                    Emit_line(line);
                    line.clear();
                    on_line = 0;
                }
                ++i;
            }
            if (on_line > 0) Emit_line(line);
            continue;
        }
        if (Is_storage_kind(kind) || kind == Decl_at_word_array_head_high) {
            // The high byte of a WORD array's head placed AT an address gets its
            // line too: code that names it must assemble.
            Emit_line(entry.name + " Equ " + std::to_string(entry.address));
            if (kind == Decl_byte_array_head || kind == Decl_word_array_head || kind == Decl_at_byte_array_head ||
                kind == Decl_at_word_array_head)
                Warn_array_over_bank(entry);
        } else if (kind == Decl_alias) {
            if (entry.kind == Kind_bit)
                Emit_line("\t#Define " + entry.name + " " + entry.base_name + "," + std::to_string(entry.bit_number));
            else
                Emit_line("\t#Define " + entry.name + " " + entry.base_name);
        } else if (kind == Decl_constant) {
            Emit_line("\t#Define " + entry.name + " " + std::to_string(entry.address & 255));
        }
        ++i;
    }
}

}  // namespace quarlo
