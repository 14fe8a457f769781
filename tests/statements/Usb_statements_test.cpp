// USBINIT, USBIN and USBOUT: the calls, arguments and jumps they write for a
// device with on-board USB, their messages, the refusal on other devices,
// and the one error that names the USB support files a compile cannot find.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Chip_program.h"
#include "source/File_paths.h"

namespace quarlo::test {
namespace {

using Lines = std::vector<std::string>;

// A 14-bit device with on-board USB (hand-written device file). The library
// is replaced by an empty one so that the program's own code is seen alone.
struct Usb_program {
    // with_files: the USB support files stand in INC/USB (they do not come
    // with the compiler; empty stand-ins do for the statements).
    explicit Usb_program(bool with_files = true) : fixture({Usb_device()}) {
        fixture.Use_library("", 0);
        if (with_files)
            for (const char* file : {"USB_DEFS.INC", "USB_CH9.ASM", "HIDCLASS.ASM", "DESC.ASM"})
                fixture.base.write(std::string("INC/USB/") + file, "");
    }

    static Test_device Usb_device() {
        Test_device device;
        device.name = "16C745";
        device.usb = 1;
        device.variable_ram = 300;
        return device;
    }

    bool Compile(const Lines& body) {
        Lines lines = {"DEVICE 16C745", "DECLARE USB_DESCRIPTOR \"DESC.ASM\"", "DIM BUF[8] AS BYTE",
                       "DIM N AS BYTE", "DIM NW AS WORD", "DIM ND AS DWORD"};
        lines.insert(lines.end(), body.begin(), body.end());
        lines.push_back("FAILED:");
        source = fixture.Write_source("usb.bas", lines);
        return fixture.Compile(source);
    }
    std::string Asm() const { return Read_file(Compile_fixture::Output(source, ".ASM")); }
    std::string Report() const {
        std::string text;
        for (const auto& line : Compile_fixture::Lines_of(Compile_fixture::Output(source, ".TNE")))
            text += "  [" + line + "]\n";
        return text;
    }

    Compile_fixture fixture;
    std::string source;
};

// The lines appear in this order in the text (each a whole line).
::testing::AssertionResult Has_in_order(const std::string& text, const Lines& lines) {
    std::size_t at = 0;
    for (const auto& line : lines) {
        const std::size_t found = text.find(line + "\r\n", at);
        if (found == std::string::npos)
            return ::testing::AssertionFailure() << "missing or out of order: " << line << "\n" << text;
        at = found + line.size();
    }
    return ::testing::AssertionSuccess();
}

TEST(Usb_statements, EachStatementWritesItsCallsArgumentsAndJumps) {
    struct Case {
        const char* what;
        Lines body;
        Lines expected;
    };
    const Case cases[] = {
        {"USBIN endpoint 1 into a BYTE count",
         {"USBIN 1, BUF, N, FAILED"},
         {"\tMovlw BUF", "\tMovwf FSR", "\tCall GetUSB1", "\tCall i@nt", "\tBtfss STATUS,0", "\tGoto FAILED",
          "\tMovwf _N"}},
        {"USBIN of another endpoint clears a WORD count's high byte",
         {"USBIN 3, BUF, NW, FAILED"},
         {"\tCall GetUSB2", "\tCall i@nt", "\tClrf NWH", "\tMovwf NW"}},
        {"USBIN into a DWORD count", {"USBIN 0, BUF, ND, FAILED"}, {"\tCall GetUSB2", "\tClrf NDHHH", "\tMovwf ND"}},
        {"USBOUT sends the low byte of the length from the buffer's address",
         {"USBOUT 2, BUF, 300, FAILED"},
         {"\tMovwf FSR", "\tMovlw 44", "\tCall PutUSB2", "\tCall i@nt", "\tBtfss STATUS,0", "\tGoto FAILED"}},
        {"USBINIT waits for the configured state; two get two labels",
         {"USBINIT", "USBINIT"},
         {"\tMovlw 16", "\tCall dl@us", "\tCall Init@USB", "us@lb1", "\tMovfw USWSTAT", "\tAndlw 3",
          "\tXorlw CONFIG#STATE", "\tBtfss STATUS,2", "\tGoto us@lb1", "us@lb2", "\tGoto us@lb2"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Usb_program program;
        program.Compile(c.body);
        EXPECT_TRUE(Has_in_order(program.Asm(), c.expected)) << program.Report();
    }
}

TEST(Usb_statements, WrongArgumentsAreReportedAndWriteNoCall) {
    struct Case {
        const char* statement;
        const char* message;
    };
    const Case cases[] = {
        {"USBIN N, BUF, N, FAILED", "ENDPOINT value must be a single constant"},
        {"USBIN 1 + 1, BUF, N, FAILED", "ENDPOINT value must be a single constant"},
        {"USBIN 1, N, N, FAILED", "BUFFER variable must be an ARRAY type"},
        {"USBIN 1, BUF, N + 1, FAILED", "BUFFER COUNT must be a single variable type"},
        {"USBIN 1, BUF, 5, FAILED", "BUFFER COUNT variable must be of a suitable type"},
        {"USBIN 1, BUF, N, NOWHERE", "Label 'NOWHERE' not found"},
        {"USBIN 1, BUF, N, FAILED + 1", "LABEL must be a valid BASIC label name"},
        {"USBIN 1, BUF, N", "Comma"},
        {"USBOUT 1, BUF, N, FAILED", "BUFFER Length must be a single constant"},
        {"USBOUT 1, BUF, 8, FAILED X", "Unrecognised character"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.statement);
        Usb_program program;
        EXPECT_FALSE(program.Compile({c.statement}));
        EXPECT_NE(program.Report().find(c.message), std::string::npos) << program.Report();
        const std::string text = program.Asm();
        EXPECT_EQ(text.find("USB1"), std::string::npos) << text;
    }
}

TEST(Usb_statements, NeedTheDescriptorAndAUsbDevice) {
    Usb_program without_descriptor;
    without_descriptor.source = without_descriptor.fixture.Write_source(
        "usb.bas", {"DEVICE 16C745", "DIM BUF[8] AS BYTE", "DIM N AS BYTE", "USBIN 1, BUF, N, X", "X:", "USBINIT"});
    EXPECT_FALSE(without_descriptor.fixture.Compile(without_descriptor.source));
    EXPECT_NE(without_descriptor.Report().find("USB DECRIPTOR FILE has not been specified"), std::string::npos)
        << without_descriptor.Report();

    Chip_program other;
    EXPECT_FALSE(other.Compile({"DEVICE 16F877A", "DIM BUF[8] AS BYTE", "DIM N AS BYTE", "USBIN 1, BUF, N, X", "X:"}));
    EXPECT_NE(other.Report().find("PICmicro device does not support USB"), std::string::npos) << other.Report();
}

// Without the USB support files the first USB statement names the first
// missing file and the folder it belongs in, once; the later USB statements
// say nothing more.
TEST(Usb_statements, MissingSupportFilesAreOneErrorAtTheFirstUsbStatement) {
    struct Case {
        const char* what;
        Lines files;  // in INC/USB
        std::string message;
    };
    const std::string also = " (also missing: USB_CH9.ASM, HIDCLASS.ASM, DESC.ASM)";
    const Case cases[] = {
        {"none of them", {}, "Cannot find USB_DEFS.INC file. Make sure it's in the INC/USB folder (USBDIR): the USB "
                             "support files do not come with the compiler" + also},
        {"the class file and the descriptor",
         {"USB_DEFS.INC", "USB_CH9.ASM"},
         "Cannot find HIDCLASS.ASM file. Make sure it's in the INC/USB folder (USBDIR): the USB support files do "
         "not come with the compiler (also missing: DESC.ASM)"},
        {"the descriptor alone",
         {"USB_DEFS.INC", "USB_CH9.ASM", "HIDCLASS.ASM"},
         "Cannot find USB descriptor file DESC.ASM. Make sure it's beside the program or in the INC/USB folder "
         "(USBDIR)"},
    };
    for (const auto& c : cases) {
        for (const char* first : {"USBIN 1, BUF, N, FAILED", "USBOUT 1, BUF, 8, FAILED", "USBINIT"}) {
            SCOPED_TRACE(std::string(c.what) + ": " + first);
            Usb_program program(false);
            for (const auto& file : c.files) program.fixture.base.write("INC/USB/" + file, "");
            EXPECT_FALSE(program.Compile({first, "USBIN 2, BUF, N, FAILED", "USBOUT 2, BUF, 8, FAILED", "USBINIT"}));
            std::string message = c.message;
            message.replace(message.find("USBDIR"), 6, program.fixture.base.path() + "/INC/USB");
            // The last USBINIT compiles on and warns of its default class file.
            const Lines expected = {"ERROR", "Error at Line [7]\tIn file [usb.bas]\t\t*** " + message + "! ***",
                                    "\tWarning!\t*** Defaulting to HIDCLASS.ASM for USB CLASS File ***"};
            EXPECT_EQ(Compile_fixture::Lines_of(Compile_fixture::Output(program.source, ".TNE")), expected)
                << program.Report();
        }
    }
}

// A program without USB statements on a USB part needs none of the USB
// support files: it compiles and assembles through the real library.
TEST(Usb_statements, AProgramWithoutUsbStatementsNeedsNoUsbFiles) {
    Compile_fixture fixture{Generated_inc{}};
    const std::string source =
        fixture.Write_source("plain.bas", {"DEVICE 16C745", "DIM B AS BYTE", "B = 5", "PORTB = B", "END"});
    EXPECT_TRUE(fixture.Compile(source)) << Compile_fixture::Joined(
        Compile_fixture::Lines_of(Compile_fixture::Output(source, ".TNE")));
    EXPECT_TRUE(File_exists(Compile_fixture::Output(source, ".HEX")));
}

// A descriptor beside the program is found there.
TEST(Usb_statements, ADescriptorBesideTheProgramIsFound) {
    Usb_program program(false);
    for (const char* file : {"USB_DEFS.INC", "USB_CH9.ASM", "HIDCLASS.ASM"})
        program.fixture.base.write(std::string("INC/USB/") + file, "");
    program.fixture.sources.write("DESC.ASM", "");
    program.Compile({"USBIN 1, BUF, N, FAILED"});
    EXPECT_TRUE(Has_in_order(program.Asm(), {"\tCall GetUSB1"})) << program.Report();
}

// On the 16-bit core the buffer's address goes into FSR0L and FSR0H (the
// compile then stops: there is no 16-bit library, but the .ASM is written).
TEST(Usb_statements, TheSixteenBitCorePointsFsr0AtTheBuffer) {
    Compile_fixture fixture(std::vector<Test_device>{});
    fixture.base.write("INC/P18F4550.INF", Read_file(Bin_folder() + "/INC/P18F4550.INF"));
    for (const char* file : {"USB_DEFS.INC", "USB_CH9.ASM", "HIDCLASS.ASM", "DESC.ASM"})
        fixture.base.write(std::string("INC/USB/") + file, "");
    const std::string source = fixture.Write_source(
        "usb.bas", {"DEVICE 18F4550", "DECLARE USB_DESCRIPTOR \"DESC.ASM\"", "DIM PAD[249] AS BYTE",
                    "DIM PAD2[200] AS BYTE", "DIM BUF[8] AS BYTE", "DIM N AS BYTE", "USBIN 1, BUF, N, FAILED",
                    "USBOUT 2, BUF, 8, FAILED", "FAILED:"});
    fixture.Compile(source);
    const std::string text = Read_file(Compile_fixture::Output(source, ".ASM"));
    ASSERT_FALSE(text.empty()) << Compile_fixture::Joined(Compile_fixture::Lines_of(Compile_fixture::Output(source, ".TNE")));
    EXPECT_EQ(text.find("FSR\r\n"), std::string::npos) << text;
    // BUF lies past the first 256 bytes: both address bytes are loaded.
    const std::size_t at = text.find("BUF Equ ");
    ASSERT_NE(at, std::string::npos) << text;
    const int address = std::stoi(text.substr(at + 8));
    ASSERT_GE(address, 256);
    const Lines pointer = {"\tMovlw " + std::to_string(address & 255), "\tMovwf FSR0L",
                           "\tMovlw " + std::to_string(address >> 8), "\tMovwf FSR0H"};
    Lines in = pointer;
    in.push_back("\tF@Call GetUSB1");
    EXPECT_TRUE(Has_in_order(text, in));
    Lines out = pointer;
    out.push_back("\tMovlw 8");
    out.push_back("\tF@Call PutUSB2");
    EXPECT_TRUE(Has_in_order(text, out));
}

}  // namespace
}  // namespace quarlo::test
