#!/usr/bin/env python3
"""Checks the rules that keep the installed package whole (see docs/HACKING.md):

- every class or struct defined at namespace level in a public header carries the export
  macro of its library (ZELRBADLGCOMPONENT_EXPORT in RenderingBase/Interfaces, ZEL<AREA>_EXPORT
  in RenderingBase/PlatformBoundary/<Area>), so that users can link against it once the
  library hides its other symbols;
- no CMake file of the project uses CMAKE_SOURCE_DIR or CMAKE_BINARY_DIR, which point at a
  user's project when this one is built inside it.

Usage: check_public_headers.py [<source dir>]; prints every offence, exits 1 if any."""
import pathlib
import re
import sys

root = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else pathlib.Path(__file__).resolve().parent.parent)
offences = []


def public_headers():
    for h in sorted((root / "RenderingBase/Interfaces").glob("*.h")):
        yield h, "ZELRBADLGCOMPONENT_EXPORT"
    for area in sorted((root / "RenderingBase/PlatformBoundary").iterdir()):
        if not (area / "CMakeLists.txt").exists():
            continue
        macro = ("ZEL" + area.name).upper() + "_EXPORT"
        for h in sorted(area.glob("*.h")):
            if not h.name.endswith("TestSupport.h"):
                yield h, macro


definition = re.compile(r"^(class|struct)\s+(?!.*;\s*$)(\w+)(\s+\w+)?")
for header, macro in public_headers():
    lines = header.read_text(encoding="utf-8", errors="replace").split("\n")
    for number, line in enumerate(lines, 1):
        m = definition.match(line)
        if not m:
            continue
        previous = next((l for l in reversed(lines[: number - 1]) if l.strip()), "")
        if previous.startswith("template"):
            continue
        if m.group(2) != macro:
            offences.append(f"{header.relative_to(root)}:{number}: {m.group(1)} {m.group(2)} lacks {macro}")

for cmake in sorted(list(root.rglob("CMakeLists.txt")) + list(root.rglob("*.cmake"))):
    relative = cmake.relative_to(root)
    if relative.parts[0] in ("build", "examples") or relative.parts[0].startswith("."):
        continue
    for number, line in enumerate(cmake.read_text(encoding="utf-8", errors="replace").split("\n"), 1):
        if re.search(r"\bCMAKE_(SOURCE|BINARY)_DIR\b", line.split("#")[0]):
            offences.append(f"{relative}:{number}: CMAKE_SOURCE_DIR/CMAKE_BINARY_DIR; use PROJECT_SOURCE_DIR/PROJECT_BINARY_DIR")

for offence in offences:
    print(offence)
if offences:
    sys.exit(1)
print(f"public headers and CMake files of {root}: fine")
