// Conversion macro statements: each word writes its lower-case macro with
// the rest of the statement as written, and leaves bank 0 taken as selected.
#include "writer/Conversion_macros.h"

#include <gtest/gtest.h>

#include "writer/Mnemonics.h"
#include "source/Text_utils.h"
#include "Writer_test_support.h"

namespace quarlo::test {
namespace {

// Puts the shared source line into the state a writer expects once its word has been read: the
// cursor is on the first character after the word. Only the length of `word` is used, so `text`
// must begin with it.
void Set_line_after_word(const std::string& text, const std::string& word) {
    Source.Current_line.text = text;
    Source.Current_line.upper = To_upper(text);
    Source.Current_line.length = static_cast<int32_t>(text.size());
    Source.Current_line.cursor = static_cast<uint32_t>(word.size());
}

// Walks the table of words itself, so a word added there is tested without a change here. The
// writer is started anew for each one, and the output is compared as a whole.
TEST(Conversion_macros, Every_word_writes_its_macro) {
    for (const auto& [word, writer] : Conversion_words) {
        Start_writer(Writer_device::pic16f877a);
        Set_line_after_word(std::string(word) + " MyByte, MyWord", std::string(word));
        writer();
        EXPECT_EQ(Output_text(), "\t" + To_lower(word) + " MyByte, MyWord\n") << word;
    }
}

TEST(Conversion_macros, Arguments_stay_as_written_and_end_at_the_statement_end) {
    Start_writer(Writer_device::pic16f877a);
    // The two blanks after the word become one, while the blank before the colon is kept. The
    // cursor must end on the colon, where the next statement begins.
    Set_line_after_word("byte_word  MyByte, MyWord : x = 1", "byte_word");
    Emit_byte_word();
    EXPECT_EQ(Output_text(), "\tbyte_word MyByte, MyWord \n");
    EXPECT_EQ(Source.Current_line.Upper_at(Source.Current_line.cursor), ':');
}

// A one-letter name of the program is "_B" in the assembler file: the macro
// gets that name. Undeclared letters, longer names and quoted text stay.
TEST(Conversion_macros, One_letter_names_are_written_as_the_assembler_knows_them) {
    struct Case {
        const char* line;
        const char* expected;
    };
    const Case cases[] = {
        {"word_byte W, b", "\tword_byte _W, _b\n"},
        {"WORD_BYTE W,B", "\tword_byte _W,_B\n"},
        {"byte_bit B, Q, 3", "\tbyte_bit _B, Q, 3\n"},
        {"num_byte WB, B", "\tnum_byte WB, _B\n"},
        {"num_byte 1 + \"B\", B", "\tnum_byte 1 + \"B\", _B\n"},
    };
    for (const auto& c : cases) {
        Start_writer(Writer_device::pic16f877a);
        Add_symbol("_W", 0x20);
        Add_symbol("_B", 0x22);
        Add_symbol("WB", 0x23);
        const std::string line = c.line;
        const std::string word = line.substr(0, line.find(' '));
        Set_line_after_word(line, word);
        // The table's names are upper case, so the word is converted before the search. A word
        // that is not found writes nothing and fails the comparison below.
        for (const auto& [name, writer] : Conversion_words)
            if (name == To_upper(word)) writer();
        EXPECT_EQ(Output_text(), c.expected) << c.line;
    }
}

TEST(Conversion_macros, No_arguments_write_the_name_and_a_blank) {
    Start_writer(Writer_device::pic16f877a);
    // The cursor starts at the very end of the line here, with nothing left to read.
    Set_line_after_word("WREG_BYTE", "WREG_BYTE");
    Emit_wreg_byte();
    EXPECT_EQ(Output_text(), "\twreg_byte \n");
}

TEST(Conversion_macros, Bank_0_is_taken_as_selected_afterwards) {
    Start_writer(Writer_device::pic16f877a);
    // 0xA0 lies in bank 1, so the first Clrf leaves bank 1 selected. After the macro, the second
    // Clrf has to write its Bsf again; if the writer still counted on bank 1, it would leave that
    // switch out.
    Add_symbol("V", 0xA0);
    Emit_clrf("V");
    Set_line_after_word("BYTE_BYTE A, B", "BYTE_BYTE");
    Emit_byte_byte();
    Clear_output();
    EXPECT_EQ(Bank.Current_bank, 0);
    Emit_clrf("V");
    EXPECT_EQ(Output_text(), "\tBsf STATUS,5\nram_bank = 1\n\tClrf V\n") << "no ram_bank line at the macro";
}

}  // namespace
}  // namespace quarlo::test
