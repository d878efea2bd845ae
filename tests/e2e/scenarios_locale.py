"""The game under other system code pages, and in a dark colour scheme.

The game's texts are code page 936 bytes that it converts itself, so whatever code page Wine
gives the game's process (from its Unix locale), the window must show the real Chinese texts and
read a pasted full-width number right. The probe runs under code page 936 and reads the window's
Unicode texts through it, so it sees exactly what is shown."""

import tempfile
from collections import Counter
from pathlib import Path

from harness import Session, check, expect_equal
import scenarios_window
import texts as T

# Unix locale: the system code page Wine derives from it.
LOCALES = [
    ("zh_CN.UTF-8", 936),   # Simplified Chinese
    ("zh_TW.UTF-8", 950),   # Traditional Chinese
    ("en_US.UTF-8", 1252),  # English
    ("ja_JP.UTF-8", 932),   # Japanese
]


HT_CAPTION = 2


def glyphs(pixels):
    """The caption's text as the ink of each glyph, from left to right: the columns of the strip
    that hold ink (pixels far from the strip's commonest colour), in runs between empty ones."""
    background = Counter(p for row in pixels for p in row).most_common(1)[0][0]

    def grey(rgb):
        return ((rgb >> 16) * 299 + ((rgb >> 8) & 0xFF) * 587 + (rgb & 0xFF) * 114) // 1000
    ink = [tuple(abs(grey(row[x]) - grey(background)) > 60 for row in pixels)
           for x in range(len(pixels[0]))]
    runs, run = [], []
    for column in ink + [()]:
        if any(column):
            run.append(column)
        elif run:
            runs.append(tuple(run))
            run = []
    return runs


def caption_drawn_whole(game):
    """Where the caption's font has no glyph for a character, it draws the same empty box for
    each: two equal glyphs side by side, which the caption's text never has."""
    strip = game.hit(HT_CAPTION)
    rect = (strip["left"], strip["top"], strip["right"] - strip["left"] + 1,
            strip["bottom"] - strip["top"] + 1)
    runs = glyphs(game.session.pixels(rect))
    boxes = sum(1 for a, b in zip(runs, runs[1:]) if a == b and len(a) >= 5)
    check(len(runs) >= 20, f"the caption shows {len(runs)} glyphs")
    check(boxes == 0, f"the caption draws {boxes + 1} equal glyphs side by side, as boxes")


def play_under(cases, locale):
    def body():
        game = cases.fresh_game(locale=locale)
        expect_equal(bytes.fromhex(game.info()["text"]), T.CAPTION, "caption")
        caption_drawn_whole(game)
        shown = {c["id"]: bytes.fromhex(c["text"]) for c in game.controls().values()}
        expect_equal(shown[T.LABEL], T.LABEL_TEXT, "label")
        expect_equal(shown[T.GUESS_BUTTON], T.GUESS_TEXT, "guess button")
        expect_equal(shown[T.NEXT_BUTTON], T.NEXT_TEXT, "next-number button")
        # The first secret is 41: typed digits, then the same number pasted in full width.
        game.enter_typed("50", b"50")
        expect_equal(game.judge(), T.TOO_LARGE, "answer to a typed 50")
        game.enter_pasted(T.FULL_WIDTH_41)
        expect_equal(game.judge(), T.CORRECT, "answer to a pasted full-width 41")
        expect_equal(game.end(), 0, "exit code")
    return body


def group_locales(cases):
    for locale, code_page in LOCALES:
        cases.run(f"under {locale} (code page {code_page}): texts, answers, exit code",
                  play_under(cases, locale))
    # A folder whose name holds Chinese characters is the working directory on any code page.
    folder, name = scenarios_window.START_FOLDERS[-1]
    with tempfile.TemporaryDirectory(prefix="varobel-e2e-") as scratch:
        cases.run(f"under en_US.UTF-8, the working directory is {folder}/{name}",
                  scenarios_window.cwd_case(cases, folder, name, Path(scratch),
                                            locale="en_US.UTF-8"))


# A high-contrast-like scheme: black faces with white text, black windows with yellow text.
DARK_SCHEME = {"ButtonFace": "0 0 0", "ButtonText": "255 255 255",
               "Window": "0 0 0", "WindowText": "255 255 0"}
COLOURS_KEY = r"HKCU\Control Panel\Colors"


def label_readable(cases):
    def body():
        game = cases.fresh_game()
        label = game.controls(fresh=True)[T.LABEL]
        counts = cases.session.colours((label["x"], label["y"], label["w"], label["h"]))
        background = max(counts, key=counts.get)
        expect_equal(background, 0x000000, "the label's background (the scheme's face colour)")
        ink = sum(n for rgb, n in counts.items() if rgb != background)
        check(ink >= 50, f"the label's text cannot be told from its background ({ink} pixels)")
        expect_equal(game.end(), 0, "exit code")
    return body


def group_colours(cases):
    """Its own session, so that the scheme is set before Wine's first process reads it."""
    with Session(cases.args.prefix, cases.args.probe) as session:
        cases.session = session
        saved = {name: session.reg_query(COLOURS_KEY, name) for name in DARK_SCHEME}
        try:
            for name, value in DARK_SCHEME.items():
                session.reg_set(COLOURS_KEY, name, value)
            cases.run("in a dark scheme the label's text stands out", label_readable(cases),
                      fresh_after_failure=False)
        finally:
            if cases.game:
                cases.game.program.kill()
            for name, value in saved.items():
                session.reg_set(COLOURS_KEY, name, value)
