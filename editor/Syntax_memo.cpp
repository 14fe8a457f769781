#include "Syntax_memo.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QUrl>

namespace quarlo {

namespace {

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
    // Texts are 8-bit files: one byte is one character and one position.
    setUtf8(false);
    QFont font(QStringLiteral("Courier New"), 12);
    font.setStyleHint(QFont::Monospace);
    font.setFixedPitch(true);
    setFont(font);
    QFont gutter(QStringLiteral("MS Sans Serif"), 8);
    gutter.setStyleHint(QFont::SansSerif);
    setMarginsFont(gutter);
    setMarginType(0, QsciScintilla::NumberMargin);
    setMarginLineNumbers(0, true);
    setMarginWidth(0, QStringLiteral("000000"));
    // Margin 1 shows the bookmarks 0 to 9.
    setMarginType(1, QsciScintilla::SymbolMargin);
    setMarginWidth(1, 14);
    setMarginSensitivity(1, false);
    for (int mark = 0; mark < 10; ++mark)
        markerDefine(QsciScintilla::Bookmark, mark);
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
    setAcceptDrops(true);
    viewport()->setAcceptDrops(true);
    File_Name = QStringLiteral("No_name.bas");
}

void Syntax_memo::Text_exchanged() {
    setIndentationsUseTabs(true);
    setTabWidth(4);
    setIndentationWidth(1);
    if (QsciLexer* highlighter = lexer())
        setLexer(highlighter);  // styling belongs to the text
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
    const QByteArray terminated = bytes + '\0';
    SendScintilla(SCI_SETTEXT, (unsigned long)0, terminated.constData());
}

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
