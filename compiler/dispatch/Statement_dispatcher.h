// The statement dispatcher as the line compiler calls it: hands the
// statement whose word is in Statement_word (the cursor stands behind it) to
// the compiler of that word. The dispatch itself, its order and its rows are
// in Dispatch_table.h.
#pragma once

namespace quarlo {

void Compile_statement();

}  // namespace quarlo
