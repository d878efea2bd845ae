#!/usr/bin/env python3
"""Reads the application manifest out of the built varobel.exe and checks it whole: xmllint
finds it well-formed (Windows refuses to start a program whose manifest is not), and its
elements, namespaces, attributes and values are exactly the ones written down below, so that a
misspelt name, a wrong namespace, another DPI setting or a common-controls dependency all fail.
Usage: manifest_check.py --exe varobel.exe --xmllint /usr/bin/xmllint"""

import argparse
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ET
from pathlib import Path

sys.dont_write_bytecode = True
sys.path.insert(0, str(Path(__file__).resolve().parent))
from pe_resources import NotAnExecutable, resources  # noqa: E402

RT_MANIFEST = 24
CREATEPROCESS_MANIFEST_RESOURCE_ID = 1

ASM_V1 = "urn:schemas-microsoft-com:asm.v1"
ASM_V3 = "urn:schemas-microsoft-com:asm.v3"
COMPATIBILITY = "urn:schemas-microsoft-com:compatibility.v1"
SETTINGS_2005 = "http://schemas.microsoft.com/SMI/2005/WindowsSettings"
SETTINGS_2016 = "http://schemas.microsoft.com/SMI/2016/WindowsSettings"

DECLARATION = b'<?xml version="1.0" encoding="UTF-8" standalone="yes"?>'

# Every element in document order: its path of (namespace, name), its attributes, its text.
TRUST = ((ASM_V1, "assembly"), (ASM_V3, "trustInfo"), (ASM_V3, "security"),
         (ASM_V3, "requestedPrivileges"))
SUPPORTED = ((ASM_V1, "assembly"), (COMPATIBILITY, "compatibility"),
             (COMPATIBILITY, "application"), (COMPATIBILITY, "supportedOS"))
SETTINGS = ((ASM_V1, "assembly"), (ASM_V3, "application"), (ASM_V3, "windowsSettings"))
EXPECTED = [
    (((ASM_V1, "assembly"),), {"manifestVersion": "1.0"}, ""),
    (TRUST[:2], {}, ""),
    (TRUST[:3], {}, ""),
    (TRUST, {}, ""),
    (TRUST + ((ASM_V3, "requestedExecutionLevel"),), {"level": "asInvoker", "uiAccess": "false"},
     ""),
    (SUPPORTED[:2], {}, ""),
    (SUPPORTED[:3], {}, ""),
    (SUPPORTED, {"Id": "{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}"}, ""),  # Windows 10 and 11
    (SUPPORTED, {"Id": "{1f676c76-80e1-4239-95bb-83d0f6d0da78}"}, ""),  # Windows 8.1
    (SUPPORTED, {"Id": "{4a2f28e3-53b9-4441-ba9c-d69d4a4a6e38}"}, ""),  # Windows 8
    (SUPPORTED, {"Id": "{35138b9a-5d96-4fbd-8e2d-a2440225f93a}"}, ""),  # Windows 7
    (SETTINGS[:2], {}, ""),
    (SETTINGS, {}, ""),
    # Aware of each monitor's DPI: "true/pm" where Windows 8.1 reads only this (7 and 8 take it
    # for the system DPI), version 2 of the awareness where Windows 10 1703 and later know it,
    # else version 1.
    (SETTINGS + ((SETTINGS_2005, "dpiAware"),), {}, "true/pm"),
    (SETTINGS + ((SETTINGS_2016, "dpiAwareness"),), {}, "PerMonitorV2, PerMonitor"),
    (SETTINGS + ((SETTINGS_2016, "longPathAware"),), {}, "true"),
]


def split(tag):
    namespace, _, name = tag[1:].partition("}")
    return namespace, name


def elements(root):
    """(path, attributes, text) of every element in document order; text stripped."""
    seen = []

    def visit(element, path):
        path = path + (split(element.tag),)
        seen.append((path, dict(element.attrib), (element.text or "").strip()))
        for child in element:
            visit(child, path)
    visit(root, ())
    return seen


def show(path):
    return "/".join(f"{{{namespace}}}{name}" for namespace, name in path)


def check(exe: Path, xmllint: str) -> list:
    problems = []
    try:
        found = resources(exe.read_bytes())
    except NotAnExecutable as error:
        return [f"{exe} cannot be read: {error}"]
    manifests = {key: data for key, data in found.items() if key[0] == RT_MANIFEST}
    ids = sorted(key[1] for key in manifests)
    if ids != [CREATEPROCESS_MANIFEST_RESOURCE_ID]:
        return [f"manifest resources {ids}, expected exactly [1]"]
    data = next(iter(manifests.values()))
    if not data.startswith(DECLARATION):
        problems.append(f"the manifest begins {data[:60]!r}, not {DECLARATION!r}")

    with tempfile.NamedTemporaryFile(suffix=".manifest") as copy:
        copy.write(data)
        copy.flush()
        lint = subprocess.run([xmllint, "--noout", "--nonet", copy.name],
                              capture_output=True, text=True)
    if lint.returncode != 0:
        return problems + [f"xmllint: the embedded manifest is not well-formed:\n{lint.stderr}"]

    actual = elements(ET.fromstring(data))
    for at in range(max(len(actual), len(EXPECTED))):
        got = actual[at] if at < len(actual) else None
        wanted = EXPECTED[at] if at < len(EXPECTED) else None
        if got == wanted:
            continue
        describe = lambda e: "nothing" if e is None else f"{show(e[0])} {e[1]} {e[2]!r}"  # noqa
        problems.append(f"element {at + 1}: got {describe(got)}, expected {describe(wanted)}")
    return problems


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--exe", required=True, type=Path)
    parser.add_argument("--xmllint", default="xmllint")
    args = parser.parse_args()
    problems = check(args.exe, args.xmllint)
    for problem in problems:
        print(f"FAIL  {problem}")
    if problems:
        return 1
    print(f"ok    the manifest of {args.exe.name}: well-formed, {len(EXPECTED)} elements as expected")
    return 0


if __name__ == "__main__":
    sys.exit(main())
