#include "library/core14/Number_output_routines.h"

#include <string>

#include "library/core14/Library_writer_14.h"
#include "library/common/Requirement_table.h"
#include "library/common/Routine_template.h"
#include "library/common/Library_emission.h"

namespace quarlo {

namespace {

// After a call that may time out: return with the clear carry.
void Timeout_return() {
    if (Flag_is_set("Sro_t_required")) T({"\tbtfss {STATUS},0", "\treturn"});
}

void Call(const std::string& routine) {
    I("\tcall " + routine);
    Timeout_return();
}

// Leading-zero suppression (BPF bit 3) set for free width; GEN4 := the
// routine's digit total.
void Common_start(const std::string& label, int digits) {
    T({label + " bcf {BPF},3", "\tmovf {GEN4H},f", "\tbtfsc {STATUS},2", "\tbsf {BPF},3"});
    I("\tmovlw " + std::to_string(digits));
    T("\tmovwf {GEN4}");
}

// out@Xb clears the count, out@Xc takes W into PP2 (sign-extended for the
// signed forms) and falls into out@X, which follows.
void Byte_entries(const std::string& radix, bool is_signed) {
    const std::string b = "out@" + radix + "b", c = "out@" + radix + "c";
    T({b + " clrf {GEN4H}", c + " movwf {PP2}", "\tclrf {PP2H}"});
    if (is_signed) T({"\tbtfsc {PP2},7", "\tdecf {PP2H},f"});
}

// out@sX: the sign, then out@X.
void Signed_entry(const std::string& radix) {
    L("out@s" + radix);
    Call("out@sign");
    I("\tgoto out@" + radix);
}

// out@sX32: the sign, then falls into out@X32, which follows.
void Signed_entry_32(const std::string& radix) {
    L("out@s" + radix + "32");
    Call("out@sign32");
}

// Binary: the top bit of the value (rotated out through the carry) is the
// next digit.
void Binary(const std::string& label, std::initializer_list<const char*> bytes, int digits) {
    Common_start(label, digits);
    const std::string loop = label + "lp";
    L(loop);
    I("\tclrw");
    for (const char* name : bytes) T(std::string("\trlf {") + name + "},f");
    T({"\tbtfsc {STATUS},0", "\tmovlw 1"});
    Call("send@it");
    T({"\tmovf {GEN4},f", "\tbtfss {STATUS},2"});
    I("\tgoto " + loop);
    I("\treturn");
}

// Hexadecimal from the most significant nibble; the last through h@dig by
// a jump.
void Hexadecimal(const std::string& label, std::initializer_list<const char*> high_first, int digits) {
    Common_start(label, digits);
    const std::size_t count = high_first.size();
    std::size_t i = 0;
    for (const char* name : high_first) {
        const std::string reg = std::string("{") + name + "}";
        T("\tswapf " + reg + ",w");
        Call("h@dig");
        T("\tmovf " + reg + ",w");
        if (++i < count) Call("h@dig");
        else I("\tgoto h@dig");
    }
}

void Hex_digit() {
    // Nibble 10 to 15 raised by 7, so that '0' + value is 'A' to 'F'.
    I("h@dig andlw 15");
    I("\taddlw 246");
    T("\tbtfsc {STATUS},0");
    I("\taddlw 7");
    I("\taddlw 10");
    I("\tgoto send@it");
}

}  // namespace

void Write_outsbin32_block_14() { Signed_entry_32("bin"); }
void Write_outbin32_block_14() { Binary("out@bin32", {"PP7", "PP7H", "PP7HH", "PP7HHH"}, 32); }
void Write_outsbinb_block_14() { Byte_entries("sbin", true); }
void Write_outsbin_block_14() { Signed_entry("bin"); }
void Write_outbinb_block_14() { Byte_entries("bin", false); }
void Write_outbin_block_14() { Binary("out@bin", {"PP2", "PP2H"}, 16); }

void Write_outshex32_block_14() { Signed_entry_32("hex"); }
void Write_outhex32_block_14() {
    Hexadecimal("out@hex32", {"PP7HHH", "PP7HH", "PP7H", "PP7"}, 8);
    // h@dig stands after out@hex when that is written (its entries, which
    // come after this block, request it).
    if (!Any_flag_set("Outhex_required Outhexb_required Outshex_required Outshexb_required")) Hex_digit();
}
void Write_outshexb_block_14() { Byte_entries("shex", true); }
void Write_outshex_block_14() { Signed_entry("hex"); }
void Write_outhexb_block_14() { Byte_entries("hex", false); }
void Write_outhex_block_14() {
    Hexadecimal("out@hex", {"PP2H", "PP2"}, 4);
    Hex_digit();
}

void Write_outsdecb_block_14() { Byte_entries("sdec", true); }
void Write_outsdec_block_14() { Signed_entry("dec"); }
void Write_outdecb_block_14() { Byte_entries("dec", false); }
void Write_outdec_block_14() {
    Common_start("out@dec", 5);
    // 10000, 1000, 100, 10: the high byte into PP1H, the low byte in W.
    for (const auto& [high, low] : {std::pair{39, 16}, std::pair{3, 232}, std::pair{0, 100}, std::pair{0, 10}}) {
        if (high == 0) {
            T("\tclrf {PP1H}");
        } else {
            I("\tmovlw " + std::to_string(high));
            T("\tmovwf {PP1H}");
        }
        I("\tmovlw " + std::to_string(low));
        Call("d@dig");
    }
    T("\tmovf {PP2},w");
    I("\tgoto send@it");
    // One digit: the quotient of PP2H:PP2 by PP1H:W; the remainder stays in
    // PP2H:PP2 for the next digit.
    T({"d@dig movwf {PP1}", "\tmovf {PP2},w", "\tmovwf {PP0}", "\tmovf {PP2H},w", "\tmovwf {PP0H}"});
    I("\tcall d@vd");
    T("\tmovf {PP0},w");
    I("\tgoto send@it");
}

void Write_send_it_block_14() {
    const bool timeouts = Flag_is_set("Sro_t_required");
    T({"send@it movwf {PP0}", "\tdecf {GEN4},f", "\tbtfsc {STATUS},2", "\tbcf {BPF},3",
                          "\tmovf {GEN4H},w", "\tbtfsc {STATUS},2"});
    I("\tgoto sd@it1");
    // Left of the requested width: nothing sent (the carry is set here).
    T({"\tsubwf {GEN4},w", "\tbtfsc {STATUS},0"});
    I("\treturn");
    T({"sd@it1 movf {PP0},w", "\tbtfss {STATUS},2", "\tbcf {BPF},3", "\tbtfss {BPF},3"});
    I("\tgoto sd@it2");
    // A leading zero: nothing sent; a set carry lets a timeout test pass.
    if (timeouts) T("\tbsf {STATUS},0");
    I("\treturn");
    I("sd@it2 addlw 48");
    I("\tgoto ch@snd");
}

void Write_outsign_block_14() {
    T({"out@sign btfss {PP2H},7"});
    I("\treturn");
    T(
        {"\tcomf {PP2},f", "\tcomf {PP2H},f", "\tincf {PP2},f", "\tbtfsc {STATUS},2", "\tincf {PP2H},f"});
    I("\tmovlw 45");
    I("\tgoto ch@snd");
}

void Write_outsign32_block_14() {
    T({"out@sign32 btfss {PP7HHH},7"});
    I("\treturn");
    T({"\tcomf {PP7},f", "\tcomf {PP7H},f", "\tcomf {PP7HH},f", "\tcomf {PP7HHH},f",
                          "\tincf {PP7},f", "\tbtfsc {STATUS},2", "\tincf {PP7H},f", "\tbtfsc {STATUS},2",
                          "\tincf {PP7HH},f", "\tbtfsc {STATUS},2", "\tincf {PP7HHH},f"});
    I("\tmovlw 45");
    I("\tgoto ch@snd");
}

void Write_outsdec32_block_14() { Signed_entry_32("dec"); }

void Write_outdec32_block_14() {
    // Each digit divides the whole value again: position GEN4H (from the
    // right) is the remainder after GEN4H divisions by 10.
    T({"out@dec32 bcf {BPF},3", "\tmovf {GEN4H},f", "\tbtfss {STATUS},2"});
    I("\tgoto od32@p");
    T("\tbsf {BPF},3");
    I("\tmovlw 10");
    T("\tmovwf {GEN4H}");
    L("od32@p");
    for (const char* suffix : {"", "H", "HH", "HHH"}) {
        const std::string s = suffix;
        T({"\tmovf {PP7" + s + "},w", "\tmovwf {PP0" + s + "}"});
    }
    T("\tclrf {GEN4}");
    I("od32@d movlw 10");
    T({"\tmovwf {PP2}", "\tclrf {PP2H}", "\tclrf {PP2HH}", "\tclrf {PP2HHH}"});
    I("\tcall l@div");
    T({"\tincf {GEN4},f", "\tmovf {GEN4},w", "\txorwf {GEN4H},w", "\tbtfss {STATUS},2"});
    I("\tgoto od32@d");
    T({"\tmovf {PP2},w", "\tbtfss {STATUS},2", "\tbcf {BPF},3", "\tbtfss {BPF},3"});
    I("\tgoto od32@s");
    T({"\tdecf {GEN4H},w", "\tbtfss {STATUS},2"});
    I("\tgoto od32@n");
    T("od32@s movf {PP2},w");
    I("\taddlw 48");
    I("\tcall ch@snd");
    if (Flag_is_set("Sro_t_required")) {
        T("\tbtfss {STATUS},0");
        I("\tgoto i@nt");
    }
    T("od32@n decfsz {GEN4H},f");
    I("\tgoto od32@p");
    I("\tgoto i@nt");
}

}  // namespace quarlo
