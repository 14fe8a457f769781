// TEdPersistent: the editor's history file QUARLO.DAT, held as lines in
// memory and written whole after every section write.
//
// Format: lines ended by CR LF, in sections. A section is its header line
// ("[FindHistory]", "[ReplaceHistory]", "[MRU]"), its entries (newest first)
// and one empty line. A header is the first line equal to it without regard
// to case. Other lines and sections are kept as they stand.
//
// Entries are single lines: a text with a line break is stored as its first
// line, and empty texts and texts that look like a section header
// ("[Name]") are not stored, so an entry can never end or start a section.
//
// Two editors may run on one settings folder (on two displays, or when the
// single-instance guard could not be had): each write reads the file again
// and keeps what the other wrote (Write_Section).
#pragma once

#include "source/Text_list.h"

#include <QString>
#include <QStringList>

namespace quarlo {

class TEdPersistent {
public:
    static constexpr int History_limit = 20;

    // Loads the file when it exists, otherwise writes an empty file there.
    // A file that exists but cannot be read (not a regular file, too large,
    // a dangling link, no permission) is left alone: the store starts empty,
    // Load_Problem says why, and the history is kept in memory only.
    explicit TEdPersistent(QString store_path);

    // Why the file could not be read ("" when it was, or was missing).
    const QString& Load_Problem() const { return Load_Problem_; }

    const QString& Store_Path() const { return Store_Path_; }
    // The lines in memory.
    const Text_list& Lines() const { return Lines_; }

    // The entries of a section: the lines after its header up to the end of
    // the file, an empty line, the next section header or 20 entries.
    const QStringList& Read_Section(const QString& header);
    // Replaces the section by the first `limit` entries of the list (empty
    // ones and unstorable ones skipped) at the end of the file and saves it.
    // Another editor on the same settings may have written the file since
    // this one read or wrote it: under the file's lock (With_file_lock) the
    // file is read again first, every other section is taken as it is now,
    // and this one keeps the entries the other added (Merged_entries).
    // False when the file could not be written (the lines keep the change);
    // true without writing while the store is kept in memory only.
    bool Write_Section(const QString& header, const QStringList& lines, int limit);
    // Drops empty lines at the start and writes the whole file (replaced
    // whole, or left as it was when the write fails).
    bool Save_Store();
    // Why the last write failed ("" after a write that succeeded).
    const QString& Store_Error() const { return Store_Error_; }

    const QStringList& Find_History() { return Read_Section(QStringLiteral("[FindHistory]")); }
    bool Save_Find_History(const QStringList& lines) {
        return Write_Section(QStringLiteral("[FindHistory]"), lines, History_limit);
    }
    const QStringList& Replace_History() { return Read_Section(QStringLiteral("[ReplaceHistory]")); }
    bool Save_Replace_History(const QStringList& lines) {
        return Write_Section(QStringLiteral("[ReplaceHistory]"), lines, History_limit);
    }
    const QStringList& MRU_List() { return Read_Section(QStringLiteral("[MRU]")); }
    bool Save_MRU_List(const QStringList& lines) {
        return Write_Section(QStringLiteral("[MRU]"), lines, History_limit);
    }

    int Last_Search_Options() const { return Last_Search_Options_; }
    const QString& Last_Search_Text() const { return Last_Search_Text_; }
    void Set_Last_Search_Options(int options) { Last_Search_Options_ = options; }
    void Set_Last_Search_Text(const QString& text) { Last_Search_Text_ = text; }

private:
    // Puts the section, as Write_Section describes, into the lines only.
    void Replace_section(const QString& header, const QStringList& lines, int limit);

    QString Store_Path_;
    QString Load_Problem_;
    Text_list Lines_;
    QStringList Section_Scratch;
    int Last_Search_Options_ = 0;
    QString Last_Search_Text_;
    QString Store_Error_;
};

// True for a line of the form "[Name]" (a letter or "_" first, then letters,
// digits, "_" or blanks): such a line is taken for a section header.
bool Is_section_header_line(const QString& line);
// The form in which a text is stored as an entry: its first line; "" when it
// cannot be stored.
QString Storable_entry(const QString& text);

// The entries of a section that this editor writes as `ours` when the file
// holds `theirs` and this editor last saw `known` there: each entry once
// (as stored), ours not in `known` first (the newest), then those of
// `theirs` that this editor never saw (another editor's), then the rest of
// ours. An entry this editor saw and dropped stays dropped.
QStringList Merged_entries(const QStringList& ours, const QStringList& known, const QStringList& theirs);

}  // namespace quarlo
