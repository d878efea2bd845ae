#!/usr/bin/env bash
# start: a virtual display and a persistent wineserver for the project's prefix, warmed up;
#        a session bus where there is none; prints the `export ...` line to eval.
# stop:  ends what start began, by PID, and that prefix's wineserver.
set -euo pipefail
here=$(dirname "${BASH_SOURCE[0]}")
source "$here/wine-env.sh"
state="$WINEPREFIX.session"

start() {
  "$here/wine-prefix.sh"
  mkdir -p "$state"
  if [ -z "${DISPLAY:-}" ] || [ -n "${VAROBEL_XVFB:-}" ]; then
    exec 3> "$state/displayfd"
    Xvfb -displayfd 3 -screen 0 "${VAROBEL_SCREEN:-1920x1080}x24" -nolisten tcp \
      >"$state/xvfb.log" 2>&1 &
    echo $! > "$state/xvfb.pid"
    exec 3>&-
    for _ in $(seq 100); do [ -s "$state/displayfd" ] && break; sleep 0.1; done
    [ -s "$state/displayfd" ] || { echo "Xvfb did not start" >&2; exit 1; }
    export DISPLAY=":$(head -n1 "$state/displayfd")"
  fi
  echo "$DISPLAY" > "$state/display"
  # A session bus of our own. Without one, Wine's D-Bus library starts a bus tied to the
  # display, whose keeper, once the display ends, sends SIGKILL to the bus's old process number
  # 3 s later, when it may be another process's.
  if [ -z "${DBUS_SESSION_BUS_ADDRESS:-}" ]; then
    dbus-daemon --session --fork --nosyslog --print-address=3 --print-pid=4 \
      3>"$state/bus.address" 4>"$state/bus.pid" </dev/null >/dev/null 2>&1
    DBUS_SESSION_BUS_ADDRESS=$(head -n1 "$state/bus.address")
    [ -n "$DBUS_SESSION_BUS_ADDRESS" ] || { echo "dbus-daemon did not start" >&2; exit 1; }
    export DBUS_SESSION_BUS_ADDRESS
  fi
  # Without a persistent server each start costs a second; Wine's services would also hold
  # the callers' output pipes open.
  wineserver -p </dev/null >/dev/null 2>&1
  wine cmd /c exit </dev/null >/dev/null 2>&1 || true
  echo "export DISPLAY=$DISPLAY DBUS_SESSION_BUS_ADDRESS='$DBUS_SESSION_BUS_ADDRESS'"
}

stop() {
  # -k waits only so long for the server to end; the prefix's next command must not meet it.
  wineserver -k >/dev/null 2>&1 || true
  wineserver -w >/dev/null 2>&1 || true
  if [ -f "$state/xvfb.pid" ]; then
    kill "$(cat "$state/xvfb.pid")" 2>/dev/null || true
    rm -f "$state/xvfb.pid"
  fi
  # Forked, so not our child: its number is ended only while a bus still has it.
  if [ -f "$state/bus.pid" ]; then
    bus=$(head -n1 "$state/bus.pid")
    [ "$(cat "/proc/$bus/comm" 2>/dev/null)" = dbus-daemon ] && kill "$bus" 2>/dev/null || true
  fi
  rm -rf "$state"
}

case "${1:-}" in
  start) start ;;
  stop) stop ;;
  *) echo "usage: $0 start|stop" >&2; exit 2 ;;
esac
