// Syntax_memo: the one editor control of the main window (QScintilla), set
// up as the editor wants it. Files dropped on it are reported by
// Files_dropped and never inserted into the text.
#pragma once

#include "Properties_dialog.h"
#include "Search_engine.h"

#include <Qsci/qsciscintilla.h>

#include <QPoint>
#include <QStringList>

#include <vector>

namespace quarlo {

// A replacement of the bytes from `start` to `end` of a text.
struct Text_edit {
    int start = 0;
    int end = 0;
    QByteArray bytes;
};

class Syntax_memo : public QsciScintilla {
    Q_OBJECT
public:
    explicit Syntax_memo(QWidget* parent = nullptr);

    // The control's file name (the document shown).
    QString File_Name;

    // Selection as the control's two positions, and the first visible line
    // counted from 1.
    int Anchor_position() const;
    int Caret_position() const;
    void Set_selection_positions(int anchor, int caret);
    int Top_line() const;
    void Set_top_line(int line);

    // Settings that belong to the shown text (tabs, indent, the
    // highlighter's styling); applied again after a text exchange.
    void Text_exchanged();
    // The control's options; applied at once and after every text exchange.
    void Apply_properties(const Editor_properties& properties);
    const Editor_properties& Properties() const { return Options; }
    // The font of the line numbers.
    const QFont& Gutter_font() const { return Gutter; }
    void Set_gutter_font(const QFont& font);
    // Makes the line-number gutter as wide as the text's line count needs.
    void Fit_gutter();

    // Whether the shown text differs from its last load or save (its save
    // point); read from the text itself, which exchanges keep.
    bool Text_modified() const;

    // The text as the file's bytes, and replacing it from bytes.
    QByteArray Text_bytes() const;
    void Set_text_bytes(const QByteArray& bytes);
    // Replaces the whole text by the bytes as one undo step.
    void Replace_all_bytes(const QByteArray& bytes);

    // The text as characters in its encoding (UTF-8, as the control shows
    // and types it, when its bytes are valid UTF-8; else Latin-1, one byte
    // a character), with the byte position of each; positions of the
    // control are byte positions.
    Text_characters Characters() const;
    QByteArray Selected_bytes() const;
    QString Selected_characters() const;
    int Selection_start() const;
    int Selection_end() const;
    // Replaces the selection (one undo step) and leaves the caret after it.
    void Replace_selection(const QString& text);
    void Replace_selection_bytes(const QByteArray& bytes);
    // Replaces the bytes from `start` to `end` (no undo step of its own).
    void Replace_range(int start, int end, const QByteArray& bytes);
    // Makes replacements (positions in the text before any of them, in
    // order, not overlapping) as one change and one undo step; bookmarks
    // stay on their lines.
    void Replace_ranges(const std::vector<Text_edit>& edits);

    // The silent search: forward from the end of the selection, backwards
    // from its start (the caret without a selection). Nothing is selected.
    // The hit's start and length are byte positions.
    Search_hit Search(const QString& what, int options) const;
    void Select_hit(const Search_hit& hit);
    // When the selection is the search text, the next search must not find
    // it again: the caret moves one character past its start (forward) or to
    // its start (backwards), and the selection goes.
    void Step_past_match(const QString& what, bool case_sensitive, bool backwards);

    // Bookmarks 0 to 9: each marks at most one line.
    void Toggle_bookmark(int number);
    // The line (from 0) of a bookmark, or -1.
    int Bookmark_line(int number) const;
    bool Go_to_bookmark(int number);

    // The show-all marks over every match of a search; the ranges marked.
    int Mark_all(const QString& what, int options);
    void Clear_marks();
    QList<QPair<int, int>> Marked_ranges() const;

    // Display rows (from 0), counting every row of a wrapped line.
    int Display_row_of_line(int line) const;
    int Display_row_of_position(int position) const;
    int Rows_in_view() const;

signals:
    void Files_dropped(const QStringList& files, const QPoint& point);
    // A key switched between inserting and overwriting (the control tells
    // of no other change then).
    void Overwrite_mode_changed();

protected:
    Editor_properties Options;
    QFont Gutter;
    int Gutter_digits = 0;  // the number of digits the gutter was made for
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
};

}  // namespace quarlo
