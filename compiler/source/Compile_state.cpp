/*
 * Defines the three records that the header declares extern.
 */
#include "source/Compile_state.h"

namespace quarlo {

Compile_state Compile;
Source_state Source;
Output_lists Lists;

}  // namespace quarlo
