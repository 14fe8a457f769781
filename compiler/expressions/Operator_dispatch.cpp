/*
 * Turns one binary operation into a call of the generator function that serves its operator and
 * operand kinds. The rows that say which generator that is are derived once, on first use, by
 * crossing the operator table with the known signatures, and stay fixed from then on. The
 * functions themselves sit in a separate registry keyed by member name, which must be filled
 * before a dispatch can succeed. A request is folded and checked, its row is looked up, and only
 * then does the registered function run; a failed check reports an error and returns.
 */
#include "expressions/Operator_dispatch.h"

#include <algorithm>
#include <map>
#include <set>

#include "writer/Constant_loaders.h"
#include "source/Messages.h"
#include "symbols/Integer_operands.h"
#include "symbols/Settings_record.h"
#include "writer/Mnemonics.h"

namespace quarlo {

// ---------------------------------------------------------------- kind words

namespace {

struct Kind_word_name {
    Kind_word_code word;
    std::string_view text;
};

// Both lookups scan this table. The texts must stay two letters long, because signature parsing
// cuts at fixed positions.
constexpr std::array<Kind_word_name, 9> Kind_word_names = {{
    {Kind_word_code::BT, "BT"}, {Kind_word_code::NM, "NM"}, {Kind_word_code::BI, "BI"},
    {Kind_word_code::WD, "WD"}, {Kind_word_code::DW, "DW"}, {Kind_word_code::FL, "FL"},
    {Kind_word_code::WR, "WR"}, {Kind_word_code::SN, "SN"}, {Kind_word_code::NN, "NN"},
}};

// NM counts as an integer word whatever its text says, so a constant such as 2.5 passes here; the
// dispatcher tests the text for a point on its own.
bool Is_integer_word(Kind_word_code w) {
    return w == Kind_word_code::BT || w == Kind_word_code::NM || w == Kind_word_code::BI || w == Kind_word_code::WD ||
           w == Kind_word_code::DW;
}
bool Is_short_word(Kind_word_code w) { return Is_integer_word(w) && w != Kind_word_code::DW; }

// WR, SN and NN are not operand words, so a signed constant that folding left alone makes its
// signature unknown.
bool Is_operand_word(Kind_word_code w) {
    return std::find(Operand_words.begin(), Operand_words.end(), w) != Operand_words.end();
}
bool Is_result_word(Kind_word_code w) {
    return std::find(Result_words.begin(), Result_words.end(), w) != Result_words.end();
}

}  // namespace

std::string_view Kind_word_text(Kind_word_code word) {
    for (const auto& n : Kind_word_names)
        if (n.word == word) return n.text;
    return "";
}

std::optional<Kind_word_code> Kind_word_from_text(std::string_view text) {
    for (const auto& n : Kind_word_names)
        if (n.text == text) return n.word;
    return std::nullopt;
}

std::optional<Kind_word_code> Kind_word_of(int32_t operand_kind) {
    switch (operand_kind) {
        case Kind_byte: case Kind_byte_array: return Kind_word_code::BT;
        case Kind_word: case Kind_word_array: return Kind_word_code::WD;
        case Kind_dword: return Kind_word_code::DW;
        case Kind_bit: return Kind_word_code::BI;
        case Kind_constant: return Kind_word_code::NM;
        case Kind_wreg: return Kind_word_code::WR;
        case Kind_negated_constant: return Kind_word_code::SN;
        case Kind_complemented_constant: return Kind_word_code::NN;
        case Kind_float: return Kind_word_code::FL;
        default: return std::nullopt;
    }
}

std::optional<Kind_word_code> Operand_kind_word(int32_t operand_kind) {
    auto word = Kind_word_of(operand_kind);
    if (!word)
        Report_error(Error_text, "Internal compiler error: no kind word for operand kind " +
                                     std::to_string(operand_kind));
    return word;
}

// Six letters without a separator: BT, NM and WD give "BTNMWD". The same text is the key of the
// row index and the tail of a member name, so a change here changes both.
std::string Kind_signature::text() const {
    std::string t;
    t += Kind_word_text(op1);
    t += Kind_word_text(op2);
    t += Kind_word_text(result);
    return t;
}

std::optional<Kind_signature> Kind_signature_from_text(std::string_view six) {
    if (six.size() != 6) return std::nullopt;
    auto a = Kind_word_from_text(six.substr(0, 2));
    auto b = Kind_word_from_text(six.substr(2, 2));
    auto c = Kind_word_from_text(six.substr(4, 2));
    if (!a || !b || !c) return std::nullopt;
    return Kind_signature{*a, *b, *c};
}

bool Is_known_signature(const Kind_signature& s) {
    return Is_operand_word(s.op1) && Is_operand_word(s.op2) && Is_result_word(s.result);
}

std::vector<Kind_signature> Known_signatures() {
    std::vector<Kind_signature> all;
    for (auto a : Operand_words)
        for (auto b : Operand_words)
            for (auto r : Result_words) all.push_back({a, b, r});
    return all;
}

// ----------------------------------------------------------------- operators

const Operator_info* Find_operator(int32_t operator_index) {
    for (const auto& o : Operator_table)
        if (o.index == operator_index) return &o;
    return nullptr;
}

// ------------------------------------------------------------ generator rows

namespace {

bool Has_float(const Kind_signature& s) {
    return s.op1 == Kind_word_code::FL || s.op2 == Kind_word_code::FL || s.result == Kind_word_code::FL;
}

std::string Member_name(const Operator_info& o, Kind_word_code a, Kind_word_code b, Kind_word_code r) {
    return std::string(o.name_word) + "_" + Kind_signature{a, b, r}.text();
}

// The row of one operator and one known signature, when the operator serves it.
std::optional<Generator_row> Derive_row(const Operator_info& o, const Kind_signature& s) {
    Generator_row row;
    row.operator_index = o.index;
    row.signature = s;
    switch (o.coverage) {
        case Coverage::All:
            row.family = Has_float(s) ? o.float_family : o.integer_family;
            row.member = Member_name(o, s.op1, s.op2, s.result);
            return row;
        case Coverage::Integer_operands:
        case Coverage::Integer_and:
            if (!Is_integer_word(s.op1) || !Is_integer_word(s.op2)) return std::nullopt;
            // An FL result with a BT or NM first operand is refused, which drops 2 * 5 = 10 of the
            // 150 signatures and leaves 140.
            if (o.coverage == Coverage::Integer_and && s.result == Kind_word_code::FL &&
                !(s.op1 == Kind_word_code::BI || s.op1 == Kind_word_code::WD || s.op1 == Kind_word_code::DW))
                return std::nullopt;
            row.family = s.result == Kind_word_code::FL ? o.float_family : o.integer_family;
            row.member = Member_name(o, s.op1, s.op2, s.result);
            return row;
        case Coverage::Short_operands:
            if (!Is_short_word(s.op1) || !Is_short_word(s.op2) || s.result == Kind_word_code::FL) return std::nullopt;
            row.family = o.integer_family;
            if (s.result == Kind_word_code::DW) {
                // The row keeps its DW signature but borrows the WD member: Mulhigh with BTBTDW
                // runs Mulhigh_BTBTWD, the same member as BTBTWD. The flag tells the dispatcher to
                // clear the two upper bytes itself.
                row.clears_upper_result = true;
                row.member = Member_name(o, s.op1, s.op2, Kind_word_code::WD);
            } else {
                row.member = Member_name(o, s.op1, s.op2, s.result);
            }
            return row;
    }
    return std::nullopt;
}

struct Row_index {
    std::vector<Generator_row> rows;
    // Holds positions rather than pointers, because rows moves its elements as it grows while the
    // index is built.
    std::map<std::pair<int32_t, std::string>, std::size_t> by_key;
    std::vector<std::string> members;
    std::set<std::string, std::less<>> member_set;

    Row_index() {
        const auto signatures = Known_signatures();
        for (const auto& o : Operator_table)
            for (const auto& s : signatures)
                if (auto row = Derive_row(o, s)) {
                    // The position is taken before the push, so it is that of the row about to be
                    // added.
                    by_key[{o.index, s.text()}] = rows.size();
                    // The name must be read before the row is moved away below.
                    if (member_set.insert(row->member).second) members.push_back(row->member);
                    rows.push_back(std::move(*row));
                }
    }
};

// Built at the first call, so it is ready even for an installer that runs during static
// initialisation. Nothing changes it later, which keeps the pointers handed out by
// Find_generator_row valid.
const Row_index& Rows() {
    static const Row_index index;
    return index;
}

std::map<std::string, Generator_function, std::less<>>& Registry() {
    static std::map<std::string, Generator_function, std::less<>> registry;
    return registry;
}

uint64_t& Registry_changes() {
    static uint64_t changes = 0;
    return changes;
}

}  // namespace

const std::vector<Generator_row>& Generator_rows() { return Rows().rows; }

const Generator_row* Find_generator_row(int32_t operator_index, const Kind_signature& signature) {
    const auto& index = Rows();
    auto it = index.by_key.find({operator_index, signature.text()});
    return it == index.by_key.end() ? nullptr : &index.rows[it->second];
}

std::vector<std::string> Family_members(std::string_view family) {
    std::vector<std::string> members;
    // Two rows can share a member, as the WD and DW results of the short operators do, so names
    // already taken are skipped.
    std::set<std::string> seen;
    for (const auto& row : Generator_rows())
        if (row.family == family && seen.insert(row.member).second) members.push_back(row.member);
    return members;
}

const std::vector<std::string>& All_generator_members() { return Rows().members; }

// ---------------------------------------------------------------- registry

bool Install_generator(std::string_view member, Generator_function function) {
    // A name must belong to a derived row, so a misspelt member is refused. A refused install
    // leaves the registry and its change count as they were.
    if (function == nullptr || !Rows().member_set.contains(member)) return false;
    Registry()[std::string(member)] = function;
    Registry_changes() += 1;
    return true;
}

Generator_function Installed_generator(std::string_view member) {
    auto& registry = Registry();
    auto it = registry.find(member);
    return it == registry.end() ? nullptr : it->second;
}

void Clear_generators() {
    Registry().clear();
    Registry_changes() += 1;
}

uint64_t Generator_registry_changes() { return Registry_changes(); }

// ---------------------------------------------------------------- dispatch

namespace {

// Width in bits that a kind word stands for; 0 for a constant (its own size).
int Word_width(Kind_word_code w) {
    switch (w) {
        case Kind_word_code::BT: case Kind_word_code::BI: case Kind_word_code::WR: return 8;
        case Kind_word_code::WD: return 16;
        case Kind_word_code::DW: case Kind_word_code::FL: return 32;
        default: return 0;
    }
}

uint32_t Text_value(const std::string& text) {
    // The magnitude as decimal digits; anything else reads as its digits so far.
    uint32_t v = 0;
    // Reads bare digits only: a leading sign would end the loop at once with 0. Values wrap modulo
    // 2^32, so 4294967296 reads as 0.
    for (char c : text) {
        if (c < '0' || c > '9') break;
        v = v * 10u + static_cast<uint32_t>(c - '0');
    }
    return v;
}

std::string Signed_text(uint32_t v) { return std::to_string(static_cast<int32_t>(v)); }

// Folds one SN or NN operand beside the other operand's word; false when the
// other word is none that folding knows (the operand is left unchanged).
bool Fold_operand(std::string& text, Kind_word_code& letters, Kind_word_code other, Kind_word_code result) {
    // SN asks for negation and NN for complement; callers pass no other word. Text and word are
    // changed together at the end, so each early return leaves both as they came.
    const bool negated = letters == Kind_word_code::SN;
    const uint32_t n = Text_value(text);
    int width = 0;
    switch (other) {
        case Kind_word_code::BT: case Kind_word_code::BI: case Kind_word_code::WD: case Kind_word_code::DW: case Kind_word_code::FL:
            width = Word_width(other);
            break;
        case Kind_word_code::NM:
            // Beside a constant there is no variable to set the width, so a negated value takes
            // the smallest of 8, 16 and 32 bits that holds its magnitude: 200 takes 8, 300 takes
            // 16. A complement takes 32.
            width = negated ? (n <= 255 ? 8 : n <= 65535 ? 16 : 32) : 32;
            break;
        case Kind_word_code::SN: case Kind_word_code::NN:
            // SN beside SN or NN beside NN stays unfolded, and the signature check then reports
            // it.
            if (other == letters) return false;  // two of a kind: no fold
            width = negated ? (n <= 255 ? 8 : n <= 65535 ? 16 : 32) : 32;
            break;
        default:
            return false;
    }
    // The result can only widen the constant. With a BYTE operand and a DWORD result, 5 negated is
    // folded at 32 bits and becomes "-5" instead of "251".
    width = std::max(width, Word_width(result));
    uint32_t v = 0;
    // A magnitude too large for the width wraps and keeps its low bits: 300 negated at 8 bits
    // gives 256 - 300 = -44, whose low byte 212 is also that of -300.
    if (negated) {
        // -0 is 0 at every width.
        v = n == 0 ? 0u : width == 8 ? 256u - n : width == 16 ? 65536u - n : 0u - n;
    } else {
        // The mask drops the bits above the width: the complement of 5 is 250 at 8 bits, 65530 at
        // 16 and prints as "-6" at 32.
        v = width == 8 ? (~n & 255u) : width == 16 ? (~n & 65535u) : ~n;
    }
    text = Signed_text(v);
    letters = Kind_word_code::NM;
    return true;
}

bool Is_signed_constant(Kind_word_code w) { return w == Kind_word_code::SN || w == Kind_word_code::NN; }

// A constant operand written with a point (2.5, or the value of a name SYMBOL
// gave it).
bool Is_float_constant_operand(Kind_word_code w, const std::string& text) {
    return (w == Kind_word_code::NM || Is_signed_constant(w)) && text.find('.') != std::string::npos;
}

// A constant divisor of value 0 (integer or float text).
bool Is_zero_constant(const std::string& text) {
    // At least one 0 must be seen, so a text without digits is not zero. "0.0E5" is zero, "0.05"
    // is not.
    bool digit = false;
    for (char c : text) {
        if (c >= '1' && c <= '9') return false;
        if (c == '0') digit = true;
        else if (c == 'E' || c == 'e') break;  // exponent of a float text: the mantissa decides
        else if (c != '-' && c != '+' && c != '.') return false;
    }
    return digit;
}

}  // namespace

void Fold_signed_constants(Operation_request& r) {
    // Both words are saved before any folding, because folding the first operand turns its word
    // into NM. With SN and NN, the second operand is then still folded beside SN.
    const Kind_word_code first_other = r.signature.op2;
    const Kind_word_code second_other = r.signature.op1;
    if (Is_signed_constant(r.signature.op1)) {
        Kind_word_code letters = r.signature.op1;
        if (Fold_operand(r.op1, letters, first_other, r.signature.result)) r.signature.op1 = letters;
    }
    if (Is_signed_constant(r.signature.op2)) {
        Kind_word_code letters = r.signature.op2;
        // The second operand sees the first one's word as the request gave it;
        // with SIGNED_DWORD_TERMS a negative divisor of a variable is a signed
        // 32-bit number, whatever the variable's width (-2 stays -2, not 65534).
        const bool signed_divisor = Settings.SIGNED_DWORD_TERMS != 0 &&
                                    (r.operator_index == op::Divide || r.operator_index == op::Modulus) &&
                                    (second_other == Kind_word_code::BT || second_other == Kind_word_code::BI ||
                                     second_other == Kind_word_code::WD);
        if (Fold_operand(r.op2, letters, signed_divisor ? Kind_word_code::DW : second_other, r.signature.result))
            r.signature.op2 = letters;
    }
}

void Build_operator_signature(Operation_request& request) {
    // Folding changes the signature but not the three word fields, so the signature must be built
    // anew from them before each dispatch.
    request.signature = Kind_signature{request.op1_word, request.op2_word, request.result_word};
    Dispatch_binary_operator(request);
}

void Dispatch_binary_operator(Operation_request& r) {
    Fold_signed_constants(r);
    if (!Is_known_signature(r.signature)) {
        Report_error(Error_text, "Unrecognised, or Unsupported Expression type");
        return;
    }
    const Operator_info* o = Find_operator(r.operator_index);
    if (o == nullptr) {
        Report_error(Error_text,
                     "Internal compiler error: unknown operator index " + std::to_string(r.operator_index));
        return;
    }
    // An integer operator (a shift, //, a mask, MIN, MAX, DIG, REV, ** or */)
    // takes no floating-point constant: refused, never cut to its integer
    // part (B << 2.5 is no shift by 2).
    if (o->coverage != Coverage::All) {
        if (Is_float_constant_operand(r.signature.op1, r.op1))
            return (void)Refused_float_constant(Kind_float_constant, r.op1);
        if (Is_float_constant_operand(r.signature.op2, r.op2))
            return (void)Refused_float_constant(Kind_float_constant, r.op2);
    }
    const Generator_row* row = Find_generator_row(r.operator_index, r.signature);
    // Operators with full coverage have a row for each known signature, so only the others can
    // fail here, and those have an error word.
    if (row == nullptr) {
        Report_error(Error_expression_type, o->error_word);
        return;
    }
    // A division or modulus by the constant 0 never reaches a generator.
    if ((r.operator_index == op::Divide || r.operator_index == op::Modulus) &&
        r.signature.op2 == Kind_word_code::NM && Is_zero_constant(r.op2)) {
        // The message speaks of floating point when a kind word is FL or the divisor itself has a
        // point, as in B / 0.0.
        Report_error(Error_text, Has_float(r.signature) || r.op2.find('.') != std::string::npos
                                     ? "Floating Point Division by Zero error"
                                     : "Division by Zero error");
        return;
    }
    // A constant shift count of 256 or more shifts nothing the chip could
    // keep: the user wrote something else than they meant.
    if ((r.operator_index == op::Shift_left || r.operator_index == op::Shift_right) &&
        r.signature.op2 == Kind_word_code::NM && static_cast<uint32_t>(Constant_value(r.op2)) > 255u) {
        // The count is compared as unsigned, so a text of -1 becomes 4294967295 and lands here
        // too.
        Report_error(Error_text, "Arithmetic overflow in expression");
        return;
    }
    if (row->clears_upper_result) {
        Emit_clrf(r.res + "HH");
        Emit_clrf(r.res + "HHH");
    }
    Generator_function function = Installed_generator(row->member);
    if (function == nullptr) {
        Report_error(Error_text, "Internal compiler error: " + row->member + " not yet built");
        return;
    }
    Generator_call call;
    call.op1 = r.op1;
    call.bit1 = r.op1_bit;
    call.op2 = r.op2;
    call.bit2 = r.op2_bit;
    call.res = r.res;
    call.bitr = r.destination_bit;
    // A member borrowed for a DW result is told WD, so the signature matches its name.
    call.signature = row->clears_upper_result
                         ? Kind_signature{r.signature.op1, r.signature.op2, Kind_word_code::WD}
                         : r.signature;
    function(call);
}

}  // namespace quarlo
