// LoadHexFile: reads an Intel HEX file (INHX8M or INHX32) into the editor's
// memory image of a PIC: program words and data-EEPROM bytes.
//
// Record: ":" cc aaaa tt dd... ss, all hexadecimal pairs (either case);
// cc the number of data bytes, aaaa the byte address, tt the type, ss the
// checksum (all bytes of the record sum to 0 modulo 256). Trailing blanks
// and a CR are ignored; a line may be of any length.
//   type 00  data: byte address = extended address + aaaa; word address =
//            byte address / 2; each word is the low byte then the high byte;
//            an odd last byte is not stored.
//   type 01  end of file: later lines are not read.
//   type 04  extended linear address: dd dd are the upper 16 bits of the
//            byte addresses of the following data records.
//   others   skipped.
// 14-bit core: word addresses 0x0000-0x1FFF are program words (blank
// 0x3FFF); 0x2100-0x21FF are EEPROM cells, which keep the low byte (blank
// 0xFF); data anywhere else is dropped.
// 16-bit core (a HEX with data at byte address 0x200000 or above, where
// only that core has its IDs, configuration and EEPROM, or a caller that
// names the core): the program memory is the device's (bytes 0 to its size,
// a caller that knows the device gives the size), widened to every program
// byte the HEX holds below 0x200000, and at least 16 KB when the size is not
// known; its words are blank 0xFFFF. 0xF00000-0xF000FF are the EEPROM cells,
// one byte each.
//
// A line that does not start with ":" or whose checksum is wrong is skipped
// silently. A character that is not a hexadecimal digit, or a record whose
// length is not 11 + 2 x count characters, ends the read with an error; the
// image keeps what was stored before that line.
#pragma once

#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <vector>

namespace quarlo {

inline constexpr int Program_word_count = 8192;  // 14-bit core
// The 16-bit core's program memory: the most it can address, and the least
// shown when the device's size is not known.
inline constexpr std::uint32_t Program_byte_limit_16 = 0x200000;
inline constexpr int Program_bytes_unknown_16 = 0x4000;
inline constexpr int Eeprom_cell_count = 256;
inline constexpr std::uint32_t Eeprom_first_word = 0x2100;
inline constexpr std::uint32_t Eeprom_first_byte_16 = 0xF00000;  // 16-bit core
inline constexpr std::uint16_t Blank_program_word = 0x3FFF;
inline constexpr std::uint16_t Blank_program_word_16 = 0xFFFF;
inline constexpr std::uint16_t Blank_eeprom_byte = 0xFF;

struct Memory_image {
    int Core = 14;  // 14, or 18 for the 16-bit core
    // The program words; the 16-bit core's word n is at byte address 2n.
    std::vector<std::uint16_t> Program_Words = std::vector<std::uint16_t>(Program_word_count, Blank_program_word);
    std::array<std::uint16_t, Eeprom_cell_count> Eeprom_Bytes{};
};

// The editor's one image, rebuilt by every read.
Memory_image& Memory_Image();

struct Hex_read_result {
    bool ok = true;
    int error_line = 0;  // counted from 1
    QString error;       // the reason, for the message box
};

// The blank image of a core (14 or 18); on the 16-bit core with
// `program_bytes` of program memory (0: not known).
void Clear_Hex_Image(Memory_image& image, int core = 14, int program_bytes = 0);
// The line starts with ":" and the bytes from position 2 on (pairs; a lone
// last character ignored) sum to 0 modulo 256. A pair that is not
// hexadecimal fails the test too.
bool Hex_Line_Checksum_OK(const QString& line);
// The byte of the two characters of `line` at `at` (counted from 0), and the
// word of the four characters there (high byte first); -1 when a character
// is not a hexadecimal digit or lies past the end of the line.
int Read_Hex_Byte(const QString& line, qsizetype at);
int Read_Hex_Word(const QString& line, qsizetype at);
// Clears the image and stores every valid record of the lines; the core is
// 18 when `core` is 18 or the records show it, else 14. `program_bytes` is
// the 16-bit device's program memory (0: not known).
Hex_read_result Load_Hex_Strings(const QStringList& lines, Memory_image& image, int core = 14, int program_bytes = 0);
Hex_read_result Load_Hex_Strings(const QStringList& lines, int core = 14, int program_bytes = 0);

// Grid texts: row labels and cells as upper-case hexadecimal, 8 words a row.
int Program_row_count(const Memory_image& image);
// The address of the row's first word as the core's listing gives it, at
// least "%04X": the word address (row x 8), on the 16-bit core the byte
// address (row x 16).
QString Program_row_label(const Memory_image& image, int row);
QString Program_cell(const Memory_image& image, int row, int column);  // column 1..8, "%04X"
// 0x2100 + row x 16, "%04X"; on the 16-bit core 0xF00000 + row x 16, "%06X".
QString Eeprom_row_label(const Memory_image& image, int row);
QString Eeprom_cell(const Memory_image& image, int row, int column);   // column 1..16, "%02X"

}  // namespace quarlo
