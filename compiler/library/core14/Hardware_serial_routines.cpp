#include "library/core14/Hardware_serial_routines.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "symbols/Settings_record.h"
#include "library/core14/Library_writer_14.h"
#include "library/common/Requirement_table.h"
#include "library/common/Routine_template.h"
#include "library/common/Library_emission.h"

namespace quarlo {

namespace {

// The cycles HSERIN with a time-out spends outside hrsin2's passes: the
// statement's call through ch@rcv, the entry and the exit.
constexpr int64_t Hrsin_timeout_overhead_14 = 20;

bool Parity() { return Flag_is_set("Hserial_parity_required"); }
bool Even_parity() { return Settings.HSERIAL_PARITY == 1; }

// An overrun switches the receiver off and on again.
void Clear_overrun() {
    if (Settings.HSERIAL_CLEAR == 0) return;
    T({"\tbtfsc {RCSTA},OERR", "\tbcf {RCSTA},CREN", "\tbsf {RCSTA},CREN"});
}

// Waits for a flag of PIR1 (RCIF or TXIF).
void Wait_for(const char* flag) {
    const std::string test = std::string("\tbtfss {PIR1},") + flag;
    if (Settings.WATCHDOG != 0) T({"\tclrwdt", test, "\tgoto $ - 2"});
    else T({test, "\tgoto $ - 1"});
}

// A row of the receive dispatcher: the mask bit, the routine jumped to,
// the flag that writes the test.
struct Channel_row {
    int bit;
    const char* target;
    const char* flag;
};

constexpr Channel_row Input_channels[] = {
    {7, "rsin", "Rsin_required"},   {6, "rsin2", "Rsinto_required"},       {3, "Srin@t", "Srin_t_required"},
    {5, "serin", "Serin_required"}, {4, "Srin@f", "Srin_f_required"},      {2, "Srin@ft", "Srin_ft_required"},
    {0, "hrsin2", "Hrsin_timeout_required"}, {1, "hrsin", "Hrsin_required"},
};



}  // namespace

// hrsin2: GENH:GEN milliseconds for a byte to arrive (none: out at once).
// One pass of the wait is 20 cycles on every path (20 x k when a
// millisecond holds more than 255 passes of 20); PP0H:PP0 holds the
// milliseconds less one, PP1 the passes of the current millisecond. The
// first millisecond is shorter by the passes the caller, the entry and the
// exit spend. Out of time: to i@nt with the carry clear.
void Write_hrsin_timeout_block_14() {
    const int64_t per_ms = static_cast<int64_t>(Settings.XTAL) * 50 / 4;
    const int64_t k = per_ms <= 255 ? 1 : (per_ms + 254) / 255;
    const int64_t passes = per_ms / k, cycles = 20 * k;
    const int64_t overhead_passes = (Hrsin_timeout_overhead_14 + cycles / 2) / cycles;
    const int64_t first = std::max<int64_t>(passes - 1 - overhead_passes, 0);
    L("hrsin2");
    Clear_overrun();
    T({"\tmovf {GEN},w", "\tmovwf {PP0}", "\tiorwf {GENH},w", "\tbcf {STATUS},0",
                          "\tbtfsc {STATUS},2"});
    I("\tgoto i@nt");
    T({"\tmovf {GENH},w", "\tmovwf {PP0H}", "\tmovf {PP0},f", "\tbtfsc {STATUS},2",
                          "\tdecf {PP0H},f", "\tdecf {PP0},f"});
    I("\tmovlw " + std::to_string(first));
    T("\tmovwf {PP1}");
    L("hrs@idl");
    T({"{WDT}", "\tbtfsc {PIR1},RCIF"});
    I("\tgoto h@rsin");
    T({"\tmovlw 255", "\taddwf {PP1},f", "\tbtfss {STATUS},0", "\taddwf {PP0},f",
                          "\tbtfss {STATUS},0", "\taddwf {PP0H},f", "\tbtfss {STATUS},0"});
    I("\tgoto i@nt");
    T("\tincf {PP1},w");
    // Reloaded when PP1 wrapped: that pass and passes - 1 more make a
    // millisecond.
    I("\tmovlw " + std::to_string(passes - 1));
    T({"\tbtfsc {STATUS},2", "\tmovwf {PP1}", "{WDT}"});
    for (int64_t burn = cycles - 20 + 2; burn > 0; burn -= 2)
        I(burn == 1 ? "\tnop" : "\tgoto $ + 1");
    I("\tgoto hrs@idl");
}

void Write_hrsin_block_14() {
    L("hrsin");
    Clear_overrun();
    Wait_for("RCIF");
}

void Write_hrsin_core_block_14() {
    T("h@rsin movfw {RCREG}");
    if (Parity()) {
        I("\tcall hs@par");
        if (!Even_parity()) T("\tincf {PP4},f");
        I("\tandlw 127");
    }
    T({"\tsetc", "\tgoto i@nt"});
}

void Write_hrsout_block_14() {
    L("hrsout");
    if (Parity()) {
        I("\tandlw 127");
        I("\tcall hs@par");
        T(Even_parity() ? "\tbtfsc {PP4},0" : "\tbtfss {PP4},0");
        I("\tiorlw 128");
    }
    Wait_for("TXIF");
    T({"\tmovwf {TXREG}", "\tsetc", "\tgoto i@nt"});
}

void Write_hserial_parity_block_14() {
    T({"hs@par movwf {PP0}", "\tmovlw 8", "\tmovwf {PP0H}", "\tmovfw {PP0}", "\tclrf {PP4}",
                          "\trrf {PP0},f", "\tskpnc", "\tincf {PP4},f", "\tdecfsz {PP0H},f", "\tgoto $ - 4",
                          "\treturn"});
}

void Write_char_receive_block_14() {
    L("ch@rcv");
    for (const auto& row : Input_channels) {
        if (!Flag_is_set(row.flag)) continue;
        T("\tbtfsc {RPFH}," + std::to_string(row.bit));
        I(std::string("\tgoto ") + row.target);
    }
    // A mask of no channel the program uses receives nothing: W = 0, carry
    // clear, as after a time-out.
    T("\tclrc");
    I("\tretlw 0");
}

}  // namespace quarlo
