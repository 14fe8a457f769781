// The cases of the 16-bit peripheral routine tests, shared by the everyday
// file (one device and crystal each) and the matrix (every crystal and
// device): each Expect_ function runs one gpsim program.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Io_bench_16.h"
#include "../statements/Port_write_log.h"
#include "../statements/Serial_wave.h"
#include "library/core16/Io_routines_16.h"
#include "library/core16/Setup_section_16.h"

namespace quarlo::test {
namespace {

// Makes PORTB digital on parts that start it analogue (ANSELB may be
// banked).
const std::vector<std::string> Portb_digital = {"\tifdef ANSELB", "\tmovlb high ANSELB", "\tclrf low ANSELB,1",
                                                "\tmovlb 0", "\tendif"};

struct Rs_case_16 {
    std::string device;
    int xtal;
    int baud;
    int mode;  // 0 true (idle high), 1 inverted (idle low)
};

std::string Where(const Rs_case_16& c) {
    return c.device + " at " + std::to_string(c.xtal) + " MHz, " + std::to_string(c.baud) + " baud, mode " +
           std::to_string(c.mode);
}

// RSIN on RB1 takes two bytes (rsin) and a third with rsin2, then waits out
// RSIN_TIMEOUT (3 ms, marked by writes to R15 around it); RSOUT on RB0
// echoes the three and sends 0, 255 and 85, decoded from the writes to LATB.
void Expect_software_serial_16(const Rs_case_16& c) {
    const std::string where = Where(c);
    const int idle = c.mode == 0 ? 1 : 0;
    const double bit = Cycles_per_bit(c.xtal, c.baud);
    Io_bench_16 bench;
    bench.device = c.device;
    bench.xtal = c.xtal;
    bench.configure = [&c] {
        Settings.SERIAL_BAUD = c.baud;
        Settings.RSOUT_PIN = {"PORTB", 0};
        Settings.RSIN_PIN = {"PORTB", 1};
        Settings.RSOUT_MODE = c.mode;
        Settings.RSIN_MODE = c.mode;
        Settings.RSIN_TIMEOUT = 3;
        Set_flag("Rsinto_required");
    };
    bench.writers = {Write_rsout_block_16, Write_rsin_timeout_block_16, Write_rsin_block_16,
                     Write_rsin_start_block_16, Write_serial_delay_block_16};
    bench.delays = true;
    bench.body = Portb_digital;
    for (const char* line :
         {"\tmovlw IDLE", "\tmovwf LATB", "\tcall rsin", "\tmovwf R0", "\tcall rsin", "\tmovwf R1", "\tcall rsin2",
          "\tmovwf R2", "\tclrf R3", "\tbtfsc STATUS,0", "\tincf R3,f", "\tmovlw 1", "\tmovwf R15", "\tcall rsin2",
          "\tmovwf R4", "\tclrf R5", "\tbtfsc STATUS,0", "\tincf R5,f", "\tmovlw 2", "\tmovwf R15", "\tmovf R0,w",
          "\tcall rsout", "\tmovf R1,w", "\tcall rsout", "\tmovf R2,w", "\tcall rsout", "\tmovlw 0", "\tcall rsout",
          "\tmovlw 255", "\tcall rsout", "\tmovlw 85", "\tcall rsout"})
        bench.body.push_back(std::string(line) == "\tmovlw IDLE" ? "\tmovlw " + std::to_string(idle) : line);
    std::string failure;
    const std::string probe = bench.Program(&failure);
    if (probe.empty() && failure == "the 16-bit library has no delay block") GTEST_SKIP() << failure;
    ASSERT_FALSE(probe.empty()) << where << ": " << failure;

    Port_write_log log;
    std::vector<std::string> setup = Serial_stimulus("rx", "portb1", bit, 3000, idle, {{'A', 3}, {0xC3, 3}, {'Z', 3}});
    const int latb = 3978, marker = 15 + 26;  // R15: after the 26 system bytes of the bench
    for (const auto& command : log.Commands(std::vector<int>{latb, marker})) setup.push_back(command);
    const uint64_t budget = static_cast<uint64_t>(bit * 120) + static_cast<uint64_t>(c.xtal) * 250 * 4 + 40000;
    const Simulation sim = Run_bench_16(bench, setup, budget, &failure);
    ASSERT_TRUE(sim.ok()) << where << "\n" << failure;
    EXPECT_EQ(sim.byte("R0"), 'A') << where;
    EXPECT_EQ(sim.byte("R1"), 0xC3) << where;
    EXPECT_EQ(sim.byte("R2"), 'Z') << where;
    EXPECT_EQ(sim.byte("R3"), 1) << where << ": rsin2 returns carry set with a byte";
    EXPECT_EQ(sim.byte("R4"), 255) << where << ": rsin2 returns W = 255 after the time-out";
    EXPECT_EQ(sim.byte("R5"), 0) << where << ": rsin2 returns carry clear after the time-out";
    const auto marks = log.Writes(marker);
    ASSERT_EQ(marks.size(), 2u) << where;
    const double waited = static_cast<double>(marks[1].cycle - marks[0].cycle);
    const double ms = 3.0 * c.xtal * 250.0;
    EXPECT_TRUE(waited > ms && waited < ms * 1.02) << where << ": the time-out took " << waited
                                                    << " cycles, 3 ms = " << ms;
    const Decoded_line line = Decode_serial(log.Writes(latb), 0, bit, idle);
    EXPECT_EQ(line.error, "") << where;
    EXPECT_EQ(line.bytes, (std::vector<int>{'A', 0xC3, 'Z', 0, 255, 85})) << where << ": " << line.Text();
}

struct Usart_case_16 {
    std::string device;
    int xtal;
    int baud;
    int txsta;
};

// The start-up lines load the USART; three bytes played onto RC7 at the
// baud rate arrive in RCREG.
void Expect_usart_16(const Usart_case_16& c) {
    const std::string where = c.device + " at " + std::to_string(c.xtal) + " MHz, " + std::to_string(c.baud) +
                              " baud, TXSTA " + std::to_string(c.txsta);
    Io_bench_16 bench;
    bench.device = c.device;
    bench.xtal = c.xtal;
    bench.configure = [&c] {
        Settings.HSERIAL_BAUD = c.baud;
        Settings.HSERIAL_TXSTA = c.txsta;
        Set_flag("Hserial_used");
        Set_flag("Hrsin_required");
        (void)Write_serial_bus_usb_section_16();
    };
    bench.startup = Write_serial_bus_startup_16;
    for (int i = 0; i < 3; ++i) {
        const std::string wait = "rx@" + std::to_string(i);
        for (const std::string& line : {wait + " btfss PIR1,RCIF", "\tbra " + wait,
                                        "\tmovff RCREG,R" + std::to_string(i)})
            bench.body.push_back(line);
    }
    const double bit = c.xtal * 1000000.0 / 4.0 / c.baud;
    const auto setup = Serial_stimulus("rx", "portc7", bit, 2000, 1, {{'O', 2}, {'K', 2}, {0x5A, 2}});
    std::string failure;
    const Simulation sim = Run_bench_16(bench, setup, static_cast<uint64_t>(bit * 50) + 20000, &failure);
    ASSERT_TRUE(sim.ok()) << where << "\n" << failure;
    EXPECT_EQ(sim.byte("R0"), 'O') << where;
    EXPECT_EQ(sim.byte("R1"), 'K') << where;
    EXPECT_EQ(sim.byte("R2"), 0x5A) << where;
}

// rd@ad on AN0..AN2 at 2.5 V, 1.25 V and 5 V (Vdd 5 V), 10 bits right
// justified: the older layout (ADCON1 selects the justification) or the
// ADCON2 layout (ADCON2 bit 7).
void Expect_adin_16(const std::string& device, int xtal) {
    Io_bench_16 bench;
    bench.device = device;
    bench.xtal = xtal;
    bench.configure = [] {
        Settings.ADIN_STIME = 0;
        Settings.ADIN_RES = 10;
    };
    bench.writers = {Write_adin_block_16};
    bench.body = {"\tifdef ADCON2", "\tclrf ADCON1", "\tmovlw 128", "\tmovwf ADCON2", "\telse", "\tmovlw 128",
                  "\tmovwf ADCON1", "\tendif"};
    for (int channel = 0; channel < 3; ++channel)
        for (const std::string& line : {"\tmovlw " + std::to_string(channel), std::string("\tcall rd@ad"),
                                        "\tmovwf R" + std::to_string(2 * channel),
                                        "\tmovff PP7H,R" + std::to_string(2 * channel + 1)})
            bench.body.push_back(line);
    const std::vector<std::string> voltages = {
        "module library libgpsim_modules", "module load pullup v0", "module load pullup v1", "module load pullup v2",
        "v0.voltage = 2.5", "v1.voltage = 1.25", "v2.voltage = 5.0", "node n0", "node n1", "node n2",
        "attach n0 v0.pin porta0", "attach n1 v1.pin porta1", "attach n2 v2.pin porta2"};
    std::string failure;
    const Simulation sim = Run_bench_16(bench, voltages, 200000, &failure);
    ASSERT_TRUE(sim.ok()) << device << "\n" << failure;
    EXPECT_EQ(sim.value("R0", 2), 511) << device << ": AN0 at 2.5 V";
    EXPECT_EQ(sim.value("R2", 2), 256) << device << ": AN1 at 1.25 V";
    EXPECT_EQ(sim.value("R4", 2), 1023) << device << ": AN2 at 5 V";
}

}  // namespace
}  // namespace quarlo::test
