#!/usr/bin/env python3
"""Where gpasm's time goes on the assembler file the compiler writes.

gpasm 1.4.0 keeps one entry per listed line (source lines and macro
expansion lines alike, not lines under NOLIST) in the line table of its
.cod file, a singly linked list of 512-byte blocks that it walks from the
head for every new line: its time grows with the square of the listed
lines. It also looks symbols up in a hash table of 173 chains, so every
label and equate lengthens the lookups.

For each N this compiles a generated program (generate.py) with the
assembler replaced by a stub, then times gpasm on the written file as it
stands and on copies with one construct taken out or rewritten:

  as written     the compiler's command line
  -e OFF         the same file, macro expansions left out of the listing
                 (same HEX; the listing loses the expanded lines and with
                 them the code words of every macro call)
  no ram_bank    without the "ram_bank = " lines
  no markers     without the "F<n>_<line> equ $" line markers
  plain calls    F@Call/F@Jump written as call/goto, set@page lines removed

Only "-e OFF" assembles to the same program; the other copies show what
each construct costs, not a replacement for it. Printed per variant: the
median wall seconds over --runs runs, the lines of the listing, and the
time relative to the file as written.

  python3 bench/assembler_share.py --cc build-rel/bin/quarlo_cc --sizes 1000 5000
"""
import argparse
import os
import re
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
import generate  # noqa: E402
import run  # noqa: E402

GPASM = ["gpasm", "-i", "-k", "-a", "inhx8m", "-w", "2", "-r", "dec"]


def without(pattern):
    expression = re.compile(pattern)
    return lambda lines: [line for line in lines if not expression.search(line)]


def plain_calls(lines):
    out = []
    for line in lines:
        if re.match(r"(?i)^\s*set@page\b", line):
            continue
        line = re.sub(r"(?i)^(\s*)F@Call\b", r"\1call", line)
        line = re.sub(r"(?i)^(\s*)F@Jump\b", r"\1goto", line)
        out.append(line)
    return out


VARIANTS = [
    ("as written", None, []),
    ("-e OFF", None, ["-e", "OFF"]),
    ("no ram_bank", without(r"^ram_bank = "), []),
    ("no markers", without(r" equ \$ ; "), []),
    ("plain calls", plain_calls, []),
]


def listing_lines(path):
    try:
        with open(path, "rb") as f:
            return sum(1 for _ in f)
    except OSError:
        return 0


def measure(cc, n, runs, blocks, work, stub_env):
    folder = os.path.join(work, f"n{n}")
    os.makedirs(folder, exist_ok=True)
    source = os.path.join(folder, "BENCH.BAS")
    with open(source, "w", newline="\r\n") as f:
        f.write(generate.generate(n, blocks=blocks))
    subprocess.run([cc, source, "-q"], env=stub_env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    asm = os.path.join(folder, "BENCH.ASM")
    if not os.path.exists(asm):
        sys.exit(f"{cc} wrote no assembler file for N={n}: run it on {source} to see why")
    with open(asm, newline="") as f:
        lines = f.read().split("\r\n")
    rows = []
    for name, rewrite, options in VARIANTS:
        target = asm
        if rewrite is not None:
            target = os.path.join(folder, "V" + re.sub(r"\W", "", name).upper() + ".ASM")
            with open(target, "w", newline="") as f:
                f.write("\r\n".join(rewrite(lines)))
        wall, _ = run.median_run(GPASM + options + [target], runs, cwd=folder)
        listed = listing_lines(os.path.splitext(target)[0] + ".lst")
        rows.append((name, wall, listed))
    return rows


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--cc", required=True, help="the quarlo_cc whose assembler file is measured")
    parser.add_argument("--sizes", type=int, nargs="+", default=[1000, 5000])
    parser.add_argument("--runs", type=int, default=3)
    parser.add_argument("--blocks", action="store_true", help="generate IF, WHILE and FOR blocks too")
    args = parser.parse_args()
    with tempfile.TemporaryDirectory(prefix="quarlo-share-") as work:
        stub_env = run.stub_environment(work)
        for n in args.sizes:
            print(f"# N = {n}")
            print(f"{'variant':<12} {'gpasm s':>9} {'listed':>9} {'share':>7}")
            rows = measure(os.path.abspath(args.cc), n, args.runs, args.blocks, work, stub_env)
            first = rows[0][1]
            for name, wall, listed in rows:
                print(f"{name:<12} {wall:>9.3f} {listed:>9} {wall / first:>7.2f}")


if __name__ == "__main__":
    main()
