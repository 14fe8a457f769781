// The random programs' assignments and functions (Random_generator.h):
// expressions of every operator into variables, array elements and device
// registers, single operands with and without a sign, constant expressions,
// function words, FLOAT arithmetic, DIV32 with and without a product,
// LOOKUP and LOOKUPL, BIN2BCD and BCD2BIN, STR; and the choice of a
// program's next statement.
#include <algorithm>
#include <cmath>
#include <functional>

#include "support/Random_generator.h"

namespace quarlo::test::random_program {

// ---- assignments ----------------------------------------------------------------------

std::optional<Unit> Generator::Expression_statement(bool into_element) {
    // Text and model come from one tree: Print writes e into the program, and the run closure
    // evaluates a copy of the same e. An empty optional means this draw gives no statement, and
    // Statement passes it on as it is, so callers have to expect it.
    Unit unit;
    Node target;
    target.var = -1;
    std::string target_text;
    if (into_element) {
        if (Arrays().empty()) return std::nullopt;
        const int a = rng_.one_of(Arrays());
        target.type = Node::Type::element;
        target.var = a;
        // Index fills in the node itself: its index_text goes into the program, and Element_index
        // reads the same node again when the statement runs. The index is therefore worked out
        // from the variables' values at that moment, not from those at generation.
        Index(target, vars_[static_cast<std::size_t>(a)]);
        target_text = vars_[static_cast<std::size_t>(a)].name + "[" + target.index_text + "]";
        Feature("array elements as targets");
    } else {
        target.var = Target(wide() ? std::vector<Kind>{Kind::byte, Kind::word, Kind::word, Kind::dword}
                                   : std::vector<Kind>{Kind::byte, Kind::word},
                            true);
        target_text = vars_[static_cast<std::size_t>(target.var)].name;
    }
    if (target.var < 0) return std::nullopt;
    const Kind dest = vars_[static_cast<std::size_t>(target.var)].kind;
    int functions = 0;
    // An element target holds its index in a temporary of its own: on the
    // 12-bit part its expressions are short.
    const int operands = rng_.between(2, into_element && !wide() ? 2 : families_.max_operands);
    Node e = Integer_tree(operands, false, families_.functions, functions);
    // A tree that came out as a lone function word is given up here. Function_statement makes
    // those, since a function word as the whole value is evaluated with top_function set.
    if (e.type == Node::Type::function) return std::nullopt;
    // Longer expressions are limited: four operands or more are dropped as soon as a DWORD takes
    // part or the target is a BIT. Three operands pass with any kinds.
    if (Operand_count(e) > 3 && (Has_kind(e, Kind::dword) || dest == Kind::bit)) return std::nullopt;
    unit.text = target_text + " = " + Print(e, true);
    unit.lines.push_back(unit.text);
    if (Shifts_past_31(e))
        unit.warnings.push_back({0, "Possible Arithmetic overflow in expression", true});
    if (dest == Kind::byte && Bit_minus_constant(e, vars_)) unit.warnings.push_back({0, "Possible incorrect SUBTRACTION"});
    // The closure holds indices into vars_ and copies of the nodes, not references to variables,
    // so it stays valid if vars_ grows after this statement was made. The index and the value are
    // both worked out before Set, so a false return leaves every variable as it was.
    unit.run = [this, e, target, dest] {
        const int element = target.type == Node::Type::element ? Element_index(target, vars_) : 0;
        if (element < 0 || element >= vars_[static_cast<std::size_t>(target.var)].count()) return false;
        // The expression is evaluated for the target's kind and width. No value means the model
        // cannot say what the statement gives with the present variables, and the run then fails
        // without storing.
        const auto value = Integer_value(e, dest, Bits(dest));
        if (!value) return false;
        Set(target.var, element, *value);
        return true;
    };
    return unit;
}

std::optional<Unit> Generator::Bit_statement() {
    // Two shapes share this method: half the statements move one operand, or 0 or 1, and the other
    // half combine two operands with one operator. BYTE variables stand among the sources too, and
    // the BIT target takes just the lowest bit of the result.
    Unit unit;
    const int target = Target({Kind::bit});
    if (target < 0) return std::nullopt;
    std::vector<int> pool = Of(Kind::bit);
    const auto bytes = Of(Kind::byte);
    pool.insert(pool.end(), bytes.begin(), bytes.end());
    const std::string& name = vars_[static_cast<std::size_t>(target)].name;
    Feature("BIT targets");
    if (rng_.chance(50)) {
        // One operand, signed or not, or 0 and 1.
        if (rng_.chance(25)) {
            const uint32_t v = static_cast<uint32_t>(rng_.below(2));
            const bool named = Name_it(40);
            if (named) Feature("a named constant as the whole value");
            unit.text = name + " = " + (named ? Named(std::to_string(v)) : std::to_string(v));
            unit.run = [this, target, v] {
                Set(target, 0, v);
                return true;
            };
        } else {
            const int source = rng_.one_of(pool);
            // Half of the operands go without a sign, a quarter get a minus and a quarter a
            // complement.
            const std::string sign = rng_.chance(50) ? "" : rng_.chance(50) ? "-" : "~";
            unit.text = name + " = " + sign + vars_[static_cast<std::size_t>(source)].name;
            unit.run = [this, target, source, sign] {
                const uint32_t v = vars_[static_cast<std::size_t>(source)].values[0];
                // A minus needs no case of its own, because negating a number keeps its lowest
                // bit: 5 ends in 1 and so does -5, 6 ends in 0 and so does -6. The complement
                // flips it, so ~5 stores 0 and ~6 stores 1.
                Set(target, 0, (sign == "~" ? ~v : v) & 1u);
                return true;
            };
        }
        unit.lines.push_back(unit.text);
        return unit;
    }
    static const std::vector<std::string> ops = {"+", "-", "&", "|", "^"};
    Node e;
    e.type = Node::Type::binary;
    e.op = rng_.one_of(ops);
    e.kids.push_back(Variable_node(rng_.one_of(pool)));
    // The right operand is a constant from 0 to 3 in three cases of ten, so constants wider than
    // the BIT target turn up as well. The left operand is a variable each time.
    e.kids.push_back(rng_.chance(30) ? Literal_node(static_cast<uint32_t>(rng_.below(4))) : Variable_node(rng_.one_of(pool)));
    unit.text = name + " = " + Print(e, true);
    unit.lines.push_back(unit.text);
    unit.run = [this, target, e] {
        // Evaluated at a width of one bit. For + and - that makes the sum wrap: 1 + 1 stores 0.
        const auto value = Integer_value(e, Kind::bit, 1);
        if (!value) return false;
        Set(target, 0, *value);
        return true;
    };
    return unit;
}

// A constant expression: folded by the compiler in unsigned 32-bit
// arithmetic; a step past 32 bits is refused, so none is made.
std::optional<Unit> Generator::Constant_statement() {
    // The expression is folded here step by step while its text is written, so v is at each point
    // the value of text. The run closure needs no variable: it stores a number that is fixed when
    // the statement is made.
    Unit unit;
    const int target = Target(Integer_kinds(), true);
    if (target < 0) return std::nullopt;
    const Kind dest = vars_[static_cast<std::size_t>(target)].kind;
    static const std::vector<std::string> ops = {"+", "-", "*", "/", "//", "&", "|", "^", "<<", ">>", "MAX", "MIN"};
    uint64_t v = rng_.one_of(Word_values);
    std::string text = std::to_string(v);
    const int steps = rng_.between(1, 2);
    for (int s = 0; s < steps; ++s) {
        const std::string op = rng_.one_of(ops);
        // A program that holds a DIV32 without a product must stay free of multiplications,
        // constant ones included, so the whole statement is given up and not just this step.
        if (no_products_ && op == "*") return std::nullopt;
        // A shift count stays within 0 to 15. Since v is kept within 32 bits after each step, a
        // left shift reaches at most 47 bits, which the 64-bit r holds, and the range test below
        // sees the true result.
        const uint64_t w = op == "<<" || op == ">>" ? static_cast<uint64_t>(rng_.below(16)) : rng_.one_of(Word_values);
        // A zero divisor has no result to compare with, and dividing by it here would be
        // undefined, so the test has to come before r is computed.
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
        // The subtraction is tested on its operands because its result is masked: 3 - 5 gives
        // 0xFFFFFFFE in r, which would pass the 32-bit limit on the next line although the true
        // result is negative.
        if (op == "-" && w > v) return std::nullopt;
        if (r > 0xFFFFFFFFull) return std::nullopt;
        // The right operand binds first where its operator is weaker: keep the
        // fold left to right with parentheses.
        text = (s > 0 ? "(" + text + ")" : text) + " " + op + " " + Literal_text(static_cast<uint32_t>(w));
        v = r;
    }
    unit.text = vars_[static_cast<std::size_t>(target)].name + " = " + text;
    unit.lines.push_back(unit.text);
    // The number it folds to moves as that number written would: too wide
    // for a BYTE or WORD target (a device register too), with a warning.
    if (dest != Kind::dword && v > Mask(Bits(dest))) {
        unit.warnings.push_back({0, std::string("Value will overflow a ") + Kind_text(dest) + " size variable"});
        Feature("a constant expression too wide for its target (a warning)");
    }
    const uint32_t value = static_cast<uint32_t>(v) & Mask(Bits(dest));
    unit.run = [this, target, value] {
        Set(target, 0, value);
        return true;
    };
    Feature("constant expressions");
    return unit;
}

// One operand, with or without a sign, on the assignment's own road.
std::optional<Unit> Generator::Single_statement() {
    // The statement is put together from three pieces: target_text, sign and source. The function
    // value gives what they amount to when the statement runs. Each branch below has to set source
    // and value so that they agree, and may still change sign, which is written before source at
    // the end.
    Unit unit;
    const bool element_target = rng_.chance(20) && !Arrays().empty();
    Node target;
    std::string target_text;
    if (element_target) {
        target.type = Node::Type::element;
        target.var = rng_.one_of(Arrays());
        Index(target, vars_[static_cast<std::size_t>(target.var)]);
        target_text = vars_[static_cast<std::size_t>(target.var)].name + "[" + target.index_text + "]";
    } else {
        // DWORD targets need a wide part, and FLOAT targets also need the FLOAT family. An element
        // target skips this choice and takes whatever kind its array has.
        target.var = Target(!wide()             ? std::vector<Kind>{Kind::byte, Kind::word}
                            : families_.floats ? std::vector<Kind>{Kind::byte, Kind::word, Kind::dword, Kind::floating}
                                               : std::vector<Kind>{Kind::byte, Kind::word, Kind::dword},
                            true);
        if (target.var < 0) return std::nullopt;
        target_text = vars_[static_cast<std::size_t>(target.var)].name;
    }
    const Kind dest = vars_[static_cast<std::size_t>(target.var)].kind;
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
    // About 21 in 100 operands get a minus and 14 a complement. The branches below may clear the
    // sign where it cannot stand, so this is a proposal and not yet the text.
    std::string sign = rng_.chance(35) ? (rng_.chance(60) ? "-" : "~") : "";
    std::string source;
    // The value as the statement runs.
    std::function<std::optional<uint32_t>()> value;
    // Of ten draws, three give a constant, one an array element and six a plain variable. The
    // element's share goes to the variables as well when the target is itself an element or the
    // program has no array.
    const int form = rng_.below(10);
    const bool named = form < 3 && Name_it(35);
    bool sign_in_name = false;
    // Element targets and device registers are kept out of this branch; their constants come from
    // the whole-number branch further down.
    if (form < 3 && rng_.chance(25) && !element_target && !vars_[static_cast<std::size_t>(target.var)].reg) {
        // A constant with a fraction, or a whole one written with a point:
        // into an integer truncated toward zero (with a warning), into a
        // FLOAT as a FLOAT holds it; a negative one into a DWORD or FLOAT.
        static const std::vector<std::string> fractions = {"2.5", "0.75", "100.25", "1000.5", "7.0", "12.0", "254.75",
                                                           "-2.5", "-0.5", "-300.25", "-7.0"};
        std::string text = rng_.one_of(fractions);
        const bool is_signed = dest == Kind::dword || dest == Kind::floating;
        // A target that is not signed gets the magnitude: "-2.5" into a WORD is written as "2.5".
        // The order matters, since the next line looks at text again to decide whether a separate
        // sign may stay.
        if (text.starts_with("-") && !is_signed) text.erase(0, 1);
        // What survives is a minus before a positive text into a DWORD or FLOAT. So -2.5 may be
        // written as a sign and "2.5", or as the text "-2.5", but two minuses do not meet, and a
        // fraction is not complemented.
        if (!is_signed || sign == "~" || text.starts_with("-")) sign.clear();
        const double x = (sign == "-" ? -1 : 1) * std::stod(text);
        // For a BYTE, values such as 300.25 and 1000.5 are dropped, while 254.75 stays and is
        // stored as 254.
        if (dest == Kind::byte && x > 255) return std::nullopt;
        source = named ? Named(text) : text;
        uint32_t v;
        if (dest == Kind::floating) {
            v = Float_bits(static_cast<float>(x));
        } else {
            // The way through int64_t is needed because converting a negative double straight to
            // an unsigned type is undefined. For -2.5 into a DWORD, t is -2 and v becomes
            // 0xFFFFFFFE.
            const auto t = static_cast<int64_t>(std::trunc(x));
            v = static_cast<uint32_t>(t) & Mask(bits);
            // (The sign before it is the statement's, after the warning.)
            const int64_t shown = std::trunc(std::stod(text));
            unit.warnings.push_back({0, "Value will be truncated to " + std::to_string(shown) + " in order to fit a " +
                                            Kind_text(dest) + " variable",
                                     text.ends_with(".0") || !sign.empty()});
            Feature("a fraction as the whole value of an integer");
        }
        value = [v]() -> std::optional<uint32_t> { return v; };
        if (named) Feature("a named constant as the whole value");
    } else if (form < 3) {
        uint32_t k = rng_.chance(50) ? rng_.one_of(Byte_values) : rng_.one_of(Word_values);
        // A constant too wide for its target is written with a warning:
        // kept out of the registers, whose writes are checked alone.
        if (vars_[static_cast<std::size_t>(target.var)].reg && k > 255) k &= 255u;
        // A named negative constant: into a DWORD or FLOAT.
        const bool named_negative = named && sign.empty() && (dest == Kind::dword || dest == Kind::floating) &&
                                    k > 0 && rng_.chance(40);
        source = named ? Named((named_negative ? "-" : "") + std::to_string(k)) : Literal_text(k);
        // (Its sign is the value's, not written before the name.)
        if (named_negative) sign = "-";
        // For k = 5 the name stands for -5. The sign is set to "-" so that the arithmetic below
        // negates k, and this flag keeps the same minus from being written a second time before
        // the name.
        sign_in_name = named_negative;
        if (named) Feature("a named constant as the whole value");
        uint32_t v;
        // The sign works on a 32-bit signed integer first and the result is then converted: ~5 is
        // -6 and goes into the FLOAT as -6.0, not as a large unsigned number.
        if (dest == Kind::floating) {
            const int32_t s = sign == "-" ? -static_cast<int32_t>(k) : sign == "~" ? ~static_cast<int32_t>(k)
                                                                                   : static_cast<int32_t>(k);
            v = Float_bits(static_cast<float>(s));
        } else {
            // The sign is applied at 32 bits and the result cut to the target. Into a BYTE, -5
            // gives 251 and ~5 gives 250; into a WORD they give 65531 and 65530.
            v = (sign == "-" ? 0u - k : sign == "~" ? ~k : k) & Mask(bits);
            // (An element's store says nothing.)
            if (sign.empty() && dest != Kind::dword && k > Mask(bits) && !element_target) {
                unit.warnings.push_back(
                    {0, std::string("Value will overflow a ") + Kind_text(dest) + " size variable", named});
                Feature("a constant too wide for its target (a warning)");
            }
        }
        value = [v]() -> std::optional<uint32_t> { return v; };
    } else if (form < 4 && !element_target && !Arrays().empty()) {
        // An element, unsigned: a sign before one is left open.
        const int a = rng_.one_of(Arrays());
        Node n;
        n.type = Node::Type::element;
        n.var = a;
        Index(n, vars_[static_cast<std::size_t>(a)]);
        source = vars_[static_cast<std::size_t>(a)].name + "[" + n.index_text + "]";
        sign.clear();
        // The array is looked up again through n.var at each run, and the index is checked against
        // its length first. An index outside the array gives no value, which makes the whole run
        // fail before anything is stored.
        value = [this, n, dest, bits]() -> std::optional<uint32_t> {
            const int index = Element_index(n, vars_);
            const Variable& array = vars_[static_cast<std::size_t>(n.var)];
            if (index < 0 || index >= array.elements) return std::nullopt;
            const uint32_t x = array.values[static_cast<std::size_t>(index)];
            return dest == Kind::floating ? Float_bits(static_cast<float>(x)) : x & Mask(bits);
        };
    } else {
        const int s = rng_.one_of(pool);
        const Variable& v = vars_[static_cast<std::size_t>(s)];
        // A FLOAT variable is not moved into an array element; the draw is given up instead of
        // picking another source.
        if (element_target && v.kind == Kind::floating) return std::nullopt;
        source = v.name;
        if (v.kind == Kind::floating) {
            // A complement has no meaning for a FLOAT's value, so it is dropped. A minus stays and
            // is applied to the number before any truncation to an integer target.
            if (sign == "~") return std::nullopt;
            value = [this, s, sign, dest, bits]() -> std::optional<uint32_t> {
                const uint32_t x = vars_[static_cast<std::size_t>(s)].values[0];
                const float f = sign == "-" ? -As_float(x) : As_float(x);
                return dest == Kind::floating ? Float_bits(f) : Truncated(f, bits);
            };
        } else if (dest == Kind::floating) {
            // An integer negated into a FLOAT is the negative of its value
            // (a DWORD's counted signed); a complement works at the
            // integer's own width first.
            const Kind kind = v.kind;
            value = [this, s, sign, kind]() -> std::optional<uint32_t> {
                const uint32_t x = vars_[static_cast<std::size_t>(s)].values[0];
                // A BIT is complemented as a byte: ~1 gives 254 and ~0 gives 255, stored as 254.0
                // and 255.0. The other kinds use their own width, so a BYTE of 5 gives 250.0 and a
                // WORD of 5 gives 65530.0.
                const int w = kind == Kind::bit ? 8 : Bits(kind);
                const uint32_t y = (sign == "~" ? ~x : x) & Mask(w);
                // A DWORD holding 0xFFFFFFFB counts as -5 here, and with a minus it becomes 5.0.
                // The 64-bit i lets even the lowest signed value, -2147483648, be negated without
                // overflow.
                int64_t i = kind == Kind::dword ? static_cast<int64_t>(static_cast<int32_t>(y)) : y;
                if (sign == "-") i = -i;
                // A single-precision number holds each integer exactly up to 2^24 = 16777216;
                // 16777217 already needs rounding. Larger magnitudes give no value, so the
                // expected FLOAT does not hang on how a conversion rounds.
                if (i > (1 << 24) || i < -(1 << 24)) return std::nullopt;
                return Float_bits(static_cast<float>(i));
            };
        } else {
            value = [this, s, sign, bits]() -> std::optional<uint32_t> {
                const uint32_t x = vars_[static_cast<std::size_t>(s)].values[0];
                // The operand is widened to 32 bits before the sign is applied, so a BYTE of 5
                // negated into a WORD gives 65531 and not 251. The mask comes last and cuts to the
                // target.
                return (sign == "-" ? 0u - x : sign == "~" ? ~x : x) & Mask(bits);
            };
            // The value may stand in parentheses of its own when it is signed:
            // the sign works as without them.
            // (An element target refuses it: "Variable or Value is Missing".)
            if (!sign.empty() && v.kind != Kind::bit && !element_target && rng_.chance(30)) {
                // The sign moves into the text of source and is then cleared, or it would be
                // written twice. The value closure took its own copy of sign when it was made
                // above, so the modelled result does not change.
                source = "(" + sign + source + ")";
                sign.clear();
                Feature("a signed value in lone parentheses as the whole value");
            }
        }
    }
    if (dest == Kind::floating && !sign.empty()) Feature("signed values into a FLOAT");
    unit.text = target_text + " = " + (sign_in_name ? "" : sign) + source;
    unit.lines.push_back(unit.text);
    // The old values are read in full before Set, so a statement whose source and target are the
    // same variable, such as X = -X, is modelled correctly.
    unit.run = [this, target, value] {
        const int element = target.type == Node::Type::element ? Element_index(target, vars_) : 0;
        if (element < 0 || element >= vars_[static_cast<std::size_t>(target.var)].count()) return false;
        const auto v = value();
        if (!v) return false;
        Set(target.var, element, *v);
        return true;
    };
    Feature("single operands");
    return unit;
}

// A function word as the whole value, alone or in parentheses of its own:
// the word's value goes into the target.
std::optional<Unit> Generator::Function_statement() {
    // Here the tree is one function node and nothing else. The flag handed to Print is the
    // opposite of parenthesised, so the word is written bare or with parentheses around it, while
    // the evaluation is the same for both.
    Unit unit;
    const int target = Target(Integer_kinds(), true);
    if (target < 0) return std::nullopt;
    const Kind dest = vars_[static_cast<std::size_t>(target)].kind;
    Node f = Function_node(false);
    const bool parenthesised = rng_.chance(50);
    unit.text = vars_[static_cast<std::size_t>(target)].name + " = " + Print(f, !parenthesised);
    unit.lines.push_back(unit.text);
    unit.run = [this, target, dest, f] {
        // The integer model is set up by hand instead of through Integer_value, because a function
        // word as the whole value needs top_function and its own sign_bits. Both have to be set
        // before Eval, and m.ok is valid only after it.
        Int_model m(vars_, Bits(dest));
        m.sign_bits = dest == Kind::dword ? 32 : dest == Kind::word ? 16 : 8;
        m.top_function = true;
        const Held h = m.Eval(f);
        if (!m.ok) return false;
        Set(target, 0, static_cast<uint32_t>(h.v) & Mask(Bits(dest)));
        return true;
    };
    Feature(parenthesised ? "a function word in lone parentheses as the whole value" : "a function word as the whole value");
    return unit;
}

std::optional<Unit> Generator::Float_statement() {
    // Each operator below is drawn from a list that contains "*", so in a program that must have
    // no multiplication this kind of statement is left out altogether.
    if (no_products_) return std::nullopt;
    Unit unit;
    // The program must have at least one FLOAT variable by now: the target and the leaves are
    // drawn from this list without a test for an empty one. Any_statement calls this method only
    // when the FLOAT family is on.
    const auto floats = Of(Kind::floating);
    const bool into_float = rng_.chance(70);
    const int target = into_float ? rng_.one_of(floats) : Target({Kind::byte, Kind::word, Kind::dword});
    if (target < 0) return std::nullopt;
    const Kind dest = vars_[static_cast<std::size_t>(target)].kind;
    std::vector<int> ints = Of(Kind::byte);
    for (Kind k : {Kind::word, Kind::dword}) {
        const auto of = Of(k);
        ints.insert(ints.end(), of.begin(), of.end());
    }
    static const std::vector<std::string> ops = {"+", "-", "*", "/"};
    // Makes one operand. With float_var it is a FLOAT variable, negated in 15 of 100 cases.
    // Otherwise it is a float constant (three in ten), a whole number from 1 to 1000 (one in ten)
    // or an integer variable, which returns early because only constants can be given a name.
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
        Node n;
        if (pick < 3) n = Float_literal_node(rng_.one_of(Float_texts));
        else if (pick < 4) n = Literal_node(static_cast<uint32_t>(rng_.between(1, 1000)));
        else return Variable_node(rng_.one_of(ints));
        if (Name_it(30)) {
            Feature("a named constant in a FLOAT expression");
            return Named_literal(std::move(n));
        }
        return n;
    };
    const int operands = rng_.between(2, 3);
    // Without a FLOAT variable: a floating-point constant makes the
    // expression one of FLOAT arithmetic, into a FLOAT or an integer.
    const bool with_float_var = rng_.chance(into_float ? 70 : 60);
    // The place, counted from the left, of the one operand that is a FLOAT variable. With -1 no
    // place matches and the expression has none. The other operands are constants or integer
    // variables, so an expression holds at most one FLOAT variable.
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
        // The inner pair stands left or right of the outer operator. The numbers compared with
        // float_at follow that choice: on the left the pair has places 0 and 1 and the other
        // operand 2; on the right the other operand has 0 and the pair 1 and 2.
        const bool left_inner = rng_.chance(50);
        inner.kids.push_back(leaf(float_at == (left_inner ? 0 : 1)));
        inner.kids.push_back(leaf(float_at == (left_inner ? 1 : 2)));
        // Equal levels need the parentheses too: 10 - (4 - 3) is 9, but 10 - 4 - 3 is 3. Where
        // they are not needed they are still written now and then.
        if (Level(inner.op) >= Level(e.op) || rng_.chance(30)) inner = Grouped(std::move(inner));
        Node other = leaf(float_at == (left_inner ? 2 : 0));
        if (left_inner) {
            e.kids.push_back(std::move(inner));
            e.kids.push_back(std::move(other));
        } else {
            e.kids.push_back(std::move(other));
            e.kids.push_back(std::move(inner));
        }
    }
    // Two integer variables into a FLOAT, one with a minus before it: a
    // 32-bit signed integer first (a quotient an integer one), the sign
    // changing no magnitude.
    if (into_float && operands == 2 && !with_float_var && e.kids[0].type == Node::Type::variable &&
        e.kids[1].type == Node::Type::variable && rng_.chance(40)) {
        // A reference into e, so the sign node is put in the operand's own place: the operand
        // moves into s, then s moves back over the emptied slot. The order of the two moves cannot
        // be changed.
        Node& negated = e.kids[static_cast<std::size_t>(rng_.below(2))];
        Node s;
        s.type = Node::Type::sign;
        s.op = "-";
        s.kids.push_back(std::move(negated));
        negated = std::move(s);
        Feature("a negated integer operand into a FLOAT");
    }
    // A std::function and not auto, since the lambda calls itself by name to go through the
    // operands at any depth.
    std::function<bool(const Node&)> has_float_literal = [&](const Node& n) {
        if (n.type == Node::Type::float_literal) return true;
        for (const Node& k : n.kids)
            if (has_float_literal(k)) return true;
        return false;
    };
    const bool float_variable = Has_kind(e, Kind::floating);
    const bool has_float = float_variable || has_float_literal(e);
    // Without a float anywhere and with an integer target this would be a plain integer
    // expression, which Expression_statement covers. With a FLOAT target it stays, as the
    // conversion of the integer result is then what is tested.
    if (!has_float && dest != Kind::floating) return std::nullopt;
    if (!float_variable && has_float_literal(e)) {
        if (dest != Kind::floating) Feature("a float constant in an integer expression");
        else if (operands == 3) Feature("a three-operand FLOAT expression without a FLOAT variable");
    }
    unit.text = vars_[static_cast<std::size_t>(target)].name + " = " + Print(e, true);
    unit.lines.push_back(unit.text);
    unit.run = [this, target, dest, e, has_float] {
        Float_model m(vars_, has_float, Root_step(e));
        const Float_held h = m.Eval(e);
        if (!m.ok) return false;
        // An expression without floats leaves an integer in h, which becomes a float only here.
        // For 7 / 2 the integer quotient 3 is converted, so the FLOAT target gets 3.0 and not 3.5.
        const float f = h.is_float ? h.f : static_cast<float>(h.integer());
        Set(target, 0, dest == Kind::floating ? Float_bits(f) : Truncated(f, Bits(dest)));
        return true;
    };
    Feature("FLOAT arithmetic");
    return unit;
}

// A multiplication, then DIV32 of its 32-bit product.
std::optional<Unit> Generator::Div32_statement() {
    // Makes two lines that belong together: a product into a WORD, then DIV32, which divides the
    // full product and not the 16 bits the WORD kept. The divisor is picked from the variables'
    // present values, and the run checks the same limits again, since the values may have changed
    // by then.
    if (no_products_) return std::nullopt;
    Unit unit;
    const auto words = Of(Kind::word);
    const int product = rng_.one_of(words);
    // A factor: a constant (value) or a WORD variable (var).
    struct Factor {
        int var = -1;
        uint32_t value = 0;
        // A variable factor is read at the moment of the call, so the same Factor serves for the
        // present values here and for those the run finds later.
        uint32_t now(const std::vector<Variable>& vars) const {
            return var < 0 ? value : vars[static_cast<std::size_t>(var)].values[0];
        }
    };
    Factor a, b;
    std::string text;
    const int form = rng_.below(10);
    if (form < 2) {
        a.value = rng_.one_of(Word_values);
        b.value = static_cast<uint32_t>(rng_.between(2, 2000));
        text = std::to_string(a.value) + " * " + std::to_string(b.value);
        Feature("DIV32 after a constant product");
        // The product folds to one number, too wide for its WORD with a
        // warning; DIV32 divides all 32 bits of it still.
        if (static_cast<uint64_t>(a.value) * b.value > 65535)
            unit.warnings.push_back({0, "Value will overflow a WORD size variable"});
    } else {
        a.var = rng_.one_of(words);
        if (form < 5) {
            b.value = static_cast<uint32_t>(rng_.between(2, 5000));
            text = vars_[static_cast<std::size_t>(a.var)].name + " * " + std::to_string(b.value);
        } else {
            b.var = rng_.one_of(words);
            text = vars_[static_cast<std::size_t>(a.var)].name + " * " + vars_[static_cast<std::size_t>(b.var)].name;
        }
    }
    const uint64_t full_now = static_cast<uint64_t>(a.now(vars_)) * b.now(vars_);
    unit.text = vars_[static_cast<std::size_t>(product)].name + " = " + text;
    unit.lines.push_back(unit.text);
    // The divisor: below 32768, and a quotient within 16 bits.
    std::vector<int> divisors;
    for (Kind k : {Kind::byte, Kind::word})
        for (int i : Of(k)) {
            const uint32_t d = vars_[static_cast<std::size_t>(i)].values[0];
            // The product's own variable cannot be the divisor, because the first line overwrites
            // it before DIV32 reads it. The other tests keep the divisor from 1 to 32767 and the
            // quotient within 16 bits.
            if (i != product && d > 0 && d < 32768 && full_now / d < 65536) divisors.push_back(i);
        }
    Factor d;
    std::string divisor;
    if (!divisors.empty() && rng_.chance(60)) {
        d.var = rng_.one_of(divisors);
        divisor = vars_[static_cast<std::size_t>(d.var)].name;
    } else {
        // One more than full_now / 65536 is the smallest divisor certain to keep the quotient
        // within 16 bits. For a product of 1000000 it is 15 + 1 = 16, and 1000000 / 16 = 62500
        // fits, while dividing by 15 gives 66666. Up to 299 is added for variety.
        d.value = static_cast<uint32_t>(full_now / 65536 + 1 + static_cast<uint64_t>(rng_.below(300)));
        if (d.value >= 32768) return std::nullopt;
        divisor = std::to_string(d.value);
        // Written by a name now and then (drawn from the combinations'
        // own stream).
        if (combinations_rng_.chance(40)) {
            // While the two streams are swapped, whatever Named draws comes from the combinations'
            // stream, and the main one stays where it was, so later statements do not depend on
            // this choice. The second swap has to follow before anything else draws from rng_.
            std::swap(rng_, combinations_rng_);
            divisor = Named(divisor);
            std::swap(rng_, combinations_rng_);
            Feature("an integer named constant as the DIV32 divisor");
        }
    }
    std::vector<int> targets = words;
    const auto bytes = Of(Kind::byte);
    targets.insert(targets.end(), bytes.begin(), bytes.end());
    // The quotient goes into a WORD or BYTE other than the product's variable, so both results of
    // the two lines can be checked afterwards.
    targets.erase(std::remove(targets.begin(), targets.end(), product), targets.end());
    const int q = rng_.one_of(targets);
    const std::string line = vars_[static_cast<std::size_t>(q)].name + " = DIV32 " + divisor;
    unit.lines.push_back(line);
    unit.text += " : " + line;
    unit.one_line = false;
    unit.run = [this, a, b, d, product, q] {
        // Both the product and the divisor are read before the first Set, because the product's
        // variable may also be one of the factors.
        const uint64_t full = static_cast<uint64_t>(a.now(vars_)) * b.now(vars_);
        const uint32_t by = d.now(vars_);
        if (by == 0 || by >= 32768 || full / by >= 65536) return false;
        // For a product of 100000 and a divisor of 7, the WORD keeps 100000 - 65536 = 34464, while
        // the quotient comes from the full product: 14285. A BYTE target takes the low eight bits
        // of that, 205.
        Set(product, 0, static_cast<uint32_t>(full) & 0xFFFF);
        Set(q, 0, static_cast<uint32_t>(full / by) & Mask(Bits(vars_[static_cast<std::size_t>(q)].kind)));
        return true;
    };
    Feature("DIV32");
    return unit;
}

// DIV32 where no 16 x 16 product can stand: right after a FLOAT
// multiplication, or in a program without a multiplication. The compile
// warns; the quotient is left open (its variable is no result).
std::optional<Unit> Generator::Div32_without_product() {
    // The quotient's variable is added once and shared by later statements of this kind; a
    // negative index means it does not exist yet. It is marked hidden, and no run closure here
    // sets it, as its value is not predicted.
    if (div32_free_ < 0) {
        div32_free_ = Add("RB_DQ", Kind::word);
        vars_[static_cast<std::size_t>(div32_free_)].hidden = true;
    }
    Unit unit;
    const std::string divide = "RB_DQ = DIV32 " + std::to_string(rng_.between(2, 300));
    const auto floats = Of(Kind::floating);
    if (!floats.empty() && rng_.chance(60)) {
        const int f = rng_.one_of(floats), g = rng_.one_of(floats);
        const std::string factor = rng_.one_of(Float_texts);
        unit.lines.push_back(vars_[static_cast<std::size_t>(f)].name + " = " + vars_[static_cast<std::size_t>(g)].name +
                             " * " + factor);
        unit.run = [this, f, g, factor] {
            const float v = As_float(vars_[static_cast<std::size_t>(g)].values[0]) * std::stof(factor);
            const float m = std::fabs(v);
            // A result that is not finite, above 1e7 or nonzero but below 1e-3 in magnitude fails
            // the run before f is written. Zero itself is allowed. The product is taken in single
            // precision, like the FLOAT variables.
            if (!std::isfinite(v) || m > 1e7f || (m != 0 && m < 1e-3f)) return false;
            Set(f, 0, Float_bits(v));
            return true;
        };
        Feature("DIV32 after a FLOAT product (a warning)");
    } else {
        // No multiplication anywhere in the program: one after it could run
        // before it (a loop, a GOTO), and the compile says nothing then.
        no_products_ = true;
        unit.run = [] { return true; };
        Feature("DIV32 with no multiplication before it (a warning)");
    }
    unit.lines.push_back(divide);
    unit.warnings.push_back({static_cast<int>(unit.lines.size()) - 1, "DIV32 has no product to divide"});
    unit.text = unit.lines.size() > 1 ? unit.lines[0] + " : " + divide : divide;
    unit.one_line = false;
    return unit;
}

// Gives the destination as a node and its text through the second parameter. The kinds limit plain
// variables only; an element comes from any array. When no variable fits, var is negative and text
// is not set, so the caller has to test var first.
Node Generator::Table_destination(const std::vector<Kind>& kinds, std::string& text) {
    Node t;
    if (rng_.chance(25) && !Arrays().empty()) {
        t.type = Node::Type::element;
        t.var = rng_.one_of(Arrays());
        Index(t, vars_[static_cast<std::size_t>(t.var)]);
        text = vars_[static_cast<std::size_t>(t.var)].name + "[" + t.index_text + "]";
        return t;
    }
    t.type = Node::Type::variable;
    t.var = Target(kinds, true);
    if (t.var < 0) return t;
    text = vars_[static_cast<std::size_t>(t.var)].name;
    // A table that yields nothing writes no register.
    if (vars_[static_cast<std::size_t>(t.var)].reg) register_may_skip_ = true;
    return t;
}

// Stores a table's value cut to the destination's width, so 300 into a BYTE leaves 44. An index
// outside the array gives false and stores nothing.
bool Generator::Table_store(const Node& destination, uint32_t value) {
    const Variable& v = vars_[static_cast<std::size_t>(destination.var)];
    const int element = destination.type == Node::Type::element ? Element_index(destination, vars_) : 0;
    if (element < 0 || element >= v.count()) return false;
    Set(destination.var, element, value & Mask(Bits(v.kind)));
    return true;
}

// The destination is left as it was.
bool Generator::Table_miss(const Node& destination) {
    // The index is tested although nothing is stored, so a destination outside its array fails the
    // run whether or not the table yields a value. The feature is counted here, during a run,
    // because only then is it known that the table gave nothing.
    const int element = destination.type == Node::Type::element ? Element_index(destination, vars_) : 0;
    if (element < 0 || element >= vars_[static_cast<std::size_t>(destination.var)].count()) return false;
    Feature(destination.type == Node::Type::element           ? "a table that yields nothing into an array element"
            : vars_[static_cast<std::size_t>(destination.var)].reg ? "a table that yields nothing into a register"
                                                                   : "a table that yields nothing into a plain variable");
    return true;
}

// LOOKUP lists constants and short texts, LOOKUPL lists WORD values and variables. The list is
// kept twice: texts holds the items as written, entries what each index selects. A two-letter text
// is one item but two entries, so the bounds are taken from entries.
std::optional<Unit> Generator::Lookup_statement() {
    Unit unit;
    const auto bytes = Of(Kind::byte);
    int index_var = rng_.one_of(bytes);
    const bool long_form = rng_.chance(45);
    // An entry: a constant, or a variable read when the statement runs.
    std::vector<std::pair<int, uint32_t>> entries;
    std::vector<std::string> texts;
    const int count = rng_.between(1, 8);
    for (int i = 0; i < count; ++i) {
        if (long_form) {
            if (rng_.chance(30)) {
                std::vector<int> pool = Of(Kind::word);
                pool.insert(pool.end(), bytes.begin(), bytes.end());
                const int v = rng_.one_of(pool);
                entries.emplace_back(v, 0);
                texts.push_back(vars_[static_cast<std::size_t>(v)].name);
            } else {
                entries.emplace_back(-1, rng_.one_of(Word_values));
                texts.push_back(Literal_text(entries.back().second));
            }
        } else if (rng_.chance(15) && i + 2 <= count) {
            // A text: one entry a character.
            const char c1 = static_cast<char>(rng_.between('A', 'Z')), c2 = static_cast<char>(rng_.between('a', 'z'));
            entries.emplace_back(-1, static_cast<uint32_t>(c1));
            entries.emplace_back(-1, static_cast<uint32_t>(c2));
            texts.push_back(std::string("\"") + c1 + c2 + "\"");
            ++i;
        } else {
            entries.emplace_back(-1, rng_.one_of(Byte_values));
            texts.push_back(Literal_text(entries.back().second));
        }
    }
    // Often an index past the list.
    if (rng_.chance(35)) {
        std::vector<int> past;
        for (int i : bytes)
            if (vars_[static_cast<std::size_t>(i)].values[0] >= entries.size()) past.push_back(i);
        if (!past.empty()) index_var = rng_.one_of(past);
    }
    // An index past the list leaves the destination as it was.
    std::string name;
    const Node target = Table_destination(long_form ? std::vector<Kind>{Kind::word} : std::vector<Kind>{Kind::byte, Kind::word},
                                          name);
    // A plain variable cannot be index and destination at once; such a draw is given up.
    if (target.var < 0 || (target.type == Node::Type::variable && target.var == index_var)) return std::nullopt;
    std::string list;
    for (const auto& t : texts) list += (list.empty() ? "" : ", ") + t;
    const std::string word = long_form ? "LOOKUPL" : "LOOKUP";
    const std::string& index_name = vars_[static_cast<std::size_t>(index_var)].name;
    unit.text = rng_.chance(50) ? word + " " + index_name + ", [" + list + "], " + name
                                : name + " = " + word + " " + index_name + ", [" + list + "]";
    unit.lines.push_back(unit.text);
    unit.run = [this, entries, index_var, target] {
        const uint32_t index = vars_[static_cast<std::size_t>(index_var)].values[0];
        // With three entries the indices 0 to 2 select a value and 3 or more miss. The test must
        // come before entries is indexed.
        if (index >= entries.size()) return Table_miss(target);
        const auto& [var, value] = entries[index];
        return Table_store(target, var < 0 ? value : vars_[static_cast<std::size_t>(var)].values[0]);
    };
    Feature(word);
    if (vars_[static_cast<std::size_t>(index_var)].values[0] >= entries.size()) Feature(word + " past its list");
    return unit;
}

// One array of packed digits serves both directions, BIN2BCD writing it and BCD2BIN reading it.
// Two bytes hold four digits, enough for a BYTE; three hold six, enough for a WORD; five hold ten,
// enough for the largest DWORD, 4294967295.
std::optional<Unit> Generator::Bcd_statement() {
    Unit unit;
    const int n = rng_.one_of(std::vector<int>{2, 3, 5});
    int array = -1;
    // Finds the array made for this number of bytes. The program must have declared one for each
    // of the three sizes, since the index is used right after the loop.
    for (std::size_t i = 0; i < vars_.size(); ++i)
        if (vars_[i].bcd == n) array = static_cast<int>(i);
    const Variable& a = vars_[static_cast<std::size_t>(array)];
    if (rng_.chance(55)) {
        // BIN2BCD: the value's digits, the most significant byte first.
        const Kind kind = n == 2 ? Kind::byte : n == 3 ? Kind::word : Kind::dword;
        std::function<uint32_t()> value;
        std::string source;
        if (rng_.chance(20) && n == 3) {
            const int w = rng_.one_of(Of(Kind::word));
            const uint32_t add = static_cast<uint32_t>(rng_.between(1, 100));
            source = vars_[static_cast<std::size_t>(w)].name + " + " + std::to_string(add);
            // The sum wraps at 16 bits like a WORD: 65530 + 10 gives 4.
            value = [this, w, add] { return (vars_[static_cast<std::size_t>(w)].values[0] + add) & 0xFFFF; };
        } else if (rng_.chance(25)) {
            uint32_t k = kind == Kind::byte ? rng_.one_of(Byte_values) : kind == Kind::word ? rng_.one_of(Word_values)
                                                                                           : rng_.one_of(Dword_values);
            // Raises a small constant out of the narrower size, so that its width suits the array:
            // 200 becomes 456 for three bytes, and 1000 becomes 66536 for five.
            if (kind == Kind::word && k < 256) k += 256;
            if (kind == Kind::dword && k <= 65535) k += 65536;
            source = std::to_string(k);
            value = [k] { return k; };
        } else {
            const int v = rng_.one_of(Of(kind));
            source = vars_[static_cast<std::size_t>(v)].name;
            value = [this, v] { return vars_[static_cast<std::size_t>(v)].values[0]; };
        }
        unit.text = "BIN2BCD " + source + ", " + a.name;
        unit.lines.push_back(unit.text);
        unit.run = [this, value, n, array] {
            uint64_t x = value();
            // Works from the last byte to the first, two digits a byte. For 1234 in three bytes,
            // the last gets 0x34, the middle one 0x12 and the first 0x00, so unused leading bytes
            // are cleared as well.
            for (int i = n - 1; i >= 0; --i) {
                const uint32_t low = static_cast<uint32_t>(x % 10);
                x /= 10;
                const uint32_t high = static_cast<uint32_t>(x % 10);
                x /= 10;
                Set(array, i, high << 4 | low);
            }
            return true;
        };
        Feature("BIN2BCD");
        return unit;
    }
    // BCD2BIN: the digits back; the array keeps them (every form works on
    // copies).
    const int target = Target({Kind::byte, Kind::word, Kind::dword});
    if (target < 0) return std::nullopt;
    unit.text = "BCD2BIN " + a.name + ", " + vars_[static_cast<std::size_t>(target)].name;
    unit.lines.push_back(unit.text);
    unit.run = [this, n, array, target] {
        uint64_t value = 0;
        for (int i = 0; i < n; ++i) {
            const uint32_t byte = vars_[static_cast<std::size_t>(array)].values[static_cast<std::size_t>(i)];
            // Each byte adds two decimal digits: the bytes 0x00, 0x12, 0x34 give 0, then 12, then
            // 1234. Into a BYTE target the result is cut to 1234 & 255 = 210.
            value = value * 100 + (byte >> 4) * 10 + (byte & 15);
        }
        Set(target, 0, static_cast<uint32_t>(value) & Mask(Bits(vars_[static_cast<std::size_t>(target)].kind)));
        return true;
    };
    Feature("BCD2BIN");
    return unit;
}

// Fills the program's text array from its first element. Items are characters, variables or
// numbers, and bytes records what each element receives, so a three-letter text is one item but
// three bytes. Elements past the last byte are not written and keep their values.
std::optional<Unit> Generator::Str_statement() {
    Unit unit;
    int array = -1;
    for (std::size_t i = 0; i < vars_.size(); ++i)
        if (vars_[i].text) array = static_cast<int>(i);
    const Variable& a = vars_[static_cast<std::size_t>(array)];
    // A byte: a constant, or a variable's low byte when the statement runs.
    std::vector<std::pair<int, uint32_t>> bytes;
    std::string items;
    const int count = rng_.between(1, 5);
    for (int i = 0; i < count && static_cast<int>(bytes.size()) < a.elements; ++i) {
        std::string item;
        const int form = rng_.below(3);
        // A text is made only if its three characters still fit in the array; otherwise this draw
        // falls through to a single constant, which fits because the loop stops at a full array.
        if (form == 0 && static_cast<int>(bytes.size()) + 3 <= a.elements) {
            item = "\"";
            for (int c = 0; c < 3; ++c) {
                const char ch = static_cast<char>(rng_.between('A', 'Z'));
                item += ch;
                bytes.emplace_back(-1, static_cast<uint32_t>(ch));
            }
            item += "\"";
        } else if (form == 1) {
            std::vector<int> pool = Of(Kind::byte);
            const auto words = Of(Kind::word);
            pool.insert(pool.end(), words.begin(), words.end());
            const int v = rng_.one_of(pool);
            item = vars_[static_cast<std::size_t>(v)].name;
            bytes.emplace_back(v, 0);
        } else {
            const uint32_t k = rng_.one_of(Byte_values);
            item = std::to_string(k);
            bytes.emplace_back(-1, k);
        }
        items += (items.empty() ? "" : ", ") + item;
    }
    unit.text = "STR " + a.name + " = " + items;
    unit.lines.push_back(unit.text);
    unit.run = [this, bytes, array] {
        for (std::size_t i = 0; i < bytes.size(); ++i) {
            const auto& [var, value] = bytes[i];
            // The mask applies to the variable alone: a WORD of 0x1234 stores 0x34. Constants were
            // drawn from the byte values and are stored as they are.
            Set(array, static_cast<int>(i), var < 0 ? value : vars_[static_cast<std::size_t>(var)].values[0] & 255u);
        }
        return true;
    };
    Feature("STR");
    return unit;
}

// One statement of the program, or of a block's body at `depth` (0: the
// program's own); one that writes a device register is marked.
std::optional<Unit> Generator::Statement(int depth) {
    // Making a block calls this method again for the statements of its body. The flags are saved,
    // cleared and put back, so a register written inside a body marks that inner statement and not
    // the block around it.
    const bool outer = register_target_, outer_skip = register_may_skip_;
    register_target_ = register_may_skip_ = false;
    auto unit = Any_statement(depth);
    // A statement that writes a register but can get no number is thrown away, as its write could
    // not be told apart in the log.
    if (unit && register_target_ && !Mark_register_write(*unit, register_may_skip_)) unit.reset();
    register_target_ = outer;
    register_may_skip_ = outer_skip;
    return unit;
}

// The mark before a statement that writes a device register: its number
// into RB_MK, from which the write log counts the register's writes.
bool Generator::Mark_register_write(Unit& unit, bool may_skip) {
    // Numbers run from 1 to 255: the entry is added first and the new size is its number. Once 255
    // are used, false makes Statement drop the unit. The text recorded is the one without the
    // mark.
    if (program_.register_writes.size() >= 255) return false;
    program_.register_writes.push_back({unit.text, may_skip});
    unit.lines.insert(unit.lines.begin(), "RB_MK = " + std::to_string(program_.register_writes.size()));
    // The mark was put in as the first line, so each warning's line moves down by one to stay with
    // the statement it belongs to.
    for (Random_warning& w : unit.warnings) ++w.line;
    return true;
}

// One draw picks the kind of statement by weight. A kind whose family is off gives an empty result
// instead of a second draw, so the shares of the others do not shift and the caller has to try
// again.
std::optional<Unit> Generator::Any_statement(int depth) {
    // Blocks are made at depths 0 and 1; at depth 2 only simple statements are drawn, which ends
    // the nesting.
    const bool flow = families_.flow && depth < 2;
    // The numbers from 100 up stand for blocks: 32 of 132 draws on a wide part and 24 of 124 on
    // the others, about 24 and 19 in 100.
    const int pick = rng_.below(flow ? (wide() ? 132 : 124) : 100);
    if (pick >= 100) {
        const int block = rng_.below(100);
        if (block < 45) return If_statement(depth);
        if (block < 57) return Choice_chain(depth);
        if (block < 82) return For_statement(depth);
        return While_statement(depth, rng_.chance(50));
    }
    if (pick < 26) return Expression_statement(false);
    if (pick < 32) return Expression_statement(true);
    if (pick < 38) return Single_statement();
    if (pick < 40) return families_.functions ? Function_statement() : std::nullopt;
    if (pick < 43) return Bit_statement();
    if (pick < 45) return Constant_statement();
    if (pick < 50) return families_.div32 ? Div32_statement() : std::nullopt;
    if (pick < 54) return families_.lookup ? Lookup_statement() : std::nullopt;
    if (pick < 60) return families_.floats ? Float_statement() : std::nullopt;
    if (pick < 64) return families_.bcd ? Bcd_statement() : std::nullopt;
    if (pick < 66) return families_.str ? Str_statement() : std::nullopt;
    if (pick < 71) return Inc_dec_statement();
    if (pick < 75) return Swap_statement();
    if (pick < 80) return families_.lookup ? Lookdown_statement() : std::nullopt;
    if (pick < 85) return families_.bits ? Bit_position_statement() : std::nullopt;
    if (pick < 88) return families_.bits ? Bit_of_name_statement() : std::nullopt;
    // These four numbers go to READ when the program has data; without data they go to the shadow
    // statement, but only on the 12-bit core with the register family on.
    if (pick < 92) {
        if (families_.data) return Read_statement();
        return families_.registers && part_.core == 12 ? Shadow_statement() : std::nullopt;
    }
    // EEPROM statements stand at the program's own level only, not in a block's body.
    if (pick < 95) return families_.eeprom && depth == 0 ? Eeprom_statement() : std::nullopt;
    if (pick < 97) return families_.registers ? Register_statement() : std::nullopt;
    // The last number, 99, is kept for the 16-bit timer statement on core 18; on other cores it
    // makes one more port bit statement.
    if (pick < 99 || part_.core != 18) return families_.registers ? Port_bit_statement() : std::nullopt;
    return families_.registers ? Timer16_statement() : std::nullopt;
}

}  // namespace quarlo::test::random_program
