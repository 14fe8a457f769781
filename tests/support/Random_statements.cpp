// The random programs' other statements (Random_generator.h): INC and DEC,
// SWAP, LOOKDOWN and LOOKDOWNL, the bit statements and name.n, DATA and
// READ, the EEPROM, the device registers, the handler's own statements and
// the refused FOR step.
#include <algorithm>

#include "support/Random_generator.h"

namespace quarlo::test::random_program {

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
    std::string name;
    const Node target = Table_destination(kinds, name);
    if (target.var < 0 || (target.type == Node::Type::variable && target.var == value_var)) return std::nullopt;
    std::string list;
    for (const auto& t : texts) list += (list.empty() ? "" : ", ") + t;
    const std::string word = long_form ? "LOOKDOWNL" : "LOOKDOWN";
    const std::string args = value_text + ", " + (relation.empty() ? "" : relation + " ") + "[" + list + "]";
    const bool function = rng_.chance(40);
    if (function) Feature("LOOKDOWN as a function");
    unit.text = function ? name + " = " + word + " " + args : word + " " + args + ", " + name;
    unit.lines.push_back(unit.text);
    unit.run = [this, long_form, value_var, value, relation, entries, target] {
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
            if (match) return Table_store(target, static_cast<uint32_t>(i));
        }
        Feature("LOOKDOWN that finds nothing");
        return Table_miss(target);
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
    for (int at = address; at < address + 2 * count; ++at) eeprom_written_.insert(at);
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
        if (vars_[i].reg && vars_[i].chip_name.empty()) regs.push_back(static_cast<int>(i));
    if (regs.empty()) return std::nullopt;
    const int target = rng_.one_of(regs);
    const Variable& r = vars_[static_cast<std::size_t>(target)];
    const bool port = *r.reg != Register_read::ram && *r.reg != Register_read::now_only;
    register_target_ = true;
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
        Feature(port ? "a shift into a port" : "a shift into a timer");
    } else if (shape == 2) {
        Node sum;
        sum.type = Node::Type::binary;
        sum.op = "+";
        sum.kids.push_back(Variable_node(source));
        sum.kids.push_back(Literal_node(static_cast<uint32_t>(rng_.between(1, 9))));
        e.type = Node::Type::sign;
        e.op = "-";
        e.kids.push_back(Grouped(std::move(sum)));
        Feature(port ? "a sign into a port" : "a sign into a timer");
    } else if (shape == 3) {
        e.type = Node::Type::sign;
        e.op = "~";
        e.kids.push_back(Variable_node(source));
        Feature(port ? "a sign into a port" : "a sign into a timer");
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

// A pin of PORTB set, cleared, toggled or loaded, at a constant position or
// at one a BYTE holds (taken modulo 8): only the pins that drive (and read
// back what they drive), so that the other pins hold known levels when the
// port is read, changed and written; HIGH, LOW and TOGGLE leave those pins
// outputs. Each statement writes the port once.
std::optional<Unit> Generator::Port_bit_statement() {
    int port = -1;
    for (std::size_t i = 0; i < vars_.size(); ++i)
        if (vars_[i].reg && vars_[i].name == "PORTB") port = static_cast<int>(i);
    if (port < 0) return std::nullopt;
    const std::vector<int> pins = part_.core == 12 ? std::vector<int>{0, 1, 2, 4, 5} : std::vector<int>{0, 1, 2, 3};
    const int word = rng_.below(7);  // PORTB.n =, HIGH, LOW, TOGGLE, SETBIT, CLEARBIT, LOADBIT
    int position_var = -1;
    const int pin = rng_.one_of(pins);
    std::string position_text = std::to_string(pin);
    if (word >= 4 && rng_.chance(50)) {
        std::vector<int> holders;
        for (int i : Of(Kind::byte))
            if (std::find(pins.begin(), pins.end(), static_cast<int>(vars_[static_cast<std::size_t>(i)].values[0] & 7u)) !=
                pins.end())
                holders.push_back(i);
        if (holders.empty()) return std::nullopt;
        position_var = rng_.one_of(holders);
        position_text = vars_[static_cast<std::size_t>(position_var)].name;
        Feature("a port bit at a run-time position");
    }
    // The value of PORTB.n = and LOADBIT: 0, 1, a BIT or a bit of a BYTE.
    int from = -1, from_bit = 0;
    const uint32_t constant = static_cast<uint32_t>(rng_.below(2));
    std::string from_text = std::to_string(constant);
    if ((word == 0 || word == 6) && rng_.chance(65)) {
        if (!Of(Kind::bit).empty() && rng_.chance(50)) {
            from = rng_.one_of(Of(Kind::bit));
            from_text = vars_[static_cast<std::size_t>(from)].name;
        } else {
            from = rng_.one_of(Of(Kind::byte));
            from_bit = rng_.below(8);
            from_text = vars_[static_cast<std::size_t>(from)].name + "." + std::to_string(from_bit);
        }
    }
    static const char* const words[] = {"", "HIGH", "LOW", "TOGGLE", "SETBIT", "CLEARBIT", "LOADBIT"};
    Unit unit;
    if (word == 0) unit.text = "PORTB." + position_text + " = " + from_text;
    else if (word <= 3) unit.text = std::string(words[word]) + " PORTB." + position_text;
    else unit.text = std::string(words[word]) + " PORTB, " + position_text + (word == 6 ? ", " + from_text : "");
    unit.lines.push_back(unit.text);
    unit.run = [this, port, pins, word, pin, position_var, from, from_bit, constant] {
        const int at = position_var < 0 ? pin : static_cast<int>(vars_[static_cast<std::size_t>(position_var)].values[0] & 7u);
        if (std::find(pins.begin(), pins.end(), at) == pins.end()) return false;
        const uint32_t now = vars_[static_cast<std::size_t>(port)].values[0];
        const uint32_t bit = 1u << at;
        const uint32_t loaded = from < 0 ? constant : (vars_[static_cast<std::size_t>(from)].values[0] >> from_bit) & 1u;
        uint32_t next = now;
        if (word == 1 || word == 4) next = now | bit;
        else if (word == 2 || word == 5) next = now & ~bit;
        else if (word == 3) next = now ^ bit;
        else next = loaded ? now | bit : now & ~bit;
        Set(port, 0, next & 255u);
        return true;
    };
    register_target_ = true;
    Feature(word == 0 ? "a port bit as a target" : word <= 3 ? "HIGH, LOW and TOGGLE of a port pin"
                                                            : "SETBIT, CLEARBIT and LOADBIT of a port");
    return unit;
}

// The 12-bit TRISC or OPTION_REG changed in place, by the roads that work
// on the RAM copy: an operator with the register itself, INC, DEC, SWAP
// with a BYTE, SETBIT and CLEARBIT at a run-time position. The chip's
// register must follow its copy (gpsim shows it at the end). OPTION_REG
// keeps its pull-ups, its clock source (Timer 0 runs) and its prescaler
// on Timer 0 at 1:16 or slower (a timer written is read back right after):
// only its bit 2 changes.
std::optional<Unit> Generator::Shadow_statement() {
    std::vector<int> shadows;
    for (std::size_t i = 0; i < vars_.size(); ++i)
        if (!vars_[i].chip_name.empty()) shadows.push_back(static_cast<int>(i));
    if (shadows.empty()) return std::nullopt;
    const int target = rng_.one_of(shadows);
    const Variable& r = vars_[static_cast<std::size_t>(target)];
    const bool option = r.name == "OPTION_REG";
    // The bits a statement may change.
    const uint32_t free = option ? 0x04u : 0x3Fu;
    const int form = rng_.below(7);  // & | ^ + INC/DEC SWAP SETBIT/CLEARBIT
    int other = -1;
    uint32_t k = static_cast<uint32_t>(rng_.below(256));
    std::string text;
    if (form < 4) {
        static const char* const ops[] = {"&", "|", "^", "+"};
        if (form == 0) k |= ~free & 0xFFu;
        else if (form == 3) k = static_cast<uint32_t>(rng_.between(1, 3));
        else k &= free;
        text = r.name + " = " + r.name + " " + ops[form] + " " + Literal_text(k);
        Feature(option ? "OPTION_REG changed in place (12-bit)" : "TRIS changed in place (12-bit)");
    } else if (form == 4) {
        text = (k & 1 ? "INC " : "DEC ") + r.name;
        Feature("a 12-bit TRIS or OPTION_REG changed by INC, DEC or SWAP");
    } else if (form == 5) {
        if (option) return std::nullopt;
        other = rng_.one_of(Of(Kind::byte));
        text = "SWAP " + r.name + ", " + vars_[static_cast<std::size_t>(other)].name;
        Feature("a 12-bit TRIS or OPTION_REG changed by INC, DEC or SWAP");
    } else {
        other = rng_.one_of(Of(Kind::byte));
        text = std::string(k & 1 ? "SETBIT " : "CLEARBIT ") + r.name + ", " + vars_[static_cast<std::size_t>(other)].name;
        Feature("a 12-bit TRIS or OPTION_REG bit at a run-time position");
    }
    Unit unit;
    unit.text = text;
    unit.lines.push_back(text);
    unit.run = [this, target, form, k, other, free] {
        const uint32_t now = vars_[static_cast<std::size_t>(target)].values[0];
        uint32_t next = now;
        if (form == 0) next = now & k;
        else if (form == 1) next = now | k;
        else if (form == 2) next = now ^ k;
        else if (form == 3) next = now + k;
        else if (form == 4) next = k & 1 ? now + 1 : now - 1;
        else if (form == 5) {
            next = vars_[static_cast<std::size_t>(other)].values[0];
            Set(other, 0, now & 255u);
        } else {
            const int at = static_cast<int>(vars_[static_cast<std::size_t>(other)].values[0] & 7u);
            next = k & 1 ? now | (1u << at) : now & ~(1u << at);
        }
        next &= 255u;
        // Only the free bits change (an INC's carry, a bit past them: left open).
        if (((next ^ now) & ~free) != 0 && form != 5) return false;
        Set(target, 0, next);
        return true;
    };
    return unit;
}

// Timer 0 of the PIC18 running in 16-bit mode at the instruction clock, read
// as a WORD through its register pair (DIM RB_T0W AS WORD AT TMR0L): TMR0H
// is a buffer the chip fills when TMR0L is read, so the low byte is read
// first. Two reads around a delay of at least 256 cycles differ by at least
// 256 (and by far less than 40000); a read that took the high byte first
// would take it from the read before. Only in a program without the
// handler, whose Timer 0 it is.
std::optional<Unit> Generator::Timer16_statement() {
    const auto probe = std::find_if(vars_.begin(), vars_.end(), [](const Variable& v) { return v.name == "RB_TD"; });
    if (part_.core != 18 || program_.handler || probe != vars_.end()) return std::nullopt;
    const int a = Add("RB_TA", Kind::word), b = Add("RB_TB", Kind::word), d = Add("RB_TD", Kind::word);
    vars_[static_cast<std::size_t>(a)].hidden = true;
    vars_[static_cast<std::size_t>(b)].hidden = true;
    vars_[static_cast<std::size_t>(d)].probe = true;
    Unit unit;
    unit.lines = {"T0CON = %10001000", "RB_TA = RB_T0W", "RB_TA = RB_T0W", "DELAYUS 400", "RB_TB = RB_T0W",
                  "RB_TD = RB_TB - RB_TA", "IF RB_TD >= 256 AND RB_TD < 40000 THEN RB_TD = 1"};
    unit.text = "RB_TD = RB_TB - RB_TA (Timer 0 read as a WORD around DELAYUS 400)";
    unit.one_line = false;
    unit.run = [this, d] {
        Set(d, 0, 1);
        return true;
    };
    Feature("a running 16-bit timer read as a WORD");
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

// The handler's reads of the EEPROM, code memory and the A/D converter,
// and the main program's of another byte, word or channel, in a loop that
// runs until three more interrupts have come, so that they land on every
// step of its reads: RB_PB counts the main program's wrong values, VH_BAD
// the handler's. EDATA lays the EEPROM bytes (no EWRITE of the program
// writes them); the code words lie after the program's end; the stimulus
// holds AN0 and AN1 at voltages a volt or more apart.
void Generator::Add_handler_peripherals(std::vector<std::string>& handler_lines, Peripheral_reads& reads) {
    Rng& rng = peripherals_rng_;
    if (!rng.chance(35)) return;
    bool eeprom = rng.chance(60), code = rng.chance(60), converter = rng.chance(60);
    if (!eeprom && !code && !converter) {
        const int one = rng.below(3);
        eeprom = one == 0;
        code = one == 1;
        converter = one == 2;
    }
    std::vector<std::string> handler, main;
    // A read and its check: `wrong` is true when the value read is not its own.
    const auto read = [&](bool in_handler, const std::string& name, Kind kind, const std::string& statement,
                          const std::string& wrong) {
        auto& lines = in_handler ? handler : main;
        lines.push_back(name + " = " + statement);
        lines.push_back("IF " + wrong + " THEN " + (in_handler ? "VH_BAD = VH_BAD + 1" : "RB_PB = RB_PB + 1"));
        if (in_handler) vars_[static_cast<std::size_t>(Add(name, kind, 0, true))].hidden = true;
        else reads.head.push_back("DIM " + name + " AS " + Kind_text(kind));
        // Where the arrangement puts a WORD is its own (the handler's are
        // allowed with the program's variables).
        if (!in_handler && kind == Kind::word) program_.allowed_warnings.push_back("'" + name + "' Crossing");
    };
    const bool main_first = rng.chance(50);  // which of the two the main program reads
    if (eeprom) {
        std::vector<uint32_t> bytes;
        std::string list;
        for (int i = 0; i < 8; ++i) {
            bytes.push_back(static_cast<uint32_t>(rng.between(1, 255)));
            list += (list.empty() ? "" : ", ") + std::to_string(bytes.back());
        }
        // Two addresses whose two bytes no EWRITE writes. The named stream's
        // EDATA table, where the program has one, holds the EEPROM's start:
        // then these reads are left out, as their own table would follow it.
        const bool edata_laid = std::any_of(table_lines_.begin(), table_lines_.end(),
                                            [](const std::string& line) { return line.starts_with("EDATA"); });
        std::vector<int> free;
        for (int at = 0; at < 7 && !edata_laid; ++at)
            if (!eeprom_written_.contains(at) && !eeprom_written_.contains(at + 1)) free.push_back(at);
        if (free.size() >= 2) {
            reads.head.push_back("EDATA " + list);
            const std::size_t first = static_cast<std::size_t>(rng.below(static_cast<int>(free.size())));
            std::size_t second = static_cast<std::size_t>(rng.below(static_cast<int>(free.size()) - 1));
            if (second >= first) ++second;
            for (const bool in_handler : {true, false}) {
                const int at = free[in_handler ? first : second];
                const Kind kind = rng.chance(50) ? Kind::word : Kind::byte;
                const uint32_t value = bytes[static_cast<std::size_t>(at)] |
                                       (kind == Kind::word ? bytes[static_cast<std::size_t>(at) + 1] << 8 : 0u);
                const std::string name = in_handler ? "VH_PE" : "RB_PE";
                read(in_handler, name, kind, "EREAD " + std::to_string(at), name + " <> " + std::to_string(value));
            }
            Feature("the handler reads the EEPROM while the main program does");
        }
    }
    if (code) {
        uint32_t words[2];
        for (int i = 0; i < 2; ++i) {
            words[i] = static_cast<uint32_t>(rng.between(256, 16383));
            reads.tail.insert(reads.tail.end(), {"RB_CT" + std::to_string(i) + ":", "CDATA " + std::to_string(words[i])});
        }
        for (const bool in_handler : {true, false}) {
            const int i = in_handler == main_first ? 1 : 0;
            const std::string name = in_handler ? "VH_PC" : "RB_PC";
            read(in_handler, name, Kind::word, "CREAD RB_CT" + std::to_string(i),
                 name + " <> " + std::to_string(words[i]));
        }
        Feature("the handler reads code memory while the main program does");
    }
    if (converter) {
        // Volts in tenths, a volt or more apart; the 10-bit result of V
        // volts at 5 V is V / 5 x 1023, give or take the converter's steps.
        const int low = rng.between(3, 20), high = rng.between(low + 10, 47);
        const int tenths[2] = {main_first ? low : high, main_first ? high : low};
        for (int channel = 0; channel < 2; ++channel) {
            const std::string v = "rb_v" + std::to_string(channel), n = "rb_n" + std::to_string(channel);
            program_.stimulus.insert(program_.stimulus.end(),
                                     {"module load pullup " + v,
                                      v + ".voltage = " + std::to_string(tenths[channel] / 10) + "." +
                                          std::to_string(tenths[channel] % 10),
                                      "node " + n, "attach " + n + " " + v + ".pin porta" + std::to_string(channel)});
        }
        program_.stimulus.insert(program_.stimulus.begin(), "module library libgpsim_modules");
        // Right-justified results, AN0 and AN1 analogue.
        reads.setup.push_back("ADCON1 = %10000100");
        for (const bool in_handler : {true, false}) {
            const int channel = in_handler == main_first ? 1 : 0;
            const int expected = tenths[channel] * 1023 / 50;
            const std::string name = in_handler ? "VH_PA" : "RB_PA";
            read(in_handler, name, Kind::word, "ADIN " + std::to_string(channel),
                 name + " < " + std::to_string(expected - 12) + " OR " + name + " > " + std::to_string(expected + 12));
        }
        Feature("the handler reads an analogue input while the main program does");
    }
    if (main.empty()) return;
    reads.head.insert(reads.head.end(), {"DIM RB_PB AS BYTE", "DIM RB_PN AS BYTE"});
    reads.setup.push_back("RB_PB = 0");
    reads.loop = {"RB_PN = VH_N + 3", "RB_PL:"};
    reads.loop.insert(reads.loop.end(), main.begin(), main.end());
    reads.loop.push_back("IF VH_N <> RB_PN THEN GOTO RB_PL");
    // From a stream of their own: the handler's reads in a subroutine it
    // calls (GOSUB or CALL), after the program's end. The handler calls it
    // only while the main program runs its reads, outside every GOSUB
    // chain, so that the 14-bit core's 8 return addresses hold the main
    // program's routine, the interrupt, the call and the subroutine's own
    // routine.
    Rng& calls = handler_calls_rng_;
    if (calls.chance(50)) {
        const std::string call = calls.chance(30) ? "CALL" : "GOSUB";
        reads.head.push_back("DIM RB_PG AS BYTE");
        reads.setup.push_back("RB_PG = 0");
        reads.loop.insert(reads.loop.begin(), "RB_PG = 1");
        reads.loop.push_back("RB_PG = 0");
        const std::vector<std::string> calling = {"IF RB_PG = 1 THEN", call + " RB_HP", "ENDIF"};
        handler_lines.insert(handler_lines.end() - 1, calling.begin(), calling.end());
        std::vector<std::string> subroutine = {"RB_HP:"};
        subroutine.insert(subroutine.end(), handler.begin(), handler.end());
        subroutine.push_back("RETURN");
        reads.tail.insert(reads.tail.begin(), subroutine.begin(), subroutine.end());
        Feature("the handler calls a subroutine that reads a peripheral");
    } else if (Rng& roads = handler_roads_rng_; roads.chance(60)) {
        // The reads after the handler's return, reached without a call of
        // the handler's own (RB_HZ holds 0: the BRANCH tables' first entry),
        // or in a subroutine past an early RETURN that RB_HZ leaves untaken.
        static constexpr const char* jumps[] = {"GOTO RB_HJ", "BRANCH RB_HZ, [RB_HJ]", "BRANCHL RB_HZ, [RB_HJ]"};
        static constexpr const char* features[] = {"the handler reaches its reads by GOTO",
                                                   "the handler reaches its reads by BRANCH",
                                                   "the handler reaches its reads by BRANCHL"};
        const int road = roads.below(4);
        reads.head.insert(reads.head.end(), {"DIM RB_PG AS BYTE", "DIM RB_HZ AS BYTE"});
        reads.setup.insert(reads.setup.end(), {"RB_PG = 0", "RB_HZ = 0"});
        reads.loop.insert(reads.loop.begin(), "RB_PG = 1");
        reads.loop.push_back("RB_PG = 0");
        std::vector<std::string> reached;
        if (road < 3) {
            const std::vector<std::string> jumping = {"IF RB_PG = 1 THEN", jumps[road], "ENDIF", "RB_HB:"};
            handler_lines.insert(handler_lines.end() - 1, jumping.begin(), jumping.end());
            reached = {"RB_HJ:"};
            reached.insert(reached.end(), handler.begin(), handler.end());
            reached.push_back("GOTO RB_HB");
            Feature(features[road]);
        } else {
            const std::vector<std::string> calling = {"IF RB_PG = 1 THEN", "GOSUB RB_HP", "ENDIF"};
            handler_lines.insert(handler_lines.end() - 1, calling.begin(), calling.end());
            reached = {"RB_HP:", "IF RB_HZ = 1 THEN RETURN", "RB_HQ:"};
            reached.insert(reached.end(), handler.begin(), handler.end());
            reached.push_back("RETURN");
            Feature("the handler's subroutine reads after an early RETURN");
        }
        // Right after the handler's return, within BRANCH's reach.
        handler_lines.insert(handler_lines.end(), reached.begin(), reached.end());
    } else {
        handler_lines.insert(handler_lines.end() - 1, handler.begin(), handler.end());
    }
    program_.results.push_back({"RB_PB", "RB_PB (the main program's reads of a peripheral the handler spoilt)", 1, -1,
                                0, ""});
    Keep_features(true);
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
    refusal.error = std::string("STEP value too large for a ") + Kind_text(kind) + " loop variable";
    refusal.what = std::string("a STEP too wide for a ") + Kind_text(kind) + " counter";
    Feature(std::string("a FOR step too wide for a ") + Kind_text(kind) + " counter (refused)");
    return refusal;
}

}  // namespace quarlo::test::random_program
