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
    f.named = rng.chance(50);
    return f;
}

Generator::Generator(uint64_t seed, const Random_part& part)
    : rng_(seed), combinations_rng_(seed ^ 0x6E616D6564ull), faults_rng_(seed ^ 0x6661756C7473ull),
      peripherals_rng_(seed ^ 0x7065726970686Cull),
      operators_rng_(seed ^ 0x6F70657261746F72ull), handler_calls_rng_(seed ^ 0x6863616C6C73ull),
      handler_roads_rng_(seed ^ 0x726F616473ull), part_(part) {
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
        if (v.kind == kind && !v.array() && !v.hidden && !v.counter && !v.probe && !v.reg && v.handler == handler)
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
            if (vars_[i].reg && vars_[i].chip_name.empty()) regs.push_back(static_cast<int>(i));
        if (!regs.empty()) {
            const int r = rng_.one_of(regs);
            register_target_ = true;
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

Node Generator::Float_literal_node(const std::string& text) {
    Node n;
    n.type = Node::Type::float_literal;
    n.text = text;
    n.exact = std::stod(text);
    n.fvalue = static_cast<float>(n.exact);
    return n;
}

std::vector<int> Generator::Byte_and_word_operands() {
    std::vector<int> ints = Of(Kind::byte);
    const auto words = Of(Kind::word);
    ints.insert(ints.end(), words.begin(), words.end());
    return ints;
}

Node Generator::Beside_integer(Node constant, const std::vector<int>& ints) {
    static const std::vector<std::string> ops = {"+", "-", "*", "/"};
    Node e;
    e.type = Node::Type::binary;
    e.op = rng_.one_of(ops);
    const bool constant_first = rng_.chance(40);
    e.kids.push_back(constant_first ? constant : Variable_node(rng_.one_of(ints)));
    e.kids.push_back(constant_first ? Variable_node(rng_.one_of(ints)) : constant);
    return e;
}

std::string Generator::Named(const std::string& value) {
    auto found = named_.find(value);
    if (found == named_.end()) {
        const std::string name = "VK" + std::to_string(named_.size());
        // (CON takes no minus before its value: a negative one is a SYMBOL.)
        const bool con = !value.starts_with("-") && rng_.chance(50);
        constant_lines_.push_back(con ? name + " CON " + value : "SYMBOL " + name + " = " + value);
        found = named_.emplace(value, std::make_pair(name, con)).first;
    }
    Feature(found->second.second ? "a named constant (CON)" : "a named constant (SYMBOL)");
    if (value.find('.') != std::string::npos) Feature("a named fraction");
    else if (value.starts_with("-")) Feature("a named negative constant");
    return found->second.first;
}

Node Generator::Named_literal(Node n) {
    if (n.type == Node::Type::float_literal) {
        n.text = Named(n.text);
        n.named = true;
    } else if (n.type == Node::Type::literal && n.literal_sign != '~') {
        n.text = Named((n.literal_sign == '-' ? "-" : "") + std::to_string(n.value));
        n.named = true;
    }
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
        // A minus before a number past 2147483648 is a number past 32 bits,
        // which the compile warns of: none is written.
        if (sign == '-' && v > 0x80000000u) sign = '~';
        if (sign != '~' && Name_it(25)) {
            Feature("a named constant in an expression");
            return Named_literal(Literal_node(v, sign));
        }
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
            Feature("a sign inside lone parentheses");
            return Grouped(std::move(n));
        }
        return n;
    }
    if (rng_.chance(4)) {
        Feature("a variable in lone parentheses");
        return Grouped(std::move(n));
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
        if (no_products_ && b.op == "*") b.op = "+";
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
    if (no_products_ && (n.op == "*" || n.op == "**" || n.op == "*/")) n.op = "-";
    const int left = rng_.between(1, operands - 1);
    if (n.op == "DIG" || n.op == "REV") {
        n.kids.push_back(Integer_tree(operands - 1, handler, allow_function, functions));
        n.kids.push_back(Literal_node(n.op == "DIG" ? static_cast<uint32_t>(rng_.below(5))
                                                    : static_cast<uint32_t>(rng_.between(1, 16))));
    } else if ((n.op == "<<" || n.op == ">>") && rng_.chance(60)) {
        n.kids.push_back(Integer_tree(operands - 1, handler, allow_function, functions));
        n.kids.push_back(Literal_node(static_cast<uint32_t>(rng_.below(rng_.chance(80) || handler ? 17 : 41))));
    } else {
        n.kids.push_back(Integer_tree(left, handler, allow_function, functions));
        n.kids.push_back(Integer_tree(operands - left, handler, allow_function, functions));
    }
    Feature("operator " + n.op);
    const int shape = rng_.below(100);
    if (shape < 15) {
        Node g = Grouped(std::move(n));
        if (rng_.chance(15)) g = Grouped(std::move(g));
        Feature("parentheses");
        return g;
    }
    if (shape < 20) {
        Feature("a sign before parentheses");
        return Signed(Grouped(std::move(n)));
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
    program_.logged_registers = {"PORTB"};
    if (part_.core == 18) program_.logged_registers.push_back("LATB");
    if (part_.core == 12) {
        // TRISC (PORTC, which the program leaves alone) and OPTION_REG,
        // changed in place: their RAM copies, and the chip's own registers
        // gpsim shows at the end.
        for (const auto& [name, chip] : {std::pair<const char*, const char*>{"TRISC", "trisc"}, {"OPTION_REG", "option_reg"}}) {
            const int shadow = Add(name, Kind::byte);
            Variable& v = vars_[static_cast<std::size_t>(shadow)];
            v.declared = false;
            v.reg = Register_read::ram;
            v.read_name = name;
            v.chip_name = chip;
            v.values[0] = name == std::string("TRISC") ? 0x3Fu : 0x97u;
        }
        const int timer = Add("TMR0", Kind::byte);
        vars_[static_cast<std::size_t>(timer)].declared = false;
        vars_[static_cast<std::size_t>(timer)].reg = Register_read::now_only;
        vars_[static_cast<std::size_t>(timer)].read_name = "TMR0";
        program_.logged_registers.push_back("TMR0");
        return;
    }
    for (const char* name : {"TMR1L", "TMR1H"}) {
        const int timer = Add(name, Kind::byte);
        vars_[static_cast<std::size_t>(timer)].declared = false;
        vars_[static_cast<std::size_t>(timer)].reg = Register_read::ram;
        vars_[static_cast<std::size_t>(timer)].read_name = name;
        program_.logged_registers.push_back(name);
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
        for (Random_warning w : unit.warnings) {
            w.line += static_cast<int>(lines.size()) + 1;
            warnings.push_back(w);
        }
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
    families_ = Choose_families(rng_, part_.core, handler);
    if (families_.registers) Add_registers();
    if (families_.data) Make_data_table();
    if (handler) {
        handler_lines = Handler(handler_results);
        Add_register_named_handler_variables(handler_lines);
    }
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
        const Draw_mark mark = Mark();
        auto unit = Div32_without_product();
        if (unit && Take(*unit)) units.push_back(std::move(*unit));
        else Undo(mark);
        Keep_features(true);
    }
    const int count = part_.statements + rng_.between(-3, 3);
    for (int made = 0, tries = 0; made < count && tries < count * 60; ++tries) {
        const Draw_mark mark = Mark();
        auto unit = Statement(0);
        const bool taken = unit && Take(*unit);
        Keep_features(taken);
        if (!taken) {
            Undo(mark);
            continue;
        }
        units.push_back(std::move(*unit));
        ++made;
    }
    Add_named_combinations(units);

    // Float constants written with an exponent and a PEEK of a named
    // address run last, after the program's own statements and their GOSUB
    // chains.
    std::vector<Unit> late_units;
    Add_late_statements(late_units);
    // Named constants beside the operators and in tables, last of all.
    Add_operator_combinations(late_units);
    Declare_high_byte_constant();
    Peripheral_reads reads;
    if (handler) Add_handler_peripherals(handler_lines, reads);

    // The checks after each unit of a run of units (from `first`): the
    // value of every write where it is made.
    const auto checks_after = [&](const std::vector<Unit>& list, std::size_t first) {
        std::vector<std::vector<std::string>> after(list.size());
        for (std::size_t u = first; u < list.size(); ++u)
            for (const Write& w : list[u].writes) {
                const Variable& v = vars_[static_cast<std::size_t>(w.var)];
                if (v.kind == Kind::floating || v.hidden || program_.checks.size() >= 250) continue;
                // The wide parts check every value where it is made, so that the
                // first check that fails names the statement that went wrong; the
                // 12-bit part, short of program memory, the values a later unit
                // writes again, and a timer that runs, which only a read right
                // after its write can check.
                bool again = wide() || (v.reg && *v.reg == Register_read::now_only);
                for (std::size_t later = u + 1; later < list.size() && !again; ++later)
                    for (const Write& o : list[later].writes) again = again || (o.var == w.var && o.element == w.element);
                if (!again) continue;
                const std::string read = v.reg ? v.read_name : v.element_text(w.element);
                const uint32_t expected = v.read(w.value);
                program_.checks.push_back({list[u].text, read, expected});
                // The first check that fails is kept: later ones may follow from it.
                after[u].push_back("IF " + read + " <> " + Value_text(v, expected) + " THEN");
                after[u].push_back("IF RB_BAD = 0 THEN RB_BAD = " + std::to_string(program_.checks.size()) +
                                   " : RB_GOT = " + read);
                after[u].push_back("ENDIF");
            }
        return after;
    };
    const auto after = checks_after(units, 1);
    const auto after_late = checks_after(late_units, 0);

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
    // A function word written after an operator takes the rest of its
    // expression, as the model reads it; where that runs on past an operator
    // the compiler warns of the reading (the values are checked all the same).
    program_.allowed_warnings.push_back(" here: write (");
    // The registers written, copied at the end for the RAM the run leaves.
    std::vector<std::pair<int, std::string>> copies;
    for (std::size_t i = 0; i < vars_.size(); ++i) {
        const Variable& v = vars_[i];
        if (!v.reg || *v.reg == Register_read::now_only || v.set_by[0].empty() || !v.chip_name.empty()) continue;
        const std::string copy = "RB_" + v.name;
        copies.emplace_back(static_cast<int>(i), copy);
        p.add({"DIM " + copy + " AS BYTE"});
    }
    p.add({"DIM RB_BAD AS BYTE", std::string("DIM RB_GOT AS ") + (wide() ? "DWORD" : "WORD")});
    if (!program_.register_writes.empty()) p.add({"DIM RB_MK AS BYTE"});
    if (std::any_of(vars_.begin(), vars_.end(), [](const Variable& v) { return v.name == "RB_TD"; }))
        p.add({"DIM RB_T0W AS WORD AT TMR0L"});
    p.add(constant_lines_);
    p.add(reads.head);
    if (families_.registers) {
        // PORTB's pins 0 to 3 drive, 4 to 7 read their pull-ups (on the
        // 12-bit part every pin but RB3, an input only, drives; it is no
        // reset pin there, as the simulator lets what is written to the
        // port reach it, and its pull-up holds it at 1 whatever was
        // written, so that a value worked out in the port itself takes
        // that 1 into the pins it shifts or carries into). The pins start
        // low.
        p.add({"PORTB = 0"});
        if (part_.core == 12) p.add({"TRISB = %001000", "OPTION_REG = %10010111", "TRISC = %111111"});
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
        p.add(reads.setup);
        p.add({"INTCON = %10100000"});
    }
    run(0);
    if (depth > 0) {
        p.add({"GOSUB RB_S1"});
        run(2 * depth);
    }
    for (std::size_t u = 0; u < late_units.size(); ++u) {
        p.add(late_units[u]);
        p.add(after_late[u]);
    }
    p.add(reads.loop);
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
    p.add(table_lines_);
    p.add(reads.tail);
    if (auto refusal = Refusal()) {
        refusal->after = static_cast<int>(std::find(program_.lines.begin(), program_.lines.end(), "RB_END:") -
                                          program_.lines.begin());
        program_.refusals.push_back(*refusal);
        Keep_features(true);
    }
    Add_text_and_name_refusals();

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
    for (const Variable& v : vars_)
        if (!v.chip_name.empty() && !v.set_by[0].empty())
            program_.chip_registers.push_back({v.chip_name, v.values[0], v.name == "TRISC" ? 0x3Fu : 0xFFu, v.set_by[0]});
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
