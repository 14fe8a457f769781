' Blink an LED on PORTB.0 of a PIC16F877A, about twice a second at 4 MHz.
' Each pass of the loop counts one blink in BLINKS.
DEVICE 16F877A
DECLARE XTAL 4

DIM BLINKS AS BYTE
DIM OUTER AS BYTE
DIM INNER AS BYTE
DIM TIMES AS BYTE

    TRISB = 0                   ' PORTB all outputs
    PORTB = 0
    BLINKS = 0
MAIN_LOOP:
    PORTB.0 = 1                 ' LED on
    GOSUB WAIT_A_BIT
    PORTB.0 = 0                 ' LED off
    GOSUB WAIT_A_BIT
    INCF BLINKS, F
BLINKED:
    GOTO MAIN_LOOP

'' About a quarter of a second: 2 x 200 x 250 passes of a 3-cycle loop.
' GOTO (label) is one plain goto, so DECFSZ can skip it.
WAIT_A_BIT:
    TIMES = 2
WAIT_TIMES:
    OUTER = 200
WAIT_OUTER:
    INNER = 250
WAIT_INNER:
    DECFSZ INNER, F
    GOTO (WAIT_INNER)
    DECFSZ OUTER, F
    GOTO (WAIT_OUTER)
    DECFSZ TIMES, F
    GOTO (WAIT_TIMES)
    RETURN
