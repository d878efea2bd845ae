#!/usr/bin/env python3
"""Writes the download for Windows players: NAME.zip holding varobel.exe and the player's text
说明.txt, and NAME.zip.sha256 beside it (in sha256sum's form). The same inputs give the same
bytes, whenever and wherever the archive is made: the entries come in a fixed order with one
fixed date and fixed permissions, without extra fields or comments. The text's name is marked as
UTF-8 (flag bit 11), which Windows' own extractor, 7-Zip and unzip all honour.
Usage: make-release-archive.py --exe varobel.exe --text 说明.txt --out DIR --name NAME"""

import argparse
import hashlib
import io
import sys
import zipfile
from pathlib import Path

# Every entry's date: what the archive shows, whatever the files' own times are.
ENTRY_DATE = (2026, 1, 1, 0, 0, 0)
# Made on Unix: unzip takes names of entries made on MS-DOS for its OEM code page even where
# they are marked as UTF-8. Windows ignores the permissions.
MADE_ON_UNIX = 3
REGULAR_FILE_RW_R_R = 0o100644


def entry(name: str) -> zipfile.ZipInfo:
    info = zipfile.ZipInfo(name, date_time=ENTRY_DATE)
    info.compress_type = zipfile.ZIP_DEFLATED
    info.create_system = MADE_ON_UNIX
    info.external_attr = REGULAR_FILE_RW_R_R << 16
    return info


def archive(files) -> bytes:
    """The archive of (name in the archive, bytes) pairs, in the order given."""
    buffer = io.BytesIO()
    with zipfile.ZipFile(buffer, "w") as zip_file:
        for name, data in files:
            zip_file.writestr(entry(name), data, compresslevel=9)
    return buffer.getvalue()


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--exe", required=True, type=Path)
    parser.add_argument("--text", required=True, type=Path)
    parser.add_argument("--out", required=True, type=Path)
    parser.add_argument("--name", required=True, help="the archive's name without .zip")
    args = parser.parse_args()
    try:
        files = [("varobel.exe", args.exe.read_bytes()), ("说明.txt", args.text.read_bytes())]
    except OSError as error:
        print(f"make-release-archive: {error}", file=sys.stderr)
        return 1
    data = archive(files)
    args.out.mkdir(parents=True, exist_ok=True)
    zip_path = args.out / f"{args.name}.zip"
    zip_path.write_bytes(data)
    digest = hashlib.sha256(data).hexdigest()
    (args.out / f"{args.name}.zip.sha256").write_text(f"{digest}  {zip_path.name}\n")
    print(f"{zip_path}: {len(data)} bytes, sha256 {digest}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
