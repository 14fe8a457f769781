#include "statements/io/Delay_statements.h"

#include <algorithm>
#include <string>
#include <string_view>

#include "source/Compile_state.h"
#include "writer/Constant_loaders.h"
#include "writer/Flow_writers.h"
#include "writer/Float_format.h"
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
#include "expressions/Expression_parser.h"
#include "expressions/Expression_prescan.h"
#include "statements/io/Pin_commands.h"
#include "statements/Statement_operands.h"
#include "library/core16/Delay_routines_16.h"

namespace quarlo {

namespace {

// A statement that hands an amount to a pair of library routines.
struct Amount_statement {
    const char* flag;
    const char* byte_routine;  // amount in W
    const char* word_routine;  // low byte in W, high byte in variable + "H"
    const char* variable;      // PP0, PP1 or PP3
};

// SLEEP with an amount and NAP end when the watchdog wakes the part. The
// 12- and 14-bit routines never switch it on themselves (not even through
// SWDTEN where the part has it; the 16-bit routines set it around their
// sleep), so a program whose CONFIG leaves it off in sleep is warned of on
// the statement's line. The CONFIG read is the whole program's, from the
// pass before, wherever it stands.
void Warn_of_sleep_without_watchdog(std::string_view statement) {
    if (Writer_core() == Core_16bit) return;
    const Config_watchdog& config = Settings.Watchdog_config_before;
    if (!config.read || config.on) return;
    Report_warning(Warning_text, "The watchdog that ends this " + std::string(statement) + " is off (CONFIG " +
                                     config.fuse + "): only a pin's wake-up or a reset ends it");
}

constexpr Amount_statement Delayus_amount{"Delayus_required", "dl@us", "dlus@w", "PP0"};
constexpr Amount_statement Delayms_amount{"Delayms_required", "dl@ms", "dly@w", "PP1"};
constexpr Amount_statement Sleep_amount{"Sleep_required", "dl@s", "dl@sw", "PP3"};

// On the 12-bit core the watchdog's wake-up from the sleep of NAP and SLEEP
// with an amount is a reset: the library marks its own sleep in SLP@F for
// the start-up, which then goes on in the statement's routine.
void Declare_wake_flag_12() {
    if (Writer_core() == Core_12bit) Declare_system_variable("SLP@F");
}

// The inline sequences by crystal: N a Nop, G the two-cycle jump, Ln the
// loop of n passes (3n + 1 cycles); entry i is the count i + 1.
struct Inline_delay_row {
    int xtal;
    std::initializer_list<std::string_view> sequences;
};

const Inline_delay_row Inline_delays[] = {
    {4, {"N", "G", "NG", "GG", "GGN", "GGG"}},  // 7 to 23 follow a rule
    {8, {"G", "GG", "GGG", "L2N", "L3", "L3NN", "L4N", "L5", "L5NN", "L6N", "L7"}},
    {10, {"G", "GGN", "L2", "L3", "L3NN", "L4NN", "L5N"}},
    {12, {"NNN", "GGNN", "L2NN", "L3NN", "L4NN", "L5NN"}},
    {16, {"GG", "L2N", "L3NN", "L5"}},
    {20, {"GGN", "L3"}},
    {24, {"GGG"}},
};

void Write_sequence(std::string_view sequence) {
    for (std::size_t i = 0; i < sequence.size(); ++i) {
        switch (sequence[i]) {
            case 'N': Emit_nop(); break;
            case 'G': Delay_2_cycles(); break;
            case 'L': Delay_loop(sequence[++i] - '0'); break;
            default: break;
        }
    }
}

// A delay amount above 65535 would lose its upper bits; below 0 it has no
// meaning.
bool Amount_in_range(int64_t value) { return Value_in_range("Delay amount", value, 0, 65535); }

void Call_with_constant(const Amount_statement& statement, int64_t value) {
    if (value > 255) {
        Load_w_constant(std::to_string((value >> 8) & 255));
        Emit_store_w(std::string(statement.variable) + "H");
        Load_w_constant(std::to_string(value & 255));
        Emit_call(statement.word_routine);
        return;
    }
    Load_w_constant(std::to_string(value));
    Emit_call(statement.byte_routine);
}

// Reads the amount and calls the statement's routine. False after a report.
bool Load_amount_and_call(const Amount_statement& statement) {
    const std::string variable = statement.variable;
    std::string text;
    Operand_record operand;
    const Statement_operand read = Read_argument_operand(&text, &operand);
    if (read == Statement_operand::missing) return false;
    if (read == Statement_operand::expression) {
        Compile_expression_into(Kind_word, variable, 0);
        Move_byte_to_w(variable);
        Emit_call(statement.word_routine);
        return true;
    }
    const std::string& name = operand.assembler_name;
    switch (operand.kind) {
        case Kind_constant: {
            const int64_t value = Constant_operand_value(Kind_constant, text).written;
            if (!Amount_in_range(value)) return false;
            Call_with_constant(statement, value);
            return true;
        }
        case Kind_byte:
            Move_byte_to_w(name);
            Emit_call(statement.byte_routine);
            return true;
        case Kind_dword: Warn_dword_amount(Source.Statement_word + " amount", text); [[fallthrough]];
        case Kind_word:
            Load_word_to_w_pair(name, variable);
            Emit_call(statement.word_routine);
            return true;
        case Kind_bit:
            Move_bit_to_w(name, operand.bit_number);
            Emit_call(statement.byte_routine);
            return true;
        case Kind_byte_array:
            if (!Load_array_element_operand(text, Kind_byte_array, Kind_wreg, "")) return false;
            Emit_call(statement.byte_routine);
            return true;
        case Kind_word_array: {
            const std::string temp = New_temp_variable(Kind_word);
            const bool loaded = Load_array_element_operand(text, Kind_word_array, Kind_word, temp);
            Free_temp_variable();
            if (!loaded) return false;
            Move_byte(temp + "H", variable + "H");
            Move_byte_to_w(temp);
            Emit_call(statement.word_routine);
            return true;
        }
        case Kind_float:
            Move_float_to_word(name, variable);
            Move_byte_to_w(variable);
            Emit_call(statement.word_routine);
            return true;
        default: Report_error(Error_unsupported_type, text); return false;
    }
}

void Declare_delay_variables() {
    for (const char* name : {"PP0", "PP0H", "PP1", "PP1H"}) Declare_system_variable(name);
}

// The value of a constant amount when the next operand is one (kind 11,
// alone; a floating-point constant is refused where the amount is read);
// the cursor stays.
bool Peek_constant_amount(int64_t* value) {
    if (Is_statement_end(Peek_char())) return false;
    // A constant written as an expression is the number it folds to.
    const std::optional<std::string> argument = Peek_argument_text();
    if (!argument) return false;
    const std::string text = *argument;
    if (text.empty()) return false;
    const Operand_record saved = Symbols.Current_operand;
    Classify_operand(0, text);
    const int32_t kind = Symbols.Current_operand.kind;
    // A named constant is its value, as the amount's reader takes it.
    const std::string value_text = Is_name_start(text[0]) ? Symbols.Current_operand.assembler_name : text;
    Symbols.Current_operand = saved;
    if (kind != Kind_constant) return false;
    *value = Constant_operand_value(Kind_constant, value_text).written;
    return true;
}

// The NAP period words and their numbers.
struct Nap_period {
    std::string_view word;
    int number;
};
constexpr Nap_period Nap_periods[] = {{"18MS", 0}, {"36MS", 1}, {"72MS", 2}, {"144MS", 3},
                                      {"288MS", 4}, {"1S", 5},   {"2S", 6}};

}  // namespace

bool Call_delayus_with_amount() {
    Request_routine(Delayus_amount.flag);
    return Load_amount_and_call(Delayus_amount);
}

uint32_t Inline_delay_threshold(int64_t xtal) {
    if (Core_16()) return Delayus_minimum_16(xtal);
    switch (xtal) {
        case 4: return 24;
        case 8: return 12;
        case 10: return 8;
        case 12: return 7;
        case 16: return 5;
        case 20: return 3;
        case 24: return 2;
        default: return 0;
    }
}

// Two cycles in one word (Goto $ + 1, on the 16-bit core Bra $ + 2); two
// Nops where a Goto would take its page from page bits a call may have left
// elsewhere.
void Delay_2_cycles() {
    if (Core_16()) return Emit_bra("$ + 2");
    if (Short_jumps_need_page_bits()) {
        Emit_nop();
        return Emit_nop();
    }
    Emit_goto("$ + 1");
}

void Delay_loop(int n) {
    Declare_system_variable("PP0");
    // The jump back takes its page from the page bits: set for the loop's
    // Decfsz first where a call may have left them at another page.
    std::string loop;
    if (Short_jumps_need_page_bits()) {
        loop = Page_jump_label();
        Emit_set_page(loop);
    }
    Load_byte_constant(std::to_string(n), "PP0");
    if (!loop.empty()) Emit_label_line(loop);
    Emit_decfsz_f("PP0");
    if (Core_16()) Emit_bra("$ - 2");
    else Emit_goto("$ - 1");
}

// A whole number of cycles from a loop (3n + 1 cycles and its page-bit
// lines) and the rest in two-cycle waits and a Nop: the 16-bit core at any
// crystal, and the 12- and 14-bit cores where short jumps need page bits.
static void Delay_whole_cycles(uint32_t cycles) {
    if (cycles >= 7) {
        const uint32_t fixed = 1 + static_cast<uint32_t>(Page_bit_lines());
        const uint32_t passes = std::min<uint32_t>((cycles - fixed) / 3, 255);
        Delay_loop(static_cast<int>(passes));
        cycles -= 3 * passes + fixed;
    }
    for (; cycles >= 2; cycles -= 2) Delay_2_cycles();
    if (cycles != 0) Emit_nop();
}

void Delay_cycles(uint32_t count) {
    if (count == 0) return Emit_line("; Blank ");
    if (Core_16()) {
        const int64_t xtal = Settings.XTAL > 0 ? Settings.XTAL : 4;
        return Delay_whole_cycles(static_cast<uint32_t>(count * xtal / 4));
    }
    const int64_t xtal = Settings.XTAL;
    // The same whole part of count x XTAL / 4 cycles as the sequences below,
    // at the crystals they are written for.
    if (Short_jumps_need_page_bits()) {
        if (Inline_delay_threshold(xtal) != 0) Delay_whole_cycles(static_cast<uint32_t>(count * xtal / 4));
        return;
    }
    if (xtal == 4 && count >= 7) {
        Delay_loop(static_cast<int>((count - 1) / 3));
        for (uint32_t i = 0; i < (count - 1) % 3; ++i) Emit_nop();
        return;
    }
    for (const auto& row : Inline_delays) {
        if (row.xtal != xtal) continue;
        if (count > row.sequences.size()) return;
        Write_sequence(*(row.sequences.begin() + (count - 1)));
        return;
    }
}

// DELAYUS amount
void Compile_delayus() {
    Emit_line_label();
    int64_t value = 0;
    if (Peek_constant_amount(&value) && value >= 0 && value <= 255 &&
        static_cast<uint32_t>(value) < Inline_delay_threshold(Settings.XTAL)) {
        if (!Read_folded_constant()) Get_token_dot();
        Delay_cycles(static_cast<uint32_t>(value));
        Check_end_of_statement();
        return;
    }
    Declare_delay_variables();
    Request_routine(Delayus_amount.flag);
    if (!Load_amount_and_call(Delayus_amount)) return;
    Check_end_of_statement();
}

// DELAYMS amount
void Compile_delayms() {
    Emit_line_label();
    Declare_delay_variables();
    Request_routine(Delayms_amount.flag);
    if (!Load_amount_and_call(Delayms_amount)) return;
    Check_end_of_statement();
}

// SLEEP [amount]
void Compile_sleep() {
    Emit_line_label();
    // No amount (the statement ends there, at ELSE or ENDIF too): the
    // instruction alone.
    if (At_statement_end()) return Emit_line(Instruction_line("Sleep", ""));
    Warn_of_sleep_without_watchdog("SLEEP");
    Request_routine(Sleep_amount.flag);
    Declare_wake_flag_12();
    if (Writer_core() != Core_12bit) Declare_system_variable("PP6H");
    for (const char* name : {"PP0", "PP0H", "PP1", "PP1H", "PP2", "PP2H", "PP3", "PP3H"}) Declare_system_variable(name);
    if (!Load_amount_and_call(Sleep_amount)) return;
    Check_end_of_statement();
}

// NAP period
void Compile_nap() {
    Emit_line_label();
    Warn_of_sleep_without_watchdog("NAP");
    Request_routine("Snooze_required");
    Declare_wake_flag_12();
    Peek_token();
    for (const auto& period : Nap_periods) {
        if (Source.Token_buffer != period.word) continue;
        Get_token();
        Load_w_constant(std::to_string(period.number));
        Emit_call("sn@ze");
        Check_end_of_statement();
        return;
    }
    std::string text;
    Operand_record operand;
    const Statement_operand read = Read_argument_operand(&text, &operand);
    if (read == Statement_operand::missing) return;
    if (read == Statement_operand::expression) {
        Compile_expression_into(Kind_wreg, "WREG", 0);
    } else {
        const std::string& name = operand.assembler_name;
        switch (operand.kind) {
            case Kind_constant: Load_w_constant(std::to_string(Constant_operand_value(operand).bits & 255)); break;
            case Kind_byte:
            case Kind_word:
            case Kind_dword: Move_byte_to_w(name); break;
            case Kind_bit: Move_bit_to_w(name, operand.bit_number); break;
            case Kind_byte_array:
                if (!Load_array_element_operand(text, Kind_byte_array, Kind_wreg, "")) return;
                break;
            case Kind_word_array:
                if (!Load_array_element_operand(text, Kind_word_array, Kind_wreg, "WREG")) return;
                break;
            case Kind_float: Move_float_to_w(name); break;
            case Kind_wreg: break;  // the period already in W
            default: return Report_error(Error_unsupported_type, text);
        }
    }
    Emit_call("sn@ze");
    Check_end_of_statement();
}

}  // namespace quarlo
