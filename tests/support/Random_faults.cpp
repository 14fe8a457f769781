// The random programs' number texts, constants' byte names, 12-bit floating
// point and handler variables with 16-bit core register names
// (Random_generator.h): float constants written with an exponent, whole and
// named, into integer and FLOAT targets; on the 14- and 16-bit cores a PEEK
// of a named constant that holds a placed variable's address; lines the
// compiler must refuse (a
// number text that is none, a constant whose byte name another name has, an
// expression the 12-bit core would compute in floating point); and, on the
// 14-bit core, handler variables named as registers of the 16-bit core that
// the handler must not put back. All of it is drawn from streams of its
// own, so that the program's other statements stay as the seed made them.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "support/Random_generator.h"

namespace quarlo::test {

namespace {

// Names of registers of the 16-bit core that the 14-bit part does not have:
// there they are plain variables.
const std::vector<std::string> Sixteen_bit_register_names = {"PROD",    "PRODL",   "PRODH", "TBLPTR",
                                                             "TBLPTRL", "TABLAT",  "FSR1",  "POSTINC0"};

// A line the compiler must refuse, written with {B}, {C} (two BYTE
// variables) and {W} (a WORD variable), the message it must give, and its
// feature.
struct Refused_text {
    const char* line;
    const char* error;
    const char* feature;
};

// Number texts that are none, each with the message the compiler gives.
const std::vector<Refused_text> Number_texts = {
    {"{B} = $", "Number '$' has no digits", "a number text with no digits (refused)"},
    {"{B} = {C} + %", "Number '%' has no digits", "a number text with no digits (refused)"},
    {"{W} = 0x", "Number '0X' has no digits", "a number text with no digits (refused)"},
    {"{B} = {C} - 0b", "Number '0B' has no digits", "a number text with no digits (refused)"},
    {"{W} = $-1", "Number '$' has no digits", "a number text with no digits (refused)"},
    {"SYMBOL RB_KQ = 0b", "Number '0B' has no digits", "a number text with no digits (refused)"},
    {"{B} = \"", "Missing Quote", "a quote that closes no character as a number (refused)"},
    {"{B} = \"\"", "Missing Quote", "a quote that closes no character as a number (refused)"},
    {"{B} = \"AB", "Missing Quote", "a quote that closes no character as a number (refused)"},
    {"LOOKUP {B}, [1, --5], {C}", "Value Expected", "two signs before a number (refused)"},
    {"{B}..5 = 1", "Unrecognised characters ' ..5 '", "two points between a name and its bit (refused)"},
    {"{W} = 1E3", "Unrecognised character ' E3 '", "an exponent not after a point, or signed (refused)"},
    {"{W} = 1.5E-3", "Unrecognised character ' E '", "an exponent not after a point, or signed (refused)"},
    {"{W} = 1.5E", "Unrecognised character ' E '", "an exponent not after a point, or signed (refused)"},
    {"SYMBOL RB_KQ = 1.5E", "Unrecognised character ' E '", "an exponent not after a point, or signed (refused)"},
};

// Expressions the 12-bit core would compute in floating point: its library
// has no floating-point routine.
const std::vector<Refused_text> Twelve_bit_floats = {
    {"{B} = {B} * 2.5 + 1", "FLOATS not supported with 12-bit core devices",
     "a float constant in an expression (refused on the 12-bit core)"},
    {"{W} = {W} / 2.5", "FLOATS not supported with 12-bit core devices",
     "a float constant in an expression (refused on the 12-bit core)"},
    {"{B} = 0.5 * {C}", "FLOATS not supported with 12-bit core devices",
     "a float constant in an expression (refused on the 12-bit core)"},
    {"IF {B} + 0.5 > {C} THEN {B} = 1", "FLOATS not supported with 12-bit core devices",
     "a float constant in a condition (refused on the 12-bit core)"},
    {"IF {B} * 0.5 < 3 THEN {C} = 1", "FLOATS not supported with 12-bit core devices",
     "a float constant in a condition (refused on the 12-bit core)"},
};

// Float constants written with an exponent, each exactly the value of a
// plain literal.
const std::vector<std::pair<std::string, double>> Exponent_texts = {
    {"1.0E0", 1},    {"2.5E0", 2.5},   {"0.5E1", 5},     {"1.25E1", 12.5},
    {"6.5E1", 65},   {"2.5E2", 250},   {"3.75E2", 375},  {"1.5E3", 1500}};

// The stems of the part's header names that end in H: a constant of the
// stem's name with a high byte is refused.
std::vector<std::string> Header_stems(const Random_part& part) {
    if (part.core == 14) return {"PCLAT", "ADRES", "BRG"};
    if (part.core == 18) return {"PCLAT", "BRG"};
    return {};
}

std::string Replaced(std::string text, const std::string& from, const std::string& to) {
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

}  // namespace

std::vector<std::string> Text_and_name_combinations(const Random_part& part) {
    std::vector<std::string> combinations;
    for (const char* form : {"written", "named"})
        for (const char* target : {"an integer", "a FLOAT"})
            if (part.core != 12 || std::string(target) != "a FLOAT")
                combinations.push_back(std::string("a float constant in exponent form (") + form +
                                       ") as the whole value of " + target);
    if (part.core != 12) {
        combinations.push_back("a float constant in exponent form in a FLOAT expression");
        combinations.push_back("PEEK of a named constant address");
    }
    for (const auto& t : Number_texts)
        if (std::find(combinations.begin(), combinations.end(), t.feature) == combinations.end())
            combinations.push_back(t.feature);
    combinations.push_back("a variable named as a constant's byte name (refused)");
    combinations.push_back("a constant named as another constant's byte name (refused)");
    combinations.push_back("a constant whose byte name is another constant's (refused)");
    if (!Header_stems(part).empty()) combinations.push_back("a constant whose byte name the device header has (refused)");
    if (part.core == 12)
        for (const auto& t : Twelve_bit_floats)
            if (std::find(combinations.begin(), combinations.end(), t.feature) == combinations.end())
                combinations.push_back(t.feature);
    if (part.core == 14) {
        for (const std::string& name : Sixteen_bit_register_names)
            combinations.push_back("a handler variable named " + name + " (a 16-bit core register)");
        combinations.push_back("a constant whose byte name is a handler variable's (refused)");
    }
    return combinations;
}

namespace random_program {

// On the 14-bit core the handler counts its runs in one or two variables of
// its own named as 16-bit core registers: a handler that took them for
// registers would put their values back as it returns (or name a register
// the part has not), and the count would fall behind VH_N.
void Generator::Add_register_named_handler_variables(std::vector<std::string>& handler_lines) {
    if (part_.core != 14) return;
    std::vector<std::string> names = Sixteen_bit_register_names, chosen;
    const int count = faults_rng_.chance(85) ? 2 : 1;
    for (int n = 0; n < count; ++n) {
        const std::size_t at = static_cast<std::size_t>(faults_rng_.below(static_cast<int>(names.size())));
        chosen.push_back(names[at]);
        names.erase(names.begin() + static_cast<std::ptrdiff_t>(at));
    }
    std::vector<std::string> counting;
    for (const std::string& name : chosen) {
        // (A WORD's high byte is nameH: PROD is a BYTE beside PRODH.)
        const bool high_taken = std::find(chosen.begin(), chosen.end(), name + "H") != chosen.end();
        const bool word = faults_rng_.chance(50) && !high_taken;
        const int var = Add(name, word ? Kind::word : Kind::byte, 0, true);
        vars_[static_cast<std::size_t>(var)].hidden = true;
        counting.push_back(name + " = " + name + " + 1");
        counting.push_back("IF " + name + " <> VH_N THEN VH_BAD = VH_BAD + 1");
        Feature("a handler variable named " + name + " (a 16-bit core register)");
    }
    // After the handler's count of its runs.
    const auto after = std::find(handler_lines.begin(), handler_lines.end(), "VH_N = VH_N + 1");
    handler_lines.insert(after + 1, counting.begin(), counting.end());
    Keep_features(true);
}

// A float constant written with an exponent (or named so) as the whole value
// of an integer or a FLOAT, or beside a variable in a FLOAT expression.
std::optional<Unit> Generator::Exponent_statement(const std::string& combination) {
    const auto& [text, exact] = rng_.one_of(Exponent_texts);
    const bool named = combination.find("(named)") != std::string::npos;
    const bool into_float = combination.find("FLOAT") != std::string::npos;
    if (into_float && !families_.floats) return std::nullopt;
    std::vector<int> targets = into_float ? Of(Kind::floating) : Of(Kind::byte);
    if (!into_float) {
        const auto words = Of(Kind::word);
        targets.insert(targets.end(), words.begin(), words.end());
    }
    if (targets.empty()) return std::nullopt;
    const int target = rng_.one_of(targets);
    const Kind dest = vars_[static_cast<std::size_t>(target)].kind;
    Unit unit;
    std::function<std::optional<uint32_t>()> value;
    if (combination.ends_with("expression")) {
        // VF = V op K or K op V, with V a BYTE or WORD.
        if (no_products_) return std::nullopt;
        const std::vector<int> ints = Byte_and_word_operands();
        if (ints.empty()) return std::nullopt;
        Node constant = Float_literal_node(text);
        if (rng_.chance(50)) constant = Named_literal(std::move(constant));
        const Node e = Beside_integer(std::move(constant), ints);
        unit.text = vars_[static_cast<std::size_t>(target)].name + " = " + Print(e, true);
        value = [this, e]() -> std::optional<uint32_t> {
            Float_model m(vars_, true, Root_step(e));
            const Float_held h = m.Eval(e);
            if (!m.ok) return std::nullopt;
            return Float_bits(h.is_float ? h.f : static_cast<float>(h.integer()));
        };
    } else {
        const int64_t whole = static_cast<int64_t>(std::trunc(exact));
        if (dest != Kind::floating && static_cast<uint64_t>(whole) > Mask(Bits(dest))) return std::nullopt;
        unit.text = vars_[static_cast<std::size_t>(target)].name + " = " + (named ? Named(text) : text);
        const uint32_t v = dest == Kind::floating ? Float_bits(static_cast<float>(exact))
                                                  : static_cast<uint32_t>(whole) & Mask(Bits(dest));
        value = [v]() -> std::optional<uint32_t> { return v; };
        // An integer target says what it cuts, and nothing when the value is whole.
        if (dest != Kind::floating && exact != static_cast<double>(whole))
            unit.warnings.push_back({0, "Value will be truncated to " + std::to_string(whole) + " in order to fit a " +
                                            Kind_text(dest) + " variable"});
    }
    unit.lines.push_back(unit.text);
    unit.run = [this, target, value] {
        const auto v = value();
        if (!v) return false;
        Set(target, 0, *v);
        return true;
    };
    Feature(combination);
    return unit;
}

// PEEK of a named constant that holds the address of a variable placed
// with AT: the low byte of its first element, into a BYTE or WORD.
std::optional<Unit> Generator::Peek_statement() {
    std::vector<int> placed;
    for (std::size_t i = 0; i < vars_.size(); ++i)
        if (vars_[i].at >= 0) placed.push_back(static_cast<int>(i));
    std::vector<int> targets = Of(Kind::byte);
    const auto words = Of(Kind::word);
    targets.insert(targets.end(), words.begin(), words.end());
    if (placed.empty() || targets.empty()) return std::nullopt;
    const int source = rng_.one_of(placed), target = rng_.one_of(targets);
    Unit unit;
    unit.text = vars_[static_cast<std::size_t>(target)].name + " = PEEK " +
                Named(std::to_string(vars_[static_cast<std::size_t>(source)].at));
    unit.lines.push_back(unit.text);
    unit.run = [this, source, target] {
        Set(target, 0, vars_[static_cast<std::size_t>(source)].values[0] & 0xFFu);
        return true;
    };
    Feature("PEEK of a named constant address");
    return unit;
}

void Generator::Add_late_statements(std::vector<Unit>& units) {
    std::vector<std::string> all;
    for (const std::string& c : Text_and_name_combinations(part_))
        if (c.starts_with("a float constant in exponent form")) all.push_back(c);
    std::swap(rng_, faults_rng_);
    const int wanted = rng_.between(1, 2);
    const int start = rng_.below(static_cast<int>(all.size()));
    int made = 0;
    for (std::size_t n = 0; n < all.size() && made < wanted; ++n) {
        const Draw_mark mark = Mark();
        auto unit = Exponent_statement(all[(static_cast<std::size_t>(start) + n) % all.size()]);
        const bool taken = unit && Take(*unit);
        Keep_features(taken);
        if (!taken) {
            Undo(mark);
            continue;
        }
        units.push_back(std::move(*unit));
        ++made;
    }
    std::swap(rng_, faults_rng_);
    // The PEEK from a stream of its own again: the refusals drawn later stay
    // as they were without it.
    Rng peek_rng(program_.seed ^ 0x7065656Bull);
    std::swap(rng_, peek_rng);
    if (wide() && rng_.chance(60)) {
        auto unit = Peek_statement();
        const bool taken = unit && Take(*unit);
        Keep_features(taken);
        if (taken) units.push_back(std::move(*unit));
    }
    std::swap(rng_, peek_rng);
}

void Generator::Declare_high_byte_constant() {
    if (!faults_rng_.chance(50)) return;
    high_byte_stem_ = "RB_C";
    const std::string value = std::to_string(faults_rng_.between(0, 255));
    constant_lines_.push_back(faults_rng_.chance(50) ? "SYMBOL RB_CH = " + value : "RB_CH CON " + value);
}

// A line the compiler must refuse, put into the finished program by
// itself (each such line costs a compile of the whole program: one at most
// is drawn): a number text that is none, a constant whose byte name (nameH,
// nameHH, nameHHH) another name has, or on the 12-bit core an expression it
// would compute in floating point.
void Generator::Add_text_and_name_refusals() {
    Rng& rng = faults_rng_;
    const auto& lines = program_.lines;
    const int end = static_cast<int>(std::find(lines.begin(), lines.end(), "RB_END:") - lines.begin());
    const auto names = [&](Kind kind) {
        std::vector<std::string> found;
        for (int i : Of(kind)) found.push_back(vars_[static_cast<std::size_t>(i)].name);
        return found;
    };
    const auto bytes = names(Kind::byte), words = names(Kind::word);
    const auto refuse = [&](int after, const std::string& line, const std::string& error, const std::string& feature) {
        program_.refusals.push_back({after, line, error, feature});
        Feature(feature);
        Keep_features(true);
    };
    // The kinds of refusal the program can take; one of them is drawn.
    std::vector<std::function<void()>> kinds;
    const auto text_of = [&](const std::vector<Refused_text>& table) {
        return [&, table] {
            // A feature, then one of its lines: each feature as likely.
            std::vector<std::string> features;
            for (const auto& t : table)
                if (std::find(features.begin(), features.end(), t.feature) == features.end()) features.push_back(t.feature);
            const std::string feature = rng.one_of(features);
            std::vector<Refused_text> rows;
            std::copy_if(table.begin(), table.end(), std::back_inserter(rows),
                         [&](const Refused_text& t) { return t.feature == feature; });
            const Refused_text& t = rng.one_of(rows);
            std::string line = Replaced(t.line, "{B}", rng.one_of(bytes));
            line = Replaced(line, "{C}", rng.one_of(bytes));
            line = Replaced(line, "{W}", rng.one_of(words));
            refuse(end, line, t.error, t.feature);
        };
    };
    if (!bytes.empty() && !words.empty()) {
        kinds.push_back(text_of(Number_texts));
        if (part_.core == 12) kinds.push_back(text_of(Twelve_bit_floats));
    }

    // The program's constants with byte names: above 255 (nameH), above
    // 65535, negative or a fraction (nameH, nameHH and nameHHH). A DIM or
    // another constant of such a name after it is refused.
    std::vector<std::pair<std::string, std::vector<std::string>>> constants;
    for (const auto& [value, named] : named_) {
        const double x = std::stod(value);
        const bool fraction = x != std::trunc(x);
        // (A whole number written with a point: whether it has byte names is
        // the compiler's choice.)
        if (value.find_first_of(".E") != std::string::npos && !fraction) continue;
        std::vector<std::string> suffixes;
        if (fraction || x < 0 || x > 65535) suffixes = {"H", "HH", "HHH"};
        else if (x > 255) suffixes = {"H"};
        if (!suffixes.empty()) constants.emplace_back(named.first, suffixes);
    }
    if (!constants.empty())
        kinds.push_back([&] {
            const auto& [name, suffixes] = rng.one_of(constants);
            const std::string byte_name = name + rng.one_of(suffixes);
            const int declared = static_cast<int>(std::find_if(lines.begin(), lines.end(), [&](const std::string& l) {
                                                      return l.starts_with("SYMBOL " + name + " =") ||
                                                             l.starts_with(name + " CON ");
                                                  }) - lines.begin());
            // (SYMBOL says a name declared before is a "Duplicate
            // Declaration", DIM and CON a "Duplicate Variable".)
            const int form = rng.below(3);
            const std::string line = form == 0   ? "DIM " + byte_name + " AS " + (rng.chance(50) ? "BYTE" : "WORD")
                                     : form == 1 ? "SYMBOL " + byte_name + " = " + std::to_string(rng.between(0, 300))
                                                 : byte_name + " CON " + std::to_string(rng.between(0, 300));
            refuse(declared + 1, line, (form == 1 ? "Duplicate Declaration '" : "Duplicate Variable '") + byte_name + "'",
                   form == 0 ? "a variable named as a constant's byte name (refused)"
                             : "a constant named as another constant's byte name (refused)");
        });

    // A constant with a high byte named as the stem of a header name, of the
    // program's constant RB_CH, or of a handler variable's name that ends in
    // H (PRODH).
    static const std::vector<std::string> values = {"300", "1000", "-1", "70000", "1.5"};
    const auto declaration = [&](const std::string& stem) {
        const std::string value = rng.one_of(values);
        return value.starts_with("-") || rng.chance(50) ? "SYMBOL " + stem + " = " + value : stem + " CON " + value;
    };
    const std::vector<std::string> header_stems = Header_stems(part_);
    if (!header_stems.empty())
        kinds.push_back([&] {
            const std::string stem = rng.one_of(header_stems);
            refuse(end, declaration(stem),
                   "'" + stem + "H' is a name the " + part_.device + " assembler header already defines. Choose another name",
                   "a constant whose byte name the device header has (refused)");
        });
    if (!high_byte_stem_.empty())
        kinds.push_back([&] {
            refuse(end, declaration(high_byte_stem_), "Duplicate Variable '" + high_byte_stem_ + "H'",
                   "a constant whose byte name is another constant's (refused)");
        });
    std::vector<std::string> handler_stems;
    for (const Variable& v : vars_)
        if (part_.core == 14 && v.handler && v.name.ends_with("H") &&
            std::none_of(vars_.begin(), vars_.end(),
                         [&](const Variable& o) { return o.name == v.name.substr(0, v.name.size() - 1); }))
            handler_stems.push_back(v.name.substr(0, v.name.size() - 1));
    if (!handler_stems.empty())
        kinds.push_back([&] {
            const std::string stem = rng.one_of(handler_stems);
            refuse(end, declaration(stem), "Duplicate Variable '" + stem + "H'",
                   "a constant whose byte name is a handler variable's (refused)");
        });
    if (!kinds.empty()) rng.one_of(kinds)();
}

}  // namespace random_program
}  // namespace quarlo::test
