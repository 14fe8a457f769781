// BUSOUT and BUSIN on the chip against gpsim's serial EEPROM model (a
// 24xx02 at control byte $A0 with pull-ups on both lines): every item kind
// written, read back by the statement and the function forms, the bus as the
// master drives it decoded from the writes to the TRIS register, and the
// statements' messages.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Bus_chip.h"

namespace quarlo::test {
namespace {

// gpsim commands that attach a 24xx02 with pull-ups to the two pins (gpsim
// pin names such as "portb0").
std::vector<std::string> Eeprom_on(const std::string& sda, const std::string& scl) {
    return {"module library libgpsim_modules",
            "module load e24xx024 ee",
            "module load pullup pusda",
            "module load pullup puscl",
            "node nsda",
            "node nscl",
            "attach nsda " + sda + " ee.SDA pusda.pin",
            "attach nscl " + scl + " ee.SCL puscl.pin"};
}

// The EEPROM bytes the extra commands print ("ee.eeData[$a] = $05").
std::vector<int> Eeprom_bytes(const std::string& output, int first, int count) {
    std::vector<int> bytes;
    for (int a = first; a < first + count; ++a) {
        char key[32];
        std::snprintf(key, sizeof key, "ee.eeData[$%x] = $", a);
        const auto at = output.find(key);
        bytes.push_back(at == std::string::npos ? -1 : std::stoi(output.substr(at + std::string(key).size(), 2), nullptr, 16));
    }
    return bytes;
}

const std::vector<std::string> I2c_declarations = {
    "DECLARE XTAL 4",      "DECLARE SDA_PIN PORTB.0", "DECLARE SCL_PIN PORTB.1", "DIM BV AS BYTE",
    "DIM WV AS WORD",      "DIM DV AS DWORD",         "DIM FB AS BIT",           "DIM AR[3] AS BYTE",
    "DIM WA[2] AS WORD",   "DIM RB AS BYTE",          "DIM RW AS WORD",          "DIM RS[2] AS BYTE",
    "DIM RY[2] AS WORD",   "DIM RT AS BIT",           "DIM DR AS DWORD",         "DIM R2 AS BYTE",
    "DIM W2 AS WORD",      "DIM RQ[5] AS BYTE",       "DIM RF AS BYTE",          "DIM RN AS BYTE",
};

TEST(I2c_statements, SoftwareBusWritesAndReadsAnEeprom) {
    if (!Require_chip_tools()) return;
    std::vector<std::string> lines = I2c_declarations;
    lines.insert(lines.end(), {
        "BV = 5", "WV = $1234", "DV = $89ABCDEF", "FB = 1", "AR[0] = $31", "AR[1] = $77", "AR[2] = $33",
        "WA[1] = $4321",
        // No device answers $A8: the transfer ends at the control byte.
        "BUSOUT $A8, 0, [1]",
        "BUSOUT $A0, $10, [BV, WV, \"Hi\", 300, FB]", "DELAYMS 10",
        "BUSOUT $A0, $18, [DV, AR[1], BV + 2]", "DELAYMS 10",
        "BUSOUT $A0, $20, [WA[1], STR AR\\3]", "DELAYMS 10",
        // A random read: the address written, a repeated start, the control
        // byte with bit 0 set. (gpsim's EEPROM model does not answer a
        // repeated start after the word address, so its values are not
        // checked; the traffic is.)
        "R2 = BUSIN $A0, $1C",
        // Reads of the current address (set by a write of the address
        // alone): BUSIN without an address and the bare forms.
        "BSTART", "BUSOUT $A0", "BUSOUT $10", "BSTOP",
        "BUSIN $A0, [RB, RW, STR RS\\2, RY[1], RT]",
        "BSTART", "BUSOUT $A0", "BUSOUT $18", "BSTOP",
        "BSTART", "BUSOUT $A1", "DR = BUSIN", "BSTOP",
        "BSTART", "BUSOUT $A0", "BUSOUT $1D", "BSTOP",
        "BSTART", "BUSOUT $A1", "W2 = BUSIN", "BSTOP",
        "BSTART", "BUSOUT $A0", "BUSOUT $20", "BSTOP",
        "BSTART", "BUSOUT $A1", "BUSIN STR RQ\\4", "BSTOP",
        "BSTART", "BUSOUT $A0", "BUSOUT $22", "BSTOP", "BSTART", "BUSOUT $A1", "RF = BUSIN", "BSTOP",
        // No device: the reads give 255.
        "RN = BUSIN $A8, 3",
    });
    Port_write_log log;
    std::vector<std::string> setup = Eeprom_on("portb0", "portb1");
    const auto logging = log.Commands(0x86);
    setup.insert(setup.end(), logging.begin(), logging.end());
    std::vector<std::string> extra;
    for (int a = 0x10; a < 0x25; ++a) extra.push_back("ee.eeData[" + std::to_string(a) + "]");
    std::string failure;
    const Simulation sim = Run_bus_program("16F84", lines, setup, 400000, &failure, extra);
    ASSERT_TRUE(sim.ok()) << failure;

    // The EEPROM holds what was written.
    const std::vector<int> expected = {0x05, 0x12, 0x34, 0x48, 0x69, 0x01, 0x2C, 0x01,  // $10
                                       0x89, 0xAB, 0xCD, 0xEF, 0x77, 0x00, 0x07, -2,   // $18 ($1F unwritten)
                                       0x43, 0x21, 0x31, 0x77, 0x33};                  // $20
    const std::vector<int> got = Eeprom_bytes(sim.extra_output, 0x10, 0x15);
    for (size_t i = 0; i < expected.size(); ++i)
        if (expected[i] >= 0) { EXPECT_EQ(got[i], expected[i]) << "EEPROM byte " << 0x10 + i << "\n" << sim.extra_output; }

    // Read back by every item kind and by the function forms.
    EXPECT_EQ(sim.byte("RB"), 0x05);
    EXPECT_EQ(sim.value("RW", 2), 0x1234);
    EXPECT_EQ(sim.byte("RS"), 'H');
    EXPECT_EQ(sim.byte("RS", 1), 'i');
    EXPECT_EQ(sim.value("RY", 4) >> 16, 0x012C);
    EXPECT_EQ(sim.byte("DR", 3), 0x89);
    EXPECT_EQ(sim.value("DR", 4), 0x89ABCDEF);
    EXPECT_EQ(sim.byte("RN"), 0xFF);
    EXPECT_EQ(sim.value("W2", 2), 0x0007);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(sim.byte("RQ", i), expected[0x10 + i]) << "RQ[" << i << "]";
    EXPECT_EQ(sim.byte("RF"), 0x31);

    // The traffic: the unanswered control byte ends with a stop at once;
    // writes go control, address, data and stop; reads send the address,
    // a repeated start with bit 0 set, acknowledge every byte but the last.
    const std::string bus = Decode_i2c(log.Writes(0x86), 0, 1, true);
    const std::vector<std::string> transfers = {
        "S A8n P",
        "S A0n 10n 05n 12n 34n 48n 69n 01n 2Cn 01n P",
        "S A0n 18n 89n ABn CDn EFn 77n 00n 07n P",
        "S A0n 20n 43n 21n 31n 77n 33n P",
        "S A0n 1Cn S A1n",  // the model leaves the repeated start unanswered: stop
        "P",
        "S A0n 10n P", "S A1n FFa FFa FFa FFa FFa FFa FFa FFn P",
        "S A0n 18n P", "S A1n FFa FFa FFa FFa P",
        "S A0n 1Dn P", "S A1n FFa FFa P",
        "S A0n 20n P", "S A1n FFa FFa FFa FFa P",
        "S A0n 22n P", "S A1n FFa P",
        "S A8n P"};
    std::string all;
    for (const auto& t : transfers) all += (all.empty() ? "" : " ") + t;
    EXPECT_EQ(bus, all);
}

// The MSSP module on PORTC,3 (SCL) and PORTC,4 (SDA) of a 16F877A: the
// same transfers, random reads through a repeated start included.
TEST(I2c_statements, MsspBusWritesAndReadsAnEeprom) {
    if (!Require_chip_tools()) return;
    std::vector<std::string> lines = {"DECLARE XTAL 20"};
    lines.insert(lines.end(), I2c_declarations.begin() + 3, I2c_declarations.end());
    lines.insert(lines.end(), {
        "BV = 5", "WV = $1234", "DV = $89ABCDEF", "FB = 1", "AR[0] = $31", "AR[1] = $77", "AR[2] = $33",
        "WA[1] = $4321",
        "HBUSOUT $A8, 0, [1]",
        "HBUSOUT $A0, $10, [BV, WV, \"Hi\", 300, FB]", "DELAYMS 10",
        "HBUSOUT $A0, $18, [DV, AR[1], BV + 2]", "DELAYMS 10",
        "HBUSOUT $A0, $20, [WA[1], STR AR\\3]", "DELAYMS 10",
        "HBUSIN $A0, $10, [RB, RW, STR RS\\2, RY[1], RT]",
        "DR = HBUSIN $A0, $18",
        "R2 = HBUSIN $A0, $1C",
        "W2 = HBUSIN ($A0, $1D)",
        "HBSTART", "HBUSOUT $A0", "HBUSOUT $20", "HBRESTART", "HBUSOUT $A1", "HBUSIN STR RQ\\3", "HBUSACK",
        "RF = HBUSIN", "HBSTOP",
        "RN = HBUSIN $A8, 3",
    });
    std::vector<std::string> extra;
    for (int a = 0x10; a < 0x25; ++a) extra.push_back("ee.eeData[" + std::to_string(a) + "]");
    std::string failure;
    const Simulation sim = Run_bus_program("16F877A", lines, Eeprom_on("portc4", "portc3"), 2000000, &failure, extra);
    ASSERT_TRUE(sim.ok()) << failure;
    const std::vector<int> expected = {0x05, 0x12, 0x34, 0x48, 0x69, 0x01, 0x2C, 0x01, 0x89, 0xAB, 0xCD,
                                       0xEF, 0x77, 0x00, 0x07, -2,   0x43, 0x21, 0x31, 0x77, 0x33};
    const std::vector<int> got = Eeprom_bytes(sim.extra_output, 0x10, 0x15);
    for (size_t i = 0; i < expected.size(); ++i) {
        if (expected[i] >= 0) { EXPECT_EQ(got[i], expected[i]) << "EEPROM byte " << 0x10 + i; }
    }
    EXPECT_EQ(sim.byte("RB"), 0x05);
    EXPECT_EQ(sim.byte("RW") + 256 * sim.byte("RWH"), 0x1234);
    EXPECT_EQ(sim.byte("RS"), 'H');
    EXPECT_EQ(sim.byte("RS", 1), 'i');
    EXPECT_EQ(sim.byte("RY", 2) + 256 * sim.byte("RY", 3), 0x012C);
    EXPECT_EQ(sim.byte("RT") & 1, 1);
    EXPECT_EQ(sim.value("DR", 4), 0x89ABCDEF);
    EXPECT_EQ(sim.byte("R2"), 0x77);
    EXPECT_EQ(sim.byte("W2") + 256 * sim.byte("W2H"), 0x0007);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(sim.byte("RQ", i), expected[0x10 + i]) << "RQ[" << i << "]";
    EXPECT_EQ(sim.byte("RF"), 0x77);
    EXPECT_EQ(sim.byte("RN"), 0xFF);
}

// Before a start hbus@strt makes SCL and SDA inputs (their TRIS bits; the
// port's address in bank 1 on the 14-bit core) on the part's own MSSP pins:
// RC3 and RC4 on most parts, RB2 and RB4 on the 16C717, 16C770 and 16C771
// (no port C), RB1 and RB0 on the USB PIC18 parts. Each program assembles.
TEST(I2c_statements, TheStartReleasesThePartsOwnBusPins) {
    if (!Require_chip_tools()) return;
    struct Case {
        const char* device;
        const char* lines;  // after the label line
    };
    const Case cases[] = {
        {"16F877A", "\tbsf 3,5\r\n\tbsf PORTC,3\r\n\tbsf PORTC,4\r\n"},
        {"16C717", "\tbsf 3,5\r\n\tbsf PORTB,2\r\n\tbsf PORTB,4\r\n"},
        {"16C770", "\tbsf 3,5\r\n\tbsf PORTB,2\r\n\tbsf PORTB,4\r\n"},
        {"16C771", "\tbsf 3,5\r\n\tbsf PORTB,2\r\n\tbsf PORTB,4\r\n"},
        {"18F4550", "\tbsf TRISB,1\r\n\tbsf TRISB,0\r\n"},
        {"18F452", "\tbsf TRISC,3\r\n\tbsf TRISC,4\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.device);
        Chip_program program;
        ASSERT_TRUE(program.Compile({std::string("DEVICE ") + c.device, "DIM B AS BYTE", "HBUSOUT $A0, 5, [1]",
                                     "B = HBUSIN $A0, 5"}))
            << program.Report();
        EXPECT_NE(program.Library().find(std::string("hbus@strt\r\n") + c.lines), std::string::npos)
            << program.Library().substr(program.Library().find("hbus@strt\r\n"), 80);
    }
}

// The 12-bit library on a 12F509: the received bytes come from PP1, the lines
// change through the TRIS shadow.
TEST(I2c_statements, TwelveBitBusWritesAndReadsAnEeprom) {
    if (!Require_chip_tools()) return;
    const std::vector<std::string> lines = {
        "DECLARE XTAL 4", "DECLARE SDA_PIN GPIO.0", "DECLARE SCL_PIN GPIO.1", "DIM BV AS BYTE", "DIM WV AS WORD",
        "DIM RB AS BYTE", "DIM RW AS WORD", "DIM RS[2] AS BYTE", "DIM RT AS BIT", "DIM RF AS BYTE", "DIM RN AS BYTE",
        "BV = 5", "WV = $1234",
        "BUSOUT $A8, 0, [1]",
        "BUSOUT $A0, $10, [BV, WV, \"Hi\", 300, 1]", "DELAYMS 10",
        "BSTART", "BUSOUT $A0", "BUSOUT $10", "BSTOP",
        "BUSIN $A0, [RB, RW, STR RS\\2, RF, RN, RT]",
        "BSTART", "BUSOUT $A0", "BUSOUT $16", "BSTOP",
        "BSTART", "BUSOUT $A1", "RF = BUSIN", "BSTOP",
        "RN = BUSIN $A8, 3"};
    std::vector<std::string> extra;
    for (int a = 0x10; a < 0x18; ++a) extra.push_back("ee.eeData[" + std::to_string(a) + "]");
    std::string failure;
    const Simulation sim = Run_bus_program("12F509", lines, Eeprom_on("gpio0", "gpio1"), 400000, &failure, extra);
    ASSERT_TRUE(sim.ok()) << failure;
    const std::vector<int> expected = {0x05, 0x12, 0x34, 0x48, 0x69, 0x01, 0x2C, 0x01};
    EXPECT_EQ(Eeprom_bytes(sim.extra_output, 0x10, 8), expected) << sim.extra_output;
    EXPECT_EQ(sim.byte("RB"), 0x05);
    EXPECT_EQ(sim.byte("RW") + 256 * sim.byte("RWH"), 0x1234);
    EXPECT_EQ(sim.byte("RS"), 'H');
    EXPECT_EQ(sim.byte("RS", 1), 'i');
    EXPECT_EQ(sim.byte("RT") & 1, 1);  // the byte at $17
    EXPECT_EQ(sim.byte("RF"), 0x2C);
    EXPECT_EQ(sim.byte("RN"), 0xFF);
}

struct Bus_error_case {
    const char* line;
    const char* text;
};

TEST(I2c_statements, MessagesNameTheFault) {
    const std::vector<Bus_error_case> cases = {
        {"BUSOUT $A0, 5, [DEC BV]", "DEC modifier not supported with BUSOUT"},
        {"BUSOUT $A0, 5, [BV, DEC3 BV]", "DEC modifier not supported with BUSOUT"},
        {"BUSOUT $A0, [ISHEX BV]", "ISHEX modifier not supported with BUSOUT"},
        {"BUSOUT $A0, 5, [@BV]", "ASCII modifier not supported with BUSOUT"},
        {"BUSIN $A0, 5, [BV + 1]", "Expressions cannot be used in this position"},
        {"BUSIN $A0, 5, [1.5]", "Floating Point contant is an unsupported variable type/value at this position"},
        {"BUSIN $A0, 5, [65535]", "Address out of range"},
        {"BUSIN $A0, 5, BV", "'[' missing"},
        {"BUSIN $A0, 5, [BV", "']' missing"},
        {"BUSIN $A0 5", "Comma missing, or command terminated incorrectly"},
        {"BUSOUT $A0, 5, []", "Variable or Value is Missing"},
        {"BUSIN $A0, , [BV]", "Variable or Value is Missing"},
        {"BUSOUT $A0, 5, [STR BV]", "Must be a BYTE ARRAY variable for STR"},
        {"BUSOUT $A0, 5, [STR AR\\BV]", "Must be a constant value for STR length"},
        {"BUSIN STR", "Array name is Missing"},
        {"BUSIN STR AR\\4", "STR length must be from 1 to 3"},
    };
    for (const auto& c : cases) {
        std::vector<std::string> lines = {"DEVICE 16F84"};
        lines.insert(lines.end(), I2c_declarations.begin(), I2c_declarations.end());
        lines.push_back(c.line);
        const std::string error = Only_error(lines);
        EXPECT_TRUE(Has_error_text(error, c.text)) << c.line << "\n" << error;
    }
    // The bus words alone: BUSACK brings in the read block that holds bus@ack.
    for (const char* device : {"16F84", "12F509"}) {
        Chip_program program;
        EXPECT_TRUE(program.Compile({std::string("DEVICE ") + device, "BSTART", "BUSACK", "BRESTART", "BSTOP"}))
            << device << program.Report();
    }
    // The line-driver variants assemble on both cores.
    for (const char* device : {"16F84", "12F509"}) {
        for (const char* option : {"DECLARE INTERNAL_BUS ON", "DECLARE BUS_SCL ON", "DECLARE SLOW_BUS ON"}) {
            Chip_program program;
            EXPECT_TRUE(program.Compile({std::string("DEVICE ") + device, "DECLARE XTAL 20", option,
                                         "DIM BV AS BYTE", "BUSOUT $A0, 1, [BV]", "BUSIN $A0, 1, [BV]",
                                         "BV = BUSIN"}))
                << device << " " << option << program.Report();
        }
    }
    const std::vector<Bus_error_case> mssp_cases = {
        {"HBUSOUT $A0, 5, [SHEX BV]", "SHEX modifier not supported with HBUSOUT"},
        {"HBUSIN $A0, 5, [BV + 1]", "Expressions not supported at this position"},
        {"HBUSIN $A0, 5, [65535]", "Address out of range"},
    };
    for (const auto& c : mssp_cases) {
        const std::string error = Only_error({"DEVICE 16F877A", "DIM BV AS BYTE", c.line});
        EXPECT_TRUE(Has_error_text(error, c.text)) << c.line << "\n" << error;
    }
    // The MSSP forms need an I2C master, the function form too (the library
    // would need registers the device lacks).
    for (const char* line : {"HBUSOUT $A0, 5, [1]", "HBUSIN $A0, 5, [BV]", "BV = HBUSIN $A1, 0"})
        EXPECT_TRUE(Has_error_text(Only_error({"DEVICE 16F84", "DIM BV AS BYTE", line}),
                                   "PICmicro device does not contain an MSSP module"))
            << line;
}

}  // namespace
}  // namespace quarlo::test
