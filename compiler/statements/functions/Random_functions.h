// SEED and RANDOM: one 16-bit pseudo-random generator whose state is a pair
// of system variables (TNC@RND and TNC@RNDH; PP0 and PP0H on the 12-bit
// core). SEED writes the state; RANDOM steps it through the library routine
// rn@dm and delivers the new value.
#pragma once

#include <cstdint>
#include <string>

namespace quarlo {

// SEED value. The cursor stands after SEED.
void Compile_seed();

// RANDOM: as a statement (is_function 0, the target is the operand after
// the word) or as a function into the given target.
void Compile_random(int is_function, int32_t kind, const std::string& name, int32_t bit);

// The function form, as the function dispatcher calls it.
void Random_function(int32_t kind, const std::string& name, int32_t bit);

}  // namespace quarlo
