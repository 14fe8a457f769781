' Comment line
Start: HIGH PORTB.0
    DELAYMS 500 ; wait
    Total = $1F + %101 + 0x2A + 1.5
    PRINT "Hi ' there", Total
    rem all of this
Loop:
    BANKSEL Total
    GOTO Start
Name2 = 10 'done
CLS: PRINT "A"
DEVICE 16F877A
