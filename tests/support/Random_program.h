// Whole BASIC programs made from a seed, with a model of their own that
// works out the RAM they must leave: the random-program test runs them on
// the chip (tests/programs/Random_program_matrix_test.cpp).
//
// A program declares BIT, BYTE, WORD, DWORD and FLOAT variables (DWORD and
// FLOAT not on the 12-bit core), BYTE and WORD arrays, some of them placed
// with AT, and runs statements in GOSUB chains: assignments of expressions
// with every operator, signs and parentheses at every depth, function words
// in and out of parentheses, array elements by constant, variable and
// computed index, into variables, elements and device registers (PORTB, a
// timer); DIV32 after a multiplication and where no product stands;
// BIN2BCD and BCD2BIN; LOOKUP, LOOKUPL, LOOKDOWN and LOOKDOWNL; STR; INC,
// DEC and SWAP; SETBIT, CLEARBIT, LOADBIT, GETBIT and name.n; DATA, READ
// and RESTORE, EWRITE and EREAD (not on the 12-bit core); IF ... ELSE on
// one line and in blocks, chains of IF that stand for ELSEIF and SELECT
// CASE, with conditions between every pair of kinds and signed constants
// joined by AND, OR and XOR, NOT; FOR on BYTE, WORD and DWORD counters near
// their limits, up and down, by constant and variable steps; WHILE and
// REPEAT; blocks inside blocks. On the 14- and 16-bit cores a Timer 0
// handler runs the same library routines, blocks, loops and bit statements
// on variables of its own and counts what it finds wrong; in some programs
// it also reads the EEPROM (bytes EDATA lays), code words (CDATA) and an
// analogue input (AN0 or AN1, held at a voltage by the stimulus) while the
// main program, in a loop that waits out three of its interrupts, reads
// another byte, word and channel and counts its wrong values. Every block
// counts the branches it takes and its passes in a path counter of its
// own. Only programs whose meaning the language defines are made: each
// statement is drawn again while the model finds its value left open (a
// division by 0, a value a word cannot take, an index past an array, a loop
// that runs too long). The model also says which warnings the compile
// gives and which line it must refuse (a FOR step too wide for its counter).
// A few statements after the program's own write named constants in the
// combinations of Named_constant_combinations, and those of
// Text_and_name_combinations, from streams of their own.
// The input programs (Make_random_input_program) read serial text, edges,
// pulses and held levels the chip harness's pin stimulus plays onto their
// pins.
//
// The model follows the language's widths: an expression's last step is
// formed at the width of its destination, every other step at the width of
// the partial results (a DWORD when the destination is a DWORD or FLOAT, an
// operand is a DWORD, or a constant needs 32 bits; else a WORD); a sign
// works at the expression's width (the destination's, a DWORD's when an
// operand is one) or its operand's when that is wider; a function word's
// value lies in a temporary of the width the word gives; FLOAT steps round
// to single precision, two integer operands into a FLOAT are first a 32-bit
// signed integer; a comparison takes a BYTE, WORD or BIT unsigned, a DWORD
// signed, an expression as a WORD.
//
//     Random_program p = Make_random_program(17, Random_part_of("16F877A"));
//     ... compile p.lines, run to p.stop_label, compare p.results ...
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace quarlo::test {

// A part the programs run on and what its core allows.
struct Random_part {
    const char* device;  // "16F505", "16F877A", "18F452"
    int core;            // 12, 14 or 18
    int statements;      // statement units in a program
};

// The parts of the test: one of each core.
const std::vector<Random_part>& Random_parts();
const Random_part& Random_part_of(const std::string& device);

// One value the program must leave: a variable or an array element by the
// listing's names of its bytes (name, nameH, nameHH, nameHHH; elements
// "NAME#i"), its expected value, and the statement that set it last.
struct Random_result {
    std::string symbol;    // listing name of the lowest byte
    std::string what;      // the variable in words: "VW3 (WORD)", "VAB1[2] (BYTE element)"
    int bytes = 1;         // 1, 2 or 4
    int bit = -1;          // a BIT: its bit number in the byte
    uint32_t expected = 0;
    std::string set_by;    // the statement that set it last ("" for the starting value)
};

// A value the program checks where it is made (on the 12-bit part only the
// values a later statement writes again, and a running timer's): the first
// check that finds its target different sets RB_BAD to its number and
// RB_GOT to the target (a register as the program reads it back).
struct Random_check {
    std::string statement;
    std::string target;
    uint32_t expected = 0;
};

// A warning the compile must give (line counted from 1; 0: a warning of no
// line), by a part of its text.
struct Random_warning {
    int line = 0;
    std::string text;
    bool optional = false;  // may be given there (the compiler's choice, which the model does not know)
};

// A line the compiler must refuse: put into the program after line `after`
// (counted from 1), the compile fails with one error, at that line, whose
// text holds `error`.
struct Random_refusal {
    int after = 0;
    std::string line;
    std::string error;
    std::string what;  // the refusal in words
};

// A statement that writes a device register: the program writes its number
// (counted from 1) to RB_MK before it, and gpsim's write log counts each
// logged register's writes from that mark to the next: a value is formed
// first and the register written once (a table that yields nothing writes
// it not at all).
struct Random_register_write {
    std::string statement;
    bool may_skip = false;  // 0 or 1 writes (a LOOKUP past its list, a LOOKDOWN that finds nothing)
};

// A register of the chip that gpsim shows at the end (a 12-bit TRIS or
// OPTION, which the program's RAM copy stands for): its gpsim name, the
// value it must hold and the bits that count.
struct Random_chip_register {
    std::string name;  // "trisc", "option_reg"
    uint32_t expected = 0;
    uint32_t mask = 0xFF;
    std::string set_by;
};

struct Random_program {
    uint64_t seed = 0;
    Random_part part{};
    std::vector<std::string> lines;     // the source
    std::string stop_label;             // where the run ends
    std::vector<Random_result> results; // the RAM after the run
    std::vector<Random_check> checks;   // RB_BAD = i + 1 for checks[i], the first that failed
    bool handler = false;               // VH_BAD counts the handler's wrong values
    std::vector<std::string> features;  // what the program uses, in words, once each
    // The compile's warnings: each of `warnings` but the optional ones must
    // be given, and every warning given must be one of them or hold one of
    // `allowed_warnings`
    // (what the RAM arrangement may say of a variable, whose place the
    // model does not know).
    std::vector<Random_warning> warnings;
    std::vector<std::string> allowed_warnings;
    std::vector<Random_refusal> refusals;
    // The registers whose writes gpsim logs (PORTB, LATB, the timers) and the
    // marked statements that write them (register_writes[m - 1] for mark m).
    std::vector<std::string> logged_registers;
    std::vector<Random_register_write> register_writes;
    std::vector<Random_chip_register> chip_registers;
    // What arrives on the input pins: gpsim commands of a pin stimulus
    // (Simulator.h), and the cycles the run may take (0: the usual).
    std::vector<std::string> stimulus;
    uint64_t cycles = 0;

    // The source with line numbers, for a failure message.
    std::string Numbered() const;
    bool Uses(const std::string& feature) const;
};

Random_program Make_random_program(uint64_t seed, const Random_part& part);

// A program of input: HSERIN, HRSIN, SERIN and RSIN with byte, DEC, HEX and
// BIN (with and without a digit count), STR, SKIP and WAIT items read text
// the stimulus plays onto their pins; COUNT counts a burst of edges, PULSIN
// times a pulse, BUTTON reads a pin held at one level, a timed SERIN waits
// out its time-out on a pin held at the start bit's level; a pin may be
// named by its number. The results are its variables as the model reads the
// input; the warnings of the items (a number into a DWORD, a WAIT value
// past a byte) are required at their lines, and a refused line (a time-out
// past 65535, a number item of RSIN on the 12-bit core) may come with it.
Random_program Make_random_input_program(uint64_t seed, const Random_part& part);
// The features the input programs of the part write, in words.
std::vector<std::string> Random_input_features(const Random_part& part);

// The combinations of named constants (an integer, a negative one, one above
// 65535, a fraction) and float constants with the kinds of target and the
// function words that the programs of the part write, each a feature of its
// own ("a negative named constant as the whole value of a WORD").
std::vector<std::string> Named_constant_combinations(const Random_part& part);

// The combinations of named constants beside the binary operators and in
// tables that the programs of the part write, each a feature of its own: a
// negative one on either side of each operator ("a named negative constant
// right of MIN"), into each kind of target, one from 2147483648 up beside a
// DWORD, and a negative or a float one as an item of each table statement
// the part has, read back ("a named float constant as an EDATA item").
std::vector<std::string> Named_operator_combinations(const Random_part& part);

// The combinations of number texts, constants' byte names, floating point
// on the 12-bit core and handler variables named as 16-bit core registers
// that the programs of the part write, each a feature of its own: float
// constants written with an exponent, a PEEK of a named address (14- and
// 16-bit cores), lines the compiler must refuse (a
// number text that is none, a constant whose byte name another name has,
// a 12-bit expression in floating point), and on the 14-bit core handler
// variables named PRODL, FSR1 ... that the handler must keep.
std::vector<std::string> Text_and_name_combinations(const Random_part& part);

}  // namespace quarlo::test
