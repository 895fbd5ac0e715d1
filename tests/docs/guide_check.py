#!/usr/bin/env python3
"""Checks the user's guide against the tree, without Wine or a build.

  guide_check.py SOURCE_DIR

- every demo script the guide (docs/windows.md) names exists, and every script under
  tools/demo/ is named there and in the table of tools/demo/README;
- every menu path the guide gives (a `File > Setup KD Settings` span in back quotes) exists in
  the frame's menus: the MENU resources of resources/*.rc, and the pop-ups the program builds at
  run time (RUNTIME_MENUS below), and so does every "menu" step of the demo scripts. A renamed
  menu item fails the check;
- every folder the README's table of the tree names exists.

The guide writes a caption as the menu shows it (P&L Summary); a resource's caption is read
without its "&" marks ("&&" is a literal "&") and accelerator text (after a tab). Case is
ignored.
"""
import os
import re
import sys

# The pop-ups built in code, not in a resource: the path they hang under, the file and function
# that build them, and the menu handle their items are appended to (None: the function's table
# of {id, "caption"} pairs).
RUNTIME_MENUS = [
    ("Trading", "src/frame/FrameWnd.cpp", "LoadViewMenus", "hTrading"),
    ("New Window/Portfolio Analysis", "src/portfolio/PortfolioMenus.cpp", "BuildPortfolioViewMenu", "hPopup"),
    ("Portfolio", "src/portfolio/PortfolioAnalysis.cpp", "AddPortfolioCommandsMenu", None),
    ("File", "src/portfolio/PortfolioAnalysis.cpp", "AddPortfolioMenuItems", "hPopup"),
    ("File/Print", "src/links/LinkTools.cpp", "BuildPrintSubmenu", "hPopup"),
    ("File/Print", "src/portfolio/PagePrint.cpp", "AddPrintSubmenu", "hPopup"),
]


def norm(caption):
    caption = caption.split("\\t")[0].split("\t")[0]
    caption = caption.replace("&&", "\0").replace("&", "").replace("\0", "&")
    return caption.strip().lower()


def strip_comments(text):
    text = re.sub(r"/\*.*?\*/", " ", text, flags=re.S)
    return re.sub(r"//[^\n]*", "", text)


def preprocess(text):
    """Expands the object-like and one-parameter macros an .rc file defines for its menus."""
    lines = strip_comments(text).split("\n")
    macros = {}
    body = []
    i = 0
    while i < len(lines):
        line = lines[i]
        m = re.match(r"\s*#\s*define\s+(\w+)(\((\w+)\))?\s*(.*)", line)
        if m:
            value = m.group(4)
            while value.endswith("\\") and i + 1 < len(lines):
                i += 1
                value = value[:-1] + "\n" + lines[i]
            if value.endswith("\\"):
                value = value[:-1]
            macros[m.group(1)] = (m.group(3), value)
        elif not re.match(r"\s*#", line):
            body.append(line)
        i += 1
    text = "\n".join(body)
    for _ in range(10):
        changed = False

        def expand(m):
            nonlocal changed
            name = m.group(1)
            param, value = macros[name]
            if param is None:
                changed = True
                return value + (m.group(2) or "")
            if m.group(2) is None:
                return m.group(0)
            changed = True
            arg = m.group(2)[1:-1].strip()
            return re.sub(r"\b%s\b" % re.escape(param), arg, value)

        if not macros:
            break
        pattern = r"\b(%s)\b(\(\s*\w*\s*\))?" % "|".join(map(re.escape, macros))
        text = re.sub(pattern, expand, text)
        if not changed:
            break
    return text


def rc_menus(text):
    """The paths (tuples of normalised captions) of every MENU resource in an .rc text."""
    tokens = re.findall(r'"(?:[^"]|"")*"|\{|\}|\bBEGIN\b|\bEND\b|\bPOPUP\b|\bMENUITEM\b|\bMENU\b|\bMENUEX\b|[^\s",{}]+', text)
    paths = set()
    i = 0
    while i < len(tokens):
        if tokens[i] in ("MENU", "MENUEX") and i > 0 and tokens[i - 1] not in ('"',):
            i += 1
            while i < len(tokens) and tokens[i] not in ("BEGIN", "{"):
                i += 1
            stack = []
            pending = None
            depth = 0
            i += 1
            depth = 1
            while i < len(tokens) and depth > 0:
                t = tokens[i]
                if t in ("BEGIN", "{"):
                    depth += 1
                    stack.append(pending)
                    pending = None
                elif t in ("END", "}"):
                    depth -= 1
                    if stack:
                        stack.pop()
                elif t in ("POPUP", "MENUITEM") and i + 1 < len(tokens) and tokens[i + 1].startswith('"'):
                    caption = norm(tokens[i + 1][1:-1].replace('""', '"'))
                    path = tuple(s for s in stack if s is not None) + (caption,)
                    paths.add(path)
                    if t == "POPUP":
                        pending = caption
                    i += 1
                i += 1
            continue
        i += 1
    return paths


def function_body(text, name):
    m = re.search(r"\b%s\s*\([^;{)]*\)\s*(const\s*)?\{" % re.escape(name), text)
    if not m:
        return None
    start = m.end() - 1
    depth = 0
    for j in range(start, len(text)):
        if text[j] == "{":
            depth += 1
        elif text[j] == "}":
            depth -= 1
            if depth == 0:
                return text[start:j + 1]
    return None


def runtime_menus(root, errors):
    paths = set()
    for prefix, rel, func, var in RUNTIME_MENUS:
        with open(os.path.join(root, rel), encoding="latin-1") as f:
            body = function_body(strip_comments(f.read()), func)
        if body is None:
            errors.append("%s: no function %s (RUNTIME_MENUS in %s)" % (rel, func, __file__))
            continue
        captions = []
        if var:
            for m in re.finditer(r"\b(AppendMenuA|InsertMenuA)\s*\(\s*%s\s*,(.*?)\)\s*;" % re.escape(var), body, re.S):
                if "MF_POPUP" in m.group(2) or "MF_SEPARATOR" in m.group(2):
                    continue
                captions += re.findall(r'"((?:[^"\\]|\\.)*)"', m.group(2))
        else:
            captions = re.findall(r'\{\s*\w+\s*,\s*"((?:[^"\\]|\\.)*)"\s*\}', body)
        if not captions:
            errors.append("%s: %s builds no items of %s (RUNTIME_MENUS in %s)" % (rel, func, prefix, __file__))
        base = tuple(norm(p) for p in prefix.split("/"))
        for i in range(1, len(base) + 1):
            paths.add(base[:i])
        for c in captions:
            paths.add(base + (norm(c),))
    return paths


def main():
    root = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", ".."))
    errors = []
    guide_path = os.path.join(root, "docs", "windows.md")
    with open(guide_path, encoding="utf-8") as f:
        guide = f.read()

    # Demo scripts, both ways.
    demo_dir = os.path.join(root, "tools", "demo")
    scripts = sorted(n for n in os.listdir(demo_dir) if n.endswith(".txt"))
    named = set(re.findall(r"tools/demo/([A-Za-z0-9_.-]+\.txt)", guide))
    for n in sorted(named):
        if not os.path.isfile(os.path.join(demo_dir, n)):
            errors.append("docs/windows.md names tools/demo/%s, which does not exist" % n)
    for n in scripts:
        if n not in named:
            errors.append("tools/demo/%s is not named in docs/windows.md" % n)
    with open(os.path.join(demo_dir, "README"), encoding="utf-8") as f:
        readme = f.read()
    table = set(re.findall(r"^\|\s*([A-Za-z0-9_.-]+\.txt)\s*\|", readme, re.M))
    for n in scripts:
        if n not in table:
            errors.append("tools/demo/%s has no row in the table of tools/demo/README" % n)
    for n in sorted(table - set(scripts)):
        errors.append("tools/demo/README's table lists %s, which does not exist" % n)

    # Menu paths.
    menus = set()
    rc_dir = os.path.join(root, "resources")
    for n in sorted(os.listdir(rc_dir)):
        if n.endswith(".rc"):
            with open(os.path.join(rc_dir, n), encoding="latin-1") as f:
                menus |= rc_menus(preprocess(f.read()))
    if not menus:
        errors.append("no MENU resource read from resources/*.rc")
    menus |= runtime_menus(root, errors)
    given = re.findall(r"`([^`\n]+?(?: > [^`\n]+?)+)`", guide)
    if not given:
        errors.append("docs/windows.md gives no menu path")
    for p in given:
        path = tuple(s.strip().lower() for s in p.split(" > "))
        if path not in menus:
            errors.append("docs/windows.md: menu path `%s` is not in the frame's menus" % p)

    # The README's table of the tree: every folder it names exists.
    with open(os.path.join(root, "README.md"), encoding="utf-8") as f:
        for row in re.findall(r"^\| (`[^|]+`) \|", f.read(), re.M):
            for d in re.findall(r"`([^`]+)`", row):
                if not os.path.isdir(os.path.join(root, d)):
                    errors.append("README.md names the folder %s, which does not exist" % d)

    # The demo scripts' menu steps, as the demo driver reads them (levels split by "/").
    for n in scripts:
        with open(os.path.join(demo_dir, n), encoding="utf-8") as f:
            for k, line in enumerate(f, 1):
                m = re.match(r"menu\s+(.+?)\s*$", line)
                if m and tuple(norm(c) for c in m.group(1).split("/")) not in menus:
                    errors.append("tools/demo/%s:%d: menu %s is not in the frame's menus" % (n, k, m.group(1)))

    for e in errors:
        print(e)
    print("%d demo scripts, %d menu paths checked, %d problems" % (len(scripts), len(given), len(errors)))
    return 1 if errors else 0


if __name__ == "__main__":
    sys.exit(main())
