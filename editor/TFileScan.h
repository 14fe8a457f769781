// TFileScan: a non-visual component that lists the files of a folder that
// match one or more name patterns and, optionally, attribute, size, age and
// date conditions and a content search, one text line per file in
// `Found_List`. The editor's main window holds one, "FileScan", for the user
// tools menu.
//
// A scan runs inside the call that starts it (`Set_StartScan(true)`) and
// keeps the application responsive by processing pending events after each
// file and each chunk of a content search. A scan started while one runs
// (from such an event) returns at once; `Cancel_scan` ends a running scan
// after the file in hand.
//
// Names and patterns: `FileSpecs` holds patterns separated by ";", each with
// the wildcards "*" and "?", matched against file names without regard to
// case. Within a pattern the entries come in name order (case ignored); a
// file that several patterns match is listed once, at the first.
//
// Attributes, in their Linux form:
//   hidden     the name starts with "."
//   system     not a regular file or folder: a FIFO, socket, device or a
//              symbolic link that leads nowhere
//   read-only  no one has write permission (what "chmod a-w" makes)
//   executable the user may run it
// Hidden and system entries are found only when `ftHidden` and `ftSystem`
// are in `FileType` (everything else is always a candidate, as `ftNormal`
// says); `ftReadOnly` and `ftExecutable` narrow the list to files that have
// every one of those named. `ftVolumeID` and `ftArchive` have no Linux
// counterpart and change nothing. For subfolders (`IncSubDir`), `dtHidden`
// lets the scan into hidden folders and `dtReadOnly` narrows it to read-only
// ones (`dtSystem` and `dtArchive` change nothing); symbolic links to
// folders are never followed (no loops).
//
// A found file's line: the folder (ending in "/") and the name, or the name
// alone without `IncDirName`; then, each after two spaces, with `ShowSize`
// the size with "," between thousands right-aligned in 12 characters; with
// `ShowDate` the modification date "yyyy/mm/dd" right-aligned in 10, two
// spaces and the time "hh:mm:ss"; with `ShowAttr` the six letters R
// (read-only), H (hidden), S (system), V (volume label, never on Linux),
// D (folder), A (archive, never on Linux), each its letter or "-".
//
// Content search: the file's bytes are searched for each of
// `SearchStrings` (their characters taken as bytes, Latin-1), in exact case
// with `CaseSense`, otherwise with a to z and A to Z alike. `sst_Word`,
// `sst_Prefix` and `sst_Suffix` need a delimiter (or the file's start, end
// or a zero byte) before and/or after the hit. `st_Or`: one string found is
// enough; `st_And`: every string must be found; `st_Not`: none may be.
#pragma once

#include <QByteArray>
#include <QFileInfo>
#include <QFlags>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <functional>
#include <stdexcept>

class QDate;
class QDateTime;
class QLabel;

namespace quarlo {

// A start or end date property set to a value out of its range.
class EInvalidStartEndDate : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

enum TFileTypeItem : unsigned {
    ftReadOnly = 1u << 0,
    ftHidden = 1u << 1,
    ftSystem = 1u << 2,
    ftVolumeID = 1u << 3,
    ftArchive = 1u << 4,
    ftNormal = 1u << 5,
    ftExecutable = 1u << 6,
};
Q_DECLARE_FLAGS(TFileType, TFileTypeItem)
Q_DECLARE_OPERATORS_FOR_FLAGS(TFileType)

enum TDirTypeItem : unsigned {
    dtReadOnly = 1u << 0,
    dtHidden = 1u << 1,
    dtSystem = 1u << 2,
    dtArchive = 1u << 3,
};
Q_DECLARE_FLAGS(TDirType, TDirTypeItem)
Q_DECLARE_OPERATORS_FOR_FLAGS(TDirType)

enum TSearchStringType { sst_Normal, sst_Word, sst_Prefix, sst_Suffix };
enum TSearchType { st_And, st_Or, st_Not };
// How a file's size or age is compared with `FileSize` or `FileAge`.
enum TFileCompareType {
    fctNone,
    fctEqual,
    fctGreaterThan,
    fctLessThan,
    fctGreaterThanOrEqual,
    fctLessThanOrEqual,
};

class TFileScan : public QObject {
    Q_OBJECT
public:
    // With a widget as owner, `CurrInfoLabel` starts as the owner's last
    // label among its direct children (none when it has none).
    explicit TFileScan(QObject* owner = nullptr);

    // Settings.
    QString Directory = QStringLiteral("/");   // the folder to scan
    QString FileSpecs = QStringLiteral("*");   // patterns separated by ";"
    TFileType FileType = ftNormal;
    TDirType DirType;
    bool IncSubDir = true;
    bool SearchAllDrives = false;              // every mounted file system's root instead
    // The roots SearchAllDrives scans (the mounted file systems' roots;
    // settable so that a test can name folders of its own).
    std::function<QStringList()> Mounted_roots = Mounted_volume_roots;
    QStringList SearchStrings;                 // empty or the single "*": no content search
    TSearchStringType SearchStringType = sst_Normal;
    TSearchType SearchType = st_Or;
    bool CaseSense = false;
    qint64 FileSize = 0;                       // bytes
    TFileCompareType FileSizeComp = fctNone;
    int FileAge = 0;                           // days
    TFileCompareType FileAgeComp = fctNone;
    int MatchLimit = 0;                        // 0: no limit
    bool IncDirName = true;
    bool ShowSize = false;
    bool ShowDate = false;
    bool ShowAttr = false;
    bool AppendItems = false;                  // a scan adds to Found_List instead of clearing it
    QPointer<QLabel> CurrInfoLabel;            // shows the file being examined

    // The date window (0 = not set). Both years set: only files modified
    // after the start date and before the end date (midnight each) are
    // listed. The setters refuse values out of range with
    // EInvalidStartEndDate; setting the value a property has does nothing.
    int StartYear() const { return Start_year; }
    int StartMonth() const { return Start_month; }
    int StartDay() const { return Start_day; }
    int EndYear() const { return End_year; }
    int EndMonth() const { return End_month; }
    int EndDay() const { return End_day; }
    void Set_StartYear(int year);
    void Set_StartMonth(int month);
    void Set_StartDay(int day);
    void Set_EndYear(int year);
    void Set_EndMonth(int month);
    void Set_EndDay(int day);

    // Setting it to true runs a whole scan; false does nothing. It always
    // reads false.
    bool StartScan() const { return false; }
    void Set_StartScan(bool start);
    // Ends a running scan after the file in hand.
    void Cancel_scan();

    // The result, read and cleared by the owner.
    QStringList Found_List;
    // False while a folder scan runs.
    bool Idle() const { return Idle_state; }

    static const QByteArray Before_Delimiters;
    static const QByteArray After_Delimiters;
    static bool Is_Leap_Year(int year);
    // The root folder of every mounted file system that is ready.
    static QStringList Mounted_volume_roots();

    // The steps of a scan. Scan_Directory scans one folder (and below it
    // with IncSubDir); a date window that is no valid date throws
    // std::invalid_argument at the first file examined. Search_File returns
    // 1 when the file matches the content search, 0 when not, -1 when it
    // cannot be opened (or is no regular file) and -2 when reading fails.
    // Scan_Buffer returns 1 when the string is in the buffer, 0 when not;
    // `at_file_start` and `at_file_end` say whether the buffer's edges are
    // the file's (a hit that needs a delimiter beyond an edge that is not
    // is judged in the neighbouring buffer).
    void Scan_Directory(const QString& folder);
    void Scan_All_Drives();
    int Search_File(const QString& path);
    int Scan_Buffer(const QByteArray& buffer, const QByteArray& search_string, bool at_file_start = true,
                    bool at_file_end = true) const;
    // Whether a hit of `length` bytes at `hit` in `piece` stands within the
    // delimiters that the search string type asks for; an edge of the
    // piece counts as a delimiter where `start_bound` or `end_bound` says so.
    bool Match_Boundaries(const QByteArray& piece, qsizetype hit, qsizetype length, bool start_bound,
                          bool end_bound) const;

    // The found-list line of a file (without the folder when IncDirName is
    // off).
    QString Found_line(const QString& folder, const QFileInfo& entry) const;

    // "  *** Search Match Limit has been meet!  Search Stopped."
    static const QString Match_limit_line;
    // "*** Error Scanning: " followed by the file's path.
    static const QString Error_scanning_prefix;

signals:
    void OnFoundFile(const QString& folder, const QFileInfo& entry);
    void OnFoundDirectory(const QString& folder, const QFileInfo& entry);
    void OnStartSearch();
    void OnEndSearch();
    void OnBeforeBufferScan(const QString& file_name, const QByteArray& search_string, const QByteArray& buffer,
                            int chunk, bool case_sense);
    void OnAfterBufferScan(const QString& file_name, const QByteArray& search_string, const QByteArray& buffer,
                           int chunk, bool case_sense, bool matched);

private:
    void Scan_folder(const QString& folder, const QDate& today);
    // Tests one listed file and adds its line when it passes.
    void Examine_file(const QString& folder, const QFileInfo& entry, const QDate& today);
    bool Date_window_excludes(const QDateTime& modified);
    bool File_type_accepts(const QFileInfo& entry) const;
    bool Dir_type_accepts(const QFileInfo& entry) const;
    bool Content_search_wanted() const;
    static void Process_events();

    int Start_year = 0, Start_month = 0, Start_day = 0;
    int End_year = 0, End_month = 0, End_day = 0;
    bool Idle_state = true;
    bool Stopped = false;  // match limit met or scan cancelled
};

// The whole days from a file's modification time (local) to the end of
// `today` (today + 0.99999 days), truncated: a file of today is 0 days old,
// one of yesterday 23:59 is 1.
int File_age_days(const QDateTime& modified, const QDate& today);

}  // namespace quarlo
