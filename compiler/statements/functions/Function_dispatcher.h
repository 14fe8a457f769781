// The expression-function dispatcher: the one place where a function word
// that stands as a whole operand (ADIN, SQR, LOOKUP, READ ...) is turned into
// code that writes its value into a target. Statement compilers call
// Compile_function_term; the expression compiler reaches the same compilers
// through its function-word hook, which Install_function_compilers sets.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "expressions/Expression_parser.h"
#include "statements/tables/Table_front_end.h"

namespace quarlo {

// A function word's compiler: reads its arguments from the current line (the
// word already consumed) and writes the value into the target of the given
// Operand_kind, assembler name and bit number.
using Function_compiler = void (*)(int32_t kind, const std::string& name, int32_t bit);

// A table word's compiler (LOOKUP, LOOKUPL, LOOKDOWN, LOOKDOWNL): as a
// Function_compiler, and `store` (when not empty) runs on the road where the
// table found its value only, in place of the table's own store.
using Table_compiler = void (*)(int32_t kind, const std::string& name, int32_t bit, const Found_store& store);

// Compiles the function word by `compiler` (the word consumed, as the
// function-word hook gives it) into the target, then `store`: a table word
// runs the store on its found road only, so a table that yields nothing
// leaves the caller's destination as it was; any other word runs it after.
void Compile_function_then_store(std::string_view word, const Value_compiler& compiler, int32_t kind,
                                 const std::string& name, int32_t bit, const Found_store& store);

// Compiles the function word (upper case, still unread, the cursor before it)
// into the target. True when the word is a function word with a compiler:
// the word is consumed, its compiler called, and the blanks after its
// operands skipped. False for any other word (a class-1 keyword without a
// compiler such as LOW, or no keyword at all): nothing is read or written.
// The Current_operand kind and the Array_index kind are kept across the call.
bool Compile_function_term(std::string_view word, int32_t kind, const std::string& name, int32_t bit);

// The compiler of a function word, matched by token code so that synonyms
// (ADCIN, COUNTER, RCTIME, DEBUGIN, SHIFTIN, OWIN ...) share it; nullptr when
// the word has none (yet).
Function_compiler Function_compiler_for(std::string_view word);

// True when the word is one of the dispatcher's function words, built or not.
bool Is_dispatched_function_word(std::string_view word);

// Installs the dispatcher as the expression compiler's function-word hook.
void Install_function_compilers();

}  // namespace quarlo
