#!/usr/bin/env python3
"""End-to-end scenarios of varobel.exe, one group per run: `e2e.py GROUP --exe ... --probe ...`.
Each case of a group is reported as ok, FAIL or skip (with why it cannot be tried on this
platform); the run fails when any case failed."""

import argparse
import os
import sys
import time
import traceback
from pathlib import Path

sys.dont_write_bytecode = True  # no __pycache__ in the source tree
sys.path.insert(0, str(Path(__file__).resolve().parent))

from harness import (Failure, OutOfTime, SCRIPTS, Session, expect_reported,  # noqa: E402
                     run_quietly, run_with_budget, wine_environment, wine_version)
from game import Game  # noqa: E402
import scenarios_accessibility  # noqa: E402
import scenarios_desktop  # noqa: E402
import scenarios_dpi  # noqa: E402
import scenarios_input_method  # noqa: E402
import scenarios_locale  # noqa: E402
import scenarios_monitors  # noqa: E402
import scenarios_planted  # noqa: E402
import scenarios_play  # noqa: E402
import scenarios_sequences  # noqa: E402
import scenarios_stress  # noqa: E402
import scenarios_window  # noqa: E402


def make_prefixes(cases):
    """The suite's prefixes, made (or found made) before any group runs: making one takes a
    minute or two on a busy machine, which is no group's own time."""
    for prefix, mode in [(cases.args.prefix, []),
                         (scenarios_desktop.windows_prefix(cases), ["--no-desktop"])]:
        prefix = Path(prefix).resolve()
        cases.run(f"the prefix {prefix.name} is made",
                  lambda prefix=prefix, mode=mode: run_quietly(
                      [SCRIPTS / "wine-prefix.sh", *mode], wine_environment(prefix),
                      timeout=300), fresh_after_failure=False)
    cases.run("a prefix that Wine refuses is reported in Wine's words",
              prefix_refused, fresh_after_failure=False)


def prefix_refused():
    # Wine refuses a prefix that is not an absolute path before it touches any file.
    env = dict(os.environ, VAROBEL_WINEPREFIX="varobel-not-absolute/prefix")
    expect_reported(lambda: run_quietly([SCRIPTS / "wine-prefix.sh"], env, timeout=60),
                    ("wine --version failed (1)", "not an absolute path"),
                    "a prefix of a relative path")


# name: (scenario, whether it opens its own sessions)
GROUPS = {
    "prefixes": (make_prefixes, True),
    "game": (scenarios_play.group_game, False),
    "edit": (scenarios_play.group_edit, False),
    "keys": (scenarios_window.group_keys, False),
    "modal": (scenarios_window.group_modal, False),
    "ending": (scenarios_window.group_ending, False),
    "placement": (scenarios_window.group_placement, True),
    "robustness": (scenarios_stress.group_robustness, False),
    "pictures": (scenarios_stress.group_pictures, False),
    "locales": (scenarios_locale.group_locales, False),
    "colours": (scenarios_locale.group_colours, True),
    "neighbour": (scenarios_desktop.group_neighbour, True),
    "window_manager": (scenarios_desktop.group_window_manager, True),
    "answer_in_reach": (scenarios_desktop.group_answer_in_reach, True),
    "answer_sequences": (scenarios_sequences.group_answer_sequences, True),
    "planted": (scenarios_planted.group_planted, False),
    "dpi": (scenarios_dpi.group_dpi, True),
    "accessibility": (scenarios_accessibility.group_accessibility, False),
    "input_method": (scenarios_input_method.group_input_method, True),
    "monitors": (scenarios_monitors.group_monitors, True),
}


class Cases:
    """Runs named cases, records failures and lets the group go on with a fresh game."""

    def __init__(self, args):
        self.args, self.exe = args, args.exe
        # A case may fail under one Wine or on one desktop only: each failure names both.
        self.wine = wine_version() + (f" on {args.desktop}" if args.desktop else "")
        self.session = None
        self.failures = []
        self.game = None

    def fresh_game(self, cwd=None, exe=None, locale=None, env=None):
        if self.game and self.game.program.running():
            self.game.program.kill()
        self.game = Game(self.session, exe or self.exe, cwd=cwd, locale=locale, env=env)
        return self.game

    def skip(self, name, why):
        """A case that this platform cannot play, said plainly, never counted as passed."""
        print(f"skip  {name} (under {self.wine}): {why}", flush=True)

    def run(self, name, body, fresh_after_failure=True):
        started = time.monotonic()
        try:
            body()
            print(f"ok    {name} ({time.monotonic() - started:.1f} s)", flush=True)
        except Failure as failure:
            print(f"FAIL  {name} (under {self.wine}): {failure}", flush=True)
            self.failures.append(name)
            if fresh_after_failure:
                self.fresh_game()


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("group", choices=GROUPS)
    parser.add_argument("--exe", required=True, type=Path)
    parser.add_argument("--probe", required=True, type=Path)
    parser.add_argument("--prefix", required=True, type=Path)
    parser.add_argument("--neighbour", type=Path,
                        help="another program's window, for the groups that play beside one")
    parser.add_argument("--desktop", choices=scenarios_desktop.DESKTOPS,
                        help="where the groups that play beside a window manager run: a "
                             "desktop's own window manager, plain X windows or Wine's virtual "
                             "desktop")
    parser.add_argument("--out", type=Path, default=Path("e2e-out"),
                        help="where the pictures group saves its screenshots")
    parser.add_argument("--budget", type=int, default=300, help="seconds for the whole group")
    parser.add_argument("--planted-library", type=Path,
                        help="the planted group's library that leaves a marker when loaded")
    parser.add_argument("--plain-program", type=Path,
                        help="a window program that does not restrict its library search")
    parser.add_argument("--restricted-program", type=Path,
                        help="the same program, its library search restricted at its first line")
    args = parser.parse_args()
    scenario, own_sessions = GROUPS[args.group]

    def body():
        cases = Cases(args)
        if own_sessions:
            scenario(cases)
        else:
            with Session(args.prefix, args.probe) as session:
                cases.session = session
                scenario(cases)
        return cases.failures

    try:
        failures = run_with_budget(args.budget - 10, body)
    except (Failure, OutOfTime) as failure:
        if isinstance(failure, OutOfTime):
            traceback.print_exc()  # where the time ran out; a Failure says what it is itself
        where = f" on {args.desktop}" if args.desktop else ""
        print(f"FAIL  {args.group} (under {wine_version()}{where}): {failure}", flush=True)
        return 1
    if failures:
        print(f"{len(failures)} case(s) failed in group {args.group}", flush=True)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
