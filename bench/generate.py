#!/usr/bin/env python3
"""Writes a realistic BASIC program of about N lines for the compile benchmarks.

The program declares 100 BYTE, WORD and DWORD variables on a 16F877A and
fills its body with assignments of two to five operands, GOSUB calls and
subroutines. With --blocks it also writes IF..ENDIF, WHILE..WEND and
FOR..NEXT blocks. The same seed gives the same program.
"""
import argparse
import random

OPERATORS = ["+", "-", "*", "/", "&", "|", "^", "<<", ">>", "//"]
RELATIONS = ["=", "<>", ">", "<"]


def generate(lines, seed=1, blocks=False, device="16F877A"):
    rng = random.Random(seed)
    out = [f"' Generated benchmark program: {lines} lines, seed {seed}",
           f"DEVICE {device}", "DECLARE XTAL 4"]
    kinds = ["BYTE"] * 50 + ["WORD"] * 35 + ["DWORD"] * 15
    names = []
    for i, kind in enumerate(kinds):
        name = f"V{kind[0]}{i}"
        names.append(name)
        out.append(f"DIM {name} AS {kind}")

    narrow = [name for name in names if not name.startswith("VD")]

    def operand(pool=names):
        if rng.random() < 0.3:
            return str(rng.choice([1, 2, 3, 5, 7, 10, 100, 255, 1000, 4096, 60000]))
        return rng.choice(pool)

    def expression():
        # DWORD operands stand in expressions of at most three operands.
        count = rng.randint(2, 5)
        pool = names if count <= 3 else narrow
        text = operand(pool)
        for _ in range(count - 1):
            op = rng.choice(OPERATORS)
            right = str(rng.randint(1, 7)) if op in ("<<", ">>") else operand(pool)
            if op in ("/", "//") and right.isdigit() and int(right) == 0:
                right = "3"
            text += f" {op} {right}"
            if op in ("<<", ">>"):
                # A shift takes everything after it up to the next shift as
                # its count: it ends the expression, so the count stays 1 to 7.
                break
        return text

    def assignment():
        return f"    {rng.choice(names)} = {expression()}"

    subroutines = max(1, lines // 200)
    body = []
    target = lines - len(out) - 2
    sub_lines = []
    per_sub = max(3, target // (subroutines * 10))
    for s in range(subroutines):
        sub_lines.append(f"SUB_{s}:")
        sub_lines += [assignment() for _ in range(per_sub)]
        sub_lines.append("    RETURN")
    main_budget = max(1, target - len(sub_lines))

    def item():
        """The lines of one statement or one whole block."""
        r = rng.random()
        if r < 0.08:
            return [f"    GOSUB SUB_{rng.randrange(subroutines)}"]
        if blocks and r < 0.14:
            left, right = rng.choice(names), operand()
            return [f"    IF {left} {rng.choice(RELATIONS)} {right} THEN", assignment(), "    ELSE", assignment(),
                    "    ENDIF"]
        if blocks and r < 0.17:
            counter = rng.choice(names[:50])
            return [f"    {counter} = 0", f"    WHILE {counter} < {rng.randint(2, 9)}", assignment(),
                    f"        {counter} = {counter} + 1", "    WEND"]
        if blocks and r < 0.20:
            counter = rng.choice(names[:50])
            return [f"    FOR {counter} = 1 TO {rng.randint(2, 20)}", assignment(), "    NEXT"]
        return [assignment()]

    # A block that would run past the budget is not cut: an assignment
    # takes its place, so every block the program opens it also closes.
    while len(body) < main_budget:
        lines_of_item = item()
        if len(body) + len(lines_of_item) > main_budget:
            lines_of_item = [assignment()]
        body += lines_of_item
    out += body
    out.append("    END")
    out += sub_lines
    return "\n".join(out) + "\n"


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("lines", type=int)
    parser.add_argument("--seed", type=int, default=1)
    parser.add_argument("--blocks", action="store_true")
    parser.add_argument("--device", default="16F877A")
    parser.add_argument("-o", "--output", required=True)
    args = parser.parse_args()
    with open(args.output, "w", newline="\r\n") as f:
        f.write(generate(args.lines, args.seed, args.blocks, args.device))


if __name__ == "__main__":
    main()
