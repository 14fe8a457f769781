#include "writer/Typed_moves.h"

#include <string>

#include "symbols/Ram_banks.h"
#include "symbols/System_variables.h"
#include "symbols/Variable_table.h"
#include "symbols/Variable_layout.h"
#include "writer/Bank_selection.h"
#include "writer/Constant_loaders.h"
#include "writer/Mnemonics.h"
#include "writer/Tris_shadows.h"
#include "writer/Writer_context.h"

namespace quarlo {

namespace {

std::string Typed_part(std::string_view name,
        std::string_view suffix) { return std::string(name) + std::string(suffix); }

bool Same_address(std::string_view a, std::string_view b) { return Writer_same_register(a, b); }

// Same RAM bank by address (Ram_bank_of), device registers included.
bool Same_move_bank(std::string_view a, std::string_view b) {
    return Ram_bank_of(static_cast<int32_t>(Writer_address_of(a))) ==
           Ram_bank_of(static_cast<int32_t>(Writer_address_of(b)));
}

// Movff writes no byte of the program counter or of the top of the return
// stack (PCL, TOSL, TOSH, TOSU): the assembler refuses them as its target.
bool Movff_may_write(std::string_view target) {
    const uint32_t address = Writer_address_of(target);
    return address != 0xFF9 && (address < 0xFFD || address > 0xFFF);
}

// The byte names of a value from the low byte up.
constexpr const char* Byte_suffixes[] = {"", "H", "HH", "HHH"};

bool In_access_ram(std::string_view name) {
    const uint32_t address = Writer_address_of(name);
    return Writer_in_access_bank(address);
}

// The plain bit copy sets the target before it tests the source. That is
// wrong when the target is the source bit itself (the bit would always end
// as 1), shows a spurious pulse on a port pin and, on any other register of
// the part (T1CON.0, INTCON.7, a bit of a variable placed AT one), turns on
// for a cycle what the bit controls; so those targets get the test form,
// which sets or clears the target once, by the source's value.
bool Needs_test_form(std::string_view source, int source_bit, std::string_view target, int target_bit) {
    return Is_port_register(source) || Is_port_register(target) || Lies_on_device_register(target) ||
           (source_bit == target_bit && Same_address(source, target));
}

// Test form: Btfsc s; Bsf t; Btfss s; Bcf t. Plain form: Bsf t; Btfss s; Bcf t.
void Write_bit_copy(bool test_form, std::string_view source, int source_bit, std::string_view target,
                    int target_bit) {
    if (test_form) Emit_btfsc(source, source_bit);
    Emit_bsf(target, target_bit);
    Emit_btfss(source, source_bit);
    Emit_bcf(target, target_bit);
}

}  // namespace

bool Is_port_register(std::string_view name) {
    static constexpr std::string_view ports[] = {"GPIO",  "PORTA", "PORTB", "PORTC", "PORTD",
                                                 "PORTE", "PORTF", "PORTG", "PORTH"};
    static constexpr std::string_view latches[] = {"LATA", "LATB", "LATC", "LATD", "LATE", "LATF", "LATG", "LATH"};
    for (auto port : ports)
        if (name == port) return true;
    if (Core_16())
        for (auto latch : latches)
            if (name == latch) return true;
    return false;
}

// ---- Primitives ---------------------------------------------------------------------

void Move_byte(std::string_view source, std::string_view target) {
    if (Same_address(source, target)) {
        Emit_test_register(source);
        return;
    }
    // On the 16-bit core Movff leaves W alone; into a register it cannot
    // write the byte goes through W.
    if (Core_16() && Movff_may_write(target)) {
        Emit_movff(source, target);
        return;
    }
    Emit_movfw(source);
    Emit_movwf(target);
    Emit_shadow_effect(target);
}

void Copy_bit0_to_bit(std::string_view source, std::string_view target, int target_bit) {
    const bool test_form = Needs_test_form(source, 0, target, target_bit);
    auto same_bank_form = [&] {
        Select_bank(source);
        Write_bit_copy(test_form, source, 0, target, target_bit);
    };
    auto carry_form = [&] {
        Emit_rrf_w(source);
        Select_bank(target);
        Emit_skpnc();
        Emit_bsf(target, target_bit);
        Emit_skpc();
        Emit_bcf(target, target_bit);
    };
    const int32_t core = Writer_core();
    if (Same_move_bank(source, target)) {
        same_bank_form();
    } else if (core != Core_16bit) {
        carry_form();
    } else if (In_access_ram(source)) {
        Select_bank(target);
        Write_bit_copy(test_form, source, 0, target, target_bit);
    } else if (In_access_ram(target)) {
        same_bank_form();
    } else {
        carry_form();
    }
    if (core == Core_12bit) Emit_shadow_reload(target);
}

// ---- The family ------------------------------------------------------------------------

void Move_bit_to_w(std::string_view source, int source_bit) {
    if (!Core_16() && source == "STATUS" && source_bit == 2) {
        // Clrw would change Z before it is read.
        Emit_btfsc("STATUS", 2);
        Emit_movlw("1");
        Emit_btfss("STATUS", 2);
        Emit_clrw();
        return;
    }
    Emit_clrw();
    Emit_btfsc_banked(source, source_bit);
    Emit_movlw("1");
}

void Move_bit_to_byte(std::string_view source, int source_bit, std::string_view target) {
    Move_bit_to_w(source, source_bit);
    Emit_movwf(target);
}

void Move_bit_to_bit(std::string_view source, int source_bit, std::string_view target, int target_bit) {
    const bool test_form = Needs_test_form(source, source_bit, target, target_bit);
    const int32_t core = Writer_core();
    // One bank holds both: the source's is selected first, as a register
    // every bank reaches (a 12-bit port, INTCON) selects nothing itself and
    // would leave the source read in whatever bank was selected last.
    auto in_target_bank = [&] {
        Select_bank(source);
        Select_bank(target);
        Write_bit_copy(test_form, source, source_bit, target, target_bit);
    };
    auto in_source_bank = [&] {
        Select_bank(source);
        Write_bit_copy(test_form, source, source_bit, target, target_bit);
    };
    // Digit carry carries the bit from the source's bank to the target's.
    auto carrier_form = [&] {
        Select_bank(source);
        if (core == Core_16bit) {
            Emit_bcf("STATUS", 1);
            Emit_btfsc(source, source_bit);
            Emit_bsf("STATUS", 1);
            Select_bank(target);
            Emit_btfsc("STATUS", 1);
            Emit_bsf(target, target_bit);
            Emit_btfss("STATUS", 1);
            Emit_bcf(target, target_bit);
            return;
        }
        Emit_clrdc();
        Emit_btfsc(source, source_bit);
        Emit_setdc();
        Select_bank(target);
        Emit_skpndc();
        Emit_bsf(target, target_bit);
        Emit_skpdc();
        Emit_bcf(target, target_bit);
    };
    if (Same_move_bank(source, target)) in_target_bank();
    else if (core != Core_16bit) carrier_form();
    else if (In_access_ram(source)) in_target_bank();
    else if (In_access_ram(target)) in_source_bank();
    else carrier_form();
    if (core == Core_12bit) Emit_shadow_reload(target);
}

void Move_bit_to_word(std::string_view source, int source_bit, std::string_view target) {
    Move_bit_to_w(source, source_bit);
    Store_w_to_word(target);
}

void Move_bit_to_dword(std::string_view source, int source_bit, std::string_view target) {
    Move_bit_to_w(source, source_bit);
    Store_w_to_dword(target);
}

void Move_byte_to_w(std::string_view source) { Emit_movfw(source); }
void Move_byte_to_byte(std::string_view source, std::string_view target) { Move_byte(source, target); }
void Move_byte_to_bit(std::string_view source, std::string_view target, int target_bit) {
    Copy_bit0_to_bit(source, target, target_bit);
}

void Move_byte_to_word(std::string_view source, std::string_view target) {
    Emit_clrf(Typed_part(target, "H"));
    if (Core_16()) {
        Emit_movff(source, target);
    } else {
        Emit_movfw(source);
        Emit_movwf(target);
    }
}

void Move_byte_to_dword(std::string_view source, std::string_view target) {
    Emit_clrf(Typed_part(target, "HHH"));
    Emit_clrf(Typed_part(target, "HH"));
    Emit_clrf(Typed_part(target, "H"));
    Move_byte(source, target);
}

void Move_word_to_w(std::string_view source) { Emit_movfw(source); }

namespace {

// The low `count` bytes of source into target. Writes go high byte first
// (writing TMRxL writes the high byte buffered in TMRxH with it); a
// register pair is read low byte first (reading TMRxL fills the buffer that
// TMRxH then reads: Timer0 in 16-bit mode, Timer1 and Timer3 with RD16), on
// every core. From a register pair into RAM the low byte is copied first;
// into another register pair the low byte is read first and kept (in W on
// the 16-bit core, whose Movff leaves W alone; in PP4 elsewhere) while the
// high bytes are copied, and written last.
void Copy_low_bytes(std::string_view source, std::string_view target, int count) {
    auto copy = [&](int rank) { Move_byte(Typed_part(source, Byte_suffixes[rank]), Typed_part(target,
            Byte_suffixes[rank])); };
    if (!Writer_is_device_register(source)) {
        for (int rank = count - 1; rank >= 0; --rank) copy(rank);
    } else if (!Writer_is_device_register(target)) {
        for (int rank = 0; rank < count; ++rank) copy(rank);
    } else if (Core_16()) {
        Emit_movfw(source);
        for (int rank = count - 1; rank > 0; --rank) copy(rank);
        Emit_movwf(target);
    } else {
        Writer_declare_system_variable("PP4");
        Move_byte(source, "PP4");
        for (int rank = count - 1; rank > 0; --rank) copy(rank);
        Move_byte("PP4", target);
    }
}

}  // namespace

void Move_word_to_word(std::string_view source, std::string_view target) {
    if (Same_address(source, target)) return;
    Copy_low_bytes(source, target, 2);
}

void Move_word_to_dword(std::string_view source, std::string_view target) {
    Emit_clrf(Typed_part(target, "HHH"));
    Emit_clrf(Typed_part(target, "HH"));
    Copy_low_bytes(source, target, 2);
}

void Move_dword_to_w(std::string_view source) { Emit_movfw(source); }
void Move_dword_to_byte(std::string_view source, std::string_view target) { Move_byte(source, target); }
void Move_dword_to_bit(std::string_view source, std::string_view target, int target_bit) {
    Copy_bit0_to_bit(source, target, target_bit);
}

void Move_dword_to_word(std::string_view source, std::string_view target) { Copy_low_bytes(source, target, 2); }

namespace {

void Copy_four_bytes(std::string_view source, std::string_view target) {
    if (Same_address(source, target)) return;
    Copy_low_bytes(source, target, 4);
}

}  // namespace

void Move_dword_to_dword(std::string_view source, std::string_view target) { Copy_four_bytes(source, target); }
void Move_float_to_float(std::string_view source, std::string_view target) { Copy_four_bytes(source, target); }

// ---- W pairs ------------------------------------------------------------------------------

namespace {

// The low byte of source into W, its upper `count - 1` bytes into pair's.
// From RAM the upper bytes go first and W is loaded last. A register pair is
// read low byte first (see Copy_low_bytes): on the 16-bit core into W, which
// the Movff of the upper bytes leaves alone; elsewhere into pair's own low
// byte (which the routine's W entry takes from W, never from RAM), read back
// into W last.
void Load_to_w_bytes(std::string_view source, std::string_view pair, int count) {
    auto copy = [&](int rank) { Move_byte(Typed_part(source, Byte_suffixes[rank]), Typed_part(pair,
            Byte_suffixes[rank])); };
    if (!Writer_is_device_register(source)) {
        for (int rank = count - 1; rank > 0; --rank) copy(rank);
        Emit_movfw(source);
    } else if (Core_16()) {
        Emit_movfw(source);
        for (int rank = 1; rank < count; ++rank) copy(rank);
    } else {
        Writer_declare_system_variable(pair);
        for (int rank = 0; rank < count; ++rank) copy(rank);
        Emit_movfw(pair);
    }
}

}  // namespace

void Store_w_pair_to_word(std::string_view pair, std::string_view target) {
    Emit_store_w(target);
    Move_byte(Typed_part(pair, "H"), Typed_part(target, "H"));
}

void Load_word_to_w_pair(std::string_view source, std::string_view pair) { Load_to_w_bytes(source, pair, 2); }

void Store_w_pair_to_dword(std::string_view pair, std::string_view target) {
    Emit_store_w(target);
    Move_byte(Typed_part(pair, "H"), Typed_part(target, "H"));
    Load_byte_constant("0", Typed_part(target, "HH"));
    Load_byte_constant("0", Typed_part(target, "HHH"));
}

void Store_w_quad_to_dword(std::string_view pair, std::string_view target) {
    Emit_store_w(target);
    Move_byte(Typed_part(pair, "H"), Typed_part(target, "H"));
    Move_byte(Typed_part(pair, "HH"), Typed_part(target, "HH"));
    Move_byte(Typed_part(pair, "HHH"), Typed_part(target, "HHH"));
}

void Load_dword_to_w_quad(std::string_view source, std::string_view pair) { Load_to_w_bytes(source, pair, 4); }

// ---- Register pairs ---------------------------------------------------------------------------

namespace {

bool Is_register_pair(std::string_view name, int32_t kind) {
    return (kind == Kind_word || kind == Kind_dword) && Writer_is_device_register(name);
}

}  // namespace

Ordered_read Read_in_own_order(std::string_view name, int32_t kind, std::string (*new_temp)(int32_t kind)) {
    if (!Is_register_pair(name, kind)) return {std::string(name), false};
    const std::string temp = new_temp(kind);
    if (kind == Kind_word) Move_word_to_word(name, temp);
    else Move_dword_to_dword(name, temp);
    return {temp, true};
}

// ---- Address loaders ------------------------------------------------------------------------

void Load_low_to_byte(std::string_view address, std::string_view reg) {
    Emit_movlw("low " + std::string(address));
    Emit_store_w(reg);
}

void Load_address_to_word(std::string_view address, std::string_view target) {
    Emit_movlw("high " + std::string(address));
    Emit_movwf(Typed_part(target, "H"));
    Emit_movlw("low " + std::string(address));
    Emit_movwf(target);
}

void Load_address_to_dword(std::string_view address, std::string_view target) {
    Emit_clrf(Typed_part(target, "HHH"));
    Emit_clrf(Typed_part(target, "HH"));
    Load_address_to_word(address, target);
}

void Load_low_to_bit(std::string_view address, std::string_view target, int target_bit) {
    Emit_movlw("low " + std::string(address));
    Store_w_to_bit(target, target_bit);
}

}  // namespace quarlo
