#include "writer/Bank_selection.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <string>
#include <vector>

#include "source/Messages.h"
#include "source/Text_utils.h"
#include "symbols/Ram_banks.h"
#include "symbols/Variable_table.h"
#include "writer/Mnemonics.h"
#include "writer/Writer_context.h"

namespace quarlo {

Bank_state Bank;

namespace {

void Write_bank_line(int32_t bank) {
    Note_written_line(nullptr);
    Emit_line(std::string(Bank_line) + std::to_string(bank));
}

// The bank-select register of the 12- and 14-bit cores.
const char* Bank_register() { return Writer_core() == Core_12bit ? "FSR" : "STATUS"; }

}  // namespace

bool Is_unbanked_register(std::string_view name) {
    const uint32_t address = Writer_address_of(name);
    switch (Writer_core()) {
        case Core_16bit:
            return Writer_in_access_bank(address);
        case Core_12bit:
            return address <= 15;
        default:
            if (Writer_bank_select_switch()) {
                for (uint32_t start : {0x70u, 0xF0u, 0x170u, 0x1F0u})
                    if (address >= start && address <= start + 15) return true;
            }
            for (const char* shared : {"INDF", "FSR", "STATUS", "PCLATH", "INTCON", "PCL"})
                if (name == shared) return true;
            // The same registers by number: each bank holds them at the
            // same offset.
            for (uint32_t shared : {0x00u, 0x02u, 0x03u, 0x04u, 0x0Au, 0x0Bu})
                if ((address & 0x7F) == shared) return true;
            return false;
    }
}

void Select_bank(std::string_view name) {
    const uint32_t address = Writer_address_of(name);
    if (Core_16()) {
        if (Writer_in_access_bank(address)) return;
        const int32_t bank = Ram_bank_of(static_cast<int32_t>(address));
        if (bank == Bank.Current_bank) return;
        Emit_movlb(std::to_string(bank));
        Bank.Current_bank = bank;
        Write_bank_line(Bank.Current_bank);
        return;
    }
    if (Is_unbanked_register(name)) return;
    const int32_t target = Ram_bank_of(static_cast<int32_t>(address));
    // A bank above what the device may select gets nothing.
    if (target > Writer_actual_banks()) return;
    const int32_t old = Bank.Current_bank;
    const char* reg = Bank_register();
    // Only the bits that differ change: RP0/bit 5 first, then RP1/bit 6;
    // every bit the device has when the selected bank is unknown.
    const int32_t differ = old == Unknown_bank ? (Writer_actual_banks() >= 2 ? 3 : 1) : old ^ target;
    if (differ & 1) {
        if (target & 1) Emit_bsf(reg, 5);
        else Emit_bcf(reg, 5);
    }
    if (differ & 2) {
        if (target & 2) Emit_bsf(reg, 6);
        else Emit_bcf(reg, 6);
    }
    Bank.Current_bank = target;
    if (target != old) Write_bank_line(target);
}

void Reset_bank() {
    const int32_t old = Bank.Current_bank;
    if (Core_16()) {
        if (old != 0) Emit_movlb("0");
    } else {
        const char* reg = Bank_register();
        if (old & 1) Emit_bcf(reg, 5);
        if (Writer_actual_banks() >= 2 && (old & 2)) Emit_bcf(reg, 6);
    }
    Bank.Current_bank = 0;
    if (old != 0) Write_bank_line(0);
}

void Mark_bank_of(std::string_view name) {
    Bank.Current_bank = Ram_bank_of(static_cast<int32_t>(Writer_address_of(name)));
    Write_bank_line(Bank.Current_bank);
}

namespace {

// The register that selects the bank, by any name of its address or by
// its number.
bool Is_bank_register(const std::string& operand, int64_t address) {
    switch (Writer_core()) {
        case Core_16bit: return operand == "BSR" || address == 0xFE0;
        case Core_12bit: return operand == "FSR" || (address >= 0 && (address & 0x1F) == 4);
        default: return operand == "STATUS" || (address >= 0 && (address & 0x7F) == 3);
    }
}

// The bank bit (0 for bit 5, 1 for bit 6) of a bit operand; -1 for others.
int Bank_bit_of(const std::string& bit) {
    const int64_t n = Assembler_number(bit);
    if (n == 5 || (bit == "RP0" && Writer_core() == Core_14bit)) return 0;
    if (n == 6 || (bit == "RP1" && Writer_core() == Core_14bit)) return 1;
    return -1;
}

void Forget_bank() { Bank.Current_bank = Unknown_bank; }

}  // namespace

User_line Read_user_line(std::string_view line) {
    // Words up to a comment; a block line may begin with a label in column 0
    // or have lost its indentation, so the instruction is the first word the
    // instruction table or the directive table knows, else the second word
    // (a directive in column 0, as PAGESEL, is no label).
    std::vector<std::string> words;
    std::string current;
    for (std::size_t i = 0; i <= line.size(); ++i) {
        const char c = i < line.size() ? line[i] : ' ';
        if (c == ';') break;
        if (c == ' ' || c == '\t') {
            if (!current.empty()) words.push_back(std::move(current));
            current.clear();
        } else {
            current += c;
        }
    }
    User_line user;
    if (words.empty()) return user;
    const auto known = [](const std::string& w) {
        const std::string lower = Instruction_word("\t" + w);
        return Find_instruction(lower) != nullptr || Find_assembler_directive(lower) != nullptr;
    };
    std::size_t first_word = 0;
    if (!known(words[0]) && words.size() > 1) first_word = 1;
    // A word from column 0 that is no instruction is a label, unless the
    // line gives a name a value (X EQU 5, X = 5).
    const bool column_0 = std::isalpha(static_cast<unsigned char>(line[0])) || line[0] == '_';
    const bool names_value = (words.size() > 1 && (To_upper(words[1]) == "EQU" || To_upper(words[1]) == "SET")) ||
                             line.find('=') != std::string_view::npos;
    user.labelled = column_0 && !known(words[0]) && !names_value;
    if (user.labelled && first_word == 0) return user;
    user.word = Instruction_word("\t" + words[first_word]);
    // The operands, without blanks.
    for (std::size_t i = first_word + 1; i < words.size(); ++i) user.operands += words[i];
    user.operands = To_upper(user.operands);
    user.row = Find_instruction(user.word);
    const std::size_t comma = std::min(user.operands.find(','), user.operands.size());
    user.first = user.operands.substr(0, comma);
    const std::string rest = comma < user.operands.size() ? user.operands.substr(comma + 1) : "";
    user.second = rest.substr(0, rest.find(','));
    if (user.row != nullptr && user.row->operands != Operand_class::label) {
        user.first_address = Operand_address(user.first, user.first_number);
        if (!user.second.empty()) user.second_address = Operand_address(user.second, user.second_number);
    }
    return user;
}

int64_t Operand_address(const std::string& operand, bool& number) {
    number = true;
    if (operand.empty()) return -1;
    int64_t sum = 0;
    for (std::size_t at = 0; at <= operand.size();) {
        const std::size_t plus = std::min(operand.find('+', at), operand.size());
        const std::string term = operand.substr(at, plus - at);
        int64_t value = Assembler_number(term);
        if (value < 0) {
            const int32_t index = Find_variable_entry(term);
            if (index < 0) return -1;
            const Variable_entry& entry = Symbols.Variable_table[static_cast<std::size_t>(index)];
            if (entry.kind == Kind_label) return -1;
            if (entry.kind != Kind_constant) number = false;
            value = entry.address;
        }
        sum += value;
        at = plus + 1;
    }
    return sum;
}

namespace {

// The operand the line writes (1: the first, 2: the second), from its row's
// operand class; 0 when it only reads or names no register.
int Operand_written(const User_line& user) {
    if (user.row == nullptr) return 0;
    const Instruction_row& row = *user.row;
    switch (row.operands) {
        case Operand_class::file_dest: return user.second == "W" || user.second == "0" ? 0 : 1;
        case Operand_class::file: return row.skips || row.mnemonic == "Mulwf" ? 0 : 1;
        case Operand_class::file_bit: return row.skips ? 0 : 1;
        case Operand_class::file_file: return 2;
        default: return 0;
    }
}

}  // namespace

int64_t Address_written(const User_line& user, bool& number) {
    number = false;
    switch (Operand_written(user)) {
        case 1: number = user.first_number; return user.first_address;
        case 2: number = user.second_number; return user.second_address;
        default: return -1;
    }
}

void Note_user_instruction(const User_line& user) {
    if (user.word.empty()) return;
    const std::string& word = user.word;
    const std::string& first = user.first;
    const std::string& second = user.second;

    if (word == "banksel") return Forget_bank();
    if (word == "movlb") {
        const int64_t k = Assembler_number(first);
        if (k < 0) return Forget_bank();
        Bank.Current_bank = static_cast<int32_t>(k);
        return Write_bank_line(Bank.Current_bank);
    }
    if (word == "movff") {
        if (Is_bank_register(second, user.second_address)) Forget_bank();
        return;
    }
    if (!Is_bank_register(first, user.first_address)) return;
    if (word == "bsf" || word == "bcf") {
        if (Core_16()) return Forget_bank();
        const int bank_bit = Bank_bit_of(second);
        if (bank_bit < 0 || Bank.Current_bank == Unknown_bank) return;
        const int32_t mask = 1 << bank_bit;
        Bank.Current_bank = word == "bsf" ? Bank.Current_bank | mask : Bank.Current_bank & ~mask;
        return Write_bank_line(Bank.Current_bank);
    }
    // Reads and tests leave the register as it is (their row says so);
    // every other instruction on it, and a word the table lacks (a macro),
    // may change the bank bits.
    if (user.row != nullptr && Operand_written(user) != 1) return;
    Forget_bank();
}

bool Writes_page_bits(const User_line& user) {
    if (user.word.empty() || Core_16()) return false;
    if (user.row == nullptr) return Find_assembler_directive(user.word) == nullptr;
    bool number = false;
    const int64_t address = Address_written(user, number);
    if (address < 0) return false;
    if (!Core_12()) return (address & 0x7F) == 0x0A;
    if ((address & 0x1F) != 3) return false;
    if (user.row->operands != Operand_class::file_bit) return true;
    // A bit the compiler cannot read (a name of the header's: PA0) may be
    // one of them.
    return user.second_address < 0 || (user.second_address >= 5 && user.second_address <= 7);
}

bool Is_bank_ram(std::string_view name) { return Table_bank_of(static_cast<int32_t>(Writer_address_of(name))) >= 0; }

bool Bank_line_free(std::string_view name) {
    if (Is_unbanked_register(name)) return true;
    const int32_t bank = Ram_bank_of(static_cast<int32_t>(Writer_address_of(name)));
    if (Core_16()) return bank == Bank.Current_bank;
    // Select_bank writes nothing for a bank above those the device selects.
    return bank > Writer_actual_banks() || bank == Bank.Current_bank;
}

bool Bank_line_free_after(std::string_view first, std::string_view second) {
    const int32_t saved = Bank.Current_bank;
    if (!Is_unbanked_register(first)) Bank.Current_bank = Ram_bank_of(static_cast<int32_t>(Writer_address_of(first)));
    const bool free = Bank_line_free(second);
    Bank.Current_bank = saved;
    return free;
}

bool Same_bank(std::string_view name1, std::string_view name2) {
    // An address outside every bank (an SFR, an unknown name) is never "the
    // same bank" as anything: the caller then selects name2's bank itself.
    const int bank1 = Table_bank_of(static_cast<int32_t>(Writer_address_of(name1)));
    const int bank2 = Table_bank_of(static_cast<int32_t>(Writer_address_of(name2)));
    return bank1 >= 0 && bank1 == bank2;
}

}  // namespace quarlo
