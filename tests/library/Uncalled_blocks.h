// The blocks of a library request that nothing calls, on the library text
// the last write left (either core's: the 14-bit text is what the 16-bit
// translation reads, so one line parser serves both).
#pragma once

#include <initializer_list>
#include <map>
#include <set>
#include <span>
#include <string>
#include <vector>

#include "library/common/Requirement_table.h"
#include "library/core14/Library_writer_14.h"
#include "library/core16/Line_translation_16.h"
#include "source/Text_utils.h"
#include "writer/Requirement_flags.h"

namespace quarlo::test {

// The written blocks of a request that nothing calls. A block reaches from
// its entry label to the next written block's; it counts as called when a
// line outside it names one of its labels, when the code before it runs on
// into it, or when it is the requested one.
inline std::vector<std::string> Uncalled_blocks(std::initializer_list<std::span<const Library_row>> row_sets,
                                                const std::string& requested) {
    const std::vector<std::string>& lines = Library.Lines.lines();
    auto label_of = [](const std::string& line) {
        if (line.empty() || line[0] == '\t' || line[0] == ' ' || line[0] == ';') return std::string();
        return To_upper(line.substr(0, line.find_first_of(" \t")));
    };
    // Where each written block begins.
    std::map<std::size_t, std::string> starts;
    for (const auto& rows : row_sets)
        for (const auto& row : rows)
            for (const auto& block : row.blocks) {
                if (!Flag_is_set(block.flag)) continue;
                const std::string entry = To_upper(std::string(block.entry_label));
                for (std::size_t i = 0; i < lines.size(); ++i)
                    if (label_of(lines[i]) == entry) starts[i] = std::string(block.flag);
            }
    std::vector<std::string> uncalled;
    for (auto at = starts.begin(); at != starts.end(); ++at) {
        if (at->second == requested) continue;
        const std::size_t from = at->first;
        const std::size_t to = std::next(at) == starts.end() ? lines.size() : std::next(at)->first;
        std::set<std::string> labels;
        for (std::size_t i = from; i < to; ++i)
            if (const std::string label = label_of(lines[i]); !label.empty()) labels.insert(label);
        bool called = false;
        // Runs on: the last instruction before it is no jump, or a skip guards it.
        std::vector<std::string> before;
        for (std::size_t i = 0; i < from; ++i) {
            const Library_line_16 parsed = Parse_line_16(lines[i]);
            if (parsed.mnemonic.empty() || Line_bytes_16(lines[i]) == 0) continue;
            before.push_back(To_upper(parsed.mnemonic));
        }
        if (!before.empty()) {
            static const std::set<std::string> ends = {"GOTO", "BRA", "RETURN", "RETLW", "RETFIE", "F@JUMP"};
            const bool skipped = before.size() > 1 && Is_skip_16(before[before.size() - 2]);
            called = !ends.contains(before.back()) || skipped;
        }
        for (std::size_t i = 0; i < lines.size() && !called; ++i) {
            if (i >= from && i < to) continue;
            const std::string operand = Parse_line_16(lines[i]).First_operand();
            called = labels.contains(To_upper(operand.substr(0, operand.find_first_of(" \t"))));
        }
        if (!called) uncalled.push_back(at->second);
    }
    return uncalled;
}

}  // namespace quarlo::test
