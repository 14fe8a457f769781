// The history file QUARLO.DAT: section reads and writes on whole files.
#include "Editor_test_support.h"
#include "TEdPersistent.h"

#include <QDir>
#include <QFileInfo>

using namespace quarlo;
using quarlo::test::Read_bytes;
using quarlo::test::Write_bytes;

namespace {

class History_file : public ::testing::Test {
protected:
    void SetUp() override { path = folder.filePath(QStringLiteral("QUARLO.DAT")); }
    QTemporaryDir folder;
    QString path;
};

QByteArray Crlf(const char* lines) {
    QByteArray text(lines);
    text.replace("\n", "\r\n");
    return text;
}

TEST_F(History_file, MissingFileIsCreatedEmptyAndFirstMruWriteGivesHeaderAndEmptyLine) {
    TEdPersistent store(path);
    ASSERT_TRUE(QFileInfo::exists(path));
    EXPECT_EQ(Read_bytes(path), QByteArray());
    ASSERT_TRUE(store.Save_MRU_List({}));
    EXPECT_EQ(Read_bytes(path), QByteArray("[MRU]\r\n\r\n"));
}

struct Write_case {
    const char* name;
    const char* before;   // file contents, "\n" for CR LF
    const char* header;
    QStringList entries;
    const char* after;
};

TEST_F(History_file, SectionWrites) {
    const Write_case cases[] = {
        {"a new section follows the existing one after its empty line", "[FindHistory]\nabc\n\n", "[MRU]",
         {"/w/a.bas"}, "[FindHistory]\nabc\n\n[MRU]\n/w/a.bas\n\n"},
        {"a rewritten section moves to the end; other lines stay",
         "; note\n[MRU]\n/old.bas\n\n[FindHistory]\nx\n\n", "[MRU]", {"/new.bas", "/old.bas"},
         "; note\n[FindHistory]\nx\n\n[MRU]\n/new.bas\n/old.bas\n\n"},
        {"a header in lower case is found and replaced", "[mru]\n/a.bas\n\n", "[MRU]", {"/b.bas"},
         "[MRU]\n/b.bas\n\n"},
        {"empty entries are skipped and count against the limit", "", "[FindHistory]", {"a", "", "b"},
         "[FindHistory]\na\nb\n\n"},
        {"an entry with line breaks is stored as its first line", "", "[FindHistory]",
         {"first\r\nsecond", "one\ntwo", "x\ry"}, "[FindHistory]\nfirst\none\nx\n\n"},
        {"an entry that looks like a section header is not stored", "", "[FindHistory]",
         {"[MRU]", "[0]", "A[1]"}, "[FindHistory]\n[0]\nA[1]\n\n"},
        {"a hand-edited section without its empty line keeps the next section",
         "[FindHistory]\na\nb\n[MRU]\n/x.bas\n\n", "[FindHistory]", {"c"},
         "[MRU]\n/x.bas\n\n[FindHistory]\nc\n\n"},
        {"a section after a last line that is not empty is set apart by an empty line",
         "[FindHistory]\nabc", "[MRU]", {"/a.bas"}, "[FindHistory]\nabc\n\n[MRU]\n/a.bas\n\n"},
        {"empty lines at the start of the file are dropped", "\n\n[FindHistory]\na\n\n", "[MRU]", {},
         "[FindHistory]\na\n\n[MRU]\n\n"},
    };
    for (const Write_case& c : cases) {
        Write_bytes(path, Crlf(c.before));
        TEdPersistent store(path);
        ASSERT_TRUE(store.Write_Section(QString::fromLatin1(c.header), c.entries, TEdPersistent::History_limit))
            << c.name;
        EXPECT_EQ(Read_bytes(path), Crlf(c.after)) << c.name;
    }
}

TEST_F(History_file, TwentyFiveHandEditedEntriesReadAsTwentyAndRewriteDropsAll) {
    QByteArray text = "[FindHistory]\r\n";
    for (int i = 1; i <= 25; ++i)
        text += "entry" + QByteArray::number(i) + "\r\n";
    text += "\r\n[MRU]\r\n/a.bas\r\n\r\n";
    Write_bytes(path, text);
    TEdPersistent store(path);
    const QStringList read = store.Find_History();
    ASSERT_EQ(read.size(), 20);
    EXPECT_EQ(read.first(), QStringLiteral("entry1"));
    EXPECT_EQ(read.last(), QStringLiteral("entry20"));

    QStringList many;
    for (int i = 1; i <= 25; ++i)
        many << QStringLiteral("new%1").arg(i);
    ASSERT_TRUE(store.Save_Find_History(many));
    QByteArray expected = "[MRU]\r\n/a.bas\r\n\r\n[FindHistory]\r\n";
    for (int i = 1; i <= 20; ++i)
        expected += "new" + QByteArray::number(i) + "\r\n";
    expected += "\r\n";
    EXPECT_EQ(Read_bytes(path), expected);
}

TEST_F(History_file, ReadsStopAtEmptyLineEndOfFileOrNextHeader) {
    struct Read_case {
        const char* name;
        const char* file;
        const char* header;
        QStringList expected;
    };
    const Read_case cases[] = {
        {"stops at the empty line", "[MRU]\n/a\n/b\n\n/c\n", "[MRU]", {"/a", "/b"}},
        {"runs to the end of the file", "[MRU]\n/a\n/b", "[MRU]", {"/a", "/b"}},
        {"stops at a following header", "[MRU]\n/a\n[FindHistory]\nx\n", "[MRU]", {"/a"}},
        {"a missing section reads empty", "[FindHistory]\nx\n\n", "[MRU]", {}},
        {"the first equal header counts", "[ReplaceHistory]\nr1\n\n[replacehistory]\nr2\n\n", "[ReplaceHistory]", {"r1"}},
    };
    for (const Read_case& c : cases) {
        Write_bytes(path, Crlf(c.file));
        TEdPersistent store(path);
        EXPECT_EQ(store.Read_Section(QString::fromLatin1(c.header)), c.expected) << c.name;
    }
}

// Two editors on one history file, both started before either wrote: each
// write reads the file again, so that no entry the other wrote is lost, in
// the section written or in any other. Each row is the writes in order, by
// editor 0 or 1, and the file afterwards.
TEST_F(History_file, TwoEditorsOnOneFileKeepEachOthersEntries) {
    struct Write {
        int editor;
        const char* header;
        QStringList entries;  // as that editor holds them, newest first
    };
    QStringList twenty;
    QByteArray twenty_lines;
    for (int i = 1; i <= 20; ++i) {
        twenty << QStringLiteral("a%1").arg(i);
        if (i < 20)
            twenty_lines += "a" + QByteArray::number(i) + "\n";
    }
    const struct {
        const char* name;
        QList<Write> writes;
        QByteArray after;
    } rows[] = {
        {"each one's find history",
         {{0, "[FindHistory]", {"alpha"}}, {1, "[FindHistory]", {"beta"}}},
         "[FindHistory]\nbeta\nalpha\n\n"},
        {"recent files of both, the newest first",
         {{0, "[MRU]", {"/w/a.bas"}}, {1, "[MRU]", {"/w/b.bas"}}, {0, "[MRU]", {"/w/c.bas", "/w/a.bas"}}},
         "[MRU]\n/w/c.bas\n/w/b.bas\n/w/a.bas\n\n"},
        {"a section the other wrote meanwhile stays",
         {{0, "[MRU]", {"/w/a.bas"}}, {1, "[FindHistory]", {"beta"}}, {0, "[FindHistory]", {"alpha"}},
          {1, "[ReplaceHistory]", {"with"}}},
         "[MRU]\n/w/a.bas\n\n[FindHistory]\nalpha\nbeta\n\n[ReplaceHistory]\nwith\n\n"},
        {"an entry both hold is written once",
         {{0, "[FindHistory]", {"same", "alpha"}}, {1, "[FindHistory]", {"same"}}},
         "[FindHistory]\nsame\nalpha\n\n"},
        {"an entry an editor dropped stays dropped",
         {{0, "[FindHistory]", {"alpha", "beta"}}, {0, "[FindHistory]", {"beta"}}, {1, "[FindHistory]", {"gamma"}}},
         "[FindHistory]\ngamma\nbeta\n\n"},
        {"the other's entries count against the limit",
         {{0, "[FindHistory]", twenty}, {1, "[FindHistory]", {"b1"}}},
         "[FindHistory]\nb1\n" + twenty_lines + "\n"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        Write_bytes(path, "");
        TEdPersistent editors[] = {TEdPersistent(path), TEdPersistent(path)};
        for (const Write& write : row.writes)
            ASSERT_TRUE(editors[write.editor].Write_Section(QString::fromLatin1(write.header), write.entries,
                                                             TEdPersistent::History_limit));
        EXPECT_EQ(Read_bytes(path), Crlf(row.after.constData()));
        // The editor that wrote last holds what the file holds.
        EXPECT_EQ(editors[row.writes.back().editor].Lines().text(), std::string(Crlf(row.after.constData()).constData()));
    }
}

TEST_F(History_file, UnwritableFileKeepsTheChangeInMemory) {
    TEdPersistent store(path);
    // A folder where the file should be: the save cannot replace it.
    ASSERT_TRUE(QFile::remove(path));
    ASSERT_TRUE(QDir().mkpath(path));
    EXPECT_FALSE(store.Save_MRU_List({QStringLiteral("/a.bas")}));
    EXPECT_FALSE(store.Store_Error().isEmpty());
    EXPECT_EQ(store.MRU_List(), QStringList{QStringLiteral("/a.bas")});
    // No temporary file stays beside it.
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList{QStringLiteral("QUARLO.DAT")});
}

}  // namespace
