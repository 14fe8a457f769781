// The HEX reader: checksums, data records into program words and EEPROM
// cells, extended addresses, bad records, and the grid texts.
#include "Editor_test_support.h"
#include "LoadHexFile.h"

#include <vector>

using namespace quarlo;

namespace {

// One record with its checksum: ":" count address type data checksum.
QString Record(int type, unsigned address, const std::vector<int>& data) {
    // The count, both address halves and the type go in front of the data because the checksum
    // covers them too. The address is written high byte first, so 0x4200 becomes 42 00, while the
    // data bytes keep the order given. Count and address come from the low bits only: at most 255
    // data bytes and a 16-bit address.
    std::vector<int> bytes = {int(data.size()), int(address >> 8) & 0xFF, int(address) & 0xFF, type};
    bytes.insert(bytes.end(), data.begin(), data.end());
    int sum = 0;
    QString line = QStringLiteral(":");
    for (int b : bytes) {
        sum += b;
        line += QString::asprintf("%02X", unsigned(b));
    }
    // The checksum brings the sum of all bytes to a multiple of 256. Record(4, 0, {0x00, 0x30})
    // sums to 0x36, so it ends in CA. The outer % 256 matters when the sum is already a multiple:
    // 256 - 0 would otherwise print three digits.
    return line + QString::asprintf("%02X", unsigned((256 - sum % 256) % 256));
}

// Type 01 with no data: the bytes add up to 1, hence the checksum FF.
const QString End_record = QStringLiteral(":00000001FF");

// The address is an index into the image, not the byte address of a record: data at byte address
// 0x0010 is looked up as program word 8.
struct Word_at {
    unsigned address;
    unsigned value;
};

struct Hex_case {
    const char* name;
    QStringList lines;
    bool ok;
    // Counted from 1, so a bad second line is 2. Rows that expect success write 0, which is not
    // compared.
    int error_line;
    std::vector<Word_at> program;  // words that must hold these values
    std::vector<Word_at> eeprom;   // cells (index from 0x2100, or 0xF00000 on the 16-bit core)
    // Rows with a type 04 record above 64K leave this at 14 and still expect FFFF as the blank
    // word. The row that passes 18 has no such record, so there only the caller's value can bring
    // the FFFF blanks.
    int core = 14;                 // the core the caller names
};

class Hex_reader : public ::testing::TestWithParam<Hex_case> {};

// Each row reads its lines into a fresh image, then looks up single words and cells. A row lists
// neighbours of the written words as well, so data stored one place off is noticed.
TEST_P(Hex_reader, StoresTheRecordsOfTheLines) {
    const Hex_case& c = GetParam();
    Memory_image image;
    const Hex_read_result result = Load_Hex_Strings(c.lines, image, c.core);
    EXPECT_EQ(result.ok, c.ok) << c.name << ": " << result.error.toStdString();
    if (!c.ok) {
        EXPECT_EQ(result.error_line, c.error_line) << c.name;
    }
    // Checked after a failed read too: the rows with a bad second line expect the first line's
    // word to be in the image.
    for (const Word_at& w : c.program)
        EXPECT_EQ(image.Program_Words[w.address], w.value) << c.name << ", program word " << std::hex << w.address;
    for (const Word_at& w : c.eeprom)
        EXPECT_EQ(image.Eeprom_Bytes[w.address], w.value) << c.name << ", EEPROM cell " << std::hex << w.address;
}

// With 128 data bytes a record has 1 + 8 + 256 + 2 = 267 characters. Since each byte equals its
// index, word n of the record must hold bytes 2n and 2n + 1: word 0 is 0x0100 and word 63 is
// 0x7F7E.
std::vector<int> Long_data() {
    std::vector<int> data;
    for (int i = 0; i < 128; ++i)
        data.push_back(i);
    return data;
}

QString Lower(QString s) { return s.toLower(); }

QString Changed_digit(QString line) {
    // One data digit changed into another hexadecimal digit.
    line[10] = line[10] == QChar('A') ? QChar('B') : QChar('A');
    return line;
}

// Program data is low byte first: 8A 30 at byte address 0x0010 is 0x308A in word 8. The 14-bit
// EEPROM rows start at byte address 0x4200 and keep every second byte, so 12 34 56 00 fills two
// cells. In the 16-bit rows a type 04 record with data 00 F0 moves the base to 0xF00000, where
// each byte has its own cell. An odd last byte is dropped on the 14-bit core, but on the 16-bit
// core it fills half a word: 03 gives 0xFF03.
INSTANTIATE_TEST_SUITE_P(
    Cases, Hex_reader,
    ::testing::Values(
        Hex_case{"an empty file", {}, true, 0, {{0, 0x3FFF}, {0x1FFF, 0x3FFF}}, {{0, 0xFF}, {255, 0xFF}}},
        Hex_case{"only the end record", {End_record}, true, 0, {{0, 0x3FFF}}, {{0, 0xFF}}},
        Hex_case{"four bytes at byte address 0x0010",
                 {QStringLiteral(":040010008A30FF3FF4"), End_record}, true, 0,
                 {{8, 0x308A}, {9, 0x3FFF}, {7, 0x3FFF}, {10, 0x3FFF}}, {}},
        Hex_case{"EEPROM data at byte address 0x4200 keeps the low bytes",
                 {Record(0, 0x4200, {0x12, 0x34, 0x56, 0x00}), End_record}, true, 0, {}, {{0, 0x12}, {1, 0x56}, {2, 0xFF}}},
        Hex_case{"the configuration word at 0x400E is dropped",
                 {Record(0, 0x400E, {0x72, 0x3F}), End_record}, true, 0, {{0x7, 0x3FFF}}, {{0, 0xFF}}},
        Hex_case{"a line with a changed digit is skipped",
                 {Changed_digit(Record(0, 0, {0xAA, 0x11})), Record(0, 2, {0x01, 0x02}), End_record}, true, 0,
                 {{0, 0x3FFF}, {1, 0x0201}}, {}},
        Hex_case{"an odd byte count stores the whole words only",
                 {Record(0, 0, {0x01, 0x02, 0x03}), End_record}, true, 0, {{0, 0x0201}, {1, 0x3FFF}}, {}},
        Hex_case{"lower-case digits", {Lower(Record(0, 0x20, {0xAB, 0x0C})), End_record}, true, 0, {{0x10, 0x0CAB}}, {}},
        Hex_case{"a trailing CR", {Record(0, 0, {0x05, 0x30}) + QStringLiteral("\r"), End_record}, true, 0, {{0, 0x3005}}, {}},
        Hex_case{"a bad character after a good line ends the read and keeps the data",
                 {Record(0, 0, {0x05, 0x30}), QStringLiteral(":02000200G530C7"), Record(0, 4, {0x01, 0x00})}, false, 2,
                 {{0, 0x3005}, {2, 0x3FFF}}, {}},
        Hex_case{"a count that runs past the end of its line is an error",
                 {Record(0, 0, {0x05, 0x30}), QStringLiteral(":040000000530C7")}, false, 2, {{0, 0x3005}}, {}},
        Hex_case{"a type 04 record stores nothing at word 0",
                 {Record(4, 0, {0x00, 0x00}), End_record}, true, 0, {{0, 0x3FFF}}, {}},
        Hex_case{"16-bit core: configuration and IDs are dropped, EDATA fills the EEPROM byte by byte",
                 {Record(0, 0, {0x03, 0xEF}), Record(4, 0, {0x00, 0x30}), Record(0, 0, {0x22, 0x1E}),
                  Record(0, 0x4200, {0x99, 0x00}), Record(4, 0, {0x00, 0x20}), Record(0, 0, {0x77, 0x77}),
                  Record(4, 0, {0x00, 0xF0}), Record(0, 0, {0x55, 0x66}), Record(0, 0xFF, {0x44, 0x45}),
                  Record(4, 0, {0x00, 0x00}), Record(0, 2, {0x12, 0xF0}), End_record},
                 true, 0, {{0, 0xEF03}, {1, 0xF012}, {2, 0xFFFF}, {0x1FFF, 0xFFFF}}, {{0, 0x55}, {1, 0x66}, {2, 0xFF}, {255, 0x44}}},
        Hex_case{"16-bit core: a word of an odd byte count keeps its blank high byte",
                 {Record(4, 0, {0x00, 0xF0}), Record(0, 0, {0x01}), Record(4, 0, {0x00, 0x00}),
                  Record(0, 0, {0x01, 0x02, 0x03}), Record(0, 7, {0x0C}), End_record},
                 true, 0, {{0, 0x0201}, {1, 0xFF03}, {3, 0x0CFF}, {4, 0xFFFF}}, {{0, 0x01}}},
        Hex_case{"16-bit core named by the caller: blank words are FFFF without any data above 64K",
                 {Record(0, 0, {0x03, 0xEF}), End_record}, true, 0, {{0, 0xEF03}, {1, 0xFFFF}}, {{0, 0xFF}}, 18},
        Hex_case{"the 14-bit core's blank word without data above 64K",
                 {Record(0, 0, {0x03, 0x2F}), End_record}, true, 0, {{0, 0x2F03}, {1, 0x3FFF}}, {{0, 0xFF}}, 14},
        Hex_case{"nothing after the end record is read",
                 {End_record, Record(0, 0, {0x05, 0x30})}, true, 0, {{0, 0x3FFF}}, {}},
        Hex_case{"a line of more than 255 characters",
                 {Record(0, 0x100, Long_data()), End_record}, true, 0,
                 {{0x80, 0x0100}, {0x80 + 63, 0x7F7E}, {0x80 + 64, 0x3FFF}}, {}},
        Hex_case{"lines without a colon are skipped",
                 {QStringLiteral("garbage"), QString(), Record(0, 0, {0x01, 0x00})}, true, 0, {{0, 0x0001}}, {}}));

// Pairs start at index 1 whatever stands at index 0. Without its colon the end record is read as
// 00 00 00 1F with a lone F left over, which sums to 0x1F and fails. A single colon has no pairs
// and passes with a sum of zero, while an empty line fails.
TEST(Hex_checksum, PairsFromTheSecondCharacterSumToZero) {
    const struct {
        const char* line;
        bool ok;
    } cases[] = {
        {":00000001FF", true},
        {"00000001FF", false},
        {"", false},
        {":", true},
        {":00000001FE", false},
        {":00000001FF0", true},  // a lone last character is ignored
        {":040010008A30FF3FF4", true},
        {":040010008a30ff3ff4", true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Hex_Line_Checksum_OK(QString::fromLatin1(c.line)), c.ok) << c.line;
}

// The position counts characters, not bytes, and the colon is at 0. The result -1 cannot be
// mistaken for a value, as bytes and words are not negative.
TEST(Hex_checksum, BytesAndWordsAreReadAtAPosition) {
    const QString line = QStringLiteral(":1aF0g");
    EXPECT_EQ(Read_Hex_Byte(line, 1), 0x1A);
    EXPECT_EQ(Read_Hex_Byte(line, 3), 0xF0);
    EXPECT_EQ(Read_Hex_Byte(line, 4), -1);  // "0g"
    EXPECT_EQ(Read_Hex_Byte(line, 5), -1);  // past the end
    EXPECT_EQ(Read_Hex_Word(line, 1), 0x1AF0);
    // The four characters from index 2 are "aF0g"; one bad digit fails the whole word.
    EXPECT_EQ(Read_Hex_Word(line, 2), -1);
}

// Both reads use the same image. The second has no data records, so word 0 can only be blank again
// if the read clears what the first one stored.
TEST(Hex_checksum, AReadStartsFromTheBlankImage) {
    Memory_image image;
    ASSERT_TRUE(Load_Hex_Strings({Record(0, 0, {0x05, 0x30})}, image).ok);
    ASSERT_TRUE(Load_Hex_Strings({End_record}, image).ok);
    EXPECT_EQ(image.Program_Words[0], 0x3FFF);
}

TEST(Memory_grids, LabelsAndCellsAreUpperCaseHexadecimal) {
    Memory_image image;
    Clear_Hex_Image(image);
    // Word 8 is the first cell of row 1, as a row holds 8 words. Cell columns count from 1, so it
    // is asked for below as row 1, column 1.
    image.Program_Words[8] = 0x308A;
    // EEPROM rows hold 16 cells, so cell 17 is row 1, column 2.
    image.Eeprom_Bytes[17] = 0xab;
    EXPECT_EQ(Program_row_count(image), 1024);
    EXPECT_EQ(Program_row_label(image, 0), QStringLiteral("0000"));
    EXPECT_EQ(Program_row_label(image, 1), QStringLiteral("0008"));
    EXPECT_EQ(Program_row_label(image, 1023), QStringLiteral("1FF8"));
    EXPECT_EQ(Program_cell(image, 1, 1), QStringLiteral("308A"));
    EXPECT_EQ(Program_cell(image, 1, 2), QStringLiteral("3FFF"));
    const char* eeprom_labels[] = {"2100", "2110", "2120", "2130", "2140", "2150", "2160", "2170"};
    for (int row = 0; row < 8; ++row)
        EXPECT_EQ(Eeprom_row_label(image, row), QString::fromLatin1(eeprom_labels[row])) << "row " << row;
    EXPECT_EQ(Eeprom_cell(image, 1, 2), QStringLiteral("AB"));
    EXPECT_EQ(Eeprom_cell(image, 0, 1), QStringLiteral("FF"));
    // The 16-bit core's EEPROM lies at 0xF00000 in its HEX file.
    Clear_Hex_Image(image, 18);
    EXPECT_EQ(Eeprom_row_label(image, 0), QStringLiteral("F00000"));
    EXPECT_EQ(Eeprom_row_label(image, 7), QStringLiteral("F00070"));
    EXPECT_EQ(Program_cell(image, 0, 1), QStringLiteral("FFFF"));
    // Its program rows are labelled by byte address, 16 bytes a row; the
    // memory is the device's, 16 KB when its size is not known.
    EXPECT_EQ(Program_row_count(image), 1024);
    // A row still holds 8 words, but the label counts bytes: row 1 starts at word 8, which is byte
    // 0x10, and row 1023 at 0x3FF0.
    EXPECT_EQ(Program_row_label(image, 1), QStringLiteral("0010"));
    EXPECT_EQ(Program_row_label(image, 1023), QStringLiteral("3FF0"));
    Clear_Hex_Image(image, 18, 0x20000);  // 128 KB
    // 0x20000 bytes at 16 a row make 8192 rows. The last starts at 0x1FFF0, so the label must grow
    // beyond four digits.
    EXPECT_EQ(Program_row_count(image), 8192);
    EXPECT_EQ(Program_row_label(image, 8191), QStringLiteral("1FFF0"));
    Clear_Hex_Image(image, 18, 0x200000);  // the whole 2 MB the core can address
    EXPECT_EQ(Program_row_count(image), 131072);
    EXPECT_EQ(Program_row_label(image, 131071), QStringLiteral("1FFFF0"));
}

}  // namespace
