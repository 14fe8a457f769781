// The reset before every pass.
//
// Reset_pass_settings brings the pass loop, the output list, the per-pass
// counters and flags, the label counters, the requirement flags (but the two
// of the 32-bit division), the
// temporaries and the settings record back to their start values; from
// pass 2 on a program without DEVICE gets the default device of its core.
// The settings themselves live in the settings record (Settings_record.h).
#pragma once

#include "symbols/Settings_record.h"

namespace quarlo {

// Before every pass, right after Pass_number is set.
void Reset_pass_settings();

// The requirement flags that live for a whole compile (the two flags of the
// 32-bit division): kept by Reset_pass_settings, cleared by the driver once,
// after the source is loaded.
void Clear_compile_requirement_flags();

// The default device of a core: "12C508" (12), "18F442" (18), else "16F84".
const char* Default_device_name(int core);

}  // namespace quarlo
