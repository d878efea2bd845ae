#!/usr/bin/env bash
# Runs a Windows program under the project's Wine prefix (CTest's cross-compiling emulator), its
# address layout fixed as for every Wine start of the suite (fixed-layout/wine).
here=$(dirname "${BASH_SOURCE[0]}")
source "$here/wine-env.sh"
exec "$here/fixed-layout/wine" "$@"
