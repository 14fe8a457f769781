// A LOOKUP, LOOKUPL, LOOKDOWN or LOOKDOWNL that yields nothing (an index
// past the list, a value not found) leaves its destination as it was, in
// the function form and in the statement form, whatever the destination: a
// port, a WORD over TMR1L:TMR1H, an array element at a constant and at a
// run-time index, a WORD array's element and a plain BYTE. The same
// statements with an index that finds its entry store it. One program per
// table word on the 16F505, the 16F877A and the 18F452, run in gpsim.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "programs/Program_text.h"
#include "statements/Chip_program.h"
#include "support/Simulator.h"

namespace quarlo::test {
namespace {

struct Miss_word {
    const char* function;   // "@" the destination, "#" the index or value
    const char* statement;
    int found;              // what the index H = 1 gives
};

// M = 12 is past every list and in none; H = 1 finds an entry. The value
// written before is 45 (a BYTE: six bits, the 16F505's port C) or 1234.
constexpr Miss_word Miss_words[] = {
    {"@ = LOOKUP #, [1, 2]", "LOOKUP #, [1, 2], @", 2},
    {"@ = LOOKUPL #, [1, 2, 300]", "LOOKUPL #, [1, 2, 300], @", 2},
    {"@ = LOOKDOWN #, [7, 1]", "LOOKDOWN #, [7, 1], @", 1},
    {"@ = LOOKDOWNL #, [7, 1, 300]", "LOOKDOWNL #, [7, 1, 300], @", 1},
};

struct Miss_destination {
    const char* name;   // "PORT" stands for the part's port
    bool word;
};

constexpr Miss_destination Miss_destinations[] = {
    {"PORT", false}, {"T1", true}, {"AR[1]", false}, {"AR[I]", false}, {"WA[1]", true}, {"V", false},
};

struct Miss_part {
    const char* device;
    const char* port;       // written and read back as a byte of latches
    const char* port_read;
    const char* tris;
    bool timer1;
};

constexpr Miss_part Miss_parts[] = {
    {"16F505", "PORTC", "PORTC", "TRISC", false},
    {"16F877A", "PORTB", "PORTB", "TRISB", true},
    {"18F452", "PORTB", "LATB", "TRISB", true},
};

std::string Miss_put_in(std::string text, const std::string& destination, const std::string& index) {
    text.replace(text.find('@'), 1, destination);
    text.replace(text.find('#'), 1, index);
    return text;
}

struct Miss_row {
    std::string statement;
    std::string destination;
    bool word;
    bool found;
    int64_t expected;
};

TEST(Table_misses, ATableThatYieldsNothingLeavesItsDestinationOnEveryCore) {
    if (!Require_chip_tools()) return;
    for (const Miss_part& part : Miss_parts) {
        for (const Miss_word& word : Miss_words) {
            std::vector<Miss_row> all;
            for (const Miss_destination& d : Miss_destinations) {
                const std::string name = std::string(d.name) == "PORT" ? part.port : d.name;
                if (name == "T1" && !part.timer1) continue;
                for (const char* form : {word.function, word.statement})
                    for (const bool found : {false, true})
                        all.push_back({Miss_put_in(form, name, found ? "H" : "M"), name, d.word, found,
                                       found ? word.found : (d.word ? 1234 : 45)});
            }
            // The 12-bit part's program memory takes a few rows at a time.
            const std::size_t per_program = part.timer1 ? all.size() : 5;
            for (std::size_t first = 0; first < all.size(); first += per_program) {
                const std::vector<Miss_row> rows(all.begin() + first,
                                                 all.begin() + std::min(all.size(), first + per_program));
                std::vector<std::string> lines = {std::string("DEVICE ") + part.device, "DIM M AS BYTE",
                                                  "DIM H AS BYTE", "DIM I AS BYTE", "DIM V AS BYTE",
                                                  "DIM AR[3] AS BYTE", "DIM WA[2] AS WORD"};
                if (part.timer1) lines.push_back("DIM T1 AS WORD AT TMR1L");
                for (std::size_t n = 0; n < rows.size(); ++n)
                    lines.push_back("DIM R" + std::to_string(n) + (rows[n].word ? " AS WORD" : " AS BYTE"));
                lines.insert(lines.end(), {std::string(part.tris) + " = 0", "M = 12 : H = 1 : I = 1"});
                for (std::size_t n = 0; n < rows.size(); ++n) {
                    const Miss_row& row = rows[n];
                    lines.push_back(row.destination + " = " + (row.word ? "1234" : "45"));
                    lines.push_back(row.statement);
                    const std::string read = row.destination == part.port ? part.port_read : row.destination;
                    lines.push_back("R" + std::to_string(n) + " = " + read);
                }
                lines.insert(lines.end(), {"DONE_HERE:", "END"});
                Chip_program program;
                ASSERT_TRUE(program.Compile(lines)) << part.device << "\n" << program.Report();
                const Simulation sim = Simulate_file(Compile_fixture::Output(program.source, ".cod"),
                                                     Simulation_options::For(part.device, "DONE_HERE", 400000));
                ASSERT_TRUE(sim.ok() && sim.reached_label) << part.device << "\n" << sim.log << program.Report();
                for (std::size_t n = 0; n < rows.size(); ++n) {
                    const Miss_row& row = rows[n];
                    EXPECT_EQ(Value_by_byte_names(sim, "R" + std::to_string(n), row.word ? 2 : 1), row.expected)
                        << part.device << ": " << row.statement << (row.found ? " (found)" : " (nothing found)");
                }
            }
        }
    }
}

}  // namespace
}  // namespace quarlo::test
