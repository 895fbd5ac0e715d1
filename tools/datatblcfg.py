#!/usr/bin/env python3
"""Compiles readable table configurations into DATATBLCFG resources.

Source form (one file per table, '#' starts a comment line):

    table "Portfolio Orders"          # the resource name: the table window's text
    options 0x9144                    # optional; low 16 bits of the table options
    style 0x2                         # optional; the table style flags
    column INT len=4 width=60 id=1001 flags=0x600 flags2=0x80 user=0 \\
           format="%d" header="Quantity" short="lQty" choices="Buy\\tSell" default="25"

A column line gives its type (a WT_TYPE name or a number), and key=value pairs; texts are
quoted, "\\t" is a TAB and "\\\\" a backslash. Lengths are checked against the type unless the
table line is followed by the word "unchecked" (for fixtures that must hold bad columns).

Usage: datatblcfg.py --out-dir DIR --rc FILE source.tblcfg...
Writes DIR/<source name>.bin for each source and FILE, a resource script naming each binary
as a resource of type DATATBLCFG called after its table; DIR must be on the resource
compiler's include path (cmake/DataTblCfg.cmake sets it).
"""
import argparse
import os
import shlex
import struct
import sys

TYPES = {
    "INT": 0x83, "FLOAT": 0x84, "DOUBLE": 0x85, "TIME": 0x86, "CHARS": 0x87, "STRPTR": 0x88,
    "DATETIME": 0x8A, "PRICE": 0x8B, "ICON": 0x8C, "DATE": 0x8D, "PAIR": 0x90, "CHECK": 0x94,
    "BLOB": 0x96, "CHARS2": 0x97, "RANGEMAP": 0x9A, "TICKMAP": 0x9B, "MINICHART": 0x9C,
    "BITMAP": 0x9D, "HEX": 0x9E, "OPAQUE": 0x9F,
}
FOUR = {0x83, 0x84, 0x86, 0x88, 0x8A, 0x8B, 0x8D, 0x94, 0x9A, 0x9B, 0x9E}
EIGHT = {0x85, 0x8C, 0x90, 0x9C}
TEXT = {0x87, 0x97}
ANY = {0x96, 0x9D, 0x9F}
TEXT_KEYS = ("format", "header", "short", "choices", "default")


class ConfigError(Exception):
    pass


def number(text, where):
    try:
        return int(text, 0)
    except ValueError:
        raise ConfigError(f"{where}: not a number: {text!r}")


def unescape(text):
    out, i = [], 0
    while i < len(text):
        c = text[i]
        if c == "\\" and i + 1 < len(text):
            n = text[i + 1]
            out.append({"t": "\t", "\\": "\\", "n": "\n", '"': '"'}.get(n, "\\" + n))
            i += 2
        else:
            out.append(c)
            i += 1
    return "".join(out)


def length_fits(type_code, length):
    if type_code in FOUR:
        return length == 4
    if type_code in EIGHT:
        return length == 8
    if type_code in TEXT:
        return 4 <= length <= 1024 and length % 4 == 0
    return type_code in ANY


def parse(path):
    name, options, style, checked, columns = None, 0, 0, True, []
    with open(path, encoding="utf-8") as f:
        lines = f.read().replace("\\\n", " ").splitlines()
    for number_, raw in enumerate(lines, 1):
        where = f"{path}:{number_}"
        line = raw.strip()
        if not line or line.startswith("#"):
            continue
        words = shlex.split(line, comments=True, posix=True)
        if not words:
            continue
        kind = words[0]
        if kind == "table":
            if len(words) < 2:
                raise ConfigError(f"{where}: table needs a name")
            name = words[1]
            checked = "unchecked" not in words[2:]
            if any(ch in name for ch in '"\\') or not name.strip() or len(name) > 79:
                raise ConfigError(f"{where}: bad table name {name!r}")
        elif kind == "options":
            options = number(words[1], where)
            if not 0 <= options <= 0xFFFF:
                raise ConfigError(f"{where}: options hold 16 bits")
        elif kind == "style":
            style = number(words[1], where)
            if not 0 <= style <= 0xFFFFFFFF:
                raise ConfigError(f"{where}: style holds 32 bits")
        elif kind == "column":
            if len(words) < 2:
                raise ConfigError(f"{where}: column needs a type")
            t = words[1].upper()
            type_code = TYPES[t] if t in TYPES else number(words[1], where)
            col = {"type": type_code, "len": None, "width": 60, "id": 0, "flags": 0, "flags2": 0, "user": 0}
            for k in TEXT_KEYS:
                col[k] = ""
            for pair in words[2:]:
                if "=" not in pair:
                    raise ConfigError(f"{where}: expected key=value, got {pair!r}")
                key, value = pair.split("=", 1)
                if key in TEXT_KEYS:
                    col[key] = unescape(value)
                elif key in ("len", "width", "id", "flags", "flags2", "user"):
                    col[key] = number(value, where)
                else:
                    raise ConfigError(f"{where}: unknown key {key!r}")
            if col["len"] is None:
                raise ConfigError(f"{where}: column needs len=")
            if checked and not length_fits(type_code, col["len"]):
                raise ConfigError(f"{where}: data length {col['len']} does not fit type 0x{type_code:X}")
            for key, limit in (("len", 0xFFFF), ("width", 0xFFFF), ("flags", 0xFFFF), ("type", 0xFFFF)):
                if not 0 <= col[key] <= limit:
                    raise ConfigError(f"{where}: {key} out of range")
            columns.append(col)
        else:
            raise ConfigError(f"{where}: unknown line {kind!r}")
    if name is None:
        raise ConfigError(f"{path}: no table line")
    if len(columns) > 127:
        raise ConfigError(f"{path}: at most 127 columns")
    return name, options, style, columns


def encode(options, style, columns):
    out = bytearray(struct.pack("<HHbBHHI6s", 8, 40, len(columns), 0, options, 0, style, b"\0" * 6))
    assert len(out) == 20
    for c in columns:
        out += struct.pack("<HHHHIII", c["flags"], c["type"], c["len"], c["width"], c["user"] & 0xFFFFFFFF,
                           c["id"] & 0xFFFFFFFF, c["flags2"] & 0xFFFFFFFF)
        for k in TEXT_KEYS:
            text = c[k].encode("cp1252")
            if b"\0" in text:
                raise ConfigError("texts cannot hold NUL")
            out += text + b"\0"
    return bytes(out)


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--out-dir", required=True)
    ap.add_argument("--rc", required=True)
    ap.add_argument("sources", nargs="+")
    args = ap.parse_args()
    os.makedirs(args.out_dir, exist_ok=True)
    rc_lines = ["// Generated by tools/datatblcfg.py: one DATATBLCFG resource per table."]
    seen = {}
    try:
        for src in args.sources:
            name, options, style, columns = parse(src)
            if name.upper() in seen:
                raise ConfigError(f"{src}: table {name!r} also in {seen[name.upper()]}")
            seen[name.upper()] = src
            base = os.path.splitext(os.path.basename(src))[0] + ".bin"
            target = os.path.join(args.out_dir, base)
            data = encode(options, style, columns)
            tmp = target + ".tmp"
            with open(tmp, "wb") as f:
                f.write(data)
            os.replace(tmp, target)
            # The file name goes unquoted (found through the include path of the script):
            # windres joins a quoted file name with the next line's quoted table name.
            if not all(ch.isalnum() or ch in "_-." for ch in base):
                raise ConfigError(f"{src}: source names use letters, digits, '_', '-' and '.'")
            rc_lines.append(f'"{name}" DATATBLCFG {base}')
    except (ConfigError, KeyError, UnicodeError) as e:
        print(f"datatblcfg: {e}", file=sys.stderr)
        return 1
    tmp = args.rc + ".tmp"
    with open(tmp, "w", encoding="utf-8") as f:
        f.write("\n".join(rc_lines) + "\n")
    os.replace(tmp, args.rc)
    return 0


if __name__ == "__main__":
    sys.exit(main())
