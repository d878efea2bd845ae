#!/usr/bin/env python3
"""scripts/play.sh, which scripts/run.sh runs where there is a display, on an X display of its
own with no window manager: the game has to be an ordinary top-level window of that display,
with no Wine desktop window, and Esc has to end it with exit code 0.
Usage: display_window.py --exe varobel.exe --prefix DIR --log FILE --budget SECONDS"""

import argparse
import os
import re
import signal
import subprocess
import sys
from pathlib import Path

sys.dont_write_bytecode = True  # no __pycache__ in the source tree
ROOT = Path(__file__).resolve().parents[2]
sys.path.insert(0, str(ROOT / "tests" / "e2e"))

from harness import (WINE_DESKTOP, Failure, OutOfTime, check, end_process,  # noqa: E402
                     end_wine_server, expect_equal, poll, run_with_budget, start_session_bus,
                     start_xvfb, wine_environment, with_fixed_layout)

CAPTION = "Varobel by Quendal  云雀信：70315428"
SEARCHED = "Varobel by Quendal"  # the caption's ASCII part, whatever the locale does
ENDED = "varobel.exe ended with exit code 0"
LAPTOP_SCREEN = (1366, 768)


def windows(env, name, visible_only):
    """The X windows whose name contains `name` (xdotool search ends with 1 on none)."""
    command = ["xdotool", "search"] + (["--onlyvisible"] if visible_only else []) + ["--name", name]
    return subprocess.run(command, env=env, capture_output=True, text=True,
                          timeout=30).stdout.split()


def root_and_parent(env, window):
    tree = subprocess.run(["xwininfo", "-id", window, "-children"], env=env, check=True,
                          capture_output=True, text=True, timeout=30).stdout
    ids = [re.search(rf"{what} window id: (0x[0-9a-f]+)", tree) for what in ("Root", "Parent")]
    check(all(ids), f"xwininfo did not name the root and parent of {window}:\n{tree}")
    return tuple(found.group(1) for found in ids)


def play_and_check(args, env, log):
    play = subprocess.Popen(
        ["bash", str(ROOT / "scripts" / "play.sh"), str(args.exe), str(args.prefix)], env=env,
        stdin=subprocess.DEVNULL, stdout=log, stderr=subprocess.STDOUT, start_new_session=True)
    try:
        # The first run also makes the prefix, which takes its half minute.
        found = poll(lambda: windows(env, SEARCHED, visible_only=True),
                     f"a visible X window named {SEARCHED!r}", timeout=150, interval=0.2)
        expect_equal(len(found), 1, f"visible X windows named {SEARCHED!r}")
        window = found[0]
        root, parent = root_and_parent(env, window)
        expect_equal(parent, root, "parent of the game's X window (the root is expected)")
        expect_equal(windows(env, WINE_DESKTOP, visible_only=False), [],
                     "X windows of a Wine desktop")
        name = subprocess.run(["xdotool", "getwindowname", window], env=env, check=True,
                              capture_output=True, timeout=30).stdout
        expect_equal(name.decode(errors="replace").strip(), CAPTION, "the window's X name")

        # No window manager: the X focus is given straight to the game's window.
        subprocess.run(["xdotool", "windowfocus", "--sync", window], env=env, check=True,
                       timeout=30)
        subprocess.run(["xdotool", "key", "Escape"], env=env, check=True, timeout=30)
        try:
            status = play.wait(timeout=20)
        except subprocess.TimeoutExpired:
            raise Failure("the game did not end within 20 s of Esc") from None
        expect_equal(status, 0, "play.sh's exit status")
        said = Path(log.name).read_text(errors="replace")
        check(ENDED in said.splitlines(), f"play.sh did not say {ENDED!r}; it said:\n{said}")
    finally:
        if play.poll() is None:
            os.killpg(play.pid, signal.SIGKILL)
            play.wait()


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--exe", required=True, type=Path)
    parser.add_argument("--prefix", required=True, type=Path)
    parser.add_argument("--log", required=True, type=Path)
    parser.add_argument("--budget", required=True, type=int)
    args = parser.parse_args()
    args.exe, args.prefix = args.exe.resolve(), args.prefix.resolve()
    args.log.parent.mkdir(parents=True, exist_ok=True)

    wine_env = wine_environment(args.prefix)  # only to end that prefix's server
    # play.sh gets a user's environment, not one that already holds the project's Wine settings.
    env = {name: value for name, value in os.environ.items()
           if not name.startswith(("WINE", "VAROBEL_", "LC_")) and name != "LANG"}
    env = with_fixed_layout(env)  # as every Wine start of the suite
    env["LANG"] = "C.UTF-8"
    xvfb = bus = None

    def body():
        nonlocal xvfb, bus
        # A server left over from an interrupted run would still speak to its old display.
        end_wine_server(wine_env)
        xvfb, env["DISPLAY"] = start_xvfb(LAPTOP_SCREEN)
        # A user's desktop has a session bus; without one, Wine starts one tied to the display.
        env["DBUS_SESSION_BUS_ADDRESS"], bus = start_session_bus(env)
        # A file, not a pipe: Wine's services keep their output open after the game ends.
        with open(args.log, "w") as log:
            play_and_check(args, env, log)

    try:
        run_with_budget(args.budget, body)
        print("ok    the game is an ordinary window of the display, and Esc ends it with 0")
    except (Failure, OutOfTime) as failure:
        print(f"FAIL  {failure}")
        if args.log.exists():
            print(f"--- play.sh said:\n{args.log.read_text(errors='replace')}")
        return 1
    finally:
        end_wine_server(wine_env)
        end_process(bus)
        end_process(xvfb)
    return 0


if __name__ == "__main__":
    sys.exit(main())
