#!/usr/bin/env python3
"""Checks the compiler's layout: includes run one way, folders stay small.

The compiler's folders are layers, top to bottom:
  driver > dispatch > statements, library (siblings) > operators > expressions
  > writer > symbols > source
A file may include headers of its own layer and of the layers below it, never
of a layer above: a lower layer reaches a higher one only through a table or a
function the higher layer installs. No folder holds more than 30 .cpp files.

Inside the library, the 14-bit file writer is the 14-bit core's own: the
other cores and the shared code write with library/common/Library_file.h (the
file record, the line sink, the register cache) and include library/core14/
only for the 14-bit routine writers they reuse. Only the driver's entry to the
writers (library/common/Library_writers.cpp) calls the 14-bit file writer.

Usage: check_includes.py COMPILER_DIR   (exit status 1 on any breach)
       check_includes.py --self-test     (the check finds what it must)
"""
import os
import re
import shutil
import sys
import tempfile

RANK = {
    "driver": 8,
    "dispatch": 7,
    "statements": 6,
    "library": 6,
    "operators": 5,
    "expressions": 4,
    "writer": 3,
    "symbols": 2,
    "source": 1,
}
MAX_UNITS = 30

# Upward includes not yet cut: (including file, included header), both relative
# to the compiler folder. Each one is a debt; remove the line when it is cut.
ALLOWED = {
}

# A core's file writer and the folder it belongs to; outside it only the
# writers' entry includes it. (The 12-bit blocks written in common/ share the
# 12-bit writer's state, so its writer is not listed.)
CORE_WRITERS = {
    "library/core14/Library_writer_14.h": "library/core14/",
}
WRITERS_ENTRY = "library/common/Library_writers.cpp"

INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.M)


def layer_of(rel):
    return rel.split("/", 1)[0]


def check(root):
    """The layout faults of the compiler tree at root, as lines."""
    faults = []
    seen_allowed = set()
    for dirpath, _, files in os.walk(root):
        rel_dir = os.path.relpath(dirpath, root)
        units = [f for f in files if f.endswith(".cpp")]
        if len(units) > MAX_UNITS:
            faults.append(f"{rel_dir}: {len(units)} .cpp files (at most {MAX_UNITS})")
        for name in files:
            if not name.endswith((".cpp", ".h", ".def")):
                continue
            rel = os.path.normpath(os.path.join(rel_dir, name))
            if "/" not in rel:
                continue
            own = layer_of(rel)
            if own not in RANK:
                faults.append(f"{rel}: folder '{own}' is not a known layer")
                continue
            with open(os.path.join(dirpath, name), encoding="utf-8", errors="replace") as f:
                text = f.read()
            for target in INCLUDE.findall(text):
                if "/" not in target:
                    continue
                home = CORE_WRITERS.get(target)
                if own == "library" and home and not rel.startswith(home) and rel != WRITERS_ENTRY:
                    faults.append(f"{rel}: includes the file writer {target} of another core "
                                  "(library/common/Library_file.h holds what every core writes with)")
                    continue
                other = layer_of(target)
                if other not in RANK or RANK[other] <= RANK[own]:
                    continue
                if (rel, target) in ALLOWED:
                    seen_allowed.add((rel, target))
                    continue
                faults.append(f"{rel}: includes {target} from the higher layer '{other}'")
    for rel, target in sorted(set(ALLOWED) - seen_allowed):
        faults.append(f"allow-list entry no longer needed: {rel} -> {target}")
    return faults


def self_test():
    """A small tree with one fault of each kind, and one without."""
    def tree(files):
        root = tempfile.mkdtemp(prefix="layering")
        for rel, text in files.items():
            path = os.path.join(root, rel)
            os.makedirs(os.path.dirname(path), exist_ok=True)
            with open(path, "w", encoding="utf-8") as f:
                f.write(text)
        return root

    sound = {
        "driver/Top.cpp": '#include "dispatch/D.h"\n#include "source/S.h"\n',
        "statements/flow/F.cpp": '#include "library/core14/L.h"\n#include "writer/W.h"\n',
        "library/common/L.cpp": '#include "statements/flow/F.h"\n',
        "source/S.cpp": '#include "source/S.h"\n#include <vector>\n',
        "library/core16/W.cpp": '#include "library/core14/Lcd_routines.h"\n#include "library/core16/Library_writer_16.h"\n',
        "library/common/Library_writers.cpp": '#include "library/core14/Library_writer_14.h"\n',
    }
    cases = [
        ({}, 0),
        ({"source/Up.cpp": '#include "writer/W.h"\n'}, 1),
        ({"symbols/Up.h": '  #  include "driver/Top.h"\n'}, 1),
        ({"operators/Up.cpp": '#include "statements/flow/F.h"\n'}, 1),
        ({"core/Old.cpp": ""}, 1),
        ({f"writer/U{i}.cpp": "" for i in range(MAX_UNITS + 1)}, 1),
        ({"library/core16/Up.cpp": '#include "library/core14/Library_writer_14.h"\n'}, 1),
        ({"library/common/Up.cpp": '#include "library/core14/Library_writer_14.h"\n'}, 1),
    ]
    failed = 0
    for extra, expected in cases:
        root = tree({**sound, **extra})
        found = len(check(root))
        shutil.rmtree(root, ignore_errors=True)
        if found != expected:
            print(f"self-test: {sorted(extra)[:1]} gave {found} fault(s), expected {expected}")
            failed += 1
    print("self-test ok" if not failed else f"self-test: {failed} case(s) failed")
    return 1 if failed else 0


def main():
    if len(sys.argv) > 1 and sys.argv[1] == "--self-test":
        return self_test()
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(
        os.path.dirname(__file__), "..", "..", "compiler")
    faults = check(root)
    for fault in faults:
        print(fault)
    if faults:
        print(f"{len(faults)} layout fault(s)")
        return 1
    print("layout ok")
    return 0


if __name__ == "__main__":
    sys.exit(main())
