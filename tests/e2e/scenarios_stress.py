"""Scenarios of endurance, and the README's pictures."""

from harness import check, expect_equal, poll
import texts as T


# -- robustness: many guesses, a long paste -------------------------------------------------------

def group_robustness(cases):
    game = cases.fresh_game()

    def many_guesses():
        # A long text makes every read of the box a sizeable copy, so a copy that is never
        # given back shows up in the process's memory (200 x 10 KB).
        digits = b"1234567890" * 1000
        game.enter_pasted(digits)
        game.session.key("shift+Tab")
        game.wait_focus(T.GUESS_BUTTON)

        def guess():
            game.session.key("space")
            poll(game.boxes, "an answer box")
            game.session.key("Return")
            poll(lambda: not game.boxes() and game.focus_id() == T.GUESS_BUTTON,
                 "the box to close")
        for _ in range(20):  # let caches and the heap settle first
            guess()
        before = game.ask("mem")
        for _ in range(200):
            guess()
        after = game.ask("mem")
        # Wine reports the process's private (anonymous) resident memory as its page-file use.
        grown = after["pagefile"] - before["pagefile"]
        print(f"      private memory {before['pagefile']} -> {after['pagefile']} bytes, "
              f"working set {before['workingSet']} -> {after['workingSet']}", flush=True)
        check(grown < 1_000_000, f"private memory grew by {grown} bytes over 200 guesses")
        expect_equal(game.edit_text(), digits, "the edit box's text after 200 guesses")
    cases.run("200 guesses in a row leave the memory flat", many_guesses)

    def long_paste():
        # Wine's own edit control takes time quadratic in the length to take a paste (100 KB:
        # over a minute, also in a bare EDIT control), so the text is 30 KB, not megabytes.
        unit, count = b"1234567890", 3000
        cases.game.clear_edit()
        check(cases.game.ask("clip", unit.hex(), count)["ok"], "could not fill the clipboard")
        cases.game.click_control(T.EDIT_BOX)
        cases.game.wait_focus(T.EDIT_BOX)
        cases.game.session.key("ctrl+v")
        poll(lambda: cases.game.ask("text", T.EDIT_BOX)["len"] == len(unit) * count,
             "the pasted text in the edit box", timeout=60)
        cases.game.click_control(T.GUESS_BUTTON)
        expect_equal(cases.game.answer(timeout=30), T.TOO_SMALL, "answer to 30 KB of digits")
        cases.game.dismiss("enter")
    cases.run("a long pasted text is answered", long_paste)
    cases.run("the game still ends with exit code 0",
              lambda: expect_equal(cases.game.end(), 0, "exit code"))


# -- pictures: the README's screenshots -----------------------------------------------------------

def group_pictures(cases):
    out = cases.args.out
    game = cases.fresh_game()

    def pictures():
        game.enter_typed("50", b"50")
        game.session.key("shift+Tab")
        game.wait_focus(T.GUESS_BUTTON)
        info = game.info()
        window = (info["x"], info["y"], info["w"], info["h"])
        cases.session.screenshot(out / "window.png", window)
        game.session.key("space")
        expect_equal(game.answer(), T.TOO_LARGE, "answer to 50")
        box = game.boxes()[0]
        left, top = min(window[0], box["x"]), min(window[1], box["y"])
        right = max(window[0] + window[2], box["x"] + box["w"])
        bottom = max(window[1] + window[3], box["y"] + box["h"])
        cases.session.screenshot(out / "answer.png", (left, top, right - left, bottom - top))
        game.dismiss("enter")
        for name in ["window.png", "answer.png"]:
            check((out / name).stat().st_size > 1000, f"{name} is empty")
    cases.run("screenshots of the window and of an answer", pictures)
    cases.run("the game still ends with exit code 0",
              lambda: expect_equal(cases.game.end(), 0, "exit code"))

    def english_window():
        game = cases.fresh_game(locale="en_US.UTF-8")
        game.session.key("Tab")
        game.wait_focus(T.EDIT_BOX)
        game.session.key("shift+Tab")
        game.wait_focus(T.GUESS_BUTTON)
        info = game.info()
        cases.session.screenshot(out / "window-en.png", (info["x"], info["y"], info["w"], info["h"]))
        check((out / "window-en.png").stat().st_size > 1000, "window-en.png is empty")
        expect_equal(game.end(), 0, "exit code")
    cases.run("a screenshot of the window under an English system locale", english_window)
