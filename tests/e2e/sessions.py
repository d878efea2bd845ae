#!/usr/bin/env python3
"""What the suite's own sessions are made of, without Wine:
- its X displays, one monitor (Xvfb) and two (Xephyr in an Xvfb), keep their state from a
  session's start to its end: what a client set is still there after that client, the only
  one, has left. A server that resets then also drops a client that is connecting at that
  moment; a window manager started so could not open the display;
- a window manager's settings are its session's own, not the machine user's: xfwm4 reads them
  from xfconfd, which the session's bus starts for it;
- a platform command that fails is reported with its code and its words, each line decoded as
  its writer wrote it: Wine's in UTF-8, a Windows program's in the prefix's code page;
- every way the suite starts Wine starts it with the address layout fixed, its words passed on
  as they were and its exit code kept."""

import contextlib
import os
import subprocess
import sys
import tempfile
from pathlib import Path
from unittest import mock

sys.dont_write_bytecode = True  # no __pycache__ in the source tree
sys.path.insert(0, str(Path(__file__).resolve().parent))

from harness import (SCRIPTS, Failure, check, end_process, expect_equal,  # noqa: E402
                     expect_reported, run_command, start_bus_and_manager, start_two_monitors,
                     start_xvfb, wine_environment, x_property)

SCREEN = (640, 480)
NAME, VALUE = "VAROBEL_KEPT", "set by a client that has left"
# xfwm4's own buttons ("O|SHMC": the window menu left, the rest right) and a user's other ones.
XFWM4_BUTTONS, USERS_BUTTONS = "O|SHMC", "CMHS|O"
USERS_XFWM4 = f"""<?xml version="1.0" encoding="UTF-8"?>
<channel name="xfwm4" version="1.0">
  <property name="general" type="empty">
    <property name="button_layout" type="string" value="{USERS_BUTTONS}"/>
  </property>
</channel>
"""


def kept_after_last_client(display):
    env = dict(os.environ, DISPLAY=display)
    run_command(["xprop", "-root", "-f", NAME, "8s", "-set", NAME, VALUE], env)
    expect_equal(x_property(env, "root", NAME), f'(STRING) = "{VALUE}"',
                 f"the root window's {NAME} on {display}, once the client that set it had left")


def one_monitor(stack):
    xvfb, display = start_xvfb(SCREEN)
    stack.callback(end_process, xvfb)
    kept_after_last_client(display)


def two_monitors(stack):
    servers, display = start_two_monitors(SCREEN)
    for server in servers:
        stack.callback(end_process, server)
    kept_after_last_client(display)


def window_manager_settings(stack):
    """xfwm4 beside a machine user whose XFCE puts the buttons elsewhere."""
    # xfconfd writes its settings there as the bus ends, maybe while the folder is removed.
    user = Path(stack.enter_context(tempfile.TemporaryDirectory(prefix="varobel-user-",
                                                                ignore_cleanup_errors=True)))
    settings = user / ".config/xfce4/xfconf/xfce-perchannel-xml/xfwm4.xml"
    settings.parent.mkdir(parents=True)
    settings.write_text(USERS_XFWM4)
    xvfb, display = start_xvfb(SCREEN)
    stack.callback(end_process, xvfb)
    env = dict(os.environ, DISPLAY=display, HOME=str(user))
    env.pop("XDG_CONFIG_HOME", None)
    _, bus, manager = start_bus_and_manager(env, "xfwm4", user / "xfwm4-home")
    stack.callback(end_process, bus)
    stack.callback(manager.stop)
    manager.start()
    said = run_command(["xfconf-query", "-c", "xfwm4", "-p", "/general/button_layout"],
                       manager.env).out.strip()
    expect_equal(said, XFWM4_BUTTONS, "xfwm4's buttons, as xfconfd on the session's bus gives "
                                      "them")


def failed_command_words(stack):
    """A script passing on Wine's words and reg's, which writes GBK under zh_CN; the words are
    read from files, so that the report's naming of the command holds none of them."""
    wine_says = "err:virtual:virtual_alloc_first_teb 无法映射"
    reg_says = "错误: 系统找不到指定的注册表项或值。"
    folder = Path(stack.enter_context(tempfile.TemporaryDirectory(prefix="varobel-said-")))
    (folder / "wine").write_bytes(f"{wine_says}\n".encode())
    (folder / "reg").write_bytes(f"{reg_says}\n".encode("gbk"))
    env = dict(os.environ, LC_ALL="zh_CN.UTF-8")
    expect_reported(
        lambda: run_command(["sh", "-c", f"cat '{folder}/wine' '{folder}/reg' >&2; exit 3"], env),
        ("failed (3)", wine_says, reg_says), "a command that ended with 3")


# The kernel's personality flag that turns the address layout's randomisation off.
ADDR_NO_RANDOMIZE = 0x0040000


def wine_started_fixed(stack):
    """A stand-in `wine` after the suite's on PATH says how it was started, through CTest's
    emulator and through the harness's Wine settings."""
    folder = Path(stack.enter_context(tempfile.TemporaryDirectory(prefix="varobel-wine-")))
    stand_in = folder / "bin" / "wine"
    stand_in.parent.mkdir()
    stand_in.write_text('#!/bin/sh\ncat /proc/self/personality\nprintf "<%s>" "$@"\nexit 7\n')
    stand_in.chmod(0o755)
    path = f"{stand_in.parent}:{os.environ['PATH']}"
    # The harness builds its settings from the suite's environment.
    with mock.patch.dict(os.environ, PATH=path):
        harness_env = wine_environment(folder / "prefix")
    # A sandbox may refuse the flag; Wine then starts as it is, which the suite must survive.
    allowed = subprocess.run(["setarch", os.uname().machine, "--addr-no-randomize", "true"],
                             capture_output=True).returncode == 0
    for how, command, env in (
            ("CTest's emulator", [SCRIPTS / "wine-run.sh", "a b", "", "c"],
             dict(os.environ, PATH=path)),
            ("the harness's settings", ["wine", "a b", "", "c"], harness_env)):
        try:
            ran = subprocess.run(command, env=env, capture_output=True, text=True, timeout=30)
        except subprocess.TimeoutExpired:
            raise Failure(f"{how}: the stand-in was not reached in 30 s") from None
        flags, _, words = ran.stdout.partition("\n")
        check(len(flags) == 8 and all(c in "0123456789abcdef" for c in flags),
              f"{how}: the stand-in was not reached; said {ran.stdout!r}, {ran.stderr!r}")
        expect_equal(bool(int(flags, 16) & ADDR_NO_RANDOMIZE), allowed,
                     f"{how}: Wine's layout fixed ({flags}; the flag allowed here: {allowed})")
        expect_equal(words, "<a b><><c>", f"{how}: the words passed on")
        expect_equal(ran.returncode, 7, f"{how}: Wine's exit code")


CHECKS = [
    ("one monitor: the display keeps its state when its last client leaves", one_monitor),
    ("two monitors: the display keeps its state when its last client leaves", two_monitors),
    ("xfwm4 has its own settings, not the machine user's", window_manager_settings),
    ("a failed command's words are decoded as each writer wrote them", failed_command_words),
    ("the suite's Wine starts with its address layout fixed", wine_started_fixed),
]


def main():
    failed = 0
    for what, check_it in CHECKS:
        try:
            with contextlib.ExitStack() as stack:
                check_it(stack)
            print(f"ok    {what}")
        except Failure as failure:
            failed += 1
            print(f"FAIL  {what}: {failure}")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
