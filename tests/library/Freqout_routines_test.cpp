// The DTMF table readers of the 14-bit library on the chip: each of the two
// 16-entry tables read through its computed jump, once lying across a
// 256-word boundary and once across none, gives every entry.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Routine_bench_14.h"
#include "library/core14/Freqout_routines.h"

namespace quarlo::test {
namespace {

const uint8_t Tone_pairs[16] = {166, 128, 160, 192, 130, 162, 194, 132, 164, 196, 134, 198, 224, 226, 228, 230};
const uint8_t Frequencies[16] = {2, 185, 3, 2, 3, 84, 3, 173, 4, 185, 5, 56, 5, 197, 6, 97};

// The registers dtmf@o names besides the bench's own, above them.
void Declare_tone_registers() {
    int32_t address = 0x40;
    for (const char* name : {"GEN", "GENH", "GEN2", "GEN2H", "GEN4", "GEN4H", "PP5", "PP5H", "PP6", "PP6H", "PP7",
                             "PP7H"}) {
        Variable_entry entry;
        entry.name = entry.base_name = name;
        entry.address = address++;
        entry.declaration_kind = Decl_system;
        Symbols.Variable_table.push_back(entry);
    }
}

std::vector<Bench_case> Table_cases() {
    std::vector<Bench_case> cases;
    for (uint8_t i = 0; i < 16; ++i) {
        for (const char* reader : {"dtmf@l", "dtmf@r"}) {
            Bench_case c;
            c.what = std::string(reader) + " " + std::to_string(i);
            // The high nibble is not the reader's.
            c.inputs.push_back({"PP0", static_cast<uint8_t>(i | 0xA0)});
            c.routine = reader;
            c.w_out = std::string(reader) == "dtmf@l" ? Tone_pairs[i] : Frequencies[i];
            cases.push_back(c);
        }
    }
    return cases;
}

TEST(Freqout_routines_14, DtmfTablesReadEveryEntryWhereverTheyLie) {
    // dtmf@o is 18 words and each reader 8 before its table: from 222 the
    // first table starts at 248, from 198 the second.
    for (int origin : {222, 198, 16}) {
        Routine_bench bench(
            [origin] {
                Declare_tone_registers();
                Library_line("\torg " + std::to_string(origin));
                Write_dtmf_block_14();
            },
            "fr@out\treturn\ndly@w\treturn\n");
        SCOPED_TRACE("dtmf@o at " + std::to_string(origin));
        bench.Run(Table_cases());
    }
}

}  // namespace
}  // namespace quarlo::test
