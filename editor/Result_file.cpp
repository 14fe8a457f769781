/*
 * Splits a text file into lines, classifies a compiler result by its first line and checks device
 * names. The parser works on lines already read, so the caller tells it through a flag whether the
 * file existed.
 */
#include "Result_file.h"

#include <QFile>
#include <QRegularExpression>

namespace quarlo {

Result_file_contents Parse_result_file(const QStringList& lines, bool exists) {
    Result_file_contents result;
    if (!exists)
        return result;
    result.kind = Result_kind::Other;
    const QString line0 = lines.isEmpty() ? QString() : lines.first();
    if (line0 == QStringLiteral("ERROR"))
        result.kind = Result_kind::Error;
    else if (line0 == QStringLiteral("ASSEMBLER ERRORS"))
        result.kind = Result_kind::Assembler_errors;
    else if (line0.startsWith('1') || line0.startsWith('R')) {
        result.kind = Result_kind::Summary;
        QString* fields[3] = {&result.device, &result.code, &result.ram};
        // "16F84,512" gives device "16F84" (comma at 5, next field from 6) and code "512", which
        // runs to the end of the line; ram stays empty.
        qsizetype at = 0;
        for (QString* field : fields) {
            if (at > line0.size())
                break;
            const qsizetype comma = line0.indexOf(',', at);
            if (comma < 0) {
                *field = line0.mid(at);
                break;
            }
            *field = line0.mid(at, comma - at);
            at = comma + 1;
        }
    }
    if (lines.size() > 1)
        result.report = lines.mid(1);
    return result;
}

bool Is_plain_device_name(const QString& name) {
    static const QRegularExpression pattern(QStringLiteral("^[0-9A-Z][0-9A-Z_]{0,19}$"));
    return pattern.match(name).hasMatch();
}

bool Read_text_lines(const QString& path, QStringList& lines) {
    // Cleared first, so a failed read leaves no old lines behind.
    lines.clear();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray bytes = file.readAll();
    QString text = QString::fromLocal8Bit(bytes);
    // CR LF goes first; replacing single CRs before it would turn each pair into two line ends.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace('\r', '\n');
    // split would give one empty line for an empty text; returning here gives none.
    if (text.isEmpty())
        return true;
    lines = text.split('\n');
    if (text.endsWith('\n'))
        lines.removeLast();
    return true;
}

}  // namespace quarlo
