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

// The lines of one case in one form (ONE = 1, N, GOOD and BAD are the
// program's).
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

// A table of cases in one form; several of them can share one program.
struct Condition_batch {
    Condition_form form;
    std::vector<Condition_case> cases;
};

// DEVICE, the head lines (the program's own variables and their values),
// then every case of every batch in its form, numbered on through the
// batches, run to DONE_HERE in one simulation. Each case that answers
// wrong is a test failure naming it and its form; `output` gets the
// compiler's report.
inline void Expect_condition_batches(const std::string& device, const std::vector<std::string>& head,
                                     const std::vector<Condition_batch>& batches, std::string* output = nullptr) {
    std::size_t count = 0;
    for (const Condition_batch& batch : batches) count += batch.cases.size();
    // GOOD and BAD are WORDs when a BYTE cannot count the cases.
    const int width = count > 255 ? 2 : 1;
    const std::string counter = width == 2 ? " AS WORD" : " AS BYTE";
    std::vector<std::string> p = {"DEVICE " + device, "DIM ONE AS BYTE", "DIM N AS BYTE", "DIM GOOD" + counter,
                                  "DIM BAD" + counter};
    p.insert(p.end(), head.begin(), head.end());
    p.push_back("ONE = 1 : GOOD = 0 : BAD = 0");
    std::vector<std::string> named;  // by case number - 1: the condition and its form
    for (const Condition_batch& batch : batches) {
        for (const Condition_case& c : batch.cases) {
            named.push_back(c.condition + " (" + Condition_form_name(batch.form) + ")");
            const std::vector<std::string> lines =
                Condition_case_lines(batch.form, c, static_cast<int>(named.size()));
            p.insert(p.end(), lines.begin(), lines.end());
        }
    }
    p.insert(p.end(), {"DONE_HERE:", "END"});
    std::string forms;
    for (const Condition_batch& batch : batches) forms += std::string(forms.empty() ? "" : ", ") + Condition_form_name(batch.form);
    const std::string where = device + ", " + forms;
    std::string report;
    const Simulation sim = Run_to_done_here(device, p, &report);
    if (output) *output = report;
    ASSERT_TRUE(sim.ok() && sim.reached_label) << where << "\n" << report;
    // BAD holds the last wrong case; GOOD counts the right ones.
    const int64_t bad = Value_by_byte_names(sim, "BAD", width);
    EXPECT_EQ(bad, 0) << where << ": wrong answer for "
                      << (bad > 0 && bad <= static_cast<int64_t>(count) ? named[static_cast<std::size_t>(bad - 1)] : "?");
    EXPECT_EQ(Value_by_byte_names(sim, "GOOD", width), static_cast<int64_t>(count))
        << where << ": cases with the right answer";
}

// The cases in one form, in a program of their own.
inline void Expect_condition_answers(const std::string& device, const std::vector<std::string>& head,
                                     const std::vector<Condition_case>& cases, Condition_form form,
                                     std::string* output = nullptr) {
    Expect_condition_batches(device, head, {{form, cases}}, output);
}

}  // namespace quarlo::test
