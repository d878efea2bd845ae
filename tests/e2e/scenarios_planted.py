"""Nothing that lies beside the game is loaded into it.

A library of the tests' own, named like one that the platform loads at run time (the theme
library, loaded when the first window is made), lies beside a copy of the program, and Wine is
told to prefer such a file to its own, as Windows does for a library outside its KnownDLLs. The
library leaves a marker file beside itself when anything loads it. A plain window program shows
that the trap works; the game must play, end with 0 and leave no marker."""

import shutil
import tempfile
from pathlib import Path

from harness import Failure, Program, check, expect_equal, poll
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
        if marker_of(program).exists():
            raise Failure("the planted library was loaded into "
                          f"{marker_of(program).read_text(encoding='utf-8').strip()!r}")
    return body


def group_planted(cases):
    if not cases.args.planted_library or not cases.args.plain_program:
        raise Failure("the planted group needs --planted-library and --plain-program")
    with tempfile.TemporaryDirectory(prefix="varobel-planted-") as scratch:
        scratch = Path(scratch)
        cases.run("a plain window program beside the library loads it (the trap works)",
                  plain_program_loads_it(cases, scratch), fresh_after_failure=False)
        cases.run("the game beside the library plays, ends with 0 and never loads it",
                  game_does_not_load_it(cases, scratch), fresh_after_failure=False)
        if cases.game:
            cases.game.program.kill()
