// Whole programs through the driver with the dispatcher in the line
// compiler: the result file after DEVICE, the bootloader warning, the CONFIG
// word in the HEX file, and a program of labels, inline mnemonics, a DJNZ
// loop and a macro that gpasm assembles.
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <sstream>

#include "Dispatch_test_support.h"
#include "driver/Compile_driver.h"
#include "source/File_paths.h"
#include "driver/Pass_loop.h"
#include "driver/Process_runner.h"
#include "support/Compile_fixture.h"
#include "support/Fake_gpasm.h"
#include "support/Simulator.h"

namespace quarlo::test {
namespace {

using Lines = std::vector<std::string>;

// A compile through the driver, every statement going to the dispatcher.
struct Dispatch_program {
    // The Generated_inc form hands the tag on to the fixture, and the other uses the fixture's
    // default. The fixture is a member, so it is built before Install runs in either case.
    explicit Dispatch_program(Generated_inc) : fixture(Generated_inc{}) { Install(); }
    Dispatch_program() { Install(); }
    void Install() {
        Install_expression_services();
        // The hook is shared by the whole line compiler and not owned by this object. The lambda
        // captures nothing, so it does not depend on this object's lifetime.
        Line_compiler_hooks.Compile_statement = [] { Dispatch_statement(); };
    }
    // The library file: the device's processor line and its symbols.
    void Use_device_library(const std::string& device) {
        // The text names the processor and then includes the matching .lpb file by its full path
        // under Bin_folder, so the same device name has to fit both lines.
        fixture.Use_library("\tLIST p=" + device + "\r\n\t#include \"" + Bin_folder() + "/INC/P" + device +
                                ".lpb\"\r\n",
                            1);
    }
    bool Compile(const Lines& lines) {
        // The path is kept because Result and Asm derive the names of their output files from it;
        // call Compile before either of them.
        source = fixture.Write_source("prog.bas", lines);
        return fixture.Compile(source);
    }
    Lines Result() const { return Compile_fixture::Lines_of(Compile_fixture::Output(source, ".TNE")); }
    std::string Asm() const { return Read_file(Compile_fixture::Output(source, ".ASM")); }

    Compile_fixture fixture;
    std::string source;
};

TEST(Dispatch_program, ASuccessfulCompileNamesTheDeviceOfDevice) {
    // Without the chip tools the test ends here and none of the checks below are made.
    if (!Require_chip_tools()) return;
    Dispatch_program program{Generated_inc{}};
    program.Use_device_library("16F877A");
    ASSERT_TRUE(program.Compile({"DEVICE 16F877A", "START:"})) << Compile_fixture::Joined(program.Result());
    const Lines result = program.Result();
    // This has to be an ASSERT: the lines below index the first three entries, which a failed
    // compile might not supply.
    ASSERT_EQ(result.size(), 3u) << Compile_fixture::Joined(result);
    // The two numbers are left open, so a change in code size does not break the test; the device
    // name and the closing comma are fixed.
    EXPECT_TRUE(std::regex_match(result[0], std::regex("^16F877A,[0-9]+,[0-9]+,$"))) << result[0];
    EXPECT_TRUE(result[1].starts_with("\tPROGRAM COMPILED OK. ")) << result[1];
    EXPECT_TRUE(std::regex_match(result[2], std::regex("^\t[0-9]+ Variables used in the 16F877A from a possible 368$")))
        << result[2] << ": no DEFAULT after DEVICE";
}

TEST(Dispatch_program, AnUnknownDeviceIsAFatalError) {
    Dispatch_program program{Generated_inc{}};
    program.Use_device_library("16F877A");
    EXPECT_FALSE(program.Compile({"DEVICE 16F999", "START:"}));
    // The whole result is compared, so the error must be the only line after ERROR, with no device
    // line or success line.
    const Lines expected = {"ERROR", "\t'16F999' PICmicro device not recognised by the compiler."};
    EXPECT_EQ(program.Result(), expected) << Compile_fixture::Joined(program.Result());
}

// 16F877A: 8192 words, flash capable; the bootloader keeps the top 256.
TEST(Dispatch_program, TheBootloaderWarningFollowsTheBootloaderSetting) {
    struct Case {
        const char* declare;
        bool warned;
    };
    // The REM line leaves the bootloader setting at its default and keeps both programs the same
    // length, so the DECLARE is the only real difference.
    for (const Case c : {Case{"REM default bootloader", true}, Case{"DECLARE BOOTLOADER OFF", false}}) {
        Dispatch_program program{Generated_inc{}};
        Fake_gpasm gpasm({"", Listing_with_size(8000), Small_hex(), 0});
        program.Use_device_library("16F877A");
        ASSERT_TRUE(program.Compile({"DEVICE 16F877A", c.declare, "START:"})) << Compile_fixture::Joined(program.Result());
        const Lines result = program.Result();
        const bool warned =
            std::find(result.begin(), result.end(),
                      "\tWarning! Code will overwrite bootloader routine at top of program area.") != result.end();
        EXPECT_EQ(warned, c.warned) << c.declare << "\n" << Compile_fixture::Joined(result);
    }
}

// The config word of a HEX file (INHX8M, word address 0x2007).
std::optional<int> Config_word(const std::string& hex_path) {
    const std::string text = Read_file(hex_path);
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line)) {
        // The shortest record has 11 characters: the colon, two for the count, four for the
        // address, two for the type and two for the checksum. Shorter lines could not be cut up as
        // below.
        if (line.size() < 11 || line[0] != ':') continue;
        const int count = std::stoi(line.substr(1, 2), nullptr, 16);
        const int address = std::stoi(line.substr(3, 4), nullptr, 16);
        // Data starts at character 9 with two digits a byte, so byte i is at 9 + 2 * i. The step
        // is one program word, and i + 1 < count makes sure that its high byte exists.
        for (int i = 0; i + 1 < count; i += 2) {
            // The file counts bytes, so word 0x2007 is at byte 0x400E. In a record of 16 bytes
            // that starts at 0x4000 it is found at i = 14, with its low byte at character 37 and
            // its high byte at 39.
            if (address + i != 0x2007 * 2) continue;
            const int low = std::stoi(line.substr(9 + 2 * i, 2), nullptr, 16);
            const int high = std::stoi(line.substr(11 + 2 * i, 2), nullptr, 16);
            return low | (high << 8);
        }
    }
    // An empty result keeps a file without a config word apart from one whose word is 0.
    return std::nullopt;
}

// Assembles text with gpasm as the compiler runs it and returns the config word.
std::optional<int> Assembled_config_word(const std::string& text, std::string& errors) {
    Temp_folder folder;
    const std::string path = folder.write("CFG.ASM", text);
    Process_options options;
    options.working_folder = folder.path();
    options.discard_output = true;
    // The inhx8m format is the one Config_word takes apart, and the decimal radix is needed
    // because CONFIG writes plain decimal numbers such as 16241.
    Run_process({"gpasm", "-i", "-k", "-a", "inhx8m", "-w", "2", "-r", "dec", path}, options);
    // The error text is read before the HEX file is looked for, so the caller can print it even
    // when nothing was assembled.
    errors = Read_file(folder.file("CFG.err")) + Read_file(folder.file("cfg.err"));
    for (const auto& entry : std::filesystem::directory_iterator(folder.path()))
        if (To_upper(entry.path().extension().string()) == ".HEX") return Config_word(entry.path().string());
    return std::nullopt;
}

TEST(Dispatch_program, TheConfigWordEqualsTheOneGputilsGivesForTheSameFuses) {
    if (!Require_chip_tools()) return;
    // This runs the statement only to fill Settings.Config_text, which is then pasted into a small
    // assembler program below.
    Messages_of_passes_3_and_4(14, "CONFIG XT_OSC, WDT_OFF");
    ASSERT_EQ(Messages_text(), "");
    const std::string head = "\tLIST p=16F877A\n";
    std::string errors;
    const auto ours = Assembled_config_word(head + "\t#include \"" + Bin_folder() + "/INC/P16F877A.lpb\"\n" +
                                                Settings.Config_text + "\n\tORG 0\n\tNop\n\tEND\n",
                                            errors);
    ASSERT_TRUE(ours.has_value()) << Settings.Config_text << "\n" << errors;
    // The reference differs in its include file and its __CONFIG line alone. The gputils names
    // carry a leading underscore, which those in our library do not.
    const auto gputils = Assembled_config_word(
        head + "\t#include <p16f877a.inc>\n\t__CONFIG _XT_OSC & _WDT_OFF\n\tORG 0\n\tNop\n\tEND\n", errors);
    ASSERT_TRUE(gputils.has_value()) << errors;
    EXPECT_EQ(*ours, *gputils) << Settings.Config_text;
    // Equality alone would also hold if neither CONFIG line had any effect. An erased word,
    // 0x3FFF, would give 3 and 4 in these two checks instead of 1 and 0.
    EXPECT_EQ(*ours & 0x3, 0x1) << "XT oscillator";
    EXPECT_EQ(*ours & 0x4, 0x0) << "watchdog off";
}

TEST(Dispatch_program, LabelsMnemonicsADjnzLoopAndAMacroAssemble) {
    if (!Require_chip_tools()) return;
    Dispatch_program program{Generated_inc{}};
    program.Use_device_library("16F84");
    const Lines source = {
        "DEVICE 16F84",
        "LOOPS VAR BYTE",
        "TOTAL VAR BYTE",
        "ADDTO MACRO DEST, AMOUNT",
        "    INCF TOTAL, F",
        "ENDM",
        "START:",
        "    CLRF TOTAL",
        "    MOVLW 10",
        "    MOVWF LOOPS",
        "LOOP:",
        "    ADDTO TOTAL, 3",
        "    BSF STATUS, C",
        "    NOP",
        "    DJNZ LOOPS, LOOP",
        "    ADDTO",
        "    END",
    };
    // The outcome is kept until the assembler text has been read, so that a failure can print both
    // the result file and that text.
    const bool ok = program.Compile(source);
    const std::string assembler = program.Asm();
    ASSERT_TRUE(ok) << Compile_fixture::Joined(program.Result()) << assembler;
    // The macro header is filled up to 15 parameters, M@P3 to M@P15 after the two named ones, and
    // a call writes a dot for each argument it leaves out. The first entry is two adjacent
    // literals that join into one line. The 16F84 has a single code page, so DJNZ becomes a plain
    // Decfsz and Goto.
    for (const char* line : {"ADDTO\tMacro DEST,AMOUNT,M@P3,M@P4,M@P5,M@P6,M@P7,M@P8,M@P9,M@P10,M@P11,M@P12,"
                             "M@P13,M@P14,M@P15",
                             "\tADDTO TOTAL,3,.,.,.,.,.,.,.,.,.,.,.,.,.", "Variable PRM_1=0,PRM_2=8",
                             "\tADDTO  .,.,.,.,.,.,.,.,.,.,.,.,.,.,.", "\tDecfsz LOOPS,F", "\tGoto LOOP",
                             "\tEndm", "\tSleep"})
        EXPECT_NE(assembler.find(line), std::string::npos) << line << "\n" << assembler;
    EXPECT_TRUE(program.Result().at(0).starts_with("16F84,")) << Compile_fixture::Joined(program.Result());
}

}  // namespace
}  // namespace quarlo::test

namespace quarlo::test {
namespace {

// On the chip: a macro called in a DJNZ loop runs once per pass of the loop.
// One page (Decfsz, Incfsz) and four pages (the byte generators and a bit
// jump) give the same loop.
TEST(Dispatch_program, ADjnzLoopCallingAMacroRunsOnTheChip) {
    if (!Require_chip_tools()) return;
    // The start value is text because it is pasted into the source. DJNZ counts 5 down to 0; IJNZ
    // counts 251 up until the byte wraps at 256, which also takes five steps.
    struct Loop {
        const char* word;
        const char* start;
    };
    for (const char* device : {"16F84", "16F877A"})
    for (const Loop loop : {Loop{"DJNZ", "5"}, Loop{"IJNZ", "251"}}) {
        // DONE jumps to itself, so the program stays at the label where the simulation is told to
        // stop and cannot run on into empty memory.
        const std::string source = std::string("DEVICE ") + device +
                                   "\r\n"
                                   "TOTAL VAR BYTE\r\n"
                                   "LOOPS VAR BYTE\r\n"
                                   "ADDTO MACRO\r\n"
                                   "    INCF TOTAL, F\r\n"
                                   "ENDM\r\n"
                                   "    CLRF TOTAL\r\n"
                                   "    MOVLW " + loop.start + "\r\n"
                                   "    MOVWF LOOPS\r\n"
                                   "AGAIN:\r\n"
                                   "    ADDTO\r\n"
                                   "    " + loop.word + " LOOPS, AGAIN\r\n"
                                   "DONE:\r\n"
                                   "    JUMP DONE\r\n";
        std::string output;
        const Simulation sim = Simulate_basic(source, Simulation_options::For(device, "DONE"), &output);
        // A failure here ends the whole test, including the combinations of device and word not
        // yet tried, since the values below mean nothing without a completed run.
        ASSERT_TRUE(sim.ok()) << device << " " << loop.word << "\n" << output << sim.log;
        EXPECT_TRUE(sim.reached_label) << device << " " << loop.word;
        // TOTAL counts the macro calls and LOOPS must have come to rest at 0, so a loop that runs
        // once too often or too seldom is caught.
        EXPECT_EQ(sim.byte("TOTAL"), 5) << device << " " << loop.word;
        EXPECT_EQ(sim.byte("LOOPS"), 0) << device << " " << loop.word;
    }
}

}  // namespace
}  // namespace quarlo::test
