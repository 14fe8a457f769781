#include "library/core14/Memory_routines.h"
#include "writer/Writer_context.h"

#include <algorithm>
#include <span>
#include <string>

#include "writer/Requirement_flags.h"
#include "symbols/Analogue_pins.h"
#include "symbols/Device_file.h"
#include "symbols/Part_memory.h"
#include "symbols/Ram_banks.h"
#include "symbols/Settings_record.h"
#include "source/Compile_state.h"
#include "library/common/Library_emission.h"
#include "library/core14/Library_macros.h"
#include "library/core14/Library_writer_14.h"
#include "library/common/Requirement_table.h"

namespace quarlo {

namespace {

// The RAM bank of EEADR (address bits 8 and 7) decides how the data-EEPROM
// routines reach their registers.
int Eeadr_bank() {
    if (!Library_has_register("EEADR")) return 0;
    return Ram_bank_of(static_cast<int32_t>(Library_register_address("EEADR")));
}

// Waits until the hardware clears the bit of the register `reg`; with the
// watchdog on, the wait clears it on every pass.
void Wait_while_set(const std::string& reg, const char* bit) {
    if (Settings.WATCHDOG != 0) I("\tclrwdt");
    T("\tbtfsc {" + reg + "}," + bit);
    I(Settings.WATCHDOG != 0 ? "\tgoto $ - 2" : "\tgoto $ - 1");
}

// The unlock sequence and the start of a write: GIE is kept in the carry
// (none of the instructions between changes it) and cleared, so that no
// interrupt comes between the two EECON2 writes and WR, which would lose the
// write. Enable_interrupts_again sets GIE again when it was set.
void Write_unlock() {
    T({"\tbsf {EECON1},WREN", "\tbcf {STATUS},0", "\tbtfsc {INTCON},7", "\tbsf {STATUS},0", "\tbcf {INTCON},7",
       "\tmovlw 85", "\tmovwf {EECON2}", "\tmovlw 170", "\tmovwf {EECON2}", "\tbsf {EECON1},WR"});
}

void Enable_interrupts_again() { T({"\tbtfsc {STATUS},0", "\tbsf {INTCON},7"}); }

// The EEPROM write sequence from the unlock on, then the wait for WR to
// clear (interrupts back on while the write runs).
void Write_unlock_and_wait() {
    Write_unlock();
    Enable_interrupts_again();
    Wait_while_set("EECON1", "WR");
    T({"\tbcf {EECON1},WREN", "\tgoto i@nt"});
}

// A program-memory access (CREAD, CWRITE, a CSTR or GLCD font read) leaves
// its high bytes in EEADRH and EEDATH. The data-EEPROM routines clear them
// (bank 2 selected, where they lie): EEADRH not zero moves the data address
// past the EEPROM (in gpsim the write never ends), and gpsim writes EEDATH
// into the data byte too, which EREAD then reads back wider than a byte.
void Clear_in_bank_2(const char* reg) {
    if (Library_has_register(reg) && Ram_bank_of(static_cast<int32_t>(Library_register_address(reg))) == 2)
        I("\tclrf " + R(reg));
}

// EECON1 in bank 3 selected: EEPGD cleared, so the access reaches the
// data EEPROM, on the parts whose EECON1 has the bit (the 16F631, 16F677
// and 16F687 keep EEADR in bank 2 but can reach only the data EEPROM).
void Select_data_memory() {
    if (Device.Assembler_names.contains("EEPGD")) T("\tbcf {EECON1},EEPGD");
}

// On a part with less than 256 bytes of EEPROM the chip needs EEADR's upper
// bits clear (gpsim refuses the access, and the write never ends): an
// address is taken modulo the EEPROM's size, the size minus one as a mask
// (every size is a power of two). ee_rd masks the address in W, which each
// further byte of an EREAD steps; ee_wr masks EEADR, which EWRITE loads and
// steps between the bytes; so a value read or written across the end goes
// on at address 0. 0: no mask (256 bytes and more).
int Eeprom_address_mask() {
    const int32_t size = Device.EEPROM_SIZE;
    return size > 0 && size < 256 ? static_cast<int>(size - 1) : 0;
}

// EEADR's bank selected: EEADR := EEADR & mask.
void Keep_eeadr_in_eeprom() {
    const int mask = Eeprom_address_mask();
    if (mask == 0) return;
    I("\tmovlw " + std::to_string(mask));
    T("\tandwf {EEADR},f");
}

// A device whose EEADR lies in bank 3 has no layout: the routines would
// reach the wrong registers, so the program is refused.
bool Eeprom_layout_known() {
    if (Eeadr_bank() != 3) return true;
    Library_failure("EEPROM registers in RAM bank 3 are not supported on this device");
    return false;
}

// The bank bits of a register set before it is reached and cleared after;
// a register in bank 0 needs neither.
void Bank_bits(const std::string& reg, bool set) { Write_bank_bits_14(Library_register_address(reg), set); }

// W := W op reg, or reg := reg op W, with the register's bank selected.
void Banked(const std::string& instruction, const std::string& reg, const char* dest) {
    Bank_bits(reg, true);
    I("\t" + instruction + " " + R(reg) + (*dest ? std::string(",") + dest : std::string()));
    Bank_bits(reg, false);
}

// Where a part's A/D converter takes its channel and clock. The device file
// gives register addresses and the assembler header's names, not bit
// numbers, so the layout is told by the registers and names each layout's
// parts have:
//   no_adcon1: no ADCON1 (12F675, 12F683): channel in ADCON0 bits 3..2,
//     clock in ANSEL;
//   ansel_145: ANSEL at 145 (16F684, 16F785, 16F916): channel from ADCON0
//     bit 2, clock in ADCON1 bits 6..4;
//   chs_bit_2_clock_adcon1: CHS3 beside an ANSELH or ANSELA register and
//     ADCS2 (16F690, 16F72x, 12F752): channel in ADCON0 bits 5..2, clock
//     in ADCON1 bits 6..4;
//   chs_bit_2_clock_adcon0: the same without ADCS2 (16F882..16F887): channel
//     in ADCON0 bits 5..2, clock in its bits 7..6;
//   chs_bit_3: the others (16F877A, 16F88, and with CHS3 in ADCON0 bit 1
//     the 16F737 family): channel in ADCON0 bits 5..3, clock in 7..6.
enum class Adc_layout { no_adcon1, ansel_145, chs_bit_2_clock_adcon1, chs_bit_2_clock_adcon0, chs_bit_3 };

Adc_layout Adc_layout_14() {
    if (!Library_has_register("ADCON1")) return Adc_layout::no_adcon1;
    if (Library_has_register("ANSEL") && Library_register_address("ANSEL") == 145) return Adc_layout::ansel_145;
    const auto& names = Device.Assembler_names;
    if (names.contains("CHS3") && (Library_has_register("ANSELH") || Library_has_register("ANSELA")))
        return names.contains("ADCS2") ? Adc_layout::chs_bit_2_clock_adcon1 : Adc_layout::chs_bit_2_clock_adcon0;
    return Adc_layout::chs_bit_3;
}

// The channel in W (kept in PP7): W compared with each channel of the
// part's table (Per_port_channel_table) in turn
// (each xorlw takes the last channel's value out and the next one's in),
// the select bit of the one that matches set. The ANSELx registers share
// a bank (bank 3 on the 14-bit parts), so W alone carries the channel
// there. On the 16-bit core they lie below the access bank's SFRs (bank
// 15): BSR selects it for the test and goes back to 0, where the start-up
// leaves it.
void Make_channel_analogue_by_port_14() {
    const auto& names = Device.Assembler_names;
    const bool core16 = Core_16();
    const std::span<const Analogue_input> selects = Per_port_channel_table();
    const int ansela = Library_register_address("ANSELA");
    const bool banked16 = core16 && ansela < Access_registers_start();
    T("\tmovwf {PP7}");
    if (banked16) I("\tmovlb " + std::to_string(Ram_bank_of(ansela)));
    if (!core16) Bank_bits("ANSELA", true);
    int last = 0;
    for (const Analogue_input& select : selects) {
        const std::string reg = std::string("ANSEL") + select.port;
        const std::string bit = std::string("ANS") + select.port + std::to_string(select.bit);
        if (!Library_has_register(reg) || !names.contains(bit)) continue;
        const int address = Library_register_address(reg);
        if (Ram_bank_of(address) != Ram_bank_of(ansela)) continue;
        I("\txorlw " + std::to_string(last ^ select.channel));
        T("\tbtfsc {STATUS},2");
        I("\tbsf " + (banked16 ? std::to_string(address & 255) : R(reg)) + "," + std::to_string(select.bit) +
          (banked16 ? ",1" : ""));
        last = select.channel;
    }
    if (banked16) I("\tmovlb 0");
    if (!core16) Bank_bits("ANSELA", false);
    T("\tmovf {PP7},w");
}

// PP7 := the channel in W, W := 1 << (channel & 7).
void Channel_bit() {
    T({"\tmovwf {PP7}", "\tmovlw 1", "\tbtfsc {PP7},1", "\tmovlw 4", "\tmovwf {PP7H}", "\tbtfsc {PP7},0",
       "\taddwf {PP7H},f", "\tbtfsc {PP7},2", "\tswapf {PP7H},f", "\tmovf {PP7H},w"});
}

// ANCON0 and ANCON1 (PIC18 J11, J13, J50, J53, K80; Part_ancon_selects):
// channel n's bit, bit n & 7 of ANCON0 or (n & 8) ANCON1, made analogue
// (PCFGn cleared, ANSELn set); a channel without a select bit (AN5..AN7 of
// the 28-pin parts, the converter's own inputs, every channel from 16)
// changes nothing, the registers' other bits (VBGEN) kept. ANCON0 and
// ANCON1 below the access bank's SFRs are reached through BSR 15, back to
// 0 after, where the start-up leaves it; at ADCON1's and ADCON0's
// addresses while WDTCON's ADSHR is set, cleared after.
void Make_channel_analogue_by_ancon() {
    const Ancon_selects selects = *Part_ancon_selects();
    auto operand = [](const char* reg) {
        const int address = Library_register_address(reg);
        return address < Access_registers_start() ? std::to_string(address & 255) + ",f,1" : R(reg) + ",f";
    };
    const bool banked = Library_register_address("ANCON0") < Access_registers_start();
    Channel_bit();
    if (Adc_channel_field_size() > 16) T({"\tbtfsc {PP7},4", "\tmovlw 0"});
    T("\tbtfsc {PP7},3");
    I("\tgoto rd@adh");
    I("\tandlw " + std::to_string(selects.mask[0]));
    I("\tgoto rd@ads");
    L("rd@adh");
    I("\tandlw " + std::to_string(selects.mask[1]));
    L("rd@ads");
    // W: the channel's select bit, or 0.
    if (selects.set_is_digital) I("\txorlw 255");
    const std::string change = selects.set_is_digital ? "\tandwf " : "\tiorwf ";
    if (banked) I("\tmovlb 15");
    if (selects.shared) T("\tbsf {WDTCON},ADSHR");
    T("\tbtfss {PP7},3");
    I(change + operand("ANCON0"));
    T("\tbtfsc {PP7},3");
    I(change + operand("ANCON1"));
    if (selects.shared) T("\tbcf {WDTCON},ADSHR");
    if (banked) I("\tmovlb 0");
    T("\tmovf {PP7},w");
}

// On ADCON1's port configuration (PCFG3..0 beside ADCON2, the nested
// configurations), the channel in PP7: a channel that is no pin of the
// part (past its last input, AN5..AN7 of a part without port E, one past
// 14) goes to rd@adc, the configuration left as it is: any value written
// for it would make pins analogue that the conversion does not read (a
// digital input among them reads 0), every pin for the converter's own
// channels 13 and 14. Else W := last pin's channel - channel; the channel
// number of the last pin is returned (-1: none, everything skipped).
int Skip_channels_without_pin() {
    const int field = std::min(Adc_channel_field_size(), 15);
    int last = -1;
    for (int channel = 0; channel < field; ++channel)
        if (Adc_channel_presence(channel) == Channel_presence::pin) last = channel;
    for (int from = 0; from <= last; ++from) {
        if (Adc_channel_presence(from) == Channel_presence::pin) continue;
        int to = from;
        while (Adc_channel_presence(to + 1) != Channel_presence::pin) ++to;
        // (channel - from) <= (to - from), unsigned: C set.
        T("\tmovf {PP7},w");
        I("\taddlw " + std::to_string(256 - from));
        I("\tsublw " + std::to_string(to - from));
        T("\tbtfsc {STATUS},0");
        I("\tgoto rd@adc");
        from = to;
    }
    if (last < 0) {
        I("\tgoto rd@adc");
        return last;
    }
    T("\tmovf {PP7},w");
    I("\tsublw " + std::to_string(last));
    T("\tbtfss {STATUS},0");
    I("\tgoto rd@adc");
    return last;
}

// PCFG3..0 beside ADCON2 (14 - n makes AN0..ANn analogue): a channel that
// is no pin skipped, else W := 14 - channel.
void Leave_channels_without_pin() {
    const int last = Skip_channels_without_pin();
    if (last >= 0 && last != 14) I("\taddlw " + std::to_string(14 - last));
}

}  // namespace

// In a program that uses ALL_DIGITAL, rd@ad makes the pin of its channel
// (in W, kept in PP7) analogue, so a conversion after ALL_DIGITAL ON reads
// the pin whatever channels were read before. ANSEL parts: the channel's
// bit of ANSEL (channels 0..7) or ANSELH (8..) is set. Parts whose ADCON1
// holds the port configuration (PCFG 011x all digital): the configurations
// rd@ad writes are nested (AN0 alone 1110 where the part has PCFG3, AN0,
// AN1, AN3 0100, AN0..AN4 0010, AN0..AN5 1001 where the part has PCFG3,
// all 0000). Each has a rank, its value but 1 for 1001, and a smaller rank
// holds more pins. While every pin is digital, or the configuration is one
// of these and does not hold the channel, the one with the fewest pins
// that holds it is written; any other configuration (references, the other
// ones beside PCFG3) is the program's choice and is kept. On the 16-bit
// core the same for PCFG3..0 beside ADCON2 (1111 all digital, 14 - n
// AN0..ANn): a configuration that leaves the channel digital becomes
// 14 - channel. On both, a channel that is no pin of the part (AN5..AN7
// without port E, past the last input) leaves the configuration. W holds the channel
// again at the end. The ANSELA.. parts number their bits by pin (the table above);
// where ADCON1 has one PCFG bit a pin (18F1320) the channel's bit is
// cleared.
// The 16-bit rd@ad writes the same text, translated to PIC18 lines.

void Make_channel_analogue_14() {
    using Form = Analogue_select_form;
    const Form form = Part_analogue_select_form();
    if (form == Form::per_port) return Make_channel_analogue_by_port_14();
    if (form == Form::ancon) return Make_channel_analogue_by_ancon();
    if (form == Form::none) return;
    const auto& names = Device.Assembler_names;
    if (form == Form::ansel) {
        Channel_bit();
        // Channels 8 and up are in ANSELH (ANSEL1 on the 16F785 and the
        // PIC18 parts with ANSEL0). On a part with ANSEL alone whose channel
        // field goes past 7 (16F616, the 18F2331) those are the converter's
        // own inputs: no pin is made analogue for them.
        const char* low = Library_has_register("ANSEL") ? "ANSEL" : "ANSEL0";
        const char* high = Library_has_register("ANSELH")   ? "ANSELH"
                           : Library_has_register("ANSEL1") ? "ANSEL1"
                                                            : nullptr;
        if (high != nullptr) {
            T("\tbtfsc {PP7},3");
            I("\tgoto rd@adh");
            Banked("iorwf", low, "f");
            I("\tgoto rd@adc");
            L("rd@adh");
            Banked("iorwf", high, "f");
            L("rd@adc");
        } else if (Adc_channel_field_size() > 8) {
            T("\tbtfsc {PP7},3");
            I("\tgoto rd@adc");
            Banked("iorwf", low, "f");
            L("rd@adc");
        } else {
            Banked("iorwf", low, "f");
        }
        T("\tmovf {PP7},w");
        return;
    }
    // One PCFG bit a pin in ADCON1 (18F1220, 18F1320: PCFGn set makes ANn
    // digital): the channel's bit is cleared.
    if (form == Form::pcfg_per_pin) {
        Channel_bit();
        I("\txorlw 255");
        Banked("andwf", "ADCON1", "f");
        T("\tmovf {PP7},w");
        return;
    }
    // PCFG3..0 beside ADCON2 (18F4520): 15 all digital, 14 - n makes
    // AN0..ANn analogue; a channel that is no pin is left.
    const bool count_down = form == Form::pcfg_count;
    // PP7H := the configuration now (PCFG3..0; PCFG2..0 on the parts
    // without PCFG3), 16 added when every pin is digital on the nested
    // layout, so that it is above any rank W may hold.
    const bool pcfg3 = names.contains("PCFG3");
    T("\tmovwf {PP7}");
    Banked("movf", "ADCON1", "w");
    I("\tandlw " + std::string(count_down || pcfg3 ? "15" : "7"));
    T("\tmovwf {PP7H}");
    if (count_down) {
        Leave_channels_without_pin();
    } else {
        // A part whose channel field the header names: a channel that is
        // no pin skipped, W back to the configuration.
        if (Adc_channel_field_size() != 0) {
            Skip_channels_without_pin();
            T("\tmovf {PP7H},w");
        }
        I("\tandlw 14");
        I("\txorlw 6");
        T("\tbtfsc {STATUS},2");
        T("\tbsf {PP7H},4");
        T("\tbtfsc {PP7H},4");
        I("\tgoto rd@adn");
        if (pcfg3) {
            // 1001 (AN0..AN5) has rank 1.
            I("\tmovlw 9");
            T({"\txorwf {PP7H},w", "\tbtfsc {STATUS},2", "\tbcf {PP7H},3", "\tbtfsc {STATUS},2"});
            I("\tgoto rd@adn");
        }
        // The program's own configurations: the other odd ones
        // (references), and 8..13 beside PCFG3.
        T("\tbtfsc {PP7H},0");
        I("\tgoto rd@adc");
        if (pcfg3) {
            T("\tmovf {PP7H},w");
            I("\txorlw 14");
            T("\tbtfss {STATUS},2");
            T("\tbtfss {PP7H},3");
            I("\tgoto rd@adn");
            I("\tgoto rd@adc");
        }
        // W := the rank the channel needs: every pin from AN6 (AN5 without
        // PCFG3), AN0..AN5 for AN5, AN0, AN1, AN3 for AN1 and AN3, AN0..AN4
        // for AN2 and AN4, AN0 alone for AN0 (AN0, AN1, AN3 without PCFG3).
        L("rd@adn");
        I(pcfg3 ? "\tmovlw 6" : "\tmovlw 5");
        T("\tsubwf {PP7},w");
        I("\tmovlw 0");
        T("\tbtfsc {STATUS},0");
        I("\tgoto rd@adp");
        if (pcfg3) {
            T("\tmovf {PP7},w");
            I("\txorlw 5");
            I("\tmovlw 1");
            T("\tbtfsc {STATUS},2");
            I("\tgoto rd@adp");
        }
        I("\tmovlw 4");
        T("\tbtfsc {PP7},0");
        I("\tgoto rd@adp");
        I("\tmovlw 2");
        T("\tmovf {PP7},f");
        T("\tbtfsc {STATUS},2");
        I("\tmovlw " + std::string(pcfg3 ? "14" : "4"));
        L("rd@adp");
    }
    // W = the rank the channel needs: kept when the one now is smaller
    // (holds more pins), else written.
    T("\tsubwf {PP7H},w");
    T("\tbtfss {STATUS},0");
    I("\tgoto rd@adc");
    T("\tsubwf {PP7H},f");
    if (pcfg3 && !count_down) {
        // Rank 1, the one odd rank, is 1001.
        I("\tmovlw 8");
        T({"\tbtfsc {PP7H},0", "\tiorwf {PP7H},f"});
    }
    Banked("movf", "ADCON1", "w");
    I("\tandlw 240");
    T("\tiorwf {PP7H},w");
    Banked("movwf", "ADCON1", "");
    L("rd@adc");
    T("\tmovf {PP7},w");
}

void Write_eeprom_read_block_14() {
    L("ee_rd");
    if (!Eeprom_layout_known()) return;
    if (const int mask = Eeprom_address_mask()) I("\tandlw " + std::to_string(mask));
    switch (Eeadr_bank()) {
        case 0:
            T({"\tmovwf {EEADR}", "\tbsf {STATUS},5", "\tbsf {EECON1},RD", "\tbcf {STATUS},5"});
            break;
        case 1:
            T({"\tbsf {STATUS},5", "\tmovwf {EEADR}", "\tbsf {EECON1},RD"});
            break;
        default:
            T({"\tbsf {STATUS},6", "\tmovwf {EEADR}"});
            Clear_in_bank_2("EEADRH");
            T("\tbsf {STATUS},5");
            Select_data_memory();
            T({"\tbsf {EECON1},RD", "\tbcf {STATUS},5"});
            break;
    }
    T({"\tmovf {EEDAT},w", "\tgoto i@nt"});
}

void Write_eeprom_write_block_14() {
    L("ee_wr");
    L("ee_wr@w");
    if (!Eeprom_layout_known()) return;
    switch (Eeadr_bank()) {
        case 0:
            T("\tmovwf {EEDAT}");
            Keep_eeadr_in_eeprom();
            T("\tbsf {STATUS},5");
            break;
        case 1:
            T({"\tbsf {STATUS},5", "\tmovwf {EEDAT}"});
            Keep_eeadr_in_eeprom();
            break;
        default:
            T({"\tbsf {STATUS},6", "\tmovwf {EEDAT}"});
            Keep_eeadr_in_eeprom();
            Clear_in_bank_2("EEADRH");
            Clear_in_bank_2("EEDATH");
            T("\tbsf {STATUS},5");
            Select_data_memory();
            break;
    }
    Write_unlock_and_wait();
}

// The chip ignores the two instructions that follow the setting of RD for a
// program-memory read (it fetches the word meanwhile): two nops fill them.
// One two-cycle goto there would leave the bank change after it ignored, and
// EEDAT would be read in bank 3, as EECON1.
void Write_code_read_block_14() {
    L("c@read");
    T({"\tbsf {STATUS},5", "\tbsf {STATUS},6", "\tbsf {EECON1},EEPGD", "\tbsf {EECON1},RD", "\tnop", "\tnop",
       "\tbcf {STATUS},5", "\tmovf {EEDAT},w", "\tgoto i@nt"});
}

void Write_code_write_block_14() {
    L("c@write");
    T({"\tbsf {STATUS},6", "\tmovwf {EEDAT}", "\tbsf {STATUS},5", "\tbsf {EECON1},EEPGD"});
    Write_unlock();
    T({"\tnop", "\tnop"});
    Enable_interrupts_again();
    T({"\tbcf {EECON1},WREN", "\tbcf {STATUS},5", "\tincf {EEADR},f", "\tbtfsc {STATUS},2", "\tincf {EEADRH},f",
       "\tgoto i@nt"});
}

namespace {

// PP3 := (W & mask) x 4: the channel moved to ADCON0 bit 2. W keeps the
// channel.
void Channel_times_4(int mask) {
    I("\tandlw " + std::to_string(mask));
    T({"\tmovwf {PP3}", "\tbcf {STATUS},0", "\trlf {PP3},f", "\trlf {PP3},f"});
}

// W := ADCON0 with the bits outside `keep` from PP3, converter on.
void Adcon0_with_channel(int keep) {
    T("\tmovf {ADCON0},w");
    I("\tandlw " + std::to_string(keep));
    T("\tiorwf {PP3},w");
    I("\tiorlw 1");
}

}  // namespace

// The sampling time, ADIN_STIME microseconds (none for 0), through dl@us
// or, above 255, dlus@w with the high byte in PP0H.
void Write_adin_sampling_time() {
    const int32_t stime = Settings.ADIN_STIME;
    if (stime >= 1 && stime <= 255) {
        Set_flag("Delayus_required");
        I("\tmovlw " + std::to_string(stime));
        I("\tcall dl@us");
    } else if (stime > 255) {
        Set_flag("Delayus_required");
        I("\tmovlw " + std::to_string((stime >> 8) & 255));
        T("\tmovwf {PP0H}");
        I("\tmovlw " + std::to_string(stime & 255));
        I("\tcall dlus@w");
    }
}

void Write_adin_equates() {
    L("ADIN_STIME = " + std::to_string(Settings.ADIN_STIME));
    L("ADIN_TAD = " + std::to_string(Settings.ADIN_TAD));
    L("ADIN_RES = " + std::to_string(Settings.ADIN_RES));
}

void Write_adin_block_14() {
    const int32_t tad = Settings.ADIN_TAD, res = Settings.ADIN_RES;
    Write_adin_equates();
    L("rd@ad");
    if (Settings.All_digital_used_flag) Make_channel_analogue_14();
    const bool chs3 = Device.Assembler_names.contains("CHS3");
    switch (Adc_layout_14()) {
        case Adc_layout::ansel_145:
            // Channel in ADCON0 bits 4..2 (5..2 with CHS3); ADCON1 takes the
            // clock in bits 6..4.
            Channel_times_4(chs3 ? 15 : 7);
            I("\tiorlw " + std::to_string((tad & 7) << 4));
            T({"\tbsf {STATUS},5", "\tmovwf {ADCON1}", "\tbcf {STATUS},5"});
            Adcon0_with_channel(chs3 ? 195 : 227);
            break;
        case Adc_layout::chs_bit_3:
            // Channel in ADCON0 bits 5..3 (and bit 3 of the channel in bit 1
            // where the part has CHS3 there), the clock in bits 7..6: the
            // whole of ADCON0 is replaced.
            T({"\tmovwf {PP3}", "\trlf {PP3},f", "\trlf {PP3},f", "\trlf {PP3},w", "\tandlw 56"});
            I("\tiorlw " + std::to_string((tad & 3) * 64 + 1));
            if (chs3) {
                T("\tbtfsc {PP3},5");
                I("\tiorlw 2");
            }
            break;
        case Adc_layout::chs_bit_2_clock_adcon0:
            // Channel in ADCON0 bits 5..2, the clock in bits 7..6: the whole
            // of ADCON0 is replaced.
            T({"\tandlw 15", "\tmovwf {PP3}", "\tbcf {STATUS},0", "\trlf {PP3},f", "\trlf {PP3},w"});
            I("\tiorlw " + std::to_string((tad & 3) * 64 + 1));
            break;
        case Adc_layout::chs_bit_2_clock_adcon1:
            // Channel in ADCON0 bits 5..2, its bits 7..6 (justification,
            // reference) kept; the clock in ADCON1 bits 6..4, its other bits
            // (references) kept.
            Channel_times_4(15);
            Banked("movf", "ADCON1", "w");
            I("\tandlw 143");
            I("\tiorlw " + std::to_string((tad & 7) << 4));
            Banked("movwf", "ADCON1", "");
            Adcon0_with_channel(195);
            break;
        case Adc_layout::no_adcon1: {
            // Channel in ADCON0 bits 3..2 (4..2 where the header names
            // CHS2: the 12F615's 4 and 5 are its references); the clock in
            // ANSEL bits 6..4.
            const bool chs2 = Device.Assembler_names.contains("CHS2");
            Channel_times_4(chs2 ? 7 : 3);
            T({"\tbsf {STATUS},5", "\tmovf {ANSEL},w", "\tandlw 143"});
            I("\tiorlw " + std::to_string((tad & 7) << 4));
            T({"\tmovwf {ANSEL}", "\tbcf {STATUS},5"});
            Adcon0_with_channel(chs2 ? 227 : 243);
            break;
        }
    }
    T("\tmovwf {ADCON0}");
    L("rd@adg");
    Write_adin_sampling_time();
    T("\tbsf {ADCON0},GO_DONE");
    Wait_while_set("ADCON0", "GO_DONE");
    if (res > 8) {
        // ADRESL lies in bank 1 on most parts, in bank 0 beside ADRESH on
        // the 12F752 and 16F753.
        T({"\tmovf {ADRESH},w", "\tmovwf {PP7H}"});
        Banked("movf", "ADRESL", "w");
    } else {
        // An 8-bit converter's result register (ADRES, no ADRESH); a wider
        // converter read to 8 bits gives its upper eight in ADRESH when the
        // program justifies the result left. The 12F752's and 16F753's
        // headers name ADRESL ADRES too: ADRESH is read there.
        T("\tclrf {PP7H}");
        T(Library_has_register("ADRESH") ? "\tmovf {ADRESH},w" : "\tmovf {ADRES},w");
    }
    T({"\tmovwf {PP7}", "\tgoto i@nt"});
    Write_adin_restart();
}

// rd@adr, for an interrupt handler that converts (its return calls it with
// ADCON0 as the interrupted program left it in W, the result registers
// already given back): the channel and the converter's settings go back
// without GO_DONE; when a conversion was running, it starts again from the
// sampling time (rd@adg) and ends before the return, so the interrupted
// program reads its own channel. PP3, PP4 and the delay's bytes are work
// bytes the handler gives back after. Only a program with a handler has it.
void Write_adin_restart() {
    if (Compile.Hardware_interrupt_flag == 0) return;
    L("rd@adr");
    T({"\tmovwf {PP3}", "\tbcf {PP3},GO_DONE", "\txorwf {PP3},w", "\tmovwf {PP4}", "\tmovf {PP3},w",
       "\tmovwf {ADCON0}", "\tmovf {PP4},f", "\tbtfsc {STATUS},2"});
    I("\tgoto i@nt");
    I("\tgoto rd@adg");
}

}  // namespace quarlo
