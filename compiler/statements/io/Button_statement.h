// BUTTON pin, down, delay, rate, workspace, target, label
//
// Hands the pin (GEN/GENH through the pin writers or p@gen), the level of a
// pressed button, the debounce-and-repeat delay, the repeat rate and the
// state to jump on to the library routine but@n together with the current
// value of the workspace variable; stores the workspace value it returns and
// jumps to the label when it returns with the carry set.
//
//                   14- and 16-bit cores   12-bit core
//   down state      PP6                    PP3
//   delay           PP5                    PP2
//   rate            PP5H                   PP2H
//   target state    PP6H                   PP3H
//   result          W                      PP0
//
// The byte arguments are constants, variables of any kind, array elements
// or expressions; the workspace is a variable (never a BIT, an array
// element or an expression) whose low byte the routine keeps.
#pragma once

namespace quarlo {

// 14- and 16-bit cores.
void Compile_button();
// 12-bit core.
void Compile_button_12bit();

}  // namespace quarlo
