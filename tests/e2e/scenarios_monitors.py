"""Two monitors side by side: the game opens centred on the primary one; moved to the second, its
answer box opens there, centred on that monitor as the platform centres it on the primary."""

import subprocess

from harness import Failure, Session, check, expect_equal, poll
import scenarios_desktop as D
import texts as T

MONITOR = (1280, 720)  # each of the two; the second lies right of the primary
WINDOW = (350, 137)    # the game's outer size at 96 DPI
# Where the window goes on the second monitor: as the player who reported it had it.
MOVED_TO = (1697, 278)


def monitors_seen(session):
    """The monitors as Wine shows them to programs, left to right."""
    found = session.probe.ask("monitors")["monitors"]
    return sorted(((m["x"], m["y"], m["w"], m["h"]) for m in found))


def x_heads(session):
    """The monitors as the X server's Xinerama lays them out, left to right."""
    done = subprocess.run(["xdpyinfo", "-ext", "XINERAMA"], env=session.env,
                          capture_output=True, text=True, timeout=30)
    heads = []
    for line in done.stdout.splitlines():
        _, found, head = line.strip().partition(": ")
        if found and line.strip().startswith("head #"):
            size, _, corner = head.partition(" @ ")
            (w, h), (x, y) = size.split("x"), corner.split(",")
            heads.append((int(x), int(y), int(w), int(h)))
    return sorted(heads)


def monitors_laid_on_one_another(session):
    """Where X has the monitors side by side and Wine shows as many, all at one corner (Wine 10
    reading them from Xinerama): what is seen, else None."""
    heads, seen = x_heads(session), monitors_seen(session)
    corners = {(x, y) for x, y, _, _ in seen}
    if len(heads) > 1 and len(seen) == len(heads) and len(corners) == 1 and \
            len({(x, y) for x, y, _, _ in heads}) == len(heads):
        return f"X lays them out as {heads}, Wine shows {seen}"
    return None


def open_box(game):
    """A guess of 5 opens the answer box; returns its rectangle."""
    D.type_by_keys(game, "5")
    game.click_control(T.GUESS_BUTTON)
    expect_equal(T.describe(game.answer()), T.describe(T.TOO_SMALL), "answer to 5")
    return D.rect_of(game.boxes()[0])


def x_viewable(session, window):
    done = subprocess.run(["xwininfo", "-id", str(window)], env=session.env,
                          capture_output=True, text=True, timeout=30)
    return "IsViewable" in done.stdout


def box_shown_on_second_monitor(game):
    """None while the box is the foreground window, mapped on the second monitor in X and stacked
    above the game's window; else what is wrong."""
    session = game.session
    boxes = game.boxes()
    if len(boxes) != 1:
        return f"{len(boxes)} boxes open"
    if not boxes[0]["foreground"]:
        return f"the foreground window is {bytes.fromhex(game.info()['foregroundText'])!r}"
    shown = [w for w in session.x_windows(T.HINT.decode("gbk")) if x_viewable(session, w)]
    if not shown:
        return "no X window of the box is mapped"
    x, y, w, h = session.x_geometry(shown[0])
    if not (MONITOR[0] <= x and x + w <= 2 * MONITOR[0] and 0 <= y and y + h <= MONITOR[1]):
        return f"the box's X window is at {(x, y, w, h)}, not within the second monitor"
    stacking = session.x_stacking()
    box, window = (D.x_level(session, stacking, title)
                   for title in (T.HINT.decode("gbk"), T.CAPTION_PREFIX.decode()))
    if None in (box, window) or box < window:
        return f"the box is not above the game's window: stacking levels box {box}, game {window}"
    return None


def move_to_second_monitor(game, window):
    """Moves the game's window to MOVED_TO: by a real drag of its caption where a window manager
    frames it, else as X moves a window that nothing manages."""
    session = game.session
    info = game.info()
    if session.window_manager:
        start = D.caption_point(game)
        end = (start[0] + MOVED_TO[0] - info["x"], start[1] + MOVED_TO[1] - info["y"])
        session.drag(start, end)
    else:
        session.xdotool("windowmove", window, *MOVED_TO)
    poll(lambda: game.info()["x"] >= MONITOR[0], "the game's window on the second monitor",
         timeout=5)


def monitor_rounds(cases, where):
    session = cases.session
    overlaid = monitors_laid_on_one_another(session)
    if overlaid:
        # Nothing of the game's can be tried on monitors that all lie at one place.
        cases.skip(f"{where}: two monitors side by side",
                   f"this Wine shows the two monitors on one another ({overlaid}): "
                   "nothing of the monitors can be tried under it")
        return
    game = cases.fresh_game()
    window = session.x_window(T.CAPTION_PREFIX.decode())
    seen = {}

    def two_monitors():
        expect_equal(monitors_seen(session), [(0, 0, *MONITOR), (MONITOR[0], 0, *MONITOR)],
                     "the monitors that Wine shows")
        info = game.info()
        expect_equal((info["x"], info["y"], info["w"], info["h"]), (465, 291, *WINDOW),
                     "the window's outer rectangle, centred on the primary monitor")
    cases.run(f"{where}: Wine shows two monitors; the window opens centred on the primary",
              two_monitors, fresh_after_failure=False)

    def box_on_primary():
        box = open_box(game)
        seen["primary"] = box
        left, top, width, height = box
        expect_equal((left, top), ((MONITOR[0] - width) // 2, (MONITOR[1] - height) // 2),
                     "the box's corner on the primary monitor")
        game.dismiss("enter")
    cases.run(f"{where}: on the primary monitor the box opens centred there",
              box_on_primary, fresh_after_failure=False)

    def box_on_second():
        move_to_second_monitor(game, window)
        box = open_box(game)
        left, top, width, height = box
        expect_equal((left, top), (MONITOR[0] + (MONITOR[0] - width) // 2,
                                   (MONITOR[1] - height) // 2),
                     "the box's corner on the second monitor")
        if "primary" in seen:
            expect_equal((left - MONITOR[0], top, width, height), seen["primary"],
                         "the box's place within the second monitor, against the primary's")
        state = [None]

        def shown():
            state[0] = box_shown_on_second_monitor(game)
            return state[0] is None
        try:
            poll(shown, "the box shown on the second monitor", timeout=5)
        except Failure:
            raise Failure(f"the box shown on the second monitor: {state[0]}") from None
        # No window manager: X gives the keys to the window under the pointer, as OK goes.
        back = None if session.window_manager else D.client_area_point(game, box)
        game.dismiss("ok", pointer_to=back)
        poll(lambda: game.info()["foreground"], "the game to be the foreground window again",
             timeout=5)
        D.type_by_keys(game, "12")
        check(game.info()["x"] >= MONITOR[0], "the game's window left the second monitor")
        expect_equal(game.end(), 0, "exit code")
    cases.run(f"{where}: moved to the second monitor, the box opens centred there, in front; "
              "OK gives the keys back", box_on_second, fresh_after_failure=False)


def monitors_prefix(cases):
    """A prefix of its own: it is told to read the monitors from Xinerama."""
    windows = D.windows_prefix(cases)
    return windows.with_name(windows.name + "-monitors")


def group_monitors(cases):
    for where, manager in [("openbox", "openbox"), ("plain X windows", None)]:
        with Session(monitors_prefix(cases), cases.args.probe, screen=MONITOR, monitors=2,
                     virtual_desktop=False, window_manager=manager) as session:
            cases.session = session
            monitor_rounds(cases, where)
