#include "Command_builder.h"

#include <QFileInfo>
#include <QProcess>

#include <array>
#include <utility>

namespace quarlo {

QString Substitute_macros(const QString& argument, const Macro_values& values) {
    const std::array<std::pair<QString, const QString*>, 3> macros = {{
        {QStringLiteral("%FILENAME"), &values.file_name},
        {QStringLiteral("%FULL"), &values.full},
        {QStringLiteral("%PIC"), &values.pic},
    }};
    QString result;
    qsizetype at = 0;
    while (at < argument.size()) {
        bool replaced = false;
        if (argument[at] == '%') {
            for (const auto& [name, value] : macros) {
                if (argument.mid(at, name.size()).compare(name, Qt::CaseInsensitive) == 0) {
                    result += *value;
                    at += name.size();
                    replaced = true;
                    break;
                }
            }
        }
        if (!replaced)
            result += argument[at++];
    }
    return result;
}

std::optional<QStringList> User_program_arguments(const QString& command_line, const QString& hex_file,
                                                  const QString& device) {
    // The program starts in the HEX file's folder, where the bare name
    // names the file; a name that begins with '-' goes as ./name, which no
    // program reads as an option.
    QString file_name = QFileInfo(hex_file).fileName();
    if (file_name.startsWith(QLatin1Char('-')))
        file_name.prepend(QStringLiteral("./"));
    // No macro's name holds a '%' after its first character, so a %PIC in
    // the text is always one the substitution replaces.
    if (device.isEmpty() && command_line.contains(QStringLiteral("%PIC"), Qt::CaseInsensitive))
        return std::nullopt;
    const Macro_values values{file_name, hex_file, device};
    QStringList arguments{hex_file};
    for (const QString& token : QProcess::splitCommand(command_line))
        arguments << Substitute_macros(token, values);
    return arguments;
}

QStringList Epic_arguments(const QString& hex_file, const QString& device) {
    return {hex_file, QStringLiteral("-dPIC") + device};
}

QStringList Compiler_arguments(const QString& source_file) {
    return {source_file, QStringLiteral("-m"), QStringLiteral("-q")};
}

}  // namespace quarlo
