// The 14-bit routine text rewritten for the 16-bit core, checked on the
// text: instruction forms, dropped bank and page selection, and the jumps
// that count words on the 14-bit core and bytes on the 16-bit one; the line
// parser and the bank-step rule; the PIC18 forms' macros and line sizes
// against gpasm.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Io_bench_16.h"
#include "library/core16/Library_writer_16.h"
#include "library/core16/Line_translation_16.h"
#include "statements/Hex_image.h"

namespace quarlo::test {
namespace {

std::vector<std::string> Translated_16(std::vector<std::string> lines) {
    Translate_lines_16(lines, 0);
    return lines;
}

TEST(Line_translation_16, FormsBankBitsAndJumps) {
    struct Case {
        const char* what;
        std::vector<std::string> in;
        std::vector<std::string> out;
    };
    const Case cases[] = {
        {"instruction forms", {"x@y\trlf PP0,f", "\tmovfw PP1", "\tclrw", "\tmovwf FSR"},
         {"x@y\trlcf PP0,f", "\tmovf PP1,W", "\tclrf WREG", "\tmovwf FSR0L"}},
        {"bank bits dropped, a label kept", {"a@b\tbsf STATUS,RP0", "\tbcf STATUS,IRP", "\tmovwf PP0"},
         {"a@b", "\tmovwf PP0"}},
        // The skip guarded the bank bit: without the nop it would pass
        // over the movwf instead.
        {"a guarded dropped line becomes a nop", {"\tbtfsc PP2H,0", "\tbsf STATUS,IRP", "\tmovwf PP0"},
         {"\tbtfsc PP2H,0", "\tnop", "\tmovwf PP0"}},
        {"jumps to local labels branch, relative jumps count bytes",
         {"l@p\tdecfsz PP0,f", "\tgoto l@p", "\tgoto $ + 2", "\tmovwf PP1", "\tcall far@away"},
         {"l@p\tdecfsz PP0,f", "\tbra l@p", "\tbra $ + 4", "\tmovwf PP1", "\tcall far@away"}},
        // FSR0H would keep what the last indexed access left.
        {"a constant address loads all of FSR0", {"\tmovlw 11", "\tmovwf FSR", "l@p\tclrf INDF"},
         {"\tlfsr 0,11", "\tmovlw 11", "l@p\tclrf INDF0"}},
    };
    for (const Case& c : cases) EXPECT_EQ(Translated_16(c.in), c.out) << c.what;
}

TEST(Line_translation_16, FaultsItCannotCarry) {
    struct Case {
        const char* what;
        std::vector<std::string> in;
        std::size_t faults;
    };
    const Case cases[] = {
        {"a jump past the end of the block", {"x@y\tmovwf PP0", "\tgoto $ + 3"}, 1},
        {"a jump back before the block", {"x@y\tmovwf PP0", "\tgoto $ - 2"}, 1},
        {"a jump to the block's end stays", {"x@y\tbtfsc PP0,0", "\tgoto $ + 2", "\tmovwf PP1"}, 0},
        {"FSR0L from W alone", {"x@y\tmovwf FSR", "\tclrf INDF", "\treturn"}, 1},
        {"FSR0L with FSR0H", {"x@y\tmovwf FSR", "\tclrf FSR0H", "\tclrf INDF", "\treturn"}, 0},
    };
    for (const Case& c : cases) {
        std::vector<std::string> lines = c.in;
        std::vector<std::string> faults;
        Translate_lines_16(lines, 0, &faults);
        EXPECT_EQ(faults.size(), c.faults) << c.what;
    }
}

// A ';' inside quotes is text, not a comment.
TEST(Line_translation_16, ParsesLabelsOperandsAndQuotedText) {
    struct Case {
        const char* line;
        const char* label;
        const char* mnemonic;
        const char* operands;
        const char* first;
    };
    const Case cases[] = {
        {"\tDB \"a;b\" ; text", "", "DB", "\"a;b\"", "\"a;b\""},
        {"\tmovlw ';'", "", "movlw", "';'", "';'"},
        {"x@y movwf PORTB ; out", "x@y", "movwf", "PORTB", "PORTB"},
        {"\tbsf STATUS , 5", "", "bsf", "STATUS , 5", "STATUS"},
        {"\tDB \"a,b\",1", "", "DB", "\"a,b\",1", "\"a,b\""},
        {"l@bl", "l@bl", "", "", ""},
        {"; all comment", "", "", "", ""},
    };
    for (const Case& c : cases) {
        const Library_line_16 parsed = Parse_line_16(c.line);
        EXPECT_EQ(parsed.label, c.label) << c.line;
        EXPECT_EQ(parsed.mnemonic, c.mnemonic) << c.line;
        EXPECT_EQ(parsed.operands, c.operands) << c.line;
        EXPECT_EQ(parsed.First_operand(), c.first) << c.line;
    }
    // The quoted ';' keeps its line whole through the translation.
    EXPECT_EQ(Translated_16({"\tDB \"a;b\" ; text"}), std::vector<std::string>{"\tDB \"a;b\" ; text"});
}

// One rule for a RAM-bank step, with STATUS by name or by its address and
// the bit by name or number.
TEST(Line_translation_16, BankStepsByNameAddressAndBit) {
    Library.Register_cache["STATUS"] = 4056;
    struct Case {
        const char* line;
        int bit;
        bool set;
    };
    const Case cases[] = {
        {"\tbsf STATUS,5", 5, true},  {"\tbcf 4056,5", 5, false},   {"\tbsf status, RP0", 5, true},
        {"\tbsf 4056 , 6", 6, true},  {"\tbcf STATUS,IRP", 7, false}, {"x@y bsf 4056,7 ; bank", 7, true},
        {"\tbsf STATUS,0", 0, false}, {"\tbsf PORTB,5", 0, false},    {"\tbtfss STATUS,5", 0, false},
    };
    for (const Case& c : cases) {
        const Bank_step_16 step = Bank_step_of_16(Parse_line_16(c.line));
        EXPECT_EQ(step.bit, c.bit) << c.line;
        EXPECT_EQ(step.set, c.set) << c.line;
    }
    // The translation drops every step the rule names.
    EXPECT_EQ(Translated_16({"\tbsf 4056 , 6", "\tbcf STATUS,RP1", "\tmovwf PP0"}),
              std::vector<std::string>{"\tmovwf PP0"});
    Library.Register_cache.erase("STATUS");
}

// The PIC18 forms: each macro the library writes lays down the form's bytes,
// and each rewritten form assembles to the same code as its macro. Data
// lines (a quoted ';' among them) and two-word instructions are sized as
// gpasm lays them down.
TEST(Line_translation_16, FormsAndLinesAreTheSizesGpasmLaysDown) {
    if (!Require_chip_tools()) return;
    ASSERT_TRUE(Load_part("18F452"));
    Settings.WATCHDOG = 1;
    Library.Lines.clear();
    Write_library_macros_16();
    std::string text = "\tLIST P=18F452, r = DEC\n\t#include \"P18F452.lpb\"\n";
    for (const auto& line : Library.Lines.lines()) text += line + "\n";
    auto operands_of = [](const Pic18_form_16& form) {
        std::string ops(form.parameters);
        for (auto [name, value] : {std::pair{"dest", "here"}, std::pair{"reg", "0x20"}})
            if (const auto at = ops.find(name); at != std::string::npos) ops.replace(at, std::string(name).size(), value);
        return ops == "0x20,here" ? std::string("0x20,f") : ops;
    };
    // Each line between two labels: the macros' invocations, then the
    // translations of the rewritten forms, then the other lines.
    std::vector<std::pair<std::size_t, std::size_t>> same_code;  // (macro line, translation line)
    std::vector<std::string> lines;
    // A macro of no lines (set@page) places nothing; gpasm 1.4 stops with a
    // fault where one is invoked, so its invocation is left out here.
    for (const Pic18_form_16& form : Pic18_forms_16())
        if (form.macro && !form.form_16.empty()) lines.push_back("\t" + std::string(form.form_14) + " " + operands_of(form));
    for (const Pic18_form_16& form : Pic18_forms_16()) {
        if (!form.rewritten) continue;
        const std::string line = "\t" + std::string(form.form_14) + " " + operands_of(form);
        std::string translated;
        for (const auto& part : Translate_line_16(line)) translated += (translated.empty() ? "" : "\n") + part;
        for (std::size_t i = 0; i < lines.size(); ++i)
            if (lines[i] == line) same_code.emplace_back(i, lines.size());
        lines.push_back(translated);
    }
    for (const char* line : {"\tDB \"a;b\" ; three bytes", "\tDB 1,2,3", "\tDE 1", "\tDW 1,2", "\tDT 1,2,3",
                             "\tmovff 0x20,0x21", "\tlfsr 0,5", "\tgoto here", "\tcall here", "\trcall here",
                             "\tmovlw ';'", "\tdcfsnz 0x20,f", "x@e equ 5", "\tif 1", "\tendif", "; note"})
        lines.emplace_back(line);
    text += "here\n";
    for (std::size_t i = 0; i < lines.size(); ++i) text += "s@" + std::to_string(i) + "\n" + lines[i] + "\n";
    text += "s@" + std::to_string(lines.size()) + "\n\tend\n";
    const Simulation sim = Simulate_assembler(text, Simulation_options::For("18F452", "", 1));
    ASSERT_TRUE(sim.assembled) << sim.assembler_errors << sim.log << text;
    std::vector<int64_t> at;
    for (std::size_t i = 0; i <= lines.size(); ++i) at.push_back(*sim.address("S@" + std::to_string(i)));
    for (std::size_t i = 0; i < lines.size(); ++i) {
        uint32_t bytes = 0;
        std::size_t start = 0;
        for (std::size_t end; start <= lines[i].size(); start = end + 1) {
            end = std::min(lines[i].find('\n', start), lines[i].size());
            bytes += Line_bytes_16(lines[i].substr(start, end - start));
        }
        EXPECT_EQ(static_cast<int64_t>(bytes), at[i + 1] - at[i]) << lines[i];
    }
    ASSERT_EQ(same_code.size(), 5u) << "f@call, f@jump, movfw, rlf and rrf are macros and rewrites";
    const std::string hex = Read_file(sim.asm_path.substr(0, sim.asm_path.rfind('.')) + ".hex");
    for (auto [macro, rewrite] : same_code) {
        const auto length = static_cast<std::size_t>(at[macro + 1] - at[macro]);
        EXPECT_EQ(Hex_bytes(hex, static_cast<int>(at[macro]), length),
                  Hex_bytes(hex, static_cast<int>(at[rewrite]), length))
            << lines[macro] << " against " << lines[rewrite];
    }
}

}  // namespace
}  // namespace quarlo::test
