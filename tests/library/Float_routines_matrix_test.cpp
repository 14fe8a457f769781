// The float include inc/FL14SC.INC on the chip, against the host's IEEE
// single arithmetic carried over to the chip's float format.
//
// One 16F877A program holds every routine and runs them all: thousands of
// operand pairs from a 32-bit LFSR on the chip, and every pair of a table of
// edge values. Each call is logged through writes to one register (gpsim's
// "log w"): the routine's number, the operands, then W and accumulator A
// after the call. The host reads the log back and checks every record.
//
// The arithmetic is correctly rounded (ties to even), so the largest error
// in units of the last place is 0 for addition, subtraction,
// multiplication, division and the integer to float conversions. Results
// beyond the largest float give the largest float of their sign, results
// below the smallest float give zero, a division by zero gives the largest
// float of the dividend's sign (0 / 0 gives 0), and INT@3232 truncates
// toward zero, holding at the 32-bit limits.
//
// QUARLO_FULL_MATRIX set: more random pairs and a larger edge table.
#include <gtest/gtest.h>

#include <bit>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "../statements/Chip_program.h"
#include "../statements/Port_write_log.h"
#include "support/Simulator.h"
#include "support/Test_support.h"

namespace quarlo::test {
namespace {

constexpr int Log_address = 0x60;

bool Full_run() { return std::getenv("QUARLO_FULL_MATRIX") != nullptr; }

// ---------------------------------------------------------------- the format

struct Chip_float {
    uint8_t e = 0, h = 0, m = 0, l = 0;
};

float To_host(Chip_float f) {
    if (f.e == 0) return 0.0f;
    const uint32_t bits = (uint32_t{f.h} & 0x80u) << 24 | uint32_t{f.e} << 23 | (uint32_t{f.h} & 0x7Fu) << 16 |
                          uint32_t{f.m} << 8 | f.l;
    return std::bit_cast<float>(bits);
}

Chip_float To_chip(float x) {
    if (x == 0.0f) return {};
    const uint32_t bits = std::bit_cast<uint32_t>(x);
    return {static_cast<uint8_t>(bits >> 23), static_cast<uint8_t>(((bits >> 24) & 0x80u) | ((bits >> 16) & 0x7Fu)),
            static_cast<uint8_t>(bits >> 8), static_cast<uint8_t>(bits)};
}

std::string Text(Chip_float f) {
    std::ostringstream s;
    s << "[" << int{f.e} << "," << int{f.h} << "," << int{f.m} << "," << int{f.l} << "] (" << To_host(f) << ")";
    return s.str();
}

// The result of the chip's rules for an exactly computed value x, given the
// host's correctly rounded single result r: beyond the largest float the
// largest float, below the smallest float (rounded with 24 bits and an
// unbounded exponent) zero. Near the smallest float the host's own result
// rounds on the grid of its subnormal values, so x decides there.
Chip_float Saturated(float r, double x) {
    if (std::isinf(r) || std::fabs(r) > FLT_MAX) return To_chip(std::copysign(FLT_MAX, r));
    if (std::fabs(r) > FLT_MIN) return To_chip(r);
    if (x == 0.0) return {};
    int exponent = 0;
    const double mantissa = std::frexp(x, &exponent);
    const double rounded = std::ldexp(std::nearbyint(std::ldexp(mantissa, 24)), exponent - 24);
    return std::fabs(rounded) >= FLT_MIN ? To_chip(static_cast<float>(std::copysign(FLT_MIN, x))) : Chip_float{};
}

// Distance in units of the last place between two chip floats of one sign.
int64_t Ulp_distance(Chip_float a, Chip_float b) {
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
constexpr Routine_info Routines[] = {
    {Routine::Add, "FPA@32"},     {Routine::Sub, "FPS@32"},     {Routine::Mul, "FPM@32"},
    {Routine::Div, "FPD@32"},     {Routine::Int, "INT@3232"},   {Routine::Flo8, "FLO@0832U"},
    {Routine::Flo16, "FLO@1632U"}, {Routine::Flo32, "FLO@3232S"}, {Routine::Eq, "TAEQB@32"},
    {Routine::Ge, "TAGEB@32"},    {Routine::Gt, "TAGTB@32"},
};

const char* Label_of(Routine r) {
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

Chip_float A_in(const Record& r) { return {r.in[0], r.in[1], r.in[2], r.in[3]}; }
Chip_float B_in(const Record& r) { return {r.in[5], r.in[6], r.in[7], r.in[8]}; }
Chip_float A_out(const Record& r) { return {r.out[0], r.out[1], r.out[2], r.out[3]}; }
// A as a 32-bit integer: TNC_AARGHHH (high) .. TNC_AARG (low).
uint32_t Int_in(const Record& r) {
    return uint32_t{r.in[1]} << 24 | uint32_t{r.in[2]} << 16 | uint32_t{r.in[3]} << 8 | r.in[4];
}
uint32_t Int_out(const Record& r) {
    return uint32_t{r.out[1]} << 24 | uint32_t{r.out[2]} << 16 | uint32_t{r.out[3]} << 8 | r.out[4];
}

struct Verdict {
    bool ok = true;
    int64_t ulps = 0;
    std::string text;
};

Verdict Float_verdict(const std::string& what, Chip_float expected, Chip_float got) {
    Verdict v;
    const bool same = expected.e == 0 ? got.e == 0 && got.h == 0 && got.m == 0 && got.l == 0
                                      : expected.e == got.e && expected.h == got.h && expected.m == got.m &&
                                            expected.l == got.l;
    v.ulps = Ulp_distance(expected, got);
    v.ok = same;
    if (!same) v.text = what + ": expected " + Text(expected) + ", got " + Text(got);
    return v;
}

Verdict Check(const Record& r) {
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

// ---------------------------------------------------------------- the program

// Edge values: zero and a zero with the sign bit, +-1, the smallest and
// largest floats, values one unit of the last place around 1 and 2^24,
// integers above 2^24, values whose sums and products round at the last
// mantissa bit.
std::vector<Chip_float> Edge_floats() {
    std::vector<float> values = {0.0f,        1.0f,         -1.0f,        0.5f,           2.0f,       3.0f,
                                 -3.0f,       0.1f,         -0.1f,        1.5f,           FLT_MIN,    -FLT_MIN,
                                 FLT_MAX,     -FLT_MAX,     1.00000012f,  0.99999994f,    16777216.0f, 16777215.0f,
                                 3.0e9f,      -2147483648.0f, 2147483520.0f, 1.0e-30f,      1.0e30f,    -7.5f,
                                 8388608.5f,  1.17549449e-38f, 3.0e-37f, 6.0e37f, 255.5f,  -65535.75f};
    if (Full_run())
        for (float v : {1.99999988f, -1.99999988f, 0.333333343f, 1.0e-20f, 1.0e20f, 3.0e-38f, 12345.678f,
                        3.40282326e38f})
            values.push_back(v);
    std::vector<Chip_float> edges;
    for (float v : values) edges.push_back(To_chip(v));
    edges.push_back({0, 0x80, 0, 0});  // a zero with the sign bit set
    return edges;
}

std::vector<uint32_t> Edge_integers() {
    return {0u,          1u,          0xFFFFFFFFu, 255u,        256u,        65535u,      65536u,
            0xFFFFFFu,   0x1000000u,  0x1000001u,  0x1000003u,  0x7FFFFFFFu, 0x80000000u, 0x7FFFFFC0u,
            0x7FFFFF40u, 0x12345678u, 0xFEFFFFFFu, 0x2000001u,  0x80000001u, 0xFFFF0000u, 0x00FFFF80u};
}

// The sections of random calls: how many, and how the operands are drawn.
struct Random_section {
    Routine routine;
    const char* operands;  // the label of the subroutine that draws them
    int count;
};

std::string Db(uint32_t v) { return std::to_string(v); }

// upper_page: the include sits in the top code page (org 1800h) and every
// call of a routine goes there through PCLATH, as from the paging macro.
std::string Program(const std::vector<Random_section>& sections, const std::vector<Chip_float>& edges,
                    const std::vector<uint32_t>& integers, bool upper_page) {
    // The watchdog off: the runs take longer than its period.
    std::string t = "\tprocessor 16f877a\n\tradix dec\n\terrorlevel -302\n\t__config 0x3FFB\n";
    for (const auto& info : Routines) t += std::string(info.label) + "_REQ = 1\n";
    int address = 0x20;
    for (const char* name : {"_SIGN", "_FP_FLAGS", "_FP_TEMP", "_FP_TEMPB0", "_FP_TEMPB1", "_AEXP", "TNC_AARGHHH",
                             "TNC_AARGHH", "TNC_AARGH", "TNC_AARG", "_AARGB4", "_AARGB5", "_BEXP", "TNC_BARGHHH",
                             "TNC_BARGHH", "TNC_BARGH", "TNC_BARG"})
        t += std::string(name) + " equ " + std::to_string(address++) + "\n";
    t += "LOG equ " + std::to_string(Log_address) + "\n";
    address = 0x61;
    for (const char* name : {"RND", "RNDH", "RNDHH", "RNDHHH", "RCNT", "CNT", "CNTH", "EI", "EJ", "EX", "TMP"})
        t += std::string(name) + " equ " + std::to_string(address++) + "\n";
    // The tables come first: a computed jump within the first 256 words.
    t += "\torg 0\n\tgoto main\nedge@t\taddwf 2,f\n";
    for (const auto& e : edges)
        t += "\tretlw " + Db(e.e) + "\n\tretlw " + Db(e.h) + "\n\tretlw " + Db(e.m) + "\n\tretlw " + Db(e.l) + "\n";
    EXPECT_LT(edges.size() * 4 + integers.size() * 4 + 3, 256u) << "both tables in the first 256 words";
    t += "int@t\taddwf 2,f\n";
    for (uint32_t v : integers)
        for (int shift : {24, 16, 8, 0}) t += "\tretlw " + Db((v >> shift) & 255u) + "\n";
    const std::string include = "\t#include \"" + Bin_folder() + "/INC/FL14SC.INC\"\n";
    if (upper_page) t += "lib@here = $\n\torg 0x1800\n" + include + "\torg lib@here\n";
    else t += include;
    t += R"(; a random byte in W: eight steps of a 32-bit Galois LFSR
rnd@b	movlw 8
	movwf RCNT
rb@lp	bcf 3,0
	rrf RNDHHH,f
	rrf RNDHH,f
	rrf RNDH,f
	rrf RND,f
	btfss 3,0
	goto rb@nx
	movlw 208
	xorwf RNDHHH,f
	movlw 1
	xorwf RND,f
rb@nx	decfsz RCNT,f
	goto rb@lp
	movf RND,w
	return
; a random exponent 1 .. 254 in W
rnd@e	call rnd@b
	movwf TMP
	incf TMP,w
	btfsc 3,2
	decf TMP,f
	movf TMP,f
	btfsc 3,2
	incf TMP,f
	movf TMP,w
	return
; random mantissas and signs for A and B
rnd@m	call rnd@b
	movwf TNC_AARGHHH
	call rnd@b
	movwf TNC_AARGHH
	call rnd@b
	movwf TNC_AARGH
	call rnd@b
	movwf TNC_BARGHHH
	call rnd@b
	movwf TNC_BARGHH
	call rnd@b
	movwf TNC_BARGH
	clrf TNC_AARG
	return
; near: A's exponent 96 .. 159; B's within 4 of it or anywhere in that range
op@near	call rnd@m
	call rnd@b
	andlw 63
	addlw 96
	movwf _AEXP
	call rnd@b
	movwf TMP
	andlw 63
	addlw 96
	btfss TMP,7
	goto on@set
	rrf TMP,w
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
op@wide	call rnd@m
	call rnd@e
	movwf _AEXP
	call rnd@e
	movwf _BEXP
	return
; a float A for INT@3232, about 2^-17 .. 2^46
op@int	call rnd@m
	call rnd@b
	andlw 63
	addlw 110
	movwf _AEXP
	return
; integers: four random bytes, the top 0 to 3 of them cleared
op@num	call rnd@m
	call rnd@b
	movwf TNC_AARG
	call rnd@b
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
	call log@a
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
; A from edge EI, B from edge EJ
ld@fl	movf EI,w
	movwf EX
	bcf 3,0
	rlf EX,f
	rlf EX,f
	call ld@byte
	movwf _AEXP
	call ld@byte
	movwf TNC_AARGHHH
	call ld@byte
	movwf TNC_AARGHH
	call ld@byte
	movwf TNC_AARGH
	clrf TNC_AARG
	movf EJ,w
	movwf EX
	bcf 3,0
	rlf EX,f
	rlf EX,f
	call ld@byte
	movwf _BEXP
	call ld@byte
	movwf TNC_BARGHHH
	call ld@byte
	movwf TNC_BARGHH
	call ld@byte
	movwf TNC_BARGH
	return
ld@byte	movf EX,w
	incf EX,f
	goto edge@t
; A as an integer from integer EI
ld@int	movf EI,w
	movwf EX
	bcf 3,0
	rlf EX,f
	rlf EX,f
	call ld@ib
	movwf TNC_AARGHHH
	call ld@ib
	movwf TNC_AARGHH
	call ld@ib
	movwf TNC_AARGH
	call ld@ib
	movwf TNC_AARG
	return
ld@ib	movf EX,w
	incf EX,f
	goto int@t
main	bcf 3,5
	bcf 3,6
	movlw 0x5A
	movwf RND
	movlw 0xC3
	movwf RNDH
	movlw 0x17
	movwf RNDHH
	movlw 0xE9
	movwf RNDHHH
)";
    auto call_logged = [upper_page](Routine r) {
        const std::string label = Label_of(r);
        const std::string call = upper_page ? "\tmovlw high " + label + "\n\tmovwf 10\n\tcall " + label + "\n\tclrf 10\n"
                                            : "\tcall " + label + "\n";
        return "\tmovlw " + std::to_string(static_cast<int>(r)) + "\n\tcall log@in\n" + call + "\tcall log@out\n";
    };
    int section = 0;
    for (const auto& s : sections) {
        // The two-byte count loop runs count & 255 + 256 * (count >> 8) times
        // only with a low byte that is not 0.
        EXPECT_NE(s.count & 255, 0) << Label_of(s.routine);
        const std::string loop = "rs@" + std::to_string(section++);
        t += "\tmovlw " + Db(static_cast<uint32_t>(s.count) & 255u) + "\n\tmovwf CNT\n\tmovlw " +
             Db(static_cast<uint32_t>(s.count) >> 8) + "\n\tmovwf CNTH\n\tincf CNTH,f\n";
        t += loop + "\tcall " + s.operands + "\n" + call_logged(s.routine);
        t += "\tdecfsz CNT,f\n\tgoto " + loop + "\n\tdecfsz CNTH,f\n\tgoto " + loop + "\n";
    }
    // Every edge pair through the two-operand routines, every edge through
    // INT@3232, every edge integer through the conversions.
    t += "\tclrf EI\ned@i\tclrf EJ\ned@j\n";
    for (Routine r : {Routine::Add, Routine::Sub, Routine::Mul, Routine::Div, Routine::Eq, Routine::Ge, Routine::Gt})
        t += "\tcall ld@fl\n" + call_logged(r);
    t += "\tincf EJ,f\n\tmovf EJ,w\n\txorlw " + Db(static_cast<uint32_t>(edges.size())) + "\n\tbtfss 3,2\n\tgoto ed@j\n";
    t += "\tcall ld@fl\n" + call_logged(Routine::Int);
    t += "\tincf EI,f\n\tmovf EI,w\n\txorlw " + Db(static_cast<uint32_t>(edges.size())) + "\n\tbtfss 3,2\n\tgoto ed@i\n";
    t += "\tclrf EI\nei@i\n";
    for (Routine r : {Routine::Flo8, Routine::Flo16, Routine::Flo32}) t += "\tcall ld@int\n" + call_logged(r);
    t += "\tincf EI,f\n\tmovf EI,w\n\txorlw " + Db(static_cast<uint32_t>(integers.size())) + "\n\tbtfss 3,2\n\tgoto ei@i\n";
    t += "done\tgoto done\n\tend\n";
    return t;
}

struct Tally {
    int records = 0;
    int64_t worst_ulps = 0;
};

// Runs the program and checks every logged call; prints the calls and the
// largest error per routine.
void Run_and_check(const std::vector<Random_section>& sections, const std::vector<Chip_float>& edges,
                   const std::vector<uint32_t>& integers, bool upper_page) {
    Temp_folder folder;
    const std::string log_path = folder.file("FLOAT.LOG");
    auto options = Simulation_options::For("16F877A", "done", 400000000);
    options.timeout_seconds = 1200;
    options.setup_commands = {"log on \"" + log_path + "\"", "log w " + std::to_string(Log_address)};
    const Simulation sim = Simulate_assembler(Program(sections, edges, integers, upper_page), options);
    ASSERT_TRUE(sim.assembled) << sim.assembler_errors;
    ASSERT_TRUE(sim.ok() && sim.reached_label) << sim.log;
    if (upper_page) {
        EXPECT_GE(*sim.address("FPA@32"), 0x1800);
        EXPECT_GE(*sim.address("TAGTB@32"), 0x1800);
    }

    int expected_records = 0;
    for (const auto& s : sections) expected_records += s.count;
    expected_records += static_cast<int>(edges.size() * edges.size() * 7 + edges.size() + integers.size() * 3);
    const auto writes = Logged_register_values(log_path, Log_address);
    ASSERT_EQ(writes.size(), static_cast<std::size_t>(expected_records) * 16);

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
    std::printf("%llu cycles\n", static_cast<unsigned long long>(sim.cycles));
}

std::vector<Random_section> Sections(int n) {
    return {
        {Routine::Add, "op@near", n},      {Routine::Sub, "op@near", n},      {Routine::Mul, "op@near", n},
        {Routine::Div, "op@near", n},      {Routine::Add, "op@wide", n / 4},  {Routine::Mul, "op@wide", n / 2},
        {Routine::Div, "op@wide", n / 2},  {Routine::Int, "op@int", n / 2},   {Routine::Flo8, "op@num", n / 8},
        {Routine::Flo16, "op@num", n / 4}, {Routine::Flo32, "op@num", n / 2}, {Routine::Eq, "op@near", n / 4},
        {Routine::Ge, "op@near", n / 4},   {Routine::Gt, "op@near", n / 4},
    };
}

TEST(Float_routines_14, EveryRoutineAgainstTheHostOnRandomAndEdgeOperands) {
    if (!Have_chip_tools()) GTEST_SKIP() << "gpasm or gpsim is not installed";
    Run_and_check(Sections(Full_run() ? 10000 : 2000), Edge_floats(), Edge_integers(), false);
}

// The include in the top code page, entered with PCLATH pointing there: its
// own jumps and calls stay in that page.
TEST(Float_routines_14, EveryRoutineInTheTopCodePage) {
    if (!Have_chip_tools()) GTEST_SKIP() << "gpasm or gpsim is not installed";
    auto edges = Edge_floats();
    edges.resize(12);
    Run_and_check(Sections(200), edges, Edge_integers(), true);
}

}  // namespace
}  // namespace quarlo::test
