#!/usr/bin/env python3
"""Writes the seed corpus of the fuzz targets into fuzz/corpus/.

compiler/: program texts in code page 865, one line per LF (the input of
compiler_fuzz). program/: key scripts for program_fuzz, in the byte code of
tests/support/random_key_host.cpp: a byte below 0xE8 picks one of its 40 keys,
0xF0 and a byte type that character, 0xF8-0xFD are Home, End, PgUp, Ins, Del
and Ctrl-PgDn.
"""
import pathlib

HERE = pathlib.Path(__file__).resolve().parent
EXAMPLES = HERE.parent / "examples"

PROGRAMS = {
    "if_else_nested": """VAR A, B, C : INTEGER;
BEGIN
READ(A, B);
IF A < B THEN
BEGIN
C := B - A;
IF C >= 10 THEN WRITE(C)
ELSE WRITE(A)
END
ELSE
WHILE A <> B DO
A := A - 1;
WRITE(A, B, C)
END.""",
    "constants": """VAR X : INTEGER;
BEGIN
X := 9999;
X := X / 7;
X := 40000;
WRITE(X, 0, 12)
END.""",
    "many_variables": """VAR A1, A2, A3, A4, A5, A6,
A7, A8, A9, B1, B2, B3 : INTEGER;
BEGIN
A1 := A2 + A3; A4 := A5 * A6;
A7 := A8 / A9; B1 := B2 - B3;
WRITE(A1, A4, A7, B1)
END.""",
    "no_var": """BEGIN
WRITE(1);
WHILE 1 = 1 DO
BEGIN
END
END.""",
    "errors": """VAR X, X : INTEGER;
BEGIN
Y := X +;
IF X THEN
END""",
    "long_line": "VAR LANGTNAVN, ANDETNAVN : INTEGER; BEGIN LANGTNAVN := ANDETNAVN END.",
}

ENTER, ESC, BACKSPACE, TAB, CTRL_Y, CTRL_K = 24, 26, 28, 29, 30, 31
F1, UP, DOWN, LEFT, RIGHT, PGDN = 34, 35, 36, 37, 38, 39
HOME, END_, PGUP, INS, DEL, CTRL_PGDN = 0xFC, 0xFD, 0xF8, 0xF9, 0xFA, 0xFB


def chars(text):
    out = bytearray()
    for ch in text.encode("cp865"):
        out += bytes([0xF0, ch])
    return out


def program(text):
    out = bytearray()
    for line in text.split("\n"):
        out += chars(line) + bytes([ENTER])
    return out


def read(name):
    return (EXAMPLES / name).read_bytes().decode("cp865").replace("\r\n", "\n").rstrip("\n")


def main():
    countdown = read("NEDTAEL.ZPA")
    compiler = {name: read(name) for name in ("NEDTAEL.ZPA", "SUM.ZPA", "TABEL.ZPA", "STOERST.ZPA", "FEJL.ZPA")}
    compiler.update(PROGRAMS)
    d = HERE / "corpus" / "compiler"
    d.mkdir(parents=True, exist_ok=True)
    for name, text in compiler.items():
        (d / name.lower().replace(".zpa", "")).write_bytes(text.encode("cp865") + b"\n")

    title = chars("x")
    edit = title + chars("E") + program(countdown) + bytes([ESC])
    keys = {
        # Edit, translate, run with 3 typed at IND.
        "translate_run": edit + chars("ZO ") + chars("R3") + bytes([ENTER]) + bytes([ESC]),
        # Edit, step translation to the end, Steprun a few steps.
        "step_translate": edit + chars("NLj") + bytes([ESC]) + chars("ZS") + chars(" " * 40) + chars("S2") + bytes([ENTER]) + chars(" " * 12) + bytes([ESC]),
        # Step translation aborted at the first prompt, then back into the editor.
        "step_abort": edit + chars("ZS") + bytes([ESC, 22]) + chars("E") + bytes([DOWN] * 3 + [END_, BACKSPACE, ESC]),
        # Editing keys over the text: insert, overwrite, delete lines, help.
        "editing": edit + chars("E") + bytes([F1, F1, UP, UP, HOME, INS]) + chars("XY") + bytes([INS, DEL, CTRL_Y, PGDN, PGUP, CTRL_PGDN, 32, BACKSPACE, BACKSPACE, CTRL_K]) + chars("n") + bytes([ESC]),
        # An error: translate, Esc into the editor at it.
        "error": title + chars("E") + program(read("FEJL.ZPA")) + bytes([ESC]) + chars("ZO") + bytes([ESC]) + bytes([RIGHT, ESC]),
        # File menu: save, dir, load, change dir.
        "files": edit + chars("FS") + chars("OPG1") + bytes([ENTER]) + chars("FD") + bytes([ENTER, ENTER]) + chars("FL") + bytes([ENTER, DOWN, ENTER]) + chars("FC") + chars("..") + bytes([ENTER]),
        # Print, reset everything, the memory panel keys, quit.
        "print_reset_quit": edit + chars("P") + bytes([ESC]) + chars("NAj") + bytes([TAB, DOWN, PGDN, CTRL_PGDN, UP, ESC]) + chars("Aj"),
        # Menus: arrows, Enter, F1 and Esc.
        "menus": title + bytes([RIGHT, RIGHT, ENTER, ESC, LEFT, ENTER, ESC, F1, F1, ESC]) + chars("n"),
    }
    d = HERE / "corpus" / "program"
    d.mkdir(parents=True, exist_ok=True)
    for name, data in keys.items():
        (d / name).write_bytes(bytes(data))


if __name__ == "__main__":
    main()
