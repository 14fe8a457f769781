// The random programs' named constants in the combinations a reader of a
// constant can get wrong (Random_generator.h): a SYMBOL or CON of each class
// (an integer, a negative one, one above 65535, a fraction) as the whole
// value of each kind of target, as the argument of ABS, SQR and NCD (and of
// DIV32, FOR STEP, a bit number, a table entry), a negative one as a FOR
// limit or start and in a condition against each integer kind, a float
// constant of more digits than a FLOAT holds, ABS of a named fraction beside
// a variable into a FLOAT, and a float constant in expressions of two and
// three operands into each kind of target; with them the FLOAT expressions
// whose integer steps a sign is easily lost on (-W * B, -W / B + F). A few
// of them follow a program's own statements, drawn from a stream of their
// own so that the program's other statements stay as the seed made them.
// Last of all, from a stream of their own again, a negative named constant
// on either side of each binary operator into each kind of target (and one
// from 2147483648 up beside a DWORD), and tables of DATA, EDATA, LDATA and
// CDATA whose named negative and float items are read back, with EWRITE of
// a float constant.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <limits>
#include <string>
#include <vector>

#include "support/Random_generator.h"

namespace quarlo::test {

namespace {

// The classes of a named constant and the targets, in words.
const std::vector<std::string> Constant_classes = {"an integer", "a negative", "an above-65535", "a fractional"};
const std::vector<std::string> Target_words = {"a BIT", "a BYTE", "a WORD", "a DWORD", "a FLOAT", "an element",
                                               "a register"};

bool Target_on(const Random_part& part, const std::string& target) {
    return part.core != 12 || (target != "a DWORD" && target != "a FLOAT");
}

}  // namespace

std::vector<std::string> Named_constant_combinations(const Random_part& part) {
    std::vector<std::string> combinations;
    // (A fraction into an element is refused, written or named.)
    for (const std::string& c : Constant_classes)
        for (const std::string& t : Target_words)
            if (Target_on(part, t) && !(c == "a fractional" && t == "an element"))
                combinations.push_back(c + " named constant as the whole value of " + t);
    // (ABS of a fraction into a FLOAT: not on the 12-bit core.)
    for (const std::string& c : Constant_classes)
        if (part.core != 12 || c != "a fractional") combinations.push_back("ABS of " + c + " named constant");
    combinations.push_back("an integer named constant as the DIV32 divisor");
    for (const char* word : {"SQR", "NCD"})
        for (const char* c : {"an integer", "a negative"})
            combinations.push_back(std::string(word) + " of " + c + " named constant");
    for (const char* kind : {"BYTE", "WORD", "DWORD"})
        if (part.core != 12 || std::string(kind) != "DWORD")
            combinations.push_back(std::string("a negative named constant as the STEP of a ") + kind + " counter");
    for (const char* kind : {"BYTE", "WORD"})
        combinations.push_back(std::string("a named bit number (name.K) of a ") + kind + " variable");
    for (const char* word : {"LOOKUP", "LOOKDOWN"})
        combinations.push_back(std::string("a negative named constant as a ") + word + " entry");
    // A negative constant is the number written in its place at the width
    // of the counter or of the other operand.
    for (const char* kind : {"BYTE", "WORD", "DWORD"}) {
        if (part.core == 12 && std::string(kind) == "DWORD") continue;
        for (const char* place : {"limit", "start"})
            combinations.push_back(std::string("a negative named constant as the ") + place + " of a " + kind +
                                   " counter");
        combinations.push_back(std::string("a negative named constant in a condition against a ") + kind);
    }
    if (part.core != 12) {
        for (const char* where : {"as the whole value of", "in an expression into"})
            combinations.push_back(std::string("a named float constant of more digits than a FLOAT holds ") + where +
                                   " a FLOAT");
        for (const char* step : {"product", "quotient"})
            combinations.push_back(std::string("a negated integer operand of a ") + step + " into a FLOAT");
        for (const char* third : {"a FLOAT variable", "a float constant"})
            combinations.push_back("a negated integer quotient and " + std::string(third) + " into a FLOAT");
        for (const char* beside : {"a FLOAT variable", "an integer variable"})
            combinations.push_back("ABS of a named fraction beside " + std::string(beside) + " into a FLOAT");
    }
    if (part.core != 12)
        for (const char* operands : {"two", "three"})
            for (const std::string& t : Target_words)
                combinations.push_back(std::string("a float constant in a ") + operands +
                                       "-operand expression into " + t);
    return combinations;
}

namespace {

// The binary operators a named constant stands beside. A shift takes the
// constant on its left only: a negative shift count is left open.
const std::vector<std::string> Binary_operators = {"+", "-", "*", "/", "//", "MIN", "MAX", "&", "|", "^", "<<", ">>"};

bool Shift(const std::string& op) { return op == "<<" || op == ">>"; }

// The table statements of a part and the word that reads each back.
struct Table_word {
    const char* statement;
    const char* reader;
};

std::vector<Table_word> Table_words(const Random_part& part) {
    if (part.core == 12) return {};
    return {{"DATA", "READ"}, {"EDATA", "EREAD"}, {"LDATA", "LREAD"}, {"CDATA", "CREAD"}};
}

}  // namespace

std::vector<std::string> Named_operator_combinations(const Random_part& part) {
    std::vector<std::string> combinations;
    // (The 12-bit part takes one such statement a program, beside an operator
    // the program uses already: its kinds of target only are features there.)
    for (const std::string& op : Binary_operators)
        for (const char* side : {"left", "right"})
            if (part.core != 12 && (!Shift(op) || std::string(side) == "left"))
                combinations.push_back(std::string("a named negative constant ") + side + " of " + op);
    for (const char* kind : {"BYTE", "WORD", "DWORD", "FLOAT"})
        if (part.core != 12 || std::string(kind) == "BYTE" || std::string(kind) == "WORD")
            combinations.push_back(std::string("a named negative constant beside an operator into a ") + kind);
    if (part.core != 12) combinations.push_back("a named constant from 2147483648 up beside an operator into a DWORD");
    for (const Table_word& t : Table_words(part))
        for (const std::string c : {"a named negative constant", "a named float constant"}) {
            // (A 14-bit CDATA item is a program word of its own: no FLOAT.)
            if (part.core == 14 && std::string(t.statement) == "CDATA" && c.find("float") != std::string::npos) continue;
            const bool an = t.statement[0] == 'E' || t.statement[0] == 'L';
            combinations.push_back(c + " as " + (an ? "an " : "a ") + t.statement + " item");
        }
    if (part.core != 12) combinations.push_back("a float constant as an EWRITE item");
    return combinations;
}

namespace random_program {

namespace {

const std::vector<int64_t> Integers = {0, 1, 7, 100, 200, 255, 1000, 40000, 65535};
const std::vector<int64_t> Negatives = {-1, -2, -5, -100, -300, -40000, -70000};
const std::vector<int64_t> Abs_integers = {0, 1, 7, 100, 1000, 30000};
const std::vector<int64_t> Abs_negatives = {-1, -2, -5, -100, -300, -30000, -70000};
const std::vector<int64_t> Above_65535 = {65536, 70000, 100000, 16777215, 2000000000};
const std::vector<std::string> Fractions = {"2.5", "0.75", "100.25", "1000.5", "7.0", "254.75", "-2.5", "-0.5",
                                            "-300.25"};
// Magnitudes of the negative constants of FOR heads and conditions (those
// a type cannot hold are not drawn for it).
const std::vector<int64_t> Negative_magnitudes = {1, 2, 5, 100, 255, 1000, 40000, 70000};
const std::vector<std::string> Abs_fractions = {"2.5", "0.75", "100.25", "-2.5", "-0.5", "-300.25", "-1000.75"};

// A decimal of eight or nine significant digits whose nearest single
// differs from that of the same decimal cut to seven digits (1234.5678 is
// not 1234.568 as a FLOAT), between 1 and 10000000.
std::string Long_float_text(Rng& rng) {
    for (;;) {
        const int digits = rng.between(8, 9);
        std::string text = std::to_string(rng.between(1, 9));
        for (int i = 1; i < digits; ++i) text += static_cast<char>('0' + rng.below(10));
        if (text.back() == '0') text.back() = '7';
        text.insert(static_cast<std::size_t>(rng.between(1, 7)), ".");
        char cut[32];
        std::snprintf(cut, sizeof cut, "%.7g", std::stod(text));
        if (static_cast<float>(std::stod(text)) != static_cast<float>(std::stod(cut))) return text;
    }
}

}  // namespace

// One combination of Named_constant_combinations as a statement, or nothing
// when the program has no target of its kind.
std::optional<Unit> Generator::Named_combination(const std::string& combination) {
    const auto target_word = [&]() -> std::string {
        for (const std::string& t : Target_words)
            if (combination.ends_with(" " + t)) return t;
        return "";
    }();
    // The target: a variable, an element or a register; its kind.
    Node target;
    std::string target_text;
    Kind dest = Kind::byte;
    bool element = false, reg = false;
    if (!target_word.empty()) {
        if (target_word == "an element") {
            if (Arrays().empty()) return std::nullopt;
            target.type = Node::Type::element;
            target.var = rng_.one_of(Arrays());
            Index(target, vars_[static_cast<std::size_t>(target.var)]);
            target_text = vars_[static_cast<std::size_t>(target.var)].name + "[" + target.index_text + "]";
            element = true;
        } else if (target_word == "a register") {
            std::vector<int> regs;
            for (std::size_t i = 0; i < vars_.size(); ++i)
                if (vars_[i].reg && vars_[i].chip_name.empty()) regs.push_back(static_cast<int>(i));
            if (regs.empty()) return std::nullopt;
            target.var = rng_.one_of(regs);
            target_text = vars_[static_cast<std::size_t>(target.var)].name;
            reg = true;
        } else {
            const Kind kind = target_word == "a BIT"     ? Kind::bit
                              : target_word == "a BYTE"  ? Kind::byte
                              : target_word == "a WORD"  ? Kind::word
                              : target_word == "a DWORD" ? Kind::dword
                                                         : Kind::floating;
            if (kind == Kind::floating && !families_.floats) return std::nullopt;
            const auto of = Of(kind);
            if (of.empty()) return std::nullopt;
            target.var = rng_.one_of(of);
            target_text = vars_[static_cast<std::size_t>(target.var)].name;
        }
        dest = vars_[static_cast<std::size_t>(target.var)].kind;
    } else if (combination.ends_with(" counter")) {
        const Kind kind = combination.find("DWORD") != std::string::npos  ? Kind::dword
                          : combination.find("WORD") != std::string::npos ? Kind::word
                                                                          : Kind::byte;
        const auto of = Of(kind);
        if (of.empty()) return std::nullopt;
        target.var = rng_.one_of(of);
        target_text = vars_[static_cast<std::size_t>(target.var)].name;
        dest = kind;
    } else if (combination.starts_with("a named bit number") || combination.ends_with(" entry")) {
        const auto of = Of(combination.find("WORD") != std::string::npos ? Kind::word : Kind::byte);
        if (of.empty()) return std::nullopt;
        target.var = rng_.one_of(of);
        target_text = vars_[static_cast<std::size_t>(target.var)].name;
        dest = vars_[static_cast<std::size_t>(target.var)].kind;
    } else {
        // ABS, SQR, NCD: into a plain integer; ABS of a fraction into a
        // FLOAT (what an integer takes from it is left open).
        const bool float_abs = combination == "ABS of a fractional named constant";
        if (float_abs && !families_.floats) return std::nullopt;
        const std::vector<Kind> kinds = float_abs ? std::vector<Kind>{Kind::floating} : Integer_kinds();
        target.var = Target(kinds);
        if (target.var < 0) return std::nullopt;
        target_text = vars_[static_cast<std::size_t>(target.var)].name;
        dest = vars_[static_cast<std::size_t>(target.var)].kind;
    }
    const int bits = Bits(dest);
    Unit unit;
    // The value the target takes, as a function of the model now.
    std::function<std::optional<uint32_t>()> value;

    // A FLOAT expression's value as the FLOAT model works it out.
    const auto float_value = [this](const Node& e, bool has_float) {
        return [this, e, has_float]() -> std::optional<uint32_t> {
            Float_model m(vars_, has_float, Root_step(e));
            const Float_held h = m.Eval(e);
            if (!m.ok) return std::nullopt;
            return Float_bits(h.is_float ? h.f : static_cast<float>(h.integer()));
        };
    };
    const auto negated = [](Node n) {
        Node s;
        s.type = Node::Type::sign;
        s.op = "-";
        s.kids.push_back(std::move(n));
        return s;
    };
    const auto binary = [](const std::string& op, Node l, Node r) {
        Node e;
        e.type = Node::Type::binary;
        e.op = op;
        e.kids.push_back(std::move(l));
        e.kids.push_back(std::move(r));
        return e;
    };
    // Two integer variables, a minus before one of them, in a product or a
    // quotient.
    const auto negated_step = [&](const std::string& op) {
        const std::vector<int> ints = Byte_and_word_operands();
        const bool left = rng_.chance(50);
        Node a = Variable_node(rng_.one_of(ints)), b = Variable_node(rng_.one_of(ints));
        return binary(op, left ? negated(std::move(a)) : std::move(a), left ? std::move(b) : negated(std::move(b)));
    };
    static const std::vector<std::string> float_ops = {"+", "-", "*", "/"};

    if (combination.ends_with(" counter")) {
        // FOR up or down by 1 with the named constant as its limit or its
        // start: the number written in its place at the counter's width (-5
        // is 251 at a BYTE, 65531 at a WORD, -5 at a DWORD, whose order is
        // signed); the other end of 0 to 4 passes from it.
        const bool dword = dest == Kind::dword;
        const int64_t top = dword ? std::numeric_limits<int32_t>::max() : static_cast<int64_t>(Mask(bits));
        const int64_t bottom = dword ? std::numeric_limits<int32_t>::min() : 0;
        const int64_t k = rng_.one_of(Negative_magnitudes);
        if (k > top) return std::nullopt;
        const int64_t named = dword ? -k : top + 1 - k;
        const bool limit_named = combination.find("the limit") != std::string::npos;
        const bool up = rng_.chance(60);
        const int passes = rng_.between(0, 4);
        const int64_t other = std::clamp(limit_named == up ? named - passes + 1 : named + passes - 1, bottom, top);
        const int64_t start = limit_named ? other : named, limit = limit_named ? named : other;
        const int counter = New_counter();
        if (counter < 0) return std::nullopt;
        const std::string name = Named("-" + std::to_string(k));
        const Unit pass = Counter_line(counter, 1);
        unit.text = "FOR " + target_text + " = " + (limit_named ? std::to_string(other) : name) + " TO " +
                    (limit_named ? name : std::to_string(other)) + (up ? "" : " STEP -1");
        unit.lines.push_back(unit.text + " : " + pass.text + " : NEXT");
        const int x = target.var;
        const uint32_t mask = Mask(bits);
        // The limit is tested before each pass; a step past the counter's
        // type ends the loop with what the addition left.
        unit.run = [this, x, up, start, limit, top, bottom, mask, pass] {
            int64_t now = start;
            Set(x, 0, static_cast<uint32_t>(now) & mask);
            for (int passes = 0; up ? now <= limit : now >= limit;) {
                if (++passes > 6 || ++loop_steps_ > (wide() ? 120 : 40) || !pass.run()) return false;
                now += up ? 1 : -1;
                Set(x, 0, static_cast<uint32_t>(now) & mask);
                if (now > top || now < bottom) break;
            }
            return true;
        };
        named_register_ = false;
        Feature(combination);
        return unit;
    }
    if (combination.starts_with("a negative named constant in a condition")) {
        // IF var = KN THEN ... ELSE ..., the constant the number written in
        // its place at the variable's width. The variable is set first, half
        // the times to that number, else next to it or left as it is.
        const bool dword = dest == Kind::dword;
        const int64_t k = rng_.one_of(Negative_magnitudes);
        if (!dword && k > static_cast<int64_t>(Mask(bits))) return std::nullopt;
        const int64_t in_place = dword ? -k : static_cast<int64_t>(Mask(bits)) + 1 - k;
        const int pick = rng_.below(4);
        std::optional<int64_t> set;
        if (pick < 2) set = in_place;
        else if (pick == 2) set = in_place + (in_place == static_cast<int64_t>(Mask(bits)) || rng_.chance(50) ? -1 : 1);
        Relation r;
        r.left = Variable_node(target.var);
        Node constant;
        constant.type = Node::Type::literal;
        constant.value = static_cast<uint32_t>(k);
        constant.literal_sign = '-';
        constant.text = std::to_string(k);
        r.right = Named_literal(std::move(constant));
        static const std::vector<std::string> equalities = {"=", "<>"};
        static const std::vector<std::string> all_ops = {"=", "<>", "<", "<=", ">", ">="};
        r.op = rng_.one_of(dword ? all_ops : equalities);
        if (rng_.chance(35)) std::swap(r.left, r.right);
        Condition c;
        c.relations.push_back(std::move(r));
        const int counter = New_counter();
        if (counter < 0) return std::nullopt;
        const Unit then_line = Counter_line(counter, 1), else_line = Counter_line(counter, 16);
        if (set) unit.lines.push_back(target_text + " = " + std::to_string(*set));
        unit.text = "IF " + Print(c) + " THEN " + then_line.text + " ELSE " + else_line.text;
        unit.lines.push_back(unit.text);
        if (const std::string w = Condition_warning(c, vars_); !w.empty())
            unit.warnings.push_back({static_cast<int>(unit.lines.size()) - 1, w});
        const int x = target.var;
        const uint32_t mask = Mask(bits);
        unit.run = [this, x, set, mask, c, then_line, else_line] {
            if (set) Set(x, 0, static_cast<uint32_t>(*set) & mask);
            const auto holds = Holds(c, vars_);
            if (!holds) return false;
            return (*holds ? then_line : else_line).run();
        };
        named_register_ = false;
        Feature(combination);
        return unit;
    }

    if (combination.starts_with("a named float constant of more digits")) {
        // The named constant is the nearest single to its decimal, not to
        // the decimal cut to seven digits.
        if (!families_.floats || dest != Kind::floating) return std::nullopt;
        Node e = Named_literal(Float_literal_node(Long_float_text(rng_)));
        if (combination.find("expression") != std::string::npos) {
            if (no_products_) return std::nullopt;
            Node other = Variable_node(rng_.one_of(Of(Kind::floating)));
            const bool constant_first = rng_.chance(40);
            e = binary(rng_.one_of(float_ops), constant_first ? e : other, constant_first ? other : e);
        }
        unit.text = target_text + " = " + Print(e, true);
        value = float_value(e, true);
    } else if (combination.starts_with("a negated integer operand of a")) {
        // -W * B, W / -B: the negative of the integer product or quotient.
        if (!families_.floats || no_products_ || dest != Kind::floating || Byte_and_word_operands().empty())
            return std::nullopt;
        const Node e = negated_step(combination.find("product") != std::string::npos ? "*" : "/");
        unit.text = target_text + " = " + Print(e, true);
        value = float_value(e, false);
    } else if (combination.starts_with("a negated integer quotient and")) {
        // -W / B + F: the quotient an integer one, then its sign, then the
        // FLOAT step.
        if (!families_.floats || no_products_ || dest != Kind::floating || Byte_and_word_operands().empty())
            return std::nullopt;
        Node third;
        if (combination.find("a FLOAT variable") != std::string::npos) {
            third = Variable_node(rng_.one_of(Of(Kind::floating)));
        } else {
            third = Float_literal_node(rng_.one_of(Float_texts));
            if (third.exact < 0) third = Float_literal_node(third.text.substr(1));
            if (rng_.chance(50)) third = Named_literal(std::move(third));
        }
        Node quotient = negated_step("/");
        const std::string op = rng_.chance(50) ? "+" : "-";
        const Node e = rng_.chance(60) ? binary(op, std::move(quotient), std::move(third))
                                       : binary(op, std::move(third), std::move(quotient));
        unit.text = target_text + " = " + Print(e, true);
        value = float_value(e, true);
    } else if (combination.starts_with("ABS of a named fraction beside")) {
        // V + ABS KN into a FLOAT: the fraction's magnitude, kept whole.
        if (!families_.floats || no_products_ || dest != Kind::floating) return std::nullopt;
        const bool float_beside = combination.find("a FLOAT variable") != std::string::npos;
        const std::vector<int> pool = float_beside ? Of(Kind::floating) : Byte_and_word_operands();
        if (pool.empty()) return std::nullopt;
        const int other = rng_.one_of(pool);
        const std::string fraction = rng_.one_of(Abs_fractions);
        const std::string op = rng_.one_of(std::vector<std::string>{"+", "-", "*"});
        unit.text = target_text + " = " + vars_[static_cast<std::size_t>(other)].name + " " + op + " ABS " +
                    Named(fraction);
        const float magnitude = static_cast<float>(std::fabs(std::stod(fraction)));
        value = [this, other, op, magnitude]() -> std::optional<uint32_t> {
            const Variable& v = vars_[static_cast<std::size_t>(other)];
            const float a = v.kind == Kind::floating ? As_float(v.values[0]) : static_cast<float>(v.values[0]);
            const float f = op == "+" ? a + magnitude : op == "-" ? a - magnitude : a * magnitude;
            if (!std::isfinite(f) || std::fabs(f) > 1e7f || (f != 0 && std::fabs(f) < 1e-3f)) return std::nullopt;
            return Float_bits(f);
        };
    } else if (combination.starts_with("a named bit number")) {
        // name.K = 0 or 1: the bit K of the variable, the others kept.
        if (dest != (combination.find("BYTE") != std::string::npos ? Kind::byte : Kind::word)) return std::nullopt;
        const int k = rng_.below(bits);
        const uint32_t b = static_cast<uint32_t>(rng_.below(2));
        unit.text = target_text + "." + Named(std::to_string(k)) + " = " + std::to_string(b);
        const int var = target.var;
        value = [this, var, k, b]() -> std::optional<uint32_t> {
            const uint32_t now = vars_[static_cast<std::size_t>(var)].values[0];
            return b != 0 ? now | (1u << k) : now & ~(1u << k);
        };
    } else if (combination.ends_with(" entry")) {
        // A negative entry is its low byte (-2 is 254), as written. LOOKUP
        // at a constant index finds it; LOOKDOWN of its byte gives its place.
        if (dest != Kind::byte && dest != Kind::word) return std::nullopt;
        const int64_t k = rng_.between(1, 200);
        const uint32_t entry = static_cast<uint32_t>(-k) & 255u;
        const int place = rng_.between(0, 2);
        std::string list;
        for (int i = 0; i < 3; ++i) {
            // The other entries differ from it.
            const std::string other = std::to_string((entry + 1 + static_cast<uint32_t>(i)) & 255u);
            list += (i == 0 ? "" : ", ") + (i == place ? Named("-" + std::to_string(k)) : other);
        }
        const bool lookup = combination.find("LOOKUP") != std::string::npos;
        unit.text = lookup ? target_text + " = LOOKUP " + std::to_string(place) + ", [" + list + "]"
                           : target_text + " = LOOKDOWN " + std::to_string(entry) + ", [" + list + "]";
        const uint32_t v = lookup ? entry : static_cast<uint32_t>(place);
        value = [v]() -> std::optional<uint32_t> { return v; };
    } else if (combination.starts_with("a float constant")) {
        if (!families_.floats || no_products_) return std::nullopt;
        const std::vector<int> ints = Byte_and_word_operands();
        if (ints.empty()) return std::nullopt;
        static const std::vector<std::string> ops = {"+", "-", "*", "/"};
        Node constant = Float_literal_node(rng_.one_of(Float_texts));
        if (constant.exact < 0) constant = Float_literal_node(constant.text.substr(1));
        if (rng_.chance(50)) constant = Named_literal(std::move(constant));
        Node e = Beside_integer(std::move(constant), ints);
        if (combination.find("three-operand") != std::string::npos) {
            Node outer;
            outer.type = Node::Type::binary;
            outer.op = rng_.one_of(ops);
            if (Level(e.op) >= Level(outer.op) || rng_.chance(30)) e = Grouped(std::move(e));
            outer.kids.push_back(std::move(e));
            outer.kids.push_back(Variable_node(rng_.one_of(ints)));
            e = std::move(outer);
        }
        unit.text = target_text + " = " + Print(e, true);
        value = [this, e, dest, bits]() -> std::optional<uint32_t> {
            Float_model m(vars_, true, Root_step(e));
            const Float_held h = m.Eval(e);
            if (!m.ok) return std::nullopt;
            const float f = h.is_float ? h.f : static_cast<float>(h.integer());
            return dest == Kind::floating ? Float_bits(f) : Truncated(f, bits);
        };
    } else {
        // The named constant of the combination's class.
        std::string constant;
        bool fraction = false;
        // ABS takes its argument signed at the width of the magnitude
        // written (ABS 200 is 56): it is given magnitudes that read the same
        // signed and unsigned at that width.
        const bool abs = combination.starts_with("ABS");
        if (combination.find("an integer") != std::string::npos) {
            constant = std::to_string(rng_.one_of(abs ? Abs_integers : Integers));
        } else if (combination.find("a negative") != std::string::npos) {
            constant = std::to_string(rng_.one_of(abs ? Abs_negatives : Negatives));
        } else if (combination.find("an above-65535") != std::string::npos) {
            constant = std::to_string(rng_.one_of(Above_65535));
        } else {
            constant = rng_.one_of(Fractions);
            // A negative fraction into a signed target only, one whose whole
            // part the target holds (or a BIT) into an integer.
            if (constant.starts_with("-") && dest != Kind::dword && dest != Kind::floating) constant.erase(0, 1);
            if (dest != Kind::floating && dest != Kind::bit && std::fabs(std::stod(constant)) > Mask(bits))
                return std::nullopt;
            fraction = true;
        }
        const double exact = std::stod(constant);
        const int64_t whole = static_cast<int64_t>(std::trunc(exact));
        const std::string name = Named(constant);
        if (combination.starts_with("ABS")) {
            unit.text = target_text + " = ABS " + name;
            uint32_t v;
            if (fraction) {
                v = Float_bits(static_cast<float>(std::fabs(exact)));
            } else {
                // The routine by the magnitude written: below 256 a BYTE's,
                // to 65535 a WORD's, above a DWORD's; a negative constant is
                // its negation at that width; the routine takes its argument
                // signed at its width (ABS 200 is 56, ABS -40000 25536).
                const uint64_t m = static_cast<uint64_t>(std::llabs(whole));
                const int width = m < 256 ? 8 : m <= 65535 ? 16 : 32;
                const uint64_t mask = width == 32 ? 0xFFFFFFFFull : (1ull << width) - 1;
                const uint64_t argument = (whole < 0 ? (0 - m) : m) & mask;
                const bool negative = (argument >> (width - 1)) & 1;
                v = static_cast<uint32_t>((negative ? (0 - argument) : argument) & mask) & Mask(bits);
            }
            value = [v]() -> std::optional<uint32_t> { return v; };
        } else if (combination.starts_with("SQR") || combination.starts_with("NCD")) {
            // The argument as the number written in the name's place: a
            // negative constant is its two's complement at the width of its
            // magnitude (-5 is the byte 251, -1000 the word 64536); a
            // magnitude above 65535 is refused, so none is drawn.
            const uint64_t m = static_cast<uint64_t>(std::llabs(whole));
            if (m > 65535) return std::nullopt;
            const uint64_t mask = m < 256 ? 0xFFu : 0xFFFFu;
            const uint64_t a = (whole < 0 ? 0 - m : m) & mask;
            uint64_t r = 0;
            if (combination.starts_with("SQR")) {
                while ((r + 1) * (r + 1) <= a) ++r;
            } else {
                while (r < 16 && (a >> r) != 0) ++r;
            }
            unit.text = target_text + " = " + combination.substr(0, 3) + " " + name;
            const uint32_t v = static_cast<uint32_t>(r) & Mask(bits);
            value = [v]() -> std::optional<uint32_t> { return v; };
        } else {
            unit.text = target_text + " = " + name;
            uint32_t v;
            // A BIT takes 0 or 1, and 1 for a value above 1 ("Values larger
            // than 1 will be treated as 1").
            if (dest == Kind::floating) v = Float_bits(static_cast<float>(exact));
            else if (dest == Kind::bit) {
                // A negative integer by its bit 0 (-5 is 1, -256 is 0), a
                // positive one by its low byte, a fraction by its whole part.
                const uint32_t low = fraction ? static_cast<uint32_t>(whole) : static_cast<uint32_t>(whole) & 255u;
                v = !fraction && whole < 0 ? static_cast<uint32_t>(whole) & 1u : low > 1 ? 1 : low & 1u;
            }
            else v = static_cast<uint32_t>(whole) & Mask(bits);
            value = [v]() -> std::optional<uint32_t> { return v; };
            // A fraction into a plain integer says it is truncated; what the
            // other stores say is their own.
            // (A whole number written with a point, 7.0, cuts nothing.)
            if (fraction && exact != static_cast<double>(whole) && dest != Kind::floating && !element && !reg &&
                dest != Kind::bit)
                unit.warnings.push_back({0, "Value will be truncated to " + std::to_string(whole) +
                                                " in order to fit a " + Kind_text(dest) + " variable"});
            else if (dest != Kind::floating)
                unit.warnings.push_back({0, "Value", true});
        }
    }
    unit.lines.push_back(unit.text);
    unit.run = [this, target, value] {
        const int at = target.type == Node::Type::element ? Element_index(target, vars_) : 0;
        if (at < 0 || at >= vars_[static_cast<std::size_t>(target.var)].count()) return false;
        const auto v = value();
        if (!v) return false;
        Set(target.var, at, *v);
        return true;
    };
    named_register_ = reg;
    Feature(combination);
    return unit;
}

void Generator::Add_named_combinations(std::vector<Unit>& units) {
    const std::vector<std::string> all = Named_constant_combinations(part_);
    // The draws of their own stream.
    std::swap(rng_, combinations_rng_);
    const int wanted = wide() ? 12 : 2;
    const int start = rng_.below(static_cast<int>(all.size()));
    int made = 0;
    for (std::size_t n = 0; n < all.size() && made < wanted; ++n) {
        const std::string& combination = all[(static_cast<std::size_t>(start) + n) % all.size()];
        // (A FOR's step and DIV32's divisor are drawn with their statements.)
        if (combination.find("STEP") != std::string::npos || combination.find("DIV32") != std::string::npos) continue;
        const Draw_mark mark = Mark();
        named_register_ = false;
        auto unit = Named_combination(combination);
        bool taken = unit && Take(*unit);
        // A register's write is marked for the write log.
        if (taken && named_register_ && !Mark_register_write(*unit, false)) taken = false;
        Keep_features(taken);
        if (!taken) {
            Undo(mark);
            continue;
        }
        units.push_back(std::move(*unit));
        ++made;
    }
    std::swap(rng_, combinations_rng_);
}


// A named constant beside one operator: the other operand a variable of the
// target's kind, set first by the unit to a value near the constant's (or
// its type's end, or a value of its kind), "T = V op K" or "T = K op V". A
// negative constant is the number written in its place at the target's
// width (-3 beside a BYTE is 253, -300 beside a WORD 65236); a constant
// from 2147483648 up is its 32 bits beside a DWORD; beside a FLOAT a
// negative constant is its value.
std::optional<Unit> Generator::Operator_combination(const std::string& combination) {
    std::string op, side;
    for (const std::string& o : Binary_operators)
        for (const char* s : {"left", "right"})
            if (combination == std::string("a named negative constant ") + s + " of " + o) op = o, side = s;
    const bool high = combination.find("2147483648") != std::string::npos;
    std::vector<Kind> kinds = Integer_kinds();
    if (wide() && families_.floats) kinds.push_back(Kind::floating);
    if (high) kinds = {Kind::dword};
    for (const char* word : {"BYTE", "WORD", "DWORD", "FLOAT"})
        if (combination.ends_with(std::string("into a ") + word) && !high)
            kinds = {std::string(word) == "BYTE"    ? Kind::byte
                     : std::string(word) == "WORD"  ? Kind::word
                     : std::string(word) == "DWORD" ? Kind::dword
                                                    : Kind::floating};
    const Kind kind = rng_.one_of(kinds);
    if (kind == Kind::floating && !families_.floats) return std::nullopt;
    static const std::vector<std::string> float_ops = {"+", "-", "*", "/"};
    if (op.empty()) op = rng_.one_of(kind == Kind::floating ? float_ops : Binary_operators);
    if (kind == Kind::floating && std::find(float_ops.begin(), float_ops.end(), op) == float_ops.end())
        return std::nullopt;
    if (op == "*" && no_products_) return std::nullopt;
    // The 12-bit part's bank 0 holds the library's system variables and
    // little more: an operator the program does not use already would
    // bring in routines of its own, so none is drawn there.
    if (!wide() && !program_.Uses("operator " + op)) return std::nullopt;
    if (side.empty()) side = Shift(op) || rng_.chance(50) ? "left" : "right";
    const auto of = Of(kind);
    if (of.empty()) return std::nullopt;
    const int other = rng_.one_of(of), target = rng_.one_of(of);
    const int bits = Bits(kind);
    const uint64_t mask = Mask(bits);

    // The constant: its text, and the value it stands for beside the operand.
    std::string written;
    uint32_t in_place = 0;
    float as_float = 0;
    if (high) {
        static const std::vector<uint32_t> highs = {2147483648u, 2147483649u, 4294967294u, 4294967295u, 0xFFFFFF00u};
        in_place = rng_.one_of(highs);
        written = std::to_string(in_place);
    } else {
        static const std::vector<int64_t> magnitudes = {1, 2, 3, 5, 100, 200, 255, 256, 300, 1000, 40000, 65535, 70000};
        std::vector<int64_t> fit;
        for (int64_t m : magnitudes)
            if (kind == Kind::floating || static_cast<uint64_t>(m) <= mask) fit.push_back(m);
        const int64_t k = rng_.one_of(fit);
        written = "-" + std::to_string(k);
        in_place = static_cast<uint32_t>((mask + 1 - static_cast<uint64_t>(k)) & mask);
        as_float = -static_cast<float>(k);
    }
    const std::string name = Named(written);

    // The other operand's value, set first.
    uint32_t set = 0;
    std::string set_text;
    if (kind == Kind::floating) {
        const std::string text = rng_.one_of(Float_texts);
        set = Float_bits(std::stof(text));
        set_text = text;
    } else {
        const int pick = rng_.below(4);
        if (Shift(op)) set = static_cast<uint32_t>(rng_.below(std::min(bits, 20)));
        else if (pick == 0) set = in_place;
        else if (pick == 1) set = static_cast<uint32_t>((in_place + (rng_.chance(50) ? 1 : mask)) & mask);
        else if (pick == 2) set = static_cast<uint32_t>(mask);
        else set = Random_value(kind);
        set_text = Value_text(vars_[static_cast<std::size_t>(other)], set);
    }
    const std::string& other_name = vars_[static_cast<std::size_t>(other)].name;
    const std::string& target_name = vars_[static_cast<std::size_t>(target)].name;
    Unit unit;
    unit.lines.push_back(other_name + " = " + set_text);
    unit.text = target_name + " = " + (side == "left" ? name + " " + op + " " + other_name
                                                      : other_name + " " + op + " " + name);
    unit.lines.push_back(unit.text);
    unit.one_line = false;
    // The model's expression: the constant as the value it stands for.
    Node constant = Literal_node(in_place);
    Node e;
    e.type = Node::Type::binary;
    e.op = op;
    e.kids.push_back(side == "left" ? constant : Variable_node(other));
    e.kids.push_back(side == "left" ? Variable_node(other) : constant);
    const bool left = side == "left";
    unit.run = [this, e, kind, bits, other, target, set, as_float, op, left] {
        Set(other, 0, set);
        if (kind == Kind::floating) {
            const float v = As_float(set);
            const float a = left ? as_float : v, b = left ? v : as_float;
            const float f = op == "+" ? a + b : op == "-" ? a - b : op == "*" ? a * b : a / b;
            if (!std::isfinite(f) || std::fabs(f) > 1e7f || (f != 0 && std::fabs(f) < 1e-3f)) return false;
            Set(target, 0, Float_bits(f));
            return true;
        }
        const auto v = Integer_value(e, kind, bits);
        if (!v) return false;
        Set(target, 0, *v);
        return true;
    };
    if (wide()) Feature(std::string("a named negative constant ") + side + " of " + op);
    Feature(std::string("a named negative constant beside an operator into a ") + Kind_text(kind));
    if (high) Feature(combination);
    return unit;
}

// A table of two to four items, named negative constants (one to four
// bytes by their magnitude, as written) and named float constants (their
// four bytes) among plain ones, each read back at its place into a variable
// of its size: a FLOAT item into a FLOAT, or into a DWORD as the FLOAT's
// bytes. The tables stand after the program's end; the EDATA table is the
// EEPROM's start, where what the program wrote stands instead.
std::optional<Unit> Generator::Table_combination(const std::string& combination) {
    if (combination == "a float constant as an EWRITE item") {
        // EWRITE address, [K]: the FLOAT's four bytes as a FLOAT holds them,
        // read back into a FLOAT (or a DWORD, as those bytes).
        static const std::vector<std::string> floats = {"3.5", "-2.5", "0.75", "100.25", "1000.5", "-0.125"};
        const std::string text = rng_.one_of(floats);
        const float f = std::stof(text);
        const Kind kind = families_.floats && !Of(Kind::floating).empty() ? Kind::floating : Kind::dword;
        const auto of = Of(kind);
        if (of.empty()) return std::nullopt;
        const int target = rng_.one_of(of);
        const int address = rng_.below(120);
        const std::string item = rng_.chance(50) ? Named(text) : text;
        for (int at = address; at < address + 4; ++at) eeprom_written_.insert(at);
        Unit unit;
        unit.lines.push_back("EWRITE " + std::to_string(address) + ", [" + item + "]");
        unit.lines.push_back(vars_[static_cast<std::size_t>(target)].name + " = EREAD " + std::to_string(address));
        unit.text = unit.lines[0] + " : " + unit.lines[1];
        unit.one_line = false;
        unit.run = [this, f, kind, target, address] {
            const uint32_t ram = Float_ram(f);
            for (int b = 0; b < 4; ++b) eeprom_[address + b] = (ram >> (8 * b)) & 255u;
            Set(target, 0, kind == Kind::floating ? Float_bits(f) : ram);
            return true;
        };
        Feature(combination);
        return unit;
    }
    Table_word word{};
    for (const Table_word& t : Table_words(part_))
        if (combination.find(std::string(" ") + t.statement + " item") != std::string::npos) word = t;
    const std::string statement = word.statement;
    // One table of each statement in a program.
    const std::string label = statement == "LDATA" ? "RB_LT" : "RB_CT";
    for (const std::string& line : table_lines_)
        if ((statement == "EDATA" && line.starts_with("EDATA")) || line.starts_with(label + ":")) return std::nullopt;
    const bool want_float = combination.find("float") != std::string::npos;
    struct Item {
        std::string text;
        std::vector<uint8_t> bytes;
        Kind kind = Kind::byte;  // what it is read back into
        float f = 0;
        bool is_float = false;
        std::string feature;  // a named negative or float item: its combination's start
    };
    std::vector<Item> items;
    const int count = rng_.between(2, 4);
    const int special = rng_.below(count);
    // (A magnitude from 65281 to 65535 lays down one byte, its low one, as
    // written: none is drawn.)
    static const std::vector<int64_t> wide_magnitudes = {1, 3, 5, 100, 255, 256, 300, 1000, 40000, 65000, 70000};
    static const std::vector<int64_t> byte_magnitudes = {1, 3, 5, 100, 200, 255};
    // A 14-bit CDATA item is a program word of its own, which CREAD reads
    // as a byte: items of one byte, read into BYTEs.
    const bool words = statement == "CDATA" && part_.core == 14;
    const auto& magnitudes = words ? byte_magnitudes : wide_magnitudes;
    static const std::vector<std::string> floats = {"3.5", "-2.5", "0.75", "100.25", "1000.5", "-0.125"};
    for (int i = 0; i < count; ++i) {
        Item item;
        const int form = i == special ? (want_float ? 1 : 0) : words ? rng_.below(2) * 2 : rng_.below(3);
        if (form == 1) {
            item.text = rng_.one_of(floats);
            item.f = std::stof(item.text);
            item.is_float = true;
            item.kind = families_.floats && !Of(Kind::floating).empty() ? Kind::floating : Kind::dword;
            const uint32_t ram = Float_ram(item.f);
            for (int b = 0; b < 4; ++b) item.bytes.push_back(static_cast<uint8_t>(ram >> (8 * b)));
            item.text = Named(item.text);
            item.feature = "a named float constant";
        } else {
            const int64_t m = rng_.one_of(magnitudes);
            const bool negative = form == 0 || rng_.chance(50);
            const int size = m < 256 ? 1 : m < 65536 ? 2 : 4;
            const uint32_t v = negative ? 0u - static_cast<uint32_t>(m) : static_cast<uint32_t>(m);
            for (int b = 0; b < size; ++b) item.bytes.push_back(static_cast<uint8_t>(v >> (8 * b)));
            item.kind = size == 1 ? Kind::byte : size == 2 ? Kind::word : Kind::dword;
            item.text = negative || rng_.chance(50) ? Named((negative ? "-" : "") + std::to_string(m)) : std::to_string(m);
            if (negative) item.feature = "a named negative constant";
        }
        items.push_back(item);
    }
    // The targets, one per item.
    std::vector<int> targets;
    for (const Item& item : items) {
        const auto of = Of(item.kind);
        if (of.empty()) return std::nullopt;
        targets.push_back(rng_.one_of(of));
    }
    std::string list;
    for (const Item& item : items) list += (list.empty() ? "" : ", ") + item.text;
    // Where the items start: DATA after the table's other items, EDATA at
    // address 0, LDATA and CDATA at their label.
    int start = 0;
    if (statement == "DATA") {
        start = static_cast<int>(data_bytes_.size());
        data_items_.push_back(list);
        for (const Item& item : items) data_bytes_.insert(data_bytes_.end(), item.bytes.begin(), item.bytes.end());
    } else if (statement == "EDATA") {
        table_lines_.push_back("EDATA " + list);
        int at = 0;
        for (const Item& item : items)
            for (uint8_t b : item.bytes) edata_[at++] = b;
    } else {
        table_lines_.push_back(label + ": " + statement + " " + list);
    }
    Unit unit;
    std::vector<std::pair<int, std::vector<uint8_t>>> reads;  // offset, bytes
    std::vector<std::optional<float>> as_floats;               // a FLOAT item read into a FLOAT
    int offset = 0;
    for (std::size_t i = 0; i < items.size(); ++i) {
        const std::string place = statement == "DATA" || statement == "EDATA" ? std::to_string(start + offset)
                                  : offset == 0                               ? label
                                                                              : label + " + " + std::to_string(offset);
        unit.lines.push_back(vars_[static_cast<std::size_t>(targets[i])].name + " = " + word.reader + " " + place);
        reads.emplace_back(start + offset, items[i].bytes);
        as_floats.push_back(items[i].kind == Kind::floating ? std::optional<float>(items[i].f) : std::nullopt);
        offset += static_cast<int>(items[i].bytes.size());
    }
    unit.text = unit.lines[0];
    unit.one_line = false;
    const bool eeprom = statement == "EDATA";
    const bool data = statement == "DATA";
    unit.run = [this, reads, as_floats, targets, eeprom, data] {
        for (std::size_t i = 0; i < reads.size(); ++i) {
            uint32_t v = 0;
            bool over = false;
            const auto& [at, bytes] = reads[i];
            for (int b = static_cast<int>(bytes.size()) - 1; b >= 0; --b) {
                uint8_t byte = bytes[static_cast<std::size_t>(b)];
                // What the program wrote over the EDATA table stands there.
                if (eeprom)
                    if (const auto w = eeprom_.find(at + b); w != eeprom_.end()) {
                        byte = static_cast<uint8_t>(w->second);
                        over = true;
                    }
                v = v << 8 | byte;
            }
            if (data) data_pointer_ = at + static_cast<int>(bytes.size());
            if (as_floats[i] && over) return false;
            Set(targets[i], 0, as_floats[i] ? Float_bits(*as_floats[i]) : v);
        }
        return true;
    };
    // Each kind of item the table holds.
    const std::string table = combination.substr(combination.find(" as "));
    for (const Item& item : items)
        if (!item.feature.empty()) Feature(item.feature + table);
    return unit;
}

void Generator::Add_operator_combinations(std::vector<Unit>& units) {
    const std::vector<std::string> all = Named_operator_combinations(part_);
    std::swap(rng_, operators_rng_);
    const int wanted = wide() ? 8 : 1;
    const int start = rng_.below(static_cast<int>(all.size()));
    int made = 0;
    for (std::size_t n = 0; n < all.size() && made < wanted; ++n) {
        const std::string& combination = all[(static_cast<std::size_t>(start) + n) % all.size()];
        const Draw_mark mark = Mark();
        auto unit = combination.ends_with(" item") ? Table_combination(combination) : Operator_combination(combination);
        const bool taken = unit && Take(*unit);
        Keep_features(taken);
        if (!taken) {
            Undo(mark);
            continue;
        }
        units.push_back(std::move(*unit));
        ++made;
    }
    std::swap(rng_, operators_rng_);
}

}  // namespace random_program
}  // namespace quarlo::test
