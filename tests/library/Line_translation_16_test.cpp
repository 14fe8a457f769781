// The 14-bit routine text rewritten for the 16-bit core, checked on the
// text: instruction forms, dropped bank and page selection, and the jumps
// that count words on the 14-bit core and bytes on the 16-bit one.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "library/core16/Line_translation_16.h"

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

}  // namespace
}  // namespace quarlo::test
