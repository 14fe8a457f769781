#!/usr/bin/env python3
"""The compiler's own instructions, counted by callgrind, beside a baseline.

For each device and N it generates a program (generate.py N --device D, no
blocks), then runs each quarlo_cc on it under valgrind --tool=callgrind
(--dump-instr=no) with gpasm replaced by run.py's stub, and prints the
instructions each build ran and the ratio of the first to the baseline. Both
builds compile the same generated file, each in a folder of its own. A ratio
above --limit is marked, and the script then ends with status 1.

Build both alike (Release, without tests or editor), the baseline in a
worktree of its own:

    git worktree add ../quarlo-2b26dcc 2b26dcc
    cmake -S ../quarlo-2b26dcc -B ../quarlo-2b26dcc/build-rel -G Ninja -DCMAKE_BUILD_TYPE=Release \\
        -DQUARLO_TESTS=OFF -DQUARLO_EDITOR=OFF
    cmake --build ../quarlo-2b26dcc/build-rel --target quarlo_cc
    python3 bench/instructions.py --cc build-rel/bin/quarlo_cc \\
        --baseline ../quarlo-2b26dcc/build-rel/bin/quarlo_cc [--sizes 1000 5000] [--devices 16F877A 18F452]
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


def instructions(cc, source, env):
    """The instructions callgrind counts for one compile of source."""
    out = source + ".callgrind"
    subprocess.run(["valgrind", "--tool=callgrind", "--dump-instr=no", f"--callgrind-out-file={out}", cc, source,
                    "-q"], env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, stdin=subprocess.DEVNULL)
    with open(out) as f:
        for line in f:
            found = re.match(r"(?:summary|totals):\s*(\d+)", line)
            if found:
                return int(found.group(1))
    sys.exit(f"callgrind wrote no count for {cc} on {source}")


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--cc", required=True, help="the quarlo_cc to measure")
    parser.add_argument("--baseline", required=True, help="the quarlo_cc it is compared with")
    parser.add_argument("--sizes", type=int, nargs="+", default=[1000, 5000])
    parser.add_argument("--devices", nargs="+", default=["16F877A", "18F452"])
    parser.add_argument("--limit", type=float, default=1.06, help="the highest ratio to the baseline that passes")
    args = parser.parse_args()

    over = False
    with tempfile.TemporaryDirectory(prefix="quarlo-instructions-") as work:
        env = run.stub_environment(work)
        print(f"{'device':<8} {'N':>6} {'baseline':>15} {'measured':>15} {'ratio':>7}")
        for device in args.devices:
            for n in args.sizes:
                text = generate.generate(n, device=device)
                counts = []
                for label, cc in (("baseline", args.baseline), ("measured", args.cc)):
                    folder = os.path.join(work, f"{device}-{n}-{label}")
                    os.makedirs(folder)
                    source = os.path.join(folder, "BENCH.BAS")
                    with open(source, "w", newline="\r\n") as f:
                        f.write(text)
                    counts.append(instructions(os.path.abspath(cc), source, env))
                ratio = counts[1] / counts[0]
                mark = "  over the limit" if ratio > args.limit else ""
                over = over or ratio > args.limit
                print(f"{device:<8} {n:>6} {counts[0]:>15,} {counts[1]:>15,} {ratio:>7.3f}{mark}")
    sys.exit(1 if over else 0)


if __name__ == "__main__":
    main()
