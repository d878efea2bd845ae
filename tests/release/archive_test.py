#!/usr/bin/env python3
"""The download for Windows players, as scripts/release.sh makes it: the same bytes when made
twice (from copies of the inputs with other file times), exactly varobel.exe and 说明.txt with no
extra fields, the built exe inside, the player's text as Notepad reads it, the .sha256 right;
and, unzipped under an English system locale into a folder whose name has Chinese characters,
the game from the archive plays one guess, answers it right and ends with 0."""

import argparse
import hashlib
import os
import shutil
import struct
import subprocess
import sys
import tempfile
import zipfile
from pathlib import Path

sys.dont_write_bytecode = True
ROOT = Path(__file__).resolve().parents[2]
sys.path.insert(0, str(ROOT / "tests" / "e2e"))
from harness import Failure, Session, check, expect_equal, run_with_budget  # noqa: E402
from game import Game  # noqa: E402
import texts as T  # noqa: E402

MAKE = ROOT / "scripts" / "make-release-archive.py"
NAME = "varobel-1.0.0-windows-x86_64"
ENTRIES = ["varobel.exe", "说明.txt"]
ENTRY_DATE = (2026, 1, 1, 0, 0, 0)
UTF8_NAME_FLAG = 0x800
BOM = b"\xef\xbb\xbf"
# What the player's text must tell: what the game is, how to play, how to end.
TEXT_MUST_SAY = ["猜数", "0 到 100", "varobel.exe", "继续猜下一个", "Esc", "关闭"]
FOLDER = "下载的游戏 猜数"
ENGLISH = "en_US.UTF-8"


def make(exe: Path, text: Path, out: Path) -> bytes:
    subprocess.run([sys.executable, str(MAKE), "--exe", str(exe), "--text", str(text),
                    "--out", str(out), "--name", NAME], check=True, stdout=subprocess.DEVNULL)
    return (out / f"{NAME}.zip").read_bytes()


def made_twice(args, scratch: Path):
    """The second time from copies of the inputs with other times and permissions."""
    first = make(args.exe, args.text, scratch / "first")
    copies = scratch / "copies"
    copies.mkdir()
    exe, text = copies / "varobel.exe", copies / "text.txt"
    shutil.copyfile(args.exe, exe)
    shutil.copyfile(args.text, text)
    for path, mode, when in [(exe, 0o700, 1_000_000_000), (text, 0o600, 2_000_000_000)]:
        path.chmod(mode)
        os.utime(path, (when, when))
    second = make(exe, text, scratch / "second")
    if first != second:
        at = next((i for i, (a, b) in enumerate(zip(first, second)) if a != b),
                  min(len(first), len(second)))
        raise Failure(f"the two archives differ from byte {at} ({len(first)} and "
                      f"{len(second)} bytes)")
    return scratch / "first" / f"{NAME}.zip"


def local_extra_length(data: bytes, offset: int) -> int:
    signature, = struct.unpack_from("<I", data, offset)
    check(signature == 0x04034B50, f"no local file header at {offset}")
    return struct.unpack_from("<H", data, offset + 28)[0]


def check_entries(args, archive: Path):
    data = archive.read_bytes()
    with zipfile.ZipFile(archive) as zip_file:
        infos = zip_file.infolist()
        expect_equal([i.filename for i in infos], ENTRIES, "the archive's entries")
        expect_equal(zip_file.comment, b"", "the archive's comment")
        for info in infos:
            what = f"entry {info.filename}"
            expect_equal(info.date_time, ENTRY_DATE, f"{what}: date")
            expect_equal(info.extra, b"", f"{what}: extra field in the central directory")
            expect_equal(local_extra_length(data, info.header_offset), 0,
                         f"{what}: extra field length in the local header")
            expect_equal(info.comment, b"", f"{what}: comment")
            name_flag = 0 if info.filename.isascii() else UTF8_NAME_FLAG
            expect_equal(info.flag_bits, name_flag, f"{what}: flags (only the UTF-8 name flag)")
        check(zip_file.testzip() is None, "an entry's CRC does not match")
        expect_equal(hashlib.sha256(zip_file.read("varobel.exe")).hexdigest(),
                     hashlib.sha256(args.exe.read_bytes()).hexdigest(),
                     "the exe in the archive against the built one")
        text = zip_file.read("说明.txt")
    check(text.startswith(BOM), "说明.txt has no byte-order mark")
    body = text[len(BOM):]
    check(b"\r\n" in body and b"\n" not in body.replace(b"\r\n", b"")
          and b"\r" not in body.replace(b"\r\n", b""), "说明.txt's lines do not all end in CR LF")
    check(body.endswith(b"\r\n"), "说明.txt's last line has no CR LF")
    try:
        words = body.decode("utf-8")
    except UnicodeDecodeError as error:
        raise Failure(f"说明.txt is not UTF-8: {error}") from None
    missing = [w for w in TEXT_MUST_SAY if w not in words]
    check(not missing, f"说明.txt does not say {missing}")
    expect_equal((archive.parent / f"{NAME}.zip.sha256").read_text(),
                 f"{hashlib.sha256(data).hexdigest()}  {NAME}.zip\n", "the .sha256 file")


def play_from_archive(args, archive: Path, scratch: Path):
    folder = scratch / FOLDER
    folder.mkdir()
    english = dict(os.environ, LC_ALL=ENGLISH)
    subprocess.run(["unzip", "-q", str(archive), "-d", str(folder)], env=english, check=True)
    expect_equal(sorted(p.name for p in folder.iterdir()), sorted(ENTRIES),
                 "the files unzipped under an English locale")
    with Session(args.prefix, args.probe) as session:
        game = Game(session, folder / "varobel.exe", cwd=folder, locale=ENGLISH)
        try:
            game.enter_typed("41", b"41")
            expect_equal(game.judge(), T.CORRECT, "answer to 41, the first secret")
            expect_equal(game.end(), 0, "exit code")
        finally:
            game.program.kill()


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--exe", required=True, type=Path, help="the built varobel.exe")
    parser.add_argument("--text", required=True, type=Path, help="the player's text")
    parser.add_argument("--probe", required=True, type=Path)
    parser.add_argument("--prefix", required=True, type=Path)
    parser.add_argument("--budget", type=int, default=150)
    args = parser.parse_args()

    failures = []

    def case(name, body):
        try:
            result = body()
            print(f"ok    {name}", flush=True)
            return result
        except Failure as failure:
            print(f"FAIL  {name}: {failure}", flush=True)
            failures.append(name)
            return None

    def body():
        with tempfile.TemporaryDirectory(prefix="varobel-release-") as scratch:
            scratch = Path(scratch)
            archive = case("made twice, the archive has the same bytes",
                           lambda: made_twice(args, scratch))
            if archive is None:
                archive = scratch / "first" / f"{NAME}.zip"
            case("it holds exactly varobel.exe (the built one) and 说明.txt, nothing extra",
                 lambda: check_entries(args, archive))
            case(f"unzipped under {ENGLISH} into {FOLDER}/, the game plays, answers and ends "
                 "with 0", lambda: play_from_archive(args, archive, scratch))

    run_with_budget(args.budget - 10, body)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
