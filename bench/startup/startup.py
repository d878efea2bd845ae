#!/usr/bin/env python3
"""Start-up time, peak memory and size of varobel.exe against the minimal baseline program, side
by side in one Wine session: runs alternate between the two (ABBA order), and medians are
compared. Start-up is the time from starting the process until its window is visible and answers
a message; peak memory is the process's peak working set, read just before the window closes."""

import argparse
import statistics
import sys
from pathlib import Path

sys.dont_write_bytecode = True  # no __pycache__ in the source tree
sys.path.insert(0, str(Path(__file__).resolve().parents[2] / "tests" / "e2e"))

from harness import Program, Session, check  # noqa: E402

WM_CLOSE = 0x0010
TARGETS = {"start-up": 1.10, "size": 1.5}


def one_run(session, exe, caption):
    program = Program(session, exe, caption)
    peak = session.probe.ask("mem")["peakWorkingSet"]
    session.probe.ask("post", 0, WM_CLOSE, 0, 0)
    check(program.exit_code() == 0, f"{exe.name} did not end with exit code 0")
    session.programs.remove(program)
    return program.visible_after, peak


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--exe", required=True, type=Path)
    parser.add_argument("--baseline", required=True, type=Path)
    parser.add_argument("--probe", required=True, type=Path)
    parser.add_argument("--prefix", required=True, type=Path)
    parser.add_argument("--runs", type=int, default=15)
    args = parser.parse_args()

    programs = {"varobel": (args.exe, b"Varobel by Quendal"),
                "baseline": (args.baseline, b"Varobel baseline")}
    samples = {name: {"start": [], "peak": []} for name in programs}
    with Session(args.prefix, args.probe) as session:
        for name, (exe, caption) in programs.items():  # warm the file cache, not counted
            one_run(session, exe, caption)
        for run in range(args.runs):
            order = list(programs) if run % 2 == 0 else list(reversed(programs))
            for name in order:
                start, peak = one_run(session, *programs[name])
                samples[name]["start"].append(start)
                samples[name]["peak"].append(peak)

    median = {name: {k: statistics.median(v) for k, v in s.items()} for name, s in samples.items()}
    sizes = {name: exe.stat().st_size for name, (exe, _) in programs.items()}
    rows = [
        ("start-up (ms)", lambda n: median[n]["start"] * 1000, "start-up"),
        ("peak working set (KiB)", lambda n: median[n]["peak"] / 1024, None),
        ("size (bytes)", lambda n: sizes[n], "size"),
    ]
    print(f"{args.runs} interleaved runs each, medians")
    print(f"{'':24}{'varobel':>12}{'baseline':>12}{'ratio':>8}  target")
    for label, value, target in rows:
        ratio = value("varobel") / value("baseline")
        verdict = ""
        if target:
            limit = TARGETS[target]
            verdict = f"<= {limit:.2f}  {'met' if ratio <= limit else 'MISSED'}"
        print(f"{label:24}{value('varobel'):12.1f}{value('baseline'):12.1f}{ratio:8.3f}  {verdict}")
    spread = {n: (min(s["start"]) * 1000, max(s["start"]) * 1000) for n, s in samples.items()}
    print("start-up range (ms): "
          + ", ".join(f"{n} {lo:.0f}-{hi:.0f}" for n, (lo, hi) in spread.items()))


if __name__ == "__main__":
    main()
