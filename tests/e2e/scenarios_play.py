"""Scenarios of play: a game played to the end, and the edit box as typed and as pasted."""

from harness import Failure, check, expect_equal
import texts as T


# -- game: a game played to the end ---------------------------------------------------------------

def find_secret(game, hows):
    """Binary search with the game's answers; returns the secret and the guesses made."""
    low, high, guesses = 0, 100, []
    while low <= high:
        guess = (low + high) // 2
        guesses.append(guess)
        game.enter_typed(str(guess), str(guess).encode())
        answer = game.judge(hows[len(guesses) % len(hows)])
        if answer == T.CORRECT:
            return guess, guesses
        if answer == T.TOO_SMALL:
            low = guess + 1
        elif answer == T.TOO_LARGE:
            high = guess - 1
        else:
            raise Failure(f"guess {guess} answered {T.describe(answer)}")
    raise Failure(f"no secret left after the guesses {guesses}")


def group_game(cases):
    cases.fresh_game()
    hows = ["ok", "enter", "esc"]

    def secret_case(index, secret):
        def body():
            if index > 0:
                # The next-number button draws silently: no box, the edit box untouched.
                before = cases.game.edit_text()
                cases.game.click_control(T.NEXT_BUTTON)
                cases.game.wait_focus(T.NEXT_BUTTON)
                cases.game.sync()
                check(not cases.game.boxes(), "the next-number button opened a box")
                expect_equal(cases.game.edit_text(), before, "edit box after next-number")
            found, guesses = find_secret(cases.game, hows)
            expect_equal(found, secret, f"secret {index + 1} (guesses {guesses})")
            # A right guess stays right until the next draw.
            cases.game.expect_answer(T.CORRECT)
            cases.game.expect_answer(T.CORRECT, "esc")
        return body

    for index, secret in enumerate(T.SECRETS):
        cases.run(f"secret {index + 1} is {secret}", secret_case(index, secret),
                  fresh_after_failure=False)

    # The range test: the current secret is the last one played (80) when all went well.
    secret = T.SECRETS[-1]
    for typed in ["101", "-1", "100", "0"]:
        def body(typed=typed):
            cases.game.enter_typed(typed, typed.encode())
            cases.game.expect_answer(T.verdict_for(int(typed), secret))
        cases.run(f"guess {typed}", body, fresh_after_failure=False)
    cases.run("Esc ends the game with exit code 0",
              lambda: expect_equal(cases.game.end(), 0, "exit code"))


# -- edit: the edit box as typed and as pasted ----------------------------------------------------

TYPED = [  # keys, what the box then holds, answer against the first secret 41
    ("12a-", b"12-", T.TOO_SMALL),
    ("1 .+2", b"12", T.TOO_SMALL),
    ("007", b"007", T.TOO_SMALL),
    ("-0", b"-0", T.TOO_SMALL),
    ("--5", b"--5", T.TOO_SMALL),
    ("-5", b"-5", T.OUT_OF_RANGE),
    ("41", b"41", T.CORRECT),
]

PASTED = [  # clipboard text (held unchanged), answer against 41
    (b"abc", T.TOO_SMALL),
    (b"42abc", T.TOO_LARGE),
    (b"41abc", T.CORRECT),
    (T.FULL_WIDTH_42, T.TOO_LARGE),
    (T.FULL_WIDTH_41, T.CORRECT),
    (b"100.9", T.TOO_LARGE),
    (b"-0.5", T.TOO_SMALL),
    (b"-1.5", T.OUT_OF_RANGE),
    (b"4294967346", T.TOO_LARGE),  # 2^32 + 50 wraps to 50
    (b"100000000000000000000", T.TOO_SMALL),  # beyond 64 bits: 0
]


def group_edit(cases):
    cases.fresh_game()
    for keys, held, answer in TYPED:
        def body(keys=keys, held=held, answer=answer):
            cases.game.enter_typed(keys, held)
            cases.game.expect_answer(answer)
            expect_equal(cases.game.edit_text(), held, "edit box after the guess")
        cases.run(f"typed {keys!r}", body)
    for data, answer in PASTED:
        def body(data=data, answer=answer):
            cases.game.enter_pasted(data)
            cases.game.expect_answer(answer)
        cases.run(f"pasted {data!r}", body)

    def backspace():
        cases.game.enter_typed("123", b"123")
        cases.game.session.key("BackSpace")
        cases.game.wait_edit_text(b"12")
        cases.game.expect_answer(T.TOO_SMALL)
    cases.run("Backspace deletes", backspace)

    def long_number():
        digits = "1234567890" * 6
        cases.game.enter_typed(digits, digits.encode())
        edit = cases.game.ask("edit", T.EDIT_BOX)
        check(edit["first"] > 0, "the edit box did not scroll (first visible character is 0)")
        check(edit["selStart"] == edit["selEnd"] == len(digits), "the caret is not at the end")
        cases.game.expect_answer(T.TOO_SMALL)  # far beyond 64 bits: judged as 0
        expect_equal(cases.game.edit_text(), digits.encode(), "the long number, held whole")
    cases.run("a long number scrolls and is held whole", long_number)
    cases.run("the game still ends with exit code 0",
              lambda: expect_equal(cases.game.end(), 0, "exit code"))
