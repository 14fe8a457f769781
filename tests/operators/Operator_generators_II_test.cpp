// The shift and multiplication members installed, and a BASIC program that
// uses them compiled in this process with its library, assembled and run.
#include <gtest/gtest.h>

#include "expressions/Operator_dispatch.h"
#include "operators/Operator_generators.h"
#include "operators/Operator_generators_II.h"
#include "support/Compile_fixture.h"
#include "support/Simulator.h"

namespace quarlo::test {
namespace {

// Checks registration alone: each listed family must have members, and each member's name must
// look up to a non-null generator. No generator is run here.
TEST(Operator_generators_II, EveryMemberOfTheFiveFamiliesIsInstalled) {
    // Emptying the table first means a member can only be found if the install call below put it
    // there.
    Clear_generators();
    Install_operator_generators_II();
    for (std::string_view family :
         {"Integer_shiftleft", "Integer_shiftright", "Integer_multiply", "Integer_mulhigh", "Integer_mulmiddle"}) {
        const auto members = Family_members(family);
        // Without this check, a family name that matched nothing would pass, because the loop
        // below would have no members to look at.
        EXPECT_FALSE(members.empty()) << family;
        for (const auto& member : members) EXPECT_NE(Installed_generator(member), nullptr) << member;
    }
}

TEST(Operator_generators_II, ShiftsAndProductsFromBasicWithTheLibrary) {
    Compile_fixture fixture{Generated_inc{}};
    Install_operator_generators();
    Install_operator_generators_II();
    const std::string source = fixture.Write_source(
        "OPS2.BAS", {"DEVICE 16F877A", "DIM A AS BYTE", "DIM N AS BYTE", "DIM W AS WORD", "DIM X AS WORD",
                     "DIM D AS DWORD", "DIM E AS DWORD", "A = 255", "N = 12", "W = A << N", "X = 40000",
                     "X = X >> N", "D = A << 20", "E = D >> N", "W = 300", "X = W * W", "D = W * 70000",
                     "W = W ** 60000", "FINISHED:", "GOTO FINISHED"});
    const bool compiled = fixture.Compile(source);
    // The .TNE lines are gathered before the assertion so that a failed compile shows them in its
    // message.
    std::string messages;
    for (const auto& line : Compile_fixture::Lines_of(Compile_fixture::Output(source, ".TNE"))) messages += line + "\n";
    ASSERT_TRUE(compiled) << messages;
    const Simulation sim =
        Simulate_file(Compile_fixture::Output(source, ".cod"), Simulation_options::For("16F877A", "FINISHED"));
    ASSERT_TRUE(sim.ok() && sim.reached_label) << sim.assembler_errors << sim.log;
    // One-letter variables carry a leading "_" in the assembled program, since a bare W is the
    // assembler's W destination.
    auto value = [&](const std::string& name, int size) { return sim.value("_" + name, size); };
    // Values are read once, at FINISHED, so only the last assignment to each variable counts. **
    // keeps the product from bit 16 up: 300 * 60000 = 18000000, and shifted right by 16 that is
    // 274.
    EXPECT_EQ(value("W", 2), 300u * 60000u >> 16) << "W ** 60000";
    // 90000 does not fit a WORD, so 90000 - 65536 = 24464 remains.
    EXPECT_EQ(value("X", 2), (300 * 300) & 0xFFFF) << "X = W * W";
    EXPECT_EQ(value("D", 4), 300 * 70000) << "D = W * 70000";
    // E was taken from D before D was reused for the product: 0x0FF00000 >> 12 = 65280.
    EXPECT_EQ(value("E", 4), (255 << 20) >> 12) << "E = D >> N";
}

// The compiler program itself, on a 14-bit and on a 12-bit device: shifts
// by run-time counts and products through the library routines.
TEST(Operator_generators_II, ShiftsAndProductsThroughTheCompilerProgram) {
    for (const char* device : {"16F877A", "12F509"}) {
        // The 12-bit core has no DWORD variables.
        const bool dwords = std::string(device) != "12F509";
        // N = 12 appears again after the optional DWORD lines because the shifts of W and Y need
        // it on both devices.
        const std::string source = std::string("DEVICE ") + device +
                                   "\nDIM A AS BYTE\nDIM N AS BYTE\nDIM W AS WORD\nDIM X AS WORD\nDIM Y AS WORD\n" +
                                   (dwords ? "DIM D AS DWORD\nD = 255\nD = D << 20\nN = 12\nD = D >> N\n" : "") +
                                   "A = 255\nN = 12\nW = A << N\nY = 40000\nY = Y >> N\n"
                                   "A = A * 7\nW = 300\nX = W * W\nW = W */ 1000\n"
                                   "FINISHED:\nGOTO FINISHED\n";
        std::string output;
        const Simulation sim = Simulate_basic(source, Simulation_options::For(device, "FINISHED"), &output);
        // A failed ASSERT leaves the whole test, so a failure on the first device means the second
        // is not run.
        ASSERT_TRUE(sim.ok() && sim.reached_label) << device << "\n" << output << sim.assembler_errors << sim.log;
        auto value = [&](const std::string& name, int size) { return sim.value("_" + name, size); };
        // 255 * 7 = 1785, whose low byte is 249.
        EXPECT_EQ(value("A", 1), (255 * 7) & 255) << device << ": A * 7";
        EXPECT_EQ(value("X", 2), (300 * 300) & 0xFFFF) << device << ": W * W";
        EXPECT_EQ(value("W", 2), (300 * 1000 >> 8) & 0xFFFF) << device << ": W */ 1000";
        EXPECT_EQ(value("Y", 2), 40000 >> 12) << device << ": Y >> N";
        if (dwords) {
            EXPECT_EQ(value("D", 4), (255 << 20) >> 12) << device << ": D >> N";
        }
    }
}

}  // namespace
}  // namespace quarlo::test
