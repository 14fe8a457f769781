// The watchdog's warnings: a SLEEP with an amount or a NAP whose CONFIG
// turns the watchdog off (on the 12- and 14-bit cores, whose routines never
// switch it on), a CLRWDT that writes nothing, a CONFIG that leaves the
// watchdog on in a program whose library does not clear it. The CONFIG is
// read by the bits of the part's configuration word: names, a number and a
// constant alike, wherever it stands in the program, and so is the
// configuration the program writes in assembler (__CONFIG, CONFIG). On the chip a SLEEP
// the warning names never returns, and the same program with the watchdog
// on does.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "Chip_program.h"

namespace quarlo::test {
namespace {

using Lines = std::vector<std::string>;

std::string Warning_at(int line, const std::string& text) {
    return "Warning! Line [" + std::to_string(line) + "]\tIn file [prog.bas]\t\t*** " + text + "! ***";
}

std::string Sleep_warning(int line, const std::string& statement, const std::string& fuse) {
    return Warning_at(line, "The watchdog that ends this " + statement + " is off (CONFIG " + fuse +
                                "): only a pin's wake-up or a reset ends it");
}

const std::string Clrwdt_warning = "CLRWDT writes nothing without DECLARE WATCHDOG ON: the watchdog is not cleared here";
const std::string Config_on_warning =
    "This CONFIG leaves the watchdog on without DECLARE WATCHDOG ON: the library's loops and CLRWDT do not clear it, "
    "and it resets the part";

// A program (its first line DEVICE) and the warnings it must give, every
// one, in order.
struct Warning_row {
    std::string what;
    Lines lines;
    Lines warnings;
};

std::vector<Warning_row> Warning_rows() {
    std::vector<Warning_row> rows;
    // SLEEP with an amount and NAP under WDT_OFF, on every 12- and 14-bit
    // part named, the 16F88 (SWDTEN, which its routine does not set) too;
    // a SLEEP without an amount is the program's own instruction.
    for (const char* device : {"16F877A", "16F628A", "12F675", "16F88", "16F505", "12F509"}) {
        rows.push_back({std::string("WDT_OFF on the ") + device,
                        {"DEVICE " + std::string(device), "CONFIG WDT_OFF", "SLEEP 1", "NAP 18MS", "SLEEP",
                         "SNOOZE 3"},
                        {Sleep_warning(3, "SLEEP", "WDT_OFF"), Sleep_warning(4, "NAP", "WDT_OFF"),
                         Sleep_warning(6, "NAP", "WDT_OFF")}});
        rows.push_back({std::string("WDT_ON with WATCHDOG on the ") + device,
                        {"DEVICE " + std::string(device), "DECLARE WATCHDOG ON", "CONFIG WDT_ON", "SLEEP 1",
                         "NAP 18MS", "CLRWDT"},
                        {}});
    }
    // The field read by its bits: another name of the fuse, a number, a
    // constant, a CONFIG below the statements; a CONFIG that names no
    // watchdog fuse leaves it on, as the erased part has it.
    rows.push_back({"WDTE_OFF", {"DEVICE 16F877A", "CONFIG HS_OSC, WDTE_OFF", "SLEEP 5"},
                    {Sleep_warning(3, "SLEEP", "WDTE_OFF")}});
    rows.push_back({"a number with WDTE clear", {"DEVICE 16F877A", "CONFIG $3F39", "NAP 1S"},
                    {Sleep_warning(3, "NAP", "$3F39")}});
    rows.push_back({"a number with WDTE set", {"DEVICE 16F877A", "DECLARE WATCHDOG ON", "CONFIG $3F3D", "NAP 1S"},
                    {}});
    rows.push_back({"a constant", {"DEVICE 16F628A", "FUSES CON $3F18", "CONFIG FUSES", "SLEEP 2"},
                    {Sleep_warning(4, "SLEEP", "FUSES")}});
    rows.push_back({"the CONFIG below", {"DEVICE 16F628A", "DIM S AS WORD", "SLEEP S", "CONFIG WDT_OFF"},
                    {Sleep_warning(3, "SLEEP", "WDT_OFF")}});
    rows.push_back({"no CONFIG", {"DEVICE 16F877A", "DECLARE WATCHDOG ON", "SLEEP 1", "NAP 0"}, {}});
    rows.push_back({"no watchdog fuse", {"DEVICE 16F877A", "DECLARE WATCHDOG ON", "CONFIG HS_OSC, LVP_OFF",
                                         "SLEEP 1"},
                    {}});
    // The PIC18 routine switches the watchdog on itself (SWDTEN).
    rows.push_back({"the 18F452", {"DEVICE 18F452", "ASM", "__CONFIG _CONFIG2H, _WDT_OFF_2H", "ENDASM", "SLEEP 1",
                                   "NAP 0"},
                    {}});
    // CLRWDT without WATCHDOG ON, unless the CONFIG turns the watchdog off.
    rows.push_back({"CLRWDT", {"DEVICE 16F877A", "CLRWDT"}, {Warning_at(2, Clrwdt_warning)}});
    rows.push_back({"CLRWDT on the 18F452", {"DEVICE 18F452", "CLRWDT"}, {Warning_at(2, Clrwdt_warning)}});
    rows.push_back({"CLRWDT on the 12F509", {"DEVICE 12F509", "CLRWDT : CLRWDT"},
                    {Warning_at(2, Clrwdt_warning), Warning_at(2, Clrwdt_warning)}});
    rows.push_back({"CLRWDT after WATCHDOG OFF",
                    {"DEVICE 16F877A", "DECLARE WATCHDOG ON", "CLRWDT", "DECLARE WATCHDOG OFF", "CLRWDT"},
                    {Warning_at(4, "This DECLARE will overide the previous one"), Warning_at(5, Clrwdt_warning)}});
    rows.push_back({"CLRWDT with WDT_OFF", {"DEVICE 16F877A", "CONFIG WDT_OFF", "CLRWDT"}, {}});
    rows.push_back({"CLRWDT with WATCHDOG ON", {"DEVICE 16F877A", "DECLARE WATCHDOG ON", "CLRWDT"}, {}});
    // A CONFIG that leaves the watchdog on, in a program whose library does
    // not clear it (WATCHDOG off at the end).
    rows.push_back({"CONFIG WDT_ON", {"DEVICE 16F877A", "CONFIG HS_OSC, WDT_ON", "HIGH PORTB.0"},
                    {Warning_at(2, Config_on_warning)}});
    rows.push_back({"CONFIG without a watchdog fuse", {"DEVICE 12F675", "CONFIG INTRC_OSC_NOCLKOUT"},
                    {Warning_at(2, Config_on_warning)}});
    rows.push_back({"CONFIG WDT_ON then WATCHDOG ON", {"DEVICE 16F628A", "CONFIG WDT_ON", "DECLARE WATCHDOG ON"}, {}});
    rows.push_back({"WATCHDOG ON then OFF",
                    {"DEVICE 16F628A", "DECLARE WATCHDOG ON", "CONFIG WDT_ON", "DECLARE WATCHDOG OFF"},
                    {Warning_at(3, Config_on_warning), Warning_at(4, "This DECLARE will overide the previous one")}});
    rows.push_back({"CONFIG WDT_ON on the 12F509", {"DEVICE 12F509", "CONFIG WDT_ON, MCLRE_OFF"},
                    {Warning_at(2, Config_on_warning)}});
    // The configuration written in assembler (an ASM block, an @ line, a
    // macro's @ line) is read as CONFIG is: __CONFIG's fuses by the header's
    // names, numbers and the configuration word they go to, CONFIG's
    // settings by the field's name. On the 16F628A a WDT_OFF warns the NAP
    // and not the CLRWDT, a WDT_ON the line and the CLRWDT.
    const Lines asm_off = {"ASM", "\t__CONFIG _INTRC_OSC_NOCLKOUT & _WDT_OFF & _LVP_OFF", "ENDASM"};
    const Lines asm_on = {"ASM", "\t__CONFIG _INTRC_OSC_NOCLKOUT & _WDT_ON & _LVP_OFF", "ENDASM"};
    auto with = [](Lines head, const Lines& block, const Lines& tail) {
        head.insert(head.end(), block.begin(), block.end());
        head.insert(head.end(), tail.begin(), tail.end());
        return head;
    };
    rows.push_back({"ASM __CONFIG _WDT_OFF on the 16F628A", with({"DEVICE 16F628A"}, asm_off, {"NAP 0", "CLRWDT"}),
                    {Sleep_warning(5, "NAP", "_WDT_OFF")}});
    rows.push_back({"ASM __CONFIG _WDT_ON on the 16F628A", with({"DEVICE 16F628A"}, asm_on, {"SLEEP 1", "CLRWDT"}),
                    {Warning_at(3, Config_on_warning), Warning_at(6, Clrwdt_warning)}});
    rows.push_back({"ASM __CONFIG _WDT_ON with WATCHDOG ON on the 16F628A",
                    with({"DEVICE 16F628A", "DECLARE WATCHDOG ON"}, asm_on, {"NAP 0", "CLRWDT"}),
                    {}});
    rows.push_back({"an @ line's number, the ASM block below", {"DEVICE 16F628A", "NAP 0", "@ __CONFIG 0x3F18"},
                    {Sleep_warning(2, "NAP", "0x3F18")}});
    rows.push_back({"an @ line's binary number", {"DEVICE 16F628A", "@ __CONFIG B'11111100011000'", "NAP 0"},
                    {Sleep_warning(3, "NAP", "B'11111100011000'")}});
    rows.push_back({"a constant on an @ line", {"DEVICE 16F628A", "FUSES CON $3F18", "@ __CONFIG FUSES", "NAP 0"},
                    {Sleep_warning(4, "NAP", "FUSES")}});
    rows.push_back({"CONFIG's setting in an ASM block", {"DEVICE 16F628A", "ASM", "\tconfig WDTE = OFF, LVP = OFF",
                                                          "ENDASM", "SLEEP 1"},
                    {Sleep_warning(5, "SLEEP", "WDTE = OFF")}});
    rows.push_back({"a macro's @ line", {"DEVICE 16F628A", "FUSES MACRO", "@ __CONFIG _WDT_OFF & _LVP_OFF", "ENDM",
                                         "FUSES", "NAP 0"},
                    {Sleep_warning(6, "NAP", "_WDT_OFF")}});
    // Every number form of the assembler: 3F38h and O'37470' are 0x3F38
    // (WDTE clear), 3f3ch and O'37474' 0x3F3C (WDTE set), 11111100111000b
    // and Q'37470' 0x3F38 again; an expression of numbers is not worked
    // out, and leaves the watchdog unknown.
    for (const auto& [fuse, on] : std::vector<std::pair<std::string, bool>>{
             {"3F38h", false}, {"O'37470'", false}, {"11111100111000b", false}, {"Q'37470'", false},
             {"37470o", false}, {"3f3ch", true}, {"O'37474'", true}}) {
        rows.push_back({"@ __CONFIG " + fuse + " on the 16F877A", {"DEVICE 16F877A", "@ __CONFIG " + fuse, "NAP 0"},
                        on ? Lines{Warning_at(2, Config_on_warning)} : Lines{Sleep_warning(3, "NAP", fuse)}});
        rows.push_back({"ASM __CONFIG " + fuse + " on the 16F877A",
                        {"DEVICE 16F877A", "ASM", "\t__CONFIG " + fuse, "ENDASM", "CLRWDT"},
                        on ? Lines{Warning_at(3, Config_on_warning), Warning_at(5, Clrwdt_warning)} : Lines{}});
    }
    rows.push_back({"an expression of numbers", {"DEVICE 16F877A", "@ __CONFIG 3F38h + 0", "NAP 0", "CLRWDT"},
                    {Warning_at(4, Clrwdt_warning)}});
    // A macro's configuration line is written where the macro is invoked:
    // one never invoked leaves the watchdog as it was, one invoked (or
    // called by a macro that is) leaves it as the line says, its warning on
    // the invocation's line.
    rows.push_back({"a macro's WDT_OFF never invoked",
                    {"DEVICE 16F628A", "FUSES MACRO", "@ __CONFIG _WDT_OFF & _LVP_OFF", "ENDM", "NAP 0", "CLRWDT"},
                    {Warning_at(6, Clrwdt_warning)}});
    rows.push_back({"a macro's ASM WDT_OFF never invoked",
                    {"DEVICE 16F877A", "FUSES MACRO", "ASM", "\t__CONFIG 3F38h", "ENDASM", "ENDM", "SLEEP 1"},
                    {}});
    rows.push_back({"a macro's WDT_ON never invoked",
                    {"DEVICE 16F628A", "FUSES MACRO", "@ __CONFIG _WDT_ON & _LVP_OFF", "ENDM", "HIGH PORTB.0"},
                    {}});
    rows.push_back({"a macro's WDT_ON invoked",
                    {"DEVICE 16F628A", "FUSES MACRO", "@ __CONFIG _WDT_ON & _LVP_OFF", "ENDM", "HIGH PORTB.0",
                     "FUSES"},
                    {Warning_at(6, Config_on_warning)}});
    rows.push_back({"a macro's WDT_OFF invoked through another macro",
                    {"DEVICE 16F628A", "INNER MACRO", "@ __CONFIG _WDT_OFF & _LVP_OFF", "ENDM", "OUTER MACRO",
                     "INNER", "ENDM", "OUTER", "NAP 0"},
                    {Sleep_warning(9, "NAP", "_WDT_OFF")}});
    rows.push_back({"a macro's WDT_OFF called by a macro never invoked",
                    {"DEVICE 16F628A", "INNER MACRO", "@ __CONFIG _WDT_OFF & _LVP_OFF", "ENDM", "OUTER MACRO",
                     "INNER", "ENDM", "NAP 0", "CLRWDT"},
                    {Warning_at(9, Clrwdt_warning)}});
    // The 16F88's two words: the watchdog is in _CONFIG1, not _CONFIG2.
    rows.push_back({"__CONFIG _CONFIG1 on the 16F88",
                    {"DEVICE 16F88", "ASM", "\t__CONFIG _CONFIG1, _WDT_OFF & _LVP_OFF", "\t__CONFIG _CONFIG2, _IESO_OFF",
                     "ENDASM", "NAP 0"},
                    {Sleep_warning(6, "NAP", "_WDT_OFF")}});
    rows.push_back({"__CONFIG _CONFIG2 on the 16F88",
                    {"DEVICE 16F88", "DECLARE WATCHDOG ON", "ASM", "\t__CONFIG _CONFIG2, _IESO_OFF", "ENDASM", "NAP 0"},
                    {}});
    // A fuse expression the record does not work out: the watchdog is not
    // known, nothing is warned but the CLRWDT.
    rows.push_back({"an expression", {"DEVICE 16F628A", "ASM", "\t__CONFIG (_WDT_OFF & _LVP_OFF)", "ENDASM", "NAP 0",
                                      "CLRWDT"},
                    {Warning_at(6, Clrwdt_warning)}});
    // The 18F452's watchdog is in CONFIG2H: its byte written whole
    // (__CONFIG, by name or by address) or its setting alone (CONFIG WDT).
    const std::vector<std::pair<const char*, bool>> pic18 = {
        {"\t__CONFIG _CONFIG2H, _WDT_OFF_2H & _WDTPS_128_2H", false},
        {"\t__CONFIG _CONFIG2H, _WDT_ON_2H", true},
        {"\t__CONFIG 0x300003, 0x0E", false},
        {"\t__CONFIG 0x300003, H'0F'", true},
        {"\t__CONFIG .3145731, D'14'", false},
        {"\tCONFIG WDT = OFF, WDTPS = 128", false},
        {"\tCONFIG WDTPS = 128, WDT = ON", true},
    };
    for (const auto& [line, on] : pic18) {
        rows.push_back({std::string("the 18F452's ") + line, {"DEVICE 18F452", "ASM", line, "ENDASM", "CLRWDT"},
                        on ? Lines{Warning_at(3, Config_on_warning), Warning_at(5, Clrwdt_warning)} : Lines{}});
        rows.push_back({std::string("the 18F452's ") + line + " with WATCHDOG ON",
                        {"DEVICE 18F452", "DECLARE WATCHDOG ON", "ASM", line, "ENDASM", "CLRWDT"},
                        {}});
    }
    rows.push_back({"the 18F452's @ CONFIG WDT = OFF", {"DEVICE 18F452", "@ CONFIG WDT = OFF", "CLRWDT"}, {}});
    for (const char* other : {"\t__CONFIG _CONFIG1H, _HS_OSC_1H", "\tCONFIG WDTPS = 128"})
        rows.push_back({std::string("the 18F452's other byte or setting ") + other,
                        {"DEVICE 18F452", "ASM", other, "ENDASM", "CLRWDT"},
                        {Warning_at(5, Clrwdt_warning)}});
    return rows;
}

TEST(Watchdog_warnings, EachRowGivesItsWarningsOnTheirLines) {
    for (const Warning_row& row : Warning_rows()) {
        Chip_program program;
        EXPECT_TRUE(program.Compile(row.lines)) << row.what << program.Report();
        EXPECT_EQ(program.Result_lines_starting("Warning! Line"), row.warnings) << row.what << program.Report();
    }
}

// What the SLEEP warning says: with WDT_OFF a SLEEP 1 and a NAP never
// return (their 2.3 s and 18 ms four times over pass), with WDT_ON they do,
// on the three parts of the warning's rows.
TEST(Watchdog_warnings, ASleepUnderWdtOffNeverReturnsOnTheChip) {
    if (!Require_chip_tools()) return;
    for (const char* device : {"16F877A", "16F628A", "12F675"}) {
        for (const char* statement : {"SLEEP 1", "NAP 0"}) {
            for (const bool on : {false, true}) {
                std::string failure;
                const Lines head = {"DEVICE " + std::string(device), "DECLARE WATCHDOG " + std::string(on ? "ON" : "OFF"),
                                    on ? "CONFIG WDT_ON" : "CONFIG WDT_OFF"};
                const Simulation sim =
                    Run_to_label(device, head, {statement}, "FIN", {"frequency 4000000"}, 10000000, &failure);
                EXPECT_EQ(sim.reached_label, on) << device << ": " << statement << (on ? " under WDT_ON" : " under WDT_OFF")
                                                 << failure;
            }
        }
    }
}

}  // namespace
}  // namespace quarlo::test
