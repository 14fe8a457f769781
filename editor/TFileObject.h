// TFileObject: one open document of the editor. Its text store (text, undo history, save point, bookmarks and marks) is in
// the editor control while the document is current, and kept by the
// document otherwise; taking and restoring the state swap stores, never
// copy text. Selection, top line and wrap state are kept beside it.
#pragma once

#include "Text_store.h"

#include <QByteArray>
#include <QString>

namespace quarlo {

class Syntax_memo;

inline const QString No_name = QStringLiteral("No_name.bas");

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

    // Puts the file's bytes into the control as a fresh text with no undo
    // history and takes the state. The caller has read the file.
    void Load_Into_Memo(const QString& file_name, const QByteArray& bytes, Syntax_memo& control);
    void Save_State(Syntax_memo& control);
    void Restore_State(Syntax_memo& control);
    // A fresh, empty text for a new document; takes the state.
    void Clear_Into_Memo(Syntax_memo& control);
    // Writes the control's text with CR LF line ends (whole file replaced
    // atomically) and marks the save point. On failure nothing changes and
    // the error text is returned in `error`.
    bool Save_To_File(const QString& file_name, Syntax_memo& control, QString& error);

    // True when the text differs from its last load or save: the control's
    // text for the current document, the own store for another one.
    bool Is_Modified(const Syntax_memo* control) const;
    bool Store_Is_Modified() const { return Store_Modified; }
};

// Line ends of a text as CR LF.
QByteArray To_crlf(const QByteArray& bytes);
// Writes bytes to a file through a temporary file and a rename; "" or the error.
QString Write_file_atomically(const QString& path, const QByteArray& bytes);

}  // namespace quarlo
