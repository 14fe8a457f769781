// The file scan component over small fixture trees made by each test: the
// folder, patterns and subfolders; the attribute, size, age and date filters
// alone and combined; the content search with each string type, AND/OR/NOT
// and case; the match limit; the found-list line format; events and
// responsiveness during a scan; and the user tools menu built through it.
#include "Editor_window_support.h"
#include "Syntax_memo.h"
#include "TFileScan.h"
#include "User_tools.h"

#include <QAction>
#include <QDate>
#include <QDateTime>
#include <QLabel>
#include <QMenu>
#include <QTemporaryDir>
#include <QTime>
#include <QWidget>

#include <sys/stat.h>

#include <functional>

using namespace quarlo;

// Failures show strings as text.
static void PrintTo(const QString& text, std::ostream* out) { *out << '"' << text.toStdString() << '"'; }

namespace {

// The number in the name is the octal file mode: read counts 4, write 2, execute 1. The owner's
// read and write give 6, the single read flags of group and others give 4 and 4.
constexpr QFile::Permissions Mode_644 = QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther;
constexpr QFile::Permissions Mode_444 = QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther;
// Adds one execute bit to each digit of 644: 6+1, 4+1, 4+1.
constexpr QFile::Permissions Mode_755 = Mode_644 | QFile::ExeOwner | QFile::ExeGroup | QFile::ExeOther;

// Each test gets its own fixture object and with it its own empty folder, so files, links and
// permissions made by one test can't show up in another's scan.
class File_scan : public ::testing::Test {
protected:
    // A failed assertion here keeps the test body from running. Without it an invalid folder would
    // give an empty path, Root() would be "/" and Make would write into the root of the file
    // system.
    void SetUp() override { ASSERT_TRUE(tree.isValid()); }

    // The trailing slash is part of the contract: Make appends names to it directly, and Scan
    // removes exactly this many characters from the front of a found line.
    QString Root() const { return tree.path() + QStringLiteral("/"); }

    // A file of the fixture tree (folders made as needed).
    QString Make(const QString& name, const QByteArray& bytes = "x", QFile::Permissions mode = Mode_644,
                 const QDateTime& modified = QDateTime()) {
        const QString path = Root() + name;
        // Takes the folder part of the path, so "sub/d.exe" makes "sub" first. For a folder that
        // already exists mkpath simply succeeds.
        QDir().mkpath(QFileInfo(path).absolutePath());
        {
            // The inner block closes the file before the permissions are changed below.
            QFile file(path);
            EXPECT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
            file.write(bytes);
            file.flush();  // before the time is set: a later write would set it anew
            // The default argument is an invalid date, which means the file keeps the time at
            // which it was written.
            if (modified.isValid()) {
                EXPECT_TRUE(file.setFileTime(modified, QFileDevice::FileModificationTime));
            }
        }
        // Set last and by path: a file that is to be read-only (Mode_444) must first be opened and
        // written. Setting the mode explicitly also makes it independent of the process's umask.
        QFile::setPermissions(path, mode);
        return path;
    }
    // Makes an empty folder with an exact mode. mkpath alone would leave the mode to the umask,
    // hence the separate call for the permissions.
    QString Make_folder(const QString& name, QFile::Permissions mode = Mode_755) {
        const QString path = Root() + name;
        QDir().mkpath(path);
        QFile::setPermissions(path, mode);
        return path;
    }

    // Scans the fixture tree; the found lines with the tree's folder taken
    // off their front.
    QStringList Scan(TFileScan& scan) {
        // Overwrites whatever folder the test had set. Tests that need another folder, or the full
        // paths in the list, set Directory and start the scan themselves.
        scan.Directory = tree.path();
        // The scan runs to its end inside this call, so the list can be read on the next line
        // without waiting.
        scan.Set_StartScan(true);
        QStringList lines;
        for (QString line : scan.Found_List) {
            // Only a leading folder is removed. Lines such as "earlier" or the match limit line
            // pass unchanged, and an error line keeps its full path because the folder stands
            // behind its text. The loop works on copies, so Found_List keeps the full paths.
            if (line.startsWith(Root()))
                line.remove(0, Root().size());
            lines << line;
        }
        return lines;
    }

    // A moment in local time. Noon is the default so that a test that cares only about the day
    // stays far from both midnights.
    static QDateTime At(int year, int month, int day, int hour = 12, int minute = 0, int second = 0) {
        return QDateTime(QDate(year, month, day), QTime(hour, minute, second));
    }

    // Deletes the folder and its contents when the fixture object is destroyed at the end of the
    // test.
    QTemporaryDir tree;
};

// ---- folder, patterns, subfolders ----

TEST_F(File_scan, PatternsAndSubfoldersChooseTheFilesInFolderOrder) {
    Make(QStringLiteral("a.exe"));
    Make(QStringLiteral("b.EXE"));
    Make(QStringLiteral("c.txt"));
    Make(QStringLiteral("x.com"));
    Make(QStringLiteral("sub/d.exe"));
    Make(QStringLiteral("v1.2/e.exe"));                            // a folder with a dot in its name
    Make(QStringLiteral(".cache/f.exe"));                          // a hidden folder
    Make(QStringLiteral("locked/g.exe"));
    // Done only after g.exe is inside, since a folder without write permission takes no new files.
    // The owner's execute bit stays because without it the scan could not reach the files in the
    // folder.
    QFile::setPermissions(Root() + QStringLiteral("locked"), Mode_444 | QFile::ExeOwner);  // read-only folder
    QFile::link(Root() + QStringLiteral("sub"), Root() + QStringLiteral("link_to_sub"));    // never followed
    QFile::link(Root(), Root() + QStringLiteral("sub/loop"));                               // no endless descent

    struct Case {
        const char* specs;
        bool subfolders;
        TDirType dirs;
        QStringList expected;
    };
    // Patterns are worked through in their order and files within one pattern by name, hence x.com
    // first for "*.com;*.exe". Case is ignored, so "?.exe" finds b.EXE, and blanks or an empty
    // piece after the last ";" do no harm. A folder's own files come before those of its
    // subfolders. dtHidden adds hidden folders to the ordinary ones, while dtReadOnly narrows the
    // descent to read-only folders: only "locked" is entered, yet the start folder is still
    // listed.
    const Case cases[] = {
        {"*.exe", false, {}, {"a.exe", "b.EXE"}},
        {"*.exe;*.com", false, {}, {"a.exe", "b.EXE", "x.com"}},
        {"*.com;*.exe", false, {}, {"x.com", "a.exe", "b.EXE"}},
        {"a*;*.exe", false, {}, {"a.exe", "b.EXE"}},  // a file two patterns match is listed once
        {"?.exe; *.txt ;", false, {}, {"a.exe", "b.EXE", "c.txt"}},
        {"*.bas", false, {}, {}},
        {"*.exe", true, {}, {"a.exe", "b.EXE", "locked/g.exe", "sub/d.exe", "v1.2/e.exe"}},
        {"*.exe", true, dtHidden, {"a.exe", "b.EXE", ".cache/f.exe", "locked/g.exe", "sub/d.exe", "v1.2/e.exe"}},
        {"*.exe", true, dtReadOnly, {"a.exe", "b.EXE", "locked/g.exe"}},
        {"*.exe", true, dtSystem | dtArchive, {"a.exe", "b.EXE", "locked/g.exe", "sub/d.exe", "v1.2/e.exe"}},
    };
    for (const Case& c : cases) {
        // A new scanner for each case, so that no setting or found line carries over and
        // everything not set here has its default.
        TFileScan scan;
        scan.FileSpecs = QString::fromLatin1(c.specs);
        scan.IncSubDir = c.subfolders;
        scan.DirType = c.dirs;
        EXPECT_EQ(Scan(scan), c.expected) << c.specs << " subfolders " << c.subfolders << " dirs " << c.dirs.toInt();
        EXPECT_TRUE(scan.Idle());
    }
}

TEST_F(File_scan, TheDirectoryMayEndInASlashAndAMissingOneGivesAnEmptyList) {
    Make(QStringLiteral("a.exe"));
    TFileScan scan;
    // A line already in the list shows that a scan without AppendItems clears it first.
    scan.Found_List << QStringLiteral("earlier");
    scan.Directory = Root();
    scan.Set_StartScan(true);
    // The folder was given with its slash, and the found path still has just one between folder
    // and name.
    EXPECT_EQ(scan.Found_List, QStringList{Root() + QStringLiteral("a.exe")});
    EXPECT_FALSE(scan.StartScan());
    // A folder that doesn't exist is no error: nothing is thrown, and the result of the scan
    // before is cleared all the same.
    scan.Directory = Root() + QStringLiteral("missing");
    scan.Set_StartScan(true);
    EXPECT_TRUE(scan.Found_List.isEmpty());
    // Appending keeps what the list held; StartScan false runs nothing.
    scan.Found_List = QStringList{QStringLiteral("earlier")};
    scan.AppendItems = true;
    scan.Directory = Root();
    scan.Set_StartScan(true);
    // Appending is still on, so a scan run by this call would show as a second a.exe line.
    scan.Set_StartScan(false);
    EXPECT_EQ(scan.Found_List, (QStringList{QStringLiteral("earlier"), Root() + QStringLiteral("a.exe")}));
}

// ---- attributes ----

TEST_F(File_scan, AttributeFiltersUseTheLinuxFileKinds) {
    Make(QStringLiteral("plain.txt"));
    Make(QStringLiteral("ro.txt"), "x", Mode_444);
    Make(QStringLiteral("run.sh"), "x", Mode_755);
    Make(QStringLiteral(".hid"));
    Make(QStringLiteral(".hidrun"), "x", Mode_755);
    ASSERT_EQ(::mkfifo((Root() + QStringLiteral("fifo")).toLocal8Bit().constData(), 0644), 0);
    const std::string fifo = (Root() + QStringLiteral("fifo")).toStdString();
    test::Fifo_guard guard(fifo, test::Fifo_limit);  // a scan lists a FIFO, never opens it
    // A link whose target doesn't exist. The cases below expect it only when ftSystem is set, next
    // to the FIFO, while a link to an ordinary file is listed like that file.
    QFile::link(Root() + QStringLiteral("nowhere"), Root() + QStringLiteral("lost"));
    QFile::link(Root() + QStringLiteral("plain.txt"), Root() + QStringLiteral("link.txt"));
    // Has execute permission like run.sh, yet appears in none of the expected lists: folders are
    // never found files, whatever the filter.
    Make_folder(QStringLiteral("folder"));

    struct Case {
        const char* what;
        TFileType types;
        QStringList expected;
    };
    // The flags work in two ways. ftHidden and ftSystem widen the list by kinds that are otherwise
    // left out. ftReadOnly and ftExecutable narrow it, and together they demand both: ro.txt lacks
    // the execute bits and run.sh is writable, so nothing is left. That is also why .hidrun needs
    // ftHidden besides ftExecutable. ftVolumeID and ftArchive change nothing, and no flags at all
    // give the same list as ftNormal.
    const Case cases[] = {
        {"normal", ftNormal, {"link.txt", "plain.txt", "ro.txt", "run.sh"}},
        {"none", {}, {"link.txt", "plain.txt", "ro.txt", "run.sh"}},
        {"hidden", ftNormal | ftHidden, {".hid", ".hidrun", "link.txt", "plain.txt", "ro.txt", "run.sh"}},
        {"system", ftNormal | ftSystem, {"fifo", "link.txt", "lost", "plain.txt", "ro.txt", "run.sh"}},
        {"read-only", ftReadOnly, {"ro.txt"}},
        {"executable", ftExecutable, {"run.sh"}},
        {"executable and hidden", ftExecutable | ftHidden, {".hidrun", "run.sh"}},
        {"read-only and executable", ftReadOnly | ftExecutable, {}},
        {"volume and archive", ftVolumeID | ftArchive, {"link.txt", "plain.txt", "ro.txt", "run.sh"}},
    };
    for (const Case& c : cases) {
        TFileScan scan;
        scan.FileType = c.types;
        scan.IncSubDir = false;
        EXPECT_EQ(Scan(scan), c.expected) << c.what;
    }
    EXPECT_FALSE(guard.Stop()) << test::Fifo_guard::Waited(fifo);
}

// ---- size, age, date ----

TEST_F(File_scan, SizeConditionsCompareWithFileSize) {
    Make(QStringLiteral("s00"), "");
    Make(QStringLiteral("s10"), QByteArray(10, 'x'));
    Make(QStringLiteral("s20"), QByteArray(20, 'x'));
    struct Case {
        TFileCompareType how;
        QStringList expected;
    };
    // The file's size stands on the left of the comparison: fctGreaterThan with 10 keeps s20
    // because 20 > 10. The three files lie below, on and above the limit, so each operator gives a
    // different list. With fctNone the FileSize of 10 has no effect.
    const Case cases[] = {
        {fctNone, {"s00", "s10", "s20"}},
        {fctEqual, {"s10"}},
        {fctGreaterThan, {"s20"}},
        {fctLessThan, {"s00"}},
        {fctGreaterThanOrEqual, {"s10", "s20"}},
        {fctLessThanOrEqual, {"s00", "s10"}},
    };
    for (const Case& c : cases) {
        TFileScan scan;
        scan.FileSize = 10;
        scan.FileSizeComp = c.how;
        EXPECT_EQ(Scan(scan), c.expected) << "compare " << c.how;
    }
}

// Checks the age calculation by itself first, with a given day, and then the filter built on it,
// with files whose times are set relative to the current date.
TEST_F(File_scan, AgeIsWholeDaysToTheEndOfToday) {
    const QDate today = QDate::currentDate();
    struct Age {
        QDateTime modified;
        int days;
    };
    // The result equals the difference in calendar days, whatever the time of day. 23:59 yesterday
    // gives 1 and so does 00:00 yesterday, because the end of today lies just under 48 hours after
    // it. 00:00:01 two days ago gives 2. A time in the future gives 0, not a negative number.
    const Age ages[] = {
        {QDateTime(today.addDays(-1), QTime(23, 59)), 1},
        {QDateTime(today, QTime(0, 1)), 0},
        {QDateTime(today, QTime(23, 59, 59, 100)), 0},
        {QDateTime(today.addDays(-1), QTime(0, 0)), 1},
        {QDateTime(today.addDays(-2), QTime(0, 0, 1)), 2},
        {QDateTime(today.addDays(1), QTime(12, 0)), 0},  // a file from the future
    };
    for (const Age& a : ages)
        EXPECT_EQ(File_age_days(a.modified, today), a.days) << a.modified.toString().toStdString();

    Make(QStringLiteral("today"), "x", Mode_644, QDateTime(today, QTime(0, 1)));
    Make(QStringLiteral("yesterday"), "x", Mode_644, QDateTime(today.addDays(-1), QTime(23, 59)));
    Make(QStringLiteral("old"), "x", Mode_644, QDateTime(today.addDays(-10), QTime(12, 0)));
    struct Case {
        TFileCompareType how;
        int days;
        QStringList expected;
    };
    // The file's age stands on the left: fctGreaterThan with 1 keeps "old", as 10 > 1, and drops
    // "yesterday", whose age is exactly 1 even if it was changed only minutes before midnight.
    // With fctNone the 99 is ignored.
    const Case cases[] = {
        {fctEqual, 0, {"today"}},
        {fctEqual, 1, {"yesterday"}},
        {fctGreaterThan, 1, {"old"}},
        {fctLessThan, 1, {"today"}},
        {fctGreaterThanOrEqual, 1, {"old", "yesterday"}},
        {fctLessThanOrEqual, 1, {"today", "yesterday"}},
        {fctNone, 99, {"old", "today", "yesterday"}},
    };
    for (const Case& c : cases) {
        TFileScan scan;
        scan.FileAge = c.days;
        scan.FileAgeComp = c.how;
        EXPECT_EQ(Scan(scan), c.expected) << "compare " << c.how << " with " << c.days;
    }
}

// The setters check a value at once and throw, so these cases need no files and no scan.
TEST_F(File_scan, DatePropertiesRefuseValuesOutOfRange) {
    using Setter = std::function<void(TFileScan&)>;
    // One call to a setter under test, with the state it needs. `before` is run outside the try
    // block, so an exception there ends the test as a failure and is never taken for the refusal
    // that is expected from `set`.
    struct Case {
        const char* what;
        Setter before;
        Setter set;
        const char* message;  // nullptr: accepted
    };
    // Compared character for character with what(), so a changed wording in the scanner fails the
    // cases that use it.
    const char* start_year = "Invalid Start Year: Year Must be > 1900 - Or Equal 0";
    const char* start_month = "Invalid Start Month: Month Must be 0 < Month > 13 - Or Equal to 0";
    const char* start_day = "Invalid Start Day: Day Must be 0 > Day < (Max for Month)";
    const char* end_year = "Invalid End Year: Year Must be > 1900 or Equal 0";
    const char* end_month = "Invalid End Month: Month Must be 0 < Month > 13 - Or Equal to 0";
    const char* end_day = "Invalid End Day: Day Must be 0 > Day < (Max for Month)";
    const Setter nothing = [](TFileScan&) {};
    // The largest day depends on the month and year already set, which is why `before` sets these
    // first. 2100 is divisible by 100 but not by 400, so February has 28 days and 29 is refused;
    // in 2000 it is accepted. Without a month the limit is 31. Setting the value a property
    // already has is not checked: day 31 set under January survives the change to February and can
    // be set again.
    const Case cases[] = {
        {"start year 1900", nothing, [](TFileScan& s) { s.Set_StartYear(1900); }, start_year},
        {"start year 1901", nothing, [](TFileScan& s) { s.Set_StartYear(1901); }, nullptr},
        {"start year 5", nothing, [](TFileScan& s) { s.Set_StartYear(5); }, start_year},
        {"start month 13", nothing, [](TFileScan& s) { s.Set_StartMonth(13); }, start_month},
        {"start month -1", nothing, [](TFileScan& s) { s.Set_StartMonth(-1); }, start_month},
        {"start month 12", nothing, [](TFileScan& s) { s.Set_StartMonth(12); }, nullptr},
        {"29 Feb 2100", [](TFileScan& s) { s.Set_StartYear(2100); s.Set_StartMonth(2); },
         [](TFileScan& s) { s.Set_StartDay(29); }, start_day},
        {"29 Feb 2000", [](TFileScan& s) { s.Set_StartYear(2000); s.Set_StartMonth(2); },
         [](TFileScan& s) { s.Set_StartDay(29); }, nullptr},
        {"31 Apr", [](TFileScan& s) { s.Set_StartMonth(4); }, [](TFileScan& s) { s.Set_StartDay(31); }, start_day},
        {"start day 32 without month", nothing, [](TFileScan& s) { s.Set_StartDay(32); }, start_day},
        {"start day 31 without month", nothing, [](TFileScan& s) { s.Set_StartDay(31); }, nullptr},
        {"start day -1", nothing, [](TFileScan& s) { s.Set_StartDay(-1); }, start_day},
        {"the value it has", [](TFileScan& s) { s.Set_StartMonth(1); s.Set_StartDay(31); s.Set_StartMonth(2); },
         [](TFileScan& s) { s.Set_StartDay(31); }, nullptr},
        {"end year 1900", nothing, [](TFileScan& s) { s.Set_EndYear(1900); }, end_year},
        {"end year 2004", nothing, [](TFileScan& s) { s.Set_EndYear(2004); }, nullptr},
        {"end month 13", nothing, [](TFileScan& s) { s.Set_EndMonth(13); }, end_month},
        {"29 Feb, no end year", [](TFileScan& s) { s.Set_EndMonth(2); }, [](TFileScan& s) { s.Set_EndDay(29); },
         nullptr},  // year not set: 0 counts as a leap year
        {"29 Feb 2003 end", [](TFileScan& s) { s.Set_EndYear(2003); s.Set_EndMonth(2); },
         [](TFileScan& s) { s.Set_EndDay(29); }, end_day},
        {"29 Feb 2004 end", [](TFileScan& s) { s.Set_EndYear(2004); s.Set_EndMonth(2); },
         [](TFileScan& s) { s.Set_EndDay(29); }, nullptr},
    };
    for (const Case& c : cases) {
        TFileScan scan;
        c.before(scan);
        try {
            c.set(scan);
            // Reached only when nothing was thrown. A case that has a message then fails here,
            // because its pointer is not null.
            EXPECT_EQ(c.message, nullptr) << c.what << ": accepted";
        } catch (const EInvalidStartEndDate& error) {
            // If a case that should be accepted throws, the text is compared with "(accepted)",
            // which can't match, so the failure shows the unexpected message. An exception of
            // another type is not caught and fails the test as well.
            EXPECT_STREQ(error.what(), c.message ? c.message : "(accepted)") << c.what;
        }
    }
    struct Leap {
        int year;
        bool leap;
    };
    // Covers the century rule both ways: 1900 and 2100 are divisible by 100 but not by 400 and are
    // no leap years, 2000 is divisible by 400 and is one.
    for (const Leap& l : {Leap{1900, false}, Leap{2000, true}, Leap{2004, true}, Leap{2100, false}, Leap{2023, false}})
        EXPECT_EQ(TFileScan::Is_Leap_Year(l.year), l.leap) << l.year;
}

// Both ends of the window are midnights and both are exclusive. A file dated exactly at the start
// or exactly at the end is left out, while one dated a second before the end is listed.
TEST_F(File_scan, TheDateWindowListsFilesBetweenItsMidnights) {
    Make(QStringLiteral("y2003"), "x", Mode_644, At(2003, 6, 15));
    Make(QStringLiteral("y2004_start"), "x", Mode_644, At(2004, 3, 1, 0, 0, 0));  // exactly the start
    Make(QStringLiteral("y2005"), "x", Mode_644, At(2005, 7, 4));
    Make(QStringLiteral("y2005_end"), "x", Mode_644, At(2005, 12, 31, 23, 59, 59));
    Make(QStringLiteral("y2006_end"), "x", Mode_644, At(2006, 1, 1, 0, 0, 0));    // exactly the end
    {
        TFileScan scan;
        scan.Set_StartYear(2004);
        scan.Set_StartMonth(3);
        scan.Set_StartDay(1);
        scan.Set_EndYear(2006);
        scan.Set_EndMonth(1);
        scan.Set_EndDay(1);
        EXPECT_EQ(Scan(scan), (QStringList{"y2005", "y2005_end"}));
    }
    {
        // An end without a start: the start becomes 1900-01-01.
        TFileScan scan;
        // The end is 2004-01-01, so only y2003 lies before it; y2004_start is dated two months
        // later.
        scan.Set_EndYear(2004);
        scan.Set_EndMonth(1);
        scan.Set_EndDay(1);
        EXPECT_EQ(Scan(scan), QStringList{"y2003"});
        // The scan writes the start it filled in back to the properties. 1900 gets there although
        // Set_StartYear refuses that year when it is called from outside.
        EXPECT_EQ(scan.StartYear(), 1900);
        EXPECT_EQ(scan.StartMonth(), 1);
        EXPECT_EQ(scan.StartDay(), 1);
    }
    {
        // A start without an end: no date condition.
        TFileScan scan;
        scan.Set_StartYear(2005);
        // All five files are listed, y2003 too, which lies before the start year: one year alone
        // doesn't switch the date filter on.
        EXPECT_EQ(Scan(scan).size(), 5);
    }
    {
        // Years set with a month left at 0 make no date: the scan throws
        // and the scanner is idle again.
        TFileScan scan;
        // StartMonth and StartDay stay 0. Each setter accepted its value, so the missing parts
        // come to light only when the scan builds its dates.
        scan.Set_StartYear(2004);
        scan.Set_EndYear(2006);
        scan.Set_EndMonth(1);
        scan.Set_EndDay(1);
        scan.Directory = tree.path();
        EXPECT_THROW(scan.Set_StartScan(true), std::invalid_argument);
        // The busy state has to be dropped on the way out of the exception too. If it stayed,
        // every later start would return at once, as it does while a scan is running.
        EXPECT_TRUE(scan.Idle());
    }
}

// ---- combined ----

TEST_F(File_scan, EveryConditionMustHoldTogether) {
    // Two and thirty days lie well on either side of the 7 days used as the limit below, so the
    // time of day at which the test runs doesn't matter.
    const QDateTime recent = QDateTime::currentDateTime().addDays(-2);
    const QDateTime old = QDateTime::currentDateTime().addDays(-30);
    // keep.bas meets every condition, and so does keep2.bas one folder down. Each of the others
    // breaks exactly one: the pattern, the size (4 bytes, not over 10), the age, the word, the
    // execute permission, or being hidden. A filter that stopped working would let its file into
    // the list.
    Make(QStringLiteral("keep.bas"), "HIGH PORTB.0 ' long enough", Mode_755, recent);
    Make(QStringLiteral("pattern.txt"), "HIGH PORTB.0 ' long enough", Mode_755, recent);
    Make(QStringLiteral("small.bas"), "HIGH", Mode_755, recent);
    Make(QStringLiteral("stale.bas"), "HIGH PORTB.0 ' long enough", Mode_755, old);
    Make(QStringLiteral("other.bas"), "LOW PORTB.0 ' long enough ..", Mode_755, recent);
    Make(QStringLiteral("plain.bas"), "HIGH PORTB.0 ' long enough", Mode_644, recent);
    Make(QStringLiteral(".hidden.bas"), "HIGH PORTB.0 ' long enough", Mode_755, recent);
    Make(QStringLiteral("deeper/keep2.bas"), "HIGH PORTB.0 ' long enough", Mode_755, recent);

    TFileScan scan;
    scan.FileSpecs = QStringLiteral("*.bas");
    scan.FileType = ftExecutable;
    scan.FileSize = 10;
    scan.FileSizeComp = fctGreaterThan;
    scan.FileAge = 7;
    scan.FileAgeComp = fctLessThan;
    // Lower case finds "HIGH" because CaseSense is off by default. As a whole word it counts here
    // with the start of the file before it and a blank behind it.
    scan.SearchStrings = QStringList{QStringLiteral("high")};
    scan.SearchStringType = sst_Word;
    EXPECT_EQ(Scan(scan), (QStringList{"keep.bas", "deeper/keep2.bas"}));
    // The same scanner goes on with all its other settings. Its list starts empty again because
    // AppendItems is off.
    scan.IncSubDir = false;
    EXPECT_EQ(Scan(scan), QStringList{"keep.bas"});
    scan.SearchType = st_Not;  // everything but the content condition still holds
    EXPECT_EQ(Scan(scan), QStringList{"other.bas"});
}

// ---- the match limit ----

TEST_F(File_scan, TheMatchLimitStopsTheWholeScanWithItsLine) {
    for (const char* name : {"a.txt", "b.txt", "c.txt", "d.txt", "e.txt", "sub1/f.txt", "sub1/g.txt", "sub2/h.txt"})
        Make(QString::fromLatin1(name));
    // Spelled out in full, so that a change to the text of Match_limit_line fails the test.
    const QString limit = QStringLiteral("  *** Search Match Limit has been meet!  Search Stopped.");
    EXPECT_EQ(TFileScan::Match_limit_line, limit);
    struct Case {
        int limit;
        QStringList expected;
    };
    // The limit line comes on top of the files: a limit of 2 gives three lines. Reaching the limit
    // is enough, so 8 adds the line although no ninth file exists, while 9 is never reached. With
    // 6 the scan stops inside sub1, and neither the rest of that folder nor sub2 is visited. 0
    // means no limit.
    const Case cases[] = {
        {2, {"a.txt", "b.txt", limit}},
        {6, {"a.txt", "b.txt", "c.txt", "d.txt", "e.txt", "sub1/f.txt", limit}},
        {8, {"a.txt", "b.txt", "c.txt", "d.txt", "e.txt", "sub1/f.txt", "sub1/g.txt", "sub2/h.txt", limit}},
        {9, {"a.txt", "b.txt", "c.txt", "d.txt", "e.txt", "sub1/f.txt", "sub1/g.txt", "sub2/h.txt"}},
        {0, {"a.txt", "b.txt", "c.txt", "d.txt", "e.txt", "sub1/f.txt", "sub1/g.txt", "sub2/h.txt"}},
    };
    for (const Case& c : cases) {
        TFileScan scan;
        scan.MatchLimit = c.limit;
        EXPECT_EQ(Scan(scan), c.expected) << "limit " << c.limit;
    }
    // Lines the list already holds count towards the limit.
    TFileScan scan;
    scan.MatchLimit = 2;
    scan.AppendItems = true;
    scan.Found_List = QStringList{QStringLiteral("earlier")};
    EXPECT_EQ(Scan(scan), (QStringList{"earlier", "a.txt", limit}));
}

// ---- the line format ----

TEST_F(File_scan, FoundLinesCarryTheFolderSizeDateAndAttributes) {
    Make(QStringLiteral("big.bin"), QByteArray(1234567, 'x'), Mode_444, At(2004, 2, 9, 7, 5, 3));
    Make(QStringLiteral("k.txt"), QByteArray(1000, 'x'), Mode_755, At(1999, 12, 31, 23, 59, 58));
    Make(QStringLiteral(".h"), QByteArray(999, 'x'), Mode_644, At(2010, 10, 10, 10, 10, 10));
    Make(QStringLiteral("z"), "", Mode_644, At(2024, 1, 2, 3, 4, 5));
    ASSERT_EQ(::mkfifo((Root() + QStringLiteral("p")).toLocal8Bit().constData(), 0644), 0);
    const std::string fifo = (Root() + QStringLiteral("p")).toStdString();
    test::Fifo_guard guard(fifo, test::Fifo_limit);  // its size and date come from the entry, not its contents

    TFileScan scan;
    // Hidden and system kinds are needed here for .h and the FIFO to be listed at all.
    scan.FileType = ftNormal | ftHidden | ftSystem;
    scan.ShowSize = true;
    scan.ShowDate = true;
    scan.ShowAttr = true;
    scan.Directory = tree.path();
    scan.Set_StartScan(true);
    // The FIFO wasn't made through Make, so its time is not fixed. It is read back in the format
    // the scanner uses.
    const QString fifo_date =
        QFileInfo(Root() + QStringLiteral("p")).lastModified().toString(QStringLiteral("yyyy/MM/dd  HH:mm:ss"));
    // The size is right-aligned in 14 characters straight after the name: "1,234,567" has 9
    // characters behind 5 blanks, "0" has 1 behind 13. Two blanks precede the date and the
    // attributes. In the attributes each letter has its own place, R first, H second, S third,
    // with a dash where it doesn't apply. The execute permission of k.txt shows no letter.
    EXPECT_EQ(scan.Found_List, (QStringList{
                                   Root() + ".h           999  2010/10/10  10:10:10  -H----",
                                   Root() + "big.bin     1,234,567  2004/02/09  07:05:03  R-----",
                                   Root() + "k.txt         1,000  1999/12/31  23:59:58  ------",
                                   Root() + "p             0  " + fifo_date + "  --S---",
                                   Root() + "z             0  2024/01/02  03:04:05  ------",
                               }));
    // Each column alone, and the name without its folder.
    struct Case {
        bool folder, size, date, attr;
        QString expected;
    };
    // A column that is switched off takes its blanks with it, so the next one moves up to the
    // name. The columns don't depend on the folder being shown.
    const Case cases[] = {
        {true, false, false, false, Root() + "big.bin"},
        {false, false, false, false, "big.bin"},
        {false, true, false, false, "big.bin     1,234,567"},
        {false, false, true, false, "big.bin  2004/02/09  07:05:03"},
        {false, false, false, true, "big.bin  R-----"},
    };
    for (const Case& c : cases) {
        TFileScan one;
        one.FileSpecs = QStringLiteral("big.bin");
        one.IncDirName = c.folder;
        one.ShowSize = c.size;
        one.ShowDate = c.date;
        one.ShowAttr = c.attr;
        // Scan() isn't used here: it would strip the folder and so hide the difference between the
        // first two cases.
        one.Directory = tree.path();
        one.Set_StartScan(true);
        EXPECT_EQ(one.Found_List, QStringList{c.expected});
    }
    EXPECT_FALSE(guard.Stop()) << test::Fifo_guard::Waited(fifo);
}

// ---- events and responsiveness ----

TEST_F(File_scan, EventsReportTheScanAndTheLabelShowsTheFileInHand) {
    Make(QStringLiteral("a.txt"));
    Make(QStringLiteral("b.txt"));
    Make(QStringLiteral("sub/c.txt"));
    QWidget form;
    auto* first = new QLabel(&form);
    auto* last = new QLabel(&form);
    (void)first;
    // Declared after the form so that it is destroyed first. A form destroyed while it still had
    // this object among its children would try to delete an object that lives on the stack.
    TFileScan scan(&form);
    // Of several labels in the owner the scanner takes the last one. Without an owner there is no
    // label, and the pointer is null.
    EXPECT_EQ(scan.CurrInfoLabel.data(), last);
    EXPECT_EQ(TFileScan(nullptr).CurrInfoLabel.data(), nullptr);

    QStringList events;
    QObject::connect(&scan, &TFileScan::OnStartSearch, [&] { events << QStringLiteral("start"); });
    QObject::connect(&scan, &TFileScan::OnEndSearch, [&] { events << QStringLiteral("end"); });
    // The folder arrives with its slash at the end, so the name can be appended directly; mid()
    // cuts off the fixture's own folder.
    QObject::connect(&scan, &TFileScan::OnFoundFile, [&](const QString& folder, const QFileInfo& entry) {
        events << QStringLiteral("file ") + folder.mid(Root().size()) + entry.fileName();
    });
    QObject::connect(&scan, &TFileScan::OnFoundDirectory, [&](const QString& folder, const QFileInfo& entry) {
        events << QStringLiteral("folder ") + folder.mid(Root().size()) + entry.fileName();
    });
    Scan(scan);
    // The files of a folder are reported before its subfolders, and a subfolder is reported before
    // the files in it.
    EXPECT_EQ(events, (QStringList{"start", "file a.txt", "file b.txt", "folder sub", "file sub/c.txt", "end"}));
    // The label still shows the last file after the scan has ended. The path is followed by 78
    // blanks, which belong to the text and so to the comparison.
    EXPECT_EQ(last->text(), Root() + QStringLiteral("sub/c.txt") + QString(78, QLatin1Char(' ')));
    EXPECT_TRUE(first->text().isEmpty());
}

TEST_F(File_scan, EventsRunDuringAScanWhichAnotherStartLeavesAloneAndCancelEnds) {
    for (const char* name : {"a.txt", "b.txt", "c.txt", "d.txt"})
        Make(QString::fromLatin1(name));
    TFileScan scan;
    scan.Directory = tree.path();
    bool ran = false;
    QStringList seen_inside;
    // Posted before the scan: it runs while the first file's events are
    // processed.
    QMetaObject::invokeMethod(
        &scan,
        [&] {
            ran = true;
            EXPECT_FALSE(scan.Idle());
            // A copy of the list at this moment. It holds a.txt alone, so a file is already in the
            // list when the events for it are processed.
            seen_inside = scan.Found_List;
            scan.Set_StartScan(true);  // returns at once: the list stays
            // Calling the folder scan directly is refused as well while a scan is running. Both
            // calls come before the cancel, since they must meet a scan that is still going on.
            scan.Scan_Directory(tree.path());
            scan.Cancel_scan();
        },
        Qt::QueuedConnection);
    scan.Set_StartScan(true);
    // The posted call can only have run inside Set_StartScan, as nothing else in this test
    // processes events.
    EXPECT_TRUE(ran);
    EXPECT_EQ(seen_inside, QStringList{Root() + QStringLiteral("a.txt")});
    EXPECT_EQ(scan.Found_List, QStringList{Root() + QStringLiteral("a.txt")});
    EXPECT_TRUE(scan.Idle());
    // The next scan runs in full.
    scan.Set_StartScan(true);
    // The cancel applied to the scan it interrupted and isn't remembered. The posted call was
    // delivered once, so nothing stops this scan before the fourth file.
    EXPECT_EQ(scan.Found_List.size(), 4);
}

// The mounted roots are two folders of the fixture tree, named out of
// order: both are scanned, in the roots' sorted order, into one list, and
// the folder in Directory is not.
TEST_F(File_scan, AllDrivesScansEveryMountedRootAndRestoresAppending) {
    const QString first = Make(QStringLiteral("a_root/first.txt"));
    const QString second = Make(QStringLiteral("b_root/second.txt"));
    Make(QStringLiteral("never.txt"));
    TFileScan scan;
    scan.SearchAllDrives = true;
    scan.IncSubDir = false;
    scan.Directory = tree.path();
    // One root is given with a slash at the end and one without; both must lead to paths with a
    // single slash.
    scan.Mounted_roots = [this] { return QStringList{Root() + QStringLiteral("b_root"), Root() + QStringLiteral("a_root/")}; };
    // Must be gone afterwards: the list is cleared once, before the first root. Clearing it again
    // for each root would lose first.txt.
    scan.Found_List << QStringLiteral("an earlier scan's line");
    scan.Set_StartScan(true);
    const QString nl = QStringLiteral("\n");
    // Joined into one text, so a failure shows both lists whole, one path to a line.
    EXPECT_EQ(scan.Found_List.join(nl), QStringList({first, second}).join(nl));
    // Collecting several roots in one list must not leave appending switched on, or the next
    // ordinary scan would add to old results.
    EXPECT_FALSE(scan.AppendItems);
    EXPECT_TRUE(scan.Idle());
    // With appending set, the next scan adds to the list and leaves it set.
    scan.AppendItems = true;
    scan.Set_StartScan(true);
    EXPECT_EQ(scan.Found_List.join(nl), QStringList({first, second, first, second}).join(nl));
    EXPECT_TRUE(scan.AppendItems);
}

// ---- the content search ----

class File_scan_content : public File_scan {};

TEST_F(File_scan_content, StringTypesAndCaseDecideAHitInABuffer) {
    static const char text[] = "alpha beta,gamma.delta\r\nepsilon prebeta betapost\0zeta";
    // The length is given explicitly because the text holds a zero byte, at which a plain
    // conversion would stop. The 1 takes off the terminating zero that sizeof counts.
    const QByteArray buffer(text, sizeof text - 1);
    struct Case {
        const char* what;
        TSearchStringType type;
        bool case_sense;
        bool file_start, file_end;
        int expected;
    };
    // sst_Prefix wants a delimiter before the string, sst_Suffix one behind it, sst_Word both.
    // "gamma" stands between "," and ".": the comma doesn't count in front but the dot counts
    // behind, so only sst_Suffix hits. The two flags say whether the buffer's edges are the file's
    // edges, which count as delimiters. The result is yes or no, not a count: "beta" occurs three
    // times and gives 1. An empty string is never found.
    const Case cases[] = {
        {"beta", sst_Normal, false, true, true, 1},
        {"BETA", sst_Normal, false, true, true, 1},
        {"BETA", sst_Normal, true, true, true, 0},
        {"beta", sst_Normal, true, true, true, 1},
        {"eta", sst_Normal, false, true, true, 1},
        {"eta", sst_Word, false, true, true, 0},      // only inside words
        {"beta", sst_Word, false, true, true, 1},     // " beta,"
        {"gamma", sst_Word, false, true, true, 0},    // "," may only stand behind
        {"gamma", sst_Suffix, false, true, true, 1},
        {"gamma", sst_Prefix, false, true, true, 0},
        {"delta", sst_Word, false, true, true, 0},    // "." may only stand behind
        {"delta", sst_Suffix, false, true, true, 1},  // a line's end
        {"epsilon", sst_Word, false, true, true, 1},  // at a line's start
        {"EPSILON", sst_Word, true, true, true, 0},
        {"pre", sst_Prefix, false, true, true, 1},
        {"pre", sst_Word, false, true, true, 0},
        {"post", sst_Suffix, false, true, true, 1},   // a zero byte ends a piece
        {"post", sst_Prefix, false, true, true, 0},
        {"tapost", sst_Normal, false, true, true, 1},
        {"zeta", sst_Word, false, true, true, 1},
        {"zeta", sst_Word, false, true, false, 0},    // the file goes on behind the buffer
        {"zeta", sst_Prefix, false, true, false, 1},
        {"alpha", sst_Prefix, false, true, true, 1},
        {"alpha", sst_Prefix, false, false, true, 0},  // the file has bytes before the buffer
        {"alpha", sst_Suffix, false, false, true, 1},
        {"missing", sst_Normal, false, true, true, 0},
        {"", sst_Normal, false, true, true, 0},
    };
    for (const Case& c : cases) {
        TFileScan scan;
        scan.SearchStringType = c.type;
        scan.CaseSense = c.case_sense;
        EXPECT_EQ(scan.Scan_Buffer(buffer, QByteArray(c.what), c.file_start, c.file_end), c.expected)
            << c.what << " type " << c.type << " case " << c.case_sense;
    }
    // No string is found across a zero byte.
    TFileScan scan;
    // The length 9 is 4 + 1 + 4 and keeps the zero byte in the search string. The second check
    // shows that a zero byte in the buffer isn't taken for a blank either.
    EXPECT_EQ(scan.Scan_Buffer(buffer, QByteArray("post\0zeta", 9)), 0);
    EXPECT_EQ(scan.Scan_Buffer(buffer, QByteArray("post zeta")), 0);
}

TEST_F(File_scan_content, AndOrNotAndCaseOverFiles) {
    Make(QStringLiteral("both.txt"), "Red and GREEN");
    Make(QStringLiteral("red.txt"), "only red here");
    Make(QStringLiteral("blue.txt"), "blue");
    Make(QStringLiteral("empty.txt"), "");
    struct Case {
        TSearchType type;
        bool case_sense;
        QStringList strings;
        QStringList expected;
    };
    // st_Not lists a file only if none of the strings is in it, so red.txt is out although it
    // lacks "green", and empty.txt always passes. With case observed, "Red and GREEN" holds
    // neither "red" nor "green", which leaves red.txt alone for st_Or. A "*" beside other strings
    // is skipped, and "blue" alone decides.
    const Case cases[] = {
        {st_Or, false, {"red", "green"}, {"both.txt", "red.txt"}},
        {st_And, false, {"red", "green"}, {"both.txt"}},
        {st_Not, false, {"red", "green"}, {"blue.txt", "empty.txt"}},
        {st_Or, true, {"red", "green"}, {"red.txt"}},
        {st_And, true, {"Red", "GREEN"}, {"both.txt"}},
        {st_And, true, {"red", "GREEN"}, {}},
        {st_Not, true, {"red"}, {"blue.txt", "both.txt", "empty.txt"}},
        {st_Or, false, {"*"}, {"blue.txt", "both.txt", "empty.txt", "red.txt"}},  // "*" alone: no search
        {st_Or, false, {}, {"blue.txt", "both.txt", "empty.txt", "red.txt"}},
        {st_Or, false, {"*", "blue"}, {"blue.txt"}},
    };
    for (const Case& c : cases) {
        TFileScan scan;
        scan.SearchType = c.type;
        scan.CaseSense = c.case_sense;
        scan.SearchStrings = c.strings;
        EXPECT_EQ(Scan(scan), c.expected) << c.strings.join('|').toStdString() << " type " << c.type << " case "
                                          << c.case_sense;
    }
}

TEST_F(File_scan_content, StringsAcrossTheChunkBorderAreFoundWithTheirDelimiters) {
    // The positions below are computed from this number. They test the border only as long as the
    // scanner reads its files in pieces of this size.
    constexpr int chunk = 30000;
    // `word` placed so that it ends (or starts) right at the first chunk's end.
    const auto around_border = [](const QByteArray& before, const QByteArray& word, const QByteArray& after,
                                  int word_start) {
        // The filler is shortened by the length of `before`, so the word starts at word_start
        // whatever stands in front of it. The filler is a letter and therefore never acts as a
        // delimiter.
        QByteArray bytes(word_start - before.size(), 'x');
        bytes += before + word + after;
        // Fills up to 30100 bytes, so the file always has a second, short chunk.
        bytes += QByteArray(chunk + 100 - bytes.size(), 'x');
        return bytes;
    };
    struct Case {
        const char* name;
        QByteArray bytes;
        TSearchStringType type;
        TSearchType search;
        QStringList strings;
        int expected;
    };
    // With chunk - 3 NEEDLE takes bytes 29997 to 30002, three in each chunk. With chunk - 6 it
    // ends on byte 29999 and the byte that decides about the word is the first of the next chunk;
    // with chunk the deciding byte is the last of the previous one. RED replaces the first four
    // bytes without moving GREEN, so st_And must remember a hit from one chunk to the next. In the
    // last case a full chunk is also the end of the file, which has to count as a delimiter.
    const Case cases[] = {
        {"crosses", around_border("", "NEEDLE", "", chunk - 3), sst_Normal, st_Or, {"needle"}, 1},
        {"word crossing", around_border(" ", "NEEDLE", ",", chunk - 3), sst_Word, st_Or, {"needle"}, 1},
        {"word ending at border", around_border(" ", "NEEDLE", " ", chunk - 6), sst_Word, st_Or, {"needle"}, 1},
        {"no word: letter behind", around_border(" ", "NEEDLE", "x", chunk - 6), sst_Word, st_Or, {"needle"}, 0},
        {"suffix: letter behind", around_border("", "NEEDLE", "x", chunk - 6), sst_Suffix, st_Or, {"needle"}, 0},
        {"word starting at border", around_border(" ", "NEEDLE", " ", chunk), sst_Word, st_Or, {"needle"}, 1},
        {"no prefix: letter before", around_border("x", "NEEDLE", " ", chunk), sst_Prefix, st_Or, {"needle"}, 0},
        {"and over two chunks", around_border(" ", "GREEN", " ", chunk + 10).replace(0, 4, "RED "), sst_Word,
         st_And, {"red", "green"}, 1},
        {"not over two chunks", around_border(" ", "GREEN", " ", chunk + 10), sst_Normal, st_Not, {"green"}, 0},
        {"exactly one chunk", QByteArray(chunk - 4, 'x') + "TAIL", sst_Suffix, st_Or, {"tail"}, 1},
    };
    for (const Case& c : cases) {
        const QString path = Make(QString::fromLatin1(c.name), c.bytes);
        TFileScan scan;
        scan.SearchStringType = c.type;
        scan.SearchType = c.search;
        scan.SearchStrings = c.strings;
        QList<int> chunks;
        QObject::connect(&scan, &TFileScan::OnBeforeBufferScan,
                         [&](const QString&, const QByteArray&, const QByteArray&, int n, bool) {
                             // The same chunk number may be reported more than once, so only
                             // different numbers are collected.
                             if (!chunks.contains(n))
                                 chunks << n;
                         });
        // The result says whether the file meets the condition, not whether a string was found:
        // under st_Not a file that holds GREEN gives 0.
        EXPECT_EQ(scan.Search_File(path), c.expected) << c.name;
        // 30100 bytes make two chunks. Carrying bytes over the border must not produce a third.
        EXPECT_LE(chunks.size(), 2) << c.name;
        QFile::remove(path);
    }
}

TEST_F(File_scan_content, AFileThatCannotBeSearchedIsNamedAndTheScanGoesOn) {
    Make(QStringLiteral("a.txt"), "needle");
    ASSERT_EQ(::mkfifo((Root() + QStringLiteral("b.fifo")).toLocal8Bit().constData(), 0644), 0);
    Make(QStringLiteral("c.txt"), "needle");
    TFileScan scan;
    // Without ftSystem the FIFO would be filtered out before the content search and no error line
    // would appear.
    scan.FileType = ftNormal | ftSystem;
    scan.SearchStrings = QStringList{QStringLiteral("needle")};
    // A FIFO is never opened (it would wait for a writer for ever).
    const std::string fifo = (Root() + QStringLiteral("b.fifo")).toStdString();
    test::Fifo_guard guard(fifo, test::Fifo_limit);
    // The error line takes the place the file would have had in the order, and c.txt behind it is
    // still searched.
    EXPECT_EQ(Scan(scan), (QStringList{"a.txt", "*** Error Scanning: " + Root() + "b.fifo", "c.txt"}));
    // -1 tells a file that can't be read from 0, a file that was read and doesn't meet the
    // condition.
    EXPECT_EQ(scan.Search_File(Root() + QStringLiteral("missing")), -1);
    scan.SearchType = st_Not;  // an error stays an error under NOT
    EXPECT_EQ(Scan(scan), QStringList{"*** Error Scanning: " + Root() + "b.fifo"});
    EXPECT_FALSE(guard.Stop()) << test::Fifo_guard::Waited(fifo);
}

// ---- the user tools menu ----

class File_scan_tools_menu : public test::Editor_window {};

TEST_F(File_scan_tools_menu, TheWindowsFileScanListsTheToolsFolderIntoBothRunMenus) {
    const QString tools = User_tools_folder();
    QDir().mkpath(tools + QStringLiteral("/sub"));
    // A folder with a program's name and execute permission. It must not turn up in the menus.
    QDir().mkpath(tools + QStringLiteral("/dir.exe"));
    Write_script(tools + QStringLiteral("/My Tool"), "exit 0\n");
    Write_script(tools + QStringLiteral("/b.EXE"), "exit 0\n");
    Write_script(tools + QStringLiteral("/a-tool"), "exit 0\n");
    Write_script(tools + QStringLiteral("/.hidden"), "exit 0\n");
    Write_script(tools + QStringLiteral("/sub/deeper"), "exit 0\n");
    // Written without execute permission, as the counterpart to the scripts.
    test::Write_bytes(tools + QStringLiteral("/notes.txt"), "no program\n");
    // Has execute bits, so the permission filter alone wouldn't keep it out; its kind has to.
    ASSERT_EQ(::mkfifo((tools + QStringLiteral("/pipe")).toLocal8Bit().constData(), 0755), 0);
    const std::string fifo = (tools + QStringLiteral("/pipe")).toStdString();
    test::Fifo_guard guard(fifo, test::Fifo_limit);  // listed or not, never opened

    // The folder is filled before the window starts, because the menus are read below without
    // being opened and must be complete by then.
    auto form = Start(Work_file(QStringLiteral("P.bas"), "x\r\n"));
    const auto* scan = form->findChild<TFileScan*>(QStringLiteral("FileScan"), Qt::FindDirectChildrenOnly);
    ASSERT_NE(scan, nullptr);
    EXPECT_EQ(scan->FileSpecs, QStringLiteral("*"));
    EXPECT_EQ(scan->FileType, TFileType(ftExecutable));
    EXPECT_FALSE(scan->IncSubDir);
    EXPECT_EQ(scan->Directory, tools + QStringLiteral("/"));
    // The menus have been filled by now, yet the scanner is left with an empty list.
    EXPECT_TRUE(scan->Found_List.isEmpty());
    EXPECT_FALSE(scan->AppendItems);
    EXPECT_TRUE(scan->Idle());

    // Sorted without regard to case: by character codes the "M" of "My Tool" would come before the
    // "a" of "a-tool". Names are shown with their extension. The hidden script and the one in the
    // subfolder are missing.
    const QStringList expected{"a-tool", "b.EXE", "My Tool"};
    for (const Command menu : {Command::Run_Program_Option, Command::PopUp_Menu_RUNLIST}) {
        QStringList captions;
        for (const QAction* item : form->Action(menu)->menu()->actions())
            captions << item->text();
        EXPECT_EQ(captions, expected) << Command_name(menu);
        EXPECT_TRUE(form->Action(menu)->isVisible()) << Command_name(menu);
    }
    QStringList paths;
    for (const QString& name : expected)
        paths << tools + QStringLiteral("/") + name;
    EXPECT_EQ(User_tool_programs(tools), paths);

    // A tool of the list runs and hands its text back.
    Write_script(tools + QStringLiteral("/My Tool"), "printf 'DONE\\n' > \"$(dirname \"$0\")/RES_FILE.TXT\"\n");
    for (QAction* item : form->Action(Command::Run_Program_Option)->menu()->actions())
        if (item->text() == QStringLiteral("My Tool"))
            item->trigger();
    // The result stands in front of the old text, and its line feed has become CR LF like the line
    // ends of the document. It is read straight after trigger(), so the tool must have finished
    // and its text been taken over before that call returns.
    EXPECT_EQ(form->Control()->Text_bytes(), QByteArray("DONE\r\nx\r\n"));
    EXPECT_FALSE(guard.Stop()) << test::Fifo_guard::Waited(fifo);
}

}  // namespace
