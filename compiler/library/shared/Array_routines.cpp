/*
 * Writes the assembler lines of the array element routines into the library. On the 14-bit core
 * the put and get routines add base and index, keep the base in PP3H and call find@address, which
 * takes the sum's ninth bit from the carry, so nothing between the addition and the call may
 * change the carry. On the 12-bit core a@bit finds and tests a bit, c2@fb writes it through the
 * registers a@bit left, and find@address steps over the shared bytes. Jumps of the form $ + n
 * count words, so adding or removing a line changes their targets.
 */
#include "library/shared/Array_routines.h"

#include <string>

#include "symbols/Device_file.h"
#include "symbols/Part_memory.h"
#include "symbols/Settings_record.h"
#include "library/common/Library_emission.h"
#include "library/core12/Library_writer_12.h"
#include "library/common/Library_file.h"
#include "library/common/Requirement_table.h"

namespace quarlo {

namespace {

// ---- 14-bit core ----------------------------------------------------------------

// Carry clear exactly when PP6H:PP6 lies below the address `end`.
void Below_14(int32_t end) {
    // The low bytes decide only when the high bytes are equal; otherwise the carry of this first
    // subtraction stands, as movlw changes no flags.
    I("\tmovlw " + std::to_string(end >> 8));
    T("\tsubwf {PP6H},w");
    I("\tmovlw " + std::to_string(end & 255));
    T({"\tbtfsc {STATUS},2", "\tsubwf {PP6},w"});
}

// Leaves PP6H alone, which is enough for the last hop: after it only the low byte goes to FSR.
void Add_8_14(int32_t gap) {
    I("\tmovlw " + std::to_string(gap));
    T("\taddwf {PP6},f");
}

void Add_16_14(int32_t gap) {
    Add_8_14(gap);
    T("\tbtfsc {STATUS},0");
    T("\tincf {PP6H},f");
}

// The page rule: a routine past the first 2048 words reaches find@address
// and i@nt in page 0.
void Page_zero_14() {
    // clrf touches neither W nor the carry, so a run address or a result passes through unchanged.
    if (Library.Library_word_counter > 2047) T("\tclrf {PCLATH}");
}

void Call_find_address_14() {
    Page_zero_14();
    I("\tcall find@address");
}

void Exit_14() {
    Page_zero_14();
    I("\tgoto i@nt");
}

}  // namespace

void Write_find_address_block_14() {
    L("find@address");
    T({"\tbcf {STATUS},IRP", "\tmovwf {PP6}", "\tclrf {PP6H}", "\trlf {PP6H},f"});
    // The arrangement lays an array over the gap after each bank's last
    // byte for variables (the bytes kept at its top lie in the gap).
    const auto& start = Device.BANK_START;
    const int32_t end[3] = {Variable_bank_end(0), Variable_bank_end(1), Variable_bank_end(2)};
    const int32_t e0 = end[0] + 1, e1 = end[1] + 1, e2 = end[2] + 1;
    // With bank 0 ending at 127 and bank 1 starting at 160, e0 is 128 and g1 is 32, so run address
    // 130 becomes 162.
    const int32_t g1 = start[1] - end[0] - 1, g2 = start[2] - end[1] - 1, g3 = start[3] - end[2] - 1;
    // A hop over each gap to a bank the part has: banks 0 and 1; 0 to 2; 0
    // to 3.
    if (Ram_bank_exists(1) && !Ram_bank_exists(2)) {
        Below_14(e0);
        T({"\tbtfss {STATUS},0", "\tgoto fa@ext", "\tbtfsc {PP3H},7", "\tgoto fa@ext"});
        Add_8_14(g1);
    } else if (Ram_bank_exists(1)) {
        Below_14(e0);
        // A base with bit 7 set already lies past the first gap, so this hop is skipped. Both
        // jumps land on the next comparison, behind the four words of Add_16_14.
        T({"\tbtfss {STATUS},0", "\tgoto $ + 7", "\tbtfsc {PP3H},7", "\tgoto $ + 5"});
        Add_16_14(g1);
        Below_14(e1);
        T("\tbtfss {STATUS},0");
        if (!Ram_bank_exists(3)) {
            T({"\tgoto fa@ext", "\tbsf {STATUS},IRP"});
            Add_8_14(g2);
        } else {
            T({"\tgoto $ + 6", "\tbsf {STATUS},IRP"});
            Add_16_14(g2);
            Below_14(e2);
            T({"\tbtfss {STATUS},0", "\tgoto fa@ext"});
            Add_8_14(g3);
        }
    }
    L("fa@ext");
    T({"\tmovfw {PP6}", "\tmovwf {FSR}", "\treturn"});
}

void Write_put_array_block_14() {
    L("put@array");
    T("\tmovwf {PP3}");
    L("put@arrayw");
    T({"\tmovfw {GEN4}", "\tmovwf {PP3H}", "\taddwf {GEN4H},w"});
    Call_find_address_14();
    T({"\tmovfw {PP3}", "\tmovwf {INDF}"});
    Exit_14();
}

void Write_get_array_block_14() {
    L("get@array");
    T("\tmovwf {PP3}");
    L("get@arrayW");
    T({"\tmovfw {GEN3H}", "\tmovwf {PP3H}", "\tmovfw {PP3}", "\taddwf {GEN3H},w"});
    Call_find_address_14();
    T("\tmovfw {INDF}");
    Exit_14();
}

void Write_put_warray_block_14() {
    L("put@warray");
    T("\tmovwf {PP3}");
    L("put@warrayw");
    // The index is doubled in GEN4H itself, so the caller's index is lost, and an index above 127
    // loses its top bit.
    T({"\tclrc", "\trlf {GEN4H},f", "\tmovfw {GEN4}", "\tmovwf {PP3H}", "\taddwf {GEN4H},w"});
    Call_find_address_14();
    // The high byte gets its own address search, because a gap may lie between the two bytes of a
    // word.
    T({"\tmovfw {PP3}", "\tmovwf {INDF}", "\tmovfw {GEN4}", "\tincf {GEN4H},f", "\taddwf {GEN4H},w"});
    Call_find_address_14();
    T({"\tmovfw {PP0}", "\tmovwf {INDF}"});
    Exit_14();
}

void Write_get_warray_block_14() {
    L("get@warray");
    T("\tmovwf {PP3}");
    L("get@warrayw");
    T({"\tclrc", "\trlf {PP3},f", "\tmovfw {GEN3H}", "\tmovwf {PP3H}", "\tmovfw {PP3}", "\taddwf {GEN3H},w"});
    Call_find_address_14();
    T({"\tmovfw {INDF}", "\tmovwf {PP0}", "\tincf {PP3},w", "\taddwf {GEN3H},w"});
    Call_find_address_14();
    T({"\tmovfw {INDF}", "\tmovwf {PP0H}", "\tmovfw {PP0}"});
    Exit_14();
}

// ---- 12-bit core -------------------------------------------------------------------

void Write_abit_block_12() {
    Ins12("a@bit", "movwf {PP4}");
    // Three rotations divide the bit index by 8 and andlw 31 drops the bits rotated in: index 19
    // gives byte 2.
    for (const char* line : {"movwf {PP0H}", "rrf {PP0H},f", "rrf {PP0H},f", "rrf {PP0H},w", "andlw 31",
                             "addwf {PP0},w", "movwf {PP0}", "movwf {FSR}", "call c@bt", "movwf {PP4}",
                             "andwf {INDF},w", "goto i@nt"})
        Ins12(line);
}

void Write_c2fb_block_12() {
    Ins12("c2@fb", "movfw {PP0}");
    // W ends as the mask when the bit differs from the carry, else 0, so the last xorwf flips that
    // bit or nothing.
    for (const char* line : {"movwf {FSR}", "movfw {PP4}", "btfss {STATUS},C", "clrw", "xorwf {INDF},w",
                             "andwf {PP4},w", "xorwf {INDF},f", "goto i@nt"})
        Ins12(line);
}

void Write_find_address_block_12() {
    if (Flag_is_set("Find_addressw_required")) {
        L("find@addressw");
        Ins12("rlf {PP4},f");
    }
    L("find@address");
    Ins12("addwf {PP4},f");
    if (!Ram_bank_exists(1)) return;
    // A step over the shared bytes at the start of each bank the part has
    // after bank 0.
    for (int bank = 1; bank < 4 && Ram_bank_exists(bank); ++bank) {
        // Each test sees the address already moved by the earlier ones, so the banks must go
        // upwards: linear 50 becomes 66, then 82, the third banked byte of bank 2.
        Ins12("movlw " + std::to_string(32 * bank));
        for (const char* line : {"subwf {PP4},w", "btfss {STATUS},0", "goto $ + 3", "movlw 16", "addwf {PP4},f"})
            Ins12(line);
    }
    for (const char* line : {"movfw {PP4}", "movwf {FSR}", "retlw 0"}) Ins12(line);
}

}  // namespace quarlo
