#include "writer/Mnemonics.h"

#include <array>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "writer/Bank_selection.h"
#include "writer/Flow_writers.h"
#include "writer/Handler_context.h"
#include "writer/Tris_shadows.h"
#include "source/Compile_state.h"
#include "source/Keyword_table.h"
#include "source/Messages.h"
#include "source/Text_utils.h"
#include "writer/Writer_context.h"
#include "symbols/Part_memory.h"

namespace quarlo {

Written_lines Writer_lines;

void Note_written_line(const Instruction_row* row) {
    if (Compile.Pass_number == 4) Writer_lines.lines.push_back({static_cast<uint32_t>(Lists.Output_list.size()), row});
}

namespace {

using enum Operand_class;
constexpr uint8_t All = Core_mask_12 | Core_mask_14 | Core_mask_16;
constexpr uint8_t Mid = Core_mask_14 | Core_mask_16;
constexpr uint8_t Small = Core_mask_12 | Core_mask_14;
constexpr uint8_t Big = Core_mask_16;

constexpr Instruction_row Row(std::string_view m, Operand_class o, uint8_t cores, bool skips = false,
                              Flow_effect effect = Flow_effect::none, bool pseudo = false) {
    return Instruction_row{.mnemonic = m, .operands = o, .skips = skips, .pseudo = pseudo, .effect = effect,
                           .transfer = Transfer::none, .cores = cores, .bytes_16 = 2, .cycles_16 = 1};
}
// An instruction that sends the program elsewhere.
constexpr Instruction_row Leaving(std::string_view m, Operand_class o, uint8_t cores, Transfer transfer) {
    Instruction_row row = Row(m, o, cores, false, Flow_effect::leaves);
    row.transfer = transfer;
    return row;
}
// An instruction of two cycles on the 16-bit core: a transfer always taken,
// a table read or write.
constexpr Instruction_row Two_cycles(Instruction_row row) {
    row.cycles_16 = 2;
    return row;
}
// An instruction of two program words (and two cycles) on the 16-bit core.
constexpr Instruction_row Two_words(Instruction_row row) {
    row.bytes_16 = 4;
    return Two_cycles(row);
}
// An assembler's pseudo-instruction that sends the program elsewhere (the
// page bits, then the instruction).
constexpr Instruction_row Long(Instruction_row row) {
    row.pseudo = true;
    return row;
}
// A page macro of the runtime library: the page bits, then the call or jump
// (on the 16-bit core the call or jump alone).
constexpr Instruction_row Library_macro(Instruction_row row) {
    row.library_macro = true;
    return Long(Two_words(row));
}

// The instructions and pseudo-instructions the writer produces, with the
// cores whose assembler accepts each. On the 16-bit core the rotates are
// Rlcf/Rrcf and Movf,W has no Movfw form; the writers do not test the core.
constexpr std::array Instructions{
    // Literal operations.
    Row("Movlw", literal, All),
    Row("Addlw", literal, Mid),
    Row("Sublw", literal, Mid),
    Row("Andlw", literal, All),
    Row("Iorlw", literal, All),
    Row("Xorlw", literal, All),
    Two_cycles(Leaving("Retlw", literal, All, Transfer::leave)),
    Row("Mullw", literal, Big),
    Row("Movlb", literal, Big, false, Flow_effect::bank_select),
    Two_words(Row("Lfsr", fsr_lit, Big)),
    // Byte-oriented file-register operations.
    Row("Addwf", file_dest, All),
    Row("Andwf", file_dest, All),
    Row("Comf", file_dest, All),
    Row("Decf", file_dest, All),
    Row("Decfsz", file_dest, All, true),
    Row("Incf", file_dest, All),
    Row("Incfsz", file_dest, All, true),
    Row("Iorwf", file_dest, All),
    Row("Rlf", file_dest, Small),
    Row("Rrf", file_dest, Small),
    Row("Subwf", file_dest, All),
    Row("Swapf", file_dest, All),
    Row("Xorwf", file_dest, All),
    Row("Movf", file_dest, All),
    Row("Movfw", file_w, Small, false, Flow_effect::none, true),
    Row("Clrf", file, All),
    Row("Movwf", file, All),
    Row("Setf", file, Big),
    Row("Mulwf", file, Big),
    Row("Tstfsz", file, Big, true),
    Row("Cpfseq", file, Big, true),
    Row("Cpfsgt", file, Big, true),
    Row("Cpfslt", file, Big, true),
    Row("Infsnz", file_dest, Big, true),
    Row("Dcfsnz", file_dest, Big, true),
    Row("Subwfb", file_dest, Big),
    Row("Addwfc", file_dest, Big),
    Row("Subfwb", file_dest, Big),
    Row("Rlcf", file_dest, Big),
    Row("Rrcf", file_dest, Big),
    Row("Rlncf", file_dest, Big),
    Row("Rrncf", file_dest, Big),
    Row("Negf", file, All),  // a two-word pseudo-instruction on the 12- and 14-bit cores
    Two_words(Row("Movff", file_file, Big)),
    // Bit-oriented file-register operations.
    Row("Btfss", file_bit, All, true),
    Row("Btfsc", file_bit, All, true),
    Row("Bsf", file_bit, All),
    Row("Bcf", file_bit, All),
    Row("Btg", file_bit, Big),
    // Control.
    // (The conditional branches take one cycle when they fall through.)
    Two_words(Leaving("Goto", label, All, Transfer::jump)),
    Two_words(Leaving("Call", label, All, Transfer::call)),
    Long(Leaving("Lgoto", label, Small, Transfer::jump)),
    Long(Leaving("Lcall", label, Small, Transfer::call)),
    Long(Leaving("B", label, Small, Transfer::jump)),
    Library_macro(Leaving("F@Jump", label, All, Transfer::jump)),
    Library_macro(Leaving("F@Call", label, All, Transfer::call)),
    Two_cycles(Leaving("Bra", label, Big, Transfer::jump)),
    Two_cycles(Leaving("Rcall", label, Big, Transfer::call)),
    Leaving("Bz", label, All, Transfer::branch),
    Leaving("Bnz", label, All, Transfer::branch),
    Leaving("Bc", label, All, Transfer::branch),
    Leaving("Bnc", label, All, Transfer::branch),
    Leaving("Bdc", label, Small, Transfer::branch),
    Leaving("Bndc", label, Small, Transfer::branch),
    Leaving("Bn", label, Big, Transfer::branch),
    Leaving("Bnn", label, Big, Transfer::branch),
    Leaving("Bov", label, Big, Transfer::branch),
    Leaving("Bnov", label, Big, Transfer::branch),
    Two_cycles(Leaving("Return", none, All, Transfer::leave)),  // the 12-bit assembler takes it as Retlw 0
    Two_cycles(Leaving("Retfie", none, Mid, Transfer::leave)),
    Leaving("Reset", none, Big, Transfer::leave),
    Row("Push", none, Big),
    Row("Pop", none, Big),
    // Program-memory table reads and writes.
    Two_cycles(Row("Tblrd", table, Big)),
    Two_cycles(Row("Tblwt", table, Big)),
    // Others.
    Row("Tris", port, Small),
    Row("Option", none, Small),
    Row("Nop", none, All),
    Row("Clrw", none, All),
    Row("Clrwdt", none, All),
    Row("Sleep", none, All),
    Row("Daw", none, Big),
    // STATUS-flag shorthands of the assembler (the writer spells them as
    // plain bit instructions on the 12-bit core all the same).
    Row("Clrc", none, All, false, Flow_effect::none, true),
    Row("Setc", none, All, false, Flow_effect::none, true),
    Row("Clrdc", none, All, false, Flow_effect::none, true),
    Row("Setdc", none, All, false, Flow_effect::none, true),
    Row("Clrz", none, All, false, Flow_effect::none, true),
    Row("Setz", none, All, false, Flow_effect::none, true),
    Row("Skpc", none, All, true, Flow_effect::none, true),
    Row("Skpnc", none, All, true, Flow_effect::none, true),
    Row("Skpdc", none, All, true, Flow_effect::none, true),
    Row("Skpndc", none, All, true, Flow_effect::none, true),
    Row("Skpz", none, All, true, Flow_effect::none, true),
    Row("Skpnz", none, All, true, Flow_effect::none, true),
    // The 16-bit core's shorthands for its N and OV flags.
    Row("Skpn", none, Big, true, Flow_effect::none, true),
    Row("Skpnn", none, Big, true, Flow_effect::none, true),
    Row("Skpov", none, Big, true, Flow_effect::none, true),
    Row("Skpnov", none, Big, true, Flow_effect::none, true),
};

constexpr const Instruction_row& Find(std::string_view m) {
    for (const auto& row : Instructions)
        if (row.mnemonic == m) return row;
    throw "mnemonic missing from the instruction table";  // compile-time only
}

// Every writer names its row through Find at compile time, so a mnemonic
// missing from the table stops the build.
#define ROW(m)                                               \
    ([]() -> const Instruction_row* {                        \
        constexpr const Instruction_row* row = &Find(m);     \
        return row;                                          \
    }())

Assembler_word_reading Read_row_word(const Instruction_row& row);

void Write(const Instruction_row& row, std::string_view operands) {
    if (row.transfer != Transfer::none) Note_transfer(row.transfer, operands);
    Note_written_line(&row);
    // The trace takes the line's word as its row reads it.
    Instruction_trace.Next_reading = Read_row_word(row);
    Instruction_trace.Next_word = row.mnemonic;
    Instruction_trace.Next_word_known = true;
    Emit_line(Instruction_line(row.mnemonic, operands));
}

std::string With_dest(std::string_view reg, uint8_t to_f) { return std::string(reg) + (to_f ? ",F" : ",W"); }
std::string With_bit(std::string_view reg, int bit) { return std::string(reg) + "," + std::to_string(bit); }

// A file-register instruction: the register's bank first.
void Write_banked(const Instruction_row& row, std::string_view reg, std::string_view operands) {
    Select_bank(reg);
    Write(row, operands);
}

// A register an instruction has written: the shadow rule of Tris_shadows.h
// and the handler record (a write of PCL) hear of it.
void Note_written(std::string_view reg) {
    Note_register_changed(reg);
    Note_register_written(reg);
}

// A file-register instruction that changes the register.
void Write_changing(const Instruction_row& row, std::string_view reg, std::string_view operands) {
    Write_banked(row, reg, operands);
    Note_written(reg);
}

bool Is_12bit() { return Writer_core() == Core_12bit; }

}  // namespace

std::string Bit_written_register(std::string_view reg) {
    return Core_16() ? Writer_port_latch(reg) : std::string(reg);
}

std::span<const Instruction_row> Instruction_table() { return Instructions; }

const Instruction_row* Find_instruction(std::string_view mnemonic) {
    for (const auto& row : Instructions)
        if (Equal_ignore_case(row.mnemonic, mnemonic)) return &row;
    return nullptr;
}

namespace {

using enum Directive_places;

// The directive words of every core, with what each places.
constexpr Assembler_directive_row Directives[] = {
    {"ACCESS_OVR", nothing}, {"BCDIRECT", nothing}, {"__EEPROM_START", nothing}, {"BANKISEL", other},
    {"BANKSEL", other}, {"CBLOCK", nothing}, {"CODE", nothing}, {"CODE_PACK", nothing}, {"CONFIG", nothing},
    {"CONSTANT", nothing}, {"DA", other}, {"DATA", bytes}, {"DB", bytes}, {"DE", bytes}, {"DT", words},
    {"DTM", other}, {"DW", words}, {"ELSE", nothing}, {"END", nothing}, {"ENDC", nothing}, {"ENDIF", nothing},
    {"ENDM", nothing}, {"ENDW", nothing}, {"EQU", nothing}, {"ERROR", nothing}, {"ERRORLEVEL", nothing},
    {"EXITM", nothing}, {"EXPAND", nothing}, {"EXTERN", nothing}, {"FILL", other}, {"GLOBAL", nothing},
    {"HIGH", nothing}, {"IDATA", nothing}, {"IDATA_ACS", nothing}, {"IDLOCS", nothing}, {"IF", nothing},
    {"IFDEF", nothing}, {"IFNDEF", nothing}, {"INCLUDE", nothing}, {"#INCLUDE", nothing}, {"#DEFINE", nothing},
    {"LIST", nothing}, {"LOCAL", nothing}, {"LOW", nothing}, {"MACRO", nothing}, {"MESSG", nothing},
    {"NOEXPAND", nothing}, {"NOLIST", nothing}, {"ORG", nothing}, {"PAGE", nothing}, {"PAGESEL", other},
    {"PAGESELW", other}, {"PROCESSOR", nothing}, {"RADIX", nothing}, {"RES", nothing}, {"SET", nothing},
    {"SPACE", nothing}, {"TITLE", nothing}, {"UDATA", nothing}, {"UDATA_ACS", nothing}, {"UDATA_OVR", nothing},
    {"UDATA_SHR", nothing}, {"UPPER", nothing}, {"VARIABLE", nothing}, {"WHILE", nothing}, {"__BADRAM", nothing},
    {"__BADROM", nothing}, {"__CONFIG", nothing}, {"__IDLOCS", nothing}, {"__MAXRAM", nothing}};

// The instruction words gpasm takes as its own, by core: in column 0 each is
// read as an opcode, not a label (gpasm warns "Found opcode in column 1" and
// the label stays undefined). The directives hold on every core.
constexpr std::string_view Assembler_words_12 =
    " ADDWF ANDWF CLRF CLRW COMF DECF DECFSZ INCF INCFSZ IORWF MOVF MOVWF SUBWF SWAPF XORWF BCF BSF"
    " BTFSC BTFSS CALL CLRWDT GOTO NOP RETLW RETURN SLEEP ANDLW IORLW MOVLW XORLW OPTION TRIS RLF RRF"
    " ADDCF ADDDCF B BC BDC BNC BNDC BNZ BZ CLRC CLRDC CLRZ LCALL LGOTO MOVFW NEGF SETC SETDC SETZ"
    " SKPC SKPDC SKPNC SKPNDC SKPNZ SKPZ SUBCF SUBDCF TSTF ";
constexpr std::string_view Assembler_words_14_only = " ADDLW SUBLW RETFIE HALT ";
// Words gpasm reads as 16-bit instructions that the table has no row for
// (the writers never write them); the table's 16-bit rows are the rest.
constexpr std::string_view Assembler_words_16_unwritten = " HALT TRAP CLRN CLROV SETN TGC TGN TGOV ";

// The 12- and 14-bit assembler's pseudo-instructions of two or more words
// (BZ is a Btfsc and a Goto there; the 16-bit core's BZ is one instruction).
constexpr std::string_view Several_words_12_14 = " ADDCF ADDDCF BC BDC BNC BNDC BNZ BZ LCALL LGOTO NEGF SUBCF SUBDCF ";

bool In_word_list(std::string_view list, const std::string& upper) {
    return list.find(" " + upper + " ") != std::string_view::npos;
}

// Every word of the tables, on any core: the directives, the instruction
// table's mnemonics and the word lists (some more than once).
template <typename Take>
void For_each_table_word(const Take& take) {
    for (const auto& row : Directives) take(row.word);
    for (const auto& row : Instructions) take(row.mnemonic);
    for (std::string_view list : {Assembler_words_12, Assembler_words_14_only, Assembler_words_16_unwritten})
        for (std::size_t at = 0; at < list.size();) {
            const std::size_t end = list.find(' ', at);
            if (end > at) take(list.substr(at, end - at));
            if (end == std::string_view::npos) break;
            at = end + 1;
        }
}

// How the assembler reads a word on the core, by the word lists and the
// directive table.
Assembler_word Assembler_word_of_core(int32_t core, std::string_view upper) {
    if (const Assembler_directive_row* row = Find_assembler_directive(upper))
        return row->places == Directive_places::nothing ? Assembler_word::no_code : Assembler_word::several;
    if (!Is_assembler_word_of_core(core, upper)) return Assembler_word::unknown;
    if (core != Core_16bit && In_word_list(Several_words_12_14, std::string(upper))) return Assembler_word::several;
    return Assembler_word::instruction;
}

uint8_t Core_mask_of(int32_t core) {
    return core == Core_12bit ? Core_mask_12 : core == Core_14bit ? Core_mask_14 : Core_mask_16;
}

// No word of the tables is longer: a longer one is none of them.
constexpr std::size_t Longest_word = 16;

// The hash of a word in upper case, taken as it is upper-cased (FNV-1a).
struct Upper_word {
    std::array<char, Longest_word> text{};
    std::size_t size = 0;
    uint32_t hash = 2166136261u;

    explicit Upper_word(std::string_view word) : size(word.size()) {
        for (std::size_t i = 0; i < word.size(); ++i) {
            const char c = word[i] >= 'a' && word[i] <= 'z' ? static_cast<char>(word[i] - 'a' + 'A') : word[i];
            text[i] = c;
            hash = (hash ^ static_cast<unsigned char>(c)) * 16777619u;
        }
    }
    std::string_view view() const { return {text.data(), size}; }
};

// The words a line may begin with on one core, by the hash of the word in
// upper case: open addressing in a table of a power of two slots, at most
// half of them taken.
class Word_readings {
public:
    void Add(std::string_view upper, const Assembler_word_reading& reading) {
        const Upper_word word(upper);
        std::size_t at = word.hash & (slots_.size() - 1);
        while (!slots_[at].word.empty() && slots_[at].word != word.view()) at = (at + 1) & (slots_.size() - 1);
        slots_[at] = {std::string(word.view()), reading};
    }
    Assembler_word_reading Find(const Upper_word& word) const {
        for (std::size_t at = word.hash & (slots_.size() - 1); !slots_[at].word.empty();
             at = (at + 1) & (slots_.size() - 1))
            if (slots_[at].word == word.view()) return slots_[at].reading;
        return {};
    }

private:
    struct Slot {
        std::string word;
        Assembler_word_reading reading;
    };
    std::vector<Slot> slots_ = std::vector<Slot>(512);
};

// The macro the 12-bit core's GOSUB writes (the library's software stack):
// it comes back through a jump to its return label, with that label's page
// bits.
constexpr std::string_view Gosub_macro_12 = "GOSUB";

// Every word the assembler reads as its own on the core (the directives,
// the core's instructions and pseudo-instructions) and the library's page
// macros, each with the instruction table's columns of its row.
Word_readings Readings_of_core(int32_t core) {
    Word_readings readings;
    const auto take = [&](std::string_view word) {
        const std::string upper = To_upper(word);
        const Instruction_row* row = Find_instruction(upper);
        const bool library_macro = row != nullptr && row->library_macro;
        Assembler_word_reading reading{.kind = Assembler_word_of_core(core, upper)};
        if (reading.kind == Assembler_word::unknown && !library_macro) return;
        if (row != nullptr && (row->cores & Core_mask_of(core)) != 0) {
            reading.skips = row->skips;
            reading.leaves = row->transfer == Transfer::jump || row->transfer == Transfer::leave;
        }
        reading.instructions = reading.kind == Assembler_word::instruction || (library_macro && core == Core_16bit)
                                   ? 1 : 2;
        readings.Add(upper, reading);
    };
    For_each_table_word(take);
    if (core == Core_12bit) readings.Add(Gosub_macro_12, Assembler_word_reading{.leaves = true});
    return readings;
}

// The core whose words a line is read by: the device's, and before any
// device is known the 14-bit core's, as the word lists read any core but
// the 12- and 16-bit ones.
int32_t Reading_core() {
    const int32_t core = Writer_core();
    return core == Core_12bit || core == Core_16bit ? core : Core_14bit;
}

std::size_t Core_slot(int32_t core) { return core == Core_12bit ? 0 : core == Core_14bit ? 1 : 2; }

// The reading of a word on the device's core (any case): one lookup. Each
// core's table is made when a line is first read on it.
Assembler_word_reading Read_assembler_word(std::string_view word) {
    static std::array<std::optional<Word_readings>, 3> readings;
    if (word.empty() || word.size() > Longest_word) return {};
    const int32_t core = Reading_core();
    std::optional<Word_readings>& of_core = readings[Core_slot(core)];
    if (!of_core) of_core = Readings_of_core(core);
    return of_core->Find(Upper_word(word));
}

// The reading of a row's mnemonic on the device's core, kept per row.
Assembler_word_reading Read_row_word(const Instruction_row& row) {
    static std::array<std::optional<std::array<Assembler_word_reading, Instructions.size()>>, 3> readings;
    auto& of_core = readings[Core_slot(Reading_core())];
    if (!of_core) {
        of_core.emplace();
        for (std::size_t i = 0; i < Instructions.size(); ++i)
            (*of_core)[i] = Read_assembler_word(Instructions[i].mnemonic);
    }
    return (*of_core)[static_cast<std::size_t>(&row - Instructions.data())];
}

}  // namespace

void Install_assembler_words() { Install_assembler_word_reader(Read_assembler_word); }

std::span<const Assembler_directive_row> Assembler_directive_table() { return Directives; }

const Assembler_directive_row* Find_assembler_directive(std::string_view word) {
    for (const auto& row : Directives)
        if (Equal_ignore_case(row.word, word)) return &row;
    return nullptr;
}

bool Is_assembler_word_of_core(int32_t core, std::string_view word) {
    if (word.empty()) return false;
    const std::string upper = To_upper(word);
    if (Find_assembler_directive(upper) != nullptr) return true;
    if (core == Core_16bit) {
        const Instruction_row* row = Find_instruction(upper);
        return (row != nullptr && (row->cores & Core_mask_16) != 0 && !row->library_macro) ||
               In_word_list(Assembler_words_16_unwritten, upper);
    }
    return In_word_list(Assembler_words_12, upper) ||
           (core != Core_12bit && In_word_list(Assembler_words_14_only, upper));
}

bool Is_assembler_word(std::string_view word) { return Read_assembler_word(word).kind != Assembler_word::unknown; }

std::vector<std::string> Assembler_words_of_core(int32_t core) {
    std::set<std::string> words;
    const auto take = [&](std::string_view word) {
        if (Is_assembler_word_of_core(core, word)) words.insert(To_upper(word));
    };
    For_each_table_word(take);
    return {words.begin(), words.end()};
}

bool Is_protected_name(std::string_view name) {
    return Is_reserved_word(name) || (name.size() > 1 && Is_assembler_word(name));
}

std::string Instruction_line(std::string_view mnemonic, std::string_view operands) {
    std::string line = "\t";
    line += mnemonic;
    if (!operands.empty()) {
        line += ' ';
        line += operands;
    }
    return line;
}

// ---- W and F forms -----------------------------------------------------------

#define QUARLO_DEST_WRITERS(name, Mnemonic)                                                              \
    void Emit_##name##_w(std::string_view reg) { Write_banked(*ROW(Mnemonic), reg, With_dest(reg, 0)); } \
    void Emit_##name##_f(std::string_view reg) { Write_changing(*ROW(Mnemonic), reg, With_dest(reg, 1)); } \
    void Emit_##name(std::string_view reg, uint8_t to_f) {                                               \
        if (to_f) Emit_##name##_f(reg);                                                                  \
        else Emit_##name##_w(reg);                                                                       \
    }

QUARLO_DEST_WRITERS(addwf, "Addwf")
QUARLO_DEST_WRITERS(andwf, "Andwf")
QUARLO_DEST_WRITERS(comf, "Comf")
QUARLO_DEST_WRITERS(decf, "Decf")
QUARLO_DEST_WRITERS(decfsz, "Decfsz")
QUARLO_DEST_WRITERS(incf, "Incf")
QUARLO_DEST_WRITERS(incfsz, "Incfsz")
QUARLO_DEST_WRITERS(iorwf, "Iorwf")
QUARLO_DEST_WRITERS(rlf, "Rlf")
QUARLO_DEST_WRITERS(rrf, "Rrf")
QUARLO_DEST_WRITERS(subwf, "Subwf")
QUARLO_DEST_WRITERS(swapf, "Swapf")
QUARLO_DEST_WRITERS(xorwf, "Xorwf")
#undef QUARLO_DEST_WRITERS

void Emit_movfw(std::string_view reg) { Write_banked(*ROW("Movfw"), reg, reg); }
void Emit_test_register(std::string_view reg) { Write_banked(*ROW("Movf"), reg, With_dest(reg, 1)); }
void Emit_movf(std::string_view reg, uint8_t to_f) {
    if (to_f) Emit_test_register(reg);
    else Emit_movfw(reg);
}

// ---- Other register writers ----------------------------------------------------

void Emit_clrf(std::string_view reg) { Write_changing(*ROW("Clrf"), reg, reg); }
void Emit_movwf(std::string_view reg) { Write_changing(*ROW("Movwf"), reg, reg); }

void Emit_setf(std::string_view reg) {
    Select_bank(reg);
    if (Core_16()) {
        Write(*ROW("Setf"), reg);
    } else {
        Emit_movlw("255");
        Write(*ROW("Movwf"), reg);
    }
    Note_written(reg);
}

void Emit_btfss_banked(std::string_view reg, int bit) { Write_banked(*ROW("Btfss"), reg, With_bit(reg, bit)); }
void Emit_btfsc_banked(std::string_view reg, int bit) { Write_banked(*ROW("Btfsc"), reg, With_bit(reg, bit)); }
namespace {
// A bit set, cleared or toggled in the register a bit store writes, its
// bank selected.
void Write_bit_store_banked(const Instruction_row& row, std::string_view reg, int bit) {
    const std::string written = Bit_written_register(reg);
    Write_changing(row, written, With_bit(written, bit));
}
}  // namespace
void Emit_bsf_banked(std::string_view reg, int bit) { Write_bit_store_banked(*ROW("Bsf"), reg, bit); }
void Emit_bcf_banked(std::string_view reg, int bit) { Write_bit_store_banked(*ROW("Bcf"), reg, bit); }
void Emit_btg(std::string_view reg, int bit) { Write_bit_store_banked(*ROW("Btg"), reg, bit); }
void Emit_mulwf(std::string_view reg) { Write_banked(*ROW("Mulwf"), reg, reg); }
void Emit_tstfsz(std::string_view reg) { Write_banked(*ROW("Tstfsz"), reg, reg); }
void Emit_cpfseq(std::string_view reg) { Write_banked(*ROW("Cpfseq"), reg, reg); }
void Emit_cpfsgt(std::string_view reg) { Write_banked(*ROW("Cpfsgt"), reg, reg); }
void Emit_cpfslt(std::string_view reg) { Write_banked(*ROW("Cpfslt"), reg, reg); }
void Emit_infsnz_w(std::string_view reg) { Write_banked(*ROW("Infsnz"), reg, With_dest(reg, 0)); }
void Emit_subwfb_w(std::string_view reg) { Write_banked(*ROW("Subwfb"), reg, With_dest(reg, 0)); }

void Emit_addwfc(std::string_view reg, uint8_t to_f) {
    if (Core_16()) {
        Write_banked(*ROW("Addwfc"), reg, With_dest(reg, to_f));
        if (to_f) Note_register_written(reg);
        return;
    }
    if (!to_f) {
        // Only 16-bit-core code asks for the W form; anything else is a
        // generator fault that must not pass silently.
        Report_error(Error_text, "Internal error: Addwfc into W on a core without Addwfc");
        return;
    }
    // reg + W + carry: on the carry path the sum is raised by one and carry
    // set when that raise wrapped reg to 0; otherwise carry is the addition's.
    const std::string carry_path = "SB@LB" + std::to_string(Counters.Expression_label_counter + 1);
    const std::string done = "SB@LB" + std::to_string(Counters.Expression_label_counter + 2);
    Counters.Expression_label_counter += 2;
    Emit_bit_jump(1, "STATUS", 0, carry_path);
    Emit_addwf_f(reg);
    Emit_goto(done);
    Emit_label_line(carry_path);
    // Only the bit jump reaches the carry path, and it jumps from bank 0.
    if (Bank.Current_bank != 0) {
        Bank.Current_bank = 0;
        Emit_line("ram_bank = 0");
    }
    Emit_addwf_f(reg);
    Emit_incf_f(reg);
    Emit_skpnz();
    Emit_setc();
    Emit_label_line(done);
}
void Emit_addwfc_f(std::string_view reg) { Emit_addwfc(reg, 1); }
void Emit_addwfc_w(std::string_view reg) { Emit_addwfc(reg, 0); }

// ---- Writers that select no bank ---------------------------------------------------

void Emit_btfss(std::string_view reg, int bit) { Write(*ROW("Btfss"), With_bit(reg, bit)); }
void Emit_btfsc(std::string_view reg, int bit) { Write(*ROW("Btfsc"), With_bit(reg, bit)); }
void Emit_bsf(std::string_view reg, int bit) {
    Write(*ROW("Bsf"), With_bit(Bit_written_register(reg), bit));
    Note_written(reg);
}
void Emit_bcf(std::string_view reg, int bit) {
    Write(*ROW("Bcf"), With_bit(Bit_written_register(reg), bit));
    Note_written(reg);
}
void Emit_movlw(std::string_view literal) { Write(*ROW("Movlw"), literal); }
void Emit_addlw(std::string_view literal) { Write(*ROW("Addlw"), literal); }
void Emit_sublw(std::string_view literal) { Write(*ROW("Sublw"), literal); }
void Emit_andlw(std::string_view literal) { Write(*ROW("Andlw"), literal); }
void Emit_iorlw(std::string_view literal) { Write(*ROW("Iorlw"), literal); }
void Emit_xorlw(std::string_view literal) { Write(*ROW("Xorlw"), literal); }
void Emit_retlw(std::string_view literal) { Write(*ROW("Retlw"), literal); }
void Emit_mullw(std::string_view literal) { Write(*ROW("Mullw"), literal); }
void Emit_movlb(std::string_view literal) { Write(*ROW("Movlb"), literal); }
void Emit_lfsr(int fsr, std::string_view literal) {
    Write(*ROW("Lfsr"), std::to_string(fsr) + "," + std::string(literal));
}
void Emit_movff(std::string_view source, std::string_view target) {
    Write(*ROW("Movff"), std::string(source) + "," + std::string(target));
    Note_register_written(target);
}
void Emit_goto(std::string_view label) { Write(*ROW("Goto"), label); }
void Emit_bra(std::string_view label) { Write(*ROW("Bra"), label); }
void Emit_bz(std::string_view label) { Write(*ROW("Bz"), label); }
void Emit_bnz(std::string_view label) { Write(*ROW("Bnz"), label); }
void Emit_bc(std::string_view label) { Write(*ROW("Bc"), label); }
void Emit_bnc(std::string_view label) { Write(*ROW("Bnc"), label); }
void Emit_tris(std::string_view port) {
    Write(*ROW("Tris"), port);
    Note_shadow_put_into_effect(port);
}
void Emit_option() {
    Write(*ROW("Option"), "");
    Note_shadow_put_into_effect("");
}
void Emit_nop() { Write(*ROW("Nop"), ""); }
void Emit_clrw() { Write(*ROW("Clrw"), ""); }
void Emit_retfie() { Write(*ROW("Retfie"), ""); }
void Emit_fast_retfie() { Write(*ROW("Retfie"), "1"); }
void Emit_plain_call(std::string_view label) { Write(*ROW("Call"), label); }
void Emit_plain_return() { Write(*ROW("Return"), ""); }
void Emit_clrwdt() {
    if (Writer_watchdog()) Write(*ROW("Clrwdt"), "");
}

// ---- STATUS-flag shorthands ----------------------------------------------------------

#define QUARLO_STATUS_WRITER(name, Mnemonic, bit_writer, bit)   \
    void Emit_##name() {                                        \
        if (Is_12bit()) bit_writer("STATUS", bit);              \
        else Write(*ROW(Mnemonic), "");                         \
    }

QUARLO_STATUS_WRITER(clrc, "Clrc", Emit_bcf, 0)
QUARLO_STATUS_WRITER(setc, "Setc", Emit_bsf, 0)
QUARLO_STATUS_WRITER(clrdc, "Clrdc", Emit_bcf, 1)
QUARLO_STATUS_WRITER(setdc, "Setdc", Emit_bsf, 1)
QUARLO_STATUS_WRITER(clrz, "Clrz", Emit_bcf, 2)
QUARLO_STATUS_WRITER(setz, "Setz", Emit_bsf, 2)
QUARLO_STATUS_WRITER(skpc, "Skpc", Emit_btfss, 0)
QUARLO_STATUS_WRITER(skpnc, "Skpnc", Emit_btfsc, 0)
QUARLO_STATUS_WRITER(skpdc, "Skpdc", Emit_btfss, 1)
QUARLO_STATUS_WRITER(skpndc, "Skpndc", Emit_btfsc, 1)
QUARLO_STATUS_WRITER(skpz, "Skpz", Emit_btfss, 2)
QUARLO_STATUS_WRITER(skpnz, "Skpnz", Emit_btfsc, 2)
#undef QUARLO_STATUS_WRITER

// ---- Composite operations ------------------------------------------------------------

void Emit_incf_jump_if_zero(std::string_view reg, uint8_t to_f, std::string_view label) {
    Emit_incf(reg, to_f);
    if (Core_16()) Emit_bz(label);
    else Emit_bit_jump(1, "STATUS", 2, label);
}

void Emit_decf_jump_if_not_zero(std::string_view reg, uint8_t to_f, std::string_view label) {
    Emit_decf(reg, to_f);
    // The jump goes back to a loop head that was entered in bank 0 (its
    // label resets the bank): a body that selected another bank returns to
    // bank 0 first (bank selection leaves Z as it is).
    Reset_bank();
    if (Core_16()) Emit_bnz(label);
    else Emit_bit_jump(0, "STATUS", 2, label);
}

void Load_register_literal(std::string_view literal, std::string_view reg) {
    Select_bank(reg);
    Emit_movlw(literal);
    Emit_movwf(reg);
}

void Emit_return() {
    Emit_line_label();
    if (Is_12bit()) {
        // Pop the software stack that the library's GOSUB macro fills: S@STP
        // points above the top entry; the entry (the return index) goes to
        // PP4, and the library's return code continues by it. Clearing FSR
        // leaves its bank bits at bank 0. S@STP lies in bank 0, so the
        // bank the statement before left selected is returned to 0 first.
        Writer_declare_gosub_stack_12();
        Note_stack_return();
        Reset_bank();
        Emit_decf_w("S@STP");
        Emit_decf_f("S@STP");
        Emit_movwf("FSR");
        Emit_movfw("INDF");
        Emit_movwf("PP4");
        Emit_clrf("FSR");
        const auto p = static_cast<uint32_t>(Program_memory_end());
        Emit_jump(std::to_string(p - (p >> 10) - 4));
        return;
    }
    if (Writer_variable_known("DEBUG_STACK")) Emit_decf_f("DEBUG_STACK");
    Reset_bank();
    Write(*ROW("Return"), "");
}

void Emit_label_line(std::string_view label) {
    // The label is the line's first word (an instruction may follow it).
    if (Counters.Labels_local_to_macro)
        Emit_directive_line("\tLocal " + std::string(label.substr(0, label.find_first_of(" \t"))));
    Note_code_label();
    Emit_line(label);
}

void Emit_label(std::string_view label) {
    Emit_label_line(label);
    Reset_bank();
}

}  // namespace quarlo
