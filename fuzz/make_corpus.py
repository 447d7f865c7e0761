#!/usr/bin/env python3
"""Writes the seed corpus of the fuzz targets into fuzz/corpus/.

compiler/: program texts in code page 865, one line per LF (the input of
compiler_fuzz). program_file/: program files as Load reads them (code page
865, CR LF), for program_file_fuzz. cases/: cases files, for cases_fuzz.
key_decoder/: terminal input for key_decoder_fuzz: a byte for the Esc delay,
a byte for how the rest is torn into reads, then the bytes a terminal sends. program/: key scripts for program_fuzz, in the byte code of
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
    # The symbol tables full (25 names, 25 constants) and one past each.
    "variables_25": """VAR A,B,C,D,E,F,G,H,I,J,K,L,
M,N,O,P,Q,R,S,T,U,V,W,X,Y
: INTEGER;
BEGIN
A := Y
END.""",
    "variables_26": """VAR A,B,C,D,E,F,G,H,I,J,K,L,
M,N,O,P,Q,R,S,T,U,V,W,X,Y,Z
: INTEGER;
BEGIN
END.""",
    "constants_25": """BEGIN
WRITE(1,2,3,4,5,6,7,8,9,10,
11,12,13,14,15,16,17,18,19,
20,21,22,23,24,25,1,2)
END.""",
    "constants_26": """BEGIN
WRITE(1,2,3,4,5,6,7,8,9,10,
11,12,13,14,15,16,17,18,19,
20,21,22,23,24,25,26)
END.""",
}

CASES = {
    "sum": """# Opgave 3: the sum of two numbers
input: 3 4
output: 7

name: nul
input: 0, 0
output: 0
""",
    "short_forms": """IN: -9999 +12
UD: -9987   # a comment
navn: Æblegrød

ind: 1,2,3
ind: 4
out: 10
""",
    "no_output": "name: nothing\r\ninput: 5\r\n",
    "fault": "input: 3\noutput: 12345\n",
    "unknown_key": "inptu: 3\n",
    "comments_only": "# nothing here\n\n   # nor here\n",
}

DIVIDE = """VAR X, Y : INTEGER;
BEGIN
READ(X, Y);
X := X / Y;
WRITE(X)
END."""

KEYS = {
    "arrows": b"\x1b[A\x1b[B\x1b[C\x1b[D\x1bOA\x1bOD",
    "editing_keys": b"\x1b[H\x1b[F\x1b[1~\x1b[4~\x1b[2~\x1b[3~\x1b[5~\x1b[6~\x1b[7~\x1b[8~",
    "ctrl_keys": b"\x1b[5;5~\x1b[6;5~\x1b[1;5H\x1b[1;5F\x1b[5^\x1b[6^\x1bOH\x1bO5F",
    "function_keys": b"\x1bOP\x1b[11~\x1b[[A\x1b[1P\x1bOM\x1bOj\x1bOy",
    "danish_letters": "æøåÆØÅ é€".encode("utf-8") + b"\r\n\x7f\x08\t\x03\x00",
    "esc_and_keys": b"\x1b\x1bx\x1b\x1b\x1b[\x1bO\x1b[12;34;56;78;90;12;34;56;78;90Z\x1b[?1;2c\x1b",
    "torn_utf8": b"a\xc3\xa6\xe2\x82\xac\xf0\x9f\x98\x80\xc3\x28\xa6\xed\xa0\x80",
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

    d = HERE / "corpus" / "program_file"
    d.mkdir(parents=True, exist_ok=True)
    files = {name: text for name, text in compiler.items() if not name.startswith(("variables_", "constants_"))}
    files["divide"] = DIVIDE
    for name, text in files.items():
        (d / name.lower().replace(".zpa", "")).write_bytes(text.encode("cp865").replace(b"\n", b"\r\n") + b"\r\n")
    (d / "lf_only").write_bytes(DIVIDE.encode("cp865") + b"\n")
    (d / "long_lines").write_bytes((("X" * 40 + "\r\n") * 3).encode("cp865"))
    (d / "many_lines").write_bytes(b"BEGIN\r\n" + b"\r\n" * 205 + b"END.\r\n")

    d = HERE / "corpus" / "cases"
    d.mkdir(parents=True, exist_ok=True)
    for name, text in CASES.items():
        (d / name).write_bytes(text.encode("utf-8"))

    d = HERE / "corpus" / "key_decoder"
    d.mkdir(parents=True, exist_ok=True)
    for i, (name, data) in enumerate(KEYS.items()):
        (d / name).write_bytes(bytes([24, 37 * i + 1]) + data)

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
