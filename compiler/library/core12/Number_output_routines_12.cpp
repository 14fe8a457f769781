/*
 * Emits the PIC code that turns a 16-bit number into decimal digits by division, once for PRINT
 * and once for RSOUT. Both use one instruction sequence; a Decimal_member supplies the labels. At
 * run time control loops through divisor set-up, d@vd, the channel's digit entry and the
 * dispatcher until PP4 reaches 0.
 */
#include "library/core12/Number_output_routines_12.h"

#include <string>

#include "library/common/Library_file.h"
#include "library/common/Routine_template.h"
#include "library/common/Library_emission.h"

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

// Ends without a jump, so the word entry must be written directly after it.
void Write_byte_entry(const Decimal_member& m) { T(m.byte_entry + " clrf {PP2H}"); }

// The relative jumps count the one-word instructions below exactly.
void Write_member(const Decimal_member& m) {
    T(m.word_entry + " bsf {GPR},7");
    I(m.keep_entry + " movlw 5");
    T({"\tmovwf {PP4}"});
    I("\tmovlw 39");
    T("\tmovwf {PP1H}");
    // 39 * 256 + 16 = 10000, the first divisor.
    I("\tmovlw 16");
    I("\tgoto $ + 14");
    I(m.d3 + " movlw 3");
    T("\tmovwf {PP1H}");
    I("\tmovlw 232");
    I("\tgoto $ + 10");
    T(m.d2 + " clrf {PP1H}");
    I(m.divisor_100);
    I("\tgoto $ + 7");
    T(m.d1 + " clrf {PP1H}");
    I("\tmovlw 10");
    I("\tgoto $ + 4");
    // Units are the remainder left in PP2; jumping past the zero test makes a value of 0 print one
    // digit.
    T({m.d0 + " movfw {PP2}", "\tmovwf {PP0}"});
    I("\tgoto $ + 12");
    T({"\tmovwf {PP1}", "\tmovfw {PP2H}", "\tmovwf {PP0H}", "\tmovfw {PP2}", "\tmovwf {PP0}"});
    I("\tcall d@vd");
    // The first nonzero quotient clears bit 7, so 305 drops two zeros but prints the one after the
    // 3.
    T({"\tmovfw {PP0}", "\tbtfss {STATUS},2", "\tbcf {GPR},7", "\tbtfsc {GPR},7"});
    I("\tgoto $ + 5");
    I("\tmovlw '0'");
    T({"\taddwf {PP0},w", "\tbsf {GPR},5"});
    I("\tgoto " + m.output);
    // Clearing STATUS zeroes the page bits before PCL is written. PP4 starts at 5, so the first
    // pass adds 4 and reaches d3.
    T({m.dispatcher + " decf {PP4},f", "\tclrf {STATUS}", "\tmovfw {PP4}", "\taddwf {PCL},f"});
    I(m.table_head);
    for (const std::string* entry : {&m.d0, &m.d1, &m.d2, &m.d3}) I("\tgoto " + *entry);
}

}  // namespace

void Write_print_dec2b_block_12() { Write_byte_entry(Print_member); }
void Write_print_dec_block_12() { Write_member(Print_member); }
void Write_rsout_dec2b_block_12() { Write_byte_entry(Rsout_member); }
void Write_rsout_dec_block_12() { Write_member(Rsout_member); }

}  // namespace quarlo
