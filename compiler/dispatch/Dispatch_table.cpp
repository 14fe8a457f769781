/*
 * Turns one source statement into output by walking an ordered table of rows, where the first row
 * that accepts the statement word decides its refusal, its prologue and its compiler. Control runs
 * from the entry function through early exits for pass 1, SELECT...CASE and VAR or CON
 * declarations, then the table walk, the refusal test, the prologue and the row's action. A word
 * that no row accepts goes to the assignment path. The parts share the scanner's word, token and
 * cursor in Source, the flags in Settings and the DATA table state. Row order matters, because
 * some rows trigger output as the walk passes them.
 */
#include "dispatch/Dispatch_table.h"

#include <iterator>
#include <set>
#include <vector>

#include "source/Compile_state.h"
#include "writer/Conversion_macros.h"
#include "dispatch/Declaration_statements.h"
#include "dispatch/Defaults_files.h"
#include "symbols/Data_tables.h"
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
#include "symbols/Variable_table.h"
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

// The debug record comes first and the interrupt check after it. Each early return drops what a
// narrower prologue leaves out: check writes no debug record, debug stops before the check, and
// none writes nothing. Either half also needs its flag in Settings to be 1, so a row may ask for
// both and still get neither.
void Write_statement_prologue(Prologue prologue) {
    if (prologue == Prologue::none) return;
    if (Settings.Debug_record_flag == 1 && prologue != Prologue::check)
        Emit_debug_record(Settings.Debug_routine_label);
    // The debug-only prologue ends here whether or not a record was written, so the interrupt flag
    // has no effect on it.
    if (prologue == Prologue::debug) return;
    if (prologue == Prologue::debug_then_check_not_12 && Device.Device_core == 12) return;
    // This is reached by check, debug_and_check and, off the 12-bit core, debug_then_check_not_12.
    // The check is a call to a label held in Settings, written ahead of the statement's own code.
    if (Settings.Interrupt_check_flag == 1) Emit_call(Settings.Interrupt_check_label);
}

// A statement that begins with no statement word: NAME VAR and NAME CON
// declare a name, anything else is an assignment.
void Compile_assignment_stand_in() {
    // The word is copied before any look-ahead, so the declaration gets the name as it stood at
    // the start of the statement.
    const std::string word = Source.Statement_word;
    // A reserved word skips the look-ahead and goes straight to the assignment compiler, so this
    // path never declares it as a name.
    if (!Is_reserved_word(word)) {
        Peek_token();
        // X VAR BYTE arrives with X as the word and finds VAR in the token buffer, so X is
        // declared. For X = 5 the token is neither VAR nor CON and the assignment below takes the
        // statement.
        if (Source.Token_buffer == "VAR" || Source.Token_buffer == "CON")
            return Compile_var_con(word, Source.Token_buffer);
    }
    Compile_assignment();
}

namespace {

// How a row is compared with the statement word. A literal row takes only its exact text, a
// keyword row also takes another word with the same keyword code, and a special row asks its own
// predicate instead of holding words.
enum class Match : uint8_t { literal, keyword, special };

// How a row refuses its statement before anything is written.
enum class Refusal : uint8_t {
    none,
    always,        // error 1 with the row's text
    not_12,        // error 11 with the row's text on the 12-bit core
    not_12_or_14,  // error 1 with the row's text on the 12- and 14-bit cores
    no_usb,        // error 24 on a device without on-board USB
};

// What the dispatcher does on its way to a row, before trying it.
enum class Step : uint8_t {
    none,
    // Attached to a row high in the table, so the walk takes it for any word that the rows above
    // have not already claimed.
    place_data_end_label,  // the DATA table's end label (placed once)
    // Attached to the conversion row. Conversions, the decrement-and-jump words and assignments
    // all get past or to that row, so their prologue is written by this step and their rows must
    // keep Prologue::none, or it would be written twice.
    statement_prologue,    // D+I for every word that gets this far
};

// One line of the dispatch table. The rows are written with designated initializers, which C++
// accepts only in the order the members are declared, so moving a member here means reordering the
// rows too.
struct Dispatch_row {
    // Taken before the row is compared, so it happens for words that merely pass this row as well
    // as for those that match it.
    Step before = Step::none;
    std::vector<std::string_view> words = {};  // empty for a special row
    Match match = Match::literal;
    Refusal refusal = Refusal::none;
    // For always and not_12_or_14 this is the whole message; for not_12 it is just the name that
    // goes with error 11. A no_usb row needs none, since that error is reported by code alone.
    std::string_view refusal_text = {};
    // Written after the refusal test and before the action, so a refused statement gets no
    // prologue from its row.
    Prologue prologue = Prologue::none;
    // Called without a null test, so a row has to set it. The argument is the word chosen by
    // Matching_word, which for a synonym is the row's word and not the one in the source.
    void (*action)(std::string_view word) = nullptr;
    // Called without a null test when match is special, and ignored for the other two kinds.
    bool (*matches)(const std::string& word) = nullptr;  // special rows
    // Runs parallel to words: codes[i] belongs to words[i]. Literal rows hold -1 in each place,
    // and special rows, having no words, hold nothing.
    std::vector<int> codes = {};                         // the words' keyword codes, filled once
};

using P = Prologue;
using R = Refusal;
constexpr Match K = Match::keyword;
constexpr Match S = Match::special;

// Reads the device at the time of the call, so the answer follows the device selected then and
// must not be stored in the table, which is built only once.
bool Core_is(int core) { return Device.Device_core == core; }

// ---- Actions ------------------------------------------------------------------

void Nothing(std::string_view) {}
// A block word ends the body its block compiler waits for; a synonym (COS
// for UNTIL) is handed back as the row's own word, which is what the pass
// loop and the block compiler look for.
void Block_word(std::string_view word) { Source.Statement_word = std::string(word); }

// INCLUDE lines end here: the statement is stepped over and writes nothing.
void Skip_statement(std::string_view) { Skip_rest_of_statement(); }

// Putting the cursor at the line's length drops everything left on the line, further statements
// included. REM needs this, since its text may hold anything, and the quiet CASE and ENDSELECT
// lines use it too.
void Skip_line(std::string_view) { Source.Current_line.cursor = static_cast<uint32_t>(Source.Current_line.length); }

void On_soft_interrupt(std::string_view) { Compile_on_soft_interrupt(); }
void On(std::string_view) { Compile_on(); }
void Enable(std::string_view) { Compile_enable_statement(); }
void Disable(std::string_view) { Compile_disable_statement(); }
void Resume(std::string_view) { Compile_resume(); }
void Endm(std::string_view) { Compile_endm(); }
void Exitm(std::string_view) { Compile_exitm(); }
// The macro row has no words of its own, so the name of the macro is taken from the statement
// word.
void Macro_call(std::string_view) { Compile_macro_statement(Source.Statement_word); }
// The loader marks the start and end of every file with "FILE_REF S n,name"
// and "FILE_REF E n,name"; the word in a program's own text (FILE_REF CON 5)
// is a keyword used as a name.
bool Is_file_marker() {
    // Looks ahead with a local position and leaves the cursor alone, so the marker compiler still
    // finds the whole operand when the answer is true.
    const auto& line = Source.Current_line;
    uint32_t at = line.cursor;
    while (Is_blank(line.Upper_at(at))) ++at;
    const char side = line.Upper_at(at);
    // The letter must stand alone. For "S 2,name" the S is followed by a blank and the test goes
    // on to the digit; for "CON 5" the C already fails, and a name such as START fails because T
    // follows the S.
    if ((side != 'S' && side != 'E') || !Is_blank(line.Upper_at(at + 1))) return false;
    at += 1;
    while (Is_blank(line.Upper_at(at))) ++at;
    const char digit = line.Upper_at(at);
    // One digit is enough to tell a marker from program text; the rest of the number and the name
    // are left to the marker's compiler.
    return digit >= '0' && digit <= '9';
}
void File_ref(std::string_view word) {
    // Without this test a program's own FILE_REF would be read as the start or end of a file. It
    // is reported as a protected keyword instead.
    if (!Is_file_marker()) return Report_error(Error_protected_keyword, std::string(word));
    Compile_file_ref();
}
void Set_defaults(std::string_view) { Compile_set_defaults(); }
// The flag tells the shared compiler whether the word DECLARE was written. The row below it in the
// table passes false when an option word opens the statement by itself.
void Declare(std::string_view) { Compile_declare(true); }
void Declare_alone(std::string_view) { Compile_declare(false); }
void Asm_block(std::string_view) {
    Compile_asm_block();
    // Replaces the statement word once the block is compiled, so code that looks at it after the
    // action finds neither ASM nor a word that ends a block.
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
    // Pass 1 never reaches an action, so variables are declared in passes 2 and 3. In later passes
    // the row still matches but does nothing, which keeps DIM from falling through to the
    // assignment path.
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
    // The row already lists the directive words; this second lookup picks the compiler for the one
    // that matched. A word listed in the row but unknown to Find_directive would compile to
    // nothing without an error.
    if (auto compile = Find_directive(word)) compile();
}
void Mnemonic(std::string_view) {
    // Is_mnemonic answers only yes or no, so the lookup is repeated here to get the row with the
    // mnemonic's compiler.
    if (auto row = Find_mnemonic_statement(Source.Statement_word)) Compile_mnemonic_statement(*row);
}
void Decrement_jump(std::string_view word) { Compile_decrement_jump(word); }
void Adin(std::string_view) { Compile_adin(0, 0, "NONE", 0); }
void Seed(std::string_view) { Compile_seed(); }
void Bin2bcd(std::string_view) { Compile_bin2bcd(); }
void Bcd2bin(std::string_view) { Compile_bcd2bin(); }
// ROL and ROR share one compiler, and the argument selects between them: 0 for ROL and 1 for ROR.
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
void Lookup_statement(std::string_view) { Parse_lookup(0, 0, "", 0, {}); }
void Lookdown_statement(std::string_view) { Parse_lookdown(0, 0, "", 0, {}); }
void Lookupl_statement(std::string_view) { Parse_lookupl(0, 0, "", 0, {}); }
void Lookdownl_statement(std::string_view) { Parse_lookdownl(0, 0, "", 0, {}); }
void Branch_statement(std::string_view) { Compile_branch(); }
void Branchl_statement(std::string_view) { Compile_branchl(); }
void Lcdwrite(std::string_view) { Compile_lcdwrite(); }
// PLOT and UNPLOT share one compiler; true stands for PLOT and false for UNPLOT.
void Plot(std::string_view) { Compile_plot(true); }
void Unplot(std::string_view) { Compile_plot(false); }
void Usbout(std::string_view) { Compile_usbout(); }
void If(std::string_view) { Compile_if(Source.Source_line_number + 1, Source.Current_file_name); }
void While(std::string_view) { Compile_while(Source.Source_line_number + 1, Source.Current_file_name); }
void Repeat(std::string_view) { Compile_repeat(Source.Source_line_number + 1, Source.Current_file_name); }
// The 12-bit core has its own compiler for this statement. The row's prologue follows the same
// split and leaves out the interrupt check on that core; RSIN and RSOUT are arranged the same way.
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


// Searches the conversion list again for the word that Is_conversion accepted and calls its
// writer. Both searches compare exact text, so a word that matched the row is found here as well.
void Conversion(std::string_view) {
    const std::string& word = Source.Statement_word;
    for (const auto& conversion : Conversion_words) {
        if (conversion.word != word) continue;
        // Finds a DWORD on either side of the conversion, as the first part of the name or as the
        // last.
        const bool dword = word.starts_with("DWORD_") || word.ends_with("_DWORD");
        // Only the DWORD conversions are refused on the 12-bit core, so the test is made per word
        // here. A refusal in the row would cover all of its words.
        if (dword && Core_is(12)) return Report_error(Error_not_12bit, word);
        return conversion.emit();
    }
}

// ---- Special matchers -----------------------------------------------------------

bool Is_macro(const std::string& word) { return Find_macro(0, word) == 1; }
bool Is_option_alone(const std::string& word) { return Is_declare_option_word(word); }
bool Is_mnemonic(const std::string& word) { return Find_mnemonic_statement(word) != nullptr; }
// Must accept the same words as the loop in Conversion: a word accepted here but not found there
// would compile to nothing.
bool Is_conversion(const std::string& word) {
    for (const auto& conversion : Conversion_words)
        if (conversion.word == word) return true;
    return false;
}

// ---- The table --------------------------------------------------------------------

std::vector<std::string_view> Words_of(const auto& list) { return {std::begin(list), std::end(list)}; }

// The rows in the order they are tried; a row's number (from 1) is its
// place in this list.
const std::vector<Dispatch_row>& Rows() {
    // Built on the first call and constant from then on, so pointers to rows stay valid and a
    // row's number can be worked out from its address.
    static const std::vector<Dispatch_row> rows = [] {
        // The first match wins, so order is part of the meaning. A macro that shares its name with
        // a word further down is taken as the macro, while words above the macro row, such as
        // ENDIF or ENDM, keep their own meaning. Moving a row across ELSE or the conversion row
        // also changes which steps its words trigger, and it shifts the row numbers.
        std::vector<Dispatch_row> t = {
            {.words = {"ON_SOFT_INTERRUPT"}, .action = On_soft_interrupt},
            {.words = {"ON"}, .action = On},
            {.words = {"ENABLE"}, .action = Enable},
            {.words = {"DISABLE"}, .action = Disable},
            {.words = {"RESUME"}, .match = K, .action = Resume},
            {.before = Step::place_data_end_label, .words = {"ELSE"}, .match = K, .action = Block_word},
            {.words = {"ENDIF"}, .match = K, .action = Block_word},
            // Every loop's jump back checks the polled interrupt, as the
            // UNTIL and NEXT lines do: an empty WHILE body waits on a flag
            // the handler sets.
            {.words = {"WEND"}, .match = K, .prologue = P::check, .action = Block_word},
            {.words = {"UNTIL"}, .match = K, .prologue = P::debug_and_check, .action = Block_word},
            {.words = {"ENDM"}, .action = Endm},
            {.words = {"EXITM"}, .action = Exitm},
            {.match = S, .prologue = P::debug_and_check, .action = Macro_call, .matches = Is_macro},
            {.words = {"FILE_REF"}, .action = File_ref},
            {.words = {"SET_DEFAULTS"}, .action = Set_defaults},
            {.words = {"DECLARE"}, .action = Declare},
            {.match = S, .action = Declare_alone, .matches = Is_option_alone},
            {.words = {"LOOKUP"}, .match = K, .prologue = P::debug_and_check, .action = Lookup_statement},
            {.words = {"LOOKUPL"}, .match = K, .prologue = P::debug_and_check, .action = Lookupl_statement},
            {.words = {"LOOKDOWN"}, .match = K, .prologue = P::debug_and_check, .action = Lookdown_statement},
            {.words = {"LOOKDOWNL"}, .match = K, .prologue = P::debug_and_check, .action = Lookdownl_statement},
            {.words = {"ADIN"}, .match = K, .prologue = P::debug_and_check, .action = Adin},
            {.words = {"PULSIN"}, .match = K, .prologue = P::debug_and_check, .action = Pulsin},
            {.words = {"POT"}, .match = K, .prologue = P::debug_and_check, .action = Pot},
            {.words = {"RCIN"}, .match = K, .prologue = P::debug_and_check, .action = Rcin},
            {.words = {"COUNT"}, .match = K, .prologue = P::debug_and_check, .action = Count},
            {.words = {"DEC"}, .match = K, .prologue = P::debug_and_check, .action = Dec},
            {.words = {"ASM", "ASM-"}, .prologue = P::debug_and_check, .action = Asm_block},
            {.words = {"BUTTON"}, .match = K, .prologue = P::debug_then_check_not_12, .action = Button},
            {.words = {"PORTB_PULLUPS"}, .match = K, .action = Portb_pullups},
            {.words = {"ALL_DIGITAL"}, .match = K, .action = All_digital},
            {.words = {"EXIT_DEBUG"}, .action = Exit_debug},
            {.words = {"BIN2BCD"}, .match = K, .prologue = P::debug_and_check, .action = Bin2bcd},
            {.words = {"BCD2BIN"}, .match = K, .prologue = P::debug_and_check, .action = Bcd2bin},
            {.words = {"ROL"}, .match = K, .prologue = P::debug_and_check, .action = Rol},
            {.words = {"ROR"}, .match = K, .prologue = P::debug_and_check, .action = Ror},
            {.words = Words_of(Bus_primitive_words), .match = K, .action = Bus_primitive},
            {.words = {"BUSOUT"}, .match = K, .prologue = P::debug_and_check, .action = Busout},
            {.words = {"HBUSOUT"}, .match = K, .prologue = P::debug_and_check, .action = Hbusout},
            {.words = {"I2CWRITE"}, .match = K, .refusal = R::always,
             .refusal_text = "I2CWRITE command not supported. Use BUSOUT instead", .action = Nothing},
            {.words = {"BUSIN"}, .match = K, .prologue = P::debug_and_check, .action = Busin},
            {.words = {"HBUSIN"}, .match = K, .prologue = P::debug_and_check, .action = Hbusin},
            {.words = {"I2CREAD"}, .match = K, .refusal = R::always,
             .refusal_text = "I2CREAD command not supported. Use BUSIN instead", .action = Nothing},
            {.words = {"BRANCH"}, .match = K, .prologue = P::debug_and_check, .action = Branch_statement},
            {.words = {"BRANCHL"}, .match = K, .prologue = P::debug_and_check, .action = Branchl_statement},
            {.words = {"CONFIG"}, .match = K, .action = Config},
            {.words = {"LOADBIT"}, .match = K, .prologue = P::debug_and_check, .action = Loadbit},
            {.words = {"SETBIT"}, .match = K, .prologue = P::debug_and_check, .action = Setbit},
            {.words = {"CLEARBIT"}, .match = K, .prologue = P::debug_and_check, .action = Clearbit},
            {.words = {"CLS"}, .match = K, .prologue = P::debug_and_check, .action = Cls},
            {.words = {"CURSOR"}, .match = K, .refusal = R::not_12, .refusal_text = "CURSOR command",
             .prologue = P::debug_and_check, .action = Cursor},
            {.words = {"CLEAR"}, .match = K, .prologue = P::debug_and_check, .action = Clear},
            {.words = {"CALL"}, .match = K, .prologue = P::debug_and_check, .action = Call},
            {.words = {"CONTEXT"}, .match = K, .refusal = R::not_12, .refusal_text = "CONTEXT", .action = Context},
            {.words = {"WRITECODE"}, .refusal = R::always,
             .refusal_text = "WRITECODE not supported. Use CWRITE instead", .action = Nothing},
            {.words = {"READCODE"}, .refusal = R::always,
             .refusal_text = "READCODE not supported. Use CREAD instead", .action = Nothing},
            {.words = {"ERASECODE"}, .refusal = R::always,
             .refusal_text = "ERASECODE not supported. Use CERASE instead", .action = Nothing},
            {.words = {"CWRITE"}, .match = K, .refusal = R::not_12, .refusal_text = "CWRITE",
             .prologue = P::debug_and_check, .action = Cwrite},
            {.words = {"CERASE"}, .match = K, .refusal = R::not_12_or_14,
             .refusal_text = "CERASE only supported with 18 series devices", .prologue = P::debug_and_check,
             .action = Cerase},
            {.words = {"DATA"}, .match = K, .refusal = R::not_12, .refusal_text = "DATA",
             .prologue = P::debug_and_check, .action = Data},
            {.words = {"LDATA"}, .match = K, .refusal = R::not_12, .refusal_text = "LDATA",
             .prologue = P::debug_and_check, .action = Ldata},
            {.words = {"CDATA"}, .match = K, .refusal = R::not_12, .refusal_text = "CDATA", .action = Cdata},
            {.words = {"EDATA"}, .match = K, .refusal = R::not_12, .refusal_text = "EDATA", .action = Edata},
            {.words = {"EEPROM"}, .refusal = R::always,
             .refusal_text = "EEPROM command not supported. Use EDATA instead", .action = Nothing},
            {.words = {"DIM"}, .match = K, .action = Dim},
            {.words = {"SYMBOL"}, .match = K, .action = Symbol},
            {.words = {"DEFINE"}, .match = K, .action = Define},
            {.words = {"DTMFOUT"}, .match = K, .refusal = R::not_12, .refusal_text = "DTMFOUT",
             .prologue = P::debug_and_check, .action = Dtmfout},
            {.words = {"FREQOUT"}, .match = K, .refusal = R::not_12, .refusal_text = "FREQOUT",
             .prologue = P::debug_and_check, .action = Freqout},
            {.words = {"DELAYMS"}, .match = K, .prologue = P::debug_and_check, .action = Delayms},
            {.words = {"DELAYUS"}, .match = K, .prologue = P::debug_and_check, .action = Delayus},
            {.words = {"WRITE"}, .refusal = R::always,
             .refusal_text = "WRITE command not supported. Use EWRITE instead", .action = Nothing},
            {.words = {"EWRITE"}, .match = K, .refusal = R::not_12, .refusal_text = "EWRITE",
             .prologue = P::debug_and_check, .action = Ewrite},
            {.words = {"END"}, .match = K, .action = End},
            {.words = {"FOR"}, .match = K, .prologue = P::debug_and_check, .action = For},
            {.words = {"GOTO"}, .match = K, .prologue = P::debug_and_check, .action = Goto},
            {.words = {"GOSUB"}, .match = K, .prologue = P::debug_and_check, .action = Gosub},
            {.words = {"HIGH"}, .match = K, .prologue = P::debug_and_check, .action = High},
            {.words = {"HSEROUT"}, .prologue = P::debug_and_check, .action = Hserout},
            {.words = {"HRSOUT"}, .match = K, .prologue = P::debug_and_check, .action = Hrsout},
            {.words = {"HSERIN"}, .prologue = P::debug_and_check, .action = Hserin},
            {.words = {"HRSIN"}, .match = K, .prologue = P::debug_and_check, .action = Hrsin},
            {.words = {"INCLUDE"}, .match = K, .action = Skip_statement},
            {.words = {"INPUT"}, .match = K, .prologue = P::debug_and_check, .action = Input},
            {.words = {"INC"}, .match = K, .prologue = P::debug_and_check, .action = Inc},
            {.words = {"IF"}, .match = K, .prologue = P::debug_and_check, .action = If},
            {.words = {"LCDWRITE"}, .match = K, .refusal = R::not_12, .refusal_text = "LCDWRITE",
             .prologue = P::debug_and_check, .action = Lcdwrite},
            {.words = {"LOW"}, .match = K, .prologue = P::debug_and_check, .action = Low},
            {.words = {"LET"}, .match = K, .action = Let},
            {.words = {"MACRO_PARAMS"}, .action = Macro_params},
            {.words = {"NEXT"}, .match = K, .prologue = P::debug_and_check, .action = Block_word},
            {.words = {"ORG"}, .match = K, .prologue = P::debug, .action = Org},
            {.words = {"OUTPUT"}, .match = K, .prologue = P::debug_and_check, .action = Output},
            {.words = {"OREAD"}, .match = K, .prologue = P::debug_and_check, .action = Oread},
            {.words = {"OWRITE"}, .match = K, .prologue = P::debug_and_check, .action = Owrite},
            {.words = {"PLOT"}, .match = K, .refusal = R::not_12, .refusal_text = "PLOT",
             .prologue = P::debug_and_check, .action = Plot},
            {.words = {"PRINT"}, .match = K, .prologue = P::debug_then_check_not_12, .action = Print},
            {.words = {"HPWM"}, .match = K, .prologue = P::debug_and_check, .action = Hpwm},
            {.words = {"PWM"}, .match = K, .prologue = P::debug_and_check, .action = Pwm},
            {.words = {"PULSOUT"}, .match = K, .prologue = P::debug_and_check, .action = Pulsout},
            {.words = {"POKE"}, .match = K, .prologue = P::debug_and_check, .action = Poke},
            {.words = {"POKECODE"}, .refusal = R::always, .refusal_text = "POKECODE command not supported",
             .action = Nothing},
            {.words = {"PEEKCODE"}, .refusal = R::always, .refusal_text = "PEEKCODE command not supported",
             .action = Nothing},
            {.words = {"RETURN"}, .match = K, .prologue = P::debug_and_check, .action = Return},
            {.words = {"REMARKS"}, .match = K, .action = Remarks},
            {.words = {"READ"}, .match = K, .refusal = R::not_12, .refusal_text = "READ",
             .prologue = P::debug_and_check, .action = Read},
            {.words = {"SEED"}, .match = K, .prologue = P::debug_and_check, .action = Seed},
            {.words = {"RANDOM"}, .match = K, .prologue = P::debug_and_check, .action = Random},
            {.words = {"RESTORE"}, .match = K, .refusal = R::not_12, .refusal_text = "RESTORE",
             .prologue = P::debug_and_check, .action = Restore},
            {.words = {"REM"}, .match = K, .action = Skip_line},
            {.words = {"RSOUT"}, .match = K, .prologue = P::debug_then_check_not_12, .action = Rsout},
            {.words = {"RSIN"}, .match = K, .prologue = P::debug_then_check_not_12, .action = Rsin},
            {.words = {"SERVO"}, .match = K, .prologue = P::debug_and_check, .action = Servo},
            {.words = {"SET_OSCCAL"}, .match = K, .prologue = P::debug, .action = Set_osccal},
            {.words = {"SLEEP"}, .match = K, .prologue = P::debug_and_check, .action = Sleep},
            {.words = {"NAP"}, .match = K, .prologue = P::debug_and_check, .action = Nap},
            {.words = {"SOUND"}, .match = K, .prologue = P::debug_and_check, .action = Sound},
            {.words = {"SOUND2"}, .match = K, .prologue = P::debug_and_check, .action = Sound2},
            {.words = {"SET"}, .match = K, .prologue = P::debug_and_check, .action = Set},
            {.words = {"SHIN"}, .match = K, .prologue = P::debug_and_check, .action = Shin},
            {.words = {"SHOUT"}, .match = K, .prologue = P::debug_and_check, .action = Shout},
            {.words = {"STR"}, .match = K, .refusal = R::not_12, .refusal_text = "STR command",
             .prologue = P::debug_and_check, .action = Str},
            {.words = {"SWAP"}, .match = K, .prologue = P::debug_and_check, .action = Swap},
            {.words = {"SERIN"}, .match = K, .refusal = R::not_12, .refusal_text = "SERIN",
             .prologue = P::debug_and_check, .action = Serin},
            {.words = {"SEROUT"}, .match = K, .refusal = R::not_12, .refusal_text = "SEROUT",
             .prologue = P::debug_and_check, .action = Serout},
            {.words = {"STOP"}, .match = K, .action = Stop},
            {.words = {"TOGGLE"}, .match = K, .prologue = P::debug_and_check, .action = Toggle},
            {.words = {"UNPLOT"}, .match = K, .refusal = R::not_12, .refusal_text = "UNPLOT",
             .prologue = P::debug_and_check, .action = Unplot},
            {.words = {"USBIN"}, .match = K, .refusal = R::no_usb, .prologue = P::debug, .action = Usbin},
            {.words = {"USBOUT"}, .match = K, .refusal = R::no_usb, .prologue = P::debug, .action = Usbout},
            {.words = {"USBINIT"}, .match = K, .refusal = R::no_usb, .prologue = P::debug, .action = Usbinit},
            {.words = {"XIN"}, .match = K, .refusal = R::not_12, .refusal_text = "XIN",
             .prologue = P::debug_and_check, .action = Xin},
            {.words = {"XOUT"}, .match = K, .refusal = R::not_12, .refusal_text = "XOUT",
             .prologue = P::debug_and_check, .action = Xout},
            {.words = {"WHILE"}, .match = K, .prologue = P::debug_and_check, .action = While},
            {.words = {"REPEAT"}, .match = K, .prologue = P::debug, .action = Repeat},
            {.words = {"S_ASM"}, .match = K, .prologue = P::debug_and_check, .action = Asm_line},
            {.words = {"#ENABLE"}, .action = Enable_directive},
            {.words = {"#LOCAL"}, .action = Local_directive},
            {.words = {"#ERROR", "#INCLUDE", "#IF", "#ELSE", "#ENDIF", "#DEFINE", "#UNDEFINE", "#IFDEF", "#IFNDEF",
             "#WHILE", "#ENDW"}, .action = Directive},
            {.match = S, .action = Mnemonic, .matches = Is_mnemonic},
            {.before = Step::statement_prologue, .match = S, .action = Conversion, .matches = Is_conversion},
            {.words = Words_of(Decrement_jump_words), .match = K, .action = Decrement_jump},
        };
        // Looks up the keyword codes once, so that matching a statement later needs one lookup for
        // its own word and then only compares integers.
        for (auto& row : t)
            for (std::string_view word : row.words)
                row.codes.push_back(row.match == Match::keyword ? Keyword_code_of(word) : -1);
        return t;
    }();
    return rows;
}

// The word of the row that matches the statement word: the row's own word
// (a synonym takes its row's word), or the statement word for a special
// row; empty when the row does not match.
std::string_view Matching_word(const Dispatch_row& row, const std::string& word, int code) {
    // A special row has no word of its own, so the result is a view of the caller's string and
    // lives only as long as that string. The other rows return a view of the table's own text.
    if (row.match == Match::special) return row.matches(word) ? std::string_view(word) : std::string_view();
    for (std::size_t i = 0; i < row.words.size(); ++i) {
        // Exact text is tried first and is enough for literal rows, whose codes are not looked at.
        if (row.words[i] == word) return row.words[i];
        // COS fails the text test against UNTIL but has the same code, so "UNTIL" is returned. The
        // code >= 0 guard matters: a word that is no keyword has a negative code and could
        // otherwise match a table word that has none either.
        if (row.match == Match::keyword && code >= 0 && row.codes[i] == code) return row.words[i];
    }
    // An empty view means no match. That is unambiguous because the dispatcher handles an empty
    // statement word before it searches the table.
    return {};
}

// Refuses the statement when the row says so; true when refused.
bool Refused(const Dispatch_row& row) {
    // A true result means the error has been reported and the caller must stop. The steps taken
    // during the table walk have already run by then; the row's own prologue has not.
    switch (row.refusal) {
        case Refusal::none: return false;
        case Refusal::always: Report_error(Error_text, row.refusal_text); return true;
        case Refusal::not_12:
            if (!Core_is(12)) return false;
            Report_error(Error_not_12bit, row.refusal_text);
            return true;
        case Refusal::not_12_or_14:
            // The test is for the 18 core and not for 12 or 14, so any other core value is refused
            // as well.
            if (Core_is(18)) return false;
            Report_error(Error_text, row.refusal_text);
            return true;
        case Refusal::no_usb:
            // Only a value of exactly 1 counts as on-board USB; any other value refuses the
            // statement.
            if (Device.ONBOARD_USB == 1) return false;
            Report_error_code(Error_no_usb);
            return true;
    }
    return false;
}

// The prologue of rows whose 12-bit form is another compiler (BUTTON,
// PRINT) writes only the debug record there.
Prologue Row_prologue(const Dispatch_row& row) {
    // On the 12-bit core the value becomes plain debug, so Write_statement_prologue returns before
    // the interrupt check. On other cores it passes through unchanged and gets both parts.
    if (row.prologue == Prologue::debug_then_check_not_12 && Core_is(12)) return Prologue::debug;
    return row.prologue;
}

// Places the DATA table's end label at the first statement after the table.
void Place_data_end_label(const std::string& word) {
    auto& data = Data_table_state;
    // A further DATA statement continues the table, so it must not close it. Nothing is written
    // either when the program has no table or when its label is already out. Words of the rows
    // above ELSE, such as ON or RESUME, end the walk before this step and leave the label to a
    // later statement.
    if (word == "DATA" || data.Table_present == 0 || data.End_label_placed != 0) return;
    // The flag makes the label appear once, although nearly every later statement passes this step
    // again.
    data.End_label_placed = 1;
    Emit_label(data.End_label);
}

// The steps the dispatcher takes on its way past the rows.
void Take_step(Step step, const std::string& word) {
    switch (step) {
        case Step::none: return;
        case Step::place_data_end_label: return Place_data_end_label(word);
        // Always the full prologue, whichever word is passing. Mnemonics match a row above this
        // step and so get no prologue at all.
        case Step::statement_prologue: return Write_statement_prologue(Prologue::debug_and_check);
    }
}

// The outcome of a table walk. When the walk finds no row, the word is empty too.
struct Row_found {
    const Dispatch_row* row = nullptr;  // nullptr: the assignment path
    // May point into the string given to Find_row, so it must not be used after that string is
    // gone.
    std::string_view word;              // the word handed to the row's action
};

// The row a word reaches. With `compile` the steps between the rows are
// carried out on the way.
Row_found Find_row(const std::string& word, bool compile) {
    // The code is looked up once per walk and handed to each comparison.
    const int code = Keyword_code_of(word);
    for (const Dispatch_row& row : Rows()) {
        // The step comes before the comparison, so a row's own words trigger it too: ELSE itself
        // can place the DATA table's end label. With compile false nothing is written, which lets
        // a word be looked up without touching the output.
        if (compile) Take_step(row.before, word);
        const std::string_view matched = Matching_word(row, word, code);
        if (!matched.empty()) return {&row, matched};
    }
    // Every row has been passed by now, so with compile set both steps have been taken, including
    // the prologue that an assignment needs.
    return {};
}

// The statement word, with END SELECT (two words) read as ENDSELECT.
std::string Select_case_word(const std::string& word) {
    // Only END needs the look at the next token; other words return without touching the token
    // buffer.
    if (word != "END") return word;
    Peek_token();
    // END SELECT becomes ENDSELECT, while END on its own stays END and goes on to its normal row.
    return Source.Token_buffer == "SELECT" ? "ENDSELECT" : word;
}

// SELECT ... CASE is not part of this BASIC: the SELECT line is refused,
// and the CASE and ENDSELECT (or END SELECT) lines after it pass quietly
// (one error for the whole block); a CASE or ENDSELECT with no SELECT before
// it is refused too. A variable of one of these names (followed by "=") is
// assigned as usual.
bool Refuse_select_case(const std::string& statement_word) {
    const std::string word = Select_case_word(statement_word);
    if (word != "SELECT" && word != "CASE" && word != "ENDSELECT") return false;
    // SELECT = 1 or CASE = 2 is an assignment to a variable of that name, so the statement is
    // handed back to the dispatcher.
    if (Peek_char() == '=') return false;
    // Once a SELECT has been refused, its CASE and ENDSELECT lines add no errors. SELECT itself is
    // left out of this test, so a second block gets an error of its own.
    if (word != "SELECT" && Settings.Select_met_flag != 0) {
        Skip_line(word);
        return true;
    }
    // Set before the report so the lines that follow are recognised as part of the refused block.
    // A stray CASE does not set it, so the next stray one is reported again.
    if (word == "SELECT") Settings.Select_met_flag = 1;
    Report_error(Error_text, "SELECT...CASE is not part of this BASIC. Use IF...ELSE...ENDIF or BRANCH instead");
    return true;
}

}  // namespace

// Compiles the statement whose first word the scanner has left in Source. The tests before the
// table walk run in a fixed order: the words needed in pass 1, the flag resets, the end of pass 1,
// SELECT...CASE, and declarations that use a keyword as their name.
void Dispatch_statement() {
    // Kept as a copy because actions may overwrite Source.Statement_word, as Block_word does,
    // while the matched word can still be a view of this string.
    const std::string word = Source.Statement_word;
    if (word.empty()) {
        // No statement word: an empty statement passes; text that no word
        // begins is a syntax error.
        if (Compile.Pass_number > 1 && !Is_statement_end(Peek_char())) Report_error_code(Error_syntax);
        return;
    }
    // Line numbers are stored from 1, so 0 means that no statement has been recorded yet. The
    // position is kept from the first statement that has a word and is not changed here
    // afterwards.
    if (Settings.First_statement.line == 0)
        Settings.First_statement = {Source.Source_line_number + 1, Source.Current_file_name};
    // These three words are compiled in every pass, pass 1 included, so they must stay above the
    // return for pass 1. They have no rows in the table and are therefore missing from
    // Dispatch_table_words.
    if (word == "ON_INTERRUPT") return Compile_on_interrupt();
    if (word == "ON_LOW_INTERRUPT") return Compile_on_low_interrupt();
    if (word == "DEVICE") return Compile_device();

    // Cleared at every other statement of pass 1, so an earlier setting does not carry over into
    // the passes that write prologues.
    if (Compile.Pass_number == 1) Settings.Interrupt_check_flag = 0;
    // Cleared at each statement up to pass 3, ahead of the prologue test that reads it, which
    // holds debug records back until pass 4.
    if (Compile.Pass_number <= 3) Settings.Debug_record_flag = 0;
    // Pass 1 goes no further: no table walk, no prologue and no action.
    if (Compile.Pass_number == 1) return;
    // Comes before the table walk because END SELECT would otherwise match the row of END.
    if (Refuse_select_case(word)) return;
    // A keyword declared with VAR or CON (COUNT VAR BYTE, COS CON 5) is
    // refused by the declaration, on its line, rather than read as the
    // keyword's own statement. VAR names nothing else; CON may be a
    // variable (DIM CON AS BYTE, ADIN CON, B), so it is taken as the
    // declaration only after a function word and while no variable has
    // that name.
    if (Keyword_code_of(word) >= 0 || Is_reserved_word(word)) {
        // The look-ahead changes the cursor and the token buffer, so both are saved. Without
        // restoring them, the keyword's own compiler would start behind its first operand.
        const uint32_t cursor = Source.Current_line.cursor;
        const std::string token = Source.Token_buffer;
        Peek_token();
        // For COS CON 5, with no variable named CON, this is true and the declaration refuses it.
        // With DIM CON AS BYTE in the program, ADIN CON, B finds the variable, so the line stays
        // an ADIN statement.
        const bool con = Source.Token_buffer == "CON" && !Is_reserved_word(word) && Find_variable_entry("CON") < 0;
        // VAR needs no further condition. COUNT VAR BYTE goes to the declaration with COUNT as the
        // name, and the cursor stays where the look-ahead left it.
        if (Source.Token_buffer == "VAR" || con) return Compile_var_con(word, Source.Token_buffer);
        // It was no declaration, so the scanner is put back to just behind the statement word for
        // the row's action.
        Source.Current_line.cursor = cursor;
        Source.Token_buffer = token;
    }

    // A statement that lays no code table ends the one its labels name;
    // comments and declarations between its statements do not.
    static const std::set<std::string, std::less<>> within_tables = {"LDATA", "CDATA", "REM", "REMARKS", "SYMBOL",
                                                                     "DIM"};
    // The word is compared as written. The words in the set leave the current code table open, so
    // a REM or a DIM between two LDATA lines does not split it.
    if (!within_tables.contains(word)) Data_table_state.Code_tables.Other_statement();
    // Passing true lets the walk write the DATA table's end label and the shared prologue on its
    // way, ahead of anything the matched row writes.
    const Row_found found = Find_row(word, true);
    // The prologue for this path was already written when the walk passed the conversion row, so
    // none is added here.
    if (found.row == nullptr) return Compile_assignment_stand_in();
    // Has to come before the prologue, so that a refused statement leaves no debug record or
    // interrupt call from its row.
    if (Refused(*found.row)) return;
    Write_statement_prologue(Row_prologue(*found.row));
    // The action gets the row's word, so a compiler that selects by word never has to know the
    // synonyms.
    found.row->action(found.word);
}

// Covers a program whose DATA table is followed by no statement that would place the label. The
// empty word is not DATA, so the label is written unless there is no table or it has already been
// placed.
void Place_data_end_label_at_program_end() { Place_data_end_label(""); }

// Lists the rows' own words in table order. Special rows contribute none, so macro names,
// mnemonics, conversions and stand-alone option words are not included, and neither are synonyms.
std::vector<std::string_view> Dispatch_table_words() {
    std::vector<std::string_view> words;
    for (const auto& row : Rows()) words.insert(words.end(), row.words.begin(), row.words.end());
    return words;
}

int Dispatch_row_of(std::string_view word) {
    // The walk runs without its steps, so asking for a row writes nothing. The temporary string
    // ends with this statement, so only found.row may be used afterwards and not found.word.
    const Row_found found = Find_row(std::string(word), false);
    // The distance from the first row plus 1 gives the number, and 0 means the assignment path.
    // ON_SOFT_INTERRUPT is at distance 0 and gives 1, ON gives 2, and COS gives 9, the row of
    // UNTIL.
    return found.row == nullptr ? 0 : static_cast<int>(found.row - Rows().data()) + 1;
}

}  // namespace quarlo
