/*
 * Adds to the library text the assembler macros that move constants, bits, bytes, words and dwords
 * between W and variables. The moves are kept as text in one table; Write_register_moves_16 writes
 * the two bank macros first, with limits taken from the device, then hands the table rows to
 * Write_macro, which splits a body into lines and expands its placeholders. The instructions a
 * move gives are settled when the assembler expands it, as the if lines test the operand's
 * address, the constant and ram_bank. Some wider moves call narrower ones, so a change to
 * byte_byte or num_word reaches them too.
 */
#include "library/core16/Register_moves_16.h"

#include <string>
#include <string_view>

#include "library/common/Library_emission.h"
#include "library/common/Routine_template.h"
#include "symbols/Device_file.h"
#include "symbols/Part_memory.h"

namespace quarlo {

namespace {

// One macro: its name, its parameter list and its lines ('\n' between
// them; {STATUS} stands for the address of STATUS).
struct Register_move_16 {
    // Other bodies call some moves by this name, as bit_byte calls bit_wreg and wreg_byte, so a
    // rename has to reach those texts too.
    std::string_view name;
    // Comma-separated, as the assembler takes them; a bit operand fills two places, its variable
    // and its bit number.
    std::string_view parameters;
    // The assembler replaces the parameter names in this text, so they must be spelled as in the
    // parameter list. Instructions and directives start with a tab, as column one is for labels.
    std::string_view body;
};

// An operand's s@b comes before the instructions that touch it, and a move ends in r@b, its own or
// that of the last macro it calls. Movlb changes neither W nor STATUS, so the value carried there
// survives the bank change between source and target. word_word, dword_word and dword_dword copy
// the highest byte first, which leaves the low byte in W. Example: num_dword 74565 becomes
// num_word 9029 for the low half and num_word 1 for the high half, whose upper byte is then
// cleared by clrf.
constexpr Register_move_16 Moves[] = {
    // W to a variable.
    {.name = "wreg_byte", .parameters = "byteout", .body = "\ts@b byteout\n\tmovwf byteout\n\tr@b"},
    {.name = "wreg_bit",
     .parameters = "varout,bitout",
     .body = "\ts@b varout\n\tandlw 1\n\tbtfsc {STATUS},2\n\tbcf varout,bitout\n\tbtfss {STATUS},2\n"
             "\tbsf varout,bitout\n\tr@b"},
    {.name = "wreg_word",
     .parameters = "wordout",
     .body = "\ts@b wordout + 1\n\tclrf wordout + 1\n\ts@b wordout\n\tmovwf wordout\n\tr@b"},
    {.name = "wreg_dword",
     .parameters = "dwordout",
     .body = "\ts@b dwordout + 3\n\tclrf dwordout + 3\n\ts@b dwordout + 2\n\tclrf dwordout + 2\n"
             "\ts@b dwordout + 1\n\tclrf dwordout + 1\n\ts@b dwordout\n\tmovwf dwordout\n\tr@b"},
    // A byte to W or a variable: W keeps the byte.
    {.name = "byte_wreg", .parameters = "bytein", .body = "\ts@b bytein\n\tmovf bytein,W\n\tr@b"},
    {.name = "byte_byte",
     .parameters = "bytein,byteout",
     .body = "\ts@b bytein\n\tmovf bytein,W\n\ts@b byteout\n\tmovwf byteout\n\tr@b"},
    {.name = "byte_bit",
     .parameters = "bytein,varout,bitout",
     .body = "\ts@b bytein\n\tbcf {STATUS},1\n\tbtfsc bytein,0\n\tbsf {STATUS},1\n\ts@b varout\n"
             "\tbtfsc {STATUS},1\n\tbsf varout,bitout\n\tbtfss {STATUS},1\n\tbcf varout,bitout\n\tr@b"},
    {.name = "byte_word",
     .parameters = "bytein,wordout",
     .body = "\ts@b bytein\n\tmovf bytein,W\n\ts@b wordout\n\tmovwf wordout\n\ts@b wordout + 1\n"
             "\tclrf wordout + 1\n\tr@b"},
    {.name = "byte_dword",
     .parameters = "bytein,dwordout",
     .body = "\ts@b bytein\n\tmovf bytein,W\n\ts@b dwordout\n\tmovwf dwordout\n\ts@b dwordout + 1\n"
             "\tclrf dwordout + 1\n\ts@b dwordout + 2\n\tclrf dwordout + 2\n\ts@b dwordout + 3\n"
             "\tclrf dwordout + 3\n\tr@b"},
    // A constant to W or a variable, cut to the target's width.
    // Ends in bank 0 as well, whatever bank the code before it selected.
    {.name = "num_wreg", .parameters = "numin", .body = "\tmovlw (numin & 255)\n\tr@b"},
    {.name = "num_byte",
     .parameters = "numin,byteout",
     .body = "\ts@b byteout\n\tif ((numin & 255) == 0)\n\tclrf byteout\n\telse\n\tmovlw (numin & 255)\n"
             "\tmovwf byteout\n\tendif\n\tr@b"},
    {.name = "num_bit",
     .parameters = "numin,varout,bitout",
     .body = "\ts@b varout\n\tif ((numin & 1) == 1)\n\tbsf varout,bitout\n\telse\n\tbcf varout,bitout\n"
             "\tendif\n\tr@b"},
    {.name = "num_word",
     .parameters = "numin,wordout",
     .body = "\ts@b wordout\n\tif ((numin & 255) == 0)\n\tclrf wordout\n\telse\n\tmovlw (numin & 255)\n"
             "\tmovwf wordout\n\tendif\n\ts@b wordout + 1\n\tif (((numin >> 8) & 255) == 0)\n"
             "\tclrf wordout + 1\n\telse\n\tmovlw ((numin >> 8) & 255)\n\tmovwf wordout + 1\n\tendif\n\tr@b"},
    {.name = "num_dword",
     .parameters = "numin,dwordout",
     .body = "\tnum_word (numin & 65535),dwordout\n\tnum_word ((numin >> 16) & 65535),dwordout + 2"},
    // A bit to W or a variable: W = 0 or 1.
    {.name = "bit_wreg",
     .parameters = "varin,bitin",
     .body = "\ts@b varin\n\tmovlw 0\n\tbtfsc varin,bitin\n\tmovlw 1\n\tr@b"},
    {.name = "bit_byte",
     .parameters = "varin,bitin,byteout",
     .body = "\tbit_wreg varin,bitin\n\twreg_byte byteout"},
    {.name = "bit_bit",
     .parameters = "varin,bitin,varout,bitout",
     .body = "\ts@b varin\n\tbcf {STATUS},1\n\tbtfsc varin,bitin\n\tbsf {STATUS},1\n\ts@b varout\n"
             "\tbtfsc {STATUS},1\n\tbsf varout,bitout\n\tbtfss {STATUS},1\n\tbcf varout,bitout\n\tr@b"},
    {.name = "bit_word",
     .parameters = "varin,bitin,wordout",
     .body = "\tbit_wreg varin,bitin\n\twreg_word wordout"},
    {.name = "bit_dword",
     .parameters = "varin,bitin,dwordout",
     .body = "\tbit_wreg varin,bitin\n\twreg_dword dwordout"},
    // A word to W or a variable (its low byte first in RAM).
    {.name = "word_wreg", .parameters = "wordin", .body = "\tbyte_wreg wordin"},
    {.name = "word_byte", .parameters = "wordin,byteout", .body = "\tbyte_byte wordin,byteout"},
    {.name = "word_bit", .parameters = "wordin,varout,bitout", .body = "\tbyte_bit wordin,varout,bitout"},
    {.name = "word_word",
     .parameters = "wordin,wordout",
     .body = "\tbyte_byte wordin + 1,wordout + 1\n\tbyte_byte wordin,wordout"},
    {.name = "word_dword",
     .parameters = "wordin,dwordout",
     .body = "\tbyte_byte wordin,dwordout\n\tbyte_byte wordin + 1,dwordout + 1\n\ts@b dwordout + 2\n"
             "\tclrf dwordout + 2\n\ts@b dwordout + 3\n\tclrf dwordout + 3\n\tr@b"},
    // A dword to W or a variable.
    {.name = "dword_wreg", .parameters = "dwordin", .body = "\tbyte_wreg dwordin"},
    {.name = "dword_byte", .parameters = "dwordin,byteout", .body = "\tbyte_byte dwordin,byteout"},
    {.name = "dword_word",
     .parameters = "dwordin,wordout",
     .body = "\tbyte_byte dwordin + 1,wordout + 1\n\tbyte_byte dwordin,wordout"},
    {.name = "dword_dword",
     .parameters = "dwordin,dwordout",
     .body = "\tbyte_byte dwordin + 3,dwordout + 3\n\tbyte_byte dwordin + 2,dwordout + 2\n"
             "\tbyte_byte dwordin + 1,dwordout + 1\n\tbyte_byte dwordin,dwordout"},
    {.name = "dword_bit", .parameters = "dwordin,varout,bitout", .body = "\tbyte_bit dwordin,varout,bitout"},
};

// Cuts the body at each '\n' by shortening the view from the front, without copying the whole
// text. The view must stay valid for the whole call; the strings built in Write_register_moves_16
// live until the call returns.
void Write_macro(std::string_view name, std::string_view parameters, std::string_view body) {
    L(std::string(name) + " macro " + std::string(parameters));
    while (!body.empty()) {
        // The last line has no '\n': find gives npos, and the minimum turns that into the rest of
        // the body.
        const std::size_t end = std::min(body.find('\n'), body.size());
        L(Expand_template_line(body.substr(0, end)));
        // Drops the line and its '\n'. For "\ts@b byteout\n..." the line is 12 characters and 13
        // go; at the last line there is no '\n' to drop, and the minimum keeps the count within
        // the view.
        body.remove_prefix(std::min(end + 1, body.size()));
    }
    L("\tendm");
}

}  // namespace

// The limits go into the text as decimal numbers when this runs, so the device's data must be
// loaded before the call.
void Write_register_moves_16() {
    // An operand outside the access bank (above its RAM part, below its
    // register part) is reached through BSR; ram_bank follows the bank
    // selected.
    const std::string banked = "\tif (((varin) > " + std::to_string(Device.BANKA_END) + ") && ((varin) < " +
                               std::to_string(Access_registers_start()) + "))";
    // The outer if skips access bank operands, the inner one those whose bank is already selected;
    // the two endif lines close both. For address 677 the bank is (677 >> 8) & 15 = 2: movlb 2 is
    // written and ram_bank becomes 2, so a second operand in bank 2 adds no instruction. ram_bank
    // follows the order of the source text, not the run-time path, so code reached by a jump must
    // find the bank that the text before it implies.
    Write_macro("s@b", "varin",
                banked + "\n\tif ((((varin) >> 8) & 15) != ram_bank)\n\tmovlb (((varin) >> 8) & 15)\n"
                         "ram_bank = (((varin) >> 8) & 15)\n\tendif\n\tendif");
    // Costs no instruction when ram_bank is already 0, as after a move whose operands all lie in
    // the access bank.
    Write_macro("r@b", "", "\tif (ram_bank != 0)\n\tmovlb 0\n\tendif\nram_bank = 0");
    for (const Register_move_16& move : Moves) Write_macro(move.name, move.parameters, move.body);
}

}  // namespace quarlo
