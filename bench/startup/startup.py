#!/usr/bin/env python3
"""Start-up time, answer time, peak memory and size of varobel.exe against the minimal baseline
program, side by side in one Wine session: the programs take turns, each run in the next of
every order of them (AB, BA for two), and medians are compared. Start-up is the time from
starting the process until its window is visible and answers a message; the answer is the time
from a click on the button (id 100 in both: the guess button) until its message box is visible
and answers a message; peak memory is the process's peak working set, read just before the
window closes. With --before, a second build of varobel.exe (say, the one from before a change)
takes its turns too and is reported beside it."""

import argparse
import itertools
import statistics
import sys
import time
from pathlib import Path

sys.dont_write_bytecode = True  # no __pycache__ in the source tree
sys.path.insert(0, str(Path(__file__).resolve().parents[2] / "tests" / "e2e"))

from harness import Program, Session, check  # noqa: E402

WM_CLOSE = 0x0010
BM_CLICK = 0x00F5
BUTTON = 100
TARGETS = {"start-up": 1.05, "answer": 1.05, "memory": 1.10, "size": 4.0}


def answer_time(session, caption, box_caption):
    """Clicks the button and waits for its box; closes the box and aims at the window again."""
    started = time.monotonic()
    session.probe.ask("post", BUTTON, BM_CLICK, 0, 0)
    box = session.probe.ask("wait", box_caption.hex(), 10000)
    answered = time.monotonic() - started
    check(box.get("alive"), f"no box captioned {box_caption!r} after the click")
    session.probe.ask("post", 0, WM_CLOSE, 0, 0)
    check(session.probe.ask("find", caption.hex()).get("alive"), "the window is gone")
    return answered


def one_run(session, exe, caption, box_caption):
    program = Program(session, exe, caption)
    answered = answer_time(session, caption, box_caption)
    peak = session.probe.ask("mem")["peakWorkingSet"]
    session.probe.ask("post", 0, WM_CLOSE, 0, 0)
    check(program.exit_code() == 0, f"{exe.name} did not end with exit code 0")
    session.programs.remove(program)
    return program.visible_after, answered, peak


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--exe", required=True, type=Path)
    parser.add_argument("--baseline", required=True, type=Path)
    parser.add_argument("--probe", required=True, type=Path)
    parser.add_argument("--prefix", required=True, type=Path)
    parser.add_argument("--runs", type=int, default=15)
    parser.add_argument("--before", type=Path,
                        help="another build of varobel.exe, measured in the same turns")
    args = parser.parse_args()

    hint = b"\xCC\xE1\xCA\xBE"  # 提示
    programs = {"varobel": (args.exe, b"Varobel by Quendal", hint)}
    if args.before:
        programs["before"] = (args.before, b"Varobel by Quendal", hint)
    programs["baseline"] = (args.baseline, b"Varobel baseline", b"baseline")
    samples = {name: {"start": [], "answer": [], "peak": []} for name in programs}
    # Every order in turn, so that no program always runs first, last or in the middle.
    orders = list(itertools.permutations(programs))
    with Session(args.prefix, args.probe) as session:
        for name, program in programs.items():  # warm the file cache, not counted
            one_run(session, *program)
        for run in range(args.runs):
            order = orders[run % len(orders)]
            for name in order:
                start, answer, peak = one_run(session, *programs[name])
                samples[name]["start"].append(start)
                samples[name]["answer"].append(answer)
                samples[name]["peak"].append(peak)

    median = {name: {k: statistics.median(v) for k, v in s.items()} for name, s in samples.items()}
    sizes = {name: program[0].stat().st_size for name, program in programs.items()}
    rows = [
        ("start-up (ms)", lambda n: median[n]["start"] * 1000, "start-up"),
        ("click to answer (ms)", lambda n: median[n]["answer"] * 1000, "answer"),
        ("peak working set (KiB)", lambda n: median[n]["peak"] / 1024, "memory"),
        ("size (bytes)", lambda n: sizes[n], "size"),
    ]
    before = "before" in programs
    print(f"{args.runs} interleaved runs each, medians")
    print(f"{'':24}{'varobel':>12}" + (f"{'before':>12}" if before else "") + f"{'baseline':>12}"
          f"{'ratio':>8}" + (f"{'before':>8}{'vs before':>11}" if before else "") + "  target")
    for label, value, target in rows:
        ratio = value("varobel") / value("baseline")
        verdict = ""
        if target:
            limit = TARGETS[target]
            verdict = f"<= {limit:.2f}  {'met' if ratio <= limit else 'MISSED'}"
        line = f"{label:24}{value('varobel'):12.1f}"
        if before:
            line += f"{value('before'):12.1f}"
        line += f"{value('baseline'):12.1f}{ratio:8.3f}"
        if before:
            line += f"{value('before') / value('baseline'):8.3f}"
            line += f"{value('varobel') / value('before'):11.3f}"
        print(f"{line}  {verdict}")
    for what in ("start", "answer"):
        spread = {n: (min(s[what]) * 1000, max(s[what]) * 1000) for n, s in samples.items()}
        print(f"{what} range (ms): "
              + ", ".join(f"{n} {lo:.0f}-{hi:.0f}" for n, (lo, hi) in spread.items()))


if __name__ == "__main__":
    main()
