// The hash index behind name lookups: first position of a name, entries
// appended after a lookup, a list emptied and refilled.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "symbols/Name_index.h"

namespace quarlo::test {
namespace {

const std::string& Same(const std::string& s) { return s; }

TEST(Name_index, FindsTheFirstPositionOfANameAndNothingElse) {
    Name_index index;
    const std::vector<std::string> list = {"PORTB", "COUNT", "X", "COUNT"};
    EXPECT_EQ(index.Find(list, Same, "COUNT"), 1);
    EXPECT_EQ(index.Find(list, Same, "X"), 2);
    EXPECT_EQ(index.Find(list, Same, "PORTB"), 0);
    for (const char* absent : {"count", "", "PORT", "COUNTS"}) EXPECT_EQ(index.Find(list, Same, absent), -1) << absent;
}

TEST(Name_index, KeepsInStepWithTheList) {
    Name_index index;
    std::vector<std::string> list = {"A", "B"};
    EXPECT_EQ(index.Find(list, Same, "C"), -1);
    list.push_back("C");  // appended after a lookup
    EXPECT_EQ(index.Find(list, Same, "C"), 2);
    list = {"C"};  // shorter: indexed afresh
    EXPECT_EQ(index.Find(list, Same, "C"), 0);
    EXPECT_EQ(index.Find(list, Same, "A"), -1);
    list = {"C", "Z", "A"};  // refilled with the same first name
    EXPECT_EQ(index.Find(list, Same, "A"), 2);
    list = {"Q", "A"};  // refilled, same length as before, another first name
    EXPECT_EQ(index.Find(list, Same, "A"), 1);
    list = {"Q", "R", "A"};  // refilled behind the index: A moved
    list[1] = "R";
    EXPECT_EQ(index.Find(list, Same, "A"), 2);
    index.clear();
    EXPECT_EQ(index.Find(list, Same, "R"), 1);
}

}  // namespace
}  // namespace quarlo::test
