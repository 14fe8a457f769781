// The 16-bit peripheral routines at every crystal and on the K-series part:
// RSOUT/RSIN at 4, 20 and 40 MHz in both modes on 18F452 and 18F26K22, the
// USART from 4 to 64 MHz (8-bit and 16-bit baud generator), ADIN in both
// register layouts. Run with QUARLO_FULL_MATRIX set (label `full`).
#include "support/Test_support.h"

#include "Io_routines_16_cases.h"

namespace quarlo::test {
namespace {

TEST(Io_routines_16_matrix, SoftwareSerialAtEveryCrystal) {
    if (!Full_matrix_wanted()) GTEST_SKIP() << "set QUARLO_FULL_MATRIX=1 to run the full matrix";
    if (!Require_chip_tools()) return;
    for (const char* device : {"18F452", "18F26K22"})
        for (int xtal : {4, 20, 40})
            for (int mode : {0, 1})
                for (int baud : {2400, 9600, 19200}) Expect_software_serial_16({device, xtal, baud, mode});
}

TEST(Io_routines_16_matrix, UsartBaudGenerators) {
    if (!Full_matrix_wanted()) GTEST_SKIP() << "set QUARLO_FULL_MATRIX=1 to run the full matrix";
    if (!Require_chip_tools()) return;
    for (const Usart_case_16& c :
         {Usart_case_16{"18F452", 4, 9600, 36}, Usart_case_16{"18F452", 40, 9600, 32},
          Usart_case_16{"18F452", 40, 115200, 36}, Usart_case_16{"18F4520", 4, 2400, 32},
          Usart_case_16{"18F4520", 20, 1200, 32}, Usart_case_16{"18F26K22", 4, 9600, 36},
          Usart_case_16{"18F26K22", 20, 19200, 32}, Usart_case_16{"18F26K22", 40, 2400, 32},
          Usart_case_16{"18F26K22", 64, 2400, 36}})
        Expect_usart_16(c);
}

TEST(Io_routines_16_matrix, AdinRegisterLayouts) {
    if (!Full_matrix_wanted()) GTEST_SKIP() << "set QUARLO_FULL_MATRIX=1 to run the full matrix";
    if (!Require_chip_tools()) return;
    for (const char* device : {"18F452", "18F4520", "18F26K22"})
        for (int xtal : {4, 40}) Expect_adin_16(device, xtal);
}

}  // namespace
}  // namespace quarlo::test
