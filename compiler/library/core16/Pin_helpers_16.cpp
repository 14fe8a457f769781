#include "library/core16/Pin_helpers_16.h"

#include <algorithm>
#include <vector>

#include "library/common/Library_emission.h"
#include "library/common/Routine_template.h"
#include "library/common/Library_file.h"
#include "library/core16/Line_translation_16.h"
#include "source/Text_utils.h"
#include "writer/Mnemonics.h"

namespace quarlo {

namespace {

// The cycles of one line alone and whether it skips: 0 for a line that
// places no instruction.
struct Line_cycles {
    int64_t cycles = 0;
    int64_t words = 0;
    bool skips = false;
};

// The mnemonic of a table read or write carries its pointer operand
// ("tblrd*+"): the row is found without it.
std::string_view Bare_mnemonic(std::string_view mnemonic) {
    return mnemonic.substr(0, std::min(mnemonic.size(), mnemonic.find_first_of("*+-")));
}

Line_cycles Cycles_of_line(std::string_view line) {
    if (line.find("{WDT}") != std::string_view::npos) return {.cycles = 1, .words = 1};
    const uint32_t bytes = Line_bytes_16(line);
    if (bytes == 0) return {};
    const Library_line_16 parsed = Parse_line_16(line);
    const Instruction_row* row = Find_instruction(Bare_mnemonic(parsed.mnemonic));
    const int64_t words = bytes / 2;
    if (row == nullptr || (row->cores & Core_mask_16) == 0) {
        // A timed block whose line has no row would be timed wrong.
        Library_failure("No cycle count for the PIC18 line '" + std::string(line) + "'");
        return {.cycles = words, .words = words};
    }
    return {.cycles = row->cycles_16, .words = words, .skips = row->skips};
}

std::string Port_letter_16(const Port_pin& pin) {
    const std::string& port = pin.port;
    return port.size() > 4 && port.starts_with("PORT") ? port.substr(4) : port;
}

}  // namespace

std::string Tris_text_16(const Port_pin& pin) { return "TRIS" + Port_letter_16(pin) + "," + Number(pin.bit); }
std::string Latch_text_16(const Port_pin& pin) { return "LAT" + Port_letter_16(pin) + "," + Number(pin.bit); }

void Pin_equates_16(const char* prefix, const Port_pin& pin, int32_t mode) {
    const std::string head(prefix);
    L(head + "_PORT = " + pin.port);
    L(head + "_PIN = " + Number(pin.bit));
    L(head + "_MODE = " + Number(mode));
}

// A wait of exactly `cycles` cycles (W and PP0 destroyed; labels start
// with `label`): passes of 768 cycles counted in PP0, a count-down of three
// cycles a pass in W, then single nops.
void Burn_cycles_16(int64_t cycles, const std::string& label) {
    if (cycles >= 769) {
        // A pass: movlw, 255 count-downs of 3 cycles less the last Bra,
        // decfsz and Bra: 768 cycles. 2 + 768 x passes - 1: the last pass
        // skips its Bra.
        const int64_t passes = std::min<int64_t>((cycles - 1) / 768, 255);
        I("\tmovlw " + Number(passes));
        T("\tmovwf {PP0}");
        I(label + "o movlw 255");
        I(label + "i decfsz WREG,f");
        I("\tbra " + label + "i");
        T("\tdecfsz {PP0},f");
        I("\tbra " + label + "o");
        cycles -= 768 * passes + 1;
    }
    if (const int64_t count = std::min<int64_t>(cycles / 3, 255); count >= 1) {
        // 1 + 3 (count - 1) + 2: the last pass skips its Bra.
        I("\tmovlw " + Number(count));
        I(label + "c decfsz WREG,f");
        I("\tbra " + label + "c");
        cycles -= 3 * count;
    }
    for (int64_t i = 0; i < cycles; ++i) I("\tnop");
}

int64_t Cycles_16(std::span<const std::string_view> lines) {
    int64_t cycles = 0;
    bool guarded = false;  // the line after a skip
    for (const std::string_view line : lines) {
        const Line_cycles one = Cycles_of_line(line);
        if (one.cycles == 0) continue;
        // The count follows the lines in order, so a skip before a line is
        // taken: it costs its own cycle and one for each word it passes,
        // whatever the passed instruction's own cycles (a one-word tblrd is
        // passed in one).
        cycles += guarded ? one.words : one.cycles;
        guarded = !guarded && one.skips;
    }
    return cycles;
}

void Write_lines(std::span<const std::string_view> lines) {
    for (const std::string_view line : lines) T(line);
}

int64_t Written_cycles_16(std::size_t from) {
    const std::vector<std::string>& lines = Library.Lines.lines();
    const std::vector<std::string_view> written(lines.begin() + static_cast<std::ptrdiff_t>(from), lines.end());
    return Cycles_16(written);
}

// The pin of GENL:GEN (port) and GENH (mask): FSR0 on the port, the
// direction bit set (input) or cleared (output) through the TRIS register,
// which lies TRISA - PORTA above its port on every PIC18.
void Pin_pointer_and_direction_16(bool input) {
    T({"\tmovff {GENL},FSR0H", "\tmovf {GEN},w", "\taddlw low (TRISA - PORTA)", "\tmovwf FSR0L"});
    if (input) T({"\tmovf {GENH},w", "\tiorwf INDF0,f"});
    else T({"\tcomf {GENH},w", "\tandwf INDF0,f"});
    T("\tmovff {GEN},FSR0L");
}

void Pin_output_latch_16() {
    Pin_pointer_and_direction_16(false);
    I("\tmovlw low (LATA - PORTA)");
    I("\taddwf FSR0L,f");
}

// PP0H:PP0 less one; the carry clear when it passed below 0 (2 cycles on
// every path).
void Count_down_16() { T({"\tdecf {PP0},f", "\tbtfss {STATUS},0", "\tdecf {PP0H},f"}); }

}  // namespace quarlo
