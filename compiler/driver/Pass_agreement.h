// Passes 3 and 4 on the same addresses.
//
// Pass 3 checks the program and declares its variables; pass 4 writes it on
// the symbols of pass 3 after the RAM arrangement has given them their
// places. A statement that chooses its code, and the work bytes it
// declares, by where a variable's bytes lie (in one piece, in one bank) must
// get the same answer in both passes, so pass 3 runs on the addresses the
// arrangement of pass 4 gives:
//   - the first run takes foreseen addresses: the arrangement of the
//     variables pass 2 declared with the system variables its statements
//     asked for (System_names_asked), which are the variables pass 3 will
//     declare when every statement declares the work bytes of every road it
//     may take before it asks where a variable lies (Variable_layout.h).
//     Pass 2 reads an interrupt handler's code as pass 3 does, so the save
//     bytes pass 3 reserves for it are among those names
//     (Finish_interrupt_contexts).
//   - after each run the arrangement of its own table is worked out; when
//     every variable of the run lies where that arrangement puts it, the run
//     saw the addresses of pass 4 and stands. Otherwise (a name pass 2 did
//     not foresee, a statement that chose other code, with other work bytes,
//     on other addresses) pass 3 runs again on that arrangement
//     (Symbols.Arranged_addresses, which the declarations of the run take at
//     once), at most Max_pass_3_runs times (none after a run whose
//     variables outran the RAM or that found errors in the program: the
//     program is refused whatever the addresses); each run starts from the
//     messages passes 1 and 2 left, and only the first moves the gauge.
//     From the second run on, the system variables each run declared are
//     kept (Symbols.Kept_system_entries) and declared again by the runs
//     after it, so the set of names only grows and the arrangement settles:
//     a statement that chooses by placement has the work bytes of both its
//     choices.
//   The runs after the first are a net, not a road a program takes: every
//   program of the tests compiles with one run (the test helpers that
//   compile in the test process fail a compile that took more, unless the
//   test says by name that its program is meant to: a statement that
//   chooses its work bytes by placement, played by a test hook; a compile
//   the tests run as a child, through the quarlo_cc program, fails with an
//   internal error instead, as quarlo_cc holds the rule when the
//   environment names One_run_switch, which the test programs set for
//   their children). A second run in a user's compile is a statement that
//   breaks the rule above; the net keeps its output right all the same.
// Pass 2 itself may run twice, and that is foresight, not the net (the pass
// loop of Compile_driver.cpp): what a pass learns of the program changes the
// code of the next one from its first line, and pass 3 knows it from its
// start. A DIV32, first compiled in pass 2 (its requirement flag), makes
// every multiplication before it leave its product where DIV32 reads it,
// with the work bytes that takes (expressions/Div32_dividend.h); a READ or
// RESTORE before the first DATA statement makes the next pass take the
// table's pointer at the program's start (symbols/Data_tables.h,
// Open_at_start). A first run of pass 2 that met either of them, not known
// when it began, runs again knowing it, so that the system names it asks for
// (System_names_asked) are those pass 3 declares.
// What the output pass then finds is checked: a variable (the program's, a
// system variable or a library work byte) that pass 4 declares first, or
// whose address the arrangement of pass 4 moves from the one pass 3 used, is
// a compiler fault. The compile stops with an internal error naming it: an
// error in the result file, no output files. (A program refused for its own
// errors writes no output; no fault is reported for it.)
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace quarlo {

// The environment variable that makes quarlo_cc refuse a compile whose pass
// 3 took more than one run (the tests set it for every compile they run as a
// child; a user never does).
inline constexpr const char* One_run_switch = "QUARLO_ONE_PASS_3_RUN";

struct Pass_agreement_state {
    static constexpr int32_t Max_pass_3_runs = 6;
    // Set by quarlo_cc at its start when the environment names
    // One_run_switch: a compile whose pass 3 ran more than once then stops
    // with an internal error (Pass_3_reruns_text), whatever else it
    // reported. Kept through every compile of the process.
    static inline bool One_run_only = false;

    bool Quiet_run = false;   // the running pass 3 is a run after the first: no gauge
    int32_t Pass_3_runs = 0;  // runs of pass 3 in this compile
    bool Fault_reported = false;

    void reset() { *this = Pass_agreement_state{}; }
};
extern Pass_agreement_state Pass_agreement;

// Runs pass 3 as above: `set_up` starts a run (the table of the pass with
// the variables declared before its statements), `compile` compiles its
// lines. On entry the table holds the variables of pass 2.
void Run_checking_pass(const std::function<void()>& set_up, const std::function<void()>& compile);

// The addresses of pass 3's table, taken before the output pass arranges it.
std::unordered_map<std::string, int32_t> Checked_addresses();
// After the arrangement of pass 4: the first variable it moved is a fault.
void Check_output_arrangement(const std::unordered_map<std::string, int32_t>& checked);
// After pass 4 compiled: the first entry past the `entries` the table held
// before it is a variable first declared in the output pass, a fault.
void Check_output_declarations(std::size_t entries);

// The words every fault's text begins with.
inline constexpr std::string_view Internal_error_head = "Internal compiler error: ";
// The texts of the two faults, as the result file gives them after a tab.
std::string First_declared_in_output_text(const std::string& name);
// What a compile whose pass 3 took `runs` runs is told where one is the
// rule (One_run_only; the test helpers that compile in the test process say
// the same after the head).
std::string Pass_3_reruns_text(int32_t runs);
std::string Moved_in_output_text(const std::string& name, int32_t checked, int32_t output);

}  // namespace quarlo
