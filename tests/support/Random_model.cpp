// The model of the random programs' values (Random_generator.h): widths,
// expressions, FLOAT steps and conditions, written from the language's
// rules, sharing no code with the compiler.
#include <algorithm>
#include <bit>
#include <cmath>
#include <limits>

#include "support/Random_generator.h"

namespace quarlo::test::random_program {

// DWORD and FLOAT both reach the default, so a kind that is neither 8, 16 nor 1 bit wide counts as
// 32 bits.
int Bits(Kind kind) {
    switch (kind) {
        case Kind::bit: return 1;
        case Kind::byte: return 8;
        case Kind::word: return 16;
        default: return 32;
    }
}

// A BIT takes a whole byte; dividing its width by 8 would give 0.
int Bytes(Kind kind) { return kind == Kind::bit ? 1 : Bits(kind) / 8; }

// 32 bits is a case of its own because shifting a 32-bit value by 32 is undefined in C++. Mask(8)
// is 255.
uint32_t Mask(int bits) { return bits >= 32 ? 0xFFFFFFFFu : (1u << bits) - 1u; }

const char* Kind_text(Kind kind) {
    switch (kind) {
        case Kind::bit: return "BIT";
        case Kind::byte: return "BYTE";
        case Kind::word: return "WORD";
        case Kind::dword: return "DWORD";
        default: return "FLOAT";
    }
}

float As_float(uint32_t bits) { return std::bit_cast<float>(bits); }
uint32_t Float_bits(float f) { return std::bit_cast<uint32_t>(f); }

// The library's FLOAT: exponent, then sign and the mantissa from the top
// (see the compiler's float format).
uint32_t Float_ram(float f) {
    // Worked through for -1.5: the IEEE word is 0xBFC00000, so the exponent is 0x7F, the sign 1
    // and the mantissa 0x400000. The second byte becomes 0x80 | 0x40 = 0xC0 and the result is
    // 0x0000C07F, with the exponent in the lowest byte.
    const uint32_t ieee = Float_bits(f);
    // The sign bit is masked off for this test, so -0.0 gives the same all-zero word as 0.0.
    if ((ieee & 0x7FFFFFFFu) == 0) return 0;
    const uint32_t exponent = (ieee >> 23) & 0xFF;
    const uint32_t sign = ieee >> 31;
    const uint32_t mantissa = ieee & 0x7FFFFF;
    return exponent | ((sign << 7 | mantissa >> 16) << 8) | (((mantissa >> 8) & 0xFF) << 16) |
           ((mantissa & 0xFF) << 24);
}

uint32_t Truncated(float f, int bits) {
    // Double holds both 32-bit limits exactly, which float does not for 2147483647, so the clamp
    // below stops at the true ends of the range.
    const double t = std::trunc(static_cast<double>(f));
    const auto i = static_cast<int64_t>(std::clamp(t, -2147483648.0, 2147483647.0));
    // The clamp is to 32 bits; narrower targets then keep the low bits. 300.9 into 8 bits gives
    // 300 & 255 = 44, and -2.7 gives -2, stored as 254.
    return static_cast<uint32_t>(i) & Mask(bits);
}

// Cuts a stored value down to the bits that a read of this register delivers; a variable without a
// register gives its value unchanged. With 0xFF stored, port_half reads 0x0F and port_six 0x37, so
// bits 3, 6 and 7 read as 0 there.
uint32_t Variable::read(uint32_t value) const {
    if (!reg) return value;
    switch (*reg) {
        case Register_read::port_half: return value & 0x0Fu;
        case Register_read::port_six: return value & 0x37u;
        default: return value & 0xFFu;
    }
}

// ---- expressions ----------------------------------------------------------------------

int Level(const std::string& op) {
    // A higher level binds more loosely. Print compares these numbers to decide where parentheses
    // are needed, so a new operator must be given its level here or it falls to 2.
    if (op == "<<" || op == ">>") return 4;
    if (op == "+" || op == "-" || op == "^" || op == "|" || op == "MAX" || op == "MIN" || op == "DIG" || op == "REV")
        return 3;
    return 2;  // * ** */ / // &
}

// The low bits of these results depend on nothing but the low bits of the operands. A negative
// constant held as a 32-bit two's complement therefore still gives the right answer after masking,
// which is why Int_model::Step lets signed constants stand beside these operators alone.
bool Modular(const std::string& op) {
    return op == "+" || op == "-" || op == "*" || op == "&" || op == "|" || op == "^";
}

namespace {

// Level 0 marks a node that is not a binary step, so Print adds no precedence parentheses around
// it.
int Node_level(const Node& n) { return n.type == Node::Type::binary ? Level(n.op) : 0; }

}  // namespace

// Takes the tree by value and moves it under a group node. The parentheses are then part of the
// tree: Print writes them out, while evaluation looks straight through to the child.
Node Grouped(Node n) {
    Node g;
    g.type = Node::Type::group;
    g.kids.push_back(std::move(n));
    return g;
}

// right_end tells whether the text may run on to the right with nothing after it. A function's
// last argument would otherwise swallow a following operator, so a function that is not at the
// right end is put in parentheses. Inside parentheses the flag is true again, since the closing
// one ends the text.
std::string Print(const Node& n, bool right_end) {
    switch (n.type) {
        case Node::Type::variable:
            return (n.op.empty() ? "?" : n.op) + (n.bit >= 0 ? "." + std::to_string(n.bit) : "");
        case Node::Type::element: return n.op + "[" + n.index_text + "]";
        case Node::Type::literal:
            // A named literal prints its text without the sign, though evaluation still applies
            // literal_sign to its value.
            return (n.literal_sign == ' ' || n.named ? std::string() : std::string(1, n.literal_sign)) + n.text;
        case Node::Type::float_literal: return n.text;
        case Node::Type::sign: return n.op + Print(n.kids[0], right_end);
        case Node::Type::group: return "(" + Print(n.kids[0], true) + ")";
        case Node::Type::function: {
            std::string text = n.op + " " + Print(n.kids[0], true);
            if (n.kids.size() > 1) text += ", " + Print(n.kids[1], true);
            return right_end ? text : "(" + text + ")";
        }
        case Node::Type::binary: {
            const Node& l = n.kids[0];
            const Node& r = n.kids[1];
            // Steps of equal level group from the left, so the left side is wrapped just when it
            // binds more loosely, and the right side also when it is equal. (a - b) - c prints as
            // a - b - c, but a - (b - c) keeps its parentheses.
            const bool wrap_l = Node_level(l) > Level(n.op);
            const bool wrap_r = Node_level(r) >= Level(n.op) && Node_level(r) != 0;
            const std::string left = wrap_l ? "(" + Print(l, true) + ")" : Print(l, false);
            const std::string right = wrap_r ? "(" + Print(r, true) + ")" : Print(r, right_end);
            return left + " " + n.op + " " + right;
        }
    }
    return "?";
}

// Counts leaves, looking through signs and parentheses. A function counts as one operand whatever
// its arguments hold, so (a + b) * SQR c has three.
int Operand_count(const Node& n) {
    switch (n.type) {
        case Node::Type::binary: return Operand_count(n.kids[0]) + Operand_count(n.kids[1]);
        case Node::Type::sign:
        case Node::Type::group: return Operand_count(n.kids[0]);
        default: return 1;
    }
}

// A function gives false even when its argument is a constant, because its result is not treated
// as a constant in the checks of Eval and Step.
bool Constant_only(const Node& n) {
    switch (n.type) {
        case Node::Type::literal:
        case Node::Type::float_literal: return true;
        case Node::Type::binary: return Constant_only(n.kids[0]) && Constant_only(n.kids[1]);
        case Node::Type::sign:
        case Node::Type::group: return Constant_only(n.kids[0]);
        default: return false;
    }
}

// Finds the step worked out last, under any outer signs and parentheses. The result points into
// the given tree and is compared by address later, so the tree must not be copied, moved or
// changed while the pointer is in use. An expression with no outer step, such as a lone function,
// gives null.
const Node* Root_step(const Node& n) {
    if (n.type == Node::Type::binary) return &n;
    if (n.type == Node::Type::sign || n.type == Node::Type::group) return Root_step(n.kids[0]);
    return nullptr;
}

// Compares addresses, not contents: two equal subtrees are still different nodes.
bool Contains(const Node& n, const Node* target) {
    if (&n == target) return true;
    for (const Node& k : n.kids)
        if (Contains(k, target)) return true;
    return false;
}

// A negative index_var means a fixed index. A computed index wraps at 8 bits, as 250 + 10 gives 4,
// and may still lie past the array, so callers check the range before reading.
int Element_index(const Node& n, const std::vector<Variable>& vars) {
    if (n.index_var < 0) return n.index;
    return static_cast<int>((vars[static_cast<std::size_t>(n.index_var)].values[0] + n.index_add) & 255u);
}

bool Has_kind(const Node& n, Kind kind, const std::vector<Variable>& vars) {
    // A single bit picked out of a variable does not count as that variable's kind. The search
    // goes down into function arguments, but the variable used as an element's index is not looked
    // at.
    if ((n.type == Node::Type::variable || n.type == Node::Type::element) && n.bit < 0 &&
        vars[static_cast<std::size_t>(n.var)].kind == kind)
        return true;
    for (const Node& k : n.kids)
        if (Has_kind(k, kind, vars)) return true;
    return false;
}

bool Has_long_constant(const Node& n) {
    // Constants inside a function are left out because Argument evaluates them in a model with
    // widths of its own.
    if (n.type == Node::Type::function) return false;
    // The written magnitude is tested, without its sign: -1 is not long, 65536 is.
    if (n.type == Node::Type::literal && n.value > 65535) return true;
    for (const Node& k : n.kids)
        if (Has_long_constant(k)) return true;
    return false;
}

bool Shifts_past_31(const Node& n) {
    // The count must be a literal standing directly at the right of the operator; one in
    // parentheses is not found.
    if (n.type == Node::Type::binary && (n.op == "<<" || n.op == ">>") && n.kids[1].type == Node::Type::literal &&
        n.kids[1].value >= 32)
        return true;
    for (const Node& k : n.kids)
        if (Shifts_past_31(k)) return true;
    return false;
}

// Finds a BIT, or one bit of a variable, minus a constant as the sole step of an expression. Outer
// signs and parentheses are passed over, and each operand may stand in parentheses of its own.
bool Bit_minus_constant(const Node& n, const std::vector<Variable>& vars) {
    const Node* step = Root_step(n);
    if (step == nullptr || step->op != "-" || Operand_count(n) != 2) return false;
    const auto bare = [](const Node* k) {
        while (k->type == Node::Type::group) k = &k->kids[0];
        return k;
    };
    const Node* left = bare(&step->kids[0]);
    const Node* right = bare(&step->kids[1]);
    const bool bit = left->type == Node::Type::variable &&
                     (left->bit >= 0 || vars[static_cast<std::size_t>(left->var)].kind == Kind::bit);
    if (!bit || right->type != Node::Type::literal) return false;
    // The sign is applied in 32 bits before the test, so a constant written -1 becomes 0xFFFFFFFF
    // and counts as greater than 1.
    const uint32_t k = right->literal_sign == '-' ? 0u - right->value
                       : right->literal_sign == '~' ? ~right->value
                                                    : right->value;
    return k > 1;
}

// Works out the value that e leaves in a destination of the given kind and width, or nothing where
// the model gives no answer. why is written just when the evaluation itself refuses; the early
// returns leave it untouched, so a caller should not rely on it being set.
std::optional<uint32_t> Expression_value(const Node& e, Kind dest, int bits, const std::vector<Variable>& vars,
                                         std::string* why) {
    const bool dword = Has_kind(e, Kind::dword, vars);
    const int n = Operand_count(e);
    // A lone operand, with or without a sign or parentheses, is no expression here, and neither is
    // a single function call.
    if (n < 2) return std::nullopt;
    if (n > 3 && (dword || dest == Kind::bit)) return std::nullopt;
    if (Has_kind(e, Kind::floating, vars)) return std::nullopt;
    Int_model m(vars, bits);
    // Partial results take 32 bits as soon as a DWORD or a constant above 65535 is involved, even
    // for a narrow destination. With WORD variables and a WORD destination they wrap at 16 bits.
    m.partial_bits = (dest == Kind::dword || dword || Has_long_constant(e)) ? 32 : 16;
    m.sign_bits = (dest == Kind::dword || dword) ? 32 : dest == Kind::word ? 16 : 8;
    // The root step is told apart by its address in e, so Eval must be given this same tree.
    m.root = Root_step(e);
    const Node* top = &e;
    if (top->type == Node::Type::sign) top = &top->kids[0];
    m.top_function = top->type == Node::Type::function;
    const Held h = m.Eval(e);
    if (!m.ok) {
        if (why != nullptr) *why = m.why;
        return std::nullopt;
    }
    return static_cast<uint32_t>(h.v) & Mask(bits);
}

// ---- the model of integer expressions ------------------------------------------------

namespace {

uint64_t Isqrt(uint64_t x) {
    // The floating-point root is an estimate; the two loops move it to the exact floor, so 24
    // gives 4 and 25 gives 5 whichever way the estimate was rounded.
    uint64_t r = static_cast<uint64_t>(std::sqrt(static_cast<double>(x)));
    while (r * r > x) --r;
    while ((r + 1) * (r + 1) <= x) ++r;
    return r;
}

}  // namespace

// Gives the width in which a sign before an operand is worked out. A byte holding 5 becomes 0xFB
// under a minus when sign_bits is 8, but 0xFFFB when it is 16, and a later wider step sees the
// difference.
int Int_model::Sign_width(int operand_bits) const {
    if (operand_bits >= 32 || sign_bits == 32) return 32;
    if (operand_bits == 16) return 16;
    return sign_bits;
}

// Values are carried as unsigned 64-bit numbers already masked to their width, together with that
// width and two marks: whether it is a BIT and whether it is a signed constant. Code after a
// refusal still returns something, so the result counts only if ok holds at the end.
Held Int_model::Eval(const Node& n) {
    switch (n.type) {
        case Node::Type::variable: {
            const Variable& v = vars[static_cast<std::size_t>(n.var)];
            if (v.kind == Kind::floating) refuse("a FLOAT in an integer expression");
            // A bit is held as 8 bits wide but marked as a BIT, and that mark is what the sign and
            // operator checks look at.
            if (n.bit >= 0) return {(v.values[0] >> n.bit) & 1u, 8, true, false};
            return {v.values[0] & Mask(Bits(v.kind)), std::max(8, Bits(v.kind)), v.kind == Kind::bit, false};
        }
        case Node::Type::element: {
            const Variable& v = vars[static_cast<std::size_t>(n.var)];
            const int index = Element_index(n, vars);
            if (index < 0 || index >= v.elements) {
                refuse("an index past the array");
                return {};
            }
            return {v.values[static_cast<std::size_t>(index)], Bits(v.kind), false, false};
        }
        case Node::Type::literal: {
            // The sign is applied in 32 bits and the value then zero-extended. For 5 + -1 the sum
            // is 0x100000004, which the step's mask brings to 4.
            uint32_t v = n.value;
            if (n.literal_sign == '-') v = 0u - v;
            if (n.literal_sign == '~') v = ~v;
            return {v, 32, false, n.literal_sign != ' '};
        }
        case Node::Type::float_literal: refuse("a float constant in an integer expression"); return {};
        case Node::Type::group: return Eval(n.kids[0]);
        case Node::Type::sign: {
            const Node& kid = n.kids[0];
            Held h = Eval(kid);
            if (h.is_bit) refuse("a sign before a BIT");
            // Constant_only is needed beside the mark because parentheses around an unsigned
            // constant leave signed_literal false.
            if (h.signed_literal || Constant_only(kid)) refuse("a sign before a parenthesised constant");
            int width = Sign_width(h.bits);
            // A sign before the parentheses of the last step works on the
            // destination in place.
            if (root != nullptr && Contains(kid, root)) width = dest_bits;
            // The subtraction wraps in 64 bits and the mask cuts it to width, so no signed
            // overflow can occur.
            const uint64_t v = n.op == "-" ? (0 - h.v) : ~h.v;
            return {v & Mask(width), width, false, false};
        }
        case Node::Type::function: return Function(n);
        case Node::Type::binary: return Step(n);
    }
    return {};
}

// Evaluates a function's argument as an expression of its own, with bits as the destination width,
// so the outer expression's partial widths do not reach into it.
Held Int_model::Argument(const Node& arg, int bits) {
    Int_model inner(vars, bits);
    inner.sign_bits = bits >= 16 ? 16 : 8;
    inner.root = Root_step(arg);
    Held h = inner.Eval(arg);
    // The refusal is passed to the outer model, since the inner one ends with this call.
    if (!inner.ok) refuse(inner.why.c_str());
    // An argument without a step comes back unmasked, so a DWORD variable holding 70000 is seen
    // and refused by the SQR check. A computed argument has wrapped to bits by then.
    if (inner.root == nullptr) return h;
    return {h.v & Mask(bits), bits, false, false};
}

Held Int_model::Function(const Node& n) {
    const std::string& word = n.op;
    const Node& arg = n.kids[0];
    // The temporary the word's value lies in.
    int temp = 8;
    if (word == "NCD" || word == "DCD") temp = 16;
    if (word == "ABS") temp = dest_bits <= 16 && dest_bits > 1 ? 16 : 32;
    // A function that is the whole expression has its value cut to the destination's width instead
    // of the word's own temporary.
    if (top_function) temp = dest_bits;
    uint64_t v = 0;
    if (word == "SQR" || word == "NCD") {
        const Held a = Argument(arg, 16);
        if (a.v > 65535) refuse("a value past 16 bits for SQR or NCD");
        // NCD gives the position of the highest set bit counted from 1, and 0 for 0: for 8 there
        // are 60 leading zeros in 64 bits, so the result is 4.
        v = word == "SQR" ? Isqrt(a.v) : (a.v == 0 ? 0 : 64 - static_cast<uint64_t>(std::countl_zero(a.v)));
    } else if (word == "DCD") {
        const Held a = Argument(arg, 8);
        if (a.v > 15) refuse("a DCD bit number past 15");
        // A constant bit past the target's own bits, as its whole value, is
        // refused on its line.
        if (top_function && arg.type == Node::Type::literal && a.v >= static_cast<uint64_t>(dest_bits))
            refuse("a constant DCD bit past its target's bits");
        // The mask keeps the shift defined when the bit number has just been refused.
        v = 1ull << (a.v & 15);
    } else if (word == "ABS") {
        // ABS works in 32 bits just for a DWORD variable standing directly as the argument; other
        // arguments are taken as signed 16-bit values.
        const bool wide = arg.type == Node::Type::variable && vars[static_cast<std::size_t>(arg.var)].kind == Kind::dword;
        const Held a = Argument(arg, wide ? 32 : 16);
        if (wide) {
            const auto s = static_cast<int32_t>(static_cast<uint32_t>(a.v));
            // The negation is done unsigned because the most negative 32-bit value has no positive
            // counterpart; 0x80000000 gives itself.
            v = static_cast<uint32_t>(s < 0 ? 0u - static_cast<uint32_t>(s) : static_cast<uint32_t>(s));
        } else {
            const auto s = static_cast<int16_t>(static_cast<uint16_t>(a.v));
            v = static_cast<uint16_t>(s < 0 ? -static_cast<int32_t>(s) : s);
        }
    } else if (word == "DIG") {
        const Held a = Argument(arg, 16);
        // The digit number is read from the node's value without evaluating it. Digits count from
        // the right starting at 0: digit 2 of 1234 is 12 % 10 = 2.
        const uint64_t d = n.kids[1].value;
        uint64_t x = a.v;
        for (uint64_t i = 0; i < d; ++i) x /= 10;
        v = x % 10;
    }
    return {v & Mask(temp), temp, false, false};
}

Held Int_model::Step(const Node& n) {
    const Held l = Eval(n.kids[0]);
    const Held r = Eval(n.kids[1]);
    const std::string& op = n.op;
    const bool is_root = &n == root;
    // The last step has the destination's width and earlier ones the partial width. In a * b / c
    // with WORD variables a and b both 300 and a WORD destination, the product 90000 is cut to
    // 24464 before the division.
    const int width = is_root ? dest_bits : partial_bits;
    if (Constant_only(n)) refuse("a step of two constants");
    // Division, shifts and the like would see -1 as 4294967295, so the masking that rescues the
    // modular operators does not help here.
    if ((l.signed_literal || r.signed_literal) && !Modular(op)) refuse("a signed constant beside a wide operator");
    if ((l.is_bit || r.is_bit) && !(op == "+" || op == "-" || op == "&" || op == "|" || op == "^"))
        refuse("a BIT beside an operator that takes none");
    uint64_t v = 0;
    // Operands have at most 32 bits, so their product fits in 64 bits without loss.
    const uint64_t a = l.v, b = r.v;
    if (op == "+") v = a + b;
    else if (op == "-") v = a - b;
    else if (op == "*") v = a * b;
    else if (op == "&") v = a & b;
    else if (op == "|") v = a | b;
    else if (op == "^") v = a ^ b;
    else if (op == "/" || op == "//") {
        if (b == 0) refuse("a division by 0");
        else v = op == "/" ? a / b : a % b;
    } else if (op == "<<" || op == ">>") {
        // Counts from 32 to 40 are accepted and shift everything out, leaving v at 0. The C++
        // shift is done for smaller counts alone.
        if (b > 40) refuse("a shift count past 40");
        else if (b < 32) v = op == "<<" ? a << b : a >> b;
    } else if (op == "MAX" || op == "MIN") {
        // Beside a DWORD the order is the DWORD's signed one; where one value
        // has bit 31 set and the other not, the two orders differ and which
        // routine the operands' kinds choose is left to the operator's tests.
        if ((a >> 31 & 1) != (b >> 31 & 1)) refuse("MIN or MAX across bit 31");
        v = op == "MAX" ? std::max(a, b) : std::min(a, b);
    }
    else if (op == "**" || op == "*/") {
        if (a > 65535 || b > 65535 || l.bits > 16 || r.bits > 16 || width > 16)
            refuse("a high or middle product of more than 16 bits");
        v = ((a * b) >> (op == "**" ? 16 : 8)) & 0xFFFF;
    } else if (op == "DIG") {
        // A 16-bit value has at most five decimal digits, numbered 0 to 4 from the right.
        if (a > 65535 || l.bits > 16 || b > 4) refuse("DIG of more than 16 bits");
        uint64_t x = a;
        for (uint64_t i = 0; i < b; ++i) x /= 10;
        v = x % 10;
    } else if (op == "REV") {
        if (a > 65535 || l.bits > 16 || b < 1 || b > 16) refuse("REV of more than 16 bits");
        // Mirrors the lowest b bits and drops those above: for a = 6 and b = 3, binary 110 becomes
        // 011, which is 3.
        for (uint64_t i = 0; i < b; ++i)
            if (a >> i & 1) v |= 1ull << (b - 1 - i);
    }
    return {v & Mask(width), width, false, false};
}

// ---- the model of FLOAT expressions -------------------------------------------------

void Float_model::Check_range(float f) {
    const float m = std::fabs(f);
    // Zero is let through although it lies below the lower limit; infinities and NaN are refused.
    if (!std::isfinite(f) || m > 1e7f || (m != 0 && m < 1e-3f)) refuse("a FLOAT out of the test's range");
}

float Float_model::To_float(const Float_held& h) {
    if (h.is_float) return h.f;
    const int64_t i = h.integer();
    // Up to 2^24 in magnitude a float holds every integer; 16777217 is the first that would be
    // rounded.
    if (i > (1 << 24) || i < -(1 << 24)) refuse("an integer a FLOAT cannot hold exactly");
    return static_cast<float>(i);
}

// Integers stay integers until a step has to turn them into FLOAT, because the kind of the
// operands decides whether that step is integer or FLOAT arithmetic. As in the integer model, the
// result counts only if nothing was refused.
Float_held Float_model::Eval(const Node& n) {
    switch (n.type) {
        case Node::Type::variable:
        case Node::Type::element: {
            const Variable& v = vars[static_cast<std::size_t>(n.var)];
            const int index = n.type == Node::Type::element ? Element_index(n, vars) : 0;
            if (index < 0 || index >= v.count()) {
                refuse("an index past the array");
                return {};
            }
            const uint32_t x = v.values[static_cast<std::size_t>(index)];
            if (v.kind == Kind::floating) return {true, As_float(x), false, 32, 0};
            if (v.kind == Kind::bit || n.bit >= 0) refuse("a BIT in a FLOAT expression");
            return {false, 0, false, Bits(v.kind), x};
        }
        case Node::Type::literal:
            if (n.literal_sign != ' ') refuse("a signed integer constant in a FLOAT expression");
            return {false, 0, true, 32, n.value};
        case Node::Type::float_literal: return {true, n.fvalue, true, 32, 0};
        case Node::Type::group: return Eval(n.kids[0]);
        case Node::Type::sign: {
            Float_held h = Eval(n.kids[0]);
            if (!h.is_float && n.op == "-" && n.kids[0].type == Node::Type::variable && !h.literal) {
                // A negated integer: a 32-bit signed integer of the opposite sign.
                if (h.integer() == std::numeric_limits<int32_t>::min()) refuse("a negation past 32 bits");
                // The last mark records that the integer was negated, which the division below
                // takes into account.
                return {false, 0, false, 32, static_cast<uint32_t>(-h.integer()), true};
            }
            if (!h.is_float || n.op != "-" || n.kids[0].type != Node::Type::variable)
                refuse("a sign before an integer in a FLOAT expression");
            h.f = -h.f;
            return h;
        }
        case Node::Type::binary: break;
        default: refuse("a function in a FLOAT expression"); return {};
    }
    const Float_held l = Eval(n.kids[0]);
    const Float_held r = Eval(n.kids[1]);
    const std::string& op = n.op;
    if (!(op == "+" || op == "-" || op == "*" || op == "/")) refuse("an operator FLOAT arithmetic has not");
    // A group hands on its child's literal mark, so parentheses around a constant do not hide it
    // from this check.
    if (l.literal && r.literal) refuse("a step of two constants");
    const bool is_root = &n == root;
    const bool partial_dword = !has_float && !is_root;
    // For variables holding 7 and 2, 7 / 2 goes through here and gives 3, then 3.0 if it is the
    // last step. With the constant 2 in place of the variable, the last step is done in FLOAT and
    // gives 3.5.
    if (!l.is_float && !r.is_float && ((!l.literal && !r.literal) || partial_dword)) {
        // Two integer variables: a 32-bit signed integer first (a DWORD
        // partial result of an expression without a FLOAT variable stays
        // one); a constant beside a variable is FLOAT arithmetic below.
        int64_t v = 0;
        if (op == "+") v = l.integer() + r.integer();
        else if (op == "-") v = l.integer() - r.integer();
        else if (op == "*") v = l.integer() * r.integer();
        else if (r.integer() == 0 || ((r.integer() < 0 || l.integer() < 0) && !l.negated && !r.negated))
            refuse("an integer division a FLOAT step leaves open");
        else v = l.integer() / r.integer();
        // The 64-bit result wraps to 32 bits here, so 65536 * 65536 becomes 0.
        const Float_held i{false, 0, false, 32, static_cast<uint32_t>(v)};
        // A DWORD partial result skips the FLOAT range check, because it has not become a FLOAT
        // yet.
        if (partial_dword) return i;
        const float f = To_float(i);
        Check_range(f);
        return {true, f, false, 32, 0};
    }
    const float a = To_float(l), b = To_float(r);
    float f = 0;
    if (op == "+") f = a + b;
    else if (op == "-") f = a - b;
    else if (op == "*") f = a * b;
    else if (b == 0) refuse("a FLOAT division by 0");
    else f = a / b;
    // Partial FLOAT results are checked as well as the last one, so an expression is refused even
    // when a later step would bring the value back into range.
    Check_range(f);
    return {true, f, false, 32, 0};
}

// ---- conditions -------------------------------------------------------------------------

namespace {

// An operand as a comparison takes it: its kind word (BI, BT, WD, D, FL or
// NM) and its value, an integer or a FLOAT.
struct Compared {
    // The kind matters beyond the value: it decides how a negative constant on the other side is
    // read and which comparisons are refused.
    std::string kind;
    bool is_float = false;
    double f = 0;
    int64_t i = 0;
    bool negative = false;  // a constant written with a minus (i holds its magnitude)
    bool ok = true;
};

Compared Operand_value(const Node& n, const std::vector<Variable>& vars) {
    Compared c;
    switch (n.type) {
        case Node::Type::variable: {
            const Variable& v = vars[static_cast<std::size_t>(n.var)];
            // The register's mask comes before the bit is picked, so a bit the register does not
            // deliver compares as 0.
            const uint32_t x = v.read(v.values[0]);
            if (n.bit >= 0) {
                c.kind = "BI";
                c.i = (x >> n.bit) & 1u;
            } else if (v.kind == Kind::floating) {
                c.kind = "FL";
                c.is_float = true;
                c.f = As_float(x);
            } else {
                c.kind = v.kind == Kind::bit ? "BI" : v.kind == Kind::byte ? "BT" : v.kind == Kind::word ? "WD" : "D";
                // A DWORD is sign-extended and the narrower kinds are not: 0xFFFFFFFF in a DWORD
                // compares as -1, 0xFFFF in a WORD as 65535.
                c.i = v.kind == Kind::dword ? static_cast<int64_t>(static_cast<int32_t>(x)) : static_cast<int64_t>(x);
            }
            return c;
        }
        case Node::Type::element: {
            const Variable& v = vars[static_cast<std::size_t>(n.var)];
            const int index = Element_index(n, vars);
            c.kind = v.kind == Kind::byte ? "BT" : "WD";
            if (index < 0 || index >= v.elements) c.ok = false;
            else c.i = v.values[static_cast<std::size_t>(index)];
            return c;
        }
        case Node::Type::literal:
            c.kind = "NM";
            // The magnitude is kept apart from the minus because its final value depends on the
            // other operand's kind; Sign_constant completes it.
            c.i = n.value;
            c.negative = n.literal_sign == '-';
            c.ok = n.literal_sign != '~';
            return c;
        case Node::Type::float_literal:
            c.kind = "NM";
            c.is_float = true;
            // A comparison uses the constant's exact value, not the fvalue that FLOAT arithmetic
            // takes.
            c.f = n.exact;
            return c;
        default: {
            // An expression: worked out into a WORD temporary.
            const auto v = Expression_value(n, Kind::word, 16, vars, nullptr);
            c.kind = "WD";
            c.ok = v.has_value();
            c.i = v.value_or(0);
            return c;
        }
    }
}

bool Unsigned_kind(const std::string& kind) { return kind == "BT" || kind == "BI" || kind == "WD"; }

bool Ordered(const std::string& op) { return op == "<" || op == "<=" || op == ">" || op == ">="; }

// A negative constant against the other side: its two's complement at an
// unsigned side's width, else its signed value.
void Sign_constant(Compared& c, const std::string& other) {
    // Against a BYTE or BIT, -1 becomes 255, and against a WORD 65535; against other kinds it
    // stays -1.
    if (!c.negative) return;
    if (other == "BT" || other == "BI") c.i = 256 - c.i;
    else if (other == "WD") c.i = 65536 - c.i;
    else c.i = -c.i;
    // The constant now holds its final value, so the mark is cleared to keep a second call from
    // converting it again.
    c.negative = false;
}

// Decides one relation without looking at its NOT, which Holds applies. No value means that the
// relation is refused or that an operand could not be worked out.
std::optional<bool> Relation_holds(const Relation& r, const std::vector<Variable>& vars) {
    Compared l = Operand_value(r.left, vars);
    if (!l.ok) return std::nullopt;
    if (r.op.empty()) {
        // A bare operand: true when it is not zero.
        if (l.kind == "NM") return std::nullopt;
        return l.is_float ? l.f != 0 : l.i != 0;
    }
    Compared rr = Operand_value(r.right, vars);
    if (!rr.ok) return std::nullopt;
    // This test must come before Sign_constant, which clears the negative marks. = and <> pass, so
    // a BYTE holding 255 does equal -1.
    if ((l.negative && Unsigned_kind(rr.kind) && Ordered(r.op)) || (rr.negative && Unsigned_kind(l.kind) && Ordered(r.op)))
        return std::nullopt;  // refused: "SIGN comparison on an unsigned variable"
    Sign_constant(l, rr.kind);
    Sign_constant(rr, l.kind);
    int order;
    if (l.is_float || rr.is_float) {
        // Double represents every 32-bit integer and every float exactly, so mixing the two does
        // not round either side.
        const double a = l.is_float ? l.f : static_cast<double>(l.i);
        const double b = rr.is_float ? rr.f : static_cast<double>(rr.i);
        order = a < b ? -1 : a > b ? 1 : 0;
    } else {
        order = l.i < rr.i ? -1 : l.i > rr.i ? 1 : 0;
    }
    if (r.op == "=") return order == 0;
    if (r.op == "<>") return order != 0;
    if (r.op == "<") return order < 0;
    if (r.op == "<=") return order <= 0;
    if (r.op == ">") return order > 0;
    // What is left here is taken as >=.
    return order >= 0;
}

}  // namespace

std::string Print(const Condition& c) {
    std::string text;
    for (std::size_t i = 0; i < c.relations.size(); ++i) {
        const Relation& r = c.relations[i];
        // joins[i - 1] stands between relations i - 1 and i, so there must be one join fewer than
        // there are relations.
        if (i > 0) text += " " + c.joins[i - 1] + " ";
        if (r.negated) text += "NOT ";
        text += Print(r.left, true);
        if (!r.op.empty()) text += " " + r.op + " " + Print(r.right, true);
    }
    return text;
}

// Gives the truth of a whole condition. One undecided relation leaves the whole undecided, even
// where the others would settle it, because relations are not skipped once a term is known.
std::optional<bool> Holds(const Condition& c, const std::vector<Variable>& vars) {
    // AND binds first: the terms between OR and XOR.
    std::vector<bool> terms;
    std::vector<std::string> joins;
    bool term = true;
    for (std::size_t i = 0; i < c.relations.size(); ++i) {
        const auto holds = Relation_holds(c.relations[i], vars);
        if (!holds) return std::nullopt;
        // Comparing with the negated flag by != turns the value around when NOT is set.
        const bool value = *holds != c.relations[i].negated;
        term = term && value;
        const bool last = i + 1 == c.relations.size();
        // A join other than AND closes the current term. a OR b AND c gives the terms a and (b AND
        // c), with OR as the single join kept between them.
        if (last || c.joins[i] != "AND") {
            terms.push_back(term);
            term = true;
            if (!last) joins.push_back(c.joins[i]);
        }
    }
    // The condition must have at least one relation, or there is no first term to read.
    bool value = terms[0];
    // OR and XOR have equal rank and are taken from left to right: true OR true XOR true is true
    // XOR true, which is false.
    for (std::size_t i = 1; i < terms.size(); ++i) value = joins[i - 1] == "OR" ? (value || terms[i]) : (value != terms[i]);
    return value;
}

// Returns the warning text at the first relation that sets a negative constant against a BIT, BYTE
// or WORD side, or an empty string. Unlike the refusal in Relation_holds, this covers = and <>
// too.
std::string Condition_warning(const Condition& c, const std::vector<Variable>& vars) {
    static const std::string sign = "SIGN comparison on an unsigned variable. Two's compliment values will be operated on";
    for (const Relation& r : c.relations) {
        // A bare operand has no right side to compare with.
        if (r.op.empty()) continue;
        const Compared l = Operand_value(r.left, vars), rr = Operand_value(r.right, vars);
        if ((l.negative && Unsigned_kind(rr.kind)) || (rr.negative && Unsigned_kind(l.kind))) return sign;
    }
    return "";
}

// Names the class of an operand in words. A chosen bit is tested before the kind, so bit 3 of a
// WORD is a bit and not a WORD; a constant with ~ counts as a plain constant, and signs, groups,
// functions and steps are all expressions.
std::string Operand_class(const Node& n, const std::vector<Variable>& vars) {
    switch (n.type) {
        case Node::Type::variable: {
            if (n.bit >= 0) return "a bit of a variable";
            return Kind_text(vars[static_cast<std::size_t>(n.var)].kind);
        }
        case Node::Type::element: return "an element";
        case Node::Type::literal: return n.literal_sign == '-' ? "a signed constant" : "a constant";
        case Node::Type::float_literal: return "a float constant";
        default: return "an expression";
    }
}

}  // namespace quarlo::test::random_program
