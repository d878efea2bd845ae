"""The game as an assistive tool reads it (Microsoft Active Accessibility, from the probe's
process), and the accessibility library loaded into the game only once such a tool has read
it: a player without one pays nothing for it."""

from harness import check, expect_equal
import texts as T

ROLE_SYSTEM_CLIENT, ROLE_SYSTEM_TEXT = 10, 42
ACCESSIBILITY_LIBRARY = "oleacc.dll"

# As Wine presents the window: its own objects for the label and the buttons are clients named
# by their texts, and its annotation calls are stubs, so the edit box stays without a name.
PRESENTED = [  # control, role, name (None: none)
    (0, ROLE_SYSTEM_CLIENT, T.CAPTION),
    (T.LABEL, ROLE_SYSTEM_CLIENT, T.LABEL_TEXT),
    (T.NEXT_BUTTON, ROLE_SYSTEM_CLIENT, T.NEXT_TEXT),
    (T.EDIT_BOX, ROLE_SYSTEM_TEXT, None),
    (T.GUESS_BUTTON, ROLE_SYSTEM_CLIENT, T.GUESS_TEXT),
]


def group_accessibility(cases):
    game = cases.fresh_game()

    def loaded(module):
        return game.ask("loaded", module)["loaded"]

    def not_loaded_while_playing():
        check(loaded("user32.dll"), "the probe does not see user32.dll in the game")
        check(not loaded(ACCESSIBILITY_LIBRARY), f"{ACCESSIBILITY_LIBRARY} is in the game at start")
        game.click_control(T.GUESS_BUTTON)
        expect_equal(T.describe(game.answer()), T.describe(T.TOO_SMALL), "answer to the empty box")
        game.dismiss()
        game.session.key("Tab")
        game.wait_focus(T.EDIT_BOX)
        check(not loaded(ACCESSIBILITY_LIBRARY),
              f"{ACCESSIBILITY_LIBRARY} is in the game after a guess and a Tab")
    cases.run(f"{ACCESSIBILITY_LIBRARY} is not in the game until a tool reads it, also after a "
              "guess and a Tab", not_loaded_while_playing, fresh_after_failure=False)

    def presented():
        for control, role, name in PRESENTED:
            reply = game.ask("acc", control)
            expect_equal(reply["role"], role, f"role of control {control}")
            expect_equal(reply["named"], name is not None, f"whether control {control} is named")
            if name is not None:
                expect_equal(bytes.fromhex(reply["name"]), name, f"name of control {control}")
    cases.run("every control's role and name, as Wine presents them", presented,
              fresh_after_failure=False)

    cases.run(f"{ACCESSIBILITY_LIBRARY} is in the game once a tool has read it",
              lambda: check(loaded(ACCESSIBILITY_LIBRARY),
                            f"{ACCESSIBILITY_LIBRARY} is not in the game after the read"),
              fresh_after_failure=False)

    def plays_on():
        game.enter_typed("41", b"41")
        game.expect_answer(T.CORRECT)
        expect_equal(game.end(), 0, "exit code")
    cases.run("after the read, 41 (the first secret) is answered right and Esc ends the game "
              "with 0", plays_on, fresh_after_failure=False)
