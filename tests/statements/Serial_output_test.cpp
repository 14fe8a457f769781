// RSOUT, SEROUT, HRSOUT and HSEROUT on the chip: the software serial lines
// decoded from gpsim's log of the port writes (every level change on a bit
// boundary, the bit time within 2% of the baud rate), the USART's bytes from
// the log of the TXREG writes with the baud register the library computed.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Serial_wave.h"

namespace quarlo::test {
namespace {

constexpr int Portb = 6;
constexpr int Trisb = 0x86;

struct Rsout_case {
    int xtal;
    int baud;
    int mode;  // 0 true (idle high), 1 inverted (idle low)
};

// RSOUT text, values and numbers on RB0.
void Expect_rsout(const std::string& device, const Rsout_case& c) {
    Port_write_log log;
    std::string failure;
    const std::vector<std::string> lines = {
        "DECLARE SERIAL_BAUD " + std::to_string(c.baud), "DECLARE RSOUT_PIN PORTB.0",
        "DECLARE RSOUT_MODE " + std::to_string(c.mode), "DIM BB AS BYTE", "DIM WW AS WORD", "PORTB = " +
        std::to_string(c.mode == 0 ? 1 : 0), "BB = 85", "WW = 1234", "RSOUT \"Hi\", BB, 0, 255, \"\\\"",
        "RSOUT DEC WW, \",\", HEX BB, \",\", BIN3 5"};
    const Simulation sim = Run_serial_program(device, c.xtal, lines, log.Commands(Portb), 2000000, &failure);
    const std::string where = device + " at " + std::to_string(c.xtal) + " MHz, " + std::to_string(c.baud) +
                              " baud, mode " + std::to_string(c.mode);
    ASSERT_TRUE(sim.ok()) << where << "\n" << failure;
    const Decoded_line line = Decode_serial(log.Writes(), 0, Cycles_per_bit(c.xtal, c.baud), c.mode == 0 ? 1 : 0);
    EXPECT_EQ(line.error, "") << where;
    const std::vector<int> expected = {'H', 'i', 85, 0, 255, '\\', '1', '2', '3', '4', ',', '5', '5', ',', '1', '0', '1'};
    EXPECT_EQ(line.bytes, expected) << where << ": " << line.Text();
}

TEST(Serial_output, RsoutBitTimesAndBytesAtTwoCrystalsAndSeveralBauds) {
    if (!Require_chip_tools()) return;
    for (const Rsout_case& c : {Rsout_case{4, 9600, 1}, Rsout_case{4, 2400, 0}, Rsout_case{4, 19200, 0},
                               Rsout_case{20, 9600, 0}, Rsout_case{20, 19200, 1}, Rsout_case{20, 57600, 0}})
        Expect_rsout("16F877A", c);
}

// RSOUT on 12-bit cores: quoted text, characters (a single operand in W, a
// computed one through rsoutb, also right after a number, a negated or
// complemented BYTE, WORD, BIT, array element and constant), DEC, DEC3, @ and
// # through r@dec / r@dec2b, and CLS (254, 1, then a 30 ms wait before the
// next character).
void Expect_rsout_12(const std::string& device, const std::string& port, const Rsout_case& c) {
    Port_write_log log;
    std::string failure;
    const std::vector<std::string> lines = {
        "DECLARE SERIAL_BAUD " + std::to_string(c.baud), "DECLARE RSOUT_PIN " + port + ".2",
        "DECLARE RSOUT_MODE " + std::to_string(c.mode), "DIM BB AS BYTE", "DIM WW AS WORD", "DIM BT AS BIT",
        "DIM BA[3] AS BYTE", port + " = " + std::to_string(c.mode == 0 ? 4 : 0), "BB = 85", "WW = 1234", "BT = 1",
        "BA[1] = 200", "RSOUT \"Hi\", BB, 0, 255, \"\\\"",
        "RSOUT DEC WW, \",\", DEC3 WW, \",\", @BB, \",\", #7, \",\", DEC BT, \",\", DEC 65535, \",\", DEC 0, \",\", "
        "DEC BA[1], \",\", DEC BB + 1000, BB + 1, DEC 7, BB + 1, -BB, -BA[1], ~BA[1], -WW, ~WW, -BT, ~BT, -5, ~BB",
        "RSOUT CLS", "RSOUT \"Z\""};
    const Simulation sim = Run_serial_program(device, c.xtal, lines, log.Commands(6), 1500000, &failure);
    const std::string where = device + " at " + std::to_string(c.xtal) + " MHz, " + std::to_string(c.baud) +
                              " baud, mode " + std::to_string(c.mode);
    ASSERT_TRUE(sim.ok()) << where << "\n" << failure;
    const int idle = c.mode == 0 ? 1 : 0;
    const double bit = Cycles_per_bit(c.xtal, c.baud);
    const auto writes = log.Writes();
    const Decoded_line line = Decode_serial(writes, 2, bit, idle);
    EXPECT_EQ(line.error, "") << where;
    std::vector<int> expected = {'H', 'i', 85, 0, 255, '\\'};
    for (char ch : std::string("1234,210,85,7,1,65535,0,200,1085V7V")) expected.push_back(ch);
    // The signed characters: the low byte of the sign applied (-200 is 56,
    // the low byte of -1234 is 46, ~1 of a BIT is 254).
    for (int byte : {256 - 85, 56, 55, 46, 45, 255, 254, 251, 170, 254, 1, int{'Z'}}) expected.push_back(byte);
    EXPECT_EQ(line.bytes, expected) << where << ": " << line.Text();
    // The start edges of the frames: Z starts at least 30 ms after the stop
    // bit of the clear command.
    std::vector<uint64_t> starts;
    int level = idle;
    for (const Port_write& write : writes) {
        const int now = (write.value >> 2) & 1;
        if (now != level && now != idle &&
            (starts.empty() || static_cast<double>(write.cycle - starts.back()) > 9.5 * bit))
            starts.push_back(write.cycle);
        level = now;
    }
    ASSERT_EQ(starts.size(), expected.size()) << where;
    const double gap = static_cast<double>(starts.back() - starts[starts.size() - 2]) - 10 * bit;
    const double ms30 = 30.0 * c.xtal * 250.0;
    EXPECT_TRUE(gap >= ms30 && gap < ms30 * 1.1) << where << ": " << gap << " cycles after the clear command";
}

TEST(Serial_output, TwelveBitRsoutBitTimesAndBytes) {
    if (!Require_chip_tools()) return;
    for (const Rsout_case& c : {Rsout_case{4, 9600, 1}, Rsout_case{4, 2400, 0}, Rsout_case{20, 9600, 0},
                               Rsout_case{20, 19200, 1}})
        Expect_rsout_12("16C54", "PORTB", c);
    Expect_rsout_12("12F509", "GPIO", Rsout_case{4, 9600, 0});
}

// SEROUT with mode words: true and inverted lines, parity (7 data bits and
// the even-parity bit), a pace of 2 ms after each character, and an open
// drive.
void Expect_serout(int xtal, int baud) {
    const int bit_time = 1000000 / baud - 20;
    Port_write_log log;
    std::string failure;
    const std::vector<std::string> lines = {"DIM WW AS WORD", "WW = 300", "PORTB = %10110111",
                                            "SEROUT PORTB.0, " + std::to_string(bit_time) + ", [\"Hi\", DEC WW]",
                                            "SEROUT PORTB.3, " + std::to_string(bit_time + 16384) + ", [\"AB\"]",
                                            "SEROUT PORTB.4, " + std::to_string(bit_time + 8192) + ", [\"CA\"]",
                                            "SEROUT PORTB.5, " + std::to_string(bit_time) + ", 2, [\"XY\"]",
                                            "SEROUT PORTB.6, " + std::to_string(bit_time + 32768) + ", [\"OD\"]"};
    const Simulation sim =
        Run_serial_program("16F877A", xtal, lines, log.Commands(std::vector<int>{Portb, Trisb}), 400000, &failure);
    const std::string where = std::to_string(xtal) + " MHz, " + std::to_string(baud) + " baud";
    ASSERT_TRUE(sim.ok()) << where << "\n" << failure;
    const double bit = Cycles_per_bit(xtal, baud);
    const auto writes = log.Writes(Portb);
    const Decoded_line true_line = Decode_serial(writes, 0, bit, 1);
    EXPECT_EQ(true_line.error, "") << where;
    EXPECT_EQ(true_line.Text(), "Hi300") << where;
    const Decoded_line inverted = Decode_serial(writes, 3, bit, 0);
    EXPECT_EQ(inverted.error, "") << where;
    EXPECT_EQ(inverted.Text(), "AB") << where;
    const Decoded_line parity = Decode_serial(writes, 4, bit, 1);
    EXPECT_EQ(parity.error, "") << where;
    EXPECT_EQ(parity.bytes, (std::vector<int>{0xC3, 0x41})) << where << ": 'C' has three 1 bits, 'A' two";
    const Decoded_line paced = Decode_serial(writes, 5, bit, 1);
    EXPECT_EQ(paced.error, "") << where;
    EXPECT_EQ(paced.Text(), "XY") << where;
    // Y starts 2 ms after the stop bit of X.
    uint64_t x_start = 0, y_start = 0;
    int level = 1;
    for (const Port_write& write : writes) {
        const int now = (write.value >> 5) & 1;
        if (now == 0 && level == 1) {
            if (x_start == 0) x_start = write.cycle;
            else if (y_start == 0 && static_cast<double>(write.cycle - x_start) > 10 * bit) y_start = write.cycle;
        }
        level = now;
    }
    // Open drive: the latch stays low and the direction carries the line
    // (an input, released to a pull-up, for a 1 bit and the stop bit).
    const Decoded_line open_drive = Decode_serial(log.Writes(Trisb), 6, bit, 1);
    EXPECT_EQ(open_drive.error, "") << where;
    EXPECT_EQ(open_drive.Text(), "OD") << where;
    for (const Port_write& write : writes) EXPECT_EQ(write.value & 0x40, 0) << where << ": RB6's latch";
    const double gap = static_cast<double>(y_start - x_start) - 10 * bit;
    const double ms2 = 2.0 * xtal * 250.0;
    EXPECT_TRUE(gap >= ms2 && gap < ms2 * 1.05) << where << ": " << gap << " cycles between X and Y";
}

TEST(Serial_output, SeroutModesParityAndPace) {
    if (!Require_chip_tools()) return;
    Expect_serout(4, 9600);
    Expect_serout(4, 2400);
    Expect_serout(20, 9600);
    Expect_serout(20, 19200);
}

// SEROUT of a STR array that crosses a RAM bank (read element by element
// through the array routine): the characters on the line, and the pace of
// 2 ms after each of them, also after a 0 element has ended the string
// early. The pace's high byte must survive the array routine.
TEST(Serial_output, SeroutStrOfAnArrayAcrossBanksKeepsItsPace) {
    if (!Require_chip_tools()) return;
    const int xtal = 4, baud = 9600;
    const int bit_time = 1000000 / baud - 20;
    const std::string pace = "SEROUT PORTB.0, " + std::to_string(bit_time) + ", 2, ";
    Port_write_log log;
    std::string failure;
    // PAD fills bank 0 so that BIG runs on into bank 1.
    const std::vector<std::string> lines = {"DIM PAD[60] AS BYTE", "DIM BIG[40] AS BYTE", "DIM I AS BYTE",
                                            "PORTB = 1", "FOR I = 0 TO 39 : BIG[I] = \"A\" + I : NEXT",
                                            pace + "[STR BIG\\12, \"Z\"]", "BIG[3] = 0",
                                            pace + "[STR BIG\\12, \"Q\", \"R\"]"};
    const Simulation sim = Run_serial_program("16F877A", xtal, lines, log.Commands(Portb), 400000, &failure);
    ASSERT_TRUE(sim.ok()) << failure;
    const int64_t big = sim.address("BIG").value_or(-1);
    ASSERT_TRUE(big < 128 && big + 12 > 128) << "BIG at " << big << " should cross from bank 0 into bank 1";
    const double bit = Cycles_per_bit(xtal, baud);
    const auto writes = log.Writes(Portb);
    const Decoded_line line = Decode_serial(writes, 0, bit, 1);
    EXPECT_EQ(line.error, "");
    EXPECT_EQ(line.Text(), "ABCDEFGHIJKLZABCQR");
    // The start edges of the frames: each one at least a frame after the last.
    std::vector<uint64_t> starts;
    int level = 1;
    for (const Port_write& write : writes) {
        const int now = write.value & 1;
        if (now == 0 && level == 1 && (starts.empty() || static_cast<double>(write.cycle - starts.back()) > 10 * bit))
            starts.push_back(write.cycle);
        level = now;
    }
    ASSERT_EQ(starts.size(), 18u);
    // 2 ms, and the array routine's few dozen cycles per character.
    const double ms2 = 2.0 * xtal * 250.0;
    for (std::size_t k = 1; k < starts.size(); ++k) {
        if (k == 13) continue;  // from the first statement to the second
        const double gap = static_cast<double>(starts[k] - starts[k - 1]) - 10 * bit;
        EXPECT_TRUE(gap >= ms2 && gap < ms2 * 1.1) << gap << " cycles between frames " << k - 1 << " and " << k;
    }
}

// SEROUT with a flow pin: RB2 held at the stop level (high on a true line)
// lets the 3 ms time-out jump to its label without sending; RB3 held at go
// (low) lets the character through. SERIN's flow pin RB4 is driven to go
// while it receives and back to stop afterwards.
TEST(Serial_output, SeroutFlowPinAndTimeout) {
    if (!Require_chip_tools()) return;
    const double bit = Cycles_per_bit(4, 9600);
    Port_write_log log;
    auto setup = Serial_stimulus("stop", "portb2", bit, 0, 1, {});
    for (const auto& line : Serial_stimulus("go", "portb3", bit, 0, 0, {})) setup.push_back(line);
    for (const auto& line : Serial_stimulus("rx", "portb1", bit, 12000, 1, {{'R', 3}})) setup.push_back(line);
    for (const auto& line : log.Commands(Portb)) setup.push_back(line);
    std::string failure;
    const Simulation sim = Run_serial_program(
        "16F877A", 4,
        {"DIM FL AS BYTE", "DIM BB AS BYTE", "FL = 0", "PORTB = %00010001", "SEROUT PORTB.0\\PORTB.2, 84, 3, TLAB, [\"A\"]",
         "FL = 1", "TLAB:", "SEROUT PORTB.0\\PORTB.3, 84, [\"B\"]", "SERIN PORTB.1\\PORTB.4, 84, [BB]"},
        setup, 100000, &failure);
    ASSERT_TRUE(sim.ok()) << failure;
    EXPECT_EQ(sim.byte("FL"), 0);
    EXPECT_GT(sim.cycles, 3000u);
    const Decoded_line line = Decode_serial(log.Writes(), 0, bit, 1);
    EXPECT_EQ(line.error, "");
    EXPECT_EQ(line.Text(), "B");
    EXPECT_EQ(sim.byte("BB"), 'R');
    // RB4: driven low (go) for the reception, then toggled back high.
    int falls = 0, rises = 0, level = -1;
    for (const Port_write& write : log.Writes()) {
        const int now = (write.value >> 4) & 1;
        if (level == 1 && now == 0) ++falls;
        if (level == 0 && now == 1) ++rises;
        level = now;
    }
    EXPECT_EQ(falls, 1);
    EXPECT_EQ(rises, 1);
    EXPECT_EQ(level, 1);
}

// The longest time-out, 65535 ms, waits with the flow pin held at stop
// (cut to a WORD, 65536 was 0 and jumped to the label at once): after 400 ms
// the statement still waits, nothing sent, the label not reached. Written
// on the 16F877A, named on the 18F452.
TEST(Serial_output, SeroutLongestTimeoutWaits) {
    if (!Require_chip_tools()) return;
    struct Row {
        std::string device;
        std::string timeout;
        int portb;
    };
    const Row rows[] = {{"16F877A", "65535", Portb}, {"18F452", "LONGEST", 0xF81}};
    const double bit = Cycles_per_bit(4, 9600);
    for (const Row& row : rows) {
        Chip_program program;
        ASSERT_TRUE(program.Compile({"DEVICE " + row.device, "DECLARE XTAL 4", "DIM FL AS BYTE",
                                     "SYMBOL LONGEST = 65535", "FL = 1", "PORTB = %00000001",
                                     "SEROUT PORTB.0\\PORTB.2, 84, " + row.timeout + ", TLAB, [\"A\"]", "FL = 2",
                                     "TLAB:", "FL = FL + 10", "FIN:", "END"}))
            << program.Report();
        Port_write_log log;
        auto options = Simulation_options::For(row.device, "FIN", 400000);
        options.setup_commands = Serial_stimulus("stop", "portb2", bit, 0, 1, {});
        for (const auto& line : log.Commands(row.portb)) options.setup_commands.push_back(line);
        const Simulation sim = Simulate_file(Compile_fixture::Output(program.source, ".cod"), options);
        EXPECT_FALSE(sim.reached_label) << row.device;
        EXPECT_GE(sim.cycles, 400000u) << row.device << sim.log;
        EXPECT_EQ(sim.byte("FL"), 1) << row.device << sim.log;
        const Decoded_line line = Decode_serial(log.Writes(), 0, bit, 1);
        EXPECT_EQ(line.error, "") << row.device;
        EXPECT_EQ(line.Text(), "") << row.device;
    }
}

// HRSOUT and HSEROUT: the bytes written to TXREG, and SPBRG as the library
// computed it from HSERIAL_BAUD (high speed: ((XTAL * 10^6 / baud + 8) >> 4)
// - 1; low speed: + 32, >> 6).
void Expect_usart_output(int xtal, int baud, int txsta) {
    Port_write_log log;
    std::string failure;
    const std::vector<std::string> lines = {
        "DECLARE HSERIAL_BAUD " + std::to_string(baud), "DECLARE HSERIAL_TXSTA " + std::to_string(txsta),
        "DIM WW AS WORD", "DIM BB AS BYTE", "WW = 65535", "BB = 10", "HRSOUT \"OK\", DEC WW, 13",
        "HSEROUT [\"AAB\", HEX 255, BB]", "HSEROUT [SDEC -5]"};
    const Simulation sim = Run_serial_program("16F877A", xtal, lines, log.Commands(0x19), 200000, &failure);
    const std::string where = std::to_string(xtal) + " MHz, " + std::to_string(baud) + " baud";
    ASSERT_TRUE(sim.ok()) << where << "\n" << failure;
    std::string sent;
    for (const Port_write& write : log.Writes()) sent += static_cast<char>(write.value);
    EXPECT_EQ(sent, "OK65535\rAABFF\n-5") << where;
    const bool high = (txsta & 4) != 0;
    const int spbrg = static_cast<int>(((static_cast<uint32_t>(xtal) * 1000000u / static_cast<uint32_t>(baud) +
                                         (high ? 8u : 32u)) >> (high ? 4 : 6)) - 1);
    EXPECT_EQ(sim.byte("SPBRG"), spbrg) << where;
    EXPECT_EQ(sim.byte("TXSTA") & 0x24, txsta & 0x24) << where << ": TXEN and BRGH";
}

// A modifier with its count, alone, and before a blank and a signed item
// sends as it always did; text glued to it is refused (the refusals' table).
TEST(Serial_output, ModifiersWithACountABlankOrASignedItemSend) {
    if (!Require_chip_tools()) return;
    for (const char* device : {"16F877A", "16F628A"}) {
        Port_write_log log;
        std::string failure;
        const std::vector<std::string> lines = {
            "DECLARE HSERIAL_BAUD 9600", "DIM WW AS WORD", "DIM BB AS BYTE", "WW = 1234", "BB = 10",
            "HRSOUT DEC5 WW, \",\", DEC WW, \",\", DEC -5, \",\", HEX2 BB, \",\", SDEC -5",
            "HSEROUT [DEC5 WW, \",\", DEC WW, \",\", DEC\t-5, \",\", IHEX BB]"};
        const Simulation sim = Run_serial_program(device, 4, lines, log.Commands(0x19), 400000, &failure);
        ASSERT_TRUE(sim.ok()) << device << "\n" << failure;
        std::string sent;
        for (const Port_write& write : log.Writes()) sent += static_cast<char>(write.value);
        EXPECT_EQ(sent, "01234,1234,251,0A,-5" "01234,1234,251,$A") << device;
    }
}

// One output statement's line: the statement word(s) before the items, the
// brackets around them, the register written (PORTB or TXREG) and the
// line's bit for a software line (-1 for the USART).
struct Output_line {
    std::string device;
    std::string statement;  // "RSOUT " or "HRSOUT " and the like
    std::string open, close;
    int port;
    int bit;
};

// The text the program of `lines` (after DEVICE and the line settings,
// before FIN) sends on the row's line at 9600 baud from a 4 MHz clock;
// failures are recorded under `where`. The end label is FIN: DONE is a
// name the 18F452's header defines.
std::string Text_sent(const Output_line& row, const std::vector<std::string>& lines) {
    const std::string where = row.device + " " + row.statement;
    std::vector<std::string> source = {"DEVICE " + row.device,         "DECLARE XTAL 4",
                                       "DECLARE SERIAL_BAUD 9600",    "DECLARE HSERIAL_BAUD 9600",
                                       "DECLARE RSOUT_PIN PORTB.0",   "DECLARE RSOUT_MODE 0"};
    source.insert(source.end(), lines.begin(), lines.end());
    source.insert(source.end(), {"FIN:", "END"});
    Port_write_log log;
    Chip_program program;
    if (!program.Compile(source)) {
        ADD_FAILURE() << where << "\n" << program.Report();
        return {};
    }
    auto options = Simulation_options::For(row.device, "FIN", 3000000);
    options.setup_commands = log.Commands(row.port);
    const Simulation sim = Simulate_file(Compile_fixture::Output(program.source, ".cod"), options);
    if (!sim.ok() || !sim.reached_label) {
        ADD_FAILURE() << where << "\n" << sim.log;
        return {};
    }
    std::string sent;
    if (row.bit < 0) {
        for (const Port_write& write : log.Writes()) sent += static_cast<char>(write.value);
        return sent;
    }
    const Decoded_line line = Decode_serial(log.Writes(), row.bit, Cycles_per_bit(4, 9600), 1);
    EXPECT_EQ(line.error, "") << where;
    return line.Text();
}

// A number modifier followed straight by its item in parentheses sends what
// the modifier with the item written bare sends: DEC(X), DEC (X + 1),
// DEC3(X), HEX(W), SDEC(B) and a signed item -(W). Each line is written
// twice, bare and bracketed, and the two halves must match the bare text.
TEST(Serial_output, ModifierFollowedByItsItemInParenthesesSendsTheItem) {
    if (!Require_chip_tools()) return;
    struct Row {
        Output_line line;
        std::string bare, bracketed, sent;
    };
    const std::string full_bare = "DEC WW, \",\", DEC WW + 1, \",\", DEC3 WW, \",\", HEX WW, \",\", SDEC WS, "
                                  "\",\", DEC -WW, \",\", BIN2 BB, \";\"";
    const std::string full_bracketed = "DEC(WW), \",\", DEC (WW + 1), \",\", DEC3(WW), \",\", HEX(WW), \",\", "
                                       "SDEC(WS), \",\", DEC -(WW), \",\", BIN2(BB), \";\"";
    const std::string full_sent = "1234,1235,234,4D2,-5,64302,10;";
    // The 12-bit core's own reader has DEC and DEC3 only (DEC3 of a WORD
    // gives the digits of its low byte there).
    const std::string small_bare = "DEC WW, \",\", DEC WW + 1, \",\", DEC3 WW, \",\", DEC BB, \";\"";
    const std::string small_bracketed = "DEC(WW), \",\", DEC (WW + 1), \",\", DEC3(WW), \",\", DEC(BB), \";\"";
    const std::string small_sent = "1234,1235,210,2;";
    const Row rows[] = {
        {{"16F877A", "RSOUT ", "", "", Portb, 0}, full_bare, full_bracketed, full_sent},
        {{"18F452", "RSOUT ", "", "", 0xF8A, 0}, full_bare, full_bracketed, full_sent},
        {{"16F877A", "SEROUT PORTB.0, 84, ", "[", "]", Portb, 0}, full_bare, full_bracketed, full_sent},
        {{"18F452", "SEROUT PORTB.0, 84, ", "[", "]", 0xF8A, 0}, full_bare, full_bracketed, full_sent},
        {{"16F877A", "HRSOUT ", "", "", 0x19, -1}, full_bare, full_bracketed, full_sent},
        {{"18F452", "HRSOUT ", "", "", 0xFAD, -1}, full_bare, full_bracketed, full_sent},
        {{"16F877A", "HSEROUT ", "[", "]", 0x19, -1}, full_bare, full_bracketed, full_sent},
        {{"16C54", "RSOUT ", "", "", 6, 0}, small_bare, small_bracketed, small_sent},
    };
    for (const Row& row : rows) {
        const Output_line& out = row.line;
        const std::string sent =
            Text_sent(out, {"DIM WW AS WORD", "DIM BB AS BYTE", "DIM WS AS WORD", "PORTB = 1", "WW = 1234", "BB = 2",
                            "WS = -5", out.statement + out.open + row.bare + out.close,
                            out.statement + out.open + row.bracketed + out.close});
        EXPECT_EQ(sent, row.sent + row.sent) << out.device << " " << out.statement;
    }
}

// A plain value in parentheses, with no modifier before it, is the item
// itself: (BB) sends what BB sends, (BB + 2) what the expression gives, a
// bracketed array element and constant alike, and an array element in
// parentheses after a modifier, DEC(BA[1]). Each line is written bare,
// bracketed, and bracketed inside a macro body; the three must match.
TEST(Serial_output, PlainValueInParenthesesSendsTheValue) {
    if (!Require_chip_tools()) return;
    const std::string bare = "BB, WW, BB + 2, BA[1], 69, WA[1], DEC BA[1], DEC WA[1], \";\"";
    const std::string bracketed = "(BB), (WW), (BB + 2), (BA[1]), (69), (WA[1]), DEC(BA[1]), DEC (WA[1]), \";\"";
    const std::string sent = "ABCDEF68582;";
    const Output_line rows[] = {
        {"16F877A", "RSOUT ", "", "", Portb, 0},
        {"18F452", "RSOUT ", "", "", 0xF8A, 0},
        {"16F877A", "SEROUT PORTB.0, 84, ", "[", "]", Portb, 0},
        {"18F452", "SEROUT PORTB.0, 84, ", "[", "]", 0xF8A, 0},
        {"16F877A", "HRSOUT ", "", "", 0x19, -1},
        {"18F452", "HRSOUT ", "", "", 0xFAD, -1},
        {"16F877A", "HSEROUT ", "[", "]", 0x19, -1},
        {"18F452", "HSEROUT ", "[", "]", 0xFAD, -1},
        {"16C54", "RSOUT ", "", "", 6, 0},
    };
    for (const Output_line& row : rows) {
        const std::string text =
            Text_sent(row, {"DIM WW AS WORD", "DIM BB AS BYTE", "DIM BA[2] AS BYTE", "DIM WA[2] AS WORD",
                            "SENDALL MACRO", row.statement + row.open + bracketed + row.close, "ENDM", "PORTB = 1",
                            "WW = 322", "BB = 65", "BA[1] = 68", "WA[1] = 582", row.statement + row.open + bare + row.close,
                            row.statement + row.open + bracketed + row.close, "SENDALL"});
        EXPECT_EQ(text, sent + sent + sent) << row.device << " " << row.statement;
    }
}

TEST(Serial_output, UsartBytesAndBaudRegister) {
    if (!Require_chip_tools()) return;
    Expect_usart_output(4, 9600, 36);
    Expect_usart_output(20, 9600, 32);
    Expect_usart_output(20, 115200, 36);
}

// RSOUT and HRSOUT as the statements of a one-line IF and of its ELSE: the
// item list ends at ELSE (after text, a character and a number alike), and
// each pass of the loop sends the branch it takes. The 12-bit core has its
// own RSOUT item list.
void Expect_output_around_else(const std::string& device, bool usart) {
    Port_write_log log;
    std::string failure;
    std::vector<std::string> lines = {"DECLARE SERIAL_BAUD 9600", "DECLARE RSOUT_PIN PORTB.0", "DECLARE RSOUT_MODE 0",
                                      "DIM A AS BYTE", "PORTB = 1", "FOR A = 0 TO 1",
                                      "IF A = 1 THEN RSOUT \"X\", DEC A ELSE RSOUT \"Y\", 65 + A",
                                      "IF A = 0 THEN RSOUT \"0\" ELSE RSOUT \"1\""};
    if (usart) lines.push_back("IF A = 1 THEN HRSOUT \"P\" ELSE HRSOUT \"Q\", A + 48");
    lines.push_back("NEXT");
    const Simulation sim = Run_serial_program(device, 4, lines, log.Commands(std::vector<int>{Portb, 0x19}), 400000,
                                              &failure);
    ASSERT_TRUE(sim.ok()) << device << "\n" << failure;
    const Decoded_line line = Decode_serial(log.Writes(Portb), 0, Cycles_per_bit(4, 9600), 1);
    EXPECT_EQ(line.error, "") << device;
    EXPECT_EQ(line.Text(), "YA0X11") << device;
    if (!usart) return;
    std::string sent;
    for (const Port_write& write : log.Writes(0x19)) sent += static_cast<char>(write.value);
    EXPECT_EQ(sent, "Q0P") << device;
}

TEST(Serial_output, OneLineIfEndsTheItemListAtElse) {
    if (!Require_chip_tools()) return;
    Expect_output_around_else("16F877A", true);
    Expect_output_around_else("16C54", false);
}

// A part with one port (GPIO) and no PORTA or PORTB: RSOUT's default pin,
// PORTB.0, is its GPIO.0, and the library names the part's own port.
// RSOUT (and SEROUT on the 16-bit core) set the idle level (TRUE: high)
// in the pin's latch before the pin becomes an output: at the first write
// that clears the direction bit, the level written is already the idle
// one (PORTB/TRISB at 6/134; LATB/TRISB at 3978/3987). The 14-bit SEROUT
// makes its pin an output with the start bit's level, driven a bit time.
TEST(Serial_output, TheIdleLevelComesBeforeThePinBecomesAnOutput) {
    if (!Require_chip_tools()) return;
    struct Row {
        const char* device;
        int latch;
        int tris;
        const char* statement;
    };
    const Row rows[] = {{"16F877A", 6, 134, "RSOUT \"U\""},
                        {"18F452", 3978, 3987, "RSOUT \"U\""},
                        {"18F452", 3978, 3987, "SEROUT PORTB.0, 84, [\"U\"]"}};
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.device) + ": " + row.statement);
        Port_write_log log;
        std::string failure;
        const Simulation sim = Run_at_crystal(row.device, 4, {"DECLARE RSOUT_MODE TRUE", row.statement},
                                              log.Commands(std::vector<int>{row.latch, row.tris}), 200000, &failure);
        ASSERT_TRUE(sim.ok()) << failure;
        const std::vector<Port_write> latch = log.Writes(row.latch), tris = log.Writes(row.tris);
        const auto output = std::find_if(tris.begin(), tris.end(), [](const Port_write& w) { return (w.value & 1) == 0; });
        ASSERT_NE(output, tris.end()) << "the pin never became an output";
        int level = 0;  // the latch after a reset
        for (const Port_write& write : latch)
            if (write.cycle <= output->cycle) level = write.value & 1;
        EXPECT_EQ(level, 1) << "the latch when the pin became an output, at cycle " << output->cycle;
    }
}

TEST(Serial_output, RsoutOnAPartWithOnlyGpio) {
    if (!Require_chip_tools()) return;
    for (const char* device : {"12F675", "12F629"}) {
        Port_write_log log;
        std::string failure;
        const Simulation sim = Run_serial_program(device, 4, {"DECLARE RSOUT_MODE 0", "GPIO = 1", "RSOUT \"OK\""},
                                                  log.Commands(5), 100000, &failure);
        ASSERT_TRUE(sim.ok()) << device << "\n" << failure;
        const Decoded_line line = Decode_serial(log.Writes(), 0, Cycles_per_bit(4, 9600), 1);
        EXPECT_EQ(line.error, "") << device;
        EXPECT_EQ(line.Text(), "OK") << device;
    }
}

}  // namespace
}  // namespace quarlo::test
