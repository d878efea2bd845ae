"""Runs Windows programs under Wine inside a virtual display of their own, drives them with real
X input (xdotool) and reads them with the probe. Everything started here is ended by its PID, or
by `wineserver -k` for this prefix, also when a check fails or time runs out."""

import ctypes
import ctypes.util
import fcntl
import functools
import json
import os
import shutil
import signal
import subprocess
import sys
import tempfile
import threading
import time
from collections import Counter
from pathlib import Path

ROOT = Path(__file__).resolve().parents[2]
SCRIPTS = ROOT / "scripts"
DESKTOPS_KEY = r"HKCU\Software\Wine\Explorer\Desktops"
# The X window of Wine's virtual desktop ("Default - Wine desktop"), as xdotool searches names:
# Wine 10 says "Wine 桌面" under a Chinese locale, Wine 8 "Wine desktop" under any.
WINE_DESKTOP = "Wine (desktop|桌面)$"


class Failure(Exception):
    """A check that did not hold."""


def poll(condition, what, timeout=10.0, interval=0.02):
    """Returns condition()'s first truthy value; fails after `timeout` seconds."""
    deadline = time.monotonic() + timeout
    while True:
        value = condition()
        if value:
            return value
        if time.monotonic() > deadline:
            raise Failure(f"timed out after {timeout:.0f} s waiting for {what}")
        time.sleep(interval)


def check(condition, what):
    if not condition:
        raise Failure(what)


def expect_equal(actual, expected, what):
    if actual != expected:
        raise Failure(f"{what}: got {actual!r}, expected {expected!r}")


def expect_reported(call, parts, what):
    """call() must fail, and its report must hold each of parts."""
    try:
        call()
    except Failure as failure:
        report = str(failure)
    else:
        raise Failure(f"{what} was not reported as a failure")
    for part in parts:
        check(part in report, f"the report of {what} lacks {part!r}: {report!r}")


# The lock files that this process holds, by path: they stay open (locked) until it ends.
_held_locks = {}


def claim_prefix(prefix: Path):
    """Makes this process the only user of the prefix, and of the prefixes beside it, until it
    ends; another run that uses one of them is waited for. Two runs on one prefix (two test runs
    of one build tree) end each other's server with `wineserver -k`, and a command of the other
    run then ends with 1 and prints nothing: the server ends its clients with 1, or the command
    that was starting the server ends with the killed server's status. One lock for the folder,
    not one a prefix: groups take the suite's prefixes in different orders. The kernel drops the
    lock when the process ends, however it ends."""
    lock = Path(prefix).resolve().parent / ".wine-prefixes.lock"
    if str(lock) in _held_locks:
        return
    lock.parent.mkdir(parents=True, exist_ok=True)
    fd = os.open(lock, os.O_RDWR | os.O_CREAT, 0o644)  # not inherited: no server may hold it
    try:
        fcntl.flock(fd, fcntl.LOCK_EX | fcntl.LOCK_NB)
    except BlockingIOError:
        print(f"waiting for another run to finish with the Wine prefixes in {lock.parent}",
              file=sys.stderr, flush=True)
        fcntl.flock(fd, fcntl.LOCK_EX)
    _held_locks[str(lock)] = fd


def with_fixed_layout(env: dict) -> dict:
    """env, its `wine` started with the address layout fixed (scripts/fixed-layout/wine says
    why): so that no start of the suite's Wine fails on where the kernel put its heap."""
    return dict(env, PATH=f"{SCRIPTS / 'fixed-layout'}:{env.get('PATH', os.defpath)}")


def wine_environment(prefix: Path) -> dict:
    """The project's Wine settings (scripts/wine-env.sh) for our own prefix, which every user of a
    prefix asks for first: so this is where the prefix is claimed."""
    claim_prefix(prefix)
    env = with_fixed_layout(dict(os.environ, VAROBEL_WINEPREFIX=str(prefix)))
    dump = subprocess.run(
        ["bash", "-c", f'source "{SCRIPTS}/wine-env.sh" && env -0'],
        env=env, check=True, capture_output=True).stdout
    return dict(item.split("=", 1) for item in dump.decode().split("\0") if "=" in item)


@functools.cache
def wine_version() -> str:
    """What `wine --version` says ("wine-8.0 (Debian 8.0~repack-4)"), for the reports; asked
    once, since one run has one Wine."""
    try:
        said = run_command(["wine", "--version"], os.environ).out.strip()
    except Failure as failure:
        said = f"an unknown Wine ({failure})"
    return said or "an unknown Wine"


def wine_major() -> int:
    digits = wine_version().removeprefix("wine-").split(".")[0]
    return int(digits) if digits.isdigit() else 0


def start_service(command, what, env=None):
    """Starts a server of ours that writes one line on a pipe once it serves (`{fd}` in the
    command names the pipe): its process and that line (a display's number, a bus's address)."""
    read_end, write_end = os.pipe()
    server = subprocess.Popen([word.format(fd=write_end) for word in command], env=env,
                              pass_fds=(write_end,), stdin=subprocess.DEVNULL,
                              stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    os.close(write_end)
    with os.fdopen(read_end) as written:
        line = written.readline().strip()
    if not line:
        end_process(server)
        raise Failure(f"{command[0]} did not report {what} (it ended with {server.returncode})")
    return server, line


# An X server of ours serves one session from start to end. By default it resets as its last
# client leaves, and drops a client that is connecting at that moment: now and then a window
# manager started beside the harness's xprop could not open the display.
X_SERVER_OPTIONS = ["-nolisten", "tcp", "-noreset"]


def start_xvfb(screen):
    """An Xvfb of the given size on a free display: its process and its DISPLAY value."""
    width, height = screen
    xvfb, number = start_service(["Xvfb", "-displayfd", "{fd}", "-screen", "0",
                                  f"{width}x{height}x24", *X_SERVER_OPTIONS], "its display")
    return xvfb, f":{number}"


def start_two_monitors(screen):
    """Two monitors of the given size side by side on a free display: Xephyr's two screens,
    joined by Xinerama, in an Xvfb of their size (Xvfb's own screens all lie at 0,0). Wine is
    to read the monitors from Xinerama (X11 Driver UseXRandR=N): Xephyr's RandR shows only the
    first. The processes (Xephyr first) and Xephyr's DISPLAY value."""
    check(shutil.which("Xephyr"), "not installed: Xephyr, which two monitors need "
                                  "(scripts/install-deps.sh installs it)")
    width, height = screen
    host, host_display = start_xvfb((2 * width, height))
    try:
        nested, number = start_service(
            ["Xephyr", "-displayfd", "{fd}", "+xinerama", "-screen", f"{width}x{height}x24",
             "-origin", f"{width},0", "-screen", f"{width}x{height}x24", *X_SERVER_OPTIONS],
            "its display", env=dict(os.environ, DISPLAY=host_display))
    except Failure:
        end_process(host)
        raise
    return [nested, host], f":{number}"


# The code page in which a Windows console program writes where its output is not a console:
# the OEM code page of the Unix locale that Wine takes it from (936 under zh_CN).
CONSOLE_CODECS = {"zh_CN": "gbk", "zh_SG": "gbk", "zh_TW": "cp950", "zh_HK": "cp950",
                  "ja_JP": "cp932", "ko_KR": "cp949"}


def console_codec(env) -> str:
    locale = env.get("LC_ALL") or env.get("LC_CTYPE") or env.get("LANG") or ""
    return CONSOLE_CODECS.get(locale.split(".")[0], "cp437")


class Ran:
    """What a platform command did: its exit code, what it printed on stdout (as text, and as
    the bytes it wrote), and its words on both streams for a report."""

    def __init__(self, command, code, raw, out, said):
        self.command, self.code, self.raw, self.out, self.said = command, code, raw, out, said

    def failure(self, what=None):
        return Failure(f"{what or ' '.join(self.command)} failed ({self.code}): "
                       f"{last_words(self.said)}")


# Wine's errors, and its traces of the programs it loads and of their processes. "-all" first:
# Debian's wine script otherwise asks dpkg about wine32 at each command, and says so.
WINE_COMMAND_CHANNELS = "-all,err+all,+loaddll,+process"


def last_words(said):
    """The end of what a program said, for a report: its last 1200 characters, or "nothing"."""
    return said.strip()[-1200:] or "nothing"


def wine_words(complaint):
    """Wine's words on stderr without its traces, but for the programs it loaded and the last
    trace line, which shows how far a command came that ended with nothing said."""
    lines = complaint.splitlines()
    traced = [line for line in lines if ":trace:" in line]
    kept = [line for line in lines if ":trace:" not in line
            or (":loaddll:" in line and '.exe"' in line)]
    if traced and traced[-1] not in kept:
        kept.append(f"last traced: {traced[-1]}")
    return "\n".join(kept)


def decoded_words(said, codec):
    """A stream of Wine's own messages, the X tools' or the project's scripts', UTF-8, where a
    Windows program's lines, as a script passes them on, are in the prefix's code page."""
    def line_of(raw):
        try:
            return raw.decode()
        except UnicodeDecodeError:
            return raw.decode(codec, errors="replace")
    return "\n".join(line_of(raw) for raw in said.split(b"\n"))


def run_command(command, env, timeout=60, accept=(0,)) -> Ran:
    """Runs a platform command (Wine's, the X tools', the input method's) and returns what it
    did; an exit code outside `accept` (None: any) is a Failure that names the command, its code
    and its own words, as are a command that does not end in time and one that is not there.
    Each stream is decoded as its writer writes it: a Windows console program's stdout in the
    prefix's code page, Wine's own messages and the X tools' in UTF-8. Files, not pipes: a
    server that Wine leaves running would hold a pipe open."""
    command = [str(word) for word in command]
    windows = command[0] == "wine"
    # A Windows program writes in the prefix's code page; so do its lines that a script passes on.
    console = console_codec(env)
    codec = console if windows else "utf-8"
    if windows:
        # Wine's own words: its errors and which programs it loaded, so that a command ending
        # with a code and nothing said still tells how far it came.
        env = dict(env, WINEDEBUG=WINE_COMMAND_CHANNELS)
    try:
        with tempfile.TemporaryFile() as out, tempfile.TemporaryFile() as errors:
            try:
                code = subprocess.run(command, env=env, timeout=timeout,
                                      stdin=subprocess.DEVNULL, stdout=out,
                                      stderr=errors).returncode
            except subprocess.TimeoutExpired:
                code = None  # what it said until then tells where it stopped
            out.seek(0)
            errors.seek(0)
            printed, complained = out.read(), errors.read()
    except FileNotFoundError:
        raise Failure(f"{command[0]} is not installed (scripts/install-deps.sh installs it)"
                      ) from None
    text = printed.decode(codec, errors="replace")
    complaint = decoded_words(complained, console)
    if windows:
        complaint = wine_words(complaint)
    said = "\n".join(t for t in (text.strip(), complaint.strip()) if t)
    ran = Ran(command, code, printed, text, said)
    if code is None:
        raise Failure(f"{' '.join(command)} did not end within {timeout:.0f} s; until then it "
                      f"said: {last_words(said)}")
    if accept is not None and code not in accept:
        raise ran.failure()
    return ran


def run_quietly(command, env, timeout=120, check=True) -> str:
    """What a command printed on stdout; where `check` is set, a failure tells its code and its
    words on both streams, since Windows console programs such as reg print their errors on
    stdout."""
    return run_command(command, env, timeout=timeout, accept=(0,) if check else None).out


def end_wine_server(env):
    """Ends the server of env's prefix and waits until it is gone, so that the prefix's next
    command starts a server of its own instead of meeting one that is still going."""
    run_command(["wineserver", "-k"], env, accept=None)  # fails where no server runs
    run_command(["wineserver", "-w"], env, timeout=120)


def end_process(process):
    """Ends a process of ours, if it still runs: asked first, then forced."""
    if process and process.poll() is None:
        process.terminate()
        try:
            process.wait(timeout=5)
        except subprocess.TimeoutExpired:
            process.kill()
            process.wait()


def start_session_bus(env):
    """A session bus of the session's own, as every desktop has one: its address and its
    process. Without one, Wine's D-Bus library starts a bus tied to the display, whose keeper,
    once the display ends, ends that bus and 3 s later sends SIGKILL to the number it had, which
    by then may be a process of the next session: its X server or its wineserver, as process
    numbers come round within minutes here. This one is our own child, ended by its handle."""
    check(shutil.which("dbus-daemon"), "not installed: dbus-daemon, which a session's bus needs "
                                       "(scripts/install-deps.sh installs it)")
    bus, address = start_service(["dbus-daemon", "--session", "--nofork", "--nosyslog",
                                 "--print-address={fd}"], "its address", env=env)
    return address, bus


def x_property(env, window, name):
    """What xprop says of one property of an X window ("root" for the root window), after its
    name: "(WINDOW): window id # 0x200001", or "" where the window has no such property."""
    where = ["-root"] if window == "root" else ["-id", str(window)]
    done = run_command(["xprop", *where, name], env, timeout=30, accept=None)
    said = done.out.strip()
    return "" if done.code != 0 or "not found" in said or "no such atom" in said else (
        said.removeprefix(name))


def x_window_ids(said):
    """The window numbers of an xprop answer such as "(WINDOW): window id # 0x1, 0x2"."""
    _, _, ids = said.partition("#")
    return [int(w, 16) for w in ids.replace(",", " ").split() if w.startswith("0x")]


class PointerGrabs:
    """Whether some X client holds the pointer, asked as X answers it: a grab of our own fails
    with AlreadyGrabbed while another client holds one. xfwm4 holds the pointer for its double-
    click time after a click on a window's frame (measured: about 250 ms after the press, for
    any program's window; mutter, kwin and openbox do not), and takes a click in that time as
    the second of a double click, whatever window is under it."""

    GRAB_SUCCESS, CURRENT_TIME, GRAB_MODE_ASYNC = 0, 0, 1

    def __init__(self, display: str):
        x11 = ctypes.CDLL(ctypes.util.find_library("X11") or "libX11.so.6")
        x11.XOpenDisplay.restype = ctypes.c_void_p
        x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
        x11.XDefaultRootWindow.restype = ctypes.c_ulong
        x11.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
        x11.XGrabPointer.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int,
                                     ctypes.c_uint, ctypes.c_int, ctypes.c_int, ctypes.c_ulong,
                                     ctypes.c_ulong, ctypes.c_ulong]
        x11.XUngrabPointer.argtypes = [ctypes.c_void_p, ctypes.c_ulong]
        x11.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]
        x11.XCloseDisplay.argtypes = [ctypes.c_void_p]
        self.x11 = x11
        self.display = x11.XOpenDisplay(display.encode())
        check(self.display, f"could not open the X display {display} to ask after grabs")
        self.root = x11.XDefaultRootWindow(self.display)

    def held(self):
        """The status of a grab of ours (nonzero, say AlreadyGrabbed, 1) while another client
        holds the pointer, else 0; ours is let go at once."""
        x11 = self.x11
        status = x11.XGrabPointer(self.display, self.root, False, 0, self.GRAB_MODE_ASYNC,
                                  self.GRAB_MODE_ASYNC, 0, 0, self.CURRENT_TIME)
        if status == self.GRAB_SUCCESS:
            x11.XUngrabPointer(self.display, self.CURRENT_TIME)
        x11.XSync(self.display, False)
        return status

    def close(self):
        if self.display:
            self.x11.XCloseDisplay(self.display)
            self.display = None


class ActiveWindowLog:
    """The window manager's active window (`_NET_ACTIVE_WINDOW`) as it changes, each change
    with its time, for a report: where the keys went, and when, after a step that should have
    kept them is seen only as it happens."""

    KEEP = 12

    def __init__(self, env: dict):
        # xprop is there: the window manager's start has checked it (WindowManager.missing).
        self.env = env
        self.changes = []  # (monotonic time, window number or None)
        self.process = subprocess.Popen(["xprop", "-root", "-spy", "_NET_ACTIVE_WINDOW"],
                                        env=env, stdin=subprocess.DEVNULL,
                                        stdout=subprocess.PIPE, stderr=subprocess.DEVNULL)
        threading.Thread(target=self._read, daemon=True).start()

    def _read(self):
        for line in self.process.stdout:
            ids = x_window_ids(line.decode(errors="replace"))
            self.changes = [*self.changes[-(self.KEEP - 1):],
                            (time.monotonic(), ids[0] if ids and ids[0] else None)]

    def said(self):
        """The last changes, the latest last: how long ago, and the window's name."""
        now = time.monotonic()
        return "; ".join(
            f"{now - at:.2f} s ago {self._name(window)}" for at, window in self.changes
        ) or "no change seen"

    def latest_title(self):
        """The title of the window that the window manager made active last, or None."""
        return self._title(self.changes[-1][1]) if self.changes and self.changes[-1][1] else None

    def _title(self, window):
        said = x_property(self.env, window, "_NET_WM_NAME").partition("=")[2].strip()
        return said[1:-1] if len(said) >= 2 and said[0] == said[-1] == '"' else None

    def _name(self, window):
        if window is None:
            return "none"
        title = self._title(window)
        return f"{window:#x} " + (f'"{title}"' if title is not None else "(gone or unnamed)")

    def close(self):
        end_process(self.process)


class WindowManager:
    """One desktop's own window manager on the session's display, started as that desktop's
    session starts it, on the session's bus; its HOME (`home`) is written afresh, so that no
    setting of an earlier run (or of the machine's user) changes how it frames and focuses. The
    HOME is kept after it ends, with its log: the bus's services write there as they end."""

    # name: (command, what must be installed, the Debian packages that bring it, what the window
    # manager sets on the root window once it has taken the display on: measured, each sets the
    # last of these after _NET_SUPPORTING_WM_CHECK, up to 3 s later)
    KINDS = {
        "mutter": (["mutter", "--x11", "--replace"], ["mutter"], "mutter",
                   ["_NET_SUPPORTING_WM_CHECK", "_NET_ACTIVE_WINDOW"]),
        "kwin": (["kwin_x11", "--replace"], ["kwin_x11", "breeze"], "kwin-x11 kwin-style-breeze",
                 ["_NET_SUPPORTING_WM_CHECK", "_NET_ACTIVE_WINDOW", "_NET_DESKTOP_GEOMETRY"]),
        "xfwm4": (["xfwm4", "--compositor=off"], ["xfwm4"], "xfwm4",
                  ["_NET_SUPPORTING_WM_CHECK", "_NET_WORKAREA"]),
        "openbox": (["openbox", "--sm-disable"], ["openbox"], "openbox",
                    ["_NET_SUPPORTING_WM_CHECK", "_OPENBOX_PID"]),
    }

    # What a window manager sets in its own environment as it starts, set before: mutter 43 sets
    # GDK_GL and NO_AT_BRIDGE (to these values) while it opens its GDK display, and a variable
    # new to the environment moves glibc's array of them, while mutter's dconf thread may be
    # reading it for GLib's log: mutter ended with SIGSEGV in getenv, 2 of 2150 starts (cores).
    # Already there, each is replaced in place, and mutter puts them back as it found them.
    STARTED_WITH = {"mutter": {"GDK_GL": "disable", "NO_AT_BRIDGE": "1"}}

    def __init__(self, kind, env: dict, home: Path):
        check(kind in self.KINDS, f"no window manager {kind!r}; there are {', '.join(self.KINDS)}")
        self.kind = kind
        self.home = home
        shutil.rmtree(self.home, ignore_errors=True)
        self.home.mkdir(parents=True)
        self.env = dict(env, HOME=str(self.home), XDG_CONFIG_HOME=str(self.home / ".config"),
                        XDG_DATA_HOME=str(self.home / ".local/share"),
                        XDG_CACHE_HOME=str(self.home / ".cache"),
                        XDG_RUNTIME_DIR=str(self.home / "run"))
        (self.home / "run").mkdir(mode=0o700)
        self.process = None
        self.log = self.home / "window-manager.log"

    @staticmethod
    def breeze_installed():
        """KDE's Breeze frames, a plugin of KWin's (KDecoration2 on Qt 5 on Debian 12,
        KDecoration3 on Qt 6 on Debian 13): without it KWin frames windows otherwise than a KDE
        player ever sees."""
        plugins = Path("/usr/lib").glob("*/qt*/plugins/org.kde.kdecoration[0-9]/*breeze*")
        return next(plugins, None) is not None

    def missing(self):
        command, needs, packages, _ = self.KINDS[self.kind]
        gone = [n for n in needs if n != "breeze" and not shutil.which(n)]
        if "breeze" in needs and not self.breeze_installed():
            gone.append("the Breeze frames")
        gone += [n for n in ("xprop",) if not shutil.which(n)]
        return gone, packages

    def start(self):
        gone, packages = self.missing()
        check(not gone, f"not installed: {', '.join(gone)}, which the {self.kind} desktop needs "
                        f"(Debian's {packages}; scripts/install-deps.sh installs them)")
        command = self.KINDS[self.kind][0]
        with open(self.log, "wb") as log:
            self.process = subprocess.Popen(
                command, env=dict(self.env, **self.STARTED_WITH.get(self.kind, {})),
                stdin=subprocess.DEVNULL, stdout=log, stderr=log, start_new_session=True)
        seen = {}

        def managing():
            check(self.process.poll() is None,
                  f"{command[0]} ended ({self.process.returncode}) before it managed the "
                  f"display: {self.said()}")
            for name in self.KINDS[self.kind][3]:
                seen[name] = x_property(self.env, "root", name)
            check_window = x_window_ids(seen["_NET_SUPPORTING_WM_CHECK"])
            # The check window names the window manager that made it once it is in charge.
            return all(seen.values()) and check_window and x_property(
                self.env, check_window[0], "_NET_WM_NAME")
        try:
            poll(managing, f"{self.kind} to manage the display", timeout=30, interval=0.1)
        except Failure as failure:
            raise Failure(f"{failure}; the root window had {seen}; it said: "
                          f"{self.said()}") from None

    def said(self):
        text = self.log.read_bytes().decode(errors="replace") if self.log.exists() else ""
        return text.strip()[-400:] or "nothing"

    def stop(self):
        if self.process and self.process.returncode is None:
            # What it started in its own session (mutter's frames client) ends with it. Until
            # it is waited for, no other process can have its number as a group's.
            try:
                os.killpg(self.process.pid, signal.SIGTERM)
            except ProcessLookupError:
                pass
        end_process(self.process)


def start_bus_and_manager(env, kind, home):
    """A session's bus and, on a desktop (kind: its window manager), that window manager, not
    started yet, with `home` as its HOME. The bus has that HOME too, so that what it starts for
    the window manager (xfconfd with xfwm4's settings, KDE's kglobalaccel) reads and writes none
    of the machine user's files. The bus's address, its process and the window manager or None."""
    manager = WindowManager(kind, env, home) if kind else None
    address, bus = start_session_bus(manager.env if manager else env)
    if manager:
        manager.env["DBUS_SESSION_BUS_ADDRESS"] = address
    return address, bus, manager


class InputMethod:
    """A real input method on the session's display, as Linux players have it: fcitx5 with its
    pinyin engine and its full-width mode (Shift+Space), serving Wine through XIM, on the
    session's bus. It has a HOME of its own, written afresh, so that nothing it learnt in an
    earlier run changes its candidates."""

    ADDONS = "xcb,xim,dbus,keyboard,pinyin,punctuation,fullwidth,classicui"
    NAME = "org.fcitx.Fcitx5"  # its name on the session's bus
    FILES = {
        ".config/fcitx5/profile": """[Groups/0]
Name=Default
Default Layout=us
DefaultIM=pinyin

[Groups/0/Items/0]
Name=keyboard-us
Layout=

[Groups/0/Items/1]
Name=pinyin
Layout=

[GroupOrder]
0=Default
""",
        ".config/fcitx5/conf/fullwidth.conf": "[Hotkey]\n0=Shift+space\n",
    }

    def __init__(self, home: Path, env: dict):
        self.home = home
        self.env = dict(env, HOME=str(home), XDG_CONFIG_HOME=str(home / ".config"),
                        XDG_DATA_HOME=str(home / ".local/share"),
                        XDG_CACHE_HOME=str(home / ".cache"), XDG_RUNTIME_DIR=str(home / "run"))
        self.process = None

    def start(self):
        missing = [p for p in ("fcitx5", "dbus-send") if not shutil.which(p)]
        check(not missing, f"not installed: {', '.join(missing)}, which the input method needs "
                           "(scripts/install-deps.sh installs it)")
        shutil.rmtree(self.home, ignore_errors=True)
        for name, text in self.FILES.items():
            (self.home / name).parent.mkdir(parents=True, exist_ok=True)
            (self.home / name).write_text(text)
        (self.home / "run").mkdir(mode=0o700)
        with open(self.home / "fcitx5.log", "wb") as log:
            self.process = subprocess.Popen(
                ["fcitx5", "-D", "--disable=all", f"--enable={self.ADDONS}"], env=self.env,
                stdin=subprocess.DEVNULL, stdout=log, stderr=log)

        def serving():
            check(self.process.poll() is None,
                  f"fcitx5 ended ({self.process.returncode}) before it served the display: "
                  f"{(self.home / 'fcitx5.log').read_text(errors='replace').strip()[-300:]}")
            # Nothing is asked of fcitx5 before ours holds its name: the bus would start the
            # system's own (its service file, the player's settings), and ours would give way.
            return (self.name_owner() == self.process.pid and self.current() is not None
                    and self.serving_xim())
        poll(serving, "our fcitx5 to hold its name on the session's bus and serve the display",
             timeout=30, interval=0.1)

    def name_owner(self):
        """The process that holds fcitx5's name on the session's bus, or None: asked of the bus
        itself, which starts nothing for it."""
        done = run_command(
            ["dbus-send", "--session", "--print-reply", "--dest=org.freedesktop.DBus",
             "/org/freedesktop/DBus", "org.freedesktop.DBus.GetConnectionUnixProcessID",
             f"string:{self.NAME}"], self.env, timeout=30, accept=None)
        _, _, number = done.out.partition("uint32 ")
        return int(number.split()[0]) if done.code == 0 and number.strip() else None

    def current(self):
        """The input method that is on where the keys go now ("keyboard-us", "pinyin"; "" when
        no program has the keys), or None while fcitx5 does not answer."""
        done = run_command(
            ["dbus-send", "--session", "--print-reply", f"--dest={self.NAME}", "/controller",
             "org.fcitx.Fcitx.Controller1.CurrentInputMethod"], self.env, timeout=30,
            accept=None)
        if done.code != 0:
            return None
        _, _, value = done.out.partition('string "')
        return value.partition('"')[0]

    def contexts(self):
        """fcitx5's input contexts (one for each X window of Wine's that takes keys), as
        {id: whether it has the focus}."""
        done = run_command(
            ["dbus-send", "--session", "--print-reply", f"--dest={self.NAME}", "/controller",
             "org.fcitx.Fcitx.Controller1.DebugInfo"], self.env, timeout=30)
        found = {}
        for line in done.out.splitlines():
            _, marked, rest = line.partition("IC [")
            if marked:
                found[rest.partition("]")[0]] = "focus:1" in rest
        return found

    def focused(self):
        """The input context that has the focus, or None."""
        return next((name for name, focus in self.contexts().items() if focus), None)

    def state(self) -> str:
        """What fcitx5 says of itself, for a report."""
        return (f"fcitx5 has {self.current()!r} on, {len(self.contexts())} input context(s), "
                f"the focused one: {self.focused()}")

    def serving_xim(self):
        return "@server=fcitx" in run_command(["xprop", "-root", "XIM_SERVERS"], self.env,
                                               timeout=30).out

    def stop(self):
        end_process(self.process)


class Probe:
    """The probe program, kept running for the whole session: one command, one JSON line."""

    def __init__(self, session, exe: Path):
        self.session = session
        # Wine's errors and the probe's own start (its modules, its process) go to a file, which
        # an end of the probe quotes: a file, since a pipe would fill up over a long session.
        self.said = tempfile.TemporaryFile()
        self.process = subprocess.Popen(
            ["wine", str(exe)], env=dict(session.env, WINEDEBUG=WINE_COMMAND_CHANNELS),
            stdin=subprocess.PIPE, stdout=subprocess.PIPE, stderr=self.said)

    def ask(self, *words):
        try:
            self.process.stdin.write((" ".join(str(w) for w in words) + "\n").encode())
            self.process.stdin.flush()
        except OSError:  # its end of the pipe is gone
            raise Failure(f"the probe ended before it was asked {words[0]}: "
                          f"{self.ended()}") from None
        line = self.process.stdout.readline()
        if not line:
            raise Failure(f"the probe ended while asked {words[0]}: {self.ended()}")
        reply = json.loads(line)
        if "error" in reply:
            raise Failure(f"probe {words[0]}: {reply['error']}")
        return reply

    def ended(self):
        """How the probe ended, what Wine said in it, and what the session's server said."""
        try:
            code = self.process.wait(timeout=5)
        except subprocess.TimeoutExpired:
            code = None
        self.said.seek(0)
        words = last_words(wine_words(decoded_words(self.said.read(),
                                                    console_codec(self.session.env))))
        return (f"{'it still runs' if code is None else f'its code {code}'}; "
                f"it said: {words}; the server said: {self.session._server_said()}")

    def close(self):
        self.said.close()
        if self.process.poll() is None:
            try:
                self.process.stdin.write(b"quit\n")
                self.process.stdin.close()
                self.process.wait(timeout=5)
            except (OSError, subprocess.TimeoutExpired):
                self.process.kill()
                self.process.wait()


class Program:
    """One run of a Windows program, started by the session and ended by its PID if need be."""

    def __init__(self, session, exe, caption: bytes, cwd=None, timeout=20.0, locale=None,
                 env=None):
        # A path is a file of ours; a plain name is one of Wine's own programs ("notepad").
        exe = Path(exe).resolve() if isinstance(exe, Path) else exe
        self.session = session
        self.started = time.monotonic()
        # Wine takes a process's system code page from its Unix locale.
        env = dict(session.env, **(env or {}))
        if locale:
            env["LC_ALL"] = locale
        self.process = subprocess.Popen(
            ["wine", str(exe)], env=env, cwd=cwd, stdin=subprocess.DEVNULL,
            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        session.programs.append(self)
        reply = session.probe.ask("wait", caption.hex(), int(timeout * 1000))
        self.visible_after = time.monotonic() - self.started
        if not reply.get("alive"):
            raise Failure(f"no visible window captioned {caption!r} after {timeout} s "
                          f"({self._state()})")
        self.window = reply

    def _state(self):
        """Whether the program still runs, and the windows that the desktop shows."""
        code = self.process.poll()
        shown = [bytes.fromhex(w["text"]).decode("gbk", errors="replace")
                 for w in self.session.probe.ask("stack")["windows"]]
        return (f"{'it still runs' if code is None else f'it had ended ({code})'}; "
                f"visible windows: {shown}")

    def running(self):
        return self.process.poll() is None

    def exit_code(self, timeout=15.0):
        try:
            return self.process.wait(timeout=timeout)
        except subprocess.TimeoutExpired:
            raise Failure(f"the program did not end within {timeout:.0f} s") from None

    def kill(self):
        if self.running():
            self.process.kill()
            self.process.wait()


class Session:
    """A virtual X display of a given size, a Wine virtual desktop of the same size on it, a
    persistent wineserver for our prefix and the probe. Use as a context manager."""

    def __init__(self, prefix: Path, probe_exe: Path, screen=(1920, 1080), virtual_desktop=True,
                 window_manager=None, input_method=None, monitors=1):
        self.prefix = Path(prefix).resolve()  # Wine wants an absolute prefix
        self.probe_exe = Path(probe_exe).resolve()
        self.screen = screen  # with two monitors, each one's size; the primary is the left one
        self.monitors = monitors  # 1 or, on plain X windows only, 2
        # Without a virtual desktop every window is an X window of its own, as on a player's
        # Linux desktop; the window manager, where one is named (a key of WindowManager.KINDS),
        # then frames, focuses and minimises them.
        self.virtual_desktop = virtual_desktop
        self.window_manager = window_manager
        self.env = wine_environment(self.prefix)
        self.server_log = self.prefix.with_name(self.prefix.name + ".wineserver.log")
        # Where the input method keeps its HOME: one is started on the display when given.
        self.input_method_home = input_method
        self.input_method = None
        self.xvfb = None
        self.displays = []  # X servers of two monitors, ended in order
        self.bus = None
        self.manager = None
        self.grabs = None  # asked before each click where a window manager runs
        self.active_windows = None  # the window manager's active window as it changed
        self.probe = None
        self.programs = []
        self.desktop_window = None

    # -- start and stop ----------------------------------------------------------------------
    def __enter__(self):
        try:
            self._start()
        except BaseException:
            self.stop()
            raise
        return self

    def __exit__(self, *exc):
        self.stop()

    def _run(self, *command, timeout=120):
        try:
            run_quietly(command, self.env, timeout=timeout)
        except Failure as failure:
            raise Failure(f"{failure}; the server said: {self._server_said()}; "
                          f"{self._probe_state()}") from None

    def _probe_state(self):
        """Whether the session's other Wine process lived through a failed command: a server
        that ends every process, as on SIGINT, ends it too."""
        if not self.probe:
            return "no probe yet"
        code = self.probe.process.poll()
        return "the probe runs" if code is None else f"the probe ended ({code})"

    def _server_said(self):
        said = self.server_log.read_bytes() if self.server_log.exists() else b""
        return said.decode(errors="replace").strip()[-500:] or "nothing"

    def _start_server(self):
        """Starts the session's persistent server; its messages (a protocol error, for which it
        ends a client with 1) go to a log beside the prefix, which a failed command quotes."""
        with open(self.server_log, "ab") as log:
            done = subprocess.run(["wineserver", "-p"], env=self.env, stdin=subprocess.DEVNULL,
                                  stdout=subprocess.DEVNULL, stderr=log, timeout=120)
        check(done.returncode == 0,
              f"wineserver -p failed ({done.returncode}): {self._server_said()}")

    def _start(self):
        if self.monitors == 2:
            self.displays, self.env["DISPLAY"] = start_two_monitors(self.screen)
        else:
            self.xvfb, self.env["DISPLAY"] = start_xvfb(self.screen)
        manager_home = self.window_manager and self.prefix.with_name(
            f"{self.prefix.name}.{self.window_manager}-home")
        self.env["DBUS_SESSION_BUS_ADDRESS"], self.bus, self.manager = start_bus_and_manager(
            self.env, self.window_manager, manager_home)
        if self.manager:
            self._start_window_manager()
        if self.input_method_home:
            self.input_method = InputMethod(Path(self.input_method_home).resolve(), self.env)
            self.input_method.start()
            # Wine's processes connect to it when they open the display.
            self.env["XMODIFIERS"] = "@im=fcitx"
        # A server left over from an interrupted run would hold the old desktop size.
        end_wine_server(self.env)
        self.server_log.unlink(missing_ok=True)
        width, height = self.screen
        if self.virtual_desktop:
            self._run(str(SCRIPTS / "wine-prefix.sh"), timeout=300)
            # The desktop takes its size when it is made, which can happen during `reg` itself:
            # write the size, end that server, and only then start the session's own. The server
            # is started here, not by `reg`: a command that starts one ends with that server's
            # status, printing nothing, if the server fails to start.
            self._start_server()
            self._run("wine", "reg", "add", DESKTOPS_KEY, "/v", "Default", "/t", "REG_SZ",
                      "/d", f"{width}x{height}", "/f")
            end_wine_server(self.env)
        else:
            self._run(str(SCRIPTS / "wine-prefix.sh"), "--no-desktop", timeout=300)
            if self.monitors == 2:
                # Read as Wine's desktop process starts: the server is ended after it is written.
                self._start_server()
                self._run("wine", "reg", "add", r"HKCU\Software\Wine\X11 Driver", "/v",
                          "UseXRandR", "/t", "REG_SZ", "/d", "N", "/f")
                end_wine_server(self.env)
        self._start_server()
        self._run("wine", "cmd", "/c", "exit")
        self.probe = Probe(self, self.probe_exe)
        expect_equal(self.probe.ask("screen"), {"w": width, "h": height}, "Wine's screen size")

    def stop(self):
        for program in self.programs:
            program.kill()
        if self.probe:
            self.probe.close()
        end_wine_server(self.env)
        if self.input_method:
            self.input_method.stop()
        if self.grabs:
            self.grabs.close()
        if self.active_windows:
            self.active_windows.close()
        if self.manager:
            self.manager.stop()
        end_process(self.bus)
        end_process(self.xvfb)
        for display in self.displays:
            end_process(display)

    def focus_report(self, foreground):
        """For a failed wait for the focus under a window manager: whether it and the X server
        still run, how its active window changed before, and whether Wine's foreground window
        (its title `foreground`) is the one the window manager made active. Where the two
        disagree, a program whose process handled a focus change late has made itself
        Wine's foreground window after the window manager had moved on (docs/platforms.md)."""
        if not self.manager:
            return ""
        process = self.manager.process
        manager = (f"{self.window_manager} runs" if process.poll() is None else
                   f"{self.window_manager} had ended ({process.returncode}): {self.manager.said()}")
        latest = self.active_windows.latest_title()
        differ = (f"; Wine's foreground window is not the window manager's active window "
                  f"({latest!r})" if latest is not None and latest != foreground else "")
        return (f"{manager}; {self._x_server_state()}{differ}; its active window: "
                f"{self.active_windows.said()}")

    def _x_server_state(self):
        servers = [self.xvfb] if self.xvfb else self.displays
        ended = [server.returncode for server in servers if server.poll() is not None]
        return f"the X server had ended ({', '.join(map(str, ended))})" if ended else (
            "the X server runs")

    def _start_window_manager(self):
        try:
            self.manager.start()
        except Failure as failure:
            raise Failure(f"{failure}; {self._x_server_state()}") from None
        self.grabs = PointerGrabs(self.env["DISPLAY"])
        self.active_windows = ActiveWindowLog(self.env)

    # -- real input --------------------------------------------------------------------------
    def xdotool(self, *args):
        run_command(["xdotool", *args], self.env, timeout=30)

    def x_window(self, name):
        """The first visible X window whose name contains `name`."""
        return poll(lambda: self.x_windows(name), f"a visible X window named {name!r}")[0]

    def x_windows(self, name):
        """The visible X windows whose name contains `name`, as numbers: under a window manager
        only its clients, since a frame may bear its client's name (mutter's, drawn by a client
        of its own)."""
        # 1 where none is found, with nothing said. The search reads the windows one by one: a
        # window that goes meanwhile fails it with BadWindow (mutter's frame of the game's window,
        # as the window is shown anew), and the search is made again.
        for _ in range(5):
            found = run_command(["xdotool", "search", "--onlyvisible", "--name", name],
                                self.env, timeout=30, accept=None)
            if "BadWindow" not in found.said:
                break
        if found.code not in (0, 1) or (found.code == 1 and found.said):
            raise found.failure()
        windows = [int(w) for w in found.out.split()]
        if self.window_manager:
            clients = set(self.x_clients())
            windows = [w for w in windows if w in clients]
        return windows

    def pointer_report(self):
        """Where the pointer is, what window is under it and whether another client holds it:
        for a click that reached nothing."""
        done = run_command(["xdotool", "getmouselocation", "--shell"], self.env, timeout=30)
        values = dict(line.split("=", 1) for line in done.out.split() if "=" in line)
        under = values.get("WINDOW", "")
        name = x_property(self.env, under, "WM_NAME").partition("=")[2].strip() if under else ""
        said = (f"the pointer at ({values.get('X')}, {values.get('Y')}) over X window "
                f"{int(under or 0):#x} {name or '(unnamed)'}")
        if self.grabs:
            held = self.grabs.held()
            said += ", " + (f"held by another client (our grab answered {held})" if held
                            else "held by no client")
        return said

    def manager_active_window(self):
        """The X window that the window manager has active (_NET_ACTIVE_WINDOW), or None."""
        return next(iter(x_window_ids(x_property(self.env, "root", "_NET_ACTIVE_WINDOW"))), None)

    def wait_manager_active(self, window, what):
        """Until the window manager has the X window `window` active: keys go where it has its
        focus, which it shows on the title bar."""
        try:
            poll(lambda: self.manager_active_window() == int(window),
                 f"the window manager to make {what} active", timeout=5)
        except Failure as failure:
            raise Failure(f"{failure} (active: {self.active_windows.said()}; the window: "
                          f"{self.x_window_said(window)})") from None

    def x_window_said(self, window):
        """What X and the window manager say of an X window: mapped or not, its WM_STATE and
        _NET_WM_STATE, and which window has the X input focus."""
        mapped = run_command(["xwininfo", "-id", window], self.env, timeout=30, accept=None)
        seen = next((line.split(":", 1)[1].strip() for line in mapped.out.splitlines()
                     if "Map State:" in line), f"xwininfo said {mapped.said!r}")
        focus = run_command(["xdotool", "getwindowfocus"], self.env, timeout=30, accept=None)
        try:
            states = x_property(self.env, window, "_NET_WM_STATE").partition("=")[2].strip()
            state = f"WM_STATE {self.x_state(window)}, _NET_WM_STATE {states or 'empty'}"
        except Failure as failure:
            state = str(failure)
        said = focus.out.strip()
        return f"{seen}, {state}; X focus on {hex(int(said)) if said.isdigit() else focus.said}"

    def x_clients(self):
        """The window manager's clients (_NET_CLIENT_LIST), in the order they were mapped."""
        return x_window_ids(x_property(self.env, "root", "_NET_CLIENT_LIST"))

    def x_frame_extents(self, window):
        """How far the window manager's frame reaches beyond an X window on each side
        (_NET_FRAME_EXTENTS: left, right, top, bottom), or None where it says nothing."""
        values = x_property(self.env, window, "_NET_FRAME_EXTENTS").partition("=")[2]
        numbers = [int(v) for v in values.replace(",", " ").split() if v.isdigit()]
        return tuple(numbers) if len(numbers) == 4 else None

    def x_state(self, window):
        """The window manager's state of an X window (ICCCM WM_STATE): "Normal", "Iconic",
        "Withdrawn", or None where it has none."""
        done = run_command(["xprop", "-id", window, "WM_STATE"], self.env, timeout=30)
        for line in done.out.splitlines():
            _, found, state = line.partition("window state:")
            if found:
                return state.strip()
        return None

    def x_geometry(self, window):
        """An X window's rectangle (x, y, w, h) on the screen, as X has it now."""
        done = run_command(["xdotool", "getwindowgeometry", "--shell", window], self.env,
                           timeout=30)
        values = dict(line.split("=", 1) for line in done.out.split() if "=" in line)
        return tuple(int(values.get(key, -1)) for key in ("X", "Y", "WIDTH", "HEIGHT"))

    def x_stacking(self):
        """The X windows as they are stacked, the bottom one first: the window manager's own
        list where one runs, else the root window's children."""
        if self.window_manager:
            return x_window_ids(x_property(self.env, "root", "_NET_CLIENT_LIST_STACKING"))
        done = run_command(["xwininfo", "-root", "-children"], self.env, timeout=30)
        top_first = [int(line.split()[0], 16) for line in done.out.splitlines()
                     if line.strip().startswith("0x")]
        return top_first[::-1]

    def focus_program(self, name):
        """Gives the X keyboard focus to where keys for the program named `name` go, where no
        window manager does: Wine's desktop window, which routes them onwards, or the program's
        own X window."""
        check(not self.window_manager, "under a window manager the focus is its to give")
        if not self.virtual_desktop:
            self.xdotool("windowfocus", "--sync", self.x_window(name))
            return
        if self.desktop_window is None:
            self.desktop_window = self.x_window(WINE_DESKTOP)
        self.xdotool("windowfocus", "--sync", self.desktop_window)

    def key(self, *keys):
        self.xdotool("key", "--delay", 20, *keys)

    def type(self, text: str):
        self.xdotool("type", "--delay", 20, "--", text)

    # No --sync on moves: it waits for a motion event, which never comes when the pointer is
    # already there. The X server applies the requests in order anyway.
    def click(self, x, y, count=1):
        self.wait_pointer_free()
        self.xdotool("mousemove", x, y, "click", "--repeat", count, "--delay", 80, 1)

    def wait_pointer_free(self):
        """Until no client holds the pointer: a click while the window manager holds it after
        a click on a frame is its double click, not a click on the window under the pointer."""
        if not self.grabs:
            return
        status = [0]

        def free():
            status[0] = self.grabs.held()
            return status[0] == 0
        try:
            poll(free, "the pointer to be free", timeout=5, interval=0.01)
        except Failure:
            raise Failure(f"the pointer is still held by another client after 5 s (our grab "
                          f"answered {status[0]}); the window manager said: "
                          f"{self.manager.said()}") from None

    def drag(self, start, end):
        self.wait_pointer_free()
        middle = ((start[0] + end[0]) // 2, (start[1] + end[1]) // 2)
        self.xdotool("mousemove", *start, "mousedown", 1, "sleep", 0.1, "mousemove", *middle,
                     "sleep", 0.1, "mousemove", *end, "sleep", 0.1, "mouseup", 1)

    # -- settings of the prefix ------------------------------------------------------------
    def reg_query(self, key, value):
        """A REG_SZ value of the prefix's registry, or None where the key has none. The whole
        key is read, which must be there: reg answers 1 both for a value that is not there and
        for a query that failed."""
        done = run_command(["wine", "reg", "query", key], self.env)
        for line in done.out.splitlines():
            words = line.split(None, 2)
            if len(words) == 3 and words[0] == value and words[1] == "REG_SZ":
                return words[2]
        return None

    def reg_set(self, key, value, data):
        """Sets (or, with data None, deletes) a REG_SZ value of the prefix's registry."""
        if data is None:
            # 1 where the value is not there, as for a delete that failed.
            done = run_command(["wine", "reg", "delete", key, "/v", value, "/f"], self.env,
                               accept=None)
            if self.reg_query(key, value) is not None:
                raise done.failure()
        else:
            self._run("wine", "reg", "add", key, "/v", value, "/t", "REG_SZ", "/d", data, "/f")

    # -- screenshots -------------------------------------------------------------------------
    def colours(self, rect):
        """How many pixels of each colour (0xRRGGBB) the screen area rect = (x, y, w, h) has."""
        return dict(Counter(p for row in self.pixels(rect) for p in row))

    def pixels(self, rect):
        """The screen area rect = (x, y, w, h) as rows of 0xRRGGBB values."""
        x, y, w, h = rect
        data = run_command(["import", "-display", self.env["DISPLAY"], "-window", "root", "-crop",
                            f"{w}x{h}+{x}+{y}", "-depth", "8", "rgb:-"], self.env,
                           timeout=30).raw
        check(len(data) == 3 * w * h, f"a screenshot of {w}x{h} pixels gave {len(data)} bytes")
        return [[(data[i] << 16) | (data[i + 1] << 8) | data[i + 2]
                 for i in range(3 * w * row, 3 * w * (row + 1), 3)] for row in range(h)]

    def wait_shown(self, area, what):
        """Until the screen shows a window settled where it is: two shots in a row of the same
        area alike, and not of one colour. `area()` is the window's rect = (x, y, w, h) now, or
        None while it is minimised or on its way back: mutter marks a new window minimised for a
        moment, and Wine 10 then minimises and restores it. A compositing window manager draws a
        window a moment after it has mapped and focused it, and a player clicks only what is
        drawn: mutter (Wine 10, a busy machine) dropped 8 of 60 clicks sent to a game's window as
        soon as it was active, none once its button showed."""
        last, seen = [None], ["no shot"]

        def settled():
            rect = area()
            if rect is None:
                last[0], seen[0] = None, "the window minimised, or not back from it yet"
                return False
            shot = (rect, self.pixels(rect))
            alike, last[0] = shot == last[0], shot
            colours = len({p for row in shot[1] for p in row})
            seen[0] = (f"the last shot, of {rect}, {'like' if alike else 'unlike'} the one "
                       f"before, {colours} colour(s)")
            return alike and colours > 1
        try:
            poll(settled, f"the screen to show {what}", timeout=10, interval=0.05)
        except Failure as failure:
            raise Failure(f"{failure} ({seen[0]})") from None

    def screenshot(self, path: Path, rect):
        """Saves the screen area rect = (x, y, w, h) as a PNG without timestamps. Painting has
        no completion signal, so shots are taken until two in a row agree."""
        x, y, w, h = rect
        path.parent.mkdir(parents=True, exist_ok=True)
        shot = path.with_suffix(".full.png")
        taken = []

        def take():
            run_command(["import", "-display", self.env["DISPLAY"], "-window", "root", shot],
                        self.env, timeout=30)
            run_command(["/usr/bin/convert", shot, "-crop", f"{w}x{h}+{x}+{y}", "+repage",
                         "-strip", path], self.env, timeout=30)
            taken.append(path.read_bytes())
            return len(taken) > 1 and taken[-1] == taken[-2]
        try:
            poll(take, "the screen to settle", timeout=15, interval=0.1)
        finally:
            shot.unlink(missing_ok=True)


class OutOfTime(Exception):
    """The whole run's time is up: not one case's failure, so nothing goes on after it."""


def run_with_budget(seconds, body):
    """Runs body() and turns an overrun or SIGTERM into OutOfTime, so that clean-up still
    happens before the test driver's own time limit kills us."""
    def overrun(*_):
        raise OutOfTime(f"time budget of {seconds} s exceeded or terminated")
    signal.signal(signal.SIGALRM, overrun)
    signal.signal(signal.SIGTERM, overrun)
    signal.alarm(max(int(seconds), 1))
    try:
        return body()
    finally:
        signal.alarm(0)
