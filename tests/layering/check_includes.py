#!/usr/bin/env python3
"""Checks the compiler's layout: includes run one way, folders stay small.

The compiler's folders are layers, top to bottom:
  driver > dispatch > statements, library (siblings) > operators > expressions
  > writer > symbols > source
A file may include headers of its own layer and of the layers below it, never
of a layer above: a lower layer reaches a higher one only through a table or a
function the higher layer installs. No folder holds more than 30 .cpp files.

Inside the library the folders are layers too, top to bottom:
  library/ itself (the writers' dispatch, Library_writers, and the rows of
  routine blocks that name the writers) > library/shared/ (the routine
  writers several cores share) > library/core12/, core14/, core16/ (the
  cores, siblings) > library/common/ (the ground every core writes with)
A file includes headers of its own library layer and the ones below: the
ground includes no core, shared or top header, a core no shared or top
header; a core may include a sibling core's routine writers it reuses. A
core's file writer takes the rows it writes from the dispatch.

The 14-bit file writer is the 14-bit core's own: the other cores, the
shared code and every other layer write with library/common/Library_file.h
(the file record, the line sink, the register cache) and include
library/core14/ only for the 14-bit routine writers they reuse. Outside
library/core14/, only the writers' dispatch (library/Library_writers.cpp)
includes the 14-bit file writer.

The device table is read-only once the device file has filled it: only the
files that fill it take its one writable view, Writable_device_table (the
loader, the driver, and the DECLARE words that overwrite a field).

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

# The library's folders, bottom to top; "" is library/ itself.
LIBRARY_RANK = {
    "common": 1,
    "core12": 2,
    "core14": 2,
    "core16": 2,
    "shared": 3,
    "": 4,
}

# Upward includes not yet cut: (including file, included header), both relative
# to the compiler folder. Each one is a debt; remove the line when it is cut.
ALLOWED = {
}

# A core's file writer and the folder it belongs to; outside it only the
# writers' dispatch includes it. (The 12-bit blocks written in shared/ share
# the 12-bit writer's state, so its writer is not listed.)
CORE_WRITERS = {
    "library/core14/Library_writer_14.h": "library/core14/",
}
WRITERS_ENTRY = "library/Library_writers.cpp"

# The files that may take the device table's writable view.
DEVICE_TABLE_WRITERS = {
    "symbols/Device_file.h",
    "symbols/Device_file.cpp",
    "symbols/Settings_record.cpp",
    "driver/Compile_driver.cpp",
}
DEVICE_TABLE_WRITE = re.compile(r"\bWritable_device_table\b")

INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.M)


def layer_of(rel):
    return rel.split("/", 1)[0]


def library_folder(rel):
    """The library folder of a path in library/ ("" for library/ itself)."""
    parts = rel.split("/")
    return parts[1] if len(parts) > 2 else ""


def library_fault(rel, target):
    """The fault of an include inside the library, or None."""
    own, other = library_folder(rel), library_folder(target)
    if own not in LIBRARY_RANK or other not in LIBRARY_RANK or LIBRARY_RANK[other] <= LIBRARY_RANK[own]:
        return None
    if own == "common":
        return (f"{rel}: includes {target}: library/common/ is the ground and includes no header of "
                "a core, of library/shared/ or of library/ itself")
    if LIBRARY_RANK[own] == LIBRARY_RANK["core14"]:
        return (f"{rel}: includes {target}: a core includes no header of library/shared/ or of "
                "library/ itself (its file writer takes the rows it writes from the dispatch)")
    return f"{rel}: includes {target} from the higher library folder library/{other + '/' if other else ''}"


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
            if own == "library" and library_folder(rel) not in LIBRARY_RANK:
                faults.append(f"{rel}: folder 'library/{library_folder(rel)}' is not a known library folder")
                continue
            with open(os.path.join(dirpath, name), encoding="utf-8", errors="replace") as f:
                text = f.read()
            if rel not in DEVICE_TABLE_WRITERS and DEVICE_TABLE_WRITE.search(text):
                faults.append(f"{rel}: writes the device table (Writable_device_table), which only its "
                              "loader, the driver and the DECLARE words may")
            for target in INCLUDE.findall(text):
                if "/" not in target:
                    continue
                home = CORE_WRITERS.get(target)
                if home and not rel.startswith(home) and rel != WRITERS_ENTRY:
                    faults.append(f"{rel}: includes the file writer {target} of the core {home} "
                                  "(library/common/Library_file.h holds what every core writes with)")
                    continue
                other = layer_of(target)
                if own == "library" and other == "library":
                    fault = library_fault(rel, target)
                    if fault:
                        faults.append(fault)
                    continue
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
        "library/core12/C.cpp": '#include "library/common/Library_file.h"\n#include "library/core14/Delay.h"\n',
        "library/shared/S.cpp": '#include "library/common/Library_file.h"\n#include "library/core12/C.h"\n',
        "library/Library_writers.cpp": '#include "library/core14/Library_writer_14.h"\n#include "library/shared/S.h"\n'
                                       '#include "library/Routine_rows_14.h"\n#include "library/common/L.h"\n',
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
        ({"statements/tables/Up.cpp": '#include "library/core14/Library_writer_14.h"\n'}, 1),
        ({"library/shared/Up.cpp": '#include "library/core14/Library_writer_14.h"\n'}, 1),
        ({"library/common/Up.cpp": '#include "library/core12/C.h"\n'}, 1),
        ({"library/common/Up.h": '#include "library/shared/S.h"\n'}, 1),
        ({"library/common/Up.cpp": '#include "library/Library_writers.h"\n'}, 1),
        ({"library/core14/Up.cpp": '#include "library/shared/S.h"\n'}, 1),
        ({"library/core12/Up.cpp": '#include "library/Routine_rows_12.h"\n'}, 1),
        ({"library/shared/Up.cpp": '#include "library/Routine_rows_14.h"\n'}, 1),
        ({"library/core10/Up.cpp": ""}, 1),
        ({"library/core14/Up.cpp": "void f() { Writable_device_table().PIC_PAGES = 1; }\n"}, 1),
        ({"driver/Compile_driver.cpp": "void f() { Writable_device_table().reset(); }\n"}, 0),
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
