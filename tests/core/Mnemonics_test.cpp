// The instruction writer: the instruction table against the assembler, the
// line format, the per-core STATUS shorthands, Setf, Addwfc, the composite
// writers, RETURN and labels.
#include "writer/Mnemonics.h"

#include <gtest/gtest.h>

#include <set>

#include "driver/Process_runner.h"
#include "source/Text_list.h"
#include "source/Text_utils.h"
#include "writer/Typed_moves.h"
#include "source/Instruction_trace.h"
#include "support/Compile_fixture.h"
#include "support/Simulator.h"
#include "support/Test_support.h"
#include "Writer_test_support.h"

namespace quarlo::test {
namespace {

// An operand text that fits each operand class.
std::string Operands_for(Operand_class operands) {
    switch (operands) {
        case Operand_class::none: return "";
        case Operand_class::literal: return "5";
        case Operand_class::file: return "0x20";
        case Operand_class::file_dest: return "0x20,F";
        case Operand_class::file_bit: return "0x20,3";
        case Operand_class::label: return "here";
        case Operand_class::fsr_lit: return "0,5";
        case Operand_class::file_file: return "0x20,0x21";
        case Operand_class::port: return "6";
        case Operand_class::file_w: return "0x20";
        case Operand_class::table: return "*+";
    }
    return "";
}

// The table's rows that gpasm refuses for a device: one line per row in one
// file, the refused ones found by the line numbers of gpasm's errors.
std::set<std::string> Refused_rows(const Temp_folder& folder, const std::string& device) {
    std::string text = "\tprocessor " + device + "\n\tradix dec\nhere\n";
    const int first_line = 4;
    // A library macro's row is a line of a plain instruction here (the
    // library's definitions are tested below): its line numbers stay.
    for (const auto& row : Instruction_table())
        text += Instruction_line(row.library_macro ? "Nop" : row.mnemonic,
                                 row.library_macro ? "" : Operands_for(row.operands)) + "\n";
    text += "\tend\n";
    const std::string path = folder.write("t.asm", text);
    Process_options options;
    options.working_folder = folder.path();
    options.output_file = folder.file("out.txt");
    Run_process({"gpasm", "-i", "-w", "2", "-r", "dec", "-o", folder.file("t.hex"), path}, options);
    std::set<std::string> refused;
    const auto rows = Instruction_table();
    for (const auto& line : Split_lines(Read_file(folder.file("out.txt")))) {
        // "<path>:<line>:Error[nnn] ..."
        const size_t error = line.find(":Error[");
        if (error == std::string::npos) continue;
        const size_t colon = line.rfind(':', error - 1);
        const int number = std::stoi(line.substr(colon + 1, error - colon - 1));
        const int index = number - first_line;
        if (index >= 0 && index < static_cast<int>(rows.size()))
            refused.insert(std::string(rows[static_cast<size_t>(index)].mnemonic));
    }
    return refused;
}

// Each row's core set is what gpasm accepts: a line of every mnemonic is
// assembled for a device of each core.
TEST(Instruction_table, Cores_match_the_assembler) {
    if (!Require_chip_tools()) return;
    Temp_folder folder;
    const std::pair<const char*, uint8_t> cores[] = {
        {"12f509", Core_mask_12}, {"16f877a", Core_mask_14}, {"18f452", Core_mask_16}};
    for (const auto& [device, mask] : cores) {
        const std::set<std::string> refused = Refused_rows(folder, device);
        for (const auto& row : Instruction_table()) {
            if (row.library_macro) continue;
            const bool listed = (row.cores & mask) != 0;
            EXPECT_EQ(refused.count(std::string(row.mnemonic)) == 0, listed)
                << row.mnemonic << " on " << device << ": the table says " << (listed ? "present" : "absent");
        }
    }
}

// Each 16-bit row's size column is what gpasm lays down: the rows' lines
// between labels, the labels' distances compared.
TEST(Instruction_table, Sizes_on_the_16_bit_core_match_the_assembler) {
    if (!Require_chip_tools()) return;
    std::vector<const Instruction_row*> rows;
    std::string text = "\tprocessor 18f452\n\tradix dec\nhere\n";
    for (const auto& row : Instruction_table()) {
        if ((row.cores & Core_mask_16) == 0 || row.library_macro) continue;
        text += "r@" + std::to_string(rows.size()) + "\n" + Instruction_line(row.mnemonic, Operands_for(row.operands)) + "\n";
        rows.push_back(&row);
    }
    text += "r@" + std::to_string(rows.size()) + "\n\tend\n";
    const Simulation sim = Simulate_assembler(text, Simulation_options::For("18F452", "", 1));
    ASSERT_TRUE(sim.assembled) << sim.assembler_errors;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const auto from = sim.address("R@" + std::to_string(i)), to = sim.address("R@" + std::to_string(i + 1));
        ASSERT_TRUE(from && to) << rows[i]->mnemonic;
        EXPECT_EQ(*to - *from, rows[i]->bytes_16) << rows[i]->mnemonic;
    }
}

// The 16-bit rows' cycle column is what the chip takes: the straight-line
// rows (no transfer, no skip, not Sleep) run once each in gpsim
// in one program, and the cycles up to its end label are their sum. Tblrd
// and Tblwt are left out: the data sheets give them two cycles, which the
// table holds, while gpsim runs them in one.
TEST(Instruction_table, Cycles_on_the_16_bit_core_match_the_simulator) {
    if (!Require_chip_tools()) return;
    std::string text = "\tprocessor 18f452\n\tradix dec\nhere\n";
    uint64_t expected = 0;
    std::string rows;
    for (const auto& row : Instruction_table()) {
        if ((row.cores & Core_mask_16) == 0 || row.library_macro || row.effect == Flow_effect::leaves || row.skips ||
            row.mnemonic == "Sleep" || row.operands == Operand_class::table)
            continue;
        text += Instruction_line(row.mnemonic, Operands_for(row.operands)) + "\n";
        expected += row.cycles_16;
        rows += " " + std::string(row.mnemonic) + "=" + std::to_string(row.cycles_16);
    }
    // Two rows that transfer: Bra and Rcall (2 cycles each), a Return (2).
    text += "\tbra t@1\nt@1\n\trcall t@2\n\tbra done\nt@2\n\treturn\ndone\n\tbra done\n\tend\n";
    expected += 2 + 2 + 2 + 2;
    const Simulation sim = Simulate_assembler(text, Simulation_options::For("18F452", "DONE", 10000));
    ASSERT_TRUE(sim.assembled) << sim.assembler_errors;
    ASSERT_TRUE(sim.reached_label) << sim.log;
    EXPECT_EQ(sim.cycles, expected) << "the rows:" << rows;
}

// Each directive row is a word gpasm reads as its own in column 0: an
// equate of that name does not define it (a file per word: END, IF or MACRO
// in column 0 would change the rest of a shared file).
TEST(Directive_table, Words_are_the_assemblers_own_in_column_0) {
    if (!Require_chip_tools()) return;
    Temp_folder folder;
    for (const char* device : {"18f452"})
        for (const auto& row : Assembler_directive_table()) {
            const std::string word(row.word);
            const std::string path = folder.write(
                "d.asm", "\tprocessor " + std::string(device) + "\n" + word + " equ 5\n\tmovlw " + word + "\n\tend\n");
            Process_options options;
            options.working_folder = folder.path();
            options.output_file = folder.file("out.txt");
            const int rc = Run_process({"gpasm", "-o", folder.file("d.hex"), path}, options);
            EXPECT_NE(rc, 0) << word << " is an ordinary name to gpasm on " << device;
        }
    EXPECT_EQ(Find_assembler_directive("db")->places, Directive_places::bytes);
    EXPECT_EQ(Find_assembler_directive("Frobnicate"), nullptr);
}

// Each library macro's row is the library's own: a program's ASM block
// that names each one assembles on every core its row lists, and on the
// 16-bit core each lays the bytes its row says. None is a word the
// assembler reserves.
TEST(Instruction_table, Library_macro_rows_are_the_librarys_macros) {
    if (!Require_chip_tools()) return;
    for (const char* device : {"12F509", "16F877A", "18F452"}) {
        SCOPED_TRACE(device);
        Compile_fixture fixture(Generated_inc{});
        std::vector<std::string> lines = {"DEVICE " + std::string(device), "GOTO START"};
        int count = 0;
        for (const auto& row : Instruction_table()) {
            if (!row.library_macro) continue;
            EXPECT_FALSE(Is_assembler_word_of_core(Core_16bit, row.mnemonic)) << row.mnemonic;
            EXPECT_EQ(row.cores, Core_mask_12 | Core_mask_14 | Core_mask_16) << row.mnemonic;
            const std::string n = std::to_string(count++);
            lines.insert(lines.end(), {"LM" + n + ":", "ASM", Instruction_line(row.mnemonic, "START"), "ENDASM"});
        }
        lines.insert(lines.end(), {"LM" + std::to_string(count) + ":", "START:", "STOP"});
        ASSERT_GT(count, 0);
        const std::string source = fixture.Write_source("prog.bas", lines);
        ASSERT_TRUE(fixture.Compile(source)) << Read_file(Compile_fixture::Output(source, ".TNE"));
        if (std::string(device) != "18F452") continue;
        const std::string listing = Read_file(Compile_fixture::Output(source, ".LST"));
        auto address = [&listing](const std::string& label) -> int64_t {
            const std::size_t at = listing.find("\n" + label + " ");
            if (at == std::string::npos) return -1;
            return std::stoll(listing.substr(listing.find_first_not_of(' ', at + label.size() + 1), 8), nullptr, 16);
        };
        int i = 0;
        for (const auto& row : Instruction_table()) {
            if (!row.library_macro) continue;
            const int64_t from = address("LM" + std::to_string(i)), to = address("LM" + std::to_string(i + 1));
            ASSERT_TRUE(from >= 0 && to >= 0) << row.mnemonic;
            EXPECT_EQ(to - from, row.bytes_16) << row.mnemonic;
            ++i;
        }
    }
}

// The trace reads each line's word by one hashed lookup of the device's
// core: it is an assembler word exactly where the word lists say (in any
// case), skips and leaves where the instruction table's skip and transfer
// columns say, and a library page macro (F@Jump, F@Call) counts one
// instruction on the 16-bit core, two where it sets the page bits first.
TEST(Assembler_words, The_trace_reads_each_word_by_the_tables_of_its_core) {
    std::set<std::string> words;
    for (int32_t core : {Core_12bit, Core_14bit, Core_16bit})
        for (const std::string& word : Assembler_words_of_core(core)) words.insert(word);
    for (const auto& row : Instruction_table()) words.insert(std::string(row.mnemonic));
    words.insert({"GOSUB", "F@JUMPX", "LABEL", "X", "__EEPROM_START_AND_MORE"});
    for (const Writer_device device : {Writer_device::pic12f509, Writer_device::pic16f877a, Writer_device::pic18f452}) {
        Start_writer(device);
        Install_assembler_words();
        const int32_t core = Writer_core();
        SCOPED_TRACE(core);
        const uint8_t mask = core == Core_12bit ? Core_mask_12 : core == Core_14bit ? Core_mask_14 : Core_mask_16;
        for (const std::string& word : words) {
            for (const std::string& written : {word, To_lower(word)}) {
                EXPECT_EQ(Is_assembler_word(written), Is_assembler_word_of_core(core, written)) << written;
                const Instruction_row* row = Find_instruction(written);
                const bool skips = row != nullptr && (row->cores & mask) != 0 && row->skips;
                EXPECT_EQ(Is_skip_word(written), skips) << written;
            }
        }
        for (const auto& row : Instruction_table()) {
            if ((row.cores & mask) == 0) continue;
            SCOPED_TRACE(std::string(row.mnemonic));
            Instruction_trace.reset();
            Instruction_trace.Page_bits_moved = true;
            Note_emitted_line(Instruction_line(row.mnemonic, ""));
            const bool always = row.transfer == Transfer::jump || row.transfer == Transfer::leave;
            EXPECT_EQ(Instruction_trace.Page_bits_moved, !always);
            EXPECT_EQ(Instruction_trace.Last_instruction_skips, row.skips);
            if (row.library_macro) EXPECT_EQ(Instruction_trace.Instruction_count, core == Core_16bit ? 1u : 2u);
        }
        // The 12-bit core's GOSUB macro comes back through a jump with its
        // return's page bits.
        Instruction_trace.reset();
        Instruction_trace.Page_bits_moved = true;
        Note_emitted_line("\tGosub SUB1");
        EXPECT_EQ(Instruction_trace.Page_bits_moved, core != Core_12bit);
        EXPECT_EQ(Instruction_trace.Instruction_count, 2u);
        // After a skip, the page bits a jump sets may be passed over.
        Instruction_trace.reset();
        Instruction_trace.Page_bits_moved = true;
        Note_emitted_line("\tdecfsz X,f");
        Note_emitted_line("\tgoto L");
        EXPECT_TRUE(Instruction_trace.Page_bits_moved);
        EXPECT_FALSE(Instruction_trace.Last_instruction_skips);
    }
}

TEST(Instruction_table, Names_are_unique_and_found_without_regard_to_case) {
    std::set<std::string> seen;
    for (const auto& row : Instruction_table()) {
        EXPECT_TRUE(seen.insert(To_upper(row.mnemonic)).second) << "duplicate row " << row.mnemonic;
        const Instruction_row* found = Find_instruction(To_lower(row.mnemonic));
        ASSERT_NE(found, nullptr) << row.mnemonic;
        EXPECT_EQ(found->mnemonic, row.mnemonic);
    }
    EXPECT_EQ(Find_instruction("Frobnicate"), nullptr);
}

using Writer_case = Output_case;

class Writer_output : public ::testing::TestWithParam<Writer_case> {};

TEST_P(Writer_output, Writes_the_expected_lines) {
    const Writer_case& c = GetParam();
    Start_writer(c.device);
    Add_core_registers();
    Add_symbol("X", 0x20);
    Add_symbol("Y", 0xA0);
    Add_symbol("Z", 0x2A0);
    c.write();
    EXPECT_EQ(Output_text(), c.expected) << c.what;
}

const Writer_case Writer_cases[] = {
    {"Movf to F and Emit_test_register write the same line", Writer_device::pic16f877a,
     [] { Emit_movf("X", 1); Emit_test_register("X"); }, "\tMovf X,F\n\tMovf X,F\n"},
    {"W and F forms", Writer_device::pic16f877a,
     [] { Emit_addwf("X", 0); Emit_addwf_f("X"); Emit_movfw("X"); Emit_rlf_w("X"); },
     "\tAddwf X,W\n\tAddwf X,F\n\tMovfw X\n\tRlf X,W\n"},
    {"12-bit Skpz and Setc are bit instructions on STATUS", Writer_device::pic12f509,
     [] { Emit_skpz(); Emit_setc(); Emit_skpndc(); }, "\tBtfss STATUS,2\n\tBsf STATUS,0\n\tBtfsc STATUS,1\n"},
    {"14-bit Skpz and Setc are shorthands", Writer_device::pic16f877a,
     [] { Emit_skpz(); Emit_setc(); }, "\tSkpz\n\tSetc\n"},
    {"Clrwdt writes nothing while WATCHDOG is off", Writer_device::pic16f877a, [] { Emit_clrwdt(); }, ""},
    {"Clrwdt with WATCHDOG on", Writer_device::pic16f877a,
     [] { Settings.WATCHDOG = 1; Emit_clrwdt(); }, "\tClrwdt\n"},
    {"14-bit Setf is Movlw 255 and Movwf", Writer_device::pic16f877a, [] { Emit_setf("X"); },
     "\tMovlw 255\n\tMovwf X\n"},
    {"16-bit Setf", Writer_device::pic18f452, [] { Emit_setf("Z"); }, "\tMovlb 2\nram_bank = 2\n\tSetf Z\n"},
    {"a register writer selects the bank first", Writer_device::pic16f877a, [] { Emit_clrf("Y"); },
     "\tBsf STATUS,5\nram_bank = 1\n\tClrf Y\n"},
    {"bit writers without _banked select nothing", Writer_device::pic16f877a,
     [] { Emit_bsf("Y", 1); Emit_bsf_banked("Y", 2); }, "\tBsf Y,1\n\tBsf STATUS,5\nram_bank = 1\n\tBsf Y,2\n"},
    {"Addwfc F form on the 14-bit core, counter at 7", Writer_device::pic16f877a_one_page,
     [] { Counters.Expression_label_counter = 7; Emit_addwfc_f("X"); },
     "\tBtfsc STATUS,0\n\tGoto SB@LB8\n\tAddwf X,F\n\tGoto SB@LB9\nSB@LB8\n\tAddwf X,F\n\tIncf X,F\n"
     "\tSkpnz\n\tSetc\nSB@LB9\n"},
    {"Addwfc on the 16-bit core", Writer_device::pic18f452, [] { Emit_addwfc("X", 0); Emit_addwfc("X", 1); },
     "\tAddwfc X,W\n\tAddwfc X,F\n"},
    {"Emit_incf_jump_if_zero on the 16-bit core uses Bz", Writer_device::pic18f452,
     [] { Emit_incf_jump_if_zero("X", 1, "L"); }, "\tIncf X,F\n\tBz L\n"},
    {"Emit_decf_jump_if_not_zero on a one-page 14-bit device", Writer_device::pic16f877a_one_page,
     [] { Emit_decf_jump_if_not_zero("X", 1, "L"); }, "\tDecf X,F\n\tBtfss STATUS,2\n\tGoto L\n"},
    {"Load_register_literal", Writer_device::pic16f877a, [] { Load_register_literal("7", "Y"); },
     "\tBsf STATUS,5\nram_bank = 1\n\tMovlw 7\n\tMovwf Y\n"},
    {"Emit_label in bank 1 resets the bank after the label", Writer_device::pic16f877a,
     [] { Emit_clrf("Y"); Clear_output(); Emit_label("L"); }, "L\n\tBcf STATUS,5\nram_bank = 0\n"},
    {"Emit_label in bank 0 writes the label alone", Writer_device::pic16f877a, [] { Emit_label("L"); }, "L\n"},
    {"RETURN on the 14-bit core returns to bank 0 first", Writer_device::pic16f877a,
     [] { Emit_clrf("Y"); Clear_output(); Emit_return(); }, "\tBcf STATUS,5\nram_bank = 0\n\tReturn\n"},
    {"RETURN with DEBUG_STACK", Writer_device::pic16f877a,
     [] { Add_symbol("DEBUG_STACK", 0x30); Emit_return(); }, "\tDecf DEBUG_STACK,F\n\tReturn\n"},
    {"RETURN on a 1024-word 12-bit device jumps to 1019 through the page macro", Writer_device::pic12f509,
     [] {
         for (auto name : {"PP4", "S@ST", "S@ST1", "S@ST2", "S@ST3", "S@STP"}) Add_symbol(name, 0x08);
         Emit_return();
     },
     "\tDecf S@STP,W\n\tDecf S@STP,F\n\tMovwf FSR\n\tMovfw INDF\n\tMovwf PP4\n\tClrf FSR\n\tF@Jump 1019\n"},
    {"RETURN on a one-page 12-bit device", Writer_device::pic12f509_one_page,
     [] {
         for (auto name : {"PP4", "S@ST", "S@ST1", "S@ST2", "S@ST3", "S@STP"}) Add_symbol(name, 0x08);
         Emit_return();
     },
     "\tDecf S@STP,W\n\tDecf S@STP,F\n\tMovwf FSR\n\tMovfw INDF\n\tMovwf PP4\n\tClrf FSR\n\tGoto 1019\n"},
    {"16-bit writers", Writer_device::pic18f452,
     [] { Emit_movff("X", "Z"); Emit_lfsr(0, "X"); Emit_movlb("3"); Emit_bra("L"); Emit_btg("X", 4); },
     "\tMovff X,Z\n\tLfsr 0,X\n\tMovlb 3\n\tBra L\n\tBtg X,4\n"},
};

INSTANTIATE_TEST_SUITE_P(Writers, Writer_output, ::testing::ValuesIn(Writer_cases),
                         [](const auto& info) { return Case_name(info.param.what); });

TEST(Addwfc, W_form_on_a_core_without_it_is_an_internal_error) {
    Start_writer(Writer_device::pic16f877a);
    Compile.Pass_number = 3;
    Add_symbol("X", 0x20);
    Emit_addwfc_w("X");
    EXPECT_EQ(Compile.Error_count, 1);
    ASSERT_EQ(Lists.Message_list.size(), 1u);
    EXPECT_NE(Lists.Message_list[0].find("Internal error"), std::string::npos) << Lists.Message_list[0];
}

// reg + W + carry where the core has no Addwfc, for a register in every
// bank, with the carry clear and set and with sums that wrap.
TEST(Addwfc_on_the_chip, Adds_w_and_the_carry_in_every_bank) {
    struct Sum {
        int reg, w, carry;
    };
    const Sum sums[] = {{10, 20, 0}, {10, 20, 1}, {200, 55, 1}, {200, 56, 0}, {255, 0, 1}, {100, 200, 1}};
    const std::pair<Writer_device, int32_t> places[] = {
        {Writer_device::pic16f877a_one_page, 0x20}, {Writer_device::pic16f877a_one_page, 0xA0},
        {Writer_device::pic16f877a_one_page, 0x110}, {Writer_device::pic16f877a_one_page, 0x190},
        {Writer_device::pic16f877a, 0xA0}, {Writer_device::pic12f509_one_page, 0x10}, {Writer_device::pic12f509, 0x30}};
    for (auto [device, address] : places) {
        Start_writer(device);
        Add_core_registers();
        std::string prelude;
        const int32_t carries = address + static_cast<int32_t>(std::size(sums));
        for (size_t i = 0; i < std::size(sums); ++i) {
            const std::string name = "S" + std::to_string(i);
            Add_symbol(name, address + static_cast<int32_t>(i));
            Add_symbol(name + "C", carries + static_cast<int32_t>(i));
            prelude += Preset(name, sums[i].reg);
        }
        for (size_t i = 0; i < std::size(sums); ++i) {
            const std::string name = "S" + std::to_string(i);
            Emit_movlw(std::to_string(sums[i].w));
            if (sums[i].carry) Emit_setc();
            else Emit_clrc();
            Emit_addwfc_f(name);
            Move_bit_to_byte("STATUS", 0, name + "C");
        }
        Reset_bank();
        Simulation sim = Simulate_assembler(Chip_program(prelude), Chip_options(device));
        ASSERT_TRUE(sim.ok() && sim.reached_label) << sim.assembler_errors << sim.log;
        for (size_t i = 0; i < std::size(sums); ++i) {
            const int total = sums[i].reg + sums[i].w + sums[i].carry;
            const std::string where = " at " + std::to_string(address) + " on " + Device_name(device);
            EXPECT_EQ(sim.at(address + static_cast<int>(i)), total & 255)
                << sums[i].reg << " + " << sums[i].w << " + carry " << sums[i].carry << where;
            EXPECT_EQ(sim.at(carries + static_cast<int>(i)), total > 255 ? 1 : 0)
                << "carry out of " << sums[i].reg << " + " << sums[i].w << " + " << sums[i].carry << where;
        }
    }
}

// Every pass runs the writers alike: the counters and the bank reach the same
// state whatever pass keeps the text.
TEST(Passes, Write_the_same_state_in_every_pass) {
    std::vector<int> counters;
    for (int pass = 2; pass <= 4; ++pass) {
        Start_writer(Writer_device::pic16f877a);
        Compile.Pass_number = pass;
        Add_symbol("X", 0x120);
        Emit_addwfc_f("X");
        counters.push_back(Counters.Expression_label_counter * 10 + Bank.Current_bank);
    }
    EXPECT_EQ(counters[0], counters[1]);
    EXPECT_EQ(counters[1], counters[2]);
}

}  // namespace
}  // namespace quarlo::test
