// Passes 3 and 4 on the same addresses, through the whole compile driver
// (with a fake gpasm): pass 3 runs on the addresses the arrangement of pass
// 4 gives, as often as it takes to settle, with one visible run and its
// errors once; a variable that the output pass declares first, or places
// elsewhere than pass 3, stops the compile with an internal error naming it.
// A test statement (the line compiler's hook) plays the statement that
// chooses its work bytes by pass or by run.
#include "driver/Pass_agreement.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "dispatch/Statement_dispatcher.h"
#include "driver/Compile_driver.h"
#include "driver/Pass_loop.h"
#include "source/Compile_state.h"
#include "source/File_paths.h"
#include "symbols/Device_file.h"
#include "symbols/Ram_banks.h"
#include "symbols/System_variables.h"
#include "symbols/Variable_arranger.h"
#include "symbols/Variable_layout.h"
#include "symbols/Variable_table.h"
#include "support/Compile_fixture.h"
#include "support/Fake_gpasm.h"
#include "writer/Flow_writers.h"

namespace quarlo::test {
namespace {

using Lines = std::vector<std::string>;

// The lines a pass reached, for the gauge seen by the display.
class Pass_line_recorder : public Recording_progress {
public:
    std::map<int32_t, std::vector<int32_t>> lines_by_pass;
    void Set_gauge_progress(int32_t progress) override {
        Recording_progress::Set_gauge_progress(progress);
        lines_by_pass[Compile.Pass_number].push_back(progress);
    }
};

// A compile of the lines on the generated device files, with an assembler
// that succeeds; `statement` (when set) sees each statement first and
// returns true when it compiled it.
struct Driver_compile {
    explicit Driver_compile(std::function<bool()> statement = nullptr) {
        Line_compiler_hooks.Compile_statement = [statement] {
            if (!statement || !statement()) Compile_statement();
        };
    }
    ~Driver_compile() { Line_compiler_hooks.reset(); }

    // Compile_program itself: the fixture's Compile would take the
    // internal errors these tests provoke for a failure of the test.
    bool Compile(const Lines& lines) {
        source = fixture.Write_source("prog.bas", lines);
        Set_source_name(source);
        return Compile_program(port);
    }
    Lines Result() const { return Compile_fixture::Lines_of(Compile_fixture::Output(source, ".TNE")); }

    Compile_fixture fixture{Generated_inc{}};
    Fake_gpasm gpasm{{"", Listing_for_every_core(40), Small_hex(), 0}};
    Pass_line_recorder port;
    std::string source;
};

// The statement word TEST_STATEMENT ends its line after `action`.
std::function<bool()> Test_statement(std::function<void()> action) {
    return [action] {
        if (Source.Statement_word != "TEST_STATEMENT") return false;
        action();
        Source.Current_line.cursor = static_cast<uint32_t>(Source.Current_line.length);
        return true;
    };
}

TEST(Pass_agreement, AVariableFirstDeclaredInTheOutputPassStopsTheCompile) {
    Driver_compile compile(Test_statement([] {
        if (Compile.Pass_number == 4) Declare_system_variable("LATEBYTE");
    }));
    EXPECT_FALSE(compile.Compile({"DEVICE 16F877A", "DIM B AS BYTE", "B = 1", "TEST_STATEMENT", "END"}));
    EXPECT_EQ(compile.Result(),
              (Lines{"ERROR", "\tInternal compiler error: variable 'LATEBYTE' is first declared in the output pass, "
                              "so it has no RAM of its own. Please report this program."}));
    EXPECT_EQ(compile.gpasm.Runs(), 0);
    for (const char* extension : {".ASM", ".TNC", ".HEX"})
        EXPECT_FALSE(File_exists(Compile_fixture::Output(compile.source, extension))) << extension;
}

// A statement that declares a new work byte in every run of pass 3 never
// lets the arrangement settle: after the last run the output pass moves
// the bytes of that run from where pass 3 put them.
TEST(Pass_agreement, AVariableTheOutputPassMovesStopsTheCompile) {
    Driver_compile compile(Test_statement([] {
        if (Compile.Pass_number == 3)
            Declare_system_variable("RESTLESS" + std::to_string(Pass_agreement.Pass_3_runs));
    }));
    EXPECT_FALSE(compile.Compile({"DEVICE 16F877A", "DIM B AS BYTE", "B = 1", "TEST_STATEMENT", "END"}));
    EXPECT_EQ(Pass_agreement.Pass_3_runs, Pass_agreement_state::Max_pass_3_runs);
    const Lines result = compile.Result();
    ASSERT_EQ(result.size(), 2u) << Compile_fixture::Joined(result);
    const std::string head = "\t" + std::string(Internal_error_head) + "variable '";
    EXPECT_EQ(result[1].rfind(head, 0), 0u) << result[1];
    EXPECT_NE(result[1].find("' lies at address "), std::string::npos) << result[1];
    EXPECT_NE(result[1].find(" in the output pass but at "), std::string::npos) << result[1];
    EXPECT_EQ(compile.gpasm.Runs(), 0);
    EXPECT_FALSE(File_exists(Compile_fixture::Output(compile.source, ".HEX")));
}

// A statement that chooses its declarations by placement so that no
// arrangement suits it (a work byte for every address from bank 0's first
// up to where X lies, which moves X past them) is caught: pass 3 runs as
// often as it may, and the output pass finds X moved and stops the compile.
TEST(Pass_agreement, AStatementThatChoosesByPlacementWithoutEndIsCaught) {
    Driver_compile compile(Test_statement([] {
        const int32_t x = Layout_of("X").Address_of_byte(0);
        for (int32_t address = 0x20; address <= x; ++address)
            Declare_system_variable("AT" + std::to_string(address));
    }));
    EXPECT_FALSE(compile.Compile({"DEVICE 16F877A", "DIM X AS WORD", "X = 1", "TEST_STATEMENT", "END"}));
    EXPECT_EQ(Pass_agreement.Pass_3_runs, Pass_agreement_state::Max_pass_3_runs);
    const Lines result = compile.Result();
    ASSERT_EQ(result.size(), 2u) << Compile_fixture::Joined(result);
    EXPECT_EQ(result[1].rfind("\t" + std::string(Internal_error_head) + "variable '", 0), 0u) << result[1];
    EXPECT_EQ(compile.gpasm.Runs(), 0);
}

// Programs whose statements declare the same bytes on every road compile
// with one run of pass 3: pass 2 foresees the arrangement (its variables and
// the system variables its statements asked for), on each core's way of
// placing the system variables.
TEST(Pass_agreement, OneRunWhenPass2ForeseesTheVariables) {
    const std::vector<Lines> programs = {
        {"DEVICE 16F877A", "DIM A AS BYTE", "DIM W AS WORD", "DIM D AS DWORD", "DIM F AS FLOAT", "W = A * W + 3",
         "D = D / W - A", "F = F * 2.5", "A = W // 7", "END"},
        {"DEVICE 16F877A", "DIM PAD[95]", "DIM PADB[79]", "DIM X AS WORD", "DIM I AS BYTE", "DIM S[8]",
         "FOR I = 0 TO 15", "LOADBIT X, I, 1", "NEXT", "S[I] = X", "X = S[I + 1]", "STR S = \"AB\"", "END"},
        {"DEVICE 18F452", "DIM A AS BYTE", "DIM W AS WORD", "DIM D AS DWORD", "DIM R[20] AS WORD", "R[A] = W * D",
         "D = R[A + 1] / 3", "W = D >> 2", "END"},
        {"DEVICE 12F509", "DIM A AS BYTE", "DIM W AS WORD", "DIM R[6]", "GOSUB SUB1", "R[A] = W", "W = W * A",
         "STOP", "SUB1:", "A = A + 1", "RETURN"},
        // System variables the program declares wider than pass 2's fixed
        // set has them: asked for all the same.
        {"DEVICE 12F509", "DIM PP0 AS WORD SYSTEM", "DIM GEN AS WORD SYSTEM", "DIM A AS BYTE", "A = 1", "END"},
        // AT on an address of bank 0 that pass 2 once gave the context-save
        // bytes: the same claim in both passes.
        {"DEVICE 16F877A", "DIM C0 AS BYTE AT 33", "DIM C1 AS BYTE AT 35", "DIM W AS WORD", "ON_INTERRUPT GOTO ISR",
         "GOTO START", "ISR:", "W = W / 3", "CONTEXT RESTORE", "START:", "C0 = 1", "C1 = 2", "END"},
        // Multiplications before the first DIV32, which leave their product
        // for it only once the program is known to use DIV32.
        {"DEVICE 16F505", "DIM A AS BYTE", "DIM W AS WORD", "W = (0 MAX 0) * 32767", "GOSUB SUB1", "W = W * A",
         "A = DIV32 7", "STOP", "SUB1:", "A = A + 1", "RETURN"},
        // READ before the DATA table: the table's pointer is taken at the
        // program's start.
        {"DEVICE 16F877A", "DIM B1 AS BYTE", "DIM W1 AS WORD", "DIM B4 AS BYTE", "READ B1", "READ W1",
         "B4 = 5 + READ 1", "END", "DATA 10, 1000, 20"},
        // A 12-bit BYTE array across banks 0 and 1 indexed by an expression.
        {"DEVICE 12F509", "DIM IB AS BYTE", "DIM I9 AS BYTE", "DIM QW2 AS WORD", "DIM QFL AS BYTE",
         "DIM PAD[10] AS BYTE", "DIM A[10] AS BYTE", "DIM SENT AS BYTE", "SENT = 170", "IB = 2", "QFL.1 = A[I9]",
         "QW2 = A[IB + 7]", "END"},
        // A difference into a DWORD whose second operand is pending in PP7:
        // the result is never PP7 itself, in pass 2 as in pass 3, where the
        // two once held one provisional address.
        {"DEVICE 16F877A", "DIM VT2 AS BIT", "DIM VB0 AS BYTE", "DIM VB1 AS BYTE", "DIM VB2 AS BYTE", "DIM VB3 AS BYTE",
         "DIM VB4 AS BYTE", "DIM VB5 AS BYTE", "DIM VW0 AS WORD", "DIM VW2 AS WORD", "DIM VW3 AS WORD",
         "DIM VW4 AS WORD", "DIM VW5 AS WORD", "DIM VD0 AS DWORD", "DIM VD1 AS DWORD", "DIM VD2 AS DWORD",
         "DIM VAW0[5] AS WORD", "VD2 = VB2 - ((DCD 7) - VAW0[VB4])", "END"},
    };
    for (const Lines& program : programs) {
        Driver_compile compile;
        EXPECT_TRUE(compile.Compile(program)) << Compile_fixture::Joined(compile.Result());
        EXPECT_EQ(Pass_agreement.Pass_3_runs, 1) << program[0] << " " << program[1];
    }
}

// A 14-bit interrupt handler that calls a library routine keeps every work
// byte in a save byte of its own (HS@...). Pass 2 reads the handler as pass 3
// does, so those save bytes are foreseen and pass 3 runs once: a handler
// that divides, and one whose WORD-array store calls the element routine
// only where the array crosses a bank end (pass 2's addresses keep it in
// one bank, the arrangement puts it across bank 0's end).
TEST(Pass_agreement, AHandlerThatCallsARoutineCompilesInOneRun) {
    const std::vector<Lines> programs = {
        {"DEVICE 16F877A", "DIM A AS WORD", "DIM B AS WORD", "ON_INTERRUPT GOTO ISR", "GOTO START", "ISR:",
         "A = A / B", "CONTEXT RESTORE", "START:", "B = 3", "END"},
        {"DEVICE 16F877A", "DIM SRC[32] AS BYTE", "DIM DST[32] AS BYTE", "DIM PAD[8] AS BYTE",
         "DIM LOG[8] AS WORD", "DIM T AS WORD",
         "DIM K AS BYTE", "DIM I AS BYTE", "ON_INTERRUPT GOTO ISR", "GOTO START", "ISR:", "T = T + 1",
         "LOG[K] = T", "K = K + 1", "CONTEXT RESTORE", "START:", "FOR I = 0 TO 31", "DST[I] = SRC[I]", "NEXT",
         "END"},
    };
    for (const Lines& program : programs) {
        Driver_compile compile;
        EXPECT_TRUE(compile.Compile(program)) << Compile_fixture::Joined(compile.Result());
        EXPECT_EQ(Pass_agreement.Pass_3_runs, 1) << program[1];
        EXPECT_GE(Find_variable_entry(Interrupt_save_name(0, "PP0")), 0) << program[1] << ": a work byte is kept";
    }
}

// The device's bank table stays as the device file gave it through the
// passes of a 14-bit program with an interrupt handler: every address gets
// the same bank from Table_bank_of in passes 2, 3 and 4 as from the table
// read afresh, the context-save bytes at bank 0's top among bank 0's.
TEST(Pass_agreement, TheBankTableStaysWholeThroughThePasses) {
    auto walk = [] {
        std::vector<int32_t> banks;
        for (int32_t address = 0; address < Data_memory_size(); ++address) banks.push_back(Table_bank_of(address));
        return banks;
    };
    std::map<int32_t, std::vector<int32_t>> seen;
    Driver_compile compile(Test_statement([&] { seen[Compile.Pass_number] = walk(); }));
    ASSERT_TRUE(compile.Compile({"DEVICE 16F877A", "DIM A AS WORD", "DIM B AS WORD", "ON_INTERRUPT GOTO ISR",
                                 "GOTO START", "ISR:", "A = A / B", "CONTEXT RESTORE", "START:", "TEST_STATEMENT",
                                 "B = 3", "END"}))
        << Compile_fixture::Joined(compile.Result());
    const std::vector<int32_t> after = walk();
    ASSERT_TRUE(Load_device_file("16F877A"));
    const std::vector<int32_t> fresh = walk();
    ASSERT_EQ(fresh.size(), 512u);
    for (int32_t address : {0x20, 0x7B, 0x7C, 0x7F}) EXPECT_EQ(fresh[static_cast<std::size_t>(address)], 0) << address;
    for (int32_t pass : {2, 3, 4}) EXPECT_EQ(seen[pass], fresh) << "pass " << pass;
    EXPECT_EQ(after, fresh);
    EXPECT_EQ(Find_variable_entry("WSAVE") >= 0 ? Symbols.Variable_table[static_cast<std::size_t>(Find_variable_entry("WSAVE"))].address : -1, 0x7F);
}

// The two texts, exactly.
TEST(Pass_agreement, FaultTexts) {
    EXPECT_EQ(First_declared_in_output_text("_X"),
              "Internal compiler error: variable 'X' is first declared in the output pass, so it has no RAM of its "
              "own. Please report this program.");
    EXPECT_EQ(Moved_in_output_text("PP0H", 33, 40),
              "Internal compiler error: variable 'PP0H' lies at address 40 in the output pass but at 33 in the pass "
              "that checked the program. Please report this program.");
    EXPECT_EQ(Pass_3_reruns_text(2),
              "Internal compiler error: pass 3 ran 2 times: a statement asked where a variable lies before it declared "
              "the work bytes of every road it may take, or pass 2 did not foresee a name pass 3 declared. Please "
              "report this program.");
}

// With the tests' switch (as quarlo_cc takes it from its environment), a
// compile whose pass 3 ran twice stops with an internal error saying so,
// and writes no output.
TEST(Pass_agreement, TheTestSwitchStopsACompileWhosePass3RanTwice) {
    struct Switch_on {
        Switch_on() { Pass_agreement_state::One_run_only = true; }
        ~Switch_on() { Pass_agreement_state::One_run_only = false; }
    } switch_on;
    {
        Driver_compile compile(Test_statement([] {
            if (Compile.Pass_number == 3) Declare_system_variable("UNFORESEEN");
        }));
        EXPECT_FALSE(compile.Compile({"DEVICE 16F877A", "DIM B AS BYTE", "B = 1", "TEST_STATEMENT", "END"}));
        EXPECT_EQ(Pass_agreement.Pass_3_runs, 2);
        EXPECT_EQ(compile.Result(), (Lines{"ERROR", "\t" + Pass_3_reruns_text(2)}));
        EXPECT_EQ(compile.gpasm.Runs(), 0);
        EXPECT_FALSE(File_exists(Compile_fixture::Output(compile.source, ".HEX")));
    }
    // One run: no word of it.
    Driver_compile compile;
    EXPECT_TRUE(compile.Compile({"DEVICE 16F877A", "DIM B AS BYTE", "B = 1", "END"}))
        << Compile_fixture::Joined(compile.Result());
}

// A statement that takes other work bytes when a WORD lies in two banks
// than when it lies in one (as LOADBIT does): the first run of pass 3 sees
// the WORD where the declarations put it, in one bank; on the arranged
// addresses it lies in two, and the statement's bytes move it into one
// again. The runs keep the work bytes of both choices and settle; pass 4
// then finds every variable where pass 3 had it, and every system byte has
// a byte of its own.
TEST(Pass_agreement, RunsSettleWhenAStatementChoosesByPlacement) {
    Driver_compile compile(Test_statement([] {
        const Variable_layout x = Layout_of("X");
        if (x.In_one_bank()) {
            Declare_system_variable("ONEBANK1");
        } else {
            Declare_system_variable("TWOBANKS1");
            Declare_system_variable("TWOBANKS2");
        }
    }));
    // X at 0xEF/0x110 when one system byte comes before the padding.
    Lines lines = {"DEVICE 16F877A", "DIM PAD[95]", "DIM PADB[79]", "DIM X AS WORD", "X = 1", "TEST_STATEMENT",
                   "END"};
    ASSERT_TRUE(compile.Compile(lines)) << Compile_fixture::Joined(compile.Result());
    EXPECT_GT(Pass_agreement.Pass_3_runs, 2);
    EXPECT_LT(Pass_agreement.Pass_3_runs, Pass_agreement_state::Max_pass_3_runs);
    for (const char* name : {"ONEBANK1", "TWOBANKS1", "TWOBANKS2"})
        EXPECT_GE(Find_variable_entry(name), 0) << name << " is kept";
    std::map<int32_t, std::string> owner;
    for (const Variable_entry& entry : Symbols.Variable_table) {
        if (!Is_arranged_kind(entry.declaration_kind) || entry.declaration_kind == Decl_byte_array_head ||
            entry.declaration_kind == Decl_word_array_head || entry.declaration_kind == Decl_word_array_head_high)
            continue;
        const auto [at, fresh] = owner.emplace(entry.address, entry.name);
        EXPECT_TRUE(fresh) << entry.name << " shares address " << entry.address << " with " << at->second;
    }
}

// However many runs pass 3 takes, the display sees it once, line by line
// as pass 4. (The test statement asks for a byte pass 2 never declared, so
// pass 3 runs again.)
TEST(Pass_agreement, OneRunOfPass3IsSeen) {
    Driver_compile compile(Test_statement([] {
        if (Compile.Pass_number == 3) Declare_system_variable("UNFORESEEN");
    }));
    const Lines lines = {"DEVICE 16F877A", "DIM PAD[95]", "DIM PADB[79]", "DIM X AS WORD", "DIM I AS BYTE",
                         "FOR I = 0 TO 15", "LOADBIT X, I, 1", "NEXT", "TEST_STATEMENT", "X = 2", "END"};
    EXPECT_TRUE(compile.Compile(lines)) << Compile_fixture::Joined(compile.Result());
    EXPECT_GE(Pass_agreement.Pass_3_runs, 2);
    EXPECT_EQ(compile.port.lines_by_pass[3], compile.port.lines_by_pass[4]);
    EXPECT_FALSE(compile.port.lines_by_pass[3].empty());
}

// A program with errors is refused whatever the addresses: pass 3 runs once
// and reports each error once, even where a statement stopped at its error
// before it declared the work bytes pass 2 asked for (an array element
// whose index, or whose expression, names no variable: found by fuzzing),
// or where a statement asks for a byte pass 2 never declared.
TEST(Pass_agreement, AProgramWithErrorsTakesOneRunAndReportsThemOnce) {
    struct Case {
        Lines program;
        std::string error;
    };
    const std::vector<Case> cases = {
        {{"DEVICE 16F877A", "DIM Q[30] AS BYTE", "DIM D AS BYTE", "D = Q[J]", "END"}, "Variable ' J ' not defined"},
        {{"DEVICE 16F877A", "DIM X AS WORD", "DIM S[8]", "X = S[I + 1]", "END"}, "Variable ' I ' not defined"},
        {{"DEVICE 12F509", "DIM Q[20] AS BYTE", "DIM D AS BYTE", "D = Q[J]", "END"}, "Variable ' J ' not defined"},
        {{"DEVICE 18F452", "DIM Q[30] AS WORD", "DIM D AS BYTE", "D = Q[2] + J", "END"}, "Expression Syntax error"},
        {{"DEVICE 16F877A", "DIM PAD[95]", "DIM PADB[79]", "DIM X AS WORD", "TEST_STATEMENT", "Y = 2", "END"},
         "Variable ' Y ' not defined"},
    };
    for (const Case& c : cases) {
        Driver_compile compile(Test_statement([] {
            if (Compile.Pass_number == 3) Declare_system_variable("UNFORESEEN");
        }));
        EXPECT_FALSE(compile.Compile(c.program));
        EXPECT_EQ(Pass_agreement.Pass_3_runs, 1) << c.program[3];
        Lines errors;
        for (const auto& line : compile.Result())
            if (line.rfind("Error at", 0) == 0) errors.push_back(line);
        ASSERT_EQ(errors.size(), 1u) << Compile_fixture::Joined(compile.Result());
        EXPECT_NE(errors[0].find(c.error), std::string::npos) << errors[0];
    }
}

}  // namespace
}  // namespace quarlo::test
