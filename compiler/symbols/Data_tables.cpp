/*
 * Holds the shared DATA table record and checks whether values fit 14-bit words.
 */
#include "symbols/Data_tables.h"

namespace quarlo {

Data_table_record Data_table_state;

bool Fits_14bit_words(uint32_t value) {
    if (value <= 0x3FFFu) return true;
    return value > 0xFFFFu && (value >> 16) <= 0x3FFFu && (value & 0xFFFFu) <= 0x3FFFu;
}

}  // namespace quarlo
