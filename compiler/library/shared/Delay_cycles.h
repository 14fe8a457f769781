// The cycles the library's microsecond delay takes, counted by running the
// delay form's own lines (the form the library writes for the crystal) on
// a model of the few registers they use: W, the carry, PP0 and PP0H.
// The software serial routines time a bit with it, so the rate they give is
// known before the chip runs.
#pragma once

#include <cstdint>
#include <optional>

namespace quarlo {

// The cycles of dlus@w for the count PP0H:W (0 to 65535) on the core (12
// or 14) at the crystal, from its first instruction to the end of its
// return; none when the crystal has no form.
std::optional<uint64_t> Dlus_cycles(int core, int64_t xtal, uint32_t count);

}  // namespace quarlo
