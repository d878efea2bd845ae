"""The game typed into through a real input method: fcitx5 with its pinyin engine, started on
the session's display (Wine's virtual desktop, Chinese locale), switched on with Ctrl+Space and
into its full-width mode with Shift+Space, as Chinese players type."""

from pathlib import Path

from harness import Failure, Program, Session, check, expect_equal, poll
import texts as T

PINYIN = "pinyin"
NOTEPAD_PLACE = (0, 0, 600, 400)  # clear of the game's window, centred on the screen


def input_method_home(cases) -> Path:
    prefix = Path(cases.args.prefix)
    return prefix.with_name(prefix.name + "-input-method")


def switch_pinyin_on(session):
    """Ctrl+Space where the keys go, until fcitx5 says pinyin is on there."""
    session.key("ctrl+space")
    poll(lambda: session.input_method.current() == PINYIN, "pinyin to be on", timeout=5)


def expect_pinyin(session):
    expect_equal(session.input_method.current(), PINYIN, "the input method on in the game")


def wait_keys_to_input_method(session, context):
    """Keys typed now go through the input method, in the game's input context."""
    poll(lambda: session.input_method.focused() == context and
         session.input_method.current() == PINYIN,
         f"fcitx5 to have the focus in the game's input context {context} with pinyin on",
         timeout=5)


def expect_unchanged(game, held):
    """After what was typed, a 1 typed next lands right after `held`: so everything before it
    has been handled, nothing of it reached the box, and no composition is left open (one would
    take the 1 as its choice of the first candidate). No box opened meanwhile."""
    game.session.type("1")
    game.wait_edit_text(held + b"1")
    check(not game.boxes(), "a box opened")
    check(game.program.running(), "the game ended")


def notepad_text(session) -> bytes:
    session.probe.ask("find", T.NOTEPAD_CAPTION.hex())
    edits = [c for c in session.probe.ask("controls")["controls"] if c["class"] == "Edit"]
    check(edits, "notepad has no edit control")
    return bytes.fromhex(edits[0]["text"])


def with_state(session, body):
    """The case, its failure told with what the input method said of itself then."""
    def run():
        try:
            body()
        except Failure as failure:
            raise Failure(f"{failure} ({session.input_method.state()})") from None
    return run


def group_input_method(cases):
    with Session(cases.args.prefix, cases.args.probe,
                 input_method=input_method_home(cases)) as session:
        cases.session = session
        game = cases.fresh_game()

        def run(name, body):
            cases.run(name, with_state(session, body), fresh_after_failure=False)

        game_context = []  # fcitx5's input context of the game's window, once pinyin is on

        def enter_typed(keys, expected):
            """As Game.enter_typed, the keys typed once they go through the input method."""
            game.clear_edit()
            game.click_control(T.EDIT_BOX)
            game.wait_focus(T.EDIT_BOX)
            wait_keys_to_input_method(session, game_context[0])
            session.type(keys)
            game.wait_edit_text(expected)

        def pinyin_on():
            game.click_control(T.EDIT_BOX)
            game.wait_focus(T.EDIT_BOX)
            switch_pinyin_on(session)
            game_context[:] = [session.input_method.focused()]
        run("Ctrl+Space switches pinyin on in the game's edit box", pinyin_on)

        def digits():
            expect_pinyin(session)
            enter_typed("41", b"41")
            game.expect_answer(T.CORRECT)
        run("digits typed outside a composition reach the box and are judged", digits)

        def committed_phrase():
            expect_pinyin(session)
            enter_typed("12", b"12")
            session.type("sishiyi")
            session.key("space")  # commits the first candidate, 四十一
            expect_unchanged(game, b"12")
        run("a phrase composed and committed (sishiyi, Space: 四十一) is dropped without "
                  "a box", committed_phrase)

        def esc_in_composition():
            expect_pinyin(session)
            enter_typed("3", b"3")
            session.type("si")
            session.key("Escape")
            expect_unchanged(game, b"3")
        run("Esc inside a composition cancels only the composition; the game stays open",
                  esc_in_composition)

        def letters_with_enter():
            expect_pinyin(session)
            enter_typed("5", b"5")
            session.type("abc")
            session.key("Return")  # commits the letters themselves
            expect_unchanged(game, b"5")
            expect_equal(game.focus_id(), T.EDIT_BOX, "the focus after Enter")
        run("letters committed with Enter are dropped and open no box", letters_with_enter)

        def full_width_on():
            expect_pinyin(session)
            game.click_control(T.EDIT_BOX)
            game.wait_focus(T.EDIT_BOX)
            session.key("shift+space")
            enter_typed("41", T.FULL_WIDTH_41)
        run("Shift+Space: full-width mode types ４１ into the box", full_width_on)

        for keys, held, verdict in [("41", T.FULL_WIDTH_41, T.CORRECT),
                                    ("-5", T.FULL_WIDTH_MINUS_5, T.OUT_OF_RANGE),
                                    ("12-", T.FULL_WIDTH_12_MINUS, T.TOO_SMALL)]:
            def full_width(keys=keys, held=held, verdict=verdict):
                expect_pinyin(session)
                enter_typed(keys, held)
                game.expect_answer(verdict)
                expect_equal(game.edit_text(), held, "the edit box after the guess")
            run(f"full-width mode: the keys {keys} give {held.decode('gbk')}, judged "
                      f"{T.describe(verdict)}", full_width)

        def notepad_takes_full_width():
            notepad = Program(session, "notepad", T.NOTEPAD_CAPTION)
            try:
                check(session.probe.ask("place", T.NOTEPAD_CAPTION.hex(), *NOTEPAD_PLACE)["ok"],
                      "could not move notepad aside")
                x, y, w, h = NOTEPAD_PLACE
                session.click(x + w // 2, y + h // 2)
                switch_pinyin_on(session)  # pinyin's state is each program's own
                session.type("41-5")
                poll(lambda: notepad_text(session) == T.FULL_WIDTH_41_MINUS_5,
                     "notepad to hold ４１－５", timeout=5)
            finally:
                notepad.kill()
                session.probe.ask("find", T.CAPTION_PREFIX.hex())
        run("the full-width mode was on: Wine's notepad receives ４１－５ for 41-5",
                  notepad_takes_full_width)

        def esc_ends():
            game.click_control(T.EDIT_BOX)
            game.wait_focus(T.EDIT_BOX)
            expect_pinyin(session)
            session.key("Escape")
            expect_equal(game.exit_code(), 0, "exit code")
        run("Esc outside a composition ends the game with exit code 0", esc_ends)
