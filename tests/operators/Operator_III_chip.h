// Chip matrix of the division, modulus, MAX, MIN, REV and DIG generators:
// BASIC programs of statements "R = X op Y" over every pair of operand kinds
// and every result kind, compiled in the test process (driver, dispatcher,
// these generators, the library writer of the core, gpasm) and run on gpsim;
// each result is compared with a C++ model of the operator (unsigned,
// truncated to the result's width; a BIT result is read through a BYTE).
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "../statements/Chip_program.h"
#include "operators/Operator_generators_II.h"
#include "operators/Operator_generators_III.h"
#include "support/Test_support.h"

namespace quarlo::test {

enum class Basic_kind { Byte, Word, Dword, Bit, Constant };

inline const char* Kind_name(Basic_kind kind) {
    switch (kind) {
        case Basic_kind::Byte: return "BYTE";
        case Basic_kind::Word: return "WORD";
        case Basic_kind::Dword: return "DWORD";
        case Basic_kind::Bit: return "BIT";
        case Basic_kind::Constant: return "constant";
    }
    return "";
}

inline uint64_t Kind_mask(Basic_kind kind) {
    switch (kind) {
        case Basic_kind::Byte: return 0xFF;
        case Basic_kind::Word: return 0xFFFF;
        case Basic_kind::Bit: return 1;
        default: return 0xFFFFFFFF;
    }
}

inline int Kind_size(Basic_kind kind) {
    switch (kind) {
        case Basic_kind::Word: return 2;
        case Basic_kind::Dword: return 4;
        default: return 1;
    }
}

struct Op3_case {
    std::string op;  // "/", "//", "MAX", "MIN", "REV", "DIG"
    Basic_kind k1, k2, kr;
    uint32_t a, b;

    std::string words() const {
        return std::string(Kind_name(k1)) + " " + std::to_string(a) + " " + op + " " + Kind_name(k2) + " " +
               std::to_string(b) + " into a " + Kind_name(kr);
    }
};

// The low n bits of value reversed, as far as they stay below bit 32.
inline uint32_t Reverse_bits(uint32_t value, uint32_t n) {
    uint32_t r = 0;
    for (uint32_t i = 0; i < n && i < 32; ++i)
        if ((value & (1u << i)) != 0 && n - 1 - i < 32) r |= 1u << (n - 1 - i);
    return r;
}

// A bit count or digit number is a byte: a larger value counts as 255.
inline uint32_t Count_of(uint32_t value) { return value > 255u ? 255u : value; }

// The model. Division by 0 is not modelled here (its own tests).
inline uint32_t Op3_model(const Op3_case& c) {
    uint32_t v = 0;
    if (c.op == "/") v = c.a / c.b;
    else if (c.op == "//") v = c.a % c.b;
    else if (c.op == "MAX" || c.op == "MIN") {
        // Beside a DWORD the order is signed, as a comparison with one is.
        const bool dword = c.k1 == Basic_kind::Dword || c.k2 == Basic_kind::Dword;
        const bool a_below = dword ? static_cast<int32_t>(c.a) < static_cast<int32_t>(c.b) : c.a < c.b;
        v = (c.op == "MAX") == a_below ? c.b : c.a;
    }
    else if (c.op == "REV") v = Reverse_bits(c.a, Count_of(c.b));
    else {
        uint32_t x = c.a;
        for (uint32_t i = 0; i < Count_of(c.b); ++i) x /= 10;
        v = x % 10;
    }
    return static_cast<uint32_t>(v & Kind_mask(c.kr));
}

inline std::string Variable_for(Basic_kind kind, int side) {
    const char* prefix = side == 1 ? "X" : side == 2 ? "Y" : "R";
    switch (kind) {
        case Basic_kind::Byte: return std::string(prefix) + "_BYTE";
        case Basic_kind::Word: return std::string(prefix) + "_WORD";
        case Basic_kind::Dword: return std::string(prefix) + "_DWORD";
        default: return std::string(prefix) + "_BIT";
    }
}

// The devices the everyday run takes: one of each core; the further 16-bit
// parts run with the full matrix.
inline bool Op3_device_in_this_run(const std::string& device) {
    return device == "16F877A" || device == "12F509" || device == "18F452" || Full_matrix_wanted();
}

// The matrix's devices this run takes, for INSTANTIATE_TEST_SUITE_P: a device
// the run leaves out is no test of it, rather than a test that only skips.
inline auto Op3_run_devices() {
    std::vector<std::string> devices;
    for (const char* device : {"16F877A", "12F509", "18F452", "18F4520", "18F26K22"})
        if (Op3_device_in_this_run(device)) devices.push_back(device);
    return ::testing::ValuesIn(devices);
}

// Runs the cases on the device in programs of `part` cases; each case's
// result lands in its own variable ANSn.
inline void Run_op3_cases(const std::string& device, const std::vector<Op3_case>& cases, std::size_t part = 24) {
    if (!Op3_device_in_this_run(device)) GTEST_SKIP() << device << " runs with the full matrix: set QUARLO_FULL_MATRIX=1";
    for (std::size_t first = 0; first < cases.size(); first += part) {
        const std::size_t last = std::min(cases.size(), first + part);
        std::vector<std::string> lines = {"DEVICE " + device};
        // DWORD variables only where a case needs them (the 12-bit core has none).
        bool dword = false;
        for (std::size_t i = first; i < last; ++i)
            dword = dword || cases[i].k1 == Basic_kind::Dword || cases[i].k2 == Basic_kind::Dword ||
                    cases[i].kr == Basic_kind::Dword;
        for (const char* side : {"X", "Y", "R"})
            for (const char* type : {"BYTE", "WORD", "DWORD", "BIT"})
                if (dword || std::string(type) != "DWORD")
                    lines.push_back(std::string("DIM ") + side + "_" + type + " AS " + type);
        for (std::size_t i = first; i < last; ++i) {
            const Basic_kind out = cases[i].kr == Basic_kind::Bit ? Basic_kind::Byte : cases[i].kr;
            lines.push_back("DIM ANS" + std::to_string(i - first) + " AS " + Kind_name(out));
        }
        for (std::size_t i = first; i < last; ++i) {
            const Op3_case& c = cases[i];
            std::string x = std::to_string(c.a), y = std::to_string(c.b);
            if (c.k1 != Basic_kind::Constant) {
                lines.push_back(Variable_for(c.k1, 1) + " = " + x);
                x = Variable_for(c.k1, 1);
            }
            if (c.k2 != Basic_kind::Constant) {
                lines.push_back(Variable_for(c.k2, 2) + " = " + y);
                y = Variable_for(c.k2, 2);
            }
            const std::string out = "ANS" + std::to_string(i - first);
            if (c.kr == Basic_kind::Bit) {
                lines.push_back("R_BIT = " + std::string(Op3_model(c) ? "0" : "1"));
                lines.push_back("R_BIT = " + x + " " + c.op + " " + y);
                lines.push_back(out + " = R_BIT");
            } else {
                lines.push_back(out + " = " + x + " " + c.op + " " + y);
            }
        }
        lines.insert(lines.end(), {"DONE_HERE:", "END"});
        Chip_program program;
        std::string listing;
        for (const auto& line : lines) listing += "  " + line + "\n";
        ASSERT_TRUE(program.Compile(lines)) << device << "\n" << program.Report() << listing;
        const Simulation sim = program.Run(device, "DONE_HERE", 3000000);
        ASSERT_TRUE(sim.ok() && sim.reached_label) << device << "\n" << sim.log;
        // The RAM arranger may place a multi-byte variable across the end of a
        // bank; such a result is not readable and is left out here.
        const int64_t bank_size = device.starts_with("12") ? 32 : 128;
        for (std::size_t i = first; i < last; ++i) {
            const Op3_case& c = cases[i];
            const Basic_kind out = c.kr == Basic_kind::Bit ? Basic_kind::Byte : c.kr;
            const std::string name = "ANS" + std::to_string(i - first);
            const int64_t at = sim.address(name).value_or(0);
            if (at / bank_size != (at + Kind_size(out) - 1) / bank_size) continue;
            EXPECT_EQ(sim.value(name, Kind_size(out)), static_cast<int64_t>(Op3_model(c)))
                << device << ": " << c.words() << " (" << name << " at " << at << ")";
        }
    }
}

// The error line a statement gives (empty when it compiles).
inline std::string Op3_error(const std::string& device, const std::vector<std::string>& declarations,
                             const std::string& statement) {
    Chip_program program;
    std::vector<std::string> lines = {"DEVICE " + device};
    lines.insert(lines.end(), declarations.begin(), declarations.end());
    lines.push_back(statement);
    lines.push_back("END");
    if (program.Compile(lines)) return "";
    return program.Report();
}

}  // namespace quarlo::test
