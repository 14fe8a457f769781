#include "library/core14/Float_output_routine.h"

#include "library/common/Routine_template.h"
#include "library/common/Library_emission.h"

namespace quarlo {

void Write_outfloat_block_14() {
    T({
        "out@float movwf _AEXP",
        // The sign, then the leading 1 of the mantissa in its place.
        "\tbtfss {PP7H},7", "\tgoto $ + 3", "\tmovlw 45", "\tcall ch@snd",
        "\tclrf TNC_AARG", "\tclrf TNC_AARGH", "\tclrf TNC_AARGHH", "\tclrf TNC_AARGHHH", "\tclrf TNC_BARG",
        "\tclrf TNC_BARGH", "\tclrf TNC_BARGHH", "\tbsf {PP7H},7",
        // Below 2^-33 the exponent is raised to 2^-33: such a value prints
        // 0 in every one of its (at most 8) digits either way, and the shift
        // below runs at most 56 times.
        "\tmovlw 94", "\tsubwf {PP7},w", "\tmovlw 94", "\tbtfss {STATUS},0", "\tmovwf {PP7}",
        // Exponent + 106: a carry for 2^23 and up, where the 24-bit integer
        // moves left by the rest after the exchange below (into _BEXP).
        "\tmovlw 106", "\taddwf {PP7},f", "\tclrf _BEXP", "\tbtfss {STATUS},0", "\tgoto $ + 4",
        "\tmovf {PP7},w", "\tmovwf _BEXP", "\tgoto $ + 14",
        // Below 2^23: the 80-bit number moves right until the exponent
        // count reaches 0; the integer part is left in PP7H..PP7HHH, the
        // fraction in 56 bits, TNC_AARGHHH (the top) .. TNC_AARG, then
        // TNC_BARGHH .. TNC_BARG. From 2^-33 up no bit of the mantissa is
        // lost, so the digits below are those of the value itself.
        "\tbcf {STATUS},0", "\trrf {PP7H},f", "\trrf PP7HH,f", "\trrf PP7HHH,f", "\trrf TNC_AARGHHH,f",
        "\trrf TNC_AARGHH,f", "\trrf TNC_AARGH,f", "\trrf TNC_AARG,f", "\trrf TNC_BARGHH,f", "\trrf TNC_BARGH,f",
        "\trrf TNC_BARG,f", "\tincfsz {PP7},f", "\tgoto $ - 12",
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
        // One digit: the fraction F times 10 as 2F + 8F, the digit the part
        // above it (in _BEXP). F := 2F in place, its carry in _BEXP ...
        "fl@out\tclrf _BEXP", "\tbcf {STATUS},0", "\trlf TNC_BARG,f", "\trlf TNC_BARGH,f", "\trlf TNC_BARGHH,f",
        "\trlf TNC_AARG,f", "\trlf TNC_AARGH,f", "\trlf TNC_AARGHH,f", "\trlf TNC_AARGHHH,f", "\trlf _BEXP,f",
        // ... 8F in PP0HHH (the part above) and the work bytes PP0, PP0H,
        // PP0HH, PP7HHH, PP7HH, PP7H, PP7 (the top) ...
        "\tbcf {STATUS},0", "\trlf TNC_BARG,w", "\tmovwf PP0", "\trlf TNC_BARGH,w", "\tmovwf PP0H", "\trlf TNC_BARGHH,w",
        "\tmovwf PP0HH", "\trlf TNC_AARG,w", "\tmovwf PP7HHH", "\trlf TNC_AARGH,w", "\tmovwf PP7HH", "\trlf TNC_AARGHH,w",
        "\tmovwf {PP7H}", "\trlf TNC_AARGHHH,w", "\tmovwf {PP7}", "\trlf _BEXP,w", "\tmovwf PP0HHH",
        "\tbcf {STATUS},0", "\trlf PP0,f", "\trlf PP0H,f", "\trlf PP0HH,f", "\trlf PP7HHH,f", "\trlf PP7HH,f",
        "\trlf {PP7H},f", "\trlf {PP7},f", "\trlf PP0HHH,f",
        // ... added to F with the carry: F is the fraction of 10F, and
        // _BEXP + PP0HHH + the last carry its integer part, the digit.
        "\tmovf PP0,w", "\taddwf TNC_BARG,f",
        "\tmovf PP0H,w", "\tbtfsc {STATUS},0", "\tincfsz PP0H,w", "\taddwf TNC_BARGH,f",
        "\tmovf PP0HH,w", "\tbtfsc {STATUS},0", "\tincfsz PP0HH,w", "\taddwf TNC_BARGHH,f",
        "\tmovf PP7HHH,w", "\tbtfsc {STATUS},0", "\tincfsz PP7HHH,w", "\taddwf TNC_AARG,f",
        "\tmovf PP7HH,w", "\tbtfsc {STATUS},0", "\tincfsz PP7HH,w", "\taddwf TNC_AARGH,f",
        "\tmovf {PP7H},w", "\tbtfsc {STATUS},0", "\tincfsz {PP7H},w", "\taddwf TNC_AARGHH,f",
        "\tmovf {PP7},w", "\tbtfsc {STATUS},0", "\tincfsz {PP7},w", "\taddwf TNC_AARGHHH,f",
        "\tbtfsc {STATUS},0", "\tincf _BEXP,f", "\tmovf PP0HHH,w", "\taddwf _BEXP,w", "\taddlw 48", "\tcall ch@snd",
        "\tdecfsz _AEXP,f", "\tgoto fl@out",
        "\tgoto i@nt",
    });
}

}  // namespace quarlo
