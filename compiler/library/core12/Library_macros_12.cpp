/*
 * Writes the assembler macros that handle the 12-bit core's paging, banking and write-only TRIS
 * and OPTION registers. C++ conditions leave out text the device has no use for, and the
 * assembler's own if lines then pick instructions for the operands of an expansion. A typed move
 * selects a bank with s@b, stores, passes a shadow write on to the real register, and returns to
 * bank 0 with r@b. The assembler variable ram_bank links these steps; it follows the order of the
 * text, not the running program.
 */
#include "library/core12/Library_macros_12.h"

#include <string>
#include <vector>

#include "symbols/Device_file.h"
#include "symbols/Settings_record.h"
#include "library/common/Library_emission.h"
#include "library/core12/Library_writer_12.h"
#include "library/common/Library_file.h"
#include "symbols/Part_memory.h"

namespace quarlo {

namespace {

// A present port: its letter, the address of the port register and of its
// TRIS shadow byte.
struct Port_12 {
    char letter;
    std::string port;
    std::string tris;
};

std::vector<Port_12> Present_ports() {
    std::vector<Port_12> ports;
    for (char letter : Ports_present_12())
        ports.push_back({letter, Macro_reg12(std::string("PORT") + letter), Macro_reg12(std::string("TRIS") + letter)});
    return ports;
}

std::string S() { return Macro_reg12("STATUS"); }
std::string F() { return Macro_reg12("FSR"); }
std::string Option_shadow() { return Macro_reg12("OPTION_REG"); }

// if ((dest & mask) == 0) bcf S,bit else bsf S,bit endif
void Page_bit_block(const std::string& operand, int mask, int bit) {
    // Both arms emit one instruction, so the size does not depend on dest. For dest 700 and mask
    // 512 the result is a bsf of STATUS bit 5.
    L("\tif ((" + operand + " & " + std::to_string(mask) + ") == 0)");
    L("\tbcf " + S() + "," + std::to_string(bit));
    L("\telse");
    L("\tbsf " + S() + "," + std::to_string(bit));
    L("\tendif");
}

// A 512-word part gets no page instruction, a 1024-word part one and a 2048-word part two; the
// stub size in gosub relies on these counts.
void Page_bit_blocks(const std::string& operand) {
    if (Program_memory_end() >= 1024) Page_bit_block(operand, 512, 5);
    if (Program_memory_end() >= 2048) Page_bit_block(operand, 1024, 6);
}

// The conditional body shared by f@call and f@jump.
void Page_safe_body() {
    L("\tif (dest < 1)");
    Page_bit_blocks("dest");
    L("\telse");
    L("\tif (dest > $)");
    Page_bit_blocks("dest");
    L("\telse");
    if (Program_memory_end() >= 1024) {
        // Backward into page 0: clear the page bits one by one; clrf STATUS
        // would also clear the carry a routine takes as its argument.
        L("\tif ((dest & 1536) == 0)");
        L("\tbcf " + S() + ",5");
        if (Program_memory_end() >= 2048) L("\tbcf " + S() + ",6");
        L("\telse");
        Page_bit_blocks("dest");
        L("\tendif");
    }
    L("\tendif");
    L("\tendif");
}

// The W tail: a write to a shadow byte reaches the TRIS or OPTION register.
// With reload, W is first loaded from the destination (one bit changed).
void Register_tail(const std::string& destination, bool reload) {
    // tris and option take their value from W. Without reload, W must still hold the byte just
    // stored; with reload, a bit instruction changed the shadow alone, so the whole byte is read
    // back. That read needs the destination's bank, so callers place these lines before r@b.
    for (const auto& port : Present_ports()) {
        L("\tif (" + destination + " == " + port.tris + ")");
        if (reload) L("\tmovfw " + destination);
        L("\ttris " + port.port);
        L("\tendif");
    }
    L("\tif (" + destination + " == " + Option_shadow() + ")");
    if (reload) L("\tmovfw " + destination);
    L("\toption");
    L("\tendif");
}

}  // namespace

void Write_tris_macros_12() {
    L("tris_wreg_byte macro byteout");
    for (const auto& port : Present_ports()) {
        L("\tif (byteout == " + port.port + ")");
        L("\tmovwf " + port.tris);
        L("\ttris " + port.port);
        L("\tendif");
    }
    L("\tendm");

    L("tris_byte_wreg macro bytein");
    for (const auto& port : Present_ports()) {
        L("\tif (bytein == " + port.port + ")");
        L("\tmovfw " + port.tris);
        L("\tendif");
    }
    L("\tendm");

    L("tris_num_byte macro numin,byteout");
    L("\tmovlw numin");
    for (const auto& port : Present_ports()) {
        L("\tif (byteout == " + port.port + ")");
        L("\tmovwf " + port.tris);
        L("\tendif");
    }
    L("\ttris byteout");
    L("\tendm");

    L("tris_num_bit macro numin,varout,bitout");
    for (const auto& port : Present_ports()) {
        L("\tif (varout == " + port.port + ")");
        L("\tif ((numin & 1) == 1)");
        L("\tbsf " + port.tris + ",bitout");
        L("\telse");
        L("\tbcf " + port.tris + ",bitout");
        L("\tendif");
        L("\tmovfw " + port.tris);
        L("\ttris " + port.port);
        L("\tendif");
    }
    L("\tendm");
}

void Write_set_page_macro_12() {
    L("set@page macro dest");
    if (Settings.WATCHDOG != 0) {
        L("\tif(dest == $)");
        L("\tclrwdt");
        L("\tendif");
    }
    Page_bit_blocks("dest");
    L("\tendm");
}

// Nothing follows the call, so the page bits stay as the callee leaves them. The core's call
// instruction clears program counter bit 8, so dest has to lie in the first 256 words of its page.
void Write_f_call_macro_12() {
    L("f@call macro dest");
    Page_safe_body();
    L("\tcall dest");
    L("\tendm");
}

void Write_f_jump_macro_12() {
    L("f@jump macro dest");
    if (Settings.WATCHDOG != 0) {
        // Tested before anything is emitted, while $ is still the start of the macro. A jump to
        // itself then lands on the clrwdt, so an endless loop does not end in a watchdog reset.
        L("\tif ($ == dest)");
        L("\tclrwdt");
        L("\tendif");
    }
    Page_safe_body();
    L("\tgoto dest");
    L("\tendm ");
}

// The number of this gosub goes to go@sub in W, and dest is entered by a jump, which takes no
// hardware stack level. Each expansion also places a return stub near the top of program memory,
// below the previous one. The stubs form a chain: one decrements PP4 and passes on to the next
// unless the result is zero, so a PP4 of 2 leaves through the second stub to its ret@lab.
void Write_gosub_macro_12() {
    const std::string m = std::to_string(Program_memory_end());
    L("gosub macro dest");
    L("\tlocal ret@lab");
    L("P@L = $");
    L("G@C = G@C + 1");
    // With 2048 words a stub takes 3 + 2 = 5 words, so the first fills 2042 to 2046 and leaves
    // word 2047 to the reset vector.
    L("\tOrg (" + m + " - (G@C * (3 + (" + m + " >> 10))) - 1)");
    L("\tdecfsz " + Macro_reg12("PP4") + ",f");
    // In the first stub of a 2048-word part this stands at 2043 and goes to 2043 - 4 - 2 = 2037,
    // the start of the second.
    L("\tgoto $ - 4 - (" + m + " >> 10)");
    Page_bit_blocks("(ret@lab)");
    L("\tgoto ret@lab");
    L("\torg P@L");
    L("\tmovlw G@C");
    L("\tf@call go@sub");
    L("\tf@jump dest");
    L("ret@lab");
    L("endm");
}

// Address bits 5 and 6 give the bank, and the same bits of FSR select it. Only bits that differ
// from ram_bank are changed: address 48 is in bank 1 (48 & 96 = 32), so coming from bank 2 sets
// bit 5 and clears bit 6, while coming from bank 1 emits nothing. ACTUAL_BANKS is used as the
// highest bank number, so 1 covers banks 0 and 1.
void Write_select_bank_macros_12() {
    const std::string f = F();
    const int banks = Device.ACTUAL_BANKS;
    L("s@b macro varin");
    L("\tif ((varin & 96) == 0)");
    L("\tif (ram_bank == 1)");
    L("\tbcf " + f + ",5");
    L("\tendif");
    L("\tif (ram_bank == 2)");
    L("\tbcf " + f + ",6");
    L("\tendif");
    L("\tif (ram_bank == 3)");
    L("\tbcf " + f + ",5");
    L("\tbcf " + f + ",6");
    L("\tendif");
    L("ram_bank = 0");
    L("\tendif");
    if (banks >= 1) {
        L("\tif ((varin & 96) == 32)");
        L("\tif (ram_bank == 0)");
        L("\tbsf " + f + ",5");
        L("\tendif");
        L("\tif (ram_bank == 2)");
        L("\tbsf " + f + ",5");
        L("\tbcf " + f + ",6");
        L("\tendif");
        L("\tif (ram_bank == 3)");
        L("\tbcf " + f + ",6");
        L("\tendif");
        L("ram_bank = 1");
        L("\tendif");
    }
    if (banks >= 2) {
        L("\tif ((varin & 96) == 64)");
        L("\tif (ram_bank == 0)");
        L("\tbsf " + f + ",6");
        L("\tendif");
        L("\tif (ram_bank == 1)");
        L("\tbcf " + f + ",5");
        L("\tbsf " + f + ",6");
        L("\tendif");
        L("\tif (ram_bank == 3)");
        L("\tbcf " + f + ",5");
        L("\tendif");
        L("ram_bank = 2");
        L("\tendif");
    }
    if (banks >= 3) {
        L("\tif ((varin & 96) == 96)");
        L("\tif (ram_bank == 0)");
        L("\tbsf " + f + ",5");
        L("\tbsf " + f + ",6");
        L("\tendif");
        L("\tif (ram_bank == 1)");
        L("\tbsf " + f + ",6");
        L("\tendif");
        L("\tif (ram_bank == 2)");
        L("\tbsf " + f + ",5");
        L("\tendif");
        L("ram_bank = 3");
        L("\tendif");
    }
    L("\tendm");

    // Emits nothing when ram_bank is 0. bcf on FSR leaves W and the flags alone, so a result in W
    // survives.
    L("r@b macro");
    L("\tif ((ram_bank & 1) != 0)");
    L("\tbcf " + f + ",5");
    L("\tendif");
    L("\tif ((ram_bank & 2) != 0)");
    L("\tbcf " + f + ",6");
    L("\tendif");
    L("ram_bank = 0");
    L("\tendm");
}

void Write_typed_move_macros_12() {
    const std::string s = S();
    // 65504 drops the low five address bits, so equal results mean the same 32-byte bank.
    const std::string mask = "65504";

    L("wreg_byte macro byteout");
    L("\ts@b byteout");
    L("\tmovwf byteout");
    Register_tail("byteout", false);
    L("\tr@b");
    L("\tendm");

    L("wreg_bit macro varout,bitout");
    L("\ts@b varout");
    L("\tandlw 1");
    L("\tbtfsc " + s + ",2");
    L("\tbcf varout,bitout");
    L("\tbtfss " + s + ",2");
    L("\tbsf varout,bitout");
    Register_tail("varout", true);
    L("\tr@b");
    L("\tendm");

    L("wreg_word macro wordout");
    // The two bytes select their banks separately, as a word may cross a bank boundary. clrf
    // leaves W intact, so the high byte can go first.
    L("\ts@b wordout + 1");
    L("\tclrf wordout + 1");
    L("\ts@b wordout");
    L("\tmovwf wordout");
    L("\tr@b");
    L("\tendm");

    L("byte_wreg macro bytein");
    L("\ts@b bytein");
    L("\tmovfw bytein");
    L("\tr@b");
    L("\tendm");

    L("byte_byte macro bytein,byteout");
    L("\ts@b bytein");
    L("\tmovfw bytein");
    L("\ts@b byteout");
    L("\tmovwf byteout");
    Register_tail("byteout", false);
    L("\tr@b");
    L("\tendm");

    L("byte_bit macro bytein,varout,bitout");
    L("\tif ((bytein & " + mask + ") == (varout & " + mask + "))");
    L("\ts@b bytein");
    L("\tbtfsc bytein,0");
    L("\tbsf varout,bitout");
    L("\tbtfss bytein,0");
    L("\tbcf varout,bitout");
    L("\telse");
    L("\ts@b bytein");
    // The source is out of reach once the bank changes, so its bit 0 travels in the carry, which
    // s@b does not touch. The earlier carry and W are lost.
    L("\trrf bytein,w");
    L("\ts@b varout");
    L("\tbtfsc " + s + ",0");
    L("\tbsf varout,bitout");
    L("\tbtfss " + s + ",0");
    L("\tbcf varout,bitout");
    L("\tendif");
    Register_tail("varout", true);
    L("\tr@b");
    L("\tendm");

    L("byte_word macro bytein,wordout");
    L("\ts@b bytein");
    L("\tmovfw bytein");
    L("\ts@b wordout");
    L("\tmovwf wordout");
    L("\ts@b wordout + 1");
    L("\tclrf wordout + 1");
    L("\tr@b");
    L("\tendm");

    // Ends in bank 0 as every move does, whatever bank the code before it
    // selected: the compiler takes bank 0 after a conversion statement.
    L("num_wreg macro numin");
    L("\tmovlw (numin & 255)");
    L("\tr@b");
    L("\tendm");

    // The shadow test names the TRIS shadows as text; an absent port's
    // shadow is not declared, so only the present ones are named.
    std::string shadow_test = "\tif (";
    for (const auto& port : Present_ports())
        shadow_test += "(byteout == TRIS" + std::string(1, port.letter) + ") | ";
    shadow_test += "(byteout == " + Option_shadow() + "))";
    L("num_byte macro numin,byteout");
    L("\tif (numin == 0)");
    L("\ts@b byteout");
    L("\tclrf byteout");
    L(shadow_test);
    // clrf does not load W, yet the tail sends W to the TRIS or OPTION register, so W is cleared
    // when the destination is a shadow.
    L("\tclrw");
    L("\tendif");
    L("\telse");
    L("\ts@b byteout");
    L("\tmovlw (numin & 255)");
    L("\tmovwf byteout");
    L("\tendif");
    Register_tail("byteout", false);
    L("\tr@b");
    L("\tendm");

    L("num_bit macro numin,varout,bitout");
    L("\tif ((numin & 1) == 1)");
    L("\ts@b varout");
    L("\tbsf varout,bitout");
    L("\telse");
    L("\ts@b varout");
    L("\tbcf varout,bitout");
    L("\tendif");
    Register_tail("varout", true);
    L("\tr@b");
    L("\tendm");

    L("num_word macro numin,wordout");
    L("\tif ((numin & 255) == 0)");
    L("\ts@b wordout");
    L("\tclrf wordout");
    L("\telse");
    L("\ts@b wordout");
    L("\tmovlw (numin & 255)");
    L("\tmovwf wordout");
    L("\tendif");
    L("\tif ((numin >> 8) == 0)");
    L("\ts@b wordout + 1");
    L("\tclrf wordout + 1");
    L("\telse");
    L("\ts@b wordout + 1");
    L("\tmovlw (numin >> 8)");
    L("\tmovwf wordout + 1");
    L("\tendif");
    L("\tr@b");
    L("\tendm");

    L("bit_wreg macro varin,bitin");
    L("\ts@b varin");
    L("\tmovlw 0");
    L("\tbtfsc varin,bitin");
    L("\tmovlw 1");
    L("\tr@b");
    L("\tendm");

    L("bit_byte macro varin,bitin,byteout");
    L("\ts@b varin");
    L("\tmovlw 0");
    L("\tbtfsc varin,bitin");
    L("\tmovlw 1");
    // No r@b is needed before this: ram_bank still names the bank of varin, and the s@b inside
    // wreg_byte starts from there.
    L("\twreg_byte byteout");
    L("\tendm");

    L("bit_bit macro varin,bitin,varout,bitout");
    L("\tif ((varin & " + mask + ") == (varout & " + mask + "))");
    L("\ts@b varout");
    L("\tbtfsc varin,bitin");
    L("\tbsf varout,bitout");
    L("\tbtfss varin,bitin");
    L("\tbcf varout,bitout");
    L("\telse");
    L("\ts@b varin");
    // The digit carry holds the bit across the bank change, which spares the carry. W changes only
    // if the tail reloads a shadow.
    L("\tbcf status,dc");
    L("\tbtfsc varin,bitin");
    L("\tbsf status,dc");
    L("\ts@b varout");
    L("\tbtfsc " + s + ",1");
    L("\tbsf varout,bitout");
    L("\tbtfss " + s + ",1");
    L("\tbcf varout,bitout");
    L("\tendif");
    Register_tail("varout", true);
    L("\tr@b");
    L("\tendm");

    L("bit_word macro varin,bitin,wordout");
    L("\ts@b varin");
    L("\tmovlw 0");
    L("\tbtfsc varin,bitin");
    L("\tmovlw 1");
    L("\twreg_word wordout");
    L("\tendm");

    L("word_wreg macro wordin");
    // The low byte of a word lies at its own address, so moves to W, a byte or a bit are byte
    // moves that ignore the high byte.
    L("\tbyte_wreg wordin");
    L("\tendm");

    L("word_byte macro wordin,byteout");
    L("\tbyte_byte wordin,byteout");
    L("\tendm");

    L("word_bit macro wordin,varout,bitout");
    L("\tbyte_bit wordin,varout,bitout");
    L("\tendm");

    L("word_word macro wordin,wordout");
    L("\ts@b wordin");
    L("\tmovfw wordin");
    L("\ts@b wordout");
    L("\tmovwf wordout");
    Register_tail("wordout", false);
    L("\tbyte_byte wordin + 1,wordout + 1");
    L("\tendm");
}

void Macro_line(const Tris_macro& macro, std::string_view operands) {
    // The count is a fixed number per macro, so a change to the length of a TRIS macro's body
    // needs the same change in its words value.
    L("\t" + std::string(macro.name) + " " + std::string(operands));
    Add_library_words(macro.words);
}

// The library file sets ram_bank and G@C to 0 before this and writes its routines after it, so the
// macros are defined before a routine expands them.
void Write_library_macros_12() {
    Write_tris_macros_12();
    Write_set_page_macro_12();
    Write_f_call_macro_12();
    Write_f_jump_macro_12();
    Write_gosub_macro_12();
    Write_select_bank_macros_12();
    Write_typed_move_macros_12();
}

}  // namespace quarlo
