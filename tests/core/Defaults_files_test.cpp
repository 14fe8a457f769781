// SET_DEFAULTS and the defaults files in INC/DEFAULTS.
#include "dispatch/Defaults_files.h"

#include <gtest/gtest.h>

#include "Dispatch_test_support.h"
#include "driver/Pass_loop.h"
#include "support/Compile_fixture.h"
#include "support/Fake_gpasm.h"

namespace quarlo::test {
namespace {

// A base folder whose INC/DEFAULTS holds the given files; QUARLO_BASE points
// at it while the object lives. The device files come from build/bin.
class Defaults_base {
public:
    // The order matters. The old value is saved before the variable is pointed at the temporary
    // folder, and it must be set by then, because getenv returns null for an unset variable and a
    // std::string cannot be assigned from null. The device files are copied because the new base
    // folder replaces the one that holds them.
    Defaults_base() {
        Use_build_inc();
        old_ = std::getenv("QUARLO_BASE");
        for (const char* device : {"P16F877A.INF", "P12F509.INF", "P18F452.INF"})
            base_.write(std::string("INC/") + device, Read_file(Bin_folder() + "/INC/" + device));
        ::setenv("QUARLO_BASE", base_.path().c_str(), 1);
    }
    // Members are destroyed after this body has run, so QUARLO_BASE no longer names the temporary
    // folder when base_ goes.
    ~Defaults_base() { ::setenv("QUARLO_BASE", old_.c_str(), 1); }
    // name includes the extension, while SET_DEFAULTS is given the name without it: MYBOARD reads
    // MYBOARD.INI.
    void Write(const std::string& name, const std::string& text) { base_.write("INC/DEFAULTS/" + name, text); }

private:
    Temp_folder base_;
    std::string old_;
};

TEST(Defaults_files, AFileSetsEveryKeyOfTheTableOrItsDefault) {
    Defaults_base base;
    // XTAL is the only key given, so the other settings checked below have to come from the table
    // of defaults.
    base.Write("MYBOARD.INI", "[GENERAL]\nXTAL=20\n");
    Start_dispatch_test(14, 3);
    Run_statement("DECLARE SERIAL_BAUD 2400");
    // PORTD.0 differs from the default PORTB.4 in both port and bit, so each half shows whether it
    // was overwritten.
    Run_statement("DECLARE LCD_DTPIN PORTD.0");
    Run_statement("SET_DEFAULTS = MYBOARD");
    EXPECT_EQ(Messages_text(), "");
    EXPECT_EQ(Settings.XTAL, 20);
    EXPECT_EQ(Settings.SERIAL_BAUD, 9600) << "a DECLARE above is overwritten by the table's default";
    EXPECT_EQ(Settings.LCD_DTPIN.port, "PORTB");
    EXPECT_EQ(Settings.LCD_DTPIN.bit, 4);
    EXPECT_EQ(Settings.SDA_PIN.port, "PORTA");
    EXPECT_EQ(Settings.HSERIAL_RCSTA, 144);
    EXPECT_EQ(Settings.BOOTLOADER, 1);
    Run_statement("DECLARE RSIN_TIMEOUT 500");
    EXPECT_EQ(Settings.RSIN_TIMEOUT, 500) << "no given flag is set: a DECLARE after it is taken";
    Run_statement("DECLARE SERIAL_BAUD 4800");
    EXPECT_EQ(Settings.SERIAL_BAUD, 9600) << "nor cleared: the DECLARE above still counts";
}

TEST(Defaults_files, TheBusPortDefaultsFollowTheCore) {
    Defaults_base base;
    // A section without keys leaves the defaults to decide, so the two runs differ only in the
    // core.
    base.Write("EMPTY.INI", "[GENERAL]\n");
    Start_dispatch_test(12, 3);
    Run_statement("SET_DEFAULTS EMPTY");
    EXPECT_EQ(Settings.SDA_PIN.port, "PORTB");
    EXPECT_EQ(Settings.SCL_PIN.port, "PORTB");
    Start_dispatch_test(14, 3);
    Run_statement("SET_DEFAULTS EMPTY");
    EXPECT_EQ(Settings.SDA_PIN.port, "PORTA");
}

TEST(Defaults_files, ReadsEverySection) {
    Defaults_base base;
    // A pin is spread over two keys, such as SDA_PORT and SDA_PIN, which meet in one setting with
    // a port and a bit. Some keys have other names than their settings: DISPLAY_PARAMS goes to
    // Macro_params_flag and REMARKS_REQ to File_markers_flag.
    base.Write("FULL.INI",
               "[GENERAL]\nXTAL=8\nBOOTLOADER_REQ=0\nDISPLAY_PARAMS=0\nREMARKS_REQ=0\nWATCHDOG=1\n"
               "[I2C]\nSDA_PORT=PORTC\nSDA_PIN=4\nSCL_PORT=PORTC\nSCL_PIN=3\n"
               "[LCD]\nLCD_DTPORT=PORTD\nLCD_DTPIN=0\nLCD_LINES=4\nLCD_TYPE=1\nGLCD_INVERT_CS_REQ=1\n"
               "[SERIAL]\nRSOUT_PORT=PORTC\nRSOUT_PIN=6\nSERIAL_BAUD=19200\nHSER_BAUD=9600\nRSOUT_MODE=0\n"
               "[KEYPAD]\nKEYPAD_PORT=PORTD\n[HI2C]\nHBUS_BITRATE=19\n");
    Start_dispatch_test(14, 3);
    Run_statement("SET_DEFAULTS FULL");
    const auto& s = Settings;
    EXPECT_EQ(s.XTAL, 8);
    EXPECT_EQ(s.BOOTLOADER, 0);
    EXPECT_EQ(s.Macro_params_flag, 0);
    EXPECT_EQ(s.File_markers_flag, 0);
    EXPECT_EQ(s.WATCHDOG, 1);
    // The watchdog value is kept in two places, and the file has to set both.
    EXPECT_TRUE(Writer_settings.watchdog);
    EXPECT_EQ(s.SDA_PIN.port, "PORTC");
    EXPECT_EQ(s.SCL_PIN.bit, 3);
    EXPECT_EQ(s.LCD_DTPIN.port, "PORTD");
    EXPECT_EQ(s.LCD_LINES, 4);
    EXPECT_EQ(s.LCD_TYPE, 1);
    EXPECT_EQ(s.GLCD_CS_INVERT, 1);
    EXPECT_EQ(s.RSOUT_PIN.port, "PORTC");
    EXPECT_EQ(s.RSOUT_PIN.bit, 6);
    EXPECT_EQ(s.SERIAL_BAUD, 19200);
    EXPECT_EQ(s.HSERIAL_BAUD, 9600);
    EXPECT_EQ(s.RSOUT_MODE, 0);
    EXPECT_EQ(s.KEYPAD_PORT, "PORTD");
    EXPECT_EQ(s.HBUS_BITRATE, 19);
}

// A port text longer than the 6-character field keeps the key's default.
TEST(Defaults_files, AnOverlongPortKeepsTheDefault) {
    Defaults_base base;
    // The text has 14 characters. Cut to the field's size it would read PORTB_, so the PORTB
    // expected below can only be the default.
    base.Write("LONG.INI", "[KEYPAD]\nKEYPAD_PORT=PORTB_AND_MORE\n");
    Start_dispatch_test(14, 4);
    Run_statement("SET_DEFAULTS LONG");
    EXPECT_EQ(Settings.KEYPAD_PORT, "PORTB");
    EXPECT_NE(Messages_text().find("is longer than 6 characters"), std::string::npos) << Messages_text();
}

TEST(Defaults_files, ANameIsNeeded) {
    const std::string errors = Messages_of_passes_3_and_4(14, "SET_DEFAULTS");
    EXPECT_NE(errors.find("FILE NAME Missing"), std::string::npos) << errors;
}

TEST(Defaults_files, TheShippedBoardFilesAreRead) {
    // There is no Defaults_base here, so the board file is read from the build's own INC folder.
    // PORTD and BOOTLOADER 0 differ from the defaults PORTB and 1, which shows that the file was
    // found.
    Use_build_inc();
    Start_dispatch_test(14, 3);
    Run_statement("SET_DEFAULTS PROTO_16F877");
    EXPECT_EQ(Settings.XTAL, 20);
    EXPECT_EQ(Settings.LCD_DTPIN.port, "PORTD");
    EXPECT_EQ(Settings.RSOUT_PIN.port, "PORTC");
    EXPECT_EQ(Settings.RSOUT_PIN.bit, 6);
    EXPECT_EQ(Settings.BOOTLOADER, 0);
}

// A missing file is announced once, in the output pass, as a message and
// never stops the compile.
TEST(Defaults_files, AMissingFileIsAnnouncedOnceAndTheCompileGoesOn) {
    Compile_fixture fixture;
    Fake_gpasm gpasm({"", Listing_with_size(3), Small_hex(), 0});
    fixture.Use_library("\tNop\r\n", 10);
    Install_expression_services();
    // The hook passes each statement of the source to Dispatch_statement, which is how
    // SET_DEFAULTS is reached in a full compile.
    Line_compiler_hooks.Compile_statement = [] { Dispatch_statement(); };
    const std::string source =
        fixture.Write_source("prog.bas", {"SET_DEFAULTS NOBOARD", "START:", "SET_DEFAULTS NOBOARD"});
    EXPECT_TRUE(fixture.Compile(source));
    const std::vector<std::string> expected = {"Unrecognised DEFAULT file 'NOBOARD'\r\nUsing Compiler Defaults."};
    EXPECT_EQ(fixture.port.message_boxes, expected);
}

}  // namespace
}  // namespace quarlo::test
