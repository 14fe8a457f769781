#include "library/core14/Hpwm_routine_14.h"

#include <cstdint>
#include <string>

#include "symbols/Ccp_pins.h"
#include "symbols/Settings_record.h"
#include "library/common/Library_file.h"
#include "library/common/Library_emission.h"

namespace quarlo {

// h@pwm: Timer2's prescaler from the coarse count q (period / 256), PR2
// from the period count P, the duty bits from P x duty. A period of more
// than 256 counts even at 1:16 (q above 255, P above 256, or a frequency of
// 0) is held at 256 counts at 1:16, so PR2 never wraps. A frequency is at
// most 65535 and the cycle rate at least 250000, so P is never 0.
void Write_hpwm_block_14() {
    const uint64_t rate = static_cast<uint64_t>(Settings.XTAL) * 1000000u;
    const uint64_t coarse = rate >> 10, cycles = rate >> 2;
    auto byte = [](uint64_t value, int n) { return "\tmovlw " + std::to_string((value >> (8 * n)) & 255); };
    T("h@pwm movwf {PP4H}");
    I(byte(coarse, 0));
    T("\tmovwf {PP0}");
    I(byte(coarse, 1));
    T({"\tmovwf {PP0H}", "\tcall d@vd", "\tskpnz", "\tbcf {T2CON},T2CKPS0", "\tskpz",
                          "\tbsf {T2CON},T2CKPS0", "\taddlw 252", "\tskpc", "\tbcf {T2CON},T2CKPS1", "\tskpnc",
                          "\tbsf {T2CON},T2CKPS1", "\tmovf {PP0H},f", "\tskpz", "\tgoto h@pwc"});
    I(byte(cycles, 0));
    T("\tmovwf {PP0}");
    I(byte(cycles, 1));
    T("\tmovwf {PP0H}");
    I(byte(cycles, 2));
    T({"\tmovwf {PP2}", "\tclrf {PP2H}", "\tbtfsc {T2CON},T2CKPS0", "\tcall hpw@2s",
                          "\tbtfsc {T2CON},T2CKPS1", "\tcall hpw@2s", "\tcall d@vd2", "\tmovf {PP0H},f",
                          "\tskpnz", "\tgoto h@pwp", "h@pwc bsf {T2CON},T2CKPS1", "\tclrf {PP0}", "\tmovlw 1",
                          "\tmovwf {PP0H}",
                          // PR2 = P - 1.
                          "h@pwp decf {PP0},w", "\tbsf {STATUS},5", "\tmovwf {PR2}", "\tbcf {STATUS},5",
                          // W = bits 15..8 of P x duty (255 multiplies by 65535).
                          "\tmovf {PP0},w", "\tmovwf {PP1}", "\tmovf {PP0H},w", "\tmovwf {PP1H}", "\tmovf {GEN},w",
                          "\tmovwf {PP3}", "\tmovwf {PP3H}", "\tincfsz {GEN},w", "\tclrf {PP3H}", "\tcall m@py",
                          "\tmovf {PP2H},w"});
    const bool two = Library_has_register("CCP2CON");
    if (two) T({"\tdecfsz {PP4H},f", "\tgoto $ + 13"});
    const Port_pin ccp1 = Ccp_pin(1);
    T({"\tmovwf {CCPR1L}", "\tmovlw 12", "\tmovwf {CCP1CON}", "\tbtfsc {PP2},7",
                          "\tbsf {CCP1CON},5", "\tbtfsc {PP2},6", "\tbsf {CCP1CON},4", "\tbsf {STATUS},5"});
    // The pin's TRIS bit, reached with bank 1 selected.
    I("\tbcf " + R(ccp1.port) + "," + std::to_string(ccp1.bit));
    T({"\tbcf {STATUS},5", "\tbsf {T2CON},TMR2ON", "\tgoto i@nt"});
    if (two) {
        const Port_pin ccp2 = Ccp_pin(2);
        T({"\tmovwf {CCPR2L}", "\tmovlw 12", "\tmovwf {CCP2CON}", "\tbtfsc {PP2},7",
                              "\tbsf {CCP2CON},5", "\tbtfsc {PP2},6", "\tbsf {CCP2CON},4", "\tbsf {STATUS},5"});
        I("\tbcf " + R(ccp2.port) + "," + std::to_string(ccp2.bit));
        I("\tgoto $ - 12");
    }
    T({"hpw@2s call hpw@2l", "hpw@2l clrc", "\trrf {PP2},f", "\trrf {PP0H},f", "\trrf {PP0},f",
                          "\treturn"});
}

}  // namespace quarlo
