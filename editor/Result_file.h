// Result_file: the compiler's result file <source>.TNE as the editor reads
// it.
//
// Line 0 is "ERROR" (the compile failed or was cancelled), "ASSEMBLER
// ERRORS" (the assembler reported errors), or a summary "DEVICE,CODE,RAM,"
// whose device begins with "1" or "R"; a field without its comma ends at the
// end of the line. Any other line 0 (an empty file included) is neither.
// Lines 1 and up are the messages, shown verbatim.
#pragma once

#include <QString>
#include <QStringList>

namespace quarlo {

enum class Result_kind { Missing, Error, Assembler_errors, Summary, Other };

struct Result_file_contents {
    Result_kind kind = Result_kind::Missing;
    QString device;  // the summary's device field as written
    QString code;
    QString ram;
    QStringList report;  // lines 1 .. n
};

// The lines of a result file (the file's lines; none for a missing file is
// told by `exists`).
Result_file_contents Parse_result_file(const QStringList& lines, bool exists = true);

// A device name as it may travel to a programmer: upper-case letters,
// digits and "_", starting with a letter or digit, at most 20 characters.
// Anything else is not a device name.
bool Is_plain_device_name(const QString& name);

// The lines of a text file (CR LF, LF or CR line ends; the last line without
// an end is kept, an empty last line after the final end is not). False when
// the file cannot be read.
bool Read_text_lines(const QString& path, QStringList& lines);

}  // namespace quarlo
