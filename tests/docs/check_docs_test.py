#!/usr/bin/env python3
"""check_docs.py against a small tree of its own, whose documents hold right references and
wrong ones of every kind: it must report exactly the wrong ones, and pass the tree once they are
gone. Usage: check_docs_test.py CHECK_DOCS_PY"""

import subprocess
import sys
import tempfile
from pathlib import Path

FILES = {
    "tests/e2e/e2e.py": 'GROUPS = {\n    "game": (None, False),\n'
                        '    "window_manager": (None, True),\n}\n',
    "tests/exe/CMakeLists.txt": "add_test(NAME exe_imports COMMAND x)\n",
    "scripts/test.sh": "echo $VAROBEL_WERROR\n",
    "scripts/run.sh": "",
    "docs/window.png": "",
    "src/ui/x.cpp": "",
}

README = """\
# A game

![The window](docs/window.png)
![Gone](docs/gone.png)

Run `scripts/test.sh`, then `scripts/tset.sh`; see [the guide](docs/guide.md) and
[another](docs/other.md#a-part). Sources in `src/ui/`, `src/*.cpp`, `src/ui/*.cpp`; built in
`build/windows/src/varobel.exe`; kept in `/var/cache/varobel`.

    scripts/run.sh && cmake --build --preset native
    eval "$(scripts/wine-session.sh start)"; ctest -R e2e_window_manager_mutter
    python3 tests/e2e/e2e.py gmae --exe build/windows/src/varobel.exe
    VAROBEL_WERROR=ON VAROBEL_NOTHING=1 scripts/run.sh

The `game` and `window_manger` groups, group `window_manager`, and `e2e_games`.

| group | what it tries |
|---|---|
| `game` | a game |
| `keys` | the keys |

| test | what it checks |
|---|---|
| `exe_imports` | imports |
| `exe_manifest` | the manifest |
| `e2e_game` | a game |
| `e2e_window_manager_kwin` | a game under a desktop |
| `e2e_gmae` | a misspelt group |
"""

GUIDE = """\
Back to [the README](../README.md), on to [nothing](../NOTHING.md) and
[the web](https://example.org/a/b). The groups `game`, `window_manager` or `modal`.
"""

EXPECTED = [
    "README.md:4: no such link target: docs/gone.png",
    "README.md:6: no such path: scripts/tset.sh",
    "README.md:7: no such link target: docs/other.md#a-part",
    "README.md:7: no such path: src/*.cpp",
    "README.md:11: no such path: scripts/wine-session.sh",
    "README.md:12: no e2e group 'gmae' in tests/e2e/e2e.py (it has: game window_manager)",
    "README.md:13: VAROBEL_NOTHING is read nowhere in the project",
    "README.md:15: no e2e group 'window_manger' in tests/e2e/e2e.py (it has: game "
    "window_manager)",
    "README.md:15: no e2e group 'games' in tests/e2e/e2e.py (it has: game window_manager)",
    "README.md:20: no e2e group 'keys' in tests/e2e/e2e.py (it has: game window_manager)",
    "README.md:25: no test 'exe_manifest' registered under tests/",
    "README.md:28: no e2e group 'gmae' in tests/e2e/e2e.py (it has: game window_manager)",
    "docs/guide.md:1: no such link target: ../NOTHING.md",
    "docs/guide.md:2: no e2e group 'modal' in tests/e2e/e2e.py (it has: game window_manager)",
]


def run(check, root):
    done = subprocess.run([sys.executable, check, "--root", str(root)], capture_output=True,
                          text=True, timeout=60)
    return done.returncode, done.stdout.splitlines()[:-1]


def main():
    check = sys.argv[1]
    failures = []
    with tempfile.TemporaryDirectory(prefix="varobel-docs-") as scratch:
        root = Path(scratch)
        for name, text in {**FILES, "README.md": README, "docs/guide.md": GUIDE}.items():
            (root / name).parent.mkdir(parents=True, exist_ok=True)
            (root / name).write_text(text, encoding="utf-8")
        # A document in the build folder is the build's, not the project's.
        (root / "build").mkdir()
        (root / "build" / "notes.md").write_text("`scripts/nothing.sh`\n", encoding="utf-8")

        status, reported = run(check, root)
        if status != 1 or sorted(reported) != sorted(EXPECTED):
            missed = [f for f in EXPECTED if f not in reported]
            extra = [f for f in reported if f not in EXPECTED]
            failures.append(f"on the wrong references: exit {status}; missed {missed}; "
                            f"reported besides {extra}")

        # The same documents with the wrong references mended: nothing to report.
        for name in ["scripts/tset.sh", "scripts/wine-session.sh", "docs/gone.png",
                     "docs/other.md", "src/a.cpp", "NOTHING.md"]:
            (root / name).write_text("", encoding="utf-8")
        (root / "scripts/run.sh").write_text("$VAROBEL_NOTHING\n", encoding="utf-8")
        (root / "tests/exe/CMakeLists.txt").write_text(
            "add_test(NAME exe_imports COMMAND x)\nadd_test(NAME exe_manifest COMMAND y)\n",
            encoding="utf-8")
        (root / "tests/e2e/e2e.py").write_text(
            'GROUPS = {"game": 1, "window_manager": 2, "gmae": 3, "window_manger": 4,\n'
            '          "games": 5, "keys": 6, "modal": 7}\n', encoding="utf-8")
        status, reported = run(check, root)
        if status != 0 or reported:
            failures.append(f"on the mended tree: exit {status}, reported {reported}")
    for failure in failures:
        print("FAIL ", failure)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
