#include "library/core12/Number_output_routines_12.h"

#include <string>

#include "library/common/Library_file.h"
#include "library/common/Routine_template.h"

namespace quarlo {

namespace {

// The words that differ between the two members.
struct Decimal_member {
    std::string byte_entry, word_entry, keep_entry;
    std::string d3, d2, d1, d0;
    std::string dispatcher;
    std::string table_head;  // the first line of the jump table
    std::string output;      // the channel's digit entry
    std::string divisor_100;
};

const Decimal_member Print_member{"pr@dec2b", "pr@dec", "pr@decb", "pr@d3", "pr@d2",    "pr@d1",
                                  "pr@d0",    "pr@g",   "\tretlw 0", "printd", "\tmovlw 100"};
const Decimal_member Rsout_member{"r@dec2b", "r@dec", "r@decb",          "r@dec3", "r@dec2",     "r@dec1",
                                  "r@dec0",  "rs@g",  "rso@tbl retlw 0", "rsoutd", "\tmovlw 100 "};

void Write_byte_entry(const Decimal_member& m) { Write_template_line(m.byte_entry + " clrf {PP2H}"); }

// The relative jumps count the one-word instructions below exactly.
void Write_member(const Decimal_member& m) {
    Write_template_line(m.word_entry + " bsf {GPR},7");
    Library_instruction(m.keep_entry + " movlw 5");
    Write_template_lines({"\tmovwf {PP4}"});
    Library_instruction("\tmovlw 39");
    Write_template_line("\tmovwf {PP1H}");
    Library_instruction("\tmovlw 16");
    Library_instruction("\tgoto $ + 14");
    Library_instruction(m.d3 + " movlw 3");
    Write_template_line("\tmovwf {PP1H}");
    Library_instruction("\tmovlw 232");
    Library_instruction("\tgoto $ + 10");
    Write_template_line(m.d2 + " clrf {PP1H}");
    Library_instruction(m.divisor_100);
    Library_instruction("\tgoto $ + 7");
    Write_template_line(m.d1 + " clrf {PP1H}");
    Library_instruction("\tmovlw 10");
    Library_instruction("\tgoto $ + 4");
    Write_template_lines({m.d0 + " movfw {PP2}", "\tmovwf {PP0}"});
    Library_instruction("\tgoto $ + 12");
    Write_template_lines({"\tmovwf {PP1}", "\tmovfw {PP2H}", "\tmovwf {PP0H}", "\tmovfw {PP2}", "\tmovwf {PP0}"});
    Library_instruction("\tcall d@vd");
    Write_template_lines({"\tmovfw {PP0}", "\tbtfss {STATUS},2", "\tbcf {GPR},7", "\tbtfsc {GPR},7"});
    Library_instruction("\tgoto $ + 5");
    Library_instruction("\tmovlw '0'");
    Write_template_lines({"\taddwf {PP0},w", "\tbsf {GPR},5"});
    Library_instruction("\tgoto " + m.output);
    Write_template_lines({m.dispatcher + " decf {PP4},f", "\tclrf {STATUS}", "\tmovfw {PP4}", "\taddwf {PCL},f"});
    Library_instruction(m.table_head);
    for (const std::string* entry : {&m.d0, &m.d1, &m.d2, &m.d3}) Library_instruction("\tgoto " + *entry);
}

}  // namespace

void Write_print_dec2b_block_12() { Write_byte_entry(Print_member); }
void Write_print_dec_block_12() { Write_member(Print_member); }
void Write_rsout_dec2b_block_12() { Write_byte_entry(Rsout_member); }
void Write_rsout_dec_block_12() { Write_member(Rsout_member); }

}  // namespace quarlo
