"""Scenarios of the window at a DPI set above 96 in Wine (what winecfg's screen resolution
writes): the program, aware of the DPI, draws itself at it; its rectangles are scaled, every
text stands whole in its control and is as sharp as the fonts are drawn, not a scaled picture;
the answer box is drawn at that DPI too."""

import math
import subprocess
from collections import Counter

from harness import (SCRIPTS, Session, check, end_wine_server, expect_equal, run_command,
                     run_quietly, wine_environment, wine_major)
import texts as T

DESKTOP_KEY = r"HKCU\Control Panel\Desktop"

# Written down per DPI on a 1920 x 1080 screen: the window's outer rectangle (x, y, w, h),
# centred with its scaled size, and each control's rectangle in the client area.
EXPECTED = {
    96: ((785, 471, 350, 137), {
        T.LABEL: (24, 16, 152, 24), T.NEXT_BUTTON: (208, 64, 96, 24),
        T.EDIT_BOX: (40, 56, 144, 24), T.GUESS_BUTTON: (208, 24, 96, 24)}),
    144: ((697, 437, 525, 206), {
        T.LABEL: (36, 24, 228, 36), T.NEXT_BUTTON: (312, 96, 144, 36),
        T.EDIT_BOX: (60, 84, 216, 36), T.GUESS_BUTTON: (312, 36, 144, 36)}),
    192: ((610, 403, 700, 274), {
        T.LABEL: (48, 32, 304, 48), T.NEXT_BUTTON: (416, 128, 192, 48),
        T.EDIT_BOX: (80, 112, 288, 48), T.GUESS_BUTTON: (416, 48, 192, 48)}),
}

# The answer box's text, one line of the message font, is this many pixels high (at least, at
# most) per DPI. Measured: Wine 8 14 / 21 / 28, Wine 10 13 / 21 / 27; a 96-DPI box that Wine 10
# scales has 19 at 144 and 26 at 192.
ANSWER_TEXT_HEIGHT = {96: (12, 16), 144: (20, 24), 192: (27, 32)}

# How far in from a control's outer edge its inside begins, as the control draws it: the label
# has no border, a push button a raised edge two pixels wide.
TEXT_CONTROLS = [(T.LABEL, "the label", 0), (T.GUESS_BUTTON, "the guess button", 2),
                 (T.NEXT_BUTTON, "the next-number button", 2)]
EDGE_BAND = 2  # pixels of each inner edge that must show no ink

PICTURE_DPI = 144  # the README's picture of a high-DPI window

# Sharpness: the mean width of the text's edges, in pixels (edge_width). Wine smooths the
# glyphs' edges over about two pixels at 96 and over one and a half where it draws the fonts at
# 144 or 192; a 96-DPI picture that the platform scales turns each edge into a ramp as wide as
# the scale and more. Measured under Wine 10, the label / the guess button / the next-number
# button: at 96, 2.15 / 2.27 / 2.41; the game unaware of the DPI, its picture scaled, 4.05 /
# 4.75 / 4.64 at 144 and 4.69 / 5.74 / 5.49 at 192; drawn by the game at the DPI, 1.60 / 1.68 /
# 1.65 at 144 and 1.58 / 1.69 / 1.60 at 192, as under Wine 8.
SHARP_EDGES = 3.0  # at most, for each text


# -- the prefix's DPI -----------------------------------------------------------------------------

def _wine(env, *args, check_rc=True):
    return run_quietly(["wine", *args], env, check=check_rc)


def read_log_pixels(env):
    """The LogPixels value of the prefix (REG_DWORD), or None where there is none."""
    for line in _wine(env, "reg", "query", DESKTOP_KEY, "/v", "LogPixels",
                      check_rc=False).splitlines():
        words = line.split()
        if len(words) == 3 and words[0] == "LogPixels" and words[1] == "REG_DWORD":
            return int(words[2], 0)
    return None


def write_log_pixels(env, dpi):
    """Sets (or, with None, deletes) LogPixels. Wine's processes read it as they start, and the
    desktop's process lives as long as the server: so the value is written with a server of its
    own, which is then waited out (it saves the registry as it ends), and the next session's
    server starts with it."""
    end_wine_server(env)
    if dpi is None:
        _wine(env, "reg", "delete", DESKTOP_KEY, "/v", "LogPixels", "/f", check_rc=False)
    else:
        _wine(env, "reg", "add", DESKTOP_KEY, "/v", "LogPixels", "/t", "REG_DWORD",
              "/d", str(dpi), "/f")
    run_command(["wineserver", "-w"], env, timeout=120)


# -- reading the screen ---------------------------------------------------------------------------

def text_fault(pixels, inset, what):
    """Inside the control's border (`inset` pixels in), its background is the commonest colour;
    ink is any other. There must be ink (the text), and none on the inside's four edges: what
    is wrong, or None."""
    inside = [row[inset:len(row) - inset] for row in pixels[inset:len(pixels) - inset]]
    background = Counter(p for row in inside for p in row).most_common(1)[0][0]
    if not any(p != background for row in inside for p in row):
        return f"{what} shows no text"
    h, w = len(inside), len(inside[0])
    bands = {
        "top": [inside[y][x] for y in range(EDGE_BAND) for x in range(w)],
        "bottom": [inside[y][x] for y in range(h - EDGE_BAND, h) for x in range(w)],
        "left": [inside[y][x] for y in range(h) for x in range(EDGE_BAND)],
        "right": [inside[y][x] for y in range(h) for x in range(w - EDGE_BAND, w)],
    }
    touched = [side for side, band in bands.items() if any(p != background for p in band)]
    return f"{what}: ink on its inner {'/'.join(touched)} edge" if touched else None


# -- the cases ------------------------------------------------------------------------------------

def luminance(p):
    return (299 * ((p >> 16) & 0xFF) + 587 * ((p >> 8) & 0xFF) + 114 * (p & 0xFF)) / 1000


def edge_width(pixels, inset):
    """The mean width in pixels of the text's edges inside the control (`inset` pixels in from
    its outer edge), along rows and columns of luminance: an edge from the background to the
    text's colour spread over w pixels steps w times by span / w, so the span times the steps'
    sum over the sum of their squares is w. None where the control shows no text."""
    rows = [[luminance(p) for p in row[inset:len(row) - inset]]
            for row in pixels[inset:len(pixels) - inset]]
    flat = [v for row in rows for v in row]
    background = Counter(flat).most_common(1)[0][0]
    span = max(abs(v - background) for v in flat)
    steps = [abs(row[x + 1] - row[x]) for row in rows for x in range(len(row) - 1)]
    steps += [abs(rows[y + 1][x] - rows[y][x]) for y in range(len(rows) - 1)
              for x in range(len(rows[0]))]
    squares = sum(d * d for d in steps)
    return span * sum(steps) / squares if squares else None


def within(actual, expected, tolerance):
    return all(abs(a - e) <= tolerance for a, e in zip(actual, expected))


def rectangles_case(cases, dpi):
    def body():
        game = cases.game
        info = game.info()
        expect_equal(info["dpi"], dpi, "the screen's DPI")
        expect_equal(info["windowDpi"], dpi, "the DPI the window is drawn for")
        outer, controls = EXPECTED[dpi]
        tolerance = 0 if dpi == 96 else 1
        measured = (info["x"], info["y"], info["w"], info["h"])
        frame = (info["clientX"] - info["x"], info["clientY"] - info["y"],
                 info["x"] + info["w"] - info["clientX"] - info["clientW"],
                 info["y"] + info["h"] - info["clientY"] - info["clientH"])
        print(f"      {dpi} DPI (the window drawn for {info['windowDpi']}): outer {measured}, "
              f"client {info['clientW']}x{info['clientH']}, "
              f"frame left/top(with caption)/right/bottom {frame}", flush=True)
        found = game.controls(fresh=True)
        inside = {}
        for control_id in controls:
            c = found[control_id]
            inside[control_id] = (c["x"] - info["clientX"], c["y"] - info["clientY"],
                                  c["w"], c["h"])
        print(f"      {dpi} DPI: controls in the client area {inside}", flush=True)
        wrong = [] if within(measured, outer, tolerance) else [
            f"outer rectangle {measured}, expected {outer}"]
        wrong += [f"control {control_id} at {inside[control_id]}, expected {expected}"
                  for control_id, expected in controls.items()
                  if not within(inside[control_id], expected, tolerance)]
        check(not wrong, f"within {tolerance} px: {'; '.join(wrong)}")
    return body


def texts_case(cases, dpi):
    def body():
        game = cases.game
        if dpi == PICTURE_DPI:  # as the README's first picture: the focus on the guess button
            info = game.info()
            name = f"window-{dpi}dpi.png"
            cases.session.screenshot(cases.args.out / name,
                                     (info["x"], info["y"], info["w"], info["h"]))
            check((cases.args.out / name).stat().st_size > 1000, f"{name} is empty")
        # The focus goes to the edit box, so that no button draws a focus rectangle.
        game.session.key("Tab")
        game.wait_focus(T.EDIT_BOX)
        found = game.controls(fresh=True)
        faults = []
        for control_id, what, inset in TEXT_CONTROLS:
            c = found[control_id]
            rect = (c["x"], c["y"], c["w"], c["h"])
            faults.append(text_fault(cases.session.pixels(rect), inset, what))
        faults = [fault for fault in faults if fault]
        check(not faults, f"texts not whole at {dpi} DPI: {'; '.join(faults)}")
    return body


def sharpness_case(cases, dpi):
    def body():
        game = cases.game
        game.wait_focus(T.EDIT_BOX)  # as the texts' case left it: no focus rectangle on a button
        found = game.controls(fresh=True)
        widths = {}
        for control_id, what, inset in TEXT_CONTROLS:
            c = found[control_id]
            widths[what] = edge_width(cases.session.pixels((c["x"], c["y"], c["w"], c["h"])),
                                      inset)
            check(widths[what] is not None, f"{what} shows no text")
        print(f"      {dpi} DPI: the texts' edges "
              f"{' / '.join(f'{what} {w:.2f}' for what, w in widths.items())} px", flush=True)
        blurred = [f"{what} {w:.2f} px" for what, w in widths.items() if w > SHARP_EDGES]
        check(not blurred, f"at {dpi} DPI edges wider than {SHARP_EDGES} px ({', '.join(blurred)}):"
              " a scaled picture, not fonts drawn at the DPI")
    return body


def answer_box_case(cases, dpi):
    def body():
        game = cases.game
        game.enter_typed("50", b"50")
        game.click_control(T.GUESS_BUTTON)
        expect_equal(game.answer(), T.TOO_LARGE, "the answer")
        box = game.boxes()[0]
        message = box["messageRect"]
        check(message is not None, "the answer box has no message text")
        print(f"      {dpi} DPI: the answer box {box['w']}x{box['h']} drawn for {box['dpi']}, "
              f"its text {message['w']}x{message['h']}", flush=True)
        expect_equal(box["dpi"], dpi, "the DPI the answer box is drawn for")
        low, high = ANSWER_TEXT_HEIGHT[dpi]
        check(low <= message["h"] <= high,
              f"the answer's text is {message['h']} pixels high, not {low} to {high}: not "
              f"drawn at {dpi} DPI")
        # The text's static control, and a margin of the box around it: text inside, none in
        # the margin (a text cut by its control would reach its edge).
        rect = (message["x"] - 2, message["y"] - 2, message["w"] + 4, message["h"] + 4)
        pixels = cases.session.pixels(rect)
        fault = text_fault(pixels, 0, "the answer's text")
        check(fault is None, f"at {dpi} DPI {fault}")
        game.dismiss()
    return body


def guess_case(cases):
    def body():
        game = cases.game
        game.enter_typed("41", b"41")
        game.expect_answer(T.CORRECT)
        expect_equal(game.end(), 0, "exit code")
    return body


def group_dpi(cases):
    env = wine_environment(cases.args.prefix.resolve())
    run_quietly([SCRIPTS / "wine-prefix.sh"], env, timeout=300)
    before = read_log_pixels(env)  # put back at the end, for the groups that share the prefix
    print(f"      LogPixels before the group: {before}", flush=True)
    try:
        for dpi in EXPECTED:
            write_log_pixels(env, dpi)
            with Session(cases.args.prefix, cases.args.probe) as session:
                cases.session = session
                cases.fresh_game()
                cases.run(f"at {dpi} DPI the rectangles are the described ones scaled",
                          rectangles_case(cases, dpi), fresh_after_failure=False)
                cases.run(f"at {dpi} DPI the label's and the buttons' texts stand whole",
                          texts_case(cases, dpi), fresh_after_failure=False)
                cases.run(f"at {dpi} DPI the texts are as sharp as fonts drawn at that DPI",
                          sharpness_case(cases, dpi), fresh_after_failure=False)
                cases.run(f"at {dpi} DPI the answer box's text stands whole, drawn at that DPI",
                          answer_box_case(cases, dpi), fresh_after_failure=False)
                cases.run(f"at {dpi} DPI a guess is answered right and Esc ends with 0",
                          guess_case(cases), fresh_after_failure=False)
    finally:
        write_log_pixels(env, before)
