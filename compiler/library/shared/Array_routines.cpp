#include "library/shared/Array_routines.h"

#include <string>

#include "symbols/Device_file.h"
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
    const std::string status = R("STATUS");
    I("\tmovlw " + std::to_string(end >> 8));
    T("\tsubwf {PP6H},w");
    I("\tmovlw " + std::to_string(end & 255));
    I("\tbtfsc " + status + ",2");
    T("\tsubwf {PP6},w");
}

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
    const std::string status = R("STATUS");
    const std::string pp6 = R("PP6");
    const std::string pp6h = R("PP6H");
    const std::string pp3h = R("PP3H");
    L("find@address");
    I("\tbcf " + status + ",IRP");
    I("\tmovwf " + pp6);
    I("\tclrf " + pp6h);
    I("\trlf " + pp6h + ",f");
    const auto& start = Device.BANK_START;
    const auto& end = Device.BANK_END;
    const int32_t e0 = end[0] + 1, e1 = end[1] + 1, e2 = end[2] + 1;
    const int32_t g1 = start[1] - end[0] - 1, g2 = start[2] - end[1] - 1, g3 = start[3] - end[2] - 1;
    switch (Device.RAM_BANKS) {
        case 2:
            Below_14(e0);
            I("\tbtfss " + status + ",0");
            I("\tgoto fa@ext");
            I("\tbtfsc " + pp3h + ",7");
            I("\tgoto fa@ext");
            Add_8_14(g1);
            break;
        case 3:
        case 4:
            Below_14(e0);
            I("\tbtfss " + status + ",0");
            I("\tgoto $ + 7");
            I("\tbtfsc " + pp3h + ",7");
            I("\tgoto $ + 5");
            Add_16_14(g1);
            Below_14(e1);
            I("\tbtfss " + status + ",0");
            if (Device.RAM_BANKS == 3) {
                I("\tgoto fa@ext");
                I("\tbsf " + status + ",IRP");
                Add_8_14(g2);
                break;
            }
            I("\tgoto $ + 6");
            I("\tbsf " + status + ",IRP");
            Add_16_14(g2);
            Below_14(e2);
            I("\tbtfss " + status + ",0");
            I("\tgoto fa@ext");
            Add_8_14(g3);
            break;
        default: break;
    }
    L("fa@ext");
    I("\tmovfw " + pp6);
    T("\tmovwf {FSR}");
    I("\treturn");
}

void Write_put_array_block_14() {
    const std::string pp3 = R("PP3");
    L("put@array");
    I("\tmovwf " + pp3);
    L("put@arrayw");
    T("\tmovfw {GEN4}");
    T("\tmovwf {PP3H}");
    T("\taddwf {GEN4H},w");
    Call_find_address_14();
    I("\tmovfw " + pp3);
    T("\tmovwf {INDF}");
    Exit_14();
}

void Write_get_array_block_14() {
    const std::string pp3 = R("PP3");
    const std::string gen3h = R("GEN3H");
    L("get@array");
    I("\tmovwf " + pp3);
    L("get@arrayW");
    I("\tmovfw " + gen3h);
    T("\tmovwf {PP3H}");
    I("\tmovfw " + pp3);
    I("\taddwf " + gen3h + ",w");
    Call_find_address_14();
    T("\tmovfw {INDF}");
    Exit_14();
}

void Write_put_warray_block_14() {
    const std::string pp3 = R("PP3");
    const std::string gen4 = R("GEN4");
    const std::string gen4h = R("GEN4H");
    const std::string indf = R("INDF");
    L("put@warray");
    I("\tmovwf " + pp3);
    L("put@warrayw");
    I("\tclrc");
    I("\trlf " + gen4h + ",f");
    I("\tmovfw " + gen4);
    T("\tmovwf {PP3H}");
    I("\taddwf " + gen4h + ",w");
    Call_find_address_14();
    I("\tmovfw " + pp3);
    I("\tmovwf " + indf);
    I("\tmovfw " + gen4);
    I("\tincf " + gen4h + ",f");
    I("\taddwf " + gen4h + ",w");
    Call_find_address_14();
    T("\tmovfw {PP0}");
    I("\tmovwf " + indf);
    Exit_14();
}

void Write_get_warray_block_14() {
    const std::string pp3 = R("PP3");
    const std::string gen3h = R("GEN3H");
    const std::string indf = R("INDF");
    const std::string pp0 = R("PP0");
    L("get@warray");
    I("\tmovwf " + pp3);
    L("get@warrayw");
    I("\tclrc");
    I("\trlf " + pp3 + ",f");
    I("\tmovfw " + gen3h);
    T("\tmovwf {PP3H}");
    I("\tmovfw " + pp3);
    I("\taddwf " + gen3h + ",w");
    Call_find_address_14();
    I("\tmovfw " + indf);
    I("\tmovwf " + pp0);
    I("\tincf " + pp3 + ",w");
    I("\taddwf " + gen3h + ",w");
    Call_find_address_14();
    I("\tmovfw " + indf);
    T("\tmovwf {PP0H}");
    I("\tmovfw " + pp0);
    Exit_14();
}

// ---- 12-bit core -------------------------------------------------------------------

void Write_abit_block_12() {
    const std::string pp0 = R("PP0");
    const std::string pp0h = R("PP0H");
    const std::string pp4 = R("PP4");
    Ins12("a@bit", "movwf " + pp4);
    Ins12("movwf " + pp0h);
    Ins12("rrf " + pp0h + ",f");
    Ins12("rrf " + pp0h + ",f");
    Ins12("rrf " + pp0h + ",w");
    Ins12("andlw 31");
    Ins12("addwf " + pp0 + ",w");
    Ins12("movwf " + pp0);
    Ins12("movwf " + R("FSR"));
    Ins12("call c@bt");
    Ins12("movwf " + pp4);
    Ins12("andwf " + R("INDF") + ",w");
    Ins12("goto i@nt");
}

void Write_c2fb_block_12() {
    const std::string indf = R("INDF");
    Ins12("c2@fb", "movfw " + R("PP0"));
    Ins12("movwf " + R("FSR"));
    Ins12("movfw " + R("PP4"));
    Ins12("btfss " + R("STATUS") + ",C");
    Ins12("clrw");
    Ins12("xorwf " + indf + ",w");
    Ins12("andwf " + R("PP4") + ",w");
    Ins12("xorwf " + indf + ",f");
    Ins12("goto i@nt");
}

void Write_find_address_block_12() {
    const std::string pp4 = R("PP4");
    const std::string status = R("STATUS");
    if (Flag_is_set("Find_addressw_required")) {
        L("find@addressw");
        Ins12("rlf " + pp4 + ",f");
    }
    L("find@address");
    Ins12("addwf " + pp4 + ",f");
    const int banks = Device.RAM_BANKS;
    if (banks < 2 || banks > 4) return;
    for (int boundary = 32; boundary <= 32 * (banks - 1); boundary += 32) {
        Ins12("movlw " + std::to_string(boundary));
        Ins12("subwf " + pp4 + ",w");
        Ins12("btfss " + status + ",0");
        Ins12("goto $ + 3");
        Ins12("movlw 16");
        Ins12("addwf " + pp4 + ",f");
    }
    Ins12("movfw " + pp4);
    Ins12("movwf " + R("FSR"));
    Ins12("retlw 0");
}

}  // namespace quarlo
