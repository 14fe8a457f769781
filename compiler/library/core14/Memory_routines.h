// The 14-bit library's data-EEPROM, program-memory and A/D routines:
// ee_rd, ee_wr (ee_wr@w), c@read, c@write and rd@ad with its equates.
#pragma once

namespace quarlo {

// ee_rd: W = EEPROM address in; W = the byte out, EEADR keeps the address.
void Write_eeprom_read_block_14();
// ee_wr and ee_wr@w: EEADR (EEADRH) = address, W = the byte; returns when
// the write has finished.
void Write_eeprom_write_block_14();
// c@read: EEADR:EEADRH = program address; W = low byte (zero flag on it),
// EEDATH = the high six bits.
void Write_code_read_block_14();
// c@write: EEADR:EEADRH = program address, EEDATH = high six bits, W = low
// byte; the address moves on by one word.
void Write_code_write_block_14();
// rd@ad: W = channel; W = PP7 = low byte of the result, PP7H = high byte.
void Write_adin_block_14();
// rd@adr: W = ADCON0 as an interrupt handler found it; puts it back and,
// when a conversion was running, runs it again (both cores' rd@ad block).
void Write_adin_restart();
// The equates every core's rd@ad block begins with: ADIN_STIME, ADIN_TAD,
// ADIN_RES.
void Write_adin_equates();
// The A/D sampling time of every core's rd@ad: ADIN_STIME microseconds
// through dl@us (dlus@w above 255); the delay's flag set.
void Write_adin_sampling_time();
// The start of rd@ad in a program that uses ALL_DIGITAL: the pin of the
// channel in W made analogue again (W keeps the channel, PP7 and PP7H are
// used). The 16-bit rd@ad writes it too; its lines are translated there.
void Make_channel_analogue_14();

}  // namespace quarlo
