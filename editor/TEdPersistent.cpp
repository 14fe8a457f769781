#include "TEdPersistent.h"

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

bool TEdPersistent::Write_Section(const QString& header, const QStringList& lines, int limit) {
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
    // A file that could not be read is never replaced by what this run
    // remembers: the history stays in memory.
    if (!Load_Problem_.isEmpty())
        return true;
    return Save_Store();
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
