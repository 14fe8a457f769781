#!/usr/bin/env python3
"""Compile-speed and code-size benchmark.

For each N it generates a program (generate.py), then measures, as median
wall seconds over --runs runs:
  whole      quarlo_cc with the real assembler
  compiler   quarlo_cc with the assembler replaced by a stub that only
             writes empty outputs (the compiler's own passes and writers)
  gpasm      gpasm alone on the .ASM and library the compiler wrote
and the compiler's peak memory (the maximum resident set of the compiler's
own process in MiB, taken with /usr/bin/time; "-" without it). Then it compiles
corpus.bas one statement at a time and prints the program words each
statement form takes. Figures are compared within one run, on one machine;
nothing here is a pass/fail test.

  python3 bench/run.py --cc build/bin/quarlo_cc [--sizes 1000 10000] [--runs 3]
  python3 bench/run.py --cc new/quarlo_cc --baseline old/quarlo_cc
"""
import argparse
import os
import re
import statistics
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
import generate  # noqa: E402

STUB = """#!/bin/sh
for last; do :; done
base="${last%.*}"
: > "$base.err"
printf 'MEMORY WORDS USED:  1\\n' > "$base.lst"
printf ':00000001FF\\n' > "$base.hex"
"""


# GNU time starts the program from its own small process and reports that
# process's maximum resident set. Measured from here instead (wait4 on a child
# of this interpreter), the figure would be the interpreter's own size, about
# 15 MB whatever the program: a child keeps the peak of the memory it had
# before it ran exec, and a child of Python starts with Python's pages.
GNU_TIME = "/usr/bin/time"


def timed(argv, env=None, cwd=None, peak=False):
    """Runs argv; returns (wall seconds, peak resident MB or None, exit status).
    With peak, argv runs under GNU time, which reports argv's own peak."""
    report = None
    if peak:
        fd, report = tempfile.mkstemp(prefix="quarlo-peak-")
        os.close(fd)
        argv = [GNU_TIME, "-f", "%M", "-o", report] + list(argv)
    try:
        start = time.perf_counter()
        status = subprocess.run(argv, env=env, cwd=cwd, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                                stdin=subprocess.DEVNULL).returncode
        wall = time.perf_counter() - start
        megabytes = None
        if report:
            # The last line is the figure in KiB; a failing program's status
            # line stands above it.
            with open(report) as f:
                lines = f.read().split()
            megabytes = int(lines[-1]) / 1024.0 if lines and lines[-1].isdigit() else None
        return wall, megabytes, status
    finally:
        if report:
            os.unlink(report)


def median_run(argv, runs, env=None, cwd=None, peak=False):
    walls, peaks = [], []
    for _ in range(runs):
        wall, megabytes, _ = timed(argv, env, cwd, peak)
        walls.append(wall)
        if megabytes is not None:
            peaks.append(megabytes)
    return statistics.median(walls), max(peaks) if peaks else None


def stub_environment(work):
    """An environment whose PATH finds the stub gpasm first."""
    stub_dir = os.path.join(work, "stub")
    os.makedirs(stub_dir, exist_ok=True)
    stub = os.path.join(stub_dir, "gpasm")
    with open(stub, "w") as f:
        f.write(STUB)
    os.chmod(stub, 0o755)
    return dict(os.environ, PATH=stub_dir + os.pathsep + os.environ["PATH"])


def speed(cc, sizes, runs, blocks, work):
    stub_env = stub_environment(work)
    rows = []
    for n in sizes:
        folder = os.path.join(work, f"n{n}")
        os.makedirs(folder, exist_ok=True)
        source = os.path.join(folder, "BENCH.BAS")
        with open(source, "w", newline="\r\n") as f:
            f.write(generate.generate(n, blocks=blocks))
        # The stubbed run always succeeds, so its .ASM and library are the
        # ones gpasm is timed on (a real run that does not fit the device
        # may leave no output behind).
        compiler, peak = median_run([cc, source, "-q"], runs, env=stub_env,
                                    peak=os.access(GNU_TIME, os.X_OK))
        asm = os.path.join(folder, "BENCH.ASM")
        if not os.path.exists(asm):
            sys.exit(f"{cc} wrote no assembler file for N={n}: run it on {source} to see why")
        assembler, _ = median_run(["gpasm", "-i", "-k", "-a", "inhx8m", "-w", "2", "-r", "dec", asm],
                                  runs, cwd=folder)
        whole, _ = median_run([cc, source, "-q"], runs)
        rows.append((n, whole, assembler, compiler, peak))
    return rows


def words_of(cc, source):
    subprocess.run([cc, source, "-q"], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    result = os.path.splitext(source)[0] + ".TNE"
    try:
        with open(result, errors="replace") as f:
            first = f.readline().strip()
    except OSError:
        return None
    parts = first.split(",")
    if len(parts) >= 2 and parts[1].isdigit():
        return int(parts[1])
    return None


def corpus(cc, work):
    """Words each corpus statement adds to a program of the same declarations."""
    with open(os.path.join(HERE, "corpus.bas")) as f:
        text = f.read().splitlines()
    head = [line for line in text if not line.startswith("    ")]
    statements = [line for line in text if line.startswith("    ")]
    folder = os.path.join(work, "corpus")
    os.makedirs(folder, exist_ok=True)
    source = os.path.join(folder, "CORPUS.BAS")

    def compile_with(lines):
        with open(source, "w", newline="\r\n") as f:
            f.write("\n".join(head + lines + ["    END"]) + "\n")
        return words_of(cc, source)

    base = compile_with([])
    rows = []
    for statement in statements:
        words = compile_with([statement])
        rows.append((statement.strip(), None if words is None or base is None else words - base))
    return base, rows


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--cc", required=True, help="the quarlo_cc to measure")
    parser.add_argument("--baseline", help="a second quarlo_cc measured beside it")
    parser.add_argument("--sizes", type=int, nargs="+", default=[1000, 10000])
    parser.add_argument("--runs", type=int, default=3)
    parser.add_argument("--blocks", action="store_true", help="generate IF, WHILE and FOR blocks too")
    parser.add_argument("--no-corpus", action="store_true")
    args = parser.parse_args()

    programs = [("new", os.path.abspath(args.cc))]
    if args.baseline:
        programs.append(("old", os.path.abspath(args.baseline)))
    with tempfile.TemporaryDirectory(prefix="quarlo-bench-") as work:
        for label, cc in programs:
            print(f"# {label}: {cc}")
            print(f"{'N':>7} {'whole s':>9} {'gpasm s':>9} {'compiler s':>11} {'ratio':>7} {'peak MB':>8}")
            for n, whole, assembler, compiler, peak in speed(cc, args.sizes, args.runs, args.blocks,
                                                             os.path.join(work, label)):
                ratio = compiler / assembler if assembler > 0 else float("nan")
                shown = "-" if peak is None else f"{peak:.1f}"
                print(f"{n:>7} {whole:>9.3f} {assembler:>9.3f} {compiler:>11.3f} {ratio:>7.3f} {shown:>8}")
        if not args.no_corpus:
            for label, cc in programs:
                base, rows = corpus(cc, os.path.join(work, "corpus-" + label))
                print(f"# {label}: words per statement form (program without them: {base} words)")
                total = 0
                for statement, words in rows:
                    shown = "fails" if words is None else str(words)
                    total += words or 0
                    print(f"{shown:>6}  {statement}")
                print(f"{total:>6}  total")


if __name__ == "__main__":
    main()
