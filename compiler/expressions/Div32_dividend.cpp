/*
 * Keeps a record, in the shared Expressions state, of whether the latest multiplication left a
 * product DIV32 can divide. Note_multiplication writes that record, and the watch and leave pair
 * feeds it from a constant fold, loading the product as well. Product_before_div32 turns the
 * record into an answer.
 */
#include "expressions/Div32_dividend.h"

#include <string>

#include "expressions/Expression_state.h"
#include "symbols/System_variables.h"
#include "writer/Constant_loaders.h"
#include "writer/Requirement_flags.h"

namespace quarlo {

bool Div32_in_use() { return Routine_requested(Div32_required) || Routine_requested(Div32_word_required); }

void Note_multiplication(bool leaves_product) {
    Expressions.Last_multiplication =
        leaves_product ? Expression_state::Product_left::product : Expression_state::Product_left::none;
    // Set here but not cleared by a later multiplication that leaves no product, since it speaks
    // for the whole program.
    if (leaves_product) Expressions.Program_leaves_product = true;
}

void Leave_folded_product(uint32_t a, uint32_t b) {
    // A constant of more than 16 bits leaves no 16 x 16-bit product.
    if (a > 0xFFFFu || b > 0xFFFFu) return Note_multiplication(false);
    // Without DIV32 nothing is loaded and the earlier record stays as it was.
    if (!Div32_in_use()) return;
    // For 300 * 400 the product is 120000, so PP2 is loaded with 54464 and PP0 with 1.
    const uint32_t product = (a & 0xFFFFu) * (b & 0xFFFFu);
    for (const char* name : {"PP0", "PP0H", "PP2", "PP2H"}) Declare_system_variable(name);
    Load_word_constant(std::to_string(product & 0xFFFFu), "PP2");
    Load_word_constant(std::to_string(product >> 16), "PP0");
    Note_multiplication(true);
}

void Watch_folded_products() { Expressions.Folded_factors.reset(); }

void Leave_watched_product() {
    if (const auto factors = Expressions.Folded_factors) Leave_folded_product(factors->first, factors->second);
    Expressions.Folded_factors.reset();
}

Div32_product Product_before_div32() {
    switch (Expressions.Last_multiplication) {
        case Expression_state::Product_left::product: return Div32_product::stands;
        case Expression_state::Product_left::none: return Div32_product::wide_or_bit;
        case Expression_state::Product_left::nothing_yet: break;
    }
    return Expressions.Program_leaves_product ? Div32_product::stands : Div32_product::no_multiplication;
}

}  // namespace quarlo
