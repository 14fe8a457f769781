// Source loading: the main file and every INCLUDE file, expanded in place,
// become the work buffer (Source.Work_buffer), one text line per source line:
//
//   "[" file number "][" file name "][" line number "]" text
//
//   main file start        [][][0]FILE_REF S 1,<main name as given>
//   main file line i       [][][i]<text>           i = 0 .. n-1
//   after the last line    [][][n]                 (empty)
//   main file end          [][][0]FILE_REF E 1,<main name>   (last line)
//   included file start    [k][NAME][0]FILE_REF S <k+1>,NAME
//   included file line i   [k][NAME][i]<text>      i = 1 .. m-1 (line 0 is not copied)
//   included file end      [k][NAME][m]FILE_REF E <k+1>,NAME  (m at least 2)
//
// k counts the included files in the order their INCLUDE lines are met; NAME
// is the file name without folder as the INCLUDE writes it. An included
// file's lines follow its INCLUDE line, which stays in the buffer. An INCLUDE
// of an absolute path names that file; else the file is searched beside the
// main file, then in Base_folder, then in the INC folder; in each folder the
// name as written, then in upper case, then any name that matches without
// regard to case. A UTF-8 byte-order mark at the start of a file is skipped.
// A failed INCLUDE's message names the line and file of the INCLUDE.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace quarlo {

// The included files by number: slot k holds the full path of the k-th
// included file, slot 0 the main file's. Count is the number of the next
// file (1 + the files included so far). The library writers list the main
// file as F1 and the k-th included file as F<k+1>. The table grows with the
// files; an INCLUDE that would include a file inside itself stops loading.
struct Include_table_record {
    std::vector<std::string> Paths;     // Paths[k], k from 0 to Count-1
    uint32_t Count = 1;
    std::vector<uint32_t> Parent;       // Parent[k]: the file whose INCLUDE line named file k (0 main)
    std::vector<uint32_t> Include_lines;  // Include_lines[k]: the line (from 1) of that INCLUDE in its file
    std::vector<std::string> First_lines;  // First_lines[k]: file k's first line, which is not compiled (k > 0)
    std::string Load_error_text;        // the message a failed load leaves for the driver
    void reset() { *this = Include_table_record{}; }
};
extern Include_table_record Include_table;

inline constexpr int32_t Max_line_length = 250;

// Empties the work buffer and the scratch list, loads Compile.Source_name and
// expands every INCLUDE. False, with Include_table.Load_error_text set, when
// the main file cannot be read, an INCLUDE lacks its opening or closing
// quote, an included file is not found, or a file includes itself directly
// or indirectly. The main file's end line is appended in every case.
bool Load_source_files();

// A file's text as a message quotes it: control bytes written \t, \r, \n or
// \xNN, and cut after `limit` characters with "..." (a file that is not text
// has long runs without a line break).
std::string Quoted_file_text(std::string_view text, std::size_t limit = 80);

// Reads work-buffer line Compile.Line_index into Source.Current_line and its
// origin (Current_file_number, Current_file_name, Source_line_number,
// Raw_line). True when the line has text. A line of 250 characters or more is
// cut to 250 with a warning; the loader's own FILE_REF lines, which carry a
// file name, are not. The cursor is left for the caller to set.
bool Read_source_line();

// The statement compiler of a FILE_REF line ("FILE_REF S 2,DEFS.BAS"; the
// cursor stands after FILE_REF): while file markers are on, writes
// "F<n>_SOF equ $ ; <name>" or "F<n>_EOF equ $ ; <name>".
void Compile_file_ref();

// What the loader needs from other parts of the compiler, as replaceable
// hooks. File_markers_on: the REMARKS switch (File_markers_flag); default on.
// End_of_file: called at an included file's end marker with the file's
// number (Current_file_number of its lines).
struct Source_loader_services {
    std::function<bool()> File_markers_on;
    std::function<void(uint32_t)> End_of_file;
    void reset() { *this = Source_loader_services{}; }
};
extern Source_loader_services Source_loader_hooks;

}  // namespace quarlo
