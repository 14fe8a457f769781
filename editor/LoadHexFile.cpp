/*
 * Turns the text lines of an Intel HEX file into a memory image of program words and EEPROM cells,
 * and formats that image as hexadecimal row labels and cells for a grid. Loading takes two passes:
 * the first finds which core the addresses imply and how far the program reaches, the image is
 * then cleared and sized to suit, and the second pass stores the data. The image's Core decides
 * whether records are stored by word or by byte, and later which address unit the labels show. One
 * image, created blank on first use, is shared by callers that pass none of their own.
 */
#include "LoadHexFile.h"

#include <algorithm>
#include <vector>

namespace quarlo {

namespace {

int Hex_digit(QChar c) {
    const char16_t u = c.unicode();
    if (u >= '0' && u <= '9')
        return u - '0';
    if (u >= 'A' && u <= 'F')
        return u - 'A' + 10;
    if (u >= 'a' && u <= 'f')
        return u - 'a' + 10;
    return -1;
}

// Only the end is trimmed, so a record must still have its colon as the very first character.
QString Trimmed_record(const QString& line) {
    qsizetype end = line.size();
    while (end > 0 && (line[end - 1] == '\r' || line[end - 1] == '\n' || line[end - 1] == ' ' || line[end - 1] == '\t'))
        --end;
    return line.left(end);
}

// Expects an image cleared for core 14, since the bound is the constant and not the vector's size.
// Addresses outside both ranges are dropped, and an EEPROM word keeps only its low byte.
void Store_word(Memory_image& image, std::uint32_t word_address, std::uint16_t word) {
    if (word_address < std::uint32_t(Program_word_count))
        image.Program_Words[word_address] = word;
    else if (word_address >= Eeprom_first_word && word_address < Eeprom_first_word + Eeprom_cell_count)
        image.Eeprom_Bytes[word_address - Eeprom_first_word] = word & 0xFF;
}

// The 16-bit core's HEX addresses bytes: program words low byte first,
// EEPROM cells one byte each.
void Store_byte_16(Memory_image& image, std::uint32_t byte_address, int byte) {
    // Each byte replaces just its own half of the word, so bytes may arrive in any order and a
    // record may start at an odd address: 0x34 at address 0 and 0x12 at address 1 give 0x1234.
    if (byte_address < 2u * image.Program_Words.size()) {
        std::uint16_t& word = image.Program_Words[byte_address / 2];
        word = (byte_address & 1) != 0 ? std::uint16_t((word & 0x00FF) | (byte << 8))
                                       : std::uint16_t((word & 0xFF00) | byte);
    } else if (byte_address >= Eeprom_first_byte_16 && byte_address < Eeprom_first_byte_16 + Eeprom_cell_count) {
        image.Eeprom_Bytes[byte_address - Eeprom_first_byte_16] = std::uint16_t(byte);
    }
}

// What the data records of the lines show before they are stored: whether
// some lie where only the 16-bit core has memory (its IDs at 0x200000,
// configuration at 0x300000, EEPROM at 0xF00000), and the end of the bytes
// they give below that (the 16-bit core's program memory). Lines that fail
// the checksum are passed over.
struct Hex_extent {
    bool core_16 = false;
    std::uint32_t program_end_16 = 0;
};

// Must follow the same address and end-of-file rules as Load_Hex_Strings, or the image would be
// sized for other addresses than those stored.
Hex_extent Extent_of(const QStringList& lines) {
    Hex_extent extent;
    std::uint32_t upper_address = 0;
    for (const QString& raw : lines) {
        const QString line = Trimmed_record(raw);
        if (!Hex_Line_Checksum_OK(line) || line.size() < 11)
            continue;
        const int type = Read_Hex_Byte(line, 7);
        if (type == 0x01)
            break;
        if (type == 0x04 && Read_Hex_Byte(line, 1) == 2) {
            upper_address = std::uint32_t(Read_Hex_Word(line, 9)) << 16;
        } else if (type == 0x00) {
            const std::uint32_t start = upper_address + std::uint32_t(Read_Hex_Word(line, 3));
            const std::uint32_t end = start + std::uint32_t(std::max(Read_Hex_Byte(line, 1), 0));
            if (start >= Program_byte_limit_16)
                extent.core_16 = true;
            else
                extent.program_end_16 = std::max(extent.program_end_16, std::min(end, Program_byte_limit_16));
        }
    }
    return extent;
}

}  // namespace

// Gives 0 to 255, or -1 when either digit is invalid or lies outside the line; callers must test
// for -1 before using the value as an address or count.
int Read_Hex_Byte(const QString& line, qsizetype at) {
    if (at < 0 || at + 1 >= line.size())
        return -1;
    const int high = Hex_digit(line[at]);
    const int low = Hex_digit(line[at + 1]);
    return high < 0 || low < 0 ? -1 : high * 16 + low;
}

int Read_Hex_Word(const QString& line, qsizetype at) {
    const int high = Read_Hex_Byte(line, at);
    const int low = Read_Hex_Byte(line, at + 2);
    return high < 0 || low < 0 ? -1 : high * 256 + low;
}

Memory_image& Memory_Image() {
    static Memory_image image = [] {
        Memory_image blank;
        Clear_Hex_Image(blank);
        return blank;
    }();
    return image;
}

void Clear_Hex_Image(Memory_image& image, int core, int program_bytes) {
    image.Core = core == 18 ? 18 : 14;
    std::size_t words = Program_word_count;
    if (image.Core == 18) {
        const std::uint32_t bytes = program_bytes > 0 ? std::uint32_t(program_bytes) : Program_bytes_unknown_16;
        // Whole rows of 8 words.
        words = (std::min(bytes, Program_byte_limit_16) + 15) / 16 * 8;
    }
    // The 16-bit size is rounded up to whole rows: 20 bytes give (20 + 15) / 16 = 2 rows, so 16
    // words.
    image.Program_Words.assign(words, image.Core == 18 ? Blank_program_word_16 : Blank_program_word);
    image.Eeprom_Bytes.fill(Blank_eeprom_byte);
}

// The sum takes in the checksum byte itself, so a good record comes to a multiple of 256:
// ":00000001FF" gives 1 + 255 = 256.
bool Hex_Line_Checksum_OK(const QString& raw) {
    const QString line = Trimmed_record(raw);
    if (line.isEmpty() || line[0] != ':')
        return false;
    int sum = 0;
    for (qsizetype at = 1; at + 1 < line.size(); at += 2) {
        const int byte = Read_Hex_Byte(line, at);
        if (byte < 0)
            return false;
        sum += byte;
    }
    return sum % 256 == 0;
}

// On failure the image is already cleared and holds the records stored before the bad line.
Hex_read_result Load_Hex_Strings(const QStringList& lines, Memory_image& image, int core, int program_bytes) {
    const Hex_extent extent = Extent_of(lines);
    // Data at addresses only the 16-bit core has overrides the core the caller gave.
    if (core == 18 || extent.core_16) {
        // Every program byte of the HEX is shown, even past the size given.
        const std::uint32_t given = program_bytes > 0 ? std::uint32_t(program_bytes) : Program_bytes_unknown_16;
        Clear_Hex_Image(image, 18, int(std::max(given, extent.program_end_16)));
    } else {
        Clear_Hex_Image(image, 14);
    }
    std::uint32_t upper_address = 0;
    for (qsizetype index = 0; index < lines.size(); ++index) {
        const QString line = Trimmed_record(lines[index]);
        if (line.isEmpty() || line[0] != ':')
            continue;
        Hex_read_result failure;
        failure.ok = false;
        failure.error_line = int(index + 1);
        std::vector<int> bytes;
        // Digits are checked before the checksum because Hex_Line_Checksum_OK also returns false
        // for a bad digit; tested first, it would skip the line without an error.
        for (qsizetype at = 1; at + 1 < line.size(); at += 2) {
            const int byte = Read_Hex_Byte(line, at);
            if (byte < 0) {
                failure.error = QStringLiteral("'%1' is not a valid hexadecimal byte").arg(line.mid(at, 2));
                return failure;
            }
            bytes.push_back(byte);
        }
        if (!Hex_Line_Checksum_OK(line))
            continue;
        // The size test comes first because a lone ":" sums to 0, passes the checksum and leaves
        // bytes empty. The length test then keeps the data reads below in range: a count of 16
        // needs 11 + 32 = 43 characters.
        if (bytes.size() < 5 || line.size() != 11 + 2 * qsizetype(bytes[0])) {
            failure.error = QStringLiteral("The record's length does not match its byte count");
            return failure;
        }
        const int count = bytes[0];
        const std::uint32_t address = std::uint32_t(Read_Hex_Word(line, 3));
        const int type = bytes[3];
        if (type == 0x01)
            break;
        if (type == 0x04) {
            // The upper half stays in force for the data records that follow, until another such
            // record: data bytes 00 30 give 0x300000.
            if (count == 2)
                upper_address = std::uint32_t(bytes[4] * 256 + bytes[5]) << 16;
            continue;
        }
        if (type != 0x00)
            continue;
        if (image.Core == 18) {
            for (int i = 0; i < count; ++i)
                Store_byte_16(image, upper_address + address + std::uint32_t(i), bytes[std::size_t(4 + i)]);
            continue;
        }
        // HEX addresses count bytes, so byte address 0x0010 is word 8; data bytes 34 12 there
        // store 0x1234.
        std::uint32_t word_address = (upper_address + address) / 2;
        for (int w = 0; w < count / 2; ++w, ++word_address) {
            const int low = bytes[std::size_t(4 + 2 * w)];
            const int high = bytes[std::size_t(5 + 2 * w)];
            Store_word(image, word_address, std::uint16_t(high * 256 + low));
        }
    }
    return {};
}

Hex_read_result Load_Hex_Strings(const QStringList& lines, int core, int program_bytes) {
    return Load_Hex_Strings(lines, Memory_Image(), core, program_bytes);
}

int Program_row_count(const Memory_image& image) { return int(image.Program_Words.size() / 8); }

// Rows hold 8 words, labelled by byte address for core 18 and by word address otherwise: row 3 is
// 0030 or 0018.
QString Program_row_label(const Memory_image& image, int row) {
    return QString::asprintf("%04X", unsigned(row * (image.Core == 18 ? 16 : 8)));
}

// Columns count from 1, so row 2, column 3 is word 18. Nothing is range-checked; keep row below
// Program_row_count and column within 1 to 8.
QString Program_cell(const Memory_image& image, int row, int column) {
    return QString::asprintf("%04X", unsigned(image.Program_Words[std::size_t(row * 8 + column - 1)]));
}

QString Eeprom_row_label(const Memory_image& image, int row) {
    if (image.Core == 18)
        return QString::asprintf("%06X", unsigned(Eeprom_first_byte_16 + row * 16));
    return QString::asprintf("%04X", unsigned(Eeprom_first_word + row * 16));
}

// Columns run from 1 to 16 here, one cell each.
QString Eeprom_cell(const Memory_image& image, int row, int column) {
    return QString::asprintf("%02X", unsigned(image.Eeprom_Bytes[std::size_t(row * 16 + column - 1)]));
}

}  // namespace quarlo
