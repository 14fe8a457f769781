// USBINIT, USBIN and USBOUT: the calls, arguments and jumps they write for a
// device with on-board USB, their messages, the refusal on other devices,
// and the one error that names the USB support files a compile cannot find.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Chip_program.h"

namespace quarlo::test {
namespace {

using Lines = std::vector<std::string>;

// A 14-bit device with on-board USB (hand-written device file). The library
// is replaced by an empty one so that the program's own code is seen alone.
struct Usb_program {
    Usb_program() : fixture({Usb_device()}) { fixture.Use_library("", 0); }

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

}  // namespace
}  // namespace quarlo::test
