// The random programs' conditions, blocks and loops (Random_generator.h):
// IF ... ELSE, chains of IF that stand for ELSEIF and SELECT CASE (which
// this BASIC has not), FOR, WHILE and REPEAT.
//
// A block records the path it took: each has a path counter of its own
// (RB_K1, RB_K2, ...) that its branches and passes add to (1 for a THEN, 16
// for an ELSE, the arm's number in a chain, 1 a pass of a loop), and the
// test compares the counters, as it compares every other variable, with
// what the model counted.
#include <algorithm>
#include <cmath>
#include <iomanip>
#include <limits>
#include <sstream>

#include "support/Random_generator.h"

namespace quarlo::test::random_program {

namespace {

constexpr int64_t Int32_max = std::numeric_limits<int32_t>::max();
constexpr int64_t Int32_min = std::numeric_limits<int32_t>::min();

// A variable's value as comparisons take it: a DWORD signed, the others
// unsigned.
int64_t Compared_value(const Variable& v, uint32_t x) {
    return v.kind == Kind::dword ? static_cast<int64_t>(static_cast<int32_t>(x)) : static_cast<int64_t>(x);
}

// A constant written in decimal, with a minus before a negative one.
Node Decimal_literal(int64_t v) {
    Node n;
    n.type = Node::Type::literal;
    n.value = static_cast<uint32_t>(v < 0 ? -v : v);
    n.literal_sign = v < 0 ? '-' : ' ';
    n.text = std::to_string(n.value);
    return n;
}

std::string Joined(const std::vector<std::string>& lines) {
    std::string text;
    for (const auto& line : lines) text += (text.empty() ? "" : " : ") + line;
    return text;
}

}  // namespace

// ---- conditions -------------------------------------------------------------------------

// An operand of a relation: a variable of any kind, a bit of one, an array
// element, a two-operand expression (compared as a WORD) or a constant
// (filled in beside the other operand: Constant_beside).
Node Generator::Condition_operand(bool handler, bool constant_allowed) {
    std::vector<Kind> kinds = {Kind::bit, Kind::byte, Kind::word};
    if (wide()) kinds.push_back(Kind::dword);
    if (families_.floats && !handler) kinds.push_back(Kind::floating);
    const int pick = rng_.below(100);
    if (constant_allowed && pick < 25) {
        Node n;
        n.type = Node::Type::literal;
        return n;
    }
    if (pick >= 25 && pick < 31 && !handler && families_.bits) {
        std::vector<int> pool;
        for (Kind k : {Kind::byte, Kind::word, Kind::dword}) {
            const auto of = Of(k);
            pool.insert(pool.end(), of.begin(), of.end());
        }
        Node n = Variable_node(rng_.one_of(pool));
        n.bit = rng_.below(Bits(vars_[static_cast<std::size_t>(n.var)].kind));
        return n;
    }
    if (pick >= 31 && pick < 37 && !handler && !Arrays().empty()) {
        Node n;
        n.type = Node::Type::element;
        n.var = rng_.one_of(Arrays());
        n.op = vars_[static_cast<std::size_t>(n.var)].name;
        Index(n, vars_[static_cast<std::size_t>(n.var)]);
        return n;
    }
    if (pick >= 37 && pick < 45) {
        // A two-operand expression of the plain operators.
        static const std::vector<std::string> ops = {"+", "-", "*", "&", "|", "^", "<<", ">>", "MAX", "MIN"};
        std::vector<int> pool = Of(Kind::byte, handler);
        const auto words = Of(Kind::word, handler);
        pool.insert(pool.end(), words.begin(), words.end());
        Node e;
        e.type = Node::Type::binary;
        e.op = rng_.one_of(ops);
        if (no_products_ && e.op == "*") e.op = "+";
        e.kids.push_back(Variable_node(rng_.one_of(pool)));
        e.kids.push_back(e.op == "<<" || e.op == ">>" ? Literal_node(static_cast<uint32_t>(rng_.between(1, 7)))
                         : rng_.chance(50)            ? Variable_node(rng_.one_of(pool))
                                                      : Literal_node(static_cast<uint32_t>(rng_.between(1, 300))));
        return e;
    }
    for (int tries = 0; tries < 10; ++tries) {
        const auto of = Of(rng_.one_of(kinds), handler);
        if (!of.empty()) return Variable_node(rng_.one_of(of));
    }
    return Variable_node(rng_.one_of(Of(Kind::byte, handler)));
}

// A constant fit to stand beside the other operand of its relation: near
// the other's value now (so that either outcome comes), within its range;
// sometimes written with a minus (against an unsigned operand only in =
// and <>, where it is taken as its two's complement with a warning).
void Generator::Constant_beside(Node& constant, const Node& other, const std::string& op) {
    std::string kind = "WD";
    int64_t now = 0;
    if (other.type == Node::Type::variable && other.bit >= 0) {
        kind = "BI";
    } else if (other.type == Node::Type::variable) {
        const Variable& v = vars_[static_cast<std::size_t>(other.var)];
        kind = v.kind == Kind::bit ? "BI" : v.kind == Kind::byte ? "BT" : v.kind == Kind::word ? "WD"
               : v.kind == Kind::dword                            ? "D"
                                                                  : "FL";
        now = v.kind == Kind::floating ? static_cast<int64_t>(As_float(v.values[0])) : Compared_value(v, v.values[0]);
    } else if (other.type == Node::Type::element) {
        const Variable& v = vars_[static_cast<std::size_t>(other.var)];
        kind = v.kind == Kind::byte ? "BT" : "WD";
        const int index = Element_index(other, vars_);
        if (index >= 0 && index < v.elements) now = v.values[static_cast<std::size_t>(index)];
    } else {
        now = Expression_value(other, Kind::word, 16, vars_, nullptr).value_or(0);
    }
    const int64_t top = kind == "BI" ? 1 : kind == "BT" ? 255 : kind == "WD" ? 65535 : Int32_max;
    const int64_t bottom = kind == "D" || kind == "FL" ? Int32_min + 1 : 0;
    if (kind == "FL" && rng_.chance(40)) {
        static const std::vector<std::string> texts = {"0.5", "1.5", "2.25", "10.5", "100.25", "7.0", "12.0"};
        constant = Float_literal_node(rng_.one_of(texts));
        return;
    }
    if (kind != "FL" && rng_.chance(18)) {
        // A floating-point constant beside an integer operand, compared by
        // its value: whole or with a fraction, near the operand's value or
        // its type's ends; negative only beside a DWORD (beside an unsigned
        // operand the sign is refused or taken as a two's complement).
        static const std::vector<double> fractions = {0.0, 0.5, 0.25, 0.75};
        const int near = rng_.below(10);
        const int64_t whole = near < 7 ? now + rng_.between(-1, 1) : near < 9 ? top : bottom;
        const double fraction = rng_.one_of(fractions);
        double x = static_cast<double>(whole) + (rng_.chance(50) ? fraction : -fraction);
        x = std::clamp(x, kind == "D" ? -2147483647.75 : 0.0, static_cast<double>(top) + 0.75);
        if (kind == "D" && x >= 0 && rng_.chance(25)) x = -x - 0.5;
        std::ostringstream text;
        text << std::fixed << std::setprecision(2) << x;
        std::string t = text.str();
        if (t.ends_with("0")) t.pop_back();
        constant = Float_literal_node(t);
        if (Name_it(30)) {
            constant = Named_literal(std::move(constant));
            Feature("a named constant in a condition");
        }
        if (near >= 7) Feature("a float constant at its operand type's end");
        if (x < 0) Feature("a negative float constant beside a DWORD");
        if (other.type == Node::Type::element) Feature("a float constant beside an array element");
        return;
    }
    int64_t v = rng_.chance(60) ? now + rng_.between(-1, 1) : rng_.chance(50) ? rng_.between(0, 20) : now * 2 + 3;
    if (kind == "FL") v = std::clamp<int64_t>(v, -1000000, 1000000);
    v = std::clamp(v, bottom, top);
    const bool unsigned_side = kind == "BI" || kind == "BT" || kind == "WD";
    if (!unsigned_side && v >= 0 && rng_.chance(25)) v = -v - 1;
    const bool minus = (!unsigned_side && v < 0) || (unsigned_side && (op == "=" || op == "<>") && rng_.chance(60));
    constant.type = Node::Type::literal;
    if (minus && unsigned_side) {
        // Its two's complement at the operand's width is what it compares as.
        const int64_t magnitude = std::max<int64_t>(1, (top + 1 - v) % (top + 1));
        constant.value = static_cast<uint32_t>(magnitude);
        constant.literal_sign = '-';
    } else if (v < 0) {
        constant.value = static_cast<uint32_t>(-v);
        constant.literal_sign = '-';
    } else {
        constant.value = static_cast<uint32_t>(v);
        constant.literal_sign = ' ';
    }
    constant.text = std::to_string(constant.value);
    // A name stands for a negative constant beside a signed operand only
    // (beside an unsigned one the sign's warning is the literal's).
    if (!(minus && unsigned_side) && Name_it(25)) {
        constant = Named_literal(std::move(constant));
        Feature("a named constant in a condition");
    }
}

Condition Generator::Draw_condition(bool handler, int relations) {
    static const std::vector<std::string> ops = {"=", "<>", "<", "<=", ">", ">="};
    static const std::vector<std::string> joins = {"AND", "AND", "OR", "XOR"};
    Condition c;
    for (int r = 0; r < relations; ++r) {
        Relation rel;
        rel.left = Condition_operand(handler, false);
        if (rel.left.type == Node::Type::variable && rel.left.bit < 0 &&
            vars_[static_cast<std::size_t>(rel.left.var)].kind != Kind::floating && rng_.chance(8)) {
            // A bare operand: true when it is not zero.
            Feature("a bare operand as a relation");
        } else {
            rel.op = rng_.one_of(ops);
            rel.right = Condition_operand(handler, true);
            if (rel.right.type == Node::Type::literal) Constant_beside(rel.right, rel.left, rel.op);
            // An ordered relation of a negative constant with an unsigned
            // operand is refused: none is made.
            if (rel.right.literal_sign == '-' && rel.op != "=" && rel.op != "<>") {
                const std::string k = Operand_class(rel.left, vars_);
                if (k == "BIT" || k == "BYTE" || k == "WORD" || k == "a bit of a variable" || k == "an element" ||
                    k == "an expression")
                    rel.op = rng_.chance(50) ? "=" : "<>";
            }
            if (rng_.chance(35)) std::swap(rel.left, rel.right);
            // Every pair of kinds and constants is a feature of its own; the
            // other operands, one each.
            static const std::set<std::string> kinds = {"BIT", "BYTE", "WORD", "DWORD", "FLOAT",
                                                        "a constant", "a signed constant", "a float constant"};
            std::string a = Operand_class(rel.left, vars_), b = Operand_class(rel.right, vars_);
            if (a > b) std::swap(a, b);
            if (kinds.contains(a) && kinds.contains(b)) Feature("a comparison of " + a + " with " + b);
            for (const std::string& k : {a, b})
                if (!kinds.contains(k)) Feature(k + " in a comparison");
        }
        if (rng_.chance(15)) {
            rel.negated = true;
            Feature("NOT");
        }
        c.relations.push_back(std::move(rel));
        if (r > 0) {
            c.joins.push_back(rng_.one_of(joins));
            Feature(c.joins.back());
        }
    }
    return c;
}

// ---- blocks -----------------------------------------------------------------------------

int Generator::New_counter() {
    if (counters_ >= (wide() ? 8 : 3)) return -1;
    ++counters_;
    const int k = Add("RB_K" + std::to_string(counters_), Kind::byte);
    vars_[static_cast<std::size_t>(k)].counter = true;
    return k;
}

Unit Generator::Counter_line(int counter, uint32_t add) {
    Unit unit;
    const std::string& name = vars_[static_cast<std::size_t>(counter)].name;
    unit.text = name + " = " + name + " + " + std::to_string(add);
    unit.lines.push_back(unit.text);
    unit.run = [this, counter, add] {
        Set(counter, 0, (vars_[static_cast<std::size_t>(counter)].values[0] + add) & 255u);
        return true;
    };
    return unit;
}

// The statements of a body: each drawn until it can run here (the block
// runs them again where they stand).
std::vector<Unit> Generator::Body(int depth, int statements, bool one_line) {
    std::vector<Unit> body;
    for (int tries = 0; static_cast<int>(body.size()) < statements && tries < statements * 30; ++tries) {
        const std::size_t features = pending_.size();
        const Draw_mark mark = Mark();
        auto unit = Statement(depth + 1);
        if (!unit || (one_line && !unit->one_line) || !Try(*unit)) {
            pending_.resize(features);
            Undo(mark);
            continue;
        }
        body.push_back(std::move(*unit));
    }
    return body;
}

// Head lines, then the units' lines (their warnings kept with them).
Unit Generator::Block(const std::vector<std::string>& head, const std::vector<Unit>& units) {
    Unit block;
    block.lines = head;
    for (const Unit& u : units) {
        for (Random_warning w : u.warnings) {
            w.line += static_cast<int>(block.lines.size());
            block.warnings.push_back(w);
        }
        block.lines.insert(block.lines.end(), u.lines.begin(), u.lines.end());
    }
    block.one_line = false;
    return block;
}

namespace {

bool Run_all(const std::vector<Unit>& units) {
    for (const Unit& u : units)
        if (!u.run()) return false;
    return true;
}

}  // namespace

// The longest line the compiler reads whole.
constexpr std::size_t Longest_line = 250;

std::optional<Unit> Generator::If_statement(int depth) {
    const Condition c = Draw_condition(false, rng_.between(1, wide() ? 3 : 2));
    const int counter = New_counter();
    if (counter < 0) return std::nullopt;
    const bool one_line = rng_.chance(40);
    std::vector<Unit> then_units = Body(depth, rng_.between(0, wide() ? 2 : 1), one_line);
    then_units.insert(then_units.begin(), Counter_line(counter, 1));
    std::vector<Unit> else_units;
    const bool with_else = rng_.chance(55);
    if (with_else) {
        else_units = Body(depth, rng_.between(0, wide() ? 2 : 1), one_line);
        else_units.insert(else_units.begin(), Counter_line(counter, 16));
        Feature("IF with ELSE");
    }
    const std::string head = "IF " + Print(c) + " THEN";
    Unit unit;
    std::string line;
    if (one_line) {
        std::vector<std::string> then_lines, else_lines;
        for (const Unit& u : then_units) then_lines.insert(then_lines.end(), u.lines.begin(), u.lines.end());
        for (const Unit& u : else_units) else_lines.insert(else_lines.end(), u.lines.begin(), u.lines.end());
        line = head + " " + Joined(then_lines);
        if (with_else) line += " ELSE " + Joined(else_lines);
    }
    // (The compiler reads no more than 250 characters of a line: a longer
    // one is written as a block.)
    if (one_line && line.size() <= Longest_line) {
        unit.lines.push_back(line);
        for (const Unit& u : then_units)
            for (Random_warning w : u.warnings) unit.warnings.push_back({0, w.text, w.optional});
        for (const Unit& u : else_units)
            for (Random_warning w : u.warnings) unit.warnings.push_back({0, w.text, w.optional});
        unit.one_line = false;
        Feature("IF on one line");
    } else {
        std::vector<Unit> all = then_units;
        if (with_else) {
            Unit else_line;
            else_line.lines.push_back("ELSE");
            all.push_back(else_line);
            all.insert(all.end(), else_units.begin(), else_units.end());
        }
        Unit end;
        end.lines.push_back("ENDIF");
        all.push_back(end);
        unit = Block({head}, all);
        Feature("IF block");
    }
    if (const std::string w = Condition_warning(c, vars_); !w.empty()) {
        unit.warnings.push_back({0, w});
        Feature("a signed constant against an unsigned operand (a warning)");
    }
    if (depth > 0) Feature("a block inside a block");
    unit.text = head;
    unit.run = [this, c, then_units, else_units, with_else] {
        const auto holds = Holds(c, vars_);
        if (!holds) return false;
        if (*holds) return Run_all(then_units);
        return !with_else || Run_all(else_units);
    };
    return unit;
}

// A chain of IF ... ELSE IF ... ELSE on one variable, as ELSEIF and SELECT
// CASE would be written: arms of a value, a range and a list of values, and
// the last ELSE for the other values.
std::optional<Unit> Generator::Choice_chain(int depth) {
    std::vector<int> pool;
    for (Kind k : Integer_kinds()) {
        const auto of = Of(k);
        pool.insert(pool.end(), of.begin(), of.end());
    }
    const int x = rng_.one_of(pool);
    const Variable selector = vars_[static_cast<std::size_t>(x)];
    const int64_t now = Compared_value(selector, selector.values[0]);
    const int64_t top = selector.kind == Kind::byte ? 255 : selector.kind == Kind::word ? 65535 : Int32_max;
    const int64_t bottom = selector.kind == Kind::dword ? Int32_min + 1 : 0;
    auto near = [&] { return std::clamp<int64_t>(now + rng_.between(-3, 3), bottom, top); };
    auto relation = [&](const std::string& op, int64_t v) {
        Relation r;
        r.left = Variable_node(x);
        r.op = op;
        r.right = Decimal_literal(v);
        return r;
    };
    const int counter = New_counter();
    if (counter < 0) return std::nullopt;
    const int arms = rng_.between(2, wide() ? 4 : 3);
    std::vector<Condition> conditions;
    for (int a = 0; a < arms; ++a) {
        Condition c;
        const int form = rng_.below(3);
        if (form == 0) {
            c.relations.push_back(relation("=", near()));
            Feature("a chain arm of one value (as CASE)");
        } else if (form == 1) {
            const int64_t low = near(), high = std::clamp<int64_t>(low + rng_.between(0, 4), bottom, top);
            c.relations.push_back(relation(">=", low));
            c.relations.push_back(relation("<=", high));
            c.joins.push_back("AND");
            Feature("a chain arm of a range (as CASE a TO b)");
        } else {
            const int values = rng_.between(2, 3);
            for (int i = 0; i < values; ++i) {
                c.relations.push_back(relation("=", near()));
                if (i > 0) c.joins.push_back("OR");
            }
            Feature("a chain arm of a list of values (as CASE a, b)");
        }
        conditions.push_back(std::move(c));
    }
    const bool last_else = rng_.chance(70);
    std::vector<std::vector<Unit>> bodies;
    for (int a = 0; a <= arms; ++a) {
        if (a == arms && !last_else) break;
        std::vector<Unit> body = Body(depth, rng_.between(0, 1), false);
        body.insert(body.begin(), Counter_line(counter, static_cast<uint32_t>(a + 1)));
        bodies.push_back(std::move(body));
    }
    std::vector<Unit> all;
    auto line = [](const std::string& text) {
        Unit u;
        u.lines.push_back(text);
        return u;
    };
    for (int a = 0; a < arms; ++a) {
        if (a > 0) all.push_back(line("IF " + Print(conditions[static_cast<std::size_t>(a)]) + " THEN"));
        all.insert(all.end(), bodies[static_cast<std::size_t>(a)].begin(), bodies[static_cast<std::size_t>(a)].end());
        if (a + 1 < arms || last_else) all.push_back(line("ELSE"));
    }
    if (last_else) {
        all.insert(all.end(), bodies.back().begin(), bodies.back().end());
        Feature("the chain's last ELSE (as CASE ELSE)");
    }
    for (int a = 0; a < arms; ++a) all.push_back(line("ENDIF"));
    const std::string head = "IF " + Print(conditions[0]) + " THEN";
    Unit unit = Block({head}, all);
    for (const Condition& c : conditions)
        if (!Condition_warning(c, vars_).empty()) return std::nullopt;
    Feature("IF ... ELSE IF chains (as ELSEIF)");
    if (depth > 0) Feature("a block inside a block");
    unit.text = head + " (a chain of " + std::to_string(arms) + " arms on " + selector.name + ")";
    unit.run = [this, conditions, bodies, arms, last_else] {
        for (int a = 0; a < arms; ++a) {
            const auto holds = Holds(conditions[static_cast<std::size_t>(a)], vars_);
            if (!holds) return false;
            if (*holds) return Run_all(bodies[static_cast<std::size_t>(a)]);
        }
        return !last_else || Run_all(bodies.back());
    };
    return unit;
}

// FOR var = start TO limit [STEP [-]step] ... NEXT [var] on a BYTE, WORD or
// DWORD counter, started near its type's limits, up or down, by constant
// and variable steps. The limit is tested before each pass (a BYTE or WORD
// counter compares unsigned, a DWORD signed); the step is added after it,
// and a step that takes the counter past its type's top (below 0, below
// -2147483648 for a DWORD counting down) ends the loop with the counter
// holding what the addition left.
std::optional<Unit> Generator::For_statement(int depth) {
    const Kind kind = rng_.one_of(Integer_kinds());
    const auto counters = Of(kind);
    if (counters.empty()) return std::nullopt;
    const int x = rng_.one_of(counters);
    const std::string counter_name = vars_[static_cast<std::size_t>(x)].name;
    const bool up = rng_.chance(62);
    const bool dword = kind == Kind::dword;
    const int64_t top = kind == Kind::byte ? 255 : kind == Kind::word ? 65535 : Int32_max;
    const int64_t bottom = dword ? Int32_min : 0;
    // The step: a constant, or a variable (read at every NEXT).
    int step_var = -1;
    int64_t step = 1;
    if (rng_.chance(25)) {
        std::vector<int> pool;
        for (Kind k : dword ? std::vector<Kind>{Kind::byte, Kind::word, Kind::dword} : std::vector<Kind>{Kind::byte, Kind::word})
            for (int i : Of(k))
                if (i != x) {
                    const Variable& v = vars_[static_cast<std::size_t>(i)];
                    const int64_t s = Compared_value(v, v.values[0]);
                    if (s >= 1 && s <= (dword ? 100000000 : top)) pool.push_back(i);
                }
        if (!pool.empty()) {
            step_var = rng_.one_of(pool);
            step = Compared_value(vars_[static_cast<std::size_t>(step_var)], vars_[static_cast<std::size_t>(step_var)].values[0]);
            Feature("FOR with a variable STEP");
        }
    }
    if (step_var < 0 && rng_.chance(50)) {
        static const std::vector<int64_t> steps = {2, 3, 5, 7, 100, 255};
        step = rng_.one_of(steps);
        if (kind != Kind::byte && rng_.chance(30)) step = rng_.one_of(std::vector<int64_t>{300, 1000, 65535});
        if (dword && rng_.chance(30)) step = rng_.one_of(std::vector<int64_t>{100000, 65536, 1000000000});
        Feature("FOR with a STEP above 1");
    }
    // Start and limit: near the type's ends, across 0 on a DWORD, or
    // anywhere, for 0 to 5 passes.
    const int passes = rng_.between(0, 5);
    int64_t start, limit;
    const int plan = rng_.below(4);
    if (plan == 0) {
        // At the end the step runs into.
        limit = up ? top - rng_.below(3) : bottom + rng_.below(3);
        start = up ? limit - step * std::max(0, passes - 1) - rng_.below(2) : limit + step * std::max(0, passes - 1) + rng_.below(2);
        if (rng_.chance(40)) limit = up ? top : bottom;
    } else if (plan == 1 && dword) {
        start = up ? -static_cast<int64_t>(rng_.between(1, 6)) : rng_.between(1, 6);
        limit = up ? start + step * passes - 1 : start - step * passes + 1;
        Feature("FOR across 0 on a DWORD");
    } else {
        start = rng_.between(0, kind == Kind::byte ? 200 : 60000);
        if (dword && rng_.chance(30)) start = rng_.chance(50) ? Int32_max - rng_.below(20) : Int32_min + rng_.below(20);
        limit = up ? start + step * passes - 1 - rng_.below(2) : start - step * passes + 1 + rng_.below(2);
        if (passes == 0) limit = up ? start - 1 - rng_.below(3) : start + 1 + rng_.below(3);
    }
    start = std::clamp(start, bottom, top);
    limit = std::clamp(limit, bottom, top);
    if (!dword && start < 0) return std::nullopt;
    // The limit: a constant, a variable (read at every test) or an
    // expression (worked out once, into a WORD, or a DWORD when it holds one).
    Node limit_node;
    std::string limit_text = dword && limit < 0 ? "-" + std::to_string(-limit) : std::to_string(limit);
    int limit_var = -1;
    const int limit_form = rng_.below(100);
    if (limit_form < 20) {
        std::vector<int> pool;
        for (int i : Of(kind))
            if (i != x && i != step_var) pool.push_back(i);
        if (!pool.empty()) {
            limit_var = rng_.one_of(pool);
            limit_text = vars_[static_cast<std::size_t>(limit_var)].name;
            Feature("FOR with a variable limit");
        }
    } else if (limit_form < 32 && !dword) {
        std::vector<int> pool;
        for (int i : Of(Kind::byte))
            if (i != x && i != step_var) pool.push_back(i);
        if (!pool.empty()) {
            const int v = rng_.one_of(pool);
            limit_node.type = Node::Type::binary;
            limit_node.op = "+";
            limit_node.kids.push_back(Variable_node(v));
            limit_node.kids.push_back(Literal_node(static_cast<uint32_t>(rng_.between(1, 9))));
            limit_text = Print(limit_node, true);
            Feature("FOR with a computed limit");
        }
    }
    // The start: a constant, or a variable's value taken to the counter's width.
    int start_var = -1;
    std::string start_text = dword && start < 0 ? "-" + std::to_string(-start) : std::to_string(start);
    if (rng_.chance(15)) {
        std::vector<int> pool;
        for (Kind k : Integer_kinds())
            for (int i : Of(k))
                if (i != x && i != step_var && i != limit_var) pool.push_back(i);
        if (!pool.empty()) {
            start_var = rng_.one_of(pool);
            start_text = vars_[static_cast<std::size_t>(start_var)].name;
            Feature("FOR with a variable start");
        }
    }
    // Constants written by their names.
    if (start_var < 0 && Name_it(30)) {
        start_text = Named(start_text);
        Feature("a named constant in a FOR head");
    }
    if (limit_var < 0 && limit_node.type != Node::Type::binary && Name_it(30)) {
        limit_text = Named(limit_text);
        Feature("a named constant in a FOR head");
    }
    std::string step_text = std::to_string(step);
    if (step_var < 0 && Name_it(30)) {
        step_text = Named(step_text);
        Feature("a named constant in a FOR head");
    }
    // Counting down by a constant, the step may be a named negative
    // constant written alone (drawn from the combinations' own stream).
    bool negative_step_named = false;
    if (!up && step_var < 0 && combinations_rng_.chance(20)) {
        std::swap(rng_, combinations_rng_);
        step_text = Named("-" + std::to_string(step));
        std::swap(rng_, combinations_rng_);
        negative_step_named = true;
        Feature(std::string("a negative named constant as the STEP of a ") + Kind_text(kind) + " counter");
    }
    const int path = New_counter();
    if (path < 0) return std::nullopt;
    const bool one_line = rng_.chance(25);
    std::vector<Unit> body = Body(depth, rng_.between(0, wide() ? 2 : 1), one_line);
    body.push_back(Counter_line(path, 1));
    std::string head = "FOR " + counter_name + " = " + start_text + " TO " + limit_text;
    if (step_var >= 0) head += std::string(" STEP ") + (up ? "" : "-") + vars_[static_cast<std::size_t>(step_var)].name;
    else if (negative_step_named) head += " STEP " + step_text;
    else if (step != 1 || !up) head += std::string(" STEP ") + (up ? "" : "-") + step_text;
    const bool named = rng_.chance(40);
    const std::string next = named ? "NEXT " + counter_name : "NEXT";
    if (named) Feature("NEXT naming its variable");
    Unit unit;
    std::string line;
    if (one_line) {
        std::vector<std::string> lines;
        for (const Unit& u : body) lines.insert(lines.end(), u.lines.begin(), u.lines.end());
        line = head + " : " + Joined(lines) + " : " + next;
    }
    if (one_line && line.size() <= Longest_line) {
        unit.lines.push_back(line);
        for (const Unit& u : body)
            for (Random_warning w : u.warnings) unit.warnings.push_back({0, w.text, w.optional});
        Feature("FOR on one line");
    } else {
        Unit end;
        end.lines.push_back(next);
        std::vector<Unit> all = body;
        all.push_back(end);
        unit = Block({head}, all);
    }
    unit.one_line = false;
    unit.text = head;
    Feature(std::string("FOR on a ") + Kind_text(kind));
    if (!up) Feature("FOR counting down");
    if (depth > 0) Feature("a block inside a block");
    const int cap = wide() ? 8 : 6;
    unit.run = [this, x, kind, up, dword, top, step_var, step, limit_var, limit_node, limit, start_var, start, body,
                cap] {
        const std::set<int> held = {x, step_var, limit_var};
        // The start, then the limit worked out once.
        uint32_t c;
        if (start_var >= 0) {
            c = vars_[static_cast<std::size_t>(start_var)].values[0] & Mask(Bits(kind));
        } else {
            c = static_cast<uint32_t>(start) & Mask(Bits(kind));
        }
        Set(x, 0, c);
        int64_t computed_limit = limit;
        if (limit_node.type == Node::Type::binary) {
            const auto v = Expression_value(limit_node, Kind::word, 16, vars_, nullptr);
            if (!v) return false;
            computed_limit = *v;
        }
        const std::set<int> before = frozen_;
        for (int h : held)
            if (h >= 0) frozen_.insert(h);
        int passes = 0;
        bool ok = true;
        for (;;) {
            const Variable& counter = vars_[static_cast<std::size_t>(x)];
            const int64_t now = Compared_value(counter, counter.values[0]);
            int64_t lim = computed_limit;
            if (limit_var >= 0) lim = Compared_value(vars_[static_cast<std::size_t>(limit_var)], vars_[static_cast<std::size_t>(limit_var)].values[0]);
            if (up ? now > lim : now < lim) break;
            if (++passes > cap || ++loop_steps_ > (wide() ? 120 : 40)) {
                ok = false;
                break;
            }
            if (!Run_all(body)) {
                ok = false;
                break;
            }
            const int64_t s = step_var >= 0 ? Compared_value(vars_[static_cast<std::size_t>(step_var)],
                                                             vars_[static_cast<std::size_t>(step_var)].values[0])
                                            : step;
            if (s <= 0) {
                ok = false;
                break;
            }
            const int64_t current = Compared_value(vars_[static_cast<std::size_t>(x)], vars_[static_cast<std::size_t>(x)].values[0]);
            const int64_t next = up ? current + s : current - s;
            frozen_.erase(x);
            Set(x, 0, static_cast<uint32_t>(next) & Mask(Bits(kind)));
            frozen_.insert(x);
            if (dword ? (next > Int32_max || next < Int32_min) : (next > top || next < 0)) {
                Feature(up ? "FOR that ends past its type's top" : "FOR that ends below its type's bottom");
                break;
            }
        }
        frozen_ = before;
        if (ok && passes == 0) Feature("FOR that runs no time");
        return ok;
    };
    return unit;
}

// WHILE ... WEND or REPEAT ... UNTIL over a variable the body steps: the
// variable is set before the loop, the condition tests it (and sometimes
// another relation), the body's last statement steps it.
std::optional<Unit> Generator::While_statement(int depth, bool repeat) {
    const Kind kind = rng_.one_of(Integer_kinds());
    const auto pool = Of(kind);
    if (pool.empty()) return std::nullopt;
    const int x = rng_.one_of(pool);
    const Variable control = vars_[static_cast<std::size_t>(x)];
    const bool up = rng_.chance(60);
    const int64_t top = kind == Kind::byte ? 255 : kind == Kind::word ? 65535 : Int32_max;
    const int64_t step = rng_.chance(50) ? 1 : rng_.between(2, 5);
    const int passes = rng_.between(0, 4);
    int64_t from = rng_.between(0, kind == Kind::byte ? 200 : 3000);
    if (kind == Kind::dword && rng_.chance(40)) from = -rng_.between(1, 20);
    const int64_t to = up ? from + step * passes : from - step * passes;
    if (kind != Kind::dword && (to < 0 || to > top)) return std::nullopt;
    Condition c;
    Relation r;
    r.left = Variable_node(x);
    r.right = Decimal_literal(to);
    // WHILE runs while the relation holds, REPEAT until it holds.
    if (!repeat) r.op = up ? rng_.one_of(std::vector<std::string>{"<", "<>"}) : rng_.one_of(std::vector<std::string>{">", "<>"});
    else r.op = up ? rng_.one_of(std::vector<std::string>{">=", "="}) : rng_.one_of(std::vector<std::string>{"<=", "="});
    c.relations.push_back(r);
    if (rng_.chance(30)) {
        Condition other = Draw_condition(false, 1);
        c.relations.push_back(other.relations[0]);
        c.joins.push_back(repeat ? "OR" : "AND");
        Feature("a loop condition of two relations");
    }
    if (!Condition_warning(c, vars_).empty()) return std::nullopt;
    const int path = New_counter();
    if (path < 0) return std::nullopt;
    std::vector<Unit> body = Body(depth, rng_.between(0, wide() ? 2 : 1), false);
    body.push_back(Counter_line(path, 1));
    // The step of the control variable: INC or DEC, or an assignment.
    Unit stepping;
    const bool by_word = step == 1 && rng_.chance(50);
    stepping.text = by_word ? std::string(up ? "INC " : "DEC ") + control.name
                            : control.name + " = " + control.name + (up ? " + " : " - ") + std::to_string(step);
    stepping.lines.push_back(stepping.text);
    if (by_word) Feature("INC or DEC as a loop's step");
    stepping.run = [this, x, kind, up, step] {
        const uint32_t v = vars_[static_cast<std::size_t>(x)].values[0];
        Set(x, 0, (up ? v + static_cast<uint32_t>(step) : v - static_cast<uint32_t>(step)) & Mask(Bits(kind)));
        return true;
    };
    Unit start;
    start.text = control.name + " = " + (from < 0 ? "-" + std::to_string(-from) : std::to_string(from));
    start.lines.push_back(start.text);
    const uint32_t from_value = static_cast<uint32_t>(from) & Mask(Bits(kind));
    std::vector<Unit> all = body;
    all.push_back(stepping);
    Unit end;
    end.lines.push_back(repeat ? "UNTIL " + Print(c) : "WEND");
    all.push_back(end);
    Unit unit = Block({start.text, repeat ? "REPEAT" : "WHILE " + Print(c)}, all);
    unit.text = repeat ? "REPEAT ... UNTIL " + Print(c) : "WHILE " + Print(c);
    Feature(repeat ? "REPEAT..UNTIL" : "WHILE..WEND");
    if (depth > 0) Feature("a block inside a block");
    const int cap = wide() ? 8 : 6;
    unit.run = [this, x, from_value, c, body, stepping, repeat, cap] {
        Set(x, 0, from_value);
        const std::set<int> before = frozen_;
        frozen_.insert(x);
        int passes = 0;
        bool ok = true;
        for (;;) {
            if (!repeat) {
                const auto holds = Holds(c, vars_);
                if (!holds) {
                    ok = false;
                    break;
                }
                if (!*holds) break;
            }
            if (++passes > cap || ++loop_steps_ > (wide() ? 120 : 40) || !Run_all(body)) {
                ok = false;
                break;
            }
            frozen_.erase(x);
            stepping.run();
            frozen_.insert(x);
            if (repeat) {
                const auto holds = Holds(c, vars_);
                if (!holds) {
                    ok = false;
                    break;
                }
                if (*holds) break;
            }
        }
        frozen_ = before;
        if (ok && passes == 0) Feature("a WHILE that runs no time");
        return ok;
    };
    return unit;
}

}  // namespace quarlo::test::random_program
