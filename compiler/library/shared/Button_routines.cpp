#include "library/shared/Button_routines.h"

#include <string>

#include "symbols/Settings_record.h"
#include "library/core14/Delay_routines.h"
#include "library/common/Library_file.h"
#include "library/common/Routine_template.h"
#include "library/common/Library_emission.h"
#include "library/common/Routine_timing.h"

namespace quarlo {

// BUTTON_DELAY as a movlw literal: a debounce above 255 ms cannot be one.
void Write_button_block_14() {
    if (!Button_delay_fits()) return;
    T({
        "but@n\tmovwf {PP2}",
        // The pin's TRIS bit set through the port address with bit 7 set.
        "\tmovf {GEN},w", "\tmovwf {FSR}", "\tmovf {GENH},w", "\tbsf {FSR},7", "\tiorwf {INDF},f", "\tbcf {FSR},7",
        // W not 0 exactly when the button is down.
        "\tandwf {INDF},w", "\tbtfss {PP6},0", "\txorwf {GENH},w", "\tskpnz", "\tgoto $ + 20",
        // Pressed: a first press when the workspace is 0.
        "\tmovf {PP2},w", "\tskpz", "\tgoto $ + 9", "\tmovf {PP5},w", "\taddlw 254", "\tskpc", "\tgoto $ + 14",
    });
    I("\tmovlw " + std::to_string(Settings.BUTTON_DELAY));
    T({
        "\tcall dl@ms", "\tmovf {PP5},w", "\tgoto $ + 10",
        // Held: 255 stays, 1 gives the rate, others count down.
        "\tincf {PP2},w", "\tmovlw 255", "\tskpnz", "\tgoto $ + 5", "\tdecfsz {PP2},w", "\tgoto $ + 3",
        "\tmovf {PP5H},w", "\tgoto $ + 2",
        // The carry: the state to jump on, inverted on the paths that do not.
        "\tcomf {PP6H},f", "\trrf {PP6H},f", "\tgoto i@nt",
    });
}

void Write_button_block_12() {
    if (!Button_delay_fits()) return;
    const bool debounce = Settings.BUTTON_DELAY > 0;
    // The debounce lines between the first-press test and its end.
    const int wait = debounce ? 8 : 0;
    auto jump = [](int distance) { return "\tgoto $ + " + std::to_string(distance); };
    T({
        "but@n movwf {PP0}", "\tmovf {GEN},w", "\tmovwf {FSR}", "\tmovf {GENH},w", "\tcall i@bi",
        // W not 0 exactly when the button is down.
        "\tmovf {GENH},w", "\tandwf {INDF},w", "\tbtfss {PP3},0", "\txorwf {GENH},w", "\tskpnz",
    });
    I(jump(18 + wait));
    // Pressed and a workspace of 0: a delay of 0 gives 255 at once.
    T({"\tmovf {PP0},w", "\tskpz"});
    I(jump(7 + wait));
    T({"\tmovlw 255", "\tmovf {PP2},f", "\tskpnz"});
    I(jump(12 + wait));
    if (debounce) {
        // BUTTON_DELAY passes of one millisecond each through dlus@w.
        const uint32_t fill = Millisecond_fill(Settings.XTAL);
        I("\tmovlw " + std::to_string(Settings.BUTTON_DELAY));
        T("\tmovwf {PP1}");
        I("\tmovlw " + std::to_string(fill >> 8));
        T("\tmovwf {PP0H}");
        I("\tmovlw " + std::to_string(fill & 255));
        T({"\tcall dlus@w", "\tdecfsz {PP1},f", "\tgoto $ - 5"});
    }
    T({
        "\tmovf {PP2},w", "\tgoto $ + 10",
        // Held: 255 stays, 1 gives the rate, others count down.
        "\tincf {PP0},w", "\tmovlw 255", "\tskpnz", "\tgoto $ + 5", "\tdecfsz {PP0},w", "\tgoto $ + 3",
        "\tmovf {PP2H},w", "\tgoto $ + 2", "\tcomf {PP3H},f", "\trrf {PP3H},f", "\tmovwf {PP0}", "\tgoto i@nt",
    });
}

}  // namespace quarlo
