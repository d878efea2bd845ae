"""One answer box that the player leaves and comes back to again and again, by every way there
is, in seeded random orders and in orders that once failed, on each desktop that players have."""

import os
import random
import subprocess

from harness import Failure, Program, check, end_process, expect_equal, poll
import scenarios_desktop as D
import texts as T

# The random part's seeds, one sequence each per desktop; VAROBEL_SEQUENCE_SEEDS="1 2 3" plays
# others (exploring), and a failure prints its seed, so any run can be played again.
SEEDS = (20241, 20242)
ROUNDS_PER_SEQUENCE = 6  # each a way away and a way back: 2 x 2 x 6 = 24 steps per desktop

# Orders that failed once, kept as they were found (the window manager's under openbox), each
# a list of (way away, way back); played under every window manager.
FIXED = {
    "window manager": [
        # As the player who reported it played: after a caption click, a click failed.
        [("activate other", "caption"), ("activate other", "client area"),
         ("activate other", "activate game"), ("activate other", "client area"),
         ("activate other", "caption")],
        # Clicks in the window while the box is in front.
        [("click other", "activate box"), ("stay", "client area"), ("stay", "client area")],
        # A program of the desktop's own over the box: the platform still had the box first
        # when the window manager raised the game's window over both, and the box stayed under
        # it without the move to the bottom before the raise.
        [("activate native", "activate game"), ("activate native", "caption"),
         ("activate native", "client area"), ("activate native", "activate box")],
    ],
    "plain X windows": [],
    "virtual desktop": [],
}


def away_by_click(game, covered):
    """A click on the part of the other program's window that nothing else covers. Without a
    window manager nothing raises a window that is clicked: the other program puts its window
    back over the box first, as it can."""
    box = D.rect_of(game.boxes()[0])
    other, *more = covered
    if not game.session.window_manager and not game.session.virtual_desktop:
        D.cover_box_with_other_program(game, box, other)
    game.session.click(*D.visible_point(
        other, D.seen_as(game.session, [box, D.rect_of(game.info()), *more])))


def away_by_activation(game, _covered):
    """The window manager activates the other program, as a task bar or Alt+Tab does."""
    session = game.session
    session.xdotool("windowactivate", session.x_window(D.NEIGHBOUR_X))


def click_on(point_of):
    def back(game, covered):
        game.session.click(*point_of(game, *covered))
    return back


def activation_of(title):
    def back(game, _covered):
        session = game.session
        session.xdotool("windowactivate", session.x_window(title))
    return back


# A program of the desktop's own, not Wine's: the platform knows nothing of its window, so it
# still thinks the box first when the window manager has stacked this window over it. Its name
# holds the other program's, so that the box must stand above it too to be in reach.
NATIVE = "Native Neighbour"
FRAME, TITLE = 4, 24


def start_native_over(session, area):
    """The program's window over `area`, inset by the window manager's frame (a title bar of
    some 20 pixels, a border) so that its frame stays within the area, as far as the window
    manager lets it: returns the process. kwin and mutter place it otherwise than asked (lower,
    taller), so it is moved where it was meant to be once they have placed it; a window that
    cannot be put there fails the case, saying where it is."""
    left, top, width, height = area
    native = subprocess.Popen(
        ["xmessage", "-title", NATIVE, "-geometry",
         f"{width - 2 * FRAME}x{height - 2 * FRAME - TITLE}+{left + FRAME}+{top + FRAME}", NATIVE],
        env=session.env, stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
        stderr=subprocess.DEVNULL)
    window = session.x_window(NATIVE)
    # The window manager has placed it by the time it has framed it and called it Normal.
    extents = poll(lambda: session.x_state(window) == "Normal" and session.x_frame_extents(window),
                   "the window manager to frame the desktop's program", timeout=5)
    frame_left, frame_right, frame_top, frame_bottom = extents
    x, y, w, h = session.x_geometry(window)
    wanted = (left + frame_left, top + frame_top, width - frame_left - frame_right,
              height - frame_top - frame_bottom)
    if (x, y, w, h) != wanted:
        # Moved as the program itself can ask, once it is placed. A window manager takes the
        # place asked as its frame's, or shifts it by its own rule (kwin by its title, mutter
        # by more): the first move shows by how much, the second asks that much less.
        x, y, w, h = move_x_window(session, window, wanted, wanted)
        if (x, y) != wanted[:2]:
            x, y, w, h = move_x_window(session, window, wanted, (
                2 * wanted[0] - x, 2 * wanted[1] - y, *wanted[2:]))
        check((x, y, w, h) == wanted,
              f"the desktop's program is at {(x, y, w, h)}, not at {wanted}, where it asked")
    return native


def move_x_window(session, window, wanted, asked):
    """Asks for the X window at `asked` (x, y, w, h); returns where it is once its size is the
    one wanted and it has moved from where it was or is where wanted (else after 5 s)."""
    before = session.x_geometry(window)
    session.xdotool("windowsize", window, *asked[2:], "windowmove", window, *asked[:2])
    seen = [before]

    def settled():
        seen[0] = session.x_geometry(window)
        return seen[0][2:] == tuple(wanted[2:]) and (
            seen[0][:2] != before[:2] or seen[0][:2] == tuple(wanted[:2]))
    try:
        poll(settled, "", timeout=5)
    except Failure:
        pass  # said by the caller, with where it is
    return seen[0]


def native_over_box(game):
    session = game.session
    stacking = session.x_stacking()
    box, native = (D.x_level(session, stacking, title)
                   for title in (T.HINT.decode("gbk"), NATIVE))
    return None not in (box, native) and native > box


def away_to_native(game, _covered):
    session = game.session
    session.xdotool("windowactivate", session.x_window(NATIVE))


def wait_away(game, away):
    """The program gone to is in front, over the box."""
    if away == "stay":
        return
    if away == "activate native":
        session = game.session
        poll(lambda: native_over_box(game), "the desktop's program over the box", timeout=5)
        poll(lambda: session.manager_active_window() == session.x_window(NATIVE),
             "the window manager to have the desktop's program active", timeout=5)
        return
    D.wait_other_program_foreground(game)
    poll(lambda: D.other_program_over_box(game), "the other program over the box", timeout=5)


AWAY = {"click other": away_by_click, "activate other": away_by_activation,
        "activate native": away_to_native,
        "stay": lambda game, covered: None}  # the player clicks the game with the box in front
BACK = dict({name: click_on(point_of) for name, point_of in D.CLICKS_WHILE_WAITING},
            **{"activate game": activation_of(T.CAPTION_PREFIX.decode()),
               "activate box": activation_of(T.HINT.decode("gbk"))})
CLOSE = ("ok", "enter", "esc")
# Under openbox, with the box in front, the window manager raises the game's window over it on
# a caption click or its own activation of the window, and tells the program nothing: the box
# keeps the keys, and the next click in the window brings it up.
UNHEARD_IN_FRONT = ("caption", "activate game")


def ways(session):
    """The ways away and back that this desktop has: the window manager's only where one runs;
    a caption only where something draws the frame."""
    clicks = [name for name, _ in D.clicks_while_waiting(session)]
    if session.window_manager:
        return (["click other", "activate other", "activate native", "stay"],
                clicks + ["activate game", "activate box"])
    return ["click other", "stay"], clicks


def backs_after(session, away, back):
    """The ways back after `away`: with the box in front, those the program hears of."""
    if away == "stay" and session.window_manager:
        return [way for way in back if way not in UNHEARD_IN_FRONT]
    return back


def random_sequence(session, seed):
    """ROUNDS_PER_SEQUENCE rounds drawn from this desktop's ways, and a way to close the box."""
    aways, backs = ways(session)
    draw = random.Random(seed)
    rounds = []
    for _ in range(ROUNDS_PER_SEQUENCE):
        away = draw.choice(aways)
        rounds.append((away, draw.choice(backs_after(session, away, backs))))
    return rounds, draw.choice(CLOSE)


def game_above_other_program(game):
    level = D.stacking_levels(game)
    return None not in (level["game"], level["other program"]) and (
        level["game"] > level["other program"])


# Below the game's window the other program's window shows a strip of its own to click on
# (round_the_box); the desktop's program lies over the box's left part, NATIVE_REACH pixels into
# it: the player laid them over the box once and goes back to them where they lie.
NATIVE_REACH, NATIVE_WIDTH = 100, 270


def play(game, rounds, close):
    """Opens one box, lays the other program's window over it and plays the rounds with it:
    after each way away the program gone to must be in front over the box, after each way back
    the box must be in reach. Then the box closes by `close` and the keys must be the game's.
    A failure names the steps played so far."""
    done = []
    native = None
    try:
        D.type_by_keys(game, "5")
        game.click_control(T.GUESS_BUTTON)
        expect_equal(T.describe(game.answer()), T.describe(T.TOO_SMALL), "answer to 5")
        box = D.rect_of(game.boxes()[0])
        left, top, width, _ = box
        covered = [D.round_the_box(game, box)]
        D.cover_box_with_other_program(game, box, covered[0])
        if any(away == "activate native" for away, _ in rounds):
            # Over the box's left part, reaching NATIVE_REACH into it, below the game's caption
            # and left of 继续猜下一个, so that both are left to click: its frame and its text
            # are taller than a strip over the box's top under some window managers (kwin: 82
            # pixels in all).
            covered.append((left + NATIVE_REACH - NATIVE_WIDTH, top, NATIVE_WIDTH, 100))
            native = start_native_over(game.session, covered[-1])
        for away, back in rounds:
            done.append(away)
            AWAY[away](game, covered)
            wait_away(game, away)
            done.append(back)
            BACK[back](game, covered)
            D.wait_box_in_reach(game, f"after {back}")
        done.append(f"close by {close}")
        D.keys_back_after(game, box, close, *covered)
        # Where the player clicks next, the game's window must be seen, not the other program.
        poll(lambda: game_above_other_program(game),
             "the game's window above the other program's after the box", timeout=5)
    except Failure as failure:
        raise Failure(f"{failure}; steps: {' / '.join(done)}") from None
    finally:
        end_process(native)


def seeds():
    chosen = os.environ.get("VAROBEL_SEQUENCE_SEEDS")
    return tuple(int(s) for s in chosen.split()) if chosen else SEEDS


def sequence_rounds(cases, where):
    session = cases.session
    Program(session, cases.args.neighbour, D.NEIGHBOUR)
    cases.fresh_game()
    print(f"{where}: seeds {' '.join(map(str, seeds()))} (VAROBEL_SEQUENCE_SEEDS overrides)",
          flush=True)

    kind = "window manager" if session.window_manager else where
    for number, rounds in enumerate(FIXED[kind], 1):
        steps = " / ".join(f"{a}, {b}" for a, b in rounds)
        cases.run(f"{where}: fixed order {number} ({steps}); closed by ok",
                  lambda rounds=rounds: play(cases.game, rounds, "ok"))
    for seed in seeds():
        rounds, close = random_sequence(session, seed)
        cases.run(f"{where}: seed {seed}, {2 * len(rounds)} steps, closed by {close}",
                  lambda rounds=rounds, close=close: play(cases.game, rounds, close))

    def first_secret():
        check(cases.game.program.running(), "the game is gone")
        D.still_the_first_secret(cases.game)
    cases.run(f"{where}: the secret is still the first one; Esc ends the game with 0",
              first_secret, fresh_after_failure=False)


def group_answer_sequences(cases):
    D.on_box_desktop(cases, sequence_rounds)
