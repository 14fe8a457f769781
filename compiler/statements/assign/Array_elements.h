// Array elements: the layer every statement, function and expression goes
// through to read or write one element of a BYTE or WORD array, and the
// element generators it chooses from.
//
// Entry points (the layer):
//   Load_byte_array_element / Load_word_array_element (target kind, name, bit)
//     The array's name is the word in Token_buffer, the cursor at its "[".
//     The element goes into the target (kind 0/20 BYTE, 1/21 WORD, 4 DWORD,
//     8 BIT, 12 or target "NONE": left in W; a WORD array's element into W
//     is its low byte).
//   Store_byte_array_element / Store_word_array_element (value kind, text, bit)
//     The array is the Current_operand the caller classified last; the
//     cursor stands before the array's name or at its "[". Value kinds: 11
//     constant (decimal text), 0 BYTE, 1 WORD, 4 DWORD (its low byte/word),
//     8 BIT (with its bit number).
//   The cursor ends after the "]"; an index expression is compiled into W.
//
// Generators: Store_byte_element_<value>_<index>, Store_word_element_...,
// Load_byte_element_<target>_<index>, Load_word_element_... Value kinds BT
// (BYTE variable), NM (constant text), BI (bit), WD (WORD variable); targets
// WR (W), BT, WD, DW (DWORD), BI; index forms WR (in W), BT (BYTE variable),
// NM (constant), BI (bit: element 0 or 1), WD (WORD variable).
//
// Roads by core: a constant index names the element A#n itself; else on the
// 16-bit core FSR0/INDF0; on the 14-bit core FSR/INDF (IRP set around the
// access for an array at 256 or above) when the array lies in one bank,
// else the library's put@array/get@array/put@warray/get@warray; on the
// 12-bit core FSR/INDF in one bank, else find@address/find@addressw.
//
// Stores check a variable index at run time: an index past the array's last
// element stores nothing (loads read whatever RAM follows the array).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace quarlo {

// ---- The layer -------------------------------------------------------------

void Load_byte_array_element(int32_t target_kind, const std::string& target, int32_t target_bit);
void Load_word_array_element(int32_t target_kind, const std::string& target, int32_t target_bit);
void Store_byte_array_element(int32_t value_kind, const std::string& value, int32_t value_bit);
void Store_word_array_element(int32_t value_kind, const std::string& value, int32_t value_bit);

// True when the array lies wholly inside one RAM bank's general-purpose RAM
// (always on the 16-bit core), or straight from a register on (an array AT
// a register). Keeps Current_operand.
bool Array_in_one_bank(std::string_view array);

// The library roads: each declares the work bytes of the routine it calls
// (put@array: PP3, PP3H, GEN4, GEN4H, PP6, PP6H; get@array: GEN3H, PP3,
// PP3H, PP6, PP6H; the WORD forms PP0 besides, get@warray PP0H;
// find@address: PP4) and requests it.
//
// Declare_element_road_bytes: a store (load = false) or a load of an
// element with a run-time index declares the bytes of the 14-bit routine of
// its kind whichever road it takes, on a 14-bit part whose general-purpose
// RAM spans more than one bank: there an array that a bank end splits is
// reached through the routine, and the bytes a statement declares do not
// change with where its array lies (an array placed across a bank end stays
// there). The other cores and the one-bank parts never call those routines
// and declare nothing.
void Declare_element_road_bytes(bool words, bool load);
void Request_put_array();
void Request_get_array();
void Request_put_warray();
void Request_get_warray();
void Request_find_address();

// Installs the four entry points as the expression parser's array hooks.
void Install_array_services();

// ---- Index forms, the shared shape of the generators --------------------------

enum class Element_form : uint8_t { WR, BT, NM, BI, WD };

struct Element_index {
    Element_form form = Element_form::BT;
    std::string text;  // variable name or constant text ("" for WR)
    int bit = 0;       // BI: the bit number
};

// The index form of an Array_index kind (9 WR, 11 NM, 0/4 BT, 1 WD, 8 BI);
// false for any other kind (a FLOAT index).
bool Element_index_form(int32_t index_kind, Element_form& form);

// Store generator by (value form, index form) for a BYTE or WORD array: the
// value form BT, NM, BI or WD.
void Store_element_member(bool words, Element_form value, const std::string& value_text, int value_bit,
                          const std::string& array, const Element_index& index);
// Load generator by (target, index form); DW targets exist for WORD arrays
// only, WD targets of BYTE arrays with a BI index only.
enum class Element_target : uint8_t { WR, BT, WD, DW, BI };
void Load_element_member(bool words, Element_target target, const std::string& target_name, int target_bit,
                         const std::string& array, const Element_index& index);

// ---- Store generators: BYTE arrays ----------------------------------------------
void Store_byte_element_BT_WR(const std::string& x, const std::string& a);
void Store_byte_element_BT_BT(const std::string& x, const std::string& a, const std::string& i);
void Store_byte_element_BT_NM(const std::string& x, const std::string& a, const std::string& n);
void Store_byte_element_BT_WD(const std::string& x, const std::string& a, const std::string& i);
void Store_byte_element_BT_BI(const std::string& x, const std::string& a, const std::string& v, int b);
void Store_byte_element_NM_WR(const std::string& k, const std::string& a);
void Store_byte_element_NM_BT(const std::string& k, const std::string& a, const std::string& i);
void Store_byte_element_NM_NM(const std::string& k, const std::string& a, const std::string& n);
void Store_byte_element_NM_WD(const std::string& k, const std::string& a, const std::string& i);
void Store_byte_element_NM_BI(const std::string& k, const std::string& a, const std::string& v, int b);
void Store_byte_element_WD_WR(const std::string& x, const std::string& a);
void Store_byte_element_WD_BT(const std::string& x, const std::string& a, const std::string& i);
void Store_byte_element_WD_NM(const std::string& x, const std::string& a, const std::string& n);
void Store_byte_element_WD_WD(const std::string& x, const std::string& a, const std::string& i);
void Store_byte_element_WD_BI(const std::string& x, const std::string& a, const std::string& v, int b);
void Store_byte_element_BI_WR(const std::string& x, int xb, const std::string& a);
void Store_byte_element_BI_BT(const std::string& x, int xb, const std::string& a, const std::string& i);
void Store_byte_element_BI_NM(const std::string& x, int xb, const std::string& a, const std::string& n);
void Store_byte_element_BI_WD(const std::string& x, int xb, const std::string& a, const std::string& i);
void Store_byte_element_BI_BI(const std::string& x, int xb, const std::string& a, const std::string& v, int b);

// ---- Store generators: WORD arrays ----------------------------------------------
void Store_word_element_BT_WR(const std::string& x, const std::string& a);
void Store_word_element_BT_BT(const std::string& x, const std::string& a, const std::string& i);
void Store_word_element_BT_NM(const std::string& x, const std::string& a, const std::string& n);
void Store_word_element_BT_WD(const std::string& x, const std::string& a, const std::string& i);
void Store_word_element_BT_BI(const std::string& x, const std::string& a, const std::string& v, int b);
void Store_word_element_NM_WR(const std::string& k, const std::string& a);
void Store_word_element_NM_BT(const std::string& k, const std::string& a, const std::string& i);
void Store_word_element_NM_NM(const std::string& k, const std::string& a, const std::string& n);
void Store_word_element_NM_WD(const std::string& k, const std::string& a, const std::string& i);
void Store_word_element_NM_BI(const std::string& k, const std::string& a, const std::string& v, int b);
void Store_word_element_WD_WR(const std::string& x, const std::string& a);
void Store_word_element_WD_BT(const std::string& x, const std::string& a, const std::string& i);
void Store_word_element_WD_NM(const std::string& x, const std::string& a, const std::string& n);
void Store_word_element_WD_WD(const std::string& x, const std::string& a, const std::string& i);
void Store_word_element_WD_BI(const std::string& x, const std::string& a, const std::string& v, int b);
void Store_word_element_BI_WR(const std::string& x, int xb, const std::string& a);
void Store_word_element_BI_BT(const std::string& x, int xb, const std::string& a, const std::string& i);
void Store_word_element_BI_NM(const std::string& x, int xb, const std::string& a, const std::string& n);
void Store_word_element_BI_WD(const std::string& x, int xb, const std::string& a, const std::string& i);
void Store_word_element_BI_BI(const std::string& x, int xb, const std::string& a, const std::string& v, int b);

// ---- Load generators: BYTE arrays -----------------------------------------------
void Load_byte_element_WR_WR(const std::string& a);
void Load_byte_element_BT_WR(const std::string& a, const std::string& t);
void Load_byte_element_WR_BT(const std::string& a, const std::string& i);
void Load_byte_element_WR_NM(const std::string& a, const std::string& n);
void Load_byte_element_WR_WD(const std::string& a, const std::string& i);
void Load_byte_element_BT_BT(const std::string& a, const std::string& i, const std::string& t);
void Load_byte_element_BT_NM(const std::string& a, const std::string& n, const std::string& t);
void Load_byte_element_BT_WD(const std::string& a, const std::string& i, const std::string& t);
void Load_byte_element_WR_BI(const std::string& a, const std::string& v, int b);
void Load_byte_element_BT_BI(const std::string& a, const std::string& v, int b, const std::string& t);
void Load_byte_element_WD_BI(const std::string& a, const std::string& v, int b, const std::string& t);

// ---- Load generators: WORD arrays -----------------------------------------------
void Load_word_element_BT_WR(const std::string& a, const std::string& t);
void Load_word_element_WD_WR(const std::string& a, const std::string& t);
void Load_word_element_WR_BT(const std::string& a, const std::string& i);
void Load_word_element_WR_NM(const std::string& a, const std::string& n);
void Load_word_element_WR_WD(const std::string& a, const std::string& i);
void Load_word_element_BT_BT(const std::string& a, const std::string& i, const std::string& t);
void Load_word_element_WD_BT(const std::string& a, const std::string& i, const std::string& t);
void Load_word_element_DW_BT(const std::string& a, const std::string& i, const std::string& t);
void Load_word_element_BT_NM(const std::string& a, const std::string& n, const std::string& t);
void Load_word_element_WD_NM(const std::string& a, const std::string& n, const std::string& t);
void Load_word_element_DW_NM(const std::string& a, const std::string& n, const std::string& t);
void Load_word_element_BT_WD(const std::string& a, const std::string& i, const std::string& t);
void Load_word_element_WD_WD(const std::string& a, const std::string& i, const std::string& t);
void Load_word_element_DW_WD(const std::string& a, const std::string& i, const std::string& t);
void Load_word_element_BI_BT(const std::string& a, const std::string& i, const std::string& t, int tb);
void Load_word_element_BI_NM(const std::string& a, const std::string& n, const std::string& t, int tb);
void Load_word_element_BI_WD(const std::string& a, const std::string& i, const std::string& t, int tb);
void Load_word_element_WR_BI(const std::string& a, const std::string& v, int b);
void Load_word_element_BT_BI(const std::string& a, const std::string& v, int b, const std::string& t);
void Load_word_element_WD_BI(const std::string& a, const std::string& v, int b, const std::string& t);
void Load_word_element_DW_BI(const std::string& a, const std::string& v, int b, const std::string& t);
void Load_word_element_BI_BI(const std::string& a, const std::string& v, int b, const std::string& t, int tb);

}  // namespace quarlo
