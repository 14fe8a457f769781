#include "library/core14/Number_input_routines.h"

#include <initializer_list>
#include <string>
#include <string_view>

#include "library/core14/Library_writer_14.h"
#include "library/common/Requirement_table.h"
#include "library/common/Routine_template.h"
#include "library/common/Library_emission.h"

namespace quarlo {

namespace {

// One character from the channel; a time-out returns at once.
void Receive() {
    I("\tcall ch@rcv");
    if (Timed_receive_required()) T({"\tbtfss {STATUS},0", "\treturn"});
}

struct Radix_form {
    const char* entry;      // in@bin
    const char* wait;       // in@binb: waiting for the first digit
    const char* digit;      // in@bnl: a digit in PP1 added to the value
    const char* classify;   // the digit test: carry set and PP1 = value for a digit
    std::initializer_list<std::string_view> classify_lines;
    std::initializer_list<std::string_view> add_lines;
};

// The character in W: carry set and PP1 = its value when it is a digit.
const Radix_form Binary_input{
    "in@bin", "in@binb", "in@bnl", "in@bnc",
    {"\taddlw 208", "\tbtfss {STATUS},0", "\treturn", "\tmovwf {PP1}", "\tsublw 1", "\treturn"},
    {"\trrf {PP1},w", "\trlf {PP2},f", "\trlf {PP2H},f"}};

const Radix_form Hexadecimal_input{
    "in@hex", "in@hexb", "in@hxl1", "in@hxc",
    {"\taddlw 208", "\tbtfss {STATUS},0", "\treturn", "\tmovwf {PP1}", "\tsublw 9", "\tbtfsc {STATUS},0",
     "\treturn",
     // 'A' to 'F': 10 to 15.
     "\tmovlw 17", "\tsubwf {PP1},f", "\tbtfss {STATUS},0", "\treturn", "\tmovfw {PP1}", "\tsublw 5",
     "\tbtfss {STATUS},0", "\treturn", "\tmovlw 10", "\taddwf {PP1},f", "\tsetc", "\treturn"},
    {"\tmovlw 4", "\tmovwf {PP1H}", "in@hxm clrc", "\trlf {PP2},f", "\trlf {PP2H},f", "\tdecfsz {PP1H},f",
     "\tgoto in@hxm", "\tmovfw {PP1}", "\tiorwf {PP2},f"}};

const Radix_form Decimal_input{
    "in@dec", "in@decb", "in@dcl1", "in@dcc",
    {"\taddlw 208", "\tbtfss {STATUS},0", "\treturn", "\tmovwf {PP1}", "\tsublw 9", "\treturn"},
    // value * 10 + digit: 2v into PP0H:PP0, 4v, plus v, then doubled.
    {"\tclrc", "\trlf {PP2},w", "\tmovwf {PP0}", "\trlf {PP2H},w", "\tmovwf {PP0H}", "\tclrc", "\trlf {PP0},f",
     "\trlf {PP0H},f", "\tmovfw {PP0}", "\taddwf {PP2},f", "\tskpnc", "\tincf {PP2H},f", "\tmovfw {PP0H}",
     "\taddwf {PP2H},f", "\tclrc", "\trlf {PP2},f", "\trlf {PP2H},f", "\tmovfw {PP1}", "\taddwf {PP2},f", "\tskpnc",
     "\tincf {PP2H},f"}};

void Line_with_label(const std::string& label, std::string_view line) {
    // "\tinstr" becomes "label instr".
    T(label + " " + std::string(line.substr(1)));
}

void Write_radix(const Radix_form& form, bool last) {
    const std::string wait(form.wait), digit(form.digit), classify(form.classify);
    T({std::string(form.entry) + " clrf {PP2}", "\tclrf {PP2H}", "\tbcf {GPR},5"});
    L(wait);
    Receive();
    // A '-' before the first digit makes the number negative.
    T({"\txorlw 45", "\tskpnz", "\tbsf {GPR},5", "\txorlw 45"});
    I("\tcall " + classify);
    T("\tbtfss {STATUS},0");
    I("\tgoto " + wait);
    bool first = true;
    for (std::string_view line : form.add_lines) {
        if (first) Line_with_label(digit, line);
        else T(line);
        first = false;
    }
    T({"\tdecfsz {GEN4H},f", "\tgoto $ + 2", "\tgoto in@bnf"});
    Receive();
    I("\tcall " + classify);
    T("\tbtfsc {STATUS},0");
    I("\tgoto " + digit);
    I("\tgoto in@bnf");
    first = true;
    for (std::string_view line : form.classify_lines) {
        if (first) Line_with_label(classify, line);
        else T(line);
        first = false;
    }
    if (!last) return;
    Set_flag("Fin_required");
    T({"in@bnf btfss {GPR},5", "\tgoto $ + 6", "\tcomf {PP2},f", "\tcomf {PP2H},f",
                          "\tincf {PP2},f", "\tskpnz", "\tincf {PP2H},f"});
    if (Timed_receive_required()) I("\tsetc");
    T({"\tmovfw {PP2}", "\tgoto i@nt"});
}

}  // namespace

void Write_inbin_block_14() {
    Write_radix(Binary_input, !Any_flag_set("Inhex_required Indec_required"));
}

void Write_inhex_block_14() { Write_radix(Hexadecimal_input, !Flag_is_set("Indec_required")); }

void Write_indec_block_14() { Write_radix(Decimal_input, true); }

}  // namespace quarlo
