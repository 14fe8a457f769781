#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace quarlo {

// The DATA table state the dispatcher shares with the DATA statement: a
// table is present (set by the first DATA of a pass), its end label
// ("Dat@end" + a number) and whether that label has been placed. Empty at
// the start of every pass.
struct Data_table_record {
    uint8_t Table_present = 0;
    std::string End_label;
    uint8_t End_label_placed = 0;
    std::string Reader_label;  // "Dat@rd1": the reader the first DATA writes
    std::string Pointer;       // the WORD temporary holding the next byte's offset
    // The EDATA bytes for the data EEPROM, in the order given.
    std::vector<uint8_t> Eeprom_data_buffer;
    // 16-bit core: the odd last byte of the table statements so far, held
    // back so that the next table statement's bytes follow it with no
    // padding between (-1: none).
    int Pending_byte = -1;

    void reset() { *this = Data_table_record{}; }
};
extern Data_table_record Data_table_state;

}  // namespace quarlo
