#!/usr/bin/env python3
"""Doxygen input filter: the project's headers are commented with plain // comments, as
the rest of the code is. For the API reference they are read as documentation:

- the comment block at the top of a header (after #pragma once) documents the class
  named after the file, or the file itself when it declares no such class;
- every other comment line before a declaration documents that declaration;
- a comment at the end of a line of code documents that member (///<).

The headers themselves are left as they are."""
import os
import re
import sys


def main(path):
    with open(path, encoding="utf-8", errors="replace") as f:
        text = f.read()
    if not path.endswith(".h"):
        sys.stdout.write(text)
        return
    lines = text.split("\n")
    name = os.path.splitext(os.path.basename(path))[0]
    has_class = any(re.match(r"^(class|struct)\s+(\w+\s+)?%s\b[^;]*$" % re.escape(name), l) for l in lines)
    out = []
    top = True          # still before the first declaration
    in_top_block = False
    for line in lines:
        stripped = line.strip()
        if top and stripped.startswith("//") and not in_top_block and out and out[-1].startswith("#pragma"):
            in_top_block = True
            out.append(("/// \\class %s" % name) if has_class else "/// \\file")
        if in_top_block:
            if stripped.startswith("//"):
                out.append("///" + stripped[2:])
                continue
            in_top_block = False
            top = False
        if stripped.startswith("#"):
            out.append(line)
            continue
        if stripped and not stripped.startswith("//"):
            top = False
        m = re.match(r"^(\s*)//(?![/!])(.*)$", line)
        if m:
            out.append(m.group(1) + "///" + m.group(2))
            continue
        # trailing comments on code (not inside string literals: only outside quotes)
        m = re.match(r'^([^"/]*[;,{}]\s*)//(?![/!<])(.*)$', line)
        if m and stripped and not stripped.startswith("//"):
            out.append(m.group(1) + "///<" + m.group(2))
            continue
        out.append(line)
    sys.stdout.write("\n".join(out))


if __name__ == "__main__":
    main(sys.argv[1])
