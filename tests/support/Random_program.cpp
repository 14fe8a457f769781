// The random-program generator and its model (Random_program.h).
#include "support/Random_program.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <optional>
#include <set>
#include <sstream>

namespace quarlo::test {

const std::vector<Random_part>& Random_parts() {
    static const std::vector<Random_part> parts = {
        {.device = "16F505", .core = 12, .statements = 10},
        {.device = "16F877A", .core = 14, .statements = 34},
        {.device = "18F452", .core = 18, .statements = 44},
    };
    return parts;
}

const Random_part& Random_part_of(const std::string& device) {
    for (const auto& part : Random_parts())
        if (device == part.device) return part;
    return Random_parts().front();
}

std::string Random_program::Numbered() const {
    std::ostringstream out;
    for (std::size_t i = 0; i < lines.size(); ++i) out << "  " << (i + 1) << "\t" << lines[i] << "\n";
    return out.str();
}

bool Random_program::Uses(const std::string& feature) const {
    return std::find(features.begin(), features.end(), feature) != features.end();
}

namespace {

// ---- seeded choices -------------------------------------------------------------------

// splitmix64: the same numbers from a seed on every machine and library.
class Rng {
public:
    // The seed is mixed first, so that the streams of neighbouring seeds
    // do not overlap.
    explicit Rng(uint64_t seed) : state_(seed) { state_ = next() ^ 0x2545F4914F6CDD1Dull; }
    uint64_t next() {
        uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    int below(int n) { return n <= 0 ? 0 : static_cast<int>(next() % static_cast<uint64_t>(n)); }
    int between(int low, int high) { return low + below(high - low + 1); }
    bool chance(int percent) { return below(100) < percent; }
    template <class T>
    const T& one_of(const std::vector<T>& items) {
        return items[static_cast<std::size_t>(below(static_cast<int>(items.size())))];
    }

private:
    uint64_t state_;
};

// ---- variables and their model values -------------------------------------------------

enum class Kind { bit, byte, word, dword, floating };

int Bits(Kind kind) {
    switch (kind) {
        case Kind::bit: return 1;
        case Kind::byte: return 8;
        case Kind::word: return 16;
        default: return 32;
    }
}

int Bytes(Kind kind) { return kind == Kind::bit ? 1 : Bits(kind) / 8; }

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

// A FLOAT's four bytes as the library holds them: exponent, then sign and
// the mantissa from the top (see the compiler's float format).
uint32_t Float_ram(float f) {
    const uint32_t ieee = Float_bits(f);
    if ((ieee & 0x7FFFFFFFu) == 0) return 0;
    const uint32_t exponent = (ieee >> 23) & 0xFF;
    const uint32_t sign = ieee >> 31;
    const uint32_t mantissa = ieee & 0x7FFFFF;
    // name, nameH, nameHH, nameHHH as the little-endian bytes of the result.
    return exponent | ((sign << 7 | mantissa >> 16) << 8) | (((mantissa >> 8) & 0xFF) << 16) |
           ((mantissa & 0xFF) << 24);
}

struct Variable {
    std::string name;
    Kind kind = Kind::byte;
    int elements = 0;         // an array of BYTE or WORD elements
    int at = -1;              // placed with AT
    bool handler = false;     // the handler's own
    int bcd = 0;              // a BCD array of 2, 3 or 5 elements (BIN2BCD, BCD2BIN only)
    bool text = false;        // a STR array (STR only)
    bool hidden = false;      // a result of the handler: no operand
    std::vector<uint32_t> values;  // one per element; a FLOAT holds its IEEE bits
    std::vector<std::string> set_by;

    int count() const { return elements == 0 ? 1 : elements; }
    bool array() const { return elements > 0; }
    std::string element_text(int i) const { return array() ? name + "[" + std::to_string(i) + "]" : name; }
};

// What a statement unit wrote: a variable's element and the value after the unit.
struct Write {
    int var;
    int element;
    uint32_t value;
};

struct Unit {
    std::vector<std::string> lines;
    std::vector<Write> writes;
    std::string text;  // the statement in words for failure messages (its main line)
};

// ---- expressions ----------------------------------------------------------------------

struct Node {
    enum class Type { variable, element, literal, float_literal, sign, group, function, binary };
    Type type = Type::literal;
    std::string op;          // binary: the operator; sign: "-" or "~"; function: the word
    int var = -1;            // variable, element
    std::string index_text;  // element: the index as written
    int index = 0;           // element: the index's value
    uint32_t value = 0;      // literal: the magnitude written
    char literal_sign = ' '; // literal: "-" or "~" written before it
    std::string text;        // literal, float literal: as written
    float fvalue = 0;        // float literal
    std::vector<Node> kids;  // binary 2; sign and group 1; function: its arguments
};

int Level(const std::string& op) {
    if (op == "<<" || op == ">>") return 4;
    if (op == "+" || op == "-" || op == "^" || op == "|" || op == "MAX" || op == "MIN" || op == "DIG" || op == "REV")
        return 3;
    return 2;  // * ** */ / // &
}

bool Modular(const std::string& op) {
    return op == "+" || op == "-" || op == "*" || op == "&" || op == "|" || op == "^";
}

int Node_level(const Node& n) { return n.type == Node::Type::binary ? Level(n.op) : 0; }

// The text of an expression. A function word takes the rest of its
// expression as its argument, so one that is not at the right end of its
// expression or parentheses is put in parentheses of its own.
std::string Print(const Node& n, bool right_end) {
    switch (n.type) {
        case Node::Type::variable: return n.op.empty() ? "?" : n.op;
        case Node::Type::element: return n.op + "[" + n.index_text + "]";
        case Node::Type::literal:
            return (n.literal_sign == ' ' ? std::string() : std::string(1, n.literal_sign)) + n.text;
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
            const bool wrap_l = Node_level(l) > Level(n.op);
            const bool wrap_r = Node_level(r) >= Level(n.op) && Node_level(r) != 0;
            const std::string left = wrap_l ? "(" + Print(l, true) + ")" : Print(l, false);
            const std::string right = wrap_r ? "(" + Print(r, true) + ")" : Print(r, right_end);
            return left + " " + n.op + " " + right;
        }
    }
    return "?";
}

// Operands the pre-scan counts: binary operators + 1, over parentheses,
// not inside function arguments or array indexes.
int Operand_count(const Node& n) {
    switch (n.type) {
        case Node::Type::binary: return Operand_count(n.kids[0]) + Operand_count(n.kids[1]);
        case Node::Type::sign:
        case Node::Type::group: return Operand_count(n.kids[0]);
        default: return 1;
    }
}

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

// The step that writes the destination: the outermost binary operator.
const Node* Root_step(const Node& n) {
    if (n.type == Node::Type::binary) return &n;
    if (n.type == Node::Type::sign || n.type == Node::Type::group) return Root_step(n.kids[0]);
    return nullptr;
}

bool Contains(const Node& n, const Node* target) {
    if (&n == target) return true;
    for (const Node& k : n.kids)
        if (Contains(k, target)) return true;
    return false;
}

// ---- the model of integer expressions ------------------------------------------------

struct Held {
    uint64_t v = 0;  // the value, within `bits`
    int bits = 32;   // the width of the place that holds it (a constant: 32)
    bool is_bit = false;
    bool signed_literal = false;
};

struct Int_model {
    Int_model(const std::vector<Variable>& variables, int destination_bits)
        : vars(variables), dest_bits(destination_bits) {}

    const std::vector<Variable>& vars;
    int dest_bits = 16;
    int partial_bits = 16;  // P
    int sign_bits = 8;      // S
    bool top_function = false;  // the function road: the word writes the destination itself
    const Node* root = nullptr;
    bool ok = true;
    std::string why;  // the first reason the statement is left open

    void refuse(const char* reason) {
        if (ok) why = reason;
        ok = false;
    }

    int Sign_width(int operand_bits) const {
        if (operand_bits >= 32 || sign_bits == 32) return 32;
        if (operand_bits == 16) return 16;
        return sign_bits;
    }

    static uint64_t Isqrt(uint64_t x) {
        uint64_t r = static_cast<uint64_t>(std::sqrt(static_cast<double>(x)));
        while (r * r > x) --r;
        while ((r + 1) * (r + 1) <= x) ++r;
        return r;
    }

    Held Eval(const Node& n) {
        switch (n.type) {
            case Node::Type::variable: {
                const Variable& v = vars[static_cast<std::size_t>(n.var)];
                if (v.kind == Kind::floating) refuse("a FLOAT in an integer expression");
                return {v.values[0] & Mask(Bits(v.kind)), std::max(8, Bits(v.kind)), v.kind == Kind::bit, false};
            }
            case Node::Type::element: {
                const Variable& v = vars[static_cast<std::size_t>(n.var)];
                if (n.index < 0 || n.index >= v.elements) {
                    refuse("an index past the array");
                    return {};
                }
                return {v.values[static_cast<std::size_t>(n.index)], Bits(v.kind), false, false};
            }
            case Node::Type::literal: {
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
                if (h.signed_literal || Constant_only(kid)) refuse("a sign before a parenthesised constant");
                int width = Sign_width(h.bits);
                // A sign before the parentheses of the last step works on the
                // destination in place.
                if (root != nullptr && Contains(kid, root)) width = dest_bits;
                const uint64_t v = n.op == "-" ? (0 - h.v) : ~h.v;
                return {v & Mask(width), width, false, false};
            }
            case Node::Type::function: return Function(n);
            case Node::Type::binary: return Step(n);
        }
        return {};
    }

    // An argument expression, compiled into its own destination.
    Held Argument(const Node& arg, int bits) {
        Int_model inner(vars, bits);
        inner.sign_bits = bits >= 16 ? 16 : 8;
        inner.root = Root_step(arg);
        Held h = inner.Eval(arg);
        if (!inner.ok) refuse(inner.why.c_str());
        if (inner.root == nullptr) return h;
        return {h.v & Mask(bits), bits, false, false};
    }

    Held Function(const Node& n) {
        const std::string& word = n.op;
        const Node& arg = n.kids[0];
        // The temporary the word's value lies in.
        int temp = 8;
        if (word == "NCD" || word == "DCD") temp = 16;
        if (word == "ABS") temp = dest_bits <= 16 && dest_bits > 1 ? 16 : 32;
        if (top_function) temp = dest_bits;
        uint64_t v = 0;
        if (word == "SQR" || word == "NCD") {
            const Held a = Argument(arg, 16);
            if (a.v > 65535) refuse("a value past 16 bits for SQR or NCD");
            v = word == "SQR" ? Isqrt(a.v) : (a.v == 0 ? 0 : 64 - static_cast<uint64_t>(std::countl_zero(a.v)));
        } else if (word == "DCD") {
            const Held a = Argument(arg, 8);
            if (a.v > 15) refuse("a DCD bit number past 15");
            v = 1ull << (a.v & 15);
        } else if (word == "ABS") {
            const bool wide = arg.type == Node::Type::variable &&
                              vars[static_cast<std::size_t>(arg.var)].kind == Kind::dword;
            const Held a = Argument(arg, wide ? 32 : 16);
            if (wide) {
                const auto s = static_cast<int32_t>(static_cast<uint32_t>(a.v));
                v = static_cast<uint32_t>(s < 0 ? 0u - static_cast<uint32_t>(s) : static_cast<uint32_t>(s));
            } else {
                const auto s = static_cast<int16_t>(static_cast<uint16_t>(a.v));
                v = static_cast<uint16_t>(s < 0 ? -static_cast<int32_t>(s) : s);
            }
        } else if (word == "DIG") {
            const Held a = Argument(arg, 16);
            const uint64_t d = n.kids[1].value;
            uint64_t x = a.v;
            for (uint64_t i = 0; i < d; ++i) x /= 10;
            v = x % 10;
        }
        return {v & Mask(temp), temp, false, false};
    }

    Held Step(const Node& n) {
        const Held l = Eval(n.kids[0]);
        const Held r = Eval(n.kids[1]);
        const std::string& op = n.op;
        const bool is_root = &n == root;
        const int width = is_root ? dest_bits : partial_bits;
        if (Constant_only(n)) refuse("a step of two constants");
        if ((l.signed_literal || r.signed_literal) && !Modular(op)) refuse("a signed constant beside a wide operator");
        if ((l.is_bit || r.is_bit) && !(op == "+" || op == "-" || op == "&" || op == "|" || op == "^"))
            refuse("a BIT beside an operator that takes none");
        uint64_t v = 0;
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
            if (b > 40) refuse("a shift count past 40");
            else if (b < 32) v = op == "<<" ? a << b : a >> b;
        } else if (op == "MAX") v = std::max(a, b);
        else if (op == "MIN") v = std::min(a, b);
        else if (op == "**" || op == "*/") {
            if (a > 65535 || b > 65535 || l.bits > 16 || r.bits > 16 || width > 16)
                refuse("a high or middle product of more than 16 bits");
            v = ((a * b) >> (op == "**" ? 16 : 8)) & 0xFFFF;
        } else if (op == "DIG") {
            if (a > 65535 || l.bits > 16 || b > 4) refuse("DIG of more than 16 bits");
            uint64_t x = a;
            for (uint64_t i = 0; i < b; ++i) x /= 10;
            v = x % 10;
        } else if (op == "REV") {
            if (a > 65535 || l.bits > 16 || b < 1 || b > 16) refuse("REV of more than 16 bits");
            for (uint64_t i = 0; i < b; ++i)
                if (a >> i & 1) v |= 1ull << (b - 1 - i);
        }
        return {v & Mask(width), width, false, false};
    }
};

// ---- the model of FLOAT expressions -------------------------------------------------

// An operand of a FLOAT step: a FLOAT value, or an integer of 8, 16 or 32
// bits (a constant: 32, and `literal`).
struct Float_held {
    bool is_float = false;
    float f = 0;
    bool literal = false;
    int bits = 32;
    uint32_t u = 0;

    // The integer as a FLOAT takes it: a BYTE or WORD unsigned, a DWORD signed.
    int64_t integer() const { return bits == 32 ? static_cast<int64_t>(static_cast<int32_t>(u)) : u; }
};

struct Float_model {
    Float_model(const std::vector<Variable>& variables, bool with_float, const Node* root_step)
        : vars(variables), has_float(with_float), root(root_step) {}

    const std::vector<Variable>& vars;
    bool has_float = true;  // a FLOAT variable in the expression: partial results are FLOATs
    const Node* root = nullptr;
    bool ok = true;
    std::string why;

    void refuse(const char* reason) {
        if (ok) why = reason;
        ok = false;
    }

    void Check_range(float f) {
        const float m = std::fabs(f);
        if (!std::isfinite(f) || m > 1e7f || (m != 0 && m < 1e-3f)) refuse("a FLOAT out of the test's range");
    }

    float To_float(const Float_held& h) {
        if (h.is_float) return h.f;
        const int64_t i = h.integer();
        if (i > (1 << 24) || i < -(1 << 24)) refuse("an integer a FLOAT cannot hold exactly");
        return static_cast<float>(i);
    }

    Float_held Eval(const Node& n) {
        switch (n.type) {
            case Node::Type::variable:
            case Node::Type::element: {
                const Variable& v = vars[static_cast<std::size_t>(n.var)];
                const uint32_t x = v.values[static_cast<std::size_t>(n.type == Node::Type::element ? n.index : 0)];
                if (v.kind == Kind::floating) return {true, As_float(x), false, 32, 0};
                if (v.kind == Kind::bit) refuse("a BIT in a FLOAT expression");
                return {false, 0, false, Bits(v.kind), x};
            }
            case Node::Type::literal:
                if (n.literal_sign != ' ') refuse("a signed integer constant in a FLOAT expression");
                return {false, 0, true, 32, n.value};
            case Node::Type::float_literal: return {true, n.fvalue, true, 32, 0};
            case Node::Type::group: return Eval(n.kids[0]);
            case Node::Type::sign: {
                Float_held h = Eval(n.kids[0]);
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
        if (l.literal && r.literal) refuse("a step of two constants");
        const bool is_root = &n == root;
        const bool partial_dword = !has_float && !is_root;
        if (!l.is_float && !r.is_float && ((!l.literal && !r.literal) || partial_dword)) {
            // Two integer variables: a 32-bit signed integer first (a DWORD
            // partial result of an expression without a FLOAT variable stays
            // one); a constant beside a variable is FLOAT arithmetic below.
            int64_t v = 0;
            if (op == "+") v = l.integer() + r.integer();
            else if (op == "-") v = l.integer() - r.integer();
            else if (op == "*") v = l.integer() * r.integer();
            else if (r.integer() <= 0 || l.integer() < 0) refuse("an integer division a FLOAT step leaves open");
            else v = l.integer() / r.integer();
            const Float_held i{false, 0, false, 32, static_cast<uint32_t>(v)};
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
        Check_range(f);
        return {true, f, false, 32, 0};
    }
};

// A FLOAT stored into an integer: truncated toward zero, the target keeps
// its low bits.
uint32_t Truncated(float f, int bits) {
    const double t = std::trunc(static_cast<double>(f));
    const auto i = static_cast<int64_t>(std::clamp(t, -2147483648.0, 2147483647.0));
    return static_cast<uint32_t>(i) & Mask(bits);
}

// ---- the generator ---------------------------------------------------------------------

struct Address_range {
    int first;
    int last;
};

std::vector<Address_range> At_ranges(int core) {
    switch (core) {
        case 12: return {{0x30, 0x3F}, {0x50, 0x5F}, {0x70, 0x7F}};
        case 14: return {{0xA0, 0xEF}, {0x110, 0x16F}, {0x190, 0x1EF}};
        default: return {{0x080, 0x0FF}, {0x100, 0x1FF}, {0x200, 0x2FF}, {0x300, 0x3FF}, {0x400, 0x5FF}};
    }
}

const std::vector<uint32_t> Byte_values = {0, 1, 2, 3, 5, 7, 9, 10, 15, 16, 31, 99, 100, 127, 128, 200, 254, 255};
const std::vector<uint32_t> Word_values = {0,   1,    2,    255,   256,   257,   1000,  1234,  4095, 9999,
                                           12345, 32767, 32768, 40000, 65280, 65534, 65535, 3,    77};
const std::vector<uint32_t> Dword_values = {0,          1,          255,        65535,      65536,
                                            100000,     123456789,  0x7FFFFFFF, 0x80000000, 0xFFFFFFFF,
                                            0x00FF00FF, 4000000000, 12,         999999,     16777216};
const std::vector<std::string> Float_texts = {"0.5", "1.5", "2.25", "3.75", "10.5", "0.125", "100.25", "1000.5",
                                              "7.0", "-2.5", "-0.75", "12.0", "0.3", "33.3"};

// The statement families a program takes: a part's bank 0 holds the
// library's own bytes, so a program takes some families, not all at once.
struct Families {
    bool floats = false;
    bool bcd = false;
    bool str = false;
    bool div32 = false;
    bool lookup = false;
    bool functions = false;
    int max_operands = 4;
};

class Generator {
public:
    Generator(uint64_t seed, const Random_part& part) : rng_(seed), part_(part) {
        program_.seed = seed;
        program_.part = part;
        program_.stop_label = "RB_END";
    }

    Random_program Make();

private:
    bool wide() const { return part_.core != 12; }
    bool interrupt() const { return part_.core != 12; }

    // The features of the statement being drawn: kept when it is taken.
    void Feature(const std::string& name) { pending_.push_back(name); }
    void Keep_features(bool taken) {
        if (taken)
            for (const auto& name : pending_)
                if (!program_.Uses(name)) program_.features.push_back(name);
        pending_.clear();
    }

    int Add(const std::string& name, Kind kind, int elements = 0, bool handler = false) {
        Variable v;
        v.name = name;
        v.kind = kind;
        v.elements = elements;
        v.handler = handler;
        v.values.assign(static_cast<std::size_t>(v.count()), 0);
        v.set_by.assign(static_cast<std::size_t>(v.count()), "");
        vars_.push_back(v);
        return static_cast<int>(vars_.size()) - 1;
    }

    uint32_t Random_value(Kind kind) {
        switch (kind) {
            case Kind::bit: return static_cast<uint32_t>(rng_.below(2));
            case Kind::byte: return rng_.chance(70) ? rng_.one_of(Byte_values) : static_cast<uint32_t>(rng_.below(256));
            case Kind::word: return rng_.chance(70) ? rng_.one_of(Word_values) : static_cast<uint32_t>(rng_.below(65536));
            case Kind::dword:
                return rng_.chance(70) ? rng_.one_of(Dword_values) : static_cast<uint32_t>(rng_.next());
            default: return Float_bits(std::stof(rng_.one_of(Float_texts)));
        }
    }

    std::string Literal_text(uint32_t v) {
        const int form = rng_.below(10);
        if (form == 0) {
            std::ostringstream out;
            out << "$" << std::uppercase << std::hex << v;
            return out.str();
        }
        if (form == 1 && v < 256) {
            std::string bits;
            for (int i = 7; i >= 0; --i) bits += (v >> i & 1) ? '1' : '0';
            return "%" + bits;
        }
        return std::to_string(v);
    }

    std::string Value_text(const Variable& v, uint32_t value) const {
        if (v.kind == Kind::dword) return std::to_string(static_cast<int32_t>(value));
        return std::to_string(value);
    }

    // Variables of a kind among those a statement may use.
    std::vector<int> Of(Kind kind, bool handler = false) const {
        std::vector<int> found;
        for (std::size_t i = 0; i < vars_.size(); ++i)
            if (vars_[i].kind == kind && !vars_[i].array() && !vars_[i].hidden && vars_[i].handler == handler)
                found.push_back(static_cast<int>(i));
        return found;
    }
    std::vector<int> Arrays(bool handler = false) const {
        std::vector<int> found;
        for (std::size_t i = 0; i < vars_.size(); ++i)
            if (vars_[i].array() && vars_[i].bcd == 0 && !vars_[i].text && vars_[i].handler == handler)
                found.push_back(static_cast<int>(i));
        return found;
    }

    void Declare();
    void Place_at();
    Unit Starting_values();
    std::optional<Unit> Statement();
    std::optional<Unit> Expression_statement(bool into_element);
    std::optional<Unit> Bit_statement();
    std::optional<Unit> Constant_statement();
    std::optional<Unit> Single_statement();
    std::optional<Unit> Function_statement();
    std::optional<Unit> Float_statement();
    std::optional<Unit> Div32_statement();
    std::optional<Unit> Lookup_statement();
    std::optional<Unit> Bcd_statement();
    std::optional<Unit> Str_statement();
    std::vector<std::string> Handler(std::vector<Random_result>& results);

    // An index into an array: a constant, a variable that holds one, or a
    // sum that gives one in W.
    void Index(Node& n, const Variable& array) {
        const int want = rng_.below(array.elements);
        n.index = want;
        const int form = rng_.below(10);
        if (form < 4) {
            std::vector<int> holders;
            for (int i : Of(Kind::byte))
                if (vars_[static_cast<std::size_t>(i)].values[0] < static_cast<uint32_t>(array.elements)) holders.push_back(i);
            if (!holders.empty()) {
                const int i = rng_.one_of(holders);
                n.index = static_cast<int>(vars_[static_cast<std::size_t>(i)].values[0]);
                n.index_text = vars_[static_cast<std::size_t>(i)].name;
                Feature("array index in a variable");
                return;
            }
        }
        if (form < (wide() ? 6 : 5)) {
            const auto bytes = Of(Kind::byte);
            if (!bytes.empty()) {
                const Variable& v = vars_[static_cast<std::size_t>(rng_.one_of(bytes))];
                const uint32_t add = (static_cast<uint32_t>(want) - v.values[0]) & 255u;
                n.index_text = v.name + " + " + std::to_string(add);
                Feature("array index computed");
                return;
            }
        }
        n.index_text = std::to_string(want);
    }

    Node Variable_node(int i) {
        Node n;
        n.type = Node::Type::variable;
        n.var = i;
        n.op = vars_[static_cast<std::size_t>(i)].name;
        return n;
    }

    Node Literal_node(uint32_t v, char sign = ' ') {
        Node n;
        n.type = Node::Type::literal;
        n.value = v;
        n.literal_sign = sign;
        n.text = Literal_text(v);
        return n;
    }

    // A leaf of an integer expression.
    Node Leaf(bool handler, bool allow_function, int& functions) {
        const int pick = rng_.below(100);
        std::vector<int> pool = Of(Kind::byte, handler);
        const auto words = Of(Kind::word, handler);
        pool.insert(pool.end(), words.begin(), words.end());
        pool.insert(pool.end(), words.begin(), words.end());
        if (wide()) {
            const auto dwords = Of(Kind::dword, handler);
            pool.insert(pool.end(), dwords.begin(), dwords.end());
        }
        if (pick < 12) {
            uint32_t v = rng_.chance(50) ? static_cast<uint32_t>(rng_.below(20)) : rng_.one_of(Word_values);
            if (wide() && rng_.chance(15)) v = rng_.one_of(Dword_values);
            char sign = ' ';
            if (rng_.chance(15)) sign = rng_.chance(70) ? '-' : '~';
            return Literal_node(v, sign);
        }
        if (pick < 17 && !handler) {
            const auto bits = Of(Kind::bit);
            if (!bits.empty()) {
                Feature("BIT operands");
                return Variable_node(rng_.one_of(bits));
            }
        }
        if (pick < (wide() ? 27 : 22) && !handler && !Arrays().empty()) {
            const int a = rng_.one_of(Arrays());
            Node n;
            n.type = Node::Type::element;
            n.var = a;
            n.op = vars_[static_cast<std::size_t>(a)].name;
            Index(n, vars_[static_cast<std::size_t>(a)]);
            Feature("array elements in expressions");
            if (rng_.chance(15)) return Signed(std::move(n));
            return n;
        }
        if (pick < 37 && allow_function && functions < (wide() ? 2 : 1)) {
            ++functions;
            return Function_node(handler);
        }
        Node n = Variable_node(rng_.one_of(pool));
        if (rng_.chance(wide() ? 12 : 8)) {
            n = Signed(std::move(n));
            if (rng_.chance(35)) {
                Node g;
                g.type = Node::Type::group;
                g.kids.push_back(std::move(n));
                Feature("a sign inside lone parentheses");
                return g;
            }
            return n;
        }
        if (rng_.chance(4)) {
            Node g;
            g.type = Node::Type::group;
            g.kids.push_back(std::move(n));
            Feature("a variable in lone parentheses");
            return g;
        }
        return n;
    }

    Node Signed(Node n) {
        Node s;
        s.type = Node::Type::sign;
        s.op = rng_.chance(60) ? "-" : "~";
        s.kids.push_back(std::move(n));
        Feature("unary minus and complement");
        return s;
    }

    // A function word with a simple argument.
    Node Function_node(bool handler) {
        static const std::vector<std::string> words = {"SQR", "NCD", "DCD", "ABS", "DIG"};
        Node f;
        f.type = Node::Type::function;
        f.op = rng_.one_of(words);
        Feature("function words");
        std::vector<int> small = Of(Kind::byte, handler);
        const auto words16 = Of(Kind::word, handler);
        small.insert(small.end(), words16.begin(), words16.end());
        if (f.op == "DCD") {
            std::vector<int> holders;
            for (int i : Of(Kind::byte, handler))
                if (vars_[static_cast<std::size_t>(i)].values[0] < 16) holders.push_back(i);
            if (!holders.empty() && rng_.chance(50)) {
                f.kids.push_back(Variable_node(rng_.one_of(holders)));
            } else if (rng_.chance(50) && !Of(Kind::byte, handler).empty()) {
                Node b;
                b.type = Node::Type::binary;
                b.op = "&";
                b.kids.push_back(Variable_node(rng_.one_of(Of(Kind::byte, handler))));
                b.kids.push_back(Literal_node(15));
                f.kids.push_back(std::move(b));
            } else {
                f.kids.push_back(Literal_node(static_cast<uint32_t>(rng_.below(16))));
            }
            return f;
        }
        if (f.op == "ABS") {
            std::vector<int> pool = words16;
            if (wide()) {
                const auto d = Of(Kind::dword, handler);
                pool.insert(pool.end(), d.begin(), d.end());
            }
            f.kids.push_back(Variable_node(rng_.one_of(pool)));
            return f;
        }
        Node arg = Variable_node(rng_.one_of(small));
        if (rng_.chance(35)) {
            static const std::vector<std::string> ops = {"+", "-", "&", "|", "*"};
            Node b;
            b.type = Node::Type::binary;
            b.op = rng_.one_of(ops);
            b.kids.push_back(std::move(arg));
            b.kids.push_back(Literal_node(static_cast<uint32_t>(rng_.between(1, 300))));
            arg = std::move(b);
        }
        f.kids.push_back(std::move(arg));
        if (f.op == "DIG") f.kids.push_back(Literal_node(static_cast<uint32_t>(rng_.below(5))));
        return f;
    }

    // An integer expression of `operands` operands.
    Node Integer_tree(int operands, bool handler, bool allow_function, int& functions) {
        if (operands <= 1) return Leaf(handler, allow_function, functions);
        static const std::vector<std::string> ops = {"+",  "-",  "*",  "/",  "//", "&",   "|",   "^",   "<<",
                                                     ">>", "**", "*/", "+",  "-",  "MAX", "MIN", "DIG", "REV"};
        Node n;
        n.type = Node::Type::binary;
        n.op = rng_.one_of(ops);
        // DIG and REV call routines of their own: on the 12-bit part, whose
        // bank 0 is small, only in a program of the function family.
        if (!wide() && !families_.functions && (n.op == "DIG" || n.op == "REV")) n.op = "+";
        const int left = rng_.between(1, operands - 1);
        if (n.op == "DIG" || n.op == "REV") {
            n.kids.push_back(Integer_tree(operands - 1, handler, allow_function, functions));
            n.kids.push_back(Literal_node(n.op == "DIG" ? static_cast<uint32_t>(rng_.below(5))
                                                        : static_cast<uint32_t>(rng_.between(1, 16))));
        } else if ((n.op == "<<" || n.op == ">>") && rng_.chance(60)) {
            n.kids.push_back(Integer_tree(operands - 1, handler, allow_function, functions));
            n.kids.push_back(Literal_node(static_cast<uint32_t>(rng_.below(rng_.chance(80) ? 17 : 41))));
        } else {
            n.kids.push_back(Integer_tree(left, handler, allow_function, functions));
            n.kids.push_back(Integer_tree(operands - left, handler, allow_function, functions));
        }
        Feature("operator " + n.op);
        const int shape = rng_.below(100);
        if (shape < 15) {
            Node g;
            g.type = Node::Type::group;
            g.kids.push_back(std::move(n));
            if (rng_.chance(15)) {
                Node gg;
                gg.type = Node::Type::group;
                gg.kids.push_back(std::move(g));
                g = std::move(gg);
            }
            Feature("parentheses");
            return g;
        }
        if (shape < 20) {
            Node g;
            g.type = Node::Type::group;
            g.kids.push_back(std::move(n));
            Feature("a sign before parentheses");
            return Signed(std::move(g));
        }
        return n;
    }

    bool Has_kind(const Node& n, Kind kind) const {
        if ((n.type == Node::Type::variable || n.type == Node::Type::element) &&
            vars_[static_cast<std::size_t>(n.var)].kind == kind)
            return true;
        for (const Node& k : n.kids)
            if (Has_kind(k, kind)) return true;
        return false;
    }

    bool Has_long_constant(const Node& n) const {
        if (n.type == Node::Type::function) return false;
        if (n.type == Node::Type::literal && n.value > 65535) return true;
        for (const Node& k : n.kids)
            if (Has_long_constant(k)) return true;
        return false;
    }

    // The value of an integer expression into a destination of `bits`
    // (kind `dest`), or nothing when the language leaves it open.
    std::optional<uint32_t> Integer_value(const Node& e, Kind dest, int bits, std::string* why = nullptr) {
        const bool dword = Has_kind(e, Kind::dword);
        const int n = Operand_count(e);
        if (n < 2) return std::nullopt;
        if (n > 3 && (dword || dest == Kind::bit)) return std::nullopt;
        if (Has_kind(e, Kind::floating)) return std::nullopt;
        Int_model m(vars_, bits);
        m.partial_bits = (dest == Kind::dword || dword || Has_long_constant(e)) ? 32 : 16;
        m.sign_bits = (dest == Kind::dword || dword) ? 32 : dest == Kind::word ? 16 : 8;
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

    // Sets a variable's element and notes the write.
    void Set(Unit& unit, int var, int element, uint32_t value) {
        Variable& v = vars_[static_cast<std::size_t>(var)];
        v.values[static_cast<std::size_t>(element)] = value;
        v.set_by[static_cast<std::size_t>(element)] = unit.text;
        for (Write& w : unit.writes)
            if (w.var == var && w.element == element) {
                w.value = value;
                return;
            }
        unit.writes.push_back({var, element, value});
    }

    // The kinds of integer scalars the part has.
    std::vector<Kind> Integer_kinds() const {
        return wide() ? std::vector<Kind>{Kind::byte, Kind::word, Kind::dword} : std::vector<Kind>{Kind::byte, Kind::word};
    }

    // A target of integer kind: a scalar of the kinds given.
    int Target(const std::vector<Kind>& kinds) {
        std::vector<int> pool;
        for (Kind k : kinds) {
            const auto of = Of(k);
            pool.insert(pool.end(), of.begin(), of.end());
        }
        return pool.empty() ? -1 : rng_.one_of(pool);
    }

    Rng rng_;
    Random_part part_;
    Random_program program_;
    std::vector<Variable> vars_;
    Families families_;
    std::vector<std::string> pending_;
};

void Generator::Declare() {
    const int bits = wide() ? 3 : 2, bytes = wide() ? 6 : 4, words = wide() ? 6 : 3;
    for (int i = 0; i < bits; ++i) Add("VT" + std::to_string(i), Kind::bit);
    for (int i = 0; i < bytes; ++i) Add("VB" + std::to_string(i), Kind::byte);
    for (int i = 0; i < words; ++i) Add("VW" + std::to_string(i), Kind::word);
    if (wide()) {
        for (int i = 0; i < 4; ++i) Add("VD" + std::to_string(i), Kind::dword);
        for (int i = 0; i < 3; ++i) Add("VF" + std::to_string(i), Kind::floating);
    }
    Add("VAB0", Kind::byte, wide() ? 6 : 4);
    Add("VAW0", Kind::word, wide() ? 5 : 3);
    if (part_.core == 18) Add("VAB1", Kind::byte, 40);
    if (wide()) {
        for (int n : {2, 3, 5}) {
            const int i = Add("VC" + std::to_string(n), Kind::byte, n);
            vars_[static_cast<std::size_t>(i)].bcd = n;
        }
        const int s = Add("VS0", Kind::byte, 8);
        vars_[static_cast<std::size_t>(s)].text = true;
    }
}

// Claims: a few variables placed with AT on free addresses of the part.
void Generator::Place_at() {
    const auto ranges = At_ranges(part_.core);
    std::vector<std::pair<int, int>> taken;
    const int claims = rng_.between(0, 3);
    for (int c = 0; c < claims; ++c) {
        std::vector<int> pool;
        for (std::size_t i = 0; i < vars_.size(); ++i)
            if (vars_[i].at < 0 && vars_[i].kind != Kind::bit && vars_[i].bcd == 0 && !vars_[i].text &&
                (vars_[i].kind != Kind::floating))
                pool.push_back(static_cast<int>(i));
        if (pool.empty()) return;
        Variable& v = vars_[static_cast<std::size_t>(rng_.one_of(pool))];
        const int size = Bytes(v.kind) * v.count();
        const Address_range& r = rng_.one_of(ranges);
        if (r.last - r.first + 1 < size) continue;
        const int address = rng_.between(r.first, r.last - size + 1);
        bool clash = false;
        for (auto [a, n] : taken) clash = clash || (address < a + n && a < address + size);
        if (clash) continue;
        taken.emplace_back(address, size);
        v.at = address;
        Feature("AT claims");
    }
}

Unit Generator::Starting_values() {
    Unit unit;
    unit.text = "the starting values";
    if (rng_.chance(40)) {
        unit.lines.push_back("CLEAR");
        Feature("CLEAR of all RAM");
    } else {
        for (auto& v : vars_)
            if (!v.handler) std::fill(v.values.begin(), v.values.end(), 0xFFFFFFFFu);
    }
    for (std::size_t i = 0; i < vars_.size(); ++i) {
        Variable& v = vars_[i];
        if (v.handler) continue;
        const bool cleared = !unit.lines.empty() && unit.lines[0] == "CLEAR";
        for (int e = 0; e < v.count(); ++e) {
            if (cleared && rng_.chance(25)) {
                v.values[static_cast<std::size_t>(e)] = 0;
                continue;
            }
            uint32_t value = Random_value(v.kind);
            if (v.bcd > 0) {
                const uint32_t d = static_cast<uint32_t>(rng_.below(100));
                value = (d / 10) << 4 | d % 10;
            }
            if (v.text) value = static_cast<uint32_t>(rng_.between(32, 126));
            std::string text = v.kind == Kind::floating ? "" : Value_text(v, value);
            if (v.kind == Kind::floating) {
                const std::string f = rng_.one_of(Float_texts);
                value = Float_bits(std::stof(f));
                text = f;
            }
            unit.lines.push_back(v.element_text(e) + " = " + text);
            v.values[static_cast<std::size_t>(e)] = value;
        }
    }
    return unit;
}

std::optional<Unit> Generator::Expression_statement(bool into_element) {
    Unit unit;
    int target = -1, element = 0;
    Kind dest;
    std::string target_text;
    if (into_element) {
        const int a = rng_.one_of(Arrays());
        Node n;
        n.var = a;
        Index(n, vars_[static_cast<std::size_t>(a)]);
        target = a;
        element = n.index;
        dest = vars_[static_cast<std::size_t>(a)].kind;
        target_text = vars_[static_cast<std::size_t>(a)].name + "[" + n.index_text + "]";
        Feature("array elements as targets");
    } else {
        target = Target(wide() ? std::vector<Kind>{Kind::byte, Kind::word, Kind::word, Kind::dword}
                               : std::vector<Kind>{Kind::byte, Kind::word});
        dest = vars_[static_cast<std::size_t>(target)].kind;
        target_text = vars_[static_cast<std::size_t>(target)].name;
    }
    int functions = 0;
    // An element target holds its index in a temporary of its own: on the
    // 12-bit part its expressions are short.
    const int operands = rng_.between(2, into_element && !wide() ? 2 : families_.max_operands);
    Node e = Integer_tree(operands, false, families_.functions, functions);
    if (e.type == Node::Type::function) return std::nullopt;
    const auto value = Integer_value(e, dest, Bits(dest));
    if (!value) return std::nullopt;
    unit.text = target_text + " = " + Print(e, true);
    unit.lines.push_back(unit.text);
    Set(unit, target, element, *value);
    return unit;
}

std::optional<Unit> Generator::Bit_statement() {
    Unit unit;
    const int target = Target({Kind::bit});
    std::vector<int> pool = Of(Kind::bit);
    const auto bytes = Of(Kind::byte);
    pool.insert(pool.end(), bytes.begin(), bytes.end());
    const std::string& name = vars_[static_cast<std::size_t>(target)].name;
    Feature("BIT targets");
    if (rng_.chance(50)) {
        // One operand, signed or not, or 0 and 1.
        if (rng_.chance(25)) {
            const uint32_t v = static_cast<uint32_t>(rng_.below(2));
            unit.text = name + " = " + std::to_string(v);
            Set(unit, target, 0, v);
        } else {
            const int source = rng_.one_of(pool);
            const std::string sign = rng_.chance(50) ? "" : rng_.chance(50) ? "-" : "~";
            const uint32_t v = vars_[static_cast<std::size_t>(source)].values[0];
            const uint32_t bit = (sign == "~" ? ~v : v) & 1u;
            unit.text = name + " = " + sign + vars_[static_cast<std::size_t>(source)].name;
            Set(unit, target, 0, bit);
        }
        unit.lines.push_back(unit.text);
        return unit;
    }
    static const std::vector<std::string> ops = {"+", "-", "&", "|", "^"};
    Node e;
    e.type = Node::Type::binary;
    e.op = rng_.one_of(ops);
    e.kids.push_back(Variable_node(rng_.one_of(pool)));
    e.kids.push_back(rng_.chance(30) ? Literal_node(static_cast<uint32_t>(rng_.below(4))) : Variable_node(rng_.one_of(pool)));
    const auto value = Integer_value(e, Kind::bit, 1);
    if (!value) return std::nullopt;
    unit.text = name + " = " + Print(e, true);
    unit.lines.push_back(unit.text);
    Set(unit, target, 0, *value);
    return unit;
}

// A constant expression: folded by the compiler in unsigned 32-bit
// arithmetic; a step past 32 bits is refused, so none is made.
std::optional<Unit> Generator::Constant_statement() {
    Unit unit;
    const int target = Target(Integer_kinds());
    const Kind dest = vars_[static_cast<std::size_t>(target)].kind;
    static const std::vector<std::string> ops = {"+", "-", "*", "/", "//", "&", "|", "^", "<<", ">>", "MAX", "MIN"};
    uint64_t v = rng_.one_of(Word_values);
    std::string text = std::to_string(v);
    const int steps = rng_.between(1, 2);
    for (int s = 0; s < steps; ++s) {
        const std::string op = rng_.one_of(ops);
        const uint64_t w = op == "<<" || op == ">>" ? static_cast<uint64_t>(rng_.below(16)) : rng_.one_of(Word_values);
        if ((op == "/" || op == "//") && w == 0) return std::nullopt;
        uint64_t r = 0;
        if (op == "+") r = v + w;
        else if (op == "-") r = (v - w) & 0xFFFFFFFFull;
        else if (op == "*") r = v * w;
        else if (op == "/") r = v / w;
        else if (op == "//") r = v % w;
        else if (op == "&") r = v & w;
        else if (op == "|") r = v | w;
        else if (op == "^") r = v ^ w;
        else if (op == "<<") r = v << w;
        else if (op == ">>") r = v >> w;
        else if (op == "MAX") r = std::max(v, w);
        else r = std::min(v, w);
        if (op == "-" && w > v) return std::nullopt;
        if (r > 0xFFFFFFFFull) return std::nullopt;
        // The right operand binds first where its operator is weaker: keep the
        // fold left to right with parentheses.
        text = (s > 0 ? "(" + text + ")" : text) + " " + op + " " + Literal_text(static_cast<uint32_t>(w));
        v = r;
    }
    unit.text = vars_[static_cast<std::size_t>(target)].name + " = " + text;
    unit.lines.push_back(unit.text);
    Set(unit, target, 0, static_cast<uint32_t>(v) & Mask(Bits(dest)));
    Feature("constant expressions");
    return unit;
}

// One operand, with or without a sign, on the assignment's own road.
std::optional<Unit> Generator::Single_statement() {
    Unit unit;
    const bool element_target = rng_.chance(20);
    int target;
    int element = 0;
    std::string target_text;
    Kind dest;
    if (element_target) {
        target = rng_.one_of(Arrays());
        Node n;
        Index(n, vars_[static_cast<std::size_t>(target)]);
        element = n.index;
        target_text = vars_[static_cast<std::size_t>(target)].name + "[" + n.index_text + "]";
    } else {
        target = Target(!wide()             ? std::vector<Kind>{Kind::byte, Kind::word}
                        : families_.floats ? std::vector<Kind>{Kind::byte, Kind::word, Kind::dword, Kind::floating}
                                           : std::vector<Kind>{Kind::byte, Kind::word, Kind::dword});
        target_text = vars_[static_cast<std::size_t>(target)].name;
    }
    dest = vars_[static_cast<std::size_t>(target)].kind;
    const int bits = Bits(dest);
    std::vector<int> pool = Of(Kind::byte);
    for (Kind k : {Kind::word, Kind::bit}) {
        const auto of = Of(k);
        pool.insert(pool.end(), of.begin(), of.end());
    }
    if (wide()) {
        // FLOAT conversions take the float routines' bytes: only in a
        // program of the FLOAT family.
        for (Kind k : {Kind::dword, Kind::floating}) {
            if (k == Kind::floating && !families_.floats) continue;
            const auto of = Of(k);
            pool.insert(pool.end(), of.begin(), of.end());
        }
    }
    std::string sign = rng_.chance(35) ? (rng_.chance(60) ? "-" : "~") : "";
    uint32_t value = 0;
    std::string source;
    const int form = rng_.below(10);
    if (form < 3) {
        const uint32_t k = rng_.chance(50) ? rng_.one_of(Byte_values) : rng_.one_of(Word_values);
        source = Literal_text(k);
        if (dest == Kind::floating) {
            const int32_t s = sign == "-" ? -static_cast<int32_t>(k) : sign == "~" ? ~static_cast<int32_t>(k)
                                                                                   : static_cast<int32_t>(k);
            value = Float_bits(static_cast<float>(s));
        } else {
            value = (sign == "-" ? 0u - k : sign == "~" ? ~k : k) & Mask(bits);
        }
    } else if (form < 4 && !element_target && !Arrays().empty()) {
        // An element, unsigned: a sign before one is left open.
        const int a = rng_.one_of(Arrays());
        Node n;
        Index(n, vars_[static_cast<std::size_t>(a)]);
        source = vars_[static_cast<std::size_t>(a)].name + "[" + n.index_text + "]";
        sign.clear();
        const uint32_t x = vars_[static_cast<std::size_t>(a)].values[static_cast<std::size_t>(n.index)];
        value = dest == Kind::floating ? Float_bits(static_cast<float>(x)) : x & Mask(bits);
    } else {
        const int s = rng_.one_of(pool);
        const Variable& v = vars_[static_cast<std::size_t>(s)];
        if (element_target && v.kind == Kind::floating) return std::nullopt;
        source = v.name;
        const uint32_t x = v.values[0];
        if (v.kind == Kind::floating) {
            if (sign == "~") return std::nullopt;
            const float f = sign == "-" ? -As_float(x) : As_float(x);
            value = dest == Kind::floating ? Float_bits(f) : Truncated(f, bits);
        } else if (dest == Kind::floating) {
            // A signed integer into a FLOAT is signed at its own width first;
            // a DWORD counts signed.
            const int w = v.kind == Kind::bit ? 8 : Bits(v.kind);
            uint32_t y = sign == "-" ? 0u - x : sign == "~" ? ~x : x;
            y &= Mask(w);
            const int64_t i = v.kind == Kind::dword ? static_cast<int64_t>(static_cast<int32_t>(y)) : y;
            if (i > (1 << 24) || i < -(1 << 24)) return std::nullopt;
            value = Float_bits(static_cast<float>(i));
        } else {
            value = (sign == "-" ? 0u - x : sign == "~" ? ~x : x) & Mask(bits);
            // The value may stand in parentheses of its own when it is signed:
            // the sign works as without them.
            // (An element target refuses it: "Variable or Value is Missing".)
            if (!sign.empty() && v.kind != Kind::bit && !element_target && rng_.chance(30)) {
                source = "(" + sign + source + ")";
                sign.clear();
                Feature("a signed value in lone parentheses as the whole value");
            }
        }
    }
    if (dest == Kind::floating && !sign.empty()) Feature("signed values into a FLOAT");
    unit.text = target_text + " = " + sign + source;
    unit.lines.push_back(unit.text);
    Set(unit, target, element, value);
    Feature("single operands");
    return unit;
}

// A function word as the whole value, alone or in parentheses of its own:
// the word's value goes into the target.
std::optional<Unit> Generator::Function_statement() {
    Unit unit;
    const int target = Target(Integer_kinds());
    const Kind dest = vars_[static_cast<std::size_t>(target)].kind;
    Node f = Function_node(false);
    Int_model m(vars_, Bits(dest));
    m.sign_bits = dest == Kind::dword ? 32 : dest == Kind::word ? 16 : 8;
    m.top_function = true;
    const Held h = m.Eval(f);
    if (!m.ok) return std::nullopt;
    const bool parenthesised = rng_.chance(50);
    unit.text = vars_[static_cast<std::size_t>(target)].name + " = " + Print(f, !parenthesised);
    unit.lines.push_back(unit.text);
    Set(unit, target, 0, static_cast<uint32_t>(h.v) & Mask(Bits(dest)));
    Feature(parenthesised ? "a function word in lone parentheses as the whole value" : "a function word as the whole value");
    return unit;
}

std::optional<Unit> Generator::Float_statement() {
    Unit unit;
    const auto floats = Of(Kind::floating);
    const bool into_float = rng_.chance(70);
    const int target = into_float ? rng_.one_of(floats) : Target({Kind::byte, Kind::word, Kind::dword});
    const Kind dest = vars_[static_cast<std::size_t>(target)].kind;
    std::vector<int> ints = Of(Kind::byte);
    for (Kind k : {Kind::word, Kind::dword}) {
        const auto of = Of(k);
        ints.insert(ints.end(), of.begin(), of.end());
    }
    static const std::vector<std::string> ops = {"+", "-", "*", "/"};
    auto leaf = [&](bool float_var) {
        if (float_var) {
            Node n = Variable_node(rng_.one_of(floats));
            if (rng_.chance(15)) {
                Node s;
                s.type = Node::Type::sign;
                s.op = "-";
                s.kids.push_back(std::move(n));
                return s;
            }
            return n;
        }
        const int pick = rng_.below(10);
        if (pick < 3) {
            Node n;
            n.type = Node::Type::float_literal;
            n.text = rng_.one_of(Float_texts);
            n.fvalue = std::stof(n.text);
            return n;
        }
        if (pick < 4) return Literal_node(static_cast<uint32_t>(rng_.between(1, 1000)));
        return Variable_node(rng_.one_of(ints));
    };
    const int operands = rng_.between(2, 3);
    const bool with_float_var = !into_float || rng_.chance(85);
    const int float_at = with_float_var ? rng_.below(operands) : -1;
    Node e;
    e.type = Node::Type::binary;
    e.op = rng_.one_of(ops);
    if (operands == 2) {
        e.kids.push_back(leaf(float_at == 0));
        e.kids.push_back(leaf(float_at == 1));
    } else {
        Node inner;
        inner.type = Node::Type::binary;
        inner.op = rng_.one_of(ops);
        const bool left_inner = rng_.chance(50);
        inner.kids.push_back(leaf(float_at == (left_inner ? 0 : 1)));
        inner.kids.push_back(leaf(float_at == (left_inner ? 1 : 2)));
        if (Level(inner.op) >= Level(e.op) || rng_.chance(30)) {
            Node g;
            g.type = Node::Type::group;
            g.kids.push_back(std::move(inner));
            inner = std::move(g);
        }
        Node other = leaf(float_at == (left_inner ? 2 : 0));
        if (left_inner) {
            e.kids.push_back(std::move(inner));
            e.kids.push_back(std::move(other));
        } else {
            e.kids.push_back(std::move(other));
            e.kids.push_back(std::move(inner));
        }
    }
    const bool has_float = Has_kind(e, Kind::floating);
    // A float constant stands only beside a FLOAT variable.
    std::function<bool(const Node&)> has_float_literal = [&](const Node& n) {
        if (n.type == Node::Type::float_literal) return true;
        for (const Node& k : n.kids)
            if (has_float_literal(k)) return true;
        return false;
    };
    if (!has_float && has_float_literal(e)) return std::nullopt;
    if (!has_float && dest != Kind::floating) return std::nullopt;
    Float_model m(vars_, has_float, Root_step(e));
    const Float_held h = m.Eval(e);
    if (!m.ok) return std::nullopt;
    const float f = h.is_float ? h.f : static_cast<float>(h.integer());
    uint32_t value = dest == Kind::floating ? Float_bits(f) : Truncated(f, Bits(dest));
    unit.text = vars_[static_cast<std::size_t>(target)].name + " = " + Print(e, true);
    unit.lines.push_back(unit.text);
    Set(unit, target, 0, value);
    Feature("FLOAT arithmetic");
    return unit;
}

// A multiplication, then DIV32 of its 32-bit product.
std::optional<Unit> Generator::Div32_statement() {
    Unit unit;
    const auto words = Of(Kind::word);
    const int product = rng_.one_of(words);
    uint32_t a, b;
    std::string text;
    const int form = rng_.below(10);
    if (form < 2) {
        a = rng_.one_of(Word_values);
        b = static_cast<uint32_t>(rng_.between(2, 2000));
        text = std::to_string(a) + " * " + std::to_string(b);
        Feature("DIV32 after a constant product");
    } else {
        const int x = rng_.one_of(words);
        a = vars_[static_cast<std::size_t>(x)].values[0];
        if (form < 5) {
            b = static_cast<uint32_t>(rng_.between(2, 5000));
            text = vars_[static_cast<std::size_t>(x)].name + " * " + std::to_string(b);
        } else {
            const int y = rng_.one_of(words);
            b = vars_[static_cast<std::size_t>(y)].values[0];
            text = vars_[static_cast<std::size_t>(x)].name + " * " + vars_[static_cast<std::size_t>(y)].name;
        }
    }
    const uint64_t full = static_cast<uint64_t>(a) * b;
    unit.text = vars_[static_cast<std::size_t>(product)].name + " = " + text;
    unit.lines.push_back(unit.text);
    // The divisor: below 32768, and a quotient within 16 bits.
    std::vector<int> divisors;
    for (Kind k : {Kind::byte, Kind::word})
        for (int i : Of(k)) {
            const uint32_t d = vars_[static_cast<std::size_t>(i)].values[0];
            if (i != product && d > 0 && d < 32768 && full / d < 65536) divisors.push_back(i);
        }
    uint32_t d;
    std::string divisor;
    if (!divisors.empty() && rng_.chance(60)) {
        const int i = rng_.one_of(divisors);
        d = vars_[static_cast<std::size_t>(i)].values[0];
        divisor = vars_[static_cast<std::size_t>(i)].name;
    } else {
        d = static_cast<uint32_t>(full / 65536 + 1 + static_cast<uint64_t>(rng_.below(300)));
        if (d >= 32768) return std::nullopt;
        divisor = std::to_string(d);
    }
    std::vector<int> targets = words;
    const auto bytes = Of(Kind::byte);
    targets.insert(targets.end(), bytes.begin(), bytes.end());
    targets.erase(std::remove(targets.begin(), targets.end(), product), targets.end());
    const int q = rng_.one_of(targets);
    const std::string line = vars_[static_cast<std::size_t>(q)].name + " = DIV32 " + divisor;
    unit.lines.push_back(line);
    unit.text += " : " + line;
    // The model changes only once the unit is whole: a unit drawn again
    // leaves no trace.
    Set(unit, product, 0, static_cast<uint32_t>(full) & 0xFFFF);
    Set(unit, q, 0, static_cast<uint32_t>(full / d) & Mask(Bits(vars_[static_cast<std::size_t>(q)].kind)));
    Feature("DIV32");
    return unit;
}

std::optional<Unit> Generator::Lookup_statement() {
    Unit unit;
    const auto bytes = Of(Kind::byte);
    const int index_var = rng_.one_of(bytes);
    const uint32_t index = vars_[static_cast<std::size_t>(index_var)].values[0];
    const bool long_form = rng_.chance(45);
    std::vector<uint32_t> entries;
    std::vector<std::string> texts;
    const int count = rng_.between(1, 8);
    for (int i = 0; i < count; ++i) {
        if (long_form) {
            if (rng_.chance(30)) {
                std::vector<int> pool = Of(Kind::word);
                pool.insert(pool.end(), bytes.begin(), bytes.end());
                const int v = rng_.one_of(pool);
                entries.push_back(vars_[static_cast<std::size_t>(v)].values[0]);
                texts.push_back(vars_[static_cast<std::size_t>(v)].name);
            } else {
                entries.push_back(rng_.one_of(Word_values));
                texts.push_back(Literal_text(entries.back()));
            }
        } else if (rng_.chance(15) && i + 2 <= count) {
            // A text: one entry a character.
            const char c1 = static_cast<char>(rng_.between('A', 'Z')), c2 = static_cast<char>(rng_.between('a', 'z'));
            entries.push_back(static_cast<uint32_t>(c1));
            entries.push_back(static_cast<uint32_t>(c2));
            texts.push_back(std::string("\"") + c1 + c2 + "\"");
            ++i;
        } else {
            entries.push_back(rng_.one_of(Byte_values));
            texts.push_back(Literal_text(entries.back()));
        }
    }
    // An index past the list leaves the variable as it was.
    const int target = long_form ? Target({Kind::word}) : Target({Kind::byte, Kind::word});
    if (target == index_var) return std::nullopt;
    std::string list;
    for (const auto& t : texts) list += (list.empty() ? "" : ", ") + t;
    const std::string word = long_form ? "LOOKUPL" : "LOOKUP";
    const std::string& name = vars_[static_cast<std::size_t>(target)].name;
    const std::string& index_name = vars_[static_cast<std::size_t>(index_var)].name;
    unit.text = rng_.chance(50) ? word + " " + index_name + ", [" + list + "], " + name
                                : name + " = " + word + " " + index_name + ", [" + list + "]";
    unit.lines.push_back(unit.text);
    const uint32_t old = vars_[static_cast<std::size_t>(target)].values[0];
    Set(unit, target, 0, index < entries.size() ? entries[index] : old);
    Feature(word);
    if (index >= entries.size()) Feature(word + " past its list");
    return unit;
}

std::optional<Unit> Generator::Bcd_statement() {
    Unit unit;
    const int n = rng_.one_of(std::vector<int>{2, 3, 5});
    int array = -1;
    for (std::size_t i = 0; i < vars_.size(); ++i)
        if (vars_[i].bcd == n) array = static_cast<int>(i);
    Variable& a = vars_[static_cast<std::size_t>(array)];
    if (rng_.chance(55)) {
        // BIN2BCD: the value's digits, the most significant byte first.
        const Kind kind = n == 2 ? Kind::byte : n == 3 ? Kind::word : Kind::dword;
        uint32_t value;
        std::string source;
        if (rng_.chance(20) && n == 3) {
            const auto words = Of(Kind::word);
            const int w = rng_.one_of(words);
            const uint32_t add = static_cast<uint32_t>(rng_.between(1, 100));
            value = (vars_[static_cast<std::size_t>(w)].values[0] + add) & 0xFFFF;
            source = vars_[static_cast<std::size_t>(w)].name + " + " + std::to_string(add);
        } else if (rng_.chance(25)) {
            value = kind == Kind::byte ? rng_.one_of(Byte_values) : kind == Kind::word ? rng_.one_of(Word_values)
                                                                                       : rng_.one_of(Dword_values);
            if (kind == Kind::word && value < 256) value += 256;
            if (kind == Kind::dword && value <= 65535) value += 65536;
            source = std::to_string(value);
        } else {
            const int v = rng_.one_of(Of(kind));
            value = vars_[static_cast<std::size_t>(v)].values[0];
            source = vars_[static_cast<std::size_t>(v)].name;
        }
        unit.text = "BIN2BCD " + source + ", " + a.name;
        unit.lines.push_back(unit.text);
        uint64_t x = value;
        for (int i = n - 1; i >= 0; --i) {
            const uint32_t low = static_cast<uint32_t>(x % 10);
            x /= 10;
            const uint32_t high = static_cast<uint32_t>(x % 10);
            x /= 10;
            Set(unit, array, i, high << 4 | low);
        }
        Feature("BIN2BCD");
        return unit;
    }
    // BCD2BIN: the digits back; the array keeps them (every form works on
    // copies).
    const int target = Target({Kind::byte, Kind::word, Kind::dword});
    uint64_t value = 0;
    for (int i = 0; i < n; ++i) {
        const uint32_t byte = a.values[static_cast<std::size_t>(i)];
        value = value * 100 + (byte >> 4) * 10 + (byte & 15);
    }
    unit.text = "BCD2BIN " + a.name + ", " + vars_[static_cast<std::size_t>(target)].name;
    unit.lines.push_back(unit.text);
    Set(unit, target, 0, static_cast<uint32_t>(value) & Mask(Bits(vars_[static_cast<std::size_t>(target)].kind)));
    Feature("BCD2BIN");
    return unit;
}

std::optional<Unit> Generator::Str_statement() {
    Unit unit;
    int array = -1;
    for (std::size_t i = 0; i < vars_.size(); ++i)
        if (vars_[i].text) array = static_cast<int>(i);
    const Variable& a = vars_[static_cast<std::size_t>(array)];
    std::vector<uint32_t> bytes;
    std::string items;
    const int count = rng_.between(1, 5);
    for (int i = 0; i < count && static_cast<int>(bytes.size()) < a.elements; ++i) {
        std::string item;
        const int form = rng_.below(3);
        if (form == 0 && static_cast<int>(bytes.size()) + 3 <= a.elements) {
            item = "\"";
            for (int c = 0; c < 3; ++c) {
                const char ch = static_cast<char>(rng_.between('A', 'Z'));
                item += ch;
                bytes.push_back(static_cast<uint32_t>(ch));
            }
            item += "\"";
        } else if (form == 1) {
            std::vector<int> pool = Of(Kind::byte);
            const auto words = Of(Kind::word);
            pool.insert(pool.end(), words.begin(), words.end());
            const int v = rng_.one_of(pool);
            item = vars_[static_cast<std::size_t>(v)].name;
            bytes.push_back(vars_[static_cast<std::size_t>(v)].values[0] & 255u);
        } else {
            const uint32_t k = rng_.one_of(Byte_values);
            item = std::to_string(k);
            bytes.push_back(k);
        }
        items += (items.empty() ? "" : ", ") + item;
    }
    unit.text = "STR " + a.name + " = " + items;
    unit.lines.push_back(unit.text);
    for (std::size_t i = 0; i < bytes.size(); ++i) Set(unit, array, static_cast<int>(i), bytes[i]);
    Feature("STR");
    return unit;
}

std::optional<Unit> Generator::Statement() {
    const int pick = rng_.below(100);
    if (pick < 38) return Expression_statement(false);
    if (pick < 46) return Expression_statement(true);
    if (pick < 53) return Single_statement();
    if (pick < 56) return families_.functions ? Function_statement() : std::nullopt;
    if (pick < 60) return Bit_statement();
    if (pick < 64) return Constant_statement();
    if (pick < 71) return families_.div32 ? Div32_statement() : std::nullopt;
    if (pick < 78) return families_.lookup ? Lookup_statement() : std::nullopt;
    if (pick < 88) return families_.floats ? Float_statement() : std::nullopt;
    if (pick < 95) return families_.bcd ? Bcd_statement() : std::nullopt;
    return families_.str ? Str_statement() : std::nullopt;
}

// The families of this program: the 12-bit part's bank 0 holds 24 bytes,
// the 16F877A's 96 with the handler's save bytes among them.
Families Choose_families(Rng& rng, int core, bool handler) {
    Families f;
    const bool wide = core != 12;
    // The 14-bit handler keeps a copy of every library work byte in bank 0
    // when it calls the library: a program with one takes the small families.
    const bool small = core == 14 && handler;
    const int share = core == 18 ? 70 : small ? 25 : 45;
    f.floats = wide && !small && rng.chance(share);
    f.bcd = wide && rng.chance(share);
    f.str = wide && rng.chance(share);
    f.div32 = rng.chance(core == 12 ? 40 : 60);
    f.lookup = rng.chance(70);
    f.functions = rng.chance(core == 12 ? 25 : small ? 40 : 70);
    f.max_operands = core == 12 ? 3 : small ? 3 : rng.between(3, 6);
    return f;
}

// The Timer 0 handler: statements of the library routines on the handler's
// own variables, each checked against its value on every interrupt.
std::vector<std::string> Generator::Handler(std::vector<Random_result>& results) {
    const int x = Add("VH_X", Kind::word, 0, true), y = Add("VH_Y", Kind::word, 0, true);
    const int z = Add("VH_Z", Kind::byte, 0, true), s = Add("VH_S", Kind::byte, 0, true);
    const int d = Add("VH_D", Kind::dword, 0, true);
    vars_[static_cast<std::size_t>(x)].values[0] = Random_value(Kind::word);
    vars_[static_cast<std::size_t>(y)].values[0] = Random_value(Kind::word);
    vars_[static_cast<std::size_t>(z)].values[0] = static_cast<uint32_t>(rng_.between(1, 255));
    vars_[static_cast<std::size_t>(s)].values[0] = static_cast<uint32_t>(rng_.below(17));
    vars_[static_cast<std::size_t>(d)].values[0] = Random_value(Kind::dword);
    std::vector<std::string> lines = {"RB_ISR:", "INTCON.2 = 0", "VH_N = VH_N + 1"};
    const int statements = rng_.between(2, 4);
    int made = 0;
    // At most one function word in the handler (SQR of a WORD alone takes
    // hundreds of cycles): the handler stays well within a timer period.
    int functions = 1;
    for (int tries = 0; made < statements && tries < 200; ++tries) {
        Keep_features(false);
        const Kind dest = rng_.chance(75) ? Kind::word : Kind::dword;
        const int functions_before = functions;
        Node e = Integer_tree(rng_.between(2, 3), true, part_.core == 18, functions);
        // The library's routines above all: a product, a quotient, a shift.
        const std::string first = Print(e, true);
        if (first.find('*') == std::string::npos && first.find('/') == std::string::npos &&
            first.find("<<") == std::string::npos && first.find(">>") == std::string::npos && !rng_.chance(20)) {
            functions = functions_before;
            continue;
        }
        if (e.type == Node::Type::function) {
            functions = functions_before;
            continue;
        }
        const auto value = Integer_value(e, dest, Bits(dest));
        if (!value) {
            functions = functions_before;
            continue;
        }
        const std::string target = "VH_R" + std::to_string(made);
        vars_[static_cast<std::size_t>(Add(target, dest, 0, true))].hidden = true;
        const std::string expected = dest == Kind::dword ? std::to_string(static_cast<int32_t>(*value))
                                                         : std::to_string(*value);
        lines.push_back(target + " = " + first);
        lines.push_back("IF " + target + " <> " + expected + " THEN VH_BAD = VH_BAD + 1");
        Keep_features(true);
        ++made;
    }
    Keep_features(false);
    lines.push_back("CONTEXT RESTORE");
    results.push_back({"VH_BAD", "VH_BAD (the handler's count of wrong values)", 1, -1, 0, ""});
    Feature("a timer handler");
    return lines;
}

Random_program Generator::Make() {
    Declare();
    Place_at();
    std::vector<std::string> handler_lines;
    std::vector<Random_result> handler_results;
    const bool handler = interrupt() && rng_.chance(part_.core == 18 ? 80 : 60);
    families_ = Choose_families(rng_, part_.core, handler);
    if (handler) handler_lines = Handler(handler_results);
    program_.handler = handler;

    std::vector<Unit> units;
    units.push_back(Starting_values());
    // The handler's variables are set by the start, not by CLEAR's model.
    for (auto& v : vars_)
        if (v.handler) units[0].lines.push_back(v.name + " = " + Value_text(v, v.values[0]));
    const int count = part_.statements + rng_.between(-3, 3);
    Keep_features(true);
    for (int made = 0, tries = 0; made < count && tries < count * 60; ++tries) {
        auto unit = Statement();
        Keep_features(unit.has_value());
        if (unit) {
            units.push_back(std::move(*unit));
            ++made;
        }
    }

    std::vector<std::vector<std::string>> after(units.size());
    for (std::size_t u = 1; u < units.size(); ++u)
        for (const Write& w : units[u].writes) {
            const Variable& v = vars_[static_cast<std::size_t>(w.var)];
            if (v.kind == Kind::floating || program_.checks.size() >= 250) continue;
            // The wide parts check every value where it is made, so that the
            // first check that fails names the statement that went wrong; the
            // 12-bit part, short of program memory, the values a later unit
            // writes again.
            bool again = wide();
            for (std::size_t later = u + 1; later < units.size() && !again; ++later)
                for (const Write& o : units[later].writes) again = again || (o.var == w.var && o.element == w.element);
            if (!again) continue;
            program_.checks.push_back({units[u].text, v.element_text(w.element), w.value});
            // The first check that fails is kept: later ones may follow from it.
            after[u].push_back("IF " + v.element_text(w.element) + " <> " + Value_text(v, w.value) + " THEN");
            after[u].push_back("IF RB_BAD = 0 THEN RB_BAD = " + std::to_string(program_.checks.size()) +
                               " : RB_GOT = " + v.element_text(w.element));
            after[u].push_back("ENDIF");
        }

    // The head: device, fuses, declarations.
    auto& p = program_.lines;
    p.push_back("DEVICE " + std::string(part_.device));
    if (part_.core == 18) p.insert(p.end(), {"ASM", "__CONFIG _CONFIG2H, _WDT_OFF_2H", "ENDASM"});
    else if (part_.core == 14) p.push_back("CONFIG HS_OSC, WDT_OFF, LVP_OFF");
    else p.push_back("CONFIG WDT_OFF");
    for (const Variable& v : vars_) {
        if (v.handler) continue;
        std::string line = "DIM " + v.name + (v.array() ? "[" + std::to_string(v.elements) + "]" : "") + " AS " +
                           Kind_text(v.kind);
        if (v.at >= 0) line += " AT " + (rng_.chance(50) ? std::to_string(v.at) : Literal_text(static_cast<uint32_t>(v.at)));
        p.push_back(line);
    }
    p.push_back("DIM RB_BAD AS BYTE");
    p.push_back(std::string("DIM RB_GOT AS ") + (wide() ? "DWORD" : "WORD"));
    if (handler) {
        p.insert(p.end(), {"DIM VH_N AS BYTE", "DIM VH_BAD AS BYTE"});
        for (const Variable& v : vars_)
            if (v.handler) p.push_back("DIM " + v.name + " AS " + Kind_text(v.kind));
        p.insert(p.end(), {"ON_INTERRUPT GOTO RB_ISR", "GOTO RB_MAIN"});
        p.insert(p.end(), handler_lines.begin(), handler_lines.end());
        p.push_back("RB_MAIN:");
    }

    // GOSUB chains: the units after the start in 2 * depth + 1 runs, the
    // first and last in the main program, the others in nested subroutines.
    const int depth = std::min(rng_.between(0, 3), static_cast<int>(units.size() - 1) / 2);
    if (depth > 0) Feature("GOSUB chains");
    Keep_features(true);
    std::vector<std::size_t> cuts = {1};
    for (int i = 0; i < 2 * depth; ++i) cuts.push_back(static_cast<std::size_t>(rng_.between(1, static_cast<int>(units.size()))));
    std::sort(cuts.begin() + 1, cuts.end());
    cuts.push_back(units.size());
    auto run_lines = [&](int run) {
        std::vector<std::string> lines;
        for (std::size_t u = cuts[static_cast<std::size_t>(run)]; u < cuts[static_cast<std::size_t>(run) + 1]; ++u) {
            lines.insert(lines.end(), units[u].lines.begin(), units[u].lines.end());
            lines.insert(lines.end(), after[u].begin(), after[u].end());
        }
        return lines;
    };
    p.insert(p.end(), units[0].lines.begin(), units[0].lines.end());
    p.push_back("RB_BAD = 0");
    if (handler) {
        p.insert(p.end(), {"VH_N = 0", "VH_BAD = 0"});
        // Timer 0 every 8192 to 32768 cycles: far longer than the handler
        // takes, so the main program runs between interrupts.
        static const std::vector<std::string> prescalers = {"100", "101", "110"};
        const std::string prescaler = rng_.one_of(prescalers);
        p.push_back(part_.core == 18 ? "T0CON = %11000" + prescaler : "OPTION_REG = %10000" + prescaler);
        p.push_back("INTCON = %10100000");
    }
    const auto first = run_lines(0);
    p.insert(p.end(), first.begin(), first.end());
    if (depth > 0) {
        p.push_back("GOSUB RB_S1");
        const auto last = run_lines(2 * depth);
        p.insert(p.end(), last.begin(), last.end());
    }
    if (handler) p.insert(p.end(), {"RB_WAIT:", "IF VH_N < 3 THEN GOTO RB_WAIT", "INTCON = 0"});
    p.insert(p.end(), {"RB_END:", "STOP"});
    for (int level = 1; level <= depth; ++level) {
        p.push_back("RB_S" + std::to_string(level) + ":");
        const auto before = run_lines(level);
        p.insert(p.end(), before.begin(), before.end());
        if (level < depth) {
            p.push_back("GOSUB RB_S" + std::to_string(level + 1));
            const auto behind = run_lines(2 * depth - level);
            p.insert(p.end(), behind.begin(), behind.end());
        }
        p.push_back("RETURN");
    }

    // The RAM the run must leave.
    for (const Variable& v : vars_) {
        if (v.handler) continue;
        for (int e = 0; e < v.count(); ++e) {
            Random_result r;
            r.symbol = v.array() ? v.name + "#" + std::to_string(e) : v.name;
            r.what = v.element_text(e) + " (" + Kind_text(v.kind) + (v.array() ? " element" : "") + ")";
            r.bytes = Bytes(v.kind);
            r.expected = v.kind == Kind::floating ? Float_ram(As_float(v.values[static_cast<std::size_t>(e)]))
                                                  : v.values[static_cast<std::size_t>(e)] & Mask(Bits(v.kind));
            r.set_by = v.set_by[static_cast<std::size_t>(e)];
            if (v.kind == Kind::bit) r.bit = -2;  // found through the listing's bit equate
            program_.results.push_back(r);
        }
    }
    program_.results.push_back({"RB_BAD", "RB_BAD (the number of the failed check)", 1, -1, 0, ""});
    program_.results.insert(program_.results.end(), handler_results.begin(), handler_results.end());
    return program_;
}

}  // namespace

Random_program Make_random_program(uint64_t seed, const Random_part& part) {
    Generator generator(seed, part);
    return generator.Make();
}

}  // namespace quarlo::test
