// The levels a port's pins take, from gpsim's log of the writes to the port
// and to its latch (the 16-bit core's pin statements write LATx, others
// PORTx): both lists merged in the order of their cycles.
#pragma once

#include <algorithm>
#include <vector>

#include "statements/Port_write_log.h"

namespace quarlo::test {

// `latch` -1: the port has none (14-bit core).
inline std::vector<Port_write> Pin_writes(const Port_write_log& log, int port, int latch) {
    std::vector<Port_write> writes = log.Writes(port);
    if (latch >= 0) {
        const auto more = log.Writes(latch);
        writes.insert(writes.end(), more.begin(), more.end());
        std::stable_sort(writes.begin(), writes.end(),
                         [](const Port_write& a, const Port_write& b) { return a.cycle < b.cycle; });
    }
    return writes;
}

}  // namespace quarlo::test
