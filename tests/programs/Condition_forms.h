// A table of conditions, each with the answer it must give, run on the chip
// through each form the condition compiler writes: a block IF (the
// opposite operator's jump form), the relation joined by AND to a true one
// (the value form), UNTIL (the relation's own jump form) and WHILE. A case
// that goes wrong writes its number into BAD; every right one adds 1 to
// GOOD. The loops are cut off after three passes.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "programs/Program_text.h"
#include "support/Simulator.h"

namespace quarlo::test {

struct Condition_case {
    std::string condition;
    bool holds = false;
};

enum class Condition_form { block_if, value_form, until, while_loop };

inline constexpr Condition_form All_condition_forms[] = {Condition_form::block_if, Condition_form::value_form,
                                                         Condition_form::until, Condition_form::while_loop};

inline const char* Condition_form_name(Condition_form form) {
    switch (form) {
        case Condition_form::block_if: return "IF";
        case Condition_form::value_form: return "IF ... AND";
        case Condition_form::until: return "REPEAT ... UNTIL";
        case Condition_form::while_loop: return "WHILE";
    }
    return "";
}

// The lines of one case in one form (the BYTEs ONE = 1, N, GOOD and BAD are
// the program's).
inline std::vector<std::string> Condition_case_lines(Condition_form form, const Condition_case& c, int number) {
    const std::string n = std::to_string(number);
    const std::string right = "GOOD = GOOD + 1", wrong = "BAD = " + n;
    switch (form) {
        case Condition_form::block_if:
        case Condition_form::value_form: {
            const std::string condition =
                form == Condition_form::block_if ? c.condition : c.condition + " AND ONE = 1";
            return {"IF " + condition + " THEN", c.holds ? right : wrong, "ELSE", c.holds ? wrong : right, "ENDIF"};
        }
        case Condition_form::until:
            return {"N = 0", "REPEAT", "N = N + 1", "IF N = 3 THEN GOTO OUT" + n, "UNTIL " + c.condition,
                    "OUT" + n + ":", std::string("IF N = ") + (c.holds ? "1" : "3") + " THEN " + right + " ELSE " + wrong};
        case Condition_form::while_loop:
            return {"N = 0", "WHILE " + c.condition, "N = N + 1", "IF N = 3 THEN GOTO OUT" + n, "WEND",
                    "OUT" + n + ":", std::string("IF N = ") + (c.holds ? "3" : "0") + " THEN " + right + " ELSE " + wrong};
    }
    return {};
}

// DEVICE, the head lines (the program's own variables and their values),
// then every case in the form, run to DONE_HERE. Each case that answers
// wrong is a test failure naming it; `output` gets the compiler's report.
inline void Expect_condition_answers(const std::string& device, const std::vector<std::string>& head,
                                     const std::vector<Condition_case>& cases, Condition_form form,
                                     std::string* output = nullptr) {
    std::vector<std::string> p = {"DEVICE " + device, "DIM ONE AS BYTE", "DIM N AS BYTE", "DIM GOOD AS BYTE",
                                  "DIM BAD AS BYTE"};
    p.insert(p.end(), head.begin(), head.end());
    p.push_back("ONE = 1 : GOOD = 0 : BAD = 0");
    for (std::size_t k = 0; k < cases.size(); ++k) {
        const std::vector<std::string> lines = Condition_case_lines(form, cases[k], static_cast<int>(k) + 1);
        p.insert(p.end(), lines.begin(), lines.end());
    }
    p.insert(p.end(), {"DONE_HERE:", "END"});
    const std::string where = device + ", " + Condition_form_name(form);
    std::string report;
    const Simulation sim = Run_to_done_here(device, p, &report);
    if (output) *output = report;
    ASSERT_TRUE(sim.ok() && sim.reached_label) << where << "\n" << report;
    // BAD holds the last wrong case; GOOD counts the right ones.
    const int bad = sim.byte("BAD");
    EXPECT_EQ(bad, 0) << where << ": wrong answer for "
                      << (bad > 0 && bad <= static_cast<int>(cases.size()) ? cases[bad - 1].condition : "?");
    EXPECT_EQ(sim.byte("GOOD"), static_cast<int>(cases.size())) << where << ": cases with the right answer";
}

}  // namespace quarlo::test
