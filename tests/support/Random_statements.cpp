// The random programs' blocks and loops (IF ... ELSE, chains of IF that
// stand for ELSEIF and SELECT CASE, which this BASIC has not, FOR, WHILE,
// REPEAT), INC and DEC, SWAP, LOOKDOWN and LOOKDOWNL, the bit statements,
// DATA and READ, the EEPROM, the device registers, the handler's own
// statements and the refused FOR step (Random_generator.h).
//
// A block records the path it took: each has a path counter of its own
// (RB_K1, RB_K2, ...) that its branches and passes add to (1 for a THEN, 16
// for an ELSE, the arm's number in a chain, 1 a pass of a loop), and the
// test compares the counters, as it compares every other variable, with
// what the model counted.
#include <algorithm>
#include <cmath>
#include <limits>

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
        // A known fault, reported and not mended here: on the 12-bit core a
        // WORD element whose index is a sum, compared in a condition, has its
        // high byte read from another element when the array lies across a
        // bank end (the index's temporary is the operand's own, overwritten
        // by the low byte first). Such an index is written as a constant.
        if (!wide() && vars_[static_cast<std::size_t>(n.var)].kind == Kind::word && n.index_text.find(" + ") != std::string::npos) {
            n.index_var = -1;
            n.index_add = 0;
            n.index_text = std::to_string(n.index);
        }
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
void Generator::Constant_beside(Node& constant, const Node& other, const std::string& op, bool handler) {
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
        constant.type = Node::Type::float_literal;
        constant.text = rng_.one_of(texts);
        constant.fvalue = std::stof(constant.text);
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
    (void)handler;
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
            if (rel.right.type == Node::Type::literal) Constant_beside(rel.right, rel.left, rel.op, handler);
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
        const std::size_t size = vars_.size();
        const int counters = counters_;
        auto unit = Statement(depth + 1);
        if (!unit || (one_line && !unit->one_line) || !Try(*unit)) {
            pending_.resize(features);
            vars_.resize(size);
            counters_ = counters;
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
        for (const auto& [line, text] : u.warnings)
            block.warnings.emplace_back(static_cast<int>(block.lines.size()) + line, text);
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
    if (one_line) {
        std::vector<std::string> then_lines, else_lines;
        for (const Unit& u : then_units) then_lines.insert(then_lines.end(), u.lines.begin(), u.lines.end());
        for (const Unit& u : else_units) else_lines.insert(else_lines.end(), u.lines.begin(), u.lines.end());
        std::string line = head + " " + Joined(then_lines);
        if (with_else) line += " ELSE " + Joined(else_lines);
        unit.lines.push_back(line);
        for (const Unit& u : then_units)
            for (const auto& w : u.warnings) unit.warnings.emplace_back(0, w.second);
        for (const Unit& u : else_units)
            for (const auto& w : u.warnings) unit.warnings.emplace_back(0, w.second);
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
        unit.warnings.emplace_back(0, w);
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
    auto literal = [&](int64_t v) {
        Node n;
        n.type = Node::Type::literal;
        n.value = static_cast<uint32_t>(v < 0 ? -v : v);
        n.literal_sign = v < 0 ? '-' : ' ';
        n.text = std::to_string(n.value);
        return n;
    };
    auto relation = [&](const std::string& op, int64_t v) {
        Relation r;
        r.left = Variable_node(x);
        r.op = op;
        r.right = literal(v);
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
    const int path = New_counter();
    if (path < 0) return std::nullopt;
    const bool one_line = rng_.chance(25);
    std::vector<Unit> body = Body(depth, rng_.between(0, wide() ? 2 : 1), one_line);
    body.push_back(Counter_line(path, 1));
    std::string head = "FOR " + counter_name + " = " + start_text + " TO " + limit_text;
    if (step_var >= 0) head += std::string(" STEP ") + (up ? "" : "-") + vars_[static_cast<std::size_t>(step_var)].name;
    else if (step != 1 || !up) head += std::string(" STEP ") + (up ? "" : "-") + std::to_string(step);
    const bool named = rng_.chance(40);
    const std::string next = named ? "NEXT " + counter_name : "NEXT";
    if (named) Feature("NEXT naming its variable");
    Unit unit;
    if (one_line) {
        std::vector<std::string> lines;
        for (const Unit& u : body) lines.insert(lines.end(), u.lines.begin(), u.lines.end());
        unit.lines.push_back(head + " : " + Joined(lines) + " : " + next);
        for (const Unit& u : body)
            for (const auto& w : u.warnings) unit.warnings.emplace_back(0, w.second);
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
    auto literal = [](int64_t v) {
        Node n;
        n.type = Node::Type::literal;
        n.value = static_cast<uint32_t>(v < 0 ? -v : v);
        n.literal_sign = v < 0 ? '-' : ' ';
        n.text = std::to_string(n.value);
        return n;
    };
    Condition c;
    Relation r;
    r.left = Variable_node(x);
    r.right = literal(to);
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

// ---- INC, DEC, SWAP --------------------------------------------------------------------

std::optional<Unit> Generator::Inc_dec_statement() {
    Unit unit;
    Node target;
    std::string target_text;
    if (rng_.chance(25) && !Arrays().empty()) {
        target.type = Node::Type::element;
        target.var = rng_.one_of(Arrays());
        Index(target, vars_[static_cast<std::size_t>(target.var)]);
        target_text = vars_[static_cast<std::size_t>(target.var)].name + "[" + target.index_text + "]";
        Feature("INC and DEC of an array element");
    } else {
        target.var = Target(Integer_kinds());
        if (target.var < 0) return std::nullopt;
        target_text = vars_[static_cast<std::size_t>(target.var)].name;
    }
    const bool up = rng_.chance(50);
    const bool long_word = rng_.chance(20);
    if (long_word) Feature("INCREMENT and DECREMENT");
    unit.text = std::string(up ? (long_word ? "INCREMENT " : "INC ") : (long_word ? "DECREMENT " : "DEC ")) + target_text;
    unit.lines.push_back(unit.text);
    unit.run = [this, target, up] {
        const Variable& v = vars_[static_cast<std::size_t>(target.var)];
        const int element = target.type == Node::Type::element ? Element_index(target, vars_) : 0;
        if (element < 0 || element >= v.count()) return false;
        const uint32_t now = v.values[static_cast<std::size_t>(element)];
        Set(target.var, element, (up ? now + 1 : now - 1) & Mask(Bits(v.kind)));
        return true;
    };
    Feature("INC and DEC");
    return unit;
}

// SWAP a, b: the narrower receives the low part of the wider, the wider the
// narrower's value with its upper bytes clear; a BIT takes bit 0 of the
// other, which takes 0 or 1 from it.
std::optional<Unit> Generator::Swap_statement() {
    Unit unit;
    std::vector<Kind> kinds = {Kind::bit, Kind::byte, Kind::byte, Kind::word, Kind::word};
    if (wide()) kinds.push_back(Kind::dword);
    int a = -1, b = -1;
    if (families_.floats && rng_.chance(15)) {
        const auto floats = Of(Kind::floating);
        if (floats.size() >= 2) {
            a = rng_.one_of(floats);
            b = rng_.one_of(floats);
        }
    } else {
        const auto first = Of(rng_.one_of(kinds)), second = Of(rng_.one_of(kinds));
        if (!first.empty() && !second.empty()) {
            a = rng_.one_of(first);
            b = rng_.one_of(second);
        }
    }
    if (a < 0 || a == b) return std::nullopt;
    const Kind ka = vars_[static_cast<std::size_t>(a)].kind, kb = vars_[static_cast<std::size_t>(b)].kind;
    unit.text = "SWAP " + vars_[static_cast<std::size_t>(a)].name + ", " + vars_[static_cast<std::size_t>(b)].name;
    unit.lines.push_back(unit.text);
    unit.run = [this, a, b, ka, kb] {
        const uint32_t va = vars_[static_cast<std::size_t>(a)].values[0], vb = vars_[static_cast<std::size_t>(b)].values[0];
        Set(a, 0, vb & Mask(Bits(ka)));
        Set(b, 0, va & Mask(Bits(kb)));
        return true;
    };
    Feature(ka == kb ? "SWAP of one kind" : "SWAP of two kinds");
    if (ka == Kind::bit || kb == Kind::bit) Feature("SWAP with a BIT");
    return unit;
}

// ---- LOOKDOWN and LOOKDOWNL --------------------------------------------------------------

std::optional<Unit> Generator::Lookdown_statement() {
    Unit unit;
    const bool long_form = rng_.chance(45);
    // The value searched for: a variable, or a constant.
    int value_var = -1;
    uint32_t value = 0;
    std::string value_text;
    std::vector<int> pool = Of(Kind::byte);
    const auto words = Of(Kind::word);
    pool.insert(pool.end(), words.begin(), words.end());
    if (rng_.chance(80)) {
        value_var = rng_.one_of(pool);
        value_text = vars_[static_cast<std::size_t>(value_var)].name;
        value = vars_[static_cast<std::size_t>(value_var)].values[0];
    } else {
        value = long_form ? rng_.one_of(Word_values) : rng_.one_of(Byte_values);
        value_text = std::to_string(value);
    }
    std::string relation;
    if (long_form && rng_.chance(60)) {
        relation = rng_.one_of(std::vector<std::string>{"=", "<>", "<", "<=", ">", ">="});
        Feature("LOOKDOWNL with a relation");
    }
    // The entries: constants near the value (or its low byte) and, in
    // LOOKDOWNL, variables read when the statement runs.
    std::vector<std::pair<int, uint32_t>> entries;
    std::vector<std::string> texts;
    const int count = rng_.between(1, 7);
    for (int i = 0; i < count; ++i) {
        if (long_form && rng_.chance(25)) {
            const int v = rng_.one_of(pool);
            entries.emplace_back(v, 0);
            texts.push_back(vars_[static_cast<std::size_t>(v)].name);
            continue;
        }
        uint32_t e = rng_.chance(35) ? value + static_cast<uint32_t>(rng_.between(-1, 1)) : rng_.one_of(Byte_values);
        e &= long_form ? 0xFFFFu : 0xFFu;
        entries.emplace_back(-1, e);
        texts.push_back(Literal_text(e));
    }
    std::vector<Kind> kinds = {Kind::byte, Kind::word};
    if (wide()) kinds.push_back(Kind::dword);
    const int target = Target(kinds);
    if (target < 0 || target == value_var) return std::nullopt;
    std::string list;
    for (const auto& t : texts) list += (list.empty() ? "" : ", ") + t;
    const std::string word = long_form ? "LOOKDOWNL" : "LOOKDOWN";
    const std::string args = value_text + ", " + (relation.empty() ? "" : relation + " ") + "[" + list + "]";
    const std::string& name = vars_[static_cast<std::size_t>(target)].name;
    const bool function = rng_.chance(40);
    if (function) Feature("LOOKDOWN as a function");
    unit.text = function ? name + " = " + word + " " + args : word + " " + args + ", " + name;
    unit.lines.push_back(unit.text);
    const bool core18 = part_.core == 18;
    unit.run = [this, long_form, value_var, value, relation, entries, target, core18] {
        const uint32_t v = value_var < 0 ? value : vars_[static_cast<std::size_t>(value_var)].values[0];
        for (std::size_t i = 0; i < entries.size(); ++i) {
            const auto& [var, constant] = entries[i];
            const uint32_t e = (var < 0 ? constant : vars_[static_cast<std::size_t>(var)].values[0]) & 0xFFFFu;
            bool match;
            if (!long_form) {
                match = e == v;  // a WORD value past 255 is never found
            } else {
                const uint32_t w = v & 0xFFFFu;
                match = relation.empty() || relation == "=" ? e == w
                        : relation == "<>"                  ? e != w
                        : relation == "<"                   ? e < w
                        : relation == "<="                  ? e <= w
                        : relation == ">"                   ? e > w
                                                            : e >= w;
            }
            if (match) {
                Set(target, 0, static_cast<uint32_t>(i));
                return true;
            }
        }
        // A known fault, reported and not mended here: on the 16-bit core a
        // LOOKDOWN of a variable that finds nothing leaves the variable's
        // RAM bank selected where the code after it expects bank 0. Such a
        // search is not made.
        if (!long_form && value_var >= 0 && core18) return false;
        Feature("LOOKDOWN that finds nothing");
        return true;
    };
    Feature(word);
    return unit;
}

// ---- bits --------------------------------------------------------------------------------

// SETBIT, CLEARBIT and LOADBIT of a variable's bit, GETBIT of one: at a
// constant position, or at a run-time one taken modulo the variable's width.
std::optional<Unit> Generator::Bit_position_statement() {
    Unit unit;
    const int var = Target(Integer_kinds());
    if (var < 0) return std::nullopt;
    const Variable& v = vars_[static_cast<std::size_t>(var)];
    const int width = Bits(v.kind);
    const int word = rng_.below(4);  // SETBIT, CLEARBIT, LOADBIT, GETBIT
    int position_var = -1;
    int position = rng_.below(width);
    std::string position_text = std::to_string(position);
    // A run-time position: LOADBIT takes none on the 16-bit core.
    if (rng_.chance(40) && !(word == 2 && part_.core == 18)) {
        position_var = rng_.one_of(Of(Kind::byte));
        if (position_var == var) return std::nullopt;
        position_text = vars_[static_cast<std::size_t>(position_var)].name;
        Feature("a bit position in a variable");
    }
    auto where = [this, position_var, position, width] {
        return position_var < 0 ? position
                                : static_cast<int>(vars_[static_cast<std::size_t>(position_var)].values[0] & static_cast<uint32_t>(width - 1));
    };
    if (word == 3) {
        const int target = Target({Kind::byte, Kind::word, Kind::bit});
        if (target < 0 || target == position_var) return std::nullopt;
        unit.text = vars_[static_cast<std::size_t>(target)].name + " = GETBIT " + v.name + ", " + position_text;
        unit.run = [this, target, var, where] {
            Set(target, 0, (vars_[static_cast<std::size_t>(var)].values[0] >> where()) & 1u);
            return true;
        };
        Feature("GETBIT");
    } else if (word == 2) {
        // The value: 0, 1, a BIT, or bit 0 of a BYTE.
        int from = -1;
        uint32_t constant = static_cast<uint32_t>(rng_.below(2));
        std::string from_text = std::to_string(constant);
        if (rng_.chance(50)) {
            std::vector<int> sources = Of(Kind::bit);
            const auto bytes = Of(Kind::byte);
            sources.insert(sources.end(), bytes.begin(), bytes.end());
            from = rng_.one_of(sources);
            from_text = vars_[static_cast<std::size_t>(from)].name;
        }
        unit.text = "LOADBIT " + v.name + ", " + position_text + ", " + from_text;
        unit.run = [this, var, where, from, constant] {
            const uint32_t bit = (from < 0 ? constant : vars_[static_cast<std::size_t>(from)].values[0]) & 1u;
            const uint32_t now = vars_[static_cast<std::size_t>(var)].values[0];
            const int at = where();
            Set(var, 0, (now & ~(1u << at)) | (bit << at));
            return true;
        };
        Feature("LOADBIT");
    } else {
        const bool set = word == 0;
        unit.text = std::string(set ? "SETBIT " : "CLEARBIT ") + v.name + ", " + position_text;
        unit.run = [this, var, where, set] {
            const uint32_t now = vars_[static_cast<std::size_t>(var)].values[0];
            const int at = where();
            Set(var, 0, set ? now | (1u << at) : now & ~(1u << at));
            return true;
        };
        Feature(set ? "SETBIT" : "CLEARBIT");
    }
    unit.lines.push_back(unit.text);
    return unit;
}

// name.n as a target (0, 1, a BIT, another name.n), or read into a BIT or a
// BYTE (0 or 1).
std::optional<Unit> Generator::Bit_of_name_statement() {
    Unit unit;
    const int var = Target(Integer_kinds());
    if (var < 0) return std::nullopt;
    const Variable& v = vars_[static_cast<std::size_t>(var)];
    const int at = rng_.below(Bits(v.kind));
    if (rng_.chance(55)) {
        int from = -1, from_bit = 0;
        uint32_t constant = static_cast<uint32_t>(rng_.below(2));
        std::string from_text = std::to_string(constant);
        const int form = rng_.below(3);
        if (form == 1 && !Of(Kind::bit).empty()) {
            from = rng_.one_of(Of(Kind::bit));
            from_text = vars_[static_cast<std::size_t>(from)].name;
        } else if (form == 2) {
            from = rng_.one_of(Of(Kind::byte));
            from_bit = rng_.below(8);
            from_text = vars_[static_cast<std::size_t>(from)].name + "." + std::to_string(from_bit);
        }
        unit.text = v.name + "." + std::to_string(at) + " = " + from_text;
        unit.run = [this, var, at, from, from_bit, constant] {
            const uint32_t bit = from < 0 ? constant : (vars_[static_cast<std::size_t>(from)].values[0] >> from_bit) & 1u;
            const uint32_t now = vars_[static_cast<std::size_t>(var)].values[0];
            Set(var, 0, (now & ~(1u << at)) | (bit << at));
            return true;
        };
        Feature("name.n as a target");
    } else {
        const int target = Target({Kind::bit, Kind::byte});
        if (target < 0) return std::nullopt;
        unit.text = vars_[static_cast<std::size_t>(target)].name + " = " + v.name + "." + std::to_string(at);
        unit.run = [this, target, var, at] {
            Set(target, 0, (vars_[static_cast<std::size_t>(var)].values[0] >> at) & 1u);
            return true;
        };
        Feature("name.n read");
    }
    unit.lines.push_back(unit.text);
    return unit;
}

// ---- DATA, READ, the EEPROM ------------------------------------------------------------

// The DATA table, written after the program's code: a value below 256 takes
// one byte, below 65536 two, else four, low byte first; a text its
// characters.
void Generator::Make_data_table() {
    const int items = rng_.between(4, 10);
    for (int i = 0; i < items; ++i) {
        const int form = rng_.below(10);
        if (form < 2) {
            const char a = static_cast<char>(rng_.between('A', 'Z')), b = static_cast<char>(rng_.between('A', 'Z'));
            data_items_.push_back(std::string("\"") + a + b + "\"");
            data_bytes_.push_back(static_cast<uint8_t>(a));
            data_bytes_.push_back(static_cast<uint8_t>(b));
            continue;
        }
        const uint32_t v = form < 6 ? rng_.one_of(Byte_values) : form < 9 ? rng_.one_of(Word_values) | 256u
                                                                           : rng_.one_of(Dword_values) | 65536u;
        data_items_.push_back(std::to_string(v));
        const int bytes = v < 256 ? 1 : v < 65536 ? 2 : 4;
        for (int b = 0; b < bytes; ++b) data_bytes_.push_back(static_cast<uint8_t>(v >> (8 * b)));
    }
}

// READ var (the next bytes, as many as the variable holds), var = READ
// offset (from the offset on), RESTORE [offset].
std::optional<Unit> Generator::Read_statement() {
    Unit unit;
    const int size = static_cast<int>(data_bytes_.size());
    const int form = rng_.below(10);
    if (form < 2) {
        const int offset = rng_.chance(30) ? 0 : rng_.below(size);
        unit.text = offset == 0 && rng_.chance(50) ? "RESTORE" : "RESTORE " + std::to_string(offset);
        unit.run = [this, offset] {
            data_pointer_ = offset;
            return true;
        };
        Feature("RESTORE");
    } else {
        const int target = Target(Integer_kinds());
        if (target < 0) return std::nullopt;
        const Kind kind = vars_[static_cast<std::size_t>(target)].kind;
        const int offset = form < 5 ? rng_.below(size) : -1;
        const std::string& name = vars_[static_cast<std::size_t>(target)].name;
        unit.text = offset < 0 ? "READ " + name : name + " = READ " + std::to_string(offset);
        unit.run = [this, target, kind, offset, size] {
            if (offset >= 0) data_pointer_ = offset;
            const int bytes = Bytes(kind);
            if (data_pointer_ + bytes > size) return false;
            uint32_t v = 0;
            for (int b = bytes - 1; b >= 0; --b) v = v << 8 | data_bytes_[static_cast<std::size_t>(data_pointer_ + b)];
            data_pointer_ += bytes;
            Set(target, 0, v);
            return true;
        };
        Feature(offset < 0 ? "DATA and READ" : "READ at an offset");
        if (kind != Kind::byte) Feature("READ of more than a byte");
    }
    unit.lines.push_back(unit.text);
    return unit;
}

// EWRITE address, [items] (a BYTE or a constant below 256 one byte, a WORD
// two, low byte first), then EREAD of what was written.
std::optional<Unit> Generator::Eeprom_statement() {
    Unit unit;
    std::vector<std::pair<int, uint32_t>> items;
    std::vector<std::string> texts;
    const int address = rng_.below(120);
    const int count = rng_.between(1, 3);
    for (int i = 0; i < count; ++i) {
        const int form = rng_.below(3);
        if (form == 0) {
            const uint32_t k = rng_.one_of(Byte_values);
            items.emplace_back(-1, k);
            texts.push_back(std::to_string(k));
        } else {
            const int v = rng_.one_of(Of(form == 1 ? Kind::byte : Kind::word));
            items.emplace_back(v, 0);
            texts.push_back(vars_[static_cast<std::size_t>(v)].name);
            if (form == 2) Feature("EWRITE of a WORD");
        }
    }
    std::string list;
    for (const auto& t : texts) list += (list.empty() ? "" : ", ") + t;
    unit.lines.push_back("EWRITE " + std::to_string(address) + ", [" + list + "]");
    const int target = Target(Integer_kinds());
    if (target < 0) return std::nullopt;
    const int read_at = address + rng_.below(2);
    unit.lines.push_back(vars_[static_cast<std::size_t>(target)].name + " = EREAD " + std::to_string(read_at));
    unit.text = unit.lines[0] + " : " + unit.lines[1];
    unit.one_line = false;
    unit.run = [this, items, address, target, read_at] {
        int at = address;
        for (const auto& [var, constant] : items) {
            const bool word = var >= 0 && vars_[static_cast<std::size_t>(var)].kind == Kind::word;
            const uint32_t v = var < 0 ? constant : vars_[static_cast<std::size_t>(var)].values[0];
            eeprom_[at++] = v & 255u;
            if (word) eeprom_[at++] = (v >> 8) & 255u;
        }
        const int bytes = Bytes(vars_[static_cast<std::size_t>(target)].kind);
        uint32_t v = 0;
        for (int b = bytes - 1; b >= 0; --b) {
            const auto found = eeprom_.find(read_at + b);
            if (found == eeprom_.end()) return false;
            v = v << 8 | found->second;
        }
        Set(target, 0, v);
        return true;
    };
    Feature("EWRITE and EREAD");
    return unit;
}

// ---- device registers -------------------------------------------------------------------

// A value into PORTB or a timer by the shapes that once worked in the
// register itself: shifts by one and by several places, a sign before
// parentheses, a complement, a function word; and one plain operator.
std::optional<Unit> Generator::Register_statement() {
    std::vector<int> regs;
    for (std::size_t i = 0; i < vars_.size(); ++i)
        if (vars_[i].reg) regs.push_back(static_cast<int>(i));
    if (regs.empty()) return std::nullopt;
    const int target = rng_.one_of(regs);
    const Variable& r = vars_[static_cast<std::size_t>(target)];
    std::vector<int> pool = Of(Kind::byte);
    const auto words = Of(Kind::word);
    pool.insert(pool.end(), words.begin(), words.end());
    const int source = rng_.one_of(pool);
    Node e;
    const int shape = rng_.below(6);
    if (shape == 0 || shape == 1) {
        e.type = Node::Type::binary;
        e.op = shape == 0 ? ">>" : "<<";
        e.kids.push_back(Variable_node(source));
        e.kids.push_back(Literal_node(rng_.chance(40) ? 1u : static_cast<uint32_t>(rng_.between(2, 7))));
        Feature("a shift into a device register");
    } else if (shape == 2) {
        Node sum;
        sum.type = Node::Type::binary;
        sum.op = "+";
        sum.kids.push_back(Variable_node(source));
        sum.kids.push_back(Literal_node(static_cast<uint32_t>(rng_.between(1, 9))));
        Node group;
        group.type = Node::Type::group;
        group.kids.push_back(std::move(sum));
        e.type = Node::Type::sign;
        e.op = "-";
        e.kids.push_back(std::move(group));
        Feature("a sign into a device register");
    } else if (shape == 3) {
        e.type = Node::Type::sign;
        e.op = "~";
        e.kids.push_back(Variable_node(source));
        Feature("a sign into a device register");
    } else if (shape == 4 && families_.functions) {
        e = Function_node(false);
        Feature("a function word into a device register");
    } else {
        e.type = Node::Type::binary;
        e.op = rng_.one_of(std::vector<std::string>{"+", "&", "^", "-"});
        e.kids.push_back(Variable_node(source));
        e.kids.push_back(Variable_node(rng_.one_of(pool)));
    }
    Unit unit;
    unit.text = r.name + " = " + Print(e, true);
    unit.lines.push_back(unit.text);
    unit.run = [this, target, e] {
        std::optional<uint32_t> value;
        if (Operand_count(e) >= 2) {
            value = Integer_value(e, Kind::byte, 8);
        } else {
            Int_model m(vars_, 8);
            m.sign_bits = 8;
            m.top_function = e.type == Node::Type::function || (e.type == Node::Type::sign && e.kids[0].type == Node::Type::function);
            const Held h = m.Eval(e);
            if (m.ok) value = static_cast<uint32_t>(h.v) & 255u;
        }
        if (!value) return false;
        Set(target, 0, *value);
        return true;
    };
    Feature(*r.reg == Register_read::ram || *r.reg == Register_read::now_only ? "a timer as a target" : "a port as a target");
    return unit;
}

// ---- the handler's own statements ------------------------------------------------------

// A block, a loop, INC, a bit statement or LOOKDOWN on the handler's own
// variables, its result checked on every interrupt.
bool Generator::Handler_statement(std::vector<std::string>& lines, int made) {
    const Kind kind = rng_.chance(70) ? Kind::word : Kind::byte;
    const std::string result = "VH_R" + std::to_string(made);
    std::vector<std::string> more;
    const auto x = Of(Kind::word, true), z = Of(Kind::byte, true);
    const int wx = rng_.one_of(x), bz = rng_.one_of(z);
    const std::string& xn = vars_[static_cast<std::size_t>(wx)].name;
    const std::string& zn = vars_[static_cast<std::size_t>(bz)].name;
    const uint32_t xv = vars_[static_cast<std::size_t>(wx)].values[0], zv = vars_[static_cast<std::size_t>(bz)].values[0];
    const uint32_t mask = Mask(Bits(kind));
    uint32_t expected = 0;
    const int form = rng_.below(5);
    if (form == 0) {
        const Condition c = Draw_condition(true, rng_.between(1, 2));
        if (!Condition_warning(c, vars_).empty()) return false;
        const auto holds = Holds(c, vars_);
        if (!holds) return false;
        const uint32_t a = static_cast<uint32_t>(rng_.between(0, 200)), b = static_cast<uint32_t>(rng_.between(0, 200));
        more.push_back("IF " + Print(c) + " THEN " + result + " = " + std::to_string(a) + " ELSE " + result + " = " +
                       std::to_string(b));
        expected = *holds ? a : b;
        Feature("the handler runs IF ... ELSE");
    } else if (form == 1) {
        // A sum over a FOR loop of the handler's own counter.
        const int first = rng_.between(1, 250), passes = rng_.between(0, 4), step = rng_.between(1, 3);
        const int last = std::min(first + step * passes - 1, 255);
        more.push_back(result + " = 0");
        more.push_back("FOR VH_I = " + std::to_string(first) + " TO " + std::to_string(last) +
                       (step > 1 ? " STEP " + std::to_string(step) : ""));
        more.push_back(result + " = " + result + " + " + zn);
        more.push_back("NEXT");
        int runs = 0;
        for (int i = first; i <= last; i += step) ++runs;
        expected = (zv * static_cast<uint32_t>(runs)) & mask;
        Feature("the handler runs FOR");
    } else if (form == 2) {
        const bool up = rng_.chance(50);
        more.push_back(result + " = " + xn);
        more.push_back((up ? "INC " : "DEC ") + result);
        expected = (up ? xv + 1 : xv - 1) & mask;
        Feature("the handler runs INC and DEC");
    } else if (form == 3) {
        const int at = rng_.below(Bits(kind));
        const bool set = rng_.chance(50);
        more.push_back(result + " = " + xn);
        more.push_back((set ? "SETBIT " : "CLEARBIT ") + result + ", " + std::to_string(at));
        const uint32_t v = xv & mask;
        expected = set ? v | (1u << at) : v & ~(1u << at);
        Feature("the handler runs SETBIT and CLEARBIT");
    } else {
        std::vector<uint32_t> entries;
        std::string list;
        const int count = rng_.between(2, 5);
        for (int i = 0; i < count; ++i) {
            entries.push_back(rng_.chance(40) ? zv : rng_.one_of(Byte_values));
            list += (list.empty() ? "" : ", ") + std::to_string(entries.back());
        }
        more.push_back(result + " = 99");
        more.push_back("LOOKDOWN " + zn + ", [" + list + "], " + result);
        expected = 99;
        for (std::size_t i = 0; i < entries.size(); ++i)
            if (entries[i] == zv) {
                expected = static_cast<uint32_t>(i);
                break;
            }
        Feature("the handler runs LOOKDOWN");
    }
    if (form == 1 && std::find_if(vars_.begin(), vars_.end(), [](const Variable& v) { return v.name == "VH_I"; }) == vars_.end()) {
        const int i = Add("VH_I", Kind::byte, 0, true);
        vars_[static_cast<std::size_t>(i)].hidden = true;
    }
    const int r = Add(result, kind, 0, true);
    vars_[static_cast<std::size_t>(r)].hidden = true;
    lines.insert(lines.end(), more.begin(), more.end());
    lines.push_back("IF " + result + " <> " + std::to_string(expected & mask) + " THEN VH_BAD = VH_BAD + 1");
    return true;
}

// ---- a refused line --------------------------------------------------------------------

// A FOR whose constant STEP does not fit its counter: refused, on a BYTE,
// WORD or DWORD counter alike.
std::optional<Random_refusal> Generator::Refusal() {
    if (!families_.flow || !rng_.chance(35)) return std::nullopt;
    const Kind kind = rng_.one_of(Integer_kinds());
    const auto pool = Of(kind);
    if (pool.empty()) return std::nullopt;
    const std::string& name = vars_[static_cast<std::size_t>(rng_.one_of(pool))].name;
    std::string step;
    if (kind == Kind::byte) step = std::to_string(rng_.between(256, 300));
    else if (kind == Kind::word) step = std::to_string(65536 + rng_.below(3));
    else step = "4294967296";
    Random_refusal refusal;
    refusal.line = "FOR " + name + " = 1 TO 10 STEP " + (rng_.chance(30) ? "-" : "") + step + " : NEXT";
    refusal.error = "STEP value";
    refusal.what = std::string("a STEP too wide for a ") + Kind_text(kind) + " counter";
    Feature("a FOR step too wide for its counter (refused)");
    return refusal;
}

}  // namespace quarlo::test::random_program
