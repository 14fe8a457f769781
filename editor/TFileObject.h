// TFileObject: one open document of the editor. Its text store (text, undo history, save point, bookmarks and marks) is in
// the editor control while the document is current, and kept by the
// document otherwise; taking and restoring the state swap stores, never
// copy text. Selection, top line and wrap state are kept beside it.
#pragma once

#include "Text_store.h"
#include "source/File_replace.h"

#include <QByteArray>
#include <QString>

#include <functional>

#include <optional>

namespace quarlo {

class Syntax_memo;

inline const QString No_name = QStringLiteral("No_name.bas");

// What identifies one version of a file on disk: its size and modification
// time (nanoseconds). Nothing when the file does not exist.
struct Disk_version {
    long long size = 0;
    long long modified = 0;
    friend bool operator==(const Disk_version&, const Disk_version&) = default;
};
std::optional<Disk_version> Disk_version_of(const QString& path);

// The line end a text was opened with: the first line end in its bytes, LF
// when it has none (and for a new text).
QByteArray Line_end_of(const QByteArray& bytes);
// The text with every line end (CR LF, LF or a lone CR) written as `line_end`.
QByteArray With_line_ends(const QByteArray& bytes, const QByteArray& line_end);

class TFileObject {
public:
    TFileObject() = default;

    Text_store Text_Store;
    int Selection_Anchor = 0;
    int Selection_Caret = 0;
    int Top_Line = 1;
    QString Parser_Name;
    QString File_Name = No_name;
    // Whether the text differed from its last load or save when the state
    // was taken (the store's save point).
    bool Store_Modified = false;
    QString Font_Name = QStringLiteral("Courier New");
    int Font_Size = 10;
    int Character_Set = 1;
    int Client_Width = 0;
    int Wrap_Column = 0;
    bool Word_Wrap = false;
    bool Marks = false;
    // The line end the file had when opened; the file is written with it.
    QByteArray Line_End = "\n";
    // The file as it was when loaded or last saved (nothing for a new text),
    // and a later version the user chose not to reload.
    std::optional<Disk_version> Loaded_Version;
    std::optional<Disk_version> Declined_Version;
    // The file as a save written in place left it when one of its steps
    // failed: part of the new text over the old. Its old text is in the
    // back-up copy, which the next save of that version keeps (and does not
    // replace by the cut file).
    std::optional<Disk_version> Cut_Version;
    // The file was loaded or saved and has since gone from the disk (deleted
    // or moved away), and the editor has noted it: the text counts as
    // modified, so that Save writes it back.
    bool Gone_From_Disk = false;

    // Puts the file's bytes into the control as a fresh text with no undo
    // history and takes the state. The caller has read the file.
    void Load_Into_Memo(const QString& file_name, const QByteArray& bytes, Syntax_memo& control);
    void Save_State(Syntax_memo& control);
    void Restore_State(Syntax_memo& control);
    // A fresh, empty text for a new document; takes the state.
    void Clear_Into_Memo(Syntax_memo& control);
    // The bytes a save writes: the control's text with the document's line
    // ends.
    QByteArray File_bytes(const Syntax_memo& control) const;
    // Writes `bytes` (File_bytes of the control) as the whole file, replaced
    // atomically (with File_identity::Keep, written in place where a rename
    // would change the file's owner, group or links: the caller has kept
    // the old bytes first), marks the control's save point and notes the
    // file's new version. On failure the document does not change and the
    // error text is returned in `error`.
    bool Save_To_File(const QString& file_name, const QByteArray& bytes, Syntax_memo& control, QString& error,
                      File_identity identity = File_identity::Replace);

    // True when the text differs from its last load or save (the control's
    // text for the current document, the own store for another one), or
    // from a newer version on disk that the user chose not to reload.
    bool Is_Modified(const Syntax_memo* control) const;
    bool Store_Is_Modified() const { return Store_Modified || Declined_Version.has_value() || Gone_From_Disk; }

    // True when the file exists and is not the version that was loaded or
    // last saved (someone else wrote it since).
    bool Changed_On_Disk() const;
    // True when the file was loaded or saved and is no longer on the disk as
    // a file.
    bool Missing_On_Disk() const;
    // Puts the file's new bytes into the control in place of its text as one
    // undo step, so that Undo brings the editor's text back; the reloaded
    // text is the save point. The document must be the current one.
    void Reload_Into_Memo(const QByteArray& bytes, Syntax_memo& control);
};

// What a write does with a link at the file's name. The document's own file
// is written where the link leads (the link stays), and only when the user
// may write it. A file the editor derives from it (the back-up copy, the
// tools' result file, the assembler file) is the editor's own and takes the
// name itself: whatever entry holds it, a link (dangling or not), a FIFO or
// another file, whatever its permissions, is replaced and never written
// through.
enum class At_link { Write_target, Replace_entry };

// The entry a write to `path` replaces: the name itself, or with
// At_link::Write_target the file its links lead to (a link whose target
// does not exist leads to that target's name).
QString Entry_written(const QString& path, At_link at_link);

// Writes bytes to a file through a temporary file in its folder, synced to
// the disk, and a rename over the name; "" or the error. On any failure
// (write, sync, close or rename: a full disk, a quota, an I/O error) the
// old file keeps its bytes and no temporary file stays. A folder under the
// name is refused, and with At_link::Write_target a regular file the user
// may not write (Unwritable_reason). With File_identity::Keep a file whose
// owner, group or links a rename would change is written in place instead
// (Replace_file).
QString Write_file_atomically(const QString& path, const QByteArray& bytes, At_link at_link, File_mode mode = {},
                              File_identity identity = File_identity::Replace);

// The same, for a file written as it is made: `write` writes into the open
// descriptor of the new file and returns 0 or an errno (ECANCELED when the
// user stopped it: then "" is not returned, and nothing is replaced).
QString Write_file_atomically(const QString& path, const std::function<int(int fd)>& write, At_link at_link,
                              File_mode mode = {}, File_identity identity = File_identity::Replace);

// Why the user's file at `path` (or where its links lead) may not be
// written: the system's reason when it is a regular file the user has no
// right to write, else "".
QString Unwritable_reason(const QString& path);

}  // namespace quarlo
