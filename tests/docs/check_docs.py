#!/usr/bin/env python3
"""The README's and the guides' references, held to the tree they describe: every repository
path that a document names exists, every end-to-end group that it names is one of the groups in
tests/e2e/e2e.py, every test of a test table is registered with CTest, and every VAROBEL_
setting is read somewhere outside the documents. Prints each wrong reference as FILE:LINE.

Usage: check_docs.py [--root DIR]

What counts as a reference:
- a path: a word with a slash inside `code` or a code block (relative to the repository's root;
  build/ and absolute paths are left out, being made by a build or the machine's own), or the
  target of a Markdown link or picture (relative to the document, as the link is followed);
- a group: `e2e_NAME` (a CTest test: a group, or a group and a suffix of its own after `_`),
  `e2e.py NAME`, names in `code` right before the word "group" or "groups" or right after
  "group", and the first cell of a table whose first header cell is "group";
- a test: the first cell of a table whose first header cell is "test" (an `e2e_` one is
  checked as a group's);
- a setting: `VAROBEL_NAME` in `code` or a code block."""

import argparse
import ast
import glob
import os
import re
import sys
from pathlib import Path

SKIPPED_FOLDERS = {"build", ".git"}
GLOB_CHARACTERS = set("*?[")

CODE_SPAN = re.compile(r"`([^`]+)`")
LINK = re.compile(r"!?\[[^\]]*\]\(([^)\s]+)(?:\s+\"[^\"]*\")?\)")
# Words of a command: shell punctuation separates them, as do quotes and assignments.
WORD_SEPARATORS = re.compile(r"[\s'\"();|&<>=$,]+")
PATH_WORD = re.compile(r"[\w.\-/*?\[\]]+")
E2E_TEST = re.compile(r"\be2e_([a-z0-9_]+)")
E2E_COMMAND = re.compile(r"\be2e\.py\s+([a-z0-9_]+)")
NAMES = r"`[a-z0-9_]+`(?:(?:,\s*|\s+and\s+|\s+or\s+|,\s+and\s+)`[a-z0-9_]+`)*"
NAMES_BEFORE_GROUP = re.compile(rf"({NAMES})\s+groups?\b")
NAMES_AFTER_GROUP = re.compile(rf"\bgroups?\s+({NAMES})")
SETTING = re.compile(r"\bVAROBEL_[A-Z0-9_]+\b")
ADD_TEST = re.compile(r"add_test\(\s*NAME\s+([A-Za-z0-9_.\-]+)")


def tree_files(root: Path):
    """Every file of the tree, less the build's and git's folders, in a fixed order."""
    for folder, subfolders, files in os.walk(root):
        subfolders[:] = sorted(s for s in subfolders
                               if s not in SKIPPED_FOLDERS and not s.startswith("build-"))
        yield from (Path(folder) / name for name in sorted(files))


def documents(root: Path):
    return [path for path in tree_files(root) if path.suffix == ".md"]


def e2e_groups(root: Path):
    """The keys of GROUPS in tests/e2e/e2e.py, read from its source (importing it would need
    Wine's side of the suite)."""
    source = root / "tests" / "e2e" / "e2e.py"
    tree = ast.parse(source.read_text(encoding="utf-8"), str(source))
    for node in ast.walk(tree):
        if (isinstance(node, ast.Assign) and isinstance(node.value, ast.Dict)
                and any(isinstance(t, ast.Name) and t.id == "GROUPS" for t in node.targets)):
            return {k.value for k in node.value.keys if isinstance(k, ast.Constant)}
    raise SystemExit(f"{source}: no GROUPS = {{...}} found")


def registered_tests(root: Path):
    names = set()
    for path in tree_files(root / "tests"):
        if path.name == "CMakeLists.txt":
            names |= set(ADD_TEST.findall(path.read_text(encoding="utf-8")))
    return names


def settings_read(root: Path):
    """The VAROBEL_ names that the project's own files (not its documents) mention."""
    names = set()
    for path in tree_files(root):
        if path.suffix == ".md":
            continue
        try:
            names |= set(SETTING.findall(path.read_text(encoding="utf-8")))
        except UnicodeDecodeError:
            pass  # a picture or an icon
    return names


def lines_of(path: Path):
    """(number, text, whether the line is in a code block)."""
    fenced = False
    for number, text in enumerate(path.read_text(encoding="utf-8").splitlines(), 1):
        if text.lstrip().startswith("```"):
            fenced = not fenced
            continue
        yield number, text, fenced or text.startswith("    ")


def code_of(text, in_block):
    return [text] if in_block else CODE_SPAN.findall(text)


def repository_path(word):
    """The word as a path relative to the root, or None where it is not one."""
    word = word.rstrip(".,:;")
    if "/" not in word or "://" in word or not PATH_WORD.fullmatch(word):
        return None
    if word.startswith(("/", "~", "-", "../")):
        return None
    word = word.removeprefix("./")
    if word.split("/")[0] in SKIPPED_FOLDERS:
        return None
    return word


def exists(base: Path, relative: str):
    if GLOB_CHARACTERS & set(relative):
        return bool(glob.glob(str(base / relative)))
    target = base / relative
    return target.is_dir() if relative.endswith("/") else target.exists()


def table_cells(text):
    if not text.lstrip().startswith("|"):
        return None
    return [cell.strip() for cell in text.strip().strip("|").split("|")]


class Checker:
    def __init__(self, root: Path):
        self.root = root
        self.groups = e2e_groups(root)
        self.tests = registered_tests(root)
        self.settings = settings_read(root)
        self.faults = []

    def fault(self, path, number, what):
        self.faults.append(f"{path.relative_to(self.root)}:{number}: {what}")

    def is_group(self, name, suffix_allowed=False):
        """A group's name; with suffix_allowed, also one followed by `_` and a word of its own,
        as a test that runs a group under one desktop may be named."""
        return name in self.groups or (
            suffix_allowed and any(name.startswith(g + "_") for g in self.groups))

    def group(self, path, number, name, suffix_allowed=False):
        if not self.is_group(name, suffix_allowed):
            self.fault(path, number, f"no e2e group '{name}' in tests/e2e/e2e.py "
                       f"(it has: {' '.join(sorted(self.groups))})")

    def test(self, path, number, name):
        if name in self.tests or E2E_TEST.fullmatch(name):  # a group's test: checked as one
            return
        self.fault(path, number, f"no test '{name}' registered under tests/")

    def check(self, path: Path):
        table = None  # the kind of table being read: "group", "test" or another
        for number, text, in_block in lines_of(path):
            code = code_of(text, in_block)
            for piece in code:
                for word in WORD_SEPARATORS.split(piece):
                    relative = repository_path(word)
                    if relative and not exists(self.root, relative):
                        self.fault(path, number, f"no such path: {relative}")
                for name in SETTING.findall(piece):
                    if name not in self.settings:
                        self.fault(path, number, f"{name} is read nowhere in the project")
            for target in LINK.findall(text):
                if re.match(r"[a-z]+:", target) or target.startswith("#"):
                    continue
                relative = target.split("#")[0]
                if not exists(path.parent, relative):
                    self.fault(path, number, f"no such link target: {target}")
            for name in E2E_TEST.findall(" ".join(code)):
                self.group(path, number, name, suffix_allowed=True)
            for name in E2E_COMMAND.findall(" ".join(code)):
                self.group(path, number, name)
            for pattern in (NAMES_BEFORE_GROUP, NAMES_AFTER_GROUP):
                for names in pattern.findall(text):
                    for name in CODE_SPAN.findall(names):
                        if not E2E_TEST.match(name):  # a test's name, checked above
                            self.group(path, number, name)
            cells = table_cells(text)
            if cells is None:
                table = None
            elif table is None:
                table = cells[0].lower()
            elif not set(cells[0]) <= set("-: "):
                for name in CODE_SPAN.findall(cells[0]):
                    if table == "group":
                        self.group(path, number, name)
                    elif table == "test":
                        self.test(path, number, name)


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--root", type=Path, default=Path(__file__).resolve().parents[2])
    args = parser.parse_args()
    root = args.root.resolve()
    checker = Checker(root)
    docs = documents(root)
    for path in docs:
        checker.check(path)
    for fault in checker.faults:
        print(fault)
    print(f"{len(docs)} documents, {len(checker.faults)} wrong references "
          f"({len(checker.groups)} e2e groups known)")
    return 1 if checker.faults else 0


if __name__ == "__main__":
    sys.exit(main())
