#include "library/Function_routines.h"

#include <cmath>
#include <numbers>
#include <string>

#include "library/Library_writer_14.h"

namespace quarlo {

namespace {

std::string R(const std::string& name) { return Library_register(name); }

void I(const std::string& text) { Library_instruction(text); }

}  // namespace

void Write_random_block_14() {
    const std::string S = R("STATUS"), L = R("TNC@RND"), H = R("TNC@RNDH");
    I("rn@dm\tmovf " + H + ",w");
    I("\tiorwf " + L + ",w");
    I("\tbtfsc " + S + ",2");
    I("\tincf " + L + ",f");
    // Bit 7 of the high byte becomes bit 15 ^ bit 4 ^ bit 2 ^ bit 1.
    I("\tmovlw 128");
    for (int tap : {4, 2, 1}) {
        I("\tbtfsc " + L + "," + std::to_string(tap));
        I("\txorwf " + H + ",f");
    }
    // The combined bit into the carry, then the state one place left with
    // the carry entering bit 0.
    I("\trlf " + H + ",w");
    I("\trlf " + L + ",f");
    I("\trlf " + H + ",f");
    I("\tmovf " + L + ",w");
    I("\tgoto i@nt");
}

void Write_cos_block_14() { I("cos\taddlw 64"); }

void Write_sin_block_14() {
    const std::string P0 = R("PP0");
    I("sin\tmovwf " + P0);
    I("sin@a\tandlw 127");
    // The second and fourth quadrants fold 64..127 onto 64..1.
    I("\tbtfsc " + P0 + ",6");
    I("\tsublw 128");
    I("\tcall si@g");
    I("\tbtfsc " + P0 + ",7");
    I("\tsublw 0");
    I("\tmovwf " + P0);
    I("\treturn");
    I("si@g\tclrf " + R("PCLATH"));
    I("\taddwf " + R("PCL") + ",f");
    Write_sine_table();
}

void Write_sine_table() {
    Add_library_words(65);
    int index = 0;
    for (int count : {11, 10, 10, 9, 9, 8, 8}) {
        std::string line = "\tdt ";
        for (int k = 0; k < count; ++k, ++index) {
            if (k > 0) line += ",";
            line += std::to_string(std::lround(127.0 * std::sin(index * std::numbers::pi / 128.0)));
        }
        Library_line(line);
    }
}

}  // namespace quarlo
