// Services that the symbol code needs from parts of the compiler that are
// built on top of it: the expression compiler (constant and float
// evaluation, the pre-scan, compiling an index expression) and the per-pass
// settings record (XTAL, ports present). Each is reached through one hook
// here; the driver installs the real functions when those parts exist. Until
// then each hook has the plain default described beside it.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace quarlo {

struct Symbol_services {
    // The integer constant expression at the cursor; the cursor ends one
    // character past the character that ended it, and Current_operand keeps
    // the kind of the last operand read (11, or 13 after a float text).
    // It gives the value as written (a negative value stays negative, a value
    // from 2^31 up stays positive, one past 32 bits whole, with the warning a
    // number written past them has). Default: Evaluate_constant_expression_simple.
    std::function<int64_t()> Evaluate_constant_expression;
    // The same expression's 32 bits: a value past them is cut to its low 32
    // bits with a warning. Default: the low 32 bits of the value as written.
    std::function<uint32_t()> Evaluate_constant_expression_bits;

    // The constant expression at the cursor in single precision; its text is
    // left in the Current_operand assembler name. Default:
    // Evaluate_float_expression_simple.
    std::function<double()> Evaluate_float_expression;

    // Operand count of the expression at the cursor (cursor put back); sets
    // Expression_end and Expression_is_float_constant. Default:
    // Prescan_expression_simple.
    std::function<int32_t()> Prescan_expression;
    int32_t Expression_end = 0;
    uint8_t Expression_is_float_constant = 0;
    uint8_t Expression_is_constant = 0;  // every operand an integer constant

    // Compiles the expression at the cursor into a destination (kind, name,
    // bit); the cursor is left on the character that ended it. Default:
    // writes nothing and moves the cursor like the pre-scan.
    std::function<void(int32_t kind, std::string_view name, int32_t bit)> Compile_expression_into;

    // The crystal setting XTAL in MHz. Default: the pass settings' XTAL.
    std::function<int32_t()> Xtal;

    // The device in force (DEVICE). Default: the pass settings' Device_name.
    std::function<std::string()> Device_name;

    // Port A and port C present. Default: the settings record's
    // ports-present flags.
    std::function<bool()> Port_a_present;
    std::function<bool()> Port_c_present;

    void reset() { *this = Symbol_services{}; }
};

extern Symbol_services Symbol_hooks;

// Calls through the hooks (each uses its default when unset).
// The constant expression's 32 bits.
int32_t Symbol_evaluate_constant_expression();
// The constant expression's value as written (see Evaluate_constant_expression).
int64_t Symbol_evaluate_written_constant_expression();
double Symbol_evaluate_float_expression();
int32_t Symbol_prescan_expression();
void Symbol_compile_expression_into(int32_t kind, std::string_view name, int32_t bit);
int32_t Symbol_xtal();
std::string Symbol_device_name();
bool Symbol_port_a_present();
bool Symbol_port_c_present();
// Any port letter 'A' to 'E': A and C through their hooks, the others from
// the ports-present flags.
bool Symbol_port_present(char letter);

// The defaults. They read one operand, optionally in parentheses and with a
// leading '-' or '~': a number text, or a declared name (a constant gives
// its value, any other entry its address).
int32_t Evaluate_constant_expression_simple();
double Evaluate_float_expression_simple();
int32_t Prescan_expression_simple();

}  // namespace quarlo
