// Passes 3 and 4 on the same addresses.
//
// Pass 3 checks the program and declares its variables; pass 4 writes it on
// the symbols of pass 3 after the RAM arrangement has given them their
// places. A statement that chooses its code, and the work bytes it
// declares, by where a variable's bytes lie (in one piece, in one bank) must
// get the same answer in both passes, so pass 3 runs on the addresses the
// arrangement of pass 4 gives:
//   - a layout round runs pass 3 first, without its messages and without
//     moving the gauge; the arrangement of the variables it declared becomes
//     the arranged addresses (Symbols.Arranged_addresses) that the
//     declarations of the next run take at once;
//   - pass 3 runs again on them, and again while its variables are not
//     where the arrangement of its own table puts them (a statement chose
//     other code, with other work bytes, on the new addresses), at most
//     Max_pass_3_runs times; each run starts from the messages passes 1 and
//     2 left. From such a run on, the system variables each run declared
//     are kept (Symbols.Kept_system_entries) and declared again by the runs
//     after it, so the set of names only grows and the arrangement settles:
//     a statement that chooses by placement has the work bytes of both its
//     choices.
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

struct Pass_agreement_state {
    static constexpr int32_t Max_pass_3_runs = 6;

    bool Layout_round = false;  // the running pass 3 is a layout round: no gauge, its messages dropped
    int32_t Pass_3_runs = 0;    // runs of pass 3 in this compile
    bool Fault_reported = false;

    void reset() { *this = Pass_agreement_state{}; }
};
extern Pass_agreement_state Pass_agreement;

// Runs pass 3 (`run_pass_3` sets the pass up and compiles it) as above.
void Run_checking_pass(const std::function<void()>& run_pass_3);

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
std::string Moved_in_output_text(const std::string& name, int32_t checked, int32_t output);

}  // namespace quarlo
