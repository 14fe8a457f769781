#include "operators/Float_operators.h"

#include <cstdlib>
#include <string>

#include "writer/Constant_loaders.h"
#include "writer/Float_format.h"
#include "writer/Flow_writers.h"
#include "source/Messages.h"
#include "writer/Mnemonics.h"
#include "writer/Requirement_flags.h"
#include "symbols/System_variables.h"
#include "writer/Typed_moves.h"
#include "expressions/Div32_dividend.h"
#include "expressions/Float_constant_evaluator.h"
#include "expressions/Operator_dispatch.h"

namespace quarlo {

namespace {

using K = Kind_word_code;

bool Is_integer_variable(K w) { return w == K::BT || w == K::BI || w == K::WD || w == K::DW; }

// The work bytes of an operation routine, in their fixed order; the
// division adds _FP_TEMPB1 after _FP_TEMP.
void Declare_operation_work(bool division, std::string_view flag) {
    Declare_system_variables({"_SIGN", "_FP_FLAGS", "_FP_TEMP"});
    if (division) Declare_system_variable("_FP_TEMPB1");
    Declare_system_variable("_AEXP");
    Declare_aarg();
    Declare_system_variables({"_AARGB4", "_AARGB5", "_BEXP"});
    Declare_barg();
    Request_routine(flag);
}

// ---------------------------------------------------------------- operators

struct Float_operation {
    int32_t index;
    std::string_view word;        // member names begin with it
    std::string_view routine;     // "" for the integer-only operators
    void (*prologue)();
    bool commutative;
    std::string_view refusal;     // error 9 word for a BIT first operand; "" none
};

constexpr Float_operation Float_operations[] = {
    {op::Add, "Add", "FPA@32", Declare_float_add_work, true, ""},
    {op::Subtract, "Sub", "FPS@32", Declare_float_subtract_work, false, ""},
    {op::Multiply, "Mul", "FPM@32", Declare_float_multiply_work, true, ""},
    {op::Divide, "Div", "FPD@32", Declare_float_divide_work, false, ""},
    {op::And, "And", "", nullptr, true, ""},
    {op::Or, "Or", "", nullptr, true, ""},
    {op::Xor, "Xor", "", nullptr, true, ""},
    {op::Shift_left, "Shiftleft", "", nullptr, false, "SHIFT LEFT"},
    {op::Shift_right, "Shiftright", "", nullptr, false, "SHIFT RIGHT"},
    {op::Modulus, "Mod", "", nullptr, false, "MODULUS"},
    {op::Min, "Min", "", nullptr, true, "MIN"},
    {op::Max, "Max", "", nullptr, true, "MAX"},
    {op::Rev, "Rev", "", nullptr, false, "REVERSE"},
    {op::Dig, "Dig", "", nullptr, false, ""},
};

const Float_operation& Operation_of(int32_t index) {
    for (const auto& o : Float_operations)
        if (o.index == index) return o;
    return Float_operations[0];
}

// ---------------------------------------------------------------- operands

struct Operand {
    K kind;
    std::string name;
    uint8_t bit;
};

void Load_a(const Operand& o) {
    switch (o.kind) {
        case K::FL: return Load_aarg_from_float(o.name);
        case K::NM: return Load_aarg_constant(o.name);
        case K::BT: return Load_aarg_from_byte(o.name);
        case K::BI: return Load_aarg_from_bit(o.name, o.bit);
        case K::WD: return Load_aarg_from_word(o.name);
        case K::DW: return Load_aarg_from_dword(o.name);
        default: return;
    }
}

void Load_b(const Operand& o) {
    switch (o.kind) {
        case K::FL: return Load_barg_from_float(o.name);
        case K::NM: return Load_barg_constant(o.name);
        case K::BT: return Load_barg_from_byte(o.name);
        case K::BI: return Load_barg_from_bit(o.name, o.bit);
        case K::WD: return Load_barg_from_word(o.name);
        case K::DW: return Load_barg_from_dword(o.name);
        default: return;
    }
}

// The result out of A: a FLOAT as it is, anything else through INT@3232.
void Store_result(const Generator_call& c) {
    switch (c.signature.result) {
        case K::FL: return Store_aarg_to_float(c.res);
        case K::WR: Emit_call("INT@3232"); return Emit_movfw("TNC_AARG");
        case K::BT: Emit_call("INT@3232"); return Store_aarg_to_byte(c.res);
        case K::BI: Emit_call("INT@3232"); return Copy_bit0_to_bit("TNC_AARG", c.res, c.bitr);
        case K::WD: Emit_call("INT@3232"); return Store_aarg_to_word(c.res);
        case K::DW: Emit_call("INT@3232"); return Store_aarg_to_dword(c.res);
        default: return;
    }
}

// ---------------------------------------------------------------- shapes

// op1 into A and op2 into B (for + and * an integer variable, else a
// constant, always into A), the routine, the result out of A. An operand
// that B takes through a conversion is loaded first, since the conversion
// runs in A.
void Accumulator_member(const Float_operation& o, const Generator_call& c) {
    if (c.signature.result != K::FL) Request_routine(Float_to_int_required);
    o.prologue();
    Operand a{c.signature.op1, c.op1, c.bit1};
    Operand b{c.signature.op2, c.op2, c.bit2};
    if (o.commutative) {
        const bool exchange = Is_integer_variable(b.kind) || (b.kind == K::NM && a.kind == K::FL);
        if (exchange) std::swap(a, b);
        Load_a(a);
        Load_b(b);
    } else if (Is_integer_variable(b.kind) || (a.kind == K::FL && b.kind == K::NM)) {
        Load_b(b);
        Load_a(a);
    } else {
        Load_a(a);
        Load_b(b);
    }
    Emit_call(o.routine);
    Store_result(c);
}

// The integer member of the same operator into the A registers as a WORD or
// a DWORD, then the conversion into the FLOAT result.
void Conversion_member(const Float_operation& o, const Generator_call& c, bool through_dword) {
    Declare_float_registers();
    Generator_call integer = c;
    integer.res = "TNC_AARG";
    integer.bitr = 0;
    integer.signature.result = through_dword ? K::DW : K::WD;
    const std::string member = std::string(o.word) + "_" + integer.signature.text();
    if (Generator_function run = Installed_generator(member)) run(integer);
    else Report_error(Error_text, "Internal compiler error: " + member + " not yet built");
    Request_routine(through_dword ? Dword_to_float_required : Word_to_float_required);
    Emit_call(through_dword ? "FLO@3232S" : "FLO@1632U");
    Store_aarg_to_float(c.res);
}

// Two constants into a FLOAT: the single-precision result loaded byte by
// byte. A result beyond the float range is reported by the encoder.
void Constant_fold(const Float_operation& o, const Generator_call& c) {
    const float x = std::strtof(c.op1.c_str(), nullptr);
    const float y = std::strtof(c.op2.c_str(), nullptr);
    float r = 0;
    switch (o.index) {
        case op::Add: r = x + y; break;
        case op::Subtract: r = x - y; break;
        case op::Multiply: r = x * y; break;
        default: r = y == 0.0f ? 0.0f : x / y; break;
    }
    Load_float_constant_bytewise(Float_general_text(r, 15), c.res);
}

template <int32_t Index>
void Float_member(const Generator_call& call) {
    const Float_operation& o = Operation_of(Index);
    const K op1 = call.signature.op1, op2 = call.signature.op2;
    const bool float_operand = op1 == K::FL || op2 == K::FL;
    // A FLOAT product leaves nothing for DIV32 (two integer variables run
    // their integer member below, which says what it leaves).
    if (Index == op::Multiply) Note_multiplication(false);
    if (!o.routine.empty()) {
        if (float_operand || (op1 == K::NM) != (op2 == K::NM)) return Accumulator_member(o, call);
        if (op1 == K::NM && op2 == K::NM) return Constant_fold(o, call);
        return Conversion_member(o, call, true);
    }
    // The integer-only operators into a FLOAT.
    if (!o.refusal.empty() && op1 == K::BI) return Report_error(Error_expression_type, o.refusal);
    Generator_call c = call;
    // The commutative operators run their members with the operands in
    // kind order (a constant before a BYTE only for MIN and MAX).
    const bool mirror = Index == op::Min || Index == op::Max ? op1 == K::NM && op2 == K::BT
                                                             : o.commutative && op1 > op2;
    if (mirror) {
        std::swap(c.op1, c.op2);
        std::swap(c.bit1, c.bit2);
        std::swap(c.signature.op1, c.signature.op2);
    }
    const bool through_dword = op1 == K::DW || op2 == K::DW || (op1 == K::NM && op2 == K::NM);
    Conversion_member(o, c, through_dword);
}

template <int32_t Index>
void Install_family(std::string_view family) {
    for (const auto& member : Family_members(family)) Install_generator(member, &Float_member<Index>);
}

}  // namespace

void Declare_float_add_work() { Declare_operation_work(false, "Float_add_required"); }
void Declare_float_subtract_work() { Declare_operation_work(false, "Float_sub_required"); }
void Declare_float_multiply_work() { Declare_operation_work(false, "Float_mul_required"); }
void Declare_float_divide_work() { Declare_operation_work(true, "Float_div_required"); }

void Install_float_generators() {
    Install_family<op::Add>("Float_addition");
    Install_family<op::Subtract>("Float_subtraction");
    Install_family<op::Multiply>("Float_multiply");
    Install_family<op::Divide>("Float_divide");
    Install_family<op::And>("Float_and");
    Install_family<op::Or>("Float_or");
    Install_family<op::Xor>("Float_xor");
    Install_family<op::Shift_left>("Float_shiftleft");
    Install_family<op::Shift_right>("Float_shiftright");
    Install_family<op::Modulus>("Float_modulus");
    Install_family<op::Min>("Float_min");
    Install_family<op::Max>("Float_max");
    Install_family<op::Rev>("Float_reverse");
    Install_family<op::Dig>("Float_dig");
}

}  // namespace quarlo
