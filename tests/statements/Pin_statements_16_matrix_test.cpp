// BUTTON, COUNT, POT, PWM, INKEY and the LCD's CLS and CURSOR on 16-bit
// core parts at every crystal: the 18F452 at 20 and 40 MHz and the
// 18F26K22 at 4 and 20 MHz. Run with QUARLO_FULL_MATRIX set (label `full`).
#include "support/Test_support.h"

#include "Pin_statements_16_cases.h"
#include "support/Full_matrix.h"

namespace quarlo::test {
namespace {

QUARLO_FULL_MATRIX_TEST(Pin_statements_16_matrix, EveryCrystalAndTheKSeries) {
    if (!Require_chip_tools()) return;
    struct Part {
        const char* device;
        int xtal;
    };
    for (const Part part : {Part{"18F452", 20}, Part{"18F452", 40}, Part{"18F26K22", 4}, Part{"18F26K22", 20}}) {
        Expect_count_pot_pwm_16(part.device, part.xtal);
        Expect_button_inkey_16(part.device, part.xtal);
        Expect_cls_cursor_16(part.device, part.xtal);
    }
}

}  // namespace
}  // namespace quarlo::test
