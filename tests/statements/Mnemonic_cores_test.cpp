// Every inline mnemonic statement on a part of each core (the 16F505, the
// 16F877A and the 18F452), compiled as a program and assembled by gpasm:
// each is either assembled or refused on its own line, never an assembler
// error. The words refused are those the core lacks, and no other.
#include <gtest/gtest.h>

#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "Chip_program.h"
#include "dispatch/Directives.h"

namespace quarlo::test {
namespace {

// A statement of each mnemonic; {L} is a label placed on the line before
// the statement (the 16-bit core's short branches reach it wherever the
// statement stands), {PORT} the part's port B.
struct Mnemonic_line {
    const char* word;
    const char* statement;
};

const Mnemonic_line Mnemonic_lines[] = {
    {"ANDWF", "ANDWF B, W"},   {"ANDLW", "ANDLW 15"},     {"ADDWF", "ADDWF B, F"},   {"ADDLW", "ADDLW 1"},
    {"BCF", "BCF B, 1"},       {"BSF", "BSF B, 1"},       {"BTFSC", "BTFSC B, 1"},   {"BTFSS", "BTFSS B, 1"},
    {"CLRF", "CLRF B"},        {"CLRW", "CLRW"},          {"CLRWDT", "CLRWDT"},      {"COMF", "COMF B, F"},
    {"DECF", "DECF B, F"},     {"DECFSZ", "DECFSZ B, F"}, {"INCF", "INCF B, F"},     {"INCFSZ", "INCFSZ B, F"},
    {"IORLW", "IORLW 1"},      {"IORWF", "IORWF B, W"},   {"MOVLW", "MOVLW 5"},      {"MOVF", "MOVF B, W"},
    {"MOVWF", "MOVWF B"},      {"NOP", "NOP"},            {"OPTION", "OPTION"},      {"RETFIE", "RETFIE"},
    {"RET", "RET"},            {"RETLW", "RETLW 0"},      {"RLF", "RLF B, F"},       {"RRF", "RRF B, F"},
    {"SUBLW", "SUBLW 1"},      {"SUBWF", "SUBWF B, F"},   {"SWAPF", "SWAPF B, F"},   {"TRIS", "TRIS {PORT}"},
    {"XORLW", "XORLW 1"},      {"XORWF", "XORWF B, F"},   {"SETF", "SETF B"},        {"RCALL", "RCALL {L}"},
    {"BRA", "BRA {L}"},        {"BN", "BN {L}"},          {"BNN", "BNN {L}"},        {"BOV", "BOV {L}"},
    {"BNOV", "BNOV {L}"},      {"BTG", "BTG B, 1"},       {"TSTFSZ", "TSTFSZ B"},    {"MULLW", "MULLW 3"},
    {"LFSR", "LFSR 0, 300"},   {"MULWF", "MULWF B"},      {"MOVLB", "MOVLB 1"},      {"CPFSEQ", "CPFSEQ B"},
    {"CPFSLT", "CPFSLT B"},    {"CPFSGT", "CPFSGT B"},    {"INFSNZ", "INFSNZ B, F"}, {"DCFSNZ", "DCFSNZ B, F"},
    {"RLNCF", "RLNCF B, F"},   {"RRNCF", "RRNCF B, F"},   {"RLCF", "RLCF B, F"},     {"RRCF", "RRCF B, F"},
    {"ADDWFC", "ADDWFC B, F"}, {"SUBFWB", "SUBFWB B, F"}, {"SUBWFB", "SUBWFB B, F"}, {"MOVFF", "MOVFF B, V2"},
    {"TBLRD", "TBLRD*+"},      {"TBLWT", "TBLWT*+"},      {"DAW", "DAW"},            {"RESET", "RESET"},
    {"PUSH", "PUSH"},          {"POP", "POP"},            {"MOVFW", "MOVFW B"},      {"TSTF", "TSTF B"},
    {"BC", "BC {L}"},          {"BNC", "BNC {L}"},        {"BZ", "BZ {L}"},          {"BNZ", "BNZ {L}"},
    {"BDC", "BDC {L}"},        {"BNDC", "BNDC {L}"},      {"CLRC", "CLRC"},          {"CLRDC", "CLRDC"},
    {"CLRZ", "CLRZ"},          {"SETC", "SETC"},          {"SETDC", "SETDC"},        {"SETZ", "SETZ"},
    {"SKIP", "SKIP"},          {"SKPC", "SKPC"},          {"SKPDC", "SKPDC"},        {"SKPZ", "SKPZ"},
    {"SKPNC", "SKPNC"},        {"SKPNDC", "SKPNDC"},      {"SKPNZ", "SKPNZ"},        {"JUMP", "JUMP {L}"},
    {"SCALL", "SCALL {L}"},    {"LGOTO", "LGOTO {L}"},    {"LJUMP", "LJUMP {L}"},
};

std::string Replaced(std::string text, const std::string& from, const std::string& to) {
    const std::size_t at = text.find(from);
    return at == std::string::npos ? text : text.replace(at, from.size(), to);
}

// The words of the 16-bit core alone, refused on the others.
const std::set<std::string> Sixteen_bit_words = {
    "RCALL",  "BN",     "BNN",    "BOV",    "BNOV",   "BTG",    "TSTFSZ", "MULLW", "LFSR",
    "MULWF",  "MOVLB",  "CPFSEQ", "CPFSLT", "CPFSGT", "INFSNZ", "DCFSNZ", "RLNCF", "RRNCF",
    "ADDWFC", "SUBFWB", "SUBWFB", "TBLRD",  "TBLWT",  "DAW",    "RESET",  "PUSH",  "POP"};

struct Core_part {
    const char* part;
    std::set<std::string> refused;  // the words the core lacks
};

std::vector<Core_part> Core_parts() {
    std::set<std::string> twelve = Sixteen_bit_words;
    twelve.insert({"ADDLW", "SUBLW", "RETFIE"});
    return {{"16F505", twelve},
            {"16F877A", Sixteen_bit_words},
            {"18F452", {"OPTION", "TRIS", "RLF", "RRF", "BDC", "BNDC"}}};
}

// The refusal of a word the part's core lacks.
std::string Refusal(const std::string& part, const std::string& word) {
    if (part == "18F452") return word + " not supported with 16-bit core devices";
    if (Sixteen_bit_words.contains(word)) return word + " only supported on 16-bit core devices";
    return word + " not supported with 12-bit core devices";
}

// The program: each statement of `words` on a line of its own behind a
// label line; the line number of each word's statement.
Chip_program::Lines Program(const std::string& part, const std::vector<const Mnemonic_line*>& lines,
                            std::map<int, std::string>& line_of_word) {
    Chip_program::Lines program = {"DEVICE " + part, "DIM B AS BYTE", "DIM V2 AS BYTE"};
    for (std::size_t n = 0; n < lines.size(); ++n) {
        const std::string label = "T" + std::to_string(n);
        program.push_back(label + ":");
        program.push_back(Replaced(Replaced(lines[n]->statement, "{L}", label), "{PORT}", "PORTB"));
        line_of_word[static_cast<int>(program.size())] = lines[n]->word;
    }
    program.insert(program.end(), {"FIN:", "GOTO FIN"});
    return program;
}

TEST(Mnemonic_cores, EachMnemonicAssemblesOrIsRefusedOnItsLine) {
    if (!Require_chip_tools()) return;
    // The table is the compiler's: every word of it, once.
    std::set<std::string> words;
    for (const auto& line : Mnemonic_lines) {
        EXPECT_NE(Find_mnemonic_statement(line.word), nullptr) << line.word;
        EXPECT_TRUE(words.insert(line.word).second) << line.word;
    }
    EXPECT_EQ(words.size(), Mnemonic_statement_count);
    static const std::regex error_line(R"(Error at Line \[(\d+)\].*\*\*\* (.*)! \*\*\*)");
    for (const Core_part& core : Core_parts()) {
        SCOPED_TRACE(core.part);
        // The statements left: a compile reports up to 21 errors, each on
        // its statement's line; those statements are taken out and the rest
        // compiled again, until the rest compiles and assembles.
        std::vector<const Mnemonic_line*> left;
        for (const auto& line : Mnemonic_lines) left.push_back(&line);
        std::set<std::string> refused;
        bool assembled = false;
        for (int round = 0; round < 8 && !assembled; ++round) {
            std::map<int, std::string> word_at;
            Chip_program program;
            assembled = program.Compile(Program(core.part, left, word_at));
            if (assembled) break;
            ASSERT_EQ(program.Report().find("ASSEMBLER ERRORS"), std::string::npos) << program.Report();
            const auto errors = program.Result_lines_starting("Error at");
            ASSERT_FALSE(errors.empty()) << "refused without an error line" << program.Report();
            for (const std::string& error : errors) {
                std::smatch m;
                ASSERT_TRUE(std::regex_search(error, m, error_line)) << error;
                const auto word = word_at.find(std::stoi(m[1].str()));
                ASSERT_NE(word, word_at.end()) << "an error off the mnemonics' lines: " << error;
                EXPECT_TRUE(refused.insert(word->second).second) << "two errors on one line: " << error;
                EXPECT_EQ(m[2].str(), Refusal(core.part, word->second)) << error;
                std::erase_if(left, [&](const Mnemonic_line* line) { return line->word == word->second; });
            }
        }
        EXPECT_TRUE(assembled) << "the statements left do not compile";
        EXPECT_EQ(refused, core.refused);
    }
}

}  // namespace
}  // namespace quarlo::test
