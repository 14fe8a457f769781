// RSIN, SERIN, HRSIN and HSERIN on the chip: a gpsim stimulus plays
// serial frames onto the receive pin and the program's variables show what
// each item took: bytes, WAIT texts, SKIP, STR, decimal, hexadecimal and
// binary numbers, a time-out that jumps to its label, a parity error.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Serial_wave.h"

namespace quarlo::test {
namespace {

std::vector<Frame> Frames(const std::string& text, int gap_bits = 3) {
    std::vector<Frame> frames;
    for (char c : text) frames.push_back({static_cast<unsigned char>(c), gap_bits});
    return frames;
}

struct Rsin_case {
    std::string device;
    int xtal;
    int baud;
    int mode;  // 0 true (idle high), 1 inverted (idle low)
};

std::string Where(const Rsin_case& c) {
    return c.device + " at " + std::to_string(c.xtal) + " MHz, " + std::to_string(c.baud) + " baud, mode " +
           std::to_string(c.mode);
}

// The run ended about RSIN_TIMEOUT (3 ms) after the last frame (whose
// stop bit the receiver leaves in its middle).
void Expect_timeout_after(const Simulation& sim, const Rsin_case& c, double frames_cycles, const std::string& where) {
    const double idle = static_cast<double>(sim.cycles) - 3000.0 - frames_cycles;
    const double ms = 3.0 * c.xtal * 250.0;
    const double bit = Cycles_per_bit(c.xtal, c.baud);
    EXPECT_TRUE(idle > ms - bit && idle < ms * 1.05) << where << ": " << idle << " cycles idle before DONE, 3 ms = " << ms;
}

// Every RSIN item form of the 14-bit core, then a time-out: the line stays
// idle after the last byte, and RSIN_TIMEOUT 3 ms later the last item of
// the last RSIN jumps over the store of FL.
void Expect_rsin_14(const Rsin_case& c) {
    const double bit = Cycles_per_bit(c.xtal, c.baud);
    std::string text = "A";
    text += '\xC3';
    text += "xOxOKCzzDabc";
    text += "x-123 1AF,1012";
    text += "4567Q";
    const auto setup = Serial_stimulus("rx", "portb1", bit, 3000, c.mode == 0 ? 1 : 0, Frames(text));
    const std::vector<std::string> lines = {
        "DECLARE SERIAL_BAUD " + std::to_string(c.baud), "DECLARE RSIN_PIN PORTB.1",
        "DECLARE RSIN_MODE " + std::to_string(c.mode), "DECLARE RSIN_TIMEOUT 3", "DIM B1 AS BYTE", "DIM B2 AS BYTE",
        "DIM B3 AS BYTE", "DIM B4 AS BYTE", "DIM B5 AS BYTE", "DIM B6 AS BYTE", "DIM FL AS BYTE", "DIM BW AS BYTE", "DIM BU AS BYTE", "DIM BV AS BYTE",
        "DIM W1 AS WORD", "DIM W2 AS WORD", "DIM BUF[4] AS BYTE", "FL = 0", "RSIN B1, B2", "RSIN WAIT(\"OK\"), B3",
        "RSIN SKIP 2, B4", "RSIN STR BUF\\3", "RSIN DEC W1, HEX W2, BIN B5", "RSIN DEC2 B6", "BW = \"7\"",
        "RSIN {TLAB}, WAIT(BW), BU, BV", "FL = 1", "TLAB:"};
    std::string failure;
    const uint64_t budget = static_cast<uint64_t>(bit * 12 * static_cast<double>(text.size())) + 20000 +
                            static_cast<uint64_t>(c.xtal) * 1000;
    const Simulation sim = Run_serial_program(c.device, c.xtal, lines, setup, budget, &failure);
    const std::string where = Where(c);
    ASSERT_TRUE(sim.ok()) << where << "\n" << failure;
    EXPECT_EQ(sim.byte("B1"), 'A') << where;
    EXPECT_EQ(sim.byte("B2"), 0xC3) << where;
    EXPECT_EQ(sim.byte("B3"), 'C') << where << ": after WAIT(\"OK\") in xOxOK";
    EXPECT_EQ(sim.byte("B4"), 'D') << where << ": after SKIP 2";
    EXPECT_EQ(sim.byte("BUF"), 'a') << where;
    EXPECT_EQ(sim.byte("BUF", 1), 'b') << where;
    EXPECT_EQ(sim.byte("BUF", 2), 'c') << where;
    EXPECT_EQ(sim.byte("BUF", 3), 0) << where << ": STR BUF\\3 leaves element 3";
    EXPECT_EQ(sim.value("W1", 2), 65536 - 123) << where << ": DEC of x-123";
    EXPECT_EQ(sim.value("W2", 2), 0x1AF) << where << ": HEX of 1AF";
    EXPECT_EQ(sim.byte("B5"), 5) << where << ": BIN of 1012";
    EXPECT_EQ(sim.byte("B6"), 45) << where << ": DEC2 of 4567";
    EXPECT_EQ(sim.byte("BU"), 'Q') << where << ": after WAIT(BW) in the 67 that DEC2 left";
    EXPECT_EQ(sim.byte("FL"), 0) << where << ": the time-out jumps over FL = 1";
    Expect_timeout_after(sim, c, bit * 13 * static_cast<double>(text.size()), where);
}

TEST(Serial_input, RsinItemsAndTimeoutOn14BitCore) {
    if (!Require_chip_tools()) return;
    for (const Rsin_case& c : {Rsin_case{"16F877A", 4, 9600, 1}, Rsin_case{"16F877A", 20, 19200, 0},
                               Rsin_case{"16F877A", 4, 2400, 0}})
        Expect_rsin_14(c);
}

// The 12-bit RSIN: bytes, WAIT, SKIP, array elements and the time-out
// (RSIN_TIMEOUT through PP3:PP3H); no STR or number items there.
void Expect_rsin_12(const Rsin_case& c) {
    const double bit = Cycles_per_bit(c.xtal, c.baud);
    const std::string text = "AxOxOKCzzDEF";
    const auto setup = Serial_stimulus("rx", "portb1", bit, 3000, c.mode == 0 ? 1 : 0, Frames(text));
    const std::vector<std::string> lines = {
        "DECLARE SERIAL_BAUD " + std::to_string(c.baud), "DECLARE RSIN_PIN PORTB.1",
        "DECLARE RSIN_MODE " + std::to_string(c.mode), "DECLARE RSIN_TIMEOUT 3", "DIM B1 AS BYTE", "DIM B3 AS BYTE",
        "DIM B4 AS BYTE", "DIM FL AS BYTE", "DIM WW AS WORD", "DIM AR[2] AS BYTE", "FL = 0", "RSIN B1",
        "RSIN WAIT(\"OK\"), B3", "RSIN SKIP 2, B4", "RSIN {TLAB}, AR[1], WW, B1", "FL = 1", "TLAB:"};
    std::string failure;
    const uint64_t budget = static_cast<uint64_t>(bit * 13 * static_cast<double>(text.size())) + 20000 +
                            static_cast<uint64_t>(c.xtal) * 1000;
    const Simulation sim = Run_serial_program(c.device, c.xtal, lines, setup, budget, &failure);
    const std::string where = Where(c);
    ASSERT_TRUE(sim.ok()) << where << "\n" << failure;
    EXPECT_EQ(sim.byte("B1"), 'A') << where << ": the time-out leaves B1";
    EXPECT_EQ(sim.byte("B3"), 'C') << where;
    EXPECT_EQ(sim.byte("B4"), 'D') << where;
    EXPECT_EQ(sim.byte("AR", 1), 'E') << where;
    EXPECT_EQ(sim.value("WW", 2), 'F') << where;
    EXPECT_EQ(sim.byte("FL"), 0) << where;
    Expect_timeout_after(sim, c, bit * 13 * static_cast<double>(text.size()), where);
}

TEST(Serial_input, RsinItemsAndTimeoutOn12BitCore) {
    if (!Require_chip_tools()) return;
    for (const Rsin_case& c : {Rsin_case{"16C54", 4, 9600, 1}, Rsin_case{"16C54", 20, 19200, 0},
                               Rsin_case{"16C54", 4, 2400, 0}})
        Expect_rsin_12(c);
}

// SERIN with mode words on RB1 (a true line): the items, a parity label
// (7 data bits and even parity) and a time-out of 3 ms.
void Expect_serin(int xtal, int baud) {
    const int bit_time = 1000000 / baud - 20;
    const double bit = Cycles_per_bit(xtal, baud);
    std::vector<Frame> frames = Frames("AxOKB123,cdz1F,");
    frames.push_back({0x41, 3});
    frames.push_back({0x43, 3});
    const auto setup = Serial_stimulus("rx", "portb1", bit, 3000, 1, frames);
    const std::string mode = std::to_string(bit_time), parity = std::to_string(bit_time + 8192);
    const std::vector<std::string> lines = {
        "DIM B1 AS BYTE", "DIM B2 AS BYTE", "DIM B3 AS BYTE", "DIM B4 AS BYTE", "DIM B5 AS BYTE", "DIM FL AS BYTE",
        "DIM FM AS BYTE", "DIM WW AS WORD", "DIM WX AS WORD", "DIM BUF[2] AS BYTE", "FL = 0", "FM = 0",
        "SERIN PORTB.1, " + mode + ", [B1, WAIT(\"OK\"), B2, DEC WW, STR BUF, SKIP 1, HEX WX]",
        "SERIN PORTB.1, " + parity + ", PLAB, [B3, B4]", "FL = 1", "PLAB:",
        "SERIN PORTB.1, " + mode + ", 3, TLAB, [B5]", "FM = 1", "TLAB:"};
    std::string failure;
    const uint64_t budget = static_cast<uint64_t>(bit * 13 * static_cast<double>(frames.size())) + 20000 +
                            static_cast<uint64_t>(xtal) * 1000;
    const Simulation sim = Run_serial_program("16F877A", xtal, lines, setup, budget, &failure);
    const std::string where = std::to_string(xtal) + " MHz, " + std::to_string(baud) + " baud";
    ASSERT_TRUE(sim.ok()) << where << "\n" << failure;
    EXPECT_EQ(sim.byte("B1"), 'A') << where;
    EXPECT_EQ(sim.byte("B2"), 'B') << where;
    EXPECT_EQ(sim.value("WW", 2), 123) << where;
    EXPECT_EQ(sim.byte("BUF"), 'c') << where;
    EXPECT_EQ(sim.byte("BUF", 1), 'd') << where;
    EXPECT_EQ(sim.value("WX", 2), 0x1F) << where;
    EXPECT_EQ(sim.byte("B3"), 'A') << where << ": the right parity";
    EXPECT_EQ(sim.byte("FL"), 0) << where << ": the wrong parity jumps to PLAB";
    EXPECT_EQ(sim.byte("FM"), 0) << where << ": the time-out jumps to TLAB";
}

TEST(Serial_input, SerinItemsParityAndTimeout) {
    if (!Require_chip_tools()) return;
    Expect_serin(4, 9600);
    Expect_serin(4, 2400);
    Expect_serin(20, 19200);
}

// The USART: TXSTA selects the baud formula; the stimulus on RC7 runs at
// the rate SPBRG gives.
struct Usart_case {
    int xtal;
    int baud;
    int txsta;  // 36: high speed (BRGH), 32: low speed
};

// SPBRG = ((XTAL * 1000000 / baud + A) >> B) - 1: A = 8, B = 4 at high
// speed, 32 and 6 at low speed.
int Expected_spbrg(const Usart_case& c) {
    const bool high = (c.txsta & 4) != 0;
    return static_cast<int>(((static_cast<uint32_t>(c.xtal) * 1000000u / static_cast<uint32_t>(c.baud) +
                              (high ? 8u : 32u)) >> (high ? 4 : 6)) - 1);
}

double Usart_bit_cycles(const Usart_case& c) {
    return ((c.txsta & 4) != 0 ? 16.0 : 64.0) * (Expected_spbrg(c) + 1) / 4.0;
}

std::string Where(const Usart_case& c) {
    return std::to_string(c.xtal) + " MHz, " + std::to_string(c.baud) + " baud, TXSTA " + std::to_string(c.txsta);
}

std::vector<std::string> Usart_declares(const Usart_case& c) {
    return {"DECLARE HSERIAL_BAUD " + std::to_string(c.baud), "DECLARE HSERIAL_TXSTA " + std::to_string(c.txsta)};
}

void Expect_usart_input(const Usart_case& c) {
    const double bit = Usart_bit_cycles(c);
    const std::string text = "AB xOxOKCz12EFG -42 7F,Q";
    const auto setup = Serial_stimulus("rx", "portc7", bit, 4000, 1, Frames(text));
    std::vector<std::string> lines = Usart_declares(c);
    for (const char* line :
         {"DIM B1 AS BYTE", "DIM B2 AS BYTE", "DIM B3 AS BYTE", "DIM B4 AS BYTE", "DIM B5 AS BYTE", "DIM FL AS BYTE",
          "DIM WW AS WORD", "DIM WX AS WORD", "DIM BUF[3] AS BYTE", "FL = 0", "HRSIN B1, B2", "B3 = HRSIN",
          "HRSIN WAIT(\"OK\"), B3", "HSERIN [SKIP 1, B4, STR BUF\\3]", "HSERIN 2, TLAB, [DEC WW, HEX WX]",
          "B5 = HRSIN, {5, TLAB}", "HRSIN {5, TLAB}, B1", "FL = 1", "TLAB:"})
        lines.push_back(line);
    std::string failure;
    const uint64_t budget = static_cast<uint64_t>(bit * 13 * static_cast<double>(text.size())) + 40000 +
                            static_cast<uint64_t>(c.xtal) * 2000;
    const Simulation sim = Run_serial_program("16F877A", c.xtal, lines, setup, budget, &failure);
    const std::string where = Where(c);
    ASSERT_TRUE(sim.ok()) << where << "\n" << failure;
    EXPECT_EQ(sim.byte("SPBRG"), Expected_spbrg(c)) << where;
    EXPECT_EQ(sim.byte("TXSTA") & 0x24, c.txsta & 0x24) << where;
    EXPECT_EQ(sim.byte("RCSTA") & 0x90, 0x90) << where;
    EXPECT_EQ(sim.byte("B1"), 'A') << where;
    EXPECT_EQ(sim.byte("B2"), 'B') << where;
    EXPECT_EQ(sim.byte("B3"), 'C') << where;
    EXPECT_EQ(sim.byte("B4"), '1') << where;
    EXPECT_EQ(sim.byte("BUF"), '2') << where;
    EXPECT_EQ(sim.byte("BUF", 1), 'E') << where;
    EXPECT_EQ(sim.byte("BUF", 2), 'F') << where;
    EXPECT_EQ(sim.value("WW", 2), 65536 - 42) << where << ": DEC of G -42";
    EXPECT_EQ(sim.value("WX", 2), 0x7F) << where;
    EXPECT_EQ(sim.byte("B5"), 'Q') << where << ": B5 = HRSIN, {5, TLAB}";
    EXPECT_EQ(sim.byte("FL"), 0) << where << ": HRSIN {5, TLAB} times out";
}

TEST(Serial_input, UsartItemsAndTimeoutsThroughRc7) {
    if (!Require_chip_tools()) return;
    for (const Usart_case& c : {Usart_case{4, 9600, 36}, Usart_case{20, 9600, 32}, Usart_case{20, 19200, 36}})
        Expect_usart_input(c);
}

// HSERIAL_PARITY: bit 7 is the parity bit. A byte of the right parity is
// taken without it; one of the wrong parity jumps to the parity label. The
// same program sends "C" with its parity bit (TXREG logged).
void Expect_parity(const char* sense, int good, int bad, int sent_c) {
    const Usart_case c{4, 9600, 36};
    const double bit = Usart_bit_cycles(c);
    auto setup = Serial_stimulus("rx", "portc7", bit, 6000, 1, {{good, 3}, {bad, 3}, {'Z', 3}});
    Port_write_log log;
    for (const auto& command : log.Commands(0x19)) setup.push_back(command);
    std::vector<std::string> lines = Usart_declares(c);
    lines.push_back(std::string("DECLARE HSERIAL_PARITY ") + sense);
    for (const char* line : {"DIM B1 AS BYTE", "DIM B2 AS BYTE", "DIM FL AS BYTE", "FL = 0", "HRSOUT \"C\"",
                             "HRSIN {PE}, B1, B2", "FL = 1", "PE:"})
        lines.push_back(line);
    std::string failure;
    const Simulation sim = Run_serial_program("16F877A", c.xtal, lines, setup, 20000, &failure);
    ASSERT_TRUE(sim.ok()) << sense << "\n" << failure;
    EXPECT_EQ(sim.byte("B1"), 'A') << sense << ": the right parity, bit 7 taken off";
    EXPECT_EQ(sim.byte("FL"), 0) << sense << ": the wrong parity jumps to PE";
    const auto writes = log.Writes();
    ASSERT_EQ(writes.size(), 1u) << sense;
    EXPECT_EQ(writes[0].value, sent_c) << sense;
}

TEST(Serial_input, UsartParityErrorJumpsToItsLabel) {
    if (!Require_chip_tools()) return;
    // 'A' = 0x41 has two 1 bits, 'C' = 0x43 three.
    Expect_parity("EVEN", 0x41, 0x43, 0xC3);
    Expect_parity("ODD", 0xC1, 0x41, 0x43);
}

// HRSIN as the statement of a one-line IF and of its ELSE: the item list
// ends at ELSE, and each pass of the loop receives into its branch's items.
TEST(Serial_input, OneLineIfEndsTheItemListAtElse) {
    if (!Require_chip_tools()) return;
    const Usart_case c{4, 9600, 36};
    const auto setup = Serial_stimulus("rx", "portc7", Usart_bit_cycles(c), 6000, 1, Frames("ABC"));
    std::vector<std::string> lines = Usart_declares(c);
    for (const char* line : {"DIM B1 AS BYTE", "DIM B2 AS BYTE", "DIM B3 AS BYTE", "DIM I AS BYTE", "FOR I = 0 TO 1",
                             "IF I = 0 THEN HRSIN B1 ELSE HRSIN B2, B3", "NEXT"})
        lines.push_back(line);
    std::string failure;
    const Simulation sim = Run_serial_program("16F877A", c.xtal, lines, setup, 20000, &failure);
    ASSERT_TRUE(sim.ok()) << failure;
    EXPECT_EQ(sim.byte("B1"), 'A');
    EXPECT_EQ(sim.byte("B2"), 'B');
    EXPECT_EQ(sim.byte("B3"), 'C');
}

// The 16F690's USART receives on RB5, which is AN11 and analogue after a
// reset: the start-up clears ANSELH.ANS11 alone, so HSERIN receives in a
// program without ALL_DIGITAL (B1 stays 99 when it times out), and the other
// analogue selects keep their reset value.
TEST(Serial_input, UsartOnA16F690ReceivesOnItsAnaloguePinWithoutAllDigital) {
    if (!Require_chip_tools()) return;
    const Usart_case c{4, 9600, 36};
    const auto setup = Serial_stimulus("rx", "portb5", Usart_bit_cycles(c), 4000, 1, Frames("KZ"));
    std::vector<std::string> lines = Usart_declares(c);
    for (const char* line : {"DIM B1 AS BYTE", "DIM B2 AS BYTE", "DIM AL AS BYTE", "DIM AH AS BYTE", "B1 = 99",
                             "HSERIN 200, TLAB, [B1, B2]", "TLAB:", "AL = ANSEL", "AH = ANSELH"})
        lines.push_back(line);
    std::string failure;
    const Simulation sim = Run_serial_program("16F690", c.xtal, lines, setup, 40000, &failure);
    ASSERT_TRUE(sim.ok()) << failure;
    EXPECT_EQ(sim.byte("B1"), 'K');
    EXPECT_EQ(sim.byte("B2"), 'Z');
    EXPECT_EQ(sim.byte("AL"), 0xFF) << "ANSEL";
    EXPECT_EQ(sim.byte("AH"), 0x07) << "ANSELH: ANS11 clear";
}

// With HSERIAL_PARITY every USART receive takes bit 7 off, also without a
// parity label: the HRSIN statement, the HRSIN function and HSERIN. The
// DECLARE stands after them, so none of them saw it when it was compiled.
TEST(Serial_input, UsartParityWithoutALabelTakesBit7Off) {
    if (!Require_chip_tools()) return;
    const Usart_case c{4, 9600, 36};
    const double bit = Usart_bit_cycles(c);
    const auto setup = Serial_stimulus("rx", "portc7", bit, 6000, 1, {{0xC3, 3}, {0x41, 3}, {0xC1, 3}});
    std::vector<std::string> lines = Usart_declares(c);
    for (const char* line : {"DIM B1 AS BYTE", "DIM B2 AS BYTE", "DIM B3 AS BYTE", "HRSIN B1", "B2 = HRSIN",
                             "HSERIN [B3]", "DECLARE HSERIAL_PARITY EVEN"})
        lines.push_back(line);
    std::string failure;
    const Simulation sim = Run_serial_program("16F877A", c.xtal, lines, setup, 20000, &failure);
    ASSERT_TRUE(sim.ok()) << failure;
    EXPECT_EQ(sim.byte("B1"), 0x43) << "HRSIN B1 of 0xC3";
    EXPECT_EQ(sim.byte("B2"), 0x41) << "B2 = HRSIN of 0x41";
    EXPECT_EQ(sim.byte("B3"), 0x41) << "HSERIN [B3] of 0xC1";
}

// A number item of a receive without a time-out, in a program that also
// has a receive with one: every receive routine the number routines call
// leaves the carry set with its byte, so the number is read, not taken for
// a time-out. "x935,ABCDGI-0389," gives 935, "ABC", 'D' and -389 (123 in
// a BYTE) through RSIN and through SERIN on RB1; the timed receive after
// them (no byte comes) jumps to its label. The 18F452 clears its RAM
// first, so the frames start later.
struct Untimed_number_row {
    const char* device;
    const char* receive;  // the statement with the items, "%" for them
    const char* timed;    // the statement with a time-out
};

constexpr Untimed_number_row Untimed_number_rows[] = {
    {"16F877A", "RSIN %", "HSERIN 100, LL, [VW]"},
    {"18F452", "RSIN %", "HSERIN 100, LL, [VW]"},
    {"18F452", "RSIN %", "HRSIN {100, LL}, VW"},
    {"18F452", "RSIN %", "SERIN PORTB.1, 84, 100, LL, [VW]"},
    {"16F877A", "SERIN PORTB.1, 84, [%]", "HSERIN 100, LL, [VW]"},
    {"18F452", "SERIN PORTB.1, 84, [%]", "HSERIN 100, LL, [VW]"},
    {"18F452", "SERIN PORTB.1, 84, [%]", "RSIN {LL}, VW"},
};

TEST(Serial_input, NumberItemsWithoutATimeOutBesideATimedReceive) {
    if (!Require_chip_tools()) return;
    for (const Untimed_number_row& row : Untimed_number_rows) {
        const std::string where = std::string(row.device) + ": " + row.receive + " with " + row.timed;
        // RSIN at 9600 baud; SERIN mode 84 is 1000000 / 104 baud.
        const bool serin = std::string(row.receive).rfind("SERIN", 0) == 0;
        const double bit = serin ? 104.0 : Cycles_per_bit(4, 9600);
        const auto setup = Serial_stimulus("rx", "portb1", bit, 10000, 1, Frames("x935,ABCDGI-0389,"));
        std::string receive = row.receive;
        receive.replace(receive.find('%'), 1, "DEC VD, STR VS0\\3, VB1, DEC VB");
        const std::vector<std::string> lines = {
            "DECLARE SERIAL_BAUD 9600", "DECLARE RSIN_PIN PORTB.1", "DECLARE RSIN_MODE 0", "DECLARE RSIN_TIMEOUT 3",
            "DECLARE HSERIAL_BAUD 9600", "DIM VD AS WORD", "DIM VS0[3] AS BYTE", "DIM VB1 AS BYTE", "DIM VB AS BYTE",
            "DIM VW AS WORD", "DIM FL AS BYTE", "FL = 0", receive, row.timed, "FL = 1", "LL:"};
        std::string failure;
        const Simulation sim = Run_at_crystal(row.device, 4, lines, setup, 400000, &failure);
        ASSERT_TRUE(sim.ok()) << where << "\n" << failure;
        EXPECT_EQ(sim.value("VD", 2), 935) << where;
        EXPECT_EQ(sim.byte("VS0"), 'A') << where;
        EXPECT_EQ(sim.byte("VS0", 1), 'B') << where;
        EXPECT_EQ(sim.byte("VS0", 2), 'C') << where;
        EXPECT_EQ(sim.byte("VB1"), 'D') << where;
        EXPECT_EQ(sim.byte("VB"), 123) << where << ": -389 in a BYTE";
        EXPECT_EQ(sim.byte("FL"), 0) << where << ": the timed receive jumps to LL";
    }
}

// SERIN with a time-out and no byte coming: the line idle, or held at the
// start level (a break, or a line nothing drives) on a true and on an
// inverted line. Each item jumps to the label once the time has run out and
// leaves its target as it was: a byte, and a number that waits for its first
// digit. The run ends at FIN within some 5 ms of the statement.
struct Serin_timeout_row {
    const char* device;
    const char* item;
    const char* target;
    int size;   // of the target
    int level;  // the line's level throughout
    const char* mode;
};

constexpr Serin_timeout_row Serin_timeout_rows[] = {
    {"16F877A", "VB", "VB", 1, 0, "84"},        {"16F877A", "DEC VW", "VW", 2, 0, "84"},
    {"16F877A", "HEX VB", "VB", 1, 1, "16468"}, {"16F877A", "DEC VW", "VW", 2, 1, "84"},
    {"18F452", "VB", "VB", 1, 0, "84"},         {"18F452", "DEC VW", "VW", 2, 0, "84"},
    {"18F452", "BIN VB", "VB", 1, 1, "16468"},  {"18F452", "VB", "VB", 1, 1, "84"},
};

TEST(Serial_input, SerinTimeOutWithNoByteLeavesItsTarget) {
    if (!Require_chip_tools()) return;
    for (const Serin_timeout_row& row : Serin_timeout_rows) {
        const std::string where = std::string(row.device) + ": SERIN mode " + row.mode + " [" + row.item +
                                  "], the line at " + std::to_string(row.level);
        const auto setup = Pin_stimulus("rx", "portb1", row.level, {});
        const std::vector<std::string> lines = {
            "DIM VB AS BYTE", "DIM VW AS WORD", "DIM FL AS BYTE", "VB = 77", "VW = 1234", "FL = 0",
            std::string("SERIN PORTB.1, ") + row.mode + ", 5, TL, [" + row.item + "]", "FL = 1", "TL:"};
        std::string failure;
        // 5 ms at 4 MHz is 5000 cycles; the 18F452 clears its RAM first.
        const Simulation sim = Run_at_crystal(row.device, 4, lines, setup, 40000, &failure);
        ASSERT_TRUE(sim.ok()) << where << ": no time-out\n" << failure;
        EXPECT_EQ(sim.byte("FL"), 0) << where;
        EXPECT_EQ(sim.value(row.target, row.size), row.size == 1 ? 77 : 1234) << where << ": the target is left";
    }
}

}  // namespace
}  // namespace quarlo::test
