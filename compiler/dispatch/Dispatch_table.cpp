#include "dispatch/Dispatch_table.h"

#include <array>
#include <set>
#include <vector>

#include "source/Compile_state.h"
#include "writer/Conversion_macros.h"
#include "dispatch/Declaration_statements.h"
#include "dispatch/Defaults_files.h"
#include "symbols/Device_file.h"
#include "dispatch/Device_statements.h"
#include "dispatch/Directives.h"
#include "dispatch/Enable_local.h"
#include "writer/Flow_writers.h"
#include "source/Keyword_table.h"
#include "statements/flow/Macros.h"
#include "source/Messages.h"
#include "writer/Mnemonics.h"
#include "source/Scanner.h"
#include "symbols/Settings_record.h"
#include "dispatch/Small_statements.h"
#include "source/Source_loader.h"
#include "statements/assign/Assignment_statement.h"
#include "statements/assign/Bcd_statements.h"
#include "statements/assign/Bit_statements.h"
#include "statements/io/Bus_statements.h"
#include "statements/flow/Block_statements.h"
#include "statements/io/Button_statement.h"
#include "statements/io/Count_servo_statements.h"
#include "statements/tables/Data_statements.h"
#include "statements/io/Delay_statements.h"
#include "statements/tables/Edata_statement.h"
#include "statements/flow/For_next.h"
#include "statements/assign/In_place_statements.h"
#include "statements/assign/Swap_statement.h"
#include "dispatch/Inline_assembler.h"
#include "statements/flow/Jump_statements.h"
#include "statements/io/Memory_statements.h"
#include "statements/io/One_wire_statements.h"
#include "statements/io/Pin_commands.h"
#include "statements/io/Pulse_statements.h"
#include "statements/io/Shift_statements.h"
#include "statements/assign/Str_statement.h"
#include "statements/io/X10_statements.h"
#include "statements/functions/Random_functions.h"
#include "statements/io/Usb_statements.h"
#include "statements/io/Sound_statements.h"
#include "statements/io/Lcd_statements.h"
#include "statements/io/Glcd_statements.h"
#include "statements/tables/Branch_branchl.h"
#include "statements/tables/Lookup_lookdown.h"
#include "statements/io/Serial_input.h"
#include "statements/io/Serial_output.h"

namespace quarlo {

void Write_statement_prologue(Prologue prologue) {
    if (prologue == Prologue::none) return;
    if (Settings.Debug_record_flag == 1) Emit_debug_record(Settings.Debug_routine_label);
    if (prologue == Prologue::debug) return;
    if (prologue == Prologue::debug_then_check_not_12 && Device.Device_core == 12) return;
    if (Settings.Interrupt_check_flag == 1) Emit_call(Settings.Interrupt_check_label);
}

void Statement_not_yet(std::string_view word) {
    Report_error(Error_text, "'" + std::string(word) + "' is not supported by this compiler yet");
}

// A statement that begins with no statement word: NAME VAR and NAME CON
// declare a name, anything else is an assignment.
void Compile_assignment_stand_in() {
    const std::string word = Source.Statement_word;
    if (!Is_reserved_word(word)) {
        Peek_token();
        if (Source.Token_buffer == "VAR" || Source.Token_buffer == "CON")
            return Compile_var_con(word, Source.Token_buffer);
    }
    Compile_assignment();
}

namespace {

enum class Match : uint8_t { literal, keyword, special };

// How a row refuses its statement before anything is written.
enum class Refusal : uint8_t {
    none,
    always,        // error 1 with the row's text
    not_12,        // error 11 with the row's text on the 12-bit core
    not_12_or_14,  // error 1 with the row's text on the 12- and 14-bit cores
    no_usb,        // error 24 on a device without on-board USB
};

struct Dispatch_row {
    int number;
    std::string_view word;
    Match match;
    Refusal refusal;
    std::string_view refusal_text;
    Prologue prologue;
    void (*action)(std::string_view word);
    bool (*matches)(const std::string& word) = nullptr;  // special rows
};

using P = Prologue;
using R = Refusal;
constexpr Match L = Match::literal;
constexpr Match K = Match::keyword;
constexpr Match S = Match::special;

bool Core_is(int core) { return Device.Device_core == core; }

// ---- Actions ------------------------------------------------------------------

void Nothing(std::string_view) {}
// A block word ends the body its block compiler waits for; a synonym (COS
// for UNTIL) is handed back as the row's own word, which is what the pass
// loop and the block compiler look for.
void Block_word(std::string_view word) { Source.Statement_word = std::string(word); }

void Skip_statement(std::string_view) { Skip_rest_of_statement(); }

void Skip_line(std::string_view) { Source.Current_line.cursor = static_cast<uint32_t>(Source.Current_line.length); }

void On_soft_interrupt(std::string_view) { Compile_on_soft_interrupt(); }
void On(std::string_view) { Compile_on(); }
void Enable(std::string_view) { Compile_enable_statement(); }
void Disable(std::string_view) { Compile_disable_statement(); }
void Resume(std::string_view) { Compile_resume(); }
void Endm(std::string_view) { Compile_endm(); }
void Exitm(std::string_view) { Compile_exitm(); }
void Macro_call(std::string_view) { Compile_macro_statement(Source.Statement_word); }
void File_ref(std::string_view) { Compile_file_ref(); }
void Set_defaults(std::string_view) { Compile_set_defaults(); }
void Declare(std::string_view) { Compile_declare(true); }
void Declare_alone(std::string_view) { Compile_declare(false); }
void Asm_block(std::string_view) {
    Compile_asm_block();
    Source.Statement_word = "NULL";
}
void Asm_line(std::string_view) { Compile_asm_line(); }
void Goto(std::string_view) { Compile_goto(); }
void Edata(std::string_view) { Compile_edata(); }
void Data(std::string_view) { Compile_data(); }
void Ldata(std::string_view) { Compile_ldata(); }
void Cdata(std::string_view) { Compile_cdata(); }
void Read(std::string_view) { Compile_read(); }
void Restore(std::string_view) { Compile_restore(); }
void Gosub(std::string_view) { Compile_gosub(); }
void Call(std::string_view) { Compile_call(1); }
void Portb_pullups(std::string_view) { Compile_portb_pullups(); }
void All_digital(std::string_view) { Compile_all_digital(); }
void Exit_debug(std::string_view) { Compile_exit_debug(); }
void Bus_primitive(std::string_view word) { Compile_bus_primitive(word); }
void Config(std::string_view) { Compile_config(); }
void Context(std::string_view) { Compile_context(); }
void Dim(std::string_view) {
    if (Compile.Pass_number == 2 || Compile.Pass_number == 3) Compile_dim();
}
void Symbol(std::string_view) { Compile_symbol(); }
void Define(std::string_view) { Compile_define(); }
void End(std::string_view) { Compile_end(); }
void Let(std::string_view) { Compile_let(); }
void Macro_params(std::string_view) { Compile_macro_params(); }
void Org(std::string_view) { Compile_org(); }
void Return(std::string_view) { Emit_return(); }
void Remarks(std::string_view) { Compile_remarks(); }
void Set_osccal(std::string_view) { Compile_set_osccal(); }
void Stop(std::string_view) { Compile_stop(); }
void Usbinit(std::string_view) { Compile_usbinit_statement(); }
void Enable_directive(std::string_view) { Compile_enable(); }
void Local_directive(std::string_view) { Compile_local(); }
void Directive(std::string_view word) {
    if (auto compile = Find_directive(word)) compile();
}
void Mnemonic(std::string_view) {
    if (auto row = Find_mnemonic_statement(Source.Statement_word)) Compile_mnemonic_statement(*row);
}
void Decrement_jump(std::string_view word) { Compile_decrement_jump(word); }
void Adin(std::string_view) { Compile_adin(0, 0, "NONE", 0); }
void Seed(std::string_view) { Compile_seed(); }
void Bin2bcd(std::string_view) { Compile_bin2bcd(); }
void Bcd2bin(std::string_view) { Compile_bcd2bin(); }
void Rol(std::string_view) { Compile_rol_ror(0); }
void Ror(std::string_view) { Compile_rol_ror(1); }
void Setbit(std::string_view) { Compile_setbit(); }
void Clearbit(std::string_view) { Compile_clearbit(); }
void Str(std::string_view) { Compile_str(); }
void Random(std::string_view) { Compile_random(0, 0, "NONE", 0); }
void Cwrite(std::string_view) { Compile_cwrite(); }
void Cerase(std::string_view) { Compile_cerase(); }
void Ewrite(std::string_view) { Compile_ewrite(); }
void Usbin(std::string_view) { Compile_usbin(); }
void Lookup_statement(std::string_view) { Parse_lookup(0, 0, "", 0); }
void Lookdown_statement(std::string_view) { Parse_lookdown(0, 0, "", 0); }
void Lookupl_statement(std::string_view) { Parse_lookupl(0, 0, "", 0); }
void Lookdownl_statement(std::string_view) { Parse_lookdownl(0, 0, "", 0); }
void Branch_statement(std::string_view) { Compile_branch(); }
void Branchl_statement(std::string_view) { Compile_branchl(); }
void Lcdwrite(std::string_view) { Compile_lcdwrite(); }
void Plot(std::string_view) { Compile_plot(true); }
void Unplot(std::string_view) { Compile_plot(false); }
void Usbout(std::string_view) { Compile_usbout(); }
void If(std::string_view) { Compile_if(Source.Source_line_number + 1, Source.Current_file_name); }
void While(std::string_view) { Compile_while(Source.Source_line_number + 1, Source.Current_file_name); }
void Repeat(std::string_view) { Compile_repeat(Source.Source_line_number + 1, Source.Current_file_name); }
void Button(std::string_view) { Core_is(12) ? Compile_button_12bit() : Compile_button(); }
void Delayms(std::string_view) { Compile_delayms(); }
void Delayus(std::string_view) { Compile_delayus(); }
void Sleep(std::string_view) { Compile_sleep(); }
void Nap(std::string_view) { Compile_nap(); }
void High(std::string_view) { Compile_high(); }
void Low(std::string_view) { Compile_low(); }
void Input(std::string_view) { Compile_input(); }
void Output(std::string_view) { Compile_output(); }
void Toggle(std::string_view) { Compile_toggle(); }
void Pulsout(std::string_view) { Compile_pulsout(); }
void Busin(std::string_view) { Compile_busin(); }
void Busout(std::string_view) { Compile_busout(); }
void Hbusin(std::string_view) { Compile_hbusin(); }
void Hbusout(std::string_view) { Compile_hbusout(); }
void Shin(std::string_view) { Compile_shin(); }
void Shout(std::string_view) { Compile_shout(); }
void Oread(std::string_view) { Compile_oread(); }
void Owrite(std::string_view) { Compile_owrite(); }
void Xin(std::string_view) { Compile_xin(); }
void Xout(std::string_view) { Compile_xout(); }
void Pulsin(std::string_view) { Compile_pulsin(0, Kind_byte, "NONE", 0); }
void Rcin(std::string_view) { Compile_rcin(0, Kind_byte, "NONE", 0); }
void Count(std::string_view) { Compile_count(); }
void Pwm(std::string_view) { Compile_pwm(); }
void Hpwm(std::string_view) { Compile_hpwm(); }
void Sound2(std::string_view) { Compile_sound2(); }
void Sound(std::string_view) { Compile_sound(); }
void Freqout(std::string_view) { Compile_freqout(); }
void Dtmfout(std::string_view) { Compile_dtmfout(); }
void Loadbit(std::string_view) { Compile_loadbit(); }
void Print(std::string_view) { Compile_print(); }
void Cls(std::string_view) { Compile_cls(); }
void Cursor(std::string_view) { Compile_cursor(); }
void Pot(std::string_view) { Compile_pot(0, Kind_byte, "NONE", 0); }
void Servo(std::string_view) { Compile_servo(); }
void For(std::string_view) { Compile_for(); }
void Set(std::string_view) { Compile_set(); }
void Clear(std::string_view) { Compile_clear(); }
void Inc(std::string_view) { Compile_inc(); }
void Dec(std::string_view) { Compile_dec(); }
void Poke(std::string_view) { Compile_poke(); }
void Swap(std::string_view) { Compile_swap(); }
void Rsin(std::string_view) { Core_is(12) ? Compile_rsin_12bit() : Compile_rsin(); }
void Hrsin(std::string_view) { Compile_hrsin(); }
void Serin(std::string_view) { Compile_serin(); }
void Hserin(std::string_view) { Compile_hserin(); }
void Rsout(std::string_view) { Core_is(12) ? Compile_rsout_12bit() : Compile_rsout(); }
void Hrsout(std::string_view) { Compile_hrsout(); }
void Hserout(std::string_view) { Compile_hserout(); }
void Serout(std::string_view) { Compile_serout(); }


void Conversion(std::string_view) {
    const std::string& word = Source.Statement_word;
    for (const auto& conversion : Conversion_words) {
        if (conversion.word != word) continue;
        const bool dword = word.starts_with("DWORD_") || word.ends_with("_DWORD");
        if (dword && Core_is(12)) return Report_error(Error_not_12bit, word);
        return conversion.emit();
    }
}

// ---- Special matchers -----------------------------------------------------------

bool Is_macro(const std::string& word) { return Find_macro(0, word) == 1; }
bool Is_option_alone(const std::string& word) { return Is_declare_option_word(word); }
bool Is_mnemonic(const std::string& word) { return Find_mnemonic_statement(word) != nullptr; }
bool Is_conversion(const std::string& word) {
    for (const auto& conversion : Conversion_words)
        if (conversion.word == word) return true;
    return false;
}

// ---- The table --------------------------------------------------------------------

const std::vector<Dispatch_row>& Rows() {
    static const std::vector<Dispatch_row> rows = [] {
        std::vector<Dispatch_row> t = {
            {1, "ON_SOFT_INTERRUPT", L, R::none, "", P::none, On_soft_interrupt},
            {2, "ON", L, R::none, "", P::none, On},
            {3, "ENABLE", L, R::none, "", P::none, Enable},
            {4, "DISABLE", L, R::none, "", P::none, Disable},
            {5, "RESUME", K, R::none, "", P::none, Resume},
            {6, "ELSE", K, R::none, "", P::none, Block_word},
            {7, "ENDIF", K, R::none, "", P::none, Block_word},
            {8, "WEND", K, R::none, "", P::none, Block_word},
            {9, "UNTIL", K, R::none, "", P::debug_and_check, Block_word},
            {10, "ENDM", L, R::none, "", P::none, Endm},
            {11, "EXITM", L, R::none, "", P::none, Exitm},
            {12, "", S, R::none, "", P::debug_and_check, Macro_call, Is_macro},
            {13, "FILE_REF", L, R::none, "", P::none, File_ref},
            {14, "SET_DEFAULTS", L, R::none, "", P::none, Set_defaults},
            {15, "DECLARE", L, R::none, "", P::none, Declare},
            {16, "", S, R::none, "", P::none, Declare_alone, Is_option_alone},
            {17, "LOOKUP", K, R::none, "", P::debug_and_check, Lookup_statement},
            {18, "LOOKUPL", K, R::none, "", P::debug_and_check, Lookupl_statement},
            {19, "LOOKDOWN", K, R::none, "", P::debug_and_check, Lookdown_statement},
            {20, "LOOKDOWNL", K, R::none, "", P::debug_and_check, Lookdownl_statement},
            {21, "ADIN", K, R::none, "", P::debug_and_check, Adin},
            {22, "PULSIN", K, R::none, "", P::debug_and_check, Pulsin},
            {23, "POT", K, R::none, "", P::debug_and_check, Pot},
            {24, "RCIN", K, R::none, "", P::debug_and_check, Rcin},
            {25, "COUNT", K, R::none, "", P::debug_and_check, Count},
            {26, "DEC", K, R::none, "", P::debug_and_check, Dec},
            {27, "ASM", L, R::none, "", P::debug_and_check, Asm_block},
            {27, "ASM-", L, R::none, "", P::debug_and_check, Asm_block},
            {28, "BUTTON", K, R::none, "", P::debug_then_check_not_12, Button},
            {29, "PORTB_PULLUPS", K, R::none, "", P::none, Portb_pullups},
            {30, "ALL_DIGITAL", K, R::none, "", P::none, All_digital},
            {31, "EXIT_DEBUG", L, R::none, "", P::none, Exit_debug},
            {32, "BIN2BCD", K, R::none, "", P::debug_and_check, Bin2bcd},
            {33, "BCD2BIN", K, R::none, "", P::debug_and_check, Bcd2bin},
            {34, "ROL", K, R::none, "", P::debug_and_check, Rol},
            {35, "ROR", K, R::none, "", P::debug_and_check, Ror},
        };
        for (std::string_view word : Bus_primitive_words)
            t.push_back({36, word, K, R::none, "", P::none, Bus_primitive});
        const std::vector<Dispatch_row> middle = {
            {37, "BUSOUT", K, R::none, "", P::debug_and_check, Busout},
            {38, "HBUSOUT", K, R::none, "", P::debug_and_check, Hbusout},
            {39, "I2CWRITE", K, R::always, "I2CWRITE command not supported. Use BUSOUT instead", P::none, Nothing},
            {40, "BUSIN", K, R::none, "", P::debug_and_check, Busin},
            {41, "HBUSIN", K, R::none, "", P::debug_and_check, Hbusin},
            {42, "I2CREAD", K, R::always, "I2CREAD command not supported. Use BUSIN instead", P::none, Nothing},
            {43, "BRANCH", K, R::none, "", P::debug_and_check, Branch_statement},
            {44, "BRANCHL", K, R::none, "", P::debug_and_check, Branchl_statement},
            {45, "CONFIG", K, R::none, "", P::none, Config},
            {46, "LOADBIT", K, R::none, "", P::debug_and_check, Loadbit},
            {47, "SETBIT", K, R::none, "", P::debug_and_check, Setbit},
            {48, "CLEARBIT", K, R::none, "", P::debug_and_check, Clearbit},
            {49, "CLS", K, R::none, "", P::debug_and_check, Cls},
            {50, "CURSOR", K, R::not_12, "CURSOR command", P::debug_and_check, Cursor},
            {51, "CLEAR", K, R::none, "", P::debug_and_check, Clear},
            {52, "CALL", K, R::none, "", P::debug_and_check, Call},
            {53, "CONTEXT", K, R::not_12, "CONTEXT", P::none, Context},
            {54, "WRITECODE", L, R::always, "WRITECODE not supported. Use CWRITE instead", P::none, Nothing},
            {55, "READCODE", L, R::always, "READCODE not supported. Use CREAD instead", P::none, Nothing},
            {56, "ERASECODE", L, R::always, "ERASECODE not supported. Use CERASE instead", P::none, Nothing},
            {57, "CWRITE", K, R::not_12, "CWRITE", P::debug_and_check, Cwrite},
            {58, "CERASE", K, R::not_12_or_14, "CERASE only supported with 18 series devices", P::debug_and_check,
             Cerase},
            {59, "DATA", K, R::not_12, "DATA", P::debug_and_check, Data},
            {60, "LDATA", K, R::not_12, "LDATA", P::debug_and_check, Ldata},
            {61, "CDATA", K, R::not_12, "CDATA", P::none, Cdata},
            {62, "EDATA", K, R::not_12, "EDATA", P::none, Edata},
            {63, "EEPROM", L, R::always, "EEPROM command not supported. Use EDATA instead", P::none, Nothing},
            {64, "DIM", K, R::none, "", P::none, Dim},
            {65, "SYMBOL", K, R::none, "", P::none, Symbol},
            {66, "DEFINE", K, R::none, "", P::none, Define},
            {67, "DTMFOUT", K, R::not_12, "DTMFOUT", P::debug_and_check, Dtmfout},
            {68, "FREQOUT", K, R::not_12, "FREQOUT", P::debug_and_check, Freqout},
            {69, "DELAYMS", K, R::none, "", P::debug_and_check, Delayms},
            {70, "DELAYUS", K, R::none, "", P::debug_and_check, Delayus},
            {71, "WRITE", L, R::always, "WRITE command not supported. Use EWRITE instead", P::none, Nothing},
            {72, "EWRITE", K, R::not_12, "EWRITE", P::debug_and_check, Ewrite},
            {73, "END", K, R::none, "", P::none, End},
            {74, "FOR", K, R::none, "", P::debug_and_check, For},
            {75, "GOTO", K, R::none, "", P::debug_and_check, Goto},
            {76, "GOSUB", K, R::none, "", P::debug_and_check, Gosub},
            {77, "HIGH", K, R::none, "", P::debug_and_check, High},
            {78, "HSEROUT", L, R::none, "", P::debug_and_check, Hserout},
            {79, "HRSOUT", K, R::none, "", P::debug_and_check, Hrsout},
            {80, "HSERIN", L, R::none, "", P::debug_and_check, Hserin},
            {81, "HRSIN", K, R::none, "", P::debug_and_check, Hrsin},
            {82, "INCLUDE", K, R::none, "", P::none, Skip_statement},
            {83, "INPUT", K, R::none, "", P::debug_and_check, Input},
            {84, "INC", K, R::none, "", P::debug_and_check, Inc},
            {85, "IF", K, R::none, "", P::debug_and_check, If},
            {86, "LCDWRITE", K, R::not_12, "LCDWRITE", P::debug_and_check, Lcdwrite},
            {87, "LOW", K, R::none, "", P::debug_and_check, Low},
            {88, "LET", K, R::none, "", P::none, Let},
            {89, "MACRO_PARAMS", L, R::none, "", P::none, Macro_params},
            {90, "NEXT", K, R::none, "", P::debug_and_check, Block_word},
            {91, "ORG", K, R::none, "", P::debug, Org},
            {92, "OUTPUT", K, R::none, "", P::debug_and_check, Output},
            {93, "OREAD", K, R::none, "", P::debug_and_check, Oread},
            {94, "OWRITE", K, R::none, "", P::debug_and_check, Owrite},
            {95, "PLOT", K, R::not_12, "PLOT", P::debug_and_check, Plot},
            {96, "PRINT", K, R::none, "", P::debug_then_check_not_12, Print},
            {97, "HPWM", K, R::none, "", P::debug_and_check, Hpwm},
            {98, "PWM", K, R::none, "", P::debug_and_check, Pwm},
            {99, "PULSOUT", K, R::none, "", P::debug_and_check, Pulsout},
            {100, "POKE", K, R::none, "", P::debug_and_check, Poke},
            {101, "POKECODE", L, R::always, "POKECODE command not supported", P::none, Nothing},
            {102, "PEEKCODE", L, R::always, "PEEKCODE command not supported", P::none, Nothing},
            {103, "RETURN", K, R::none, "", P::debug_and_check, Return},
            {104, "REMARKS", K, R::none, "", P::none, Remarks},
            {105, "READ", K, R::not_12, "READ", P::debug_and_check, Read},
            {106, "SEED", K, R::none, "", P::debug_and_check, Seed},
            {107, "RANDOM", K, R::none, "", P::debug_and_check, Random},
            {108, "RESTORE", K, R::not_12, "RESTORE", P::debug_and_check, Restore},
            {109, "REM", K, R::none, "", P::none, Skip_line},
            {110, "RSOUT", K, R::none, "", P::debug_then_check_not_12, Rsout},
            {111, "RSIN", K, R::none, "", P::debug_then_check_not_12, Rsin},
            {112, "SERVO", K, R::none, "", P::debug_and_check, Servo},
            {113, "SET_OSCCAL", K, R::none, "", P::debug, Set_osccal},
            {114, "SLEEP", K, R::none, "", P::debug_and_check, Sleep},
            {115, "NAP", K, R::none, "", P::debug_and_check, Nap},
            {116, "SOUND", K, R::none, "", P::debug_and_check, Sound},
            {117, "SOUND2", K, R::none, "", P::debug_and_check, Sound2},
            {118, "SET", K, R::none, "", P::debug_and_check, Set},
            {119, "SHIN", K, R::none, "", P::debug_and_check, Shin},
            {120, "SHOUT", K, R::none, "", P::debug_and_check, Shout},
            {121, "STR", K, R::not_12, "STR command", P::debug_and_check, Str},
            {122, "SWAP", K, R::none, "", P::debug_and_check, Swap},
            {123, "SERIN", K, R::not_12, "SERIN", P::debug_and_check, Serin},
            {124, "SEROUT", K, R::not_12, "SEROUT", P::debug_and_check, Serout},
            {125, "STOP", K, R::none, "", P::none, Stop},
            {126, "TOGGLE", K, R::none, "", P::debug_and_check, Toggle},
            {127, "UNPLOT", K, R::not_12, "UNPLOT", P::debug_and_check, Unplot},
            {128, "USBIN", K, R::no_usb, "", P::debug, Usbin},
            {129, "USBOUT", K, R::no_usb, "", P::debug, Usbout},
            {130, "USBINIT", K, R::no_usb, "", P::debug, Usbinit},
            {131, "XIN", K, R::not_12, "XIN", P::debug_and_check, Xin},
            {132, "XOUT", K, R::not_12, "XOUT", P::debug_and_check, Xout},
            {133, "WHILE", K, R::none, "", P::debug_and_check, While},
            {134, "REPEAT", K, R::none, "", P::debug, Repeat},
            {135, "S_ASM", K, R::none, "", P::debug_and_check, Asm_line},
            {136, "#ENABLE", L, R::none, "", P::none, Enable_directive},
            {137, "#LOCAL", L, R::none, "", P::none, Local_directive},
        };
        t.insert(t.end(), middle.begin(), middle.end());
        for (std::string_view word : {"#ERROR", "#INCLUDE", "#IF", "#ELSE", "#ENDIF", "#DEFINE", "#UNDEFINE",
                                      "#IFDEF", "#IFNDEF", "#WHILE", "#ENDW"})
            t.push_back({138, word, L, R::none, "", P::none, Directive});
        t.push_back({139, "", S, R::none, "", P::none, Mnemonic, Is_mnemonic});
        // Rows 140 and 141 follow the prologue that the dispatcher writes
        // before them for every word that gets that far.
        t.push_back({140, "", S, R::none, "", P::none, Conversion, Is_conversion});
        for (std::string_view word : Decrement_jump_words)
            t.push_back({141, word, K, R::none, "", P::none, Decrement_jump});
        return t;
    }();
    return rows;
}

// The keyword code of each row's word, looked up once (-1 for the rows
// that are not keyword rows or whose word is no keyword).
const std::vector<int>& Row_codes() {
    static const std::vector<int> codes = [] {
        std::vector<int> c;
        for (const auto& row : Rows()) c.push_back(row.match == Match::keyword ? Keyword_code_of(row.word) : -1);
        return c;
    }();
    return codes;
}

bool Row_matches(const Dispatch_row& row, int row_code, const std::string& word, int code) {
    switch (row.match) {
        case Match::literal: return row.word == word;
        case Match::keyword: {
            if (row.word == word) return true;
            return code >= 0 && row_code >= 0 && code == row_code;
        }
        case Match::special: return row.matches(word);
    }
    return false;
}

// Refuses the statement when the row says so; true when refused.
bool Refused(const Dispatch_row& row) {
    switch (row.refusal) {
        case Refusal::none: return false;
        case Refusal::always: Report_error(Error_text, row.refusal_text); return true;
        case Refusal::not_12:
            if (!Core_is(12)) return false;
            Report_error(Error_not_12bit, row.refusal_text);
            return true;
        case Refusal::not_12_or_14:
            if (Core_is(18)) return false;
            Report_error(Error_text, row.refusal_text);
            return true;
        case Refusal::no_usb:
            if (Device.ONBOARD_USB == 1) return false;
            Report_error_code(Error_no_usb);
            return true;
    }
    return false;
}

// The prologue of rows whose 12-bit form is another compiler (BUTTON,
// PRINT) writes only the debug record there.
Prologue Row_prologue(const Dispatch_row& row) {
    if (row.prologue == Prologue::debug_then_check_not_12 && Core_is(12)) return Prologue::debug;
    return row.prologue;
}

// Places the DATA table's end label at the first statement after the table.
void Place_data_end_label(const std::string& word) {
    auto& data = Data_table_state;
    if (word == "DATA" || data.Table_present == 0 || data.End_label_placed != 0) return;
    data.End_label_placed = 1;
    Emit_label(data.End_label);
}

// The row a word reaches, or nullptr for the assignment path. With
// `compile` the steps between the rows are carried out on the way.
const Dispatch_row* Find_row(const std::string& word, bool compile) {
    const int code = Keyword_code_of(word);
    const auto& rows = Rows();
    const auto& codes = Row_codes();
    bool data_step_done = false;
    bool prologue_written = false;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const Dispatch_row& row = rows[i];
        if (compile && row.number >= 6 && !data_step_done) {
            Place_data_end_label(word);
            data_step_done = true;
        }
        if (compile && row.number >= 140 && !prologue_written) {
            Write_statement_prologue(Prologue::debug_and_check);
            prologue_written = true;
        }
        if (Row_matches(row, codes[i], word, code)) return &row;
    }
    if (compile && !prologue_written) Write_statement_prologue(Prologue::debug_and_check);
    return nullptr;
}

// SELECT ... CASE is not part of this BASIC: the SELECT line is refused,
// and the CASE and ENDSELECT lines after it pass quietly (one error for the
// whole block); a CASE or ENDSELECT with no SELECT before it is refused too.
// A variable of one of these names (followed by "=") is assigned as usual.
bool Refuse_select_case(const std::string& word) {
    if (word != "SELECT" && word != "CASE" && word != "ENDSELECT") return false;
    if (Peek_char() == '=') return false;
    if (word != "SELECT" && Settings.Select_met_flag != 0) {
        Skip_line(word);
        return true;
    }
    if (word == "SELECT") Settings.Select_met_flag = 1;
    Report_error(Error_text, "SELECT...CASE is not part of this BASIC. Use IF...ELSE...ENDIF or BRANCH instead");
    return true;
}

}  // namespace

void Dispatch_statement() {
    const std::string word = Source.Statement_word;
    if (word.empty()) {
        // No statement word: an empty statement passes; text that no word
        // begins is a syntax error.
        if (Compile.Pass_number > 1 && !Is_statement_end(Peek_char())) Report_error_code(Error_syntax);
        return;
    }
    if (word == "ON_INTERRUPT") return Compile_on_interrupt();
    if (word == "ON_LOW_INTERRUPT") return Compile_on_low_interrupt();
    if (word == "DEVICE") return Compile_device();

    if (Compile.Pass_number == 1) Settings.Interrupt_check_flag = 0;
    if (Compile.Pass_number <= 3) Settings.Debug_record_flag = 0;
    if (Compile.Pass_number == 1) return;
    if (Refuse_select_case(word)) return;

    const Dispatch_row* row = Find_row(word, true);
    if (row == nullptr) return Compile_assignment_stand_in();
    if (Refused(*row)) return;
    Write_statement_prologue(Row_prologue(*row));
    row->action(row->word.empty() ? std::string_view(word) : row->word);
}

void Place_data_end_label_at_program_end() { Place_data_end_label(""); }

int Dispatch_row_count() {
    std::set<int> numbers;
    for (const auto& row : Rows()) numbers.insert(row.number);
    return static_cast<int>(numbers.size());
}

int Dispatch_row_of(std::string_view word) {
    const Dispatch_row* row = Find_row(std::string(word), false);
    return row == nullptr ? 0 : row->number;
}

}  // namespace quarlo
