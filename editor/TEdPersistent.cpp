#include "TEdPersistent.h"

#include "Editor_settings.h"
#include "TFileObject.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

namespace quarlo {

namespace {

// History lines are UTF-8, the encoding of the file names they hold.
QString From_line(const std::string& line) { return QString::fromUtf8(line.c_str(), qsizetype(line.size())); }
std::string To_line(const QString& text) { return text.toUtf8().toStdString(); }

int Find_header(const Text_list& lines, const QString& header) {
    for (std::size_t i = 0; i < lines.size(); ++i)
        if (From_line(lines[i]).compare(header, Qt::CaseInsensitive) == 0)
            return int(i);
    return -1;
}

}  // namespace

bool Is_section_header_line(const QString& line) {
    static const QRegularExpression header(QStringLiteral("^\\[[A-Za-z_][A-Za-z0-9_ ]*\\]$"));
    return header.match(line).hasMatch();
}

QString Storable_entry(const QString& text) {
    QString entry = text;
    const qsizetype brk = entry.indexOf(QRegularExpression(QStringLiteral("[\\r\\n]")));
    if (brk >= 0)
        entry.truncate(brk);
    if (Is_section_header_line(entry))
        return {};
    return entry;
}

TEdPersistent::TEdPersistent(QString store_path) : Store_Path_(std::move(store_path)) {
    const QFileInfo entry(Store_Path_);
    if (entry.exists() || entry.isSymLink()) {
        std::string reason;
        if (!Lines_.load(Store_Path_.toLocal8Bit().toStdString(), &reason))
            Load_Problem_ = QString::fromLocal8Bit(reason.c_str());
    } else {
        QDir().mkpath(QFileInfo(Store_Path_).absolutePath());
        Save_Store();
    }
}

const QStringList& TEdPersistent::Read_Section(const QString& header) {
    Section_Scratch.clear();
    const int at = Find_header(Lines_, header);
    if (at < 0)
        return Section_Scratch;
    for (std::size_t i = std::size_t(at) + 1; i < Lines_.size(); ++i) {
        const QString line = From_line(Lines_[i]);
        if (line.isEmpty() || Is_section_header_line(line) || Section_Scratch.size() >= History_limit)
            break;
        Section_Scratch.append(line);
    }
    return Section_Scratch;
}

QStringList Merged_entries(const QStringList& ours, const QStringList& known, const QStringList& theirs) {
    QStringList stored;
    for (const QString& line : ours)
        if (const QString entry = Storable_entry(line); !entry.isEmpty() && !stored.contains(entry))
            stored << entry;
    // Ours that this editor has not seen in the file come first (newest),
    // then what the other wrote that this editor never saw, then the rest of
    // ours.
    qsizetype fresh = 0;
    while (fresh < stored.size() && !known.contains(stored[fresh]))
        ++fresh;
    QStringList merged = stored.mid(0, fresh);
    for (const QString& entry : theirs)
        if (!known.contains(entry) && !stored.contains(entry) && !merged.contains(entry))
            merged << entry;
    return merged + stored.mid(fresh);
}

void TEdPersistent::Replace_section(const QString& header, const QStringList& lines, int limit) {
    const int at = Find_header(Lines_, header);
    if (at >= 0) {
        const std::size_t i = std::size_t(at);
        Lines_.erase(i);  // the header itself
        while (i < Lines_.size() && !Lines_[i].empty() && !Is_section_header_line(From_line(Lines_[i])))
            Lines_.erase(i);
        while (i < Lines_.size() && Lines_[i].empty())
            Lines_.erase(i);
    }
    // The new section always follows an empty line, so it never runs on
    // from the lines before it.
    if (!Lines_.empty() && !Lines_[Lines_.size() - 1].empty())
        Lines_.append("");
    Lines_.append(To_line(header));
    for (qsizetype n = 0; n < lines.size() && n < limit; ++n) {
        const QString entry = Storable_entry(lines[n]);
        if (!entry.isEmpty())
            Lines_.append(To_line(entry));
    }
    Lines_.append("");
}

bool TEdPersistent::Write_Section(const QString& header, const QStringList& lines, int limit) {
    // A file that could not be read is never replaced by what this run
    // remembers: the history stays in memory.
    if (!Load_Problem_.isEmpty()) {
        Replace_section(header, lines, limit);
        return true;
    }
    bool written = false;
    const QString problem = With_file_lock(Store_Path_, [&] {
        // Another editor on the same settings may have written the file
        // since this one last read or wrote it: the file is read again, and
        // what the other wrote stays, in this section and in every other.
        const QStringList known = Read_Section(header);
        Text_list on_disk;
        QStringList entries = lines;
        if (on_disk.load(Store_Path_.toLocal8Bit().toStdString())) {
            Lines_ = std::move(on_disk);
            entries = Merged_entries(lines, known, Read_Section(header));
        }
        Replace_section(header, entries, limit);
        written = Save_Store();
    });
    if (!problem.isEmpty()) {
        Replace_section(header, lines, limit);  // the lines keep the change
        Store_Error_ = problem;
    }
    return written;
}

bool TEdPersistent::Save_Store() {
    while (!Lines_.empty() && Lines_[0].empty())
        Lines_.erase(0);
    const std::string text = Lines_.text();
    // The recent paths are the user's alone: a new file is made 0600, as the
    // settings file is; through a link, the file it leads to keeps its own.
    Store_Error_ = Write_file_atomically(Store_Path_, QByteArray(text.data(), qsizetype(text.size())),
                                         At_link::Write_target, File_mode{.for_new = 0600});
    return Store_Error_.isEmpty();
}

}  // namespace quarlo
