#!/usr/bin/env python3
"""Compile time of a chain of INCLUDE files: the main file includes file 1,
file i includes file i + 1, each file a few statements. Beside each chain the
same statements in one file. Prints the median wall seconds of the whole
compile (gpasm included) per length.

    python3 bench/include_chain.py --cc build-rel/bin/quarlo_cc
    python3 bench/include_chain.py --cc build-rel/bin/quarlo_cc --lengths 500 1000 2000 --runs 3
"""
import argparse
import os
import statistics
import subprocess
import sys
import tempfile
import time

BODY = ["B = B + 1"]


def write_chain(folder, length):
    main = os.path.join(folder, "chain.bas")
    with open(main, "w") as f:
        f.write("DEVICE 16F877A\nDIM B AS BYTE\nDIM W AS WORD\n")
        f.write('INCLUDE "F1.BAS"\n' if length > 0 else "")
        f.write("END\n")
    for i in range(1, length + 1):
        with open(os.path.join(folder, "F%d.BAS" % i), "w") as f:
            f.write("' file %d\n" % i)
            f.write("\n".join(BODY) + "\n")
            if i < length:
                f.write('INCLUDE "F%d.BAS"\n' % (i + 1))
    return main


def write_flat(folder, length):
    path = os.path.join(folder, "flat.bas")
    with open(path, "w") as f:
        f.write("DEVICE 16F877A\nDIM B AS BYTE\nDIM W AS WORD\n")
        for _ in range(length):
            f.write("\n".join(BODY) + "\n")
        f.write("END\n")
    return path


def timed(cc, source, runs):
    times = []
    for _ in range(runs):
        start = time.perf_counter()
        done = subprocess.run([cc, source, "-q"], stdout=subprocess.PIPE, stderr=subprocess.PIPE)
        times.append(time.perf_counter() - start)
        # A long program does not fit the part; every pass has still run.
        if done.returncode != 0 and b"does not fit" not in done.stdout:
            sys.exit("compile of %s failed:\n%s%s" % (source, done.stdout.decode(errors="replace"),
                                                       done.stderr.decode(errors="replace")))
    return statistics.median(times)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--cc", required=True)
    parser.add_argument("--lengths", type=int, nargs="+", default=[500, 1000, 2000])
    parser.add_argument("--runs", type=int, default=3)
    args = parser.parse_args()
    cc = os.path.abspath(args.cc)
    print("%8s %12s %12s" % ("files", "chain s", "one file s"))
    for length in args.lengths:
        with tempfile.TemporaryDirectory() as folder:
            chain = timed(cc, write_chain(folder, length), args.runs)
            flat = timed(cc, write_flat(folder, length), args.runs)
        print("%8d %12.2f %12.2f" % (length, chain, flat))


if __name__ == "__main__":
    main()
