#include "library/core14/Memory_routines.h"
#include "writer/Writer_context.h"

#include <span>
#include <string>

#include "writer/Requirement_flags.h"
#include "symbols/Analogue_pins.h"
#include "symbols/Device_file.h"
#include "symbols/Settings_record.h"
#include "library/common/Library_emission.h"
#include "library/core14/Library_writer_14.h"
#include "library/common/Requirement_table.h"

namespace quarlo {

namespace {

// The RAM bank of EEADR (address bits 8 and 7) decides how the data-EEPROM
// routines reach their registers.
int Eeadr_bank() {
    if (!Library_has_register("EEADR")) return 0;
    return (Library_register_address("EEADR") >> 7) & 3;
}

// Waits until the hardware clears the bit; with the watchdog on, the wait
// clears it on every pass.
void Wait_while_set(const std::string& reg, const char* bit) {
    if (Settings.WATCHDOG != 0) I("\tclrwdt");
    I("\tbtfsc " + reg + "," + bit);
    I(Settings.WATCHDOG != 0 ? "\tgoto $ - 2" : "\tgoto $ - 1");
}

// The unlock sequence and the start of a write: GIE is kept in the carry
// (none of the instructions between changes it) and cleared, so that no
// interrupt comes between the two EECON2 writes and WR, which would lose the
// write. Enable_interrupts_again sets GIE again when it was set.
void Write_unlock(const std::string& eecon1, const std::string& eecon2) {
    const std::string S = R("STATUS"), intcon = R("INTCON");
    I("\tbsf " + eecon1 + ",WREN");
    I("\tbcf " + S + ",0");
    I("\tbtfsc " + intcon + ",7");
    I("\tbsf " + S + ",0");
    I("\tbcf " + intcon + ",7");
    I("\tmovlw 85");
    I("\tmovwf " + eecon2);
    I("\tmovlw 170");
    I("\tmovwf " + eecon2);
    I("\tbsf " + eecon1 + ",WR");
}

void Enable_interrupts_again() {
    I("\tbtfsc " + R("STATUS") + ",0");
    I("\tbsf " + R("INTCON") + ",7");
}

// The EEPROM write sequence from the unlock on, then the wait for WR to
// clear (interrupts back on while the write runs).
void Write_unlock_and_wait(const std::string& eecon1, const std::string& eecon2) {
    Write_unlock(eecon1, eecon2);
    Enable_interrupts_again();
    Wait_while_set(eecon1, "WR");
    I("\tbcf " + eecon1 + ",WREN");
    I("\tgoto i@nt");
}

// A program-memory access (CREAD, CWRITE, a CSTR or GLCD font read) leaves
// its high bytes in EEADRH and EEDATH. The data-EEPROM routines clear them
// (bank 2 selected, where they lie): EEADRH not zero moves the data address
// past the EEPROM (in gpsim the write never ends), and gpsim writes EEDATH
// into the data byte too, which EREAD then reads back wider than a byte.
void Clear_in_bank_2(const char* reg) {
    if (Library_has_register(reg) && ((Library_register_address(reg) >> 7) & 3) == 2) I("\tclrf " + R(reg));
}

// A device whose EEADR lies in bank 3 has no layout: the routines would
// reach the wrong registers, so the program is refused.
bool Eeprom_layout_known() {
    if (Eeadr_bank() != 3) return true;
    Library_failure("\t*** EEPROM registers in RAM bank 3 are not supported on this device ***");
    return false;
}

// The bank bits of a register (STATUS RP0, RP1) set before it is reached
// and cleared after; a register in bank 0 needs neither.
void Bank_bits(const std::string& reg, bool set) {
    const int address = Library_register_address(reg);
    const std::string S = R("STATUS");
    if (address & 128) I((set ? "\tbsf " : "\tbcf ") + S + ",5");
    if (address & 256) I((set ? "\tbsf " : "\tbcf ") + S + ",6");
}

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
    const std::string S = R("STATUS");
    const bool core16 = Core_16();
    const std::span<const Analogue_input> selects = Per_port_channel_table();
    const int bank_shift = core16 ? 8 : 7, ansela = Library_register_address("ANSELA");
    const bool banked16 = core16 && ansela < 0xF00 + Device.BANKA_END + 1;
    T("\tmovwf {PP7}");
    if (banked16) I("\tmovlb " + std::to_string(ansela >> 8));
    if (!core16) Bank_bits("ANSELA", true);
    int last = 0;
    for (const Analogue_input& select : selects) {
        const std::string reg = std::string("ANSEL") + select.port;
        const std::string bit = std::string("ANS") + select.port + std::to_string(select.bit);
        if (!Library_has_register(reg) || !names.contains(bit)) continue;
        const int address = Library_register_address(reg);
        if ((address >> bank_shift) != (ansela >> bank_shift)) continue;
        I("\txorlw " + std::to_string(last ^ select.channel));
        I("\tbtfsc " + S + ",2");
        I("\tbsf " + (banked16 ? std::to_string(address & 255) : R(reg)) + "," + std::to_string(select.bit) +
          (banked16 ? ",1" : ""));
        last = select.channel;
    }
    if (banked16) I("\tmovlb 0");
    if (!core16) Bank_bits("ANSELA", false);
    T("\tmovf {PP7},w");
}

}  // namespace

// In a program that uses ALL_DIGITAL, rd@ad makes the pin of its channel
// (in W, kept in PP7) analogue, so a conversion after ALL_DIGITAL ON reads
// the pin whatever channels were read before. ANSEL parts: the channel's
// bit of ANSEL (channels 0..7) or ANSELH (8..) is set. Parts whose ADCON1
// holds the port configuration (PCFG 011x all digital): the configurations
// rd@ad writes are nested (AN0 alone 1110 where the part has PCFG3, AN0,
// AN1, AN3 0100, AN0..AN4 0010, all 0000), so a smaller value holds more
// pins. While every pin is digital, or the configuration is one of these
// and does not hold the channel, the smallest one that holds it is written;
// any other configuration (references, AN0..AN5 ...) is the program's
// choice and is kept. On the 16-bit core the same for PCFG3..0 beside
// ADCON2 (1111 all digital, 14 - n AN0..ANn): a configuration that leaves
// the channel digital becomes 14 - channel. W holds the channel again at
// the end. The ANSELA.. parts number their bits by pin (the table above);
// where ADCON1 has one PCFG bit a pin (18F1320) the channel's bit is
// cleared.
// The 16-bit rd@ad writes the same text, translated to PIC18 lines.

void Make_channel_analogue_14() {
    const std::string S = R("STATUS"), channel = R("PP7"), work = R("PP7H");
    if (Library_has_register("ANSELA")) return Make_channel_analogue_by_port_14();
    const auto& names = Device.Assembler_names;
    // PP7 := the channel, W := 1 << (channel & 7).
    auto channel_bit = [&] {
        I("\tmovwf " + channel);
        I("\tmovlw 1");
        I("\tbtfsc " + channel + ",1");
        I("\tmovlw 4");
        I("\tmovwf " + work);
        I("\tbtfsc " + channel + ",0");
        I("\taddwf " + work + ",f");
        I("\tbtfsc " + channel + ",2");
        I("\tswapf " + work + ",f");
        I("\tmovf " + work + ",w");
    };
    if (Library_has_register("ANSEL")) {
        channel_bit();
        if (Library_has_register("ANSELH")) {
            I("\tbtfsc " + channel + ",3");
            I("\tgoto rd@adh");
            Banked("iorwf", "ANSEL", "f");
            I("\tgoto rd@adc");
            L("rd@adh");
            Banked("iorwf", "ANSELH", "f");
            L("rd@adc");
        } else {
            Banked("iorwf", "ANSEL", "f");
        }
        I("\tmovf " + channel + ",w");
        return;
    }
    if (!Library_has_register("ADCON1") || !names.contains("PCFG0")) return;
    // One PCFG bit a pin in ADCON1 (18F1220, 18F1320: PCFGn set makes ANn
    // digital): the channel's bit is cleared.
    if (names.contains("PCFG6") && !Library_has_register("ANCON0")) {
        channel_bit();
        I("\txorlw 255");
        Banked("andwf", "ADCON1", "f");
        I("\tmovf " + channel + ",w");
        return;
    }
    // PCFG3..0 beside ADCON2 (18F4520): 15 all digital, 14 - n makes
    // AN0..ANn analogue; a channel past 14 is left.
    const bool count_down = Library_has_register("ADCON2");
    if (count_down && (!Core_16() || names.contains("PCFG4"))) return;
    // PP7H := the configuration now (PCFG3..0; PCFG2..0 on the parts
    // without PCFG3), 16 added when every pin is digital on the nested
    // layout, so that it is above any configuration W may hold.
    I("\tmovwf " + channel);
    Banked("movf", "ADCON1", "w");
    I("\tandlw " + std::string(count_down || names.contains("PCFG3") ? "15" : "7"));
    I("\tmovwf " + work);
    if (count_down) {
        I("\tmovf " + channel + ",w");
        I("\tsublw 14");
        I("\tbtfss " + S + ",0");
        I("\tgoto rd@adc");
    } else {
        I("\tandlw 14");
        I("\txorlw 6");
        I("\tbtfsc " + S + ",2");
        I("\tbsf " + work + ",4");
        // The program's own configurations: odd ones (references), and
        // 8..13 beside PCFG3.
        I("\tbtfsc " + work + ",4");
        I("\tgoto rd@adn");
        I("\tbtfsc " + work + ",0");
        I("\tgoto rd@adc");
        if (names.contains("PCFG3")) {
            I("\tmovf " + work + ",w");
            I("\txorlw 14");
            I("\tbtfss " + S + ",2");
            I("\tbtfss " + work + ",3");
            I("\tgoto rd@adn");
            I("\tgoto rd@adc");
        }
        L("rd@adn");
        I("\tmovlw 5");
        I("\tsubwf " + channel + ",w");
        I("\tmovlw 0");
        I("\tbtfsc " + S + ",0");
        I("\tgoto rd@adp");
        I("\tmovlw 4");
        I("\tbtfsc " + channel + ",0");
        I("\tgoto rd@adp");
        I("\tmovlw 2");
        I("\tmovf " + channel + ",f");
        I("\tbtfsc " + S + ",2");
        I("\tmovlw " + std::string(names.contains("PCFG3") ? "14" : "4"));
        L("rd@adp");
    }
    // W = the configuration the channel needs: kept when the one now is
    // smaller (holds more pins), else written.
    I("\tsubwf " + work + ",w");
    I("\tbtfss " + S + ",0");
    I("\tgoto rd@adc");
    I("\tsubwf " + work + ",f");
    Banked("movf", "ADCON1", "w");
    I("\tandlw 240");
    I("\tiorwf " + work + ",w");
    Banked("movwf", "ADCON1", "");
    L("rd@adc");
    I("\tmovf " + channel + ",w");
}

void Write_eeprom_read_block_14() {
    L("ee_rd");
    if (!Eeprom_layout_known()) return;
    const std::string S = R("STATUS"), adr = R("EEADR"), dat = R("EEDAT"), con1 = R("EECON1");
    switch (Eeadr_bank()) {
        case 0:
            I("\tmovwf " + adr);
            I("\tbsf " + S + ",5");
            I("\tbsf " + con1 + ",RD");
            I("\tbcf " + S + ",5");
            break;
        case 1:
            I("\tbsf " + S + ",5");
            I("\tmovwf " + adr);
            I("\tbsf " + con1 + ",RD");
            break;
        default:
            I("\tbsf " + S + ",6");
            I("\tmovwf " + adr);
            Clear_in_bank_2("EEADRH");
            I("\tbsf " + S + ",5");
            I("\tbcf " + con1 + ",EEPGD");
            I("\tbsf " + con1 + ",RD");
            I("\tbcf " + S + ",5");
            break;
    }
    I("\tmovf " + dat + ",w");
    I("\tgoto i@nt");
}

void Write_eeprom_write_block_14() {
    L("ee_wr");
    L("ee_wr@w");
    if (!Eeprom_layout_known()) return;
    const std::string S = R("STATUS"), dat = R("EEDAT"), con1 = R("EECON1"), con2 = R("EECON2");
    switch (Eeadr_bank()) {
        case 0:
            I("\tmovwf " + dat);
            I("\tbsf " + S + ",5");
            break;
        case 1:
            I("\tbsf " + S + ",5");
            I("\tmovwf " + dat);
            break;
        default:
            I("\tbsf " + S + ",6");
            I("\tmovwf " + dat);
            Clear_in_bank_2("EEADRH");
            Clear_in_bank_2("EEDATH");
            I("\tbsf " + S + ",5");
            I("\tbcf " + con1 + ",EEPGD");
            break;
    }
    Write_unlock_and_wait(con1, con2);
}

void Write_code_read_block_14() {
    const std::string S = R("STATUS"), con1 = R("EECON1");
    L("c@read");
    I("\tbsf " + S + ",5");
    I("\tbsf " + S + ",6");
    I("\tbsf " + con1 + ",EEPGD");
    I("\tbsf " + con1 + ",RD");
    I("\tgoto $ + 1");
    I("\tbcf " + S + ",5");
    T("\tmovf {EEDAT},w");
    I("\tgoto i@nt");
}

void Write_code_write_block_14() {
    const std::string S = R("STATUS"), con1 = R("EECON1"), con2 = R("EECON2");
    L("c@write");
    I("\tbsf " + S + ",6");
    T("\tmovwf {EEDAT}");
    I("\tbsf " + S + ",5");
    I("\tbsf " + con1 + ",EEPGD");
    Write_unlock(con1, con2);
    I("\tnop");
    I("\tnop");
    Enable_interrupts_again();
    I("\tbcf " + con1 + ",WREN");
    I("\tbcf " + S + ",5");
    T("\tincf {EEADR},f");
    I("\tbtfsc " + S + ",2");
    T("\tincf {EEADRH},f");
    I("\tgoto i@nt");
}

namespace {

// PP3 := (W & mask) x 4: the channel moved to ADCON0 bit 2. W keeps the
// channel.
void Channel_times_4(int mask) {
    const std::string S = R("STATUS"), pp3 = R("PP3");
    I("\tandlw " + std::to_string(mask));
    I("\tmovwf " + pp3);
    I("\tbcf " + S + ",0");
    I("\trlf " + pp3 + ",f");
    I("\trlf " + pp3 + ",f");
}

// W := ADCON0 with the bits outside `keep` from PP3, converter on.
void Adcon0_with_channel(int keep) {
    T("\tmovf {ADCON0},w");
    I("\tandlw " + std::to_string(keep));
    T("\tiorwf {PP3},w");
    I("\tiorlw 1");
}

}  // namespace

void Write_adin_block_14() {
    const int32_t stime = Settings.ADIN_STIME, tad = Settings.ADIN_TAD, res = Settings.ADIN_RES;
    L("ADIN_STIME = " + std::to_string(stime));
    L("ADIN_TAD = " + std::to_string(tad));
    L("ADIN_RES = " + std::to_string(res));
    L("rd@ad");
    if (Settings.All_digital_used_flag) Make_channel_analogue_14();
    const std::string S = R("STATUS"), pp3 = R("PP3"), adcon0 = R("ADCON0");
    const bool chs3 = Device.Assembler_names.contains("CHS3");
    switch (Adc_layout_14()) {
        case Adc_layout::ansel_145:
            // Channel in ADCON0 bits 4..2 (5..2 with CHS3); ADCON1 takes the
            // clock in bits 6..4.
            Channel_times_4(chs3 ? 15 : 7);
            I("\tiorlw " + std::to_string((tad & 7) << 4));
            I("\tbsf " + S + ",5");
            T("\tmovwf {ADCON1}");
            I("\tbcf " + S + ",5");
            Adcon0_with_channel(chs3 ? 195 : 227);
            break;
        case Adc_layout::chs_bit_3:
            // Channel in ADCON0 bits 5..3 (and bit 3 of the channel in bit 1
            // where the part has CHS3 there), the clock in bits 7..6: the
            // whole of ADCON0 is replaced.
            I("\tmovwf " + pp3);
            I("\trlf " + pp3 + ",f");
            I("\trlf " + pp3 + ",f");
            I("\trlf " + pp3 + ",w");
            I("\tandlw 56");
            I("\tiorlw " + std::to_string((tad & 3) * 64 + 1));
            if (chs3) {
                I("\tbtfsc " + pp3 + ",5");
                I("\tiorlw 2");
            }
            break;
        case Adc_layout::chs_bit_2_clock_adcon0:
            // Channel in ADCON0 bits 5..2, the clock in bits 7..6: the whole
            // of ADCON0 is replaced.
            I("\tandlw 15");
            I("\tmovwf " + pp3);
            I("\tbcf " + S + ",0");
            I("\trlf " + pp3 + ",f");
            I("\trlf " + pp3 + ",w");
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
            // Channel in ADCON0 bits 3..2; the clock in ANSEL bits 6..4.
            const std::string ansel = R("ANSEL");
            Channel_times_4(3);
            I("\tbsf " + S + ",5");
            I("\tmovf " + ansel + ",w");
            I("\tandlw 143");
            I("\tiorlw " + std::to_string((tad & 7) << 4));
            I("\tmovwf " + ansel);
            I("\tbcf " + S + ",5");
            Adcon0_with_channel(243);
            break;
        }
    }
    I("\tmovwf " + adcon0);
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
    I("\tbsf " + adcon0 + ",GO_DONE");
    Wait_while_set(adcon0, "GO_DONE");
    if (res > 8) {
        T("\tmovf {ADRESH},w");
        T("\tmovwf {PP7H}");
        I("\tbsf " + S + ",5");
        T("\tmovf {ADRESL},w");
        I("\tbcf " + S + ",5");
    } else {
        // An 8-bit converter's result register; a wider converter read to 8
        // bits gives its upper eight in ADRESH when the program justifies
        // the result left.
        T("\tclrf {PP7H}");
        I("\tmovf " + R(Library_has_register("ADRES") ? "ADRES" : "ADRESH") + ",w");
    }
    T("\tmovwf {PP7}");
    I("\tgoto i@nt");
}

}  // namespace quarlo
