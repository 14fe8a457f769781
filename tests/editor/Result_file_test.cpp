// The result file as the editor reads it, and the device-name rule.
#include "Editor_test_support.h"
#include "Result_file.h"

using namespace quarlo;

namespace {

struct Result_case {
    const char* name;
    QStringList lines;
    Result_kind kind;
    const char* device;
    const char* code;
    const char* ram;
    QStringList report;
};

TEST(Result_file, LineZeroDecidesTheKindAndTheSummaryFields) {
    // A comma ends a field, and so does the end of the line: "16F84,12" gives device 16F84, code
    // 12 and an empty ram.
    const Result_case cases[] = {
        {"a 14-bit summary", {"16F877,245,12,", "\tPROGRAM COMPILED OK"}, Result_kind::Summary, "16F877", "245", "12",
         {"\tPROGRAM COMPILED OK"}},
        {"a summary of an R device", {"RF509AF,10,3,"}, Result_kind::Summary, "RF509AF", "10", "3", {}},
        {"missing commas end at the end of the line", {"16F84,12"}, Result_kind::Summary, "16F84", "12", "", {}},
        {"a device alone", {"16F84"}, Result_kind::Summary, "16F84", "", "", {}},
        {"an error with one line", {"ERROR", "Error at Line [3]\tIn file [A.bas]\t\t*** x! ***"}, Result_kind::Error, "",
         "", "", {"Error at Line [3]\tIn file [A.bas]\t\t*** x! ***"}},
        {"assembler errors", {"ASSEMBLER ERRORS", "Error[113] A.ASM 3 : Symbol not previously defined (X)"},
         Result_kind::Assembler_errors, "", "", "", {"Error[113] A.ASM 3 : Symbol not previously defined (X)"}},
        {"a marker is compared with its case", {"error", "x"}, Result_kind::Other, "", "", "", {"x"}},
        {"an empty line 0", {"", "x"}, Result_kind::Other, "", "", "", {"x"}},
        {"an empty file", {}, Result_kind::Other, "", "", "", {}},
        {"another line 0", {"XYZ"}, Result_kind::Other, "", "", "", {}},
    };
    for (const Result_case& c : cases) {
        const Result_file_contents r = Parse_result_file(c.lines);
        EXPECT_EQ(r.kind, c.kind) << c.name;
        EXPECT_EQ(r.device, QString::fromLatin1(c.device)) << c.name;
        EXPECT_EQ(r.code, QString::fromLatin1(c.code)) << c.name;
        EXPECT_EQ(r.ram, QString::fromLatin1(c.ram)) << c.name;
        EXPECT_EQ(r.report, c.report) << c.name;
    }
    // The same empty list as in the "an empty file" row, which gives Other; only the false
    // argument turns it into Missing.
    EXPECT_EQ(Parse_result_file({}, false).kind, Result_kind::Missing);
}

// Upper-case letters, digits and an inner underscore pass. The length limit lies between the last
// two rows: 20 characters pass, 21 do not.
TEST(Result_file, OnlyPlainDeviceNamesTravel) {
    const struct {
        const char* name;
        bool plain;
    } cases[] = {
        {"16F877A", true},  {"RF509AF", true},     {"18F452", true},       {"16C745_USB", true},
        {"", false},        {"16f84", false},      {"16F84 -x", false},    {"_16F84", false},
        {"../16F84", false}, {"16F84;rm", false},  {"123456789012345678901", false}, {"12345678901234567890", true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Is_plain_device_name(QString::fromLatin1(c.name)), c.plain) << '"' << c.name << '"';
}

class Text_lines : public test::Editor_environment {};

TEST_F(Text_lines, AllLineEndsSplitAndTheLastEndAddsNoLine) {
    // CR LF has to count as one end. If CR and LF each ended a line, the first row would give "a",
    // "", "b", "" instead of "a", "b".
    const struct {
        const char* name;
        QByteArray bytes;
        QStringList lines;
    } cases[] = {
        {"CR LF", "a\r\nb\r\n", {"a", "b"}},
        {"LF and no final end", "a\nb", {"a", "b"}},
        {"CR", "a\rb\r", {"a", "b"}},
        {"an empty line inside", "a\r\n\r\nb\r\n", {"a", "", "b"}},
        {"empty", "", {}},
    };
    for (const auto& c : cases) {
        // The rows share one file name, so each write must replace the bytes of the row before.
        const QString path = Work_file(QStringLiteral("x.TNE"), c.bytes);
        QStringList lines;
        ASSERT_TRUE(Read_text_lines(path, lines)) << c.name;
        EXPECT_EQ(lines, c.lines) << c.name;
    }
    QStringList lines;
    // The return value tells a missing file from an empty one, which reads successfully and gives
    // no lines.
    EXPECT_FALSE(Read_text_lines(work + QStringLiteral("/none.TNE"), lines));
}

}  // namespace
