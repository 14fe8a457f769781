#include "library/Function_routines.h"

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

}  // namespace quarlo
