#include "writer/Flow_writers.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "writer/Bank_selection.h"
#include "source/Compile_state.h"
#include "writer/Constant_loaders.h"
#include "writer/Handler_context.h"
#include "source/Messages.h"
#include "writer/Mnemonics.h"
#include "source/Scanner.h"
#include "writer/Writer_context.h"
#include "symbols/Part_memory.h"

namespace quarlo {

Flow_state Flow;

namespace {

bool Several_pages() { return Writer_code_pages() > 1; }

}  // namespace

void Emit_set_page(std::string_view destination) { Emit_line("\tset@page " + std::string(destination)); }

bool Short_jumps_need_page_bits() { return !Core_16() && Several_pages(); }

int Page_bit_lines() {
    if (!Short_jumps_need_page_bits()) return 0;
    // The 12-bit core has a page bit per 512 words past the first page
    // (STATUS bits 5 and 6), the 14-bit core one per 2048 words (PCLATH
    // bits 3 and 4).
    if (Writer_core() == Core_12bit) return Program_memory_end() >= 2048 ? 2 : 1;
    return Writer_code_pages() > 2 ? 2 : 1;
}

std::string Page_jump_label() { return "PG@LB" + std::to_string(Counters.Expression_label_counter++); }

void Emit_skip_next_word() {
    if (Core_16()) return Emit_bra("$ + 4");
    if (Short_jumps_need_page_bits()) {
        // The label stands at the Goto, so the page bits are those of the
        // word after the skipped one, even across a page end.
        const std::string at = Page_jump_label();
        Emit_set_page("(" + at + " + 2)");
        Emit_label_line(at);
    }
    Emit_goto("$ + 2");
}

void Emit_jump(std::string_view label) {
    Reset_bank();
    if (Several_pages()) Emit_long_jump(label);
    else Emit_goto(label);
}

void Emit_long_jump(std::string_view label) {
    Note_transfer(Transfer::jump, label);
    Emit_line("\tF@Jump " + std::string(label));
}

void Emit_call(std::string_view routine) {
    Reset_bank();
    if (!Several_pages()) return Emit_plain_call(routine);
    Note_transfer(Transfer::call, routine);
    Emit_line("\tF@Call " + std::string(routine));
}

void Emit_goto_operand(std::string_view word) {
    auto& line = Source.Current_line;
    Peek_char();
    std::string target;
    while (!line.At_end() && !Is_statement_end(line.Upper_at(line.cursor))) {
        target += line.Upper_at(line.cursor);
        ++line.cursor;
    }
    Source.Token_buffer = target;
    if (target.find_first_not_of(" \t") == std::string::npos) {
        Report_error(Error_syntax, "");
        return;
    }
    Refuse_target_in_another_page(word, target);
    Emit_goto(target);
}

void Refuse_at_assembly_when(const std::string& condition, std::string_view word, const std::string& target,
                             std::string_view reason) {
    Emit_line("\tif (" + condition + ")");
    Emit_line("\tError \"Line[" + std::to_string(Source.Source_line_number + 1) + "] " + std::string(word) +
              " cannot reach " + target + ": " + std::string(reason) + "\"");
    Emit_line("\tendif");
}

void Refuse_target_in_another_page(std::string_view word, const std::string& target) {
    if (!Short_jumps_need_page_bits()) return;
    const int page = Writer_core() == Core_12bit ? 512 : 2048;
    Refuse_at_assembly_when("(((" + target + ") ^ $) & -" + std::to_string(page) + ") != 0", word, target,
                            "it lies in another code page");
}

// The jump is always made from bank 0, so the code at the label can rely on
// bank 0. Where the register is unbanked and no page bits are needed, the
// bank is still returned to 0 first when it is not 0: the label's code is
// written for bank 0 and would otherwise run in the wrong bank.
void Emit_bit_jump(uint8_t when_set, std::string_view reg, int bit, std::string_view label) {
    auto test = [&] {
        if (when_set) Emit_btfsc(reg, bit);
        else Emit_btfss(reg, bit);
    };
    const uint32_t address = Writer_address_of(reg);
    const int32_t core = Writer_core();
    if (core != Core_16bit && Is_unbanked_register(reg) && !Several_pages()) {
        Reset_bank();
        test();
        Emit_goto(label);
        return;
    }
    if (core == Core_12bit || core == Core_14bit) {
        if (core == Core_12bit || Several_pages()) Emit_set_page(label);
        const uint32_t banked_from = core == Core_12bit ? 32 : 128;
        if (address >= banked_from) {
            // Digit carry carries the test's result across the return to bank 0.
            Select_bank(reg);
            Emit_clrdc();
            test();
            Emit_setdc();
            Reset_bank();
            Emit_skpndc();
        } else {
            Reset_bank();
            test();
        }
        Emit_goto(label);
        return;
    }
    if (Writer_watchdog()) Emit_line("\tchk@slf " + std::string(label));
    if (!Writer_in_access_bank(address)) {
        Emit_bcf("STATUS", 3);
        Select_bank(reg);
        test();
        Emit_bsf("STATUS", 3);
        Reset_bank();
        Note_transfer(Transfer::branch, label);
        Emit_line("\tG@oto " + std::string(label));
    } else {
        Reset_bank();
        test();
        Note_transfer(Transfer::branch, label);
        Emit_line("\tGo@to " + std::string(label));
    }
}

void Emit_table_page_guard(std::string_view entries) {
    const std::string label = "so@lb" + std::to_string(Counters.Label_counter);
    ++Counters.Label_counter;
    if (Core_16()) {
        Emit_line("\tif (($ + 2) >> 8) != (($ + (" + std::string(entries) + " * 2)) >> 8)");
        Emit_bra(label);
        // The table after the guard (Addwf PCL,F and two bytes an entry) then
        // starts at a 256-byte boundary.
        Emit_line("\tOrg (($ + 255) & 65280)");
    } else {
        Emit_line("\tif($ >> 8) != (($ + " + std::string(entries) + ") >> 8)");
        Emit_goto(label);
        Emit_line("\tOrg (($ + 255) & 65280)");
    }
    Emit_label_line(label);
    Emit_line("\tendif");
}

void Emit_even_page_align() {
    Emit_line("\tif(($ & 256) != 0)");
    Emit_line("\tOrg (($ + 511) & 65024)");
    Emit_line("\tendif");
}

void Emit_debug_record(std::string_view routine) {
    ++Counters.Label_counter;
    const std::string label = "db@lb" + std::to_string(Counters.Label_counter);
    if (Writer_variable_known("CURRENT_LINE"))
        Load_word_constant(std::to_string(Source.Source_line_number), "CURRENT_LINE");
    Emit_movlw(label + " & 255");
    Emit_movwf("DBG@ADDR");
    Emit_movlw(label + " >> 8");
    Emit_movwf("DBG@ADDRH");
    Emit_jump(routine);
    Emit_label(label);
}

void Emit_line_label() {
    if (!Writer_file_markers() || !Flow.Line_label_pending_flag) return;
    std::string text = Source.Current_line.text;
    if (Flow.Label_on_line_flag) {
        const size_t colon = text.find(':');
        text = colon == std::string::npos ? std::string() : text.substr(colon + 1);
    }
    for (char& c : text)
        if (c == '\t') c = ' ';
    text.erase(0, text.find_first_not_of(' ') == std::string::npos ? text.size() : text.find_first_not_of(' '));
    char number[16];
    std::snprintf(number, sizeof number, "%06d", Source.Source_line_number + 1);
    Emit_line("F" + std::to_string(Source.Current_file_number + 1) + "_" + number + " equ $ ; in [" +
              Source.Current_file_name + "] " + text);
    Flow.Line_label_pending_flag = 0;
}

std::string Interrupt_save_name(int handler, std::string_view reg) {
    return (handler == 1 ? "LS@" : "HS@") + std::string(reg);
}

namespace {

// One byte from source to target: Movff on the 16-bit core; through W
// elsewhere, each register's bank selected.
void Copy_kept_register(const std::string& source, const std::string& target) {
    if (Core_16()) return Emit_line("\tMovff " + source + "," + target);
    Emit_movfw(source);
    Emit_movwf(target);
}

void Restore_kept_register(int handler, const std::string& reg) {
    const std::string save = Interrupt_save_name(handler, reg);
    if (reg == "EECON1") {
        Emit_movfw(save);
        Emit_andlw("252");
        return Emit_movwf(reg);
    }
    if (reg == "ADCON0") {
        Emit_movfw(save);
        return Emit_call("rd@adr");
    }
    Copy_kept_register(save, reg);
}

}  // namespace

void Emit_handler_saves(int handler) {
    const auto& kept = Flow.Kept_registers[handler];
    // A handler that uses the EEPROM first lets a write the interrupted
    // program started end (WR, EECON1 bit 1, clears): EEADR and EEDATA
    // written meanwhile would spoil it, and a read meanwhile reads wrong.
    if (std::find(kept.begin(), kept.end(), "EECON1") != kept.end()) {
        const std::string wait = Interrupt_save_name(handler, "WAIT");
        Emit_label(wait);
        Emit_bit_jump(1, "EECON1", 1, wait);
    }
    for (const std::string& reg : kept)
        Copy_kept_register(reg, Interrupt_save_name(handler, reg));
}

void Emit_handler_restores(int handler) {
    Flow.Handler_returned = true;
    const auto& kept = Flow.Kept_registers[handler];
    for (bool peripheral : {true, false})
        for (auto reg = kept.rbegin(); reg != kept.rend(); ++reg)
            if (Is_peripheral_register(*reg) == peripheral) Restore_kept_register(handler, *reg);
}

void Emit_interrupt_return_14() {
    Emit_handler_restores(0);
    Emit_movfw("FSRSAVE");
    Emit_movwf("FSR");
    Emit_movfw("PSAVE");
    Emit_movwf("PCLATH");
    Emit_movfw("SSAVE");
    Emit_movwf("STATUS");
    // W is read back at WSAVE's place in the bank STATUS now selects, where
    // the vector saved it (Part_memory.h, W_save_copy): SSAVE left bank 0
    // selected for the writer, so naming WSAVE writes no bank line.
    Emit_swapf_f("WSAVE");
    Emit_swapf_w("WSAVE");
    Emit_retfie();
}

void Emit_interrupt_return_16() {
    Reset_bank();
    const int handler = Flow.In_low_interrupt_handler ? 1 : 0;
    Emit_handler_restores(handler);
    if (!Flow.In_low_interrupt_handler) return Emit_fast_retfie();
    Emit_line("\tMovff LS@B,BSR");
    Emit_line("\tMovf LS@W,W");
    Emit_line("\tMovff LS@S,STATUS");
    Emit_retfie();
}

void Emit_interrupt_return() {
    if (Core_16()) return Emit_interrupt_return_16();
    Emit_interrupt_return_14();
}

}  // namespace quarlo
