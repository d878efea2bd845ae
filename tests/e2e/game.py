"""One running varobel.exe seen from outside: real clicks and keys in, the probe's readings out."""

from harness import Failure, Program, check, expect_equal, poll
import texts as T

# Window styles the frame checks look at.
WS_THICKFRAME = 0x00040000
WS_MAXIMIZEBOX = 0x00010000
WS_MINIMIZEBOX = 0x00020000
WS_SYSMENU = 0x00080000
WS_CAPTION = 0x00C00000

# WM_NCHITTEST answers.
HT_CAPTION, HT_SYSMENU, HT_MINBUTTON, HT_CLOSE = 2, 3, 8, 20

# The system menu's Restore, as the probe posts it.
WM_SYSCOMMAND, SC_RESTORE = 0x0112, 0xF120

# Where Windows and Wine keep a minimised window's rectangle: (-32000, -32000).
MINIMISED_X = -32000


class Game:
    def __init__(self, session, exe, cwd=None, locale=None, env=None):
        self.session = session
        self.ask = session.probe.ask
        self.program = Program(session, exe, T.CAPTION_PREFIX, cwd=cwd, locale=locale, env=env)
        self._controls = None
        if session.window_manager:
            self._click_into()
        else:
            session.focus_program(T.CAPTION_PREFIX.decode())

    def _click_into(self):
        """As a player starts the game under a window manager: once the window shows, a click
        into it, on the label, which takes no focus; the window manager makes the window active
        with the click's time. An activation sent with no time (xdotool's) was handled by mutter
        after the next click, and taken for the player's latest action it kept the box that
        click opened from the focus and from the top (its focus-stealing prevention)."""
        def area():
            info = self.info()
            # Minimised, or restored between the probe's reading of the place and of the state
            # (mutter's moment of minimise): a shot of the minimised place, off the screen, was
            # one pixel under load.
            if info["iconic"] or info["x"] <= MINIMISED_X:
                return None
            return info["x"], info["y"], info["w"], info["h"]
        self.session.wait_shown(area, "the game's window")
        self.click_control(T.LABEL)
        self.session.wait_manager_active(self.session.x_window(T.CAPTION_PREFIX.decode()),
                                         "the game's window, clicked into")

    # -- reading ---------------------------------------------------------------------------
    def info(self):
        return self.ask("info")

    def controls(self, fresh=False):
        if fresh or self._controls is None:
            self._controls = {c["id"]: c for c in self.ask("controls")["controls"]}
        return self._controls

    def centre(self, control_id):
        c = self.controls(fresh=True)[control_id]
        return c["x"] + c["w"] // 2, c["y"] + c["h"] // 2

    def focus(self):
        return self.ask("focus")

    def focus_id(self):
        reply = self.focus()
        return reply.get("id") if reply.get("hwnd") else None

    def wait_focus(self, control_id, what=None):
        try:
            poll(lambda: self.focus_id() == control_id,
                 what or f"the focus on control {control_id}", timeout=5)
        except Failure as failure:
            # Where the keys went instead, for a failure on a desktop that cannot be rerun.
            info = self.info()
            foreground = bytes.fromhex(info["foregroundText"]).decode("gbk", errors="replace")
            desktop = self.session.focus_report(foreground)
            went = f"; {desktop}" if desktop else ""
            raise Failure(f"{failure} (the focus is on control {self.focus_id()}; the foreground "
                          f"window is {foreground!r}{went})") from None

    def edit_text(self) -> bytes:
        return bytes.fromhex(self.ask("text", T.EDIT_BOX)["text"])

    def wait_edit_text(self, expected: bytes, timeout=5):
        try:
            poll(lambda: self.edit_text() == expected, "the edit box's text", timeout=timeout)
        except Failure:
            raise Failure(f"edit box holds {self.edit_text()!r}, expected {expected!r}") from None

    def boxes(self):
        return self.ask("boxes")["boxes"]

    # -- acting ----------------------------------------------------------------------------
    def sync(self):
        """Returns once all input sent so far has been handled: input is handled in order, so
        a Tab whose focus move has arrived comes after everything before it."""
        cycle = [T.GUESS_BUTTON, T.EDIT_BOX, T.NEXT_BUTTON]
        now = self.focus_id()
        check(now in cycle, f"focus on {now}, not on one of the main window's controls")
        self.session.key("Tab")
        self.wait_focus(cycle[(cycle.index(now) + 1) % 3])

    def click_control(self, control_id, count=1):
        self.session.click(*self.centre(control_id), count=count)

    def hit(self, code):
        reply = self.ask("hit", code)
        check(reply["found"], f"no window area answers the hit test {code}")
        return reply

    def clear_edit(self):
        """Test set-up: empties the edit box without keys (WM_SETTEXT)."""
        check(self.ask("settext", T.EDIT_BOX, "")["ok"], "could not empty the edit box")
        self.wait_edit_text(b"")

    def enter_typed(self, keys: str, expected: bytes):
        """A real click into the empty edit box, then real keystrokes."""
        self.clear_edit()
        self.click_control(T.EDIT_BOX)
        self.wait_focus(T.EDIT_BOX)
        self.session.type(keys)
        self.wait_edit_text(expected)

    def enter_pasted(self, data: bytes, expected: bytes = None, timeout=5):
        """The text put on the clipboard, then Ctrl+V typed into the empty edit box."""
        self.clear_edit()
        check(self.ask("clip", data.hex())["ok"], "could not fill the clipboard")
        self.click_control(T.EDIT_BOX)
        self.wait_focus(T.EDIT_BOX)
        self.session.key("ctrl+v")
        self.wait_edit_text(data if expected is None else expected, timeout=timeout)

    def restore(self):
        """Restores the minimised window as its system menu's Restore does."""
        check(self.ask("post", 0, WM_SYSCOMMAND, SC_RESTORE, 0)["ok"], "could not post SC_RESTORE")
        poll(lambda: not self.info()["iconic"], "the window to be restored", timeout=5)

    # -- the answer box --------------------------------------------------------------------
    def answer(self, timeout=10):
        """Waits for the answer box, checks its shape and returns its message."""
        try:
            boxes = poll(self.boxes, "an answer box", timeout=timeout)
        except Failure as failure:
            raise Failure(f"{failure} ({self.session.pointer_report()})") from None
        expect_equal(len(boxes), 1, "number of open boxes")
        box = boxes[0]
        expect_equal(bytes.fromhex(box["text"]), T.HINT, "answer box caption")
        expect_equal([b["id"] for b in box["buttons"]], [1], "answer box buttons (IDOK only)")
        check(not box["icon"], "the answer box shows an icon")
        check(not self.info()["enabled"], "the main window is enabled while the box is open")
        return bytes.fromhex(box["message"])

    def dismiss(self, how="enter", pointer_to=None):
        """Closes the answer box by its OK button (a real click), Enter or Esc, and waits until
        the main window is enabled again with the focus back on the guess button. The pointer
        then moves to `pointer_to`, where one is given."""
        box = self.boxes()[0]
        if how == "ok":
            ok = box["buttons"][0]
            self.session.click(ok["x"] + ok["w"] // 2, ok["y"] + ok["h"] // 2)
        else:
            self.session.key({"enter": "Return", "esc": "Escape"}[how])
        if pointer_to is not None:
            self.session.xdotool("mousemove", *pointer_to)
        poll(lambda: not self.boxes(), f"the answer box to close by {how}", timeout=5)
        poll(lambda: self.info()["enabled"], "the main window to be enabled again", timeout=5)
        self.wait_focus(T.GUESS_BUTTON, "the focus back on the guess button")

    def judge(self, how="enter"):
        """A real click on the guess button; returns the answer after closing its box."""
        self.click_control(T.GUESS_BUTTON)
        message = self.answer()
        self.dismiss(how)
        return message

    def expect_answer(self, expected, how="enter"):
        got = self.judge(how)
        if got != expected:
            raise Failure(f"answer {T.describe(got)}, expected {T.describe(expected)}")

    # -- the end ---------------------------------------------------------------------------
    def exit_code(self, timeout=15):
        return self.program.exit_code(timeout)

    def end(self):
        """Closes the window with Esc when the process still runs; returns the exit code."""
        if self.program.running():
            for _ in self.boxes():
                self.session.key("Escape")
            poll(lambda: not self.boxes(), "the boxes to close", timeout=5)
            self.session.key("Escape")
        return self.exit_code()
