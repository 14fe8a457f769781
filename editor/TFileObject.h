// TFileObject: one open document of the editor. Its text store (text, undo history, save point, bookmarks and marks) is in
// the editor control while the document is current, and kept by the
// document otherwise; taking and restoring the state swap stores, never
// copy text. Selection, top line and wrap state are kept beside it.
#pragma once

#include "Text_store.h"

#include <QByteArray>
#include <QString>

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

    // Puts the file's bytes into the control as a fresh text with no undo
    // history and takes the state. The caller has read the file.
    void Load_Into_Memo(const QString& file_name, const QByteArray& bytes, Syntax_memo& control);
    void Save_State(Syntax_memo& control);
    void Restore_State(Syntax_memo& control);
    // A fresh, empty text for a new document; takes the state.
    void Clear_Into_Memo(Syntax_memo& control);
    // Writes the control's text with the document's line ends (whole file
    // replaced atomically), marks the save point and notes the file's new
    // version. On failure nothing changes and the error text is returned in
    // `error`.
    bool Save_To_File(const QString& file_name, Syntax_memo& control, QString& error);

    // True when the text differs from its last load or save (the control's
    // text for the current document, the own store for another one), or
    // from a newer version on disk that the user chose not to reload.
    bool Is_Modified(const Syntax_memo* control) const;
    bool Store_Is_Modified() const { return Store_Modified || Declined_Version.has_value(); }

    // True when the file exists and is not the version that was loaded or
    // last saved (someone else wrote it since).
    bool Changed_On_Disk() const;
    // Puts the file's new bytes into the control in place of its text as one
    // undo step, so that Undo brings the editor's text back; the reloaded
    // text is the save point. The document must be the current one.
    void Reload_Into_Memo(const QByteArray& bytes, Syntax_memo& control);
};

// Writes bytes to a file through a temporary file and a rename; "" or the error.
QString Write_file_atomically(const QString& path, const QByteArray& bytes);

}  // namespace quarlo
