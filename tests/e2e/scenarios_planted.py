"""Nothing that lies beside the game is loaded into it.

A library of the tests' own, named like one that the platform loads at run time (the theme
library, loaded when the first window is made), lies beside a copy of the program, and Wine is
told to prefer such a file to its own, as Windows does for a library outside its KnownDLLs. The
library leaves a marker file beside itself when anything loads it. A plain window program shows
that the trap works; the game must play, end with 0 and leave no marker.

Wine 10's user32 loads the theme library by name as it starts, before any line of the program
that imports it has run, from the program's folder first: no program can keep it out there. The
control shows it: the plain program, its library search restricted at its first line as the
game restricts its own, gets the library under Wine 10 and not under Wine 8. The game must get
it exactly where the control does."""

import shutil
import tempfile
from pathlib import Path

from harness import Failure, Program, check, expect_equal, poll, wine_major
import texts as T

LIBRARY_NAME = "uxtheme.dll"
MARKER_NAME = "planted-library-was-loaded.txt"
PLAIN_CAPTION = b"Varobel baseline"


def prefer_native(session):
    """Wine's overrides of the session, and the planted library's name preferred as native."""
    return {"WINEDLLOVERRIDES": session.env["WINEDLLOVERRIDES"] + ";uxtheme=n,b"}


def planted_folder(cases, scratch: Path, name: str, program: Path) -> Path:
    """A folder holding a copy of the program and the planted library; returns the copy."""
    folder = scratch / name
    folder.mkdir()
    shutil.copy(cases.args.planted_library, folder / LIBRARY_NAME)
    return Path(shutil.copy(program, folder / program.name))


def marker_of(program: Path) -> Path:
    return program.parent / MARKER_NAME


def platform_loads_it_at_start(cases, scratch):
    """The control: whether the library gets into the plain program all the same when its
    search is restricted at its first line, which only the platform's start-up can do. Wine 8
    keeps it out; Wine 10's user32 loads it as it starts (with Wine's notepad alike)."""
    def body():
        program = planted_folder(cases, scratch, "restricted",
                                 Path(cases.args.restricted_program))
        run = Program(cases.session, program, PLAIN_CAPTION, cwd=program.parent,
                      env=prefer_native(cases.session))
        run.kill()  # its window is up: Wine 8 loads the library when the first window is made
        cases.platform_loads_it = marker_of(program).exists()
        expect_equal(cases.platform_loads_it, wine_major() >= 10,
                     "the library in the program that restricted its search")
    return body


def plain_program_loads_it(cases, scratch):
    def body():
        program = planted_folder(cases, scratch, "plain", Path(cases.args.plain_program))
        run = Program(cases.session, program, PLAIN_CAPTION, cwd=program.parent,
                      env=prefer_native(cases.session))
        try:
            poll(marker_of(program).exists, "the planted library's marker", timeout=10)
        finally:
            run.kill()
        loaded_into = marker_of(program).read_text(encoding="utf-8")
        check(program.name in loaded_into,
              f"the marker names {loaded_into!r}, not the plain program")
    return body


def game_does_not_load_it(cases, scratch):
    def body():
        program = planted_folder(cases, scratch, "game", Path(cases.exe).resolve())
        # Started from its own folder, as a double click in a downloads folder does.
        game = cases.fresh_game(cwd=program.parent, exe=program, env=prefer_native(cases.session))
        game.enter_typed("41", b"41")
        expect_equal(game.judge(), T.CORRECT, "answer to 41, the first secret")
        expect_equal(game.end(), 0, "exit code")
        loaded_into = (marker_of(program).read_text(encoding="utf-8").strip()
                       if marker_of(program).exists() else None)
        if not getattr(cases, "platform_loads_it", False):
            if loaded_into is not None:
                raise Failure(f"the planted library was loaded into {loaded_into!r}")
        else:  # as into the control, as the platform started the game
            check(loaded_into is not None and loaded_into.endswith(program.name),
                  f"the library got into the control, but the marker here says {loaded_into!r}")
    return body


def group_planted(cases):
    if not (cases.args.planted_library and cases.args.plain_program
            and cases.args.restricted_program):
        raise Failure("the planted group needs --planted-library, --plain-program and "
                      "--restricted-program")
    with tempfile.TemporaryDirectory(prefix="varobel-planted-") as scratch:
        scratch = Path(scratch)
        cases.run("a plain window program beside the library loads it (the trap works)",
                  plain_program_loads_it(cases, scratch), fresh_after_failure=False)
        cases.run("the same program, its library search restricted at its first line, gets "
                  "the library only where the platform loads it as it starts (Wine 10)",
                  platform_loads_it_at_start(cases, scratch), fresh_after_failure=False)
        cases.run("the game beside the library plays, ends with 0 and gets the library only as "
                  "the control does", game_does_not_load_it(cases, scratch),
                  fresh_after_failure=False)
        if cases.game:
            cases.game.program.kill()
