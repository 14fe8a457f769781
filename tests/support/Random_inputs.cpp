// The random input programs (Random_program.h): serial text arrives on the
// receive pins, played by the chip harness's pin stimulus, and HSERIN,
// HRSIN, SERIN and RSIN read it with byte, DEC, HEX and BIN (with and
// without a digit count), STR, SKIP and WAIT items; COUNT counts a burst of
// edges that lies inside its window; PULSIN times a pulse; BUTTON reads a
// pin held at one level, a few times over. COUNT, PULSIN, BUTTON and SERIN
// name their pin as a Port.Bit or by its number (0-7 port B, 8-15 port C),
// written or named; the pin of port A with the same bit is held at the
// other level, so a statement that read it instead finds nothing. A
// SERIN with a time-out may wait on a pin held at the start bit's level,
// where no byte comes: it takes its time-out, and its label's road shows.
// A time-out anywhere in a program makes every receive routine say, in the
// carry, whether a byte came; the RSIN and SERIN number items without a
// time-out of their own are written beside the time-outs of the other
// routines.
//
// The program sets its variables to random values at its head: what a
// statement leaves as it was shows.
//
// The model reads the text as the language reference says the items read
// it: a byte item takes the next byte (into a WORD or DWORD with the upper
// bytes cleared); a number item skips the characters before its first
// digit (DEC takes a '-' straight before it), reads digits of its base
// (HEX: 0-9 and A-F, upper case only) into 16 bits, and consumes the
// character that ends the number; with a digit count n it stops after n
// digits and consumes nothing more; the number goes into its target by the
// target's width (a DWORD keeps the 16 bits). STR array\n takes n bytes,
// SKIP n drops n, WAIT("text") reads until the text has arrived whole (a
// byte that breaks a match may start the next one, so "GO" is found in
// "xGGO" and "AAB" in "AAAB"), WAIT(value) until the value's byte. Each
// statement is fed exactly the text it reads, on its own pin, after the
// one before it has read its own.
//
// The compile's say is part of the model: a DEC, HEX or BIN item into a
// DWORD warns at its line that 16 bits are read, a WAIT value past 255
// (written or named) that it is cut to its low byte; a program may carry a
// line the compile must refuse: a constant time-out past 65535 ms, a
// number item of RSIN on the 12-bit core.
#include <algorithm>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "support/Random_generator.h"
#include "support/Simulator.h"

namespace quarlo::test {

namespace {

using random_program::Rng;

// The 14- and 16-bit parts run at 20 MHz: 9600 baud, 520 cycles a bit on
// the USART (BRGH, SPBRG 129) and 520.8 in software. The 12-bit part at its
// 4 MHz: 104.2 cycles a bit.
struct Input_part {
    int xtal;
    bool usart;
};

Input_part Input_part_of(const Random_part& part) { return part.core == 12 ? Input_part{4, false} : Input_part{20, true}; }

constexpr double Usart_bit_cycles = 520.0;
// PULSIN's pulse is made a sample longer than its units, which puts the
// count in the middle of the four that give the same quarter.
constexpr double Pulsin_offset = 10.0;

// A variable of the input program and its value in the model.
struct In_var {
    std::string name;
    int bytes = 1;  // 1, 2 or 4; an array's elements are bytes
    int elements = 0;
    std::vector<uint32_t> values;  // as the program leaves them
    std::vector<uint32_t> start;   // as the program sets them at its head
    std::vector<std::string> set_by;
};

class Input_generator {
public:
    Input_generator(uint64_t seed, const Random_part& part)
        : rng_(seed ^ 0x696E70757473ull ^ (static_cast<uint64_t>(part.core) << 40)),
          more_(seed ^ 0x70696E73ull ^ (static_cast<uint64_t>(part.core) << 44)),
          part_(part) {
        program_.seed = seed;
        program_.part = part;
        program_.stop_label = "RB_END";
    }

    Random_program Make();

private:
    bool wide() const { return part_.core != 12; }
    void Feature(const std::string& f) {
        if (std::find(program_.features.begin(), program_.features.end(), f) == program_.features.end())
            program_.features.push_back(f);
    }
    int Add(const std::string& name, int bytes, int elements = 0) { return Add(rng_, name, bytes, elements); }
    int Add(Rng& rng, const std::string& name, int bytes, int elements) {
        In_var v{name, bytes, elements, {}, {}, {}};
        const int count = elements == 0 ? 1 : elements;
        for (int i = 0; i < count; ++i) {
            v.values.push_back(static_cast<uint32_t>(rng.next()) & (bytes == 4 ? 0xFFFFFFFFu : bytes == 2 ? 0xFFFFu : 0xFFu));
            v.set_by.push_back("");
        }
        v.start = v.values;
        vars_.push_back(v);
        return static_cast<int>(vars_.size()) - 1;
    }
    // A BYTE whose bits record which road each of a few statements took,
    // cleared at the head so that each bit a road sets shows.
    int Add_record(const std::string& name) {
        const int var = Add(more_, name, 1, 0);
        vars_[static_cast<std::size_t>(var)].values[0] = 0;
        vars_[static_cast<std::size_t>(var)].start[0] = 0;
        return var;
    }
    // The scalars the statements read into (not VJ0, BUTTON's record, nor
    // VJ1, the record of the time-outs taken).
    std::vector<int> Scalars() const {
        std::vector<int> found;
        for (std::size_t i = 0; i < vars_.size(); ++i)
            if (vars_[i].elements == 0 && static_cast<int>(i) != jumps_ && static_cast<int>(i) != timed_out_)
                found.push_back(static_cast<int>(i));
        return found;
    }
    void Set(int var, int element, uint32_t value, const std::string& by) {
        In_var& v = vars_[static_cast<std::size_t>(var)];
        const uint32_t mask = v.bytes == 4 ? 0xFFFFFFFFu : v.bytes == 2 ? 0xFFFFu : 0xFFu;
        v.values[static_cast<std::size_t>(element)] = value & mask;
        v.set_by[static_cast<std::size_t>(element)] = by;
    }

    // One item: its text in the statement and the text it reads (appended
    // to `feed`); the model's store when the statement runs.
    struct Item {
        std::string text;
        std::function<void(const std::string& by)> store;
        std::string warning = {};  // a warning the compile gives at the statement's line
        int number_target = -1;    // a DEC, HEX or BIN item's variable
    };
    Item Byte_item(std::string& feed);
    Item Number_item(std::string& feed, bool last_of_statement);
    Item Str_item(std::string& feed);
    Item Skip_item(std::string& feed);
    Item Wait_item(std::string& feed);
    // Junk before a number: characters that are no digit of the base (and
    // no '-' before DEC, which would sign it).
    std::string Junk(const std::string& digits, int most);

    // A statement of serial input: its line, what it reads, and on which pin.
    bool Serial_statement(std::vector<std::string>& lines);
    void Count_statement(std::vector<std::string>& lines);
    // Drawn from more_ between the statements above: BUTTON and PULSIN
    // statements, a timed SERIN on a held line, and a line the compile
    // refuses.
    void Button_statements(std::vector<std::string>& lines);
    void Pulsin_statement(std::vector<std::string>& lines);
    void Held_serin_statement(std::vector<std::string>& lines);
    void Refused_line(const std::vector<std::string>& lines);

    // A pin of the part for a statement that uses it as `role` with the
    // line at `idle` before its first change: a free one, or one the role
    // holds at that level already. Null when none is left.
    struct Input_pin {
        const char* node;   // gpsim's name ("portc1")
        const char* name;   // "PORTC.1"
        int number;         // the pin number that names it (HIGH n)
    };
    const Input_pin* Claim_pin(const std::string& role, int idle);
    // The pin as a statement writes it: its Port.Bit, or (drawn from more_)
    // its number, written or named; the feature names the statement.
    std::string Pin_text(const Input_pin& pin, const std::string& statement);

    Rng rng_;
    // The stream of what the programs gained later (BUTTON, PULSIN, pins
    // by number, the warnings and refusals of the items), so that a seed
    // keeps the statements it wrote before them.
    Rng more_;
    Random_part part_;
    Random_program program_;
    std::vector<In_var> vars_;
    // The stimulus, per pin node: frames from a cycle on, in order.
    struct Burst {
        std::string pin;
        double bit_cycles = 0;
        int idle = 1;
        uint64_t start = 0;
        std::vector<Frame> frames;
        std::vector<Pin_level> levels;  // a burst of edges instead of frames
    };
    std::vector<Burst> bursts_;
    // SYMBOL and CON constants where the statements take a value: the name
    // of a value (a decimal text), declared at the program's head, CON or
    // SYMBOL as the stream that names it draws. The statements of rng_
    // name theirs VK0, VK1 ..., those of more_ VQ0, VQ1 ... (declared
    // after the others).
    struct Constant_names {
        std::string prefix;
        std::map<std::string, std::string> names;
        std::vector<std::string> lines;
        std::string Of(const std::string& value, Rng& rng) {
            auto found = names.find(value);
            if (found == names.end()) {
                const std::string name = prefix + std::to_string(names.size());
                lines.push_back(rng.chance(50) ? name + " CON " + value : "SYMBOL " + name + " = " + value);
                found = names.emplace(value, name).first;
            }
            return found->second;
        }
    };
    Constant_names named_{"VK", {}, {}};
    Constant_names more_named_{"VQ", {}, {}};
    std::string Named(const std::string& value) { return named_.Of(value, rng_); }
    std::string Named_more(const std::string& value) { return more_named_.Of(value, more_); }
    // The pins taken: by node, the role and the line's level before its
    // first change.
    std::map<std::string, std::pair<std::string, int>> claimed_;
    // Warnings and refusals at lines of the body (counted from 0), placed
    // when the head is known.
    std::vector<std::pair<std::size_t, std::string>> body_warnings_;
    std::vector<std::pair<std::size_t, Random_refusal>> body_refusals_;
    int labels_ = 0;
    // When the program reaches the next statement: not before `earliest_`,
    // by `latest_` at the latest (the statements before it have read all of
    // their input by then).
    double earliest_ = 0;
    double latest_ = 30000;
    int button_labels_ = 0;
    int jumps_ = -1;  // VJ0, the calls of BUTTON that did not jump
    int timed_out_ = -1;  // VJ1, the SERINs on a held line that took their time-out
    int held_serins_ = 0;
    // The receives with a time-out in the program (the USART's, SERIN's),
    // and the RSIN and SERIN number items without one: their targets and
    // statements.
    bool timed_usart_ = false;
    bool timed_serin_ = false;
    std::vector<std::pair<int, std::string>> untimed_rsin_numbers_;
    std::vector<std::pair<int, std::string>> untimed_serin_numbers_;
    // One of `items` whose target keeps what its statement read to the end.
    bool Kept(const std::vector<std::pair<int, std::string>>& items) const {
        return std::any_of(items.begin(), items.end(), [this](const auto& item) {
            return vars_[static_cast<std::size_t>(item.first)].set_by[0] == item.second;
        });
    }
    int rsin_idle_ = 1;
    int serin_idle_ = 1;
    std::vector<std::string> declares_;
};

std::string Input_generator::Junk(const std::string& digits, int most) {
    static const std::string pool = "xyz ,;:/=!QRSTabcdefGHIJK";
    std::string junk;
    const int n = rng_.between(0, most);
    for (int i = 0; i < n; ++i) {
        char c;
        do c = pool[static_cast<std::size_t>(rng_.below(static_cast<int>(pool.size())))];
        while (digits.find(c) != std::string::npos);
        junk += c;
    }
    return junk;
}

Input_generator::Item Input_generator::Byte_item(std::string& feed) {
    const auto scalars = Scalars();
    const int target = rng_.one_of(scalars);
    const uint32_t byte = static_cast<uint32_t>(rng_.below(256));
    feed += static_cast<char>(byte);
    const In_var& v = vars_[static_cast<std::size_t>(target)];
    Feature("a byte item");
    if (v.bytes > 1) Feature("a byte item into a WORD or DWORD");
    return {v.name, [this, target, byte](const std::string& by) { Set(target, 0, byte, by); }};
}

Input_generator::Item Input_generator::Number_item(std::string& feed, bool last_of_statement) {
    const auto scalars = Scalars();
    const int target = rng_.one_of(scalars);
    const In_var& v = vars_[static_cast<std::size_t>(target)];
    const int base_pick = rng_.below(3);
    const char* word = base_pick == 0 ? "DEC" : base_pick == 1 ? "HEX" : "BIN";
    const int base = base_pick == 0 ? 10 : base_pick == 1 ? 16 : 2;
    const std::string digits = base == 10 ? "0123456789" : base == 16 ? "0123456789ABCDEF" : "01";
    const int most_count = base == 10 ? 5 : base == 16 ? 4 : 16;
    // A digit count (never 0: a count of 0 is no count).
    const int count = rng_.chance(30) ? rng_.between(1, most_count) : 0;
    const int longest = base == 10 ? 7 : base == 16 ? 6 : 18;
    int length = rng_.between(1, longest);
    if (count > 0) length = std::min(length, count);
    std::string number;
    for (int i = 0; i < length; ++i)
        number += digits[static_cast<std::size_t>(rng_.below(static_cast<int>(digits.size())))];
    std::string junk = Junk(base == 10 ? digits + "-" : digits, 2);
    bool negative = false;
    if (base == 10 && count == 0 && rng_.chance(30)) {
        negative = true;
        Feature("DEC input of a signed number");
    }
    if (base == 16 && rng_.chance(40)) {
        // Lower-case letters before the number and as its end.
        junk += "fa"[rng_.below(2)];
        Feature("HEX input with lower-case letters");
    }
    // The value in 16 bits; past them the high digits are lost.
    uint64_t exact = 0;
    uint32_t value = 0;
    for (char c : number) {
        const uint32_t d = static_cast<uint32_t>(digits.find(c));
        exact = std::min<uint64_t>(exact * static_cast<uint64_t>(base) + d, 1ull << 40);
        value = (value * static_cast<uint32_t>(base) + d) & 0xFFFFu;
    }
    if (exact > 65535) Feature("number input past 16 bits");
    if (negative) value = (0u - value) & 0xFFFFu;
    feed += junk + (negative ? "-" : "") + number;
    // The end of the number, consumed: without a count, or with fewer
    // digits than the count.
    if (count == 0 || length < count) {
        std::string end = Junk(digits + "-", 1);
        if (end.empty()) end = base == 16 && rng_.chance(50) ? "c" : ",";
        if (base == 16 && end[0] >= 'a' && end[0] <= 'f') Feature("HEX input with lower-case letters");
        feed += end.substr(0, 1);
    }
    (void)last_of_statement;
    Feature(std::string(word) + (count > 0 ? "n" : "") + " input");
    // Into a DWORD the compile says, at the line, that 16 bits are read.
    std::string warning;
    if (v.bytes == 4) {
        warning = std::string(word) + " input reads 16 bits: " + v.name;
        Feature("number input into a DWORD (a warning)");
    }
    const std::string text = std::string(word) + (count > 0 ? std::to_string(count) : "") + " " + v.name;
    return {text, [this, target, value](const std::string& by) { Set(target, 0, value, by); }, warning, target};
}

Input_generator::Item Input_generator::Str_item(std::string& feed) {
    int array = -1;
    for (std::size_t i = 0; i < vars_.size(); ++i)
        if (vars_[i].elements > 0) array = static_cast<int>(i);
    const int elements = vars_[static_cast<std::size_t>(array)].elements;
    const int n = rng_.between(1, elements);
    std::vector<uint32_t> bytes;
    for (int i = 0; i < n; ++i) {
        bytes.push_back(static_cast<uint32_t>(rng_.below(256)));
        feed += static_cast<char>(bytes.back());
    }
    Feature("STR input");
    const std::string text = "STR " + vars_[static_cast<std::size_t>(array)].name +
                             (n == elements && rng_.chance(50) ? "" : "\\" + std::to_string(n));
    return {text, [this, array, bytes](const std::string& by) {
                for (std::size_t i = 0; i < bytes.size(); ++i) Set(array, static_cast<int>(i), bytes[i], by);
            }};
}

Input_generator::Item Input_generator::Skip_item(std::string& feed) {
    const int n = rng_.between(0, 4);
    for (int i = 0; i < n; ++i) feed += static_cast<char>(rng_.below(256));
    Feature("SKIP input");
    std::string count = std::to_string(n);
    if (rng_.chance(30)) {
        count = Named(count);
        Feature("a named SKIP count");
    }
    return {"SKIP " + count, [](const std::string&) {}};
}

Input_generator::Item Input_generator::Wait_item(std::string& feed) {
    // The text waited for, and what arrives before it.
    struct Wait_form {
        const char* text;
        const char* before;
        const char* feature;
    };
    static const std::vector<Wait_form> forms = {
        {"GO", "xy", "WAIT for a text"},
        {"GO", "xGG", "WAIT broken on its first byte"},
        {"OK", "xOxO", "WAIT broken on its first byte"},
        {"AAB", "AA", "WAIT broken on a repeated start"},
        {"ABAC", "AB", "WAIT broken on a repeated start"},
        {"ABAB", "ABA", "WAIT broken on a repeated start"},
        {"Q", "xyz", "WAIT for a text"},
        {"Z", "", "WAIT for a text"},
    };
    if (rng_.chance(25)) {
        const int value = rng_.between(33, 126);
        std::string before = Junk(std::string(1, static_cast<char>(value)), 3);
        feed += before + static_cast<char>(value);
        Feature("WAIT for a value");
        // A value past a byte waits for its low byte, and the compile says
        // it is cut.
        const int above = more_.chance(20) ? 256 * more_.between(1, 3) : 0;
        std::string text = std::to_string(value + above);
        const bool named = rng_.chance(40);
        if (named) {
            text = above > 0 ? Named_more(text) : Named(text);
            Feature("a named WAIT value");
        }
        std::string warning;
        if (above > 0) {
            warning = "Value will be truncated to " + std::to_string(value);
            Feature(named ? "a named WAIT value above 255 (a warning)" : "a WAIT value above 255 (a warning)");
        }
        return {"WAIT(" + text + ")", [](const std::string&) {}, warning};
    }
    const Wait_form& f = rng_.one_of(forms);
    feed += std::string(f.before) + f.text;
    Feature(f.feature);
    return {std::string("WAIT(\"") + f.text + "\")", [](const std::string&) {}};
}

bool Input_generator::Serial_statement(std::vector<std::string>& lines) {
    // The statement word: the USART's, or software serial on a pin.
    std::vector<std::string> words = {"RSIN"};
    if (wide()) words.insert(words.end(), {"HSERIN", "HRSIN", "SERIN"});
    const std::string word = rng_.one_of(words);
    const int items = rng_.between(1, wide() ? 4 : 3);
    std::string feed;
    std::vector<Item> list;
    for (int i = 0; i < items; ++i) {
        const int pick = rng_.below(wide() ? 10 : 6);
        if (pick < 2) list.push_back(Byte_item(feed));
        else if (pick < 3) list.push_back(Skip_item(feed));
        else if (pick < 6) list.push_back(Wait_item(feed));
        else if (pick < 9) list.push_back(Number_item(feed, i + 1 == items));
        else list.push_back(Str_item(feed));
    }
    // A WAIT last reads its text and nothing after it; a statement of
    // WAITs alone still reads what it waits for.
    std::string joined;
    for (std::size_t i = 0; i < list.size(); ++i) joined += (i == 0 ? "" : ", ") + list[i].text;
    // A time-out the text beats (each byte arrives within a few bits of
    // the one before): a jump to the label after the statement would leave
    // the items after it unread. A named one, whole or written with a point.
    std::string timeout, label;
    if (word != "RSIN" && rng_.chance(35)) {
        timeout = rng_.one_of(std::vector<std::string>{"100", "500", "2000"});
        label = "RB_T" + std::to_string(labels_++);
        if (rng_.chance(60)) {
            const bool point = rng_.chance(50);
            timeout = Named(point ? timeout + ".0" : timeout);
            Feature(point ? "a named float time-out" : "a named time-out");
        }
        Feature("a time-out the text beats");
    }
    std::string line;
    Burst burst;
    if (word == "HSERIN" || word == "HRSIN") {
        if (word == "HSERIN") line = "HSERIN " + (timeout.empty() ? "" : timeout + ", " + label + ", ") + "[" + joined + "]";
        else line = "HRSIN " + (timeout.empty() ? "" : "{" + timeout + ", " + label + "}, ") + joined;
        burst.pin = "portc7";
        burst.bit_cycles = Usart_bit_cycles;
        burst.idle = 1;
    } else if (word == "SERIN") {
        // 9600 baud: a bit of 104 us, mode 84; inverted (idle low) 16468.
        const bool inverted = serin_idle_ == 0;
        std::string mode = inverted ? "16468" : "84";
        if (rng_.chance(30)) {
            mode = Named(mode);
            Feature("a named SERIN mode");
        }
        // On PORTB.2, or a pin named by its number.
        const Input_pin* pin = more_.chance(40) ? Claim_pin("SERIN", serin_idle_) : nullptr;
        const std::string pin_text = pin == nullptr ? "PORTB.2" : Pin_text(*pin, "SERIN");
        line = "SERIN " + pin_text + ", " + mode + ", " + (timeout.empty() ? "" : timeout + ", " + label + ", ") + "[" + joined + "]";
        burst.pin = pin == nullptr ? "portb2" : pin->node;
        burst.bit_cycles = Cycles_per_bit(Input_part_of(part_).xtal, 9600);
        burst.idle = inverted ? 0 : 1;
    } else {
        line = "RSIN " + joined;
        burst.pin = "portb1";
        burst.bit_cycles = Cycles_per_bit(Input_part_of(part_).xtal, 9600);
        burst.idle = rsin_idle_;
    }
    Feature(word);
    if (!timeout.empty()) (word == "SERIN" ? timed_serin_ : timed_usart_) = true;
    for (const Item& item : list) {
        if (item.number_target < 0 || !timeout.empty()) continue;
        if (word == "RSIN") untimed_rsin_numbers_.push_back({item.number_target, line});
        if (word == "SERIN") untimed_serin_numbers_.push_back({item.number_target, line});
    }
    // The text it reads, for a failure message: printable characters as
    // they are, the others by their codes.
    std::string shown;
    for (char c : feed) {
        const auto b = static_cast<unsigned char>(c);
        shown += b >= 32 && b < 127 && c != '"' ? std::string(1, c) : "<" + std::to_string(b) + ">";
    }
    lines.push_back("REM fed: " + shown);
    lines.push_back(line);
    for (const Item& item : list)
        if (!item.warning.empty()) body_warnings_.push_back({lines.size() - 1, item.warning});
    if (!label.empty()) lines.push_back(label + ":");
    for (const Item& item : list) item.store(line);
    // The statement waits from latest_ on; gaps of three idle bits let it
    // store each byte before the next start bit. It ends with its last
    // byte, and has stored it 40 bits later.
    burst.start = static_cast<uint64_t>(latest_);
    for (char c : feed) burst.frames.push_back({static_cast<unsigned char>(c), 3});
    earliest_ = latest_ + burst.bit_cycles * 13.0 * static_cast<double>(feed.size());
    latest_ = earliest_ + 40.0 * burst.bit_cycles;
    bursts_.push_back(std::move(burst));
    return true;
}

// COUNT pin, period, var: the edges of a burst that starts well after the
// statement does and ends well before its window closes.
void Input_generator::Count_statement(std::vector<std::string>& lines) {
    const auto scalars = Scalars();
    std::vector<int> targets;
    for (int i : scalars)
        if (vars_[static_cast<std::size_t>(i)].bytes <= 2) targets.push_back(i);
    const int target = rng_.one_of(targets);
    const int xtal = Input_part_of(part_).xtal;
    const double ms = xtal * 250.0;  // cycles a millisecond
    const int period = 20;
    const int edges = rng_.between(0, 40);
    Burst burst;
    burst.idle = 0;
    burst.start = static_cast<uint64_t>(latest_);
    // The window opens between earliest_ and latest_ and lasts `period` ms
    // (within 10%): from 1 ms after latest_, a pulse every 200 us (100 high,
    // 100 low), at most 8 ms of them, while the window is surely open.
    if (latest_ + 10.0 * ms > earliest_ + 0.9 * period * ms) return;
    // On PORTB.3, or a pin named by its number.
    const Input_pin* pin = more_.chance(40) ? Claim_pin("COUNT", 0) : nullptr;
    burst.pin = pin == nullptr ? "portb3" : pin->node;
    for (int e = 0; e < edges; ++e) {
        const double rise = latest_ + 1.0 * ms + e * 0.2 * ms;
        burst.levels.push_back({static_cast<uint64_t>(rise), 1});
        burst.levels.push_back({static_cast<uint64_t>(rise + 0.1 * ms), 0});
    }
    const std::string line = "COUNT " + (pin == nullptr ? std::string("PORTB.3") : Pin_text(*pin, "COUNT")) + ", " +
                             std::to_string(period) + ", " + vars_[static_cast<std::size_t>(target)].name;
    lines.push_back(line);
    Set(target, 0, static_cast<uint32_t>(edges), line);
    Feature("COUNT of a burst of edges");
    earliest_ += 0.9 * period * ms;
    latest_ += 1.1 * period * ms + 1.0 * ms;
    bursts_.push_back(std::move(burst));
}

const Input_generator::Input_pin* Input_generator::Claim_pin(const std::string& role, int idle) {
    // Port B and port C, pin numbers 0-7 and 8-15; the 12-bit part has
    // RB0-RB3 (RB4 and RB5 carry its clock) and RC0-RC5.
    static const std::vector<Input_pin> wide_pins = {
        {"portb0", "PORTB.0", 0},  {"portb1", "PORTB.1", 1},  {"portb2", "PORTB.2", 2},  {"portb3", "PORTB.3", 3},
        {"portb4", "PORTB.4", 4},  {"portb5", "PORTB.5", 5},  {"portb6", "PORTB.6", 6},  {"portb7", "PORTB.7", 7},
        {"portc0", "PORTC.0", 8},  {"portc1", "PORTC.1", 9},  {"portc2", "PORTC.2", 10}, {"portc3", "PORTC.3", 11},
        {"portc4", "PORTC.4", 12}, {"portc5", "PORTC.5", 13}, {"portc6", "PORTC.6", 14}, {"portc7", "PORTC.7", 15}};
    static const std::vector<Input_pin> narrow_pins = {
        {"portb0", "PORTB.0", 0},  {"portb1", "PORTB.1", 1},  {"portb2", "PORTB.2", 2},  {"portb3", "PORTB.3", 3},
        {"portc0", "PORTC.0", 8},  {"portc1", "PORTC.1", 9},  {"portc2", "PORTC.2", 10}, {"portc3", "PORTC.3", 11},
        {"portc4", "PORTC.4", 12}, {"portc5", "PORTC.5", 13}};
    std::vector<const Input_pin*> fit;
    for (const Input_pin& pin : wide() ? wide_pins : narrow_pins) {
        const auto taken = claimed_.find(pin.node);
        if (taken == claimed_.end() || taken->second == std::make_pair(role, idle)) fit.push_back(&pin);
    }
    if (fit.empty()) return nullptr;
    const Input_pin* pin = more_.one_of(fit);
    claimed_[pin->node] = {role, idle};
    return pin;
}

std::string Input_generator::Pin_text(const Input_pin& pin, const std::string& statement) {
    if (more_.chance(30)) return pin.name;
    std::string text = std::to_string(pin.number);
    Feature(std::string("a constant pin number ") + (pin.number < 8 ? "0-7" : "8-15") + " in " + statement);
    if (more_.chance(35)) {
        text = Named_more(text);
        Feature("a named pin number in " + statement);
    }
    // The pin of port A with the same bit, which a pin number 8-15 held in
    // a variable names, stays at the other level: a statement that read it
    // would find no text, no edge, no pulse, or the button the other way.
    const std::string other = "porta" + std::to_string(pin.number & 7);
    if (wide() && pin.number >= 8 && (pin.number & 7) <= 5 && !claimed_.contains(other)) {
        const int level = 1 - claimed_.at(pin.node).second;
        claimed_[other] = {"held", level};
        Burst held;
        held.pin = other;
        held.idle = level;
        bursts_.push_back(held);
    }
    return text;
}

// BUTTON run one to four times on a pin held at one level, the workspace
// set first. The workspace after a call: 0 when the button is up; on a
// first press (workspace 0) the delay, after BUTTON_DELAY's debounce, or
// without a debounce 254 and 255 for a delay of 0 and 1 (on the 12-bit
// core 255 for a delay of 0 alone); held, 255 stays, 1 gives the rate (a
// repeat), others count down. A call jumps to its label when the button
// is in the target state (1 down, 0 up), a held button counting as down
// only on its first press and its repeats. Each call that does not jump
// sets a bit of VJ0 of its own.
void Input_generator::Button_statements(std::vector<std::string>& lines) {
    const int level = more_.below(2);
    const Input_pin* pin = Claim_pin("BUTTON", level);
    if (pin == nullptr) return;
    Burst held;
    held.pin = pin->node;
    held.idle = level;
    bursts_.push_back(held);
    const std::string pin_text = Pin_text(*pin, "BUTTON");
    const int down = more_.below(2);
    const bool pressed = down == level;
    const int delay_pick = more_.below(4);
    const int delay = delay_pick == 0 ? 0 : delay_pick == 1 ? 1 : delay_pick == 2 ? 255 : more_.between(2, 254);
    const int rate = more_.between(1, 255);
    const int target_state = more_.below(2);
    std::vector<int> bytes;
    for (int i : Scalars())
        if (vars_[static_cast<std::size_t>(i)].bytes == 1) bytes.push_back(i);
    const int workspace = more_.one_of(bytes);
    const int start_pick = more_.below(4);
    uint32_t ws = start_pick == 0 ? 0 : start_pick == 1 ? 1 : start_pick == 2 ? 255 : static_cast<uint32_t>(more_.between(2, 254));
    if (jumps_ < 0) jumps_ = Add_record("VJ0");
    const std::string name = vars_[static_cast<std::size_t>(workspace)].name;
    lines.push_back(name + " = " + std::to_string(ws));
    Set(workspace, 0, ws, lines.back());
    const double ms = Input_part_of(part_).xtal * 250.0;
    const int calls = more_.between(1, 4);
    for (int i = 0; i < calls; ++i) {
        const std::string label = "RB_B" + std::to_string(button_labels_++);
        const std::string line = "BUTTON " + pin_text + ", " + std::to_string(down) + ", " + std::to_string(delay) +
                                 ", " + std::to_string(rate) + ", " + name + ", " + std::to_string(target_state) + ", " + label;
        bool jump = false, debounce = false;
        if (!pressed) {
            ws = 0;
            jump = target_state == 0;
            Feature("BUTTON up");
        } else if (ws == 0) {
            jump = target_state == 1;
            debounce = part_.core == 12 ? delay > 0 : delay > 1;
            ws = delay > (part_.core == 12 ? 0 : 1) ? delay : part_.core == 12 ? 255 : 254 + delay;
            Feature(debounce ? "BUTTON first press after a debounce" : "BUTTON first press without a debounce");
        } else if (ws == 255) {
            jump = target_state == 0;
            Feature("BUTTON held without repeat");
        } else if (ws == 1) {
            ws = static_cast<uint32_t>(rate);
            jump = target_state == 1;
            Feature("BUTTON held, repeat due");
        } else {
            ws -= 1;
            jump = target_state == 0;
            Feature("BUTTON held, counting down");
        }
        Feature(jump ? "BUTTON that jumps" : "BUTTON that does not jump");
        lines.push_back(line);
        Set(workspace, 0, ws, line);
        lines.push_back("VJ0 = VJ0 | " + std::to_string(1 << i));
        if (!jump) Set(jumps_, 0, vars_[static_cast<std::size_t>(jumps_)].values[0] | (1u << i), line);
        lines.push_back(label + ":");
        // BUTTON_DELAY's 50 ms of debounce.
        const double wait = debounce ? 50.0 * ms : 0.0;
        earliest_ += 0.95 * wait;
        latest_ += 1.05 * wait + 500.0;
    }
}

// PULSIN times a pulse that starts after the statement waits for it, in
// units of 10 cycles (samples); where the edges fall between two samples,
// and the few cycles the routine takes to start counting, are not known.
// The pulse lasts 4n + 1 units and 10 cycles (the chip counts 4n + 1 or
// 4n + 2), and the program keeps the count divided by 4 (of its low byte
// in a BYTE): n for any count from 4n to 4n + 3.
void Input_generator::Pulsin_statement(std::vector<std::string>& lines) {
    const int state = more_.below(2);
    // The pulse starts 300 cycles after the latest start of the statement,
    // within the 65535 samples the routine waits for it.
    if (latest_ - earliest_ + 300.0 > 600000.0) return;
    const Input_pin* pin = Claim_pin("PULSIN", 1 - state);
    if (pin == nullptr) return;
    std::vector<int> targets;
    for (int i : Scalars())
        if (vars_[static_cast<std::size_t>(i)].bytes <= 2) targets.push_back(i);
    const int target = more_.one_of(targets);
    const In_var& v = vars_[static_cast<std::size_t>(target)];
    const int quarters = v.bytes == 1 ? more_.between(2, 200) : more_.between(2, 2000);
    const int units = 4 * quarters + 1;
    std::string state_text = state == 1 ? more_.one_of(std::vector<std::string>{"HIGH", "1"})
                                        : more_.one_of(std::vector<std::string>{"LOW", "0"});
    if (more_.chance(20)) {
        state_text = Named_more(state == 1 ? "1" : "0");
        Feature("a named PULSIN state");
    }
    const std::string pin_text = Pin_text(*pin, "PULSIN");
    const std::string line = "PULSIN " + pin_text + ", " + state_text + ", " + v.name;
    lines.push_back(line);
    lines.push_back(v.name + " = " + v.name + " / 4");
    Set(target, 0, (static_cast<uint32_t>(units) & (v.bytes == 1 ? 0xFFu : 0xFFFFu)) / 4, line);
    Feature(state == 1 ? "PULSIN of a high pulse" : "PULSIN of a low pulse");
    Feature(v.bytes == 1 ? "PULSIN into a BYTE" : "PULSIN into a WORD");
    if (units > 255) Feature(v.bytes == 1 ? "PULSIN past 255 into a BYTE" : "PULSIN past 255 into a WORD");
    Burst burst;
    burst.pin = pin->node;
    burst.idle = 1 - state;
    const double begin = latest_ + 300.0;
    const double end = begin + 10.0 * units + Pulsin_offset;
    burst.levels = {{static_cast<uint64_t>(begin), state}, {static_cast<uint64_t>(end), 1 - state}};
    bursts_.push_back(std::move(burst));
    earliest_ = end;
    latest_ = end + 300.0;
}

// SERIN with a time-out on a pin held at the start bit's level: no byte
// comes and the line never goes idle, so the statement waits out its
// time-out and jumps to its label, its item's target left as it was (a
// byte item would read 0 from the held line). The label's road sets a bit
// of VJ1 of its own; the road past the statement jumps over it.
void Input_generator::Held_serin_statement(std::vector<std::string>& lines) {
    const bool inverted = more_.chance(50);
    const int start_level = inverted ? 1 : 0;
    const Input_pin* pin = Claim_pin("SERIN held", start_level);
    if (pin == nullptr) return;
    if (timed_out_ < 0) timed_out_ = Add_record("VJ1");
    const int index = held_serins_++, bit = index % 8;
    Burst held;
    held.pin = pin->node;
    held.idle = start_level;
    bursts_.push_back(held);
    const int ms = more_.between(1, 12);
    const std::string timeout = more_.chance(30) ? Named_more(std::to_string(ms)) : std::to_string(ms);
    const In_var& target = vars_[static_cast<std::size_t>(more_.one_of(Scalars()))];
    const bool number = more_.chance(25);
    const std::string item = (number ? "DEC " : "") + target.name;
    const std::string label = "RB_H" + std::to_string(index), past = "RB_P" + std::to_string(index);
    const std::string line = "SERIN " + std::string(pin->name) + ", " + (inverted ? "16468" : "84") + ", " + timeout +
                             ", " + label + ", [" + item + "]";
    lines.push_back(line);
    if (number && target.bytes == 4) {
        body_warnings_.push_back({lines.size() - 1, "DEC input reads 16 bits: " + target.name});
        Feature("number input into a DWORD (a warning)");
    }
    lines.insert(lines.end(), {"GOTO " + past, label + ":", "VJ1 = VJ1 | " + std::to_string(1 << bit), past + ":"});
    Set(timed_out_, 0, vars_[static_cast<std::size_t>(timed_out_)].values[0] | (1u << bit), line);
    timed_serin_ = true;
    Feature(inverted ? "a SERIN time-out on a line held high (inverted)" : "a SERIN time-out on a line held low");
    const double cycles = ms * Input_part_of(part_).xtal * 250.0;
    earliest_ += 0.9 * cycles;
    latest_ += 1.1 * cycles + 2000.0;
}

// A line the compile refuses, at a place of the body: a constant time-out
// above 65535 ms (written or named) on the wide parts, a number item of
// RSIN on the 12-bit core.
void Input_generator::Refused_line(const std::vector<std::string>& lines) {
    Random_refusal r;
    if (wide()) {
        const std::string value = std::to_string(more_.chance(50) ? 70000 : more_.between(65536, 1000000));
        const bool named = more_.chance(50);
        const std::string timeout = named ? Named_more(value) : value;
        const int form = more_.below(3);
        r.line = form == 0   ? "HSERIN " + timeout + ", RB_END, [VB0]"
                 : form == 1 ? "HRSIN {" + timeout + ", RB_END}, VB0"
                             : "SERIN PORTB.2, 84, " + timeout + ", RB_END, [VB0]";
        r.error = "Only 0 to 65535";
        r.what = "a time-out above 65535";
        Feature(named ? "a named time-out above 65535 (refused)" : "a time-out above 65535 (refused)");
    } else {
        const std::string word = more_.one_of(std::vector<std::string>{"DEC", "HEX", "BIN"});
        r.line = "RSIN " + word + " VB0";
        r.error = "not supported with 12-bit core devices";
        r.what = "a number item of RSIN on the 12-bit core";
        Feature("a number item of RSIN on the 12-bit core (refused)");
    }
    body_refusals_.push_back({static_cast<std::size_t>(more_.below(static_cast<int>(lines.size()) + 1)), r});
}

Random_program Input_generator::Make() {
    const Input_part ip = Input_part_of(part_);
    // The variables: BYTEs, WORDs (DWORDs and an array on the wide parts).
    for (int i = 0; i < 3; ++i) Add("VB" + std::to_string(i), 1);
    for (int i = 0; i < 2; ++i) Add("VW" + std::to_string(i), 2);
    if (wide()) {
        Add("VD0", 4);
        Add("VS0", 1, 5);
    }
    rsin_idle_ = rng_.chance(50) ? 1 : 0;
    serin_idle_ = rng_.chance(50) ? 1 : 0;
    // The pins the statements use when they name no other.
    claimed_["portb1"] = {"RSIN", rsin_idle_};
    if (wide()) {
        claimed_["portb2"] = {"SERIN", serin_idle_};
        claimed_["portb3"] = {"COUNT", 0};
        claimed_["portc6"] = {"USART", 1};
        claimed_["portc7"] = {"USART", 1};
    }
    std::vector<std::string> body;
    const int statements = wide() ? rng_.between(5, 8) : rng_.between(3, 5);
    // A SERIN on a held line, BUTTON and PULSIN between the statements,
    // from more_.
    auto between_statements = [&] {
        if (!more_.chance(25)) return;
        if (wide() && more_.chance(20)) Held_serin_statement(body);
        else if (more_.chance(50)) Button_statements(body);
        else Pulsin_statement(body);
    };
    for (int s = 0; s < statements; ++s) {
        between_statements();
        if (wide() && rng_.chance(12)) Count_statement(body);
        else Serial_statement(body);
    }
    between_statements();
    if (more_.chance(30)) Refused_line(body);
    // Number items whose receive routine has no time-out of its own in the
    // program while another's time-out makes the number routine ask, after
    // each byte, whether one came (in the carry); the number they read is
    // kept to the end, where it shows.
    if (Kept(untimed_rsin_numbers_) && (timed_usart_ || timed_serin_))
        Feature("an RSIN number item without a time-out beside a timed receive");
    if (Kept(untimed_serin_numbers_) && timed_usart_ && !timed_serin_)
        Feature("a SERIN number item without a time-out where only the USART's receives are timed");

    struct {
        std::vector<std::string>& lines;
        void add(const std::vector<std::string>& more) { lines.insert(lines.end(), more.begin(), more.end()); }
    } p{program_.lines};
    p.add({"DEVICE " + std::string(part_.device)});
    if (part_.core == 18) p.add({"ASM", "__CONFIG _CONFIG2H, _WDT_OFF_2H", "ENDASM"});
    else if (part_.core == 14) p.add({"CONFIG HS_OSC, WDT_OFF, LVP_OFF"});
    else p.add({"CONFIG WDT_OFF, MCLRE_OFF"});
    p.add({"DECLARE XTAL " + std::to_string(ip.xtal), "DECLARE SERIAL_BAUD 9600", "DECLARE RSIN_PIN PORTB.1",
           "DECLARE RSIN_MODE " + std::string(rsin_idle_ == 1 ? "0" : "1")});
    if (ip.usart) p.add({"DECLARE HSERIAL_TXSTA 36", "DECLARE HSERIAL_SPBRG 129", "DECLARE HSERIAL_BAUD 9600"});
    p.add(named_.lines);
    p.add(more_named_.lines);
    for (const In_var& v : vars_)
        p.add({"DIM " + v.name + (v.elements > 0 ? "[" + std::to_string(v.elements) + "]" : "") + " AS " +
               (v.bytes == 4 ? "DWORD" : v.bytes == 2 ? "WORD" : "BYTE")});
    // The starting values: what a statement leaves as it was shows.
    for (const In_var& v : vars_)
        for (int e = 0; e < (v.elements == 0 ? 1 : v.elements); ++e)
            p.add({(v.elements == 0 ? v.name : v.name + "[" + std::to_string(e) + "]") + " = " +
                   std::to_string(v.start[static_cast<std::size_t>(e)])});
    const std::size_t head = program_.lines.size();
    p.add(body);
    p.add({"RB_END:", "END"});
    for (const auto& [at, text] : body_warnings_) program_.warnings.push_back({static_cast<int>(head + at + 1), text});
    for (auto [at, refusal] : body_refusals_) {
        refusal.after = static_cast<int>(head + at);
        program_.refusals.push_back(refusal);
    }

    for (const In_var& v : vars_) {
        for (int e = 0; e < (v.elements == 0 ? 1 : v.elements); ++e) {
            Random_result r;
            r.symbol = v.elements > 0 ? v.name + "#" + std::to_string(e) : v.name;
            r.what = (v.elements > 0 ? v.name + "[" + std::to_string(e) + "] (BYTE element)"
                                     : v.name + (v.bytes == 4 ? " (DWORD)" : v.bytes == 2 ? " (WORD)" : " (BYTE)"));
            r.bytes = v.elements > 0 ? 1 : v.bytes;
            r.expected = v.values[static_cast<std::size_t>(e)];
            r.set_by = v.set_by[static_cast<std::size_t>(e)];
            program_.results.push_back(r);
        }
    }
    // The stimulus: one per pin, its frames and edges in order of time.
    std::map<std::string, std::vector<const Burst*>> by_pin;
    for (const Burst& b : bursts_) by_pin[b.pin].push_back(&b);
    for (const auto& [pin, list] : by_pin) {
        std::vector<Pin_level> levels;
        const int idle = list.front()->idle;
        for (const Burst* b : list) {
            if (!b->levels.empty()) {
                levels.insert(levels.end(), b->levels.begin(), b->levels.end());
                continue;
            }
            const auto frames = Serial_levels(b->bit_cycles, b->start, b->idle, b->frames);
            levels.insert(levels.end(), frames.begin(), frames.end());
        }
        const auto commands = Pin_stimulus("in_" + pin, pin, idle, levels);
        program_.stimulus.insert(program_.stimulus.end(), commands.begin(), commands.end());
    }
    program_.cycles = static_cast<uint64_t>(latest_) + 200000;
    return program_;
}

}  // namespace

Random_program Make_random_input_program(uint64_t seed, const Random_part& part) {
    Input_generator generator(seed, part);
    return generator.Make();
}

std::vector<std::string> Random_input_features(const Random_part& part) {
    std::vector<std::string> features = {"RSIN", "a byte item", "a byte item into a WORD or DWORD", "SKIP input",
                                         "WAIT for a text", "WAIT for a value", "WAIT broken on its first byte",
                                         "WAIT broken on a repeated start"};
    features.insert(features.end(),
                    {"BUTTON up", "BUTTON first press after a debounce", "BUTTON first press without a debounce",
                     "BUTTON held, counting down", "BUTTON held, repeat due", "BUTTON held without repeat",
                     "BUTTON that jumps", "BUTTON that does not jump", "PULSIN of a high pulse", "PULSIN of a low pulse",
                     "PULSIN into a BYTE", "PULSIN into a WORD", "PULSIN past 255 into a BYTE",
                     "PULSIN past 255 into a WORD", "a named PULSIN state", "a WAIT value above 255 (a warning)",
                     "a named WAIT value above 255 (a warning)"});
    std::vector<std::string> by_number = {"BUTTON", "PULSIN"};
    if (part.core != 12) by_number.insert(by_number.end(), {"COUNT", "SERIN"});
    for (const std::string& statement : by_number)
        features.insert(features.end(), {"a constant pin number 0-7 in " + statement,
                                         "a constant pin number 8-15 in " + statement,
                                         "a named pin number in " + statement});
    if (part.core != 12)
        features.insert(features.end(), {"number input into a DWORD (a warning)", "a time-out above 65535 (refused)",
                                         "a named time-out above 65535 (refused)"});
    else
        features.push_back("a number item of RSIN on the 12-bit core (refused)");
    if (part.core != 12)
        features.insert(features.end(),
                        {"HSERIN", "HRSIN", "SERIN", "DEC input", "DECn input", "HEX input", "HEXn input", "BIN input",
                         "BINn input", "DEC input of a signed number", "HEX input with lower-case letters",
                         "number input past 16 bits", "STR input", "COUNT of a burst of edges",
                         "a time-out the text beats", "a named time-out", "a named float time-out",
                         "a named SERIN mode", "a named SKIP count", "a named WAIT value",
                         "an RSIN number item without a time-out beside a timed receive",
                         "a SERIN number item without a time-out where only the USART's receives are timed",
                         "a SERIN time-out on a line held low", "a SERIN time-out on a line held high (inverted)"});
    else
        features.insert(features.end(), {"a named SKIP count", "a named WAIT value"});
    return features;
}

}  // namespace quarlo::test
