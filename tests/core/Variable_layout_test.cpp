// Where a variable's bytes lie: WORD, DWORD and FLOAT variables and array
// elements placed at every bank end of four parts by the RAM arrangement
// (padding arrays before them), then asked for each byte's name and address,
// whether the bytes are contiguous and whether they lie in one bank.
#include "symbols/Variable_layout.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Symbol_test_support.h"
#include "support/Ram_padding.h"

namespace quarlo {
namespace {

using test::Entry;
using test::Padding_arrays;
using test::Ram_bytes_between;

struct Layout_row {
    const char* device;
    const char* declaration;  // declared after padding, so that its first byte lies at `start`
    int start;
    const char* query;        // the name asked for
    int element;              // the element asked for (-1: the variable itself)
    std::vector<int> addresses;
    bool contiguous;
    bool one_bank;
};

const Layout_row Layout_rows[] = {
    // 16F877A: banks 0x20-0x7F, 0xA0-0xEF, 0x110-0x16F, 0x190-0x1EF.
    {"16F877A", "X VAR WORD", 0x7E, "X", -1, {0x7E, 0x7F}, true, true},
    {"16F877A", "X VAR WORD", 0x7F, "X", -1, {0x7F, 0xA0}, false, false},
    {"16F877A", "X VAR WORD", 0xEF, "X", -1, {0xEF, 0x110}, false, false},
    {"16F877A", "X VAR WORD", 0x16F, "X", -1, {0x16F, 0x190}, false, false},
    {"16F877A", "X VAR DWORD", 0x7D, "X", -1, {0x7D, 0x7E, 0x7F, 0xA0}, false, false},
    {"16F877A", "X VAR DWORD", 0xEE, "X", -1, {0xEE, 0xEF, 0x110, 0x111}, false, false},
    {"16F877A", "X VAR DWORD", 0x16F, "X", -1, {0x16F, 0x190, 0x191, 0x192}, false, false},
    {"16F877A", "X VAR DWORD", 0x190, "X", -1, {0x190, 0x191, 0x192, 0x193}, true, true},
    {"16F877A", "F VAR FLOAT", 0x7F, "F", -1, {0x7F, 0xA0, 0xA1, 0xA2}, false, false},
    {"16F877A", "F VAR FLOAT", 0x16D, "F", -1, {0x16D, 0x16E, 0x16F, 0x190}, false, false},
    {"16F877A", "A VAR WORD[3]", 0xED, "A", 0, {0xED, 0xEE}, true, true},
    {"16F877A", "A VAR WORD[3]", 0xED, "A", 1, {0xEF, 0x110}, false, false},
    {"16F877A", "A VAR WORD[3]", 0xED, "A", 2, {0x111, 0x112}, true, true},
    {"16F877A", "A VAR WORD[3]", 0x7D, "A", 1, {0x7F, 0xA0}, false, false},
    {"16F877A", "A VAR WORD[3]", 0x16D, "A", 1, {0x16F, 0x190}, false, false},
    {"16F877A", "B VAR BYTE[4]", 0x16E, "B", 2, {0x190}, true, true},
    // 12F509: banks 0x07-0x1F and 0x30-0x3F.
    {"12F509", "X VAR WORD", 0x1E, "X", -1, {0x1E, 0x1F}, true, true},
    {"12F509", "X VAR WORD", 0x1F, "X", -1, {0x1F, 0x30}, false, false},
    {"12F509", "A VAR WORD[2]", 0x1D, "A", 1, {0x1F, 0x30}, false, false},
    {"12F509", "A VAR WORD[2]", 0x1F, "A", 0, {0x1F, 0x30}, false, false},
    {"12F509", "A VAR WORD[2]", 0x1F, "A", 1, {0x31, 0x32}, true, true},
    // 16F505: banks 0x08-0x1F, 0x30-0x3F, 0x50-0x5F, 0x70-0x7F.
    {"16F505", "X VAR WORD", 0x1F, "X", -1, {0x1F, 0x30}, false, false},
    {"16F505", "X VAR WORD", 0x3F, "X", -1, {0x3F, 0x50}, false, false},
    {"16F505", "X VAR WORD", 0x5F, "X", -1, {0x5F, 0x70}, false, false},
    {"16F505", "A VAR WORD[2]", 0x5D, "A", 1, {0x5F, 0x70}, false, false},
    // 18F452: the access bank's end lies inside BSR bank 0; 0xFF/0x100 is a
    // bank end that the bytes run over without a gap.
    {"18F452", "X VAR WORD", 0x7F, "X", -1, {0x7F, 0x80}, true, true},
    {"18F452", "X VAR WORD", 0xFF, "X", -1, {0xFF, 0x100}, true, false},
    {"18F452", "X VAR DWORD", 0x1FE, "X", -1, {0x1FE, 0x1FF, 0x200, 0x201}, true, false},
    {"18F452", "F VAR FLOAT", 0x100, "F", -1, {0x100, 0x101, 0x102, 0x103}, true, true},
    {"18F452", "A VAR WORD[3]", 0xFD, "A", 1, {0xFF, 0x100}, true, false},
};



// Declares the row's variable with its first byte at the row's start.
void Place(const Layout_row& row) {
    test::Reset_symbol_state();
    ASSERT_TRUE(test::Run_declaration_passes(row.device, {"FIRST VAR BYTE"}));
    const int first = Entry("FIRST").address;
    std::vector<std::string> lines = Padding_arrays(Ram_bytes_between(first, row.start));
    lines.push_back(row.declaration);
    test::Reset_symbol_state();
    ASSERT_TRUE(test::Run_declaration_passes(row.device, lines));
}

std::string Row_text(const Layout_row& row) {
    return std::string(row.device) + ": " + row.declaration + " from " + std::to_string(row.start) + ", " +
           row.query + (row.element >= 0 ? "[" + std::to_string(row.element) + "]" : "");
}

TEST(Variable_layout, BytesAtEveryBankEndOfFourParts) {
    for (const Layout_row& row : Layout_rows) {
        SCOPED_TRACE(Row_text(row));
        Place(row);
        const Variable_layout layout =
            row.element < 0 ? Layout_of(row.query) : Layout_of_element(row.query, row.element);
        ASSERT_EQ(layout.Size(), row.addresses.size());
        const std::string storage = row.element < 0 ? Prefix_short_name(row.query)
                                                    : Prefix_short_name(std::string(row.query) + "#" +
                                                                        std::to_string(row.element));
        for (size_t n = 0; n < layout.Size(); ++n) {
            EXPECT_EQ(layout.Address_of_byte(n), row.addresses[n]) << "byte " << n;
            EXPECT_EQ(layout.Name_of_byte(n), Byte_name(storage, n)) << "byte " << n;
            EXPECT_EQ(Entry(layout.Name_of_byte(n)).address, row.addresses[n]) << "the equate of byte " << n;
        }
        EXPECT_TRUE(layout.Known());
        EXPECT_EQ(layout.Contiguous(), row.contiguous);
        EXPECT_EQ(layout.In_one_bank(), row.one_bank);
        EXPECT_EQ(layout.Bank() >= 0, row.one_bank);
    }
}

// Aliases, parts and whole arrays ask the same bytes: an alias of a WORD
// split by a bank end names the WORD's own bytes, the high word of a DWORD
// split 2 + 2 is the two bytes after the bank end, and a BYTE array over a
// bank end is neither contiguous nor in one bank.
TEST(Variable_layout, AliasesPartsAndArraysNameTheStoragesBytes) {
    test::Reset_symbol_state();
    ASSERT_TRUE(test::Run_declaration_passes("16F877A", {"FIRST VAR BYTE"}));
    const int first = Entry("FIRST").address;
    std::vector<std::string> lines = Padding_arrays(Ram_bytes_between(first, 0xEE));
    for (const char* line : {"DV VAR DWORD", "HW VAR DV.HIGHWORD", "LW VAR DV.LOWWORD", "B2 VAR DV.BYTE2",
                             "DA VAR DV", "W VAR WORD", "WA VAR W", "BUF VAR BYTE[4]", "BA VAR BUF", "K CON 5"})
        lines.push_back(line);
    test::Reset_symbol_state();
    ASSERT_TRUE(test::Run_declaration_passes("16F877A", lines));

    struct Alias_case {
        const char* name;
        int32_t width;  // 0: the entry's own
        std::vector<std::string> names;
        std::vector<int> addresses;
    };
    const Alias_case cases[] = {
        {"DV", 0, {"DV", "DVH", "DVHH", "DVHHH"}, {0xEE, 0xEF, 0x110, 0x111}},
        {"DA", 0, {"DV", "DVH", "DVHH", "DVHHH"}, {0xEE, 0xEF, 0x110, 0x111}},
        {"HW", 0, {"DVHH", "DVHHH"}, {0x110, 0x111}},
        {"LW", 0, {"DV", "DVH"}, {0xEE, 0xEF}},
        {"B2", 0, {"DVHH"}, {0x110}},
        {"DV", 2, {"DV", "DVH"}, {0xEE, 0xEF}},
        {"_W", 0, {"_W", "_WH"}, {0x112, 0x113}},
        {"W", 0, {"_W", "_WH"}, {0x112, 0x113}},
        {"WA", 0, {"_W", "_WH"}, {0x112, 0x113}},
    };
    for (const Alias_case& c : cases) {
        const Variable_layout layout = c.width == 0 ? Layout_of(c.name) : Layout_of(c.name, c.width);
        ASSERT_EQ(layout.Size(), c.names.size()) << c.name;
        for (size_t n = 0; n < layout.Size(); ++n) {
            EXPECT_EQ(layout.Name_of_byte(n), c.names[n]) << c.name << " byte " << n;
            EXPECT_EQ(layout.Address_of_byte(n), c.addresses[n]) << c.name << " byte " << n;
        }
    }
    EXPECT_FALSE(Layout_of("DV").Contiguous());
    EXPECT_TRUE(Layout_of("HW").Contiguous());
    EXPECT_TRUE(Layout_of("HW").In_one_bank());
    EXPECT_EQ(Layout_of("HW").Bank(), 2);
    EXPECT_EQ(Layout_of("LW").Bank(), 1);

    for (const char* array : {"BUF", "BA"}) {
        const Variable_layout bytes = Layout_of_array(array);
        ASSERT_EQ(bytes.Size(), 4u) << array;
        EXPECT_EQ(bytes.Name_of_byte(3), "BUF#3") << array;
        EXPECT_EQ(bytes.Address_of_byte(0), 0x114) << array;
        EXPECT_TRUE(bytes.Contiguous()) << array;
        EXPECT_TRUE(bytes.In_one_bank()) << array;
        EXPECT_EQ(Layout_of_element(array, 3).Name_of_byte(0), "BUF#3") << array;
        EXPECT_EQ(Layout_of_element(array, 4).Size(), 0u) << array << ": past the last element";
    }

    // No variable: no bytes.
    for (const char* name : {"K", "NOTHING", "PAD0#1X"}) {
        EXPECT_EQ(Layout_of(name).Size(), 0u) << name;
        EXPECT_FALSE(Layout_of(name).Known()) << name;
        EXPECT_FALSE(Layout_of(name).Contiguous()) << name;
        EXPECT_FALSE(Layout_of(name).In_one_bank()) << name;
        EXPECT_EQ(Layout_of_array(name).Size(), 0u) << name;
    }
    // A byte the table does not hold is unknown, not an address + n.
    const Variable_layout byte_wide = Layout_of("B2", 2);
    EXPECT_EQ(byte_wide.Name_of_byte(1), "DVHHH");
    const Variable_layout too_wide = Layout_of("W", 4);
    EXPECT_EQ(too_wide.Address_of_byte(2), -1) << "_WHH is no entry";
    EXPECT_FALSE(too_wide.Known());
    EXPECT_FALSE(too_wide.Contiguous());
}

}  // namespace
}  // namespace quarlo
