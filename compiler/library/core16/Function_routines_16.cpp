#include "library/core16/Function_routines_16.h"

#include "library/common/Routine_template.h"
#include "library/core14/Function_routines.h"
#include "library/common/Library_file.h"
#include "library/common/Library_emission.h"

namespace quarlo {

namespace {

void Write_sin_16() {
    T({
        "sin movwf {PP0}", "sin@a andlw 127",
        // The second and fourth quadrants fold 64..127 onto 64..1.
        "\tbtfsc {PP0},6", "\tsublw 128", "\trcall si@g", "\tbtfsc {PP0},7", "\tsublw 0", "\tmovwf {PP0}",
        "\treturn",
        // Entry W of the table: its address, two bytes an entry, into
        // PCLATU:PCLATH:PCL (PCL last).
        "si@g rlncf WREG,W", "\tmovwf PRODL", "\tmovlw upper si@tbl", "\tmovwf PCLATU", "\tmovlw high si@tbl",
        "\tmovwf PCLATH", "\tmovlw low si@tbl", "\taddwf PRODL,F", "\tmovlw 0", "\taddwfc PCLATH,F",
        "\taddwfc PCLATU,F", "\tmovf PRODL,W", "\tmovwf PCL",
    });
    L("si@tbl");
    Write_sine_table();
}

void Write_conv_bit_16() {
    // Bits 0 and 1 pick 1, 2, 4 or 8; bit 2 moves it to the high nibble.
    T({"c@bt movlw 1", "\tbtfsc {PP4},1", "\tmovlw 4", "\tbtfsc {PP4},0", "\taddwf WREG,W",
                          "\tbtfsc {PP4},2", "\tswapf WREG,W", "\treturn"});
}

constexpr Native_block_16 Function_blocks[] = {
    {.flag = "Sin_required",
     .writer = Write_sin_16,
     .why = "a computed jump into a table: PCL counts bytes on this core and the jump needs PCLATU"},
    {.flag = "Conv_bit_required",
     .writer = Write_conv_bit_16,
     .why = "the 14-bit form is a computed jump into a table; seven instructions without one here"},
};

}  // namespace

std::span<const Native_block_16> Function_native_blocks_16() { return Function_blocks; }

}  // namespace quarlo
