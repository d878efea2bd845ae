#!/usr/bin/env python3
"""The suite's own X displays, one monitor (Xvfb) and two (Xephyr in an Xvfb), serve a session
from its start to its end: what a client set on one is still there after that client, the only
one, has left. A server that resets then also drops a client that is connecting at that moment;
a window manager started so could not open the display."""

import os
import sys
from pathlib import Path

sys.dont_write_bytecode = True  # no __pycache__ in the source tree
sys.path.insert(0, str(Path(__file__).resolve().parent))

from harness import (Failure, end_process, expect_equal, run_command,  # noqa: E402
                     start_two_monitors, start_xvfb, x_property)

SCREEN = (640, 480)
NAME, VALUE = "VAROBEL_KEPT", "set by a client that has left"


def kept_after_last_client(display):
    env = dict(os.environ, DISPLAY=display)
    run_command(["xprop", "-root", "-f", NAME, "8s", "-set", NAME, VALUE], env)
    expect_equal(x_property(env, "root", NAME), f'(STRING) = "{VALUE}"',
                 f"the root window's {NAME} on {display}, once the client that set it had left")


def one_monitor():
    xvfb, display = start_xvfb(SCREEN)
    return [xvfb], display


def two_monitors():
    return start_two_monitors(SCREEN)


def main():
    failed = 0
    for what, start in [("one monitor", one_monitor), ("two monitors", two_monitors)]:
        servers = []
        try:
            servers, display = start()
            kept_after_last_client(display)
            print(f"ok    {what}: the display keeps its state when its last client leaves")
        except Failure as failure:
            failed += 1
            print(f"FAIL  {what}: {failure}")
        finally:
            for server in servers:
                end_process(server)
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
