/*
 * Moves one document's text and view state between the document and an editor control, and reads,
 * compares and writes its file. Loading or clearing fills the control and ends in Save_State,
 * which swaps the text out again, so Restore_State has to follow before the document can be seen.
 * A save takes its bytes from File_bytes and goes through Save_To_File to Write_file_atomically,
 * which settles links and permissions before Replace_file does the work. Load, save and reload
 * record a Disk_version afterwards, and the later checks compare the file with that record.
 */
#include "TFileObject.h"

#include "Syntax_memo.h"
#include "TParserRepository.h"
#include "source/File_replace.h"

#include <Qsci/qscilexer.h>

#include <QFile>

#include <cerrno>
#include <chrono>
#include <climits>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace quarlo {

namespace {

// Any value other than CR LF or a lone CR, an empty one included, gives the LF mode.
QsciScintilla::EolMode Eol_mode_of(const QByteArray& line_end) {
    if (line_end == "\r\n")
        return QsciScintilla::EolWindows;
    return line_end == "\r" ? QsciScintilla::EolMac : QsciScintilla::EolUnix;
}

}  // namespace

// Links are followed, and a folder, a FIFO or a file that cannot be examined gives nothing, just
// like a missing one. The time is a count from the file clock's own epoch, so it is fit for
// comparing with another Disk_version but not for showing as a date.
std::optional<Disk_version> Disk_version_of(const QString& path) {
    std::error_code error;
    const std::filesystem::path file(path.toLocal8Bit().toStdString());
    if (!std::filesystem::is_regular_file(file, error))
        return std::nullopt;
    const auto size = std::filesystem::file_size(file, error);
    if (error)
        return std::nullopt;
    const auto time = std::filesystem::last_write_time(file, error);
    if (error)
        return std::nullopt;
    return Disk_version{
        .size = (long long)size,
        .modified = std::chrono::duration_cast<std::chrono::nanoseconds>(time.time_since_epoch()).count()};
}

QByteArray Line_end_of(const QByteArray& bytes) {
    // The first line end decides for the whole text: "a\r\nb\n" gives CR LF. A CR as the very last
    // byte has no successor to look at and counts as a lone CR.
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        if (bytes[i] == '\n')
            return "\n";
        if (bytes[i] == '\r')
            return i + 1 < bytes.size() && bytes[i + 1] == '\n' ? "\r\n" : "\r";
    }
    return "\n";
}

QByteArray With_line_ends(const QByteArray& bytes, const QByteArray& line_end) {
    // Runs between line ends are copied whole: a text of many megabytes is
    // saved without a step for each of its bytes.
    QByteArray out;
    out.reserve(bytes.size() + bytes.size() / 16);
    const char* const data = bytes.constData();
    const qsizetype size = bytes.size();
    qsizetype run = 0;
    // `run` is the start of the bytes not yet copied. With LF wanted, "a\nb\r\nc" passes over the
    // LF at 1, then at the CR at 3 copies "a\nb", adds LF, skips the LF at 4 and sets `run` to 5;
    // the "c" is copied after the loop.
    for (qsizetype i = 0; i < size; ++i) {
        const char c = data[i];
        if (c != '\r' && c != '\n')
            continue;
        if (c == '\n' && line_end == "\n")
            continue;  // already as written
        out.append(data + run, i - run);
        out += line_end;
        // The LF of a CR LF pair is consumed with its CR, or the pair would come out as two line
        // ends.
        if (c == '\r' && i + 1 < size && data[i + 1] == '\n')
            ++i;
        run = i + 1;
    }
    if (run == 0)
        return bytes;  // no line end changes: the same bytes, not a copy
    out.append(data + run, size - run);
    return out;
}

namespace {

QString System_error(int error) { return QString::fromLocal8Bit(std::strerror(error)); }

// The entry a write to `name` replaces: the name itself, or with
// At_link::Write_target the file its links lead to (a link whose target
// does not exist leads to that target's name).
std::string Entry_to_replace(std::string name, At_link at_link) {
    if (at_link == At_link::Replace_entry)
        return name;
    // Each round follows one link. The bound ends the walk when links lead back to each other.
    for (int hops = 0; hops < 40; ++hops) {
        struct stat entry {};
        // A name that does not exist ends the walk as well, so a new file is created under the
        // name a dangling link points to.
        if (::lstat(name.c_str(), &entry) != 0 || !S_ISLNK(entry.st_mode))
            return name;
        // Some file systems report size 0 for a link, hence the fallback to PATH_MAX. readlink
        // writes no terminating zero, so the string below is built from the returned length.
        std::vector<char> target(std::size_t(entry.st_size > 0 ? entry.st_size : PATH_MAX) + 1);
        const ssize_t length = ::readlink(name.c_str(), target.data(), target.size() - 1);
        if (length < 0)
            return name;
        const std::string link(target.data(), std::size_t(length));
        const std::size_t slash = name.rfind('/');
        // A relative target counts from the folder of the link, not from the working folder:
        // "/a/x.bas" leading to "src/y.bas" becomes "/a/src/y.bas".
        name = link.starts_with('/') || slash == std::string::npos ? link : name.substr(0, slash + 1) + link;
    }
    return name;  // a loop of links: the rename below replaces the last one
}

}  // namespace

QString Entry_written(const QString& path, At_link at_link) {
    return QFile::decodeName(Entry_to_replace(QFile::encodeName(path).toStdString(), at_link).c_str());
}

QString Write_file_atomically(const QString& path, const QByteArray& bytes, At_link at_link, File_mode mode,
                              File_identity identity) {
    // The view borrows the caller's bytes instead of copying them, which holds because the
    // function made from it is a temporary of this call.
    const std::string_view view(bytes.constData(), std::size_t(bytes.size()));
    return Write_file_atomically(path, [view](int fd) { return Write_all_bytes(fd, view); }, at_link, mode, identity);
}

QString Unwritable_reason(const QString& path) {
    const std::string name = Entry_to_replace(QFile::encodeName(path).toStdString(), At_link::Write_target);
    struct stat existing {};
    // A missing file or one that is not regular gives no reason here and is left to Replace_file.
    // access comes last in the condition so that errno still belongs to it on the next line.
    if (::lstat(name.c_str(), &existing) == 0 && S_ISREG(existing.st_mode) && ::access(name.c_str(), W_OK) != 0)
        return System_error(errno);
    return {};
}

QString Write_file_atomically(const QString& path, const std::function<int(int fd)>& write, At_link at_link,
                              File_mode mode, File_identity identity) {
    // A file of the user's that the user may not write is not replaced
    // behind their back; a file the editor derives is its own, replaced
    // whatever its permissions.
    if (at_link == At_link::Write_target)
        if (QString reason = Unwritable_reason(path); !reason.isEmpty())
            return reason;
    // Replace_file gets the resolved name, so under At_link::Write_target the new file lands on
    // the target and the link itself survives.
    const std::string name = Entry_to_replace(QFile::encodeName(path).toStdString(), at_link);
    const int error = Replace_file(name, write, File_sync::To_disk, mode, identity);
    return error == 0 ? QString() : System_error(error);
}

// The control must not hold another document's only copy of its text: Save_State of that document
// comes first. On return the control no longer holds the loaded text, because the closing
// Save_State has swapped it into Text_Store.
void TFileObject::Load_Into_Memo(const QString& file_name, const QByteArray& bytes, Syntax_memo& control) {
    Text_store fresh;  // the control's previous text goes with it
    fresh.Swap_with(control);
    control.setWrapMode(QsciScintilla::WrapNone);
    Line_End = Line_end_of(bytes);
    control.setEolMode(Eol_mode_of(Line_End));
    control.Set_text_bytes(bytes);
    Loaded_Version = Disk_version_of(file_name);
    Declined_Version.reset();
    Cut_Version.reset();
    // Without this, Undo could take the user back to the empty text before the load. The save
    // point follows, so that Save_State records the text as unmodified.
    control.SendScintilla(QsciScintillaBase::SCI_EMPTYUNDOBUFFER);
    control.SendScintilla(QsciScintillaBase::SCI_SETSAVEPOINT);
    control.File_Name = file_name;
    Parser_Name = QStringLiteral("TARNIC");
    Word_Wrap = false;
    Marks = false;
    if (TParserRepository* repository = TParserRepository::Instance())
        if (QsciLexer* parser = repository->Find_Parser(Parser_Name)) {
            control.setLexer(parser);
            Font_Name = parser->defaultFont().family();
            Font_Size = parser->defaultFont().pointSize();
        }
    Wrap_Column = 0;
    Client_Width = control.viewport()->width();
    Save_State(control);
}

// Selection, top line and modified flag are read before the swap, since afterwards the control
// answers for a different text. A second call without Restore_State between would swap the stores
// back.
void TFileObject::Save_State(Syntax_memo& control) {
    Selection_Anchor = control.Anchor_position();
    Selection_Caret = control.Caret_position();
    Top_Line = control.Top_line();
    Store_Modified = control.Text_modified();
    Text_Store.Swap_with(control);
    File_Name = control.File_Name;
    Word_Wrap = control.wrapMode() != QsciScintilla::WrapNone;
    const QFont font = control.lexer() != nullptr ? control.lexer()->defaultFont() : control.font();
    Font_Name = font.family();
    Font_Size = font.pointSize();
    Client_Width = control.viewport()->width();
}

void TFileObject::Restore_State(Syntax_memo& control) {
    QsciLexer* parser = nullptr;
    if (TParserRepository* repository = TParserRepository::Instance())
        parser = repository->Find_Parser(Parser_Name);
    else
        parser = control.lexer();  // the repository does not exist yet at start-up
    // The text has to be in the control before the selection and top line are set, as those
    // positions refer to it.
    Text_Store.Swap_with(control);
    control.setEolMode(Eol_mode_of(Line_End));
    // An unchanged lexer is left alone, which spares setting up its styles again. When the
    // repository knows no parser of this name, the null pointer takes the lexer off the control.
    if (control.lexer() != parser)
        control.setLexer(parser);
    control.setWrapMode(Word_Wrap ? QsciScintilla::WrapWord : QsciScintilla::WrapNone);
    control.Set_selection_positions(Selection_Anchor, Selection_Caret);
    control.Set_top_line(Top_Line);
    control.File_Name = File_Name;
    control.viewport()->update();
}

void TFileObject::Clear_Into_Memo(Syntax_memo& control) {
    Text_store fresh;  // the control's previous text goes with it
    fresh.Swap_with(control);
    // The document keeps its File_Name; just the text, the undo history and the line end start
    // afresh.
    control.File_Name = File_Name;
    Line_End = "\n";
    control.setEolMode(Eol_mode_of(Line_End));
    control.SendScintilla(QsciScintillaBase::SCI_EMPTYUNDOBUFFER);
    control.SendScintilla(QsciScintillaBase::SCI_SETSAVEPOINT);
    Save_State(control);
}

// setEolMode governs newly typed line ends and converts no existing ones, so the text may hold a
// mixture. It is evened out here: a file opened as "a\r\nb\n" is written as "a\r\nb\r\n".
QByteArray TFileObject::File_bytes(const Syntax_memo& control) const {
    return With_line_ends(control.Text_bytes(), Line_End);
}

bool TFileObject::Save_To_File(const QString& file_name, const QByteArray& bytes, Syntax_memo& control,
                               QString& error, File_identity identity) {
    // Nothing in the document or the control changes until the write has succeeded, so a failed
    // save leaves the text modified and the old name in place.
    error = Write_file_atomically(file_name, bytes, At_link::Write_target, File_mode{}, identity);
    if (!error.isEmpty())
        return false;
    // Read after the write, so that Changed_On_Disk does not take the editor's own save for a
    // foreign one.
    Loaded_Version = Disk_version_of(file_name);
    Declined_Version.reset();
    Cut_Version.reset();
    Gone_From_Disk = false;
    File_Name = file_name;
    control.File_Name = file_name;
    control.SendScintilla(QsciScintillaBase::SCI_SETSAVEPOINT);
    return true;
}

// A text never loaded or saved has no Loaded_Version and so cannot be missing.
bool TFileObject::Missing_On_Disk() const { return Loaded_Version.has_value() && !Disk_version_of(File_Name); }

bool TFileObject::Changed_On_Disk() const {
    if (!Loaded_Version)
        return false;
    const std::optional<Disk_version> now = Disk_version_of(File_Name);
    // A file that has vanished is not reported as changed; Missing_On_Disk answers for that case.
    return now && now != Loaded_Version;
}

void TFileObject::Reload_Into_Memo(const QByteArray& bytes, Syntax_memo& control) {
    // Setting the text is one undoable step of the control.
    control.Replace_all_bytes(bytes);
    // The save point lies after the replacement, so undoing the reload moves away from it and the
    // text counts as modified again.
    control.SendScintilla(QsciScintillaBase::SCI_SETSAVEPOINT);
    Line_End = Line_end_of(bytes);
    control.setEolMode(Eol_mode_of(Line_End));
    Loaded_Version = Disk_version_of(File_Name);
    Declined_Version.reset();
    Cut_Version.reset();
    Gone_From_Disk = false;
}

bool TFileObject::Is_Modified(const Syntax_memo* control) const {
    // A declined version or a vanished file outweighs the control's save point: the text may be
    // untouched since its load, yet it differs from what the disk holds. With no control to ask,
    // the answer is true.
    if (control == nullptr || Declined_Version || Gone_From_Disk)
        return true;
    return control->Text_modified();
}

}  // namespace quarlo
