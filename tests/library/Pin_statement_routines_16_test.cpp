// The 16-bit library's BUTTON, COUNT and pin-number routines alone on the
// chip (the bench of Io_bench_16.h): c@nt's window in cycles, exactly
// period x XTAL x 12.5 passes of 20 cycles (none for a period of 0, none
// added when the product's low byte is 0), p@gen's full port address and
// mask, but@n's outcome for each kind of workspace; BUTTON_DELAY outside a
// byte refused with its message.
#include <iterator>

#include "Io_bench_16.h"
#include "../statements/Port_write_log.h"
#include "library/core16/Pin_statement_routines_16.h"
#include "library/core16/Wire_routines_16.h"

namespace quarlo::test {
namespace {

struct Count_window_16 {
    int period;      // ms
    uint64_t passes;  // of 20 cycles
};

// c@nt on RB0 (left open: no edges) for each period in turn, marked by
// writes to R15 around each call; each count into R<2k>.
void Expect_count_windows_16(int xtal, const std::vector<Count_window_16>& windows) {
    const std::string where = "18F452 at " + std::to_string(xtal) + " MHz";
    Io_bench_16 bench;
    bench.device = "18F452";
    bench.xtal = xtal;
    bench.writers = {Write_counter_core_block_16};
    bench.body = {"\tmovlw low PORTB", "\tmovwf GEN", "\tmovlw high PORTB", "\tmovwf GENL", "\tmovlw 1",
                  "\tmovwf GENH", "\tclrf LATB"};
    int mark = 0, result = 0;
    for (const auto& window : windows) {
        for (const std::string& line : std::vector<std::string>{
                 "\tmovlw " + std::to_string(window.period & 255), "\tmovwf PP1",
              "\tmovlw " + std::to_string(window.period >> 8), "\tmovwf PP1H", "\tmovlw " + std::to_string(++mark),
              "\tmovwf R15", "\tcall c@nt", "\tmovlw " + std::to_string(++mark), "\tmovwf R15",
              "\tmovf PP1,w", "\tmovwf R" + std::to_string(result++)})
            bench.body.push_back(line);
    }
    Port_write_log log;
    const int marker = 15 + 26;  // R15: after the 26 system bytes of the bench
    uint64_t budget = 20000;
    for (const auto& window : windows) budget += window.passes * 20 + 1000;
    std::string failure;
    const Simulation sim = Run_bench_16(bench, log.Commands(marker), budget, &failure);
    ASSERT_TRUE(sim.ok()) << where << "\n" << failure;
    const auto marks = log.Writes(marker);
    ASSERT_EQ(marks.size(), 2 * windows.size()) << where;
    for (std::size_t k = 0; k < windows.size(); ++k) {
        SCOPED_TRACE(where + ", " + std::to_string(windows[k].period) + " ms");
        // Between the marks: the Movwf of the first, the call and the routine,
        // the Movlw of the second.
        const uint64_t cycles = marks[2 * k + 1].cycle - marks[2 * k].cycle;
        EXPECT_GE(cycles, windows[k].passes * 20);
        EXPECT_LE(cycles, windows[k].passes * 20 + 60);
        EXPECT_EQ(sim.byte("R" + std::to_string(k)), 0) << "no edges on an idle pin";
    }
}

TEST(Pin_statement_routines_16, CountWindowsAreExactInPasses) {
    if (!Require_chip_tools()) return;
    // 128 ms at 4 MHz: 6400 passes, a low byte of 0.
    Expect_count_windows_16(4, {{0, 0}, {1, 50}, {128, 6400}});
    // More than 255 passes a millisecond: the multiplier's high byte.
    Expect_count_windows_16(40, {{2, 1000}, {0, 0}});
}

// p@gen: 3 is PORTB's bit 3, 12 PORTA's bit 4, 21 PORTB's bit 5; the port's
// address whole (GENL the high byte) for the routines that reach it through
// FSR0.
TEST(Pin_statement_routines_16, PinNumbersGiveThePortsFullAddressAndMask) {
    if (!Require_chip_tools()) return;
    Io_bench_16 bench;
    bench.device = "18F452";
    const Native_block_16* conv_bit = Find_native_block_16("Conv_bit_required");
    ASSERT_NE(conv_bit, nullptr);
    bench.writers = {Write_pin_gen_block_16, Write_pin_gen2_block_16, Write_pin_lookup_block_16, conv_bit->writer};
    const int numbers[] = {3, 12, 21};
    for (int k = 0; k < 3; ++k)
        for (const std::string& line : std::vector<std::string>{"\tmovlw " + std::to_string(numbers[k]), "\tcall p@gen",
                                        "\tmovff GEN,R" + std::to_string(3 * k),
                                        "\tmovff GENL,R" + std::to_string(3 * k + 1),
                                        "\tmovff GENH,R" + std::to_string(3 * k + 2)})
            bench.body.push_back(line);
    for (const char* line : {"\tmovlw 14", "\tcall p@gen2", "\tmovff GEN2,R9", "\tmovff GEN2L,R10", "\tmovff GEN2H,R11"})
        bench.body.push_back(line);
    std::string failure;
    const Simulation sim = Run_bench_16(bench, {}, 20000, &failure);
    ASSERT_TRUE(sim.ok()) << failure;
    const int expected[][3] = {{0x81, 0x0F, 8}, {0x80, 0x0F, 16}, {0x81, 0x0F, 32}, {0x80, 0x0F, 64}};
    for (int k = 0; k < 4; ++k) {
        const std::string what = k < 3 ? "p@gen " + std::to_string(numbers[k]) : std::string("p@gen2 14");
        EXPECT_EQ(sim.byte("R" + std::to_string(3 * k)), expected[k][0]) << what << ": the port's low byte";
        EXPECT_EQ(sim.byte("R" + std::to_string(3 * k + 1)), expected[k][1]) << what << ": the port's high byte";
        EXPECT_EQ(sim.byte("R" + std::to_string(3 * k + 2)), expected[k][2]) << what << ": the mask";
    }
}

struct Button_case_16 {
    bool down;       // PP6 bit 0 matches the pin's level (RB0 pulled up)
    int workspace;
    int delay;       // PP5
    int rate;        // PP5H
    int target;      // PP6H bit 0
    int result;      // W
    bool jump;       // carry
};

// but@n's outcomes, one call each, RB0 pulled up: a down state of 1 reads
// the button down, 0 up.
TEST(Pin_statement_routines_16, ButtonOutcomesByWorkspace) {
    if (!Require_chip_tools()) return;
    const Button_case_16 cases[] = {
        {false, 7, 3, 2, 0, 0, true},   {true, 0, 0, 2, 1, 254, true},  {true, 0, 1, 2, 1, 255, true},
        {true, 0, 9, 2, 1, 9, true},    {true, 255, 3, 2, 0, 255, true}, {true, 255, 3, 2, 1, 255, false},
        {true, 5, 3, 2, 0, 4, true},    {true, 1, 3, 6, 1, 6, true},
    };
    const Native_block_16* delay_ms = Find_native_block_16("Delayms_required");
    ASSERT_NE(delay_ms, nullptr);
    Io_bench_16 bench;
    bench.device = "18F452";
    bench.configure = [] { Settings.BUTTON_DELAY = 2; };
    bench.writers = {Write_button_block_16, delay_ms->writer};
    bench.delays = true;
    bench.body = {"\tmovlw low PORTB", "\tmovwf GEN", "\tmovlw high PORTB", "\tmovwf GENL", "\tmovlw 1",
                  "\tmovwf GENH"};
    int r = 0;
    for (const Button_case_16& c : cases) {
        for (const std::string& line : std::vector<std::string>{
                 "\tmovlw " + std::to_string(c.down ? 1 : 0), "\tmovwf PP6", "\tmovlw " + std::to_string(c.delay),
                 "\tmovwf PP5", "\tmovlw " + std::to_string(c.rate), "\tmovwf PP5H",
                 "\tmovlw " + std::to_string(c.target), "\tmovwf PP6H", "\tmovlw " + std::to_string(c.workspace),
                 "\tcall but@n", "\tmovwf R" + std::to_string(r), "\tclrf R" + std::to_string(r + 1),
                 "\tbtfsc STATUS,0", "\tincf R" + std::to_string(r + 1) + ",f"})
            bench.body.push_back(line);
        r += 2;
    }
    const std::vector<std::string> pullup = {"module library libgpsim_modules", "module load pullup up", "node n0",
                                             "attach n0 portb0 up.pin"};
    std::string failure;
    const Simulation sim = Run_bench_16(bench, pullup, 100000, &failure);
    ASSERT_TRUE(sim.ok()) << failure;
    for (std::size_t k = 0; k < std::size(cases); ++k) {
        const Button_case_16& c = cases[k];
        const std::string what = std::string(c.down ? "down" : "up") + ", workspace " + std::to_string(c.workspace) +
                                 ", delay " + std::to_string(c.delay) + ", target " + std::to_string(c.target);
        EXPECT_EQ(sim.byte("R" + std::to_string(2 * k)), c.result) << what;
        EXPECT_EQ(sim.byte("R" + std::to_string(2 * k + 1)), c.jump ? 1 : 0) << what << ": the jump";
    }
}

TEST(Pin_statement_routines_16, ButtonDelayOutsideAByteIsRefused) {
    ASSERT_TRUE(Load_part("18F452"));
    Settings.BUTTON_DELAY = 300;
    Write_button_block_16();
    EXPECT_EQ(Compile.Error_count, 1);
    const auto lines = Lists.Message_list.lines();
    const std::string expected = "\tBUTTON_DELAY 300 is outside 0 to 255 milliseconds: BUTTON cannot debounce with it.";
    EXPECT_NE(std::find(lines.begin(), lines.end(), expected), lines.end()) << Lists.Message_list.text();
}

}  // namespace
}  // namespace quarlo::test
