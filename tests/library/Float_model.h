// The chip's float format and the check of logged calls of the float
// include routines, against the host's IEEE single arithmetic carried over
// to the chip's float format: shared by the tests of the 14-bit and the
// 16-bit core float includes.
//
// A test program logs each call through writes to one register (gpsim's
// "log w"): the routine's number, A (exponent, TNC_AARGHHH, TNC_AARGHH,
// TNC_AARGH, TNC_AARG) and B (exponent and three bytes) before the call, then
// W and A after it: 16 bytes a call. Check_logged_calls reads them back.
//
// The arithmetic is correctly rounded (ties to even), so the largest error
// in units of the last place is 0 for addition, subtraction,
// multiplication, division and the integer to float conversions. Results
// beyond the largest float give the largest float of their sign, results
// below the smallest float give zero, a division by zero gives the largest
// float of the dividend's sign (0 / 0 gives 0), and INT@3232 truncates
// toward zero, holding at the 32-bit limits.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "../statements/Port_write_log.h"
#include "support/Simulator.h"
#include "support/Test_support.h"

namespace quarlo::test::float_model {

// The register every logged write goes to.
constexpr int Log_address = 0x60;

// A number as assembler text.
inline std::string Db(uint32_t v) { return std::to_string(v); }

// The registers the float includes name, in the order the test programs
// place them from their first address.
inline const std::vector<std::string>& Register_names() {
    static const std::vector<std::string> names = {
        "_SIGN",      "_FP_FLAGS",   "_FP_TEMP",   "_FP_TEMPB0", "_FP_TEMPB1", "_AEXP",
        "TNC_AARGHHH", "TNC_AARGHH", "TNC_AARGH",  "TNC_AARG",   "_AARGB4",    "_AARGB5",
        "_BEXP",      "TNC_BARGHHH", "TNC_BARGHH", "TNC_BARGH",  "TNC_BARG"};
    return names;
}

// ---------------------------------------------------------------- the format

struct Chip_float {
    uint8_t e = 0, h = 0, m = 0, l = 0;
};

inline float To_host(Chip_float f) {
    if (f.e == 0) return 0.0f;
    const uint32_t bits = (uint32_t{f.h} & 0x80u) << 24 | uint32_t{f.e} << 23 | (uint32_t{f.h} & 0x7Fu) << 16 |
                          uint32_t{f.m} << 8 | f.l;
    return std::bit_cast<float>(bits);
}

inline Chip_float To_chip(float x) {
    if (x == 0.0f) return {};
    const uint32_t bits = std::bit_cast<uint32_t>(x);
    return {static_cast<uint8_t>(bits >> 23), static_cast<uint8_t>(((bits >> 24) & 0x80u) | ((bits >> 16) & 0x7Fu)),
            static_cast<uint8_t>(bits >> 8), static_cast<uint8_t>(bits)};
}

inline std::string Text(Chip_float f) {
    std::ostringstream s;
    s << "[" << int{f.e} << "," << int{f.h} << "," << int{f.m} << "," << int{f.l} << "] (" << To_host(f) << ")";
    return s.str();
}

// The result of the chip's rules for an exactly computed value x, given the
// host's correctly rounded single result r: beyond the largest float the
// largest float, below the smallest float (rounded with 24 bits and an
// unbounded exponent) zero. Near the smallest float the host's own result
// rounds on the grid of its subnormal values, so x decides there.
inline Chip_float Saturated(float r, double x) {
    if (std::isinf(r) || std::fabs(r) > FLT_MAX) return To_chip(std::copysign(FLT_MAX, r));
    if (std::fabs(r) > FLT_MIN) return To_chip(r);
    if (x == 0.0) return {};
    int exponent = 0;
    const double mantissa = std::frexp(x, &exponent);
    const double rounded = std::ldexp(std::nearbyint(std::ldexp(mantissa, 24)), exponent - 24);
    return std::fabs(rounded) >= FLT_MIN ? To_chip(static_cast<float>(std::copysign(FLT_MIN, x))) : Chip_float{};
}

// Distance in units of the last place between two chip floats of one sign.
inline int64_t Ulp_distance(Chip_float a, Chip_float b) {
    auto key = [](Chip_float f) -> int64_t {
        if (f.e == 0) return 0;
        const int64_t magnitude = int64_t{f.e} << 23 | (int64_t{f.h} & 0x7F) << 16 | int64_t{f.m} << 8 | f.l;
        return (f.h & 0x80) ? -magnitude : magnitude;
    };
    return std::llabs(key(a) - key(b));
}

// ---------------------------------------------------------------- routines

enum class Routine : uint8_t { Add = 1, Sub, Mul, Div, Int, Flo8, Flo16, Flo32, Eq, Ge, Gt };

struct Routine_info {
    Routine id;
    const char* label;
};
inline constexpr Routine_info Routines[] = {
    {Routine::Add, "FPA@32"},     {Routine::Sub, "FPS@32"},     {Routine::Mul, "FPM@32"},
    {Routine::Div, "FPD@32"},     {Routine::Int, "INT@3232"},   {Routine::Flo8, "FLO@0832U"},
    {Routine::Flo16, "FLO@1632U"}, {Routine::Flo32, "FLO@3232S"}, {Routine::Eq, "TAEQB@32"},
    {Routine::Ge, "TAGEB@32"},    {Routine::Gt, "TAGTB@32"},
};

inline const char* Label_of(Routine r) {
    for (const auto& info : Routines)
        if (info.id == r) return info.label;
    return "?";
}

// One logged call: the routine, A (exponent, HHH, HH, H, TNC_AARG) and B
// before it, W and A after it.
struct Record {
    Routine routine{};
    uint8_t in[9]{};
    uint8_t w = 0;
    uint8_t out[5]{};
};

inline Chip_float A_in(const Record& r) { return {r.in[0], r.in[1], r.in[2], r.in[3]}; }
inline Chip_float B_in(const Record& r) { return {r.in[5], r.in[6], r.in[7], r.in[8]}; }
inline Chip_float A_out(const Record& r) { return {r.out[0], r.out[1], r.out[2], r.out[3]}; }
// A as a 32-bit integer: TNC_AARGHHH (high) .. TNC_AARG (low).
inline uint32_t Int_in(const Record& r) {
    return uint32_t{r.in[1]} << 24 | uint32_t{r.in[2]} << 16 | uint32_t{r.in[3]} << 8 | r.in[4];
}
inline uint32_t Int_out(const Record& r) {
    return uint32_t{r.out[1]} << 24 | uint32_t{r.out[2]} << 16 | uint32_t{r.out[3]} << 8 | r.out[4];
}

struct Verdict {
    bool ok = true;
    int64_t ulps = 0;
    std::string text;
};

inline Verdict Float_verdict(const std::string& what, Chip_float expected, Chip_float got) {
    Verdict v;
    const bool same = expected.e == 0 ? got.e == 0 && got.h == 0 && got.m == 0 && got.l == 0
                                      : expected.e == got.e && expected.h == got.h && expected.m == got.m &&
                                            expected.l == got.l;
    v.ulps = Ulp_distance(expected, got);
    v.ok = same;
    if (!same) v.text = what + ": expected " + Text(expected) + ", got " + Text(got);
    return v;
}

inline Verdict Check(const Record& r) {
    const Chip_float a = A_in(r), b = B_in(r);
    const float x = To_host(a), y = To_host(b);
    const std::string operands = std::string(Label_of(r.routine)) + " " + Text(a) + " , " + Text(b);
    switch (r.routine) {
        case Routine::Add: return Float_verdict(operands, Saturated(x + y, double{x} + double{y}), A_out(r));
        case Routine::Sub: return Float_verdict(operands, Saturated(x - y, double{x} - double{y}), A_out(r));
        case Routine::Mul: return Float_verdict(operands, Saturated(x * y, double{x} * double{y}), A_out(r));
        case Routine::Div: {
            Chip_float expected;
            if (y == 0.0f) expected = x == 0.0f ? Chip_float{} : To_chip(std::copysign(FLT_MAX, x));
            else expected = Saturated(x / y, double{x} / double{y});
            return Float_verdict(operands, expected, A_out(r));
        }
        case Routine::Int: {
            const double t = std::trunc(double{x});
            const int64_t held = t >= 2147483647.0 ? 2147483647 : t <= -2147483648.0 ? -2147483648LL : static_cast<int64_t>(t);
            Verdict v;
            v.ok = Int_out(r) == static_cast<uint32_t>(held);
            if (!v.ok)
                v.text = operands + ": expected " + std::to_string(held) + ", got " +
                         std::to_string(static_cast<int32_t>(Int_out(r)));
            return v;
        }
        case Routine::Flo8: case Routine::Flo16: case Routine::Flo32: {
            const uint32_t n = Int_in(r);
            float expected = 0;
            if (r.routine == Routine::Flo8) expected = static_cast<float>(n & 0xFFu);
            else if (r.routine == Routine::Flo16) expected = static_cast<float>(n & 0xFFFFu);
            else expected = static_cast<float>(static_cast<int32_t>(n));
            return Float_verdict(std::string(Label_of(r.routine)) + " of " + std::to_string(static_cast<int32_t>(n)),
                                 To_chip(expected), A_out(r));
        }
        case Routine::Eq: case Routine::Ge: case Routine::Gt: {
            const bool holds = r.routine == Routine::Eq ? x == y : r.routine == Routine::Ge ? x >= y : x > y;
            Verdict v;
            v.ok = r.w == (holds ? 1 : 0);
            if (!v.ok) v.text = operands + ": expected W " + std::to_string(holds) + ", got " + std::to_string(r.w);
            return v;
        }
    }
    return {};
}

// ---------------------------------------------------------------- operands

// Edge values: zero and a zero with the sign bit, +-1, the smallest and
// largest floats, values one unit of the last place around 1 and 2^24,
// integers above 2^24, values whose sums and products round at the last
// mantissa bit.
inline std::vector<Chip_float> Edge_floats() {
    std::vector<float> values = {0.0f,        1.0f,         -1.0f,        0.5f,           2.0f,       3.0f,
                                 -3.0f,       0.1f,         -0.1f,        1.5f,           FLT_MIN,    -FLT_MIN,
                                 FLT_MAX,     -FLT_MAX,     1.00000012f,  0.99999994f,    16777216.0f, 16777215.0f,
                                 3.0e9f,      -2147483648.0f, 2147483520.0f, 1.0e-30f,      1.0e30f,    -7.5f,
                                 8388608.5f,  1.17549449e-38f, 3.0e-37f, 6.0e37f, 255.5f,  -65535.75f,
                                 // 1 + this: a half unit of the last place and a bit that leaves
                                 // the sum's guard byte, which must still round up
                                 0x1.000202p-9f};
    if (Full_matrix_wanted())
        for (float v : {1.99999988f, -1.99999988f, 0.333333343f, 1.0e-20f, 1.0e20f, 3.0e-38f, 12345.678f,
                        3.40282326e38f})
            values.push_back(v);
    std::vector<Chip_float> edges;
    for (float v : values) edges.push_back(To_chip(v));
    edges.push_back({0, 0x80, 0, 0});  // a zero with the sign bit set
    return edges;
}

// Values whose pairs reach paths of the routines that random operands
// almost never reach: a quotient whose last remainder is exactly half the
// divisor, so only the carry out of the remainder tells it from a tie
// (0x1.0600dap+0 / 0x1.06p+0); products whose mantissa rounds up to 2, from
// the largest exponent to beyond the largest float and from below the
// smallest float to the smallest float (0x1.69e758p+127 * 0x1.6a2c78p+1,
// 0x1.69e758p-63 * 0x1.6a2c78p-64); a product whose partial sums carry into
// its top byte (0x1.b3fbe0p+0 * 0x1.2f0dbap+0).
inline std::vector<Chip_float> Rare_path_floats() {
    std::vector<Chip_float> values;
    for (float v : {0x1.0600dap+0f, 0x1.06p+0f, 0x1.69e758p+127f, 0x1.6a2c78p+1f, 0x1.69e758p-63f, 0x1.6a2c78p-64f,
                    0x1.b3fbe0p+0f, 0x1.2f0dbap+0f, 1.0f, FLT_MAX})
        values.push_back(To_chip(v));
    return values;
}

inline std::vector<uint32_t> Edge_integers() {
    return {0u,          1u,          0xFFFFFFFFu, 255u,        256u,        65535u,      65536u,
            0xFFFFFFu,   0x1000000u,  0x1000001u,  0x1000003u,  0x7FFFFFFFu, 0x80000000u, 0x7FFFFFC0u,
            0x7FFFFF40u, 0x12345678u, 0xFEFFFFFFu, 0x2000001u,  0x80000001u, 0xFFFF0000u, 0x00FFFF80u};
}

// The sections of random calls: how many, and how the operands are drawn.
// Each test program has the subroutines the labels name:
//   op@near  A's exponent 96 .. 159, B's within 4 of it or anywhere in that
//            range; one pair in four shares the mantissa
//   op@wide  both exponents anywhere in 1 .. 254
//   op@int   a float A for INT@3232, about 2^-17 .. 2^46
//   op@num   an integer in A: four random bytes, the top 0 to 3 cleared
struct Random_section {
    Routine routine;
    const char* operands;  // the label of the subroutine that draws them
    int count;
};

inline std::vector<Random_section> Sections(int n) {
    return {
        {Routine::Add, "op@near", n},      {Routine::Sub, "op@near", n},      {Routine::Mul, "op@near", n},
        {Routine::Div, "op@near", n},      {Routine::Add, "op@wide", n / 4},  {Routine::Mul, "op@wide", n / 2},
        {Routine::Div, "op@wide", n / 2},  {Routine::Int, "op@int", n / 2},   {Routine::Flo8, "op@num", n / 8},
        {Routine::Flo16, "op@num", n / 4}, {Routine::Flo32, "op@num", n / 2}, {Routine::Eq, "op@near", n / 4},
        {Routine::Ge, "op@near", n / 4},   {Routine::Gt, "op@near", n / 4},
    };
}

// The calls a program makes: the random sections, then every edge pair
// through the seven two-operand routines, every edge through INT@3232 and
// every edge integer through the three conversions.
inline int Expected_calls(const std::vector<Random_section>& sections, std::size_t edges, std::size_t integers) {
    int calls = 0;
    for (const auto& s : sections) calls += s.count;
    return calls + static_cast<int>(edges * edges * 7 + edges + integers * 3);
}

inline constexpr Routine Edge_pair_routines[] = {Routine::Add, Routine::Sub, Routine::Mul, Routine::Div,
                                                 Routine::Eq,  Routine::Ge,  Routine::Gt};
inline constexpr Routine Conversion_routines[] = {Routine::Flo8, Routine::Flo16, Routine::Flo32};

// ---------------------------------------------------------------- the harness

// The words the two cores' test programs spell differently: the call and the
// jump, the rotate through carry, and the status register.
struct Core_words {
    const char* call;    // "call" (14-bit), "rcall" (16-bit)
    const char* jump;    // "goto", "bra"
    const char* rotate;  // "rrf", "rrcf"
    const char* status;  // "3", "STATUS"
};
inline constexpr Core_words Words_14{"call", "goto", "rrf", "3"};
inline constexpr Core_words Words_16{"rcall", "bra", "rrcf", "STATUS"};

// The test programs' shared subroutines: the LFSR, the operand drawers (the
// labels Random_section names) and the log. Every drawer draws the same
// operands on both cores.
inline std::string Harness_text(const Core_words& words) {
    std::string t = R"(; a random byte in W: eight steps of a 32-bit Galois LFSR
rnd@b	movlw 8
	movwf RCNT
rb@lp	bcf @STATUS,0
	@RRF RNDHHH,f
	@RRF RNDHH,f
	@RRF RNDH,f
	@RRF RND,f
	btfss @STATUS,0
	@JUMP rb@nx
	movlw 208
	xorwf RNDHHH,f
	movlw 1
	xorwf RND,f
rb@nx	decfsz RCNT,f
	@JUMP rb@lp
	movf RND,w
	return
; a random exponent 1 .. 254 in W
rnd@e	@CALL rnd@b
	movwf TMP
	incf TMP,w
	btfsc @STATUS,2
	decf TMP,f
	movf TMP,f
	btfsc @STATUS,2
	incf TMP,f
	movf TMP,w
	return
; random mantissas and signs for A and B
rnd@m	@CALL rnd@b
	movwf TNC_AARGHHH
	@CALL rnd@b
	movwf TNC_AARGHH
	@CALL rnd@b
	movwf TNC_AARGH
	@CALL rnd@b
	movwf TNC_BARGHHH
	@CALL rnd@b
	movwf TNC_BARGHH
	@CALL rnd@b
	movwf TNC_BARGH
	clrf TNC_AARG
	return
; near: A's exponent 96 .. 159; B's within 4 of it or anywhere in that range
op@near	@CALL rnd@m
	@CALL rnd@b
	andlw 63
	addlw 96
	movwf _AEXP
	@CALL rnd@b
	movwf TMP
	andlw 63
	addlw 96
	btfss TMP,7
	@JUMP on@set
	@RRF TMP,w
	andlw 7
	addlw 252
	addwf _AEXP,w
on@set	movwf _BEXP
	btfss TMP,6		; one pair in four: B's mantissa is A's
	btfss TMP,5
	return
	movf TNC_AARGHH,w
	movwf TNC_BARGHH
	movf TNC_AARGH,w
	movwf TNC_BARGH
	movf TNC_AARGHHH,w
	xorwf TNC_BARGHHH,w
	andlw 127
	xorwf TNC_BARGHHH,f
	return
; wide: both exponents anywhere in 1 .. 254
op@wide	@CALL rnd@m
	@CALL rnd@e
	movwf _AEXP
	@CALL rnd@e
	movwf _BEXP
	return
; a float A for INT@3232, about 2^-17 .. 2^46
op@int	@CALL rnd@m
	@CALL rnd@b
	andlw 63
	addlw 110
	movwf _AEXP
	return
; integers: four random bytes, the top 0 to 3 of them cleared
op@num	@CALL rnd@m
	@CALL rnd@b
	movwf TNC_AARG
	@CALL rnd@b
	movwf TMP
	btfsc TMP,0
	clrf TNC_AARGHHH
	btfsc TMP,1
	clrf TNC_AARGHH
	btfsc TMP,2
	clrf TNC_AARGHHH
	return
; the log: the routine's number (in W), then A and B
log@in	movwf LOG
	@CALL log@a
	movf _BEXP,w
	movwf LOG
	movf TNC_BARGHHH,w
	movwf LOG
	movf TNC_BARGHH,w
	movwf LOG
	movf TNC_BARGH,w
	movwf LOG
	return
; W and A after the call
log@out	movwf LOG
log@a	movf _AEXP,w
	movwf LOG
	movf TNC_AARGHHH,w
	movwf LOG
	movf TNC_AARGHH,w
	movwf LOG
	movf TNC_AARGH,w
	movwf LOG
	movf TNC_AARG,w
	movwf LOG
	return
)";
    const std::pair<const char*, const char*> spelled[] = {
        {"@CALL", words.call}, {"@JUMP", words.jump}, {"@RRF", words.rotate}, {"@STATUS", words.status}};
    for (const auto& [mark, word] : spelled)
        for (std::size_t at = t.find(mark); at != std::string::npos; at = t.find(mark, at))
            t.replace(at, std::string_view(mark).size(), word);
    return t;
}

// ---------------------------------------------------------------- the program

// The lines a float test program starts with: the processor's lines, a
// request of every routine, and the float registers from `registers_at` on.
inline std::string Float_program_head(const std::string& processor_lines, int registers_at) {
    std::string t = processor_lines;
    for (const auto& info : Routines) t += std::string(info.label) + "_REQ = 1\n";
    int address = registers_at;
    for (const auto& name : Register_names()) t += name + " equ " + std::to_string(address++) + "\n";
    return t;
}

// What a core's matrix program has of its own; the rest is one text.
struct Matrix_core {
    Core_words words;
    std::string processor_lines;  // processor, radix, errorlevel, the watchdog off
    std::string equates;          // the special registers the core's own text names
    std::string tables;           // edge@t (four bytes an edge float) and int@t (four an integer)
    std::string loaders;          // ld@fl: A from edge EI, B from edge EJ; ld@int: A as integer EI
    std::string bank_select;      // main's first lines: the bank of the registers
    int registers_at = 0x20;      // the first float register
    int include_at = -1;          // org of the include; -1: right after the tables
    bool far_calls = false;       // each routine called through PCLATH (the include in another page)
};

// The matrix program: the tables and the include, the harness and the
// loaders, then from main the random sections (each a two-byte count loop),
// every edge pair through the two-operand routines, every edge through
// INT@3232, every edge integer through the conversions; each call logged.
inline std::string Matrix_program(const Matrix_core& core, const std::vector<Random_section>& sections,
                                  std::size_t edges, std::size_t integers, const std::string& include_path) {
    const Core_words& words = core.words;
    std::string t = Float_program_head(core.processor_lines, core.registers_at);
    t += "LOG equ " + std::to_string(Log_address) + "\n";
    int address = Log_address + 1;
    for (const char* name : {"RND", "RNDH", "RNDHH", "RNDHHH", "RCNT", "CNT", "CNTH", "EI", "EJ", "EX", "TMP"})
        t += std::string(name) + " equ " + std::to_string(address++) + "\n";
    t += core.equates;
    t += "\torg 0\n\tgoto main\n" + core.tables;
    const std::string include = "\t#include \"" + include_path + "\"\n";
    if (core.include_at >= 0)
        t += "lib@here = $\n\torg " + std::to_string(core.include_at) + "\n" + include + "\torg lib@here\n";
    else
        t += include;
    t += Harness_text(words);
    t += core.loaders;
    t += "main" + core.bank_select;
    t += "\tmovlw 0x5A\n\tmovwf RND\n\tmovlw 0xC3\n\tmovwf RNDH\n\tmovlw 0x17\n\tmovwf RNDHH\n\tmovlw 0xE9\n\tmovwf RNDHHH\n";
    auto call_logged = [&core](Routine r) {
        const std::string label = Label_of(r);
        const std::string call = core.far_calls ? "\tmovlw high " + label + "\n\tmovwf 10\n\tcall " + label + "\n\tclrf 10\n"
                                                : "\tcall " + label + "\n";
        return "\tmovlw " + std::to_string(static_cast<int>(r)) + "\n\tcall log@in\n" + call + "\tcall log@out\n";
    };
    const std::string jump = "\t" + std::string(words.jump) + " ";
    const std::string if_not_zero = "\n\tbtfss " + std::string(words.status) + ",2\n" + jump;
    int section = 0;
    for (const auto& s : sections) {
        // The two-byte count loop runs count & 255 + 256 * (count >> 8) times
        // only with a low byte that is not 0.
        EXPECT_NE(s.count & 255, 0) << Label_of(s.routine);
        const std::string loop = "rs@" + std::to_string(section++);
        t += "\tmovlw " + Db(static_cast<uint32_t>(s.count) & 255u) + "\n\tmovwf CNT\n\tmovlw " +
             Db(static_cast<uint32_t>(s.count) >> 8) + "\n\tmovwf CNTH\n\tincf CNTH,f\n";
        t += loop + "\tcall " + s.operands + "\n" + call_logged(s.routine);
        t += "\tdecfsz CNT,f\n" + jump + loop + "\n\tdecfsz CNTH,f\n" + jump + loop + "\n";
    }
    t += "\tclrf EI\ned@i\tclrf EJ\ned@j\n";
    for (Routine r : Edge_pair_routines) t += "\tcall ld@fl\n" + call_logged(r);
    t += "\tincf EJ,f\n\tmovf EJ,w\n\txorlw " + Db(static_cast<uint32_t>(edges)) + if_not_zero + "ed@j\n";
    t += "\tcall ld@fl\n" + call_logged(Routine::Int);
    t += "\tincf EI,f\n\tmovf EI,w\n\txorlw " + Db(static_cast<uint32_t>(edges)) + if_not_zero + "ed@i\n";
    t += "\tclrf EI\nei@i\n";
    for (Routine r : Conversion_routines) t += "\tcall ld@int\n" + call_logged(r);
    t += "\tincf EI,f\n\tmovf EI,w\n\txorlw " + Db(static_cast<uint32_t>(integers)) + if_not_zero + "ei@i\n";
    t += "done\t" + std::string(words.jump) + " done\n\tend\n";
    return t;
}

// Runs the matrix program on the processor and checks every logged call;
// with the include placed apart, its first and last routines lie there.
// Prints the cycles, the calls and the largest error per routine.
inline void Run_matrix(const std::string& processor, const Matrix_core& core,
                       const std::vector<Random_section>& sections, std::size_t edges, std::size_t integers,
                       const std::string& include_path);

// ---------------------------------------------------------------- the check

// Checks every logged call (16 bytes each) and prints the calls and the
// largest error per routine.
inline void Check_logged_calls(const std::vector<int>& writes, int expected_calls) {
    ASSERT_EQ(writes.size(), static_cast<std::size_t>(expected_calls) * 16);
    struct Tally {
        int records = 0;
        int64_t worst_ulps = 0;
    };
    std::map<Routine, Tally> tallies;
    int failures = 0;
    for (std::size_t at = 0; at + 16 <= writes.size(); at += 16) {
        Record r;
        r.routine = static_cast<Routine>(writes[at]);
        for (int i = 0; i < 9; ++i) r.in[i] = static_cast<uint8_t>(writes[at + 1 + static_cast<std::size_t>(i)]);
        r.w = static_cast<uint8_t>(writes[at + 10]);
        for (int i = 0; i < 5; ++i) r.out[i] = static_cast<uint8_t>(writes[at + 11 + static_cast<std::size_t>(i)]);
        const Verdict v = Check(r);
        auto& tally = tallies[r.routine];
        ++tally.records;
        tally.worst_ulps = std::max(tally.worst_ulps, v.ulps);
        if (!v.ok && ++failures <= 25) ADD_FAILURE() << v.text;
    }
    EXPECT_EQ(failures, 0);
    for (const auto& [routine, tally] : tallies) {
        // Correctly rounded: no result a unit of the last place away.
        EXPECT_EQ(tally.worst_ulps, 0) << Label_of(routine);
        std::printf("%-10s %6d calls, largest error %lld ulp\n", Label_of(routine), tally.records,
                    static_cast<long long>(tally.worst_ulps));
    }
}

inline void Run_matrix(const std::string& processor, const Matrix_core& core,
                       const std::vector<Random_section>& sections, std::size_t edges, std::size_t integers,
                       const std::string& include_path) {
    Temp_folder folder;
    const std::string log_path = folder.file("FLOAT.LOG");
    auto options = Simulation_options::For(processor, "done", 400000000);
    options.timeout_seconds = 1200;
    options.setup_commands = {"log on \"" + log_path + "\"", "log w " + std::to_string(Log_address)};
    const Simulation sim = Simulate_assembler(Matrix_program(core, sections, edges, integers, include_path), options);
    ASSERT_TRUE(sim.assembled) << sim.assembler_errors;
    ASSERT_TRUE(sim.ok() && sim.reached_label) << sim.log;
    if (core.include_at >= 0) {
        EXPECT_GE(*sim.address("FPA@32"), core.include_at);
        EXPECT_GE(*sim.address("TAGTB@32"), core.include_at);
    }
    Check_logged_calls(Logged_register_values(log_path, Log_address), Expected_calls(sections, edges, integers));
    std::printf("%llu cycles\n", static_cast<unsigned long long>(sim.cycles));
}

}  // namespace quarlo::test::float_model
