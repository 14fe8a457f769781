// The library's work bytes are declared by the code that uses them, on the
// chip:
//   - an array element with a run-time index reserves the bytes of the
//     14-bit element routines only on a 14-bit part with more than one bank
//     (there whichever road it takes, so that an array placed across a bank
//     end stays there); the 12- and 16-bit cores and the one-bank 14-bit
//     parts never call them and reserve none, so a 10F222 holds a 12-byte
//     array and two BYTE variables;
//   - STR output on the 16-bit core reserves no bytes of get@array;
//   - BCD2BIN alone, without a BIN2BCD that declares the same bytes, has
//     every byte its PIC18 routine uses.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "statements/Chip_program.h"
#include "support/Simulator.h"
#include "symbols/Variable_table.h"

namespace quarlo::test {
namespace {

using Lines = std::vector<std::string>;

// The library bytes of put@array and get@array (the element routines of the
// 14-bit library) that no inline element road uses.
const std::vector<const char*> Element_routine_bytes = {"PP3", "PP3H", "GEN4", "GEN4H", "PP6", "PP6H", "GEN3H"};
// Those of get@array alone.
const std::vector<const char*> Get_array_bytes = {"GEN3H", "PP3", "PP3H", "PP6", "PP6H"};

// The bytes of the list the compile declared, blank-separated.
std::string Declared_of(const std::vector<const char*>& names) {
    std::string declared;
    for (const char* name : names)
        if (Find_variable_entry(name) >= 0) declared += std::string(name) + " ";
    return declared;
}

// Twelve elements written and read back through a BYTE index in a loop.
Lines Array_loop_program(const std::string& device, const Lines& padding, int elements) {
    Lines lines = {"DEVICE " + device};
    lines.insert(lines.end(), padding.begin(), padding.end());
    const std::string last = std::to_string(elements - 1);
    for (const std::string& line :
         {"DIM BUF[" + std::to_string(elements) + "] AS BYTE", std::string("DIM I AS BYTE"), std::string("DIM S AS BYTE"),
          "FOR I = 0 TO " + last, std::string("BUF[I] = I + 100"), std::string("NEXT"), std::string("S = 0"),
          "FOR I = 0 TO " + last, std::string("S = S + BUF[I]"), std::string("NEXT"), std::string("FIN:"),
          std::string("GOTO FIN")})
        lines.push_back(line);
    return lines;
}

int Sum_of_elements(int elements) {
    int sum = 0;
    for (int i = 0; i < elements; ++i) sum += i + 100;
    return sum & 255;
}

TEST(Library_bytes, ArrayElementsReserveOnlyTheBytesOfTheRoadTheyTake) {
    if (!Require_chip_tools()) return;
    struct Case {
        const char* device;
        Lines padding;
        int elements;
        bool library_road;  // the array runs over a bank end: put@array and get@array
        bool declares;      // the routines' bytes are declared
    };
    const Case cases[] = {
        // 18 of its 23 bytes: 14 of the program's, the TRIS and OPTION
        // shadows, the GOSUB work byte and the expression's one work byte.
        {"10F222", {}, 12, false, false},
        {"12F509", {}, 12, false, false},
        {"12F675", {}, 12, false, false},
        {"16F877A", {}, 12, false, true},
        {"16F877A", {"DIM PAD[70] AS BYTE"}, 40, true, true},
        {"18F452", {"DIM PAD[120] AS BYTE"}, 40, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.device) + (c.library_road ? " over a bank end" : ""));
        Chip_program program;
        ASSERT_TRUE(program.Compile(Array_loop_program(c.device, c.padding, c.elements))) << program.Report();
        const std::string declared = Declared_of(Element_routine_bytes);
        const bool calls_routines = program.Asm().find("put@array") != std::string::npos;
        EXPECT_EQ(calls_routines, c.library_road);
        if (c.declares) EXPECT_EQ(declared, "PP3 PP3H GEN4 GEN4H PP6 PP6H GEN3H ");
        else EXPECT_EQ(declared, "") << "declared for no code";
        const Simulation sim = program.Run(c.device, "FIN", 50000);
        ASSERT_TRUE(sim.ok() && sim.reached_label) << sim.log;
        EXPECT_EQ(sim.byte("_S"), Sum_of_elements(c.elements));
        const int last = sim.byte("BUF#" + std::to_string(c.elements - 1));
        EXPECT_EQ(last, c.elements - 1 + 100);
    }
}

TEST(Library_bytes, StrOutputOnThe16BitCoreReservesNoArrayRoutineBytes) {
    Chip_program program;
    ASSERT_TRUE(program.Compile({"DEVICE 18F452", "DECLARE XTAL 20", "DIM S[6] AS BYTE", "S[0] = 65",
                                 "HSEROUT [STR S\\5]", "FIN:", "GOTO FIN"}))
        << program.Report();
    EXPECT_EQ(Declared_of(Get_array_bytes), "");
    EXPECT_NE(program.Library().find("sb@strout"), std::string::npos);
}

// BCD2BIN of one to five BCD bytes, each into a BYTE, a WORD and a DWORD,
// with no BIN2BCD in the program: one run gives all fifteen values.
TEST(Library_bytes, BcdToBinaryAloneOnThePic18) {
    if (!Require_chip_tools()) return;
    struct Bcd_source {
        std::vector<int> bytes;  // packed BCD, most significant first
        long long value;
    };
    const Bcd_source sources[] = {
        {{0x87}, 87},
        {{0x12, 0x34}, 1234},
        {{0x06, 0x55, 0x35}, 65535},
        {{0x01, 0x23, 0x45, 0x67}, 1234567},
        {{0x42, 0x94, 0x96, 0x72, 0x95}, 4294967295LL},
    };
    struct Target {
        const char* type;
        const char* prefix;
        int bytes;
    };
    const Target targets[] = {{"BYTE", "OUTB", 1}, {"WORD", "OUTW", 2}, {"DWORD", "OUTD", 4}};
    Lines lines = {"DEVICE 18F452"};
    for (int n = 1; n <= 5; ++n) {
        lines.push_back("DIM A" + std::to_string(n) + "[" + std::to_string(n) + "] AS BYTE");
        for (const Target& t : targets) lines.push_back("DIM " + std::string(t.prefix) + std::to_string(n) + " AS " + t.type);
    }
    for (int n = 1; n <= 5; ++n) {
        const auto& bytes = sources[n - 1].bytes;
        for (int i = 0; i < n; ++i)
            lines.push_back("A" + std::to_string(n) + "[" + std::to_string(i) + "] = " + std::to_string(bytes[i]));
        for (const Target& t : targets)
            lines.push_back("BCD2BIN A" + std::to_string(n) + ", " + t.prefix + std::to_string(n));
    }
    lines.push_back("FIN:");
    lines.push_back("GOTO FIN");
    Chip_program program;
    ASSERT_TRUE(program.Compile(lines)) << program.Report();
    const Simulation sim = program.Run("18F452", "FIN", 400000);
    ASSERT_TRUE(sim.ok() && sim.reached_label) << sim.log;
    for (int n = 1; n <= 5; ++n) {
        for (const Target& t : targets) {
            const long long mask = t.bytes == 4 ? 0xFFFFFFFFLL : (1LL << (8 * t.bytes)) - 1;
            const std::string name = t.prefix + std::to_string(n);
            EXPECT_EQ(sim.value(name, t.bytes), sources[n - 1].value & mask) << name << " from " << n << " bytes";
        }
    }
}

}  // namespace
}  // namespace quarlo::test
