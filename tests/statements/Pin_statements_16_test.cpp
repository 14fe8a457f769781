// BUTTON, COUNT, POT, PWM, INKEY and the LCD's CLS and CURSOR on a 16-bit
// core part, compiled by quarlo_cc against the 16-bit library and run in
// gpsim on the 18F452 at 4 MHz: the checks the 14-bit parts pass (switch and
// keypad passes, edge bursts into every target kind, PWM steps from the
// latch writes, POT against pull-ups and a timed discharge, the LCD model),
// with the routines' timing in cycles. The crystals and the K-series part
// are the matrix's.
#include <algorithm>

#include "Pin_statements_16_cases.h"

namespace quarlo::test {
namespace {

TEST(Pin_statements_16, CountPotAndPwm) {
    if (!Require_chip_tools()) return;
    Expect_count_pot_pwm_16("18F452", 4);
}

TEST(Pin_statements_16, ButtonAndInkeyPasses) {
    if (!Require_chip_tools()) return;
    Expect_button_inkey_16("18F452", 4);
}

TEST(Pin_statements_16, LcdClsAndCursor) {
    if (!Require_chip_tools()) return;
    Expect_cls_cursor_16("18F452", 4);
}

}  // namespace
}  // namespace quarlo::test
