"""Scenarios on desktops that players have: beside another program's window, with and without
Wine's virtual desktop, and under a real window manager (openbox)."""

from pathlib import Path

from harness import Program, Session, check, expect_equal, poll
import texts as T

NEIGHBOUR = b"Neighbour"
NEIGHBOUR_UNTOUCHED = b"Neighbour 0"  # it counts the keys that reach it in its caption

# ShowWindow commands, as another program or a desktop shell sends them.
SW_SHOWMINIMIZED, SW_MINIMIZE, SW_SHOWMINNOACTIVE, SW_RESTORE = 2, 6, 7, 9

# One guess of each answer, each box closed both ways.
ROUNDS = [("5", T.TOO_SMALL, "ok"), ("50", T.TOO_LARGE, "enter"), ("41", T.CORRECT, "ok"),
          ("101", T.OUT_OF_RANGE, "enter"), ("7", T.TOO_SMALL, "enter"),
          ("99", T.TOO_LARGE, "ok"), ("41", T.CORRECT, "enter"), ("-1", T.OUT_OF_RANGE, "ok")]


def windows_prefix(cases) -> Path:
    """A prefix of its own for plain X windows: a prefix is made for one of the two ways."""
    prefix = Path(cases.args.prefix)
    return prefix.with_name(prefix.name + "-windows")


def neighbour_text(game) -> bytes:
    reply = game.ask("other", NEIGHBOUR.hex())
    check(reply["alive"], "the other program's window is gone")
    return bytes.fromhex(reply["text"])


def type_by_keys(game, digits):
    """From the guess button, keys only: Tab to the edit box, then the digits."""
    game.clear_edit()
    game.session.key("Tab")
    game.wait_focus(T.EDIT_BOX, "Tab to reach the edit box")
    game.session.type(digits)
    game.wait_edit_text(digits.encode())


def neighbour_rounds(cases, where):
    session = cases.session
    Program(session, cases.args.neighbour, NEIGHBOUR)
    game = cases.fresh_game()
    check(game.info()["foreground"], "the game, started last, is not the foreground window")

    for digits, verdict, how in ROUNDS:
        def body(digits=digits, verdict=verdict, how=how):
            type_by_keys(game, digits)
            game.click_control(T.GUESS_BUTTON)
            expect_equal(T.describe(game.answer()), T.describe(verdict), f"answer to {digits}")
            game.dismiss(how)
            info = game.info()
            check(info["foreground"], "the foreground window after the box is "
                  f"{bytes.fromhex(info['foregroundText'])!r}, not the game")
            expect_equal(neighbour_text(game), NEIGHBOUR_UNTOUCHED, "the other program's caption")
        cases.run(f"{where}: after the answer to {digits} closes by {how}, the game has the "
                  "foreground", body, fresh_after_failure=False)

    def keys_after_the_last_box():
        type_by_keys(game, "12")
        expect_equal(neighbour_text(game), NEIGHBOUR_UNTOUCHED, "the other program's caption")
        expect_equal(game.end(), 0, "exit code")
    cases.run(f"{where}: keys reach the edit box after the last box; Esc ends with 0",
              keys_after_the_last_box, fresh_after_failure=False)


def group_neighbour(cases):
    for where, prefix, virtual in [("virtual desktop", cases.args.prefix, True),
                                   ("plain X windows", windows_prefix(cases), False)]:
        with Session(prefix, cases.args.probe, virtual_desktop=virtual) as session:
            cases.session = session
            neighbour_rounds(cases, where)


# -- a real window manager ------------------------------------------------------------------------

def minimise_and_restore(game, minimise, restore):
    """Types 12 into the edit box, minimises and restores the window, types 3: 123."""
    def body():
        type_by_keys(game, "12")
        minimise()
        poll(lambda: game.info()["iconic"], "the window to be minimised", timeout=5)
        restore()
        poll(lambda: not game.info()["iconic"], "the window to be restored", timeout=5)
        game.wait_focus(T.EDIT_BOX, "the focus back in the edit box after the restore")
        game.session.type("3")
        game.wait_edit_text(b"123")
        game.session.key("shift+Tab")
        game.wait_focus(T.GUESS_BUTTON)
    return body


def group_window_manager(cases):
    with Session(windows_prefix(cases), cases.args.probe, virtual_desktop=False,
                 window_manager=True) as session:
        cases.session = session
        game = cases.fresh_game()
        window = session.x_window(T.CAPTION_PREFIX.decode())

        cases.run("minimised and restored by the window manager, the edit box keeps the focus",
                  minimise_and_restore(
                      game, lambda: session.xdotool("windowminimize", "--sync", window),
                      lambda: session.xdotool("windowactivate", "--sync", window)),
                  fresh_after_failure=False)
        for name, command in [("SW_MINIMIZE", SW_MINIMIZE),
                              ("SW_SHOWMINIMIZED", SW_SHOWMINIMIZED),
                              ("SW_SHOWMINNOACTIVE", SW_SHOWMINNOACTIVE)]:
            cases.run(f"ShowWindow {name} and SW_RESTORE from another program: the edit box "
                      "keeps the focus",
                      minimise_and_restore(game, lambda c=command: game.ask("show", c),
                                           lambda: game.ask("show", SW_RESTORE)),
                      fresh_after_failure=False)

        def closed_by_the_window_manager():
            session.xdotool("windowactivate", "--sync", window)
            session.key("alt+F4")
            expect_equal(game.exit_code(), 0, "exit code")
        cases.run("Alt+F4 through the window manager ends the game with exit code 0",
                  closed_by_the_window_manager, fresh_after_failure=False)
