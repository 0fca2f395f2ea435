#!/usr/bin/env python3
"""Writes the index of which game folder owns which classes into
docs/ARCHITECTURE.md, between the lines "<!-- class index -->" and
"<!-- end of class index -->": every class and struct a header under game/
defines at namespace level (forward declarations left out), by folder.

    python3 tools/class_index.py          # rewrites the section
    python3 tools/class_index.py --check  # exit 1 when the section is stale
"""
import pathlib
import re
import sys

ROOT = pathlib.Path(__file__).resolve().parent.parent
DOC = ROOT / "docs" / "ARCHITECTURE.md"
BEGIN = "<!-- class index -->"
END = "<!-- end of class index -->"
# "class X {", "class X : public Y {", "struct X final {" at the line's start:
# nested types are indented, forward declarations end with ";".
DEFINITION = re.compile(r"^(?:class|struct)\s+([A-Za-z_][A-Za-z0-9_]*)\b(?:\s+final)?\s*(?::[^;{]*)?\{")


def classes_by_folder():
    index = {}
    for header in sorted((ROOT / "game").rglob("*.h")):
        folder = header.parent.relative_to(ROOT).as_posix()
        text = header.read_text(encoding="utf-8")
        # A definition's head may run over lines; join each up to its brace.
        for match in re.finditer(r"^(?:class|struct)\s[^;{]*\{", text, re.MULTILINE):
            head = " ".join(match.group(0).split())
            found = DEFINITION.match(head)
            if found:
                index.setdefault(folder, set()).add(found.group(1))
    return index


def section():
    lines = [BEGIN, "", "| folder | classes |", "| --- | --- |"]
    for folder, names in sorted(classes_by_folder().items()):
        lines.append(f"| {folder} | {', '.join(f'`{n}`' for n in sorted(names))} |")
    lines += ["", END]
    return "\n".join(lines)


def main():
    doc = DOC.read_text(encoding="utf-8")
    start, stop = doc.find(BEGIN), doc.find(END)
    if start < 0 or stop < 0:
        sys.exit(f"{DOC}: no class index section")
    updated = doc[:start] + section() + doc[stop + len(END):]
    if "--check" in sys.argv[1:]:
        if updated != doc:
            print("docs/ARCHITECTURE.md: the class index is stale; run tools/class_index.py")
            sys.exit(1)
        return
    DOC.write_text(updated, encoding="utf-8")


if __name__ == "__main__":
    main()
