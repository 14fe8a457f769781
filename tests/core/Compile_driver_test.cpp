// The whole compile through Compile_program: result files for every outcome
// the driver reaches, with a fake gpasm for chosen assembler outcomes and
// the real gpasm for real ones.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <ostream>
#include <optional>
#include <regex>
#include <string>
#include <sys/stat.h>
#include <utility>
#include <vector>

#include "driver/Assembler_run.h"
#include "driver/Compile_driver.h"
#include "source/Compile_state.h"
#include "source/File_paths.h"
#include "driver/Process_runner.h"
#include "support/Compile_fixture.h"
#include "support/Fake_gpasm.h"
#include "support/Fifo_guard.h"
#include "support/Small_disk.h"

namespace quarlo::test {
namespace {

using Lines = std::vector<std::string>;

std::string Joined(const Lines& lines) { return Compile_fixture::Joined(lines); }

// Replaces "<v>" in an expected line by the variables-used figure of the
// result file's first line.
Lines With_variables(Lines expected, const Lines& result) {
    std::smatch match;
    std::string variables;
    if (!result.empty() && std::regex_match(result[0], match, std::regex("^[^,]+,[0-9]+,([0-9]+),$")))
        variables = match[1];
    for (auto& line : expected) {
        auto at = line.find("<v>");
        if (at != std::string::npos) line.replace(at, 3, variables);
    }
    return expected;
}

const std::string Error_113 = "Error[113]   /src/prog.ASM 12 : Symbol not previously defined: \"X\"";
const std::string Warning_205 = "Warning[205] /src/prog.ASM 7 : Found directive in column 1. (NOLIST)";

struct Outcome_case {
    const char* name;
    Lines source;
    Fake_gpasm_outcome gpasm;
    int32_t library_words;
    bool ok;
    Lines result;      // exact lines of the result file; "<v>": variables used
    bool hex_left;     // a .HEX stands beside the source afterwards
};

const Outcome_case Outcome_cases[] = {
    {"success without DEVICE compiles for the default 16F84",
     {"START:", "' a comment", "LOOP:"},
     {"", Listing_with_size(10), Small_hex(), 0}, 100, true,
     {"16F84,10,<v>,", "\tPROGRAM COMPILED OK. 10 Words used", "\t<v> Variables used in the DEFAULT 16F84 from a possible 68"},
     true},
    {"an error file with only warning lines is a success",
     {"START:"},
     {Warning_205 + "\n", Listing_with_size(7), Small_hex(), 0}, 100, true,
     {"16F84,7,<v>,", "\tPROGRAM COMPILED OK. 7 Words used", "\t<v> Variables used in the DEFAULT 16F84 from a possible 68"},
     true},
    {"a program of the program memory minus 2 fits",
     {"START:"},
     {"", Listing_with_size(1022), Small_hex(), 0}, 100, true,
     {"16F84,1022,<v>,", "\tPROGRAM COMPILED OK. 1022 Words used", "\t<v> Variables used in the DEFAULT 16F84 from a possible 68"},
     true},
    {"a program of the program memory minus 1 does not fit",
     {"START:"},
     {"", Listing_with_size(1023), Small_hex(), 0}, 100, false,
     {"ERROR", "The program code does not fit in the PICmicro. Reduce the program size, or switch to a larger device. "
               "The program needs 1023 words; at most 1022 words are available."},
     false},
    {"assembler errors list every line of the error file",
     {"START:"},
     {Error_113 + "\n" + Warning_205 + "\n", Listing_with_size(3), std::nullopt, 1}, 100, false,
     {"ASSEMBLER ERRORS", Error_113, Warning_205},
     false},
    {"a run that leaves no error file is an assembler error",
     {"START:"},
     {std::nullopt, Listing_with_size(3), Small_hex(), 0}, 100, false,
     {"ASSEMBLER ERRORS", "\tThe assembler (gpasm) wrote no error file <folder>/prog.ERR: the disk may be full. The program was not assembled.",
      "ASSEMBLER ERROR/s! HEX file NOT created"},
     false},
    {"a non-zero exit status of gpasm is an assembler error",
     {"START:"},
     {"", Listing_with_size(3), Small_hex(), 1}, 100, false,
     {"ASSEMBLER ERRORS", "\tThe assembler (gpasm) ended with exit status 1 without an error line: the disk may be full. The program was not assembled.",
      "ASSEMBLER ERROR/s! HEX file NOT created"},
     false},
    {"a run that writes no HEX file is an assembler error",
     {"START:"},
     {"", Listing_with_size(3), std::nullopt, 0}, 100, false,
     {"ASSEMBLER ERRORS", "\tThe assembler (gpasm) wrote no HEX file <folder>/prog.HEX: the disk may be full. The program was not assembled.",
      "ASSEMBLER ERROR/s! HEX file NOT created"},
     false},
    {"a block word outside its block stops pass 2",
     {"START:", "ENDIF"},
     {"", Listing_with_size(3), Small_hex(), 0}, 100, false,
     {"ERROR", "Error at Line [2]\tIn file [prog.bas]\t*** Misplaced or Incorrect 'ENDIF' command! ***"},
     false},
    {"a label defined twice",
     {"TWICE:", "' between", "TWICE:"},
     {"", Listing_with_size(3), Small_hex(), 0}, 100, false,
     {"ERROR", "Error at Line [3]\tIn file [prog.bas]\t*** Duplicate Label Name Found! ***"},
     false},
    {"a 14-bit library of 2048 words fits page 0",
     {"START:"},
     {"", Listing_with_size(5), Small_hex(), 0}, 2048, true,
     {"16F84,5,<v>,", "\tPROGRAM COMPILED OK. 5 Words used", "\t<v> Variables used in the DEFAULT 16F84 from a possible 68"},
     true},
    {"a 14-bit library of 2049 words exceeds page 0 by 1",
     {"START:"},
     {"", Listing_with_size(5), Small_hex(), 0}, 2049, false,
     {"ERROR", "The Library has exceeded PAGE 0 by 1 Words. Reduce the amount of commands, or switch to a 16-bit device."},
     false},
};

void PrintTo(const Outcome_case& c, std::ostream* os) { *os << c.name; }

std::string Case_identifier(const char* name) {
    std::string id;
    for (const char* p = name; *p != '\0'; ++p) id += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
    return id;
}

class Result_file_outcomes : public ::testing::TestWithParam<Outcome_case> {};

TEST_P(Result_file_outcomes, Result_file_lines) {
    const Outcome_case& c = GetParam();
    Compile_fixture fixture;
    Fake_gpasm gpasm(c.gpasm);
    fixture.Use_library("\tNop\r\n", c.library_words);
    const std::string source = fixture.Write_source("prog.bas", c.source);

    bool ok = fixture.Compile(source);
    Lines result = Compile_fixture::Lines_of(Compile_fixture::Output(source, ".TNE"));
    EXPECT_EQ(ok, c.ok) << c.name;
    Lines expected = With_variables(c.result, result);
    for (auto& line : expected)
        if (const auto at = line.find("<folder>"); at != std::string::npos) line.replace(at, 8, fixture.sources.path());
    EXPECT_EQ(result, expected) << c.name << "\nresult file:\n" << Joined(result);
    EXPECT_EQ(File_exists(Compile_fixture::Output(source, ".HEX")), c.hex_left) << c.name;
    if (!c.ok) {
        EXPECT_FALSE(File_exists(Compile_fixture::Output(source, ".LST"))) << c.name << ": listing kept";
    }
}

INSTANTIATE_TEST_SUITE_P(Driver, Result_file_outcomes, ::testing::ValuesIn(Outcome_cases),
                         [](const auto& info) { return Case_identifier(info.param.name); });

TEST(Compile_driver, A_12_bit_library_must_fit_the_first_256_words) {
    struct Case {
        int32_t words;
        bool ok;
    } cases[] = {{256, true}, {257, false}};
    for (const auto& c : cases) {
        Test_device device;
        device.name = "12C508";
        device.core = 12;
        device.variable_ram = 25;
        device.program_words = 512;
        Compile_fixture fixture({device});
        Fake_gpasm gpasm({"", Listing_with_size(300), Small_hex(), 0});
        fixture.Use_library("\tNop\r\n", c.words);
        const std::string source = fixture.Write_source("prog.bas", {"DEVICE 12C508", "START:"});
        EXPECT_EQ(fixture.Compile(source), c.ok) << c.words << " library words";
        Lines result = Compile_fixture::Lines_of(Compile_fixture::Output(source, ".TNE"));
        if (c.ok) {
            ASSERT_FALSE(result.empty());
            EXPECT_EQ(result[0].rfind("12C508,300,", 0), 0u) << Joined(result);
        } else {
            Lines expected = {"ERROR",
                              "The Library has exceeded the first 256 bytes of memory by 1 Words. Reduce the amount of "
                              "commands, or switch to a 14-bit device."};
            EXPECT_EQ(result, expected) << c.words << " library words";
            EXPECT_EQ(gpasm.Runs(), 0);
        }
    }
}

TEST(Compile_driver, Runs_gpasm_with_the_switches_and_the_assembler_file) {
    Compile_fixture fixture;
    Fake_gpasm gpasm({"", Listing_with_size(4), Small_hex(), 0});
    fixture.Use_library("\tNop\r\n", 10);
    const std::string source = fixture.Write_source("prog.bas", {"START:"});
    fixture.sources.write("prog.o", "mine");
    ASSERT_TRUE(fixture.Compile(source));
    EXPECT_EQ(gpasm.Runs(), 1);
    // The switches and the assembler file as they stand; the outputs go to
    // a folder of the run's own beside it ("-o"), which clears no file of
    // the user's (gpasm clears the object file name beside its outputs).
    const Lines arguments = gpasm.Arguments();
    ASSERT_EQ(arguments.size(), 11u) << Joined(arguments);
    EXPECT_EQ(Lines(arguments.begin(), arguments.begin() + 8), (Lines{"-i", "-k", "-a", "inhx8m", "-w", "2", "-r", "dec"}));
    EXPECT_EQ(arguments[8], "-o");
    const std::string run_folder = fixture.sources.path() + "/.quarlo-gpasm-";
    EXPECT_TRUE(arguments[9].rfind(run_folder, 0) == 0 && arguments[9].find('/', run_folder.size()) ==
                                                              arguments[9].size() - std::string("/prog.hex").size() &&
                arguments[9].ends_with("/prog.hex"))
        << arguments[9];
    EXPECT_EQ(arguments[10], Compile.Asm_file_name);
    EXPECT_EQ(Compile.Asm_file_name, Compile_fixture::Output(source, ".ASM"));
    // gpasm's lower-case outputs are moved beside the source and renamed.
    EXPECT_TRUE(File_exists(Compile_fixture::Output(source, ".HEX")));
    EXPECT_TRUE(File_exists(Compile_fixture::Output(source, ".ERR")));
    EXPECT_TRUE(File_exists(Compile_fixture::Output(source, ".LST")));
    EXPECT_FALSE(File_exists(Compile_fixture::Output(source, ".hex")));
    EXPECT_EQ(Read_file(fixture.sources.file("prog.o")), "mine");
    // The run's folder is gone.
    EXPECT_EQ(Folder_entries(fixture.sources.path()),
              (std::vector<std::string>{"prog.ASM", "prog.ERR", "prog.HEX", "prog.LST", "prog.TNC", "prog.TNE",
                                        "prog.bas", "prog.o"}));
    EXPECT_EQ(fixture.port.state, "COMPILE SUCCESSFUL");
    EXPECT_EQ(fixture.port.device, "16F84");
    EXPECT_EQ(fixture.port.code_used, "4");
}

TEST(Compile_driver, Stale_outputs_never_report_a_success) {
    Compile_fixture fixture;
    // gpasm that writes nothing at all and says all is well.
    Fake_gpasm gpasm({std::nullopt, std::nullopt, std::nullopt, 0});
    fixture.Use_library("\tNop\r\n", 10);
    const std::string source = fixture.Write_source("prog.bas", {"START:"});
    fixture.sources.write("prog.HEX", Small_hex());
    fixture.sources.write("prog.ERR", "");
    fixture.sources.write("prog.LST", Listing_with_size(3));
    EXPECT_FALSE(fixture.Compile(source));
    EXPECT_EQ(Compile_fixture::Lines_of(Compile_fixture::Output(source, ".TNE"))[0], "ASSEMBLER ERRORS");
    EXPECT_FALSE(File_exists(Compile_fixture::Output(source, ".HEX")));
    EXPECT_FALSE(File_exists(Compile_fixture::Output(source, ".ERR")));
    EXPECT_EQ(fixture.port.state, "ASSEMBLER ERRORS");
}

// gpasm ends with status 0 when its writes fail (a full disk): a HEX file
// without its end record, a listing without its size line or a .cod short
// of the blocks its directory names fails the compile, with the reason in
// the result file, and leaves no HEX, .cod or listing. With every output
// whole the compile succeeds.
TEST(Compile_driver, An_assembler_output_cut_short_is_never_a_success) {
    const std::string hex = Small_hex();
    const std::string listing = Listing_with_size(4);
    const std::string cod = Small_cod();
    const std::string cut_listing = listing.substr(0, listing.find("Program Memory Words Used"));
    struct Case {
        const char* what;
        std::string listing, hex;
        std::optional<std::string> cod;
        const char* cut;  // the output named in the reason ("" for the whole control)
    } cases[] = {
        {"every output whole", listing, hex, cod, ""},
        {"without a .cod", listing, hex, std::nullopt, ""},
        {"an empty HEX file", listing, "", cod, ".HEX"},
        {"a HEX file cut in its end record", listing, hex.substr(0, hex.size() - 6), cod, ".HEX"},
        {"a HEX file cut after a record", listing, hex.substr(0, hex.find('\n') + 1), cod, ".HEX"},
        {"an empty listing", "", hex, cod, ".LST"},
        {"a listing cut before its size line", cut_listing, hex, cod, ".LST"},
        {"a listing cut in its size line", listing.substr(0, listing.find("Used") + 2), hex, cod, ".LST"},
        {"an empty .cod", listing, hex, "", ".cod"},
        {"a .cod cut after its directory", listing, hex, cod.substr(0, 512), ".cod"},
        {"a .cod cut inside a block", listing, hex, cod.substr(0, 700), ".cod"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Compile_fixture fixture;
        Fake_gpasm gpasm({"", c.listing, c.hex, 0}, c.cod);
        fixture.Use_library("\tNop\r\n", 10);
        const std::string source = fixture.Write_source("prog.bas", {"START:"});
        const bool ok = fixture.Compile(source);
        const Lines result = Compile_fixture::Lines_of(Compile_fixture::Output(source, ".TNE"));
        const std::string cut = c.cut;
        if (cut.empty()) {
            EXPECT_TRUE(ok) << Joined(result);
            ASSERT_FALSE(result.empty());
            EXPECT_EQ(result[0].rfind("16F84,4,", 0), 0u) << Joined(result);
            EXPECT_EQ(Read_file(Compile_fixture::Output(source, ".HEX")), hex);
            EXPECT_EQ(File_exists(Compile_fixture::Output(source, ".cod")), c.cod.has_value());
            continue;
        }
        EXPECT_FALSE(ok);
        const std::string path = Compile_fixture::Output(source, cut);
        const std::string reason = cut == ".HEX"   ? "HEX file " + path + " is incomplete (it has no end record)"
                                   : cut == ".LST" ? "listing file " + path +
                                                         " is incomplete (it has no \"Program Memory Words Used\" line)"
                                                   : "symbol file " + path +
                                                         " is incomplete (it lacks blocks that its directory names)";
        EXPECT_EQ(result, (Lines{"ASSEMBLER ERRORS",
                                 "\tThe assembler's " + reason +
                                     ": the disk may be full. The program was not assembled.",
                                 "ASSEMBLER ERROR/s! HEX file NOT created"}));
        EXPECT_EQ(fixture.port.state, "ASSEMBLER ERRORS");
        EXPECT_EQ(fixture.port.code_used, "");
        for (const char* extension : {".HEX", ".cod", ".LST"})
            EXPECT_FALSE(File_exists(Compile_fixture::Output(source, extension))) << extension;
    }
}

// The device the program names is shown whatever stops the compile after
// the passes have read it: a refused ORG, any error of a line.
TEST(Compile_driver, The_device_used_is_shown_after_an_error) {
    Compile_fixture fixture{Generated_inc{}};
    Fake_gpasm gpasm({"", Listing_with_size(3), Small_hex(), 0});
    for (const char* line : {"ORG 99999", "GOTO NOWHERE"}) {
        fixture.port = Recording_progress{};
        const std::string source = fixture.Write_source("prog.bas", {"DEVICE 16F877A", line, "END"});
        EXPECT_FALSE(fixture.Compile(source)) << line;
        EXPECT_EQ(fixture.port.state, "THERE ARE ERRORS") << line;
        EXPECT_EQ(fixture.port.device, "16F877A") << line;
    }
    EXPECT_EQ(gpasm.Runs(), 0);
}

TEST(Compile_driver, A_failed_compile_leaves_no_output_of_an_earlier_compile) {
    Compile_fixture fixture;
    Fake_gpasm gpasm({"", Listing_with_size(3), Small_hex(), 0});
    fixture.Use_library("\tNop\r\n", 10);
    const std::string source = fixture.Write_source("prog.bas", {"NEXT"});
    const char* earlier[] = {".HEX", ".LST", ".ASM", ".TNC", ".cod", ".ERR"};
    for (const char* extension : earlier) fixture.sources.write(std::string("prog") + extension, "earlier");
    EXPECT_FALSE(fixture.Compile(source));
    EXPECT_EQ(gpasm.Runs(), 0);
    for (const char* extension : earlier)
        EXPECT_FALSE(File_exists(Compile_fixture::Output(source, extension))) << extension;
    EXPECT_EQ(fixture.port.state, "THERE ARE ERRORS");
    EXPECT_EQ(fixture.port.state_colour, State_colour::Red);
    EXPECT_EQ(fixture.port.gauge_colour, Gauge_colour::Red);
    // The report is the result file without its "ERROR" line.
    ASSERT_EQ(Driver.Report.size(), 1u);
    EXPECT_NE(Driver.Report[0].find("Misplaced or Incorrect 'NEXT'"), std::string::npos);
}

// Outputs that cannot be written name the file and the system's reason: a
// folder where the assembler file, the library or the result file goes (a
// compile removes links and FIFOs of these names, never a folder).
TEST(Compile_driver, Outputs_that_cannot_be_written_name_the_file_and_the_reason) {
    Compile_fixture fixture{Generated_inc{}};
    Fake_gpasm gpasm({"", Listing_with_size(3), Small_hex(), 0});
    {
        const std::string source = fixture.Write_source("folder.bas", {"START:"});
        std::filesystem::create_directory(Compile_fixture::Output(source, ".ASM"));
        EXPECT_FALSE(fixture.Compile(source));
        Lines expected = {"ERROR", "\tUnable to write the assembler file " + Compile_fixture::Output(source, ".ASM") +
                                       ": Is a directory"};
        EXPECT_EQ(Compile_fixture::Lines_of(Compile_fixture::Output(source, ".TNE")), expected);
    }
    {
        const std::string source = fixture.Write_source("full.bas", {"START:"});
        std::filesystem::create_directory(Compile_fixture::Output(source, ".TNC"));
        EXPECT_FALSE(fixture.Compile(source));
        Lines expected = {"ERROR", "Unable to Create Library file " + Compile_fixture::Output(source, ".TNC") +
                                       ": Is a directory"};
        EXPECT_EQ(Compile_fixture::Lines_of(Compile_fixture::Output(source, ".TNE")), expected);
        EXPECT_EQ(gpasm.Runs(), 0);
    }
    {
        const std::string source = fixture.Write_source("result.bas", {"START:"});
        std::filesystem::create_directory(Compile_fixture::Output(source, ".TNE"));
        fixture.port.message_boxes.clear();
        EXPECT_FALSE(fixture.Compile(source));
        ASSERT_FALSE(fixture.port.message_boxes.empty());
        EXPECT_EQ(fixture.port.message_boxes.back(), "Unable to write the result file " +
                                                         Compile_fixture::Output(source, ".TNE") +
                                                         ": Is a directory");
        // The program assembled, but without its result file the compile
        // failed: no state or figure of a success, no HEX file.
        EXPECT_EQ(gpasm.Runs(), 1);
        EXPECT_EQ(fixture.port.state, "THERE ARE ERRORS");
        EXPECT_EQ(fixture.port.code_used, "");
        EXPECT_EQ(fixture.port.variables_used, "");
        EXPECT_EQ(Compile.Failed_flag, 1);
        EXPECT_FALSE(File_exists(Compile_fixture::Output(source, ".HEX")));
    }
}

// A compile on a full disk leaves no output that looks finished: where the
// assembler file was written and the library file could not be, neither
// stays (the library would be empty or cut), and the result file says why.
// Where not even the result file that says the compile is under way can be
// written, an earlier compile's result file that says the program compiled
// goes, which makes room for this compile's files (without the tmpfs the
// folder is read-only: nothing goes and a message box says why). The source
// stays as it was.
TEST(Compile_driver, A_compile_on_a_full_disk_leaves_no_output_that_looks_finished) {
    Compile_fixture fixture{Generated_inc{}};
    Fake_gpasm gpasm({"", Listing_with_size(3), Small_hex(), 0});
    Temp_folder folder;
    const std::string program = "DEVICE 16F877A\r\nDIM B AS BYTE\r\nB = 5\r\nPRINT DEC B\r\nEND\r\n";
    {
        Small_disk disk(folder.file("library"));
        const std::string source = disk.File("prog.bas");
        folder.write("library/prog.bas", program);
        // Room for the assembler file and the result file that says the
        // compile is under way (and the last result file, once the assembler
        // file is gone), not for the library.
        bool ok = true;
        disk.While_room_for(disk.Mounted() ? 2 * Small_disk::Page : 3000, [&] { ok = fixture.Compile(source); });
        EXPECT_FALSE(ok);
        const std::string reason = disk.Mounted() ? "No space left on device" : "File too large";
        EXPECT_EQ(Compile_fixture::Lines_of(Compile_fixture::Output(source, ".TNE")),
                  (Lines{"ERROR", "Unable to Create Library file " + Compile_fixture::Output(source, ".TNC") + ": " +
                                      reason}));
        EXPECT_EQ(disk.Entries(), (std::vector<std::string>{"prog.TNE", "prog.bas"}));
        EXPECT_EQ(Read_file(source), program);
        EXPECT_EQ(gpasm.Runs(), 0);
        // With room again the same source compiles whole.
        disk.Free_room();
        EXPECT_TRUE(fixture.Compile(source))
            << Joined(Compile_fixture::Lines_of(Compile_fixture::Output(source, ".TNE")));
        EXPECT_EQ(disk.Entries(), (std::vector<std::string>{"prog.ASM", "prog.ERR", "prog.HEX", "prog.LST",
                                                            "prog.TNC", "prog.TNE", "prog.bas"}));
    }
    {
        Small_disk disk(folder.file("result"));
        const std::string source = disk.File("prog.bas");
        folder.write("result/prog.bas", program);
        folder.write("result/prog.TNE", "16F877A,40,3,\r\n\tPROGRAM COMPILED OK. 40 Words used\r\n");
        fixture.port.message_boxes.clear();
        bool ok = true;
        if (!disk.While_full_and_closed([&] { ok = fixture.Compile(source); })) {
            std::cout << "not tried here (root without a tmpfs): a full disk without room for the result file\n";
            return;
        }
        EXPECT_FALSE(ok);
        EXPECT_EQ(Read_file(source), program);
        if (disk.Mounted()) {
            // The earlier result file went (no room to say the compile is
            // under way), which made room for the assembler file alone.
            EXPECT_EQ(Compile_fixture::Lines_of(Compile_fixture::Output(source, ".TNE")),
                      (Lines{"ERROR", "Unable to Create Library file " + Compile_fixture::Output(source, ".TNC") +
                                          ": No space left on device"}));
            EXPECT_EQ(disk.Entries(), (std::vector<std::string>{"prog.TNE", "prog.bas"}));
        } else {
            ASSERT_FALSE(fixture.port.message_boxes.empty());
            EXPECT_EQ(fixture.port.message_boxes.back().rfind(
                          "Unable to write the result file " + Compile_fixture::Output(source, ".TNE") + ": ", 0),
                      0u)
                << fixture.port.message_boxes.back();
        }
    }
}

TEST(Compile_driver, An_assembler_that_runs_past_its_time_limit_is_stopped_and_the_compile_fails) {
    Compile_fixture fixture;
    fixture.Use_library("\tNop\r\n", 10);
    Temp_folder tools;
    tools.write("gpasm", "#!/bin/sh\nexec sleep 60\n");
    std::filesystem::permissions(tools.file("gpasm"), std::filesystem::perms::owner_all);
    const char* path = std::getenv("PATH");
    const std::string saved_path = path != nullptr ? path : "";
    ::setenv("PATH", (tools.path() + ":" + saved_path).c_str(), 1);
    const int saved_limit = Driver.Assembler_time_limit_seconds;
    Driver.Assembler_time_limit_seconds = 1;
    const std::string source = fixture.Write_source("prog.bas", {"START:"});
    const bool ok = fixture.Compile(source);
    Driver.Assembler_time_limit_seconds = saved_limit;
    ::setenv("PATH", saved_path.c_str(), 1);
    EXPECT_FALSE(ok);
    Lines expected = {"ASSEMBLER ERRORS",
                      "\tThe assembler (gpasm) did not finish within 1 seconds and was stopped. The program was not "
                      "assembled.",
                      "ASSEMBLER ERROR/s! HEX file NOT created"};
    EXPECT_EQ(Compile_fixture::Lines_of(Compile_fixture::Output(source, ".TNE")), expected);
    EXPECT_FALSE(File_exists(Compile_fixture::Output(source, ".HEX")));
}

TEST(Compile_driver, A_library_writer_failure_stops_after_the_assembler_file) {
    Compile_fixture fixture;
    Fake_gpasm gpasm({"", Listing_with_size(3), Small_hex(), 0});
    // A writer reports its own failure: a message line and one more error.
    Driver_hooks.Write_library = [](int) {
        Lists.Message_list.append("\tInclude file REG_LD14.INC Cannot be found!");
        Compile.Error_count += 1;
        return 0;
    };
    const std::string source = fixture.Write_source("prog.bas", {"START:"});
    EXPECT_FALSE(fixture.Compile(source));
    Lines expected = {"ERROR", "\tInclude file REG_LD14.INC Cannot be found!"};
    EXPECT_EQ(Compile_fixture::Lines_of(Compile_fixture::Output(source, ".TNE")), expected);
    EXPECT_TRUE(File_exists(Compile_fixture::Output(source, ".ASM")));
    EXPECT_EQ(gpasm.Runs(), 0);
}

TEST(Compile_driver, An_unknown_default_device_is_a_fatal_error) {
    Compile_fixture fixture(std::vector<Test_device>{});
    fixture.base.write("INC/.keep", "");  // an INC folder without the device's file
    const std::string source = fixture.Write_source("prog.bas", {"START:"});
    EXPECT_FALSE(fixture.Compile(source));
    Lines expected = {"ERROR", "\t'16F84' PICmicro device not recognised by the compiler."};
    EXPECT_EQ(Compile_fixture::Lines_of(Compile_fixture::Output(source, ".TNE")), expected);
    EXPECT_EQ(fixture.port.device, "Unknown");
    EXPECT_EQ(fixture.port.gauge_max, 10);
}

TEST(Compile_driver, A_main_file_that_cannot_be_opened_still_writes_the_result_file) {
    Compile_fixture fixture;
    const std::string source = fixture.sources.file("missing.bas");
    fixture.sources.write("missing.TNE", "16F84,10,2,\r\n");  // a stale success
    EXPECT_FALSE(fixture.Compile(source));
    Lines result = Compile_fixture::Lines_of(Compile_fixture::Output(source, ".TNE"));
    ASSERT_EQ(result.size(), 2u) << Joined(result);
    EXPECT_EQ(result[0], "ERROR");
    EXPECT_FALSE(result[1].empty());
}

TEST(Compile_driver, Lines_past_the_loop_limit_are_an_error_not_skipped) {
    struct Case {
        int source_lines;
        bool refused;
    } cases[] = {{99999, false}, {100000, true}};
    for (const auto& c : cases) {
        Compile_fixture fixture;
        Fake_gpasm gpasm({"", Listing_with_size(3), Small_hex(), 0});
        fixture.Use_library("\tNop\r\n", 10);
        Lines source_lines(static_cast<std::size_t>(c.source_lines), "");
        source_lines[0] = "START:";
        const std::string source = fixture.Write_source("long.bas", source_lines);
        bool ok = fixture.Compile(source);
        Lines result = Compile_fixture::Lines_of(Compile_fixture::Output(source, ".TNE"));
        ASSERT_FALSE(result.empty());
        if (c.refused) {
            EXPECT_FALSE(ok) << c.source_lines << " lines";
            Lines expected = {"ERROR", "\tThe program has 100001 lines with its INCLUDE files. At most 100000 lines can be compiled."};
            EXPECT_EQ(result, expected) << c.source_lines << " lines";
        } else {
            EXPECT_TRUE(ok) << c.source_lines << " lines: " << Joined(result);
        }
    }
}

// A display whose user presses Cancel at the first pending-events point of
// pass 3.
class Cancelling_progress : public Recording_progress {
public:
    void Process_events() override {
        Recording_progress::Process_events();
        if (Compile.Pass_number == 3) Request_cancel();
    }
};

TEST(Compile_driver, Cancel_during_pass_3_writes_only_the_cancelled_result) {
    Compile_fixture fixture;
    Fake_gpasm gpasm({"", Listing_with_size(3), Small_hex(), 0});
    fixture.Use_library("\tNop\r\n", 10);
    const std::string source = fixture.Write_source("prog.bas", {"START:", "LOOP:", "AGAIN:"});
    fixture.sources.write("prog.LST", Listing_with_size(3));
    Set_source_name(source);
    Cancelling_progress port;
    EXPECT_FALSE(Compile_program(port));
    EXPECT_EQ(Compile.Cancel_flag, 1);
    EXPECT_EQ(Compile.Pass_number, 4) << "the passes after the cancel still run";
    Lines expected = {"ERROR", "\tCompilation Cancelled!"};
    EXPECT_EQ(Compile_fixture::Lines_of(Compile_fixture::Output(source, ".TNE")), expected);
    EXPECT_FALSE(File_exists(Compile_fixture::Output(source, ".ASM")));
    EXPECT_FALSE(File_exists(Compile_fixture::Output(source, ".LST")));
    EXPECT_EQ(gpasm.Runs(), 0);
    EXPECT_EQ(Show_report(), 0);
    EXPECT_TRUE(Driver.Report.empty());
    EXPECT_FALSE(Cancel_request().load()) << "the request does not outlive its compile";
}

TEST(Compile_driver, A_warning_is_reported_after_a_successful_compile) {
    Compile_fixture fixture;
    Fake_gpasm gpasm({"", Listing_with_size(6), Small_hex(), 0});
    fixture.Use_library("\tNop\r\n", 10);
    const std::string source = fixture.Write_source("prog.bas", {"START:", "' " + std::string(260, 'x')});
    ASSERT_TRUE(fixture.Compile(source));
    Lines result = Compile_fixture::Lines_of(Compile_fixture::Output(source, ".TNE"));
    ASSERT_GE(result.size(), 4u) << Joined(result);
    EXPECT_NE(result[1].find("Warning! Line [2]\tIn file [prog.bas]"), std::string::npos) << Joined(result);
    EXPECT_EQ(result[result.size() - 3], "\tPROGRAM COMPILED WITH WARNINGS. 6 Words used");
    EXPECT_EQ(result.back(), "\tTHERE ARE WARNINGS!");
    EXPECT_EQ(fixture.port.state, "THERE ARE WARNINGS");
    EXPECT_EQ(fixture.port.gauge_colour, Gauge_colour::Yellow);
}

TEST(Compile_driver, No_gpasm_on_the_path_is_an_assembler_error_with_its_message) {
    Compile_fixture fixture;
    fixture.Use_library("\tNop\r\n", 10);
    const std::string source = fixture.Write_source("prog.bas", {"START:"});
    fixture.sources.write("prog.ERR", "Error[999] an error of an earlier run\n");
    const char* old_path = std::getenv("PATH");
    const std::string saved = old_path != nullptr ? old_path : "";
    Temp_folder empty;
    ::setenv("PATH", empty.path().c_str(), 1);
    bool ok = fixture.Compile(source);
    ::setenv("PATH", saved.c_str(), 1);
    EXPECT_FALSE(ok);
    Lines expected = {"ASSEMBLER ERRORS", "ASSEMBLER ERROR/s! HEX file NOT created"};
    EXPECT_EQ(Compile_fixture::Lines_of(Compile_fixture::Output(source, ".TNE")), expected);
    ASSERT_EQ(fixture.port.message_boxes.size(), 1u);
    EXPECT_EQ(fixture.port.message_boxes[0], Assembler_missing_text);
    EXPECT_FALSE(File_exists(Compile_fixture::Output(source, ".ERR")));
}

// ---- With the real gpasm ----

TEST(Compile_driver_with_gpasm, An_assembler_file_that_cannot_assemble) {
    if (!Require_chip_tools()) return;
    Compile_fixture fixture;
    fixture.Use_library("\tLIST p=16F84\r\n\tGoto NOWHERE\r\n", 10);
    const std::string source = fixture.Write_source("prog.bas", {"START:"});
    fixture.sources.write("prog.HEX", Small_hex());
    EXPECT_FALSE(fixture.Compile(source));
    Lines result = Compile_fixture::Lines_of(Compile_fixture::Output(source, ".TNE"));
    ASSERT_GE(result.size(), 2u) << Joined(result);
    EXPECT_EQ(result[0], "ASSEMBLER ERRORS");
    // gpasm's error line names the library file beside the source, where
    // it read it (it writes its outputs elsewhere).
    bool gpasm_error = false;
    for (std::size_t i = 1; i < result.size(); ++i)
        gpasm_error = gpasm_error || (result[i].rfind("Error[", 0) == 0 && result[i].find("NOWHERE") != std::string::npos &&
                                      result[i].find(Compile_fixture::Output(source, ".TNC")) != std::string::npos);
    EXPECT_TRUE(gpasm_error) << Joined(result);
    EXPECT_FALSE(File_exists(Compile_fixture::Output(source, ".HEX")));
    EXPECT_EQ(Driver.Report, result);
}

TEST(Compile_driver_with_gpasm, A_program_compiles_through_all_passes_and_assembles) {
    if (!Require_chip_tools()) return;
    Compile_fixture fixture;
    fixture.Use_library("\tLIST p=16F84\r\n\tNop\r\n\tNop\r\n", 10);
    const std::string source = fixture.Write_source("prog.bas", {"START:", "' a comment", "", "LOOP:  ' the loop"});
    // gpasm clears the object file name beside the files it writes: it
    // writes them elsewhere, and the user's prog.o stays.
    fixture.sources.write("prog.o", "mine");
    ASSERT_TRUE(fixture.Compile(source)) << Joined(Compile_fixture::Lines_of(Compile_fixture::Output(source, ".TNE")));
    EXPECT_EQ(Read_file(fixture.sources.file("prog.o")), "mine");
    EXPECT_TRUE(File_exists(Compile_fixture::Output(source, ".cod")));

    Lines asm_lines = Compile_fixture::Lines_of(Compile_fixture::Output(source, ".ASM"));
    Lines head = {
        ";*******************************************************",
        ";*               Code Produced by the                  *",
        ";*               QUARLO+ Compiler. Ver 2.0             *",
        ";*               BASIC for PICmicro devices            *",
        ";*               Written by the QUARLO developers      *",
        ";*******************************************************",
        "NOLIST",
        "",
        "\t#include \"" + Compile_fixture::Output(source, ".TNC") + "\" ",
        "",
        "LIST",
    };
    ASSERT_GE(asm_lines.size(), head.size() + 2) << Joined(asm_lines);
    EXPECT_EQ(Lines(asm_lines.begin(), asm_lines.begin() + static_cast<long>(head.size())), head);
    for (const auto& line : head) EXPECT_TRUE(line.size() == 56 || line.size() < 50) << line;
    EXPECT_EQ(asm_lines[asm_lines.size() - 2], "\tEND");
    EXPECT_EQ(asm_lines.back(), "");
    // The labels stand in column 0, in order.
    auto start = std::find(asm_lines.begin(), asm_lines.end(), "START");
    auto loop = std::find(asm_lines.begin(), asm_lines.end(), "LOOP");
    EXPECT_TRUE(start != asm_lines.end() && loop != asm_lines.end() && start < loop) << Joined(asm_lines);
    // The file ends every line with CR LF.
    std::string text = Read_file(Compile_fixture::Output(source, ".ASM"));
    EXPECT_EQ(text.substr(text.size() - 8), "\tEND\r\n\r\n");

    Lines result = Compile_fixture::Lines_of(Compile_fixture::Output(source, ".TNE"));
    Lines expected = {"16F84,2,<v>,", "\tPROGRAM COMPILED OK. 2 Words used",
                      "\t<v> Variables used in the DEFAULT 16F84 from a possible 68"};
    EXPECT_EQ(result, With_variables(expected, result)) << Joined(result);
    EXPECT_TRUE(File_exists(Compile_fixture::Output(source, ".HEX")));
    std::string hex = Read_file(Compile_fixture::Output(source, ".HEX"));
    EXPECT_EQ(hex.rfind(":020000040000", 0), std::string::npos) << "INHX8M has no address records";
}

TEST(Compile_driver_with_gpasm, The_generated_device_data_gives_the_exact_assembler_and_result_files) {
    if (!Require_chip_tools()) return;
    Compile_fixture fixture{Generated_inc{}};
    ASSERT_TRUE(File_exists(Bin_folder() + "/INC/P16F84.INF")) << "device data not generated";
    fixture.Use_library("\tLIST p=16F84\r\n\tNop\r\n", 1);
    const std::string source = fixture.Write_source("prog.bas", {"START:", "' a comment", "LOOP:"});
    ASSERT_TRUE(fixture.Compile(source)) << Joined(Compile_fixture::Lines_of(Compile_fixture::Output(source, ".TNE")));

    const std::string expected_asm =
        ";*******************************************************\r\n"
        ";*               Code Produced by the                  *\r\n"
        ";*               QUARLO+ Compiler. Ver 2.0             *\r\n"
        ";*               BASIC for PICmicro devices            *\r\n"
        ";*               Written by the QUARLO developers      *\r\n"
        ";*******************************************************\r\n"
        "NOLIST\r\n"
        "\r\n"
        "\t#include \"" + Compile_fixture::Output(source, ".TNC") + "\" \r\n"
        "\r\n"
        "LIST\r\n"
        "F1_SOF equ $ ; PROG.BAS\r\n"
        "START\r\n"
        "LOOP\r\n"
        "\tEND\r\n"
        "\r\n";
    EXPECT_EQ(Read_file(Compile_fixture::Output(source, ".ASM")), expected_asm);

    Lines result = Compile_fixture::Lines_of(Compile_fixture::Output(source, ".TNE"));
    Lines expected = {"16F84,1,<v>,", "\tPROGRAM COMPILED OK. 1 Words used",
                      "\t<v> Variables used in the DEFAULT 16F84 from a possible 68"};
    EXPECT_EQ(result, With_variables(expected, result)) << Joined(result);
    EXPECT_EQ(Read_file(Compile_fixture::Output(source, ".TNE")).substr(0, 6), "16F84,");
    EXPECT_TRUE(File_exists(Compile_fixture::Output(source, ".HEX")));
}

// A 16-bit device's program is assembled against the library this compile
// writes, never against a file an earlier compile left beside it.
TEST(Compile_driver, A_16_bit_device_is_assembled_against_the_library_this_compile_writes) {
    Compile_fixture fixture{Generated_inc{}};
    ASSERT_TRUE(File_exists(Bin_folder() + "/INC/P18F452.INF")) << "device data not generated";
    Fake_gpasm gpasm({"", Listing_with_size(4, true), Small_hex(), 0});
    const std::string source = fixture.Write_source("prog.bas", {"DEVICE 18F452", "START:"});
    fixture.sources.write("prog.TNC", "; a library file of an earlier compile\r\n");
    EXPECT_TRUE(fixture.Compile(source)) << Joined(Compile_fixture::Lines_of(Compile_fixture::Output(source, ".TNE")));
    EXPECT_EQ(gpasm.Runs(), 1);
    const Lines library = Compile_fixture::Lines_of(Compile_fixture::Output(source, ".TNC"));
    ASSERT_FALSE(library.empty());
    for (const auto& line : library) EXPECT_EQ(line.find("earlier compile"), std::string::npos) << line;
    EXPECT_TRUE(std::any_of(library.begin(), library.end(),
                            [](const std::string& line) { return line.find("Start@") != std::string::npos; }))
        << "the library has its start-up code";
}

// Two compiles in one process: the second starts from a library record as
// empty as the first's. The first writes the real library, which notes
// where it placed PP0 on a 16F877A; the second, on a device whose RAM
// starts lower, writes no library of its own and must not be checked
// against the first's addresses.
TEST(Compile_driver, A_second_compile_in_one_process_keeps_no_library_address_of_the_first) {
    const Lines program = {"DIM A AS WORD", "A = A * A"};
    {
        Compile_fixture fixture{Generated_inc{}};
        Fake_gpasm gpasm({"", Listing_with_size(40), Small_hex(), 0});
        Lines source = {"DEVICE 16F877A"};
        source.insert(source.end(), program.begin(), program.end());
        ASSERT_TRUE(fixture.Compile(fixture.Write_source("first.bas", source)));
    }
    Compile_fixture fixture;
    Fake_gpasm gpasm({"", Listing_with_size(40), Small_hex(), 0});
    fixture.Use_library("\tNop\r\n", 10);
    const std::string source = fixture.Write_source("second.bas", program);
    EXPECT_TRUE(fixture.Compile(source)) << Joined(Compile_fixture::Lines_of(Compile_fixture::Output(source, ".TNE")));
}

TEST(Compile_driver_with_gpasm, A_source_path_with_blanks_and_shell_characters_is_one_argument) {
    if (!Require_chip_tools()) return;
    Compile_fixture fixture;
    fixture.Use_library("\tLIST p=16F84\r\n\tNop\r\n", 1);
    const std::string source = fixture.Write_source("a b;$(touch x)/prog one.bas", {"START:"});
    ASSERT_TRUE(fixture.Compile(source)) << Joined(Compile_fixture::Lines_of(Compile_fixture::Output(source, ".TNE")));
    EXPECT_TRUE(File_exists(Compile_fixture::Output(source, ".HEX")));
    EXPECT_FALSE(File_exists(fixture.sources.file("x")));
    EXPECT_EQ(Compile_fixture::Lines_of(Compile_fixture::Output(source, ".TNE"))[0].rfind("16F84,1,", 0), 0u);
}

// gpasm ends a quoted #include name at a double quote or a line break: a
// source with one in its folder or file name is refused before any pass,
// with one error that names the character, and gpasm never runs.
TEST(Compile_driver, A_name_the_assembler_cannot_take_is_refused_before_the_assembler) {
    struct Case {
        const char* name;
        const char* character;
    };
    const Case cases[] = {
        {"a\"b/prog.bas", "the character '\"'"},
        {"pro\"g.bas", "the character '\"'"},
        {"pro\ng.bas", "a line break (LF)"},
        {"a\nb/prog.bas", "a line break (LF)"},
        {"pro\rg.bas", "a carriage return (CR)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Compile_fixture fixture;
        Fake_gpasm gpasm({"", Listing_with_size(3), Small_hex(), 0});
        const std::string source = fixture.Write_source(c.name, {"START:"});
        EXPECT_FALSE(fixture.Compile(source));
        const Lines result = Compile_fixture::Lines_of(Compile_fixture::Output(source, ".TNE"));
        ASSERT_EQ(result.size(), 2u) << Joined(result);
        EXPECT_EQ(result[0], "ERROR");
        // The name stands on one line, its line breaks written \n and \r.
        const std::string shown =
            std::regex_replace(std::regex_replace(source, std::regex("\n"), "\\n"), std::regex("\r"), "\\r");
        EXPECT_EQ(result[1], "\tThe source's folder or file name " + shown + " holds " + c.character +
                                 ", which the assembler cannot read in its #include line. Rename the folder or the "
                                 "file without it.");
        EXPECT_EQ(gpasm.Runs(), 0);
        EXPECT_FALSE(File_exists(Compile_fixture::Output(source, ".ASM")));
    }
}

// A file name of 240 characters compiles: the loader's FILE_REF line that
// carries it is no source line, so no line-length warning comes of it.
TEST(Compile_driver_with_gpasm, A_240_character_file_name_compiles_without_a_line_length_warning) {
    if (!Require_chip_tools()) return;
    Compile_fixture fixture{Generated_inc{}};
    const std::string source =
        fixture.Write_source(std::string(236, 'n') + ".bas", {"DEVICE 16F877A", "DIM A AS BYTE", "A = 5", "END"});
    ASSERT_TRUE(fixture.Compile(source)) << Joined(Compile_fixture::Lines_of(Compile_fixture::Output(source, ".TNE")));
    const Lines result = Compile_fixture::Lines_of(Compile_fixture::Output(source, ".TNE"));
    EXPECT_EQ(result[0].rfind("16F877A,", 0), 0u) << Joined(result);
    for (const std::string& line : result) EXPECT_EQ(line.find("Line longer"), std::string::npos) << line;
    EXPECT_TRUE(File_exists(Compile_fixture::Output(source, ".HEX")));
}

// Every name the compiler and gpasm write beside the source, as a link to a
// file elsewhere, a dangling link into another folder, a FIFO or a link to a
// device: the compile succeeds, writes regular files under those names,
// leaves the linked file as it was and creates nothing outside the source's
// folder. gpasm's own lower-case names (it writes them in a folder of its
// run) are no output: an entry of such a name stays as it is.
TEST(Compile_driver_with_gpasm, Outputs_are_written_as_files_of_their_own_never_through_a_link) {
    if (!Require_chip_tools()) return;
    const char* names[] = {".ASM", ".TNC", ".TNE", ".HEX", ".LST", ".ERR", ".cod", ".hex", ".lst", ".err"};
    enum class Kind { link_to_file, dangling_link, fifo, link_to_device };
    const std::pair<Kind, const char*> kinds[] = {
        {Kind::link_to_file, "a link to a file elsewhere"},
        {Kind::dangling_link, "a dangling link"},
        {Kind::fifo, "a FIFO"},
        {Kind::link_to_device, "a link to /dev/zero"},
    };
    Compile_fixture fixture{Generated_inc{}};
    Temp_folder elsewhere;
    const std::string target = elsewhere.write("theirs.txt", "not the compiler's\n");
    const Lines program = {"DEVICE 16F877A", "DIM A AS BYTE", "A = 5", "END"};
    for (const char* name : names) {
        for (const auto& [kind, what] : kinds) {
            SCOPED_TRACE(std::string(name) + " as " + what);
            std::filesystem::remove_all(fixture.sources.path());
            std::filesystem::create_directories(fixture.sources.path());
            const std::string source = fixture.Write_source("prog.bas", program);
            const std::string at = Compile_fixture::Output(source, name);
            if (kind == Kind::link_to_file) std::filesystem::create_symlink(target, at);
            if (kind == Kind::dangling_link) std::filesystem::create_symlink(elsewhere.file("made.txt"), at);
            if (kind == Kind::link_to_device) std::filesystem::create_symlink("/dev/zero", at);
            if (kind == Kind::fifo) {
                ASSERT_EQ(::mkfifo(at.c_str(), 0600), 0);
            }
            {
                // The compile and gpasm take a second or two; one that opens
                // the FIFO and waits is let go after 30.
                Fifo_guard guard(at, std::chrono::seconds(30));
                EXPECT_TRUE(fixture.Compile(source))
                    << Joined(Compile_fixture::Lines_of(Compile_fixture::Output(source, ".TNE")));
                EXPECT_FALSE(guard.Stop()) << Fifo_guard::Waited(at);
            }
            EXPECT_EQ(Read_file(target), "not the compiler's\n");
            std::vector<std::string> outside;
            for (const auto& entry : std::filesystem::directory_iterator(elsewhere.path()))
                outside.push_back(entry.path().filename());
            EXPECT_EQ(outside, std::vector<std::string>{"theirs.txt"});
            for (const char* written : {".ASM", ".TNC", ".TNE", ".HEX", ".LST", ".cod"})
                EXPECT_TRUE(std::filesystem::is_regular_file(
                    std::filesystem::symlink_status(Compile_fixture::Output(source, written))))
                    << written;
            const bool gpasm_name = std::islower(static_cast<unsigned char>(name[1])) != 0 && std::string(name) != ".cod";
            if (gpasm_name) {
                EXPECT_EQ(std::filesystem::symlink_status(at).type(),
                          kind == Kind::fifo ? std::filesystem::file_type::fifo : std::filesystem::file_type::symlink);
            }
            for (const auto& entry : std::filesystem::directory_iterator(fixture.sources.path())) {
                if (gpasm_name && entry.path() == at) continue;
                EXPECT_TRUE(entry.is_regular_file() && !entry.is_symlink()) << entry.path();
            }
        }
    }
}

// A disk that fills while gpasm writes: gpasm ends with status 0 and leaves
// its outputs cut (a .cod of no bytes, a listing without its size line, an
// empty HEX). At every room left a compile either succeeds with the HEX and
// the figure of a compile with room, or fails: a result file (when it fits)
// that says why, and no HEX or .cod beside the source. Some room fails in
// the assembler's outputs; enough room succeeds.
TEST(Compile_driver_with_gpasm, A_disk_that_fills_during_the_assembler_never_gives_a_success_with_a_cut_output) {
    if (!Require_chip_tools()) return;
    Compile_fixture fixture{Generated_inc{}};
    Temp_folder folder;
    Small_disk disk(folder.file("disk"), 256);
    const std::string program = "DEVICE 16F877A\r\nDIM B AS BYTE\r\nB = 5\r\nEND\r\n";
    const std::string source = disk.File("prog.bas");
    // Each room is tried on the source and an earlier compile's result
    // file, whose page makes the room for this compile's result file.
    const auto Fresh = [&] {
        disk.Free_room();
        for (const std::string& name : disk.Entries()) std::filesystem::remove(disk.File(name));
        folder.write("disk/prog.bas", program);
        folder.write("disk/prog.TNE", "ERROR\r\n" + std::string(4000, ' ') + "\r\n");
    };
    Fresh();
    ASSERT_TRUE(fixture.Compile(source)) << Joined(Compile_fixture::Lines_of(Compile_fixture::Output(source, ".TNE")));
    const std::string first_line = Compile_fixture::Lines_of(Compile_fixture::Output(source, ".TNE"))[0];
    ASSERT_EQ(first_line.rfind("16F877A,", 0), 0u);
    ASSERT_NE(first_line.rfind("16F877A,0,", 0), 0u);
    const std::string hex = Read_file(Compile_fixture::Output(source, ".HEX"));
    int assembler_outputs_cut = 0;
    bool last_ok = false;
    for (const long long room : {2000LL, 6000LL, 10000LL, 14000LL, 20000LL, 28000LL, 36000LL, 44000LL, 52000LL,
                                 60000LL, 1LL << 20}) {
        SCOPED_TRACE("room for " + std::to_string(room) + " bytes");
        Fresh();
        bool ok = false;
        disk.While_room_for(room, [&] { ok = fixture.Compile(source); });
        const Lines result = File_exists(Compile_fixture::Output(source, ".TNE"))
                                 ? Compile_fixture::Lines_of(Compile_fixture::Output(source, ".TNE"))
                                 : Lines{};
        last_ok = ok;
        if (ok) {
            ASSERT_FALSE(result.empty());
            EXPECT_EQ(result[0], first_line);
            EXPECT_EQ(Read_file(Compile_fixture::Output(source, ".HEX")), hex);
            continue;
        }
        EXPECT_NE(fixture.port.state, "COMPILE SUCCESSFUL");
        EXPECT_FALSE(File_exists(Compile_fixture::Output(source, ".HEX")));
        EXPECT_FALSE(File_exists(Compile_fixture::Output(source, ".cod")));
        // The result file (its first form when the report did not fit)
        // says why.
        if (!result.empty()) {
            EXPECT_TRUE(result[0] == "ERROR" || result[0] == "ASSEMBLER ERROR" || result[0] == "ASSEMBLER ERRORS")
                << Joined(result);
            EXPECT_GE(result.size(), 2u) << Joined(result);
        }
        assembler_outputs_cut += std::any_of(result.begin(), result.end(), [](const std::string& line) {
            return line.rfind("\tThe assembler", 0) == 0 && line.find("the disk may be full") != std::string::npos;
        });
    }
    EXPECT_GT(assembler_outputs_cut, 0);
    EXPECT_TRUE(last_ok);
    // Nothing of the assembler's run is left on the disk.
    for (const std::string& name : disk.Entries()) EXPECT_NE(name.rfind(".quarlo-gpasm-", 0), 0u) << name;
}

// A program larger than program memory: the compile says it does not fit,
// how large it is, and the part's one limit (the memory less 2 words).
// Where the compiler's own words pass the end (1100 increments), before
// gpasm runs, with the least the program needs. Where only gpasm's listing
// shows it (900 increments and an ASM block's FILL of 200 words, which the
// compiler does not count): gpasm counts no word past the program memory,
// and on a 12-bit part the program overwrites the reset vector at its top;
// the figure is the highest word laid.
TEST(Compile_driver_with_gpasm, A_program_larger_than_program_memory_does_not_fit) {
    if (!Require_chip_tools()) return;
    Compile_fixture fixture{Generated_inc{}};
    const std::string head = "The program code does not fit in the PICmicro\\. Reduce the program size, or switch to "
                             "a larger device\\. The program needs ";
    for (const char* device : {"12F509", "16F84"}) {
        for (const bool counted : {true, false}) {
            SCOPED_TRACE(std::string(device) + (counted ? ": counted" : ": listed"));
            Lines lines = {std::string("DEVICE ") + device, "DIM X AS BYTE"};
            for (int i = 0; i < (counted ? 1100 : 900); ++i) lines.push_back("X = X + 1");
            if (!counted) lines.insert(lines.end(), {"ASM", "\tfill 0, 200", "ENDASM"});
            const std::string source = fixture.Write_source(std::string("big") + device + ".bas", lines);
            EXPECT_FALSE(fixture.Compile(source));
            Lines result = Compile_fixture::Lines_of(Compile_fixture::Output(source, ".TNE"));
            ASSERT_EQ(result.size(), 2u) << Joined(result);
            EXPECT_EQ(result[0], "ERROR");
            EXPECT_TRUE(std::regex_match(
                result[1], std::regex(head + (counted ? "at least 11[0-9][0-9] words; at most 1022 words are available\\."
                                                      : "11[0-9][0-9] words; at most 1022 words are available\\."))))
                << result[1];
            EXPECT_EQ(File_exists(Compile_fixture::Output(source, ".ERR")), !counted) << "gpasm ran";
            EXPECT_FALSE(File_exists(Compile_fixture::Output(source, ".HEX")));
        }
    }
}

// A program that runs on far past the end of program memory needs its own
// words, up to its last one, whatever gpasm's listing shows on the way: on
// the parts with a data EEPROM area inside its reach (the 8K-word 14-bit
// parts at 0x2100, the 12F519 and 16F526 at 0x400) gpasm lists the words
// laid there as bytes, two to a word, at byte addresses. The parts without
// such an area, and the 16-bit core (bytes), are the control.
TEST(Compile_driver_with_gpasm, A_program_far_past_the_end_needs_its_own_words) {
    if (!Require_chip_tools()) return;
    struct Case {
        const char* device;
        Lines tail;      // after DEVICE and DIM B AS BYTE
        int needs;       // one past the program's last word (byte on the 16-bit core)
        int available;   // program memory less 2
    };
    const auto incrementing = [](int org, int count) {
        Lines lines = {"ORG " + std::to_string(org)};
        lines.insert(lines.end(), static_cast<std::size_t>(count), "B = B + 1");
        return lines;
    };
    const Case cases[] = {
        {"16F877A", incrementing(8100, 400), 8500, 8190},
        {"16F877A", {"ORG 8100", "@ fill 0, 909"}, 9009, 8190},
        {"16F877A", incrementing(8100, 150), 8250, 8190},
        {"16F877A", incrementing(8100, 700), 8800, 8190},
        {"16F887", incrementing(8100, 400), 8500, 8190},
        {"16F876", incrementing(8100, 400), 8500, 8190},
        {"16F77", incrementing(8100, 400), 8500, 8190},
        {"12F519", incrementing(1000, 30), 1030, 1022},
        {"16F526", {"ORG 1000", "@ fill 0, 50"}, 1050, 1022},
        {"16C57", incrementing(2000, 100), 2100, 2046},
        {"18F452", incrementing(32700, 100), 32900, 32766},
    };
    Compile_fixture fixture{Generated_inc{}};
    for (const auto& c : cases) {
        const std::string what = std::string(c.device) + ": " + c.tail[0] + ", " + c.tail[1] + " ...";
        SCOPED_TRACE(what);
        Lines program = {std::string("DEVICE ") + c.device, "DIM B AS BYTE"};
        program.insert(program.end(), c.tail.begin(), c.tail.end());
        const std::string source = fixture.Write_source("far.bas", program);
        EXPECT_FALSE(fixture.Compile(source));
        const char* unit = std::string(c.device).rfind("18F", 0) == 0 ? " bytes" : " words";
        const Lines expected = {"ERROR", "The program code does not fit in the PICmicro. Reduce the program size, or "
                                         "switch to a larger device. The program needs " +
                                             std::to_string(c.needs) + unit + "; at most " +
                                             std::to_string(c.available) + unit + " are available."};
        EXPECT_EQ(Compile_fixture::Lines_of(Compile_fixture::Output(source, ".TNE")), expected);
        EXPECT_FALSE(File_exists(Compile_fixture::Output(source, ".HEX")));
    }
}

// A page guard that moves a LOOKUP table to the next page can place it past
// the end of program memory while gpasm's count of used words stays below
// the size (the gap the guard skips holds no word): the highest address the
// assembler placed decides, the refusal names the part's limit (the memory
// less 2 words), and no HEX is left.
Lines Incrementing(const std::string& device, int count) {
    Lines lines = {"DEVICE " + device, "DIM X AS BYTE", "DIM Y AS BYTE"};
    for (int i = 0; i < count; ++i) lines.push_back("X = X + 1");
    return lines;
}

std::string Entries(int count) {
    std::string list;
    for (int i = 0; i < count; ++i) list += (i ? "," : "") + std::to_string(i);
    return list;
}

// Subroutines of one LOOKUP each, called in turn: each table must stand in
// the lower half of a 512-word page, so they spread over the pages.
Lines Lookup_subroutines(const std::string& device, int count, int entries) {
    Lines lines = {"DEVICE " + device, "DIM X AS BYTE", "DIM Y AS BYTE"};
    for (int i = 0; i < count; ++i) lines.push_back("GOSUB S" + std::to_string(i));
    lines.push_back("STOP");
    for (int i = 0; i < count; ++i)
        lines.insert(lines.end(), {"S" + std::to_string(i) + ":", "LOOKUP X, [" + Entries(entries) + "], Y", "RETURN"});
    return lines;
}

Lines With_lookup(Lines lines, int entries) {
    lines.push_back("LOOKUP X, [" + Entries(entries) + "], Y");
    lines.push_back("END");
    return lines;
}

TEST(Compile_driver_with_gpasm, A_table_placed_past_the_end_of_program_memory_does_not_fit) {
    if (!Require_chip_tools()) return;
    struct Case {
        const char* what;
        Lines program;
        int words;  // the device's program memory
    };
    const Case cases[] = {
        {"16F505: 800 words of code move the table to 0x400", With_lookup(Incrementing("16F505", 800), 20), 1024},
        {"12F508: a LOOKUP in the upper half of its one page", With_lookup(Incrementing("12F508", 300), 3), 512},
        {"12F509: 17 LOOKUP subroutines", Lookup_subroutines("12F509", 17, 40), 1024},
        {"16F628A: a table past 0x7FF", With_lookup(Incrementing("16F628A", 2000), 60), 2048},
    };
    Compile_fixture fixture{Generated_inc{}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string source = fixture.Write_source("past.bas", c.program);
        EXPECT_FALSE(fixture.Compile(source));
        const Lines result = Compile_fixture::Lines_of(Compile_fixture::Output(source, ".TNE"));
        ASSERT_EQ(result.size(), 2u) << Joined(result);
        EXPECT_EQ(result[0], "ERROR");
        std::smatch match;
        ASSERT_TRUE(std::regex_match(result[1], match,
                                     std::regex("The program code does not fit in the PICmicro\\. Reduce the program "
                                                "size, or switch to a larger device\\. The program needs ([0-9]+) "
                                                "words; at most " +
                                                std::to_string(c.words - 2) + " words are available\\.")))
            << result[1];
        EXPECT_GT(std::stoi(match[1]), c.words);
        EXPECT_FALSE(File_exists(Compile_fixture::Output(source, ".HEX")));
    }
}

// Within the part all is as before: the 12-bit reset word at the top of
// program memory, a table moved to the second page, and ID words, which a
// 12-bit part keeps right after its program memory, are no code past the end.
TEST(Compile_driver_with_gpasm, Tables_and_ID_words_within_the_part_fit) {
    if (!Require_chip_tools()) return;
    Lines ids = With_lookup(Incrementing("12F509", 10), 3);
    ids.insert(ids.end() - 1, {"ASM", "\t__idlocs 0x1234", "ENDASM"});
    const Lines programs[] = {
        With_lookup(Incrementing("16F505", 300), 20),
        Lookup_subroutines("12F509", 7, 40),
        ids,
    };
    Compile_fixture fixture{Generated_inc{}};
    for (const auto& program : programs) {
        const std::string source = fixture.Write_source("fits.bas", program);
        EXPECT_TRUE(fixture.Compile(source)) << Joined(Compile_fixture::Lines_of(Compile_fixture::Output(source, ".TNE")));
        EXPECT_TRUE(File_exists(Compile_fixture::Output(source, ".HEX"))) << program[0];
    }
}

TEST(Compile_driver_with_gpasm, A_program_with_DEVICE_compiles_with_its_library_and_assembles) {
    if (!Require_chip_tools()) return;
    Compile_fixture fixture{Generated_inc{}};
    ASSERT_TRUE(File_exists(Bin_folder() + "/INC/P16F877A.INF")) << "device data not generated";
    const std::string source = fixture.Write_source("prog.bas", {"DEVICE 16F877A", "START:", "' a comment"});
    ASSERT_TRUE(fixture.Compile(source)) << Joined(Compile_fixture::Lines_of(Compile_fixture::Output(source, ".TNE")));
    Lines result = Compile_fixture::Lines_of(Compile_fixture::Output(source, ".TNE"));
    ASSERT_EQ(result.size(), 3u) << Joined(result);
    EXPECT_TRUE(std::regex_match(result[0], std::regex("^16F877A,[1-9][0-9]*,[0-9]+,$"))) << result[0];
    const std::string code = result[0].substr(8, result[0].find(',', 8) - 8);
    EXPECT_EQ(result[1], "\tPROGRAM COMPILED OK. " + code + " Words used");
    EXPECT_EQ(result[2], With_variables({"\t<v> Variables used in the 16F877A from a possible 368"}, result)[0]);
    EXPECT_TRUE(File_exists(Compile_fixture::Output(source, ".TNC")));
    EXPECT_TRUE(File_exists(Compile_fixture::Output(source, ".HEX")));
}

}  // namespace
}  // namespace quarlo::test
