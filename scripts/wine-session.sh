#!/usr/bin/env bash
# start: a virtual display and a persistent wineserver for the project's prefix, warmed up;
#        prints the `export DISPLAY=...` line to eval.
# stop:  ends what start began, by PID, and that prefix's wineserver.
set -euo pipefail
here=$(dirname "${BASH_SOURCE[0]}")
source "$here/wine-env.sh"
# The suite's Wine starts with its address layout fixed (fixed-layout/wine says why).
PATH="$(cd "$here" && pwd)/fixed-layout:$PATH"
state="$WINEPREFIX.session"

start() {
  "$here/wine-prefix.sh"
  mkdir -p "$state"
  if [ -z "${DISPLAY:-}" ] || [ -n "${VAROBEL_XVFB:-}" ]; then
    exec 3> "$state/displayfd"
    # -noreset: a server that resets as its last client leaves drops one that connects then.
    Xvfb -displayfd 3 -screen 0 "${VAROBEL_SCREEN:-1920x1080}x24" -nolisten tcp -noreset \
      >"$state/xvfb.log" 2>&1 &
    echo $! > "$state/xvfb.pid"
    exec 3>&-
    for _ in $(seq 100); do [ -s "$state/displayfd" ] && break; sleep 0.1; done
    [ -s "$state/displayfd" ] || { echo "Xvfb did not start" >&2; exit 1; }
    export DISPLAY=":$(head -n1 "$state/displayfd")"
  fi
  echo "$DISPLAY" > "$state/display"
  # Without a persistent server each start costs a second; Wine's services would also hold
  # the callers' output pipes open.
  wineserver -p </dev/null >/dev/null 2>&1
  wine cmd /c exit </dev/null >/dev/null 2>&1 || true
  echo "export DISPLAY=$DISPLAY"
}

stop() {
  # -k waits only so long for the server to end; the prefix's next command must not meet it.
  wineserver -k >/dev/null 2>&1 || true
  wineserver -w >/dev/null 2>&1 || true
  if [ -f "$state/xvfb.pid" ]; then
    kill "$(cat "$state/xvfb.pid")" 2>/dev/null || true
    rm -f "$state/xvfb.pid"
  fi
  rm -rf "$state"
}

case "${1:-}" in
  start) start ;;
  stop) stop ;;
  *) echo "usage: $0 start|stop" >&2; exit 2 ;;
esac
