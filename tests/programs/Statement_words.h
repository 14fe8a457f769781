// A 14-bit program of nearly every word of the statement dispatcher in its
// valid forms (the 16F877A at 20 MHz): the statement-words test compiles
// and assembles it whole; other tests take its statements as the roads a
// statement word may take.
#pragma once

#include <string>
#include <vector>

namespace quarlo::test {

// Holds one source program, an element per line, whose order matters: the device comes first, the
// DIM lines precede the statements using their variables, and block words such as WHILE and WEND
// must stay paired. The 14-bit test expects exactly two warnings from it, for the second XTAL
// setting and for DJNZ, so a line that adds another warning fails that test. The 16-bit test swaps
// the line that reads exactly "DEVICE 16F877A", drops lines starting with ORG or CONTEXT, and
// inserts CERASE at index 20, just after "B = 1". Three more lines ahead of ENDM would put that
// insertion inside the macro body.
inline const std::vector<std::string> Program_14 = {
    "DEVICE 16F877A", "DECLARE XTAL 20", "XTAL = 20", "SERIAL_BAUD 9600", "DECLARE RSOUT_PIN PORTB.6",
    "DIM B AS BYTE", "DIM B2 AS BYTE", "DIM W AS WORD", "DIM D AS DWORD", "DIM FL AS BIT", "DIM AR[4] AS BYTE",
    "DIM BCD[5] AS BYTE", "SYMBOL LED = PORTB.0", "DEFINE MYDEF 1", "ON INTERRUPT GOTO ISR", "SHOW MACRO P1",
    "  NOP", "ENDM", "DATA 1, 2, 3", "B = 1", "B = LOOKUP B, [1, 2, 3]", "LOOKUP B, [1, 2, 3], B2",
    "LOOKUPL B, [100, 2000, 3], W", "LOOKDOWN B, [1, 2, 3], B2", "LOOKDOWNL W, [100, 2000, 3], B2", "ADIN 0, W",
    "PULSIN PORTB.1, 1, W", "POT PORTB.2, 255, B", "RCIN PORTB.3, 1, W", "COUNT PORTB.0, 10, W", "DEC B", "ASM",
    "  nop", "ENDASM", "BUTTON PORTB.0, 0, 3, 2, B2, 1, LAB1", "LAB1:", "PORTB_PULLUPS ON", "ALL_DIGITAL TRUE",
    "BIN2BCD W, BCD", "BCD2BIN BCD, W", "ROL B, SET", "ROR B, CLEAR", "BSTART", "BRESTART", "BSTOP", "BUSACK",
    "HBSTART", "HBRESTART", "HBSTOP", "HBUSACK", "BUSOUT $A0, 0, [B]", "HBUSOUT $A0, 0, [B]", "BUSIN $A0, 0, [B]",
    "HBUSIN $A0, 0, [B]", "BRANCH B, [LAB1, LAB2]", "LAB2:", "BRANCHL B, [LAB1, LAB2]", "LOADBIT B, 1, 1",
    "SETBIT B, 2", "CLEARBIT B, 2", "CLS", "CURSOR 1, 1", "CLEAR B", "CALL SUB1", "CWRITE $1F00, [B]",
    "DTMFOUT PORTB.0, 40, 10, [1, 2]", "FREQOUT PORTB.0, 60, 1000", "DELAYMS 10", "DELAYUS 10", "EWRITE 0, [B]",
    "FOR B = 1 TO 3 : NEXT", "FOR B = 1 TO 3", "  INC B2", "NEXT", "GOSUB SUB1", "HIGH PORTB.1", "HSEROUT [B]",
    "HRSOUT B", "HSERIN [B]", "HRSIN B", "INPUT PORTB.2", "INC B", "IF B = 1 THEN B = 2", "IF B = 1 THEN",
    "  B = 2", "ELSE", "  B = 3", "ENDIF", "LOW PORTB.1", "LET B = 4", "OUTPUT PORTB.2",
    "OREAD PORTB.0, 4, [B]", "OWRITE PORTB.0, 1, [B]", "PRINT \"A\"", "HPWM 1, 127, 2000", "PWM PORTB.1, 64, 2",
    "PULSOUT PORTB.1, 10", "POKE 32, B", "READ B", "SEED 1", "RANDOM W", "RESTORE", "REM a remark", "RSOUT \"A\"",
    "RSIN B", "SERVO PORTB.3, 1500", "SLEEP 1", "NAP 1", "SOUND PORTB.0, [100, 10]",
    "SOUND2 PORTB.0, PORTB.1, [1000\\1000\\20]", "SET B", "SHIN PORTB.0, PORTB.1, MSBPRE, [B]",
    "SHOUT PORTB.0, PORTB.1, MSBFIRST, [B]", "STR AR = 1, 2", "SWAP B, B2", "SERIN PORTB.1, 84, [B]",
    "SEROUT PORTB.0, 84, [B]", "TOGGLE PORTB.1", "XIN PORTB.0, PORTB.1, [W]", "XOUT PORTB.0, PORTB.1, [6\\12\\1]",
    "WHILE B < 3", "  INC B", "WEND", "REPEAT", "  INC B", "UNTIL B > 5", "SIN", "  INC B", "COS B > 7", "@ nop",
    "#ENABLE DELAYMS", "#IF 1", "#ENDIF", "NOP", "MOVLW 5", "NUM_WREG 200", "DJNZ B, LAB1", "LDATA 10, 20",
    "CDATA 1, 2", "EDATA 1, 2",
    // One-line forms: after THEN, after ":" and both.
    "IF B = 1 THEN HIGH PORTB.1 : LOW PORTB.2 : DELAYMS 1", "HIGH PORTB.0 : TOGGLE PORTB.0 : INC B : DEC B",
    "IF B = 2 THEN PRINT \"B\" : RSOUT 1", "IF B = 3 THEN HRSOUT 2 : HIGH PORTB.1",
    "IF B = 3 THEN GOSUB SUB1 ELSE GOTO LAB2",
    "B = 1 : REPEAT : INC B : UNTIL B > 3", "WHILE B < 6 : INC B : WEND", "IF B = 4 THEN ENABLE : DISABLE",
    "ENABLE", "DISABLE", "SHOW", "STOP", "END", "ORG 4096", "SUB1:", "RETURN", "ISR:", "CONTEXT SAVE",
    "CONTEXT RESTORE", "RESUME"};

}  // namespace quarlo::test
