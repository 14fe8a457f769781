// System variables and temporaries: the RAM the generated code needs for
// itself (library work bytes and arguments, the 12-bit software stack and
// TRIS shadows, the interrupt context-save bytes, the on-board USB block) and
// the compiler's temporaries "TNC@VAR" + depth.
//
// A system variable is a variable-table entry of declaration kind 3 declared
// the first time a generator names it; the RAM arrangement packs these from
// the start of bank 0 (the access bank on the 16-bit core). Context-save
// bytes (kind 58) and the USB block (kind 59) keep fixed addresses.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

namespace quarlo {

// Declares name as a BYTE system variable unless the table holds it already.
// Leaves Current_operand as it found it.
void Declare_system_variable(std::string_view name);
// Each of names, the same way.
void Declare_system_variables(std::initializer_list<const char*> names);
// The same for a hardware handler's save byte (kind 60). On the 16-bit core
// the handler copies it with Movff, so the RAM arrangement places it after
// the user variables, wherever RAM is free, not in the access bank; on the
// 14-bit core it lies with the system variables.
void Declare_handler_save_byte(std::string_view name);

// The same for a name of Operand_kind BYTE, WORD, DWORD or FLOAT, with the
// parts the kind needs (H; H, HH, HHH). A name that exists gets the parts
// it lacks, so a name declared narrower before is widened.
void Declare_typed_system_variable(int32_t kind, std::string_view name);

// Pushes a temporary of Operand_kind BYTE, WORD, DWORD or FLOAT and returns
// its name ("TNC@VAR" + depth). WORD declares the H part; DWORD and FLOAT
// declare H, HH and HHH, so a FLOAT temporary has its four bytes.
std::string New_temp_variable(int32_t kind);
// Pops the last temporary; below depth 0 reports
// "Compiler's internal STACK underflow".
void Free_temp_variable();

// The system names (and their parts) that statements asked for through the
// declarations below, declared then or found, in the order first asked;
// noted only while Recording is set. Pass 2, where the whole set of system
// variables exists beforehand, records them so that the RAM arrangement of
// what pass 3 will declare can be foreseen.
struct System_names_record {
    bool Recording = false;
    std::vector<std::string> Names;
    std::unordered_set<std::string> Seen;

    void reset() { *this = System_names_record{}; }
};
extern System_names_record System_names_asked;
// Notes a system name asked for that the table may already hold (the
// declarations below note theirs themselves).
void Note_system_name_asked(std::string_view name);
// The same for a name of Operand_kind BYTE, WORD, DWORD or FLOAT and the
// parts its kind needs: DIM ... SYSTEM asks for them even where pass 2's
// whole fixed set already holds the name as another kind.
void Note_typed_system_name_asked(int32_t kind, std::string_view name);

// Pass 2 set-up: context-save bytes, the core's fixed set, the 14-bit USB block.
void Allocate_all_system_variables();
// Pass 3 set-up: XTAL, the 12-bit shadows, context-save bytes, the USB block.
void Allocate_system_variables();

// Adds every system variable and handler save byte of the table that
// Symbols.Kept_system_entries does not hold yet to it, in table order.
void Keep_system_entries_of_table();
// Declares the kept entries (those the table lacks), each with its own
// kind and declaration kind, in the order kept.
void Declare_kept_system_variables();

// The runs of system bytes that a library routine walks through FSR from
// the first byte, one after another: the RAM arrangement lays each run
// whole, in this order, in the system bank (Variable_arranger.h), and the
// routine takes its bytes and its count from here, so a run that grows
// takes its walker with it.
struct Fsr_run {
    bool core_12;                      // the 12-bit core's, else the 14- and 16-bit cores'
    std::array<const char*, 5> names;  // in walking order; nullptr after the last
    constexpr std::size_t Length() const {
        std::size_t n = 0;
        while (n < names.size() && names[n] != nullptr) ++n;
        return n;
    }
};
// The 12-bit GOSUB stack's return slots: go@sub pushes through FSR from
// S@ST, RETURN pops the same way (S@STP holds the place).
inline constexpr Fsr_run Gosub_stack_run_12{true, {"S@ST", "S@ST1", "S@ST2", "S@ST3", nullptr}};
// The BCD bytes bin@bcd32 writes and bcd@bin32 reads, most significant first
// (the 16-bit core runs the same routines through FSR0).
inline constexpr Fsr_run Bcd_output_run{false, {"PP7", "PP7H", "PP7HH", "PP7HHH", "PP8"}};
inline constexpr Fsr_run Bcd_input_run{false, {"PP2", "PP2H", "PP2HH", "PP2HHH", "PP3"}};
inline constexpr Fsr_run Fsr_runs[] = {Gosub_stack_run_12, Bcd_output_run, Bcd_input_run};

// The 54 names of the on-board USB block, in address order.
extern const char* const Usb_system_names[54];

}  // namespace quarlo
