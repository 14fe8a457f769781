// Helpers shared by the tests: temporary folders, files, and the paths of the
// built programs.
#pragma once

#include <string>
#include <vector>

namespace quarlo::test {

// A fresh folder under the system's temporary folder, removed when the
// object goes away.
class Temp_folder {
public:
    Temp_folder();
    ~Temp_folder();
    Temp_folder(const Temp_folder&) = delete;
    Temp_folder& operator=(const Temp_folder&) = delete;
    const std::string& path() const { return path_; }
    // path()/name
    std::string file(const std::string& name) const;
    // Writes a file in the folder and returns its path.
    std::string write(const std::string& name, const std::string& content) const;

private:
    std::string path_;
};

std::string Read_file(const std::string& path);
// The names in a folder (hidden ones too), sorted.
std::vector<std::string> Folder_entries(const std::string& folder);
// build/bin: where quarlo_cc and INC are.
std::string Bin_folder();
std::string Source_folder();
// The chip tools, gpasm and gpsim (and the display model the build makes
// as a gpsim module, when `glcd_module` is true), asked once per process.
// True when they are there. Otherwise the test is skipped, or fails when
// QUARLO_REQUIRE_CHIP_TOOLS is set (the everyday test run sets it, so a
// machine without the tools can never pass it); false comes back and the
// test returns:
//     if (!Require_chip_tools()) return;
bool Require_chip_tools(bool glcd_module = false);
// The compiler checks every compile for a variable that the output pass
// declares first or places elsewhere than the pass that checked the program
// (statements that chose their registers differently in the two passes) and
// stops with an internal error. The compile helpers look for it in what every
// program the tests compile leaves, whatever the test expects of the compile:
// "" when the text (a result file, the compiler's output) holds none, else
// its line.
std::string Internal_error_in(const std::string& text);

// The rule every compile of the tests holds: pass 2 foresees the RAM
// arrangement, so pass 3 runs once (driver/Pass_agreement.h); the runs after
// the first are a net that no test program reaches unless it means to.
// After a compile in the test process: "" when pass 3 ran at most once (0
// when the compile stopped before it), else a line that says how often.
// A compile run as a child (quarlo_cc: Simulate_basic, the reference's
// examples, the bundled example, the sweeps) holds the same rule by itself:
// every test program names the driver's One_run_switch in its environment
// as it starts (this unit does, which every test program links), quarlo_cc
// inherits it and stops a compile that took more runs with an internal
// error, which the helpers and the tests that read the compile's report see.
std::string Pass_3_reruns_fault();

// The long matrices run only when QUARLO_FULL_MATRIX is set (the test run
// of the ctest label "full"); the everyday run takes a part of each.
bool Full_matrix_wanted();

}  // namespace quarlo::test
