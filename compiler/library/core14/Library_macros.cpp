/*
 * Writes the assembler macros and equates that the rest of the 14-bit library text leans on, and
 * the exit its routines jump to. The page macros choose their PCLATH instructions when the
 * assembler expands them, from the destination and the library's page size code. The bank macros
 * share the assembler variable ram_bank, which follows the order of the source text and not the
 * order of execution. The helpers at the end look up register addresses and give the bank bits of
 * one address.
 */
#include "library/core14/Library_macros.h"

#include <string>

#include "symbols/Device_file.h"
#include "symbols/Ram_banks.h"
#include "source/File_paths.h"
#include "symbols/Settings_record.h"
#include "symbols/Variable_table.h"
#include "library/core14/Library_writer_14.h"
#include "library/common/Library_emission.h"
#include "library/common/Routine_template.h"

namespace quarlo {

namespace {

// The PCLATH bit for one page-address bit: mask 2048 selects bit 3, 4096 bit 4.
void Page_bit_group(int mask, int bit) {
    L("\tif ((dest & " + std::to_string(mask) + ") == 0)");
    L(Expand_template_line("\tbcf {PCLATH}," + std::to_string(bit)));
    L("\telse");
    L(Expand_template_line("\tbsf {PCLATH}," + std::to_string(bit)));
    L("\tendif");
}

// A page size code up to 3 writes neither bit, 4 to 7 bit 3 alone, and 8 both.
void Page_bit_groups() {
    if (Library.Page_size_code > 3) Page_bit_group(2048, 3);
    if (Library.Page_size_code == 8) Page_bit_group(4096, 4);
}

// Lines 2 to 10 of f@call: page bits for a destination at 0 or ahead, one
// clrf for a destination behind in page 0.
void Page_select_body() {
    L("\tif (dest < 1)");
    Page_bit_groups();
    L("\telse");
    L("\tif (dest > $)");
    Page_bit_groups();
    L("\telse");
    // One clrf replaces two bit clears when the code is 8, but unlike bcf and bsf it changes the Z
    // flag, so Z does not survive a backward call or jump into page 0.
    if (Library.Page_size_code > 3) {
        L("\tif ((dest & 6144) == 0)");
        L(Expand_template_line("\tclrf {PCLATH}"));
        L("\telse");
        Page_bit_groups();
        L("\tendif");
    }
    L("\tendif");
    L("\tendif");
}

// Varin 160 gives 160 & 384 = 128, the bank 1 case; with ram_bank 0 it emits bsf 3,5, and with
// ram_bank already 1 nothing. ram_bank is set last, after the tests that read it.
void Bank_case(int bank, int value, const char* from[4]) {
    L("\tif((varin & 384) == " + std::to_string(value) + ")");
    for (int other = 0; other < 4; ++other) {
        if (other == bank) continue;
        L("\tif(ram_bank == " + std::to_string(other) + ")");
        for (std::string_view rest = from[other]; !rest.empty();) {
            const std::size_t bar = rest.find('|');
            L("\t" + std::string(rest.substr(0, bar)));
            if (bar == std::string_view::npos) break;
            rest.remove_prefix(bar + 1);
        }
        L("\tendif");
    }
    L("ram_bank = " + std::to_string(bank));
    L("\tendif");
}

}  // namespace

void Write_library_macros() {
    const bool watchdog = Settings.WATCHDOG != 0;

    L("f@call macro dest");
    Page_select_body();
    L("\tcall dest");
    L("\tendm");

    L("f@jump macro dest");
    if (watchdog) {
        // A jump to itself gets the clrwdt at its own address, so each pass of the endless loop
        // runs it.
        L("\tif($ == dest)");
        L("\tclrwdt");
        L("\tendif");
    }
    Page_select_body();
    L("\tgoto dest");
    L("\tendm");

    L("set@page macro dest");
    if (watchdog) {
        L("\tif(dest == $)");
        L("\tclrwdt");
        L("\tendif");
    }
    Page_bit_groups();
    L("\tendm");

    // s@b: from each tracked bank, the bank bits that differ (3,5 is RP0,
    // 3,6 is RP1).
    const int banks = Device.ACTUAL_BANKS;
    L("s@b\tmacro varin");
    {
        const char* from[4] = {"", "bcf 3,5", "bcf 3,6", "bcf 3,5|bcf 3,6"};
        Bank_case(0, 0, from);
    }
    if (banks >= 1) {
        const char* from[4] = {"bsf 3,5", "", "bsf 3,5|bcf 3,6", "bcf 3,6"};
        Bank_case(1, 128, from);
    }
    if (banks >= 2) {
        const char* from[4] = {"bsf 3,6", "bcf 3,5|bsf 3,6", "", "bcf 3,5"};
        Bank_case(2, 256, from);
    }
    if (banks >= 3) {
        const char* from[4] = {"bsf 3,5|bsf 3,6", "bsf 3,6", "bsf 3,5", ""};
        Bank_case(3, 384, from);
    }
    L("\tendm");

    // Returns to bank 0 by clearing just the bits ram_bank holds: from 2, bcf 3,6 alone.
    L("r@b\tmacro");
    L("\tif((ram_bank & 1) != 0)");
    L("\tbcf 3,5");
    L("\tendif");
    if (banks >= 2) {
        L("\tif((ram_bank & 2) != 0)");
        L("\tbcf 3,6");
        L("\tendif");
    }
    L("ram_bank = 0");
    L("\tendm");
}

bool Write_register_moves_include() {
    const std::string path = Library.Inc_path + "REG_LD14.INC";
    if (!File_exists(path)) {
        Library_file_failure("Cannot find REG_LD14.INC file. Make sure it's in the INC folder");
        return false;
    }
    L("\t#include \"" + path + "\"");
    return true;
}

void Write_system_variable_equates() {
    for (const auto& entry : Symbols.Variable_table) {
        const uint8_t kind = entry.declaration_kind;
        if (kind != Decl_system && kind != Decl_no_list && kind != Decl_no_list_constant &&
            kind != Decl_context_save && kind != Decl_usb && kind != Decl_handler_save)
            continue;
        L(entry.name + " = " + std::to_string(entry.address));
    }
}

void Cache_system_registers() {
    std::vector<std::string> names = {"GPR",  "BPF",  "BPFH", "GEN",  "GENH",  "GEN2",
                                      "GEN2H", "GEN3", "GEN3H", "GEN4", "GEN4H"};
    for (int i = 0; i <= 7; ++i) {
        names.push_back("PP" + std::to_string(i));
        names.push_back("PP" + std::to_string(i) + "H");
    }
    for (const auto& name : names)
        if (Library_has_register(name)) (void)Library_register_address(name);
    // A BPF among the registers marks it used even when no routine block does.
    if (Library_has_register("BPF")) Library.Bpf_used = true;
}

// STATUS is reachable from every bank, so a routine may jump here with any bank selected. W, carry
// and Z pass through unchanged, which i2c@fin needs for its carry result. Bus_tail_padding counts
// this exit as 6 cycles.
void Write_interrupt_exit() {
    T({"i@nt bcf {STATUS},7", "\tbcf {STATUS},5", "\tbcf {STATUS},6", "{WDT}", "\treturn"});
}

// The lines assume bank 0 before a select: bank 2 gives bit 6 alone, and bank 0 an empty list.
// Clearing with the same address undoes the select.
std::vector<std::string> Bank_bit_lines_14(int32_t address, bool select) {
    const int32_t bank = Ram_bank_of(address);
    const std::string write = select ? "\tbsf {STATUS}," : "\tbcf {STATUS},";
    std::vector<std::string> lines;
    if ((bank & 1) != 0) lines.push_back(write + "5");
    if ((bank & 2) != 0) lines.push_back(write + "6");
    return lines;
}

void Write_bank_bits_14(int32_t address, bool select) {
    for (const std::string& line : Bank_bit_lines_14(address, select)) T(line);
}

}  // namespace quarlo
