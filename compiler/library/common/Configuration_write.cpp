#include "library/common/Configuration_write.h"

#include <map>
#include <vector>

#include "symbols/Device_file.h"
#include "library/common/Library_emission.h"

namespace quarlo {

void Write_configuration_changes(const Digital_write& write, const std::function<std::string(std::string_view)>& operand,
                                 std::string_view labels) {
    // PCFG3..0, or PCFG2..0 on the parts without PCFG3 (bit 3 reads 0
    // there).
    const int field = Device.Assembler_names.contains("PCFG3") ? 15 : 7;
    std::map<int, std::vector<int>> from_rows;  // new row -> the rows it replaces
    for (const Configuration_change& change : write.rows) from_rows[change.to].push_back(change.from);
    const std::string done = std::string(labels) + "d";
    auto label = [&labels](int to) { return std::string(labels) + std::to_string(to); };
    I("\tmovf " + operand(",w"));
    I("\tandlw " + Number(field));
    // W holds the field xored with the rows compared so far: each xorlw
    // takes out the last row and puts in the next, so Z tells the match.
    int compared = 0;
    for (const auto& [to, rows] : from_rows) {
        for (int row : rows) {
            // andlw has set Z for row 0 already.
            if (row != compared) I("\txorlw " + Number(row ^ compared));
            compared = row;
            T("\tbtfsc {STATUS},2");
            I("\tgoto " + label(to));
        }
    }
    I("\tgoto " + done);
    for (const auto& [to, rows] : from_rows) {
        L(label(to));
        I("\tmovf " + operand(",w"));
        I("\tandlw " + Number(255 & ~field));
        I("\tiorlw " + Number(to));
        I("\tmovwf " + operand(""));
        if (to != from_rows.rbegin()->first) I("\tgoto " + done);
    }
    L(done);
}

}  // namespace quarlo
