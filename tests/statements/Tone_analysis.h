// Analysis of a tone pin's logged writes (Port_write_log): the writes
// between two marks, the strength of a spectral line of the pin's level
// and the strongest line in a band, the toggles of one bit. Shared by the
// tone tests of every core.
#pragma once

#include <cmath>
#include <complex>
#include <cstdint>
#include <numbers>
#include <vector>

#include "Port_write_log.h"

namespace quarlo::test {

// The writes strictly between two cycles.
inline std::vector<Port_write> Writes_between(const std::vector<Port_write>& writes, uint64_t from, uint64_t to) {
    std::vector<Port_write> inside;
    for (const auto& w : writes)
        if (w.cycle > from && w.cycle < to) inside.push_back(w);
    return inside;
}

// The magnitude of the level of the bit (mean removed) at the frequency.
inline double Line_magnitude(const std::vector<Port_write>& writes, double hertz, double cycle_rate, int bit = 0) {
    double mean = 0;
    for (const auto& w : writes) mean += (w.value >> bit) & 1;
    mean /= static_cast<double>(writes.size());
    std::complex<double> sum = 0;
    const double omega = 2 * std::numbers::pi * hertz / cycle_rate;
    for (const auto& w : writes)
        sum += (((w.value >> bit) & 1) - mean) * std::polar(1.0, -omega * static_cast<double>(w.cycle));
    return std::abs(sum) / static_cast<double>(writes.size());
}

// The strongest line between lo and hi, refined between its neighbours.
inline double Line_peak(const std::vector<Port_write>& writes, double lo, double hi, double cycle_rate, int bit = 0) {
    const double step = 0.5;
    double best = lo, best_mag = -1;
    for (double f = lo; f <= hi; f += step) {
        const double m = Line_magnitude(writes, f, cycle_rate, bit);
        if (m > best_mag) best_mag = m, best = f;
    }
    const double a = Line_magnitude(writes, best - step, cycle_rate, bit);
    const double c = Line_magnitude(writes, best + step, cycle_rate, bit);
    const double denominator = a - 2 * best_mag + c;
    return denominator < 0 ? best + step * 0.5 * (a - c) / denominator : best;
}

// The cycles at which the bit changes from `level`, which follows the
// writes.
inline std::vector<uint64_t> Level_toggles(const std::vector<Port_write>& writes, int& level, int bit = 0) {
    std::vector<uint64_t> cycles;
    for (const auto& w : writes) {
        const int now = (w.value >> bit) & 1;
        if (now != level) cycles.push_back(w.cycle);
        level = now;
    }
    return cycles;
}

}  // namespace quarlo::test
