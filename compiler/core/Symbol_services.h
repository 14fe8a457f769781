// Services that the symbol code needs from other parts of the compiler
// (labels, keywords, the expression compiler, the settings record, the float
// encoder). Each is reached through one hook here, so the symbol units stay
// independent of the order in which those parts are built. The driver (or a
// test) installs the real functions; until then each hook has a plain
// default, described beside it.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace quarlo {

struct Symbol_services {
    // Label lookup: 1 when the name is a label, -1 otherwise; report 1 reports
    // "Label '<name>' not found". Default: no name is a label.
    std::function<int(int report, std::string_view name)> Find_label;

    // A word that may not be declared (PROTECTED keyword). Default: none.
    std::function<bool(std::string_view word)> Is_reserved_word;

    // Keyword class of a word (0, 1, 3, 6), or -1 when it is no keyword.
    // Default: -1.
    std::function<int(std::string_view word)> Keyword_class;

    // The integer constant expression at the cursor; the cursor ends one
    // character past the character that ended it, and Current_operand keeps
    // the kind of the last operand read. Default: a single number or constant
    // name (Evaluate_constant_expression_simple).
    std::function<int32_t()> Evaluate_constant_expression;

    // The constant expression at the cursor in single precision; its text in
    // the Current_operand assembler name. Default: a single number text.
    std::function<double()> Evaluate_float_expression;

    // Operand count of the expression at the cursor (cursor put back); sets
    // Expression_end and Expression_is_float_constant below. Default: 1, the
    // end after the next word.
    std::function<int32_t()> Prescan_expression;
    int32_t Expression_end = 0;
    uint8_t Expression_is_float_constant = 0;

    // Compiles the expression at the cursor into a destination. Default:
    // nothing is written; the cursor moves past the expression.
    std::function<void(int32_t kind, std::string_view name, int32_t bit)> Compile_expression_into;

    // The crystal setting XTAL (MHz). Default: 4.
    std::function<int32_t()> Xtal;

    // Port A and port C present (from the device's port count).
    // Default: from Device_info.Port_count as the per-pass settings do it.
    std::function<bool()> Port_a_present;
    std::function<bool()> Port_c_present;

    // Float constant encoding: the text's value truncated to 32 bits; the four
    // bytes of the float format (exponent, sign and mantissa 22..16, 15..8,
    // 7..0) in bytes. Default: Encode_float_text below.
    std::function<int32_t(std::string_view text, std::array<uint8_t, 4>& bytes)> Encode_float_constant;

    void reset();  // every hook back to its default
};

extern Symbol_services Symbol_hooks;

// The defaults, usable on their own.
int32_t Evaluate_constant_expression_simple();
int32_t Encode_float_text(std::string_view text, std::array<uint8_t, 4>& bytes);

// Calls through the hooks (each falls back to its default when unset).
int Symbol_find_label(int report, std::string_view name);
bool Symbol_is_reserved_word(std::string_view word);
int Symbol_keyword_class(std::string_view word);
int32_t Symbol_evaluate_constant_expression();
double Symbol_evaluate_float_expression();
int32_t Symbol_prescan_expression();
void Symbol_compile_expression_into(int32_t kind, std::string_view name, int32_t bit);
int32_t Symbol_xtal();
bool Symbol_port_a_present();
bool Symbol_port_c_present();
int32_t Symbol_encode_float_constant(std::string_view text, std::array<uint8_t, 4>& bytes);

}  // namespace quarlo
