#include "library/core14/Float_output_routine.h"

#include "library/common/Routine_template.h"
#include "library/common/Library_emission.h"

namespace quarlo {

void Write_outfloat_block_14() {
    T({
        "out@float movwf _AEXP",
        // The sign, then the leading 1 of the mantissa in its place.
        "\tbtfss {PP7H},7", "\tgoto $ + 3", "\tmovlw 45", "\tcall ch@snd",
        "\tclrf TNC_AARG", "\tclrf TNC_AARGH", "\tclrf TNC_AARGHH", "\tclrf TNC_AARGHHH", "\tbsf {PP7H},7",
        // Exponent + 106: a carry for 2^23 and up, where the 24-bit integer
        // moves left by the rest after the exchange below (into _BEXP).
        "\tmovlw 106", "\taddwf {PP7},f", "\tclrf _BEXP", "\tbtfss {STATUS},0", "\tgoto $ + 4",
        "\tmovf {PP7},w", "\tmovwf _BEXP", "\tgoto $ + 11",
        // Below 2^23: the 56-bit number moves right until the exponent
        // count reaches 0; the integer part is left in PP7H..PP7HHH, the
        // fraction in the TNC_AARG bytes.
        "\tbcf {STATUS},0", "\trrf {PP7H},f", "\trrf PP7HH,f", "\trrf PP7HHH,f", "\trrf TNC_AARGHHH,f", "\trrf TNC_AARGHH,f",
        "\trrf TNC_AARGH,f", "\trrf TNC_AARG,f", "\tincfsz {PP7},f", "\tgoto $ - 9",
        // PP7 <-> PP7HHH and PP7H <-> PP7HH: the integer as a DWORD, low
        // byte first.
        "\tclrf {PP7}", "\tmovf PP7HHH,w", "\tsubwf {PP7},w", "\taddwf PP7HHH,f", "\tsubwf {PP7},f",
        "\tmovf PP7HH,w", "\tsubwf {PP7H},w", "\taddwf PP7HH,f", "\tsubwf {PP7H},f",
        // 2^23 and up: _BEXP more places left; past 32 bits it holds at
        // 4294967295.
        "\tmovf _BEXP,f", "\tbtfsc {STATUS},2", "\tgoto $ + 16", "\tbcf {STATUS},0", "\trlf {PP7},f", "\trlf {PP7H},f",
        "\trlf PP7HH,f", "\trlf PP7HHH,f", "\tbtfsc {STATUS},0", "\tgoto $ + 4", "\tdecfsz _BEXP,f", "\tgoto $ - 8",
        "\tgoto $ + 6", "\tmovlw 255", "\tmovwf {PP7}", "\tmovwf {PP7H}", "\tmovwf PP7HH", "\tmovwf PP7HHH",
        "\tclrf {GEN4H}", "\tcall out@dec32", "\tmovlw 46", "\tcall ch@snd",
        // One digit: the fraction times 10, the digit the part above it.
        "fl@out\tclrf _BEXP", "\tbcf {STATUS},0", "\trlf TNC_AARG,w", "\tmovwf PP7HHH", "\trlf TNC_AARGH,w", "\tmovwf PP7HH",
        "\trlf TNC_AARGHH,w", "\tmovwf {PP7H}", "\trlf TNC_AARGHHH,w", "\tmovwf {PP7}", "\trlf _BEXP,f",
        "\tbcf {STATUS},0", "\trlf PP7HHH,f", "\trlf PP7HH,f", "\trlf {PP7H},f", "\trlf {PP7},f", "\trlf _BEXP,f",
        "\tmovf TNC_AARG,w", "\taddwf PP7HHH,f", "\tmovf TNC_AARGH,w", "\tbtfsc {STATUS},0", "\tincfsz TNC_AARGH,w",
        "\taddwf PP7HH,f", "\tmovf TNC_AARGHH,w", "\tbtfsc {STATUS},0", "\tincfsz TNC_AARGHH,w", "\taddwf {PP7H},f",
        "\tmovf TNC_AARGHHH,w", "\tbtfsc {STATUS},0", "\tincfsz TNC_AARGHHH,w", "\taddwf {PP7},f", "\tbtfsc {STATUS},0",
        "\tincf _BEXP,f",
        "\tbcf {STATUS},0", "\trlf PP7HHH,f", "\trlf PP7HH,f", "\trlf {PP7H},f", "\trlf {PP7},f", "\trlf _BEXP,f",
        "\tmovlw 48", "\taddwf _BEXP,w", "\tcall ch@snd",
        "\tmovf PP7HHH,w", "\tmovwf TNC_AARG", "\tmovf PP7HH,w", "\tmovwf TNC_AARGH", "\tmovf {PP7H},w",
        "\tmovwf TNC_AARGHH", "\tmovf {PP7},w", "\tmovwf TNC_AARGHHH", "\tdecfsz _AEXP,f", "\tgoto fl@out",
        "\tgoto i@nt",
    });
}

}  // namespace quarlo
