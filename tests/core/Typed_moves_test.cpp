// Typed moves: the worked examples as text, and every member of the family
// run on the chip between every pair of RAM banks of a 14-bit device
// (16F877A, banks 0-3) and a 12-bit device (12F509, banks 0-1).
#include "writer/Typed_moves.h"

#include <gtest/gtest.h>

#include <functional>

#include "writer/Mnemonics.h"
#include "support/Simulator.h"
#include "Writer_test_support.h"

namespace quarlo::test {
namespace {

using Move_case = Output_case;

// Generated moves are checked here in two ways. The table cases compare the exact text the writer
// produces for one move. The chip tests pack many moves into one program, run it in the simulator
// and compare the target RAM with bytes computed in plain C++ by Expected. Both ways use the
// writer's shared state, so the order is fixed: Start_writer, Add_core_registers, the symbols, the
// moves, and only then the output or the simulation. Check_all_members pairs the banks and forms
// the groups, and Check_group builds and runs one program.
class Move_output : public ::testing::TestWithParam<Move_case> {};

TEST_P(Move_output, Writes_the_expected_lines) {
    const Move_case& c = GetParam();
    Start_writer(c.device);
    Add_core_registers();
    // The addresses select the code path. ALIAS repeats A's 0x20, so a move has to compare
    // addresses, not names. C at 0xA0 forces a bank change from A on the 14-bit part. On the
    // 18F452, D and C need Movlb 1 and Movlb 0. Moving a symbol can change the expected text of
    // many cases.
    for (auto [name, address] : std::vector<std::pair<const char*, int32_t>>{
             {"A", 0x20}, {"AH", 0x21}, {"AHH", 0x22}, {"AHHH", 0x23}, {"ALIAS", 0x20}, {"ALIASH", 0x21},
             {"B", 0x24}, {"BH", 0x25}, {"BHH", 0x26}, {"BHHH", 0x27}, {"C", 0xA0}, {"CH", 0xA1},
             {"D", 0x110}})
        Add_symbol(name, address);
    c.write();
    EXPECT_EQ(Output_text(), c.expected) << c.what;
}

// The instruction order in these texts matters. Clrw changes Z, so the Z flag case tests the flag
// before any Clrw, and Movlw leaves it alone. Between banks the source is out of reach once the
// bank has changed, so the bit travels in a STATUS flag, which can be reached from either bank.
// Store_w_pair_to_dword saves W first because loading AH overwrites it, and Load_dword_to_w_quad
// loads B last so that W ends with the low byte.
const Move_case Move_cases[] = {
    {"a BYTE moved to itself", Writer_device::pic16f877a, [] { Move_byte("A", "A"); }, "\tMovf A,F\n"},
    {"a BYTE moved to another name at its address", Writer_device::pic16f877a, [] { Move_byte("A", "ALIAS"); },
     "\tMovf A,F\n"},
    {"a WORD, DWORD or FLOAT moved to itself", Writer_device::pic16f877a,
     [] { Move_word_to_word("A", "ALIAS"); Move_dword_to_dword("A", "A"); Move_float_to_float("A", "A"); }, ""},
    {"byte to byte across banks", Writer_device::pic16f877a, [] { Move_byte("A", "C"); },
     "\tMovfw A\n\tBsf STATUS,5\nram_bank = 1\n\tMovwf C\n"},
    {"word to dword clears the high bytes first", Writer_device::pic16f877a, [] { Move_word_to_dword("A", "B"); },
     "\tClrf BHHH\n\tClrf BHH\n\tMovfw AH\n\tMovwf BH\n\tMovfw A\n\tMovwf B\n"},
    {"dword to word keeps the two low bytes", Writer_device::pic16f877a, [] { Move_dword_to_word("B", "A"); },
     "\tMovfw BH\n\tMovwf AH\n\tMovfw B\n\tMovwf A\n"},
    {"Move_bit_to_w of the Z flag", Writer_device::pic16f877a, [] { Move_bit_to_w("STATUS", 2); },
     "\tBtfsc STATUS,2\n\tMovlw 1\n\tBtfss STATUS,2\n\tClrw\n"},
    {"Move_bit_to_w of another bit", Writer_device::pic16f877a, [] { Move_bit_to_w("C", 4); },
     "\tClrw\n\tBsf STATUS,5\nram_bank = 1\n\tBtfsc C,4\n\tMovlw 1\n"},
    {"bit of a port into a RAM bit of the same bank: test form", Writer_device::pic16f877a,
     [] { Move_bit_to_bit("PORTB", 0, "A", 1); }, "\tBtfsc PORTB,0\n\tBsf A,1\n\tBtfss PORTB,0\n\tBcf A,1\n"},
    {"RAM bit to RAM bit in one bank: plain form", Writer_device::pic16f877a,
     [] { Move_bit_to_bit("A", 0, "B", 1); }, "\tBsf B,1\n\tBtfss A,0\n\tBcf B,1\n"},
    // The plain form would leave the bit set whatever it was.
    {"a bit copied onto itself: test form", Writer_device::pic16f877a, [] { Move_bit_to_bit("A", 3, "ALIAS", 3); },
     "\tBtfsc A,3\n\tBsf ALIAS,3\n\tBtfss A,3\n\tBcf ALIAS,3\n"},
    // The plain form would pulse the pin high.
    {"a RAM bit onto a port pin: test form", Writer_device::pic16f877a, [] { Move_bit_to_bit("A", 3, "PORTB", 1); },
     "\tBtfsc A,3\n\tBsf PORTB,1\n\tBtfss A,3\n\tBcf PORTB,1\n"},
    {"bit to bit between banks on the 14-bit core: digit-carry form", Writer_device::pic16f877a,
     [] { Move_bit_to_bit("A", 2, "C", 5); },
     "\tClrdc\n\tBtfsc A,2\n\tSetdc\n\tBsf STATUS,5\nram_bank = 1\n\tSkpndc\n\tBsf C,5\n\tSkpdc\n\tBcf C,5\n"},
    {"bit 0 of a byte between banks: carry form", Writer_device::pic16f877a, [] { Copy_bit0_to_bit("A", "C", 2); },
     "\tRrf A,W\n\tBsf STATUS,5\nram_bank = 1\n\tSkpnc\n\tBsf C,2\n\tSkpc\n\tBcf C,2\n"},
    {"bit 0 of a byte onto itself: test form", Writer_device::pic16f877a, [] { Copy_bit0_to_bit("A", "A", 0); },
     "\tBtfsc A,0\n\tBsf A,0\n\tBtfss A,0\n\tBcf A,0\n"},
    {"bit 0 of a byte onto a port pin: test form", Writer_device::pic16f877a,
     [] { Copy_bit0_to_bit("A", "PORTA", 4); }, "\tBtfsc A,0\n\tBsf PORTA,4\n\tBtfss A,0\n\tBcf PORTA,4\n"},
    {"16-bit Move_byte is one Movff", Writer_device::pic18f452, [] { Move_byte("A", "D"); }, "\tMovff A,D\n"},
    {"16-bit byte to word", Writer_device::pic18f452, [] { Move_byte_to_word("A", "B"); },
     "\tClrf BH\n\tMovff A,B\n"},
    {"16-bit bit between banked registers: STATUS carrier", Writer_device::pic18f452,
     [] { Move_bit_to_bit("D", 1, "C", 2); },
     "\tMovlb 1\nram_bank = 1\n\tBcf STATUS,1\n\tBtfsc D,1\n\tBsf STATUS,1\n\tMovlb 0\nram_bank = 0\n"
     "\tBtfsc STATUS,1\n\tBsf C,2\n\tBtfss STATUS,1\n\tBcf C,2\n"},
    {"Load_address_to_word", Writer_device::pic16f877a, [] { Load_address_to_word("L", "A"); },
     "\tMovlw high L\n\tMovwf AH\n\tMovlw low L\n\tMovwf A\n"},
    {"Load_address_to_dword", Writer_device::pic16f877a, [] { Load_address_to_dword("L", "B"); },
     "\tClrf BHHH\n\tClrf BHH\n\tMovlw high L\n\tMovwf BH\n\tMovlw low L\n\tMovwf B\n"},
    {"Store_w_pair_to_dword", Writer_device::pic16f877a, [] { Store_w_pair_to_dword("A", "B"); },
     "\tMovwf B\n\tMovfw AH\n\tMovwf BH\n\tClrf BHH\n\tClrf BHHH\n"},
    {"Load_dword_to_w_quad", Writer_device::pic16f877a, [] { Load_dword_to_w_quad("B", "A"); },
     "\tMovfw BHHH\n\tMovwf AHHH\n\tMovfw BHH\n\tMovwf AHH\n\tMovfw BH\n\tMovwf AH\n\tMovfw B\n"},
};

// The test names come from the `what` texts, and gtest refuses duplicate names, so each text must
// stay distinct after Case_name has converted it.
INSTANTIATE_TEST_SUITE_P(Moves, Move_output, ::testing::ValuesIn(Move_cases),
                         [](const auto& info) { return Case_name(info.param.what); });

TEST(Shadow_targets, Twelve_bit_moves_put_the_shadow_into_effect) {
    Start_writer(Writer_device::pic12f509);
    Add_core_registers();
    Add_symbol("S", 0x10);
    // TRISB and TRISIO are two names for one shadow address, and a move to either must end in Tris
    // PORTB.
    Add_symbol("TRISB", 0x0A);
    Add_symbol("TRISIO", 0x0A);
    Add_symbol("TRISA", 0x0B);
    Move_byte("S", "TRISB");
    Move_byte("S", "TRISIO");
    // A byte move leaves the new value in W, so Tris can follow at once. A bit move changes the
    // shadow in place, so W must be loaded from TRISA before Tris.
    Move_bit_to_bit("S", 1, "TRISA", 3);
    EXPECT_EQ(Output_text(),
              "\tMovfw S\n\tMovwf TRISB\n\tTris PORTB\n"
              "\tMovfw S\n\tMovwf TRISIO\n\tTris PORTB\n"
              "\tBsf TRISA,3\n\tBtfss S,1\n\tBcf TRISA,3\n\tMovfw TRISA\n\tTris PORTA\n");
}

// ---- On the chip -------------------------------------------------------------------------

enum Kind { W, Bit, Byte, Word, Dword };
// W and Bit count as one byte: a W result is stored in a byte to be seen, and a bit target
// occupies a whole byte so that its seven other bits can be checked too.
int Size(Kind kind) { return kind == Word ? 2 : kind == Dword ? 4 : 1; }
const char* Kind_name(Kind kind) {
    // Indexed by the enumerator's value, so the names must keep the order of Kind.
    static const char* names[] = {"W", "BIT", "BYTE", "WORD", "DWORD"};
    return names[kind];
}

// `from` selects the source symbol and the expected value, and `to` sets how many target bytes are
// reserved and compared. A wrong kind here therefore makes the check wrong, not the move.
struct Member {
    const char* name;
    Kind from, to;
    std::function<void(const std::string& source, int source_bit, const std::string& target, int target_bit)> move;
};

const std::vector<Member>& Members() {
    using S = const std::string&;
    // Members that end in W are followed by Emit_movwf, since the check reads only RAM. The vector
    // is static because the groups keep pointers to its elements.
    static const std::vector<Member> members = {
        {"Move_bit_to_w", Bit, W, [](S s, int b, S t, int) { Move_bit_to_w(s, b); Emit_movwf(t); }},
        {"Move_bit_to_byte", Bit, Byte, [](S s, int b, S t, int) { Move_bit_to_byte(s, b, t); }},
        {"Move_bit_to_bit", Bit, Bit, [](S s, int b, S t, int tb) { Move_bit_to_bit(s, b, t, tb); }},
        {"Move_bit_to_word", Bit, Word, [](S s, int b, S t, int) { Move_bit_to_word(s, b, t); }},
        {"Move_bit_to_dword", Bit, Dword, [](S s, int b, S t, int) { Move_bit_to_dword(s, b, t); }},
        {"Move_byte_to_w", Byte, W, [](S s, int, S t, int) { Move_byte_to_w(s); Emit_movwf(t); }},
        {"Move_byte_to_byte", Byte, Byte, [](S s, int, S t, int) { Move_byte_to_byte(s, t); }},
        {"Move_byte_to_bit", Byte, Bit, [](S s, int, S t, int tb) { Move_byte_to_bit(s, t, tb); }},
        {"Move_byte_to_word", Byte, Word, [](S s, int, S t, int) { Move_byte_to_word(s, t); }},
        {"Move_byte_to_dword", Byte, Dword, [](S s, int, S t, int) { Move_byte_to_dword(s, t); }},
        {"Move_word_to_w", Word, W, [](S s, int, S t, int) { Move_word_to_w(s); Emit_movwf(t); }},
        {"Move_word_to_word", Word, Word, [](S s, int, S t, int) { Move_word_to_word(s, t); }},
        {"Move_word_to_dword", Word, Dword, [](S s, int, S t, int) { Move_word_to_dword(s, t); }},
        {"Move_dword_to_w", Dword, W, [](S s, int, S t, int) { Move_dword_to_w(s); Emit_movwf(t); }},
        {"Move_dword_to_byte", Dword, Byte, [](S s, int, S t, int) { Move_dword_to_byte(s, t); }},
        {"Move_dword_to_bit", Dword, Bit, [](S s, int, S t, int tb) { Move_dword_to_bit(s, t, tb); }},
        {"Move_dword_to_word", Dword, Word, [](S s, int, S t, int) { Move_dword_to_word(s, t); }},
        {"Move_dword_to_dword", Dword, Dword, [](S s, int, S t, int) { Move_dword_to_dword(s, t); }},
    };
    return members;
}

// Two value sets: bit 0 and the source bit set with cleared targets, and
// the opposite, so that both a set and a cleared bit, and uncleared or
// unset bytes, show.
struct Value_set {
    uint32_t source;  // S .. SHHH, low byte first
    // The other seven bits hold the opposite value, so a move that reads the wrong bit gives the
    // wrong result.
    uint8_t bit_byte; // SB; the source bit is bit 3
    uint8_t fill;     // every target byte before the moves
};
// The second set is the bitwise complement of the first in all three fields. The four source bytes
// differ from each other, so bytes stored in the wrong order show as well.
constexpr Value_set Value_sets[] = {{0x8107F2C9u, 0x08, 0x00}, {0x7EF80D36u, 0xF7, 0xFF}};
// The two positions differ so that a move that confuses source and target bit fails.
constexpr int Source_bit = 3, Target_bit = 5;

// Expected target bytes of a member.
std::vector<int> Expected(const Member& member, const Value_set& set) {
    uint32_t value;
    switch (member.from) {
        case Bit: value = (set.bit_byte >> Source_bit) & 1; break;
        case Byte: value = set.source & 0xFF; break;
        case Word: value = set.source & 0xFFFF; break;
        // Serves Dword, the one source kind left, as no member has W as its source.
        default: value = set.source; break;
    }
    // Only the target bit may change, and it takes bit 0 of the value. For Byte to Bit the first
    // set has 0xC9, bit 0 set, so 0x00 becomes 0x20; the second has 0x36, bit 0 clear, so 0xFF
    // becomes 0xDF.
    if (member.to == Bit) {
        int byte = set.fill;
        if (value & 1) byte |= 1 << Target_bit;
        else byte &= ~(1 << Target_bit);
        return {byte};
    }
    std::vector<int> bytes;
    // Low byte first, as the targets lie in RAM. The value was masked to the source's width, so
    // wider targets expect zeros above it: Byte to Word in the first set gives 0xC9, 0x00.
    for (int i = 0; i < Size(member.to); ++i) bytes.push_back(static_cast<int>((value >> (8 * i)) & 0xFF));
    return bytes;
}

// Both ends are inclusive, hence the + 1 in the capacity and the next - 1 in the fit check.
struct Bank_range {
    int32_t first, last;
};

// Banks used for the check: 16F877A banks 0-3, 12F509 banks 0-1 (the
// unbanked bytes below 0x10 left out).
std::vector<Bank_range> Banks_of(Writer_device device) {
    if (device == Writer_device::pic12f509) return {{0x10, 0x1F}, {0x30, 0x3F}};
    // Each range stops at offset 0x6F of its bank, because 0x70 to 0x7F reach the same 16 bytes
    // from every bank of this part and would not show a wrong bank selection.
    return {{0x20, 0x6F}, {0xA0, 0xEF}, {0x110, 0x16F}, {0x190, 0x1EF}};
}

// Runs a group of members from source bank s to target bank t and checks
// every target.
void Check_group(Writer_device device, int s, int t, const std::vector<const Member*>& group, const Value_set& set) {
    Start_writer(device);
    Add_core_registers();
    const auto banks = Banks_of(device);
    const int32_t source_base = banks[static_cast<size_t>(s)].first;
    const char* parts[] = {"", "H", "HH", "HHH"};
    for (int i = 0; i < 4; ++i) Add_symbol(std::string("S") + parts[i], source_base + i);
    Add_symbol("SB", source_base + 4);
    // Within one bank the source takes the first five bytes, S to SHHH and SB, so the targets
    // start behind them. Check_all_members subtracts the same 5 from the capacity; change both
    // together.
    int32_t next = banks[static_cast<size_t>(t)].first + (s == t ? 5 : 0);
    std::vector<int32_t> targets;
    std::string prelude;
    for (size_t m = 0; m < group.size(); ++m) {
        targets.push_back(next);
        for (int i = 0; i < Size(group[m]->to); ++i) {
            const std::string name = "T" + std::to_string(m) + parts[i];
            Add_symbol(name, next + i);
            // Every target byte is preset, so a high byte the move fails to clear or write keeps
            // the fill value and is noticed.
            prelude += Preset(name, set.fill);
        }
        next += Size(group[m]->to);
    }
    // A fatal assertion leaves only this function, so the remaining groups and bank pairs still
    // run.
    ASSERT_LE(next - 1, banks[static_cast<size_t>(t)].last) << "targets do not fit the bank";
    for (int i = 0; i < 4; ++i) prelude += Preset(std::string("S") + parts[i], static_cast<int>(set.source >> (8 * i)));
    prelude += Preset("SB", set.bit_byte);
    // The moves are written back to back, so each starts in whatever bank the one before it left
    // selected, and a bank change missed between them shows up as a wrong byte.
    for (size_t m = 0; m < group.size(); ++m) {
        const Member& member = *group[m];
        const std::string source = member.from == Bit ? "SB" : "S";
        member.move(source, Source_bit, "T" + std::to_string(m), Target_bit);
    }
    Simulation sim = Simulate_assembler(Chip_program(prelude), Chip_options(device));
    // The RAM contents mean something only if the program assembled and ran to its end label, so
    // this must come before the comparisons.
    ASSERT_TRUE(sim.ok() && sim.reached_label) << sim.assembler_errors << sim.log;
    for (size_t m = 0; m < group.size(); ++m) {
        const auto expected = Expected(*group[m], set);
        for (size_t i = 0; i < expected.size(); ++i)
            EXPECT_EQ(sim.at(targets[m] + static_cast<int>(i)), expected[i])
                << group[m]->name << " from bank " << s << " to bank " << t << " on " << Device_name(device)
                << ": byte " << i << " of the " << Kind_name(group[m]->to) << " target, source "
                << std::hex << set.source;
    }
}

void Check_all_members(Writer_device device) {
    const auto banks = Banks_of(device);
    for (int s = 0; s < static_cast<int>(banks.size()); ++s) {
        for (int t = 0; t < static_cast<int>(banks.size()); ++t) {
            const int capacity = banks[static_cast<size_t>(t)].last - banks[static_cast<size_t>(t)].first + 1 -
                                 (s == t ? 5 : 0);
            std::vector<std::vector<const Member*>> groups(1);
            int used = 0;
            for (const auto& member : Members()) {
                // Starts a new group when the next target would not fit. All targets together take
                // 34 bytes, one group on the 16F877A. On the 12F509 a 16-byte bank splits them
                // into 14, 16 and 4 bytes, and the 11 bytes left when source and target share a
                // bank into 11, 10, 9 and 4. No single target may exceed the capacity.
                if (used + Size(member.to) > capacity) {
                    groups.emplace_back();
                    used = 0;
                }
                groups.back().push_back(&member);
                used += Size(member.to);
            }
            for (const auto& set : Value_sets)
                for (const auto& group : groups) Check_group(device, s, t, group, set);
        }
    }
}

TEST(Moves_on_the_chip, Every_member_between_every_bank_pair_of_16F877A) {
    Check_all_members(Writer_device::pic16f877a);
}

TEST(Moves_on_the_chip, Every_member_between_both_banks_of_12F509) { Check_all_members(Writer_device::pic12f509); }

// A bit copied onto itself keeps its value on the chip (the plain form set it).
TEST(Moves_on_the_chip, A_bit_copied_onto_itself_keeps_its_value) {
    for (Writer_device device : {Writer_device::pic16f877a, Writer_device::pic12f509}) {
        Start_writer(device);
        Add_core_registers();
        Add_symbol("F", 0x10 + (device == Writer_device::pic16f877a ? 0x10 : 0));
        // Device describes the part chosen by Start_writer, so this line must follow that call.
        Add_symbol("G", Device.Device_core == 12 ? 0x11 : 0x21);
        Move_bit_to_bit("F", 3, "F", 3);
        Copy_bit0_to_bit("G", "G", 0);
        // The copied bits start clear, bit 3 in 0xF7 and bit 0 in 0xFE, since only a clear bit
        // tells the forms apart. The plain form would set F to 0xFF, then find its own bit set and
        // skip the Bcf.
        Simulation sim = Simulate_assembler(Chip_program(Preset("F", 0xF7) + Preset("G", 0xFE)),
                                            Chip_options(device));
        ASSERT_TRUE(sim.ok() && sim.reached_label) << sim.assembler_errors << sim.log;
        EXPECT_EQ(sim.byte("F"), 0xF7) << "Move_bit_to_bit onto itself on " << Device_name(device);
        EXPECT_EQ(sim.byte("G"), 0xFE) << "Copy_bit0_to_bit onto itself on " << Device_name(device);
    }
}

}  // namespace
}  // namespace quarlo::test
