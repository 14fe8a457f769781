// Statements the dispatcher compiles in place:
//
//   ON INTERRUPT|DEBUG [GOTO] label     ENABLE [DEBUG|INTERRUPT|INTERRUPTS]
//   DISABLE [DEBUG|INTERRUPT|INTERRUPTS] RESUME
//   ENDM  EXITM                         PORTB_PULLUPS [=] ON|OFF
//   ALL_DIGITAL [=] ON|OFF              EXIT_DEBUG
//   BSTART BRESTART BSTOP BUSACK HBSTART HBRESTART HBSTOP HBUSACK
//   END  STOP                           LET var = expression
//   USBINIT
#pragma once

#include <string_view>

namespace quarlo {

void Compile_on();
void Compile_enable_statement();
void Compile_disable_statement();
void Compile_resume();
void Compile_endm();
void Compile_exitm();
void Compile_portb_pullups();
void Compile_all_digital();

void Compile_exit_debug();
// One of the eight bus primitives, by its word.
void Compile_bus_primitive(std::string_view word);
void Compile_end();
void Compile_stop();
void Compile_let();
void Compile_usbinit_statement();

// The bus primitive words in the dispatcher's order.
inline constexpr std::string_view Bus_primitive_words[8] = {"BSTART",  "BRESTART",  "BSTOP",  "BUSACK",
                                                            "HBSTART", "HBRESTART", "HBSTOP", "HBUSACK"};

}  // namespace quarlo
