#include "library/core14/Hardware_serial_routines.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "symbols/Settings_record.h"
#include "library/core14/Library_writer_14.h"
#include "library/common/Requirement_table.h"
#include "library/common/Routine_template.h"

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
    Write_template_lines({"\tbtfsc {RCSTA},OERR", "\tbcf {RCSTA},CREN", "\tbsf {RCSTA},CREN"});
}

// Waits for a flag of PIR1 (RCIF or TXIF).
void Wait_for(const char* flag) {
    const std::string test = std::string("\tbtfss {PIR1},") + flag;
    if (Settings.WATCHDOG != 0) Write_template_lines({"\tclrwdt", test, "\tgoto $ - 2"});
    else Write_template_lines({test, "\tgoto $ - 1"});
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
    Library_line("hrsin2");
    Clear_overrun();
    Write_template_lines({"\tmovf {GEN},w", "\tmovwf {PP0}", "\tiorwf {GENH},w", "\tbcf {STATUS},0",
                          "\tbtfsc {STATUS},2"});
    Library_instruction("\tgoto i@nt");
    Write_template_lines({"\tmovf {GENH},w", "\tmovwf {PP0H}", "\tmovf {PP0},f", "\tbtfsc {STATUS},2",
                          "\tdecf {PP0H},f", "\tdecf {PP0},f"});
    Library_instruction("\tmovlw " + std::to_string(first));
    Write_template_line("\tmovwf {PP1}");
    Library_line("hrs@idl");
    Write_template_lines({"{WDT}", "\tbtfsc {PIR1},RCIF"});
    Library_instruction("\tgoto h@rsin");
    Write_template_lines({"\tmovlw 255", "\taddwf {PP1},f", "\tbtfss {STATUS},0", "\taddwf {PP0},f",
                          "\tbtfss {STATUS},0", "\taddwf {PP0H},f", "\tbtfss {STATUS},0"});
    Library_instruction("\tgoto i@nt");
    Write_template_line("\tincf {PP1},w");
    // Reloaded when PP1 wrapped: that pass and passes - 1 more make a
    // millisecond.
    Library_instruction("\tmovlw " + std::to_string(passes - 1));
    Write_template_lines({"\tbtfsc {STATUS},2", "\tmovwf {PP1}", "{WDT}"});
    for (int64_t burn = cycles - 20 + 2; burn > 0; burn -= 2)
        Library_instruction(burn == 1 ? "\tnop" : "\tgoto $ + 1");
    Library_instruction("\tgoto hrs@idl");
}

void Write_hrsin_block_14() {
    Library_line("hrsin");
    Clear_overrun();
    Wait_for("RCIF");
}

void Write_hrsin_core_block_14() {
    Write_template_line("h@rsin movfw {RCREG}");
    if (Parity()) {
        Library_instruction("\tcall hs@par");
        if (!Even_parity()) Write_template_line("\tincf {PP4},f");
        Library_instruction("\tandlw 127");
    }
    Write_template_lines({"\tsetc", "\tgoto i@nt"});
}

void Write_hrsout_block_14() {
    Library_line("hrsout");
    if (Parity()) {
        Library_instruction("\tandlw 127");
        Library_instruction("\tcall hs@par");
        Write_template_line(Even_parity() ? "\tbtfsc {PP4},0" : "\tbtfss {PP4},0");
        Library_instruction("\tiorlw 128");
    }
    Wait_for("TXIF");
    Write_template_lines({"\tmovwf {TXREG}", "\tsetc", "\tgoto i@nt"});
}

void Write_hserial_parity_block_14() {
    Write_template_lines({"hs@par movwf {PP0}", "\tmovlw 8", "\tmovwf {PP0H}", "\tmovfw {PP0}", "\tclrf {PP4}",
                          "\trrf {PP0},f", "\tskpnc", "\tincf {PP4},f", "\tdecfsz {PP0H},f", "\tgoto $ - 4",
                          "\treturn"});
}

void Write_char_receive_block_14() {
    Library_line("ch@rcv");
    for (const auto& row : Input_channels) {
        if (!Flag_is_set(row.flag)) continue;
        Write_template_line("\tbtfsc {RPFH}," + std::to_string(row.bit));
        Library_instruction(std::string("\tgoto ") + row.target);
    }
    // A mask of no channel the program uses receives nothing: W = 0, carry
    // clear, as after a time-out.
    Write_template_line("\tclrc");
    Library_instruction("\tretlw 0");
}

}  // namespace quarlo
