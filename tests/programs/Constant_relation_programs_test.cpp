// Relations with a constant that have one answer in every form the
// condition compiler writes (block IF, IF ... AND, WHILE, UNTIL), compiled
// by quarlo_cc, assembled by gpasm and run in gpsim:
//   - a BIT against a constant: a BIT is 0 or 1, so it never equals a
//     constant above 1, is always unequal to it, and is below it;
//   - two constants: each is the unsigned 32-bit value it folds to, also
//     from 2^31 up (where a signed reading would make it negative).
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "programs/Condition_forms.h"
#include "statements/Chip_program.h"

namespace quarlo::test {
namespace {

struct Relation_word {
    const char* word;
    bool (*holds)(int64_t, int64_t);
};

const Relation_word Relation_words[] = {
    {"=", [](int64_t a, int64_t b) { return a == b; }},  {"<>", [](int64_t a, int64_t b) { return a != b; }},
    {"<", [](int64_t a, int64_t b) { return a < b; }},   {">", [](int64_t a, int64_t b) { return a > b; }},
    {"<=", [](int64_t a, int64_t b) { return a <= b; }}, {">=", [](int64_t a, int64_t b) { return a >= b; }},
};

// Every relation, the bit clear (FB0) and set (FB1), constants 0, 1, 3 and
// 255, the BIT on either side.
std::vector<Condition_case> Bit_constant_cases() {
    std::vector<Condition_case> cases;
    for (const auto& relation : Relation_words) {
        for (const int bit : {0, 1}) {
            const std::string name = bit ? "FB1" : "FB0";
            for (const int k : {0, 1, 3, 255}) {
                const std::string op = std::string(" ") + relation.word + " ";
                cases.push_back({name + op + std::to_string(k), relation.holds(bit, k)});
                cases.push_back({std::to_string(k) + op + name, relation.holds(k, bit)});
            }
        }
    }
    return cases;
}

class Bit_constant_programs : public ::testing::TestWithParam<const char*> {};

TEST_P(Bit_constant_programs, OneAnswerInEveryForm) {
    if (!Require_chip_tools()) return;
    const std::string device = GetParam();
    const std::vector<Condition_case> cases = Bit_constant_cases();
    // The 12-bit part's 1024 words take a third of the table at a time.
    const std::size_t share = device == "12F509" ? cases.size() / 3 : cases.size();
    const std::vector<std::string> head = {"DIM FB0 AS BIT", "DIM FB1 AS BIT", "FB0 = 0 : FB1 = 1"};
    for (const Condition_form form : All_condition_forms) {
        for (std::size_t first = 0; first < cases.size(); first += share) {
            const std::vector<Condition_case> part(cases.begin() + static_cast<std::ptrdiff_t>(first),
                                                   cases.begin() + static_cast<std::ptrdiff_t>(first + share));
            Expect_condition_answers(device, head, part, form);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Cores, Bit_constant_programs, ::testing::Values("12F509", "16F877A", "18F452"));

// Two constants, one of them or both of 2^31 or more.
TEST(Constant_pair_programs, ConstantsCompareAsUnsignedValues) {
    if (!Require_chip_tools()) return;
    const std::vector<Condition_case> cases = {
        {"5 >= 3550555443", false},          {"3550555443 < 7", false},
        {"5 < 3550555443", true},            {"3550555443 > 7", true},
        {"3550555443 = 3550555443", true},   {"3550555443 <> 3550555443", false},
        {"4294967295 > 2147483648", true},   {"2147483648 >= 2147483647", true},
        {"2147483648 <= 2147483647", false}, {"0 < 4294967295", true},
    };
    for (const Condition_form form : All_condition_forms) Expect_condition_answers("16F877A", {}, cases, form);
}

}  // namespace
}  // namespace quarlo::test
