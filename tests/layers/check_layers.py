#!/usr/bin/env python3
"""Fails when window code sits in a core folder.

The core folders build libraries on Qt Core (Qt GUI at most for drawing a page): no file there may include the
window (app/), our widgets, a uic form or a Qt Widgets or Print Support header, name TfmNasc, or hand a source to
the window's library. Usage: check_layers.py SOURCE_ROOT QT_HEADER_DIR...
"""
import pathlib
import re
import sys

CORE_FOLDERS = ("engine", "journal", "output", "content", "platform")
SOURCE_SUFFIXES = {".h", ".cpp", ".hpp", ".cc"}
INCLUDE = re.compile(r'^\s*#\s*include\s*[<"]([^>"]+)[>"]', re.MULTILINE)
OUR_WINDOW_FOLDERS = ("app/", "widgets/", "yearview/")


def widget_headers(header_dirs):
    names = set()
    for folder in header_dirs:
        folder = pathlib.Path(folder)
        module = folder.name  # QtWidgets, QtPrintSupport
        names.add(module)
        for header in folder.iterdir():
            if header.is_file():
                names.add(header.name)
                names.add(f"{module}/{header.name}")
    return names


def main():
    root = pathlib.Path(sys.argv[1])
    forbidden = widget_headers(sys.argv[2:])
    if not forbidden:
        print("no Qt Widgets headers given: the check would pass whatever the tree holds")
        return 2
    faults = []
    for core in CORE_FOLDERS:
        for path in sorted((root / core).rglob("*")):
            where = path.relative_to(root)
            if path.suffix == ".ui":
                faults.append(f"{where}: a window form in a core folder")
            if path.name == "CMakeLists.txt" and re.search(r"target_sources\s*\(\s*plodvex_gui", path.read_text()):
                faults.append(f"{where}: gives sources to the window's library")
            if path.suffix not in SOURCE_SUFFIXES:
                continue
            text = path.read_text(encoding="utf-8", errors="replace")
            for included in INCLUDE.findall(text):
                if included.startswith(OUR_WINDOW_FOLDERS) or included.startswith("ui_") or included in forbidden:
                    faults.append(f"{where}: includes {included}")
            if re.search(r"\bTfmNasc\b", text):
                faults.append(f"{where}: names the window class TfmNasc")
    for path in sorted(root.rglob("*")):
        where = path.relative_to(root)
        top = where.parts[0]
        if top in ("app", "tests", "bench", ".git") + CORE_FOLDERS or top.startswith("build"):
            continue
        if path.suffix in SOURCE_SUFFIXES and re.search(r"\bTfmNasc::", path.read_text(errors="replace")):
            faults.append(f"{where}: defines members of TfmNasc outside app/")
    for fault in faults:
        print(fault)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
