# Sourced: the settings under which every Wine process of the project runs.
# A prefix of the project's own (never ~/.wine), 64-bit only, code page 936, no Mono/Gecko prompts.
varobel_root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
export WINEPREFIX="${VAROBEL_WINEPREFIX:-$varobel_root/build/wine}"
export WINEARCH=win64
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml="
# Wine takes a process's system code page from its locale; VAROBEL_LOCALE tries another one.
export LC_ALL="${VAROBEL_LOCALE:-zh_CN.UTF-8}"
