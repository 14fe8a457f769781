DEVICE 16F877A
DIM A AS BYTE
DIM B AS BYTE
DIM X AS WORD
DIM Y AS WORD
DIM D AS DWORD
DIM E AS DWORD
DIM F AS BIT
    B = A + 5
    B = A + B
    X = A + 5
    X = X + Y
    D = A + 5
    D = A - B
    D = D + E
    X = A - F
    B = A - B
    X = X - Y
    D = D - E
    B = A * B
    X = X * Y
    X = X * 10
    D = D * E
    B = A / B
    X = X / Y
    X = X / 8
    D = D / E
    B = A // 10
    X = X // Y
    B = A & B
    X = X | Y
    D = D ^ E
    B = X >> 2
    B = A << 4
    X = X << 3
    D = D >> 5
    X = X ** Y
    X = X */ Y
    B = A MAX B
    X = X MIN Y
    B = A REV 4
    B = X DIG 2
    B = -A
    X = ~X
    F = A.0
    GOTO SKIP_A
SKIP_A:
