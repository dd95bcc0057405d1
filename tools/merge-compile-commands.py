#!/usr/bin/env python3
"""One compilation database for clang-tidy from the builds' own.

    tools/merge-compile-commands.py <source dir> <out.json> <preset>...

Takes each translation unit of the tree once, in the presets' order (the
first build that compiles a file gives its command), and leaves out what
lies under build/ (generated sources). A preset without a
compile_commands.json is skipped.
"""
import json
import os
import sys


def main():
    root, out, presets = sys.argv[1], sys.argv[2], sys.argv[3:]
    seen, merged = set(), []
    for preset in presets:
        path = os.path.join(root, "build", preset, "compile_commands.json")
        if not os.path.exists(path):
            continue
        with open(path, encoding="utf-8") as f:
            entries = json.load(f)
        for entry in entries:
            name = os.path.normpath(os.path.join(entry["directory"], entry["file"]))
            if name.startswith(os.path.join(root, "build")) or name in seen:
                continue
            seen.add(name)
            merged.append(entry)
    with open(out, "w", encoding="utf-8") as f:
        json.dump(merged, f, indent=1)
    print(f"{len(merged)} translation units")


if __name__ == "__main__":
    main()
