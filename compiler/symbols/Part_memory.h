// The part's memory as one map: what lies at an address of its program
// memory and of its data memory. Every decision that depends on where
// memory ends or has a hole asks here: the fit check (program memory and
// the words past it), AT declarations (which bytes are RAM, a device
// register or nothing), the RAM arrangement (free RAM, and the bytes kept
// for the interrupt's context save and the on-board USB block).
//
// Program memory, in the assembler's addresses (words on the 12- and
// 14-bit cores, bytes on the 16-bit core):
//   0 .. Program_memory_end() - 1
//                             the program's code (the device file's
//                             AVAILABLE_RAM: in spite of its name the size
//                             of program memory), up to Program_fit_limit()
//                             (the size less 2); on the 12-bit core the
//                             last word is the reset vector (the
//                             oscillator calibration on parts that have one)
//                             and the GOSUB return stubs stand below it
//   the reserved top          14-bit core: the float routines, when the
//                             library moves them to the top of a part of
//                             more than one page; program code ends below
//                             them (Program_code_limit())
//   the part's data words     no program: ID words, configuration words,
//                             device ID, calibration and EEPROM data,
//                             written only by the directives that place them
//                             (__CONFIG, __IDLOCS, CONFIG, DE ...)
//       12-bit core   0xFFF (configuration word); the ID words stand right
//                     after the program memory and are told by their
//                     __IDLOCS line
//       14-bit core   0x2000 .. 0x21FF (ID 0x2000, configuration 0x2007,
//                     EEPROM data 0x2100)
//       16-bit core   0x200000 .. 0xFFFFFF (ID 0x200000, configuration
//                     0x300000, EEPROM data 0xF00000)
//   Code at any other address lies past the part's program memory.
//
// Data memory (Data_memory_size() addresses, Device_file.h):
//   general-purpose RAM  the bytes of the device's bank table (and the
//                        access bank on the 16-bit core)
//   mirrors              12-bit: 0x00..0x0F of every bank reach bank 0's;
//                        14-bit: 0x70..0x7F of a bank without RAM there reach
//                        the bank two below (or bank 0); a part whose only
//                        RAM is bank 0's reaches it from every bank
//   kept bytes           RAM the compiler keeps for the library's own use
//                        at fixed places: the interrupt's context-save bytes
//                        (declaration kind 58) and the on-board USB block (59);
//                        no variable is placed on them
//   device registers     the registers of the device file's register
//                        section (on the 12-bit core reached from every bank
//                        like the RAM below 0x10); on the 14-bit core the
//                        special-function block 0x00..0x1F of every bank
//                        (registers and their mirrors); on the 16-bit core
//                        the special-function block above the access RAM
//                        (Access_registers_start() up to 0xFFF)
//   nothing              every other address: no byte to hold a value
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace quarlo {

// ---- Program memory -----------------------------------------------------------

// The words the library keeps at the top of program memory: the 14-bit
// float routines moved there (0 when none). Set by the library writer,
// reset by the driver before each compile.
struct Program_top_record {
    int32_t Words_reserved = 0;  // from Program_memory_end() - Words_reserved on
    int32_t Words_laid = 0;      // the routines' own words there
    void reset() { *this = Program_top_record{}; }
};
extern Program_top_record Program_top;

// The 16-bit core's access bank (RAM bank 0x100 bytes reached without BSR):
// its first BANKA_END + 1 addresses are RAM from 0x000 on, the rest are the
// special-function registers at the top of bank 15, from this address up to
// 0xFFF (0xF80 on the 18F452, 0xF60 on parts with 96 bytes of access RAM).
// A register from here up needs no bank selection; one below (bank 15 only
// through BSR) does.
int32_t Access_registers_start();

// One past the last address of program memory (words; bytes on the 16-bit
// core): the device file's program-memory size.
int32_t Program_memory_end();

// The most a program may take: the program memory less 2 words (bytes on
// the 16-bit core; 8190 words on the 16F877A, 32766 bytes on the 18F452).
// The compiler's fit rule keeps the top two addresses free: a program of
// the memory size less 2 fits, one of the size less 1 does not. The fit
// check holds every figure against this one limit, and each refusal names
// it: the words the listing counts, the least the compiler's own text lays,
// and the end of the program's own code, in whatever shape it got there
// (an ORG, a table that its page guard moved, plain instructions). What the
// program does not lay itself stands above it: the 12-bit reset vector on
// the last word and the GOSUB return stubs below it, the part's data words.
int32_t Program_fit_limit();

// One past the last word that program code may take below the reserved
// top: the first word of the reserved top, or Program_memory_end() when
// nothing is reserved. The last word program code may take is one less.
// A limit of its own, beside Program_fit_limit(): the float routines there
// are the library's, and the program's own code must end below them.
int32_t Program_code_limit();

// The addresses past the program memory where the part's ID, configuration,
// calibration and EEPROM data words lie, by core (12, 14 or 18): first and
// one past the last (see above).
struct Program_data_area {
    int64_t first = 0;
    int64_t end = 0;
    bool Holds(int64_t address) const { return address >= first && address < end; }
};
Program_data_area Program_data_area_of(int core);

// True when the words that a line of the assembler listing lays at the
// address are the part's data words, not program: the line's directive (any
// letter case) is one that places them itself (__CONFIG, __IDLOCS, CONFIG,
// __FUSES), or one that lays data words (DE, DB, DW, DATA) at an address of
// the core's data area. Every other word a listing line lays is program.
bool Holds_part_data(int core, std::string_view directive, int64_t address);

// Where the part's EEPROM data words lie among the program addresses (DE
// lines are placed from there): the device file's EEPROM address, or the
// core's place for them (0x2100 on the 14-bit core, 0xF00000 on the 16-bit
// core) when the file gives none.
int64_t Eeprom_data_start();

// ---- Data memory ---------------------------------------------------------------

// True when the address is a general-purpose RAM byte of the device's bank
// table (on the 16-bit core the access bank's too).
bool Is_general_purpose_byte(int32_t address);

// The bytes kept at the top of a bank for the library, which the device's
// bank table keeps in its bank (so Table_bank_of gives the same answer
// before and after pass 2 sets them aside), and the arrangement hands out
// to no variable:
//   bank 0   the interrupt's context-save bytes: with an interrupt handler
//            on the 12- and 14-bit cores, and on a part with on-board USB
//            when the program has a USB statement (Usb_save_bytes_kept):
//            WSAVE, SSAVE, PSAVE, FSRSAVE (WSAVE on the bank's last byte),
//            TEMP and _GP_TEMP below them for the USB support;
//   bank 2   the 14-bit core's on-board USB block: its 54 bytes and the
//            free byte above them;
//   bank n   on a 14-bit part without RAM common to its banks, the byte at
//            WSAVE's place in the bank (W_save_copy).
// (The 16-bit core's USB block lies where Usb_block_first says, in RAM
// the part has: the arrangement goes round it as round an AT claim.)
inline constexpr int32_t Usb_block_bytes_14 = 55;
int32_t Context_save_byte_count();
// A part with on-board USB and a program with USBINIT, USBIN or USBOUT: the
// USB support files save their registers in the six bytes.
bool Usb_save_bytes_kept();
// The 14-bit interrupt vector saves W before it knows the bank: its
// "movwf wsave" lands at WSAVE's place in whichever bank is selected, and
// the return's "swapf wsave" reads it back there once STATUS is restored.
// On a part with RAM common to its banks that place reaches WSAVE itself
// from every bank (0x7F of the 16F877A). On a part without (the 16F873A's
// 0x20-0x7F and 0xA0-0xFF, banks 2 and 3 mirroring 0 and 1) the place in
// bank n is that bank's own last byte: it is kept for W as well, as the
// part's datasheet keeps W_TEMP at one offset in every bank. W_save_copy
// gives that byte of bank n (1 to 3) when the context is saved and the
// place is the bank's own last RAM byte, -1 otherwise (bank 0, a common
// place, a bank the part cannot select); W_save_copy_count how many banks
// have one. They are declared WSAVE#1 to WSAVE#3 beside the other
// context-save bytes.
int32_t W_save_copy(int bank);
int32_t W_save_copy_count();
// The on-board USB block's first byte, the one place that decides it for
// every pass: on the 14-bit core the kept bytes at the top of bank 2 (the
// block, then the free byte above it); on the 16-bit core, which keeps it
// beside the arrangement's banks, the start of the first RAM bank above
// bank 2 (bank 3 on the 18F4550: 768; bank 4 on the 18F2450), or on a
// part without one the top of its last bank (the 18F14K50: 714 to 767).
inline constexpr int32_t Usb_system_bytes = 54;
int32_t Usb_block_first();
int32_t Kept_bytes_at_bank_end(int bank);
// True when the part has general-purpose RAM in bank n of its bank table
// (banks 0 to 3; 0 to 15 on the 16-bit core): the one answer to whether a
// bank exists.
bool Ram_bank_exists(int bank);

// The first byte of the system bank, where the system variables are laid
// from: the access bank on the 16-bit core, bank 0's RAM on the others.
int32_t System_bank_first();

// The last byte of bank n (0 to 3) that variables may take: the bank
// table's end less the kept bytes at its top. The arrangement, the gaps it
// skips between banks, the library's BANKn_END equates, the array
// routines' bank hops and CLEAR all read this end.
int32_t Variable_bank_end(int bank);
// The last byte of RAM that variables may take on the part: the end of the
// highest bank it has (Variable_bank_end), up to which the 16-bit core's
// CLEAR runs down from.
int32_t Last_variable_byte();

// The 12-bit core: addresses 0x00..0x0F of every bank reach bank 0's
// (the device registers and the general-purpose bytes all banks share);
// the bytes of a bank from 0x10 on are its own.
inline constexpr int32_t Shared_bytes_12 = 16;
// The first byte of bank n's own general-purpose RAM on the 12-bit core
// (0x10, 0x30, 0x50, 0x70 on the parts with four banks; bank 0's shared
// bytes below 0x10 are not among them).
int32_t Own_ram_first_12(int bank);

// True when the address is one of the interrupt's context-save bytes
// (WSAVE, SSAVE, PSAVE, FSRSAVE; TEMP and _GP_TEMP with on-board USB).
bool Is_context_save_byte(int32_t address);

// True when the address is one of the bytes kept at a fixed place for the
// library: a context-save byte or a byte of the on-board USB block.
bool Is_kept_byte(int32_t address);

// The general-purpose RAM byte an address reaches: the address itself in a
// RAM bank (the kept bytes at a bank's top too); on the 12- and 14-bit cores, for an
// address on a shared-RAM mirror (16F877A 0xF0, 0x170, 0x1F0; 12F509
// 0x27..0x2F), the byte it mirrors; -1 for a device register or an address
// without RAM.
int32_t Ram_byte_reached(int32_t address);

// True when the address is no RAM byte of its own bank but reaches one: a
// shared-RAM mirror (16F877A 0xF0, 0x170, 0x1F0). An array may not run
// onto one (the refusal and the bank warnings of its DIM line read this).
bool Is_mirror_byte(int32_t address);

// True when every bank the bank bits may select (banks 0 to ACTUAL_BANKS)
// reaches a context-save byte at the address's place in the bank: the byte
// itself, a mirror of it, or the bank's W_save_copy. A write with any bank
// selected then lands on a byte kept for it (the 14-bit interrupt vector
// saves W before it knows the bank). 12- and 14-bit cores.
bool Context_save_byte_in_every_bank(int32_t address);

// True when the address names a device register (or a mirror of one), as
// the map above says; false for RAM and for addresses that hold nothing.
bool Is_device_register_address(int32_t address);

// What an address of the data memory holds.
enum class Data_place : uint8_t { Ram, Register, Nothing, Past_end };
Data_place Data_place_of(int32_t address);

// "16 to 31", "0x07 to 0x0F" style text of the general-purpose RAM ranges
// for messages: "16 to 31" or "32 to 127, 160 to 239, ...".
std::string Ram_ranges_text();

}  // namespace quarlo
