"""Scenarios on desktops that players have: beside another program's window, with and without
Wine's virtual desktop, and under each desktop's own window manager."""

import time
from pathlib import Path

from harness import Failure, Program, Session, WindowManager, check, expect_equal, poll
import texts as T

# The desktops a group that plays beside a window manager is run on, one a run (--desktop):
# each desktop's own window manager, plain X windows with none, and Wine's virtual desktop.
WINDOW_MANAGERS = tuple(WindowManager.KINDS)
DESKTOPS = WINDOW_MANAGERS + ("plain", "virtual")
DESKTOP_NAMES = {"plain": "plain X windows", "virtual": "virtual desktop"}

NEIGHBOUR = b"Neighbour"
NEIGHBOUR_UNTOUCHED = b"Neighbour 0"  # it counts the keys that reach it in its caption
NEIGHBOUR_X = "^" + NEIGHBOUR.decode()  # its own X window, not another whose name holds it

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

def minimise_and_restore(game, window, minimise, restore):
    """Types 12 into the edit box, minimises and restores the window, types 3: 123. Each step
    waits for the window manager as well: a restore asked for before the window manager has
    minimised the window is undone by that minimise, which no player can be that quick for."""
    def body():
        session = game.session
        place = rect_of(game.info())
        type_by_keys(game, "12")
        minimise()
        poll(lambda: game.info()["iconic"], "the window to be minimised", timeout=5)
        poll(lambda: session.x_state(window) == "Iconic",
             "the window manager to minimise the window", timeout=5)
        restore()
        poll(lambda: not game.info()["iconic"], "the window to be restored", timeout=5)
        poll(lambda: session.x_state(window) == "Normal",
             "the window manager to restore the window", timeout=5)
        game.wait_focus(T.EDIT_BOX, "the focus back in the edit box after the restore")
        # A window shown anew is given the window manager's focus a moment after it is mapped
        # again (kwin after a restore under load; mutter under Wine 10 a second after a box had
        # gone, a Tab lost meanwhile).
        session.wait_manager_active(window, "the game's window")
        game.session.type("3")
        game.wait_edit_text(b"123")
        game.session.key("shift+Tab")
        game.wait_focus(T.GUESS_BUTTON)
        expect_in_place(game, place, "the restore")
    return body


def expect_in_place(game, place, after):
    """The game's window is where it was before: nothing of the player's moved it."""
    expect_equal(rect_of(game.info()), place, f"the game's window after {after} (x, y, w, h)")


def desktop_of(cases, choices):
    desktop = cases.args.desktop
    if desktop not in choices:
        raise Failure(f"the group needs --desktop, one of {', '.join(choices)}; got {desktop!r}")
    return desktop


# A player's pace: a second between minimising the window and bringing it back, and between
# that and the next key. Not a wait for a state; the cases wait for every state they can see.
PLAYER_PAUSE = 1.0


def game_window(session):
    return session.x_window(T.CAPTION_PREFIX.decode())


def restored_as_a_player(game, restore, then=None):
    """Types 12, has the window manager minimise the window, pauses, brings the window back by
    `restore`, pauses and types 3, as a player does: the 3 must reach the edit box. A case that
    waited for the focus first would let the platform catch up in a way the player does not."""
    def body():
        session = game.session
        window = game_window(session)
        place = rect_of(game.info())
        type_by_keys(game, "12")
        session.xdotool("windowminimize", "--sync", window)
        poll(lambda: game.info()["iconic"], "the window to be minimised", timeout=5)
        time.sleep(PLAYER_PAUSE)
        restore(window)
        time.sleep(PLAYER_PAUSE)
        session.type("3")
        try:
            game.wait_edit_text(b"123")
        except Failure as failure:
            info = game.info()
            raise Failure(f"{failure}; the window manager has the window "
                          f"{session.x_state(window) or 'without WM_STATE'}, Win32 has it "
                          f"{'minimised' if info['iconic'] else 'not minimised'} at "
                          f"({info['x']}, {info['y']})") from None
        expect_in_place(game, place, "the restore")
        if then:
            then()
        else:
            session.key("shift+Tab")
            game.wait_focus(T.GUESS_BUTTON)
    return body


def keys_back_after_an_answer(game):
    """A guess after the restore: its box closed by Enter gives the keys back to the game."""
    game.click_control(T.GUESS_BUTTON)
    expect_equal(T.describe(game.answer()), T.describe(T.OUT_OF_RANGE), "answer to 123")
    game.dismiss("enter")
    type_by_keys(game, "12")
    game.session.key("shift+Tab")
    game.wait_focus(T.GUESS_BUTTON)


def closed_by_the_window_manager(game):
    """Alt+F4, the window manager's own close on each of these desktops."""
    session = game.session
    session.xdotool("windowactivate", "--sync", game_window(session))
    session.key("alt+F4")
    expect_equal(game.exit_code(), 0, "exit code")


def group_window_manager(cases):
    manager = desktop_of(cases, WINDOW_MANAGERS)
    with Session(windows_prefix(cases), cases.args.probe, virtual_desktop=False,
                 window_manager=manager) as session:
        cases.session = session
        cases.fresh_game()
        activate = lambda window: session.xdotool("windowactivate", "--sync", window)  # noqa

        # Each case plays the game that the one before left; after a failure, a fresh one.
        def by_the_window_manager():
            window = game_window(session)
            minimise_and_restore(
                cases.game, window,
                lambda: session.xdotool("windowminimize", "--sync", window),
                lambda: activate(window))()
        cases.run("minimised and restored by the window manager, the edit box keeps the focus",
                  by_the_window_manager)
        for name, command in [("SW_MINIMIZE", SW_MINIMIZE),
                              ("SW_SHOWMINIMIZED", SW_SHOWMINIMIZED),
                              ("SW_SHOWMINNOACTIVE", SW_SHOWMINNOACTIVE)]:
            cases.run(f"ShowWindow {name} and SW_RESTORE from another program: the edit box "
                      "keeps the focus",
                      lambda c=command: minimise_and_restore(
                          cases.game, game_window(session),
                          lambda: cases.game.ask("show", c),
                          lambda: cases.game.ask("show", SW_RESTORE))())
        cases.run("as a player: minimised by the window manager, restored by its activation "
                  "(a taskbar's, Alt+Tab's), 3 typed a second later reaches the edit box",
                  lambda: restored_as_a_player(cases.game, activate)())
        cases.run("as a player: minimised by the window manager, restored by another program's "
                  "ShowWindow SW_RESTORE, the next key reaches the edit box; a box then closed "
                  "by Enter gives the keys back",
                  lambda: restored_as_a_player(
                      cases.game, lambda _: cases.game.ask("show", SW_RESTORE),
                      then=lambda: keys_back_after_an_answer(cases.game))())
        cases.run("as a player: restored by the window manager's activation, a box then closed "
                  "by Enter gives the keys back; Alt+F4 through the window manager ends the "
                  "game with exit code 0",
                  lambda: restored_as_a_player(
                      cases.game, activate,
                      then=lambda: (keys_back_after_an_answer(cases.game),
                                    closed_by_the_window_manager(cases.game)))())


# -- the answer box in reach --------------------------------------------------------------------

HT_CAPTION = 2


def rect_of(reply):
    return reply["x"], reply["y"], reply["w"], reply["h"]


def inside(point, rect):
    x, y = point
    left, top, width, height = rect
    return left <= x < left + width and top <= y < top + height


def visible_point(area, hidden):
    """A point of `area` that none of the rectangles `hidden` covers, nearest its middle."""
    left, top, width, height = area
    points = [(left + dx, top + dy) for dy in range(3, height - 3, 3)
              for dx in range(3, width - 3, 3)]
    middle = (left + width / 2, top + height / 2)
    points.sort(key=lambda p: (p[0] - middle[0]) ** 2 + (p[1] - middle[1]) ** 2)
    for point in points:
        if not any(inside(point, r) for r in hidden):
            return point
    raise Failure(f"no point of {area} is left uncovered by {hidden}")


# How far a window manager's frame may reach beyond a window's rectangle as Wine reckons it:
# a title up to 41 pixels high (Breeze; mutter's 37) where Wine's is some 22, and the invisible
# borders by which Breeze resizes a window. A click meant for what lies beside a window keeps
# that far from it.
FRAME_REACH = {"left": 12, "top": 24, "right": 12, "bottom": 12}


def seen_as(session, windows):
    """The screen areas that windows with the rectangles `windows` cover, frames included."""
    if not session.window_manager:
        return list(windows)
    r = FRAME_REACH
    return [(x - r["left"], y - r["top"], w + r["left"] + r["right"], h + r["top"] + r["bottom"])
            for x, y, w, h in windows]


def client_area_point(game, *hidden):
    """A point of the game's client area on none of its controls and in none of the windows'
    rectangles `hidden` (the box, and what lies over it)."""
    info = game.info()
    client = (info["clientX"], info["clientY"], info["clientW"], info["clientH"])
    controls = [rect_of(c) for c in game.controls(fresh=True).values()]
    return visible_point(client, controls + seen_as(game.session, hidden))


def caption_point(game, *hidden):
    """A point of the caption's title, away from the buttons at either end, which Wine's hit
    test leaves out; a window manager's title bar is at least as high as Wine's caption."""
    caption = game.hit(HT_CAPTION)
    strip = (caption["left"], caption["top"], caption["right"] - caption["left"] + 1,
             caption["bottom"] - caption["top"] + 1)
    return visible_point(strip, seen_as(game.session, hidden))


def next_button_point(game, *hidden):
    return visible_point(rect_of(game.controls(fresh=True)[T.NEXT_BUTTON]),
                         seen_as(game.session, hidden))


CLICKS_WHILE_WAITING = [("client area", client_area_point), ("caption", caption_point),
                        ("button 继续猜下一个", next_button_point)]


def clicks_while_waiting(session):
    """Where the player can click the waiting window. With plain X windows and no window
    manager, Wine leaves the frame to a window manager that is not there: no caption shows."""
    if session.virtual_desktop or session.window_manager:
        return CLICKS_WHILE_WAITING
    return [click for click in CLICKS_WHILE_WAITING if click[0] != "caption"]


def x_level(session, stacking, title):
    """How high the highest X window named `title` stands in `stacking`, or None."""
    return max((stacking.index(w) for w in session.x_windows(title) if w in stacking),
               default=None)


def stacking_levels(game):
    """How high the box, the game's window and the other program's stand as the desktop stacks
    them (higher is nearer the top; None for one not shown)."""
    session = game.session
    if session.virtual_desktop:
        # Wine draws the whole desktop itself: its own order is what is seen.
        order = [bytes.fromhex(w["text"]) for w in game.ask("stack")["windows"]]
        return {name: next((len(order) - i for i, text in enumerate(order)
                            if text.startswith(prefix)), None)
                for name, prefix in [("box", T.HINT), ("game", T.CAPTION_PREFIX),
                                     ("other program", NEIGHBOUR)]}
    stacking = session.x_stacking()
    return {name: x_level(session, stacking, title)
            for name, title in [("box", T.HINT.decode("gbk")),
                                ("game", T.CAPTION_PREFIX.decode()),
                                ("other program", NEIGHBOUR.decode())]}


def box_out_of_reach(game):
    """None while the one open answer box is the foreground window and stands above the game's
    window and the other program's as the desktop stacks them; else what is wrong."""
    boxes = game.boxes()
    if len(boxes) != 1:
        return f"{len(boxes)} boxes open"
    if not boxes[0]["foreground"]:
        return ("the foreground window is "
                f"{bytes.fromhex(game.info()['foregroundText'])!r}, not the box")
    level = stacking_levels(game)
    if None in level.values() or level["box"] < max(level["game"], level["other program"]):
        return f"the box is not on top: stacking levels {level}"
    return None


def other_program_over_box(game):
    level = stacking_levels(game)
    return None not in level.values() and level["other program"] > level["box"]


def wait_box_in_reach(game, what):
    state = [None]

    def in_reach():
        state[0] = box_out_of_reach(game)
        return state[0] is None
    try:
        poll(in_reach, what, timeout=5)
    except Failure:
        raise Failure(f"{what}: {state[0]}") from None


def lay_other_program_over(game, box):
    """The other program's window over the box, brought to the front by a real click on it;
    returns the rectangle that it covers."""
    area = round_the_box(game, box)
    game.session.click(*cover_box_with_other_program(game, box, area))
    wait_other_program_foreground(game)
    return area


def round_the_box(game, box):
    """Where the other program's window lies over the box: with room to spare above it (a
    window manager may frame it lower than asked), and down to below the game's window, where a
    strip of it shows to be clicked on."""
    info = game.info()
    left, top, width, _ = box
    top -= 60
    return left, top, width, info["y"] + info["h"] + 40 - top


def wait_other_program_foreground(game):
    poll(lambda: game.ask("other", NEIGHBOUR.hex())["foreground"],
         "the other program to be the foreground window", timeout=5)


def cover_box_with_other_program(game, box, area=None):
    """Moves the other program's window to `area` (the box's own rectangle where none is given)
    over the box, as that program can, and waits until the desktop shows it there; returns the
    middle of the box."""
    session = game.session
    left, top, width, height = box
    check(game.ask("place", NEIGHBOUR.hex(), *(area or box))["ok"],
          "could not move the other program's window")
    middle = (left + width // 2, top + height // 2)
    # Under a window manager the desktop's place is the one the player sees: Wine 10 under
    # mutter moves the X window where it is asked but may keep its old place in Win32.
    if not session.window_manager:
        poll(lambda: inside(middle, rect_of(game.ask("other", NEIGHBOUR.hex()))),
             "the other program's window over the box", timeout=5)
    if not session.virtual_desktop:
        # The platform has it there at once; X, and a window manager, a moment later. A click
        # before that would land on the box.
        neighbour = session.x_window(NEIGHBOUR_X)

        def over_the_box_in_x():
            return (other_program_over_box(game)
                    and inside(middle, session.x_geometry(neighbour)))
        try:
            poll(over_the_box_in_x, "the other program's X window over the box", timeout=2)
        except Failure:
            if not session.window_manager:
                raise
            # Wine 10 leaves the stacking of a framed window to the window manager: the player
            # brings the other program up by a click on a part of it that shows.
            session.click(*visible_point(area or box,
                                         seen_as(session, [box, rect_of(game.info())])))
            poll(over_the_box_in_x, "the other program's X window over the box after a click "
                 "on it", timeout=5)
    return middle


def keys_back_after(game, box, how, *hidden):
    """Closes the box by `how`; the game must then be the foreground window and have the keys.
    The pointer goes back to a point of the game under neither the box nor `hidden`."""
    session = game.session
    # Without a window manager X gives the keys to the window under the pointer (in a virtual
    # desktop too), and OK stands over the other program: the player's pointer goes back to the
    # game.
    back = None if session.window_manager else client_area_point(game, box, *hidden)
    game.dismiss(how, pointer_to=back)
    poll(lambda: game.info()["foreground"], "the game to be the foreground window again",
         timeout=5)
    if session.window_manager:
        session.wait_manager_active(game_window(session), "the game's window")
    type_by_keys(game, "12")
    expect_equal(neighbour_text(game), NEIGHBOUR_UNTOUCHED, "the other program's caption")
    session.key("shift+Tab")
    game.wait_focus(T.GUESS_BUTTON)


def answer_in_reach_rounds(cases, where):
    session = cases.session
    Program(session, cases.args.neighbour, NEIGHBOUR)
    game = cases.fresh_game()

    for how in ("ok", "enter"):
        for way, point_of in clicks_while_waiting(session):
            def body(how=how, way=way, point_of=point_of):
                place = rect_of(game.info())
                type_by_keys(game, "5")
                game.click_control(T.GUESS_BUTTON)
                expect_equal(T.describe(game.answer()), T.describe(T.TOO_SMALL), "answer to 5")
                box = rect_of(game.boxes()[0])
                # Another program raises the game's window, as a task switcher can.
                check(game.ask("place", T.CAPTION_PREFIX.hex(), *rect_of(game.info()))["ok"],
                      "could not raise the game's window")
                wait_box_in_reach(game, "after another program raised the game's window")
                covered = lay_other_program_over(game, box)
                session.click(*point_of(game, box, covered))
                wait_box_in_reach(game, f"after a click on the game's {way}")
                keys_back_after(game, box, how, covered)
                expect_in_place(game, place, f"the box closed by {how}")
            cases.run(f"{where}: a click on the game's {way} brings the box back to the front; "
                      f"closed by {how}, it gives the keys back to the game", body,
                      fresh_after_failure=False)

    cases.run(f"{where}: the secret is still the first one; Esc ends the game with 0",
              lambda: still_the_first_secret(game), fresh_after_failure=False)


def still_the_first_secret(game):
    """The clicks on 继续猜下一个 while boxes were open drew nothing: 41 is right. Then Esc ends
    the game with 0."""
    type_by_keys(game, "41")
    game.click_control(T.GUESS_BUTTON)
    expect_equal(T.describe(game.answer()), T.describe(T.CORRECT), "answer to 41")
    game.dismiss("enter")
    expect_equal(game.end(), 0, "exit code")


def on_box_desktop(cases, rounds):
    """Runs rounds(cases, where) on the desktop of this run: a window manager on plain X
    windows, plain X windows alone, or Wine's virtual desktop."""
    desktop = desktop_of(cases, DESKTOPS)
    virtual = desktop == "virtual"
    manager = desktop if desktop in WINDOW_MANAGERS else None
    prefix = cases.args.prefix if virtual else windows_prefix(cases)
    with Session(prefix, cases.args.probe, virtual_desktop=virtual,
                 window_manager=manager) as session:
        cases.session = session
        rounds(cases, DESKTOP_NAMES.get(desktop, desktop))


def group_answer_in_reach(cases):
    on_box_desktop(cases, answer_in_reach_rounds)
