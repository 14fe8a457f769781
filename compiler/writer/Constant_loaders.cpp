/*
 * Writes the instructions that store W, or a constant known at compile time, into bit, byte, word,
 * dword and float targets. Integer constants arrive as decimal text and are read by
 * Constant_value; float texts are either encoded into four float bytes or truncated to an integer,
 * with a warning when the stored value differs. Wider targets are written highest byte first. The
 * float loaders share the Float_constant record, so the encoding has to come directly before the
 * bytes are read.
 */
#include "writer/Constant_loaders.h"

#include <charconv>
#include <climits>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "writer/Bank_selection.h"
#include "writer/Flow_writers.h"
#include "writer/Float_format.h"
#include "source/Messages.h"
#include "writer/Mnemonics.h"
#include "writer/Requirement_flags.h"
#include "source/Text_utils.h"
#include "writer/Tris_shadows.h"
#include "writer/Typed_moves.h"
#include "writer/Writer_context.h"

namespace quarlo {

namespace {


// Forms the name of one byte of a target: "X" with "H" gives "XH", and an empty suffix gives the
// lowest byte.
std::string Part(std::string_view target, std::string_view suffix) { return std::string(target) + std::string(suffix); }

// Bytes written one after another, each 0 by Clrf, 255 by Setf on the 16-bit
// core, anything else by Movwf with a Movlw only when W does not hold the
// byte already. W's content is tracked as it really is: Clrf and the 16-bit
// Setf leave it alone, the Movlw 255 of the other cores' Setf sets it.
class Byte_writer {
public:
    void Write(std::string_view target, uint8_t value) {
        if (value == 0) {
            Emit_clrf(target);
        } else if (value == 255 && Core_16()) {
            Emit_setf(target);
        } else {
            // Bytes 1, 1, 0, 1 need a single Movlw: the Clrf between them leaves the 1 in W. This
            // holds only while nothing else loads W between two calls.
            if (w_ != value) Emit_movlw(std::to_string(value));
            Emit_movwf(target);
            w_ = value;
        }
    }

private:
    // Empty until the first Movwf, because W's content is unknown when a writer starts; the first
    // byte that needs W therefore gets its Movlw.
    std::optional<uint8_t> w_;
};

// The value of a float constant text truncated toward zero; its low 32 bits
// as a signed value.
int32_t Truncated_float_value(std::string_view text) { return Float_text_to_integer(text); }

// The warning of a float constant stored into an integer target, given only
// when the stored value is not the constant's (a fraction cut, or a value
// the target cannot hold): 100 * 2.5 stores 250 without a word.
void Warn_if_cut(std::string_view text, int64_t stored, std::string_view fit) {
    // Compares with the full constant, so wrapping counts as a change too: -1.0 stored in a byte
    // as 255 is reported.
    if (Float_text_value(text) == static_cast<double>(stored)) return;
    Report_warning(Warning_text, "Value will be truncated to " + std::to_string(stored) + std::string(fit));
}

// The four float bytes of the last encoding, low mantissa byte first, with
// the names they go into.
void Load_float_bytes(std::string_view target, bool reuse_w) {
    const auto& bytes = Float_constant.Float_constant_bytes;
    const std::string_view suffixes[4] = {"HHH", "HH", "H", ""};
    // The encoding holds the low mantissa byte first, so index 3 goes to the HHH byte and index 0
    // to the plain name.
    const int order[4] = {3, 2, 1, 0};
    Byte_writer writer;
    for (int i = 0; i < 4; ++i) {
        const std::string& text = bytes[static_cast<size_t>(order[i])];
        if (reuse_w) writer.Write(Part(target, suffixes[i]), static_cast<uint8_t>(Constant_value(text)));
        else Load_byte_constant(text, Part(target, suffixes[i]));
    }
}

}  // namespace

// Reads a decimal text as a 32-bit pattern. Empty text, text with anything after the digits, and
// values outside the signed and unsigned 32-bit ranges all give 0, which callers cannot tell from
// a real zero.
int32_t Constant_value(std::string_view text) {
    const std::string t = Trim(text);
    if (t.empty()) return 0;
    size_t start = 0;
    // from_chars accepts a minus sign but no plus sign, so a leading plus is stepped over.
    if (t[0] == '+') start = 1;
    int64_t value = 0;
    const char* first = t.data() + start;
    const char* last = t.data() + t.size();
    auto [end, error] = std::from_chars(first, last, value);
    if (error != std::errc{} || end != last) return 0;
    // Signed and unsigned 32-bit texts alike: 4294967295 is -1's bit pattern.
    if (value < INT32_MIN || value > static_cast<int64_t>(UINT32_MAX)) return 0;
    return static_cast<int32_t>(static_cast<uint32_t>(value));
}

// ---- W stores --------------------------------------------------------------------

void Emit_store_w(std::string_view target) {
    Emit_movwf(target);
    Emit_shadow_effect(target);
}

// Copies bit 0 of W into the target bit. The bank is selected before the tests because a skip
// passes over just one instruction: a bank selection behind it would be skipped in place of the
// Bcf or Bsf.
void Store_w_to_bit(std::string_view target, int bit) {
    Select_bank(target);
    switch (Writer_core()) {
        case Core_12bit:
            // Leaves Z set when bit 0 was clear. With W = 6 the result is 0, so the Bcf runs and
            // the Bsf is skipped; Bcf and Bsf on the target leave Z valid for the second test.
            Emit_andlw("1");
            Emit_btfsc("STATUS", 2);
            Emit_bcf(target, bit);
            Emit_btfss("STATUS", 2);
            Emit_bsf(target, bit);
            Emit_shadow_reload(target);
            break;
        case Core_16bit:
            // This core can test W directly, so W keeps its value here, while the Andlw of the
            // other cores reduces it to bit 0.
            Emit_btfsc("WREG", 0);
            Emit_bsf(target, bit);
            Emit_btfss("WREG", 0);
            Emit_bcf(target, bit);
            break;
        default:
            Emit_andlw("1");
            Select_bank(target);
            Emit_skpnz();
            Emit_bcf(target, bit);
            Emit_skpz();
            Emit_bsf(target, bit);
            break;
    }
}

// Extends W without sign: 200 stays 200. Clrf does not touch W, so the high byte can be cleared
// first.
void Store_w_to_word(std::string_view target) {
    Emit_clrf(Part(target, "H"));
    Emit_movwf(target);
}

void Store_w_to_dword(std::string_view target) {
    Emit_clrf(Part(target, "HHH"));
    Emit_clrf(Part(target, "HH"));
    Emit_clrf(Part(target, "H"));
    Emit_movwf(target);
}

void Store_w_to_float(std::string_view target) {
    Declare_float_registers();
    Request_routine(Byte_to_float_required);
    // The conversion routine takes its byte in TNC_AARG, and the float is fetched from AARG after
    // the call.
    Emit_store_w("TNC_AARG");
    Emit_call("FLO@0832U");
    Store_aarg_to_float(target);
}

// ---- Constant loaders --------------------------------------------------------------

void Load_w_constant(std::string_view text) {
    const uint8_t v = static_cast<uint8_t>(Constant_value(text));
    if (v == 0) Emit_clrw();
    else Emit_movlw(std::to_string(v));
}

void Load_byte_constant(std::string_view text, std::string_view target) {
    const uint8_t v = static_cast<uint8_t>(Constant_value(text));
    if (Writer_core() == Core_12bit) {
        if (v != 0) {
            Emit_movlw(text);
            Emit_movwf(target);
        } else {
            Emit_clrf(target);
            // Clrf leaves W alone, so W is cleared as well: the shadow effect below then finds the
            // stored value in W, as it does after the Movlw branch.
            if (Is_shadow_register(target)) Emit_clrw();
        }
        Emit_shadow_effect(target);
        return;
    }
    if (v == 0) {
        Emit_clrf(target);
    } else if (v == 255) {
        Emit_setf(target);
    } else {
        Emit_movlw(text);
        Emit_movwf(target);
    }
}

void Load_bit_constant(std::string_view text, std::string_view target, int bit) {
    // Only the low byte counts: 5 sets the bit and gives the warning, 0 clears it.
    uint8_t v = static_cast<uint8_t>(Constant_value(text));
    if (v > 1) {
        Report_warning(Warning_text, "Values larger than 1 will be treated as 1");
        v = 1;
    }
    if (v) Emit_bsf_banked(target, bit);
    else Emit_bcf_banked(target, bit);
    Emit_shadow_reload(target);
}

void Load_word_constant(std::string_view text, std::string_view target) {
    const uint32_t value = static_cast<uint32_t>(Constant_value(text)) & 0xFFFF;
    const uint8_t high = static_cast<uint8_t>(value >> 8), low = static_cast<uint8_t>(value);
    const std::string target_h = Part(target, "H");
    if (high == 0) {
        Emit_clrf(target_h);
    } else if (high == 255 && Core_16()) {
        Emit_setf(target_h);
    } else {
        Emit_movlw(std::to_string(high));
        Emit_movwf(target_h);
        // Equal bytes share one Movlw: 1285 is 5 * 256 + 5, giving Movlw 5 and two Movwf.
        if (low == high) {
            Emit_movwf(target);
            return;
        }
    }
    if (low == 0) {
        Emit_clrf(target);
    } else if (low == 255 && Core_16()) {
        Emit_setf(target);
    } else {
        Emit_movlw(std::to_string(low));
        Emit_movwf(target);
    }
}

void Load_dword_constant(std::string_view text, std::string_view target) {
    const uint32_t value = static_cast<uint32_t>(Constant_value(text));
    Byte_writer writer;
    writer.Write(Part(target, "HHH"), static_cast<uint8_t>(value >> 24));
    writer.Write(Part(target, "HH"), static_cast<uint8_t>(value >> 16));
    writer.Write(Part(target, "H"), static_cast<uint8_t>(value >> 8));
    writer.Write(target, static_cast<uint8_t>(value));
}

void Load_float_constant(std::string_view text, std::string_view target) {
    Encode_float_constant(text);
    Load_float_bytes(target, true);
}

// Loads every byte on its own through Load_byte_constant, so no byte relies on what an earlier one
// left in W.
void Load_float_constant_bytewise(std::string_view text, std::string_view target) {
    Encode_float_constant(text);
    Load_float_bytes(target, false);
}

// ---- Float constants into integer targets ----------------------------------------------

void Load_w_float_constant(std::string_view text) {
    const int32_t v = Truncated_float_value(text);
    // 300.7 truncates to 300, whose low byte is 44; the warning names 44 and Movlw loads it.
    Warn_if_cut(text, v & 255, "");
    if (v == 0) Emit_clrw();
    else Emit_movlw(std::to_string(v & 255));
}

void Load_byte_float_constant(std::string_view text, std::string_view target) {
    const int32_t v = Truncated_float_value(text);
    const int32_t b = v & 255;
    Warn_if_cut(text, b, " in order to fit a BYTE variable");
    if (b == 0) {
        Emit_clrf(target);
    } else if (b == 255) {
        Emit_setf(target);
    } else {
        Emit_movlw(std::to_string(b));
        Emit_movwf(target);
    }
}

void Load_bit_float_constant(std::string_view text, std::string_view target, int bit) {
    const int32_t v = Truncated_float_value(text);
    // Values above 1 become 1, the rest keep their lowest bit. 3.0 stores 1 and gives both
    // warnings, 0.5 stores 0 and gives only the first.
    const int32_t bit_value = v > 1 ? 1 : (v & 1);
    Warn_if_cut(text, bit_value, " in order to fit a BIT variable");
    if (v > 1) Report_warning(Warning_text, "Values larger than 1 will be treated as 1");
    if (bit_value) Emit_bsf_banked(target, bit);
    else Emit_bcf_banked(target, bit);
}

void Load_word_float_constant(std::string_view text, std::string_view target) {
    const int32_t w = Truncated_float_value(text) & 65535;
    Warn_if_cut(text, w, " in order to fit a WORD variable");
    const std::pair<std::string, uint8_t> bytes[2] = {{Part(target, "H"), static_cast<uint8_t>(w >> 8)},
                                                      {std::string(target), static_cast<uint8_t>(w)}};
    // W is not reused between the two bytes, so 1285.0 gets two Movlw 5 where Load_word_constant
    // writes one.
    for (const auto& [name, value] : bytes) {
        if (value == 0) {
            Emit_clrf(name);
        } else if (value == 255 && Core_16()) {
            Emit_setf(name);
        } else {
            Emit_movlw(std::to_string(value));
            Emit_movwf(name);
        }
    }
}

void Load_dword_float_constant(std::string_view text, std::string_view target) {
    const int32_t v = Truncated_float_value(text);
    // The stored value is compared as signed, so -5.0 passes silently here, while the narrower
    // targets report it.
    Warn_if_cut(text, v, " in order to fit a DWORD variable");
    Load_dword_constant(std::to_string(v), target);
}

}  // namespace quarlo
