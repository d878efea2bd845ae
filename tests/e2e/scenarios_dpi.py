"""Scenarios of the window at a DPI set above 96 in Wine (what winecfg's screen resolution
writes): the program scales its own rectangles, and every text stands whole in its control."""

import math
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

# How far in from a control's outer edge its inside begins, as the control draws it: the label
# has no border, a push button a raised edge two pixels wide. Where the platform scales the
# window's picture, the edge is scaled with it, and smoothed by one pixel more.
TEXT_CONTROLS = [(T.LABEL, "the label", 0), (T.GUESS_BUTTON, "the guess button", 2),
                 (T.NEXT_BUTTON, "the next-number button", 2)]
EDGE_BAND = 2  # pixels of each inner edge that must show no ink

PICTURE_DPI = 144  # the README's picture of a high-DPI window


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

def within(actual, expected, tolerance):
    return all(abs(a - e) <= tolerance for a, e in zip(actual, expected))


def drawn_for(dpi):
    """The DPI that the game draws its window for. Wine 8 shows every program the prefix's DPI,
    and the game scales its own rectangles; Wine 10, as Windows does, shows a program that
    declares no DPI awareness 96 and scales its window's picture itself."""
    return 96 if wine_major() >= 10 else dpi


def rectangles_case(cases, dpi):
    def body():
        game = cases.game
        info = game.info()
        expect_equal(info["dpi"], dpi, "the screen's DPI")
        expect_equal(info["windowDpi"], drawn_for(dpi), "the DPI the window is drawn for")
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
        stretched = dpi / drawn_for(dpi)
        smoothed = 0 if stretched == 1 else 1
        for control_id, what, inset in TEXT_CONTROLS:
            c = found[control_id]
            rect = (c["x"], c["y"], c["w"], c["h"])
            inside = math.ceil(inset * stretched) + smoothed
            faults.append(text_fault(cases.session.pixels(rect), inside, what))
        faults = [fault for fault in faults if fault]
        check(not faults, f"texts not whole at {dpi} DPI: {'; '.join(faults)}")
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
                cases.run(f"at {dpi} DPI a guess is answered right and Esc ends with 0",
                          guess_case(cases), fresh_after_failure=False)
    finally:
        write_log_pixels(env, before)
