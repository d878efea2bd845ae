#!/usr/bin/env python3
"""Starts varobel.exe on a virtual display of its own (there is no other one), saves a
screenshot of its window, then closes it with Esc and prints the exit code."""

import argparse
import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[1] / "tests" / "e2e"))

from game import Game  # noqa: E402
from harness import Session  # noqa: E402


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--exe", required=True, type=Path)
    parser.add_argument("--probe", required=True, type=Path)
    parser.add_argument("--prefix", required=True, type=Path)
    parser.add_argument("--shot", required=True, type=Path)
    args = parser.parse_args()
    with Session(args.prefix, args.probe) as session:
        game = Game(session, args.exe)
        info = game.info()
        session.screenshot(args.shot, (info["x"], info["y"], info["w"], info["h"]))
        print(f"screenshot of the window: {args.shot.resolve()}")
        print(f"varobel.exe ended with exit code {game.end()}")


if __name__ == "__main__":
    main()
