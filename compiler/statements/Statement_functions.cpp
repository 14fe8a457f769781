/*
 * Lets INKEY, PULSIN, POT, RCIN and RCTIME be used as functions by chaining a table lookup in
 * front of Factor_hooks.Function_word. A match returns a Value_compiler that stores the result in
 * the given target; other words go to the hook that was there before.
 */
#include "statements/Statement_functions.h"

#include <string>
#include <string_view>

#include "expressions/Expression_parser.h"
#include "statements/Inkey_function.h"
#include "statements/Pulse_statements.h"

namespace quarlo {

namespace {

struct Statement_function {
    std::string_view word;
    Value_compiler (*compiler)();
};

const Statement_function Statement_functions[] = {
    {"INKEY", [] { return Value_compiler(Inkey_function); }},
    {"PULSIN", [] { return Value_compiler([](int32_t kind, const std::string& target, int32_t bit) {
         Compile_pulsin(1, kind, target, bit);
     }); }},
    {"POT", [] { return Value_compiler([](int32_t kind, const std::string& target, int32_t bit) {
         Compile_pot(1, kind, target, bit);
     }); }},
    {"RCIN", [] { return Value_compiler([](int32_t kind, const std::string& target, int32_t bit) {
         Compile_rcin(1, kind, target, bit);
     }); }},
    {"RCTIME", [] { return Value_compiler([](int32_t kind, const std::string& target, int32_t bit) {
         // RCTIME is a second spelling of RCIN and shares its compiler; the 1 selects the function
         // form.
         Compile_rcin(1, kind, target, bit);
     }); }},
};

}  // namespace

// Installed once; again only after the hook was emptied.
void Install_statement_functions() {
    static bool installed = false;
    // Without this test a second call would wrap the hook around itself and lengthen the chain.
    if (installed && Factor_hooks.Function_word) return;
    installed = true;
    // Held by value in the lambda, so the earlier hook outlives both this function and the
    // assignment that replaces it.
    auto before = Factor_hooks.Function_word;
    Factor_hooks.Function_word = [before](std::string_view word) -> Value_compiler {
        for (const auto& function : Statement_functions)
            if (function.word == word) return function.compiler();
        return before ? before(word) : Value_compiler{};
    };
}

}  // namespace quarlo
