// TFileScan: the folder scan, its filters, the content search and the
// found-list lines (contract in TFileScan.h).
#include "TFileScan.h"

#include "Search_engine.h"

#include <QCoreApplication>
#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QSet>
#include <QStorageInfo>
#include <QTime>
#include <QWidget>

#include <algorithm>

namespace quarlo {

namespace {

constexpr qint64 Chunk_size = 30000;        // bytes read at a time by the content search
constexpr qint64 Day_ms = 86400000;
constexpr qint64 End_of_day_ms = 86399136;  // 0.99999 days

// With fctNone the filter is off and accepts whatever value it is given, as does a value outside
// the enumeration.
bool Compare(qint64 value, qint64 against, TFileCompareType how) {
    switch (how) {
        case fctNone: return true;
        case fctEqual: return value == against;
        case fctGreaterThan: return value > against;
        case fctLessThan: return value < against;
        case fctGreaterThanOrEqual: return value >= against;
        case fctLessThanOrEqual: return value <= against;
    }
    return true;
}

int Days_in_month(int month, int year) {
    static constexpr int days[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12)
        return 31;  // month not set: any day of a month
    // A year of 0, meaning not set, passes the leap year rule (0 divides by 400), so February 29
    // is accepted while the year is still open.
    return month == 2 && TFileScan::Is_Leap_Year(year) ? 29 : days[month - 1];
}

// Midnight of a date window's end, or std::invalid_argument when the three
// numbers make no date.
QDateTime Date_at_midnight(int year, int month, int day) {
    const QDate date(year, month, day);
    // A year set without month or day ends here too, since month 0 and day 0 make no date.
    if (!date.isValid())
        throw std::invalid_argument("Invalid argument to date encode");
    return QDateTime(date, QTime(0, 0));
}

// The size with "," between thousands.
QString Grouped(qint64 size) {
    QString digits = QString::number(size);
    // Commas go in from the right, so the positions still to come do not shift: 1234567 becomes
    // 1234,567 at 4 and 1,234,567 at 1. With 123456 the loop stops at 0, which avoids a leading
    // comma.
    for (qsizetype at = digits.size() - 3; at > 0; at -= 3)
        digits.insert(at, QLatin1Char(','));
    return digits;
}

// Read-only means that nobody has a write bit, neither owner, group nor others. It does not ask
// whether the current user may write.
bool Is_read_only(const QFileInfo& entry) {
    return (entry.permissions() & (QFile::WriteOwner | QFile::WriteGroup | QFile::WriteOther)) == 0;
}

// On Unix this covers FIFOs, sockets and devices, and also a link whose target does not exist.
bool Is_system(const QFileInfo& entry) { return !entry.isFile() && !entry.isDir(); }

// Sets the idle flag again on every way out of Scan_Directory, an exception from Date_at_midnight
// included. Otherwise one failed scan would block the later ones.
struct Idle_guard {
    bool& idle;
    ~Idle_guard() { idle = true; }
};

}  // namespace

// The two sets differ: a comma or full stop may follow a word but does not count as a boundary
// before it. So "END," can match as a word while ",END" cannot.
const QByteArray TFileScan::Before_Delimiters = QByteArrayLiteral(" \t\r\n");
const QByteArray TFileScan::After_Delimiters = QByteArrayLiteral(" ,.\t\r\n");
const QString TFileScan::Match_limit_line = QStringLiteral("  *** Search Match Limit has been meet!  Search Stopped.");
const QString TFileScan::Error_scanning_prefix = QStringLiteral("*** Error Scanning: ");

// When the owner is a widget, the last label among its direct children shows the file being
// examined. Without such a label the scan runs with no display.
TFileScan::TFileScan(QObject* owner) : QObject(owner) {
    if (auto* form = qobject_cast<QWidget*>(owner)) {
        const QList<QLabel*> labels = form->findChildren<QLabel*>(QString(), Qt::FindDirectChildrenOnly);
        if (!labels.isEmpty())
            CurrInfoLabel = labels.last();
    }
}

bool TFileScan::Is_Leap_Year(int year) { return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0); }

// Measures from near the end of today back to the file's time and drops the fraction. A file
// changed today at 10:00 gives 86399136 - 36000000 ms, which is 0 days; one from noon yesterday
// gives 129599136 ms, which is 1. Because of the truncation toward zero, a file dated tomorrow at
// 10:00 also gives 0, and one dated a day later gives -1.
int File_age_days(const QDateTime& modified, const QDate& today) {
    const QDateTime local = modified.toLocalTime();
    const qint64 ms = (today.toJulianDay() - local.date().toJulianDay()) * Day_ms + End_of_day_ms
                      - local.time().msecsSinceStartOfDay();
    return static_cast<int>(ms / Day_ms);  // truncated toward zero
}

// ---- the date window ----

void TFileScan::Set_StartYear(int year) {
    if (year == Start_year)
        return;
    // 0 stands for a year that is not set. A refused value throws before the assignment, so the
    // old one stays.
    if (year != 0 && year <= 1900)
        throw EInvalidStartEndDate("Invalid Start Year: Year Must be > 1900 - Or Equal 0");
    Start_year = year;
}

void TFileScan::Set_StartMonth(int month) {
    if (month == Start_month)
        return;
    if (month < 0 || month > 12)
        throw EInvalidStartEndDate("Invalid Start Month: Month Must be 0 < Month > 13 - Or Equal to 0");
    Start_month = month;
}

void TFileScan::Set_StartDay(int day) {
    if (day == Start_day)
        return;
    // The limit comes from the month and year set so far, so those should be set before the day.
    // Changing them later does not check the day again; a day 31 left over with month 4 is found
    // out by Date_at_midnight during the scan.
    if (day < 0 || day > Days_in_month(Start_month, Start_year))
        throw EInvalidStartEndDate("Invalid Start Day: Day Must be 0 > Day < (Max for Month)");
    Start_day = day;
}

void TFileScan::Set_EndYear(int year) {
    if (year == End_year)
        return;
    if (year != 0 && year <= 1900)
        throw EInvalidStartEndDate("Invalid End Year: Year Must be > 1900 or Equal 0");
    End_year = year;
}

void TFileScan::Set_EndMonth(int month) {
    if (month == End_month)
        return;
    if (month < 0 || month > 12)
        throw EInvalidStartEndDate("Invalid End Month: Month Must be 0 < Month > 13 - Or Equal to 0");
    End_month = month;
}

void TFileScan::Set_EndDay(int day) {
    if (day == End_day)
        return;
    // As for the start day, the end month and year have to be set first for the right limit to
    // apply.
    if (day < 0 || day > Days_in_month(End_month, End_year))
        throw EInvalidStartEndDate("Invalid End Day: Day Must be 0 > Day < (Max for Month)");
    End_day = day;
}

bool TFileScan::Date_window_excludes(const QDateTime& modified) {
    // An end without a start: the window opens at 1900-01-01.
    if (End_year != 0 && Start_year == 0) {
        // The filled-in start is stored in the object and still holds for later scans.
        Start_year = 1900;
        Start_month = 1;
        Start_day = 1;
    }
    // The window needs both ends: a start without an end excludes nothing.
    if (Start_year == 0 || End_year == 0)
        return false;
    const QDateTime start = Date_at_midnight(Start_year, Start_month, Start_day);
    const QDateTime end = Date_at_midnight(End_year, End_month, End_day);
    const QDateTime local = modified.toLocalTime();
    // Both ends are exclusive and lie at midnight. A window from March 1 to March 5 takes files
    // from just after 00:00 on the 1st to just before 00:00 on the 5th, so a file from noon on the
    // 5th is out.
    return !(local > start && local < end);
}

// ---- the scan ----

void TFileScan::Set_StartScan(bool start) {
    // A scan asked for while one runs (from an event processed during it)
    // would clear the list under it: it returns at once.
    if (!start || !Idle_state)
        return;
    if (!AppendItems)
        Found_List.clear();
    // The whole scan runs inside this call, between the two signals. A scan that was stopped
    // returns normally, so OnEndSearch follows it as well.
    emit OnStartSearch();
    if (SearchAllDrives)
        Scan_All_Drives();
    else
        Scan_Directory(Directory);
    emit OnEndSearch();
}

// Just raises a flag, which the scan looks at after each file and between two chunks of a content
// search. The call can arrive during a scan because Process_events handles waiting events. With no
// scan running it does nothing, and Scan_Directory clears the flag at its start.
void TFileScan::Cancel_scan() {
    if (!Idle_state)
        Stopped = true;
}

QStringList TFileScan::Mounted_volume_roots() {
    QStringList roots;
    // Volumes that are not ready are left out.
    for (const QStorageInfo& volume : QStorageInfo::mountedVolumes())
        if (volume.isValid() && volume.isReady())
            roots << volume.rootPath();
    return roots;
}

void TFileScan::Scan_All_Drives() {
    QStringList roots = Mounted_roots();
    roots.sort();
    roots.removeDuplicates();
    const bool append = AppendItems;
    AppendItems = true;
    for (const QString& root : roots) {
        Scan_Directory(root);
        // The test has to come before the next root, because Scan_Directory clears Stopped when it
        // starts; without it a cancel would end one volume and the scan would go on with the next.
        if (Stopped)
            break;
    }
    AppendItems = append;
}

void TFileScan::Scan_Directory(const QString& folder) {
    if (!Idle_state)
        return;
    Idle_state = false;
    Idle_guard guard{Idle_state};
    Stopped = false;
    QString path = folder;
    // Scan_folder joins folder and file name by plain concatenation and relies on this closing
    // slash.
    if (!path.endsWith(QLatin1Char('/')))
        path += QLatin1Char('/');
    // The date is taken once, so that a scan running past midnight measures all its files against
    // the same day.
    Scan_folder(path, QDate::currentDate());
}

// Goes through the files of a folder first, pattern by pattern, and then into its subfolders,
// depth first. A folder that does not exist is passed over without an error line.
void TFileScan::Scan_folder(const QString& folder, const QDate& today) {
    const QDir dir(folder);
    if (!dir.exists())
        return;
    QSet<QString> listed;
    const QStringList patterns = FileSpecs.split(QLatin1Char(';'), Qt::SkipEmptyParts);
    for (const QString& pattern : patterns) {
        const QString trimmed = pattern.trimmed();
        if (trimmed.isEmpty())
            continue;
        // Hidden and system entries are requested here whatever the settings, and
        // File_type_accepts sorts them out below.
        const QFileInfoList entries = dir.entryInfoList({trimmed}, QDir::Files | QDir::Hidden | QDir::System,
                                                        QDir::Name | QDir::IgnoreCase);
        for (const QFileInfo& entry : entries) {
            if (listed.contains(entry.fileName()) || !File_type_accepts(entry))
                continue;
            // A file that fits several patterns is examined once, at the first of them: with
            // "*.bas;a*" the file a.bas is not listed a second time.
            listed.insert(entry.fileName());
            Examine_file(folder, entry, today);
            Process_events();
            if (Stopped)
                return;
            // The limit counts lines of the list, including error lines and those kept from
            // earlier scans under AppendItems. The notice comes on top, so a limit of 100 reached
            // from an empty list leaves 101 lines. A limit of 0 or less is no limit.
            if (MatchLimit > 0 && Found_List.size() >= MatchLimit) {
                Found_List << Match_limit_line;
                Stopped = true;
                return;
            }
        }
    }
    if (!IncSubDir)
        return;
    const QFileInfoList folders =
        dir.entryInfoList(QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase);
    for (const QFileInfo& entry : folders) {
        // Linked folders are not entered, since a link to a parent folder would lead the recursion
        // round in a circle. A folder refused here takes its whole subtree with it.
        if (entry.isSymLink() || !Dir_type_accepts(entry))
            continue;
        emit OnFoundDirectory(folder, entry);
        Scan_folder(folder + entry.fileName() + QLatin1Char('/'), today);
        if (Stopped)
            return;
    }
}

// The flags work in two ways: ftHidden and ftSystem let in entries that are otherwise refused,
// while ftReadOnly and ftExecutable narrow the result to entries having that property.
bool TFileScan::File_type_accepts(const QFileInfo& entry) const {
    if (entry.isHidden() && !FileType.testFlag(ftHidden))
        return false;
    if (Is_system(entry) && !FileType.testFlag(ftSystem))
        return false;
    if (FileType.testFlag(ftReadOnly) && !Is_read_only(entry))
        return false;
    if (FileType.testFlag(ftExecutable) && !entry.isExecutable())
        return false;
    return true;
}

bool TFileScan::Dir_type_accepts(const QFileInfo& entry) const {
    if (entry.isHidden() && !DirType.testFlag(dtHidden))
        return false;
    if (DirType.testFlag(dtReadOnly) && !Is_read_only(entry))
        return false;
    return true;
}

// An empty list or a single "*" means that any content will do, and the file is not opened.
bool TFileScan::Content_search_wanted() const {
    return !SearchStrings.isEmpty() && SearchStrings != QStringList{QStringLiteral("*")};
}

// The filters run from cheap to costly: size, age and date come from the directory entry, and the
// content is read only when these have let the file through.
void TFileScan::Examine_file(const QString& folder, const QFileInfo& entry, const QDate& today) {
    if (CurrInfoLabel) {
        CurrInfoLabel->setText(folder + entry.fileName() + QString(78, QLatin1Char(' ')));
        // repaint draws at once; a plain update would wait for the event loop, which gets its turn
        // only after this file.
        CurrInfoLabel->repaint();
    }
    bool excluded = !Compare(entry.size(), FileSize, FileSizeComp);
    if (!excluded && FileAgeComp != fctNone)
        excluded = !Compare(File_age_days(entry.lastModified(), today), FileAge, FileAgeComp);
    if (Date_window_excludes(entry.lastModified()))
        excluded = true;
    if (!excluded && Content_search_wanted()) {
        const int result = Search_File(folder + entry.fileName());
        // 0 is no match, or a search the user stopped; a negative result is a file that could not
        // be read. The latter leaves an error line in the list but sends no OnFoundFile.
        if (result <= 0)
            excluded = true;
        if (result < 0)
            Found_List << Error_scanning_prefix + folder + entry.fileName();
    }
    if (excluded)
        return;
    emit OnFoundFile(folder, entry);
    Found_List << Found_line(folder, entry);
}

// Builds the line in fixed columns for the parts that are switched on. A size of 1234 becomes
// "1,234" behind seven blanks, after the two that separate the columns. A value wider than its
// column is not cut but pushes the rest to the right.
QString TFileScan::Found_line(const QString& folder, const QFileInfo& entry) const {
    QString line = IncDirName ? folder + entry.fileName() : entry.fileName();
    if (ShowSize)
        line += QStringLiteral("  ") + Grouped(entry.size()).rightJustified(12);
    if (ShowDate) {
        const QDateTime modified = entry.lastModified().toLocalTime();
        const QDate date = modified.date();
        const QTime time = modified.time();
        const QString day = QString::asprintf("%4.2d/%2.2d/%2.2d", date.year(), date.month(), date.day());
        const QString clock = QString::asprintf("%2.2d:%2.2d:%2.2d", time.hour(), time.minute(), time.second());
        line += QStringLiteral("  ") + day.rightJustified(10) + QStringLiteral("  ") + clock.rightJustified(8);
    }
    if (ShowAttr) {
        // Six places follow, each a letter or "-": a hidden file that nobody may write shows
        // "RH----".
        line += QStringLiteral("  ");
        line += Is_read_only(entry) ? QLatin1Char('R') : QLatin1Char('-');
        line += entry.isHidden() ? QLatin1Char('H') : QLatin1Char('-');
        line += Is_system(entry) ? QLatin1Char('S') : QLatin1Char('-');
        line += QLatin1Char('-');  // volume label
        line += entry.isDir() ? QLatin1Char('D') : QLatin1Char('-');
        line += QLatin1Char('-');  // archive
    }
    return line;
}

// Events handled here may call back into this object; Idle_state keeps such a call from starting a
// second scan.
void TFileScan::Process_events() {
    if (QCoreApplication::instance() != nullptr)
        QCoreApplication::processEvents();
}

// ---- the content search ----

int TFileScan::Search_File(const QString& path) {
    // Only regular files are read: a FIFO or a device would never end.
    if (!QFileInfo(path).isFile())
        return -1;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return -1;
    QByteArrayList remaining;
    qsizetype longest = 0;
    for (const QString& string : SearchStrings) {
        // The file's bytes are compared with the Latin-1 form of each string.
        remaining << string.toLatin1();
        longest = std::max(longest, remaining.last().size());
    }
    // The end of one chunk goes before the next, so that a string crossing
    // the border is found with the byte before it.
    const qsizetype carried = longest + 1;
    QByteArray buffer;
    bool at_file_start = true;
    for (int chunk = 1;; ++chunk) {
        const QByteArray data = file.read(Chunk_size);
        if (file.error() != QFileDevice::NoError)
            return -2;
        // An empty file still passes through the loop once, so the signals are sent and st_Not can
        // accept it.
        if (data.isEmpty() && !at_file_start)
            break;
        const bool at_file_end = data.size() < Chunk_size || file.atEnd();
        buffer += data;
        // Under st_And a string found is struck from the list; the file
        // matches when none is left.
        for (qsizetype i = 0; i < remaining.size();) {
            const QByteArray wanted = remaining[i];
            emit OnBeforeBufferScan(path, wanted, buffer, chunk, CaseSense);
            const bool hit = Scan_Buffer(buffer, wanted, at_file_start, at_file_end) > 0;
            // Under st_And the last argument is true only for the string that completes the set:
            // with two strings left, a hit still reports false.
            emit OnAfterBufferScan(path, wanted, buffer, chunk, CaseSense,
                                   SearchType == st_And ? hit && remaining.size() == 1 : hit);
            // Outside st_And the first hit settles the file: st_Not refuses it, the others accept
            // it, and the rest is not read.
            if (hit && SearchType != st_And)
                return SearchType == st_Not ? 0 : 1;
            if (hit)
                remaining.removeAt(i);
            else
                ++i;
        }
        // The strings may have been found in different chunks, as `remaining` lasts for the whole
        // file.
        if (SearchType == st_And && remaining.empty())
            return 1;
        if (at_file_end)
            break;
        buffer = buffer.right(carried);
        at_file_start = false;
        Process_events();
        // A stopped search counts as no match, even under st_Not, where the unread rest could
        // still hold the string.
        if (Stopped)
            return 0;
    }
    return SearchType == st_Not ? 1 : 0;
}

int TFileScan::Scan_Buffer(const QByteArray& buffer, const QByteArray& search_string, bool at_file_start,
                           bool at_file_end) const {
    // An empty string is never found. Under st_And it therefore stays in the list and the file
    // cannot match.
    if (search_string.isEmpty())
        return 0;
    const QByteArray wanted = CaseSense ? search_string : Upper_ascii(search_string);
    const QByteArray text = CaseSense ? buffer : Upper_ascii(buffer);
    // The buffer is a run of zero-terminated pieces, each searched alone.
    qsizetype begin = 0;
    // For "ab\0cd" the pieces are 0 to 2 and 3 to 5; then `begin` is 6, beyond the size of 5, and
    // the loop ends. Empty pieces between neighbouring zeros are skipped.
    while (begin <= text.size()) {
        qsizetype end = text.indexOf('\0', begin);
        if (end < 0)
            end = text.size();
        if (end > begin) {
            const QByteArray piece = text.sliced(begin, end - begin);
            // A zero byte next to a piece counts as a boundary. The outer edges of the buffer do
            // so only where they are the edges of the file, since elsewhere the neighbouring byte
            // is not in view.
            const bool start_bound = begin > 0 || at_file_start;
            const bool end_bound = end < text.size() || at_file_end;
            // The search goes on after a hit with wrong boundaries: for the word "cat" in "concat
            // cat" the hit at 3 fails because of the "n" before it, and the one at 7 is then
            // tried.
            for (qsizetype hit = piece.indexOf(wanted); hit >= 0; hit = piece.indexOf(wanted, hit + 1))
                if (SearchStringType == sst_Normal
                    || Match_Boundaries(piece, hit, wanted.size(), start_bound, end_bound))
                    return 1;
        }
        begin = end + 1;
    }
    return 0;
}

bool TFileScan::Match_Boundaries(const QByteArray& piece, qsizetype hit, qsizetype length, bool start_bound,
                                 bool end_bound) const {
    // A hit at the edge of the piece has no byte to test, so the caller's bound decides in its
    // place; this also keeps the index within the piece.
    const bool before_ok = hit == 0 ? start_bound : Before_Delimiters.contains(piece[hit - 1]);
    const qsizetype after = hit + length;
    const bool after_ok = after == piece.size() ? end_bound : After_Delimiters.contains(piece[after]);
    switch (SearchStringType) {
        case sst_Normal: return true;
        case sst_Prefix: return before_ok;
        case sst_Suffix: return after_ok;
        case sst_Word: return before_ok && after_ok;
    }
    return false;
}

}  // namespace quarlo
