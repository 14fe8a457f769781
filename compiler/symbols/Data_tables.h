#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace quarlo {

// One item of a table or EDATA list: a quoted text (its characters as
// written) or the bytes of a value.
struct Table_item {
    bool is_text = false;
    std::string text;
    std::vector<uint8_t> bytes;
    bool is_float = false;
    uint32_t value = 0;  // a value item's value (float: its four bytes)
};

// Whether a constant value can be laid in 14-bit program words, as CDATA
// and CWRITE lay it on the 14-bit core: a value up to 16383 as one word, a
// value from 65536 up as two, its high 16 bits and its low 16 bits, each
// up to 16383. A value from 16384 to 65535 (a negative word such as -1000,
// 64536, too) would lose its upper bits in one word and is no pair.
bool Fits_14bit_words(uint32_t value);

// The DATA statements of a pass that stand apart from the first ones (after
// another statement placed the table's end label): how many DATA
// statements stood together before the first of them, and their items in
// source order.
struct Data_apart_record {
    int Together_statements = -1;  // -1: no DATA statement stood apart
    std::vector<Table_item> Items;
};

// The tables LDATA and CDATA lay at labels, for the reads at a constant
// offset (LREAD, CREAD): how many places each takes, in the units of
// program addresses (14-bit core: program words, one for each LDATA byte,
// each CDATA word; 16-bit core: bytes). A table is named by the labels
// placed right before its first statement and takes the LDATA and CDATA
// statements that follow it (comments between), up to the next label or
// other statement. The lengths are kept from pass to pass: a read before
// its table finds what the pass before laid.
struct Code_table_record {
    std::map<std::string, int64_t> Places;  // by label (upper case)
    std::vector<std::string> Labels_here;   // placed, no statement after them yet
    std::vector<std::string> Growing;       // the labels of the table being laid

    void Label_placed(const std::string& label) {
        Growing.clear();
        Labels_here.push_back(label);
    }
    // A statement that lays no table ends the table and the labels before it.
    void Other_statement() {
        Labels_here.clear();
        Growing.clear();
    }
    // A table statement laid `places` more.
    void Laid(int64_t places) {
        if (!Labels_here.empty()) {
            Growing = std::move(Labels_here);
            Labels_here.clear();
            for (const auto& label : Growing) Places[label] = 0;
        }
        for (const auto& label : Growing) Places[label] += places;
    }
    // The places of the table at the label; -1 when no table stands there.
    int64_t Places_at(const std::string& label) const {
        const auto found = Places.find(label);
        return found == Places.end() ? -1 : found->second;
    }
};

// The DATA table state the dispatcher shares with the DATA statement: a
// table is present (set by the first DATA of a pass), its end label
// ("Dat@end" + a number) and whether that label has been placed. Empty at
// the start of every pass, but for what the pass before found.
struct Data_table_record {
    uint8_t Table_present = 0;
    std::string End_label;
    uint8_t End_label_placed = 0;
    std::string Reader_label;  // "Dat@rd1": the reader the first DATA writes
    std::string Pointer;       // the WORD temporary holding the next byte's offset
    // The EDATA bytes for the data EEPROM, in the order given.
    std::vector<uint8_t> Eeprom_data_buffer;
    // 16-bit core: the odd last byte of the table statements so far, held
    // back so that the next table statement's bytes follow it with no
    // padding between (-1: none).
    int Pending_byte = -1;
    // The DATA statements of this pass so far.
    int Data_statements = 0;
    // The DATA statements apart, found in this pass and in the pass before:
    // the last of the statements together writes the earlier pass's items
    // after its own, so that they belong to the table, in source order, and
    // the code never runs into them. Every pass reads the same statements.
    Data_apart_record Apart;
    Data_apart_record Earlier_apart;
    // A READ or RESTORE of this pass came before its first DATA statement.
    bool Read_before_data = false;
    // The pass before had a table and read it before its first DATA
    // statement: this pass takes the pointer and sets it to 0 before the
    // program's first statement, so READ and RESTORE find the table wherever
    // its DATA statements stand.
    bool Open_at_start = false;
    // The LDATA and CDATA tables by their labels.
    Code_table_record Code_tables;

    // Before a compile.
    void reset() { *this = Data_table_record{}; }
    // Before every pass: what this pass found apart, and whether it read
    // its table before the first DATA statement, is kept for the next.
    void Reset_pass() {
        Data_apart_record found = std::move(Apart);
        const bool read_first = Read_before_data && Table_present != 0;
        std::map<std::string, int64_t> places = std::move(Code_tables.Places);
        reset();
        Code_tables.Places = std::move(places);
        Earlier_apart = std::move(found);
        Open_at_start = read_first;
    }
};
extern Data_table_record Data_table_state;

}  // namespace quarlo
