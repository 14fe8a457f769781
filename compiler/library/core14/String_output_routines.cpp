#include "library/core14/String_output_routines.h"

#include <string>

#include "symbols/Device_file.h"
#include "library/core14/Library_writer_14.h"
#include "library/common/Requirement_table.h"
#include "library/common/Routine_template.h"

namespace quarlo {

namespace {

bool Timeouts() { return Flag_is_set("Sro_t_required"); }

struct Channel_row {
    int bit;
    const char* flag;
    const char* routine;
};
constexpr Channel_row Channels[] = {
    {7, "Print_required", "print"},  {7, "Glcd_print_required", "glcd@chr"}, {6, "Rsout_required", "rsout@"}, {5, "Serout_required", "serout"},
    {4, "Sro_f_required", "sro@f"},  {3, "Sro_t_required", "sro@t"},  {2, "Hrsout_required", "hrsout"},
};

}  // namespace

void Write_char_send_block_14() {
    Library_line("ch@snd");
    for (const Channel_row& row : Channels) {
        if (!Flag_is_set(row.flag)) continue;
        Write_template_line("\tbtfsc {BPFH}," + std::to_string(row.bit));
        Library_instruction(std::string("\tgoto ") + row.routine);
    }
    // A mask of no channel the program uses sends nothing.
    Library_instruction("\treturn");
}

void Write_sbstrout_block_14() {
    const bool irp = Device.RAM_BANKS > 2;
    Write_template_line("sb@strout movwf {PP2}");
    Library_line("sb@stroutlp");
    if (Timeouts()) Write_template_line("\tbsf {STATUS},0");
    Write_template_lines({"\tmovf {GEN4},f", "\tbtfsc {STATUS},2"});
    Library_instruction("\tgoto i@nt");
    if (irp) Write_template_lines({"\tbtfsc {PP2H},0", "\tbsf {STATUS},7"});
    Write_template_lines({"\tmovf {PP2},w", "\tmovwf {FSR}", "\tmovf {INDF},w"});
    if (irp) Write_template_line("\tbcf {STATUS},7");
    Write_template_line("\tbtfsc {STATUS},2");
    Library_instruction("\tgoto i@nt");
    Library_instruction("\tcall ch@snd");
    if (Timeouts()) {
        Write_template_line("\tbtfss {STATUS},0");
        Library_instruction("\treturn");
    }
    Write_template_lines({"\tincf {PP2},f", "\tdecf {GEN4},f"});
    Library_instruction("\tgoto sb@stroutlp");
}

void Write_mbstrout_block_14() {
    Write_template_lines({"mb@strout movwf {PP2}", "\tclrf {GEN4H}", "mb@stroutlp movf {GEN4},f", "\tbtfsc {STATUS},2"});
    Library_instruction("\tgoto i@nt");
    Write_template_lines({"\tmovf {PP2},w", "\tmovwf {GEN3H}", "\tmovf {GEN4H},w"});
    Library_instruction("\tcall get@array");
    Library_instruction("\tiorlw 0");
    Write_template_line("\tbtfsc {STATUS},2");
    Library_instruction("\tgoto i@nt");
    Library_instruction("\tcall ch@snd");
    Write_template_lines({"\tincf {GEN4H},f", "\tdecf {GEN4},f"});
    Library_instruction("\tgoto mb@stroutlp");
}

void Write_sombst_block_14() {
    Write_template_lines({"somb@st movwf {PP2}", "\tclrf {GEN4H}"});
    Library_line("somb@stlp");
    if (Timeouts()) Write_template_line("\tbsf {STATUS},0");
    Write_template_lines({"\tmovf {GEN4},f", "\tbtfsc {STATUS},2"});
    Library_instruction("\tgoto i@nt");
    Write_template_lines({"\tmovf {GEN3H},w", "\tmovwf {PP4H}", "\tmovf {PP2},w", "\tmovwf {GEN3H}",
                          "\tmovf {GEN4H},w"});
    Library_instruction("\tcall get@array");
    // The pause back in GEN3H before the zero test, so that a 0 element
    // leaves it for the items after the string too.
    Write_template_lines({"\tmovwf {PP2H}", "\tmovf {PP4H},w", "\tmovwf {GEN3H}"});
    if (Timeouts()) Write_template_line("\tbsf {STATUS},0");
    Write_template_lines({"\tmovf {PP2H},w", "\tbtfsc {STATUS},2"});
    Library_instruction("\tgoto i@nt");
    Library_instruction("\tcall ch@snd");
    if (Timeouts()) {
        Write_template_line("\tbtfss {STATUS},0");
        Library_instruction("\treturn");
    }
    Write_template_lines({"\tincf {GEN4H},f", "\tdecf {GEN4},f"});
    Library_instruction("\tgoto somb@stlp");
}

void Write_cstr_block_14() {
    // The string's program address into EEADR:EEADRH (bank 2 stays
    // selected for c@read, which selects its banks itself); at most 256
    // characters, counted in CSTR@CT.
    Write_template_lines({"c@strout movwf {GEN4}", "\tclrf {CSTR@CT}"});
    Library_line("c@stroutlp");
    Write_template_lines({"\tmovf {GEN4},w", "\tbsf {STATUS},6", "\tmovwf {EEADR}", "\tbcf {STATUS},6",
                          "\tmovf {GEN4H},w", "\tbsf {STATUS},6", "\tmovwf {EEADRH}"});
    Library_instruction("\tcall c@read");
    Write_template_line("\tbtfsc {STATUS},2");
    Library_instruction("\tgoto i@nt");
    if (Timeouts()) Write_template_line("\tbsf {STATUS},0");
    Library_instruction("\tcall ch@snd");
    if (Timeouts()) {
        Write_template_line("\tbtfss {STATUS},0");
        Library_instruction("\tgoto i@nt");
    }
    Write_template_lines({"\tincf {GEN4},f", "\tbtfsc {STATUS},2", "\tincf {GEN4H},f", "\tincfsz {CSTR@CT},f"});
    Library_instruction("\tgoto c@stroutlp");
    Library_instruction("\tgoto i@nt");
}

void Write_rep_block_14() {
    Write_template_line("rep movwf {GEN4}");
    Library_line("rep@lp");
    if (Timeouts()) Write_template_line("\tbsf {STATUS},0");
    Write_template_lines({"\tmovf {GEN4H},f", "\tbtfsc {STATUS},2"});
    Library_instruction("\tgoto i@nt");
    Write_template_line("\tmovf {GEN4},w");
    Library_instruction("\tcall ch@snd");
    if (Timeouts()) {
        Write_template_line("\tbtfss {STATUS},0");
        Library_instruction("\tgoto i@nt");
    }
    Write_template_line("\tdecf {GEN4H},f");
    Library_instruction("\tgoto rep@lp");
}

}  // namespace quarlo
