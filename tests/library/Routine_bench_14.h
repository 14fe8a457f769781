// A bench for the routine blocks of the 14-bit library on the chip: the
// blocks are written with their writers into a 16F877A program (system
// variables in bank 0, i@nt at the end), and the cases run one after the
// other. Each case loads registers, calls a routine and checks W and the
// registers in the program itself: a wrong value writes the case's number
// into FAILED, so a failure names its case in words.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "../statements/Chip_program.h"
#include "source/Compile_state.h"
#include "symbols/Settings_record.h"
#include "symbols/Variable_table.h"
#include "library/core14/Library_macros.h"
#include "library/core14/Library_writer_14.h"
#include "support/Simulator.h"

namespace quarlo::test {

struct Bench_case {
    std::string what;
    std::vector<std::pair<std::string, uint8_t>> inputs;  // register -> byte
    std::optional<uint8_t> w_in;
    std::string routine;
    std::optional<uint8_t> w_out;
    std::vector<std::pair<std::string, uint8_t>> expected;
};

// The bytes of a value of `bytes` bytes into register names X, XH, XHH, XHHH.
inline void Put(std::vector<std::pair<std::string, uint8_t>>& list, const std::string& name, uint32_t value,
                int bytes) {
    static const char* const suffix[] = {"", "H", "HH", "HHH"};
    for (int i = 0; i < bytes; ++i) list.push_back({name + suffix[i], static_cast<uint8_t>(value >> (8 * i))});
}

class Routine_bench {
public:
    // Declares the registers the routines name and writes the blocks.
    explicit Routine_bench(const std::function<void()>& writers, const std::string& extra_text = "") {
        Compile.reset();
        Symbols.reset();
        Settings.reset();
        Library.reset();
        Library.Inc_path = Bin_folder() + "/INC/";
        int32_t address = 0x20;
        auto add = [](const std::string& name, int32_t at) {
            Variable_entry entry;
            entry.name = name;
            entry.base_name = name;
            entry.address = at;
            entry.declaration_kind = Decl_system;
            Symbols.Variable_table.push_back(entry);
            names_.push_back({name, at});
        };
        names_.clear();
        for (auto [name, at] : std::vector<std::pair<const char*, int32_t>>{
                 {"INDF", 0}, {"PCL", 2}, {"STATUS", 3}, {"FSR", 4}, {"PCLATH", 10}})
            add(name, at);
        for (const char* base : {"PP0", "PP1", "PP2", "PP3", "PP4", "PPZ"})
            for (const char* suffix : {"", "H", "HH", "HHH"}) add(std::string(base) + suffix, address++);
        add("GPR", address++);
        add("FAILED", 0x70);
        add("CASES", 0x71);
        writers();
        Write_interrupt_exit();
        routines_ = Library.Lines.text();
        routines_ += extra_text;
        failed_ = Compile.Error_count != 0;
    }

    bool failed_to_write() const { return failed_; }

    // Runs the cases, in programs that stay within the first code page.
    void Run(const std::vector<Bench_case>& cases) const {
        ASSERT_FALSE(failed_) << "a block could not be written";
        std::size_t first = 0;
        while (first < cases.size()) {
            std::string body;
            std::size_t last = first;
            int words = 0;
            while (last < cases.size() && words < 1200) {
                body += Case_text(cases[last], static_cast<int>(last - first + 1), words);
                ++last;
            }
            Run_part(std::vector<Bench_case>(cases.begin() + static_cast<long>(first), cases.begin() + static_cast<long>(last)),
                     body);
            first = last;
        }
    }

private:
    static std::string Case_text(const Bench_case& c, int id, int& words) {
        std::string t = "\tincf CASES,f\n";
        for (const auto& [name, value] : c.inputs) t += "\tmovlw " + std::to_string(value) + "\n\tmovwf " + name + "\n";
        if (c.w_in) t += "\tmovlw " + std::to_string(*c.w_in) + "\n";
        t += "\tcall " + c.routine + "\n";
        const std::string fail = "\tmovlw " + std::to_string(id) + "\n\tbtfss STATUS,2\n\tmovwf FAILED\n";
        if (c.w_out) t += "\txorlw " + std::to_string(*c.w_out) + "\n" + fail;
        for (const auto& [name, value] : c.expected)
            t += "\tmovf " + name + ",w\n\txorlw " + std::to_string(value) + "\n" + fail;
        words += static_cast<int>(2 * c.inputs.size() + 5 * c.expected.size() + 8);
        return t;
    }

    void Run_part(const std::vector<Bench_case>& cases, const std::string& body) const {
        std::string text = "\tprocessor 16f877a\n\tradix dec\n\terrorlevel -302\n";
        for (const auto& [name, at] : names_) text += name + " equ " + std::to_string(at) + "\n";
        text += "\torg 0\n\tgoto main\n" + routines_ + "main\tbcf STATUS,5\n\tbcf STATUS,6\n\tclrf FAILED\n\tclrf CASES\n";
        text += body + "done\tgoto done\n\tend\n";
        const Simulation sim = Simulate_assembler(text, Simulation_options::For("16F877A", "done", 5000000));
        ASSERT_TRUE(sim.assembled) << sim.assembler_errors << "\n" << sim.log;
        ASSERT_TRUE(sim.ok() && sim.reached_label) << sim.log;
        EXPECT_EQ(sim.byte("CASES"), static_cast<int>(cases.size() & 255));
        const int failed = sim.byte("FAILED");
        if (failed > 0 && failed <= static_cast<int>(cases.size()))
            ADD_FAILURE() << cases[static_cast<std::size_t>(failed - 1)].what << " (and maybe cases before it)";
        else
            EXPECT_EQ(failed, 0);
    }

    std::string routines_;
    bool failed_ = false;
    static inline std::vector<std::pair<std::string, int32_t>> names_;
};

}  // namespace quarlo::test
