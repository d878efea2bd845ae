#!/usr/bin/env python3
"""What the suite's own sessions are made of, without Wine:
- its X displays, one monitor (Xvfb) and two (Xephyr in an Xvfb), keep their state from a
  session's start to its end: what a client set is still there after that client, the only
  one, has left. A server that resets then also drops a client that is connecting at that
  moment; a window manager started so could not open the display;
- a window manager's settings are its session's own, not the machine user's: xfwm4 reads them
  from xfconfd, which the session's bus starts for it."""

import contextlib
import os
import sys
import tempfile
from pathlib import Path

sys.dont_write_bytecode = True  # no __pycache__ in the source tree
sys.path.insert(0, str(Path(__file__).resolve().parent))

from harness import (Failure, end_process, expect_equal, run_command,  # noqa: E402
                     start_bus_and_manager, start_two_monitors, start_xvfb, x_property)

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


CHECKS = [
    ("one monitor: the display keeps its state when its last client leaves", one_monitor),
    ("two monitors: the display keeps its state when its last client leaves", two_monitors),
    ("xfwm4 has its own settings, not the machine user's", window_manager_settings),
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
