#include "writer/Bank_selection.h"

#include <array>
#include <cctype>
#include <cstdint>
#include <string>
#include <vector>

#include "source/Messages.h"
#include "source/Text_utils.h"
#include "symbols/Ram_banks.h"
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

// The register that selects the bank, by name or by address.
bool Is_bank_register(const std::string& operand) {
    const int64_t address = Assembler_number(operand);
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
    return user;
}

void Note_user_instruction(std::string_view line) {
    const User_line user = Read_user_line(line);
    if (user.word.empty()) return;
    const std::string& word = user.word;
    const std::string& operands = user.operands;
    const std::size_t comma = operands.find(',');
    const std::string first = operands.substr(0, comma);
    const std::string second = comma == std::string::npos ? "" : operands.substr(comma + 1);

    if (word == "banksel") return Forget_bank();
    if (word == "movlb") {
        const int64_t k = Assembler_number(first);
        if (k < 0) return Forget_bank();
        Bank.Current_bank = static_cast<int32_t>(k);
        return Write_bank_line(Bank.Current_bank);
    }
    if (word == "movff") {
        if (Is_bank_register(second)) Forget_bank();
        return;
    }
    if (!Is_bank_register(first)) return;
    if (word == "bsf" || word == "bcf") {
        if (Core_16()) return Forget_bank();
        const int bank_bit = Bank_bit_of(second);
        if (bank_bit < 0 || Bank.Current_bank == Unknown_bank) return;
        const int32_t mask = 1 << bank_bit;
        Bank.Current_bank = word == "bsf" ? Bank.Current_bank | mask : Bank.Current_bank & ~mask;
        return Write_bank_line(Bank.Current_bank);
    }
    // Reads and tests leave the register as it is; every other instruction
    // on it may change the bank bits.
    static constexpr std::array<std::string_view, 8> readers = {"btfss", "btfsc", "tstfsz", "cpfseq",
                                                                 "cpfsgt", "cpfslt", "mulwf", "movfw"};
    for (std::string_view reader : readers)
        if (word == reader) return;
    if (second == "W" || second == "0") return;  // the result goes to W
    Forget_bank();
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
