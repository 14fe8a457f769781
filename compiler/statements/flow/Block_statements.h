// The condition-driven block statements IF..THEN..ELSE..ENDIF, WHILE..WEND
// and REPEAT..UNTIL, in block form (body on the following lines, closed by
// the block word on a line of its own) and one-line form (body on the
// statement's own line).
//
// Layouts (L1, L2 are block labels "bc@ll" + Label_counter; a jump is
// Condition_jump):
//   IF      condition (to L1 when false); THEN body; [jump L2; L1; ELSE body]; L2
//           (L2 is L1 without ELSE)
//   WHILE   L1; condition (to L2 when false); body; jump L1; L2
//   REPEAT  L1; body; condition after UNTIL (to L2 when true); jump L1; L2
// A condition compiled as value forms leaves W and the zero flag; the
// statement then writes the final test (Jump_if_zero for IF and WHILE,
// Jump_if_not_zero for UNTIL).
//
// A body on the following lines is compiled by the pass loop itself
// (Compile_pass), which returns at the first block word that ends the body;
// nested blocks nest as calls, the innermost open block receiving the first
// block word. Statements after ENDIF, WEND or the UNTIL condition on the same
// line (after ":") are compiled after the block's closing label.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace quarlo {

// The statement compilers; the cursor stands right after the statement word.
void Compile_if(int32_t line_number, const std::string& file_name);
void Compile_while(int32_t line_number, const std::string& file_name);
void Compile_repeat(int32_t line_number, const std::string& file_name);

// The next block label: "bc@ll" + Label_counter, which goes up by one.
std::string New_block_label();
// The label on a line of its own, then bank 0 for the code after it.
void Post_block_label(std::string_view label);
void Condition_jump(std::string_view label);
void Jump_if_zero(std::string_view label);
void Jump_if_not_zero(std::string_view label);
// Compares the block word at which a body ended with the expected one and
// reports "IF without corresponding ENDIF", "WHILE without corresponding
// WEND", "REPEAT without corresponding UNTIL" (or "EXPECTED " + word) when
// they differ. True when they are equal.
bool Expect_block_word(std::string_view word);

}  // namespace quarlo
