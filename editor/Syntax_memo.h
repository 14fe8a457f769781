// Syntax_memo: the one editor control of the main window (QScintilla), set
// up as the editor wants it. Files dropped on it are reported by
// Files_dropped and never inserted into the text.
#pragma once

#include <Qsci/qsciscintilla.h>

#include <QPoint>
#include <QStringList>

namespace quarlo {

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

    // Settings that belong to the shown text (line ends, tabs, indent, the
    // highlighter's styling); applied again after a text exchange.
    void Text_exchanged();

    // Whether the shown text differs from its last load or save (its save
    // point); read from the text itself, which exchanges keep.
    bool Text_modified() const;

    // The text as the file's bytes, and replacing it from bytes.
    QByteArray Text_bytes() const;
    void Set_text_bytes(const QByteArray& bytes);

signals:
    void Files_dropped(const QStringList& files, const QPoint& point);

protected:
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
};

}  // namespace quarlo
