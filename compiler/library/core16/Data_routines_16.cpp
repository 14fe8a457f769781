#include "library/core16/Data_routines_16.h"

#include <string>

#include "symbols/Device_file.h"
#include "symbols/Settings_record.h"
#include "library/common/Library_emission.h"
#include "library/common/Routine_template.h"
#include "library/common/Library_file.h"

namespace quarlo {

namespace {

// EECON1 bits.
constexpr const char* Eepgd = "7";
constexpr const char* Cfgs = "6";
constexpr const char* Free = "4";
constexpr const char* Wren = "2";
constexpr const char* Wr = "1";
constexpr const char* Rd = "0";

void Select_memory(bool program) {
    I(std::string(program ? "\tbsf" : "\tbcf") + " EECON1," + Eepgd);
    I(std::string("\tbcf EECON1,") + Cfgs);
}

// The unlock sequence and the start of the write: GIE is kept in the carry
// (none of the instructions between changes it), cleared for the sequence
// and set again when it was set. Then the wait for WR to clear (the core
// stalls during a program-memory write; an EEPROM write runs beside it).
void Write_unlock_and_wait() {
    I(std::string("\tbsf EECON1,") + Wren);
    for (const char* line : {"\tbcf STATUS,0", "\tbtfsc INTCON,7", "\tbsf STATUS,0", "\tbcf INTCON,7", "\tmovlw 85",
                             "\tmovwf EECON2", "\tmovlw 170", "\tmovwf EECON2"})
        I(line);
    I(std::string("\tbsf EECON1,") + Wr);
    I("\tbtfsc STATUS,0");
    I("\tbsf INTCON,7");
    if (Settings.WATCHDOG != 0) I("\tclrwdt");
    I(std::string("\tbtfsc EECON1,") + Wr);
    I(Settings.WATCHDOG != 0 ? "\tbra $ - 4" : "\tbra $ - 2");
    I(std::string("\tbcf EECON1,") + Wren);
}

// c@read: on a part of more than 64 KB the caller has loaded TBLPTRU with
// the address's upper byte; a smaller part's routine clears it.
void Write_code_read_block_16() {
    if (Code_above_64k()) {
        L("c@read");
    } else {
        I("c@read clrf TBLPTRU");
    }
    for (const char* line : {"\ttblrd*+", "\tmovf TABLAT,W", "\ttblrd*", "\treturn"}) I(line);
}

// c@write: PRODL keeps the byte, PRODH the address's low byte. The 64
// latches of the address's row are loaded from program memory at the
// addresses address XOR k for k = 63 down to 0: whatever the part's write
// block (8 to 64 bytes), the last load of each latch comes from the
// address's own block. Then the byte goes into its latch and the block is
// written. C@erase and C@erase2 follow in the same block.
void Write_code_write_block_16() {
    for (const char* line :
         {"c@write clrf TBLPTRU", "\tmovwf PRODL", "\tmovff TBLPTRL,PRODH", "\tmovlw 63", "\txorwf TBLPTRL,f",
          "cw@fill tblrd*", "\ttblwt*", "\tmovf TBLPTRL,W", "\txorwf PRODH,W", "\tbz cw@set", "\taddlw 255",
          "\txorwf PRODH,W", "\tmovwf TBLPTRL", "\tbra cw@fill", "cw@set movff PRODL,TABLAT", "\ttblwt*"})
        I(line);
    Select_memory(true);
    Write_unlock_and_wait();
    I("\tinfsnz TBLPTRL,f");
    I("\tincf TBLPTRH,f");
    I("\treturn");
    I("C@erase movwf TBLPTRL");
    L("C@erase2");
    I("\tclrf TBLPTRU");
    Select_memory(true);
    I(std::string("\tbsf EECON1,") + Free);
    Write_unlock_and_wait();
    I(std::string("\tbcf EECON1,") + Free);
    I("\treturn");
}

void Write_read_data_block_16() {
    T({"read@dat movf {PP8H},W", "read@datw movwf TBLPTRH", "\tmovff {PP8},TBLPTRL"});
    for (const char* line : {"\tclrf TBLPTRU", "\ttblrd*", "\tmovf TABLAT,W", "\treturn"}) I(line);
}

// On the parts with less than 256 bytes of EEPROM (18F1230, 18F1330) the
// address is taken modulo the size, as on the 14-bit core: ee_rd masks W,
// ee_wr EEADR.
void Write_eeprom_read_block_16() {
    const int32_t size = Device.EEPROM_SIZE;
    const bool mask = size > 0 && size < 256;
    if (mask) I("ee_rd andlw " + Number(size - 1));
    I(mask ? "\tmovwf EEADR" : "ee_rd movwf EEADR");
    L("ee_rd@w");
    Select_memory(false);
    I(std::string("\tbsf EECON1,") + Rd);
    I("\tmovf EEDATA,W");
    I("\treturn");
}

void Write_eeprom_write_block_16() {
    L("ee_wr");
    I("ee_wr@w movwf EEDATA");
    if (const int32_t size = Device.EEPROM_SIZE; size > 0 && size < 256) {
        I("\tmovlw " + Number(size - 1));
        I("\tandwf EEADR,f");
    }
    Select_memory(false);
    Write_unlock_and_wait();
    I("\treturn");
}

// l@kl: type 0 returns the constant; otherwise FSR0 takes the address and
// PP0H:PP0 the value: a BYTE, a WORD (the next byte as PP0H) or a BIT
// (the byte rotated right by the bit number, then bit 0 alone).
void Write_lookupl_block_16() {
    T({"l@kl tstfsz WREG", "\tbra $ + 4", "\treturn", "\tmovff {PP0},FSR0L",
                          "\tmovff {PP0H},FSR0H", "\tclrf {PP0H}", "\tbtfsc WREG,7", "\tbra lkl@bit",
                          "\tmovff POSTINC0,{PP0}", "\tbtfsc WREG,1", "\tmovff INDF0,{PP0H}", "\treturn",
                          "lkl@bit movff INDF0,{PP0}", "\tandlw 7", "\tbz $ + 8", "\trrncf {PP0},f", "\tdecfsz WREG,f",
                          "\tbra $ - 4", "\tmovlw 1", "\tandwf {PP0},f", "\treturn"});
}

// find@address: W:C (bit 8 in the carry) is the run address; PP6H:PP6
// and all of FSR0 take it (fa@ext: from PP6H:PP6).
void Write_find_address_block_16() {
    T({"find@address movwf {PP6}", "\tclrf {PP6H}", "\trlcf {PP6H},f", "fa@ext movff {PP6},FSR0L",
                          "\tmovff {PP6H},FSR0H", "\treturn"});
}

// Why these blocks are written natively, not translated from the 14-bit text.
constexpr std::string_view Data_why_native =
    "TBLPTR with TBLRD/TBLWT, EEADR(H) with EECON1: other registers than the 14-bit core's";

const Native_block_16 Data_blocks[] = {
    {.flag = "Cread_required",
     .writer = Write_code_read_block_16,
     .why = "code memory through TBLPTR and TBLRD: byte addresses, not the 14-bit EEPROM-style registers"},
    {.flag = "Cwrite_required",
     .writer = Write_code_write_block_16,
     .why = "code memory through TBLPTR and TBLWT, with the block's latches loaded first"},
    {.flag = "Readit_required",
     .writer = Write_read_data_block_16,
     .why = "DATA tables read by TBLRD at byte addresses"},
    {.flag = "Eread_required", .writer = Write_eeprom_read_block_16, .why = Data_why_native},
    {.flag = "Ewrite_required", .writer = Write_eeprom_write_block_16, .why = Data_why_native},
    {.flag = "Lookupl_required",
     .writer = Write_lookupl_block_16,
     .why = "entries read by TBLRD; the RAM address through FSR0 as a whole"},
    {.flag = "Find_address_required",
     .writer = Write_find_address_block_16,
     .why = "FSR0 takes the whole 12-bit RAM address (no IRP on this core)"},
};

}  // namespace

std::span<const Native_block_16> Data_native_blocks_16() { return Data_blocks; }

}  // namespace quarlo
