// The argument lists for the compiler, the programmers and the bootloaders.
#include "Command_builder.h"
#include "Editor_test_support.h"

using namespace quarlo;

namespace {

// One row of the table: the inputs of User_program_arguments and the list it must return. In each
// row where a list is made, the HEX path comes first as an argument of its own, even when no macro
// names it.
struct User_case {
    const char* name;
    // Blanks outside double quotes split this text before the macros are replaced, so a blank that
    // comes in with a path never starts a new argument.
    const char* command_line;
    const char* hex;
    // The bare part name, without "PIC". Empty means unknown, which rules out only the command
    // lines that use %PIC.
    const char* device;
    QStringList arguments;  // none: the command line is not made (a made one holds the HEX file at least)
};

TEST(Command_builder, UserProgrammerArgumentsAreSplitThenSubstituted) {
    const User_case cases[] = {
        {"the worked example", "-p%pic -f%Full -n%FILENAME", "/w/TEST.HEX", "16F877",
         {"/w/TEST.HEX", "-p16F877", "-f/w/TEST.HEX", "-nTEST.HEX"}},
        {"no device known: a command line that names it is not made", "-p%PIC", "/w/TEST.HEX", "", {}},
        {"no device known, named in lower case", "-f%FULL %pic", "/w/TEST.HEX", "", {}},
        {"no device known, none named", "-f%FULL -n%FILENAME", "/w/TEST.HEX", "",
         {"/w/TEST.HEX", "-f/w/TEST.HEX", "-nTEST.HEX"}},
        {"repeated macros in any case", "%pic%PIC %Pic", "/w/T.HEX", "18F452", {"/w/T.HEX", "18F45218F452", "18F452"}},
        {"a path with blanks stays one argument", "-f%FULL --name=%FILENAME", "/my work/a b.HEX", "16F84",
         {"/my work/a b.HEX", "-f/my work/a b.HEX", "--name=a b.HEX"}},
        {"substituted text is not read again", "%FULL %FILENAME", "/w/x%PIC.HEX", "16F877",
         {"/w/x%PIC.HEX", "/w/x%PIC.HEX", "x%PIC.HEX"}},
        {"quotes group and shell characters stay text", "\"-o a;b\" $(rm) `x` |", "/w/T.HEX", "16F84",
         {"/w/T.HEX", "-o a;b", "$(rm)", "`x`", "|"}},
        {"an empty command line", "", "/w/T.HEX", "16F84", {"/w/T.HEX"}},
        {"a lone percent sign and unknown macros stay", "% %X 100%", "/w/T.HEX", "16F84", {"/w/T.HEX", "%", "%X", "100%"}},
        {"a name that begins with '-' is never read as an option", "%FILENAME -n%FILENAME", "/w/-lead.HEX", "16F84",
         {"/w/-lead.HEX", "./-lead.HEX", "-n./-lead.HEX"}},
    };
    // A command line that is not made comes back without a value; value_or turns that into the
    // empty list the two refusal rows expect.
    for (const User_case& c : cases)
        EXPECT_EQ(User_program_arguments(QString::fromLatin1(c.command_line), QString::fromLatin1(c.hex),
                                         QString::fromLatin1(c.device))
                      .value_or(QStringList()),
                  c.arguments)
            << c.name;
}

TEST(Command_builder, EpicGetsTheDeviceOrABareSwitch) {
    EXPECT_EQ(Epic_arguments(QStringLiteral("/w/a b.HEX"), QStringLiteral("16F877")),
              (QStringList{"/w/a b.HEX", "-dPIC16F877"}));
    // With a null device the switch is still passed, cut down to its fixed part "-dPIC".
    EXPECT_EQ(Epic_arguments(QStringLiteral("/w/T.HEX"), QString()), (QStringList{"/w/T.HEX", "-dPIC"}));
}

// The source path has to come first: the fake compilers of the compile cycle tests take it as $1.
// Its blank does not split it.
TEST(Command_builder, CompilerGetsTheSourceAndTheTwoSwitches) {
    EXPECT_EQ(Compiler_arguments(QStringLiteral("/my work/No_name.bas")),
              (QStringList{"/my work/No_name.bas", "-m", "-q"}));
}

}  // namespace
