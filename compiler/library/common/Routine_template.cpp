/*
 * Fills register addresses into template lines and passes each finished line to
 * Library_instruction.
 */
#include "library/common/Routine_template.h"

#include "symbols/Settings_record.h"
#include "library/common/Library_file.h"

namespace quarlo {

std::string Expand_template_line(std::string_view line) {
    // Tested first, because the loop below would look WDT up as a register.
    if (line == "{WDT}") return Settings.WATCHDOG != 0 ? "\tclrwdt" : "\tnop";
    std::string text;
    std::size_t at = 0;
    while (at < line.size()) {
        const std::size_t open = line.find('{', at);
        if (open == std::string_view::npos) break;
        const std::size_t close = line.find('}', open);
        // An opening brace without a closing one ends the loop, and the rest of the line is copied
        // as it stands, brace included.
        if (close == std::string_view::npos) break;
        text.append(line.substr(at, open - at));
        text += Library_register(line.substr(open + 1, close - open - 1));
        at = close + 1;
    }
    text.append(line.substr(at));
    return text;
}

void Write_template_line(std::string_view line) { Library_instruction(Expand_template_line(line)); }

void Write_template_lines(std::initializer_list<std::string_view> lines) {
    for (std::string_view line : lines) Write_template_line(line);
}

}  // namespace quarlo
