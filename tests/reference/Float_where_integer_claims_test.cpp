// The reference's paragraph on a float constant where an integer is taken,
// and on the form of a float constant, held by compiles: each example it
// names is the one error it names, from a literal and from a SYMBOL, and the
// integer it asks for compiles.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../statements/Chip_program.h"
#include "Reference_text.h"

namespace quarlo::test {
namespace {

// Yields the paragraph with its markup removed and its spacing collapsed, so the sentences can be
// searched for whatever the line breaks in the HTML. A missing paragraph gives "", which makes
// each sentence check fail rather than cutting at a bad offset. If no closing tag follows, the
// length passed to substr is huge and is clamped to the end of the page.
std::string Paragraph_text() {
    const std::string html = Reference_text();
    const std::size_t start = html.find("<p id=\"float-where-integer\">");
    if (start == std::string::npos) return "";
    return Single_spaced(Plain_text(html.substr(start, html.find("</p>", start) - start)));
}

// The sentence checks are EXPECTs, so a reworded paragraph is reported and the compiler checks
// below still run.
TEST(Reference_claims, AFloatConstantWhereAnIntegerIsTakenIsRefused) {
    const std::string paragraph = Paragraph_text();
    for (const char* sentence :
         {"A float constant, written or named (SYMBOL KF = 2.5), where an integer is taken is refused, a whole one "
          "such as 2.0 as well, and never cut to its integer part",
          "1.5.5 gives Unrecognised character ' .5 '", "Write the integer: AB[1], SYMBOL K = 2.",
          "may end in E and an unsigned decimal exponent (2.5E2 is 250.0)",
          "a radix prefix without digits ($, %, 0x, 0b: Number '$' has no digits)"})
        EXPECT_NE(paragraph.find(sentence), std::string::npos) << sentence << "\n" << paragraph;
    // Declarations shared by the refused rows and the accepted program: AB to index, B for bits
    // and integer arithmetic, F as a FLOAT target, KF as the named float constant. They have to
    // compile without error themselves, or a row would show more than its own fault.
    const std::vector<std::string> head = {"DEVICE 16F877A", "DIM AB[4] AS BYTE", "DIM B AS BYTE",
                                           "DIM F AS FLOAT", "SYMBOL KF = 2.5"};
    // The quoted text differs by place: AB[KF] names the symbol, DELAYMS KF its value 2.5. For
    // malformed numbers it is what is left over: 1.5.5 reads as 1.5 and leaves .5, and 1E3, having
    // no decimal point, leaves E3. 0x is quoted in upper case.
    const struct {
        std::string statement;
        std::string message;
    } rows[] = {
        {"B = AB[1.5]", "1.5 is an unsupported variable type/value at this position"},
        {"AB[KF] = 1", "KF is an unsupported variable type/value at this position"},
        {"B = AB[2.0]", "2.0 is an unsupported variable type/value at this position"},
        {"B.1.5 = 1", "1.5 is an unsupported variable type/value at this position"},
        {"DELAYMS 2.5", "2.5 is an unsupported variable type/value at this position"},
        {"DELAYMS KF", "2.5 is an unsupported variable type/value at this position"},
        {"B = B << 2.5", "2.5 is an unsupported variable type/value at this position"},
        {"B = B // 2.5", "2.5 is an unsupported variable type/value at this position"},
        {"DIM X AS BYTE AT KF", "AT needs an address: 'KF' is a floating point constant, not an address"},
        {"B = 1.5.5", "Unrecognised character ' .5 '"},
        {"F = 1.5E-3", "Unrecognised character ' E '"},
        {"F = 1E3", "Unrecognised character ' E3 '"},
        {"B = 0x", "Number '0X' has no digits"},
        {"B = \"AB", "Missing Quote"},
        {"B..5 = 1", "Unrecognised characters ' ..5 '"},
    };
    // Each row gets a fresh copy of the declarations, so the faults never meet in one program.
    for (const auto& row : rows) {
        std::vector<std::string> lines = head;
        lines.push_back(row.statement);
        EXPECT_TRUE(Has_error_text(Only_error(lines), row.message)) << row.statement;
    }
    // The 12-bit core prints no float: the value is quoted with its sign.
    for (const std::string value : {"-2.5", "2.5", "~2.5"})
        for (const std::string& item : {value, "DEC " + value})
            EXPECT_TRUE(Has_error_text(Only_error({"DEVICE 16F505", "RSOUT " + item}),
                                       value + " is an unsupported variable type/value at this position"))
                << item;
    // The counterpart with K = 2 where KF stood. The last two lines show that an unsigned exponent
    // is accepted and that KF is valid in a float expression.
    std::vector<std::string> integers = head;
    integers.insert(integers.end(), {"SYMBOL K = 2", "AB[1] = 1", "AB[K] = 2", "B = AB[K]", "B.1 = 1",
                                     "DELAYMS K", "B = B << K", "B = B // K", "DIM X AS BYTE AT $30",
                                     "F = 2.5E2", "F = 1.5E3 + KF"});
    // One compile covers the whole list, so a single refused line fails it.
    Chip_program valid;
    EXPECT_TRUE(valid.Compile(integers)) << valid.Report();
}

}  // namespace
}  // namespace quarlo::test
