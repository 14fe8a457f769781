// The random-program generator (Random_program.h, Random_generator.h): the
// parts, the variables, assignments and functions, the tables of values,
// the handler and the shape of the program.
#include "support/Random_program.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "support/Random_generator.h"

namespace quarlo::test {

const std::vector<Random_part>& Random_parts() {
    static const std::vector<Random_part> parts = {
        {.device = "16F505", .core = 12, .statements = 8},
        {.device = "16F877A", .core = 14, .statements = 30},
        {.device = "18F452", .core = 18, .statements = 38},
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

}  // namespace quarlo::test

namespace quarlo::test::random_program {

const std::vector<uint32_t> Byte_values = {0, 1, 2, 3, 5, 7, 9, 10, 15, 16, 31, 99, 100, 127, 128, 200, 254, 255};
const std::vector<uint32_t> Word_values = {0,     1,     2,     255,   256,   257,   1000,  1234,  4095, 9999,
                                           12345, 32767, 32768, 40000, 65280, 65534, 65535, 3,     77};
const std::vector<uint32_t> Dword_values = {0,          1,          255,        65535,      65536,
                                            100000,     123456789,  0x7FFFFFFF, 0x80000000, 0xFFFFFFFF,
                                            0x00FF00FF, 4000000000, 12,         999999,     16777216};
const std::vector<std::string> Float_texts = {"0.5", "1.5", "2.25", "3.75", "10.5", "0.125", "100.25", "1000.5",
                                              "7.0", "-2.5", "-0.75", "12.0", "0.3", "33.3"};

namespace {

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

}  // namespace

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
    f.flow = rng.chance(core == 12 ? 75 : 85);
    f.bits = rng.chance(60);
    f.data = wide && rng.chance(40);
    f.eeprom = wide && rng.chance(35);
    f.registers = rng.chance(core == 12 ? 45 : 55);
    return f;
}

Generator::Generator(uint64_t seed, const Random_part& part) : rng_(seed), part_(part) {
    program_.seed = seed;
    program_.part = part;
    program_.stop_label = "RB_END";
}

void Generator::Keep_features(bool taken) {
    if (taken)
        for (const auto& name : pending_)
            if (!program_.Uses(name)) program_.features.push_back(name);
    pending_.clear();
}

int Generator::Add(const std::string& name, Kind kind, int elements, bool handler) {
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

uint32_t Generator::Random_value(Kind kind) {
    switch (kind) {
        case Kind::bit: return static_cast<uint32_t>(rng_.below(2));
        case Kind::byte: return rng_.chance(70) ? rng_.one_of(Byte_values) : static_cast<uint32_t>(rng_.below(256));
        case Kind::word: return rng_.chance(70) ? rng_.one_of(Word_values) : static_cast<uint32_t>(rng_.below(65536));
        case Kind::dword: return rng_.chance(70) ? rng_.one_of(Dword_values) : static_cast<uint32_t>(rng_.next());
        default: return Float_bits(std::stof(rng_.one_of(Float_texts)));
    }
}

std::string Generator::Literal_text(uint32_t v) {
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

std::string Generator::Value_text(const Variable& v, uint32_t value) const {
    if (v.kind == Kind::dword) return std::to_string(static_cast<int32_t>(value));
    return std::to_string(value);
}

std::vector<int> Generator::Of(Kind kind, bool handler) const {
    std::vector<int> found;
    for (std::size_t i = 0; i < vars_.size(); ++i) {
        const Variable& v = vars_[i];
        if (v.kind == kind && !v.array() && !v.hidden && !v.counter && !v.reg && v.handler == handler)
            found.push_back(static_cast<int>(i));
    }
    return found;
}

std::vector<int> Generator::Arrays(bool handler) const {
    std::vector<int> found;
    for (std::size_t i = 0; i < vars_.size(); ++i)
        if (vars_[i].array() && vars_[i].bcd == 0 && !vars_[i].text && vars_[i].handler == handler)
            found.push_back(static_cast<int>(i));
    return found;
}

std::vector<Kind> Generator::Integer_kinds() const {
    return wide() ? std::vector<Kind>{Kind::byte, Kind::word, Kind::dword} : std::vector<Kind>{Kind::byte, Kind::word};
}

int Generator::Target(const std::vector<Kind>& kinds, bool registers) {
    std::vector<int> pool;
    for (Kind k : kinds) {
        const auto of = Of(k);
        pool.insert(pool.end(), of.begin(), of.end());
    }
    if (registers && families_.registers && rng_.chance(25)) {
        std::vector<int> regs;
        for (std::size_t i = 0; i < vars_.size(); ++i)
            if (vars_[i].reg) regs.push_back(static_cast<int>(i));
        if (!regs.empty()) {
            const int r = rng_.one_of(regs);
            Feature(*vars_[static_cast<std::size_t>(r)].reg == Register_read::ram ||
                            *vars_[static_cast<std::size_t>(r)].reg == Register_read::now_only
                        ? "a timer as a target"
                        : "a port as a target");
            return r;
        }
    }
    return pool.empty() ? -1 : rng_.one_of(pool);
}

// ---- the model state ------------------------------------------------------------------

Generator::Model_state Generator::Save() const {
    Model_state state;
    for (const Variable& v : vars_) {
        state.values.push_back(v.values);
        state.set_by.push_back(v.set_by);
    }
    state.eeprom = eeprom_;
    state.data_pointer = data_pointer_;
    state.loop_steps = loop_steps_;
    return state;
}

void Generator::Restore(const Model_state& state) {
    for (std::size_t i = 0; i < vars_.size(); ++i) {
        if (i < state.values.size()) {
            vars_[i].values = state.values[i];
            vars_[i].set_by = state.set_by[i];
        } else {
            std::fill(vars_[i].values.begin(), vars_[i].values.end(), 0u);
            std::fill(vars_[i].set_by.begin(), vars_[i].set_by.end(), "");
        }
    }
    eeprom_ = state.eeprom;
    data_pointer_ = state.data_pointer;
    loop_steps_ = state.loop_steps;
}

void Generator::Set(int var, int element, uint32_t value) {
    if (frozen_.contains(var)) spoiled_ = true;
    Variable& v = vars_[static_cast<std::size_t>(var)];
    v.values[static_cast<std::size_t>(element)] = value;
    v.set_by[static_cast<std::size_t>(element)] = running_;
    touched_.emplace_back(var, element);
}

bool Generator::Take(Unit& unit) {
    const Model_state before = Save();
    touched_.clear();
    running_ = unit.text;
    spoiled_ = false;
    if (!unit.run() || spoiled_) {
        Restore(before);
        return false;
    }
    for (const auto& [var, element] : touched_) {
        const uint32_t value = vars_[static_cast<std::size_t>(var)].values[static_cast<std::size_t>(element)];
        bool seen = false;
        for (Write& w : unit.writes)
            if (w.var == var && w.element == element) {
                w.value = value;
                seen = true;
            }
        if (!seen) unit.writes.push_back({var, element, value});
    }
    return true;
}

bool Generator::Try(const Unit& unit) {
    const Model_state before = Save();
    const std::size_t touched = touched_.size();
    const bool spoiled = spoiled_;
    spoiled_ = false;
    const bool ok = unit.run() && !spoiled_;
    Restore(before);
    touched_.resize(touched);
    spoiled_ = spoiled;
    return ok;
}

// ---- expressions ----------------------------------------------------------------------

// An index into an array: a constant, a variable that holds one, or a sum
// that gives one in W; the variable is read whenever the statement runs.
void Generator::Index(Node& n, const Variable& array) {
    const int want = rng_.below(array.elements);
    n.index = want;
    n.index_var = -1;
    n.index_add = 0;
    const int form = rng_.below(10);
    if (form < 4) {
        std::vector<int> holders;
        for (int i : Of(Kind::byte))
            if (vars_[static_cast<std::size_t>(i)].values[0] < static_cast<uint32_t>(array.elements)) holders.push_back(i);
        if (!holders.empty()) {
            const int i = rng_.one_of(holders);
            n.index_var = i;
            n.index_text = vars_[static_cast<std::size_t>(i)].name;
            Feature("array index in a variable");
            return;
        }
    }
    if (form < (wide() ? 6 : 5)) {
        const auto bytes = Of(Kind::byte);
        if (!bytes.empty()) {
            const int i = rng_.one_of(bytes);
            const Variable& v = vars_[static_cast<std::size_t>(i)];
            n.index_var = i;
            n.index_add = (static_cast<uint32_t>(want) - v.values[0]) & 255u;
            n.index_text = v.name + " + " + std::to_string(n.index_add);
            Feature("array index computed");
            return;
        }
    }
    n.index_text = std::to_string(want);
}

Node Generator::Variable_node(int i) {
    Node n;
    n.type = Node::Type::variable;
    n.var = i;
    n.op = vars_[static_cast<std::size_t>(i)].name;
    return n;
}

Node Generator::Literal_node(uint32_t v, char sign) {
    Node n;
    n.type = Node::Type::literal;
    n.value = v;
    n.literal_sign = sign;
    n.text = Literal_text(v);
    return n;
}

// A leaf of an integer expression.
Node Generator::Leaf(bool handler, bool allow_function, int& functions) {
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
        if (families_.bits && rng_.chance(40)) {
            // A bit of a variable (name.n), read as a BIT.
            Node n = Variable_node(rng_.one_of(pool));
            n.bit = rng_.below(Bits(vars_[static_cast<std::size_t>(n.var)].kind));
            Feature("name.n read in an expression");
            return n;
        }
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

Node Generator::Signed(Node n) {
    Node s;
    s.type = Node::Type::sign;
    s.op = rng_.chance(60) ? "-" : "~";
    s.kids.push_back(std::move(n));
    Feature("unary minus and complement");
    return s;
}

// A function word with a simple argument.
Node Generator::Function_node(bool handler) {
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
Node Generator::Integer_tree(int operands, bool handler, bool allow_function, int& functions) {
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

// ---- the program's parts --------------------------------------------------------------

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

// The device registers the program writes and reads back: PORTB, with
// pins 0 to 3 driven and pins 4 to 7 inputs pulled up on the wide parts
// (so that a value worked out in the port itself, read back from its pins,
// comes out wrong), read through LATB on the PIC18 and through the port's
// driven pins elsewhere (an input's level in the simulator follows what was
// written to it before; RB3 of the 12-bit part is an input only); and a
// timer that does not run (Timer 1, off at reset), or on the 12-bit part
// Timer 0, read right after the write.
void Generator::Add_registers() {
    const int port = Add("PORTB", Kind::byte);
    Variable& p = vars_[static_cast<std::size_t>(port)];
    p.declared = false;
    p.reg = part_.core == 12 ? Register_read::port_six : part_.core == 14 ? Register_read::port_half : Register_read::latch;
    p.read_name = part_.core == 18 ? "LATB" : part_.core == 14 ? "PORTB & 15" : "PORTB & 55";
    if (part_.core == 12) {
        const int timer = Add("TMR0", Kind::byte);
        vars_[static_cast<std::size_t>(timer)].declared = false;
        vars_[static_cast<std::size_t>(timer)].reg = Register_read::now_only;
        vars_[static_cast<std::size_t>(timer)].read_name = "TMR0";
        return;
    }
    for (const char* name : {"TMR1L", "TMR1H"}) {
        const int timer = Add(name, Kind::byte);
        vars_[static_cast<std::size_t>(timer)].declared = false;
        vars_[static_cast<std::size_t>(timer)].reg = Register_read::ram;
        vars_[static_cast<std::size_t>(timer)].read_name = name;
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
            if (!v.handler && !v.reg) std::fill(v.values.begin(), v.values.end(), 0xFFFFFFFFu);
    }
    for (std::size_t i = 0; i < vars_.size(); ++i) {
        Variable& v = vars_[i];
        if (v.handler || v.reg) continue;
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

// ---- assignments ----------------------------------------------------------------------

std::optional<Unit> Generator::Expression_statement(bool into_element) {
    Unit unit;
    Node target;
    target.var = -1;
    std::string target_text;
    if (into_element) {
        if (Arrays().empty()) return std::nullopt;
        const int a = rng_.one_of(Arrays());
        target.type = Node::Type::element;
        target.var = a;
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
    if (e.type == Node::Type::function) return std::nullopt;
    if (Operand_count(e) > 3 && (Has_kind(e, Kind::dword) || dest == Kind::bit)) return std::nullopt;
    unit.text = target_text + " = " + Print(e, true);
    unit.lines.push_back(unit.text);
    unit.run = [this, e, target, dest] {
        const int element = target.type == Node::Type::element ? Element_index(target, vars_) : 0;
        if (element < 0 || element >= vars_[static_cast<std::size_t>(target.var)].count()) return false;
        const auto value = Integer_value(e, dest, Bits(dest));
        if (!value) return false;
        Set(target.var, element, *value);
        return true;
    };
    return unit;
}

std::optional<Unit> Generator::Bit_statement() {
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
            unit.text = name + " = " + std::to_string(v);
            unit.run = [this, target, v] {
                Set(target, 0, v);
                return true;
            };
        } else {
            const int source = rng_.one_of(pool);
            const std::string sign = rng_.chance(50) ? "" : rng_.chance(50) ? "-" : "~";
            unit.text = name + " = " + sign + vars_[static_cast<std::size_t>(source)].name;
            unit.run = [this, target, source, sign] {
                const uint32_t v = vars_[static_cast<std::size_t>(source)].values[0];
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
    e.kids.push_back(rng_.chance(30) ? Literal_node(static_cast<uint32_t>(rng_.below(4))) : Variable_node(rng_.one_of(pool)));
    unit.text = name + " = " + Print(e, true);
    unit.lines.push_back(unit.text);
    unit.run = [this, target, e] {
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
    std::string sign = rng_.chance(35) ? (rng_.chance(60) ? "-" : "~") : "";
    std::string source;
    // The value as the statement runs.
    std::function<std::optional<uint32_t>()> value;
    const int form = rng_.below(10);
    if (form < 3) {
        uint32_t k = rng_.chance(50) ? rng_.one_of(Byte_values) : rng_.one_of(Word_values);
        // A constant too wide for its target is written with a warning:
        // kept out of the registers, whose writes are checked alone.
        if (vars_[static_cast<std::size_t>(target.var)].reg && k > 255) k &= 255u;
        source = Literal_text(k);
        uint32_t v;
        if (dest == Kind::floating) {
            const int32_t s = sign == "-" ? -static_cast<int32_t>(k) : sign == "~" ? ~static_cast<int32_t>(k)
                                                                                   : static_cast<int32_t>(k);
            v = Float_bits(static_cast<float>(s));
        } else {
            v = (sign == "-" ? 0u - k : sign == "~" ? ~k : k) & Mask(bits);
            // (An element's store says nothing.)
            if (sign.empty() && dest != Kind::dword && k > Mask(bits) && !element_target) {
                unit.warnings.emplace_back(0, std::string("Value will overflow a ") + Kind_text(dest) + " size variable");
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
        if (element_target && v.kind == Kind::floating) return std::nullopt;
        source = v.name;
        if (v.kind == Kind::floating) {
            if (sign == "~") return std::nullopt;
            value = [this, s, sign, dest, bits]() -> std::optional<uint32_t> {
                const uint32_t x = vars_[static_cast<std::size_t>(s)].values[0];
                const float f = sign == "-" ? -As_float(x) : As_float(x);
                return dest == Kind::floating ? Float_bits(f) : Truncated(f, bits);
            };
        } else if (dest == Kind::floating) {
            // A signed integer into a FLOAT is signed at its own width first;
            // a DWORD counts signed.
            const Kind kind = v.kind;
            value = [this, s, sign, kind]() -> std::optional<uint32_t> {
                const uint32_t x = vars_[static_cast<std::size_t>(s)].values[0];
                const int w = kind == Kind::bit ? 8 : Bits(kind);
                uint32_t y = sign == "-" ? 0u - x : sign == "~" ? ~x : x;
                y &= Mask(w);
                const int64_t i = kind == Kind::dword ? static_cast<int64_t>(static_cast<int32_t>(y)) : y;
                if (i > (1 << 24) || i < -(1 << 24)) return std::nullopt;
                return Float_bits(static_cast<float>(i));
            };
        } else {
            value = [this, s, sign, bits]() -> std::optional<uint32_t> {
                const uint32_t x = vars_[static_cast<std::size_t>(s)].values[0];
                return (sign == "-" ? 0u - x : sign == "~" ? ~x : x) & Mask(bits);
            };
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
    Unit unit;
    const int target = Target(Integer_kinds(), true);
    if (target < 0) return std::nullopt;
    const Kind dest = vars_[static_cast<std::size_t>(target)].kind;
    Node f = Function_node(false);
    const bool parenthesised = rng_.chance(50);
    unit.text = vars_[static_cast<std::size_t>(target)].name + " = " + Print(f, !parenthesised);
    unit.lines.push_back(unit.text);
    unit.run = [this, target, dest, f] {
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
    Unit unit;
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
    unit.text = vars_[static_cast<std::size_t>(target)].name + " = " + Print(e, true);
    unit.lines.push_back(unit.text);
    unit.run = [this, target, dest, e, has_float] {
        Float_model m(vars_, has_float, Root_step(e));
        const Float_held h = m.Eval(e);
        if (!m.ok) return false;
        const float f = h.is_float ? h.f : static_cast<float>(h.integer());
        Set(target, 0, dest == Kind::floating ? Float_bits(f) : Truncated(f, Bits(dest)));
        return true;
    };
    Feature("FLOAT arithmetic");
    return unit;
}

// A multiplication, then DIV32 of its 32-bit product.
std::optional<Unit> Generator::Div32_statement() {
    Unit unit;
    const auto words = Of(Kind::word);
    const int product = rng_.one_of(words);
    // A factor: a constant (value) or a WORD variable (var).
    struct Factor {
        int var = -1;
        uint32_t value = 0;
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
            if (i != product && d > 0 && d < 32768 && full_now / d < 65536) divisors.push_back(i);
        }
    Factor d;
    std::string divisor;
    if (!divisors.empty() && rng_.chance(60)) {
        d.var = rng_.one_of(divisors);
        divisor = vars_[static_cast<std::size_t>(d.var)].name;
    } else {
        d.value = static_cast<uint32_t>(full_now / 65536 + 1 + static_cast<uint64_t>(rng_.below(300)));
        if (d.value >= 32768) return std::nullopt;
        divisor = std::to_string(d.value);
    }
    std::vector<int> targets = words;
    const auto bytes = Of(Kind::byte);
    targets.insert(targets.end(), bytes.begin(), bytes.end());
    targets.erase(std::remove(targets.begin(), targets.end(), product), targets.end());
    const int q = rng_.one_of(targets);
    const std::string line = vars_[static_cast<std::size_t>(q)].name + " = DIV32 " + divisor;
    unit.lines.push_back(line);
    unit.text += " : " + line;
    unit.one_line = false;
    unit.run = [this, a, b, d, product, q] {
        const uint64_t full = static_cast<uint64_t>(a.now(vars_)) * b.now(vars_);
        const uint32_t by = d.now(vars_);
        if (by == 0 || by >= 32768 || full / by >= 65536) return false;
        Set(product, 0, static_cast<uint32_t>(full) & 0xFFFF);
        Set(q, 0, static_cast<uint32_t>(full / by) & Mask(Bits(vars_[static_cast<std::size_t>(q)].kind)));
        return true;
    };
    Feature("DIV32");
    return unit;
}

// DIV32 where no 16 x 16 product stands: after a FLOAT multiplication, or
// with no multiplication before it in the program. The compile warns; the
// quotient is left open (its variable is no result).
std::optional<Unit> Generator::Div32_without_product() {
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
            if (!std::isfinite(v) || m > 1e7f || (m != 0 && m < 1e-3f)) return false;
            Set(f, 0, Float_bits(v));
            return true;
        };
        Feature("DIV32 after a FLOAT product (a warning)");
    } else {
        unit.run = [] { return true; };
        Feature("DIV32 with no multiplication before it (a warning)");
    }
    unit.lines.push_back(divide);
    unit.warnings.emplace_back(static_cast<int>(unit.lines.size()) - 1, "DIV32 has no product to divide");
    unit.text = unit.lines.size() > 1 ? unit.lines[0] + " : " + divide : divide;
    unit.one_line = false;
    return unit;
}

std::optional<Unit> Generator::Lookup_statement() {
    Unit unit;
    const auto bytes = Of(Kind::byte);
    const int index_var = rng_.one_of(bytes);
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
    // An index past the list leaves the variable as it was.
    const int target = long_form ? Target({Kind::word}) : Target({Kind::byte, Kind::word});
    if (target < 0 || target == index_var) return std::nullopt;
    std::string list;
    for (const auto& t : texts) list += (list.empty() ? "" : ", ") + t;
    const std::string word = long_form ? "LOOKUPL" : "LOOKUP";
    const std::string& name = vars_[static_cast<std::size_t>(target)].name;
    const std::string& index_name = vars_[static_cast<std::size_t>(index_var)].name;
    unit.text = rng_.chance(50) ? word + " " + index_name + ", [" + list + "], " + name
                                : name + " = " + word + " " + index_name + ", [" + list + "]";
    unit.lines.push_back(unit.text);
    unit.run = [this, entries, index_var, target] {
        const uint32_t index = vars_[static_cast<std::size_t>(index_var)].values[0];
        if (index >= entries.size()) return true;
        const auto& [var, value] = entries[index];
        const uint32_t v = var < 0 ? value : vars_[static_cast<std::size_t>(var)].values[0];
        Set(target, 0, v & Mask(Bits(vars_[static_cast<std::size_t>(target)].kind)));
        return true;
    };
    Feature(word);
    if (vars_[static_cast<std::size_t>(index_var)].values[0] >= entries.size()) Feature(word + " past its list");
    return unit;
}

std::optional<Unit> Generator::Bcd_statement() {
    Unit unit;
    const int n = rng_.one_of(std::vector<int>{2, 3, 5});
    int array = -1;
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
            value = [this, w, add] { return (vars_[static_cast<std::size_t>(w)].values[0] + add) & 0xFFFF; };
        } else if (rng_.chance(25)) {
            uint32_t k = kind == Kind::byte ? rng_.one_of(Byte_values) : kind == Kind::word ? rng_.one_of(Word_values)
                                                                                           : rng_.one_of(Dword_values);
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
            value = value * 100 + (byte >> 4) * 10 + (byte & 15);
        }
        Set(target, 0, static_cast<uint32_t>(value) & Mask(Bits(vars_[static_cast<std::size_t>(target)].kind)));
        return true;
    };
    Feature("BCD2BIN");
    return unit;
}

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
            Set(array, static_cast<int>(i), var < 0 ? value : vars_[static_cast<std::size_t>(var)].values[0] & 255u);
        }
        return true;
    };
    Feature("STR");
    return unit;
}

// One statement of the program, or of a block's body at `depth` (0: the
// program's own).
std::optional<Unit> Generator::Statement(int depth) {
    const bool flow = families_.flow && depth < 2;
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
    if (pick < 92) return families_.data ? Read_statement() : std::nullopt;
    if (pick < 95) return families_.eeprom && depth == 0 ? Eeprom_statement() : std::nullopt;
    return families_.registers ? Register_statement() : std::nullopt;
}

// ---- the handler ------------------------------------------------------------------------

// The Timer 0 handler: statements of the library routines, and blocks,
// loops and bit statements, on the handler's own variables, each result
// checked against its value on every interrupt.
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
        if (rng_.chance(40)) {
            if (Handler_statement(lines, made)) {
                Keep_features(true);
                ++made;
            }
            continue;
        }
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

// ---- the program --------------------------------------------------------------------------

namespace {

// The program's lines with the warnings they must draw.
struct Program_text {
    std::vector<std::string>& lines;
    std::vector<Random_warning>& warnings;

    void add(const std::vector<std::string>& more) { lines.insert(lines.end(), more.begin(), more.end()); }
    void add(const Unit& unit) {
        for (const auto& [line, text] : unit.warnings)
            warnings.push_back({static_cast<int>(lines.size()) + line + 1, text});
        add(unit.lines);
    }
};

}  // namespace

Random_program Generator::Make() {
    Declare();
    Place_at();
    std::vector<std::string> handler_lines;
    std::vector<Random_result> handler_results;
    const bool handler = interrupt() && rng_.chance(part_.core == 18 ? 80 : 60);
    handler_ = handler;
    families_ = Choose_families(rng_, part_.core, handler);
    if (families_.registers) Add_registers();
    if (families_.data) Make_data_table();
    if (handler) handler_lines = Handler(handler_results);
    program_.handler = handler;

    std::vector<Unit> units;
    units.push_back(Starting_values());
    // The handler's variables are set by the start, not by CLEAR's model.
    for (auto& v : vars_)
        if (v.handler) units[0].lines.push_back(v.name + " = " + Value_text(v, v.values[0]));
    Keep_features(true);
    // DIV32 with nothing before it to divide: first in a program without a
    // handler, whose multiplications would come before it in the text.
    if (families_.div32 && !handler && rng_.chance(30)) {
        const std::size_t size = vars_.size();
        auto unit = Div32_without_product();
        if (unit && Take(*unit)) units.push_back(std::move(*unit));
        else vars_.resize(size);
        Keep_features(true);
    }
    const int count = part_.statements + rng_.between(-3, 3);
    for (int made = 0, tries = 0; made < count && tries < count * 60; ++tries) {
        const std::size_t size = vars_.size();
        const int counters = counters_;
        auto unit = Statement(0);
        const bool taken = unit && Take(*unit);
        Keep_features(taken);
        if (!taken) {
            vars_.resize(size);
            counters_ = counters;
            continue;
        }
        units.push_back(std::move(*unit));
        ++made;
    }

    // The checks after each unit: the value of every write where it is made.
    std::vector<std::vector<std::string>> after(units.size());
    for (std::size_t u = 1; u < units.size(); ++u)
        for (const Write& w : units[u].writes) {
            const Variable& v = vars_[static_cast<std::size_t>(w.var)];
            if (v.kind == Kind::floating || v.hidden || program_.checks.size() >= 250) continue;
            // The wide parts check every value where it is made, so that the
            // first check that fails names the statement that went wrong; the
            // 12-bit part, short of program memory, the values a later unit
            // writes again, and a timer that runs, which only a read right
            // after its write can check.
            bool again = wide() || (v.reg && *v.reg == Register_read::now_only);
            for (std::size_t later = u + 1; later < units.size() && !again; ++later)
                for (const Write& o : units[later].writes) again = again || (o.var == w.var && o.element == w.element);
            if (!again) continue;
            const std::string read = v.reg ? v.read_name : v.element_text(w.element);
            const uint32_t expected = v.read(w.value);
            program_.checks.push_back({units[u].text, read, expected});
            // The first check that fails is kept: later ones may follow from it.
            after[u].push_back("IF " + read + " <> " + Value_text(v, expected) + " THEN");
            after[u].push_back("IF RB_BAD = 0 THEN RB_BAD = " + std::to_string(program_.checks.size()) +
                               " : RB_GOT = " + read);
            after[u].push_back("ENDIF");
        }

    // The head: device, fuses, declarations.
    Program_text p{program_.lines, program_.warnings};
    p.add({"DEVICE " + std::string(part_.device)});
    if (part_.core == 18) p.add({"ASM", "__CONFIG _CONFIG2H, _WDT_OFF_2H", "ENDASM"});
    else if (part_.core == 14) p.add({"CONFIG HS_OSC, WDT_OFF, LVP_OFF"});
    else p.add({"CONFIG WDT_OFF, MCLRE_OFF"});
    for (const Variable& v : vars_) {
        if (v.handler || !v.declared) continue;
        std::string line = "DIM " + v.name + (v.array() ? "[" + std::to_string(v.elements) + "]" : "") + " AS " +
                           Kind_text(v.kind);
        if (v.at >= 0) line += " AT " + (rng_.chance(50) ? std::to_string(v.at) : Literal_text(static_cast<uint32_t>(v.at)));
        p.add({line});
    }
    // Where the arrangement puts a variable of more than one byte is its
    // own: it may say that one lies across a bank end.
    for (const Variable& v : vars_)
        if (v.at < 0 && (v.array() || Bytes(v.kind) > 1)) program_.allowed_warnings.push_back("'" + v.name + "' Crossing");
    program_.allowed_warnings.push_back("'RB_GOT' Crossing");
    // The registers written, copied at the end for the RAM the run leaves.
    std::vector<std::pair<int, std::string>> copies;
    for (std::size_t i = 0; i < vars_.size(); ++i) {
        const Variable& v = vars_[i];
        if (!v.reg || *v.reg == Register_read::now_only || v.set_by[0].empty()) continue;
        const std::string copy = "RB_" + v.name;
        copies.emplace_back(static_cast<int>(i), copy);
        p.add({"DIM " + copy + " AS BYTE"});
    }
    p.add({"DIM RB_BAD AS BYTE", std::string("DIM RB_GOT AS ") + (wide() ? "DWORD" : "WORD")});
    if (families_.registers) {
        // PORTB's pins 0 to 3 drive, 4 to 7 read their pull-ups (on the
        // 12-bit part every pin but RB3, an input only, drives; it is no
        // reset pin there, as the simulator lets what is written to the
        // port reach it).
        if (part_.core == 12) p.add({"TRISB = %001000", "OPTION_REG = %11010111"});
        else if (part_.core == 14) p.add({"TRISB = %11110000", "OPTION_REG.7 = 0"});
        else p.add({"TRISB = %11110000", "INTCON2.7 = 0"});
    }
    if (handler) {
        p.add({"DIM VH_N AS BYTE", "DIM VH_BAD AS BYTE"});
        for (const Variable& v : vars_)
            if (v.handler) p.add({"DIM " + v.name + " AS " + Kind_text(v.kind)});
        p.add({"ON_INTERRUPT GOTO RB_ISR", "GOTO RB_MAIN"});
        p.add(handler_lines);
        p.add({"RB_MAIN:"});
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
    auto run = [&](int at) {
        for (std::size_t u = cuts[static_cast<std::size_t>(at)]; u < cuts[static_cast<std::size_t>(at) + 1]; ++u) {
            p.add(units[u]);
            p.add(after[u]);
        }
    };
    p.add(units[0]);
    for (const Variable& v : vars_)
        if (v.counter) p.add({v.name + " = 0"});
    p.add({"RB_BAD = 0"});
    if (handler) {
        p.add({"VH_N = 0", "VH_BAD = 0"});
        // Timer 0 every 8192 to 32768 cycles: far longer than the handler
        // takes, so the main program runs between interrupts. (On the
        // 14-bit part the same write keeps PORTB's pull-ups on.)
        static const std::vector<std::string> prescalers = {"100", "101", "110"};
        const std::string prescaler = rng_.one_of(prescalers);
        p.add({part_.core == 18 ? "T0CON = %11000" + prescaler
                                : (families_.registers ? "OPTION_REG = %00000" : "OPTION_REG = %10000") + prescaler});
        p.add({"INTCON = %10100000"});
    }
    run(0);
    if (depth > 0) {
        p.add({"GOSUB RB_S1"});
        run(2 * depth);
    }
    if (handler) p.add({"RB_WAIT:", "IF VH_N < 3 THEN GOTO RB_WAIT", "INTCON = 0"});
    for (const auto& [var, copy] : copies) p.add({copy + " = " + vars_[static_cast<std::size_t>(var)].read_name});
    p.add({"RB_END:", "STOP"});
    for (int level = 1; level <= depth; ++level) {
        p.add({"RB_S" + std::to_string(level) + ":"});
        run(level);
        if (level < depth) {
            p.add({"GOSUB RB_S" + std::to_string(level + 1)});
            run(2 * depth - level);
        }
        p.add({"RETURN"});
    }
    if (!data_items_.empty()) {
        std::string items;
        for (const auto& item : data_items_) items += (items.empty() ? "" : ", ") + item;
        p.add({"DATA " + items});
    }
    if (auto refusal = Refusal()) {
        refusal->after = static_cast<int>(std::find(program_.lines.begin(), program_.lines.end(), "RB_END:") -
                                          program_.lines.begin());
        program_.refusals.push_back(*refusal);
        Keep_features(true);
    }

    // The RAM the run must leave.
    for (const Variable& v : vars_) {
        if (v.handler || v.hidden || v.reg) continue;
        for (int e = 0; e < v.count(); ++e) {
            Random_result r;
            r.symbol = v.array() ? v.name + "#" + std::to_string(e) : v.name;
            r.what = v.element_text(e) + " (" + Kind_text(v.kind) + (v.array() ? " element" : "") +
                     (v.counter ? ", a path counter" : "") + ")";
            r.bytes = Bytes(v.kind);
            r.expected = v.kind == Kind::floating ? Float_ram(As_float(v.values[static_cast<std::size_t>(e)]))
                                                  : v.values[static_cast<std::size_t>(e)] & Mask(Bits(v.kind));
            r.set_by = v.set_by[static_cast<std::size_t>(e)];
            if (v.kind == Kind::bit) r.bit = -2;  // found through the listing's bit equate
            program_.results.push_back(r);
        }
    }
    for (const auto& [var, copy] : copies) {
        const Variable& v = vars_[static_cast<std::size_t>(var)];
        program_.results.push_back({copy, copy + " (" + v.read_name + " read at the end)", 1, -1, v.read(v.values[0]),
                                    v.set_by[0]});
    }
    program_.results.push_back({"RB_BAD", "RB_BAD (the number of the failed check)", 1, -1, 0, ""});
    program_.results.insert(program_.results.end(), handler_results.begin(), handler_results.end());
    return program_;
}

}  // namespace quarlo::test::random_program

namespace quarlo::test {

Random_program Make_random_program(uint64_t seed, const Random_part& part) {
    random_program::Generator generator(seed, part);
    return generator.Make();
}

}  // namespace quarlo::test
