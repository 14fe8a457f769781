#include "Syntax_memo.h"

#include <Qsci/qscicommand.h>
#include <Qsci/qscicommandset.h>

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QUrl>

#include <algorithm>

namespace quarlo {

namespace {

// The indicator of the show-all marks, and the value each mark carries.
constexpr int Show_mark_indicator = 8;
constexpr int Show_mark_tag = 0x123456;

bool Has_files(const QMimeData* data) {
    if (data == nullptr || !data->hasUrls())
        return false;
    for (const QUrl& url : data->urls())
        if (url.isLocalFile())
            return true;
    return false;
}

}  // namespace

Syntax_memo::Syntax_memo(QWidget* parent) : QsciScintilla(parent) {
    // Positions are byte positions. Each text is shown and typed as UTF-8
    // (the code page of every text the control makes); a byte that is not
    // part of UTF-8 is shown as its value and kept.
    setUtf8(true);
    QFont font(QStringLiteral("Courier New"), 12);
    font.setStyleHint(QFont::Monospace);
    font.setFixedPitch(true);
    setFont(font);
    QFont gutter(QStringLiteral("MS Sans Serif"), 8);
    gutter.setStyleHint(QFont::SansSerif);
    Set_gutter_font(gutter);
    setMarginType(0, QsciScintilla::NumberMargin);
    setMarginLineNumbers(0, true);
    connect(this, &QsciScintilla::linesChanged, this, &Syntax_memo::Fit_gutter);
    // Margin 1 shows the bookmarks 0 to 9.
    setMarginType(1, QsciScintilla::SymbolMargin);
    setMarginWidth(1, 14);
    setMarginSensitivity(1, false);
    for (int mark = 0; mark < 10; ++mark)
        markerDefine(QsciScintilla::Bookmark, mark);
    // Show-all marks: the matched text drawn inverted (a solid box).
    SendScintilla(SCI_INDICSETSTYLE, (unsigned long)Show_mark_indicator, long(INDIC_FULLBOX));
    SendScintilla(SCI_INDICSETFORE, (unsigned long)Show_mark_indicator, QColor(Qt::black));
    SendScintilla(SCI_INDICSETALPHA, (unsigned long)Show_mark_indicator, 110L);
    SendScintilla(SCI_INDICSETOUTLINEALPHA, (unsigned long)Show_mark_indicator, 255L);
    SendScintilla(SCI_INDICSETUNDER, (unsigned long)Show_mark_indicator, 0L);
    setAutoIndent(true);
    setEolMode(QsciScintilla::EolUnix);  // each document sets its own
    Text_exchanged();
    setEdgeMode(QsciScintilla::EdgeLine);
    setEdgeColumn(80);
    setWrapMode(QsciScintilla::WrapNone);
    setWrapVisualFlags(QsciScintilla::WrapFlagByBorder);
    setSelectionForegroundColor(Qt::white);
    setSelectionBackgroundColor(QColor(0x00, 0x80, 0x80));
    setReadOnly(false);
    // Redo answers Ctrl+Shift+Z as well as Ctrl+Y.
    if (QsciCommand* redo = standardCommands()->find(QsciCommand::Redo))
        redo->setAlternateKey(QKeyCombination(Qt::CTRL | Qt::SHIFT, Qt::Key_Z).toCombined());
    setAcceptDrops(true);
    viewport()->setAcceptDrops(true);
    File_Name = QStringLiteral("No_name.bas");
}

void Syntax_memo::Set_gutter_font(const QFont& font) {
    Gutter = font;
    setMarginsFont(font);
    Gutter_digits = 0;
    Fit_gutter();
}

void Syntax_memo::Fit_gutter() {
    if (!Options.line_numbers) {
        Gutter_digits = 0;
        setMarginWidth(0, 0);
        return;
    }
    // The numbers are drawn clear of the gutter's edge: room for one digit
    // more than the last line's number has, and never less than for five
    // digits, so that the text does not move while a short file grows.
    const int digits = std::max(5, int(QString::number(std::max(lines(), 1)).size()));
    if (digits == Gutter_digits)
        return;
    Gutter_digits = digits;
    setMarginWidth(0, QString(digits + 1, QLatin1Char('0')));
}

void Syntax_memo::Apply_properties(const Editor_properties& properties) {
    Options = properties;
    setAutoIndent(Options.auto_indent);
    setEdgeColumn(Options.right_margin);
    setEdgeMode(Options.show_right_margin ? QsciScintilla::EdgeLine : QsciScintilla::EdgeNone);
    setMarginLineNumbers(0, Options.line_numbers);
    Text_exchanged();
}

void Syntax_memo::Text_exchanged() {
    setIndentationsUseTabs(Options.use_tabs);
    setTabWidth(Options.tab_width);
    setIndentationWidth(Options.indent_width);
    if (QsciLexer* highlighter = lexer())
        setLexer(highlighter);  // styling belongs to the text
    // Another text has a line count of its own, and the highlighter may
    // have set the numbers' font again.
    Gutter_digits = 0;
    Fit_gutter();
}

bool Syntax_memo::Text_modified() const { return SendScintilla(SCI_GETMODIFY) != 0; }

int Syntax_memo::Anchor_position() const { return int(SendScintilla(SCI_GETANCHOR)); }

int Syntax_memo::Caret_position() const { return int(SendScintilla(SCI_GETCURRENTPOS)); }

void Syntax_memo::Set_selection_positions(int anchor, int caret) {
    SendScintilla(SCI_SETSEL, (unsigned long)anchor, long(caret));
}

int Syntax_memo::Top_line() const { return firstVisibleLine() + 1; }

void Syntax_memo::Set_top_line(int line) { setFirstVisibleLine(line > 0 ? line - 1 : 0); }

QByteArray Syntax_memo::Text_bytes() const {
    const int length = int(SendScintilla(SCI_GETLENGTH));
    QByteArray bytes(length + 1, '\0');
    SendScintilla(SCI_GETTEXT, (unsigned long)(length + 1), bytes.data());
    bytes.resize(length);
    return bytes;
}

void Syntax_memo::Set_text_bytes(const QByteArray& bytes) {
    // By length, not as a C string: a NUL byte in a file is kept with every
    // byte after it. One undo step; the caret at the start.
    Replace_all_bytes(bytes);
    Set_selection_positions(0, 0);
}

void Syntax_memo::Replace_all_bytes(const QByteArray& bytes) {
    SendScintilla(SCI_BEGINUNDOACTION);
    SendScintilla(SCI_SETTARGETRANGE, 0UL, long(SendScintilla(SCI_GETLENGTH)));
    SendScintilla(SCI_REPLACETARGET, (unsigned long)bytes.size(), bytes.constData());
    SendScintilla(SCI_ENDUNDOACTION);
}

Text_characters Syntax_memo::Characters() const { return Characters_of(Text_bytes()); }

QByteArray Syntax_memo::Selected_bytes() const {
    const int start = Selection_start();
    const int end = Selection_end();
    if (end <= start)
        return {};
    QByteArray bytes(end - start + 1, '\0');
    SendScintilla(SCI_GETTEXTRANGE, long(start), long(end), bytes.data());
    bytes.resize(end - start);
    return bytes;
}

QString Syntax_memo::Selected_characters() const {
    const int start = Selection_start();
    const int end = Selection_end();
    if (end <= start)
        return {};
    const Text_characters text = Characters();
    const qsizetype first = text.Index_of(start);
    return text.text.mid(first, text.Index_of(end) - first);
}

int Syntax_memo::Selection_start() const { return int(SendScintilla(SCI_GETSELECTIONSTART)); }
int Syntax_memo::Selection_end() const { return int(SendScintilla(SCI_GETSELECTIONEND)); }

void Syntax_memo::Replace_selection(const QString& text) { Replace_selection_bytes(Bytes_of(text)); }

void Syntax_memo::Replace_selection_bytes(const QByteArray& bytes) {
    const int start = Selection_start();
    SendScintilla(SCI_BEGINUNDOACTION);
    Replace_range(start, Selection_end(), bytes);
    SendScintilla(SCI_ENDUNDOACTION);
    Set_selection_positions(start + int(bytes.size()), start + int(bytes.size()));
}

void Syntax_memo::Replace_range(int start, int end, const QByteArray& bytes) {
    // By length, so that a NUL byte survives.
    SendScintilla(SCI_SETTARGETRANGE, (unsigned long)start, long(end));
    SendScintilla(SCI_REPLACETARGET, (unsigned long)bytes.size(), bytes.constData());
}

void Syntax_memo::Replace_ranges(const std::vector<Text_edit>& edits) {
    if (edits.empty())
        return;
    // One replacement of the span from the first edit to the last: a change
    // for each edit costs the control time that grows with the text.
    const int first = edits.front().start;
    const int last = edits.back().end;
    const QByteArray old = Text_bytes().mid(first, last - first);
    QByteArray span;
    int at = first;
    for (const Text_edit& edit : edits) {
        span += old.mid(at - first, edit.start - at);
        span += edit.bytes;
        at = edit.end;
    }
    // Where each bookmarked line's start goes: moved by the edits before it.
    const auto moved = [&edits](int position) {
        int shift = 0;
        for (const Text_edit& edit : edits) {
            if (edit.start >= position)
                break;
            if (edit.end > position)
                return edit.start + shift;
            shift += int(edit.bytes.size()) - (edit.end - edit.start);
        }
        return position + shift;
    };
    int marked[10];
    for (int number = 0; number < 10; ++number) {
        const int line = Bookmark_line(number);
        marked[number] = line < 0 ? -1 : moved(int(SendScintilla(SCI_POSITIONFROMLINE, (unsigned long)line)));
    }
    SendScintilla(SCI_BEGINUNDOACTION);
    Replace_range(first, last, span);
    SendScintilla(SCI_ENDUNDOACTION);
    for (int number = 0; number < 10; ++number) {
        if (marked[number] < 0)
            continue;
        markerDeleteAll(number);
        markerAdd(int(SendScintilla(SCI_LINEFROMPOSITION, (unsigned long)marked[number])), number);
    }
}

namespace {

// A hit in the characters of a text as byte positions of the control.
Search_hit In_bytes(const Text_characters& text, Search_hit hit) {
    if (hit.found()) {
        const int start = text.Byte_of(hit.start);
        hit.length = text.Byte_of(hit.start + hit.length) - start;
        hit.start = start;
    }
    return hit;
}

}  // namespace

Search_hit Syntax_memo::Search(const QString& what, int options) const {
    const bool backwards = (options & Search_flag::Backwards) != 0;
    const Text_characters text = Characters();
    const int from = backwards ? Selection_start() : Selection_end();
    return In_bytes(text, Find_in_text(text.text, what, options, text.Index_of(from)));
}

void Syntax_memo::Select_hit(const Search_hit& hit) {
    Set_selection_positions(int(hit.start), int(hit.start + hit.length));
    SendScintilla(SCI_SCROLLCARET);
}

void Syntax_memo::Step_past_match(const QString& what, bool case_sensitive, bool backwards) {
    const int start = Selection_start();
    if (Selection_end() > start && Selection_is_search_text(Selected_characters(), what, case_sensitive)) {
        // One character on: past all the bytes of a UTF-8 character.
        const int caret = backwards ? start : int(SendScintilla(SCI_POSITIONAFTER, (unsigned long)start));
        Set_selection_positions(caret, caret);
    }
}

void Syntax_memo::Toggle_bookmark(int number) {
    if (number < 0 || number > 9)
        return;
    int line = 0;
    int column = 0;
    getCursorPosition(&line, &column);
    const bool here = (markersAtLine(line) & (1u << number)) != 0;
    markerDeleteAll(number);
    if (!here)
        markerAdd(line, number);
}

int Syntax_memo::Bookmark_line(int number) const {
    if (number < 0 || number > 9)
        return -1;
    return int(SendScintilla(SCI_MARKERNEXT, 0UL, long(1u << number)));
}

bool Syntax_memo::Go_to_bookmark(int number) {
    const int line = Bookmark_line(number);
    if (line < 0)
        return false;
    SendScintilla(SCI_GOTOLINE, (unsigned long)line);
    return true;
}

int Syntax_memo::Mark_all(const QString& what, int options) {
    const Text_characters text = Characters();
    SendScintilla(SCI_SETINDICATORCURRENT, (unsigned long)Show_mark_indicator);
    SendScintilla(SCI_SETINDICATORVALUE, (unsigned long)Show_mark_tag);
    int marks = 0;
    // Every match from the start towards the end; an empty match moves on
    // by one character, so the loop always ends.
    const Search_pattern pattern(what, options & ~Search_flag::Backwards);
    for (qsizetype at = 0; at <= text.text.size();) {
        const Search_hit found = pattern.Find(text.text, at);
        if (!found.found())
            break;
        const Search_hit hit = In_bytes(text, found);
        if (hit.length > 0) {
            SendScintilla(SCI_INDICATORFILLRANGE, (unsigned long)hit.start, long(hit.length));
            ++marks;
        }
        at = found.start + std::max<qsizetype>(found.length, 1);
    }
    return marks;
}

void Syntax_memo::Clear_marks() {
    SendScintilla(SCI_SETINDICATORCURRENT, (unsigned long)Show_mark_indicator);
    SendScintilla(SCI_INDICATORCLEARRANGE, 0UL, long(SendScintilla(SCI_GETLENGTH)));
}

QList<QPair<int, int>> Syntax_memo::Marked_ranges() const {
    QList<QPair<int, int>> ranges;
    const int length = int(SendScintilla(SCI_GETLENGTH));
    for (int at = 0; at < length;) {
        const int end = int(SendScintilla(SCI_INDICATOREND, (unsigned long)Show_mark_indicator, long(at)));
        if (SendScintilla(SCI_INDICATORVALUEAT, (unsigned long)Show_mark_indicator, long(at)) == Show_mark_tag)
            ranges.append({at, end});
        if (end <= at)
            break;
        at = end;
    }
    return ranges;
}

int Syntax_memo::Display_row_of_line(int line) const {
    return int(SendScintilla(SCI_VISIBLEFROMDOCLINE, (unsigned long)line));
}

int Syntax_memo::Display_row_of_position(int position) const {
    const int line = int(SendScintilla(SCI_LINEFROMPOSITION, (unsigned long)position));
    int row = Display_row_of_line(line);
    // The rows of a wrapped line before the one that holds the position.
    const int line_start = int(SendScintilla(SCI_POSITIONFROMLINE, (unsigned long)line));
    const long top = SendScintilla(SCI_POINTYFROMPOSITION, 0UL, long(line_start));
    const long here = SendScintilla(SCI_POINTYFROMPOSITION, 0UL, long(position));
    const long height = SendScintilla(SCI_TEXTHEIGHT, (unsigned long)line);
    if (height > 0 && here > top)
        row += int((here - top) / height);
    return row;
}

int Syntax_memo::Rows_in_view() const { return int(SendScintilla(SCI_LINESONSCREEN)); }

void Syntax_memo::dragEnterEvent(QDragEnterEvent* event) {
    if (Has_files(event->mimeData())) {
        event->acceptProposedAction();
        return;
    }
    QsciScintilla::dragEnterEvent(event);
}

void Syntax_memo::dragMoveEvent(QDragMoveEvent* event) {
    if (Has_files(event->mimeData())) {
        event->acceptProposedAction();
        return;
    }
    QsciScintilla::dragMoveEvent(event);
}

void Syntax_memo::keyPressEvent(QKeyEvent* event) {
    const bool overwrite = overwriteMode();
    QsciScintilla::keyPressEvent(event);
    if (overwriteMode() != overwrite)
        emit Overwrite_mode_changed();
}

void Syntax_memo::dropEvent(QDropEvent* event) {
    if (!Has_files(event->mimeData())) {
        QsciScintilla::dropEvent(event);
        return;
    }
    QStringList files;
    for (const QUrl& url : event->mimeData()->urls())
        if (url.isLocalFile())
            files << url.toLocalFile();
    event->acceptProposedAction();
    emit Files_dropped(files, event->position().toPoint());
}

}  // namespace quarlo
