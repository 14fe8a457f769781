#include "library/core16/Arithmetic_routines_16.h"

#include <string>
#include <vector>

#include "library/common/Routine_template.h"
#include "library/core14/Division_routines.h"
#include "library/common/Library_file.h"
#include "library/core16/Io_routines_16.h"
#include "library/common/Library_emission.h"
#include "symbols/Settings_record.h"

namespace quarlo {

namespace {

void Write_multiply_16() {
    T({
        "m@py movf {PP1},W", "\tmulwf {PP3}", "\tmovff PRODL,{PP2}", "\tmovff PRODH,{PP2H}",
        "\tmovf {PP1H},W", "\tmulwf {PP3H}", "\tmovff PRODL,{PP0}", "\tmovff PRODH,{PP0H}",
        // The two middle products added at bit 8.
        "\tmovf {PP1},W", "\tmulwf {PP3H}", "\tmovf PRODL,W", "\taddwf {PP2H},F", "\tmovf PRODH,W",
        "\taddwfc {PP0},F", "\tclrf WREG", "\taddwfc {PP0H},F",
        "\tmovf {PP1H},W", "\tmulwf {PP3}", "\tmovf PRODL,W", "\taddwf {PP2H},F", "\tmovf PRODH,W",
        "\taddwfc {PP0},F", "\tclrf WREG", "\taddwfc {PP0H},F",
        "\tmovf {PP2},W", "\tgoto i@nt",
    });
}

// The low 32 bits of PP0.. x PP2.., the same for signed and unsigned terms:
// the byte products a(i) x b(j) with i + j < 4, each added at byte i + j of
// the sum in PPZ.. (those with i + j = 3 only with their low byte), which
// then replaces PP0...
void Write_long_multiply_16() {
    // A product's low byte added at sum byte `at`, its high byte with the
    // carry above it (and the carry on up to byte 3).
    auto product = [](const char* a, const char* b, int at) {
        static const char* const sum[4] = {"{PPZ}", "{PPZH}", "{PPZHH}", "{PPZHHH}"};
        std::vector<std::string> lines = {std::string("\tmovf ") + a + ",W", std::string("\tmulwf ") + b,
                                          "\tmovf PRODL,W", std::string("\taddwf ") + sum[at] + ",F"};
        if (at < 3) {
            lines.push_back("\tmovf PRODH,W");
            lines.push_back(std::string("\taddwfc ") + sum[at + 1] + ",F");
            if (at < 2) lines.insert(lines.end(), {"\tclrf WREG", std::string("\taddwfc ") + sum[3] + ",F"});
        }
        return lines;
    };
    // The two products that fill the sum first: a0 x b0 at byte 0, a0 x b2 at
    // byte 2.
    T({
        "al@mul movf {PP0},W", "\tmulwf {PP2}", "\tmovff PRODL,{PPZ}", "\tmovff PRODH,{PPZH}",
        "\tmovf {PP0},W", "\tmulwf {PP2HH}", "\tmovff PRODL,{PPZHH}", "\tmovff PRODH,{PPZHHH}",
    });
    struct Term {
        const char* a;
        const char* b;
        int at;
    };
    static constexpr Term terms[] = {
        {"{PP0}", "{PP2H}", 1},   {"{PP0H}", "{PP2}", 1},   {"{PP0H}", "{PP2H}", 2},  {"{PP0HH}", "{PP2}", 2},
        {"{PP0}", "{PP2HHH}", 3}, {"{PP0H}", "{PP2HH}", 3}, {"{PP0HH}", "{PP2H}", 3}, {"{PP0HHH}", "{PP2}", 3},
    };
    for (const Term& term : terms)
        for (const std::string& line : product(term.a, term.b, term.at)) T(line);
    T({
        "\tmovff {PPZ},{PP0}", "\tmovff {PPZH},{PP0H}", "\tmovff {PPZHH},{PP0HH}", "\tmovff {PPZHHH},{PP0HHH}",
        "\tgoto i@nt",
    });
}

// Restoring division, 32 rounds; the bit that leaves the top of the
// remainder forces the subtraction, so every divisor divides exactly.
void Write_long_divide_16() {
    if (Settings.SIGNED_DWORD_TERMS != 0) {
        Write_shared_block_16(Write_long_divide_block_14);
        return;
    }
    L("l@div");
    T({
        "l@mod movff {PP2},{PPZ}", "\tmovff {PP2H},{PPZH}", "\tmovff {PP2HH},{PPZHH}", "\tmovff {PP2HHH},{PPZHHH}",
        "\tclrf {PP2}", "\tclrf {PP2H}", "\tclrf {PP2HH}", "\tclrf {PP2HHH}", "\tmovlw 32", "\tmovwf {PP3}",
        "ld@loop rlcf {PP0HHH},W", "\trlcf {PP2},F", "\trlcf {PP2H},F", "\trlcf {PP2HH},F", "\trlcf {PP2HHH},F",
        "\tbc ld@sub",
        // Remainder >= divisor? (carry = no borrow)
        "\tmovf {PPZ},W", "\tsubwf {PP2},W", "\tmovf {PPZH},W", "\tsubwfb {PP2H},W", "\tmovf {PPZHH},W",
        "\tsubwfb {PP2HH},W", "\tmovf {PPZHHH},W", "\tsubwfb {PP2HHH},W", "\tbnc ld@next",
        "ld@sub movf {PPZ},W", "\tsubwf {PP2},F", "\tmovf {PPZH},W", "\tsubwfb {PP2H},F", "\tmovf {PPZHH},W",
        "\tsubwfb {PP2HH},F", "\tmovf {PPZHHH},W", "\tsubwfb {PP2HHH},F", "\tbsf {STATUS},0",
        // The quotient bit enters, the dividend moves up.
        "ld@next rlcf {PP0},F", "\trlcf {PP0H},F", "\trlcf {PP0HH},F", "\trlcf {PP0HHH},F", "\tdecfsz {PP3},F",
        "\tbra ld@loop", "\tgoto i@nt",
    });
}

// The 14-bit block ends with a jump over the first two lines of d@vd; here
// it names the line it goes to.
void Write_div32_word_16() {
    T({"dv@32w movwf {PP1}", "dv@32p movf {PP0},W", "\tmovwf {PP3}", "\tmovf {PP2},W",
                          "\tmovwf {PP0}", "\tmovf {PP3},W", "\tmovwf {PP2}", "\tmovf {PP0H},W", "\tmovwf {PP3}",
                          "\tmovf {PP2H},W", "\tmovwf {PP0H}", "\tmovf {PP3},W", "\tmovwf {PP2H}", "\tbra d@vd2"});
}

void Write_interrupt_exit_16() {
    L("i@nt");
    if (Settings.WATCHDOG != 0) I("\tclrwdt");
    I("\treturn");
}

constexpr Native_block_16 Arithmetic_blocks[] = {
    {.flag = "Multiply_required",
     .writer = Write_multiply_16,
     .why = "the hardware multiplier (four Mulwf) replaces the 14-bit shift-and-add loop"},
    {.flag = "Long_multiply_required",
     .writer = Write_long_multiply_16,
     .why = "the hardware multiplier (ten Mulwf) replaces the 14-bit shift-and-add loop"},
    {.flag = "Long_divide_required",
     .writer = Write_long_divide_16,
     .why = "Rlcf and Subwfb carry through the 32-bit steps the 14-bit text builds from skips"},
    {.flag = "Div32_word_required",
     .writer = Write_div32_word_16,
     .why = "the 14-bit block jumps by offset into d@vd; here it names the line it goes to"},
    {.flag = "Fin_required",
     .writer = Write_interrupt_exit_16,
     .why = "two lines, the same as the 14-bit exit; kept native so i@nt needs no translation"},
};

}  // namespace

std::span<const Native_block_16> Arithmetic_native_blocks_16() { return Arithmetic_blocks; }

}  // namespace quarlo
