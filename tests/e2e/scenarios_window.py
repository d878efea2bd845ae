"""Scenarios of the window: keyboard and focus, the open answer box, the ways to end, the frame,
the placement on several screens and the working directory."""

import shutil
import tempfile
from pathlib import Path

from harness import Session, check, expect_equal, poll
from game import (HT_CAPTION, HT_CLOSE, HT_MINBUTTON, HT_SYSMENU, WS_CAPTION, WS_MAXIMIZEBOX,
                  WS_MINIMIZEBOX, WS_SYSMENU, WS_THICKFRAME)
import texts as T


# -- keys: keyboard and focus ---------------------------------------------------------------------

def group_keys(cases):
    cases.fresh_game()
    session = cases.session

    def start_focus():
        focus = cases.game.focus()
        expect_equal(focus.get("id"), T.GUESS_BUTTON, "focused control at start")
        expect_equal(focus.get("class"), "Button", "class of the focused control")
        expect_equal(bytes.fromhex(focus.get("text", "")), T.GUESS_TEXT, "its text")
        check(focus["targetActive"], "the main window is not the active window")
    cases.run("the focus starts on the guess button", start_focus)

    def space_judges_empty_box():
        session.key("space")
        expect_equal(cases.game.answer(), T.TOO_SMALL, "answer to the empty box")
        cases.game.dismiss("enter")
        # Keys work at once after an answer.
        session.key("Tab")
        cases.game.wait_focus(T.EDIT_BOX)
    cases.run("Space judges the empty box; keys work right after", space_judges_empty_box)

    cycle = [T.GUESS_BUTTON, T.EDIT_BOX, T.NEXT_BUTTON]
    for key, step in [("Tab", 1), ("shift+Tab", -1)]:
        def body(key=key, step=step):
            cases.game.click_control(T.GUESS_BUTTON)  # a real click: a box to close
            cases.game.answer()
            cases.game.dismiss("enter")
            seen = []
            for n in range(1, 7):
                session.key(key)
                expected = cycle[(n * step) % 3]
                cases.game.wait_focus(expected, f"{key} #{n} to reach control {expected}")
                seen.append(cases.game.focus_id())
            check(T.LABEL not in seen, "the label took the focus")
        cases.run(f"{key} cycles guess -> edit -> next", body)

    def enter_does_nothing():
        cases.game.enter_typed("5", b"5")
        for focused, after_tab in zip(cycle[1:] + cycle[:1], cycle[2:] + cycle[:2]):
            # Return then Tab: once the Tab has moved the focus, the Return has been handled.
            cases.game.wait_focus(focused)
            session.key("Return", "Tab")
            cases.game.wait_focus(after_tab, f"Tab after Return on control {focused}")
            check(not cases.game.boxes(), f"Return on control {focused} opened a box")
            expect_equal(cases.game.edit_text(), b"5", f"edit box after Return on {focused}")
        # Return on the next-number button drew nothing: 41 is still the secret.
        cases.game.enter_typed("41", b"41")
        cases.game.expect_answer(T.CORRECT)
    cases.run("Enter does nothing on any control", enter_does_nothing)

    def label_click_keeps_the_focus():
        cases.game.enter_typed("7", b"7")
        cases.game.click_control(T.LABEL)
        # Input is handled in order: Tab goes on from the edit box only if the click left it there.
        session.key("Tab")
        cases.game.wait_focus(T.NEXT_BUTTON, "Tab after the label click to go on from the edit box")
    cases.run("a click on the label leaves the focus where it was", label_click_keeps_the_focus)

    def minimise_and_restore():
        game = cases.game
        game.enter_typed("1", b"1")
        session.key("alt+space")
        poll(lambda: game.focus()["menu"], "the system menu to open", timeout=5)
        session.key("n")  # Minimise
        poll(lambda: game.info()["iconic"], "the window to be minimised", timeout=5)
        game.restore()
        game.wait_focus(T.EDIT_BOX, "the focus back in the edit box after restoring")
        session.type("2")
        game.wait_edit_text(b"12")
    cases.run("after minimise and restore the edit box has the focus and takes digits",
              minimise_and_restore)
    cases.run("the game still ends with exit code 0",
              lambda: expect_equal(cases.game.end(), 0, "exit code"))


# -- modal: while a box is open -------------------------------------------------------------------

def group_modal(cases):
    cases.fresh_game()

    def clicks_do_nothing():
        game = cases.game
        close = game.hit(HT_CLOSE)
        targets = [game.centre(T.GUESS_BUTTON), game.centre(T.NEXT_BUTTON),
                   (close["x"], close["y"])]
        game.session.key("space")
        game.answer()
        for x, y in targets:
            game.session.click(x, y)
        # Input is handled in order: once Enter has closed the box, the clicks were handled.
        game.dismiss("enter")
        check(game.info()["alive"], "the main window is gone")
        check(not game.boxes(), "a click queued behind the box opened another one")
        # The next-number click did not draw: the secret is still the first one.
        game.enter_typed("41", b"41")
        game.expect_answer(T.CORRECT)
    cases.run("clicks on the buttons and the close box do nothing while a box is open",
              clicks_do_nothing)
    cases.run("the game still ends with exit code 0",
              lambda: expect_equal(cases.game.end(), 0, "exit code"))


# -- ending: the ways out, and the frame ----------------------------------------------------------

SEM_FAILCRITICALERRORS, SEM_NOOPENFILEERRORBOX = 0x0001, 0x8000


def close_by_esc_with_text(game):
    game.enter_typed("12", b"12")
    game.session.key("Escape")


def close_by_alt_f4(game):
    game.session.key("alt+F4")


def close_by_close_box(game):
    close = game.hit(HT_CLOSE)
    game.session.click(close["x"], close["y"])


def close_by_system_menu(game):
    game.session.key("alt+space")
    poll(lambda: game.focus()["menu"], "the system menu to open", timeout=5)
    game.session.key("c")


def close_by_system_menu_click(game):
    menu = game.hit(HT_SYSMENU)
    game.session.click(menu["x"], menu["y"])
    poll(lambda: game.focus()["menu"], "the system menu to open", timeout=5)
    game.session.key("c")


CLOSINGS = [
    ("Esc while the edit box holds text", close_by_esc_with_text),
    ("Alt+F4", close_by_alt_f4),
    ("a click on the close box", close_by_close_box),
    ("Alt+Space, C (system menu)", close_by_system_menu),
    ("a click on the system menu icon, C", close_by_system_menu_click),
]


def group_ending(cases):
    for name, close in CLOSINGS:
        def body(close=close):
            game = cases.fresh_game()
            close(game)
            expect_equal(game.exit_code(), 0, "exit code")
        cases.run(f"{name} ends the process with exit code 0", body, fresh_after_failure=False)

    game = cases.fresh_game()

    def texts():
        controls = game.controls(fresh=True)
        shown = [bytes.fromhex(controls[c]["text"]) for c in (T.LABEL, T.NEXT_BUTTON)]
        expect_equal(shown, [T.LABEL_TEXT, T.NEXT_TEXT], "texts of the label and the button")
    cases.run("the label and the next-number button show their texts", texts,
              fresh_after_failure=False)

    def error_mode():
        mode = game.ask("errormode")["mode"]
        check(mode & SEM_FAILCRITICALERRORS, "SEM_FAILCRITICALERRORS is not set")
        check(mode & SEM_NOOPENFILEERRORBOX, "SEM_NOOPENFILEERRORBOX is not set")
    cases.run("start-up added both error-mode flags", error_mode, fresh_after_failure=False)

    def styles():
        style = game.info()["style"]
        check(style & WS_CAPTION == WS_CAPTION and style & WS_SYSMENU, "caption or system menu")
        check(style & WS_MINIMIZEBOX, "no minimise box")
        check(not style & WS_THICKFRAME, "a sizing frame (WS_THICKFRAME)")
        check(not style & WS_MAXIMIZEBOX, "a maximise box (WS_MAXIMIZEBOX)")
    cases.run("frame styles: fixed, minimisable, not maximisable", styles,
              fresh_after_failure=False)

    def size_stays(action, what):
        def body():
            before = game.info()
            action(before)
            # Under Wine a press on the frame as the first mouse action leaves the keyboard
            # dead until the next click (the baseline program shows the same); a click on the
            # label does nothing of its own.
            game.click_control(T.LABEL)
            game.sync()
            after = game.info()
            expect_equal((after["w"], after["h"]), (before["w"], before["h"]), f"size after {what}")
            check(not after["zoomed"], f"the window is maximised after {what}")
        return body

    def drag_frame(r):
        game.session.drag((r["x"] + r["w"] - 1, r["y"] + r["h"] // 2),
                          (r["x"] + r["w"] + 60, r["y"] + r["h"] // 2 + 40))
        game.session.drag((r["x"] + r["w"] - 1, r["y"] + r["h"] - 1),
                          (r["x"] + r["w"] + 50, r["y"] + r["h"] + 50))

    def double_click_caption(_):
        caption = game.hit(HT_CAPTION)
        game.session.click(caption["x"], caption["y"], count=2)

    cases.run("a drag on the frame leaves the size", size_stays(drag_frame, "a frame drag"),
              fresh_after_failure=False)
    cases.run("a double click on the caption leaves the size",
              size_stays(double_click_caption, "a caption double click"),
              fresh_after_failure=False)

    def move():
        before = game.info()
        caption = game.hit(HT_CAPTION)
        game.session.drag((caption["x"], caption["y"]), (caption["x"] - 70, caption["y"] + 45))
        poll(lambda: game.info()["x"] == before["x"] - 70, "the window to move", timeout=5)
        after = game.info()
        expect_equal((after["x"], after["y"], after["w"], after["h"]),
                     (before["x"] - 70, before["y"] + 45, before["w"], before["h"]),
                     "rectangle after dragging the caption")
    cases.run("a drag on the caption moves the window", move, fresh_after_failure=False)

    def minimise():
        before = game.info()
        button = game.hit(HT_MINBUTTON)
        game.session.click(button["x"], button["y"])
        poll(lambda: game.info()["iconic"], "the window to be minimised", timeout=5)
        game.restore()
        after = game.info()
        expect_equal((after["x"], after["y"], after["w"], after["h"]),
                     (before["x"], before["y"], before["w"], before["h"]),
                     "rectangle after minimise and restore")
    cases.run("the minimise box minimises; restoring keeps the place", minimise,
              fresh_after_failure=False)
    cases.run("the game still ends with exit code 0",
              lambda: expect_equal(game.end(), 0, "exit code"), fresh_after_failure=False)


# -- placement: screens, and the working directory ------------------------------------------------

PLACEMENTS = [((1920, 1080), (785, 471)), ((1366, 768), (508, 315)), ((800, 600), (225, 231))]

# 誠's second byte in code page 936 is 0x5C, the backslash: a byte-wise search for the last
# separator would cut the file name inside it.
START_FOLDERS = [  # (folder to copy the exe into or None, the exe's name there)
    (None, None),
    ("\u731c\u6570\u6e38\u620f", "varobel.exe"),  # 猜数游戏
    ("\u731c\u6570\u6e38\u620f", "\u731c\u6570\u8aa0.exe"),  # 猜数游戏, 猜数誠.exe
]


def placement_case(cases, position):
    def body():
        game = cases.fresh_game()
        info = game.info()
        expect_equal((info["x"], info["y"], info["w"], info["h"]), (*position, 350, 137),
                     "outer rectangle")
        check(not info["iconic"] and not info["zoomed"], "the window is not in the normal state")
        expect_equal(game.end(), 0, "exit code")
    return body


def cwd_case(cases, folder, name, scratch, locale=None):
    def body():
        elsewhere = scratch / "elsewhere"
        elsewhere.mkdir(exist_ok=True)
        exe = Path(cases.exe).resolve()
        if folder:
            (scratch / folder).mkdir(exist_ok=True)
            exe = shutil.copy(exe, scratch / folder / name)
        game = cases.fresh_game(cwd=elsewhere, exe=exe, locale=locale)
        cwd = bytes.fromhex(game.ask("cwd")["cwd"]).decode()
        expected = "Z:" + str(Path(exe).parent).replace("/", "\\") + "\\"
        expect_equal(cwd.lower(), expected.lower(), "working directory")
        expect_equal(game.end(), 0, "exit code")
    return body


def group_placement(cases):
    for screen, position in PLACEMENTS:
        with Session(cases.args.prefix, cases.args.probe, screen) as session:
            cases.session = session
            cases.run(f"placement on {screen[0]}x{screen[1]} at {position}",
                      placement_case(cases, position), fresh_after_failure=False)
            if screen != (1920, 1080):
                continue
            with tempfile.TemporaryDirectory(prefix="varobel-e2e-") as scratch:
                for folder, name in START_FOLDERS:
                    where = f"{folder}/{name}" if folder else "its build folder"
                    cases.run(f"started elsewhere, the working directory is {where}",
                              cwd_case(cases, folder, name, Path(scratch)),
                              fresh_after_failure=False)
                if cases.game:
                    cases.game.program.kill()
