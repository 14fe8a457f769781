// The random programs' named constants in the combinations a reader of a
// constant can get wrong (Random_generator.h): a SYMBOL or CON of each class
// (an integer, a negative one, one above 65535, a fraction) as the whole
// value of each kind of target, as the argument of ABS, SQR and NCD (and of
// DIV32, FOR STEP, a bit number, a table entry), and a
// float constant in expressions of two and three operands into each kind of
// target. A few of them follow a program's own statements, drawn from a
// stream of their own so that the program's other statements stay as the
// seed made them.
#include <algorithm>
#include <cmath>
#include <cstdint>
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
    if (part.core != 12)
        for (const char* operands : {"two", "three"})
            for (const std::string& t : Target_words)
                combinations.push_back(std::string("a float constant in a ") + operands +
                                       "-operand expression into " + t);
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

    if (combination.starts_with("a named bit number")) {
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
        std::vector<int> ints = Of(Kind::byte);
        const auto words = Of(Kind::word);
        ints.insert(ints.end(), words.begin(), words.end());
        if (ints.empty()) return std::nullopt;
        static const std::vector<std::string> ops = {"+", "-", "*", "/"};
        Node constant = Float_literal_node(rng_.one_of(Float_texts));
        if (constant.exact < 0) constant = Float_literal_node(constant.text.substr(1));
        if (rng_.chance(50)) constant = Named_literal(std::move(constant));
        Node e;
        e.type = Node::Type::binary;
        e.op = rng_.one_of(ops);
        const bool constant_first = rng_.chance(40);
        e.kids.push_back(constant_first ? constant : Variable_node(rng_.one_of(ints)));
        e.kids.push_back(constant_first ? Variable_node(rng_.one_of(ints)) : constant);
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
        const std::size_t size = vars_.size();
        named_register_ = false;
        auto unit = Named_combination(combination);
        bool taken = unit && Take(*unit);
        // A register's write is marked for the write log.
        if (taken && named_register_ && !Mark_register_write(*unit, false)) taken = false;
        Keep_features(taken);
        if (!taken) {
            vars_.resize(size);
            continue;
        }
        units.push_back(std::move(*unit));
        ++made;
    }
    std::swap(rng_, combinations_rng_);
}

}  // namespace random_program
}  // namespace quarlo::test
