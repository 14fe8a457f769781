// Command_builder: the argument lists with which the editor starts the
// compiler, the assembler, the programmers and the bootloaders. Programs are
// always started with an argument list, never through a shell, so a path
// with blanks or shell characters stays one argument.
//
// A user-defined command line (EXT_PROG or EXT_BOOTLOADER CMD_LINE) is split
// into arguments first (blanks separate, double quotes group), then in each
// argument, in one pass from left to right and ignoring case, %FILENAME
// becomes the HEX file's name without folder (the program runs in that
// folder; a name that begins with '-' becomes ./name), %FULL the HEX file's path and
// %PIC the device the HEX file was built for. Text put in by a macro is
// never looked at again. A command line that asks for the device when none
// is known is not made: a programmer told another part than the program's
// would program the chip wrongly.
//   "-p%pic -f%Full -n%FILENAME", /w/TEST.HEX, 16F877
//     -> /w/TEST.HEX -p16F877 -f/w/TEST.HEX -nTEST.HEX
#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace quarlo {

struct Macro_values {
    QString file_name;  // %FILENAME
    QString full;       // %FULL
    QString pic;        // %PIC
};

// Replaces the three macros in one argument, in one pass.
QString Substitute_macros(const QString& argument, const Macro_values& values);

// The user-defined programmer or bootloader: the HEX path, then the split
// and substituted command line; none when the device is empty (not known)
// and the command line names it (%PIC).
std::optional<QStringList> User_program_arguments(const QString& command_line, const QString& hex_file,
                                                  const QString& device);

// The EPIC programmer: the HEX path and "-dPIC" followed by the device
// (nothing after it when no device is known).
QStringList Epic_arguments(const QString& hex_file, const QString& device);

// The compiler: the source path, "-m", "-q".
QStringList Compiler_arguments(const QString& source_file);

}  // namespace quarlo
